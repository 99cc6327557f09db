// CNPSideMenu: the property record's defaults, the property and event tables, and the two
// accessors by name with their text forms. A set marks the layout out of date whatever it did.
// Not here: what the settings mean for layout and drawing (side_menu_layout.cpp, side_menu_draw.cpp).
#include "menus/side_menu_properties.h"

#include <array>

#include "controls/image_control.h"
#include "objects/property_name_index.h"
#include "objects/property_types.h"
#include "util/global.h"

namespace {

using namespace objects::PropType;
using objects::PropAttr::kAllowEmpty;
using objects::PropertyInfo;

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

// The common rows without the tool-tip block: the side menu offers no tool tip settings.
constexpr size_t kCommonRowsWithoutToolTip = [] {
    size_t n = 0;
    for (const PropertyInfo& row : objects::kCommonPropertyRows) {
        if (std::u16string_view(row.category) != u"Tooltip") ++n;
    }
    return n;
}();

constexpr std::array<PropertyInfo, kCommonRowsWithoutToolTip + kOwnRows.size()> kTable = [] {
    std::array<PropertyInfo, kCommonRowsWithoutToolTip + kOwnRows.size()> table{};
    size_t at = 0;
    for (size_t i = 0; i < objects::kCommonBasicRowCount; ++i) table[at++] = objects::kCommonPropertyRows[i];
    for (const PropertyInfo& row : kOwnRows) table[at++] = row;
    for (size_t i = objects::kCommonBasicRowCount; i < objects::kCommonPropertyRows.size(); ++i) {
        const PropertyInfo& row = objects::kCommonPropertyRows[i];
        if (std::u16string_view(row.category) != u"Tooltip") table[at++] = row;
    }
    return table;
}();
static_assert(kTable.size() == CNPSideMenu::kPropertyTableSize);

enum Name {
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
    kNameCount
};
constexpr objects::PropertyNameIndex<kNameCount> kNames{{
    u"Border",          u"BorderColor",      u"BorderLine",       u"BorderWidth",       u"Fill",
    u"FillColor",       u"FillStyle",        u"FillColorPush",    u"FillColorHover",    u"Alpha",
    u"FillColorBack",   u"FillImage",        u"FillAlpha",        u"FontLarge",         u"FontMedium",
    u"FontSmall",       u"ClickSelect",      u"ClickEvent",       u"ClickToggleCheck",  u"SeparatorColor",
    u"HoverColor",      u"SelectColor",      u"PopupMarkColor",   u"TextColor",         u"SelectTextColor",
    u"MarkColor",       u"Cols",             u"MinHeightItem",    u"MinHeightSeparator", u"MinHeightPopup",
    u"BarSizeX",        u"ClickArea",        u"VerticalScroll",   u"PopupMarkPos",      u"PopupMarkClose",
    u"PopupMarkOpen",   u"PopupMargin",      u"PaddingLeft",      u"PaddingTop",        u"PaddingRight",
    u"PaddingBottom",   u"ItemMarginX",      u"ItemMarginY",      u"PageView",          u"OuterType",
    u"OuterMarginX",    u"OuterFillColor",   u"OuterBorderColor", u"OuterFillAlpha",    u"AllowBringToFront",
    u"SelectFillType",
}};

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
    static const std::array<EVENTINFO, kEventCount> table = [this] {
        std::array<EVENTINFO, kEventCount> events{};
        const EVENTINFO* common = CNPControl::GetEventTable();
        for (int32_t i = 0; i < kEventCount - 1; ++i) events[static_cast<size_t>(i)] = common[i];
        events[kEventCount - 1] = {u"Control", u"OnMenu", u"msg,id"};
        return events;
    }();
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
    const int id = kNames.Find(name);
    if (id < 0) return false;
    PROPERTY& p = *m_prop;
    const platform::String text = value.GetTextOrEmpty(0);
    auto setFont = [&](CNFont& font) {
        platform::FontRecord record;
        CQGlobal::ParseFontSpec(record, text);
        font.logFont = record;
        font.averageWidth = CNFont::kWidthNotMeasured;
    };
    switch (id) {
        case kBorder: p.Border = ToBool(value); break;
        case kBorderColor: p.BorderColor.ParseText(text); break;
        case kBorderLine: p.BorderLine = GetPropertyChoiceIndex(name, text.view()); break;
        case kBorderWidth: p.BorderWidth = ToInt(value); break;
        case kFill: p.Fill = ToBool(value); break;
        case kFillColor: p.FillColor.ParseText(text); break;
        case kFillStyle: {
            const int32_t i = GetPropertyChoiceIndex(name, text.view());
            p.FillStyle.patterned = i > 0 ? 1 : 0;
            p.FillStyle.pattern = i > 0 ? i - 1 : 0;
            break;
        }
        case kFillColorPush: p.FillColorPush.ParseText(text); break;
        case kFillColorHover: p.FillColorHover.ParseText(text); break;
        case kAlpha: p.Alpha = value.GetNumber(0); break;
        case kFillColorBack: p.FillColorBack.ParseText(text); break;
        case kFillImage:
            // The cached picture belongs to the old path only.
            if (text.view() != p.FillImage.view()) {
                p.FillImage = text;
                m_backgroundImage.reset();
            }
            break;
        case kFillAlpha: p.FillAlpha = value.GetNumber(0); break;
        case kFontLarge: setFont(p.FontLarge); break;
        case kFontMedium: setFont(p.FontMedium); break;
        case kFontSmall: setFont(p.FontSmall); break;
        case kClickSelect: p.ClickSelect = value.GetBool(0) ? 1 : 2; break;
        case kClickEvent: p.ClickEvent = value.GetBool(0) ? 1 : 2; break;
        case kClickToggleCheck: p.ClickToggleCheck = value.GetBool(0) ? 1 : 2; break;
        case kSeparatorColor: p.SeparatorColor.ParseText(text); break;
        case kHoverColor: p.HoverColor.ParseText(text); break;
        case kSelectColor: p.SelectColor.ParseText(text); break;
        case kPopupMarkColor: p.PopupMarkColor.ParseText(text); break;
        case kTextColor: p.TextColor.ParseText(text); break;
        case kSelectTextColor: p.SelectTextColor.ParseText(text); break;
        case kMarkColor: p.MarkColor.ParseText(text); break;
        case kCols: p.Cols = ToInt(value); break;
        case kMinHeightItem: p.MinHeightItem = ToInt(value); break;
        case kMinHeightSeparator: p.MinHeightSeparator = ToInt(value); break;
        case kMinHeightPopup: p.MinHeightPopup = ToInt(value); break;
        case kBarSizeX: p.BarSizeX = ToInt(value); break;
        case kClickArea: p.ClickArea = ToChoice(menus::kClickAreaChoices, value); break;
        case kVerticalScroll: p.VerticalScroll = ToBool(value); break;
        case kPopupMarkPos: p.PopupMarkPos = ToChoice(menus::kPopupMarkPosChoices, value); break;
        case kPopupMarkClose: p.PopupMarkClose = ToChoice(menus::kPopupMarkChoices, value); break;
        case kPopupMarkOpen: p.PopupMarkOpen = ToChoice(menus::kPopupMarkChoices, value); break;
        case kPopupMargin: p.PopupMargin = ToInt(value); break;
        case kPaddingLeft: p.PaddingLeft = ToInt(value); break;
        case kPaddingTop: p.PaddingTop = ToInt(value); break;
        case kPaddingRight: p.PaddingRight = ToInt(value); break;
        case kPaddingBottom: p.PaddingBottom = ToInt(value); break;
        case kItemMarginX: p.ItemMarginX = ToInt(value); break;
        case kItemMarginY: p.ItemMarginY = ToInt(value); break;
        case kPageView: p.PageView = ToBool(value); break;
        case kOuterType: p.OuterType = ToChoice(menus::kOuterTypeChoices, value); break;
        case kOuterMarginX: p.OuterMarginX = ToInt(value); break;
        case kOuterFillColor: p.OuterFillColor.ParseText(text); break;
        case kOuterBorderColor: p.OuterBorderColor.ParseText(text); break;
        case kOuterFillAlpha: p.OuterFillAlpha = value.GetNumber(0); break;
        case kAllowBringToFront: p.AllowBringToFront = ToBool(value); break;
        case kSelectFillType: p.SelectFillType = ToChoice(menus::kSelectFillTypeChoices, value); break;
        default: return false;
    }
    return true;
}

