// CNPExternalAlarmGrid: the class binding, its property table, connection, heartbeat draining,
// status panel, function context, state-monitor tags and login handling.
// Not here: the rows and methods of the alarm grid (alarm_grid*.cpp).
#include "alarms/grid/external_alarm_grid.h"

#include <array>

#include "alarms/client/alarm_server_interface.h"
#include "controls/in_place_edit.h"
#include "core/object_class_registrations.h"
#include "objects/bind_tag_server.h"
#include "objects/property_types.h"
#include "objects/script_method_table.h"
#include "objects/style_font.h"
#include "objects/view_connection_point.h"
#include "platform/device_context.h"

namespace alarms {

bool BindAlarmGridClasses() {
    return core::BindObjectClass(u"RemoteAlarmGrid", core::MakeStandardFactory<CNPExternalAlarmGrid>);
}

}  // namespace alarms

namespace {

using namespace objects::method_shape;

using platform::String;
namespace PropType = objects::PropType;

// One row of the table: an alarm row with its own type, or (type 0) the grid control's row of
// that name.
struct Row {
    const char16_t* category;
    const char16_t* name;
    uint32_t type;
    const char16_t* choices;
};

constexpr uint32_t kGridRow = 0;

constexpr std::array<Row, CNPExternalAlarmGrid::kAlarmPropertyCount> kRows{{
    {u"Basic", u"Name", kGridRow, nullptr},
    {u"Basic", u"Comment", kGridRow, nullptr},
    {u"Basic", u"EditLock", kGridRow, nullptr},
    {u"Basic", u"Visible", kGridRow, nullptr},
    {u"Basic", u"Enabled", kGridRow, nullptr},
    {u"Basic", u"EnabledInput", kGridRow, nullptr},
    {u"Basic", u"Focusable", kGridRow, nullptr},
    {u"Basic", u"TabStop", kGridRow, nullptr},
    {u"Basic", u"TabIndex", kGridRow, nullptr},
    {u"Basic", u"MaskOutputBindTillInput", kGridRow, nullptr},
    {u"Basic", u"TranslationProp", kGridRow, nullptr},
    {u"Alarm", u"AlarmClientType", PropType::kEnum, CNPAlarmGrid::kClientTypeChoices},
    {u"Alarm", u"AlarmLayout", PropType::kMultiLineString, nullptr},
    {u"Alarm", u"AlarmTextColor", PropType::kMultiLineString, nullptr},
    {u"Alarm", u"AlarmFillColor", PropType::kMultiLineString, nullptr},
    {u"Alarm", u"AlarmBlink", PropType::kMultiLineString, nullptr},
    {u"Alarm", u"AlarmHeader", PropType::kBool, nullptr},
    {u"Alarm", u"AlarmBlinkRow", PropType::kInteger, nullptr},
    {u"Alarm", u"AlarmBlinkColor", PropType::kColor, nullptr},
    {u"Alarm", u"AlarmStateMonitor", PropType::kMultiLineString, nullptr},
    {u"Alarm", u"AlarmNewIsTop", PropType::kBool, nullptr},
    {u"Alarm", u"DateTimeFormat", PropType::kDateTimeFormat, nullptr},
    {u"Alarm", u"TypeTextNew", PropType::kString, nullptr},
    {u"Alarm", u"TypeTextAck", PropType::kString, nullptr},
    {u"Alarm", u"TypeTextRecover", PropType::kString, nullptr},
    {u"Alarm", u"TypeTextChange", PropType::kString, nullptr},
    {u"Fill", u"RecordFillColor", PropType::kColor, nullptr},
    {u"AlarmServer", u"AlarmServer", PropType::kString, nullptr},
    {u"Text", u"TextFont", kGridRow, nullptr},
    {u"Text", u"TextPaddingLeft", kGridRow, nullptr},
    {u"Text", u"TextPaddingRight", kGridRow, nullptr},
    {u"Cell", u"DefaultHeight", kGridRow, nullptr},
    {u"Header", u"HeaderFillColor", PropType::kColor, nullptr},
    {u"Header", u"HeaderTextColor", PropType::kColor, nullptr},
    {u"Select", u"SelectArea", kGridRow, nullptr},
    {u"Select", u"SelectType", kGridRow, nullptr},
    {u"Select", u"SelectBorderColor", kGridRow, nullptr},
    {u"Select", u"SelectFillColor", kGridRow, nullptr},
    {u"Select", u"CursorFillColor", kGridRow, nullptr},
    {u"Select", u"SelectHold", kGridRow, nullptr},
    {u"Select", u"SelectMultiple", kGridRow, nullptr},
    {u"Scroll", u"HorizontalScroll", kGridRow, nullptr},
    {u"Scroll", u"VerticalScroll", kGridRow, nullptr},
    {u"Scroll", u"ScrollToLast", kGridRow, nullptr},
    {u"Scroll", u"ScrollArrowColor", kGridRow, nullptr},
    {u"Scroll", u"ScrollBarColor", kGridRow, nullptr},
    {u"Scroll", u"ScrollButtonColor", kGridRow, nullptr},
    {u"Scroll", u"ScrollButtonSize", kGridRow, nullptr},
    {u"Scroll", u"ScrollBorderStyle", kGridRow, nullptr},
    {u"Scroll", u"ScrollMaxWidth", kGridRow, nullptr},
    {u"Scroll", u"ScrollMinWidth", kGridRow, nullptr},
    {u"Grid", u"Grid", kGridRow, nullptr},
    {u"Grid", u"GridBorderX", kGridRow, nullptr},
    {u"Grid", u"GridBorderY", kGridRow, nullptr},
    {u"Grid", u"GridCellX", kGridRow, nullptr},
    {u"Grid", u"GridCellY", kGridRow, nullptr},
    {u"Grid", u"GridHeaderX", kGridRow, nullptr},
    {u"Grid", u"GridHeaderY", kGridRow, nullptr},
    {u"Resize", u"ResizeCol", kGridRow, nullptr},
    {u"Resize", u"ResizeRow", kGridRow, nullptr},
    {u"Resize", u"ResizeArea", kGridRow, nullptr},
    {u"Border", u"Border", kGridRow, nullptr},
    {u"Border", u"BorderColor", kGridRow, nullptr},
    {u"Border", u"BorderStyle", kGridRow, nullptr},
    {u"Fill", u"Fill", kGridRow, nullptr},
    {u"Fill", u"FillColor", kGridRow, nullptr},
    {u"Fill", u"FillStyle", kGridRow, nullptr},
    {u"Position", u"Top", kGridRow, nullptr},
    {u"Position", u"Left", kGridRow, nullptr},
    {u"Position", u"Height", kGridRow, nullptr},
    {u"Position", u"Width", kGridRow, nullptr},
    {u"Position", u"AutoResizeX", kGridRow, nullptr},
    {u"Position", u"AutoResizeY", kGridRow, nullptr},
    {u"Position", u"CenterX", kGridRow, nullptr},
    {u"Position", u"CenterY", kGridRow, nullptr},
    {u"Position", u"MouseX", kGridRow, nullptr},
    {u"Position", u"MouseY", kGridRow, nullptr},
    {u"State", u"StFocusIn", kGridRow, nullptr},
    {u"State", u"StMouseIn", kGridRow, nullptr},
    {u"State", u"StMouseL", kGridRow, nullptr},
    {u"State", u"StMouseR", kGridRow, nullptr},
    {u"State", u"StMouseM", kGridRow, nullptr},
    {u"Tooltip", u"ToolTipType", kGridRow, nullptr},
    {u"Tooltip", u"ToolTipX", kGridRow, nullptr},
    {u"Tooltip", u"ToolTipY", kGridRow, nullptr},
    {u"Tooltip", u"ToolTipText", kGridRow, nullptr},
    {u"Library", u"EnabledLibrary", kGridRow, nullptr},
    {u"Library", u"LibrarySet", kGridRow, nullptr},
    {u"Library", u"LibraryClass", kGridRow, nullptr},
    {u"Library", u"LibraryName", kGridRow, nullptr},
    {u"Library", u"LibraryGroup", kGridRow, nullptr},
    {u"Library", u"LibraryComment", kGridRow, nullptr},
    {u"Library", u"LibrarySample", kGridRow, nullptr},
    {u"Library", u"LibraryHelp", kGridRow, nullptr},
    {u"Library", u"LibraryVer", kGridRow, nullptr},
    {u"Library", u"Customize", kGridRow, nullptr},
}};

// The remote grid's own names, after the alarm grid's and the connection's.
enum class RemoteGridName { kAlarmServer, kAlarmStateMonitor, kCount };
constexpr auto kRemoteGridNames = objects::MakeNameIndex<RemoteGridName>({
    {RemoteGridName::kAlarmServer, u"AlarmServer"},
    {RemoteGridName::kAlarmStateMonitor, u"AlarmStateMonitor"},
});

// The remote grid's own method, before the alarm grid's.
enum class Method { kConnect, kCount };
constexpr auto kMethodNames = objects::MakeMethodTable<Method>({
    {Method::kConnect, u"Connect", 0, kAny, kConnecting},
});

}  // namespace

