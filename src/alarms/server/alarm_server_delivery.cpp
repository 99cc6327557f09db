// Subscriptions of the in-process alarm server: adding and cancelling subscribers, the summary
// and history searches, handing records to the clients' sinks, acknowledgement through the
// server, the summary and history lists, and the state monitors.
// Not here: record creation (alarm_server.cpp) or the placeholders filters read (alarm_record_text.cpp).
#include "alarms/server/alarm_server.h"

#include "alarms/client/alarm_client.h"
#include "alarms/client/alarm_condition_parser.h"
#include "tags/bind_script_parser_impl.h"
#include "util/datetime_literal_ops.h"
#include "util/text_file_ops.h"
#include "util/text_ops.h"

using platform::String;

namespace {

constexpr uint32_t kNoLimit = 0xFFFFFFFFu;

uint64_t JoinTime(uint32_t low, uint32_t high) { return (static_cast<uint64_t>(high) << 32) | low; }

// The seven values of a record notification, made once and released together.
struct RecordValues {
    RecordValues(const CNAlarmServerBase::RECORD& record, uint32_t commentCount)
        : type(new CNValue(alarms::GetAlarmTypeWord(record.Type))),
          date(new CNValue(platform::FileTime{record.Time})),
          id(new CNValue(std::u16string_view(record.Alarm ? record.Alarm->Id : String()))),
          recovered(new CNValue(record.Recovered != 0)),
          acked(new CNValue(record.Acked != 0)),
          comments(new CNValue()),
          brandNew(new CNValue(record.BrandNew != 0)) {
        if (commentCount > 0) {
            comments->SetArraySize(commentCount);
            for (uint32_t i = 0; i < commentCount; ++i)
                comments->SetStringAt(
                    i < record.Comments.size() ? std::u16string_view(record.Comments[i]) : std::u16string_view(), i);
        }
    }
    ~RecordValues() {
        for (CNValue* value : {type, date, id, recovered, acked, comments, brandNew}) value->Release();
    }
    RecordValues(const RecordValues&) = delete;
    RecordValues& operator=(const RecordValues&) = delete;

    void Send(CNAlarmClient& client) const {
        client.OnAlarmNotification(type, date, id, recovered, acked, comments, brandNew);
    }

    CNValue* type;
    CNValue* date;
    CNValue* id;
    CNValue* recovered;
    CNValue* acked;
    CNValue* comments;
    CNValue* brandNew;
};

void SendPlain(CNAlarmClient& client, const CNAlarmServerBase::RECORD& record) {
    const String id = record.Alarm ? record.Alarm->Id : String();
    client.OnAlarmNotificationPlain(record.Type, &record.Time, std::u16string_view(id), record.Recovered != 0,
                                    record.Acked != 0, &record.Comments, record.BrandNew != 0);
}

bool Counts(uint32_t mode, const CNAlarmServerBase::RECORD& record) {
    return mode == 0 || (mode == 1 && record.Type == 0);
}

void CountDown(uint32_t& limit) {
    if (limit != kNoLimit) --limit;
}

}  // namespace

// ---- Subscriber list.

void CNAlarmServerBase::FreeSubscriber(SUBSCRIBER& subscriber) {
    DeleteParser(subscriber.Filter);
    subscriber.Filter = nullptr;
}

void CNAlarmServerBase::RemoveSubscriber(SUBSCRIBERS& list, CNAlarmClient* client) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->Client != client) continue;
        FreeSubscriber(*it);
        list.erase(it);
        return;
    }
}

CNAlarmServerBase::SUBSCRIBER* CNAlarmServerBase::AddSubscriber(SUBSCRIBERS& list, CNAlarmClient* client,
                                                                const String& filter) {
    for (const SUBSCRIBER& subscriber : list)
        if (subscriber.Client == client) return nullptr;
    SUBSCRIBER& added = list.emplace_back();
    added.Client = client;
    if (filter.IsEmpty()) return &added;
    if (std::u16string_view(filter).starts_with(u"sql:")) {
        added.Sql = String(std::u16string_view(filter).substr(4));
        return &added;
    }
    added.Filter = new CNBindScriptParserImpl();
    added.Filter->SetConnectionPoint(this);
    added.Filter->Parse(filter);
    added.Filter->Start(0);
    return &added;
}

