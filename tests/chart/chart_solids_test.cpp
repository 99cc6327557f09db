// Solids, solid series and surfaces: painter's ordering on an image, the ties in the order,
// the box and band corners, reversed boxes, clearing, and scaling about the series' origin.
#include <gtest/gtest.h>

#include <cmath>

#include "chart/cf_3d_phedra_series.h"
#include "chart/cf_3d_radial_hedra.h"
#include "chart/cf_3d_surface.h"
#include "chart/cf_camera.h"
#include "chart/cf_draw_style.h"
#include "chart_test_support.h"

using chart_test::Canvas;

namespace {

constexpr bf_Color kRed(255, 0, 0);
constexpr bf_Color kGreen(0, 160, 0);
constexpr bf_Color kBlue(0, 0, 255);

cf_DrawStyle Style(bf_Color fill, bf_Color line = kChartBlack) {
    cf_DrawStyle style;
    style.SetFillColor(fill);
    style.SetLineColor(line);
    return style;
}

// A 100-unit box seen from the given angles, fitted to a 200 x 160 image.
struct SolidScene {
    SolidScene(double elevation, double azimuth) : canvas(200, 160), camera(100, 100, 100) {
        camera.SetViewAngles(elevation, azimuth);
        camera.EnsureMatrix();
        camera.Update(&canvas.display);
    }
    void Draw(cf_Virt3DObj& object) {
        object.Transform(&camera);
        object.Project(&camera);
        object.DrawAlt(&canvas.display);
    }
    uint32_t PixelAt(double x, double y, double z) const {
        const cf_ViewPoint v = camera.TransformPoint(x, y, z);
        const bf_Point p = camera.ToScreen(v.x, v.y);
        return canvas.Pixel(p.x, p.y);
    }
    Canvas canvas;
    cf_Camera camera;
};

// The corners of a facet in data space.
std::vector<std::array<double, 3>> Corners(const cf_3DFacet& facet) {
    std::vector<std::array<double, 3>> corners;
    for (int32_t i = 1; i <= facet.GetCount(); ++i) {
        const cf_3DPoint* p = facet.GetPoint(i);
        corners.push_back({p->GetX(), p->GetY(), p->GetZ()});
    }
    return corners;
}

}  // namespace

TEST(ChartSolids, AFrontSolidCoversABackOneWhateverTheOrderAdded) {
    // The near box is added first; only the depth ordering draws it last.
    for (int32_t depthSort : {1, 0}) {
        SolidScene scene(20, -30);
        cf_DrawStyle nearStyle = Style(kRed), farStyle = Style(kBlue);
        cf_3DPhedraSeries series;
        series.AddSolid(new cf_3DColumnHedra(-10, 10, -10, 10, 20, 40, &nearStyle));
        series.AddSolid(new cf_3DColumnHedra(-40, 40, -40, 40, -40, -20, &farStyle));
        series.SetDepthSort(depthSort);
        scene.Draw(series);
        const uint32_t expected = (depthSort ? kRed : kBlue).GetValue();
        EXPECT_EQ(scene.PixelAt(0, 0, 40), expected) << depthSort;
    }
}

TEST(ChartSolids, EqualDepthsDrawTheFartherFromTheCentreLineFirst) {
    // Seen straight on, view z is world z and view x is world x: both columns stand at the same
    // depth, and the sort distance is |x| of the reference point x0 + (x0 + x1) / 2.
    struct Case {
        const char* name;
        double ax0, ax1, bx0, bx1;
        bf_Color overlap;  // what the shared part shows
    };
    const Case cases[] = {
        {"second farther out", 0, 20, 10, 30, kRed},  // reference x 10 and 30: the second first
        {"first farther out", 10, 30, 0, 20, kBlue},  // 30 and 10: kept as added
        {"equal distances", 0, 20, 0, 20, kBlue},     // a tie keeps the order added
    };
    for (const Case& c : cases) {
        SolidScene scene(0, 0);
        cf_DrawStyle a = Style(kRed), b = Style(kBlue);
        cf_3DPhedraSeries series;
        series.AddSolid(new cf_3DColumnHedra(c.ax0, c.ax1, -10, 10, -10, 10, &a));
        series.AddSolid(new cf_3DColumnHedra(c.bx0, c.bx1, -10, 10, -10, 10, &b));
        scene.Draw(series);
        EXPECT_EQ(series.GetSolid(1)->GetReferenceViewZ(), series.GetSolid(2)->GetReferenceViewZ()) << c.name;
        EXPECT_EQ(scene.PixelAt(15, 0, 10), c.overlap.GetValue()) << c.name;
    }
}

