// System-wide hot keys: a key with its Shift, Ctrl and Alt grabbed from the X server for the
// whole screen, so that it reaches the program whichever window (ours or another program's) has
// the focus; each press comes back on the GUI thread. Only in an X11 session: on Wayland or
// without a display every registration fails. Not here: what a press does (the main frame).
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Modifier bits of a hot key.
namespace hotkeymod {
inline constexpr uint32_t kShift = 1;
inline constexpr uint32_t kControl = 2;
inline constexpr uint32_t kAlt = 4;
}  // namespace hotkeymod

// Hears each press of a registered hot key: its id and virtual-key code, on the GUI thread.
using HotKeyHandler = std::function<void(uint32_t id, int32_t virtualKey)>;

// Sets the function that hears the presses; null drops them. Returns nothing.
void SetHotKeyHandler(HotKeyHandler handler);

// Whether hot keys can be had here: an X11 session on Qt's X connection.
bool HotKeysAvailable();

// Grabs the key (a virtual-key code) with exactly these modifiers (the Caps Lock and Num Lock
// states do not count) under the id. False without an X11 session, for an id or a key and
// modifiers already registered, for a key the keyboard does not have, or when another program
// holds that key already.
bool RegisterHotKey(uint32_t id, int32_t virtualKey, uint32_t modifiers);
// Releases the hot key of the id; nothing for an id not registered.
void UnregisterHotKey(uint32_t id);

// The X key symbol a virtual-key code stands for; 0 for a code without one.
uint32_t KeySymbolOfVirtualKey(int32_t virtualKey);

}  // namespace platform
