// The built-in login form in the running program, against a login server of ours on loopback: a
// project that must log in shows the form first, a right password opens the default form, a wrong
// one shows the server's text on the form, and the screen modes lock the fields and Cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "net/login_test_support.h"
#include "system/dialog_caller.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

using logintest::Bytes;
using logintest::LoginPeer;
using logintest::Request;

constexpr uint32_t kPlantGreen = 0x00C000;
constexpr uint32_t kErrorRed = 0xD00000;
constexpr char16_t kRefusal[] = u"Unknown user or wrong password.";

// The form's places (form coordinates).
struct Point {
    int x, y;
};
constexpr Rect kUserEdit{130, 56, 210, 34}, kPasswordEdit{130, 100, 210, 34};
constexpr Point kLogin{157, 229}, kCancel{282, 229};
constexpr Rect kErrorArea{20, 144, 400, 52};

// Accepts user "operator" with password "right" (user level 5) and refuses everything else with
// the server's text, or refuses the first login whatever it carries; remembers for each login
// whether it came as "operator" or as another user.
class PlantServer {
public:
    enum class Mode { kCheck, kRefuseFirst };
    explicit PlantServer(Mode mode = Mode::kCheck) {
        m_peer.On(u"Login", [this, mode](const Request& r) {
            const Bytes user = logintest::ArgText(u"operator");
            const bool userMatches =
                r.arguments.size() >= user.size() && std::equal(user.begin(), user.end(), r.arguments.begin());
            bool first = false;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                first = m_users.empty();
                m_users.push_back(userMatches ? "operator" : "other");
            }
            const Bytes right = logintest::Concat({user, logintest::ArgText(u"right")});
            const bool accepted = (mode == Mode::kCheck || !first) && r.arguments.size() >= right.size() &&
                                  std::equal(right.begin(), right.end(), r.arguments.begin());
            return accepted ? logintest::Accept(r, {logintest::U32(5)}) : logintest::Refuse(r, kRefusal);
        });
    }
    uint16_t Port() const { return m_peer.Port(); }
    std::vector<std::string> Users() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_users;
    }
    bool WaitLogins(size_t count) { return m_peer.WaitRequests(u"Login", count); }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_users;
    LoginPeer m_peer;
};

// A project that logs in to the server with the given login settings. Its default form is green,
// logs each "OnLogin" in the window's title after "log:" and has two buttons (the first at the
// calling projects' first place): the login dialog and a logout.
std::string PlantProject(const PlantServer& server, const std::string& loginAttributes) {
    const std::string script =
        "event OnLogin(login, level) { root.Title = root.Title + \"login=\" + ::CStr(login) + \"/\" + "
        "::CStr(level) + \";\"; root.UpdateTitle(); }";
    return ProjectXml(
        "DefaultForm=\"Plant\" Stretch=\"NONE\" Title=\"log:\" PSCommunicationType=\"TCP\" PSNode=\"127.0.0.1\" "
        "PSPanelPort=\"" +
            std::to_string(server.Port()) + "\" PSTimeOut=\"5\" PSTimeOutConnect=\"3\" PSLoginUser=\"operator\" " +
            loginAttributes,
        "<OBJ clid=\"Form\" Name=\"Plant\" Width=\"400\" Height=\"300\" FillColor=\"#00C000\" Event=\"" +
            XmlAttribute(script) +
            "\"><OBJ clid=\"Button\" Name=\"LoginDialog\" Left=\"20\" Top=\"20\" Width=\"120\" Height=\"40\" "
            "Text=\"Login\" Event=\"" +
            XmlAttribute("event OnMouseUp(button) { root.OpenLoginDialog(); }") +
            "\"/><OBJ clid=\"Button\" Name=\"Logout\" Left=\"145\" Top=\"20\" Width=\"120\" Height=\"40\" "
            "Text=\"Logout\" Event=\"" +
            XmlAttribute("event OnMouseUp(button) { root.Logout(); }") + "\"/></OBJ>");
}

