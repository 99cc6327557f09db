// The alarm clients: CNAlarmClient, the sink of a server's notifications; CNAlarmClientBase, which
// adds the requests and holds the current record that the placeholders read; and
// CNExternalAlarmClient, the remote client that queues the notifications of its stub's threads
// for the owner's heartbeat and keeps the state monitors. Not here: the owning objects, the
// stub (external_alarm_server_stub.h) or the placeholder texts (server/alarm_placeholders).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string_view>
#include <vector>

#include "base/critical.h"
#include "core/value.h"
#include "objects/bind_script_parser.h"
#include "platform/string.h"
#include "project/server_settings.h"
#include "util/datetime_format_ops.h"

struct BUILTINCONTEXT;
class CNPTag;
class INAlarmServer;

// The notification sink. Values are borrowed for the call: a sink that keeps one adds a reference.
class CNAlarmClient {
public:
    virtual ~CNAlarmClient() = default;

    // A batch of records begins. Nothing here.
    virtual void OnAlarmNotificationStart() {}
    // A batch ends, with its counts and the date of its last record. Nothing here.
    virtual void OnAlarmNotificationDone(CNValue* bComplete, CNValue* showRecordCnt, CNValue* searchRecordCnt,
                                         CNValue* actualShowRecordCnt, CNValue* actualSearchRecordCnt,
                                         CNValue* lastRecordDate) {
        (void)bComplete, (void)showRecordCnt, (void)searchRecordCnt, (void)actualShowRecordCnt,
            (void)actualSearchRecordCnt, (void)lastRecordDate;
    }
    // The done notification with plain fields; lastRecordDate a UTC FILETIME or null. Nothing here.
    virtual void OnAlarmNotificationDonePlain(bool complete, uint32_t showRecordCnt, uint32_t searchRecordCnt,
                                              uint32_t actualShowRecordCnt, uint32_t actualSearchRecordCnt,
                                              const uint64_t* lastRecordDate) {
        (void)complete, (void)showRecordCnt, (void)searchRecordCnt, (void)actualShowRecordCnt,
            (void)actualSearchRecordCnt, (void)lastRecordDate;
    }
    // The record notification with plain fields (type code, UTC FILETIME, comment texts; null
    // pointers for none). True here.
    virtual bool OnAlarmNotificationPlain(uint32_t type, const uint64_t* date, std::u16string_view alarmId,
                                          bool recovered, bool acked, const std::vector<platform::String>* comments,
                                          bool brandNew) {
        (void)type, (void)date, (void)alarmId, (void)recovered, (void)acked, (void)comments, (void)brandNew;
        return true;
    }
    // One alarm record. Nothing here.
    virtual void OnAlarmNotification(CNValue* type, CNValue* date, CNValue* alarmId, CNValue* bRecovered,
                                     CNValue* bAcked, CNValue* comments, CNValue* bBrandNew) {
        (void)type, (void)date, (void)alarmId, (void)bRecovered, (void)bAcked, (void)comments, (void)bBrandNew;
    }
    // The server went away (or the link to it). Nothing here.
    virtual void OnAlarmServerShutdown() {}
};

// The record type words and codes: "new" 0, "recover" 1, "ack" 2, "change" 3. Defined with the
// placeholder reader (src/alarms/server/alarm_placeholders.cpp).
namespace alarms {

// The word of a code; empty for any other code.
std::u16string_view GetAlarmTypeWord(uint32_t code);
// The Japanese word of a code; empty for any other code.
std::u16string_view GetAlarmTypeWordJp(uint32_t code);
// The code of a word, trimmed at the right and compared without case; 0 for any other word.
uint32_t GetAlarmTypeCode(std::u16string_view word);

}  // namespace alarms

