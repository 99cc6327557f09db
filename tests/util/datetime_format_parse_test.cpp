// Date-time reading: the small text readers, reading with a pattern into a local time,
// reading into UTC (written offsets, zones, today's date from the machine), and writing and
// reading back as inverses in named zones and in the machine's zone, summer and winter.
#include <gtest/gtest.h>

#include <string>

#include "platform/clock.h"
#include "support/scoped_env.h"
#include "util/global.h"

using platform::FileTime;
using platform::String;
using platform::SystemTime;
using DATETIMEFORMAT = CQGlobal::DATETIMEFORMAT;

namespace {

SystemTime Time(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    SystemTime st;
    st.year = static_cast<uint16_t>(y);
    st.month = static_cast<uint16_t>(mo);
    st.day = static_cast<uint16_t>(d);
    st.hour = static_cast<uint16_t>(h);
    st.minute = static_cast<uint16_t>(mi);
    st.second = static_cast<uint16_t>(s);
    st.milliseconds = static_cast<uint16_t>(ms);
    return st;
}

uint64_t Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return platform::FileTimeFromSystemTime(Time(y, mo, d, h, mi, s, ms)).value().ticks;
}

std::string Text(const SystemTime& st) {
    char buffer[64];
    snprintf(buffer, sizeof buffer, "%04u-%02u-%02u %02u:%02u:%02u.%03u", st.year, st.month, st.day, st.hour, st.minute,
             st.second, st.milliseconds);
    return buffer;
}

TEST(DateTimeReaderTest, ReadBoundedNumber) {
    const struct {
        const char16_t* text;
        int32_t minimum, maximum, digits;
        bool result;
        int32_t value;  // -1: untouched
        const char16_t* rest;
    } cases[] = {
        {u"  42x", 0, 99, 2, true, 42, u"x"},
        {u"35", 1, 12, 2, true, 3, u"5"},  // a month takes only the digits that can be in range
        {u"13", 1, 12, 2, false, 13, u""},
        {u"1/", 1, 12, 2, true, 1, u"/"},
        {u"0", 1, 12, 2, false, 0, u""},
        {u"007", 1, 12, 2, false, 0, u"7"},
        {u"12345", 0, 9999, 4, true, 1234, u"5"},
        {u"0123", 0, 9999, 4, true, 123, u""},
        {u"  abc", 0, 99, 2, false, -1, u"abc"},
        {u"\t1", 0, 99, 2, false, -1, u"\t1"},  // only U+0020 is a space
        {u"   ", 0, 99, 2, false, -1, u""},
        {u"", 0, 99, 2, false, -1, u""},
        {u"99999999999", 0, 2147483647, 11, true, 999999999, u"99"},
    };
    for (const auto& c : cases) {
        std::u16string_view pos = c.text;
        int32_t value = -1;
        EXPECT_EQ(CQGlobal::ReadBoundedNumber(pos, value, c.minimum, c.maximum, c.digits), c.result)
            << String(c.text).ToUtf8();
        EXPECT_EQ(value, c.value) << String(c.text).ToUtf8();
        EXPECT_EQ(String(pos), c.rest) << String(c.text).ToUtf8();
    }
}

TEST(DateTimeReaderTest, MatchTextAndSkipPastChar) {
    const struct {
        const char16_t* text;
        const char16_t* match;
        int length;  // -1: MatchWordNoCase
        bool result;
        const char16_t* rest;
    } cases[] = {
        {u"  am rest", u"AM", 2, true, u" rest"},
        {u"pm", u"AM", 2, false, u"pm"},
        {u"  x", u"y", 1, false, u"x"},
        {u"Ma", u"May", 3, false, u"Ma"},
        {u"ab", u"ab", 5, true, u""},  // both end within the length
        {u"abc", u"ab", 5, false, u"abc"},
        {u"ABCD", u"abXX", 2, true, u"CD"},
        {u"MAY 5", u"may", -1, true, u" 5"},
        {u"  x", u"", -1, true, u"x"},
        {u"Ä", u"ä", -1, false, u"Ä"},  // ASCII case only
    };
    for (const auto& c : cases) {
        std::u16string_view pos = c.text;
        const bool result =
            c.length < 0 ? CQGlobal::MatchWordNoCase(pos, c.match) : CQGlobal::MatchTextNoCase(pos, c.match, c.length);
        EXPECT_EQ(result, c.result) << String(c.text).ToUtf8();
        EXPECT_EQ(String(pos), c.rest) << String(c.text).ToUtf8();
    }
    std::u16string_view pos = u"a,b,c";
    EXPECT_TRUE(CQGlobal::SkipPastChar(pos, u','));
    EXPECT_EQ(String(pos), u"b,c");
    pos = u"abc";
    EXPECT_FALSE(CQGlobal::SkipPastChar(pos, u','));
    EXPECT_TRUE(pos.empty());
    EXPECT_FALSE(CQGlobal::SkipPastChar(pos, u','));
    pos = u"abc,";
    EXPECT_TRUE(CQGlobal::SkipPastChar(pos, u','));
    EXPECT_TRUE(pos.empty());
}

