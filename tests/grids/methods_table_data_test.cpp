// The grid's bulk text operations: range words, table reads and writes, real CSV files in a
// temporary folder, searches along a column, and grid lines of a range.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/message_box_sink.h"
#include "grids/cell_store.h"
#include "grids/filters/filter.h"
#include "grids/grid_ranges.h"
#include "methods_test_support.h"

using gridtest::List;
using gridtest::MakeGrid;
using methodtest::Bool;
using methodtest::Call;
using methodtest::Num;
using methodtest::TempDir;
using methodtest::Text;

namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string RangeText(const CNPGridObject::CRanges& ranges) {
    std::string out;
    for (const CNPGridObject::CRange* r : ranges) {
        out += std::to_string(r->m_row1) + ".." + std::to_string(r->m_row2) + "," + std::to_string(r->m_col1) + ".." +
               std::to_string(r->m_col2) + ";";
    }
    return out;
}

class CapturingSink : public core::MessageBoxSink {
public:
    void ShowMessageBox(const platform::String& text, const platform::String&, core::MessageIcon) override {
        shown.push_back(text.ToUtf8());
    }
    std::vector<std::string> shown;
};

}  // namespace

TEST(MethodsTableData, RangeWordsGiveTheirRectangles) {
    auto grid = MakeGrid(1, 2, 5, 4);
    struct Case {
        const char16_t* word;
        std::vector<double> numbers;
        const char* expected;
    } cases[] = {
        {u"cell", {2, 3}, "3..3,2..2;"},
        {u"ALL", {}, "0..4,0..3;"},
        {u"row", {1}, "1..1,0..3;"},
        {u"col", {}, "0..4,-1..-1;"},
        {u"range", {1, 2, 3, 4}, "2..4,1..3;"},
        {u"allandheader", {}, "-1..4,-2..3;"},
        {u"allandheaderx", {}, "-1..4,0..3;"},
        {u"allandheadery", {}, "0..4,-2..3;"},
        {u"headerx", {}, "-1..-1,0..3;"},
        {u"headery", {}, "0..4,-2..-1;"},
        {u"select", {}, ""},
    };
    for (const Case& c : cases) {
        std::deque<CNValue> values;
        CNValue::ArgumentList list;
        for (double n : c.numbers) values.emplace_back(n);
        for (CNValue& v : values) list.push_front(&v);
        CNPGridObject::CRanges ranges;
        ASSERT_TRUE(grid->GetRangesFromWords(c.word, list, ranges)) << platform::String(c.word).ToUtf8();
        EXPECT_EQ(RangeText(ranges), c.expected) << platform::String(c.word).ToUtf8();
        EXPECT_TRUE(list.empty());
    }
    CNValue::ArgumentList none;
    CNPGridObject::CRanges kept;
    kept.Add(new CNPGridObject::CRange(1, 1, 1, 1));
    EXPECT_FALSE(grid->GetRangesFromWords(u"everything", none, kept));
    EXPECT_EQ(kept.size(), 1u);
}

TEST(MethodsTableData, TablesReadShownRowsAndStackRowRanges) {
    auto grid = MakeGrid(0, 0, 5, 2);
    for (int r = 0; r < 5; ++r) grid->SetCellData(0, r, platform::String(std::to_string(r).c_str()).view());
    CNPGridObject::CRanges rows;
    rows.m_kind = CNPGridObject::CRanges::kKindRows;
    rows.Add(new CNPGridObject::CRange(0, 1, 0, 1));
    rows.Add(new CNPGridObject::CRange(2, 4, 0, 1));
    CNValue table;
    ASSERT_TRUE(grid->GetRangeData(table, rows));
    ASSERT_EQ(table.GetDimensionSize(0), 2u);
    ASSERT_EQ(table.GetDimensionSize(1), 5u);
    EXPECT_EQ(table.GetText(4), u"4");

    // A base filter that shows rows 3 and 1, in that order.
    CNValue base;
    base.SetArraySize(2);
    base.SetNumberAt(3, 0);
    base.SetNumberAt(1, 1);
    ASSERT_EQ(grid->GetRowFilter().SetBaseFilter(&base), 1);
    Call all(*grid, u"GetTableData", {CNValue(), Text(u"all")});
    ASSERT_TRUE(all.Ok());
    ASSERT_EQ(all.Arg(0).GetDimensionSize(1), 2u);
    EXPECT_EQ(all.Arg(0).GetText(0), u"3");
    EXPECT_EQ(all.Arg(0).GetText(1), u"1");
    EXPECT_FALSE(Call(*grid, u"GetTableData", {CNValue(), Text(u"cell"), Num(7), Num(7)}).Ok());
    EXPECT_FALSE(Call(*grid, u"GetTableData", {CNValue(), Text(u"nowhere")}).Ok());
}