class CNAlarmClientBase : public CNAlarmClient, public CNBindScriptParser::ConnectionPoint {
public:
    // The texts shown for the type words "new", "ack", "recover", "change", in that order.
    struct TYPETEXTS {
        static constexpr int kNew = 0;
        static constexpr int kAck = 1;
        static constexpr int kRecover = 2;
        static constexpr int kChange = 3;
        std::array<platform::String, 4> texts{u"new", u"ack", u"recover", u"change"};
    };

    // An empty current record, the type texts at their words, no row-recovered mark.
    CNAlarmClientBase() = default;
    // Releases the current record.
    ~CNAlarmClientBase() override;
    CNAlarmClientBase(const CNAlarmClientBase&) = delete;
    CNAlarmClientBase& operator=(const CNAlarmClientBase&) = delete;

    // ---- Requests; each answers success. The base answers as shown.

    // The tables for the built-in functions the expressions call; null here.
    virtual const BUILTINCONTEXT* GetFunctionContext() { return nullptr; }
    // True here.
    virtual bool Connect() { return true; }
    virtual bool Disconnect() { return true; }
    virtual bool SubscribeSummary(std::u16string_view filter) {
        (void)filter;
        return true;
    }
    // Times are UTC FILETIMEs; counts of 0xFFFFFFFF set no limit. True here.
    virtual bool SubscribeHistorical(std::u16string_view filter, uint64_t startTime, uint32_t startInclusive,
                                     uint64_t endTime, uint32_t endInclusive, uint32_t showCount, uint32_t searchCount,
                                     uint32_t option, uint32_t mode) {
        (void)filter, (void)startTime, (void)startInclusive, (void)endTime, (void)endInclusive, (void)showCount,
            (void)searchCount, (void)option, (void)mode;
        return true;
    }
    virtual bool SubscribeRealtime(std::u16string_view filter, uint32_t showCount, uint32_t searchCount,
                                   uint32_t mode) {
        (void)filter, (void)showCount, (void)searchCount, (void)mode;
        return true;
    }
    virtual bool CancelSubscribe() { return true; }
    virtual bool Ack(std::u16string_view alarmId) {
        (void)alarmId;
        return true;
    }
    // The page holds several alarm ids (borrowed). True here.
    virtual bool AckPage(CNValue* page) {
        (void)page;
        return true;
    }
    virtual bool AckAll() { return true; }
    virtual bool RefreshServer() { return true; }
    // Fills data and overMaximum from the server; both untouched on failure. True here.
    virtual bool GetAlarmMasterInfo(std::u16string_view filterField, std::u16string_view filter, CNValue* fieldNames,
                                    CNValue* data, uint32_t maximumCount, uint32_t startIndex, uint32_t* overMaximum) {
        (void)filterField, (void)filter, (void)fieldNames, (void)data, (void)maximumCount, (void)startIndex,
            (void)overMaximum;
        return true;
    }
    // The values are borrowed and may be null. True here.
    virtual bool FireAlarm(std::u16string_view alarmId, uint32_t condition, CNValue* value1, CNValue* value2) {
        (void)alarmId, (void)condition, (void)value1, (void)value2;
        return true;
    }
    // The text of the last refused request; empty here.
    virtual platform::String GetLastError() { return platform::String(); }

    // ---- The connection point the bind and condition parsers read the current record through.

    // Every name is accepted: the handle is a new copy of the name (a platform::String*); true.
    bool Resolve(CNBindScriptParser* parser, const platform::String& name, bool isRead,
                 CNBindScriptParser::Handle& handle, int32_t argument) override;
    // Frees the copy of the name when there is one; true.
    bool Release(CNBindScriptParser* parser, CNBindScriptParser::Handle handle, int32_t argument) override;
    // The placeholder value of the current record (count 1) or null; defined with the placeholder
    // reader in src/alarms/server/alarm_placeholders.cpp.
    CNValue* ReadValue(CNBindScriptParser* parser, CNBindScriptParser::Handle handle, int32_t argument) override;
    // Runs a built-in function with GetFunctionContext; an unknown one makes the result false.
    // True in every case.
    bool CallFunction(CNBindScriptParser* parser, const platform::String& name, CNValue::ArgumentList& arguments,
                      CNValue& result, VALUECACHE** cache) override;

