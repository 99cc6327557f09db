// The watchdog's value path, counter steps and command line.
#include "browser/project/watchdog.h"

#include "platform/string_format.h"

namespace browser {

platform::String WatchdogValuePath(uint32_t processId) {
    return platform::Format(u"%s\\%u", platform::String(kWatchdogKeyPath), processId);
}

uint16_t NextWatchdogCounter(uint16_t counter) {
    const uint16_t next = static_cast<uint16_t>(counter + 1);
    return (next > 1000 || next == 0) ? 1 : next;
}

platform::String FormatWatchdogCommandLine(uint32_t processId, uintptr_t mainWindow, const platform::String& valuePath,
                                           const platform::String& projectPath, const platform::String& logFolder) {
    return platform::Format(
        u"Vigilor3.exe /app:%u /processid:%u /mainwnd:%p /counterinterval:60 /key:\"%s\" /delreg "
        u"/lounchoption:\"%s\" /outputfolder:\"%s\"",
        processId, processId, reinterpret_cast<void*>(mainWindow), valuePath, projectPath, logFolder);
}

}  // namespace browser
