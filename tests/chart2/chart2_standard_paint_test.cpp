// Standard charts painted on off-screen images: columns side by side and stacked, 100 % shares,
// the paint order, line runs around gaps, bubbles, areas at half alpha, stacked areas below
// zero, a regression line, point colours, hatch outlines, clipping and value labels.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "chart2/chart2.h"
#include "chart2/chart2_test_support.h"
#include "chart2/chart2_text_drawing.h"
#include "platform/device_context.h"

namespace {

using chart2::Data;
using chart2::Datas;
using chart2::RectF;
using chart2::RenderType;
using chart2::XY;
using chart2_test::OwnedChart;

using chart2_test::kBlue;
using chart2_test::kGreen;
using chart2_test::kRed;
using chart2_test::kWhite;

using Scene = chart2_test::PlotScene;
using chart2_test::Around;

TEST(Chart2StandardPaint, ColumnsStandSideBySideWithTheirTopsAtTheirValues) {
    Scene s;
    Data& a = s.Add(RenderType::Column, kRed, {10, 20, 30, 40});
    Data& b = s.Add(RenderType::Column, kGreen, {50, 60, 70, 80});
    Data& c = s.Add(RenderType::Column, kBlue, {-0, 25, 50, 100});
    s.Render();
    const RectF plot = s.Plot();
    const float catW = plot.width / 4, colW = catW / 3.5f;
    EXPECT_EQ(s.chart->GetRenderer().xMargin, static_cast<int32_t>(catW / 2));
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const float centre =
            plot.x + s.chart->GetRenderer().xMargin + i * (plot.width - 2 * static_cast<int32_t>(catW / 2)) / 3;
        for (auto [series, k, colour] : {std::tuple{&a, 0, kRed}, {&b, 1, kGreen}, {&c, 2, kBlue}}) {
            const XY& point = *series->GetAt(i);
            EXPECT_FLOAT_EQ(point.rect.width, colW);
            EXPECT_NEAR(point.rect.x, centre + colW * (k - 1.5f), 1e-3);
            EXPECT_NEAR(point.rect.y, s.YOf(point.y), 1e-3);
            EXPECT_NEAR(point.rect.y + point.rect.height, s.YOf(0), 1e-3);
            if (point.rect.height > 2) {
                EXPECT_EQ(s.AtCentreOf(point.rect), colour);
            }
        }
        // The middle series is centred on its category.
        EXPECT_NEAR(b.GetAt(i)->rect.x + colW / 2, centre, 1e-3);
    }
    // Above the column's top there is no ink.
    const RectF top = a.GetAt(0)->rect;
    EXPECT_EQ(s.At(top.x + top.width / 2, top.y - 3), kWhite);
}

TEST(Chart2StandardPaint, NothingIsPaintedWithoutShownSeries) {
    Scene s;
    s.Add(RenderType::Column, kRed, {10, 20, 30, 40}).show = 0;
    s.Render();
    const RectF plot = s.Plot();
    for (float px = plot.x + 1; px < plot.x + plot.width - 1; px += 3)
        for (float py = plot.y + 1; py < plot.y + plot.height - 1; py += 3) ASSERT_EQ(s.At(px, py), kWhite);
}

TEST(Chart2StandardPaint, ColumnsLieUnderAreasAndAreasUnderLines) {
    Scene s;
    Data& line = s.Add(RenderType::Line, kBlue, {50, 50, 50, 50});
    line.lineWidth = 5;
    s.Add(RenderType::Column, kRed, {100, 100, 100, 100});
    s.Render();
    EXPECT_EQ(s.p.datas.GetAt(1)->drawIndex, 1);
    const XY& point = *line.GetAt(1);
    EXPECT_EQ(s.At(point.rect.x, point.rect.y), kBlue);
}

