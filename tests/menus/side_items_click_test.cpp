// Side menu item click settings and hit areas: the ClickAction text, resolving DEFAULT settings
// against the menu's, the point-in-area edges, and which part of each kind a point hits.
#include <gtest/gtest.h>

#include "menus/side_items_host.h"
#include "menus/side_menu_item.h"

namespace {

using side_items_test::Answer;
using side_items_test::Host;
using side_items_test::Set;

struct ClickActionCase {
    const char16_t* text;
    const char* select;
    const char* event;
    const char* toggle;
};

TEST(SideItemsClick, ClickActionTextSetsTheThreeSettings) {
    const ClickActionCase cases[] = {
        {u"101", "'T'", "'F'", "'T'"},
        {u"", "'F'", "'F'", "'F'"},
        {u"DEFAULT", "'DEFAULT'", "'DEFAULT'", "'DEFAULT'"},
        {u"TRUE", "'T'", "'T'", "'T'"},
        {u"T", "'T'", "'T'", "'T'"},
        {u"1a1", "'T'", "'F'", "'T'"},
        {u"011", "'F'", "'T'", "'T'"},
        {u"abc", "'F'", "'F'", "'F'"},
        {u"1", "'T'", "'T'", "'T'"},
        {u"1111", "'T'", "'T'", "'T'"},
        {u"default", "'F'", "'F'", "'F'"},
    };
    const Host host;
    for (const ClickActionCase& c : cases) {
        for (const char16_t* prefix : {u"", u"L"}) {
            CNPSideMenu::CItemString item;
            const platform::String p(prefix);
            ASSERT_TRUE(Set(item, host, (p + u"ClickAction").view(), c.text));
            const std::string where = platform::String(c.text).ToUtf8() + " prefix " + p.ToUtf8();
            EXPECT_EQ(Answer(item, host, (p + u"ClickSelect").view()), c.select) << where;
            EXPECT_EQ(Answer(item, host, (p + u"ClickEvent").view()), c.event) << where;
            EXPECT_EQ(Answer(item, host, (p + u"ClickToggleCheck").view()), c.toggle) << where;
        }
    }
}

struct NoActionCase {
    CNPSideMenu::CLICKSETTINGS own;
    CNPSideMenu::CLICKSETTINGS menu;
    bool noAction;
};

TEST(SideItemsClick, DefaultSettingsFollowTheMenu) {
    using menus::kTriDefault;
    using menus::kTriFalse;
    using menus::kTriTrue;
    const NoActionCase cases[] = {
        {{kTriDefault, kTriDefault, kTriDefault}, {kTriTrue, kTriTrue, kTriFalse}, false},
        {{kTriDefault, kTriDefault, kTriDefault}, {kTriFalse, kTriFalse, kTriFalse}, true},
        {{kTriFalse, kTriFalse, kTriFalse}, {kTriTrue, kTriTrue, kTriTrue}, true},
        {{kTriFalse, kTriFalse, kTriDefault}, {kTriFalse, kTriFalse, kTriTrue}, false},
        {{kTriFalse, kTriTrue, kTriFalse}, {kTriFalse, kTriFalse, kTriFalse}, false},
        {{kTriTrue, kTriFalse, kTriFalse}, {kTriFalse, kTriFalse, kTriFalse}, false},
        {{kTriDefault, kTriFalse, kTriFalse}, {kTriTrue, kTriFalse, kTriFalse}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        Host host;
        host.clickSelect = cases[i].menu.clickSelect;
        host.clickEvent = cases[i].menu.clickEvent;
        host.clickToggleCheck = cases[i].menu.clickToggleCheck;
        EXPECT_EQ(menus::HasNoClickAction(cases[i].own, host), cases[i].noAction) << "case " << i;
    }
}

struct AreaCase {
    CNPSideMenu::RECTF area;
    int32_t x;
    int32_t y;
    bool inside;
};

TEST(SideItemsClick, PointInAreaIncludesLeftAndTopEdgesOnly) {
    const AreaCase cases[] = {
        {{10.0f, 20.0f, 5.0f, 5.0f}, 10, 20, true},
        {{10.0f, 20.0f, 5.0f, 5.0f}, 14, 24, true},
        {{10.0f, 20.0f, 5.0f, 5.0f}, 15, 22, false},
        {{10.0f, 20.0f, 5.0f, 5.0f}, 12, 25, false},
        {{10.0f, 20.0f, 5.0f, 5.0f}, 9, 22, false},
        {{10.0f, 20.0f, 0.0f, 5.0f}, 10, 22, false},
        {{10.5f, 20.0f, 5.0f, 5.0f}, 10, 22, false},
        {{10.5f, 20.0f, 5.0f, 5.0f}, 15, 22, true},
        // The far edge is summed in floats: 1 + 2^24 rounds to 2^24, which is outside.
        {{1.0f, 0.0f, 16777216.0f, 1.0f}, 16777216, 0, false},
        {{1.0f, 0.0f, 16777216.0f, 1.0f}, 16777215, 0, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(menus::PointInArea(cases[i].area, cases[i].x, cases[i].y), cases[i].inside) << "case " << i;
}

// A string item with divisions side by side: left 0..10, middle 10..20, right 20..30, rows 0..10.
void PlaceDivisions(CNPSideMenu::CItemBase& item) {
    item.left.area = {0.0f, 0.0f, 10.0f, 10.0f};
    item.middle.area = {10.0f, 0.0f, 10.0f, 10.0f};
    item.right.area = {20.0f, 0.0f, 10.0f, 10.0f};
}

struct HitCase {
    const char* what;
    std::vector<std::pair<const char16_t*, const char16_t*>> settings;
    int32_t x;
    int32_t expected;
};

TEST(SideItemsClick, StringItemHitsClickableDivisionsThenTheWholeItem) {
    const HitCase cases[] = {
        {"default item follows the menu", {}, 5, CNPSideMenu::kAreaItem},
        {"divisions are not clickable by default", {}, 15, CNPSideMenu::kAreaItem},
        {"hyperlink without click settings",
         {{u"ClickAction", u""}, {u"LDivType", u"HYPERLINK"}},
         5,
         CNPSideMenu::kAreaLeft},
        {"outside the hyperlink", {{u"ClickAction", u""}, {u"LDivType", u"HYPERLINK"}}, 15, CNPSideMenu::kAreaNone},
        {"middle with its own select", {{u"MClickSelect", u"T"}}, 15, CNPSideMenu::kAreaMiddle},
        {"middle's left edge", {{u"MClickSelect", u"T"}, {u"LClickSelect", u"T"}}, 10, CNPSideMenu::kAreaMiddle},
        {"right following the menu's event", {{u"RClickAction", u"DEFAULT"}}, 25, CNPSideMenu::kAreaRight},
        {"left wins over the whole item", {{u"LClickToggleCheck", u"T"}}, 0, CNPSideMenu::kAreaLeft},
        {"nothing clickable", {{u"ClickAction", u"000"}}, 5, CNPSideMenu::kAreaNone},
    };
    const Host host;
    for (const HitCase& c : cases) {
        CNPSideMenu::CItemString item;
        PlaceDivisions(item);
        for (const auto& [name, text] : c.settings) ASSERT_TRUE(Set(item, host, name, text)) << c.what;
        EXPECT_EQ(item.ClickAreaAt(host, c.x, 5), c.expected) << c.what;
    }
}

TEST(SideItemsClick, PopupIsOneToggleAreaUnlessADivisionClicks) {
    const Host host;
    CNPSideMenu::CItemPopup popup;
    PlaceDivisions(popup);
    EXPECT_EQ(popup.ClickAreaAt(host, 15, 5), CNPSideMenu::kAreaItem);
    EXPECT_EQ(popup.ClickAreaAt(host, 100, 100), CNPSideMenu::kAreaItem);

    ASSERT_TRUE(Set(popup, host, u"LDivType", u"HYPERLINK"));
    EXPECT_EQ(popup.ClickAreaAt(host, 5, 5), CNPSideMenu::kAreaNone);
    EXPECT_EQ(popup.ClickAreaAt(host, 15, 5), CNPSideMenu::kAreaItem);
    // Its own click settings make the base answer 1, which a popup turns into 0.
    ASSERT_TRUE(Set(popup, host, u"ClickSelect", u"T"));
    EXPECT_EQ(popup.ClickAreaAt(host, 15, 5), CNPSideMenu::kAreaNone);

    CNPSideMenu::CItemPopup closedForGood;
    PlaceDivisions(closedForGood);
    ASSERT_TRUE(Set(closedForGood, host, u"ToggleOpen", u"F"));
    for (int32_t x : {0, 5, 15, 25, 100}) EXPECT_EQ(closedForGood.ClickAreaAt(host, x, 5), CNPSideMenu::kAreaNone);
}

TEST(SideItemsClick, SeparatorsAndPageTitlesByDefaultHitNothing) {
    const Host host;
    CNPSideMenu::CItemSeparator separator;
    separator.itemRect = {0.0f, 0.0f, 30.0f, 10.0f};
    EXPECT_EQ(separator.ClickAreaAt(host, 5, 5), CNPSideMenu::kAreaNone);
    CNPSideMenu::CItemPageTitle title;
    PlaceDivisions(title);
    EXPECT_EQ(title.ClickAreaAt(host, 15, 5), CNPSideMenu::kAreaNone);
    ASSERT_TRUE(Set(title, host, u"RDivType", u"HYPERLINK"));
    EXPECT_EQ(title.ClickAreaAt(host, 25, 5), CNPSideMenu::kAreaRight);
}

}  // namespace
