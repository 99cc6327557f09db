// The C library's strftime codes as the program's C runtime writes them, for one calendar time:
// %a %A %b %B %c %d %H %I %j %m %M %p %S %U %w %W %x %X %y %Y %z %Z %%, each optionally after
// "#" (numbers lose their leading zeros, %#c and %#x give the long forms). C-locale names only.
// Not here: the program's own date-time patterns with their extended codes and localized names.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/file_time.h"
#include "platform/ole_date.h"
#include "platform/string.h"

namespace util {

// One calendar time as the writer sees it (the fields of a C struct tm, with real values).
struct CTimeFields {
    int year = 1900;                          // the full year
    int month = 1;                            // 1..12
    int day = 1;                              // 1..31
    int hour = 0;                             // 0..23
    int minute = 0;                           // 0..59
    int second = 0;                           // 0..59
    int dayOfWeek = 0;                        // 0 Sunday .. 6 Saturday
    int dayOfYear = 1;                        // 1..366
    std::optional<int32_t> utcOffsetSeconds;  // for %z; none writes nothing
    platform::String zoneName;                // for %Z; may be empty
};

// The fields of a calendar time (day of the week and of the year computed from the date, not
// taken from st.dayOfWeek); no zone.
CTimeFields CTimeFieldsFromSystemTime(const platform::SystemTime& st);

// Whether code (the letter after "%" or "%#") is one the writer knows.
bool IsCTimeCode(char16_t code);

// The pattern written for the fields. An unknown code, and a "%" or "%#" at the end, write
// nothing and the rest is written on; a field out of its range writes its name empty. Empty
// pattern: empty text.
platform::String FormatCTime(std::u16string_view pattern, const CTimeFields& fields);

// The zone fields of a local time (the process clock's zone): the offset local - UTC, and the
// C library's zone abbreviation when its zone has that offset then. Left empty for no UTC time.
void SetCTimeZone(CTimeFields& fields, std::optional<platform::FileTime> utc, platform::FileTime local);

// An OLE date (local time) written with the pattern, as the platform's date class formats:
// empty for a null date; "Invalid DateTime" for an invalid one or one without calendar fields.
platform::String FormatOleDateCTime(const platform::OleDate& date, std::u16string_view pattern);

}  // namespace util
