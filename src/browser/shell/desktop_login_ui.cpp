// The login questions and the login dialog of the running program.
#include "browser/shell/desktop_login_ui.h"

#include "browser/dialogs/login_dialog.h"
#include "platform/desktop_dialogs.h"

namespace browser {

bool DesktopLoginUi::AskYesNo(const platform::String& text) {
    return platform::AskModalYesNo(text, platform::String());
}

bool DesktopLoginUi::RunLoginDialog(const LoginDialogRequest& request, LoginDialogResult& result) {
    CNPLoginDialog dialog;
    dialog.LoadSettings();
    if (request.node) dialog.m_node = *request.node;
    if (request.port) dialog.m_port = *request.port;
    if (request.user) dialog.m_user = *request.user;
    if (request.password) dialog.m_password = *request.password;
    if (request.project) dialog.m_project = *request.project;
    if (request.savePassword) dialog.m_savePassword = *request.savePassword;
    if (!dialog.DoModal()) return false;
    dialog.SaveSettings();
    result.node = dialog.m_node;
    result.port = dialog.m_port;
    result.user = dialog.m_user;
    result.password = dialog.m_password;
    result.project = dialog.m_project;
    result.savePassword = dialog.m_savePassword;
    return true;
}

}  // namespace browser
