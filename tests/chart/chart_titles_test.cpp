// Titles, axis titles and the legend: markers made from the data model's text sets, standing at
// their stored percentages, borrowing text and styles, and letting go of them when cleared.
#include <gtest/gtest.h>

#include <string>

#include "chart/cf_3d_grid_tick_series.h"
#include "chart/cf_eng_flat.h"
#include "chart/cf_title_marker_mgr.h"
#include "chart_test_support.h"

using chart_test::EngineScene;

namespace {

std::u16string TextOf(const cf_3DTextMarker* m) {
    return m->HasText() && m->GetText() ? std::u16string(m->GetText()->View()) : u"-";
}

std::array<double, 3> Point3(const cf_3DTextMarker* m) {
    const cf_3DPoint* p = m->GetPoint3();
    return {p->GetMinWorldX(), p->GetMinWorldY(), p->GetMinWorldZ()};
}

// How many pixels differ from white.
int Written(const chart_test::Canvas& canvas) {
    int n = 0;
    for (int y = 0; y < canvas.image.GetHeight(); ++y)
        for (int x = 0; x < canvas.image.GetWidth(); ++x) n += canvas.Pixel(x, y) != 0xFFFFFFu;
    return n;
}

// A chart with nothing but its texts to draw.
struct TextScene : EngineScene<cf_eng_Col2D> {
    TextScene() {
        for (int i = 0; i < cf_ChartEngine::kAxisCount; ++i)
            engine.GetAxisGrid(static_cast<cf_ChartEngine::Axis>(i))->Hide();
        engine.ShowBackWall(0);
        engine.ShowLeftWall(0);
        engine.ShowFloor(0);
    }
};

}  // namespace

TEST(ChartTitles, AnEmptyModelGivesNineMarkersWithoutText) {
    TextScene scene;
    scene.Draw();
    cf_TitleMarkerMgr* titles = scene.engine.GetTitleManager();
    ASSERT_NE(titles, nullptr);
    EXPECT_EQ(titles->GetCount(), 2);  // title and sub-title; the axis titles stay the grids'
    EXPECT_EQ(TextOf(titles->GetTitleMarker()), u"");
    EXPECT_EQ(TextOf(titles->GetSubTitleMarker()), u"");
    for (int i = 0; i < cf_ChartEngine::kAxisCount; ++i) {
        const auto face = static_cast<cf_ChartEngine::Axis>(i);
        EXPECT_EQ(titles->GetAxisTitleMarker(face), scene.engine.GetAxisGrid(face)->GetTitleMarker());
        EXPECT_EQ(TextOf(titles->GetAxisTitleMarker(face)), u"") << i;
    }
    EXPECT_EQ(Written(scene.canvas), 0);
}

TEST(ChartTitles, TextsStandAtTheirPercentagesOfTheBox) {
    TextScene scene;
    cf_ChartData& data = scene.data;
    data.SetTitle(u"Flow", 1, 0, 125, -125);
    data.SetAxisTitle(u"m3/h", 4, -125, -100, 125);
    data.AddLegendText(u"North", 10, 110, 0);
    data.AddLegendText(u"South", 10, 105, 0);
    scene.Draw();
    // The box is 100 x 100 x 50 about the origin: its upper bounds are 50, 50 and 25.
    cf_TitleMarkerMgr* titles = scene.engine.GetTitleManager();
    EXPECT_EQ(TextOf(titles->GetTitleMarker()), u"Flow");
    EXPECT_EQ(Point3(titles->GetTitleMarker()), (std::array<double, 3>{0, 62.5, -31.25}));
    const cf_3DTextMarker* y1 = titles->GetAxisTitleMarker(cf_ChartEngine::kLeftFaceY);
    EXPECT_EQ(TextOf(y1), u"m3/h");
    EXPECT_EQ(Point3(y1), (std::array<double, 3>{-62.5, -50, 31.25}));
    cf_3DTextMarkerSeries* legend = scene.engine.GetLegend();
    ASSERT_EQ(legend->GetCount(), 2);
    EXPECT_EQ(TextOf(legend->GetMarker(1)), u"North");
    EXPECT_EQ(Point3(legend->GetMarker(1)), (std::array<double, 3>{5, 55, 0}));
    EXPECT_EQ(Point3(legend->GetMarker(2)), (std::array<double, 3>{5, 52.5, 0}));
    // A legend text starts at its point.
    const bf_Point at = legend->GetMarker(1)->GetPoint3()->GetScreen();
    int written = 0;
    for (int x = at.x; x < at.x + 30; ++x)
        for (int y = at.y - 6; y <= at.y; ++y) written += scene.canvas.Pixel(x, y) != 0xFFFFFFu;
    EXPECT_GT(written, 5);
}

