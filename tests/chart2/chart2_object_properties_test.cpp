// The chart's object properties: the class tables, round trips by kind, the forwarded first-axis
// names, default mode, and the effects on the renderer, the preparation and the measured texts.
#include <gtest/gtest.h>

#include <string_view>
#include <variant>

#include "chart2/chart2.h"
#include "chart2/chart2_test_support.h"
#include "objects/objects_test_support.h"

namespace {

using chart2_test::Number;
using chart2_test::Text;

struct Fixture {
    Fixture() : chart(new CNPChart2) { chart->AttachToView(nullptr, &view, false); }
    ~Fixture() { chart->Release(); }
    platform::String Get(const char16_t* name, int32_t mode = 0) {
        CNValue v;
        EXPECT_TRUE(chart->GetPropertyByName(mode, name, v)) << platform::String(name).ToUtf8();
        return v.GetText(0);
    }
    double GetNumber(const char16_t* name, int32_t mode = 0) {
        CNValue v;
        EXPECT_TRUE(chart->GetPropertyByName(mode, name, v)) << platform::String(name).ToUtf8();
        return v.GetNumber(0);
    }
    objects_test::FakeView view;
    CNPChart2* chart;
};

TEST(Chart2ObjectProperties, TablesHoldTheChartRowsBetweenTheCommonOnes) {
    Fixture f;
    ASSERT_EQ(f.chart->GetPropertyTableSize(), 177);
    const CNObject::PROPERTYINFO* rows = f.chart->GetPropertyTable();
    const struct {
        int row;
        const char16_t* name;
    } cases[] = {{0, u"Name"},        {10, u"TranslationProp"}, {11, u"ChartType"},       {40, u"PaddingBottom"},
                 {41, u"GridBorder"}, {62, u"GridYDivType"},    {63, u"AxisXShow"},       {81, u"AxisXLabelPos"},
                 {92, u"AxisXUnit"},  {93, u"AxisYShow"},       {111, u"AxisYValueType"}, {119, u"AxisYUnit"},
                 {120, u"LegendPos"}, {133, u"ShowTooltip"},    {147, u"FillStyle"},      {151, u"FillAlpha"},
                 {152, u"Top"},       {176, u"Customize"}};
    for (const auto& c : cases) EXPECT_EQ(std::u16string_view(rows[c.row].name), c.name) << c.row;
    // The common tool-tip rows are left out; the chart's own Tooltip rows stay.
    for (int i = 0; i < 177; ++i) EXPECT_FALSE(std::u16string_view(rows[i].name).starts_with(u"ToolTip")) << i;
    EXPECT_EQ(std::u16string_view(rows[136].category), u"Tooltip");
    EXPECT_EQ(rows[14].attributes, objects::PropAttr::kAllowEmpty);  // TitleColor

    ASSERT_EQ(f.chart->GetEventCount(), 26);
    const CNObject::EVENTINFO* events = f.chart->GetEventTable();
    EXPECT_EQ(std::u16string_view(events[20].name), u"OnLegendShowDataChanged");
    EXPECT_EQ(std::u16string_view(events[25].name), u"OnMouseHoverChartValue");
    EXPECT_EQ(std::u16string_view(events[25].parameters), u"tooltipText,dataIndex,dataName,label,valueIndex,x,y,z,py");
}

TEST(Chart2ObjectProperties, OwnNamesRoundTripByKind) {
    Fixture f;
    const struct {
        const char16_t* name;
        CNValue in;
        std::variant<const char16_t*, double> out;
    } cases[] = {
        {u"Title", Text(u"Plant"), u"Plant"},
        {u"TitleColor", Text(u"#112233"), u"#112233"},
        {u"TitleFont", Text(u"Arial,-20"), u"Arial,-20,0,400,0,0,0,0,0"},
        {u"TitlePos", Text(u"rightbottom"), u"RIGHTBOTTOM"},
        {u"TitleOffset", Number(4.7), 4.0},
        {u"SubTitle", Text(u"hall 2"), u"hall 2"},
        {u"DateTimeFormat", Text(u"@DATE"), u"@DATE"},
        {u"ShowValue", Number(0), 0.0},
        {u"ValueDisplayFormat", Text(u"$NAME:$LX,$Y"), u"$NAME:$LX,$Y"},
        {u"ValueDisplayFormatPie", Text(u"anything"), u"anything"},
        {u"StackedColumn", Text(u"STACK100PERCENT"), u"STACK100PERCENT"},
        {u"StackedArea", Text(u"nonsense"), u"NONE"},
        {u"ClockwizePie", Number(0), 0.0},
        {u"PieStartAngle", Number(30), 30.0},
        {u"DoughnutRatio", Number(0.4), 0.4},
        {u"SortType", Text(u"DESCENDING"), u"DESCENDING"},
        {u"PaddingTop", Number(6), 6.0},
        {u"GridBorder", Text(u"ALL"), u"ALL"},
        {u"GridYLineStyle", Text(u"DASH"), u"DASH"},
        {u"GridXFillAlpha", Number(0.75), 0.75},
        {u"GridYDivType", Text(u"TYPE1"), u"TYPE1"},
        {u"LegendPos", Text(u"BOTTOM"), u"BOTTOM"},
        {u"LegendItemFont", Text(u"Arial,-10"), u"Arial,-10,0,400,0,0,0,0,0"},
        {u"TooltipBorderColor", Text(u"@ChartTextColor"), u"@ChartTextColor"},
        {u"TooltipDisplayFormat", Text(u"$Y"), u"$Y"},
        {u"BorderLine", Text(u"DOT"), u"DOT"},
        {u"FillStyle", Text(u"GD_CENTER2"), u"GD_CENTER2"},
        {u"FillStyle", Text(u"TARTAN"), u"SOLID"},
        {u"Alpha", Number(0.5), 0.5},
        {u"FillImage", Text(u"c:\\img\\back.png"), u"c:\\img\\back.png"},
        {u"FillColorPush", Text(u"#FF0000"), u"#FF0000"},
        {u"FillColorHover", Text(u"#00FF00"), u"#00FF00"},
        {u"ChartType", Text(u"PIE"), u"PIE"},
        {u"AxisXTitle", Text(u"time"), u"time"},
        {u"AxisYValueDecimals", Number(2), 2.0},
        {u"AxisXLabelAngle", Number(30), 30.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::String(c.name).ToUtf8());
        f.view.dirtyMarks.clear();
        EXPECT_TRUE(f.chart->SetPropertyByName(c.name, c.in));
        EXPECT_FALSE(f.view.dirtyMarks.empty());  // every accepted set repaints
        if (std::holds_alternative<double>(c.out)) {
            EXPECT_EQ(f.GetNumber(c.name), std::get<double>(c.out));
        } else {
            EXPECT_EQ(f.Get(c.name), platform::String(std::get<const char16_t*>(c.out)));
        }
    }
    const auto& p = f.chart->Props();
    EXPECT_EQ(p.datas.pieStartAngle, -60.0);
    EXPECT_EQ(p.head.fillStyle, (chart2::FillStyle{0, 0}));
    EXPECT_EQ(p.axisXs.bottom.GetAt(0)->title.text, platform::String(u"time"));
    EXPECT_EQ(p.axisYs.left.GetAt(0)->labels.valueFormat.decimals, 2);

    for (auto unknown : {u"title", u"AxisXTitles", u"AxisZTitle", u"Padding", u"AxisX", u""}) {
        SCOPED_TRACE(platform::String(unknown).ToUtf8());
        f.view.dirtyMarks.clear();
        CNValue untouched = Text(u"untouched");
        EXPECT_FALSE(f.chart->SetPropertyByName(unknown, Number(1)));
        EXPECT_FALSE(f.chart->GetPropertyByName(0, unknown, untouched));
        EXPECT_EQ(untouched.GetText(0), platform::String(u"untouched"));
        EXPECT_TRUE(f.view.dirtyMarks.empty());
    }
}

TEST(Chart2ObjectProperties, DefaultModeAnswersFromTheClassBlockAndTheDefaultAxes) {
    Fixture f;
    ASSERT_TRUE(f.chart->SetPropertyByName(u"AxisXTitle", Text(u"changed")));
    ASSERT_TRUE(f.chart->SetPropertyByName(u"AxisYDefaultMax", Number(5)));
    ASSERT_TRUE(f.chart->SetPropertyByName(u"ChartType", Text(u"PIE")));
    ASSERT_TRUE(f.chart->SetPropertyByName(u"Palette", Text(u"#000000")));
    ASSERT_TRUE(f.chart->SetPropertyByName(u"PieStartAngle", Number(45)));
    ASSERT_TRUE(f.chart->SetPropertyByName(u"Title", Text(u"changed")));
    EXPECT_EQ(f.Get(u"AxisXTitle", 1), platform::String(u"AxisX"));
    EXPECT_EQ(f.GetNumber(u"AxisYDefaultMax", 1), 100.0);
    EXPECT_EQ(f.Get(u"AxisYLine", 1), platform::String(u"NONE"));
    EXPECT_EQ(f.Get(u"ChartType", 1), platform::String(u"STANDARD"));
    EXPECT_EQ(f.Get(u"Palette", 1), platform::String(chart2::kDefaultPaletteText));
    EXPECT_EQ(f.GetNumber(u"PieStartAngle", 1), 0.0);
    EXPECT_EQ(f.Get(u"Title", 1), platform::String(u"Title"));
    EXPECT_EQ(f.Get(u"TitleFont", 1), platform::String(u"Meiryo UI,-15,0,400,0,0,0,0,0"));
    EXPECT_EQ(f.Get(u"ValueDisplayFormat", 1), platform::String(u"AUTO"));
    EXPECT_EQ(f.Get(u"GridXLineStyle", 1), platform::String(u"DOT"));
    EXPECT_EQ(f.Get(u"TitleColor", 1), platform::String(u"@ChartTextColor"));
}

TEST(Chart2ObjectProperties, FirstAxisNamesFollowTheFirstAxisOfEachSide) {
    Fixture f;
    auto& p = f.chart->Props();
    auto* top = new chart2::AxisX;
    p.axisXs.top.Add(top);
    p.grid.gridAxisX = nullptr;
    p.datas.firstAxisX = nullptr;
    p.axisXs.bottom.DeleteAll();
    ASSERT_TRUE(f.chart->SetPropertyByName(u"AxisXTitle", Text(u"on top")));
    EXPECT_EQ(top->title.text, platform::String(u"on top"));
    p.axisXs.top.DeleteAll();
    EXPECT_FALSE(f.chart->SetPropertyByName(u"AxisXTitle", Text(u"nowhere")));
    CNValue v;
    EXPECT_FALSE(f.chart->GetPropertyByName(0, u"AxisXTitle", v));
    EXPECT_TRUE(f.chart->GetPropertyByName(1, u"AxisXTitle", v));      // the default axis still answers
    EXPECT_FALSE(f.chart->SetPropertyByName(u"AxisYMax", Number(3)));  // read only on the axis
}

TEST(Chart2ObjectProperties, PaletteTextsParseIntoColours) {
    const struct {
        const char16_t* text;
        size_t count;
        uint32_t first;
        uint32_t second;
    } cases[] = {
        {u"#FF0000\n#0000FF", 2, 0x0000FFu, 0xFF0000u},
        {u"#FF0000,,#0000FF", 3, 0x0000FFu, CNThemeColor::kNoColor},
        {u"", 1, CNThemeColor::kNoColor, 0},
        {u" #00FF00 , ", 2, 0x00FF00u, CNThemeColor::kNoColor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::String(c.text).ToUtf8());
        Fixture f;
        ASSERT_TRUE(f.chart->SetPropertyByName(u"Palette", Text(c.text)));
        const auto& colors = f.chart->Props().palette.colors;
        ASSERT_EQ(colors.size(), c.count);
        EXPECT_EQ(colors[0].GetColor(), c.first);
        if (c.count > 1) {
            EXPECT_EQ(colors[1].GetColor(), c.second);
        }
        EXPECT_EQ(f.Get(u"Palette"), platform::String(c.text));  // kept as set, line feeds too
    }
    Fixture f;
    ASSERT_TRUE(f.chart->SetPropertyByName(u"Palette", Text(u"@BorderColor,#000000")));
    EXPECT_TRUE(f.chart->Props().palette.colors[0].IsLinked());
}

TEST(Chart2ObjectProperties, SettingsResetWhatTheRendererPrepared) {
    // name, value, whether Datas ends unprepared, whether the standard / pie renderer is reset.
    const struct {
        const char16_t* name;
        CNValue in;
        bool unprepared;
        bool resetsStandard;
        bool resetsPie;
    } cases[] = {
        {u"SortType", Text(u"ASCENDING"), true, true, true},
        {u"StackedColumn", Text(u"STACK"), true, true, false},
        {u"StackedArea", Text(u"STACK"), true, true, false},
        {u"StackedPie", Number(1), true, false, true},
        {u"ShowValue", Number(0), false, false, true},
        {u"TotaledPie", Number(1), false, false, true},
        {u"DoughnutRatio", Number(0.5), false, true, true},
        {u"ClockwizePie", Number(0), false, true, true},
        {u"PieStartAngle", Number(10), false, true, true},
        {u"ValueFont", Text(u"Arial,-8"), false, true, true},
        {u"ValueDisplayFormat", Text(u"$Y"), false, true, true},
        {u"Palette", Text(u"#000000"), false, true, true},
        {u"Title", Text(u"t"), false, false, false},
        {u"GridBorder", Text(u"ALL"), false, false, false},
    };
    for (bool pie : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(platform::String(c.name).ToUtf8() + (pie ? " pie" : " standard"));
            Fixture f;
            f.chart->SetChartType(pie ? chart2::Chart::kPie : chart2::Chart::kStandard);
            f.chart->Props().datas.prepared = 1;
            f.chart->GetRenderer().prepared = 1;
            ASSERT_TRUE(f.chart->SetPropertyByName(c.name, c.in));
            EXPECT_EQ(f.chart->Props().datas.prepared, c.unprepared ? 0 : 1);
            EXPECT_EQ(f.chart->GetRenderer().prepared, (pie ? c.resetsPie : c.resetsStandard) ? 0 : 1);
        }
    }
}

