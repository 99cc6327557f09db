// Small date-time and file-name helpers of the dated log files: millisecond
// counter differences, the blink phase, seven fixed date-time texts, local
// date parts to UTC file times, path splitting, and file names that carry a
// date between stem and extension (app.txt and app20240105.txt).
// Not a general date formatter: the format language lives elsewhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/file_time.h"
#include "platform/ole_date.h"
#include "platform/string.h"

// Period codes: how much of a date a file name carries.
inline constexpr int kDatePeriodDay = 0;    // "%Y%m%d", eight digits
inline constexpr int kDatePeriodMonth = 1;  // "%Y%m"
inline constexpr int kDatePeriodYear = 2;   // "%Y"

// end - start in unsigned 32-bit arithmetic: the elapsed time even across a wrap.
inline uint32_t GetTickDiff(uint32_t start, uint32_t end) { return end - start; }

// False when interval is 0; else true while time / interval is even.
inline bool IsBlinkPhaseOn(uint32_t time, uint32_t interval) { return interval != 0 && (time / interval) % 2 == 0; }

// One of "%Y/%m/%d %H:%M:%S", "%Y/%m/%d", "%y/%m/%d", "%y%m%d", "%Y%m%d",
// "%Y%m%d%H", "%Y%m%d%H%M%S" (exact, case-sensitive); any other format gives an
// empty text. An invalid date prints each part as -1.
platform::String FormatDateTime(const platform::OleDate& date, std::u16string_view format);

// Local wall-clock parts (in the current clock's zone) to a UTC file time.
// Empty when the parts are not a valid time of 1601..30827 or the result leaves that range.
std::optional<platform::FileTime> LocalPartsToFileTime(uint16_t year, uint16_t month, uint16_t day, uint16_t hour,
                                                       uint16_t minute, uint16_t second, uint16_t milliseconds);

// fileTime + milliseconds x 10000, in 64 bits.
inline platform::FileTime AddMillisecondsToFileTime(platform::FileTime fileTime, uint32_t milliseconds) {
    return platform::FileTime{fileTime.ticks + uint64_t{milliseconds} * platform::kFileTimeTicksPerMillisecond};
}

// The date's parts down to the second, with the given milliseconds, as local
// time to UTC. Empty for an invalid or null date, or as LocalPartsToFileTime.
std::optional<platform::FileTime> LocalOleDateToFileTime(const platform::OleDate& date, uint16_t milliseconds);

// folder = up to and including the last backslash (empty without one); the rest
// is split by SplitExtension. Empty path: all three empty.
void SplitPath(std::u16string_view path, platform::String& folder, platform::String& stem, platform::String& extension);

// left = up to and including the last ch, right = the rest; without ch, left is empty and right the whole text.
void SplitAtLastChar(std::u16string_view text, platform::String& left, platform::String& right, char16_t ch);

// extension = from the last "." to the end, dot included; without a dot it is empty and stem is the whole name.
void SplitExtension(std::u16string_view fileName, platform::String& stem, platform::String& extension);

// What follows the last ch; the whole text when ch does not occur.
platform::String TextAfterLastChar(std::u16string_view text, char16_t ch);

// folder + stem + text + extension; an empty text gives the path back.
platform::String InsertIntoFileName(std::u16string_view path, std::u16string_view text);

// The path with FormatDateTime(date, format) inserted; the path unchanged for a format outside the table.
platform::String InsertDateIntoFileName(std::u16string_view path, const platform::OleDate& date,
                                        std::u16string_view format);

// The path with the date as "%Y%m%d", "%Y%m" or "%Y" inserted by period code;
// the path unchanged for any other code and for an invalid or null date.
platform::String InsertPeriodIntoFileName(std::u16string_view path, const platform::OleDate& date, int period);

// The path with the local day of a UTC file time inserted ("%Y%m%d"); the path
// unchanged when the file time has no local date of years 100..9999.
platform::String InsertFileDateIntoFileName(std::u16string_view path, platform::FileTime fileTime);

// Reads the date that `actual` carries where `pattern` has none: same folder and
// extension (case-sensitive), actual stem = pattern stem + 8, 6 or 4 characters
// by period. Sets date (00:00 of the day, the month's first, 1 January) and
// returns its validity; false without touching date when the names do not match.
// For another period code nothing is read and the result is date's own validity.
bool ParseDateFromFileName(std::u16string_view pattern, std::u16string_view actual, platform::OleDate& date,
                           int period);

// The UTC file time of local midnight of the day a dated file name carries
// (period "%Y%m%d"). Empty when no valid date is read or it precedes 1601.
std::optional<platform::FileTime> FileTimeFromDatedFileName(std::u16string_view pattern, std::u16string_view actual);
