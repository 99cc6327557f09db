// browser::DialogList: the project browser's open form dialogs by view name, finding a view by
// name, closing one or all dialogs, modality (every other dialog and the main frameset locked
// while a modal dialog is current), the window operations on an open dialog and the opening of a
// form as a dialog with its placement. Not here: the dialog window itself (basis_dialog.h) or
// the script methods (dialog_methods.h).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "browser/dialogs/basis_dialog.h"
#include "core/value.h"
#include "platform/string.h"

class CNPForm;
class CNPView;
class METHODPARAM_OpenDialog;

namespace browser {

class RunningProject;

class DialogList : public DialogHost {
public:
    // System commands of EnableDialogMenu.
    static constexpr uint32_t kScClose = 61536;
    static constexpr uint32_t kScMinimize = 61472;
    static constexpr uint32_t kScMaximize = 61488;

    explicit DialogList(RunningProject& browser) : m_browser(browser) {}
    // Closes every dialog still open.
    ~DialogList() override;
    DialogList(const DialogList&) = delete;
    DialogList& operator=(const DialogList&) = delete;

    // "MainView", a frame of the main frameset, an open dialog, then a child view of the main
    // view and of each dialog's view; null for an empty or unknown name.
    CNPView* FindView(std::u16string_view name);
    // The open dialog's view or window; null for an empty or unknown name.
    CNPViewBrowser* FindDialogView(std::u16string_view name);
    CNPBasisDialog* FindDialog(std::u16string_view name);
    size_t GetCount() const { return m_dialogs.size(); }
    std::vector<platform::String> GetNames() const;

    // Marks every dialog (null name) or the named one for closing at the next tick; false when
    // the named dialog is not open.
    bool CloseViews(const platform::String* name);
    // Marks each dialog whose view name matches the percent pattern; false when none matched.
    bool CloseViewsMatching(std::u16string_view pattern);
    // Ends the dialog: modeless, form released, child views closed, window closed (closeWindow);
    // false when no dialog of that name is open.
    bool CloseDialog(const platform::String& name, bool closeWindow);
    // Ends every dialog; true.
    bool CloseAllDialogs(bool focusMainView);
    // CloseViews of "View" + dialog name; false when it is not open.
    bool CloseBuiltInDialog(std::u16string_view dialogName);

    void SetDialogModal(CNPView* view, bool modal);
    CNPView* GetCurrentModalView() const { return m_currentModal; }
    const std::vector<CNPView*>& GetModalList() const { return m_modalList; }
    bool GetLastModalRequest() const { return m_lastModalRequest; }

    // The window operations; false when no such dialog is open or its window is gone.
    bool BringDialogToTop(std::u16string_view name);
    bool EnableDialogMenu(std::u16string_view name, uint32_t systemCommand, bool enable);
    bool SetDialogState(std::u16string_view name, int32_t showCode);
    bool ShowDialog(std::u16string_view name, int32_t showCode);
    bool SetModalDialogByName(std::u16string_view name, bool modal);
    // The number of the project's dialog windows above the named one; false when not open.
    bool GetDialogZOrder(std::u16string_view name, int32_t& above);

    // Opens the form as a dialog; its form, null when nothing was opened (outView: the view).
    CNPForm* OpenDialog(METHODPARAM_OpenDialog& params, std::u16string_view parentViewName, CNPView* callingView,
                        CNPView** outView);
    // The built-in dialog "View" + D / D / "Form" + D, then the function of its form with the
    // arguments; the form, null when nothing was opened.
    CNPForm* OpenBuiltInDialog(std::u16string_view dialogName, CNValue::ArgumentList& arguments, bool modal,
                               std::u16string_view functionName, std::u16string_view parentViewName);

    // The clock's pass over the dialogs: the ones marked for closing close, the others tick.
    void OnProjectTick(uint32_t code);
    // Centres again, on the browser's frameset as it is now, each open dialog that was centred on
    // it: the start-up layout may have resized and moved the window after such a dialog opened.
    void CentreOnBrowserAgain();
    // Whether the main window is minimised (the main frame answers); false without an answer.
    void SetMainWindowIconicQuery(std::function<bool()> query) { m_iconicQuery = std::move(query); }

    RunningProject& GetBrowser() { return m_browser; }

    // ---- DialogHost.
    bool CloseDialogView(const platform::String& name, bool closeWindow) override {
        return CloseDialog(name, closeWindow);
    }
    void OnDialogMoved() override;
    CNPObject* GetRootObject() override;

private:
    // The centring on the browser's frameset a dialog was opened with, per axis.
    struct BrowserCentring {
        bool x = false, y = false;
    };
    platform::Rect BrowserRect();
    void ApplyModalState();
    void FocusMainFrameset();

    RunningProject& m_browser;
    std::map<platform::String, CNPBasisDialog*> m_dialogs;
    std::map<platform::String, BrowserCentring> m_browserCentring;
    std::vector<CNPView*> m_modalList;
    CNPView* m_currentModal = nullptr;
    bool m_lastModalRequest = false;
    std::function<bool()> m_iconicQuery;
};

}  // namespace browser
