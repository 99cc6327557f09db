// Date-time output in zones: selecting a record's zone and its cache, writing UTC times in
// named zones and in the machine's zone (set through TZ), the daylight test.
#include <gtest/gtest.h>

#include <optional>

#include "platform/clock.h"
#include "support/scoped_env.h"
#include "util/global.h"

using platform::FileTime;
using platform::String;
using platform::SystemTime;
using DATETIMEFORMAT = CQGlobal::DATETIMEFORMAT;

namespace {

FileTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    SystemTime st;
    st.year = static_cast<uint16_t>(y);
    st.month = static_cast<uint16_t>(mo);
    st.day = static_cast<uint16_t>(d);
    st.hour = static_cast<uint16_t>(h);
    st.minute = static_cast<uint16_t>(mi);
    st.second = static_cast<uint16_t>(s);
    return platform::FileTimeFromSystemTime(st).value();
}

// The machine zone is looked for anew at most once a second by the clock's counter: two
// lookups 2 s apart make sure the next one sees the current TZ.
void RefreshMachineZone(platform::FixedClock& clock) {
    CQGlobal::Instance().GetMachineTimeZoneInfo();
    clock.SetTickCount(clock.TickCount() + 2000);
    CQGlobal::Instance().GetMachineTimeZoneInfo();
}

constexpr const char16_t* kPattern = u"%Y-%m-%d %H:%M:%S %e[%g]";

TEST(DateTimeZoneTest, WritesUtcTimesInNamedZones) {
    const struct {
        const char16_t* zone;
        FileTime utc;
        const char* text;
    } cases[] = {
        {u"Tokyo Standard Time", Utc(2024, 1, 15), "2024-01-15 09:00:00 +0900[]"},
        {u"Tokyo Standard Time", Utc(2024, 12, 31, 15), "2025-01-01 00:00:00 +0900[]"},
        {u"Eastern Standard Time", Utc(2024, 1, 15, 12), "2024-01-15 07:00:00 -0500[]"},
        {u"Eastern Standard Time", Utc(2024, 7, 15, 12), "2024-07-15 08:00:00 -0400[DST]"},
        // The rule of the date itself: daylight time began on April 2 in 2006, March 11 in 2007.
        {u"Eastern Standard Time", Utc(2006, 4, 1, 12), "2006-04-01 07:00:00 -0500[]"},
        {u"Eastern Standard Time", Utc(2007, 4, 1, 12), "2007-04-01 08:00:00 -0400[DST]"},
        {u"Nepal Standard Time", Utc(2024, 1, 15), "2024-01-15 05:45:00 +0545[]"},
        {u"Newfoundland Standard Time", Utc(2024, 1, 15, 12), "2024-01-15 08:30:00 -0330[]"},
        {u"W. Europe Standard Time", Utc(2024, 7, 1, 22, 30), "2024-07-02 00:30:00 +0200[DST]"},
        {u"UTC", Utc(2024, 7, 1, 22, 30), "2024-07-01 22:30:00 +0000[]"},
    };
    for (const auto& c : cases) {
        DATETIMEFORMAT record;
        record.Format = kPattern;
        record.TimeZone = c.zone;
        String out;
        ASSERT_TRUE(record.FormatUtc(c.utc, out)) << String(c.zone).ToUtf8();
        EXPECT_EQ(out.ToUtf8(), c.text) << String(c.zone).ToUtf8();
        EXPECT_EQ(record.LoadedZoneName, c.zone);
        // Units below a second do not change the offset.
        ASSERT_TRUE(record.FormatUtc(FileTime{c.utc.ticks + 9'999'999}, out));
        EXPECT_EQ(out.ToUtf8(), c.text);
    }
}

TEST(DateTimeZoneTest, ZoneArgumentOverridesTheRecordsZone) {
    DATETIMEFORMAT record;
    record.Format = u"%H:%M %e";
    record.TimeZone = u"Tokyo Standard Time";
    String out;
    ASSERT_TRUE(record.FormatUtc(Utc(2024, 1, 15), out, u"Eastern Standard Time"));
    EXPECT_EQ(out, u"19:00 -0500");
    ASSERT_TRUE(record.FormatUtc(Utc(2024, 1, 15), out, u""));
    EXPECT_EQ(out, u"09:00 +0900");
}

