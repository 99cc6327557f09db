// Shape changes of a grid: data and header line counts, insertion and deletion with merged
// blocks kept, widened, shrunk or dissolved, merging rules and counters, default styles.
#include <gtest/gtest.h>

#include "core_test_grid.h"
#include "grids/grid_ranges.h"

using gridtest::Block;
using gridtest::MakeGrid;

TEST(CoreRows, HeaderCountsAddNextToTheDataAndIgnoreNegatives) {
    auto grid = MakeGrid(2, 1, 1, 1);
    grid->SetCellData(0, -2, u"top");
    grid->SetCellData(0, -1, u"near");
    ASSERT_TRUE(grid->InsertRows(-1, 2));  // below header row -1: the new ones are -2 and -1
    EXPECT_EQ(grid->GetHeaderRowCount(), 4);
    EXPECT_EQ(grid->GetCellData(0, -4), u"top");
    EXPECT_EQ(grid->GetCellData(0, -3), u"near");
    EXPECT_EQ(grid->GetCellData(0, -1), u"");
    EXPECT_NE(grid->GetRowInfo(-1), nullptr);

    grid->SetHeaderRowCount(-1);
    EXPECT_EQ(grid->GetHeaderRowCount(), 4);
    grid->SetHeaderRowCount(1);  // the rows next to the data go
    EXPECT_EQ(grid->GetHeaderRowCount(), 1);
    EXPECT_EQ(grid->GetCellData(0, -1), u"top");
    grid->SetHeaderRowCount(0);
    EXPECT_EQ(grid->GetHeaderRowCount(), 0);
    EXPECT_EQ(grid->GetRowCount(true), 1);

    ASSERT_TRUE(grid->InsertRows(0, 2));  // data rows, not header rows
    EXPECT_EQ(grid->GetRowCount(), 3);
    EXPECT_FALSE(grid->InsertRows(4, 1));
    EXPECT_TRUE(grid->InsertRows(3, 0));
    EXPECT_FALSE(grid->InsertHeaderRows(1, 1));
    EXPECT_FALSE(grid->DeleteHeaderRows(-1, 1));  // there are none
}

TEST(CoreRows, SetRowCountDissolvesBlocksOverTheCutDeleteRowsKeepsTheRest) {
    auto grid = MakeGrid(1, 1, 6, 2);
    ASSERT_TRUE(grid->MergeCells(0, 2, 1, 4));
    EXPECT_EQ(grid->GetHorizontalMerges(), 1);
    EXPECT_EQ(grid->GetVerticalMerges(), 1);
    grid->SetRowCount(4);
    EXPECT_EQ(Block(*grid, 0, 2), "-");
    EXPECT_EQ(Block(*grid, 1, 3), "-");
    EXPECT_EQ(grid->GetHorizontalMerges(), 0);
    EXPECT_EQ(grid->GetVerticalMerges(), 0);

    auto other = MakeGrid(1, 1, 6, 2);
    ASSERT_TRUE(other->MergeCells(0, 2, 1, 4));
    ASSERT_TRUE(other->DeleteRows(4, 2));
    EXPECT_EQ(Block(*other, 0, 2), "0,2-1,3");
    EXPECT_EQ(other->GetRowCount(), 4);
}

TEST(CoreRows, InsertingRowsWidensOrMovesBlocks) {
    struct Case {
        int32_t at;
        const char* block;
        int32_t probeRow;
    } cases[] = {
        {3, "0,2-0,5", 2},  // inside: widened
        {2, "0,3-0,5", 3},  // at the top: moved
        {5, "0,2-0,4", 2},  // below: untouched
    };
    for (const Case& c : cases) {
        auto grid = MakeGrid(1, 1, 8, 2);
        ASSERT_TRUE(grid->MergeCells(0, 2, 0, 4));
        ASSERT_TRUE(grid->InsertRows(c.at, 1));
        EXPECT_EQ(Block(*grid, 0, c.probeRow), c.block) << c.at;
        EXPECT_EQ(grid->GetVerticalMerges(), 1) << c.at;
    }
}

