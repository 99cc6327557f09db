// The root's file, program, configuration and map methods on a running project browser: map
// values built, read, changed and turned into texts; the configuration store and its file; text
// and CSV files; the launch queue and its error texts; argument counts.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ui_call_target.h"
#include "platform/window.h"
#include "rootsys_test_support.h"

namespace {

using platform::String;
using rootsystest::Call;
using rootsystest::CallFiles;
using rootsystest::IsFalse;
using rootsystest::IsTrue;

class RootsysFiles : public ::testing::Test {
protected:
    void SetUp() override { m_root = m_browser.Start(); }
    rootsystest::Browser m_browser;
    CNPRootClientBrowser* m_root = nullptr;
};

std::vector<std::string> Texts(const CNValue& v) {
    std::vector<std::string> out;
    for (uint32_t i = 0; i < v.GetElementCount(); ++i) out.push_back(v.GetTextOrEmpty(i).ToUtf8());
    return out;
}

TEST_F(RootsysFiles, MapKeysGetDelAndSet) {
    Call make{CNValue(u"a"), CNValue(1.0), CNValue(u"b"), CNValue(2.0)};
    auto map = CallFiles(*m_root, u"MAP", make);
    ASSERT_EQ(map.handled, browser::RootAnswer::Handled);
    EXPECT_TRUE(map.result.IsMapValue());

    Call keys{map.result};
    EXPECT_EQ(Texts(CallFiles(*m_root, u"MAPKEYS", keys).result), (std::vector<std::string>{"a", "b"}));

    Call get{map.result, CNValue(u"b")};
    auto b = CallFiles(*m_root, u"MAPGET", get);
    EXPECT_TRUE(b.result.IsNumberAt(0));
    EXPECT_EQ(b.result.GetNumber(0), 2.0);
    Call getMissing{map.result, CNValue(u"B")};  // keys compare with case
    EXPECT_TRUE(CallFiles(*m_root, u"MAPGET", getMissing).result.IsEmpty());

    Call delMissing{map.result, CNValue(u"c")};
    EXPECT_TRUE(IsFalse(CallFiles(*m_root, u"MAPDEL", delMissing).result));
    EXPECT_EQ(delMissing.At(0).GetElementCount(), 2u);

    Call del{map.result, CNValue(u"a")};
    EXPECT_TRUE(IsTrue(CallFiles(*m_root, u"MAPDEL", del).result));
    Call keysAfter{del.At(0)};
    EXPECT_EQ(Texts(CallFiles(*m_root, u"MAPKEYS", keysAfter).result), (std::vector<std::string>{"b"}));

    // Setting an existing key rewrites it in place; a new key goes to the end.
    Call set{map.result, CNValue(u"a"), CNValue(u"x")};
    EXPECT_TRUE(IsTrue(CallFiles(*m_root, u"MAPSET", set).result));
    Call setNew{set.At(0), CNValue(u"c"), CNValue(true)};
    CallFiles(*m_root, u"MAPSET", setNew);
    EXPECT_TRUE(setNew.At(0).IsMapValue());
    Call keysSet{setNew.At(0)};
    EXPECT_EQ(Texts(CallFiles(*m_root, u"MAPKEYS", keysSet).result), (std::vector<std::string>{"a", "b", "c"}));
    Call getA{setNew.At(0), CNValue(u"a")};
    EXPECT_EQ(CallFiles(*m_root, u"MAPGET", getA).result.GetTextOrEmpty(0).ToUtf8(), "x");
}

TEST_F(RootsysFiles, MapDelDropsEveryElementOfTheKeyAndLeavesNoEmptySlot) {
    CNValue map;
    map.SetArraySize(4);
    map.SetStringAt(u"a:1", 0);
    map.SetStringAt(u"b:2", 1);
    map.SetStringAt(u"a:3", 2);
    map.SetStringAt(u"nocolon", 3);
    map.SetMapValue(true);
    Call del{map, CNValue(u"a")};
    del.At(0).SetMapValue(true);
    EXPECT_TRUE(IsTrue(CallFiles(*m_root, u"MAPDEL", del).result));
    EXPECT_EQ(Texts(del.At(0)), (std::vector<std::string>{"b:2"}));
    EXPECT_TRUE(del.At(0).IsMapValue());
}

TEST_F(RootsysFiles, MapFormsAndTextRoundTrips) {
    // One list argument: pairs of its elements; an odd last element is ignored.
    CNValue list;
    list.SetArraySize(5);
    list.SetStringAt(u"k1", 0);
    list.SetNumberAt(5.0, 1);
    list.SetStringAt(u"k2", 2);
    list.SetStringAt(u"&mapstr;as-is", 3);
    list.SetStringAt(u"odd", 4);
    Call fromList{list};
    auto map = CallFiles(*m_root, u"MAP", fromList);
    ASSERT_EQ(map.result.GetElementCount(), 2u);
    EXPECT_EQ(map.result.GetTextOrEmpty(1).ToUtf8(), "k2:&mapstr;as-is");
    Call get{map.result, CNValue(u"k2")};
    EXPECT_EQ(CallFiles(*m_root, u"MAPGET", get).result.GetTextOrEmpty(0).ToUtf8(), "&mapstr;as-is");

    // Too few elements or no argument: empty.
    Call single{CNValue(u"only")};
    EXPECT_TRUE(CallFiles(*m_root, u"MAP", single).result.IsEmpty());
    Call none{};
    EXPECT_TRUE(CallFiles(*m_root, u"MAP", none).result.IsEmpty());

    // A map inside a map keeps its mark through MAPGET, and MAPSTR / MAPSTRTO give the value back.
    Call inner{CNValue(u"x"), CNValue(u"with \"quote\"")};
    CNValue innerMap = CallFiles(*m_root, u"MAP", inner).result;
    Call outer{CNValue(u"m"), innerMap};
    outer.At(1).SetMapValue(true);
    auto nested = CallFiles(*m_root, u"MAP", outer);
    Call getNested{nested.result, CNValue(u"m")};
    auto back = CallFiles(*m_root, u"MAPGET", getNested);
    EXPECT_TRUE(back.result.IsMapValue());
    EXPECT_TRUE(CNValue::Compare(CNValue::kCompareElements, back.result, innerMap));

    Call str{innerMap};
    str.At(0).SetMapValue(true);
    auto text = CallFiles(*m_root, u"MAPSTR", str);
    EXPECT_TRUE(text.result.GetTextOrEmpty(0).StartsWith(u"&mapstr;"));
    Call to{text.result};
    auto again = CallFiles(*m_root, u"MAPSTRTO", to);
    EXPECT_TRUE(again.result.IsMapValue());
    EXPECT_TRUE(CNValue::Compare(CNValue::kCompareElements, again.result, innerMap));
    Call notText{CNValue(u"plain")};
    EXPECT_TRUE(CallFiles(*m_root, u"MAPSTRTO", notText).result.IsEmpty());

    // MAPMERGE: later keys win.
    Call first{CNValue(u"a"), CNValue(1.0)};
    Call second{CNValue(u"a"), CNValue(9.0)};
    Call merge{CallFiles(*m_root, u"MAP", first).result, CallFiles(*m_root, u"MAP", second).result};
    auto merged = CallFiles(*m_root, u"MAPMERGE", merge);
    Call getMerged{merged.result, CNValue(u"a")};
    EXPECT_EQ(CallFiles(*m_root, u"MAPGET", getMerged).result.GetNumber(0), 9.0);
}

TEST_F(RootsysFiles, ConfigValuesDefaultsAndQuality) {
    Call missingWithDefault{CNValue(u"s"), CNValue(u"k"), CNValue(u"dflt")};
    EXPECT_EQ(CallFiles(*m_root, u"GetConfig", missingWithDefault).result.GetTextOrEmpty(0).ToUtf8(), "dflt");
    Call missing{CNValue(u"s"), CNValue(u"k")};
    EXPECT_TRUE(CallFiles(*m_root, u"GetConfig", missing).result.IsEmpty());

    Call set{CNValue(u"s"), CNValue(u"k"), CNValue(7.0), CNValue(false)};
    set.At(2).SetQuality(CNValue::kQualityGood);
    EXPECT_TRUE(IsTrue(CallFiles(*m_root, u"SetConfig", set).result));
    EXPECT_EQ(set.At(2).GetQuality(), CNValue::kQualityGood);  // the script's value is not touched
    Call get{CNValue(u"s"), CNValue(u"k"), CNValue(u"dflt")};
    auto stored = CallFiles(*m_root, u"GetConfig", get);
    EXPECT_EQ(stored.result.GetNumber(0), 7.0);
    EXPECT_EQ(stored.result.GetQuality(), CNValue::kQualityBad);

    // ClearConfig: one key, then everything.
    Call clearKey{CNValue(u"s"), CNValue(u"k")};
    EXPECT_TRUE(IsTrue(CallFiles(*m_root, u"ClearConfig", clearKey).result));
    EXPECT_EQ(m_browser.GetConfigs().GetValue(u"s", u"k", nullptr), nullptr);
    Call setAgain{CNValue(u"t"), CNValue(u"k"), CNValue(1.0)};
    CallFiles(*m_root, u"SetConfig", setAgain);
    Call clearAll{};
    CallFiles(*m_root, u"ClearConfig", clearAll);
    EXPECT_TRUE(m_browser.GetConfigs().IsEmpty());
}

TEST_F(RootsysFiles, ConfigFileSurvivesLineBreaksAndLoadsOnlyIntoAnEmptyStore) {
    rootsystest::TempFolder folder;
    m_root->GetSettings().configFile = folder.File("config.ini");
    Call set{CNValue(u"sec"), CNValue(u"text"), CNValue(u"one\r\ntwo\nthree")};
    CallFiles(*m_root, u"SetConfig", set);
    Call save{};
    EXPECT_TRUE(IsTrue(CallFiles(*m_root, u"SaveConfig", save).result));

    // A store that holds something does not read the file.
    Call other{CNValue(u"sec"), CNValue(u"text"), CNValue(u"changed")};
    CallFiles(*m_root, u"SetConfig", other);
    Call load{};
    EXPECT_TRUE(IsTrue(CallFiles(*m_root, u"LoadConfig", load).result));
    EXPECT_EQ(m_browser.GetConfigs().GetValue(u"sec", u"text", nullptr)->GetTextOrEmpty(0).ToUtf8(), "changed");

    m_browser.GetConfigs().RemoveAll();
    Call loadEmpty{};
    EXPECT_TRUE(IsTrue(CallFiles(*m_root, u"LoadConfig", loadEmpty).result));
    const CNValue* read = m_browser.GetConfigs().GetValue(u"sec", u"text", nullptr);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetTextOrEmpty(0).ToUtf8(), "one\r\ntwo\nthree");

