// The chart's value texts: value formats with units, percent and dates, number texts, templates
// and their placeholders, "AUTO" by chart, series and stack kind, and value axis labels.
#include <gtest/gtest.h>

#include <functional>

#include "chart2/chart2.h"
#include "chart2/value_texts.h"

namespace {

using chart2::kNoValue;
using chart2::ValueFormat;

std::string Utf8(const platform::String& s) { return s.ToUtf8(); }

TEST(Chart2ValueTexts, ValueFormatsScaleIntoUnitsAndKeepTheirPlainForm) {
    const chart2::ResolvedFormats none;
    const char16_t* kTime = u"Sec=1;Min=60;Hr=60;Day=24;Wk=7";
    const struct {
        const char* what;
        std::function<void(ValueFormat&)> setup;
        double value;
        const char* text;
    } cases[] = {
        {"thousands", [](ValueFormat&) {}, 1500, "1.5K"},
        {"negative", [](ValueFormat&) {}, -1500, "-1.5K"},
        {"header and footer", [](ValueFormat& f) { f.header = u"x", f.footer = u"y"; }, -1500, "x-1.5Ky"},
        {"millions", [](ValueFormat&) {}, 1234567, "1.2M"},
        {"whole million", [](ValueFormat&) {}, 1000000, "1M"},
        {"below the first unit", [](ValueFormat&) {}, 999, "999"},
        {"rounds up at 8 decimals", [](ValueFormat&) {}, 2999.9999999, "3K"},
        {"no value", [](ValueFormat&) {}, kNoValue, "N/A"},
        {"two time units", [&](ValueFormat& f) { f.scaleUnit = kTime, f.scaleMaxRecursion = 2, f.decimals = 0; }, 7500,
         "2Hr5Min"},
        {"two time units, 0 decimals",
         [&](ValueFormat& f) { f.scaleUnit = kTime, f.scaleMaxRecursion = 2, f.decimals = 0; }, 3725, "1Hr2Min"},
        {"two time units, 1 decimal", [&](ValueFormat& f) { f.scaleUnit = kTime, f.scaleMaxRecursion = 2; }, 3725,
         "1Hr2.1Min"},
        {"only the smallest unit", [&](ValueFormat& f) { f.scaleUnit = kTime, f.scaleMaxRecursion = 2; }, 59, "59Sec"},
        {"percent", [](ValueFormat& f) { f.type = ValueFormat::kPercent, f.scale = 0; }, 0.256, "25.6"},
        {"zero suppress", [](ValueFormat& f) { f.decimals = 3; }, 2.5, "2.5"},
        {"zero suppress to whole", [](ValueFormat& f) { f.decimals = 3; }, 3, "3"},
        {"no zero suppress", [](ValueFormat& f) { f.decimals = 3, f.zeroSuppress = 0; }, 2.5, "2.500"},
        {"no zero suppress, whole", [](ValueFormat& f) { f.decimals = 3, f.zeroSuppress = 0; }, 3, "3.000"},
        {"decimals -1", [](ValueFormat& f) { f.decimals = -1, f.zeroSuppress = 0; }, 2.5, "2.500000"},
        {"no recursion never scales", [](ValueFormat& f) { f.scaleMaxRecursion = 0; }, 1500, "1500"},
        {"unit of factor 1", [](ValueFormat& f) { f.scaleUnit = u"K=1;M=1000;G=1000"; }, 0.5, "0.5K"},
        {"unit of factor 1, zero", [](ValueFormat& f) { f.scaleUnit = u"K=1;M=1000;G=1000"; }, 0, "0"},
        {"pieces without a number", [](ValueFormat& f) { f.scaleUnit = u"K;M=;G=1000"; }, 1500, "1.5G"},
        {"scale off", [](ValueFormat& f) { f.scale = 0; }, 1500, "1500"},
    };
    for (const auto& c : cases) {
        ValueFormat f;
        c.setup(f);
        EXPECT_EQ(Utf8(chart2::FormatValue(f, none, c.value)), c.text) << c.what;
    }
}

TEST(Chart2ValueTexts, TheUnitListIsParsedAgainOnlyAfterItChanges) {
    const chart2::ResolvedFormats none;
    ValueFormat f;
    EXPECT_EQ(Utf8(chart2::FormatValue(f, none, 2000)), "2K");
    ASSERT_EQ(f.scaleFactors.size(), 3u);
    EXPECT_EQ(f.scaleFactors[2], 1e9);
    EXPECT_EQ(f.unitsDirty, 0);
    CNValue unit;
    unit.SetString(u"k=1000");
    ASSERT_TRUE(chart2::SetValueFormatProperty(f, u"ScaleUnit", unit));
    EXPECT_EQ(Utf8(chart2::FormatValue(f, none, 2000)), "2k");
}

TEST(Chart2ValueTexts, DatesAreSecondsAfterTheTimeOrigin) {
    chart2::SetTimeOrigin(platform::OleDate::FromParts(2024, 3, 1, 10, 0, 0));
    const chart2::ResolvedFormats none;
    ValueFormat f;
    f.type = ValueFormat::kDateTime;
    f.header = u"ignored";
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "2024-03-01\n10:00:00"},
        {3661, "2024-03-01\n11:01:01"},
        {-0.5, "2024-03-01\n09:59:59"},
        {86400.0 * 366, "2025-03-02\n10:00:00"},
        {kNoValue, "N/A"},
        {1e15, "N/A"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8(chart2::FormatValue(f, none, c.seconds)), c.text) << c.seconds;
    const uint64_t zero = chart2::SecondsToFileTime(0).ticks;
    EXPECT_NE(zero, 0u);
    EXPECT_EQ(zero - chart2::SecondsToFileTime(-0.5).ticks, 5000000u);  // one second back, 500 ms on
    EXPECT_EQ(chart2::SecondsToFileTime(1.25).ticks - zero, 12500000u);
    EXPECT_EQ(chart2::SecondsToFileTime(1e15).ticks, 0u);

