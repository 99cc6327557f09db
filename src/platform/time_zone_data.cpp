// Windows zone names over ICU zones: the name list and mapping, zone records from the
// rules ICU has for a date, the machine's zone id, the rule arithmetic of zone records
// and the conversions between UTC and a zone's local time.
#include "platform/time_zone_data.h"

#include <unicode/basictz.h>
#include <unicode/dtrule.h>
#include <unicode/strenum.h>
#include <unicode/timezone.h>
#include <unicode/tzrule.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>

namespace platform {

// One ICU zone; const use from several threads is safe.
class ZoneRules {
public:
    explicit ZoneRules(std::unique_ptr<icu::BasicTimeZone> zone) : m_zone(std::move(zone)) {}

    // Milliseconds ahead of UTC at a UTC moment (ms since 1970); empty when ICU fails.
    std::optional<int64_t> OffsetAtUtc(double unixMs) const {
        int32_t raw = 0;
        int32_t dst = 0;
        UErrorCode status = U_ZERO_ERROR;
        m_zone->getOffset(unixMs, false, raw, dst, status);
        if (U_FAILURE(status)) return std::nullopt;
        return static_cast<int64_t>(raw) + dst;
    }

    // Milliseconds ahead of UTC for a wall-clock time: the first of two readings, and for a
    // skipped time the offset before the change.
    std::optional<int64_t> OffsetAtLocal(double localMs) const {
        int32_t raw = 0;
        int32_t dst = 0;
        UErrorCode status = U_ZERO_ERROR;
        m_zone->getOffsetFromLocal(localMs, UCAL_TZ_LOCAL_FORMER, UCAL_TZ_LOCAL_FORMER, raw, dst, status);
        if (U_FAILURE(status)) return std::nullopt;
        return static_cast<int64_t>(raw) + dst;
    }

