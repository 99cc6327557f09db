// Points, point series, polylines, polygons and facets through the camera and on an image.
#include <gtest/gtest.h>

#include "chart/cf_3d_polygon.h"
#include "chart/cf_camera.h"
#include "chart/cf_draw_style.h"
#include "chart_test_support.h"

using chart_test::Canvas;

namespace {

constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kWhite = 0xFFFFFF;

// Face on, a 100 x 80 display fits a box of 80 x 30 (scale 1, centre (50, 42.5)) so that data
// (x, y) lands on the screen at (50 + x, 42 - y) for the small values used here.
struct Scene {
    Scene() : camera(80, 30, 40) {
        camera.SetViewAngles(0, 0);
        camera.Update(&canvas.display);
    }
    template <typename Series>
    void Run(Series& s) {
        s.Transform(&camera);
        s.Project(&camera);
        s.Prepare(&camera);
    }
    Canvas canvas;
    cf_Camera camera;
};

template <typename Series>
void AddPoints(Series& s, std::initializer_list<std::array<double, 3>> points) {
    for (const auto& p : points) s.AddPointCopy(cf_3DPoint(p[0], p[1], p[2]));
}

}  // namespace

TEST(ChartPrimitives, PointProjectsAndDrawsACircleMarker) {
    Scene scene;
    ASSERT_EQ(scene.camera.GetScreenMapping().xScale, 1.0);
    cf_DrawStyle style;
    style.SetLineColor(bf_Color(255, 0, 0));
    style.SetFillColor(bf_Color(0, 0, 255));
    cf_3DPoint p(10, 5, 0);
    p.SetDrawStyle(&style);
    scene.Run(p);
    EXPECT_EQ(p.GetScreen(), bf_Point(60, 37));
    p.Draw(&scene.canvas.display);
    EXPECT_EQ(scene.canvas.Pixel(60, 37), kRed);  // the centre pixel in the line colour
    EXPECT_EQ(scene.canvas.Pixel(62, 37), kBlue);
    EXPECT_EQ(scene.canvas.Pixel(55, 37), kRed);  // the outline at the radius of 5
    EXPECT_EQ(scene.canvas.Pixel(53, 37), kWhite);

    cf_3DPoint hidden(0, 0, 0);
    hidden.SetVisible(0);
    scene.Run(hidden);
    hidden.Draw(&scene.canvas.display);
    EXPECT_EQ(scene.canvas.Pixel(50, 42), kWhite);
}

TEST(ChartPrimitives, AutoSizedRadiusFollowsTheBackWall) {
    Canvas canvas(250, 200);
    cf_Camera camera(200, 100, 10);
    camera.SetViewAngles(0, 0);
    camera.SetLeftMargin(10);
    camera.SetRightMargin(10);
    camera.Update(&canvas.display);
    ASSERT_EQ(camera.GetBackWallRect(), bf_Rect(0, 0, 200, 100));
    cf_3DPoint p;
    p.SetMarkerSize(5);
    p.Prepare(&camera);
    EXPECT_EQ(p.GetRadius(), 2);
    p.SetAutoSize(0);
    EXPECT_EQ(p.GetRadius(), 5);
}

TEST(ChartPrimitives, SeriesExtentsAndScaleAboutTheOrigin) {
    cf_3DPointSeries one;
    AddPoints(one, {{3, 4, 5}});
    EXPECT_EQ(one.GetMinX(), one.GetMaxX());
    EXPECT_EQ(one.GetMinWorldZ(), 5);

    cf_3DPointSeries s;
    AddPoints(s, {{1, 0, 0}, {3, 2, 0}});
    s.Translate(5, 0, 0);
    s.Scale(2, 2, 2);
    EXPECT_EQ(s.GetOrigin()[0], 5);
    EXPECT_EQ(s.GetScale()[0], 2);
    EXPECT_EQ(s.GetMinWorldX(), 7);  // (1 + 5 - 5) * 2 + 5
    EXPECT_EQ(s.GetMaxWorldX(), 11);
    EXPECT_EQ(s.GetPoint(2)->GetMaxWorldX(), 11);
    EXPECT_EQ(s.GetMaxX(), 3);  // data stays
    EXPECT_EQ(s.GetPoint(3), nullptr);
    EXPECT_EQ(s.GetPoint(0), nullptr);

    s.Clear();
    EXPECT_EQ(s.GetCount(), 0);
    EXPECT_EQ(s.GetMaxWorldX(), 0);
    AddPoints(s, {{9, 9, 9}});
    EXPECT_EQ(s.GetPoint(1)->GetX(), 9);
}

TEST(ChartPrimitives, SeriesScreenExtentsIncludeZeroAndMarkersShareTheTools) {
    Scene scene;
    cf_DrawStyle style;
    style.SetFillColor(bf_Color(0, 0, 255));
    cf_3DPointSeries s(&style);
    s.GetTemplatePoint().SetAutoSize(0);
    s.GetTemplatePoint().SetRadius(3);
    AddPoints(s, {{-20, 0, 0}, {20, 10, 0}});
    scene.Run(s);
    EXPECT_EQ(s.GetMinScreenX(), 0);
    EXPECT_EQ(s.GetMaxScreenX(), 70);
    EXPECT_EQ(s.GetMinScreenY(), 0);
    EXPECT_DOUBLE_EQ(s.GetMiddle()[0], 0.0);
    s.Draw(&scene.canvas.display);
    EXPECT_EQ(scene.canvas.Pixel(31, 42), kBlue);
    EXPECT_EQ(scene.canvas.Pixel(27, 42), 0u);  // radius 3, black outline
    EXPECT_EQ(scene.canvas.Pixel(26, 42), kWhite);

    cf_3DPointSeries2 fixed(&style, 6);
    AddPoints(fixed, {{0, 0, 0}});
    scene.Run(fixed);
    fixed.DrawAlt(&scene.canvas.display);
    EXPECT_EQ(scene.canvas.Pixel(44, 42), 0u);

    cf_3DPointSeries empty;
    empty.Transform(&scene.camera);
    EXPECT_EQ(empty.GetMaxViewX(), 0);
}

