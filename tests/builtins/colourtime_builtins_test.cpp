// Colour texts, SelectVal, gradient colours, local-time texts and duration texts, called by
// name through the dispatcher as scripts call them.
#include <gtest/gtest.h>

#include "builtins_test_support.h"
#include "platform/clock.h"

namespace builtins {
namespace {

using test::Args;
using test::CallCommon;
using test::TextAt;

CNValue NoneElement() {
    CNValue v;
    v.SetArraySize(1);
    return v;
}

TEST(ColourTime, RgbKeepsTheLowEightBitsOfEachPart) {
    struct Case {
        double r, g, b;
        std::u16string text;
    };
    const Case cases[] = {{255, 128, 0, u"#FF8000"},
                          {256, 0, 0, u"#000000"},
                          {300, -1, 1.9, u"#2CFF01"},
                          {0, 0, 4294967296.0, u"#000000"},
                          {18, 52, 86, u"#123456"}};
    for (const Case& c : cases) {
        Args args{CNValue(c.r), CNValue(c.g), CNValue(c.b)};
        const auto outcome = CallCommon(u"RGB", args);
        ASSERT_EQ(outcome.handled, 1);
        EXPECT_TRUE(outcome.result.IsStringAt(0));
        EXPECT_EQ(TextAt(outcome.result), c.text);
    }
}

TEST(ColourTime, ColourPartsOfColourTexts) {
    struct Case {
        CNValue colour;
        double red, green, blue;
    };
    const Case cases[] = {
        {CNValue(u"#FF8000"), 255, 128, 0},
        {CNValue(u"FF8000"), 15, 128, 0},  // the first character is skipped,
                                           // whatever it is
        {CNValue(u""), 255, 255, 255},     // no colour
        {NoneElement(), 255, 255, 255},
        {CNValue(), 255, 255, 255},
        {CNValue(u"#12"), 0, 0, 18},
        {CNValue(u"#zz"), 0, 0, 0},
    };
    for (const Case& c : cases) {
        const std::pair<std::u16string_view, double> parts[] = {
            {u"GetRColor", c.red}, {u"GetGColor", c.green}, {u"GetBColor", c.blue}};
        for (const auto& [name, expected] : parts) {
            Args args{c.colour};
            const auto outcome = CallCommon(name, args);
            ASSERT_EQ(outcome.handled, 1);
            EXPECT_TRUE(outcome.result.IsNumberAt(0));
            EXPECT_EQ(outcome.result.GetNumber(), expected) << TextAt(c.colour).size();
        }
    }
}

TEST(ColourTime, SelectValCopiesTheChosenValueWhole) {
    CNValue first = test::Numbers({1, 2, 3});
    first.SetQuality(CNValue::kQualityGood);
    first.SetTimestamp(5555);
    CNValue second(u"other");
    second.SetQuality(CNValue::kQualityBad);

    Args chooseFirst{CNValue(true), first, second};
    auto outcome = CallCommon(u"SelectVal", chooseFirst);
    ASSERT_EQ(outcome.handled, 1);
    EXPECT_TRUE(CNValue::Compare(CNValue::kCompareElements | CNValue::kCompareQuality | CNValue::kCompareTimestamp,
                                 outcome.result, first));

    // Only element 0 of an array condition counts; a condition without elements is false.
    Args arrayCondition{test::Numbers({0, 1, 1}), first, second};
    outcome = CallCommon(u"SV", arrayCondition);
    EXPECT_EQ(TextAt(outcome.result), u"other");
    EXPECT_EQ(outcome.result.GetQuality(), CNValue::kQualityBad);

    Args emptyCondition{CNValue(), first, second};
    EXPECT_EQ(TextAt(CallCommon(u"SelectVal", emptyCondition).result), u"other");
}

TEST(ColourTime, GradientColourAtTheRangeAndBeyondIt) {
    struct Case {
        CNValue value, lo, hi, low, high;
        std::u16string text;
    };
    const Case cases[] = {
        {CNValue(50.0), CNValue(0.0), CNValue(100.0), CNValue(u"#000000"), CNValue(u"#FF0000"), u"#7F0000"},
        {CNValue(150.0), CNValue(0.0), CNValue(100.0), CNValue(u"#000000"), CNValue(u"#FF0000"), u"#7E0000"},
        {CNValue(0.0), CNValue(0.0), CNValue(100.0), CNValue(u"#102030"), CNValue(u"#FF0000"), u"#102030"},
        {CNValue(100.0), CNValue(0.0), CNValue(100.0), CNValue(u"#102030"), CNValue(u"#A0B0C0"), u"#A0B0C0"},
        {CNValue(5.0), CNValue(7.0), CNValue(7.0), CNValue(u"#FFFFFF"), CNValue(u"#FFFFFF"), u"#000000"},
        // Falling parts: (0 - 255) / 100 * 25 + 255 = 191.25.
        {CNValue(25.0), CNValue(0.0), CNValue(100.0), CNValue(u"#FFFFFF"), CNValue(u"#000000"), u"#BFBFBF"},
        // A none colour reads as "N/A", which is black.
        {CNValue(100.0), CNValue(0.0), CNValue(100.0), CNValue(u"#FFFFFF"), NoneElement(), u"#000000"},
    };
    for (const Case& c : cases) {
        Args args{c.value, c.lo, c.hi, c.low, c.high};
        const auto outcome = CallCommon(u"GradientColor", args);
        ASSERT_EQ(outcome.handled, 1);
        EXPECT_EQ(TextAt(outcome.result), c.text) << c.value.GetNumber();
    }
}

// 2024-01-31 14:05:09 UTC, which is 23:05:09 in a zone nine hours ahead.
constexpr int64_t kUnixSeconds = 1706709909;

class ColourTimeClock : public ::testing::Test {
protected:
    static platform::FileTime Time(int64_t unixSeconds) { return *platform::FileTimeFromUnixSeconds(unixSeconds); }