uint32_t CNAlarmServerBase::SubscribeSummary(CNAlarmClient* client, const String& filter) {
    CQCriticalLock lock(*this);
    SUBSCRIBER* subscriber = AddSubscriber(Subscribers, client, filter);
    if (subscriber == nullptr) return 0;
    SendSummary(*subscriber);
    return 1;
}

uint32_t CNAlarmServerBase::SubscribeRealtime(CNAlarmClient* client, const String& filter, uint32_t maxShow,
                                              uint32_t maxSearch, uint32_t mode) {
    CQCriticalLock lock(*this);
    SUBSCRIBER* subscriber = AddSubscriber(Subscribers, client, filter);
    if (subscriber == nullptr) return 0;
    const uint64_t future = util::DateTimeLiteralOps::ParseDateTimeLiteral(u"future");
    const uint64_t past = util::DateTimeLiteralOps::ParseDateTimeLiteral(u"past");
    SendHistory(*subscriber, future, 0, past, 0, maxShow, maxSearch, 0, mode);
    return 1;
}

uint32_t CNAlarmServerBase::SubscribeHistorical(CNAlarmClient* client, const String& filter, uint32_t fromLow,
                                                uint32_t fromHigh, uint32_t fromInclusive, uint32_t toLow,
                                                uint32_t toHigh, uint32_t toInclusive, uint32_t maxShow,
                                                uint32_t maxSearch, uint32_t ignored, uint32_t mode) {
    CQCriticalLock lock(*this);
    SUBSCRIBERS temporary;
    SUBSCRIBER* subscriber = AddSubscriber(temporary, client, filter);
    SendHistory(*subscriber, JoinTime(fromLow, fromHigh), fromInclusive, JoinTime(toLow, toHigh), toInclusive, maxShow,
                maxSearch, ignored, mode);
    RemoveSubscriber(temporary, client);
    return 1;
}

uint32_t CNAlarmServerBase::CancelSubscribe(CNAlarmClient* client) {
    CQCriticalLock lock(*this);
    RemoveSubscriber(Subscribers, client);
    return 1;
}

// ---- Searches.

void CNAlarmServerBase::SendSummary(SUBSCRIBER& subscriber) {
    // A copy: a sink may acknowledge (and so change the summary) while it is called.
    const std::vector<RECORD*> records(Summary.List.begin(), Summary.List.end());
    for (RECORD* record : records) record->AddRef();
    for (RECORD* record : records)
        if (FilterAccepts(subscriber, record)) DeliverRecord(subscriber, record);
    for (RECORD* record : records) record->Release();
}

void CNAlarmServerBase::SendHistory(SUBSCRIBER& subscriber, uint64_t from, uint32_t fromInclusive, uint64_t to,
                                    uint32_t toInclusive, uint32_t maxShow, uint32_t maxSearch, uint32_t ignored,
                                    uint32_t mode) {
    (void)ignored;
    std::vector<RECORD*> selected;
    if (from > to) {
        for (auto it = History.List.rbegin(); it != History.List.rend(); ++it) {
            if (maxShow == 0 || maxSearch == 0) break;
            RECORD* record = *it;
            if (toInclusive ? record->Time < to : record->Time <= to) break;
            if (fromInclusive ? record->Time > from : record->Time >= from) continue;
            const bool counts = Counts(mode, *record);
            if (FilterAccepts(subscriber, record)) {
                selected.insert(selected.begin(), record);
                if (counts) CountDown(maxShow);
            }
            if (counts) CountDown(maxSearch);
        }
    } else {
        for (RECORD* record : History.List) {
            if (maxShow == 0 || maxSearch == 0) break;
            if (fromInclusive ? record->Time < from : record->Time <= from) continue;
            if (toInclusive ? record->Time > to : record->Time >= to) break;
            const bool counts = Counts(mode, *record);
            if (FilterAccepts(subscriber, record)) {
                selected.push_back(record);
                if (counts) CountDown(maxShow);
            }
            if (counts) CountDown(maxSearch);
        }
    }
    // Delivered after the walk: a sink's reply may change the history under the walk.
    for (RECORD* record : selected) record->AddRef();
    for (RECORD* record : selected) DeliverRecord(subscriber, record);
    for (RECORD* record : selected) record->Release();
}