    // ---- Placeholder side, defined with the placeholder reader (src/alarms/server).

    // The type text of the exact word "new", "recover", "ack" or "change"; empty for any other.
    platform::String GetTypeText(std::u16string_view typeWord) const;
    // The current record's date written with the format; a text value, never null.
    CNValue* FormatRecordDate(std::u16string_view format);

    // 0 recovered and acknowledged, 1 acknowledged only, 2 recovered only, 3 neither.
    static int32_t GetStateCode(bool recovered, bool acknowledged) {
        return acknowledged ? (recovered ? 0 : 1) : (recovered ? 2 : 3);
    }

    // ---- The current record.

    // Makes these the current record, one reference taken on each non-null value; the old
    // values are released after (so a value may be passed again).
    void SetCurrentRecord(CNValue* type, CNValue* date, CNValue* alarmId, CNValue* bRecovered, CNValue* bAcked,
                          CNValue* comments, CNValue* bBrandNew);
    // Releases every value of the current record; the record reads as empty afterwards.
    void ClearCurrentRecord();
    // The values of the current record (borrowed); null before the first record.
    CNValue* GetRecordType() const { return m_type; }
    CNValue* GetRecordDate() const { return m_date; }
    CNValue* GetRecordAlarmId() const { return m_alarmId; }
    CNValue* GetRecordRecovered() const { return m_bRecovered; }
    CNValue* GetRecordAcked() const { return m_bAcked; }
    CNValue* GetRecordComments() const { return m_comments; }
    CNValue* GetRecordBrandNew() const { return m_bBrandNew; }

    // Non-zero while an acknowledgement is carried onto older rows.
    uint32_t GetWalkFlag() const { return m_walk; }
    void SetWalkFlag(uint32_t walk) { m_walk = walk; }
    // -1 for no mark, else 1 recovered, 0 not recovered.
    int32_t GetRowRecoveredMark() const { return m_rowRecovered; }
    void SetRowRecoveredMark(int32_t mark) { m_rowRecovered = mark; }

    // The date-time format the dates are written with; an empty pattern writes the locale's form.
    util::DateTimeFormatOps::DATETIMEFORMAT& GetDateTimeFormat() { return m_dateTimeFormat; }
    const util::DateTimeFormatOps::DATETIMEFORMAT& GetDateTimeFormat() const { return m_dateTimeFormat; }
    TYPETEXTS& GetTypeTexts() { return m_typeTexts; }
    const TYPETEXTS& GetTypeTexts() const { return m_typeTexts; }

private:
    CNValue* m_type = nullptr;
    CNValue* m_date = nullptr;
    CNValue* m_alarmId = nullptr;
    CNValue* m_bRecovered = nullptr;
    CNValue* m_bAcked = nullptr;
    CNValue* m_comments = nullptr;
    CNValue* m_bBrandNew = nullptr;
    uint32_t m_walk = 0;
    int32_t m_rowRecovered = -1;
    util::DateTimeFormatOps::DATETIMEFORMAT m_dateTimeFormat;
    TYPETEXTS m_typeTexts;
};

class CNExternalAlarmClient : public CNAlarmClientBase {
public:
    // The connection block and the three texts of a remote client.
    struct ALARMCLIENTSETTINGS {
        SERVERSETTINGS serverSettings;
        platform::String alarmStateMonitor;
        platform::String alarmServer;
        platform::String text = u"RemoteAlarmClient";
    };

    // Monitor kinds: the state holds while some counted alarm is in it.
    static constexpr int32_t kMonitorNotAck = 0;
    static constexpr int32_t kMonitorNotRecover = 1;
    static constexpr int32_t kMonitorNotAckOrNotRecover = 2;