TEST(ChartSolids, ReferencePointsTakeLowPlusHalfTheSumOnTheirAxes) {
    cf_DrawStyle style;
    cf_3DColumnHedra column(1, 3, 0, 4, 0, 2, &style);
    cf_3DBarHedra bar(1, 3, 0, 4, 0, 2, &style);
    cf_3DStackHedra stack(1, 3, 0, 4, 0, 2, &style);
    const std::pair<cf_3DPolyHedra*, std::array<double, 3>> cases[] = {
        {&column, {3, 0, 1}}, {&bar, {0, 2, 1}}, {&stack, {3, 2, 1}}};
    for (auto& [solid, expected] : cases) {
        cf_3DPoint& r = solid->GetReferencePoint();
        EXPECT_EQ((std::array<double, 3>{r.GetX(), r.GetY(), r.GetZ()}), expected);
        EXPECT_EQ(solid->GetCount(), 6);
    }
}

TEST(ChartSolids, BoxFacesFaceOutAndAReversedBoxShowsItsFarFaces) {
    SolidScene scene(0, 0);
    cf_DrawStyle style;
    cf_3DColumnHedra box(-10, 10, -10, 10, -10, 10, &style);
    cf_3DColumnHedra reversed(10, -10, -10, 10, -10, 10, &style);
    box.SetDepthSort(0);
    reversed.SetDepthSort(0);
    for (cf_3DPolyHedra* solid : {static_cast<cf_3DPolyHedra*>(&box), static_cast<cf_3DPolyHedra*>(&reversed)})
        solid->Transform(&scene.camera);
    // Facet 2 is z = z0 (the far face), facet 5 z = z1 (the near face).
    EXPECT_EQ(Corners(*box.GetFacet(2)).front(), (std::array<double, 3>{-10, -10, -10}));
    EXPECT_EQ(box.GetFacet(5)->IsFrontFacing(), 1);
    EXPECT_EQ(box.GetFacet(2)->IsFrontFacing(), 0);
    EXPECT_EQ(reversed.GetFacet(5)->IsFrontFacing(), 0);
    EXPECT_EQ(reversed.GetFacet(2)->IsFrontFacing(), 1);
}

TEST(ChartSolids, FacetDepthOrderRunsFarToNearAndKeepsTies) {
    SolidScene scene(20, -30);
    cf_DrawStyle style;
    cf_3DColumnHedra box(-10, 10, -10, 10, -10, 10, &style);
    box.Transform(&scene.camera);
    for (int32_t i = 2; i <= box.GetCount(); ++i)
        EXPECT_LE(box.GetFacet(i - 1)->GetMinViewZ(), box.GetFacet(i)->GetMinViewZ()) << i;
    // Straight on, every face but z = z1 has the lowest depth -10: they keep construction order.
    SolidScene straight(0, 0);
    cf_3DColumnHedra level(-10, 10, -10, 10, -10, 10, &style);
    const cf_3DColumnHedra built(-10, 10, -10, 10, -10, 10, &style);
    level.Transform(&straight.camera);
    const int32_t expected[] = {1, 2, 3, 4, 6, 5};
    for (int32_t i = 1; i <= 6; ++i)
        EXPECT_EQ(Corners(*level.GetFacet(i)), Corners(*built.GetFacet(expected[i - 1]))) << i;
}

TEST(ChartSolids, ClearingStartsTheExtentsAfresh) {
    cf_DrawStyle style;
    cf_3DColumnHedra solid(0, 10, 0, 10, 0, 10, &style);
    cf_3DPhedraSeries series(&style);
    series.AddColumn(0, 10, 0, 10, 0, 10);
    solid.Clear();
    series.Clear();
    EXPECT_EQ(solid.GetCount(), 0);
    EXPECT_EQ(series.GetCount(), 0);
    EXPECT_EQ(solid.GetMaxWorldX(), 0.0);
    EXPECT_EQ(series.GetMaxWorldX(), 0.0);
    solid.AddFacet(MakeFacet(&style, {{-5, 1, 2}, {-4, 1, 2}, {-4, 3, 2}}));
    series.AddColumn(-5, -4, 1, 3, 2, 2);
    for (const cf_Virt3DObj* o :
         {static_cast<const cf_Virt3DObj*>(&solid), static_cast<const cf_Virt3DObj*>(&series)}) {
        EXPECT_EQ(o->GetMinWorldX(), -5.0);
        EXPECT_EQ(o->GetMaxWorldX(), -4.0);
        EXPECT_EQ(o->GetMinWorldY(), 1.0);
        EXPECT_EQ(o->GetMaxWorldY(), 3.0);
    }
}

