// The chart view and window: the chart-type factory, type and dimension changes that keep the
// data model, and painting into a given device context and rectangle.
#include <gtest/gtest.h>

#include <typeinfo>
#include <utility>

#include "chart/bf_display.h"
#include "chart/cf_3d_grid_tick_series.h"
#include "chart/cf_3d_phedra_series.h"
#include "chart/cf_chart_view.h"
#include "chart/cf_eng_cart3d.h"
#include "chart/cf_text_style.h"
#include "chart/chart_ctrl.h"
#include "chart_test_support.h"

TEST(ChartView, TheFactoryPicksTheEngineByTypeAndDimension) {
    struct Case {
        int32_t type;
        int32_t dimension;
        const std::type_info& engine;
        int32_t builtDimension;
    };
    const Case cases[] = {
        {1, 1, typeid(cf_eng_Area2D), 1},          {2, 1, typeid(cf_eng_Bar2D), 1},
        {3, 1, typeid(cf_eng_Col2D), 1},           {4, 1, typeid(cf_eng_Line2D), 1},
        {6, 1, typeid(cf_eng_PointSer2D), 1},      {8, 1, typeid(cf_eng_Stack2D), 1},
        {11, 1, typeid(cf_eng_ColPoint2D), 1},     {12, 1, typeid(cf_eng_ColLine2D), 1},
        {13, 1, typeid(cf_eng_ColLinePoint2D), 1}, {10, 1, typeid(cf_eng_PointSer2D), 1},
        {14, 2, typeid(cf_eng_PointSer2D), 1},     {4, 3, typeid(cf_eng_PointSer2D), 1},
        {7, 1, typeid(cf_eng_Ribbon2D), 1},        {1, 2, typeid(cf_eng_Area3D), 2},
        {2, 2, typeid(cf_eng_Bar3D), 2},           {3, 2, typeid(cf_eng_Col3D), 2},
        {4, 2, typeid(cf_eng_Line3D), 2},          {6, 2, typeid(cf_eng_PointSer3D), 2},
        {7, 2, typeid(cf_eng_Ribbon3D), 2},        {8, 2, typeid(cf_eng_Stack3D), 2},
        {11, 2, typeid(cf_eng_ColPoint3D), 2},     {12, 2, typeid(cf_eng_ColLine3D), 2},
        {13, 2, typeid(cf_eng_ColLinePoint3D), 2}, {10, 2, typeid(cf_eng_PointSer2D), 1},
    };
    for (const Case& c : cases) {
        cf_ChartView view(c.type, c.dimension, 1);
        cf_ChartEngine* engine = view.GetEngine();
        EXPECT_EQ(typeid(*engine), c.engine) << c.type << "/" << c.dimension;
        EXPECT_EQ(view.GetDimension(), c.builtDimension) << c.type << "/" << c.dimension;
        EXPECT_EQ(view.GetChartData()->GetEngine(), engine);
        EXPECT_EQ(view.IsPrepared(), 0);
    }
}

TEST(ChartView, TypeAndDimensionChangesKeepTheData) {
    CChartCtrl chart;
    chart.CreateView(4, 1, 1);
    chart.AddValue(1, 5);
    chart.AddValue(2, 7);
    chart.AddValue(2, 9);
    chart.SetTitleText(u"Kept", 1);
    chart.SetChartType(3);
    chart.SetDimension(2);
    EXPECT_EQ(chart.GetView()->GetChartType(), 3);
    EXPECT_EQ(chart.GetView()->GetDimension(), 2);
    cf_ChartData* data = chart.GetChartData();
    EXPECT_EQ(data->GetSeries(2)->GetPointCount(), 2);
    EXPECT_EQ(data->GetTitle(1)->GetText().View(), u"Kept");
    // The rebuilt 3D engine shows every value: a solid series per series, a column per value.
    const auto& series = chart.GetEngine()->GetSeriesList();
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(dynamic_cast<const cf_3DPhedraSeries&>(*series[1]).GetCount(), 2);
    EXPECT_EQ(chart.GetAxis(0), chart.GetAxis(2));
    EXPECT_EQ(chart.GetAxis(9), chart.GetEngine()->GetAxisGrid(cf_ChartEngine::kBottomFaceX));
    EXPECT_EQ(chart.GetAxis(4), chart.GetEngine()->GetAxisGrid(cf_ChartEngine::kLeftFaceY));
}

