// Time zones: Windows names and their ICU zones, zone records for a date (past rules
// included), the rule arithmetic of hand-made records, conversions compared with zdump
// and with a table computed from Python's zoneinfo, and the machine's zone from TZ.
#include "platform/time_zone_data.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>

using platform::FileTime;
using platform::String;
using platform::SystemTime;
using platform::TimeZoneInfo;

namespace {

SystemTime Time(uint16_t y, uint16_t mo, uint16_t d, uint16_t h = 0, uint16_t mi = 0, uint16_t s = 0) {
    return SystemTime{y, mo, 0, d, h, mi, s, 0};
}

FileTime At(uint16_t y, uint16_t mo, uint16_t d) { return platform::FileTimeFromSystemTime(Time(y, mo, d)).value(); }

std::string Text(const std::optional<SystemTime>& st) {
    if (!st) return "(none)";
    char text[40];
    snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", st->year, st->month, st->day, st->hour, st->minute,
             st->second);
    return text;
}

// A recurring rule: the week-th weekday (0 Sunday; week 5 the last) of a month at hour:00.
SystemTime Rule(uint16_t month, uint16_t week, uint16_t weekday, uint16_t hour) {
    return SystemTime{0, month, weekday, week, hour, 0, 0, 0};
}

class ScopedTz {
public:
    explicit ScopedTz(const char* zone) {
        if (const char* old = std::getenv("TZ")) m_old = old;
        if (zone)
            setenv("TZ", zone, 1);
        else
            unsetenv("TZ");
    }
    ~ScopedTz() {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
    }

private:
    std::optional<std::string> m_old;
};

TEST(TimeZoneDataTest, WindowsNamesMapToIcuZones) {
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"Tokyo Standard Time", "Asia/Tokyo"},         {u"Eastern Standard Time", "America/New_York"},
        {u"eastern STANDARD time", "America/New_York"}, {u"AUS Eastern Standard Time", "Australia/Sydney"},
        {u"W. Europe Standard Time", "Europe/Berlin"},  {u"UTC", "Etc/UTC"},
        {u"Nowhere Standard Time", "(none)"},           {u"", "(none)"},
    };
    for (const auto& [name, id] : cases)
        EXPECT_EQ(platform::IcuZoneForWindowsName(name).value_or("(none)"), id) << String(name).ToUtf8();
    EXPECT_EQ(platform::WindowsNameForIcuZone("America/New_York").value_or(u"(none)"), u"Eastern Standard Time");
    EXPECT_FALSE(platform::WindowsNameForIcuZone("Nowhere/City").has_value());
}

TEST(TimeZoneDataTest, ListIsSortedWithoutCaseDuplicatesAndEveryNameReads) {
    const std::vector<String>& names = platform::ListWindowsZoneNames();
    ASSERT_GT(names.size(), 100u);
    std::set<String, platform::NoCaseLess> seen;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            EXPECT_LT(platform::CompareNoCase(names[i - 1], names[i]), 0) << names[i].ToUtf8();
        }
        EXPECT_TRUE(seen.insert(names[i]).second);
        const std::optional<TimeZoneInfo> info = platform::ReadWindowsZoneInfo(names[i], At(2024, 6, 1));
        ASSERT_TRUE(info.has_value()) << names[i].ToUtf8();
        EXPECT_EQ(platform::StandardNameOf(*info), names[i]);
    }
    EXPECT_TRUE(seen.count(u"Tokyo Standard Time"));
    EXPECT_TRUE(seen.count(u"Eastern Standard Time"));
}

struct RecordCase {
    const char16_t* name;
    FileTime at;
    int32_t bias;
    int32_t daylightBias;
    SystemTime standardDate;  // year, month, weekday, week, hour
    SystemTime daylightDate;
};