    const icu::BasicTimeZone& Zone() const { return *m_zone; }

private:
    std::unique_ptr<icu::BasicTimeZone> m_zone;
};

namespace {

constexpr int64_t kMsPerMinute = 60'000;
constexpr int64_t kMsPerDay = 86'400'000;

String FromIcu(const icu::UnicodeString& text) { return String(std::u16string_view(text.getBuffer(), text.length())); }

icu::UnicodeString ToIcu(const String& text) { return icu::UnicodeString(text.c_str(), text.GetLength()); }

std::string Utf8Of(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

struct WindowsNames {
    std::vector<String> sorted;
    std::map<String, String, NoCaseLess> canonical;  // any case -> ICU's spelling
};

const WindowsNames& Names() {
    static const WindowsNames names = [] {
        WindowsNames result;
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::StringEnumeration> ids(icu::TimeZone::createEnumeration(status));
        if (U_FAILURE(status) || !ids) return result;
        while (const icu::UnicodeString* id = ids->snext(status)) {
            if (U_FAILURE(status)) break;
            icu::UnicodeString windowsId;
            UErrorCode mapStatus = U_ZERO_ERROR;
            icu::TimeZone::getWindowsID(*id, windowsId, mapStatus);
            if (U_SUCCESS(mapStatus) && !windowsId.isEmpty()) {
                const String name = FromIcu(windowsId);
                result.canonical.emplace(name, name);
            }
        }
        for (const auto& entry : result.canonical) result.sorted.push_back(entry.first);
        return result;
    }();
    return names;
}

bool IsKnownIcuId(const std::string& id) {
    if (id.empty()) return false;
    icu::UnicodeString canonical;
    UBool isSystem = false;
    UErrorCode status = U_ZERO_ERROR;
    icu::TimeZone::getCanonicalID(icu::UnicodeString::fromUTF8(id), canonical, isSystem, status);
    return U_SUCCESS(status) && isSystem;
}

// A file-time span in milliseconds since 1970; file times are non-negative, so no overflow.
double UnixMs(FileTime ft) {
    return static_cast<double>(static_cast<int64_t>(ft.ticks / kFileTimeTicksPerMillisecond) -
                               static_cast<int64_t>(kUnixEpochFileTime / kFileTimeTicksPerMillisecond));
}

std::optional<FileTime> ShiftMs(FileTime ft, int64_t ms) {
    const int64_t ticks = static_cast<int64_t>(ft.ticks) + ms * static_cast<int64_t>(kFileTimeTicksPerMillisecond);
    if (ticks < 0 || static_cast<uint64_t>(ticks) > kMaxFileTimeTicks) return std::nullopt;
    return FileTime{static_cast<uint64_t>(ticks)};
}

// A transition rule of ICU as a Windows rule, its time the wall time before the change.
// savingsBefore is the daylight saving in force before it, rawOffset the standard offset.
SystemTime WindowsRule(const icu::DateTimeRule& rule, int year, int32_t rawOffset, int32_t savingsBefore) {
    int64_t millis = rule.getRuleMillisInDay();
    if (rule.getTimeRuleType() == icu::DateTimeRule::STANDARD_TIME) millis += savingsBefore;
    if (rule.getTimeRuleType() == icu::DateTimeRule::UTC_TIME) millis += rawOffset + savingsBefore;
    millis = ((millis % kMsPerDay) + kMsPerDay) % kMsPerDay;

    SystemTime out;
    out.month = static_cast<uint16_t>(rule.getRuleMonth() + 1);
    out.hour = static_cast<uint16_t>(millis / 3'600'000);
    out.minute = static_cast<uint16_t>(millis / 60'000 % 60);
    out.second = static_cast<uint16_t>(millis / 1000 % 60);
    out.milliseconds = static_cast<uint16_t>(millis % 1000);
    const int dayOfMonth = rule.getRuleDayOfMonth();
    out.dayOfWeek = static_cast<uint16_t>(std::clamp(rule.getRuleDayOfWeek() - 1, 0, 6));
    switch (rule.getDateRuleType()) {
        case icu::DateTimeRule::DOW: {
            const int week = rule.getRuleWeekInMonth();
            out.day = static_cast<uint16_t>(week < 0 || week > 5 ? 5 : week);
            break;
        }
        case icu::DateTimeRule::DOW_GEQ_DOM:
            // ICU gives weekday-in-month rules; these two forms only come close to one:
            // "Sunday on or after the 8th" is the second Sunday, one reaching the month's
            // end the last.
            out.day =
                static_cast<uint16_t>(dayOfMonth + 6 >= DaysInMonth(year, out.month) ? 5 : (dayOfMonth - 1) / 7 + 1);
            break;
        case icu::DateTimeRule::DOW_LEQ_DOM:
            out.day =
                static_cast<uint16_t>(dayOfMonth >= DaysInMonth(year, out.month) ? 5 : std::max(1, dayOfMonth / 7));
            break;
        case icu::DateTimeRule::DOM:
        default:
            // A fixed day has no recurring form: an absolute rule, which applies to any year.
            out.year = static_cast<uint16_t>(year);
            out.day = static_cast<uint16_t>(dayOfMonth);
            break;
    }
    return out;
}

String DaylightNameFor(const String& standardName) {
    constexpr std::u16string_view kStandard = u"Standard Time";
    if (!standardName.EndsWith(kStandard)) return standardName;
    return standardName.Left(standardName.GetLength() - static_cast<int>(kStandard.size())) + u"Daylight Time";
}

std::optional<TimeZoneInfo> BuildZoneInfo(const std::string& icuId, const String& name, FileTime at) {
    if (!IsKnownIcuId(icuId) && icuId.rfind("GMT", 0) != 0) return std::nullopt;
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(icuId)));
    if (!zone || *zone == icu::TimeZone::getUnknown()) return std::nullopt;
    std::unique_ptr<icu::BasicTimeZone> basic(dynamic_cast<icu::BasicTimeZone*>(zone.get()));
    if (!basic) return std::nullopt;
    zone.release();

    TimeZoneInfo info;
    if (!SetZoneName(info.standardName, name) || !SetZoneName(info.daylightName, DaylightNameFor(name)))
        return std::nullopt;

    icu::InitialTimeZoneRule* initial = nullptr;
    icu::AnnualTimeZoneRule* standard = nullptr;
    icu::AnnualTimeZoneRule* daylight = nullptr;
    UErrorCode status = U_ZERO_ERROR;
    basic->getSimpleRulesNear(UnixMs(at), initial, standard, daylight, status);
    std::unique_ptr<icu::TimeZoneRule> holdInitial(initial);
    std::unique_ptr<icu::TimeZoneRule> holdStandard(standard);
    std::unique_ptr<icu::TimeZoneRule> holdDaylight(daylight);
    if (U_FAILURE(status) || initial == nullptr) return std::nullopt;

    const int year = static_cast<int>(SystemTimeFromFileTime(at).value_or(SystemTime{}).year);
    if (standard != nullptr && daylight != nullptr) {
        const int32_t raw = standard->getRawOffset();
        info.bias = -static_cast<int32_t>(raw / kMsPerMinute);
        info.standardBias = -static_cast<int32_t>(standard->getDSTSavings() / kMsPerMinute);
        info.daylightBias = -static_cast<int32_t>(daylight->getDSTSavings() / kMsPerMinute);
        info.standardDate = WindowsRule(*standard->getRule(), year, raw, daylight->getDSTSavings());
        info.daylightDate = WindowsRule(*daylight->getRule(), year, raw, standard->getDSTSavings());
    } else {
        // No daylight saving near that date: the offset in force then is the standard one.
        info.bias = -static_cast<int32_t>((initial->getRawOffset() + initial->getDSTSavings()) / kMsPerMinute);
    }
    info.rules = std::make_shared<const ZoneRules>(std::move(basic));
    return info;
}

bool Before(const SystemTime& a, const SystemTime& b) {
    return FileTimeFromSystemTime(a).value_or(FileTime{}) < FileTimeFromSystemTime(b).value_or(FileTime{});
}

// The known zone id in a TZ value or a zoneinfo path; empty when there is none.
std::string ZoneIdFrom(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    if (!text.empty() && text.front() == ':') text.erase(0, 1);
    if (const size_t at = text.find("zoneinfo/"); at != std::string::npos) text = text.substr(at + 9);
    if (IsKnownIcuId(text)) return text;
    // A POSIX rule text ("EST5EDT,M3.2.0,M11.1.0") may still begin with a zone name ICU knows.
    if (const size_t comma = text.find(','); comma != std::string::npos && IsKnownIcuId(text.substr(0, comma)))
        return text.substr(0, comma);
    return {};
}

// A fixed-offset zone id for the C library's current offset ("GMT+09:00").
std::string FixedOffsetZoneId() {
    tzset();
    const time_t now = time(nullptr);
    tm parts{};
    if (localtime_r(&now, &parts) == nullptr || parts.tm_gmtoff == 0) return "Etc/UTC";
    const long minutes = std::labs(parts.tm_gmtoff) / 60;
    char text[16];
    snprintf(text, sizeof text, "GMT%c%02ld:%02ld", parts.tm_gmtoff < 0 ? '-' : '+', minutes / 60 % 100, minutes % 60);
    return text;
}

}  // namespace

String StandardNameOf(const TimeZoneInfo& zone) { return String(zone.standardName); }
String DaylightNameOf(const TimeZoneInfo& zone) { return String(zone.daylightName); }

bool SetZoneName(char16_t (&field)[32], const String& name) {
    if (name.GetLength() > 31) return false;
    std::fill(std::begin(field), std::end(field), u'\0');
    std::copy(name.str().begin(), name.str().end(), field);
    return true;
}

const std::vector<String>& ListWindowsZoneNames() { return Names().sorted; }

std::optional<std::string> IcuZoneForWindowsName(const String& windowsName) {
    const auto& canonical = Names().canonical;
    const auto it = canonical.find(windowsName);
    if (it == canonical.end()) return std::nullopt;
    icu::UnicodeString id;
    UErrorCode status = U_ZERO_ERROR;
    icu::TimeZone::getIDForWindowsID(ToIcu(it->second), nullptr, id, status);
    if (U_FAILURE(status) || id.isEmpty()) return std::nullopt;
    return Utf8Of(id);
}

std::optional<String> WindowsNameForIcuZone(const std::string& icuId) {
    icu::UnicodeString windowsId;
    UErrorCode status = U_ZERO_ERROR;
    icu::TimeZone::getWindowsID(icu::UnicodeString::fromUTF8(icuId), windowsId, status);
    if (U_FAILURE(status) || windowsId.isEmpty()) return std::nullopt;
    return FromIcu(windowsId);
}

std::optional<TimeZoneInfo> ReadWindowsZoneInfo(const String& windowsName, FileTime at) {
    const std::optional<std::string> id = IcuZoneForWindowsName(windowsName);
    if (!id) return std::nullopt;
    // The record carries the name as the list spells it, whatever case was asked for.
    return BuildZoneInfo(*id, Names().canonical.find(windowsName)->second, at);
}

std::optional<TimeZoneInfo> ReadIcuZoneInfo(const std::string& icuId, FileTime at) {
    const std::optional<String> windowsName = WindowsNameForIcuZone(icuId);
    String name = windowsName.value_or(String::FromUtf8(icuId));
    if (name.GetLength() > 31) name = name.Left(31);
    return BuildZoneInfo(icuId, name, at);
}

std::string DetectMachineZoneId() {
    if (const char* tz = std::getenv("TZ"); tz != nullptr) {
        if (*tz == '\0') return "Etc/UTC";  // the C library reads an empty TZ as UTC
        const std::string id = ZoneIdFrom(tz);
        return id.empty() ? FixedOffsetZoneId() : id;
    }
    char target[512];
    const ssize_t length = readlink("/etc/localtime", target, sizeof target - 1);
    if (length > 0) {
        const std::string id = ZoneIdFrom(std::string(target, static_cast<size_t>(length)));
        if (!id.empty()) return id;
    }
    std::ifstream file("/etc/timezone");
    std::string line;
    if (file && std::getline(file, line)) {
        const std::string id = ZoneIdFrom(line);
        if (!id.empty()) return id;
    }
    return "Etc/UTC";
}

std::optional<SystemTime> TransitionDateInYear(const SystemTime& rule, int year) {
    if (rule.month < 1 || rule.month > 12 || year < 1 || year > 30827) return std::nullopt;
    const int64_t timeMs = ((rule.hour * 60 + rule.minute) * 60 + rule.second) * int64_t{1000} + rule.milliseconds;
    if (rule.year != 0) {
        // Absolute: that day in the given year, days and times past their range carried on.
        const int64_t total = (DaysFromCivil(year, rule.month, 1) + rule.day - 1) * kMsPerDay + timeMs;
        const int64_t days = total >= 0 ? total / kMsPerDay : (total - kMsPerDay + 1) / kMsPerDay;
        return SystemTimeFromDays(days, static_cast<uint32_t>(total - days * kMsPerDay));
    }
    const int64_t first = DaysFromCivil(year, rule.month, 1);
    const int length = DaysInMonth(year, rule.month);
    int found = 0;
    int matches = 0;
    for (int day = 1; day <= length; ++day) {
        if (DayOfWeekFromDays(first + day - 1) != rule.dayOfWeek) continue;
        found = day;
        if (rule.day >= 1 && rule.day <= 4 && ++matches == rule.day) break;
    }
    if (found == 0) return std::nullopt;  // a weekday outside 0..6
    if (timeMs >= kMsPerDay) return std::nullopt;
    return SystemTimeFromDays(first + found - 1, static_cast<uint32_t>(timeMs));
}

bool IsDaylightByRules(const TimeZoneInfo& zone, const SystemTime& utc) {
    if (zone.daylightDate.month == 0) return false;
    const std::optional<FileTime> utcTime = FileTimeFromSystemTime(utc);
    if (!utcTime) return false;
    const std::optional<FileTime> standardTime = ShiftMs(*utcTime, -int64_t{zone.bias} * kMsPerMinute);
    if (!standardTime) return false;
    const std::optional<FileTime> daylightTime = ShiftMs(*standardTime, -int64_t{zone.daylightBias} * kMsPerMinute);
    const std::optional<SystemTime> t = SystemTimeFromFileTime(*standardTime);
    const std::optional<SystemTime> tDaylight = daylightTime ? SystemTimeFromFileTime(*daylightTime) : std::nullopt;
    if (!t || !tDaylight) return false;
    const std::optional<SystemTime> d = TransitionDateInYear(zone.daylightDate, t->year);
    const std::optional<SystemTime> s = TransitionDateInYear(zone.standardDate, t->year);
    if (!d || !s) return false;
    // Each rule's time is the wall time before its change: standard time for the start of
    // daylight time, daylight time for its end.
    const bool afterStart = !Before(*t, *d);
    const bool beforeEnd = Before(*tDaylight, *s);
    // Southern hemisphere: daylight time runs over the turn of the year.
    if (zone.standardDate.month < zone.daylightDate.month) return beforeEnd || afterStart;
    return afterStart && beforeEnd;
}

std::optional<SystemTime> ZoneUtcToLocal(const TimeZoneInfo& zone, const SystemTime& utc) {
    const std::optional<FileTime> utcTime = FileTimeFromSystemTime(utc);
    if (!utcTime) return std::nullopt;
    int64_t offsetMs = 0;
    if (zone.rules) {
        const std::optional<int64_t> offset = zone.rules->OffsetAtUtc(UnixMs(*utcTime));
        if (!offset) return std::nullopt;
        offsetMs = *offset;
    } else {
        int64_t bias = zone.bias;
        if (zone.standardDate.month != 0) bias += IsDaylightByRules(zone, utc) ? zone.daylightBias : zone.standardBias;
        offsetMs = -bias * kMsPerMinute;
    }
    const std::optional<FileTime> local = ShiftMs(*utcTime, offsetMs);
    if (!local) return std::nullopt;
    return SystemTimeFromFileTime(*local);
}

std::optional<SystemTime> ZoneUtcToLocal(const TimeZoneInfo& zone, FileTime utc) {
    if (!zone.rules) {
        const std::optional<SystemTime> fields = SystemTimeFromFileTime(utc);
        return fields ? ZoneUtcToLocal(zone, *fields) : std::nullopt;
    }
    if (utc.ticks > kMaxFileTimeTicks) return std::nullopt;
    // The offsets are whole milliseconds and the range ends on a millisecond's last unit, so
    // the units below a millisecond change neither the fields nor the range test.
    const std::optional<int64_t> offset = zone.rules->OffsetAtUtc(UnixMs(utc));
    if (!offset) return std::nullopt;
    const std::optional<FileTime> local = ShiftMs(utc, *offset);
    if (!local) return std::nullopt;
    return SystemTimeFromFileTime(*local);
}

std::optional<SystemTime> ZoneLocalToUtc(const TimeZoneInfo& zone, const SystemTime& local) {
    const std::optional<FileTime> localTime = FileTimeFromSystemTime(local);
    if (!localTime) return std::nullopt;
    std::optional<FileTime> utc;
    if (zone.rules) {
        const std::optional<int64_t> offset = zone.rules->OffsetAtLocal(UnixMs(*localTime));
        if (!offset) return std::nullopt;
        utc = ShiftMs(*localTime, -*offset);
    } else if (zone.standardDate.month == 0) {
        utc = ShiftMs(*localTime, int64_t{zone.bias} * kMsPerMinute);
    } else {
        // A reading is valid when the rules give that same kind of time at its UTC moment.
        const std::optional<FileTime> asStandard =
            ShiftMs(*localTime, (int64_t{zone.bias} + zone.standardBias) * kMsPerMinute);
        const std::optional<FileTime> asDaylight =
            ShiftMs(*localTime, (int64_t{zone.bias} + zone.daylightBias) * kMsPerMinute);
        const auto daylightAt = [&](const std::optional<FileTime>& t) {
            const std::optional<SystemTime> st = t ? SystemTimeFromFileTime(*t) : std::nullopt;
            return st ? std::optional<bool>(IsDaylightByRules(zone, *st)) : std::nullopt;
        };
        const std::optional<bool> standardFits = daylightAt(asStandard);
        const std::optional<bool> daylightFits = daylightAt(asDaylight);
        const bool standardOk = standardFits && !*standardFits;
        const bool daylightOk = daylightFits && *daylightFits;
        if (standardOk && daylightOk)
            utc = std::min(*asStandard, *asDaylight);  // twice: the first occurrence
        else if (daylightOk)
            utc = asDaylight;
        else
            utc = asStandard;  // standard, or skipped: read with the standard offset before the change
    }
    if (!utc) return std::nullopt;
    return SystemTimeFromFileTime(*utc);
}

}  // namespace platform
