// File times: calendar conversions and Unix time, all in UTC.
#include "platform/file_time.h"

namespace platform {

namespace {

constexpr int64_t kMinYear = 1601;
constexpr int64_t kMaxYear = 30827;
constexpr int64_t kTicksPerSecond = static_cast<int64_t>(kFileTimeTicksPerSecond);
constexpr int64_t kUnixEpoch = static_cast<int64_t>(kUnixEpochFileTime);
// kMaxFileTimeTicks fits a signed 64-bit count, so the arithmetic below may be signed.
static_assert(kMaxFileTimeTicks < static_cast<uint64_t>(INT64_MAX));
constexpr int64_t kMaxTicks = static_cast<int64_t>(kMaxFileTimeTicks);

// Floor of (ft - 1970) / unit, for any 64-bit file time.
int64_t FloorUnitsSinceUnixEpoch(FileTime ft, uint64_t unit) {
    if (ft.ticks >= kUnixEpochFileTime) return static_cast<int64_t>((ft.ticks - kUnixEpochFileTime) / unit);
    const uint64_t before = kUnixEpochFileTime - ft.ticks;
    return -static_cast<int64_t>((before + unit - 1) / unit);
}

// Unix units to a file time, within 1601..30827.
std::optional<FileTime> FromUnixUnits(int64_t count, int64_t ticksPerUnit, int64_t extraTicks) {
    const int64_t minCount = -kUnixEpoch / ticksPerUnit;
    const int64_t maxCount = (kMaxTicks - kUnixEpoch) / ticksPerUnit;
    if (count < minCount || count > maxCount) return std::nullopt;
    const int64_t ticks = kUnixEpoch + count * ticksPerUnit + extraTicks;
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    return FileTime{static_cast<uint64_t>(ticks)};
}

}  // namespace

bool HasValidTimeFields(const SystemTime& st) {
    return st.month >= 1 && st.month <= 12 && st.day >= 1 && st.day <= DaysInMonth(st.year, st.month) && st.hour < 24 &&
           st.minute < 60 && st.second < 60 && st.milliseconds < 1000;
}

std::optional<FileTime> FileTimeFromSystemTime(const SystemTime& st) {
    if (st.year < kMinYear || st.year > kMaxYear || !HasValidTimeFields(st)) return std::nullopt;
    const auto days = static_cast<uint64_t>(DaysFromCivil(st.year, st.month, st.day) - kFileTimeEpochDays);
    const uint64_t millis = ((st.hour * 60u + st.minute) * 60u + st.second) * 1000u + st.milliseconds;
    return FileTime{days * kFileTimeTicksPerDay + millis * kFileTimeTicksPerMillisecond};
}

std::optional<SystemTime> SystemTimeFromFileTime(FileTime ft) {
    if (ft.ticks > kMaxFileTimeTicks) return std::nullopt;
    const auto days = static_cast<int64_t>(ft.ticks / kFileTimeTicksPerDay) + kFileTimeEpochDays;
    const uint64_t millis = (ft.ticks % kFileTimeTicksPerDay) / kFileTimeTicksPerMillisecond;
    return SystemTimeFromDays(days, static_cast<uint32_t>(millis));
}

SystemTime SystemTimeFromDays(int64_t days, uint32_t millisOfDay) {
    const CivilDate date = CivilFromDays(days);
    SystemTime st;
    st.year = static_cast<uint16_t>(date.year);
    st.month = static_cast<uint16_t>(date.month);
    st.day = static_cast<uint16_t>(date.day);
    st.dayOfWeek = static_cast<uint16_t>(DayOfWeekFromDays(days));
    st.hour = static_cast<uint16_t>(millisOfDay / 3'600'000);
    st.minute = static_cast<uint16_t>(millisOfDay / 60'000 % 60);
    st.second = static_cast<uint16_t>(millisOfDay / 1000 % 60);
    st.milliseconds = static_cast<uint16_t>(millisOfDay % 1000);
    return st;
}

std::optional<FileTime> FileTimeFromUnixSeconds(int64_t seconds) { return FromUnixUnits(seconds, kTicksPerSecond, 0); }

std::optional<FileTime> FileTimeFromUnixMicroseconds(int64_t microseconds) {
    return FromUnixUnits(microseconds, 10, 0);
}

std::optional<FileTime> FileTimeFromTimespec(const timespec& ts) {
    if (ts.tv_nsec < 0 || ts.tv_nsec > 999'999'999) return std::nullopt;
    return FromUnixUnits(static_cast<int64_t>(ts.tv_sec), kTicksPerSecond, static_cast<int64_t>(ts.tv_nsec / 100));
}

int64_t UnixSecondsFromFileTime(FileTime ft) { return FloorUnitsSinceUnixEpoch(ft, kFileTimeTicksPerSecond); }

int64_t UnixMicrosecondsFromFileTime(FileTime ft) { return FloorUnitsSinceUnixEpoch(ft, 10); }

timespec TimespecFromFileTime(FileTime ft) {
    const int64_t seconds = UnixSecondsFromFileTime(ft);
    // The remainder is taken in unsigned arithmetic: ticks - (epoch + seconds * 1e7) lies in 0..1e7-1.
    const uint64_t start = kUnixEpochFileTime + static_cast<uint64_t>(seconds) * kFileTimeTicksPerSecond;
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(seconds);
    ts.tv_nsec = static_cast<long>((ft.ticks - start) * 100);
    return ts;
}

}  // namespace platform