TEST(MethodsTableData, SetTableDataResizesOrRefusesOtherShapes) {
    auto grid = MakeGrid(0, 0, 1, 1);
    CNValue table;
    const uint32_t sizes[2] = {2, 3};
    ASSERT_TRUE(table.SetDimensions(2, sizes));
    for (uint32_t i = 0; i < 6; ++i) table.SetStringAt(platform::String(std::to_string(i).c_str()).view(), i);
    EXPECT_TRUE(Call(*grid, u"SetTableData", {table, Num(1), Num(0)}).Ok());
    EXPECT_EQ(grid->GetColCount(), 3);
    EXPECT_EQ(grid->GetRowCount(), 3);
    EXPECT_EQ(grid->GetCellData(2, 0), u"3");  // element (1, 0)

    CapturingSink sink;
    core::SetMessageBoxSink(&sink);
    EXPECT_FALSE(Call(*grid, u"SetTableData", {List({u"a", u"b"})}).Ok());
    core::SetMessageBoxSink(nullptr);
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(grid->GetColCount(), 3);
    EXPECT_TRUE(Call(*grid, u"SetTableData", {CNValue()}).Ok());
    EXPECT_EQ(grid->GetRowCount(), 0);
}

TEST(MethodsTableData, RowDataWithAndWithoutResize) {
    auto grid = MakeGrid(1, 0, 2, 5);
    EXPECT_FALSE(grid->SetRowData(List({u"a"}), 4, false));
    EXPECT_TRUE(grid->SetRowData(List({u"a", u"b", u"c"}), -1, false));
    EXPECT_EQ(grid->GetCellData(2, -1), u"c");
    EXPECT_TRUE(grid->SetRowData(List({u"x", u"y"}), 4, true));
    EXPECT_EQ(grid->GetColCount(), 2);
    EXPECT_EQ(grid->GetRowCount(), 5);
    EXPECT_EQ(grid->GetCellData(1, 4), u"y");
    EXPECT_TRUE(grid->SetColData(List({u"1", u"2", u"3"}), -2, true));
    EXPECT_EQ(grid->GetHeaderColCount(), 2);
    EXPECT_EQ(grid->GetRowCount(), 3);
}

