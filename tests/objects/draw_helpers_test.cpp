// The drawing helpers: the colour table (darken, offset, scale, blend, state colours), mark
// names, rotation with exact quarter turns, line and frame hit tests with tolerances, and the
// pen frame drawn on an off-screen image.
#include "objects/draw_helpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "platform/device_context.h"

namespace {

using platform::Point;
using platform::PointD;
using platform::Rect;

constexpr uint32_t kUnset = 0xFFFFFFFF;

TEST(ColorHelpersTest, ChannelArithmeticTable) {
    struct Case {
        const char* name;
        uint32_t result;
        uint32_t expected;
    };
    const std::array cases{
        Case{"darken stops at 0", DarkenColor(0x00101010), 0x00000000},
        Case{"darken per channel", DarkenColor(0x00804020), 0x00400000},
        Case{"lighten stops at 255", LightenColor(0x00F0A010), 0x00FFE050},
        Case{"offset keeps blue at 255", OffsetColor(0x00FF0000, 10), 0x00FF0A0A},
        Case{"offset -300 gives black", OffsetColor(0x00FFFFFF, -300), 0x00000000},
        Case{"offset clears the top byte", OffsetColor(0xFF123456, 0), 0x00123456},
        Case{"scale by a half", ScaleColor(0x00808080, 0.5), 0x00404040},
        Case{"scale by -1 gives white", ScaleColor(0x00808080, -1.0), 0x00FFFFFF},
        Case{"scale by -0.5 lightens halfway", ScaleColor(0x00646464, -0.5), 0x00B1B1B1},
        Case{"scale above 1 stops at 255", ScaleColor(0x00808080, 2.0), 0x00FFFFFF},
        Case{"scale by NaN gives black", ScaleColor(0x00808080, std::nan("")), 0x00000000},
        Case{"blend half of black and white", BlendColor(0x00000000, 0x00FFFFFF, 0.5), 0x00808080},
        Case{"blend 1 gives the first", BlendColor(0x00123456, 0x00ABCDEF, 1.0), 0x00123456},
        Case{"blend 0 gives the second", BlendColor(0x00123456, 0x00ABCDEF, 0.0), 0x00ABCDEF},
        Case{"blend above 1 stops at 255", BlendColor(0x00FFFFFF, 0x00000000, 2.0), 0x00FFFFFF},
        Case{"blend below 0 stops at 0", BlendColor(0x00FFFFFF, 0x00000000, -1.0), 0x00000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, c.expected);
    }
}

TEST(ColorHelpersTest, StateColourByMouseStateAndWhichColoursAreSet) {
    constexpr uint32_t kNormal = 0x00111111;
    constexpr uint32_t kPressed = 0x00222222;
    constexpr uint32_t kHover = 0x00333333;
    struct Case {
        uint32_t pressed;
        uint32_t hover;
        std::array<uint32_t, 4> byState;  // states 0, 1, 2 and 3
    };
    const std::array cases{
        Case{kPressed, kHover, {kNormal, kHover, kPressed, kNormal}},
        Case{kUnset, kHover, {kNormal, kHover, kHover, kNormal}},
        Case{kPressed, kUnset, {kNormal, kNormal, kPressed, kNormal}},
        Case{kUnset, kUnset, {kNormal, kNormal, kNormal, kNormal}},
    };
    for (const Case& c : cases) {
        const objects::StateColors colors{CNThemeColor(c.pressed), CNThemeColor(c.hover)};
        for (int32_t state = 0; state < 4; ++state) {
            SCOPED_TRACE(testing::Message() << std::hex << c.pressed << " " << c.hover << " state " << state);
            EXPECT_EQ(SelectStateColor(kNormal, state, colors), c.byState[static_cast<size_t>(state)]);
        }
    }
}

TEST(GlyphNameTest, NamesCompareExactly) {
    struct Case {
        const char16_t* name;
        int32_t glyph;
    };
    const std::array cases{
        Case{u"up", 1},     Case{u"down", 2},  Case{u"left", 3},   Case{u"right", 4},
        Case{u"circle", 5}, Case{u"cross", 6}, Case{u"search", 7}, Case{u"filter", 8},
        Case{u"Up", 0},     Case{u"up ", 0},   Case{u"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::String(c.name).ToUtf8());
        EXPECT_EQ(ParseGlyphName(c.name), c.glyph);
    }
}

TEST(RotationTest, QuarterTurnsInDegreesAreExact) {
    struct Case {
        PointD point;
        PointD center;
        double degrees;
        PointD expected;
    };
    const std::array cases{
        Case{{10, 0}, {0, 0}, 90, {0, -10}},       Case{{10, 0}, {0, 0}, -90, {0, 10}},
        Case{{10, 0}, {0, 0}, 270, {0, 10}},       Case{{15, 5}, {5, 5}, 90, {5, -5}},
        Case{{3.5, 7.25}, {1, 2}, 0, {3.5, 7.25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const PointD turned = RotatePointDeg(c.point.x, c.point.y, c.center.x, c.center.y, c.degrees);
        EXPECT_EQ(turned, c.expected);
    }
    const PointD half = RotatePointDeg(10, 0, 0, 0, 180);
    EXPECT_NEAR(half.x, -10.0, 1e-9);
    EXPECT_NEAR(half.y, 0.0, 1e-9);
    // A rectangle's corners turned by +90 and back by -90 come back exactly.
    const PointD there = RotatePointDeg(7, 3, 20, 11, 90);
    EXPECT_EQ(RotatePointDeg(there.x, there.y, 20, 11, -90), (PointD{7, 3}));
    EXPECT_EQ(SubtractPointD(PointD{5, 2.5}, PointD{1, 4}), (PointD{4, -1.5}));
}

TEST(RotationTest, IntegerRotationTruncatesAndRangeChecks) {
    constexpr double kHalfPi = 1.5707963267948966;
    EXPECT_EQ(RotatePoint(10, 0, 0, 0, kHalfPi), (Point{0, -10}));
    EXPECT_EQ(RotatePoint(10, 0, 0, 0, 2 * kHalfPi), (Point{-10, 0}));
    EXPECT_EQ(RotatePoint(13, 7, 10, 5, 0.0), (Point{13, 7}));
    // 10 * cos(0.5) = 8.78: truncated toward zero, also below zero.
    EXPECT_EQ(RotatePoint(10, 0, 0, 0, 0.5), (Point{8, -4}));
    EXPECT_EQ(RotatePoint(-10, 0, 0, 0, 0.5), (Point{-8, 4}));
    // A turn that leaves the 32-bit range gives 0 for that coordinate.
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(RotatePoint(kMax, 0, kMin, 0, 2 * kHalfPi).x, 0);
}

TEST(HitTestTest, LineWithTolerance) {
    struct Case {
        const char* name;
        Point point;
        Point from;
        Point to;
        int32_t tolerance;
        bool hit;
    };
    const std::array cases{
        Case{"vertical, within 2", {7, 5}, {5, 0}, {5, 10}, 2, true},
        Case{"vertical, not within 1", {7, 5}, {5, 0}, {5, 10}, 1, false},
        Case{"horizontal, on it", {3, 4}, {0, 4}, {10, 4}, 0, true},
        Case{"horizontal, past the end to the end point", {13, 8}, {0, 4}, {10, 4}, 5, true},
        Case{"horizontal, past the end, too far", {13, 8}, {0, 4}, {10, 4}, 4, false},
        Case{"diagonal, on it", {5, 5}, {0, 0}, {10, 10}, 0, true},
        Case{"diagonal, 7.07 away truncates to 7", {0, 10}, {0, 0}, {10, 10}, 7, true},
        Case{"diagonal, 7.07 away is beyond 6", {0, 10}, {0, 0}, {10, 10}, 6, false},
        Case{"diagonal, beyond the far end", {12, 16}, {0, 0}, {10, 10}, 6, true},
        Case{"reversed ends measure the same", {12, 16}, {10, 10}, {0, 0}, 5, false},
        Case{"a single point", {3, 4}, {0, 0}, {0, 0}, 5, true},
        Case{"a zero-height line", {6, 2}, {0, 2}, {10, 2}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HitTestLine(c.point, c.from.x, c.from.y, c.to.x, c.to.y, c.tolerance), c.hit);
    }
}

TEST(HitTestTest, RectangleFrameOnlyNearItsEdges) {
    const Rect rect{0, 0, 10, 20};
    struct Case {
        Point point;
        int32_t tolerance;
        bool hit;
    };
    const std::array cases{
        Case{{5, 10}, 4, false},                          // the middle is 5 from the nearest edge
        Case{{5, 10}, 5, true},  Case{{10, 7}, 0, true},  // the right edge is the right coordinate itself
        Case{{12, 7}, 2, true},                           // outside, close to the right edge
        Case{{5, -3}, 2, false}, Case{{5, 22}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << " within " << c.tolerance);
        EXPECT_EQ(HitTestRectFrame(c.point, rect, c.tolerance), c.hit);
    }
}

TEST(DrawRectangleWithPenTest, WideFramesLieInsideTheRectangleAndTheContextIsRestored) {
    constexpr uint32_t kPaper = 0x00C0C0C0;
    constexpr uint32_t kRed = 0x000000FF;
    struct Case {
        int32_t on;
        int32_t width;
        int32_t bandWidth;  // columns of the left band, from column 2; 0 for no frame
    };
    const std::array cases{
        Case{1, 1, 1},
        Case{1, 0, 1},
        Case{1, 4, 4},  // drawn as (4, 5, 19, 14) with the pen centred on columns 4 and 18
        Case{0, 4, 0},
    };
    const Rect rect{2, 3, 20, 15};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "on " << c.on << " width " << c.width);
        platform::Image image(24, 20, kPaper);
        platform::DeviceContext dc(image);
        const platform::Pen pen{platform::PenStyle::Dot, 1, 0x00123456};
        const platform::Brush brush{0x00ABCDEF};
        dc.SelectPen(pen);
        dc.SelectBrush(brush);
        DrawRectangleWithPen(dc, rect, objects::FramePen{c.on, CNThemeColor(kRed), c.width});
        const uint32_t frame = c.bandWidth > 0 ? kRed : kPaper;
        // The frame reaches the rectangle's left and top and its right - 1 and bottom - 1 ...
        EXPECT_EQ(image.GetPixel(2, 3), frame);
        EXPECT_EQ(image.GetPixel(19, 14), frame);
        EXPECT_EQ(image.GetPixel(2 + c.bandWidth - 1, 9), frame);
        // ... and no further, with nothing filled inside.
        EXPECT_EQ(image.GetPixel(1, 9), kPaper);
        EXPECT_EQ(image.GetPixel(20, 9), kPaper);
        EXPECT_EQ(image.GetPixel(9, 15), kPaper);
        EXPECT_EQ(image.GetPixel(2 + std::max(c.bandWidth, 1), 9), kPaper);
        EXPECT_EQ(dc.SelectPen(platform::Pen{}), pen);
        EXPECT_EQ(dc.SelectBrush(platform::Brush{}), brush);
    }
}

}  // namespace
