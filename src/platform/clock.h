// The clock the program reads "now" and the millisecond counter from, and the
// zone that turns UTC file times into local ones and back. There is one
// process-wide clock, the system's unless a test puts a fixed one in place.
// No calendar arithmetic here: that is file_time.h.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_time.h"

namespace platform {

// A local time zone: the C library's (TZ, else /etc/localtime) or a fixed offset.
class TimeZone {
public:
    // Follows TZ as it is when each conversion runs.
    static TimeZone System() { return TimeZone(true, 0); }
    // A zone without daylight saving, secondsEast ahead of UTC.
    static TimeZone FixedOffset(int32_t secondsEast) { return TimeZone(false, secondsEast); }

    bool IsSystem() const { return m_system; }

    // Seconds ahead of UTC at the given moment; empty when the C library cannot tell.
    std::optional<int32_t> OffsetAt(int64_t unixSeconds) const;
    // Uses the offset in force at that moment. Empty when the result is outside 1601..30827.
    std::optional<FileTime> UtcToLocal(FileTime utc) const;
    // A local time that occurs twice (clocks set back) is taken as its first
    // occurrence; one skipped by clocks put forward is read with the offset in
    // force before the change (New York 02:30 becomes 03:30 daylight time).
    // Empty when the result is outside 1601..30827.
    std::optional<FileTime> LocalToUtc(FileTime local) const;

    // The system zone's abbreviation ("CET") at that moment when its offset then is offsetSeconds;
    // empty otherwise or when the C library gives none.
    static std::string SystemAbbreviation(int64_t unixSeconds, int32_t offsetSeconds);

private:
    TimeZone(bool system, int32_t offset) : m_system(system), m_offset(offset) {}

    bool m_system;
    int32_t m_offset;
};

// "Now", the millisecond counter and the local zone. All reads are thread-safe.
class Clock {
public:
    virtual ~Clock() = default;

    virtual FileTime NowUtc() const = 0;
    // Milliseconds of a monotonic clock, truncated to 32 bits: it wraps every
    // 49.7 days, so take differences by unsigned subtraction.
    virtual uint32_t TickCount() const = 0;
    // Through the system zone unless a clock says otherwise; empty as TimeZone's.
    virtual std::optional<FileTime> UtcToLocal(FileTime utc) const { return TimeZone::System().UtcToLocal(utc); }
    virtual std::optional<FileTime> LocalToUtc(FileTime local) const { return TimeZone::System().LocalToUtc(local); }
};

// The real clock: CLOCK_REALTIME, CLOCK_MONOTONIC and the system zone.
class SystemClock final : public Clock {
public:
    FileTime NowUtc() const override;
    uint32_t TickCount() const override;
};

// A clock for tests: "now" and the counter move only when told; its zone is fixed at construction.
class FixedClock final : public Clock {
public:
    explicit FixedClock(FileTime nowUtc, uint32_t tickCount = 0, TimeZone zone = TimeZone::System())
        : m_now(nowUtc.ticks), m_ticks(tickCount), m_zone(zone) {}

    FileTime NowUtc() const override { return FileTime{m_now.load(std::memory_order_relaxed)}; }
    uint32_t TickCount() const override { return m_ticks.load(std::memory_order_relaxed); }
    std::optional<FileTime> UtcToLocal(FileTime utc) const override { return m_zone.UtcToLocal(utc); }
    std::optional<FileTime> LocalToUtc(FileTime local) const override { return m_zone.LocalToUtc(local); }

    void SetNowUtc(FileTime nowUtc) { m_now.store(nowUtc.ticks, std::memory_order_relaxed); }
    void SetTickCount(uint32_t tickCount) { m_ticks.store(tickCount, std::memory_order_relaxed); }
    // Moves "now" and the counter together; the counter wraps as the real one does.
    void Advance(uint32_t milliseconds);

private:
    std::atomic<uint64_t> m_now;
    std::atomic<uint32_t> m_ticks;
    const TimeZone m_zone;
};

// The process-wide clock: the system clock unless a test clock is set.
Clock& GetClock();
// Puts a clock in place for the whole process (nullptr: back to the system
// clock). The clock must outlive every reader; returns the previous override or nullptr.
Clock* SetClockForTests(Clock* clock);

// Sets a test clock for a scope and puts the previous one back on leaving it.
class ScopedClockOverride {
public:
    explicit ScopedClockOverride(Clock& clock) : m_previous(SetClockForTests(&clock)) {}
    ~ScopedClockOverride() { SetClockForTests(m_previous); }
    ScopedClockOverride(const ScopedClockOverride&) = delete;
    ScopedClockOverride& operator=(const ScopedClockOverride&) = delete;

private:
    Clock* m_previous;
};

}  // namespace platform