    platform::FixedClock m_clock{Time(kUnixSeconds), 0, platform::TimeZone::FixedOffset(9 * 3600)};
    platform::ScopedClockOverride m_override{m_clock};
};

TEST_F(ColourTimeClock, TimeTextsInTheDefaultAndAGivenFormat) {
    Args withDefault{CNValue(Time(kUnixSeconds))};
    EXPECT_EQ(TextAt(CallCommon(u"CTimeStr", withDefault).result), u"2024/01/31 23:05:09");

    Args withFormat{CNValue(Time(kUnixSeconds)), CNValue(u"%H:%M")};
    EXPECT_EQ(TextAt(CallCommon(u"TS", withFormat).result), u"23:05");

    // A date-time text is read as a local time; an unknown code gives the empty text.
    Args fromText{CNValue(u"#2024/02/01 08:30:00#"), CNValue(u"%d %H")};
    EXPECT_EQ(TextAt(CallCommon(u"CTimeStr", fromText).result), u"01 08");
    Args badFormat{CNValue(Time(kUnixSeconds)), CNValue(u"%Q")};
    EXPECT_EQ(TextAt(CallCommon(u"CTimeStr", badFormat).result), u"");
}

TEST_F(ColourTimeClock, TimeTextsWorkElementByElementInTheSourceShape) {
    CNValue times;
    const uint32_t sizes[] = {2, 3};
    times.SetDimensions(2, sizes);
    for (uint32_t i = 0; i < 6; ++i) times.SetTimeAt(Time(kUnixSeconds + 3600 * i).ticks, i);
    Args args{times, CNValue(u"%H")};
    const auto outcome = CallCommon(u"CTimeStr", args);
    ASSERT_EQ(outcome.result.GetDimensionCount(), 2);
    EXPECT_EQ(outcome.result.GetDimensionSize(0), 2u);
    EXPECT_EQ(outcome.result.GetDimensionSize(1), 3u);
    const std::u16string hours[] = {u"23", u"00", u"01", u"02", u"03", u"04"};
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(TextAt(outcome.result, i), hours[i]);

    Args empty{CNValue()};
    const auto none = CallCommon(u"CTimeStr", empty);
    EXPECT_EQ(none.handled, 1);
    EXPECT_TRUE(none.result.IsEmpty());
}

TEST(ColourTime, TimeSpanTextsInEnglishAndJapanese) {
    struct Case {
        double seconds;
        std::u16string english;
        std::u16string japanese;
    };
    const Case cases[] = {
        {0, u"---", u"---"},
        {-5, u"---", u"---"},
        {0.9, u"---", u"---"},
        {30, u"30 seconds", u"30秒間"},
        {3600, u"1 hours", u"1時間"},
        {86400, u"1 days", u"1日間"},
        {90, u"1.5 minutes", u"1.5分間"},
    };
    for (const Case& c : cases) {
        Args english{CNValue(c.seconds)};
        EXPECT_EQ(TextAt(CallCommon(u"CTimeSpanStr", english).result), c.english) << c.seconds;
        for (std::u16string_view jp : {u"JP", u"jp", u"Jp"}) {
            Args japanese{CNValue(c.seconds), CNValue(jp)};
            EXPECT_EQ(TextAt(CallCommon(u"CTimeSpanStr", japanese).result), c.japanese) << c.seconds;
        }
        Args other{CNValue(c.seconds), CNValue(u"en")};
        EXPECT_EQ(TextAt(CallCommon(u"CTimeSpanStr", other).result), c.english);
    }
    // Element by element.
    Args many{test::Numbers({30, 3600}), CNValue(u"jp")};
    const auto outcome = CallCommon(u"CTimeSpanStr", many);
    ASSERT_EQ(outcome.result.GetElementCount(), 2u);
    EXPECT_EQ(TextAt(outcome.result, 0), u"30秒間");
    EXPECT_EQ(TextAt(outcome.result, 1), u"1時間");
}

TEST(ColourTime, TimeSpanTextsWithCustomCaptions) {
    const CNValue captions = test::Texts({u"d", u"h", u"m", u"s", u"none"});
    Args single{CNValue(7200.0), captions};
    auto outcome = CallCommon(u"CTimeSpanStr", single);
    EXPECT_EQ(outcome.result.GetElementCount(), 1u);
    EXPECT_EQ(TextAt(outcome.result), u"2h");

    Args zero{CNValue(0.0), captions};
    EXPECT_EQ(TextAt(CallCommon(u"CTimeSpanStr", zero).result), u"none");

    Args many{test::Numbers({172800, 45}), captions};
    outcome = CallCommon(u"CTimeSpanStr", many);
    ASSERT_EQ(outcome.result.GetElementCount(), 2u);
    EXPECT_EQ(TextAt(outcome.result, 0), u"2d");
    EXPECT_EQ(TextAt(outcome.result, 1), u"45s");

    // Four captions are no captions: the first is the language text, and "d" is not "jp".
    Args four{CNValue(30.0), test::Texts({u"jp", u"h", u"m", u"s"})};
    EXPECT_EQ(TextAt(CallCommon(u"CTimeSpanStr", four).result), u"30秒間");
    Args fourOther{CNValue(30.0), test::Texts({u"d", u"h", u"m", u"s"})};
    EXPECT_EQ(TextAt(CallCommon(u"CTimeSpanStr", fourOther).result), u"30 seconds");
}

}  // namespace
}  // namespace builtins
