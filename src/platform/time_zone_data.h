// Time zones by Windows zone name ("Tokyo Standard Time"), mapped to ICU zones: the list
// of names, the zone record (bias, transition rules and names in force at a given date),
// the machine's own zone, and UTC <-> zone-local conversions with the zone's real rules.
// No caching here beyond ICU's own: the zone cache of the program lives in util::LocaleOps.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_time.h"
#include "platform/string.h"

namespace platform {

class ZoneRules;  // an ICU zone, shared read-only by the records made from it

// A zone record in the Windows layout. A transition rule (standardDate, daylightDate) is
// absolute when its year is not 0 (that month, day and time, the year being replaced by
// the year asked about) or recurring when it is 0 (the day-th weekday dayOfWeek of the
// month, day 5 the last one); its time is the wall-clock time before the change.
// standardDate.month 0 means the zone has no daylight saving.
struct TimeZoneInfo {
    int32_t bias = 0;                // minutes; UTC = local standard time + bias
    char16_t standardName[32] = {};  // zero-terminated
    SystemTime standardDate;
    int32_t standardBias = 0;        // minutes added to bias in standard time
    char16_t daylightName[32] = {};  // zero-terminated
    SystemTime daylightDate;
    int32_t daylightBias = 0;  // minutes added to bias in daylight time
    // The zone the record was made from; conversions use its real rules for every date.
    // Null in a record made by hand, which converts by its own rule fields.
    std::shared_ptr<const ZoneRules> rules;
};

// The name fields as texts (up to the terminator); empty for an empty field.
String StandardNameOf(const TimeZoneInfo& zone);
String DaylightNameOf(const TimeZoneInfo& zone);
// Copies a name into a field; false, leaving the field as it was, when it needs more than 31 units.
bool SetZoneName(char16_t (&field)[32], const String& name);

// Every Windows zone name ICU maps to a zone, sorted as a registry lists keys (ASCII case
// ignored); empty only when ICU has no mapping data.
const std::vector<String>& ListWindowsZoneNames();
// The ICU zone id of a Windows zone name ("Tokyo Standard Time" gives "Asia/Tokyo"),
// letter case ignored; empty for a name ICU does not map.
std::optional<std::string> IcuZoneForWindowsName(const String& windowsName);
// The Windows name of an ICU zone id ("America/New_York" gives "Eastern Standard Time");
// empty when ICU maps it to none.
std::optional<String> WindowsNameForIcuZone(const std::string& icuId);

// The record of a Windows zone with the rules in force at `at` (UTC); the names are the
// Windows name and its "Daylight Time" form. Empty for an unknown name or a name too long
// for the record.
std::optional<TimeZoneInfo> ReadWindowsZoneInfo(const String& windowsName, FileTime at);
// The record of an ICU zone id with the rules in force at `at`, named by its Windows name
// (its id when it has none). Empty for an id ICU does not know.
std::optional<TimeZoneInfo> ReadIcuZoneInfo(const std::string& icuId, FileTime at);

// The machine's zone id: TZ (a zone name, ":name" or a path under a zoneinfo folder), else
// the target of /etc/localtime, else /etc/timezone, else "Etc/UTC". Reads the files each call.
std::string DetectMachineZoneId();

// The date and time of a transition rule in a year: an absolute rule on its own day of that
// year (normalised as a date, 31 April giving 1 May); a recurring one on its day-th weekday,
// day 5 (or 0, or above 5) the last one. Empty when the rule's month is 0 or outside 1..12.
std::optional<SystemTime> TransitionDateInYear(const SystemTime& rule, int year);
// Whether daylight time applies at a UTC time by the record's rule fields alone (the year
// of the local standard time chooses the transitions, each compared with the wall time
// before its change); false without a daylight rule.
bool IsDaylightByRules(const TimeZoneInfo& zone, const SystemTime& utc);

// The local time of a UTC time in the zone: with its real rules for that date when the
// record has them, else by its rule fields. Empty when the time is invalid or out of range.
std::optional<SystemTime> ZoneUtcToLocal(const TimeZoneInfo& zone, const SystemTime& utc);
// The same for a UTC file time (its units below a millisecond do not count): with real rules
// the moment goes to the zone as it is, without being read into calendar fields first.
std::optional<SystemTime> ZoneUtcToLocal(const TimeZoneInfo& zone, FileTime utc);
// The UTC time of a local time in the zone. A local time that occurs twice is taken as its
// first occurrence; one skipped by clocks put forward is read with the offset before the
// change. Empty when the time is invalid or out of range.
std::optional<SystemTime> ZoneLocalToUtc(const TimeZoneInfo& zone, const SystemTime& local);

}  // namespace platform
