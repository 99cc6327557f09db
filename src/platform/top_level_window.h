// The top-level window around one of our Windows (the main window, a form dialog, the full-screen
// pop-up) as a form places it: its outer rectangle, the outer rectangle of the window that owns
// it, and a move with a new outer size. Not here: the top-level windows themselves
// (main_window.h, dialog_window.h).
#pragma once

#include "platform/draw_types.h"

namespace platform {

class Window;

// The outer (frame) rectangle of the window's top-level window in screen coordinates; empty
// without a native window.
Rect GetTopLevelOuterRect(Window& window);
// The outer rectangle of the window that owns the top-level window (a dialog's owner); the
// desktop (the primary screen at 0, 0) when nothing owns it; empty without a native window.
Rect GetTopLevelOwnerOuterRect(Window& window);
// Puts the top-level window's outer edge at the rectangle's top-left corner and sizes it so that
// its frame measures the rectangle's size (a window of fixed size keeps a fixed size); the size
// stays within the window's own limits. False without a native window.
bool PlaceTopLevel(Window& window, const Rect& outer);

}  // namespace platform
