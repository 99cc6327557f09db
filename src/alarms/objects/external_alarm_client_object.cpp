// CNPExternalAlarmClient: its tables, properties and script methods, the heartbeat that turns
// the queued notifications into events, the output tags of the state monitors and the login
// handling of the stub. Not here: the queue, the monitors' counting or the stub (alarms/client).
#include "alarms/objects/external_alarm_client_object.h"

#include <algorithm>
#include <vector>

#include "alarms/client/alarm_server_interface.h"
#include "alarms/objects/alarm_object_args.h"
#include "core/object_class_registrations.h"
#include "objects/bind_tag_server.h"
#include "objects/draw_helpers.h"
#include "objects/property_types.h"
#include "objects/script_method_table.h"
#include "objects/view_connection_point.h"
#include "tags/bind_once.h"
#include "util/global.h"

namespace {

using namespace objects::method_shape;

using namespace objects::PropType;

constexpr std::array<CNObject::PROPERTYINFO, 3> kClientRows{{
    {u"Text", u"Text", kString, nullptr, 1, 1, 0},
    {u"Alarm", u"AlarmStateMonitor", kMultiLineString, nullptr, 1, 1, 0},
    {u"AlarmServer", u"AlarmServer", kString, nullptr, 1, 1, 0},
}};

enum class ClientName { kAlarmServer, kAlarmStateMonitor, kText, kCount };
constexpr auto kClientNames = objects::MakeNameIndex<ClientName>({
    {ClientName::kAlarmServer, u"AlarmServer"},
    {ClientName::kAlarmStateMonitor, u"AlarmStateMonitor"},
    {ClientName::kText, u"Text"},
});

enum class ClientMethod { kFireAlarm, kReloadAlarmMaster, kRefreshServer, kGetAlarmMasterInfo, kConnect, kCount };
constexpr auto kClientMethods = objects::MakeMethodTable<ClientMethod>({
    {ClientMethod::kFireAlarm, u"FireAlarm", 2, 4, kConnecting},
    {ClientMethod::kReloadAlarmMaster, u"ReloadAlarmMaster", 0, kAny, kConnecting},
    {ClientMethod::kRefreshServer, u"RefreshServer", 0, kAny, kConnecting},
    {ClientMethod::kGetAlarmMasterInfo, u"GetAlarmMasterInfo", 4, 7, kConnecting},
    {ClientMethod::kConnect, u"Connect", 0, kAny, kConnecting},
});

constexpr std::u16string_view kStartEvent = u"OnAlarmNotificationStart";
constexpr std::u16string_view kRecordEvent = u"OnAlarmNotification";
constexpr std::u16string_view kDoneEvent = u"OnAlarmNotificationDone";
constexpr std::u16string_view kShutdownEvent = u"OnAlarmServerShutdown";
constexpr std::u16string_view kStateEvent = u"OnAlarmStateChanged";

}  // namespace

const std::array<CNObject::PROPERTYINFO, CNPExternalAlarmClient::kPropertyCount>
    CNPExternalAlarmClient::kPropertyTable = objects::MakeClassPropertyTable(kClientRows);

namespace alarms {

bool BindAlarmObjectClasses() {
    return core::BindObjectClass(u"RemoteAlarmClient", core::MakeStandardFactory<CNPExternalAlarmClient>);
}

}  // namespace alarms

// Hands each drained entry to the script as its event.
class CNPExternalAlarmClient::EventDrain final : public CNExternalAlarmClient::DrainHandler {
public:
    explicit EventDrain(CNPExternalAlarmClient& owner) : m_owner(owner) {}
    void HandleStart() override { m_owner.CallEvent(kStartEvent, {}); }
    void HandleRecord(NOTIFICATION& entry) override {
        CNValue* const* v = entry.values.data();
        alarms::FireRecordEvent(m_owner, kRecordEvent, v, 7);
    }
    void HandleDone(NOTIFICATION& entry) override {
        alarms::FireRecordEvent(m_owner, kDoneEvent, entry.values.data(), 6);
    }
    void HandleShutdown() override { m_owner.CallEvent(kShutdownEvent, {}); }

private:
    CNPExternalAlarmClient& m_owner;
};

CNPExternalAlarmClient::CNPExternalAlarmClient() = default;

