// Date-time output: compiling patterns from layouts and parts texts, the pattern
// writer's codes and extended codes (checked against the C library's strftime in the C locale
// where the codes agree, and against ICU's Japanese calendar for the eras).
#include <gtest/gtest.h>

#include <clocale>
#include <ctime>
#include <memory>
#include <string>

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "util/global.h"
#include "util/japanese_era.h"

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
    st.dayOfWeek = static_cast<uint16_t>(platform::DayOfWeekFromDays(platform::DaysFromCivil(y, mo, d)));
    return st;
}

std::string Write(const DATETIMEFORMAT& record, const SystemTime& st, std::u16string_view pattern, int32_t bias = 0,
                  bool* result = nullptr) {
    String out = u"old";
    const bool ok = record.FormatSystemTime(st, bias, pattern, out);
    if (result) *result = ok;
    return out.ToUtf8();
}

TEST(DateTimeCompileTest, LayoutBaseAndPartsTexts) {
    const struct {
        const char16_t* base;
        const char16_t* parts;
        const char16_t* format;
    } cases[] = {
        {u"y-m-d H:M:S", u"", u"%Y-%m-%d %H:%M:%S"},
        {u"y-m-d H:M:S", u"DT", u"%Y-%m-%d %H:%M:%S"},
        {u"y-m-d H:M:S", u"D", u"%Y-%m-%d"},
        {u"y-m-d H:M:S", u"T", u"%H:%M:%S"},
        {u"y-m-d H:M:S", u"%Ym", u"%Y-%m"},
        {u"y-m-d H:M:S", u"%Yd", u"%Y-%d"},
        {u"y-m-d H:M:S", u"%#m#d", u"%#m-%#d"},
        {u"y-m-d H:M:S", u"%HM", u"%H:%M"},
        {u"y-m-d H:M:S", u"%HMp", u"%H:%M%p"},
        {u"y-m-d H:M:S", u"%IMSps", u"%I:%M:%S %p"},
        {u"y-m-d H:M:S", u"%psHM", u"%p %H:%M"},
        {u"y-m-d H:M:S", u"%YmdHMSe", u"%Y-%m-%d %H:%M:%S %e"},
        {u"y-m-d H:M:S", u"%YmdHMSt", u"%Y-%m-%d %H:%M:%S%t"},
        {u"y-m-d H:M:S", u"%HMSeg", u"%H:%M:%S %e %g"},
        {u"y-m-d H:M:S", u"T.MS", u"%H:%M:%S.%#T"},
        {u"y-m-d H:M:S", u"D.[ (%a)]", u"%Y-%m-%d (%a)"},
        {u"y-m-d H:M:S", u"[Date: ].D", u"Date: %Y-%m-%d"},
        {u"y-m-d H:M:S", u"[x].D", u"x%Y-%m-%d"},
        {u"y-m-d H:M:S", u"D.T", u"%Y-%m-%d %H:%M:%S"},
        {u"y-m-d H:M:S", u" D . T ", u"%Y-%m-%d %H:%M:%S"},
        {u"y-m-d H:M:S", u"D.UTC", u"%Y-%m-%d %e"},
        {u"y-m-d H:M:S", u"T.DST", u"%H:%M:%S %g"},
        // Pieces that yield nothing add nothing.
        {u"y-m-d H:M:S", u"%A", u""},
        {u"y-m-d H:M:S", u"D.%A.T", u"%Y-%m-%d %H:%M:%S"},
        {u"y-m-d H:M:S", u"D.Other", u"%Y-%m-%d"},
        {u"y-m-d H:M:S", u"[a.b]", u""},
        {u"d.m.y H:M", u"", u"%d.%m.%Y %H:%M"},
        {u"y年m月d日 H時M分S秒", u"", u"%Y年%m月%d日 %H時%M分%S秒"},
        {u"y年m月d日 H時M分S秒", u"%Ym", u"%Y年%m月"},
        // A letter right after a letter is its separator and a field of its own.
        {u"ymd", u"D", u"%Ym%md%d"},
        // Fourth and later letters of a kind have no slot.
        {u"y-m-d-y H:M:S:S", u"", u"%Y-%m-%d- %H:%M:%S:"},
    };
    for (const auto& c : cases) {
        DATETIMEFORMAT record;
        record.Base = c.base;
        record.CompileFormat(CQGlobal::Layout::Base, c.parts);
        EXPECT_EQ(record.Format.ToUtf8(), String(c.format).ToUtf8())
            << String(c.base).ToUtf8() << " / " << String(c.parts).ToUtf8();
    }
}