// Where the login form, in the theme's form colour on the view's grey, sits in the main window: the
// rows that are only partly of the form colour (the menu and status bars are wholly of it).
std::optional<Point> FindFormOrigin(const Image& shot) {
    constexpr uint32_t kFormColor = 0xF0F0F0;
    std::optional<Point> origin;
    for (int y = 0; y < shot.Height(); ++y) {
        int count = 0, first = -1;
        for (int x = 0; x < shot.Width(); ++x) {
            if (!shot.Near(x, y, kFormColor, 4)) continue;
            if (first < 0) first = x;
            ++count;
        }
        if (count < 200 || count > shot.Width() * 3 / 4) continue;
        if (!origin) origin = Point{first, y};
        origin->x = std::min(origin->x, first);
    }
    return origin;
}

// The running program showing the login form in its main view.
class LoginScreen {
public:
    LoginScreen(Session& session, const std::string& projectXml)
        : m_session(session), m_program(session.Start({session.WriteFile("plant.xml", projectXml).string()})) {
        m_window = WaitForMainWindow(session, m_program);
        if (!m_window) return;
        Session::WaitUntil([&] {
            m_origin = FindFormOrigin(m_session.Capture(*m_window));
            return m_origin.has_value() || !m_program.Running();
        });
    }
    bool Ready() const { return m_window.has_value() && m_origin.has_value(); }
    Program& GetProgram() { return m_program; }
    void Click(Point p) { m_session.Click(*m_window, m_origin->x + p.x, m_origin->y + p.y); }
    // Replaces the text of an edit box through its editor; a locked box opens none to wait for.
    enum class Field { kOpen, kLocked };
    void Enter(const Rect& field, const std::string& text, Field state = Field::kOpen) {
        const Rect area{m_origin->x + field.x, m_origin->y + field.y, field.width, field.height};
        const Image before = m_session.Capture(*m_window);
        Click({field.CenterX(), field.CenterY()});
        if (state == Field::kOpen) {
            EXPECT_TRUE(WaitForChange(m_session, *m_window, area, before));
        }
        m_session.Key("ctrl+a");
        m_session.Type(text);
        m_session.Key("Return");
    }
    // The server's text, in red, on the form.
    bool ShowsError() {
        const Rect area{m_origin->x + kErrorArea.x, m_origin->y + kErrorArea.y, kErrorArea.width, kErrorArea.height};
        return Session::WaitUntil([&] { return m_session.Capture(*m_window).Count(area, kErrorRed, 60) > 10; }, 30s);
    }
    void ClickPlant(int x, int y) {
        const FormArea plant = FindColorArea(m_session.Capture(*m_window), kPlantGreen);
        m_session.Click(*m_window, plant.rect.x + x, plant.rect.y + y);
    }
    std::string Title() { return TitleOf(m_session, *m_window); }
    bool ShowsPlant() { return WaitForColor(m_session, *m_window, kPlantGreen, 30s, 20000); }
    bool ShowsPlantNow() {
        const Image shot = m_session.Capture(*m_window);
        return shot.Count({0, 0, shot.Width(), shot.Height()}, kPlantGreen) > 1000;
    }

private:
    Session& m_session;
    Program& m_program;
    std::optional<WindowInfo> m_window;
    std::optional<Point> m_origin;
};

TEST(LoginForm, AProjectThatMustLogInShowsTheLoginFormFirst) {
    Session session;
    PlantServer server;
    LoginScreen screen(session, PlantProject(server, "PSLoginMust=\"T\" PSLoginStartup=\"NONE\""));
    ASSERT_TRUE(screen.Ready()) << screen.GetProgram().Output();
    EXPECT_FALSE(screen.ShowsPlantNow());

    // A wrong password: the server's text on the form, the default form still closed.
    screen.Enter(kPasswordEdit, "wrong");
    screen.Click(kLogin);
    ASSERT_TRUE(server.WaitLogins(1));
    EXPECT_TRUE(screen.ShowsError()) << screen.GetProgram().Output();
    EXPECT_FALSE(screen.ShowsPlantNow());

    // The right one opens the default form.
    screen.Enter(kPasswordEdit, "right");
    screen.Click(kLogin);
    EXPECT_TRUE(screen.ShowsPlant()) << screen.GetProgram().Output();
    EXPECT_EQ(server.Users(), (std::vector<std::string>{"operator", "operator"}));

    // A logout tells the form, then brings the login form back in its place.
    screen.ClickPlant(145 + 60, 20 + 20);
    EXPECT_TRUE(Session::WaitUntil([&] { return !screen.ShowsPlantNow(); }, 30s));
    EXPECT_NE(screen.Title().find("login=0/"), std::string::npos) << screen.Title();
}

