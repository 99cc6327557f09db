// The element-wise string built-ins called by name as scripts call them: lengths, cutting and
// searching, digit grouping, trimming, case, replacing and inserting; shapes and qualities of
// their results; calls with a wrong argument count declined with nothing touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/string.h"
#include "strings_test_support.h"

namespace builtins {
namespace {

using test::Args;
using test::CallText;
using test::JoinTexts;
using test::NoneValue;
using test::Numbers;
using test::Texts;

using test::TextCase;

void RunCases(const std::vector<TextCase>& cases) { test::ExpectTextCases(cases); }

constexpr auto kNumber = CNValue::Kind::Number;
constexpr auto kString = CNValue::Kind::String;
constexpr auto kNone = CNValue::Kind::None;

TEST(StringBuiltins, LengthsCountTheDisplayText) {
    RunCases({
        {u"StrLen", {NoneValue()}, u"3", kNumber},  // "N/A"
        {u"StrLen", {CNValue(true)}, u"1", kNumber},
        {u"StrLen", {CNValue(12.5)}, u"4", kNumber},
        {u"StrLen", {Texts({u"abc", u"", u"\u3042"})}, u"3|0|1", kNumber},
        {u"MBStrLen", {CNValue(u"ab\uFF21\u3042")}, u"6", kNumber},  // full-width A and a wide kana count 2
        {u"MBStrLen", {CNValue(u"\uFF71a")}, u"2", kNumber},         // half-width katakana counts 1
        {u"MBStrLen", {CNValue(u"")}, u"0", kNumber},
    });
    Args args{CNValue()};
    const auto outcome = CallText(u"StrLen", args);
    ASSERT_EQ(outcome.handled, 1);
    EXPECT_TRUE(outcome.result.IsEmpty());
}

TEST(StringBuiltins, CuttingAndSearching) {
    RunCases({
        {u"LeftStr", {CNValue(12345.0), CNValue(2.0)}, u"12", kString},
        {u"LeftStr", {CNValue(u"abc"), CNValue(-1.0)}, u"", kString},
        {u"LeftStr", {CNValue(u"abc"), CNValue(10.0)}, u"abc", kString},
        {u"LeftStr", {CNValue(u"abc"), CNValue(4294967296.0)}, u"", kString},  // out of range reads as 0
        {u"RightStr", {CNValue(u"abcdef"), CNValue(2.0)}, u"ef", kString},
        {u"RightStr", {CNValue(u"abcdef"), CNValue(-2.0)}, u"", kString},
        {u"RightStr", {CNValue(u"abc"), CNValue(10.0)}, u"abc", kString},
        {u"MidStr", {CNValue(u"abcdef"), CNValue(2.0)}, u"cdef", kString},
        {u"MidStr", {CNValue(u"abcdef"), CNValue(2.0), CNValue(10.0)}, u"cdef", kString},
        {u"MidStr", {CNValue(u"abcdef"), CNValue(1.0), CNValue(2.0)}, u"bc", kString},
        {u"MidStr", {CNValue(u"abcdef"), CNValue(1.0), CNValue(-1.0)}, u"", kString},
        {u"MidStr", {CNValue(u"abcdef"), CNValue(-3.0)}, u"abcdef", kString},
        {u"MidStr", {CNValue(u"abc"), CNValue(5.0)}, u"", kString},
        // Longer texts, read where they live, beside numbers and short texts.
        {u"MidStr", {Texts({u"a text longer than four", u"ab"}), CNValue(2.0), CNValue(5.0)}, u"text |", kString},
        {u"MidStr", {CNValue(1234567.0), CNValue(1.0), CNValue(3.0)}, u"234", kString},
        {u"RightStr", {Texts({u"a text longer than four", u"xy"}), CNValue(4.0)}, u"four|xy", kString},
        {u"LeftStr", {Texts({u"a text longer than four", u"xy"}), CNValue(6.0)}, u"a text|xy", kString},
        {u"FindStr", {Texts({u"PUMP-0042;VALVE-17", u"FAN"}), CNValue(u"VALVE")}, u"10|-1", kNumber},
        {u"StrLen", {Texts({u"a text longer than four", u"xy"})}, u"23|2", kNumber},
        {u"FindStr", {Texts({u"abc", u"xbc", u"xyz"}), CNValue(u"bc")}, u"1|1|-1", kNumber},
        {u"FindStr", {CNValue(u"abc"), CNValue(u"B")}, u"-1", kNumber},
        {u"FindStr", {CNValue(u"abc"), CNValue(u"")}, u"0", kNumber},
        // A sought value of another kind by its display text.
        {u"FindStr", {CNValue(u"a12b"), CNValue(12.0)}, u"1", kNumber},
        {u"FindStr", {CNValue(u"xN/A"), NoneValue()}, u"1", kNumber},
        {u"TrimLeftStr", {CNValue(u"12ab"), CNValue(12.0)}, u"ab", kString},
        {u"TrimRightStr", {Texts({u"aTT", u"bT"}), CNValue(true)}, u"aT|b", kString},
        {u"ExtractStr", {CNValue(u"a[b]c"), CNValue(u"enclosed"), CNValue(u"["), CNValue(u"]")}, u"b", kString},
        {u"ExtractStr", {CNValue(u"x]a[bc]"), CNValue(u"enclosed"), CNValue(u"["), CNValue(u"]")}, u"bc", kString},
        {u"ExtractStr", {CNValue(u"<<x>>"), CNValue(u"enclosed"), CNValue(u"<<"), CNValue(u">>")}, u"x", kString},
        {u"ExtractStr", {CNValue(u"a[b]c"), CNValue(u"Enclosed"), CNValue(u"["), CNValue(u"]")}, u"N/A", kNone},
        {u"ExtractStr", {CNValue(u"abc"), CNValue(u"enclosed"), CNValue(u"["), CNValue(u"]")}, u"N/A", kNone},
        {u"ExtractStr", {CNValue(u"a[bc"), CNValue(u"enclosed"), CNValue(u"["), CNValue(u"]")}, u"N/A", kNone},
    });
}

TEST(StringBuiltins, ExtractStrWithAnotherModeKeepsTheShapeWithNoneElements) {
    Args args{Texts({u"[a]", u"[b]"}), CNValue(u"ENCLOSED"), CNValue(u"["), CNValue(u"]")};
    const auto outcome = CallText(u"ExtractStr", args);
    ASSERT_EQ(outcome.handled, 1);
    ASSERT_EQ(outcome.result.GetElementCount(), 2u);
    EXPECT_TRUE(outcome.result.IsNoneAt(0));
    EXPECT_TRUE(outcome.result.IsNoneAt(1));
}

TEST(StringBuiltins, GroupingTrimmingCaseReplacingAndInserting) {
    RunCases({
        {u"CNumToComma", {CNValue(1234567.891)}, u"1,234,567.891", kString},
        {u"CNumToComma", {CNValue(-1234.0)}, u"-1,234", kString},
        {u"CNumToComma", {Texts({u"12", u"abc", u"+1234567"})}, u"12|abc|+1,234,567", kString},
        {u"CCommaToNum", {CNValue(u"1,234.5")}, u"1234.5", kNumber},
        {u"CCommaToNum", {CNValue(u" -1,000e2x")}, u"-100000", kNumber},
        {u"CCommaToNum", {Texts({u"abc", u"0x10", u"inf", u".5"})}, u"0|0|0|0.5", kNumber},
        {u"TrimLeftStr", {CNValue(u" \t ab ")}, u"ab ", kString},
        {u"TrimLeftStr", {CNValue(u"xxab"), CNValue(u"x")}, u"xab", kString},
        {u"TrimLeftStr", {CNValue(u"ab"), CNValue(u"X")}, u"ab", kString},
        {u"TrimRightStr", {CNValue(u" ab \n")}, u" ab", kString},
        {u"TrimRightStr", {CNValue(u"abyy"), CNValue(u"y")}, u"aby", kString},
        {u"TrimRightStr", {CNValue(u"ab"), CNValue(u"ab")}, u"", kString},
        // Nothing but white space, other kinds by their display text, texts past the inline room.
        {u"TrimLeftStr", {CNValue(u" \t\r\n\v\f")}, u"", kString},
        {u"TrimRightStr", {CNValue(u"")}, u"", kString},
        {u"TrimLeftStr", {CNValue(12.5), CNValue(u"1")}, u"2.5", kString},
        {u"TrimRightStr", {CNValue(true), CNValue(u"")}, u"T", kString},
        {u"TrimLeftStr", {Texts({u"  a long text  ", u"b", u"\f"})}, u"a long text  |b|", kString},
        {u"TrimRightStr", {Texts({u" a long text \t", u"\vb\r\n"}), CNValue(u"\n")}, u" a long text \t|\vb\r", kString},
        {u"TrimLeftStr", {CNValue(u"prefix and more"), CNValue(u"prefix and more")}, u"", kString},
        {u"UpperStr", {CNValue(u"abC1\u00E9")}, u"ABC1\u00E9", kString},
        {u"LowerStr", {CNValue(u"ABc1\u00C9")}, u"abc1\u00C9", kString},
        {u"UpperStr", {CNValue(true)}, u"T", kString},
        {u"ReplaceStr", {CNValue(u"aaa"), CNValue(u"aa"), CNValue(u"b")}, u"ba", kString},
        {u"ReplaceStr", {CNValue(u"abcabc"), CNValue(u"b"), CNValue(u"")}, u"acac", kString},
        {u"ReplaceStr", {CNValue(u"abc"), CNValue(u"B"), CNValue(u"x")}, u"abc", kString},
        {u"ReplaceStr", {CNValue(u"abc"), CNValue(u""), CNValue(u"x")}, u"abc", kString},
        {u"InsertStr", {CNValue(u"abc"), CNValue(1.0), CNValue(u"X")}, u"aXbc", kString},
        {u"InsertStr", {CNValue(u"abc"), CNValue(-5.0), CNValue(u"X")}, u"Xabc", kString},
        {u"InsertStr", {CNValue(u"abc"), CNValue(10.0), CNValue(u"X")}, u"abcX", kString},
        {u"RepeatInsertStr", {CNValue(u"abcdefg"), CNValue(3.0), CNValue(u"-")}, u"abc-def-g", kString},
        {u"RepeatInsertStr",
         {CNValue(u"abcdef"), CNValue(3.0), CNValue(u"-"), CNValue(u"ignored")},
         u"abc-def",
         kString},
        {u"RepeatInsertStr", {CNValue(12.0), CNValue(3.0), CNValue(u"-")}, u"12", kString},
        {u"RepeatInsertStr", {CNValue(u""), CNValue(1.0), CNValue(u"-")}, u"", kString},
        {u"RepeatInsertStr", {CNValue(12.0), CNValue(0.0), CNValue(u"-")}, u"12", kNumber},  // a copy
    });
}

TEST(StringBuiltins, ElementWiseResultsTakeTheSourceShapeAndAreNewValues) {
    CNValue source = test::Counting({2, 3});
    source.SetQuality(CNValue::kQualityGood);
    source.SetTimestamp(99);
    for (std::u16string_view name : {u"StrLen", u"UpperStr", u"TrimLeftStr", u"MBStrLen", u"CNumToComma"}) {
        Args args{source};
        const auto outcome = CallText(name, args);
        ASSERT_EQ(outcome.handled, 1);
        ASSERT_EQ(outcome.result.GetDimensionCount(), 2);
        EXPECT_EQ(outcome.result.GetDimensionSize(0), 2u);
        EXPECT_EQ(outcome.result.GetDimensionSize(1), 3u);
        EXPECT_EQ(outcome.result.GetQuality(), CNValue::kQualityUncertain);
        EXPECT_EQ(outcome.result.GetTimestamp(), 0u);
    }
    // A copy keeps kind, quality and timestamp.
    Args copyArgs{source, CNValue(0.0), CNValue(u"-")};
    const auto copy = CallText(u"RepeatInsertStr", copyArgs);
    ASSERT_EQ(copy.handled, 1);
    EXPECT_TRUE(CNValue::Compare(CNValue::kCompareElements | CNValue::kCompareQuality | CNValue::kCompareTimestamp,
                                 copy.result, source));
}

// A function whose result is its argument's whole text (nothing to trim, a cut past the end, a
// case that is already so) still gives a new value, and one of its own: appending to it leaves
// the argument as it was. Texts both short and longer than fit an element.
TEST(StringBuiltins, WholeTextResultsAreNewValuesOfTheirOwn) {
    struct WholeCase {
        const char16_t* name;
        std::vector<CNValue> rest;
    };
    const std::vector<WholeCase> cases = {
        {u"TrimLeftStr", {}},
        {u"TrimRightStr", {}},
        {u"TrimLeftStr", {CNValue(u"#")}},
        {u"TrimRightStr", {CNValue(u"#")}},
        {u"LeftStr", {CNValue(40.0)}},
        {u"RightStr", {CNValue(40.0)}},
        {u"MidStr", {CNValue(0.0)}},
        {u"MidStr", {CNValue(-3.0), CNValue(40.0)}},
        {u"UpperStr", {}},
        {u"LowerStr", {}},
    };
    for (const std::u16string_view text : {u"ab", u"abcd", u"abcde", u"some longer text"}) {
        for (const bool upper : {false, true}) {
            std::u16string units(text);
            // The case functions change nothing only in a text already in their case.
            if (upper) std::transform(units.begin(), units.end(), units.begin(), platform::AsciiToUpper);
            for (const WholeCase& c : cases) {
                const std::u16string_view name = c.name;
                if ((name == u"UpperStr" && !upper) || (name == u"LowerStr" && upper)) continue;
                CNValue source(units);
                source.SetQuality(CNValue::kQualityGood);
                source.SetTimestamp(99);
                source.SetKeywordFlag(true);
                Args args{source};
                for (const CNValue& v : c.rest) args.Add(v);
                // Into a result that held a marked text before, as a script's variable may.
                test::CallOutcome outcome;
                outcome.result = CNValue(u"what the result held");
                outcome.result.SetQuality(CNValue::kQualityGood);
                outcome.result.SetTimestamp(7);
                outcome.result.SetKeywordFlag(true);
                outcome.handled = ExecuteCommonMethod(name, args.List(), outcome.result, nullptr);
                const std::string label = platform::String(name).ToUtf8() + " of " + platform::String(units).ToUtf8();
                ASSERT_EQ(outcome.handled, 1) << label;
                EXPECT_EQ(JoinTexts(outcome.result), units) << label;
                EXPECT_EQ(outcome.result.GetKindAt(0), kString) << label;
                EXPECT_EQ(outcome.result.GetElementCount(), 1u) << label;
                EXPECT_EQ(outcome.result.GetQuality(), CNValue::kQualityUncertain) << label;
                EXPECT_EQ(outcome.result.GetTimestamp(), 0u) << label;
                EXPECT_FALSE(outcome.result.HasKeywordFlag()) << label;
                ASSERT_TRUE(outcome.result.AppendText(u"!")) << label;
                EXPECT_EQ(JoinTexts(outcome.result), units + u"!") << label;
                EXPECT_EQ(JoinTexts(args.At(0)), units) << label;
                EXPECT_EQ(JoinTexts(source), units) << label;
            }
        }
    }
    // Element by element: the unchanged texts and the trimmed ones side by side, each its own.
    Args arrayArgs{Texts({u"kept as it is", u"  trimmed", u"abc"})};
    auto trimmed = CallText(u"TrimLeftStr", arrayArgs);
    ASSERT_EQ(trimmed.handled, 1);
    EXPECT_EQ(JoinTexts(trimmed.result), u"kept as it is|trimmed|abc");
    trimmed.result.SetStringAt(u"changed", 0);
    EXPECT_EQ(JoinTexts(arrayArgs.At(0)), u"kept as it is|  trimmed|abc");
}

TEST(StringBuiltins, WrongArgumentCountsAreDeclinedWithNothingTouched) {
    const std::vector<std::pair<std::u16string_view, size_t>> calls = {
        {u"StrLen", 0},       {u"StrLen", 2},       {u"IsFullWidthChar", 2},
        {u"MBStrLen", 0},     {u"LeftStr", 1},      {u"RightStr", 3},
        {u"MidStr", 1},       {u"MidStr", 4},       {u"ExtractStr", 3},
        {u"FindStr", 3},      {u"CombineStr", 1},   {u"DivideStr", 3},
        {u"CNumToComma", 0},  {u"CCommaToNum", 0},  {u"TrimLeftStr", 3},
        {u"TrimRightStr", 0}, {u"UpperStr", 2},     {u"LowerStr", 0},
        {u"ReplaceStr", 2},   {u"InsertStr", 4},    {u"RepeatInsertStr", 2},
        {u"CStrToArray", 0},  {u"CArrayToStr", 0},  {u"TokenizeStr", 1},
        {u"StringFormat", 0}, {u"CNumStr", 0},      {u"NS", 0},
        {u"CNumToExp", 0},    {u"CNumToHex", 0},    {u"CHexToNum", 0},
        {u"CInt", 0},         {u"GetRemainder", 1}, {u"GetRemainder", 3},
        {u"strlen", 1},       {u"cnumstr", 1},
    };
    for (const auto& [name, count] : calls) {
        Args args;
        for (size_t i = 0; i < count; ++i) args.Add(CNValue(u"abc"));
        const CNValue::ArgumentList before = args.List();
        CNValue result(7.0);
        result.SetQuality(CNValue::kQualityGood);
        EXPECT_EQ(ExecuteCommonMethod(name, args.List(), result, nullptr), 0)
            << platform::String(name).ToUtf8() << " " << count;
        EXPECT_EQ(args.List(), before);
        EXPECT_EQ(result.GetNumber(), 7.0);
        EXPECT_EQ(result.GetQuality(), CNValue::kQualityGood);
    }
}

}  // namespace
}  // namespace builtins