// ---- Delivery.

void CNAlarmServerBase::DeliverRecordValues(SUBSCRIBER& subscriber, RECORD* record) {
    if (subscriber.Client == nullptr) return;
    const RecordValues values(*record, CommentCount);
    values.Send(*subscriber.Client);
}

void CNAlarmServerBase::BroadcastRecordValues(SUBSCRIBERS& list, RECORD* record) {
    if (list.empty()) return;
    CQCriticalLock lock(*this);
    const RecordValues values(*record, CommentCount);
    for (SUBSCRIBER& subscriber : list)
        if (subscriber.Client && FilterAccepts(subscriber, record)) values.Send(*subscriber.Client);
}

void CNAlarmServerBase::DeliverRecordPlain(SUBSCRIBER& subscriber, RECORD* record) {
    if (subscriber.Client) SendPlain(*subscriber.Client, *record);
}

void CNAlarmServerBase::BroadcastRecordPlain(SUBSCRIBERS& list, RECORD* record) {
    if (list.empty()) return;
    CQCriticalLock lock(*this);
    for (SUBSCRIBER& subscriber : list)
        if (subscriber.Client && FilterAccepts(subscriber, record)) SendPlain(*subscriber.Client, *record);
}

void CNAlarmServerBase::NotifyStart(SUBSCRIBER& subscriber) {
    if (subscriber.Client) subscriber.Client->OnAlarmNotificationStart();
}

void CNAlarmServerBase::NotifyDoneValues(SUBSCRIBER& subscriber, uint32_t complete, uint32_t showCount,
                                         uint32_t searchCount, uint32_t actualShowCount, uint32_t actualSearchCount,
                                         uint64_t lastDate) {
    if (subscriber.Client == nullptr) return;
    CNValue* values[] = {new CNValue(complete != 0),
                         new CNValue(static_cast<double>(showCount)),
                         new CNValue(static_cast<double>(searchCount)),
                         new CNValue(static_cast<double>(actualShowCount)),
                         new CNValue(static_cast<double>(actualSearchCount)),
                         new CNValue(platform::FileTime{lastDate})};
    subscriber.Client->OnAlarmNotificationDone(values[0], values[1], values[2], values[3], values[4], values[5]);
    for (CNValue* value : values) value->Release();
}

void CNAlarmServerBase::NotifyDonePlain(SUBSCRIBER& subscriber, uint32_t complete, uint32_t showCount,
                                        uint32_t searchCount, uint32_t actualShowCount, uint32_t actualSearchCount,
                                        uint64_t lastDate) {
    if (subscriber.Client)
        subscriber.Client->OnAlarmNotificationDonePlain(complete != 0, showCount, searchCount, actualShowCount,
                                                        actualSearchCount, &lastDate);
}

// ---- Acknowledgement.

uint32_t CNAlarmServerBase::Ack(const String& alarmId) {
    CQCriticalLock lock(*this);
    for (RECORD* record : Summary.List) {
        if (record->Alarm && record->Alarm->Id == alarmId) {
            // Ack changes the summary: the loop ends here.
            record->Alarm->Ack();
            break;
        }
    }
    return 1;
}

uint32_t CNAlarmServerBase::AckAll() {
    CQCriticalLock lock(*this);
    for (RECORD* record : Summary.List)
        if (record->Alarm) record->Alarm->AckAllMark = 0;
    std::vector<Alarm*> alarms;
    for (RECORD* record : Summary.List) {
        Alarm* alarm = record->Alarm;
        if (alarm == nullptr || alarm->AckAllMark) continue;
        alarm->AckAllMark = 1;
        alarms.push_back(alarm);
    }
    for (Alarm* alarm : alarms) alarm->Ack();
    return 1;
}

// ---- Summary and history.

