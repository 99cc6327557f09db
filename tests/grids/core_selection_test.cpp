// The selection: selecting by mode with its events, clearing, the queries, and extracting
// ranges, rows and columns from one or several ranges.
#include <gtest/gtest.h>

#include "core_test_grid.h"
#include "grids/grid_ranges.h"

using gridtest::MakeGrid;
using Range = CNPGridObject::CRange;
using Ranges = CNPGridObject::CRanges;

namespace {

// Sets the ranges as given (row1, row2, col1, col2 each), the first being the current one.
void SetRanges(CNPGridObject& grid, std::initializer_list<Range> ranges) {
    Ranges& list = *grid.GetSelection().ranges;
    list.DeleteAll();
    for (const Range& r : ranges) list.Add(new Range(r));
}

std::vector<double> Numbers(const CNValue& value) {
    std::vector<double> out;
    for (uint32_t i = 0; i < value.GetElementCount(); ++i) out.push_back(value.GetNumber(i));
    return out;
}

}  // namespace

TEST(CoreSelection, SelectCellFollowsTheMode) {
    struct Case {
        const char* what;
        int32_t mode;
        int32_t c1, r1, c2, r2;
        int32_t firstCol, firstRow, lastCol, lastRow;
    } cases[] = {
        {"rows", CNPGridObject::kSelectRows, 3, 5, 3, 5, 0, 5, 3, 5},
        {"row", CNPGridObject::kSelectRow, 2, 5, 1, 7, 0, 5, 3, 5},
        {"cols", CNPGridObject::kSelectCols, 1, 4, 2, 4, 1, 0, 2, 7},
        {"col", CNPGridObject::kSelectCol, 1, 4, 2, 4, 1, 0, 1, 7},
        {"cell", CNPGridObject::kSelectCell, 1, 2, 3, 6, 1, 2, 1, 2},
        {"cells", CNPGridObject::kSelectCells, 3, 6, 1, 2, 1, 2, 3, 6},
    };
    for (const Case& c : cases) {
        auto grid = MakeGrid(1, 1, 8, 4);
        grid->SetSelectArea(c.mode);
        ASSERT_TRUE(grid->SelectCell(c.c1, c.r1, c.c2, c.r2)) << c.what;
        EXPECT_EQ(grid->GetSelectedFirstCol(), c.firstCol) << c.what;
        EXPECT_EQ(grid->GetSelectedFirstRow(), c.firstRow) << c.what;
        EXPECT_EQ(grid->GetSelectedLastCol(), c.lastCol) << c.what;
        EXPECT_EQ(grid->GetSelectedLastRow(), c.lastRow) << c.what;
        EXPECT_EQ(grid->GetCursorCol(), c.c1) << c.what;
        EXPECT_EQ(grid->GetCursorRow(), c.r1) << c.what;
    }

    auto grid = MakeGrid(1, 1, 8, 4);
    grid->SetSelectArea(CNPGridObject::kSelectRows);
    ASSERT_TRUE(grid->SelectCell(3, 5, 3, 5));
    EXPECT_EQ(grid->events, (std::vector<std::string>{"select 0,5,3,5", "cursor 3,5"}));
    grid->events.clear();
    EXPECT_FALSE(grid->SelectCell(3, 5, 3, 5));  // nothing changed: no event
    EXPECT_TRUE(grid->events.empty());
}

TEST(CoreSelection, ValuesOutsideTheShownLinesAreIgnored) {
    auto grid = MakeGrid(1, 1, 5, 5);
    ASSERT_TRUE(grid->SelectCell(1, 1, 2, 2));
    ASSERT_TRUE(grid->SelectCell(1, 1, 3, 9));  // row 9 is past the last shown row
    EXPECT_EQ(grid->GetRangeCol2(), 3);
    EXPECT_EQ(grid->GetRangeRow2(), 2);
    ASSERT_TRUE(grid->SelectCell(0, 0, 0, 0, 4, 4));
    EXPECT_EQ(grid->GetCursorCol(), 4);
    EXPECT_EQ(grid->GetRangeRow1(), 0);

    auto empty = MakeGrid(1, 1, 0, 3);
    empty->SetRangeCol1(1);
    EXPECT_FALSE(empty->SelectCell(0, 0, 1, 1));
    EXPECT_EQ(empty->GetRangeCol1(), 1);
    EXPECT_EQ(empty->GetCursorCol(), -1);
}

TEST(CoreSelection, ClearFiresOnlyForWhatWasSet) {
    auto grid = MakeGrid(1, 1, 3, 3);
    EXPECT_FALSE(grid->ClearSelection());
    EXPECT_TRUE(grid->events.empty());
    grid->SelectCell(1, 1, 2, 2);
    grid->events.clear();
    EXPECT_TRUE(grid->ClearSelection());
    EXPECT_EQ(grid->events, (std::vector<std::string>{"select -1,-1,-1,-1", "cursor -1,-1"}));
    EXPECT_FALSE(grid->HasSelection());
    EXPECT_EQ(grid->GetSelection().ranges->size(), 0u);
}

