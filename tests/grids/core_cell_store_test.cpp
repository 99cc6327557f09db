// The cell store through the grid: store positions, counts, cell creation, the cell and record
// properties, clones, the cell type in force, cell properties by name and the view hit tests.
#include <gtest/gtest.h>

#include "core_test_grid.h"
#include "grids/celltypes/cell_type_text.h"

using gridtest::MakeGrid;
using Cell = CNPGridObject::CCell;

TEST(CoreCellStore, FreshGridHoldsOnlyTheTotalRecordWithALabelType) {
    gridtest::GridPtr grid(new gridtest::RecordingGrid());
    EXPECT_EQ(grid->GetRowCount(), 0);
    EXPECT_EQ(grid->GetColCount(), 0);
    EXPECT_EQ(grid->GetHeaderRowCount(), 0);
    EXPECT_EQ(grid->GetHeaderColCount(), 0);
    EXPECT_TRUE(grid->IsSheetEmpty());
    EXPECT_EQ(grid->GetSheet().GetRowCount(), 1);
    EXPECT_EQ(grid->GetSheet().GetColCount(), 1);
    ASSERT_NE(grid->GetTotalInfo(), nullptr);
    ASSERT_NE(grid->GetTotalInfo()->GetCellType(), nullptr);
    EXPECT_EQ(grid->GetTotalInfo()->GetCellType()->GetKind(), 0);
    EXPECT_EQ(grid->GetClassName(), u"GridControl");
}

TEST(CoreCellStore, CountsWithHeadersButNoData) {
    auto grid = MakeGrid(1, 1, 0, 0);
    EXPECT_EQ(grid->GetSheet().GetRowCount(), 2);
    EXPECT_EQ(grid->GetRowCount(false), 0);
    EXPECT_EQ(grid->GetColCount(false), 0);
    EXPECT_EQ(grid->GetRowCount(true), 1);
    EXPECT_EQ(grid->GetColCount(true), 1);
    EXPECT_FALSE(grid->IsSheetEmpty());
}

TEST(CoreCellStore, GridPositionsMapToStorePositions) {
    auto grid = MakeGrid(1, 1, 2, 2);
    Cell* corner = grid->SetCellData(-1, -1, u"corner");
    Cell* data = grid->SetCellData(0, 0, u"data");
    EXPECT_EQ(grid->GetSheet().GetCell(1, 1), corner);
    EXPECT_EQ(grid->GetSheet().GetCell(2, 2), data);
    EXPECT_EQ(grid->GetSheet().GetCell(0, 1), grid->GetRowInfo(-1));
    EXPECT_EQ(grid->GetSheet().GetCell(1, 0), grid->GetColInfo(-1));
    EXPECT_EQ(grid->GetSheet().GetCell(0, 0), grid->GetTotalInfo());
    EXPECT_NE(grid->GetColInfo(-1), nullptr);
    EXPECT_EQ(grid->GetColInfo(-2), nullptr);
    EXPECT_EQ(grid->GetRowInfo(-2), nullptr);
    EXPECT_EQ(grid->GetRowInfo(2), nullptr);
}

TEST(CoreCellStore, CreatedCellClassFollowsTheIndexes) {
    auto grid = MakeGrid(2, 2, 3, 3);
    struct Case {
        int32_t col, row;
        bool created;
        Cell::Kind kind;
    } cases[] = {
        {0, 0, true, Cell::Kind::Normal},  {2, 2, true, Cell::Kind::Normal},   {-1, 0, true, Cell::Kind::Header},
        {0, -1, true, Cell::Kind::Header}, {-2, -2, true, Cell::Kind::Header}, {3, 0, false, Cell::Kind::Normal},
        {0, 3, false, Cell::Kind::Normal}, {-3, 0, false, Cell::Kind::Normal},
    };
    for (const Case& c : cases) {
        Cell* cell = grid->SetCellData(c.col, c.row, u"x");
        EXPECT_EQ(cell != nullptr, c.created) << c.col << "," << c.row;
        if (cell) {
            EXPECT_EQ(cell->GetKind(), c.kind) << c.col << "," << c.row;
            EXPECT_EQ(grid->GetCellData(c.col, c.row), u"x");
        }
    }
    EXPECT_EQ(grid->GetCellData(1, 1), u"");
}

