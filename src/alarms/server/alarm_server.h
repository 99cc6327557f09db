// The in-process alarm server: alarms read from an alarm master, their conditions evaluated by
// bind parsers, every state change made into a reference-counted record, a bounded history, the
// summary of abnormal alarms, subscriptions, state monitors and the record placeholders.
// Not here: tag binding of alarms and the factory of alarm objects (a derived server's), nor the
// client-side placeholders (alarm_placeholders.h).
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "base/critical.h"
#include "base/ref_count.h"
#include "core/value.h"
#include "objects/bind_script_parser.h"
#include "platform/ole_date.h"
#include "platform/string.h"

class CNAlarmClient;
class CNAlarmServerBase;

namespace util {
class TextStream;
}

// The alarm server as a client sees it. Every operation of this interface alone answers 1 and
// does nothing.
class CNAlarmServer {
public:
    virtual ~CNAlarmServer() = default;

    virtual uint32_t SubscribeSummary(CNAlarmClient* client, const platform::String& filter) {
        (void)client, (void)filter;
        return 1;
    }
    // Times are UTC file times as low and high words; ignored is not read by the base server.
    virtual uint32_t SubscribeHistorical(CNAlarmClient* client, const platform::String& filter, uint32_t fromLow,
                                         uint32_t fromHigh, uint32_t fromInclusive, uint32_t toLow, uint32_t toHigh,
                                         uint32_t toInclusive, uint32_t maxShow, uint32_t maxSearch, uint32_t ignored,
                                         uint32_t mode) {
        (void)client, (void)filter, (void)fromLow, (void)fromHigh, (void)fromInclusive, (void)toLow, (void)toHigh;
        (void)toInclusive, (void)maxShow, (void)maxSearch, (void)ignored, (void)mode;
        return 1;
    }
    virtual uint32_t SubscribeRealtime(CNAlarmClient* client, const platform::String& filter, uint32_t maxShow,
                                       uint32_t maxSearch, uint32_t mode) {
        (void)client, (void)filter, (void)maxShow, (void)maxSearch, (void)mode;
        return 1;
    }
    virtual uint32_t CancelSubscribe(CNAlarmClient* client) {
        (void)client;
        return 1;
    }
    virtual uint32_t Ack(const platform::String& alarmId) {
        (void)alarmId;
        return 1;
    }
    virtual uint32_t AckAll() { return 1; }
    virtual uint32_t RefreshServer() { return 1; }
    virtual uint32_t GetAlarmMasterInfo(const platform::String& searchColumn, const platform::String& pattern,
                                        CNValue* columns, CNValue* table, int32_t maxRows, int32_t skipRows,
                                        uint32_t* moreRows) {
        (void)searchColumn, (void)pattern, (void)columns, (void)table, (void)maxRows, (void)skipRows, (void)moreRows;
        return 1;
    }
    virtual uint32_t FireAlarm(const platform::String& alarmId, uint32_t condition, const CNValue* commentIndexes,
                               const CNValue* commentTexts) {
        (void)alarmId, (void)condition, (void)commentIndexes, (void)commentTexts;
        return 1;
    }
};

class CNAlarmServerBase : public CNAlarmServer, public CNBindScriptParser::ConnectionPoint, public CQCriticalHandle {
public:
    class Alarm;
    struct RECORD;

    struct SETTINGS {
        uint32_t HeaderMode = 1;
        uint32_t SkipFirstLine = 1;
        uint32_t NumberedIds = 0;
        uint32_t AckColumn = 0;
        uint32_t RecoverColumn = 0;
        uint32_t NoOffConditionColumn = 0;
        uint32_t NoOnTimerColumn = 0;
        uint32_t NoOffTimerColumn = 0;
        uint32_t HistorySize = 300;
        uint32_t Reserved = 30;  // kept for derived servers; the base reads it nowhere
        uint32_t MonotonicTimes = 1;
        platform::String StateMonitorText;
    };

    struct SUBSCRIBER {
        CNAlarmClient* Client = nullptr;       // not owned
        CNBindScriptParser* Filter = nullptr;  // owned; null for no filter or an "sql:" text
        platform::String Sql;
    };
    using SUBSCRIBERS = std::list<SUBSCRIBER>;

