// Scroll codes, clamped scrolling, scroll bar room and the empty frame's text place.
#include <gtest/gtest.h>

#include "platform/window.h"
#include "project/frame_view_scroll.h"

namespace sb = platform::sb;

TEST(FramesScroll, CodesTakeThePositionByLinePageThumbAndEnds) {
    struct Case {
        int32_t code;
        std::optional<int32_t> target;
    };
    const Case cases[] = {
        {sb::kLineUp, 40}, {sb::kLineDown, 60}, {sb::kPageUp, 0},         {sb::kPageDown, 100}, {sb::kThumbTrack, 77},
        {sb::kTop, 0},     {sb::kBottom, 300},  {sb::kThumbPosition, {}}, {sb::kEndScroll, {}}, {255, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(project::ScrollCodeTarget(c.code, 50, 77, 10, 50, 300), c.target);
    }
}

TEST(FramesScroll, ScrollingIsClampedAndIgnoresDirectionsWithoutBars) {
    const platform::Point limit{100, 50};
    auto r = project::ScrollByClamped({10, 10}, -30, 100, true, true, limit);
    EXPECT_EQ(r.position, (platform::Point{0, 50}));
    EXPECT_TRUE(r.changed);
    r = project::ScrollByClamped({10, 10}, 5, 5, false, true, limit);
    EXPECT_EQ(r.position, (platform::Point{10, 15}));
    r = project::ScrollByClamped({0, 50}, -5, 5, true, true, limit);
    EXPECT_FALSE(r.changed);
}

TEST(FramesScroll, BarRoomAndEmptyFrameText) {
    EXPECT_EQ(project::ScrollBarSizes(16, false), (platform::Size{17, 17}));
    EXPECT_EQ(project::ScrollBarSizes(16, true), (platform::Size{16, 16}));
    EXPECT_EQ(project::EmptyFrameTextOrigin({0, 0, 101, 51}, {20, 10}), (platform::Point{40, 20}));
    EXPECT_EQ(project::EmptyFrameTextOrigin({10, 10, 20, 20}, {30, 30}), (platform::Point{0, 0}));
}

TEST(FramesScroll, ScrollSizeGivesTenthsAsPagesAndHundredthsAsLines) {
    struct Case {
        platform::Size size, page, line;
    };
    const Case cases[] = {{{1005, 205}, {100, 20}, {10, 2}},
                          {{9, 99}, {0, 9}, {0, 0}},
                          {{0, 0}, {0, 0}, {0, 0}},
                          {{-1005, 55}, {-100, 5}, {-10, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.cx);
        const project::ViewScrollSize s = project::MakeViewScrollSize(c.size);
        EXPECT_EQ(s.size, c.size);
        EXPECT_EQ(s.page, c.page);
        EXPECT_EQ(s.line, c.line);
    }
}
