// Date-time and file-name helpers: counter differences, the blink phase, the
// fixed date-time texts, path splitting, dated file names both ways, and the
// local-time conversions under a test clock with a fixed zone.
#include "base/date_file_names.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

using platform::FileTime;
using platform::OleDate;
using platform::String;

namespace {

FileTime Utc(uint16_t y, uint16_t mo, uint16_t d, uint16_t h = 0, uint16_t mi = 0, uint16_t s = 0, uint16_t ms = 0) {
    return platform::FileTimeFromSystemTime(platform::SystemTime{y, mo, 0, d, h, mi, s, ms}).value();
}

// Local time is Tokyo's (UTC+9, no daylight saving) whatever TZ says.
class DateFileNamesInTokyo : public testing::Test {
protected:
    platform::FixedClock m_clock{Utc(2024, 1, 5), 0, platform::TimeZone::FixedOffset(9 * 3600)};
    platform::ScopedClockOverride m_override{m_clock};
};

const OleDate kJan5 = OleDate::FromParts(2024, 1, 5, 9, 3, 7);

}  // namespace

TEST(DateFileNames, TickDiffIsUnsignedAcrossTheWrap) {
    struct Case {
        uint32_t start, end, diff;
    };
    const Case cases[] = {
        {4'294'967'290u, 5, 11}, {5, 5, 0}, {0, 4'294'967'295u, 4'294'967'295u}, {100, 50, 4'294'967'246u}};
    for (const Case& c : cases) EXPECT_EQ(GetTickDiff(c.start, c.end), c.diff) << c.start << " " << c.end;
}

TEST(DateFileNames, BlinkPhase) {
    struct Case {
        uint32_t time, interval;
        bool on;
    };
    const Case cases[] = {
        {0, 500, true},
        {499, 500, true},
        {500, 500, false},
        {999, 500, false},
        {1000, 500, true},
        {0, 0, false},
        {12345, 0, false},
        {1, 1, false},
        {2, 1, true},
        {4'294'967'294u, 4'294'967'295u, true},
        {4'294'967'295u, 4'294'967'295u, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsBlinkPhaseOn(c.time, c.interval), c.on) << c.time << " / " << c.interval;
}

TEST(DateFileNames, FormatDateTimeKnowsSevenFormatsOnly) {
    struct Case {
        const char16_t* format;
        const char16_t* valid;    // 2024-01-05 09:03:07
        const char16_t* invalid;  // every part -1
    };
    const Case cases[] = {
        {u"%Y/%m/%d %H:%M:%S", u"2024/01/05 09:03:07", u"-1/-1/-1 -1:-1:-1"},
        {u"%Y/%m/%d", u"2024/01/05", u"-1/-1/-1"},
        {u"%y/%m/%d", u"24/01/05", u"/-1/-1"},
        {u"%y%m%d", u"240105", u"-1-1"},
        {u"%Y%m%d", u"20240105", u"-1-1-1"},
        {u"%Y%m%d%H", u"2024010509", u"-1-1-1-1"},
        {u"%Y%m%d%H%M%S", u"20240105090307", u"-1-1-1-1-1-1"},
        {u"%d.%m.%Y", u"", u""},
        {u"%y%M%d", u"", u""},
        {u"%Y%m%d ", u"", u""},
        {u"", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.format).ToUtf8());
        EXPECT_EQ(FormatDateTime(kJan5, c.format), c.valid);
        EXPECT_EQ(FormatDateTime(OleDate::Invalid(), c.format), c.invalid);
    }
}

TEST(DateFileNames, SplitPath) {
    struct Case {
        const char16_t* path;
        const char16_t* folder;
        const char16_t* stem;
        const char16_t* extension;
    };
    const Case cases[] = {
        {u"c:\\logs\\app.old.txt", u"c:\\logs\\", u"app.old", u".txt"},
        {u"readme", u"", u"readme", u""},
        {u"c:\\logs\\", u"c:\\logs\\", u"", u""},
        {u"c:\\dir.d\\file", u"c:\\dir.d\\", u"file", u""},
        {u"\\\\server\\share\\a.b", u"\\\\server\\share\\", u"a", u".b"},
        {u"c:/logs/app.txt", u"", u"c:/logs/app", u".txt"},  // only the backslash separates
        {u".profile", u"", u"", u".profile"},
        {u"app.", u"", u"app", u"."},
        {u"", u"", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.path).ToUtf8());
        String folder = u"x", stem = u"x", extension = u"x";
        SplitPath(c.path, folder, stem, extension);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(stem, c.stem);
        EXPECT_EQ(extension, c.extension);
    }
    String stem, extension;
    SplitExtension(u"c:\\dir.d\\file", stem, extension);  // on its own it does not know folders
    EXPECT_EQ(stem, u"c:\\dir");
    EXPECT_EQ(extension, u".d\\file");
}

