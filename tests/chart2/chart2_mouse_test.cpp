// The chart answering the mouse on painted off-screen images: legend items' rectangles, a left
// click on an item hiding and showing its series, other buttons only raising events, value
// clicks naming the value (the series painted last first), hover with its end event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart2/chart2.h"
#include "chart2/chart2_test_support.h"

namespace {

using chart2::RectF;
using chart2::RenderType;
using chart2_test::kBlue;
using chart2_test::kGreen;
using chart2_test::kRed;

// The chart's own events (not the common ones) with their arguments as text, in the order raised.
struct RecordingChart : CNPChart2 {
    bool CallEvent(std::u16string_view name, std::initializer_list<CNValue*> arguments) override {
        const bool own = name.find(u"Legend") != name.npos || name.find(u"ChartValue") != name.npos;
        if (!own) return CNPChart2::CallEvent(name, arguments);
        std::u16string line(name);
        for (CNValue* v : arguments) line += u"|" + std::u16string(v->GetTextOrEmpty().view());
        events.push_back(line);
        return true;
    }
    std::vector<std::u16string> events;
};

struct MouseScene : chart2_test::PlotScene {
    RecordingChart* rec = new RecordingChart;

    MouseScene() {
        // The scene's own chart is swapped for the recording one, with the same settings.
        chart.chart->Release();
        chart.chart = rec;
        Reset();
    }
    void Reset() {
        auto& props = rec->Props();
        props.titles.titlePos = chart2::Titles::kNone;
        rec->GetFirstAxisX()->labels.useLabels = 1;
        for (const char16_t* text : {u"a", u"b", u"c", u"d"})
            rec->GetFirstAxisX()->labels.AddLabel(platform::String(text), chart2::kNoValue);
        auto& ya = *rec->GetFirstAxisY();
        ya.adjustMax = ya.adjustMin = 0;
        ya.defaultMax = 100;
        ya.defaultMin = 0;
        for (auto [name, colour] : {std::pair{u"First", kRed}, {u"Second", kGreen}}) {
            auto* series = new chart2::Data;
            series->name.text = name;
            series->dataColor = CNThemeColor(colour);
            series->axisX = rec->GetFirstAxisX();
            series->axisY = rec->GetFirstAxisY();
            for (double v : {40.0, 60.0, 80.0, 20.0}) series->AddValue(nullptr, v);
            props.datas.Add(series);
        }
    }
    void Paint() {
        rec->Props().datas.ClearPrepared();
        platform::DeviceContext dc(image);
        rec->Draw(&dc, platform::Rect{0, 0, 400, 300}, 1.0, 1.0);
    }
    chart2::Data& Series(int32_t i) { return *rec->Props().datas.GetAt(i); }
    static int32_t Mid(float start, float length) { return static_cast<int32_t>(start + length / 2); }
};

TEST(Chart2Mouse, LeftClickOnALegendItemHidesAndShowsItsSeries) {
    MouseScene s;
    s.Paint();
    const RectF item = s.Series(1).legendRect;
    ASSERT_GT(item.width, 0.0f);
    EXPECT_GE(item.y, s.Series(0).legendRect.y + s.Series(0).legendRect.height - 0.5f);
    const int32_t x = MouseScene::Mid(item.x, item.width), y = MouseScene::Mid(item.y, item.height);
    s.rec->OnLButtonUp(0, x, y);
    EXPECT_EQ(s.Series(1).show, 0);
    s.Paint();
    // Still listed, in grey, so it can be shown again.
    EXPECT_GT(s.Series(1).legendRect.width, 0.0f);
    s.rec->OnLButtonUp(0, x, y);
    EXPECT_EQ(s.Series(1).show, 1);
    const std::vector<std::u16string> expected{
        u"OnLegendShowDataChanged|1|Second|F", u"OnMouseClickLegendItem|1|1|Second",
        u"OnLegendShowDataChanged|1|Second|T", u"OnMouseClickLegendItem|1|1|Second"};
    EXPECT_EQ(s.rec->events, expected);

    // The right button only tells.
    s.rec->events.clear();
    s.rec->OnRButtonUp(0, x, y);
    EXPECT_EQ(s.Series(1).show, 1);
    EXPECT_EQ(s.rec->events, std::vector<std::u16string>{u"OnMouseClickLegendItem|3|1|Second"});
}

TEST(Chart2Mouse, AValueClickNamesTheValueAndItsSeries) {
    MouseScene s;
    s.rec->OnLButtonUp(0, 100, 100);  // before any paint nothing is hit
    EXPECT_TRUE(s.rec->events.empty());
    s.Paint();
    const RectF bar = s.Series(1).GetAt(2)->rect;
    s.rec->OnLButtonUp(0, MouseScene::Mid(bar.x, bar.width), MouseScene::Mid(bar.y, bar.height));
    s.rec->OnLButtonDblClk(0, MouseScene::Mid(bar.x, bar.width), MouseScene::Mid(bar.y, bar.height));
    // x is the value's own X (its position + 1), z none.
    const std::vector<std::u16string> expected{u"OnMouseClickChartValue|1|1|Second|c|2|3|80||",
                                               u"OnMouseDblClickChartValue|1|1|Second|c|2|3|80||"};
    EXPECT_EQ(s.rec->events, expected);
}

TEST(Chart2Mouse, TheSeriesPaintedLastWinsAndLinePointsAreHitWithinThreePixels) {
    MouseScene s;
    s.Series(1).renderType = static_cast<int32_t>(RenderType::Line);
    s.Series(1).GetAt(0)->y = 20;  // inside the first column
    s.Paint();
    chart2::ChartHit hit;
    const RectF point = s.Series(1).GetAt(0)->rect;
    ASSERT_TRUE(s.rec->HitTestValue(static_cast<int32_t>(point.x) + 2, static_cast<int32_t>(point.y), hit));
    EXPECT_EQ(hit.data, &s.Series(1));
    EXPECT_EQ(hit.valueIndex, 0);
    // Further off the line point, still on the column.
    ASSERT_TRUE(s.rec->HitTestValue(static_cast<int32_t>(point.x), static_cast<int32_t>(point.y) + 6, hit));
    EXPECT_EQ(hit.data, &s.Series(0));
}

TEST(Chart2Mouse, HoverFiresOncePerValueAndEndsWhenThePointerLeaves) {
    MouseScene s;
    s.rec->hasHoverHandler = 1;
    s.Paint();
    const RectF bar = s.Series(0).GetAt(1)->rect;
    const int32_t x = MouseScene::Mid(bar.x, bar.width), y = MouseScene::Mid(bar.y, bar.height);
    s.rec->OnMouseMove(0, x, y);
    s.rec->OnMouseMove(0, x + 1, y);
    EXPECT_EQ(s.rec->GetRenderer().hoverValue, s.Series(0).GetAt(1));
    EXPECT_FALSE(s.rec->GetRenderer().tooltipText.IsEmpty());
    s.rec->OnMouseOut(0, x, y);
    EXPECT_EQ(s.rec->GetRenderer().hoverValue, nullptr);
    ASSERT_EQ(s.rec->events.size(), 2u);
    EXPECT_EQ(s.rec->events[0].substr(0, 23), u"OnMouseHoverChartValue|");
    EXPECT_NE(s.rec->events[0].find(u"|0|First|b|1|2|60"), std::u16string::npos);
    EXPECT_EQ(s.rec->events[1], u"OnMouseHoverChartValue||-1|||-1||||");
}

// A totaled pie's slices are category totals of no series: the hover takes the chart's template
// and names no series.
TEST(Chart2Mouse, HoverOnATotaledPieSliceUsesTheChartTemplate) {
    MouseScene s;
    s.rec->SetChartType(1);
    s.rec->Props().datas.totaledPie = 1;
    s.rec->Props().datas.stackedPie = 0;
    s.rec->hasHoverHandler = 1;
    s.Paint();
    const auto& pie = static_cast<const chart2::ChartPie&>(s.rec->GetRenderer());
    ASSERT_EQ(pie.rings.size(), 1u);
    const RectF r = pie.pieRect;
    // Right of the centre, half way out: the first category's slice runs clockwise from the top.
    const int32_t x = static_cast<int32_t>(r.x + r.width * 0.75f), y = static_cast<int32_t>(r.y + r.height * 0.4f);
    s.rec->OnMouseMove(0, x, y);
    ASSERT_NE(s.rec->GetRenderer().hoverValue, nullptr);
    EXPECT_FALSE(s.rec->GetRenderer().tooltipText.IsEmpty());
    ASSERT_EQ(s.rec->events.size(), 1u);
    const std::u16string head = u"OnMouseHoverChartValue|" + std::u16string(s.rec->GetRenderer().tooltipText.view());
    EXPECT_EQ(s.rec->events[0].substr(0, head.size() + 15), head + u"|-1||a|-1|0|80|");
}

}  // namespace