TEST(ChartView, TheWindowPaintsIntoTheGivenRectangle) {
    chart_test::Canvas canvas(300, 200, 0x00FFFFFF);
    CChartCtrl chart;
    chart.CreateView(3, 1, 2);
    chart.AddValue(1, 10);
    chart.AddValue(1, 20);
    chart.SetControlRect({150, 20, 290, 180});
    chart.PaintTo(&canvas.dc);
    EXPECT_EQ(chart.IsRecomputed(), 1);
    EXPECT_EQ(chart.GetView()->IsPrepared(), 1);
    const bf_Rect plot = chart.GetEngine()->GetCamera()->GetPlotRect();
    EXPECT_GE(plot.left, 150);
    EXPECT_LE(plot.right, 290);
    // Nothing left of the rectangle; the second column's colour inside the plot.
    for (int y = 0; y < 200; y += 5)
        for (int x = 0; x < 140; x += 5) ASSERT_EQ(canvas.Pixel(x, y), 0xFFFFFFu) << x << "," << y;
    const uint32_t fill = chart.GetSeriesDrawStyle(1)->GetFillColor().GetValue();
    const auto& column = dynamic_cast<const cf_3DPointSeries&>(*chart.GetEngine()->GetSeriesList()[1]);
    const bf_Point a = column.GetPoint(1)->GetScreen(), c = column.GetPoint(3)->GetScreen();
    const int32_t x = (a.x + c.x) / 2, y = (a.y + c.y) / 2;
    EXPECT_GT(x, 150);
    EXPECT_EQ(canvas.Pixel(x, y), fill);
}

// A paint fits only the camera before its full rebuild; the picture is that of a paint after a
// whole layout pass (project and prepare too), for every chart type in both dimensions, first
// and repeated paints alike.
TEST(ChartView, APaintShowsThePictureOfAPaintAfterAWholeLayoutPass) {
    for (int32_t type = 1; type <= 14; ++type) {
        for (int32_t dimension : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " dimension " << dimension);
            auto make = [&](CChartCtrl& chart) {
                chart.CreateView(type, dimension, 1);
                for (int32_t s = 1; s <= 3; ++s)
                    for (int32_t c = 0; c < 6; ++c) chart.AddValue(s, 10 + ((s * 7 + c * 13) % 23));
                chart.SetControlRect({10, 10, 290, 190});
            };
            chart_test::Canvas painted(300, 200), layedOut(300, 200);
            CChartCtrl a, b;
            make(a);
            make(b);
            a.PaintTo(&painted.dc);
            a.PaintTo(&painted.dc);
            for (int32_t round = 0; round < 2; ++round) {
                b.Recompute();
                bf_Display display(&layedOut.dc);
                display.m_drawRect = {10, 10, 290, 190};
                if (!b.GetView()->IsPrepared()) b.GetView()->Prepare(&display);
                b.GetView()->SetBackColor(b.GetBackColor());
                b.GetView()->Render(&display);
            }
            int32_t differing = 0, inked = 0;
            for (int32_t y = 0; y < 200; ++y) {
                for (int32_t x = 0; x < 300; ++x) {
                    differing += painted.Pixel(x, y) != layedOut.Pixel(x, y);
                    inked += painted.Pixel(x, y) != 0x00FFFFFFu;
                }
            }
            EXPECT_EQ(differing, 0);
            EXPECT_GT(inked, 2000) << "nothing to compare";
        }
    }
}

