// The strftime writer: every code against glibc strftime in the C locale where the two agree
// ("#" against glibc's "-" flag), and by hand where they differ (%c, %#c, %#x, four-digit %Y
// below 1000, unknown codes, a "%" at the end), plus OLE dates with their null and invalid texts.
#include "util/c_time_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ctime>
#include <string>

#include "platform/clock.h"

namespace {

using platform::OleDate;
using platform::SystemTime;
using util::CTimeFields;
using util::FormatCTime;

SystemTime At(uint16_t y, uint16_t mo, uint16_t d, uint16_t h = 0, uint16_t mi = 0, uint16_t s = 0) {
    return SystemTime{y, mo, 0, d, h, mi, s, 0};
}

std::string Write(const char16_t* pattern, const CTimeFields& fields) { return FormatCTime(pattern, fields).ToUtf8(); }

// glibc's text for the same moment; the day of the week and of the year come from timegm, so
// they check ours independently.
std::string GlibcText(const char* pattern, const SystemTime& st, long gmtoff) {
    tm t{};
    t.tm_year = st.year - 1900;
    t.tm_mon = st.month - 1;
    t.tm_mday = st.day;
    t.tm_hour = st.hour;
    t.tm_min = st.minute;
    t.tm_sec = st.second;
    timegm(&t);
    t.tm_gmtoff = gmtoff;
    locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    char text[256];
    const size_t length = strftime_l(text, sizeof text, pattern, &t, c);
    freelocale(c);
    return std::string(text, length);
}

TEST(CTimeFormat, AgreesWithGlibcInTheCLocale) {
    struct Code {
        const char16_t* ours;
        const char* glibc;
    };
    const Code codes[] = {
        {u"%a", "%a"},
        {u"%A", "%A"},
        {u"%b", "%b"},
        {u"%B", "%B"},
        {u"%d", "%d"},
        {u"%H", "%H"},
        {u"%I", "%I"},
        {u"%j", "%j"},
        {u"%m", "%m"},
        {u"%M", "%M"},
        {u"%p", "%p"},
        {u"%S", "%S"},
        {u"%U", "%U"},
        {u"%w", "%w"},
        {u"%W", "%W"},
        {u"%x", "%x"},
        {u"%X", "%X"},
        {u"%y", "%y"},
        {u"%Y", "%Y"},
        {u"%z", "%z"},
        {u"%%", "%%"},
        {u"%#d", "%-d"},
        {u"%#H", "%-H"},
        {u"%#I", "%-I"},
        {u"%#j", "%-j"},
        {u"%#m", "%-m"},
        {u"%#M", "%-M"},
        {u"%#S", "%-S"},
        {u"%#U", "%-U"},
        {u"%#W", "%-W"},
        {u"%#y", "%-y"},
        {u"%#w", "%-w"},
        {u"%#a", "%a"},
        {u"%#B", "%B"},
        {u"%#p", "%p"},
        {u"%#X", "%X"},
        {u"%Y/%m/%d %H:%M:%S", "%Y/%m/%d %H:%M:%S"},
    };
    // Both year ends (weeks 0 and 53, day 366), a leap day, midnight, noon and the last second.
    const SystemTime moments[] = {
        At(2023, 1, 1, 0, 0, 0),  At(2023, 1, 2, 12, 0, 0),   At(2023, 12, 31, 23, 59, 59), At(2024, 1, 1, 11, 59, 5),
        At(2024, 1, 7, 13, 1, 2), At(2024, 2, 29, 9, 8, 7),   At(2024, 12, 31, 0, 30, 0),   At(2026, 1, 4, 1, 2, 3),
        At(1601, 1, 1, 22, 0, 0), At(1999, 12, 31, 12, 0, 0), At(2005, 7, 9, 0, 0, 0),
    };
    const int32_t offsets[] = {0, 9 * 3600, -(3 * 3600 + 30 * 60)};
    for (const SystemTime& st : moments) {
        for (const int32_t offset : offsets) {
            CTimeFields fields = util::CTimeFieldsFromSystemTime(st);
            fields.utcOffsetSeconds = offset;
            for (const Code& code : codes) {
                SCOPED_TRACE(std::string(code.glibc) + " at " + std::to_string(st.year) + "-" +
                             std::to_string(st.month) + "-" + std::to_string(st.day) + " " + std::to_string(st.hour));
                EXPECT_EQ(Write(code.ours, fields), GlibcText(code.glibc, st, offset));
            }
        }
    }
}

TEST(CTimeFormat, FormsOfTheProgramsRuntime) {
    CTimeFields friday = util::CTimeFieldsFromSystemTime(At(2024, 5, 3, 9, 5, 7));
    friday.zoneName = u"JST";
    CTimeFields early = util::CTimeFieldsFromSystemTime(At(100, 3, 1, 0, 0, 0));
    struct Case {
        const CTimeFields* fields;
        const char16_t* pattern;
        const char* text;
    };
    const Case cases[] = {
        {&friday, u"%c", "05/03/24 09:05:07"},  // not glibc's "%a %b %e %H:%M:%S %Y"
        {&friday, u"%#c", "Friday, May 03, 2024 09:05:07"},
        {&friday, u"%#x", "Friday, May 03, 2024"},
        {&friday, u"%x", "05/03/24"},
        {&friday, u"%Z", "JST"},
        {&friday, u"%z", ""},  // no offset known
        {&friday, u"%#Y", "2024"},
        {&early, u"%Y", "0100"},
        {&early, u"%#Y", "100"},
        {&early, u"%y %#y %I %p", "00 0 12 AM"},
        {&friday, u"a%Qb%(c%[d", "abcd"},  // unknown codes write nothing
        {&friday, u"%#Q%#", ""},
        {&friday, u"100%", "100"},
        {&friday, u"%%%%%", "%%"},
        {&friday, u"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::Utf16ToUtf8(c.pattern));
        EXPECT_EQ(Write(c.pattern, *c.fields), c.text);
    }
    EXPECT_TRUE(util::IsCTimeCode(u'Y'));
    EXPECT_FALSE(util::IsCTimeCode(u'e'));
    EXPECT_FALSE(util::IsCTimeCode(u'#'));
}

TEST(CTimeFormat, OleDates) {
    platform::FixedClock clock(platform::FileTime{0}, 0, platform::TimeZone::FixedOffset(9 * 3600));
    platform::ScopedClockOverride override(clock);
    EXPECT_EQ(util::FormatOleDateCTime(OleDate::FromParts(2024, 5, 17, 10, 20, 30), u"%Y/%m/%d %H:%M:%S %z").ToUtf8(),
              "2024/05/17 10:20:30 +0900");
    EXPECT_EQ(util::FormatOleDateCTime(OleDate::FromParts(1200, 2, 29), u"%A %d %B %Y").ToUtf8(),
              "Tuesday 29 February 1200");
    EXPECT_EQ(util::FormatOleDateCTime(OleDate::Null(), u"%Y").ToUtf8(), "");
    EXPECT_EQ(util::FormatOleDateCTime(OleDate::Invalid(), u"%Y").ToUtf8(), "Invalid DateTime");
    // Valid, but 86 microseconds before the end of 9999 rounds past the end of the calendar.
    EXPECT_EQ(util::FormatOleDateCTime(OleDate(OleDate::kMaxDays + 0.999999999), u"%Y").ToUtf8(), "Invalid DateTime");
}

}  // namespace