TEST(DateFileNames, SplitAtLastCharAndTextAfterIt) {
    struct Case {
        const char16_t* text;
        const char16_t* left;
        const char16_t* right;
    };
    const Case cases[] = {
        {u"a\\b\\c", u"a\\b\\", u"c"}, {u"abc", u"", u"abc"}, {u"abc\\", u"abc\\", u""},
        {u"\\", u"\\", u""},           {u"", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.text).ToUtf8());
        String left = u"x", right = u"x";
        SplitAtLastChar(c.text, left, right, u'\\');
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        EXPECT_EQ(TextAfterLastChar(c.text, u'\\'), c.right);
    }
}

TEST(DateFileNames, InsertingIntoFileNames) {
    EXPECT_EQ(InsertIntoFileName(u"c:\\logs\\app.txt", u"_x"), u"c:\\logs\\app_x.txt");
    EXPECT_EQ(InsertIntoFileName(u"readme", u"1"), u"readme1");
    EXPECT_EQ(InsertIntoFileName(u"c:\\logs\\app.txt", u""), u"c:\\logs\\app.txt");
    EXPECT_EQ(InsertDateIntoFileName(u"c:\\logs\\app.txt", kJan5, u"%Y%m%d%H"), u"c:\\logs\\app2024010509.txt");
    EXPECT_EQ(InsertDateIntoFileName(u"c:\\logs\\app.txt", kJan5, u"%d.%m.%Y"), u"c:\\logs\\app.txt");

    struct Case {
        int period;
        OleDate date;
        const char16_t* path;
    };
    const Case cases[] = {
        {kDatePeriodDay, kJan5, u"c:\\logs\\app20240105.txt"},
        {kDatePeriodMonth, kJan5, u"c:\\logs\\app202401.txt"},
        {kDatePeriodYear, kJan5, u"c:\\logs\\app2024.txt"},
        {3, kJan5, u"c:\\logs\\app.txt"},
        {-1, kJan5, u"c:\\logs\\app.txt"},
        {kDatePeriodDay, OleDate::Invalid(), u"c:\\logs\\app.txt"},
        {kDatePeriodDay, OleDate::Null(), u"c:\\logs\\app.txt"},
        {kDatePeriodDay, OleDate::FromParts(999, 3, 4), u"c:\\logs\\app09990304.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        EXPECT_EQ(InsertPeriodIntoFileName(u"c:\\logs\\app.txt", c.date, c.period), c.path);
    }
}

TEST(DateFileNames, ParseDateFromFileName) {
    struct Case {
        const char16_t* pattern;
        const char16_t* actual;
        int period;
        bool result;
        int year, month, day;  // the out date after the call; -1 when not valid
    };
    // The out date starts as 1999-09-09, so "untouched" shows.
    const Case cases[] = {
        {u"c:\\logs\\app.txt", u"c:\\logs\\app20240105.txt", 0, true, 2024, 1, 5},
        {u"c:\\logs\\app.txt", u"c:\\logs\\app2024015.txt", 0, false, 1999, 9, 9},   // seven characters
        {u"c:\\logs\\app.txt", u"C:\\logs\\app20240105.txt", 0, false, 1999, 9, 9},  // folder differs in case
        {u"c:\\logs\\app.txt", u"c:\\logs\\app20240105.TXT", 0, false, 1999, 9, 9},  // extension differs in case
        {u"c:\\logs\\app.txt", u"c:\\logs\\App20240105.txt", 0, false, 1999, 9, 9},  // stem differs in case
        {u"c:\\logs\\app.txt", u"c:\\logs\\app20241305.txt", 0, false, -1, -1, -1},  // month 13
        {u"c:\\logs\\app.txt", u"c:\\logs\\app20240230.txt", 0, false, -1, -1, -1},  // 30 February
        {u"c:\\logs\\app.txt", u"c:\\logs\\app2024-105.txt", 0, false, -1, -1, -1},  // month -1
        {u"c:\\logs\\app.txt", u"c:\\logs\\app2024 105.txt", 0, true, 2024, 1, 5},   // read as _wtol does
        {u"c:\\logs\\app.txt", u"c:\\logs\\app202401.txt", 1, true, 2024, 1, 1},
        {u"c:\\logs\\app.txt", u"c:\\logs\\app20240105.txt", 1, false, 1999, 9, 9},
        {u"c:\\logs\\app.txt", u"c:\\logs\\app2024.txt", 2, true, 2024, 1, 1},
        {u"c:\\logs\\app.txt", u"c:\\logs\\app0099.txt", 2, false, -1, -1, -1},     // year 99
        {u"c:\\logs\\app.txt", u"c:\\logs\\app20240105.txt", 3, true, 1999, 9, 9},  // nothing read
        {u"app.txt", u"app20240105.txt", 0, true, 2024, 1, 5},
        {u"c:\\logs\\app", u"c:\\logs\\app20240105", 0, true, 2024, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.actual).ToUtf8() + " period " + std::to_string(c.period));
        OleDate date = OleDate::FromParts(1999, 9, 9);
        EXPECT_EQ(ParseDateFromFileName(c.pattern, c.actual, date, c.period), c.result);
        EXPECT_EQ(date.GetYear(), c.year);
        EXPECT_EQ(date.GetMonth(), c.month);
        EXPECT_EQ(date.GetDay(), c.day);
        if (date.IsValid()) {
            EXPECT_EQ(date.GetHour(), 0);
        }
    }
    OleDate invalid = OleDate::Invalid();
    EXPECT_FALSE(ParseDateFromFileName(u"app.txt", u"app20240105.txt", invalid, 3));
}

