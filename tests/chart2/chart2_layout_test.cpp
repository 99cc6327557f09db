// The drawing pass laid out on off-screen images: the plot rectangle carved out by legend,
// titles and axes at zoom 1 and 2, the X axis label layouts, the legend's columns and rows,
// titles drawn where their room is, the x of a value, stack buffers and the tooltip box.
#include <gtest/gtest.h>

#include <cmath>

#include "chart2/chart2.h"
#include "chart2/chart2_test_support.h"
#include "chart2/chart2_text_drawing.h"
#include "platform/device_context.h"

namespace {

using chart2::Legend;
using chart2::RectF;
using chart2::Titles;
using chart2_test::OwnedChart;

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kGreen = 0x0000FF00;
constexpr uint32_t kBlue = 0x00FF0000;

// The rows and columns that hold a pixel other than white within the box.
platform::Rect InkIn(const platform::Image& image, const platform::Rect& within) {
    platform::Rect box{within.right, within.bottom, within.left, within.top};
    for (int32_t y = within.top; y < within.bottom; ++y)
        for (int32_t x = within.left; x < within.right; ++x)
            if (image.GetPixel(x, y) != kWhite) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

bool HasRed(const platform::Image& image, const platform::Rect& within) {
    return chart2_test::HasPixelOf(image, within, 0);
}

// The design-time sample (five categories, two column series) with fixed colours.
struct Scene {
    platform::GuiSession gui;
    OwnedChart chart;
    CNPChart2::PROPERTY& p = chart->Props();

    Scene() {
        chart->FillSampleData();
        p.titles.title.color = CNThemeColor(kRed);
        p.titles.subTitle.color = CNThemeColor(kBlue);
    }
    platform::Image Render(int32_t w = 400, int32_t h = 300, double zoomX = 1.0, double zoomY = 1.0) {
        platform::Image image(w, h, kWhite);
        platform::DeviceContext dc(image);
        chart->Draw(&dc, platform::Rect{0, 0, w, h}, zoomX, zoomY);
        return image;
    }
    const chart2::LayoutResult& Layout() const { return chart->GetLastLayout(); }
};

TEST(Chart2Layout, AxesTakeTheirRoomAtTheSidesOfThePlot) {
    for (double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        Scene s;
        s.p.legend.legendPos = Legend::kNone;
        s.p.titles.titlePos = Titles::kNone;
        s.Render(static_cast<int32_t>(400 * zoom), static_cast<int32_t>(300 * zoom), zoom, zoom);
        const RectF plot = s.Layout().plot;
        const chart2::AxisX& x = *s.chart->GetFirstAxisX();
        const chart2::AxisY& y = *s.chart->GetFirstAxisY();
        // Left: the Y axis and its 10-pixel step; bottom: the X axis and its 3-pixel step.
        EXPECT_EQ(plot.x, static_cast<float>(static_cast<int32_t>(y.thickness + 10 * zoom)));
        EXPECT_EQ(plot.y, 0.0f);
        EXPECT_EQ(plot.x + plot.width, 400 * zoom);
        EXPECT_EQ(plot.y + plot.height, 300 * zoom - static_cast<int32_t>(x.thickness + 3 * zoom));
        // The X start gap (3) is not zoomed, the Y start gap is; tick lines are off on both.
        EXPECT_EQ(x.thickness, 3 + x.labelBand + static_cast<int32_t>(x.title.GetHeight()));
        EXPECT_EQ(y.thickness, static_cast<int32_t>(3 * zoom + y.labelBand + static_cast<int32_t>(y.title.GetWidth())));
        EXPECT_EQ(x.labelMode, chart2::AxisX::kLabelsNormal);
        EXPECT_GT(y.title.GetHeight(), y.title.GetWidth());  // measured upright
    }
}

TEST(Chart2Layout, TitlesTakeTheTopAndAreDrawnCentredOverThePlot) {
    for (double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        Scene s;
        s.p.legend.legendPos = Legend::kNone;
        const platform::Image image =
            s.Render(static_cast<int32_t>(400 * zoom), static_cast<int32_t>(300 * zoom), zoom, zoom);
        const RectF plot = s.Layout().plot;
        const Titles& t = s.p.titles;
        EXPECT_NEAR(plot.y, t.title.GetHeight() + t.subTitle.GetHeight() + 10 * zoom, 0.01);
        // The red title lies in its band, centred over the plot; the blue sub-title below it.
        const int32_t titleBottom = static_cast<int32_t>(t.title.GetHeight());
        const platform::Rect ink = InkIn(image, {0, 0, image.GetWidth(), titleBottom});
        ASSERT_FALSE(ink.IsEmpty());
        EXPECT_NEAR((ink.left + ink.right) / 2.0, plot.x + plot.width / 2, 3.0 * zoom);
        EXPECT_TRUE(HasRed(image, ink));
        const platform::Rect sub = InkIn(image, {0, titleBottom, image.GetWidth(), static_cast<int32_t>(plot.y)});
        ASSERT_FALSE(sub.IsEmpty());
        EXPECT_LT(sub.Width(), ink.Width() * 3);
    }
}

TEST(Chart2Layout, TitlePositionsAndOverlap) {
    Scene none;
    none.p.legend.legendPos = Legend::kNone;
    none.p.titles.titlePos = Titles::kNone;
    none.Render();
    const RectF full = none.Layout().plot;

    const struct Case {
        int32_t pos;
        bool overlap;
        bool topTaken, bottomTaken;
    } cases[] = {
        {Titles::kLeftTop, false, true, false},
        {Titles::kRightBottom, false, false, true},
        {Titles::kCenter, false, false, false},
        {Titles::kCenterTop, true, false, false},
    };
    for (const Case& c : cases) {
        Scene s;
        s.p.legend.legendPos = Legend::kNone;
        s.p.titles.titlePos = c.pos;
        s.p.titles.titleOverlapChart = c.overlap;
        const platform::Image image = s.Render();
        const RectF plot = s.Layout().plot;
        SCOPED_TRACE(c.pos);
        EXPECT_EQ(plot.y > full.y, c.topTaken);
        EXPECT_EQ(plot.y + plot.height < full.y + full.height, c.bottomTaken);
        const RectF titles = s.Layout().titles;
        if (c.overlap) {
            EXPECT_EQ(titles, plot);
        }
        // The title is drawn in the rectangle it was given.
        const platform::Rect ink = InkIn(image, {0, 0, 400, 300});
        EXPECT_GE(ink.left, static_cast<int32_t>(titles.x) - 1);
        EXPECT_LE(ink.right, static_cast<int32_t>(titles.x + titles.width) + 1);
        if (c.pos == Titles::kLeftTop) {
            EXPECT_LT(ink.left, titles.x + 4);
        }
        if (c.pos == Titles::kRightBottom) {
            EXPECT_GT(ink.right, titles.x + titles.width - 4);
        }
        if (c.pos == Titles::kCenter) {
            EXPECT_NEAR((ink.top + ink.bottom) / 2.0, titles.y + titles.height / 2, 6.0);
        }
    }
}

// A title over the plot stands on top of the grid's fill bands.
TEST(Chart2Layout, AnOverlappingTitleIsPaintedOverTheGridBands) {
    Scene s;
    s.p.legend.legendPos = Legend::kNone;
    s.p.titles.titlePos = Titles::kCenterTop;
    s.p.titles.titleOverlapChart = 1;
    auto& bands = s.p.grid.gridX;
    bands.fill = 1;
    bands.fillAlpha = 1.0;
    bands.fillColor1 = bands.fillColor2 = CNThemeColor(kGreen);
    const platform::Image image = s.Render();
    const RectF titles = s.Layout().titles;
    const platform::Rect titleBand{static_cast<int32_t>(titles.x), static_cast<int32_t>(titles.y),
                                   static_cast<int32_t>(titles.x + titles.width),
                                   static_cast<int32_t>(titles.y + s.p.titles.title.GetHeight())};
    ASSERT_EQ(image.GetPixel(titleBand.left + 2, titleBand.bottom - 1), kGreen);
    EXPECT_TRUE(HasRed(image, titleBand));
    const platform::Rect subBand{titleBand.left, titleBand.bottom, titleBand.right,
                                 titleBand.bottom + static_cast<int32_t>(s.p.titles.subTitle.GetHeight())};
    EXPECT_TRUE(chart2_test::HasPixelOf(image, subBand, 2));
}

TEST(Chart2Layout, LegendOnTheRightOrAtTheBottom) {
    for (double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        {
            Scene s;
            s.p.titles.titlePos = Titles::kNone;
            s.p.legend.legendItem.color = CNThemeColor(kRed);
            const platform::Image image =
                s.Render(static_cast<int32_t>(400 * zoom), static_cast<int32_t>(300 * zoom), zoom, zoom);
            const RectF plot = s.Layout().plot, legend = s.Layout().legend;
            const Legend& l = s.p.legend;
            // The names are written after their icons, though the right layout has no text width.
            const RectF item = s.p.datas.GetAt(1)->legendRect;
            EXPECT_TRUE(chart2_test::HasPixelOf(
                image,
                platform::Rect{static_cast<int32_t>(item.x + l.itemHeight), static_cast<int32_t>(item.y),
                               static_cast<int32_t>(item.x + item.width), static_cast<int32_t>(item.y + item.height)},
                0));
            EXPECT_EQ(l.columns, 1);
            EXPECT_EQ(l.rows, 2);
            EXPECT_GT(l.width, 0.0f);
            // Margins: 10 between plot and legend, 10 to the right edge.
            EXPECT_NEAR(legend.x - (plot.x + plot.width), 10 * zoom, 0.01);
            EXPECT_NEAR(400 * zoom - (legend.x + legend.width), 10 * zoom, 0.01);
            EXPECT_NEAR(legend.y + legend.height / 2, plot.y + plot.height / 2, 0.01);
            EXPECT_NEAR(l.height, 2 * l.itemHeight + 3 * zoom + 10 * zoom, 0.01);
        }
        {
            Scene s;
            s.p.titles.titlePos = Titles::kNone;
            s.p.legend.legendPos = Legend::kBottom;
            s.Render(static_cast<int32_t>(400 * zoom), static_cast<int32_t>(300 * zoom), zoom, zoom);
            const RectF plot = s.Layout().plot, legend = s.Layout().legend;
            const Legend& l = s.p.legend;
            EXPECT_EQ(l.rows, 1);
            EXPECT_EQ(l.columns, 2);
            EXPECT_NEAR(300 * zoom - (legend.y + legend.height), 3 * zoom, 0.01);
            EXPECT_NEAR(legend.x + legend.width / 2, plot.x + plot.width / 2, 0.01);
            EXPECT_NEAR(l.height, l.itemHeight + 10 * zoom, 0.01);
            EXPECT_GT(l.itemTextWidth, 0.0f);
        }
    }
}

TEST(Chart2Layout, ManyLegendItemsWrapIntoColumnsOrRows) {
    for (int32_t pos : {Legend::kRight, Legend::kBottom}) {
        Scene s;
        s.p.legend.legendPos = pos;
        for (int i = 0; i < 18; ++i) {
            auto* series = new chart2::Data;
            series->name.text = u"A long series name";
            series->axisX = s.chart->GetFirstAxisX();
            series->axisY = s.chart->GetFirstAxisY();
            s.p.datas.Add(series);
        }
        s.Render(400, 200);
        const Legend& l = s.p.legend;
        SCOPED_TRACE(pos);
        if (pos == Legend::kRight) {
            EXPECT_GT(l.columns, 1);
            EXPECT_EQ(l.columnWidths.size(), static_cast<size_t>(l.columns));
            EXPECT_LE(l.height, 0.9f * 200);
        } else {
            EXPECT_GT(l.rows, 1);
            EXPECT_EQ(l.columnWidths.size(), 1u);
        }
        EXPECT_EQ(l.rows * l.columns >= 20, true);
    }
}

TEST(Chart2AxisLayout, XLabelsNormalStaggeredTurnedOrHidden) {
    platform::GuiSession gui;
    platform::Image image(10, 10);
    platform::DeviceContext dc(image);
    OwnedChart chart;
    chart2::AxisX& x = *chart->GetFirstAxisX();
    x.labels.useLabels = 1;
    for (int i = 1; i <= 5; ++i)
        x.labels.AddLabel(platform::String(u"category number ") + platform::String(std::u16string(1, u'0' + i)),
                          chart2::kNoValue);
    const chart2::Size2F s = chart2::MeasureText(dc, x.labels.labelFont, x.labels.longestLabel.view(), 1, 1, 0);
    const float W = s.width, H = s.height;
    ASSERT_GT(W, 2 * H + 8);
    using A = chart2::AxisX;
    const struct Case {
        const char* what;
        int32_t labelPos;
        double angle;
        int32_t staggerLines;
        float avail;
        int32_t mode, step;
        float band;
    } cases[] = {
        {"side by side", 0, 90, 2, 4 * W + 8, A::kLabelsNormal, 1, H},
        {"every second slot", 0, 90, 2, 2 * W + 4, A::kLabelsStaggered, 1, 2 * H},
        {"one stagger line", 0, 90, 1, 2 * W + 4, A::kLabelsNormal, 1, H},
        {"turned, every label", 0, 30, 2, 4 * H + 8, A::kLabelsRotated, 1, W},
        {"turned, every second", 0, 30, 2, 4 * std::floor(0.8f * H), A::kLabelsRotated, 2, W},
        {"turned, first and last", 0, 30, 2, H + 1, A::kLabelsRotated, -1, W},
        {"no room at all", 0, 30, 2, H / 2, A::kLabelsHidden, 1, 0},
        {"ROTATE at 180 is normal", 2, 180, 2, 4 * W, A::kLabelsNormal, 1, H},
        {"STAGGER asked", 3, 90, 3, 1000, A::kLabelsStaggered, 1, 3 * H},
    };
    for (const Case& c : cases) {
        x.labelPos = c.labelPos;
        x.labelAngle = c.angle;
        x.labelStaggerLines = c.staggerLines;
        x.Measure(dc, RectF{0, 0, c.avail, 100}, 1.0, 1.0, 0);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(x.labelMode, c.mode);
        EXPECT_EQ(x.labelStep, c.step);
        EXPECT_NEAR(x.labelBand, c.band, 1.5);
        EXPECT_EQ(x.labelMode == A::kLabelsRotated ? x.labelAngleUsed : 90.0, 90.0);
    }
    // A hidden axis takes no room.
    x.show = 0;
    x.Measure(dc, RectF{0, 0, 100, 100}, 1.0, 1.0, 0);
    EXPECT_EQ(x.thickness, 0);
    EXPECT_EQ(x.labelBand, 0);
}

TEST(Chart2AxisLayout, TitlesAtTheEndOverhangThePlot) {
    platform::GuiSession gui;
    platform::Image image(10, 10);
    platform::DeviceContext dc(image);
    OwnedChart chart;
    chart2::AxisX& x = *chart->GetFirstAxisX();
    chart2::AxisY& y = *chart->GetFirstAxisY();
    x.titlePos = y.titlePos = 2;  // END
    x.Measure(dc, RectF{0, 0, 300, 100}, 1.0, 1.0, 10);
    y.Measure(dc, RectF{0, 0, 300, 100}, 1.0, 1.0);
    EXPECT_EQ(x.endOverhang, static_cast<int32_t>(x.title.GetWidth()));
    EXPECT_EQ(y.endOverhang, static_cast<int32_t>(y.title.GetHeight()));
    EXPECT_GT(x.endOverhang, y.endOverhang);
    EXPECT_EQ(x.thickness, 3);  // no title band, no labels, no ticks
    // Tick and offset count across the axis, zoomed.
    x.line = 1;
    x.tickSize = 4;
    x.offset = 5;
    x.Measure(dc, RectF{0, 0, 300, 100}, 1.0, 2.0, 10);
    EXPECT_EQ(x.thickness, 3 + 8 + 10);
}

TEST(Chart2AxisLayout, GuideLineLabelsOnTheFarSide) {
    Scene s;
    s.p.legend.legendPos = Legend::kNone;
    s.p.titles.titlePos = Titles::kNone;
    s.Render();
    const RectF before = s.Layout().plot;
    auto* guide = new chart2::GuideLine;
    guide->startValue = 50;
    guide->label.text = u"limit value";
    guide->labelPos = 2;  // OUTSIDE2: beyond the plot's opposite side
    s.chart->GetFirstAxisY()->guideLines.Add(guide);
    s.Render();
    const RectF after = s.Layout().plot;
    EXPECT_EQ(s.p.axisYs.left.maxFarLabel, guide->labelWidth);
    EXPECT_GT(guide->labelWidth, 20);
    EXPECT_EQ(after.x, before.x);
    EXPECT_NEAR(after.x + after.width, 400 - guide->labelWidth, 0.01);
}

TEST(Chart2AxisLayout, ValueToPixelOfAnXAxis) {
    OwnedChart chart;
    chart2::AxisX& x = *chart->GetFirstAxisX();
    const RectF r{10, 0, 200, 50};
    const struct Case {
        int32_t type;
        double max, min, value;
        int32_t inset;
        float px;
    } cases[] = {
        {chart2::ValueFormat::kNumber, 100, 0, 50, 0, 110},
        {chart2::ValueFormat::kNumber, 100, 0, 50, 10, 110},
        {chart2::ValueFormat::kNumber, 100, 0, 0, 10, 20},
        {chart2::ValueFormat::kNumber, 5, 5, 9, 4, 14},
        {chart2::ValueFormat::kLog10, 1000, 1, 10, 0, 10 + 200.0f / 3},
        {chart2::ValueFormat::kLog10, 1000, 1, -4, 0, 10},
    };
    for (const Case& c : cases) {
        x.labels.valueFormat.type = c.type;
        x.max = c.max;
        x.min = c.min;
        EXPECT_NEAR(x.ValueToPixel(r, c.value, c.inset), c.px, 0.001) << c.value;
    }
}

TEST(Chart2AxisLayout, StackBuffersOnlyForStackingAxes) {
    OwnedChart chart;
    chart2::AxisXs& xs = chart->Props().axisXs;
    chart2::AxisX& stacked = *chart->GetFirstAxisX();
    auto* other = new chart2::AxisX;
    xs.top.Add(other);
    stacked.stackedColumnCount = 2;
    xs.AllocStackBuffers(true, true, 4);
    for (const auto& buffer : stacked.columnBuffers) EXPECT_EQ(buffer, std::vector<double>(4, 0.0));
    EXPECT_TRUE(stacked.areaBuffers[0].empty());
    EXPECT_TRUE(other->columnBuffers[0].empty());
    xs.FreeStackBuffers();
    EXPECT_TRUE(stacked.columnBuffers[0].empty());
}

TEST(Chart2Layout, NothingWithoutAFirstAxis) {
    Scene s;
    s.p.axisYs.left.DeleteAll();
    const platform::Image image = s.Render();
    EXPECT_TRUE(InkIn(image, {0, 0, 400, 300}).IsEmpty());
    EXPECT_EQ(s.Layout().plot, RectF{});
}

TEST(Chart2Layout, PaddingsShrinkTheInnerRectangle) {
    Scene s;
    s.p.head.paddingLeft = 7;
    s.p.head.paddingTop = 5;
    s.p.head.paddingRight = 3;
    s.p.head.paddingBottom = 1;
    s.Render(400, 300, 2.0, 1.0);
    EXPECT_EQ(s.Layout().inner, (RectF{14, 5, 400 - 20, 300 - 6}));
}

TEST(Chart2Layout, DataAreRangedAndPreparedOncePerChange) {
    Scene s;
    s.Render();
    const chart2::AxisY& y = *s.chart->GetFirstAxisY();
    EXPECT_EQ(s.p.datas.prepared, 1);
    EXPECT_EQ(y.max, 100);  // sample data up to 91
    EXPECT_EQ(y.labels.Size(), 6);
    s.p.datas.GetAt(1)->GetAt(2)->y = 500;  // not seen until the data change is told
    s.Render();
    EXPECT_EQ(y.max, 100);
    s.p.datas.ClearPrepared();
    s.Render();
    EXPECT_EQ(y.max, 600);
}

TEST(Chart2Tooltip, BoxPaintsBesideThePointerAndFlipsAtTheEdges) {
    const struct Case {
        float mx, my;
        bool flipX, pushedUp;
    } cases[] = {{100, 100, false, false}, {390, 100, true, false}, {100, 295, false, true}};
    for (const Case& c : cases) {
        Scene s;
        s.p.titles.titlePos = Titles::kNone;
        s.p.tooltip.fillColor = CNThemeColor(kGreen);
        s.p.tooltip.borderColor = CNThemeColor(kBlue);
        s.p.tooltip.tooltipTextColor = CNThemeColor(kRed);
        chart2::Chart& renderer = s.chart->GetRenderer();
        chart2::XY point;
        renderer.hoverValue = &point;
        renderer.tooltipText = u"    value 42    ";
        renderer.tooltipPoint = {c.mx, c.my};
        const platform::Image image = s.Render();
        const RectF box = s.Layout().tooltip;
        SCOPED_TRACE(c.mx);
        ASSERT_GT(box.width, 40.0f);
        EXPECT_EQ(box.x, c.flipX ? c.mx - box.width : c.mx + 15);
        EXPECT_EQ(box.y, c.pushedUp ? 300 - box.height : c.my + 15);
        // Filled inside, text in the middle, nothing to the left of the box.
        EXPECT_EQ(image.GetPixel(static_cast<int32_t>(box.x + 4), static_cast<int32_t>(box.y + box.height / 2)),
                  kGreen);
        EXPECT_TRUE(HasRed(
            image, {static_cast<int32_t>(box.x + box.width / 2 - 12), static_cast<int32_t>(box.y),
                    static_cast<int32_t>(box.x + box.width / 2 + 12), static_cast<int32_t>(box.y + box.height)}));
        if (!c.flipX) {
            EXPECT_EQ(image.GetPixel(static_cast<int32_t>(box.x) - 3, static_cast<int32_t>(box.y + 5)), kWhite);
        }
    }
    // Without a value under the pointer, or with ShowTooltip off, there is no box.
    Scene s;
    s.chart->GetRenderer().tooltipText = u"x";
    s.Render();
    EXPECT_EQ(s.Layout().tooltip.width, 0.0f);
}

TEST(Chart2Layout, APieTakesNoAxisRoom) {
    Scene s;
    s.chart->SetChartType(chart2::Chart::kPie);
    s.p.titles.titlePos = Titles::kNone;
    s.p.legend.legendPos = Legend::kBottom;
    s.Render();
    const RectF plot = s.Layout().plot;
    EXPECT_EQ(plot.x, 20.0f);  // the bottom legend's side margins only
    EXPECT_EQ(plot.y, 3.0f);
    EXPECT_EQ(s.p.legend.columns, 5);  // one item per category
}

}  // namespace
