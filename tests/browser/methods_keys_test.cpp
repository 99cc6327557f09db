// Key texts to key codes: modifier prefixes and their order, named keys in exact case, and the
// characters of the US layout with their own Shift state.
#include <gtest/gtest.h>

#include <string>

#include "browser/methods/key_texts.h"

namespace {

TEST(KeyTexts, TextsGiveTheirKeyCodes) {
    struct Case {
        std::u16string text;
        uint32_t code;
    };
    const Case cases[] = {
        // Characters: letters, digits, punctuation, with the Shift they need.
        {u"a", 0x41},
        {u"A", 0x141},
        {u"5", 0x35},
        {u"%", 0x135},
        {u")", 0x130},
        {u" ", 0x20},
        {u";", 0xBA},
        {u":", 0x1BA},
        {u"?", 0x1BF},
        {u"\"", 0x1DE},
        {u"{", 0x1DB},
        {u"abc", 0x41},  // only the first character counts
        // Named keys.
        {u"{ENTER}", 0x0D},
        {u"{PAGEDOWN}", 0x22},
        {u"{PRINTSCREEN}", 0x2C},
        {u"{APPS}", 0x5D},
        {u"{F1}", 0x70},
        {u"{F12}", 0x7B},
        // Modifiers, in their fixed order.
        {u"{CTRL}+c", 0x243},
        {u"{SHIFT}+{CTRL}+{F5}", 0x374},
        {u"{SHIFT}+{CTRL}+{ALT}+{DEL}", 0x72E},
        {u"{ALT}+A", 0x541},
        {u"{CTRL}+{SHIFT}+x", 0x3DB},  // "{SHIFT}+x" is the rest: the opening brace with Ctrl
        {u"{CTRL}+{CTRL}+x", 0x3DB},   // each prefix at most once
        // Names and prefixes in another case are no names.
        {u"{f1}", 0x1DB},
        {u"{ctrl}+c", 0x1DB},
        {u"{F13}", 0x1DB},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(browser::KeyTextToKeyCode(c.text), c.code) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(KeyTexts, NothingToPressGivesZeroWithoutModifiers) {
    for (std::u16string_view text : {u"", u"{CTRL}+", u"{SHIFT}+{ALT}+", u"\u3042", u"\u00e9"}) {
        EXPECT_EQ(browser::KeyTextToKeyCode(text), 0u) << text.size();
    }
}

}  // namespace
