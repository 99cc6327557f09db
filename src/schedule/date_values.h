// The OLE dates of the schedule records: local dates from and to UTC file times, the day of a
// date, comparisons that are false for dates that are not valid, and the date texts of the
// master and execute files. Not here: the calendar conditions (patterns.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/ole_date.h"
#include "platform/string.h"

namespace schedule {

// A UTC file time as a local date of whole seconds; invalid when it has no local calendar date.
platform::OleDate LocalDateFromUtc(uint64_t utc);
// A local date as a UTC file time; 0 for a date that is not valid or has no UTC form.
uint64_t UtcFromLocalDate(const platform::OleDate& local);

// The year, month and day at 00:00:00; invalid when the date is not valid.
platform::OleDate DayOf(const platform::OleDate& date);
// The day of those parts; invalid when they name no day.
platform::OleDate MakeDay(int year, int month, int day);
// The date moved by days (a fraction moves the time of day); invalid when it leaves the OLE
// range or was not valid.
platform::OleDate AddDays(const platform::OleDate& date, double days);

// False when either side is not valid.
bool IsEarlier(const platform::OleDate& a, const platform::OleDate& b);
bool IsLater(const platform::OleDate& a, const platform::OleDate& b);

// "%Y/%m/%d" and "%Y/%m/%d %H:%M:%S": an empty text for a null date, "Invalid DateTime" for one
// that is not valid.
platform::String FormatDay(const platform::OleDate& date);
platform::String FormatDateTime(const platform::OleDate& date);

// Reads "Y/M/D" or "Y-M-D", optionally followed by " H:M" or " H:M:S"; blanks around the text
// are allowed. Invalid for any other text and for parts that name no moment.
platform::OleDate ParseDateText(std::u16string_view text);

}  // namespace schedule