TEST(CoreRows, InsertingColumnsWidensBlocksAcrossThem) {
    auto grid = MakeGrid(1, 1, 2, 6);
    ASSERT_TRUE(grid->MergeCells(2, 0, 4, 1));
    ASSERT_TRUE(grid->InsertCols(3, 2));
    EXPECT_EQ(Block(*grid, 2, 0), "2,0-6,1");
    EXPECT_EQ(Block(*grid, 6, 1), "2,0-6,1");
    EXPECT_EQ(grid->GetColCount(), 8);
}

TEST(CoreRows, DeletingRowsShrinksBlocks) {
    struct Case {
        int32_t from, count;
        const char* block;
        int32_t probeRow;
    } cases[] = {
        {3, 2, "0,2-0,4", 2},  // middle of 2..6
        {1, 3, "0,1-0,3", 1},  // across the top of 2..6
        {5, 3, "0,2-0,4", 2},  // across the bottom of 2..6
        {2, 5, "-", 2},        // the whole block
    };
    for (const Case& c : cases) {
        auto grid = MakeGrid(1, 1, 9, 1);
        ASSERT_TRUE(grid->MergeCells(0, 2, 0, 6));
        ASSERT_TRUE(grid->DeleteRows(c.from, c.count));
        EXPECT_EQ(Block(*grid, 0, c.probeRow), c.block) << c.from << "+" << c.count;
    }
    auto grid = MakeGrid(1, 1, 3, 1);
    EXPECT_FALSE(grid->DeleteRows(2, 2));  // past the last row: refused, nothing deleted
    EXPECT_EQ(grid->GetRowCount(), 3);
    EXPECT_TRUE(grid->DeleteRows(1, 0));
}

TEST(CoreRows, DeletingAcrossHeaderAndDataRows) {
    auto grid = MakeGrid(2, 1, 3, 1);
    grid->SetCellData(0, -2, u"h2");
    grid->SetCellData(0, 1, u"d1");
    ASSERT_TRUE(grid->DeleteRows(-1, 2));  // header row -1 and data row 0
    EXPECT_EQ(grid->GetHeaderRowCount(), 1);
    EXPECT_EQ(grid->GetRowCount(), 2);
    EXPECT_EQ(grid->GetCellData(0, -1), u"h2");
    EXPECT_EQ(grid->GetCellData(0, 0), u"d1");
    // The header part stays deleted when the data part is refused.
    ASSERT_FALSE(grid->DeleteRows(-1, 5));
    EXPECT_EQ(grid->GetHeaderRowCount(), 0);
    EXPECT_EQ(grid->GetRowCount(), 2);
}

TEST(CoreRows, DeletingHeaderRowsShrinksHeaderBlocks) {
    auto grid = MakeGrid(4, 1, 1, 2);
    ASSERT_TRUE(grid->MergeCells(0, -4, 0, -3));
    ASSERT_TRUE(grid->DeleteHeaderRows(-3, 2));
    EXPECT_EQ(grid->GetHeaderRowCount(), 2);
    EXPECT_EQ(Block(*grid, 0, -2), "-");  // one row, one column: no block remains

    auto wide = MakeGrid(4, 1, 1, 2);
    ASSERT_TRUE(wide->MergeCells(0, -4, 1, -2));
    ASSERT_TRUE(wide->DeleteHeaderRows(-3, 1));
    EXPECT_EQ(Block(*wide, 0, -3), "0,-3-1,-2");

    auto inserted = MakeGrid(3, 1, 1, 1);
    ASSERT_TRUE(inserted->MergeCells(0, -3, 0, -1));
    ASSERT_TRUE(inserted->InsertHeaderRows(-1, 2));  // into the block: widened upward
    EXPECT_EQ(Block(*inserted, 0, -1), "0,-5-0,-1");
}

