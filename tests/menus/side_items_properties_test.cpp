// Side menu item properties: the defaults each kind answers, the text forms of a set read back,
// the division prefixes and "On" blocks, the popup's page-title names, and the names an item
// does not handle.
#include <gtest/gtest.h>

#include <memory>

#include "menus/side_items_host.h"
#include "menus/side_menu_item.h"

namespace {

using side_items_test::Answer;
using side_items_test::Host;
using side_items_test::Set;

struct DefaultCase {
    const char* kind;
    const char16_t* name;
    const char* expected;
};

std::unique_ptr<CNPSideMenu::CItem> MakeItem(std::string_view kind) {
    if (kind == "string") return std::make_unique<CNPSideMenu::CItemString>();
    if (kind == "popup") return std::make_unique<CNPSideMenu::CItemPopup>();
    if (kind == "separator") return std::make_unique<CNPSideMenu::CItemSeparator>();
    return std::make_unique<CNPSideMenu::CItemPageTitle>();
}

TEST(SideItemsProperties, NewItemsAnswerTheirDefaults) {
    const DefaultCase cases[] = {
        {"string", u"Type", "'string'"},
        {"string", u"ClickSelect", "'DEFAULT'"},
        {"string", u"ClickEvent", "'DEFAULT'"},
        {"string", u"MDivType", "'DEFAULT'"},
        {"string", u"LDivSizeX", "-1"},
        {"string", u"RImageSizeY", "-1"},
        {"string", u"EnableState", "'enable'"},
        {"string", u"CheckState", "<false>"},
        {"string", u"FillColor", "''"},
        {"string", u"PopupMarkOpen", "'DEFAULT'"},
        {"string", u"MClickSelect", "'F'"},
        {"string", u"MImageSwitchingType", "'CHECKSTATE'"},
        {"string", u"id", "''"},
        {"popup", u"Type", "'popup'"},
        {"popup", u"Open", "<false>"},
        {"popup", u"ToggleOpen", "<true>"},
        {"popup", u"NewLine", "<true>"},
        {"popup", u"PopupType", "'TREE'"},
        {"popup", u"PopupOuterWidth", "0"},
        {"popup", u"ClickSelect", "'F'"},
        {"popup", u"ClickEvent", "'F'"},
        {"popup", u"MDivType", "'TEXT'"},
        {"popup", u"LDivType", "'NONE'"},
        {"popup", u"RDivType", "'NONE'"},
        {"popup", u"PageMTextNoWrap", "<true>"},
        {"popup", u"PageClickToggleCheck", "'F'"},
        {"pagetitle", u"MTextNoWrap", "<true>"},
        {"pagetitle", u"ClickSelect", "'F'"},
        {"pagetitle", u"Type", "<unhandled>"},
        {"separator", u"Type", "'separator'"},
        {"separator", u"id", "''"},
        {"separator", u"MText", "<unhandled>"},
        {"separator", u"CheckState", "<unhandled>"},
    };
    const Host host;
    for (const DefaultCase& c : cases) {
        const auto item = MakeItem(c.kind);
        EXPECT_EQ(Answer(*item, host, c.name), c.expected) << c.kind << " " << platform::String(c.name).ToUtf8();
    }
}

struct RoundTrip {
    const char16_t* name;
    const char16_t* text;
    const char16_t* readName;  // null: the same name
    const char* expected;
};

TEST(SideItemsProperties, SetValuesReadBackInTheirTextForms) {
    const RoundTrip cases[] = {
        {u"CheckState", u"1", nullptr, "<true>"},
        {u"CheckState", u"F", nullptr, "<false>"},
        {u"EnableState", u"GRAY", nullptr, "'gray'"},
        {u"EnableState", u"disenable", nullptr, "'disenable'"},
        {u"EnableState", u"bogus", nullptr, "'enable'"},
        {u"FillColor", u"#112233", nullptr, "'#112233'"},
        {u"FillColor", u"", nullptr, "''"},
        {u"PopupMarkColor", u"@SideItemsTestColor", nullptr, "'@SideItemsTestColor'"},
        {u"PopupMarkOpen", u"up", nullptr, "'UP'"},
        {u"PopupMarkClose", u"", nullptr, "'DEFAULT'"},
        {u"ClickSelect", u"TRUE", nullptr, "'T'"},
        {u"ClickSelect", u"DEFAULT", nullptr, "'DEFAULT'"},
        {u"ClickSelect", u"default", nullptr, "'F'"},
        {u"ClickToggleCheck", u"2", nullptr, "'T'"},
        {u"Event", u"go", nullptr, "'go'"},
        {u"id", u"X1", nullptr, "'X1'"},
        {u"MText", u"abc", nullptr, "'abc'"},
        {u"LDesc", u"small", nullptr, "'small'"},
        {u"RTextFont", u"LARGE", nullptr, "'LARGE'"},
        {u"LDivSizeX", u"12.9", nullptr, "12"},
        {u"LDivSizeX", u"-7.5", nullptr, "-7"},
        {u"MDivPaddingY", u"3e10", nullptr, "0"},
        {u"RDivType", u"hyperlink", nullptr, "'HYPERLINK'"},
        {u"MDivAlignX", u"CENTERITEM", nullptr, "'CENTERITEM'"},
        {u"MDivAlignY", u"LEFT", nullptr, "'DEFAULT'"},
        {u"MCheckMarkType", u"circlelamp2", nullptr, "'CIRCLELAMP2'"},
        {u"LImageCheckPos", u"RIGHTBOTTOM2", nullptr, "'RIGHTBOTTOM2'"},
        {u"LImageTextPos", u"BOTTOM_DESC", nullptr, "'BOTTOM_DESC'"},
        {u"MImageSwitchingType", u"popupopen", nullptr, "'POPUPOPEN'"},
        {u"MImageSwitchingType", u"", nullptr, "'CHECKSTATE'"},
        {u"LTextNoWrap", u"T", nullptr, "<true>"},
        {u"RImageCircle", u"0", nullptr, "<false>"},
        {u"MSelectImageColor", u"#0000FF", nullptr, "'#0000FF'"},
        {u"MMarkBackColor", u"#ABCDEF", nullptr, "'#ABCDEF'"},
        {u"MEvent", u"divEvent", nullptr, "'divEvent'"},
        {u"MEvent", u"divEvent", u"Event", "''"},
        {u"LImage", u"c:\\pic\\a.png", nullptr, "'c:\\pic\\a.png'"},
        {u"MImageColorOn", u"#010203", nullptr, "'#010203'"},
        {u"MImageColorOn", u"#010203", u"MImageColor", "''"},
        {u"MTextOn", u"lit", nullptr, "'lit'"},
        {u"MTextOn", u"lit", u"MText", "''"},
        {u"RBarColorOn", u"#00FF00", nullptr, "'#00FF00'"},
        {u"LTitleTextPos", u"RIGHTTOP", nullptr, "<unhandled>"},
        {u"LTitleDescPos", u"RIGHTTOP", nullptr, "<unhandled>"},
        {u"ClickAction", u"111", nullptr, "<false>"},
        {u"MClickAction", u"111", nullptr, "<false>"},
    };
    const Host host;
    for (const RoundTrip& c : cases) {
        CNPSideMenu::CItemString item;
        EXPECT_TRUE(Set(item, host, c.name, c.text)) << platform::String(c.name).ToUtf8();
        EXPECT_EQ(Answer(item, host, c.readName ? c.readName : c.name), c.expected)
            << platform::String(c.name).ToUtf8() << " = " << platform::String(c.text).ToUtf8();
    }
}

TEST(SideItemsProperties, FlagsKeepCheckAndEnableStateApart) {
    const Host host;
    CNPSideMenu::CItemString item;
    ASSERT_TRUE(Set(item, host, u"EnableState", u"disenable"));
    ASSERT_TRUE(Set(item, host, u"CheckState", u"T"));
    EXPECT_EQ(item.flags, menus::kFlagChecked | menus::kEnableDisenable);
    ASSERT_TRUE(Set(item, host, u"EnableState", u"gray"));
    EXPECT_EQ(Answer(item, host, u"CheckState"), "<true>");
    ASSERT_TRUE(Set(item, host, u"CheckState", u"F"));
    EXPECT_EQ(Answer(item, host, u"EnableState"), "'gray'");
    EXPECT_EQ(item.flags, menus::kEnableGray);
}

TEST(SideItemsProperties, ThemeLinkKeepsTheFixedColourAndAPlainColourDropsTheLink) {
    const Host host;
    CNPSideMenu::CItemString item;
    ASSERT_TRUE(Set(item, host, u"MTextColor", u"#102030"));
    ASSERT_TRUE(Set(item, host, u"MTextColor", u"@SideItemsLinkTest"));
    EXPECT_TRUE(item.middle.normal.textColor.IsLinked());
    EXPECT_EQ(item.middle.normal.textColor.GetFixedColor(), 0x00302010u);
    ASSERT_TRUE(Set(item, host, u"MTextColor", u"#0A0B0C"));
    EXPECT_FALSE(item.middle.normal.textColor.IsLinked());
    EXPECT_EQ(Answer(item, host, u"MTextColor"), "'#0A0B0C'");
}

TEST(SideItemsProperties, ClassSplitsTrimsAndDropsEmptyPieces) {
    const Host host;
    CNPSideMenu::CItemString item;
    ASSERT_TRUE(Set(item, host, u"class", u" a ,, b,,"));
    ASSERT_EQ(item.classes.size(), 2u);
    EXPECT_EQ(item.classes[0], u"a");
    EXPECT_EQ(item.classes[1], u"b");
    CNValue value;
    ASSERT_TRUE(item.GetProperty(host, u"class", value));
    EXPECT_EQ(value.GetDimensionCount(), 1);
    ASSERT_EQ(value.GetElementCount(), 2u);
    EXPECT_EQ(value.GetText(0), u"a");
    EXPECT_EQ(value.GetText(1), u"b");

    // An empty text empties the list, which reads back as a value without elements.
    ASSERT_TRUE(Set(item, host, u"class", u""));
    EXPECT_TRUE(item.classes.empty());
    value = CNValue(u"stale");
    ASSERT_TRUE(item.GetProperty(host, u"class", value));
    EXPECT_TRUE(value.IsEmpty());
}

TEST(SideItemsProperties, PositionsAreMeasuredFromTheContentAndUnzoomed) {
    Host host;
    host.contentLeft = 10;
    host.contentTop = 20;
    host.zoomX = 2;
    host.zoomY = 4;
    CNPSideMenu::CItemString item;
    item.itemRect = {110.0f, 220.0f, 50.0f, 30.0f};
    EXPECT_EQ(Answer(item, host, u"Left"), "50");
    EXPECT_EQ(Answer(item, host, u"Top"), "50");
    EXPECT_EQ(Answer(item, host, u"Width"), "25");
    EXPECT_EQ(Answer(item, host, u"Height"), "7.5");
    // Before any draw the zoom is 0: positions stay numbers instead of dividing by zero.
    host.zoomX = 0;
    host.zoomY = 0;
    EXPECT_EQ(Answer(item, host, u"Left"), "100");
    EXPECT_EQ(Answer(item, host, u"Height"), "30");
    // Read only: a set falls through to the division prefixes and is not handled.
    for (const char16_t* name : {u"Left", u"Top", u"Width", u"Height"})
        EXPECT_FALSE(Set(item, host, name, u"5")) << platform::String(name).ToUtf8();
}

TEST(SideItemsProperties, PopupPageNamesReachThePageTitle) {
    const Host host;
    CNPSideMenu::CItemPopup popup;
    ASSERT_TRUE(Set(popup, host, u"PageMText", u"Title"));
    ASSERT_TRUE(Set(popup, host, u"PageFillColor", u"#111111"));
    ASSERT_TRUE(Set(popup, host, u"MText", u"Header"));
    EXPECT_EQ(popup.pageTitle.middle.normal.text, u"Title");
    EXPECT_EQ(popup.middle.normal.text, u"Header");
    EXPECT_EQ(Answer(popup, host, u"PageMText"), "'Title'");
    EXPECT_EQ(Answer(popup, host, u"PageFillColor"), "'#111111'");
    EXPECT_EQ(Answer(popup, host, u"FillColor"), "''");
    // Names the page title does not have are not handled by the popup either.
    EXPECT_FALSE(Set(popup, host, u"PageOpen", u"T"));
    EXPECT_FALSE(Set(popup, host, u"Page", u"T"));
    EXPECT_EQ(popup.open, 0);
    EXPECT_EQ(popup.pageTitle.parent, &popup);

    ASSERT_TRUE(Set(popup, host, u"Open", u"T"));
    ASSERT_TRUE(Set(popup, host, u"PopupType", u"outer"));
    ASSERT_TRUE(Set(popup, host, u"ToggleOpen", u"F"));
    ASSERT_TRUE(Set(popup, host, u"NewLine", u"0"));
    ASSERT_TRUE(Set(popup, host, u"PopupOuterWidth", u"240"));
    EXPECT_EQ(Answer(popup, host, u"Open"), "<true>");
    EXPECT_EQ(Answer(popup, host, u"PopupType"), "'OUTER'");
    EXPECT_EQ(Answer(popup, host, u"ToggleOpen"), "<false>");
    EXPECT_EQ(Answer(popup, host, u"NewLine"), "<false>");
    EXPECT_EQ(Answer(popup, host, u"PopupOuterWidth"), "240");
    EXPECT_FALSE(Set(popup, host, u"Type", u"string"));
}

struct Unhandled {
    const char* kind;
    const char16_t* name;
};

TEST(SideItemsProperties, UnknownNamesChangeNothingAndLeaveTheValueAlone) {
    const Unhandled cases[] = {
        {"string", u"MOn"},      {"string", u"Mtext"},   {"string", u"mText"},      {"string", u"Xyz"},
        {"string", u""},         {"string", u"M"},       {"string", u"MTextOnOn"},  {"string", u"PageMText"},
        {"string", u"Open"},     {"string", u"Type"},    {"string", u"checkstate"}, {"separator", u"MText"},
        {"separator", u"Event"}, {"separator", u"Type"}, {"pagetitle", u"Type"},    {"pagetitle", u"Open"},
        {"popup", u"PageType"},
    };
    const Host host;
    for (const Unhandled& c : cases) {
        const auto item = MakeItem(c.kind);
        const std::string before = Answer(*item, host, u"MText") + Answer(*item, host, u"id");
        EXPECT_FALSE(item->SetProperty(host, c.name, CNValue(u"1")))
            << c.kind << " " << platform::String(c.name).ToUtf8();
        EXPECT_EQ(Answer(*item, host, u"MText") + Answer(*item, host, u"id"), before);
        if (std::u16string_view(c.name) == u"Type") continue;  // a get of "Type" is answered by some kinds
        CNValue value(u"untouched");
        EXPECT_FALSE(item->GetProperty(host, c.name, value)) << c.kind << " " << platform::String(c.name).ToUtf8();
        EXPECT_EQ(value.GetText(0), u"untouched");
    }
}

}  // namespace
