// Printable text tables: character widths (full and wide count two), cut and padded cells,
// frames and rules, margins and blank lines, pages with repeated header rows and blank rows,
// the page placeholder in header and footer lines, and the shapes and files that fail.
#include "core/value.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "value_test_support.h"

namespace {

using platform::String;
using value_test::Numbers;

std::string Utf8(std::u16string_view text) { return platform::Utf16ToUtf8(text); }

CNValue L(const char16_t* literal) {
    CNValue v;
    v.ParseLiteral(literal, CNValue::LiteralEscape::Plain);
    return v;
}

// The file without its UTF-8 mark, each CR LF shown as a line feed; "(no CR LF)" marks a lone LF.
std::string ReadPrinted(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string bytes = buffer.str();
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) out += "(no CR LF)";
        out += bytes[i];
    }
    return out;
}

// The options of SavePrintText, with the defaults of a plain table.
struct Print {
    const char16_t* widths = u"c(4,6)";
    const char16_t* frame = u"";
    uint32_t headerRows = 0;
    const char16_t* headerLeft = u"";
    const char16_t* headerCentre = u"";
    const char16_t* headerRight = u"";
    const char16_t* footerLeft = u"";
    const char16_t* footerCentre = u"";
    const char16_t* footerRight = u"";
    int32_t leftMargin = 0;
    int32_t topLines = 0;
    int32_t linesAfterHeader = 0;
    int32_t linesBeforeFooter = 0;
    int32_t bottomLines = 0;
    int32_t rowsPerPage = 0;
    bool paging = false;

    bool Save(const CNValue& table, const String& path) const {
        return table.SavePrintText(path, L(widths), frame, headerRows, headerLeft, headerCentre, headerRight,
                                   footerLeft, footerCentre, footerRight, leftMargin, topLines, linesAfterHeader,
                                   linesBeforeFooter, bottomLines, rowsPerPage, paging);
    }
};

// A table of one column whose rows are the texts.
CNValue Column(const std::vector<std::u16string>& rows) {
    CNValue t;
    const uint32_t sizes[2] = {1, static_cast<uint32_t>(rows.size())};
    t.SetDimensions(2, sizes);
    for (uint32_t i = 0; i < rows.size(); ++i) t.SetStringAt(rows[i], i);
    return t;
}

// ---- Widths and cells.

TEST(ValuePrintText, TextWidthsFromEastAsianWidth) {
    const struct {
        std::u16string text;
        uint32_t width;
    } cases[] = {
        {u"", 0},
        {u"abc", 3},
        {u"\u65E5\u672C", 4},               // wide
        {u"\uFF21\uFF22", 4},               // full-width Latin
        {u"\uFF71\uFF72", 2},               // half-width katakana
        {u"\u03B1\u00E9", 2},               // ambiguous and neutral count 1
        {u"\U0002000B", 2},                 // a wide character above U+FFFF, one character
        {u"\U0001F600x", 3},                // a wide emoji
        {std::u16string(1, u'\xD800'), 1},  // a lone surrogate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        EXPECT_EQ(CNValue::GetTextWidth(c.text), c.width);
    }
    const struct {
        std::u16string text;
        uint32_t limit;
        std::u16string left;
    } cuts[] = {
        {u"abc", 2, u"ab"},
        {u"abc", 0, u""},
        {u"", 5, u""},
        {u"\u65E5\u672C", 3, u"\u65E5"},  // the second would pass the limit
        {u"\u65E5\u672C", 4, u"\u65E5\u672C"},
        {u"a\u65E5", 2, u"a"},
        {u"\U0002000Ba", 2, u"\U0002000B"},
        {u"\U0002000Ba", 1, u""},
    };
    for (const auto& c : cuts) {
        SCOPED_TRACE(Utf8(c.text));
        EXPECT_EQ(CNValue::LeftByWidth(c.text, c.limit), c.left);
    }
}

