// Cell types without a grid: the item rectangle, the common and kind properties, clones and
// kind numbers, the combo's lists and the meter and lamp geometry.
#include <gtest/gtest.h>

#include "core/value.h"
#include "grids/cell_store.h"
#include "grids/celltypes/cell_type_gauge.h"
#include "grids/celltypes/cell_type_text.h"

using Label = CNPGridObject::CCellTypeLabel;
using Meter = CNPGridObject::CCellTypeMeter;
using Lamp = CNPGridObject::CCellTypeLamp;
using Combo = CNPGridObject::CCellTypeCombo;

namespace {

int32_t Set(CNPGridObject::CCellType& type, std::u16string_view name, CNValue value) {
    return type.SetProperty(nullptr, nullptr, name, value);
}

platform::String GetText(const CNPGridObject::CCellType& type, std::u16string_view name) {
    CNValue v;
    EXPECT_EQ(type.GetProperty(nullptr, nullptr, name, v), 1) << platform::String(name).ToUtf8();
    return v.GetTextOrEmpty(0);
}

double GetNumber(const CNPGridObject::CCellType& type, std::u16string_view name) {
    CNValue v;
    EXPECT_EQ(type.GetProperty(nullptr, nullptr, name, v), 1);
    return v.GetNumber(0);
}

}  // namespace

TEST(CellTypeItemRect, PaddingAndItemSizeShrinkCentred) {
    struct Case {
        const char* what;
        platform::Rect cell;
        double padX, itemX, scale;
        int32_t left, right;
    };
    const Case cases[] = {
        {"fraction padding", {0, 0, 100, 20}, 0.1, 0, 1.0, 5, 95},
        {"pixel padding zoomed", {0, 0, 100, 20}, 10, 0, 2.0, 20, 80},
        {"fraction item after padding", {0, 0, 100, 20}, 0.2, 0.5, 1.0, 30, 70},
        {"odd difference truncated", {0, 0, 101, 20}, 0.2, 0.5, 1.0, 30, 71},
        {"item larger than cell", {0, 0, 100, 20}, 0, 200, 1.0, 0, 100},
        {"fixed item", {0, 0, 100, 20}, 0, 30, 1.0, 35, 65},
        {"fixed item zoomed after padding", {0, 0, 100, 20}, 0.2, 30, 2.0, 20, 80},
        {"padding exactly one pixel", {0, 0, 100, 20}, 1, 0, 1.0, 1, 99},
        {"negative item size", {0, 0, 100, 20}, 0, -5, 1.0, 0, 100},
    };
    for (const Case& c : cases) {
        Meter m;  // a kind with an item size
        m.m_paddingX = c.padX;
        m.m_itemSizeX = c.itemX;
        m.m_itemSizeY = 0.0;
        platform::Rect r = c.cell;
        m.GetItemRect(r, c.scale, c.scale, true);
        EXPECT_EQ(r.left, c.left) << c.what;
        EXPECT_EQ(r.right, c.right) << c.what;
        EXPECT_EQ(r.top, 0) << c.what;
        EXPECT_EQ(r.bottom, 20) << c.what;
    }
}

TEST(CellTypeProperties, CommonNamesOnEveryKind) {
    Label label;
    EXPECT_EQ(GetText(label, u"FillColor"), u"@FillColor");
    EXPECT_EQ(GetText(label, u"BlinkFillColor"), u"@AlarmBlinkColor");
    EXPECT_EQ(Set(label, u"FillColor", CNValue(u"@GridHeaderColor")), 1);
    EXPECT_EQ(GetText(label, u"FillColor"), u"@GridHeaderColor");
    EXPECT_EQ(Set(label, u"FillColor", CNValue(u"#12AB34")), 1);
    EXPECT_EQ(GetText(label, u"FillColor"), u"#12AB34");
    EXPECT_EQ(Set(label, u"FillColor", CNValue(u"")), 1);
    EXPECT_EQ(label.m_fillColor.GetColor(), CNThemeColor::kNoColor);
    // A label has no item size: the name answers, the value stays 0.
    EXPECT_EQ(Set(label, u"ItemSizeX", CNValue(0.5)), 1);
    EXPECT_EQ(GetNumber(label, u"ItemSizeX"), 0.0);
    // Names are case-sensitive; unknown ones answer 0 and leave the value alone.
    CNValue v(u"keep");
    EXPECT_EQ(label.GetProperty(nullptr, nullptr, u"fillcolor", v), 0);
    EXPECT_EQ(v.GetTextOrEmpty(0), u"keep");
    EXPECT_EQ(Set(label, u"Nonsense", CNValue(1.0)), 0);
}

