// The chart's data model: construction by class id, the first axes, the design-time sample,
// axis names, the side collections, series points, copies and the small value helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "chart2/chart2.h"
#include "chart2/chart2_test_support.h"
#include "core/class_registry.h"
#include "core/object_class_registrations.h"
#include "objects/objects_test_support.h"

namespace {

using chart2::kNoValue;

using chart2_test::OwnedChart;

TEST(Chart2Model, ClassIdMakesAChartWithTwoFirstAxesAndNoSeries) {
    ASSERT_TRUE(chart2::BindChart2Class());
    ASSERT_TRUE(core::RegisterObjectClasses());
    CNObject* object = CPanelControls::CreateObjectByClassId(platform::String(u"Chart2"));
    ASSERT_NE(object, nullptr);
    auto* chart = dynamic_cast<CNPChart2*>(object);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->GetClassName(), platform::String(u"Chart2"));

    const auto& p = chart->Props();
    ASSERT_EQ(p.axisXs.bottom.size(), 1u);
    ASSERT_EQ(p.axisYs.left.size(), 1u);
    EXPECT_TRUE(p.axisXs.top.empty());
    EXPECT_TRUE(p.axisYs.right.empty());
    const chart2::AxisX* x = p.axisXs.bottom.GetAt(0);
    const chart2::AxisY* y = p.axisYs.left.GetAt(0);
    EXPECT_EQ(x->title.text, platform::String(u"AxisX"));
    EXPECT_EQ(y->title.text, platform::String(u"AxisY"));
    EXPECT_EQ(x->position, chart2::kBottom);
    EXPECT_EQ(y->position, chart2::kLeft);
    EXPECT_EQ(x->startGap, 3);
    EXPECT_EQ(y->startGap, 3);
    EXPECT_EQ(x->divs, -1);
    EXPECT_EQ(y->divs, 5);
    EXPECT_EQ(x->line, 0);
    EXPECT_EQ(y->line, 0);
    EXPECT_EQ(x->defaultMax, 100.0);
    EXPECT_EQ(y->defaultMin, 0.0);
    EXPECT_TRUE(p.datas.empty());
    EXPECT_EQ(chart->GetRenderer().kind, chart2::Chart::kStandard);
    EXPECT_EQ(p.grid.gridAxisX, x);
    EXPECT_EQ(p.grid.gridAxisY, y);
    EXPECT_EQ(p.datas.firstAxisX, x);
    EXPECT_EQ(p.datas.palette, &p.palette);
    EXPECT_EQ(p.legend.palette, &p.palette);
    ASSERT_EQ(p.palette.colors.size(), 12u);
    EXPECT_EQ(p.palette.colors[0].GetColor(), 0x00DF9971u);  // #7199DF as 0x00BBGGRR
    // The defaults the block gives the rest of the chart.
    EXPECT_EQ(p.titles.titlePos, 2);
    EXPECT_EQ(p.titles.title.text, platform::String(u"Title"));
    EXPECT_EQ(p.titles.title.font.logFont.height, -15);
    EXPECT_EQ(p.legend.legendItem.font.logFont.height, -11);
    EXPECT_EQ(p.datas.valueFont.logFont.height, -9);
    EXPECT_EQ(p.datas.pieStartAngle, -90.0);
    EXPECT_EQ(p.grid.gridX.line, 1);
    EXPECT_EQ(p.grid.gridY.divType, 1);
    EXPECT_EQ(p.tooltip.border, 1);
    object->Release();
    core::UnregisterObjectClasses();
}