// ---- Construction

CNPExternalAlarmGrid::CNPExternalAlarmGrid() { SetAlarmClient(this); }

CNPExternalAlarmGrid::~CNPExternalAlarmGrid() {
    CNExternalAlarmClient::CancelSubscribe();
    CNExternalAlarmClient::Disconnect();
    // The column parsers read through the client part: stop them while it still lives.
    ClearAlarmLayout();
    SetAlarmClient(nullptr);
}

String CNPExternalAlarmGrid::GetClassName() { return String(u"RemoteAlarmGrid"); }

const std::type_info& CNPExternalAlarmGrid::CommonChainClass() const { return typeid(CNPExternalAlarmGrid); }

// ---- Tables

int32_t CNPExternalAlarmGrid::GetPropertyTableSize() { return kAlarmPropertyCount; }

const CNObject::PROPERTYINFO* CNPExternalAlarmGrid::GetPropertyTable() {
    static const std::array<PROPERTYINFO, kAlarmPropertyCount> table = [this] {
        const PROPERTYINFO* grid = CNPAlarmGrid::GetPropertyTable();
        const int32_t gridSize = grid ? CNPAlarmGrid::GetPropertyTableSize() : 0;
        std::array<PROPERTYINFO, kAlarmPropertyCount> rows{};
        for (size_t i = 0; i < kRows.size(); ++i) {
            const Row& row = kRows[i];
            rows[i] = PROPERTYINFO{row.category, row.name, row.type, row.choices, 1, 1, 0};
            if (row.type != kGridRow) continue;
            rows[i].type = PropType::kString;  // until the grid's own row is found
            for (int32_t g = 0; g < gridSize; ++g) {
                if (grid[g].name && std::u16string_view(grid[g].name) == row.name) {
                    rows[i] = grid[g];
                    break;
                }
            }
        }
        return rows;
    }();
    return table.data();
}

