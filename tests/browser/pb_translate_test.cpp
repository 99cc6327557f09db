// Translation files and the translation cache, and the walks over the project document that
// list hidden forms and menu candidates.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "browser/project/menu_candidates.h"
#include "browser/project/translation.h"
#include "core/value.h"
#include "pb_test_support.h"
#include "support/temp_dir.h"

namespace {

using browser::LoadTranslationTable;
using browser::MatchMenuFilter;

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(PbTranslation, FileLinesBecomeEntries) {
    testsupport::TempDir dir("pb_tra");
    const std::string path = dir.path() + "/en.tra";
    WriteFile(path,
              "\xEF\xBB\xBF"
              "Hello,Hallo\n"
              "\n"
              "abc\n"
              "\"a,b\",\"x,y\"\n"
              "line\\nbreak,Zeile\\\\Umbruch\n"
              "Hello,Again\n"
              ",orphan\n");
    auto table = LoadTranslationTable(platform::String::FromUtf8(path));
    ASSERT_NE(table, nullptr);
    struct Case {
        const char16_t* text;
        const char16_t* expected;
    } cases[] = {
        {u"Hello", u"Hallo"},                 // the first of a repeated source wins
        {u"abc", u"abc"},                     // one field: no translation
        {u"a,b", u"x,y"},                     // quoted fields
        {u"line\nbreak", u"Zeile\\Umbruch"},  // escapes in both fields
        {u"missing", u"missing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(browser::LookupTranslation(table.get(), c.text).view(), std::u16string_view(c.expected))
            << platform::String(c.text).ToUtf8();
    EXPECT_EQ(table->count(platform::String()), 0u);  // an empty source is skipped
    EXPECT_EQ(browser::LookupTranslation(nullptr, u"x").view(), u"x");
}

TEST(PbTranslation, UnreadableOrEmptyFilesGiveNoTable) {
    testsupport::TempDir dir("pb_tra");
    WriteFile(dir.path() + "/empty.tra", "");
    EXPECT_EQ(LoadTranslationTable(platform::String::FromUtf8(dir.path() + "/empty.tra")), nullptr);
    EXPECT_EQ(LoadTranslationTable(platform::String::FromUtf8(dir.path() + "/none.tra")), nullptr);
}

TEST(PbTranslation, TranslateLoadsOncePerKeyAndCachesMissingFiles) {
    testsupport::TempDir dir("pb_tra");
    std::filesystem::create_directories(dir.path() + "/lang");
    WriteFile(dir.path() + "/lang/de_ops.tra", "Start,Anfang\n");
    pbtest::TestProjectBrowser browser;
    browser.m_fileFolder = dir.path();
    CNPRootClient* root = browser.StartProject();
    root->GetSettings().translationFolder = platform::String(u"lang");
    root->GetSettings().translationGroup = platform::String(u"ops");

    EXPECT_EQ(browser.Translate(u"", u"de").view(), u"");
    EXPECT_EQ(browser.GetTranslationCache().GetCount(), 0u);  // an empty text touches nothing
    EXPECT_EQ(browser.Translate(u"Start", u"de").view(), u"Anfang");
    WriteFile(dir.path() + "/lang/de_ops.tra", "Start,Changed\n");
    EXPECT_EQ(browser.Translate(u"Start", u"de").view(), u"Anfang");  // read once per key
    EXPECT_EQ(browser.Translate(u"Start", u"fr").view(), u"Start");   // no file: the text
    EXPECT_EQ(browser.GetTranslationCache().GetCount(), 2u);
    browser.CloseProject();
}

TEST(PbMenuFilter, Patterns) {
    struct Case {
        const char16_t* text;
        const char16_t* pattern;
        bool match;
    } cases[] = {
        {u"anything", u"", true}, {u"", u"$NULL$", true},     {u"x", u"$NULL$", false},   {u"abc", u"*", true},
        {u"", u"*", true},        {u"xabcx", u"*abc*", true}, {u"xabx", u"*abc*", false}, {u"menuA", u"*A", true},
        {u"Amenu", u"*A", false}, {u"A", u"*AB", false},      {u"Amenu", u"A*", true},    {u"menuA", u"A*", false},
        {u"abc", u"'abc'", true}, {u"abcd", u"'abc'", false}, {u"xabcx", u"abc", true},   {u"ABC", u"abc", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchMenuFilter(c.text, c.pattern), c.match)
            << platform::String(c.text).ToUtf8() << " / " << platform::String(c.pattern).ToUtf8();
}

constexpr std::u16string_view kProject =
    uR"(<ROOT><FORMROOT clid="Client" Name="proj">
  <OBJ clid="Form" Name="Top" HiddenForm="1" MenuCandidate="1" MenuFilter="ops" Title="Top title" MenuParam="p1">
    <OBJ clid="Form" Name="Nested" HiddenForm="1" MenuCandidate="1"/>
  </OBJ>
  <OBJ clid="Folder" Name="Outer">
    <OBJ clid="Folder" Name="Inner">
      <OBJ clid="Form" Name="F" HiddenForm="true" MenuCandidate="1" Title="Deep" Color="red" LocaleLanguage="en"/>
    </OBJ>
    <OBJ clid="Form" Name="F" MenuCandidate="1" MenuFilter="ops"/>
  </OBJ>
  <OBJ clid="Folder" Name="Inner">
    <OBJ clid="Form" Name="F" MenuCandidate="1" Title="Twin"/>
  </OBJ>
  <OBJ clid="Form" Name="Off" MenuCandidate="0"/>
</FORMROOT></ROOT>)";

TEST(PbProjectWalks, HiddenFormsInDocumentOrderNotInsideForms) {
    platform::XmlDocument document;
    ASSERT_TRUE(document.LoadText(kProject));
    std::vector<platform::String> names;
    EXPECT_TRUE(browser::CollectHiddenForms(document.DocumentElement(), names));
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].view(), u"Top");
    EXPECT_EQ(names[1].view(), u"F");
}

std::vector<std::u16string> Column(const CNValue& result, uint32_t column) {
    const uint32_t m = result.GetDimensionSize(1);
    std::vector<std::u16string> out;
    for (uint32_t i = 0; i < m; ++i) out.emplace_back(result.GetText(column * m + i).view());
    return out;
}

TEST(PbProjectWalks, MenuCandidatesByFilter) {
    platform::XmlDocument document;
    ASSERT_TRUE(document.LoadText(kProject));
    browser::MenuCandidateContext context;  // no project language: titles go through translate
    context.translate = [](std::u16string_view text, std::u16string_view) { return platform::String(text) + u"!"; };
    CNValue all(u"*");
    CNValue result;
    CNValue extra(u"Color");
    ASSERT_TRUE(browser::GetMenuCandidates(document.DocumentElement(), result, &all, &extra, context));
    ASSERT_EQ(result.GetDimensionCount(), 2);
    EXPECT_EQ(result.GetDimensionSize(0), 4u);
    // The folder's own name only; the same full name twice is listed once.
    EXPECT_EQ(Column(result, 0), (std::vector<std::u16string>{u".Top", u"Inner.F", u"Outer.F"}));
    EXPECT_EQ(Column(result, 1), (std::vector<std::u16string>{u"Top title!", u"Deep", u"!"}));
    EXPECT_EQ(Column(result, 2), (std::vector<std::u16string>{u"p1!", u"", u"!"}));
    EXPECT_EQ(Column(result, 3), (std::vector<std::u16string>{u"", u"red", u""}));

    CNValue nullFilter(u"$NULL$");
    CNValue onlyNull;
    ASSERT_TRUE(browser::GetMenuCandidates(document.DocumentElement(), onlyNull, &nullFilter, nullptr, context));
    EXPECT_EQ(Column(onlyNull, 0), (std::vector<std::u16string>{u"Inner.F"}));

    CNValue untouched(u"kept");
    EXPECT_FALSE(browser::GetMenuCandidates(document.DocumentElement(), untouched, nullptr, nullptr, context));
    EXPECT_EQ(untouched.GetText().view(), u"kept");
}

TEST(PbProjectWalks, HostileNestingFailsTheWalk) {
    std::u16string text;
    for (int i = 0; i < browser::kMaxProjectWalkDepth + 10; ++i) text += u"<A>";
    for (int i = 0; i < browser::kMaxProjectWalkDepth + 10; ++i) text += u"</A>";
    platform::XmlDocument document;
    ASSERT_TRUE(document.LoadText(text));
    std::vector<platform::String> names;
    EXPECT_FALSE(browser::CollectHiddenForms(document.DocumentElement(), names));
}

}  // namespace
