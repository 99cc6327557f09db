// The grid's script methods as a script calls them: count rules, argument defaults, results,
// and the work of the cell, size, row, search, selection, record and filter methods.
#include <gtest/gtest.h>

#include "grids/cell_store.h"
#include "grids/filters/filter.h"
#include "methods_test_support.h"

using gridtest::List;
using gridtest::MakeGrid;
using methodtest::Bool;
using methodtest::Call;
using methodtest::Num;
using methodtest::Numbers;
using methodtest::Text;

TEST(MethodsDispatch, CountRulesAnswerNothingBeforeReading) {
    auto grid = MakeGrid(1, 1, 3, 3);
    grid->SetCellData(1, 1, u"x");
    struct Case {
        const char16_t* method;
        int args;
        bool answered;
    } cases[] = {
        {u"GetData", 2, false},       {u"GetData", 4, false},      {u"GetData", 3, true},
        {u"IsSelectedRow", 0, false}, {u"IsSelectedRow", 1, true}, {u"SetCellType", 1, false},
        {u"SetGridLine", 7, false},   {u"MergeCells", 3, false},   {u"AddStyle", 0, true},
    };
    for (const Case& c : cases) {
        CNValue::ArgumentList list;
        std::deque<CNValue> values(static_cast<size_t>(c.args), CNValue(1.0));
        for (CNValue& v : values) list.push_front(&v);
        CNValue result;
        result.SetBool(1);
        EXPECT_EQ(grid->CallMethod(c.method, list, result), c.answered) << platform::String(c.method).ToUtf8();
    }
    // A name the grid does not know, or in other letter case, goes on to the base classes.
    EXPECT_FALSE(Call(*grid, u"getdata", {Num(1), Num(1), Text(u"")}).answered);
    Call get(*grid, u"GetData", {Num(1), Num(1), Text(u"")});
    EXPECT_TRUE(get.Ok());
    EXPECT_EQ(get.Arg(2).GetText(0), u"x");
}

TEST(MethodsDispatch, SetDataWritesEveryListedCell) {
    auto grid = MakeGrid(0, 0, 10, 4);
    EXPECT_TRUE(Call(*grid, u"SetData", {Num(2), Num(3), Text(u"a")}).Ok());
    EXPECT_EQ(grid->GetCellData(2, 3), u"a");
    EXPECT_TRUE(Call(*grid, u"SetData", {Numbers({0, 1}), Numbers({5, 6, 7}), Text(u"b")}).Ok());
    int written = 0;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 10; ++r) written += grid->GetCellData(c, r) == u"b";
    EXPECT_EQ(written, 6);
    EXPECT_TRUE(Call(*grid, u"SetData", {CNValue(), Numbers({1}), Text(u"c")}).Ok());
    EXPECT_NE(grid->GetCellData(0, 1), u"c");
}

TEST(MethodsDispatch, SizesAreTruncatedAndSpreadOverColumns) {
    auto grid = MakeGrid(0, 0, 2, 8);
    Call(*grid, u"SetColWidth", {Num(2), Numbers({50.7, 60.2, 70})});
    EXPECT_EQ(grid->GetColWidth(2), 50);
    EXPECT_EQ(grid->GetColWidth(3), 60);
    EXPECT_EQ(grid->GetColWidth(4), 70);
    Call(*grid, u"SetColWidth", {Num(5), Num(55.9), Num(3)});
    for (int c = 5; c < 8; ++c) EXPECT_EQ(grid->GetColWidth(c), 55);
    Call width(*grid, u"GetColWidth", {Num(3)});
    EXPECT_EQ(width.result.GetNumber(0), 60);
    Call(*grid, u"SetRowHeight", {Num(1), Num(33.3)});
    EXPECT_EQ(Call(*grid, u"GetRowHeight", {Num(1)}).result.GetNumber(0), 33);
}

TEST(MethodsDispatch, AddingAndInsertingRowsWithData) {
    auto grid = MakeGrid(0, 0, 2, 3);
    Call(*grid, u"AddRow", {});
    Call(*grid, u"AddRow", {Num(0)});
    EXPECT_EQ(grid->GetRowCount(), 4);
    EXPECT_TRUE(Call(*grid, u"AddRow", {Num(3), List({u"p", u"q"})}).Ok());
    EXPECT_EQ(grid->GetRowCount(), 7);
    EXPECT_EQ(grid->GetCellData(0, 4), u"p");
    EXPECT_EQ(grid->GetCellData(1, 4), u"q");
    // A negative count adds one line rather than removing lines.
    Call(*grid, u"AddRow", {Num(-3)});
    EXPECT_EQ(grid->GetRowCount(), 8);

    EXPECT_TRUE(Call(*grid, u"InsertRow", {Num(4), Num(0)}).Ok());
    EXPECT_TRUE(Call(*grid, u"DelRow", {Num(0), Num(-1)}).Ok());
    EXPECT_EQ(grid->GetRowCount(), 8);
    EXPECT_TRUE(Call(*grid, u"InsertRow", {Num(1), Num(2), List({u"n"})}).Ok());
    EXPECT_EQ(grid->GetRowCount(), 10);
    EXPECT_EQ(grid->GetCellData(0, 1), u"n");
    EXPECT_TRUE(Call(*grid, u"DelRow", {Num(1), Num(2)}).Ok());
    EXPECT_EQ(grid->GetRowCount(), 8);
    EXPECT_FALSE(Call(*grid, u"DelRow", {Num(50)}).Ok());
    Call(*grid, u"Clear", {});
    EXPECT_EQ(grid->GetRowCount(), 0);
    EXPECT_EQ(grid->GetColCount(), 0);
}

