// The calendar's properties: the tables, every default, setting and reading back each kind of
// value, names the calendar does not serve, the style value, and both class ids making one class.
#include <gtest/gtest.h>

#include "calendar_test_support.h"
#include "core/class_registry.h"
#include "core/object_class_registrations.h"

namespace {

using calendar_test::CalendarScene;

TEST(CalendarProperties, TablesAndDefaults) {
    CalendarScene s;
    EXPECT_EQ(s.calendar->GetPropertyTableSize(), 70);
    EXPECT_EQ(s.calendar->GetEventCount(), 24);
    EXPECT_EQ(platform::String(s.calendar->GetEventName(23)), platform::String(u"OnCalendarDrawDay"));
    EXPECT_EQ(platform::String(s.calendar->GetPropertyTableEntry(11)->name), platform::String(u"Text"));
    EXPECT_EQ(platform::String(s.calendar->GetPropertyTableEntry(40)->name), platform::String(u"SelectHold"));
    EXPECT_EQ(s.calendar->FindPropertyInfo(u"FillColor")->attributes, 64u);
    EXPECT_EQ(s.calendar->GetClassName(), platform::String(u"Calendar"));
    EXPECT_EQ(s.calendar->GetPageYear(), 2024);
    EXPECT_EQ(s.calendar->GetPageMonth(), 5);

    struct Case {
        const char16_t* name;
        const char* value;
    };
    const Case defaults[] = {
        {u"Text", "Calendar"},
        {u"Border", "T"},
        {u"BorderColor", "@BorderColor"},
        {u"BorderWidth", "1"},
        {u"BorderLine", "SOLID"},
        {u"BorderStyle", "@BorderStyle4"},
        {u"Border3DLight", "#FFFFFF"},
        {u"Border3DShadow", "#ACA899"},
        {u"Fill", "F"},
        {u"FillColor", "@FillColor"},
        {u"FillStyle", "SOLID"},
        {u"DrawMode", "NORMAL"},
        {u"Title", "T"},
        {u"TitleFormat", "%Y / %m"},
        {u"Horizontal", "T"},
        {u"Cols", "1"},
        {u"Rows", "1"},
        {u"WeekTitle", "Sun\nMon\nTue\nWed\nThu\nFri\nSat"},
        {u"CircleBorder", "T"},
        {u"CircleBorderColor", "@CircleColor"},
        {u"CircleFill", "T"},
        {u"CircleFillColor", "@CircleColor"},
        {u"CheckColor", "@CheckColor"},
        {u"BoldText", "F"},
        {u"BoldTextColor", "@BoldColor"},
        {u"SelectArea", "DAYS"},
        {u"SelectFillColor", "@SelectColor"},
        {u"SelectHold", "T"},
        {u"TextColor", "@TextColor"},
    };
    for (const Case& c : defaults) {
        SCOPED_TRACE(platform::String(c.name).ToUtf8());
        CNValue value;
        ASSERT_TRUE(s.calendar->GetDefaultProperty(c.name, value));
        EXPECT_EQ(value.GetText(0).ToUtf8(), c.value);
    }
    CNValue font;
    ASSERT_TRUE(s.calendar->GetDefaultProperty(u"TextFont", font));
    EXPECT_EQ(font.GetText(0), CNFont().GetText());
}

TEST(CalendarProperties, SetAndGet) {
    struct Case {
        const char16_t* name;
        CNValue set;
        const char* read;
    };
    const Case cases[] = {
        {u"Text", CNValue(u"Dates"), "Dates"},
        {u"Border", CNValue(false), "F"},
        {u"Cols", CNValue(2.9), "2"},
        {u"Rows", CNValue(0.0), "0"},
        {u"BorderWidth", CNValue(-3.7), "-3"},
        {u"BorderLine", CNValue(u"dashdot"), "DASHDOT"},
        {u"BorderStyle", CNValue(u"3D_SUNK1"), "3D_SUNK1"},
        {u"FillStyle", CNValue(u"CROSS"), "CROSS"},
        {u"FillStyle", CNValue(u"no such style"), "SOLID"},
        {u"DrawMode", CNValue(u"event"), "EVENT"},
        {u"SelectArea", CNValue(u"other"), "NONE"},
        {u"SelectFillColor", CNValue(u"#FF0000"), "#FF0000"},
        {u"TextColor", CNValue(u"@BoldColor"), "@BoldColor"},
        {u"FillColor", CNValue(u""), ""},
        {u"TitleFormat", CNValue(u"%B %Y"), "%B %Y"},
        {u"WeekTitle", CNValue(u"A\nB"), "A\nB"},
        {u"SelectHold", CNValue(0.0), "F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::String(c.name).ToUtf8());
        CalendarScene s;
        EXPECT_TRUE(s.calendar->SetProperty(c.name, c.set));
        EXPECT_FALSE(s.view.dirtyMarks.empty());
        EXPECT_EQ(s.Text(c.name), c.read);
    }
    CalendarScene s;
    s.Set(u"FillStyle", u"CROSS");
    EXPECT_EQ(s.calendar->GetRecord().fill.fillStyle, (objects::FillStyleValue{1, 4}));
    s.Set(u"BorderStyle", u"3D_RAISE2");
    EXPECT_EQ(s.calendar->GetStyleValue(u"BorderStyle"), 4);
    EXPECT_EQ(s.calendar->GetStyleValue(u"FillStyle"), 0);
    // A new font forgets the measured width.
    s.calendar->Draw(nullptr, platform::Rect{}, 1, 1);
    s.Set(u"TextFont", u"Arial,-20,0,700");
    EXPECT_EQ(s.calendar->GetRecord().textFont.averageWidth, CNFont::kWidthNotMeasured);
    EXPECT_EQ(s.calendar->GetRecord().textFont.logFont.weight, 700);
    EXPECT_EQ(s.Text(u"TextFont").substr(0, 9), "Arial,-20");
}

TEST(CalendarProperties, NamesItDoesNotServe) {
    CalendarScene s;
    for (const char16_t* name : {u"NoSuchName", u"cols", u"Value", u"SwitchValue"}) {
        SCOPED_TRACE(platform::String(name).ToUtf8());
        CNValue value(u"kept");
        EXPECT_FALSE(s.calendar->GetPropertyByName(CNPObject::kPropertyCurrent, name, value));
        EXPECT_FALSE(s.calendar->GetPropertyByName(CNPObject::kPropertyDefault, name, value));
        EXPECT_EQ(value.GetText(0).ToUtf8(), "kept");
        EXPECT_FALSE(s.calendar->SetPropertyByName(name, CNValue(1.0)));
    }
    EXPECT_TRUE(s.view.dirtyMarks.empty());
    // The base's names still answer.
    EXPECT_TRUE(s.Set(u"Left", 5.0));
    EXPECT_EQ(s.Text(u"Left"), "5");
}

TEST(CalendarClasses, BothClassIdsMakeACalendar) {
    ASSERT_TRUE(controls::BindCalendarClass());
    ASSERT_TRUE(core::RegisterObjectClasses());
    for (const char16_t* id : {u"Calendar", u"Calender"}) {
        CNObject* object = CPanelControls::CreateObjectByClassId(platform::String(id));
        ASSERT_NE(object, nullptr);
        EXPECT_NE(dynamic_cast<CNPCalendar*>(object), nullptr);
        EXPECT_EQ(object->GetClassName(), platform::String(u"Calendar"));
        object->Release();
    }
    core::UnregisterObjectClasses();
    core::BindObjectClass(u"Calendar", nullptr);
    core::BindObjectClass(u"Calender", nullptr);
}

}  // namespace
