// CNScheduleStub: the client side of the panel server's schedule service (client kind 10): the
// master schedule up and down as its XML file, manual controls, and the service's pushed
// notifications handed to a ConnectionPoint on the transport's event thread.
// Not here: what the scheduler does with the notifications (scheduler_object.h).
#pragma once

#include <cstdint>
#include <mutex>

#include "schedule/master_service_stub.h"

namespace schedule {

class CMasterSchedule;

class CNScheduleStub : public CNMasterServiceStub {
public:
    static constexpr uint8_t kClientKind = 10;

    // The listener of the pushed notifications. Pointers are valid during the call only.
    class ConnectionPoint {
    public:
        virtual ~ConnectionPoint() = default;
        virtual void OnSchedulerStart(uint32_t value) { (void)value; }
        virtual void OnSchedulerStateChanged(uint32_t state) { (void)state; }
        // The path of a temporary execute file, removed once the call returns.
        virtual void OnSchedulerChanged(const platform::String& path) { (void)path; }
        virtual void OnSchedulerGroupStateChanged(uint32_t count, const uint32_t* ids, const uint32_t* states) {
            (void)count, (void)ids, (void)states;
        }
        virtual void OnSchedulerGroupEnableChanged(uint32_t count, const uint32_t* ids, const uint32_t* values) {
            (void)count, (void)ids, (void)values;
        }
        virtual void OnSchedulerManualControlDone(const platform::String& type, uint32_t result,
                                                  const platform::String& message) {
            (void)type, (void)result, (void)message;
        }
    };

    CNScheduleStub() = default;
    // Stops the stub and waits for a delivery in progress.
    ~CNScheduleStub() override;

    platform::String GetServerName() const override { return platform::String(u"schedule server"); }
    uint8_t GetClientKind() const override { return kClientKind; }
    // The base's request with the connect value after the service name.
    void WriteConnectRequest(CNPacketHolder& holder, CNDAPacketCreatorSimple& creator) override;
    // A pushed packet (event thread): decoded and handed to the listener; ignored without one,
    // with another name, a non-zero error code or fewer bytes than its counts say.
    void OnReceivePacket(CNPacketHolder& holder) override;

    // The master as a temporary file uploaded with "SaveMaster" (removed afterwards).
    bool SaveMaster(const CMasterSchedule* master);
    // "LoadMaster" into a temporary file read into the master (removed afterwards).
    bool LoadMaster(CMasterSchedule* master);

    // Null ignores notifications; setting waits for a delivery in progress.
    void SetCallback(ConnectionPoint* callback);
    // Sent in the connect request; set before Start.
    void SetConnectValue(uint32_t value) { m_connectValue = value; }
    uint32_t GetConnectValue() const { return m_connectValue; }
    // Whether Start opens the event connection on which notifications arrive.
    void SetEventConnection(bool on) { m_eventFlag = on ? 1 : 0; }

private:
    std::mutex m_deliveryMutex;  // held while a notification is delivered
    ConnectionPoint* m_callback = nullptr;
    uint32_t m_connectValue = 0;
};

}  // namespace schedule
