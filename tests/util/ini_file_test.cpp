// The INI text reader: line, section and key rules as tables, section filters and the section
// list, the file variant on real files with and without byte-order marks, and the map reader's
// text form and save (bytes of the real file). Files live in a temporary folder per test.
#include "util/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/path_mapper.h"
#include "util/text_file_ops.h"

namespace fs = std::filesystem;
using platform::String;

namespace {

// "section|key|value" for every reported line, UTF-8, so failures read plainly.
std::vector<std::string> Reported(const CNIniFileToVector& reader) {
    std::vector<std::string> out;
    for (const auto& e : reader.m_list) {
        out.push_back(e.section.ToUtf8() + "|" + e.key.ToUtf8() + "|" + e.value.ToUtf8());
    }
    return out;
}

std::vector<std::string> Utf8(const std::vector<String>& texts) {
    std::vector<std::string> out;
    for (const String& t : texts) out.push_back(t.ToUtf8());
    return out;
}

struct ParseCase {
    const char* name;
    const char* text;
    uint32_t mode;
    bool trim;
    std::vector<std::string> expected;
};

TEST(CNIniFile, ParseReportsKeyLinesByTheLineRules) {
    const std::vector<ParseCase> cases = {
        {"repeated key reported twice", "[S]\nA=1\nA=2", 0, true, {"S|A|1", "S|A|2"}},
        {"value keeps later separators", "[S]\nKey=a=b", 0, true, {"S|Key|a=b"}},
        {"no trim keeps the carriage return", "[S]\r\nA=1\r\nB=2\r\n", 0, false, {"S]|A|1\r", "S]|B|2\r"}},
        {"trim cleans the carriage return", "[S]\r\nA=1\r\nB=2\r\n", 0, true, {"S|A|1", "S|B|2"}},
        {"key before any section", "A=1\n[S]\nB=2", 0, true, {"|A|1", "S|B|2"}},
        {"spaces around the separator stay", "[S]\n  a = b  \t", 0, true, {"S|a | b"}},
        {"no trim keeps leading blanks", "[S]\n  a=b", 0, false, {"S|  a|b"}},
        {"indented section line is no section without trim", " [T]\nx=1", 0, false, {"|x|1"}},
        {"mode 0 skips empty and bare lines", "[S]\n\nbare\nA=1\n", 0, true, {"S|A|1"}},
        {"mode 1 reports empty and bare lines", "[S]\n\nbare\nA=1\n", 1, true, {"S||", "S|bare|", "S|A|1", "S||"}},
        {"other modes take bare lines as empty", "[S]\nbare", 2, true, {"S||"}},
        {"no comment syntax", "[S]\n;x=1\n#y\n#z=2", 0, true, {"S|;x|1", "S|#z|2"}},
        {"section line loses its last character", "[AB\nk=v\n[\nm=n\n[C]x\no=p", 0, true, {"A|k|v", "|m|n", "C]|o|p"}},
        {"empty text reports nothing", "", 1, true, {}},
        {"lone line feed in mode 1", "\n", 1, false, {"||", "||"}},
    };
    for (const ParseCase& c : cases) {
        CNIniFileToVector reader;
        reader.m_mode = c.mode;
        reader.m_trim = c.trim;
        const String text = String::FromUtf8(c.text);
        EXPECT_TRUE(reader.Parse(text.c_str(), u"", 0, &reader, nullptr)) << c.name;
        EXPECT_EQ(Reported(reader), c.expected) << c.name;
    }
}

TEST(CNIniFile, OtherSeparatorsSplitInlineLists) {
    // The options of a date-time format reference: pairs separated by ";".
    CNIniFileToVector reader;
    reader.m_lineSeparator = u';';
    EXPECT_TRUE(reader.Parse(u"Zone=UTC;Base=y-m-d; Lang = ja ", u"", 0, &reader, nullptr));
    EXPECT_EQ(Reported(reader), (std::vector<std::string>{"|Zone|UTC", "|Base|y-m-d", "|Lang | ja"}));

    CNIniFileToVector colon;
    colon.m_keySeparator = u':';
    EXPECT_TRUE(colon.Parse(u"[S]\na:b=c", u"", 0, &colon, nullptr));
    EXPECT_EQ(Reported(colon), (std::vector<std::string>{"S|a|b=c"}));
}

TEST(CNIniFile, SectionFilterModes) {
    // "Properties" neither begins nor ends with "Property".
    const char16_t* text =
        u"Z=0\n[property]\nA=1\n[Properties]\nB=2\n[xProperty]\nC=3\n[PROPERTYlist]\nD=4\n[other]\nE=5";
    struct Case {
        uint32_t filterMode;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {CNIniFile::kFilterEquals, {"property|A|1"}},
        {CNIniFile::kFilterPrefix, {"property|A|1", "PROPERTYlist|D|4"}},
        {CNIniFile::kFilterSuffix, {"property|A|1", "xProperty|C|3"}},
        {7, {"|Z|0", "property|A|1", "Properties|B|2", "xProperty|C|3", "PROPERTYlist|D|4", "other|E|5"}},
    };
    for (const Case& c : cases) {
        CNIniFileToVector reader;
        EXPECT_TRUE(reader.Parse(text, u"Property", c.filterMode, &reader, nullptr));
        EXPECT_EQ(Reported(reader), c.expected) << "filter mode " << c.filterMode;
    }

    // Without a filter every section is reported whatever the mode.
    CNIniFileToVector all;
    EXPECT_TRUE(all.Parse(text, u"", CNIniFile::kFilterEquals, &all, nullptr));
    EXPECT_EQ(all.m_list.size(), 6u);
}

TEST(CNIniFile, SectionListHoldsEveryNameInTextOrder) {
    CNIniFileToVector reader;
    std::vector<String> sections;
    EXPECT_TRUE(reader.Parse(u"x=0\n[A]\na=1\n[B]\nb=2\n[A]\na=3", u"B", CNIniFile::kFilterEquals, &reader, &sections));
    EXPECT_EQ(Utf8(sections), (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_EQ(Reported(reader), (std::vector<std::string>{"B|b|2"}));

    // A null callback still fills the list.
    std::vector<String> only;
    EXPECT_TRUE(reader.Parse(u"[C]\n[D]", u"", 0, nullptr, &only));
    EXPECT_EQ(Utf8(only), (std::vector<std::string>{"C", "D"}));
}

TEST(CNIniFile, NullTextIsTheOnlyFailure) {
    CNIniFileToVector reader;
    std::vector<String> sections{u"kept"};
    EXPECT_FALSE(reader.Parse(static_cast<const char16_t*>(nullptr), u"", 0, &reader, &sections));
    EXPECT_TRUE(reader.m_list.empty());
    EXPECT_EQ(Utf8(sections), (std::vector<std::string>{"kept"}));
}

TEST(CNIniFile, SplitKeyValueByMode) {
    struct Case {
        uint32_t mode;
        const char16_t* line;
        bool accepted;
        const char16_t* key;
        const char16_t* value;
    };
    const Case cases[] = {
        {0, u"a=b", true, u"a", u"b"}, {0, u"=b", true, u"", u"b"},      {0, u"a=", true, u"a", u""},
        {0, u"bare", false, u"", u""}, {1, u"bare", true, u"bare", u""}, {1, u"", true, u"", u""},
        {5, u"bare", true, u"", u""},  {0, u"", false, u"", u""},
    };
    for (const Case& c : cases) {
        const CNIniFile reader(c.mode, true);
        String key = u"old";
        String value = u"old";
        EXPECT_EQ(reader.SplitKeyValue(c.line, key, value), c.accepted) << String(c.line).ToUtf8();
        EXPECT_EQ(key, c.key) << String(c.line).ToUtf8();
        EXPECT_EQ(value, c.value) << String(c.line).ToUtf8();
    }
}

class IniFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ini_file_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        util::TextFileOps::SetAnsiCodePage(0);
        platform::GetPathMapper().ClearDriveRoot(u'q');
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    String PathOf(const std::string& name) const { return String::FromUtf8(m_dir + "/" + name); }

    void WriteBytes(const std::string& name, const std::string& bytes) const {
        std::ofstream(m_dir + "/" + name, std::ios::binary) << bytes;
    }

    std::string ReadBytes(const std::string& name) const {
        std::ifstream in(m_dir + "/" + name, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    std::string m_dir;
};

TEST_F(IniFileOnDisk, ParseFileFollowsTheByteOrderMark) {
    // "[S]" CR LF "k=" a letter CR LF "z=1", in each encoding; CR LF reads as LF, so the values
    // come clean even with trim clear. A file without a mark is in the ANSI code page.
    const std::string utf16 = std::string(
        "\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0\xE4\0\r\0\n\0z\0=\0"
        "1\0",
        28);
    struct Case {
        const char* name;
        std::string bytes;
        uint32_t codePage;
        const char* value;  // UTF-8
    };
    const Case cases[] = {
        {"utf8 mark", "\xEF\xBB\xBF[S]\r\nk=\xC3\xA4\r\nz=1", 932, "\xC3\xA4"},
        {"no mark is the ANSI code page 1252", "[S]\r\nk=\xE4\r\nz=1", 1252, "\xC3\xA4"},
        {"no mark is the ANSI code page 932", "[S]\r\nk=\x82\xA0\r\nz=1", 932, "\xE3\x81\x82"},
        {"utf16le mark", utf16, 932, "\xC3\xA4"},
    };
    for (const Case& c : cases) {
        util::TextFileOps::SetAnsiCodePage(c.codePage);
        WriteBytes("in.ini", c.bytes);
        CNIniFileToVector reader;
        reader.m_trim = false;
        std::vector<String> sections;
        ASSERT_TRUE(reader.ParseFile(PathOf("in.ini"), u"", 0, &reader, &sections)) << c.name;
        EXPECT_EQ(Reported(reader), (std::vector<std::string>{std::string("S|k|") + c.value, "S|z|1"})) << c.name;
        EXPECT_EQ(Utf8(sections), (std::vector<std::string>{"S"})) << c.name;
    }
}

TEST_F(IniFileOnDisk, ParseFileGoesThroughThePathMapper) {
    // A Windows-form path on a configured drive, its names in another case than on disk.
    ASSERT_TRUE(platform::GetPathMapper().SetDriveRoot(u'q', m_dir));
    fs::create_directory(m_dir + "/Sub");
    WriteBytes("Sub/Config.ini", "[A]\nx=1");
    CNIniFileToVector reader;
    ASSERT_TRUE(reader.ParseFile(u"Q:\\sub\\CONFIG.INI", u"", 0, &reader, nullptr));
    EXPECT_EQ(Reported(reader), (std::vector<std::string>{"A|x|1"}));
}

TEST_F(IniFileOnDisk, ParseFileFailsWhenTheFileCannotBeRead) {
    CNIniFileToVector reader;
    EXPECT_FALSE(reader.ParseFile(PathOf("missing.ini"), u"", 0, &reader, nullptr));
    EXPECT_FALSE(reader.ParseFile(String::FromUtf8(m_dir), u"", 0, &reader, nullptr));  // a folder
    EXPECT_FALSE(reader.ParseFile(u"", u"", 0, &reader, nullptr));
    EXPECT_TRUE(reader.m_list.empty());

    WriteBytes("empty.ini", "\xEF\xBB\xBF");
    EXPECT_TRUE(reader.ParseFile(PathOf("empty.ini"), u"", 1, &reader, nullptr));
    EXPECT_TRUE(reader.m_list.empty());
}

TEST(CNIniFileToMap, LaterValueWinsAndTextIsInKeyOrder) {
    CNIniFileToMap map;
    EXPECT_EQ(map.ToText(), u"");
    EXPECT_TRUE(map.Parse(u"[A]\nb=2\nc=x=y\na=1\n[B]\nb=3\nB=4", u"", 0, &map, nullptr));
    ASSERT_EQ(map.m_map.size(), 4u);
    EXPECT_EQ(map.m_map.at(u"b"), u"3");
    // Ordered by UTF-16 code units: capitals first, keys compared exactly.
    EXPECT_EQ(map.ToText(), u"B=4\na=1\nb=3\nc=x=y\n");
}

TEST_F(IniFileOnDisk, MapSavesUtf8WithMarkAndReadsBack) {
    CNIniFileToMap map;
    ASSERT_TRUE(map.Parse(u"[S]\nzeta=\u00fcber\nalpha=1\nmid= spaced ", u"", 0, &map, nullptr));

    // Into a folder that does not exist yet, over nothing.
    ASSERT_TRUE(map.Save(PathOf("new/dir/out.ini")));
    EXPECT_EQ(ReadBytes("new/dir/out.ini"),
              "\xEF\xBB\xBF"
              "alpha=1\r\nmid= spaced\r\nzeta=\xC3\xBC"
              "ber\r\n");

    // Over a longer file, which is cut.
    WriteBytes("over.ini", std::string(500, 'x'));
    ASSERT_TRUE(map.Save(PathOf("over.ini")));
    EXPECT_EQ(ReadBytes("over.ini"), ReadBytes("new/dir/out.ini"));

    CNIniFileToMap back(CNIniFile::kSkipBareLines, false);
    ASSERT_TRUE(back.ParseFile(PathOf("over.ini"), u"", 0, &back, nullptr));
    EXPECT_EQ(back.m_map, map.m_map);

    // An empty map writes just the mark.
    ASSERT_TRUE(CNIniFileToMap().Save(PathOf("empty.ini")));
    EXPECT_EQ(ReadBytes("empty.ini"), "\xEF\xBB\xBF");
}

// Save once opened the target for writing and so wrote through a link planted there.
TEST_F(IniFileOnDisk, MapSaveReplacesALinkAtTheTargetInsteadOfWritingThroughIt) {
    WriteBytes("victim", "keep");
    fs::create_symlink(m_dir + "/victim", m_dir + "/out.ini");
    CNIniFileToMap map;
    map.m_map[u"a"] = u"1";
    ASSERT_TRUE(map.Save(PathOf("out.ini")));
    EXPECT_EQ(ReadBytes("victim"), "keep");
    EXPECT_FALSE(fs::is_symlink(m_dir + "/out.ini"));
    EXPECT_EQ(ReadBytes("out.ini"),
              "\xEF\xBB\xBF"
              "a=1\r\n");
    // Nothing but the two files is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 2);
}

TEST_F(IniFileOnDisk, MapSaveFailsWhenTheFileCannotBeMade) {
    CNIniFileToMap map;
    map.m_map[u"a"] = u"1";
    WriteBytes("plain", "x");
    EXPECT_FALSE(map.Save(PathOf("plain/out.ini")));  // a file where a folder should be
    EXPECT_FALSE(map.Save(String::FromUtf8(m_dir)));  // a folder
    EXPECT_FALSE(map.Save(u""));
    if (geteuid() != 0) {
        fs::create_directory(m_dir + "/locked");
        chmod((m_dir + "/locked").c_str(), 0500);
        EXPECT_FALSE(map.Save(PathOf("locked/out.ini")));
        chmod((m_dir + "/locked").c_str(), 0700);
    }
}

}  // namespace