TEST(Chart2Model, DesignModeAttachFillsTheSampleAndRunModeLeavesItEmpty) {
    for (bool design : {true, false}) {
        SCOPED_TRACE(design ? "design" : "run");
        objects_test::FakeView view;
        view.designMode = design;
        OwnedChart chart;
        chart->AttachToView(nullptr, &view, false);
        const auto& p = chart->Props();
        if (!design) {
            EXPECT_TRUE(p.datas.empty());
            EXPECT_TRUE(p.axisXs.bottom.GetAt(0)->labels.empty());
            continue;
        }
        const chart2::AxisX* x = p.axisXs.bottom.GetAt(0);
        EXPECT_EQ(x->labels.useLabels, 1);
        ASSERT_EQ(x->labels.size(), 5u);
        EXPECT_EQ(x->labels.GetAt(4)->text, platform::String(u"label5"));
        EXPECT_EQ(x->labels.GetAt(0)->value, kNoValue);
        EXPECT_EQ(x->GetCategoryCount(), 5);
        ASSERT_EQ(p.datas.size(), 2u);
        const chart2::Data* second = p.datas.GetAt(1);
        EXPECT_EQ(second->name.text, platform::String(u"Column2"));
        EXPECT_EQ(second->renderType, static_cast<int32_t>(chart2::RenderType::Column));
        EXPECT_EQ(second->axisX, x);
        EXPECT_EQ(second->axisY, p.axisYs.left.GetAt(0));
        ASSERT_EQ(second->size(), 5u);
        EXPECT_EQ(second->GetAt(2)->y, 91.0);
        EXPECT_EQ(second->GetAt(2)->x, 3.0);
    }
}

TEST(Chart2Model, AxesAreFoundAndNamedBySideLetterAndPlace) {
    OwnedChart chart;
    auto& p = chart->Props();
    chart2::AxisX* b1 = p.axisXs.bottom.GetAt(0);
    chart2::AxisY* l1 = p.axisYs.left.GetAt(0);
    EXPECT_EQ(chart->FindAxis(u"B1"), b1);
    EXPECT_EQ(chart->FindAxis(u"L1"), l1);
    EXPECT_EQ(chart->FindAxis(u""), b1);
    for (auto none : {u"T1", u"B0", u"X1", u"B2", u"Bx", u"R1", u"L-1"}) EXPECT_EQ(chart->FindAxis(none), nullptr);

    auto* b2 = new chart2::AxisX;
    p.axisXs.bottom.Add(b2);
    auto* t1 = new chart2::AxisX;
    p.axisXs.top.Add(t1);
    auto* r1 = new chart2::AxisY;
    p.axisYs.right.Add(r1);
    // The collection gives the side, and the start gap only to its first axis.
    EXPECT_EQ(b2->position, chart2::kBottom);
    EXPECT_EQ(b2->startGap, 0);
    EXPECT_EQ(t1->position, chart2::kTop);
    EXPECT_EQ(t1->startGap, 3);
    EXPECT_EQ(r1->position, chart2::kRight);

    const struct {
        chart2::Axis* axis;
        const char16_t* name;
    } names[] = {{b1, u"B1"}, {b2, u"B2"}, {t1, u"T1"}, {l1, u"L1"}, {r1, u"R1"}, {nullptr, u""}};
    for (const auto& c : names) {
        SCOPED_TRACE(platform::String(c.name).ToUtf8());
        EXPECT_EQ(chart->GetAxisName(c.axis), platform::String(c.name));
        if (c.axis) {
            EXPECT_EQ(chart->FindAxis(c.name), c.axis);
        }
    }
    chart2::AxisX* detached = p.axisXs.bottom.DetachAt(1);
    EXPECT_EQ(chart->GetAxisName(detached), platform::String());
    delete detached;

    // With Bottom empty, the first X axis and the empty name are the first top axis.
    p.axisXs.bottom.DeleteAll();
    EXPECT_EQ(chart->GetFirstAxisX(), t1);
    EXPECT_EQ(chart->FindAxis(u""), t1);
    p.axisXs.top.DeleteAll();
    EXPECT_EQ(chart->GetFirstAxisX(), nullptr);
    EXPECT_EQ(chart->FindAxis(u""), nullptr);
    p.grid.gridAxisX = nullptr;
    p.datas.firstAxisX = nullptr;
}

