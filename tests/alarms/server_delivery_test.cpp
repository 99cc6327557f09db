// Subscriptions of the in-process alarm server: realtime and historical searches over the
// history with limits and counting modes, the summary, filters, acknowledgement through the
// server, state monitors and the shutdown of a destroyed server.
#include "server_test_support.h"

namespace {

using alarms_test::AlarmServerTest;
using alarms_test::RecordingClient;
using alarms_test::TestServer;

constexpr const char* kHeader = "master\n[AlarmID],[Recover],[Ack],[OnCondition],[CM0]\n";
constexpr uint32_t kAll = 0xFFFFFFFFu;

class AlarmDelivery : public AlarmServerTest {
protected:
    void Load(const std::string& rows) {
        ASSERT_EQ(m_server.LoadText(std::string(kHeader) + rows), 1u);
        m_server.StartAlarms();
    }
    // One record per second: occurrence and recovery of A1, count times each.
    void Cycle(int count) {
        for (int i = 0; i < count; ++i) {
            m_server.FireAlarm(u"A1", 1, nullptr, nullptr);
            AdvanceSeconds(1);
            m_server.FireAlarm(u"A1", 0, nullptr, nullptr);
            AdvanceSeconds(1);
        }
    }
    std::vector<uint64_t> HistoryTimes() {
        std::vector<uint64_t> times;
        for (auto* record : m_server.History.List) times.push_back(record->Time);
        return times;
    }
    static uint32_t Low(uint64_t t) { return static_cast<uint32_t>(t); }
    static uint32_t High(uint64_t t) { return static_cast<uint32_t>(t >> 32); }

