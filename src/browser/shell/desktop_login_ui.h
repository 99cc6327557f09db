// The main frame's side of the login road: questions on the desktop and the login dialog with
// its saved login. Not here: what is done with the answers (login_file.h).
#pragma once

#include "browser/files/login_file.h"

namespace browser {

class DesktopLoginUi final : public LoginUi {
public:
    // Yes or No on the desktop; No without a display.
    bool AskYesNo(const platform::String& text) override;
    // The saved login, the request's values over it, then the dialog; on OK the values are saved
    // and returned. False for Cancel or without a display.
    bool RunLoginDialog(const LoginDialogRequest& request, LoginDialogResult& result) override;
};

}  // namespace browser