TEST(CoreCellStore, LinePropertiesTakeZeroOneOrTwo) {
    CNPGridObject::CCellNormal cell;
    CNValue v;
    ASSERT_TRUE(cell.GetProperty(u"RightLine", v));
    EXPECT_EQ(v.GetNumber(), 1.0);
    EXPECT_EQ(cell.GetLines(), 15);

    EXPECT_TRUE(cell.SetProperty(u"BottomLine", CNValue(2.0)));
    EXPECT_EQ(cell.GetLines() & 0x88, 0x80);
    EXPECT_TRUE(cell.SetProperty(u"BottomLine", CNValue(7.0)));  // not a side value: unchanged
    ASSERT_TRUE(cell.GetProperty(u"BottomLine", v));
    EXPECT_EQ(v.GetNumber(), 2.0);
    EXPECT_TRUE(cell.SetProperty(u"RightLine", CNValue(u"0")));
    EXPECT_EQ(cell.GetLines() & 0x22, 0);
    EXPECT_TRUE(cell.SetProperty(u"RightLine", CNValue(300.0)));  // outside a byte counts as 0
    EXPECT_EQ(cell.GetLine(Cell::Side::Right), 0);
    EXPECT_FALSE(cell.SetProperty(u"bottomline", CNValue(1.0)));
    EXPECT_FALSE(cell.GetProperty(u"Width", v));
}

TEST(CoreCellStore, RecordDataTypeAndSortState) {
    CNPGridObject::CCellColInfo record;
    CNValue v;
    ASSERT_TRUE(record.GetProperty(u"DataType", v));
    EXPECT_EQ(v.GetText(), u"");
    struct {
        const char16_t* set;
        const char16_t* reads;
    } types[] = {{u"DATETIME", u"datetime"}, {u"number", u"number"}, {u"date", u"none"}, {u"", u"none"}};
    for (const auto& t : types) {
        ASSERT_TRUE(record.SetProperty(u"DataType", CNValue(t.set)));
        ASSERT_TRUE(record.GetProperty(u"DataType", v));
        EXPECT_EQ(v.GetText(), t.reads);
    }

    auto steps = [&](const char16_t* action) {
        std::vector<platform::String> seen;
        record.m_sortState = 0;
        for (int i = 0; i < 3; ++i) {
            record.SetProperty(u"SortState", CNValue(action));
            record.GetProperty(u"SortState", v);
            seen.push_back(v.GetText());
        }
        return seen;
    };
    EXPECT_EQ(steps(u"SORT2STATE"), (std::vector<platform::String>{u"ASCENDING", u"DESCENDING", u"ASCENDING"}));
    EXPECT_EQ(steps(u"SORT3STATE"), (std::vector<platform::String>{u"ASCENDING", u"DESCENDING", u"NONE"}));
    record.SetProperty(u"SortState", CNValue(u"descending"));
    EXPECT_EQ(record.m_sortState, 2);
    record.SetProperty(u"SortState", CNValue(u"sideways"));
    EXPECT_EQ(record.m_sortState, 0);

    // A kept state survives one reset and loses its mark; the next reset clears it.
    record.m_sortState = 1;
    record.SetSortKeep(true);
    record.ResetSortState();
    EXPECT_EQ(record.m_sortState, 1);
    record.ResetSortState();
    EXPECT_EQ(record.m_sortState, 0);

    ASSERT_TRUE(record.SetProperty(u"Width", CNValue(55.9)));
    EXPECT_EQ(record.m_size, 55.0);
    EXPECT_TRUE(record.SetProperty(u"EnabledSortFilter", CNValue(false)));
    EXPECT_EQ(record.m_enabledSortFilter, 0);
}

