// File times: calendar day arithmetic, SystemTime conversions and Unix time,
// at the ends of the range and across 1970.
#include "platform/file_time.h"

#include <gtest/gtest.h>

using platform::FileTime;
using platform::SystemTime;

namespace {

SystemTime Make(uint16_t y, uint16_t mo, uint16_t d, uint16_t h = 0, uint16_t mi = 0, uint16_t s = 0, uint16_t ms = 0,
                uint16_t dow = 0) {
    return SystemTime{y, mo, dow, d, h, mi, s, ms};
}

}  // namespace

TEST(CivilDays, RoundTripEveryMonthFromYear100To30828) {
    for (int64_t year = 100; year <= 30828; year += 7) {
        for (unsigned month = 1; month <= 12; ++month) {
            const unsigned last = static_cast<unsigned>(platform::DaysInMonth(year, static_cast<int>(month)));
            for (const unsigned day : {1u, last}) {
                const int64_t days = platform::DaysFromCivil(year, month, day);
                const platform::CivilDate back = platform::CivilFromDays(days);
                ASSERT_EQ(back.year, year);
                ASSERT_EQ(back.month, month);
                ASSERT_EQ(back.day, day);
                // Consecutive days stay consecutive across month ends.
                ASSERT_EQ(platform::CivilFromDays(days + 1).day, day == last ? 1u : day + 1);
            }
        }
    }
    EXPECT_EQ(platform::DaysFromCivil(1970, 1, 1), 0);
    EXPECT_EQ(platform::DayOfWeekFromDays(0), 4);                                      // Thursday
    EXPECT_EQ(platform::DayOfWeekFromDays(platform::kFileTimeEpochDays), 1);           // 1601-01-01, Monday
    EXPECT_EQ(platform::DayOfWeekFromDays(platform::DaysFromCivil(1899, 12, 30)), 6);  // Saturday
    EXPECT_EQ(platform::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(platform::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(platform::DaysInMonth(2024, 13), 0);
}

TEST(FileTimeSystemTime, KnownMomentsBothWays) {
    struct Case {
        SystemTime st;  // with its true day of week
        uint64_t ticks;
    };
    const Case cases[] = {
        {Make(1601, 1, 1, 0, 0, 0, 0, 1), 0},
        {Make(1970, 1, 1, 0, 0, 0, 0, 4), platform::kUnixEpochFileTime},
        {Make(2024, 1, 5, 9, 3, 7, 123, 5), 133489189871230000ULL},
        {Make(30827, 12, 31, 23, 59, 59, 999, 5), platform::kMaxFileTimeTicks - 9999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.st.year);
        SystemTime wrongWeekday = c.st;
        wrongWeekday.dayOfWeek = 3;  // ignored on the way in
        EXPECT_EQ(platform::FileTimeFromSystemTime(wrongWeekday), FileTime{c.ticks});
        EXPECT_EQ(platform::SystemTimeFromFileTime(FileTime{c.ticks}), c.st);
    }
    // Units below a millisecond are dropped, not rounded.
    EXPECT_EQ(platform::SystemTimeFromFileTime(FileTime{9999}), Make(1601, 1, 1, 0, 0, 0, 0, 1));
    EXPECT_EQ(platform::SystemTimeFromFileTime(FileTime{platform::kMaxFileTimeTicks}),
              Make(30827, 12, 31, 23, 59, 59, 999, 5));
    EXPECT_FALSE(platform::SystemTimeFromFileTime(FileTime{platform::kMaxFileTimeTicks + 1}));
    EXPECT_FALSE(platform::SystemTimeFromFileTime(FileTime{UINT64_MAX}));
}

TEST(FileTimeSystemTime, InvalidFieldsAreRefused) {
    const SystemTime cases[] = {
        Make(1600, 12, 31),
        Make(30828, 1, 1),
        Make(2024, 0, 1),
        Make(2024, 13, 1),
        Make(2024, 1, 0),
        Make(2024, 4, 31),
        Make(1900, 2, 29),
        Make(2023, 2, 29),
        Make(2000, 2, 30),
        Make(2024, 1, 1, 24),
        Make(2024, 1, 1, 0, 60),
        Make(2024, 1, 1, 0, 0, 60),
        Make(2024, 1, 1, 0, 0, 0, 1000),
    };
    for (const SystemTime& st : cases) {
        SCOPED_TRACE(testing::Message() << st.year << "-" << st.month << "-" << st.day << " " << st.hour << ":"
                                        << st.minute << ":" << st.second << "." << st.milliseconds);
        EXPECT_FALSE(platform::FileTimeFromSystemTime(st));
    }
    EXPECT_TRUE(platform::FileTimeFromSystemTime(Make(2000, 2, 29, 23, 59, 59, 999)));
}

TEST(FileTimeSystemTime, RoundTripAcrossTheRange) {
    // An odd step of about 92 days in milliseconds, so every field takes many values.
    constexpr uint64_t kStep = 7'919'999'983ULL * platform::kFileTimeTicksPerMillisecond;
    for (uint64_t ticks = 0; ticks <= platform::kMaxFileTimeTicks; ticks += kStep) {
        const FileTime ft{ticks};
        const auto st = platform::SystemTimeFromFileTime(ft);
        ASSERT_TRUE(st);
        ASSERT_EQ(platform::FileTimeFromSystemTime(*st), ft) << ticks;
    }
}

TEST(FileTimeUnix, SecondsRoundTripAtTheEnds) {
    const int64_t firstSecond = -11'644'473'600;  // 1601-01-01 00:00:00
    const int64_t lastSecond = static_cast<int64_t>((platform::kMaxFileTimeTicks - platform::kUnixEpochFileTime) /
                                                    platform::kFileTimeTicksPerSecond);
    const int64_t cases[] = {firstSecond, -1, 0, 1, 1'704'445'387, 4'102'444'800 /* 2100 */, lastSecond};
    for (const int64_t seconds : cases) {
        SCOPED_TRACE(seconds);
        const auto ft = platform::FileTimeFromUnixSeconds(seconds);
        ASSERT_TRUE(ft);
        EXPECT_EQ(platform::UnixSecondsFromFileTime(*ft), seconds);
        EXPECT_EQ(platform::UnixMicrosecondsFromFileTime(*ft), seconds * 1'000'000);
        EXPECT_EQ(platform::FileTimeFromUnixMicroseconds(seconds * 1'000'000), ft);
        const timespec ts = platform::TimespecFromFileTime(*ft);
        EXPECT_EQ(ts.tv_sec, seconds);
        EXPECT_EQ(ts.tv_nsec, 0);
    }
    EXPECT_EQ(platform::FileTimeFromUnixSeconds(firstSecond), FileTime{0});
    EXPECT_EQ(platform::FileTimeFromUnixSeconds(0), FileTime{platform::kUnixEpochFileTime});
    EXPECT_FALSE(platform::FileTimeFromUnixSeconds(firstSecond - 1));
    EXPECT_FALSE(platform::FileTimeFromUnixSeconds(lastSecond + 1));
    EXPECT_FALSE(platform::FileTimeFromUnixMicroseconds(firstSecond * 1'000'000 - 1));
    EXPECT_FALSE(platform::FileTimeFromUnixSeconds(INT64_MIN));
    EXPECT_FALSE(platform::FileTimeFromUnixSeconds(INT64_MAX));
}

TEST(FileTimeUnix, SubSecondPartsAndRoundingDownBefore1970) {
    // 100 ns before 1970 is in the second -1, not 0.
    const FileTime justBefore{platform::kUnixEpochFileTime - 1};
    EXPECT_EQ(platform::UnixSecondsFromFileTime(justBefore), -1);
    EXPECT_EQ(platform::UnixMicrosecondsFromFileTime(justBefore), -1);
    const timespec ts = platform::TimespecFromFileTime(justBefore);
    EXPECT_EQ(ts.tv_sec, -1);
    EXPECT_EQ(ts.tv_nsec, 999'999'900);

    const auto ft = platform::FileTimeFromTimespec(timespec{1'704'445'387, 123'456'789});
    ASSERT_TRUE(ft);
    EXPECT_EQ(ft->ticks, 133489189871234567ULL);  // the last 89 ns are dropped
    EXPECT_EQ(platform::TimespecFromFileTime(*ft).tv_nsec, 123'456'700);
    EXPECT_EQ(platform::UnixMicrosecondsFromFileTime(*ft), 1'704'445'387'123'456);
    EXPECT_EQ(platform::FileTimeFromTimespec(timespec{-1, 999'999'900}), justBefore);
    EXPECT_FALSE(platform::FileTimeFromTimespec(timespec{0, -1}));
    EXPECT_FALSE(platform::FileTimeFromTimespec(timespec{0, 1'000'000'000}));
    // Far past the end of the range the Unix reading still works, rounding down.
    EXPECT_EQ(platform::UnixSecondsFromFileTime(FileTime{UINT64_MAX}),
              static_cast<int64_t>((UINT64_MAX - platform::kUnixEpochFileTime) / 10'000'000));
}
