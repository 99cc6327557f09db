// Side menu item settings: the ClickAction text, resolving click settings against the menu's,
// the point-in-area test of the hit areas, and applying "name:value" settings lists with styles.
// Not here: the property names themselves (side_menu_item.cpp) or the style table (the control).
#include "menus/side_menu_item.h"

#include <vector>

#include "core/value.h"
#include "util/global.h"

namespace {

int32_t ClickDigit(char16_t ch) { return ch == u'1' ? menus::kTriTrue : menus::kTriFalse; }

// The styles being applied, outermost first, so a style that names itself stops there.
using StyleStack = std::vector<platform::String>;

bool IsBeingApplied(const StyleStack& stack, std::u16string_view name) {
    for (const platform::String& active : stack)
        if (active.view() == name) return true;
    return false;
}

void ApplyList(CNPSideMenu::CItem& item, const menus::SideMenuItemHost& menu, const CNValue& list, StyleStack& stack) {
    const uint32_t count = list.GetElementCount();
    for (uint32_t i = 0; i < count; ++i) {
        const platform::String text = list.GetText(i);
        const int colon = text.Find(u':');
        if (colon <= 0) continue;
        const platform::String name = text.Left(colon);
        const platform::String value = text.Mid(colon + 1);
        if (name == u"style") {
            std::vector<platform::String> styles;
            CQGlobal::SplitStringEx(value.view(), u",", styles, {.trim = true, .skipEmpty = true});
            for (const platform::String& style : styles) {
                const CNValue* stored = menu.FindStyle(style.view());
                if (!stored || IsBeingApplied(stack, style.view())) continue;
                stack.push_back(style);
                ApplyList(item, menu, *stored, stack);
                stack.pop_back();
            }
            continue;
        }
        // Whether the item knows the name is not looked at: unknown names are ignored.
        (void)item.SetProperty(menu, name.view(), CNValue(value.view()));
    }
}

}  // namespace

void CNPSideMenu::CLICKSETTINGS::SetClickAction(std::u16string_view text) {
    if (text.empty()) {
        clickSelect = clickEvent = clickToggleCheck = menus::kTriFalse;
        return;
    }
    if (text.size() == 3 && text[0] >= u'0' && text[0] <= u'9') {
        clickSelect = ClickDigit(text[0]);
        clickEvent = ClickDigit(text[1]);
        clickToggleCheck = ClickDigit(text[2]);
        return;
    }
    const int32_t state =
        CQGlobal::ChooseByText(text, u"DEFAULT", menus::kTriDefault, menus::kTriTrue, menus::kTriFalse);
    clickSelect = clickEvent = clickToggleCheck = state;
}

namespace menus {

bool HasNoClickAction(const CNPSideMenu::CLICKSETTINGS& settings, const SideMenuItemHost& menu) {
    if (ResolveClickSetting(settings.clickSelect, menu.GetClickSelect())) return false;
    if (ResolveClickSetting(settings.clickEvent, menu.GetClickEvent())) return false;
    return !ResolveClickSetting(settings.clickToggleCheck, menu.GetClickToggleCheck());
}

bool PointInArea(const CNPSideMenu::RECTF& area, int32_t x, int32_t y) {
    const float px = static_cast<float>(x);
    const float py = static_cast<float>(y);
    // Each far edge rounded to a float before comparing, as the hit areas were measured.
    const float right = area.x + area.width;
    const float bottom = area.y + area.height;
    return area.x <= px && px < right && area.y <= py && py < bottom;
}

void ApplyItemSettings(CNPSideMenu::CItem* item, const SideMenuItemHost& menu, const CNValue* list) {
    if (!item || !list) return;
    StyleStack stack;
    ApplyList(*item, menu, *list, stack);
}

}  // namespace menus
