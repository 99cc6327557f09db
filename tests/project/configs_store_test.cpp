// The configuration store: entries by exact section and key, the save flag, removal, and the
// file both ways on a real folder (order, line-break escapes, '%' texts, quotes, folders made,
// the empty store deleting the file, failures).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/path_mapper.h"
#include "project/config_store.h"
#include "util/global.h"

namespace {

namespace fs = std::filesystem;
using platform::String;

// A fresh folder behind drive g: for one test.
class ConfigsFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "configs_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        ASSERT_TRUE(platform::GetPathMapper().SetDriveRoot(u'g', m_dir.string()));
    }
    void TearDown() override {
        platform::GetPathMapper().ClearDriveRoot(u'g');
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    // The file's text as the store's reader sees it (mark skipped, CR LF read as LF).
    static std::u16string ReadBack(const String& path) {
        const auto text = CQGlobal::ReadTextFile(path);
        return text ? std::u16string(text.get()) : std::u16string(u"<missing>");
    }

    fs::path m_dir;
};

CNValue List(std::initializer_list<std::u16string_view> texts) {
    CNValue value;
    value.SetArraySize(static_cast<uint32_t>(texts.size()));
    uint32_t i = 0;
    for (std::u16string_view text : texts) value.SetStringAt(text, i++);
    return value;
}

bool SameValue(const CNValue& a, const CNValue& b) {
    return a.IsSameShape(b) && CNValue::Compare(CNValue::kCompareElements, a, b);
}

// Save once opened the target for writing and so wrote through a link planted there.
TEST_F(ConfigsFile, SaveReplacesALinkAtTheTargetInsteadOfWritingThroughIt) {
    std::ofstream(m_dir / "victim") << "keep";
    fs::create_symlink(m_dir / "victim", m_dir / "system.cnf");
    CONFIGS store;
    store.SetValue(u"Main", u"a", CNValue(1.0), 1);
    ASSERT_TRUE(store.Save(u"g:\\system.cnf"));
    std::ifstream victim(m_dir / "victim");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "keep");
    EXPECT_FALSE(fs::is_symlink(m_dir / "system.cnf"));
    EXPECT_EQ(ReadBack(u"g:\\system.cnf"), u"[Main]\na=1\n");
}

TEST(ConfigsEntries, FoundByExactSectionAndKeyElseTheFallback) {
    CONFIGS store;
    CNValue fallback(u"fallback");
    EXPECT_EQ(store.GetValue(u"Main", u"a", nullptr), nullptr);
    EXPECT_EQ(store.GetValue(u"Main", u"a", &fallback), &fallback);

    EXPECT_TRUE(store.SetValue(u"Main", u"a", CNValue(1.0), 1));
    EXPECT_TRUE(store.SetValue(u"main", u"a", CNValue(2.0), 1));
    EXPECT_TRUE(store.SetValue(u"Main", u"A", CNValue(3.0), 1));
    const struct {
        std::u16string_view section, key;
        double number;  // 0: the fallback answers
    } cases[] = {
        {u"Main", u"a", 1}, {u"main", u"a", 2}, {u"Main", u"A", 3}, {u"MAIN", u"a", 0},
        {u"main", u"A", 0}, {u"Main", u"b", 0}, {u"", u"a", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.section).ToUtf8() + "/" + String(c.key).ToUtf8());
        CNValue* found = store.GetValue(c.section, c.key, &fallback);
        if (c.number == 0)
            EXPECT_EQ(found, &fallback);
        else
            EXPECT_EQ(found->GetNumber(), c.number);
    }
    // The stored value itself: a second store changes what the first answer points at.
    CNValue* held = store.GetValue(u"Main", u"a", nullptr);
    store.SetValue(u"Main", u"a", CNValue(u"text"), 1);
    EXPECT_EQ(store.GetValue(u"Main", u"a", nullptr), held);
    EXPECT_EQ(held->GetText(), u"text");
}

TEST(ConfigsEntries, CopiesQualityAndTimestampAndLeavesTheCallersValueAlone) {
    CONFIGS store;
    CNValue value(42.0);
    value.SetQuality(CNValue::kQualityGood);
    value.SetTimestamp(123456789);
    store.SetValue(u"S", u"k", value, 0);
    // Stored for this run only, yet the caller's value keeps its quality.
    EXPECT_EQ(value.GetQuality(), CNValue::kQualityGood);
    const CNValue* stored = store.GetValue(u"S", u"k", nullptr);
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored, &value);
    EXPECT_EQ(stored->GetNumber(), 42.0);
    EXPECT_EQ(stored->GetQuality(), CNValue::kQualityGood);
    EXPECT_EQ(stored->GetTimestamp(), 123456789u);
    EXPECT_FALSE(store.FindSection(u"S")->Find(u"k")->save);
}