TEST(TimeZoneDataTest, RecordHoldsTheRulesInForceAtTheDate) {
    const RecordCase cases[] = {
        {u"Tokyo Standard Time", At(2021, 6, 1), -540, 0, SystemTime{}, SystemTime{}},
        {u"Eastern Standard Time", At(2021, 6, 1), 300, -60, Rule(11, 1, 0, 2), Rule(3, 2, 0, 2)},
        // Before 2007 the US changed on the first Sunday of April and the last of October.
        {u"Eastern Standard Time", At(2005, 6, 1), 300, -60, Rule(10, 5, 0, 2), Rule(4, 1, 0, 2)},
        {u"AUS Eastern Standard Time", At(2021, 6, 1), -600, -60, Rule(4, 1, 0, 3), Rule(10, 1, 0, 2)},
        {u"W. Europe Standard Time", At(2021, 6, 1), -60, -60, Rule(10, 5, 0, 3), Rule(3, 5, 0, 2)},
        // Moscow kept summer time all year from 2011 to 2014 and has had none since.
        {u"Russian Standard Time", At(2012, 6, 1), -240, 0, SystemTime{}, SystemTime{}},
        {u"Russian Standard Time", At(2021, 6, 1), -180, 0, SystemTime{}, SystemTime{}},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(String(c.name).ToUtf8() + " " + Text(platform::SystemTimeFromFileTime(c.at)));
        const std::optional<TimeZoneInfo> info = platform::ReadWindowsZoneInfo(c.name, c.at);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->bias, c.bias);
        EXPECT_EQ(info->standardBias, 0);
        EXPECT_EQ(info->daylightBias, c.daylightBias);
        EXPECT_EQ(info->standardDate, c.standardDate);
        EXPECT_EQ(info->daylightDate, c.daylightDate);
        EXPECT_TRUE(info->rules != nullptr);
    }
    const std::optional<TimeZoneInfo> eastern = platform::ReadWindowsZoneInfo(u"eastern standard time", At(2021, 1, 1));
    ASSERT_TRUE(eastern.has_value());
    EXPECT_EQ(platform::StandardNameOf(*eastern), u"Eastern Standard Time");
    EXPECT_EQ(platform::DaylightNameOf(*eastern), u"Eastern Daylight Time");
    EXPECT_FALSE(platform::ReadWindowsZoneInfo(u"Nowhere Standard Time", At(2021, 1, 1)).has_value());
}

TEST(TimeZoneDataTest, ZoneNamesMustFitTheirField) {
    TimeZoneInfo info;
    EXPECT_TRUE(platform::SetZoneName(info.standardName, String(31, u'x')));
    EXPECT_FALSE(platform::SetZoneName(info.standardName, String(32, u'y')));
    EXPECT_EQ(platform::StandardNameOf(info), String(31, u'x'));
}

