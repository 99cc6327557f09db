// Synthetic typing for tests of the edit field: key presses with the text they type, sent to the
// field as the windowing system would send them, so that tests outside this folder need no Qt.
// Not for the program itself; other windows' input is window_test_input.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/window_test_input.h"

namespace platform {
class EditWindow;
}

namespace platform::test {

// A key press (and release) of the virtual-key code with the character it types (0: none) and
// the modifiers (mods::). False when the field does not exist or the key has no Qt key.
bool SendEditKey(EditWindow& field, int32_t virtualKey, char16_t typed = 0, uint32_t modifiers = mods::kNone);
// Types each character of the text as its own key press (letters, digits and the usual
// punctuation; CR is Enter, LF is skipped). False when the field does not exist.
bool TypeEditText(EditWindow& field, std::u16string_view text);

}  // namespace platform::test