TEST(ConfigsEntries, ClearRemovesAKeyOrAWholeSection) {
    CONFIGS store;
    store.SetValue(u"A", u"x", CNValue(1.0), 1);
    store.SetValue(u"A", u"y", CNValue(2.0), 1);
    store.SetValue(u"B", u"x", CNValue(3.0), 1);

    EXPECT_TRUE(store.ClearValue(u"A", u"x"));
    EXPECT_EQ(store.GetValue(u"A", u"x", nullptr), nullptr);
    EXPECT_NE(store.GetValue(u"A", u"y", nullptr), nullptr);
    // Unknown names, and names in another case, remove nothing.
    EXPECT_FALSE(store.ClearValue(u"A", u"x"));
    EXPECT_FALSE(store.ClearValue(u"a", u"y"));
    EXPECT_FALSE(store.ClearValue(u"C", u""));
    // The last key goes, the section stays; an empty key takes the section.
    EXPECT_TRUE(store.ClearValue(u"A", u"y"));
    ASSERT_NE(store.FindSection(u"A"), nullptr);
    EXPECT_EQ(store.FindSection(u"A")->GetCount(), 0u);
    EXPECT_TRUE(store.ClearValue(u"B", u""));
    EXPECT_EQ(store.FindSection(u"B"), nullptr);

    store.RemoveAll();
    EXPECT_TRUE(store.IsEmpty());
}

TEST_F(ConfigsFile, WritesSectionsAndKeysInOrderWithEscapesAndWithoutUnsavedEntries) {
    CONFIGS store;
    store.SetValue(u"main", u"b", CNValue(u"x"), 1);
    store.SetValue(u"Main", u"zeta", CNValue(2.5), 1);
    store.SetValue(u"Main", u"Alpha", CNValue(true), 1);
    store.SetValue(u"Main", u"lines", CNValue(u"one\r\ntwo\nthree"), 1);
    store.SetValue(u"Main", u"format", CNValue(u"%d of %s at 100%"), 1);
    store.SetValue(u"Main", u"quoted", CNValue(u"say \"hi\""), 1);
    store.SetValue(u"Main", u"list", List({u"a\"b", u"c:\\dir"}), 1);
    store.SetValue(u"Main", u"temp", CNValue(u"gone"), 0);
    store.SetValue(u"Only", u"temp", CNValue(7.0), 0);

    const String path(u"g:\\system.cnf");
    ASSERT_TRUE(store.Save(path));
    EXPECT_EQ(ReadBack(path),
              u"[Main]\n"
              u"Alpha=T\n"
              u"format=\"%d of %s at 100%\"\n"
              u"lines=\"one%cret%two%ret%three\"\n"
              u"list=c(\"a\\\"b\",\"c:\\\\dir\")\n"
              u"quoted=\"say \"hi\"\"\n"
              u"zeta=2.5\n"
              u"[Only]\n"
              u"[main]\n"
              u"b=\"x\"\n");

    // Stored again with save 1, an entry is back in the file.
    store.SetValue(u"Only", u"temp", CNValue(7.0), 1);
    ASSERT_TRUE(store.Save(path));
    EXPECT_NE(ReadBack(path).find(u"[Only]\ntemp=7\n"), std::u16string::npos);
}

TEST_F(ConfigsFile, ValuesComeBackUnchangedThroughAFile) {
    CNValue table;
    const uint32_t sizes[] = {2, 2};
    ASSERT_TRUE(table.SetDimensions(2, sizes));
    table.SetStringAt(u"q\"1", 0);
    table.SetNumberAt(-3, 1);
    table.SetBoolAt(1, 2);
    table.SetStringAt(u"line\r\nbreak\n", 3);
    const struct {
        const char* name;
        CNValue value;
    } cases[] = {
        {"number", CNValue(-12.25)},
        {"bool", CNValue(false)},
        {"empty value", CNValue()},
        {"empty text", CNValue(u"")},
        {"line breaks", CNValue(u"\r\nA\r\n\nB\n")},
        {"lone carriage return", CNValue(u"a\rb")},
        {"percent texts", CNValue(u"%d%s%%cret")},
        {"quotes and backslashes", CNValue(u"\"c:\\work\\\" \\\"")},
        {"text that looks like a list", CNValue(u"c(1,2)")},
        {"list with quotes", List({u"\"", u"a\",\"b", u"\\"})},
        {"list with paths", List({u"c:\\a\\", u"x y", u"#1#"})},
        {"table", table},
    };
    CONFIGS store;
    for (const auto& c : cases) store.SetValue(u"S", String(c.name).view(), c.value, 1);
    ASSERT_TRUE(store.Save(String(u"g:\\values.cnf")));

    CONFIGS loaded;
    ASSERT_TRUE(loaded.Load(String(u"g:\\values.cnf")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CNValue* back = loaded.GetValue(u"S", String(c.name).view(), nullptr);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(SameValue(*back, c.value)) << back->ToLiteral(CNValue::LiteralEscape::Escaped).ToUtf8();
        EXPECT_TRUE(loaded.FindSection(u"S")->Find(String(c.name).view())->save);
    }
}

TEST_F(ConfigsFile, TextsOfTrickyCharactersSurviveAsSingleValuesAndInLists) {
    // Texts built from the characters that the literal, the escapes and the line reader treat
    // specially; a fixed seed keeps the run repeatable.
    const std::u16string alphabet = u"a\"\\,()c#%=[] \r\nT5";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 8);
    const auto text = [&] {
        std::u16string out;
        for (int n = length(random); n > 0; --n) out += alphabet[pick(random)];
        return out;
    };
    CONFIGS store;
    std::vector<CNValue> values;
    for (int i = 0; i < 200; ++i) {
        if (i % 2 == 0)
            values.emplace_back(std::u16string_view(text()));
        else
            values.push_back(List({text(), text(), text()}));
        store.SetValue(u"F", String(std::to_string(i).c_str()).view(), values.back(), 1);
    }
    ASSERT_TRUE(store.Save(String(u"g:\\fuzz.cnf")));
    CONFIGS loaded;
    ASSERT_TRUE(loaded.Load(String(u"g:\\fuzz.cnf")));
    for (size_t i = 0; i < values.size(); ++i) {
        const CNValue* back = loaded.GetValue(u"F", String(std::to_string(i).c_str()).view(), nullptr);
        ASSERT_NE(back, nullptr) << i;
        EXPECT_TRUE(SameValue(*back, values[i]))
            << i << ": " << values[i].ToLiteral(CNValue::LiteralEscape::Escaped).ToUtf8();
    }
}

