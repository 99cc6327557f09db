// The in-process alarm client's requests and the form object that fires its notifications as
// script events. Not here: the in-process server (alarms/server) or its form object.
#include "alarms/objects/internal_alarm_client.h"

#include "alarms/objects/alarm_object_args.h"
#include "alarms/objects/internal_alarm_server_object.h"
#include "alarms/server/alarm_server.h"
#include "objects/draw_helpers.h"
#include "objects/property_types.h"

namespace {

using namespace objects::PropType;

constexpr std::array<CNObject::PROPERTYINFO, 1> kClientRows{{
    {u"Text", u"Text", kString, nullptr, 1, 1, 0},
}};

constexpr std::u16string_view kRecordEvent = u"OnAlarmNotification";
constexpr std::u16string_view kDoneEvent = u"OnAlarmNotificationDone";
constexpr std::u16string_view kServerClassName = u"DirectAlarmServer";

// Splits a FILETIME into the low and high words the server takes.
uint32_t Low(uint64_t time) { return static_cast<uint32_t>(time); }
uint32_t High(uint64_t time) { return static_cast<uint32_t>(time >> 32); }

}  // namespace

// ---- CNInternalAlarmClient

CNInternalAlarmClient::~CNInternalAlarmClient() { CNInternalAlarmClient::Disconnect(); }

void CNInternalAlarmClient::OnAlarmServerShutdown() {
    m_server = nullptr;
    m_subscribed = 0;
}

bool CNInternalAlarmClient::Connect() { return m_server != nullptr; }

bool CNInternalAlarmClient::Disconnect() {
    CancelSubscribe();
    m_server = nullptr;
    return true;
}

bool CNInternalAlarmClient::SubscribeSummary(std::u16string_view filter) {
    if (!CanSubscribe()) return false;
    m_server->SubscribeSummary(this, platform::String(filter));
    // A handler may have stopped the server inside the call: then the client holds none.
    if (m_server) m_subscribed = 1;
    return true;
}

bool CNInternalAlarmClient::SubscribeHistorical(std::u16string_view filter, uint64_t startTime, uint32_t startInclusive,
                                                uint64_t endTime, uint32_t endInclusive, uint32_t showCount,
                                                uint32_t searchCount, uint32_t option, uint32_t mode) {
    if (!CanSubscribe()) return false;
    m_server->SubscribeHistorical(this, platform::String(filter), Low(startTime), High(startTime), startInclusive,
                                  Low(endTime), High(endTime), endInclusive, showCount, searchCount, option, mode);
    // A handler may have stopped the server inside the call: then the client holds none.
    if (m_server) m_subscribed = 1;
    return true;
}

bool CNInternalAlarmClient::SubscribeRealtime(std::u16string_view filter, uint32_t showCount, uint32_t searchCount,
                                              uint32_t mode) {
    if (!CanSubscribe()) return false;
    m_server->SubscribeRealtime(this, platform::String(filter), showCount, searchCount, mode);
    // A handler may have stopped the server inside the call: then the client holds none.
    if (m_server) m_subscribed = 1;
    return true;
}

bool CNInternalAlarmClient::CancelSubscribe() {
    if (CanRequest()) {
        m_server->CancelSubscribe(this);
        m_subscribed = 0;
    }
    return true;
}

bool CNInternalAlarmClient::Ack(std::u16string_view alarmId) {
    if (!CanRequest()) return false;
    m_server->Ack(platform::String(alarmId));
    return true;
}

bool CNInternalAlarmClient::AckAll() {
    if (!CanRequest()) return false;
    m_server->AckAll();
    return true;
}

bool CNInternalAlarmClient::SetServer(CNAlarmServer* server) {
    if (m_server || !server) return false;
    m_server = server;
    return true;
}

// ---- CNPInternalAlarmClient

const std::array<CNObject::PROPERTYINFO, CNPInternalAlarmClient::kPropertyCount>
    CNPInternalAlarmClient::kPropertyTable = objects::MakeClassPropertyTable(kClientRows);

