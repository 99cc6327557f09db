// The side menu drawn into a real image: selection fills and frames, hover, gray and disabled
// rows, separators, marks, counters, image titles, outer panels, the page title that stays while
// its page scrolls, the border and the design-mode name box.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "side_menu_test_support.h"

namespace {

using side_menu_test::B;
using side_menu_test::Invoke;
using side_menu_test::List;
using side_menu_test::MenuScene;
using side_menu_test::V;

constexpr uint32_t kGreen = 0x0000FF00;   // SelectColor
constexpr uint32_t kYellow = 0x0000FFFF;  // HoverColor
constexpr uint32_t kRed = 0x000000FF;     // the default MarkColor
constexpr uint32_t kBlue = 0x00FF0000;    // SeparatorColor
constexpr uint32_t kCyan = 0x00FFFF00;    // OuterFillColor

void AddString(CNPSideMenu& menu, const char16_t* parent, const char16_t* text, CNValue list = CNValue(),
               const char16_t* enable = u"") {
    Invoke(menu, u"AddMenu", {V(parent), V(u"string"), V(text), V(u""), B(false), V(enable), list});
}

// Each channel within a few steps of the colour (anti-aliased edges may round).
bool Near(uint32_t pixel, uint32_t color, int tolerance = 12) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((pixel >> shift) & 0xFF);
        const int b = static_cast<int>((color >> shift) & 0xFF);
        if (a - b > tolerance || b - a > tolerance) return false;
    }
    return true;
}
// Blue over the other channels: a one-pixel line that may straddle two rows.
bool Bluish(uint32_t pixel) { return ((pixel >> 16) & 0xFF) > 0xC0 && (pixel & 0xFF) < 0xA0; }

// A pixel inside the item's rectangle near its right end, away from any text.
uint32_t RowPixel(const platform::Image& image, const CNPSideMenu::CItem* item) {
    return image.GetPixel(static_cast<int32_t>(item->itemRect.x + item->itemRect.width - 4),
                          static_cast<int32_t>(item->itemRect.y + item->itemRect.height / 2));
}

TEST(SideMenuDrawingTest, SelectionHoverAndSeparators) {
    MenuScene s;
    AddString(*s.menu, u"root", u"a");
    AddString(*s.menu, u"root", u"b");
    Invoke(*s.menu, u"AddMenu", {V(u"root"), V(u"separator")});
    AddString(*s.menu, u"root", u"link", List({u"MDivType:HYPERLINK"}));
    s.Render();
    Invoke(*s.menu, u"SelectMenu", {V(u"root"), V(0.0)});
    const platform::Point pb = s.Centre(s.Item(u"root", 1));
    s.menu->OnMouseMove(0, pb.x, pb.y);
    platform::Image image = s.Render();
    EXPECT_EQ(RowPixel(image, s.Item(u"root", 0)), kGreen);
    EXPECT_EQ(RowPixel(image, s.Item(u"root", 1)), kYellow);
    const CNPSideMenu::CItem* sep = s.Item(u"root", 2);
    const int32_t lineY = static_cast<int32_t>(sep->itemRect.y + sep->itemRect.height / 2);
    const int32_t lineX = static_cast<int32_t>(sep->itemRect.x + 20);
    EXPECT_TRUE(Bluish(image.GetPixel(lineX, lineY)) || Bluish(image.GetPixel(lineX, lineY - 1)));

    // A hyperlink row is not filled when its whole row is hovered.
    const platform::Point pl = s.Centre(s.Item(u"root", 3));
    s.menu->OnMouseMove(0, pl.x, pl.y);
    image = s.Render();
    EXPECT_EQ(RowPixel(image, s.Item(u"root", 3)), side_menu_test::kWhite);

    // BORDER without a fill colour: only a one-pixel frame.
    s.menu->SetProperty(u"SelectFillType", CNValue(u"BORDER"));
    image = s.Render();
    const CNPSideMenu::CItem* a = s.Item(u"root", 0);
    EXPECT_EQ(RowPixel(image, a), side_menu_test::kWhite);
    EXPECT_TRUE(
        Near(image.GetPixel(static_cast<int32_t>(a->itemRect.x + 20), static_cast<int32_t>(a->itemRect.y)), kGreen));
}