TEST(DateTimeReaderTest, ReadsTextWithAPattern) {
    DATETIMEFORMAT record;
    const struct {
        const char16_t* pattern;
        const char16_t* text;
        bool result;
        const char* time;  // after the read, from a preset 1999-09-09 09:09:09.009
        int32_t offset;
    } cases[] = {
        {u"%Y/%m/%d %H:%M:%S", u"2024/05/17 13:45:00", true, "2024-05-17 13:45:00.009", 0},
        {u"%Y/%m/%d %H:%M:%S", u"2024/5/17 13:45:0", true, "2024-05-17 13:45:00.009", 0},
        {u"%Y/%m/%d %H:%M:%S", u" 2024 / 05 / 17   13:45:00", true, "2024-05-17 13:45:00.009", 0},
        {u"%Y-%m-%d %H:%M:%S", u"2024-05-17 13:45:00 trailing", true, "2024-05-17 13:45:00.009", 0},
        {u"%Y-%m-%d", u"2024/05/17", false, "2024-09-09 09:09:09.009", 0},
        {u"%Y-%m-%d", u"2024-13-01", false, "2024-09-09 09:09:09.009", 0},
        {u"%m%d", u"35", true, "1999-03-05 09:09:09.009", 0},
        {u"%y", u"68", true, "2068-09-09 09:09:09.009", 0},
        {u"%y", u"69", true, "1969-09-09 09:09:09.009", 0},
        {u"%y/%m", u"/05", true, "1999-05-09 09:09:09.009", 0},  // a missing two-digit year is allowed
        {u"%I:%M %p", u"1:05 PM", true, "1999-09-09 13:05:09.009", 0},
        {u"%I:%M %p", u"12:05 am", true, "1999-09-09 00:05:09.009", 0},
        {u"%I:%M %P", u"12:30 AM", true, "1999-09-09 00:30:09.009", 0},
        {u"%I:%M %P", u"12:30 PM", true, "1999-09-09 12:30:09.009", 0},
        {u"%I:%M %P", u"11:30 pm", true, "1999-09-09 23:30:09.009", 0},
        {u"%I:%M", u"11:30", false, "1999-09-09 11:30:09.009", 0},
        {u"%I:%M %P", u"11:30 xm", false, "1999-09-09 11:30:09.009", 0},
        {u"%P %I %H", u"PM 3 15", true, "1999-09-09 15:09:09.009", 0},  // "%H" clears the 12-hour flag
        {u"%H:%M:%S%t", u"10:00:00.5", true, "1999-09-09 10:00:00.005", 0},
        {u"%H:%M:%S%t", u"10:00:00.500", true, "1999-09-09 10:00:00.500", 0},
        {u"%H:%M:%S%t", u"10:00:00", true, "1999-09-09 10:00:00.009", 0},
        {u"%H:%M:%S%t", u"10:00:00 .5", true, "1999-09-09 10:00:00.009", 0},
        {u"%H:%M:%S%t", u"10:00:00.x", false, "1999-09-09 10:00:00.009", 0},
        {u"%T", u"5", true, "1999-09-09 09:09:09.005", 0},
        {u"%H%M", u"24", false, "1999-09-09 09:09:09.009", 0},
        {u"%d %B %Y", u"17 may 2024", true, "2024-05-17 09:09:09.009", 0},
        {u"%d %B %Y", u"17 MAY 2024", true, "2024-05-17 09:09:09.009", 0},
        {u"%d %b %Y", u"17 September 2024", true, "2024-09-17 09:09:09.009", 0},
        {u"%d %b %Y", u"17 Sep 2024", true, "2024-09-17 09:09:09.009", 0},
        {u"%d %B %Y", u"17 Foo 2024", false, "1999-09-17 09:09:09.009", 0},
        {u"%a, %d %b %Y %H:%M:%S %e", u"Fri, 17 May 2024 13:45:00 +0900", true, "2024-05-17 13:45:00.009", 900},
        {u"%A %d", u"friday 17", true, "1999-09-17 09:09:09.009", 0},
        {u"%A %d", u"Fre 17", false, "1999-09-09 09:09:09.009", 0},
        {u"%H:%M %e", u"10:00 -0530", true, "1999-09-09 10:00:09.009", -530},
        {u"%H:%M %e", u"10:00 0530", false, "1999-09-09 10:00:09.009", 0},
        {u"%H:%M %e", u"10:00 +0075", true, "1999-09-09 10:00:09.009", 75},
        {u"%H:%M%g", u"10:00DST", true, "1999-09-09 10:00:09.009", 0},
        {u"%H:%M%g", u"10:00", true, "1999-09-09 10:00:09.009", 0},
        {u"%j %w", u"100 3", true, "1999-09-09 09:09:09.009", 0},
        {u"%j", u"0", false, "1999-09-09 09:09:09.009", 0},
        {u"%w", u"7", false, "1999-09-09 09:09:09.009", 0},
        {u"%%%Y", u"%2024", true, "2024-09-09 09:09:09.009", 0},
        {u"%%%Y", u"x2024", false, "1999-09-09 09:09:09.009", 0},
        {u"%Y%q%", u"2024", true, "2024-09-09 09:09:09.009", 0},
        {u"%Y%#", u"2024", true, "2024-09-09 09:09:09.009", 0},
        {u"T%H", u"t07", true, "1999-09-09 07:09:09.009", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.pattern).ToUtf8() + " / " + String(c.text).ToUtf8());
        SystemTime st = Time(1999, 9, 9, 9, 9, 9, 9);
        st.dayOfWeek = 99;
        int32_t offset = 0;
        EXPECT_EQ(record.ParseSystemTime(st, offset, c.pattern, c.text), c.result);
        EXPECT_EQ(Text(st), c.time);
        EXPECT_EQ(offset, c.offset);
        EXPECT_EQ(st.dayOfWeek, 99);
    }
}

