// CNPMasterSchedule, class "ScheduleMaster": the form object through which scripts edit the
// schedule server's master (devices, calendars with special days, groups with their devices,
// patterns and tasks), exchange it with the server, find a group's pattern on a date and write
// the execute file of a day. Not here: the records (groups.h and its kin), the stub.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/string.h"
#include "schedule/master_schedule.h"
#include "schedule/schedule_stub.h"
#include "schedule/service_object.h"

namespace schedule {

class ScriptArgs;

class CNPMasterSchedule : public CNPScheduleServiceObject, public CMasterSchedule {
public:
    // The execute file of a day, the date put in as "%Y%m%d".
    static constexpr std::u16string_view kExecuteFilePattern = u"c:\\Schedule\\SC%s.xml";

    // Not connected, an empty master; the stub opens no event connection.
    CNPMasterSchedule();

    // "ScheduleMaster".
    platform::String GetClassName() override;
    // From another ScheduleMaster also its master (with the last ids); then the base copy.
    bool CopyFrom(CNObject* source) override;
    // The master's methods (exact names); an argument count a method does not take is not
    // handled. Other names go to the common methods.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The master's method names; none of the service object's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    // The service object's chain: its settings come after the common names.
    const std::type_info& CommonChainClass() const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;

    // Writes the execute file of the date's day from this master; nothing is reported.
    void MakeExecute(const platform::OleDate& date) const;

protected:
    // The stub's threads end while this object is whole: they reach its virtual functions.
    ~CNPMasterSchedule() override { CNScheduleStub::Stop(); }

private:
    // The method families; each answers false when the name is not one of its methods.
    bool CallCalendarMethod(int method, const ScriptArgs& args, CNValue& result);
    bool CallGroupMethod(int method, const ScriptArgs& args, CNValue& result);
    bool CallPatternMethod(int method, const ScriptArgs& args, CNValue& result);
    bool CallDeviceMethod(int method, const ScriptArgs& args, CNValue& result);
};

}  // namespace schedule