TEST(Chart2Model, SeriesPointsNumberTheirCategoriesAndBubblesScale) {
    chart2::Data series;
    series.AddXY(nullptr, 40.0, 1.0);
    series.AddValue(u"first", 5.0);
    series.AddValue(nullptr, 6.0);
    EXPECT_EQ(series.GetAt(1)->x, 2.0);  // the count before it + 1, whatever earlier X values were
    EXPECT_EQ(series.GetAt(2)->x, 3.0);
    EXPECT_EQ(series.GetAt(1)->z, kNoValue);
    EXPECT_EQ(series.GetAt(1)->percent, kNoValue);
    EXPECT_EQ(series.GetAt(1)->color, CNThemeColor::kNoColor);
    EXPECT_STREQ(reinterpret_cast<const char*>(series.GetAt(1)->GetComment()), reinterpret_cast<const char*>(u"first"));
    EXPECT_EQ(series.GetAt(2)->GetComment(), nullptr);
    EXPECT_EQ(series.isXY, 0);

    series.anchorSize = 7;
    series.bubbleMinValue = 10.0;
    series.bubbleMaxValue = 20.0;
    series.bubbleMinSize = 6;
    series.bubbleMaxSize = 50;
    const struct {
        int32_t showBubble;
        double z;
        int32_t size;
    } cases[] = {
        {0, 15.0, 7},   {0, kNoValue, 7}, {1, kNoValue, 7}, {1, 10.0, 6},
        {1, 20.0, 50},  {1, 15.0, 28},    {1, 30.0, 94},  // outside the value range extrapolates
        {1, 12.55, 17},                                   // 0.255 x 44 = 11.22, truncated
    };
    for (const auto& c : cases) {
        series.showBubble = c.showBubble;
        EXPECT_EQ(series.GetBubbleSize(c.z), c.size) << c.showBubble << " " << c.z;
    }
    // An empty value range has no share to scale by: the least size, not an overflowed int.
    series.showBubble = 1;
    series.bubbleMaxValue = series.bubbleMinValue;
    EXPECT_EQ(series.GetBubbleSize(15.0), 6);
    EXPECT_EQ(series.GetBubbleSize(10.0), 6);
}

TEST(Chart2Model, CopiesOwnTheirTextsAndKeepTheSourceAxes) {
    OwnedChart chart;
    auto& p = chart->Props();
    chart2::AxisX* x = p.axisXs.bottom.GetAt(0);
    x->labels.AddLabel(platform::String(u"long label"), 2.0);
    x->guideLines.Add(new chart2::GuideLine);
    x->guideLines.GetAt(0)->label.text = u"limit";
    x->guideLines.GetAt(0)->labelWidth = 30;
    x->title.font.averageWidth = 9;
    x->columnBuffers[0].assign(4, 1.0);
    x->summaries.stackMax = 8.0;

    auto* series = new chart2::Data;
    series->axisX = x;
    series->AddValue(u"comment", 1.0);
    series->regressionCoefficients = {1.0, 2.0};
    p.datas.Add(series);

    {
        chart2::Data copy(*series);
        EXPECT_EQ(copy.axisX, x);
        EXPECT_TRUE(copy.regressionCoefficients.empty());
        ASSERT_EQ(copy.size(), 1u);
        EXPECT_NE(copy.GetAt(0), series->GetAt(0));
    }  // the copy and its comment go here
    EXPECT_EQ(series->GetAt(0)->comment, platform::String(u"comment"));

    chart2::Xs side(chart2::kBottom);
    side = p.axisXs.bottom;
    ASSERT_EQ(side.size(), 1u);
    const chart2::AxisX* copied = side.GetAt(0);
    EXPECT_NE(copied, x);
    EXPECT_EQ(copied->labels.longestLabel, platform::String(u"long label"));
    EXPECT_EQ(copied->labels.labelsHaveValues, 1);
    ASSERT_EQ(copied->guideLines.size(), 1u);
    EXPECT_EQ(copied->guideLines.GetAt(0)->label.text, platform::String(u"limit"));
    EXPECT_EQ(copied->guideLines.GetAt(0)->labelWidth, 0);  // measured again
    EXPECT_EQ(copied->title.font.averageWidth, CNFont::kWidthNotMeasured);
    EXPECT_TRUE(copied->columnBuffers[0].empty());
    EXPECT_EQ(copied->summaries.stackMax, 8.0);

    // Series list changes leave the data unprepared.
    p.datas.prepared = 1;
    p.datas.DeleteAt(0);
    EXPECT_EQ(p.datas.prepared, 0);
    // Deleting labels forgets the longest one.
    x->labels.DeleteAll();
    EXPECT_EQ(x->labels.longestLabel, platform::String());
}

