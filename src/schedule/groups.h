// The groups of a schedule: CGroupDevice (a device's membership, by id), CGroup with its master
// (patterns) and execute (one day's tasks and run state) forms, and their lists: CMasterGroups,
// which numbers its groups, and CExecuteGroups, the groups of one day. Not here: the day
// expansion and the execute file (execute_file.cpp), the master file (master_file.cpp).
#pragma once

#include <cstdint>
#include <string_view>

#include "base/vector.h"
#include "core/value.h"
#include "platform/ole_date.h"
#include "platform/string.h"
#include "schedule/numbered_list.h"
#include "schedule/patterns.h"
#include "schedule/tasks.h"

namespace platform {
class XmlNodeList;
}

namespace schedule {

class XmlFileWriter;

class CDevices;
class CMasterSchedule;

// A member names its device by id only: the device is looked up in the device list on each use,
// so a deleted device is simply not found.
class CGroupDevice {
public:
    // "DeviceId" sets the member's id; any other name goes to the device with that id. False
    // when no device has the id or the device does not know the name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value, CDevices& devices);
    bool GetPropertyByName(std::u16string_view name, CNValue& value, const CDevices& devices) const;

    uint32_t deviceId = 0;
};

class CGroupDevices : public CVector<CGroupDevice> {
public:
    int GetId(int index) const override { return static_cast<int>((*this)[static_cast<size_t>(index)]->deviceId); }
    bool Holds(uint32_t id) const { return IndexOfId(static_cast<int>(id)) >= 0; }
    // False (member not taken) when a member has the id already; else the member gets the id
    // and is appended, or inserted at 0..count (false, not taken, for another index).
    bool AddUnique(CGroupDevice* member, uint32_t id);
    bool InsertUnique(int index, CGroupDevice* member, uint32_t id);
};

class CGroup {
public:
    CGroup() = default;
    CGroup(const CGroup&) = delete;
    CGroup& operator=(const CGroup& other);
    virtual ~CGroup() = default;

    // Every property of the group table; false for any other name.
    virtual bool SetPropertyByName(std::u16string_view name, const CNValue& value);
    virtual bool GetPropertyByName(std::u16string_view name, CNValue& value) const;

    int32_t enable = 1;
    int32_t visible = 1;
    platform::String name;
    platform::String comment;
    platform::String interlock;
    platform::String calendar;  // the Name of the calendar the patterns consult
    uint32_t groupId = 0;
    platform::String userParam1;
    platform::String userParam2;
    platform::String userParam3;
    CGroupDevices devices;
};

class CMasterGroup : public CGroup {
public:
    CMasterGroup() = default;
    CMasterGroup(const CMasterGroup&) = delete;
    // The group part, then a copy of every pattern with its colour as it is.
    CMasterGroup& operator=(const CMasterGroup& other);

    CPatterns patterns;
};

class CExecuteGroup : public CGroup {
public:
    CExecuteGroup() = default;
    CExecuteGroup(const CExecuteGroup&) = delete;
    CExecuteGroup& operator=(const CExecuteGroup& other);

    // The group's names, then "Active" (which cannot be set by name).
    bool GetPropertyByName(std::u16string_view name, CNValue& value) const override;
    // The group fields and a copy of the group devices of a master group.
    void CopyGroup(const CMasterGroup& master);

    CTasks tasks;
    int32_t active = 0;
    int32_t stateReported = 1;   // false while a change of "Active" waits for its event
    int32_t enableReported = 1;  // false while a change of "Enable" waits for its event
};

class CMasterGroups : public NumberedList<CMasterGroup, &CGroup::groupId> {
public:
    // The "GROUPS" section of the master file, as the calendars'.
    bool WriteXml(XmlFileWriter& file) const;
    bool ReadXml(const platform::XmlNodeList& rootNodes);
};

class CExecuteGroups : public CVector<CExecuteGroup> {
public:
    int GetId(int index) const override { return static_cast<int>((*this)[static_cast<size_t>(index)]->groupId); }
    const char16_t* GetName(int index) const override { return (*this)[static_cast<size_t>(index)]->name.c_str(); }

    // Replaces the list with the expansion of the master for the date's day: one execute group
    // per master group, with the sorted tasks of its first pattern that applies.
    void MakeExecuteGroups(const platform::OleDate& date, const CMasterSchedule& master);

    // The execute file: false for an empty path, a missing folder or a file that cannot be opened.
    bool SaveToFile(const platform::String& path) const;
    // Replaces the list with the file's groups; false with the last error when the file cannot
    // be read (the list untouched).
    bool LoadFromFile(const platform::String& path);

    // The "GROUPS" section of the execute file, as the master's.
    bool WriteXml(XmlFileWriter& file) const;
    bool ReadXml(const platform::XmlNodeList& rootNodes);

    const platform::String& GetLastError() const { return m_lastError; }

private:
    platform::String m_lastError;
};

}  // namespace schedule
