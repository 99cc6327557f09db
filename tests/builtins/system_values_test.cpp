// The value built-ins of the system family: literal texts both ways, Base64, the line feed,
// repetition shapes, the quality helpers, and calls declined by their argument counts.
#include <gtest/gtest.h>

#include <vector>

#include "system_test_support.h"
#include "values_test_support.h"

namespace builtins::test {
namespace {

class SystemValues : public ::testing::Test {
protected:
    void SetUp() override { InstallSystemFamilies(); }
};

CNValue Call1(std::u16string_view name, const CNValue& a) {
    Args args{a};
    CallOutcome out = CallCommon(name, args);
    EXPECT_EQ(out.handled, 1) << Utf8(name);
    return out.result;
}

TEST_F(SystemValues, ObjectFreeValuesRoundTripThroughTheirScriptText) {
    const char16_t* literals[] = {
        u"5", u"-2.5", u"T", u"F", u"#N/A#", u"\"plain\"", u"c(1,\"x\",T)", u"c(c(1,2,3),c(4,5,6))", u"#NOTHING#"};
    for (const char16_t* literal : literals) {
        SCOPED_TRACE(Utf8(literal));
        const CNValue x = Lit(literal);
        const CNValue text = Call1(u"CScript", x);
        ASSERT_TRUE(text.IsStringAt(0));
        const CNValue back = Call1(u"CValue", text);
        EXPECT_EQ(ShapeOf(back), ShapeOf(x));
        EXPECT_EQ(back.ToLiteral(CNValue::LiteralEscape::Plain), x.ToLiteral(CNValue::LiteralEscape::Plain));
        // The aliases run the same code.
        EXPECT_EQ(TextAt(Call1(u"GetValueFormat", x)), TextAt(text));
        EXPECT_EQ(Call1(u"CScriptTo", text).ToLiteral(CNValue::LiteralEscape::Plain),
                  back.ToLiteral(CNValue::LiteralEscape::Plain));
    }
    // Inner double quotes and line feeds survive, escaped in the text.
    CNValue tricky;
    tricky.SetString(u"say \"hi\"\nnow");
    const CNValue text = Call1(u"CScript", tricky);
    EXPECT_NE(TextAt(text).find(u"\\\""), std::u16string::npos);
    EXPECT_EQ(TextAt(Call1(u"CValue", text)), u"say \"hi\"\nnow");
    // A time value too.
    CNValue time;
    time.SetTime(133'000'000'000'000'000ULL);
    EXPECT_EQ(Call1(u"CValue", Call1(u"CScript", time)).GetTime(0), time.GetTime(0));
}

TEST_F(SystemValues, Base64WorksElementByElementOnUtf8) {
    const CNValue encoded = Call1(u"CStrToBase64", Texts({u"abc", u"", u"\u65e5\u672c"}));
    EXPECT_EQ(TextsOf(encoded), (std::vector<std::u16string>{u"YWJj", u"", u"5pel5pys"}));
    const CNValue decoded = Call1(u"CBase64ToStr", encoded);
    EXPECT_EQ(TextsOf(decoded), (std::vector<std::u16string>{u"abc", u"", u"\u65e5\u672c"}));
    EXPECT_TRUE(Call1(u"CStrToBase64", CNValue()).IsEmpty());
    EXPECT_EQ(decoded.GetQuality(), 2);
}

TEST_F(SystemValues, RetIsALineFeedAlone) {
    Args args;
    EXPECT_EQ(TextAt(CallCommon(u"RET", args).result), u"\n");
}

TEST_F(SystemValues, RepeatValueShapes) {
    struct Case {
        const char16_t* value;
        double count;
        std::vector<uint32_t> shape;
        const char16_t* literal;  // of the result
    } cases[] = {
        {u"5", 3, {3}, u"c(5,5,5)"},
        {u"c(1,2)", 2, {2, 2}, u"c(c(1,2),c(1,2))"},
        {u"c(c(1,2,3),c(4,5,6))", 4, {4, 2, 3}, nullptr},
        {u"#NOTHING#", 2, {2}, u"c(#N/A#,#N/A#)"},
        {u"5", 0, {}, u"#NOTHING#"},
        {u"5", 65536, {}, u"#NOTHING#"},  // the count keeps its low 16 bits
        {u"5", 65538, {2}, u"c(5,5)"},
        {u"5", -1, {}, u"#NOTHING#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.value) + " x " + std::to_string(c.count));
        Args args{Lit(c.value), CNValue(c.count)};
        const CallOutcome out = CallCommon(u"RepeatValue", args);
        ASSERT_EQ(out.handled, 1);
        EXPECT_EQ(ShapeOf(out.result), c.shape);
        if (c.literal) {
            EXPECT_EQ(out.result.ToLiteral(CNValue::LiteralEscape::Plain), c.literal);
        }
    }
    // Four full copies of a 2 x 3 value.
    Args args{Lit(u"c(c(1,2,3),c(4,5,6))"), CNValue(4.0)};
    const CNValue r = CallCommon(u"RepeatValue", args).result;
    std::vector<double> expected;
    for (int copy = 0; copy < 4; ++copy)
        for (double v : {1, 2, 3, 4, 5, 6}) expected.push_back(v);
    ExpectNumbersNear(NumbersOf(r), expected, "4 x 2 x 3");
}

CNValue WithQuality(const CNValue& v, uint8_t quality) {
    CNValue copy(v);
    copy.SetQuality(quality);
    return copy;
}

TEST_F(SystemValues, QualityTables) {
    struct Case {
        const char16_t* value;
        uint8_t quality;
        double cquality;
        double bacnet;
    } cases[] = {
        {u"\"F0FF\"", 1, 1, 1}, {u"\"F1FF\"", 1, 1, 0}, {u"\"F0F\"", 1, 1, 0}, {u"\"F0FF\"", 2, 2, 2},
        {u"\"F1FF\"", 2, 2, 2}, {u"\"F0FF\"", 0, 0, 0}, {u"5", 1, 1, 0},       {u"#NOTHING#", 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.value) + " q" + std::to_string(c.quality));
        const CNValue v = WithQuality(Lit(c.value), c.quality);
        EXPECT_EQ(Call1(u"CQuality", v).GetNumber(0), c.cquality);
        const CNValue b = Call1(u"CBACnetQuality", v);
        EXPECT_EQ(b.GetNumber(0), c.bacnet);
        EXPECT_EQ(b.GetQuality(), 2);
    }
    const double rings[][2] = {{0.5, 0}, {3, 2}, {0, 0}, {-4, 0}, {1, 0}, {10.5, 9.5}};
    for (const auto& r : rings) EXPECT_EQ(Call1(u"CTolmRing", CNValue(r[0])).GetNumber(0), r[1]) << r[0];
}

TEST_F(SystemValues, WrongCountsAreDeclinedWithNothingTouched) {
    const struct {
        const char16_t* name;
        size_t count;
    } cases[] = {{u"CScript", 0},        {u"CScript", 2},  {u"CValue", 2},    {u"RepeatValue", 1},
                 {u"GetDriveType", 0},   {u"CQuality", 0}, {u"CTolmRing", 0}, {u"GetDisplaySize", 1},
                 {u"GetPrinterName", 0}, {u"Sleep", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.name));
        Args args;
        for (size_t i = 0; i < c.count; ++i) args.Add(CNValue(1.0));
        const CallOutcome out = CallCommon(c.name, args);
        EXPECT_EQ(out.handled, 0);
        EXPECT_EQ(args.Size(), c.count);
        EXPECT_TRUE(out.result.IsBoolAt(0));
    }
}

}  // namespace
}  // namespace builtins::test
