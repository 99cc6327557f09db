// CNPProjectBrowser: the dialog methods over its open dialogs. Not here: the dialog list itself
// (dialogs/basis_dialog_list.h).
#include "browser/dialogs/dialog_methods.h"
#include "browser/project/project_browser.h"

bool CNPProjectBrowser::CallDialogMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result,
                                         std::u16string_view viewName) {
    CNPView* caller = viewName.empty() ? nullptr : m_dialogs.FindView(viewName);
    return browser::CallDialogMethod(m_dialogs, method, arguments, result, viewName, caller) != 0;
}
