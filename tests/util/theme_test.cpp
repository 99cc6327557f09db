// Visual themes and languages: holders shared per "@" name and rewritten by selections, "All"
// copies, section lists, the "default" language, the built-in texts, and resolution from several
// threads. Each case builds a fresh CQGlobal; the process's instance is left alone.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "util/global.h"

using platform::String;
using Names = std::vector<String>;

namespace {

class Themes : public ::testing::Test {
protected:
    // The theme text the instance treats as built in.
    void SetBuiltin(const char16_t* text) { m_global->m_builtinThemes = text; }

    String Text(const char16_t* name) { return m_global->GetThemeString(name)->GetText(); }
    uint32_t Color(const char16_t* name) { return m_global->GetThemeColor(name)->GetColor(); }
    String ThemeName() {
        String name;
        m_global->GetThemeName(name);
        return name;
    }

    std::unique_ptr<CQGlobal> m_global = std::make_unique<CQGlobal>();
};

TEST_F(Themes, NamesResolveToOneHolderEach) {
    CQGlobal& global = *m_global;
    EXPECT_EQ(global.GetThemeColor(u"BorderColor"), nullptr);
    EXPECT_EQ(global.GetThemeString(u"BorderColor"), nullptr);
    EXPECT_EQ(global.GetThemeBool(u"BorderColor"), nullptr);
    EXPECT_EQ(global.GetThemeColor(u""), nullptr);
    EXPECT_EQ(global.GetLanguageString(u"Title"), nullptr);

    // Before any theme the entry is empty: no colour, no text, false.
    CQGlobal::THEMECOLOR* color = global.GetThemeColor(u"@BorderColor");
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(global.GetThemeColor(u"@BorderColor"), color);
    EXPECT_EQ(color->GetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(color->GetName(), String(u"@BorderColor"));
    CQGlobal::THEMESTRING* text = global.GetThemeString(u"@BorderColor");
    EXPECT_EQ(global.GetThemeString(u"@BorderColor"), text);
    EXPECT_TRUE(text->GetText().IsEmpty());
    CQGlobal::THEMEBOOL* flag = global.GetThemeBool(u"@Flat");
    EXPECT_EQ(flag->GetValue(), 0);
    // Names are case-sensitive.
    EXPECT_NE(global.GetThemeColor(u"@bordercolor"), color);

    SetBuiltin(u"[Red]\n@BorderColor=#FF0000\n@Flat=TRUE\n@Back=#Sys.Window\n@Bad=#Sys.window");
    global.LoadThemes(u"", u"Red");
    EXPECT_EQ(global.GetThemeColor(u"@BorderColor"), color);
    EXPECT_EQ(color->GetColor(), 0x000000FFu);
    EXPECT_EQ(text->GetText(), String(u"#FF0000"));
    EXPECT_EQ(flag->GetValue(), 1);
    // Holders made after the selection read the entry's text at once.
    EXPECT_EQ(Color(u"@Back"), 0x00FFFFFFu);
    EXPECT_EQ(Color(u"@Bad"), 0xFFFFFFFFu);
    EXPECT_EQ(ThemeName(), String(u"Red"));
}

TEST_F(Themes, AllCopiesAtItsPosition) {
    struct Case {
        const char16_t* text;
        const char16_t* a;
    };
    const Case cases[] = {
        {u"[B]\n@A=2\n@C=3\nComment=Bee\n[S]\n@A=1\nAll=B", u"2"},
        {u"[B]\n@A=2\n@C=3\nComment=Bee\n[S]\nAll=B\n@A=1", u"1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.text).ToUtf8());
        m_global = std::make_unique<CQGlobal>();
        SetBuiltin(c.text);
        m_global->LoadThemes(u"", u"S");
        EXPECT_EQ(Text(u"@A"), String(c.a));
        EXPECT_EQ(Text(u"@C"), String(u"3"));
        Names display;
        m_global->GetThemeDisplayNames(display);
        EXPECT_EQ(display, (Names{u"Bee", u""}));  // the display name is not copied
    }

    // "All" sees only the themes read so far.
    SetBuiltin(u"[S]\nAll=L\n@X=1\n[L]\n@A=9");
    m_global->LoadThemes(u"", u"S");
    Names values;
    m_global->GetThemeValueNames(values);
    EXPECT_EQ(values, (Names{u"@X"}));
}

TEST_F(Themes, SectionsAreListedWhetherOrNotTheyMakeATheme) {
    SetBuiltin(u"[Q]\n@B=#00FF00\n@A=#0000FF\nComment=Quiet\n[P]\nColor=#FF0000\nall=Q\n");
    m_global->LoadThemes(u"[Q]\n@C=1\nComment=Quieter\n[R]\nAll=Missing", u"Q");
    Names names;
    Names display;
    m_global->GetThemeNames(names);
    m_global->GetThemeDisplayNames(display);
    EXPECT_EQ(names, (Names{u"Q", u"P", u"Q", u"R"}));
    EXPECT_EQ(display, (Names{u"Quieter", u"P", u"Quieter", u""}));

    // The two Q sections are one theme, its values in name order, appended.
    Names values{u"first"};
    m_global->GetThemeValueNames(values);
    EXPECT_EQ(values, (Names{u"first", u"@A", u"@B", u"@C"}));

    // P made no theme: selecting it changes nothing.
    m_global->SelectTheme(u"P");
    EXPECT_EQ(ThemeName(), String(u"Q"));
    EXPECT_EQ(Color(u"@B"), 0x0000FF00u);
}

TEST_F(Themes, SelectingTheCurrentThemeChangesNothingAndAReloadReapplies) {
    SetBuiltin(u"[T]\n@A=#FF0000\n[U]\n@B=x");
    m_global->LoadThemes(u"", u"T");
    CQGlobal::THEMECOLOR* a = m_global->GetThemeColor(u"@A");
    ASSERT_EQ(a->GetColor(), 0x000000FFu);

    a->Update(u"#00FF00");  // stands for a holder that drifted from its entry
    m_global->SelectTheme(u"T");
    EXPECT_EQ(a->GetColor(), 0x0000FF00u);
    m_global->SelectTheme(u"");
    EXPECT_EQ(ThemeName(), String(u"T"));

    m_global->LoadThemes(u"", u"T");
    EXPECT_EQ(a->GetColor(), 0x000000FFu);

    // A changed project text takes effect on reload with the same name.
    m_global->LoadThemes(u"[T]\n@A=#0000FF", u"T");
    EXPECT_EQ(a->GetColor(), 0x00FF0000u);
}

TEST_F(Themes, AnEqualReloadLeavesWhatAFullReloadWould) {
    SetBuiltin(u"[T]\n@A=#FF0000\n[U]\n@A=#00FF00\n@B=x");
    CQGlobal::THEMECOLOR* a = m_global->GetThemeColor(u"@A");
    const struct Case {
        const char* name;
        const char16_t* between;  // the theme selected between the loads, or none
        const char16_t* loaded;   // the name both loads select
        uint32_t color;           // @A after the second load
        Names values;             // the current theme's value names after it
    } cases[] = {
        {"nothing between", nullptr, u"T", 0x000000FF, {u"@A"}},
        {"another theme selected between", u"U", u"T", 0x000000FF, {u"@A"}},
        {"a name not loaded, another theme between", u"U", u"Nowhere", 0x0000FF00, {}},
    };
    for (const Case& c : cases) {
        m_global->LoadThemes(u"", u"T");
        m_global->LoadThemes(u"", c.loaded);
        if (c.between != nullptr) m_global->SelectTheme(c.between);
        m_global->LoadThemes(u"", c.loaded);
        EXPECT_EQ(a->GetColor(), c.color) << c.name;
        Names values;
        m_global->GetThemeValueNames(values);
        EXPECT_EQ(values, c.values) << c.name;
    }
    // The built-in text of the moment counts.
    SetBuiltin(u"[T]\n@A=#0000FF");
    m_global->LoadThemes(u"", u"T");
    EXPECT_EQ(a->GetColor(), 0x00FF0000u);
    Names themes;
    m_global->GetThemeNames(themes);
    EXPECT_EQ(themes, (Names{u"T"}));
}

TEST_F(Themes, AThemeLackingAValueKeepsTheOldText) {
    SetBuiltin(u"[T]\n@A=one\n@B=two\n[U]\n@B=three");
    m_global->LoadThemes(u"", u"T");
    m_global->SelectTheme(u"U");
    EXPECT_EQ(Text(u"@A"), String(u"one"));
    EXPECT_EQ(Text(u"@B"), String(u"three"));
    EXPECT_EQ(ThemeName(), String(u"U"));

    // A name that is not loaded leaves the name and the texts; after a load that selected one,
    // no theme is current.
    m_global->SelectTheme(u"Nowhere");
    EXPECT_EQ(ThemeName(), String(u"U"));
    m_global->LoadThemes(u"[U]\n@B=four", u"Nowhere");
    EXPECT_EQ(ThemeName(), String(u"U"));
    EXPECT_EQ(Text(u"@B"), String(u"three"));
    Names values;
    m_global->GetThemeValueNames(values);
    EXPECT_TRUE(values.empty());

    // While the lock flag is set a load does nothing.
    m_global->m_themeLockFlag = true;
    m_global->LoadThemes(u"", u"T");
    EXPECT_EQ(Text(u"@B"), String(u"three"));
    m_global->m_themeLockFlag = false;
    m_global->LoadThemes(u"", u"T");
    EXPECT_EQ(Text(u"@B"), String(u"two"));
}

TEST_F(Themes, BuiltInThemesLoad) {
    ASSERT_TRUE(CQGlobal::LoadTextResource(util::kThemesTextId, u"TextFile", m_global->m_builtinThemes));
    m_global->LoadThemes(u"", u"GRAY_3D");
    Names names;
    Names display;
    m_global->GetThemeNames(names);
    m_global->GetThemeDisplayNames(display);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), String(u"GRAY_3D"));
    EXPECT_EQ(display.front(), String(u"Gray 3D (Blue menu)"));
    EXPECT_EQ(Color(u"@BorderColor"), CQGlobal::ColorFromText(u"#B4B4B4"));

    // Every listed theme selects and gives the common values a colour.
    for (const String& name : names) {
        m_global->SelectTheme(name);
        EXPECT_EQ(ThemeName(), name);
    }
}

TEST_F(Themes, ResolutionFromSeveralThreadsIsSafe) {
    SetBuiltin(u"[A]\n@V0=#FF0000\n@V1=TRUE\n[B]\n@V0=#00FF00\n@V1=FALSE");
    constexpr int kThreads = 4;
    constexpr int kNames = 40;
    struct Found {
        std::vector<CQGlobal::THEMECOLOR*> colors;
        std::vector<CQGlobal::THEMESTRING*> texts;
        std::vector<CQGlobal::THEMEBOOL*> flags;
    };
    std::vector<Found> found(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this, t, &found] {
            for (int round = 0; round < 20; ++round) {
                for (int i = 0; i < kNames; ++i) {
                    // Each thread walks the names in its own order.
                    const String name = String(u"@V") + String::FromUtf8(std::to_string((i * (t + 1)) % kNames));
                    found[t].colors.push_back(m_global->GetThemeColor(name));
                    found[t].texts.push_back(m_global->GetThemeString(name));
                    found[t].flags.push_back(m_global->GetThemeBool(name));
                    m_global->GetLanguageString(name);
                }
            }
        });
    }
    threads.emplace_back([this] {
        for (int round = 0; round < 50; ++round) {
            m_global->LoadThemes(u"", round % 2 ? u"A" : u"B");
            m_global->SelectTheme(round % 2 ? u"B" : u"A");
            m_global->LoadLanguages(u"[x]\n@V3=x", u"x");
        }
    });
    for (std::thread& thread : threads) thread.join();

    // Every thread got the same holder for a name.
    for (int t = 0; t < kThreads; ++t) {
        for (size_t k = 0; k < found[t].colors.size(); ++k) {
            const int i = static_cast<int>(k % kNames);
            const String name = String(u"@V") + String::FromUtf8(std::to_string((i * (t + 1)) % kNames));
            ASSERT_EQ(found[t].colors[k], m_global->GetThemeColor(name));
            ASSERT_EQ(found[t].texts[k], m_global->GetThemeString(name));
            ASSERT_EQ(found[t].flags[k], m_global->GetThemeBool(name));
        }
    }
    // The last selection was theme B.
    EXPECT_EQ(Color(u"@V0"), 0x0000FF00u);
    EXPECT_EQ(m_global->GetThemeBool(u"@V1")->GetValue(), 0);
}

