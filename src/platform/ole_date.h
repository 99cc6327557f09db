// The OLE date: days since 1899-12-30 00:00 as a double, with a status, its
// calendar parts and its conversions to SystemTime and FileTime (UTC, no zone).
// The whole part counts days (also below zero); the fraction's absolute value is
// the time of day, so -1.25 is 1899-12-29 06:00. It does not format text.
#pragma once

#include <optional>

#include "platform/file_time.h"

namespace platform {

class OleDate {
public:
    enum class Status : int { Valid = 0, Invalid = 1, Null = 2 };

    // Day numbers of the first and the last day that may be held (0100-01-01, 9999-12-31).
    static constexpr double kMinDays = -657434.0;
    static constexpr double kMaxDays = 2958465.0;

    // 0, valid: 1899-12-30 00:00.
    OleDate() = default;
    // Invalid when days is NaN, infinite, or before 0100-01-01 or after the end of 9999-12-31.
    explicit OleDate(double days);
    static OleDate Null() { return OleDate(0.0, Status::Null); }
    static OleDate Invalid() { return OleDate(0.0, Status::Invalid); }

    // Invalid unless year 100..9999, month 1..12, a day of that month, hour 0..23,
    // minute and second 0..59.
    static OleDate FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Keeps the milliseconds. Invalid for invalid fields or a year outside 100..9999; dayOfWeek is ignored.
    static OleDate FromSystemTime(const SystemTime& st);
    // Units below a millisecond are dropped. Invalid past 9999-12-31 (or past 30827).
    static OleDate FromFileTime(FileTime ft);

    Status GetStatus() const { return m_status; }
    bool IsValid() const { return m_status == Status::Valid; }
    // The day number as held (0 for null and for a refused construction).
    double GetDays() const { return m_days; }

    // The calendar moment, the time of day rounded to the nearest millisecond
    // (halves upwards); 23:59:59.9995 and later carry into the next day.
    // Empty when not valid or when that carry leaves year 9999.
    std::optional<SystemTime> ToSystemTime() const;
    // As ToSystemTime, then to a file time; empty also before 1601.
    std::optional<FileTime> ToFileTime() const;

    // Parts of ToSystemTime (seconds are not rounded further); -1 when it is empty.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    // 1 = Sunday .. 7 = Saturday; -1 when ToSystemTime is empty.
    int GetDayOfWeek() const;
    // 1 = 1 January .. 366; -1 when ToSystemTime is empty.
    int GetDayOfYear() const;

private:
    OleDate(double days, Status status) : m_days(days), m_status(status) {}

    double m_days = 0.0;
    Status m_status = Status::Valid;
};

}  // namespace platform