TEST(Chart2Model, RangesAnglesAndYPixels) {
    chart2::AxisY y;
    y.UpdateDataRange(5.0, kNoValue);
    y.UpdateDataRange(3.0, 2.0);
    y.UpdateDataRange(kNoValue, -1.0);
    EXPECT_EQ(y.dataMax, 5.0);
    EXPECT_EQ(y.dataMin, -1.0);
    y.stackGroup = 4;
    y.ResetComputed();
    EXPECT_EQ(y.dataMax, kNoValue);
    EXPECT_EQ(y.stackGroup, -1);

    const chart2::RectF rect{0.0f, 10.0f, 50.0f, 100.0f};
    y.min = 0.0;
    y.max = 50.0;
    EXPECT_FLOAT_EQ(y.ValueToPixel(rect, 0.0, 0), 110.0f);
    EXPECT_FLOAT_EQ(y.ValueToPixel(rect, 25.0, 10), 60.0f);  // bottom 100, span 80
    EXPECT_FLOAT_EQ(y.ValueToPixel(rect, 50.0, 0), 10.0f);
    y.labels.valueFormat.type = chart2::ValueFormat::kLog10;
    y.min = 1.0;
    y.max = 100.0;
    EXPECT_FLOAT_EQ(y.ValueToPixel(rect, 10.0, 0), 60.0f);
    EXPECT_FLOAT_EQ(y.ValueToPixel(rect, 0.0, 0), 110.0f);  // not above 0: as 1
    EXPECT_FLOAT_EQ(y.ValueToPixel(rect, -5.0, 0), 110.0f);
    y.max = y.min;
    EXPECT_FLOAT_EQ(y.ValueToPixel(rect, 10.0, 5), 105.0f);

    const struct {
        double in, out;
    } angles[] = {{370.0, 10.0}, {-90.0, 270.0}, {0.0, 0.0}, {720.0, 0.0}, {-450.0, 270.0}};
    for (const auto& a : angles) EXPECT_DOUBLE_EQ(chart2::NormalizeAngle(a.in), a.out) << a.in;

    EXPECT_TRUE(chart2::RectContainsX(rect, -1.0f));
    EXPECT_FALSE(chart2::RectContainsX(rect, -1.5f));
    EXPECT_TRUE(chart2::RectContainsY(rect, 111.0f));
    EXPECT_FALSE(chart2::RectContainsY(rect, 111.5f));
}

TEST(Chart2Model, ChartTypeReplacesTheRendererOnlyForANewKind) {
    OwnedChart chart;
    chart2::Chart* before = &chart->GetRenderer();
    chart->Props().datas.prepared = 1;
    chart->SetChartType(chart2::Chart::kStandard);
    EXPECT_EQ(&chart->GetRenderer(), before);
    EXPECT_EQ(chart->Props().datas.prepared, 1);
    chart->SetChartType(chart2::Chart::kPie);
    EXPECT_EQ(chart->GetRenderer().kind, chart2::Chart::kPie);
    EXPECT_EQ(chart->Props().datas.prepared, 0);
    chart->SetChartType(7);  // no renderer of that kind: the current one stays
    EXPECT_EQ(chart->GetRenderer().kind, chart2::Chart::kPie);
}

}  // namespace
