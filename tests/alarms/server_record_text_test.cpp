// Alarm records of the in-process server as text lines and back, and the server's record and
// alarm placeholders.
#include "server_test_support.h"

namespace {

using alarms_test::AlarmServerTest;
using alarms_test::TestServer;

class AlarmRecordText : public AlarmServerTest {
protected:
    AlarmRecordText() {
        EXPECT_EQ(m_server.LoadText("x\n[AlarmID],[OnCondition],[OffCondition],[OnTimer]\nA1,$D1,$D5,7\nA1,$D2,$D6,\n"),
                  1u);
        m_alarm = m_server.Find(u"A1");
        m_record = new CNAlarmServerBase::RECORD;
        m_record->Alarm = m_alarm;
        // The fixture's clock: 2024/03/05 07:08:09.045 UTC, which is local time here.
        m_record->Time = platform::GetClock().NowUtc().ticks;
        m_record->Type = 0;
        m_record->ConditionId = 2;
        m_record->SecondIndex = 1;
        m_record->BrandNew = 1;
        m_record->Comments = {u"x", u"y"};
    }
    ~AlarmRecordText() override { m_record->Release(); }

    // The placeholder's value as "kind:text", or "none" when FormatPlaceholder refuses it.
    std::string Read(const char16_t* name, bool withRecord = true) {
        CNValue value;
        if (!CNAlarmServerBase::FormatPlaceholder(m_alarm, withRecord ? m_record : nullptr, name, value)) return "none";
        return std::to_string(static_cast<int>(value.GetKindAt(0))) + ":" + value.GetTextOrEmpty(0).ToUtf8();
    }

    TestServer m_server{m_suite};
    CNAlarmServerBase::Alarm* m_alarm = nullptr;
    CNAlarmServerBase::RECORD* m_record = nullptr;
};

TEST_F(AlarmRecordText, WritesAndReadsBackARecordLine) {
    const platform::String line = m_record->ToText();
    EXPECT_EQ(line.ToUtf8(), "A1,2024/03/05 07:08:09.045,0,0,0,2,1,1,2,\"x\",\"y\"");

    m_alarm->Recovered = m_alarm->Acked = 1;
    auto* back = new CNAlarmServerBase::RECORD;
    ASSERT_EQ(back->FromText(line, m_server.Alarms), 1u);
    EXPECT_EQ(back->Time, m_record->Time);
    EXPECT_EQ(back->Alarm, m_alarm);
    EXPECT_EQ(back->ConditionId, 2u);
    EXPECT_EQ(back->SecondIndex, 1u);
    EXPECT_EQ(back->BrandNew, 1u);
    EXPECT_EQ(back->Comments, (std::vector<platform::String>{u"x", u"y"}));
    EXPECT_EQ(m_alarm->GetState(), 3u);
    EXPECT_EQ(m_alarm->CurrentCondition, 2u);
    EXPECT_EQ(m_alarm->LastRecord, back);
    back->Release();
}

TEST_F(AlarmRecordText, RefusesBrokenLinesAndSkipsShortComments) {
    struct Case {
        const char16_t* line;
        uint32_t result;
        size_t comments;
    };
    const Case cases[] = {
        {u"A1,2024/03/05 07:08:09.045,0,0,0,2,1,1", 0, 0},    // eight fields
        {u"B9,2024/03/05 07:08:09.045,0,0,0,2,1,1,0", 0, 0},  // unknown id
        {u"A1,yesterday,0,0,0,2,1,1,0", 0, 0},                // no date
        {u"A1,2024/03/05 07:08:09.045,0,0,0,2,1,1,3,\"a\",\"b\"", 1, 0},
        {u"A1,2024/03/05 07:08:09,1,1,1,1,0,0,1,\"a\"", 1, 1},
    };
    for (const Case& c : cases) {
        auto* record = new CNAlarmServerBase::RECORD;
        EXPECT_EQ(record->FromText(c.line, m_server.Alarms), c.result) << alarms_test::Utf8(c.line);
        EXPECT_EQ(record->Comments.size(), c.comments) << alarms_test::Utf8(c.line);
        record->Release();
    }
}

TEST_F(AlarmRecordText, PlaceholdersOfTheRecordAndItsAlarm) {
    m_alarm->CurrentCondition = 2;
    m_alarm->Recovered = 0;
    m_alarm->Acked = 0;
    struct Case {
        const char16_t* name;
        const char* expected;  // kind:text (1 bool, 2 number, 3 string, 4 time) or none
    };
    const Case cases[] = {
        {u"[ALARMID]", "3:A1"},   {u"[ack]", "1:F"},      {u"[TYPE]", "3:new"},
        {u"[TYPEJP]", "3:発生"},  {u"[cm1]", "3:y"},      {u"[CM2]", "3:"},
        {u"[SECINDEX]", "2:1"},   {u"[MS]", "2:45"},      {u"[DATESTR:%H:%M]", "3:07:08"},
        {u"[CONDID]", "2:2"},     {u"[CONDID2]", "2:2"},  {u"[STATE]", "2:3"},
        {u"[ONTIMER]", "2:7"},    {u"[ONCOND]", "3:$D2"}, {u"[OFFCOND]", "3:$D6"},
        {u"[ONCOND:0]", "3:$D1"}, {u"[OFFCOND:2]", "3:"}, {u"ALARM", "3:ALARM"},
        {u"[NOSUCH]", "none"},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.name), c.expected) << alarms_test::Utf8(c.name);

    // Without a record the alarm placeholders still answer.
    EXPECT_EQ(Read(u"[ACK]", false), "none");
    EXPECT_EQ(Read(u"[STATE]", false), "2:3");
    m_alarm->Recovered = 1;
    EXPECT_EQ(Read(u"[CONDID2]"), "2:0");
    EXPECT_EQ(Read(u"[DATE]").substr(0, 2), "4:");
    EXPECT_FALSE(Read(u"[DATESTR]").empty());
}

}  // namespace