TEST(ValuePrintText, FitColumnTextsCutsAndPads) {
    struct Case {
        const char16_t* text;
        double width;
        bool ellipsis;
        std::u16string fitted;
    };
    const std::vector<Case> cases = {
        {u"abc", 3, true, u"abc"},
        {u"ab", 5, true, u"ab   "},
        {u"abcdefg", 5, true, u"abc.."},
        {u"abcdefg", 3, true, u"a.."},
        {u"abcdefg", 2, true, u"ab"},
        {u"abcdefg", 5, false, u"abcde"},
        {u"abc", 0, true, u""},
        {u"abc", -4, true, u""},
        {u"abc", 2.9, true, u"ab"},
        {u"\u65E5\u672C\u8A9E", 6, true, u"\u65E5\u672C\u8A9E"},
        {u"\u65E5\u672C\u8A9E", 4, true, u"\u65E5.."},
        // A wide character that would pass the column is cut before it and the cell padded.
        {u"\u65E5\u672C\u8A9E", 5, true, u"\u65E5.. "},
        {u"\u65E5\u672C\u8A9E", 3, false, u"\u65E5 "},
        {u"a\u65E5", 2, false, u"a "},
        {u"\u65E5", 1, false, u" "},
    };
    CNValue row;
    CNValue widths;
    row.SetArraySize(static_cast<uint32_t>(cases.size()));
    widths.SetArraySize(static_cast<uint32_t>(cases.size()));
    int64_t total = 0;
    for (uint32_t i = 0; i < cases.size(); ++i) {
        row.SetStringAt(cases[i].text, i);
        widths.SetNumberAt(cases[i].width, i);
        total += cases[i].width > 0 ? static_cast<int64_t>(cases[i].width) : 0;
    }
    for (const bool ellipsis : {true, false}) {
        CNValue fitted;
        const uint32_t sum = CNValue::FitColumnTexts(row, fitted, widths, ellipsis);
        EXPECT_EQ(sum, total);
        ASSERT_TRUE(fitted.IsSameShape(row));
        for (uint32_t i = 0; i < cases.size(); ++i) {
            if (cases[i].ellipsis != ellipsis) continue;
            SCOPED_TRACE(Utf8(cases[i].text) + " in " + std::to_string(cases[i].width));
            EXPECT_EQ(fitted.GetText(i), cases[i].fitted);
            EXPECT_EQ(CNValue::GetTextWidth(fitted.GetText(i).view()),
                      cases[i].width > 0 ? static_cast<uint32_t>(cases[i].width) : 0u);
        }
    }
    // Display texts of other kinds; a table keeps its shape; result may be the table.
    CNValue table = L(u"c(c(1.5,T),c(#N/A#,\"long text\"))");
    EXPECT_EQ(CNValue::FitColumnTexts(table, table, L(u"c(3,4)"), true), 7u);
    EXPECT_EQ(Utf8(table.ToLiteral(CNValue::LiteralEscape::Plain).view()),
              "c(c(\"1.5\",\"T  \"),c(\"N/A \",\"lo..\"))");

    CNValue untouched(u"x");
    EXPECT_EQ(CNValue::FitColumnTexts(value_test::Counting({1, 1, 2}), untouched, L(u"c(3)"), true), 0u);
    EXPECT_TRUE(untouched.IsEmpty());
}

TEST(ValuePrintText, PageLinesAndFramePieces) {
    struct Case {
        int length;
        const char16_t* left;
        const char16_t* centre;
        const char16_t* right;
        uint32_t page;
        const char16_t* line;
    };
    const std::vector<Case> cases = {
        {10, u"L", u"", u"", 1, u"L         "},
        {10, u"", u"[%PAGE%]", u"", 12, u"    12    "},
        {10, u"", u"", u"R", 1, u"         R"},
        {10, u"L", u"C", u"R", 1, u"L   C    R"},
        {10, u"0123456789AB", u"", u"", 1, u"0123456789"},
        {8, u"abcdef", u"", u"xyz", 1, u"abcdexyz"},
        {8, u"[%PAGE%]/[%PAGE%]", u"", u"", 3, u"3/3     "},
        {3, u"", u"wide text", u"", 1, u"wid"},
        {6, u"", u"%d%s", u"", 1, u" %d%s "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.line));
        String line(c.length, u' ');
        CNValue::FillPageLine(line, c.left, c.centre, c.right, c.page);
        EXPECT_EQ(line, c.line);
    }
    std::vector<String> pieces;
    CNValue::SplitByString(u"a,,b,", u",", pieces);
    EXPECT_EQ(pieces, (std::vector<String>{u"a", u"", u"b", u""}));
    CNValue::SplitByString(u"a--b", u"--", pieces);
    EXPECT_EQ(pieces, (std::vector<String>{u"a", u"b"}));
    CNValue::SplitByString(u"abc", u"", pieces);
    EXPECT_EQ(pieces, (std::vector<String>{u"abc"}));
}

// ---- Whole files.

struct FileCase {
    const char* name;
    CNValue table;
    Print print;
    std::string printed;
};

