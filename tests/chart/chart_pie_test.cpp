// The polar engine and the pies: slice sizes from absolute values, the angle convention (from
// three o'clock, counter-clockwise on the screen), the rim ellipse, outlines and the radial axis.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "chart/cf_3d_grid_tick_series.h"
#include "chart/cf_3d_phedra_series.h"
#include "chart/cf_3d_radial_hedra.h"
#include "chart/cf_3d_text_marker.h"
#include "chart/cf_camera.h"
#include "chart/cf_chart_view.h"
#include "chart/cf_eng_pie2d.h"
#include "chart/cf_eng_pie3d.h"
#include "chart/cf_eng_xpie.h"
#include "chart_test_support.h"

using chart_test::EngineScene;

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kBlack = 0x00000000;

uint32_t FillOf(cf_ChartData& data, int32_t series) {
    return data.GetSeries(series)->GetDrawStyle()->GetFillColor().GetValue();
}

// The screen pixel at a share of the rim's radius and an angle in degrees, counter-clockwise
// from three o'clock as the viewer sees the flat pie.
template <typename Scene>
bf_Point AtAngle(const Scene& scene, double degrees, double share = 0.6) {
    const bf_Point c = scene.engine.GetRimPoint(cf_eng_Polar::kCentre).GetScreen();
    const bf_Point e = scene.engine.GetRimPoint(cf_eng_Polar::kPlusX).GetScreen();
    const double r = (e.x - c.x) * share, a = degrees * std::numbers::pi / 180.0;
    return {c.x + static_cast<int32_t>(std::lround(r * std::cos(a))),
            c.y - static_cast<int32_t>(std::lround(r * std::sin(a)))};
}

struct SliceCase {
    const char* name;
    std::vector<std::vector<double>> series;
    // Angle in degrees and the series whose colour is there (0: nothing drawn, the white image).
    std::vector<std::pair<double, int32_t>> expected;
    std::vector<int32_t> large;
};

}  // namespace

TEST(ChartPie, SlicesAreSizedByAbsoluteSumsFromThreeOClockCounterClockwise) {
    const SliceCase cases[] = {
        {"quarter, quarter, half",
         {{1}, {1}, {2}},
         {{10, 1}, {80, 1}, {100, 2}, {170, 2}, {190, 3}, {350, 3}},
         {0, 0, 0}},
        {"negative counts by its size", {{-3}, {1}}, {{10, 1}, {260, 1}, {280, 2}, {350, 2}}, {1, 0}},
        {"sums over the points", {{1, -2}, {0.5, 0.5}}, {{260, 1}, {280, 2}}, {1, 0}},
        {"one series is a whole disc", {{4}}, {{0, 1}, {90, 1}, {180, 1}, {270, 1}}, {1}},
        {"one empty series is a whole disc", {{}}, {{45, 1}, {225, 1}}, {0}},
        {"all zero draws nothing", {{0}, {0}}, {{45, 0}, {135, 0}, {225, 0}, {315, 0}}, {0, 0}},
        {"a sliver is skipped, the large slice is whole", {{9999}, {1}}, {{0, 1}, {90, 1}, {359, 1}}, {1, 0}},
    };
    for (const SliceCase& c : cases) {
        EngineScene<cf_eng_Pie2D> scene(1);
        scene.SetSeries(c.series);
        scene.Draw();
        ASSERT_EQ(scene.engine.GetRimCount(), static_cast<int32_t>(c.series.size())) << c.name;
        for (size_t k = 0; k < c.large.size(); ++k)
            EXPECT_EQ(scene.engine.GetSliceEnd(static_cast<int32_t>(k + 1)).GetLargeSlice(), c.large[k]) << c.name;
        for (const auto& [degrees, series] : c.expected) {
            const bf_Point p = AtAngle(scene, degrees);
            const uint32_t want = series == 0 ? kWhite : FillOf(scene.data, series);
            EXPECT_EQ(scene.canvas.Pixel(p.x, p.y), want) << c.name << " at " << degrees << " degrees";
        }
    }
}

