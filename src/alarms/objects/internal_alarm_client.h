// CNInternalAlarmClient, the client that calls an in-process alarm server directly (no queue:
// the server notifies it inside its own operations), and CNPInternalAlarmClient, the form object
// that carries it (Text "DirectAlarmClient") and fires the notifications as script events.
// Not here: the server or its form object (internal_alarm_server_object.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "alarms/client/alarm_client.h"
#include "objects/control.h"
#include "platform/string.h"

class CNAlarmServer;

class CNInternalAlarmClient : public CNAlarmClientBase {
public:
    // No server, not subscribed, Text "DirectAlarmClient".
    CNInternalAlarmClient() = default;
    // Disconnects first.
    ~CNInternalAlarmClient() override;

    // Forgets the server and clears the subscribed flag.
    void OnAlarmServerShutdown() override;

    // True when a server is set.
    bool Connect() override;
    // CancelSubscribe, then the server is forgotten; true.
    bool Disconnect() override;
    // False without a server or when already subscribed; else sent, subscribed, true.
    bool SubscribeSummary(std::u16string_view filter) override;
    bool SubscribeHistorical(std::u16string_view filter, uint64_t startTime, uint32_t startInclusive, uint64_t endTime,
                             uint32_t endInclusive, uint32_t showCount, uint32_t searchCount, uint32_t option,
                             uint32_t mode) override;
    bool SubscribeRealtime(std::u16string_view filter, uint32_t showCount, uint32_t searchCount,
                           uint32_t mode) override;
    // Cancels at the server when set and subscribed; true in every case.
    bool CancelSubscribe() override;
    // False without a server or a subscription.
    bool Ack(std::u16string_view alarmId) override;
    bool AckAll() override;
    // The last error text; nothing sets it, so empty.
    platform::String GetLastError() override { return m_lastError; }

    // Stores the server (not owned) when none is set: true; false (nothing changed) otherwise
    // and for null.
    bool SetServer(CNAlarmServer* server);
    // The server; null when not connected.
    CNAlarmServer* GetServer() const { return m_server; }
    bool IsSubscribed() const { return m_subscribed != 0; }

    platform::String& GetText() { return m_text; }

private:
    // Whether a server is set and a subscription runs.
    bool CanRequest() const { return m_server && m_subscribed; }
    // Whether a subscription may be sent: a server and none running.
    bool CanSubscribe() const { return m_server && !m_subscribed; }

    platform::String m_text{u"DirectAlarmClient"};
    CNAlarmServer* m_server = nullptr;
    platform::String m_lastError;
    uint32_t m_subscribed = 0;
};

class CNPInternalAlarmClient : public CNPControl, public CNInternalAlarmClient {
public:
    static constexpr size_t kPropertyCount = 41;
    static constexpr int32_t kEventCount = 22;
    // The 40 common rows with Text after Basic.
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    using CNAlarmClientBase::Release;
    using CNPControl::Release;

    CNPInternalAlarmClient() = default;

    void Destroy() override { delete this; }
    // "DirectAlarmClient".
    platform::String GetClassName() override;
    // False: a service object.
    bool IsVisual() override;
    // The name box with the Text, filled at half opacity; nothing without a device context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The 20 common events, "OnAlarmNotification" and "OnAlarmNotificationDone".
    const EVENTINFO* GetEventTable() override;
    int32_t GetEventCount() override;
    // The common names, then (mode 0 only) Text; false (value untouched) otherwise.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common names, then Text; false for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The shared client methods and Connect with exactly one "DirectAlarmServer" object; other
    // names go to the common methods.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The shared client methods and "Connect"; none of the control's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    // The control's chain: "Text" comes after it.
    const std::type_info& CommonChainClass() const override;

    // The seven values become the current record (walk flag kept); the event fires at once.
    void OnAlarmNotification(CNValue* type, CNValue* date, CNValue* alarmId, CNValue* bRecovered, CNValue* bAcked,
                             CNValue* comments, CNValue* bBrandNew) override;
    // The six values fill the current record's first places (the seventh cleared); the event
    // fires at once.
    void OnAlarmNotificationDone(CNValue* bComplete, CNValue* showRecordCnt, CNValue* searchRecordCnt,
                                 CNValue* actualShowRecordCnt, CNValue* actualSearchRecordCnt,
                                 CNValue* lastRecordDate) override;

protected:
    ~CNPInternalAlarmClient() override = default;
};
