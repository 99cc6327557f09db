// The remote alarm grid's row engine fed through its real client queue: the layout text, the
// row life cycle of each client type, the realtime trim, the history walk, events, the veto,
// a server shutdown, and the status panel. The stub stays unstarted.
#include <memory>

#include "grid_test_support.h"
#include "grids/cell_store.h"
#include "platform/device_context.h"

namespace {

using namespace alarmgrid_test;

class AlarmGridRows : public ::testing::Test {
protected:
    void SetUp() override {
        m_grid.reset(new CNPExternalAlarmGrid);
        m_view.engine.handled = {"OnAlarmNotification", "OnBeforeAlarmNotification"};
        m_grid->AttachToView(nullptr, &m_view, false);
        m_grid->Initialize(false);
    }
    void Set(const char16_t* name, CNValue value) { ASSERT_TRUE(m_grid->SetPropertyByName(name, value)); }
    void Layout(const char16_t* text) { Set(u"AlarmLayout", CNValue(text)); }
    void Beat() {
        while (m_grid->GetQueuedCount() > 0 || m_grid->IsShutdownPending()) m_grid->OnHeartBeat();
    }
    // Column 0 of every row, joined with "|".
    std::string Ids() {
        std::string out;
        for (int32_t row = 0; row < m_grid->GetRowCount(); ++row)
            out += (row ? "|" : "") + m_grid->GetCellData(0, row).ToUtf8();
        return out;
    }
    std::string Cell(int32_t col, int32_t row) { return m_grid->GetCellData(col, row).ToUtf8(); }
    bool Method(const char16_t* name, std::vector<CNValue> args) {
        Call call(std::move(args));
        return m_grid->CallMethod(name, call.list, call.result);
    }

