// The side menu's pointer handling: hit tests, hovering, drag and wheel scrolling, clicks that
// fire "OnMenu", post commands, toggle checks and popups, outer panels closing, page back links,
// the scroll bar and presses elsewhere on the form.
#include <gtest/gtest.h>

#include "side_menu_test_support.h"
#include "util/object_registry.h"

namespace {

using side_menu_test::B;
using side_menu_test::Invoke;
using side_menu_test::List;
using side_menu_test::MenuScene;
using side_menu_test::V;

void AddString(CNPSideMenu& menu, const char16_t* parent, const char16_t* text, const char16_t* event,
               CNValue list = CNValue()) {
    Invoke(menu, u"AddMenu", {V(parent), V(u"string"), V(text), V(event), B(false), V(u""), list});
}

TEST(SideMenuInputTest, HitTestByClickArea) {
    MenuScene s;
    AddString(*s.menu, u"root", u"a", u"ea");
    s.Render();
    const platform::Point inside = s.Centre(s.Item(u"root", 0));
    const platform::Point empty{100, 250};
    EXPECT_TRUE(s.menu->HitTest(inside));
    EXPECT_TRUE(s.menu->HitTest(empty)) << "ALL: the whole rectangle";
    EXPECT_FALSE(s.menu->HitTest({300, 250}));
    s.menu->SetProperty(u"ClickArea", CNValue(u"ITEM"));
    EXPECT_TRUE(s.menu->HitTest(inside));
    EXPECT_FALSE(s.menu->HitTest(empty)) << "ITEM: only items";
    s.view.designMode = true;
    EXPECT_TRUE(s.menu->HitTest(empty)) << "in design mode the rectangle counts";
}

TEST(SideMenuInputTest, ClickFiresOnMenuSelectsAndTogglesChecks) {
    MenuScene s;
    AddString(*s.menu, u"root", u"a", u"ea", List({u"id:A"}));
    AddString(*s.menu, u"root", u"b", u"eb", List({u"ClickToggleCheck:T"}));
    AddString(*s.menu, u"root", u"quit", u"[Exit]");
    s.Render();
    CNPSideMenu::CItem* a = s.Item(u"root", 0);
    CNPSideMenu::CItem* b = s.Item(u"root", 1);
    platform::Point pa = s.Centre(a);
    s.Click(pa.x, pa.y);
    EXPECT_EQ(s.MenuEvents(), std::vector<std::string>{"M.OnMenu(ea,A)"});
    EXPECT_EQ(s.menu->GetSelectedItem(), a);
    const platform::Point pb = s.Centre(b);
    s.Click(pb.x, pb.y);
    EXPECT_TRUE(static_cast<CNPSideMenu::CItemBase*>(b)->IsChecked());
    s.Click(pb.x, pb.y);
    EXPECT_FALSE(static_cast<CNPSideMenu::CItemBase*>(b)->IsChecked());
    s.MenuEvents();
    const platform::Point pq = s.Centre(s.Item(u"root", 2));
    s.Click(pq.x, pq.y);
    EXPECT_TRUE(s.MenuEvents().empty()) << "a built-in command is posted instead";
    EXPECT_EQ(s.view.commands, std::vector<int32_t>{57665});

    // The menu's ClickEvent false silences items whose ClickEvent is DEFAULT.
    s.menu->SetProperty(u"ClickEvent", CNValue(false));
    s.Render();
    pa = s.Centre(a);
    s.Click(pa.x, pa.y);
    EXPECT_TRUE(s.MenuEvents().empty());
}

TEST(SideMenuInputTest, ADivisionWithItsOwnEventReportsIt) {
    MenuScene s;
    AddString(*s.menu, u"root", u"a", u"itemEvent",
              List({u"LDivType:TEXT", u"LText:L", u"LDivSizeX:40", u"LClickAction:010", u"LEvent:leftEvent"}));
    s.Render();
    CNPSideMenu::CItem* a = s.Item(u"root", 0);
    const int32_t y = static_cast<int32_t>(a->itemRect.y + 10);
    s.Click(static_cast<int32_t>(a->itemRect.x + 5), y);
    EXPECT_EQ(s.MenuEvents(), std::vector<std::string>{"M.OnMenu(leftEvent,)"});
    s.Click(static_cast<int32_t>(a->itemRect.x + 100), y);
    EXPECT_EQ(s.MenuEvents(), std::vector<std::string>{"M.OnMenu(itemEvent,)"});
}

TEST(SideMenuInputTest, HoverFollowsItemsAndStaysOverEmptySpace) {
    MenuScene s;
    AddString(*s.menu, u"root", u"a", u"ea");
    AddString(*s.menu, u"root", u"b", u"eb");
    s.Render();
    const platform::Point pa = s.Centre(s.Item(u"root", 0));
    s.menu->OnMouseMove(0, pa.x, pa.y);
    EXPECT_EQ(s.menu->GetHoverItem(), s.Item(u"root", 0));
    EXPECT_EQ(s.menu->GetHoverArea(), CNPSideMenu::kAreaItem);
    s.menu->OnMouseMove(0, 100, 250);
    EXPECT_EQ(s.menu->GetHoverItem(), s.Item(u"root", 0)) << "empty space keeps the hover";
    const platform::Point pb = s.Centre(s.Item(u"root", 1));
    s.menu->OnMouseMove(0, pb.x, pb.y);
    EXPECT_EQ(s.menu->GetHoverItem(), s.Item(u"root", 1));
    s.menu->OnMouseOut(0, 400, 400);
    EXPECT_EQ(s.menu->GetHoverItem(), nullptr);
}

TEST(SideMenuInputTest, DragAndWheelScrollThePanel) {
    MenuScene s({10, 10, 210, 110});
    for (int i = 0; i < 10; ++i) AddString(*s.menu, u"root", u"row", u"e");
    s.Render();
    CNPSideMenu::CItemPopup* root = s.menu->GetRoot();
    ASSERT_EQ(root->maxScrollPos, 300 - 90);
    s.menu->OnLButtonDown(1, 50, 80);
    s.menu->OnMouseMove(1, 50, 70);
    EXPECT_EQ(root->scrollPos, 0) << "10 pixels do not scroll";
    EXPECT_EQ(s.menu->GetPressState(), CNPSideMenu::kPressDown);
    s.menu->OnMouseMove(1, 50, 69);
    EXPECT_EQ(s.menu->GetPressState(), CNPSideMenu::kPressDrag);
    EXPECT_EQ(root->scrollPos, 11);
    s.menu->OnMouseMove(1, 50, 104);
    EXPECT_EQ(root->scrollPos, 0) << "held at the start";
    root->scrollPos = 200;
    s.menu->OnMouseMove(1, 50, 50);
    EXPECT_EQ(root->scrollPos, root->maxScrollPos) << "held at the end";
    s.menu->OnMouseMove(1, 50, -1000);
    EXPECT_EQ(root->scrollPos, root->maxScrollPos) << "no panel under the pointer: nothing";
    s.MenuEvents();
    s.menu->OnLButtonUp(0, 50, 50);
    EXPECT_TRUE(s.MenuEvents().empty()) << "a release after a drag activates nothing";
    EXPECT_EQ(s.menu->GetPressState(), CNPSideMenu::kPressNone);

    root->scrollPos = 0;
    const int32_t step = s.menu->GetScrollSetting().SmallChange;
    ASSERT_GT(step, 0);
    s.menu->OnMouseWheel(0, -60, 50, 50);
    EXPECT_EQ(root->scrollPos, 0);
    s.menu->OnMouseWheel(0, -60, 50, 50);
    EXPECT_EQ(root->scrollPos, 2 * step);
    s.menu->OnMouseWheel(0, -240, 50, 50);
    EXPECT_EQ(root->scrollPos, 4 * step) << "one step per call";
    s.menu->OnMouseWheel(0, 240, 500, 50);
    EXPECT_EQ(root->scrollPos, 4 * step) << "no panel under the pointer";
}

TEST(SideMenuInputTest, PopupsToggleAndOuterPanelsClose) {
    MenuScene s;
    Invoke(*s.menu, u"AddMenu", {V(u"root"), V(u"popup"), V(u"Tree"), V(u"t")});
    Invoke(
        *s.menu, u"AddMenu",
        {V(u"root"), V(u"popup"), V(u"Fixed"), V(u"f"), List({u"ToggleOpen:F", u"ClickAction:110", u"Event:fixed"})});
    Invoke(*s.menu, u"AddMenu", {V(u"root"), V(u"popup"), V(u"Out"), V(u"o"), List({u"PopupType:OUTER"})});
    AddString(*s.menu, u"o", u"cmd", u"ecmd");
    s.Render();
    const platform::Point pt = s.Centre(s.Item(u"root", 0));
    s.Click(pt.x, pt.y);
    EXPECT_EQ(s.Popup(u"t")->open, 1);
    s.Render();
    s.Click(pt.x, pt.y);
    EXPECT_EQ(s.Popup(u"t")->open, 0);
    EXPECT_TRUE(s.MenuEvents().empty()) << "popups fire nothing by default";

    const platform::Point pf = s.Centre(s.Item(u"root", 1));
    s.Click(pf.x, pf.y);
    EXPECT_EQ(s.Popup(u"f")->open, 0);
    EXPECT_EQ(s.MenuEvents(), std::vector<std::string>{"M.OnMenu(fixed,)"});
    EXPECT_EQ(s.menu->GetSelectedItem(), s.Popup(u"f"));

    // Open the outer panel, then release on its command: it fires and the panel closes.
    s.Render();
    const platform::Point po = s.Centre(s.Popup(u"o"));
    s.Click(po.x, po.y);
    ASSERT_EQ(s.Popup(u"o")->open, 1);
    s.Render();
    ASSERT_EQ(s.menu->GetShownPanels().size(), 2u);
    const CNPSideMenu::CItem* cmd = s.Item(u"o", 0);
    EXPECT_GE(cmd->itemRect.x, 210.0f) << "the panel lies right of the control";
    const platform::Point pc = s.Centre(cmd);
    EXPECT_TRUE(s.menu->HitTest(pc)) << "an outer panel receives the pointer";
    s.Click(pc.x, pc.y);
    EXPECT_EQ(s.MenuEvents(), std::vector<std::string>{"M.OnMenu(ecmd,)"});
    EXPECT_EQ(s.Popup(u"o")->open, 0);
}

TEST(SideMenuInputTest, PressesElsewhereCloseOuterPanels) {
    MenuScene s;
    Invoke(*s.menu, u"AddMenu", {V(u"root"), V(u"popup"), V(u"Out"), V(u"o"), List({u"PopupType:OUTER"})});
    Invoke(*s.menu, u"OpenPopup", {V(u"o")});
    objects_test::TestObject* other = objects_test::AddNew(s.form.get(), u"Other");
    s.menu->OnFormMouseDown(static_cast<int32_t>(util::ObjectRegistry::GetId(s.menu)), 0, 0, 0);
    EXPECT_EQ(s.Popup(u"o")->open, 1) << "a press on the menu itself";
    s.menu->OnFormMouseDown(static_cast<int32_t>(util::ObjectRegistry::GetId(other)), 0, 0, 0);
    EXPECT_EQ(s.Popup(u"o")->open, 0);
}

TEST(SideMenuInputTest, BackLinkClosesThePage) {
    MenuScene s;
    Invoke(*s.menu, u"AddMenu", {V(u"root"), V(u"popup"), V(u"Pages"), V(u"pg"), List({u"PopupType:PAGE"})});
    Invoke(*s.menu, u"AddMenu", {V(u"pg"), V(u"popup"), V(u"Detail"), V(u"d")});
    AddString(*s.menu, u"d", u"x", u"ex");
    Invoke(*s.menu, u"OpenPopup", {V(u"d")});
    s.Render();
    s.Render();  // the back link's area is recorded by a pass that shows it
    CNPSideMenu::CItemPageTitle& title = s.Popup(u"d")->pageTitle;
    ASSERT_EQ(title.left.normal.text.ToUtf8(), "< Pages");
    const CNPSideMenu::RECTF link = title.left.area;
    ASSERT_GT(link.width, 0.0f);
    s.Click(static_cast<int32_t>(link.x + 2), static_cast<int32_t>(link.y + link.height / 2));
    EXPECT_EQ(s.Popup(u"d")->open, 0);
    s.Render();
    EXPECT_EQ(s.Popup(u"pg")->currentPage, s.Popup(u"pg")) << "the page above shows";
}

TEST(SideMenuInputTest, TheScrollBarMovesTheRoot) {
    MenuScene s;
    s.Render();
    s.menu->OnVScroll(0, 42.7f);
    EXPECT_EQ(s.menu->GetRoot()->scrollPos, 42);
    EXPECT_TRUE(s.menu->IsLayoutValid()) << "scrolling does not lay the menu out again";
}

}  // namespace
