// Synthetic input for tests: keys, mouse buttons, moves, wheel turns, pointer leaves and focus
// changes delivered to a window's client area as the windowing system would deliver them, and a
// closer for modal dialogs, so tests outside this folder need no Qt. Not for the program itself.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/device_context.h"
#include "platform/draw_types.h"
#include "platform/string.h"

namespace platform {
class Window;
}

namespace platform::test {

enum class Button : int32_t { Left, Right, Middle };
enum class Press : int32_t { Down, Up, DoubleClick };

// Modifier keys held during a synthetic event.
namespace mods {
inline constexpr uint32_t kNone = 0;
inline constexpr uint32_t kShift = 1;
inline constexpr uint32_t kControl = 2;
inline constexpr uint32_t kAlt = 4;
}  // namespace mods

// Each returns false when the window has no native window (or the key has no Qt key).
// A key press of the virtual-key code, with the text it types (may be empty).
bool SendKeyDown(Window& window, int32_t virtualKey, char16_t typed = 0, uint32_t modifiers = mods::kNone,
                 bool autoRepeat = false);
bool SendKeyUp(Window& window, int32_t virtualKey, uint32_t modifiers = mods::kNone);
// A button event at the client point; held lists the buttons down after it (mk:: bits).
bool SendMouseButton(Window& window, Button button, Press press, Point at, uint32_t modifiers = mods::kNone);
bool SendMouseMove(Window& window, Point at, uint32_t heldMkButtons = 0);
// A wheel turn of delta (120 a notch) with the pointer at the client point.
bool SendWheel(Window& window, Point at, int32_t delta, uint32_t modifiers = mods::kNone);
// Puts the pointer at the client point, then tells the window the pointer left it.
bool SendLeave(Window& window, Point cursorAt);
// A focus gain or loss of the client area.
bool SendFocus(Window& window, bool gained);
// Queues a close request for the window's top-level window (the main window it is the client
// of, or itself), as the window manager's close box sends one.
bool QueueCloseRequest(Window& window);
// Runs the pending events of the windowing system (deferred repaints and the like).
void ProcessEvents();
// The window's client area as the toolkit's picture of its top-level window holds it: what the
// screen was last given, children included. A null image for a window not shown.
Image ShownClientPicture(Window& window);

// What a modal dialog showed when the closer closed it.
struct ClosedModalDialog {
    String title;            // the dialog's caption
    String text;             // a message box's text; empty for other dialogs
    bool errorIcon = false;  // a message box with the error icon
};
// Arms a one-time closer, run from the event loop of the next modal dialog that opens: it notes
// the dialog, types typedName into a file dialog's name field when not empty, then accepts or
// rejects it. Nothing without a widget application object.
void CloseNextModalDialog(bool accept, const String& typedName = String());
// The dialogs the closer has closed since the last call, oldest first; empty when none.
std::vector<ClosedModalDialog> TakeClosedModalDialogs();

}  // namespace platform::test