TEST(DateTimeZoneTest, UnknownZonesFailAndKeepTheCache) {
    DATETIMEFORMAT record;
    record.Format = kPattern;
    ASSERT_TRUE(record.SelectTimeZone(u"Tokyo Standard Time"));
    record.TimeZone = u"No Such Zone";
    String out = u"old";
    EXPECT_FALSE(record.FormatUtc(Utc(2024, 1, 15), out));
    EXPECT_EQ(out, u"old");
    EXPECT_EQ(record.IsDaylightTime(Utc(2024, 7, 15)), std::nullopt);
    EXPECT_FALSE(record.SelectTimeZone());
    EXPECT_EQ(record.LoadedZoneName, u"Tokyo Standard Time");
    EXPECT_EQ(record.ZoneInfo.bias, -540);
    // A time that has no calendar form cannot be converted.
    EXPECT_FALSE(record.FormatUtc(FileTime{platform::kMaxFileTimeTicks + 1}, out, u"Tokyo Standard Time"));
    EXPECT_EQ(out, u"old");
    EXPECT_EQ(record.IsDaylightTime(FileTime{platform::kMaxFileTimeTicks + 1}, u"Tokyo Standard Time"), false);
}

TEST(DateTimeZoneTest, DaylightTestFollowsTheDate) {
    DATETIMEFORMAT record;
    record.TimeZone = u"Eastern Standard Time";
    EXPECT_EQ(record.IsDaylightTime(Utc(2024, 7, 15, 12)), true);
    EXPECT_EQ(record.IsDaylightTime(Utc(2024, 1, 15, 12)), false);
    // 2024-03-10 02:00 local standard time is 07:00 UTC.
    EXPECT_EQ(record.IsDaylightTime(Utc(2024, 3, 10, 6, 59, 59)), false);
    EXPECT_EQ(record.IsDaylightTime(Utc(2024, 3, 10, 7)), true);
    EXPECT_EQ(record.IsDaylightTime(Utc(2024, 7, 15), u"Tokyo Standard Time"), false);
    EXPECT_EQ(record.IsDaylightTime(Utc(2024, 1, 15), u"AUS Eastern Standard Time"), true);
}

TEST(DateTimeZoneTest, EmptyZoneIsTheMachinesZone) {
    platform::FixedClock clock(Utc(2024, 7, 15, 12), 100000);
    const platform::ScopedClockOverride useClock(clock);
    testsupport::ScopedEnv tz("TZ", "America/New_York");
    RefreshMachineZone(clock);

    DATETIMEFORMAT record;
    record.Format = kPattern;
    // "@LOCALE" by name is only the machine's zone while that is the loaded one.
    EXPECT_FALSE(record.SelectTimeZone(u"@LOCALE"));
    String out;
    ASSERT_TRUE(record.FormatUtc(Utc(2024, 7, 15, 12), out));
    EXPECT_EQ(out, u"2024-07-15 08:00:00 -0400[DST]");
    EXPECT_EQ(record.LoadedZoneName, u"@LOCALE");
    ASSERT_TRUE(record.FormatUtc(Utc(2024, 1, 15, 12), out));
    EXPECT_EQ(out, u"2024-01-15 07:00:00 -0500[]");
    EXPECT_TRUE(record.SelectTimeZone(u"@LOCALE"));
    EXPECT_EQ(record.IsDaylightTime(Utc(2024, 7, 15)), true);

    // The machine's zone is asked for each time.
    testsupport::ScopedEnv tokyo("TZ", "Asia/Tokyo");
    RefreshMachineZone(clock);
    ASSERT_TRUE(record.FormatUtc(Utc(2024, 7, 15, 12), out));
    EXPECT_EQ(out, u"2024-07-15 21:00:00 +0900[]");
    EXPECT_EQ(record.IsDaylightTime(Utc(2024, 7, 15)), false);
}

}  // namespace
