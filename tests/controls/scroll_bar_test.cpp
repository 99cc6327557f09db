// The scroll bar's properties by name, its value rules, the layout of arrows, track and thumb
// (also for degenerate ranges) and its drawing, checked by pixel on an off-screen image.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/class_registry.h"
#include "core/object_class_registrations.h"
#include "platform/window.h"
#include "scroll_test_support.h"
#include "util/global.h"

namespace {

using scroll_test::BarScene;

TEST(ScrollBarPropertiesTest, DefaultsTablesAndClassNames) {
    BarScene<CNPHScrollControl> s(platform::Rect{0, 0, 100, 17});
    EXPECT_EQ(s.Number(u"Min"), 0);
    EXPECT_EQ(s.Number(u"Max"), 10);
    EXPECT_EQ(s.Number(u"SmallChange"), 1);
    EXPECT_EQ(s.Number(u"LargeChange"), 5);
    EXPECT_EQ(s.Number(u"Value"), 0);
    EXPECT_EQ(s.Number(u"PageSize"), 0);
    EXPECT_EQ(s.Text(u"ShowPageSize"), "F");
    EXPECT_EQ(s.Text(u"ScrollButtonSize"), "STANDARDSIZE");
    EXPECT_EQ(s.Text(u"ScrollBorderStyle"), "FLAT");
    EXPECT_EQ(s.bar->GetStyleValue(u"ScrollBorderStyle"), CNPScrollControl::kStyleFlat);
    EXPECT_EQ(s.bar->GetStyleValue(u"BorderStyle"), 0);

    // Default mode answers from the default record, whatever the bar holds now.
    s.Set(u"Max", 50);
    s.Set(u"Value", 20);
    CNValue value;
    ASSERT_TRUE(s.bar->GetDefaultProperty(u"Max", value));
    EXPECT_EQ(value.GetNumber(0), 10);
    ASSERT_TRUE(s.bar->GetDefaultProperty(u"Value", value));
    EXPECT_EQ(value.GetNumber(0), 0);
    ASSERT_TRUE(s.bar->GetDefaultProperty(u"ScrollBarColor", value));
    EXPECT_EQ(value.GetText(0).ToUtf8(), "@ScrollBarColor");
    EXPECT_FALSE(s.bar->GetProperty(u"NoSuchName", value));

    EXPECT_EQ(s.bar->GetClassName().ToUtf8(), "HorizontalScrollBar");
    objects_test::Owned<CNPVScrollControl> vertical(new CNPVScrollControl());
    EXPECT_EQ(vertical->GetClassName().ToUtf8(), "VerticalScrollBar");

    ASSERT_EQ(s.bar->GetPropertyTableSize(), 50);
    const CNObject::PROPERTYINFO* rows = s.bar->GetPropertyTable();
    EXPECT_EQ(std::u16string_view(rows[11].name), u"Value");
    EXPECT_EQ(std::u16string_view(rows[20].name), u"ScrollButtonSize");
    EXPECT_EQ(std::u16string_view(rows[20].choices), u"STANDARDSIZE,0.1,0.2,0.3,0.4,0.5,0.6,0.7,0.8,0.9,10,20,30");
    ASSERT_EQ(s.bar->GetEventCount(), 21);
    EXPECT_EQ(std::u16string_view(s.bar->GetEventName(20)), u"OnValueChanged");
}

struct SetCase {
    const char* title;
    const char16_t* name;
    double number;  // set as a number unless text is given
    const char16_t* text;
    const char16_t* readName;
    std::string expected;  // the read-back text
};

TEST(ScrollBarPropertiesTest, SettersKeepOnlyValuesInRange) {
    const SetCase cases[] = {
        {"SmallChange 0 is dropped", u"SmallChange", 0, nullptr, u"SmallChange", "1"},
        {"SmallChange above Max is dropped", u"SmallChange", 11, nullptr, u"SmallChange", "1"},
        {"SmallChange within is kept, truncated", u"SmallChange", 3.9, nullptr, u"SmallChange", "3"},
        {"LargeChange at Max is kept", u"LargeChange", 10, nullptr, u"LargeChange", "10"},
        {"PageSize 1.5 is dropped", u"PageSize", 1.5, nullptr, u"PageSize", "0"},
        {"PageSize 1 is kept", u"PageSize", 1, nullptr, u"PageSize", "1"},
        {"ScrollPageSize sets PageSize", u"ScrollPageSize", 0.25, nullptr, u"PageSize", "0.25"},
        {"Value above Max is dropped", u"Value", 11, nullptr, u"Value", "0"},
        {"Value within is kept", u"Value", 4.7, nullptr, u"Value", "4"},
        {"Min is truncated", u"Min", -2.6, nullptr, u"Min", "-2"},
        {"Max keeps its fraction", u"Max", 12.5, nullptr, u"Max", "12.5"},
        {"ShowPageSize picks the page size", u"ShowPageSize", 1, nullptr, u"ScrollButtonSize", "PAGESIZE"},
        {"ShowPageSize false picks the standard size", u"ShowPageSize", 0, nullptr, u"ScrollButtonSize",
         "STANDARDSIZE"},
        {"lower-case pagesize", u"ScrollButtonSize", 0, u"pagesize", u"ShowPageSize", "T"},
        {"an explicit size reads back", u"ScrollButtonSize", 0, u"20", u"ScrollButtonSize", "20"},
        {"a share reads back", u"ScrollButtonSize", 0, u"0.5", u"ScrollButtonSize", "0.5"},
        {"no number gives size 0", u"ScrollButtonSize", 0, u"big", u"ScrollButtonSize", "0"},
        {"not-a-number gives size 0", u"ScrollButtonSize", 0, u"nan", u"ScrollButtonSize", "0"},
        {"3D style", u"ScrollBorderStyle", 0, u"3D", u"ScrollBorderStyle", "3D"},
        {"a fixed colour", u"ScrollArrowColor", 0, u"#123456", u"ScrollArrowColor", "#123456"},
        {"a theme colour", u"ScrollBarColor", 0, u"@FormColor", u"ScrollBarColor", "@FormColor"},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.title);
        BarScene<CNPHScrollControl> s(platform::Rect{0, 0, 100, 17});
        const CNValue value = c.text ? CNValue(c.text) : CNValue(c.number);
        EXPECT_TRUE(s.bar->SetPropertyByName(c.name, value));
        EXPECT_EQ(s.Text(c.readName), c.expected);
    }
    BarScene<CNPHScrollControl> s(platform::Rect{0, 0, 100, 17});
    EXPECT_FALSE(s.bar->SetPropertyByName(u"NoSuchName", CNValue(1.0)));
}

