// What setting a root property does to the running program: themes and languages reloaded with
// a redraw, the root's own format tables rebuilt only on a changed text, and the locale query
// that those tables follow.
#include <gtest/gtest.h>

#include "rootsettings_test_support.h"
#include "util/global.h"

namespace {

using rootsettings_test::CountingRoot;
using rootsettings_test::Held;
using rootsettings_test::SetText;

// Leaves the global theme and language state as a test found it.
class RootSettingsEffects : public ::testing::Test {
protected:
    void SetUp() override {
        CQGlobal::Instance().GetThemeName(m_theme);
        CQGlobal::Instance().GetLanguageName(m_language);
    }
    void TearDown() override {
        CQGlobal::Instance().LoadThemes(u"", m_theme);
        CQGlobal::Instance().LoadLanguages(u"", m_language);
    }

    platform::String m_theme;
    platform::String m_language;
};

TEST_F(RootSettingsEffects, ThemeSettingsReloadTheThemesAndRedraw) {
    Held<CountingRoot> root;
    ASSERT_TRUE(
        SetText(root.root, u"VisualThemeConf", u"[ROOTTEST]\n@RootTestColor=#112233\n[OTHER]\n@RootTestColor=#445566"));
    EXPECT_EQ(root->redraws, 1);
    // A colour setting linked to the theme follows it.
    ASSERT_TRUE(SetText(root.root, u"GridColor", u"@RootTestColor"));
    ASSERT_TRUE(SetText(root.root, u"VisualTheme", u"ROOTTEST"));
    EXPECT_EQ(root->redraws, 2);
    platform::String current;
    CQGlobal::Instance().GetThemeName(current);
    EXPECT_EQ(current, u"ROOTTEST");
    EXPECT_EQ(root->GetSettings().gridColor.GetColor(), 0x332211u);
    ASSERT_TRUE(SetText(root.root, u"VisualTheme", u"OTHER"));
    EXPECT_EQ(root->GetSettings().gridColor.GetColor(), 0x665544u);
    EXPECT_EQ(root->redraws, 3);
}

TEST_F(RootSettingsEffects, LanguageConfigurationLoadsTheProjectsLanguage) {
    Held<CountingRoot> root;
    ASSERT_TRUE(SetText(root.root, u"LocaleLanguage", u"de"));
    EXPECT_EQ(root->redraws, 0);  // a locale name alone reloads nothing
    ASSERT_TRUE(SetText(root.root, u"LanguageValueConf", u"[de]\n@RootTestHello=Hallo\n[fr]\n@RootTestHello=Salut"));
    EXPECT_EQ(root->redraws, 1);
    platform::String current;
    CQGlobal::Instance().GetLanguageName(current);
    EXPECT_EQ(current, u"de");
    EXPECT_EQ(CQGlobal::Instance().GetLanguageString(u"@RootTestHello")->GetText(), u"Hallo");
}

TEST(RootSettingsFormats, FormatTablesAreRebuiltOnlyWhenTheTextChanges) {
    Held root;
    // Each table's record is changed by hand; a rebuild would bring back the text's value.
    ASSERT_TRUE(SetText(root.root, u"NumberFormatConf", u"[@RootNum]\nD=2"));
    auto* number = root->GetNumberFormats()->GetNumberFormat(u"@RootNum");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->DecimalPlaces, 2);
    number->DecimalPlaces = 7;

    ASSERT_TRUE(SetText(root.root, u"DateTimeFormatConf", u"[@RootDate]\nDTSep=T"));
    auto* date = root->GetDateTimeFormats()->GetDateTimeFormat(u"@RootDate");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->DTSep, u"T");
    date->DTSep = u"#";

    ASSERT_TRUE(SetText(root.root, u"BlinkConf", u"[@RootBlink]\nInterval=250"));
    auto* blink = root->GetBlinkFormats()->FindBlinkFormat(u"@RootBlink");
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->m_interval, 250u);
    blink->m_interval = 999;

    // The same texts again: nothing is rebuilt.
    ASSERT_TRUE(SetText(root.root, u"NumberFormatConf", u"[@RootNum]\nD=2"));
    ASSERT_TRUE(SetText(root.root, u"DateTimeFormatConf", u"[@RootDate]\nDTSep=T"));
    ASSERT_TRUE(SetText(root.root, u"BlinkConf", u"[@RootBlink]\nInterval=250"));
    EXPECT_EQ(root->GetNumberFormats()->GetNumberFormat(u"@RootNum")->DecimalPlaces, 7);
    EXPECT_EQ(root->GetDateTimeFormats()->GetDateTimeFormat(u"@RootDate")->DTSep, u"#");
    EXPECT_EQ(root->GetBlinkFormats()->FindBlinkFormat(u"@RootBlink")->m_interval, 999u);

    // Changed texts (a case difference counts) rebuild from the text.
    ASSERT_TRUE(SetText(root.root, u"NumberFormatConf", u"[@RootNum]\nD=3"));
    ASSERT_TRUE(SetText(root.root, u"DateTimeFormatConf", u"[@RootDate]\nDTSep=t"));
    ASSERT_TRUE(SetText(root.root, u"BlinkConf", u"[@RootBlink]\nInterval=300"));
    EXPECT_EQ(root->GetNumberFormats()->GetNumberFormat(u"@RootNum")->DecimalPlaces, 3);
    EXPECT_EQ(root->GetDateTimeFormats()->GetDateTimeFormat(u"@RootDate")->DTSep, u"t");
    EXPECT_EQ(root->GetBlinkFormats()->FindBlinkFormat(u"@RootBlink")->m_interval, 300u);
    EXPECT_EQ(rootsettings_test::Answer(root.root, u"BlinkConf"), platform::String(u"[@RootBlink]\nInterval=300"));
}