TEST(DateTimeCompileTest, LocalePatternsAndDTSep) {
    const struct {
        const char16_t* date;
        const char16_t* time;
        const char16_t* parts;
        const char16_t* format;
    } cases[] = {
        {u"yyyy/MM/dd", u"h:mm:ss", u"", u"%Y/%m/%d %H:%M:%S"},  {u"d/M/yyyy", u"H:mm:ss", u"", u"%d/%m/%Y %H:%M:%S"},
        {u"dd.MM.yyyy", u"HH.mm.ss", u"", u"%d.%m.%Y %H.%M.%S"}, {u"M/d/yyyy", u"mm:ss", u"", u"%m/%d/%Y %H:%M:%S"},
        {u"yyyy/MM/dd", u"h:mm:ss", u"D", u"%Y/%m/%d"},          {u"yyyy/MM/dd", u"h:mm:ss", u"%HMS#T", u"%H:%M:%S%#T"},
        {u"yyyy/MM/dd", u"h:mm:ss", u"%#m#d", u"%#m/%#d"},
    };
    for (const auto& c : cases) {
        DATETIMEFORMAT record;
        record.LocaleDatePattern = c.date;
        record.LocaleTimePattern = c.time;
        record.CompileFormat(CQGlobal::Layout::Locale, c.parts);
        EXPECT_EQ(record.Format.ToUtf8(), String(c.format).ToUtf8()) << String(c.date).ToUtf8();
    }
    DATETIMEFORMAT record;
    record.Base = u"y-m-d H:M:S";
    record.SetValue(u"DTSep", u"$RET$");
    record.CompileFormat(CQGlobal::Layout::Base, u"");
    EXPECT_EQ(record.Format, u"%Y-%m-%d\n%H:%M:%S");
}

