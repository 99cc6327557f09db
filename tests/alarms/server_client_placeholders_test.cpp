// The client-side alarm placeholders over a client's current record: the type words and texts,
// comments, state codes, the date placeholders of each record type, the walk flag and the
// row-recovered mark, named and strftime date formats.
#include "server_test_support.h"

#include "builtins/builtin_context.h"
#include "util/datetime_table_ops.h"

namespace {

using alarms_test::AlarmServerTest;

class ClientPlaceholders : public AlarmServerTest {
protected:
    // Makes a record of the type word current; the date is the fixture's clock.
    void Record(const char16_t* type, bool recovered, bool acked, std::vector<const char16_t*> comments = {u"a", u"b"},
                bool withBrandNew = true) {
        CNValue* values[7] = {new CNValue(type),
                              new CNValue(platform::GetClock().NowUtc()),
                              new CNValue(u"A1"),
                              new CNValue(recovered),
                              new CNValue(acked),
                              new CNValue(),
                              withBrandNew ? new CNValue(true) : nullptr};
        if (!comments.empty()) {
            values[5]->SetArraySize(static_cast<uint32_t>(comments.size()));
            for (size_t i = 0; i < comments.size(); ++i) values[5]->SetStringAt(comments[i], static_cast<uint32_t>(i));
        }
        m_client.SetCurrentRecord(values[0], values[1], values[2], values[3], values[4], values[5], values[6]);
        for (CNValue* value : values)
            if (value) value->Release();
    }
    // The placeholder's value as "kind:text", or "none" for no value.
    std::string Read(const char16_t* reference) {
        CNBindScriptParser::Handle handle = 0;
        m_client.Resolve(nullptr, reference, true, handle, 0);
        CNValue* value = m_client.ReadValue(nullptr, handle, 0);
        m_client.Release(nullptr, handle, 0);
        if (value == nullptr) return "none";
        const std::string out =
            std::to_string(static_cast<int>(value->GetKindAt(0))) + ":" + value->GetTextOrEmpty(0).ToUtf8();
        value->Release();
        return out;
    }

    CNAlarmClientBase m_client;
};

TEST_F(ClientPlaceholders, TypeWordsCodesAndTexts) {
    EXPECT_EQ(alarms::GetAlarmTypeWord(2), std::u16string_view(u"ack"));
    EXPECT_TRUE(alarms::GetAlarmTypeWord(4).empty());
    EXPECT_EQ(alarms::GetAlarmTypeWordJp(1), std::u16string_view(u"復帰"));
    EXPECT_EQ(alarms::GetAlarmTypeCode(u"Change  "), 3u);
    EXPECT_EQ(alarms::GetAlarmTypeCode(u"other"), 0u);

    m_client.GetTypeTexts().texts[CNAlarmClientBase::TYPETEXTS::kAck] = u"Acknowledged";
    Record(u"ack", false, true);
    EXPECT_EQ(Read(u"[TYPETEXT]"), "3:Acknowledged");
    EXPECT_EQ(Read(u"[TYPEJP]"), "3:確認");
    Record(u"New", false, false);
    EXPECT_EQ(Read(u"[TYPEJP]"), "3:不明");
    EXPECT_EQ(Read(u"[TYPETEXT]"), "3:");
    EXPECT_EQ(Read(u"[TYPE]"), "3:New");
    EXPECT_EQ(Read(u"[OCCURDATESTR:%H]"), "3:07");  // code 0 all the same
}

TEST_F(ClientPlaceholders, RecordFieldsCommentsAndState) {
    Record(u"new", false, false, {u"first", u"second"}, false);
    struct Case {
        const char16_t* reference;
        const char* expected;
    };
    const Case cases[] = {
        {u"[alarmid]", "3:A1"}, {u"ALARMID", "none"},  {u"[CM1]", "3:second"}, {u"[CM2]", "3:"},
        {u"[CM-1]", "3:"},      {u"[CMx]", "3:first"}, {u"[STATE]", "2:3"},    {u"[UNACKEDNEW]", "1:F"},
        {u"[ACK]", "1:F"},      {u"[MS]", "2:45"},     {u"[NOSUCH]", "none"},  {u"[DATE", "none"},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.reference), c.expected) << alarms_test::Utf8(c.reference);
    Record(u"recover", true, true);
    EXPECT_EQ(Read(u"[STATE]"), "2:0");
    EXPECT_EQ(Read(u"[UNACKEDNEW]"), "1:T");
}

