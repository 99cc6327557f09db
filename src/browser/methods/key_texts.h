// Key texts of scripts ("{CTRL}+c", "{SHIFT}+{F5}", "A"): the one key code they stand for, as the
// root's key methods press or register it. Not here: pressing keys or hot keys themselves.
#pragma once

#include <cstdint>
#include <string_view>

namespace browser {

// Modifier bits of a key code above its virtual-key byte.
inline constexpr uint32_t kKeyShift = 0x100;
inline constexpr uint32_t kKeyCtrl = 0x200;
inline constexpr uint32_t kKeyAlt = 0x400;

// The key code of a key text: the prefixes "{SHIFT}+", "{CTRL}+", "{ALT}+" (in that order, each
// at most once, exact case) add their bits; the rest is a key name in braces ("{F5}", exact
// case) or else its first character, typed on the US layout (its own Shift bit included). The
// character part is 0, with no modifier bits at all, for an empty rest or a character that no
// key types.
uint32_t KeyTextToKeyCode(std::u16string_view text);

}  // namespace browser
