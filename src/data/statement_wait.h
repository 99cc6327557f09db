// Database calls that may wait on a lock another process holds: each runs while the window keeps
// painting (platform/painting_wait.h), and a second one cannot start while the first waits.
// Not here: the time-outs that bound the wait (the driver's and the store's own).
#pragma once

#include <functional>
#include <string_view>

#include "platform/string.h"

namespace data {

// What a statement refused while another one waits reports.
inline constexpr std::u16string_view kStatementStillWaiting = u"Another database statement is still waiting.";

// Runs call, which may touch only the connection, the statement and the plain data it fills
// (never a panel object or a script value), and answers what it answers; false with error =
// kStatementStillWaiting, call not run, while another statement waits.
bool RunStatement(const std::function<bool()>& call, platform::String& error);

}  // namespace data
