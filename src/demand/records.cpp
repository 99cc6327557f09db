// The alarm, past-cache and cycle records: their copies and their fields by name.
#include "demand/records.h"

#include "demand/demand_master.h"
#include "demand/field_values.h"
#include "objects/property_name_index.h"

namespace demand {

namespace {

enum AlarmName { kAlarmName, kAlarmTag, kAlarmType, kAlarmValue, kAlarmValue2 };
constexpr auto kAlarmNames = objects::MakeNameIndex<AlarmName>({{kAlarmName, u"Name"},
                                                                {kAlarmTag, u"AlarmTag"},
                                                                {kAlarmType, u"AlarmType"},
                                                                {kAlarmValue, u"AlarmValue"},
                                                                {kAlarmValue2, u"AlarmValue2"}});

enum PastCacheName { kPastCacheName, kPastCacheTag };
constexpr auto kPastCacheNames =
    objects::MakeNameIndex<PastCacheName>({{kPastCacheName, u"Name"}, {kPastCacheTag, u"PastCacheTag"}});

}  // namespace

CAlarm& CAlarm::operator=(const CAlarm& other) {
    if (this == &other) return *this;
    name = other.name;
    alarmTag = other.alarmTag;
    alarmType = other.alarmType;
    alarmValue = other.alarmValue;
    line = other.line;
    return *this;
}

bool CAlarm::SetPropertyByName(std::u16string_view property, const CNValue& value) {
    switch (kAlarmNames.Find(property)) {
        case kAlarmName:
            SetText(name, value);
            return true;
        case kAlarmTag:
            SetText(alarmTag, value);
            return true;
        case kAlarmType:
            SetChoice(alarmType, kAlarmTypeChoices, value);
            return true;
        case kAlarmValue:
            SetNumber(alarmValue, value);
            return true;
        case kAlarmValue2:
            return false;  // computed, never stored
        default:
            return SetLineProperty(line, u"", property, value);
    }
}

bool CAlarm::GetPropertyByName(std::u16string_view property, CNValue& value, const CAlarms& list) const {
    switch (kAlarmNames.Find(property)) {
        case kAlarmName:
            GetText(name, value);
            return true;
        case kAlarmTag:
            GetText(alarmTag, value);
            return true;
        case kAlarmType:
            GetChoice(alarmType, kAlarmTypeChoices, value);
            return true;
        case kAlarmValue:
            GetNumber(alarmValue, value);
            return true;
        case kAlarmValue2: {
            const CDemandMaster* owner = list.GetOwner();
            GetNumber(GetAlarmValue2(owner ? owner->targetValue : 0.0), value);
            return true;
        }
        default:
            return GetLineProperty(line, u"", property, value);
    }
}

double CAlarm::GetAlarmValue2(double targetValue) const {
    return alarmType == kPercent ? alarmValue * targetValue : alarmValue;
}

bool CAlarms::SetPropertyAt(int index, std::u16string_view name, const CNValue& value) {
    CAlarm* alarm = GetAt(index);
    return alarm && alarm->SetPropertyByName(name, value);
}

bool CAlarms::GetPropertyAt(int index, std::u16string_view name, CNValue& value) const {
    const CAlarm* alarm = GetAt(index);
    return alarm && alarm->GetPropertyByName(name, value, *this);
}

CPastCache& CPastCache::operator=(const CPastCache& other) {
    if (this == &other) return *this;
    name = other.name;
    pastCacheTag = other.pastCacheTag;
    line = other.line;
    return *this;
}

bool CPastCache::SetPropertyByName(std::u16string_view property, const CNValue& value) {
    switch (kPastCacheNames.Find(property)) {
        case kPastCacheName:
            SetText(name, value);
            return true;
        case kPastCacheTag:
            SetText(pastCacheTag, value);
            return true;
        default:
            return SetLineProperty(line, u"", property, value);
    }
}

bool CPastCache::GetPropertyByName(std::u16string_view property, CNValue& value) const {
    switch (kPastCacheNames.Find(property)) {
        case kPastCacheName:
            GetText(name, value);
            return true;
        case kPastCacheTag:
            GetText(pastCacheTag, value);
            return true;
        default:
            return GetLineProperty(line, u"", property, value);
    }
}

bool CPastCaches::SetPropertyAt(int index, std::u16string_view name, const CNValue& value) {
    CPastCache* entry = GetAt(index);
    return entry && entry->SetPropertyByName(name, value);
}

bool CPastCaches::GetPropertyAt(int index, std::u16string_view name, CNValue& value) const {
    const CPastCache* entry = GetAt(index);
    return entry && entry->GetPropertyByName(name, value);
}

CCycle& CCycle::operator=(const CCycle& other) {
    if (this == &other) return *this;
    CopyFrom(other);
    for (int i = 0; i < 4; ++i) numbers[i] = other.numbers[i];
    for (int i = 0; i < 2; ++i) integers[i] = other.integers[i];
    return *this;
}

}  // namespace demand
