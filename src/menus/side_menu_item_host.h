// What a side menu item asks of the menu that holds it: the menu's click settings (the fallback of
// an item's DEFAULT ones), the geometry that the read-only item positions are measured against,
// and the style table. The control derives from it; its accessors of the same names answer it.
// Not here: the items themselves (side_menu_item.h) or the control (side_menu.h).
#pragma once

#include <cstdint>
#include <string_view>

class CNValue;

namespace menus {

class SideMenuItemHost {
public:
    // The menu's own ClickSelect, ClickEvent and ClickToggleCheck: 1 true, 2 false.
    virtual int32_t GetClickSelect() const = 0;
    virtual int32_t GetClickEvent() const = 0;
    virtual int32_t GetClickToggleCheck() const = 0;
    // The content rectangle's left and top of the last draw, in view pixels; 0 before any draw.
    virtual double GetContentLeft() const = 0;
    virtual double GetContentTop() const = 0;
    // The zoom factors of the last draw; a value not above 0 is read as 1 by the items.
    virtual double GetLastZoomX() const = 0;
    virtual double GetLastZoomY() const = 0;
    // The settings list stored for that exact style name; null when there is none.
    virtual const CNValue* FindStyle(std::u16string_view name) const = 0;

protected:
    SideMenuItemHost() = default;
    SideMenuItemHost(const SideMenuItemHost&) = default;
    SideMenuItemHost& operator=(const SideMenuItemHost&) = default;
    // Not deleted through this interface.
    ~SideMenuItemHost() = default;
};

}  // namespace menus
