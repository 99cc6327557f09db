// The visual-theme popup of the main menu and the owner of the main window's menu bar: which
// object shows its own menu bar now, and what the main window shows when it gives it back.
// Not here: the menu bar itself or the handling of the theme commands (the main frame's).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/main_window.h"
#include "platform/string.h"
#include "project/frame_view.h"

class CNPObject;

namespace browser {

// The number of items the theme popup may hold (ids project::kFirstThemeCommand upward).
inline constexpr size_t kMaxThemeItems = project::kLastThemeCommand - project::kFirstThemeCommand + 1;

// The theme popup's items: one per name, the first 20 only; empty for no names.
std::vector<platform::MenuEntry> BuildThemeItems(const std::vector<platform::String>& themeNames);

// Inserts the "Visual Theme" popup (one item per name, the first 20 only, ids 43980 + index) at
// the position and a separator after it; a position past the end appends both. An empty name
// list gives an empty popup.
void InsertThemeMenu(std::vector<platform::MenuEntry>& menu, size_t position,
                     const std::vector<platform::String>& themeNames);

// The main menu: the bar with the theme popup at the top of its second submenu. A bar without
// a second submenu is answered unchanged.
std::vector<platform::MenuEntry> BuildThemeMainMenu(std::vector<platform::MenuEntry> bar,
                                                    const std::vector<platform::String>& themeNames);

// The object that owns the menu bar (null at start).
class MenuOwner {
public:
    // What the main window must do after SetMenuOwner.
    enum class Change { None, ShowMainMenu, RemoveMenu };

    // take: the object becomes the owner, the bar is left alone (the object sets its own).
    // Release by the owner: no owner, and the main menu comes back when showMenu, else no
    // menu bar. Release by any other object: nothing.
    Change SetMenuOwner(bool take, CNPObject* object, bool showMenu);
    // Compared only, never used: null when none.
    CNPObject* GetOwner() const { return m_owner; }

private:
    CNPObject* m_owner = nullptr;
};

// Applies a change to the main window: the bar as its menu, or no menu. Nothing for None.
void ApplyMenuChange(platform::MainWindow& window, MenuOwner::Change change,
                     const std::vector<platform::MenuEntry>& mainMenu);

}  // namespace browser