TEST(Chart2StandardPaint, AutoColoursFollowThePlaceInTheCollectionCountingHiddenSeries) {
    Scene s;
    s.chart->SetPaletteText(platform::String(u"#FF0000,#00FF00,#0000FF"));
    s.Add(RenderType::Column, 0, {10, 10, 10, 10}).show = 0;
    Data& shown = s.Add(RenderType::Column, 0, {90, 90, 90, 90});
    shown.dataColor = CNThemeColor();
    s.Render();
    EXPECT_EQ(shown.drawIndex, 1);
    EXPECT_EQ(s.AtCentreOf(shown.GetAt(0)->rect), kGreen);
}

TEST(Chart2StandardPaint, LineRunsEndAtMissingValuesAndALoneValueShowsOnlyItsAnchor) {
    Scene s;
    s.x.labels.AddLabel(platform::String(u"e"), chart2::kNoValue);
    Data& line = s.Add(RenderType::Line, kRed, {20, chart2::kNoValue, 50, chart2::kNoValue, 80});
    line.lineWidth = 3;
    line.anchorType = chart2::kAnchorRectangle;
    line.anchorFill = 1;
    line.anchorSize = 8;
    s.Render();
    EXPECT_EQ(line.GetAt(1)->rect.width, 0.0f);
    const XY &p0 = *line.GetAt(0), &p2 = *line.GetAt(2);
    // Halfway between the first and the lone third value: no line.
    EXPECT_EQ(s.At((p0.rect.x + p2.rect.x) / 2, (p0.rect.y + p2.rect.y) / 2), kWhite);
    EXPECT_EQ(s.At(p2.rect.x, p2.rect.y), kRed);
    EXPECT_EQ(s.At(p2.rect.x + 6, p2.rect.y), kWhite);

    // Without gaps the run joins them; NONE leaves only the anchors.
    for (auto [lineType, ink] : {std::pair{1, true}, {2, true}, {0, false}}) {
        SCOPED_TRACE(lineType);
        line.lineType = lineType;
        line.GetAt(1)->y = 35;
        s.Render();
        const XY& p1 = *line.GetAt(1);
        EXPECT_EQ(s.At((p0.rect.x + p1.rect.x) / 2, (p0.rect.y + p1.rect.y) / 2) != kWhite, ink);
    }
}

// The row of the strongest red in the pixel column, -1 when none leans to red.
int32_t RedRow(const platform::Image& image, int32_t x) {
    int32_t best = -1, strongest = 40;
    for (int32_t y = 0; y < image.GetHeight(); ++y) {
        const uint32_t c = image.GetPixel(x, y);
        const int32_t lean = static_cast<int32_t>(c & 0xFF) - static_cast<int32_t>((c >> 8) & 0xFF);
        if (lean > strongest) strongest = lean, best = y;
    }
    return best;
}

TEST(Chart2StandardPaint, OpaqueThinLinesLieWhereTheRasteriserPutsTranslucentOnes) {
    // Opaque solid one-pixel lines take the context's own line; a translucent one the shapes'
    // rasteriser. Both must stand on the same pixels.
    Scene s;
    s.Add(RenderType::Line, kRed, {20, 80, 40, 60}).lineType = 1;
    s.Render();
    const platform::Image opaque = std::move(s.image);
    s.p.head.alpha = 0.999;
    s.chart->GetRenderer().Reset();
    s.Render();
    const RectF plot = s.Plot();
    int32_t compared = 0;
    for (int32_t x = static_cast<int32_t>(plot.x) + 12; x < static_cast<int32_t>(plot.x + plot.width) - 12; x += 7) {
        const int32_t a = RedRow(opaque, x), b = RedRow(s.image, x);
        if (a < 0 && b < 0) continue;
        ++compared;
        EXPECT_NEAR(a, b, 1) << "x " << x;
    }
    EXPECT_GT(compared, 20);
}

