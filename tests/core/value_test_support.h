// Shared pieces of the value tests: an object that lives in the live-object registry, a fixed
// clock in a fixed zone so that time texts are the same on every machine, and short builders.
// Not a test framework: just what several test files of this folder need.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "base/ref_count.h"
#include "core/value.h"
#include "platform/clock.h"
#include "platform/file_time.h"
#include "util/global.h"
#include "util/object_registry.h"

namespace value_test {

// In the registry for its whole life, as the object classes will be.
class Tracked final : public CQRefCnt {
public:
    Tracked() { util::ObjectRegistry::Register(this); }
    ~Tracked() override { util::ObjectRegistry::Unregister(this); }
    void Destroy() override { delete this; }
};

// Local time is UTC+9 with no daylight saving, "now" 2024-05-17 01:00:00 UTC (10:00 local).
inline uint64_t Utc(uint16_t year, uint16_t month, uint16_t day, uint16_t hour = 0, uint16_t minute = 0,
                    uint16_t second = 0, uint16_t milliseconds = 0) {
    const platform::SystemTime st{year, month, 0, day, hour, minute, second, milliseconds};
    return platform::FileTimeFromSystemTime(st)->ticks;
}

class FixedZone {
public:
    FixedZone()
        : m_clock(platform::FileTime{Utc(2024, 5, 17, 1)}, 0, platform::TimeZone::FixedOffset(9 * 3600)),
          m_override(m_clock) {}
    platform::FixedClock& Clock() { return m_clock; }

private:
    platform::FixedClock m_clock;
    platform::ScopedClockOverride m_override;
};

// A one-dimensional value of numbers.
inline CNValue Numbers(std::initializer_list<double> numbers) {
    CNValue v;
    v.SetArraySize(static_cast<uint32_t>(numbers.size()));
    uint32_t i = 0;
    for (const double n : numbers) v.SetNumberAt(n, i++);
    return v;
}

// A value with the given sizes whose elements are the numbers 0, 1, 2, ... in flat order.
inline CNValue Counting(std::initializer_list<uint32_t> sizes) {
    CNValue v;
    v.SetDimensions(static_cast<uint16_t>(sizes.size()), sizes.begin());
    for (uint32_t i = 0; i < v.GetElementCount(); ++i) v.SetNumberAt(i, i);
    return v;
}

}  // namespace value_test
