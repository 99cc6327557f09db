// Date-time literals and keywords: writing "#...#" in local time with milliseconds, reading it
// and the date alone back, "now", "past" and "future", and relative dates with their units, signs
// and failures; checking and writing C-library time formats. Runs on a fixed clock in a fixed
// UTC+9 zone.
#include "util/datetime_literal_ops.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/clock.h"
#include "util/global.h"

namespace {

using platform::OleDate;

uint64_t Utc(uint16_t y, uint16_t mo, uint16_t d, uint16_t h = 0, uint16_t mi = 0, uint16_t s = 0, uint16_t ms = 0) {
    return platform::FileTimeFromSystemTime(platform::SystemTime{y, mo, 0, d, h, mi, s, ms})->ticks;
}

std::string Parts(const OleDate& date) {
    const auto st = date.ToSystemTime();
    if (!st) return "invalid";
    char text[64];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", st->year, st->month, st->day, st->hour,
                  st->minute, st->second);
    return text;
}

class DateTimeLiteral : public ::testing::Test {
protected:
    // "Now" is Friday 2024-05-17 10:00:00.250 local time.
    DateTimeLiteral()
        : m_clock(platform::FileTime{Utc(2024, 5, 17, 1, 0, 0, 250)}, 0, platform::TimeZone::FixedOffset(9 * 3600)),
          m_override(m_clock) {}

    platform::FixedClock m_clock;
    platform::ScopedClockOverride m_override;
};