    // And back: dates into seconds, half a second rounding away from zero.
    const platform::OleDate origin = chart2::TimeOrigin();
    constexpr double kSecond = 1.0 / 86400.0;
    const struct {
        double daysAfter;
        double seconds;
    } dates[] = {{0, 0}, {1, 86400}, {0.6 * kSecond, 1}, {0.4 * kSecond, 0}, {-0.6 * kSecond, -1}, {-2, -172800}};
    for (const auto& d : dates)
        EXPECT_EQ(chart2::DateToSeconds(platform::OleDate(origin.GetDays() + d.daysAfter)), d.seconds) << d.daysAfter;
    EXPECT_EQ(chart2::DateToSeconds(platform::OleDate::Invalid()), 0.0);
    EXPECT_DOUBLE_EQ(chart2::SystemTimeToSeconds(platform::SystemTime{2024, 3, 5, 1, 10, 0, 0, 250}), 0.25);
    EXPECT_DOUBLE_EQ(chart2::SystemTimeToSeconds(platform::SystemTime{2024, 3, 5, 1, 9, 59, 58, 250}), -1.75);
    EXPECT_DOUBLE_EQ(chart2::FileTimeToSeconds(chart2::SecondsToFileTime(3661.25)), 3661.25);
}

struct TemplateFixture {
    TemplateFixture() : chart(new CNPChart2) {
        auto& p = chart->Props();
        series = new chart2::Data;
        series->name.text = u"S1";
        series->axisX = p.axisXs.bottom.GetAt(0);
        series->axisY = p.axisYs.left.GetAt(0);
        series->unitY = u"kg";
        p.datas.Add(series);
        point.x = 2.0;
        point.y = 1234.5;
        point.z = 7.0;
        point.percent = 0.25;
    }
    ~TemplateFixture() { chart->Release(); }
    std::string Expand(const char16_t* t, std::u16string_view label = u"Jan") {
        return Utf8(chart2::ExpandTemplate(*chart, t, point, series, label));
    }
    CNPChart2* chart;
    chart2::Data* series;
    chart2::XY point;
};

