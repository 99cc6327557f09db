// Time zones and locales of CQGlobal: the zone cache and the machine's zone under the
// CQGlobal object's lock, the rule helpers and conversions over platform/time_zone_data,
// and the base locale holder.
#include "util/locale_ops.h"

#include "platform/clock.h"
#include "platform/locale_data.h"
#include "util/global.h"

namespace util {

namespace {

// The machine's zone is looked for again after this many milliseconds.
constexpr uint32_t kMachineZoneCheckInterval = 1000;

CQCriticalHandle& LockOf(LocaleOps* ops) { return static_cast<CQGlobal*>(ops)->m_lock; }

}  // namespace

platform::String LocaleOps::LOCALE::GetLocaleName(int /*kind*/) { return UserDefaultName(); }

const platform::String& LocaleOps::LOCALE::UserDefaultName() {
    if (m_userDefaultLocaleName.IsEmpty()) m_userDefaultLocaleName = platform::UserDefaultLocaleName();
    return m_userDefaultLocaleName;
}

bool LocaleOps::ReadTimeZoneInfo(ZoneInfo& out, const platform::String& name) {
    std::optional<ZoneInfo> info = platform::ReadWindowsZoneInfo(name, platform::GetClock().NowUtc());
    if (!info) return false;
    out = std::move(*info);
    return true;
}

LocaleOps::ZoneInfoPtr LocaleOps::GetTimeZoneInfo(const platform::String& name) {
    // Held across the read, so concurrent first lookups of a name read it once.
    CQCriticalLock hold(LockOf(this));
    ZoneInfoPtr& entry = m_zoneCache[name];
    if (entry) return entry;
    ZoneInfo info;
    if (ReadTimeZoneInfo(info, name)) entry = std::make_shared<const ZoneInfo>(std::move(info));
    return entry;
}

LocaleOps::ZoneInfoPtr LocaleOps::GetMachineTimeZoneInfo() {
    CQCriticalLock hold(LockOf(this));
    const platform::Clock& clock = platform::GetClock();
    const uint32_t tick = clock.TickCount();
    if (m_machineZone && m_machineZoneChecked && tick - m_machineZoneCheckTick < kMachineZoneCheckInterval)
        return m_machineZone;
    m_machineZoneChecked = true;
    m_machineZoneCheckTick = tick;

    const std::string id = platform::DetectMachineZoneId();
    const platform::FileTime now = clock.NowUtc();
    const int year = platform::SystemTimeFromFileTime(now).value_or(platform::SystemTime{}).year;
    // The record holds the rules of the year it was made in; a new year may bring others.
    if (m_machineZone && id == m_machineZoneId && year == m_machineZoneYear) return m_machineZone;
    std::optional<ZoneInfo> info = platform::ReadIcuZoneInfo(id, now);
    if (!info) info = platform::ReadIcuZoneInfo("Etc/UTC", now);
    if (info) {
        m_machineZone = std::make_shared<const ZoneInfo>(std::move(*info));
        m_machineZoneId = id;
        m_machineZoneYear = year;
    }
    return m_machineZone;
}

bool LocaleOps::ListTimeZones(std::vector<platform::String>& list) {
    const std::vector<platform::String>& names = platform::ListWindowsZoneNames();
    list.insert(list.end(), names.begin(), names.end());
    return true;
}

bool LocaleOps::IsDaylightOffset(const ZoneInfo& zone, int32_t offsetSeconds) {
    if (zone.standardDate.month == 0 || zone.daylightBias == 0) return false;
    return offsetSeconds != -(int64_t{zone.bias} + zone.standardBias) * 60;
}

bool LocaleOps::GetTransitionDate(const platform::SystemTime& rule, platform::SystemTime& out, int year) {
    const std::optional<platform::SystemTime> date = platform::TransitionDateInYear(rule, year);
    if (!date) return false;
    out = *date;
    return true;
}

bool LocaleOps::IsDaylightTimeAt(const ZoneInfo& zone, const platform::SystemTime& utc) {
    return platform::IsDaylightByRules(zone, utc);
}

bool LocaleOps::UtcToZoneLocalTime(const ZoneInfo* zone, const platform::SystemTime& utc, platform::SystemTime& out) {
    ZoneInfoPtr machine;
    if (zone == nullptr) {
        machine = CQGlobal::Instance().GetMachineTimeZoneInfo();
        if (!machine) return false;
        zone = machine.get();
    }
    const std::optional<platform::SystemTime> local = platform::ZoneUtcToLocal(*zone, utc);
    if (!local) return false;
    out = *local;
    return true;
}

bool LocaleOps::UtcToZoneLocalFileTime(platform::FileTime utc, platform::FileTime& local, const ZoneInfo* zone) {
    const std::optional<platform::SystemTime> utcTime = platform::SystemTimeFromFileTime(utc);
    platform::SystemTime localTime;
    if (!utcTime || !UtcToZoneLocalTime(zone, *utcTime, localTime)) return false;
    const std::optional<platform::FileTime> result = platform::FileTimeFromSystemTime(localTime);
    if (!result) return false;
    local = *result;
    return true;
}

platform::String LocaleOps::GetUserDefaultLocaleName() { return platform::UserDefaultLocaleName(); }

}  // namespace util
