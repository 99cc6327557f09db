// Whether a key or mouse button is down now, by its virtual-key code: what the key flags of
// events and the root's GetKeyState read. Not here: the key events themselves.
#pragma once

#include <cstdint>

namespace platform {

// The Shift, Ctrl and Alt keys (either side) and the mouse buttons, from the window system's
// state now; false for any other code and before the program's application exists.
bool IsVirtualKeyDown(int32_t virtualKey);

}  // namespace platform