bool CNPSideMenu::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPScrollableObject::GetPropertyByName(mode, name, value)) return true;
    const int id = kNames.Find(name);
    if (id < 0) return false;
    const PROPERTY& p = mode == kPropertyCurrent ? *m_prop : DefaultProperty();
    auto putFont = [&](const CNFont& font) { value.SetString(CQGlobal::FormatFontSpec(font.logFont).view()); };
    switch (id) {
        case kBorder: value.SetBool(p.Border); break;
        case kBorderColor: PutColor(value, p.BorderColor); break;
        case kBorderLine: value.SetString(GetPropertyChoiceText(name, p.BorderLine).view()); break;
        case kBorderWidth: value.SetNumber(p.BorderWidth); break;
        case kFill: value.SetBool(p.Fill); break;
        case kFillColor: PutColor(value, p.FillColor); break;
        case kFillStyle:
            value.SetString(p.FillStyle.patterned ? GetPropertyChoiceText(name, p.FillStyle.pattern + 1).view()
                                                  : std::u16string_view(u"SOLID"));
            break;
        case kFillColorPush: PutColor(value, p.FillColorPush); break;
        case kFillColorHover: PutColor(value, p.FillColorHover); break;
        case kAlpha: value.SetNumber(p.Alpha); break;
        case kFillColorBack: PutColor(value, p.FillColorBack); break;
        case kFillImage: value.SetString(p.FillImage.view()); break;
        case kFillAlpha: value.SetNumber(p.FillAlpha); break;
        case kFontLarge: putFont(p.FontLarge); break;
        case kFontMedium: putFont(p.FontMedium); break;
        case kFontSmall: putFont(p.FontSmall); break;
        case kClickSelect: value.SetBool(p.ClickSelect == 1); break;
        case kClickEvent: value.SetBool(p.ClickEvent == 1); break;
        case kClickToggleCheck: value.SetBool(p.ClickToggleCheck == 1); break;
        case kSeparatorColor: PutColor(value, p.SeparatorColor); break;
        case kHoverColor: PutColor(value, p.HoverColor); break;
        case kSelectColor: PutColor(value, p.SelectColor); break;
        case kPopupMarkColor: PutColor(value, p.PopupMarkColor); break;
        case kTextColor: PutColor(value, p.TextColor); break;
        case kSelectTextColor: PutColor(value, p.SelectTextColor); break;
        case kMarkColor: PutColor(value, p.MarkColor); break;
        case kCols: value.SetNumber(p.Cols); break;
        case kMinHeightItem: value.SetNumber(p.MinHeightItem); break;
        case kMinHeightSeparator: value.SetNumber(p.MinHeightSeparator); break;
        case kMinHeightPopup: value.SetNumber(p.MinHeightPopup); break;
        case kBarSizeX: value.SetNumber(p.BarSizeX); break;
        case kClickArea: PutChoice(value, menus::kClickAreaChoices, p.ClickArea); break;
        case kVerticalScroll: value.SetBool(p.VerticalScroll); break;
        case kPopupMarkPos: PutChoice(value, menus::kPopupMarkPosChoices, p.PopupMarkPos); break;
        case kPopupMarkClose: PutChoice(value, menus::kPopupMarkChoices, p.PopupMarkClose); break;
        case kPopupMarkOpen: PutChoice(value, menus::kPopupMarkChoices, p.PopupMarkOpen); break;
        case kPopupMargin: value.SetNumber(p.PopupMargin); break;
        case kPaddingLeft: value.SetNumber(p.PaddingLeft); break;
        case kPaddingTop: value.SetNumber(p.PaddingTop); break;
        case kPaddingRight: value.SetNumber(p.PaddingRight); break;
        case kPaddingBottom: value.SetNumber(p.PaddingBottom); break;
        case kItemMarginX: value.SetNumber(p.ItemMarginX); break;
        case kItemMarginY: value.SetNumber(p.ItemMarginY); break;
        case kPageView: value.SetBool(p.PageView); break;
        case kOuterType: PutChoice(value, menus::kOuterTypeChoices, p.OuterType); break;
        case kOuterMarginX: value.SetNumber(p.OuterMarginX); break;
        case kOuterFillColor: PutColor(value, p.OuterFillColor); break;
        case kOuterBorderColor: PutColor(value, p.OuterBorderColor); break;
        case kOuterFillAlpha: value.SetNumber(p.OuterFillAlpha); break;
        case kAllowBringToFront: value.SetBool(p.AllowBringToFront); break;
        case kSelectFillType: PutChoice(value, menus::kSelectFillTypeChoices, p.SelectFillType); break;
        default: return false;
    }
    return true;
}