TEST(DateTimeReaderTest, RecordNamesAndTexts) {
    DATETIMEFORMAT record;
    record.SetValue(u"May", u"Mai");
    record.SetValue(u"ShortOctober", u"Okt");
    record.SetValue(u"Tuesday", u"Dienstag");
    record.SetValue(u"AM", u"午前");
    record.SetValue(u"PM", u"午後");
    record.SetValue(u"DST", u"Sommer");
    const struct {
        const char16_t* pattern;
        const char16_t* text;
        bool result;
        const char* time;
    } cases[] = {
        {u"%d %B", u"7 mai", true, "2000-05-07 00:00:00.000"},
        {u"%d %B", u"7 May", true, "2000-05-07 00:00:00.000"},  // the short name stays built in
        {u"%d %b", u"7 okt", true, "2000-10-07 00:00:00.000"},
        {u"%d %b", u"7 October", true, "2000-10-07 00:00:00.000"},
        {u"%A", u"dienstag", true, "2000-01-01 00:00:00.000"},
        {u"%A", u"Tuesday", true, "2000-01-01 00:00:00.000"},  // the built-in short name
        {u"%A", u"Dinstag", false, "2000-01-01 00:00:00.000"},
        {u"%p%I:%M", u"午後9:05", true, "2000-01-01 21:05:00.000"},
        {u"%p%I:%M", u"PM9:05", false, "2000-01-01 00:00:00.000"},
        {u"%H:%M %g", u"10:00 Sommer", true, "2000-01-01 10:00:00.000"},
        {u"%H:%M%g!", u"10:00sommer!", false, "2000-01-01 10:00:00.000"},  // the mark must start exactly
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.pattern).ToUtf8() + " / " + String(c.text).ToUtf8());
        SystemTime st = Time(2000, 1, 1);
        int32_t offset = CQGlobal::kNoOffset;
        EXPECT_EQ(record.ParseSystemTime(st, offset, c.pattern, c.text), c.result);
        EXPECT_EQ(Text(st), c.time);
        EXPECT_EQ(offset, CQGlobal::kNoOffset);
    }
}

