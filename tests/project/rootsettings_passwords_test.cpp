// The password rules: the installation's default login password comes from the settings store,
// project values of both passwords are taken and answered as before, and displays mask them.
#include <gtest/gtest.h>

#include <fstream>

#include "objects/property_types.h"
#include "project/root_client_passwords.h"
#include "rootsettings_test_support.h"

namespace {

using rootsettings_test::Answer;
using rootsettings_test::Held;
using rootsettings_test::OwnSettingsStore;
using rootsettings_test::SetText;

using RootPasswords = OwnSettingsStore;

TEST_F(RootPasswords, DefaultLoginPasswordIsAnInstallationSetting) {
    EXPECT_EQ(project::GetDefaultLoginPassword(), u"wolk");
    Held before;
    ASSERT_TRUE(project::SetDefaultLoginPassword(u"site-7"));
    EXPECT_EQ(project::GetDefaultLoginPassword(), u"site-7");

    Held after;
    EXPECT_EQ(Answer(after.root, u"PSLoginPwd"), platform::String(u"site-7"));
    EXPECT_EQ(Answer(after.root, u"PSLoginPwd", CNPObject::kPropertyDefault), platform::String(u"site-7"));
    // A root keeps the password it started with.
    EXPECT_EQ(Answer(before.root, u"PSLoginPwd"), platform::String(u"wolk"));
}

TEST_F(RootPasswords, AnUnwritableStoreKeepsTheShippedDefault) {
    const std::filesystem::path notAFolder = m_dir / "file";
    { std::ofstream(notAFolder) << "x"; }
    setenv("XDG_CONFIG_HOME", notAFolder.c_str(), 1);
    EXPECT_FALSE(project::SetDefaultLoginPassword(u"lost"));
    EXPECT_EQ(project::GetDefaultLoginPassword(), u"wolk");
}

TEST_F(RootPasswords, ProjectValuesAreTakenAndAnsweredAsSet) {
    Held root;
    ASSERT_TRUE(SetText(root.root, u"PSLoginPwd", u"p@ss"));
    ASSERT_TRUE(SetText(root.root, u"PSHTTPPwd", u"relay!"));
    EXPECT_EQ(Answer(root.root, u"PSLoginPwd"), platform::String(u"p@ss"));
    EXPECT_EQ(Answer(root.root, u"PSHTTPPwd"), platform::String(u"relay!"));
    EXPECT_EQ(root->GetSettings().loginPassword, u"p@ss");
    EXPECT_EQ(root->GetSettings().server.httpServers.text2, u"relay!");
}

TEST(RootPasswordMasking, PasswordsAreShownMasked) {
    struct Case {
        std::u16string_view name;
        uint32_t attributes;
        std::u16string_view text;
        std::u16string_view shown;
    };
    const Case cases[] = {
        {u"PSLoginPwd", objects::PropAttr::kInternal | objects::PropAttr::kPassword, u"p@ss", u"****"},
        {u"PSLoginPwd", 0, u"a-much-longer-password", u"****"},
        {u"PSHTTPPwd", 0, u"x", u"****"},
        {u"Secret", objects::PropAttr::kPassword, u"custom", u"****"},
        {u"PSLoginPwd", 0, u"", u""},
        {u"PSHTTPUser", 0, u"operator", u"operator"},
        {u"PSLoginUser", objects::PropAttr::kInternal, u"user", u"user"},
        {u"pslogInpwd", 0, u"x", u"x"},  // names are exact
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::String(c.name).ToUtf8());
        EXPECT_EQ(project::MaskPropertyText(c.name, c.attributes, platform::String(c.text)), platform::String(c.shown));
    }
    // In the root's table only the login password carries the password bit.
    Held root;
    for (int32_t i = 0; i < root->GetPropertyTableSize(); ++i) {
        const CNObject::PROPERTYINFO* row = root->GetPropertyInfo(i);
        EXPECT_EQ((row->attributes & objects::PropAttr::kPassword) != 0,
                  std::u16string_view(row->name) == u"PSLoginPwd")
            << i;
    }
}

}  // namespace
