// The graphs' properties: the class and event tables, own properties round-tripped by name in
// both classes, the spacing and display-range rules, choices and defaults, and the by-name
// functions of pens, groups and reference lines.
#include <gtest/gtest.h>

#include "graphs_test_support.h"

namespace {

using graphs_test::Graph;

TEST(GraphTables, BothClassesCarryTheirRowsAndEvents) {
    Graph<CNPPlotGraph> p;
    Graph<CNPTrendGraph> t;
    ASSERT_EQ(p.graph->GetPropertyTableSize(), 94);
    ASSERT_EQ(t.graph->GetPropertyTableSize(), 94);
    const CNObject::PROPERTYINFO* pt = p.graph->GetPropertyTable();
    const CNObject::PROPERTYINFO* tt = t.graph->GetPropertyTable();
    EXPECT_EQ(std::u16string_view(pt[11].name), u"ShowScaleX");
    EXPECT_EQ(std::u16string_view(pt[62].name), u"FormatNumberX");
    EXPECT_EQ(std::u16string_view(tt[62].name), u"FormatDate");
    EXPECT_EQ(std::u16string_view(tt[63].name), u"FormatTime");
    EXPECT_EQ(std::u16string_view(pt[64].name), u"AutoDeleteMode");
    EXPECT_EQ(std::u16string_view(pt[65].name), u"Top");
    EXPECT_EQ(p.graph->GetEventCount(), 26);
    EXPECT_EQ(t.graph->GetEventCount(), 27);
    EXPECT_EQ(std::u16string_view(p.graph->GetEventName(20)), u"OnProbeChanged");
    EXPECT_EQ(std::u16string_view(p.graph->GetEventName(25)), u"OnChangeMouseZoom");
    EXPECT_EQ(std::u16string_view(t.graph->GetEventName(25)), u"OnPlotValueChanged");
    EXPECT_EQ(p.graph->GetClassName().ToUtf8(), "PlotGraph");
    EXPECT_EQ(t.graph->GetClassName().ToUtf8(), "TrendGraph");
}

TEST(GraphProperties, OwnPropertiesRoundTripByName) {
    struct Case {
        std::u16string_view name;
        std::u16string_view text;
        const char* read;
    } cases[] = {
        {u"TextColor", u"#102030", "#102030"},
        {u"ShowScaleX", u"T", "T"},
        {u"OffsetScaleY", u"-7", "-7"},
        {u"BorderWidth", u"3.9", "3"},
        {u"SpaceX", u"0.25", "0.25"},
        {u"SpaceY", u"30", "30"},
        {u"GridSpaceX", u"1", "1"},
        {u"GridLineStyle", u"dashdot", "DASHDOT"},
        {u"GridCountY", u"5", "5"},
        {u"FillGridColor", u"@FormColor", "@FormColor"},
        {u"Probe", u"single", "SINGLE"},
        {u"ProbeColor", u"#00FF00", "#00FF00"},
        {u"MouseZoom", u"zoom_x", "ZOOM_X"},
        {u"MouseZoom", u"ZOOM", "NONE"},
        {u"DrawOutOfRange", u"LIMITE_XY", "LIMITE_XY"},
        {u"PlotOutOfRange", u"DELETEDATA", "DELETEDATA"},
        {u"ValueForLackType", u"NUM", "NUM"},
        {u"ValueForLack", u"-9999", "-9999"},
        {u"DiffForLack", u"60", "60"},
        {u"PlotColorBarAlpha", u"0.5", "0.5"},
        {u"TitleTop", u"Flow", "Flow"},
        {u"FormatNumberY", u"%.2f", "%.2f"},
        {u"PlotOffsetColor", u"0.5", "0.5"},
        {u"DrawPlotLineFront", u"1", "T"},
        {u"PowerfactorMaxMinType", u"TYPE2", "TYPE2"},
        {u"AutoDeleteMode", u"NONE", "NONE"},
        {u"TextFont", u"Arial,-13,0,700,0,0,0,0,0", "Arial,-13,0,700,0,0,0,0,0"},
    };
    Graph<CNPPlotGraph> p;
    Graph<CNPTrendGraph> t;
    for (const Case& c : cases) {
        const std::string name = platform::String(c.name).ToUtf8();
        EXPECT_TRUE(p.Set(c.name, c.text)) << name;
        EXPECT_EQ(p.Get(c.name), c.read) << name;
        EXPECT_TRUE(t.Set(c.name, c.text)) << name;
        EXPECT_EQ(t.Get(c.name), c.read) << name;
    }
    // Names outside both tables are still answered by either class.
    EXPECT_TRUE(p.Set(u"FormatDate", u"%Y"));
    EXPECT_EQ(p.Get(u"FormatDate"), "%Y");
    EXPECT_FALSE(p.Set(u"Colour", u"#000000"));
    EXPECT_EQ(p.Get(u"Colour"), "<none>");
}

TEST(GraphProperties, SpacingsBetweenAFractionAndPixelsAreIgnored) {
    Graph<CNPPlotGraph> g;
    g.Set(u"SpaceX", 0.25);
    for (double refused : {0.5, -1.0, 0.99}) {
        EXPECT_TRUE(g.Set(u"SpaceX", refused));
        EXPECT_EQ(g.Get(u"SpaceX"), "0.25") << refused;
    }
}

TEST(GraphProperties, DefaultsAnswerFromTheStaticRecords) {
    Graph<CNPPlotGraph> g;
    g.Set(u"Probe", u"SINGLE");
    EXPECT_EQ(g.Get(u"Probe", CNPObject::kPropertyDefault), "DUAL");
    EXPECT_EQ(g.Get(u"ProbeColor", CNPObject::kPropertyDefault), "#FF0000");
    EXPECT_EQ(g.Get(u"ProbeColor"), "#FF0000");
    EXPECT_EQ(g.Get(u"PlotOffsetColor", CNPObject::kPropertyDefault), "1");
    EXPECT_EQ(g.Get(u"GridCountX", CNPObject::kPropertyDefault), "10");
    EXPECT_EQ(g.Get(u"TextColor", CNPObject::kPropertyDefault), "@ChartTextColor");
    EXPECT_EQ(g.Get(u"DrawOutOfRange", CNPObject::kPropertyDefault), "LIMITE_Y");
}

TEST(GraphProperties, PenPropertiesByName) {
    Graph<CNPPlotGraph> g;
    g.AddPen(u"#FF0000");
    struct Case {
        std::u16string_view name;
        CNValue value;
        const char* read;
    } cases[] = {
        {u"Title", CNValue(u"Flow"), "Flow"},
        {u"Color", CNValue(u"default"), "#00FF00"},
        {u"DataType", CNValue(u"PowerFactor05P"), "powerfactor05p"},
        {u"DataType", CNValue(u"nonsense"), "powerfactor05p"},
        {u"DataType", CNValue(u""), "powerfactor05p"},
        {u"PlotType", CNValue(u"ChangeBased"), "changebased"},
        {u"DisplayHigh", CNValue(150.0), "100"},
        {u"DisplayLow", CNValue(-5.0), "0"},
        {u"MaxPoints", CNValue(-3.0), "0"},
        {u"LineStyle", CNValue(u"dot"), "DOT"},
        {u"LineStyle", CNValue(u"wavy"), "SOLID"},
        {u"ColorBarColor", CNValue(u"#FF0000"), "#FF0000"},
        {u"Enabled", CNValue(false), "F"},
    };
    for (Case& c : cases) {
        const std::string name = platform::String(c.name).ToUtf8();
        CNValue no(1.0), propName(c.name), read;
        EXPECT_EQ(g.Call(u"SetPenProperty", {&no, &propName, &c.value}), "") << name;
        EXPECT_EQ(g.Call(u"GetPenProperty", {&no, &propName, &read}), "") << name;
        EXPECT_EQ(read.GetText(0).ToUtf8(), c.read) << name;
    }
    // DisplayHigh2 stores beyond the plot and cannot be read back.
    CNValue no(1.0), high2(u"DisplayHigh2"), high(u"DisplayHigh"), v150(150.0), read;
    g.Call(u"SetPenProperty", {&no, &high2, &v150});
    EXPECT_EQ(g.Call(u"GetPenProperty", {&no, &high2, &read}), "F");
    g.Call(u"GetPenProperty", {&no, &high, &read});
    EXPECT_EQ(read.GetText(0).ToUtf8(), "150");
    CNValue colour(u"Colour");
    EXPECT_EQ(g.Call(u"SetPenProperty", {&no, &colour, &v150}), "F");
    CNValue nine(9.0);
    EXPECT_EQ(g.Call(u"GetPenProperty", {&nine, &high, &read}), "F");
}

TEST(GraphProperties, GroupAndLinePropertiesByName) {
    Graph<CNPPlotGraph> g;
    CNValue one(1.0), read;
    struct Case {
        std::u16string_view name;
        CNValue value;
        const char* read;
    } groupCases[] = {{u"GroupTitle", CNValue(u"Tanks"), "Tanks"},
                      {u"StartupXSpan", CNValue(60.0), "60"},
                      {u"Low", CNValue(-5.0), "-5"},
                      {u"High", CNValue(5.0), "5"},
                      {u"Temp", CNValue(u"x"), "x"}};
    for (Case& c : groupCases) {
        CNValue name(c.name);
        EXPECT_EQ(g.Call(u"SetGroupProperty", {&one, &name, &c.value}), "");
        EXPECT_EQ(g.Call(u"GetGroupProperty", {&one, &name, &read}), "");
        EXPECT_EQ(read.GetText(0).ToUtf8(), c.read);
    }
    g.Call(u"AddGroupLine", {});
    Case lineCases[] = {{u"Value", CNValue(42.0), "42"},
                        {u"Visible", CNValue(false), "F"},
                        {u"LineColor", CNValue(u"#0000FF"), "#0000FF"},
                        {u"LineStyle", CNValue(u"DASH"), "DASH"},
                        {u"LineSize", CNValue(2.0), "2"},
                        {u"Text1", CNValue(u"Hi"), "Hi"},
                        {u"Text2", CNValue(u"Lo"), "Lo"},
                        {u"TextColor", CNValue(u""), ""},
                        {u"TextPosition", CNValue(u"lower"), "LOWER"},
                        {u"TextPosition", CNValue(u"side"), "LOWER"}};
    for (Case& c : lineCases) {
        CNValue name(c.name);
        EXPECT_EQ(g.Call(u"SetGroupLineProperty", {&one, &name, &c.value}), "");
        EXPECT_EQ(g.Call(u"GetGroupLineProperty", {&one, &name, &read}), "");
        EXPECT_EQ(read.GetText(0).ToUtf8(), c.read);
    }
    CNValue two(2.0), value(u"Value");
    EXPECT_EQ(g.Call(u"GetGroupLineProperty", {&two, &value, &read}), "F");
    EXPECT_EQ(g.Call(u"GetGroupProperty", {&two, &value, &read}), "F");
}

}  // namespace
