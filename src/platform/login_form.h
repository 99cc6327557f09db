// The login dialog's window: caption "Login", edits for node, port, project, user and a hidden
// password, the "Save password" check box, OK and Cancel, with the control ids the driver uses.
// What the fields mean, their checks and where they are kept belong to the caller.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/string.h"

namespace platform {

inline constexpr int32_t kLoginIdNode = 1025;
inline constexpr int32_t kLoginIdPort = 1026;
inline constexpr int32_t kLoginIdUser = 1027;
inline constexpr int32_t kLoginIdPassword = 1028;
inline constexpr int32_t kLoginIdProject = 1029;
inline constexpr int32_t kLoginIdSavePassword = 1030;

// The dialog's controls as texts (the port too, so the caller decides what a number is).
struct LoginFormFields {
    String node;
    String port;
    String project;
    String user;
    String password;
    bool savePassword = false;
};

// Checks the fields on OK: an empty text accepts them, any other text is shown in a message box
// captioned "Login" and the dialog stays open.
using LoginFormCheck = std::function<String(const LoginFormFields&)>;

// Shows the dialog modally with the fields' values. True on OK with the fields as accepted;
// false (fields unchanged) on Cancel, without a widget session or off the GUI thread.
bool RunLoginForm(LoginFormFields& fields, const LoginFormCheck& check);

}  // namespace platform
