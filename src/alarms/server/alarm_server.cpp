// The in-process alarm server's life: construction and destruction, starting, stopping and
// refreshing the alarms, the timer sweep, firing an alarm from a script, record creation and the
// placeholder face its own parsers read through.
// Not here: the alarm's state machine (alarm_server_alarm.cpp), subscriptions and delivery
// (alarm_server_delivery.cpp), the master file (alarm_master.cpp), record texts (alarm_record_text.cpp).
#include "alarms/server/alarm_server.h"

#include <cmath>

#include "alarms/client/alarm_client.h"
#include "alarms/server/alarm_server_time.h"
#include "builtins/builtin_dispatch.h"
#include "platform/clock.h"

using platform::String;

// Forwards the monitor changes to the server's own virtual hook.
class CNAlarmServerBase::SelfSink final : public CNAlarmServerBase::MonitorSink {
public:
    explicit SelfSink(CNAlarmServerBase& server) : m_server(server) {}
    void OnStateMonitorChanged(STATEMONITOR* monitor, uint32_t state) override {
        m_server.OnStateMonitorChanged(monitor, state);
    }

private:
    CNAlarmServerBase& m_server;
};

CNAlarmServerBase::OUTPUTTAG::~OUTPUTTAG() { CNAlarmServerBase::DeleteParser(TargetParser); }

void CNAlarmServerBase::RECORDS::ClearRecords() {
    while (!List.empty()) {
        RECORD* record = List.front();
        List.pop_front();
        record->Release();
    }
}

void CNAlarmServerBase::SUMMARYRECORDS::Clear() {
    ClearRecords();
    Positions.clear();
}

void CNAlarmServerBase::SUMMARYRECORDS::Append(RECORD* record) {
    record->AddRef();
    List.push_back(record);
    Positions[record->Alarm].push_back(std::prev(List.end()));
}

void CNAlarmServerBase::SUMMARYRECORDS::RemoveAlarm(Alarm* alarm) {
    auto found = Positions.find(alarm);
    if (found == Positions.end()) return;
    std::vector<std::list<RECORD*>::iterator> positions = std::move(found->second);
    Positions.erase(found);
    for (auto position : positions) {
        RECORD* record = *position;
        List.erase(position);
        record->Release();
    }
}

CNAlarmServerBase::CNAlarmServerBase()
    : m_selfSink(std::make_unique<SelfSink>(*this)), m_monitorSink(m_selfSink.get()) {
    LastRecordSecond = alarms::LocalNow();
    LastTimerTick = LastRecordSecond;
}

CNAlarmServerBase::~CNAlarmServerBase() {
    // Not virtual dispatch any more: a derived server's StopAlarms must have run in its own
    // destructor; this one stops what the base holds.
    CNAlarmServerBase::StopAlarms();
    FreeOutputTags();
    CommentColumns.clear();
    CommentTags.clear();
    Summary.Clear();
    History.Clear();
    SecondRecords.Clear();
    CNAlarmServerBase::ClearStateMonitors();
    for (auto& [id, alarm] : Alarms) {
        alarm->ReleaseConditions();
        alarm->Release();
    }
    Alarms.clear();
    TimerAlarms.clear();
    for (SUBSCRIBER& subscriber : Subscribers) FreeSubscriber(subscriber);
    Subscribers.clear();
}

void CNAlarmServerBase::DeleteParser(CNBindScriptParser* parser) {
    if (parser == nullptr) return;
    parser->Stop(0);
    parser->Delete();
}

void CNAlarmServerBase::FreeOutputTags() { OutputTags.clear(); }

void CNAlarmServerBase::SetMonitorSink(MonitorSink* sink) { m_monitorSink = sink ? sink : m_selfSink.get(); }

// ---- Running the alarms.

void CNAlarmServerBase::StartAlarms() {
    CQCriticalLock lock(*this);
    if (Started) return;
    for (auto& [id, alarm] : Alarms) alarm->CompileConditions();
    Started = 1;
    for (auto& [id, alarm] : Alarms) alarm->StartConditions();
}

void CNAlarmServerBase::StopAlarms() {
    CQCriticalLock lock(*this);
    if (!Started) return;
    for (SUBSCRIBER& subscriber : Subscribers) {
        if (subscriber.Client) subscriber.Client->OnAlarmServerShutdown();
        FreeSubscriber(subscriber);
    }
    Subscribers.clear();
    for (auto& [id, alarm] : Alarms) {
        alarm->ReleaseConditions();
        alarm->Release();
    }
    Alarms.clear();
    TimerAlarms.clear();
    History.Clear();
    Summary.Clear();
    SecondRecords.Clear();
    CommentCount = 0;
    Started = 0;
}

uint32_t CNAlarmServerBase::RefreshServer() {
    CQCriticalLock lock(*this);
    if (Started) {
        StopAlarms();
        StartAlarms();
    }
    return 1;
}

