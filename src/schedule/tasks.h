// The timed entries of a day plan: CTask (a BAR from Start to End, or a single switching on or
// off at Start, with its done marks and the day's absolute times) and CTasks, the tasks of a
// pattern or of an execute group. Not here: which pattern applies on a day (patterns.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "base/vector.h"
#include "core/value.h"
#include "platform/ole_date.h"

namespace schedule {

class CTask {
public:
    // The choice list of "Type", at the stored positions.
    static constexpr std::u16string_view kTypeChoices = u"BAR,POINTON,POINTOFF";
    static constexpr uint32_t kBar = 0;
    static constexpr uint32_t kPointOn = 1;
    static constexpr uint32_t kPointOff = 2;

    // "Type", "Start", "End"; false for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value);
    // "Type", "State", "StartTime", "EndTime", "Start", "End"; false for any other name.
    bool GetPropertyByName(std::u16string_view name, CNValue& value) const;

    // "reserved", "running" or "done" from the done marks.
    std::u16string_view GetState() const;
    // StartTime and EndTime: the day of the date plus the whole minutes of Start and End.
    void SetTimes(const platform::OleDate& date);

    uint32_t type = kBar;
    uint32_t start = 0;  // seconds after midnight
    uint32_t end = 0;
    int32_t done1 = 0;  // a BAR's start, or a point task's one action, is done
    int32_t done2 = 0;  // a BAR's end is done
    platform::OleDate startTime;
    platform::OleDate endTime;
};

class CTasks : public CVector<CTask> {
public:
    // Ascending by Start; equal starts keep no particular order.
    void SortByStart();
    // Every task's SetTimes with the date.
    void SetTimes(const platform::OleDate& date);
};

}  // namespace schedule
