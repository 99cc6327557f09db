// Pop-up menus shown at a screen point for one of our Windows, the pointer's screen position and
// the closing of pop-up menus still open. The entries are MenuEntry records (main_window.h).
// Not here: the main window's menu bar (main_window.h) or what a chosen command does.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/draw_types.h"
#include "platform/main_window.h"

namespace platform {

class Window;

// Decides a command's enabled and checked state as its menu is about to show; both arrive
// preset to the entry's own state.
using CommandStateUpdater = std::function<void(uint32_t id, bool& enabled, bool& checked)>;

// Shows the entries as a pop-up menu at the screen point, owned by the window, each command with
// its own enabled and checked state (then the updater's, when given, as the menu and each nested
// pop-up opens), and returns when the menu has closed: the chosen command's id, or 0 when none
// was chosen, without a WidgetSession, off the GUI thread, for a window without a native window
// or for no entries.
uint32_t TrackPopupMenu(Window& owner, const std::vector<MenuEntry>& entries, const Point& screenPoint,
                        const CommandStateUpdater& updater = nullptr);

// The pointer's position on the virtual screen; (0, 0) without a WidgetSession.
Point GetCursorScreenPos();

// Closes the pop-up menus that are open, one per pass, for at most maxPasses passes (an open menu
// that is not visible is only looked at); the number of passes that found an open menu. 0
// without a WidgetSession or off the GUI thread.
int32_t CloseOpenPopupMenus(int32_t maxPasses);

}  // namespace platform