TEST(ChartPie, RimPointsEndEachSliceOnTheFloor) {
    EngineScene<cf_eng_Pie2D> scene(1);
    scene.SetSeries({{1}, {1}, {2}});
    scene.Draw();
    const cf_Camera* camera = scene.engine.GetCamera();
    const double r = camera->GetMaxX() - 0.1;
    // 25 %, 50 % and 100 % of the circle: +z is toward the viewer, so a quarter turn is at -z.
    const double expected[][2] = {{0.0, -r}, {-r, 0.0}, {r, 0.0}};
    for (int32_t k = 1; k <= 3; ++k) {
        const cf_3DPoint& p = scene.engine.GetSliceEnd(k);
        EXPECT_NEAR(p.GetMinWorldX(), expected[k - 1][0], 1e-6) << k;
        EXPECT_NEAR(p.GetMinWorldZ(), expected[k - 1][1], 1e-6) << k;
        EXPECT_NEAR(p.GetMinWorldY(), camera->GetMinY(), 1e-9) << k;
    }
    // The box stays square in plan and flat, the origin at the floor's centre.
    EXPECT_EQ(camera->GetBoxDepth(), camera->GetBoxWidth());
    EXPECT_NEAR(camera->GetBoxHeight(), camera->GetBoxWidth() * 0.05, 1e-9);
    EXPECT_EQ(scene.engine.GetOrigin(), (std::array<double, 3>{0.0, camera->GetMinY(), 0.0}));
}

TEST(ChartPie, WithoutSeriesAnEmptyDiscOutlinedInBlack) {
    EngineScene<cf_eng_Pie2D> scene(1);
    scene.canvas.dc.FillRect({0, 0, 200, 160}, 0x00C0C0C0);
    // The data model always has a series: only an engine not yet built has no rim point.
    scene.engine.Draw(&scene.canvas.display);
    EXPECT_EQ(scene.engine.GetRimCount(), 0);
    const bf_Point inside = AtAngle(scene, 30);
    EXPECT_EQ(scene.canvas.Pixel(inside.x, inside.y), kWhite);
    const bf_Point right = scene.engine.GetRimPoint(cf_eng_Polar::kPlusX).GetScreen();
    // The outline runs along the ellipse's right edge.
    bool black = false;
    for (int dx = -2; dx <= 0; ++dx) black |= scene.canvas.Pixel(right.x + dx, right.y) == kBlack;
    EXPECT_TRUE(black);
}

TEST(ChartPie, OutlinesDrawTheRadialLinesInBlack) {
    EngineScene<cf_eng_Pie2D> scene(1);
    scene.SetSeries({{1}, {1}, {2}});
    scene.engine.SetSliceOutlines(1, 1);
    scene.Draw();
    // The border between the first two slices runs straight up from the centre.
    const bf_Point up = AtAngle(scene, 90, 0.5);
    bool black = false;
    for (int dx = -1; dx <= 1; ++dx) black |= scene.canvas.Pixel(up.x + dx, up.y) == kBlack;
    EXPECT_TRUE(black);
    const bf_Point inside = AtAngle(scene, 45, 0.5);
    EXPECT_EQ(scene.canvas.Pixel(inside.x, inside.y), FillOf(scene.data, 1));
}

TEST(ChartPie, TheFlatViewLooksFromAboveAndSwitchingBackRestoresTheView) {
    cf_eng_Pie2D pie;
    EXPECT_EQ(pie.GetCamera()->GetElevation(), 90.0);
    EXPECT_EQ(pie.GetCamera()->GetAzimuth(), 0.0);
    pie.SetDimension(2);
    EXPECT_EQ(pie.GetCamera()->GetElevation(), 30.0);
    pie.SetDimension(1);
    EXPECT_EQ(pie.GetCamera()->GetElevation(), 90.0);
}

