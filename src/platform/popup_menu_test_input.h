// Choices in pop-up menus for tests: a one-time chooser for the next pop-up menu that opens, and
// what the pop-up menus showed, so tests outside this folder need no Qt. Not for the program.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/draw_types.h"
#include "platform/main_window.h"

namespace platform::test {

// What a pop-up menu showed as it opened: its screen point and its entries with their state.
struct ShownPopupMenu {
    Point at;
    std::vector<MenuEntry> entries;
};

// Arms a one-time chooser, run from the event loop of the next pop-up menu that opens: it notes
// the menu, runs whileOpen (when given) and then, when the menu is still open, chooses the
// command with the id (nested pop-ups searched; a disabled command or 0 closes the menu without
// a choice). Nothing without a widget application object.
void ChooseInNextPopupMenu(uint32_t id, std::function<void()> whileOpen = nullptr);
// The pop-up menus the chooser met since the last call, oldest first; empty when none.
std::vector<ShownPopupMenu> TakeShownPopupMenus();

}  // namespace platform::test
