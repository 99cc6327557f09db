// The polygon and polyline: the "Points" text both ways, the rectangle fitted to the points and
// the points following it, Bezier segments, even-odd fills and hits, the polyline's hit band,
// turned bounds, handles and quarter turns.
#include <gtest/gtest.h>

#include "shapes/poly_shape.h"
#include "shapes/shapes_test_support.h"

namespace {

using shapes_test::kBlue;
using shapes_test::kRed;
using shapes_test::kWhite;
using shapes_test::Scene;

TEST(ShapePoly, PointsTextReadsAndWrites) {
    struct Case {
        const char16_t* text;
        const char* readBack;
        CNPObject::RectD rect;
    };
    const Case cases[] = {
        {u"0,0,100,0,100,50", "[PATH]0,0,0,0,0,0,100,0,100,0,100,0,100,50,100,50,100,50", {0, 0, 100, 50}},
        {u"10,20,30", "[PATH]10,20,10,20,10,20", {10, 20, 0, 0}},  // the lone 30 is dropped
        {u"[path]1,2", "[PATH]0,2,0,2,0,2", {0, 2, 0, 0}},         // the prefix is case-sensitive
        {u"[PATH]0,0,0,0,0,0,50,-50,100,0,100,0,7", "[PATH]0,0,0,0,0,0,50,-50,100,0,100,0", {-1, 0, 0, 0}},
        {u"", "", {0, 0, 0, 0}},
        {u" 5 , 6 ,7.9,8", "[PATH]5,6,5,6,5,6,7,8,7,8,7,8", {5, 6, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::String(c.text).ToUtf8());
        Scene<CNPPolygon> s;
        EXPECT_TRUE(s.Set(u"Points", c.text));
        EXPECT_EQ(s.Get(u"Points"), c.readBack);
        EXPECT_EQ(s.Get(u"Points", CNPObject::kPropertyDefault), "");
        if (c.rect.x >= 0.0) {
            EXPECT_EQ(s.shape->GetRectD(), c.rect);  // -1: a curve, checked elsewhere
        }
    }
}

TEST(ShapePoly, OnePointGivesAOnePixelRectangle) {
    Scene<CNPPolyline> s;
    s.Set(u"Points", u"10,20");
    EXPECT_EQ(s.shape->GetRectD(), (CNPObject::RectD{10, 20, 0, 0}));
    s.Set(u"LineColor", u"#FF0000");
    EXPECT_EQ(shapes_test::InkBounds(s.Render()), (platform::Rect{}));  // an open one point draws nothing
}

TEST(ShapePoly, PointsFollowTheRectangle) {
    Scene<CNPPolygon> s;
    s.Set(u"Points", u"0,0,100,0,100,50");
    s.Set(u"RotateX", 50.0);
    s.Set(u"RotateY", 25.0);
    s.shape->SetRectD({10, 10, 200, 100});
    const CNPPoly::PATH* p = s.shape->GetPaths().GetAt(2);
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(p->x, 210);
    EXPECT_DOUBLE_EQ(p->y, 110);
    EXPECT_EQ(s.Get(u"RotateX"), "110");
    EXPECT_EQ(s.Get(u"RotateY"), "60");
}

TEST(ShapePoly, PolygonFillsAndHitsByTheEvenOddRule) {
    Scene<CNPPolygon> s;
    // A bow tie: two triangles meeting at (100, 100).
    s.Set(u"Points", u"20,20,180,180,180,20,20,180");
    s.PlainColors(u"#FF0000", u"#0000FF");
    s.Set(u"Border", 0.0);
    platform::Image image = s.Render(200, 200);
    EXPECT_EQ(image.GetPixel(30, 100), kRed);
    EXPECT_EQ(image.GetPixel(100, 30), kWhite);
    EXPECT_TRUE(s.shape->HitTest({30, 100}));
    EXPECT_FALSE(s.shape->HitTest({100, 30}));

    Scene<CNPPolygon> ring;  // a figure drawn twice round encloses nothing by even-odd
    ring.Set(u"Points", u"20,20,180,20,180,180,20,180,20,20,180,20,180,180,20,180");
    ring.PlainColors(u"#FF0000", u"#0000FF");
    ring.Set(u"Border", 0.0);
    EXPECT_FALSE(ring.shape->HitTest({100, 100}));
    EXPECT_EQ(ring.Render(200, 200).GetPixel(100, 100), kWhite);
}

TEST(ShapePoly, BezierSegmentsBulgeTowardTheirControlPoints) {
    const char16_t* points = u"[PATH]20,100,20,100,20,100,120,0,220,100,220,100";
    Scene<CNPPolyline> line;
    line.Set(u"Points", points);
    line.Set(u"LineColor", u"#0000FF");
    line.Set(u"LineWidth", 3.0);
    platform::Image curve = line.Render(260, 200);
    // From (20, 100) to (220, 100), control points (20, 100) and (120, 0): it rises above the chord.
    EXPECT_EQ(curve.GetPixel(120, 100), kWhite);
    int32_t top = 200;
    for (int32_t y = 0; y < 200; ++y)
        if (curve.GetPixel(120, y) != kWhite) top = std::min(top, y);
    EXPECT_LT(top, 70);
    EXPECT_GT(top, 40);

    Scene<CNPPolygon> closed;  // the same points closed by a straight segment back along the chord
    closed.Set(u"Points", points);
    closed.PlainColors(u"#FF0000", u"#FF0000");
    platform::Image area = closed.Render(260, 200);
    EXPECT_EQ(area.GetPixel(120, 90), kRed);
    EXPECT_EQ(area.GetPixel(120, 110), kWhite);
}

TEST(ShapePoly, PolylineIsHitWithinAFivePixelBand) {
    Scene<CNPPolyline> s;
    s.Set(u"Points", u"10,50,190,50");
    EXPECT_TRUE(s.shape->HitTest({100, 52}));
    EXPECT_FALSE(s.shape->HitTest({100, 53}));
    EXPECT_FALSE(s.shape->HitTest({100, 45}));
    s.Set(u"LineWidth", 20.0);
    EXPECT_TRUE(s.shape->HitTest({100, 59}));
}

TEST(ShapePoly, TurnedPolygonHitsAndFramesItsTurnedOutline) {
    Scene<CNPPolygon> s;
    s.Set(u"Points", u"50,50,150,50,150,150,50,150");
    s.Set(u"RotateX", 100.0);
    s.Set(u"RotateY", 100.0);
    s.Set(u"Angle", 45.0);
    EXPECT_FALSE(s.shape->HitTest({55, 55}));  // a corner of the unturned square
    EXPECT_TRUE(s.shape->HitTest({100, 35}));  // the turned square's top tip
    const platform::Rect bounds = s.shape->GetBoundsRect();
    EXPECT_LT(bounds.left, 50);
    EXPECT_GT(bounds.bottom, 150);
    EXPECT_EQ(s.shape->GetRectD(), (CNPObject::RectD{50, 50, 100, 100}));  // the points never move
}

TEST(ShapePoly, JoinNamesFollowEachTable) {
    Scene<CNPPolygon> polygon;
    Scene<CNPPolyline> polyline;
    polygon.Set(u"BorderJoin", u"BEVEL");
    EXPECT_EQ(polygon.Get(u"BorderJoin"), "BEVEL");
    polyline.Set(u"LineJoin", u"MITER");
    EXPECT_EQ(polyline.Get(u"LineJoin"), "MITER");
    EXPECT_EQ(polyline.Get(u"BorderJoin"), "");  // the polyline's table has no such row
    polyline.Set(u"BorderJoin", u"BEVEL");
    EXPECT_EQ(polyline.Get(u"LineJoin"), "ROUND");
    EXPECT_EQ(polygon.Get(u"LineEndcap"), "<none>");
    EXPECT_EQ(polyline.Get(u"FillColor"), "<none>");
    EXPECT_EQ(polygon.shape->GetPropertyTableSize(), 58);
    EXPECT_EQ(polyline.shape->GetPropertyTableSize(), 55);
}

TEST(ShapePoly, HandlesMovePointsAndTheCentre) {
    Scene<CNPPolygon> s;
    s.Set(u"Points", u"0,0,100,0,100,50");
    EXPECT_EQ(s.shape->GetHandleCount(), 4);
    EXPECT_EQ(s.shape->GetHandlePoint(2), (platform::Point{100, 0}));
    s.shape->MoveHandle(3, 90, 80, 5);  // snapped under its neighbour (100, 0)
    EXPECT_EQ(s.Get(u"Points"), "[PATH]0,0,0,0,0,0,100,0,100,0,100,0,100,80,100,80,100,80");
    EXPECT_EQ(s.shape->GetRectD(), (CNPObject::RectD{0, 0, 100, 80}));
    s.shape->MoveHandle(4, 7, 8, 1);
    EXPECT_EQ(s.shape->GetHandlePoint(4), (platform::Point{7, 8}));
    EXPECT_EQ(s.shape->GetHandleCursor(4), shapes::kCrossCursor);
    EXPECT_EQ(s.shape->GetHandleCursor(5), 0);
}

TEST(ShapePoly, QuarterTurnsAndPointLists) {
    Scene<CNPPolygon> s;
    s.Set(u"Points", u"10,0,20,0,20,10");
    s.shape->RotateOrFlip(0, {0, 0});  // +90: (x, y) -> (y, -x)
    EXPECT_EQ(s.Get(u"Points"), "[PATH]0,-10,0,-10,0,-10,0,-20,0,-20,0,-20,10,-20,10,-20,10,-20");
    s.shape->RotateOrFlip(2, {0, 0});
    EXPECT_EQ(s.Get(u"Points"), "[PATH]0,-10,0,-10,0,-10,0,-20,0,-20,0,-20,-10,-20,-10,-20,-10,-20");

    const platform::Point triples[] = {{0, 0}, {0, 0}, {0, 0}, {40, 0}, {40, 20}, {40, 20}};
    s.shape->SetPointList(2, triples);
    EXPECT_TRUE(s.shape->HasPointList());
    EXPECT_EQ(s.Get(u"RotateX"), "20");
    EXPECT_EQ(s.Get(u"RotateY"), "10");
    int32_t count = 0;
    std::vector<platform::Point> back;
    s.shape->GetPointList(count, back);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(back.size(), 6u);
    EXPECT_EQ(back[3], (platform::Point{40, 0}));
    s.shape->SetPointList(0, nullptr);
    EXPECT_EQ(s.Get(u"Points"), "");
}

}  // namespace
