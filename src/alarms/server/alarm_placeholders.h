// Date texts shared by the alarm placeholders of the clients and of the in-process server: a
// record time in the user's default locale form and with a calendar pattern, both in local time.
// The type words and the client's placeholder reader are declared with the clients
// (alarms/client/alarm_client.h) and defined in alarm_placeholders.cpp. Not here: server record
// placeholders (alarm_server.h, FormatPlaceholder).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/string.h"

namespace alarms {

// The UTC time as local time in the user's default locale's date and time form ("3/5/2024
// 7:08:09 AM" for en-US); the time of day is left out at midnight. Empty when the time has no
// local calendar date.
platform::String FormatLocaleDateTime(uint64_t utc);
// The UTC time as local time written with a calendar pattern of strftime codes ("%H:%M");
// "Invalid DateTime" when the time has no local calendar date.
platform::String FormatLocalPattern(uint64_t utc, std::u16string_view pattern);

}  // namespace alarms
