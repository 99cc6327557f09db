// The requests of the view interface and of the running project that the program still answers
// with the interface's own answer, each named with what the program's own project browser and
// its main view answer once a project runs; and requests the program answers itself that once
// fell to those answers (the form id, the screenshot window, ending the in-place edit).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app_folders_test_support.h"
#include "browser/shell/app.h"
#include "browser/shell/main_frame.h"
#include "browser/views/in_place_edit_hook.h"
#include "browser/views/view_browser.h"
#include "opening_test_support.h"
#include "platform/ui_call_target.h"
#include "platform/window.h"
#include "platform/window_test_input.h"
#include "project/root_client.h"

namespace {

// The lower layers' classes ("Form", "Client", ...) are bound for the suite.
class ViewsDefaults : public openingtest::ClassesSuite {
protected:
    // Starts the program on a one-form project ("Plant") and waits until its main view shows
    // the form; false when it does not.
    bool StartOnProject() {
        const std::string path = m_folders.dir.path() + "/plant.xml";
        std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT><FORMROOT clid=\"Client\" "
                               "DefaultForm=\"Plant\" Stretch=\"NONE\"><OBJ clid=\"Form\" Name=\"Plant\" "
                               "Width=\"300\" Height=\"200\" FillColor=\"#00C000\"/></FORMROOT></ROOT>\n";
        if (!m_app.InitInstance({})) return false;
        // A failed open shows its message box: it is closed and its text reported.
        platform::test::CloseNextModalDialog(true);
        const bool opened = m_app.OpenDocumentFile(platform::String::FromUtf8(path)) != nullptr;
        for (const platform::test::ClosedModalDialog& box : platform::test::TakeClosedModalDialogs())
            ADD_FAILURE() << box.text.ToUtf8();
        if (!opened) return false;
        CNPView* view = Browser().GetMainView();
        return view != nullptr && platform::ProcessUiCalls([view] { return view->GetCurrentForm() != nullptr; }, 10000);
    }
    CMainFrame::CProjectBrowser& Browser() { return m_app.GetMainFrame()->GetProjectBrowser(); }
    CNPView& MainView() { return *Browser().GetMainView(); }
    void TearDown() override {
        m_app.ExitInstance();
        openingtest::ClassesSuite::TearDown();
    }

