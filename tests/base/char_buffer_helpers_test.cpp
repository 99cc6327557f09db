// Character-buffer helpers: searches, comparisons, copies and numbers in any base, one table each.
#include "base/char_buffer_helpers.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(CharBufferHelpersTest, SearchesAndComparisons) {
    struct Case {
        const char* what;
        int actual;
        int expected;
    } cases[] = {
        {"n 1 from the start", FindCharN(u"a,b,a,c", u'a', 1, true), 4},
        {"n 1 from the end", FindCharN(u"a,b,a,c", u'a', 1, false), 0},
        {"n 0 from the end", FindCharN(u"a,b,a,c", u'a', 0, false), 4},
        {"fewer occurrences", FindCharN(u"a,b,a,c", u'a', 2, true), -1},
        {"empty text", FindCharN(u"", u'a', 0, true), -1},
        {"null text", FindCharN(nullptr, u'a', 0, true), -1},
        {"first of set", FindFirstOf(u"hello", u"ol"), 2},
        {"none of set", FindFirstOf(u"hello", u"xyz"), -1},
        {"empty set", FindFirstOf(u"hello", u""), -1},
        {"contains any", ContainsAnyOf(u"hello", u"zo"), 1},
        {"contains none", ContainsAnyOf(u"hello", u"z"), 0},
        {"contains in empty", ContainsAnyOf(u"", u"z"), 0},
        {"equal", StrEqual(u"abc", u"abc"), 1},
        {"equal differs", StrEqual(u"abc", u"abd"), 0},
        {"equal null", StrEqual(nullptr, u""), 0},
        {"equal n 2", StrEqualN(u"abc", u"abd", 2), 1},
        {"equal n 3", StrEqualN(u"abc", u"abd", 3), 0},
        {"equal n 0", StrEqualN(u"abc", u"xyz", 0), 1},
        {"equal shorter", StrEqualN(u"ab", u"abc", 3), 0},
        {"equal both short", StrEqualN(u"ab", u"ab", 5), 1},
        {"compare equal", StrCompare(u"abc", u"abc"), 0},
        {"compare greater", StrCompare(u"abd", u"abc"), 1},
        {"compare less", StrCompare(u"ab", u"abc"), -1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(CharBufferHelpersTest, Copies) {
    struct Case {
        const char* what;
        int (*copy)(char16_t*, const char16_t*);
        int result;
        std::u16string text;  // the destination afterwards, up to its terminator
    } cases[] = {
        {"copy n 0", [](char16_t* d, const char16_t* s) { return StrCopyN(d, s, 0, false); }, 5, u"hello"},
        {"copy n 3 terminated", [](char16_t* d, const char16_t* s) { return StrCopyN(d, s, 3, true); }, 3, u"hel"},
        {"copy n 3 open", [](char16_t* d, const char16_t* s) { return StrCopyN(d, s, 3, false); }, 3, u"helXXXX"},
        {"copy n below 0", [](char16_t* d, const char16_t* s) { return StrCopyN(d, s, -1, true); }, 0, u""},
        {"max 0", [](char16_t* d, const char16_t* s) { return StrCopyMax(d, s, 0, false); }, 5, u"hello"},
        {"max 3", [](char16_t* d, const char16_t* s) { return StrCopyMax(d, s, 3, true); }, 3, u"hel"},
        {"max beyond", [](char16_t* d, const char16_t* s) { return StrCopyMax(d, s, 50, true); }, 5, u"hello"},
        {"max below 0", [](char16_t* d, const char16_t* s) { return StrCopyMax(d, s, -4, false); }, 0, u"XXXXXXX"},
        {"left", [](char16_t* d, const char16_t* s) { return StrLeft(d, s, 2); }, 2, u"he"},
        {"left beyond", [](char16_t* d, const char16_t* s) { return StrLeft(d, s, 9); }, 5, u"hello"},
        {"right", [](char16_t* d, const char16_t* s) { return StrRight(d, s, 3); }, 3, u"llo"},
        {"right beyond", [](char16_t* d, const char16_t* s) { return StrRight(d, s, 9); }, 5, u"hello"},
        {"before char",
         [](char16_t* d, const char16_t* s) {
             CopyBeforeChar(d, s, u'l');
             return 0;
         },
         0, u"he"},
        {"before missing",
         [](char16_t* d, const char16_t* s) {
             CopyBeforeChar(d, s, u'z');
             return 0;
         },
         0, u"hello"},
        {"before first",
         [](char16_t* d, const char16_t* s) {
             CopyBeforeChar(d, s, u'h');
             return 0;
         },
         0, u""},
        {"after char",
         [](char16_t* d, const char16_t* s) {
             CopyAfterChar(d, s, u'l');
             return 0;
         },
         0, u"lo"},
        {"after missing",
         [](char16_t* d, const char16_t* s) {
             CopyAfterChar(d, s, u'z');
             return 0;
         },
         0, u""},
    };
    for (const Case& c : cases) {
        char16_t buffer[16] = u"XXXXXXXXXXXXXXX";
        buffer[7] = 0;
        EXPECT_EQ(c.copy(buffer, u"hello"), c.result) << c.what;
        EXPECT_EQ(std::u16string(buffer), c.text) << c.what;
    }

    struct StripCase {
        const char16_t* text;
        const char16_t* expected;
    } strips[] = {{u"\"abc\"", u"abc"}, {u"\"abc", u"abc"}, {u"abc\"", u"abc"},
                  {u"\"", u""},         {u"", u""},         {u"abc", u"abc"}};
    for (const StripCase& c : strips) {
        std::u16string text(c.text);
        text.push_back(0);
        StripEnclosingChars(text.data(), u'"', u'"');
        EXPECT_EQ(std::u16string(text.c_str()), c.expected);
    }
}

TEST(CharBufferHelpersTest, NumbersInAnyBase) {
    struct DigitCase {
        char16_t ch;
        int16_t base;
        int expected;
    } digits[] = {{u'1', 2, 1},  {u'2', 2, 0},  {u'9', 10, 1}, {u'a', 10, 0}, {u'f', 16, 1}, {u'F', 16, 1},
                  {u'g', 16, 0}, {u'z', 36, 1}, {u'0', 1, 0},  {u'{', 36, 0}, {u'{', 37, 1}};
    for (const DigitCase& c : digits) EXPECT_EQ(IsDigitOfBase(c.ch, c.base), c.expected) << char(c.ch) << c.base;

    struct TextCase {
        const char16_t* text;
        bool minus;
        bool point;
        int expected;
    } texts[] = {{u"-12.5", true, true, 1}, {u"1-2", true, true, 0},   {u"", false, false, 1},
                 {u"-", true, false, 1},    {u"5.", false, true, 1},   {u".5", true, true, 0},
                 {u"-.5", true, true, 0},   {u"1.2.3", true, true, 0}, {u"-1", false, false, 0},
                 {u"1.5", true, false, 0},  {u"ff", false, false, 0}};
    for (const TextCase& c : texts)
        EXPECT_EQ(IsNumberTextOfBase(c.text, 10, c.minus, c.point), c.expected) << std::u16string(c.text).size();
    EXPECT_EQ(IsNumberTextOfBase(u"-fF.0", 16, true, true), 1);

    struct ToTextCase {
        uint32_t value;
        int16_t width;
        int16_t base;
        const char16_t* text;
        int result;
    } toText[] = {{255, -1, 16, u"FF", 2}, {255, 4, 16, u"00FF", 4}, {255, 1, 16, u"F", 1},
                  {0, -1, 10, u"0", 1},    {5, -1, 2, u"101", 3},    {0xFFFFFFFFu, -1, 2, nullptr, 32},
                  {7, 30, 10, u"", 0},     {7, 0, 10, u"", 0},       {7, -2, 10, u"", 0},
                  {7, 3, 1, u"", 0},       {35, -1, 36, u"Z", 1}};
    for (const ToTextCase& c : toText) {
        char16_t buffer[40] = u"junk";
        EXPECT_EQ(NumberToText(buffer, c.value, c.width, c.base), c.result) << c.value;
        if (c.text) {
            EXPECT_EQ(std::u16string(buffer), c.text) << c.value;
        }
    }

    struct FromTextCase {
        const char16_t* text;
        int16_t base;
        uint32_t expected;
    } fromText[] = {{u"ff", 16, 255},       {u"FF", 16, 255}, {u"12345678901", 10, 0},
                    {u"1:2", 16, 0},        {u"", 10, 0},     {u"4294967295", 10, 4294967295u},
                    {u"4294967296", 10, 0}, {u"101", 2, 5},   {u"2", 2, 0}};
    for (const FromTextCase& c : fromText) EXPECT_EQ(TextToNumber(c.text, c.base), c.expected);

    struct PowerCase {
        int32_t n;
        uint32_t expected;
    } powers[] = {{-3, 1}, {0, 1}, {1, 10}, {9, 1000000000u}, {10, 1410065408u}, {40, 0}};
    for (const PowerCase& c : powers) EXPECT_EQ(PowerOfTen(c.n), c.expected) << c.n;
}

}  // namespace
