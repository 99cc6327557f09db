// The downloads' credentials prompt: the site and secret-store key an address gives, and the
// installed prompt driving the real dialog (offscreen) with no secret store reachable, so the
// save box is greyed and nothing can be kept.
#include "browser/files/download_credentials.h"
#include "dialogs_test_support.h"
#include "platform/credentials_form.h"
#include "project/web_file.h"

namespace {

using platform::String;
using project::WebAuthTarget;

TEST(FilesCredentials, AnAddressGivesItsSiteAndKeyWithoutPathOrUser) {
    struct Case {
        const char* url;
        WebAuthTarget target;
        const char* server;  // of the key
        const char* site;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/dir/p.xml", WebAuthTarget::Server, "http://127.0.0.1:8080", "127.0.0.1:8080"},
        {"HTTPS://Plant.Example/p.xml?x=1", WebAuthTarget::Server, "https://plant.example:443", "plant.example:443"},
        {"http://anna:pw@plant.example/p.xml", WebAuthTarget::Server, "http://plant.example:80", "plant.example:80"},
        {"http://[::1]:81/p.xml", WebAuthTarget::Server, "http://[::1]:81", "[::1]:81"},
        {"http://plant.example/p.xml", WebAuthTarget::Proxy, "", "the proxy server on the way to plant.example:80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const platform::SecretKey key = browser::CredentialKeyOf(String::FromUtf8(c.url), u"realm", c.target);
        EXPECT_EQ(key.server.ToUtf8(), c.server);
        EXPECT_EQ(key.realm, u"realm");
        EXPECT_EQ(key.kind,
                  c.target == WebAuthTarget::Proxy ? platform::SecretKind::Proxy : platform::SecretKind::Server);
        EXPECT_EQ(browser::CredentialSiteText(String::FromUtf8(c.url), c.target).ToUtf8(), c.site);
    }
}

class FilesCredentialsDialog : public dialogstest::DialogsTest {
protected:
    void SetUp() override {
        browser::InstallDownloadCredentialPrompt();
        m_prompt = project::SetWebCredentialPrompt(nullptr);
        project::SetWebCredentialPrompt(m_prompt);
    }
    void TearDown() override { project::SetWebCredentialPrompt(nullptr); }
    // No session bus: no secret store answers.
    testsupport::ScopedEnv m_bus{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus"};
    project::WebCredentialPrompt* m_prompt = nullptr;
};

TEST_F(FilesCredentialsDialog, TheDialogAsksForUserAndHiddenPasswordAndGivesThemBack) {
    dialogstest::DialogScript script({[](platform::DialogDriver& d) {
        EXPECT_EQ(d.GetCaption(), u"Enter Password");
        const std::string site = d.GetText(platform::kCredentialsIdSite).ToUtf8();
        EXPECT_NE(site.find("127.0.0.1:8080"), std::string::npos) << site;
        EXPECT_NE(site.find("Realm: plant files"), std::string::npos) << site;
        EXPECT_TRUE(d.GetText(platform::kCredentialsIdUser).IsEmpty());
        EXPECT_TRUE(d.IsPasswordEdit(platform::kCredentialsIdPassword));
        EXPECT_FALSE(d.IsPasswordEdit(platform::kCredentialsIdUser));
        // Nowhere to keep a password: the box cannot be ticked.
        EXPECT_FALSE(d.IsEnabled(platform::kCredentialsIdSave));
        EXPECT_FALSE(d.IsChecked(platform::kCredentialsIdSave));
        EXPECT_EQ(d.GetTabOrder().front(), platform::kCredentialsIdUser);
        d.SetText(platform::kCredentialsIdUser, u"operator");
        d.SetText(platform::kCredentialsIdPassword, u"right");
        d.Click(platform::kDialogIdOk);
    }});
    ASSERT_NE(m_prompt, nullptr);
    String user;
    String password;
    EXPECT_TRUE(m_prompt->AskCredentials(u"http://127.0.0.1:8080/plant/p.xml", u"plant files", WebAuthTarget::Server,
                                         user, password));
    EXPECT_EQ(user, u"operator");
    EXPECT_EQ(password, u"right");
    EXPECT_EQ(script.Opened(), 1);
}

TEST_F(FilesCredentialsDialog, CancelGivesNoCredentials) {
    dialogstest::DialogScript script({[](platform::DialogDriver& d) {
        d.SetText(platform::kCredentialsIdUser, u"operator");
        d.Click(platform::kDialogIdCancel);
    }});
    String user = u"before";
    String password = u"before";
    EXPECT_FALSE(m_prompt->AskCredentials(u"http://127.0.0.1:8080/p.xml", u"", WebAuthTarget::Proxy, user, password));
    EXPECT_EQ(user, u"before");
    EXPECT_EQ(password, u"before");
    EXPECT_EQ(script.Opened(), 1);
}

}  // namespace