TEST(SideMenuDrawingTest, GrayAndDisabledRowsCannotBeClicked) {
    MenuScene s;
    AddString(*s.menu, u"root", u"WWWWWW", List({u"MDivSizeY:30"}), u"gray");
    AddString(*s.menu, u"root", u"WWWWWW", List({u"MDivSizeY:30"}), u"disenable");
    AddString(*s.menu, u"root", u"WWWWWW");
    platform::Image image = s.Render();
    ASSERT_EQ(s.menu->GetVisibleItems().size(), 1u);
    EXPECT_EQ(s.menu->GetVisibleItems()[0], s.Item(u"root", 2));
    // The darkest pixel of each row's text: gray rows in 0xCBCBCB on the white menu fill.
    auto darkest = [&](const CNPSideMenu::CItem* item) {
        uint32_t best = 0xFFFFFF;
        int bestSum = 3 * 255;
        for (int y = static_cast<int>(item->itemRect.y); y < item->itemRect.y + item->itemRect.height; ++y) {
            for (int x = static_cast<int>(item->itemRect.x); x < item->itemRect.x + 80; ++x) {
                const uint32_t p = image.GetPixel(x, y);
                const int sum = static_cast<int>((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF));
                if (sum < bestSum) {
                    bestSum = sum;
                    best = p;
                }
            }
        }
        return best;
    };
    EXPECT_GE(darkest(s.Item(u"root", 0)) & 0xFF, 0xC0u) << "gray text";
    EXPECT_LT(darkest(s.Item(u"root", 1)) & 0xFF, 0x40u) << "disenable keeps the normal colour";
    EXPECT_LT(darkest(s.Item(u"root", 2)) & 0xFF, 0x40u);
}

TEST(SideMenuDrawingTest, MarksCountersAndHiddenImages) {
    MenuScene s;
    AddString(
        *s.menu, u"root", u"lamp",
        List({u"RDivType:CHECK", u"RCheckMarkType:RECTLAMP2", u"RDivSizeX:20", u"RImageSizeX:16", u"RImageSizeY:16"}));
    AddString(*s.menu, u"root", u"one",
              List({u"RDivType:COUNTER", u"RText:7", u"RDivSizeX:40", u"RTextColor:#FF0000"}));
    AddString(*s.menu, u"root", u"many",
              List({u"RDivType:COUNTER", u"RText:128", u"RDivSizeX:60", u"RTextColor:#FF0000"}));
    AddString(*s.menu, u"root", u"hidden",
              List({u"LDivType:IMAGE", u"LImage:[hide]", u"LDivSizeX:30", u"LImageSizeX:20", u"LImageSizeY:20",
                    u"LImageCheckPos:CENTER", u"LCheckMarkType:RECTLAMP2", u"CheckState:T"}));
    platform::Image image = s.Render();
    const CNPSideMenu::CItemBase* lamp = static_cast<CNPSideMenu::CItemBase*>(s.Item(u"root", 0));
    const CNPSideMenu::RECTF m = lamp->right.area;
    ASSERT_GT(m.width, 0.0f);
    const int32_t mx = static_cast<int32_t>(m.x + m.width / 2);
    const int32_t my = static_cast<int32_t>(m.y + m.height / 2);
    EXPECT_EQ(image.GetPixel(mx, my), side_menu_test::kWhite) << "an unchecked lamp shows nothing";
    Invoke(*s.menu, u"SetMenuProperty", {V(u"root"), V(0.0), V(u"CheckState"), V(u"T")});
    image = s.Render();
    EXPECT_TRUE(Near(image.GetPixel(mx, my), kRed)) << "checked: filled in the mark colour";

    // A one-character counter is a circle, a longer one a pill; both have a white text.
    const CNPSideMenu::RECTF one = static_cast<CNPSideMenu::CItemBase*>(s.Item(u"root", 1))->right.area;
    const CNPSideMenu::RECTF many = static_cast<CNPSideMenu::CItemBase*>(s.Item(u"root", 2))->right.area;
    EXPECT_EQ(one.width, one.height) << "a square box around the circle";
    EXPECT_GT(many.width, many.height);
    const int32_t midY = static_cast<int32_t>(many.y + many.height / 2);
    EXPECT_TRUE(Near(image.GetPixel(static_cast<int32_t>(many.x + 1), midY), kRed)) << "the pill's left end";
    EXPECT_TRUE(Near(image.GetPixel(static_cast<int32_t>(many.x + many.width - 2), midY), kRed)) << "its right end";

    // "[hide]" draws no picture, but the mark at the image's centre is still drawn.
    const CNPSideMenu::RECTF hm = static_cast<CNPSideMenu::CItemBase*>(s.Item(u"root", 3))->left.area;
    ASSERT_GT(hm.width, 0.0f);
    EXPECT_TRUE(Near(
        image.GetPixel(static_cast<int32_t>(hm.x + hm.width / 2), static_cast<int32_t>(hm.y + hm.height / 2)), kRed));
}