TEST(ValuePrintText, LayoutsOfWholeFiles) {
    testsupport::TempDir dir("value_print");
    const CNValue plain = L(u"c(c(\"a\",\"bb\",\"ccc\"),c(\"x\",\"yy\",\"zzz\"))");
    const CNValue headed = L(u"c(c(\"h1\",\"a\",\"b\"),c(\"h2\",\"x\",\"y\"))");
    std::vector<std::u16string> eleven = {u"H"};
    for (int i = 1; i <= 10; ++i) eleven.push_back(u"r" + String(platform::Format(u"%d", i)).str());

    std::vector<FileCase> cases;
    cases.push_back({"plain table: blank, cell, blank per column", plain, Print{},
                     " a     x      \n"
                     " bb    yy     \n"
                     " ccc   zzz    \n"});
    Print framed;
    framed.widths = u"c(2,3)";
    framed.frame = u"=,|,-,|,.,+,~";
    framed.headerRows = 1;
    cases.push_back({"every frame piece", headed, framed,
                     "============\n"
                     "| h1 + h2  |\n"
                     "~~~~~~~~~~~~\n"
                     "| a  + x   |\n"
                     "............\n"
                     "| b  + y   |\n"
                     "------------\n"});
    Print separated;
    separated.widths = u"c(2,3)";
    separated.frame = u",,,,,|";
    cases.push_back({"column separator only", headed, separated,
                     " h1 | h2  \n"
                     " a  | x   \n"
                     " b  | y   \n"});
    Print rules;
    rules.widths = u"c(1)";
    rules.frame = u"\U0001F600xx,,-";  // the first character of a piece, a pair of units here
    cases.push_back({"rules with a character above U+FFFF", Column({u"v"}), rules,
                     "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\n"
                     " v \n"
                     "---\n"});
    Print margins;
    margins.widths = u"c(1)";
    margins.frame = u"-";
    margins.headerLeft = u"L";
    margins.footerRight = u"R";
    margins.leftMargin = 2;
    margins.topLines = 1;
    margins.linesAfterHeader = 1;
    margins.linesBeforeFooter = 1;
    margins.bottomLines = 1;
    cases.push_back({"margins and blank lines", Column({u"v"}), margins,
                     "\n"
                     "  L  \n"
                     "\n"
                     "  ---\n"
                     "   v \n"
                     "\n"
                     "    R\n"
                     "\n"});
    Print pages;
    pages.widths = u"c(3)";
    pages.headerRows = 1;
    pages.headerCentre = u"[%PAGE%]";
    pages.footerLeft = u"p[%PAGE%]";
    pages.rowsPerPage = 4;
    pages.paging = true;
    cases.push_back({"pages repeat the header rows; the last is filled with blank rows", Column(eleven), pages,
                     "  1  \n H   \n r1  \n r2  \n r3  \n r4  \np1   \n"
                     "  2  \n H   \n r5  \n r6  \n r7  \n r8  \np2   \n"
                     "  3  \n H   \n r9  \n r10 \n     \n     \np3   \n"});
    Print onePage = pages;
    onePage.paging = false;
    onePage.headerCentre = u"";
    onePage.footerLeft = u"";
    cases.push_back({"without paging one page, filled up to rows per page", Column({u"H", u"a", u"b"}), onePage,
                     " H   \n a   \n b   \n     \n     \n"});
    Print blankRules = onePage;
    blankRules.frame = u",,-,,.,,~";
    cases.push_back({"rules after blank rows", Column({u"H", u"a"}), blankRules,
                     " H   \n~~~~~\n a   \n-----\n     \n.....\n     \n.....\n     \n.....\n"});
    Print percent;
    percent.widths = u"c(3)";
    percent.frame = u"%";
    percent.footerLeft = u"%s";
    cases.push_back({"percent signs are plain text", Column({u"%d"}), percent, "%%%%%\n %d  \n%s   \n"});
    Print oneRow;
    oneRow.widths = u"c(1,1)";
    cases.push_back({"one-dimensional value is one row", L(u"c(1,2)"), oneRow, " 1  2 \n"});

    int index = 0;
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.path() + "/p" + std::to_string(index++) + ".txt";
        ASSERT_TRUE(c.print.Save(c.table, String::FromUtf8(path)));
        EXPECT_EQ(ReadPrinted(path), c.printed);
    }
}

TEST(ValuePrintText, ShapesAndFilesThatFail) {
    testsupport::TempDir dir("value_print_fail");
    const std::string path = dir.path() + "/never.txt";
    const Print print;
    EXPECT_FALSE(print.Save(value_test::Counting({2, 2, 2}), String::FromUtf8(path)));
    EXPECT_FALSE(print.Save(CNValue(), String::FromUtf8(path)));
    EXPECT_FALSE(print.Save(value_test::Counting({2, 0}), String::FromUtf8(path)));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(print.Save(Numbers({1}), String()));
    EXPECT_FALSE(print.Save(Numbers({1}), u"/dev/full"));
}

}  // namespace