// ---- Properties

bool CNPExternalAlarmGrid::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPAlarmGrid::SetPropertyByName(name, value)) return true;
    if (SetConnectionProperty(name, value)) return true;
    switch (kRemoteGridNames.Lookup(name).value_or(RemoteGridName::kCount)) {
        case RemoteGridName::kAlarmServer:
            GetSettings().alarmServer = value.GetTextOrEmpty(0);
            break;
        case RemoteGridName::kAlarmStateMonitor:
            GetSettings().alarmStateMonitor = value.GetTextOrEmpty(0);
            break;
        case RemoteGridName::kCount:
            return false;
    }
    return true;
}

bool CNPExternalAlarmGrid::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPAlarmGrid::GetPropertyByName(mode, name, value)) return true;
    if (GetConnectionProperty(mode, name, value)) return true;
    const bool current = mode == kPropertyCurrent;
    switch (kRemoteGridNames.Lookup(name).value_or(RemoteGridName::kCount)) {
        case RemoteGridName::kAlarmServer:
            value.AssignString(current ? GetSettings().alarmServer.view() : std::u16string_view());
            break;
        case RemoteGridName::kAlarmStateMonitor:
            value.AssignString(current ? GetSettings().alarmStateMonitor.view() : std::u16string_view());
            break;
        case RemoteGridName::kCount:
            return false;
    }
    return true;
}

