// The application object with its real frame, document and view on the offscreen display: the
// start-up without arguments, the hidden start, the recent-file rule of named files, the close
// request without a project, the instance limit, the taskbar-icon mode, full screen, the frame
// as the root's system host, the window's first place and what a failed open leaves.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app_folders_test_support.h"
#include "browser/root/root_methods_window.h"
#include "browser/shell/app.h"
#include "browser/shell/document.h"
#include "browser/shell/document_view.h"
#include "browser/shell/main_frame.h"
#include "browser/shell/recent_file_list.h"
#include "browser/shell/window_layout.h"
#include "lower_layer_classes.h"
#include "platform/tray_icon_test_input.h"
#include "platform/ui_call_target.h"
#include "platform/window.h"
#include "platform/window_test_input.h"
#include "project/frameset_wnd.h"
#include "support/scoped_current_folder.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "util/global.h"

namespace {

std::vector<platform::String> Args(std::initializer_list<const char*> list) {
    std::vector<platform::String> out;
    for (const char* a : list) out.push_back(platform::String::FromUtf8(a));
    return out;
}

class MainFrameApp : public ::testing::Test {
protected:
    apptest::ScopedAppFolders m_folders{"mainframe_app"};
    testsupport::TempDir& m_dir = m_folders.dir;
    platform::WidgetSession m_session;
};

TEST_F(MainFrameApp, NoArgumentsShowsTheFrameWithAnEmptyDocumentAndTheDefaultMenu) {
    CTrellaneBrowserApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(CMainFrame::GetMainFrame(), frame);
    EXPECT_TRUE(frame->IsVisible());
    EXPECT_TRUE(frame->IsStatusBarShown());
    EXPECT_EQ(frame->GetMenuTitles(), (std::vector<platform::String>{u"&File", u"&Help"}));
    EXPECT_EQ(frame->GetTitle(), platform::String(u"Quillmore Trellane6 Browser"));
    ASSERT_NE(app.GetDocument(), nullptr);
    EXPECT_TRUE(app.GetDocument()->GetPathName().IsEmpty());
    EXPECT_TRUE(frame->GetProjectBrowser().IsMainBrowser());
    EXPECT_EQ(app.GetRecentFiles().GetCount(), 0);
    app.ExitInstance();
}

TEST_F(MainFrameApp, CloseRequestWithoutAProjectEndsTheProgram) {
    CTrellaneBrowserApp app;
    ASSERT_TRUE(app.InitInstance({}));
    // The close box is a request: the window stays until the exit code comes back.
    app.GetMainFrame()->OnProjectCommand(browser::framecode::kClose, std::monostate{});
    EXPECT_TRUE(platform::ProcessUiCalls([&] { return app.IsExitRequested(); }, 5000));
    EXPECT_FALSE(app.GetMainFrame()->IsVisible());
    EXPECT_EQ(app.Run(), 0);  // an exit asked for before the loop: no loop at all
    app.ExitInstance();
}

TEST_F(MainFrameApp, NamedFilesEnterTheRecentListUnlessTheyAreAddresses) {
    struct Case {
        const char* argument;
        bool entersList;
    };
    const std::string file = m_dir.path() + "/plant.xml";
    const Case cases[] = {{file.c_str(), true}, {"http://server/p.xml", false}};
    for (const Case& c : cases) {
        CTrellaneBrowserApp app;
        ASSERT_TRUE(app.InitInstance(Args({"-show:hide", c.argument}))) << c.argument;
        // Started hidden: the frame stays hidden and no login request is handed on.
        EXPECT_FALSE(app.GetMainFrame()->IsVisible());
        // The list holds the path as start-up normalised it, in its native form (the form the
        // user reads in the menu); it persists across the cases.
        const platform::String normalised =
            browser::ToNativePath(CQGlobal::GetFullPathUnlessUrl(platform::String::FromUtf8(c.argument)));
        const auto entries = [&] {
            int n = 0;
            for (int i = 0; i < app.GetRecentFiles().GetCount(); ++i) n += app.GetRecentFiles().GetAt(i) == normalised;
            return n;
        };
        EXPECT_EQ(entries(), c.entersList ? 1 : 0) << c.argument;
        if (c.entersList) {
            EXPECT_EQ(app.GetRecentFiles().GetAt(0).ToUtf8(), file);
        }
        // The path came to the frame as its own code: opening it again adds nothing. The file
        // does not exist, so the opening says so in a box.
        platform::test::CloseNextModalDialog(true);
        platform::ProcessUiCalls([] { return false; }, 300);
        platform::test::TakeClosedModalDialogs();
        EXPECT_EQ(entries(), c.entersList ? 1 : 0) << c.argument;
        app.ExitInstance();
    }
}

TEST_F(MainFrameApp, InstanceLimitRefusesTheSecondInstance) {
    CTrellaneBrowserApp first;
    ASSERT_TRUE(first.InitInstance(Args({"-InstanceMax:1", "-InstanceName:mf"})));
    {
        CTrellaneBrowserApp second;
        EXPECT_FALSE(second.InitInstance(Args({"/instancemax:1", "-InstanceName:mf"})));
        EXPECT_EQ(second.GetMainFrame(), nullptr);
    }
    first.ExitInstance();
}

TEST_F(MainFrameApp, TaskbarIconModeHidesTheWindowBehindTheIconAndBack) {
    CTrellaneBrowserApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame& frame = *app.GetMainFrame();
    frame.GetProjectBrowser().SetTaskbarIconMode(1);
    EXPECT_FALSE(frame.IsVisible());
    EXPECT_TRUE(frame.GetProjectBrowser().IsTaskbarIconMode());
    EXPECT_TRUE(frame.GetProjectBrowser().IsTaskbarIconShown());
    // The icon that shows has its picture, decoded at this first showing.
    ASSERT_NE(frame.GetTaskbarIcon().GetPlatformIcon(), nullptr);
    EXPECT_TRUE(platform::test::GetTrayIconState(*frame.GetTaskbarIcon().GetPlatformIcon()).hasImage);
    frame.OnLButtonDblClk(0, platform::Point{});  // a double click on the icon
    EXPECT_TRUE(frame.IsVisible());
    EXPECT_FALSE(frame.GetProjectBrowser().IsTaskbarIconMode());
    EXPECT_FALSE(frame.GetProjectBrowser().IsTaskbarIconShown());
    app.ExitInstance();
}

// While the frame lives the root's window methods act on it; afterwards on nothing.
TEST_F(MainFrameApp, TheFrameIsTheRootsSystemHostWhileItLives) {
    {
        CTrellaneBrowserApp app;
        ASSERT_TRUE(app.InitInstance({}));
        CMainFrame& frame = *app.GetMainFrame();
        browser::RootSystemHost& host = browser::GetRootSystemHost();
        EXPECT_EQ(host.GetMainWindowState(), 0);
        EXPECT_TRUE(host.ShowMainWindow(3));
        EXPECT_TRUE(frame.IsMaximized());
        EXPECT_EQ(host.GetMainWindowState(), 2);
        EXPECT_FALSE(host.ShowMainWindow(7));
        host.SetTaskbarIconMode(true);
        EXPECT_FALSE(frame.IsVisible());
        host.SetTaskbarIconMode(false);
        EXPECT_TRUE(frame.IsVisible());
        EXPECT_EQ(host.GetFullScreenMode(), 0);
        app.ExitInstance();
    }
    EXPECT_EQ(browser::GetRootSystemHost().GetMainWindowState(), -1);
}

TEST_F(MainFrameApp, FullScreenMovesTheFramesetOutAndBack) {
    CTrellaneBrowserApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame& frame = *app.GetMainFrame();
    CMainFrame::CProjectBrowser& pb = frame.GetProjectBrowser();
    CNPFramesetWnd* frameset = pb.GetMainFrameset();
    if (frameset == nullptr) GTEST_SKIP() << "no frameset made";
    CTrellaneBrowserView& view = *app.GetView();

    EXPECT_TRUE(pb.SetFullScreenMode(1, false));
    EXPECT_FALSE(pb.SetFullScreenMode(1, false));  // unchanged
    ASSERT_TRUE(view.GetFullScreen().IsWindow());
    EXPECT_EQ(pb.GetFullScreenWindow(), &view.GetFullScreen());
    EXPECT_FALSE(frame.IsVisible());
    const platform::Rect inside = view.GetFullScreen().GetClientRect();
    EXPECT_EQ(frameset->GetWindowRect(), (platform::Rect{0, 0, inside.right, inside.bottom}));

    EXPECT_TRUE(pb.SetFullScreenMode(0, false));
    EXPECT_FALSE(view.GetFullScreen().IsWindow());
    EXPECT_EQ(pb.GetFullScreenWindow(), nullptr);
    EXPECT_TRUE(frame.IsVisible());
    const platform::Rect client = view.GetClientRect();
    EXPECT_EQ(frameset->GetWindowRect(), (platform::Rect{0, 0, client.right, client.bottom}));
    app.ExitInstance();
}

// A project of its own in the test's folder.
std::string WriteProject(const std::string& folder, const std::string& name, const std::string& rootAttributes,
                         const std::string& forms) {
    const std::string path = folder + "/" + name;
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT><FORMROOT clid=\"Client\" "
                        << rootAttributes << ">" << forms << "</FORMROOT></ROOT>\n";
    return path;
}

TEST_F(MainFrameApp, TheWindowOpensCentredAtTwoThirdsOfTheWorkArea) {
    CTrellaneBrowserApp app;
    ASSERT_TRUE(app.InitInstance({}));
    const std::vector<platform::MonitorInfo> monitors = platform::GetMonitors();
    ASSERT_FALSE(monitors.empty());
    platform::Rect work = monitors.front().work;
    for (const platform::MonitorInfo& m : monitors)
        if (m.primary) work = m.work;
    // The place is the outer edge's; a window system's frame, unknown before the window is
    // shown, may add a few pixels to the size.
    const platform::Rect expected = browser::DefaultFrameRect(work);
    const platform::Rect at = app.GetMainFrame()->GetWindowRect();
    EXPECT_EQ(at.left, expected.left);
    EXPECT_EQ(at.top, expected.top);
    EXPECT_GE(at.Width(), expected.Width());
    EXPECT_LE(at.Width(), expected.Width() + 8);
    EXPECT_GE(at.Height(), expected.Height());
    EXPECT_LE(at.Height(), expected.Height() + 8);
    app.ExitInstance();
}

// With the object classes a project's forms need, bound for the suite.
class MainFrameAppWithClasses : public MainFrameApp {
protected:
    static void SetUpTestSuite() { s_ran = browsertest::LowerLayerClasses::Bind(); }
    static void TearDownTestSuite() { browsertest::LowerLayerClasses::Unbind(); }
    void SetUp() override { ASSERT_TRUE(s_ran); }