TEST(ChartPrimitives, PolylineIsStrokedInTheFillColourWithThinMarkers) {
    Scene scene;
    cf_DrawStyle style;
    style.SetLineColor(bf_Color(255, 0, 0));
    style.SetFillColor(bf_Color(0, 0, 255));
    style.SetLineWidth(3);
    style.SetMarkersInDraw(1);
    cf_3DPolyLine line(&style);
    line.GetTemplatePoint().SetAutoSize(0);
    AddPoints(line, {{-40, 0, 0}, {-10, 0, 0}, {-10, -20, 0}});
    scene.Run(line);
    line.Draw(&scene.canvas.display);
    // Joined at (40, 42): blue, three pixels wide.
    EXPECT_EQ(scene.canvas.Pixel(25, 42), kBlue);
    EXPECT_EQ(scene.canvas.Pixel(25, 43), kBlue);
    EXPECT_EQ(scene.canvas.Pixel(40, 55), kBlue);
    // The marker at (10, 42): red outline one pixel wide around a blue fill.
    EXPECT_EQ(scene.canvas.Pixel(10, 37), kRed);
    EXPECT_EQ(scene.canvas.Pixel(10, 36), kWhite);
    EXPECT_EQ(scene.canvas.Pixel(10, 39), kBlue);
    EXPECT_EQ(style.GetLineWidth(), 3);
    EXPECT_EQ(style.GetLineColor(), bf_Color(255, 0, 0));

    // DrawAlt follows its own flag: no markers.
    scene.canvas.image.Fill(kWhite);
    line.DrawAlt(&scene.canvas.display);
    EXPECT_EQ(scene.canvas.Pixel(10, 37), kWhite);
}

TEST(ChartPrimitives, PolygonFillsAndOutlines) {
    Scene scene;
    cf_DrawStyle style;
    style.SetLineColor(bf_Color(255, 0, 0));
    style.SetFillColor(bf_Color(0, 0, 255));
    cf_3DPolygon polygon(&style);
    AddPoints(polygon, {{-30, -10, 0}, {30, -10, 0}, {0, 20, 0}});
    scene.Run(polygon);
    polygon.Draw(&scene.canvas.display);
    EXPECT_EQ(scene.canvas.Pixel(50, 40), kBlue);
    EXPECT_EQ(scene.canvas.Pixel(50, 52), kRed);
    scene.canvas.image.Fill(kWhite);
    polygon.DrawOutline(&scene.canvas.display);
    EXPECT_EQ(scene.canvas.Pixel(50, 40), kWhite);
    EXPECT_EQ(scene.canvas.Pixel(50, 52), kRed);
}

TEST(ChartPrimitives, FacetsFacingAwayAreCulled) {
    Scene scene;
    cf_DrawStyle style;
    style.SetFillColor(bf_Color(0, 0, 255));
    // Counter-clockwise in view space (y up) faces the viewer; the reverse order faces away.
    cf_3DFacet front(&style);
    AddPoints(front, {{-30, -10, 0}, {30, -10, 0}, {0, 20, 0}});
    cf_3DFacet back(&style);
    AddPoints(back, {{0, 20, 0}, {30, -10, 0}, {-30, -10, 0}});
    for (cf_3DFacet* f : {&front, &back}) {
        f->SetBackFaceTest(1);
        scene.Run(*f);
    }
    EXPECT_EQ(front.IsFrontFacing(), 1);
    EXPECT_EQ(back.IsFrontFacing(), 0);
    back.Draw(&scene.canvas.display);
    EXPECT_EQ(scene.canvas.Pixel(50, 40), kWhite);
    back.SetBackFaceTest(0);
    back.Draw(&scene.canvas.display);
    EXPECT_EQ(scene.canvas.Pixel(50, 40), kBlue);

    cf_3DFacet projected;
    projected.Project(&scene.camera);
    EXPECT_EQ(projected.IsPrepared(), 0);  // Project does not mark a facet
}

TEST(ChartPrimitives, FacetOrderingTests) {
    Scene scene;
    // Two squares facing the viewer, side by side whose x ranges only touch, and one behind.
    cf_3DFacet left, right, behind;
    AddPoints(left, {{-20, -10, 10}, {0, -10, 10}, {0, 10, 10}, {-20, 10, 10}});
    AddPoints(right, {{0, -10, 10}, {20, -10, 10}, {20, 10, 10}, {0, 10, 10}});
    AddPoints(behind, {{-10, -10, -10}, {10, -10, -10}, {10, 10, -10}, {-10, 10, -10}});
    for (cf_3DFacet* f : {&left, &right, &behind}) {
        f->SetBackFaceTest(1);
        scene.Run(*f);
    }
    EXPECT_TRUE(left.OverlapsInPlane(right));
    EXPECT_TRUE(left.CentreOnPlaneOf(right));  // the same plane
    EXPECT_FALSE(left.MustFollow(right));
    // The near square is in front of the far one's plane and so drawn after it; never the
    // other way round.
    EXPECT_TRUE(left.MustFollow(behind));
    EXPECT_FALSE(behind.MustFollow(left));
}
