// The ellipse meter (the bar's share cut to the ellipse, the elliptic hit test) and the pie
// meter (the sweep and value angle, the sectors it paints, quarter turns of its angles).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "shapes/ellipse_meter.h"
#include "shapes/shapes_test_support.h"

namespace {

using shapes_test::kBlack;
using shapes_test::kBlue;
using shapes_test::kGreen;
using shapes_test::kWhite;

template <typename T>
void PlainMeter(shapes_test::Scene<T>& s, const platform::Rect& rect) {
    s.shape->SetRect(rect);
    s.PlainColors(u"#0000FF", u"#000000");
    s.Set(u"MeterFillColor", u"#00FF00");
}

TEST(EllipseMeter, FillsTheBarShareCutToTheEllipse) {
    shapes_test::Scene<CNPEllipseMeter> s;
    PlainMeter(s, {0, 0, 200, 100});
    s.Set(u"Border", u"F");
    s.Set(u"Value", 25.0);
    const platform::Image image = s.Render(220, 120);
    EXPECT_EQ(image.GetPixel(100, 90), kGreen);
    EXPECT_EQ(image.GetPixel(100, 75), kGreen);  // fill rectangle from trunc(100 - 25)
    EXPECT_EQ(image.GetPixel(100, 74), kBlue);
    EXPECT_EQ(image.GetPixel(100, 20), kBlue);
    EXPECT_EQ(image.GetPixel(3, 97), kWhite);  // inside the fill rectangle, outside the ellipse
    EXPECT_EQ(image.GetPixel(196, 3), kWhite);
}

TEST(EllipseMeter, RangeAndDirectionCases) {
    struct Case {
        const char* what;
        double value, minimum, maximum;
        const char16_t* direction;
        platform::Point meter;  // a pixel in the meter colour, or (-1, -1) for none anywhere
        platform::Point background;
    };
    const Case cases[] = {
        {"empty range fills it all", 3, 7, 7, u"BOTTOM_TO_TOP", {100, 10}, {-1, -1}},
        {"value at the minimum fills nothing", 0, 0, 100, u"BOTTOM_TO_TOP", {-1, -1}, {100, 50}},
        {"over the range fills it all", 250, 0, 100, u"LEFT_TO_RIGHT", {190, 50}, {-1, -1}},
        {"left to right", 25, 0, 100, u"LEFT_TO_RIGHT", {30, 50}, {60, 50}},
        {"right to left", 25, 0, 100, u"RIGHT_TO_LEFT", {170, 50}, {140, 50}},
        {"top to bottom", 50, 0, 100, u"TOP_TO_BOTTOM", {100, 30}, {100, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shapes_test::Scene<CNPEllipseMeter> s;
        PlainMeter(s, {0, 0, 200, 100});
        s.Set(u"Border", u"F");
        s.Set(u"Min", c.minimum);
        s.Set(u"Max", c.maximum);
        s.Set(u"Value", c.value);
        s.Set(u"MeterFillDirection", c.direction);
        const platform::Image image = s.Render(220, 120);
        if (c.meter.x < 0)
            EXPECT_EQ(shapes_test::CountColor(image, kGreen), 0);
        else
            EXPECT_EQ(image.GetPixel(c.meter.x, c.meter.y), kGreen);
        if (c.background.x < 0)
            EXPECT_EQ(shapes_test::CountColor(image, kBlue), 0);
        else
            EXPECT_EQ(image.GetPixel(c.background.x, c.background.y), kBlue);
    }
}

TEST(EllipseMeter, BorderIsTheEllipseOutline) {
    shapes_test::Scene<CNPEllipseMeter> s;
    PlainMeter(s, {0, 0, 200, 100});
    s.Set(u"Fill", u"F");
    const platform::Image image = s.Render(220, 120);
    EXPECT_EQ(image.GetPixel(100, 0), kBlack);
    EXPECT_EQ(image.GetPixel(0, 50), kBlack);
    EXPECT_EQ(image.GetPixel(100, 50), kWhite);
    EXPECT_EQ(image.GetPixel(2, 2), kWhite);
}

TEST(EllipseMeter, HitTestIsElliptic) {
    struct Case {
        platform::Rect rect;
        platform::Point point;
        bool hits;
    };
    const Case cases[] = {
        {{0, 0, 100, 50}, {50, 0}, true},    // on the rim
        {{0, 0, 100, 50}, {0, 25}, true},    // on the rim
        {{0, 0, 100, 50}, {50, 25}, true},   // centre
        {{0, 0, 100, 50}, {99, 49}, false},  // the corner
        {{0, 0, 100, 50}, {-1, 25}, false},   {{0, 0, 100, 50}, {85, 45}, false},
        {{0, 0, 100, 50}, {80, 40}, true},    {{10, 10, 10, 10}, {10, 10}, false},  // no width or height
        {{10, 10, 10, 60}, {10, 500}, false},                                       // no width
    };
    for (const Case& c : cases) {
        shapes_test::Scene<CNPEllipseMeter> s;
        s.shape->SetRect(c.rect);
        EXPECT_EQ(s.shape->HitTest(c.point), c.hits) << c.point.x << "," << c.point.y;
    }
}

TEST(PieMeter, SweepAndValueAngle) {
    struct Case {
        int32_t startAngle, endAngle;
        double value;
        int64_t s, e, v;
    };
    const Case cases[] = {
        {-60, 60, 50, -60, 60, 0},        {60, -60, 50, -300, -60, -180},       {45, 45, 50, 45, 45, 45},
        {-180, 180, 100, -180, 180, 180}, {-60, 60, 100, -60, 60, 60},          {-60, 60, 180, -60, 60, 60},
        {-60, 60, -20, -60, 60, -60},     {30, 30 - 720, 25, -690, -690, -690}, {400, 10, 50, -320, 10, -155},
    };
    for (const Case& c : cases) {
        shapes_test::Scene<CNPPieMeter> s;
        s.Set(u"StartAngle", c.startAngle);
        s.Set(u"EndAngle", c.endAngle);
        s.Set(u"Value", c.value);
        const CNPPieMeter::Sweep w = s.shape->ComputeSweep();
        EXPECT_EQ(w.start, c.s) << c.startAngle << ".." << c.endAngle;
        EXPECT_EQ(w.end, c.e) << c.startAngle << ".." << c.endAngle;
        EXPECT_EQ(w.value, c.v) << c.startAngle << ".." << c.endAngle << " value " << c.value;
        EXPECT_EQ(s.Get(u"StartAngle"), std::to_string(c.startAngle));  // the stored angle stays
    }
}

// The pixel at the compass angle (0 at twelve o'clock, clockwise) and the radius from (100, 100).
platform::Point AtCompass(double degrees, double radius) {
    const double a = degrees * std::numbers::pi / 180.0;
    return {static_cast<int32_t>(100 + radius * std::sin(a)), static_cast<int32_t>(100 - radius * std::cos(a))};
}

TEST(PieMeter, PaintsMeterFromStartAndBackgroundToEnd) {
    shapes_test::Scene<CNPPieMeter> s;
    PlainMeter(s, {0, 0, 200, 200});
    s.Set(u"Border", u"F");
    s.Set(u"Value", 50.0);
    const platform::Image image = s.Render(210, 210);
    const platform::Point meter = AtCompass(-30, 60), background = AtCompass(30, 60), outside = AtCompass(180, 60);
    EXPECT_EQ(image.GetPixel(meter.x, meter.y), kGreen);
    EXPECT_EQ(image.GetPixel(background.x, background.y), kBlue);
    EXPECT_EQ(image.GetPixel(outside.x, outside.y), kWhite);

    // The outline: the arc from -60 to 60 and both radii, nothing along the rest of the rim.
    s.Set(u"Border", u"T");
    const platform::Image outlined = s.Render(210, 210);
    struct Spot {
        double compass, radius;
        bool changed;
    };
    const Spot spots[] = {{0, 99.5, true}, {60, 50, true}, {-60, 50, true}, {180, 99.5, false}, {0, 50, false}};
    for (const Spot& spot : spots) {
        const platform::Point p = AtCompass(spot.compass, spot.radius);
        EXPECT_EQ(image.GetPixel(p.x, p.y) != outlined.GetPixel(p.x, p.y), spot.changed)
            << spot.compass << " at " << spot.radius;
    }
}

TEST(PieMeter, ReversedAnglesSweepTheLongWayClockwise) {
    shapes_test::Scene<CNPPieMeter> s;
    PlainMeter(s, {0, 0, 200, 200});
    s.Set(u"Border", u"F");
    s.Set(u"StartAngle", 60.0);
    s.Set(u"EndAngle", -60.0);
    s.Set(u"Value", 50.0);  // v = -180: meter 60 .. 180, background 180 .. 300
    const platform::Image image = s.Render(210, 210);
    const platform::Point meter = AtCompass(120, 60), background = AtCompass(240, 60), outside = AtCompass(0, 60);
    EXPECT_EQ(image.GetPixel(meter.x, meter.y), kGreen);
    EXPECT_EQ(image.GetPixel(background.x, background.y), kBlue);
    EXPECT_EQ(image.GetPixel(outside.x, outside.y), kWhite);
}

TEST(PieMeter, EqualAnglesDrawNothingAndAFullTurnFillsTheEllipse) {
    {
        shapes_test::Scene<CNPPieMeter> s;
        PlainMeter(s, {0, 0, 200, 200});
        s.Set(u"StartAngle", 30.0);
        s.Set(u"EndAngle", 30.0);
        s.Set(u"Value", 50.0);
        EXPECT_EQ(shapes_test::InkBounds(s.Render(210, 210)), platform::Rect{});
    }
    {
        shapes_test::Scene<CNPPieMeter> s;
        PlainMeter(s, {0, 0, 200, 200});
        s.Set(u"Border", u"F");
        s.Set(u"StartAngle", -180.0);
        s.Set(u"EndAngle", 180.0);
        s.Set(u"Value", 100.0);
        const platform::Image image = s.Render(210, 210);
        for (double compass : {0.0, 90.0, 180.0, 270.0}) {
            const platform::Point p = AtCompass(compass, 80);
            EXPECT_EQ(image.GetPixel(p.x, p.y), kGreen) << compass;
        }
        EXPECT_EQ(shapes_test::CountColor(image, kBlue), 0);
    }
}

TEST(PieMeter, QuarterTurnsMoveBothAnglesAndTheRectangle) {
    struct Case {
        int32_t mode;
        int32_t start, end;
        int32_t startAfter, endAfter;
    };
    const Case cases[] = {
        {1, 300, 420, 30, 150}, {0, -60, 60, -150, -30},   {2, -60, 60, 120, 240},
        {3, 250, 300, 70, 120}, {0, -300, -280, -30, -10}, {7, -60, 60, -60, 60},
    };
    for (const Case& c : cases) {
        shapes_test::Scene<CNPPieMeter> s;
        s.shape->SetRect(platform::Rect{10, 10, 40, 20});
        s.Set(u"StartAngle", c.start);
        s.Set(u"EndAngle", c.end);
        s.shape->RotateOrFlip(c.mode, {100.0, 0.0});
        EXPECT_EQ(s.Get(u"StartAngle"), std::to_string(c.startAfter)) << "mode " << c.mode;
        EXPECT_EQ(s.Get(u"EndAngle"), std::to_string(c.endAfter)) << "mode " << c.mode;
        const platform::Rect r = s.shape->GetRect();
        if (c.mode == 2) {
            EXPECT_EQ(r, (platform::Rect{160, 10, 190, 20}));
        } else if (c.mode == 7) {
            EXPECT_EQ(r, (platform::Rect{10, 10, 40, 20}));
        }
    }
}

TEST(PieMeter, HitTestIsTheWholeViewRectangle) {
    shapes_test::Scene<CNPPieMeter> s;
    s.shape->SetRect(platform::Rect{0, 0, 100, 50});
    EXPECT_TRUE(s.shape->HitTest({99, 49}));
    EXPECT_TRUE(s.shape->HitTest({0, 0}));
    EXPECT_FALSE(s.shape->HitTest({100, 10}));
}

}  // namespace