    struct COMMENT {
        platform::String Text;
        uint32_t Number = 0;  // the comment column's number
    };

    // One master row of an alarm.
    struct CONDITION {
        platform::String OnCondition;
        platform::String OffCondition;
        // Of the master's CommentCount comments only those that have a text are kept, by rising
        // number: a line holds as many as its fields reach, whatever the header numbers.
        std::vector<COMMENT> Comments;
        uint32_t CommentCount = 0;

        // The text of comment n; empty for one without a text.
        const platform::String& CommentText(uint32_t n) const;
        // Sets comment texts from parallel values of indexes and texts; keep 0 first empties every
        // text. An index not below the comment count is passed over.
        void SetComments(const CNValue* indexes, const CNValue* texts, uint32_t keep);
    };

    struct COMMENTCOLUMN {
        uint32_t IsTag = 0;
        int32_t Column = -1;  // index in the master line; -1 not present
    };

    struct OUTPUTTAG {
        platform::String Target;
        int32_t Column = -1;
        CNBindScriptParser* TargetParser = nullptr;  // owned; null for an empty target or one tag name
        ~OUTPUTTAG();
    };

    struct RECORD : public CQRefCntObj<RECORD> {
        uint64_t Time = 0;  // UTC file time
        uint32_t Type = 0;  // 0 new, 1 recover, 2 ack, 3 change
        uint32_t Recovered = 0;
        uint32_t Acked = 0;
        uint32_t ConditionId = 0;
        uint16_t SecondIndex = 0;
        uint32_t BrandNew = 0;
        std::vector<platform::String> Comments;
        CNAlarmServerBase::Alarm* Alarm = nullptr;  // not owned

        // The record as one text line (no line end): id, local time with milliseconds, the
        // fields, the comment count and each comment quoted.
        platform::String ToText() const;
        // Reads a ToText line, the id looked up in alarms; 0 (alarm untouched) for fewer than nine
        // fields, an unknown id or a date that does not read; 1 otherwise, the alarm's state set.
        uint32_t FromText(const platform::String& line,
                          const std::map<platform::String, CNAlarmServerBase::Alarm*>& alarms);
    };

    // A list of records, one reference per entry.
    class RECORDS {
    public:
        virtual ~RECORDS() { ClearRecords(); }
        // Releases every entry from the front.
        virtual void Clear() { ClearRecords(); }
        std::list<RECORD*> List;

    protected:
        void ClearRecords();
    };

    // The records of the alarms not back to normal, with each alarm's positions in the list.
    class SUMMARYRECORDS : public RECORDS {
    public:
        void Clear() override;
        // Appends with one added reference.
        void Append(RECORD* record);
        // Removes and releases every record of the alarm; nothing when it has none.
        void RemoveAlarm(Alarm* alarm);
        std::map<Alarm*, std::vector<std::list<RECORD*>::iterator>> Positions;
    };

    struct STATEMONITOR {
        CNBindScriptParser* Condition = nullptr;  // owned, may be null
        platform::String Name;
        platform::String Text;
        uint32_t Kind = 0;  // 0 notack, 1 notrecover, 2 notack_or_notrecover
        int32_t Count = 0;
        std::set<Alarm*> Members;
        // On while Count > 0 or Members is not empty.
        bool IsOn() const { return Count > 0 || !Members.empty(); }
    };

    // What receives a state monitor's change; the server itself unless set otherwise.
    class MonitorSink {
    public:
        virtual ~MonitorSink() = default;
        virtual void OnStateMonitorChanged(STATEMONITOR* monitor, uint32_t state) = 0;
    };

    // One alarm: its definition rows, its state and its compiled conditions. Its condition
    // parsers reach their names through the alarm itself: a derived alarm binds them to tags
    // (resolving, releasing and reading them is its own).
    class Alarm : public CNBindScriptParser::ConnectionPoint, public CQRefCnt {
    public:
        Alarm() = default;
        Alarm(const Alarm&) = delete;
        Alarm& operator=(const Alarm&) = delete;

        // Both bases have a Release: the reference count's and the connection point's.
        using CNBindScriptParser::ConnectionPoint::Release;
        using CQRefCnt::Release;