TEST(DateTimeWriterTest, CodesAndExtendedCodes) {
    DATETIMEFORMAT record;
    const struct {
        SystemTime time;
        const char16_t* pattern;
        const char* text;
    } cases[] = {
        {Time(2024, 5, 7), u"%#Y/%#m/%#d", "2024/5/7"},
        {Time(2024, 5, 7), u"%Y%m%d", "20240507"},
        {Time(987, 5, 7), u"%Y %#Y", "0987 987"},
        {Time(2005, 1, 1), u"%y %#y", "05 5"},
        {Time(2024, 1, 1, 0, 30), u"%I %H %#H", "12 00 0"},
        {Time(2024, 1, 1, 12, 30), u"%I", "12"},
        {Time(2024, 1, 1, 13, 30), u"%I %#I", "01 1"},
        {Time(2024, 1, 1, 0, 30), u"%(H0) %(H1)", "24 01"},
        {Time(2024, 1, 1, 13, 0), u"%(H0) %(#H1)", "13 14"},
        {Time(2024, 1, 1, 5, 0), u"%(#H0)", "5"},
        {Time(2024, 1, 1, 23, 0), u"%(H1)", "24"},
        {Time(2024, 12, 1), u"%(m1) %m", "01 12"},
        {Time(2024, 5, 1), u"%(m1) %(#m1)", "06 6"},
        {Time(2024, 1, 1, 11, 59), u"%P %p", "AM AM"},
        {Time(2024, 1, 1, 12, 0), u"%P %p", "PM PM"},
        {Time(2024, 1, 1, 0, 0, 0, 5), u"%t %#t %T %#T", ".005 .5 005 5"},
        {Time(2024, 1, 1, 9, 8, 7, 654), u"%H:%M:%S%t", "09:08:07.654"},
        {Time(2024, 1, 1), u"%j %#j", "000 0"},
        {Time(2024, 12, 31), u"%j", "365"},
        {Time(2023, 12, 31), u"%j", "364"},
        {Time(1900, 3, 1), u"%j", "059"},
        {Time(2024, 5, 7), u"%w %A %a %B %b", "2 Tuesday Tue May May"},
        {Time(2024, 5, 5), u"%w %#w %A %a", "0 0 Sunday Sun"},
        {Time(2024, 9, 2), u"%A %B %b", "Monday September Sep"},
        {Time(2024, 5, 7), u"%(AJ)%(Aj) %(aJ)%(aj)", "火曜日火曜日 火火"},
        {Time(2024, 5, 5), u"%(AJ) %(aj)", "日曜日 日"},
        {Time(2024, 5, 6), u"%(AJ) %(aj)", "月曜日 月"},
        {Time(2019, 4, 30), u"%(YJ) %(#YJ)", "平成31 31"},
        {Time(2019, 5, 1), u"%(YJ) %(#Yj)", "令和1 1"},
        {Time(1868, 9, 7), u"%(YJ) %(#YJ)", "1868 1868"},
        {Time(1868, 9, 8), u"%(YJ)", "明治1"},
        {Time(1912, 7, 29), u"%(YJ)", "明治45"},
        {Time(1912, 7, 30), u"%(Yj)", "大正1"},
        {Time(1926, 12, 24), u"%(YJ)", "大正15"},
        {Time(1926, 12, 25), u"%(YJ)", "昭和1"},
        {Time(1989, 1, 7), u"%(YJ)", "昭和64"},
        {Time(1989, 1, 8), u"%(YJ)", "平成1"},
        {Time(2024, 5, 7), u"%(YJ)年%#m月%#d日(%(aJ))", "令和6年5月7日(火)"},
        {Time(2024, 5, 7), u"%(zz)|%(YJabc)d", "|令和6d"},
        {Time(2024, 5, 7), u"100%% a%qb %Z", "100% ab "},
        {Time(2024, 5, 7), u"abc%", "abc"},
        {Time(2024, 5, 7), u"abc%#", "abc"},
        {Time(2024, 5, 7), u"abc%(", "abc"},
        {Time(2024, 5, 7), u"abc%(#", "abc"},
    };
    for (const auto& c : cases) {
        bool ok = false;
        EXPECT_EQ(Write(record, c.time, c.pattern, 0, &ok), c.text) << String(c.pattern).ToUtf8();
        EXPECT_TRUE(ok) << String(c.pattern).ToUtf8();
    }
}

TEST(DateTimeWriterTest, ExtendedCodeWithoutCloseEndsTheTextAndFails) {
    DATETIMEFORMAT record;
    bool ok = true;
    EXPECT_EQ(Write(record, Time(2024, 5, 7), u"x %(AJ rest", 0, &ok), "x 火曜日");
    EXPECT_FALSE(ok);
    EXPECT_EQ(Write(record, Time(2024, 5, 7), u"%(Y", 0, &ok), "");
    EXPECT_FALSE(ok);
    String out = u"old";
    record.Format = u"%Y %(YJ";
    EXPECT_FALSE(record.FormatZoneTime(Time(2024, 5, 7), 0, out));
    EXPECT_EQ(out, u"2024 令和6");
}

TEST(DateTimeWriterTest, RecordTextsAndNames) {
    DATETIMEFORMAT record;
    record.SetValue(u"AM", u"午前");
    record.SetValue(u"PM", u"午後");
    record.SetValue(u"Tuesday", u"Dienstag");
    record.SetValue(u"ShortTuesday", u"Di");
    record.SetValue(u"May", u"Mai");
    record.SetValue(u"ShortDecember", u"Dez");
    EXPECT_EQ(Write(record, Time(2024, 5, 7, 9), u"%p %P %A %a %B %b"), "午前 AM Dienstag Di Mai May");
    EXPECT_EQ(Write(record, Time(2024, 12, 5, 21), u"%p %A %B %b"), "午後 Thursday December Dez");
    // Long texts are not cut.
    const std::u16string longPattern(300, u'x');
    EXPECT_EQ(Write(record, Time(2024, 5, 7), longPattern + u"%A%A%A%A%A%A%A%A%A%A").size(), 380u);
}

