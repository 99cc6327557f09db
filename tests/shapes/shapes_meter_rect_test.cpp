// The rectangle meter: where the bar lies for every direction, with and without a centre value,
// for values outside the range and an empty range; and what it paints: background, bar, hatch
// gaps, centre line, border width at a zoom, caption.
#include <gtest/gtest.h>

#include "shapes/rect_meter.h"
#include "shapes/shapes_test_support.h"

namespace {

using shapes_test::kBlack;
using shapes_test::kBlue;
using shapes_test::kGreen;
using shapes_test::kRed;
using shapes_test::kWhite;
using Scene = shapes_test::Scene<CNPRectMeter>;

TEST(RectMeter, BarGeometryFollowsValueCentreAndDirection) {
    struct Case {
        const char* what;
        double value, minimum, maximum;
        bool center;
        double centerValue;
        const char16_t* direction;
        int32_t base, end;
        platform::Rect bar;
    };
    const Case cases[] = {
        {"half", 50, 0, 100, false, 0, u"BOTTOM_TO_TOP", 100, 50, {0, 50, 100, 100}},
        {"over the top is held at the top", 150, 0, 100, false, 0, u"BOTTOM_TO_TOP", 100, 0, {0, 0, 100, 100}},
        {"below the range is empty", -10, 0, 100, false, 0, u"BOTTOM_TO_TOP", 100, 100, {0, 100, 100, 100}},
        {"centre, value below it", 30, 0, 100, true, 50, u"BOTTOM_TO_TOP", 50, 70, {0, 50, 100, 70}},
        {"centre, value above it", 80, 0, 100, true, 50, u"BOTTOM_TO_TOP", 50, 20, {0, 20, 100, 50}},
        {"empty range: both ratios 1", 40, 5, 5, false, 0, u"BOTTOM_TO_TOP", 0, 0, {0, 0, 100, 0}},
        {"centre outside the range", 50, 0, 100, true, 150, u"BOTTOM_TO_TOP", -50, 50, {0, -50, 100, 50}},
        {"top to bottom", 25, 0, 100, false, 0, u"TOP_TO_BOTTOM", 0, 25, {0, 0, 100, 25}},
        {"left to right", 25, 0, 100, false, 0, u"LEFT_TO_RIGHT", 0, 25, {0, 0, 25, 100}},
        {"right to left", 25, 0, 100, false, 0, u"RIGHT_TO_LEFT", 100, 75, {75, 0, 100, 100}},
        {"right to left, centre", 10, 0, 100, true, 50, u"RIGHT_TO_LEFT", 50, 90, {50, 0, 90, 100}},
        {"fraction truncated", 33.3, 0, 100, false, 0, u"BOTTOM_TO_TOP", 100, 66, {0, 66, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        s.Set(u"Min", c.minimum);
        s.Set(u"Max", c.maximum);
        s.Set(u"Value", c.value);
        s.Set(u"Center", c.center ? u"T" : u"F");
        s.Set(u"CenterValue", c.centerValue);
        s.Set(u"MeterFillDirection", c.direction);
        const CNPRectMeter::BarGeometry g = s.shape->ComputeBar({0, 0, 100, 100});
        EXPECT_EQ(g.base, c.base);
        EXPECT_EQ(g.end, c.end);
        EXPECT_EQ(g.bar, c.bar) << g.bar.left << "," << g.bar.top << "," << g.bar.right << "," << g.bar.bottom;
    }
}

// A meter at (10, 10, 110, 110) in plain colours: fill blue, bar green, border black.
Scene& Plain(Scene& s) {
    s.shape->SetRect(platform::Rect{10, 10, 110, 110});
    s.PlainColors(u"#0000FF", u"#000000");
    s.Set(u"MeterFillColor", u"#00FF00");
    s.Set(u"CenterLineColor", u"#FF0000");
    s.Set(u"Value", 50.0);
    return s;
}

TEST(RectMeter, PaintsBackgroundBarAndBorder) {
    Scene s;
    Plain(s);
    const platform::Image image = s.Render(200, 200);
    EXPECT_EQ(image.GetPixel(60, 30), kBlue);
    EXPECT_EQ(image.GetPixel(60, 59), kBlue);
    EXPECT_EQ(image.GetPixel(60, 60), kGreen);
    EXPECT_EQ(image.GetPixel(60, 108), kGreen);
    EXPECT_EQ(image.GetPixel(10, 60), kBlack);   // left edge
    EXPECT_EQ(image.GetPixel(110, 60), kBlack);  // right edge line on x = right
    EXPECT_EQ(image.GetPixel(60, 110), kBlack);
    EXPECT_EQ(image.GetPixel(60, 10), kBlack);
    EXPECT_EQ(image.GetPixel(120, 60), kWhite);
    EXPECT_EQ(image.GetPixel(60, 120), kWhite);
}

TEST(RectMeter, NoBackgroundForTheNoneColourButTheBarStays) {
    Scene s;
    Plain(s);
    s.Set(u"FillColor", u"");  // no colour
    s.Set(u"Border", u"F");
    const platform::Image image = s.Render(200, 200);
    EXPECT_EQ(image.GetPixel(60, 30), kWhite);
    EXPECT_EQ(image.GetPixel(60, 80), kGreen);
    EXPECT_EQ(image.GetPixel(10, 30), kWhite);
}

TEST(RectMeter, HatchedBarShowsTheBackgroundInItsGaps) {
    Scene s;
    Plain(s);
    s.Set(u"Border", u"F");
    s.Set(u"MeterFillStyle", u"HORIZONTAL");
    const platform::Image image = s.Render(200, 200);
    int32_t green = 0, blue = 0;
    for (int32_t y = 60; y < 110; ++y) {
        const uint32_t c = image.GetPixel(60, y);
        green += c == kGreen ? 1 : 0;
        blue += c == kBlue ? 1 : 0;
    }
    EXPECT_GE(green, 5);  // one line every eight rows
    EXPECT_LE(green, 8);
    EXPECT_EQ(green + blue, 50);
}

TEST(RectMeter, CentreLineOnlyWithCentreAndCentreLine) {
    struct Case {
        const char16_t* center;
        const char16_t* centerLine;
        bool drawn;
    };
    const Case cases[] = {{u"T", u"T", true}, {u"T", u"F", false}, {u"F", u"T", false}};
    for (const Case& c : cases) {
        Scene s;
        Plain(s);
        s.Set(u"Center", c.center);
        s.Set(u"CenterLine", c.centerLine);
        s.Set(u"CenterValue", 25.0);
        s.Set(u"Value", 75.0);
        const platform::Image image = s.Render(200, 200);
        // Base line at 110 - 25 = 85.
        EXPECT_EQ(image.GetPixel(60, 85) == kRed, c.drawn);
        EXPECT_EQ(image.GetPixel(60, 70), kGreen);
    }
}

TEST(RectMeter, EmptyRangePutsTheCentreLineOnTheFarEdge) {
    Scene s;
    Plain(s);
    s.Set(u"Border", u"F");
    s.Set(u"Min", 10.0);
    s.Set(u"Max", 10.0);
    s.Set(u"Center", u"T");
    s.Set(u"CenterValue", 10.0);
    s.Set(u"CenterLine", u"T");
    const platform::Image image = s.Render(200, 200);
    EXPECT_EQ(image.GetPixel(60, 10), kRed);
    EXPECT_EQ(shapes_test::CountColor(image, kGreen), 0);
}

TEST(RectMeter, BorderPenWidthFollowsTheZoom) {
    Scene s;
    Plain(s);
    s.Set(u"BorderWidth", 3.0);
    const platform::Image image = s.Render(300, 300, 1.5, 1.5);
    // At zoom 1.5 the view rectangle is the same (the parent's zoom is 1); the pen is trunc(4.5).
    int32_t first = 0;
    while (first < 60 && image.GetPixel(first, 60) != kBlack) ++first;
    EXPECT_EQ(shapes_test::RunRight(image, first, 60, kBlack), 4);
}

TEST(RectMeter, CaptionIsDrawnOverTheBar) {
    Scene s;
    Plain(s);
    s.Set(u"Border", u"F");
    const platform::Image plain = s.Render(200, 200);
    s.Set(u"TextColor", u"#FF0000");
    s.Set(u"Text", u"WWWW");
    const platform::Image captioned = s.Render(200, 200);
    int32_t changed = 0;
    for (int32_t y = 10; y < 110; ++y)
        for (int32_t x = 10; x < 110; ++x) changed += plain.GetPixel(x, y) != captioned.GetPixel(x, y) ? 1 : 0;
    EXPECT_GT(changed, 20);
    EXPECT_EQ(plain.GetPixel(12, 12), captioned.GetPixel(12, 12));
}

TEST(RectMeter, HitTestIsTheViewRectangle) {
    Scene s;
    s.shape->SetRect(platform::Rect{10, 10, 110, 60});
    EXPECT_TRUE(s.shape->HitTest({10, 10}));
    EXPECT_TRUE(s.shape->HitTest({109, 59}));
    EXPECT_FALSE(s.shape->HitTest({110, 30}));
    EXPECT_FALSE(s.shape->HitTest({9, 30}));
}

}  // namespace