TEST(Chart2ValueTexts, TemplatesFillTheirPlaceholders) {
    TemplateFixture f;
    f.series->axisX->unit = u"mo";
    const struct {
        const char16_t* templ;
        const char* text;
    } cases[] = {
        {u"$LX$UX $FY$UY", "Janmo 1.2Kkg"},
        {u"$NAME:$Y", "S1:1234.5"},
        {u"$Y.2$", "1234.50"},
        {u"$Y.2", "1234.5.2"},  // no closing "$": shortest form, the option stays text
        {u"$X.3$|$Z.1$", "2.000|7.0"},
        {u"$PY", "25%"},
        {u"$PY.1$", "25.0%"},
        {u"$$NAME", "$S1"},
        {u"end$", "end$"},
        {u"$DX $DZ", "$DX $DZ"},
        {u"$Z$SP_UZ", "7"},
        {u"[$SP_UY]", "[ kg]"},
        {u"$SP_UX", " mo"},
        {u"$DY", "1.2K"},
        {u"$FZ", "7"},
        {u"$FX", "2"},
    };
    for (const auto& c : cases) EXPECT_EQ(f.Expand(c.templ), c.text) << Utf8(platform::String(c.templ));

    f.point.percent = kNoValue;
    EXPECT_EQ(f.Expand(u"$PY"), "N/A%");
    f.point.SetComment(u"note");
    EXPECT_EQ(f.Expand(u"$DY"), "note");
    // Without a series, the series placeholders give nothing and the formatted ones the plain text.
    EXPECT_EQ(Utf8(chart2::ExpandTemplate(*f.chart, u"<$NAME$UY>$FY", f.point, nullptr, u"")), "<>1234.5");

    // Digit grouping needs the chart's resolved number format.
    chart2::NumberFormatRecord record;
    f.chart->resolvedFormats.number = &record;
    EXPECT_EQ(f.Expand(u"$Y.2S$"), "1,234.50");
    EXPECT_FALSE(record.Separator);  // restored after the one call
    f.chart->resolvedFormats.number = nullptr;
    EXPECT_EQ(f.Expand(u"$Y.2S$"), "1234.50");
}

