// The task fields by name, its state word and the day's times of its start and end.
#include "schedule/tasks.h"

#include <algorithm>

#include "objects/property_name_index.h"
#include "schedule/date_values.h"
#include "schedule/record_fields.h"
#include "util/global.h"

namespace schedule {

namespace {

enum TaskName { kType, kStart, kEnd, kState, kStartTime, kEndTime };
constexpr auto kTaskNames = objects::MakeNameIndex<TaskName>({{kType, u"Type"},
                                                              {kStart, u"Start"},
                                                              {kEnd, u"End"},
                                                              {kState, u"State"},
                                                              {kStartTime, u"StartTime"},
                                                              {kEndTime, u"EndTime"}});

}  // namespace

bool CTask::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    switch (kTaskNames.Find(name)) {
        case kType:
            type = static_cast<uint32_t>(CQGlobal::FindInCommaList(kTypeChoices, value.GetText(0).view(), 0));
            return true;
        case kStart:
            SetUIntField(start, value);
            return true;
        case kEnd:
            SetUIntField(end, value);
            return true;
        default:
            return false;
    }
}

bool CTask::GetPropertyByName(std::u16string_view name, CNValue& value) const {
    switch (kTaskNames.Find(name)) {
        case kType:
            value.SetString(CQGlobal::GetCommaListItem(kTypeChoices, static_cast<int>(type)).view());
            return true;
        case kState:
            value.SetString(GetState());
            return true;
        case kStartTime:
            GetDateField(startTime, value);
            return true;
        case kEndTime:
            GetDateField(endTime, value);
            return true;
        case kStart:
            GetUIntField(start, value);
            return true;
        case kEnd:
            GetUIntField(end, value);
            return true;
        default:
            return false;
    }
}

std::u16string_view CTask::GetState() const {
    if (type == kPointOn || type == kPointOff) return done1 ? u"done" : u"reserved";
    if (!done1) return u"reserved";
    return done2 ? u"done" : u"running";
}

void CTask::SetTimes(const platform::OleDate& date) {
    const platform::OleDate day = DayOf(date);
    startTime = AddDays(day, (start / 60) / 1440.0);
    endTime = AddDays(day, (end / 60) / 1440.0);
}

void CTasks::SortByStart() {
    std::sort(begin(), end(), [](const CTask* a, const CTask* b) { return a->start < b->start; });
}

void CTasks::SetTimes(const platform::OleDate& date) {
    for (CTask* task : *this) task->SetTimes(date);
}

}  // namespace schedule