        void Destroy() override { delete this; }

        // The on-expression: one condition's text as it stands, or "{text}{n}," for every non-empty
        // text then "{default}{0}"; empty when no condition text is set.
        platform::String BuildOnExpression() const;
        // The hold text of condition n (from 1); empty when there is no such condition.
        platform::String GetHoldText(uint32_t n) const;
        // A parser for the text on this alarm, parsed; null for an empty text.
        CNBindScriptParser* CompileCondition(const platform::String& text);
        virtual void CompileConditions();
        void StartConditions();
        virtual void ReleaseConditions();
        // Acknowledges when acknowledgement is needed and missing; otherwise nothing.
        virtual void Ack();
        // The change handler: evaluates the parsers and moves the pending transition.
        void EvaluateConditions();
        // Applies a due pending transition; nothing when none is pending or due.
        void ApplyPendingTransition();
        // Sets condition n at once (0 recovers); nothing for an alarm without conditions.
        void SetCondition(uint32_t n, const CNValue* commentIndexes, const CNValue* commentTexts);
        // Comment i of condition n (0: the previous condition); null when out of range.
        const platform::String& GetConditionComment(uint32_t n, uint32_t i) const;
        // 0 normal, 1 active acknowledged, 2 recovered unacknowledged, 3 active unacknowledged.
        uint32_t GetState() const { return (Recovered ? 0u : 1u) + (Acked ? 0u : 2u); }
        bool IsActive() const { return Recovered == 0; }

        uint32_t MailOnNew = 0;
        uint32_t MailOnRecover = 0;
        uint32_t MailOnAck = 0;
        uint32_t MailOnChange = 0;
        platform::String Id;
        uint32_t NeedsRecover = 1;
        uint32_t NeedsAck = 1;
        int32_t OnTimer = 0;
        int32_t OffTimer = 0;
        std::vector<std::unique_ptr<CONDITION>> Conditions;
        // The output-tag cells each of the alarm's lines reached, line by line in tag-number order.
        std::vector<platform::String> OutputTexts;
        uint32_t Recovered = 1;
        uint32_t Acked = 1;
        uint32_t CurrentCondition = 0;
        uint32_t PreviousCondition = 0;
        uint32_t ReportedRecovered = 1;
        uint32_t ReportedAcked = 1;
        platform::OleDate TransitionDue;
        int32_t PendingCondition = -1;
        CNBindScriptParser* OnParser = nullptr;        // owned
        std::vector<CNBindScriptParser*> HoldParsers;  // owned, one per condition or none
        CNAlarmServerBase* Server = nullptr;           // not owned
        RECORD* LastRecord = nullptr;                  // not owned
        uint32_t AckAllMark = 0;

    protected:
        // Releases the parsers.
        ~Alarm() override;

    private:
        // Element 0 of the parser's value truncated to an unsigned number; false for no value.
        static bool EvaluateNumber(CNBindScriptParser* parser, uint32_t& out);
        // Sets the pending condition k, timing it from now with delaySeconds when none was pending.
        void SetPending(int32_t k, int32_t delaySeconds);
    };

    using ALARMMAP = std::map<platform::String, Alarm*>;

    CNAlarmServerBase();
    ~CNAlarmServerBase() override;
    CNAlarmServerBase(const CNAlarmServerBase&) = delete;
    CNAlarmServerBase& operator=(const CNAlarmServerBase&) = delete;

    // ---- The client interface.
    // 0 when the client is already subscribed.
    uint32_t SubscribeSummary(CNAlarmClient* client, const platform::String& filter) override;
    uint32_t SubscribeHistorical(CNAlarmClient* client, const platform::String& filter, uint32_t fromLow,
                                 uint32_t fromHigh, uint32_t fromInclusive, uint32_t toLow, uint32_t toHigh,
                                 uint32_t toInclusive, uint32_t maxShow, uint32_t maxSearch, uint32_t ignored,
                                 uint32_t mode) override;
    // 0 when the client is already subscribed.
    uint32_t SubscribeRealtime(CNAlarmClient* client, const platform::String& filter, uint32_t maxShow,
                               uint32_t maxSearch, uint32_t mode) override;
    // 1; an unknown client changes nothing.
    uint32_t CancelSubscribe(CNAlarmClient* client) override;
    // 1; an id not in the summary changes nothing.
    uint32_t Ack(const platform::String& alarmId) override;
    uint32_t AckAll() override;
    // 1; restarts the alarms when they are started.
    uint32_t RefreshServer() override;
    // 0 for an unknown id.
    uint32_t FireAlarm(const platform::String& alarmId, uint32_t condition, const CNValue* commentIndexes,
                       const CNValue* commentTexts) override;

