// The lists of a demand master: the alarm thresholds (CAlarm, each with its own tag and line),
// the past-value lines (CPastCache) and the plots of the demand cycles (CCycle, CPlot). The run
// values an alarm or a past cache carries are never copied with it.
// Not here: the master's own settings (demand_master.h).
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "base/vector.h"
#include "core/value.h"
#include "demand/line_style.h"
#include "platform/string.h"

namespace demand {

class CAlarms;
class CDemandMaster;

inline constexpr std::u16string_view kAlarmTypeChoices = u"PERCENT,VALUE";

class CAlarm {
public:
    enum Type : int32_t { kPercent, kValue };

    CAlarm() = default;
    // The settings only: the run values stay this alarm's own.
    CAlarm(const CAlarm& other) { *this = other; }
    CAlarm& operator=(const CAlarm& other);

    // Name, AlarmTag, AlarmType, AlarmValue and the five line properties; false for any other
    // name ("AlarmValue2" included).
    bool SetPropertyByName(std::u16string_view name, const CNValue& value);
    // The same names and "AlarmValue2", whose target value comes from the list's master.
    bool GetPropertyByName(std::u16string_view name, CNValue& value, const CAlarms& list) const;
    // AlarmValue of the target value for PERCENT, AlarmValue itself for VALUE.
    double GetAlarmValue2(double targetValue) const;

    platform::String name;
    platform::String alarmTag;
    int32_t alarmType = kPercent;
    double alarmValue = 0.8;
    LINESTYLE line;

    // Run values: what the alarm last showed.
    double lastValue = 0.0;
    int32_t lastState = 0;
    int32_t lastChanged = 0;
};

class CAlarms : public CVector<CAlarm> {
public:
    explicit CAlarms(const CDemandMaster* owner) : m_owner(owner) {}

    // False for an index outside 0..count-1 (a negative one included); else the alarm's answer.
    bool SetPropertyAt(int index, std::u16string_view name, const CNValue& value);
    bool GetPropertyAt(int index, std::u16string_view name, CNValue& value) const;

    const CDemandMaster* GetOwner() const { return m_owner; }
    void SetOwner(const CDemandMaster* owner) { m_owner = owner; }

private:
    const CDemandMaster* m_owner;
};

class CPastCache {
public:
    CPastCache() = default;
    // The settings only: the run value stays this entry's own.
    CPastCache(const CPastCache& other) { *this = other; }
    CPastCache& operator=(const CPastCache& other);

    // Name, PastCacheTag and the five line properties; false for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value);
    bool GetPropertyByName(std::u16string_view name, CNValue& value) const;

    platform::String name;
    platform::String pastCacheTag;
    LINESTYLE line;

    // Run value: what the line last showed.
    double lastValue = 0.0;
};

class CPastCaches : public CVector<CPastCache> {
public:
    bool SetPropertyAt(int index, std::u16string_view name, const CNValue& value);
    bool GetPropertyAt(int index, std::u16string_view name, CNValue& value) const;
};

// One plot of a cycle; estimate HUGE_VAL until one has been computed for it.
struct CPlot {
    double value = 0.0;
    int32_t second = 0;
    double estimate = HUGE_VAL;
};

// The plots of one demand cycle, oldest first, with the cycle's further numbers (carried along,
// read by nothing here).
class CCycle : public CVector<CPlot> {
public:
    CCycle() = default;
    CCycle(const CCycle& other) : CVector<CPlot>() { *this = other; }
    CCycle& operator=(const CCycle& other);

    double numbers[4] = {0.0, 0.0, 0.0, 0.0};
    int32_t integers[2] = {0, 0};
};

class CCycles : public CVector<CCycle> {};

}  // namespace demand