TEST_F(ClientPlaceholders, DatePlaceholdersFillOnlyTheirRecordType) {
    struct Case {
        const char16_t* type;
        bool recovered;
        bool acked;
        const char16_t* reference;
        const char* expected;  // "date" for the formatted hour and minute
    };
    const Case cases[] = {
        {u"new", false, false, u"[ACKDATESTR:%H:%M]", "none"},
        {u"new", false, true, u"[ACKDATESTR:%H:%M]", "3:---"},
        {u"ack", false, true, u"[ACKDATESTR:%H:%M]", "3:07:08"},
        {u"new", true, false, u"[RECOVERDATESTR:%H:%M]", "3:---"},
        {u"recover", true, false, u"[RECOVERDATESTR:%H:%M]", "3:07:08"},
        {u"ack", true, true, u"[RECOVERDATESTR:%H:%M]", "none"},
        {u"new", false, false, u"[ARDATESTR:%H:%M]", "none"},
        {u"recover", true, false, u"[ARDATESTR:%H:%M]", "3:07:08"},
        {u"change", false, false, u"[ARDATESTR:%H:%M]", "none"},
        {u"new", false, false, u"[OCCERDATESTR:%H:%M]", "3:07:08"},
        {u"ack", false, true, u"[OCCURDATESTR:%H:%M]", "none"},
        {u"change", false, false, u"[CHANGEDATESTR:%H:%M]", "3:07:08"},
        {u"new", false, false, u"[CHANGEDATESTR]", "none"},
    };
    for (const Case& c : cases) {
        Record(c.type, c.recovered, c.acked);
        EXPECT_EQ(Read(c.reference), c.expected) << alarms_test::Utf8(c.type) << " " << alarms_test::Utf8(c.reference);
    }
}

TEST_F(ClientPlaceholders, WalkFlagAndRowRecoveredMark) {
    Record(u"ack", false, true);
    m_client.SetWalkFlag(1);
    EXPECT_EQ(Read(u"[ACKDATESTR]"), "3:---");
    m_client.SetRowRecoveredMark(1);
    EXPECT_EQ(Read(u"[RECOVER]"), "1:T");
    EXPECT_EQ(Read(u"[STATE]"), "2:0");
    m_client.SetRowRecoveredMark(0);
    EXPECT_EQ(Read(u"[STATE]"), "2:1");
    m_client.SetWalkFlag(0);
    m_client.SetRowRecoveredMark(-1);
    EXPECT_EQ(Read(u"[RECOVER]"), "1:F");
}

TEST_F(ClientPlaceholders, DateTextsUseTheClientsFormatOrTheLocale) {
    Record(u"new", false, false);
    const std::string localeText = Read(u"[DATESTR]");
    EXPECT_NE(localeText.find("2024"), std::string::npos) << localeText;
    EXPECT_NE(localeText.find("7:08:09"), std::string::npos) << localeText;

    m_client.GetDateTimeFormat().Format = u"%Y-%m-%d %H:%M:%S";
    EXPECT_EQ(Read(u"[DATESTR]"), "3:2024-03-05 07:08:09");
    EXPECT_EQ(Read(u"[DATESTR:%H:%M]"), "3:07:08");
    // A name without a function context is a plain pattern.
    EXPECT_EQ(Read(u"[DATESTR:@DATETIME]"), "3:@DATETIME");
}

}  // namespace
