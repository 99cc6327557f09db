// The arithmetic of showing a form, without windows: zoom ratios and the four conversions (with
// the zero-size mapping), grid mark sizes, host window placement and the scroll-bar decisions.
#include <gtest/gtest.h>

#include "project/form_geometry.h"

namespace {

namespace geometry = project::FormGeometry;
using platform::Point;
using platform::Rect;

TEST(FormsGeometry, HalfSizeViewMapsBothWays) {
    const Rect form{0, 0, 400, 200};
    const Rect view{10, 10, 210, 110};
    EXPECT_DOUBLE_EQ(geometry::ZoomX(form, view), 0.5);
    EXPECT_DOUBLE_EQ(geometry::ZoomY(form, view), 0.5);
    EXPECT_EQ(geometry::ViewToFormPoint(form, view, 110, 60), (Point{200, 100}));
    EXPECT_EQ(geometry::FormToViewPoint(form, view, 200, 100), (Point{110, 60}));
    EXPECT_EQ(geometry::ViewToFormRect(form, view, {10, 10, 110, 60}), (Rect{0, 0, 200, 100}));
    EXPECT_EQ(geometry::FormToViewRect(form, view, {0, 0, 200, 100}), (Rect{10, 10, 110, 60}));
}

TEST(FormsGeometry, ConversionsTruncateTowardZero) {
    const Rect form{0, 0, 300, 300};
    const Rect view{0, 0, 200, 100};
    // 7 * 300 / 200 = 10.5, -7 * 300 / 200 = -10.5.
    EXPECT_EQ(geometry::ViewToFormPoint(form, view, 7, -7), (Point{10, -21}));
    // 10 * 200 / 300 = 6.67, -10 * 100 / 300 = -3.33.
    EXPECT_EQ(geometry::FormToViewPoint(form, view, 10, -10), (Point{6, -3}));
    // The form's own offset is added going to the view only.
    const Rect moved{50, 20, 350, 320};
    EXPECT_EQ(geometry::FormToViewPoint(moved, view, 0, 0), (Point{-50, -20}));
    EXPECT_EQ(geometry::ViewToFormPoint(moved, view, 0, 0), (Point{0, 0}));
}

TEST(FormsGeometry, ZeroSizeMappingsAreIdentities) {
    const Rect cases[][2] = {
        {{0, 0, 0, 200}, {10, 10, 210, 110}},   // form without width
        {{0, 0, 400, 0}, {10, 10, 210, 110}},   // form without height
        {{0, 0, 400, 200}, {10, 10, 10, 110}},  // view without width
        {{0, 0, 400, 200}, {10, 10, 210, 10}},  // view without height
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const Rect& form = c[0];
        const Rect& view = c[1];
        EXPECT_TRUE(geometry::IsIdentityMapping(form, view));
        EXPECT_EQ(geometry::ZoomX(form, view), 1.0);
        EXPECT_EQ(geometry::ZoomY(form, view), 1.0);
        EXPECT_EQ(geometry::ViewToFormPoint(form, view, 37, -5), (Point{37, -5}));
        EXPECT_EQ(geometry::FormToViewPoint(form, view, 37, -5), (Point{37, -5}));
        EXPECT_EQ(geometry::ViewToFormRect(form, view, {1, 2, 3, 4}), (Rect{1, 2, 3, 4}));
        EXPECT_EQ(geometry::FormToViewRect(form, view, {1, 2, 3, 4}), (Rect{1, 2, 3, 4}));
    }
    EXPECT_FALSE(geometry::IsIdentityMapping({0, 0, 1, 1}, {0, 0, 1, 1}));
}

TEST(FormsGeometry, HugeZoomsClampToThirtyTwoBits) {
    const Rect form{0, 0, 1, 1};
    const Rect view{0, 0, 2000000000, 2000000000};
    EXPECT_EQ(geometry::FormToViewPoint(form, view, 2000000000, -2000000000), (Point{INT32_MAX, INT32_MIN}));
}

TEST(FormsGeometry, GridMarkSizes) {
    struct Case {
        double zoomX, zoomY;
        int32_t gridSize;
        int32_t size;
    };
    const Case cases[] = {
        {0.5, 0.5, 1, 1},                    // 0.5 rounds down to 0, at least 1
        {3.0, 3.0, 2, 6}, {3.0, 1.5, 2, 3},  // the smaller zoom counts
        {1.0, 1.0, 0, 1}, {1.0, 1.0, -4, 1}, {2.9, 4.0, 1, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(geometry::GridMarkSize(c.zoomX, c.zoomY, c.gridSize), c.size)
            << c.zoomX << " " << c.zoomY << " " << c.gridSize;
    }
}

TEST(FormsGeometry, HostWindowPositionLessTheViewOffset) {
    Point position{-1, -1};
    ASSERT_TRUE(geometry::HostWindowPosition({300, 200, 900, 700}, {100, 50, 1900, 1000}, {4.7, 20.2}, position));
    EXPECT_EQ(position, (Point{195, 129}));  // 200 - 4.7 and 150 - 20.2, toward zero

    // A parent moved off the screen answers nothing.
    position = {-1, -1};
    EXPECT_FALSE(geometry::HostWindowPosition({0, 0, 10, 10}, {10000, 0, 10100, 100}, {}, position));
    EXPECT_FALSE(geometry::HostWindowPosition({0, 0, 10, 10}, {0, 10000, 100, 10100}, {}, position));
    EXPECT_EQ(position, (Point{-1, -1}));
    EXPECT_TRUE(geometry::HostWindowPosition({0, 0, 10, 10}, {9999, 9999, 10100, 10100}, {}, position));
}

TEST(FormsGeometry, MovedHostWindowKeepsOrChangesTheFramesSize) {
    const Rect host{300, 200, 900, 700};  // 600 x 500
    const Rect parent{100, 50, 1900, 1000};
    const Rect frame{310, 230, 890, 690};  // 580 x 460
    // -1 keeps both dimensions: the dialog only moves.
    EXPECT_EQ(geometry::MovedHostWindowRect(10, 20, -1, -1, host, parent, frame, {2.0, 3.0}),
              (Rect{112, 73, 712, 573}));
    // The frame is to become 600 x 400: the host grows by 20 and shrinks by 60.
    EXPECT_EQ(geometry::MovedHostWindowRect(0, 0, 600, 400, host, parent, frame, {}), (Rect{100, 50, 720, 490}));
}

TEST(FormsGeometry, ScrollBarSizesFromTheFrame) {
    geometry::ScrollFrame frame;
    frame.outer = {600, 900};
    frame.systemVScrollWidth = 17;
    frame.systemHScrollHeight = 16;
    EXPECT_EQ(geometry::ScrollBarSizes(frame), (platform::Size{18, 17}));
    frame.hasBorder = true;
    EXPECT_EQ(geometry::ScrollBarSizes(frame), (platform::Size{17, 16}));
    frame.ownVScrollBar = true;
    EXPECT_EQ(geometry::ScrollBarSizes(frame), (platform::Size{0, 16}));
    EXPECT_TRUE(geometry::FrameHoldsScrollBars(frame));
    frame.outer = {600, 16};
    EXPECT_FALSE(geometry::FrameHoldsScrollBars(frame));
}

TEST(FormsGeometry, ScrollBarDecisions) {
    using geometry::kScrollAlways;
    using geometry::kScrollAuto;
    using geometry::kScrollNever;
    struct Case {
        const char* what;
        platform::Size content, frame;
        int32_t modeX, modeY;
        Point position;
        bool needX, needY;
        platform::Size overflow;
        Point newPosition;
        platform::Size page;
    };
    const platform::Size bars{18, 18};
    const Case cases[] = {
        {"wide content needs only the horizontal bar",
         {1000, 800},
         {600, 900},
         kScrollAuto,
         kScrollAuto,
         {50, 40},
         true,
         false,
         {400, -82},
         {50, 0},
         {600, 882}},
        {"the horizontal bar pushes the height over",
         {1000, 890},
         {600, 900},
         kScrollAuto,
         kScrollAuto,
         {0, 0},
         true,
         true,
         {418, 8},
         {0, 0},
         {582, 882}},
        {"the vertical bar pushes the width over",
         {590, 1000},
         {600, 900},
         kScrollAuto,
         kScrollAuto,
         {0, 0},
         true,
         true,
         {8, 118},
         {0, 0},
         {582, 882}},
        {"content that fits needs none",
         {500, 500},
         {600, 900},
         kScrollAuto,
         kScrollAuto,
         {30, 30},
         false,
         false,
         {-100, -400},
         {0, 0},
         {600, 900}},
        {"never shows no bar",
         {1000, 2000},
         {600, 900},
         kScrollNever,
         kScrollNever,
         {10, 10},
         false,
         false,
         {400, 1100},
         {0, 0},
         {600, 900}},
        {"always shows both",
         {100, 100},
         {600, 900},
         kScrollAlways,
         kScrollAlways,
         {5, 5},
         true,
         true,
         {-482, -782},
         {5, 5},
         {582, 882}},
        {"positions lower to the overflow",
         {1000, 800},
         {600, 900},
         kScrollAuto,
         kScrollAuto,
         {999, 0},
         true,
         false,
         {400, -82},
         {400, 0},
         {600, 882}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        geometry::ScrollBarInput input;
        input.content = c.content;
        input.frame = c.frame;
        input.bars = bars;
        input.modeX = c.modeX;
        input.modeY = c.modeY;
        input.position = c.position;
        const geometry::ScrollBarPlan plan = geometry::ComputeScrollBars(input);
        EXPECT_EQ(plan.needX, c.needX);
        EXPECT_EQ(plan.needY, c.needY);
        EXPECT_EQ(plan.overflow, c.overflow);
        EXPECT_EQ(plan.position, c.newPosition);
        EXPECT_EQ(plan.page, c.page);
    }
}

}  // namespace