TEST(ScrollBarPropertiesTest, ValueSetterFiresOnlyForAChange) {
    BarScene<CNPHScrollControl> s(platform::Rect{0, 0, 100, 17});
    s.Set(u"Value", 3);
    EXPECT_EQ(s.ValueEvents(), std::vector<std::string>{"B.OnValueChanged(3)"});
    s.Set(u"Value", 3);
    s.Set(u"Value", 11);
    EXPECT_TRUE(s.ValueEvents().empty());
    EXPECT_EQ(s.Number(u"Value"), 3);
}

TEST(ScrollBarPropertiesTest, EnableNamesReachTheFlags) {
    BarScene<CNPHScrollControl> s(platform::Rect{0, 0, 100, 17});
    s.Set(u"Enable", 0);
    EXPECT_FALSE(s.bar->IsEnabledInTree());
    s.Set(u"Enable", 1);
    s.Set(u"EnableInput", 0);
    EXPECT_TRUE(s.bar->IsEnabledInTree());
    EXPECT_FALSE(s.bar->IsInputEnabledInTree());
}

TEST(ScrollBarPropertiesTest, ButtonSizeTextsBothWays) {
    struct Case {
        const char16_t* text;
        int32_t kind;
        double size;
    };
    const Case cases[] = {
        {u"PAGESIZE", CNPScrollControl::kButtonSizePage, 0.0},
        {u"StandardSize", CNPScrollControl::kButtonSizeStandard, 0.0},
        {u"30", CNPScrollControl::kButtonSizeExplicit, 30.0},
        {u"0.7px", CNPScrollControl::kButtonSizeExplicit, 0.7},
        {u"", CNPScrollControl::kButtonSizeExplicit, 0.0},
        {u"inf", CNPScrollControl::kButtonSizeExplicit, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(objects_test::Utf8(c.text));
        int32_t kind = -1;
        double size = -1.0;
        CNPScrollControl::ParseButtonSize(c.text, kind, size);
        EXPECT_EQ(kind, c.kind);
        EXPECT_DOUBLE_EQ(size, c.size);
    }
    EXPECT_EQ(CNPScrollControl::ButtonSizeToText(0, 5).ToUtf8(), "PAGESIZE");
    EXPECT_EQ(CNPScrollControl::ButtonSizeToText(1, 5).ToUtf8(), "STANDARDSIZE");
    EXPECT_EQ(CNPScrollControl::ButtonSizeToText(2, 0.25).ToUtf8(), "0.25");
    EXPECT_EQ(CNPScrollControl::ButtonSizeToText(3, 5).ToUtf8(), "");
}

TEST(ScrollBarValueTest, SetValueAndNotifyClampsAndReports) {
    struct Case {
        const char* title;
        int32_t min;
        double max;
        int32_t start;
        int32_t requested;
        int32_t expected;
    };
    const Case cases[] = {
        {"below Min gives Min", 2, 10, 5, -4, 2},
        {"above Max gives Max", 0, 10, 5, 40, 10},
        {"a fractional Max is truncated", 0, 9.5, 5, 40, 9},
        {"Max below Min pins to trunc(Max)", 10, 4.5, 0, 7, 4},
        {"Min equal to Max pins to both", 3, 3, 0, -9, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        BarScene<CNPHScrollControl> s(platform::Rect{0, 0, 100, 17});
        s.bar->SetRangeAndPage(scroll_test::Range(c.min, c.max));
        s.bar->SetValue(c.start);
        s.bar->SetValueAndNotify(platform::sb::kThumbTrack, c.requested);
        EXPECT_EQ(s.bar->GetValue(), c.expected);
        EXPECT_EQ(s.ValueEvents(), std::vector<std::string>{"B.OnValueChanged(" + std::to_string(c.expected) + ")"});
        EXPECT_EQ(s.notices, std::vector<std::string>{"notice(Value)"});
        // An unchanged value does nothing.
        s.notices.clear();
        s.bar->SetValueAndNotify(platform::sb::kThumbTrack, c.expected);
        EXPECT_TRUE(s.ValueEvents().empty());
        EXPECT_TRUE(s.notices.empty());
    }
}

TEST(ScrollBarValueTest, ScrollByCodeMovesByTheSmallChangeOnly) {
    BarScene<CNPVScrollControl> s(platform::Rect{0, 0, 17, 100});
    s.Set(u"SmallChange", 2);
    s.bar->ScrollByCode(platform::sb::kLineDown);
    EXPECT_EQ(s.bar->GetValue(), 2);
    s.bar->ScrollByCode(platform::sb::kLineUp);
    EXPECT_EQ(s.bar->GetValue(), 0);
    for (int32_t code : {2, 3, 4, 5, 6, 7}) s.bar->ScrollByCode(code);
    EXPECT_EQ(s.bar->GetValue(), 0);
    EXPECT_EQ(s.ValueEvents(), (std::vector<std::string>{"B.OnValueChanged(2)", "B.OnValueChanged(0)"}));
}

struct LayoutCase {
    const char* title;
    platform::Rect rect;
    const char16_t* buttonSize;  // null: the standard size
    double pageSize;
    int32_t arrow;
    int32_t track;
    int32_t thumb;
};

TEST(ScrollBarLayoutTest, ArrowsTrackAndThumbLengths) {
    const LayoutCase cases[] = {
        {"100 x 17 standard", {0, 0, 100, 17}, nullptr, 0, 17, 66, 17},
        {"30 x 17: arrows a third of the length", {0, 0, 30, 17}, nullptr, 0, 10, 10, 10},
        {"page size 0 gives the minimum", {0, 0, 100, 17}, u"PAGESIZE", 0, 17, 66, 10},
        {"page size 0.5 gives half the track", {0, 0, 100, 17}, u"PAGESIZE", 0.5, 17, 66, 33},
        {"explicit pixels", {0, 0, 100, 17}, u"20", 0, 17, 66, 20},
        {"explicit share", {0, 0, 100, 17}, u"0.5", 0, 17, 66, 33},
        {"explicit pixels beyond the track are cut", {0, 0, 100, 17}, u"500", 0, 17, 66, 66},
        {"a bar without length", {10, 10, 10, 27}, u"20", 0, 0, 0, 0},
        {"an inverted rectangle", {50, 0, 10, 17}, nullptr, 0, 0, 0, 0},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.title);
        BarScene<CNPHScrollControl> s(c.rect);
        if (c.buttonSize) s.Set(u"ScrollButtonSize", c.buttonSize);
        s.Set(u"PageSize", c.pageSize);
        s.bar->LayoutParts(c.rect);
        EXPECT_EQ(s.bar->GetArrowLength(), c.arrow);
        EXPECT_EQ(std::max<int64_t>(0, s.bar->GetTrackRect().Width()), c.track);
        EXPECT_EQ(s.bar->GetThumbLength(), c.thumb);
        // The same along y for the vertical bar on the transposed rectangle.
        BarScene<CNPVScrollControl> v(c.rect);
        if (c.buttonSize) v.Set(u"ScrollButtonSize", c.buttonSize);
        v.Set(u"PageSize", c.pageSize);
        const platform::Rect t{c.rect.top, c.rect.left, c.rect.bottom, c.rect.right};
        v.bar->LayoutParts(t);
        EXPECT_EQ(v.bar->GetArrowLength(), c.arrow);
        EXPECT_EQ(std::max<int64_t>(0, v.bar->GetTrackRect().Height()), c.track);
        EXPECT_EQ(v.bar->GetThumbLength(), c.thumb);
    }
}

TEST(ScrollBarLayoutTest, PartsOfAVerticalBar) {
    BarScene<CNPVScrollControl> s(platform::Rect{10, 20, 27, 120});
    s.Render(40, 140);
    EXPECT_EQ(s.bar->GetFirstArrowRect(), (platform::Rect{10, 20, 27, 37}));
    EXPECT_EQ(s.bar->GetSecondArrowRect(), (platform::Rect{10, 103, 27, 120}));
    EXPECT_EQ(s.bar->GetTrackRect(), (platform::Rect{10, 37, 27, 103}));
    // FLAT: inset by trunc(17 * 0.2) = 3 across the bar.
    EXPECT_EQ(s.bar->GetThumbRect(), (platform::Rect{13, 37, 24, 54}));
}

struct ThumbCase {
    const char* title;
    int32_t min;
    double max;
    int32_t value;
    double pageSize;  // through SetRangeAndPage, unchecked; kind PAGESIZE when above 0
    int32_t left;     // of the thumb
    int32_t right;
};

TEST(ScrollBarLayoutTest, ThumbPositionAlsoForDegenerateRanges) {
    // A 100 x 17 bar: track 17 .. 83.
    const ThumbCase cases[] = {
        {"at Min the thumb starts at the track start", 5, 15, 5, 0, 17, 34},
        {"at Max it ends at the track end", 5, 15, 15, 0, 66, 83},
        {"halfway", 0, 10, 5, 0, 41, 58},
        {"Min equal to Max", 4, 4, 4, 0, 17, 34},
        {"Max below Min", 10, 2, 2, 0, 17, 34},
        {"a page larger than the range fills the track", 0, 10, 5, 3.0, 17, 83},
        {"a page of NaN gives the minimum", 0, 10, 0, std::nan(""), 17, 27},
        {"a value an owner wrote below Min stays on the track", 0, 10, -50, 0, 17, 34},
        {"a value an owner wrote above Max stays on the track", 0, 10, 500, 0, 66, 83},
    };
    for (const ThumbCase& c : cases) {
        SCOPED_TRACE(c.title);
        BarScene<CNPHScrollControl> s(platform::Rect{0, 0, 100, 17});
        s.bar->SetRangeAndPage(scroll_test::Range(c.min, c.max, c.pageSize));
        if (c.pageSize != 0) s.Set(u"ShowPageSize", 1);
        s.bar->SetValue(c.value);
        s.Render(120, 30);
        EXPECT_EQ(s.bar->GetThumbRect().left, c.left);
        EXPECT_EQ(s.bar->GetThumbRect().right, c.right);
    }
}

TEST(ScrollBarDrawingTest, FlatHorizontalBar) {
    BarScene<CNPHScrollControl> s(platform::Rect{0, 0, 100, 17});
    s.Set(u"Value", 10);
    const platform::Image image = s.Render(120, 30);
    using scroll_test::kArrow;
    using scroll_test::kBar;
    using scroll_test::kButton;
    // Flat arrow faces in the bar colour, each with its mark in the arrow colour.
    EXPECT_EQ(image.GetPixel(1, 1), kBar);
    EXPECT_EQ(image.GetPixel(8, 8), kArrow);
    EXPECT_EQ(image.GetPixel(91, 8), kArrow);
    // The left arrow in the square of 17 / 3 = 5 at 6..11: its tip at (6, 8), its base column 11.
    EXPECT_EQ(image.GetPixel(7, 6), kBar);
    EXPECT_EQ(image.GetPixel(6, 8), kArrow);
    EXPECT_EQ(image.GetPixel(5, 8), kBar);
    EXPECT_EQ(image.GetPixel(11, 6), kArrow);
    EXPECT_EQ(image.GetPixel(11, 11), kArrow);
    EXPECT_EQ(image.GetPixel(9, 10), kArrow);
    // The track, and the thumb at Max against the right arrow, inset 3 pixels across.
    EXPECT_EQ(image.GetPixel(30, 8), kBar);
    EXPECT_EQ(image.GetPixel(75, 8), kButton);
    EXPECT_EQ(image.GetPixel(75, 2), kBar);
    EXPECT_EQ(image.GetPixel(75, 3), kButton);
    EXPECT_EQ(image.GetPixel(75, 13), kButton);
    EXPECT_EQ(image.GetPixel(75, 14), kBar);
    // Nothing outside the bar.
    EXPECT_EQ(image.GetPixel(100, 8), scroll_test::kWhite);
    EXPECT_EQ(image.GetPixel(50, 17), scroll_test::kWhite);
}

TEST(ScrollBarDrawingTest, ThreeDVerticalBarWithAPressedArrow) {
    BarScene<CNPVScrollControl> s(platform::Rect{0, 0, 17, 100});
    s.Set(u"ScrollBorderStyle", u"3D");
    s.Render(30, 120);
    s.bar->OnLButtonDown(platform::mk::kLButton, 8, 95);  // the down arrow
    const platform::Image image = s.Render(30, 120);
    s.bar->OnLButtonUp(0, 8, 95);
    using scroll_test::kArrow;
    using scroll_test::kButton;
    // The up arrow: raised edge (button highlight top-left, button shadow bottom-right), button
    // face, arrow mark.
    const uint32_t shadow = CQGlobal::GetSysColorByName(u"#Sys.ButtonShadow");
    EXPECT_EQ(image.GetPixel(0, 0), 0x00FFFFFFu);
    EXPECT_EQ(image.GetPixel(16, 16), shadow);
    EXPECT_EQ(image.GetPixel(2, 2), kButton);
    EXPECT_EQ(image.GetPixel(8, 8), kArrow);
    // The up arrow points up: its tip at (8, 6), its base row 11 from 6 to 11.
    EXPECT_EQ(image.GetPixel(8, 6), kArrow);
    EXPECT_EQ(image.GetPixel(7, 6), kButton);
    EXPECT_EQ(image.GetPixel(6, 11), kArrow);
    EXPECT_EQ(image.GetPixel(11, 11), kArrow);
    EXPECT_EQ(image.GetPixel(5, 11), kButton);
    // The pressed down arrow: the face stays raised, its mark moves by one pixel.
    EXPECT_EQ(image.GetPixel(0, 83), 0x00FFFFFFu);
    EXPECT_EQ(image.GetPixel(9, 92), kArrow);
    EXPECT_EQ(image.GetPixel(9, 95), kArrow);
    // The press stepped to 1: the thumb starts at 17 + trunc(1 x 4.9) = 21 and spans the whole
    // track thickness in 3D, with its own edge; the track around it.
    EXPECT_EQ(s.bar->GetThumbRect(), (platform::Rect{0, 21, 17, 38}));
    EXPECT_EQ(image.GetPixel(8, 19), scroll_test::kBar);
    EXPECT_EQ(image.GetPixel(0, 25), 0x00FFFFFFu);
    EXPECT_EQ(image.GetPixel(8, 25), kButton);
    EXPECT_EQ(image.GetPixel(8, 50), scroll_test::kBar);
}

TEST(ScrollBarDrawingTest, DisabledBarDrawsNoThumbAndGreysItsArrows) {
    BarScene<CNPHScrollControl> s(platform::Rect{0, 0, 100, 17});
    s.Set(u"Enabled", 0);
    const platform::Image image = s.Render(120, 30);
    EXPECT_EQ(image.GetPixel(25, 8), scroll_test::kBar);  // where the thumb would be
    EXPECT_NE(image.GetPixel(8, 8), scroll_test::kArrow);
    EXPECT_NE(image.GetPixel(8, 8), scroll_test::kBar);
}

TEST(ScrollBarClassesTest, BothClassIdsMakeTheirBars) {
    ASSERT_TRUE(controls::BindScrollBarClasses());
    ASSERT_TRUE(core::RegisterObjectClasses());
    for (const char16_t* id : {u"HorizontalScrollBar", u"VerticalScrollBar"}) {
        CNObject* object = CPanelControls::CreateObjectByClassId(platform::String(id));
        ASSERT_NE(object, nullptr);
        EXPECT_NE(dynamic_cast<CNPScrollControl*>(object), nullptr);
        EXPECT_EQ(object->GetClassName(), platform::String(id));
        object->Release();
    }
    core::UnregisterObjectClasses();
    core::BindObjectClass(u"HorizontalScrollBar", nullptr);
    core::BindObjectClass(u"VerticalScrollBar", nullptr);
}

}  // namespace