TEST(RootSettingsLocale, LocaleQueriesFallBackToLocaleThenTheUsersDefault) {
    Held root;
    const platform::String userDefault = util::LocaleOps::LOCALE().GetLocaleName(0);
    EXPECT_EQ(root->GetLocaleName(0), userDefault);
    EXPECT_EQ(root->GetLanguageName(), u"");

    ASSERT_TRUE(SetText(root.root, u"Locale", u"ja-JP"));
    EXPECT_EQ(root->GetLocaleName(0), u"ja-JP");
    EXPECT_EQ(root->GetLocaleName(1), u"ja-JP");
    EXPECT_EQ(root->GetLocaleName(2), userDefault);  // no setting for other kinds
    EXPECT_EQ(root->GetLanguageName(), u"ja-JP");

    ASSERT_TRUE(SetText(root.root, u"LocaleNumber", u"de-DE"));
    ASSERT_TRUE(SetText(root.root, u"LocaleLanguage", u"fr"));
    EXPECT_EQ(root->GetLocaleName(0), u"de-DE");
    EXPECT_EQ(root->GetLocaleName(1), u"ja-JP");
    EXPECT_EQ(root->GetLanguageName(), u"fr");

    // The root's own tables ask the root.
    auto record = root->GetNumberFormats()->MakeLocaleNumberFormat(u"@LOCALE");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->DecimalSymbol, u',');
    EXPECT_EQ(root->GetDateTimeFormats()->GetCurrentLocaleName(), u"ja-JP");

    // DEFAULT in any case empties the setting again.
    ASSERT_TRUE(SetText(root.root, u"Locale", u"Default"));
    ASSERT_TRUE(SetText(root.root, u"LocaleNumber", u"DEFAULT"));
    EXPECT_EQ(root->GetLocaleName(0), userDefault);
    EXPECT_EQ(rootsettings_test::Answer(root.root, u"Locale"), platform::String(u"DEFAULT"));
}

}  // namespace

namespace {

// The comparison the format tables make on every use agrees with the name the root answers, for
// every kind, whether the settings were set as properties or written straight into the record.
TEST(RootSettingsLocale, TheLocaleComparisonAgreesWithTheLocaleName) {
    Held root;
    struct Step {
        const char16_t* property;  // a root property to set, or null
        const char16_t* text;      // its text, or with no property the number locale written directly
    };
    const Step steps[] = {
        {nullptr, nullptr},  {u"Locale", u"ja-JP"},   {u"LocaleNumber", u"de-DE"},   {u"LocaleDateTime", u"fr"},
        {nullptr, u"en-GB"}, {u"Locale", u"DEFAULT"}, {u"LocaleNumber", u"Default"}, {u"LocaleDateTime", u"DEFAULT"},
    };
    const platform::String userDefault = util::LocaleOps::LOCALE().GetLocaleName(0);
    const std::u16string_view candidates[] = {u"", u"ja-JP", u"de-DE", u"fr", u"en-GB", u"ja-JP2", u"ja-J"};
    for (const Step& step : steps) {
        if (step.property) {
            ASSERT_TRUE(SetText(root.root, step.property, step.text));
        } else if (step.text) {
            root->GetSettings().localeNumber = step.text;
        }
        for (int kind = 0; kind <= 2; ++kind) {
            const platform::String name = root->GetLocaleName(kind);
            EXPECT_TRUE(root->IsLocaleName(kind, name.view())) << kind << " " << name.ToUtf8();
            EXPECT_TRUE(root->IsLocaleName(kind, userDefault.view()) == (name == userDefault)) << kind;
            for (std::u16string_view candidate : candidates) {
                EXPECT_EQ(root->IsLocaleName(kind, candidate), name.view() == candidate)
                    << kind << " " << name.ToUtf8() << " " << platform::String(candidate).ToUtf8();
            }
        }
    }
}

}  // namespace