TEST(ChartPie, TheRadialAxisStandsAboutTheFloorCentre) {
    EngineScene<cf_eng_Pie2D> scene(1);
    scene.SetSeries({{1}, {3}});
    scene.data.AddGroupsLabel(std::numbers::pi / 2, u"N");
    scene.Draw();
    cf_3DGridTickSeries* axis = scene.engine.GetAxisGrid(cf_ChartEngine::kPolarFloor);
    axis->Show();
    axis->Rebuild(&scene.data);
    ASSERT_EQ(axis->GetTickCount(), 1);
    const cf_3DPoint& centre = scene.engine.GetRimPoint(cf_eng_Polar::kCentre);
    const cf_3DTextMarker* tick = axis->GetTick(1);
    EXPECT_NEAR(tick->GetPoint1()->GetMinWorldX(), centre.GetX(), 1e-9);
    EXPECT_NEAR(tick->GetPoint1()->GetMinWorldY(), centre.GetY(), 1e-9);
    EXPECT_NEAR(tick->GetPoint1()->GetMinWorldZ(), centre.GetZ(), 1e-9);
    // A quarter turn points away from the viewer, on the rim.
    EXPECT_NEAR(tick->GetPoint2()->GetMinWorldX(), 0.0, 1e-6);
    EXPECT_NEAR(tick->GetPoint2()->GetMinWorldZ(), -scene.engine.GetCamera()->GetMaxX(), 1e-6);
}

TEST(ChartPie, TheViewMakesTheFlatPieForTypeFive) {
    cf_ChartView view(chart_type::kPie, 1, 1);
    EXPECT_NE(dynamic_cast<cf_eng_Pie2D*>(view.GetEngine()), nullptr);
    EXPECT_EQ(view.GetChartType(), chart_type::kPie);
    EXPECT_EQ(view.GetDimension(), 1);
}

namespace {

// A thick spatial pie, so that its side wall spans many pixels.
struct ThickPie : EngineScene<cf_eng_Pie3D> {
    ThickPie() : EngineScene<cf_eng_Pie3D>(1, 240, 200) { engine.SetBoxHeight(30); }
    uint32_t At(const cf_3DPoint& p, int dx = 0, int dy = 0) const {
        return canvas.Pixel(p.GetScreen().x + dx, p.GetScreen().y + dy);
    }
    // Where the rim point at the angle (degrees) lands, on the floor or on the top.
    bf_Point RimAt(double degrees, bool top) const {
        const double a = degrees * std::numbers::pi / 180.0, r = engine.GetCamera()->GetMaxX() - 0.1;
        const double y = engine.GetCamera()->GetMinY() + (top ? engine.GetTop().height : 0.0);
        return Screen(r * std::cos(a), y, -r * std::sin(a));
    }
};

}  // namespace

TEST(ChartPie3D, TheSideWallShowsBelowTheFrontAndNotAtTheBack) {
    ThickPie scene;
    // Slices 0-60, 60-120 (both behind the axis) and 120-360.
    scene.SetSeries({{1}, {1}, {4}});
    scene.Draw();
    const uint32_t first = FillOf(scene.data, 1), third = FillOf(scene.data, 3);
    // The front wall: halfway between the top and the floor rim at six o'clock, and at the
    // right silhouette where the last slice's wall ends.
    const bf_Point top = scene.RimAt(270, true), foot = scene.RimAt(270, false);
    ASSERT_GT(foot.y - top.y, 10);
    EXPECT_EQ(scene.canvas.Pixel(top.x, (top.y + foot.y) / 2), third);
    const bf_Point right = scene.RimAt(0, true), rightFoot = scene.RimAt(0, false);
    EXPECT_EQ(scene.canvas.Pixel(right.x - 2, (right.y + rightFoot.y) / 2), third);
    // Below the floor rim: nothing.
    EXPECT_EQ(scene.canvas.Pixel(foot.x, foot.y + 3), kWhite);
    // The second slice's wall would fall just below its start at 60 degrees, onto the first
    // slice's upper sector; a slice behind the axis draws only its sector.
    const bf_Point start = scene.RimAt(60, true);
    EXPECT_EQ(scene.canvas.Pixel(start.x - 3, start.y + (foot.y - top.y) / 2), first);
    // Above the top's back edge: nothing.
    const bf_Point back = scene.RimAt(90, true);
    EXPECT_EQ(scene.canvas.Pixel(back.x, back.y - 3), kWhite);
}

