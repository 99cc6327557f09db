// The argument accessors and the shared helpers: what each form gives for null entries, values
// without elements, none elements and out-of-range numbers; display widths, double-byte flags,
// signed-zero texts and reduction shapes.
#include <gtest/gtest.h>

#include <cmath>

#include "builtins/builtin_args.h"
#include "builtins/builtin_dispatch_helpers.h"
#include "builtins_test_support.h"
#include "util/global.h"

namespace builtins {
namespace {

using test::Args;

CNValue NoneElement() {
    CNValue v;
    v.SetArraySize(1);
    return v;
}

TEST(DispatchArgs, AccessorsTakeArgumentsInCallOrder) {
    Args args{CNValue(1.0), CNValue(u"two"), CNValue(true)};
    EXPECT_EQ(PopArgNumber(args.List()), 1.0);
    EXPECT_EQ(PopArgText(args.List()), u"two");
    EXPECT_TRUE(PopArgBool(args.List()));
    EXPECT_TRUE(args.List().empty());
    EXPECT_EQ(PopArg(args.List()), nullptr);
    EXPECT_EQ(PopArgTextOrEmpty(args.List()), u"");
}

TEST(DispatchArgs, FormsOfNullEmptyAndNoneArguments) {
    struct Case {
        const char* what;
        bool null;
        CNValue value;
        double number;
        bool flag;
        std::u16string text;
        std::u16string textOrEmpty;
    };
    const Case cases[] = {
        {"null entry", true, CNValue(), 0, false, u"", u""},
        {"no elements", false, CNValue(), 0, false, u"", u""},
        {"none element", false, NoneElement(), 0, false, u"N/A", u""},
        {"number", false, CNValue(-2.5), -2.5, true, u"-2.5", u"-2.5"},
        {"array", false, test::Numbers({7, 8}), 7, true, u"7", u"7"},
    };
    for (const Case& c : cases) {
        Args args;
        for (int i = 0; i < 4; ++i) c.null ? args.AddNull() : args.Add(c.value);
        EXPECT_EQ(PopArgNumber(args.List()), c.number) << c.what;
        EXPECT_EQ(PopArgBool(args.List()), c.flag) << c.what;
        EXPECT_EQ(PopArgText(args.List()), c.text) << c.what;
        EXPECT_EQ(PopArgTextOrEmpty(args.List()), c.textOrEmpty) << c.what;
    }
}

TEST(DispatchArgs, IntegerAndUnsignedFormsTruncateAndGiveZeroOutOfRange) {
    struct Case {
        double number;
        int32_t integer;
        uint32_t unsignedValue;
    };
    const Case cases[] = {{-1.9, -1, 0},
                          {1.9, 1, 1},
                          {2147483647.0, INT32_MAX, 2147483647u},
                          {2147483648.0, 0, 2147483648u},
                          {-2147483648.0, INT32_MIN, 0},
                          {4294967295.0, 0, 4294967295u},
                          {4294967296.0, 0, 0},
                          {NAN, 0, 0}};
    for (const Case& c : cases) {
        Args args{CNValue(c.number), CNValue(c.number)};
        EXPECT_EQ(PopArgAsInt(args.List()), c.integer) << c.number;
        EXPECT_EQ(PopArgAsUInt(args.List()), c.unsignedValue) << c.number;
    }
}

TEST(DispatchArgs, DefaultsOfTheOptionalForms) {
    Args args{NoneElement(), CNValue(u""), CNValue(u""), NoneElement(), CNValue(0.0), NoneElement(), CNValue(7.9)};
    EXPECT_EQ(PopArgAsString(args.List(), u"FORM", false), u"FORM");  // none
    EXPECT_EQ(PopArgAsString(args.List(), u"FORM", false), u"FORM");  // empty text
    EXPECT_EQ(PopArgAsString(args.List(), u"FORM", true), u"");       // empty allowed
    EXPECT_TRUE(PopArgAsBool(args.List(), true));                     // none
    EXPECT_FALSE(PopArgAsBool(args.List(), true));
    EXPECT_EQ(PopArgAsIntOr(args.List(), -5), -5);  // none
    EXPECT_EQ(PopArgAsIntOr(args.List(), -5), 7);
    EXPECT_EQ(PopArgAsIntOr(args.List(), -5), -5);  // list empty
    EXPECT_TRUE(PopArgAsBool(args.List(), true));
    EXPECT_EQ(PopArgAsString(args.List(), u"X", false), u"X");
}

TEST(DispatchHelpers, DisplayWidthCountsWideCharactersTwice) {
    struct Case {
        std::u16string_view text;
        int32_t length;
        int32_t width;
    };
    const Case cases[] = {{u"ab\u65E5\u672C", 4, 6}, {u"", 0, 0},        {u"abc", 0, 0},
                          {u"abc", -1, 0},           {u"\uFF21b", 2, 3}, {u"a\uFF71", 2, 2},  // half-width katakana
                          {u"ab\u65E5", 2, 2},       {u"ab", 10, 2}};
    for (const Case& c : cases) EXPECT_EQ(GetDisplayWidth(c.text, c.length), c.width);
}

TEST(DispatchHelpers, DoubleByteFlagsUnderCodePage932) {
    CQGlobal::SetAnsiCodePage(932);
    CNValue flags;
    GetDoubleByteFlags(flags, u"a\u65E5b\uFF71");
    ASSERT_EQ(flags.GetElementCount(), 4u);
    const int32_t expected[] = {0, 1, 0, 0};  // half-width katakana is one byte in 932
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(flags.IsBoolAt(i));
        EXPECT_EQ(flags.GetBool(i), expected[i]) << i;
    }
    // No characters clear the output.
    GetDoubleByteFlags(flags, u"");
    EXPECT_TRUE(flags.IsEmpty());
    // A lead byte at the end ends the walk.
    MarkDoubleByteChars(flags, std::string("a\x93", 2), 932);
    ASSERT_EQ(flags.GetElementCount(), 1u);
    EXPECT_EQ(flags.GetBool(0), 0);
    CQGlobal::SetAnsiCodePage(0);
}

TEST(DispatchHelpers, SignedZeroTexts) {
    struct Case {
        std::u16string_view text;
        bool signedZero;
    };
    const Case cases[] = {{u"-0.000", true}, {u"+0", true}, {u"-x", true},  {u"-0.001", false}, {u"0", false},
                          {u"-", false},     {u"", false},  {u"00", false}, {u"-1", false},     {u"+0e5", true}};
    for (const Case& c : cases)
        EXPECT_EQ(IsSignedZeroText(c.text), c.signedZero) << std::string(c.text.begin(), c.text.end());
}

TEST(DispatchHelpers, ReductionShapes) {
    struct Case {
        CNValue source;
        int32_t whole;
        uint32_t length;
        uint32_t count;
        uint16_t targetDims;
        uint32_t targetElements;
    };
    const Case cases[] = {
        {CNValue(), 0, 0, 0, 7, 7},  // target left alone (marked below)
        {test::Numbers({1, 2, 3}), 0, 3, 1, 1, 1},
        {test::Counting({2, 3}), 0, 3, 2, 1, 2},
        {test::Counting({2, 3}), 1, 6, 1, 1, 1},
        {test::Counting({2, 3, 4}), 0, 4, 6, 2, 6},
    };
    for (const Case& c : cases) {
        CNValue target = test::Numbers({1, 2, 3, 4, 5, 6, 7});
        uint32_t length = 99, count = 99;
        GetReductionShape(c.source, target, length, count, c.whole);
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(count, c.count);
        if (c.targetDims == 7) {
            EXPECT_EQ(target.GetElementCount(), 7u);
            continue;
        }
        EXPECT_EQ(target.GetDimensionCount(), c.targetDims);
        EXPECT_EQ(target.GetElementCount(), c.targetElements);
    }
}

TEST(DispatchHelpers, ShapeLikeCopiesTheShapeWithNoneElements) {
    CNValue result(5.0);
    ASSERT_TRUE(ShapeLike(result, test::Counting({2, 3})));
    EXPECT_EQ(result.GetDimensionCount(), 2);
    EXPECT_EQ(result.GetDimensionSize(0), 2u);
    EXPECT_EQ(result.GetDimensionSize(1), 3u);
    for (uint32_t i = 0; i < 6; ++i) EXPECT_TRUE(result.IsNoneAt(i));
    ASSERT_TRUE(ShapeLike(result, CNValue()));
    EXPECT_TRUE(result.IsEmpty());
}

}  // namespace
}  // namespace builtins