    // ---- Hooks and extension points.
    virtual void ExtensionHook1() {}
    // The empty text here.
    virtual void GetExtensionText(platform::String& out) { out.Empty(); }
    virtual void OnStateMonitorChanged(STATEMONITOR* monitor, uint32_t state) { (void)monitor, (void)state; }
    // Rebuilds the state monitors from StateMonitorText (no lock).
    virtual void SetStateMonitor();
    virtual void ClearStateMonitors();
    // The derived server's factory: a new alarm (count 1) whose Server is this server.
    virtual Alarm* CreateAlarm() = 0;

    // ---- Subscriptions and delivery.
    // The new subscriber at the end of the list; null when the list already holds the client.
    virtual SUBSCRIBER* AddSubscriber(SUBSCRIBERS& list, CNAlarmClient* client, const platform::String& filter);
    virtual void SendSummary(SUBSCRIBER& subscriber);
    virtual void SendHistory(SUBSCRIBER& subscriber, uint64_t from, uint32_t fromInclusive, uint64_t to,
                             uint32_t toInclusive, uint32_t maxShow, uint32_t maxSearch, uint32_t ignored,
                             uint32_t mode);
    virtual void DeliverRecord(SUBSCRIBER& subscriber, RECORD* record) { DeliverRecordValues(subscriber, record); }
    virtual void BroadcastRecord(SUBSCRIBERS& list, RECORD* record) { BroadcastRecordValues(list, record); }
    virtual void DeliverRecordValues(SUBSCRIBER& subscriber, RECORD* record);
    virtual void BroadcastRecordValues(SUBSCRIBERS& list, RECORD* record);
    virtual void DeliverRecordPlain(SUBSCRIBER& subscriber, RECORD* record);
    virtual void BroadcastRecordPlain(SUBSCRIBERS& list, RECORD* record);
    virtual void NotifyStart(SUBSCRIBER& subscriber);
    virtual void NotifyDone(SUBSCRIBER& subscriber, uint32_t complete, uint32_t showCount, uint32_t searchCount,
                            uint32_t actualShowCount, uint32_t actualSearchCount, uint64_t lastDate) {
        NotifyDoneValues(subscriber, complete, showCount, searchCount, actualShowCount, actualSearchCount, lastDate);
    }
    virtual void NotifyDoneValues(SUBSCRIBER& subscriber, uint32_t complete, uint32_t showCount, uint32_t searchCount,
                                  uint32_t actualShowCount, uint32_t actualSearchCount, uint64_t lastDate);
    virtual void NotifyDonePlain(SUBSCRIBER& subscriber, uint32_t complete, uint32_t showCount, uint32_t searchCount,
                                 uint32_t actualShowCount, uint32_t actualSearchCount, uint64_t lastDate);

    // ---- Running the alarms.
    virtual void StartAlarms();
    // Tells every subscriber of the shutdown and empties everything but the settings, the
    // state monitors and the output tags.
    virtual void StopAlarms();
    virtual void OnRecordCreated(RECORD* record) { (void)record; }
    virtual void OnAlarmRecord(Alarm* alarm, RECORD* record) { (void)alarm, (void)record; }
    // Makes, stores and broadcasts a record of the alarm's present state.
    virtual void AddRecord(Alarm* alarm, uint32_t type, uint32_t brandNew);
    virtual void UpdateSummary(RECORD* record);
    virtual void AddToHistory(RECORD* record);
    virtual void OnRecordStored(RECORD* record) { (void)record; }
    // 1 when read to the end; 0 when the file ends before the header, the header has no
    // "[OnCondition]", a header column number is beyond the cap (MasterError says which), or
    // (fixed order) the file ends before the line to skip.
    virtual uint32_t LoadAlarmMaster(util::TextStream* file, uint32_t unicode);
    // 0 for an empty column list or a file that ends before the header; 1 otherwise.
    virtual uint32_t ReadAlarmMasterInfo(util::TextStream* file, uint32_t unicode, const platform::String& searchColumn,
                                         const platform::String& pattern, const CNValue* columns, CNValue* table,
                                         int32_t maxRows, int32_t skipRows, uint32_t* moreRows);
    // Applies the due transitions of the timed alarms, at most once a second.
    virtual void TickTimers();
    virtual void ExtensionHook2() {}

