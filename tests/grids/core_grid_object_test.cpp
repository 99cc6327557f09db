// The grid as a panel object: attach at run time, copying between grids, the blink heartbeat,
// the event table, the border style value, filters by name, header filters, the display
// mapping of view lines and the class binding.
#include <gtest/gtest.h>

#include "core_test_grid.h"
#include "grids/filters/filter.h"
#include "shapes/rect_shape.h"

using gridtest::MakeGrid;

TEST(CoreGridObject, AttachWithoutAViewIsDesignModeWithOneLineEach) {
    gridtest::GridPtr grid(new gridtest::RecordingGrid());
    ASSERT_TRUE(grid->IsDesignMode());
    grid->OnAttach(nullptr);
    EXPECT_EQ(grid->GetHeaderRowCount(), 1);
    EXPECT_EQ(grid->GetHeaderColCount(), 1);
    EXPECT_EQ(grid->GetRowCount(), 1);
    EXPECT_EQ(grid->GetColCount(), 1);
    EXPECT_EQ(grid->GetDateTimeFormats(), nullptr);
}

TEST(CoreGridObject, CopyFromSameClassReplacesCellsRecordsAndDefaults) {
    auto source = MakeGrid(2, 1, 3, 2);
    source->SetCellData(-1, -2, u"corner");
    source->SetCellData(1, 2, u"data");
    source->SetDefaultColWidth(64.0);
    source->GetRowInfo(1)->m_size = 33.0;
    ASSERT_TRUE(source->SetCellTypeByTarget(CNPGridObject::kTargetCommon, u"meter", -1, -1));

    auto target = MakeGrid(1, 1, 5, 5);
    target->SetCellData(4, 4, u"old");
    ASSERT_TRUE(target->CopyFrom(source.get()));
    EXPECT_EQ(target->GetSheet().GetRowCount(), 6);
    EXPECT_EQ(target->GetSheet().GetColCount(), 4);
    EXPECT_EQ(target->GetCellData(-1, -2), u"corner");
    EXPECT_EQ(target->GetCellData(1, 2), u"data");
    EXPECT_EQ(target->GetRowHeight(1), 33);
    EXPECT_EQ(target->GetColWidth(0), 64);
    EXPECT_EQ(target->GetDefaultColWidth(), 64.0);
    ASSERT_NE(target->GetTotalInfo()->GetCellType(), nullptr);
    EXPECT_EQ(target->GetTotalInfo()->GetCellType()->GetKind(), 3);
    EXPECT_NE(target->GetTotalInfo()->GetCellType(), source->GetTotalInfo()->GetCellType());
    EXPECT_EQ(target->GetCell(1, 2)->GetKind(), CNPGridObject::CCell::Kind::Normal);
    // The copy owns its cells: changing the source leaves it alone.
    source->SetCellData(1, 2, u"changed");
    EXPECT_EQ(target->GetCellData(1, 2), u"data");
}

TEST(CoreGridObject, CopyFromAnotherClassCopiesOnlyProperties) {
    auto target = MakeGrid(1, 1, 2, 2);
    target->SetCellData(1, 1, u"kept");
    CNPRect* rect = new CNPRect();
    EXPECT_TRUE(target->CopyFrom(rect));
    rect->Release();
    EXPECT_EQ(target->GetCellData(1, 1), u"kept");
    EXPECT_EQ(target->GetRowCount(), 2);
}

TEST(CoreGridObject, BlinkPhaseFlipsOnEverySixthHeartbeatOnlyWhileBlinking) {
    auto grid = MakeGrid(1, 1, 1, 1);
    for (int i = 0; i < 12; ++i) grid->OnHeartBeat();
    EXPECT_FALSE(grid->GetBlinkPhase());
    grid->SetBlinking(true);
    std::vector<int> flips;
    bool phase = grid->GetBlinkPhase();
    for (int beat = 1; beat <= 18; ++beat) {
        grid->OnHeartBeat();
        if (grid->GetBlinkPhase() != phase) {
            flips.push_back(beat);
            phase = grid->GetBlinkPhase();
        }
    }
    EXPECT_EQ(flips, (std::vector<int>{6, 12, 18}));
}