TEST(Chart2ObjectProperties, TextsAndFormatsAreMeasuredOrResolvedAgainOnlyWhenTheyChange) {
    Fixture f;
    auto& p = f.chart->Props();
    auto* series = new chart2::Data;
    p.datas.Add(series);
    const chart2::Size2F measured{20.0f, 10.0f};
    p.titles.title.size = p.titles.subTitle.size = p.legend.legendTitle.size = series->name.size = measured;
    ASSERT_TRUE(f.chart->SetPropertyByName(u"TitleFont", Text(u"Arial,-30")));
    EXPECT_FALSE(p.titles.title.IsMeasured());
    EXPECT_TRUE(p.titles.subTitle.IsMeasured());
    ASSERT_TRUE(f.chart->SetPropertyByName(u"SubTitle", Text(u"x")));
    EXPECT_FALSE(p.titles.subTitle.IsMeasured());
    ASSERT_TRUE(f.chart->SetPropertyByName(u"LegendTitleFont", Text(u"Arial,-9")));
    EXPECT_FALSE(p.legend.legendTitle.IsMeasured());
    EXPECT_TRUE(series->name.IsMeasured());
    ASSERT_TRUE(f.chart->SetPropertyByName(u"LegendItemFont", Text(u"Arial,-9")));
    EXPECT_FALSE(series->name.IsMeasured());

    f.chart->numberFormatDirty = 0;
    f.chart->dateTimeFormatDirty = 0;
    ASSERT_TRUE(f.chart->SetPropertyByName(u"NumberFormat", Text(u"@NUMBER")));  // the same text
    EXPECT_EQ(f.chart->numberFormatDirty, 0);
    ASSERT_TRUE(f.chart->SetPropertyByName(u"NumberFormat", Text(u"@NUMBER<Decimals=2>")));
    EXPECT_EQ(f.chart->numberFormatDirty, 1);
    ASSERT_TRUE(f.chart->SetPropertyByName(u"DateTimeFormat", Text(u"@TIME")));
    EXPECT_EQ(f.chart->dateTimeFormatDirty, 1);

    chart2::Chart* renderer = &f.chart->GetRenderer();
    f.view.dirtyMarks.clear();
    ASSERT_TRUE(f.chart->SetPropertyByName(u"ChartType", Text(u"STANDARD")));
    EXPECT_EQ(&f.chart->GetRenderer(), renderer);  // the same kind keeps the renderer
    EXPECT_FALSE(f.view.dirtyMarks.empty());       // and still repaints
    ASSERT_TRUE(f.chart->SetPropertyByName(u"ChartType", Text(u"PIE")));
    ASSERT_TRUE(f.chart->SetPropertyByName(u"ChartType", Text(u"STANDARD")));
    EXPECT_EQ(f.chart->GetRendererKind(), chart2::Chart::kStandard);
}

}  // namespace
