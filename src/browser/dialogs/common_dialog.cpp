// The script-started file, folder and font dialogs. Not here: the form dialogs.
#include "browser/dialogs/common_dialog.h"

#include "browser/project/project_browser.h"

namespace browser {

void StartWindowsCommonDialog(CNPProjectBrowser&, CNValue::ArgumentList&, CNValue&) {}

}  // namespace browser
