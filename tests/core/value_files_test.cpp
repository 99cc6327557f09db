// Values in text and CSV files: the reader's dialect over a table of small fixture files (short
// rows, empty lines, trailing separators, quotes, headers, markers with surrogate pairs, encodings),
// the writer's cells and rows, written CSV read back by Python's csv module, and the failures.
#include "core/value.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"
#include "value_test_support.h"

namespace {

using platform::String;
using value_test::Numbers;

std::string Utf8(std::u16string_view text) { return platform::Utf16ToUtf8(text); }

const std::string kBom = "\xEF\xBB\xBF";

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

String PathOf(const std::string& path) { return String::FromUtf8(path); }

// A table as "<columns>x<rows>: r0c0|r0c1 / r1c0|r1c1"; non-string cells in angle brackets by
// their type name; any other shape as its dimension count and literal.
std::string TableText(const CNValue& v) {
    if (v.GetDimensionCount() != 2) {
        return "dims " + std::to_string(v.GetDimensionCount()) + " " +
               Utf8(v.ToLiteral(CNValue::LiteralEscape::Plain).view());
    }
    const uint32_t columns = v.GetDimensionSize(0);
    const uint32_t rows = v.GetDimensionSize(1);
    std::string out = std::to_string(columns) + "x" + std::to_string(rows);
    for (uint32_t r = 0; r < rows; ++r) {
        out += r == 0 ? ": " : " / ";
        for (uint32_t c = 0; c < columns; ++c) {
            if (c > 0) out += "|";
            const uint32_t i = c * rows + r;
            out += v.IsStringAt(i) ? Utf8(v.GetText(i).view()) : "<" + Utf8(v.GetTypeName(i)) + ">";
        }
    }
    return out;
}

// ---- Reading CSV.

struct CsvReadCase {
    const char* name;
    std::string bytes;  // the whole file
    bool header;
    std::u16string start;
    std::u16string end;
    const char* table;  // TableText of the value
    const char* names;  // literal of the header value; null: left as it was
};

TEST(ValueCsvRead, FixtureFilesOfTheDialect) {
    testsupport::TempDir dir("value_csv_read");
    ASSERT_FALSE(dir.path().empty());
    const std::vector<CsvReadCase> cases = {
        {"short row filled with empty strings", "a,b\nc\n", false, u"", u"", "2x2: a|b / c|", nullptr},
        {"empty lines are no rows", "a,b\n\n\nc,d\n", false, u"", u"", "2x2: a|b / c|d", nullptr},
        {"trailing separator adds an empty cell", "a,b,\n", false, u"", u"", "3x1: a|b|", nullptr},
        {"trailing separator at the end of the file", "a,", false, u"", u"", "2x1: a|", nullptr},
        {"empty cells between separators", ",,x\n", false, u"", u"", "3x1: ||x", nullptr},
        {"quoted separator is text", "\"x,y\",z\n", false, u"", u"", "2x1: x,y|z", nullptr},
        {"closing quote drops the rest of the cell", "\"ab\"cd,e\n", false, u"", u"", "2x1: ab|e", nullptr},
        {"quote inside a plain cell is text", "a\"b,c", false, u"", u"", "2x1: a\"b|c", nullptr},
        {"line feed inside quotes ends the row", "\"a\nb\",c\n", false, u"", u"", "2x2: a| / b\"|c", nullptr},
        {"numbers stay strings", "12,3.5\n", false, u"", u"", "2x1: 12|3.5", nullptr},
        {"CR LF is one line feed", "a,b\r\nc,d\r\n", false, u"", u"", "2x2: a|b / c|d", nullptr},
        {"lone CR is text", "a\rb\n", false, u"", u"", "1x1: a\rb", nullptr},
        {"UTF-8 with its mark", kBom + "\xE6\x97\xA5,\xC3\xA9\n", false, u"", u"", "2x1: \xE6\x97\xA5|\xC3\xA9",
         nullptr},
        {"UTF-16LE with its mark",
         std::string("\xFF\xFE"
                     "a\0,\0b\0\n\0",
                     10),
         false, u"", u"", "2x1: a|b", nullptr},
        {"header row goes to the header value", "h1,h2\n1,2\n3,4\n", true, u"", u"", "2x2: 1|2 / 3|4",
         "c(\"h1\",\"h2\")"},
        {"header only gives zero rows", "h1,h2\n", true, u"", u"", "2x0", "c(\"h1\",\"h2\")"},
        {"header shorter than the data", "h1\n1,2\n", true, u"", u"", "2x1: 1|2", "c(\"h1\",\"\")"},
        {"trailing separator on the header adds no header cell", "h1,h2,\n1,2\n", true, u"", u"", "2x1: 1|2",
         "c(\"h1\",\"h2\")"},
        {"header after empty lines", "\n\nh\nv\n", true, u"", u"", "1x1: v", "\"h\""},
        {"empty file", "", false, u"", u"", "dims 1 #N/A#", nullptr},
        {"empty file with header keeps the header value", "", true, u"", u"", "dims 1 #N/A#", "\"untouched\""},
        {"only empty lines", "\n\n", false, u"", u"", "dims 1 #N/A#", nullptr},
        {"start marker line is skipped with what is before it", "junk,1\n[DATA]\na,b\n", false, u"[DATA]", u"",
         "2x1: a|b", nullptr},
        {"start marker followed by a comma", "[DATA],ignored\na\n", false, u"[DATA]", u"", "1x1: a", nullptr},
        {"start marker must end there", "[DATA]x\nskipped\n[DATA]\nb\n", false, u"[DATA]", u"", "1x1: b", nullptr},
        {"start marker at the end of the file", "x\n[DATA]", false, u"[DATA]", u"", "dims 1 #N/A#", nullptr},
        {"no start marker line gives no cells", "a,b\n", false, u"[X]", u"", "dims 1 #N/A#", nullptr},
        {"end marker line ends reading", "a,b\nEND\nc,d\n", false, u"", u"END", "2x1: a|b", nullptr},
        {"end marker followed by a comma", "a\nEND,x\nb\n", false, u"", u"END", "1x1: a", nullptr},
        {"end marker at the start of a cell", "a,END\nb\n", false, u"", u"END", "1x1: a", nullptr},
        {"longer word is read back as data", "ENDING,x\n", false, u"", u"END", "2x1: ENDING|x", nullptr},
        {"partial marker is read back as data", "ENx\nEN", false, u"", u"END", "1x2: ENx / EN", nullptr},
        {"end marker inside a cell is data", "aEND\n", false, u"", u"END", "1x1: aEND", nullptr},
        {"start and end marker", "a\n<s>\nb\n<e>\nc\n", false, u"<s>", u"<e>", "1x1: b", nullptr},
        {"surrogate pair end marker", kBom + "a\n\xF0\x9F\x98\x81x\n\xF0\x9F\x98\x80\nb\n", false, u"", u"\U0001F600",
         "1x2: a / \xF0\x9F\x98\x81x", nullptr},
        {"surrogate pair start marker", kBom + "x\n\xF0\x9F\x8C\x9F\na\n", false, u"\U0001F31F", u"", "1x1: a",
         nullptr},
    };
    int index = 0;
    for (const CsvReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.path() + "/case" + std::to_string(index++) + ".csv";
        WriteBytes(path, c.bytes);
        CNValue value(u"old");
        CNValue names(u"untouched");
        EXPECT_TRUE(value.LoadCsvFile(PathOf(path), c.header, &names, c.start, c.end));
        EXPECT_EQ(TableText(value), c.table);
        const std::string namesText = Utf8(names.ToLiteral(CNValue::LiteralEscape::Plain).view());
        EXPECT_EQ(namesText, c.names ? c.names : "\"untouched\"");
    }
}

TEST(ValueCsvRead, HeaderWithoutHeaderValueAndFailures) {
    testsupport::TempDir dir("value_csv_fail");
    const std::string path = dir.path() + "/h.csv";
    WriteBytes(path, "h1,h2\n1,2\n");
    CNValue value;
    ASSERT_TRUE(value.LoadCsvFile(PathOf(path), true, nullptr, u"", u""));
    EXPECT_EQ(TableText(value), "2x1: 1|2");

    CNValue kept(u"kept");
    EXPECT_FALSE(kept.LoadCsvFile(String(), false, nullptr, u"", u""));
    EXPECT_FALSE(kept.LoadCsvFile(PathOf(dir.path() + "/missing.csv"), false, nullptr, u"", u""));
    EXPECT_EQ(kept.GetText(0), u"kept");
}

TEST(ValueCsvRead, TableBeyondTheElementCapFails) {
    testsupport::TempDir dir("value_csv_cap");
    const std::string path = dir.path() + "/big.csv";
    WriteBytes(path, "a,b,c\nd,e,f\n");
    CNValue::SetMaxElementCount(5);
    CNValue value(u"old");
    EXPECT_FALSE(value.LoadCsvFile(PathOf(path), false, nullptr, u"", u""));
    CNValue::SetMaxElementCount(0);
    EXPECT_TRUE(value.IsEmpty());
}

// ---- Writing CSV.

struct CsvWriteCase {
    const char* name;
    std::function<CNValue()> make;
    bool header;
    std::function<CNValue()> names;  // null: no header value
    bool quoteAll;
    bool finalLineFeed;
    char16_t separator;
    std::string text;  // the file after its mark, CR LF written as \r\n
    bool rfc4180;      // Python's csv module reads the cells back as written
};

CNValue Literal(const char16_t* text) {
    CNValue v;
    v.ParseLiteral(text, CNValue::LiteralEscape::Plain);
    return v;
}

// Python's csv module reads each (file, separator) pair and prints every cell's UTF-8 bytes in
// hexadecimal, cells separated by blanks and rows by line feeds, each file after a "==" line, so
// no quoting can confuse the comparison. One run for all files: the interpreter starts slowly.
// status gets the shell's exit status (127: no python3).
std::string ReadWithPython(const std::string& folder, const std::vector<std::pair<std::string, char>>& files,
                           int& status) {
    const std::string script = folder + "/read_csv.py";
    WriteBytes(script,
               "import csv,sys\n"
               "args = sys.argv[1:]\n"
               "for path, sep in zip(args[0::2], args[1::2]):\n"
               "    print('==')\n"
               "    with open(path, newline='', encoding='utf-8-sig') as f:\n"
               "        for row in csv.reader(f, delimiter=sep):\n"
               "            print(' '.join(c.encode('utf-8').hex() or '-' for c in row))\n");
    std::string command = "python3 '" + script + "' 2>/dev/null";
    for (const auto& [path, separator] : files) command += " '" + path + "' '" + std::string(1, separator) + "'";
    FILE* pipe = popen(command.c_str(), "r");
    status = 127;
    if (!pipe) return std::string();
    std::string out;
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    const int result = pclose(pipe);
    status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return out;
}

// The rows and cells of a written table as ReadWithPython prints them.
std::string ExpectedPythonRows(const std::vector<std::vector<std::string>>& rows) {
    std::string out;
    for (const auto& row : rows) {
        std::string line;
        for (size_t i = 0; i < row.size(); ++i) {
            if (i > 0) line += ' ';
            std::string hex;
            for (const unsigned char ch : row[i]) {
                static const char digits[] = "0123456789abcdef";
                hex += digits[ch >> 4];
                hex += digits[ch & 15];
            }
            line += hex.empty() ? "-" : hex;
        }
        out += line + "\n";
    }
    return out;
}

TEST(ValueCsvWrite, CellsRowsAndHeadersReadBackByPython) {
    value_test::FixedZone zone;
    testsupport::TempDir dir("value_csv_write");
    const std::vector<CsvWriteCase> cases = {
        {"numbers as one row",
         [] {
             return Numbers({1, 2.5});
         },
         false, nullptr, false, false, u',', "1,2.5", true},
        {"separator in a cell is quoted", [] { return Literal(u"c(\"a,b\",\"c\")"); }, false, nullptr, false, false,
         u',', "\"a,b\",c", true},
        {"empty cell writes only its separator", [] { return Literal(u"c(\"a\",\"\",\"b\")"); }, false, nullptr, false,
         false, u',', "a,,b", true},
        {"quote all quotes empty cells too", [] { return Literal(u"c(\"a\",\"\",\"b\")"); }, false, nullptr, true,
         false, u',', "\"a\",\"\",\"b\"", true},
        {"display texts of none and bools", [] { return Literal(u"c(#N/A#,T,F)"); }, false, nullptr, false, false, u',',
         "N/A,T,F", true},
        {"time as its display text", [] { return CNValue(platform::FileTime{value_test::Utc(2024, 5, 17, 3)}); }, false,
         nullptr, false, false, u',', "#2024/05/17 12:00:00#", true},
        {"table by rows",
         [] {
             return value_test::Counting({2, 3});
         },
         false, nullptr, false, false, u',', "0,3\r\n1,4\r\n2,5", true},
        {"final line feed",
         [] {
             return value_test::Counting({2, 2});
         },
         false, nullptr, false, true, u',', "0,2\r\n1,3\r\n", true},
        {"header from the header value",
         [] {
             return value_test::Counting({2, 2});
         },
         true, [] { return Literal(u"c(\"x\",\"y,z\")"); }, false, false, u',', "x,\"y,z\"\r\n0,2\r\n1,3", true},
        {"header without header value is empty cells",
         [] {
             return value_test::Counting({3, 1});
         },
         true, nullptr, false, false, u',', ",,\r\n0,1,2", true},
        {"short header value gives empty cells",
         [] {
             return value_test::Counting({3, 1});
         },
         true, [] { return Literal(u"\"only\""); }, false, false, u',', "only,,\r\n0,1,2", true},
        {"other separator quotes only that one", [] { return Literal(u"c(\"a,b\",\"c;d\")"); }, false, nullptr, false,
         false, u';', "a,b;\"c;d\"", true},
        {"percent signs are plain text", [] { return Literal(u"c(\"5%s\",\"%d\")"); }, false, nullptr, false, false,
         u'%', "\"5%s\"%\"%d\"", false},
        {"quotes are not doubled",
         [] {
             CNValue v = Literal(u"c(\"\",\"c\")");
             v.SetStringAt(u"a\"b", 0);
             return v;
         },
         false, nullptr, false, false, u',', "a\"b,c", false},
        {"non-ASCII text", [] { return Literal(u"c(\"\u65E5\u672C\",\"\U0001F600\")"); }, false, nullptr, false, false,
         u',', "\xE6\x97\xA5\xE6\x9C\xAC,\xF0\x9F\x98\x80", true},
    };
    std::vector<std::pair<std::string, char>> pythonFiles;
    std::string pythonExpected;
    int index = 0;
    for (const CsvWriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.path() + "/out" + std::to_string(index++) + ".csv";
        const CNValue value = c.make();
        const CNValue names = c.names ? c.names() : CNValue();
        ASSERT_TRUE(value.SaveCsvFile(PathOf(path), c.header, c.names ? &names : nullptr, c.quoteAll, true,
                                      c.finalLineFeed, c.separator));
        EXPECT_EQ(ReadBytes(path), kBom + c.text);
        if (!c.rfc4180) continue;

        // What a reader of RFC 4180 files sees: the header row, then the rows of the table.
        std::vector<std::vector<std::string>> rows;
        const uint32_t columns = value.GetFirstDimensionSize();
        const uint32_t n = value.GetDimensionCount() == 1 ? 1 : value.GetDimensionSize(1);
        if (c.header) {
            rows.emplace_back();
            for (uint32_t col = 0; col < columns; ++col) rows.back().push_back(Utf8(names.GetText(col).view()));
        }
        for (uint32_t r = 0; r < n; ++r) {
            rows.emplace_back();
            for (uint32_t col = 0; col < columns; ++col) rows.back().push_back(Utf8(value.GetText(col * n + r).view()));
        }
        pythonFiles.emplace_back(path, static_cast<char>(c.separator));
        pythonExpected += "==\n" + ExpectedPythonRows(rows);

        // Our own reader gives the same table back (with the default separator only).
        if (c.separator == u',' && !c.header) {
            CNValue back;
            ASSERT_TRUE(back.LoadCsvFile(PathOf(path), false, nullptr, u"", u""));
            for (uint32_t col = 0; col < columns; ++col) {
                for (uint32_t r = 0; r < n; ++r) {
                    EXPECT_EQ(back.GetText(col * n + r), value.GetText(col * n + r)) << col << "," << r;
                }
            }
        }
    }
    int status = 0;
    const std::string read = ReadWithPython(dir.path(), pythonFiles, status);
    if (status == 127) GTEST_SKIP() << "python3 is not installed";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read, pythonExpected);
}

