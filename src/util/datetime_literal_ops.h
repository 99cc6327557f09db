// Date-time literals and keywords of CQGlobal: the "#...#" text form of a time, "now", "past",
// "future", relative dates ("DAY-1D", "MONTH+1MO") and one time written with a C-library time
// format ("%Y/%m/%d", "%x"). Times are UTC file times (100 ns units since 1601); local time is
// the process clock's zone. Not here: the named date-time formats.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/ole_date.h"
#include "platform/string.h"

namespace util {

class DateTimeLiteralOps {
public:
    // Whether FormatFileTimeLiteral writes the "#" marks.
    enum class LiteralMarks { Without, With };

    // What CheckTimeFormat says of a C-library time format.
    static constexpr int kTimeFormatRefused = 0;
    static constexpr int kTimeFormatAccepted = 1;
    static constexpr int kTimeFormatNeedsYear1900 = 3;  // accepted, and holds "%x" or "%y"

    // kTimeFormatRefused when a "%" (and an optional "#") is followed by no known code or by
    // nothing; kTimeFormatNeedsYear1900 when "%x" or "%y" occurs; else (also without any "%")
    // kTimeFormatAccepted.
    static int CheckTimeFormat(std::u16string_view format);
    // The local time written with a C-library time format ("%Y/%m/%d %H:%M:%S", "%#d", "%x").
    // Empty for a refused format, a time without a local calendar date, "%x"/"%y" before 1900,
    // or a text longer than 255 characters.
    static platform::String FormatFileTime(uint64_t utc, std::u16string_view format);

    // Local time "%Y/%m/%d %H:%M:%S", ".%u" milliseconds appended when not 0 (5 ms is ".5"), and
    // with the marks "#...#" around it. A time that has no calendar date gives "Invalid DateTime"
    // (between the marks when asked).
    static platform::String FormatFileTimeLiteral(uint64_t utc, LiteralMarks marks = LiteralMarks::With);

    // A text that does not begin with "#" is read by ParseDateTimeText; one that does must have at
    // least three characters and end with "#", and what stands between is read. 0 on failure, and
    // then *ok (when given) is cleared; it is never set.
    static uint64_t ParseDateTimeLiteral(std::u16string_view text, bool* ok = nullptr);
    // A local date "Y/M/D" (also "Y-M-D"), optionally with " H:M" or " H:M:S" and ".ms" after the
    // first "."; "now", "past" (2000-01-01 local), "future" (2999-01-01 local) in any case; or a
    // relative date from now. 0 on failure, *ok cleared as above.
    static uint64_t ParseDateTimeText(std::u16string_view text, bool* ok = nullptr);

    // A base keyword (NOW YEAR MONTH WEEK DAY HOUR MINUTE SECOND, any case) applied to base and
    // then signed offsets ("+1D", "-30M", "+1MO", "-1Y", ...). False, out untouched, when the text
    // does not read or the date comes out invalid.
    static bool ParseRelativeDate(const platform::OleDate& base, std::u16string_view text, platform::OleDate& out);
    // ParseRelativeDate from the current local time in whole seconds.
    static bool ParseRelativeDateNow(std::u16string_view text, platform::OleDate& out);
    // ParseRelativeDateNow converted to UTC; 0 when the text does not read.
    static uint64_t ParseRelativeDateToUtc(std::u16string_view text);

    // The local date (whole seconds) plus milliseconds 0..999 as UTC; 0 and *ok cleared for an
    // invalid date, milliseconds above 999 or a time outside 1601..30827.
    static uint64_t OleDateTimeToUtcFileTime(const platform::OleDate& localDate, uint32_t milliseconds,
                                             bool* ok = nullptr);
};

}  // namespace util
