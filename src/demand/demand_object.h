// CNPDemand, class "Demand": the form object that follows a demand monitor of the server while a
// form shows it. It takes the pushed notifications on the transport's thread, keeps them for the
// user-interface thread, and in its heartbeat loads the master that came with an initialize and
// raises the demand events. Scripts send the demand commands; the master methods work on the
// master the server sent. Not here: the stub (demand_stub.h).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string_view>

#include "demand/demand_master_object.h"
#include "demand/demand_stub.h"
#include "platform/string.h"

namespace demand {

class CNPDemand : public CNPDemandMaster, public CNDemandStub::ConnectionPoint {
public:
    static constexpr int32_t kEventCount = 25;

    // Not connected; the stub opens the event connection when it connects.
    CNPDemand();

    // "Demand".
    platform::String GetClassName() override;
    // The 20 common events, then the five demand events of category "Control".
    const EVENTINFO* GetEventTable() override;
    int32_t GetEventCount() override { return kEventCount; }
    // The demand's own methods; "LoadMaster", "SaveMaster", "LockMaster" and "UnLockMaster" are
    // not handled; other names go to the DemandMaster's methods.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The object's method names (refused ones too), then the master's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    // The master's chain: the object adds no property of its own.
    const std::type_info& CommonChainClass() const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;
    // The start events, the queued events in arrival order, then the common heartbeat.
    void OnHeartBeat() override;

    // ---- Notifications (transport's event thread).
    void OnDemandStart(uint32_t start) override;
    void OnDemandStartAlarm(uint32_t start) override;
    void OnDemandInitialize(uint32_t start, uint64_t startTime, const platform::String& masterPath, CNValue* dataCount,
                            CNValue* dateTime, CNValue* data, uint32_t hasEstimate, double estimate,
                            double max) override;
    void OnDemandValueChanged(CNValue* dataCount, CNValue* dateTime, CNValue* data, uint32_t hasEstimate,
                              double estimate) override;
    void OnDemandAlarmStateChanged(uint32_t count, CNValue* id, CNValue* name, CNValue* state) override;

protected:
    // Stops the stub first, so no notification arrives while the queue goes.
    ~CNPDemand() override;

private:
    enum class Kind { Initialize, ValueChanged, AlarmStateChanged };
    // One queued notification: the event's arguments (one reference each) and, for an
    // initialize, its master file, removed when the record goes.
    struct Record {
        Kind kind;
        CNValue* arguments[9] = {};
        platform::String masterPath;
        ~Record();
    };
    bool CallManualControl(bool wait, const schedule::ScriptArgs& args, CNValue& result);
    void Queue(std::unique_ptr<Record> record);
    void Deliver(Record& record);

    std::mutex m_queueMutex;  // the queue and the two hand-overs
    std::deque<std::unique_ptr<Record>> m_queue;
    uint32_t m_startValue = 0;
    uint32_t m_startPending = 0;
    uint32_t m_startAlarmValue = 0;
    uint32_t m_startAlarmPending = 0;
};

}  // namespace demand