TEST(MethodsDispatch, FindRowDataModes) {
    auto grid = MakeGrid(0, 0, 1, 4);
    grid->SetCellData(0, 0, u"apple");
    grid->SetCellData(1, 0, u"Pear");
    grid->SetCellData(2, 0, u"pear");
    grid->SetCellData(3, 0, u"pineapple");
    Call compare(*grid, u"FindRowData", {Text(u"compare"), Num(0), Text(u"pear"), Num(-7)});
    EXPECT_TRUE(compare.Ok());
    EXPECT_EQ(compare.Arg(3).GetNumber(0), 2);
    Call nocase(*grid, u"FindRowData", {Text(u"compare_nocase"), Num(0), Text(u"pear"), Num(-7)});
    EXPECT_EQ(nocase.Arg(3).GetNumber(0), 1);
    Call all(*grid, u"FindRowData", {Text(u"find_all"), Num(0), Text(u"apple"), Num(-7)});
    ASSERT_TRUE(all.Ok());
    ASSERT_EQ(all.Arg(3).GetElementCount(), 2u);
    EXPECT_EQ(all.Arg(3).GetNumber(0), 0);
    EXPECT_EQ(all.Arg(3).GetNumber(1), 3);
    Call miss(*grid, u"FindRowData", {Text(u"compare"), Num(0), Text(u"plum"), Num(-7)});
    EXPECT_FALSE(miss.Ok());
    EXPECT_EQ(miss.Arg(3).GetNumber(0), -7);
    EXPECT_FALSE(Call(*grid, u"FindRowData", {Text(u"equal"), Num(0), Text(u"pear"), Num(0)}).Ok());
}

TEST(MethodsDispatch, CellPropertiesByTarget) {
    auto grid = MakeGrid(1, 1, 5, 5);
    EXPECT_TRUE(Call(*grid, u"SetCellType", {Text(u"cell"), Text(u"edit"), Num(2), Num(3)}).Ok());
    EXPECT_EQ(CNPGridObject::GetCellTypeName(grid->GetCell(2, 3)), u"edit");
    EXPECT_FALSE(Call(*grid, u"SetCellType", {Text(u"cells"), Text(u"edit"), Num(2), Num(3)}).Ok());

    // A one-element second argument holding ":" is a property list.
    EXPECT_TRUE(Call(*grid, u"SetCellProperty", {Text(u"cell"), Text(u"RightLine:0"), Num(2), Num(3)}).Ok());
    Call right(*grid, u"GetCellProperty", {Text(u"cell"), Text(u"RightLine"), CNValue(), Num(2), Num(3)});
    EXPECT_TRUE(right.Ok());
    EXPECT_EQ(right.Arg(2).GetNumber(0), 0);
    EXPECT_TRUE(Call(*grid, u"SetCellProperty", {Text(u"cell"), Text(u"RightLine"), Num(1), Num(2), Num(3)}).Ok());
    EXPECT_EQ(grid->GetCell(2, 3)->GetLine(CNPGridObject::CCell::Side::Right), 1);
    // A name without a value sets nothing.
    EXPECT_FALSE(Call(*grid, u"SetCellProperty", {Text(u"cell"), Text(u"RightLine")}).Ok());

    Call row(*grid, u"GetCellProperty", {Text(u"row"), Text(u"Width"), Num(5)});
    EXPECT_TRUE(row.answered);
    EXPECT_FALSE(row.Ok());
    EXPECT_TRUE(row.Arg(2).IsStringAt(0));
    EXPECT_EQ(row.Arg(2).GetText(0), u"");
}

