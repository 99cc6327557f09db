// The C library's local zone read through a cache of its offsets at whole hours of UTC, kept
// for as long as the zone stays the same one. Each thread has its own. Only the system zone of
// clock.h uses it; fixed-offset zones need no cache.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::detail {

class SystemZoneOffsets {
public:
    // The calling thread's cache, checked against the zone in force now: TZ's text, or with TZ
    // unset the zone file the C library reads. A new zone is told to the C library (tzset) and
    // empties the cache. Call it once per conversion, where tzset was called before. Null once
    // the thread's objects are ending: read with Uncached then.
    static SystemZoneOffsets* Current();
    // The C library's offset at that moment, told of TZ first; empty when it cannot tell.
    static std::optional<int32_t> Uncached(int64_t unixSeconds);

    // Seconds ahead of UTC at that moment; empty when the C library cannot tell.
    std::optional<int32_t> At(int64_t unixSeconds);

private:
    struct HourSlot;
    // What tells one zone file from another (or from the same one rewritten).
    struct FileIdentity {
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t size = 0;
        int64_t modifiedSeconds = 0;
        int64_t modifiedNanoseconds = 0;
        int64_t changedSeconds = 0;
        int64_t changedNanoseconds = 0;
        bool operator==(const FileIdentity&) const = default;
    };

    void Refresh();
    // Reads an hour's offset and keeps it in its set.
    int32_t ReadHour(int64_t hour, HourSlot* set);
    std::optional<int32_t> Direct(int64_t unixSeconds);

    std::unique_ptr<HourSlot[]> m_slots;
    // The zone the slots were read in; m_keep is false while its identity cannot be told
    // (TZ unset and no readable zone file), and then every offset comes from the C library.
    bool m_keep = false;
    bool m_tzSet = false;
    std::string m_tz;
    FileIdentity m_file;
    // Whether the C library was told of TZ in this conversion: it is, before its first reading,
    // in case another caller read its zone in between.
    bool m_told = false;
};

}  // namespace platform::detail
