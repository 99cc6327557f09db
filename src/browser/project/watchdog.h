// The watchdog protocol of a guarded project: the settings value that carries the alive
// counter, the counter's steps and the watchdog program's command line. The worker loop that
// uses them is CNPProjectBrowser::RunWatchdog. Not here: the watchdog program itself.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/string.h"

namespace browser {

// The key of the alive counters; the value name is the browser's process id in decimal.
inline constexpr std::u16string_view kWatchdogKeyPath =
    u"SOFTWARE\\Quillmore\\Trellane6 Browser Vav6\\Custom\\KeepAlive\\KeepAliveCnt";
// How long the worker waits between two counter steps.
inline constexpr uint32_t kWatchdogStepMs = 5000;
// How often a worker started before its project runs looks again.
inline constexpr uint32_t kWatchdogOpenPollMs = 10;

// The full value path: the key path, "\" and the process id.
platform::String WatchdogValuePath(uint32_t processId);
// The counter after one step: 1 after 1000 (and after 0), else counter + 1.
uint16_t NextWatchdogCounter(uint16_t counter);
// The watchdog program's command line for the process, its main window (0 without one), the
// full value path, the project file and the log folder.
platform::String FormatWatchdogCommandLine(uint32_t processId, uintptr_t mainWindow, const platform::String& valuePath,
                                           const platform::String& projectPath, const platform::String& logFolder);

}  // namespace browser
