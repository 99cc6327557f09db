// The engine base and the flat cartesian chart types: scene lists, extents and scales, the
// camera setters, the drawing pipeline, and what each flat type builds and draws.
#include <gtest/gtest.h>

#include <limits>

#include "chart/cf_3d_polygon2.h"
#include "chart/cf_eng_flat.h"
#include "chart/cf_title_marker_mgr.h"
#include "chart_test_support.h"

using chart_test::EngineScene;

namespace {

constexpr double kMissing = std::numeric_limits<double>::infinity();

uint32_t FillOf(cf_ChartData& data, int32_t series) {
    return data.GetSeries(series)->GetDrawStyle()->GetFillColor().GetValue();
}

// The data x range of the face's vertices (before layout).
std::pair<double, double> FaceXRange(const cf_Virt3DObj& object) {
    const auto& face = dynamic_cast<const cf_3DPointSeries&>(object);
    return {face.GetMinX(), face.GetMaxX()};
}

std::pair<double, double> FaceYRange(const cf_Virt3DObj& object) {
    const auto& face = dynamic_cast<const cf_3DPointSeries&>(object);
    return {face.GetMinY(), face.GetMaxY()};
}

}  // namespace

TEST(ChartEngine, ColumnsFromZeroStandOnTheFloorAndFillTheBoxHeight) {
    EngineScene<cf_eng_Col2D> scene(2);
    scene.SetSeries({{10, 40, 20}});
    scene.Draw();
    const auto& e = scene.engine;
    // Values 10 .. 40 from zero: the extents start at the origin, so the box floor is value 0.
    EXPECT_EQ(e.GetExtents()[1], e.GetOrigin()[1]);
    ASSERT_EQ(e.GetSeriesList().size(), 3u);
    cf_Camera* camera = e.GetCamera();
    const auto& tallest = dynamic_cast<const cf_3DPointSeries&>(*e.GetSeriesList()[1]);
    // World y after layout: the floor at the box minimum, the highest column at the box top.
    EXPECT_NEAR(tallest.GetMinWorldY(), camera->GetMinY(), 1e-9);
    EXPECT_NEAR(tallest.GetMaxWorldY(), camera->GetMaxY(), 1e-9);
    // The middle of each column shows the series colour; above the second column the back wall.
    const uint32_t fill = FillOf(scene.data, 1);
    const bf_Point top = scene.Screen(0, camera->GetMaxY() * 0.9, camera->GetMinZ());
    const bf_Point bottom = scene.Screen(0, camera->GetMinY() * 0.9, camera->GetMinZ());
    for (int column = 0; column < 3; ++column) {
        const double x = camera->GetMinX() + (column + 0.5) * camera->GetBoxWidth() / 3;
        const bf_Point foot = scene.Screen(x, camera->GetMinY() + 1, camera->GetMinZ());
        EXPECT_EQ(scene.canvas.Pixel(foot.x, foot.y - 1), fill) << column;
    }
    const bf_Point middle = scene.Screen(0, 0, camera->GetMinZ());
    const bf_Point third = scene.Screen(camera->GetMinX() + 2.5 * camera->GetBoxWidth() / 3, 0, camera->GetMinZ());
    EXPECT_EQ(scene.canvas.Pixel(middle.x, top.y), fill);  // 40 reaches 95 % of the height
    EXPECT_NE(scene.canvas.Pixel(third.x, top.y), fill);   // 20 does not
    EXPECT_EQ(scene.canvas.Pixel(third.x, bottom.y), fill);
}

TEST(ChartEngine, AChartWithoutDataTakesItsExtentsFromTheRangeCorners) {
    EngineScene<cf_eng_Line2D> scene(1);
    scene.data.ClearSeries();
    scene.data.Update(1, 1, 1, 1, 1);
    const auto& e = scene.engine;
    EXPECT_TRUE(e.GetSeriesList().empty());
    ASSERT_EQ(e.GetAuxiliaryList().size(), 2u);
    const auto& r = e.GetDataRange();
    // The corners stood at origin + data range when the extents were taken.
    EXPECT_EQ(e.GetExtents()[0], e.GetOrigin()[0] + r[0]);
    EXPECT_EQ(e.GetExtents()[3], e.GetOrigin()[0] + r[3]);
    // A span below 0.001 keeps scale 1 (y: an empty series spans nothing).
    EXPECT_EQ(r[1], r[4]);
    EXPECT_EQ(e.GetScale()[1], 1.0);
}

