// Tests of the row and column filters over a real grid: base order, field and search filters,
// sort states and keys, paging and the display mapping the grid answers through them, refusal
// while rows are merged, and the sort keys kept in step with inserted and deleted lines.
// Not here: the filter text language on its own (filters_terms_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/value.h"
#include "core_test_grid.h"
#include "grids/cell_store.h"
#include "grids/filters/filter.h"

using gridtest::List;
using gridtest::MakeGrid;
using Info = CNPGridObject::CCellInfoBase;

namespace {

// A one-dimensional value of numbers.
CNValue Numbers(std::initializer_list<double> items) {
    CNValue value;
    value.SetArraySize(static_cast<uint32_t>(items.size()));
    uint32_t i = 0;
    for (const double item : items) value.SetNumberAt(item, i++);
    return value;
}

// The data rows the grid shows, in display order (through the grid's own mapping).
std::vector<int32_t> ShownRows(const CNPGridObject& grid) {
    std::vector<int32_t> rows;
    const int32_t n = grid.GetDisplayRowCount(false);
    for (int32_t i = 0; i < n; ++i) rows.push_back(grid.DisplayRowToRow(i));
    return rows;
}

std::vector<int32_t> ShownCols(const CNPGridObject& grid) {
    std::vector<int32_t> cols;
    const int32_t n = grid.GetDisplayColCount(false);
    for (int32_t i = 0; i < n; ++i) cols.push_back(grid.DisplayColToCol(i));
    return cols;
}

// Column col of the data rows gets the texts, row by row.
void FillCol(CNPGridObject& grid, int32_t col, std::initializer_list<const char16_t*> texts) {
    int32_t row = 0;
    for (const char16_t* text : texts) grid.SetCellData(col, row++, text);
}

std::vector<int32_t> Ints(std::initializer_list<int32_t> items) { return items; }

}  // namespace

TEST(FilterGrid, WithoutFiltersEveryRowShowsInOrder) {
    auto grid = MakeGrid(1, 1, 4, 3);
    CNPGridObject::CFilterRow& filter = grid->GetRowFilter();
    EXPECT_FALSE(filter.IsActive());
    EXPECT_TRUE(filter.GetDisplay().empty());
    EXPECT_EQ(ShownRows(*grid), Ints({0, 1, 2, 3}));
    EXPECT_EQ(grid->GetDisplayRowCount(true), 5);
    EXPECT_EQ(grid->DisplayRowToRow(-1), -1);  // header rows map to themselves
    EXPECT_EQ(filter.GetPageCount(), 0);
}

TEST(FilterGrid, BaseFilterKeepsOrderAndDuplicatesAndDropsUnknownNumbers) {
    auto grid = MakeGrid(2, 0, 10, 2);
    CNPGridObject::CFilterRow& filter = grid->GetRowFilter();
    // 40 is past the rows, -1 and -3 are a header row and the record row, 9.7 truncates to 9.
    const CNValue items = Numbers({5, 2, 40, 9.7, -1, 2, -3});
    ASSERT_EQ(filter.SetBaseFilter(&items), 1);
    EXPECT_TRUE(filter.IsBaseActive());
    EXPECT_EQ(ShownRows(*grid), Ints({5, 2, 9, 2}));
    EXPECT_EQ(grid->GetDisplayRowCount(true), 6);
    EXPECT_EQ(filter.MapBaseIndex(1), 2);

    // Rows 10 and beyond are unknown until the grid grows.
    const CNValue none = Numbers({40, 10});
    ASSERT_EQ(filter.SetBaseFilter(&none), 1);
    EXPECT_TRUE(filter.IsDisplayEmpty());
    EXPECT_EQ(grid->GetDisplayRowCount(false), 0);

    EXPECT_EQ(filter.ClearBaseFilter(true), 1);
    EXPECT_EQ(filter.ClearBaseFilter(true), 0);
    EXPECT_EQ(ShownRows(*grid).size(), 10u);
}

