// The value family's questions and makers by name: shape, kind and quality, element tests, the
// "IsLike" pattern rules, "Chr", "Nums", "IntStrs", "Revar", the power-factor scales, and the
// argument counts that decline a call without touching anything.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "values_test_support.h"

namespace builtins {
namespace {

using test::Args;
using test::CallCommon;
using test::Lit;
using test::NumbersOf;
using test::TextsOf;
using test::Utf8;

class ValuesInspection : public ::testing::Test {
protected:
    void SetUp() override { test::InstallValueAndMathFamilies(); }
};

// A value of one element of each kind: bool, number, string, time, none, object.
CNValue MixedKinds() {
    CNValue v;
    v.SetArraySize(6);
    v.SetBoolAt(1, 0);
    v.SetNumberAt(1.5, 1);
    v.SetStringAt(u"", 2);
    v.SetTimeAt(132000000000000000ull, 3);
    v.SetObjectAt(nullptr, 5);
    return v;
}

TEST_F(ValuesInspection, ShapeAndKindQuestionsAnswerNumbersAndTexts) {
    struct Case {
        std::u16string_view name;
        CNValue value;
        CNValue::Kind kind;
        std::u16string_view text;
    };
    using K = CNValue::Kind;
    const Case cases[] = {
        {u"IsDimension1", Lit(u"c(1,2)"), K::Number, u"1"},  // a number, not a bool
        {u"IsDimension1", Lit(u"5"), K::Number, u"1"},
        {u"IsDimension1", Lit(u"c(c(1,2),c(3,4))"), K::Number, u"0"},
        {u"IsDimension2", Lit(u"5"), K::Number, u"0"},
        {u"IsDimension2", Lit(u"c(c(1,2),c(3,4))"), K::Number, u"1"},
        {u"GetValueDimension", CNValue(), K::Number, u"0"},
        {u"GetValueDimension", Lit(u"c(c(1,2),c(3,4))"), K::Number, u"2"},
        {u"GetValueDimention", Lit(u"c(c(1,2),c(3,4))"), K::Number, u"2"},
        {u"GetValueTotalElement", Lit(u"c(c(1,2,3),c(4,5,6))"), K::Number, u"6"},
        {u"GetValueTotalElement", CNValue(), K::Number, u"0"},
        {u"GetValueType", Lit(u"T"), K::String, u"bool"},
        {u"GetValueType", Lit(u"c(2,\"a\")"), K::String, u"number"},
        {u"GetValueType", Lit(u"\"a\""), K::String, u"string"},
        {u"GetValueType", CNValue(platform::FileTime{5}), K::String, u"time"},
        {u"GetValueType", Lit(u"#N/A#"), K::String, u"uncertain"},
        {u"GetValueType", CNValue(), K::String, u"uncertain"},
    };
    for (const Case& c : cases) {
        Args args{c.value};
        const auto outcome = CallCommon(c.name, args);
        const std::string what = Utf8(c.name) + " of " + Utf8(c.value.ToLiteral(CNValue::LiteralEscape::Plain));
        ASSERT_EQ(outcome.handled, 1) << what;
        EXPECT_EQ(outcome.result.GetElementCount(), 1u) << what;
        EXPECT_EQ(outcome.result.GetKindAt(0), c.kind) << what;
        EXPECT_EQ(test::TextAt(outcome.result), c.text) << what;
        EXPECT_EQ(outcome.result.GetQuality(), CNValue::kQualityUncertain) << what;
    }
}

TEST_F(ValuesInspection, GetValueElementGivesTheSizeOfOneDimension) {
    struct Case {
        CNValue value;
        double dimension;
        double size;
    };
    const Case cases[] = {
        {Lit(u"c(c(1,2,3),c(4,5,6))"), 0, 2},
        {Lit(u"c(c(1,2,3),c(4,5,6))"), 1, 3},
        {Lit(u"c(c(1,2,3),c(4,5,6))"), 2, 0},  // past the dimension count
        {Lit(u"7"), 0, 1},                     // a one-element value keeps no size list
        {CNValue(), 0, 0},
        {Lit(u"c(1,2)"), 65536, 2},  // outside the small unsigned range: dimension 0
        {Lit(u"c(1,2)"), -1, 2},
    };
    for (const Case& c : cases) {
        Args args{c.value, CNValue(c.dimension)};
        const auto outcome = CallCommon(u"GetValueElement", args);
        ASSERT_EQ(outcome.handled, 1);
        EXPECT_EQ(outcome.result.GetNumber(), c.size)
            << Utf8(c.value.ToLiteral(CNValue::LiteralEscape::Plain)) << " dimension " << c.dimension;
    }
}

TEST_F(ValuesInspection, QualityQuestionsReadTheQualityByte) {
    struct Case {
        uint8_t quality;
        std::u16string_view name;
        const char16_t* good;
        const char16_t* bad;
        const char16_t* uncertain;
    };
    const Case cases[] = {
        {1, u"GOOD", u"T", u"F", u"F"},
        {0, u"BAD", u"F", u"T", u"F"},
        {2, u"UNCERTAIN", u"F", u"F", u"T"},
        {5, u"UNCERTAIN", u"F", u"F", u"F"},  // counts as uncertain by name only
    };
    for (const Case& c : cases) {
        CNValue value(3.0);
        value.SetQuality(c.quality);
        const std::pair<std::u16string_view, std::u16string_view> expected[] = {{u"GetQuality", c.name},
                                                                                {u"IsQualityGood", c.good},
                                                                                {u"IsQualityBad", c.bad},
                                                                                {u"IsQualityUncertain", c.uncertain}};
        for (const auto& [name, text] : expected) {
            Args args{value};
            const auto outcome = CallCommon(name, args);
            ASSERT_EQ(outcome.handled, 1);
            EXPECT_EQ(test::TextAt(outcome.result), text) << Utf8(name) << " of quality " << int{c.quality};
        }
    }
}

TEST_F(ValuesInspection, ElementTestsAnswerOneBoolPerElementInTheValuesShape) {
    struct Case {
        std::u16string_view name;
        std::vector<std::u16string> flags;  // over MixedKinds()
    };
    const Case cases[] = {
        {u"IsBool", {u"T", u"F", u"F", u"F", u"F", u"F"}},  {u"IsNum", {u"F", u"T", u"F", u"F", u"F", u"F"}},
        {u"IsStr", {u"F", u"F", u"T", u"F", u"F", u"F"}},   {u"IsTime", {u"F", u"F", u"F", u"T", u"F", u"F"}},
        {u"IsEmpty", {u"F", u"F", u"F", u"F", u"T", u"F"}}, {u"IsObj", {u"F", u"F", u"F", u"F", u"F", u"T"}},
    };
    for (const Case& c : cases) {
        Args args{MixedKinds()};
        const auto outcome = CallCommon(c.name, args);
        ASSERT_EQ(outcome.handled, 1);
        EXPECT_EQ(TextsOf(outcome.result), c.flags) << Utf8(c.name);
    }
    // The shape follows the value; a value without elements gives a value without elements.
    Args table{Lit(u"c(c(1,\"a\",3),c(4,5,6))")};
    const auto shaped = CallCommon(u"IsNum", table);
    EXPECT_EQ(test::ShapeOf(shaped.result), (std::vector<uint32_t>{2, 3}));
    EXPECT_EQ(TextsOf(shaped.result), (std::vector<std::u16string>{u"T", u"F", u"T", u"T", u"T", u"T"}));
    Args empty{CNValue()};
    const auto none = CallCommon(u"IsEmpty", empty);
    ASSERT_EQ(none.handled, 1);
    EXPECT_TRUE(none.result.IsEmpty());
}

TEST_F(ValuesInspection, IsValidLooksAtElementZeroAndIsValidStrAlsoAtItsText) {
    struct Case {
        CNValue value;
        bool valid;
        bool validStr;
    };
    const Case cases[] = {
        {Lit(u"5"), true, true},   {Lit(u"\"\""), true, false},        {Lit(u"#N/A#"), false, false},
        {CNValue(), false, false}, {Lit(u"c(#N/A#,1)"), false, false}, {Lit(u"c(\"x\",#N/A#)"), true, true},
    };
    for (const Case& c : cases) {
        const std::string what = Utf8(c.value.ToLiteral(CNValue::LiteralEscape::Plain));
        Args a{c.value};
        Args b{c.value};
        EXPECT_EQ(CallCommon(u"IsValid", a).result.GetBool() != 0, c.valid) << what;
        EXPECT_EQ(CallCommon(u"IsValidStr", b).result.GetBool() != 0, c.validStr) << what;
    }
}

TEST_F(ValuesInspection, IsLikeMatchesTheWildcardOnlyAtThePatternsEnds) {
    struct Case {
        CNValue value;
        CNValue pattern;
        int ignoreCase;            // -1: argument left out
        const char16_t* wildcard;  // null: argument left out
        std::vector<std::u16string> expected;
    };
    const Case cases[] = {
        {Lit(u"\"abc\""), Lit(u"\"a%\""), -1, nullptr, {u"T"}},
        {Lit(u"\"abc\""), Lit(u"\"%bc\""), -1, nullptr, {u"T"}},
        {Lit(u"\"abc\""), Lit(u"\"%b%\""), -1, nullptr, {u"T"}},
        {Lit(u"\"abc\""), Lit(u"\"a%c\""), -1, nullptr, {u"F"}},  // inner wildcard is a character
        {Lit(u"\"a%c\""), Lit(u"\"a%c\""), -1, nullptr, {u"T"}},
        {Lit(u"\"abc\""), Lit(u"\"abc\""), -1, nullptr, {u"T"}},
        {Lit(u"\"abc\""), Lit(u"\"ab\""), -1, nullptr, {u"F"}},
        {Lit(u"\"abc\""), Lit(u"\"%abcd\""), -1, nullptr, {u"F"}},  // longer than the text
        {Lit(u"\"ABC\""), Lit(u"\"a%\""), 1, nullptr, {u"T"}},
        {Lit(u"\"ABC\""), Lit(u"\"a%\""), 0, nullptr, {u"F"}},
        {Lit(u"c(\"x\",\"\")"), Lit(u"\"%\""), -1, nullptr, {u"T", u"T"}},  // the wildcard alone
        {Lit(u"\"abc\""), Lit(u"\"%%\""), -1, nullptr, {u"T"}},
        {Lit(u"\"abc\""), Lit(u"\"a%\""), 0, u"*", {u"F"}},  // '%' is ordinary now
        {Lit(u"\"a%\""), Lit(u"\"a%\""), 0, u"*", {u"T"}},
        {Lit(u"\"abc\""), Lit(u"\"a*\""), 0, u"*x", {u"T"}},  // only the first character counts
        {Lit(u"\"abc\""), Lit(u"\"a%\""), 0, u"", {u"F"}},    // no wildcard at all
        {Lit(u"\"BA\""), Lit(u"\"NA\""), 0, nullptr, {u"F"}},
        // Element i against pattern element i modulo the pattern's count; numbers by display text.
        {Lit(u"c(\"a1\",\"b2\",\"a3\")"), Lit(u"c(\"a%\",\"%2\")"), -1, nullptr, {u"T", u"T", u"T"}},
        {Lit(u"c(12.5,3)"), Lit(u"\"%.5\""), -1, nullptr, {u"T", u"F"}},
        {Lit(u"\"abc\""), CNValue(), -1, nullptr, {u"F"}},  // no pattern elements: empty pattern
        {Lit(u"\"\""), CNValue(), -1, nullptr, {u"T"}},
    };
    for (const Case& c : cases) {
        Args args{c.value, c.pattern};
        if (c.ignoreCase >= 0 || c.wildcard) args.Add(CNValue(c.ignoreCase == 1));
        if (c.wildcard) args.Add(CNValue(c.wildcard));
        const auto outcome = CallCommon(u"IsLike", args);
        const std::string what = Utf8(c.value.ToLiteral(CNValue::LiteralEscape::Plain)) + " like " +
                                 Utf8(c.pattern.ToLiteral(CNValue::LiteralEscape::Plain));
        ASSERT_EQ(outcome.handled, 1) << what;
        EXPECT_EQ(TextsOf(outcome.result), c.expected) << what;
    }
    // A none wildcard argument reads as "N/A": its first letter is the wildcard.
    Args noneWildcard{Lit(u"\"BA\""), Lit(u"\"NA\""), CNValue(false), CNValue()};
    noneWildcard.At(3).SetArraySize(1);
    EXPECT_EQ(TextsOf(CallCommon(u"IsLike", noneWildcard).result), (std::vector<std::u16string>{u"T"}));
}

TEST_F(ValuesInspection, ChrNumsAndIntStrsBuildTextsAndSeries) {
    struct Case {
        std::u16string_view name;
        std::vector<CNValue> args;
        std::vector<std::u16string> expected;
    };
    const Case cases[] = {
        {u"Chr", {CNValue(65.0), CNValue(3.0)}, {u"AAA"}},
        {u"Chr", {CNValue(65.0), CNValue(0.0)}, {u""}},
        {u"Chr", {CNValue(65.0), CNValue(-2.0)}, {u""}},
        {u"Chr", {CNValue(66.0)}, {u"B"}},
        {u"Chr", {CNValue(65536.0 + 67)}, {u"C"}},  // the low 16 bits
        {u"Nums", {CNValue(1.0), CNValue(3.0)}, {u"1", u"2", u"3"}},
        {u"Nums", {CNValue(10.0), CNValue(3.0), CNValue(-2.5)}, {u"10", u"7.5", u"5"}},
        {u"Nums", {CNValue(0.0), CNValue(0.0)}, {}},
        {u"IntStrs", {CNValue(8.0), CNValue(3.0), CNValue(2.0)}, {u"08", u"09", u"10"}},
        {u"IntStrs",
         {CNValue(1.0), CNValue(3.0), CNValue(2.0), CNValue(u"A"), CNValue(u"B")},
         {u"A01B", u"A02B", u"A03B"}},
        {u"IntStrs", {CNValue(5.0), CNValue(2.0)}, {u"5", u"6"}},
        {u"IntStrs",
         {CNValue(0.0), CNValue(3.0), CNValue(0.0), CNValue(u"p"), CNValue(u""), CNValue(5.0)},
         {u"p0", u"p5", u"p10"}},
        {u"IntStrs", {CNValue(4294967295.0), CNValue(2.0)}, {u"4294967295", u"0"}},  // wraps around
        {u"IntStrs", {CNValue(1.0), CNValue(0.0)}, {}},
    };
    for (const Case& c : cases) {
        Args args;
        for (const CNValue& a : c.args) args.Add(a);
        const auto outcome = CallCommon(c.name, args);
        ASSERT_EQ(outcome.handled, 1) << Utf8(c.name);
        if (c.expected.size() != 1) {
            EXPECT_EQ(outcome.result.GetDimensionCount(), c.expected.empty() ? 0 : 1) << Utf8(c.name);
        }
        EXPECT_EQ(TextsOf(outcome.result), c.expected) << Utf8(c.name);
    }
    // Steps of 0.1 accumulate as doubles do.
    Args tenths{CNValue(0.0), CNValue(4.0), CNValue(0.1)};
    const auto series = CallCommon(u"Nums", tenths);
    EXPECT_EQ(series.result.GetNumber(3), 0.1 + 0.1 + 0.1);
}

TEST_F(ValuesInspection, RevarRefillsTheElementsInANewShape) {
    struct Case {
        CNValue value;
        std::vector<double> sizes;
        std::vector<uint32_t> shape;
        std::u16string literal;
    };
    const Case cases[] = {
        // Three columns of two rows: columns (1,2), (3,4), (5,6).
        {Lit(u"c(1,2,3,4,5,6)"), {3, 2}, {3, 2}, u"c(c(1,2),c(3,4),c(5,6))"},
        {Lit(u"c(c(1,2,3),c(4,5,6))"), {6}, {6}, u"c(1,2,3,4,5,6)"},
        {Lit(u"c(1,\"a\",T)"), {2, 2}, {2, 2}, u"c(c(1,\"a\"),c(T,#N/A#))"},  // kinds kept, rest none
        {Lit(u"c(1,2,3,4,5)"), {2}, {2}, u"c(1,2)"},
        {Lit(u"c(1,2)"), {3, 0}, {}, u"#NOTHING#"},  // a zero size gives no elements
    };
    for (const Case& c : cases) {
        Args args{c.value};
        for (double s : c.sizes) args.Add(CNValue(s));
        const auto outcome = CallCommon(u"Revar", args);
        ASSERT_EQ(outcome.handled, 1);
        EXPECT_EQ(test::ShapeOf(outcome.result), c.shape) << Utf8(c.literal);
        EXPECT_EQ(Utf8(outcome.result.ToLiteral(CNValue::LiteralEscape::Plain).view()), Utf8(c.literal));
    }
}

TEST_F(ValuesInspection, LinearPositionsBecomePowerFactorsAndBack) {
    struct Case {
        std::u16string_view name;
        double x;
        double min;
        double max;
        int mode;     // -1: argument left out (5)
        int percent;  // -1: argument left out (true)
        int digits;   // -2: argument left out (-1)
        double expected;
    };
    const Case cases[] = {
        // The 0.5-1-0.5 scale, in percent.
        {u"CLinearToPf", 50, 0, 100, -1, -1, -2, 100},
        {u"CLinearToPf", 0, 0, 100, -1, -1, -2, -50},
        {u"CLinearToPf", 100, 0, 100, -1, -1, -2, 50},
        {u"CLinearToPf", 25, 0, 100, -1, -1, -2, -75},
        {u"CLinearToPf", 150, 0, 100, -1, -1, -2, 50},  // clamped to max
        {u"CLinearToPf", -10, 0, 100, -1, -1, -2, -50},
        {u"CLinearToPf", 75, 0, 100, 5, 0, -2, 0.75},
        // The 0-1-0 scale.
        {u"CLinearToPf", 50, 0, 100, 0, -1, -2, 100},
        {u"CLinearToPf", 0, 0, 100, 0, -1, -2, 0},
        {u"CLinearToPf", 100, 0, 100, 0, -1, -2, 0},
        {u"CLinearToPf", 25, 0, 100, 0, 0, -2, -0.5},
        {u"CLinearToPf", 75, 0, 100, 0, 0, -2, 0.5},
        // Digits cut, never round up; other negative counts than -1 keep the number.
        {u"CLinearToPf", 100.0 / 3, 0, 100, 5, 1, 2, -83.33},
        {u"CLinearToPf", 10.0 / 3, 0, 10, 5, 0, 1, -0.8},
        {u"CLinearToPf", 10.0 / 3, 0, 10, 5, 0, -3, -1 - (1.0 / 3 - 0.5)},
        // Back again.
        {u"CPfToLinear", 100, 0, 100, -1, -1, -2, 50},
        {u"CPfToLinear", -100, 0, 100, -1, -1, -2, 50},
        {u"CPfToLinear", -75, 0, 100, -1, -1, -2, 25},
        {u"CPfToLinear", 75, 0, 100, -1, -1, -2, 75},
        {u"CPfToLinear", 30, 0, 100, -1, -1, -2, 100},  // off the scale: max
        {u"CPfToLinear", 0.75, 0, 100, 5, 0, -2, 75},
        {u"CPfToLinear", 50, 0, 100, 0, -1, -2, 75},
        {u"CPfToLinear", -50, 0, 100, 0, -1, -2, 25},
        {u"CPfToLinear", 0, 0, 100, 0, -1, -2, 100},
        {u"CPfToLinear", -100, 0, 100, 0, -1, -2, 50},
    };
    for (const Case& c : cases) {
        Args args{CNValue(c.x), CNValue(c.min), CNValue(c.max)};
        if (c.mode >= 0 || c.percent >= 0 || c.digits != -2)
            args.Add(CNValue(static_cast<double>(c.mode < 0 ? 5 : c.mode)));
        if (c.percent >= 0 || c.digits != -2) args.Add(CNValue(c.percent != 0));
        if (c.digits != -2) args.Add(CNValue(static_cast<double>(c.digits)));
        const auto outcome = CallCommon(c.name, args);
        ASSERT_EQ(outcome.handled, 1);
        EXPECT_NEAR(outcome.result.GetNumber(), c.expected, 1e-9)
            << Utf8(c.name) << " of " << c.x << " mode " << c.mode;
    }
}

TEST_F(ValuesInspection, PowerFactorConversionsWorkOnEveryElementAndInvertEachOther) {
    Args forward{Lit(u"c(c(0,20,40),c(60,80,100))"), CNValue(0.0), CNValue(100.0)};
    const auto pf = CallCommon(u"CLinearToPf", forward);
    EXPECT_EQ(test::ShapeOf(pf.result), (std::vector<uint32_t>{2, 3}));
    test::ExpectNumbersNear(NumbersOf(pf.result), {-50, -70, -90, 90, 70, 50}, "CLinearToPf");
    Args backward{pf.result, CNValue(0.0), CNValue(100.0)};
    const auto linear = CallCommon(u"CPfToLinear", backward);
    test::ExpectNumbersNear(NumbersOf(linear.result), {0, 20, 40, 60, 80, 100}, "CPfToLinear");
    // A none element takes part as 0.
    Args none{Lit(u"#N/A#"), CNValue(0.0), CNValue(100.0)};
    EXPECT_EQ(CallCommon(u"CLinearToPf", none).result.GetNumber(), -50);
}

TEST_F(ValuesInspection, WrongArgumentCountsAreDeclinedWithNothingTaken) {
    struct Case {
        std::u16string_view name;
        size_t count;
    };
    const Case cases[] = {
        {u"IsDimension1", 2},
        {u"GetValueElement", 1},
        {u"GetValueElement", 3},
        {u"GetQuality", 0},
        {u"IsLike", 1},
        {u"IsEmpty", 2},
        {u"IsValidStr", 0},
        {u"Chr", 0},
        {u"Nums", 1},
        {u"IntStrs", 1},
        {u"Revar", 1},
        {u"CLinearToPf", 2},
        {u"CPfToLinear", 2},
        {u"SortValue", 0},
        {u"SortTable", 1},
        {u"GetUniqueValue", 0},
        {u"IsExist", 1},
        {u"IsExist", 3},
        {u"AddTableRow", 1},
        {u"CombineRows", 1},
        {u"InsertTableRow", 2},
        {u"VarDelRows", 2},
        {u"ExchangeTableColRow", 2},
    };
    for (const Case& c : cases) {
        Args args;
        for (size_t i = 0; i < c.count; ++i) args.Add(CNValue(1.0));
        const CNValue::ArgumentList before = args.List();
        CNValue result(u"marked");
        result.SetQuality(CNValue::kQualityGood);
        EXPECT_EQ(ExecuteCommonMethod(c.name, args.List(), result, nullptr), 0) << Utf8(c.name) << " " << c.count;
        EXPECT_EQ(args.List(), before) << Utf8(c.name);
        EXPECT_EQ(test::TextAt(result), u"marked") << Utf8(c.name);
        EXPECT_EQ(result.GetQuality(), CNValue::kQualityGood) << Utf8(c.name);
    }
}

TEST_F(ValuesInspection, BuiltValuesAreNewValuesWhateverTheArgumentsQuality) {
    CNValue good = Lit(u"c(1,2,3,4)");
    good.SetQuality(CNValue::kQualityGood);
    good.SetTimestamp(123456789);
    struct Case {
        std::u16string_view name;
        size_t extraArgs;  // numbers 2 after the value
    };
    const Case cases[] = {{u"IsNum", 0}, {u"Revar", 2}, {u"CLinearToPf", 2}, {u"GetValueDimension", 0}, {u"IsLike", 1}};
    for (const Case& c : cases) {
        Args args{good};
        for (size_t i = 0; i < c.extraArgs; ++i) args.Add(CNValue(2.0));
        const auto outcome = CallCommon(c.name, args);
        ASSERT_EQ(outcome.handled, 1) << Utf8(c.name);
        EXPECT_EQ(outcome.result.GetQuality(), CNValue::kQualityUncertain) << Utf8(c.name);
        EXPECT_EQ(outcome.result.GetTimestamp(), 0u) << Utf8(c.name);
    }
}

}  // namespace
}  // namespace builtins
