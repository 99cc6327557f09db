// CNPSideMenu: the property record's defaults, the property and event tables, and the two
// accessors by name with their text forms. A set marks the layout out of date whatever it did.
// Not here: what the settings mean for layout and drawing (side_menu_layout.cpp, side_menu_draw.cpp).
#include "menus/side_menu_properties.h"

#include <array>

#include "controls/image_control.h"
#include "objects/event_table.h"
#include "objects/property_name_index.h"
#include "objects/property_types.h"
#include "util/global.h"

namespace {

using namespace objects::PropType;
using objects::PropertyInfo;
using objects::PropAttr::kAllowEmpty;

constexpr const char16_t* kFillStyleChoices = objects::StyleChoices::kShapeFillStyle;
constexpr const char16_t* kBorderLineChoices = objects::StyleChoices::kLineStyle;
constexpr const char16_t* kTablePopupMarkChoices = u"NONE,LEFT,RIGHT,UP,DOWN";
constexpr const char16_t* kScrollStyleChoices = u"3D,FLAT";

constexpr std::array<PropertyInfo, 52> kOwnRows{{
    {u"Menu", u"Cols", kInteger, nullptr, 1, 1, 0},
    {u"Menu", u"ClickArea", kEnum, menus::kClickAreaChoices, 1, 1, 0},
    {u"Menu", u"SelectFillType", kEnum, menus::kSelectFillTypeChoices, 1, 1, 0},
    {u"Menu", u"SelectColor", kColor, nullptr, 1, 1, 0},
    {u"Menu", u"SelectTextColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Menu", u"SeparatorColor", kColor, nullptr, 1, 1, 0},
    {u"Menu", u"HoverColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Menu", u"FontLarge", kFont, nullptr, 1, 1, 0},
    {u"Menu", u"FontMedium", kFont, nullptr, 1, 1, 0},
    {u"Menu", u"FontSmall", kFont, nullptr, 1, 1, 0},
    {u"Menu", u"AllowBringToFront", kBool, nullptr, 1, 1, 0},
    {u"Size", u"MinHeightItem", kInteger, nullptr, 1, 1, 0},
    {u"Size", u"MinHeightPopup", kInteger, nullptr, 1, 1, 0},
    {u"Size", u"MinHeightSeparator", kInteger, nullptr, 1, 1, 0},
    {u"Size", u"PaddingLeft", kInteger, nullptr, 1, 1, 0},
    {u"Size", u"PaddingTop", kInteger, nullptr, 1, 1, 0},
    {u"Size", u"PaddingRight", kInteger, nullptr, 1, 1, 0},
    {u"Size", u"PaddingBottom", kInteger, nullptr, 1, 1, 0},
    {u"Size", u"ItemMarginX", kInteger, nullptr, 1, 1, 0},
    {u"Size", u"ItemMarginY", kInteger, nullptr, 1, 1, 0},
    {u"Size", u"BarSizeX", kInteger, nullptr, 1, 1, 0},
    {u"Size", u"PopupMargin", kInteger, nullptr, 1, 1, 0},
    {u"Size", u"PopupMarkPos", kEnum, menus::kPopupMarkPosChoices, 1, 1, 0},
    {u"Default", u"ClickSelect", kBool, nullptr, 1, 1, 0},
    {u"Default", u"ClickEvent", kBool, nullptr, 1, 1, 0},
    {u"Default", u"ClickToggleCheck", kBool, nullptr, 1, 1, 0},
    {u"Default", u"TextColor", kColor, nullptr, 1, 1, 0},
    {u"Default", u"MarkColor", kColor, nullptr, 1, 1, 0},
    {u"Default", u"PopupMarkColor", kColor, nullptr, 1, 1, 0},
    {u"Default", u"PopupMarkClose", kEnum, kTablePopupMarkChoices, 1, 1, 0},
    {u"Default", u"PopupMarkOpen", kEnum, kTablePopupMarkChoices, 1, 1, 0},
    {u"OuterMenu", u"OuterType", kEnum, menus::kOuterTypeChoices, 1, 1, 0},
    {u"OuterMenu", u"OuterFillColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"OuterMenu", u"OuterBorderColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"OuterMenu", u"OuterMarginX", kInteger, nullptr, 1, 1, 0},
    {u"OuterMenu", u"OuterFillAlpha", kNumber, nullptr, 1, 1, 0},
    {u"Scroll", u"VerticalScroll", kBool, nullptr, 1, 1, 0},
    {u"Scroll", u"ScrollArrowColor", kColor, nullptr, 1, 1, 0},
    {u"Scroll", u"ScrollBarColor", kColor, nullptr, 1, 1, 0},
    {u"Scroll", u"ScrollButtonColor", kColor, nullptr, 1, 1, 0},
    {u"Scroll", u"ScrollBorderStyle", kBorderStyle, kScrollStyleChoices, 1, 1, 0},
    {u"Border", u"Border", kBool, nullptr, 1, 1, 0},
    {u"Border", u"BorderColor", kColor, nullptr, 1, 1, 0},
    {u"Border", u"BorderWidth", kInteger, u",1", 1, 1, 0},
    {u"Border", u"BorderLine", kEnum, kBorderLineChoices, 1, 1, 0},
    {u"Fill", u"Fill", kBool, nullptr, 1, 1, 0},
    {u"Fill", u"FillColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Fill", u"FillStyle", kEnum, kFillStyleChoices, 1, 1, 0},
    {u"Alpha", u"Alpha", kNumber, nullptr, 1, 1, 0},
    {u"Fill", u"FillColorBack", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Fill", u"FillImage", kFilePath, controls::kImageFileFilter, 1, 1, 0},
    {u"Fill", u"FillAlpha", kNumber, nullptr, 1, 1, 0},
}};

// The side menu offers no tool-tip settings.
constexpr auto kTable = objects::MakeClassPropertyTableWithoutToolTip(kOwnRows);
static_assert(kTable.size() == CNPSideMenu::kPropertyTableSize);

enum class MenuName {
    kBorder,
    kBorderColor,
    kBorderLine,
    kBorderWidth,
    kFill,
    kFillColor,
    kFillStyle,
    kFillColorPush,
    kFillColorHover,
    kAlpha,
    kFillColorBack,
    kFillImage,
    kFillAlpha,
    kFontLarge,
    kFontMedium,
    kFontSmall,
    kClickSelect,
    kClickEvent,
    kClickToggleCheck,
    kSeparatorColor,
    kHoverColor,
    kSelectColor,
    kPopupMarkColor,
    kTextColor,
    kSelectTextColor,
    kMarkColor,
    kCols,
    kMinHeightItem,
    kMinHeightSeparator,
    kMinHeightPopup,
    kBarSizeX,
    kClickArea,
    kVerticalScroll,
    kPopupMarkPos,
    kPopupMarkClose,
    kPopupMarkOpen,
    kPopupMargin,
    kPaddingLeft,
    kPaddingTop,
    kPaddingRight,
    kPaddingBottom,
    kItemMarginX,
    kItemMarginY,
    kPageView,
    kOuterType,
    kOuterMarginX,
    kOuterFillColor,
    kOuterBorderColor,
    kOuterFillAlpha,
    kAllowBringToFront,
    kSelectFillType,
    kCount
};
constexpr auto kNames = objects::MakeNameIndex<MenuName>({
    {MenuName::kBorder, u"Border"},
    {MenuName::kBorderColor, u"BorderColor"},
    {MenuName::kBorderLine, u"BorderLine"},
    {MenuName::kBorderWidth, u"BorderWidth"},
    {MenuName::kFill, u"Fill"},
    {MenuName::kFillColor, u"FillColor"},
    {MenuName::kFillStyle, u"FillStyle"},
    {MenuName::kFillColorPush, u"FillColorPush"},
    {MenuName::kFillColorHover, u"FillColorHover"},
    {MenuName::kAlpha, u"Alpha"},
    {MenuName::kFillColorBack, u"FillColorBack"},
    {MenuName::kFillImage, u"FillImage"},
    {MenuName::kFillAlpha, u"FillAlpha"},
    {MenuName::kFontLarge, u"FontLarge"},
    {MenuName::kFontMedium, u"FontMedium"},
    {MenuName::kFontSmall, u"FontSmall"},
    {MenuName::kClickSelect, u"ClickSelect"},
    {MenuName::kClickEvent, u"ClickEvent"},
    {MenuName::kClickToggleCheck, u"ClickToggleCheck"},
    {MenuName::kSeparatorColor, u"SeparatorColor"},
    {MenuName::kHoverColor, u"HoverColor"},
    {MenuName::kSelectColor, u"SelectColor"},
    {MenuName::kPopupMarkColor, u"PopupMarkColor"},
    {MenuName::kTextColor, u"TextColor"},
    {MenuName::kSelectTextColor, u"SelectTextColor"},
    {MenuName::kMarkColor, u"MarkColor"},
    {MenuName::kCols, u"Cols"},
    {MenuName::kMinHeightItem, u"MinHeightItem"},
    {MenuName::kMinHeightSeparator, u"MinHeightSeparator"},
    {MenuName::kMinHeightPopup, u"MinHeightPopup"},
    {MenuName::kBarSizeX, u"BarSizeX"},
    {MenuName::kClickArea, u"ClickArea"},
    {MenuName::kVerticalScroll, u"VerticalScroll"},
    {MenuName::kPopupMarkPos, u"PopupMarkPos"},
    {MenuName::kPopupMarkClose, u"PopupMarkClose"},
    {MenuName::kPopupMarkOpen, u"PopupMarkOpen"},
    {MenuName::kPopupMargin, u"PopupMargin"},
    {MenuName::kPaddingLeft, u"PaddingLeft"},
    {MenuName::kPaddingTop, u"PaddingTop"},
    {MenuName::kPaddingRight, u"PaddingRight"},
    {MenuName::kPaddingBottom, u"PaddingBottom"},
    {MenuName::kItemMarginX, u"ItemMarginX"},
    {MenuName::kItemMarginY, u"ItemMarginY"},
    {MenuName::kPageView, u"PageView"},
    {MenuName::kOuterType, u"OuterType"},
    {MenuName::kOuterMarginX, u"OuterMarginX"},
    {MenuName::kOuterFillColor, u"OuterFillColor"},
    {MenuName::kOuterBorderColor, u"OuterBorderColor"},
    {MenuName::kOuterFillAlpha, u"OuterFillAlpha"},
    {MenuName::kAllowBringToFront, u"AllowBringToFront"},
    {MenuName::kSelectFillType, u"SelectFillType"},
});

int32_t ToInt(const CNValue& value) { return CQGlobal::DoubleToLong(value.GetNumber(0)); }
int32_t ToBool(const CNValue& value) { return value.GetBool(0) ? 1 : 0; }
int32_t ToChoice(const char16_t* choices, const CNValue& value) {
    return CQGlobal::FindInCommaList(std::u16string_view(choices), value.GetTextOrEmpty(0).view(), 0);
}
void PutChoice(CNValue& value, const char16_t* choices, int32_t index) {
    value.SetString(CQGlobal::GetCommaListItem(std::u16string_view(choices), index).view());
}
void PutColor(CNValue& value, const CNThemeColor& color) { value.SetString(color.GetText().view()); }

CNFont FontOfHeight(int32_t height) {
    CNFont font;
    font.logFont.height = height;
    return font;
}

CNThemeColor Linked(const char16_t* name) { return objects::ThemeLink(name); }

// A default division: type, alignments, a 30 x 30 size, no paddings, no image or title positions.
void SetDivision(CNPSideMenu::DIVISION& d, int32_t type, int32_t alignX, int32_t alignY, int32_t sizeX) {
    constexpr int32_t kNone = 1;  // NONE in the position lists
    d.divType = type;
    d.divAlignX = alignX;
    d.divAlignY = alignY;
    d.divSizeX = sizeX;
    d.divSizeY = 30;
    d.divPaddingX = 0;
    d.divPaddingY = 0;
    d.imageCheckPos = kNone;
    d.imageTextPos = kNone;
    d.titleTextPos = kNone;
    d.titleDescPos = kNone;
}

constexpr int32_t kAlignLeft = 1;
constexpr int32_t kAlignCenter = 2;
constexpr int32_t kAlignRight = 3;
constexpr int32_t kAlignCenterItem = 4;
constexpr int32_t kAlignYCenter = 2;

}  // namespace

CNPSideMenu::PROPERTY::PROPERTY()
    : BorderColor(Linked(u"@BorderColor")),
      FillColor(Linked(u"@FormColor")),
      FillColorBack(0xFFFFFF),
      FontLarge(FontOfHeight(-21)),
      FontMedium(FontOfHeight(-13)),
      FontSmall(FontOfHeight(-12)),
      SeparatorColor(Linked(u"@BorderColor")),
      HoverColor(Linked(u"@HoverColor")),
      SelectColor(Linked(u"@SelectColor")),
      PopupMarkColor(Linked(u"@TextColor")),
      TextColor(Linked(u"@TextColor")),
      SelectTextColor(Linked(u"@TextColor")),
      OuterFillColor(Linked(u"@FormColor")),
      OuterBorderColor(Linked(u"@BorderColor")) {
    // Linked with its stored colour kept: white until the theme says otherwise.
    FillColorBack.ParseText(platform::String(u"@ValueColor"));
    SetDivision(DefaultMiddle, menus::kDivTypeText, kAlignLeft, kAlignYCenter, 30);
    SetDivision(DefaultLeft, menus::kDivTypeNone, kAlignCenter, kAlignYCenter, 30);
    SetDivision(DefaultRight, menus::kDivTypeNone, kAlignCenter, kAlignYCenter, 30);
    SetDivision(DefaultPageTitle.left, menus::kDivTypeText, kAlignLeft, kAlignYCenter, 100);
    SetDivision(DefaultPageTitle.middle, menus::kDivTypeText, kAlignCenterItem, kAlignYCenter, 30);
    SetDivision(DefaultPageTitle.right, menus::kDivTypeNone, kAlignRight, kAlignYCenter, 30);
}

void CNPSideMenu::PropertyDeleter::operator()(PROPERTY* p) const { delete p; }

const CNPSideMenu::PROPERTY& CNPSideMenu::DefaultProperty() {
    static const PROPERTY record;
    return record;
}

int32_t CNPSideMenu::GetClickSelect() const { return m_prop->ClickSelect; }
int32_t CNPSideMenu::GetClickEvent() const { return m_prop->ClickEvent; }
int32_t CNPSideMenu::GetClickToggleCheck() const { return m_prop->ClickToggleCheck; }

int32_t CNPSideMenu::GetEventCount() { return kEventCount; }

const CNObject::EVENTINFO* CNPSideMenu::GetEventTable() {
    static constexpr EVENTINFO kOwn[] = {{u"Control", u"OnMenu", u"msg,id"}};
    static const auto table = objects::JoinEventTable<kEventCount>(CNPControl::GetEventTable(), kOwn);
    return table.data();
}

int32_t CNPSideMenu::GetPropertyTableSize() { return kPropertyTableSize; }

const CNObject::PROPERTYINFO* CNPSideMenu::GetPropertyTable() { return kTable.data(); }

void CNPSideMenu::OnAttach(platform::Window*) {}

void CNPSideMenu::OnTerminateHook() {}

bool CNPSideMenu::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    // Whatever the outcome, the next draw lays the items out again.
    m_layoutValid = 0;
    if (CNPScrollableObject::SetPropertyByName(name, value)) return true;
    const MenuName id = kNames.Lookup(name).value_or(MenuName::kCount);
    if (id == MenuName::kCount) return false;
    PROPERTY& p = *m_prop;
    const platform::String text = value.GetTextOrEmpty(0);
    auto setFont = [&](CNFont& font) {
        platform::FontRecord record;
        CQGlobal::ParseFontSpec(record, text);
        font.logFont = record;
        font.averageWidth = CNFont::kWidthNotMeasured;
    };
    switch (id) {
        case MenuName::kBorder:
            p.Border = ToBool(value);
            break;
        case MenuName::kBorderColor:
            p.BorderColor.ParseText(text);
            break;
        case MenuName::kBorderLine:
            p.BorderLine = GetPropertyChoiceIndex(name, text.view());
            break;
        case MenuName::kBorderWidth:
            p.BorderWidth = ToInt(value);
            break;
        case MenuName::kFill:
            p.Fill = ToBool(value);
            break;
        case MenuName::kFillColor:
            p.FillColor.ParseText(text);
            break;
        case MenuName::kFillStyle: {
            const int32_t i = GetPropertyChoiceIndex(name, text.view());
            p.FillStyle.patterned = i > 0 ? 1 : 0;
            p.FillStyle.pattern = i > 0 ? i - 1 : 0;
            break;
        }
        case MenuName::kFillColorPush:
            p.FillColorPush.ParseText(text);
            break;
        case MenuName::kFillColorHover:
            p.FillColorHover.ParseText(text);
            break;
        case MenuName::kAlpha:
            p.Alpha = value.GetNumber(0);
            break;
        case MenuName::kFillColorBack:
            p.FillColorBack.ParseText(text);
            break;
        case MenuName::kFillImage:
            // The cached picture belongs to the old path only.
            if (text.view() != p.FillImage.view()) {
                p.FillImage = text;
                m_backgroundImage.reset();
            }
            break;
        case MenuName::kFillAlpha:
            p.FillAlpha = value.GetNumber(0);
            break;
        case MenuName::kFontLarge:
            setFont(p.FontLarge);
            break;
        case MenuName::kFontMedium:
            setFont(p.FontMedium);
            break;
        case MenuName::kFontSmall:
            setFont(p.FontSmall);
            break;
        case MenuName::kClickSelect:
            p.ClickSelect = value.GetBool(0) ? 1 : 2;
            break;
        case MenuName::kClickEvent:
            p.ClickEvent = value.GetBool(0) ? 1 : 2;
            break;
        case MenuName::kClickToggleCheck:
            p.ClickToggleCheck = value.GetBool(0) ? 1 : 2;
            break;
        case MenuName::kSeparatorColor:
            p.SeparatorColor.ParseText(text);
            break;
        case MenuName::kHoverColor:
            p.HoverColor.ParseText(text);
            break;
        case MenuName::kSelectColor:
            p.SelectColor.ParseText(text);
            break;
        case MenuName::kPopupMarkColor:
            p.PopupMarkColor.ParseText(text);
            break;
        case MenuName::kTextColor:
            p.TextColor.ParseText(text);
            break;
        case MenuName::kSelectTextColor:
            p.SelectTextColor.ParseText(text);
            break;
        case MenuName::kMarkColor:
            p.MarkColor.ParseText(text);
            break;
        case MenuName::kCols:
            p.Cols = ToInt(value);
            break;
        case MenuName::kMinHeightItem:
            p.MinHeightItem = ToInt(value);
            break;
        case MenuName::kMinHeightSeparator:
            p.MinHeightSeparator = ToInt(value);
            break;
        case MenuName::kMinHeightPopup:
            p.MinHeightPopup = ToInt(value);
            break;
        case MenuName::kBarSizeX:
            p.BarSizeX = ToInt(value);
            break;
        case MenuName::kClickArea:
            p.ClickArea = ToChoice(menus::kClickAreaChoices, value);
            break;
        case MenuName::kVerticalScroll:
            p.VerticalScroll = ToBool(value);
            break;
        case MenuName::kPopupMarkPos:
            p.PopupMarkPos = ToChoice(menus::kPopupMarkPosChoices, value);
            break;
        case MenuName::kPopupMarkClose:
            p.PopupMarkClose = ToChoice(menus::kPopupMarkChoices, value);
            break;
        case MenuName::kPopupMarkOpen:
            p.PopupMarkOpen = ToChoice(menus::kPopupMarkChoices, value);
            break;
        case MenuName::kPopupMargin:
            p.PopupMargin = ToInt(value);
            break;
        case MenuName::kPaddingLeft:
            p.PaddingLeft = ToInt(value);
            break;
        case MenuName::kPaddingTop:
            p.PaddingTop = ToInt(value);
            break;
        case MenuName::kPaddingRight:
            p.PaddingRight = ToInt(value);
            break;
        case MenuName::kPaddingBottom:
            p.PaddingBottom = ToInt(value);
            break;
        case MenuName::kItemMarginX:
            p.ItemMarginX = ToInt(value);
            break;
        case MenuName::kItemMarginY:
            p.ItemMarginY = ToInt(value);
            break;
        case MenuName::kPageView:
            p.PageView = ToBool(value);
            break;
        case MenuName::kOuterType:
            p.OuterType = ToChoice(menus::kOuterTypeChoices, value);
            break;
        case MenuName::kOuterMarginX:
            p.OuterMarginX = ToInt(value);
            break;
        case MenuName::kOuterFillColor:
            p.OuterFillColor.ParseText(text);
            break;
        case MenuName::kOuterBorderColor:
            p.OuterBorderColor.ParseText(text);
            break;
        case MenuName::kOuterFillAlpha:
            p.OuterFillAlpha = value.GetNumber(0);
            break;
        case MenuName::kAllowBringToFront:
            p.AllowBringToFront = ToBool(value);
            break;
        case MenuName::kSelectFillType:
            p.SelectFillType = ToChoice(menus::kSelectFillTypeChoices, value);
            break;
        case MenuName::kCount:
            return false;
    }
    return true;
}