// A repaint draws the scene of the last paint unless something changed since: after every kind
// of change (through the window's operations or a style it handed out) the picture is that of a
// chart that was given the change before its first paint, and it differs from the picture before.
TEST(ChartView, ARepaintAfterEveryKindOfChangeShowsWhatAFreshChartShows) {
    using Change = void (*)(CChartCtrl&);
    const struct Case {
        const char* name;
        Change change;
    } cases[] = {
        {"a value added", [](CChartCtrl& c) { c.AddValue(2, 40); }},
        {"the values cleared and others added",
         [](CChartCtrl& c) {
             c.ClearSeries(1);
             c.AddValue(1, 5);
             c.AddValue(1, 25);
         }},
        {"another chart type", [](CChartCtrl& c) { c.SetChartType(4); }},
        {"the other dimension", [](CChartCtrl& c) { c.SetDimension(1); }},
        {"the view angles", [](CChartCtrl& c) { c.SetViewAngles(40, -60); }},
        {"the box proportions", [](CChartCtrl& c) { c.SetEngineSize(40, 80); }},
        {"a series colour", [](CChartCtrl& c) { c.GetSeriesDrawStyle(1)->SetFillColor(bf_Color(200, 0, 0)); }},
        {"a wall colour", [](CChartCtrl& c) { c.GetWallDrawStyle(0)->SetFillColor(bf_Color(0, 0, 90)); }},
        {"a title", [](CChartCtrl& c) { c.SetTitleText(u"Flow", 1); }},
        {"the value range", [](CChartCtrl& c) { c.SetValueRange(0, 100); }},
        {"the margins", [](CChartCtrl& c) { c.SetMargins(25, 5, 5, 25); }},
        {"the perspective", [](CChartCtrl& c) { c.SetPerspectiveOne(); }},
        {"an axis grid", [](CChartCtrl& c) { c.SetAxisGrid(4, 1, 0); }},
        {"an axis hidden", [](CChartCtrl& c) { c.ShowAxis(4, 0); }},
        {"the back colour", [](CChartCtrl& c) { c.SetBackColor(bf_Color(250, 240, 200)); }},
        {"the rectangle",
         [](CChartCtrl& c) {
             c.SetControlRect({30, 20, 270, 180});
         }},
    };
    const bf_Rect rect{10, 10, 290, 190};
    auto make = [&](CChartCtrl& chart) {
        chart.CreateView(3, 2, 1);
        for (int32_t s = 1; s <= 3; ++s)
            for (int32_t c = 0; c < 6; ++c) chart.AddValue(s, 10 + ((s * 7 + c * 13) % 23));
        chart.SetControlRect(rect);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CChartCtrl kept, fresh;
        make(kept);
        chart_test::Canvas before(300, 200), repainted(300, 200), first(300, 200);
        kept.PaintTo(&before.dc);
        kept.PaintTo(&before.dc);
        c.change(kept);
        kept.PaintTo(&repainted.dc);
        chart_test::Canvas again(300, 200);
        kept.PaintTo(&again.dc);
        make(fresh);
        c.change(fresh);
        fresh.PaintTo(&first.dc);
        EXPECT_EQ(chart_test::DifferingPixels(repainted, first), 0);
        EXPECT_EQ(chart_test::DifferingPixels(again, first), 0);
        EXPECT_GT(chart_test::DifferingPixels(before, first), 0) << "the change shows nothing";
    }
}

TEST(ChartView, TheOtherForwardersReachTheirTargets) {
    CChartCtrl chart;
    chart.CreateView(3, 1, 3);
    chart.AddPoint3D(2, 1.5, 4, 7);
    EXPECT_EQ(chart.GetChartData()->GetSeries(2)->GetPoint(1)->GetZ(), 7);
    chart.SetAxis(2, cf_3DGridTickSeries::kValueRange, 2.5, 3, 4, 2, 7, CChartCtrl::kInward | CChartCtrl::kStagger);
    const cf_3DGridTickSeries* axis = chart.GetAxis(2);
    EXPECT_TRUE(axis->IsShown());
    EXPECT_EQ(axis->GetKind(), cf_3DGridTickSeries::kValueRange);
    EXPECT_EQ(axis->GetStep(), 2.5);
    EXPECT_EQ(axis->GetLabelInterval(), 3);
    EXPECT_EQ(axis->GetGridInterval(), 4);
    EXPECT_EQ(axis->GetMajorInterval(), 2);
    EXPECT_DOUBLE_EQ(axis->GetTickLength(), 0.07);
    EXPECT_EQ(axis->GetInward(), 1);
    EXPECT_EQ(axis->GetHideTickMarks(), 0);
    EXPECT_EQ(chart.GetAxisTextStyle(2)->m_stagger2, 1);

    chart.SetPlotSize(60, 80);
    const cf_Camera* camera = chart.GetEngine()->GetCamera();
    EXPECT_EQ(camera->GetLeftMargin(), 20);
    EXPECT_EQ(camera->GetBottomMargin(), 10);
    chart.SetPerspective(150);
    EXPECT_EQ(camera->GetPerspective(), 100);

    bf_Display layout(nullptr);
    chart.GetView()->Prepare(&layout);
    ASSERT_EQ(chart.GetView()->IsPrepared(), 1);
    chart.SetEngineSize(50, 20);
    EXPECT_EQ(chart.GetView()->IsPrepared(), 0);
    EXPECT_EQ(chart.GetEngine()->GetBoxHeight(), 50);

    chart.SetTitle(u"T", 2, 1, 2, 3);
    EXPECT_EQ(chart.GetChartData()->GetTitle(2)->GetText().View(), u"T");
    chart.GetTitleTextStyle(2)->m_textColor = bf_Color(1, 2, 3);
    chart.ClearTitles(1);
    EXPECT_EQ(chart.GetChartData()->GetTitle(2)->GetText().View(), u"");
    EXPECT_EQ(chart.GetWallDrawStyle(2), chart.GetEngine()->GetWallStyle(2));

    EXPECT_EQ(chart.GetLegendTextStyle(2), chart.GetChartData()->GetLegendText(2)->GetTextStyle());
    EXPECT_EQ(chart.GetLegendDrawStyle(2)->GetFillColor().GetValue(), bf_Color(0, 255, 0).GetValue());
    chart.GetView()->Prepare(&layout);
    chart.AddPointAt(1, 3, 4, 1);
    EXPECT_EQ(chart.GetView()->IsPrepared(), 0);
    cf_DataSet* first = chart.GetChartData()->GetSeries(1);
    EXPECT_EQ(first->GetPoint(first->GetPointCount())->GetY(), 4);
}

