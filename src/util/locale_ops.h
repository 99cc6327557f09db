// Time zones and locales of CQGlobal: zone records by Windows zone name with their cache,
// the zone list, daylight tests and transition dates, UTC to zone-local conversions, the
// machine's own zone (cached, checked for change at most once a second) and the locale
// holder CQGlobal::LOCALE. The zone and locale data come from platform/; no text formats here.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_time.h"
#include "platform/string.h"
#include "platform/time_zone_data.h"

namespace util {

// The same code units; a block compare, where views of char16_t compare unit by unit.
inline bool SameUnits(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
}

class LocaleOps {
public:
    // The locale holder the format tables ask which locale to follow. The project's root
    // object derives from it and overrides GetLocaleName with its own locale settings.
    class LOCALE {
    public:
        static constexpr int kNumberFormats = 0;
        static constexpr int kDateTimeFormats = 1;

        virtual ~LOCALE() = default;
        // The locale name ("ja-JP") for a kind of format (kNumberFormats, kDateTimeFormats).
        // This base ignores the kind and gives the user's default locale name, read on the
        // first call and kept ("en-US" when the environment names no locale). Never fails.
        virtual platform::String GetLocaleName(int kind);
        // GetLocaleName(kind) == name. The format tables ask this on every use of a record that
        // follows the locale; a holder that keeps its names overrides it to compare in place.
        virtual bool IsLocaleName(int kind, std::u16string_view name) {
            return SameUnits(GetLocaleName(kind).view(), name);
        }

        // The user's default locale name; empty until first asked. Filled without a lock:
        // a holder is used by one thread (the format tables' user-interface thread).
        platform::String m_userDefaultLocaleName;

    protected:
        // What this base's GetLocaleName gives, without the copy.
        const platform::String& UserDefaultName();
    };

    using ZoneInfo = platform::TimeZoneInfo;
    using ZoneInfoPtr = std::shared_ptr<const ZoneInfo>;

    // Reads the named Windows zone with the rules in force now; false, leaving out as it
    // was, for an unknown name (letter case does not matter).
    static bool ReadTimeZoneInfo(ZoneInfo& out, const platform::String& name);

    // The cached record of a zone, read on the first lookup of that exact name (names that
    // differ in case are separate entries); null for an unknown zone, asked again each time.
    // On the CQGlobal instance; thread-safe; records are never changed once handed out.
    ZoneInfoPtr GetTimeZoneInfo(const platform::String& name);

    // The machine's own zone with the rules in force now, cached: the zone is looked for
    // anew at most once a second (by the clock's tick count) and rebuilt only when it changed.
    // Null only when no zone can be made at all. On the CQGlobal instance; thread-safe.
    ZoneInfoPtr GetMachineTimeZoneInfo();

    // Appends every zone name the computer knows, in list order; always true (ICU's list
    // is read to its end), the list unchanged when ICU has no names.
    static bool ListTimeZones(std::vector<platform::String>& list);

    // True when a local-minus-UTC offset (seconds) is not the zone's standard offset; false
    // for every offset of a zone without daylight saving or with a daylight bias of 0.
    static bool IsDaylightOffset(const ZoneInfo& zone, int32_t offsetSeconds);

    // The date and time of a transition rule in a year; false, out untouched, when the
    // rule's month is 0 (or no month).
    static bool GetTransitionDate(const platform::SystemTime& rule, platform::SystemTime& out, int year);

    // Whether daylight saving applies at a UTC time, by the record's rule fields (the
    // transitions of the year of the local standard time); false without a daylight rule.
    static bool IsDaylightTimeAt(const ZoneInfo& zone, const platform::SystemTime& utc);

    // The zone-local time of a UTC time; a null zone is the machine's. A record read from a
    // zone converts with that zone's real rules for the date (so past rule changes count),
    // a record made by hand by its own rule fields. False for an invalid or out-of-range time.
    static bool UtcToZoneLocalTime(const ZoneInfo* zone, const platform::SystemTime& utc, platform::SystemTime& out);

    // As UtcToZoneLocalTime on file times; false, local untouched, when a conversion fails.
    static bool UtcToZoneLocalFileTime(platform::FileTime utc, platform::FileTime& local, const ZoneInfo* zone);

    // The user's default locale name ("en-US" for the C locale), at most 85 units.
    static platform::String GetUserDefaultLocaleName();

protected:
    // Only as a base of CQGlobal, whose lock guards the caches below.
    LocaleOps() = default;
    LocaleOps(const LocaleOps&) = delete;
    LocaleOps& operator=(const LocaleOps&) = delete;

private:
    // Zone name (exact) to its record; a null entry is a name that failed to read.
    std::map<platform::String, ZoneInfoPtr> m_zoneCache;
    ZoneInfoPtr m_machineZone;
    std::string m_machineZoneId;  // the zone id m_machineZone was made from
    int m_machineZoneYear = 0;    // the UTC year whose rules it holds
    uint32_t m_machineZoneCheckTick = 0;
    bool m_machineZoneChecked = false;  // m_machineZoneCheckTick is set
};

}  // namespace util