    apptest::ScopedAppFolders m_folders{"views_defaults"};
    platform::WidgetSession m_session;
    CTrellaneBrowserApp m_app;
};

TEST_F(ViewsDefaults, EveryRemainingBaseAnswerIsTheRunningBrowsersOwn) {
    ASSERT_TRUE(StartOnProject());
    CMainFrame::CProjectBrowser& browser = Browser();
    CNPViewConnectionPoint& view = MainView();
    browser::ProjectBase& project = browser;
    CNPRootClient* root = browser.GetRoot();
    ASSERT_NE(root, nullptr);

    // Each request that neither the project browser nor its views override, with the answer a
    // run-mode browser gives for it.
    struct Row {
        const char* request;
        std::function<bool()> answersAsTheBrowser;
    };
    const std::vector<Row> rows = {
        // The browser shows forms to run them: no design mode, no view-mode flag, no design grid.
        {"ProjectBase::IsDesignMode", [&] { return !project.IsDesignMode() && !view.IsDesignMode(); }},
        {"ProjectBase::GetProjectFlagA", [&] { return project.GetProjectFlagA() == 0 && !view.GetViewMode(); }},
        {"ProjectBase::GetProjectFlagB", [&] { return project.GetProjectFlagB() == 0 && view.GetProjectFlagB() == 0; }},
        {"ProjectBase::IsFixedScrollBarMode",
         [&] { return !project.IsFixedScrollBarMode() && !view.IsFixedScrollBarMode(); }},
        {"CNPViewConnectionPoint::GetDesignGrid", [&] { return view.GetDesignGrid() == nullptr; }},
        // The main view is no view control's child.
        {"CNPViewConnectionPoint::IsControlView", [&] { return !view.IsControlView(); }},
        {"CNPViewConnectionPoint::GetOwnerControl", [&] { return view.GetOwnerControl() == nullptr; }},
        // Scripts see the view under its own name.
        {"CNPViewConnectionPoint::GetScriptViewName",
         [&] { return !view.GetName().IsEmpty() && view.GetScriptViewName() == view.GetName(); }},
        // The master switch of events is the root's own.
        {"CNPViewConnectionPoint::IsEventEnabled", [&] { return view.IsEventEnabled() == root->IsEnabledEvent(); }},
        // A notice the views take and ignore.
        {"CNPViewConnectionPoint::NotifyView",
         [&] {
             view.NotifyView();
             return true;
         }},
        // Not wired to the program's windows yet: the form's window position, size and move
        // requests answer false through these.
        {"CNPViewConnectionPoint::GetFormFrameWindow", [&] { return view.GetFormFrameWindow() == nullptr; }},
        {"CNPViewConnectionPoint::GetFormHostWindow", [&] { return view.GetFormHostWindow() == nullptr; }},
        {"CNPViewConnectionPoint::GetViewOffset",
         [&] { return view.GetViewOffset().x == 0.0 && view.GetViewOffset().y == 0.0; }},
    };
    for (const Row& row : rows) EXPECT_TRUE(row.answersAsTheBrowser()) << row.request;
}

TEST_F(ViewsDefaults, TheProgramAnswersTheFormIdAndTheScreenshotWindowItself) {
    ASSERT_TRUE(StartOnProject());
    CNPView& view = MainView();
    EXPECT_EQ(view.GetFormId(), platform::String(u"Plant"));
    EXPECT_EQ(view.GetFormId(), view.GetCurrentBasedFormName());
    // The picture is taken of the frame window that shows the form.
    ASSERT_NE(view.GetFrameWnd(), nullptr);
    EXPECT_EQ(view.GetCaptureWindow(), static_cast<platform::CaptureSource*>(view.GetFrameWnd()));
}

// The hooks as a controls folder installs them, keeping how each in-place edit was ended.
std::vector<std::pair<CNPInPlaceEdit*, int32_t>>& EndedEdits() {
    static std::vector<std::pair<CNPInPlaceEdit*, int32_t>> ended;
    return ended;
}

TEST(ViewsInPlaceEdit, EndingTheEditGoesToTheViewsOwnEditWindow) {
    const browser::InPlaceEditHooks saved = browser::GetInPlaceEditHooks();
    static int editWindow = 0;  // stands for the edit window; the view only hands its address on
    browser::InPlaceEditHooks hooks;
    hooks.create = [](CNPViewConnectionPoint*) { return reinterpret_cast<CNPInPlaceEdit*>(&editWindow); };
    hooks.destroy = [](CNPInPlaceEdit*) {};
    hooks.isEditing = [](CNPInPlaceEdit*) { return true; };
    hooks.isVisible = [](CNPInPlaceEdit*) { return true; };
    hooks.movesFocus = [](CNPInPlaceEdit*) { return false; };
    hooks.endEdit = [](CNPInPlaceEdit* edit, int32_t byEnter) { EndedEdits().emplace_back(edit, byEnter); };
    browser::SetInPlaceEditHooks(hooks);
    EndedEdits().clear();
    {
        CNPViewBrowser view;
        view.EndInPlaceEditNotify(0);
        view.EndInPlaceEditNotify(1);
    }
    const std::vector<std::pair<CNPInPlaceEdit*, int32_t>> ended = EndedEdits();
    browser::SetInPlaceEditHooks(saved);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[0], (std::pair<CNPInPlaceEdit*, int32_t>{reinterpret_cast<CNPInPlaceEdit*>(&editWindow), 0}));
    EXPECT_EQ(ended[1].second, 1);

    // Without the hooks (no edit window can be made) there is nothing to end.
    browser::SetInPlaceEditHooks(browser::InPlaceEditHooks{});
    CNPViewBrowser bare;
    bare.EndInPlaceEditNotify(0);
    EXPECT_EQ(bare.GetInPlaceEdit(), nullptr);
    browser::SetInPlaceEditHooks(saved);
}

}  // namespace
