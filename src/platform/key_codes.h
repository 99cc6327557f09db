// Windows virtual-key codes, the key numbers that scripts see in key events and pass to key
// methods, and the one table between them and the windowing system's key numbers (Qt::Key
// values, which only this folder's sources name). Punctuation keys are placed as on the US
// layout. Not here: the characters a key types, or the key texts of scripts.
#pragma once

#include <cstdint>

namespace platform {

// Virtual-key codes by name. Letters and digits are their ASCII codes ('A' to 'Z', '0' to '9').
namespace vk {
inline constexpr int32_t kBack = 0x08;
inline constexpr int32_t kTab = 0x09;
inline constexpr int32_t kClear = 0x0C;
inline constexpr int32_t kReturn = 0x0D;
inline constexpr int32_t kShift = 0x10;
inline constexpr int32_t kControl = 0x11;
inline constexpr int32_t kMenu = 0x12;  // Alt
inline constexpr int32_t kPause = 0x13;
inline constexpr int32_t kCapital = 0x14;  // Caps Lock
inline constexpr int32_t kKanji = 0x19;
inline constexpr int32_t kEscape = 0x1B;
inline constexpr int32_t kConvert = 0x1C;
inline constexpr int32_t kNonConvert = 0x1D;
inline constexpr int32_t kSpace = 0x20;
inline constexpr int32_t kPrior = 0x21;  // Page Up
inline constexpr int32_t kNext = 0x22;   // Page Down
inline constexpr int32_t kEnd = 0x23;
inline constexpr int32_t kHome = 0x24;
inline constexpr int32_t kLeft = 0x25;
inline constexpr int32_t kUp = 0x26;
inline constexpr int32_t kRight = 0x27;
inline constexpr int32_t kDown = 0x28;
inline constexpr int32_t kSelect = 0x29;
inline constexpr int32_t kPrint = 0x2A;
inline constexpr int32_t kExecute = 0x2B;
inline constexpr int32_t kSnapshot = 0x2C;  // Print Screen
inline constexpr int32_t kInsert = 0x2D;
inline constexpr int32_t kDelete = 0x2E;
inline constexpr int32_t kHelp = 0x2F;
inline constexpr int32_t kLWin = 0x5B;
inline constexpr int32_t kRWin = 0x5C;
inline constexpr int32_t kApps = 0x5D;
inline constexpr int32_t kSleep = 0x5F;
inline constexpr int32_t kNumpad0 = 0x60;  // to kNumpad0 + 9
inline constexpr int32_t kMultiply = 0x6A;
inline constexpr int32_t kAdd = 0x6B;
inline constexpr int32_t kSubtract = 0x6D;
inline constexpr int32_t kDecimal = 0x6E;
inline constexpr int32_t kDivide = 0x6F;
inline constexpr int32_t kF1 = 0x70;  // to kF1 + 23 (F24)
inline constexpr int32_t kNumLock = 0x90;
inline constexpr int32_t kScroll = 0x91;
inline constexpr int32_t kBrowserBack = 0xA6;
inline constexpr int32_t kBrowserForward = 0xA7;
inline constexpr int32_t kBrowserRefresh = 0xA8;
inline constexpr int32_t kBrowserStop = 0xA9;
inline constexpr int32_t kBrowserSearch = 0xAA;
inline constexpr int32_t kBrowserFavorites = 0xAB;
inline constexpr int32_t kBrowserHome = 0xAC;
inline constexpr int32_t kVolumeMute = 0xAD;
inline constexpr int32_t kVolumeDown = 0xAE;
inline constexpr int32_t kVolumeUp = 0xAF;
inline constexpr int32_t kMediaNextTrack = 0xB0;
inline constexpr int32_t kMediaPrevTrack = 0xB1;
inline constexpr int32_t kMediaStop = 0xB2;
inline constexpr int32_t kMediaPlayPause = 0xB3;
inline constexpr int32_t kLaunchMail = 0xB4;
inline constexpr int32_t kOem1 = 0xBA;  // ;:
inline constexpr int32_t kOemPlus = 0xBB;
inline constexpr int32_t kOemComma = 0xBC;
inline constexpr int32_t kOemMinus = 0xBD;
inline constexpr int32_t kOemPeriod = 0xBE;
inline constexpr int32_t kOem2 = 0xBF;     // /?
inline constexpr int32_t kOem3 = 0xC0;     // `~
inline constexpr int32_t kOem4 = 0xDB;     // [{
inline constexpr int32_t kOem5 = 0xDC;     // \|
inline constexpr int32_t kOem6 = 0xDD;     // ]}
inline constexpr int32_t kOem7 = 0xDE;     // '"
inline constexpr int32_t kOemAttn = 0xF0;  // Eisu
inline constexpr int32_t kOemCopy = 0xF2;  // Hiragana/Katakana
inline constexpr int32_t kOemAuto = 0xF3;  // Zenkaku/Hankaku
inline constexpr int32_t kPlay = 0xFA;
inline constexpr int32_t kZoom = 0xFB;
}  // namespace vk

// The virtual-key code of a Qt key number; keypad tells that the key came from the numeric
// keypad, where digits and operators have codes of their own. 0 for a key without a code.
int32_t VirtualKeyFromQtKey(int qtKey, bool keypad);

// The Qt key number of a virtual-key code and whether it is the keypad's; for a code that
// several keys share, the unshifted key. Key 0 for a code that no key has.
struct QtKey {
    int key = 0;
    bool keypad = false;
};
QtKey QtKeyFromVirtualKey(int32_t virtualKey);

}  // namespace platform