TEST(CoreRows, MergeRulesAndCounters) {
    auto grid = MakeGrid(2, 2, 4, 4);
    struct Case {
        int32_t c1, r1, c2, r2;
        bool ok;
    } cases[] = {
        {-1, 0, 0, 0, false},    // header column and data
        {0, -1, 0, 0, false},    // header row and data
        {2, 2, 1, 1, false},     // reversed
        {0, 0, 4, 0, false},     // past the last column
        {1, 1, 1, 1, true},      // one cell: nothing to do
        {-2, -2, -1, -1, true},  // header corner: not counted
        {0, -2, 1, -2, true},    // header rows: one horizontal block
        {0, 0, 0, 2, true},      // data: one vertical block
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid->MergeCells(c.c1, c.r1, c.c2, c.r2), c.ok) << c.c1 << "," << c.r1 << "-" << c.c2 << "," << c.r2;
    }
    EXPECT_EQ(Block(*grid, 1, 1), "-");
    EXPECT_EQ(grid->GetHorizontalMerges(), 1);
    EXPECT_EQ(grid->GetVerticalMerges(), 1);

    // A new block over part of an old one dissolves the old one whole.
    ASSERT_TRUE(grid->MergeCells(0, 2, 2, 3));
    EXPECT_EQ(Block(*grid, 0, 0), "-");
    EXPECT_EQ(Block(*grid, 2, 3), "0,2-2,3");
    EXPECT_EQ(grid->GetHorizontalMerges(), 2);
    EXPECT_EQ(grid->GetVerticalMerges(), 1);
    EXPECT_EQ(grid->GetCell(2, 3)->GetMergeLastCol(2), 2);
    EXPECT_EQ(grid->GetCell(1, 2)->GetMergeLastRow(2), 3);
    int32_t col = 0, row = 0;
    grid->GetMergeAnchor(2, 3, col, row);
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, 2);

    grid->ReleaseMerge(grid->GetCell(1, 3), 1, 3);
    EXPECT_EQ(Block(*grid, 0, 2), "-");
    EXPECT_EQ(grid->GetHorizontalMerges(), 1);
    EXPECT_EQ(grid->GetVerticalMerges(), 0);
    grid->ReleaseMerge(nullptr, 0, 0);

    std::vector<platform::Rect> rects{{0, 0, 1, 0}, {3, 3, 2, 2}, {2, 0, 3, 0}};
    EXPECT_FALSE(grid->MergeRanges(rects));  // the reversed one is refused, the others merged
    EXPECT_EQ(Block(*grid, 3, 0), "2,0-3,0");
}

TEST(CoreRows, NewRowsTakeTheColumnOrGridDefaultStyle) {
    auto grid = MakeGrid(1, 1, 1, 3);
    grid->AddStyle(gridtest::List({u"thick", u"BottomLine:2"}));
    grid->AddStyle(gridtest::List({u"bare", u"RightLine:0"}));
    grid->GetColInfo(0)->m_defaultStyle = u"thick";
    grid->GetTotalInfo()->m_defaultStyle = u"bare";
    grid->SetRowCount(3);
    EXPECT_EQ(grid->GetCell(0, 2)->GetLine(CNPGridObject::CCell::Side::Bottom), 2);
    EXPECT_EQ(grid->GetCell(1, 1)->GetLine(CNPGridObject::CCell::Side::Right), 0);
    EXPECT_EQ(grid->GetCell(0, 0), nullptr);  // the old row is untouched

    grid->GetTotalInfo()->m_defaultStyle.Empty();
    ASSERT_TRUE(grid->InsertRows(0, 1));
    EXPECT_EQ(grid->GetCell(0, 0)->GetLine(CNPGridObject::CCell::Side::Bottom), 2);
    EXPECT_EQ(grid->GetCell(1, 0), nullptr);  // neither style: plain, no cell made
}

TEST(CoreRows, DeletingColumnsKeepsTheSelectionInside) {
    auto grid = MakeGrid(1, 1, 3, 5);
    ASSERT_TRUE(grid->SelectCell(1, 0, 4, 2, 4, 1));
    ASSERT_TRUE(grid->DeleteCols(3, 2));
    EXPECT_EQ(grid->GetSelectedLastCol(), 2);
    EXPECT_EQ(grid->GetSelectedFirstCol(), 1);
    EXPECT_EQ(grid->GetCursorCol(), 2);
    EXPECT_EQ(grid->GetCursorRow(), 1);

    grid->SetRowCount(0);  // nothing shown: the selection is cleared
    EXPECT_FALSE(grid->HasSelection());
    EXPECT_EQ(grid->GetCursorCol(), -1);
}