    static inline bool s_ran = false;
};

// A project named on the command line opens before the window first shows, and the window shows
// already at its start-up size: no first paint at the default size. The layout's queued code,
// already applied, does not come again over a size the user gave the window meanwhile.
TEST_F(MainFrameAppWithClasses, ANamedProjectsWindowShowsFirstAtItsStartupSize) {
    const std::string project =
        WriteProject(m_dir.path(), "sized.xml",
                     R"(DefaultForm="Main" StartupSize="CUSTOMSIZE" StartupSizeWidth="700" StartupSizeHeight="500")",
                     R"(<OBJ clid="Form" Name="Main" Width="700" Height="500" FillColor="#0000C0"/>)");
    CTrellaneBrowserApp app;
    ASSERT_TRUE(app.InitInstance(Args({project.c_str()})));
    CMainFrame& frame = *app.GetMainFrame();
    EXPECT_FALSE(frame.IsVisible());
    EXPECT_FALSE(frame.GetProjectBrowser().IsProjectRunning());
    platform::Rect clientAtShow{};
    ASSERT_TRUE(platform::ProcessUiCalls(
        [&] {
            if (!frame.IsVisible()) return false;
            clientAtShow = app.GetView()->GetClientRect();
            return true;
        },
        5000));
    EXPECT_TRUE(frame.GetProjectBrowser().IsProjectRunning());
    EXPECT_EQ(clientAtShow.Width(), 700);
    EXPECT_EQ(clientAtShow.Height(), 500);

    frame.ResizeOuter(640, 480);
    bool drained = false;
    ASSERT_TRUE(frame.Post([&] { drained = true; }));
    ASSERT_TRUE(platform::ProcessUiCalls([&] { return drained; }, 5000));
    EXPECT_EQ(frame.GetWindowRect().Width(), 640);
    EXPECT_EQ(frame.GetWindowRect().Height(), 480);
    app.ExitInstance();
}

TEST_F(MainFrameApp, AFailedOpenLeavesTheEmptyWindowOfNoProject) {
    // The frameset of two frames is built before the missing hidden form fails the open.
    const std::string project =
        WriteProject(m_dir.path(), "broken.xml",
                     R"(DefaultForm="Left" HiddenForm="Missing" DefaultFrame="&lt;FRAMESET Cols=&quot;50%,*&quot;&gt;)"
                     R"(&lt;FRAME Name=&quot;L&quot; BaseFormName=&quot;Left&quot;/&gt;&lt;FRAME Name=&quot;R&quot; )"
                     R"(BaseFormName=&quot;Right&quot;/&gt;&lt;/FRAMESET&gt;")",
                     R"(<OBJ clid="Form" Name="Left" Width="300" Height="200" FillColor="#C00000"/>)"
                     R"(<OBJ clid="Form" Name="Right" Width="300" Height="200" FillColor="#0000C0"/>)");
    CTrellaneBrowserApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame& frame = *app.GetMainFrame();
    CMainFrame::CProjectBrowser& pb = frame.GetProjectBrowser();
    ASSERT_NE(pb.GetMainFrameset(), nullptr);
    EXPECT_EQ(pb.GetMainFrameset()->GetFrames().size(), 1u);

    platform::test::CloseNextModalDialog(true);
    EXPECT_EQ(app.OpenDocumentFile(platform::String::FromUtf8(project)), nullptr);
    const std::vector<platform::test::ClosedModalDialog> boxes = platform::test::TakeClosedModalDialogs();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, platform::String(u"Can't find hidden form."));

    EXPECT_FALSE(pb.IsProjectRunning());
    CNPFramesetWnd* frameset = pb.GetMainFrameset();
    ASSERT_NE(frameset, nullptr);
    EXPECT_EQ(frameset->GetFrames().size(), 1u);
    const platform::Rect client = app.GetView()->GetClientRect();
    EXPECT_EQ(frameset->GetWindowRect(), (platform::Rect{0, 0, client.right, client.bottom}));
    ASSERT_NE(pb.GetMainView(), nullptr);
    EXPECT_EQ(pb.GetMainView()->GetCurrentForm(), nullptr);
    EXPECT_FALSE(app.GetView()->GetFullScreen().IsWindow());
    EXPECT_EQ(frame.GetMenuTitles(), (std::vector<platform::String>{u"&File", u"&Help"}));
    EXPECT_EQ(frame.GetTitle(), platform::String(u"Quillmore Trellane6 Browser"));
    EXPECT_TRUE(app.GetDocument()->GetPathName().IsEmpty());
    // The replaced menu bar goes with the event loop's next turn, as in the running program.
    platform::ProcessUiCalls([] { return false; }, 100);
    app.ExitInstance();
}

}  // namespace
