// The side menu item classes: construction defaults, the property dispatch of every kind (item
// names, item-base names, the division prefixes, the popup's own and its page title's names),
// the hit areas and the item's destruction. Not here: division names (side_menu_item_division.cpp),
// settings lists and click resolution (side_menu_item_settings.cpp).
#include "menus/side_menu_item.h"

#include "core/value.h"
#include "menus/side_menu_item_convert.h"
#include "util/global.h"

namespace {

using namespace menus::detail;
namespace Choices = menus::SideMenuChoices;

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
    const bool clickable = division.divType == menus::kDivTypeHyperlink || !menus::HasNoClickAction(division.click, menu);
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
    if (name == u"id") {
        id = value.GetText(0);
        return true;
    }
    if (name == u"class") {
        std::vector<platform::String> pieces;
        CQGlobal::SplitStringEx(value.GetText(0).view(), u",", pieces, {.trim = true, .skipEmpty = true});
        classes = std::move(pieces);
        return true;
    }
    return false;
}

bool CNPSideMenu::CItem::GetItemProperty(std::u16string_view name, CNValue& value) const {
    if (name == u"id") {
        WriteText(value, id);
        return true;
    }
    if (name == u"class") {
        CNValue list;
        if (!classes.empty() && list.SetArraySize(static_cast<uint32_t>(classes.size()))) {
            for (size_t i = 0; i < classes.size(); ++i) list.SetStringAt(classes[i].view(), static_cast<uint32_t>(i));
        }
        value = list;
        return true;
    }
    return false;
}

// ---- CItemSeparator

bool CNPSideMenu::CItemSeparator::GetProperty(const menus::SideMenuItemHost&, std::u16string_view name,
                                             CNValue& value) const {
    if (GetItemProperty(name, value)) return true;
    if (name == u"Type") {
        value = CNValue(u"separator");
        return true;
    }
    return false;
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
    if (name == u"CheckState") {
        SetChecked(ReadBool(value) != 0);
    } else if (name == u"EnableState") {
        SetEnableState(ReadChoice(value, Choices::kEnableState));
    } else if (name == u"FillColor") {
        ReadColor(value, fillColor);
    } else if (name == u"PopupMarkColor") {
        ReadColor(value, popupMarkColor);
    } else if (name == u"PopupMarkOpen") {
        popupMarkOpen = ReadChoice(value, Choices::kPopupMark);
    } else if (name == u"PopupMarkClose") {
        popupMarkClose = ReadChoice(value, Choices::kPopupMark);
    } else if (name == u"ClickAction") {
        click.SetClickAction(value.GetText(0).view());
    } else if (name == u"ClickSelect") {
        click.clickSelect = ReadTriState(value);
    } else if (name == u"ClickEvent") {
        click.clickEvent = ReadTriState(value);
    } else if (name == u"ClickToggleCheck") {
        click.clickToggleCheck = ReadTriState(value);
    } else if (name == u"Event") {
        event = value.GetText(0);
    } else {
        // "Left", "Top", "Width" and "Height" are read only and end up here too.
        if (name.empty()) return false;
        DIVISION* division = DivisionForPrefix(name.front(), left, middle, right);
        return division && division->SetProperty(name.substr(1), value);
    }
    return true;
}

bool CNPSideMenu::CItemBase::GetBaseProperty(const menus::SideMenuItemHost& menu, std::u16string_view name,
                                             CNValue& value) const {
    if (GetItemProperty(name, value)) return true;
    if (name == u"CheckState") {
        WriteBool(value, IsChecked() ? 1 : 0);
    } else if (name == u"EnableState") {
        WriteChoice(value, Choices::kEnableState, GetEnableState());
    } else if (name == u"FillColor") {
        WriteColor(value, fillColor);
    } else if (name == u"PopupMarkColor") {
        WriteColor(value, popupMarkColor);
    } else if (name == u"PopupMarkOpen") {
        WriteChoice(value, Choices::kPopupMark, popupMarkOpen);
    } else if (name == u"PopupMarkClose") {
        WriteChoice(value, Choices::kPopupMark, popupMarkClose);
    } else if (name == u"ClickAction") {
        WriteBool(value, 0);
    } else if (name == u"ClickSelect") {
        WriteTriState(value, click.clickSelect);
    } else if (name == u"ClickEvent") {
        WriteTriState(value, click.clickEvent);
    } else if (name == u"ClickToggleCheck") {
        WriteTriState(value, click.clickToggleCheck);
    } else if (name == u"Event") {
        WriteText(value, event);
    } else if (name == u"Left") {
        WriteNumber(value, (itemRect.x - menu.GetContentLeft()) / UsableZoom(menu.GetLastZoomX()));
    } else if (name == u"Top") {
        WriteNumber(value, (itemRect.y - menu.GetContentTop()) / UsableZoom(menu.GetLastZoomY()));
    } else if (name == u"Width") {
        WriteNumber(value, itemRect.width / UsableZoom(menu.GetLastZoomX()));
    } else if (name == u"Height") {
        WriteNumber(value, itemRect.height / UsableZoom(menu.GetLastZoomY()));
    } else {
        if (name.empty()) return false;
        const DIVISION* division = DivisionForPrefix(name.front(), left, middle, right);
        return division && division->GetProperty(name.substr(1), value);
    }
    return true;
}

// ---- CItemString

bool CNPSideMenu::CItemString::GetProperty(const menus::SideMenuItemHost& menu, std::u16string_view name,
                                           CNValue& value) const {
    if (GetBaseProperty(menu, name, value)) return true;
    if (name == u"Type") {
        value = CNValue(u"string");
        return true;
    }
    return false;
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
    if (name == u"Open") {
        open = ReadBool(value);
    } else if (name == u"PopupType") {
        popupType = ReadChoice(value, Choices::kPopupType);
    } else if (name == u"NewLine") {
        newLine = ReadBool(value);
    } else if (name == u"ToggleOpen") {
        toggleOpen = ReadBool(value);
    } else if (name == u"PopupOuterWidth") {
        popupOuterWidth = ReadInteger(value);
    } else {
        return false;
    }
    return true;
}

bool CNPSideMenu::CItemPopup::GetProperty(const menus::SideMenuItemHost& menu, std::u16string_view name,
                                          CNValue& value) const {
    if (GetBaseProperty(menu, name, value)) return true;
    if (name.substr(0, 4) == u"Page" && pageTitle.GetProperty(menu, name.substr(4), value)) return true;
    if (name == u"Open") {
        WriteBool(value, open);
    } else if (name == u"PopupType") {
        WriteChoice(value, Choices::kPopupType, popupType);
    } else if (name == u"NewLine") {
        WriteBool(value, newLine);
    } else if (name == u"ToggleOpen") {
        WriteBool(value, toggleOpen);
    } else if (name == u"PopupOuterWidth") {
        WriteNumber(value, popupOuterWidth);
    } else if (name == u"Type") {
        value = CNValue(u"popup");
    } else {
        return false;
    }
    return true;
}

void CNPSideMenu::CItemPopup::DeleteSelf() { delete this; }
