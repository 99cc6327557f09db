// The login dialog and its saved login: first-use defaults, what is saved with and without the
// password, that a password is never stored plain, its code-page round trip, and the dialog's
// fields, port check, tab order and cancel, driven through the dialog hook.
#include <gtest/gtest.h>

#include "browser/dialogs/login_dialog.h"
#include "dialogs_test_support.h"
#include "platform/login_form.h"
#include "platform/registry_store.h"

using namespace dialogstest;
using platform::String;

namespace {

class LoginDialogTest : public DialogsTest {
protected:
    static String StoredText(std::u16string_view name) {
        platform::RegistryValue value;
        if (platform::GetRegistryStore().QueryValue(platform::RegistryRoot::CurrentUser, CNPLoginDialog::kSettingsKey,
                                                    name, value) != platform::RegistryStatus::Ok) {
            return String(u"<missing>");
        }
        return String(platform::RegistryValueText(value));
    }
    static void SaveWith(const String& password, bool keep) {
        CNPLoginDialog dialog;
        dialog.m_node = u"10.0.0.5";
        dialog.m_port = 70000;  // above 65535: kept as it is
        dialog.m_project = u"Plant";
        dialog.m_user = u"operator";
        dialog.m_password = password;
        dialog.m_savePassword = keep;
        dialog.SaveSettings();
    }
};

}  // namespace

TEST_F(LoginDialogTest, FirstUseGivesTheDefaults) {
    CNPLoginDialog dialog;
    dialog.LoadSettings();
    EXPECT_TRUE(dialog.m_node.IsEmpty());
    EXPECT_TRUE(dialog.m_project.IsEmpty());
    EXPECT_TRUE(dialog.m_user.IsEmpty());
    EXPECT_TRUE(dialog.m_password.IsEmpty());
    EXPECT_EQ(dialog.m_port, 6001u);
    EXPECT_FALSE(dialog.m_savePassword);
}

TEST_F(LoginDialogTest, AKeptPasswordIsStoredEncipheredAndReadBack) {
    SaveWith(String(u"s3cret!"), true);
    const String param = StoredText(u"LoginParam");
    EXPECT_EQ(param.FindNoCase(u"s3cret"), -1);
    ASSERT_FALSE(param.IsEmpty());
    EXPECT_EQ(param.GetLength() % 16, 0);
    for (char16_t c : param.view()) EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')) << char(c);

    CNPLoginDialog loaded;
    loaded.LoadSettings();
    EXPECT_EQ(loaded.m_node.view(), u"10.0.0.5");
    EXPECT_EQ(loaded.m_port, 70000u);
    EXPECT_EQ(loaded.m_project.view(), u"Plant");
    EXPECT_EQ(loaded.m_user.view(), u"operator");
    EXPECT_EQ(loaded.m_password.view(), u"s3cret!");
    EXPECT_TRUE(loaded.m_savePassword);
}

TEST_F(LoginDialogTest, SavingWithoutTheFlagRemovesAnOlderPassword) {
    SaveWith(String(u"old"), true);
    SaveWith(String(u"new"), false);
    EXPECT_TRUE(StoredText(u"LoginParam").IsEmpty());
    CNPLoginDialog loaded;
    loaded.LoadSettings();
    EXPECT_FALSE(loaded.m_savePassword);
    EXPECT_TRUE(loaded.m_password.IsEmpty());
}

TEST(LoginPassword, TheCipherRoundTripGoesThroughTheAnsiCodePage) {
    struct Case {
        std::u16string_view stored;
        std::u16string_view readBack;
    };
    // The default ANSI code page here is 1252: characters outside it come back as '?'.
    for (const Case& c : {Case{u"abc 123", u"abc 123"}, Case{u"caf\u00e9", u"caf\u00e9"}, Case{u"\u30d1\u30b9", u"??"},
                          Case{u"", u""}}) {
        SCOPED_TRACE(String(c.stored).ToUtf8());
        const String cipher = CNPLoginDialog::EncryptPassword(String(c.stored));
        EXPECT_EQ(cipher.IsEmpty(), c.stored.empty());
        EXPECT_EQ(CNPLoginDialog::DecryptPassword(cipher).view(), c.readBack);
    }
    for (std::u16string_view bad : {u"", u"XYZ", u"0123456789ABCDE", u"not hex at all!!"}) {
        EXPECT_TRUE(CNPLoginDialog::DecryptPassword(String(bad)).IsEmpty());
    }
}

