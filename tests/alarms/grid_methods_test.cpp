// The alarm grid's script methods and properties over a client that records what it is asked:
// argument counts, the count and time rules of the subscriptions, alarm ids by page and
// selection, the acknowledge routes, the property defaults, the type texts and exact names.
#include <memory>
#include <string>
#include <vector>

#include "grid_test_support.h"
#include "grids/grid_ranges.h"

namespace {

using namespace alarmgrid_test;

// Records each request as text and answers with accept.
class RecordingClient : public CNAlarmClientBase {
public:
    bool SubscribeHistorical(std::u16string_view filter, uint64_t start, uint32_t startIn, uint64_t end, uint32_t endIn,
                             uint32_t show, uint32_t search, uint32_t option, uint32_t mode) override {
        calls.push_back("hist " + platform::String(filter).ToUtf8() + " " + std::to_string(start != 0) +
                        std::to_string(end) + " " + std::to_string(startIn) + std::to_string(endIn) + " " +
                        std::to_string(show) + "/" + std::to_string(search) + " " + std::to_string(option) +
                        std::to_string(mode));
        return accept;
    }
    bool Ack(std::u16string_view id) override {
        calls.push_back("ack " + platform::String(id).ToUtf8());
        return accept;
    }
    bool AckPage(CNValue* page) override {
        std::string out = "page";
        for (uint32_t i = 0; i < page->GetElementCount(); ++i) out += " " + page->GetTextOrEmpty(i).ToUtf8();
        calls.push_back(out);
        return accept;
    }
    bool CancelSubscribe() override { return accept; }
    std::vector<std::string> calls;
    bool accept = true;
};

class TestGrid final : public CNPAlarmGrid {
public:
    TestGrid() = default;
};

class AlarmGridMethods : public ::testing::Test {
protected:
    void SetUp() override {
        m_grid->SetAlarmClient(&m_client);
        m_grid->SetPropertyByName(u"AlarmLayout", CNValue(u"[ALARMID]\nId,50,LEFT\n[TYPE]\nType,50,LEFT"));
    }
    void AddRows(std::initializer_list<const char16_t*> ids) {
        // Counted values, as the client keeps the current record's.
        for (const char16_t* id : ids) {
            CNValue* values[] = {new CNValue(u"new"), new CNValue(id), new CNValue(false)};
            m_grid->AddAlarmRecord(values[0], nullptr, values[1], values[2], values[2], nullptr, nullptr);
            for (CNValue* v : values) v->Release();
        }
    }
    // Runs the method; "unhandled", or the result's truth as "true"/"false".
    std::string Run(const char16_t* name, std::vector<CNValue> args, CNValue* out = nullptr, size_t outIndex = 0) {
        Call call(std::move(args));
        if (!m_grid->CallMethod(name, call.list, call.result)) return "unhandled";
        if (out) *out = call.values[outIndex];
        return call.result.GetBool(0) ? "true" : "false";
    }
    static std::string Texts(const CNValue& v) {
        std::string out;
        for (uint32_t i = 0; i < v.GetElementCount(); ++i) out += (i ? "," : "") + v.GetTextOrEmpty(i).ToUtf8();
        return out;
    }

