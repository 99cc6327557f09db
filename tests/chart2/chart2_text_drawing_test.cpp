// Chart texts measured and drawn at angles and zooms (on an off-screen image), the own-colour
// rule of texts with a colour, and the anchor marks.
#include <gtest/gtest.h>

#include <cmath>

#include "chart2/chart2_test_support.h"
#include "chart2/chart2_text_drawing.h"
#include "platform/device_context.h"
#include "shapes/shape_raster.h"
#include "support/image_bounds.h"

namespace {

using chart2::PointF;
using chart2::RectF;
using chart2::StringFormat;
using chart2::TextAlign;

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kBlue = 0x00FF0000;

// The box around the pixels that are not white; empty when there is none.
platform::Rect InkBox(const platform::Image& image) {
    return testsupport::InkBounds(image, kWhite).value_or(platform::Rect{});
}

bool HasPixelOf(const platform::Image& image, int channel) {
    return chart2_test::HasPixelOf(image, {0, 0, image.GetWidth(), image.GetHeight()}, channel);
}

struct TextScene {
    platform::GuiSession gui;
    platform::Image image{200, 200, kWhite};
    platform::DeviceContext dc{image};
    CNFont font;
    TextScene() { font.logFont.height = -16; }
};

TEST(Chart2TextMeasure, MeasuresOnceUntilTheSizeIsForgotten) {
    TextScene s;
    chart2::Text text(platform::String(u"Sales"));
    text.Measure(s.dc, 1.0, 1.0, 0.0, &s.font);
    const float width = text.GetWidth();
    ASSERT_GT(width, 10.0f);
    ASSERT_GT(text.GetHeight(), 10.0f);
    text.text = u"Sales per quarter";
    text.Measure(s.dc, 1.0, 1.0, 0.0, &s.font);
    EXPECT_EQ(text.GetWidth(), width);
    text.ForgetSize();
    text.Measure(s.dc, 1.0, 1.0, 0.0, &s.font);
    EXPECT_GT(text.GetWidth(), width);
}

TEST(Chart2TextMeasure, TurnsAndZoomsTheBox) {
    TextScene s;
    const chart2::Size2F flat = chart2::MeasureText(s.dc, s.font, u"Quarter", 1.0, 1.0, 0.0);
    const chart2::Size2F upright = chart2::MeasureText(s.dc, s.font, u"Quarter", 1.0, 1.0, 90.0);
    EXPECT_NEAR(upright.width, flat.height, 1.0f);
    EXPECT_NEAR(upright.height, flat.width, 1.0f);
    const chart2::Size2F zoomed = chart2::MeasureText(s.dc, s.font, u"Quarter", 2.0, 3.0, 0.0);
    EXPECT_FLOAT_EQ(zoomed.width, flat.width * 2.0f);
    EXPECT_FLOAT_EQ(zoomed.height, flat.height * 3.0f);
    // Half a turn keeps the box; two lines stand one above the other.
    const chart2::Size2F turned = chart2::MeasureText(s.dc, s.font, u"Quarter", 1.0, 1.0, 180.0);
    EXPECT_NEAR(turned.width, flat.width, 1.0f);
    const chart2::Size2F two = chart2::MeasureText(s.dc, s.font, u"Quarter\nQ", 1.0, 1.0, 0.0);
    EXPECT_FLOAT_EQ(two.width, flat.width);
    EXPECT_FLOAT_EQ(two.height, flat.height * 2.0f);
    EXPECT_EQ(chart2::MeasureText(s.dc, s.font, u"", 1.0, 1.0, 0.0).width, 0.0f);
}

TEST(Chart2TextDraw, AtAPointReadsUpwardsAt90Degrees) {
    const struct Case {
        double angle;
        // The ink box relative to the point, given the flat width w and height h.
        bool upright;
    } cases[] = {{0.0, false}, {90.0, true}};
    for (const Case& c : cases) {
        TextScene s;
        chart2::Text text(platform::String(u"Quarter"));
        const chart2::Size2F flat = chart2::MeasureText(s.dc, s.font, u"Quarter", 1.0, 1.0, 0.0);
        text.DrawAt(s.dc, PointF{100, 100}, 1.0, 1.0, c.angle, StringFormat{}, 255, kRed, &s.font);
        const platform::Rect ink = InkBox(s.image);
        SCOPED_TRACE(c.angle);
        ASSERT_FALSE(ink.IsEmpty());
        EXPECT_TRUE(HasPixelOf(s.image, 0));
        if (!c.upright) {
            // Near / near: to the right of and below the point.
            EXPECT_GE(ink.left, 97);
            EXPECT_GE(ink.top, 97);
            EXPECT_LE(ink.right, 100 + static_cast<int32_t>(flat.width) + 2);
            EXPECT_LE(ink.bottom, 100 + static_cast<int32_t>(flat.height) + 2);
        } else {
            // Turned counter-clockwise about the point: it rises from the point upwards.
            EXPECT_GE(ink.left, 98);
            EXPECT_LE(ink.right, 100 + static_cast<int32_t>(flat.height) + 2);
            EXPECT_LE(ink.bottom, 102);
            EXPECT_GE(ink.top, 100 - static_cast<int32_t>(flat.width) - 2);
            EXPECT_LT(ink.top, 100 - static_cast<int32_t>(flat.width) / 2);
        }
    }
}

TEST(Chart2TextDraw, TheBridgeTurnsClockwiseAsTheChartsAnglesGrow) {
    TextScene s;
    const chart2::Size2F flat = chart2::MeasureText(s.dc, s.font, u"Quarter", 1.0, 1.0, 0.0);
    chart2::DrawTurnedText(s.dc, u"Quarter", s.font, RectF{100, 100, flat.width + 4, flat.height + 4}, 1.0, 1.0,
                           StringFormat{}, 0xFFFF0000u, 90.0, PointF{100, 100});
    // A quarter turn clockwise about the box's corner: the text runs down, left of the point.
    const platform::Rect ink = InkBox(s.image);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_LE(ink.right, 102);
    EXPECT_GE(ink.left, 100 - static_cast<int32_t>(flat.height) - 6);
    EXPECT_GE(ink.top, 98);
    EXPECT_GT(ink.bottom, 100 + static_cast<int32_t>(flat.width) / 2);
}

TEST(Chart2TextDraw, InARectCentresAndTurnsAboutTheCentre) {
    for (double angle : {0.0, 90.0}) {
        TextScene s;
        chart2::Text text(platform::String(u"Quarter"));
        const StringFormat centred{TextAlign::Center, TextAlign::Center};
        text.DrawInRect(s.dc, RectF{40, 40, 120, 120}, 1.0, 1.0, angle, centred, 255, kRed, &s.font);
        const platform::Rect ink = InkBox(s.image);
        SCOPED_TRACE(angle);
        ASSERT_FALSE(ink.IsEmpty());
        EXPECT_NEAR((ink.left + ink.right) / 2.0, 100.0, 3.0);
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 100.0, 3.0);
        EXPECT_EQ(ink.Width() > ink.Height(), angle == 0.0);
    }
    // Far / far puts the text in the bottom right corner; the box cuts what does not fit.
    TextScene s;
    chart2::Text text(platform::String(u"Quarter"));
    text.DrawInRect(s.dc, RectF{0, 0, 150, 150}, 1.0, 1.0, 0.0, StringFormat{TextAlign::Far, TextAlign::Far}, 255, kRed,
                    &s.font);
    const platform::Rect ink = InkBox(s.image);
    EXPECT_LE(ink.right, 150);
    EXPECT_GE(ink.right, 145);
    EXPECT_LE(ink.bottom, 150);
    EXPECT_GT(ink.top, 120);
}

