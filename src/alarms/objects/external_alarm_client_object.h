// CNPExternalAlarmClient, class id "RemoteAlarmClient": the non-visual form object through which
// scripts follow and operate the panel server's alarms. It carries the remote client part (queue,
// state monitors, stub), turns the queued notifications into script events on its heartbeat and
// writes the monitors' states to tags. Not here: the client part itself (alarms/client).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "alarms/client/alarm_client.h"
#include "net/connect_settings.h"
#include "objects/control.h"
#include "objects/tag_subscriber.h"
#include "platform/string.h"

namespace objects {
class TagServerInterface;
}

namespace alarms {

// Binds the class id "RemoteAlarmClient" to CNPExternalAlarmClient; false as
// core::BindObjectClass answers.
bool BindAlarmObjectClasses();

}  // namespace alarms

class CNPExternalAlarmClient : public CNPControl, public CNExternalAlarmClient {
public:
    static constexpr size_t kPropertyCount = 43;
    static constexpr int32_t kEventCount = 25;
    // The 40 common rows with Text, AlarmStateMonitor and AlarmServer after Basic.
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    // Both bases have a Release: the reference count's and the connection point's.
    using CNAlarmClientBase::Release;
    using CNPControl::Release;

    // The control part, the client part with its stub, the tag subscriber; not connected.
    CNPExternalAlarmClient();

    void Destroy() override { delete this; }
    // "RemoteAlarmClient".
    platform::String GetClassName() override;
    // False: a service object.
    bool IsVisual() override;
    // The name box with the Text, filled at half opacity; nothing without a device context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The 20 common events, then the five alarm events of category "Control".
    const EVENTINFO* GetEventTable() override;
    int32_t GetEventCount() override;

    // The common names first; then AlarmServer, the "PS..." connection names, AlarmStateMonitor
    // and Text, from the settings (mode 0) or their defaults. False (value untouched) otherwise.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common names first; then the same names from element 0 of the value. AlarmStateMonitor
    // is only kept: the monitors follow it at the next successful summary subscription. False
    // for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The alarm methods (exact names); an argument count outside a method's range is not
    // handled. Other names go to the common methods.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The shared client methods and the client's own; none of the control's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    // The control's chain: the client's names come after it.
    const std::type_info& CommonChainClass() const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;

    // The stub goes off-line while the login state is 0, on-line otherwise; nothing without a stub.
    void OnAttach(platform::Window* window) override;
    void OnLoginChanged(int32_t loggedIn, int32_t userLevel) override;
    // Drains the whole queue into script events, then the common heartbeat.
    void OnHeartBeat() override;

    // ---- The client side.
    // Starts the stub on the named alarm service with the settings resolved against the root's;
    // Start's answer. False without a stub.
    bool Connect() override;
    // Writes the state to the monitor's output tag and fires "OnAlarmStateChanged" when the
    // monitor has a state name.
    void OnAlarmStateChanged(STATEMONITOR* monitor, bool state) override;
    // The base rebuild, then the output tags taken and every monitor reported false once.
    void SetAlarmStateMonitor() override;
    // Releases every output tag at the tag server, then the base.
    void ClearStateMonitors() override;

    // The settings the stub was started with (resolved at the last Connect that started it).
    const CONNECTSETTINGS& GetConnectSettings() const { return m_connectSettings; }
    // The subscriber the output tags are held under.
    CNPTagServer::ServerConnectionPoint* GetTagSubscriber() { return &m_tagSubscriber; }

protected:
    // Cancels and disconnects while the object is still whole, so the output tags go back.
    ~CNPExternalAlarmClient() override;

private:
    class EventDrain;
    // The view's tag server; null without a view or when the view has none.
    objects::TagServerInterface* GetViewTagServer();
    void UpdateOffline();

    CNPTagServer::ServerConnectionPoint m_tagSubscriber;
    // What the stub reads while it is started: kept here, alive as long as the stub is.
    CONNECTSETTINGS m_connectSettings;
};
