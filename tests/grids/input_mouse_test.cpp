// The grid's mouse handling driven through its real mouse calls in a view: the hit test, click,
// Shift, Ctrl and drag selection, edge resizing, mouse in/out events, held button cells and
// header-button sorting, and the other buttons' events.
#include <gtest/gtest.h>

#include "grids/filters/filter.h"
#include "input_test_support.h"

namespace {

using input_test::GridInputTest;
using platform::mk::kControl;
using platform::mk::kLButton;
using platform::mk::kShift;

TEST_F(GridInputTest, HitTestFindsCellsAndEdges) {
    struct Case {
        const char* name;
        int32_t x, y;
        int32_t resizeArea;  // 0 ALL, 1 HEADER
        bool edges;
        bool hit;
        int32_t col, row, zone;
    };
    const Case cases[] = {
        {"data cell", 160 + 40, 60 + 10, 1, true, true, 1, 2, 1},
        {"2 px below a data row, ALL", 200, 82, 0, true, true, 1, 2, 64},
        {"2 px below a data row, HEADER", 200, 82, 1, true, true, 1, 3, 1},
        {"same point without edges", 200, 82, 0, false, true, 1, 3, 1},
        {"3 px above a row line counts", 200, 77, 0, true, true, 1, 2, 64},
        {"4 px above does not", 200, 76, 0, true, true, 1, 2, 1},
        {"header row right edge", 161, 10, 1, true, true, 0, -1, 32},
        {"row edge wins over column edge", 159, 18, 1, true, true, 0, -1, 64},
        {"corner", 40, 10, 1, true, true, -1, -1, 1},
        {"below the last painted row", 200, 199, 1, true, true, 1, 8, 1},
        {"outside", 200, 260, 1, true, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        grid->GetGridProperty().ResizeArea = c.resizeArea;
        int32_t col = 0, row = 0, zone = 0;
        platform::Rect rect;
        const bool hit = grid->HitTestCell(c.x, c.y, col, row, zone, rect, grid->GetInnerRect(), c.edges);
        EXPECT_EQ(hit, c.hit) << c.name;
        if (!hit || !c.hit) continue;
        EXPECT_EQ(col, c.col) << c.name;
        EXPECT_EQ(row, c.row) << c.name;
        EXPECT_EQ(zone, c.zone) << c.name;
    }
}

TEST_F(GridInputTest, HitTestGivesMergedBlockFirstCellAndRect) {
    ASSERT_TRUE(grid->MergeCells(1, 1, 2, 2));
    int32_t col = 0, row = 0, zone = 0;
    platform::Rect rect;
    ASSERT_TRUE(grid->HitTestCell(At(2, 2).x, At(2, 2).y, col, row, zone, rect, grid->GetInnerRect(), false));
    EXPECT_EQ(col, 1);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(rect, (platform::Rect{160, 40, 320, 80}));
}

TEST_F(GridInputTest, ClickSelectsAndFiresAtReleaseOnlyOnChange) {
    grid->SetCellData(1, 2, u"b");
    Click(At(1, 2));
    EXPECT_EQ(Range(), "1,2-1,2");
    EXPECT_EQ(Cursor(), "1,2");
    EXPECT_EQ(view.engine.Take(), (std::vector<std::string>{"OnGridMouseDown(1,1,2,b)", "OnSelectChanged(1,2,1,2)",
                                                            "OnCursorChanged(1,2)", "OnGridMouseUp(1,1,2,b)"}));
    Click(At(1, 2));
    EXPECT_EQ(view.engine.Take(), (std::vector<std::string>{"OnGridMouseDown(1,1,2,b)", "OnGridMouseUp(1,1,2,b)"}));
}

TEST_F(GridInputTest, ShiftClickExtendsFromTheCursorAndKeepsIt) {
    Click(At(1, 2));
    Click(At(3, 5), kShift);
    EXPECT_EQ(Range(), "1,2-3,5");
    EXPECT_EQ(Cursor(), "1,2");
}

TEST_F(GridInputTest, CtrlClickAddsRowRangesOnlyWithRowsAndSelectMultiple) {
    grid->GetGridProperty().SelectMultiple = 1;
    grid->SetSelectArea(CNPGridObject::kSelectRows);
    Click(At(0, 1));
    Click(At(0, 4), kControl);
    EXPECT_EQ(grid->GetSelection().ranges->size(), 2u);
    EXPECT_EQ(Range(), "0,4-5,4");

    grid->SetSelectArea(CNPGridObject::kSelectCells);
    Click(At(0, 6), kControl);
    EXPECT_EQ(grid->GetSelection().ranges->size(), 1u);
    EXPECT_EQ(Range(), "0,6-0,6");
}

TEST_F(GridInputTest, HeaderClicksSelectLinesAndTheCornerEverything) {
    Click(At(2, -1));
    EXPECT_EQ(Range(), "2,0-2,19");
    EXPECT_EQ(Cursor(), "2,0");
    Click(At(-1, 3));
    EXPECT_EQ(Range(), "0,3-5,3");
    view.engine.Take();
    Click(At(-1, -1));
    EXPECT_EQ(Range(), "0,0-5,19");
    // No drag starts in the corner, so nothing reports the change.
    for (const std::string& call : view.engine.Take()) EXPECT_EQ(call.find("OnSelectChanged"), std::string::npos);
}

TEST_F(GridInputTest, DragExtendsTheRangeAndReportsOnceAtRelease) {
    grid->OnLButtonDown(kLButton, At(0, 0).x, At(0, 0).y);
    grid->OnMouseMove(kLButton, At(1, 1).x, At(1, 1).y);
    grid->OnMouseMove(kLButton, At(2, 3).x, At(2, 3).y);
    EXPECT_EQ(Range(), "0,0-2,3");
    view.engine.Take();
    grid->OnLButtonUp(0, At(2, 3).x, At(2, 3).y);
    const std::vector<std::string> calls = view.engine.Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnSelectChanged(0,0,2,3)"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnCursorChanged(0,0)"), 1);
    EXPECT_EQ(grid->GetDragState().kind, 0);
}