TEST(Chart2StandardPaint, BubblesGrowWithZAtMostHalfOpaqueAndPointsWithoutZHaveNoMark) {
    Scene s;
    Data& bubbles = s.Add(RenderType::Line, kRed, {});
    bubbles.isXY = 1;
    bubbles.lineType = 0;
    bubbles.anchorType = chart2::kAnchorCircle;
    bubbles.anchorFill = 1;
    bubbles.showBubble = 1;
    bubbles.bubbleMinSize = 10;
    bubbles.bubbleMaxSize = 30;
    bubbles.bubbleMinValue = 0;
    bubbles.bubbleMaxValue = 10;
    bubbles.AddXYZ(nullptr, 1, 50, 0);
    bubbles.AddXYZ(nullptr, 2, 50, 20);  // beyond the maximum: keeps growing
    bubbles.AddXYZ(nullptr, 3, 50, chart2::kNoValue);
    EXPECT_EQ(bubbles.GetBubbleSize(5), 20);
    EXPECT_EQ(bubbles.GetBubbleSize(20), 50);
    s.Render();
    const XY &small = *bubbles.GetAt(0), &big = *bubbles.GetAt(1), &none = *bubbles.GetAt(2);
    // Half transparent red over white.
    const uint32_t c = s.At(big.rect.x, big.rect.y);
    EXPECT_EQ(c & 0xFF, 0xFFu);
    EXPECT_NEAR((c >> 8) & 0xFF, 127, 3);
    EXPECT_NE(s.At(big.rect.x + 22, big.rect.y), kWhite);
    EXPECT_EQ(s.At(small.rect.x + 8, small.rect.y), kWhite);
    EXPECT_NE(s.At(small.rect.x + 3, small.rect.y), kWhite);
    EXPECT_EQ(s.At(none.rect.x, none.rect.y), kWhite);
}

TEST(Chart2StandardPaint, AreasStayHalfTransparentWhateverTheChartAlpha) {
    Scene s;
    s.p.head.alpha = 1.0;
    Data& area = s.Add(RenderType::Area, kBlue, {40, 40, 40, 40});
    s.Render();
    const XY& point = *area.GetAt(1);
    const uint32_t c = s.At(point.rect.x, (point.rect.y + s.YOf(0)) / 2);
    EXPECT_EQ((c >> 16) & 0xFF, 0xFFu);
    EXPECT_NEAR(c & 0xFF, 127, 3);
    EXPECT_EQ(s.At(point.rect.x, point.rect.y - 4), kWhite);
}

TEST(Chart2StandardPaint, StackedColumnsAndTheirHundredPercentShares) {
    for (int32_t stacking : {Datas::kStack, Datas::kStack100Percent}) {
        SCOPED_TRACE(stacking);
        Scene s;
        s.p.datas.stackedColumn = stacking;
        if (stacking == Datas::kStack100Percent)
            s.y.adjustMax = s.y.adjustMin = 1;
        else
            s.y.defaultMin = -50;
        Data& a = s.Add(RenderType::Column, kRed, {10, 20, 30, 40});
        Data& b = s.Add(RenderType::Column, kGreen, {30, 20, 10, -40});
        s.Render();
        if (stacking == Datas::kStack100Percent) {
            EXPECT_DOUBLE_EQ(a.GetAt(0)->percent, 0.25);
            EXPECT_DOUBLE_EQ(b.GetAt(0)->percent, 0.75);
            EXPECT_DOUBLE_EQ(b.GetAt(3)->percent, -1.0);
        }
        for (int32_t i = 0; i < 3; ++i) {
            const RectF lower = a.GetAt(i)->rect, upper = b.GetAt(i)->rect;
            // One stack: the second series starts where the first ends.
            EXPECT_FLOAT_EQ(lower.x, upper.x);
            EXPECT_NEAR(upper.y + upper.height, lower.y, 1e-3);
            EXPECT_NEAR(lower.y + lower.height, s.YOf(0), 1e-3);
            EXPECT_EQ(s.AtCentreOf(upper), kGreen);
        }
        // A negative value hangs below zero.
        const RectF below = b.GetAt(3)->rect;
        EXPECT_NEAR(below.y, s.YOf(0), 1e-3);
        EXPECT_GT(below.height, 0.0f);
        EXPECT_EQ(s.AtCentreOf(below), kGreen);
        // The stack's top: 40 in a plain stack, the whole axis (100 %) in a share stack.
        EXPECT_NEAR(b.GetAt(0)->rect.y, stacking == Datas::kStack ? s.YOf(40) : s.Plot().y, 1.0);
    }
}

