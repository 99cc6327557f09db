// CMasterSchedule: the schedule master the server runs by, its devices, calendars and master
// groups, with its master XML file. Not here: the file's reading helpers (xml_file.h) and the
// expansion into one day's groups (groups.h, CExecuteGroups).
#pragma once

#include "platform/string.h"
#include "schedule/calendars.h"
#include "schedule/devices.h"
#include "schedule/groups.h"

namespace schedule {

class CMasterSchedule {
public:
    CMasterSchedule() = default;
    CMasterSchedule(const CMasterSchedule&) = delete;
    // The devices and the groups with their last ids, the calendars; the last error stays.
    CMasterSchedule& operator=(const CMasterSchedule& other);
    // The groups first, then the calendars, then the devices.
    virtual ~CMasterSchedule();

    // Writes the whole master file; false for an empty path or a file that cannot be opened.
    bool SaveToFile(const platform::String& path) const;
    // Replaces the three lists with the file's; a missing file is first written as an empty
    // master. False with the last error when the file cannot be made, read or parsed (the lists
    // then untouched).
    bool LoadFromFile(const platform::String& path);
    // Unless forced, true when the file opens for reading; else writes an empty master there.
    static bool CreateFileIfMissing(const platform::String& path, bool force);

    const platform::String& GetLastError() const { return m_lastError; }

    CDevices devices;
    CCalendars calendars;
    CMasterGroups groups;

private:
    platform::String m_lastError;
};

}  // namespace schedule
