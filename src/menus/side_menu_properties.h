// CNPSideMenu::PROPERTY: the side menu's control-level settings with their defaults, including
// the menu-wide defaults that items fall back to (default divisions, page title, fonts, colours).
// Layout and drawing read it; only the constructor and the property setter write it.
// Not here: the accessors by name (side_menu_properties.cpp), the item model (side_menu_item.h).
#pragma once

#include <cstdint>

#include "menus/side_menu.h"
#include "menus/side_menu_item.h"
#include "objects/style_fields.h"
#include "objects/style_font.h"
#include "objects/theme_color.h"
#include "platform/string.h"

namespace menus {

// Choice lists of the menu-level settings; a stored index counts in these lists.
inline constexpr const char16_t* kClickAreaChoices = u"ALL,ITEM";
inline constexpr const char16_t* kSelectFillTypeChoices = u"FILL,BORDER";
inline constexpr const char16_t* kPopupMarkPosChoices = u"LEFT,RIGHT,LEFT_ALLITEMS,RIGHT_ALLITEMS";
inline constexpr const char16_t* kPopupMarkChoices = u"DEFAULT,NONE,LEFT,RIGHT,UP,DOWN";
inline constexpr const char16_t* kOuterTypeChoices = u"LEFT,RIGHT";

enum ClickAreaKind : int32_t { kClickAreaAll = 0, kClickAreaItem = 1 };
enum SelectFillKind : int32_t { kSelectFill = 0, kSelectBorder = 1 };
enum PopupMarkPosKind : int32_t { kMarkPosLeft = 0, kMarkPosRight = 1, kMarkPosLeftAll = 2, kMarkPosRightAll = 3 };
enum PopupMarkKind : int32_t {
    kMarkDefault = 0,
    kMarkNone = 1,
    kMarkLeft = 2,
    kMarkRight = 3,
    kMarkUp = 4,
    kMarkDown = 5
};
enum OuterTypeKind : int32_t { kOuterLeft = 0, kOuterRight = 1 };

}  // namespace menus

struct CNPSideMenu::PROPERTY {
    // Every default of the record, theme links included.
    PROPERTY();

    int32_t Border = 0;
    CNThemeColor BorderColor;
    int32_t BorderLine = 0;  // index in the table's "BorderLine" choices
    int32_t BorderWidth = 1;
    int32_t Fill = 0;
    CNThemeColor FillColor;
    objects::FillStyleValue FillStyle;  // patterned: brush kind 2, pattern: hatch or gradient code
    CNThemeColor FillColorPush;
    CNThemeColor FillColorHover;
    double Alpha = 1.0;
    CNThemeColor FillColorBack;
    platform::String FillImage;
    double FillAlpha = 1.0;
    CNFont FontLarge;
    CNFont FontMedium;
    CNFont FontSmall;
    platform::String DefaultTextFont{u"MEDIUM"};
    platform::String DefaultDescFont{u"SMALL"};
    int32_t ClickSelect = 1;  // 1 true, 2 false
    int32_t ClickEvent = 1;
    int32_t ClickToggleCheck = 2;
    DIVISION DefaultMiddle;
    DIVISION DefaultLeft;
    DIVISION DefaultRight;
    CItemPageTitle DefaultPageTitle;
    CNThemeColor SeparatorColor;
    CNThemeColor HoverColor;
    CNThemeColor SelectColor;
    CNThemeColor PopupMarkColor;
    CNThemeColor TextColor;
    CNThemeColor SelectTextColor;
    CNThemeColor MarkColor{0x0000FF};
    CNThemeColor DefaultMarkBackColor;
    CNThemeColor DefaultBarColor{0x787878};
    CNThemeColor DefaultBarColorOn{0x3385FF};
    int32_t Cols = 1;
    int32_t MinHeightItem = 0;
    int32_t MinHeightSeparator = 0;
    int32_t MinHeightPopup = 0;
    int32_t BarSizeX = 5;
    int32_t ClickArea = menus::kClickAreaAll;
    int32_t VerticalScroll = 0;
    int32_t PopupMarkPos = menus::kMarkPosRight;
    int32_t PopupMarkClose = menus::kMarkRight;
    int32_t PopupMarkOpen = menus::kMarkDown;
    int32_t PopupMargin = 10;
    int32_t PaddingLeft = 5;
    int32_t PaddingTop = 5;
    int32_t PaddingRight = 5;
    int32_t PaddingBottom = 5;
    int32_t ItemMarginX = 0;
    int32_t ItemMarginY = 0;
    int32_t PageView = 0;
    int32_t DefaultCheckMarkType = 2;  // CHECK
    int32_t OuterType = menus::kOuterRight;
    int32_t OuterMarginX = 0;
    CNThemeColor OuterFillColor;
    CNThemeColor OuterBorderColor;
    double OuterFillAlpha = 1.0;
    int32_t AllowBringToFront = 1;
    int32_t SelectFillType = menus::kSelectFill;
};
