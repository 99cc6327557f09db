// Properties of the toggle button, check box and radio button: defaults in both modes, setting
// and reading back by name, names nobody serves, the class tables and events, the group handle,
// and the class ids made through the registry.
#include <gtest/gtest.h>

#include "core/class_registry.h"
#include "core/object_class_registrations.h"
#include "toggle_test_support.h"

namespace {

using toggle_test::Scene;

enum class Kind { Toggle, Check, Radio };

struct Trio {
    Trio() {
        toggle = s.Add<CNPToggleButton>(u"T");
        check = s.Add<CNPCheckBox>(u"C");
        radio = s.Add<CNPRadioButton>(u"R");
    }
    CNPObject* Of(Kind kind) const {
        if (kind == Kind::Toggle) return toggle;
        return kind == Kind::Check ? check : radio;
    }

    Scene s;
    CNPToggleButton* toggle;
    CNPCheckBox* check;
    CNPRadioButton* radio;
};

struct DefaultCase {
    Kind kind;
    const char16_t* name;
    int32_t mode;
    const char* expected;
};

TEST(ToggleProperties, Defaults) {
    constexpr int32_t cur = CNPObject::kPropertyCurrent;
    constexpr int32_t def = CNPObject::kPropertyDefault;
    const DefaultCase cases[] = {
        {Kind::Toggle, u"Text", cur, "Toggle Button"},
        {Kind::Toggle, u"Text", def, "Toggle Button"},
        {Kind::Toggle, u"PushType", cur, "VALUE"},
        {Kind::Toggle, u"PushType", def, "VALUE"},
        {Kind::Toggle, u"FillColorOn", cur, "@ButtonPushColor"},
        {Kind::Toggle, u"SwitchValue", cur, "F"},
        {Kind::Toggle, u"GroupObject", cur, ""},
        {Kind::Toggle, u"GroupValue", cur, "-1"},
        {Kind::Toggle, u"GroupValue", def, "-1"},
        {Kind::Toggle, u"GroupThisValue", cur, "0"},
        {Kind::Check, u"Text", cur, "Label"},
        {Kind::Check, u"SwitchValue", cur, "T"},
        {Kind::Check, u"SwitchType", cur, "ALTERNATE_SWITCH"},
        {Kind::Check, u"MarkSize", cur, "15"},
        {Kind::Check, u"MarkStyle", cur, "TICK"},
        {Kind::Check, u"MarkColor", def, "@TextColor"},
        {Kind::Check, u"TextAlign", cur, "LEFT"},
        {Kind::Check, u"BorderStyle", cur, "@BorderStyle5"},
        {Kind::Check, u"BorderColor", cur, "@TextColor"},
        {Kind::Check, u"Border3DShadow", cur, "#ACA899"},
        {Kind::Check, u"FillColor", cur, "@FillColor"},
        {Kind::Check, u"FillStyle", def, "SOLID"},
        {Kind::Check, u"Fill", cur, "T"},
        {Kind::Radio, u"SwitchValue", cur, "T"},
        {Kind::Radio, u"SwitchType", cur, ""},      // the latching kind has no choice text
        {Kind::Radio, u"MarkStyle", cur, "CROSS"},  // the dot reads as CROSS
        {Kind::Radio, u"MarkStyle", def, "TICK"},   // the check box's default record
        {Kind::Radio, u"BorderStyle", cur, "@BorderStyle4"},
        {Kind::Radio, u"BorderStyle", def, "@BorderStyle4"},
        {Kind::Radio, u"GroupValue", cur, "-1"},
    };
    Trio t;
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(objects_test::Utf8(c.name) + " mode " + std::to_string(c.mode) + " kind " +
                     std::to_string(static_cast<int>(c.kind)));
        EXPECT_EQ(Scene::Get(t.Of(c.kind), c.name, c.mode), c.expected);
    }
    // The default query of the object answers as the default mode.
    CNValue value;
    ASSERT_TRUE(t.toggle->GetDefaultProperty(u"PushType", value));
    EXPECT_EQ(value.GetText(0).ToUtf8(), "VALUE");
    ASSERT_TRUE(t.radio->GetDefaultProperty(u"BorderStyle", value));
    EXPECT_EQ(value.GetText(0).ToUtf8(), "@BorderStyle4");
}