TEST(DateTimeWriterTest, UtcOffsetAndDaylightMark) {
    DATETIMEFORMAT record;
    const struct {
        int32_t bias;
        const char* text;
    } offsets[] = {{20700, "+0545"}, {-12600, "-0330"}, {0, "+0000"},
                   {32400, "+0900"}, {-36000, "-1000"}, {3630, "+0100"}};  // seconds of an offset are dropped
    for (const auto& c : offsets) EXPECT_EQ(Write(record, Time(2024, 1, 1), u"%e", c.bias), c.text) << c.bias;

    // Without a zone there is no daylight time.
    EXPECT_EQ(Write(record, Time(2024, 7, 1), u"[%g]", -14400), "[]");
    ASSERT_TRUE(record.SelectTimeZone(u"Eastern Standard Time"));
    record.SetValue(u"DST", u"(summer)");
    EXPECT_EQ(Write(record, Time(2024, 7, 1), u"[%g]", -14400), "[(summer)]");
    EXPECT_EQ(Write(record, Time(2024, 1, 1), u"[%g]", -18000), "[]");
    ASSERT_TRUE(record.SelectTimeZone(u"Tokyo Standard Time"));
    EXPECT_EQ(Write(record, Time(2024, 7, 1), u"[%g]", 32400), "[]");
}

// The C library's strftime in the C locale, for the codes both writers share.
std::string Strftime(const SystemTime& st, int32_t bias, const char* pattern) {
    std::tm tm{};
    tm.tm_year = st.year - 1900;
    tm.tm_mon = st.month - 1;
    tm.tm_mday = st.day;
    tm.tm_hour = st.hour;
    tm.tm_min = st.minute;
    tm.tm_sec = st.second;
    tm.tm_wday = st.dayOfWeek;
    tm.tm_yday =
        static_cast<int>(platform::DaysFromCivil(st.year, st.month, st.day) - platform::DaysFromCivil(st.year, 1, 1));
    tm.tm_gmtoff = bias;
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    char buffer[512];
    const size_t n = strftime_l(buffer, sizeof buffer, pattern, &tm, c);
    return std::string(buffer, n);
}

TEST(DateTimeWriterTest, AgreesWithTheCLibraryWhereTheCodesAgree) {
    DATETIMEFORMAT record;
    // Our pattern and the C library's pattern for the same text.
    const struct {
        const char16_t* ours;
        const char* theirs;
    } patterns[] = {
        {u"%Y-%m-%d %H:%M:%S", "%Y-%m-%d %H:%M:%S"},
        {u"%y/%I %P %p %w %%", "%y/%I %p %p %w %%"},
        {u"%A %a %B %b", "%A %a %B %b"},
        {u"%#Y %#m %#d %#H %#I %#M %#S %#y", "%Y %-m %-d %-H %-I %-M %-S %-y"},
        {u"%e", "%z"},
    };
    const int32_t biases[] = {0, 32400, -18000, 20700, -12600, 49500};
    int count = 0;
    const int64_t first = platform::DaysFromCivil(1601, 1, 1);
    const int64_t last = platform::DaysFromCivil(2400, 12, 31);
    for (int64_t day = first; day <= last; day += 997, ++count) {
        const platform::CivilDate date = platform::CivilFromDays(day);
        const SystemTime st = Time(static_cast<int>(date.year), static_cast<int>(date.month),
                                   static_cast<int>(date.day), count % 24, (count * 7) % 60, (count * 13) % 60);
        const int32_t bias = biases[count % 6];
        for (const auto& p : patterns) {
            EXPECT_EQ(Write(record, st, p.ours, bias), Strftime(st, bias, p.theirs))
                << String(p.ours).ToUtf8() << " " << date.year << "-" << date.month << "-" << date.day;
        }
        // Our day of the year counts from 0, the C library's from 1.
        EXPECT_EQ(std::stoi(Write(record, st, u"%j")) + 1, std::stoi(Strftime(st, 0, "%j")));
    }
    EXPECT_GT(count, 250);
}