TEST(CoreCellStore, ClonesDropMergeAndRecordSettingsButKeepTypeAndSize) {
    auto grid = MakeGrid(1, 1, 3, 3);
    ASSERT_TRUE(grid->MergeCells(0, 0, 1, 1));
    Cell* merged = grid->SetCellData(0, 0, u"m");
    ASSERT_TRUE(grid->SetCellTypeOfCell(0, 0, merged, u"edit", nullptr));
    std::unique_ptr<Cell> copy = merged->Clone(grid.get());
    EXPECT_EQ(copy->GetText(), u"m");
    EXPECT_EQ(copy->GetMerge(), nullptr);
    ASSERT_NE(copy->GetCellType(), nullptr);
    EXPECT_NE(copy->GetCellType(), merged->GetCellType());
    EXPECT_EQ(copy->GetCellType()->GetKind(), 1);

    CNPGridObject::CCellColInfo* column = grid->GetColInfo(2);
    column->m_size = 33.0;
    column->m_defaultStyle = u"wide";
    column->m_flags = 5;
    std::unique_ptr<Cell> recordCopy = column->Clone(grid.get());
    ASSERT_EQ(recordCopy->GetKind(), Cell::Kind::ColInfo);
    auto* colCopy = static_cast<CNPGridObject::CCellColInfo*>(recordCopy.get());
    EXPECT_EQ(colCopy->m_size, 33.0);
    EXPECT_EQ(colCopy->m_flags, 5u);
    EXPECT_TRUE(colCopy->m_defaultStyle.IsEmpty());
}

TEST(CoreCellStore, SizesAndDefaults) {
    auto grid = MakeGrid(1, 1, 2, 2);
    grid->SetDefaultColWidth(50.0);
    grid->SetDefaultRowHeight(12.5);
    EXPECT_EQ(grid->GetColWidth(-1), 50);
    EXPECT_EQ(grid->GetColWidth(1), 50);
    EXPECT_EQ(grid->GetRowHeight(0), 12);
    EXPECT_EQ(grid->GetColWidth(5), 0);
    ASSERT_TRUE(grid->InsertCols(1, 2));
    EXPECT_EQ(grid->GetColWidth(1), 50);
    EXPECT_EQ(grid->GetColWidth(2), 50);
    grid->SetColWidth(0, 99.7, 10);  // columns without a record are skipped
    EXPECT_EQ(grid->GetColWidth(3), 99);
    grid->SetRowHeight(0, 40.0, 0);  // count 0 does nothing
    EXPECT_EQ(grid->GetRowHeight(0), 12);
    CNValue v;
    ASSERT_TRUE(grid->SetPropertyByName(u"DefaultWidth", CNValue(70.0)));
    ASSERT_TRUE(grid->GetPropertyByName(CNPObject::kPropertyCurrent, u"DefaultWidth", v));
    EXPECT_EQ(v.GetNumber(), 70.0);
    EXPECT_EQ(grid->GetColWidth(0), 70);
}

TEST(CoreCellStore, ChangeCellDataFiresOnlyForADifferentText) {
    auto grid = MakeGrid(1, 1, 2, 2);
    grid->SetCellData(0, 0, u"abc");
    grid->ChangeCellData(0, 0, u"abc");
    EXPECT_TRUE(grid->events.empty());
    grid->ChangeCellData(0, 0, u"ABC");
    EXPECT_EQ(grid->GetCellData(0, 0), u"ABC");
    EXPECT_EQ(grid->events, (std::vector<std::string>{"edit 0,0 ABC"}));
    grid->SetRangeData(0, 0, 1, 1, u"z");
    EXPECT_EQ(grid->GetCellData(1, 1), u"z");
    grid->SetRangeData(1, 0, 0, 0, u"q");  // reversed: nothing
    EXPECT_EQ(grid->GetCellData(0, 0), u"z");
}