struct SetCase {
    Kind kind;
    const char16_t* name;
    CNValue value;
    const char* expected;
};

TEST(ToggleProperties, SetAndReadBack) {
    const SetCase cases[] = {
        {Kind::Check, u"MarkStyle", CNValue(u"tick"), "TICK"},
        {Kind::Check, u"MarkStyle", CNValue(u"dot"), "CROSS"},  // anything but TICK is the cross
        {Kind::Check, u"FillStyle", CNValue(u"CROSS"), "CROSS"},
        {Kind::Check, u"FillStyle", CNValue(u"nothing"), "SOLID"},
        {Kind::Check, u"TextAlign", CNValue(u"right"), "RIGHT"},
        {Kind::Check, u"BorderLine", CNValue(u"DOT"), "DOT"},
        {Kind::Check, u"BorderStyle", CNValue(u"3D_SUNK1"), "3D_SUNK1"},
        {Kind::Check, u"MarkSize", CNValue(12.9), "12"},
        {Kind::Check, u"BorderWidth", CNValue(-3.7), "-3"},
        {Kind::Check, u"MarkSize", CNValue(1e12), "0"},  // out of the 32-bit range
        {Kind::Check, u"MarkColor", CNValue(u"#102030"), "#102030"},
        {Kind::Check, u"FillColor", CNValue(u""), ""},
        {Kind::Check, u"Fill", CNValue(false), "F"},
        {Kind::Check, u"Text", CNValue(u"A&B"), "A&B"},
        {Kind::Check, u"SwitchType", CNValue(u"OFF_SWITCH"), "OFF_SWITCH"},
        {Kind::Check, u"SwitchType", CNValue(u"nonsense"), "A_SWITCH"},
        {Kind::Check, u"SwitchValue2", CNValue(false), "F"},
        {Kind::Radio, u"Border3DLight", CNValue(u"#010203"), "#010203"},  // no row, still served
        {Kind::Radio, u"GroupObject", CNValue(u"A,\r\nB"), "A,\r\nB"},
        {Kind::Radio, u"GroupThisValue", CNValue(2.5), "2.5"},
        {Kind::Toggle, u"GroupThisValue", CNValue(-4.0), "-4"},
        {Kind::Toggle, u"GroupValue", CNValue(3.0), "-1"},  // not a leader: taken, ignored
        {Kind::Toggle, u"TextColorOn", CNValue(u"#FF0000"), "#FF0000"},
        {Kind::Toggle, u"Light", CNValue(true), "T"},  // still served by the button
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(objects_test::Utf8(c.name) + " = " + c.value.GetText(0).ToUtf8());
        Trio t;
        CNPObject* o = t.Of(c.kind);
        t.s.view.dirtyMarks.clear();
        EXPECT_TRUE(o->SetProperty(c.name, c.value));
        EXPECT_FALSE(t.s.view.dirtyMarks.empty()) << "a taken name repaints";
        EXPECT_EQ(Scene::Get(o, c.name), c.expected);
    }
}

TEST(ToggleProperties, NamesNobodyServesAnswerFalse) {
    Trio t;
    struct Case {
        Kind kind;
        const char16_t* name;
    };
    const Case cases[] = {
        {Kind::Toggle, u"NoSuchName"},  {Kind::Check, u"NoSuchName"},    {Kind::Radio, u"NoSuchName"},
        {Kind::Check, u"GroupObject"},  {Kind::Check, u"GroupProperty"}, {Kind::Toggle, u"DefaultFile"},
        {Kind::Toggle, u"switchvalue"},  // names are case-sensitive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(objects_test::Utf8(c.name));
        CNPObject* o = t.Of(c.kind);
        EXPECT_EQ(Scene::Get(o, c.name), "<none>");
        EXPECT_EQ(Scene::Get(o, c.name, CNPObject::kPropertyDefault), "<none>");
        if (std::u16string_view(c.name) != u"DefaultFile") {
            t.s.view.dirtyMarks.clear();
            EXPECT_FALSE(o->SetProperty(c.name, CNValue(1.0)));
            EXPECT_TRUE(t.s.view.dirtyMarks.empty());
        }
    }
}

