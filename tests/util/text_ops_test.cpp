// The text and number helpers of CQGlobal: escapes, truth values, numbers from
// text, comma lists, splitting, patterns, tokens, hex dumps, CRC-16, strict Base64,
// the clamped integer conversions, short decimal texts and digit grouping.
// Object tags are tested with the live-object registry in object_registry_test.cpp.
#include "util/text_ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/crc.hpp>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/string_format.h"
#include "util/global.h"
#include "util/xml_unescape.h"

using platform::String;

namespace {

std::string Utf8(const String& s) { return s.ToUtf8(); }

std::vector<std::string> Utf8(const std::vector<String>& list) {
    std::vector<std::string> out;
    for (const String& s : list) out.push_back(s.ToUtf8());
    return out;
}

// ---- Escapes.

using EscapeFn = String (*)(std::u16string_view);

struct EscapeCase {
    const char* name;
    EscapeFn escape;
    EscapeFn unescape;
    std::u16string_view plain;
    std::u16string_view escaped;
};

TEST(TextEscapes, EachFamilyEscapesAndRoundTrips) {
    const EscapeCase cases[] = {
        {"xml", CQGlobal::EscapeXml, CQGlobal::UnescapeXml, u"a<b & c'd", u"a&lt;b &amp; c&#39;d"},
        {"xml all five", CQGlobal::EscapeXml, CQGlobal::UnescapeXml, u"&\"<>'", u"&amp;&quot;&lt;&gt;&#39;"},
        {"xml entity text", CQGlobal::EscapeXml, CQGlobal::UnescapeXml, u"&lt;", u"&amp;lt;"},
        {"quote comma", CQGlobal::EscapeQuoteComma, CQGlobal::UnescapeQuoteComma, u"say \"a,b\"",
         u"say &quot;a&#44;b&quot;"},
        {"line feed", CQGlobal::EscapeLineFeed, CQGlobal::UnescapeLineFeed, u"one\ntwo\n", u"one&ret;two&ret;"},
        {"quote", CQGlobal::EscapeQuote, CQGlobal::UnescapeQuote, u"\"x\"", u"&quot;x&quot;"},
        {"backslashes", CQGlobal::EscapeBackslashes, CQGlobal::UnescapeBackslashes, u"c:\\new\\data",
         u"c:\\\\new\\\\data"},
        {"backslash then line feed", CQGlobal::EscapeBackslashes, CQGlobal::UnescapeBackslashes, u"a\\\nb",
         u"a\\\\\\nb"},
        {"empty", CQGlobal::EscapeXml, CQGlobal::UnescapeXml, u"", u""},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.escape(c.plain).view(), c.escaped);
        EXPECT_EQ(c.unescape(c.escaped).view(), c.plain);
    }
}

TEST(TextEscapes, UnescapingFollowsItsOrder) {
    // The ampersand comes back last, so an escaped entity text stays an entity text.
    EXPECT_EQ(CQGlobal::UnescapeXml(u"&amp;lt;").view(), u"&lt;");
    EXPECT_EQ(CQGlobal::UnescapeXml(u"&amp;amp;").view(), u"&amp;");
    // References that touch, repeat or are cut short.
    const std::pair<std::u16string_view, std::u16string_view> xml[] = {
        {u"&amp;quot;", u"&quot;"}, {u"&&quot;;", u"&\";"}, {u"&quot&lt;", u"&quot<"},  {u"&amp", u"&amp"},
        {u"&&&amp;&", u"&&&&"},     {u"x&", u"x&"},         {u"&lt;&gt;&#39;", u"<>'"}, {u"end &gt", u"end &gt"},
    };
    for (const auto& [escaped, plain] : xml) EXPECT_EQ(CQGlobal::UnescapeXml(escaped).view(), plain);
    // CR LF and a lone LF both become backslash-n; a lone CR stays.
    EXPECT_EQ(CQGlobal::EscapeBackslashes(u"a\r\nb\nc\rd").view(), u"a\\nb\\nc\rd");
}