TEST(Chart2StandardPaint, StackedAreasContinueBelowZeroFromTheSeriesBelow) {
    Scene s;
    s.p.datas.stackedArea = Datas::kStack;
    s.y.defaultMin = -50;
    s.y.adjustMin = 0;
    Data& a = s.Add(RenderType::Area, kRed, {20, -20, 20, 20});
    Data& b = s.Add(RenderType::Area, kBlue, {20, -20, 20, 20});
    s.Render();
    // The second band stands on the first.
    EXPECT_NEAR(b.GetAt(0)->rect.y, s.YOf(40), 1.0);
    EXPECT_NEAR(a.GetAt(1)->rect.y, s.YOf(-20), 1.0);
    EXPECT_NEAR(b.GetAt(1)->rect.y, s.YOf(-40), 1.0);
    const float x1 = b.GetAt(1)->rect.x;
    // Between -20 and -40 only the blue band; between 0 and -20 both.
    const uint32_t lowBand = s.At(x1, s.YOf(-30));
    EXPECT_EQ((lowBand >> 16) & 0xFF, 0xFFu);
    EXPECT_NEAR(lowBand & 0xFF, 127, 3);
    EXPECT_EQ(s.At(x1, s.YOf(-45)), kWhite);
}

TEST(Chart2StandardPaint, RegressionLineRunsFromTheFirstToTheLastCategory) {
    Scene s;
    Data& line = s.Add(RenderType::Line, kRed, {10, 30, 50, 70});
    line.lineType = 0;
    line.showRegressionLine = 1;
    line.regressionLineColor = CNThemeColor(kBlue);
    line.regressionLineWidth = 3;
    s.Render();
    ASSERT_EQ(line.regressionCoefficients.size(), 2u);
    // The fit goes through every point of this straight series, from the first to the last.
    for (int32_t i = 0; i < 4; ++i) {
        const RectF r = line.GetAt(i)->rect;
        EXPECT_TRUE(chart2_test::HasPixelOf(s.image, Around(r, 2), 2)) << i;
    }
    const RectF last = line.GetAt(3)->rect;
    EXPECT_FALSE(chart2_test::HasPixelOf(s.image, Around({last.x + 6, last.y - 6, 0, 0}, 2), 2));
}

TEST(Chart2StandardPaint, PointColoursAndOutlinesOfHatchedColumns) {
    Scene s;
    Data& col = s.Add(RenderType::Column, kRed, {90, 90, 90, 90});
    col.GetAt(2)->color = kGreen;
    s.Render();
    EXPECT_EQ(s.AtCentreOf(col.GetAt(1)->rect), kRed);
    EXPECT_EQ(s.AtCentreOf(col.GetAt(2)->rect), kGreen);
    // The outline of hatched bars only, in the renderer's line colour.
    static_cast<chart2::ChartStandard&>(s.chart->GetRenderer()).lineColor = CNThemeColor(kBlue);
    auto blueAtLeftEdge = [&] {
        const RectF bar = col.GetAt(1)->rect;
        for (float py = bar.y + 5; py < bar.y + bar.height - 5; ++py)
            for (float px : {bar.x - 0.5f, bar.x + 0.5f})
                if (((s.At(px, py) >> 16) & 0xFF) > (s.At(px, py) & 0xFF) + 60) return true;
        return false;
    };
    s.Render();
    EXPECT_FALSE(blueAtLeftEdge());
    col.fillStyle = {2, 0};
    s.Render();
    EXPECT_TRUE(blueAtLeftEdge());
}

