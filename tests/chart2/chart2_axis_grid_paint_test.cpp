// Background, grid and axes painted on off-screen images: fill bands and grid lines at the
// value labels, the border's place, stacked axes, guide lines and bands, label selection and
// the sorted label look-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "chart2/chart2.h"
#include "chart2/chart2_test_support.h"
#include "project/image_encoder.h"
#include "support/temp_dir.h"

namespace {

using chart2::RectF;
using chart2::RenderType;
using chart2_test::kBlue;
using chart2_test::kGreen;
using chart2_test::kRed;
using chart2_test::kWhite;

// A chart with a 0..100 Y axis of three value labels (0, 50, 100) and nothing else drawn.
struct GridScene : chart2_test::PlotScene {
    GridScene() {
        y.divs = 2;
        auto& g = p.grid;
        g.gridBorder = 0;
        g.gridX.line = g.gridY.line = 0;
        x.line = y.line = 0;
        x.showLabel = y.showLabel = 0;
        Add(RenderType::Line, kRed, {}).lineType = 0;
    }
    // Whether a pixel of the rows around rowY leans to the channel of the colour (0 red, 2 blue).
    bool RowHas(float rowY, uint32_t colour) const {
        const RectF plot = Plot();
        const int32_t channel = colour == kRed ? 0 : colour == kGreen ? 1 : 2;
        const int32_t row = static_cast<int32_t>(rowY);
        for (int32_t py = std::max(row - 1, 0); py <= row + 1; ++py)
            for (float px = plot.x + 2; px < plot.x + plot.width - 2; ++px) {
                const uint32_t c = At(px, static_cast<float>(py));
                const int32_t v[3] = {static_cast<int32_t>(c & 0xFF), static_cast<int32_t>((c >> 8) & 0xFF),
                                      static_cast<int32_t>((c >> 16) & 0xFF)};
                if (v[channel] > 150 && v[channel] > v[(channel + 1) % 3] + 60 &&
                    v[channel] > v[(channel + 2) % 3] + 60)
                    return true;
            }
        return false;
    }
};

TEST(Chart2GridPaint, FillBandsAlternateBetweenTheLabelsOfTheValueAxis) {
    GridScene s;
    auto& side = s.p.grid.gridX;
    side.fill = 1;
    side.fillAlpha = 1.0;
    side.fillColor1 = CNThemeColor(kRed);
    side.fillColor2 = CNThemeColor(kBlue);
    for (int32_t divType : {0, 1}) {
        SCOPED_TRACE(divType);
        side.divType = divType;
        s.Render();
        const float mid = s.Plot().x + s.Plot().width / 2;
        if (divType == 0) {
            // Plot bottom to label 1, then label 1 to label 2.
            EXPECT_EQ(s.At(mid, s.YOf(25)), kRed);
            EXPECT_EQ(s.At(mid, s.YOf(75)), kBlue);
        } else {
            // Midpoints: bottom to 25, 25 to 75, 75 to the top.
            EXPECT_EQ(s.At(mid, s.YOf(10)), kRed);
            EXPECT_EQ(s.At(mid, s.YOf(50)), kBlue);
            EXPECT_EQ(s.At(mid, s.YOf(90)), kRed);
        }
    }
}

TEST(Chart2GridPaint, GridLinesLeaveTheBottomLabelToTheBorder) {
    GridScene s;
    auto& g = s.p.grid;
    g.gridX.line = 1;
    g.gridX.lineStyle = 0;
    g.gridX.lineColor = CNThemeColor(kRed);
    g.gridBorderColor = CNThemeColor(kBlue);
    g.gridBorderWidth = 3;
    g.gridX.lineWidth = 3;
    for (auto [border, bottom, top] :
         {std::tuple{2, kBlue, kRed}, {0, kRed, kRed}, {3, kBlue, kBlue}, {1, kBlue, kBlue}}) {
        SCOPED_TRACE(border);
        g.gridBorder = border;
        s.Render();
        EXPECT_TRUE(s.RowHas(s.YOf(50), kRed));
        EXPECT_TRUE(s.RowHas(s.YOf(0), bottom));
        EXPECT_FALSE(s.RowHas(s.YOf(0), bottom == kRed ? kBlue : kRed));
        EXPECT_TRUE(s.RowHas(s.YOf(100), top));
    }
}

// The lines of the box (rows when across is false, else columns) that hold any pixel other than
// white, and whether every such pixel has exactly the colour.
struct Ink {
    std::vector<int32_t> lines;
    bool pure = true;
};
Ink InkLines(const platform::Image& image, const platform::Rect& box, bool columns, uint32_t colour) {
    Ink ink;
    const int32_t first = columns ? box.left : box.top, last = columns ? box.right : box.bottom;
    for (int32_t line = first; line < last; ++line) {
        bool any = false;
        const int32_t from = columns ? box.top : box.left, to = columns ? box.bottom : box.right;
        for (int32_t k = from; k < to; ++k) {
            const uint32_t c = columns ? image.GetPixel(line, k) : image.GetPixel(k, line);
            if (c == kWhite) continue;
            any = true;
            ink.pure &= c == colour;
        }
        if (any) ink.lines.push_back(line);
    }
    return ink;
}

TEST(Chart2GridPaint, OnePixelLinesCoverOneRowOrColumnInTheirOwnColour) {
    constexpr uint32_t kLight = 0x00D0D0D0;
    const struct Case {
        const char* what;
        int32_t gridStyle;  // -1: no grid line
        bool yAxisLine, xAxisLine;
    } cases[] = {
        {"solid grid line", 0, false, false},
        {"dotted grid line", 2, false, false},
        {"value axis line", -1, true, false},
        {"category axis line", -1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridScene s;
        auto& side = s.p.grid.gridX;
        side.line = c.gridStyle >= 0 ? 1 : 0;
        side.lineStyle = std::max(c.gridStyle, 0);
        side.lineWidth = 1;
        side.lineColor = CNThemeColor(kLight);
        for (chart2::Axis* axis : {static_cast<chart2::Axis*>(&s.y), static_cast<chart2::Axis*>(&s.x)}) {
            axis->line = 3;  // LINE only
            axis->lineWidth = 1;
            axis->lineColor = CNThemeColor(kLight);
        }
        s.y.show = c.yAxisLine;
        s.x.show = c.xAxisLine;
        s.Render();
        const RectF plot = s.Plot();
        const int32_t left = static_cast<int32_t>(plot.x), right = static_cast<int32_t>(plot.x + plot.width);
        const int32_t top = static_cast<int32_t>(plot.y), bottom = static_cast<int32_t>(plot.y + plot.height);
        Ink ink;
        if (c.gridStyle >= 0) {
            const int32_t row = static_cast<int32_t>(s.YOf(50));
            ink = InkLines(s.image, {left + 5, row - 3, right - 5, row + 4}, false, kLight);
        } else if (c.yAxisLine) {
            ink = InkLines(s.image, {left - 3, top + 5, left + 4, bottom - 5}, true, kLight);
        } else {
            ink = InkLines(s.image, {left + 5, bottom - 3, right - 5, bottom + 4}, false, kLight);
        }
        EXPECT_EQ(ink.lines.size(), 1u);
        EXPECT_TRUE(ink.pure);
    }
}

TEST(Chart2AxisPaint, SecondBottomAxisStandsBelowTheFirstAndHiddenAxesTakeNoRoom) {
    GridScene s;
    auto* second = new chart2::AxisX(s.x);
    s.p.axisXs.bottom.Add(second);
    for (chart2::AxisX* axis : {&s.x, second}) {
        axis->line = 3;  // LINE only
        axis->lineWidth = 1;
        axis->lineColor = CNThemeColor(kGreen);
    }
    s.Render();
    const RectF plot = s.Plot();
    const int32_t firstRow = static_cast<int32_t>(plot.y + plot.height);
    const int32_t secondRow = static_cast<int32_t>(plot.y + plot.height + s.x.thickness + 3);
    auto greenRow = [&](int32_t row) { return s.RowHas(static_cast<float>(row), kGreen); };
    EXPECT_TRUE(greenRow(firstRow));
    EXPECT_TRUE(greenRow(secondRow));
    s.x.show = 0;
    s.Render();
    // The second axis moves up to the plot.
    EXPECT_TRUE(greenRow(static_cast<int32_t>(s.Plot().y + s.Plot().height)));
}

TEST(Chart2AxisPaint, GuideLinesAndBandsOnTheValueAxis) {
    GridScene s;
    auto* top = new chart2::GuideLine;
    top->startValue = chart2::GuideLine::kAxisMax;
    top->lineColor = CNThemeColor(kRed);
    top->alpha = 1.0;
    top->lineWidth = 3;
    top->lineStyle = 0;
    s.y.guideLines.Add(top);
    auto* band = new chart2::GuideLine;
    band->startValue = 30;  // above its end: the same band as MIN..30
    band->endValue = chart2::GuideLine::kAxisMin;
    band->lineColor = CNThemeColor(kBlue);
    band->alpha = 1.0;
    s.y.guideLines.Add(band);
    s.Render();
    const float mid = s.Plot().x + s.Plot().width / 2;
    EXPECT_EQ(s.At(mid, s.Plot().y), kRed);
    EXPECT_EQ(s.At(mid, s.YOf(15)), kBlue);
    EXPECT_EQ(s.At(mid, s.YOf(29)), kBlue);
    EXPECT_EQ(s.At(mid, s.YOf(40)), kWhite);
}

TEST(Chart2AxisPaint, LabelsOfTheCategoryAxisFollowTheSortOrder) {
    chart2::AxisX axis;
    axis.labels.useLabels = 1;
    for (const char16_t* text : {u"a", u"b", u"c"}) axis.labels.AddLabel(platform::String(text), chart2::kNoValue);
    CopyingVector<chart2::SORTXY> order;
    for (int32_t index : {2, 0, 1}) order.Add(new chart2::SORTXY{index, 0.0});
    EXPECT_EQ(axis.LabelAt(0, &order)->text, platform::String(u"c"));
    EXPECT_EQ(axis.LabelAt(0, nullptr)->text, platform::String(u"a"));
    EXPECT_EQ(axis.LabelAt(3, &order), nullptr);
    // Labels with values of their own stand where their values say and are not sorted.
    axis.labels.labelsHaveValues = 1;
    EXPECT_EQ(axis.LabelAt(0, &order)->text, platform::String(u"a"));
}

TEST(Chart2BackgroundPaint, FillAtTheSmallerAlphaAndTheFrame) {
    GridScene s;
    auto& h = s.p.head;
    h.fill = 1;
    h.fillColor = CNThemeColor(kBlue);
    h.border = 1;
    h.borderColor = CNThemeColor(kRed);
    h.borderWidth = 2;
    h.alpha = 0.5;
    s.Render();
    const uint32_t c = s.At(200, 150);
    EXPECT_EQ((c >> 16) & 0xFF, 0xFFu);
    EXPECT_NEAR(c & 0xFF, 128, 3);
    // A fill image replaces the fill colour; the frame stays.
    h.alpha = 1.0;
    h.fillImage = platform::String(u"missing.png");
    s.Render();
    EXPECT_EQ(s.At(200, 150), kWhite);
    EXPECT_EQ(s.At(0, 105), kRed);
}

TEST(Chart2BackgroundPaint, FillImageStretchedAtTheSmallerAlphaAndLoadedOnceItExists) {
    GridScene s;
    testsupport::TempDir dir("chart2_fill");
    const platform::String path = platform::String::FromUtf8(dir.path() + "/back.bmp");
    auto& h = s.p.head;
    h.fill = 1;
    h.fillColor = CNThemeColor(kRed);
    ASSERT_TRUE(s.chart->SetPropertyByName(u"FillImage", CNValue(path.view())));
    // Not there yet: nothing is drawn, and the next paint tries again.
    s.Render();
    EXPECT_EQ(s.At(5, 5), kWhite);
    platform::Image picture(4, 4, kBlue);
    {
        platform::DeviceContext paint(picture);
        paint.FillRect(platform::Rect{0, 0, 1, 1}, kGreen);
    }
    ASSERT_TRUE(project::SaveImageFile(picture, path, project::ImageEncoder::Bmp));
    s.Render();
    EXPECT_EQ(s.At(5, 5), kGreen);  // the top-left pixel stretched over the top-left quarter
    EXPECT_EQ(s.At(395, 295), kBlue);
    h.fillAlpha = 0.5;
    s.Render();
    EXPECT_NEAR(s.At(395, 295) & 0xFF, 128, 3);
    // A new path drops the loaded picture.
    ASSERT_TRUE(s.chart->SetPropertyByName(u"FillImage", CNValue(u"missing.bmp")));
    s.Render();
    EXPECT_EQ(s.At(395, 295), kWhite);
}

}  // namespace