TEST(ValueCsvWrite, AppendEncodingPrefixAndFailures) {
    testsupport::TempDir dir("value_csv_fail");
    const std::string path = dir.path() + "/a.csv";
    const CNValue row = Numbers({1, 2});
    ASSERT_TRUE(row.SaveCsvFile(PathOf(path), false, nullptr, false, true, true, u','));
    ASSERT_TRUE(row.SaveCsvFile(PathOf(path), false, nullptr, false, false, false, u','));
    EXPECT_EQ(ReadBytes(path), kBom + "1,2\r\n1,2");

    const std::string wide = dir.path() + "/w.csv";
    ASSERT_TRUE(row.SaveCsvFile(PathOf("[utf16le]" + wide), false, nullptr, false, true, false, u','));
    EXPECT_EQ(ReadBytes(wide), std::string("\xFF\xFE"
                                           "1\0,\0"
                                           "2\0",
                                           8));

    const String target = PathOf(dir.path() + "/never.csv");
    EXPECT_FALSE(value_test::Counting({2, 2, 2}).SaveCsvFile(target, false, nullptr, false, true, false, u','));
    EXPECT_FALSE(CNValue().SaveCsvFile(target, false, nullptr, false, true, false, u','));
    EXPECT_FALSE(value_test::Counting({2, 0}).SaveCsvFile(target, false, nullptr, false, true, false, u','));
    EXPECT_FALSE(row.SaveCsvFile(String(), false, nullptr, false, true, false, u','));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/never.csv"));
    // A write that fails is no success.
    EXPECT_FALSE(row.SaveCsvFile(u"/dev/full", false, nullptr, false, true, false, u','));
}

