// The view control's table, defaults, property round trips and stretch reading.
#include "viewcontrol_test_support.h"

namespace {

using vctest::Scene;

class ViewControlProperties : public Scene {};

TEST_F(ViewControlProperties, TableHoldsTheCommonAndOwnRowsInOrder) {
    ASSERT_EQ(control->GetPropertyTableSize(), 68);
    const CNObject::PROPERTYINFO* table = control->GetPropertyTable();
    struct Row {
        int index;
        const char* name;
    } rows[] = {{0, "Name"},       {10, "TranslationProp"}, {11, "BasedFormName"}, {17, "ScrollPosY"}, {21, "TitleBar"},
                {34, "FillAlpha"}, {38, "BorderLine"},      {39, "Top"},           {67, "Customize"}};
    for (const Row& r : rows) EXPECT_EQ(platform::String(table[r.index].name).ToUtf8(), r.name) << r.index;
    EXPECT_EQ(table[16].saved, 0u);  // ScrollPosX is not saved
    EXPECT_EQ(control->GetEventCount(), 24);
    EXPECT_EQ(platform::String(control->GetEventTable()[20].name).ToUtf8(), "OnClickTitleBar");
    EXPECT_EQ(control->GetClassName().ToUtf8(), "ViewControl");
}

TEST_F(ViewControlProperties, DefaultsAndRoundTrips) {
    struct Case {
        const char16_t* name;
        const char* defaultText;
        const char16_t* set;
        const char* readBack;
    } cases[] = {
        {u"Stretch", "STRETCH_FULL", u"RESIZE_KEEPRATE", "RESIZE_KEEPRATE"},
        {u"TitleBar", "NONE", u"bottom", "BOTTOM"},
        {u"TitleAlignX", "LEFT", u"CENTER", "CENTER"},
        {u"BorderLine", "SOLID", u"DASHDOT", "DASHDOT"},
        {u"TitleBarColor", "@TitleBarColor", u"#102030", "#102030"},
        {u"TitleColor", "@TextColor", u"@BorderColor", "@BorderColor"},
        {u"BorderColor", "@BorderColor", u"#FF0000", "#FF0000"},
        {u"TitleHeight", "20", u"31.9", "31"},
        {u"MaxFormHistory", "-1", u"5", "5"},
        {u"BringToFrontLevel", "1", u"7", "7"},
        {u"ClipView", "T", u"0", "F"},
        {u"FillAlpha", "1", u"0.5", "0.5"},
        {u"Title", "", u"Hello", "Hello"},
        {u"ViewName", "", u"Sub", "Sub"},
    };
    for (const Case& c : cases) {
        const std::string name = platform::String(c.name).ToUtf8();
        EXPECT_EQ(Get(c.name, CNPObject::kPropertyDefault), c.defaultText) << name;
        Set(c.name, c.set);
        EXPECT_EQ(Get(c.name), c.readBack) << name;
        EXPECT_EQ(Get(c.name, CNPObject::kPropertyDefault), c.defaultText) << name;
    }
    EXPECT_EQ(Get(u"NoSuchName"), "<none>");
    EXPECT_FALSE(control->SetPropertyByName(u"NoSuchName", CNValue(1.0)));
    EXPECT_EQ(control->GetZOrderLayer(), 7);
}

TEST_F(ViewControlProperties, ScrollPositionReadsZeroInDefaultMode) {
    Set(u"ScrollPosX", 40);
    Set(u"ScrollPosY", 12);
    EXPECT_EQ(Get(u"ScrollPosX"), "40");
    EXPECT_EQ(Get(u"ScrollPosY"), "12");
    EXPECT_EQ(Get(u"ScrollPosX", CNPObject::kPropertyDefault), "0");
    // No inner form: both ratios are 0.
    EXPECT_EQ(Get(u"WidthRatio"), "0");
    EXPECT_EQ(Get(u"HeightRatio"), "0");
}

TEST_F(ViewControlProperties, StretchTextsKeepOnlyTheModesAControlCanUse) {
    struct Case {
        const char16_t* text;
        int32_t code;
    } cases[] = {{u"NONE", 0}, {u"STRETCH_KEEPRATE", 2}, {u"RESIZE_FULL", 3}, {u"FORM", 6}, {u"DEFAULT", 1},
                 {u"ROOT", 1}, {u"CURRENT", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(CNPViewControl::ParseStretch(c.text), c.code) << platform::String(c.text).ToUtf8();
}

}  // namespace