TEST(DateFileNames, AddMillisecondsUsesSixtyFourBits) {
    const FileTime start = Utc(2024, 1, 5);
    EXPECT_EQ(AddMillisecondsToFileTime(start, 500'000).ticks - start.ticks, 5'000'000'000ULL);
    EXPECT_EQ(AddMillisecondsToFileTime(start, UINT32_MAX).ticks - start.ticks, 42'949'672'950'000ULL);
    EXPECT_EQ(AddMillisecondsToFileTime(start, 0), start);
    EXPECT_EQ(AddMillisecondsToFileTime(start, 86'400'000), Utc(2024, 1, 6));
}

TEST_F(DateFileNamesInTokyo, LocalPartsAndOleDatesToUtc) {
    EXPECT_EQ(LocalPartsToFileTime(2024, 1, 5, 9, 3, 7, 123), Utc(2024, 1, 5, 0, 3, 7, 123));
    EXPECT_EQ(LocalPartsToFileTime(2024, 1, 1, 0, 0, 0, 0), Utc(2023, 12, 31, 15, 0, 0));
    EXPECT_FALSE(LocalPartsToFileTime(2024, 13, 1, 0, 0, 0, 0));
    EXPECT_FALSE(LocalPartsToFileTime(2024, 2, 30, 0, 0, 0, 0));
    EXPECT_FALSE(LocalPartsToFileTime(2024, 1, 1, 24, 0, 0, 0));
    EXPECT_FALSE(LocalPartsToFileTime(1601, 1, 1, 8, 0, 0, 0));  // before 1601 in UTC
    EXPECT_FALSE(LocalPartsToFileTime(65535, 65535, 65535, 65535, 65535, 65535, 0));

    EXPECT_EQ(LocalOleDateToFileTime(kJan5, 250), Utc(2024, 1, 5, 0, 3, 7, 250));
    EXPECT_FALSE(LocalOleDateToFileTime(OleDate::Invalid(), 0));
    EXPECT_FALSE(LocalOleDateToFileTime(OleDate::FromParts(1500, 1, 1), 0));
}

TEST_F(DateFileNamesInTokyo, DatedFileNamesBothWays) {
    // 20:00 UTC on the 4th is already the 5th in Tokyo.
    EXPECT_EQ(InsertFileDateIntoFileName(u"c:\\logs\\app.txt", Utc(2024, 1, 4, 20)), u"c:\\logs\\app20240105.txt");
    EXPECT_EQ(InsertFileDateIntoFileName(u"c:\\logs\\app.txt", Utc(2024, 1, 4, 14, 59, 59)),
              u"c:\\logs\\app20240104.txt");
    EXPECT_EQ(InsertFileDateIntoFileName(u"c:\\logs\\app.txt", FileTime{UINT64_MAX}), u"c:\\logs\\app.txt");

    EXPECT_EQ(FileTimeFromDatedFileName(u"c:\\logs\\app.txt", u"c:\\logs\\app20240105.txt"), Utc(2024, 1, 4, 15));
    EXPECT_FALSE(FileTimeFromDatedFileName(u"c:\\logs\\app.txt", u"C:\\logs\\app20240105.txt"));
    EXPECT_FALSE(FileTimeFromDatedFileName(u"c:\\logs\\app.txt", u"c:\\logs\\app20241305.txt"));
    EXPECT_FALSE(FileTimeFromDatedFileName(u"c:\\logs\\app.txt", u"c:\\logs\\app15000105.txt"));  // before 1601

    // A name written from a file time reads back as local midnight of that day.
    const FileTime written = Utc(2024, 7, 31, 22, 15);
    const String name = InsertFileDateIntoFileName(u"d:\\x\\log.csv", written);
    EXPECT_EQ(name, u"d:\\x\\log20240801.csv");
    EXPECT_EQ(FileTimeFromDatedFileName(u"d:\\x\\log.csv", name), Utc(2024, 7, 31, 15));
}
