// The ellipse, pie and arc: class ids, the names the pie and arc refuse or serve for the line,
// the compass angles of the sector, quarter turns of the angles, hit tests and frames.
#include <gtest/gtest.h>

#include "shapes/ellipse_shape.h"
#include "shapes/shapes_test_support.h"

namespace {

using shapes_test::InkBounds;
using shapes_test::kBlue;
using shapes_test::kRed;
using shapes_test::kWhite;
using shapes_test::Scene;

TEST(ShapeEllipse, ClassIdsAndTables) {
    Scene<CNPEllipse> e;
    Scene<CNPPie> p;
    Scene<CNPArc> a;
    EXPECT_EQ(e.shape->GetClassName(), platform::String(u"Ellipse"));
    EXPECT_EQ(p.shape->GetClassName(), platform::String(u"Pie"));
    EXPECT_EQ(a.shape->GetClassName(), platform::String(u"Arc"));
    EXPECT_EQ(e.shape->GetPropertyTableSize(), 63);
    EXPECT_EQ(p.shape->GetPropertyTableSize(), 58);
    EXPECT_EQ(a.shape->GetPropertyTableSize(), 53);
    EXPECT_EQ(a.Get(u"Fill"), "F");  // the arc starts unfilled
    EXPECT_EQ(p.Get(u"Fill"), "T");
}

TEST(ShapeEllipse, PlainEllipseAnswersTheSectorAngles) {
    Scene<CNPEllipse> s;
    EXPECT_EQ(s.Get(u"StartAngle"), "45");
    EXPECT_EQ(s.Get(u"EndAngle"), "0");
    EXPECT_TRUE(s.Set(u"EndAngle", 30.7));
    EXPECT_EQ(s.Get(u"EndAngle"), "30");
}

TEST(ShapeEllipse, EllipseIsHitInsideItsCurveOnly) {
    Scene<CNPEllipse> s;
    s.shape->SetRect({0, 0, 100, 50});
    EXPECT_TRUE(s.shape->HitTest({50, 25}));
    EXPECT_TRUE(s.shape->HitTest({2, 25}));
    EXPECT_FALSE(s.shape->HitTest({5, 5}));  // the box's corner
    EXPECT_EQ(s.shape->GetBoundsRect(), (platform::Rect{0, 0, 100, 50}));
}

TEST(ShapeEllipse, PieAndArcRefuseTheirTextNames) {
    Scene<CNPPie> p;
    Scene<CNPArc> a;
    struct Case {
        const char16_t* name;
        bool pie;
        bool arc;
    };
    const Case cases[] = {
        {u"Text", false, false},        {u"TextColor", false, false}, {u"TextFont", false, false},
        {u"TextCenterX", true, true},   {u"FillColor", true, false},  {u"BorderColor", true, false},
        {u"LineColor", false, true},    {u"LineWidth", false, true},  {u"Border", true, true},
        {u"FillColorPush", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::String(c.name).ToUtf8());
        EXPECT_EQ(p.Set(c.name, u"1"), c.pie);
        EXPECT_EQ(a.Set(c.name, u"1"), c.arc);
        EXPECT_EQ(p.Get(c.name) != "<none>", c.pie);
        EXPECT_EQ(a.Get(c.name) != "<none>", c.arc);
    }
}

TEST(ShapeEllipse, ArcLineNamesUseTheBorderFields) {
    Scene<CNPArc> a;
    EXPECT_EQ(a.Get(u"LineColor", CNPObject::kPropertyDefault), "@TextColor");
    EXPECT_EQ(a.Get(u"LineWidth", CNPObject::kPropertyDefault), "1");
    a.Set(u"LineStyle", u"DOT");
    EXPECT_EQ(a.Get(u"LineStyle"), "DOT");
    EXPECT_EQ(a.shape->GetStyle().borderLine, 2);
    a.Set(u"LineWidth", 4.8);
    EXPECT_EQ(a.shape->GetStyle().borderWidth, 4);
    a.Set(u"LineColorHover", u"#0000FF");
    EXPECT_EQ(a.Get(u"FillColorHover"), "#0000FF");
}

TEST(ShapeEllipse, SectorRunsClockwiseFromTheCompassStart) {
    Scene<CNPPie> s;
    s.shape->SetRect({0, 0, 200, 200});
    s.PlainColors(u"#FF0000", u"#FF0000");
    s.Set(u"Border", 0.0);
    s.Set(u"StartAngle", 0.0);
    s.Set(u"EndAngle", 90.0);  // twelve to three o'clock
    platform::Image quarter = s.Render();
    EXPECT_EQ(quarter.GetPixel(140, 60), kRed);
    EXPECT_EQ(quarter.GetPixel(60, 60), kWhite);
    EXPECT_EQ(quarter.GetPixel(140, 140), kWhite);
    EXPECT_EQ(s.shape->GetBoundsRect(), (platform::Rect{100, 0, 200, 100}));  // the quarter's frame

    s.Set(u"StartAngle", 90.0);
    s.Set(u"EndAngle", 0.0);  // the sweep -90 becomes 270
    platform::Image rest = s.Render();
    EXPECT_EQ(rest.GetPixel(140, 60), kWhite);
    EXPECT_EQ(rest.GetPixel(60, 60), kRed);
    EXPECT_EQ(rest.GetPixel(140, 140), kRed);

    s.Set(u"EndAngle", 90.0);  // equal angles: the whole ellipse
    platform::Image whole = s.Render();
    EXPECT_EQ(whole.GetPixel(140, 60), kRed);
    EXPECT_EQ(whole.GetPixel(60, 140), kRed);
}

TEST(ShapeEllipse, QuarterTurnsMoveTheAnglesAndNormalise) {
    struct Case {
        int32_t mode, start, end, newStart, newEnd;
    };
    const Case cases[] = {
        {1, 300, 420, 30, 150}, {0, 0, 90, -90, 0},        {2, 0, 90, 180, 270},
        {3, 200, 300, 20, 120}, {0, -300, -280, -30, -10}, {7, 10, 20, 10, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Scene<CNPPie> s;
        s.shape->SetRectD({0, 0, 100, 100});
        s.Set(u"StartAngle", c.start);
        s.Set(u"EndAngle", c.end);
        s.shape->RotateOrFlip(c.mode, {50, 50});
        EXPECT_EQ(s.shape->GetStyle().startAngle, c.newStart);
        EXPECT_EQ(s.shape->GetStyle().endAngle, c.newEnd);
    }
}

TEST(ShapeEllipse, MirroredPieShowsTheMirroredQuarterAtTheNextPaint) {
    Scene<CNPPie> s;
    s.shape->SetRect({0, 0, 200, 200});
    s.PlainColors(u"#FF0000", u"#FF0000");
    s.Set(u"StartAngle", 0.0);
    s.Set(u"EndAngle", 90.0);
    s.Render();
    s.shape->RotateOrFlip(2, {100, 100});  // about its own centre: the rectangle stays
    platform::Image image = s.Render();
    EXPECT_EQ(image.GetPixel(60, 140), kRed);  // lower left
    EXPECT_EQ(image.GetPixel(140, 60), kWhite);
}

TEST(ShapeEllipse, ArcIsDrawnAndHitAlongItsCurve) {
    Scene<CNPArc> s;
    s.shape->SetRect({0, 0, 200, 200});
    s.Set(u"StartAngle", 0.0);
    s.Set(u"EndAngle", 180.0);  // the right half, from twelve to six
    s.Set(u"LineColor", u"#0000FF");
    s.Set(u"LineWidth", 3.0);
    platform::Image image = s.Render();
    EXPECT_EQ(image.GetPixel(199, 100), kBlue);
    EXPECT_EQ(image.GetPixel(0, 100), kWhite);
    EXPECT_EQ(image.GetPixel(150, 100), kWhite);  // unfilled

    s.Set(u"LineWidth", 1.0);  // a 5-pixel band
    EXPECT_TRUE(s.shape->HitTest({198, 100}));
    EXPECT_FALSE(s.shape->HitTest({196, 100}));
    s.Set(u"LineWidth", 10.0);
    EXPECT_TRUE(s.shape->HitTest({196, 100}));
    EXPECT_FALSE(s.shape->HitTest({194, 100}));
    EXPECT_FALSE(s.shape->HitTest({100, 100}));

    s.Set(u"Border", 0.0);  // hides the line
    EXPECT_EQ(InkBounds(s.Render()), (platform::Rect{}));
}

TEST(ShapeEllipse, ArcLineTakesThePushColour) {
    Scene<CNPArc> s;
    s.shape->SetRect({0, 0, 200, 200});
    s.Set(u"StartAngle", 0.0);
    s.Set(u"EndAngle", 180.0);
    s.Set(u"LineColor", u"#0000FF");
    s.Set(u"LineWidth", 3.0);
    s.Set(u"LineColorPush", u"#FF0000");
    s.shape->OnLButtonDown(1, 199, 100);
    EXPECT_EQ(s.Render().GetPixel(199, 100), kRed);
    s.shape->OnLButtonUp(0, 199, 100);
    EXPECT_EQ(s.Render().GetPixel(199, 100), kBlue);
}

}  // namespace
