// Number texts and base conversions called by name: fixed-point texts with padding, sign,
// grouping, prefix and suffix; three-digit exponents; hexadecimal, octal and binary both ways;
// integer truncation and remainders with a cyclic divisor.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <limits>
#include <string>
#include <vector>

#include "builtins/builtin_dispatch_helpers.h"
#include "platform/string_format.h"
#include "strings_test_support.h"
#include "support/scoped_locale.h"

namespace builtins {
namespace {

using test::Args;
using test::CallOutcome;
using test::CallText;
using test::JoinTexts;
using test::NoneValue;
using test::Numbers;
using test::Texts;

using test::TextCase;

void RunCases(const std::vector<TextCase>& cases, CNValue::Kind kind) { test::ExpectTextCases(cases, kind); }

CNValue N(double n) { return CNValue(n); }
CNValue B(bool b) { return CNValue(b); }
CNValue T(std::u16string_view t) { return CNValue(t); }

TEST(NumberTexts, CNumStrPadsSignsGroupsAndSurrounds) {
    RunCases(
        {
            {u"CNumStr", {N(3.14159), N(2)}, u"3.14"},
            {u"CNumStr", {N(3.14159)}, u"3"},
            {u"CNumStr", {N(2.4), N(-3)}, u"2"},  // negative decimals count as 0
            {u"CNumStr", {N(3.14159), N(2), N(8)}, u"    3.14"},
            {u"CNumStr", {N(3.14159), N(2), N(8), B(false)}, u"00003.14"},
            {u"CNumStr", {N(3.14159), N(2), N(0), B(true), B(true)}, u"+3.14"},
            {u"CNumStr", {N(3.14159), N(2), N(8), B(false), B(true)}, u"+0003.14"},
            {u"CNumStr", {N(-0.001), N(2)}, u"0.00"},
            {u"CNumStr", {N(0.001), N(2), N(0), B(true), B(true)}, u"0.00"},
            {u"CNumStr", {N(-0.001), N(2), N(8), B(false)}, u"0000.00"},  // sign dropped: one short of the width
            {u"CNumStr", {N(-0.001), N(2), N(8)}, u"   -0.00"},           // blanks first: the sign stays
            {u"CNumStr", {N(-2.5), N(1)}, u"-2.5"},
            {u"CNumStr", {N(1234567.891), N(2), N(0), B(true), B(false), T(u""), T(u""), B(true)}, u"1,234,567.89"},
            {u"CNumStr",
             {N(-1234567.891), N(2), N(0), B(true), B(false), T(u"$"), T(u" kW"), B(true)},
             u"$-1,234,567.89 kW"},
            {u"CNumStr", {N(12), N(0), N(0), B(true), B(false), NoneValue()}, u"N/A12"},
            {u"CNumStr", {N(7), N(1), N(0), B(true), B(false), T(u""), T(u" kW")}, u"7.0 kW"},
            {u"NS", {T(u"12.5"), N(3)}, u"12.500"},
            {u"NS", {Numbers({1, 22.26}), N(1)}, u"1.0|22.3"},
        },
        CNValue::Kind::String);
}

// Every decimals, width and flag combination over the hard numbers (halves that round to even,
// the edges of exact integers, subnormals, signed zeros, non-finite ones, widths either side of
// what fits a short buffer) writes the formatter's "%f" text, a leading zero's sign taken off.
TEST(NumberTexts, CNumStrWritesWhatTheFormatterWrites) {
    const double values[] = {0.0,
                             -0.0,
                             0.5,
                             1.5,
                             2.5,
                             -2.5,
                             0.125,
                             0.375,
                             1.005,
                             2.675,
                             -0.004,
                             1e-7,
                             -1e-7,
                             4.9e-324,
                             -4.9e-324,
                             1.0 / 3.0,
                             123456.789,
                             999.9996,
                             9007199254740991.0,
                             9007199254740992.0,
                             -9007199254740994.0,
                             1e15 + 0.5,
                             1844.6744073709551615,
                             1e20,
                             -1e300,
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (const int32_t decimals : {-2, 0, 1, 2, 3, 8, 15, 17, 19, 20, 25}) {
        for (const int32_t width : {-3, 0, 5, 12, 40, 41, 60}) {
            for (const bool zeroPadded : {false, true}) {
                for (const bool plusSign : {false, true}) {
                    std::string ascii = "%";
                    if (plusSign) ascii += '+';
                    if (zeroPadded && width > 0) ascii += '0';
                    if (width > 0) ascii += std::to_string(width);
                    ascii += "." + std::to_string(std::max(decimals, 0)) + "f";
                    const std::u16string conversion(ascii.begin(), ascii.end());
                    for (const double v : values) {
                        platform::String expected = platform::Format(conversion, v);
                        if (IsSignedZeroText(expected.view())) expected = expected.Mid(1);
                        Args args{N(v), N(decimals), N(width), B(!zeroPadded), B(plusSign)};
                        const auto outcome = CallText(u"CNumStr", args);
                        EXPECT_EQ(JoinTexts(outcome.result), expected.str()) << ascii << " of " << v;
                    }
                }
            }
        }
    }
}

TEST(NumberTexts, CNumStrIgnoresTheProcessLocale) {
    // A process locale with a decimal comma (when the system has one) changes nothing.
    const testsupport::ScopedLocale german(LC_NUMERIC, "de_DE.UTF-8");
    RunCases({{u"CNumStr", {N(1.5), N(2)}, u"1.50"}, {u"CNumToExp", {N(1.5), N(1)}, u"1.5e+000"}},
             CNValue::Kind::String);
}

TEST(NumberTexts, CNumToExpWritesThreeExponentDigits) {
    RunCases(
        {
            {u"CNumToExp", {N(0)}, u"0.000000e+000"},
            {u"CNumToExp", {N(1500)}, u"1.500000e+003"},
            {u"CNumToExp", {N(-12345), N(2), B(true)}, u"-1.23E+004"},
            {u"CNumToExp", {N(0.00012), N(1)}, u"1.2e-004"},
            {u"CNumToExp", {N(1e100), N(0)}, u"1e+100"},
            {u"CNumToExp", {N(1e-300), N(-2)}, u"1e-300"},
        },
        CNValue::Kind::String);
}

TEST(NumberTexts, HexOctalAndBinaryTexts) {
    RunCases(
        {
            {u"CNumToHex", {N(255)}, u"FF"},
            {u"CNumToHex", {N(255), N(4)}, u"00FF"},
            {u"CNumToHex", {N(255), N(4), B(true)}, u"  FF"},
            {u"CNumToHex", {N(255), N(12)}, u"0000000000FF"},
            {u"CNumToHex", {N(255), N(0), B(false), B(false)}, u"ff"},
            {u"CNumToHex", {N(-1)}, u"0"},
            {u"CNumToHex", {N(4294967295.0)}, u"FFFFFFFF"},
            {u"CNumToHex", {N(10.9)}, u"A"},
            {u"CNumToHex", {Numbers({16, 4294967296.0})}, u"10|0"},
            {u"CNumToOct", {N(8)}, u"10"},
            {u"CNumToOct", {N(8), N(4)}, u"0010"},
            {u"CNumToOct", {N(8), N(4), B(true)}, u"  10"},
            {u"CNumToBin", {N(5), N(8)}, u"00000101"},
            {u"CNumToBin", {N(5), N(8), B(true)}, u"     101"},
            {u"CNumToBin", {N(5), N(2)}, u"101"},
            {u"CNumToBin", {N(0)}, u"0"},
            {u"CNumToBin", {N(4294967295.0)}, u"11111111111111111111111111111111"},
            {u"CNumToBin", {N(-3)}, u"0"},
        },
        CNValue::Kind::String);
    Args huge{N(1), N(2147483647.0)};
    EXPECT_EQ(CallText(u"CNumToBin", huge).result.GetText().GetLength(), 65536);
}

TEST(NumberTexts, BaseTextsReadAsUnsigned32BitNumbers) {
    RunCases(
        {
            {u"CHexToNum",
             {Texts({u"ff", u"0xFF", u" FF ", u"G1", u"-1", u"1FFFFFFFF", u""})},
             u"255|255|255|0|4294967295|4294967295|0"},
            {u"CHexToNum", {N(10)}, u"16"},  // a number is read from its display text
            {u"COctToNum", {Texts({u"17", u"8", u"-1", u"0x7"})}, u"15|0|4294967295|0"},
            {u"CBinToNum", {Texts({u"101", u"2", u"-1", u"1012"})}, u"5|0|4294967295|5"},
            {u"CInt", {Numbers({-2.9, 2.9, 2147483648.0, -2147483648.0})}, u"-2|2|0|-2147483648"},
            {u"CInt", {T(u"7.5")}, u"7"},
        },
        CNValue::Kind::Number);
}

// A function of one element replaces whatever the result held (a text with quality, time and the
// placeholder flag, an array, a map) with exactly what a fresh value of its answer is, as the
// general path's assignment leaves it.
TEST(NumberTexts, AOneElementAnswerReplacesTheWholeResult) {
    CNValue text(u"a longer text than four");
    text.SetQuality(CNValue::kQualityGood);
    text.SetTimestamp(12345);
    text.SetKeywordFlag(true);
    CNValue scalar(2.5);
    scalar.SetQuality(CNValue::kQualityBad);
    scalar.SetKeywordFlag(true);
    CNValue map = Numbers({1, 2, 3});
    map.SetMapValue(true);
    struct Call {
        const char16_t* name;
        CNValue argument;
        CNValue answer;
    };
    const Call calls[] = {
        {u"GetRemainder", N(17), N(2)},
        {u"StrLen", T(u"abcd"), N(4)},
        {u"UpperStr", T(u"pump station"), T(u"PUMP STATION")},
        {u"UpperStr", T(u"ab"), T(u"AB")},
        {u"CInt", N(-2.9), N(-2)},
    };
    for (const Call& c : calls) {
        for (const CNValue* before : {&text, &scalar, &map}) {
            Args args{c.argument};
            if (std::u16string_view(c.name) == u"GetRemainder") args.Add(N(5));
            CallOutcome outcome;
            outcome.result = *before;
            outcome.handled = ExecuteCommonMethod(c.name, args.List(), outcome.result, nullptr);
            ASSERT_EQ(outcome.handled, 1);
            const CNValue& r = outcome.result;
            const std::string label =
                platform::Utf16ToUtf8(c.name) + " over " + before->ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8();
            EXPECT_EQ(r.GetElementCount(), 1u) << label;
            EXPECT_EQ(r.GetDimensionCount(), 1u) << label;
            EXPECT_EQ(r.GetKindAt(0), c.answer.GetKindAt(0)) << label;
            EXPECT_EQ(test::TextAt(r), test::TextAt(c.answer)) << label;
            EXPECT_EQ(r.GetQuality(), CNValue::kQualityUncertain) << label;
            EXPECT_EQ(r.GetTimestamp(), 0u) << label;
            EXPECT_FALSE(r.HasKeywordFlag()) << label;
            EXPECT_FALSE(r.IsMapValue()) << label;
        }
    }
}

TEST(NumberTexts, RemaindersRepeatTheDivisorAndLeaveNoneForZero) {
    struct RemainderCase {
        CNValue dividend, divisor;
        std::u16string expected;
    };
    const RemainderCase cases[] = {
        {Numbers({7, 8, 9}), N(4), u"3|0|1"},
        {Numbers({7, 8, 9}), Numbers({2, 0}), u"1|N/A|1"},
        {Numbers({-7, 7, 5}), Numbers({3, -3, -1}), u"-1|1|0"},
        {N(-2147483648.0), N(-1), u"0"},
        {Numbers({7, 8}), CNValue(), u"N/A|N/A"},
        {N(7.9), N(2.5), u"1"},  // both truncated first
        // One number: by the divisor's first element, none for 0 or no divisor.
        {N(17), Numbers({5, 3}), u"2"},
        {N(7), N(0), u"N/A"},
        {N(7), CNValue(), u"N/A"},
        {T(u"-17"), N(5), u"-2"},
    };
    for (const RemainderCase& c : cases) {
        Args args{c.dividend, c.divisor};
        const auto outcome = CallText(u"GetRemainder", args);
        ASSERT_EQ(outcome.handled, 1);
        EXPECT_EQ(JoinTexts(outcome.result), c.expected);
    }
    Args none{Numbers({1, 2}), N(0)};
    const auto outcome = CallText(u"GetRemainder", none);
    EXPECT_TRUE(outcome.result.IsNoneAt(0));
    EXPECT_TRUE(outcome.result.IsNoneAt(1));
}

TEST(NumberTexts, AliasesAndShapes) {
    Args a{test::Counting({2, 3}), N(1)};
    Args b{test::Counting({2, 3}), N(1)};
    const auto shortName = CallText(u"NS", a);
    const auto longName = CallText(u"CNumStr", b);
    ASSERT_EQ(shortName.handled, 1);
    EXPECT_TRUE(CNValue::Compare(CNValue::kCompareElements | CNValue::kCompareQuality | CNValue::kCompareTimestamp,
                                 shortName.result, longName.result));
    EXPECT_EQ(shortName.result.GetDimensionCount(), 2);
    EXPECT_EQ(shortName.result.GetDimensionSize(1), 3u);
    EXPECT_EQ(JoinTexts(shortName.result), u"0.0|1.0|2.0|3.0|4.0|5.0");

    // A result is a new value: quality uncertain whatever the source's.
    CNValue good(5.0);
    good.SetQuality(CNValue::kQualityGood);
    Args g{good};
    EXPECT_EQ(CallText(u"CNumStr", g).result.GetQuality(), CNValue::kQualityUncertain);
    Args empty{CNValue()};
    EXPECT_TRUE(CallText(u"CNumToHex", empty).result.IsEmpty());
}

TEST(NumberTexts, ConversionTextsAreBuiltFromTheArguments) {
    // The fixed form of the arguments writes what its printf conversion writes.
    struct FixedCase {
        int32_t decimals, width;
        bool blankPadding, plusSign;
        const char16_t* conversion;
    };
    const FixedCase fixedCases[] = {
        {2, 8, false, true, u"%+08.2f"},
        {3, 0, true, false, u"%.3f"},
        {-1, -5, false, false, u"%.0f"},
        {4, 9, true, false, u"%9.4f"},
        {10, 1234567890, true, false, u"%1234567890.10f"},
        {0, 2147483647, false, false, u"%02147483647.0f"},
    };
    for (const FixedCase& c : fixedCases) {
        for (const double v : {0.0, -0.0, 2.5, -3.14159, 1e20, 123456.789, -1e-7}) {
            EXPECT_EQ(platform::FormatFixed(v, FixedFormOf(c.decimals, c.width, c.blankPadding, c.plusSign)),
                      platform::Format(c.conversion, v))
                << platform::String(c.conversion).ToUtf8() << " of " << v;
        }
    }
    EXPECT_EQ(FormatExponentText(1500, 12, true).str(), u"1.500000000000E+003");
    EXPECT_EQ(FormatExponentText(1500, 6, false).str(), u"1.500000e+003");
    EXPECT_EQ(FormatBinaryText(6, 5, true).str(), u"  110");
}

}  // namespace
}  // namespace builtins