TEST(FilterGrid, FieldAndSearchFiltersKeepBaseOrder) {
    auto grid = MakeGrid(1, 0, 6, 2);
    FillCol(*grid, 0, {u"pump A", u"valve", u"Pump B", u"fan", u"pump C", u"valve 2"});
    FillCol(*grid, 1, {u"6", u"8.5", u"5", u"9", u"", u"7"});
    CNPGridObject::CFilterRow& filter = grid->GetRowFilter();

    const CNValue field1 = Numbers({1});
    const CNValue number = List({u"number"});
    const CNValue range = List({u"5..9"});
    ASSERT_EQ(filter.SetFieldFilter(&field1, &number, &range, false, false), 1);
    EXPECT_EQ(grid->GetColInfo(1)->m_dataType, CNPGridObject::CFilter::kTypeNumber);
    EXPECT_EQ(ShownRows(*grid), Ints({0, 1, 5}));

    // The base order decides the order of what passes.
    const CNValue base = Numbers({5, 4, 1, 0});
    ASSERT_EQ(filter.SetBaseFilter(&base), 1);
    EXPECT_EQ(ShownRows(*grid), Ints({5, 1, 0}));

    // The search is applied together with the field filter in force.
    ASSERT_EQ(filter.SetSearchFilter(nullptr, u"pump"), 1);
    EXPECT_EQ(ShownRows(*grid), Ints({0}));
    // Naming the fields limits the search to them: no number cell holds "pump".
    ASSERT_EQ(filter.SetSearchFilter(&field1, u"pump"), 1);
    EXPECT_TRUE(filter.IsDisplayEmpty());

    // Clearing one filter leaves the others in force.
    ASSERT_EQ(filter.ClearFieldFilter(true), 1);
    EXPECT_EQ(grid->GetColInfo(1)->m_terms.size(), 1u);  // conditions stay with the field
    ASSERT_EQ(filter.SetSearchFilter(nullptr, u"pump"), 1);
    EXPECT_EQ(ShownRows(*grid), Ints({4, 0}));
    ASSERT_EQ(filter.ClearSearchFilter(true), 1);
    EXPECT_EQ(ShownRows(*grid), Ints({5, 4, 1, 0}));
    EXPECT_EQ(filter.ClearSearchFilter(true), 0);

    // A condition list without any condition ends the field filter.
    ASSERT_EQ(filter.SetFieldFilter(&field1, &number, &range, false, false), 1);
    CNValue cleared;
    cleared.SetArraySize(1);  // one none element
    ASSERT_EQ(filter.SetFieldFilter(&field1, nullptr, &cleared, true, false), 1);
    EXPECT_FALSE(filter.IsFieldActive());
    EXPECT_TRUE(grid->GetColInfo(1)->m_terms.empty());
    EXPECT_EQ(ShownRows(*grid), Ints({5, 4, 1, 0}));
}

TEST(FilterGrid, FieldConditionsWithoutKeepReplaceTheOthers) {
    auto grid = MakeGrid(1, 0, 4, 2);
    FillCol(*grid, 0, {u"a", u"b", u"a", u"b"});
    FillCol(*grid, 1, {u"x", u"x", u"y", u"y"});
    CNPGridObject::CFilterRow& filter = grid->GetRowFilter();
    const CNValue field0 = Numbers({0});
    const CNValue field1 = Numbers({1});
    const CNValue a = List({u"\"a\""});
    const CNValue x = List({u"x"});
    ASSERT_EQ(filter.SetFieldFilter(&field0, nullptr, &a, false, false), 1);
    ASSERT_EQ(filter.SetFieldFilter(&field1, nullptr, &x, true, false), 1);
    EXPECT_EQ(ShownRows(*grid), Ints({0}));
    ASSERT_EQ(filter.SetFieldFilter(&field1, nullptr, &x, false, false), 1);
    EXPECT_TRUE(grid->GetColInfo(0)->m_terms.empty());
    EXPECT_EQ(ShownRows(*grid), Ints({0, 1}));
}

