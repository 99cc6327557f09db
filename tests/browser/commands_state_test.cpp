// The menu command states: the rules as a table over their inputs, and the inputs as a real
// project browser gives them (active view, root, login server, script engine).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/methods/command_state.h"
#include "browser/methods/menu_commands.h"
#include "browser/views/view_browser.h"
#include "net/login_server.h"
#include "pb_test_support.h"
#include "project/form.h"
#include "project/root_client.h"
#include "script/script_engine.h"

namespace {

using browser::CommandStateInputs;
namespace cmd = browser::cmd;

constexpr int32_t kShowComment = 32804;

// "handled enabled checked" as three digits; "-" when the rules do not decide.
std::string State(const CommandStateInputs& inputs, int32_t id) {
    int32_t enabled = 0;
    int32_t checked = 1;  // the rules preset both
    if (!browser::GetCommandState(inputs, id, enabled, checked)) return "-";
    return std::to_string(enabled) + std::to_string(checked);
}

CommandStateInputs ViewWithForm() {
    CommandStateInputs inputs;
    inputs.hasActiveView = true;
    inputs.viewShowsForm = true;
    return inputs;
}

TEST(CommandState, WithoutAnActiveViewOnlyTheAlwaysEnabledCommandsStayEnabled) {
    const CommandStateInputs none;
    const int32_t always[] = {cmd::kFileOpen,       cmd::kFileOpenUrl,      cmd::kPrint,
                              cmd::kPrintPreview,   cmd::kPrintSetup,       cmd::kScreenshotBmp,
                              cmd::kScreenshotJpeg, cmd::kAboutApplication, cmd::kClose};
    for (int32_t id : always) EXPECT_EQ(State(none, id), "10") << id;
    // Every other id is decided, and disabled, while no view is active.
    for (int32_t id : {cmd::kLogin, cmd::kLogout, cmd::kZoom100, cmd::kViewStatusBar, 32790, 12345, 60000}) {
        EXPECT_EQ(State(none, id), "00") << id;
    }
}

TEST(CommandState, OnlyTheBrowsersOwnCommandsAreDecidedWithAView) {
    const CommandStateInputs view = ViewWithForm();
    for (int32_t id : {32772, 32873, 40000, 59392, 59394, 60000, 32790, 32801, 32862, 32863}) {
        EXPECT_EQ(State(view, id), "-") << id;
    }
    for (int32_t id : {cmd::kFullScreen, cmd::kDebugDialog, kShowComment, cmd::kViewStatusBar, cmd::kDebugOnline}) {
        EXPECT_EQ(State(view, id), "10") << id;
    }
}

TEST(CommandState, ZoomRatiosCheckExactlyOneCommand) {
    const std::pair<int32_t, double> commands[] = {
        {cmd::kZoom25, 0.25}, {cmd::kZoom50, 0.5},   {cmd::kZoom75, 0.75}, {cmd::kZoom100, 1.0}, {cmd::kZoom125, 1.25},
        {cmd::kZoom150, 1.5}, {cmd::kZoom175, 1.75}, {cmd::kZoom200, 2.0}, {cmd::kZoom250, 2.5}, {cmd::kZoom300, 3.0},
    };
    EXPECT_EQ(cmd::kZoom175, 32870);
    EXPECT_EQ(cmd::kZoom200, 32869);
    CommandStateInputs view = ViewWithForm();
    for (const auto& [checkedId, ratio] : commands) {
        view.zoomRatio = ratio;
        for (const auto& [id, unused] : commands) {
            EXPECT_EQ(State(view, id), id == checkedId ? "11" : "10") << ratio << " " << id;
        }
    }
    view.zoomRatio = 1.7500001;  // no near misses
    for (const auto& [id, unused] : commands) EXPECT_EQ(State(view, id), "10") << id;
    view.viewShowsForm = false;
    view.zoomRatio = 1.0;
    for (const auto& [id, unused] : commands) EXPECT_EQ(State(view, id), id == cmd::kZoom100 ? "01" : "00") << id;
}

TEST(CommandState, ViewCommandsFollowTheViewAndTheProject) {
    struct Case {
        const char* what;
        double zoom;
        int32_t stretch;
        bool form;
        int32_t mouseMode;
        std::vector<std::pair<int32_t, const char*>> states;
    };
    const Case cases[] = {
        {"unzoomed, stretch none",
         0.0,
         0,
         true,
         0,
         {{cmd::kStretchNone, "11"},
          {cmd::kStretchFull, "10"},
          {cmd::kStretchKeepRate, "10"},
          {cmd::kZoomReset, "00"},
          {cmd::kZoomIn, "10"}}},
        {"unzoomed, stretch full",
         0.0,
         1,
         true,
         0,
         {{cmd::kStretchNone, "10"}, {cmd::kStretchFull, "11"}, {cmd::kStretchKeepRate, "10"}}},
        {"negative zoom counts as unzoomed",
         -1.0,
         2,
         true,
         0,
         {{cmd::kStretchKeepRate, "11"}, {cmd::kZoomReset, "10"}}},
        {"zoomed: no stretch is checked",
         1.0,
         1,
         true,
         1,
         {{cmd::kStretchNone, "10"}, {cmd::kStretchFull, "10"}, {cmd::kZoomReset, "10"}, {cmd::kZoomIn, "11"}}},
        {"no form: disabled, reset follows the ratio",
         2.0,
         0,
         false,
         1,
         {{cmd::kStretchNone, "00"}, {cmd::kZoomIn, "01"}, {cmd::kZoomReset, "10"}, {cmd::kFullScreen, "10"}}},
        {"selection mode does not check zoom in", 0.0, 0, true, 3, {{cmd::kZoomIn, "10"}}},
    };
    for (const Case& c : cases) {
        CommandStateInputs inputs;
        inputs.hasActiveView = true;
        inputs.viewShowsForm = c.form;
        inputs.zoomRatio = c.zoom;
        inputs.stretchMode = c.stretch;
        inputs.mouseMode = c.mouseMode;
        for (const auto& [id, state] : c.states) EXPECT_EQ(State(inputs, id), state) << c.what << " " << id;
    }
}

TEST(CommandState, LoginLogoutAndTheSwitches) {
    struct Case {
        bool server, loggedIn, loginMenu;
        const char* login;
        const char* logout;
    };
    const Case cases[] = {
        {false, false, true, "00", "00"}, {true, false, true, "10", "00"}, {true, true, true, "00", "10"},
        {true, false, false, "00", "00"}, {true, true, false, "00", "00"},
    };
    for (const Case& c : cases) {
        CommandStateInputs inputs = ViewWithForm();
        inputs.hasLoginServer = c.server;
        inputs.loggedIn = c.loggedIn;
        inputs.loginMenu = c.loginMenu;
        EXPECT_EQ(State(inputs, cmd::kLogin), c.login) << c.server << c.loggedIn << c.loginMenu;
        EXPECT_EQ(State(inputs, cmd::kLogout), c.logout) << c.server << c.loggedIn << c.loginMenu;
    }
    CommandStateInputs inputs = ViewWithForm();
    inputs.showComment = true;
    inputs.statusBarShown = true;
    inputs.onlineDebug = true;
    for (int32_t id : {kShowComment, cmd::kViewStatusBar, cmd::kDebugOnline}) EXPECT_EQ(State(inputs, id), "11") << id;
}

// A login server whose logged-in answer the test sets.
class LoginServer : public CNPLoginServer {
public:
    bool IsLoggedIn() const override { return m_loggedIn; }
    void Delete() override {}
    bool m_loggedIn = false;
};

TEST(CommandState, TheProjectBrowserGivesItsPresentState) {
    pbtest::TestProjectBrowser browser;
    int32_t enabled = 0;
    int32_t checked = 0;
    ASSERT_TRUE(browser::GetCommandState(browser, cmd::kLogin, enabled, checked, false));
    EXPECT_EQ(enabled, 0);                               // no active view yet
    EXPECT_FALSE(browser::IsLoginMenuEnabled(browser));  // no root

    CNPRootClient* root = browser.StartProject();
    EXPECT_FALSE(browser::IsLoginMenuEnabled(browser));
    root->GetSettings().loginMenu = 2;
    EXPECT_TRUE(browser::IsLoginMenuEnabled(browser));

    CNPViewBrowser view;
    view.SetProject(&browser);
    browser.SetActiveView(&view);
    LoginServer server;
    browser.SetLoginServer(&server);
    CNScriptImpl engine;
    engine.Enable(true);
    browser.SetScriptEngine(&engine);
    browser.SetMouseMode(1);
    browser.SetCommentDisplay(1);

    CommandStateInputs inputs = browser::ReadCommandStateInputs(browser, true);
    EXPECT_TRUE(inputs.hasActiveView);
    EXPECT_FALSE(inputs.viewShowsForm);
    EXPECT_EQ(inputs.zoomRatio, view.GetZoomRatio());
    EXPECT_EQ(inputs.mouseMode, 1);
    EXPECT_TRUE(inputs.showComment);
    EXPECT_TRUE(inputs.statusBarShown);
    EXPECT_TRUE(inputs.hasLoginServer);
    EXPECT_FALSE(inputs.loggedIn);
    EXPECT_TRUE(inputs.loginMenu);
    EXPECT_TRUE(inputs.onlineDebug);
    ASSERT_TRUE(browser::GetCommandState(browser, cmd::kLogin, enabled, checked, false));
    EXPECT_EQ(enabled, 1);
    server.m_loggedIn = true;
    ASSERT_TRUE(browser::GetCommandState(browser, cmd::kLogin, enabled, checked, false));
    EXPECT_EQ(enabled, 0);
    ASSERT_TRUE(browser::GetCommandState(browser, cmd::kLogout, enabled, checked, false));
    EXPECT_EQ(enabled, 1);
    engine.Enable(false);
    ASSERT_TRUE(browser::GetCommandState(browser, cmd::kDebugOnline, enabled, checked, false));
    EXPECT_EQ(checked, 0);

    browser.SetScriptEngine(nullptr);
    browser.SetLoginServer(nullptr);
    browser.ForgetView(&view);
    browser.CloseProject();
}

}  // namespace