// ---- Methods

void CNPExternalAlarmGrid::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPAlarmGrid::ListScriptMethods(methods);
    kMethodNames.AddTo(methods);
}

bool CNPExternalAlarmGrid::TakesMethodFirst(std::u16string_view method) const {
    return kMethodNames.Contains(method) || CNPAlarmGrid::TakesMethodFirst(method);
}

bool CNPExternalAlarmGrid::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    switch (kMethodNames.Lookup(method).value_or(Method::kCount)) {
        case Method::kConnect:
            if (!Connect()) result.AssignBool(0);
            return true;
        case Method::kCount:
            return CNPAlarmGrid::CallMethod(method, arguments, result);
    }
    return false;
}

bool CNPExternalAlarmGrid::Connect() {
    INAlarmServer* stub = GetStub();
    if (!stub) return false;
    CNPViewConnectionPoint* view = GetView();
    SERVERSETTINGS* root = view ? view->GetServerSettings() : nullptr;
    net::ResolveServerSettings(GetSettings().serverSettings, root, m_connectSettings);
    const uint32_t instance = view ? static_cast<uint32_t>(view->GetBrowserInstanceId()) : 0u;
    return stub->Start(instance, GetSettings().alarmServer.view(), &m_connectSettings);
}

// ---- Heartbeat

namespace {

// Hands each drained entry to the grid's row engine.
class GridDrain final : public CNExternalAlarmClient::DrainHandler {
public:
    explicit GridDrain(CNPAlarmGrid& grid) : m_grid(grid) {}
    void HandleStart() override { m_grid.OnNotificationStart(); }
    void HandleRecord(CNExternalAlarmClient::NOTIFICATION& entry) override {
        CNValue* const* v = entry.values.data();
        m_grid.AddAlarmRecord(v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
    }
    void HandleDone(CNExternalAlarmClient::NOTIFICATION& entry) override {
        CNValue* const* v = entry.values.data();
        m_grid.FireNotificationDone(v[0], v[1], v[2], v[3], v[4], v[5]);
    }
    void HandleShutdown() override { m_grid.OnServerShutdown(); }

private:
    CNPAlarmGrid& m_grid;
};

// One heartbeat's share of a burst of notifications.
constexpr uint32_t kDrainBudgetMs = 1000;

}  // namespace

void CNPExternalAlarmGrid::OnHeartBeat() {
    GridDrain drain(*this);
    DrainNotifications(drain, kDrainBudgetMs);
    const uint32_t state = CNExternalAlarmClient::GetState();
    if (state != m_lastState) {
        m_lastState = state;
        Invalidate(0);
    }
    CNPGridObject::OnHeartBeat();
}

// ---- Drawing

std::u16string_view CNPExternalAlarmGrid::GetStatusText(uint32_t state) {
    switch (state) {
        case 0:
            return u"Not connected.";
        case 1:
            return u"Now connecting... Just a moment.";
        case 2:
            return u"Ready to subscribe.";
        case 3:
            return u"Now subscribing... Just a moment.";
        case 5:
            return u"Commnunication error. Try again?";
        case 6:
            return u"Commnunication error.";
        default:
            return {};
    }
}

void CNPExternalAlarmGrid::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX,
                                double zoomY) {
    CNPAlarmGrid::Draw(dc, viewRect, zoomX, zoomY);
    if (!dc || IsDesignMode()) return;
    const uint32_t state = CNExternalAlarmClient::GetState();
    if (state == INAlarmServer::kStateSubscribed) return;
    dc->FillRect(viewRect, 0x000000);
    const std::u16string_view text = GetStatusText(state);
    if (text.empty()) return;
    const platform::FontRecord oldFont = dc->SelectFont(controls::GetScaledLogFont(CNFont(), zoomX, zoomY));
    const uint32_t oldColor = dc->SetTextColor(0x00FF00);
    const platform::BackgroundMode oldMode = dc->SetBkMode(platform::BackgroundMode::Transparent);
    platform::Rect rect = viewRect;
    using platform::TextFormat;
    dc->DrawText(text, rect,
                 TextFormat::kCenter | TextFormat::kVCenter | TextFormat::kSingleLine | TextFormat::kNoPrefix);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
    dc->SelectFont(oldFont);
}

