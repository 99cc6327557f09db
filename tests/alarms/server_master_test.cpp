// The alarm master of the in-process server read from real files: header and fixed column
// orders, alarms of several rows, generated ids, comment and output-tag columns, the
// required-flags and mail cells, and the master search.
#include "server_test_support.h"

namespace {

using alarms_test::AlarmServerTest;
using alarms_test::TestServer;

class AlarmMaster : public AlarmServerTest {
protected:
    TestServer m_server{m_suite};
};

TEST_F(AlarmMaster, RefusesAMasterWithoutHeaderOrCondition) {
    EXPECT_EQ(m_server.LoadText("only the ignored line\n"), 0u);
    EXPECT_EQ(m_server.LoadText("x\n[AlarmID],[CM0]\nA1,c\n"), 0u);
    EXPECT_TRUE(m_server.Alarms.empty());
    EXPECT_EQ(m_server.CommentCount, 0u);
}

// A header number once made every data line hold that many records: 2 KB took 4 s and 1 GB.
TEST_F(AlarmMaster, ColumnNumbersBeyondTheCapRefuseTheFile) {
    const struct {
        const char* header;
        uint32_t loaded;
    } cases[] = {
        {"[AlarmID],[OnCondition],[CM99999]", 0},      {"[AlarmID],[OnCondition],[OutputTag99999:Out]", 0},
        {"[AlarmID],[OnCondition],[CM4294967296]", 0}, {"[AlarmID],[OnCondition],[CM1025]", 0},
        {"[AlarmID],[OnCondition],[CM1024]", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m_server.LoadText(std::string("x\n") + c.header + "\nA1,$D1,c\nA2,$D2,d\n"), c.loaded) << c.header;
        if (c.loaded) {
            EXPECT_TRUE(m_server.MasterError.IsEmpty());
            continue;
        }
        EXPECT_NE(m_server.MasterError.ToUtf8().find("is larger than 1024"), std::string::npos) << c.header;
        EXPECT_TRUE(m_server.OutputTags.empty());
        EXPECT_EQ(m_server.CommentCount, 0u);
    }
}

// The highest numbers the cap allows once cost 1.5 s and 460 MB for a 22 KB file: every short line
// held a record per number. A line now holds only what its fields reach.
TEST_F(AlarmMaster, ALineHoldsOnlyTheColumnsItsFieldsReach) {
    std::string text = "x\n[AlarmID],[OnCondition],[CM1024],[OutputTag1024:Out],[CM3]\n";
    for (int i = 0; i < 1000; ++i) text += "S" + std::to_string(i) + ",$D1\n";
    text += "L,$D1,last,out,third\n";
    ASSERT_EQ(m_server.LoadText(text), 1u);
    EXPECT_EQ(m_server.CommentCount, 1025u);
    ASSERT_EQ(m_server.OutputTags.size(), 1025u);
    const CNAlarmServerBase::Alarm* shortLine = m_server.Find(u"S999");
    ASSERT_NE(shortLine, nullptr);
    EXPECT_TRUE(shortLine->OutputTexts.empty());
    EXPECT_TRUE(shortLine->Conditions[0]->Comments.empty());
    EXPECT_TRUE(shortLine->Conditions[0]->CommentText(1024).IsEmpty());
    CNAlarmServerBase::Alarm* full = m_server.Find(u"L");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->OutputTexts, (std::vector<platform::String>{u"out"}));
    CNAlarmServerBase::CONDITION& condition = *full->Conditions[0];
    EXPECT_EQ(condition.Comments.size(), 2u);
    EXPECT_EQ(condition.CommentText(1024), platform::String(u"last"));
    EXPECT_EQ(condition.CommentText(3), platform::String(u"third"));
    EXPECT_EQ(full->GetConditionComment(1, 3), platform::String(u"third"));
    // A script still sets any comment below the count, and none past it.
    CNValue indexes;
    CNValue texts;
    indexes.SetArraySize(3);
    texts.SetArraySize(3);
    const double numbers[] = {7, 3, 1025};
    for (uint32_t i = 0; i < 3; ++i) {
        indexes.SetNumberAt(numbers[i], i);
        texts.SetStringAt(i == 0 ? u"seven" : i == 1 ? u"new third" : u"past", i);
    }
    condition.SetComments(&indexes, &texts, 1);
    EXPECT_EQ(condition.CommentText(7), platform::String(u"seven"));
    EXPECT_EQ(condition.CommentText(3), platform::String(u"new third"));
    EXPECT_EQ(condition.CommentText(1024), platform::String(u"last"));
    EXPECT_TRUE(condition.CommentText(1025).IsEmpty());
    EXPECT_EQ(condition.Comments.size(), 3u);
    condition.SetComments(nullptr, nullptr, 0);
    EXPECT_TRUE(condition.CommentText(7).IsEmpty());
}