uint32_t CNAlarmServerBase::FireAlarm(const String& alarmId, uint32_t condition, const CNValue* commentIndexes,
                                      const CNValue* commentTexts) {
    CQCriticalLock lock(*this);
    auto found = Alarms.find(alarmId);
    if (found == Alarms.end()) return 0;
    found->second->SetCondition(condition, commentIndexes, commentTexts);
    return 1;
}

void CNAlarmServerBase::TickTimers() {
    CQCriticalLock lock(*this);
    if (TimerAlarms.empty()) return;
    const platform::OleDate now = alarms::LocalNow();
    if (now.IsValid() && LastTimerTick.IsValid() && !alarms::IsAtOrAfter(now, alarms::AddSeconds(LastTimerTick, 1)))
        return;
    for (auto& [id, alarm] : TimerAlarms) alarm->ApplyPendingTransition();
    LastTimerTick = alarms::LocalNowWholeSeconds();
}

void CNAlarmServerBase::AddRecord(Alarm* alarm, uint32_t type, uint32_t brandNew) {
    CQCriticalLock lock(*this);
    uint64_t t = platform::GetClock().NowUtc().ticks;
    const bool lastSet = (LastRecordTime & 0xFFFFFFFFu) != 0 && (LastRecordTime >> 32) != 0;
    if (Settings.MonotonicTimes == 1 && lastSet && LastRecordTime > t) t = LastRecordTime;
    LastRecordTime = t;

    RECORD* record = new RECORD;
    record->Time = t;
    record->Type = type;
    record->BrandNew = brandNew;
    record->Recovered = alarm->Recovered;
    record->Acked = alarm->Acked;
    record->ConditionId = alarm->CurrentCondition;
    record->Alarm = alarm;
    alarm->LastRecord = record;

    const platform::OleDate second = alarms::LocalWholeSeconds(t);
    if (second.IsValid() && LastRecordSecond.IsValid() &&
        std::fabs(second.GetDays() - LastRecordSecond.GetDays()) < 0.5 / 86400.0) {
        ++SecondIndex;
    } else {
        SecondIndex = 0;
        LastRecordSecond = second;
    }
    record->SecondIndex = SecondIndex;

    OnRecordCreated(record);
    OnAlarmRecord(alarm, record);
    UpdateSummary(record);
    AddToHistory(record);
    OnRecordStored(record);
    BroadcastRecord(Subscribers, record);
    record->Release();
}

// ---- The placeholder face.

bool CNAlarmServerBase::Resolve(CNBindScriptParser* parser, const String& name, bool isRead,
                                CNBindScriptParser::Handle& handle, int32_t argument) {
    (void)parser, (void)isRead, (void)argument;
    handle = reinterpret_cast<CNBindScriptParser::Handle>(new String(name));
    return true;
}

bool CNAlarmServerBase::Release(CNBindScriptParser* parser, CNBindScriptParser::Handle handle, int32_t argument) {
    (void)parser, (void)argument;
    delete reinterpret_cast<String*>(handle);
    return true;
}

CNValue* CNAlarmServerBase::ReadValue(CNBindScriptParser* parser, CNBindScriptParser::Handle handle, int32_t argument) {
    (void)parser, (void)argument;
    if (handle == 0) return nullptr;
    const String& name = *reinterpret_cast<const String*>(handle);
    const Alarm* alarm = m_evalAlarm ? m_evalAlarm : (m_evalRecord ? m_evalRecord->Alarm : nullptr);
    CNValue* value = new CNValue();
    if (FormatPlaceholder(alarm, m_evalRecord, name, *value) == 0) {
        value->Release();
        return nullptr;
    }
    return value;
}

bool CNAlarmServerBase::CallFunction(CNBindScriptParser* parser, const String& name, CNValue::ArgumentList& arguments,
                                     CNValue& result, VALUECACHE** cache) {
    (void)parser, (void)cache;
    if (CallBuiltinFunction(name, arguments, result, nullptr) == 0) result.SetBool(0);
    return true;
}

CNValue* CNAlarmServerBase::EvaluateWithRecord(CNBindScriptParser* parser, RECORD* record, Alarm* alarm) {
    if (parser == nullptr) return nullptr;
    RECORD* const previousRecord = m_evalRecord;
    Alarm* const previousAlarm = m_evalAlarm;
    m_evalRecord = record;
    m_evalAlarm = alarm;
    CNValue* value = parser->Evaluate(0);
    m_evalRecord = previousRecord;
    m_evalAlarm = previousAlarm;
    return value;
}

bool CNAlarmServerBase::FilterAccepts(SUBSCRIBER& subscriber, RECORD* record) {
    if (subscriber.Filter == nullptr) return true;
    CNValue* value = EvaluateWithRecord(subscriber.Filter, record);
    if (value == nullptr) return false;
    const bool accepted = value->GetBool(0) != 0;
    value->Release();
    return accepted;
}
