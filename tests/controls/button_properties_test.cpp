// The command button's tables, defaults and properties by name: each conversion kind set and
// read back, the default record, the names only the setter knows, and the switch value setters.
#include <algorithm>

#include <gtest/gtest.h>

#include "button_test_support.h"
#include "core/value.h"

namespace {

using button_test::ButtonScene;

TEST(ButtonPropertiesTest, TablesHaveTheButtonsRowsAndEvent) {
    ButtonScene s;
    CNPCommandButton& b = *s.button;
    EXPECT_EQ(b.GetClassName(), u"Button");
    ASSERT_EQ(b.GetPropertyTableSize(), 83);
    ASSERT_EQ(b.GetEventCount(), 21);
    EXPECT_EQ(std::u16string_view(b.GetEventTable()[20].name), u"OnSwitchChanged");
    EXPECT_EQ(std::u16string_view(b.GetEventTable()[20].parameters), u"value");
    const CNObject::PROPERTYINFO* rows = b.GetPropertyTable();
    EXPECT_EQ(std::u16string_view(rows[11].name), u"SwitchType");
    EXPECT_EQ(rows[11].bindable, 0u);
    EXPECT_EQ(std::u16string_view(rows[53].name), u"ImageSizeY");
    EXPECT_EQ(std::u16string_view(rows[54].name), u"Top");
    struct Attr {
        const char16_t* name;
        uint32_t attributes;
    };
    for (const Attr& a : {Attr{u"SwitchValue", 128}, Attr{u"FillColor", 64}, Attr{u"FillColorHover", 64},
                          Attr{u"ImageColor", 64}, Attr{u"TextColor", 0}, Attr{u"ImageFile", 0}}) {
        const CNObject::PROPERTYINFO* row = b.FindClassPropertyInfo(a.name);
        ASSERT_NE(row, nullptr) << button_test::Utf8(a.name);
        EXPECT_EQ(row->attributes, a.attributes) << button_test::Utf8(a.name);
        EXPECT_EQ(row->saved, 1u);
    }
}

// Default text (mode 1), a text to set, and what reads back.
struct PropertyCase {
    const char16_t* name;
    const char* defaultText;
    CNValue set;
    const char* readBack;
};

TEST(ButtonPropertiesTest, DefaultsAndConversionsByName) {
    const PropertyCase cases[] = {
        {u"Text", "Button", CNValue(u"Go\nnow"), "Go\nnow"},
        {u"TextColor", "@ButtonTextColor", CNValue(u"#102030"), "#102030"},
        {u"FillColor", "@ButtonColor", CNValue(u"@Other"), "@Other"},
        {u"FillColorOn", "@ButtonPushColor", CNValue(u""), ""},
        {u"FillColorPush", "@ButtonPushColor", CNValue(u"#FFFFFF"), "#FFFFFF"},
        {u"FillColorHover", "@HoverColor", CNValue(u"#000001"), "#000001"},
        {u"LightColorOn", "@LightOnColor", CNValue(u"#00FF00"), "#00FF00"},
        {u"LightColorOff", "@LightOffColor", CNValue(u"#00FF00"), "#00FF00"},
        {u"ImageColor", "", CNValue(u"#123456"), "#123456"},
        {u"TextColorOn", "", CNValue(u"#654321"), "#654321"},
        {u"BorderColor", "@BorderColor", CNValue(u"#ABCDEF"), "#ABCDEF"},
        {u"Border3DShadow", "#ACA899", CNValue(u"#010203"), "#010203"},
        {u"BorderStyle", "@BorderStyle3", CNValue(u"3D_SUNK2"), "3D_SUNK2"},
        {u"BorderWidth", "1", CNValue(3.9), "3"},
        {u"BorderRound", "0", CNValue(-2.5), "-2"},
        {u"ImageSizeX", "0", CNValue(1e12), "0"},  // beyond int32
        {u"TextLineSpace", "0", CNValue(4.0), "4"},
        {u"Border", "T", CNValue(false), "F"},
        {u"Light", "F", CNValue(true), "T"},
        {u"LightValue", "F", CNValue(1.0), "T"},
        {u"TextCenterX", "0.5", CNValue(0.25), "0.25"},
        {u"FillSize", "2", CNValue(0.5), "0.5"},
        {u"LightBottom", "0.3", CNValue(12.0), "12"},
        {u"ImageLeft", "0.05", CNValue(0.5), "0.5"},
        {u"SwitchType", "A_SWITCH", CNValue(u"alternate_switch"), "ALTERNATE_SWITCH"},
        {u"PushType", "MOUSE", CNValue(u"VALUE"), "VALUE"},
        {u"FillType", "FULL", CNValue(u"no such"), "NONE"},
        {u"TextAlignX", "CENTER", CNValue(u"RIGHT"), "RIGHT"},
        {u"BorderLine", "SOLID", CNValue(u"DASHDOT"), "DASHDOT"},
        {u"FillStyle", "SOLID", CNValue(u"CROSS"), "CROSS"},
        {u"ImageFile", "", CNValue(u"c:\\img\\a.png"), "c:\\img\\a.png"},
        {u"SwitchValue", "F", CNValue(true), "T"},
        {u"SwitchValue2", "F", CNValue(true), "T"},
    };
    ButtonScene s;
    for (const PropertyCase& c : cases) {
        SCOPED_TRACE(button_test::Utf8(c.name));
        EXPECT_EQ(s.Text(c.name, CNPObject::kPropertyDefault), c.defaultText);
        EXPECT_TRUE(s.button->SetProperty(c.name, c.set));
        EXPECT_EQ(s.Text(c.name), c.readBack);
    }
    // The default record is untouched by the writes.
    EXPECT_EQ(s.Text(u"Text", CNPObject::kPropertyDefault), "Button");
}

TEST(ButtonPropertiesTest, HiddenNamesFontAndUnknownNames) {
    ButtonScene s;
    // "DefaultFile" writes the image file but is never answered.
    EXPECT_TRUE(s.button->SetProperty(u"DefaultFile", CNValue(u"x.png")));
    EXPECT_EQ(s.Text(u"ImageFile"), "x.png");
    EXPECT_EQ(s.Text(u"DefaultFile"), "<none>");
    EXPECT_FALSE(s.button->SetProperty(u"NoSuchName", CNValue(1.0)));
    EXPECT_EQ(s.Text(u"NoSuchName"), "<none>");
    // A common name goes to the base.
    EXPECT_EQ(s.Text(u"Name"), "B");

    const std::string font = s.Text(u"TextFont");
    EXPECT_EQ(font, s.Text(u"TextFont", CNPObject::kPropertyDefault));
    s.Set(u"TextFont", u"Arial,-20,0,700,0,0,0,0,0");
    EXPECT_EQ(s.Text(u"TextFont"), "Arial,-20,0,700,0,0,0,0,0");
    EXPECT_EQ(s.button->GetButtonProperty().textFont.logFont.height, -20);
    EXPECT_EQ(s.button->GetButtonProperty().textFont.averageWidth, -1);
}

TEST(ButtonPropertiesTest, SwitchValueSettersAndTheGuard) {
    ButtonScene s;
    s.Set(u"SwitchValue", 1.0);
    EXPECT_EQ(s.SwitchEvents(), (std::vector<std::string>{"B.OnSwitchChanged(T)"}));
    s.Set(u"SwitchValue", 1.0);  // also for an unchanged value
    EXPECT_EQ(s.SwitchEvents().size(), 1u);
    s.Set(u"SwitchValue2", 0.0);
    EXPECT_TRUE(s.SwitchEvents().empty());
    EXPECT_EQ(s.Text(u"SwitchValue"), "F");

    // A handler that writes the value back stores nothing, and the write still answers true.
    bool answered = false;
    s.engine.OnEvent("B.OnSwitchChanged", [&](CNObject*, CNValue::ArgumentList&) {
        answered = s.button->SetProperty(u"SwitchValue", CNValue(false));
    });
    s.Set(u"SwitchValue", 1.0);
    EXPECT_TRUE(answered);
    EXPECT_EQ(s.Text(u"SwitchValue"), "T");
}

TEST(ButtonPropertiesTest, BSwitchStartsOnWithoutAnEvent) {
    struct Case {
        const char* title;
        bool design;
        bool eventsOn;
        const char* value;
    };
    for (const Case& c : {Case{"running", false, true, "T"}, Case{"events off stay off", false, false, "T"},
                          Case{"design mode", true, true, "F"}}) {
        SCOPED_TRACE(c.title);
        ButtonScene s;
        s.view.designMode = c.design;
        s.Set(u"SwitchType", u"B_SWITCH");
        s.button->SetEnabledEvent(c.eventsOn);
        s.notices.clear();
        s.button->Initialize(false);
        EXPECT_EQ(s.Text(u"SwitchValue"), c.value);
        EXPECT_TRUE(s.SwitchEvents().empty());
        EXPECT_EQ(s.button->IsEnabledEvent(), c.eventsOn);
        if (!c.design) {
            EXPECT_NE(std::find(s.notices.begin(), s.notices.end(), "notice(SwitchValue)"), s.notices.end());
        }
    }
}

}  // namespace