// The series objects share the series' styles: clearing the series must not leave them drawing.
TEST(ChartEngine, ClearingTheSeriesDropsTheObjectsThatShowedThem) {
    EngineScene<cf_eng_Col2D> scene(2);
    scene.SetSeries({{10, 40}, {20, 30}});
    scene.Draw();
    ASSERT_EQ(scene.engine.GetSeriesList().size(), 4u);
    scene.data.ClearSeries();
    EXPECT_TRUE(scene.engine.GetSeriesList().empty());
    chart_test::Canvas fresh(200, 160);
    scene.engine.Draw(&fresh.display);  // no rebuild in between
    EXPECT_NE(fresh.Pixel(100, 80), FillOf(scene.data, 1));
}

TEST(ChartEngine, SettersClampAndReportOutOfRangeValues) {
    cf_eng_Col2D e;
    EXPECT_EQ(e.SetBarWidth(150), 0);
    EXPECT_EQ(e.GetBarWidth(), 100.0);
    EXPECT_EQ(e.SetBarWidth(-5), 0);
    EXPECT_EQ(e.GetBarWidth(), 0.0);
    EXPECT_EQ(e.SetBarWidth(40), 1);
    EXPECT_EQ(e.GetBarWidth(), 40.0);
    EXPECT_EQ(e.SetViewAngles(100, 10), 0);
    EXPECT_EQ(e.GetCamera()->GetElevation(), 90.0);
    EXPECT_EQ(e.GetCamera()->GetAzimuth(), 0.0);
    EXPECT_EQ(e.SetViewAngles(30, -40), 1);
    EXPECT_EQ(e.SetPerspective(250), 0);
    EXPECT_EQ(e.GetCamera()->GetPerspective(), 100.0);
    // A flat engine keeps width 100, height 100 % and depth 50 % of it.
    EXPECT_EQ(e.GetBoxHeight(), 100.0);
    EXPECT_EQ(e.GetBoxDepth(), 50.0);
    EXPECT_EQ(e.GetCamera()->GetBoxDepth(), 50.0);
    EXPECT_EQ(e.GetOrigin()[2], -25.0);
}

TEST(ChartEngine, AFlatViewAndBackRestoresTheCamera) {
    cf_eng_Col2D e;
    // A flat engine looks straight on and keeps the spatial angles for later.
    EXPECT_EQ(e.GetCamera()->GetElevation(), 0.0);
    EXPECT_EQ(e.GetCamera()->GetAzimuth(), 0.0);
    EXPECT_EQ(e.SetDimension(2), 1);
    EXPECT_EQ(e.GetCamera()->GetElevation(), 20.0);
    EXPECT_EQ(e.GetCamera()->GetAzimuth(), -30.0);
    e.SetPerspective(40);
    EXPECT_EQ(e.SetDimension(1), 1);
    EXPECT_EQ(e.GetCamera()->GetPerspective(), 0.0);
    EXPECT_EQ(e.SetDimension(2), 1);
    EXPECT_EQ(e.GetCamera()->GetPerspective(), 40.0);
    EXPECT_EQ(e.SetDimension(3), 0);
}

TEST(ChartEngine, PlotFrameIsDrawnOnlyOutsideWallOutlineMode) {
    for (int32_t outline : {0, 1}) {
        EngineScene<cf_eng_Col2D> scene(2);
        scene.SetSeries({{5}});
        scene.engine.SetPlotFrame(1);
        scene.engine.SetDrawBackgroundPicture(1);
        scene.engine.SetBackgroundPictureFile(u"wall.bmp");
        scene.engine.SetWallOutlineMode(outline);
        scene.Draw();
        const bf_Rect plot = scene.engine.GetCamera()->GetPlotRect();
        // The dotted frame's first pixel is black; the wall outline mode draws no frame.
        EXPECT_EQ(scene.canvas.Pixel(plot.left, plot.top) == 0, outline == 0) << outline;
    }
}