TEST(CellTypeProperties, WordsReadBackAsWords) {
    Label label;
    EXPECT_EQ(GetText(label, u"TextAlignX"), u"CENTER");
    Set(label, u"TextAlignX", CNValue(u"right"));
    EXPECT_EQ(GetText(label, u"TextAlignX"), u"RIGHT");
    Set(label, u"TextAlignY", CNValue(u"sideways"));
    EXPECT_EQ(GetText(label, u"TextAlignY"), u"TOP");

    CNPGridObject::CCellTypeMultilineEdit multi;
    EXPECT_EQ(GetText(multi, u"TextAlignX"), u"LEFT");
    EXPECT_EQ(Set(multi, u"TextType", CNValue(u"NUMBER")), 0);
    CNValue v;
    EXPECT_EQ(multi.GetProperty(nullptr, nullptr, u"TextFormat", v), 0);

    Meter meter;
    EXPECT_EQ(GetText(meter, u"DataType"), u"number");
    Set(meter, u"DataType", CNValue(u"POWERFACTOR05R"));
    EXPECT_EQ(GetText(meter, u"DataType"), u"powerfactor05r");
    EXPECT_EQ(GetNumber(meter, u"ItemSizeX"), 0.7);

    CNPGridObject::CCellTypeSwitch sw;
    Lamp lamp;
    EXPECT_EQ(GetText(sw, u"OnColor"), u"@FillColor");
    EXPECT_EQ(GetText(sw, u"MarkStyle"), u"TICK");
    EXPECT_EQ(GetText(lamp, u"OnColor"), u"@SelectColor");
    EXPECT_EQ(GetText(lamp, u"MarkStyle"), u"NONE");
}

TEST(CellTypeClone, SameKindAllSettingsNothingShared) {
    Combo combo;
    Set(combo, u"_TextList", CNValue(u"a:Alpha, b:Beta ,Gamma"));
    Set(combo, u"PaddingX", CNValue(3.0));
    auto copy = combo.Clone(nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetKind(), CNPGridObject::CCellType::KIND_COMBO);
    auto* c = static_cast<Combo*>(copy.get());
    EXPECT_EQ(c->m_choices.size(), 3u);
    EXPECT_EQ(c->m_paddingX, 3.0);
    Set(combo, u"TextList", CNValue(u"x"));
    EXPECT_EQ(c->m_choices.size(), 3u);

    CNPGridObject::CCellTypeHeader header;
    auto headerCopy = header.Clone(nullptr);
    EXPECT_EQ(headerCopy->GetKind(), 0);
    EXPECT_EQ(dynamic_cast<CNPGridObject::CCellTypeHeader*>(headerCopy.get()), nullptr);

    const std::pair<std::unique_ptr<CNPGridObject::CCellType>, int32_t> kinds[] = {
        {std::make_unique<Label>(), 0},
        {std::make_unique<CNPGridObject::CCellTypeEdit>(), 1},
        {std::make_unique<CNPGridObject::CCellTypeMultilineEdit>(), 2},
        {std::make_unique<Meter>(), 3},
        {std::make_unique<Lamp>(), 4},
        {std::make_unique<CNPGridObject::CCellTypeSwitch>(), 5},
        {std::make_unique<Combo>(), 7},
    };
    for (const auto& [type, kind] : kinds) {
        EXPECT_EQ(type->GetKind(), kind);
        EXPECT_EQ(type->Clone(nullptr)->GetKind(), kind);
    }
}

