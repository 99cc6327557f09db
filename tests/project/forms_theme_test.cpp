// The theme and the language a form is painted in: the name given, else the form's own, else
// the root's (the view's root, else the one up the parent chain); nothing without a view or root.
// Works on the process's global instance and puts its theme, its "@FormColor" entry and its
// language back afterwards.
#include <gtest/gtest.h>

#include "forms_test_support.h"
#include "support/scoped_theme_values.h"
#include "util/global.h"

using namespace forms_test;
using platform::String;

namespace {

class FormsTheme : public ::testing::Test {
protected:
    void SetUp() override {
        CQGlobal& global = CQGlobal::Instance();
        global.GetThemeName(m_oldTheme);
        global.GetLanguageName(m_oldLanguage);
        global.LoadThemes(
            u"[FormsA]\n@FormColor=#010101\n[FormsB]\n@FormColor=#020202\n"
            u"[FormsRoot]\n@FormColor=#030303\n[FormsNone]\n@FormColor=#040404",
            u"FormsNone");
        global.LoadLanguages(
            u"[ja]\n@FormsWord=Kotoba\n[de]\n@FormsWord=Wort\n[fr]\n@FormsWord=Mot\n"
            u"[formsNone]\n@FormsWord=-",
            u"formsNone");
        m_root->GetSettings().visualTheme = u"FormsRoot";
        m_view.root = m_root.get();
    }
    void TearDown() override {
        CQGlobal::Instance().LoadThemes(u"", m_oldTheme);
        CQGlobal::Instance().LoadLanguages(u"", m_oldLanguage);
    }

    static std::string Theme() {
        String name;
        CQGlobal::Instance().GetThemeName(name);
        return name.ToUtf8();
    }
    static std::string Language() {
        String name;
        CQGlobal::Instance().GetLanguageName(name);
        return name.ToUtf8();
    }
    static void Reset() {
        CQGlobal::Instance().SelectTheme(u"FormsNone");
        CQGlobal::Instance().SelectLanguage(u"formsNone");
    }

    // Every form draws with this entry.
    testsupport::ScopedThemeValues m_themeValues{u"@FormColor"};
    Owned<CNPRootClient> m_root{new CNPRootClient()};
    FormView m_view;
    String m_oldTheme;
    String m_oldLanguage;
};

TEST_F(FormsTheme, NameThenFormThenRoot) {
    struct Case {
        const char16_t* given;
        const char16_t* formTheme;  // as set by name
        const char16_t* selected;
    };
    const Case cases[] = {
        {u"FormsA", u"FormsB", u"FormsA"},
        {u"", u"FormsB", u"FormsB"},
        {u"", u"DEFAULT", u"FormsRoot"},
        {u"", u"", u"FormsRoot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.selected).ToUtf8());
        Reset();
        Owned<CNPForm> form(NewForm(&m_view, 100, 100));
        form->SetProperty(u"VisualTheme", CNValue(c.formTheme));
        form->ApplyVisualTheme(c.given);
        EXPECT_EQ(Theme(), String(c.selected).ToUtf8());
    }
    EXPECT_EQ(CQGlobal::Instance().GetThemeColor(u"@FormColor")->GetColor(), 0x00030303u);
}

TEST_F(FormsTheme, LanguageOfTheFormElseTheRoot) {
    Owned<CNPForm> form(NewForm(&m_view, 100, 100));
    form->SetProperty(u"LocaleLanguage", CNValue(u"ja"));
    form->ApplyLocaleLanguage();
    EXPECT_EQ(Language(), "ja");

    Reset();
    form->SetProperty(u"LocaleLanguage", CNValue(u"DEFAULT"));
    m_root->GetSettings().locale = u"de";
    form->ApplyLocaleLanguage();
    EXPECT_EQ(Language(), "de");  // the root's Locale stands in for its LocaleLanguage

    Reset();
    m_root->GetSettings().localeLanguage = u"fr";
    form->ApplyLocaleLanguage();
    EXPECT_EQ(Language(), "fr");

    // Both empty: the selection stays.
    Reset();
    m_root->GetSettings().localeLanguage.Empty();
    m_root->GetSettings().locale.Empty();
    form->ApplyLocaleLanguage();
    EXPECT_EQ(Language(), "formsNone");
}

TEST_F(FormsTheme, RootFromTheParentChainWhenTheViewHasNone) {
    m_view.root = nullptr;
    CNPForm* form = NewForm(&m_view, 100, 100);
    m_root->AddChild(form);
    form->ApplyVisualTheme(u"");
    EXPECT_EQ(Theme(), "FormsRoot");

    // Neither the view nor the parents give a root: nothing changes.
    Reset();
    Owned<CNPForm> orphan(NewForm(&m_view, 100, 100));
    orphan->ApplyVisualTheme(u"FormsA");
    orphan->ApplyLocaleLanguage();
    EXPECT_EQ(Theme(), "FormsNone");
    EXPECT_EQ(Language(), "formsNone");

    // A form without a view paints in the current selection.
    Owned<CNPForm> unseen(new CNPForm());
    unseen->SetProperty(u"VisualTheme", CNValue(u"FormsB"));
    unseen->ApplyVisualTheme(u"FormsA");
    EXPECT_EQ(Theme(), "FormsNone");
}

}  // namespace