TEST(ChartTitles, UnassignedLegendSlotsShowTheirPlaceholder) {
    TextScene scene;
    scene.data.GetLegendText(3);
    scene.data.Update(1, 1, 1, 1, 1);
    cf_3DTextMarkerSeries* legend = scene.engine.GetLegend();
    ASSERT_EQ(legend->GetCount(), 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(TextOf(legend->GetMarker(i)), u"Un-assigned Legend!");
        EXPECT_EQ(Point3(legend->GetMarker(i)), (std::array<double, 3>{0, 0, 0}));
    }
}

TEST(ChartTitles, ANewTitleTextShowsWithoutARebuild) {
    TextScene scene;
    scene.data.SetTitle(u"Before", 1, 0, 100, 0);
    scene.Draw();
    scene.data.GetTitle(1)->SetText(u"After");
    EXPECT_EQ(TextOf(scene.engine.GetTitleManager()->GetTitleMarker()), u"After");
}

// The markers borrow the styles of the data model's sets: clearing the sets must not leave them
// drawing with deleted styles.
TEST(ChartTitles, ClearingTextsLetsTheMarkersGoOfTheirStyles) {
    TextScene scene;
    scene.data.SetTitle(u"Flow", 1, 0, 100, 0);
    scene.data.SetAxisTitle(u"m3/h", 4, -125, -100, 125);
    scene.data.AddLegendText(u"North", 10, 110, 0);
    scene.Draw();
    ASSERT_GT(Written(scene.canvas), 0);
    scene.data.ClearTitles();
    scene.data.ClearAxisTitles();
    scene.data.ClearLegend();
    EXPECT_EQ(scene.engine.GetLegend()->GetCount(), 0);
    chart_test::Canvas fresh(200, 160);
    scene.engine.Draw(&fresh.display);  // no rebuild in between
    EXPECT_EQ(Written(fresh), 0);
    scene.Draw();
    EXPECT_EQ(scene.engine.GetTitleManager()->GetCount(), 2);
}

TEST(ChartTitles, DefaultMarkersAndMarkersPlacedByPercent) {
    cf_eng_Col2D engine;
    cf_TitleMarkerMgr titles(&engine);
    cf_3DTextMarker* sub = titles.GetSubTitleMarker();
    EXPECT_EQ(TextOf(sub), u"(optional sub-title)");
    EXPECT_EQ(Point3(sub), (std::array<double, 3>{0, 59, 0}));
    EXPECT_TRUE(sub->HasDrawStyle());
    EXPECT_EQ(titles.GetCurrent(), sub);
    EXPECT_EQ(TextOf(titles.GetTitleMarker()), u"Chart Title");

    cf_3DTextMarkerSeries series(&engine);
    EXPECT_EQ(series.SetPoint1At(1, 1), 0);  // no current marker
    EXPECT_EQ(TextOf(series.AddValueMarker(100, 0, 0, 2.5)), u"2.5");
    EXPECT_EQ(TextOf(series.AddTextMarker(0, 0, 0, u"here")), u"here");
    EXPECT_EQ(series.SetPoint2At(-100, 100), 1);
    EXPECT_EQ(series.GetCurrent()->GetPoint2()->GetMinWorldX(), -50.0);
    EXPECT_EQ(series.GetCurrent()->GetPoint2()->GetMinWorldY(), 50.0);
    EXPECT_EQ(Point3(series.GetMarker(1)), (std::array<double, 3>{50, 0, 0}));
}