TEST(FilterGrid, SortStatesStepAndEndTheSort) {
    auto grid = MakeGrid(1, 0, 3, 3);
    FillCol(*grid, 2, {u"b", u"c", u"a"});
    CNPGridObject::CFilterRow& filter = grid->GetRowFilter();
    const CNValue field2 = Numbers({2});
    Info* info = grid->GetColInfo(2);

    ASSERT_EQ(filter.SetSortFilter(&field2, nullptr, nullptr, false), 1);
    EXPECT_EQ(info->m_sortState, Info::kSortAscending);
    EXPECT_TRUE(filter.IsSortActive());
    EXPECT_EQ(ShownRows(*grid), Ints({2, 0, 1}));
    ASSERT_EQ(filter.SetSortFilter(&field2, nullptr, nullptr, false), 1);
    EXPECT_EQ(info->m_sortState, Info::kSortDescending);
    EXPECT_EQ(ShownRows(*grid), Ints({1, 0, 2}));

    // Three-state stepping: descending goes to none, which ends the sort.
    const CNValue threeState = List({u"SORT3STATE"});
    ASSERT_EQ(filter.SetSortFilter(&field2, &threeState, nullptr, false), 1);
    EXPECT_EQ(info->m_sortState, Info::kSortNone);
    EXPECT_FALSE(filter.IsSortActive());
    EXPECT_TRUE(filter.GetSortFields().empty());
    EXPECT_EQ(ShownRows(*grid), Ints({0, 1, 2}));
    EXPECT_EQ(filter.ClearSortFilter(true), 0);

    // No field named, or no record for it: refused.
    const CNValue empty{};
    EXPECT_EQ(filter.SetSortFilter(&empty, nullptr, nullptr, false), 0);
    EXPECT_EQ(filter.SetSortFromHeader(7, Info::kStepTwoState, 0, false), 0);
}

TEST(FilterGrid, SortKeepAddsKeysAndWithoutKeepResetsTheOthers) {
    auto grid = MakeGrid(1, 0, 4, 2);
    FillCol(*grid, 0, {u"a", u"a", u"b", u"b"});
    FillCol(*grid, 1, {u"2", u"1", u"2", u"1"});
    CNPGridObject::CFilterRow& filter = grid->GetRowFilter();
    const CNValue field0 = Numbers({0});
    const CNValue field1 = Numbers({1});
    const CNValue descending = List({u"descending"});

    ASSERT_EQ(filter.SetSortFilter(&field0, nullptr, nullptr, false), 1);
    ASSERT_EQ(filter.SetSortFilter(&field1, nullptr, nullptr, true), 1);
    EXPECT_EQ(filter.GetSortFields(), Ints({0, 1}));
    EXPECT_EQ(ShownRows(*grid), Ints({1, 0, 3, 2}));

    // With keep a listed field changes its direction but keeps its place.
    ASSERT_EQ(filter.SetSortFilter(&field1, &descending, nullptr, true), 1);
    EXPECT_EQ(filter.GetSortFields(), Ints({0, 1}));
    EXPECT_EQ(ShownRows(*grid), Ints({0, 1, 2, 3}));
    CNValue fields;
    CNValue orders;
    filter.GetSortTargetFields(fields, &orders);
    ASSERT_EQ(fields.GetElementCount(), 2u);
    EXPECT_EQ(fields.GetNumber(1), 1.0);
    EXPECT_EQ(orders.GetText(0).ToUtf8(), "ASCENDING");
    EXPECT_EQ(orders.GetText(1).ToUtf8(), "DESCENDING");

    // Without keep the other field loses its state and its key; the two-state step turns
    // descending back to ascending.
    ASSERT_EQ(filter.SetSortFilter(&field1, nullptr, nullptr, false), 1);
    EXPECT_EQ(grid->GetColInfo(0)->m_sortState, Info::kSortNone);
    EXPECT_EQ(grid->GetColInfo(1)->m_sortState, Info::kSortAscending);
    EXPECT_EQ(filter.GetSortFields(), Ints({1}));
    std::vector<int32_t> shown = ShownRows(*grid);
    ASSERT_EQ(shown.size(), 4u);
    std::sort(shown.begin(), shown.begin() + 2);  // ties may come in any order
    std::sort(shown.begin() + 2, shown.end());
    EXPECT_EQ(shown, Ints({1, 3, 0, 2}));
}

