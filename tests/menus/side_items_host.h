// The menu side of the item tests: the click settings, geometry and style table that an item
// asks of its menu, held as plain fields the tests set. Not a menu: no layout, drawing or input.
#pragma once

#include <map>
#include <string>

#include "core/value.h"
#include "menus/side_menu_item.h"
#include "platform/string.h"

namespace side_items_test {

// A list value of texts, as the item-creating methods pass their settings.
inline CNValue TextList(std::initializer_list<const char16_t*> texts) {
    CNValue value;
    value.SetArraySize(static_cast<uint32_t>(texts.size()));
    uint32_t i = 0;
    for (const char16_t* text : texts) value.SetStringAt(text, i++);
    return value;
}

class Host : public menus::SideMenuItemHost {
public:
    int32_t GetClickSelect() const override { return clickSelect; }
    int32_t GetClickEvent() const override { return clickEvent; }
    int32_t GetClickToggleCheck() const override { return clickToggleCheck; }
    double GetContentLeft() const override { return contentLeft; }
    double GetContentTop() const override { return contentTop; }
    double GetLastZoomX() const override { return zoomX; }
    double GetLastZoomY() const override { return zoomY; }
    const CNValue* FindStyle(std::u16string_view name) const override {
        const auto it = styles.find(platform::String(name));
        return it == styles.end() ? nullptr : &it->second;
    }

    // A style as the menu stores it: its name first, then its "name:value" texts.
    void AddStyle(std::initializer_list<const char16_t*> texts) {
        styles[platform::String(*texts.begin())] = TextList(texts);
    }

    // The menu's defaults: select and event on, toggle off.
    int32_t clickSelect = menus::kTriTrue;
    int32_t clickEvent = menus::kTriTrue;
    int32_t clickToggleCheck = menus::kTriFalse;
    double contentLeft = 0.0;
    double contentTop = 0.0;
    double zoomX = 1.0;
    double zoomY = 1.0;
    std::map<platform::String, CNValue> styles;
};

// The item's answer for a name, tagged by kind: 'text' for a string, <true>/<false> for a
// boolean, the plain number otherwise; "<unhandled>" when the item does not answer it.
inline std::string Answer(const CNPSideMenu::CItem& item, const Host& host, std::u16string_view name) {
    CNValue value;
    if (!item.GetProperty(host, name, value)) return "<unhandled>";
    if (value.IsBoolAt(0)) return value.GetBool(0) ? "<true>" : "<false>";
    if (value.IsStringAt(0)) return "'" + value.GetText(0).ToUtf8() + "'";
    return value.GetText(0).ToUtf8();
}

inline bool Set(CNPSideMenu::CItem& item, const Host& host, std::u16string_view name, const char16_t* text) {
    return item.SetProperty(host, name, CNValue(text));
}

}  // namespace side_items_test