TEST(ChartView, MarginPerspectiveAndLabelForwardersAndTheViewReaders) {
    CChartCtrl chart;
    chart.CreateView(3, 1, 1);
    cf_ChartView& view = *chart.GetView();
    chart.SetMarginLeft(11);
    chart.SetMarginTop(12);
    chart.SetMarginRight(13);
    chart.SetMarginBottom(14);
    EXPECT_EQ(view.GetLeftMargin(), 11);
    EXPECT_EQ(view.GetTopMargin(), 12);
    EXPECT_EQ(view.GetRightMargin(), 13);
    EXPECT_EQ(view.GetBottomMargin(), 14);
    const cf_Camera* camera = chart.GetEngine()->GetCamera();
    for (auto [set, expected] : {std::pair{&CChartCtrl::SetPerspectiveOne, 1.0},
                                 {&CChartCtrl::SetPerspectiveHalf, 0.5},
                                 {&CChartCtrl::SetPerspectiveNone, 0.0}}) {
        (chart.*set)();
        EXPECT_EQ(camera->GetPerspective(), expected);
    }
    chart.SetViewAngles(30, -40);
    EXPECT_EQ(view.GetElevation(), camera->GetElevation());
    EXPECT_EQ(view.GetAzimuth(), camera->GetAzimuth());
    chart.SetStretch(1);
    EXPECT_EQ(view.GetStretch(), 1);
    view.SetBoxProportions(40, 30);
    EXPECT_DOUBLE_EQ(view.GetBoxHeight(), 40);
    EXPECT_DOUBLE_EQ(view.GetBoxDepth(), 30);
    for (int32_t on : {1, 0}) {
        view.SetFramePlotArea(on);
        view.SetWallBitmapIn3D(on);
        EXPECT_EQ(view.GetFramePlotArea(), on);
        EXPECT_EQ(view.GetWallBitmapIn3D(), on);
    }

    // Labels set by either form unprepare the view, which lays them out again.
    bf_Display layout(nullptr);
    const struct Case {
        int32_t kind;
        cf_DataSet* set;
    } cases[] = {{1, chart.GetChartData()->GetDomainSet()},
                 {6, chart.GetChartData()->GetRangeSet()},
                 {3, chart.GetChartData()->GetGroupsSet()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        view.Prepare(&layout);
        ASSERT_EQ(view.IsPrepared(), 1);
        const int32_t before = c.set->GetPointCount();
        chart.AddAxisLabelAt(2.5, c.kind, 7);
        EXPECT_EQ(view.IsPrepared(), 0);
        EXPECT_EQ(c.set->GetPointCount(), before + 1);
    }
    view.Prepare(&layout);
    chart.AddAxisLabel(u"a", 1, 1.0);
    EXPECT_EQ(view.IsPrepared(), 0);
}
