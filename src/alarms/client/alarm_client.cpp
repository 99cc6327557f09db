// The alarm client base (current record, name handles, functions) and the remote client's
// queue, requests and connection properties. The state monitors are in alarm_state_monitors.cpp;
// the placeholder reader is with the server's placeholders.
#include "alarms/client/alarm_client.h"

#include <new>

#include "alarms/client/alarm_server_interface.h"
#include "builtins/builtin_dispatch.h"
#include "platform/clock.h"

// ---- CNAlarmClientBase

CNAlarmClientBase::~CNAlarmClientBase() { ClearCurrentRecord(); }

void CNAlarmClientBase::SetCurrentRecord(CNValue* type, CNValue* date, CNValue* alarmId, CNValue* bRecovered,
                                         CNValue* bAcked, CNValue* comments, CNValue* bBrandNew) {
    CNValue* const incoming[] = {type, date, alarmId, bRecovered, bAcked, comments, bBrandNew};
    CNValue** const fields[] = {&m_type, &m_date, &m_alarmId, &m_bRecovered, &m_bAcked, &m_comments, &m_bBrandNew};
    static_assert(std::size(incoming) == std::size(fields));
    // Take the new references before releasing the old ones: the same value may come again.
    for (CNValue* value : incoming)
        if (value) value->AddRef();
    for (size_t i = 0; i < std::size(fields); ++i) {
        CNValue* old = *fields[i];
        *fields[i] = incoming[i];
        if (old) old->Release();
    }
}

