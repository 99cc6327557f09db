// Login state in the project browser: the reaction to the stub's changes (tag servers, object
// broadcasts, PSUserLevel, the login form again), the login form's "SetInfo" arguments, and the
// login at start, both while opening and as a command, with a real stub that finds no server.
#include <gtest/gtest.h>

#include "browser/root/root_client_browser.h"
#include "objects/panel_object.h"
#include "opening_test_support.h"
#include "project/form.h"
#include "project/root_client.h"
#include "tags/tag_server_suite.h"

namespace {

using openingtest::OpeningBrowser;
using openingtest::Script;
using openingtest::ShownForm;
using openingtest::Text;

// Counts the login broadcasts that reach it.
class LoginSpy : public CNPObject {
public:
    void Destroy() override { delete this; }
    void BroadcastLoginChanged(bool recurse, int32_t loggedIn, int32_t userLevel) override {
        ++changed;
        CNPObject::BroadcastLoginChanged(recurse, loggedIn, userLevel);
    }
    void BroadcastLogin(bool recurse, int32_t login, int32_t level) override {
        logins.push_back(login);
        CNPObject::BroadcastLogin(recurse, login, level);
    }
    int changed = 0;
    std::vector<int32_t> logins;
};

// The login form writes its seven arguments into the root's Title.
const std::string kLoginForm = "<OBJ clid=\"Form\" Name=\"RCLogin\" Event=\"" +
                               Script(
                                   "function SetInfo(user, pwd, form, cancel, edit, must, stretch) {"
                                   " var text = user + '|' + pwd + '|' + form + '|';"
                                   " if (cancel) { text = text + 'C'; } else { text = text + '-'; }"
                                   " if (edit) { text = text + 'E'; } else { text = text + '-'; }"
                                   " if (must) { text = text + 'M'; } else { text = text + '-'; }"
                                   " root.Title = text + '|' + stretch; }") +
                               "\"/>";

// A panel server nobody runs: every login is refused at once.
const std::string kNoServer = "PSNode=\"127.0.0.1\" PSPanelPort=\"1\" PSTimeOutConnect=\"2\" ";

class OpeningLogin : public openingtest::ClassesSuite {
protected:
    bool LinkSuspended(CNPProjectBrowser& browser) {
        auto* suite = dynamic_cast<CNPTagServerSuite*>(browser.GetTagServer());
        return suite && suite->GetLinkServer().IsSuspended();
    }
};

TEST_F(OpeningLogin, StateChangesDriveTheTagServersTheObjectsAndTheUserLevel) {
    const std::string path = WriteProject("p.xml", kNoServer + "DefaultForm=\"Main\"", Form("Main"));
    OpeningBrowser browser;
    ASSERT_TRUE(browser.OpenProject(Text(path), 0));
    CNPRootClient* root = browser.GetRoot();
    auto* spy = new LoginSpy();
    ASSERT_TRUE(root->AddChild(spy));
    EXPECT_TRUE(LinkSuspended(browser));  // not logged in at the start

    struct Step {
        int32_t state;
        bool suspended;
        int32_t userLevel;
        int changed;
        size_t logins;
    } steps[] = {{2, false, 5, 1, 1}, {1, true, 5, 2, 1}, {2, false, 5, 3, 1}, {0, true, 0, 4, 2}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.state);
        browser.OnLoginStateChanged(s.state, 5);
        EXPECT_EQ(LinkSuspended(browser), s.suspended);
        EXPECT_EQ(root->GetSettings().userLevel, s.userLevel);
        EXPECT_EQ(spy->changed, s.changed);
        EXPECT_EQ(spy->logins.size(), s.logins);
    }
    EXPECT_EQ(spy->logins, (std::vector<int32_t>{1, 0}));
    // Without PSLoginMust a logout opens nothing.
    EXPECT_EQ(ShownForm(browser), "Main");
}

TEST_F(OpeningLogin, ALogoutWhileTheProjectDemandsALoginShowsTheLoginFormOnce) {
    const std::string path = WriteProject("p.xml",
                                          kNoServer +
                                              "DefaultForm=\"Main\" PSLoginMust=\"1\" PSLoginStartup=\"AUTO\" "
                                              "PSLoginUser=\"ann\" PSLoginPwd=\"pw\"",
                                          Form("Main") + kLoginForm);
    OpeningBrowser browser;
    ASSERT_TRUE(browser.OpenProject(Text(path), 0));
    // The refused automatic login opened the login form in place of the default form.
    EXPECT_EQ(ShownForm(browser), "RCLogin");
    browser.OpenFormInView(browser.GetMainView(), u"Main", u"Main", 5, nullptr, true, true, nullptr);
    ASSERT_EQ(ShownForm(browser), "Main");

    CNPViewBrowser dialog;
    dialog.SetProject(&browser);
    ASSERT_TRUE(browser.AddNamedView(Text("Dlg"), &dialog));
    browser.GetRoot()->GetSettings().title = platform::String();
    const std::string stretch = browser.GetDefaultStretchText().ToUtf8();
    browser.OnLoginStateChanged(0, 0);
    EXPECT_TRUE(dialog.IsClosing());
    EXPECT_EQ(ShownForm(browser), "RCLogin");
    EXPECT_EQ(browser.GetRoot()->GetSettings().title.ToUtf8(), "ann|pw|Main|-EM|" + stretch);

    // Already shown: not opened or told again.
    browser.GetRoot()->GetSettings().title = platform::String();
    EXPECT_EQ(browser.ShowLoginForm(), nullptr);
    EXPECT_EQ(browser.GetRoot()->GetSettings().title.ToUtf8(), "");
    browser.CloseProject();  // the dialog view is not the browser's: it goes first
}