// The login dialog of a project that may work without a login: a refusal shows on the dialog, the
// right password closes it and the project's objects hear of the login.
TEST(LoginForm, TheLoginDialogLogsInAndCloses) {
    Session session;
    PlantServer server;
    Running running(session, PlantProject(server, "PSLoginPwd=\"wrong\""));
    ASSERT_TRUE(running.Ready()) << running.GetProgram().Output();
    running.Press(0);
    auto dialog = running.Dialog("Login");
    ASSERT_TRUE(dialog) << running.GetProgram().Output();

    session.Click(*dialog, kLogin.x, kLogin.y);
    ASSERT_TRUE(server.WaitLogins(1));
    EXPECT_TRUE(
        Session::WaitUntil([&] { return session.Capture(*dialog).Count(kErrorArea, kErrorRed, 60) > 10; }, 30s));

    const Image before = session.Capture(*dialog);
    session.Click(*dialog, kPasswordEdit.CenterX(), kPasswordEdit.CenterY());
    ASSERT_TRUE(WaitForChange(session, *dialog, kPasswordEdit, before));
    session.Key("ctrl+a");
    session.Type("right");
    session.Key("Return");
    session.Click(*dialog, kLogin.x, kLogin.y);
    EXPECT_TRUE(running.WaitGone(*dialog));
    EXPECT_TRUE(running.WaitForTitle("log:login=1/5;")) << running.Title();
}

// The screen modes: which of the fields and Cancel the operator may use. The server refuses the
// first login whatever it carries, so the form stays for Cancel; the project's password is right.
struct ScreenMode {
    const char* mode;
    bool cancelWorks;
    bool fieldsWork;
};

class LoginScreenModes : public ::testing::TestWithParam<ScreenMode> {};

TEST_P(LoginScreenModes, LockTheFieldsAndCancelAsTheModeSays) {
    const ScreenMode& c = GetParam();
    Session session;
    PlantServer server(PlantServer::Mode::kRefuseFirst);
    LoginScreen screen(session, PlantProject(server, std::string("PSLoginMust=\"F\" PSLoginStartup=\"MANUAL\" ") +
                                                         "PSLoginPwd=\"right\" PSLoginScreen=\"" + c.mode + "\""));
    ASSERT_TRUE(screen.Ready()) << screen.GetProgram().Output();
    // Another user typed in: it goes to the server only where the fields may be edited.
    screen.Enter(kUserEdit, "intruder", c.fieldsWork ? LoginScreen::Field::kOpen : LoginScreen::Field::kLocked);
    screen.Click(kLogin);
    ASSERT_TRUE(server.WaitLogins(1));
    EXPECT_TRUE(screen.ShowsError());
    EXPECT_EQ(server.Users(), (std::vector<std::string>{c.fieldsWork ? "other" : "operator"}));

    screen.Click(kCancel);
    if (c.cancelWorks) {
        EXPECT_TRUE(screen.ShowsPlant());
        return;
    }
    // Cancel did nothing: the form is still there and logs in.
    if (c.fieldsWork) screen.Enter(kUserEdit, "operator");
    screen.Click(kLogin);
    ASSERT_TRUE(server.WaitLogins(2));
    EXPECT_TRUE(screen.ShowsPlant());
}

INSTANTIATE_TEST_SUITE_P(LoginForm, LoginScreenModes,
                         ::testing::Values(ScreenMode{"NORMAL", true, true}, ScreenMode{"DISABLE_CANCEL", false, true},
                                           ScreenMode{"DISABLE_USERPWD", true, false},
                                           ScreenMode{"DISABLE_CANCEL_USERPWD", false, false}),
                         [](const ::testing::TestParamInfo<ScreenMode>& info) { return std::string(info.param.mode); });

}  // namespace
}  // namespace systemtest
