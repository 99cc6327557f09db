// The border record's defaults and its style choice, and the shape base: its event table and
// the switch state it starts with.
#include <gtest/gtest.h>

#include <iterator>

#include "objects/border.h"
#include "objects/shape_2d.h"
#include "styles_test_support.h"
#include "util/global.h"

namespace {

using platform::String;
using styles_test::ExpectFields;

TEST(BorderRecord, DefaultsAndProperties) {
    const CNBorder border;
    ExpectFields(CNBorder::Fields(), border,
                 {
                     {"border on", "Border", "true"},
                     {"border colour", "BorderColor", "#000000"},
                     {"border line style", "BorderLine", "SOLID"},
                     {"border width", "BorderWidth", "1"},
                     {"border style", "BorderStyle", "FLAT"},
                     {"3D light colour", "Border3DLight", "#FFFFFF"},
                     {"3D shadow colour", "Border3DShadow", "#ACA899"},
                 });
    for (const CNThemeColor* color : {&border.borderColor, &border.border3DLight, &border.border3DShadow})
        EXPECT_FALSE(color->IsLinked());
    EXPECT_EQ(border.borderColor.GetColor(), 0u);
    EXPECT_EQ(border.border3DShadow.GetColor(), 0x99A8ACu);
    EXPECT_EQ(border.borderStyle.GetValue(), 0);
    EXPECT_FALSE(border.borderStyle.IsLinked());
    EXPECT_EQ(border.borderStyle.GetChoices(), CNBorder::kBorderStyleChoices);
}

TEST(BorderRecord, StyleTableInOrder) {
    const char16_t* names[] = {u"FLAT",      u"3D_FRAME", u"3D_RAISE1", u"3D_SUNK1",
                               u"3D_RAISE2", u"3D_SUNK2", u"TABTOP",    u"TABBOTTOM"};
    ASSERT_EQ(std::size(CNBorder::kBorderStyleChoices), std::size(names) + 1);
    for (size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(String(CNBorder::kBorderStyleChoices[i].name), String(names[i]));
        EXPECT_EQ(CNBorder::kBorderStyleChoices[i].value, static_cast<int32_t>(i));
    }
    EXPECT_EQ(CNBorder::kBorderStyleChoices[8].name, nullptr);

    // A copied border keeps its table; a theme-linked style follows its entry.
    CNBorder border;
    border.borderStyle.SetValue(5);
    const CNBorder copy = border;
    EXPECT_EQ(copy.borderStyle.GetText(), String(u"3D_SUNK2"));
    CQGlobal::Instance().LoadThemes(
        u"[StylesBorderA]\n@StylesBorderStyle=TABTOP\n"
        u"[StylesBorderB]\n@StylesBorderStyle=3D_FRAME",
        u"StylesBorderA");
    border.borderStyle.SetText(u"@StylesBorderStyle");
    EXPECT_EQ(border.borderStyle.GetValue(), 6);
    CQGlobal::Instance().SelectTheme(u"StylesBorderB");
    EXPECT_EQ(border.borderStyle.GetValue(), 1);
    EXPECT_EQ(styles_test::Read(CNBorder::Fields(), border, u"BorderStyle"), "@StylesBorderStyle");
}

class TestShape final : public CNP2DShape {
public:
    void Destroy() override { delete this; }
    const SWITCHSTATE& State() const { return m_switchState; }

private:
    ~TestShape() override = default;
};

class TestObject final : public CNPObject {
public:
    void Destroy() override { delete this; }

private:
    ~TestObject() override = default;
};

TEST(ShapeBase, EventTableIsTheCommonOnesAndOnSwitchChanged) {
    TestShape* shape = new TestShape;
    TestObject* plain = new TestObject;
    ASSERT_EQ(shape->GetEventCount(), 21);
    const CNObject::EVENTINFO* table = shape->GetEventTable();
    const CNObject::EVENTINFO* common = plain->GetEventTable();
    ASSERT_EQ(plain->GetEventCount(), 20);
    for (int32_t i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(String(table[i].category), String(common[i].category));
        EXPECT_EQ(String(table[i].name), String(common[i].name));
        EXPECT_EQ(table[i].parameters == nullptr, common[i].parameters == nullptr);
        if (table[i].parameters) {
            EXPECT_EQ(String(table[i].parameters), String(common[i].parameters));
        }
    }
    EXPECT_EQ(String(table[20].category), String(u"Control"));
    EXPECT_EQ(String(table[20].name), String(u"OnSwitchChanged"));
    EXPECT_EQ(String(table[20].parameters), String(u"value"));

    const char16_t* parameters = nullptr;
    EXPECT_EQ(shape->FindEventInfo(u"OnSwitchChanged", &parameters), table + 20);
    EXPECT_EQ(String(parameters), String(u"value"));
    EXPECT_EQ(shape->FindEventIndex(u"OnInitialize"), 0);
    EXPECT_EQ(String(shape->GetEventName(20)), String(u"OnSwitchChanged"));
    EXPECT_EQ(shape->GetEventName(21), nullptr);
    // A plain object does not know the shapes' event.
    EXPECT_EQ(plain->FindEventIndex(u"OnSwitchChanged"), -1);

    const CNPSwitchControl::SWITCHSTATE start;
    EXPECT_EQ(shape->State().type, start.type);
    EXPECT_EQ(shape->State().value, start.value);
    EXPECT_EQ(shape->State().idle, start.idle);
    EXPECT_EQ(shape->State().busy, start.busy);
    shape->Release();
    plain->Release();
}

}  // namespace
