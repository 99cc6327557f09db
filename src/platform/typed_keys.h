// Keys typed by the program itself: presses and releases by virtual-key code handed to the
// program's own focused window, through the same road as the keyboard's (shortcuts, then the
// focused widget), so an edit box receives the characters. Never sent to another program.
// Not here: the key texts of scripts or the test helpers' direct events (window_test_input.h).
#pragma once

#include <cstdint>

namespace platform {

// Queues a press (up false) or release of the key for the window that has the keyboard focus
// when the event is delivered. Shift, Ctrl and Alt pressed this way stay held for the following
// keys until released. False when the program has no focused window now, before the
// application object exists, or for a code that no key has.
bool PostTypedKey(int32_t virtualKey, bool up);

// The character a key types on the US layout with Shift held or not: letters, digits,
// punctuation, space, the keypad's digits and operators, Enter, Tab, Backspace and Escape; 0 for
// any other key.
char16_t TypedCharacter(int32_t virtualKey, bool shift);

}  // namespace platform