TEST(ChartSolids, ASeriesScalesAboutItsOwnOrigin) {
    cf_DrawStyle style;
    cf_3DPhedraSeries series(&style);
    series.AddColumn(1, 2, 0, 1, 0, 1);
    series.Translate(10, 0, 0);
    series.Scale(2, 1, 1);
    // x 11 .. 12 scaled about 10: 12 .. 14; a solid added now is scaled and moved the same way.
    EXPECT_EQ(series.GetMinWorldX(), 12.0);
    EXPECT_EQ(series.GetMaxWorldX(), 14.0);
    series.AddColumn(0, 1, 0, 1, 0, 1);
    EXPECT_EQ(series.GetSolid(2)->GetMinWorldX(), 10.0);
    EXPECT_EQ(series.GetSolid(2)->GetMaxWorldX(), 12.0);
    EXPECT_EQ(series.GetSolid(2)->GetReferencePoint().GetMinWorldX(), 10.0 + 2 * 0.5);
}

TEST(ChartSurfaces, BandCornersAndHiddenEdges) {
    cf_DrawStyle style = Style(kRed, kBlue);
    cf_3DSurface surface(&style);
    surface.AddBand(0, 1, 1, 3, 0, 1);
    EXPECT_EQ(Corners(*surface.GetFacet(1)),
              (std::vector<std::array<double, 3>>{{0, 1, 1}, {1, 3, 1}, {1, 3, 0}, {0, 1, 0}}));

    // A square band seen straight on: its left edge is drawn in the line colour only with edges.
    for (int32_t edges : {1, 0}) {
        SolidScene scene(0, 0);
        cf_3DSurface square(&style);
        square.SetShowEdges(edges);
        square.AddFacet(MakeFacet(nullptr, {{-20, -20, 0}, {20, -20, 0}, {20, 20, 0}, {-20, 20, 0}}));
        square.Transform(&scene.camera);
        square.Project(&scene.camera);
        square.Draw(&scene.canvas.display);
        EXPECT_EQ(scene.PixelAt(-20, 0, 0), (edges ? kBlue : kRed).GetValue()) << edges;
        EXPECT_EQ(scene.PixelAt(0, 0, 0), kRed.GetValue()) << edges;
        EXPECT_EQ(style.GetLineColor(), kBlue) << edges;
    }
}

TEST(ChartSolids, AWedgeMovesOutAlongItsMiddleAngleWhenExploded) {
    const double pi = std::acos(-1.0);
    const cf_3DPoint base(0, -10, 0), top(0, 10, 0);
    struct Case {
        double explode, centreX, centreZ, radius;
    };
    // Middle angle 45 degrees: the centre moves by 0.1 r to (cos, -sin) of it.
    const double step = 0.1 * 40 * std::cos(pi / 4);
    for (const Case& c : {Case{0, 0, 0, 40}, Case{10, step, -step, 44}}) {
        cf_DrawStyle style;
        cf_3DRadialHedra wedge(&base, &top, 40, 0, pi / 2, 50, c.explode, 7, &style);
        const cf_3DPoint& centre = wedge.GetPoint(cf_3DRadialHedra::kCentreBottom);
        EXPECT_NEAR(centre.GetX(), c.centreX, 1e-9) << c.explode;
        EXPECT_NEAR(centre.GetZ(), c.centreZ, 1e-9) << c.explode;
        const cf_3DPoint& start = wedge.GetPoint(cf_3DRadialHedra::kStartTop);
        EXPECT_NEAR(start.GetX() - centre.GetX(), c.radius, 1e-9) << c.explode;
        EXPECT_EQ(start.GetY(), 0.0);  // half way up to the top point
        EXPECT_EQ(wedge.GetCount(), 4);
        EXPECT_EQ(wedge.GetTag(), 7);
    }
}

TEST(ChartSolids, AWedgeDrawsItsTopInTheFillColour) {
    const double pi = std::acos(-1.0);
    SolidScene scene(40, -30);
    cf_DrawStyle style = Style(kGreen);
    const cf_3DPoint base(0, -10, 0), top(0, 10, 0);
    cf_3DPhedraSeries pie;
    pie.AddRadial(&base, &top, 40, 0, pi / 2, 100, 0, 1, &style);
    pie.AddRadial(&base, &top, 40, pi / 2, 2 * pi, 100, 0, 2, &style);
    scene.Draw(pie);
    // Inside the top of the first wedge, and of the second on the other side.
    EXPECT_EQ(scene.PixelAt(20 * std::cos(pi / 4), 10, -20 * std::sin(pi / 4)), kGreen.GetValue());
    EXPECT_EQ(scene.PixelAt(-20, 10, 10), kGreen.GetValue());
    EXPECT_EQ(pie.GetSolid(1)->GetOcclusionSort(), 1);
    EXPECT_EQ(pie.GetSolid(1)->GetDepthSort(), 0);
}
