// Pies and doughnuts on off-screen images: shares and palette colours by category, the first
// slice at the start angle running clockwise or not, rings per series and per category, totals,
// sorting and the doughnut hole.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "chart2/chart2.h"
#include "chart2/chart2_test_support.h"

namespace {

using chart2::ChartPie;
using chart2::RectF;
using chart2::RenderType;
using chart2_test::kBlue;
using chart2_test::kGreen;
using chart2_test::kRed;
using chart2_test::kWhite;

struct PieScene : chart2_test::PlotScene {
    PieScene() {
        chart->SetChartType(1);
        chart->SetPaletteText(platform::String(u"#FF0000,#00FF00,#0000FF,#000000"));
        x.labels.DeleteAll();
        for (const char16_t* text : {u"a", u"b", u"c"}) x.labels.AddLabel(platform::String(text), chart2::kNoValue);
    }
    const ChartPie& Pie() { return static_cast<const ChartPie&>(chart->GetRenderer()); }
    // The pixel at the angle (degrees, 0 right, clockwise) and the fraction of the outer radius.
    uint32_t AtAngle(double degrees, double fraction) {
        const RectF r = Pie().pieRect;
        const double a = degrees * std::numbers::pi / 180.0, radius = r.width / 2 * fraction;
        return At(static_cast<float>(r.x + r.width / 2 + radius * std::cos(a)),
                  static_cast<float>(r.y + r.height / 2 + radius * std::sin(a)));
    }
};

TEST(Chart2PiePaint, OneSeriesGivesOneRingOfSharesStartingUpAndRunningClockwise) {
    PieScene s;
    chart2::Data& d = s.Add(RenderType::Column, 0, {1, 2, 1});
    for (int32_t clockwise : {1, 0}) {
        SCOPED_TRACE(clockwise);
        s.p.datas.clockwizePie = clockwise;
        s.chart->GetRenderer().Reset();
        s.Render();
        ASSERT_EQ(s.Pie().rings.size(), 1u);
        ASSERT_EQ(s.Pie().rings[0].size(), 3u);
        EXPECT_DOUBLE_EQ(d.GetAt(0)->percent, 0.25);
        EXPECT_DOUBLE_EQ(d.GetAt(1)->percent, 0.5);
        EXPECT_DOUBLE_EQ(s.Pie().rings[0][0].startAngle, -90.0);
        // Upper right, bottom, upper left when clockwise; mirrored otherwise.
        EXPECT_EQ(s.AtAngle(-45, 0.5), clockwise ? kRed : kBlue);
        EXPECT_EQ(s.AtAngle(90, 0.5), kGreen);
        EXPECT_EQ(s.AtAngle(-135, 0.5), clockwise ? kBlue : kRed);
    }
}

TEST(Chart2PiePaint, NegativeAndZeroValuesMakeNoSliceAndTwoSeriesTwoRings) {
    PieScene s;
    chart2::Data& first = s.Add(RenderType::Column, 0, {1, -2, 0});
    s.Add(RenderType::Column, 0, {1, 1, 2});
    s.Render();
    ASSERT_EQ(s.Pie().rings.size(), 2u);
    EXPECT_EQ(s.Pie().rings[0].size(), 1u);
    EXPECT_DOUBLE_EQ(first.GetAt(1)->percent, 0.0);
    // The first series' ring is a whole circle of category a, outside; the second inside.
    EXPECT_EQ(s.AtAngle(90, 0.9), kRed);
    EXPECT_EQ(s.AtAngle(180, 0.3), kBlue);
}

TEST(Chart2PiePaint, StackedPiesRingPerCategoryColouredBySeriesAndTotals) {
    PieScene s;
    s.p.datas.stackedPie = 1;
    chart2::Data& a = s.Add(RenderType::Column, kRed, {1, 3, 1});
    s.Add(RenderType::Column, kBlue, {3, 1, 1});
    s.Render();
    ASSERT_EQ(s.Pie().rings.size(), 3u);
    EXPECT_DOUBLE_EQ(a.GetAt(0)->percent, 0.25);
    EXPECT_EQ(s.Pie().rings[0][0].color, kRed);
    EXPECT_EQ(s.Pie().rings[0][1].color, kBlue);

    s.p.datas.totaledPie = 1;
    s.chart->GetRenderer().Reset();
    s.Render();
    ASSERT_EQ(s.Pie().rings.size(), 1u);
    // Series totals 5 and 5 of 10.
    EXPECT_DOUBLE_EQ(a.total.percent, 0.5);
    EXPECT_TRUE(s.Pie().rings[0][0].name.IsEmpty());
}

TEST(Chart2PiePaint, DescendingSortPutsTheBiggestSliceFirstAndTheDoughnutHasItsHole) {
    PieScene s;
    s.p.datas.sortType = chart2::Datas::kSortDescending;
    s.p.datas.doughnutRatio = 0.5;
    s.Add(RenderType::Column, 0, {1, 2, 1});
    s.Render();
    EXPECT_EQ(s.Pie().rings[0][0].category, 1);
    EXPECT_DOUBLE_EQ(s.Pie().rings[0][0].startAngle, -90.0);
    EXPECT_EQ(s.AtAngle(0, 0.0), kWhite);
    EXPECT_EQ(s.AtAngle(0, 0.4), kWhite);
    EXPECT_EQ(s.AtAngle(0, 0.75), kGreen);
    EXPECT_FLOAT_EQ(s.Pie().holeRect.width, std::trunc(s.Pie().pieRect.width * 0.5f));
    // The hole holds no slice; the band does.
    const RectF r = s.Pie().pieRect;
    chart2::ChartHit hit;
    const int32_t cx = static_cast<int32_t>(r.x + r.width / 2), cy = static_cast<int32_t>(r.y + r.height / 2);
    EXPECT_FALSE(s.chart->HitTestValue(cx, cy, hit));
    ASSERT_TRUE(s.chart->HitTestValue(cx + static_cast<int32_t>(r.width * 0.37f), cy, hit));
    EXPECT_EQ(hit.valueIndex, 1);
    EXPECT_EQ(hit.label, platform::String(u"b"));
}

}  // namespace
