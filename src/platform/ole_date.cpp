// The OLE date: validation, calendar parts and conversions to and from
// SystemTime and FileTime.
#include "platform/ole_date.h"

#include <cmath>

namespace platform {

namespace {

// Day number (from 1970-01-01) of day 0 of the OLE date, 1899-12-30.
constexpr int64_t kOleEpochDays = DaysFromCivil(1899, 12, 30);
constexpr int64_t kMillisPerDay = 86'400'000;
constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;
static_assert(DaysFromCivil(kMinYear, 1, 1) - kOleEpochDays == static_cast<int64_t>(OleDate::kMinDays));
static_assert(DaysFromCivil(kMaxYear, 12, 31) - kOleEpochDays == static_cast<int64_t>(OleDate::kMaxDays));

// Day numbers below zero carry the time of day as a negative fraction.
double Encode(int64_t oleDay, int64_t millisOfDay) {
    const double fraction = static_cast<double>(millisOfDay) / static_cast<double>(kMillisPerDay);
    const auto whole = static_cast<double>(oleDay);
    return oleDay >= 0 ? whole + fraction : whole - fraction;
}

}  // namespace

OleDate::OleDate(double days) : m_days(days) {
    if (!std::isfinite(days) || days <= kMinDays - 1.0 || days >= kMaxDays + 1.0) {
        m_days = 0.0;
        m_status = Status::Invalid;
    }
}

OleDate OleDate::FromParts(int year, int month, int day, int hour, int minute, int second) {
    if (year < kMinYear || year > kMaxYear || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return Invalid();
    }
    const int64_t oleDay =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kOleEpochDays;
    return OleDate(Encode(oleDay, ((hour * 60LL + minute) * 60 + second) * 1000), Status::Valid);
}

OleDate OleDate::FromSystemTime(const SystemTime& st) {
    if (st.year < kMinYear || st.year > kMaxYear || !HasValidTimeFields(st)) return Invalid();
    const int64_t oleDay = DaysFromCivil(st.year, st.month, st.day) - kOleEpochDays;
    const int64_t millis = ((st.hour * 60LL + st.minute) * 60 + st.second) * 1000 + st.milliseconds;
    return OleDate(Encode(oleDay, millis), Status::Valid);
}

OleDate OleDate::FromFileTime(FileTime ft) {
    const std::optional<SystemTime> st = SystemTimeFromFileTime(ft);
    return st ? FromSystemTime(*st) : Invalid();
}

std::optional<SystemTime> OleDate::ToSystemTime() const {
    if (m_status != Status::Valid) return std::nullopt;
    // Taking the whole days off is exact in floating point, so the time of day
    // keeps all the precision the double has.
    const double whole = std::trunc(m_days);
    int64_t millis = std::llround(std::fabs(m_days - whole) * static_cast<double>(kMillisPerDay));
    auto oleDay = static_cast<int64_t>(whole);
    if (millis >= kMillisPerDay) {
        ++oleDay;
        millis = 0;
    }
    const int64_t days = oleDay + kOleEpochDays;
    const CivilDate date = CivilFromDays(days);
    if (date.year < kMinYear || date.year > kMaxYear) return std::nullopt;
    return SystemTimeFromDays(days, static_cast<uint32_t>(millis));
}

std::optional<FileTime> OleDate::ToFileTime() const {
    const std::optional<SystemTime> st = ToSystemTime();
    return st ? FileTimeFromSystemTime(*st) : std::nullopt;
}

int OleDate::GetYear() const {
    const auto st = ToSystemTime();
    return st ? st->year : -1;
}

int OleDate::GetMonth() const {
    const auto st = ToSystemTime();
    return st ? st->month : -1;
}

int OleDate::GetDay() const {
    const auto st = ToSystemTime();
    return st ? st->day : -1;
}

int OleDate::GetHour() const {
    const auto st = ToSystemTime();
    return st ? st->hour : -1;
}

int OleDate::GetMinute() const {
    const auto st = ToSystemTime();
    return st ? st->minute : -1;
}

int OleDate::GetSecond() const {
    const auto st = ToSystemTime();
    return st ? st->second : -1;
}

int OleDate::GetDayOfWeek() const {
    const auto st = ToSystemTime();
    return st ? st->dayOfWeek + 1 : -1;
}

int OleDate::GetDayOfYear() const {
    const auto st = ToSystemTime();
    if (!st) return -1;
    return static_cast<int>(DaysFromCivil(st->year, st->month, st->day) - DaysFromCivil(st->year, 1, 1)) + 1;
}

}  // namespace platform
