// UTF-8 to UTF-16 by ASCII blocks against the same conversion one byte at a time: every sequence
// shape, well-formed or not, at every offset around the block size and at the end of the text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/utf8_assign.h"

namespace {

// The sequences a text may hold besides ASCII, the malformed among them.
const std::vector<std::string>& Sequences() {
    static const std::vector<std::string> sequences = {
        "\xc3\xa4",          // two bytes
        "\xe6\x97\xa5",      // three bytes
        "\xf0\x9f\x98\x80",  // four bytes: a surrogate pair
        "\xef\xbf\xbf",      // the last unit of the first plane
        "\xf4\x8f\xbf\xbf",  // the last code point
        "\xed\xa0\x80",      // an encoded surrogate
        "\xed\xbf\xbf",
        "\xc0\xaf",  // overlong
        "\xe0\x80\xaf",
        "\xf0\x80\x80\xaf",
        "\xf4\x90\x80\x80",  // beyond the last code point
        "\xe6\x97",          // truncated
        "\xf0\x9f\x98",
        "\xc3",
        "\x80",  // a lone continuation byte
        "\xbf\xbf",
        "\xf8\x88\x80\x80\x80",  // five-byte lead
        "\xfe",
        "\xff",
        "\xc3\x41",  // lead followed by ASCII
        "\xe6\x97\x41",
    };
    return sequences;
}

std::u16string Bytewise(const std::string& text) {
    std::u16string out;
    platform::AssignUtf8ToUtf16Bytewise(text, out);
    return out;
}

TEST(Utf8Blocks, PinnedResults) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"abcdefghijklmnopqrstuvwxyz0123456789", u"abcdefghijklmnopqrstuvwxyz0123456789"},
        {"0123456789abcde\xc3\xa4z", u"0123456789abcde\u00e4z"},
        {"0123456789abcdef\xf0\x9f\x98\x80", u"0123456789abcdef\U0001F600"},
        {"0123456789abcdef\xe6\x97", u"0123456789abcdef\ufffd"},
        {"0123456789abcdefgh\xed\xa0\x80!", u"0123456789abcdefgh\ufffd!"},
        {"0123456789abcdefgh\xc0\xaf!", u"0123456789abcdefgh\ufffd!"},
        {"\x7f\x80\x7f", u"\x7f\ufffd\x7f"},
        {"0123456789abcde\xc3", u"0123456789abcde\ufffd"},
    };
    for (const Case& c : cases) {
        std::u16string out;
        platform::AssignUtf8ToUtf16(c.utf8, out);
        EXPECT_EQ(out, c.utf16) << c.utf8;
        EXPECT_EQ(Bytewise(c.utf8), c.utf16) << c.utf8;
    }
}

// Each sequence after 0 to 40 ASCII bytes and before 0 to 20 more, converted into a fresh
// buffer and into buffers that held a longer and a shorter text.
TEST(Utf8Blocks, AgreeWithTheBytewiseConversionAtEveryOffset) {
    int compared = 0;
    for (const std::string& sequence : Sequences()) {
        for (size_t before = 0; before <= 40; ++before) {
            for (size_t after = 0; after <= 20; ++after) {
                std::string text;
                for (size_t k = 0; k < before; ++k) text += static_cast<char>('a' + k % 26);
                text += sequence;
                for (size_t k = 0; k < after; ++k) text += static_cast<char>('0' + k % 10);
                const std::u16string want = Bytewise(text);
                for (const std::u16string& old : {std::u16string(), std::u16string(100, u'z'), std::u16string(u"q")}) {
                    std::u16string out = old;
                    platform::AssignUtf8ToUtf16(text, out);
                    ASSERT_EQ(out, want) << "sequence " << sequence << " before " << before << " after " << after;
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 10000);
}

// Texts of many non-ASCII sequences next to each other and across block boundaries.
TEST(Utf8Blocks, AgreeOnRunsOfSequences) {
    const std::vector<std::string>& sequences = Sequences();
    for (size_t first = 0; first < sequences.size(); ++first) {
        for (size_t second = 0; second < sequences.size(); ++second) {
            for (size_t gap = 0; gap <= 17; ++gap) {
                std::string text = "lead" + sequences[first];
                text.append(gap, 'x');
                text += sequences[second] + sequences[first] + "0123456789abcdefg" + sequences[second];
                std::u16string out;
                platform::AssignUtf8ToUtf16(text, out);
                ASSERT_EQ(out, Bytewise(text)) << text;
            }
        }
    }
}

// Every byte value alone and between ASCII blocks.
TEST(Utf8Blocks, AgreeOnEveryByte) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        for (const std::string& text :
             {one, std::string(16, 'a') + one + std::string(16, 'b'), std::string(31, 'c') + one}) {
            std::u16string out;
            platform::AssignUtf8ToUtf16(text, out);
            ASSERT_EQ(out, Bytewise(text)) << byte;
        }
    }
}

}  // namespace