TEST(ValueCsvWrite, TimesThroughADateTimeFormat) {
    testsupport::TempDir dir("value_csv_time");
    const std::string path = dir.path() + "/t.csv";
    CNValue row;
    row.SetArraySize(4);
    row.SetTimeAt(value_test::Utc(2024, 1, 15, 3, 4), 0);
    row.SetNumberAt(2.5, 1);
    row.SetStringAt(u"s", 2);  // element 3 stays none
    CNValue names;
    names.SetArraySize(2);
    names.SetTimeAt(value_test::Utc(2024, 7, 1, 22, 30), 0);
    names.SetStringAt(u"n", 1);

    util::DateTimeFormatOps::DATETIMEFORMAT format;
    format.Format = u"%Y-%m-%d %H:%M";
    format.TimeZone = u"Tokyo Standard Time";
    ASSERT_TRUE(row.SaveCsvFile(PathOf(path), true, &names, false, true, false, u',', &format));
    EXPECT_EQ(ReadBytes(path), kBom + "2024-07-02 07:30,n,,\r\n2024-01-15 12:04,2.5,s,N/A");

    // A zone that cannot be used writes the time cells empty.
    format.TimeZone = u"No Such Zone";
    ASSERT_TRUE(row.SaveCsvFile(PathOf(path), false, nullptr, true, true, false, u',', &format));
    EXPECT_EQ(ReadBytes(path), kBom + "\"\",\"2.5\",\"s\",\"N/A\"");
}

