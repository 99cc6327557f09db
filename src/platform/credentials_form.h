// The credentials dialog of a download that a server or proxy answered with "authentication
// required": caption "Enter Password", the site and realm it asks for, a user edit, a hidden
// password edit and the "Save this password" check box, OK and Cancel. What the answer is used
// for and where it is kept belong to the caller.
#pragma once

#include <cstdint>

#include "platform/string.h"

namespace platform {

inline constexpr int32_t kCredentialsIdSite = 1060;  // static text
inline constexpr int32_t kCredentialsIdUser = 1061;
inline constexpr int32_t kCredentialsIdPassword = 1062;
inline constexpr int32_t kCredentialsIdSave = 1063;

struct CredentialsFormFields {
    String site;   // shown, not edited: "host:port" and whether it is the proxy
    String realm;  // shown when not empty
    String user;
    String password;
    bool savePassword = false;
    bool saveAvailable = true;  // false: the check box is greyed (nowhere to save)
};

// Shows the dialog modally with the fields' values. True on OK with user, password and the
// check box as accepted; false (fields unchanged) on Cancel, without a widget session or off the
// GUI thread.
bool RunCredentialsForm(CredentialsFormFields& fields);

}  // namespace platform
