// OLE dates: day numbers to parts (also below zero), validation of parts and
// day numbers, millisecond rounding and the SystemTime and FileTime round trips.
#include "platform/ole_date.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::OleDate;
using platform::SystemTime;

namespace {

struct Parts {
    int year, month, day, hour, minute, second;
    friend bool operator==(const Parts&, const Parts&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Parts& p) {
        return os << p.year << "-" << p.month << "-" << p.day << " " << p.hour << ":" << p.minute << ":" << p.second;
    }
};

Parts PartsOf(const OleDate& date) {
    return {date.GetYear(), date.GetMonth(), date.GetDay(), date.GetHour(), date.GetMinute(), date.GetSecond()};
}

constexpr Parts kNoParts{-1, -1, -1, -1, -1, -1};

}  // namespace

TEST(OleDate, DayNumbersReadAsParts) {
    struct Case {
        double days;
        Parts parts;
    };
    const Case cases[] = {
        {0.0, {1899, 12, 30, 0, 0, 0}},
        {2.5, {1900, 1, 1, 12, 0, 0}},
        {-1.25, {1899, 12, 29, 6, 0, 0}},
        {-1.75, {1899, 12, 29, 18, 0, 0}},
        {-2.0, {1899, 12, 28, 0, 0, 0}},
        {-0.5, {1899, 12, 30, 12, 0, 0}},  // no whole days: the same as 0.5
        {45296.0 + (9 * 3600 + 3 * 60 + 7) / 86400.0, {2024, 1, 5, 9, 3, 7}},
        {OleDate::kMinDays, {100, 1, 1, 0, 0, 0}},
        {OleDate::kMinDays - 0.75, {100, 1, 1, 18, 0, 0}},
        {OleDate::kMaxDays + 0.5, {9999, 12, 31, 12, 0, 0}},
        // Rounding to the millisecond carries 23:59:59.9999 into the next day.
        {1.99999999999, {1900, 1, 1, 0, 0, 0}},
        {-1.99999999999, {1899, 12, 30, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        const OleDate date(c.days);
        EXPECT_EQ(date.GetStatus(), OleDate::Status::Valid);
        EXPECT_EQ(PartsOf(date), c.parts);
    }
}

TEST(OleDate, PartsBuildDayNumbers) {
    EXPECT_EQ(OleDate::FromParts(1899, 12, 30).GetDays(), 0.0);
    EXPECT_EQ(OleDate::FromParts(1900, 1, 1, 12).GetDays(), 2.5);
    EXPECT_EQ(OleDate::FromParts(1899, 12, 29, 6).GetDays(), -1.25);
    EXPECT_EQ(OleDate::FromParts(1899, 12, 28, 18).GetDays(), -2.75);
    EXPECT_EQ(OleDate::FromParts(100, 1, 1).GetDays(), OleDate::kMinDays);
    EXPECT_EQ(OleDate::FromParts(9999, 12, 31).GetDays(), OleDate::kMaxDays);
}

TEST(OleDate, ValidationOfParts) {
    struct Case {
        Parts parts;
        bool valid;
    };
    const Case cases[] = {
        {{100, 1, 1, 0, 0, 0}, true},    {{9999, 12, 31, 23, 59, 59}, true}, {{99, 12, 31, 23, 59, 59}, false},
        {{10000, 1, 1, 0, 0, 0}, false}, {{2000, 2, 29, 0, 0, 0}, true},     {{1900, 2, 29, 0, 0, 0}, false},
        {{2024, 2, 30, 0, 0, 0}, false}, {{2023, 2, 29, 0, 0, 0}, false},    {{2024, 4, 31, 0, 0, 0}, false},
        {{2024, 0, 1, 0, 0, 0}, false},  {{2024, 13, 1, 0, 0, 0}, false},    {{2024, 1, 0, 0, 0, 0}, false},
        {{2024, 1, 1, 24, 0, 0}, false}, {{2024, 1, 1, 0, 60, 0}, false},    {{2024, 1, 1, 0, 0, 60}, false},
        {{2024, 1, 1, -1, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.parts);
        const Parts& p = c.parts;
        const OleDate date = OleDate::FromParts(p.year, p.month, p.day, p.hour, p.minute, p.second);
        EXPECT_EQ(date.IsValid(), c.valid);
        EXPECT_EQ(PartsOf(date), c.valid ? p : kNoParts);
    }
}

TEST(OleDate, InvalidAndNullDatesReadMinusOne) {
    const double cases[] = {OleDate::kMinDays - 1.0,  // 0099-12-31
                            OleDate::kMaxDays + 1.0,  // 10000-01-01
                            std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (const double days : cases) {
        SCOPED_TRACE(days);
        const OleDate date(days);
        EXPECT_EQ(date.GetStatus(), OleDate::Status::Invalid);
        EXPECT_EQ(PartsOf(date), kNoParts);
        EXPECT_EQ(date.GetDayOfWeek(), -1);
        EXPECT_EQ(date.GetDayOfYear(), -1);
        EXPECT_FALSE(date.ToSystemTime());
    }
    EXPECT_EQ(OleDate::Null().GetStatus(), OleDate::Status::Null);
    EXPECT_EQ(PartsOf(OleDate::Null()), kNoParts);
    EXPECT_EQ(static_cast<int>(OleDate::Status::Null), 2);
    EXPECT_EQ(static_cast<int>(OleDate::Status::Invalid), 1);
    EXPECT_TRUE(OleDate().IsValid());

    // Valid, but the time rounds past the end of 9999: there are no parts to read.
    const OleDate lastInstant(std::nextafter(OleDate::kMaxDays + 1.0, 0.0));
    EXPECT_TRUE(lastInstant.IsValid());
    EXPECT_EQ(PartsOf(lastInstant), kNoParts);
}

TEST(OleDate, DayOfWeekAndDayOfYear) {
    struct Case {
        Parts parts;
        int dayOfWeek;  // 1 = Sunday
        int dayOfYear;
    };
    const Case cases[] = {
        {{1899, 12, 30, 0, 0, 0}, 7, 364}, {{2024, 1, 5, 9, 3, 7}, 6, 5}, {{2024, 12, 31, 0, 0, 0}, 3, 366},
        {{2023, 3, 1, 0, 0, 0}, 4, 60},    {{100, 1, 1, 0, 0, 0}, 6, 1},  {{9999, 12, 31, 0, 0, 0}, 6, 365},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.parts);
        const OleDate date = OleDate::FromParts(c.parts.year, c.parts.month, c.parts.day);
        EXPECT_EQ(date.GetDayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(date.GetDayOfYear(), c.dayOfYear);
    }
}

TEST(OleDate, SystemTimeRoundTripIsExactForWholeMilliseconds) {
    // Whole days from year 100 to 9999 in odd steps, each with a different time of day.
    uint32_t seed = 12345;
    for (int64_t day = static_cast<int64_t>(OleDate::kMinDays); day <= static_cast<int64_t>(OleDate::kMaxDays);
         day += 331) {
        seed = seed * 1664525u + 1013904223u;
        const uint32_t millis = seed % 86'400'000u;
        const double days = day >= 0 ? day + millis / 86'400'000.0 : day - millis / 86'400'000.0;
        const auto st = OleDate(days).ToSystemTime();
        ASSERT_TRUE(st) << day;
        ASSERT_EQ(st->hour * 3'600'000u + st->minute * 60'000u + st->second * 1000u + st->milliseconds, millis) << day;
        const OleDate back = OleDate::FromSystemTime(*st);
        ASSERT_TRUE(back.IsValid());
        ASSERT_EQ(back.GetDays(), days) << day;
        ASSERT_EQ(back.ToSystemTime(), st);
    }
}

TEST(OleDate, RoundsToTheNearestMillisecond) {
    const double ms = 1.0 / 86'400'000.0;
    struct Case {
        double days;
        int milliseconds;
    };
    const Case cases[] = {
        {10.0 + 123.4 * ms, 123},
        {10.0 + 123.6 * ms, 124},
        {-10.0 - 123.6 * ms, 124},
        {-10.0 - 0.4 * ms, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        const auto st = OleDate(c.days).ToSystemTime();
        ASSERT_TRUE(st);
        EXPECT_EQ(st->milliseconds, c.milliseconds);
    }
    SystemTime st{2024, 1, 0, 5, 9, 3, 7, 999};
    EXPECT_EQ(OleDate::FromSystemTime(st).GetSecond(), 7);  // seconds are not rounded up
    st.milliseconds = 1000;
    EXPECT_FALSE(OleDate::FromSystemTime(st).IsValid());
    st = SystemTime{99, 12, 0, 31, 0, 0, 0, 0};
    EXPECT_FALSE(OleDate::FromSystemTime(st).IsValid());
}

TEST(OleDate, FileTimeConversions) {
    const platform::FileTime ft{133489189871230000ULL};  // 2024-01-05 09:03:07.123 UTC
    const OleDate date = OleDate::FromFileTime(ft);
    ASSERT_TRUE(date.IsValid());
    EXPECT_EQ(PartsOf(date), (Parts{2024, 1, 5, 9, 3, 7}));
    EXPECT_EQ(date.ToFileTime(), ft);
    // Below a millisecond is dropped.
    EXPECT_EQ(OleDate::FromFileTime(platform::FileTime{ft.ticks + 9999}).ToFileTime(), ft);

    EXPECT_EQ(OleDate::FromParts(1601, 1, 1).ToFileTime(), platform::FileTime{0});
    EXPECT_FALSE(OleDate::FromParts(1600, 12, 31, 23, 59, 59).ToFileTime());
    EXPECT_FALSE(OleDate::Null().ToFileTime());
    const auto year10000 = platform::FileTimeFromSystemTime(SystemTime{10000, 1, 0, 1, 0, 0, 0, 0});
    ASSERT_TRUE(year10000);
    EXPECT_FALSE(OleDate::FromFileTime(*year10000).IsValid());
    EXPECT_TRUE(OleDate::FromFileTime(platform::FileTime{year10000->ticks - 1}).IsValid());
    EXPECT_FALSE(OleDate::FromFileTime(platform::FileTime{UINT64_MAX}).IsValid());
}