CNPExternalAlarmClient::~CNPExternalAlarmClient() {
    // Here the overrides still run: the output tags are released at the tag server.
    CNExternalAlarmClient::CancelSubscribe();
    CNExternalAlarmClient::Disconnect();
}

platform::String CNPExternalAlarmClient::GetClassName() { return platform::String(u"RemoteAlarmClient"); }

const std::type_info& CNPExternalAlarmClient::CommonChainClass() const { return typeid(CNPExternalAlarmClient); }

bool CNPExternalAlarmClient::IsVisual() { return false; }

void CNPExternalAlarmClient::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX,
                                  double zoomY) {
    if (dc) DrawObjectNameBox(*dc, viewRect, zoomX, zoomY, GetSettings().text.view(), true, 0.5);
}

int32_t CNPExternalAlarmClient::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPExternalAlarmClient::GetPropertyTable() { return kPropertyTable.data(); }

const CNObject::EVENTINFO* CNPExternalAlarmClient::GetEventTable() {
    static const std::array<EVENTINFO, kEventCount> table = [this] {
        std::array<EVENTINFO, kEventCount> events{};
        const EVENTINFO* common = CNPControl::GetEventTable();
        for (size_t i = 0; i < 20; ++i) events[i] = common[i];
        events[20] = {u"Control", kStartEvent.data(), u""};
        events[21] = {u"Control", kRecordEvent.data(), alarms::kRecordEventParameters};
        events[22] = {u"Control", kDoneEvent.data(), alarms::kDoneEventParameters};
        events[23] = {u"Control", kShutdownEvent.data(), u""};
        events[24] = {u"Control", kStateEvent.data(), u"stateName, bState"};
        return events;
    }();
    return table.data();
}

int32_t CNPExternalAlarmClient::GetEventCount() { return kEventCount; }

bool CNPExternalAlarmClient::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    const ALARMCLIENTSETTINGS& from = mode == kPropertyCurrent ? GetSettings() : GetDefaultSettings();
    switch (kClientNames.Lookup(name).value_or(ClientName::kCount)) {
        case ClientName::kAlarmServer:
            value.SetString(from.alarmServer.view());
            return true;
        case ClientName::kAlarmStateMonitor:
            value.SetString(from.alarmStateMonitor.view());
            return true;
        case ClientName::kText:
            value.SetString(from.text.view());
            return true;
        case ClientName::kCount:
            break;
    }
    return GetConnectionProperty(mode, name, value);
}

bool CNPExternalAlarmClient::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPControl::SetPropertyByName(name, value)) return true;
    ALARMCLIENTSETTINGS& settings = GetSettings();
    switch (kClientNames.Lookup(name).value_or(ClientName::kCount)) {
        case ClientName::kAlarmServer:
            settings.alarmServer = value.GetText(0);
            return true;
        case ClientName::kAlarmStateMonitor:
            settings.alarmStateMonitor = value.GetText(0);
            return true;
        case ClientName::kText:
            settings.text = value.GetText(0);
            return true;
        case ClientName::kCount:
            break;
    }
    return SetConnectionProperty(name, value);
}

void CNPExternalAlarmClient::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPControl::ListScriptMethods(methods);
    alarms::ListSharedClientMethods(methods);
    kClientMethods.AddTo(methods);
}

bool CNPExternalAlarmClient::TakesMethodFirst(std::u16string_view method) const {
    return alarms::IsSharedClientMethod(method) || kClientMethods.Contains(method) ||
           CNPControl::TakesMethodFirst(method);
}

bool CNPExternalAlarmClient::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    const alarms::ScriptArguments args(arguments);
    const size_t count = args.Count();
    // The engine hands the result in holding true; a refusal turns it false.
    auto answer = [&result](bool ok) {
        if (!ok) result.SetBool(0);
        return true;
    };
    if (alarms::IsSharedClientMethod(method)) return alarms::CallSharedClientMethod(*this, method, args, result);
    switch (kClientMethods.Lookup(method).value_or(ClientMethod::kCount)) {
        case ClientMethod::kFireAlarm: {
            if (count < 2 || count > 4) return false;
            return answer(FireAlarm(args.Text(0).view(), alarms::UnsignedArgument(args.At(1)), args.At(2), args.At(3)));
        }
        case ClientMethod::kReloadAlarmMaster:
        case ClientMethod::kRefreshServer:
            return answer(RefreshServer());
        case ClientMethod::kGetAlarmMasterInfo: {
            if (count < 4 || count > 7) return false;
            CNValue* data = args.At(3);
            if (!data) return false;
            uint32_t overMaximum = 0;
            const bool ok = GetAlarmMasterInfo(args.Text(0).view(), args.Text(1).view(), args.At(2), data,
                                               static_cast<uint32_t>(args.Integer(4)),
                                               static_cast<uint32_t>(args.Integer(5)), &overMaximum);
            if (ok && count > 6 && args.At(6)) args.At(6)->AssignBool(overMaximum != 0 ? 1 : 0);
            return answer(ok);
        }
        case ClientMethod::kConnect:
            return answer(Connect());
        case ClientMethod::kCount:
            break;
    }
    return CNPControl::CallMethod(method, arguments, result);
}