TEST(TimeZoneDataTest, TransitionDatesOfRules) {
    const struct {
        SystemTime rule;
        int year;
        const char* expected;
    } cases[] = {
        {Rule(3, 2, 0, 2), 2021, "2021-03-14 02:00:00"},
        {Rule(10, 5, 0, 3), 2021, "2021-10-31 03:00:00"},
        {Rule(11, 1, 0, 2), 2021, "2021-11-07 02:00:00"},
        {Rule(2, 5, 1, 0), 2024, "2024-02-26 00:00:00"},                        // last Monday of a leap February
        {Rule(2, 0, 4, 0), 2024, "2024-02-29 00:00:00"},                        // week 0 counts as the last
        {Rule(0, 1, 0, 2), 2021, "(none)"},                                     // no month: no transition
        {Rule(3, 2, 7, 2), 2021, "(none)"},                                     // no such weekday
        {SystemTime{1999, 4, 0, 31, 2, 0, 0, 0}, 2021, "2021-05-01 02:00:00"},  // absolute: normalised
        {SystemTime{1999, 3, 0, 27, 23, 0, 0, 0}, 2022, "2022-03-27 23:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(platform::TransitionDateInYear(c.rule, c.year)), c.expected);
}

TimeZoneInfo HandMadeZone(int32_t bias, SystemTime standardDate, SystemTime daylightDate) {
    TimeZoneInfo zone;
    zone.bias = bias;
    zone.daylightBias = -60;
    zone.standardDate = standardDate;
    zone.daylightDate = daylightDate;
    return zone;
}

TEST(TimeZoneDataTest, HandMadeRecordsConvertByTheirRules) {
    const TimeZoneInfo sydney = HandMadeZone(-600, Rule(4, 1, 0, 3), Rule(10, 1, 0, 2));
    EXPECT_TRUE(platform::IsDaylightByRules(sydney, Time(2021, 1, 1)));
    EXPECT_FALSE(platform::IsDaylightByRules(sydney, Time(2021, 7, 1)));
    EXPECT_EQ(Text(platform::ZoneUtcToLocal(sydney, Time(2021, 1, 1))), "2021-01-01 11:00:00");
    EXPECT_EQ(Text(platform::ZoneUtcToLocal(sydney, Time(2021, 7, 1))), "2021-07-01 10:00:00");

    const TimeZoneInfo eastern = HandMadeZone(300, Rule(11, 1, 0, 2), Rule(3, 2, 0, 2));
    EXPECT_FALSE(platform::IsDaylightByRules(eastern, Time(2021, 3, 14, 6, 59)));
    EXPECT_TRUE(platform::IsDaylightByRules(eastern, Time(2021, 3, 14, 7, 0)));
    // Daylight time ends at 02:00 daylight time (06:00 UTC), not at 02:00 standard time.
    EXPECT_TRUE(platform::IsDaylightByRules(eastern, Time(2021, 11, 7, 5, 59)));
    EXPECT_FALSE(platform::IsDaylightByRules(eastern, Time(2021, 11, 7, 6, 0)));
    EXPECT_EQ(Text(platform::ZoneUtcToLocal(eastern, Time(2021, 11, 7, 6, 30))), "2021-11-07 01:30:00");
    // The record's rule applies to every year, also where the real rules differed.
    EXPECT_EQ(Text(platform::ZoneUtcToLocal(eastern, Time(2006, 3, 20, 12))), "2006-03-20 08:00:00");
    // Local to UTC: a plain time, a skipped one (read as standard time), a doubled one (first).
    EXPECT_EQ(Text(platform::ZoneLocalToUtc(eastern, Time(2021, 7, 1, 12))), "2021-07-01 16:00:00");
    EXPECT_EQ(Text(platform::ZoneLocalToUtc(eastern, Time(2021, 3, 14, 2, 30))), "2021-03-14 07:30:00");
    EXPECT_EQ(Text(platform::ZoneLocalToUtc(eastern, Time(2021, 11, 7, 1, 30))), "2021-11-07 05:30:00");

    const TimeZoneInfo fixed = HandMadeZone(-540, SystemTime{}, SystemTime{});
    EXPECT_FALSE(platform::IsDaylightByRules(fixed, Time(2021, 7, 1)));
    EXPECT_EQ(Text(platform::ZoneUtcToLocal(fixed, Time(2021, 7, 1, 20))), "2021-07-02 05:00:00");
    EXPECT_EQ(Text(platform::ZoneUtcToLocal(fixed, Time(2021, 2, 30))), "(none)");
}

// From Python: datetime(..., tzinfo=timezone.utc).astimezone(ZoneInfo(zone)).
TEST(TimeZoneDataTest, ConversionsUseTheRulesOfEachDate) {
    const struct {
        const char16_t* name;
        SystemTime utc;
        const char* local;
    } cases[] = {
        {u"Eastern Standard Time", Time(2006, 3, 20, 12), "2006-03-20 07:00:00"},
        {u"Eastern Standard Time", Time(2007, 3, 20, 12), "2007-03-20 08:00:00"},
        {u"Eastern Standard Time", Time(2006, 10, 31, 12), "2006-10-31 07:00:00"},
        {u"Eastern Standard Time", Time(2007, 10, 31, 12), "2007-10-31 08:00:00"},
        {u"Eastern Standard Time", Time(1974, 1, 15, 12), "1974-01-15 08:00:00"},  // year-round DST
        {u"Eastern Standard Time", Time(1975, 1, 15, 12), "1975-01-15 07:00:00"},
        {u"AUS Eastern Standard Time", Time(2007, 3, 30), "2007-03-30 10:00:00"},
        {u"AUS Eastern Standard Time", Time(2008, 3, 30), "2008-03-30 11:00:00"},
        {u"Russian Standard Time", Time(2012, 1, 15), "2012-01-15 04:00:00"},
        {u"Russian Standard Time", Time(2015, 1, 15), "2015-01-15 03:00:00"},
        {u"Tokyo Standard Time", Time(2021, 7, 1), "2021-07-01 09:00:00"},
    };
    // One record, read for today's rules, converts every year correctly.
    for (const auto& c : cases) {
        const std::optional<TimeZoneInfo> zone = platform::ReadWindowsZoneInfo(c.name, At(2024, 1, 1));
        ASSERT_TRUE(zone.has_value());
        const std::optional<SystemTime> local = platform::ZoneUtcToLocal(*zone, c.utc);
        EXPECT_EQ(Text(local), c.local) << String(c.name).ToUtf8();
        EXPECT_EQ(Text(platform::ZoneLocalToUtc(*zone, local.value_or(SystemTime{}))), Text(c.utc));
    }
}

TEST(TimeZoneDataTest, SkippedAndDoubledLocalTimesWithRealRules) {
    const std::optional<TimeZoneInfo> zone = platform::ReadWindowsZoneInfo(u"Eastern Standard Time", At(2021, 1, 1));
    ASSERT_TRUE(zone.has_value());
    EXPECT_EQ(Text(platform::ZoneLocalToUtc(*zone, Time(2021, 3, 14, 2, 30))), "2021-03-14 07:30:00");
    EXPECT_EQ(Text(platform::ZoneLocalToUtc(*zone, Time(2021, 11, 7, 1, 30))), "2021-11-07 05:30:00");
    EXPECT_EQ(Text(platform::ZoneLocalToUtc(*zone, Time(2021, 2, 29))), "(none)");
}

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::optional<SystemTime> ParseZdumpTime(const char* month, int day, int h, int m, int s, int year) {
    for (uint16_t i = 0; i < 12; ++i)
        if (std::strcmp(month, kMonths[i]) == 0)
            return Time(static_cast<uint16_t>(year), i + 1, static_cast<uint16_t>(day), static_cast<uint16_t>(h),
                        static_cast<uint16_t>(m), static_cast<uint16_t>(s));
    return std::nullopt;
}

// Every transition zdump lists for 2000..2030, one second before and at the change.
TEST(TimeZoneDataTest, ConversionsAgreeWithZdump) {
    const std::pair<const char16_t*, const char*> zones[] = {
        {u"Eastern Standard Time", "America/New_York"},
        {u"AUS Eastern Standard Time", "Australia/Sydney"},
        {u"W. Europe Standard Time", "Europe/Berlin"},
    };
    for (const auto& [windowsName, icuId] : zones) {
        const std::string command = std::string("zdump -v -c 2000,2030 ") + icuId + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) GTEST_SKIP() << "zdump cannot be run";
        const std::optional<TimeZoneInfo> zone = platform::ReadWindowsZoneInfo(windowsName, At(2024, 1, 1));
        ASSERT_TRUE(zone.has_value());
        int compared = 0;
        int previousDst = -1;
        char line[512];
        while (std::fgets(line, sizeof line, pipe) != nullptr) {
            char name[64], utcMonth[8], localMonth[8], abbreviation[16];
            int ud, uh, um, us, uy, ld, lh, lm, ls, ly, isDst, gmtOffset;
            if (std::sscanf(line, "%63s %*s %7s %d %d:%d:%d %d UT = %*s %7s %d %d:%d:%d %d %15s isdst=%d gmtoff=%d",
                            name, utcMonth, &ud, &uh, &um, &us, &uy, localMonth, &ld, &lh, &lm, &ls, &ly, abbreviation,
                            &isDst, &gmtOffset) != 16)
                continue;
            const std::optional<SystemTime> utc = ParseZdumpTime(utcMonth, ud, uh, um, us, uy);
            const std::optional<SystemTime> local = ParseZdumpTime(localMonth, ld, lh, lm, ls, ly);
            ASSERT_TRUE(utc && local) << line;
            EXPECT_EQ(Text(platform::ZoneUtcToLocal(*zone, *utc)), Text(local)) << line;
            // The second reading of a doubled hour (first standard line after daylight) reads back as the first.
            const bool doubled = previousDst == 1 && isDst == 0;
            if (!doubled) {
                EXPECT_EQ(Text(platform::ZoneLocalToUtc(*zone, *local)), Text(utc)) << line;
            }
            previousDst = isDst;
            ++compared;
        }
        pclose(pipe);
        if (compared == 0) GTEST_SKIP() << "zdump gave no transitions";
        EXPECT_GE(compared, 4 * 30) << icuId;
    }
}

TEST(TimeZoneDataTest, MachineZoneFromTz) {
    const std::pair<const char*, const char*> cases[] = {
        {"Asia/Tokyo", "Asia/Tokyo"},
        {":Europe/Berlin", "Europe/Berlin"},
        {"/usr/share/zoneinfo/America/New_York", "America/New_York"},
        {"", "Etc/UTC"},
        {"EST5EDT,M3.2.0,M11.1.0", "EST5EDT"},
        {"JST-9", "GMT+09:00"},  // a rule text ICU does not know: the C library's offset
        {"XYZ+5:30", "GMT-05:30"},
    };
    for (const auto& [tz, id] : cases) {
        const ScopedTz scope(tz);
        EXPECT_EQ(platform::DetectMachineZoneId(), id) << tz;
    }
    const ScopedTz tokyo("Asia/Tokyo");
    const std::optional<TimeZoneInfo> info = platform::ReadIcuZoneInfo(platform::DetectMachineZoneId(), At(2024, 1, 1));
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(platform::StandardNameOf(*info), u"Tokyo Standard Time");
    EXPECT_EQ(info->bias, -540);
    const std::optional<TimeZoneInfo> fixed = platform::ReadIcuZoneInfo("GMT+09:00", At(2024, 1, 1));
    ASSERT_TRUE(fixed.has_value());
    EXPECT_EQ(platform::StandardNameOf(*fixed), u"GMT+09:00");
    EXPECT_FALSE(platform::ReadIcuZoneInfo("Nowhere/City", At(2024, 1, 1)).has_value());
}

}  // namespace
