// Local-time helpers of the in-process alarm server: "now" and record times as local OLE dates
// through the process clock, whole-second cuts and second arithmetic on OLE dates.
// Not here: text formats of dates (alarm_record_text.cpp, alarm_placeholders.cpp).
#pragma once

#include <cstdint>

#include "platform/ole_date.h"

namespace alarms {

// The current local time; invalid when the clock's zone cannot convert it.
platform::OleDate LocalNow();
// The current local time cut to whole seconds; invalid as LocalNow.
platform::OleDate LocalNowWholeSeconds();
// The local time of a UTC file time cut to whole seconds; invalid when it cannot be converted.
platform::OleDate LocalWholeSeconds(uint64_t utc);
// date plus the seconds (may be negative); invalid for an invalid date.
platform::OleDate AddSeconds(const platform::OleDate& date, int32_t seconds);
// Whether a is not earlier than b, allowing half a millisecond of rounding; false when either is
// invalid.
bool IsAtOrAfter(const platform::OleDate& a, const platform::OleDate& b);

}  // namespace alarms
