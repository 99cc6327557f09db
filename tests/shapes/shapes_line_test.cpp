// The line: end points and the rectangle fitted to them, moving and scaling with the rectangle,
// the 4-pixel hit band, handles with Shift snapping, quarter turns, and its outlined drawing.
#include <gtest/gtest.h>

#include "shapes/line_shape.h"
#include "shapes/shapes_test_support.h"

namespace {

using shapes_test::kBlue;
using shapes_test::kRed;
using shapes_test::kWhite;
using Scene = shapes_test::Scene<CNPLine>;

void SetEnds(Scene& s, double x1, double y1, double x2, double y2) {
    s.Set(u"X1", x1);
    s.Set(u"Y1", y1);
    s.Set(u"X2", x2);
    s.Set(u"Y2", y2);
}

TEST(ShapeLine, RectangleIsFittedToTheEndPoints) {
    Scene s;
    SetEnds(s, 10, 50, 110, 20);
    EXPECT_EQ(s.shape->GetRectD(), (CNPObject::RectD{10, 20, 100, 30}));
    EXPECT_EQ(s.Get(u"Y1"), "50");
    s.Set(u"X1", 12.7);
    EXPECT_EQ(s.Get(u"X1"), "12");
    EXPECT_DOUBLE_EQ(s.shape->GetStyle().x1, 12.7);
    EXPECT_EQ(s.shape->GetPropertyTableSize(), 58);
    EXPECT_EQ(s.Get(u"LineEndcap2"), "DEFAULT");
    EXPECT_EQ(s.Get(u"Border"), "F");
}

TEST(ShapeLine, EndPointsFollowTheRectangle) {
    Scene s;
    SetEnds(s, 0, 0, 100, 100);
    s.shape->SetRectD({0, 0, 200, 50});
    EXPECT_DOUBLE_EQ(s.shape->GetStyle().x2, 200);
    EXPECT_DOUBLE_EQ(s.shape->GetStyle().y2, 50);
    EXPECT_DOUBLE_EQ(s.shape->GetStyle().x1, 0);

    Scene v;  // a vertical line: width 0
    SetEnds(v, 40, 10, 40, 90);
    v.shape->SetRectD({60, 10, 0, 80});
    EXPECT_DOUBLE_EQ(v.shape->GetStyle().x1, 60);
    EXPECT_DOUBLE_EQ(v.shape->GetStyle().x2, 60);
    EXPECT_DOUBLE_EQ(v.shape->GetRectD().width, 1.0);  // a width of 0 becomes 1
    v.shape->SetRectD({60, 10, 20, 80});               // remembered width was 1: scaled
    EXPECT_DOUBLE_EQ(v.shape->GetStyle().x1, 60);
}

TEST(ShapeLine, VerticalLineOnlyMovesWhenItsZeroWidthRectangleIsResized) {
    Scene v;
    v.shape->SetEndPoints(2, {40, 10, 40, 90});
    EXPECT_EQ(v.shape->GetRectD(), (CNPObject::RectD{40, 10, 0, 80}));
    v.shape->SetRectD({40, 10, 20, 80});  // remembered width 0: the ends are not scaled
    EXPECT_DOUBLE_EQ(v.shape->GetStyle().x1, 40);
    EXPECT_DOUBLE_EQ(v.shape->GetStyle().x2, 40);
}

TEST(ShapeLine, HitWithinFourPixelsOfTheSegment) {
    Scene s;
    SetEnds(s, 10, 10, 110, 10);
    struct Case {
        platform::Point p;
        bool hit;
    };
    const Case cases[] = {
        {{50, 14}, true},   {{50, 15}, false}, {{50, 6}, true}, {{114, 10}, true},
        {{115, 10}, false}, {{113, 13}, true},  // beyond an end: measured to the end (4.2 truncated to 4)
        {{114, 14}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(s.shape->HitTest(c.p), c.hit);
    }
    s.Set(u"Y2", 40.0);                      // a slanted line
    EXPECT_TRUE(s.shape->HitTest({14, 6}));  // 4.98 off the line, truncated to 4
}

TEST(ShapeLine, IntersectsOnlyWhenAnEndLiesInside) {
    Scene s;
    SetEnds(s, 10, 10, 110, 10);
    EXPECT_TRUE(s.shape->IntersectsRect({0, 0, 20, 20}));
    EXPECT_FALSE(s.shape->IntersectsRect({40, 0, 60, 20}));  // crossed only
    EXPECT_FALSE(s.shape->IntersectsRect({0, 0, 10, 10}));   // right and bottom excluded
}

TEST(ShapeLine, HandlesMoveTheEndsAndSnapWithShift) {
    struct Case {
        int32_t x, y;
        double x1, y1;
    };
    const Case cases[] = {{100, 30, 100, 20}, {30, 100, 20, 100}};
    for (const Case& c : cases) {
        Scene s;
        SetEnds(s, 0, 0, 20, 20);
        EXPECT_TRUE(s.shape->MoveHandle(1, c.x, c.y, 5));
        EXPECT_DOUBLE_EQ(s.shape->GetStyle().x1, c.x1);
        EXPECT_DOUBLE_EQ(s.shape->GetStyle().y1, c.y1);
    }
    Scene s;
    SetEnds(s, 0, 0, 20, 20);
    s.shape->MoveHandle(2, 50, 60, 1);
    EXPECT_EQ(s.shape->GetRectD(), (CNPObject::RectD{0, 0, 50, 60}));
    EXPECT_EQ(s.shape->GetHandleCount(), 2);
    EXPECT_EQ(s.shape->GetHandlePoint(2), (platform::Point{50, 60}));
    EXPECT_EQ(s.shape->GetHandleCursor(2), shapes::kCrossCursor);
    EXPECT_EQ(s.shape->GetHandleCursor(3), 0);
}

TEST(ShapeLine, QuarterTurnsAndMirrors) {
    struct Case {
        int32_t mode;
        double x1, y1, x2, y2;
    };
    const Case cases[] = {
        {0, 0, -10, 0, -20},
        {1, 0, 10, 0, 20},
        {2, -10, 0, -20, 0},
        {3, 10, 0, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Scene s;
        SetEnds(s, 10, 0, 20, 0);
        s.shape->RotateOrFlip(c.mode, {0, 0});
        const LineShapeProperties& p = s.shape->GetStyle();
        EXPECT_DOUBLE_EQ(p.x1, c.x1);
        EXPECT_DOUBLE_EQ(p.y1, c.y1);
        EXPECT_DOUBLE_EQ(p.x2, c.x2);
        EXPECT_DOUBLE_EQ(p.y2, c.y2);
    }
}

TEST(ShapeLine, OutlineIsAWiderLineUnderTheLine) {
    Scene s;
    SetEnds(s, 20, 50, 180, 50);
    s.Set(u"LineColor", u"#FF0000");
    s.Set(u"BorderColor", u"#0000FF");
    s.Set(u"LineWidth", 3.0);
    s.Set(u"BorderWidth", 2.0);
    s.Set(u"Border", 1.0);
    platform::Image image = s.Render(200, 100);
    int32_t red = 0, blue = 0;
    for (int32_t y = 40; y < 60; ++y) {
        red += image.GetPixel(100, y) == kRed ? 1 : 0;
        blue += image.GetPixel(100, y) == kBlue ? 1 : 0;
    }
    EXPECT_GE(red, 2);       // the 3-pixel line (its edge rows blended)
    EXPECT_GE(blue, 2 * 1);  // the border on both sides
    EXPECT_LE(red + blue, 7);
    EXPECT_NE(image.GetPixel(100, 46), kWhite);  // 3.5 above the centre line: inside the 7
    EXPECT_EQ(image.GetPixel(100, 45), kWhite);
}

TEST(ShapeLine, SecondCapDefaultsToTheFirst) {
    Scene s;
    SetEnds(s, 40, 50, 160, 50);
    s.Set(u"LineColor", u"#FF0000");
    s.Set(u"LineWidth", 10.0);
    s.Set(u"LineEndcap", u"SQUARE");
    platform::Image image = s.Render(200, 100);
    EXPECT_EQ(image.GetPixel(37, 50), kRed);  // the square cap reaches 5 beyond each end
    EXPECT_EQ(image.GetPixel(162, 50), kRed);
    s.Set(u"LineEndcap2", u"FLAT");
    EXPECT_EQ(s.Render(200, 100).GetPixel(162, 50), kWhite);
}

TEST(ShapeLine, DashedLineLeavesGaps) {
    Scene s;
    SetEnds(s, 0, 50, 200, 50);
    s.Set(u"LineColor", u"#FF0000");
    s.Set(u"LineWidth", 4.0);
    s.Set(u"LineStyle", u"DASH");  // 12 on, 4 off
    platform::Image image = s.Render(200, 100);
    EXPECT_EQ(image.GetPixel(6, 50), kRed);
    EXPECT_EQ(image.GetPixel(14, 50), kWhite);
    EXPECT_EQ(image.GetPixel(22, 50), kRed);
}

}  // namespace
