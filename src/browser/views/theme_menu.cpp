// The theme popup of the main menu and the menu bar's owner.
#include "browser/views/theme_menu.h"

#include <algorithm>
#include <utility>

namespace browser {

std::vector<platform::MenuEntry> BuildThemeItems(const std::vector<platform::String>& themeNames) {
    std::vector<platform::MenuEntry> items;
    const size_t count = std::min(themeNames.size(), kMaxThemeItems);
    for (size_t i = 0; i < count; ++i) {
        items.push_back(
            platform::MenuEntry::Command(project::kFirstThemeCommand + static_cast<uint32_t>(i), themeNames[i]));
    }
    return items;
}

void InsertThemeMenu(std::vector<platform::MenuEntry>& menu, size_t position,
                     const std::vector<platform::String>& themeNames) {
    std::vector<platform::MenuEntry> items = BuildThemeItems(themeNames);
    position = std::min(position, menu.size());
    menu.insert(menu.begin() + static_cast<std::ptrdiff_t>(position),
                platform::MenuEntry::Popup(platform::String(u"Visual Theme"), std::move(items)));
    menu.insert(menu.begin() + static_cast<std::ptrdiff_t>(position + 1), platform::MenuEntry::Separator());
}

std::vector<platform::MenuEntry> BuildThemeMainMenu(std::vector<platform::MenuEntry> bar,
                                                    const std::vector<platform::String>& themeNames) {
    if (bar.size() >= 2 && bar[1].kind == platform::MenuEntry::Kind::Popup) {
        InsertThemeMenu(bar[1].children, 0, themeNames);
    }
    return bar;
}

MenuOwner::Change MenuOwner::SetMenuOwner(bool take, CNPObject* object, bool showMenu) {
    if (take) {
        m_owner = object;
        return Change::None;
    }
    if (object != m_owner) return Change::None;
    m_owner = nullptr;
    return showMenu ? Change::ShowMainMenu : Change::RemoveMenu;
}

void ApplyMenuChange(platform::MainWindow& window, MenuOwner::Change change,
                     const std::vector<platform::MenuEntry>& mainMenu) {
    switch (change) {
        case MenuOwner::Change::ShowMainMenu:
            window.SetMenu(mainMenu);
            break;
        case MenuOwner::Change::RemoveMenu:
            window.RemoveMenu();
            break;
        case MenuOwner::Change::None:
            break;
    }
}

}  // namespace browser