TEST(CoreCellStore, StoreGuardsPositionsAndCounts) {
    CNPGridObject::CSheetVector store;
    store.AppendRows(3);
    EXPECT_EQ(store.GetColCount(), 0);
    store.AppendCols(2);
    EXPECT_EQ(store.GetColCount(), 2);
    // Records: rows 1.. in column 0, columns 1.. in row 0; rows inserted into an empty store get none.
    EXPECT_EQ(store.GetCell(1, 0)->GetKind(), Cell::Kind::ColInfo);
    EXPECT_EQ(store.GetCell(0, 1), nullptr);
    store.InsertRows(1, 1);
    EXPECT_EQ(store.GetCell(0, 1)->GetKind(), Cell::Kind::RowInfo);
    EXPECT_EQ(store.SetCell(5, 0, new CNPGridObject::CCellNormal()), nullptr);  // deleted, not leaked
    EXPECT_EQ(store.InsertRows(-1, 2), 4);
    EXPECT_EQ(store.InsertRows(9, 2), 4);    // past the end: nothing
    EXPECT_EQ(store.DeleteRows(2, 100), 2);  // limited to the store
    EXPECT_EQ(store.SetRowCount(-3), 0);
    EXPECT_EQ(store.GetColCount(), 0);
}

TEST(CoreCellStore, EffectiveCellTypeByRecordsAndHeaderColours) {
    auto grid = MakeGrid(1, 1, 2, 2);
    CNPGridObject::CCellType* total = grid->GetTotalInfo()->GetCellType();
    EXPECT_EQ(grid->GetEffectiveCellType(1, 1), total);
    ASSERT_TRUE(grid->SetCellTypeByTarget(CNPGridObject::kTargetCommonRow, u"meter", -1, 1));
    EXPECT_EQ(grid->GetEffectiveCellType(1, 1)->GetKind(), 3);
    ASSERT_TRUE(grid->SetCellTypeByTarget(CNPGridObject::kTargetCommonCol, u"lamp", 1, -1));
    EXPECT_EQ(grid->GetEffectiveCellType(1, 1)->GetKind(), 4);
    ASSERT_TRUE(grid->SetCellTypeByTarget(CNPGridObject::kTargetCell, u"edit", 1, 1));
    EXPECT_EQ(grid->GetEffectiveCellType(1, 1)->GetKind(), 1);
    EXPECT_EQ(grid->GetEffectiveCellType(0, 0), total);

    CNPGridObject::PROPERTY& prop = grid->GetGridProperty();
    prop.HeaderFillColor = CNThemeColor(0x111111u);
    prop.HeaderTextColor = CNThemeColor(0x222222u);
    prop.HeaderRowFillColor = CNThemeColor(0x333333u);
    struct {
        int32_t col, row;
        uint32_t fill, text;
    } cases[] = {
        {-1, -1, 0x111111u, 0x222222u},  // corner
        {-1, 0, 0x111111u, 0x222222u},   // header column: its colours are none
        {0, -1, 0x333333u, 0x222222u},   // header row fill set, text none
    };
    for (const auto& c : cases) {
        auto* type = static_cast<CNPGridObject::CCellTypeLabel*>(grid->GetEffectiveCellType(c.col, c.row));
        ASSERT_EQ(type, grid->GetHeaderCellType());
        EXPECT_EQ(type->m_fillColor.GetColor(), c.fill) << c.col << "," << c.row;
        EXPECT_EQ(type->m_textColor.GetColor(), c.text) << c.col << "," << c.row;
    }
}

TEST(CoreCellStore, CellPropertiesByName) {
    auto grid = MakeGrid(1, 1, 2, 2);
    grid->SetColWidth(1, 42.0);
    Cell* cell = grid->SetCellData(1, 0, u"x");
    CNValue v;
    EXPECT_FALSE(grid->GetCellPropertyOfCell(1, 0, nullptr, u"Width", v));
    ASSERT_TRUE(grid->GetCellPropertyOfCell(1, 0, cell, u"CellType", v));
    EXPECT_EQ(v.GetText(), u"");
    ASSERT_TRUE(grid->GetCellPropertyOfCell(1, 0, cell, u"Width", v));
    EXPECT_EQ(v.GetNumber(), 42.0);
    ASSERT_TRUE(grid->GetCellPropertyOfCell(1, 0, cell, u"RightLine", v));
    EXPECT_EQ(v.GetNumber(), 1.0);
    EXPECT_FALSE(grid->GetCellPropertyOfCell(1, 0, cell, u"TextAlignX", v));  // no own type
    grid->SetCellTypeOfCell(1, 0, cell, u"Label", nullptr);
    ASSERT_TRUE(grid->GetCellPropertyOfCell(1, 0, cell, u"CellType", v));
    EXPECT_EQ(v.GetText(), u"label");
    EXPECT_TRUE(grid->GetCellPropertyOfCell(1, 0, cell, u"TextAlignX", v));
    ASSERT_TRUE(grid->GetCellPropertyOfCell(-1, -1, grid->GetColInfo(1), u"Width", v));
    EXPECT_EQ(v.GetNumber(), 42.0);
    EXPECT_FALSE(grid->GetCellPropertyOfCell(-1, -1, grid->GetTotalInfo(), u"Width", v));
}

