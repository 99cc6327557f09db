// The root's window, input, system and diagnostics methods with a recording host: the nested
// CallMethod, last-error text, key presses, the pointer's display counter, browser states, the
// shutdown table, hot keys, built-in resource names, themes, colours, blinks and test words.
#include <gtest/gtest.h>

#include <cstdlib>

#include "rootsys_test_support.h"
#include "support/scoped_env.h"
#include "support/scoped_theme_values.h"
#include "util/global.h"

namespace {

using platform::String;
using rootsystest::Call;
using rootsystest::CallWindow;
using rootsystest::IsFalse;
using rootsystest::IsTrue;
using Log = std::vector<std::string>;

class RootsysWindow : public ::testing::Test {
protected:
    void SetUp() override { m_root = m_browser.Start(); }
    void TearDown() override { browser::UnregisterRootHotKeys(); }
    rootsystest::RecordingHost m_host;
    rootsystest::Browser m_browser;
    CNPRootClientBrowser* m_root = nullptr;
};

TEST_F(RootsysWindow, CallMethodAndLastError) {
    Call set{CNValue(u"boom")};
    EXPECT_EQ(CallWindow(*m_root, u"SetLastError", set).handled, browser::RootAnswer::Handled);
    Call nested{CNValue(u"GetLastError")};
    EXPECT_EQ(CallWindow(*m_root, u"CallMethod", nested).result.GetTextOrEmpty(0).ToUtf8(), "boom");
    Call itself{CNValue(u"CallMethod"), CNValue(u"GetLastError")};
    EXPECT_TRUE(IsFalse(CallWindow(*m_root, u"CallMethod", itself).result));
    Call clear{};
    CallWindow(*m_root, u"SetLastError", clear);
    EXPECT_TRUE(m_root->GetLastErrorText().IsEmpty());
}

TEST_F(RootsysWindow, SendKeyPressesModifiersAroundTheKey) {
    Call ctrlF5{CNValue(u"{CTRL}+{F5}")};
    EXPECT_TRUE(IsTrue(CallWindow(*m_root, u"SendKey", ctrlF5).result));
    EXPECT_EQ(m_host.m_log, (Log{"down:17", "down:116", "up:116", "up:17"}));
    m_host.m_log.clear();
    Call all{CNValue(u"{SHIFT}+{CTRL}+{ALT}+{TAB}")};
    CallWindow(*m_root, u"SendKey", all);
    EXPECT_EQ(m_host.m_log, (Log{"down:16", "down:17", "down:18", "down:9", "up:9", "up:16", "up:17", "up:18"}));
    Call empty{CNValue(u"")};
    EXPECT_TRUE(IsFalse(CallWindow(*m_root, u"SendKey", empty).result));
}

TEST(RootsysWindowDefaultHost, KeysThatNoWindowTakesAreReportedAsFailed) {
    rootsystest::Browser browser;
    CNPRootClientBrowser* root = browser.Start();
    Call key{CNValue(u"{F1}")};
    EXPECT_TRUE(IsFalse(CallWindow(*root, u"SendKey", key).result));
    Call state{};
    EXPECT_TRUE(IsFalse(CallWindow(*root, u"GetBrowserState", state).result));  // no main window
}

TEST_F(RootsysWindow, MouseCursorCounter) {
    ASSERT_EQ(browser::GetMouseCursorCounter(), 0);
    Call hideForced{CNValue(false), CNValue(1.0)};
    EXPECT_EQ(CallWindow(*m_root, u"ShowMouseCursor", hideForced).result.GetNumber(0), -1.0);
    Call hide{CNValue(false)};
    EXPECT_EQ(CallWindow(*m_root, u"ShowMouseCursor", hide).result.GetNumber(0), -2.0);
    Call showForced{CNValue(true), CNValue()};
    EXPECT_EQ(CallWindow(*m_root, u"ShowMouseCursor", showForced).result.GetNumber(0), 0.0);
    EXPECT_EQ(m_host.m_log, (Log{"cursor:hidden", "cursor:shown"}));
}

TEST_F(RootsysWindow, SetAndGetBrowserState) {
    struct Case {
        const char16_t* state;
        int32_t fullScreen;
        bool taskbarIcon;
        Log log;
        std::vector<std::pair<int32_t, bool>> fullScreenCalls;
    };
    const Case cases[] = {
        {u"maximum", 1, false, {"pause:1000", "show:3"}, {{0, false}}},
        {u"NORMAL", 0, true, {"icon:off", "show:1"}, {}},
        {u"Minimum", 0, false, {"show:2"}, {}},
        {u"TASKBARICON", 1, false, {"icon:on"}, {{0, false}}},
        {u"FULLSCREEN", 0, false, {}, {{1, true}}},
        {u"TOP", 1, false, {"post:11"}, {}},
        {u"TOP", 0, false, {"foreground"}, {}},
        {u"sideways", 0, false, {}, {}},
    };
    for (const Case& c : cases) {
        m_host.m_log.clear();
        m_host.m_fullScreen = c.fullScreen;
        m_browser.m_fullScreenCalls.clear();
        m_browser.m_taskbarIcon = c.taskbarIcon;
        Call call{CNValue(c.state)};
        auto answer = CallWindow(*m_root, u"SetBrowserState", call);
        EXPECT_TRUE(IsTrue(answer.result)) << String(c.state).ToUtf8();
        EXPECT_EQ(m_host.m_log, c.log) << String(c.state).ToUtf8();
        EXPECT_EQ(m_browser.m_fullScreenCalls, c.fullScreenCalls) << String(c.state).ToUtf8();
    }

    struct StateCase {
        int32_t fullScreen;
        bool taskbarIcon;
        int32_t windowState;
        const char* expected;
    };
    const StateCase states[] = {{1, true, 2, "FULLSCREEN"},
                                {0, true, 2, "TASKBARICON"},
                                {0, false, 2, "MAXIMUM"},
                                {0, false, 1, "MINIMUM"},
                                {0, false, 0, "NORMAL"}};
    for (const StateCase& s : states) {
        m_host.m_fullScreen = s.fullScreen;
        m_browser.m_taskbarIcon = s.taskbarIcon;
        m_host.m_windowState = s.windowState;
        Call call{};
        EXPECT_EQ(CallWindow(*m_root, u"GetBrowserState", call).result.GetTextOrEmpty(0).ToUtf8(), s.expected);
    }
    m_host.m_fullScreen = 0;
    m_host.m_foregroundWorks = false;
    Call top{};
    EXPECT_TRUE(IsFalse(CallWindow(*m_root, u"BringBrowserToTop", top).result));
}

TEST_F(RootsysWindow, ShutdownModes) {
    struct Case {
        const char16_t* mode;
        const char* command;  // empty: not in the table
        bool privilege;
    };
    const Case cases[] = {{u"shutdown", "systemctl poweroff", true},
                          {u"Reboot_Force", "systemctl reboot", true},
                          {u"POWEROFF", "systemctl poweroff", true},
                          {u"logoff", "loginctl terminate-session 7", false},
                          {u"hibernate", "", false}};
    const testsupport::ScopedEnv session("XDG_SESSION_ID", "7");
    for (const Case& c : cases) {
        std::vector<String> command;
        bool privilege = false;
        const bool known = browser::BuildShutdownCommand(c.mode, command, privilege);
        std::string line;
        for (const String& a : command) line += (line.empty() ? "" : " ") + a.ToUtf8();
        EXPECT_EQ(known, *c.command != 0) << String(c.mode).ToUtf8();
        EXPECT_EQ(line, c.command) << String(c.mode).ToUtf8();
        if (known) {
            EXPECT_EQ(privilege, c.privilege) << String(c.mode).ToUtf8();
        }
    }

    // The method: a word not in the table does nothing; an empty word is false; a log-off runs.
    Call unknown{CNValue(u"hibernate")};
    EXPECT_TRUE(IsTrue(CallWindow(*m_root, u"ShutdownOS", unknown).result));
    Call empty{CNValue(u"")};
    EXPECT_TRUE(IsFalse(CallWindow(*m_root, u"ShutdownOS", empty).result));
    Call logoff{CNValue(u"logoff_force")};
    EXPECT_TRUE(IsTrue(CallWindow(*m_root, u"ShutdownOS", logoff).result));
    EXPECT_EQ(m_host.m_log, (Log{"run:loginctl terminate-session 7"}));
    ::unsetenv("XDG_SESSION_ID");
    Call noSession{CNValue(u"logoff")};
    EXPECT_TRUE(IsFalse(CallWindow(*m_root, u"ShutdownOS", noSession).result));
}

TEST_F(RootsysWindow, HotKeysRegisterInOrderAndStopAtTheFirstFailure) {
    CNValue keys;
    keys.SetArraySize(3);
    keys.SetStringAt(u"{F1}", 0);
    keys.SetStringAt(u"{F2}", 1);
    keys.SetStringAt(u"{F3}", 2);
    m_host.m_hotKeysAccepted = 2;
    Call call{keys};
    EXPECT_TRUE(IsFalse(CallWindow(*m_root, u"RegisterHotKey", call).result));
    EXPECT_EQ(browser::GetRootHotKeyCount(), 2u);
    // A key registered already stays as it is and the new request fails.
    m_host.m_hotKeysAccepted = 5;
    CNValue again;
    again.SetString(u"{F1}");
    Call twice{again};
    EXPECT_TRUE(IsFalse(CallWindow(*m_root, u"RegisterHotKey", twice).result));
    EXPECT_EQ(browser::GetRootHotKeyCount(), 2u);

    m_host.m_log.clear();
    Call unregister{};
    CallWindow(*m_root, u"UnregisterHotKey", unregister);
    EXPECT_EQ(browser::GetRootHotKeyCount(), 0u);
    EXPECT_EQ(m_host.m_log,
              (Log{"unhotkey:" + std::to_string(m_host.m_ids[0]), "unhotkey:" + std::to_string(m_host.m_ids[1])}));
}

TEST(RootsysResources, SelectionByKind) {
    const std::vector<String> names = {String(u"a_16.png"),   String(u"a_32.png"), String(u"b_24.png"),
                                       String(u"alarm1.wav"), String(u"C_32.PNG"), String(u"x.png")};
    struct Case {
        const char16_t* kind;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {u"image_unique_bigger", {"C_32.png", "a_32.png", "b_24.png"}},
        {u"IMAGE_UNIQUE_SMALLER", {"C_32.png", "a_16.png", "b_24.png"}},
        {u"image_32", {"C_32.PNG", "a_32.png"}},
        {u"image_24", {"b_24.png"}},
        {u"sound", {"alarm1.wav"}},
        {u"image", {"C_32.PNG", "a_16.png", "a_32.png", "b_24.png", "x.png"}},
        {u"anything", {"C_32.PNG", "a_16.png", "a_32.png", "alarm1.wav", "b_24.png", "x.png"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const String& n : browser::SelectSystemResourceNames(names, c.kind)) got.push_back(n.ToUtf8());
        EXPECT_EQ(got, c.expected) << String(c.kind).ToUtf8();
    }
}

TEST_F(RootsysWindow, ColoursFontsLocalesAndBlinks) {
    struct ColorCase {
        const char16_t* text;
        const char* expected;
    };
    const ColorCase colors[] = {{u"#123456", "#123456"}, {u"#FF0000", "#FF0000"}};
    for (const ColorCase& c : colors) {
        Call call{CNValue(c.text)};
        EXPECT_EQ(CallWindow(*m_root, u"GetRGBColor", call).result.GetTextOrEmpty(0).ToUtf8(), c.expected);
    }
    Call font{CNValue(u"DejaVu Sans,12,0,700")};
    EXPECT_EQ(CallWindow(*m_root, u"GetFontName", font).result.GetTextOrEmpty(0).ToUtf8(), "DejaVu Sans");

    Call number{CNValue(u"number")};
    EXPECT_EQ(CallWindow(*m_root, u"GetLocale", number).result.GetTextOrEmpty(0), m_root->GetLocaleName(0));
    Call other{CNValue(u"Number")};
    EXPECT_TRUE(CallWindow(*m_root, u"GetLocale", other).result.IsEmpty());

    m_root->GetSettings().blinkConf = String(u"[@ZFAST]\nInterval=250\n[@AAA]\nInterval=40\n[@NOKEYS]\n");
    m_root->GetBlinkFormats()->LoadBlinkFormats(m_root->GetSettings().blinkConf);
    Call blinks{};
    auto table = CallWindow(*m_root, u"GetBlinks", blinks);
    // Rows in name order; the built-in formats (when the program carries any) come along.
    std::vector<std::pair<std::string, double>> rows;
    for (uint32_t i = 0; i + 1 < table.result.GetElementCount(); i += 2)
        rows.emplace_back(table.result.GetTextOrEmpty(i).ToUtf8(), table.result.GetNumber(i + 1));
    auto find = [&](const std::string& name) {
        for (const auto& r : rows)
            if (r.first == name) return r.second;
        return -1.0;
    };
    EXPECT_EQ(find("@AAA"), 40.0);
    EXPECT_EQ(find("@ZFAST"), 250.0);
    EXPECT_EQ(find("@NOKEYS"), -1.0);
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
}

TEST_F(RootsysWindow, ThemeValueLists) {
    const testsupport::ScopedThemeValues keep{u"@BorderStyle1", u"@Color1", u"@BorderStyleB"};
    CQGlobal& global = CQGlobal::Instance();
    global.LoadThemes(String(u"[t1]\n@BorderStyle1=x\n@Color1=#000000\n@BorderStyleB=y\n"), String(u"t1"));
    Call border{CNValue(u"ENUMLIST_BORDER")};
    auto borders = CallWindow(*m_root, u"GetVisualThemeAttr", border).result;
    Call color{CNValue(u"ENUMLIST_COLOR")};
    auto others = CallWindow(*m_root, u"GetVisualThemeAttr", color).result;
    Call unknown{CNValue(u"enumlist_border")};
    auto untouched = CallWindow(*m_root, u"GetVisualThemeAttr", unknown).result;
    global.LoadThemes(String(), String());
    ASSERT_EQ(borders.GetElementCount(), 2u);
    for (uint32_t i = 0; i < borders.GetElementCount(); ++i)
        EXPECT_TRUE(borders.GetTextOrEmpty(i).StartsWith(u"@BorderStyle"));
    ASSERT_GE(others.GetElementCount(), 1u);
    for (uint32_t i = 0; i < others.GetElementCount(); ++i)
        EXPECT_FALSE(others.GetTextOrEmpty(i).StartsWith(u"@BorderStyle"));
    EXPECT_TRUE(IsTrue(untouched));
}

TEST_F(RootsysWindow, TestWordsCommentsAndCounts) {
    Call leak{CNValue(u"leakthread"), CNValue(2.0)};
    EXPECT_EQ(CallWindow(*m_root, u"Test", leak).result.GetNumber(0), 2.0);
    Call echo{CNValue(u"server_echo"), CNValue(1.0)};
    EXPECT_TRUE(IsFalse(CallWindow(*m_root, u"Test", echo).result));  // no login stub
    Call other{CNValue(u"crash")};
    EXPECT_EQ(CallWindow(*m_root, u"Test", other).handled, browser::RootAnswer::Declined);

    Call comment{CNValue(true), CNValue(3.0)};
    CallWindow(*m_root, u"ShowComment", comment);
    EXPECT_EQ(m_browser.GetCommentDisplay(), 1);
    EXPECT_EQ(m_browser.GetCommentChildLevel(), 3);
    EXPECT_EQ(m_browser.GetCommentProperty().ToUtf8(), "Comment");

    Call key{CNValue(65.0)};
    m_host.m_keyDown = 65;
    EXPECT_TRUE(IsTrue(CallWindow(*m_root, u"GetKeyState", key).result));

    Call end{};
    CallWindow(*m_root, u"TerminateProcess", end);
    EXPECT_EQ(m_host.m_log.back(), "end");

    using browser::RootAnswer;
    struct Case {
        const char16_t* name;
        size_t count;
        RootAnswer answer;
    };
    const Case cases[] = {{u"ShowWaitCursor", 0, RootAnswer::Declined},
                          {u"ShowWaitCursor", 2, RootAnswer::Declined},
                          {u"GetKeyState", 2, RootAnswer::Declined},
                          {u"SendKey", 0, RootAnswer::Declined},
                          {u"ShutdownOS", 2, RootAnswer::Declined},
                          {u"Trace", 0, RootAnswer::Declined},
                          {u"GetRGBColor", 2, RootAnswer::Declined},
                          {u"CallMethod", 0, RootAnswer::Declined},
                          {u"Test", 0, RootAnswer::Declined},
                          {u"getlasterror", 0, RootAnswer::NotMine},
                          {u"MAP", 0, RootAnswer::NotMine}};
    for (const Case& c : cases) {
        std::vector<CNValue> values(c.count, CNValue(u"x"));
        CNValue::ArgumentList list;
        for (auto it = values.rbegin(); it != values.rend(); ++it) list.push_back(&*it);
        CNValue result;
        EXPECT_EQ(browser::CallRootWindowMethod(*m_root, c.name, list, result), c.answer)
            << String(c.name).ToUtf8() << c.count;
    }
}

}  // namespace
