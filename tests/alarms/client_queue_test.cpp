// The remote alarm client's notification queue, its draining and the state monitors it counts,
// with the real stub left unstarted. Not here: the stub's link (client_stub_test.cpp).
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "alarms/client/alarm_client.h"
#include "alarms/client/alarm_server_interface.h"

namespace {

using Monitor = CNExternalAlarmClient::STATEMONITOR;

// Records the state changes and what the drain handed over.
class TestClient : public CNExternalAlarmClient {
public:
    void OnAlarmStateChanged(Monitor* monitor, bool state) override {
        changes.push_back(monitor->stateName.ToUtf8() + (state ? "=on" : "=off"));
    }
    std::vector<std::string> changes;
};

class RecordingHandler : public CNExternalAlarmClient::DrainHandler {
public:
    explicit RecordingHandler(CNExternalAlarmClient& client) : m_client(client) {}
    void HandleStart() override { seen.push_back("start"); }
    void HandleRecord(CNExternalAlarmClient::NOTIFICATION& entry) override {
        // The record is already the current one.
        EXPECT_EQ(m_client.GetRecordAlarmId(), entry.values[2]);
        seen.push_back("record " + entry.values[2]->GetText(0).ToUtf8());
    }
    void HandleDone(CNExternalAlarmClient::NOTIFICATION& entry) override {
        seen.push_back("done " + std::to_string(static_cast<int64_t>(entry.values[1]->GetNumber(0))));
    }
    void HandleShutdown() override { seen.push_back("shutdown"); }
    std::vector<std::string> seen;

private:
    CNExternalAlarmClient& m_client;
};

// One record notification as the stub delivers it: fresh values, released after the call.
void Notify(CNAlarmClient& sink, const char16_t* type, const char16_t* id, bool recovered, bool acked) {
    CNValue* values[] = {new CNValue(type),  new CNValue(platform::FileTime{1}),
                         new CNValue(id),    new CNValue(recovered),
                         new CNValue(acked), new CNValue(),
                         new CNValue(false)};
    sink.OnAlarmNotification(values[0], values[1], values[2], values[3], values[4], values[5], values[6]);
    for (CNValue* v : values) v->Release();
}

void NotifyDone(CNAlarmClient& sink, double shown) {
    CNValue* values[] = {new CNValue(true), new CNValue(shown), new CNValue(0.0),
                         new CNValue(0.0),  new CNValue(0.0),   new CNValue(platform::FileTime{2})};
    sink.OnAlarmNotificationDone(values[0], values[1], values[2], values[3], values[4], values[5]);
    for (CNValue* v : values) v->Release();
}

void DrainAll(TestClient& client) {
    RecordingHandler handler(client);
    client.DrainNotifications(handler);
}

TEST(AlarmClientQueue, EntriesFromAnotherThreadAreDrainedInOrderAndHoldTheirValues) {
    TestClient client;
    CNValue* id = new CNValue(u"A1");
    std::thread sender([&] {
        client.OnAlarmNotificationStart();
        CNValue* values[] = {new CNValue(u"new"), new CNValue(platform::FileTime{1}),
                             new CNValue(false),  new CNValue(false),
                             new CNValue(),       new CNValue(true)};
        client.OnAlarmNotification(values[0], values[1], id, values[2], values[3], values[4], values[5]);
        for (CNValue* v : values) v->Release();
        Notify(client, u"ack", u"A2", false, true);
        NotifyDone(client, 2);
    });
    sender.join();
    EXPECT_EQ(id->GetRefCount(), 2);  // the queued entry holds its own reference
    EXPECT_EQ(client.GetQueuedCount(), 4u);

    RecordingHandler handler(client);
    EXPECT_EQ(client.DrainNotifications(handler), 4u);
    EXPECT_EQ(handler.seen, (std::vector<std::string>{"start", "record A1", "record A2", "done 2"}));
    EXPECT_EQ(client.GetQueuedCount(), 0u);
    // The entry let go; the last record stays current until the next one or the end.
    EXPECT_EQ(id->GetRefCount(), 1);
    EXPECT_EQ(client.GetRecordAlarmId()->GetText(0).ToUtf8(), "A2");
    EXPECT_EQ(client.GetWalkFlag(), 0u);
    EXPECT_EQ(client.GetRowRecoveredMark(), -1);
    id->Release();
}

TEST(AlarmClientQueue, ATimeBudgetLeavesTheRestForTheNextDrain) {
    TestClient client;
    for (int i = 0; i < 3; ++i) client.OnAlarmNotificationStart();
    RecordingHandler handler(client);
    // Any budget is spent by the first entry when the clock is coarse; at least one is handled.
    const uint32_t first = client.DrainNotifications(handler, 1);
    EXPECT_GE(first, 1u);
    EXPECT_EQ(first + client.DrainNotifications(handler), 3u);
}

TEST(AlarmClientQueue, AShutdownDiscardsTheQueueAndClearsEveryTrueState) {
    TestClient client;
    client.GetSettings().alarmStateMonitor = u"OutA, Unacked, notack\nOutB, Unrecovered, notrecover";
    client.SetAlarmStateMonitor();
    Notify(client, u"new", u"A1", false, false);
    DrainAll(client);
    EXPECT_EQ(client.changes, (std::vector<std::string>{"Unacked=on", "Unrecovered=on"}));

    Notify(client, u"ack", u"A1", false, true);
    client.OnAlarmServerShutdown();
    RecordingHandler handler(client);
    EXPECT_EQ(client.DrainNotifications(handler), 0u);
    EXPECT_EQ(handler.seen, std::vector<std::string>{"shutdown"});  // the queued ack is never handled
    EXPECT_EQ(client.changes,
              (std::vector<std::string>{"Unacked=on", "Unrecovered=on", "Unacked=off", "Unrecovered=off"}));
    EXPECT_TRUE(client.GetRecordStates().empty());
    EXPECT_FALSE(client.IsShutdownPending());
    EXPECT_EQ(client.GetQueuedCount(), 0u);
}

TEST(AlarmClientQueue, CancelSubscribeDropsQueuedEntriesAndMonitors) {
    TestClient client;
    client.GetSettings().alarmStateMonitor = u"Out, Unacked, notack";
    client.SetAlarmStateMonitor();
    Notify(client, u"new", u"A1", false, false);
    // The stub is not started: it refuses, but the client's side is cleared all the same.
    EXPECT_FALSE(client.CancelSubscribe());
    EXPECT_EQ(client.GetLastError().ToUtf8(), "Not connected.");
    EXPECT_EQ(client.GetQueuedCount(), 0u);
    EXPECT_TRUE(client.GetStateMonitors().empty());
    DrainAll(client);
    EXPECT_TRUE(client.changes.empty());
}

TEST(AlarmStateMonitors, LinesOfTheMonitorTextBecomeMonitors) {
    TestClient client;
    client.GetSettings().alarmStateMonitor =
        u"  OutA , StateA , NOTACK \n"
        u"\n"
        u"OutB, StateB\n"             // two fields: skipped
        u"OutC, StateC, sometimes\n"  // unknown kind: skipped
        u"OutD, StateD, NotRecover, \"[ALARMID] == \"\"A1\"\"\"\n"
        u"OutE, StateE, notack_or_notrecover, cond, extra\n"  // five fields: no condition
        u"OutF, StateF, notack,   \n";                        // empty fourth field: no condition
    client.SetAlarmStateMonitor();
    const auto& monitors = client.GetStateMonitors();
    ASSERT_EQ(monitors.size(), 4u);
    struct Expect {
        const char* tag;
        const char* state;
        int32_t kind;
        bool condition;
    };
    const Expect expected[] = {{"OutA", "StateA", CNExternalAlarmClient::kMonitorNotAck, false},
                               {"OutD", "StateD", CNExternalAlarmClient::kMonitorNotRecover, true},
                               {"OutE", "StateE", CNExternalAlarmClient::kMonitorNotAckOrNotRecover, false},
                               {"OutF", "StateF", CNExternalAlarmClient::kMonitorNotAck, false}};
    for (size_t i = 0; i < monitors.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(monitors[i]->outputTagName.ToUtf8(), expected[i].tag);
        EXPECT_EQ(monitors[i]->stateName.ToUtf8(), expected[i].state);
        EXPECT_EQ(monitors[i]->kind, expected[i].kind);
        EXPECT_EQ(monitors[i]->condition != nullptr, expected[i].condition);
        EXPECT_EQ(monitors[i]->count, 0u);
        EXPECT_EQ(monitors[i]->client, &client);
        EXPECT_EQ(monitors[i]->outputTag, nullptr);
    }
}

TEST(AlarmStateMonitors, CountsFollowTheAlarmsThroughTheirStates) {
    struct Step {
        const char16_t* type;
        const char16_t* id;
        bool recovered;
        bool acked;
        uint32_t count;                    // of the single monitor afterwards
        std::vector<std::string> changes;  // reported by this step
    };
    struct Case {
        const char* name;
        const char16_t* monitor;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"one alarm through both states",
         u"Out, S, notack_or_notrecover",
         {{u"new", u"A1", false, false, 2, {"S=on"}},
          {u"ack", u"A1", false, true, 1, {}},
          {u"recover", u"A1", true, true, 0, {"S=off"}}}},
        {"two alarms in one state",
         u"Out, S, notack",
         {{u"new", u"A1", false, false, 1, {"S=on"}},
          {u"new", u"A2", false, false, 2, {}},
          {u"ack", u"A1", false, true, 1, {}},
          {u"ack", u"A2", false, true, 0, {"S=off"}}}},
        {"a cleared new record and unknown ids change nothing",
         u"Out, S, notack_or_notrecover",
         {{u"new", u"A1", true, true, 0, {}},
          {u"ack", u"B1", false, true, 0, {}},
          {u"recover", u"B1", true, false, 0, {}},
          {u"change", u"A1", false, false, 0, {}}}},
        // A quote opens a quoted field only as its first character.
        {"the condition picks the alarms it counts",
         u"Out, S, notack,\"[ALARMID] == \"\"A1\"\"\"",
         {{u"new", u"A2", false, false, 0, {}},
          {u"new", u"A1", false, false, 1, {"S=on"}},
          {u"ack", u"A1", false, true, 0, {"S=off"}}}},
        // Counted only once acknowledged: the acknowledgement is a clear that was never raised.
        {"an uncounted clear does not wrap the count",
         u"Out, S, notack, [ACK]",
         {{u"New ", u"A2", false, false, 0, {}},  // type words ignore case and trailing blanks
          {u"ack", u"A2", false, true, 0, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestClient client;
        client.GetSettings().alarmStateMonitor = c.monitor;
        client.SetAlarmStateMonitor();
        ASSERT_EQ(client.GetStateMonitors().size(), 1u);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& step = c.steps[i];
            client.changes.clear();
            Notify(client, step.type, step.id, step.recovered, step.acked);
            DrainAll(client);
            EXPECT_EQ(client.GetStateMonitors()[0]->count, step.count);
            EXPECT_EQ(client.changes, step.changes);
        }
    }
}

TEST(AlarmStateMonitors, AFullyClearedAlarmLeavesTheRecordStates) {
    TestClient client;
    client.GetSettings().alarmStateMonitor = u"Out, S, notack_or_notrecover";
    client.SetAlarmStateMonitor();
    Notify(client, u"new", u"A1", false, false);
    DrainAll(client);
    ASSERT_EQ(client.GetRecordStates().count(u"A1"), 1u);
    EXPECT_EQ(client.GetRecordStates().count(u"a1"), 0u);  // ids compare with case
    Notify(client, u"recover", u"A1", true, false);
    DrainAll(client);
    ASSERT_EQ(client.GetRecordStates().count(u"A1"), 1u);
    EXPECT_EQ(client.GetRecordStates().at(u"A1")->recovered, 1);
    EXPECT_EQ(client.GetRecordStates().at(u"A1")->acked, 0);
    Notify(client, u"ack", u"A1", true, true);
    DrainAll(client);
    EXPECT_TRUE(client.GetRecordStates().empty());
}

TEST(AlarmStateMonitors, ARefusedSummarySubscriptionKeepsTheMonitors) {
    TestClient client;
    client.GetSettings().alarmStateMonitor = u"Out, S, notack";
    client.SetAlarmStateMonitor();
    const Monitor* before = client.GetStateMonitors().at(0);
    client.GetSettings().alarmStateMonitor = u"Out, S, notack\nOut2, T, notrecover";
    EXPECT_FALSE(client.SubscribeSummary(u""));  // not started
    ASSERT_EQ(client.GetStateMonitors().size(), 1u);
    EXPECT_EQ(client.GetStateMonitors()[0], before);
}

TEST(AlarmClientBase, PlaceholdersOfAnEmptyRecordReadAsAbsentAndNamesAreCopied) {
    TestClient client;
    EXPECT_EQ(client.GetRecordType(), nullptr);
    CNBindScriptParser::Handle handle = 0;
    ASSERT_TRUE(client.Resolve(nullptr, u"[ALARMID]", true, handle, 0));
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(client.ReadValue(nullptr, handle, 0), nullptr);
    EXPECT_TRUE(client.Release(nullptr, handle, 0));
    EXPECT_TRUE(client.Release(nullptr, 0, 0));

    // An unknown function makes the result false and is no error.
    CNValue result;
    CNValue::ArgumentList arguments;
    EXPECT_TRUE(client.CallFunction(nullptr, u"NoSuchFunction", arguments, result, nullptr));
    EXPECT_EQ(result.GetKindAt(0), CNValue::Kind::Bool);
    EXPECT_EQ(result.GetBool(0), 0);
}

TEST(AlarmClientBase, StateCodesAndConnectionProperties) {
    EXPECT_EQ(CNAlarmClientBase::GetStateCode(true, true), 0);
    EXPECT_EQ(CNAlarmClientBase::GetStateCode(false, true), 1);
    EXPECT_EQ(CNAlarmClientBase::GetStateCode(true, false), 2);
    EXPECT_EQ(CNAlarmClientBase::GetStateCode(false, false), 3);

    TestClient client;
    EXPECT_EQ(client.GetSettings().text.ToUtf8(), "RemoteAlarmClient");
    EXPECT_TRUE(client.SetConnectionProperty(u"PSPort", CNValue(7001.0)));
    CNValue value;
    ASSERT_TRUE(client.GetConnectionProperty(0, u"PSPanelPort", value));
    EXPECT_EQ(value.GetNumber(0), 7001.0);
    ASSERT_TRUE(client.GetConnectionProperty(1, u"PSPanelPort", value));  // the defaults
    EXPECT_EQ(value.GetNumber(0), 6001.0);
    EXPECT_FALSE(client.SetConnectionProperty(u"Text", CNValue(u"x")));
    EXPECT_FALSE(client.GetConnectionProperty(0, u"PSNoSuchName", value));
    EXPECT_EQ(client.GetState(), INAlarmServer::kStateStopped);
}

}  // namespace