    // One line of the AlarmStateMonitor text.
    struct STATEMONITOR {
        CNBindScriptParser* condition = nullptr;  // owned; null when the line has none
        platform::String outputTagName;
        platform::String stateName;
        int32_t kind = kMonitorNotAck;
        uint32_t count = 0;
        CNPTag* outputTag = nullptr;  // set by the owning object; null when none
        CNExternalAlarmClient* client = nullptr;
    };

    // What the client last saw of one alarm that is not yet cleared.
    struct RECORDSTATE {
        int32_t recovered = 1;
        int32_t acked = 1;
    };

    // One queued notification; the values present hold one reference each.
    struct NOTIFICATION {
        static constexpr int32_t kStart = 0;
        static constexpr int32_t kRecord = 1;
        static constexpr int32_t kDone = 2;
        int32_t kind = kStart;
        // Record: type, date, alarmId, bRecovered, bAcked, comments, bBrandNew. Done: bComplete,
        // showRecordCnt, searchRecordCnt, actualShowRecordCnt, actualSearchRecordCnt,
        // lastRecordDate, null. Start: all null.
        std::array<CNValue*, 7> values{};
    };

    using NotificationQueue = std::deque<NOTIFICATION*>;
    using RecordStateMap = std::map<platform::String, RECORDSTATE*>;

    // The defaults the properties read in default mode: the block's defaults, two empty texts and
    // "RemoteAlarmClient".
    static const ALARMCLIENTSETTINGS& GetDefaultSettings();

    // Empty queue, monitors and map; the stub made and told this sink (no stub when it cannot be
    // made: every request then answers false).
    CNExternalAlarmClient();
    // Cancels, disconnects and deletes the stub, then frees the queue, the map and the monitors.
    ~CNExternalAlarmClient() override;

    // ---- Sink: queue the notification for the owner's heartbeat (any thread).
    void OnAlarmNotificationStart() override;
    void OnAlarmNotificationDone(CNValue* bComplete, CNValue* showRecordCnt, CNValue* searchRecordCnt,
                                 CNValue* actualShowRecordCnt, CNValue* actualSearchRecordCnt,
                                 CNValue* lastRecordDate) override;
    void OnAlarmNotification(CNValue* type, CNValue* date, CNValue* alarmId, CNValue* bRecovered, CNValue* bAcked,
                             CNValue* comments, CNValue* bBrandNew) override;
    // Sets the shutdown flag; the next drain handles it.
    void OnAlarmServerShutdown() override;

    // ---- Requests, forwarded to the stub; false without a stub or when the stub refused.
    // False: the owners override it.
    bool Connect() override { return false; }
    bool Disconnect() override;
    // On success the state monitors are rebuilt; a refusal leaves them.
    bool SubscribeSummary(std::u16string_view filter) override;
    bool SubscribeHistorical(std::u16string_view filter, uint64_t startTime, uint32_t startInclusive, uint64_t endTime,
                             uint32_t endInclusive, uint32_t showCount, uint32_t searchCount, uint32_t option,
                             uint32_t mode) override;
    bool SubscribeRealtime(std::u16string_view filter, uint32_t showCount, uint32_t searchCount,
                           uint32_t mode) override;
    // Also deletes the monitors, empties the record states and drops the queued notifications;
    // answers the stub's result.
    bool CancelSubscribe() override;
    bool Ack(std::u16string_view alarmId) override;
    bool AckPage(CNValue* page) override;
    bool AckAll() override;
    bool RefreshServer() override;
    bool GetAlarmMasterInfo(std::u16string_view filterField, std::u16string_view filter, CNValue* fieldNames,
                            CNValue* data, uint32_t maximumCount, uint32_t startIndex, uint32_t* overMaximum) override;
    bool FireAlarm(std::u16string_view alarmId, uint32_t condition, CNValue* value1, CNValue* value2) override;
    // The stub's last error; empty without a stub.
    platform::String GetLastError() override;