void CNPExternalAlarmClient::UpdateOffline() {
    if (INAlarmServer* stub = GetStub()) stub->SetOffline(GetLoginState() == 0);
}

void CNPExternalAlarmClient::OnAttach(platform::Window* window) {
    (void)window;
    UpdateOffline();
}

void CNPExternalAlarmClient::OnLoginChanged(int32_t loggedIn, int32_t userLevel) {
    UpdateOffline();
    CNPControl::OnLoginChanged(loggedIn, userLevel);
}

void CNPExternalAlarmClient::OnHeartBeat() {
    EventDrain drain(*this);
    DrainNotifications(drain, 0);
    CNPControl::OnHeartBeat();
}

bool CNPExternalAlarmClient::Connect() {
    INAlarmServer* stub = GetStub();
    if (!stub) return false;
    CNPViewConnectionPoint* view = GetView();
    // A started stub keeps reading the settings it was given: only a stopped one gets new ones.
    if (stub->GetState() == INAlarmServer::kStateStopped) {
        m_connectSettings = CONNECTSETTINGS();
        net::ResolveServerSettings(GetSettings().serverSettings, view ? view->GetServerSettings() : nullptr,
                                   m_connectSettings);
    }
    const uint32_t instance = view ? static_cast<uint32_t>(view->GetBrowserInstanceId()) : 0;
    return stub->Start(instance, GetSettings().alarmServer.view(), &m_connectSettings);
}

objects::TagServerInterface* CNPExternalAlarmClient::GetViewTagServer() {
    CNPViewConnectionPoint* view = GetView();
    return view ? view->GetTagServer() : nullptr;
}

void CNPExternalAlarmClient::OnAlarmStateChanged(STATEMONITOR* monitor, bool state) {
    if (!monitor) return;
    CNValue value(state);
    if (monitor->outputTag) {
        if (objects::TagServerInterface* tags = GetViewTagServer()) tags->WriteValue(monitor->outputTag, value);
    }
    if (!monitor->stateName.IsEmpty()) {
        CNValue name(monitor->stateName.view());
        CallEvent(kStateEvent, {&name, &value});
    }
}

void CNPExternalAlarmClient::SetAlarmStateMonitor() {
    CNExternalAlarmClient::SetAlarmStateMonitor();
    if (objects::TagServerInterface* tags = GetViewTagServer()) {
        for (STATEMONITOR* monitor : GetStateMonitors()) {
            if (!monitor->outputTagName.IsEmpty())
                monitor->outputTag = tags->GetTag(monitor->outputTagName.view(), 0, &m_tagSubscriber);
        }
    }
    // A handler may rebuild or clear the list; walk a copy and skip what is gone.
    const std::vector<STATEMONITOR*> monitors = GetStateMonitors();
    for (STATEMONITOR* monitor : monitors) {
        const auto& now = GetStateMonitors();
        if (std::find(now.begin(), now.end(), monitor) == now.end()) continue;
        monitor->count = 0;
        OnAlarmStateChanged(monitor, false);
    }
}

void CNPExternalAlarmClient::ClearStateMonitors() {
    objects::TagServerInterface* tags = GetViewTagServer();
    for (STATEMONITOR* monitor : GetStateMonitors()) {
        if (!monitor->outputTag) continue;
        if (tags) tags->Unsubscribe(monitor->outputTag, &m_tagSubscriber);
        monitor->outputTag = nullptr;
    }
    CNExternalAlarmClient::ClearStateMonitors();
}
