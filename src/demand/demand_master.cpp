// The master's defaults, its copy and its settings by property name.
#include "demand/demand_master.h"

#include "demand/field_values.h"
#include "objects/property_name_index.h"

namespace demand {

namespace {

constexpr uint32_t kBlue = 0x00FF0000u;
constexpr uint32_t kYellow = 0x0000FFFFu;

enum SettingName {
    kName,
    kDemandTag,
    kCurrentValueTag,
    kEstimateTag,
    kResetTag,
    kComment,
    kUnit,
    kCounterLow,
    kCounterHigh,
    kDemandHigh,
    kConverter,
    kCycleType,
    kCycleTime,
    kEstimateType,
    kEstimateStartTime,
    kEstimatePeriod,
    kEstimateMVNumOfSamples,
    kContractValue,
    kTargetValue,
    kUncertainValue,
    kResetCounterWhenKeepBad,
    kHoldData,
    kHoldDays,
    kCounterHighIsBorder,
    kEstimateValueLineBlink,
    kAlarmResetType
};
constexpr auto kSettingNames = objects::MakeNameIndex<SettingName>({
    {kName, u"Name"},
    {kDemandTag, u"DemandTag"},
    {kCurrentValueTag, u"CurrentValueTag"},
    {kEstimateTag, u"EstimateTag"},
    {kResetTag, u"ResetTag"},
    {kComment, u"Comment"},
    {kUnit, u"Unit"},
    {kCounterLow, u"CounterLow"},
    {kCounterHigh, u"CounterHigh"},
    {kDemandHigh, u"DemandHigh"},
    {kConverter, u"Converter"},
    {kCycleType, u"CycleType"},
    {kCycleTime, u"CycleTime"},
    {kEstimateType, u"EstimateType"},
    {kEstimateStartTime, u"EstimateStartTime"},
    {kEstimatePeriod, u"EstimatePeriod"},
    {kEstimateMVNumOfSamples, u"EstimateMVNumOfSamples"},
    {kContractValue, u"ContractValue"},
    {kTargetValue, u"TargetValue"},
    {kUncertainValue, u"UncertainValue"},
    {kResetCounterWhenKeepBad, u"ResetCounterWhenKeepBad"},
    {kHoldData, u"HoldData"},
    {kHoldDays, u"HoldDays"},
    {kCounterHighIsBorder, u"CounterHighIsBorder"},
    {kEstimateValueLineBlink, u"EstimateValueLineBlink"},
    {kAlarmResetType, u"AlarmResetType"},
});

// One setting of a master, seen by its kind.
struct MasterSetting {
    enum class Kind { None, Text, Number, Integer, Flag, Choice } kind = Kind::None;
    platform::String* text = nullptr;
    double* number = nullptr;
    int32_t* integer = nullptr;
    std::u16string_view choices;
};

MasterSetting Text(platform::String& field) { return {MasterSetting::Kind::Text, &field, nullptr, nullptr, {}}; }
MasterSetting Number(double& field) { return {MasterSetting::Kind::Number, nullptr, &field, nullptr, {}}; }
MasterSetting Integer(int32_t& field) { return {MasterSetting::Kind::Integer, nullptr, nullptr, &field, {}}; }
MasterSetting Flag(int32_t& field) { return {MasterSetting::Kind::Flag, nullptr, nullptr, &field, {}}; }
MasterSetting Choice(int32_t& field, std::u16string_view choices) {
    return {MasterSetting::Kind::Choice, nullptr, nullptr, &field, choices};
}

// The setting a name stands for; Kind::None for a name that is no single setting.
MasterSetting FindSetting(CDemandMaster& m, std::u16string_view name) {
    switch (kSettingNames.Find(name)) {
        case kName:
            return Text(m.name);
        case kDemandTag:
            return Text(m.demandTag);
        case kCurrentValueTag:
            return Text(m.currentValueTag);
        case kEstimateTag:
            return Text(m.estimateTag);
        case kResetTag:
            return Text(m.resetTag);
        case kComment:
            return Text(m.comment);
        case kUnit:
            return Text(m.unit);
        case kCounterLow:
            return Number(m.counterLow);
        case kCounterHigh:
            return Number(m.counterHigh);
        case kDemandHigh:
            return Number(m.demandHigh);
        case kConverter:
            return Number(m.converter);
        case kCycleType:
            return Choice(m.cycleType, kCycleTypeChoices);
        case kCycleTime:
            return Integer(m.cycleTime);
        case kEstimateType:
            return Choice(m.estimateType, kEstimateTypeChoices);
        case kEstimateStartTime:
            return Integer(m.estimateStartTime);
        case kEstimatePeriod:
            return Integer(m.estimatePeriod);
        case kEstimateMVNumOfSamples:
            return Integer(m.estimateMVNumOfSamples);
        case kContractValue:
            return Number(m.contractValue);
        case kTargetValue:
            return Number(m.targetValue);
        case kUncertainValue:
            return Number(m.uncertainValue);
        case kResetCounterWhenKeepBad:
            return Integer(m.resetCounterWhenKeepBad);
        case kHoldData:
            return Integer(m.holdData);
        case kHoldDays:
            return Integer(m.holdDays);
        case kCounterHighIsBorder:
            return Flag(m.counterHighIsBorder);
        case kEstimateValueLineBlink:
            return Flag(m.estimateValueLineBlink);
        case kAlarmResetType:
            return Choice(m.alarmResetType, kAlarmResetTypeChoices);
        default:
            return {};
    }
}

// The four lines and the prefixes of their property names.
template <typename Master, typename Visit>
bool ForEachLine(Master& m, Visit visit) {
    return visit(m.contractValueLine, u"ContractValue") || visit(m.targetValueLine, u"TargetValue") ||
           visit(m.currentValueLine, u"CurrentValue") || visit(m.estimateValueLine, u"EstimateValue");
}

}  // namespace

CDemandMaster::CDemandMaster() {
    contractValueLine.color = CNThemeColor(kBlue);
    contractValueLine.drawType = LINESTYLE::kHorizontal;
    targetValueLine.color = CNThemeColor(kYellow);
    targetValueLine.drawType = LINESTYLE::kBoth;
    estimateValueLine.style = LINESTYLE::kDot;
    Reset();
}

void CDemandMaster::Reset() {
    counterLow = 0.0;
    counterHigh = 9999.0;
    converter = 1.0;
    demandHigh = 0.0;
    contractValue = 0.0;
    targetValue = 0.0;
    uncertainValue = 0.0;
    cycleType = kAuto;
    cycleTime = 30;
    estimateType = kTwoPoints;
    estimateStartTime = 5;
    estimatePeriod = 1;
    estimateMVNumOfSamples = 3;
    alarmResetType = 0;
    resetCounterWhenKeepBad = 0;
    holdData = 1;
    holdDays = 30;
    counterHighIsBorder = 0;
    estimateValueLineBlink = 0;
    contractValueLine.color = CNThemeColor(kBlue);
    contractValueLine.drawType = LINESTYLE::kHorizontal;
    targetValueLine.color = CNThemeColor(kYellow);
    targetValueLine.drawType = LINESTYLE::kBoth;
    estimateValueLine.style = LINESTYLE::kDot;
    alarms.SetOwner(this);
    alarms.DeleteAll();
    pastCaches.DeleteAll();
}

void CDemandMaster::Copy(const CDemandMaster& s) {
    if (&s == this) return;
    name = s.name;
    comment = s.comment;
    unit = s.unit;
    cycleType = s.cycleType;
    cycleTime = s.cycleTime;
    estimateType = s.estimateType;
    estimateStartTime = s.estimateStartTime;
    estimatePeriod = s.estimatePeriod;
    estimateMVNumOfSamples = s.estimateMVNumOfSamples;
    counterLow = s.counterLow;
    counterHigh = s.counterHigh;
    converter = s.converter;
    demandHigh = s.demandHigh;
    contractValue = s.contractValue;
    targetValue = s.targetValue;
    contractValueLine = s.contractValueLine;
    targetValueLine = s.targetValueLine;
    currentValueLine = s.currentValueLine;
    estimateValueLine = s.estimateValueLine;
    estimateValueLineBlink = s.estimateValueLineBlink;
    alarms.CopyFrom(s.alarms);
    alarms.SetOwner(this);
    pastCaches.CopyFrom(s.pastCaches);
    alarmResetType = s.alarmResetType;
    currentValueTag = s.currentValueTag;
    demandTag = s.demandTag;
    estimateTag = s.estimateTag;
    resetTag = s.resetTag;
    uncertainValue = s.uncertainValue;
    resetCounterWhenKeepBad = s.resetCounterWhenKeepBad;
    holdData = s.holdData;
    holdDays = s.holdDays;
    counterHighIsBorder = s.counterHighIsBorder;
}

bool CDemandMaster::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    const MasterSetting s = FindSetting(*this, name);
    switch (s.kind) {
        case MasterSetting::Kind::Text:
            SetText(*s.text, value);
            return true;
        case MasterSetting::Kind::Number:
            SetNumber(*s.number, value);
            return true;
        case MasterSetting::Kind::Integer:
            SetInteger(*s.integer, value);
            return true;
        case MasterSetting::Kind::Flag:
            SetFlag(*s.integer, value);
            return true;
        case MasterSetting::Kind::Choice:
            SetChoice(*s.integer, s.choices, value);
            return true;
        case MasterSetting::Kind::None:
            break;
    }
    return ForEachLine(
        *this, [&](LINESTYLE& line, std::u16string_view prefix) { return SetLineProperty(line, prefix, name, value); });
}

bool CDemandMaster::GetPropertyByName(std::u16string_view name, CNValue& value) const {
    // The lookup hands out writable fields; nothing below writes through them.
    const MasterSetting s = FindSetting(const_cast<CDemandMaster&>(*this), name);
    switch (s.kind) {
        case MasterSetting::Kind::Text:
            GetText(*s.text, value);
            return true;
        case MasterSetting::Kind::Number:
            GetNumber(*s.number, value);
            return true;
        case MasterSetting::Kind::Integer:
            GetInteger(*s.integer, value);
            return true;
        case MasterSetting::Kind::Flag:
            GetFlag(*s.integer, value);
            return true;
        case MasterSetting::Kind::Choice:
            GetChoice(*s.integer, s.choices, value);
            return true;
        case MasterSetting::Kind::None:
            break;
    }
    return ForEachLine(*this, [&](const LINESTYLE& line, std::u16string_view prefix) {
        return GetLineProperty(line, prefix, name, value);
    });
}

}  // namespace demand
