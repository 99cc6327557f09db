// Data preparation and axis ranges: counters, series statistics, category totals, stack
// extremes, regression lines, the sort order, and each axis's range, divisions and ticks.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "chart2/chart2.h"
#include "chart2/chart2_test_support.h"

namespace {

using chart2::Data;
using chart2::Datas;
using chart2::kNoValue;
using chart2::RenderType;
using chart2_test::OwnedChart;

struct Scene {
    OwnedChart chart;
    chart2::Datas& datas = chart->Props().datas;
    chart2::AxisX& x = *chart->GetFirstAxisX();
    chart2::AxisY& y = *chart->GetFirstAxisY();

    Data* Add(std::initializer_list<double> ys, RenderType type = RenderType::Column) {
        auto* s = new Data;
        s->renderType = static_cast<int32_t>(type);
        s->axisX = &x;
        s->axisY = &y;
        for (double v : ys) s->AddValue(nullptr, v);
        datas.Add(s);
        return s;
    }
    Data* AddXY(std::initializer_list<std::pair<double, double>> points) {
        auto* s = new Data;
        s->isXY = 1;
        s->renderType = static_cast<int32_t>(RenderType::Line);
        s->axisX = &x;
        s->axisY = &y;
        for (auto [px, py] : points) s->AddXY(nullptr, px, py);
        datas.Add(s);
        return s;
    }
    void Prepare() { datas.Prepare(*chart.chart, true); }
};

TEST(Chart2Prepare, CountsTheShownSeriesAndFillsInAutomaticDivisions) {
    Scene s;
    s.Add({1, 2, 3});
    Data* hidden = s.Add({1, 2, 3, 4, 5, 6, 7});
    hidden->show = 0;
    s.Add({1, 2, 3, 4}, RenderType::Line)->targetOfPie = 0;
    s.AddXY({{1, 1}});
    s.Prepare();
    EXPECT_EQ(s.datas.prepared, 1);
    EXPECT_EQ(s.datas.shownCount, 3);
    EXPECT_EQ(s.datas.firstShown, 0);
    EXPECT_EQ(s.datas.lastShown, 3);
    EXPECT_EQ(s.datas.columnSeriesCount, 1);
    EXPECT_EQ(s.datas.pieSeriesCount, 2);  // the hidden one counts, the XY one never
    EXPECT_EQ(s.datas.pieSeriesShown, 1);
    EXPECT_EQ(s.datas.maxPointCount, 4);
    EXPECT_EQ(s.x.categorySeriesCount, 2);
    EXPECT_EQ(s.x.xySeriesCount, 1);
    EXPECT_EQ(s.x.maxCategoryPoints, 4);
    EXPECT_EQ(s.x.divs, 3);  // the largest category series' points - 1, kept from now on
    // Prepared data is not looked at again until something changes.
    s.datas.GetAt(0)->show = 0;
    s.Prepare();
    EXPECT_EQ(s.datas.shownCount, 3);
    s.datas.ClearPrepared();
    s.Prepare();
    EXPECT_EQ(s.datas.shownCount, 2);
    EXPECT_EQ(s.x.divs, 3);
}

TEST(Chart2Prepare, AxisWithoutCategorySeriesGetsFiveDivisions) {
    Scene s;
    s.AddXY({{1, 1}, {9, 4}});
    s.Prepare();
    EXPECT_EQ(s.x.divs, 5);
    EXPECT_EQ(s.x.summaries.Size(), 0);
}

TEST(Chart2Prepare, SeriesStatistics) {
    Scene s;
    s.x.labels.useLabels = 1;
    for (const char16_t* t : {u"a", u"b", u"c", u"d"}) s.x.labels.AddLabel(platform::String(t), kNoValue);
    s.x.labels.GetAt(1)->show = 0;                // hidden category: left out
    Data* a = s.Add({4, 100, -3, kNoValue, 50});  // the fifth point has no category
    Data* xy = s.AddXY({{-2, 7}, {5, -1}});
    s.Prepare();
    EXPECT_EQ(a->yMax, 4);
    EXPECT_EQ(a->yMin, -3);
    EXPECT_EQ(a->sumY, 1);
    EXPECT_EQ(a->positiveSumY, 4);
    EXPECT_EQ(a->negativeSumY, -3);
    EXPECT_EQ(a->xMax, 4);  // category X values are positions 1, 3, 4
    EXPECT_EQ(a->xMin, 1);
    EXPECT_EQ(a->sumX, 8);
    EXPECT_EQ(xy->xMax, 5);
    EXPECT_EQ(xy->xMin, -2);
    EXPECT_EQ(xy->yMax, 7);
    EXPECT_EQ(xy->yMin, -1);
    EXPECT_EQ(xy->sumY, 0);  // XY series keep extremes only
    // The axes' data ranges take every shown series.
    EXPECT_EQ(s.y.dataMax, 7);
    EXPECT_EQ(s.y.dataMin, -3);
    EXPECT_EQ(s.x.dataMax, 5);
    EXPECT_EQ(s.x.dataMin, -2);
}

TEST(Chart2Prepare, CategoryTotalsAndStackExtremes) {
    Scene s;
    s.datas.stackedColumn = Datas::kStack;
    s.Add({10, -5, 20});
    s.Add({5, -5});  // no third point: adds nothing there
    Data* area = s.Add({1, 1, 1}, RenderType::Area);
    area->targetOfPie = 0;
    s.Prepare();
    ASSERT_EQ(s.x.summaries.Size(), 3);
    const struct {
        double total, piePositive, pieNegative, columnPositive, columnNegative, areaPositive;
    } expected[] = {{16, 15, 0, 15, 0, 1}, {-9, 0, -10, 0, -10, 1}, {21, 20, 0, 20, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        const chart2::DataSummary& sum = *s.x.summaries.GetAt(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(sum.index, i);
        EXPECT_EQ(sum.total, expected[i].total);
        EXPECT_EQ(sum.piePositive, expected[i].piePositive);
        EXPECT_EQ(sum.pieNegative, expected[i].pieNegative);
        EXPECT_EQ(sum.columnPositive, expected[i].columnPositive);
        EXPECT_EQ(sum.columnNegative, expected[i].columnNegative);
        EXPECT_EQ(sum.areaPositive, expected[i].areaPositive);
    }
    EXPECT_EQ(s.x.summaries.pieTotalPositive, 35);
    EXPECT_EQ(s.x.summaries.pieTotalNegative, -10);
    EXPECT_EQ(s.x.summaries.stackMax, 20);
    EXPECT_EQ(s.x.summaries.stackMin, -10);
    EXPECT_EQ(s.x.stackedColumnCount, 2);
    EXPECT_EQ(s.x.stackGroup, 0);
    EXPECT_EQ(s.datas.stackedColumnAxisCount, 1);
    // Stacked columns range the Y axis by the stack, the unstacked area by its own values.
    EXPECT_EQ(s.y.dataMax, 20);
    EXPECT_EQ(s.y.dataMin, -10);
}

TEST(Chart2Prepare, HundredPercentStacksMakeAPercentAxis) {
    const struct Case {
        std::initializer_list<double> values;
        double high, low;
    } cases[] = {{{5, 10}, 1, 0}, {{-5, 10}, 1, -1}, {{-5, -1}, 0, -1}, {{0, 0}, 1, 0}};
    for (const Case& c : cases) {
        Scene s;
        s.datas.stackedColumn = Datas::kStack100Percent;
        s.Add(c.values);
        s.Prepare();
        EXPECT_EQ(s.y.percentAxis, 1);
        EXPECT_EQ(s.y.dataMax, c.high);
        EXPECT_EQ(s.y.dataMin, c.low);
    }
}

TEST(Chart2Prepare, RegressionCoefficients) {
    const struct Case {
        std::initializer_list<std::pair<double, double>> points;
        std::vector<double> coefficients;  // empty: none
    } cases[] = {
        {{{1, 2}, {2, 4}, {3, 6}}, {2, 0}},
        {{{0, 1}, {1, 2}, {2, 2}, {3, 4}}, {0.9, 0.9}},
        {{{1, 2}, {kNoValue, 9}, {3, 2}}, {0, 2}},
        {{{1, 2}}, {}},
        {{{2, 1}, {2, 5}}, {}},  // one X: no line
    };
    for (const Case& c : cases) {
        Scene s;
        Data* series = s.AddXY(c.points);
        series->showRegressionLine = 1;
        s.Prepare();
        ASSERT_EQ(series->regressionCoefficients.size(), c.coefficients.size());
        for (size_t i = 0; i < c.coefficients.size(); ++i)
            EXPECT_NEAR(series->regressionCoefficients[i], c.coefficients[i], 1e-9);
    }
    // Without ShowRegressionLine nothing is fitted.
    Scene s;
    Data* series = s.AddXY({{1, 2}, {2, 4}});
    s.Prepare();
    EXPECT_TRUE(series->regressionCoefficients.empty());
}

TEST(Chart2Prepare, SolvesLinearSystemsWithPivoting) {
    // A zero on the diagonal needs a row swap.
    std::vector<std::vector<double>> a = {{0, 2, 4}, {3, 1, 5}};
    ASSERT_TRUE(chart2::SolveLinearSystem(a, 2, 1, 1e-10));
    EXPECT_NEAR(a[0][2], 1.0, 1e-12);
    EXPECT_NEAR(a[1][2], 2.0, 1e-12);
    std::vector<std::vector<double>> singular = {{1, 2, 3}, {2, 4, 6}};
    EXPECT_FALSE(chart2::SolveLinearSystem(singular, 2, 1, 1e-10));
}

TEST(Chart2Prepare, SortOrderByCategoryTotals) {
    const struct Case {
        int32_t sortType;
        std::vector<int32_t> order;
    } cases[] = {{Datas::kSortNone, {}}, {Datas::kSortAscending, {1, 2, 0}}, {Datas::kSortDescending, {0, 2, 1}}};
    for (const Case& c : cases) {
        Scene s;
        s.datas.sortType = c.sortType;
        s.datas.firstAxisX = &s.x;
        s.Add({30, 1, 10});
        s.Add({5, 2, 10});
        s.Prepare();
        std::vector<int32_t> order;
        for (const chart2::SORTXY* e : s.datas.sortOrder) order.push_back(e->index);
        EXPECT_EQ(order, c.order) << c.sortType;
    }
}

TEST(Chart2AxisRange, NiceUnits) {
    const struct {
        double x, unit;
    } cases[] = {{0, 0}, {87, 10}, {100, 20}, {130, 20}, {5, 1}, {2, 0.5}, {1.5, 0.2}, {0.03, 0.005}, {70, 10}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(chart2::NiceUnit(c.x), c.unit) << c.x;
}

TEST(Chart2AxisRange, EndsByAdjustSettingsRoundedToSteps) {
    constexpr int32_t NONE = 0, AUTO = 1, OVER = 2;
    const struct Case {
        const char* what;
        double dataMax, dataMin;
        int32_t adjustMax, adjustMin;
        double defaultMax, defaultMin;
        int32_t divs;
        double max, min;
    } cases[] = {
        {"no data, NONE, no defaults", kNoValue, kNoValue, NONE, NONE, kNoValue, kNoValue, 5, 1, 0},
        {"no data, defaults", kNoValue, kNoValue, AUTO, AUTO, 50, -10, 5, 50, -10},
        {"negative data, AUTO", -1, -5, AUTO, AUTO, kNoValue, kNoValue, 5, 0, -6},
        {"0..87", 87, 0, AUTO, AUTO, kNoValue, kNoValue, 5, 90, 0},
        {"0..100", 100, 0, AUTO, AUTO, kNoValue, kNoValue, 5, 120, 0},
        {"on a unit still goes up", 90, 0, AUTO, AUTO, kNoValue, kNoValue, 5, 100, 0},
        {"-30..70 in 10", 70, -30, AUTO, AUTO, kNoValue, kNoValue, 10, 80, -80.0 / 7 * 3},
        {"OVERLIMIT keeps the limit", 80, 0, OVER, AUTO, 100, kNoValue, 5, 100, 0},
        {"OVERLIMIT passed", 130, 0, OVER, AUTO, 100, kNoValue, 5, 140, 0},
        {"NONE defaults stay", 80, 20, NONE, NONE, 200, 10, 5, 200, 10},
        {"NONE without defaults is automatic", 80, 20, NONE, NONE, kNoValue, kNoValue, 5, 90, 0},
        {"a deep negative side", 5, -1e12, AUTO, AUTO, kNoValue, kNoValue, 10, 111111111112.0, -1000000000008.0},
        {"zero span", 0, 0, NONE, NONE, kNoValue, kNoValue, 5, 0, 0},
        {"negative Divs split nothing", 50, -50, AUTO, AUTO, kNoValue, kNoValue, -3, 60, -50},
    };
    for (const Case& c : cases) {
        OwnedChart chart;
        chart2::AxisY& y = *chart->GetFirstAxisY();
        y.dataMax = c.dataMax;
        y.dataMin = c.dataMin;
        y.adjustMax = c.adjustMax;
        y.adjustMin = c.adjustMin;
        y.defaultMax = c.defaultMax;
        y.defaultMin = c.defaultMin;
        y.divs = c.divs;
        y.ComputeRange(*chart.chart);
        EXPECT_NEAR(y.max, c.max, 1e-6 * std::max(1.0, std::fabs(c.max))) << c.what;
        EXPECT_NEAR(y.min, c.min, 1e-6 * std::max(1.0, std::fabs(c.min))) << c.what;
    }
}

TEST(Chart2AxisRange, SplitsTheDivisionsAtZero) {
    // Both sides share the step Max / (divisions above zero).
    OwnedChart chart;
    chart2::AxisY& y = *chart->GetFirstAxisY();
    y.dataMax = 70;
    y.dataMin = -30;
    y.divs = 10;
    y.ComputeRange(*chart.chart);
    const double step = y.max / 7;
    EXPECT_NEAR(y.min, -3 * step, 1e-9);
    ASSERT_EQ(y.labels.Size(), 11);
    // The tick at zero is written without a sign, however the steps add up.
    EXPECT_EQ(y.labels.GetAt(3)->text.ToUtf8(), "0");
}

TEST(Chart2AxisRange, GuideLinesWidenTheDataButNotTheirSpecialValues) {
    const struct Case {
        double start, end;
        double dataMax;
    } cases[] = {
        {150, kNoValue, 150},
        {chart2::GuideLine::kAxisMax, chart2::GuideLine::kAxisMin, 100},
        {kNoValue, kNoValue, 100},
        {20, 130, 130},
    };
    for (const Case& c : cases) {
        OwnedChart chart;
        chart2::AxisY& y = *chart->GetFirstAxisY();
        y.dataMax = 100;
        y.dataMin = 0;
        auto* guide = new chart2::GuideLine;
        guide->startValue = c.start;
        guide->endValue = c.end;
        y.guideLines.Add(guide);
        y.ComputeRange(*chart.chart);
        EXPECT_EQ(y.dataMax, c.dataMax) << c.start;
        EXPECT_EQ(y.dataMin, 0);
    }
}

TEST(Chart2AxisRange, TicksEvenlyOverTheRange) {
    Scene s;
    s.Add({0, 87});
    s.Prepare();
    s.y.ComputeRange(*s.chart.chart);
    EXPECT_EQ(s.y.max, 90);
    std::vector<std::string> ticks;
    for (const chart2::DataLabel* label : s.y.labels) ticks.push_back(label->text.ToUtf8());
    EXPECT_EQ(ticks, (std::vector<std::string>{"0", "18", "36", "54", "72", "90"}));
}

TEST(Chart2AxisRange, CategoryAndDateTimeXAxesTakeTheDataRange) {
    Scene s;
    s.Add({3, 4, 5, 6, 7});
    s.Prepare();
    s.x.ComputeRange(*s.chart.chart);
    EXPECT_EQ(s.x.max, 5);  // positions 1 .. 5, not rounded
    EXPECT_EQ(s.x.min, 1);

    Scene t;
    t.x.labels.valueFormat.type = chart2::ValueFormat::kDateTime;
    t.AddXY({{1000, 1}, {1870, 2}});
    t.Prepare();
    t.x.ComputeRange(*t.chart.chart);
    EXPECT_EQ(t.x.max, 1870);
    EXPECT_EQ(t.x.min, 1000);
    // The same XY data on a number axis is rounded.
    Scene u;
    u.AddXY({{1000, 1}, {1870, 2}});
    u.Prepare();
    u.x.ComputeRange(*u.chart.chart);
    EXPECT_EQ(u.x.max, 2000);
    EXPECT_EQ(u.x.min, 0);
}

TEST(Chart2AxisRange, PercentAxisKeepsItsDataRangeUnrounded) {
    Scene s;
    s.datas.stackedColumn = Datas::kStack100Percent;
    s.Add({-5, 10});
    s.Prepare();
    s.y.ComputeRange(*s.chart.chart);
    EXPECT_EQ(s.y.max, 1);
    EXPECT_EQ(s.y.min, -1);
}

TEST(Chart2Prepare, AShortSeriesStopsAddingWhereItHasNoPoint) {
    Scene s;
    s.Add({1, 1, 1, 1});
    s.Add({2, 2});
    s.Prepare();
    ASSERT_EQ(s.x.summaries.Size(), 4);
    EXPECT_EQ(s.x.summaries.GetAt(1)->total, 3);
    EXPECT_EQ(s.x.summaries.GetAt(2)->total, 1);
    EXPECT_EQ(s.x.summaries.GetAt(3)->total, 1);
}

}  // namespace