// The XML unescape, in a new text and inside a reused buffer, against a plain search and append
// of the five references, on every text of up to four pieces that touch, nest, repeat and cut
// references short.
TEST(TextEscapes, XmlUnescapeAgreesWithAPlainSearch) {
    const auto plain = [](std::u16string_view text) {
        static constexpr std::pair<std::u16string_view, char16_t> kReferences[] = {
            {u"&quot;", u'"'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&#39;", u'\''}, {u"&amp;", u'&'}};
        std::u16string out;
        for (size_t at = 0; at < text.size();) {
            bool replaced = false;
            for (const auto& [reference, unit] : kReferences) {
                if (text.substr(at).starts_with(reference)) {
                    out += unit;
                    at += reference.size();
                    replaced = true;
                    break;
                }
            }
            if (!replaced) out += text[at++];
        }
        return out;
    };
    const std::u16string_view pieces[] = {u"&", u"amp;", u"lt;", u"quot", u";", u"#39;", u"gt", u"x", u"\u00e9"};
    std::vector<std::u16string> texts = {u""};
    for (size_t from = 0, length = 0; length < 4; ++length) {
        const size_t to = texts.size();
        for (size_t i = from; i < to; ++i) {
            for (const std::u16string_view piece : pieces) texts.push_back(texts[i] + std::u16string(piece));
        }
        from = to;
    }
    for (const std::u16string& text : texts) {
        const std::u16string expected = plain(text);
        EXPECT_EQ(expected, CQGlobal::UnescapeXml(text).str()) << String(text).ToUtf8();
        std::u16string buffer = text;
        util::UnescapeXmlInPlace(buffer);
        EXPECT_EQ(expected, buffer) << String(text).ToUtf8();
    }
}

TEST(TextEscapes, BackslashUnescapeIsOnePass) {
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"c:\\\\new", u"c:\\new"},  // an escaped backslash before 'n' is not a line feed
        {u"a\\nb", u"a\nb"},         // backslash-n
        {u"a\\tb", u"a\\tb"},        // any other pair unchanged
        {u"\\\\\\\\", u"\\\\"},      // two escaped backslashes
        {u"end\\", u"end\\"},        // a trailing backslash stays
        {u"x\\\\\\n", u"x\\\n"},     // an escaped backslash, then backslash-n
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(CQGlobal::UnescapeBackslashes(in).view(), out) << Utf8(String(in));
}

TEST(TextEscapes, CStringEscapesAppendAndReverse) {
    String out(u">");
    CQGlobal::EscapeCString(u"\b\t\n\f\r\"\\x\u00e9", out);
    EXPECT_EQ(out.view(), u">\\b\\t\\n\\f\\r\\\"\\\\x\u00e9");

    std::u16string back(u">");
    CQGlobal::UnescapeCString(out.view().substr(1), back);
    EXPECT_EQ(back, u">\b\t\n\f\r\"\\x\u00e9");

    // A backslash before any other character stands for it; a trailing one adds nothing.
    std::u16string other;
    CQGlobal::UnescapeCString(u"\\q\\'\\", other);
    EXPECT_EQ(other, u"q'");
}

// ---- Truth values and numbers.

TEST(TextTruth, StringToBoolReadsWordsThenNumbers) {
    const std::pair<const char16_t*, bool> cases[] = {
        {u"t", true},    {u"T", true},     {u"TRUE", true}, {u"true", true}, {u"f", false},   {u"False", false},
        {u"0.0", false}, {u"2", true},     {u"-0.5", true}, {u"abc", false}, {u"yes", false}, {u"y", false},
        {u"", false},    {nullptr, false}, {u"  7", true},  {u"1e3", true},  {u"tr", false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(CQGlobal::StringToBool(text), expected) << (text ? Utf8(String(text)) : "(null)");
    }
}

TEST(TextTruth, StringToBoolYNAddsYesAndNoLetters) {
    const std::pair<const char16_t*, bool> cases[] = {
        {u"y", true}, {u"Y", true},  {u"n", false}, {u"N", false},    {u"yes", false},
        {u"t", true}, {u"F", false}, {u"3", true},  {nullptr, false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(CQGlobal::StringToBoolYN(text), expected) << (text ? Utf8(String(text)) : "(null)");
    }
}

TEST(TextTruth, TriStateAndChoiceByText) {
    EXPECT_EQ(CQGlobal::FormatTriState(2, u"M", 2, 1).view(), u"M");
    EXPECT_EQ(CQGlobal::FormatTriState(1, u"M", 2, 1).view(), u"T");
    EXPECT_EQ(CQGlobal::FormatTriState(0, u"M", 2, 1).view(), u"F");
    // The mixed value wins when it equals the true value too.
    EXPECT_EQ(CQGlobal::FormatTriState(1, u"M", 1, 1).view(), u"M");

    EXPECT_EQ(CQGlobal::ChooseByText(u"Auto", u"Auto", 1, 2, 3), 1);
    EXPECT_EQ(CQGlobal::ChooseByText(u"auto", u"Auto", 1, 2, 3), 3);
    EXPECT_EQ(CQGlobal::ChooseByText(u"T", u"Auto", 1, 2, 3), 2);
    EXPECT_EQ(CQGlobal::ChooseByText(u"0", u"Auto", 1, 2, 3), 3);
}

TEST(TextNumbers, TextToDoubleReadsWordsHexAndGroupedDecimals) {
    const std::pair<std::u16string_view, double> cases[] = {
        {u"0x1F", 31},
        {u"0XfF", 255},
        {u"0xFFFFFFFF", 4294967295.0},
        {u"0x100000000", 4294967295.0},
        {u"1,000", 1000},
        {u"1,234.5", 1234.5},
        {u"-2.5e2", -250},
        {u"T", 1},
        {u"true", 1},
        {u"F", 0},
        {u"abc", 0},
        {u"0x", 0},
        {u"", 0},
        {u" 12abc", 12},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(CQGlobal::TextToDouble(text), expected) << Utf8(String(text));
}

TEST(TextNumbers, TextToNumberBaseNegatesAfterReading) {
    const std::tuple<std::u16string_view, int, double> cases[] = {
        {u"ff", 16, 255},
        {u"-ff", 16, -255},
        {u"101", 2, 5},
        {u"-1.5", 10, -1.5},
        {u"777", 8, 511},
        {u"zz", 36, 1295},
        {u"FFFFFFFF", 16, 4294967295.0},
        {u"xyz", 10, 0},
    };
    for (const auto& [text, base, expected] : cases) {
        EXPECT_EQ(CQGlobal::TextToNumberBase(text, base), expected) << Utf8(String(text)) << " base " << base;
    }
    // "-0" gives a plain 0, not -0.
    EXPECT_FALSE(std::signbit(CQGlobal::TextToNumberBase(u"-0", 10)));
    EXPECT_FALSE(std::signbit(CQGlobal::TextToNumberBase(u"-0", 16)));
}

// ---- Lists and searching.

TEST(TextLists, FindInCommaListMatchesWholeItemsWithoutCase) {
    const std::tuple<const char16_t*, const char16_t*, int> cases[] = {
        {u"Red,Green,Blue", u"green", 1},
        {u"Red,Green,Blue", u"RED", 0},
        {u"Red,Green,Blue", u"blue", 2},
        {u"Red,Greenish", u"Green", -1},
        {u"Red,Green", u"reen", -1},
        {u"a, b", u"b", -1},
        {u"x,,a", u"a", 2},
        {u"Red,Green", u"", -1},
        {u"Red", nullptr, -1},
        {nullptr, u"a", -1},
        {u"ab,a", u"a", 1},
        {u"a", u"a,b", -1},
    };
    for (const auto& [list, word, expected] : cases) EXPECT_EQ(CQGlobal::FindInCommaList(list, word, -1), expected);
    EXPECT_EQ(CQGlobal::FindInCommaList(String(u"Red,Green"), u"Blue", 7), 7);
}

TEST(TextLists, GetCommaListItemTakesUntrimmedItems) {
    const std::tuple<const char16_t*, int, std::u16string_view> cases[] = {
        {u"a,b,c", 2, u"c"}, {u"a,,c", 1, u""}, {u"a, b ,c", 1, u" b "}, {u"a,b,c", 0, u"a"}, {u"a,b,c", 3, u""},
        {u"a,b", -1, u""},   {u"", 0, u""},     {nullptr, 0, u""},       {u"a,b,", 2, u""},
    };
    for (const auto& [list, index, expected] : cases)
        EXPECT_EQ(CQGlobal::GetCommaListItem(list, index).view(), expected);
    // No fixed buffer: a long item comes back whole.
    const String longItem(2000, u'x');
    EXPECT_EQ(CQGlobal::GetCommaListItem(u"a," + longItem, 1).GetLength(), 2000);
}

TEST(TextLists, SearchesAndCharacterClasses) {
    EXPECT_EQ(CQGlobal::CountChar(u"a,b,,c", u','), 3);
    EXPECT_EQ(CQGlobal::CountChar(u"", u','), 0);
    EXPECT_FALSE(CQGlobal::IsStringNotEmpty(static_cast<const char16_t*>(nullptr)));
    EXPECT_FALSE(CQGlobal::IsStringNotEmpty(u""));
    EXPECT_TRUE(CQGlobal::IsStringNotEmpty(String(u" ")));

    const std::vector<String> list{u"Alpha", u"beta"};
    EXPECT_TRUE(CQGlobal::ContainsString(list, u"beta", CQGlobal::CaseMode::Exact));
    EXPECT_FALSE(CQGlobal::ContainsString(list, u"BETA", CQGlobal::CaseMode::Exact));
    EXPECT_TRUE(CQGlobal::ContainsString(list, u"BETA", CQGlobal::CaseMode::IgnoreCase));
    EXPECT_FALSE(CQGlobal::ContainsString(list, u"bet", CQGlobal::CaseMode::IgnoreCase));

    const std::tuple<std::u16string_view, std::u16string_view, int, int> reverse[] = {
        {u"abcabc", u"bc", -1, 4}, {u"abcabc", u"bc", 5, 4}, {u"abcabc", u"bc", 4, 1}, {u"abcabc", u"x", -1, -1},
        {u"", u"a", -1, -1},       {u"abc", u"abc", 1, 0},   {u"abc", u"c", 99, 2},
    };
    for (const auto& [text, part, length, expected] : reverse) {
        EXPECT_EQ(CQGlobal::ReverseFindSubstring(text, part, length), expected) << length;
    }

    EXPECT_TRUE(CQGlobal::IsIdentifierText(u"My_Prop2"));
    EXPECT_TRUE(CQGlobal::IsIdentifierText(u""));
    EXPECT_FALSE(CQGlobal::IsIdentifierText(u"a-b"));
    EXPECT_FALSE(CQGlobal::IsIdentifierText(u"caf\u00e9"));
    EXPECT_TRUE(CQGlobal::IsHexText(u"09afAF"));
    EXPECT_FALSE(CQGlobal::IsHexText(u"0x1"));
    EXPECT_TRUE(CQGlobal::IsDigitText(u"0123"));
    EXPECT_FALSE(CQGlobal::IsDigitText(u"1.5"));
    EXPECT_FALSE(CQGlobal::IsDigitText(u"\u0663"));  // an Arabic-Indic digit is not a C-locale digit
    EXPECT_TRUE(CQGlobal::IsNumberText(u"-1.5"));
    EXPECT_FALSE(CQGlobal::IsNumberText(u"1e5"));
}

// Every unit value at every place of texts from one unit to past two words, mapped in place and
// into other storage, against the per-unit ASCII mappings; whether a unit changed as reported.
TEST(TextCase, AsciiCaseMapsEveryUnitAtEveryPlaceAsTheUnitMapsDo) {
    for (const bool upper : {true, false}) {
        const auto map = upper ? platform::AsciiToUpper : platform::AsciiToLower;
        for (size_t length = 1; length <= 9; ++length) {
            for (size_t at = 0; at < length; ++at) {
                for (uint32_t unit = 0; unit <= 0xFFFF; ++unit) {
                    // Around the unit, letters of the case that stays, so only it may change.
                    char16_t text[9];
                    char16_t expected[9];
                    char16_t out[9];
                    std::fill(text, text + length, upper ? u'Q' : u'q');
                    text[at] = static_cast<char16_t>(unit);
                    std::transform(text, text + length, expected, map);
                    std::fill(out, out + length, u'#');
                    const bool changed = expected[at] != text[at];
                    const std::u16string_view view(text, length);
                    ASSERT_EQ(util::TextOps::MapAsciiCase(view, out, upper), changed) << unit << " at " << at;
                    ASSERT_TRUE(std::equal(out, out + length, expected)) << unit << " at " << at << " of " << length;
                    ASSERT_EQ(util::TextOps::MapAsciiCase(view, text, upper), changed) << unit << " at " << at;
                    ASSERT_TRUE(std::equal(text, text + length, expected)) << unit << " at " << at << " of " << length;
                }
            }
        }
    }
    char16_t none = u'#';
    EXPECT_FALSE(util::TextOps::MapAsciiCase(std::u16string_view(), &none, true));
    EXPECT_EQ(none, u'#');
}

TEST(TextLists, NameTablesFallBackToTheFirstEntry) {
    static const CQGlobal::NameTableEntry table[] = {
        {u"None", 0}, {u"Left", 1}, {u"Right", 2}, {u"Alias", 1}, {nullptr, 0}};
    EXPECT_EQ(CQGlobal::LookupNameTable(table, u"Right"), 2);
    EXPECT_EQ(CQGlobal::LookupNameTable(table, u"right"), 0);  // exact names only
    EXPECT_EQ(CQGlobal::LookupNameTable(table, u"Up"), 0);
    EXPECT_EQ(std::u16string_view(CQGlobal::LookupValueName(table, 1)), u"Left");
    EXPECT_EQ(std::u16string_view(CQGlobal::LookupValueName(table, 9)), u"None");

    static const CQGlobal::NameTableEntry empty[] = {{nullptr, 5}};
    EXPECT_EQ(CQGlobal::LookupValueName(empty, 5), nullptr);
    EXPECT_EQ(CQGlobal::LookupNameTable(empty, u"x"), 5);
}

TEST(TextLists, PercentPatterns) {
    const std::tuple<std::u16string_view, std::u16string_view, bool> cases[] = {
        {u"abc", u"%b%", true},   {u"abc", u"a%", true},  {u"abc", u"%c", true},   {u"abc", u"%", true},
        {u"abc", u"A%", false},   {u"abc", u"", true},    {u"abc", u"abc", true},  {u"abc", u"ab", false},
        {u"abc", u"%d%", false},  {u"abc", u"%a", false}, {u"", u"%", true},       {u"abc", u"%%", true},
        {u"abc", u"%abc%", true}, {u"a%c", u"a%c", true}, {u"abc", u"a%c", false},
    };
    for (const auto& [text, pattern, expected] : cases) {
        EXPECT_EQ(CQGlobal::MatchPercentPattern(text, pattern), expected) << Utf8(String(pattern));
    }
}

TEST(TextLists, GetNextTokenWalksAText) {
    const char16_t* text = u"alpha;b;;longtoken";
    char16_t buffer[5];
    std::vector<std::u16string> tokens;
    for (const char16_t* p = text; (p = CQGlobal::GetNextToken(p, buffer, 5, u';'));) tokens.emplace_back(buffer);
    // Tokens are cut to the buffer, the empty token comes through, and the walk ends at the end.
    EXPECT_EQ(tokens, (std::vector<std::u16string>{u"alph", u"b", u"", u"long"}));

    EXPECT_EQ(CQGlobal::GetNextToken(nullptr, buffer, 5, u';'), nullptr);
    EXPECT_EQ(CQGlobal::GetNextToken(u"", buffer, 5, u';'), nullptr);
    const char16_t* tail = u"x;";
    EXPECT_EQ(CQGlobal::GetNextToken(tail, buffer, 1, u';'), tail + 2);
    EXPECT_EQ(buffer[0], 0);
}

// ---- Splitting.

TEST(TextSplit, SplitStringKeepsEmptyPieces) {
    using Options = CQGlobal::SplitOptions;
    struct Case {
        const char16_t* text;
        std::u16string_view separator;
        Options options;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {u"a,,b", u",", {}, {"a", "", "b"}},
        {u" a , b ", u",", {.trim = true}, {"a", "b"}},
        {u"a::b::", u"::", {}, {"a", "b", ""}},
        {u"", u",", {}, {""}},
        {u"", u",", {.skipEmpty = true}, {}},
        {u"a,,b", u",", {.skipEmpty = true}, {"a", "", "b"}},  // only an empty text is skipped
        {nullptr, u",", {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<String> out{u"old"};
        CQGlobal::SplitString(c.text, c.separator, out, c.options);
        EXPECT_EQ(Utf8(out), c.pieces) << (c.text ? Utf8(String(c.text)) : "(null)");
    }
}

TEST(TextSplit, SplitStringExSkipsEveryEmptyPiece) {
    using Options = CQGlobal::SplitOptions;
    struct Case {
        std::u16string_view text;
        std::u16string_view separator;
        Options options;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {u"a,,b", u",", {.skipEmpty = true}, {"a", "b"}},
        {u"a,,b", u",", {}, {"a", "", "b"}},
        {u" a , ,b ", u",", {.trim = true, .skipEmpty = true}, {"a", "b"}},
        {u" a , ,b ", u",", {.trim = true}, {"a", "", "b"}},
        {u" whole ", u"", {.trim = true}, {"whole"}},
        {u"  ", u"", {.trim = true, .skipEmpty = true}, {}},
        {u"", u",", {}, {""}},
    };
    for (const Case& c : cases) {
        std::vector<String> out{u"old"};
        CQGlobal::SplitStringEx(c.text, c.separator, out, c.options);
        EXPECT_EQ(Utf8(out), c.pieces) << Utf8(String(c.text));
    }
}

TEST(TextSplit, SplitToStringArrayAppends) {
    std::vector<String> out{u"kept"};
    CQGlobal::SplitToStringArray(u"c:\\work\\\\a\\", u"\\", out);
    EXPECT_EQ(Utf8(out), (std::vector<std::string>{"kept", "c:", "work", "", "a", ""}));

    out.clear();
    CQGlobal::SplitToStringArray(u"c:\\work\\", u"\\", out, CQGlobal::LastPiece::DropIfEmpty);
    EXPECT_EQ(Utf8(out), (std::vector<std::string>{"c:", "work"}));
    CQGlobal::SplitToStringArray(u"x", u"\\", out, CQGlobal::LastPiece::DropIfEmpty);
    CQGlobal::SplitToStringArray(u"", u"\\", out);
    EXPECT_EQ(Utf8(out), (std::vector<std::string>{"c:", "work", "x"}));
}

// ---- Dumps, checksums and Base64.

TEST(TextCodes, HexDumpOfEachElementSize) {
    const uint8_t bytes[] = {1, 171};
    const uint16_t words[] = {0x1234, 0xABCD};
    const uint32_t dwords[] = {0xDEADBEEF, 7};
    using S = CQGlobal::HexSpacing;
    EXPECT_EQ(CQGlobal::FormatHexDump(bytes, 2, 1, S::Blanks).view(), u"01 AB");
    EXPECT_EQ(CQGlobal::FormatHexDump(bytes, 2, 1, S::Packed).view(), u"01AB");
    EXPECT_EQ(CQGlobal::FormatHexDump(words, 2, 2, S::Blanks).view(), u"1234 ABCD");
    EXPECT_EQ(CQGlobal::FormatHexDump(dwords, 2, 4, S::Packed).view(), u"DEADBEEF00000007");
    EXPECT_EQ(CQGlobal::FormatHexDump(bytes, 2, 3, S::Blanks).view(), u"");
    EXPECT_EQ(CQGlobal::FormatHexDump(bytes, 0, 1, S::Blanks).view(), u"");
}

TEST(TextCodes, Crc16ModbusIsByteSwapped) {
    const char check[] = "123456789";
    EXPECT_EQ(CQGlobal::Crc16Modbus(check, 9), 0x374B);
    EXPECT_EQ(CQGlobal::Crc16Modbus(check, 0), 0xFFFF);
    EXPECT_EQ(CQGlobal::Crc16Modbus(nullptr, -1), 0xFFFF);
}

TEST(TextCodes, Crc16ModbusAgreesWithBoostOnRandomBuffers) {
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int size : {1, 2, 3, 7, 64, 255, 1000, 4096}) {
        std::vector<uint8_t> data(static_cast<size_t>(size));
        for (auto& b : data) b = static_cast<uint8_t>(byte(random));
        boost::crc_optimal<16, 0x8005, 0xFFFF, 0, true, true> reference;
        reference.process_bytes(data.data(), data.size());
        const uint16_t crc = reference.checksum();
        EXPECT_EQ(CQGlobal::Crc16Modbus(data.data(), size), static_cast<uint16_t>((crc >> 8) | (crc << 8))) << size;
    }
}

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(TextCodes, Base64EncodesWithPadding) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Man", "TWFu"}, {"Ma", "TWE="}, {"M", "TQ=="}, {"", ""}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(CQGlobal::EncodeBase64(Bytes(plain)), encoded);
        EXPECT_EQ(CQGlobal::DecodeBase64(encoded), Bytes(plain)) << encoded;
    }
}

TEST(TextCodes, Base64DecodesStrictly) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"TWE", ""},         // length not a multiple of 4
        {"TW=u", ""},        // padding inside a group
        {"=WFu", ""},        // padding first
        {"T=Fu", ""},        // padding second
        {"TW?u", ""},        // outside the alphabet
        {"TWFuTW?u", ""},    // a bad group later spoils all of it
        {"TWFu\r\nTW", ""},  // no line breaks
        {"TWE=TWFu", "Ma"},  // a padded group ends the decoding
        {"TQ==????", "M"},   // what follows it is not read
        {"TWFuTWFu", "ManMan"},
    };
    for (const auto& [encoded, plain] : cases) EXPECT_EQ(CQGlobal::DecodeBase64(encoded), Bytes(plain)) << encoded;
}

