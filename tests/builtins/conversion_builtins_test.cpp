// The conversion and time-part built-ins by name: kinds, times from texts and parts, relative
// times, calendar fields in the local and in named zones, and the calendar pattern test.
// Local time is fixed with TZ and a fixed clock, so no case depends on the machine.
#include <gtest/gtest.h>

#include <cmath>

#include "builtins/conversion_builtins.h"
#include "builtins_test_support.h"
#include "platform/clock.h"
#include "platform/file_time.h"
#include "support/scoped_env.h"
#include "util/global.h"

namespace builtins {
namespace {

using platform::FileTime;
using test::Args;
using test::CallCommon;
using test::TextAt;

std::string U8(std::u16string_view text) { return platform::String(text).ToUtf8(); }

// The UTC file time of a UTC calendar moment.
uint64_t Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    platform::SystemTime st;
    st.year = static_cast<uint16_t>(y);
    st.month = static_cast<uint16_t>(mo);
    st.day = static_cast<uint16_t>(d);
    st.hour = static_cast<uint16_t>(h);
    st.minute = static_cast<uint16_t>(mi);
    st.second = static_cast<uint16_t>(s);
    st.milliseconds = static_cast<uint16_t>(ms);
    return platform::FileTimeFromSystemTime(st).value().ticks;
}
constexpr uint64_t kHour = 3600 * platform::kFileTimeTicksPerSecond;
// Local time is Tokyo's: UTC + 9 h all year round.
uint64_t Tokyo(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return Utc(y, mo, d, h, mi, s, ms) - 9 * kHour;
}

const uint64_t kFar = Utc(10000, 6, 1);

CNValue Time(uint64_t utc) { return CNValue(FileTime{utc}); }

class Conversion : public ::testing::Test {
protected:
    void SetUp() override {
        // The machine zone is looked for anew at most once a second by the counter.
        CQGlobal::Instance().GetMachineTimeZoneInfo();
        m_clock.SetTickCount(m_clock.TickCount() + 2000);
        CQGlobal::Instance().GetMachineTimeZoneInfo();
    }