// Red pixels in each quarter of a row: left top, right top, left bottom, right bottom.
std::array<int, 4> RedByQuarter(const platform::Image& image, const CNPSideMenu::CItem* item) {
    std::array<int, 4> counts{};
    const CNPSideMenu::RECTF& r = item->itemRect;
    for (int y = static_cast<int>(r.y); y < r.y + r.height; ++y) {
        for (int x = static_cast<int>(r.x); x < r.x + r.width; ++x) {
            const uint32_t px = image.GetPixel(x, y);
            if ((px & 0xFF) < 0xC0 || ((px >> 8) & 0xFF) > 0x60) continue;
            const bool right = x >= r.x + r.width / 2;
            const bool bottom = y >= r.y + r.height / 2;
            ++counts[static_cast<size_t>((bottom ? 2 : 0) + (right ? 1 : 0))];
        }
    }
    return counts;
}

TEST(SideMenuDrawingTest, ImageTitlesAtTheirCorners) {
    struct Case {
        const char16_t* textPos;
        const char16_t* descPos;
        std::array<bool, 4> inked;  // left top, right top, left bottom, right bottom
    };
    const Case cases[] = {
        {u"LEFTTOP", u"RIGHTBOTTOM", {true, false, false, true}},
        {u"RIGHTTOP", u"LEFTBOTTOM", {false, true, true, false}},
        {u"LEFTBOTTOM", u"LEFTBOTTOM", {false, false, true, false}},
        {u"NONE", u"NONE", {false, false, false, false}},
    };
    for (const Case& c : cases) {
        MenuScene s;
        const std::u16string textPos = std::u16string(u"MTitleTextPos:") + c.textPos;
        const std::u16string descPos = std::u16string(u"MTitleDescPos:") + c.descPos;
        // No image file: the titles are drawn all the same.
        AddString(*s.menu, u"root", u"WW",
                  List({u"MDivType:IMAGE", u"MDivSizeY:120", u"MImageSizeX:40", u"MImageSizeY:40", u"MDesc:WW",
                        u"MTextColor:#FF0000", textPos, descPos}));
        const platform::Image image = s.Render();
        const std::array<int, 4> red = RedByQuarter(image, s.Item(u"root", 0));
        for (size_t q = 0; q < 4; ++q)
            EXPECT_EQ(red[q] > 0, c.inked[q]) << platform::String(c.textPos).ToUtf8() << " quarter " << q;
    }

    // Both at one top corner: the description's line below the text's.
    MenuScene s;
    AddString(*s.menu, u"root", u"WW",
              List({u"MDivType:IMAGE", u"MDivSizeY:120", u"MDesc:WW", u"MTextColor:#FF0000", u"MTitleTextPos:LEFTTOP",
                    u"MTitleDescPos:LEFTTOP"}));
    const platform::Image image = s.Render();
    const CNPSideMenu::RECTF& r = s.Item(u"root", 0)->itemRect;
    std::vector<int> inkedRows;
    for (int y = static_cast<int>(r.y); y < r.y + r.height; ++y) {
        for (int x = static_cast<int>(r.x); x < r.x + 60; ++x) {
            const uint32_t px = image.GetPixel(x, y);
            if ((px & 0xFF) >= 0xC0 && ((px >> 8) & 0xFF) <= 0x60) {
                inkedRows.push_back(y);
                break;
            }
        }
    }
    ASSERT_FALSE(inkedRows.empty());
    bool gap = false;
    for (size_t i = 1; i < inkedRows.size(); ++i) gap |= inkedRows[i] > inkedRows[i - 1] + 1;
    EXPECT_TRUE(gap) << "two lines of text, one under the other";
    EXPECT_LT(inkedRows.back(), r.y + r.height / 2);
}

