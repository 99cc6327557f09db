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

CNPMasterSchedule::CNPMasterSchedule() { SetEventConnection(false); }

CNPMasterSchedule::~CNPMasterSchedule() { CNScheduleStub::Stop(); }

platform::String CNPMasterSchedule::GetClassName() { return platform::String(u"ScheduleMaster"); }

void CNPMasterSchedule::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX,
                             double zoomY) {
    m_part.Draw(dc, viewRect, zoomX, zoomY);
}

int32_t CNPMasterSchedule::GetPropertyTableSize() { return static_cast<int32_t>(kServicePropertyCount); }

const CNObject::PROPERTYINFO* CNPMasterSchedule::GetPropertyTable() { return GetServicePropertyTable().data(); }

bool CNPMasterSchedule::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    return CNPControl::GetPropertyByName(mode, name, value) || m_part.GetProperty(mode, name, value);
}

bool CNPMasterSchedule::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    return CNPControl::SetPropertyByName(name, value) || m_part.SetProperty(name, value);
}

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
