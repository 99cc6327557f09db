// The project appended to the program file: real program files with trailers written here byte
// by byte, extracted into a real folder; names that climb out, broken chains and files that
// cannot be written.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "browser/shell/appended_project.h"
#include "support/temp_dir.h"

namespace {

using platform::String;

constexpr char kMagic[] = "0148324963183415621935140445295260213712064827540742265557244009";
constexpr char kEndName[] = "031119740607200212112003";

struct Entry {
    std::u16string name;
    std::string data;
    bool magic = true;
    int64_t sizeOverride = -1;  // a header size field that lies
};

void PutText(std::string& out, std::u16string_view text, size_t bytes) {
    std::string block(bytes, '\0');
    for (size_t i = 0; i < text.size() && 2 * i + 1 < bytes; ++i) {
        block[2 * i] = static_cast<char>(text[i] & 0xFF);
        block[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    out += block;
}

void PutHeader(std::string& out, std::u16string_view name, uint32_t size, bool magic) {
    std::u16string magicText;
    for (const char* p = kMagic; *p; ++p) magicText += static_cast<char16_t>(magic ? *p : 'x');
    PutText(out, magicText, 128);
    PutText(out, name, 512);
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((size >> shift) & 0xFF);
}

// A program file: some bytes, optionally an end marker, the entries (the first given lies
// nearest to the end), then the project name.
std::string MakeProgram(const std::vector<Entry>& entries, std::u16string_view projectName, bool endMarker = true) {
    std::string out =
        "\x7f"
        "ELF program bytes";
    if (endMarker) {
        std::u16string end;
        for (const char* p = kEndName; *p; ++p) end += static_cast<char16_t>(*p);
        PutHeader(out, end, 0, true);
    }
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        out += it->data;
        const uint32_t size = it->sizeOverride >= 0 ? static_cast<uint32_t>(it->sizeOverride) : it->data.size();
        PutHeader(out, it->name, size, it->magic);
    }
    PutText(out, projectName, 512);
    return out;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ShellAppendedProject : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_dir.path().empty());
        m_data = m_dir.path() + "/data";
        std::filesystem::create_directory(m_data);
    }
    // Writes the program file and extracts it; the result path in out.
    bool Extract(const std::string& program, String& out) {
        const std::string file = m_dir.path() + "/program";
        std::ofstream(file, std::ios::binary) << program;
        String folder = String::FromUtf8(m_data + "/");
        folder.Replace(u'/', u'\\');
        return browser::ReadAppendedProject(file, folder, out);
    }
    String Windows(const std::string& native) {
        String text = String::FromUtf8(native);
        text.Replace(u'/', u'\\');
        return text;
    }

    testsupport::TempDir m_dir{"shell_appended"};
    std::string m_data;
};

TEST_F(ShellAppendedProject, ProgramWithoutTrailerGivesNothing) {
    for (const std::string& program : {std::string("plain program"), std::string(4000, 'z')}) {
        String path = u"stale";
        EXPECT_TRUE(Extract(program, path));
        EXPECT_TRUE(path.IsEmpty());
        EXPECT_TRUE(std::filesystem::is_empty(m_data));
    }
    // An end marker first: also nothing.
    String path;
    EXPECT_TRUE(Extract(MakeProgram({}, u"plant.xml"), path));
    EXPECT_TRUE(path.IsEmpty());
    EXPECT_TRUE(std::filesystem::is_empty(m_data));
}

TEST_F(ShellAppendedProject, ExtractsEntriesWithSubfoldersIntoTheProjectFolder) {
    const std::vector<Entry> entries = {
        {u"plant.xml", "<ROOT/>"},      {u"images\\pump.png", std::string("\x89PNG\0\x01", 6)},
        {u"sounds/deep/a.wav", "RIFF"}, {u"empty.txt", ""},
        {u"README", "no extension"},
    };
    String path;
    ASSERT_TRUE(Extract(MakeProgram(entries, u"plant.xml"), path));
    const std::string folder = m_data + "/plant";
    EXPECT_EQ(path, Windows(folder + "/plant.xml"));
    EXPECT_EQ(ReadAll(folder + "/plant.xml"), "<ROOT/>");
    EXPECT_EQ(ReadAll(folder + "/images/pump.png"), std::string("\x89PNG\0\x01", 6));
    EXPECT_EQ(ReadAll(folder + "/sounds/deep/a.wav"), "RIFF");
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/empty.txt"));
    EXPECT_EQ(std::filesystem::file_size(folder + "/empty.txt"), 0u);
    EXPECT_EQ(ReadAll(folder + "/README"), "no extension");

    // A second extraction overwrites what the first wrote.
    std::ofstream(folder + "/plant.xml") << "changed by the operator";
    ASSERT_TRUE(Extract(MakeProgram(entries, u"plant.xml"), path));
    EXPECT_EQ(ReadAll(folder + "/plant.xml"), "<ROOT/>");
}