TEST_F(AlarmMaster, RowsOfOneIdAreConditionsOfOneAlarm) {
    ASSERT_EQ(m_server.LoadText("x\n[AlarmID],[OnCondition],[OffCondition]\n"
                                "A1,$D1,\nA1,$D2,$D3\nA1,$D4,\n\nA2,$D5,\n"),
              1u);
    ASSERT_EQ(m_server.Alarms.size(), 2u);
    CNAlarmServerBase::Alarm* a1 = m_server.Find(u"A1");
    ASSERT_EQ(a1->Conditions.size(), 3u);
    EXPECT_EQ(a1->Conditions[1]->OffCondition, platform::String(u"$D3"));
    EXPECT_EQ(a1->GetHoldText(1), platform::String(u"$D1"));  // several rows: the on text stands in
    EXPECT_EQ(a1->GetHoldText(2), platform::String(u"$D3"));
    EXPECT_EQ(m_server.Find(u"A2")->Conditions.size(), 1u);
    // Without the columns both flags are required and no timer is set.
    EXPECT_EQ(a1->NeedsAck, 1u);
    EXPECT_EQ(a1->NeedsRecover, 1u);
    EXPECT_TRUE(m_server.TimerAlarms.empty());
}

TEST_F(AlarmMaster, WithoutAnIdColumnEveryLineIsAnAlarm) {
    ASSERT_EQ(m_server.LoadText("x\n[OnCondition]\n$D1\n$D2\n$D3\n"), 1u);
    std::vector<std::string> ids;
    for (auto& [id, alarm] : m_server.Alarms) ids.push_back(id.ToUtf8());
    EXPECT_EQ(ids, (std::vector<std::string>{"0", "1", "2"}));
}

TEST_F(AlarmMaster, CommentAndOutputTagColumns) {
    ASSERT_EQ(m_server.LoadText("x\n[AlarmID],[OnCondition],[CM2:tag],[OutputTag:Out],[OutputTag1: $D9 + 1 ]\n"
                                "A1,$D1,room 1,o1,p1\nA2,$D2,,o2,p2\n"),
              1u);
    EXPECT_EQ(m_server.CommentCount, 3u);
    const auto& conditions = m_server.Find(u"A1")->Conditions;
    EXPECT_EQ(conditions[0]->CommentCount, 3u);
    EXPECT_TRUE(conditions[0]->CommentText(0).IsEmpty());
    EXPECT_EQ(conditions[0]->CommentText(2), platform::String(u"room 1"));
    EXPECT_EQ(m_server.CommentTags.size(), 1u);
    EXPECT_EQ(m_server.CommentTags.count(platform::String(u"room 1")), 1u);

    ASSERT_EQ(m_server.OutputTags.size(), 2u);
    EXPECT_EQ(m_server.OutputTags[0]->Target, platform::String(u"Out"));
    EXPECT_EQ(m_server.OutputTags[0]->TargetParser, nullptr);
    EXPECT_EQ(m_server.OutputTags[1]->Target, platform::String(u"$D9 + 1"));
    EXPECT_NE(m_server.OutputTags[1]->TargetParser, nullptr);
    EXPECT_EQ(m_server.Find(u"A2")->OutputTexts, (std::vector<platform::String>{u"o2", u"p2"}));
}

TEST_F(AlarmMaster, RequiredFlagsTimersAndMailCells) {
    ASSERT_EQ(m_server.LoadText("x\n[AlarmID],[Recover],[Ack],[OnTimer],[OffTimer],[OnCondition],[Mail]\n"
                                "A1,yes,No,5,x,$D1,\"new,ack\"\nA2,,,0,0,$D2,ALL\nA3,Y,y,0,2,$D3,all\n"),
              1u);
    CNAlarmServerBase::Alarm* a1 = m_server.Find(u"A1");
    CNAlarmServerBase::Alarm* a2 = m_server.Find(u"A2");
    CNAlarmServerBase::Alarm* a3 = m_server.Find(u"A3");
    EXPECT_EQ(a1->NeedsRecover, 1u);
    EXPECT_EQ(a1->NeedsAck, 0u);
    EXPECT_EQ(a1->OnTimer, 5);
    EXPECT_EQ(a1->OffTimer, 0);
    EXPECT_EQ(a2->NeedsRecover, 1u);  // an empty cell means required in header mode
    EXPECT_EQ((std::vector<uint32_t>{a1->MailOnNew, a1->MailOnRecover, a1->MailOnAck, a1->MailOnChange}),
              (std::vector<uint32_t>{1, 0, 1, 0}));
    EXPECT_EQ(a2->MailOnNew + a2->MailOnRecover + a2->MailOnAck + a2->MailOnChange, 0u);
    EXPECT_EQ(a3->MailOnChange, 1u);
    EXPECT_EQ(m_server.TimerAlarms.size(), 2u);
}

