// The project window's codes as the project browser handles them: nothing before a project
// runs, shutdown with and without permission, common-dialog results, queued shell commands, the
// fan-out to named views, the menu operations and the login-state mapping.
#include <gtest/gtest.h>

#include <vector>

#include "browser/project/project_wnd.h"
#include "core/value.h"
#include "net/login_server.h"
#include "objects/panel_object.h"
#include "pb_test_support.h"
#include "platform/ui_call_target.h"
#include "platform/window.h"
#include "project/root_client.h"
#include "support/scoped_current_folder.h"
#include "util/global.h"

namespace {

using browser::CommonDialogResult;
using browser::ProjectCommandArgument;
namespace code = browser::projectcode;

// A child object that records the events raised on it.
class EventSpy : public CNPObject {
public:
    void Destroy() override { delete this; }
    bool CallEvent(std::u16string_view name, std::initializer_list<CNValue*> arguments) override {
        Event event{platform::String(name), {}};
        for (CNValue* value : arguments) {
            if (!value) break;
            event.arguments.push_back(*value);
        }
        m_events.push_back(std::move(event));
        return true;
    }
    struct Event {
        platform::String name;
        std::vector<CNValue> arguments;
    };
    std::vector<Event> m_events;
};

// A view of the map that records its ticks and may ask to be closed at one.
class TickSpyView : public CNPViewBrowser {
public:
    TickSpyView(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    intptr_t OnProjectTick(uintptr_t tickCode, intptr_t) override {
        m_log.push_back(m_name + ":" + std::to_string(tickCode));
        if (m_closeOnTick) RequestClose();
        return 0;
    }
    std::vector<std::string>& m_log;
    std::string m_name;
    bool m_closeOnTick = false;
};

TEST(PbDispatch, NothingHappensBeforeAProjectRuns) {
    pbtest::TestProjectBrowser browser;
    browser.SetPendingMainFrameCommand(9, platform::String());
    std::vector<std::string> log;
    TickSpyView view(log, "A");
    ASSERT_TRUE(browser.AddNamedView(platform::String(u"A"), &view));
    for (uint32_t c = 0; c <= 7; ++c) EXPECT_EQ(browser.OnProjectCommand(c, std::monostate{}), 0) << c;
    browser.OnProjectCommand(code::kReopen, platform::String(u"c:\\p.xml"));
    browser.OnProjectCommand(code::kCommonDialogResult, CommonDialogResult{});
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(browser.m_mainFramePosts.empty());
    EXPECT_EQ(browser.GetPendingMainFrameCommand(), 9);
}

TEST(PbDispatch, DroppedShellCommandsLowerThePendingCount) {
    platform::WidgetSession session;
    pbtest::TestProjectBrowser browser;
    ASSERT_TRUE(browser.GetProjectWnd().IsWindow());
    const platform::String none;
    EXPECT_TRUE(browser.QueueShellCommand(platform::String(u"x.txt"), none, none, none, 1));
    EXPECT_FALSE(browser.QueueShellCommand(platform::String(u"y.txt"), none, none, none, 1));  // the maximum waits
    EXPECT_EQ(browser.GetPendingShellCommands(), 1);
    // No project runs, so the queued request is dropped, and counted down, when it arrives.
    EXPECT_TRUE(platform::ProcessUiCalls([&] { return browser.GetPendingShellCommands() == 0; }, 10000));
}

TEST(PbDispatch, AnEmptyShellCommandRunsNothingAndIsCounted) {
    platform::WidgetSession session;
    pbtest::TestProjectBrowser browser;
    browser.StartProject();
    const platform::String none;
    ASSERT_TRUE(browser.QueueShellCommand(none, none, none, none, 5));
    EXPECT_TRUE(platform::ProcessUiCalls([&] { return browser.GetPendingShellCommands() == 0; }, 10000));
    browser.CloseProject();
}

TEST(PbDispatch, ShutdownFollowsAllowShutdown) {
    struct Case {
        const char* name;
        bool allow;
        bool stillRunning;
        bool viewsTicked;
    } cases[] = {{"not allowed: stays open, views get code 3", false, true, true},
                 {"allowed: closes and tells the main frame to exit", true, false, false}};
    for (const Case& c : cases) {
        pbtest::TestProjectBrowser browser;
        platform::Window mainWindow;
        browser.SetMainWindow(&mainWindow);
        CNPRootClient* root = browser.StartProject();
        root->GetSettings().allowShutdown = c.allow;
        std::vector<std::string> log;
        TickSpyView view(log, "V");
        browser.AddNamedView(platform::String(u"V"), &view);
        browser.OnProjectCommand(code::kShutdown, std::monostate{});
        EXPECT_EQ(browser.IsProjectRunning(), c.stillRunning) << c.name;
        EXPECT_EQ(log == std::vector<std::string>{"V:3"}, c.viewsTicked) << c.name;
        const bool exitPosted = browser.m_mainFramePosts.size() == 1 &&
                                browser.m_mainFramePosts[0].first == CNPProjectBrowser::kMainFrameExit;
        EXPECT_EQ(exitPosted, !c.stillRunning) << c.name;
        browser.CloseProject();
    }
}

TEST(PbDispatch, ShutdownWithoutARootClosesAndExits) {
    pbtest::TestProjectBrowser browser;
    platform::Window mainWindow;
    browser.SetMainWindow(&mainWindow);
    browser.SetRunning(true);
    browser.OnProjectCommand(code::kShutdown, std::monostate{});
    EXPECT_FALSE(browser.IsProjectRunning());
    ASSERT_EQ(browser.m_mainFramePosts.size(), 1u);
    EXPECT_EQ(browser.m_mainFramePosts[0].first, CNPProjectBrowser::kMainFrameExit);
}

TEST(PbDispatch, CommonDialogResultReachesTheOpeningObject) {
    pbtest::TestProjectBrowser browser;
    CNPRootClient* root = browser.StartProject();
    auto* first = new EventSpy();
    auto* spy = new EventSpy();
    ASSERT_TRUE(root->AddChild(first));
    ASSERT_TRUE(root->AddChild(spy));
    const platform::String path = spy->GetChildIndexList(nullptr);

    struct Case {
        const char* name;
        const char16_t* event;
        int32_t confirmed;
        const char16_t* text;
    } cases[] = {{"cancelled file dialog", u"WINFile", 0, u""}, {"chosen folder", u"WINFolder", 1, u"c:\\data"}};
    for (const Case& c : cases) {
        spy->m_events.clear();
        CommonDialogResult result;
        result.kind = 1;
        result.eventName = platform::String(c.event);
        result.target = path;
        result.result = c.confirmed;
        result.resultText = platform::String(c.text);
        browser.OnProjectCommand(code::kCommonDialogResult, result);
        ASSERT_EQ(spy->m_events.size(), 1u) << c.name;
        const auto& event = spy->m_events[0];
        EXPECT_EQ(event.name.view(), u"OnCommonEvent") << c.name;
        ASSERT_EQ(event.arguments.size(), 2u) << c.name;
        EXPECT_EQ(event.arguments[0].GetText().view(), std::u16string_view(c.event)) << c.name;
        ASSERT_EQ(event.arguments[1].GetElementCount(), 2u) << c.name;
        EXPECT_TRUE(event.arguments[1].IsBoolAt(0)) << c.name;
        EXPECT_EQ(event.arguments[1].GetBool(0) != 0, c.confirmed != 0) << c.name;
        EXPECT_EQ(event.arguments[1].GetText(1).view(), std::u16string_view(c.text)) << c.name;
    }
    EXPECT_TRUE(first->m_events.empty());

    // A target that no longer resolves is dropped quietly.
    CommonDialogResult gone;
    gone.eventName = platform::String(u"WINFile");
    gone.target = platform::String(u"7,");
    spy->m_events.clear();
    browser.OnProjectCommand(code::kCommonDialogResult, gone);
    EXPECT_TRUE(spy->m_events.empty());
    browser.CloseProject();
}

TEST(PbDispatch, CommonDialogResultIsSentFromAnotherThread) {
    platform::WidgetSession session;
    pbtest::TestProjectBrowser browser;
    CNPRootClient* root = browser.StartProject();
    auto* spy = new EventSpy();
    ASSERT_TRUE(root->AddChild(spy));
    CommonDialogResult result;
    result.eventName = platform::String(u"WINFont");
    result.target = spy->GetChildIndexList(nullptr);
    result.result = 1;
    std::atomic<bool> delivered{false};
    std::atomic<bool> done{false};
    std::thread dialogThread([&] {
        delivered = browser.DeliverCommonDialogResult(result);
        done = true;
    });
    EXPECT_TRUE(platform::ProcessUiCalls([&] { return done.load(); }, 20000));
    dialogThread.join();
    EXPECT_TRUE(delivered);
    EXPECT_EQ(spy->m_events.size(), 1u);
    browser.CloseProject();
}

TEST(PbDispatch, ViewsAskingToCloseGoAfterEveryViewHadTheTick) {
    pbtest::TestProjectBrowser browser;
    browser.StartProject();
    std::vector<std::string> log;
    TickSpyView a(log, "A"), b(log, "B"), c(log, "C");
    b.m_closeOnTick = true;
    browser.AddNamedView(platform::String(u"B"), &b);
    browser.AddNamedView(platform::String(u"A"), &a);
    browser.AddNamedView(platform::String(u"C"), &c);
    browser.OnProjectCommand(code::kWindowMoved, std::monostate{});
    EXPECT_EQ(log, (std::vector<std::string>{"A:7", "B:7", "C:7"}));
    EXPECT_NE(browser.FindNamedView(platform::String(u"B")), nullptr);  // asked during this tick
    log.clear();
    browser.OnProjectCommand(code::kAnimationTick, std::monostate{});
    EXPECT_EQ(log, (std::vector<std::string>{"A:6", "C:6"}));
    EXPECT_EQ(browser.FindNamedView(platform::String(u"B")), nullptr);
    EXPECT_FALSE(browser.CloseDialogView(platform::String(u"B"), true));
    browser.CloseProject();
}

TEST(PbDispatch, RefreshTickSkipsTheRootUntilInitialisedButViewsGetIt) {
    pbtest::TestProjectBrowser browser;
    browser.StartProject();
    browser.SetProjectInitialized(false);
    std::vector<std::string> log;
    TickSpyView view(log, "V");
    browser.AddNamedView(platform::String(u"V"), &view);
    browser.OnProjectCommand(code::kRefreshTick, std::monostate{});
    browser.OnProjectCommand(code::kFastTick, std::monostate{});
    EXPECT_EQ(log, (std::vector<std::string>{"V:1", "V:0"}));
    browser.CloseProject();
}

TEST(PbDispatch, ReopenClosesTheCurrentProject) {
    const testsupport::ScopedCurrentFolder folder;  // the reopening enters the file's folder
    pbtest::TestProjectBrowser browser;
    browser.StartProject();
    browser.OnProjectCommand(code::kReopen, platform::String(u"c:\\other.xml"));
    EXPECT_FALSE(browser.IsProjectRunning());
    EXPECT_EQ(browser.GetRoot(), nullptr);
}

TEST(PbDispatch, InitialValuesAreSetInStoredOrder) {
    pbtest::TestProjectBrowser browser;
    EXPECT_FALSE(browser.AddInitialValue(u"NoPoint", platform::String(u"x")));
    ASSERT_TRUE(browser.AddInitialValue(u"Main.Root.Title", platform::String(u"first")));
    ASSERT_TRUE(browser.AddInitialValue(u"Main.Root.Title", platform::String(u"second")));
    CNPRootClient* root = browser.StartProject();
    const platform::String key(u"Main.Root");
    browser.ApplyInitialValues(&key, root);
    EXPECT_EQ(root->GetSettings().title.view(), u"second");
    const platform::String other(u"main.root");  // keys compare case-sensitively
    root->GetSettings().title = platform::String(u"kept");
    browser.ApplyInitialValues(&other, root);
    EXPECT_EQ(root->GetSettings().title.view(), u"kept");
    browser.CloseProject();
}

class StateLoginServer : public CNPLoginServer {
public:
    int32_t GetLoginState() const override { return m_state; }
    void Delete() override {}
    int32_t m_state = 0;
};

TEST(PbDispatch, LoginStateMapping) {
    pbtest::TestProjectBrowser browser;
    EXPECT_EQ(browser.GetLoginState(), 0);  // no login server
    StateLoginServer server;
    browser.SetLoginServer(&server);
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {7, 1}};
    for (const auto& [state, expected] : cases) {
        server.m_state = state;
        EXPECT_EQ(browser.GetLoginState(), expected) << state;
    }
    browser.SetLoginServer(nullptr);
}

TEST(PbMenus, ZoomInAndShowComment) {
    pbtest::TestProjectBrowser browser;
    browser.OnZoomIn();
    EXPECT_EQ(browser.GetMouseMode(), 1);
    browser.OnZoomIn();
    EXPECT_EQ(browser.GetMouseMode(), 0);
    browser.SetMouseMode(3);
    browser.OnZoomIn();
    EXPECT_EQ(browser.GetMouseMode(), 1);

    CNPRootClient* root = browser.StartProject();
    root->GetSettings().showCommentChildLevel = 2;
    root->GetSettings().showCommentProperty = platform::String(u"Comment");
    browser.OnShowComment();
    EXPECT_EQ(browser.GetCommentDisplay(), 1);
    root->GetSettings().showCommentChildLevel = 5;
    browser.OnShowComment();
    EXPECT_EQ(browser.GetCommentDisplay(), 0);
    EXPECT_EQ(browser.GetCommentChildLevel(), 5);
    EXPECT_EQ(browser.GetCommentProperty().view(), u"Comment");

    // Without a script engine or an active view these change nothing.
    browser.OnOnlineDebug();
    browser.OnOpenDebugDialog();
    browser.SetActiveViewZoom(2.0);
    browser.SetActiveViewStretch(1);
    EXPECT_EQ(browser.GetDefaultStretchText().view(), u"default");
    EXPECT_FALSE(browser.Logout());
    browser.CloseProject();
}

TEST(PbMenus, ThemeCommandPastTheListChangesNothing) {
    pbtest::TestProjectBrowser browser;
    CNPRootClient* root = browser.StartProject();
    root->GetSettings().visualTheme = platform::String(u"mine");
    std::vector<platform::String> names;
    CQGlobal::Instance().GetThemeNames(names);
    browser.OnThemeCommand(project::kFirstThemeCommand + static_cast<uint32_t>(names.size()));
    EXPECT_EQ(root->GetSettings().visualTheme.view(), u"mine");
    browser.OnThemeCommand(project::kFirstThemeCommand - 1);
    EXPECT_EQ(root->GetSettings().visualTheme.view(), u"mine");
    project::CommandUpdate update;
    update.enabled = false;
    browser.OnUpdateThemeMenuCommand(project::kFirstThemeCommand, update);
    EXPECT_TRUE(update.enabled);
    browser.CloseProject();
}

// A menu owner that records the commands it gets.
class MenuSpy : public CNPObject {
public:
    void Destroy() override { delete this; }
    void OnMenuCommand(int32_t command) override { m_commands.push_back(command); }
    // Disables and checks every command it is asked about.
    void OnUpdateMenuCommand(int32_t command, bool& enabled, bool& checked) override {
        m_updates.push_back(command);
        enabled = false;
        checked = true;
    }
    std::vector<int32_t> m_commands;
    std::vector<int32_t> m_updates;
};

TEST(PbMenus, OwnersGetTheirCommandsAndOnlyTheOwnerDetaches) {
    pbtest::TestProjectBrowser browser;
    MenuSpy* popup = new MenuSpy();
    MenuSpy* bar = new MenuSpy();
    MenuSpy* other = new MenuSpy();
    browser.SetPopupMenuTarget(true, popup);
    browser.SetMainMenuTarget(true, bar);
    browser.OnPopupMenuCommand(44001);
    browser.OnScriptMenuCommand(44501);
    browser.SetPopupMenuTarget(false, other);  // not the owner: stays
    browser.OnPopupMenuCommand(44002);
    browser.SetPopupMenuTarget(false, popup);
    browser.OnPopupMenuCommand(44003);
    EXPECT_EQ(popup->m_commands, (std::vector<int32_t>{44001, 44002}));
    EXPECT_EQ(bar->m_commands, (std::vector<int32_t>{44501}));
    // The state of a command is the owner's answer; without an owner it stays as preset.
    project::CommandUpdate update;
    browser.OnUpdateScriptMenuCommand(44502, update);
    EXPECT_EQ(bar->m_updates, (std::vector<int32_t>{44502}));
    EXPECT_FALSE(update.enabled);
    EXPECT_TRUE(update.checked);
    update = {};
    browser.OnUpdatePopupMenuCommand(44004, update);
    EXPECT_TRUE(popup->m_updates.empty());
    EXPECT_TRUE(update.enabled);
    EXPECT_FALSE(update.checked);
    browser.SetMainMenuTarget(false, bar);
    popup->Release();
    bar->Release();
    other->Release();
}

}  // namespace