    // Declared first: the client outlives the server, which tells it of the shutdown.
    RecordingClient m_client;
    TestServer m_server{m_suite};
};

TEST_F(AlarmDelivery, ANewServerHasNothingToDeliver) {
    EXPECT_EQ(m_server.Started, 0u);
    EXPECT_TRUE(m_server.Alarms.empty());
    EXPECT_EQ(m_server.SubscribeSummary(&m_client, u""), 1u);
    EXPECT_EQ(m_server.SubscribeSummary(&m_client, u""), 0u);
    EXPECT_EQ(m_server.CancelSubscribe(&m_client), 1u);
    EXPECT_EQ(m_server.SubscribeRealtime(&m_client, u"", 10, 10, 0), 1u);
    EXPECT_EQ(m_server.SubscribeHistorical(&m_client, u"", 0, 0, 1, 0, 0, 1, 10, 10, 0, 0), 1u);
    EXPECT_TRUE(m_client.records.empty());

    CNAlarmServer plain;
    EXPECT_EQ(plain.Ack(u"x"), 1u);
    EXPECT_EQ(plain.FireAlarm(u"x", 1, nullptr, nullptr), 1u);
}

TEST_F(AlarmDelivery, RealtimeDeliversTheNewestRecordsOldestFirstThenFollows) {
    Load("A1,yes,no,$D1,c\n");  // no acknowledgement: one new and one recover record per cycle
    Cycle(12);
    m_server.FireAlarm(u"A1", 1, nullptr, nullptr);  // 25 records
    ASSERT_EQ(m_server.History.List.size(), 25u);

    ASSERT_EQ(m_server.SubscribeRealtime(&m_client, u"", 10, kAll, 0), 1u);
    std::vector<std::string> got = m_client.Take();
    ASSERT_EQ(got.size(), 10u);
    EXPECT_EQ(got.front(), "recover A1 RA");
    EXPECT_EQ(got.back(), "new A1 rA B");

    m_server.FireAlarm(u"A1", 0, nullptr, nullptr);
    EXPECT_EQ(m_client.Take(), std::vector<std::string>{"recover A1 RA"});
}

TEST_F(AlarmDelivery, HistoricalSearchesHonourBoundsLimitsAndModes) {
    Load("A1,yes,no,$D1,c\n");
    Cycle(3);  // new, recover, new, recover, new, recover at seconds 0..5
    const std::vector<uint64_t> t = HistoryTimes();
    ASSERT_EQ(t.size(), 6u);

    struct Case {
        const char* name;
        uint64_t from;
        uint32_t fromInclusive;
        uint64_t to;
        uint32_t toInclusive;
        uint32_t maxShow;
        uint32_t maxSearch;
        uint32_t mode;
        size_t expected;
    };
    const Case cases[] = {
        {"forward, both bounds inclusive", t[1], 1, t[4], 1, kAll, kAll, 0, 4},
        {"forward, both bounds exclusive", t[1], 0, t[4], 0, kAll, kAll, 0, 2},
        {"backward, newest first walk", t[4], 1, t[1], 1, 2, kAll, 0, 2},
        {"mode 1 counts only new records", t[0], 1, t[5], 1, 2, kAll, 1, 3},
        {"mode 2 counts nothing", t[0], 1, t[5], 1, 1, 1, 2, 6},
        {"a limit of 0 delivers nothing", t[0], 1, t[5], 1, 0, kAll, 0, 0},
        {"the search limit counts every record", t[0], 1, t[5], 1, kAll, 3, 0, 3},
    };
    for (const Case& c : cases) {
        m_server.SubscribeHistorical(&m_client, u"", Low(c.from), High(c.from), c.fromInclusive, Low(c.to), High(c.to),
                                     c.toInclusive, c.maxShow, c.maxSearch, 0, c.mode);
        EXPECT_EQ(m_client.Take().size(), c.expected) << c.name;
    }
    // Backward searches deliver oldest first: the two newest of t[1]..t[4] are t[3] (recover), t[4] (new).
    m_server.SubscribeHistorical(&m_client, u"", Low(t[4]), High(t[4]), 1, Low(t[1]), High(t[1]), 1, 2, kAll, 0, 0);
    EXPECT_EQ(m_client.Take(), (std::vector<std::string>{"recover A1 RA", "new A1 rA B"}));
    // Mode 1 in a forward search stops after the second new record.
    m_server.SubscribeHistorical(&m_client, u"", Low(t[0]), High(t[0]), 1, Low(t[5]), High(t[5]), 1, 2, kAll, 0, 1);
    EXPECT_EQ(m_client.Take(), (std::vector<std::string>{"new A1 rA B", "recover A1 RA", "new A1 rA B"}));
    // The historical subscriber does not stay.
    EXPECT_TRUE(m_server.Subscribers.empty());
}

TEST_F(AlarmDelivery, FiltersSelectRecordsByPlaceholder) {
    Load("A1,yes,yes,$D1,c\nA2,yes,yes,$D2,c\n");
    RecordingClient other, broken;
    ASSERT_EQ(m_server.SubscribeRealtime(&m_client, u"[ALARMID]==\"A2\"", kAll, kAll, 0), 1u);
    ASSERT_EQ(m_server.SubscribeRealtime(&other, u"sql:select *", kAll, kAll, 0), 1u);
    ASSERT_EQ(m_server.SubscribeRealtime(&broken, u"[NOSUCH]==1", kAll, kAll, 0), 1u);
    m_server.FireAlarm(u"A1", 1, nullptr, nullptr);
    m_server.FireAlarm(u"A2", 1, nullptr, nullptr);
    EXPECT_EQ(m_client.Take(), std::vector<std::string>{"new A2 ra B"});
    EXPECT_EQ(other.Take().size(), 2u);
    EXPECT_TRUE(broken.Take().empty());
    m_server.CancelSubscribe(&m_client);
    m_server.CancelSubscribe(&other);
    m_server.CancelSubscribe(&broken);
}

TEST_F(AlarmDelivery, SummaryKeepsAbnormalAlarmsAndAcknowledgementClearsThem) {
    Load("A1,yes,yes,$D1,c\nA2,yes,yes,$D2,c\nA3,no,no,$D3,c\n");
    m_server.FireAlarm(u"A1", 1, nullptr, nullptr);
    m_server.FireAlarm(u"A1", 0, nullptr, nullptr);  // A1: new and recover in the summary
    m_server.FireAlarm(u"A2", 1, nullptr, nullptr);
    m_server.FireAlarm(u"A3", 1, nullptr, nullptr);  // normal at once: never in the summary
    EXPECT_EQ(m_server.Summary.List.size(), 3u);

    ASSERT_EQ(m_server.SubscribeSummary(&m_client, u""), 1u);
    EXPECT_EQ(m_client.Take(), (std::vector<std::string>{"new A1 ra B", "recover A1 Ra", "new A2 ra B"}));
    EXPECT_EQ(m_server.SubscribeSummary(&m_client, u""), 0u);

    // AckAll: one ack record per alarm, however many summary records it has.
    EXPECT_EQ(m_server.AckAll(), 1u);
    EXPECT_EQ(m_client.Take(), (std::vector<std::string>{"ack A1 RA", "ack A2 rA"}));
    EXPECT_EQ(m_server.Summary.List.size(), 2u);  // A2 is still active: its new and ack records
    EXPECT_EQ(m_server.Summary.Positions.size(), 1u);

    // Acknowledging a normal alarm makes no record.
    EXPECT_EQ(m_server.Ack(u"A1"), 1u);
    EXPECT_TRUE(m_client.Take().empty());
    m_server.CancelSubscribe(&m_client);
}

TEST_F(AlarmDelivery, TheHistoryIsBounded) {
    m_server.Settings.HistorySize = 4;
    Load("A1,yes,no,$D1,c\n");
    Cycle(3);
    EXPECT_EQ(m_server.History.List.size(), 4u);
    EXPECT_EQ(m_server.History.List.front()->Type, 0u);
}

TEST_F(AlarmDelivery, StateMonitorsFollowUnacknowledgedAlarms) {
    m_server.Settings.StateMonitorText =
        u"Unacked,All alarms,notack\n"
        u"Active,Only A2,notrecover,[ALARMID]==\"A2\"\n"
        u"Five,fields,notack,[ALARMID]==\"A2\",x\n"
        u"Bad,kind,sometimes\n"
        u"Short,line\n";
    m_server.SetStateMonitor();
    ASSERT_EQ(m_server.StateMonitors.size(), 3u);
    EXPECT_EQ(m_server.StateMonitors[1]->Condition != nullptr, true);
    EXPECT_EQ(m_server.StateMonitors[2]->Condition, nullptr);

    Load("A1,yes,yes,$D1,c\nA2,yes,yes,$D2,c\n");
    m_server.FireAlarm(u"A1", 1, nullptr, nullptr);
    EXPECT_EQ(m_server.monitorChanges, (std::vector<std::string>{"Unacked=1", "Five=1"}));
    m_server.monitorChanges.clear();

    m_server.Ack(u"A1");
    EXPECT_EQ(m_server.monitorChanges, (std::vector<std::string>{"Unacked=0", "Five=0"}));
    m_server.monitorChanges.clear();

    m_server.FireAlarm(u"A2", 1, nullptr, nullptr);
    EXPECT_EQ(m_server.monitorChanges, (std::vector<std::string>{"Unacked=1", "Active=1", "Five=1"}));
    m_server.ClearStateMonitors();
    EXPECT_TRUE(m_server.StateMonitors.empty());
}

TEST_F(AlarmDelivery, DestroyingAStartedServerTellsItsSubscribers) {
    RecordingClient client;
    {
        TestServer server(m_suite);
        ASSERT_EQ(server.LoadText(std::string(kHeader) + "A1,yes,yes,$D1,c\n"), 1u);
        server.StartAlarms();
        server.SubscribeSummary(&client, u"");
        server.FireAlarm(u"A1", 1, nullptr, nullptr);
    }
    EXPECT_EQ(client.records.size(), 1u);
    EXPECT_EQ(client.commentCounts, std::vector<uint32_t>{1});
    EXPECT_EQ(client.shutdowns, 1);
}

}  // namespace
