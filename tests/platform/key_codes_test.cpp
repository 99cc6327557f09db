// The key table: the codes scripts see for letters, digits, function keys, the keypad, shifted
// punctuation and unknown keys, and the way back from a code to a key. Qt key numbers are
// written as numbers here, as tests see no Qt header.
#include "platform/key_codes.h"

#include <array>
#include <cstdint>

#include <gtest/gtest.h>

namespace {

using platform::QtKeyFromVirtualKey;
using platform::VirtualKeyFromQtKey;

struct KeyCase {
    const char* name;
    int qtKey;
    bool keypad;
    int32_t virtualKey;
};

constexpr std::array kKeyCases{
    KeyCase{"A", 0x41, false, 'A'},
    KeyCase{"Z", 0x5A, false, 'Z'},
    KeyCase{"digit 0", 0x30, false, '0'},
    KeyCase{"digit 7", 0x37, false, '7'},
    KeyCase{"keypad 0", 0x30, true, 0x60},
    KeyCase{"keypad 9", 0x39, true, 0x69},
    KeyCase{"Space", 0x20, false, 0x20},
    KeyCase{"Escape", 0x01000000, false, 0x1B},
    KeyCase{"Tab", 0x01000001, false, 0x09},
    KeyCase{"Shift+Tab", 0x01000002, false, 0x09},
    KeyCase{"Backspace", 0x01000003, false, 0x08},
    KeyCase{"Return", 0x01000004, false, 0x0D},
    KeyCase{"keypad Enter", 0x01000005, true, 0x0D},
    KeyCase{"Delete", 0x01000007, false, 0x2E},
    KeyCase{"Home", 0x01000010, false, 0x24},
    KeyCase{"keypad Home", 0x01000010, true, 0x24},
    KeyCase{"Left", 0x01000012, false, 0x25},
    KeyCase{"Shift", 0x01000020, false, 0x10},
    KeyCase{"Control", 0x01000021, false, 0x11},
    KeyCase{"Alt", 0x01000023, false, 0x12},
    KeyCase{"F1", 0x01000030, false, 0x70},
    KeyCase{"F12", 0x0100003B, false, 0x7B},
    KeyCase{"F24", 0x01000047, false, 0x87},
    KeyCase{"F25", 0x01000048, false, 0},
    KeyCase{"Menu", 0x01000055, false, 0x5D},
    KeyCase{"Henkan", 0x01001123, false, 0x1C},
    KeyCase{"main minus", 0x2D, false, 0xBD},
    KeyCase{"keypad minus", 0x2D, true, 0x6D},
    KeyCase{"main plus (shifted equals)", 0x2B, false, 0xBB},
    KeyCase{"keypad plus", 0x2B, true, 0x6B},
    KeyCase{"main asterisk (shifted 8)", 0x2A, false, '8'},
    KeyCase{"keypad asterisk", 0x2A, true, 0x6A},
    KeyCase{"keypad slash", 0x2F, true, 0x6F},
    KeyCase{"keypad period", 0x2E, true, 0x6E},
    KeyCase{"exclamation (shifted 1)", 0x21, false, '1'},
    KeyCase{"semicolon", 0x3B, false, 0xBA},
    KeyCase{"colon (shifted semicolon)", 0x3A, false, 0xBA},
    KeyCase{"lower-case letter is no key", 0x61, false, 0},
    KeyCase{"unknown", 0x01FFFFFF, false, 0},
    KeyCase{"no key", 0, false, 0},
};

TEST(KeyCodesTest, QtKeysMapToTheVirtualKeyCodesScriptsSee) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VirtualKeyFromQtKey(c.qtKey, c.keypad), c.virtualKey);
    }
}

TEST(KeyCodesTest, EveryCodeAKeyHasLeadsBackToAKeyWithThatCode) {
    int mapped = 0;
    for (int32_t code = 1; code <= 0xFF; ++code) {
        const platform::QtKey key = QtKeyFromVirtualKey(code);
        if (key.key == 0) continue;
        ++mapped;
        SCOPED_TRACE(code);
        EXPECT_EQ(VirtualKeyFromQtKey(key.key, key.keypad), code);
    }
    EXPECT_GT(mapped, 100);
}

TEST(KeyCodesTest, SharedCodesLeadBackToTheUnshiftedMainKey) {
    struct BackCase {
        int32_t virtualKey;
        int qtKey;
        bool keypad;
    };
    const std::array<BackCase, 7> cases{{
        {0x0D, 0x01000004, false},  // Return, not the keypad's Enter
        {0x09, 0x01000001, false},  // Tab, not Shift+Tab
        {'1', 0x31, false},         // the digit, not "!"
        {0xBA, 0x3B, false},        // semicolon, not colon
        {0x6B, 0x2B, true},         // keypad plus
        {0x65, 0x35, true},         // keypad 5
        {0x07, 0, false},           // no key has it
    }};
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.virtualKey);
        const platform::QtKey key = QtKeyFromVirtualKey(c.virtualKey);
        EXPECT_EQ(key.key, c.qtKey);
        EXPECT_EQ(key.keypad, c.keypad);
    }
}

}  // namespace