// ---- Text files.

TEST(ValueTextFile, LoadWholeOrByLines) {
    testsupport::TempDir dir("value_text");
    struct Case {
        const char* name;
        std::string bytes;
        bool split;
        const char* literal;
    };
    const std::vector<Case> cases = {
        {"whole text", "a\nb", false, "\"a\nb\""},
        {"two lines ended by line feeds give a last empty element", "a\nb\n", true, "c(\"a\",\"b\",\"\")"},
        {"no line feed is one element", "abc", true, "\"abc\""},
        {"empty lines are kept", "\n\nx", true, "c(\"\",\"\",\"x\")"},
        {"CR LF read as line feed", "a\r\nb", true, "c(\"a\",\"b\")"},
        {"UTF-8 mark", kBom + "\xE6\x97\xA5\n\xF0\x9F\x98\x80", true, "c(\"\xE6\x97\xA5\",\"\xF0\x9F\x98\x80\")"},
        {"empty file", "", false, "\"\""},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.path() + "/t" + std::to_string(index++) + ".txt";
        WriteBytes(path, c.bytes);
        CNValue value = Numbers({1, 2, 3});
        value.SetQuality(CNValue::kQualityGood);
        ASSERT_TRUE(value.LoadTextFile(PathOf(path), c.split));
        EXPECT_EQ(Utf8(value.ToLiteral(CNValue::LiteralEscape::Plain).view()), c.literal);
        EXPECT_EQ(value.GetQuality(), CNValue::kQualityUncertain);
    }
    CNValue kept(u"kept");
    EXPECT_FALSE(kept.LoadTextFile(String(), false));
    EXPECT_FALSE(kept.LoadTextFile(PathOf(dir.path() + "/missing.txt"), true));
    EXPECT_EQ(kept.GetText(0), u"kept");
}

TEST(ValueTextFile, SaveOneElementPerLine) {
    testsupport::TempDir dir("value_text_save");
    const std::string path = dir.path() + "/s.txt";
    CNValue value = Literal(u"c(\"a\",1,#N/A#,\"50%s%d\")");
    ASSERT_TRUE(value.SaveTextFile(PathOf(path)));
    EXPECT_EQ(ReadBytes(path), kBom + "a\r\n1\r\nN/A\r\n50%s%d");

    ASSERT_TRUE(CNValue().SaveTextFile(PathOf(path)));  // overwritten, nothing in it
    const std::string empty = ReadBytes(path);
    EXPECT_TRUE(empty.empty() || empty == kBom) << empty;

    const std::string ansi = dir.path() + "/ansi.txt";
    ASSERT_TRUE(Literal(u"c(\"x\",\"y\")").SaveTextFile(PathOf("[ansi]" + ansi)));
    EXPECT_EQ(ReadBytes(ansi), "x\r\ny");

    EXPECT_FALSE(value.SaveTextFile(String()));
    EXPECT_FALSE(value.SaveTextFile(u"/dev/full"));
}

}  // namespace