TEST(DateTimeReaderTest, ParseToUtcWithOffsetsZonesAndToday) {
    // Now is 2024-03-10 20:00 UTC: 2024-03-11 on the machine (UTC+9), still the 10th in New York.
    platform::FixedClock clock(FileTime{Utc(2024, 3, 10, 20)}, 0, platform::TimeZone::FixedOffset(9 * 3600));
    const platform::ScopedClockOverride useClock(clock);
    DATETIMEFORMAT record;
    record.TimeZone = u"Eastern Standard Time";
    const struct {
        const char16_t* format;
        const char16_t* text;
        bool result;
        uint64_t utc;
    } cases[] = {
        {u"%H:%M", u"10:00", true, Utc(2024, 3, 11, 14)},
        {u"%Y-%m-%d %H:%M", u"2024-01-15 10:00", true, Utc(2024, 1, 15, 15)},
        {u"%Y-%m-%d %H:%M %e", u"2024-05-17 10:00 +0900", true, Utc(2024, 5, 17, 1)},
        {u"%Y-%m-%d %H:%M %e", u"2024-05-17 10:00 -0530", true, Utc(2024, 5, 17, 15, 30)},
        {u"%Y-%m-%d %H:%M %e", u"2024-05-17 10:00 +0075", true, Utc(2024, 5, 17, 8, 45)},
        {u"%Y-%m-%d %H:%M:%S%t", u"2024-07-01 10:00:00.5", true, Utc(2024, 7, 1, 14, 0, 0, 5)},
        {u"%Y-%m-%d %H:%M", u"2024-02-30 10:00", false, 0},
        {u"%Y-%m-%d %H:%M %T", u"2024-02-03 10:00 5000", false, 0},
        {u"%Y-%m-%d %H:%M %e", u"1601-01-01 00:00 +0100", false, 0},
        {u"%Y-%m-%d", u"2024-0", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.format).ToUtf8() + " / " + String(c.text).ToUtf8());
        record.Format = c.format;
        uint64_t utc = 7;
        EXPECT_EQ(record.ParseToUtc(c.text, utc), c.result);
        EXPECT_EQ(utc, c.result ? c.utc : 7);
    }
    record.Format = u"%Y-%m-%d %H:%M";
    uint64_t utc = 7;
    ASSERT_TRUE(record.ParseToUtc(u"2024-01-15 10:00", utc, u"Tokyo Standard Time"));
    EXPECT_EQ(utc, Utc(2024, 1, 15, 1));
    record.TimeZone = u"No Such Zone";
    utc = 7;
    EXPECT_FALSE(record.ParseToUtc(u"2024-01-15 10:00", utc));
    EXPECT_EQ(utc, 7u);
}

// ---- Writing and reading back

DATETIMEFORMAT FromBase(const char16_t* base, const char16_t* parts) {
    DATETIMEFORMAT record;
    record.Base = base;
    record.CompileFormat(CQGlobal::Layout::Base, parts);
    return record;
}

DATETIMEFORMAT FromLocale(const char16_t* date, const char16_t* time, const char16_t* parts) {
    DATETIMEFORMAT record;
    record.LocaleDatePattern = date;
    record.LocaleTimePattern = time;
    record.CompileFormat(CQGlobal::Layout::Locale, parts);
    return record;
}

DATETIMEFORMAT WithFormat(const char16_t* format) {
    DATETIMEFORMAT record;
    record.Format = format;
    return record;
}