    // A file that cannot be read or written: false.
    m_browser.GetConfigs().RemoveAll();
    m_root->GetSettings().configFile = folder.File("missing/none.ini");
    Call loadMissing{};
    EXPECT_TRUE(IsFalse(CallFiles(*m_root, u"LoadConfig", loadMissing).result));
}

TEST_F(RootsysFiles, TextAndCsvFilesRoundTrip) {
    rootsystest::TempFolder folder;
    CNValue lines;
    lines.SetArraySize(2);
    lines.SetStringAt(u"first", 0);
    lines.SetStringAt(u"second", 1);
    Call save{CNValue(folder.File("a.txt").view()), lines};
    EXPECT_TRUE(IsTrue(CallFiles(*m_root, u"SaveTextFile", save).result));
    Call load{CNValue(folder.File("a.txt").view()), CNValue(), CNValue(true)};
    EXPECT_TRUE(IsTrue(CallFiles(*m_root, u"LoadTextFile", load).result));
    EXPECT_EQ(Texts(load.At(1)), (std::vector<std::string>{"first", "second"}));
    Call loadMissing{CNValue(folder.File("none.txt").view()), CNValue()};
    EXPECT_TRUE(IsFalse(CallFiles(*m_root, u"LoadTextFile", loadMissing).result));

    Call saveCsv{CNValue(folder.File("t.csv").view()),
                 lines,
                 CNValue(false),
                 CNValue(),
                 CNValue(false),
                 CNValue(true),
                 CNValue(true),
                 CNValue(u";")};
    EXPECT_TRUE(IsTrue(CallFiles(*m_root, u"SaveCsvFile", saveCsv).result));
    std::ifstream csv(folder.Native("t.csv"));
    std::string row;
    std::getline(csv, row);
    EXPECT_NE(row.find("first;second"), std::string::npos) << row;  // after a byte-order mark
    Call loadCsv{CNValue(folder.File("t.csv").view()), CNValue()};
    EXPECT_TRUE(IsTrue(CallFiles(*m_root, u"LoadCsvFile", loadCsv).result));
    EXPECT_EQ(loadCsv.At(1).GetElementCount(), 1u);  // ";" is not the reader's separator
}

