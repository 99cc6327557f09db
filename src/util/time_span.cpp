// Duration texts of a time span, caption texts (a C-library pattern with the next-hour,
// next-month, Japanese weekday and era placeholders), and the small file-time helpers.
// Not here: date windows and the comma record (date_window.cpp), the strftime writer itself.
#include "util/time_span_ops.h"

#include <cmath>
#include <cstdint>
#include <iterator>

#include "platform/string_format.h"
#include "util/c_time_format.h"
#include "util/datetime_format_ops.h"
#include "util/japanese_era.h"

namespace util {

using platform::OleDate;
using platform::String;

namespace {

// Half a second in days: spans are rounded to whole seconds before they are taken apart.
constexpr double kHalfSecondDays = 0.5 / 86400.0;
constexpr int kDurationPrecision = 4;

struct DurationUnits {
    std::u16string_view day;
    std::u16string_view hour;
    std::u16string_view minute;
    std::u16string_view second;
    std::u16string_view zero;
};

String WriteDuration(double spanDays, const DurationUnits& units) {
    if (!std::isfinite(spanDays)) return String(units.zero);
    const double r = spanDays + (spanDays < 0 ? -kHalfSecondDays : kHalfSecondDays);
    const double days = std::trunc(r);
    const double hours = std::fmod(std::trunc(r * 24.0), 24.0);
    const double minutes = std::fmod(std::trunc(r * 1440.0), 60.0);
    const double seconds = std::fmod(std::trunc(r * 86400.0), 60.0);
    // Total seconds as a 64-bit count; spans too long for it are held at its limit.
    const double totalSeconds = std::trunc(r * 86400.0);
    const int64_t total = totalSeconds >= 9.2e18 ? INT64_MAX : static_cast<int64_t>(totalSeconds);
    if (days > 0) {
        String text = platform::Format(u"%.2f", static_cast<double>(total) / 86400.0);
        if (text.Find(u'.') >= 0) {
            text.TrimRight(u"0");
            if (text.EndsWith(u".")) text = text.Left(text.GetLength() - 1);
        }
        text += units.day;
        return text;
    }
    if (hours > 0)
        return platform::Format(u"%.*g%s", kDurationPrecision, static_cast<double>(total) / 3600.0, units.hour);
    if (minutes > 0)
        return platform::Format(u"%.*g%s", kDurationPrecision, static_cast<double>(total) / 60.0, units.minute);
    if (seconds > 0) return platform::Format(u"%.*g%s", kDurationPrecision, static_cast<double>(total), units.second);
    return String(units.zero);
}

// The caption placeholders, in the order they are replaced.
enum class Caption {
    NextHour,
    NextHourNoZero,
    NextMonth,
    NextMonthNoZero,
    Hour24,
    Hour24NoZero,
    Weekday,
    Era,
    EraYear
};

struct CaptionPlaceholder {
    std::u16string_view text;
    Caption kind;
};

constexpr CaptionPlaceholder kCaptionPlaceholders[] = {
    {u"%[H+1]", Caption::NextHour},
    {u"%[#H+1]", Caption::NextHourNoZero},
    {u"%[m+1]", Caption::NextMonth},
    {u"%[#m+1]", Caption::NextMonthNoZero},
    {u"%[H]", Caption::NextHour},  // the hour plus one as well, not the hour itself
    {u"%[AJ]", Caption::Weekday},
    {u"%[YJ]", Caption::Era},
    {u"%[#YJ]", Caption::EraYear},
    {u"%(H1)", Caption::NextHour},
    {u"%(#H1)", Caption::NextHourNoZero},
    {u"%(H0)", Caption::Hour24},
    {u"%(#H0)", Caption::Hour24NoZero},
    {u"%(m1)", Caption::NextMonth},
    {u"%(#m1)", Caption::NextMonthNoZero},
    {u"%(AJ)", Caption::Weekday},
    {u"%(YJ)", Caption::Era},
    {u"%(#YJ)", Caption::EraYear},
};
static_assert(std::size(kCaptionPlaceholders) == 17);

}  // namespace

String TimeSpanOps::FormatDuration(double spanDays, DurationLanguage language) {
    static constexpr DurationUnits kEnglish{u" days", u" hours", u" minutes", u" seconds", u"---"};
    static constexpr DurationUnits kJapanese{u"日間", u"時間", u"分間", u"秒間", u"---"};
    return WriteDuration(spanDays, language == DurationLanguage::Japanese ? kJapanese : kEnglish);
}

String TimeSpanOps::FormatDurationUnits(double spanDays, std::u16string_view dayUnit, std::u16string_view hourUnit,
                                        std::u16string_view minuteUnit, std::u16string_view secondUnit,
                                        std::u16string_view zeroText) {
    return WriteDuration(spanDays, DurationUnits{dayUnit, hourUnit, minuteUnit, secondUnit, zeroText});
}

String TimeSpanOps::FormatJapaneseEraOfDate(const OleDate& date, EraText text) {
    const std::optional<platform::SystemTime> st = date.ToSystemTime();
    const int year = st ? st->year : -1;
    const int month = st ? st->month : -1;
    const int day = st ? st->day : -1;
    return DateTimeFormatOps::FormatJapaneseEraYear(year, month, day, text == EraText::YearOnly);
}

String TimeSpanOps::FormatOleDateTimeEx(const OleDate& date, std::u16string_view pattern) {
    if (!date.IsValid()) return u"N/A";
    const std::optional<platform::SystemTime> st = date.ToSystemTime();
    // Without calendar fields the hour counts as -1 and the month is the date class's (-1).
    const int hour = st ? st->hour : -1;
    const int month = date.GetMonth();
    const int nextMonth = month == 12 ? 1 : month + 1;
    const int hour24 = hour == 0 ? 24 : hour;
    String text(pattern);
    for (const CaptionPlaceholder& p : kCaptionPlaceholders) {
        if (text.Find(p.text) < 0) continue;
        String replacement;
        switch (p.kind) {
            case Caption::NextHour:
                replacement = platform::Format(u"%02d", hour + 1);
                break;
            case Caption::NextHourNoZero:
                replacement = platform::Format(u"%d", hour + 1);
                break;
            case Caption::NextMonth:
                replacement = platform::Format(u"%02d", nextMonth);
                break;
            case Caption::NextMonthNoZero:
                replacement = platform::Format(u"%d", nextMonth);
                break;
            case Caption::Hour24:
                replacement = platform::Format(u"%02d", hour24);
                break;
            case Caption::Hour24NoZero:
                replacement = platform::Format(u"%d", hour24);
                break;
            case Caption::Weekday:
                if (st) replacement = JapaneseShortDayName(MondayFirstDayIndex(st->dayOfWeek));
                break;
            case Caption::Era:
                replacement = FormatJapaneseEraOfDate(date, EraText::NameAndYear);
                break;
            case Caption::EraYear:
                replacement = FormatJapaneseEraOfDate(date, EraText::YearOnly);
                break;
        }
        text.Replace(p.text, replacement.view());
    }
    return FormatOleDateCTime(date, text.view());
}

void TimeSpanOps::ClearTwoWords(uint64_t& fileTime) { fileTime = 0; }

bool TimeSpanOps::IsZeroTime(uint64_t fileTime) { return fileTime == 0; }

uint64_t TimeSpanOps::AddSecondsToFileTime(uint64_t& fileTime, int64_t seconds) {
    // Unsigned arithmetic: a negative count wraps to a subtraction, as in 64-bit hardware.
    fileTime += static_cast<uint64_t>(seconds) * platform::kFileTimeTicksPerSecond;
    return fileTime;
}

}  // namespace util
