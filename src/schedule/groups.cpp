// The group fields by name, group membership and the numbering of the master group list.
#include "schedule/groups.h"

#include "objects/property_name_index.h"
#include "schedule/devices.h"
#include "schedule/record_fields.h"

namespace schedule {

namespace {

enum GroupName {
    kEnable,
    kVisible,
    kName,
    kComment,
    kInterlock,
    kCalendar,
    kGroupId,
    kUserParam1,
    kUserParam2,
    kUserParam3
};
constexpr auto kGroupNames = objects::MakeNameIndex<GroupName>({{kEnable, u"Enable"},
                                                                {kVisible, u"Visible"},
                                                                {kName, u"Name"},
                                                                {kComment, u"Comment"},
                                                                {kInterlock, u"Interlock"},
                                                                {kCalendar, u"Calendar"},
                                                                {kGroupId, u"GroupId"},
                                                                {kUserParam1, u"UserParam1"},
                                                                {kUserParam2, u"UserParam2"},
                                                                {kUserParam3, u"UserParam3"}});

}  // namespace

bool CGroupDevice::SetPropertyByName(std::u16string_view name, const CNValue& value, CDevices& devices) {
    if (name == u"DeviceId") {
        SetUIntField(deviceId, value);
        return true;
    }
    CDevice* device = devices.FindByDeviceId(deviceId);
    return device && device->SetPropertyByName(name, value);
}

bool CGroupDevice::GetPropertyByName(std::u16string_view name, CNValue& value, const CDevices& devices) const {
    if (name == u"DeviceId") {
        GetUIntField(deviceId, value);
        return true;
    }
    const CDevice* device = devices.FindByDeviceId(deviceId);
    return device && device->GetPropertyByName(name, value);
}

bool CGroupDevices::AddUnique(CGroupDevice* member, uint32_t id) {
    if (Holds(id)) return false;
    member->deviceId = id;
    const size_t before = size();
    Add(member);
    return size() > before;
}

bool CGroupDevices::InsertUnique(int index, CGroupDevice* member, uint32_t id) {
    if (Holds(id)) return false;
    member->deviceId = id;
    return InsertAt(index, member) != 0;
}

CGroup& CGroup::operator=(const CGroup& other) {
    if (this == &other) return *this;
    enable = other.enable;
    visible = other.visible;
    name = other.name;
    comment = other.comment;
    interlock = other.interlock;
    calendar = other.calendar;
    groupId = other.groupId;
    userParam1 = other.userParam1;
    userParam2 = other.userParam2;
    userParam3 = other.userParam3;
    devices.CopyFrom(other.devices);
    return *this;
}

bool CGroup::SetPropertyByName(std::u16string_view property, const CNValue& value) {
    switch (kGroupNames.Find(property)) {
        case kEnable:
            SetFlagField(enable, value);
            return true;
        case kVisible:
            SetFlagField(visible, value);
            return true;
        case kName:
            SetTextField(name, value);
            return true;
        case kComment:
            SetTextField(comment, value);
            return true;
        case kInterlock:
            SetTextField(interlock, value);
            return true;
        case kCalendar:
            SetTextField(calendar, value);
            return true;
        case kGroupId:
            SetUIntField(groupId, value);
            return true;
        case kUserParam1:
            SetTextField(userParam1, value);
            return true;
        case kUserParam2:
            SetTextField(userParam2, value);
            return true;
        case kUserParam3:
            SetTextField(userParam3, value);
            return true;
        default:
            return false;
    }
}

bool CGroup::GetPropertyByName(std::u16string_view property, CNValue& value) const {
    switch (kGroupNames.Find(property)) {
        case kEnable:
            GetFlagField(enable, value);
            return true;
        case kVisible:
            GetFlagField(visible, value);
            return true;
        case kName:
            GetTextField(name, value);
            return true;
        case kComment:
            GetTextField(comment, value);
            return true;
        case kInterlock:
            GetTextField(interlock, value);
            return true;
        case kCalendar:
            GetTextField(calendar, value);
            return true;
        case kGroupId:
            GetUIntField(groupId, value);
            return true;
        case kUserParam1:
            GetTextField(userParam1, value);
            return true;
        case kUserParam2:
            GetTextField(userParam2, value);
            return true;
        case kUserParam3:
            GetTextField(userParam3, value);
            return true;
        default:
            return false;
    }
}

CMasterGroup& CMasterGroup::operator=(const CMasterGroup& other) {
    if (this == &other) return *this;
    CGroup::operator=(other);
    // CopyFrom keeps each pattern's own colour; the list's Add would give a cycle colour.
    patterns.CopyFrom(other.patterns);
    return *this;
}

CExecuteGroup& CExecuteGroup::operator=(const CExecuteGroup& other) {
    if (this == &other) return *this;
    CGroup::operator=(other);
    tasks.CopyFrom(other.tasks);
    active = other.active;
    stateReported = other.stateReported;
    enableReported = other.enableReported;
    return *this;
}

bool CExecuteGroup::GetPropertyByName(std::u16string_view property, CNValue& value) const {
    if (CGroup::GetPropertyByName(property, value)) return true;
    if (property != u"Active") return false;
    GetFlagField(active, value);
    return true;
}

void CExecuteGroup::CopyGroup(const CMasterGroup& master) { CGroup::operator=(master); }

}  // namespace schedule