TEST(CellTypeCombo, ListsKeysAndSelection) {
    Combo combo;
    Set(combo, u"_TextList", CNValue(u"k1:One,k2:Two,Three"));
    EXPECT_EQ(GetText(combo, u"TextList"), u"One\nTwo\nThree");
    ASSERT_EQ(combo.m_dataKeys.size(), 3u);
    EXPECT_TRUE(combo.m_dataKeys[2].IsEmpty());
    // TextList replaces the choices but keeps the keys.
    Set(combo, u"TextList", CNValue(u" A \r\nB\n"));
    ASSERT_EQ(combo.m_choices.size(), 3u);
    EXPECT_EQ(combo.m_choices[0], u"A");
    EXPECT_EQ(combo.m_choices[2], u"");
    EXPECT_EQ(combo.m_dataKeys.size(), 3u);

    CNPGridObject::CCellNormal cell;
    Set(combo, u"_TextList", CNValue(u"k1:One,k2:Two,Three"));
    combo.SetProperty(nullptr, &cell, u"_SelectedData", CNValue(u"k2"));
    EXPECT_EQ(cell.GetText(), u"Two");
    combo.SetProperty(nullptr, &cell, u"_SelectedData", CNValue(u"zz"));
    EXPECT_EQ(cell.GetText(), u"");
    combo.SetProperty(nullptr, &cell, u"SelectedIndex", CNValue(2.0));
    EXPECT_EQ(cell.GetText(), u"Three");
    combo.SetProperty(nullptr, &cell, u"SelectedIndex", CNValue(9.0));
    EXPECT_EQ(cell.GetText(), u"Three");
    CNValue v;
    combo.GetProperty(nullptr, &cell, u"SelectedIndex", v);
    EXPECT_EQ(v.GetNumber(0), 2.0);
    cell.SetText(u"three");
    combo.GetProperty(nullptr, &cell, u"SelectedIndex", v);
    EXPECT_EQ(v.GetNumber(0), -1.0);
    combo.SetProperty(nullptr, &cell, u"SelectedIndex", CNValue(-1.0));
    EXPECT_EQ(cell.GetText(), u"");

    EXPECT_EQ(Combo::GetDropButtonRect({0, 0, 100, 20}).left, 80);
    EXPECT_EQ(Combo::GetDropButtonRect({0, 0, 60, 20}).left, 45);
    EXPECT_TRUE(combo.CanTypeInto());
    Set(combo, u"ComboType", CNValue(u"DROPDOWNLIST"));
    EXPECT_FALSE(combo.CanTypeInto());
    EXPECT_TRUE(combo.IsEditable());
}

TEST(CellTypeMeter, BarAndFilledSpan) {
    Meter m;
    const platform::Rect cell{0, 0, 100, 20};
    const platform::Rect bar = m.GetBarRect(cell, 1.0, 1.0);
    EXPECT_EQ(bar, (platform::Rect{15, 3, 85, 17}));
    struct Case {
        bool center;
        double centerValue;
        const char16_t* text;
        int32_t from, to;
    };
    const Case cases[] = {
        {false, 0, u"50", 15, 50}, {false, 0, u"500", 15, 85}, {false, 0, u"-5", 15, 15}, {false, 0, u"abc", 15, 15},
        {true, 50, u"80", 50, 71}, {true, 50, u"20", 29, 50},  {true, 50, u"50", 50, 50}, {true, 150, u"20", 29, 85},
    };
    for (const Case& c : cases) {
        m.m_center = c.center;
        m.m_centerValue = c.centerValue;
        int32_t from = 0, to = 0, xc = 0;
        m.GetFilledSpan(bar, c.text, from, to, xc);
        EXPECT_EQ(from, c.from) << platform::String(c.text).ToUtf8();
        EXPECT_EQ(to, c.to) << platform::String(c.text).ToUtf8();
    }
    m.m_yMargin = 0.25;  // margins now decide
    EXPECT_EQ(m.GetBarRect(cell, 1.0, 1.0), (platform::Rect{15, 5, 85, 15}));
    m.m_max = 0.0;  // no extent: nothing filled
    int32_t from = 0, to = 0, xc = 0;
    m.GetFilledSpan(bar, u"50", from, to, xc);
    EXPECT_EQ(from, to);
}

TEST(CellTypeLamp, ShapeRectangles) {
    Lamp lamp;
    EXPECT_EQ(lamp.GetShapeRect({0, 0, 100, 20}, 1, 1, true), (platform::Rect{43, 3, 57, 17}));
    EXPECT_EQ(lamp.GetShapeRect({0, 0, 101, 21}, 1, 1, true), (platform::Rect{43, 3, 58, 18}));
    lamp.m_shape = Lamp::RECTANGLE;
    lamp.m_margin = 0.25;
    EXPECT_EQ(lamp.GetShapeRect({0, 0, 101, 21}, 1, 1, true), (platform::Rect{25, 5, 76, 16}));
}