TEST(ChartPie3D, TopRimPointsEndTheSlicesAtThePiesThickness) {
    ThickPie scene;
    scene.SetSeries({{1}, {3}});
    scene.Draw();
    const cf_Camera* camera = scene.engine.GetCamera();
    const double r = camera->GetMaxX() - 0.1, top = camera->GetMinY() + camera->GetBoxHeight();
    // Shares 25 and 75: a quarter turn (away from the viewer), then the full turn.
    const cf_3DPoint& quarter = scene.engine.GetTopRimPoint(1);
    EXPECT_NEAR(quarter.GetMinWorldX(), 0.0, 1e-6);
    EXPECT_NEAR(quarter.GetMinWorldZ(), -r, 1e-6);
    EXPECT_NEAR(quarter.GetMinWorldY(), top, 1e-9);
    EXPECT_NEAR(scene.engine.GetTopRimPoint(2).GetMinWorldX(), r, 1e-6);
    // Half the thickness halves the height; the top rim points follow.
    scene.engine.SetThickness(50);
    EXPECT_NEAR(scene.engine.GetTop().height, camera->GetBoxHeight() / 2, 1e-9);
    EXPECT_NEAR(scene.engine.GetTopRimPoint(1).GetMinWorldY(), camera->GetMinY() + camera->GetBoxHeight() / 2, 1e-9);
}

TEST(ChartPie3D, OneSeriesIsACylinderInItsColours) {
    ThickPie scene;
    scene.SetSeries({{5}});
    scene.Draw();
    const uint32_t fill = FillOf(scene.data, 1);
    const bf_Point top = scene.RimAt(270, true), foot = scene.RimAt(270, false);
    const bf_Point centre = scene.engine.GetTop().centre.GetScreen();
    EXPECT_EQ(scene.canvas.Pixel(top.x, (top.y + foot.y) / 2), fill);
    EXPECT_EQ(scene.canvas.Pixel(centre.x, centre.y), fill);
    // The silhouette edges are drawn in the series' line colour (black).
    const bf_Point left = scene.RimAt(180, true), leftFoot = scene.RimAt(180, false);
    bool black = false;
    for (int dx = -1; dx <= 1; ++dx) black |= scene.canvas.Pixel(left.x + dx, (left.y + leftFoot.y) / 2) == kBlack;
    EXPECT_TRUE(black);
}

TEST(ChartPie3D, TheViewMakesTheSpatialPieForTypeFiveInThreeDimensions) {
    cf_ChartView view(chart_type::kPie, 2, 1);
    EXPECT_NE(dynamic_cast<cf_eng_Pie3D*>(view.GetEngine()), nullptr);
    EXPECT_EQ(view.GetDimension(), 2);
    EXPECT_EQ(view.GetEngine()->GetCamera()->GetElevation(), 30.0);
}

namespace {

cf_3DRadialHedra* WedgeOf(const cf_eng_XPie2D3D& pie, cf_ChartData& data, int32_t series) {
    const cf_3DPhedraSeries* wedges = pie.GetWedges();
    for (int32_t k = 1; k <= wedges->GetCount(); ++k) {
        auto* wedge = dynamic_cast<cf_3DRadialHedra*>(wedges->GetSolid(k));
        if (wedge && wedge->GetDrawStyle() == data.GetSeries(series)->GetDrawStyle()) return wedge;
    }
    return nullptr;
}

}  // namespace