TEST_F(DateTimeLiteral, WritesLocalTimeWithMilliseconds) {
    using Marks = CQGlobal::LiteralMarks;
    const uint64_t t = Utc(2024, 5, 17, 1);
    EXPECT_EQ(CQGlobal::FormatFileTimeLiteral(t).ToUtf8(), "#2024/05/17 10:00:00#");
    EXPECT_EQ(CQGlobal::FormatFileTimeLiteral(t + 50'000).ToUtf8(), "#2024/05/17 10:00:00.5#");
    EXPECT_EQ(CQGlobal::FormatFileTimeLiteral(t + 500'000, Marks::Without).ToUtf8(), "2024/05/17 10:00:00.50");
    EXPECT_EQ(CQGlobal::FormatFileTimeLiteral(t + 9'999, Marks::Without).ToUtf8(), "2024/05/17 10:00:00");
    EXPECT_EQ(CQGlobal::FormatFileTimeLiteral(UINT64_MAX).ToUtf8(), "#Invalid DateTime#");
}

TEST_F(DateTimeLiteral, ReadsLiteralsAndDates) {
    struct Case {
        const char16_t* text;
        bool ok;
        uint64_t utc;
    };
    const Case cases[] = {
        {u"#2024/05/17 10:00:00#", true, Utc(2024, 5, 17, 1)},
        {u"#2024/05/17 10:00:00.5#", true, Utc(2024, 5, 17, 1, 0, 0, 5)},  // ".5" is 5 ms
        {u"#2024/05/17 10:00:00.500#", true, Utc(2024, 5, 17, 1, 0, 0, 500)},
        {u"2024/05/17", true, Utc(2024, 5, 16, 15)},
        {u"2024-05-17 10:30", true, Utc(2024, 5, 17, 1, 30)},
        {u" 2024/5/7 1:02:03 ", false, 0},  // a leading blank is not a digit or a keyword
        {u"2024/5/7 1:02:03 ", true, Utc(2024, 5, 6, 16, 2, 3)},
        {u"#x#", false, 0},
        {u"##", false, 0},
        {u"#2024/05/17", false, 0},
        {u"2024/05/17 10:00:00.5000", false, 0},  // more than 999 ms
        {u"2024/02/30", false, 0},
        {u"2024/05", false, 0},
        {u"17.05.2024", false, 0},  // only "17" is read as the date
        {u"2024/05/17x", false, 0},
        {u"", false, 0},
        {u"now", true, Utc(2024, 5, 17, 1, 0, 0, 250)},
        {u"NOW", true, Utc(2024, 5, 17, 1, 0, 0, 250)},
        {u"#past#", true, Utc(1999, 12, 31, 15)},
        {u"Future", true, Utc(2998, 12, 31, 15)},
        {u"DAY+1D", true, Utc(2024, 5, 17, 15)},   // tomorrow's local midnight
        {u"#NOW-1H#", true, Utc(2024, 5, 17, 0)},  // whole seconds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::Utf16ToUtf8(c.text));
        bool ok = true;
        EXPECT_EQ(CQGlobal::ParseDateTimeLiteral(c.text, &ok), c.utc);
        EXPECT_EQ(ok, c.ok);
    }
    bool stays = false;  // the flag is only ever cleared
    CQGlobal::ParseDateTimeText(u"now", &stays);
    EXPECT_FALSE(stays);
}

TEST_F(DateTimeLiteral, RelativeDates) {
    const OleDate friday = OleDate::FromParts(2024, 5, 17, 10, 20, 30);
    struct Case {
        OleDate base;
        const char16_t* text;
        const char* result;
    };
    const Case cases[] = {
        {friday, u"NOW", "2024-05-17 10:20:30"},
        {friday, u"second", "2024-05-17 10:20:30"},
        {friday, u"MINUTE", "2024-05-17 10:20:00"},
        {friday, u"HOUR", "2024-05-17 10:00:00"},
        {friday, u"DAY", "2024-05-17 00:00:00"},
        {friday, u"WEEK", "2024-05-12 00:00:00"},
        {OleDate::FromParts(2024, 5, 12, 8), u"WEEK", "2024-05-12 00:00:00"},  // a Sunday
        {OleDate::FromParts(2024, 5, 18, 8), u"WEEK", "2024-05-12 00:00:00"},  // a Saturday
        {friday, u"MONTH", "2024-05-01 00:00:00"},
        {friday, u"YEAR", "2024-01-01 00:00:00"},
        {friday, u"NOW-30M", "2024-05-17 09:50:30"},
        {friday, u"NOW+90S", "2024-05-17 10:22:00"},
        {friday, u"DAY+1D2H", "2024-05-18 02:00:00"},
        {friday, u"DAY-1D+2H", "2024-05-16 02:00:00"},
        {friday, u"DAY -1W", "2024-05-10 00:00:00"},
        {friday, u"DAY+1", "2024-05-17 00:00:00"},   // a number without a unit changes nothing
        {friday, u"DAY+1X", "2024-05-17 00:00:00"},  // nor an unknown unit
        {OleDate::FromParts(2024, 1, 9), u"MONTH-1MO", "2023-12-01 00:00:00"},
        {OleDate::FromParts(2024, 12, 9), u"MONTH+13MO", "2026-01-01 00:00:00"},
        {OleDate::FromParts(2024, 3, 9), u"MONTH-14mo", "2023-01-01 00:00:00"},
        {friday, u"YEAR-1Y", "2023-01-01 00:00:00"},
        {friday, u"YEAR-2024Y", "invalid"},
        {OleDate::FromParts(2024, 3, 31), u"DAY-1MO", "invalid"},  // no February 31
        {OleDate::FromParts(2024, 2, 29), u"DAY+1Y", "invalid"},
        {friday, u"DAY1D", "invalid"},   // no sign
        {friday, u"DAY+D", "invalid"},   // no number
        {friday, u"DAY+0D", "invalid"},  // 0 counts as no number
        {friday, u"DAY+-1D", "invalid"},
        {friday, u"DAY+1 2D", "invalid"},
        {friday, u"DAY+1D;", "invalid"},
        {friday, u"TODAY", "invalid"},
        {friday, u"DAY+9999999D", "invalid"},  // a span past the limit
        {OleDate::Invalid(), u"NOW", "invalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::Utf16ToUtf8(c.text));
        OleDate out = OleDate::Null();
        const bool ok = CQGlobal::ParseRelativeDate(c.base, c.text, out);
        EXPECT_EQ(ok ? Parts(out) : "invalid", c.result);
    }
    OleDate now;
    ASSERT_TRUE(CQGlobal::ParseRelativeDateNow(u"now", now));
    EXPECT_EQ(Parts(now), "2024-05-17 10:00:00");  // whole seconds
    EXPECT_EQ(CQGlobal::ParseRelativeDateToUtc(u"DAY"), Utc(2024, 5, 16, 15));
    EXPECT_EQ(CQGlobal::ParseRelativeDateToUtc(u"nonsense"), 0u);
}

TEST_F(DateTimeLiteral, OleDatesToUtc) {
    bool ok = true;
    EXPECT_EQ(CQGlobal::OleDateTimeToUtcFileTime(OleDate::FromParts(2024, 5, 17, 10), 999, &ok),
              Utc(2024, 5, 17, 1, 0, 0, 999));
    EXPECT_TRUE(ok);
    EXPECT_EQ(CQGlobal::OleDateTimeToUtcFileTime(OleDate::FromParts(2024, 5, 17, 10), 1000, &ok), 0u);
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(CQGlobal::OleDateTimeToUtcFileTime(OleDate::Invalid(), 0, &ok), 0u);
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(CQGlobal::OleDateTimeToUtcFileTime(OleDate::FromParts(1500, 1, 1), 0, &ok), 0u);  // before 1601
    EXPECT_FALSE(ok);
}

TEST(TimeFormatCheck, CodesAndTwoDigitYears) {
    struct Case {
        const char16_t* format;
        int result;
    };
    const Case cases[] = {
        {u"", 1},
        {u"no codes", 1},
        {u"%Y/%m/%d %H:%M:%S", 1},
        {u"%#m/%#d %#H:%M", 1},
        {u"%A %a %B %b %c %j %p %U %W %w %X %Z %z %I %%", 1},
        {u"%x", 3},
        {u"%Y %#y", 3},
        {u"%y%Q", 0},  // refused even after a two-digit year
        {u"%Q", 0},
        {u"%e", 0},
        {u"%T", 0},
        {u"%", 0},
        {u"%#", 0},
        {u"100%", 0},
        {u"%##d", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::Utf16ToUtf8(c.format));
        EXPECT_EQ(CQGlobal::CheckTimeFormat(c.format), c.result);
    }
}

TEST_F(DateTimeLiteral, WritesCLibraryTimeFormats) {
    const uint64_t t = Utc(2024, 5, 3, 0, 5, 7, 250);  // local Friday 09:05:07.250
    const uint64_t before1900 = Utc(1899, 12, 31, 3);
    struct Case {
        uint64_t utc;
        const char16_t* format;
        const char* text;
    };
    const Case cases[] = {
        {t, u"%Y/%m/%d %H:%M:%S", "2024/05/03 09:05:07"},
        {t, u"%#m/%#d %#H:%M %p %a", "5/3 9:05 AM Fri"},
        {t, u"%x %X %z", "05/03/24 09:05:07 +0900"},
        {t, u"%c", "05/03/24 09:05:07"},
        {t, u"%Q", ""},
        {t, u"%Y%", ""},
        {before1900, u"%x", ""},
        {before1900, u"%Y %#y", ""},
        {before1900, u"%Y/%m/%d %c", "1899/12/31 12/31/99 12:00:00"},
        {Utc(1900, 1, 1), u"%y", "00"},  // 1900-01-01 09:00 local
        {UINT64_MAX, u"%Y", ""},         // no calendar date
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::Utf16ToUtf8(c.format));
        EXPECT_EQ(CQGlobal::FormatFileTime(c.utc, c.format).ToUtf8(), c.text);
    }
    // The C library's buffer holds 255 characters; a longer text is not written at all.
    const std::u16string fits = std::u16string(251, u'x') + u"%Y";
    EXPECT_EQ(CQGlobal::FormatFileTime(t, fits).GetLength(), 255);
    EXPECT_TRUE(CQGlobal::FormatFileTime(t, fits + u"x").IsEmpty());
}

}  // namespace
