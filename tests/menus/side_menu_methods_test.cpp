// The side menu's script methods: building and deleting the tree, opening popups, item
// properties by popup, id and class, check states, styles, scrolling and selection by program,
// borrowed roots, and the argument counts and names that fail or are not handled.
#include <gtest/gtest.h>

#include "side_menu_test_support.h"

namespace {

using side_menu_test::B;
using side_menu_test::Invoke;
using side_menu_test::List;
using side_menu_test::MenuScene;
using side_menu_test::V;

// "root": string "A", separator, popup "a" ("Sub") holding string "A1", string "B".
void BuildSample(CNPSideMenu& menu) {
    Invoke(menu, u"AddMenu", {V(u"root"), V(u"string"), V(u"A"), V(u"evA")});
    Invoke(menu, u"AddMenu", {V(u"root"), V(u"separator")});
    Invoke(menu, u"AddMenu", {V(u"root"), V(u"popup"), V(u"Sub"), V(u"a")});
    Invoke(menu, u"AddMenu", {V(u"a"), V(u"string"), V(u"A1"), V(u"evA1")});
    Invoke(menu, u"AddMenu", {V(u"root"), V(u"string"), V(u"B"), V(u"evB")});
}

std::string MiddleText(const CNPSideMenu::CItem* item) {
    if (item->kind == menus::kItemSeparator) return "<separator>";
    return static_cast<const CNPSideMenu::CItemBase*>(item)->middle.normal.text.ToUtf8();
}

TEST(SideMenuMethodsTest, RefusedArgumentsAndUnknownTypes) {
    MenuScene s;
    struct Case {
        const char16_t* method;
        std::vector<CNValue> arguments;
        bool handled;
        bool failed;
    };
    const Case cases[] = {
        {u"AddMenu", {V(u"root")}, false, false},
        {u"AddMenu", {V(u"root"), V(u"string")}, false, false},
        {u"AddMenu", {V(u"root"), V(u"popup"), V(u"only text")}, false, false},
        {u"AddMenu", {V(u"root"), V(u"button"), V(u"x")}, true, true},
        {u"AddMenu", {V(u"nobody"), V(u"string"), V(u"x")}, true, true},
        {u"InsertMenu", {V(u"root"), V(0.0)}, false, false},
        {u"DelMenu", {}, false, false},
        {u"DelMenu", {V(u"nobody")}, true, true},
        {u"SetMenuProperty", {V(u"root"), V(-1.0)}, false, false},
        {u"GetMenuProperty", {V(u"root"), V(-1.0), V(u"Type")}, false, false},
        {u"ScrollMenu", {V(u"root")}, false, false},
        {u"ScrollMenu", {V(u"root"), V(0.0)}, true, true},
        {u"SelectMenu", {V(u"root"), V(5.0)}, true, true},
        {u"SetMenuRoot", {V(u"text")}, true, true},
        {u"SetMenuRoot", {}, true, true},
        {u"addmenu", {V(u"root"), V(u"string"), V(u"x")}, false, false},
    };
    for (const Case& c : cases) {
        const side_menu_test::Call call = Invoke(*s.menu, c.method, c.arguments);
        EXPECT_EQ(call.handled, c.handled) << side_menu_test::Utf8(c.method);
        EXPECT_EQ(call.Failed(), c.failed) << side_menu_test::Utf8(c.method);
    }
    EXPECT_EQ(s.Popup(u"root")->items.size(), 0) << "nothing was created";
}

TEST(SideMenuMethodsTest, AddAndInsertBuildItemsWithTheirSettings) {
    MenuScene s;
    const CNValue list = List({u"id:first", u"MTextColor:#FF0000"});
    ASSERT_FALSE(
        Invoke(*s.menu, u"AddMenu", {V(u"root"), V(u"STRING"), V(u"Open"), V(u"ev"), B(true), V(u"GRAY"), list})
            .Failed());
    auto* item = static_cast<CNPSideMenu::CItemString*>(s.Item(u"root", 0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, menus::kItemString);
    EXPECT_EQ(MiddleText(item), "Open");
    EXPECT_EQ(item->event.ToUtf8(), "ev");
    EXPECT_TRUE(item->IsChecked());
    EXPECT_EQ(item->GetEnableState(), menus::kEnableGray);
    EXPECT_EQ(item->id.ToUtf8(), "first");
    EXPECT_EQ(item->middle.normal.textColor.GetText().ToUtf8(), "#FF0000");
    EXPECT_EQ(item->parent, s.Popup(u"root"));

    Invoke(*s.menu, u"AddMenu", {V(u"root"), V(u"string"), V(u"Quit"), V(u"[Exit]"), B(false), V(u"other")});
    auto* quit = static_cast<CNPSideMenu::CItemString*>(s.Item(u"root", 1));
    EXPECT_EQ(quit->commandId, 57665) << "the Event names a built-in command";
    EXPECT_EQ(quit->GetEnableState(), menus::kEnableEnable);

    // Insert: before an index, at the count appends, past the count adds nothing and succeeds.
    EXPECT_FALSE(Invoke(*s.menu, u"InsertMenu", {V(u"root"), V(0.0), V(u"popup"), V(u"P"), V(u"p")}).Failed());
    EXPECT_FALSE(Invoke(*s.menu, u"InsertMenu", {V(u"root"), V(3.0), V(u"separator")}).Failed());
    const side_menu_test::Call past = Invoke(*s.menu, u"InsertMenu", {V(u"root"), V(5.0), V(u"string"), V(u"X")});
    EXPECT_TRUE(past.handled);
    EXPECT_FALSE(past.Failed());
    EXPECT_FALSE(Invoke(*s.menu, u"InsertMenu", {V(u"root"), V(-1.0), V(u"string"), V(u"Last")}).Failed());
    CNPSideMenu::CItemPopup* root = s.Popup(u"root");
    ASSERT_EQ(root->items.size(), 5);
    auto* popup = static_cast<CNPSideMenu::CItemPopup*>(root->items.GetAt(0));
    EXPECT_EQ(popup->kind, menus::kItemPopup);
    EXPECT_EQ(popup->popupName.ToUtf8(), "p");
    EXPECT_EQ(popup->open, 0);
    EXPECT_EQ(root->items.GetAt(3)->kind, menus::kItemSeparator);
    EXPECT_EQ(MiddleText(root->items.GetAt(4)), "Last");
}

TEST(SideMenuMethodsTest, DeleteEmptiesRemovesAndFails) {
    MenuScene s;
    BuildSample(*s.menu);
    CNPSideMenu::CItemPopup* root = s.Popup(u"root");
    EXPECT_FALSE(Invoke(*s.menu, u"DelMenu", {V(u"a"), V(99.0)}).Failed()) << "an index outside removes nothing";
    EXPECT_EQ(s.Popup(u"a")->items.size(), 1);
    EXPECT_FALSE(Invoke(*s.menu, u"DelMenu", {V(u"root"), V(0.0)}).Failed());
    EXPECT_EQ(MiddleText(root->items.GetAt(0)), "<separator>") << "the separator moved up";
    EXPECT_FALSE(Invoke(*s.menu, u"DelMenu", {V(u"a")}).Failed()) << "a popup goes with its subtree";
    EXPECT_EQ(s.Popup(u"a"), nullptr);
    EXPECT_EQ(root->items.size(), 2);
    EXPECT_FALSE(Invoke(*s.menu, u"DelMenu", {V(u"root")}).Failed());
    EXPECT_EQ(s.Popup(u"root"), root) << "the root stays, empty";
    EXPECT_EQ(root->items.size(), 0);
}

TEST(SideMenuMethodsTest, DeletingTheSelectedItemForgetsIt) {
    MenuScene s;
    BuildSample(*s.menu);
    ASSERT_FALSE(Invoke(*s.menu, u"SelectMenu", {V(u"a"), V(0.0)}).Failed());
    ASSERT_NE(s.menu->GetSelectedItem(), nullptr);
    s.MenuEvents();
    Invoke(*s.menu, u"DelMenu", {V(u"a")});
    EXPECT_EQ(s.menu->GetSelectedItem(), nullptr);
    EXPECT_TRUE(Invoke(*s.menu, u"GetSelectedMenu").result.IsEmpty());
}

TEST(SideMenuMethodsTest, OpenPopupAndCloseSideMenu) {
    MenuScene s;
    BuildSample(*s.menu);
    Invoke(*s.menu, u"AddMenu", {V(u"a"), V(u"popup"), V(u"Out"), V(u"o"), List({u"PopupType:OUTER"})});
    Invoke(*s.menu, u"AddMenu", {V(u"o"), V(u"popup"), V(u"Out2"), V(u"o2"), List({u"PopupType:OUTER"})});
    Invoke(*s.menu, u"AddMenu", {V(u"root"), V(u"popup"), V(u"Pg"), V(u"pg"), List({u"PopupType:PAGE"})});
    EXPECT_FALSE(Invoke(*s.menu, u"OpenPopup").Failed()) << "every popup, the root included";
    for (const char16_t* name : {u"root", u"a", u"o", u"o2", u"pg"}) EXPECT_EQ(s.Popup(name)->open, 1);
    EXPECT_FALSE(Invoke(*s.menu, u"OpenPopup", {V(u"a"), B(false)}).Failed());
    EXPECT_EQ(s.Popup(u"a")->open, 0);
    EXPECT_EQ(s.Popup(u"o")->open, 1) << "only the popup of that name";
    EXPECT_TRUE(Invoke(*s.menu, u"OpenPopup", {V(u"nobody")}).Failed());

    Invoke(*s.menu, u"OpenPopup", {V(u"a")});
    EXPECT_FALSE(Invoke(*s.menu, u"CloseSideMenu").Failed());
    EXPECT_EQ(s.Popup(u"o")->open, 0);
    EXPECT_EQ(s.Popup(u"o2")->open, 0) << "also inside another outer popup";
    EXPECT_EQ(s.Popup(u"a")->open, 1) << "tree and page popups stay open";
    EXPECT_EQ(s.Popup(u"pg")->open, 1);
}

TEST(SideMenuMethodsTest, MenuPropertiesByPopupIdAndClass) {
    MenuScene s;
    BuildSample(*s.menu);
    EXPECT_FALSE(Invoke(*s.menu, u"SetMenuProperty", {V(u"a"), V(-1.0), V(u"MText"), V(u"Renamed")}).Failed());
    EXPECT_EQ(MiddleText(s.Popup(u"a")), "Renamed");
    EXPECT_FALSE(Invoke(*s.menu, u"SetMenuProperty", {V(u"a"), V(0.0), V(u"MText"), V(u"First")}).Failed());
    EXPECT_EQ(MiddleText(s.Item(u"a", 0)), "First");
    EXPECT_TRUE(Invoke(*s.menu, u"SetMenuProperty", {V(u"a"), V(0.0), V(u"NoSuch"), V(u"x")}).Failed());
    EXPECT_TRUE(Invoke(*s.menu, u"SetMenuProperty", {V(u"a"), V(7.0), V(u"MText"), V(u"x")}).Failed())
        << "an index outside the list fails without harm";
    EXPECT_FALSE(Invoke(*s.menu, u"SetMenuProperty", {V(u"a"), V(0.0), List({u"id:x1", u"class:c1, c2"})}).Failed());
    EXPECT_EQ(s.Item(u"a", 0)->id.ToUtf8(), "x1");

    // An empty popup name sets the root and everything below it, whatever the index.
    EXPECT_FALSE(Invoke(*s.menu, u"SetMenuProperty", {V(u""), V(42.0), V(u"FillColor"), V(u"#010203")}).Failed());
    for (CNPSideMenu::CItem* item : {static_cast<CNPSideMenu::CItem*>(s.Popup(u"root")), s.Item(u"root", 0),
                                     s.Item(u"root", 3), s.Item(u"a", 0)}) {
        EXPECT_EQ(static_cast<CNPSideMenu::CItemBase*>(item)->fillColor.GetText().ToUtf8(), "#010203");
    }

    side_menu_test::Call get = Invoke(*s.menu, u"GetMenuProperty", {V(u"a"), V(0.0), V(u"MText"), V(u"before")});
    EXPECT_FALSE(get.Failed());
    EXPECT_EQ(get.arguments[3]->GetText(0).ToUtf8(), "First");
    get = Invoke(*s.menu, u"GetMenuProperty", {V(u"a"), V(0.0), V(u"NoSuch"), V(u"before")});
    EXPECT_TRUE(get.Failed());
    EXPECT_EQ(get.arguments[3]->GetText(0).ToUtf8(), "before") << "the variable keeps its content";

    // By id: only the first of two items sharing an id; an unknown id fails.
    Invoke(*s.menu, u"SetMenuProperty", {V(u"root"), V(3.0), V(u"id"), V(u"x1")});
    EXPECT_FALSE(Invoke(*s.menu, u"SetIdProperty", {V(u"x1"), V(u"MText"), V(u"ById")}).Failed());
    EXPECT_EQ(MiddleText(s.Item(u"a", 0)), "ById") << "the first in tree order";
    EXPECT_EQ(MiddleText(s.Item(u"root", 3)), "B");
    EXPECT_TRUE(Invoke(*s.menu, u"SetIdProperty", {V(u"zz"), V(u"MText"), V(u"x")}).Failed());
    EXPECT_FALSE(Invoke(*s.menu, u"SetIdProperty", {V(u"x1"), V(u"NoSuch"), V(u"x")}).Failed())
        << "a property the item lacks does not fail";
    get = Invoke(*s.menu, u"GetIdProperty", {V(u"x1"), V(u"MText"), V(u"")});
    EXPECT_EQ(get.arguments[2]->GetText(0).ToUtf8(), "ById");

    // By class: every item whose class list holds the class exactly.
    Invoke(*s.menu, u"SetMenuProperty", {V(u"root"), V(0.0), V(u"class"), V(u"c2")});
    EXPECT_FALSE(Invoke(*s.menu, u"SetClassProperty", {V(u"c2"), V(u"MText"), V(u"Cls")}).Failed());
    EXPECT_EQ(MiddleText(s.Item(u"root", 0)), "Cls");
    EXPECT_EQ(MiddleText(s.Item(u"a", 0)), "Cls");
    EXPECT_EQ(MiddleText(s.Item(u"root", 3)), "B");
    EXPECT_FALSE(Invoke(*s.menu, u"SetClassProperty", {V(u"C2"), V(u"MText"), V(u"x")}).Failed()) << "never fails";
    EXPECT_EQ(MiddleText(s.Item(u"root", 0)), "Cls");
}

TEST(SideMenuMethodsTest, CheckStatesAreReportedAndSet) {
    MenuScene s;
    BuildSample(*s.menu);
    EXPECT_FALSE(Invoke(*s.menu, u"SetCheckState", {V(u""), B(true)}).Failed());
    EXPECT_TRUE(static_cast<CNPSideMenu::CItemBase*>(s.Item(u"a", 0))->IsChecked());
    EXPECT_FALSE(s.Popup(u"a")->IsChecked()) << "popups keep their check bits";
    Invoke(*s.menu, u"SetCheckState", {V(u"root"), B(false)});
    EXPECT_FALSE(static_cast<CNPSideMenu::CItemBase*>(s.Item(u"root", 0))->IsChecked());
    EXPECT_TRUE(static_cast<CNPSideMenu::CItemBase*>(s.Item(u"a", 0))->IsChecked()) << "sub-popups are not changed";

    const CNValue report = Invoke(*s.menu, u"GetCheckState", {V(u"root")}).result;
    ASSERT_EQ(report.GetDimensionCount(), 2);
    ASSERT_EQ(report.GetDimensionSize(0), 4u);
    ASSERT_EQ(report.GetDimensionSize(1), 2u);
    EXPECT_EQ(report.GetText(0).ToUtf8(), "root");
    EXPECT_EQ(report.GetNumber(2), 0.0);  // row 1, column 0
    EXPECT_EQ(report.GetNumber(3), 3.0);  // row 1, column 1: separators and popups count
    EXPECT_EQ(report.GetBool(4), 0);
    EXPECT_EQ(report.GetText(7).ToUtf8(), "evB");
    const CNValue all = Invoke(*s.menu, u"GetCheckState").result;
    EXPECT_EQ(all.GetDimensionSize(1), 3u);
    EXPECT_EQ(all.GetText(1).ToUtf8(), "a") << "a sub-popup's items at its place";
    Invoke(*s.menu, u"AddMenu", {V(u"root"), V(u"popup"), V(u"Empty"), V(u"e")});
    EXPECT_TRUE(Invoke(*s.menu, u"GetCheckState", {V(u"e")}).result.IsEmpty());
}

TEST(SideMenuMethodsTest, StylesApplyAtCreationAndReplaceByName) {
    MenuScene s;
    Invoke(*s.menu, u"AddStyle", {List({u"big", u"MText:first"}), V(u"not a style"), List({u"big", u"MText:second"})});
    EXPECT_EQ(s.menu->GetStyleCount(), 1u) << "one name, the second list";
    Invoke(*s.menu, u"AddMenu", {V(u"root"), V(u"string"), V(u"x"), V(u""), B(false), V(u""), List({u"style:big"})});
    EXPECT_EQ(MiddleText(s.Item(u"root", 0)), "second");
    Invoke(*s.menu, u"ClearStyle");
    EXPECT_EQ(s.menu->GetStyleCount(), 0u);
    EXPECT_EQ(MiddleText(s.Item(u"root", 0)), "second") << "existing items keep their settings";
}

TEST(SideMenuMethodsTest, SelectionByProgram) {
    MenuScene s;
    BuildSample(*s.menu);
    Invoke(*s.menu, u"AddMenu", {V(u"a"), V(u"string"), V(u"A2"), V(u"evA2")});
    Invoke(*s.menu, u"AddMenu", {V(u"a"), V(u"string"), V(u"A3"), V(u"evA3")});
    EXPECT_TRUE(Invoke(*s.menu, u"GetSelectedMenu").result.IsEmpty());
    EXPECT_FALSE(Invoke(*s.menu, u"SelectMenu", {V(u"a"), V(2.0)}).Failed());
    EXPECT_EQ(s.MenuEvents(), std::vector<std::string>{"M.OnMenu(evA3,)"});
    EXPECT_EQ(s.Popup(u"a")->open, 1) << "the chain is opened";
    const CNValue selected = Invoke(*s.menu, u"GetSelectedMenu").result;
    EXPECT_EQ(selected.GetText(0).ToUtf8(), "a");
    EXPECT_EQ(selected.GetNumber(1), 2.0);
    EXPECT_TRUE(Invoke(*s.menu, u"SelectMenu", {V(u"root"), V(1.0)}).Failed()) << "a separator";

    // ClickSelect false fires the event and keeps the selection.
    Invoke(*s.menu, u"SetMenuProperty", {V(u"root"), V(0.0), V(u"ClickSelect"), V(u"F")});
    EXPECT_FALSE(Invoke(*s.menu, u"SelectMenu", {V(u"root"), V(0.0)}).Failed());
    EXPECT_EQ(s.MenuEvents(), std::vector<std::string>{"M.OnMenu(evA,)"});
    EXPECT_EQ(s.menu->GetSelectedItem(), s.Item(u"a", 2));
    EXPECT_FALSE(Invoke(*s.menu, u"SelectMenu", {V(u"nobody"), V(9.0), B(false)}).Failed());
    EXPECT_EQ(s.menu->GetSelectedItem(), nullptr) << "false clears whatever the name";

    // A handler that clears the menu leaves nothing selected behind.
    s.engine.OnEvent("M.OnMenu", [&](CNObject*, CNValue::ArgumentList&) { Invoke(*s.menu, u"ClearMenu"); });
    BuildSample(*s.menu);
    EXPECT_FALSE(Invoke(*s.menu, u"SelectMenu", {V(u"root"), V(0.0)}).Failed());
    EXPECT_EQ(s.menu->GetSelectedItem(), nullptr);
}

TEST(SideMenuMethodsTest, ScrollPositionsByProgram) {
    MenuScene s({10, 10, 210, 110});
    for (int i = 0; i < 12; ++i) Invoke(*s.menu, u"AddMenu", {V(u"root"), V(u"string"), V(u"row")});
    s.Render();
    EXPECT_EQ(Invoke(*s.menu, u"GetScrollPos", {V(u"nobody")}).result.GetNumber(0), -1.0);
    EXPECT_FALSE(Invoke(*s.menu, u"ScrollMenu", {V(u"root"), V(3.0)}).Failed());
    EXPECT_EQ(s.Popup(u"root")->scrollPos, static_cast<int32_t>(s.Item(u"root", 3)->cellRect.y));
    EXPECT_FALSE(s.menu->IsLayoutValid());
    EXPECT_FALSE(Invoke(*s.menu, u"SetScrollPos", {V(u"root"), V(100000.0)}).Failed());
    EXPECT_EQ(Invoke(*s.menu, u"GetScrollPos", {V(u"root")}).result.GetNumber(0), 100000.0);
    s.menu->InvalidateLayout();
    s.Render();
    EXPECT_EQ(s.Popup(u"root")->scrollPos, s.Popup(u"root")->maxScrollPos) << "the next layout clamps it";
    EXPECT_GT(s.Popup(u"root")->maxScrollPos, 0);
}

TEST(SideMenuMethodsTest, BorrowedRootsAndClearMenu) {
    MenuScene s;
    BuildSample(*s.menu);
    objects_test::Owned<CNPSideMenu> other(new CNPSideMenu);
    const CNValue reference = Invoke(*s.menu, u"GetMenuRoot", {V(u"a")}).result;
    ASSERT_TRUE(reference.IsObjectAt(0));
    EXPECT_EQ(Invoke(*s.menu, u"GetMenuRoot", {V(u"nobody")}).result.GetObject(0), nullptr);

    ASSERT_FALSE(Invoke(*other.get(), u"SetMenuRoot", {reference}).Failed());
    EXPECT_EQ(other.get()->GetRoot(), s.Popup(u"a"));
    EXPECT_EQ(other.get()->FindPopup(u"a"), s.Popup(u"a"));
    EXPECT_TRUE(Invoke(*other.get(), u"SetMenuRoot", {V(u"text")}).Failed());
    EXPECT_EQ(other.get()->GetRoot(), s.Popup(u"a")) << "a failed call leaves the tree as it was";

    // The owner destroying the popup ends the borrowing: the borrower falls back to its own root.
    Invoke(*s.menu, u"DelMenu", {V(u"a")});
    CNPSideMenu::CItemPopup* own = other.get()->GetRoot();
    EXPECT_EQ(own->popupName.ToUtf8(), "root");
    EXPECT_EQ(own, other.get()->GetOwnRoot());
    EXPECT_TRUE(Invoke(*other.get(), u"SetMenuRoot", {reference}).Failed()) << "the reference died with it";

    // A reference into the menu's own tree dies with the tree that SetMenuRoot clears.
    const CNValue self = Invoke(*s.menu, u"GetMenuRoot", {V(u"root")}).result;
    EXPECT_TRUE(Invoke(*s.menu, u"SetMenuRoot", {self}).Failed());
    CNPSideMenu::CItemPopup* fresh = s.menu->GetRoot();
    EXPECT_EQ(fresh->items.size(), 0);
    EXPECT_EQ(fresh->open, 1);

    BuildSample(*s.menu);
    Invoke(*s.menu, u"SelectMenu", {V(u"root"), V(0.0)});
    EXPECT_FALSE(Invoke(*s.menu, u"ClearMenu").Failed());
    EXPECT_EQ(s.menu->GetSelectedItem(), nullptr);
    EXPECT_EQ(s.menu->GetRoot()->items.size(), 0);
}

}  // namespace