platform::String CNPInternalAlarmClient::GetClassName() { return platform::String(u"DirectAlarmClient"); }

const std::type_info& CNPInternalAlarmClient::CommonChainClass() const { return typeid(CNPInternalAlarmClient); }

bool CNPInternalAlarmClient::IsVisual() { return false; }

void CNPInternalAlarmClient::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX,
                                  double zoomY) {
    if (dc) DrawObjectNameBox(*dc, viewRect, zoomX, zoomY, GetText().view(), true, 0.5);
}

int32_t CNPInternalAlarmClient::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPInternalAlarmClient::GetPropertyTable() { return kPropertyTable.data(); }

const CNObject::EVENTINFO* CNPInternalAlarmClient::GetEventTable() {
    static const std::array<EVENTINFO, kEventCount> table = [this] {
        std::array<EVENTINFO, kEventCount> events{};
        const EVENTINFO* common = CNPControl::GetEventTable();
        for (size_t i = 0; i < 20; ++i) events[i] = common[i];
        events[20] = {u"Control", kRecordEvent.data(), alarms::kRecordEventParameters};
        events[21] = {u"Control", kDoneEvent.data(), alarms::kDoneEventParameters};
        return events;
    }();
    return table.data();
}

int32_t CNPInternalAlarmClient::GetEventCount() { return kEventCount; }

bool CNPInternalAlarmClient::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    if (mode != kPropertyCurrent || name != u"Text") return false;
    value.SetString(GetText().view());
    return true;
}

bool CNPInternalAlarmClient::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPControl::SetPropertyByName(name, value)) return true;
    if (name != u"Text") return false;
    GetText() = value.GetText(0);
    return true;
}

bool CNPInternalAlarmClient::TakesMethodFirst(std::u16string_view method) const {
    return alarms::IsSharedClientMethod(method) || method == u"Connect" || CNPControl::TakesMethodFirst(method);
}

bool CNPInternalAlarmClient::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    const alarms::ScriptArguments args(arguments);
    if (alarms::IsSharedClientMethod(method)) return alarms::CallSharedClientMethod(*this, method, args, result);
    if (method != u"Connect") return CNPControl::CallMethod(method, arguments, result);
    if (args.Count() != 1) return false;
    const CNValue* argument = args.At(0);
    auto* object = dynamic_cast<CNObject*>(argument ? argument->GetObject(0) : nullptr);
    auto* server = object && object->GetClassName().view() == kServerClassName
                       ? dynamic_cast<CNPInternalAlarmServer*>(object)
                       : nullptr;
    const bool ok = server && SetServer(server) && CNInternalAlarmClient::Connect();
    if (!ok) result.SetBool(0);
    return true;
}

void CNPInternalAlarmClient::OnAlarmNotification(CNValue* type, CNValue* date, CNValue* alarmId, CNValue* bRecovered,
                                                 CNValue* bAcked, CNValue* comments, CNValue* bBrandNew) {
    SetCurrentRecord(type, date, alarmId, bRecovered, bAcked, comments, bBrandNew);
    CNValue* const values[] = {type, date, alarmId, bRecovered, bAcked, comments, bBrandNew};
    alarms::FireRecordEvent(*this, kRecordEvent, values, 7);
}

void CNPInternalAlarmClient::OnAlarmNotificationDone(CNValue* bComplete, CNValue* showRecordCnt,
                                                     CNValue* searchRecordCnt, CNValue* actualShowRecordCnt,
                                                     CNValue* actualSearchRecordCnt, CNValue* lastRecordDate) {
    SetCurrentRecord(bComplete, showRecordCnt, searchRecordCnt, actualShowRecordCnt, actualSearchRecordCnt,
                     lastRecordDate, nullptr);
    CNValue* const values[] = {bComplete,           showRecordCnt,         searchRecordCnt,
                               actualShowRecordCnt, actualSearchRecordCnt, lastRecordDate};
    alarms::FireRecordEvent(*this, kDoneEvent, values, 6);
}
