// The side menu item classes: construction defaults, the property dispatch of every kind (item
// names, item-base names, the division prefixes, the popup's own and its page title's names),
// the hit areas and the item's destruction. Not here: division names (side_menu_item_division.cpp),
// settings lists and click resolution (side_menu_item_settings.cpp).
#include "menus/side_menu_item.h"

#include "core/value.h"
#include "menus/side_menu_item_convert.h"
#include "objects/property_name_index.h"
#include "util/global.h"

namespace {

using namespace menus::detail;
namespace Choices = menus::SideMenuChoices;

// The names the item kinds answer (division and page-title names go by prefix); each kind
// takes those it has.
enum class ItemName {
    kId,
    kClass,
    kType,
    kCheckState,
    kEnableState,
    kFillColor,
    kPopupMarkColor,
    kPopupMarkOpen,
    kPopupMarkClose,
    kClickAction,
    kClickSelect,
    kClickEvent,
    kClickToggleCheck,
    kEvent,
    kLeft,
    kTop,
    kWidth,
    kHeight,
    kOpen,
    kPopupType,
    kNewLine,
    kToggleOpen,
    kPopupOuterWidth,
    kCount
};
constexpr auto kItemNames = objects::MakeNameIndex<ItemName>({
    {ItemName::kId, u"id"},
    {ItemName::kClass, u"class"},
    {ItemName::kType, u"Type"},
    {ItemName::kCheckState, u"CheckState"},
    {ItemName::kEnableState, u"EnableState"},
    {ItemName::kFillColor, u"FillColor"},
    {ItemName::kPopupMarkColor, u"PopupMarkColor"},
    {ItemName::kPopupMarkOpen, u"PopupMarkOpen"},
    {ItemName::kPopupMarkClose, u"PopupMarkClose"},
    {ItemName::kClickAction, u"ClickAction"},
    {ItemName::kClickSelect, u"ClickSelect"},
    {ItemName::kClickEvent, u"ClickEvent"},
    {ItemName::kClickToggleCheck, u"ClickToggleCheck"},
    {ItemName::kEvent, u"Event"},
    {ItemName::kLeft, u"Left"},
    {ItemName::kTop, u"Top"},
    {ItemName::kWidth, u"Width"},
    {ItemName::kHeight, u"Height"},
    {ItemName::kOpen, u"Open"},
    {ItemName::kPopupType, u"PopupType"},
    {ItemName::kNewLine, u"NewLine"},
    {ItemName::kToggleOpen, u"ToggleOpen"},
    {ItemName::kPopupOuterWidth, u"PopupOuterWidth"},
});

ItemName ItemNameOf(std::u16string_view name) { return kItemNames.Lookup(name).value_or(ItemName::kCount); }

// A zoom that no draw has set yet reads as 1, so positions stay numbers.
double UsableZoom(double zoom) { return zoom > 0.0 ? zoom : 1.0; }

// The division that a property name's first character addresses; the rest of the name goes
// to it. Null for another first character.
template <typename Division>
Division* DivisionForPrefix(char16_t first, Division& left, Division& middle, Division& right) {
    switch (first) {
        case u'M':
            return &middle;
        case u'L':
            return &left;
        case u'R':
            return &right;
        default:
            return nullptr;
    }
}

// 2, 3 or 4 when a clickable division holds the point, else 0.
int32_t DivisionAreaAt(const CNPSideMenu::DIVISION& division, int32_t answer, const menus::SideMenuItemHost& menu,
                       int32_t x, int32_t y) {
    const bool clickable =
        division.divType == menus::kDivTypeHyperlink || !menus::HasNoClickAction(division.click, menu);
    return clickable && menus::PointInArea(division.area, x, y) ? answer : 0;
}

}  // namespace

// ---- CItem

int32_t CNPSideMenu::CItem::ClickAreaAt(const menus::SideMenuItemHost&, int32_t, int32_t) const { return 0; }

bool CNPSideMenu::CItem::SetProperty(const menus::SideMenuItemHost&, std::u16string_view name, const CNValue& value) {
    return SetItemProperty(name, value);
}

bool CNPSideMenu::CItem::GetProperty(const menus::SideMenuItemHost&, std::u16string_view name, CNValue& value) const {
    return GetItemProperty(name, value);
}

// Only plain copies made by the list's deep copy reach this; they are heap records too.
void CNPSideMenu::CItem::DeleteSelf() { delete this; }

bool CNPSideMenu::CItem::SetItemProperty(std::u16string_view name, const CNValue& value) {
    switch (ItemNameOf(name)) {
        case ItemName::kId:
            id = value.GetText(0);
            return true;
        case ItemName::kClass: {
            std::vector<platform::String> pieces;
            CQGlobal::SplitStringEx(value.GetText(0).view(), u",", pieces, {.trim = true, .skipEmpty = true});
            classes = std::move(pieces);
            return true;
        }
        default:
            return false;
    }
}