    // The stub's connection state (INAlarmServer::kState...); 0 without a stub.
    virtual uint32_t GetState();
    // A monitor's state turned true or false. Nothing here: the owners override it.
    virtual void OnAlarmStateChanged(STATEMONITOR* monitor, bool state) { (void)monitor, (void)state; }
    // Rebuilds the monitors from the AlarmStateMonitor text (ClearStateMonitors first).
    virtual void SetAlarmStateMonitor();
    // Stops and deletes every monitor's condition, frees the monitors, empties the record states.
    virtual void ClearStateMonitors();
    // Counts one handled record into the record states and the monitors; date and comments unused.
    virtual void AddRecord(CNValue* type, CNValue* date, CNValue* alarmId, CNValue* bRecovered, CNValue* bAcked,
                           CNValue* comments);
    // Steps every monitor the changes concern, reporting each change of state once.
    void UpdateStateMonitors(bool ackChanged, bool acked, bool recoverChanged, bool recovered);

    // ---- The owner's heartbeat (user-interface thread).

    // What the owner does with each drained entry. A record is already the current record
    // (walk flag 0) when HandleRecord runs; AddRecord follows it.
    class DrainHandler {
    public:
        virtual ~DrainHandler() = default;
        virtual void HandleStart() {}
        virtual void HandleRecord(NOTIFICATION& entry) { (void)entry; }
        virtual void HandleDone(NOTIFICATION& entry) { (void)entry; }
        // The owner's own step of a server shutdown; the monitors and record states follow.
        virtual void HandleShutdown() {}
    };
    // Drains the queue into the handler, no lock held while an entry is handled. A pending
    // shutdown discards the queue and runs only the shutdown handling. With a time budget
    // (milliseconds, 0 none) the drain stops after the first entry that ends at or past it.
    // Returns the number of entries handled (0 for a shutdown or an empty queue).
    uint32_t DrainNotifications(DrainHandler& handler, uint32_t budgetMs = 0);
    // The shutdown handling common to the owners: every monitor with a count gets 0 and reports
    // false, in list order; then the record states are emptied.
    void ResetStateMonitorsOnShutdown();

    // ---- Connection properties on the client's block ("PS..." names).
    // False, nothing changed, for a name that is not one of the block's.
    bool SetConnectionProperty(std::u16string_view name, const CNValue& value);
    // A non-zero mode answers from the defaults. False, value untouched, for another name.
    bool GetConnectionProperty(int32_t mode, std::u16string_view name, CNValue& value) const;

    // ---- Parts the owners and tests read.
    ALARMCLIENTSETTINGS& GetSettings() { return m_settings; }
    const ALARMCLIENTSETTINGS& GetSettings() const { return m_settings; }
    // The stub (owned); null when it could not be made.
    INAlarmServer* GetStub() const { return m_stub; }
    const std::vector<STATEMONITOR*>& GetStateMonitors() const { return m_monitors; }
    const RecordStateMap& GetRecordStates() const { return m_recordStates; }
    // Entries waiting for the next drain.
    size_t GetQueuedCount();
    // Whether a shutdown waits for the next drain.
    bool IsShutdownPending();

private:
    void Enqueue(NOTIFICATION* entry);
    // One step of a monitor's count; reports the change when the state turned.
    void StepMonitor(STATEMONITOR& monitor, bool flag);
    void FreeMonitors();

    ALARMCLIENTSETTINGS m_settings;
    std::vector<STATEMONITOR*> m_monitors;
    RecordStateMap m_recordStates;
    NotificationQueue m_queue;
    CQCriticalHandle m_lock;  // the queue and the shutdown flag only
    uint32_t m_shutdown = 0;
    INAlarmServer* m_stub = nullptr;
};

// Releases the values set in a queued entry (the pointers stay); a null entry does nothing.
void ReleaseQueuedAlarmRecord(CNExternalAlarmClient::NOTIFICATION* entry);
// Empties the queue front first, releasing and freeing every entry.
void DeleteQueuedAlarmRecords(CNExternalAlarmClient::NotificationQueue& queue);