TEST(MethodsTableData, CsvSavesQuotedFieldsAndReadsThemBack) {
    TempDir dir;
    auto grid = MakeGrid(0, 0, 1, 4);
    const char16_t* texts[] = {u"a", u"b,c", u"", u"d"};
    for (int c = 0; c < 4; ++c) grid->SetCellData(c, 0, texts[c]);
    struct Case {
        bool quoteAll;
        const char16_t* separator;
        const char* expected;
    } cases[] = {
        {false, u",", "a,\"b,c\",,d"},
        {true, u",", "\"a\",\"b,c\",\"\",\"d\""},
        {false, u"\t", "a\t\"b,c\"\t\td"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.File("out.csv");
        ASSERT_TRUE(Call(*grid, u"SaveCsvFile",
                         {Text(platform::String(path.c_str()).c_str()), Bool(false), Bool(false), Bool(c.quoteAll),
                          Text(c.separator)})
                        .Ok());
        EXPECT_EQ(ReadBytes(path), std::string("\xEF\xBB\xBF") + c.expected) << c.expected;
    }
    // The comma form loads back into the same texts.
    const std::string path = dir.File("back.csv");
    ASSERT_TRUE(grid->SaveCsvFile(platform::String(path.c_str()), false, false, false, u',', false));
    auto loaded = MakeGrid(0, 0, 1, 1);
    ASSERT_TRUE(loaded->LoadCsvFile(platform::String(path.c_str()), true, true, -1, -1));
    EXPECT_EQ(loaded->GetColCount(), 4);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(loaded->GetCellData(c, 0), texts[c]);
    // A folder cannot be opened as the file.
    EXPECT_FALSE(Call(*grid, u"SaveCsvFile", {Text(platform::String(dir.Path().c_str()).c_str())}).Ok());
    EXPECT_FALSE(Call(*grid, u"LoadCsvFile", {Text(platform::String(dir.File("missing.csv").c_str()).c_str())}).Ok());
}

// Texts that once came back changed: a leading quote swallowed the next cell, a line feed split
// the row, a carriage return was dropped, inner quotes cut the text. Each is saved quoted with its
// quotes doubled, with and without quote-all, and reads back whole; plain texts stay plain.
TEST(MethodsTableData, CsvSavesEveryTextSoItReadsBackTheSame) {
    TempDir dir;
    const std::u16string texts[] = {u"\"abc", u"a\nb",  u"a\rb", u"say \"hi\", ok", u"x\"\"y", u"\"",
                                    u"",      u"plain", u"\r\n"};
    constexpr int kCount = static_cast<int>(std::size(texts));
    auto grid = MakeGrid(0, 0, 2, kCount);
    for (int c = 0; c < kCount; ++c) grid->SetCellData(c, 0, texts[c]);
    grid->SetCellData(0, 1, u"next");
    for (const bool quoteAll : {false, true}) {
        SCOPED_TRACE(quoteAll);
        const std::string path = dir.File("round.csv");
        ASSERT_TRUE(grid->SaveCsvFile(platform::String(path.c_str()), false, false, quoteAll, u',', false));
        auto loaded = MakeGrid(0, 0, 1, 1);
        ASSERT_TRUE(loaded->LoadCsvFile(platform::String(path.c_str()), true, true, -1, -1));
        EXPECT_EQ(loaded->GetColCount(), kCount);
        EXPECT_EQ(loaded->GetRowCount(), 2);
        for (int c = 0; c < kCount; ++c) EXPECT_EQ(loaded->GetCellData(c, 0), texts[c]) << c;
        EXPECT_EQ(loaded->GetCellData(0, 1), u"next");
    }
    const std::string path = dir.File("bytes.csv");
    ASSERT_TRUE(grid->SaveCsvFile(platform::String(path.c_str()), false, false, false, u',', false));
    // The file is written in text mode: a line feed inside a cell goes out as a line end too.
    EXPECT_EQ(ReadBytes(path).substr(3, 38), "\"\"\"abc\",\"a\r\nb\",\"a\rb\",\"say \"\"hi\"\", ok\",");
}

TEST(MethodsTableData, CsvLoadingRules) {
    TempDir dir;
    struct Case {
        const char* bytes;
        int rows;
        int cols;
        std::vector<const char16_t*> row0;
    } cases[] = {
        {"\"x\"\"y\",z\n", 1, 2, {u"x\"y", u"z"}},
        {"1,2\r\n3,4\r\n", 2, 2, {u"1", u"2"}},
        {"\xEF\xBB\xBFp,\"q\nr\"\n", 1, 2, {u"p", u"q\nr"}},
        {"a\n\nb", 3, 1, {u"a"}},
        // Files written before quotes were doubled read as they did: a quote inside a plain cell
        // is text, characters after a closing quote are dropped, a cell may end the file open.
        {"a\"b,c\"d\"e,\"f", 1, 3, {u"a\"b", u"c\"d\"e", u"f"}},
        {"\"say \"hi\"\",ok", 1, 2, {u"say ", u"ok"}},
        {"\"\"\"\"\r\n\"\",\"\"\"\"", 2, 2, {u"\"", u""}},
    };
    for (const Case& c : cases) {
        const std::string path = dir.File("in.csv");
        WriteBytes(path, c.bytes);
        auto grid = MakeGrid(0, 0, 1, 1);
        ASSERT_TRUE(grid->LoadCsvFile(platform::String(path.c_str()), true, true, -1, -1)) << c.bytes;
        EXPECT_EQ(grid->GetRowCount(), c.rows) << c.bytes;
        EXPECT_EQ(grid->GetColCount(), c.cols) << c.bytes;
        for (size_t i = 0; i < c.row0.size(); ++i) EXPECT_EQ(grid->GetCellData(static_cast<int>(i), 0), c.row0[i]);
    }
    // Header counts given: the first line fills the header row.
    const std::string path = dir.File("head.csv");
    WriteBytes(path, "h1,h2\nv1,v2");
    auto grid = MakeGrid(0, 0, 1, 1);
    ASSERT_TRUE(grid->LoadCsvFile(platform::String(path.c_str()), true, true, 0, 1));
    EXPECT_EQ(grid->GetHeaderRowCount(), 1);
    EXPECT_EQ(grid->GetCellData(1, -1), u"h2");
    EXPECT_EQ(grid->GetCellData(0, 0), u"v1");
    EXPECT_EQ(grid->GetRowCount(), 1);
}

TEST(MethodsTableData, ColumnSearchForwardAndBackwards) {
    auto grid = MakeGrid(1, 0, 3, 1);
    grid->SetCellData(0, 0, u"A");
    grid->SetCellData(0, 1, u"B");
    grid->SetCellData(0, 2, u"A");
    grid->SetCellData(0, -1, u"A");
    struct Case {
        int mode;
        int start;
        bool hit;
        int found;
    } cases[] = {
        {0, 0, true, 0},   {0, 1, true, 2},       {0x100, 2, true, 2},       {0x100, 1, true, 0},
        {0, 3, false, -9}, {0x100, 3, false, -9}, {0x100 + 1, -1, true, -1}, {0, -5, false, -9},
    };
    for (const Case& c : cases) {
        int32_t found = -9;
        EXPECT_EQ(grid->FindColData(c.mode, 0, c.start, u"A", found), c.hit) << c.mode << " " << c.start;
        EXPECT_EQ(found, c.found) << c.mode << " " << c.start;
    }
    CNValue kept(7.0);
    EXPECT_FALSE(grid->FindAllColData(0, 0, u"C", kept));
    EXPECT_EQ(kept.GetNumber(0), 7);
    int32_t unused = 0;
    EXPECT_FALSE(grid->FindColData(0, 5, 0, u"A", unused));
}

TEST(MethodsTableData, GridLinesOnAMarginlessGrid) {
    auto grid = MakeGrid(0, 0, 4, 4);
    Call(*grid, u"SetGridLine", {Num(1), Num(1), Num(2), Num(2), Num(2), Num(2), Num(2), Num(2)});
    using Side = CNPGridObject::CCell::Side;
    EXPECT_EQ(grid->GetCell(0, 1)->GetLine(Side::Right), 2);   // left of the range
    EXPECT_EQ(grid->GetCell(1, 0)->GetLine(Side::Bottom), 2);  // above it
    EXPECT_EQ(grid->GetCell(2, 2)->GetLine(Side::Right), 2);
    EXPECT_EQ(grid->GetCell(1, 1)->GetLine(Side::Right), 0);   // inner vertical 0
    EXPECT_EQ(grid->GetCell(1, 1)->GetLine(Side::Bottom), 0);  // inner horizontal 0

    grid->GetGridProperty().MarginCol = 2;
    grid->SetGridLine(0, 3, 1, 3, 1, 2, 1, 2, 3, 3);
    EXPECT_EQ(grid->GetCell(0, 3)->GetLine(Side::Left), 1);
    EXPECT_EQ(grid->GetCell(0, 3)->GetLine(Side::Top), 2);
    EXPECT_EQ(grid->GetCell(1, 3)->GetLine(Side::Right), 1);
}

TEST(MethodsTableData, ClearingTypedTextOnly) {
    auto grid = MakeGrid(0, 0, 1, 3);
    for (int c = 0; c < 3; ++c) grid->SetCellData(c, 0, u"t");
    ASSERT_TRUE(grid->SetCellTypeByTarget(CNPGridObject::kTargetCell, u"edit", 1, 0));
    EXPECT_TRUE(Call(*grid, u"ClearData", {Text(u"row"), Num(0)}).Ok());
    EXPECT_EQ(grid->GetCellData(0, 0), u"t");
    EXPECT_EQ(grid->GetCellData(1, 0), u"");
    EXPECT_TRUE(Call(*grid, u"ClearData", {Text(u"range"), Num(0), Num(0), Num(2), Num(0), Bool(false)}).Ok());
    EXPECT_EQ(grid->GetCellData(2, 0), u"");
    EXPECT_FALSE(Call(*grid, u"ClearData", {Text(u"rows")}).Ok());
}
