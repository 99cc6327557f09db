// CNDemandStub: the client side of the panel server's demand service (client kind 12): the
// demand master up and down as its XML file, the demand commands, and the service's pushed
// notifications decoded on the transport's event thread and handed to a ConnectionPoint there.
// Not here: what the Demand object does with them (demand_object.h).
#pragma once

#include <cstdint>
#include <mutex>

#include "core/value.h"
#include "platform/string.h"
#include "schedule/master_service_stub.h"

namespace demand {

class CDemandMaster;

class CNDemandStub : public CNMasterServiceStub {
public:
    static constexpr uint8_t kClientKind = 12;

    // The listener of the pushed notifications, called on the event thread. The values are the
    // stub's for the call (a listener that keeps one takes a reference of its own).
    class ConnectionPoint {
    public:
        virtual ~ConnectionPoint() = default;
        virtual void OnDemandStart(uint32_t start) { (void)start; }
        virtual void OnDemandStartAlarm(uint32_t start) { (void)start; }
        // masterPath names a new temporary file with the master; it is the listener's to read and
        // remove (a listener that does neither has it removed here).
        virtual void OnDemandInitialize(uint32_t start, uint64_t startTime, const platform::String& masterPath,
                                        CNValue* dataCount, CNValue* dateTime, CNValue* data, uint32_t hasEstimate,
                                        double estimate, double max);
        virtual void OnDemandValueChanged(CNValue* dataCount, CNValue* dateTime, CNValue* data, uint32_t hasEstimate,
                                          double estimate) {
            (void)dataCount, (void)dateTime, (void)data, (void)hasEstimate, (void)estimate;
        }
        virtual void OnDemandAlarmStateChanged(uint32_t count, CNValue* id, CNValue* name, CNValue* state) {
            (void)count, (void)id, (void)name, (void)state;
        }
    };

    CNDemandStub() = default;
    // Stops the stub and waits for a delivery in progress.
    ~CNDemandStub() override;

    platform::String GetServerName() const override { return platform::String(u"demand server"); }
    uint8_t GetClientKind() const override { return kClientKind; }
    // A pushed packet (event thread): decoded and handed to the listener; ignored without one,
    // with another name, a non-zero error code or fewer bytes than its fields need.
    void OnReceivePacket(CNPacketHolder& holder) override;

    // The master as a temporary file uploaded with "SaveMaster" (removed afterwards).
    bool SaveMaster(const CDemandMaster* master);
    // "LoadMaster" into a temporary file read into the master (removed afterwards).
    bool LoadMaster(CDemandMaster* master);

    // Null ignores notifications; setting waits for a delivery in progress.
    void SetCallback(ConnectionPoint* callback);
    // Whether Start opens the event connection on which notifications arrive.
    void SetEventConnection(bool on) { m_eventFlag = on ? 1 : 0; }

private:
    std::mutex m_deliveryMutex;  // held while a notification is delivered
    ConnectionPoint* m_callback = nullptr;
};

}  // namespace demand