TEST(Chart2TextDraw, ZoomGrowsTheDrawnText) {
    TextScene one, two;
    chart2::Text text(platform::String(u"Quarter"));
    text.DrawAt(one.dc, PointF{10, 10}, 1.0, 1.0, 0.0, StringFormat{}, 255, kRed, &one.font);
    text.DrawAt(two.dc, PointF{10, 10}, 2.0, 2.0, 0.0, StringFormat{}, 255, kRed, &two.font);
    const platform::Rect a = InkBox(one.image), b = InkBox(two.image);
    EXPECT_NEAR(static_cast<double>(b.Width()), 2.0 * a.Width(), 6.0);
    EXPECT_NEAR(static_cast<double>(b.Height()), 2.0 * a.Height(), 6.0);
}

TEST(Chart2TextDraw, OwnColourUnlessNoneAndNothingWithoutAColour) {
    const struct Case {
        uint32_t own, caller;
        int channel;  // -1: nothing drawn
    } cases[] = {
        {CNThemeColor::kNoColor, kRed, 0},
        {kBlue, kRed, 2},
        {CNThemeColor::kNoColor, CNThemeColor::kNoColor, -1},
    };
    for (const Case& c : cases) {
        TextScene s;
        chart2::TextEx text(platform::String(u"Quarter"), CNThemeColor(c.own), -16);
        text.DrawAt(s.dc, PointF{20, 20}, 1.0, 1.0, 0.0, StringFormat{}, 255, c.caller);
        if (c.channel < 0) {
            EXPECT_TRUE(InkBox(s.image).IsEmpty());
        } else {
            EXPECT_TRUE(HasPixelOf(s.image, c.channel)) << c.own;
        }
    }
    // Its own font unless the caller gives one.
    TextScene s;
    chart2::TextEx big(platform::String(u"Quarter"), CNThemeColor(kRed), -30);
    big.Measure(s.dc, 1.0, 1.0, 0.0);
    chart2::TextEx small(platform::String(u"Quarter"), CNThemeColor(kRed), -30);
    small.Measure(s.dc, 1.0, 1.0, 0.0, &s.font);
    EXPECT_GT(big.GetHeight(), small.GetHeight());
}