TEST(CoreGridObject, EventTableAndBorderStyle) {
    auto grid = MakeGrid(0, 0, 0, 0);
    ASSERT_EQ(grid->GetEventCount(), 30);
    const char16_t* names[] = {u"OnSelectChanged", u"OnCursorChanged", u"OnEditChanged", u"OnSwitchChanged",
                               u"OnAfterFilter",   u"OnGridMouseDown", u"OnGridMouseUp", u"OnGridMouseDblClick",
                               u"OnGridMouseIn",   u"OnGridMouseOut"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(platform::String(grid->GetEventName(20 + i)), names[i]);
        EXPECT_EQ(platform::String(grid->GetEventTable()[20 + i].category), u"Control");
    }
    EXPECT_EQ(platform::String(grid->GetEventTable()[20].parameters), u"col1,row1,col2,row2");
    EXPECT_EQ(grid->GetStyleValue(u"BorderStyle"), 0);
    grid->GetGridProperty().Border.borderStyle.SetValue(3);
    EXPECT_EQ(grid->GetStyleValue(u"BorderStyle"), 3);
    EXPECT_EQ(grid->GetStyleValue(u"borderstyle"), 0);
}

TEST(CoreGridObject, FiltersByNameAndHeaderFilters) {
    auto grid = MakeGrid(1, 1, 2, 2);
    CNPGridObject::CFilter* rowFilter = &grid->GetRowFilter();
    CNPGridObject::CFilter* colFilter = &grid->GetColFilter();
    EXPECT_EQ(grid->GetFilterByName(u"row"), rowFilter);
    EXPECT_EQ(grid->GetFilterByName(u"COL"), colFilter);
    EXPECT_EQ(grid->GetFilterByName(u"other"), rowFilter);
    int32_t field = -9;
    EXPECT_EQ(grid->GetHeaderFilter(1, -1, field), rowFilter);
    EXPECT_EQ(field, 1);
    EXPECT_EQ(grid->GetHeaderFilter(-1, 0, field), colFilter);
    EXPECT_EQ(field, 0);
    EXPECT_EQ(grid->GetHeaderFilter(0, 0, field), nullptr);
    EXPECT_EQ(grid->GetHeaderFilter(-1, -1, field), nullptr);
}

TEST(CoreGridObject, ViewLinesMapThroughHeadersAndScrollPosition) {
    auto grid = MakeGrid(2, 1, 10, 5);
    grid->GetPaintState().topRow = 4;
    grid->GetPaintState().leftCol = 2;
    EXPECT_EQ(grid->ViewRowToDisplayRow(0), -2);
    EXPECT_EQ(grid->ViewRowToDisplayRow(1), -1);
    EXPECT_EQ(grid->ViewRowToDisplayRow(2), 4);
    EXPECT_EQ(grid->ViewColToDisplayCol(0), -1);
    EXPECT_EQ(grid->ViewColToDisplayCol(3), 4);
    EXPECT_EQ(grid->DisplayRowToRow(-2), -2);
    EXPECT_EQ(grid->DisplayRowToRow(3), 3);  // no filter: the position itself
    EXPECT_EQ(grid->GetRowInfoAtView(2), grid->GetRowInfo(4));
    EXPECT_EQ(grid->GetColInfoAtView(0), grid->GetColInfo(-1));
    EXPECT_TRUE(grid->IsRowInRange(-2));
    EXPECT_FALSE(grid->IsRowInRange(-3));
    EXPECT_TRUE(grid->IsRowInRange(9));
    EXPECT_FALSE(grid->IsRowInRange(10));
    EXPECT_FALSE(grid->IsColInRange(-2));
    grid->GetPaintState().fullRows = 3;
    grid->GetPaintState().fullCols = 2;
    EXPECT_TRUE(grid->IsCellFullyVisible(3, 6));
    EXPECT_FALSE(grid->IsCellFullyVisible(3, 7));
    EXPECT_FALSE(grid->IsCellFullyVisible(1, 4));
}

TEST(CoreGridObject, BindsTheGridControlClass) { EXPECT_TRUE(grids::BindGridClasses()); }
