// The device fields by name and the numbering of the device list.
#include "schedule/devices.h"

#include "objects/property_name_index.h"
#include "schedule/record_fields.h"

namespace schedule {

namespace {

enum DeviceName {
    kEnable,
    kName,
    kComment,
    kTag,
    kValueOn,
    kValueOff,
    kInterlock,
    kIntervalAfterStart,
    kIntervalAfterStop,
    kDeviceId,
    kUserParam1,
    kUserParam2,
    kUserParam3
};
constexpr auto kDeviceNames = objects::MakeNameIndex<DeviceName>({{kEnable, u"Enable"},
                                                                  {kName, u"Name"},
                                                                  {kComment, u"Comment"},
                                                                  {kTag, u"Tag"},
                                                                  {kValueOn, u"ValueOn"},
                                                                  {kValueOff, u"ValueOff"},
                                                                  {kInterlock, u"Interlock"},
                                                                  {kIntervalAfterStart, u"IntervalAfterStart"},
                                                                  {kIntervalAfterStop, u"IntervalAfterStop"},
                                                                  {kDeviceId, u"DeviceId"},
                                                                  {kUserParam1, u"UserParam1"},
                                                                  {kUserParam2, u"UserParam2"},
                                                                  {kUserParam3, u"UserParam3"}});

}  // namespace

bool CDevice::SetPropertyByName(std::u16string_view property, const CNValue& value) {
    switch (kDeviceNames.Find(property)) {
        case kEnable:
            SetFlagField(enable, value);
            return true;
        case kName:
            SetTextField(name, value);
            return true;
        case kComment:
            SetTextField(comment, value);
            return true;
        case kTag:
            SetTextField(tag, value);
            return true;
        case kValueOn:
            SetTextField(valueOn, value);
            return true;
        case kValueOff:
            SetTextField(valueOff, value);
            return true;
        case kInterlock:
            SetTextField(interlock, value);
            return true;
        case kIntervalAfterStart:
            SetIntField(intervalAfterStart, value);
            return true;
        case kIntervalAfterStop:
            SetIntField(intervalAfterStop, value);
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
            return false;  // "DeviceId" is the list's to give
    }
}

bool CDevice::GetPropertyByName(std::u16string_view property, CNValue& value) const {
    switch (kDeviceNames.Find(property)) {
        case kEnable:
            GetFlagField(enable, value);
            return true;
        case kName:
            GetTextField(name, value);
            return true;
        case kComment:
            GetTextField(comment, value);
            return true;
        case kTag:
            GetTextField(tag, value);
            return true;
        case kValueOn:
            GetTextField(valueOn, value);
            return true;
        case kValueOff:
            GetTextField(valueOff, value);
            return true;
        case kInterlock:
            GetTextField(interlock, value);
            return true;
        case kIntervalAfterStart:
            GetIntField(intervalAfterStart, value);
            return true;
        case kIntervalAfterStop:
            GetIntField(intervalAfterStop, value);
            return true;
        case kDeviceId:
            GetUIntField(deviceId, value);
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

}  // namespace schedule