TEST_F(AlarmMaster, FixedColumnOrder) {
    m_server.Settings.HeaderMode = 0;
    ASSERT_EQ(m_server.LoadText("skipped\n"
                                "A1,y,,3,4,$D1,$D2\n"            // seven fields: no comment, skipped
                                "A2,y,,0,0,$D3,,first\n"         // one comment
                                "A3,Y,yes,0,0,$D4,,one,two\n"),  // two comments
              1u);
    EXPECT_EQ(m_server.Alarms.size(), 2u);
    EXPECT_EQ(m_server.CommentCount, 2u);
    CNAlarmServerBase::Alarm* a2 = m_server.Find(u"A2");
    EXPECT_EQ(a2->NeedsRecover, 1u);
    EXPECT_EQ(a2->NeedsAck, 0u);  // an empty cell means not required in fixed order
    EXPECT_EQ(a2->Conditions[0]->CommentText(0), platform::String(u"first"));
    EXPECT_EQ(m_server.Find(u"A3")->Conditions[0]->CommentText(1), platform::String(u"two"));

    TestServer numbered(m_suite);
    numbered.Settings.HeaderMode = 0;
    numbered.Settings.NumberedIds = 1;
    numbered.Settings.AckColumn = 2;      // no column, never required
    numbered.Settings.RecoverColumn = 1;  // no column, always required
    numbered.Settings.NoOnTimerColumn = numbered.Settings.NoOffTimerColumn = numbered.Settings.NoOffConditionColumn = 1;
    ASSERT_EQ(numbered.LoadText("skipped\n$D1,c0\n$D2,c1\n"), 1u);
    ASSERT_EQ(numbered.Alarms.size(), 2u);
    EXPECT_EQ(numbered.Find(u"1")->Conditions[0]->OnCondition, platform::String(u"$D2"));
    EXPECT_EQ(numbered.Find(u"0")->NeedsAck, 0u);
    EXPECT_EQ(numbered.Find(u"0")->NeedsRecover, 1u);

    TestServer empty(m_suite);
    empty.Settings.HeaderMode = 0;
    EXPECT_EQ(empty.LoadText(""), 0u);
}

TEST_F(AlarmMaster, SearchReturnsSelectedColumnsOfMatchingLines) {
    const std::string text = "x\n[AlarmID],[OnCondition],[CM0]\nA1,$D1,pump\nB1,$D2,fan\nA2,$D3,valve\nA3,$D4,motor\n";
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "alarm_master_search.csv";
    auto search = [&](const char16_t* pattern, int32_t maxRows, int32_t skip, CNValue& table, uint32_t& more) {
        { std::ofstream(path, std::ios::binary) << text; }
        auto stream = util::TextStream::Open(path.string(), "r, ccs=UTF-8");
        CNValue columns;
        const uint32_t sizes[1] = {2};
        columns.SetDimensions(1, sizes);
        columns.SetStringAt(u"AlarmID", 0);
        columns.SetStringAt(u"[CM0]", 1);
        return m_server.ReadAlarmMasterInfo(stream.get(), 1, u"AlarmID", pattern, &columns, &table, maxRows, skip,
                                            &more);
    };
    CNValue table;
    uint32_t more = 9;
    ASSERT_EQ(search(u"A%", 0, 0, table, more), 1u);
    EXPECT_EQ(more, 0u);
    ASSERT_EQ(table.GetElementCount(), 6u);
    EXPECT_EQ(table.GetTextOrEmpty(0), platform::String(u"A1"));
    EXPECT_EQ(table.GetTextOrEmpty(1), platform::String(u"pump"));
    EXPECT_EQ(table.GetTextOrEmpty(4), platform::String(u"A3"));

    ASSERT_EQ(search(u"A%", 1, 1, table, more), 1u);
    EXPECT_EQ(table.GetTextOrEmpty(0), platform::String(u"A2"));
    EXPECT_EQ(more, 1u);

    CNValue none;
    EXPECT_EQ(m_server.ReadAlarmMasterInfo(nullptr, 1, u"", u"", &none, &table, 0, 0, &more), 0u);
    std::filesystem::remove(path);
}

}  // namespace