TEST_F(OpeningLogin, LoginFormArgumentsFollowTheLoginScreen) {
    struct Case {
        int32_t screen;
        bool must;
        const char* flags;
    } cases[] = {{0, false, "CE-"}, {0, true, "-EM"},  {1, false, "-E-"},
                 {2, false, "C--"}, {3, false, "---"}, {3, true, "--M"}};
    const std::string path = WriteProject("p.xml", "DefaultForm=\"Main\" PSLoginUser=\"u\"", Form("Main") + kLoginForm);
    OpeningBrowser browser;
    ASSERT_TRUE(browser.OpenProject(Text(path), 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen << (c.must ? " must" : ""));
        CNPRootClient::PROJECTSETTINGS& settings = browser.GetRoot()->GetSettings();
        settings.loginScreen = c.screen;
        settings.loginMust = c.must;
        settings.loginPassword = platform::String(u"pw");
        settings.title = platform::String();
        const std::string stretch = browser.GetDefaultStretchText().ToUtf8();
        ASSERT_NE(browser.ShowLoginForm(), nullptr);
        ASSERT_EQ(ShownForm(browser), "RCLogin");
        EXPECT_EQ(settings.title.ToUtf8(), std::string("u|pw|Main|") + c.flags + "|" + stretch);
        browser.OpenFormInView(browser.GetMainView(), u"Main", u"Main", 5, nullptr, true, true, nullptr);
        ASSERT_EQ(ShownForm(browser), "Main");
    }
}

TEST_F(OpeningLogin, LoginAtStartWhileOpeningAndAsACommand) {
    struct Case {
        const char* name;
        const char* must;
        const char* startup;
        const char* startupError;
        std::string shownAtOpen;               // the main view's form after the open
        std::vector<std::string> openDialogs;  // dialog forms shown by the open
        std::string shownByCommand;            // after LoginAtStart on the default form
        std::vector<std::string> commandDialogs;
    };
    const Case cases[] = {
        {"must, none", "1", "NONE", "0", "RCLogin", {}, "RCLogin", {}},
        {"must, manual", "1", "MANUAL", "0", "RCLogin", {}, "RCLogin", {}},
        {"must, auto refused", "1", "AUTO", "0", "RCLogin", {"RCMsg"}, "RCLogin", {"RCMsg"}},
        {"none", "0", "NONE", "1", "Main", {}, "Main", {}},
        {"auto refused, error hidden", "0", "AUTO", "0", "Main", {}, "Main", {"RCMsg"}},
        {"auto refused, error shown", "0", "AUTO", "1", "Main", {"RCMsg"}, "Main", {"RCMsg"}},
        {"manual", "0", "MANUAL", "0", "RCLogin", {}, "RCLogin", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path =
            WriteProject("p.xml",
                         kNoServer + "DefaultForm=\"Main\" PSLoginMust=\"" + c.must + "\" PSLoginStartup=\"" +
                             c.startup + "\" PSLoginStartupError=\"" + c.startupError + "\"",
                         Form("Main") + kLoginForm);
        OpeningBrowser browser;
        ASSERT_TRUE(browser.OpenProject(Text(path), 0));
        EXPECT_TRUE(browser.IsProjectRunning());
        EXPECT_EQ(ShownForm(browser), c.shownAtOpen);
        std::vector<std::string> dialogs;
        for (const auto& d : browser.dialogs) {
            dialogs.push_back(d.form);
            EXPECT_FALSE(d.text.empty());  // the stub's reason
        }
        EXPECT_EQ(dialogs, c.openDialogs);
        EXPECT_FALSE(browser.IsLoggedIn());

        browser.OpenFormInView(browser.GetMainView(), u"Main", u"Main", 5, nullptr, true, true, nullptr);
        ASSERT_EQ(ShownForm(browser), "Main");
        browser.dialogs.clear();
        browser.LoginAtStart();
        EXPECT_EQ(ShownForm(browser), c.shownByCommand);
        dialogs.clear();
        for (const auto& d : browser.dialogs) dialogs.push_back(d.form);
        EXPECT_EQ(dialogs, c.commandDialogs);
    }
}

}  // namespace
