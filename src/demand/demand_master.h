// CDemandMaster: the configuration of one electric-power demand monitor (its plant tags, the
// demand cycle, how the end-of-cycle value is estimated, contract and target values, the four
// trend lines, the alarms and past caches), its settings by property name, the estimate from a
// cycle's plots, and its master XML file.
// Not here: exchanging the file with the server (demand_stub.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "core/value.h"
#include "demand/line_style.h"
#include "demand/records.h"
#include "platform/string.h"

namespace demand {

inline constexpr std::u16string_view kCycleTypeChoices = u"AUTO,MANUAL";
inline constexpr std::u16string_view kEstimateTypeChoices = u"TWOPOINTS,MOVING_AVERAGE,LEAST_SQUARES_METHOD";
inline constexpr std::u16string_view kAlarmResetTypeChoices = u"CYCLERESET,ESTIMATEVALUE";

class CDemandMaster {
public:
    enum CycleType : int32_t { kAuto, kManual };
    enum EstimateType : int32_t { kTwoPoints, kMovingAverage, kLeastSquares };

    CDemandMaster();
    CDemandMaster(const CDemandMaster&) = delete;
    CDemandMaster& operator=(const CDemandMaster&) = delete;
    virtual ~CDemandMaster() = default;

    // The numeric settings to their defaults, the alarms and past caches emptied; the texts,
    // most line looks, the cycles and the last error stay.
    void Reset();
    // Every setting with deep copies of the alarms and past caches; not the cycles or the last
    // error. The alarm list stays owned by this master.
    void Copy(const CDemandMaster& source);

    // The single settings and the line properties by exact name; false, nothing changed, for
    // any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value);
    bool GetPropertyByName(std::u16string_view name, CNValue& value) const;

    // The end-of-cycle estimate from the first cycle's plots; false, result untouched, when the
    // plots do not allow one.
    bool CalcEstimate(double& result);

    // The master file. SaveToFile: false for an empty path or one that cannot be opened.
    bool SaveToFile(const platform::String& path) const;
    // Replaces the settings, alarms and past caches with the file's (a missing file is first
    // written with the defaults); false with the reason in the last error.
    bool LoadFromFile(const platform::String& path);
    // Unless forced, true when the file opens for reading; else writes a default master there.
    static bool CreateFileIfMissing(const platform::String& path, bool force);

    const platform::String& GetLastError() const { return m_lastError; }

    platform::String name;
    platform::String comment;
    platform::String unit;
    int32_t cycleType = kAuto;
    int32_t cycleTime = 30;
    int32_t estimateType = kTwoPoints;
    int32_t estimateStartTime = 5;
    int32_t estimatePeriod = 1;
    int32_t estimateMVNumOfSamples = 3;
    double counterLow = 0.0;
    double counterHigh = 9999.0;
    double converter = 1.0;
    double demandHigh = 0.0;
    double contractValue = 0.0;
    double targetValue = 0.0;
    LINESTYLE contractValueLine;
    LINESTYLE targetValueLine;
    LINESTYLE currentValueLine;
    LINESTYLE estimateValueLine;
    int32_t estimateValueLineBlink = 0;
    CAlarms alarms{this};
    CPastCaches pastCaches;
    int32_t alarmResetType = 0;
    platform::String currentValueTag;
    platform::String demandTag;
    platform::String estimateTag;
    platform::String resetTag;
    double uncertainValue = 0.0;
    int32_t resetCounterWhenKeepBad = 0;
    int32_t holdData = 1;
    int32_t holdDays = 30;
    int32_t counterHighIsBorder = 0;
    CCycles cycles;

private:
    platform::String m_lastError;
};

}  // namespace demand