TEST(Chart2Anchors, MarksByTypeAndLeastSize) {
    const struct Case {
        int32_t type, size;
        double width;  // 0: nothing added
    } cases[] = {
        {chart2::kAnchorCircle, 0, 2},    {chart2::kAnchorCircle, 1, 2},
        {chart2::kAnchorRectangle, 2, 2}, {chart2::kAnchorCircle, 8, 8},
        {chart2::kAnchorRectangle, 8, 8}, {chart2::kAnchorTriangle, 8, 8},
        {chart2::kAnchorNone, 8, 0},      {7, 8, 0},
    };
    for (const Case& c : cases) {
        shapes::ShapePath path;
        chart2::AddAnchorToPath(path, 50.0f, 40.0f, c.type, c.size);
        SCOPED_TRACE(testing::Message() << c.type << " size " << c.size);
        if (c.width == 0) {
            EXPECT_TRUE(path.IsEmpty());
            continue;
        }
        const shapes::ShapePath::Bounds b = path.GetBounds();
        // A circle is kept as the points of a polygon close to it.
        const double slack = c.type == chart2::kAnchorCircle ? 0.5 : 0.01;
        EXPECT_NEAR(b.right - b.left, c.width, slack);
        EXPECT_NEAR(b.bottom - b.top, c.width, slack);
        EXPECT_NEAR((b.left + b.right) / 2, 50.0, slack);
        EXPECT_NEAR((b.top + b.bottom) / 2, 40.0, slack);
    }
    // The triangle points up: its tip on top, its base below.
    shapes::ShapePath path;
    chart2::AddAnchorToPath(path, 50.0f, 40.0f, chart2::kAnchorTriangle, 8);
    ASSERT_EQ(path.Figures().size(), 1u);
    const auto& points = path.Figures()[0].points;
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], (platform::PointD{50, 36}));
    EXPECT_EQ(points[1], (platform::PointD{46, 44}));
    EXPECT_TRUE(path.Figures()[0].closed);
}

}  // namespace