TEST_F(RootsysFiles, GuardedFileMethodsRefuseWithoutLogin) {
    m_root->SetServerLoginRequired(true);
    rootsystest::TempFolder folder;
    Call save{CNValue(folder.File("a.txt").view()), CNValue(u"x")};
    EXPECT_TRUE(IsFalse(CallFiles(*m_root, u"SaveTextFile", save).result));
    EXPECT_FALSE(std::filesystem::exists(folder.Native("a.txt")));
}

TEST_F(RootsysFiles, ArgumentCountsAndUnknownNames) {
    using browser::RootAnswer;
    struct Case {
        const char16_t* name;
        size_t count;
        RootAnswer answer;
    };
    // Below the least count, or other than an exact one: declined; names of other families and
    // other spellings are not this family's.
    const Case cases[] = {{u"OpenFile", 0, RootAnswer::Declined},     {u"OpenFile", 2, RootAnswer::Declined},
                          {u"SaveTextFile", 3, RootAnswer::Declined}, {u"LoadTextFile", 1, RootAnswer::Declined},
                          {u"GetConfig", 1, RootAnswer::Declined},    {u"SetConfig", 2, RootAnswer::Declined},
                          {u"MAPGET", 1, RootAnswer::Declined},       {u"MAPSET", 2, RootAnswer::Declined},
                          {u"MAPSTR", 0, RootAnswer::Declined},       {u"MAPMERGE", 0, RootAnswer::Declined},
                          {u"OpenBrowser", 0, RootAnswer::Declined},  {u"mapget", 2, RootAnswer::NotMine},
                          {u"OpenForm", 1, RootAnswer::NotMine}};
    for (const Case& c : cases) {
        std::vector<CNValue> values(c.count, CNValue(u"x"));
        CNValue::ArgumentList list;
        for (auto it = values.rbegin(); it != values.rend(); ++it) list.push_back(&*it);
        CNValue result;
        EXPECT_EQ(browser::CallRootFileMethod(*m_root, c.name, list, result), c.answer)
            << String(c.name).ToUtf8() << c.count;
    }
}

