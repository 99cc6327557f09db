// The polygon meter: the "Points" text, the rectangle fitted to the points and the points that
// follow moves and resizes, turns and mirrors, the join of its border, its handles, the winding
// hit test against the alternate fill, and the filled share of the outline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shapes/polygon_meter.h"
#include "shapes/shapes_test_support.h"

namespace {

using shapes_test::kBlue;
using shapes_test::kGreen;
using shapes_test::kWhite;
using Scene = shapes_test::Scene<CNPPolygonMeter>;

std::vector<CNPoint> PointsOf(const CNPPolygonMeter& meter) {
    std::vector<CNPoint> out;
    for (int i = 0; i < meter.GetPoints().GetCount(); ++i) out.push_back(*meter.GetPoints()[i]);
    return out;
}

void ExpectPoints(const CNPPolygonMeter& meter, const std::vector<CNPoint>& expected) {
    const std::vector<CNPoint> got = PointsOf(meter);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_DOUBLE_EQ(got[i].x, expected[i].x) << "point " << i;
        EXPECT_DOUBLE_EQ(got[i].y, expected[i].y) << "point " << i;
    }
}

TEST(PolygonMeter, PointsTextSetsTheOutlineAndFitsTheRectangle) {
    struct Case {
        const char16_t* text;
        std::vector<CNPoint> points;
        CNPObject::RectD rect;
        const char* readBack;
    };
    const Case cases[] = {
        {u"10,20,110,20,60,100", {{10, 20}, {110, 20}, {60, 100}}, {10, 20, 100, 80}, "10,20,110,20,60,100"},
        {u"10,20,30", {{10, 20}}, {10, 20, 0, 0}, "10,20"},
        {u"", {}, {0, 0, 0, 0}, ""},
        {u" 5 , -7 ,x,9,", {{5, -7}, {0, 9}}, {0, -7, 5, 16}, "5,-7,0,9"},
        {u"1.9,2.9,40,3", {{1, 2}, {40, 3}}, {1, 2, 39, 1}, "1,2,40,3"},
        {u"50,50,10,80,90,10", {{50, 50}, {10, 80}, {90, 10}}, {10, 10, 80, 70}, "50,50,10,80,90,10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::String(c.text).ToUtf8());
        Scene s;
        s.Set(u"Points", u"1,1,2,2,3,3");
        s.view.dirtyMarks.clear();
        EXPECT_TRUE(s.Set(u"Points", c.text));
        EXPECT_FALSE(s.view.dirtyMarks.empty());
        ExpectPoints(*s.shape, c.points);
        EXPECT_EQ(s.shape->GetRectD(), c.rect);
        EXPECT_EQ(s.shape->GetFittedRect(), c.rect);
        EXPECT_EQ(s.Get(u"Points"), c.readBack);
        EXPECT_EQ(s.Get(u"Points", CNPObject::kPropertyDefault), "");
    }
}

TEST(PolygonMeter, PointsFollowMovesAndResizes) {
    Scene s;
    s.Set(u"Points", u"10,20,110,20,60,100");
    s.shape->SetRectD({50, 20, 100, 80});  // moved 40 to the right
    ExpectPoints(*s.shape, {{50, 20}, {150, 20}, {100, 100}});
    s.shape->SetRectD({50, 20, 200, 40});  // twice as wide, half as high
    ExpectPoints(*s.shape, {{50, 20}, {250, 20}, {150, 60}});
    EXPECT_EQ(s.shape->GetFittedRect(), (CNPObject::RectD{50, 20, 200, 40}));
    EXPECT_TRUE(s.Set(u"Left", 0.0));  // the position properties go the same way
    EXPECT_EQ(s.Get(u"Points"), "0,20,200,20,100,60");
}

TEST(PolygonMeter, FlatOutlineStaysWhereItIs) {
    Scene s;
    s.Set(u"Points", u"10,20,50,20,90,20");
    ASSERT_EQ(s.shape->GetRectD(), (CNPObject::RectD{10, 20, 80, 0}));
    s.shape->SetRectD({300, 300, 80, 10});
    EXPECT_EQ(s.shape->GetFittedRect(), (CNPObject::RectD{300, 300, 80, 10}));
    ExpectPoints(*s.shape, {{10, 20}, {50, 20}, {90, 20}});
}

TEST(PolygonMeter, TurnsAndMirrorsThePointsAndRefits) {
    struct Case {
        int32_t mode;
        std::vector<CNPoint> points;
    };
    const Case cases[] = {
        {2, {{110, 20}, {10, 20}, {60, 100}}},  {3, {{10, 100}, {110, 100}, {60, 20}}},
        {0, {{20, 110}, {20, 10}, {100, 60}}},  // +90 about (60, 60)
        {1, {{100, 10}, {100, 110}, {20, 60}}}, {9, {{10, 20}, {110, 20}, {60, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Scene s;
        s.Set(u"Points", u"10,20,110,20,60,100");
        s.shape->RotateOrFlip(c.mode, {60.0, 60.0});
        ExpectPoints(*s.shape, c.points);
        // The rectangle follows the points.
        double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
        for (const CNPoint& p : c.points) {
            left = std::min(left, p.x), top = std::min(top, p.y);
            right = std::max(right, p.x), bottom = std::max(bottom, p.y);
        }
        EXPECT_EQ(s.shape->GetRectD(), (CNPObject::RectD{left, top, right - left, bottom - top}));
    }
}

TEST(PolygonMeter, BorderJoinWords) {
    struct Case {
        const char16_t* word;
        int32_t join;
        const char* readBack;
    };
    const Case cases[] = {
        {u"miter", 0x2000, "MITER"},
        {u"Bevel", 0x1000, "BEVEL"},
        {u"square", 0x1000, "BEVEL"},
        {u"ROUND", 0, "ROUND"},
    };
    Scene s;
    EXPECT_EQ(s.Get(u"BorderJoin"), "ROUND");
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::String(c.word).ToUtf8());
        s.view.dirtyMarks.clear();
        EXPECT_TRUE(s.Set(u"BorderJoin", c.word));
        EXPECT_FALSE(s.view.dirtyMarks.empty());
        EXPECT_EQ(s.shape->GetStyle().penJoin, c.join);
        EXPECT_EQ(s.Get(u"BorderJoin"), c.readBack);
    }
    EXPECT_EQ(s.Get(u"BorderJoin", CNPObject::kPropertyDefault), "ROUND");
    EXPECT_EQ(s.shape->GetStyle().BorderPenStyle(), 0x10000 | 0x200 | 0);
}

TEST(PolygonMeter, AddAndRemovePointsLeaveTheRectangle) {
    Scene s;
    s.Set(u"Points", u"10,20,110,20,60,100");
    ASSERT_NE(s.shape->AddPoint(500, 500), nullptr);
    EXPECT_TRUE(s.shape->RemovePoint(1));
    EXPECT_FALSE(s.shape->RemovePoint(3));
    EXPECT_FALSE(s.shape->RemovePoint(-1));
    ExpectPoints(*s.shape, {{10, 20}, {60, 100}, {500, 500}});
    EXPECT_EQ(s.shape->GetRectD(), (CNPObject::RectD{10, 20, 100, 80}));
    s.shape->UpdateBounds();
    EXPECT_EQ(s.shape->GetRectD(), (CNPObject::RectD{10, 20, 490, 480}));
    for (int i = 0; i < 25; ++i) s.shape->AddPoint(i, i);  // grows past its first storage
    EXPECT_EQ(s.shape->GetPoints().GetCount(), 28);
    Scene empty;
    EXPECT_FALSE(empty.shape->RemovePoint(0));
}

TEST(PolygonMeter, PointListReplacesTheOutline) {
    Scene s;
    s.Set(u"Points", u"1,1,2,2");
    const platform::Point points[] = {{30, 40}, {70, 40}, {50, 90}};
    s.shape->SetPointList(3, points);
    ExpectPoints(*s.shape, {{30, 40}, {70, 40}, {50, 90}});
    EXPECT_EQ(s.shape->GetRectD(), (CNPObject::RectD{30, 40, 40, 50}));
    s.shape->SetPointList(2, nullptr);
    EXPECT_EQ(s.shape->GetPoints().GetCount(), 0);
    EXPECT_EQ(s.shape->GetRectD(), (CNPObject::RectD{}));
}

TEST(PolygonMeter, HandlesAreThePoints) {
    Scene s;
    s.Set(u"Points", u"10,20,110,20,60,100");
    EXPECT_EQ(s.shape->GetHandleCount(), 3);
    EXPECT_EQ(s.shape->GetHandlePoint(2), (platform::Point{110, 20}));
    EXPECT_EQ(s.shape->GetHandlePoint(0), (platform::Point{}));
    EXPECT_EQ(s.shape->GetHandlePoint(4), (platform::Point{}));
    EXPECT_EQ(s.shape->GetHandleCursor(3), shapes::kCrossCursor);
    EXPECT_EQ(s.shape->GetHandleCursor(32512), 32512);
    EXPECT_TRUE(s.shape->MoveHandle(3, 60, 140, 0));
    EXPECT_EQ(s.shape->GetRectD(), (CNPObject::RectD{10, 20, 100, 120}));
    EXPECT_FALSE(s.shape->MoveHandle(4, 0, 0, 0));
    EXPECT_FALSE(s.shape->MoveHandle(0, 0, 0, 0));
    EXPECT_EQ(s.Get(u"Points"), "10,20,110,20,60,140");

    platform::Image image(200, 200, kWhite);
    {
        platform::DeviceContext dc(image);
        dc.SelectPen(platform::Pen{platform::PenStyle::Solid, 1, kBlue});
        s.shape->DrawHandles(&dc);
    }
    EXPECT_EQ(shapes_test::InkBounds(image), (platform::Rect{7, 17, 113, 143}));
}

TEST(PolygonMeter, FillsTheBarShareCutToTheOutline) {
    Scene s;
    s.Set(u"Points", u"10,20,110,20,60,100");
    s.PlainColors(u"#0000FF", u"#000000");
    s.Set(u"MeterFillColor", u"#00FF00");
    s.Set(u"Border", u"F");
    s.Set(u"Value", 50.0);
    const platform::Image image = s.Render(200, 200);
    EXPECT_EQ(image.GetPixel(60, 80), kGreen);
    EXPECT_EQ(image.GetPixel(60, 60), kGreen);  // from y = 60 down
    EXPECT_EQ(image.GetPixel(60, 59), kBlue);
    EXPECT_EQ(image.GetPixel(60, 30), kBlue);
    EXPECT_EQ(image.GetPixel(20, 80), kWhite);  // in the fill rectangle, outside the triangle
    EXPECT_EQ(image.GetPixel(100, 90), kWhite);
}

TEST(PolygonMeter, WithoutPointsNothingIsDrawn) {
    Scene s;
    s.PlainColors(u"#0000FF", u"#000000");
    s.Set(u"Text", u"Level");
    s.Set(u"TextColor", u"#000000");
    s.shape->SetRect(platform::Rect{10, 10, 100, 100});
    EXPECT_EQ(shapes_test::InkBounds(s.Render(200, 200)), platform::Rect{});
    EXPECT_FALSE(s.shape->HitTest({50, 50}));
}

TEST(PolygonMeter, StarCentreHitsThoughItIsNotFilled) {
    Scene s;
    // A five-pointed star as one self-crossing outline about (100, 100).
    s.Set(u"Points", u"100,10,153,173,14,72,186,72,47,173");
    s.PlainColors(u"#0000FF", u"#000000");
    s.Set(u"Border", u"F");
    s.Set(u"Value", 0.0);
    const platform::Image image = s.Render(200, 200);
    EXPECT_EQ(image.GetPixel(100, 100), kWhite);  // the centre pentagon: alternate fill leaves it
    EXPECT_EQ(image.GetPixel(100, 30), kBlue);    // a tip
    EXPECT_TRUE(s.shape->HitTest({100, 100}));    // winding: inside
    EXPECT_TRUE(s.shape->HitTest({100, 30}));
    EXPECT_FALSE(s.shape->HitTest({20, 20}));
    EXPECT_FALSE(s.shape->HitTest({100, 180}));
}

}  // namespace