TEST(CoreCellStore, TextMatchingAndSmallParsers) {
    CNPGridObject::CCellNormal cell;
    cell.SetText(u"Pump 12");
    struct {
        int32_t kind;
        const char16_t* text;
        bool match;
    } matches[] = {
        {0, u"Pump 12", true}, {0, u"pump 12", false}, {1, u"pump 12", true},
        {2, u"mp 1", true},    {2, u"MP", false},      {3, u"Pump 12", false},
    };
    for (const auto& m : matches) {
        EXPECT_EQ(CNPGridObject::MatchCellText(m.kind, &cell, m.text), m.match) << m.kind;
    }
    EXPECT_FALSE(CNPGridObject::MatchCellText(0, nullptr, u""));

    EXPECT_EQ(CNPGridObject::ParseDataType(u"Number"), 1);
    EXPECT_EQ(CNPGridObject::ParseDataType(u"STRING"), 2);
    EXPECT_EQ(CNPGridObject::ParseDataType(u"datetime"), 3);
    EXPECT_EQ(CNPGridObject::ParseDataType(u"date"), 0);
    EXPECT_EQ(CNPGridObject::ParseDataType(u""), 0);

    EXPECT_TRUE(CNPGridObject::IsPropertyList(CNValue(u"FillColor:#FF0000")));
    EXPECT_TRUE(CNPGridObject::IsPropertyList(gridtest::List({u"a", u"b"})));
    EXPECT_FALSE(CNPGridObject::IsPropertyList(CNValue(u"edit")));
    EXPECT_FALSE(CNPGridObject::IsPropertyList(CNValue()));
}

TEST(CoreCellStore, StoreRowsAreFoundByIdentity) {
    auto grid = MakeGrid(1, 1, 4, 1);
    auto* row2 = grid->GetStoreRow(2);
    ASSERT_NE(row2, nullptr);
    int32_t index = -1;
    ASSERT_TRUE(grid->FindRowIndex(row2, index));
    EXPECT_EQ(index, 2);
    ASSERT_TRUE(grid->InsertRows(0, 3));
    ASSERT_TRUE(grid->FindRowIndex(row2, index));
    EXPECT_EQ(index, 5);
    ASSERT_TRUE(grid->DeleteRows(5, 1));
    EXPECT_FALSE(grid->FindRowIndex(row2, index));
    EXPECT_EQ(grid->GetStoreRow(9), nullptr);
}

TEST(CoreCellStore, RowAtYCountsViewRows) {
    auto empty = MakeGrid(0, 0, 0, 0);
    int32_t count = -1;
    double edge = -1.0;
    empty->RowAtY(30, 1.0, count, edge);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(edge, 0.0);

    auto grid = MakeGrid(1, 1, 5, 2);  // rows of 20 pixels, header row first
    struct {
        int32_t y;
        double scale;
        int32_t count;
        double edge;
    } cases[] = {
        {0, 1.0, 1, 20.0},  {20, 1.0, 1, 20.0},   {21, 1.0, 2, 40.0},
        {59, 1.0, 3, 60.0}, {500, 1.0, 6, 120.0}, {30, 2.0, 1, 40.0},
    };
    for (const auto& c : cases) {
        grid->RowAtY(c.y, c.scale, count, edge);
        EXPECT_EQ(count, c.count) << c.y;
        EXPECT_EQ(edge, c.edge) << c.y;
    }
    grid->GetPaintState().printMode = 1;  // a partly covered last row is not counted
    grid->RowAtY(50, 1.0, count, edge);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(edge, 40.0);
}
