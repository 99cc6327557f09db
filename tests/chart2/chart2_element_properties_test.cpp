// The elements' properties by name: round trips per kind, choice and three-state words, the
// format prefixes, series axes by name, guide-line special values and unknown names.
#include <gtest/gtest.h>

#include <variant>

#include "chart2/chart2.h"
#include "chart2/chart2_test_support.h"

namespace {

using chart2_test::Number;
using chart2_test::OwnedChart;
using chart2_test::Text;

// A value to set, and what reading the name back gives: a text or a number.
struct Case {
    const char16_t* name;
    CNValue in;
    std::variant<const char16_t*, double> out;
};

template <typename Get>
void ExpectReadsBack(const Case& c, Get get) {
    SCOPED_TRACE(platform::String(c.name).ToUtf8());
    CNValue read;
    ASSERT_TRUE(get(c.name, read));
    if (std::holds_alternative<double>(c.out)) {
        EXPECT_EQ(read.GetNumber(0), std::get<double>(c.out));
    } else {
        EXPECT_EQ(read.GetText(0), platform::String(std::get<const char16_t*>(c.out)));
    }
}

TEST(Chart2ElementProperties, AxisNamesRoundTrip) {
    chart2::AxisY axis;
    const Case cases[] = {
        {u"Show", Number(0), 0.0},
        {u"ShowLabel", Text(u"F"), 0.0},
        {u"Title", Text(u"Pressure"), u"Pressure"},
        {u"TitleColor", Text(u"#102030"), u"#102030"},
        {u"TitleColor", Text(u"@ChartTextColor"), u"@ChartTextColor"},
        {u"TitlePos", Text(u"end"), u"END"},
        {u"Unit", Text(u"kPa"), u"kPa"},
        {u"Line", Text(u"TICK"), u"TICK"},
        {u"LineWidth", Number(3.9), 3.0},
        {u"TickSize", Number(-2.5), -2.0},
        {u"Divs", Number(4), 4.0},
        {u"AdjustMax", Text(u"OVERLIMIT"), u"OVERLIMIT"},
        {u"AdjustMin", Text(u"none"), u"NONE"},
        {u"DefaultMax", Number(250.5), 250.5},
        {u"DefaultMin", Number(-3), -3.0},
        {u"Offset", Number(7), 7.0},
        {u"LabelPos", Text(u"rotate"), u"ROTATE"},
        {u"LabelPos", Text(u"SIDEWAYS"), u"AUTO"},  // not a word of the list
        {u"LabelAngle", Number(45), 45.0},
        {u"LabelStaggerLines", Number(3), 3.0},
        {u"LabelColor", Text(u"#FF0000"), u"#FF0000"},
        {u"LabelFont", Text(u"Arial,-14"), u"Arial,-14,0,400,0,0,0,0,0"},
        {u"TitleFont", Text(u"Arial,-20,0,700"), u"Arial,-20,0,700,0,0,0,0,0"},
        {u"ValueDecimals", Number(3), 3.0},
        {u"ValueHeader", Text(u"$"), u"$"},
        {u"ValueFooter", Text(u"!"), u"!"},
        {u"ValueZeroSuppress", Number(0), 0.0},
        {u"ValueScale", Number(0), 0.0},
        {u"ValueScaleUnit", Text(u"Sec=1;Min=60"), u"Sec=1;Min=60"},
        {u"ValueScaleMaxRecursion", Number(4), 4.0},
        {u"ValueType", Text(u"LOG10"), u"LOG10"},
        {u"ValueDefaultFormat", Number(0), 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(axis.SetPropertyByName(c.name, c.in)) << platform::String(c.name).ToUtf8();
        ExpectReadsBack(c, [&](const char16_t* n, CNValue& v) { return axis.GetPropertyByName(n, v); });
    }
    EXPECT_EQ(axis.labels.valueFormat.decimals, 3);
    EXPECT_TRUE(axis.labels.valueFormat.IsLog10());
}

TEST(Chart2ElementProperties, AxisSettersMarkTheTitleAndKeepReadOnlyAndUnknownNames) {
    chart2::AxisX axis;
    for (auto name : {u"Title", u"TitleFont", u"TitlePos"}) {
        axis.title.size = {40.0f, 12.0f};
        ASSERT_TRUE(axis.SetPropertyByName(name, Text(u"x")));
        EXPECT_FALSE(axis.title.IsMeasured()) << platform::String(name).ToUtf8();
    }
    axis.labels.valueFormat.unitsDirty = 0;
    ASSERT_TRUE(axis.SetPropertyByName(u"ValueScaleUnit", Text(u"K=1000")));
    EXPECT_EQ(axis.labels.valueFormat.unitsDirty, 1);

    axis.max = 80.0;
    CNValue read = Text(u"untouched");
    EXPECT_TRUE(axis.GetPropertyByName(u"Max", read));
    EXPECT_EQ(read.GetNumber(0), 80.0);
    EXPECT_FALSE(axis.SetPropertyByName(u"Max", Number(5)));
    EXPECT_FALSE(axis.SetPropertyByName(u"Min", Number(5)));
    EXPECT_EQ(axis.max, 80.0);
    for (auto unknown : {u"ValueX", u"Value", u"title", u"Titles", u"", u"Position"}) {
        SCOPED_TRACE(platform::String(unknown).ToUtf8());
        CNValue value = Text(u"untouched");
        EXPECT_FALSE(axis.SetPropertyByName(unknown, Number(1)));
        EXPECT_FALSE(axis.GetPropertyByName(unknown, value));
        EXPECT_EQ(value.GetText(0), platform::String(u"untouched"));
    }
}

TEST(Chart2ElementProperties, SeriesNamesRoundTrip) {
    OwnedChart owner;
    chart2::Data series;
    const Case cases[] = {
        {u"Show", Number(0), 0.0},
        {u"Name", Text(u"Flow"), u"Flow"},
        {u"RenderType", Text(u"line"), u"LINE"},
        {u"DataColor", Text(u"#00FF00"), u"#00FF00"},
        {u"FillStyle", Text(u"CROSS"), u"CROSS"},
        {u"FillStyle", Text(u"GD_CENTER2"), u"GD_CENTER2"},
        {u"FillStyle", Text(u"SOLID"), u"SOLID"},
        {u"FillStyle", Text(u"PLAID"), u"SOLID"},
        {u"LineType", Text(u"CURVE"), u"CURVE"},
        {u"LineWidth", Number(2), 2.0},
        {u"LineStyle", Text(u"DASHDOT"), u"DASHDOT"},
        {u"AnchorType", Text(u"TRIANGLE"), u"TRIANGLE"},
        {u"AnchorSize", Number(9), 9.0},
        {u"AnchorFill", Number(1), 1.0},
        {u"ShowBubble", Text(u"TRUE"), 1.0},
        {u"BubbleMaxSize", Number(40), 40.0},
        {u"BubbleMinSize", Number(4), 4.0},
        {u"BubbleMaxValue", Number(9.5), 9.5},
        {u"BubbleMinValue", Number(0.5), 0.5},
        {u"ShowValue", Text(u"DEFAULT"), u"DEFAULT"},
        {u"ShowValue", Text(u"TRUE"), u"T"},
        {u"ShowValue", Text(u"0"), u"F"},
        {u"RotateValue", Text(u"AUTO"), u"AUTO"},
        {u"RotateValue", Text(u"1"), u"T"},
        {u"ValuePos", Text(u"OUTSIDE"), u"OUTSIDE"},
        {u"InsideValueColor", Text(u"#000000"), u"#000000"},
        {u"OutsideValueColor", Text(u"@TextColor"), u"@TextColor"},
        {u"UnitX", Text(u"s"), u"s"},
        {u"UnitY", Text(u"m"), u"m"},
        {u"UnitZ", Text(u"kg"), u"kg"},
        {u"TooltipDisplayFormat", Text(u"$LY$"), u"$LY$"},
        {u"TooltipDisplayFormatPie", Text(u"$P$"), u"$P$"},
        {u"ShowRegressionLine", Number(1), 1.0},
        {u"RegressionLineDrawArea", Text(u"CHART"), u"CHART"},
        {u"RegressionLineColor", Text(u"#0000FF"), u"#0000FF"},
        {u"RegressionLineWidth", Number(2), 2.0},
        {u"RegressionLineStyle", Text(u"DOT"), u"DOT"},
        {u"TargetOfPie", Number(0), 0.0},
        {u"XValueDecimals", Number(2), 2.0},
        {u"ZValueHeader", Text(u"z="), u"z="},
        {u"YValueFooter", Text(u"%"), u"%"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(series.SetPropertyByName(*owner.chart, c.name, c.in)) << platform::String(c.name).ToUtf8();
        ExpectReadsBack(c, [&](const char16_t* n, CNValue& v) { return series.GetPropertyByName(*owner.chart, n, v); });
    }
    EXPECT_EQ(series.xFormat.decimals, 2);
    EXPECT_EQ(series.zFormat.header, platform::String(u"z="));

    // "CROSS" is word 5: a pattern, number 4.
    ASSERT_TRUE(series.SetPropertyByName(*owner.chart, u"FillStyle", Text(u"CROSS")));
    EXPECT_EQ(series.fillStyle, (chart2::FillStyle{2, 4}));
    // "Value..." and "YValue..." reach the same format; "ValuePos" is the series' own.
    ASSERT_TRUE(series.SetPropertyByName(*owner.chart, u"ValueDecimals", Number(5)));
    CNValue read;
    ASSERT_TRUE(series.GetPropertyByName(*owner.chart, u"YValueDecimals", read));
    EXPECT_EQ(read.GetNumber(0), 5.0);
    EXPECT_EQ(series.xFormat.decimals, 2);
    ASSERT_TRUE(series.SetPropertyByName(*owner.chart, u"ValuePos", Text(u"INSIDETOP")));
    EXPECT_EQ(series.valuePos, 1);
    EXPECT_FALSE(series.SetPropertyByName(*owner.chart, u"ValueColour", Number(1)));
    EXPECT_FALSE(series.SetPropertyByName(*owner.chart, u"WValueDecimals", Number(1)));
    EXPECT_FALSE(series.SetPropertyByName(*owner.chart, u"name", Number(1)));
}

TEST(Chart2ElementProperties, SeriesAxesAreTakenByNameOnlyInTheirDirection) {
    OwnedChart owner;
    CNPChart2& chart = *owner.chart;
    auto& p = chart.Props();
    auto* b2 = new chart2::AxisX;
    p.axisXs.bottom.Add(b2);
    auto* r1 = new chart2::AxisY;
    p.axisYs.right.Add(r1);
    chart2::AxisX* b1 = p.axisXs.bottom.GetAt(0);
    chart2::AxisY* l1 = p.axisYs.left.GetAt(0);

    chart2::Data series;
    series.axisX = b1;
    series.axisY = l1;
    const struct {
        const char16_t* name;
        CNValue in;
        chart2::Axis* x;
        chart2::Axis* y;
    } steps[] = {
        {u"AxisY", Text(u"R1"), b1, r1}, {u"AxisY", Text(u"B1"), b1, r1},  // an X axis: kept
        {u"AxisY", Text(u"L2"), b1, r1},                                   // past the end: kept
        {u"AxisY", CNValue(), b1, r1},                                     // empty names the first X axis: kept
        {u"AxisX", Text(u"B2"), b2, r1}, {u"AxisX", Text(u"L1"), b2, r1},
        {u"AxisX", CNValue(), b1, r1},  // empty: the first X axis
    };
    for (const auto& s : steps) {
        EXPECT_TRUE(series.SetPropertyByName(chart, s.name, s.in));
        EXPECT_EQ(series.axisX, s.x);
        EXPECT_EQ(series.axisY, s.y);
    }
    CNValue read;
    ASSERT_TRUE(series.GetPropertyByName(chart, u"AxisY", read));
    EXPECT_EQ(read.GetText(0), platform::String(u"R1"));
    series.axisX = b2;
    ASSERT_TRUE(series.GetPropertyByName(chart, u"AxisX", read));
    EXPECT_EQ(read.GetText(0), platform::String(u"B2"));
}

TEST(Chart2ElementProperties, GuideLineValuesAndSpecialTexts) {
    chart2::GuideLine line;
    const Case cases[] = {
        {u"StartValue", Text(u"MAX"), u"MAX"},
        {u"StartValue", Text(u"MIN"), u"MIN"},
        {u"StartValue", Number(12.5), 12.5},
        {u"EndValue", Text(u"NULL"), u"NULL"},
        {u"EndValue", Text(u"max"), 0.0},  // special texts are exact; "max" reads as the number 0
        {u"LineColor", Text(u"#123456"), u"#123456"},
        {u"LineWidth", Number(4), 4.0},
        {u"LineStyle", Text(u"DASH"), u"DASH"},
        {u"Alpha", Number(0.25), 0.25},
        {u"Label", Text(u"limit"), u"limit"},
        {u"StartLabel", Text(u"from"), u"from"},
        {u"EndLabel", Text(u"to"), u"to"},
        {u"LabelPos", Text(u"INSIDE1"), u"INSIDE1"},
        {u"LabelOffsetX", Number(-3), -3.0},
        {u"LabelOffsetY", Number(6), 6.0},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(line.SetPropertyByName(c.name, c.in)) << platform::String(c.name).ToUtf8();
        ExpectReadsBack(c, [&](const char16_t* n, CNValue& v) { return line.GetPropertyByName(n, v); });
    }
    line.SetPropertyByName(u"StartValue", Text(u"MAX"));
    EXPECT_EQ(line.startValue, chart2::GuideLine::kAxisMax);
    line.SetPropertyByName(u"StartValue", Text(u"NULL"));
    EXPECT_EQ(line.startValue, chart2::kNoValue);
    EXPECT_FALSE(line.SetPropertyByName(u"Value", Number(1)));

    platform::String text;
    EXPECT_FALSE(chart2::GuideLine::FormatSpecialValue(999999999999.0, text));
    double value = 0.0;
    EXPECT_FALSE(chart2::GuideLine::ParseSpecialValue(u"Max", value));
}

}  // namespace