TEST(MethodsDispatch, SelectionAnswersNumbers) {
    auto grid = MakeGrid(0, 0, 5, 5);
    EXPECT_TRUE(Call(*grid, u"SelectCell", {Num(1), Num(2), Num(3), Num(4)}).Ok());
    Call isRow(*grid, u"IsSelectedRow", {Num(3)});
    EXPECT_TRUE(isRow.result.IsNumberAt(0));
    EXPECT_EQ(isRow.result.GetNumber(0), 1);
    EXPECT_EQ(Call(*grid, u"IsSelectedCell", {Num(0), Num(0)}).result.GetNumber(0), 0);
    Call cell(*grid, u"GetSelectedCell", {CNValue(), CNValue(), CNValue(), CNValue()});
    EXPECT_EQ(cell.Arg(0).GetNumber(0), 1);
    EXPECT_EQ(cell.Arg(1).GetNumber(0), 2);
    EXPECT_EQ(cell.Arg(2).GetNumber(0), 3);
    EXPECT_EQ(cell.Arg(3).GetNumber(0), 4);
    Call row(*grid, u"GetSelectedRow", {CNValue(), CNValue()});
    EXPECT_EQ(row.Arg(0).GetNumber(0), 2);
    EXPECT_EQ(row.Arg(1).GetNumber(0), 4);
    EXPECT_EQ(row.result.GetNumber(0), grid->GetCursorRow());
    Call(*grid, u"ClearSelection", {});
    EXPECT_EQ(Call(*grid, u"IsSelectedRow", {Num(3)}).result.GetNumber(0), 0);
}

TEST(MethodsDispatch, RecordTextsAndProperties) {
    auto grid = MakeGrid(0, 0, 3, 3);
    EXPECT_TRUE(Call(*grid, u"SetColParam", {Num(1), Text(u"key")}).Ok());
    EXPECT_EQ(Call(*grid, u"GetColParam", {Num(1)}).result.GetText(0), u"key");
    EXPECT_EQ(Call(*grid, u"GetRowParam", {Num(40)}).result.GetText(0), u"");

    EXPECT_TRUE(
        Call(*grid, u"SetColProperty", {Num(1), Text(u"DataType"), List({u"number", u"string", u"datetime", u"x"})})
            .Ok());
    Call type(*grid, u"GetColProperty", {Num(2), Text(u"DataType"), CNValue()});
    EXPECT_TRUE(type.Ok());
    EXPECT_EQ(type.Arg(2).GetText(0), u"string");
    Call unknown(*grid, u"GetColProperty", {Num(2), Text(u"NoSuch"), Num(9)});
    EXPECT_FALSE(unknown.Ok());
    EXPECT_EQ(unknown.Arg(2).GetText(0), u"");
    Call noRecord(*grid, u"GetRowProperty", {Num(40), Text(u"DataType"), Num(9)});
    EXPECT_FALSE(noRecord.Ok());
    EXPECT_EQ(noRecord.Arg(2).GetNumber(0), 9);
    EXPECT_FALSE(Call(*grid, u"SetRowProperty", {Num(0), Text(u"NoSuch"), List({u"1"})}).Ok());
}

TEST(MethodsDispatch, FilterGroupFollowsTheHeaderTypeFlag) {
    auto grid = MakeGrid(1, 0, 6, 1);
    EXPECT_TRUE(Call(*grid, u"Paging", {Text(u"row"), Num(4)}).Ok());
    EXPECT_EQ(Call(*grid, u"GetPages", {}).result.GetNumber(0), 2);
    EXPECT_TRUE(Call(*grid, u"SetPage", {Text(u""), Num(1)}).Ok());
    EXPECT_EQ(Call(*grid, u"GetDisplayRows", {}).result.GetNumber(0), 2);
    // Another word neither clears nor fails.
    EXPECT_TRUE(Call(*grid, u"ClearPaging", {Text(u"both")}).Ok());
    EXPECT_EQ(grid->GetRowFilter().GetPageSize(), 4);
    Call(*grid, u"ClearPaging", {});
    EXPECT_EQ(grid->GetRowFilter().GetPageSize(), 0);

    grid->SetHeaderCellTypesAllowed(false);
    EXPECT_FALSE(Call(*grid, u"Paging", {Text(u"row"), Num(4)}).answered);
    EXPECT_FALSE(Call(*grid, u"GetDisplayRows", {}).answered);
}

TEST(MethodsDispatch, TestFillerAndScrolling) {
    auto grid = MakeGrid(0, 0, 1, 1);
    Call(*grid, u"Test", {});
    EXPECT_EQ(grid->GetColCount(), 10);
    EXPECT_EQ(grid->GetRowCount(), 10000);
    EXPECT_EQ(grid->GetCellData(3, 7), u"(3,7)");
    EXPECT_EQ(CNPGridObject::GetCellTypeName(grid->GetCell(9, 9999)), u"edit");

    auto tall = MakeGrid(0, 0, 100, 3);
    Call(*tall, u"ScrollCell", {Text(u"endrow")});
    EXPECT_EQ(Call(*tall, u"GetFirstVisibleRow", {}).result.GetNumber(0), 99);
    Call(*tall, u"ScrollCell", {Text(u"row"), Num(2)});
    Call(*tall, u"ScrollCell", {Text(u"incrow"), Num(-5)});
    EXPECT_EQ(tall->GetPaintState().topRow, 0);
    EXPECT_FALSE(tall->ScrollCell(u"toprow", 0));
    EXPECT_FALSE(tall->ScrollCell(u"sideways", 1));
    EXPECT_TRUE(tall->ScrollCell(u"ENDCOL", 0));
    EXPECT_EQ(tall->GetPaintState().leftCol, 2);
}