TEST(FilterGrid, EmptyCellsSortLast) {
    struct Case {
        const char* name;
        const char16_t* dataType;
        const char16_t* mode;
        std::vector<int32_t> firstRows;  // the non-empty cells' rows in order
    };
    // Rows 1 and 4 are empty.
    const Case cases[] = {
        {"number ascending", u"number", u"ascending", {2, 5, 0, 3}},
        {"number descending", u"number", u"descending", {3, 0, 5, 2}},
        {"text ascending", u"string", u"ascending", {0, 2, 5, 3}},
        {"text descending", u"string", u"descending", {3, 5, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = MakeGrid(1, 0, 6, 1);
        FillCol(*grid, 0, {u"10", u"", u"2", u"33", u"", u"2.5"});
        const CNValue field0 = Numbers({0});
        const CNValue modes = List({c.mode});
        const CNValue types = List({c.dataType});
        ASSERT_EQ(grid->GetRowFilter().SetSortFilter(&field0, &modes, &types, false), 1);
        const std::vector<int32_t> shown = ShownRows(*grid);
        ASSERT_EQ(shown.size(), 6u);
        EXPECT_EQ(std::vector<int32_t>(shown.begin(), shown.begin() + 4), c.firstRows);
        std::vector<int32_t> last(shown.begin() + 4, shown.end());
        std::sort(last.begin(), last.end());
        EXPECT_EQ(last, Ints({1, 4}));
    }
}

TEST(FilterGrid, TextSortCountsLetterCase) {
    auto grid = MakeGrid(0, 0, 3, 1);
    FillCol(*grid, 0, {u"b", u"B", u"a"});
    const CNValue field0 = Numbers({0});
    const CNValue ascending = List({u"ascending"});
    ASSERT_EQ(grid->GetRowFilter().SetSortFilter(&field0, &ascending, nullptr, false), 1);
    EXPECT_EQ(ShownRows(*grid), Ints({1, 2, 0}));
}

TEST(FilterGrid, PagingCountsAndMapping) {
    auto grid = MakeGrid(1, 0, 25, 1);
    CNPGridObject::CFilterRow& filter = grid->GetRowFilter();
    EXPECT_EQ(filter.SetPage(0), 0);  // no paging yet
    grid->SelectCell(0, 3, 0, 4);
    grid->GetPaintState().topRow = 7;
    ASSERT_EQ(filter.SetPaging(10), 1);
    EXPECT_FALSE(grid->HasSelection());
    EXPECT_EQ(grid->GetPaintState().topRow, 0);
    EXPECT_EQ(filter.GetPageCount(), 3);
    EXPECT_EQ(grid->GetDisplayRowCount(false), 10);

    ASSERT_EQ(filter.SetPage(2), 1);
    EXPECT_EQ(grid->GetDisplayRowCount(false), 5);
    EXPECT_EQ(grid->GetDisplayRowCount(true), 6);  // the header row shows on every page
    EXPECT_EQ(ShownRows(*grid), Ints({20, 21, 22, 23, 24}));
    EXPECT_EQ(filter.SetPage(3), 0);
    EXPECT_EQ(filter.SetPage(-1), 0);
    EXPECT_EQ(filter.GetPage(), 2);
    EXPECT_EQ(filter.SetPaging(-1), 0);
    EXPECT_EQ(filter.GetPageSize(), 10);

    // Rows deleted under the last page leave it showing nothing, never rows past the grid.
    ASSERT_TRUE(grid->DeleteRows(0, 10));
    EXPECT_EQ(filter.GetPageCount(), 2);
    EXPECT_EQ(grid->GetDisplayRowCount(false), 0);
    EXPECT_EQ(grid->GetDisplayRowCount(true), 1);
    ASSERT_EQ(filter.SetPage(1), 1);
    EXPECT_EQ(ShownRows(*grid), Ints({10, 11, 12, 13, 14}));
    ASSERT_TRUE(grid->InsertRows(0, 10));

    // A page lookup goes through the visible list: base order (7 i) mod 25.
    CNValue base;
    base.SetArraySize(25);
    for (uint32_t i = 0; i < 25; ++i) base.SetNumberAt((7 * i) % 25, i);
    ASSERT_EQ(filter.SetBaseFilter(&base), 1);
    EXPECT_EQ(filter.GetPage(), 0);
    ASSERT_EQ(filter.SetPage(1), 1);
    EXPECT_EQ(grid->DisplayRowToRow(2), 9);  // position 12 of the list

    ASSERT_EQ(filter.SetPaging(0), 1);
    EXPECT_EQ(filter.GetPageCount(), 0);
    EXPECT_EQ(grid->GetDisplayRowCount(false), 25);
}

TEST(FilterGrid, FullLastPageShowsPageSize) {
    auto grid = MakeGrid(0, 0, 20, 1);
    CNPGridObject::CFilterRow& filter = grid->GetRowFilter();
    ASSERT_EQ(filter.SetPaging(10), 1);
    EXPECT_EQ(filter.GetPageCount(), 2);
    ASSERT_EQ(filter.SetPage(1), 1);
    EXPECT_EQ(grid->GetDisplayRowCount(false), 10);
    EXPECT_EQ(grid->DisplayRowToRow(9), 19);
}

TEST(FilterGrid, MergedRowsRefuseTheRowFilterOnly) {
    auto grid = MakeGrid(1, 0, 4, 3);
    ASSERT_TRUE(grid->MergeCells(0, 0, 0, 1));
    ASSERT_GT(grid->GetVerticalMerges(), 0);
    CNPGridObject::CFilterRow& rows = grid->GetRowFilter();
    const CNValue items = Numbers({1, 0});
    const CNValue field0 = Numbers({0});
    const CNValue condition = List({u"x"});
    EXPECT_EQ(rows.SetBaseFilter(&items), 0);
    EXPECT_EQ(rows.SetFieldFilter(&field0, nullptr, &condition, false, false), 0);
    EXPECT_EQ(rows.SetSearchFilter(nullptr, u"x"), 0);
    EXPECT_EQ(rows.SetSortFilter(&field0, nullptr, nullptr, false), 0);
    EXPECT_EQ(rows.SetSortFromHeader(0, Info::kStepTwoState, 0, false), 0);
    EXPECT_EQ(rows.SetPaging(2), 0);
    EXPECT_FALSE(rows.IsActive());
    EXPECT_TRUE(grid->GetColInfo(0)->m_terms.empty());
    EXPECT_EQ(grid->GetColInfo(0)->m_sortState, Info::kSortNone);
    EXPECT_EQ(ShownRows(*grid), Ints({0, 1, 2, 3}));

    // The block spans rows only, so the columns can still be filtered.
    const CNValue cols = Numbers({2, 0});
    EXPECT_EQ(grid->GetColFilter().SetBaseFilter(&cols), 1);
    EXPECT_EQ(ShownCols(*grid), Ints({2, 0}));
}

TEST(FilterGrid, ColumnFilterWorksOnColumns) {
    auto grid = MakeGrid(0, 1, 2, 5);
    // Row 0 holds numbers, row 1 names.
    const char16_t* numbers[] = {u"3", u"", u"12", u"4", u"1"};
    const char16_t* names[] = {u"in", u"out", u"in", u"out", u"in"};
    for (int32_t col = 0; col < 5; ++col) {
        grid->SetCellData(col, 0, numbers[col]);
        grid->SetCellData(col, 1, names[col]);
    }
    CNPGridObject::CFilterCol& filter = grid->GetColFilter();
    const CNValue row0 = Numbers({0});
    const CNValue row1 = Numbers({1});
    const CNValue descending = List({u"descending"});
    const CNValue number = List({u"number"});
    ASSERT_EQ(filter.SetSortFilter(&row0, &descending, &number, false), 1);
    EXPECT_EQ(ShownCols(*grid), Ints({2, 3, 0, 4, 1}));
    const CNValue in = List({u"\"in\""});
    ASSERT_EQ(filter.SetFieldFilter(&row1, nullptr, &in, false, false), 1);
    EXPECT_EQ(ShownCols(*grid), Ints({2, 0, 4}));
    EXPECT_EQ(grid->GetDisplayColCount(true), 4);
    EXPECT_EQ(ShownRows(*grid), Ints({0, 1}));  // the row filter is untouched
}

TEST(FilterGrid, InsertedRowsRebuildOnRefresh) {
    auto grid = MakeGrid(1, 0, 5, 1);
    FillCol(*grid, 0, {u"1", u"2", u"3", u"4", u"5"});
    CNPGridObject::CFilterRow& filter = grid->GetRowFilter();
    const CNValue field0 = Numbers({0});
    const CNValue number = List({u"number"});
    const CNValue atLeast3 = List({u"3:."});
    ASSERT_EQ(filter.SetFieldFilter(&field0, &number, &atLeast3, false, false), 1);
    EXPECT_EQ(ShownRows(*grid), Ints({2, 3, 4}));
    ASSERT_TRUE(grid->InsertRows(0, 1));
    grid->SetCellData(0, 0, u"9");
    EXPECT_TRUE(filter.IsDirty());
    filter.Refresh();
    EXPECT_FALSE(filter.IsDirty());
    EXPECT_EQ(ShownRows(*grid), Ints({0, 3, 4, 5}));
}

TEST(FilterGrid, ClearAllEndsEveryFilterButKeepsThePageSize) {
    auto grid = MakeGrid(1, 0, 6, 2);
    FillCol(*grid, 0, {u"a", u"b", u"c", u"d", u"e", u"f"});
    CNPGridObject::CFilterRow& filter = grid->GetRowFilter();
    const CNValue base = Numbers({5, 3, 1, 0});
    const CNValue field0 = Numbers({0});
    const CNValue condition = List({u"..e"});
    ASSERT_EQ(filter.SetPaging(2), 1);
    ASSERT_EQ(filter.SetBaseFilter(&base), 1);
    ASSERT_EQ(filter.SetFieldFilter(&field0, nullptr, &condition, false, false), 1);
    ASSERT_EQ(filter.SetSearchFilter(nullptr, u"not b"), 1);
    ASSERT_EQ(filter.SetSortFilter(&field0, nullptr, nullptr, false), 1);
    EXPECT_EQ(filter.GetPageCount(), 1);
    EXPECT_EQ(ShownRows(*grid), Ints({0, 3}));

    filter.ClearAll();
    EXPECT_FALSE(filter.IsFiltering());
    EXPECT_TRUE(filter.IsPaging());
    EXPECT_TRUE(grid->GetColInfo(0)->m_terms.empty());
    EXPECT_TRUE(filter.GetSortFields().empty());
    EXPECT_EQ(filter.GetPageCount(), 3);
    EXPECT_EQ(ShownRows(*grid), Ints({0, 1}));
}

TEST(FilterGrid, SortKeysFollowInsertedAndDeletedLines) {
    auto grid = MakeGrid(1, 1, 3, 5);
    CNPGridObject::CFilterRow& rows = grid->GetRowFilter();
    const CNValue keys = Numbers({0, 3});
    ASSERT_EQ(rows.SetSortFilter(&keys, nullptr, nullptr, false), 1);
    ASSERT_EQ(rows.GetSortFields(), Ints({0, 3}));

    ASSERT_TRUE(grid->DeleteCols(1, 1));
    EXPECT_EQ(rows.GetSortFields(), Ints({0, 2}));
    ASSERT_TRUE(grid->InsertCols(1, 2));
    EXPECT_EQ(rows.GetSortFields(), Ints({0, 4}));
    ASSERT_TRUE(grid->InsertCols(0, 1));
    EXPECT_EQ(rows.GetSortFields(), Ints({1, 5}));
    // Every deleted key leaves, not only the first deleted line's.
    ASSERT_TRUE(grid->DeleteCols(0, 2));
    EXPECT_EQ(rows.GetSortFields(), Ints({3}));

    // The column filter's keys are rows.
    CNPGridObject::CFilterCol& cols = grid->GetColFilter();
    const CNValue rowKeys = Numbers({2, 0});
    ASSERT_EQ(cols.SetSortFilter(&rowKeys, nullptr, nullptr, false), 1);
    ASSERT_TRUE(grid->InsertRows(1, 1));
    EXPECT_EQ(cols.GetSortFields(), Ints({3, 0}));
    ASSERT_TRUE(grid->DeleteRows(0, 1));
    EXPECT_EQ(cols.GetSortFields(), Ints({2}));
    EXPECT_EQ(rows.GetSortFields(), Ints({3}));  // rows do not touch the row filter's keys
}

TEST(FilterGrid, MergingIsRefusedWhileFiltered) {
    auto grid = MakeGrid(1, 0, 4, 2);
    const CNValue base = Numbers({3, 1});
    ASSERT_EQ(grid->GetRowFilter().SetBaseFilter(&base), 1);
    EXPECT_FALSE(grid->MergeCells(0, 0, 1, 0));
}
