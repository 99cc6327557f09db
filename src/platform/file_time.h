// File times (100 ns units since 1601-01-01 UTC), the calendar record of a
// moment (SystemTime), the proleptic Gregorian day arithmetic under both, and
// conversions to and from Unix time. Everything here is UTC: local time and
// "now" live in clock.h, OLE dates in ole_date.h.
#pragma once

#include <compare>
#include <cstdint>
#include <ctime>
#include <optional>

namespace platform {

// Days since 1970-01-01 of a proleptic Gregorian date; month 1..12, day 1..31 (not checked).
constexpr int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day) {
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}

struct CivilDate {
    int64_t year = 1970;
    unsigned month = 1;
    unsigned day = 1;
};

// The proleptic Gregorian date of a day number counted from 1970-01-01; never fails.
constexpr CivilDate CivilFromDays(int64_t days) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// 0 = Sunday .. 6 = Saturday for a day number counted from 1970-01-01 (a Thursday).
constexpr int DayOfWeekFromDays(int64_t days) {
    return static_cast<int>(days >= -4 ? (days + 4) % 7 : (days + 5) % 7 + 6);
}

constexpr bool IsLeapYear(int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// 28..31, or 0 when month is outside 1..12.
constexpr int DaysInMonth(int64_t year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// A moment as a count of 100 ns units since 1601-01-01 00:00 UTC (or, for a
// local file time, since that wall-clock moment in the local zone).
struct FileTime {
    uint64_t ticks = 0;

    friend constexpr auto operator<=>(const FileTime&, const FileTime&) = default;
};

inline constexpr uint64_t kFileTimeTicksPerMillisecond = 10'000;
inline constexpr uint64_t kFileTimeTicksPerSecond = 10'000'000;
inline constexpr uint64_t kFileTimeTicksPerDay = 86'400 * kFileTimeTicksPerSecond;
// Day number (from 1970-01-01) of 1601-01-01, where file times start.
inline constexpr int64_t kFileTimeEpochDays = DaysFromCivil(1601, 1, 1);
// 1970-01-01 00:00 UTC as a file time.
inline constexpr uint64_t kUnixEpochFileTime = static_cast<uint64_t>(-kFileTimeEpochDays) * kFileTimeTicksPerDay;
static_assert(kUnixEpochFileTime == 116'444'736'000'000'000ULL);
// The last unit of 30827-12-31, the latest moment a SystemTime can hold.
inline constexpr uint64_t kMaxFileTimeTicks =
    static_cast<uint64_t>(DaysFromCivil(30828, 1, 1) - kFileTimeEpochDays) * kFileTimeTicksPerDay - 1;

// A moment in calendar form (the Windows SYSTEMTIME). dayOfWeek is 0 = Sunday;
// conversions into a file time ignore it and conversions out of one fill it in.
struct SystemTime {
    uint16_t year = 0;
    uint16_t month = 0;
    uint16_t dayOfWeek = 0;
    uint16_t day = 0;
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t milliseconds = 0;

    friend constexpr bool operator==(const SystemTime&, const SystemTime&) = default;
};

// The calendar form of a day number (from 1970-01-01) and a time of day in milliseconds
// (below 86400000). The year is not range-checked.
SystemTime SystemTimeFromDays(int64_t days, uint32_t millisOfDay);

// False unless month, day, hour, minute, second and milliseconds form a real
// time of a real day of `st.year` (any year; dayOfWeek is not looked at).
bool HasValidTimeFields(const SystemTime& st);

// Empty when a field is invalid or the year is outside 1601..30827; dayOfWeek is ignored.
std::optional<FileTime> FileTimeFromSystemTime(const SystemTime& st);
// Units below a millisecond are dropped. Empty past 30827-12-31.
std::optional<SystemTime> SystemTimeFromFileTime(FileTime ft);

// Empty before 1601-01-01 or past 30827-12-31.
std::optional<FileTime> FileTimeFromUnixSeconds(int64_t seconds);
std::optional<FileTime> FileTimeFromUnixMicroseconds(int64_t microseconds);
// Nanoseconds below 100 are dropped. Empty also when tv_nsec is outside 0..999999999.
std::optional<FileTime> FileTimeFromTimespec(const timespec& ts);

// These never fail: they round down (towards the past), also before 1970.
int64_t UnixSecondsFromFileTime(FileTime ft);
int64_t UnixMicrosecondsFromFileTime(FileTime ft);
timespec TimespecFromFileTime(FileTime ft);

}  // namespace platform