void CNAlarmServerBase::UpdateSummary(RECORD* record) {
    Alarm* alarm = record->Alarm;
    const bool normal = record->Recovered && record->Acked;
    if (record->Type == 0) {
        if (!normal) {
            Summary.RemoveAlarm(alarm);
            Summary.Append(record);
        }
    } else if (normal) {
        Summary.RemoveAlarm(alarm);
    } else {
        Summary.Append(record);
    }
    if (!StateMonitors.empty()) NotifyStateMonitors(record);
    if (alarm) {
        alarm->ReportedRecovered = alarm->Recovered;
        alarm->ReportedAcked = alarm->Acked;
    }
}

void CNAlarmServerBase::AddToHistory(RECORD* record) {
    record->AddRef();
    History.List.push_back(record);
    while (History.List.size() > Settings.HistorySize) {
        RECORD* oldest = History.List.front();
        History.List.pop_front();
        oldest->Release();
    }
}

// ---- State monitors.

void CNAlarmServerBase::ClearStateMonitors() {
    for (STATEMONITOR* monitor : StateMonitors) {
        DeleteParser(monitor->Condition);
        delete monitor;
    }
    StateMonitors.clear();
}

void CNAlarmServerBase::SetStateMonitor() {
    ClearStateMonitors();
    std::vector<String> lines;
    util::TextSplitOptions options;
    options.trim = true;
    options.skipEmpty = true;
    util::TextOps::SplitString(std::u16string_view(Settings.StateMonitorText), u"\n", lines, options);
    for (const String& line : lines) {
        std::vector<String> fields;
        util::TextFileOps::SplitCsvLine(line, fields, u',');
        if (fields.size() < 3) continue;
        String kindWord = fields[2];
        kindWord.Trim();
        uint32_t kind = 0;
        if (kindWord.CompareNoCase(u"notack") == 0)
            kind = 0;
        else if (kindWord.CompareNoCase(u"notrecover") == 0)
            kind = 1;
        else if (kindWord.CompareNoCase(u"notack_or_notrecover") == 0)
            kind = 2;
        else
            continue;
        auto* monitor = new STATEMONITOR;
        monitor->Name = fields[0];
        monitor->Name.Trim();
        monitor->Text = fields[1];
        monitor->Text.Trim();
        monitor->Kind = kind;
        if (fields.size() == 4) {
            String condition = fields[3];
            condition.Trim();
            monitor->Condition = alarms::CreateAlarmExpressionParser(this, condition);
            if (monitor->Condition) monitor->Condition->Start(0);
        }
        StateMonitors.push_back(monitor);
    }
}

void CNAlarmServerBase::NotifyStateMonitors(RECORD* record) {
    Alarm* alarm = record->Alarm;
    if (alarm == nullptr) return;
    const bool ackChanged = alarm->Acked != alarm->ReportedAcked;
    const bool recoverChanged = alarm->Recovered != alarm->ReportedRecovered;
    for (STATEMONITOR* monitor : StateMonitors) {
        bool conditionFalse = false;
        if (monitor->Condition) {
            CNValue* value = EvaluateWithRecord(monitor->Condition, record);
            if (value) {
                conditionFalse = value->GetBool(0) == 0;
                value->Release();
            }
        }
        const bool wasOn = monitor->IsOn();
        if (alarm->Conditions.size() == 1) {
            auto step = [&](uint32_t newValue) {
                if (conditionFalse) return;
                if (newValue == 1)
                    --monitor->Count;
                else
                    ++monitor->Count;
            };
            if ((monitor->Kind == 0 || monitor->Kind == 2) && ackChanged) step(alarm->Acked);
            if ((monitor->Kind == 1 || monitor->Kind == 2) && recoverChanged) step(alarm->Recovered);
        } else {
            bool inState = false;
            if (monitor->Kind == 0) inState = !alarm->Acked;
            if (monitor->Kind == 1) inState = !alarm->Recovered;
            if (monitor->Kind == 2) inState = !alarm->Acked || !alarm->Recovered;
            if (inState && !conditionFalse)
                monitor->Members.insert(alarm);
            else
                monitor->Members.erase(alarm);
        }
        const bool isOn = monitor->IsOn();
        if (isOn != wasOn && m_monitorSink) m_monitorSink->OnStateMonitorChanged(monitor, isOn ? 1 : 0);
    }
}