TEST(TextCodes, Base64RoundTripsRandomBytes) {
    std::mt19937 random(99);
    for (size_t size = 0; size < 40; ++size) {
        std::vector<uint8_t> data(size);
        for (auto& b : data) b = static_cast<uint8_t>(random());
        const std::string text = CQGlobal::EncodeBase64(data);
        EXPECT_EQ(text.size(), (size + 2) / 3 * 4);
        EXPECT_EQ(CQGlobal::DecodeBase64(text), data) << size;
    }
}

// ---- Numbers.

TEST(TextNumbers, DoubleToIntegerClampsToZeroOutsideTheRange) {
    EXPECT_EQ(CQGlobal::DoubleToLong(2147483647.0), 2147483647);
    EXPECT_EQ(CQGlobal::DoubleToLong(2147483647.5), 0);
    EXPECT_EQ(CQGlobal::DoubleToLong(-2147483648.0), INT32_MIN);
    EXPECT_EQ(CQGlobal::DoubleToLong(-2147483648.5), 0);
    EXPECT_EQ(CQGlobal::DoubleToLong(-2.7), -2);
    EXPECT_EQ(CQGlobal::DoubleToLong(NAN), 0);
    EXPECT_EQ(CQGlobal::DoubleToLong(INFINITY), 0);
    EXPECT_EQ(CQGlobal::DoubleToULong(4294967295.0), 4294967295u);
    EXPECT_EQ(CQGlobal::DoubleToULong(4294967296.0), 0u);
    EXPECT_EQ(CQGlobal::DoubleToULong(-0.5), 0u);
    EXPECT_EQ(CQGlobal::DoubleToByte(255), 255);
    EXPECT_EQ(CQGlobal::DoubleToByte(255.5), 0);
    EXPECT_EQ(CQGlobal::DoubleToByte(-0.5), 0);
    EXPECT_EQ(CQGlobal::DoubleToByte(0.9), 0);
    EXPECT_EQ(CQGlobal::DoubleToSByte(-128.9), 0);
    EXPECT_EQ(CQGlobal::DoubleToSByte(-128), -128);
    EXPECT_EQ(CQGlobal::DoubleToSByte(127.9), 0);
    EXPECT_EQ(CQGlobal::DoubleToShort(-32768), -32768);
    EXPECT_EQ(CQGlobal::DoubleToShort(32767.2), 0);
    EXPECT_EQ(CQGlobal::DoubleToUShort(65535), 65535);
    EXPECT_EQ(CQGlobal::DoubleToUShort(65535.5), 0);
}