bool CNPSideMenu::CItem::GetItemProperty(std::u16string_view name, CNValue& value) const {
    switch (ItemNameOf(name)) {
        case ItemName::kId:
            WriteText(value, id);
            return true;
        case ItemName::kClass: {
            CNValue list;
            if (!classes.empty() && list.SetArraySize(static_cast<uint32_t>(classes.size()))) {
                for (size_t i = 0; i < classes.size(); ++i)
                    list.SetStringAt(classes[i].view(), static_cast<uint32_t>(i));
            }
            value = list;
            return true;
        }
        default:
            return false;
    }
}

// ---- CItemSeparator

bool CNPSideMenu::CItemSeparator::GetProperty(const menus::SideMenuItemHost&, std::u16string_view name,
                                              CNValue& value) const {
    if (GetItemProperty(name, value)) return true;
    if (ItemNameOf(name) != ItemName::kType) return false;
    value = CNValue(u"separator");
    return true;
}

void CNPSideMenu::CItemSeparator::DeleteSelf() { delete this; }

// ---- CItemBase

int32_t CNPSideMenu::CItemBase::ClickAreaAt(const menus::SideMenuItemHost& menu, int32_t x, int32_t y) const {
    if (const int32_t area = DivisionAreaAt(left, CNPSideMenu::kAreaLeft, menu, x, y)) return area;
    if (const int32_t area = DivisionAreaAt(middle, CNPSideMenu::kAreaMiddle, menu, x, y)) return area;
    if (const int32_t area = DivisionAreaAt(right, CNPSideMenu::kAreaRight, menu, x, y)) return area;
    return menus::HasNoClickAction(click, menu) ? CNPSideMenu::kAreaNone : CNPSideMenu::kAreaItem;
}

bool CNPSideMenu::CItemBase::SetProperty(const menus::SideMenuItemHost& menu, std::u16string_view name,
                                         const CNValue& value) {
    return SetBaseProperty(menu, name, value);
}

bool CNPSideMenu::CItemBase::GetProperty(const menus::SideMenuItemHost& menu, std::u16string_view name,
                                         CNValue& value) const {
    return GetBaseProperty(menu, name, value);
}

bool CNPSideMenu::CItemBase::SetBaseProperty(const menus::SideMenuItemHost&, std::u16string_view name,
                                             const CNValue& value) {
    if (SetItemProperty(name, value)) return true;
    switch (ItemNameOf(name)) {
        case ItemName::kCheckState:
            SetChecked(ReadBool(value) != 0);
            break;
        case ItemName::kEnableState:
            SetEnableState(ReadChoice(value, Choices::kEnableState));
            break;
        case ItemName::kFillColor:
            ReadColor(value, fillColor);
            break;
        case ItemName::kPopupMarkColor:
            ReadColor(value, popupMarkColor);
            break;
        case ItemName::kPopupMarkOpen:
            popupMarkOpen = ReadChoice(value, Choices::kPopupMark);
            break;
        case ItemName::kPopupMarkClose:
            popupMarkClose = ReadChoice(value, Choices::kPopupMark);
            break;
        case ItemName::kClickAction:
            click.SetClickAction(value.GetText(0).view());
            break;
        case ItemName::kClickSelect:
            click.clickSelect = ReadTriState(value);
            break;
        case ItemName::kClickEvent:
            click.clickEvent = ReadTriState(value);
            break;
        case ItemName::kClickToggleCheck:
            click.clickToggleCheck = ReadTriState(value);
            break;
        case ItemName::kEvent:
            event = value.GetText(0);
            break;
        default: {
            // "Left", "Top", "Width" and "Height" are read only and end up here too.
            if (name.empty()) return false;
            DIVISION* division = DivisionForPrefix(name.front(), left, middle, right);
            return division && division->SetProperty(name.substr(1), value);
        }
    }
    return true;
}

