// CNPScheduler, class "Scheduler": the form object through which scripts follow the schedule
// server's day. It keeps the day's execute groups the server sends, takes the pushed
// notifications on the transport's thread, raises them as script events in its heartbeat, and
// sends manual controls and device queries. Not here: the stub (schedule_stub.h).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string_view>

#include "base/critical.h"
#include "platform/string.h"
#include "schedule/groups.h"
#include "schedule/schedule_stub.h"
#include "schedule/service_object.h"

namespace schedule {

// Binds "Scheduler" and "ScheduleMaster" to their classes; false when a binding fails.
bool BindScheduleObjectClasses();

class CNPScheduler : public CNPScheduleServiceObject, public CNScheduleStub::ConnectionPoint {
public:
    static constexpr int32_t kEventCount = 26;
    // The connect value a scheduler sends.
    static constexpr uint32_t kConnectValue = 15;

    // Not connected, no execute groups; the stub opens the event connection when it connects.
    CNPScheduler();

    // "Scheduler".
    platform::String GetClassName() override;
    // The 20 common events, then the six scheduler events of category "Control".
    const EVENTINFO* GetEventTable() override;
    int32_t GetEventCount() override { return kEventCount; }
    // The scheduler's methods (exact names); an argument count a method does not take is not
    // handled. Other names go to the common methods.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The scheduler's method names; none of the service object's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    // The service object's chain: its settings come after the common names.
    const std::type_info& CommonChainClass() const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;
    // The pending events in their order, then the common heartbeat.
    void OnHeartBeat() override;

    // ---- Notifications (transport's event thread).
    void OnSchedulerStart(uint32_t value) override;
    void OnSchedulerStateChanged(uint32_t state) override;
    void OnSchedulerChanged(const platform::String& path) override;
    void OnSchedulerGroupStateChanged(uint32_t count, const uint32_t* ids, const uint32_t* states) override;
    void OnSchedulerGroupEnableChanged(uint32_t count, const uint32_t* ids, const uint32_t* values) override;
    void OnSchedulerManualControlDone(const platform::String& type, uint32_t result,
                                      const platform::String& message) override;

    // The number of execute groups now.
    int32_t GetGroupCount();

protected:
    // The stub's threads end while this object is whole: they reach its virtual functions.
    ~CNPScheduler() override { CNScheduleStub::Stop(); }

private:
    struct RESULT {
        platform::String type;
        uint32_t result = 0;
        platform::String message;
    };
    bool CallManualControl(bool wait, const ScriptArgs& args, CNValue& result);
    // Sets "Active" (or "Enable") of the groups the ids name where it differs, clearing their
    // reported marks and setting the pending flag.
    void ApplyGroupChanges(uint32_t count, const uint32_t* ids, const uint32_t* values, bool enableChanges);
    // Raises the group events whose reported mark is clear (lock held only between events).
    void RaiseGroupEvents(bool enableEvents);

    CExecuteGroups m_groups;
    // The execute groups, the flags and the hand-over values, between the event thread and the
    // user-interface thread. Never held while a script event runs.
    CQCriticalHandle m_lock;
    uint32_t m_changedPending = 0;
    uint32_t m_groupStatePending = 0;
    uint32_t m_groupEnablePending = 0;
    uint32_t m_stateValue = 0;
    uint32_t m_statePending = 0;
    uint32_t m_startValue = 0;
    uint32_t m_startPending = 0;
    std::mutex m_queueMutex;  // the result queue only
    std::deque<RESULT> m_results;
};

}  // namespace schedule
