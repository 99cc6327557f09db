// CNPMasterSchedule: its tables, properties, copying, the execute file of a day and the
// registration of both schedule classes.
#include "schedule/schedule_master_object.h"

#include "base/date_file_names.h"
#include "core/object_class_registrations.h"
#include "platform/string_format.h"
#include "schedule/date_values.h"
#include "schedule/scheduler_object.h"

namespace schedule {

bool BindScheduleObjectClasses() {
    const bool scheduler = core::BindObjectClass(u"Scheduler", core::MakeStandardFactory<CNPScheduler>);
    const bool master = core::BindObjectClass(u"ScheduleMaster", core::MakeStandardFactory<CNPMasterSchedule>);
    return scheduler && master;
}

CNPMasterSchedule::CNPMasterSchedule() : CNPScheduleServiceObject(u"Schedule Master") { SetEventConnection(false); }

platform::String CNPMasterSchedule::GetClassName() { return platform::String(u"ScheduleMaster"); }

const std::type_info& CNPMasterSchedule::CommonChainClass() const { return typeid(CNPMasterSchedule); }

bool CNPMasterSchedule::CopyFrom(CNObject* source) {
    if (source && source->GetClassName() == GetClassName())
        CMasterSchedule::operator=(*static_cast<CNPMasterSchedule*>(source));
    return CNPControl::CopyFrom(source);
}

void CNPMasterSchedule::MakeExecute(const platform::OleDate& date) const {
    CExecuteGroups day;
    day.MakeExecuteGroups(date, *this);
    const platform::String path = platform::Format(kExecuteFilePattern, ::FormatDateTime(DayOf(date), u"%Y%m%d"));
    day.SaveToFile(path);
}

}  // namespace schedule
