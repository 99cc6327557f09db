// The zone layer of date-time output: selecting a record's zone through the zone cache of
// CQGlobal, writing a UTC time in it, and the daylight test at a UTC time.
// Not here: the pattern writer itself (datetime_format_output.cpp).
#include "util/datetime_format_ops.h"

#include "util/global.h"

using platform::String;

namespace util {

namespace {

using DATETIMEFORMAT = DateTimeFormatOps::DATETIMEFORMAT;

constexpr std::u16string_view kMachineZoneName = u"@LOCALE";

// The local time of a UTC time in the record's loaded zone and its local-minus-UTC offset in
// whole seconds; false when the time has no calendar form or no local time in the zone.
bool ToZoneLocal(const platform::TimeZoneInfo& zone, platform::FileTime utc, platform::SystemTime& local,
                 int32_t& biasSeconds) {
    const std::optional<platform::SystemTime> utcTime = platform::SystemTimeFromFileTime(utc);
    if (!utcTime) return false;
    platform::SystemTime localTime;
    if (!LocaleOps::UtcToZoneLocalTime(&zone, *utcTime, localTime)) return false;
    const std::optional<platform::FileTime> localFile = platform::FileTimeFromSystemTime(localTime);
    if (!localFile) return false;
    // Both in whole seconds first, as the sub-millisecond units of utc are not in local.
    const int64_t bias = static_cast<int64_t>(localFile->ticks / platform::kFileTimeTicksPerSecond) -
                         static_cast<int64_t>(utc.ticks / platform::kFileTimeTicksPerSecond);
    local = localTime;
    biasSeconds = static_cast<int32_t>(bias);
    return true;
}

}  // namespace

bool DATETIMEFORMAT::SelectTimeZone(std::u16string_view zoneName) {
    const std::u16string_view wanted = zoneName.empty() ? TimeZone.view() : zoneName;
    if (!wanted.empty()) {
        if (LoadedZoneName == String(wanted)) return true;
        const LocaleOps::ZoneInfoPtr zone = CQGlobal::Instance().GetTimeZoneInfo(String(wanted));
        if (!zone) return false;
        ZoneInfo = *zone;
        LoadedZoneName = String(wanted);
        return true;
    }
    // The machine's zone is asked for every time: it may have changed since the last call.
    const LocaleOps::ZoneInfoPtr machine = CQGlobal::Instance().GetMachineTimeZoneInfo();
    if (!machine) return false;
    ZoneInfo = *machine;
    LoadedZoneName = String(kMachineZoneName);
    return true;
}

bool DATETIMEFORMAT::FormatUtc(platform::FileTime utc, String& out, std::u16string_view zoneName) {
    if (!SelectTimeZone(zoneName)) return false;
    platform::SystemTime local;
    int32_t bias = 0;
    if (!ToZoneLocal(ZoneInfo, utc, local, bias)) return false;
    return FormatZoneTime(local, bias, out);
}

std::optional<bool> DATETIMEFORMAT::IsDaylightTime(platform::FileTime utc, std::u16string_view zoneName) {
    if (!SelectTimeZone(zoneName)) return std::nullopt;
    platform::SystemTime local;
    int32_t bias = 0;
    if (!ToZoneLocal(ZoneInfo, utc, local, bias)) return false;
    return LocaleOps::IsDaylightOffset(ZoneInfo, bias);
}

}  // namespace util
