// CNPExternalAlarmGrid, class id "RemoteAlarmGrid": the alarm grid joined with a remote alarm
// client, so one form object connects, subscribes, drains the client's queue on its heartbeat
// into rows and events, shows its connection state over the grid and drives the state monitors'
// output tags. Not here: the grid engine (alarm_grid.h) or the client part (alarms/client).
#pragma once

#include <cstdint>
#include <string_view>

#include "alarms/client/alarm_client.h"
#include "alarms/grid/alarm_grid.h"
#include "builtins/builtin_context.h"
#include "net/connect_settings.h"
#include "objects/tag_subscriber.h"

namespace alarms {

// Binds "RemoteAlarmGrid" to CNPExternalAlarmGrid; false when the binding is refused
// (core::BindObjectClass's answer).
bool BindAlarmGridClasses();

}  // namespace alarms

class CNPExternalAlarmGrid : public CNPAlarmGrid, public CNExternalAlarmClient {
public:
    static constexpr int32_t kAlarmPropertyCount = 96;

    // The alarm grid, then the client part; the grid's client is that part.
    CNPExternalAlarmGrid();

    void Destroy() override { delete this; }
    // "RemoteAlarmGrid".
    platform::String GetClassName() override;
    // Calls through this class reach the object's reference count, not the client's handles.
    using CNPAlarmGrid::Release;

    // ---- Object side.
    // "Connect" here (result false when it fails), everything else the alarm grid's.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // "Connect", then the alarm grid's names.
    bool TakesMethodFirst(std::u16string_view method) const override;
    // The grid's chain: the two header colours it takes first are none of the common names.
    const std::type_info& CommonChainClass() const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;
    // 96 rows: the alarm rows and the grid control's rows of the same names.
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The alarm grid's, then the connection properties, then "AlarmServer" and
    // "AlarmStateMonitor"; false for a name nobody knows.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The same order; the two texts are empty in default mode. False (value untouched) when unknown.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // Off-line while nobody is logged in, then the alarm grid's attachment.
    void OnAttach(platform::Window* window) override;
    // The grid, then at run time the black status panel unless subscribed.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;
    // Drains the client's queue into rows (at most about one second per beat), repaints on a
    // state change, then the grid's heartbeat.
    void OnHeartBeat() override;
    void OnLoginChanged(int32_t loggedIn, int32_t userLevel) override;

    // ---- Client side.
    // The view's number, date-time and blink tables, fetched until the first one is there.
    const BUILTINCONTEXT* GetFunctionContext() override;
    // Starts the stub with the resolved settings; false without a stub or when Start refuses.
    bool Connect() override;
    // Writes the state to the monitor's output tag, fires "OnAlarmStateChanged" for a named monitor.
    void OnAlarmStateChanged(STATEMONITOR* monitor, bool state) override;
    // The client's rebuild, then output tags subscribed and every monitor reported false.
    void SetAlarmStateMonitor() override;
    // Output tags unsubscribed, then the client's clearing.
    void ClearStateMonitors() override;

    // The text drawn over the grid for a connection state; empty for states 4 and unknown ones.
    static std::u16string_view GetStatusText(uint32_t state);
    uint32_t GetLastDrawnState() const { return m_lastState; }

protected:
    // Cancels (so the output tags are unsubscribed here), disconnects and drops the layout
    // while the client part still lives.
    ~CNPExternalAlarmGrid() override;

private:
    uint32_t m_lastState = 0;
    CNPTagServer::ServerConnectionPoint m_tagSubscriber;
    CNPTagServer* m_tagServer = nullptr;  // the server the output tags came from; not owned
    CONNECTSETTINGS m_connectSettings;
    BUILTINCONTEXT m_functionContext;
    bool m_contextFetched = false;
};
