// INAlarmServer: what an alarm client asks of the alarm service it is connected to (start, stop,
// subscriptions, acknowledgements, the master information), and the factory of the remote stub
// that implements it over the packet protocol. Not here: the stub's own fields and threads
// (external_alarm_server_stub.h) or the in-process server.
#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>

#include "platform/string.h"

class CNAlarmClient;
class CNValue;
struct CONNECTSETTINGS;

class INAlarmServer {
public:
    // Connection states of GetState.
    static constexpr uint32_t kStateStopped = 0;
    static constexpr uint32_t kStateConnecting = 1;
    static constexpr uint32_t kStateConnected = 2;
    static constexpr uint32_t kStateSubscribing = 3;
    static constexpr uint32_t kStateSubscribed = 4;

    // No count is set: the service delivers or searches every record.
    static constexpr uint32_t kNoLimit = 0xFFFFFFFFu;

    INAlarmServer() = default;
    INAlarmServer(const INAlarmServer&) = delete;
    INAlarmServer& operator=(const INAlarmServer&) = delete;

    // Stores the sink that receives the notifications (not owned); null stops the delivery.
    virtual void SetConnectionPoint(CNAlarmClient* sink) { m_sink.store(sink, std::memory_order_release); }
    // Starts the link to the named service with the owner's settings (borrowed: the owner keeps
    // them alive until Delete). True here.
    virtual bool Start(uint32_t clientNumber, std::u16string_view serviceName, CONNECTSETTINGS* settings) {
        (void)clientNumber, (void)serviceName, (void)settings;
        return true;
    }
    // Takes the link off-line (no reconnecting by itself) or back on-line. Nothing here.
    virtual void SetOffline(bool offline) { (void)offline; }
    // Ends the link, keeping the stored subscription. True here.
    virtual bool Stop() { return true; }
    // Each subscription is stored and sent; false (last error set) when refused. True here.
    virtual bool SubscribeSummary(std::u16string_view filter) {
        (void)filter;
        return true;
    }
    // Times are UTC FILETIMEs; a count of kNoLimit sets no limit. True here.
    virtual bool SubscribeHistorical(std::u16string_view filter, uint64_t fromTime, uint32_t fromInclusive,
                                     uint64_t toTime, uint32_t toInclusive, uint32_t maxShow, uint32_t maxSearch,
                                     uint32_t option, uint32_t mode) {
        (void)filter, (void)fromTime, (void)fromInclusive, (void)toTime, (void)toInclusive, (void)maxShow,
            (void)maxSearch, (void)option, (void)mode;
        return true;
    }
    // True here.
    virtual bool SubscribeRealtime(std::u16string_view filter, uint32_t maxShow, uint32_t maxSearch, uint32_t mode) {
        (void)filter, (void)maxShow, (void)maxSearch, (void)mode;
        return true;
    }
    // Forgets the stored subscription. True here.
    virtual bool CancelSubscribe() { return true; }
    // Acknowledges one alarm; false (last error set) when refused. True here.
    virtual bool Ack(std::u16string_view alarmId) {
        (void)alarmId;
        return true;
    }
    // Acknowledges the alarms of a page value (borrowed). True here.
    virtual bool AckPage(CNValue* page) {
        (void)page;
        return true;
    }
    // True here.
    virtual bool AckAll() { return true; }
    // Fires an alarm's condition; the values are borrowed and may be null (sent empty). True here.
    virtual bool FireAlarm(std::u16string_view alarmId, uint32_t condition, CNValue* value1, CNValue* value2) {
        (void)alarmId, (void)condition, (void)value1, (void)value2;
        return true;
    }
    // True here.
    virtual bool RefreshServer() { return true; }
    // Reads master records into result and their count into resultCount; both untouched on
    // failure. True here (nothing filled).
    virtual bool GetAlarmMasterInfo(std::u16string_view text1, std::u16string_view text2, CNValue* value,
                                    CNValue* result, uint32_t number1, uint32_t number2, uint32_t* resultCount) {
        (void)text1, (void)text2, (void)value, (void)result, (void)number1, (void)number2, (void)resultCount;
        return true;
    }
    // One of the kState... numbers; kStateStopped here.
    virtual uint32_t GetState() const { return kStateStopped; }
    // A copy of the text of the last failure; empty before the first and here.
    virtual platform::String GetLastError() const { return platform::String(); }
    // Destroys and frees the object; the pointer is dead afterwards.
    virtual void Delete() = 0;

    // The sink set last; null before SetConnectionPoint.
    CNAlarmClient* GetConnectionPoint() const { return m_sink.load(std::memory_order_acquire); }

protected:
    virtual ~INAlarmServer() = default;

private:
    // Read on the transport's threads, set on the owner's.
    std::atomic<CNAlarmClient*> m_sink{nullptr};
};

// A new remote stub (CNExternalAlarmServerStub) as its interface, its worker already running;
// null when it cannot be made. The caller frees it with Delete.
INAlarmServer* CreateExternalAlarmServerStub();
