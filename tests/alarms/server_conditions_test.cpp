// Alarm conditions of the in-process server against real memory tags: occurrence, recovery and
// acknowledgement records, on-delays through the timer sweep, condition changes, hold
// conditions, second indexes, monotonic times and firing from a script.
#include "server_test_support.h"

namespace {

using alarms_test::AlarmServerTest;
using alarms_test::RecordingClient;
using alarms_test::TestServer;

constexpr const char* kHeader = "master\n[AlarmID],[Recover],[Ack],[OnTimer],[OffTimer],[OnCondition],[OffCondition]\n";

class AlarmConditions : public AlarmServerTest {
protected:
    void Load(const std::string& rows) {
        ASSERT_EQ(m_server.LoadText(std::string(kHeader) + rows), 1u);
        m_server.StartAlarms();
        ASSERT_EQ(m_server.SubscribeRealtime(&m_client, u"", 0xFFFFFFFFu, 0xFFFFFFFFu, 0), 1u);
    }

    // Declared first: the client outlives the server, which tells it of the shutdown.
    RecordingClient m_client;
    TestServer m_server{m_suite};
};

TEST_F(AlarmConditions, OneConditionOccursRecoversAndIsAcknowledged) {
    Load("A1,yes,yes,0,0,$D1,\n");
    CNAlarmServerBase::Alarm* a1 = m_server.Find(u"A1");
    ASSERT_NE(a1, nullptr);

    SetAndEvaluate(u"$D1", 1, a1);
    EXPECT_EQ(m_client.Take(), std::vector<std::string>{"new A1 ra B"});
    EXPECT_EQ(a1->GetState(), 3u);

    SetAndEvaluate(u"$D1", 0, a1);
    EXPECT_EQ(m_client.Take(), std::vector<std::string>{"recover A1 Ra"});
    EXPECT_EQ(a1->GetState(), 2u);
    ASSERT_NE(a1->LastRecord, nullptr);
    EXPECT_EQ(a1->LastRecord->ConditionId, 1u);

    EXPECT_EQ(m_server.Ack(u"A1"), 1u);
    EXPECT_EQ(m_client.Take(), std::vector<std::string>{"ack A1 RA"});
    EXPECT_EQ(a1->GetState(), 0u);

    // Acknowledged already, or no acknowledgement needed: no record.
    a1->Ack();
    EXPECT_TRUE(m_client.Take().empty());
}

TEST_F(AlarmConditions, OnDelayNeedsTheConditionToLastThroughATick) {
    Load("A1,yes,yes,5,0,$D1,\n");
    CNAlarmServerBase::Alarm* a1 = m_server.Find(u"A1");
    ASSERT_EQ(m_server.TimerAlarms.size(), 1u);

    SetAndEvaluate(u"$D1", 1, a1);
    AdvanceSeconds(3);
    m_server.TickTimers();
    SetAndEvaluate(u"$D1", 0, a1);
    AdvanceSeconds(3);
    m_server.TickTimers();
    EXPECT_TRUE(m_client.Take().empty());

    SetAndEvaluate(u"$D1", 1, a1);
    for (int second = 1; second <= 4; ++second) {
        AdvanceSeconds(1);
        m_server.TickTimers();
    }
    EXPECT_TRUE(m_client.Take().empty());
    AdvanceSeconds(1);
    m_server.TickTimers();
    EXPECT_EQ(m_client.Take(), std::vector<std::string>{"new A1 ra B"});
}

TEST_F(AlarmConditions, AHigherConditionChangesTheAlarmALowerOneDoesNot) {
    Load("A1,yes,yes,0,0,$D1,\nA1,,,,,$D2,\n");
    CNAlarmServerBase::Alarm* a1 = m_server.Find(u"A1");
    ASSERT_EQ(a1->Conditions.size(), 2u);
    EXPECT_EQ(a1->BuildOnExpression(), platform::String(u"{$D1}{1},{$D2}{2},{default}{0}"));

    SetAndEvaluate(u"$D2", 1, a1);
    EXPECT_EQ(m_client.Take(), std::vector<std::string>{"new A1 ra B"});
    EXPECT_EQ(a1->CurrentCondition, 2u);
    m_server.Ack(u"A1");
    m_client.Take();

    // Condition 1 stays false: another evaluation changes nothing.
    a1->EvaluateConditions();
    EXPECT_TRUE(m_client.Take().empty());

    SetAndEvaluate(u"$D1", 1, a1);
    EXPECT_EQ(m_client.Take(), std::vector<std::string>{"change A1 ra"});
    EXPECT_EQ(a1->CurrentCondition, 1u);
    EXPECT_EQ(a1->PreviousCondition, 2u);
}

TEST_F(AlarmConditions, AHoldConditionKeepsTheAlarmActiveUntilItTurnsFalse) {
    Load("A1,yes,yes,0,0,$D1,$D2\n");
    CNAlarmServerBase::Alarm* a1 = m_server.Find(u"A1");
    Set(u"$D2", 1);
    SetAndEvaluate(u"$D1", 1, a1);
    EXPECT_EQ(m_client.Take(), std::vector<std::string>{"new A1 ra B"});

    SetAndEvaluate(u"$D1", 0, a1);
    EXPECT_TRUE(m_client.Take().empty());
    SetAndEvaluate(u"$D2", 0, a1);
    EXPECT_EQ(m_client.Take(), std::vector<std::string>{"recover A1 Ra"});
}

TEST_F(AlarmConditions, WithoutRecoveryEveryTrueEvaluationIsANewOccurrence) {
    Load("A1,no,no,0,0,$D1,\n");
    CNAlarmServerBase::Alarm* a1 = m_server.Find(u"A1");
    SetAndEvaluate(u"$D1", 1, a1);
    a1->EvaluateConditions();
    EXPECT_EQ(m_client.Take(), (std::vector<std::string>{"new A1 RA B", "new A1 RA B"}));
    // Normal from the start: never in the summary.
    EXPECT_TRUE(m_server.Summary.List.empty());
    EXPECT_EQ(m_server.History.List.size(), 2u);
}

TEST_F(AlarmConditions, RecordsOfOneSecondAreNumberedAndTimesNeverGoBack) {
    Load("A1,yes,yes,0,0,$D1,\n");
    CNAlarmServerBase::Alarm* a1 = m_server.Find(u"A1");
    AdvanceSeconds(1);  // the server counts from its construction's second
    SetAndEvaluate(u"$D1", 1, a1);
    SetAndEvaluate(u"$D1", 0, a1);
    const uint64_t secondTime = a1->LastRecord->Time;
    std::vector<uint16_t> indexes;
    for (CNAlarmServerBase::RECORD* record : m_server.History.List) indexes.push_back(record->SecondIndex);
    EXPECT_EQ(indexes, (std::vector<uint16_t>{0, 1}));

    AdvanceSeconds(1);
    m_server.Ack(u"A1");
    EXPECT_EQ(a1->LastRecord->SecondIndex, 0u);

    // The clock set back: the new record keeps the last record's time.
    m_clock.SetNowUtc(platform::FileTime{secondTime - 600'000'000ull});
    SetAndEvaluate(u"$D1", 1, a1);
    EXPECT_EQ(a1->LastRecord->Time, secondTime + 10'000'000ull);
}

TEST_F(AlarmConditions, FireAlarmSetsConditionsDirectly) {
    Load("A1,yes,yes,0,0,$D1,\nA1,,,,,$D2,\n");
    CNAlarmServerBase::Alarm* a1 = m_server.Find(u"A1");

    EXPECT_EQ(m_server.FireAlarm(u"A1", 0, nullptr, nullptr), 1u);
    EXPECT_TRUE(m_client.Take().empty());
    EXPECT_EQ(m_server.FireAlarm(u"a1", 1, nullptr, nullptr), 0u);

    EXPECT_EQ(m_server.FireAlarm(u"A1", 2, nullptr, nullptr), 1u);
    EXPECT_EQ(m_server.FireAlarm(u"A1", 2, nullptr, nullptr), 1u);
    EXPECT_EQ(m_server.FireAlarm(u"A1", 1, nullptr, nullptr), 1u);
    EXPECT_EQ(m_server.FireAlarm(u"A1", 0, nullptr, nullptr), 1u);
    EXPECT_EQ(m_client.Take(), (std::vector<std::string>{"new A1 ra B", "change A1 ra", "recover A1 Ra"}));
    EXPECT_EQ(a1->CurrentCondition, 0u);
}

TEST_F(AlarmConditions, RefreshRestartsAndStopEndsTheSubscriptions) {
    Load("A1,yes,yes,0,0,$D1,\n");
    SetAndEvaluate(u"$D1", 1, m_server.Find(u"A1"));
    m_client.Take();
    EXPECT_EQ(m_server.RefreshServer(), 1u);
    EXPECT_EQ(m_client.shutdowns, 1);
    EXPECT_TRUE(m_server.Alarms.empty());
    EXPECT_TRUE(m_server.History.List.empty());
    EXPECT_TRUE(m_server.Subscribers.empty());
    EXPECT_EQ(m_server.Started, 1u);
}

}  // namespace