TEST(Chart2ValueTexts, AutoTooltipsFollowChartSeriesAndStackKind) {
    enum Renderer { kStd, kPie };
    const struct {
        Renderer renderer;
        chart2::RenderType type;
        bool xy;
        bool bubble;
        int32_t stacked;  // StackedColumn / StackedArea
        bool stackedPie;
        bool totaledPie;
        int32_t seriesCount;
        const char16_t* expected;
    } cases[] = {
        {kStd, chart2::RenderType::Line, false, false, 0, false, false, 1, u"$LX$UX $FY$UY"},
        {kStd, chart2::RenderType::Line, true, true, 0, false, false, 1, u"$FX$UX $FY$UY $Z$UZ"},
        {kStd, chart2::RenderType::Line, true, true, 0, false, false, 2, u"$NAME:$FX$UX $FY$UY $Z$UZ"},
        {kStd, chart2::RenderType::Line, true, false, 0, false, false, 1, u"$FX$UX $FY$UY"},
        {kStd, chart2::RenderType::Area, false, false, 1, false, false, 1, u"$LX$UX $FY$UY"},
        {kStd, chart2::RenderType::Area, false, false, 2, false, false, 1, u"$LX$UX $FY$UY($PY)"},
        {kStd, chart2::RenderType::Area, true, false, 2, false, false, 1, u"$FX$UX $FY$UY"},
        {kStd, chart2::RenderType::Column, false, false, 2, false, false, 2, u"$NAME:$LX$UX $FY$UY($PY)"},
        {kPie, chart2::RenderType::Column, false, false, 0, false, false, 1, u"$LX$UX $PY($FY$UY)"},
        {kPie, chart2::RenderType::Column, false, false, 0, false, false, 2, u"$NAME:$LX$UX $PY($FY$UY)"},
        {kPie, chart2::RenderType::Column, false, false, 0, false, true, 2, u"$LX$UX $PY($FY$UY)"},
        {kPie, chart2::RenderType::Column, false, false, 0, true, false, 1, u"$LX$UX:$NAME $PY($FY$UY)"},
        {kPie, chart2::RenderType::Column, false, false, 0, true, true, 1, u"$NAME $PY($FY$UY)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(platform::String(c.expected)));
        TemplateFixture f;
        auto& datas = f.chart->Props().datas;
        f.chart->Props().axisXs.bottom.GetAt(0)->labels.AddLabel(u"a", kNoValue);
        f.chart->Props().axisXs.bottom.GetAt(0)->labels.AddLabel(u"b", kNoValue);
        f.chart->SetChartType(c.renderer == kPie ? chart2::Chart::kPie : chart2::Chart::kStandard);
        f.series->renderType = static_cast<int32_t>(c.type);
        f.series->isXY = c.xy;
        f.series->showBubble = c.bubble;
        datas.stackedColumn = datas.stackedArea = c.stacked;
        datas.stackedPie = c.stackedPie;
        datas.totaledPie = c.totaledPie;
        datas.pieSeriesShown = c.seriesCount;
        if (c.seriesCount == 2) datas.Add(new chart2::Data);
        EXPECT_EQ(Utf8(chart2::MakeTooltipText(*f.chart, u"AUTO", f.point, f.series, u"Jan")),
                  Utf8(chart2::ExpandTemplate(*f.chart, c.expected, f.point, f.series, u"Jan")));
    }
    TemplateFixture f;
    EXPECT_EQ(Utf8(chart2::MakeTooltipText(*f.chart, u"auto", f.point, f.series, u"")), "auto");
}

TEST(Chart2ValueTexts, AutoValueLabelsShowTheCommentOrTheFormattedValue) {
    TemplateFixture f;
    auto text = [&] { return Utf8(chart2::MakeValueLabelText(*f.chart, u"AUTO", f.point, f.series, u"Jan")); };
    EXPECT_EQ(text(), "1.2K");  // the Y axis's format, as the series' own has DefaultFormat
    f.series->yFormat.defaultFormat = 0;
    f.series->yFormat.scale = 0;
    EXPECT_EQ(text(), "1234.5");
    f.point.SetComment(u"word");
    EXPECT_EQ(text(), "word");
    f.point.SetComment(u"by $NAME");
    EXPECT_EQ(text(), "by S1");  // a comment is a template too
    f.chart->SetChartType(chart2::Chart::kPie);
    EXPECT_EQ(text(), "Jan 25%");
    f.chart->Props().datas.pieSeriesShown = 2;
    EXPECT_EQ(text(), "S1:Jan 25%");
}

TEST(Chart2ValueTexts, ValueAxisLabelsAreEvenlySpacedValues) {
    const chart2::ResolvedFormats none;
    const struct {
        int32_t type;
        int32_t count;
        double max, min;
        std::vector<std::string> texts;
    } cases[] = {
        {ValueFormat::kNumber, 6, 100, 0, {"0", "20", "40", "60", "80", "100"}},
        {ValueFormat::kNumber, 3, 5000, -5000, {"-5K", "0", "5K"}},
        {ValueFormat::kLog10, 3, 100, 1, {"1", "10", "100"}},
        {ValueFormat::kNumber, 1, 9, 4, {"4"}},
        {ValueFormat::kNumber, 0, 9, 4, {}},
    };
    for (const auto& c : cases) {
        chart2::DataLabels labels;
        labels.AddLabel(u"old", 1.0);
        labels.valueFormat.type = c.type;
        chart2::MakeValueLabels(labels, none, c.count, c.max, c.min);
        std::vector<std::string> texts;
        for (const chart2::DataLabel* l : labels) {
            texts.push_back(Utf8(l->text));
            EXPECT_EQ(l->value, kNoValue);
        }
        EXPECT_EQ(texts, c.texts) << c.count;
    }
    chart2::DataLabels categories;
    categories.useLabels = 1;
    categories.AddLabel(u"cat", kNoValue);
    chart2::MakeValueLabels(categories, none, 5, 10, 0);
    ASSERT_EQ(categories.size(), 1u);
}

}  // namespace
