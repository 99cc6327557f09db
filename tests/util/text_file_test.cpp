// Text files: marks and prefixes, byte-exact files in each encoding (checked also with Python's
// codecs and `file -i`), appending, reading back, the line and character readers, whole files,
// the CSV splitter and the cut after the last line feed. Real files under a drive letter that
// maps to a temporary folder.
#include "util/text_file_ops.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/path_mapper.h"
#include "util/global.h"

namespace fs = std::filesystem;
using platform::String;
using util::TextFileOps;
using util::TextStream;
using FILEERROR = TextFileOps::FILEERROR;

namespace {

std::string Hex(const std::string& bytes) {
    std::string out;
    char piece[4];
    for (unsigned char b : bytes) {
        std::snprintf(piece, sizeof piece, "%02X ", b);
        out += piece;
    }
    return out;
}

// Runs a command and gives its standard output; empty when it cannot run or fails.
std::optional<std::string> RunCommand(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string out;
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
    if (pclose(pipe) != 0) return std::nullopt;
    return out;
}

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "text_file_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        ASSERT_TRUE(platform::GetPathMapper().SetDriveRoot(u'x', m_dir));
        TextFileOps::SetAnsiCodePage(1252);
    }
    void TearDown() override {
        TextFileOps::SetAnsiCodePage(0);
        platform::GetPathMapper().ClearDriveRoot(u'x');
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    // "x:\<name>" with '/' written as '\'.
    static String OnDrive(const std::string& name) {
        String path = String::FromUtf8("x:\\" + name);
        path.Replace(u'/', u'\\');
        return path;
    }
    std::string Native(const std::string& name) const { return m_dir + "/" + name; }
    std::string ReadBytes(const std::string& name) const {
        std::ifstream in(Native(name), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    void WriteBytes(const std::string& name, const std::string& bytes) const {
        std::ofstream(Native(name), std::ios::binary) << bytes;
    }
    // Writes the text with FilePutString through OpenTextFile; false when it cannot be opened.
    static bool WriteText(const String& path, const char* mode, const std::u16string& text, uint32_t* code = nullptr) {
        uint32_t chosen = 99;
        std::unique_ptr<TextStream> stream =
            TextFileOps::OpenTextFile(path, mode, TextFileOps::GetDefaultFileEncoding(), &chosen, nullptr, nullptr);
        if (!stream) return false;
        if (code != nullptr) *code = chosen;
        return TextFileOps::FilePutString(stream.get(), chosen, text) == 0 && stream->Close();
    }

    std::string m_dir;
};

TEST(TextFileMarks, DetectionLengthsAndNames) {
    struct Bom {
        std::string bytes;
        uint32_t kind;
        uint32_t length;
    };
    const Bom boms[] = {
        {std::string("\x00\x00\xFE\xFF", 4), 4, 4},
        {std::string("\xFF\xFE\x00\x00", 4), 5, 4},
        {std::string("\xFF\xFE\x00", 3), 3, 2},
        {"\xEF\xBB\xBF", 1, 3},
        {"\xEF\xBB", 0, 0},
        {"\xFE\xFFxy", 2, 2},
        {"\xFF\xFEx", 3, 2},
        {std::string("\x00\x00\xFE", 3), 0, 0},
        {"abc", 0, 0},
        {"", 0, 0},
    };
    for (const Bom& b : boms) {
        uint32_t kind = 77, length = 77;
        TextFileOps::DetectBom(reinterpret_cast<const uint8_t*>(b.bytes.data()), b.bytes.size(), &kind, &length);
        EXPECT_EQ(kind, b.kind) << Hex(b.bytes);
        EXPECT_EQ(length, b.length) << Hex(b.bytes);
    }

    struct Code {
        int64_t code;
        uint32_t length;
        const char16_t* kindName;
        const char16_t* encodingName;
    };
    const Code codes[] = {
        {-1, 0, u"", u"ASCII"},        {1, 3, u"UTF8", u"UTF-8"},       {2, 2, u"UTF16BE", u"UTF-16"},
        {3, 2, u"UTF16LE", u"UTF-16"}, {4, 4, u"UTF32BE", u"UTF-32"},   {5, 4, u"UTF32LE", u"UTF-32"},
        {6, 0, u"", u"ASCII"},         {0x100000001, 0, u"", u"ASCII"},
    };
    for (const Code& c : codes) {
        EXPECT_EQ(TextFileOps::GetBomLength(c.code), c.length) << c.code;
        EXPECT_EQ(TextFileOps::GetBomKindName(c.code), c.kindName) << c.code;
        EXPECT_EQ(TextFileOps::GetEncodingName(c.code), c.encodingName) << c.code;
    }
    EXPECT_EQ(TextFileOps::GetBomLength(0), 0u);
    EXPECT_EQ(TextFileOps::GetBomKindName(0), u"ANSI");
}

TEST(TextFileMarks, AnsiNameAndDefaultFollowTheCodePage) {
    TextFileOps::SetAnsiCodePage(0);
    const bool japanese = CQGlobal::Instance().m_interfaceLanguage == u"ja";
    EXPECT_EQ(TextFileOps::GetAnsiCodePage(), japanese ? 932u : 1252u);
    TextFileOps::SetAnsiCodePage(932);
    EXPECT_EQ(TextFileOps::GetEncodingName(0), u"shift_jis");
    TextFileOps::SetAnsiCodePage(1252);
    EXPECT_EQ(TextFileOps::GetEncodingName(0), u"windows-1252");
    TextFileOps::SetAnsiCodePage(0);
}

TEST(TextFileMarks, EncodingPrefixes) {
    struct Case {
        const char16_t* path;
        uint32_t defaultCode;
        int rest;  // offset of the returned position, -1 for null
        uint32_t code;
        uint32_t markLength;
        const char16_t* skipped;
        const char16_t* prefix;
    };
    const Case cases[] = {
        {u"c:\\a.txt", 1, 0, 1, 3, u"c:\\a.txt", u""},   {u"[utf8]a", 0, 6, 1, 3, u"a", u"[utf8]"},
        {u"[UTF16LE]a", 1, 9, 3, 2, u"a", u"[UTF16LE]"}, {u"[Ansi]a", 1, 6, 0, 0, u"a", u"[Ansi]"},
        {u"[xyz]a", 3, 5, 3, 2, u"a", u"[xyz]"},         {u"[]a", 1, 2, 1, 3, u"a", u"[]"},
        {u"[utf8", 0, -1, 0, 0, u"[utf8", u"[utf8"},     {u"a[utf8]", 0, 0, 0, 0, u"a[utf8]", u""},
    };
    for (const Case& c : cases) {
        const std::string name = String(c.path).ToUtf8();
        uint32_t code = 77, markLength = 77;
        const char16_t* rest = TextFileOps::ParseEncodingPrefix(c.path, c.defaultCode, &code, &markLength);
        if (c.rest < 0) {
            EXPECT_EQ(rest, nullptr) << name;
        } else {
            EXPECT_EQ(rest, c.path + c.rest) << name;
            EXPECT_EQ(code, c.code) << name;
            EXPECT_EQ(markLength, c.markLength) << name;
        }
        EXPECT_EQ(String(TextFileOps::SkipEncodingPrefix(c.path)), c.skipped) << name;
        EXPECT_EQ(TextFileOps::GetEncodingPrefix(c.path), c.prefix) << name;
    }
}

// One text in each way a file can be written: the bytes on disk, Python's codec and `file -i`.
TEST_F(TextFileTest, NewFilesAreByteExactInEachEncoding) {
    struct Case {
        const char* name;
        const char* prefix;
        uint32_t codePage;
        uint32_t code;
        std::string bytes;
        const char* codec;
        const char* charset;  // what `file -i` says; null where it only guesses
    };
    const std::u16string text = u"a\n\u65E5\u672C\n";
    const Case cases[] = {
        {"default", "", 1252, 1,
         "\xEF\xBB\xBF"
         "a\r\n\xE6\x97\xA5\xE6\x9C\xAC\r\n",
         "utf-8-sig", "utf-8"},
        {"capitals", "[UTF8]", 1252, 1,
         "\xEF\xBB\xBF"
         "a\r\n\xE6\x97\xA5\xE6\x9C\xAC\r\n",
         "utf-8-sig", "utf-8"},
        {"utf16le", "[utf16le]", 1252, 3,
         std::string("\xFF\xFE"
                     "a\0\r\0\n\0\xE5\x65\x2C\x67\r\0\n\0",
                     16),
         "utf-16", "utf-16le"},
        {"ansi 932", "[ansi]", 932, 0, "a\r\n\x93\xFA\x96\x7B\r\n", "cp932", nullptr},
        {"unknown name", "[latin]", 1252, 1,
         "\xEF\xBB\xBF"
         "a\r\n\xE6\x97\xA5\xE6\x9C\xAC\r\n",
         "utf-8-sig", "utf-8"},
    };
    std::string decodeArgs;
    std::string typeArgs;
    std::vector<const char*> charsets;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextFileOps::SetAnsiCodePage(c.codePage);
        const std::string name = std::string("out_") + std::to_string(&c - cases) + ".txt";
        uint32_t code = 77;
        ASSERT_TRUE(WriteText(String::FromUtf8(c.prefix) + OnDrive(name), "wt", text, &code));
        EXPECT_EQ(code, c.code);
        // The prefix chose the encoding and is no part of the name.
        EXPECT_EQ(Hex(ReadBytes(name)), Hex(c.bytes));
        // And back: the mark chooses the decoding, no mark the code page.
        std::unique_ptr<char16_t[]> back = TextFileOps::ReadTextFile(OnDrive(name));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(std::u16string(back.get()), text);

        decodeArgs += " '" + Native(name) + "' " + c.codec;
        if (c.charset != nullptr) {
            typeArgs += " '" + Native(name) + "'";
            charsets.push_back(c.charset);
        }
    }

    // One run of each tool for all the files: a line per file.
    const std::optional<std::string> decoded = RunCommand(
        "python3 -c \"import sys; a = sys.argv[1:]; [print(ascii(open(a[i], 'rb').read().decode(a[i + 1])))"
        " for i in range(0, len(a), 2)]\"" +
        decodeArgs + " 2>/dev/null");
    const std::optional<std::string> types = RunCommand("file -b -i" + typeArgs + " 2>/dev/null");
    if (decoded) {
        std::string expected;
        for (size_t i = 0; i < std::size(cases); ++i) expected += "'a\\r\\n\\u65e5\\u672c\\r\\n'\n";
        EXPECT_EQ(*decoded, expected);
    }
    if (types) {
        std::istringstream lines(*types);
        std::string line;
        for (const char* charset : charsets) {
            ASSERT_TRUE(std::getline(lines, line));
            EXPECT_NE(line.find(std::string("charset=") + charset), std::string::npos) << line;
        }
    }
    if (!decoded || !types) GTEST_SKIP() << "python3 or file is missing; the byte checks ran";
}

TEST_F(TextFileTest, OpenFailuresGiveTheirCodes) {
    struct Case {
        const char* name;
        String path;
        const char* mode;
        uint32_t code;
        uint32_t systemError;
    };
    WriteBytes("plain", "x");
    const Case cases[] = {
        {"empty path", u"", "wt", 6, 0},
        {"bracket without its end", u"[utf8x:\\a.txt", "wt", 6, 0},
        {"prefix and no path", u"[utf8]", "wt", 6, 0},
        {"server without a share", u"\\\\server", "wt", 6, 0},
        {"share of unknown kind", u"\\\\server\\share\\a.txt", "wt", 5, 0},
        {"reading in a missing folder", OnDrive("made/a.txt"), "rt", 2, ENOENT},
        // The folder "exists" to the folder creation, so the second open fails.
        {"a file where the folder should be", OnDrive("plain/a.txt"), "wt", 2, ENOTDIR},
        {"a folder", OnDrive(""), "rt", 2, EISDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FILEERROR error;
        EXPECT_EQ(TextFileOps::OpenTextFile(c.path, c.mode, 1, nullptr, nullptr, &error), nullptr);
        EXPECT_EQ(error.m_code, c.code);
        if (c.code == 2) {
            EXPECT_EQ(error.m_systemError, c.systemError);
        }
    }
    // The read in a missing folder made the folder (folder creation is always on) and no file.
    EXPECT_TRUE(fs::is_directory(Native("made")));
    EXPECT_FALSE(fs::exists(Native("made/a.txt")));

    FILEERROR error;
    EXPECT_EQ(TextFileOps::OpenTextFileForRead(u"", nullptr, nullptr, &error), nullptr);
    EXPECT_EQ(error.m_code, 6u);
    EXPECT_EQ(TextFileOps::OpenTextFileForRead(OnDrive("missing.txt"), nullptr, nullptr, &error), nullptr);
    EXPECT_EQ(error.m_code, 2u);
    EXPECT_FALSE(fs::exists(Native("missing.txt")));
}

TEST_F(TextFileTest, AppendingKeepsTheFilesOwnEncoding) {
    // A UTF-16LE file appended to with the default (UTF-8) stays UTF-16LE, and the other way.
    ASSERT_TRUE(WriteText(String(u"[utf16le]") + OnDrive("wide.txt"), "wt", u"a\n"));
    ASSERT_TRUE(WriteText(OnDrive("wide.txt"), "at", u"b\n"));
    EXPECT_EQ(Hex(ReadBytes("wide.txt")), Hex(std::string("\xFF\xFE"
                                                          "a\0\r\0\n\0b\0\r\0\n\0",
                                                          14)));

    ASSERT_TRUE(WriteText(OnDrive("narrow.txt"), "wt", u"a\n"));
    ASSERT_TRUE(WriteText(String(u"[utf16le]") + OnDrive("narrow.txt"), "a+t", u"\u00E4"));
    EXPECT_EQ(Hex(ReadBytes("narrow.txt")), Hex("\xEF\xBB\xBF"
                                                "a\r\n\xC3\xA4"));

    // A new file opened for appending gets its mark; "wt" empties and marks again.
    ASSERT_TRUE(WriteText(String(u"[utf16le]") + OnDrive("new.txt"), "at", u"z"));
    EXPECT_EQ(Hex(ReadBytes("new.txt")), Hex(std::string("\xFF\xFEz\0", 4)));
    ASSERT_TRUE(WriteText(OnDrive("new.txt"), "wt", u""));
    EXPECT_EQ(Hex(ReadBytes("new.txt")), Hex("\xEF\xBB\xBF"));
}

TEST_F(TextFileTest, ReadTextFileFollowsTheMark) {
    struct Case {
        const char* name;
        std::string bytes;
        uint32_t codePage;
        std::u16string text;
    };
    const Case cases[] = {
        {"utf8 mark only", "\xEF\xBB\xBF", 1252, u""},
        {"utf16le mark only", "\xFF\xFE", 1252, u""},
        {"empty", "", 1252, u""},
        {"utf8",
         "\xEF\xBB\xBF"
         "a\r\nb\r\xC3\xA4",
         1252, u"a\nb\r\u00E4"},
        {"utf16le",
         std::string("\xFF\xFE"
                     "a\0\r\0\n\0\xE5\x65",
                     10),
         1252, u"a\n\u65E5"},
        {"ansi 1252", "caf\xE9\r\n\xFF", 1252, u"caf\u00E9\n\u00FF"},
        {"ansi 932", "\x93\xFA\x96\x7B\r\nx", 932, u"\u65E5\u672C\nx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextFileOps::SetAnsiCodePage(c.codePage);
        WriteBytes("in.txt", c.bytes);
        std::unique_ptr<char16_t[]> text = TextFileOps::ReadTextFile(OnDrive("in.txt"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::u16string(text.get()), c.text);
    }
    EXPECT_EQ(TextFileOps::ReadTextFile(OnDrive("missing.txt")), nullptr);
    EXPECT_EQ(TextFileOps::ReadTextFile(u""), nullptr);

    WriteBytes("utf32.txt", std::string("\xFF\xFE\x00\x00", 4));
    uint32_t kind = 0, length = 0;
    ASSERT_TRUE(TextFileOps::DetectFileEncoding(OnDrive("utf32.txt"), &kind, &length, nullptr));
    EXPECT_EQ(kind, 5u);
    EXPECT_EQ(length, 4u);
    EXPECT_FALSE(TextFileOps::DetectFileEncoding(OnDrive("missing.txt"), &kind, &length, nullptr));
}

TEST_F(TextFileTest, LineAndCharacterReaders) {
    char16_t line[16];
    {
        WriteBytes("unicode.txt",
                   "\xEF\xBB\xBF"
                   "one\r\n\r\ntwo\xF0\x9F\x98\x80");
        uint32_t kind = 0;
        std::unique_ptr<TextStream> in =
            TextFileOps::OpenTextFileForRead(OnDrive("unicode.txt"), &kind, nullptr, nullptr);
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(kind, 1u);
        ASSERT_NE(TextFileOps::FileGetLine(in.get(), kind, line, 16), nullptr);
        EXPECT_EQ(std::u16string(line), u"one");
        ASSERT_NE(TextFileOps::FileGetLine(in.get(), kind, line, 16), nullptr);
        EXPECT_EQ(std::u16string(line), u"");
        ASSERT_NE(TextFileOps::FileGetLine(in.get(), kind, line, 4), nullptr);  // cut at n - 1
        EXPECT_EQ(std::u16string(line), u"two");
        ASSERT_NE(TextFileOps::FileGetLine(in.get(), kind, line, 16), nullptr);  // last line, no line feed
        EXPECT_EQ(std::u16string(line), u"\U0001F600");
        EXPECT_EQ(TextFileOps::FileGetLine(in.get(), kind, line, 16), nullptr);
    }
    {
        // ANSI 932: a double-byte character is one character; CR LF reads as LF.
        TextFileOps::SetAnsiCodePage(932);
        WriteBytes("ansi.txt",
                   "\x93\xFA"
                   "a\r\n\x96\x7B");
        uint32_t kind = 9;
        std::unique_ptr<TextStream> in = TextFileOps::OpenTextFileForRead(OnDrive("ansi.txt"), &kind, nullptr, nullptr);
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(kind, 0u);
        char16_t ch[2] = {1, 1};
        EXPECT_EQ(TextFileOps::FileGetChar(in.get(), kind, ch), u'\u65E5');
        EXPECT_EQ(ch[0], u'\u65E5');
        EXPECT_EQ(ch[1], 0);
        ASSERT_NE(TextFileOps::FileGetLine(in.get(), kind, line, 16), nullptr);
        EXPECT_EQ(std::u16string(line), u"a");
        EXPECT_EQ(TextFileOps::FileGetChar(in.get(), kind, ch), u'\u672C');
        EXPECT_EQ(TextFileOps::FileGetChar(in.get(), kind, ch), 0xFFFF);
        EXPECT_EQ(ch[0], 0);
        EXPECT_EQ(TextFileOps::FileGetLine(in.get(), kind, line, 16), nullptr);
    }
    {
        // A byte 0xFF is an ordinary character; only the end gives 0xFFFF.
        TextFileOps::SetAnsiCodePage(1252);
        WriteBytes("ff.txt", "\xFFz");
        std::unique_ptr<TextStream> in = TextFileOps::OpenTextFileForRead(OnDrive("ff.txt"), nullptr, nullptr, nullptr);
        ASSERT_NE(in, nullptr);
        char16_t ch[2];
        EXPECT_EQ(TextFileOps::FileGetChar(in.get(), 0, ch), u'\u00FF');
        EXPECT_EQ(TextFileOps::FileGetChar(in.get(), 0, ch), u'z');
        EXPECT_EQ(TextFileOps::FileGetChar(in.get(), 0, ch), 0xFFFF);
    }
    char16_t ch[2];
    EXPECT_EQ(TextFileOps::FileGetChar(nullptr, 1, ch), 0xFFFF);
    EXPECT_EQ(TextFileOps::FileGetLine(nullptr, 1, line, 16), nullptr);
}

TEST_F(TextFileTest, PrintingFamilyConvertsInAnsiMode) {
    TextFileOps::SetAnsiCodePage(932);
    uint32_t code = 77;
    std::unique_ptr<TextStream> out =
        TextFileOps::OpenTextFile(String(u"[ansi]") + OnDrive("p.txt"), "wt", 1, &code, nullptr, nullptr);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(code, 0u);
    EXPECT_EQ(TextFileOps::FilePrintfTwoStrings(out.get(), code, u"%s=%s\n", u"\u65E5", u"100%d"), 9);
    EXPECT_EQ(TextFileOps::FilePrintfDouble(out.get(), code, u"%.2f;", 2.5), 5);
    EXPECT_EQ(TextFileOps::FilePrintf(out.get(), code, u"100%%"), 4);
    ASSERT_TRUE(out->Close());
    EXPECT_EQ(Hex(ReadBytes("p.txt")), Hex("\x93\xFA=100%d\r\n2.50;100%"));

    out = TextFileOps::OpenTextFile(OnDrive("u.txt"), "wt", 1, &code, nullptr, nullptr);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(TextFileOps::FilePrintfEightStrings(out.get(), code, u"%s%s%s%s%s%s%s%s", u"1", u"2", u"3", u"4", u"5",
                                                  u"6", u"7", u"\u00E4"),
              8);
    ASSERT_TRUE(out->Close());
    EXPECT_EQ(Hex(ReadBytes("u.txt")), Hex("\xEF\xBB\xBF"
                                           "1234567\xC3\xA4"));
    EXPECT_EQ(TextFileOps::FilePrintfString(nullptr, 1, u"%s", u"x"), -1);
}

TEST_F(TextFileTest, WholeFiles) {
    size_t size = 77;
    WriteBytes("empty.bin", "");
    std::unique_ptr<uint8_t[]> bytes = TextFileOps::ReadWholeFile(OnDrive("empty.bin"), &size);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 0);

    // Binary: no mark, CR LF kept as it is, into a folder that is made.
    const std::string data("a\r\n\0\xFF", 5);
    ASSERT_TRUE(TextFileOps::WriteWholeFile(OnDrive("sub/dir/data.bin"), data.data(), data.size()));
    EXPECT_EQ(ReadBytes("sub/dir/data.bin"), data);
    bytes = TextFileOps::ReadWholeFileGlobal(OnDrive("SUB/dir/DATA.bin"), &size);
    ASSERT_NE(bytes, nullptr);
    ASSERT_EQ(size, data.size());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes.get()), size + 2), data + std::string(2, '\0'));

    EXPECT_EQ(TextFileOps::ReadWholeFile(OnDrive("missing.bin"), &size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(TextFileOps::ReadWholeFile(u"", &size), nullptr);
    EXPECT_FALSE(TextFileOps::WriteWholeFile(OnDrive(""), "x", 1));  // a folder
    EXPECT_FALSE(TextFileOps::WriteWholeFile(u"", "x", 1));
}

TEST_F(TextFileTest, TruncateAfterLastLineFeed) {
    struct Case {
        const char* name;
        std::string bytes;
        bool cut;
        std::string after;
    };
    const Case cases[] = {
        {"plain", "a\nb\nrest", true, "a\nb\n"},
        {"ends with a line feed", "a\nb\n", false, "a\nb\n"},
        {"no line feed", "abc", false, "abc"},
        {"utf8", "\xEF\xBB\xBFx\r\ny\xC3\xA4", true, "\xEF\xBB\xBFx\r\n"},
        {"utf8 mark only", "\xEF\xBB\xBF", false, "\xEF\xBB\xBF"},
        {"utf16le", std::string("\xFF\xFEx\0\n\0y\0", 8), true, std::string("\xFF\xFEx\0\n\0", 6)},
        // 0A 01 is a character, not a line feed.
        {"utf16le unit", std::string("\xFF\xFE\n\0\n\x01", 6), true, std::string("\xFF\xFE\n\0", 4)},
        {"utf16le ends with one", std::string("\xFF\xFEx\0\n\0", 6), false, std::string("\xFF\xFEx\0\n\0", 6)},
        {"utf16be not scanned", std::string("\xFE\xFF\0\n\0y", 6), false, std::string("\xFE\xFF\0\n\0y", 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes("t.txt", c.bytes);
        EXPECT_EQ(TextFileOps::TruncateAfterLastLineFeed(OnDrive("t.txt")), c.cut);
        EXPECT_EQ(Hex(ReadBytes("t.txt")), Hex(c.after));
    }
    EXPECT_FALSE(TextFileOps::TruncateAfterLastLineFeed(OnDrive("missing.txt")));
}

// A clipboard of one text per format, standing in for the windowed one.
class MemoryClipboard : public platform::Clipboard {
public:
    bool SetText(uint32_t format, const String& text) override {
        m_format = format;
        m_text = text;
        return true;
    }
    bool GetText(uint32_t format, String& text) override {
        if (format != m_format) return false;
        text = m_text;
        return true;
    }
    uint32_t m_format = 0;
    String m_text;
};

TEST_F(TextFileTest, CopyFileToClipboardTakesOnlyUtf16LeFiles) {
    EXPECT_FALSE(TextFileOps::CopyFileToClipboard(nullptr, 13, OnDrive("x.txt")));  // no clipboard
    MemoryClipboard clipboard;
    platform::Clipboard* previous = platform::SetClipboard(&clipboard);
    clipboard.SetText(13, u"before");

    WriteBytes("grid.txt", std::string("\xFF\xFE"
                                       "a\0\t\0\xE5\x65\r\0\n\0",
                                       12));
    EXPECT_TRUE(TextFileOps::CopyFileToClipboard(nullptr, 13, OnDrive("grid.txt")));
    EXPECT_EQ(clipboard.m_text, u"a\t\u65E5\n");

    const std::pair<const char*, std::string> refused[] = {{"utf8.txt",
                                                            "\xEF\xBB\xBF"
                                                            "abc"},
                                                           {"short.txt", "\xFF"},
                                                           {"plain.txt", "abc"}};
    for (const auto& [name, bytes] : refused) {
        clipboard.SetText(13, u"before");
        WriteBytes(name, bytes);
        EXPECT_FALSE(TextFileOps::CopyFileToClipboard(nullptr, 13, OnDrive(name))) << name;
        EXPECT_EQ(clipboard.m_text, u"") << name;  // emptied all the same
    }
    EXPECT_FALSE(TextFileOps::CopyFileToClipboard(nullptr, 13, OnDrive("missing.txt")));
    platform::SetClipboard(previous);
}

TEST(TextFileCsv, SplitCsvLine) {
    struct Case {
        std::u16string line;
        char16_t separator;
        std::vector<String> fields;
    };
    const Case cases[] = {
        {u"", u',', {}},
        {u"\"abc", u',', {u"abc"}},
        {u"\"a\"x,b", u',', {u"a", u"b"}},
        {u",", u',', {u"", u""}},
        {u"a,,b", u',', {u"a", u"", u"b"}},
        {u"a,", u',', {u"a", u""}},
        {u"\"x,\"\"y\"\"\",z", u',', {u"x,\"y\"", u"z"}},
        {u"\"a\",", u',', {u"a", u""}},
        {u"\"a\"", u',', {u"a"}},
        {u"\"a\"junk", u',', {u"a"}},
        {u"\"\"", u',', {u""}},
        {u"a\"b, c ", u',', {u"a\"b", u" c "}},
        {u"a;\"b;c\";d", u';', {u"a", u"b;c", u"d"}},
        {u"a,\"b", u',', {u"a", u"b"}},
    };
    for (const Case& c : cases) {
        std::vector<String> fields = {u"old"};
        TextFileOps::SplitCsvLine(c.line, fields, c.separator);
        EXPECT_EQ(fields, c.fields) << String(c.line).ToUtf8();
    }
}

TEST(TextFileCsv, ColumnsAndBracketedTexts) {
    struct Case {
        std::vector<int> columns;
        std::vector<String> fields;
    };
    const Case cases[] = {
        {{1, 3}, {u"b", u"d"}},
        {{-1, -2, 0, 2, 2}, {u"", u"", u"a", u"c", u"c"}},
        {{}, {}},
        {{3, 7}, {u"d"}},
    };
    for (const Case& c : cases) {
        std::vector<String> fields = {u"old"};
        TextFileOps::SplitCsvColumns(u"a,b,\"c\",d", fields, c.columns, u',');
        EXPECT_EQ(fields, c.fields);
    }

    std::vector<String> out = {u"old"};
    TextFileOps::ExtractBetween(u"x[a]y[ b ]z[ c", u'[', u']', out, false);
    EXPECT_EQ(out, (std::vector<String>{u"a", u" b "}));
    TextFileOps::ExtractBetween(u"x[a]y[ b ]z[]<", u'[', u']', out, true);
    EXPECT_EQ(out, (std::vector<String>{u"a", u"b", u""}));
    TextFileOps::ExtractBetween(u"none", u'[', u']', out, true);
    EXPECT_TRUE(out.empty());
}

TEST(TextFileConversions, AllocFormsAndBase64Text) {
    std::unique_ptr<char16_t[]> wide;
    EXPECT_EQ(TextFileOps::Utf8ToWideAlloc("a\xC3\xA4", wide), 4);
    EXPECT_EQ(std::u16string(wide.get()), u"a\u00E4");
    std::unique_ptr<char[]> narrow;
    EXPECT_EQ(TextFileOps::WideToUtf8Alloc(u"\u65E5", narrow), 3);
    EXPECT_STREQ(narrow.get(), "\xE6\x97\xA5");
    EXPECT_EQ(TextFileOps::Utf8ToWideAlloc(nullptr, wide), 0);
    EXPECT_EQ(std::u16string(wide.get()), u"a\u00E4");  // untouched

    TextFileOps::SetAnsiCodePage(932);
    EXPECT_EQ(TextFileOps::AnsiToWideAlloc("\x93\xFA"
                                           "a",
                                           wide),
              4);
    EXPECT_EQ(std::u16string(wide.get()), u"\u65E5a");
    EXPECT_EQ(TextFileOps::AnsiToUtf8Alloc("\x93\xFA", narrow), 3);
    EXPECT_STREQ(narrow.get(), "\xE6\x97\xA5");
    TextFileOps::SetAnsiCodePage(0);

    std::u16string back;
    TextFileOps::Utf8ToWideString("x\xC3\xA4", back);
    EXPECT_EQ(back, u"x\u00E4");
    std::string bytes = "old";
    TextFileOps::WideToUtf8String(u"", bytes);
    EXPECT_EQ(bytes, "");

    EXPECT_EQ(TextFileOps::EncodeBase64Text(u"\u65E5\u672C"), u"5pel5pys");
    EXPECT_EQ(TextFileOps::DecodeBase64Text(u"5pel5pys"), u"\u65E5\u672C");
    EXPECT_EQ(TextFileOps::DecodeBase64Text(u"not base64!"), u"");
    EXPECT_EQ(TextFileOps::EncodeBase64Text(u""), u"");
}

}  // namespace