// ---- Client side

const BUILTINCONTEXT* CNPExternalAlarmGrid::GetFunctionContext() {
    if (!m_contextFetched || m_functionContext.NumberFormats == nullptr) {
        if (CNPViewConnectionPoint* view = GetView()) {
            m_functionContext.NumberFormats = view->GetNumberFormats();
            m_functionContext.DateTimeFormats = view->GetDateTimeFormats();
            m_functionContext.BlinkFormats = view->GetBlinkFormats();
            m_contextFetched = true;
        }
    }
    return &m_functionContext;
}

void CNPExternalAlarmGrid::OnAlarmStateChanged(STATEMONITOR* monitor, bool state) {
    if (!monitor) return;
    CNValue value(state);
    if (monitor->outputTag && m_tagServer) m_tagServer->WriteValue(monitor->outputTag, value);
    if (!monitor->stateName.IsEmpty()) {
        CNValue name(monitor->stateName.view());
        CallEvent(u"OnAlarmStateChanged", {&name, &value});
    }
}

void CNPExternalAlarmGrid::SetAlarmStateMonitor() {
    CNExternalAlarmClient::SetAlarmStateMonitor();
    CNPViewConnectionPoint* view = GetView();
    CNPTagServer* tags = view ? view->GetTagServer() : nullptr;
    for (STATEMONITOR* monitor : GetStateMonitors()) {
        if (!monitor || monitor->outputTagName.IsEmpty() || !tags) continue;
        monitor->outputTag = tags->GetTag(monitor->outputTagName.view(), 0, &m_tagSubscriber);
        if (monitor->outputTag) m_tagServer = tags;
    }
    for (STATEMONITOR* monitor : GetStateMonitors()) {
        if (!monitor) continue;
        monitor->count = 0;
        OnAlarmStateChanged(monitor, false);
    }
}

void CNPExternalAlarmGrid::ClearStateMonitors() {
    for (STATEMONITOR* monitor : GetStateMonitors()) {
        if (!monitor || !monitor->outputTag) continue;
        if (m_tagServer) m_tagServer->Unsubscribe(monitor->outputTag, &m_tagSubscriber);
        monitor->outputTag = nullptr;
    }
    CNExternalAlarmClient::ClearStateMonitors();
}

// ---- Login and attachment

void CNPExternalAlarmGrid::OnLoginChanged(int32_t loggedIn, int32_t userLevel) {
    if (INAlarmServer* stub = GetStub()) stub->SetOffline(GetLoginState() == 0);
    CNPAlarmGrid::OnLoginChanged(loggedIn, userLevel);
}

void CNPExternalAlarmGrid::OnAttach(platform::Window* window) {
    if (INAlarmServer* stub = GetStub()) stub->SetOffline(GetLoginState() == 0);
    CNPAlarmGrid::OnAttach(window);
}
