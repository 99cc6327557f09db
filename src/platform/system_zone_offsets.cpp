// The per-thread cache of the C library's zone offsets: one slot per whole hour of UTC, read
// from localtime_r on first use and dropped when TZ or the zone file changes.
#include "platform/system_zone_offsets.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <limits>

namespace platform::detail {

namespace {

constexpr int64_t kSecondsPerHour = 3'600;
// 32 KB a thread that converts: 4,096 hours in sets of four. Hours a multiple of the set count
// apart share a set, so any run of consecutive hours up to about 170 days stays, and a fifth hour
// of one set (hours 1,024 apart) makes the set's oldest go.
constexpr size_t kHourWays = 4;
constexpr size_t kHourSets = 1'024;
constexpr int32_t kNoHour = std::numeric_limits<int32_t>::min();
// The offset of an hour that has a change in it: read second by second.
constexpr int32_t kChangingHour = std::numeric_limits<int32_t>::min();
// Where the C library reads the zone when TZ is unset.
constexpr const char* kDefaultZoneFile = "/etc/localtime";

int64_t FloorDivide(int64_t value, int64_t divisor) {
    const int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace

struct SystemZoneOffsets::HourSlot {
    int32_t hour = kNoHour;
    int32_t offset = 0;
};

namespace {

// The thread's cache lives on the heap and goes with the thread; a conversion after that (a
// trace line written while the thread's other objects end) reads the C library directly.
thread_local SystemZoneOffsets* t_offsets = nullptr;
thread_local bool t_offsetsGone = false;

struct OffsetsOwner {
    OffsetsOwner() = default;
    OffsetsOwner(const OffsetsOwner&) = delete;
    OffsetsOwner& operator=(const OffsetsOwner&) = delete;
    ~OffsetsOwner() {
        delete t_offsets;
        t_offsets = nullptr;
        t_offsetsGone = true;
    }
};

}  // namespace

SystemZoneOffsets* SystemZoneOffsets::Current() {
    if (t_offsets == nullptr) {
        if (t_offsetsGone) return nullptr;
        thread_local OffsetsOwner owner;
        t_offsets = new SystemZoneOffsets;
    }
    t_offsets->Refresh();
    return t_offsets;
}

std::optional<int32_t> SystemZoneOffsets::Uncached(int64_t unixSeconds) {
    tzset();
    const auto t = static_cast<time_t>(unixSeconds);
    tm parts{};
    if (localtime_r(&t, &parts) == nullptr) return std::nullopt;
    return static_cast<int32_t>(parts.tm_gmtoff);
}

void SystemZoneOffsets::Refresh() {
    m_told = false;
    const char* tz = std::getenv("TZ");
    FileIdentity file;
    if (tz == nullptr) {
        struct stat status {};
        // The C library looks at the file again on every tzset while TZ is unset.
        if (::stat(kDefaultZoneFile, &status) != 0) {
            m_keep = false;
            return;
        }
        file = FileIdentity{static_cast<uint64_t>(status.st_dev),         static_cast<uint64_t>(status.st_ino),
                            static_cast<int64_t>(status.st_size),         static_cast<int64_t>(status.st_mtim.tv_sec),
                            static_cast<int64_t>(status.st_mtim.tv_nsec), static_cast<int64_t>(status.st_ctim.tv_sec),
                            static_cast<int64_t>(status.st_ctim.tv_nsec)};
    }
    const bool same = m_keep && (tz != nullptr ? m_tzSet && m_tz == tz : !m_tzSet && m_file == file);
    if (same) return;
    tzset();
    m_told = true;
    m_tzSet = tz != nullptr;
    if (m_tzSet) m_tz = tz;
    m_file = file;
    if (!m_slots) m_slots = std::make_unique<HourSlot[]>(kHourSets * kHourWays);
    std::fill_n(m_slots.get(), kHourSets * kHourWays, HourSlot{});
    m_keep = true;
}

std::optional<int32_t> SystemZoneOffsets::At(int64_t unixSeconds) {
    if (!m_keep) return Direct(unixSeconds);
    const int64_t hour = FloorDivide(unixSeconds, kSecondsPerHour);
    if (hour <= kNoHour || hour >= std::numeric_limits<int32_t>::max()) return Direct(unixSeconds);
    HourSlot* const set = &m_slots[(static_cast<uint64_t>(hour) % kHourSets) * kHourWays];
    const auto found = std::find_if(set, set + kHourWays, [&](const HourSlot& slot) { return slot.hour == hour; });
    const int32_t offset = found != set + kHourWays ? found->offset : ReadHour(hour, set);
    if (offset == kChangingHour) return Direct(unixSeconds);
    return offset;
}

int32_t SystemZoneOffsets::ReadHour(int64_t hour, HourSlot* set) {
    // An hour that starts and ends on one offset has it throughout: zones do not change and
    // change back within one hour. An hour the C library cannot convert is not kept.
    const std::optional<int32_t> start = Direct(hour * kSecondsPerHour);
    const std::optional<int32_t> end = Direct((hour + 1) * kSecondsPerHour);
    if (!start || !end) return kChangingHour;
    const int32_t offset = *start == *end && *start != kChangingHour ? *start : kChangingHour;
    // The newest hour first; the oldest of the set makes room.
    std::copy_backward(set, set + kHourWays - 1, set + kHourWays);
    set[0] = HourSlot{static_cast<int32_t>(hour), offset};
    return offset;
}

std::optional<int32_t> SystemZoneOffsets::Direct(int64_t unixSeconds) {
    if (!m_told) {
        // localtime_r does not look at TZ again by itself.
        tzset();
        m_told = true;
    }
    const auto t = static_cast<time_t>(unixSeconds);
    tm parts{};
    if (localtime_r(&t, &parts) == nullptr) return std::nullopt;
    return static_cast<int32_t>(parts.tm_gmtoff);
}

}  // namespace platform::detail
