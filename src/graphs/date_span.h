// Local date-time arithmetic of the historical data graph on OLE dates: spans in days, sums
// that turn invalid past the representable dates, whole seconds, and the half-second equality
// that decides whether a time range has changed. Not here: the conversions from and to UTC.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/ole_date.h"

namespace graphs {

inline constexpr double kSecondsPerDay = 86400.0;
inline constexpr double kLargestSpanDays = 3615897.0;

inline double SpanDays(double days, double hours, double minutes, double seconds) {
    return days + hours / 24.0 + minutes / 1440.0 + seconds / kSecondsPerDay;
}

// date + span days; a null or invalid date stays as it is, a span or result out of range is invalid.
inline platform::OleDate AddDays(const platform::OleDate& date, double span) {
    if (!date.IsValid()) return date;
    if (!(std::fabs(span) <= kLargestSpanDays)) return platform::OleDate::Invalid();
    return platform::OleDate(date.GetDays() + span);
}

// a - b in days; 0 when either is not valid.
inline double DaysBetween(const platform::OleDate& a, const platform::OleDate& b) {
    return a.IsValid() && b.IsValid() ? a.GetDays() - b.GetDays() : 0.0;
}

// Days as whole seconds, halves rounded away from zero.
inline int64_t WholeSeconds(double days) { return std::llround(days * kSecondsPerDay); }

// Both valid within half a second, or both null; an invalid time equals nothing.
inline bool SameTime(const platform::OleDate& a, const platform::OleDate& b) {
    using Status = platform::OleDate::Status;
    if (a.GetStatus() == Status::Null && b.GetStatus() == Status::Null) return true;
    return a.IsValid() && b.IsValid() && std::fabs(a.GetDays() - b.GetDays()) * kSecondsPerDay < 0.5;
}

inline bool EarlierOrSame(const platform::OleDate& a, const platform::OleDate& b) {
    return (a.IsValid() && b.IsValid() && a.GetDays() < b.GetDays()) || SameTime(a, b);
}

}  // namespace graphs