    TestView m_view;
    std::unique_ptr<CNPExternalAlarmGrid, Releaser> m_grid;
};

TEST_F(AlarmGridRows, LayoutPairsValueAndHeaderLinesAndSkipsShortHeaders) {
    Layout(u"  [ALARMID]  \n\nId, 120 ,LEFT\n[TYPE]\nonly,two\nType,80px,CENTER,T\n[CM0]\n");
    const auto& columns = m_grid->GetAlarmColumns();
    ASSERT_EQ(columns.size(), 3u);  // the third value line has no header: no grid column
    EXPECT_EQ(m_grid->GetColCount(), 2);
    EXPECT_EQ(Cell(0, -1), "Id");
    EXPECT_EQ(Cell(1, -1), "Type");
    EXPECT_EQ(m_grid->GetColWidth(0), 120);
    EXPECT_EQ(m_grid->GetColWidth(1), 80);
    EXPECT_EQ(columns[0].refresh, 0);
    EXPECT_EQ(columns[1].refresh, 1);
    EXPECT_EQ(m_grid->GetHeaderRowCount(), 1);

    Notify(*m_grid, u"new", u"A1", false, false);
    Beat();
    EXPECT_EQ(Cell(0, 0), "A1");
    EXPECT_EQ(Cell(1, 0), "new");

    // AlarmHeader false drops the header row and every row, and rebuilds the columns.
    Set(u"AlarmHeader", CNValue(false));
    EXPECT_EQ(m_grid->GetHeaderRowCount(), 0);
    EXPECT_EQ(m_grid->GetRowCount(), 0);
    EXPECT_EQ(m_grid->GetAlarmColumns().size(), 3u);
}

TEST_F(AlarmGridRows, SummaryKindsAddUpdateAndDeleteByRecord) {
    struct Step {
        const char16_t* type;
        const char16_t* id;
        bool recovered, acked;
        const char* summary;
        const char* summary2;
    };
    const Step steps[] = {
        {u"new", u"A1", false, false, "A1", "A1"},       {u"new", u"A2", false, false, "A2|A1", "A2|A1"},
        {u"ack", u"A1", false, true, "A2|A1", "A2"},      // SUMMARY2 drops on any ack
        {u"new", u"A1", false, false, "A1|A2", "A1|A2"},  // a new record replaces the row
        {u"recover", u"A1", true, true, "A2", "A2"},      // both flags: the row goes
        {u"new", u"A3", true, true, "A2", "A2"},          // already closed: nothing added
        {u"change", u"A9", false, false, "A2", "A2"},     // no row: nothing
    };
    for (int kind : {CNPAlarmGrid::kSummary, CNPAlarmGrid::kSummary2}) {
        Method(u"CancelSubscribe", {});
        Set(u"AlarmClientType", CNValue(kind == 0 ? u"summary" : u"SUMMARY2"));
        Layout(u"[ALARMID]\nId,50,LEFT\n[TYPE]\nType,50,LEFT,T");
        for (const Step& s : steps) {
            Notify(*m_grid, s.type, s.id, s.recovered, s.acked);
            Beat();
            EXPECT_EQ(Ids(), kind == 0 ? s.summary : s.summary2) << platform::String(s.type).ToUtf8();
        }
    }
    // The refresh column follows the update; a kept row shows the later type.
    Method(u"CancelSubscribe", {});
    Set(u"AlarmClientType", CNValue(u"SUMMARY"));
    Notify(*m_grid, u"new", u"B1", false, false);
    Notify(*m_grid, u"ack", u"B1", false, true);
    Beat();
    EXPECT_EQ(Ids(), "B1");
    EXPECT_EQ(Cell(1, 0), "ack");
}

TEST_F(AlarmGridRows, RealtimeShowCountTrimsTheOtherEndAndStaleIndexEntriesAreDropped) {
    Layout(u"[ALARMID]\nId,50,LEFT");
    for (bool newOnTop : {true, false}) {
        Set(u"AlarmNewIsTop", CNValue(newOnTop));
        Method(u"CancelSubscribe", {});
        Method(u"SubscribeRealtime", {CNValue(u"*"), CNValue(10.0), CNValue(3.0)});
        EXPECT_EQ(m_grid->GetMaximumRows(), 3u);
        for (const char16_t* id : {u"A1", u"A2", u"A3", u"A4"}) Notify(*m_grid, u"new", id, false, false);
        Beat();
        EXPECT_EQ(Ids(), newOnTop ? "A4|A3|A2" : "A2|A3|A4");
        // A1 was trimmed away: its entry is stale, no row shows it, nothing changes.
        int32_t row = -1;
        EXPECT_FALSE(m_grid->FindAlarmRow(u"A1", row, false));
        EXPECT_EQ(m_grid->GetRowIndex().count(platform::String(u"A1")), 0u);
        Notify(*m_grid, u"recover", u"A1", true, true);
        Beat();
        EXPECT_EQ(Ids(), newOnTop ? "A4|A3|A2" : "A2|A3|A4");
    }
    // The latched copy: changing the property while subscribed changes nothing yet.
    Set(u"AlarmNewIsTop", CNValue(true));
    Notify(*m_grid, u"new", u"A5", false, false);
    Beat();
    EXPECT_EQ(Ids(), "A3|A4|A5");
    // A search count of 0 means no limit, and so does the show count that follows it.
    Method(u"SubscribeRealtime", {CNValue(u"*"), CNValue(0.0)});
    EXPECT_EQ(m_grid->GetMaximumRows(), 0xFFFFFFFFu);
}

TEST_F(AlarmGridRows, HistoryAcknowledgementWalksOlderRowsOfTheId) {
    struct Case {
        const char16_t* kind;
        const char* newest;
        const char* older;
    };
    const Case cases[] = {{u"HISTORICAL2", "date", "date"}, {u"HISTORICAL3", "date", "---"}};
    for (const Case& c : cases) {
        Method(u"CancelSubscribe", {});
        Set(u"AlarmClientType", CNValue(c.kind));
        Layout(u"[ALARMID]\nId,50,LEFT\n[ACKDATESTR:%Y]\nAck,80,LEFT,T");
        Method(u"SubscribeSummary", {CNValue(u"*")});  // latches new-on-top
        for (int i = 0; i < 3; ++i) Notify(*m_grid, u"new", u"H1", false, false);
        Notify(*m_grid, u"new", u"H2", false, false);
        Beat();
        ASSERT_EQ(Ids(), "H2|H1|H1|H1");
        Notify(*m_grid, u"ack", u"H1", false, true);
        Beat();
        const std::string year = "2024";
        auto expect = [&](const char* what) { return std::string(what) == "date" ? year : std::string(what); };
        EXPECT_EQ(Cell(1, 1), expect(c.newest)) << platform::String(c.kind).ToUtf8();
        EXPECT_EQ(Cell(1, 2), expect(c.older));
        EXPECT_EQ(Cell(1, 3), expect(c.older));
        EXPECT_EQ(Cell(1, 0), "");  // another id is untouched
        for (int32_t row = 1; row <= 3; ++row) EXPECT_EQ(m_grid->GetRowInfo(row)->m_flags, CNPAlarmGrid::kMarkAcked);
    }
    // A row already marked recovered and acknowledged stops the walk.
    Method(u"CancelSubscribe", {});
    Layout(u"[ALARMID]\nId,50,LEFT\n[TYPE]\nType,80,LEFT,T");
    Notify(*m_grid, u"new", u"H1", false, false);
    Notify(*m_grid, u"recover", u"H1", true, false);
    Notify(*m_grid, u"ack", u"H1", true, true);
    Notify(*m_grid, u"new", u"H1", false, false);
    Notify(*m_grid, u"ack", u"H1", false, true);
    Beat();
    ASSERT_EQ(Ids(), "H1|H1");
    EXPECT_EQ(Cell(1, 0), "ack");
    EXPECT_EQ(Cell(1, 1), "ack");  // from the first acknowledgement, not touched again
    EXPECT_EQ(m_grid->GetRowInfo(1)->m_flags, CNPAlarmGrid::kMarkAcked | CNPAlarmGrid::kMarkRecovered);
}

TEST_F(AlarmGridRows, EventsVetoAndDoneFollowQueueOrder) {
    Layout(u"[ALARMID]\nId,50,LEFT");
    m_view.engine.vetoed = {"X1"};
    m_view.engine.log.clear();
    m_grid->OnAlarmNotificationStart();
    Notify(*m_grid, u"new", u"A1", false, false);
    Notify(*m_grid, u"new", u"X1", false, false);
    NotifyDone(*m_grid, 1);
    Beat();
    EXPECT_EQ(Ids(), "A1");  // new on top, X1 dropped by the script
    std::vector<std::string> names;
    for (const std::string& call : m_view.engine.log) names.push_back(call.substr(0, call.find('(')));
    const std::vector<std::string> expected = {"OnAlarmNotificationStart", "OnBeforeAlarmNotification",
                                               "OnAlarmNotification", "OnBeforeAlarmNotification",
                                               "OnAlarmNotificationDone"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(m_view.engine.log[2].rfind("OnAlarmNotification(new,", 0), 0u);
    EXPECT_NE(m_view.engine.log[2].find(",A1,F,F,"), std::string::npos);
}

TEST_F(AlarmGridRows, ShutdownDiscardsQueuedRecordsAndEmptiesTheGrid) {
    Layout(u"[ALARMID]\nId,50,LEFT");
    Notify(*m_grid, u"new", u"A1", false, false);
    Beat();
    Notify(*m_grid, u"new", u"A2", false, false);
    m_grid->OnAlarmServerShutdown();
    m_grid->OnHeartBeat();
    EXPECT_EQ(m_grid->GetRowCount(), 0);
    EXPECT_EQ(m_grid->GetQueuedCount(), 0u);
    EXPECT_TRUE(m_grid->GetRowIndex().empty());
    EXPECT_EQ(m_view.engine.log.back(), "OnAlarmServerShutdown()");
}

TEST_F(AlarmGridRows, StatusPanelShowsUntilSubscribedAndNotInDesignMode) {
    platform::GuiSession gui;  // text is drawn only with an application object
    m_grid->SetRect({0, 0, 200, 60});
    for (bool design : {false, true}) {
        m_view.designMode = design;
        platform::Image image(200, 60, 0x00FFFFFF);
        platform::DeviceContext dc(image);
        m_grid->Draw(&dc, {0, 0, 200, 60}, 1.0, 1.0);
        int green = 0;
        for (int32_t x = 0; x < 200; ++x)
            for (int32_t y = 0; y < 60; ++y) {
                // Text edges are blended: count the pixels that are plainly green.
                const uint32_t p = image.GetPixel(x, y);
                green += ((p >> 8) & 0xFF) > 0x80 && (p & 0xFF) < 0x40 && ((p >> 16) & 0xFF) < 0x40 ? 1 : 0;
            }
        EXPECT_EQ(image.GetPixel(2, 2) == 0, !design);
        EXPECT_EQ(green > 0, !design);
    }
    EXPECT_EQ(CNPExternalAlarmGrid::GetStatusText(0), std::u16string_view(u"Not connected."));
    EXPECT_TRUE(CNPExternalAlarmGrid::GetStatusText(4).empty());
    EXPECT_EQ(CNPExternalAlarmGrid::GetStatusText(5), std::u16string_view(u"Commnunication error. Try again?"));
}

}  // namespace