    testsupport::ScopedEnv m_tz{"TZ", "Asia/Tokyo"};
    platform::FixedClock m_clock{FileTime{Tokyo(2024, 3, 3, 9, 0, 30)}, 100000};
    platform::ScopedClockOverride m_override{m_clock};
};

TEST_F(Conversion, KindConversionsFollowTheElements) {
    const struct {
        const char16_t* name;
        CNValue argument;
        CNValue::Kind kind;
        const char16_t* text;
    } cases[] = {
        {u"CNum", CNValue(u"12.5"), CNValue::Kind::Number, u"12.5"},
        {u"CBool", CNValue(0.0), CNValue::Kind::Bool, u"F"},
        {u"CBool", CNValue(u"1"), CNValue::Kind::Bool, u"T"},
        {u"CStr", CNValue(true), CNValue::Kind::String, u"T"},
        {u"CStr", CNValue(2.5), CNValue::Kind::String, u"2.5"},
    };
    for (const auto& c : cases) {
        Args args{c.argument};
        const auto out = CallCommon(c.name, args);
        ASSERT_EQ(out.handled, 1) << U8(TextAt(c.argument));
        EXPECT_EQ(out.result.GetKindAt(0), c.kind) << U8(TextAt(c.argument));
        EXPECT_EQ(TextAt(out.result), c.text);
        EXPECT_EQ(out.result.GetQuality(), CNValue::kQualityUncertain);
    }
    // Element-wise: the shape of the argument, a none element converted too.
    CNValue mixed = test::Texts({u"3", u"x"});
    mixed.ClearAt(1);
    Args args{mixed};
    const auto out = CallCommon(u"CStr", args);
    ASSERT_EQ(out.result.GetElementCount(), 2u);
    EXPECT_EQ(TextAt(out.result, 0), u"3");
    EXPECT_EQ(TextAt(out.result, 1), u"N/A");
}

// A single element's conversion is a new value whatever the result held before (an array, a
// quality, a time, the keyword flag, a long text): what the same call gives over its own source,
// which builds the value aside.
TEST_F(Conversion, SingleElementsGiveNewValues) {
    CNValue twoByOne;
    const uint32_t sizes[] = {1, 1};
    ASSERT_TRUE(twoByOne.SetDimensions(2, sizes));
    twoByOne.SetNumberAt(4, 0);
    const CNValue noon = Time(Tokyo(2024, 5, 6, 12, 34, 56));
    struct Case {
        const char16_t* name;
        CNValue argument;
        const char16_t* text;  // the result's display text
    };
    const Case cases[] = {
        {u"CStr", CNValue(2.5), u"2.5"},
        {u"CStr", CNValue(u"a text longer than the inline room"), u"a text longer than the inline room"},
        {u"CStr", CNValue(true), u"T"},
        {u"CStr", twoByOne, u"4"},
        {u"CNum", CNValue(u"12.5"), u"12.5"},
        {u"CNum", CNValue(u"x"), u"0"},
        {u"CBool", CNValue(u"1"), u"T"},
        {u"CTime", CNValue(u"nonsense"), nullptr},
        {u"GetHour", noon, u"12"},
        {u"GetMinute", noon, u"34"},
        {u"GetSecond", noon, u"56"},
        {u"GetHour", CNValue(3.0), u"N/A"},
        {u"GetSecond", CNValue(u"x"), u"N/A"},
    };
    constexpr uint32_t kCompareAll = CNValue::kCompareElements | CNValue::kCompareQuality | CNValue::kCompareTimestamp;
    for (const Case& c : cases) {
        const std::string what = U8(c.name) + " of " + U8(TextAt(c.argument));
        CNValue argument = c.argument;
        argument.SetQuality(CNValue::kQualityGood);
        argument.SetTimestamp(77);
        CNValue result = test::Texts({u"old", u"long old text of the result"});
        result.SetQuality(CNValue::kQualityGood);
        result.SetTimestamp(99);
        result.SetKeywordFlag(true);
        CNValue::ArgumentList list{&argument};
        ASSERT_EQ(ExecuteCommonMethod(c.name, list, result, nullptr), 1) << what;
        CNValue aside = argument;
        CNValue::ArgumentList own{&aside};
        ASSERT_EQ(ExecuteCommonMethod(c.name, own, aside, nullptr), 1) << what;
        EXPECT_TRUE(CNValue::Compare(kCompareAll, result, aside)) << what << " gave " << U8(TextAt(result));
        EXPECT_EQ(result.GetDimensionCount(), aside.GetDimensionCount()) << what;
        EXPECT_EQ(result.GetElementCount(), 1u) << what;
        EXPECT_FALSE(result.HasKeywordFlag()) << what;
        EXPECT_EQ(result.GetQuality(), CNValue::kQualityUncertain) << what;
        EXPECT_EQ(result.GetTimestamp(), 0u) << what;
        if (c.text) EXPECT_EQ(TextAt(result), c.text) << what;
    }
}

TEST_F(Conversion, TimesFromTextsAndParts) {
    struct Case {
        const char* what;
        Args args;
        uint64_t expected;
    };
    Case cases[] = {
        {"a literal is local time", {CNValue(u"#2024/02/29 00:00:00#")}, Tokyo(2024, 2, 29)},
        {"a plain date text", {CNValue(u"2024/02/29 12:30")}, Tokyo(2024, 2, 29, 12, 30)},
        {"a time gives itself back", {Time(Tokyo(2024, 5, 6, 7, 8, 9, 10))}, Tokyo(2024, 5, 6, 7, 8, 9, 10)},
        {"an unreadable text is time 0", {CNValue(u"nonsense")}, 0},
        {"an open literal is time 0", {CNValue(u"#2024/02/29")}, 0},
        {"parts",
         {CNValue(2024.0), CNValue(1.0), CNValue(2.0), CNValue(3.0), CNValue(4.0), CNValue(5.0)},
         Tokyo(2024, 1, 2, 3, 4, 5)},
        {"parts with milliseconds",
         {CNValue(2024.0), CNValue(1.0), CNValue(2.0), CNValue(3.0), CNValue(4.0), CNValue(5.0), CNValue(678.0)},
         Tokyo(2024, 1, 2, 3, 4, 5, 678)},
        {"parts truncated",
         {CNValue(2024.9), CNValue(1.9), CNValue(2.0), CNValue(0.0), CNValue(0.0), CNValue(0.0)},
         Tokyo(2024, 1, 2)},
        {"29 February of a common year",
         {CNValue(2023.0), CNValue(2.0), CNValue(29.0), CNValue(0.0), CNValue(0.0), CNValue(0.0)},
         0},
        {"month 13", {CNValue(2024.0), CNValue(13.0), CNValue(1.0), CNValue(0.0), CNValue(0.0), CNValue(0.0)}, 0},
        {"milliseconds past 999",
         {CNValue(2024.0), CNValue(1.0), CNValue(2.0), CNValue(0.0), CNValue(0.0), CNValue(0.0), CNValue(1000.0)},
         0},
    };
    for (Case& c : cases) {
        const auto out = CallCommon(u"CTime", c.args);
        ASSERT_EQ(out.handled, 1) << c.what;
        ASSERT_TRUE(out.result.IsTimeAt(0)) << c.what;
        EXPECT_EQ(out.result.GetElementCount(), 1u) << c.what;
        EXPECT_EQ(out.result.GetTime(0), c.expected) << c.what;
    }
    // Two to five arguments (and eight) are no form of CTime: declined, nothing touched.
    for (size_t n : {2u, 5u, 8u}) {
        Args args;
        for (size_t i = 0; i < n; ++i) args.Add(CNValue(1.0));
        const auto out = CallCommon(u"CTime", args);
        EXPECT_EQ(out.handled, 0) << n;
        EXPECT_EQ(args.Size(), n);
        EXPECT_TRUE(out.result.IsBoolAt(0));
    }
}

TEST_F(Conversion, MillisecondsAndSecondsOfOneTime) {
    Args make{CNValue(2024.0), CNValue(1.0), CNValue(2.0), CNValue(3.0), CNValue(4.0), CNValue(5.0), CNValue(678.0)};
    const CNValue t = CallCommon(u"CTime", make).result;
    Args ms{t};
    EXPECT_EQ(CallCommon(u"GetMilliseconds", ms).result.GetNumber(), 678);
    // The seconds never round up from the milliseconds.
    Args late{Time(Tokyo(2024, 1, 2, 3, 4, 5, 999))};
    EXPECT_EQ(CallCommon(u"GetSecond", late).result.GetNumber(), 5);
}

TEST_F(Conversion, RelativeTimesMoveEachElement) {
    CNValue times;
    times.SetArraySize(3);
    times.SetTimeAt(Tokyo(2024, 3, 3, 10, 20, 30, 400), 0);
    times.SetNumberAt(static_cast<double>(Tokyo(2024, 12, 31, 23, 0, 0)), 1);  // a count is a time too
    times.SetStringAt(u"never", 2);
    Args args{times, CNValue(u"DAY+1D")};
    const CNValue out = CallCommon(u"GetRelativeTime", args).result;
    ASSERT_EQ(out.GetElementCount(), 3u);
    EXPECT_EQ(out.GetTime(0), Tokyo(2024, 3, 4));
    EXPECT_EQ(out.GetTime(1), Tokyo(2025, 1, 1));
    EXPECT_TRUE(out.IsTimeAt(2));  // an unreadable text is the time 0, which moves too

    Args now{Time(Tokyo(2024, 3, 3, 10, 20, 30, 400)), CNValue(u"NOW-30M")};
    EXPECT_EQ(CallCommon(u"GetRelativeTime", now).result.GetTime(0), Tokyo(2024, 3, 3, 9, 50, 30));  // ms dropped
    Args bad{Time(Tokyo(2024, 3, 3)), CNValue(u"LATER")};
    EXPECT_TRUE(CallCommon(u"GetRelativeTime", bad).result.IsNoneAt(0));
}

double Field(const char16_t* name, uint64_t utc, const char16_t* zone = nullptr) {
    Args args{Time(utc)};
    if (zone) args.Add(CNValue(zone));
    const CNValue out = CallCommon(name, args).result;
    return out.IsNoneAt(0) ? NAN : out.GetNumber();
}

TEST_F(Conversion, FieldsInNamedZonesFollowTheirRules) {
    const uint64_t winter = Utc(2024, 1, 15, 12, 30);
    const uint64_t summer = Utc(2024, 7, 15, 12, 30);
    const struct {
        const char16_t* zone;
        uint64_t utc;
        double hour;
    } cases[] = {
        {u"UTC", winter, 12},
        {u"Tokyo Standard Time", winter, 21},
        {u"Eastern Standard Time", winter, 7},  // UTC-5
        {u"Eastern Standard Time", summer, 8},  // UTC-4 in daylight time
        {u"", winter, 21},                      // the machine's zone (Tokyo here)
    };
    for (const auto& c : cases) EXPECT_EQ(Field(u"GetHour", c.utc, c.zone), c.hour) << U8(c.zone);
    EXPECT_EQ(Field(u"GetHour", winter), 21);
    EXPECT_EQ(Field(u"GetMinute", winter, u"India Standard Time"), 0);  // UTC+5:30
    // The date moves with the zone.
    const uint64_t newYear = Utc(2024, 12, 31, 20, 0);
    EXPECT_EQ(Field(u"GetYear", newYear, u"Tokyo Standard Time"), 2025);
    EXPECT_EQ(Field(u"GetMonth", newYear, u"Tokyo Standard Time"), 1);
    EXPECT_EQ(Field(u"GetDay", newYear, u"Tokyo Standard Time"), 1);
    EXPECT_EQ(Field(u"GetYear", newYear, u"UTC"), 2024);
    // An unknown zone gives none.
    EXPECT_TRUE(std::isnan(Field(u"GetYear", winter, u"Nowhere Standard Time")));
}

TEST_F(Conversion, FieldsOfMachineZoneFollowItsDaylightRules) {
    testsupport::ScopedEnv newYork("TZ", "America/New_York");
    SetUp();  // see the new machine zone
    EXPECT_EQ(Field(u"GetHour", Utc(2024, 1, 15, 12)), 7);
    EXPECT_EQ(Field(u"GetHour", Utc(2024, 7, 15, 12)), 8);
    // Differs from a named zone by the rule offsets of both.
    EXPECT_EQ(Field(u"GetHour", Utc(2024, 7, 15, 12), u"Tokyo Standard Time") - Field(u"GetHour", Utc(2024, 7, 15, 12)),
              13);
}

TEST_F(Conversion, OnlyTimeElementsGiveFields) {
    CNValue mixed;
    mixed.SetArraySize(3);
    mixed.SetNumberAt(static_cast<double>(Tokyo(2024, 1, 1)), 0);
    mixed.SetStringAt(u"#2024/01/01 00:00:00#", 1);
    mixed.SetTimeAt(Tokyo(2024, 1, 1), 2);
    for (const char16_t* name : {u"GetYear", u"GetDayOfWeek", u"GetSecond"}) {
        Args args{mixed};
        const CNValue out = CallCommon(name, args).result;
        ASSERT_EQ(out.GetElementCount(), 3u);
        EXPECT_TRUE(out.IsNoneAt(0));
        EXPECT_TRUE(out.IsNoneAt(1));
        EXPECT_FALSE(out.IsNoneAt(2));
    }
}

TEST_F(Conversion, LocalCalendarFields) {
    const struct {
        const char16_t* name;
        uint64_t utc;
        double expected;
    } cases[] = {
        {u"GetDayOfWeek", Tokyo(2024, 3, 3), 1},              // a Sunday
        {u"GetDayOfWeek", Tokyo(2024, 3, 2, 23, 59, 59), 7},  // a Saturday
        {u"GetDayOfYear", Tokyo(2024, 1, 1), 1},
        {u"GetDayOfYear", Tokyo(2024, 12, 31), 366},
        {u"GetDayOfYear", Tokyo(2023, 12, 31), 365},
        {u"GetSecond", Tokyo(2024, 3, 3, 1, 2, 59), 59},
        // After the year 9999 the OLE date cannot hold the time: -1.
        {u"GetSecond", kFar, -1},
        {u"GetMilliseconds", kFar + 5 * platform::kFileTimeTicksPerMillisecond, -1},
        {u"GetDayOfWeek", kFar, -1},
        {u"GetDayOfYear", kFar, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(Field(c.name, c.utc), c.expected) << U8(c.name) << c.utc;
}

TEST_F(Conversion, CurrentTimeComesFromTheClockWhateverTheArguments) {
    for (const char16_t* name : {u"GetCurrentTime", u"GetClientTime"}) {
        Args none;
        Args some{CNValue(1.0), CNValue(u"x")};
        for (Args* args : {&none, &some}) {
            const CNValue out = CallCommon(name, *args).result;
            ASSERT_TRUE(out.IsTimeAt(0));
            EXPECT_EQ(out.GetTime(0), m_clock.NowUtc().ticks);
        }
    }
}

bool IsCurrent(std::initializer_list<double> pattern, const CNValue* tested = nullptr) {
    Args args;
    for (double p : pattern) args.Add(CNValue(p));
    if (tested) args.Add(*tested);
    const auto out = CallCommon(u"IsCurrentTime", args);
    EXPECT_EQ(out.handled, 1);
    EXPECT_TRUE(out.result.IsBoolAt(0));
    return out.result.GetBool() != 0;
}

TEST_F(Conversion, IsCurrentTimeMatchesDayPatterns) {
    const struct {
        const char* what;
        uint64_t utc;
        bool lastDay;
    } days[] = {
        {"29 February of a leap year", Tokyo(2024, 2, 29, 23, 59, 59), true},
        {"28 February of a leap year", Tokyo(2024, 2, 28, 12), false},
        {"28 February of a common year", Tokyo(2023, 2, 28), true},
        {"30 April", Tokyo(2024, 4, 30, 8), true},
        {"30 March", Tokyo(2024, 3, 30, 8), false},
        {"31 December", Tokyo(2024, 12, 31, 8), true},
    };
    for (const auto& d : days) {
        const CNValue t = Time(d.utc);
        EXPECT_EQ(IsCurrent({-1, -1, 32, -1, -1, -1}, &t), d.lastDay) << d.what;
    }
    // Weekday masks: 128 + 1 Sunday; 128 + 2 + 32 Monday or Friday.
    const CNValue monday = Time(Tokyo(2024, 3, 4, 9));
    const CNValue friday = Time(Tokyo(2024, 3, 8, 9));
    const CNValue sunday = Time(Tokyo(2024, 3, 3, 9));
    EXPECT_TRUE(IsCurrent({-1, -1, 162, -1, -1, -1}, &monday));
    EXPECT_TRUE(IsCurrent({-1, -1, 162, -1, -1, -1}, &friday));
    EXPECT_FALSE(IsCurrent({-1, -1, 162, -1, -1, -1}, &sunday));
    EXPECT_TRUE(IsCurrent({2024, 3, 4, 9, 0, 0}, &monday));
    EXPECT_FALSE(IsCurrent({2024, 3, 5, 9, 0, 0}, &monday));
    EXPECT_FALSE(IsCurrent({-1, 4, -1, -1, -1, -1}, &monday));
    // A seventh argument that is not a time, or has no local date, is false even for "any".
    const CNValue number(static_cast<double>(Tokyo(2024, 3, 4, 9)));
    const CNValue far = Time(kFar);
    EXPECT_FALSE(IsCurrent({-1, -1, -1, -1, -1, -1}, &number));
    EXPECT_FALSE(IsCurrent({-1, -1, -1, -1, -1, -1}, &far));
    Args five{CNValue(-1.0), CNValue(-1.0), CNValue(-1.0), CNValue(-1.0), CNValue(-1.0)};
    EXPECT_EQ(CallCommon(u"IsCurrentTime", five).handled, 0);
}

TEST_F(Conversion, IsCurrentTimeReadsTheClockInWholeSeconds) {
    // The clock stands at Sunday 2024-03-03 09:00:30 local.
    EXPECT_TRUE(IsCurrent({-1, -1, 128 + 1, 9, 0, -1}));
    EXPECT_TRUE(IsCurrent({2024, 3, 3, 9, 0, 30}));
    m_clock.SetNowUtc(FileTime{Tokyo(2024, 3, 3, 9, 0, 59, 999)});
    EXPECT_TRUE(IsCurrent({-1, -1, 128 + 1, 9, 0, -1}));
    EXPECT_TRUE(IsCurrent({-1, -1, -1, -1, -1, 59}));
    m_clock.SetNowUtc(FileTime{Tokyo(2024, 3, 3, 9, 1, 0)});
    EXPECT_FALSE(IsCurrent({-1, -1, 128 + 1, 9, 0, -1}));
    m_clock.SetNowUtc(FileTime{Tokyo(2024, 3, 4, 9, 0, 0)});  // Monday
    EXPECT_FALSE(IsCurrent({-1, -1, 128 + 1, 9, 0, -1}));
    EXPECT_TRUE(IsCurrent({-1, -1, 128 + 2, 9, 0, -1}));
}

}  // namespace
}  // namespace builtins
