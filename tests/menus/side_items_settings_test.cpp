// Applying "name:value" settings lists to side menu items: order, values holding colons,
// skipped entries, styles applied in place (nested, missing, cyclic) and a null list.
#include <gtest/gtest.h>

#include "menus/side_items_host.h"
#include "menus/side_menu_item.h"

namespace {

using side_items_test::Answer;
using side_items_test::Host;
using side_items_test::TextList;

TEST(SideItemsSettings, ListSetsIdStylesAndTextsInOrder) {
    Host host;
    host.AddStyle({u"s1", u"FillColor:#010101", u"MText:from s1", u"Event:s1"});
    host.AddStyle({u"s2", u"MDesc:d2", u"Event:s2"});
    CNPSideMenu::CItemString item;
    const CNValue list = TextList({u"id:X", u"style:s1, missing ,s2", u"MText:a:b"});
    menus::ApplyItemSettings(&item, host, &list);
    EXPECT_EQ(Answer(item, host, u"id"), "'X'");
    EXPECT_EQ(Answer(item, host, u"FillColor"), "'#010101'");
    EXPECT_EQ(Answer(item, host, u"MDesc"), "'d2'");
    EXPECT_EQ(Answer(item, host, u"Event"), "'s2'");
    EXPECT_EQ(Answer(item, host, u"MText"), "'a:b'");
}

TEST(SideItemsSettings, AStyleActsAtItsOwnPlaceInTheList) {
    Host host;
    host.AddStyle({u"s1", u"MText:from s1"});
    CNPSideMenu::CItemString before;
    const CNValue styleLast = TextList({u"MText:own", u"style:s1"});
    menus::ApplyItemSettings(&before, host, &styleLast);
    EXPECT_EQ(Answer(before, host, u"MText"), "'from s1'");

    CNPSideMenu::CItemString after;
    const CNValue styleFirst = TextList({u"style:s1", u"MText:own"});
    menus::ApplyItemSettings(&after, host, &styleFirst);
    EXPECT_EQ(Answer(after, host, u"MText"), "'own'");
}

TEST(SideItemsSettings, MalformedAndUnknownEntriesAreSkippedSilently) {
    const Host host;
    CNPSideMenu::CItemString item;
    CNValue list = TextList({u"noColon", u":orphan", u"Unknown:1", u"mtext:lower", u"MText:", u"Event:kept", u"x"});
    list.SetNumberAt(42, 6);
    menus::ApplyItemSettings(&item, host, &list);
    EXPECT_EQ(Answer(item, host, u"MText"), "''");
    EXPECT_EQ(Answer(item, host, u"Event"), "'kept'");
    EXPECT_EQ(Answer(item, host, u"id"), "''");

    // A null list or a null item changes nothing.
    menus::ApplyItemSettings(&item, host, nullptr);
    menus::ApplyItemSettings(nullptr, host, &list);
    EXPECT_EQ(Answer(item, host, u"Event"), "'kept'");
}

TEST(SideItemsSettings, StylesNestAndACycleEndsInsteadOfRecursingForever) {
    Host host;
    host.AddStyle({u"base", u"MDesc:base", u"Event:base"});
    host.AddStyle({u"outer", u"style:base", u"Event:outer"});
    host.AddStyle({u"c1", u"style:c2", u"LText:c1"});
    host.AddStyle({u"c2", u"style:c1", u"RText:c2", u"style:base"});
    host.AddStyle({u"self", u"style:self", u"FillColor:#222222"});

    CNPSideMenu::CItemString nested;
    const CNValue outer = TextList({u"style:outer"});
    menus::ApplyItemSettings(&nested, host, &outer);
    EXPECT_EQ(Answer(nested, host, u"MDesc"), "'base'");
    EXPECT_EQ(Answer(nested, host, u"Event"), "'outer'");

    CNPSideMenu::CItemString cyclic;
    const CNValue cycle = TextList({u"style:c1", u"style:self"});
    menus::ApplyItemSettings(&cyclic, host, &cycle);
    EXPECT_EQ(Answer(cyclic, host, u"LText"), "'c1'");
    EXPECT_EQ(Answer(cyclic, host, u"RText"), "'c2'");
    EXPECT_EQ(Answer(cyclic, host, u"Event"), "'base'");
    EXPECT_EQ(Answer(cyclic, host, u"FillColor"), "'#222222'");

    // A style met twice side by side (not inside itself) is applied both times.
    host.AddStyle({u"count", u"style:base", u"Event:mid", u"style:base"});
    CNPSideMenu::CItemString twice;
    const CNValue count = TextList({u"style:count"});
    menus::ApplyItemSettings(&twice, host, &count);
    EXPECT_EQ(Answer(twice, host, u"Event"), "'base'");
}

TEST(SideItemsSettings, PopupSettingsReachItsOwnAndPageTitleNames) {
    Host host;
    host.AddStyle({u"page", u"PopupType:PAGE", u"PageMText:Settings"});
    CNPSideMenu::CItemPopup popup;
    const CNValue list = TextList({u"style:page", u"Open:T", u"class:nav, top"});
    menus::ApplyItemSettings(&popup, host, &list);
    EXPECT_EQ(popup.popupType, menus::kPopupTypePage);
    EXPECT_EQ(popup.pageTitle.middle.normal.text, u"Settings");
    EXPECT_EQ(popup.open, 1);
    ASSERT_EQ(popup.classes.size(), 2u);
    EXPECT_EQ(popup.classes[1], u"top");
}

}  // namespace
