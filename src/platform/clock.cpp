// The system clock, the test clock, the process-wide clock slot and the
// UTC <-> local conversions through the C library's zone.
#include "platform/clock.h"

#include <algorithm>
#include <ctime>
#include <iterator>

#include "platform/system_zone_offsets.h"

namespace platform {

namespace {

constexpr int64_t kSecondsPerDay = 86'400;

std::atomic<Clock*> g_clockOverride{nullptr};

Clock& SystemClockInstance() {
    static SystemClock clock;
    return clock;
}

std::optional<FileTime> Shift(FileTime ft, int64_t seconds) {
    const int64_t ticks = static_cast<int64_t>(ft.ticks) + seconds * static_cast<int64_t>(kFileTimeTicksPerSecond);
    if (ticks < 0 || static_cast<uint64_t>(ticks) > kMaxFileTimeTicks) return std::nullopt;
    return FileTime{static_cast<uint64_t>(ticks)};
}

}  // namespace

std::optional<int32_t> TimeZone::OffsetAt(int64_t unixSeconds) const {
    if (!m_system) return m_offset;
    detail::SystemZoneOffsets* const system = detail::SystemZoneOffsets::Current();
    return system ? system->At(unixSeconds) : detail::SystemZoneOffsets::Uncached(unixSeconds);
}

std::string TimeZone::SystemAbbreviation(int64_t unixSeconds, int32_t offsetSeconds) {
    tzset();
    const auto t = static_cast<time_t>(unixSeconds);
    tm parts{};
    if (localtime_r(&t, &parts) == nullptr || parts.tm_gmtoff != offsetSeconds || parts.tm_zone == nullptr) return {};
    return parts.tm_zone;
}

std::optional<FileTime> TimeZone::UtcToLocal(FileTime utc) const {
    if (utc.ticks > kMaxFileTimeTicks) return std::nullopt;
    const std::optional<int32_t> offset = OffsetAt(UnixSecondsFromFileTime(utc));
    if (!offset) return std::nullopt;
    return Shift(utc, *offset);
}

std::optional<FileTime> TimeZone::LocalToUtc(FileTime local) const {
    if (local.ticks > kMaxFileTimeTicks) return std::nullopt;
    // The zone is looked at once for all the readings below.
    detail::SystemZoneOffsets* const system = m_system ? detail::SystemZoneOffsets::Current() : nullptr;
    const auto offsetAt = [&](int64_t unixSeconds) -> std::optional<int32_t> {
        if (system) return system->At(unixSeconds);
        return m_system ? detail::SystemZoneOffsets::Uncached(unixSeconds) : std::optional<int32_t>(m_offset);
    };
    // The local seconds read as if they were UTC; the true moment lies within
    // 14 hours of them, so the offsets a day either side cover both sides of a change.
    const int64_t wall = UnixSecondsFromFileTime(local);
    const std::optional<int32_t> probes[] = {offsetAt(wall - kSecondsPerDay), offsetAt(wall),
                                             offsetAt(wall + kSecondsPerDay)};
    std::optional<int32_t> chosen;
    for (size_t i = 0; i < std::size(probes); ++i) {
        const std::optional<int32_t>& offset = probes[i];
        // An offset met at an earlier probe has had its test: each reading costs a conversion.
        if (!offset || std::find(probes, probes + i, offset) != probes + i) continue;
        // An offset is a reading of this wall time if it is the one in force at the moment it gives.
        if (offsetAt(wall - *offset) != offset) continue;
        // The larger offset gives the earlier moment: the first of two occurrences.
        if (!chosen || *offset > *chosen) chosen = offset;
    }
    // No offset fits: the wall time was skipped, so read it with the offset before the change.
    if (!chosen) chosen = probes[0];
    if (!chosen) return std::nullopt;
    return Shift(local, -static_cast<int64_t>(*chosen));
}

FileTime SystemClock::NowUtc() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return FileTimeFromTimespec(ts).value_or(FileTime{});
}

uint32_t SystemClock::TickCount() const {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Truncation to 32 bits is the point: the counter wraps like the Windows one.
    const auto millis = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1'000'000u;
    return static_cast<uint32_t>(millis);
}

void FixedClock::Advance(uint32_t milliseconds) {
    m_now.fetch_add(uint64_t{milliseconds} * kFileTimeTicksPerMillisecond, std::memory_order_relaxed);
    m_ticks.fetch_add(milliseconds, std::memory_order_relaxed);
}

Clock& GetClock() {
    Clock* clock = g_clockOverride.load(std::memory_order_acquire);
    return clock ? *clock : SystemClockInstance();
}

Clock* SetClockForTests(Clock* clock) { return g_clockOverride.exchange(clock, std::memory_order_acq_rel); }

}  // namespace platform
