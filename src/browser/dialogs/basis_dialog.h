// CNPBasisDialog: a form of the project shown in a top-level dialog window of its own, with the
// view that shows the form and the frame window the view paints into. Enter and Escape never end
// it; the close box asks the form ("OnDialogClose") first; the keys that would move the focus or
// press a button go to the root object and the view instead. Not here: the list of open dialogs,
// placing and opening the form (basis_dialog_list.h).
#pragma once

#include <cstdint>

#include "browser/views/view_browser.h"
#include "platform/dialog_window.h"
#include "platform/string.h"
#include "project/frame_wnd.h"

class CNPObject;
class CNPBasisDialog;

namespace browser {

// What a dialog needs of the project browser's list of open dialogs.
class DialogHost {
public:
    virtual ~DialogHost() = default;
    // Forgets the dialog of that view name and releases its form; false when none is open.
    virtual bool CloseDialogView(const platform::String& name, bool closeWindow) = 0;
    // A dialog window moved.
    virtual void OnDialogMoved() = 0;
    // The project's root object; null without one.
    virtual CNPObject* GetRootObject() = 0;
};

}  // namespace browser

class CNPBasisDialog : public platform::DialogWindow {
public:
    // The dialog's view: closing it closes the dialog window unless that is closing already.
    class CNPViewBrowserForDlg : public CNPViewBrowser {
    public:
        explicit CNPViewBrowserForDlg(CNPBasisDialog* dialog) : m_dialog(dialog) {}
        void CloseHostWindow();
        void OnBeforeDelete() override { CloseHostWindow(); }
        // The dialog's view is never freed on its own: it goes with its dialog.
        void Delete() override {}
        CNPBasisDialog* GetDialog() const { return m_dialog; }
        // Whether the view's in-place edit window is shown; false without one.
        bool IsEditWindowVisible() const;
        // The project's clock; the dialog's title then follows its form's.
        intptr_t OnProjectTick(uintptr_t code, intptr_t parameter) override;

    private:
        CNPBasisDialog* m_dialog;
    };

    // A dialog for the host (not owned); its window comes with CreateDialogWindow.
    explicit CNPBasisDialog(browser::DialogHost* host);
    ~CNPBasisDialog() override;

    // Makes the frame window and the dialog window around it (hidden), owned by owner's window;
    // the frame takes the keyboard focus. False when either cannot be made (nothing left then).
    bool CreateDialogWindow(platform::Window* owner, const platform::String& title);
    // Destroys the window; the object then frees itself from the event loop. Use instead of
    // delete for a dialog whose window was made.
    void DestroyDialog();

    // The window's title: the given text, or with an empty text the form's "Title", followed as
    // the form changes it.
    void SetDialogTitle(const platform::String& given, const platform::String& formTitle);
    // Shows the form's current title when the title follows it.
    void FollowFormTitle();
    CNPViewBrowserForDlg& GetView() { return m_view; }
    CNPFrameWnd& GetFrame() { return m_frame; }
    bool IsClosed() const { return m_closed; }

protected:
    void OnCloseRequest() override;
    void OnMoved() override;
    bool OnPreTranslateKey(bool down, uint32_t key) override;
    void OnDestroyed() override;
    void OnFinalRelease() override { delete this; }

private:
    CNPViewBrowserForDlg m_view;
    CNPView* m_viewPointer = nullptr;
    CNPFrameWnd m_frame;
    bool m_closed = false;
    bool m_titleFromForm = false;
    platform::String m_shownTitle;
    browser::DialogHost* m_host;
};
