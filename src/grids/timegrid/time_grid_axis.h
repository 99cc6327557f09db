// Time arithmetic of the time grid: equality within half a second, ordering, spans in days
// with their validity, whole seconds, and the local "now" and file-time conversions the
// time grid's model uses. Not here: the time axis of the grid itself (CNPTimeGrid's static
// TimeToOffset and kin, time_grid.h) or formatting.
#pragma once

#include <cstdint>

#include "platform/ole_date.h"

namespace grids {

// The widest span in days that may be added to a time at once, either way.
inline constexpr double kMaxSpanDays = 3615897.0;
// Half a second in days.
inline constexpr double kHalfSecondDays = 5.787037037037037e-6;

// Equal statuses and, for valid times, values less than half a second apart.
bool TimesEqual(const platform::OleDate& a, const platform::OleDate& b);
// a before b as points in time; false when either is not valid.
bool TimeBefore(const platform::OleDate& a, const platform::OleDate& b);
// a after b; false when either is not valid.
inline bool TimeAfter(const platform::OleDate& a, const platform::OleDate& b) { return TimeBefore(b, a); }
// t plus days; invalid when t is not valid, the span lies outside +-kMaxSpanDays or is not a
// number, or the result leaves the OLE date range.
platform::OleDate AddDays(const platform::OleDate& t, double days);
// b - a in days; NaN when either is not valid.
double DiffDays(const platform::OleDate& a, const platform::OleDate& b);
// The days as whole seconds, rounded half away from zero; 0 for NaN.
int64_t DaysToWholeSeconds(double days);
// The local time now in whole seconds; invalid when the clock's time has no local form.
platform::OleDate CurrentLocalTime();
// A UTC file time as a local OLE date; invalid when a conversion step fails.
platform::OleDate UtcFileTimeToLocal(uint64_t utc);
// The local date (0 milliseconds) as a UTC file time; 0 when it cannot be converted.
uint64_t LocalToUtcFileTime(const platform::OleDate& local);

}  // namespace grids