// ---- Languages.

class Languages : public Themes {
protected:
    String Word(const char16_t* name) { return m_global->GetLanguageString(name)->GetText(); }
};

TEST_F(Languages, TheDefaultLanguageFillsWhatTheSelectedOneLacks) {
    m_global->SetDefaultFontFace(u"Arial");
    const char16_t* text =
        u"[ja]\n@Hello=Konnichiwa\n@Only=Dake\n[DEFAULT]\n@Hello=Hello\n@Bye=Bye\n"
        u"[fr]\n@Bye=Au revoir\nAll=ja\n[de]\nAll=default";
    // Objects resolve their names before the project's languages load; a selection fills only
    // the entries that exist.
    for (const char16_t* name : {u"@Hello", u"@Bye", u"@Only", u"@Font"}) m_global->GetLanguageString(name);
    m_global->LoadLanguages(text, u"ja");
    EXPECT_EQ(Word(u"@Hello"), String(u"Konnichiwa"));
    EXPECT_EQ(Word(u"@Bye"), String(u"Bye"));
    EXPECT_EQ(Word(u"@Font"), String(u"Arial"));

    m_global->SelectLanguage(u"fr");
    EXPECT_EQ(Word(u"@Bye"), String(u"Au revoir"));
    EXPECT_EQ(Word(u"@Hello"), String(u"Konnichiwa"));  // copied from ja

    // A name that is not loaded selects the default language and is remembered; an entry that
    // neither names keeps its text.
    m_global->SelectLanguage(u"xx");
    EXPECT_EQ(Word(u"@Hello"), String(u"Hello"));
    EXPECT_EQ(Word(u"@Bye"), String(u"Bye"));
    EXPECT_EQ(Word(u"@Only"), String(u"Dake"));
    String name;
    m_global->GetLanguageName(name);
    EXPECT_EQ(name, String(u"xx"));
    Names values;
    m_global->GetLanguageValueNames(values);
    EXPECT_EQ(values, (Names{u"@Bye", u"@Font", u"@Hello"}));

    // "All" cannot copy the default language, which is not in the table.
    m_global->SelectLanguage(u"de");
    values.clear();
    m_global->GetLanguageValueNames(values);
    EXPECT_TRUE(values.empty());

    Names names;
    m_global->GetLanguageNames(names);
    EXPECT_EQ(names, (Names{u"default", u"ja", u"DEFAULT", u"fr", u"de"}));
}

TEST_F(Languages, TheBuiltInLanguageTextSetsTheFont) {
    m_global->SetDefaultFontFace(u"Noto Sans");
    CQGlobal::THEMESTRING* font = m_global->GetLanguageString(u"@Font");
    EXPECT_TRUE(font->GetText().IsEmpty());
    m_global->LoadLanguages(u"", u"en");
    EXPECT_EQ(font->GetText(), String(u"Noto Sans"));
    EXPECT_EQ(m_global->GetLanguageString(u"@Font"), font);

    Names names;
    Names display;
    m_global->GetLanguageNames(names);
    m_global->GetLanguageDisplayNames(display);
    EXPECT_EQ(names, (Names{u"default"}));
    EXPECT_EQ(display, (Names{u"default"}));

    // Without a default language an unknown name leaves every text.
    m_global->SetDefaultFontFace(u"");
    m_global->LoadLanguages(u"[ja]\n@Font=Meiryo UI", u"de");
    EXPECT_EQ(font->GetText(), String(u"Noto Sans"));
    m_global->SelectLanguage(u"ja");
    EXPECT_EQ(font->GetText(), String(u"Meiryo UI"));
}

}  // namespace