TEST(Chart2StandardPaint, ClipChartCutsSeriesAtThePlot) {
    for (int32_t clip : {1, 0}) {
        SCOPED_TRACE(clip);
        Scene s;
        s.p.head.clipChart = clip;
        // The title pushes the plot down, so there is room above it.
        s.p.titles.titlePos = chart2::Titles::kCenterTop;
        s.Add(RenderType::Column, kRed, {150, 150, 150, 150});
        s.Render();
        const RectF bar = s.p.datas.GetAt(0)->GetAt(0)->rect;
        EXPECT_EQ(s.At(bar.x + bar.width / 2, s.Plot().y - 2) == kRed, clip == 0);
    }
}

TEST(Chart2StandardPaint, ColumnLabelsInsideOrOutsideAsRoomAndValuePosSay) {
    Scene s;
    s.p.datas.showValue = 1;
    s.p.datas.valueFont.logFont.height = -12;
    s.y.defaultMin = -100;
    Data& col = s.Add(RenderType::Column, kBlue, {90, 2, 90, -90});
    col.insideValueColor = CNThemeColor(kWhite);
    col.outsideValueColor = CNThemeColor(kRed);
    col.valuePos = 0;
    s.Render();
    using chart2_test::HasPixelOf;
    auto box = [](float l, float t, float r, float b) {
        return platform::Rect{static_cast<int32_t>(l), static_cast<int32_t>(t), static_cast<int32_t>(r),
                              static_cast<int32_t>(b)};
    };
    // The tall bar: its label inside at the top (white over blue, no red ink above).
    const RectF tall = col.GetAt(0)->rect;
    EXPECT_FALSE(HasPixelOf(s.image, box(tall.x - 5, tall.y - 25, tall.x + tall.width + 5, tall.y), 0));
    bool whiteInTop = false;
    for (float py = tall.y + 5; py < tall.y + 22; ++py)
        for (float px = tall.x; px < tall.x + tall.width; ++px) whiteInTop |= s.At(px, py) == kWhite;
    EXPECT_TRUE(whiteInTop);
    // The short bar: outside above, in the outside colour.
    const RectF low = col.GetAt(1)->rect;
    EXPECT_TRUE(HasPixelOf(s.image, box(low.x - 5, low.y - 25, low.x + low.width + 5, low.y), 0));
    // OUTSIDE on a negative bar: below its far end.
    col.valuePos = 4;
    s.Render();
    const RectF neg = col.GetAt(3)->rect;
    EXPECT_TRUE(
        HasPixelOf(s.image, box(neg.x - 5, neg.y + neg.height, neg.x + neg.width + 5, neg.y + neg.height + 25), 0));
    // F hides them, the chart's ShowValue on or not.
    col.showValue = 2;
    s.Render();
    EXPECT_FALSE(HasPixelOf(s.image, box(low.x - 5, low.y - 25, low.x + low.width + 5, low.y), 0));
}

TEST(Chart2StandardPaint, LineLabelsStandAbovePeaksAndHangBelowRises) {
    Scene s;
    Data& line = s.Add(RenderType::Line, kBlue, {20, 60, 40, 80});
    line.showValue = 1;
    line.outsideValueColor = CNThemeColor(kRed);
    s.Render();
    auto above = [&](int32_t i) {
        const RectF r = line.GetAt(i)->rect;
        return chart2_test::HasPixelOf(s.image,
                                       {static_cast<int32_t>(r.x - 10), static_cast<int32_t>(r.y - 16),
                                        static_cast<int32_t>(r.x + 10), static_cast<int32_t>(r.y - 2)},
                                       0);
    };
    auto below = [&](int32_t i) {
        const RectF r = line.GetAt(i)->rect;
        return chart2_test::HasPixelOf(s.image,
                                       {static_cast<int32_t>(r.x - 10), static_cast<int32_t>(r.y + 2),
                                        static_cast<int32_t>(r.x + 10), static_cast<int32_t>(r.y + 16)},
                                       0);
    };
    // 20 rises: below; 60 peaks: above; 40 rises again: below; the last compares with 40: above.
    EXPECT_TRUE(below(0) && !above(0));
    EXPECT_TRUE(above(1) && !below(1));
    EXPECT_TRUE(below(2) && !above(2));
    EXPECT_TRUE(above(3) && !below(3));
}

}  // namespace
