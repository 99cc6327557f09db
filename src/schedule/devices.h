// The devices of a master schedule: CDevice, the plant device the schedule server switches, and
// CDevices, the list that numbers its devices 1, 2, 3 ... until it is emptied. The client keeps
// these fields for the server and acts on none of them. Not here: group membership (groups.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "base/vector.h"
#include "core/value.h"
#include "platform/string.h"
#include "schedule/numbered_list.h"

namespace platform {
class XmlNodeList;
}

namespace schedule {

class XmlFileWriter;

class CDevice {
public:
    // Every property by name but "DeviceId", which the list gives; false for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value);
    // Every property by name; false for any other name.
    bool GetPropertyByName(std::u16string_view name, CNValue& value) const;

    int32_t enable = 1;
    platform::String name;
    platform::String comment;
    platform::String tag;
    platform::String valueOn = platform::String(u"1");
    platform::String valueOff = platform::String(u"0");
    platform::String interlock;
    int32_t intervalAfterStart = 0;
    int32_t intervalAfterStop = 0;
    uint32_t deviceId = 0;
    platform::String userParam1;
    platform::String userParam2;
    platform::String userParam3;
};

class CDevices : public NumberedList<CDevice, &CDevice::deviceId> {
public:
    const char16_t* GetName(int index) const override { return (*this)[static_cast<size_t>(index)]->name.c_str(); }

    // The "DEVICES" section of the master file, as the calendars'.
    bool WriteXml(XmlFileWriter& file) const;
    bool ReadXml(const platform::XmlNodeList& rootNodes);

    // The device with that DeviceId; null when none has it.
    CDevice* FindByDeviceId(uint32_t id) const { return FindByRecordId(id); }
};

}  // namespace schedule