// The rows that tell the tables apart, and the last event of each class.
TEST(ToggleProperties, TablesAndEvents) {
    Trio t;
    const auto row = [](CNPObject* o, std::u16string_view name) -> const CNObject::PROPERTYINFO* {
        for (int32_t i = 0; i < o->GetPropertyTableSize(); ++i) {
            const CNObject::PROPERTYINFO* info = o->GetPropertyTableEntry(i);
            if (info && name == info->name) return info;
        }
        return nullptr;
    };
    EXPECT_EQ(t.toggle->GetPropertyTableSize(), 78);
    EXPECT_EQ(t.check->GetPropertyTableSize(), 59);
    EXPECT_EQ(t.radio->GetPropertyTableSize(), 59);
    for (CNPObject* o : {static_cast<CNPObject*>(t.toggle), static_cast<CNPObject*>(t.radio)}) {
        const auto* groupValue = row(o, u"GroupValue");
        ASSERT_NE(groupValue, nullptr);
        EXPECT_EQ(groupValue->saved, 0u);
        EXPECT_EQ(groupValue->attributes & objects::PropAttr::kMainValue, objects::PropAttr::kMainValue);
        ASSERT_NE(row(o, u"GroupObject"), nullptr);
        EXPECT_EQ(row(o, u"GroupObject")->bindable, 0u);
        EXPECT_EQ(row(o, u"GroupProperty"), nullptr);
        EXPECT_EQ(o->GetEventCount(), 22);
        EXPECT_EQ(std::u16string_view(o->GetEventName(21)), u"OnGroupValueChanged");
        EXPECT_EQ(std::u16string_view(o->GetEventName(20)), u"OnSwitchChanged");
    }
    EXPECT_EQ(row(t.toggle, u"SwitchType"), nullptr);
    EXPECT_EQ(row(t.toggle, u"Light"), nullptr);
    ASSERT_NE(row(t.toggle, u"TextColorOn"), nullptr);
    EXPECT_EQ(std::u16string_view(row(t.toggle, u"BorderStyle")->choices),
              u"FLAT,3D_FRAME,3D_RAISE1,3D_RAISE2,TABTOP,TABBOTTOM");
    EXPECT_EQ(std::u16string_view(row(t.toggle, u"ImageFile")->choices).substr(0, 10), u"Image File");
    EXPECT_NE(row(t.check, u"Border3DLight"), nullptr);
    EXPECT_EQ(row(t.radio, u"Border3DLight"), nullptr);
    EXPECT_EQ(row(t.radio, u"MarkStyle"), nullptr);
    EXPECT_EQ(t.check->GetEventCount(), 21);
    EXPECT_EQ(std::u16string_view(t.check->GetEventName(20)), u"OnSwitchChanged");
}

TEST(ToggleProperties, GroupHandleNamesOnlyItsOwnLiveLink) {
    Trio t;
    const std::string handle = Scene::Get(t.toggle, u"GroupProperty");
    ASSERT_EQ(handle.size(), sizeof(uintptr_t) * 2);
    const std::u16string wide(handle.begin(), handle.end());
    EXPECT_EQ(CNPToggleGroup::FromHandle(wide, t.toggle), &t.toggle->GetToggleGroup());
    EXPECT_EQ(CNPToggleGroup::FromHandle(wide, t.radio), nullptr) << "another object's link";
    EXPECT_EQ(CNPToggleGroup::FromHandle(u"0", t.toggle), nullptr);
    EXPECT_EQ(CNPToggleGroup::FromHandle(u"not hex", t.toggle), nullptr);
    EXPECT_EQ(CNPToggleGroup::FromHandle(u"", t.toggle), nullptr);
    EXPECT_NE(Scene::Get(t.radio, u"GroupProperty"), handle);
}

TEST(ToggleClasses, ClassIdsMakeTheirObjects) {
    ASSERT_TRUE(controls::BindToggleClasses());
    ASSERT_TRUE(core::RegisterObjectClasses());
    for (const char16_t* id : {u"ToggleButton", u"CheckBox", u"RadioButton"}) {
        CNObject* object = CPanelControls::CreateObjectByClassId(platform::String(id));
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetClassName(), platform::String(id));
        object->Release();
    }
    core::UnregisterObjectClasses();
    for (const char16_t* id : {u"ToggleButton", u"CheckBox", u"RadioButton"}) core::BindObjectClass(id, nullptr);
}

}  // namespace