void CNAlarmClientBase::ClearCurrentRecord() {
    SetCurrentRecord(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

bool CNAlarmClientBase::Resolve(CNBindScriptParser* parser, const platform::String& name, bool isRead,
                                CNBindScriptParser::Handle& handle, int32_t argument) {
    (void)parser, (void)isRead, (void)argument;
    auto* copy = new (std::nothrow) platform::String(name);
    handle = reinterpret_cast<CNBindScriptParser::Handle>(copy);
    return true;
}

bool CNAlarmClientBase::Release(CNBindScriptParser* parser, CNBindScriptParser::Handle handle, int32_t argument) {
    (void)parser, (void)argument;
    delete reinterpret_cast<platform::String*>(handle);
    return true;
}

bool CNAlarmClientBase::CallFunction(CNBindScriptParser* parser, const platform::String& name,
                                     CNValue::ArgumentList& arguments, CNValue& result, VALUECACHE** cache) {
    (void)parser, (void)cache;
    if (CallBuiltinFunction(name, arguments, result, GetFunctionContext()) == 0) result.SetBool(0);
    return true;
}

// ---- CNExternalAlarmClient: life, queue and requests

void ReleaseQueuedAlarmRecord(CNExternalAlarmClient::NOTIFICATION* entry) {
    if (!entry) return;
    for (CNValue* value : entry->values)
        if (value) value->Release();
}

void DeleteQueuedAlarmRecords(CNExternalAlarmClient::NotificationQueue& queue) {
    while (!queue.empty()) {
        CNExternalAlarmClient::NOTIFICATION* entry = queue.front();
        queue.pop_front();
        ReleaseQueuedAlarmRecord(entry);
        delete entry;
    }
}

const CNExternalAlarmClient::ALARMCLIENTSETTINGS& CNExternalAlarmClient::GetDefaultSettings() {
    static const ALARMCLIENTSETTINGS defaults;
    return defaults;
}

CNExternalAlarmClient::CNExternalAlarmClient() : m_stub(CreateExternalAlarmServerStub()) {
    if (m_stub) m_stub->SetConnectionPoint(this);
}

CNExternalAlarmClient::~CNExternalAlarmClient() {
    CancelSubscribe();
    Disconnect();
    if (m_stub) {
        // The stub's threads are gone once Delete returns; nothing can queue after that.
        m_stub->Delete();
        m_stub = nullptr;
    }
    {
        CQCriticalLock lock(m_lock);
        DeleteQueuedAlarmRecords(m_queue);
    }
    // The owner's overrides are gone here; the base versions free what is left.
    FreeMonitors();
    for (auto& [id, state] : m_recordStates) delete state;
    m_recordStates.clear();
}

void CNExternalAlarmClient::Enqueue(NOTIFICATION* entry) {
    CQCriticalLock lock(m_lock);
    m_queue.push_back(entry);
}

void CNExternalAlarmClient::OnAlarmNotificationStart() {
    auto* entry = new (std::nothrow) NOTIFICATION;
    if (!entry) return;
    entry->kind = NOTIFICATION::kStart;
    Enqueue(entry);
}

void CNExternalAlarmClient::OnAlarmNotification(CNValue* type, CNValue* date, CNValue* alarmId, CNValue* bRecovered,
                                                CNValue* bAcked, CNValue* comments, CNValue* bBrandNew) {
    auto* entry = new (std::nothrow) NOTIFICATION;
    if (!entry) return;
    entry->kind = NOTIFICATION::kRecord;
    entry->values = {type, date, alarmId, bRecovered, bAcked, comments, bBrandNew};
    for (CNValue* value : entry->values)
        if (value) value->AddRef();
    Enqueue(entry);
}

void CNExternalAlarmClient::OnAlarmNotificationDone(CNValue* bComplete, CNValue* showRecordCnt,
                                                    CNValue* searchRecordCnt, CNValue* actualShowRecordCnt,
                                                    CNValue* actualSearchRecordCnt, CNValue* lastRecordDate) {
    auto* entry = new (std::nothrow) NOTIFICATION;
    if (!entry) return;
    entry->kind = NOTIFICATION::kDone;
    entry->values = {bComplete,      showRecordCnt, searchRecordCnt, actualShowRecordCnt, actualSearchRecordCnt,
                     lastRecordDate, nullptr};
    for (CNValue* value : entry->values)
        if (value) value->AddRef();
    Enqueue(entry);
}

void CNExternalAlarmClient::OnAlarmServerShutdown() {
    CQCriticalLock lock(m_lock);
    m_shutdown = 1;
}

size_t CNExternalAlarmClient::GetQueuedCount() {
    CQCriticalLock lock(m_lock);
    return m_queue.size();
}

bool CNExternalAlarmClient::IsShutdownPending() {
    CQCriticalLock lock(m_lock);
    return m_shutdown != 0;
}

uint32_t CNExternalAlarmClient::DrainNotifications(DrainHandler& handler, uint32_t budgetMs) {
    bool shutdown = false;
    {
        CQCriticalLock lock(m_lock);
        if (m_shutdown) {
            DeleteQueuedAlarmRecords(m_queue);
            m_shutdown = 0;
            shutdown = true;
        }
    }
    if (shutdown) {
        handler.HandleShutdown();
        ResetStateMonitorsOnShutdown();
        return 0;
    }

    const uint32_t began = platform::GetClock().TickCount();
    uint32_t handled = 0;
    for (;;) {
        NOTIFICATION* entry = nullptr;
        {
            CQCriticalLock lock(m_lock);
            if (m_queue.empty()) break;
            entry = m_queue.front();
            m_queue.pop_front();
        }
        if (entry) {
            switch (entry->kind) {
                case NOTIFICATION::kStart:
                    handler.HandleStart();
                    break;
                case NOTIFICATION::kRecord: {
                    CNValue* const* v = entry->values.data();
                    SetCurrentRecord(v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
                    SetWalkFlag(0);
                    handler.HandleRecord(*entry);
                    AddRecord(v[0], v[1], v[2], v[3], v[4], v[5]);
                    break;
                }
                case NOTIFICATION::kDone:
                    handler.HandleDone(*entry);
                    break;
                default:
                    break;
            }
            ReleaseQueuedAlarmRecord(entry);
            delete entry;
            ++handled;
        }
        // Unsigned difference: right across the tick counter's wrap.
        if (budgetMs != 0 && platform::GetClock().TickCount() - began >= budgetMs) break;
    }
    return handled;
}

bool CNExternalAlarmClient::Disconnect() { return m_stub && m_stub->Stop(); }

bool CNExternalAlarmClient::SubscribeSummary(std::u16string_view filter) {
    if (!m_stub || !m_stub->SubscribeSummary(filter)) return false;
    SetAlarmStateMonitor();
    return true;
}

bool CNExternalAlarmClient::SubscribeHistorical(std::u16string_view filter, uint64_t startTime, uint32_t startInclusive,
                                                uint64_t endTime, uint32_t endInclusive, uint32_t showCount,
                                                uint32_t searchCount, uint32_t option, uint32_t mode) {
    return m_stub && m_stub->SubscribeHistorical(filter, startTime, startInclusive, endTime, endInclusive, showCount,
                                                 searchCount, option, mode);
}

bool CNExternalAlarmClient::SubscribeRealtime(std::u16string_view filter, uint32_t showCount, uint32_t searchCount,
                                              uint32_t mode) {
    return m_stub && m_stub->SubscribeRealtime(filter, showCount, searchCount, mode);
}

bool CNExternalAlarmClient::CancelSubscribe() {
    if (!m_stub) return false;
    const bool result = m_stub->CancelSubscribe();
    ClearStateMonitors();
    CQCriticalLock lock(m_lock);
    DeleteQueuedAlarmRecords(m_queue);
    return result;
}

bool CNExternalAlarmClient::Ack(std::u16string_view alarmId) { return m_stub && m_stub->Ack(alarmId); }

bool CNExternalAlarmClient::AckPage(CNValue* page) { return m_stub && m_stub->AckPage(page); }

bool CNExternalAlarmClient::AckAll() { return m_stub && m_stub->AckAll(); }

bool CNExternalAlarmClient::RefreshServer() { return m_stub && m_stub->RefreshServer(); }

bool CNExternalAlarmClient::GetAlarmMasterInfo(std::u16string_view filterField, std::u16string_view filter,
                                               CNValue* fieldNames, CNValue* data, uint32_t maximumCount,
                                               uint32_t startIndex, uint32_t* overMaximum) {
    return m_stub &&
           m_stub->GetAlarmMasterInfo(filterField, filter, fieldNames, data, maximumCount, startIndex, overMaximum);
}

bool CNExternalAlarmClient::FireAlarm(std::u16string_view alarmId, uint32_t condition, CNValue* value1,
                                      CNValue* value2) {
    return m_stub && m_stub->FireAlarm(alarmId, condition, value1, value2);
}

platform::String CNExternalAlarmClient::GetLastError() { return m_stub ? m_stub->GetLastError() : platform::String(); }

uint32_t CNExternalAlarmClient::GetState() { return m_stub ? m_stub->GetState() : 0; }

bool CNExternalAlarmClient::SetConnectionProperty(std::u16string_view name, const CNValue& value) {
    if (name.size() < 2 || name[0] != u'P' || name[1] != u'S') return false;
    return m_settings.serverSettings.SetPropertyByName(name, value);
}

bool CNExternalAlarmClient::GetConnectionProperty(int32_t mode, std::u16string_view name, CNValue& value) const {
    if (name.size() < 2 || name[0] != u'P' || name[1] != u'S') return false;
    const ALARMCLIENTSETTINGS& from = mode != 0 ? GetDefaultSettings() : m_settings;
    return from.serverSettings.GetPropertyByName(name, value);
}