    RecordingClient m_client;
    std::unique_ptr<TestGrid, Releaser> m_grid{new TestGrid};
};

TEST_F(AlarmGridMethods, ArgumentCountsDecideWhetherAMethodIsHandled) {
    struct Case {
        const char16_t* method;
        size_t count;
        const char* expected;
    };
    const Case cases[] = {
        {u"SubscribeSummary", 0, "unhandled"},
        {u"SubscribeSummary", 2, "unhandled"},
        {u"SubscribeSummary", 1, "true"},
        {u"SubscribeHistorical", 3, "unhandled"},
        {u"SubscribeRealtime", 1, "unhandled"},
        {u"GetAlarmID", 1, "unhandled"},
        {u"Ack", 2, "unhandled"},
        {u"GetAlarmScriptResult", 1, "unhandled"},
        {u"FireAlarm", 1, "unhandled"},
        {u"GetAlarmMasterInfo", 3, "unhandled"},
        {u"AckAll", 5, "true"},
        {u"NoSuchMethod", 0, "unhandled"},
    };
    for (const Case& c : cases) {
        std::vector<CNValue> args(c.count, CNValue(u"x"));
        EXPECT_EQ(Run(c.method, args), c.expected) << platform::String(c.method).ToUtf8() << " " << c.count;
    }
}

TEST_F(AlarmGridMethods, HistoricalCountsTimesAndRecordMode) {
    Run(u"SubscribeHistorical", {CNValue(u"f"), CNValue(0.0), CNValue(u"2024/01/02 03:04:05"), CNValue(7.0)});
    Run(u"SubscribeHistorical", {CNValue(u"f"), CNValue(5.0), CNValue(u"#2024/01/02#"), CNValue(u"bad"), CNValue(false),
                                 CNValue(false), CNValue(0.0), CNValue(true)});
    m_grid->SetPropertyByName(u"AlarmClientType", CNValue(u"historical1"));
    Run(u"SubscribeHistorical", {CNValue(u"f"), CNValue(5.0), CNValue(1.0), CNValue(1.0), CNValue(true), CNValue(true),
                                 CNValue(2.0), CNValue(false), CNValue(u"ignored")});
    const std::vector<std::string> expected = {
        "hist f 10 11 4294967295/4294967295 01",  // search 0 = no limit, shown as many; numbers count as time 0
        "hist f 10 00 5/5 11",                    // show 0 takes the search count
        "hist f 00 11 2/5 00",                    // HISTORICAL1 asks in record mode 0
    };
    EXPECT_EQ(m_client.calls, expected);
    EXPECT_EQ(m_grid->GetMaximumRows(), 0u);
}

TEST_F(AlarmGridMethods, AlarmIdsByWordPageAndSelection) {
    AddRows({u"A1", u"A2", u"A3"});  // new on top: A3, A2, A1
    CNValue out(u"untouched");
    EXPECT_EQ(Run(u"GetAlarmID", {CNValue(u"ALL"), CNValue()}, &out, 1), "true");
    EXPECT_EQ(Texts(out), "A3,A2,A1");
    for (const char16_t* word : {u"page", u"selected"}) {
        out = CNValue(u"untouched");
        EXPECT_EQ(Run(u"GetAlarmID", {CNValue(word), CNValue(u"untouched")}, &out, 1), "true");
        EXPECT_EQ(Texts(out), "untouched");  // never drawn: left as it was
    }
    EXPECT_EQ(Run(u"GetAlarmID", {CNValue(u"rows"), CNValue(u"untouched")}, &out, 1), "false");
    EXPECT_EQ(Texts(out), "untouched");

    // As if the last drawing showed the header and two data rows from row 1.
    m_grid->GetPaintState().topRow = 1;
    m_grid->GetPaintState().shownRows = 3;
    EXPECT_EQ(Run(u"GetAlarmID", {CNValue(u"Page"), CNValue()}, &out, 1), "true");
    EXPECT_EQ(Texts(out), "A2,A1");
    m_grid->SelectCell(0, 0, 0, 0);
    EXPECT_EQ(Run(u"GetAlarmID", {CNValue(u"selected"), CNValue()}, &out, 1), "true");
    EXPECT_EQ(Texts(out), "A3");
    EXPECT_EQ(Run(u"AckPage", {}), "true");
    EXPECT_EQ(m_client.calls.back(), "page A2 A1");
}

TEST_F(AlarmGridMethods, AckRoutesByElementCountAndSelection) {
    AddRows({u"A1", u"A2"});  // A2, A1
    CNValue one;
    one.SetArraySize(1);
    one.SetStringAt(u"X1", 0);
    CNValue two;
    two.SetArraySize(2);
    two.SetStringAt(u"X1", 0);
    two.SetStringAt(u"X2", 1);
    Run(u"Ack", {one});
    Run(u"Ack", {two});
    // One whole row selected in a two-column grid: a one-id page.
    m_grid->SelectCell(0, 1, 1, 1);
    Run(u"AckSelected", {});
    const std::vector<std::string> expected = {"ack X1", "page X1 X2", "page A1"};
    EXPECT_EQ(m_client.calls, expected);

    // In a one-column grid the same selection is one cell: the cursor row through Ack.
    m_grid->SetPropertyByName(u"AlarmLayout", CNValue(u"[ALARMID]\nId,50,LEFT"));
    AddRows({u"B1", u"B2"});
    m_grid->SelectCell(0, 1, 0, 1);
    Run(u"AckSelected", {});
    EXPECT_EQ(m_client.calls.back(), "ack B1");
    // No cursor row: failure.
    m_grid->ClearSelection();
    m_grid->GetSelection().cursorRow = -1;
    EXPECT_EQ(Run(u"AckSelected", {}), "false");
    m_client.accept = false;
    EXPECT_EQ(Run(u"Ack", {CNValue(u"B1")}), "false");
}

TEST_F(AlarmGridMethods, CancelEmptiesTheGridEvenWhenRefused) {
    AddRows({u"A1"});
    m_client.accept = false;
    EXPECT_EQ(Run(u"CancelSubscribe", {}), "false");
    EXPECT_EQ(m_grid->GetRowCount(), 0);
    EXPECT_TRUE(m_grid->GetRowIndex().empty());
}

TEST_F(AlarmGridMethods, PropertiesDefaultsAndTypeTexts) {
    struct Case {
        const char16_t* name;
        const char* current;
        const char* byDefault;
    };
    m_grid->SetPropertyByName(u"AlarmClientType", CNValue(u"nonsense"));
    m_grid->SetPropertyByName(u"AlarmBlinkRow", CNValue(2.9));
    m_grid->SetPropertyByName(u"TypeTextAck", CNValue(u"Acknowledged"));
    m_grid->SetPropertyByName(u"DateTimeFormat", CNValue(u"@DATE"));
    const Case cases[] = {
        {u"AlarmClientType", "SUMMARY", "SUMMARY"},
        {u"AlarmBlinkRow", "2", "-1"},
        {u"TypeTextAck", "Acknowledged", "ack"},
        {u"DateTimeFormat", "@DATE", "@DATETIME"},
        {u"RecordFillColor", "@DarkBackColor", "@DarkBackColor"},
        {u"AlarmBlinkColor", "@AlarmBlinkColor", "@AlarmBlinkColor"},
        {u"HeaderFillColor", "@GridHeaderColor", "@GridHeaderColor"},
        {u"AlarmNewIsTop", "T", "T"},
    };
    for (const Case& c : cases) {
        CNValue current, byDefault;
        ASSERT_TRUE(m_grid->GetPropertyByName(CNPObject::kPropertyCurrent, c.name, current));
        ASSERT_TRUE(m_grid->GetDefaultProperty(c.name, byDefault));
        EXPECT_EQ(current.GetTextOrEmpty(0).ToUtf8(), c.current) << platform::String(c.name).ToUtf8();
        EXPECT_EQ(byDefault.GetTextOrEmpty(0).ToUtf8(), c.byDefault) << platform::String(c.name).ToUtf8();
    }
    EXPECT_EQ(m_client.GetTypeTexts().texts[CNAlarmClientBase::TYPETEXTS::kAck], platform::String(u"Acknowledged"));
    EXPECT_EQ(m_grid->GetSelectArea(), CNPGridObject::kSelectRows);
    EXPECT_EQ(m_grid->GetHeaderColCount(), 0);
    EXPECT_EQ(m_grid->GetEventCount(), 32);
    EXPECT_EQ(std::u16string_view(m_grid->GetEventTable()[31].name), u"OnAlarmStateChanged");
}

TEST_F(AlarmGridMethods, PropertyNamesAreExact) {
    // Another letter case, a near miss or the remote grid's own name: nobody's, and nothing changes.
    const char16_t* const names[] = {u"headerfillcolor", u"TYPETEXTACK", u"TypeText", u"AlarmNewIsTop ",
                                     u"AlarmServer"};
    for (const char16_t* name : names) {
        const std::string label = platform::String(name).ToUtf8();
        EXPECT_FALSE(m_grid->SetPropertyByName(name, CNValue(u"changed"))) << label;
        CNValue value(u"untouched");
        EXPECT_FALSE(m_grid->GetPropertyByName(CNPObject::kPropertyCurrent, name, value)) << label;
        EXPECT_FALSE(m_grid->GetDefaultProperty(name, value)) << label;
        EXPECT_EQ(value.GetTextOrEmpty(0).ToUtf8(), "untouched") << label;
    }
    EXPECT_EQ(m_client.GetTypeTexts().texts[CNAlarmClientBase::TYPETEXTS::kAck], platform::String(u"ack"));
}

}  // namespace