TEST(ChartExplodedPie, EachWedgeMovesOutAlongItsMiddleAngle) {
    EngineScene<cf_eng_XPie2D3D> scene(1, 240, 200);
    scene.SetSeries({{1}, {3}, {0}});
    scene.Draw();
    const double r = scene.engine.GetCamera()->GetMaxX() - 0.1, e = r * cf_eng_XPie2D3D::kExplodePercent / 100;
    // Shares 25 and 75: middles at 45 and 225 degrees.
    const std::pair<int32_t, double> middles[] = {{1, std::numbers::pi / 4}, {2, 1.25 * std::numbers::pi}};
    for (const auto& [series, m] : middles) {
        const cf_3DRadialHedra* wedge = WedgeOf(scene.engine, scene.data, series);
        ASSERT_NE(wedge, nullptr) << series;
        const cf_3DPoint& centre = wedge->GetPoint(cf_3DRadialHedra::kCentreBottom);
        EXPECT_NEAR(centre.GetMinWorldX(), e * std::cos(m), 1e-6) << series;
        EXPECT_NEAR(centre.GetMinWorldZ(), -e * std::sin(m), 1e-6) << series;
        const cf_3DPoint& middle = wedge->GetPoint(cf_3DRadialHedra::kMiddleTop);
        EXPECT_EQ(scene.canvas.Pixel(middle.GetScreen().x - static_cast<int>(std::cos(m) * 8),
                                     middle.GetScreen().y + static_cast<int>(std::sin(m) * 4)),
                  FillOf(scene.data, series))
            << series;
    }
    // They stand on the floor, as high as the pie is thick.
    const cf_Camera* camera = scene.engine.GetCamera();
    const cf_3DRadialHedra* first = WedgeOf(scene.engine, scene.data, 1);
    EXPECT_NEAR(first->GetPoint(cf_3DRadialHedra::kCentreBottom).GetMinWorldY(), camera->GetMinY(), 1e-9);
    EXPECT_NEAR(first->GetPoint(cf_3DRadialHedra::kCentreTop).GetMinWorldY(), camera->GetMaxY(), 1e-9);
    // The pie's centre is left open between the wedges.
    const bf_Point hub = scene.engine.GetTop().centre.GetScreen();
    EXPECT_EQ(scene.canvas.Pixel(hub.x, hub.y), kWhite);
    // A series of size 0 has a wedge without radius or height.
    const cf_3DRadialHedra* none = WedgeOf(scene.engine, scene.data, 3);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetPoint(cf_3DRadialHedra::kEndTop).GetMinWorldX(),
              none->GetPoint(cf_3DRadialHedra::kCentreBottom).GetMinWorldX());
    EXPECT_EQ(none->GetPoint(cf_3DRadialHedra::kCentreTop).GetMinWorldY(),
              none->GetPoint(cf_3DRadialHedra::kCentreBottom).GetMinWorldY());
}

TEST(ChartExplodedPie, WedgesArePaintedFromTheBackToTheFront) {
    EngineScene<cf_eng_XPie2D3D> scene(1, 240, 200);
    // Middles at 45 and 135 degrees (behind the axis) and at 270 (in front).
    scene.SetSeries({{1}, {1}, {2}});
    scene.Draw();
    const cf_3DPhedraSeries* wedges = scene.engine.GetWedges();
    ASSERT_EQ(wedges->GetCount(), 3);
    EXPECT_EQ(wedges->GetSolid(3), WedgeOf(scene.engine, scene.data, 3));
    // Turned so that the first slice comes to the front, it is painted last.
    scene.engine.SetViewAngles(30, -90);
    scene.engine.Draw(&scene.canvas.display);
    const cf_3DPolyHedra* last = wedges->GetSolid(3);
    EXPECT_EQ(last, WedgeOf(scene.engine, scene.data, 1));
}

TEST(ChartExplodedPie, TheViewMakesTheExplodedPieInBothDimensions) {
    for (int32_t dimension : {1, 2}) {
        cf_ChartView view(chart_type::kExplodedPie, dimension, 1);
        EXPECT_NE(dynamic_cast<cf_eng_XPie2D3D*>(view.GetEngine()), nullptr) << dimension;
        EXPECT_EQ(view.GetChartType(), chart_type::kExplodedPie);
    }
}