TEST(CoreSelection, Queries) {
    auto grid = MakeGrid(1, 1, 10, 10);
    SetRanges(*grid, {Range(6, 3, 4, 2), Range(8, 8, 7, 9)});
    EXPECT_TRUE(grid->HasSelection());
    EXPECT_FALSE(grid->HasSingleRange());
    EXPECT_TRUE(grid->IsSelectedCell(3, 4));
    EXPECT_TRUE(grid->IsSelectedCell(9, 8));
    EXPECT_FALSE(grid->IsSelectedCell(5, 4));
    EXPECT_FALSE(grid->IsSelectedCell(-1, 4));
    EXPECT_TRUE(grid->IsSelectedRect(0, 0, 2, 3));
    EXPECT_FALSE(grid->IsSelectedRect(5, 0, 6, 9));
    EXPECT_TRUE(grid->IsSelectedRow(8));
    EXPECT_FALSE(grid->IsSelectedRow(7));
    EXPECT_TRUE(grid->IsSelectedCol(7));
    EXPECT_EQ(grid->GetSelectedFirstRow(), 3);
    EXPECT_EQ(grid->GetSelectedLastRow(), 6);
    EXPECT_EQ(grid->GetRangeRow1(), 6);
    EXPECT_EQ(grid->GetRangeCol2(), 2);
    SetRanges(*grid, {Range(0, 9, 9, 0)});
    EXPECT_TRUE(grid->HasSingleRange());
    EXPECT_TRUE(grid->IsAllRowsSelected());
    EXPECT_TRUE(grid->IsAllColsSelected());
    SetRanges(*grid, {Range()});
    EXPECT_FALSE(grid->HasSelection());
    EXPECT_FALSE(grid->HasSingleRange());
}

TEST(CoreSelection, ExtractedRangesJoinByMode) {
    struct Case {
        const char* what;
        int32_t mode;
        std::vector<Range> given;
        int32_t kind;
        std::vector<std::array<int32_t, 4>> expected;  // row1, row2, col1, col2
    } cases[] = {
        {"rows touching", CNPGridObject::kSelectRows, {Range(2, 4, 0, 3), Range(5, 7, 0, 3)}, 1, {{2, 7, 0, 3}}},
        {"rows apart, ascending",
         CNPGridObject::kSelectRows,
         {Range(7, 9, 0, 3), Range(4, 2, 0, 3)},
         1,
         {{2, 4, 0, 3}, {7, 9, 0, 3}}},
        {"rows inside", CNPGridObject::kSelectRows, {Range(3, 4, 0, 3), Range(1, 8, 0, 3)}, 1, {{1, 8, 0, 3}}},
        {"cells: first only", CNPGridObject::kSelectCells, {Range(5, 1, 2, 0), Range(8, 8, 8, 8)}, 0, {{1, 5, 0, 2}}},
        {"cols",
         CNPGridObject::kSelectCols,
         {Range(0, 9, 1, 2), Range(0, 9, 6, 5), Range(0, 9, 3, 3)},
         2,
         {{0, 9, 1, 3}, {0, 9, 5, 6}}},
        {"none", CNPGridObject::kSelectNone, {Range(1, 1, 1, 1), Range(2, 2, 2, 2)}, 0, {}},
        {"one range ordered", CNPGridObject::kSelectRows, {Range(6, 3, 2, 0)}, 0, {{3, 6, 0, 2}}},
    };
    for (const Case& c : cases) {
        auto grid = MakeGrid(1, 1, 10, 10);
        grid->SetSelectArea(c.mode);
        Ranges& list = *grid->GetSelection().ranges;
        for (const Range& r : c.given) list.Add(new Range(r));
        Ranges out;
        ASSERT_TRUE(grid->GetSelectedRanges(out));
        EXPECT_EQ(out.m_kind, c.kind) << c.what;
        ASSERT_EQ(out.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < out.size(); ++i) {
            const Range& r = *out[i];
            EXPECT_EQ((std::array<int32_t, 4>{r.m_row1, r.m_row2, r.m_col1, r.m_col2}), c.expected[i]) << c.what << i;
        }
    }
}

TEST(CoreSelection, SelectedRowsAndCols) {
    auto grid = MakeGrid(1, 1, 10, 10);
    CNValue rows;
    ASSERT_TRUE(grid->GetSelectedRows(rows));
    EXPECT_EQ(rows.GetElementCount(), 0u);

    SetRanges(*grid, {Range(6, 3, 1, 1)});
    ASSERT_TRUE(grid->GetSelectedRows(rows));
    EXPECT_EQ(Numbers(rows), (std::vector<double>{3, 4, 5, 6}));

    grid->SetSelectArea(CNPGridObject::kSelectRows);
    SetRanges(*grid, {Range(7, 8, 0, 9), Range(1, 2, 0, 9)});
    ASSERT_TRUE(grid->GetSelectedRows(rows));
    EXPECT_EQ(Numbers(rows), (std::vector<double>{1, 2, 7, 8}));

    CNValue cols;
    grid->SetSelectArea(CNPGridObject::kSelectCols);
    SetRanges(*grid, {Range(0, 9, 4, 4), Range(0, 9, 2, 2)});
    ASSERT_TRUE(grid->GetSelectedCols(cols));
    EXPECT_EQ(Numbers(cols), (std::vector<double>{2, 4}));
}

TEST(CoreSelection, ClampFitsScrollCursorAndRange) {
    auto grid = MakeGrid(1, 1, 10, 10);
    grid->GetPaintState().topRow = 8;
    ASSERT_TRUE(grid->SelectCell(2, 6, 4, 9, 3, 9));
    grid->events.clear();
    grid->ClampSelection(-1, 5);
    EXPECT_EQ(grid->GetPaintState().topRow, 4);
    EXPECT_EQ(grid->GetRangeRow1(), 4);
    EXPECT_EQ(grid->GetRangeRow2(), 4);
    EXPECT_EQ(grid->GetCursorRow(), 4);
    EXPECT_EQ(grid->GetRangeCol2(), 4);

    SetRanges(*grid, {Range(1, 1, 1, 1), Range(2, 2, 2, 2)});
    grid->ClampSelection(-1, 5);  // several ranges: cleared
    EXPECT_FALSE(grid->HasSelection());
}
