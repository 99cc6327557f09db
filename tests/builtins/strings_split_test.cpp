// The string built-ins that split, join, combine and merge whole values, and the full-width
// tests under a double-byte code page, called by name as scripts call them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtins/builtin_dispatch_helpers.h"
#include "strings_test_support.h"

namespace builtins {
namespace {

using test::Args;
using test::CallText;
using test::JoinTexts;
using test::NoneValue;
using test::Numbers;
using test::Texts;

TEST(StringSplitting, CombineStrAddsCyclicPrefixesAndSuffixes) {
    struct Case {
        std::vector<CNValue> args;
        std::u16string expected;
    };
    const std::vector<Case> cases = {
        {{Numbers({1, 2}), CNValue(u"<"), CNValue(u">")}, u"<1>|<2>"},
        {{Numbers({1, 2, 3}), Texts({u"a", u"b"})}, u"a1|b2|a3"},
        {{Texts({u"x", u"y", u"z"}), CNValue(u""), Texts({u"1", u"2"})}, u"x1|y2|z1"},
        {{CNValue(u"x"), NoneValue()}, u"N/Ax"},  // a none prefix is written as its display text
        {{CNValue(u"x"), CNValue(), CNValue(u"!")}, u"x!"},
        {{CNValue(u"x"), CNValue(u"p"), CNValue(u"s"), CNValue(u"ignored")}, u"pxs"},
    };
    for (const Case& c : cases) {
        Args args;
        for (const CNValue& v : c.args) args.Add(v);
        const auto outcome = CallText(u"CombineStr", args);
        ASSERT_EQ(outcome.handled, 1);
        EXPECT_EQ(JoinTexts(outcome.result), c.expected);
        EXPECT_TRUE(outcome.result.IsStringAt(0));
    }
}

TEST(StringSplitting, CombineStrWithoutPrefixAndSuffixCopiesTheValue) {
    CNValue number(5.0);
    number.SetQuality(CNValue::kQualityGood);
    number.SetTimestamp(1234);
    for (CNValue prefix : {CNValue(u""), CNValue()}) {
        Args args{number, prefix};
        const auto outcome = CallText(u"CombineStr", args);
        ASSERT_EQ(outcome.handled, 1);
        EXPECT_TRUE(outcome.result.IsNumberAt(0));
        EXPECT_EQ(outcome.result.GetQuality(), CNValue::kQualityGood);
        EXPECT_EQ(outcome.result.GetTimestamp(), 1234u);
    }
}

TEST(StringSplitting, DivideStrCutsIntoTwoVariables) {
    struct Case {
        std::u16string_view text, sep, direction;
        bool withRight;
        int32_t handledResult;  // 1: no result written (true stays), 0: false
        std::u16string left, right;
    };
    const Case cases[] = {
        {u"a=b=c", u"=", u"left", true, 1, u"a", u"b=c"},
        {u"a=b=c", u"=", u"LEFT", true, 1, u"a", u"b=c"},
        {u"a=b=c", u"=", u"right", true, 1, u"a=b", u"c"},
        {u"a=>b=c", u"=>", u"right", true, 1, u"a=>b", u"c"},  // only the first character is searched
        {u"a=>b", u"=>", u"left", true, 1, u"a", u"b"},
        {u"abc", u"=", u"left", true, 0, u"abc", u"old"},   // left gets the text, right untouched
        {u"abc", u"=", u"right", true, 0, u"old", u"abc"},  // and the other way round
        {u"", u"=", u"left", true, 0, u"old", u"old"},
        {u"abc", u"", u"left", true, 0, u"old", u"old"},
        {u"k:v", u":", u"left", false, 1, u"k", u"old"},
    };
    for (const Case& c : cases) {
        Args args{CNValue(c.text), CNValue(c.sep), CNValue(c.direction), CNValue(u"old")};
        if (c.withRight) args.Add(CNValue(u"old"));
        const auto outcome = CallText(u"DivideStr", args);
        ASSERT_EQ(outcome.handled, 1);
        EXPECT_TRUE(outcome.result.IsBoolAt(0));
        EXPECT_EQ(outcome.result.GetBool(), c.handledResult) << platform::String(c.text).ToUtf8();
        EXPECT_EQ(test::TextAt(args.At(3)), c.left) << platform::String(c.text).ToUtf8();
        if (c.withRight) {
            EXPECT_EQ(test::TextAt(args.At(4)), c.right) << platform::String(c.text).ToUtf8();
        }
    }
}

TEST(StringSplitting, CStrToArrayDropsEmptyPiecesOnRequestWhileTokenizeStrKeepsThem) {
    struct Case {
        std::u16string_view name;
        std::vector<CNValue> args;  // for TokenizeStr without the target
        std::u16string expected;
        uint32_t count;
    };
    const std::vector<Case> cases = {
        {u"CStrToArray", {CNValue(u"a, b,,c"), CNValue(u","), CNValue(true), CNValue(true)}, u"a|b|c", 3},
        {u"CStrToArray", {CNValue(u"a, b,,c"), CNValue(u",")}, u"a| b||c", 4},
        {u"CStrToArray", {CNValue(u"a\nb")}, u"a|b", 2},
        {u"CStrToArray", {CNValue(u""), CNValue(u",")}, u"", 1},
        {u"CStrToArray", {CNValue(u""), CNValue(u","), CNValue(false), CNValue(true)}, u"", 0},
        {u"CStrToArray", {CNValue(u" , "), CNValue(u","), CNValue(true), CNValue(true)}, u"", 0},
        {u"CStrToArray", {CNValue(u"a,b"), NoneValue()}, u"a,b", 1},  // a none separator is empty
        {u"CStrToArray", {CNValue(u"a::b"), CNValue(u"::")}, u"a|b", 2},
        {u"TokenizeStr", {CNValue(u"a,,b"), CNValue(u",")}, u"a||b", 3},
        {u"TokenizeStr", {CNValue(u"a, ,b"), CNValue(u","), CNValue(true), CNValue(true)}, u"a||b", 3},
        {u"TokenizeStr", {CNValue(u"a\nb")}, u"a|b", 2},
        {u"TokenizeStr", {CNValue(u""), CNValue(u",")}, u"", 1},
        {u"TokenizeStr", {CNValue(u""), CNValue(u","), CNValue(false), CNValue(true)}, u"", 0},
        {u"TokenizeStr", {CNValue(u"a,b"), CNValue(u"")}, u"a,b", 1},
        {u"TokenizeStr", {CNValue(u"aN/Ab"), NoneValue()}, u"a|b", 2},  // a none separator is "N/A"
    };
    for (const Case& c : cases) {
        Args args;
        const bool tokenize = c.name == u"TokenizeStr";
        if (tokenize) args.Add(CNValue(u"old"));
        for (const CNValue& v : c.args) args.Add(v);
        const auto outcome = CallText(c.name, args);
        ASSERT_EQ(outcome.handled, 1);
        const CNValue& pieces = tokenize ? args.At(0) : outcome.result;
        const std::string label = platform::String(c.name).ToUtf8() + " " + platform::String(c.expected).ToUtf8();
        EXPECT_EQ(pieces.GetElementCount(), c.count) << label;
        EXPECT_EQ(JoinTexts(pieces), c.expected) << label;
        if (c.count > 0) {
            EXPECT_TRUE(pieces.IsStringAt(0)) << label;
            EXPECT_EQ(pieces.GetDimensionCount(), 1) << label;
        }
        if (tokenize) {
            // TokenizeStr writes no result: a script sees true.
            EXPECT_TRUE(outcome.result.IsBoolAt(0));
            EXPECT_EQ(outcome.result.GetBool(), 1);
        }
    }
}

TEST(StringSplitting, CArrayToStrJoinsEveryElementWithItsSeparator) {
    struct Case {
        std::vector<CNValue> args;
        std::u16string expected;
    };
    const std::vector<Case> cases = {
        {{Texts({u"a", u"b"})}, u"a\nb\n"},
        {{Texts({u"a", u"b"}), CNValue(u","), CNValue(false)}, u"a,b"},
        {{Texts({u"a", u"b"}), CNValue(u","), CNValue(true)}, u"a,b,"},
        {{Texts({u"a", u"b"}), CNValue(u""), CNValue(false)}, u"ab"},
        {{Numbers({1, 2.5}), CNValue(u";")}, u"1;2.5;"},
        {{test::Counting({2, 2}), CNValue(u" ")}, u"0 1 2 3 "},
        {{CNValue()}, u""},
        {{CNValue(), CNValue(u","), CNValue(false)}, u""},
    };
    for (const Case& c : cases) {
        Args args;
        for (const CNValue& v : c.args) args.Add(v);
        const auto outcome = CallText(u"CArrayToStr", args);
        ASSERT_EQ(outcome.handled, 1);
        EXPECT_TRUE(outcome.result.IsStringAt(0));
        EXPECT_EQ(test::TextAt(outcome.result), c.expected);
    }
}

TEST(StringSplitting, MergeValueJoinsAllElementsInOneDimension) {
    CNValue notAvailable;
    notAvailable.ParseLiteral(u"#N/A#", CNValue::LiteralEscape::Plain);
    CNValue nothing;
    nothing.ParseLiteral(u"#NOTHING#", CNValue::LiteralEscape::Plain);
    ASSERT_EQ(notAvailable.GetElementCount(), 1u);
    ASSERT_TRUE(nothing.IsEmpty());

    struct Case {
        std::vector<CNValue> args;
        std::u16string expected;
        uint32_t count;
    };
    const std::vector<Case> cases = {
        {{Numbers({1, 2}), CNValue(u"x"), test::Counting({2, 2})}, u"1|2|x|0|1|2|3", 7},
        {{notAvailable}, u"N/A", 1},  // a call with empty parentheses
        {{nothing}, u"", 0},
        {{}, u"", 0},
    };
    for (const Case& c : cases) {
        Args args;
        for (const CNValue& v : c.args) args.Add(v);
        const auto outcome = CallText(u"MergeValue", args);
        ASSERT_EQ(outcome.handled, 1);
        EXPECT_EQ(outcome.result.GetElementCount(), c.count);
        EXPECT_EQ(JoinTexts(outcome.result), c.expected);
        if (c.count > 1) {
            EXPECT_EQ(outcome.result.GetDimensionCount(), 1);
        }
        EXPECT_EQ(outcome.result.GetQuality(), CNValue::kQualityUncertain);
    }
    // A map value among the arguments gives no elements (the flag is set on the argument itself,
    // as a copy does not carry it).
    Args withMap{CNValue(u"a"), CNValue(u"k:v")};
    withMap.At(1).SetMapValue(true);
    const auto merged = CallText(u"MergeValue", withMap);
    ASSERT_EQ(merged.handled, 1);
    EXPECT_TRUE(merged.result.IsEmpty());

    Args withNone{notAvailable};
    EXPECT_TRUE(CallText(u"MergeValue", withNone).result.IsNoneAt(0));
}

// 'a' is one byte, a kana two bytes and a half-width katakana one byte in code page 932.
TEST(StringSplitting, IsFullWidthCharFollowsTheAnsiCodePage) {
    struct Case {
        uint32_t codePage;
        std::u16string_view text;
        std::u16string expected;
    };
    const Case cases[] = {
        {932, u"a\u3042\uFF71\u6F22", u"F|T|F|T"},
        {932, u"", u""},
        {1252, u"a\u3042", u"F|F"},  // the kana has no byte there and becomes one '?'
    };
    for (const Case& c : cases) {
        test::ScopedAnsiCodePage codePage(c.codePage);
        Args args{CNValue(c.text)};
        const auto outcome = CallText(u"IsFullWidthChar", args);
        ASSERT_EQ(outcome.handled, 1);
        EXPECT_EQ(JoinTexts(outcome.result), c.expected) << c.codePage;
        if (!c.expected.empty()) {
            EXPECT_TRUE(outcome.result.IsBoolAt(0));
        } else {
            EXPECT_TRUE(outcome.result.IsEmpty());
        }
    }
    // Only element 0 of an array counts.
    test::ScopedAnsiCodePage codePage(932);
    Args args{Texts({u"\u3042", u"abc"})};
    EXPECT_EQ(JoinTexts(CallText(u"IsFullWidthChar", args).result), u"T");
}

TEST(StringSplitting, DisplayWidthCountsFullWidthCharactersTwice) {
    EXPECT_EQ(GetDisplayWidth(u"ab\uFF21\uFF22", 4), 6);
    EXPECT_EQ(GetDisplayWidth(u"", 0), 0);
    EXPECT_EQ(GetDisplayWidth(u"ab\uFF21\uFF22", 3), 4);
}

}  // namespace
}  // namespace builtins