TEST(LoginPassword, PortTextsAreCheckedAsUnsignedNumbers) {
    struct Case {
        std::u16string_view text;
        bool ok;
        uint32_t port;
    };
    for (const Case& c :
         {Case{u"6001", true, 6001}, Case{u" 70000 ", true, 70000}, Case{u"4294967295", true, UINT32_MAX},
          Case{u"4294967296", false, 0}, Case{u"-1", false, 0}, Case{u"60a", false, 0}, Case{u"", false, 0}}) {
        SCOPED_TRACE(String(c.text).ToUtf8());
        uint32_t port = 0;
        EXPECT_EQ(CNPLoginDialog::ParsePort(c.text, port), c.ok);
        EXPECT_EQ(port, c.port);
    }
}

TEST_F(LoginDialogTest, TheDialogShowsTheFieldsAndRefusesABadPortUntilFixed) {
    SaveWith(String(u"pw"), true);
    CNPLoginDialog dialog;
    dialog.LoadSettings();
    String refusal;
    DialogScript script({
        [&](platform::DialogDriver& d) {
            EXPECT_EQ(d.GetCaption().view(), u"Login");
            EXPECT_EQ(d.GetText(platform::kLoginIdNode).view(), u"10.0.0.5");
            EXPECT_EQ(d.GetText(platform::kLoginIdPort).view(), u"70000");
            EXPECT_EQ(d.GetText(platform::kLoginIdPassword).view(), u"pw");
            EXPECT_TRUE(d.IsPasswordEdit(platform::kLoginIdPassword));
            EXPECT_TRUE(d.IsChecked(platform::kLoginIdSavePassword));
            const std::vector<int32_t> order = d.GetTabOrder();
            const std::vector<int32_t> fields(order.begin(), order.begin() + std::min<size_t>(order.size(), 6));
            EXPECT_EQ(fields, (std::vector<int32_t>{platform::kLoginIdNode, platform::kLoginIdPort,
                                                    platform::kLoginIdProject, platform::kLoginIdUser,
                                                    platform::kLoginIdPassword, platform::kLoginIdSavePassword}));
            d.SetText(platform::kLoginIdPort, String(u"port"));
            d.Click(platform::kDialogIdOk);  // the refusal box opens and is closed by the next step
            EXPECT_TRUE(d.IsOpen());
            d.SetText(platform::kLoginIdPort, String(u"6002"));
            d.SetText(platform::kLoginIdUser, String(u"\u7ba1\u7406\u8005"));
            d.Click(platform::kLoginIdSavePassword);
            d.Click(platform::kDialogIdOk);
        },
        [&](platform::DialogDriver& d) {
            refusal = d.GetText(platform::kDialogIdStatic);
            d.Click(platform::kDialogIdOk);
        },
    });
    ASSERT_TRUE(dialog.DoModal());
    EXPECT_EQ(script.Opened(), 2);
    EXPECT_FALSE(refusal.IsEmpty());
    EXPECT_EQ(dialog.m_port, 6002u);
    EXPECT_EQ(dialog.m_user.view(), u"\u7ba1\u7406\u8005");
    EXPECT_FALSE(dialog.m_savePassword);
    EXPECT_EQ(dialog.m_node.view(), u"10.0.0.5");
}

TEST_F(LoginDialogTest, CancelChangesNothing) {
    CNPLoginDialog dialog;
    dialog.LoadSettings();
    DialogScript script({[](platform::DialogDriver& d) {
        d.SetText(platform::kLoginIdNode, String(u"elsewhere"));
        d.Click(platform::kDialogIdCancel);
    }});
    EXPECT_FALSE(dialog.DoModal());
    EXPECT_TRUE(dialog.m_node.IsEmpty());
    EXPECT_EQ(StoredText(u"LoginNode").view(), u"<missing>");
}
