// Pies and doughnuts on off-screen images: shares and palette colours by category, the first
// slice at the start angle running clockwise or not, rings per series and per category, totals,
// sorting and the doughnut hole.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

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

// Whether a pixel in the box leans to the colour's channel.
bool BoxHas(const platform::Image& image, const RectF& box, uint32_t colour) {
    const int channel = colour == kRed ? 0 : colour == kGreen ? 1 : 2;
    return chart2_test::HasPixelOf(image, chart2_test::Around({box.x, box.y}, 0), channel) ||
           chart2_test::HasPixelOf(image,
                                   platform::Rect{static_cast<int32_t>(box.x), static_cast<int32_t>(box.y),
                                                  static_cast<int32_t>(box.x + box.width) + 1,
                                                  static_cast<int32_t>(box.y + box.height) + 1},
                                   channel);
}

TEST(Chart2PiePaint, OneRingLabelsStandOnLeadersOutsideAndTakeTheirRoom) {
    PieScene s;
    s.Add(RenderType::Column, 0, {1, 2, 1});
    s.Render();
    const RectF bare = s.Pie().pieRect;
    s.p.datas.showValue = 1;
    s.chart->GetRenderer().Reset();
    s.Render();
    const RectF withLabels = s.Pie().pieRect;
    EXPECT_LT(withLabels.width, bare.width);
    EXPECT_FLOAT_EQ(withLabels.width, withLabels.height);
    const auto& ring = s.Pie().rings[0];
    ASSERT_EQ(ring.size(), 3u);
    const uint32_t colours[] = {kRed, kGreen, kBlue};
    for (size_t i = 0; i < ring.size(); ++i) {
        SCOPED_TRACE(i);
        const chart2::PieItem& item = ring[i];
        ASSERT_EQ(item.labelPlaced, 1);
        EXPECT_FALSE(item.labelText.IsEmpty());
        // The box stands on the leader: its bottom at the label point, away from the pie.
        EXPECT_FLOAT_EQ(item.labelBox.y + item.labelBox.height, item.labelPoint.y);
        const bool leftHalf = item.labelPoint.x < withLabels.x + withLabels.width / 2;
        EXPECT_FLOAT_EQ(item.leaderEnd.x,
                        leftHalf ? item.labelPoint.x - item.labelBox.width : item.labelPoint.x + item.labelBox.width);
        EXPECT_TRUE(BoxHas(s.image, item.labelBox, colours[i]));  // text in the slice colour
    }
    // The third slice (upper left) ends its leader to the left.
    EXPECT_LT(ring[2].leaderEnd.x, ring[2].labelPoint.x);
}

TEST(Chart2PiePaint, SeveralRingsBoxTheirLabelsOnWhiteAndLabelsNeverOverlap) {
    PieScene s;
    s.p.datas.showValue = 1;
    s.Add(RenderType::Column, 0, {1, 1, 30});
    s.Add(RenderType::Column, 0, {2, 1, 1});
    s.Render();
    ASSERT_EQ(s.Pie().rings.size(), 2u);
    std::vector<RectF> placed;
    for (const auto& ring : s.Pie().rings)
        for (const chart2::PieItem& item : ring) {
            if (!item.labelPlaced) continue;
            for (const RectF& other : placed) {
                const bool apart =
                    item.labelBox.x >= other.x + other.width || other.x >= item.labelBox.x + item.labelBox.width ||
                    item.labelBox.y >= other.y + other.height || other.y >= item.labelBox.y + item.labelBox.height;
                EXPECT_TRUE(apart);
            }
            placed.push_back(item.labelBox);
            // The label point stays on its slice's angles.
            const RectF r = s.Pie().RingRect(item.ring);
            double a = std::atan2(item.labelPoint.y - (r.y + r.height / 2), item.labelPoint.x - (r.x + r.width / 2)) *
                       180 / std::numbers::pi;
            while (a < item.startAngle) a += 360;
            EXPECT_LE(a, item.startAngle + item.sweepAngle + 0.01);
        }
    EXPECT_GE(placed.size(), 4u);
    // Boxed on white: the box's inside is white but for the text.
    const chart2::PieItem& big = s.Pie().rings[0][2];
    ASSERT_EQ(big.labelPlaced, 1);
    EXPECT_EQ(s.At(big.labelBox.x + 2, big.labelBox.y + 2), kWhite);
    EXPECT_TRUE(BoxHas(s.image, big.labelBox, kBlue));
}

TEST(Chart2PiePaint, PieLegendIconIsTwoSectorsWithTheQuarterPulledOut) {
    PieScene s;
    s.p.legend.legendPos = chart2::Legend::kRight;
    s.Add(RenderType::Column, 0, {1, 2, 1});
    platform::Image image(1200, 900, kWhite);
    {
        platform::DeviceContext dc(image);
        s.chart->Draw(&dc, platform::Rect{0, 0, 1200, 900}, 3.0, 3.0);
    }
    const RectF cell = s.x.labels.GetAt(0)->rect;
    ASSERT_GT(cell.width, 0);
    const float h = s.p.legend.itemHeight;
    const RectF q{cell.x + 1, cell.y + (cell.height - h) / 2 + 1, h - 2, h - 2};
    // The rest (lower left) and the pulled-out quarter (upper right) are filled; the cut between
    // them, left of the quarter above the rest's centre, is not.
    const float cx = q.x + (q.width - 2) / 2, cy = q.y + 2 + (q.height - 2) / 2;
    auto at = [&](float px, float py) { return image.GetPixel(static_cast<int32_t>(px), static_cast<int32_t>(py)); };
    EXPECT_EQ(at(cx - q.width / 4, cy + q.height / 4), kRed);
    EXPECT_EQ(at(cx + 2 + q.width / 4, cy - 2 - q.height / 4), kRed);
    bool cut = false;
    for (float py = cy - 3; py <= cy; py += 1) cut = cut || at(cx + q.width / 4, py) != kRed;
    EXPECT_TRUE(cut);
}

}  // namespace