std::vector<DATETIMEFORMAT> RoundTripFormats() {
    std::vector<DATETIMEFORMAT> formats = {
        FromBase(u"y-m-d H:M:S", u""),
        FromBase(u"y-m-d H:M:S", u"D.T.MS"),
        FromBase(u"y-m-d H:M:S", u"%YmdHMSt"),
        FromBase(u"y-m-d H:M:S", u"%#Y#m#d#H#M#S"),
        FromBase(u"y-m-d H:M:S", u"%YmdIMSps"),
        FromBase(u"y-m-d H:M:S", u"%psYmdIMS"),
        FromBase(u"y-m-d H:M:S", u"%YmdHMSe"),
        FromBase(u"y-m-d H:M:S", u"%YmdHMSg"),
        FromBase(u"y/m/d H:M:S", u"[Date: ].D.T.UTC"),
        FromBase(u"d.m.y H:M:S", u""),
        FromBase(u"y年m月d日 H時M分S秒", u""),
        FromLocale(u"yyyy/MM/dd", u"h:mm:ss", u""),
        FromLocale(u"d/M/yyyy", u"H:mm:ss", u""),
        FromLocale(u"M/d/yyyy", u"h:mm:ss", u"%mdYIMSps"),
        FromLocale(u"dd.MM.yyyy", u"HH.mm.ss", u"%dmyHMS"),
        WithFormat(u"%a, %d %b %Y %H:%M:%S %e"),
        WithFormat(u"%A %d %B %Y %H:%M:%S%t"),
        WithFormat(u"%y%m%d%H%M%S"),
        WithFormat(u"%A %Y/%m/%d %H:%M:%S %g"),
    };
    DATETIMEFORMAT named;
    named.SetValue(u"July", u"Juli");
    named.SetValue(u"AM", u"vorm.");
    named.SetValue(u"PM", u"nachm.");
    named.Format = u"%d. %B %Y %I:%M:%S %p";
    formats.push_back(named);
    return formats;
}

// Every format writes and reads back each time in the zone (empty: the machine's), to the
// second or, with milliseconds in the format, to the millisecond.
void ExpectRoundTrips(const char16_t* zone) {
    const uint64_t times[] = {Utc(2024, 1, 15, 13, 45, 7, 250), Utc(2024, 7, 15, 4, 5, 6, 5),
                              Utc(2024, 7, 15, 23, 59, 59), Utc(1999, 12, 31, 12)};
    int count = 0;
    for (DATETIMEFORMAT& record : RoundTripFormats()) {
        record.TimeZone = zone;
        const bool hasMilliseconds = record.Format.Find(u"%t") >= 0 || record.Format.Find(u"%#T") >= 0;
        const uint64_t unit =
            hasMilliseconds ? platform::kFileTimeTicksPerMillisecond : platform::kFileTimeTicksPerSecond;
        for (uint64_t utc : times) {
            SCOPED_TRACE(record.Format.ToUtf8());
            String text;
            ASSERT_TRUE(record.FormatUtc(FileTime{utc}, text));
            uint64_t back = 0;
            ASSERT_TRUE(record.ParseToUtc(text, back)) << text.ToUtf8();
            EXPECT_EQ(back, utc / unit * unit) << text.ToUtf8();
            ++count;
        }
    }
    EXPECT_EQ(count, 80);
}

TEST(DateTimeRoundTripTest, NamedZones) {
    for (const char16_t* zone :
         {u"W. Europe Standard Time", u"Eastern Standard Time", u"Tokyo Standard Time", u"AUS Eastern Standard Time"}) {
        SCOPED_TRACE(String(zone).ToUtf8());
        ExpectRoundTrips(zone);
    }
}

TEST(DateTimeRoundTripTest, MachineZone) {
    platform::FixedClock clock(FileTime{Utc(2024, 3, 1)}, 100000);
    const platform::ScopedClockOverride useClock(clock);
    for (const char* zone : {"Europe/Berlin", "America/New_York", "Australia/Sydney"}) {
        testsupport::ScopedEnv tz("TZ", zone);
        CQGlobal::Instance().GetMachineTimeZoneInfo();
        clock.SetTickCount(clock.TickCount() + 2000);  // makes the next lookup see TZ
        SCOPED_TRACE(zone);
        ExpectRoundTrips(u"");
    }
}

}  // namespace