bool CNPSideMenu::SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) {
    m_layoutValid = 0;
    return CNPScrollableObject::SetCommonChain(id, name, value);
}

const std::type_info& CNPSideMenu::CommonChainClass() const { return typeid(CNPSideMenu); }

bool CNPSideMenu::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPScrollableObject::GetPropertyByName(mode, name, value)) return true;
    const MenuName id = kNames.Lookup(name).value_or(MenuName::kCount);
    if (id == MenuName::kCount) return false;
    const PROPERTY& p = mode == kPropertyCurrent ? *m_prop : DefaultProperty();
    auto putFont = [&](const CNFont& font) { value.SetString(CQGlobal::FormatFontSpec(font.logFont).view()); };
    switch (id) {
        case MenuName::kBorder:
            value.SetBool(p.Border);
            break;
        case MenuName::kBorderColor:
            PutColor(value, p.BorderColor);
            break;
        case MenuName::kBorderLine:
            value.SetString(GetPropertyChoiceText(name, p.BorderLine).view());
            break;
        case MenuName::kBorderWidth:
            value.SetNumber(p.BorderWidth);
            break;
        case MenuName::kFill:
            value.SetBool(p.Fill);
            break;
        case MenuName::kFillColor:
            PutColor(value, p.FillColor);
            break;
        case MenuName::kFillStyle:
            value.SetString(p.FillStyle.patterned ? GetPropertyChoiceText(name, p.FillStyle.pattern + 1).view()
                                                  : std::u16string_view(u"SOLID"));
            break;
        case MenuName::kFillColorPush:
            PutColor(value, p.FillColorPush);
            break;
        case MenuName::kFillColorHover:
            PutColor(value, p.FillColorHover);
            break;
        case MenuName::kAlpha:
            value.SetNumber(p.Alpha);
            break;
        case MenuName::kFillColorBack:
            PutColor(value, p.FillColorBack);
            break;
        case MenuName::kFillImage:
            value.SetString(p.FillImage.view());
            break;
        case MenuName::kFillAlpha:
            value.SetNumber(p.FillAlpha);
            break;
        case MenuName::kFontLarge:
            putFont(p.FontLarge);
            break;
        case MenuName::kFontMedium:
            putFont(p.FontMedium);
            break;
        case MenuName::kFontSmall:
            putFont(p.FontSmall);
            break;
        case MenuName::kClickSelect:
            value.SetBool(p.ClickSelect == 1);
            break;
        case MenuName::kClickEvent:
            value.SetBool(p.ClickEvent == 1);
            break;
        case MenuName::kClickToggleCheck:
            value.SetBool(p.ClickToggleCheck == 1);
            break;
        case MenuName::kSeparatorColor:
            PutColor(value, p.SeparatorColor);
            break;
        case MenuName::kHoverColor:
            PutColor(value, p.HoverColor);
            break;
        case MenuName::kSelectColor:
            PutColor(value, p.SelectColor);
            break;
        case MenuName::kPopupMarkColor:
            PutColor(value, p.PopupMarkColor);
            break;
        case MenuName::kTextColor:
            PutColor(value, p.TextColor);
            break;
        case MenuName::kSelectTextColor:
            PutColor(value, p.SelectTextColor);
            break;
        case MenuName::kMarkColor:
            PutColor(value, p.MarkColor);
            break;
        case MenuName::kCols:
            value.SetNumber(p.Cols);
            break;
        case MenuName::kMinHeightItem:
            value.SetNumber(p.MinHeightItem);
            break;
        case MenuName::kMinHeightSeparator:
            value.SetNumber(p.MinHeightSeparator);
            break;
        case MenuName::kMinHeightPopup:
            value.SetNumber(p.MinHeightPopup);
            break;
        case MenuName::kBarSizeX:
            value.SetNumber(p.BarSizeX);
            break;
        case MenuName::kClickArea:
            PutChoice(value, menus::kClickAreaChoices, p.ClickArea);
            break;
        case MenuName::kVerticalScroll:
            value.SetBool(p.VerticalScroll);
            break;
        case MenuName::kPopupMarkPos:
            PutChoice(value, menus::kPopupMarkPosChoices, p.PopupMarkPos);
            break;
        case MenuName::kPopupMarkClose:
            PutChoice(value, menus::kPopupMarkChoices, p.PopupMarkClose);
            break;
        case MenuName::kPopupMarkOpen:
            PutChoice(value, menus::kPopupMarkChoices, p.PopupMarkOpen);
            break;
        case MenuName::kPopupMargin:
            value.SetNumber(p.PopupMargin);
            break;
        case MenuName::kPaddingLeft:
            value.SetNumber(p.PaddingLeft);
            break;
        case MenuName::kPaddingTop:
            value.SetNumber(p.PaddingTop);
            break;
        case MenuName::kPaddingRight:
            value.SetNumber(p.PaddingRight);
            break;
        case MenuName::kPaddingBottom:
            value.SetNumber(p.PaddingBottom);
            break;
        case MenuName::kItemMarginX:
            value.SetNumber(p.ItemMarginX);
            break;
        case MenuName::kItemMarginY:
            value.SetNumber(p.ItemMarginY);
            break;
        case MenuName::kPageView:
            value.SetBool(p.PageView);
            break;
        case MenuName::kOuterType:
            PutChoice(value, menus::kOuterTypeChoices, p.OuterType);
            break;
        case MenuName::kOuterMarginX:
            value.SetNumber(p.OuterMarginX);
            break;
        case MenuName::kOuterFillColor:
            PutColor(value, p.OuterFillColor);
            break;
        case MenuName::kOuterBorderColor:
            PutColor(value, p.OuterBorderColor);
            break;
        case MenuName::kOuterFillAlpha:
            value.SetNumber(p.OuterFillAlpha);
            break;
        case MenuName::kAllowBringToFront:
            value.SetBool(p.AllowBringToFront);
            break;
        case MenuName::kSelectFillType:
            PutChoice(value, menus::kSelectFillTypeChoices, p.SelectFillType);
            break;
        case MenuName::kCount:
            return false;
    }
    return true;
}