TEST(SideMenuDrawingTest, OuterPanelBesideTheMenuAndCutToItsHeight) {
    MenuScene s({10, 10, 210, 110});
    Invoke(*s.menu, u"AddMenu", {V(u"root"), V(u"popup"), V(u"Out"), V(u"o"), List({u"PopupType:OUTER"})});
    for (int i = 0; i < 6; ++i) AddString(*s.menu, u"o", u"x");
    Invoke(*s.menu, u"OpenPopup", {V(u"o")});
    platform::Image image = s.Render();
    ASSERT_EQ(s.menu->GetShownPanels().size(), 2u);
    const CNPSideMenu::RECTF panel = s.Popup(u"o")->panelRect;
    EXPECT_EQ(panel.x, 210.0f);
    EXPECT_EQ(panel.y, 10.0f) << "at the menu's top";
    EXPECT_EQ(panel.height, 101.0f) << "cut to the menu's height";
    EXPECT_TRUE(Near(image.GetPixel(300, 60), kCyan));
    EXPECT_EQ(image.GetPixel(300, 150), side_menu_test::kWhite);
}

TEST(SideMenuDrawingTest, PageTitleStaysWhileItsItemsScroll) {
    MenuScene s({10, 10, 210, 110});
    s.menu->SetProperty(u"PageView", CNValue(true));
    Invoke(*s.menu, u"SetMenuProperty", {V(u"root"), V(-1.0), V(u"PageFillColor"), V(u"#FF00FF")});
    for (int i = 0; i < 8; ++i) AddString(*s.menu, u"root", u"row");
    s.Render();
    CNPSideMenu::CItemPopup* root = s.menu->GetRoot();
    ASSERT_GT(root->maxScrollPos, 0);
    root->scrollPos = 40;
    platform::Image image = s.Render();
    EXPECT_EQ(root->pageTitle.itemRect.y, 15.0f);
    EXPECT_TRUE(Near(image.GetPixel(200, 20), 0x00FF00FFu)) << "the title's fill";
    EXPECT_EQ(s.Item(u"root", 0)->itemRect.y, 15.0f + 30.0f - 40.0f) << "the items moved up";
}

TEST(SideMenuDrawingTest, BorderAndDesignMode) {
    MenuScene s;
    s.menu->SetProperty(u"Border", CNValue(true));
    s.menu->SetProperty(u"BorderColor", CNValue(u"#0000FF"));
    s.menu->SetProperty(u"BorderWidth", CNValue(2.0));
    platform::Image image = s.Render();
    EXPECT_TRUE(Near(image.GetPixel(10, 100), kBlue)) << "left edge";
    EXPECT_TRUE(Near(image.GetPixel(100, 309), kBlue)) << "bottom edge";
    EXPECT_EQ(image.GetPixel(100, 100), side_menu_test::kWhite);

    s.view.designMode = true;
    image = s.Render();
    EXPECT_NE(image.GetPixel(100, 100), side_menu_test::kWhite) << "the darkened name box";
    EXPECT_TRUE(s.menu->GetVisibleItems().empty());
}

}  // namespace