TEST_F(RootsysFiles, AddResourceFileAppendsOnlyLoadedDocuments) {
    rootsystest::TempFolder folder;
    std::ofstream(folder.Native("res.xml")) << "<ROOT><FORMROOT clid=\"Client\"/></ROOT>";
    std::ofstream(folder.Native("bad.xml")) << "<ROOT><FORMROOT>";
    struct Case {
        std::string file;
        bool added;
    };
    const Case cases[] = {{"res.xml", true}, {"bad.xml", false}, {"none.xml", false}};
    for (const Case& c : cases) {
        const size_t before = m_root->GetResourceDocuments().size();
        Call call{CNValue(folder.File(c.file).view())};
        auto answer = CallFiles(*m_root, u"AddResourceFile", call);
        EXPECT_EQ(IsTrue(answer.result), c.added) << c.file;
        EXPECT_EQ(m_root->GetResourceDocuments().size(), before + (c.added ? 1 : 0)) << c.file;
    }
    Call empty{CNValue(u"")};
    EXPECT_TRUE(IsFalse(CallFiles(*m_root, u"AddResourceFile", empty).result));
}

TEST_F(RootsysFiles, RunNowReportsTheShellCodeForAMissingFile) {
    rootsystest::TempFolder folder;
    Call call{CNValue(folder.File("missing.txt").view()), CNValue(0.0)};
    auto answer = CallFiles(*m_root, u"OpenApplicationFile", call);
    EXPECT_TRUE(IsFalse(answer.result));
    EXPECT_EQ(m_root->GetLastErrorText().ToUtf8(), "Error:OpenApplicationFile:2");
    // An empty file name with limit 0 does nothing.
    Call empty{CNValue(u""), CNValue(0.0)};
    EXPECT_TRUE(IsTrue(CallFiles(*m_root, u"OpenApplicationFile", empty).result));
}

TEST(RootsysLaunch, QueueLimitRefusesWhileALaunchIsPending) {
    platform::WidgetSession session;
    rootsystest::Browser browser;
    CNPRootClientBrowser* root = browser.Start();
    ASSERT_TRUE(browser.GetProjectWnd().IsWindow());
    // Empty names are queued and counted but never run.
    Call first{CNValue(u""), CNValue(1.0)};
    EXPECT_TRUE(IsTrue(CallFiles(*root, u"OpenApplicationFile", first).result));
    Call second{CNValue(u""), CNValue(1.0)};
    EXPECT_TRUE(IsFalse(CallFiles(*root, u"OpenApplicationFile", second).result));
    EXPECT_EQ(root->GetLastErrorText().ToUtf8(), "Error:OpenApplicationFile");
    root->SetLastErrorText(String());
    Call print{CNValue(u""), CNValue(1.0)};
    EXPECT_TRUE(IsFalse(CallFiles(*root, u"PrintApplicationFile", print).result));
    EXPECT_TRUE(root->GetLastErrorText().IsEmpty());  // printing writes no error text
    EXPECT_TRUE(platform::ProcessUiCalls([&] { return browser.GetPendingShellCommands() == 0; }, 10000));
}

TEST(RootsysLaunch, PostsNeedTheProjectWindow) {
    rootsystest::Browser browser;  // no UI thread: no project window
    CNPRootClientBrowser* root = browser.Start();
    if (browser.GetProjectWnd().IsWindow()) GTEST_SKIP() << "an application object of another test is still there";
    Call open{CNValue(u"/tmp/other.xml")};
    EXPECT_TRUE(IsFalse(CallFiles(*root, u"OpenFile", open).result));
    Call close{};
    EXPECT_TRUE(IsFalse(CallFiles(*root, u"CloseBrowser", close).result));
    Call empty{CNValue(u"")};
    EXPECT_TRUE(IsFalse(CallFiles(*root, u"OpenFile", empty).result));
}

}  // namespace
