// The character properties of the text rules: letters, digits and the display width of East
// Asian text, full-width and wide counting 2.
#include "platform/char_properties.h"

#include <gtest/gtest.h>

namespace {

TEST(CharProperties, WidthLetterAndDigit) {
    const struct {
        char32_t c;
        uint32_t width;
        bool letter;
        bool digit;
    } cases[] = {
        {U'A', 1, true, false},
        {U'7', 1, false, true},
        {U' ', 1, false, false},
        {U'\u00E9', 1, true, false},   // é
        {U'\u3042', 2, true, false},   // あ
        {U'\u4E2D', 2, true, false},   // 中
        {U'\uFF71', 1, true, false},   // half-width katakana ｱ
        {U'\uFF21', 2, true, false},   // full-width Ａ
        {U'\uFF17', 2, false, true},   // full-width ７
        {U'\u0667', 1, false, true},   // Arabic-Indic seven
        {U'\u3000', 2, false, false},  // ideographic space
        {U'\U00020000', 2, true, false},
        {U'\U0001F600', 2, false, false},
        {char32_t{0xD800}, 1, false, false},  // a lone surrogate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<uint32_t>(c.c));
        EXPECT_EQ(platform::GetCharacterWidth(c.c), c.width);
        EXPECT_EQ(platform::IsUnicodeLetter(c.c), c.letter);
        EXPECT_EQ(platform::IsUnicodeDigit(c.c), c.digit);
    }
}

}  // namespace