TEST_F(ConfigsFile, ReadingResolvesTheEscapesOfHandWrittenFiles) {
    std::ofstream(m_dir / "hand.cnf") << "[A]\n"
                                         "k1=\"x%ret%y\"\n"
                                         "k2=\"p%cret%q\"\n"
                                         "k3=c(1, 2)\n"
                                         "k4=\"c:\\work\\\"\n"
                                         "bare line\n"
                                         "[B]\n"
                                         "k1=\"5=6\"\n";
    CONFIGS store;
    store.SetValue(u"A", u"old", CNValue(1.0), 0);
    ASSERT_TRUE(store.Load(String(u"g:\\hand.cnf")));
    EXPECT_EQ(store.GetValue(u"A", u"k1", nullptr)->GetText(), u"x\ny");
    EXPECT_EQ(store.GetValue(u"A", u"k2", nullptr)->GetText(), u"p\r\nq");
    const CNValue* list = store.GetValue(u"A", u"k3", nullptr);
    EXPECT_EQ(list->GetElementCount(), 2u);
    EXPECT_EQ(list->GetNumber(1), 2.0);
    EXPECT_EQ(store.GetValue(u"A", u"k4", nullptr)->GetText(), u"c:\\work\\");
    // Split at the first '='; what follows is read as a literal.
    EXPECT_EQ(store.GetValue(u"B", u"k1", nullptr)->GetText(), u"5=6");
    // Loading adds to what the store held.
    EXPECT_NE(store.GetValue(u"A", u"old", nullptr), nullptr);
    EXPECT_EQ(store.FindSection(u"A")->GetCount(), 5u);
}

TEST_F(ConfigsFile, EmptyStoreDeletesTheFileAndMissingFoldersAreMade) {
    CONFIGS store;
    store.SetValue(u"S", u"k", CNValue(1.0), 1);
    const String deep(u"g:\\one\\two\\system.cnf");
    ASSERT_TRUE(store.Save(deep));
    EXPECT_TRUE(fs::is_regular_file(m_dir / "one" / "two" / "system.cnf"));

    // A read-only file goes too; a file that is not there counts as deleted.
    fs::permissions(m_dir / "one" / "two" / "system.cnf", fs::perms::owner_read);
    store.RemoveAll();
    EXPECT_TRUE(store.Save(deep));
    EXPECT_FALSE(fs::exists(m_dir / "one" / "two" / "system.cnf"));
    EXPECT_TRUE(store.Save(deep));
}

TEST_F(ConfigsFile, FailuresReportFalseAndKeepTheStore) {
    std::ofstream(m_dir / "blocker") << "a file where a folder is needed";
    CONFIGS store;
    store.SetValue(u"S", u"k", CNValue(u"v"), 1);
    EXPECT_FALSE(store.Save(String(u"g:\\blocker\\system.cnf")));
    EXPECT_FALSE(store.Load(String(u"g:\\missing.cnf")));
    EXPECT_FALSE(store.Load(String(u"")));
    ASSERT_NE(store.GetValue(u"S", u"k", nullptr), nullptr);
    EXPECT_EQ(store.GetValue(u"S", u"k", nullptr)->GetText(), u"v");
}

TEST_F(ConfigsFile, AnEncodingPrefixChoosesTheFilesEncoding) {
    CONFIGS store;
    store.SetValue(u"S", u"k", CNValue(u"\u65e5\u672c"), 1);
    ASSERT_TRUE(store.Save(String(u"[utf16le]g:\\wide.cnf")));
    std::ifstream file(m_dir / "wide.cnf", std::ios::binary);
    char mark[2] = {};
    file.read(mark, 2);
    EXPECT_EQ(static_cast<unsigned char>(mark[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(mark[1]), 0xFE);
    CONFIGS loaded;
    ASSERT_TRUE(loaded.Load(String(u"g:\\wide.cnf")));
    EXPECT_EQ(loaded.GetValue(u"S", u"k", nullptr)->GetText(), u"\u65e5\u672c");
}

}  // namespace