TEST_F(ShellAppendedProject, LargeEntryIsCopiedWhole) {
    std::string big(3 * 4096 + 17, '\0');
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    String path;
    ASSERT_TRUE(Extract(MakeProgram({{u"p.xml", big}}, u"p.xml"), path));
    EXPECT_EQ(ReadAll(m_data + "/p/p.xml"), big);
}

TEST_F(ShellAppendedProject, NamesThatLeaveTheFolderArePassedOver) {
    const std::vector<Entry> entries = {
        {u"..\\escaped.txt", "bad"}, {u"sub\\..\\..\\escaped2.txt", "bad"}, {u"/tmp/escaped3.txt", "bad"},
        {u"\\escaped4.txt", "bad"},  {u"c:\\escaped5.txt", "bad"},          {u"p.xml", "<ROOT/>"},
    };
    String path;
    ASSERT_TRUE(Extract(MakeProgram(entries, u"p.xml"), path));
    EXPECT_EQ(path, Windows(m_data + "/p/p.xml"));
    EXPECT_EQ(ReadAll(m_data + "/p/p.xml"), "<ROOT/>");
    for (const char* name : {"/escaped.txt", "/data/escaped2.txt", "/escaped2.txt", "/data/escaped.txt"})
        EXPECT_FALSE(std::filesystem::exists(m_dir.path() + name)) << name;
    EXPECT_FALSE(std::filesystem::exists("/tmp/escaped3.txt"));

    // Only skipped entries: the folder is made but no path comes back.
    ASSERT_TRUE(Extract(MakeProgram({{u"..\\x", "bad"}}, u"q.xml"), path));
    EXPECT_TRUE(path.IsEmpty());

    // A project name that climbs out extracts nothing at all.
    ASSERT_TRUE(Extract(MakeProgram({{u"a.txt", "x"}}, u"..\\..\\evil.xml"), path));
    EXPECT_TRUE(path.IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(m_dir.path() + "/a.txt"));
}

TEST_F(ShellAppendedProject, BrokenChainsEndWithTheEntriesReadSoFar) {
    // No end marker, a header without magic, and a size reaching before the file's start.
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        bool endMarker;
        bool extracted;
    };
    const std::vector<Case> cases = {
        {"no end marker", {{u"p.xml", "<ROOT/>"}}, false, true},
        {"magic missing after the first", {{u"p.xml", "<ROOT/>"}, {u"q.txt", "q", false}}, true, true},
        {"size past the start", {{u"p.xml", "<ROOT/>", true, 1 << 30}}, true, false},
        {"size past the start after one", {{u"p.xml", "<ROOT/>"}, {u"q.txt", "q", true, 1 << 30}}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(m_data + "/p");
        String path;
        EXPECT_TRUE(Extract(MakeProgram(c.entries, u"p.xml", c.endMarker), path));
        EXPECT_EQ(!path.IsEmpty(), c.extracted);
        EXPECT_EQ(std::filesystem::exists(m_data + "/p/p.xml"), c.extracted);
        EXPECT_FALSE(std::filesystem::exists(m_data + "/p/q.txt"));
    }
}

TEST_F(ShellAppendedProject, FilesThatCannotBeOpenedFail) {
    String path = u"stale";
    EXPECT_FALSE(browser::ReadAppendedProject(m_dir.path() + "/missing", Windows(m_data + "/"), path));
    EXPECT_TRUE(path.IsEmpty());

    // The second entry's name is a folder the first made: it cannot be written, the first stays.
    const std::vector<Entry> entries = {{u"sub\\x.txt", "x"}, {u"sub", "y"}};
    EXPECT_FALSE(Extract(MakeProgram(entries, u"p.xml"), path));
    EXPECT_TRUE(path.IsEmpty());
    EXPECT_EQ(ReadAll(m_data + "/p/sub/x.txt"), "x");
}

}  // namespace
