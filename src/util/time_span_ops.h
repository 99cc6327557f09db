// Time spans, captions and date windows of CQGlobal: a span as one number with one unit
// ("1.5 days"), a date written with a C-library pattern extended by placeholders for the next
// hour, the next month, Japanese day names and era years, recurring date windows with their
// text form, a small eight-field comma record, and three helpers on 64-bit file times.
// Not here: named date-time formats, literals, parsing of free date texts.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/ole_date.h"
#include "platform/string.h"

namespace util {

class TimeSpanOps {
public:
    // The built-in unit texts FormatDuration uses.
    enum class DurationLanguage { English, Japanese };
    // What FormatJapaneseEraOfDate writes.
    enum class EraText { NameAndYear, YearOnly };

    // A recurring window between two date-times whose fields may be -1 ("any"); a day of 0 is
    // the last day of that bound's month. WeekdayMask: bit 0 Sunday .. bit 6 Saturday, 0 every day.
    struct DATEWINDOW {
        int32_t StartYear = -1;
        int32_t StartMonth = -1;
        int32_t StartDay = -1;
        int32_t StartHour = -1;
        int32_t StartMinute = -1;
        int32_t StartSecond = -1;
        int32_t EndYear = -1;
        int32_t EndMonth = -1;
        int32_t EndDay = -1;
        int32_t EndHour = -1;
        int32_t EndMinute = -1;
        int32_t EndSecond = -1;
        int32_t WeekdayMask = 0;

        // IsInDateWindow with the mask in use exactly when WeekdayMask is not 0; false for an
        // invalid date.
        bool Contains(const platform::OleDate& date) const;
        // "%s/%s/%s %s:%s:%s - %s/%s/%s %s:%s:%s" of the twelve fields ("*" for -1), then " W%d"
        // when WeekdayMask is not 0.
        platform::String ToString() const;
        // Reads the ToString form: an empty or "*" piece gives -1; a trailing "W<n>" sets the
        // mask, without it the mask stays. Never fails: missing pieces read as -1.
        void FromText(std::u16string_view text);
    };

    // Eight 32-bit fields: six numbers, a truth value (0 or 1) and a seventh number.
    struct COMMARECORD8 {
        int32_t Value1 = 0;
        int32_t Value2 = 0;
        int32_t Value3 = 0;
        int32_t Value4 = 0;
        int32_t Value5 = 0;
        int32_t Value6 = 0;
        int32_t Flag = 0;
        int32_t Value7 = 0;

        // "%d,%d,%d,%d,%d,%d,%s,%d," with the truth value as "Y" or "N".
        platform::String ToText() const;
        // "%d,%d,%d,%d,%d,%d,%d," (the truth value is not written).
        platform::String ToShortText() const;
        // Reads the ToText form; an empty piece (or a missing one) leaves its field as it was.
        void FromText(std::u16string_view text);
        // Reads the ToShortText form; the truth value becomes Value7 != 0 when that piece is
        // there. Empty pieces leave their fields.
        void FromShortText(std::u16string_view text);
    };

    // A span of days as one number and unit ("1.5 days", "45 minutes", "1秒間"), rounded to
    // whole seconds; "---" below half a second, for any negative span and for NaN or infinity.
    static platform::String FormatDuration(double spanDays, DurationLanguage language);
    // FormatDuration with the caller's unit texts (put straight after the number) and zero text.
    static platform::String FormatDurationUnits(double spanDays, std::u16string_view dayUnit,
                                                std::u16string_view hourUnit, std::u16string_view minuteUnit,
                                                std::u16string_view secondUnit, std::u16string_view zeroText);

    // The date written with a C-library pattern after the placeholders "%[H+1]", "%(H0)", "%[m+1]",
    // "%[AJ]", "%[YJ]" and their kin are replaced. "N/A" for an invalid or null date.
    static platform::String FormatOleDateTimeEx(const platform::OleDate& date, std::u16string_view pattern);
    // The Japanese era year of the date ("令和6", or "6" for YearOnly); the plain year before
    // 1868-09-08; "-1" for a date without calendar fields.
    static platform::String FormatJapaneseEraOfDate(const platform::OleDate& date, EraText text);

    // Whether date lies in the window of the twelve bound fields (-1 for "any", day 0 for the
    // month's last day), with the weekday mask when maskInUse. False for an invalid date.
    static bool IsInDateWindow(const platform::OleDate& date, int32_t startYear, int32_t startMonth, int32_t startDay,
                               int32_t startHour, int32_t startMinute, int32_t startSecond, int32_t endYear,
                               int32_t endMonth, int32_t endDay, int32_t endHour, int32_t endMinute, int32_t endSecond,
                               bool maskInUse, int32_t weekdayMask);
    // The number of days of the date's month; -1 for a date without calendar fields, and for
    // December 9999 (the following month cannot be held).
    static int GetDaysInMonth(const platform::OleDate& date);
    // "*" for -1, otherwise the number.
    static platform::String FormatWildcardNumber(int32_t value);

    // Sets the time value to 0.
    static void ClearTwoWords(uint64_t& fileTime);
    // True when the time value is 0.
    static bool IsZeroTime(uint64_t fileTime);
    // Adds seconds (either sign, x 10,000,000) to the time value in place, wrapping as unsigned
    // 64-bit arithmetic does; returns the new value.
    static uint64_t AddSecondsToFileTime(uint64_t& fileTime, int64_t seconds);
};

}  // namespace util