TEST_F(GridInputTest, ColumnEdgeDragSetsTheWidthAtLeastFourPixels) {
    struct Case {
        int32_t moveTo;
        int32_t width;
    };
    // Column 1 spans 160..240 in the header row.
    for (const Case& c : {Case{270, 110}, Case{100, 4}, Case{238, 78}}) {
        grid->SetColWidth(1, 80);
        grid->OnLButtonDown(kLButton, 240, 10);
        EXPECT_EQ(grid->GetDragState().kind, CNPGridObject::kZoneColEdge);
        EXPECT_EQ(grid->GetDragState().cursorKind, 2);
        grid->OnMouseMove(kLButton, c.moveTo, 10);
        grid->OnLButtonUp(0, c.moveTo, 10);
        EXPECT_EQ(grid->GetColWidth(1), c.width) << c.moveTo;
        EXPECT_EQ(grid->GetDragState().kind, 0);
        EXPECT_EQ(grid->GetDragState().guideX, -1);
    }
}

TEST_F(GridInputTest, EdgeDragOfASelectedWholeColumnSizesTheSelectedColumns) {
    grid->SetSelectArea(CNPGridObject::kSelectCols);
    Click(At(1, -1));
    Click(At(3, -1), kShift);
    ASSERT_EQ(Range(), "1,0-3,19");
    // Column 2 spans 240..320.
    grid->OnLButtonDown(kLButton, 320, 10);
    grid->OnLButtonUp(0, 300, 10);
    EXPECT_EQ(grid->GetColWidth(0), 80);
    EXPECT_EQ(grid->GetColWidth(1), 60);
    EXPECT_EQ(grid->GetColWidth(2), 60);
    EXPECT_EQ(grid->GetColWidth(3), 60);
    EXPECT_EQ(grid->GetColWidth(4), 80);
}

TEST_F(GridInputTest, RowEdgeOnADataCellResizesOnlyWithResizeAreaAll) {
    grid->GetGridProperty().ResizeArea = 0;
    grid->OnLButtonDown(kLButton, 200, 82);
    grid->OnLButtonUp(0, 200, 92);
    EXPECT_EQ(grid->GetRowHeight(2), 30);
    grid->GetGridProperty().ResizeArea = 1;
    Click({200, 112});  // 2 px below row 3's line, at 110 now that row 2 is 30 high
    EXPECT_EQ(grid->GetRowHeight(3), 20);
    EXPECT_EQ(Range(), "1,4-1,4");
}