TEST(ChartEngine, ASecondBuildReusesTitleManagerAndLegend) {
    EngineScene<cf_eng_Col2D> scene;
    scene.SetSeries({{1, 2}});
    scene.data.Update(1, 1, 1, 1, 1);
    cf_TitleMarkerMgr* titles = scene.engine.GetTitleManager();
    cf_3DTextMarkerSeries* legend = scene.engine.GetLegend();
    ASSERT_NE(titles, nullptr);
    scene.data.Update(1, 1, 1, 1, 1);
    EXPECT_EQ(scene.engine.GetTitleManager(), titles);
    EXPECT_EQ(scene.engine.GetLegend(), legend);
    EXPECT_EQ(scene.engine.GetLabelList().size(), 2u);
}

TEST(ChartEngine, PlaceAtPercentUsesTheBoxUpperBounds) {
    cf_eng_Col2D e;
    cf_3DPoint p;
    EXPECT_EQ(e.PlaceAtPercent(nullptr, 0, 0, 0, 0), 0);
    EXPECT_EQ(e.PlaceAtPercent(&p, 100, -50, 200, 0), 1);
    EXPECT_EQ(p.GetMinWorldX(), 50.0);
    EXPECT_EQ(p.GetMinWorldY(), -25.0);
    EXPECT_EQ(p.GetMinWorldZ(), 50.0);
    EXPECT_EQ(e.PlaceAtPercent(&p, 0, 0, 0, 1), 1);
    EXPECT_EQ(p.GetMinWorldX(), 50.0);  // less the origin (-50, -50, -25)
    EXPECT_EQ(p.GetMinWorldZ(), 25.0);
}

// ---- Flat types.

TEST(ChartFlatTypes, ColumnSlotsByIndexType) {
    struct Case {
        int32_t indexType;
        std::vector<std::vector<double>> series;
        std::vector<std::pair<double, double>> xRanges;  // per face, in build order
    };
    const Case cases[] = {
        {1, {{4}}, {{0.75, 1.25}}},
        {1, {{4}, {6}}, {{1.0 - 1.0 / 3, 1.0}, {1.0, 1.0 + 1.0 / 3}}},
        {2, {{4, 5}}, {{0, 1}, {1, 2}}},
    };
    for (const Case& c : cases) {
        EngineScene<cf_eng_Col2D> scene(c.indexType);
        scene.SetSeries(c.series);
        scene.data.Update(1, 0, 0, 0, 0);
        const auto& faces = scene.engine.GetSeriesList();
        ASSERT_EQ(faces.size(), c.xRanges.size());
        for (size_t i = 0; i < faces.size(); ++i) {
            const auto [lo, hi] = FaceXRange(*faces[i]);
            EXPECT_NEAR(lo, c.xRanges[i].first, 1e-9) << c.indexType << " face " << i;
            EXPECT_NEAR(hi, c.xRanges[i].second, 1e-9) << c.indexType << " face " << i;
        }
    }
}

TEST(ChartFlatTypes, AShortSeriesRepeatsItsLastValue) {
    EngineScene<cf_eng_Col2D> scene(2);
    scene.SetSeries({{1, 2, 3}, {7}});
    scene.data.Update(1, 0, 0, 0, 0);
    const auto& faces = scene.engine.GetSeriesList();
    ASSERT_EQ(faces.size(), 6u);
    for (size_t j : {1u, 3u, 5u}) EXPECT_EQ(FaceYRange(*faces[j]).second, 7.0) << j;
}

TEST(ChartFlatTypes, StackedValuesRunUpAndDownFromZero) {
    EngineScene<cf_eng_Stack2D> scene(2);
    scene.SetSeries({{3}, {-2}, {4}});
    scene.data.Update(1, 0, 0, 0, 0);
    const auto& faces = scene.engine.GetSeriesList();
    ASSERT_EQ(faces.size(), 3u);
    EXPECT_EQ(FaceYRange(*faces[0]), std::make_pair(0.0, 3.0));
    EXPECT_EQ(FaceYRange(*faces[1]), std::make_pair(-2.0, 0.0));
    EXPECT_EQ(FaceYRange(*faces[2]), std::make_pair(3.0, 7.0));
}

