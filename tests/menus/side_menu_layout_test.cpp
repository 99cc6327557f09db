// The side menu's layout: rows in a column grid, separators, inline trees, outer panels and
// pages, content heights and scroll ranges, the scroll setting and the zoom.
#include <gtest/gtest.h>

#include "side_menu_test_support.h"

namespace {

using side_menu_test::Invoke;
using side_menu_test::List;
using side_menu_test::MenuScene;
using side_menu_test::V;
using RECTF = CNPSideMenu::RECTF;

void AddString(CNPSideMenu& menu, const char16_t* parent, const char16_t* text, CNValue list = CNValue()) {
    Invoke(menu, u"AddMenu", {V(parent), V(u"string"), V(text), V(u""), CNValue(false), V(u""), list});
}

TEST(SideMenuLayoutTest, EmptyMenuHasNothingToScroll) {
    MenuScene s;
    s.menu->SetProperty(u"VerticalScroll", CNValue(true));
    s.Render();
    CNPSideMenu::CItemPopup* root = s.menu->GetRoot();
    EXPECT_EQ(root->contentHeight, 0);
    EXPECT_EQ(root->maxScrollPos, 0);
    EXPECT_EQ(root->scrollPos, 0);
    ASSERT_NE(s.menu->GetVScrollBar(), nullptr);
    EXPECT_FALSE(s.menu->GetVScrollBar()->IsEnabledInTree());
    EXPECT_GT(s.menu->GetTextLineHeight(), 0);
    EXPECT_EQ(s.menu->GetScrollSetting().SmallChange, s.menu->GetTextLineHeight());
}

TEST(SideMenuLayoutTest, GridCellsSeparatorsAndRowHeights) {
    MenuScene s;
    s.menu->SetProperty(u"Cols", CNValue(3.0));
    for (const char16_t* t : {u"1", u"2", u"3", u"4"}) AddString(*s.menu, u"root", t);
    Invoke(*s.menu, u"AddMenu", {V(u"root"), V(u"separator")});
    s.Render();
    CNPSideMenu::CItemPopup* root = s.menu->GetRoot();
    // 200 wide less paddings of 5: 190, three columns of 63.
    const RECTF c0 = root->items.GetAt(0)->cellRect;
    const RECTF c2 = root->items.GetAt(2)->cellRect;
    const RECTF c3 = root->items.GetAt(3)->cellRect;
    EXPECT_EQ(c0.x, 0.0f);
    EXPECT_EQ(c0.width, 63.0f);
    EXPECT_EQ(c2.x, 126.0f);
    EXPECT_EQ(c2.y, c0.y) << "three cells share the first row";
    EXPECT_EQ(c0.height, 30.0f) << "the default middle division is 30 high";
    EXPECT_EQ(c3.x, 0.0f);
    EXPECT_EQ(c3.y, 30.0f);
    const RECTF sep = root->items.GetAt(4)->cellRect;
    EXPECT_EQ(sep.y, 60.0f) << "below the second row";
    EXPECT_EQ(sep.width, 190.0f);
    EXPECT_EQ(sep.height, 4.0f) << "at least four pixels";
    EXPECT_EQ(root->contentHeight, 64);
}

TEST(SideMenuLayoutTest, UnequalHeightsInOneGridRow) {
    MenuScene s;
    s.menu->SetProperty(u"Cols", CNValue(2.0));
    s.menu->SetProperty(u"ItemMarginY", CNValue(2.0));
    AddString(*s.menu, u"root", u"tall", List({u"MDivSizeY:40"}));
    AddString(*s.menu, u"root", u"short");
    s.Render();
    CNPSideMenu::CItemPopup* root = s.menu->GetRoot();
    EXPECT_EQ(root->items.GetAt(0)->cellRect.y, 0.0f);
    // The running row position is 42; the second cell is placed at 42 - (30 + 2).
    EXPECT_EQ(root->items.GetAt(1)->cellRect.y, 10.0f);
    EXPECT_EQ(root->contentHeight, 42);
}

TEST(SideMenuLayoutTest, TreePopupsOpenInlineAndIndent) {
    MenuScene s;
    Invoke(*s.menu, u"AddMenu", {V(u"root"), V(u"popup"), V(u"Tree"), V(u"t")});
    AddString(*s.menu, u"t", u"child");
    AddString(*s.menu, u"root", u"after");
    s.Render();
    CNPSideMenu::CItemPopup* root = s.menu->GetRoot();
    EXPECT_EQ(root->items.GetAt(1)->cellRect.y, 30.0f) << "closed: only its row";
    Invoke(*s.menu, u"OpenPopup", {V(u"t")});
    s.Render();
    const RECTF child = s.Item(u"t", 0)->cellRect;
    EXPECT_EQ(child.y, 30.0f);
    EXPECT_EQ(child.x, 10.0f) << "indented by PopupMargin";
    EXPECT_EQ(root->items.GetAt(1)->cellRect.y, 60.0f);
    // A gray popup never shows its items.
    Invoke(*s.menu, u"SetMenuProperty", {V(u"t"), V(-1.0), V(u"EnableState"), V(u"gray")});
    s.Render();
    EXPECT_EQ(root->items.GetAt(1)->cellRect.y, 30.0f);
}

TEST(SideMenuLayoutTest, NewLineDecidesWhetherAPopupSitsInTheGrid) {
    MenuScene s;
    s.menu->SetProperty(u"Cols", CNValue(2.0));
    AddString(*s.menu, u"root", u"a");
    Invoke(*s.menu, u"AddMenu", {V(u"root"), V(u"popup"), V(u"P"), V(u"p"), List({u"NewLine:F"})});
    s.Render();
    EXPECT_EQ(s.Item(u"root", 1)->cellRect.x, 95.0f) << "next to the string item";
    Invoke(*s.menu, u"SetMenuProperty", {V(u"p"), V(-1.0), V(u"NewLine"), V(u"T")});
    s.Render();
    EXPECT_EQ(s.Item(u"root", 1)->cellRect.x, 0.0f);
    EXPECT_EQ(s.Item(u"root", 1)->cellRect.width, 190.0f);
    EXPECT_EQ(s.Item(u"root", 1)->cellRect.y, 30.0f);
}

TEST(SideMenuLayoutTest, OuterPanelsHaveTheirOwnContent) {
    MenuScene s({10, 10, 210, 110});
    Invoke(*s.menu, u"AddMenu",
           {V(u"root"), V(u"popup"), V(u"Out"), V(u"o"), List({u"PopupType:OUTER", u"PopupOuterWidth:120"})});
    for (int i = 0; i < 5; ++i) AddString(*s.menu, u"o", u"x");
    Invoke(*s.menu, u"OpenPopup", {V(u"o")});
    s.Render();
    CNPSideMenu::CItemPopup* outer = s.Popup(u"o");
    EXPECT_EQ(s.menu->GetRoot()->contentHeight, 30) << "only its row in the root panel";
    EXPECT_EQ(outer->contentHeight, 150);
    EXPECT_EQ(outer->maxScrollPos, 60) << "150 less the 90 of the layout height";
    EXPECT_EQ(s.Item(u"o", 0)->cellRect.width, 120.0f);
    EXPECT_EQ(s.Item(u"o", 0)->panel, outer);
    EXPECT_EQ(s.menu->GetOpenOuterCount(), 1);
}

TEST(SideMenuLayoutTest, PagesFollowTheChainOfOpenPopups) {
    MenuScene s;
    s.menu->SetProperty(u"PageView", CNValue(true));
    Invoke(*s.menu, u"AddMenu", {V(u"root"), V(u"popup"), V(u"A"), V(u"a")});
    Invoke(*s.menu, u"AddMenu", {V(u"a"), V(u"popup"), V(u"B"), V(u"b")});
    AddString(*s.menu, u"b", u"deep");
    Invoke(*s.menu, u"OpenPopup", {V(u"a")});
    Invoke(*s.menu, u"OpenPopup", {V(u"b")});
    s.Render();
    CNPSideMenu::CItemPopup* root = s.menu->GetRoot();
    EXPECT_EQ(root->currentPage, s.Popup(u"b"));
    EXPECT_EQ(s.Item(u"b", 0)->cellRect.y, 30.0f) << "below the page title";
    EXPECT_EQ(s.Item(u"b", 0)->panel, root);
    EXPECT_EQ(root->contentHeight, 60);
    const auto& visible = s.menu->GetVisibleItems();
    ASSERT_EQ(visible.size(), 2u);
    EXPECT_EQ(visible[0], &s.Popup(u"b")->pageTitle);
    EXPECT_EQ(s.Popup(u"b")->pageTitle.middle.normal.text.ToUtf8(), "B");
    EXPECT_EQ(s.Popup(u"b")->pageTitle.left.normal.text.ToUtf8(), "< A") << "the back link";
}

TEST(SideMenuLayoutTest, ZoomMeasuresFontsAndScalesRows) {
    MenuScene s;
    AddString(*s.menu, u"root", u"x", List({u"MDivSizeY:0"}));
    s.Render(1.0);
    const int32_t line1 = s.menu->GetTextLineHeight();
    const float row1 = s.Item(u"root", 0)->cellRect.height;
    EXPECT_EQ(row1, static_cast<float>(line1));
    s.Render(2.0);
    const int32_t line2 = s.menu->GetTextLineHeight();
    EXPECT_GT(line2, line1);
    EXPECT_EQ(s.Item(u"root", 0)->cellRect.height, static_cast<float>(2 * line2)) << "zoomed twice";
}

}  // namespace
