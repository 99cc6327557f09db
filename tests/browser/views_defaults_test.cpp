// The requests of the view interface and of the running project that the program still answers
// with the interface's own answer, each named with what the program's own project browser and
// its main view answer once a project runs; and requests the program answers itself that once
// fell to those answers (the form id, the screenshot window, the form's windows, ending the in-place edit).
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
#include "objects/form_window.h"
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

TEST_F(ViewsDefaults, TheProgramAnswersTheFormsWindowsItself) {
    ASSERT_TRUE(StartOnProject());
    CNPView& view = MainView();
    platform::Window* frame = view.GetFrameWnd();
    ASSERT_NE(frame, nullptr);
    // The frame window as it lies on the screen.
    objects::FormFrameWindow* frameWindow = view.GetFormFrameWindow();
    ASSERT_NE(frameWindow, nullptr);
    EXPECT_EQ(frameWindow->GetOuterRect(), frame->GetScreenRect());
    // The host is the main window around the frame window: it holds the frame, and nothing owns it.
    objects::FormWindow* host = view.GetFormHostWindow();
    ASSERT_NE(host, nullptr);
    const platform::Rect outer = host->GetOuterRect();
    const platform::Rect inner = frame->GetScreenRect();
    EXPECT_TRUE(outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
                inner.bottom <= outer.bottom);
    EXPECT_EQ(host->GetParentOuterRect().left, 0);
    EXPECT_EQ(host->GetParentOuterRect().top, 0);
    // No view of the browser is nested in an outer view.
    EXPECT_EQ(view.GetViewOffset().x, 0.0);
    EXPECT_EQ(view.GetViewOffset().y, 0.0);

    // A view without a frame window (a hidden form's) has neither.
    CNPHiddenViewBrowser hidden;
    EXPECT_EQ(hidden.GetFormFrameWindow(), nullptr);
    EXPECT_EQ(hidden.GetFormHostWindow(), nullptr);
}

TEST_F(ViewsDefaults, AFrameThatGoesLetsGoOfItsForm) {
    ASSERT_TRUE(StartOnProject());
    CNPView& view = MainView();
    ASSERT_NE(view.GetForm(), nullptr);
    CNPRootClient* root = Browser().GetRoot();
    const int32_t children = root->GetChildCount();
    static_cast<project::FrameView&>(view).Close();
    EXPECT_EQ(view.GetForm(), nullptr);
    // The form was released and taken out of the root's tree.
    EXPECT_EQ(root->GetChildCount(), children - 1);
    // A view without a form has nothing to let go.
    static_cast<project::FrameView&>(view).Close();
    EXPECT_EQ(root->GetChildCount(), children - 1);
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