TEST(ChartFlatTypes, EachTypeBuildsItsObjects) {
    struct Case {
        const char* name;
        std::unique_ptr<cf_ChartEngine> engine;
        size_t objects;
    };
    auto lineWithMarkers = std::make_unique<cf_eng_Line2D>();
    lineWithMarkers->m_showMarkers = 1;
    auto noLayers = std::make_unique<cf_eng_ColLinePoint2D>();
    noLayers->m_showBars = noLayers->m_showLines = noLayers->m_showMarkers = 0;
    auto points0 = std::make_unique<cf_eng_PointSer2D>();
    points0->m_markerSize = 0;
    auto allLayers = std::make_unique<cf_eng_ColLinePoint2D>();
    allLayers->m_showMarkers = 1;
    Case cases[] = {
        {"area", std::make_unique<cf_eng_Area2D>(), 2},  // one polygon per series
        {"bar", std::make_unique<cf_eng_Bar2D>(), 6},    // a face per point and series
        {"column", std::make_unique<cf_eng_Col2D>(), 6},
        {"line", std::make_unique<cf_eng_Line2D>(), 2},  // markers off
        {"line and markers", std::move(lineWithMarkers), 4},
        {"points of size 0", std::move(points0), 2},
        {"stack", std::make_unique<cf_eng_Stack2D>(), 6},
        {"column points", std::make_unique<cf_eng_ColPoint2D>(), 6},
        {"column lines", std::make_unique<cf_eng_ColLine2D>(), 2},
        {"columns, lines and points", std::move(allLayers), 6 + 2 + 6},
        {"no layers", std::move(noLayers), 0},
    };
    for (Case& c : cases) {
        cf_ChartData data(nullptr, 2);
        data.SetEngine(c.engine.get());
        data.GetSeries(1);
        for (double v : {1.0, 2.0, 3.0}) data.AddValue(v, nullptr, nullptr);
        data.GetSeries(2);
        for (double v : {4.0, 5.0, 6.0}) data.AddValue(v, nullptr, nullptr);
        data.Update(1, 1, 1, 1, 1);
        EXPECT_EQ(c.engine->GetSeriesList().size(), c.objects) << c.name;
        // The range corners, and the stack's end point only with index type 1.
        EXPECT_EQ(c.engine->GetAuxiliaryList().size(), 2u) << c.name;
    }
}

TEST(ChartFlatTypes, LinesLeaveOutMissingValues) {
    EngineScene<cf_eng_Line2D> scene(2);
    scene.engine.m_showMarkers = 1;
    scene.SetSeries({{kMissing, kMissing}, {kMissing, 3, 4}});
    scene.data.Update(1, 0, 0, 0, 0);
    const auto& objects = scene.engine.GetSeriesList();
    ASSERT_EQ(objects.size(), 2u);  // the second series' line and markers only
    EXPECT_EQ(dynamic_cast<const cf_3DPointSeries&>(*objects[0]).GetCount(), 2);
    EXPECT_NE(dynamic_cast<const cf_3DPointSeries2*>(objects[1].get()), nullptr);
}

TEST(ChartFlatTypes, BarsLieAlongXAndDrawInTheSeriesColour) {
    EngineScene<cf_eng_Bar2D> scene(2);
    scene.SetSeries({{10, 30}});
    scene.Draw();
    const auto& faces = scene.engine.GetSeriesList();
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(FaceXRange(*faces[1]), std::make_pair(0.0, 30.0));
    EXPECT_EQ(FaceYRange(*faces[1]), std::make_pair(1.0, 2.0));
    // The longer bar reaches the right edge of the box, near the top of the box.
    cf_Camera* camera = scene.engine.GetCamera();
    const bf_Point p =
        scene.Screen(camera->GetMaxX() - 2, camera->GetMinY() + camera->GetBoxHeight() * 0.6, camera->GetMinZ());
    EXPECT_EQ(scene.canvas.Pixel(p.x, p.y), FillOf(scene.data, 1));
}
