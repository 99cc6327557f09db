// The grid's scrolling: the scroll-bar codes on the left column, the scroll position setters,
// and the drag auto-scroll, stepped directly and run by its real timer.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "controls/scroll_control.h"
#include "input_test_support.h"

namespace {

using input_test::GridInputTest;

TEST_F(GridInputTest, HorizontalScrollCodesMoveTheLeftColumn) {
    grid->OnHScroll(1, 0.0f);  // no bar: ignored
    EXPECT_EQ(grid->GetLeftCol(), 0);
    grid->ShowHScrollBar(true);
    Layout();
    struct Case {
        const char* name;
        int32_t code;
        float value;
        int32_t from;
        int32_t expected;
    };
    const Case cases[] = {
        {"line left", 0, 0, 2, 1},
        {"line left at 0", 0, 0, 0, 0},
        {"line right", 1, 0, 4, 5},
        {"line right at the last column", 1, 0, 5, 5},
        {"page left shows the old left column's predecessor last", 2, 0, 5, 1},
        {"page right past a fully shown column", 3, 0, 0, 4},
        {"thumb released", 4, 3.0f, 2, 2},
        {"thumb dragged", 5, 3.7f, 0, 3},
        {"thumb past the end", 5, 9.0f, 1, 1},
        {"left end", 6, 0, 4, 0},
        {"right end", 7, 0, 1, 5},
    };
    for (const Case& c : cases) {
        grid->SetLeftCol(c.from);
        grid->OnHScroll(c.code, c.value);
        EXPECT_EQ(grid->GetLeftCol(), c.expected) << c.name;
    }
    // With the last shown column cut off, a page right makes it the left column.
    grid->SetColWidth(3, 100);
    grid->SetLeftCol(0);
    grid->OnHScroll(3, 0.0f);
    EXPECT_EQ(grid->GetLeftCol(), 3);
    EXPECT_EQ(grid->GetHScrollBar()->GetValue(), 3);
}

TEST_F(GridInputTest, ScrollPositionsStayInsideTheDisplayedLines) {
    grid->SetTopRow(19);
    EXPECT_EQ(grid->GetTopRow(), 19);
    grid->SetTopRow(20);
    grid->SetTopRow(-1);
    EXPECT_EQ(grid->GetTopRow(), 19);
    bool cutOff = true;
    grid->SetTopRow(0);
    EXPECT_EQ(grid->GetLastVisibleRow(cutOff), 8);
    EXPECT_FALSE(cutOff);
    EXPECT_EQ(grid->GetTopRowToShowRow(12), 4);
}

TEST_F(GridInputTest, AutoScrollStepsAndStopsWhenNothingMoves) {
    grid->GetDragState().autoScrollDirection = 2 | 8;
    grid->OnDragAutoScroll(0);
    EXPECT_EQ(grid->GetLeftCol(), 1);
    EXPECT_EQ(grid->GetTopRow(), 1);
    grid->SetLeftCol(5);
    grid->SetTopRow(19);
    grid->OnDragAutoScroll(0);
    EXPECT_EQ(grid->GetDragState().autoScrollDirection, 0);
}

TEST_F(GridInputTest, DragOverTheHeaderRowsScrollsUpUntilTheTop) {
    Layout(3, 0);
    grid->OnLButtonDown(platform::mk::kLButton, At(1, 2).x, At(1, 2).y);
    grid->OnMouseMove(platform::mk::kLButton, At(1, -1).x, At(1, -1).y);
    ASSERT_TRUE(grid->IsAutoScrollRunning());
    for (int i = 0; i < 200 && grid->IsAutoScrollRunning(); ++i) {
        platform::test::ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    EXPECT_EQ(grid->GetTopRow(), 0);
    EXPECT_FALSE(grid->IsAutoScrollRunning());
    grid->OnLButtonUp(0, At(1, -1).x, At(1, -1).y);
}

TEST_F(GridInputTest, ReleasingTheDragStopsTheAutoScroll) {
    Layout(3, 0);
    grid->OnLButtonDown(platform::mk::kLButton, At(1, 2).x, At(1, 2).y);
    grid->OnMouseMove(platform::mk::kLButton, At(1, -1).x, At(1, -1).y);
    ASSERT_TRUE(grid->IsAutoScrollRunning());
    grid->OnLButtonUp(0, At(1, -1).x, At(1, -1).y);
    EXPECT_FALSE(grid->IsAutoScrollRunning());
}

}  // namespace
