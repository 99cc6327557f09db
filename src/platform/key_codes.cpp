// The table between Qt key numbers and virtual-key codes. Letters, digits and function keys go
// by range; every other key is one row. Shifted punctuation (which Qt reports as its own key)
// shares the code of its unshifted key, which comes first so the reverse finds it.
#include "platform/key_codes.h"

#include <QtCore/qnamespace.h>

#include <array>

namespace platform {

namespace {

struct KeyRow {
    int qtKey;
    int32_t virtualKey;
    bool keypad;  // the row holds only for keys from the numeric keypad
};

constexpr std::array kKeyRows{
    // Keypad digits and operators.
    KeyRow{Qt::Key_Asterisk, vk::kMultiply, true},
    KeyRow{Qt::Key_Plus, vk::kAdd, true},
    KeyRow{Qt::Key_Minus, vk::kSubtract, true},
    KeyRow{Qt::Key_Period, vk::kDecimal, true},
    KeyRow{Qt::Key_Comma, vk::kDecimal, true},  // the decimal key of a comma locale
    KeyRow{Qt::Key_Slash, vk::kDivide, true},
    KeyRow{Qt::Key_Enter, vk::kReturn, true},
    // Editing, movement and control.
    KeyRow{Qt::Key_Backspace, vk::kBack, false},
    KeyRow{Qt::Key_Tab, vk::kTab, false},
    KeyRow{Qt::Key_Backtab, vk::kTab, false},  // Shift+Tab
    KeyRow{Qt::Key_Clear, vk::kClear, false},
    KeyRow{Qt::Key_Return, vk::kReturn, false},
    KeyRow{Qt::Key_Enter, vk::kReturn, false},
    KeyRow{Qt::Key_Shift, vk::kShift, false},
    KeyRow{Qt::Key_Control, vk::kControl, false},
    KeyRow{Qt::Key_Alt, vk::kMenu, false},
    KeyRow{Qt::Key_AltGr, vk::kMenu, false},
    KeyRow{Qt::Key_Pause, vk::kPause, false},
    KeyRow{Qt::Key_CapsLock, vk::kCapital, false},
    KeyRow{Qt::Key_Escape, vk::kEscape, false},
    KeyRow{Qt::Key_Space, vk::kSpace, false},
    KeyRow{Qt::Key_PageUp, vk::kPrior, false},
    KeyRow{Qt::Key_PageDown, vk::kNext, false},
    KeyRow{Qt::Key_End, vk::kEnd, false},
    KeyRow{Qt::Key_Home, vk::kHome, false},
    KeyRow{Qt::Key_Left, vk::kLeft, false},
    KeyRow{Qt::Key_Up, vk::kUp, false},
    KeyRow{Qt::Key_Right, vk::kRight, false},
    KeyRow{Qt::Key_Down, vk::kDown, false},
    KeyRow{Qt::Key_Select, vk::kSelect, false},
    KeyRow{Qt::Key_Printer, vk::kPrint, false},
    KeyRow{Qt::Key_Execute, vk::kExecute, false},
    KeyRow{Qt::Key_Print, vk::kSnapshot, false},
    KeyRow{Qt::Key_SysReq, vk::kSnapshot, false},  // Alt+Print Screen
    KeyRow{Qt::Key_Insert, vk::kInsert, false},
    KeyRow{Qt::Key_Delete, vk::kDelete, false},
    KeyRow{Qt::Key_Help, vk::kHelp, false},
    KeyRow{Qt::Key_Super_L, vk::kLWin, false},
    KeyRow{Qt::Key_Meta, vk::kLWin, false},
    KeyRow{Qt::Key_Super_R, vk::kRWin, false},
    KeyRow{Qt::Key_Menu, vk::kApps, false},
    KeyRow{Qt::Key_Sleep, vk::kSleep, false},
    KeyRow{Qt::Key_NumLock, vk::kNumLock, false},
    KeyRow{Qt::Key_ScrollLock, vk::kScroll, false},
    // Japanese input keys.
    KeyRow{Qt::Key_Kanji, vk::kKanji, false},
    KeyRow{Qt::Key_Henkan, vk::kConvert, false},
    KeyRow{Qt::Key_Muhenkan, vk::kNonConvert, false},
    KeyRow{Qt::Key_Eisu_toggle, vk::kOemAttn, false},
    KeyRow{Qt::Key_Hiragana_Katakana, vk::kOemCopy, false},
    KeyRow{Qt::Key_Zenkaku_Hankaku, vk::kOemAuto, false},
    // Browser and media keys.
    KeyRow{Qt::Key_Back, vk::kBrowserBack, false},
    KeyRow{Qt::Key_Forward, vk::kBrowserForward, false},
    KeyRow{Qt::Key_Refresh, vk::kBrowserRefresh, false},
    KeyRow{Qt::Key_Stop, vk::kBrowserStop, false},
    KeyRow{Qt::Key_Search, vk::kBrowserSearch, false},
    KeyRow{Qt::Key_Favorites, vk::kBrowserFavorites, false},
    KeyRow{Qt::Key_HomePage, vk::kBrowserHome, false},
    KeyRow{Qt::Key_VolumeMute, vk::kVolumeMute, false},
    KeyRow{Qt::Key_VolumeDown, vk::kVolumeDown, false},
    KeyRow{Qt::Key_VolumeUp, vk::kVolumeUp, false},
    KeyRow{Qt::Key_MediaNext, vk::kMediaNextTrack, false},
    KeyRow{Qt::Key_MediaPrevious, vk::kMediaPrevTrack, false},
    KeyRow{Qt::Key_MediaStop, vk::kMediaStop, false},
    KeyRow{Qt::Key_MediaTogglePlayPause, vk::kMediaPlayPause, false},
    KeyRow{Qt::Key_MediaPlay, vk::kMediaPlayPause, false},
    KeyRow{Qt::Key_LaunchMail, vk::kLaunchMail, false},
    KeyRow{Qt::Key_Play, vk::kPlay, false},
    KeyRow{Qt::Key_Zoom, vk::kZoom, false},
    // Punctuation of the US layout, the unshifted key first.
    KeyRow{Qt::Key_Semicolon, vk::kOem1, false},
    KeyRow{Qt::Key_Colon, vk::kOem1, false},
    KeyRow{Qt::Key_Equal, vk::kOemPlus, false},
    KeyRow{Qt::Key_Plus, vk::kOemPlus, false},
    KeyRow{Qt::Key_Comma, vk::kOemComma, false},
    KeyRow{Qt::Key_Less, vk::kOemComma, false},
    KeyRow{Qt::Key_Minus, vk::kOemMinus, false},
    KeyRow{Qt::Key_Underscore, vk::kOemMinus, false},
    KeyRow{Qt::Key_Period, vk::kOemPeriod, false},
    KeyRow{Qt::Key_Greater, vk::kOemPeriod, false},
    KeyRow{Qt::Key_Slash, vk::kOem2, false},
    KeyRow{Qt::Key_Question, vk::kOem2, false},
    KeyRow{Qt::Key_QuoteLeft, vk::kOem3, false},
    KeyRow{Qt::Key_AsciiTilde, vk::kOem3, false},
    KeyRow{Qt::Key_BracketLeft, vk::kOem4, false},
    KeyRow{Qt::Key_BraceLeft, vk::kOem4, false},
    KeyRow{Qt::Key_Backslash, vk::kOem5, false},
    KeyRow{Qt::Key_Bar, vk::kOem5, false},
    KeyRow{Qt::Key_BracketRight, vk::kOem6, false},
    KeyRow{Qt::Key_BraceRight, vk::kOem6, false},
    KeyRow{Qt::Key_Apostrophe, vk::kOem7, false},
    KeyRow{Qt::Key_QuoteDbl, vk::kOem7, false},
    // Shifted digits.
    KeyRow{Qt::Key_Exclam, '1', false},
    KeyRow{Qt::Key_At, '2', false},
    KeyRow{Qt::Key_NumberSign, '3', false},
    KeyRow{Qt::Key_Dollar, '4', false},
    KeyRow{Qt::Key_Percent, '5', false},
    KeyRow{Qt::Key_AsciiCircum, '6', false},
    KeyRow{Qt::Key_Ampersand, '7', false},
    KeyRow{Qt::Key_Asterisk, '8', false},
    KeyRow{Qt::Key_ParenLeft, '9', false},
    KeyRow{Qt::Key_ParenRight, '0', false},
};

constexpr int kFunctionKeyCount = 24;

}  // namespace

int32_t VirtualKeyFromQtKey(int qtKey, bool keypad) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return keypad ? vk::kNumpad0 + (qtKey - Qt::Key_0) : static_cast<int32_t>(qtKey);
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<int32_t>(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + kFunctionKeyCount) return vk::kF1 + (qtKey - Qt::Key_F1);
    // A keypad row first for keypad keys; keys that are the same on the keypad (Home, the
    // arrows with Num Lock off) then fall through to the main rows.
    if (keypad) {
        for (const KeyRow& row : kKeyRows) {
            if (row.keypad && row.qtKey == qtKey) return row.virtualKey;
        }
    }
    for (const KeyRow& row : kKeyRows) {
        if (!row.keypad && row.qtKey == qtKey) return row.virtualKey;
    }
    return 0;
}

QtKey QtKeyFromVirtualKey(int32_t virtualKey) {
    if (virtualKey >= '0' && virtualKey <= '9') return QtKey{Qt::Key_0 + (virtualKey - '0'), false};
    if (virtualKey >= 'A' && virtualKey <= 'Z') return QtKey{Qt::Key_A + (virtualKey - 'A'), false};
    if (virtualKey >= vk::kNumpad0 && virtualKey <= vk::kNumpad0 + 9) {
        return QtKey{Qt::Key_0 + (virtualKey - vk::kNumpad0), true};
    }
    if (virtualKey >= vk::kF1 && virtualKey < vk::kF1 + kFunctionKeyCount) {
        return QtKey{Qt::Key_F1 + (virtualKey - vk::kF1), false};
    }
    // The main rows first, so that Return is the main key, not the keypad's Enter.
    for (const KeyRow& row : kKeyRows) {
        if (!row.keypad && row.virtualKey == virtualKey) return QtKey{row.qtKey, false};
    }
    for (const KeyRow& row : kKeyRows) {
        if (row.keypad && row.virtualKey == virtualKey) return QtKey{row.qtKey, true};
    }
    return QtKey{};
}

}  // namespace platform
