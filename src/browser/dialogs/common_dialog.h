// The desktop's file, folder and font dialogs that scripts start: the request, its start without
// waiting, and the result that comes back to the script's target object as "OnCommonEvent".
// Not here: the form dialogs (basis_dialog_list.h) or the program's own dialogs.
#pragma once

#include "core/value.h"

class CNPProjectBrowser;

namespace browser {

// "OpenWindowsCommonDialog" with its arguments in script order (target object, kind, by kind);
// the result is left untouched. Nothing starts for another kind, a target that is no object of
// the project tree or without a project window.
void StartWindowsCommonDialog(CNPProjectBrowser& browser, CNValue::ArgumentList& arguments, CNValue& result);

}  // namespace browser