    // ---- The placeholder face (filters, state monitors, output-tag targets).
    bool Resolve(CNBindScriptParser* parser, const platform::String& name, bool isRead,
                 CNBindScriptParser::Handle& handle, int32_t argument) override;
    bool Release(CNBindScriptParser* parser, CNBindScriptParser::Handle handle, int32_t argument) override;
    // The placeholder of the record under evaluation (and its alarm); null without one.
    CNValue* ReadValue(CNBindScriptParser* parser, CNBindScriptParser::Handle handle, int32_t argument) override;
    // Runs a built-in function; false stored as the result when it declines. Always true.
    bool CallFunction(CNBindScriptParser* parser, const platform::String& name, CNValue::ArgumentList& arguments,
                      CNValue& result, VALUECACHE** cache) override;

    // Puts the value of the placeholder into value; 0 for an unknown name or a record
    // placeholder without a record. A name without brackets gives its own text.
    static uint32_t FormatPlaceholder(const Alarm* alarm, const RECORD* record, const platform::String& name,
                                      CNValue& value);

    // Whether the subscriber's filter accepts the record (no filter: yes; no value: no).
    bool FilterAccepts(SUBSCRIBER& subscriber, RECORD* record);
    // Evaluates a parser with record (and its alarm) as the current record; null for no value.
    CNValue* EvaluateWithRecord(CNBindScriptParser* parser, RECORD* record, Alarm* alarm = nullptr);

    MonitorSink* GetMonitorSink() const { return m_monitorSink; }
    // Null puts the server itself back.
    void SetMonitorSink(MonitorSink* sink);

    SETTINGS Settings;
    SUBSCRIBERS Subscribers;
    ALARMMAP Alarms;
    ALARMMAP TimerAlarms;
    std::vector<STATEMONITOR*> StateMonitors;
    RECORDS History;
    RECORDS SecondRecords;  // emptied only, kept for derived servers
    SUMMARYRECORDS Summary;
    std::map<platform::String, uint32_t> CommentTags;
    std::vector<std::unique_ptr<COMMENTCOLUMN>> CommentColumns;
    uint32_t CommentCount = 0;
    std::vector<std::unique_ptr<OUTPUTTAG>> OutputTags;
    // Why the last LoadAlarmMaster refused its file; empty after a load that succeeded.
    platform::String MasterError;
    uint16_t SecondIndex = 0;
    platform::OleDate LastRecordSecond;
    uint32_t Started = 0;
    platform::OleDate LastTimerTick;
    uint64_t LastRecordTime = 0;

private:
    class SelfSink;
    // Tells the state monitors of the alarm's state change for the record.
    void NotifyStateMonitors(RECORD* record);
    // Removes the client's subscriber from the list (filter parser stopped and deleted).
    static void RemoveSubscriber(SUBSCRIBERS& list, CNAlarmClient* client);
    static void FreeSubscriber(SUBSCRIBER& subscriber);
    void FreeOutputTags();
    // Forgets the columns read so far, keeps the reason in MasterError and answers 0.
    uint32_t RefuseColumnNumber(uint32_t number, const platform::String& field);
    // Stops and deletes a parser; nothing for null.
    static void DeleteParser(CNBindScriptParser* parser);

    std::unique_ptr<MonitorSink> m_selfSink;
    MonitorSink* m_monitorSink = nullptr;
    // The record and alarm the placeholders read while a server parser is evaluated.
    RECORD* m_evalRecord = nullptr;
    Alarm* m_evalAlarm = nullptr;
};