TEST(TextNumbers, DoubleToStringDropsTrailingZeros) {
    const std::pair<double, std::u16string_view> cases[] = {
        {0.1, u"0.1"},
        {-3, u"-3"},
        {1e-9, u"0"},
        {1.5, u"1.5"},
        {2, u"2"},
        {100, u"100"},
        {123456789.123456789, u"123456789.12345679"},
        {-1e-9, u"0"},
        {-0.0, u"0"},
        {1e20, u"100000000000000000000"},
        {0.123456789, u"0.12345679"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(CQGlobal::DoubleToString(value).view(), text) << value;
    EXPECT_EQ(CQGlobal::FloatToString(0.5f).view(), u"0.5");
    EXPECT_EQ(CQGlobal::FloatToString(0.1f).view(), u"0.1");  // 0.100000001490116 at eight decimals
}

// The short decimal text is "%.8f" through the formatter itself with the fraction's trailing zeros
// cut, for every kind of double.
TEST(TextNumbers, DoubleToStringIsTheEightDecimalFormatWithoutTrailingZeros) {
    const auto reference = [](double value) {
        std::u16string text = platform::Format(u"%.8f", value).str();
        if (text.find(u'.') != std::u16string::npos) {
            while (text.back() == u'0') text.pop_back();
            if (text.back() == u'.') text.pop_back();
        }
        return text == u"-0" ? std::u16string(u"0") : text;
    };
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.0,
                                  0.5,
                                  -0.5,
                                  1.0 / 512,
                                  -3.0 / 512,
                                  5e-9,
                                  -5e-9,
                                  0.5e-8,
                                  1.5e-8,
                                  1.0e-8,
                                  0.000000015,
                                  0.000000005,
                                  1e-300,
                                  4e-324,
                                  4.9e-324,
                                  1e300,
                                  1e308,
                                  -1e308,
                                  -1.7e308,
                                  0.125,
                                  0.1,
                                  2.675,
                                  2.675e-3,
                                  99.995,
                                  -9999.5,
                                  1234.56789012,
                                  123456.0625,
                                  16777215.99999999,
                                  16777216.5,
                                  999999999999999.0,
                                  1e15,
                                  -1e15,
                                  1e15 + 0.3,
                                  1e15 + 0.5,
                                  9007199254740993.0,
                                  1e22,
                                  NAN,
                                  -NAN,
                                  INFINITY,
                                  -INFINITY};
    // Any bit pattern, and numbers of every scale with few significant decimals (whole ones too).
    std::mt19937_64 random(7);
    for (int i = 0; i < 2000; ++i) {
        const uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
        values.push_back(std::ldexp(static_cast<double>(bits >> 11), static_cast<int>(i % 80) - 100));
        const double magnitude = std::ldexp(1.0, static_cast<int>(random() % 120) - 40);
        const double scaled = (static_cast<double>(random() % 2000001) - 1000000.0) / 1000000.0 * magnitude;
        values.push_back(scaled);
        values.push_back(std::round(scaled));
    }
    for (const double value : values) {
        EXPECT_EQ(platform::Utf16ToUtf8(CQGlobal::DoubleToString(value).view()),
                  platform::Utf16ToUtf8(reference(value)))
            << value;
    }
}

TEST(TextNumbers, RoundingAndLastDigitSteps) {
    EXPECT_EQ(CQGlobal::RoundToSixDecimals(1.23456789), 1.234568);
    EXPECT_EQ(CQGlobal::RoundToSixDecimals(-2.0000004), -2.0);

    EXPECT_NEAR(CQGlobal::IncrementLastDigit(1.25), 1.26, 1e-12);
    EXPECT_EQ(CQGlobal::IncrementLastDigit(2), 3);
    EXPECT_NEAR(CQGlobal::IncrementLastDigit(-1.5), -1.4, 1e-12);
    EXPECT_NEAR(CQGlobal::IncrementLastDigit(0.000001), 0.000002, 1e-15);
    // Below the sixth decimal "%f" writes 0, which has no decimals left.
    EXPECT_NEAR(CQGlobal::IncrementLastDigit(1e-7), 1 + 1e-7, 1e-12);

    EXPECT_EQ(CQGlobal::ScaleAtLeastOne(3, 0.2), 1);
    EXPECT_EQ(CQGlobal::ScaleAtLeastOne(3, 1.5), 4);
    EXPECT_EQ(CQGlobal::ScaleAtLeastOne(10, 2), 20);
    EXPECT_EQ(CQGlobal::ScaleAtLeastOne(0, 5), 1);
}

TEST(TextNumbers, DigitGrouping) {
    const std::tuple<std::u16string_view, uint32_t, std::u16string_view> cases[] = {
        {u"-1234567.891", 3, u"-1,234,567.891"},
        {u"1234567.891", 32, u"12,34,567.891"},
        {u"123456789", 32, u"12,34,56,789"},
        {u"+1234", 3, u"+1,234"},
        {u"123", 3, u"123"},
        {u"1234", 3, u"1,234"},
        {u"0", 3, u"0"},
        {u"12345", 0, u"12345"},
        {u"1234567", 2, u"1,23,45,67"},
        {u"12a", 3, u"12a"},
        {u".5", 3, u".5"},
        {u"-", 3, u"-"},
        {u"1.2.3", 3, u"1.2.3"},
        {u"123456", 33, u"123456"},  // not a grouping
    };
    for (const auto& [text, grouping, expected] : cases) {
        EXPECT_EQ(CQGlobal::InsertDigitGrouping(text, grouping).view(), expected)
            << Utf8(String(text)) << " " << grouping;
    }
    // Grouped digits that would not fit 256 characters come back unchanged.
    const String digits(200, u'9');
    EXPECT_EQ(CQGlobal::InsertDigitGrouping(digits, 3), digits);
    EXPECT_EQ(CQGlobal::InsertDigitGrouping(String(180, u'9'), 3).GetLength(), 180 + 59);
}

}  // namespace