TEST_F(GridInputTest, MouseInAndOutFollowTheHoveredCell) {
    view.engine.Take();
    grid->OnMouseMove(0, At(0, 0).x, At(0, 0).y);
    grid->OnMouseMove(0, At(0, 0).x + 5, At(0, 0).y);
    grid->OnMouseMove(0, At(1, 0).x, At(1, 0).y);
    grid->OnMouseOut(0, 500, 500);
    EXPECT_EQ(view.engine.Take(), (std::vector<std::string>{"OnGridMouseIn(0,0)", "OnGridMouseOut(0,0)",
                                                            "OnGridMouseIn(1,0)", "OnGridMouseOut(1,0)"}));
}

// A header button that holds the mouse as the button kinds do.
class HoldingProbe : public input_test::ProbeType {
public:
    void OnLButtonDown(EventArgs& args) override {
        args.grid->SetHeldButton(args.grid->GetDragState().mouseDownCol, args.grid->GetDragState().mouseDownRow);
        Note("down", args);
    }
};

TEST_F(GridInputTest, HeaderButtonThreeStateSortCyclesBackToUnsorted) {
    for (int32_t r = 0; r < 3; ++r) grid->SetCellData(1, r, r == 1 ? u"a" : r == 0 ? u"c" : u"b");
    auto type = std::make_unique<HoldingProbe>();
    type->kind = CNPGridObject::CCellType::KIND_HEADERBUTTON;
    type->actionType = "SORT3STATE";
    grid->GetOrCreateCell(1, -1)->SetCellType(std::move(type));
    auto* info = grid->GetRowFilter().GetFieldInfo(1);
    ASSERT_NE(info, nullptr);
    const int32_t expected[] = {CNPGridObject::CCellInfoBase::kSortAscending,
                                CNPGridObject::CCellInfoBase::kSortDescending, CNPGridObject::CCellInfoBase::kSortNone};
    for (int32_t state : expected) {
        view.engine.Take();
        Click(At(1, -1));
        EXPECT_EQ(info->m_sortState, state);
        const std::vector<std::string> calls = view.engine.Take();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnAfterFilter(sort)"), 1);
        EXPECT_FALSE(grid->IsButtonHeld());
    }
}

TEST_F(GridInputTest, AHeldButtonTakesMovesUntilItsCellIsGone) {
    HoldingProbe& probe = *new HoldingProbe;
    grid->GetOrCreateCell(0, 19)->SetCellType(std::unique_ptr<CNPGridObject::CCellType>(&probe));
    grid->GetPaintState().topRow = 15;
    grid->OnLButtonDown(kLButton, At(0, 4).x, At(0, 4).y);
    ASSERT_TRUE(grid->IsButtonHeld());
    view.engine.Take();
    grid->OnMouseMove(0, At(2, 0).x, At(2, 0).y);
    EXPECT_TRUE(view.engine.Take().empty());  // no hover events while held
    grid->DeleteRows(15, 5);
    grid->OnMouseMove(0, At(2, 0).x, At(2, 0).y);
    EXPECT_FALSE(grid->IsButtonHeld());
}

TEST_F(GridInputTest, RightAndMiddleButtonsFireWithTheirNumbers) {
    input_test::ProbeType& probe = Probe(1, 2);
    grid->SetCellData(1, 2, u"x");
    view.engine.Take();
    grid->OnRButtonDown(0, At(1, 2).x, At(1, 2).y);
    grid->OnRButtonUp(0, At(1, 2).x, At(1, 2).y);
    grid->OnMButtonDown(0, At(1, 2).x, At(1, 2).y);
    grid->OnMButtonDblClk(0, At(1, 2).x, At(1, 2).y);
    grid->GetGridProperty().ResizeArea = 0;
    grid->OnRButtonDown(0, 200, 78);  // on row 2's edge: the event, no cell call
    EXPECT_EQ(*probe.log, (std::vector<std::string>{"rdown 1,2"}));
    const std::vector<std::string> calls = view.engine.Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnGridMouseDown(3,1,2,x)"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnGridMouseUp(3,1,2,x)"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnGridMouseDown(2,1,2,x)"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnGridMouseDblClick(2,1,2,x)"), 1);
}

TEST_F(GridInputTest, DoubleClickGoesToTheCellButNotOnAnEdge) {
    input_test::ProbeType& probe = Probe(1, 2);
    grid->OnLButtonDblClk(0, At(1, 2).x, At(1, 2).y);
    grid->GetGridProperty().ResizeArea = 0;
    grid->OnLButtonDblClk(0, 200, 78);
    EXPECT_EQ(*probe.log, (std::vector<std::string>{"dbl 1,2"}));
}

}  // namespace
