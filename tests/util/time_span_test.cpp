// Duration texts (English, Japanese, the caller's units; rounding to whole seconds and four
// significant digits), caption placeholders around midnight, at the year's end and on era
// boundaries, and the small file-time helpers.
#include "util/time_span_ops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/clock.h"
#include "util/global.h"

namespace {

using platform::OleDate;
using Language = CQGlobal::DurationLanguage;

constexpr double kSecond = 1.0 / 86400.0;

TEST(TimeSpan, DurationTexts) {
    struct Case {
        double days;
        const char* english;
        const char* japanese;
    };
    const Case cases[] = {
        {1.0, "1 days", "1日間"},
        {1.5, "1.5 days", "1.5日間"},
        {2.0, "2 days", "2日間"},
        {1.0 + 15.0 / 1440, "1.01 days", "1.01日間"},  // 15 minutes past a day
        {100.0, "100 days", "100日間"},
        {1.5 / 24, "1.5 hours", "1.5時間"},
        {2.0 / 24, "2 hours", "2時間"},
        {86399 * kSecond, "24 hours", "24時間"},  // 23:59:59 is below a day; four digits round it
        {45.0 / 1440, "45 minutes", "45分間"},
        {90 * kSecond, "1.5 minutes", "1.5分間"},
        {30 * kSecond, "30 seconds", "30秒間"},
        {0.6 * kSecond, "1 seconds", "1秒間"},  // rounds to a whole second
        {0.4 * kSecond, "---", "---"},
        {0.0, "---", "---"},
        {-1.0, "---", "---"},
        {-30 * kSecond, "---", "---"},
        {std::numeric_limits<double>::quiet_NaN(), "---", "---"},
        {std::numeric_limits<double>::infinity(), "---", "---"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(CQGlobal::FormatDuration(c.days, Language::English).ToUtf8(), c.english);
        EXPECT_EQ(CQGlobal::FormatDuration(c.days, Language::Japanese).ToUtf8(), c.japanese);
    }
    // A span too long for 64-bit seconds still writes a number of days.
    EXPECT_TRUE(CQGlobal::FormatDuration(1e300, Language::English).EndsWith(u" days"));
}

TEST(TimeSpan, DurationWithTheCallersUnits) {
    const auto write = [](double days) {
        return CQGlobal::FormatDurationUnits(days, u"d", u"h", u"m", u"s", u"none").ToUtf8();
    };
    EXPECT_EQ(write(1.25), "1.25d");
    EXPECT_EQ(write(3.0 / 24), "3h");
    EXPECT_EQ(write(10.0 / 1440), "10m");
    EXPECT_EQ(write(5 * kSecond), "5s");
    EXPECT_EQ(write(-2.0), "none");
}

class Caption : public ::testing::Test {
protected:
    Caption() : m_clock(platform::FileTime{0}, 0, platform::TimeZone::FixedOffset(9 * 3600)), m_override(m_clock) {}

    static std::string Write(const OleDate& date, const char16_t* pattern) {
        return CQGlobal::FormatOleDateTimeEx(date, pattern).ToUtf8();
    }

    platform::FixedClock m_clock;
    platform::ScopedClockOverride m_override;
};

TEST_F(Caption, Placeholders) {
    const OleDate lateEvening = OleDate::FromParts(2024, 5, 12, 23, 30);  // a Sunday
    const OleDate pastMidnight = OleDate::FromParts(2024, 5, 13, 0, 10);  // a Monday
    const OleDate december = OleDate::FromParts(2024, 12, 3, 9);
    struct Case {
        OleDate date;
        const char16_t* pattern;
        const char* text;
    };
    const Case cases[] = {
        {lateEvening, u"%[H+1]", "24"},
        {lateEvening, u"%(H0)", "23"},
        {lateEvening, u"%[H]", "24"},  // the next hour too, not the hour itself
        {lateEvening, u"%[AJ] %(AJ)", "日 日"},
        {pastMidnight, u"%(H0)", "24"},
        {pastMidnight, u"%(#H0)", "24"},
        {pastMidnight, u"%(#H1)", "1"},
        {pastMidnight, u"%(H1) %[#H+1]", "01 1"},
        {pastMidnight, u"%[AJ]", "月"},
        {december, u"%[m+1]", "01"},
        {december, u"%[#m+1] %(m1) %(#m1)", "1 01 1"},
        {lateEvening, u"%[m+1]", "06"},
        {OleDate::FromParts(2020, 5, 1, 9, 15), u"%Y/%m/%d %[H+1]:00", "2020/05/01 10:00"},
        {lateEvening, u"%Y年%#m月%#d日(%[AJ]) %[H+1]時 %[H+1]時", "2024年5月12日(日) 24時 24時"},
        {lateEvening, u"%[YJ] %(YJ) %[#YJ] %(#YJ)", "令和6 令和6 6 6"},
        {OleDate::FromParts(2019, 4, 30), u"%[YJ]", "平成31"},
        {OleDate::FromParts(2019, 5, 1), u"%[YJ]", "令和1"},
        {OleDate::FromParts(1989, 1, 7), u"%(YJ)", "昭和64"},
        {OleDate::FromParts(1868, 9, 7), u"%[YJ] %[#YJ]", "1868 1868"},  // before the first era
        {OleDate::Invalid(), u"%[H+1]", "N/A"},
        {OleDate::Null(), u"%Y", "N/A"},
        // Valid, but without calendar fields: the date class's text for it.
        {OleDate(OleDate::kMaxDays + 0.999999999), u"%(H0) %Y", "Invalid DateTime"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::Utf16ToUtf8(c.pattern));
        EXPECT_EQ(Write(c.date, c.pattern), c.text);
    }
}

TEST(TimeSpan, EraOfDate) {
    using Era = CQGlobal::EraText;
    EXPECT_EQ(CQGlobal::FormatJapaneseEraOfDate(OleDate::FromParts(1912, 7, 30), Era::NameAndYear).ToUtf8(), "大正1");
    EXPECT_EQ(CQGlobal::FormatJapaneseEraOfDate(OleDate::FromParts(1926, 12, 25), Era::YearOnly).ToUtf8(), "1");
    EXPECT_EQ(CQGlobal::FormatJapaneseEraOfDate(OleDate::FromParts(1800, 1, 1), Era::NameAndYear).ToUtf8(), "1800");
    EXPECT_EQ(CQGlobal::FormatJapaneseEraOfDate(OleDate::Invalid(), Era::NameAndYear).ToUtf8(), "-1");
    EXPECT_EQ(CQGlobal::FormatJapaneseEraOfDate(OleDate(OleDate::kMaxDays + 0.999999999), Era::YearOnly).ToUtf8(),
              "-1");
}

TEST(TimeSpan, FileTimeHelpers) {
    uint64_t t = 133'000'000'000'000'000ULL;
    EXPECT_FALSE(CQGlobal::IsZeroTime(t));
    EXPECT_EQ(CQGlobal::AddSecondsToFileTime(t, -1), 132'999'999'990'000'000ULL);
    EXPECT_EQ(t, 132'999'999'990'000'000ULL);
    EXPECT_EQ(CQGlobal::AddSecondsToFileTime(t, 86400), 133'000'863'990'000'000ULL);
    CQGlobal::ClearTwoWords(t);
    EXPECT_EQ(t, 0u);
    EXPECT_TRUE(CQGlobal::IsZeroTime(t));
    EXPECT_EQ(CQGlobal::AddSecondsToFileTime(t, -1), UINT64_MAX - 9'999'999);  // wraps as unsigned
}

}  // namespace