bool CNPSideMenu::CItemBase::GetBaseProperty(const menus::SideMenuItemHost& menu, std::u16string_view name,
                                             CNValue& value) const {
    if (GetItemProperty(name, value)) return true;
    switch (ItemNameOf(name)) {
        case ItemName::kCheckState:
            WriteBool(value, IsChecked() ? 1 : 0);
            break;
        case ItemName::kEnableState:
            WriteChoice(value, Choices::kEnableState, GetEnableState());
            break;
        case ItemName::kFillColor:
            WriteColor(value, fillColor);
            break;
        case ItemName::kPopupMarkColor:
            WriteColor(value, popupMarkColor);
            break;
        case ItemName::kPopupMarkOpen:
            WriteChoice(value, Choices::kPopupMark, popupMarkOpen);
            break;
        case ItemName::kPopupMarkClose:
            WriteChoice(value, Choices::kPopupMark, popupMarkClose);
            break;
        case ItemName::kClickAction:
            WriteBool(value, 0);
            break;
        case ItemName::kClickSelect:
            WriteTriState(value, click.clickSelect);
            break;
        case ItemName::kClickEvent:
            WriteTriState(value, click.clickEvent);
            break;
        case ItemName::kClickToggleCheck:
            WriteTriState(value, click.clickToggleCheck);
            break;
        case ItemName::kEvent:
            WriteText(value, event);
            break;
        case ItemName::kLeft:
            WriteNumber(value, (itemRect.x - menu.GetContentLeft()) / UsableZoom(menu.GetLastZoomX()));
            break;
        case ItemName::kTop:
            WriteNumber(value, (itemRect.y - menu.GetContentTop()) / UsableZoom(menu.GetLastZoomY()));
            break;
        case ItemName::kWidth:
            WriteNumber(value, itemRect.width / UsableZoom(menu.GetLastZoomX()));
            break;
        case ItemName::kHeight:
            WriteNumber(value, itemRect.height / UsableZoom(menu.GetLastZoomY()));
            break;
        default: {
            if (name.empty()) return false;
            const DIVISION* division = DivisionForPrefix(name.front(), left, middle, right);
            return division && division->GetProperty(name.substr(1), value);
        }
    }
    return true;
}

// ---- CItemString

bool CNPSideMenu::CItemString::GetProperty(const menus::SideMenuItemHost& menu, std::u16string_view name,
                                           CNValue& value) const {
    if (GetBaseProperty(menu, name, value)) return true;
    if (ItemNameOf(name) != ItemName::kType) return false;
    value = CNValue(u"string");
    return true;
}

void CNPSideMenu::CItemString::DeleteSelf() { delete this; }

// ---- CItemPageTitle

CNPSideMenu::CItemPageTitle::CItemPageTitle() : CItemBase(menus::kItemPageTitle) {
    click = {menus::kTriFalse, menus::kTriFalse, menus::kTriFalse};
    middle.textNoWrap = 1;
}

void CNPSideMenu::CItemPageTitle::DeleteSelf() {}

// ---- CItems

void CNPSideMenu::CItems::DeleteElement(CItem* item) {
    if (item) item->DeleteSelf();
}

// ---- CItemPopup

CNPSideMenu::CItemPopup::CItemPopup() : CItemBase(menus::kItemPopup) {
    click = {menus::kTriFalse, menus::kTriFalse, menus::kTriFalse};
    middle.divType = menus::kDivTypeText;
    left.divType = menus::kDivTypeNone;
    right.divType = menus::kDivTypeNone;
    pageTitle.parent = this;
}

int32_t CNPSideMenu::CItemPopup::ClickAreaAt(const menus::SideMenuItemHost& menu, int32_t x, int32_t y) const {
    if (CItemBase::ClickAreaAt(menu, x, y) != CNPSideMenu::kAreaNone) return CNPSideMenu::kAreaNone;
    return toggleOpen != 0 ? CNPSideMenu::kAreaItem : CNPSideMenu::kAreaNone;
}

bool CNPSideMenu::CItemPopup::SetProperty(const menus::SideMenuItemHost& menu, std::u16string_view name,
                                          const CNValue& value) {
    if (SetBaseProperty(menu, name, value)) return true;
    if (name.substr(0, 4) == u"Page" && pageTitle.SetProperty(menu, name.substr(4), value)) return true;
    switch (ItemNameOf(name)) {
        case ItemName::kOpen:
            open = ReadBool(value);
            break;
        case ItemName::kPopupType:
            popupType = ReadChoice(value, Choices::kPopupType);
            break;
        case ItemName::kNewLine:
            newLine = ReadBool(value);
            break;
        case ItemName::kToggleOpen:
            toggleOpen = ReadBool(value);
            break;
        case ItemName::kPopupOuterWidth:
            popupOuterWidth = ReadInteger(value);
            break;
        default:
            return false;
    }
    return true;
}

bool CNPSideMenu::CItemPopup::GetProperty(const menus::SideMenuItemHost& menu, std::u16string_view name,
                                          CNValue& value) const {
    if (GetBaseProperty(menu, name, value)) return true;
    if (name.substr(0, 4) == u"Page" && pageTitle.GetProperty(menu, name.substr(4), value)) return true;
    switch (ItemNameOf(name)) {
        case ItemName::kOpen:
            WriteBool(value, open);
            break;
        case ItemName::kPopupType:
            WriteChoice(value, Choices::kPopupType, popupType);
            break;
        case ItemName::kNewLine:
            WriteBool(value, newLine);
            break;
        case ItemName::kToggleOpen:
            WriteBool(value, toggleOpen);
            break;
        case ItemName::kPopupOuterWidth:
            WriteNumber(value, popupOuterWidth);
            break;
        case ItemName::kType:
            value = CNValue(u"popup");
            break;
        default:
            return false;
    }
    return true;
}

void CNPSideMenu::CItemPopup::DeleteSelf() { delete this; }
