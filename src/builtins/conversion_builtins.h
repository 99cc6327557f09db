// The built-ins that convert values between kinds and take times apart: "CBool", "CNum",
// "CStr", "CTime", "GetRelativeTime", the calendar fields ("GetYear" ... "GetDayOfYear"), the
// current time and "IsCurrentTime". Local time is the process clock's zone; named zones are
// Windows zone names. Not here: the named number and date-time formats (locale_builtins.h).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "builtins/builtin_dispatch.h"
#include "platform/ole_date.h"

namespace builtins {

// The family's entries for the dispatcher; never empty.
std::span<const CommonFunctionEntry> GetConversionFunctions();

// A UTC file time as a local OLE date of whole seconds, with the local milliseconds beside it;
// empty when the time has no local calendar date or the OLE date cannot hold it.
struct LocalOleDate {
    platform::OleDate date;
    uint32_t milliseconds = 0;
};
std::optional<LocalOleDate> ToLocalOleDate(uint64_t utc);

}  // namespace builtins