TEST(DateTimeWriterTest, JapaneseErasAgreeWithIcu) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale japanese("ja_JP@calendar=japanese");
    std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), japanese, status));
    ASSERT_TRUE(U_SUCCESS(status));
    icu::GregorianCalendar gregorian(*icu::TimeZone::getGMT(), status);
    // The era name as ICU writes it with the Japanese calendar.
    icu::SimpleDateFormat eraFormat(icu::UnicodeString(u"GGGG"), japanese, status);
    eraFormat.setTimeZone(*icu::TimeZone::getGMT());
    ASSERT_TRUE(U_SUCCESS(status));

    std::vector<int64_t> days;
    for (int64_t day = platform::DaysFromCivil(1868, 9, 8); day < platform::DaysFromCivil(2040, 1, 1); day += 37)
        days.push_back(day);
    for (const util::JapaneseEra& era : util::kJapaneseEras) {
        const int64_t start = platform::DaysFromCivil(era.firstDateNumber / 10000, era.firstDateNumber / 100 % 100,
                                                      era.firstDateNumber % 100);
        days.push_back(start - 1);
        days.push_back(start);
        days.push_back(start + 1);
    }
    DATETIMEFORMAT record;
    int compared = 0;
    for (int64_t day : days) {
        const platform::CivilDate date = platform::CivilFromDays(day);
        if (date.year < 1868 || (date.year == 1868 && date.month * 100 + date.day < 908)) continue;
        gregorian.clear();
        gregorian.set(static_cast<int32_t>(date.year), static_cast<int32_t>(date.month - 1),
                      static_cast<int32_t>(date.day), 12, 0);
        calendar->setTime(gregorian.getTime(status), status);
        const int32_t year = calendar->get(UCAL_YEAR, status);
        ASSERT_TRUE(U_SUCCESS(status));
        icu::UnicodeString eraName;
        eraFormat.format(gregorian.getTime(status), eraName);
        std::string expected;
        eraName.toUTF8String(expected);
        const SystemTime st =
            Time(static_cast<int>(date.year), static_cast<int>(date.month), static_cast<int>(date.day));
        EXPECT_EQ(Write(record, st, u"%(YJ)"), expected + std::to_string(year))
            << date.year << "-" << date.month << "-" << date.day;
        EXPECT_EQ(Write(record, st, u"%(#YJ)"), std::to_string(year));
        ++compared;
    }
    EXPECT_GT(compared, 1500);
    // Before the first era: the year alone.
    EXPECT_EQ(CQGlobal::FormatJapaneseEraYear(1868, 9, 7, false), u"1868");
    EXPECT_EQ(CQGlobal::FormatJapaneseEraYear(1601, 1, 1, true), u"1601");
}

TEST(DateTimeWriterTest, JapaneseEraHelpers) {
    String name = u"old";
    int year = 0;
    EXPECT_TRUE(util::GetJapaneseEraYear(2024, 5, 7, name, year));
    EXPECT_EQ(name, u"令和");
    EXPECT_EQ(year, 6);
    EXPECT_FALSE(util::GetJapaneseEraYear(1868, 9, 7, name, year));
    EXPECT_EQ(name, u"");
    EXPECT_EQ(year, 1868);
    EXPECT_EQ(util::FindJapaneseEra(1868, 9, 7), nullptr);
    EXPECT_EQ(util::JapaneseDayName(0), u"月曜日");
    EXPECT_EQ(util::JapaneseShortDayName(6), u"日");
    EXPECT_EQ(util::JapaneseDayName(7), u"");
    EXPECT_EQ(util::JapaneseShortDayName(-1), u"");
    EXPECT_EQ(util::MondayFirstDayIndex(0), 6);
    EXPECT_EQ(util::MondayFirstDayIndex(1), 0);
    EXPECT_EQ(util::MondayFirstDayIndex(7), -1);
}

}  // namespace
