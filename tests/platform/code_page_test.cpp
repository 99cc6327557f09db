// The code-page converter: Japanese and Western code pages both ways, the substitute for a
// character a code page lacks, the lead-byte table, and a code page ICU does not know.
#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CodePageConverter, ConvertsBothWaysByCodePage) {
    struct Case {
        uint32_t codePage;
        std::u16string text;
        std::string bytes;
    };
    const Case cases[] = {
        {932, u"A\u65E5\u672C\uFF71", "A\x93\xFA\x96\x7B\xB1"},  // ASCII, two kanji, half-width katakana
        {1252, u"caf\u00E9 \u20AC", "caf\xE9 \x80"},
        {65001, u"\u00E4\u65E5", "\xC3\xA4\xE6\x97\xA5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        platform::CodePageConverter converter(c.codePage);
        ASSERT_TRUE(converter.IsValid());
        std::string bytes;
        ASSERT_TRUE(converter.FromUtf16(c.text, bytes));
        EXPECT_EQ(bytes, c.bytes);
        std::u16string text;
        ASSERT_TRUE(converter.ToUtf16(c.bytes, text));
        EXPECT_EQ(text, c.text);
        EXPECT_TRUE(converter.ToUtf16("", text));
        EXPECT_TRUE(text.empty());
    }
}

TEST(CodePageConverter, CharacterTheCodePageLacksBecomesAQuestionMark) {
    platform::CodePageConverter western(1252);
    std::string bytes;
    ASSERT_TRUE(western.FromUtf16(u"a\u65E5b", bytes));
    EXPECT_EQ(bytes, "a?b");
}

TEST(CodePageConverter, LeadBytesOnlyInDoubleByteCodePages) {
    platform::CodePageConverter japanese(932);
    for (int b : {0x81, 0x9F, 0xE0, 0xFC}) EXPECT_TRUE(japanese.IsLeadByte(static_cast<uint8_t>(b))) << b;
    for (int b : {0x00, 0x0A, 0x41, 0x7F, 0x80, 0xA0, 0xA1, 0xDF, 0xFD, 0xFF}) {
        EXPECT_FALSE(japanese.IsLeadByte(static_cast<uint8_t>(b))) << b;
    }
    platform::CodePageConverter western(1252);
    platform::CodePageConverter utf8(65001);
    for (int b = 0; b < 256; ++b) {
        EXPECT_FALSE(western.IsLeadByte(static_cast<uint8_t>(b))) << b;
        EXPECT_FALSE(utf8.IsLeadByte(static_cast<uint8_t>(b))) << b;
    }
}

TEST(CodePageConverter, UnknownCodePageConvertsNothing) {
    platform::CodePageConverter unknown(4242);
    EXPECT_FALSE(unknown.IsValid());
    std::u16string text = u"old";
    std::string bytes = "old";
    EXPECT_FALSE(unknown.ToUtf16("abc", text));
    EXPECT_FALSE(unknown.FromUtf16(u"abc", bytes));
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(unknown.IsLeadByte(0x81));
}

}  // namespace
