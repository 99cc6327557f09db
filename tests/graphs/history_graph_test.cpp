// "HistoricalDataGraph" against our historical data server on loopback: its tables and own
// properties, pens kept in step with their data sources, the time range moved by script and read
// at once, in steps while the server reports more, or in real time under a replaced clock, with
// RAWDATA's shared time row and MULTIRAWDATA's row per field, X values in local seconds across a
// change to summer time, and the pens drawn.
#include <gtest/gtest.h>

#include "data/history_peer.h"
#include "graphs/historical_data_graph.h"
#include "graphs_test_support.h"

namespace {

using graphs_test::Numbers;
using historypeer::Utc;
using logintest::Accept;
using logintest::Request;
using platform::OleDate;

// A table value of rows × columns, filled row by row.
CNValue Table(uint32_t rows, uint32_t columns, std::initializer_list<double> numbers) {
    CNValue v;
    const uint32_t sizes[2] = {rows, columns};
    v.SetDimensions(2, sizes);
    uint32_t i = 0;
    for (double n : numbers) v.SetNumberAt(n, i++);
    return v;
}

// Time values of UTC file times, as the server sends its time rows.
CNValue Times(std::initializer_list<uint64_t> utc, uint32_t rows = 1) {
    CNValue v;
    const uint32_t sizes[2] = {rows, static_cast<uint32_t>(utc.size()) / rows};
    v.SetDimensions(2, sizes);
    uint32_t i = 0;
    for (uint64_t t : utc) v.SetTimeAt(t, i++);
    return v;
}

logintest::Reply Data(const Request& r, const CNValue& counts, const CNValue& times, const CNValue& values,
                      uint32_t more) {
    return Accept(r, {logintest::ValueBytes(counts), logintest::ValueBytes(times), logintest::ValueBytes(values),
                      logintest::U32(more)});
}

class HistoryGraph : public ::testing::Test {
protected:
    void SetUp() override { dbpeer::AimAt(graph()->GetHistoricalData().GetServerSettings(), peer.Port()); }
    CNPHistoricalDataGraph* graph() { return g.graph; }
    void AddPen(std::u16string_view color, std::u16string_view field) {
        ASSERT_EQ(
            g.Call(u"AddPen", {CNValue(u"P"), CNValue(u""), CNValue(color), CNValue(u"analog"), CNValue(u"periodic"),
                               CNValue(0.0), CNValue(100.0), CNValue(0.0), CNValue(100.0), CNValue(field)}),
            "");
    }
    void SetRange(std::u16string_view start, std::u16string_view end) {
        ASSERT_EQ(g.Call(u"SetTimeRange", {CNValue(start), CNValue(end)}), "");
    }
    std::string Range() {
        return CNHistoricalDataClient::FormatLocalTime(graph()->GetStartTime()).ToUtf8() + " - " +
               CNHistoricalDataClient::FormatLocalTime(graph()->GetEndTime()).ToUtf8();
    }
    // The start texts of the reads so far.
    std::vector<std::u16string> ReadStarts(const std::u16string& name = u"ReadHistoricalData") {
        std::vector<std::u16string> out;
        for (const Request& r : peer.Requests(name)) {
            const auto items = dbpeer::Items(r);
            const size_t fields = items.empty() ? 0 : items[0][0];
            if (items.size() > 1 + 3 * fields) out.push_back(dbpeer::Text(items[1 + 3 * fields]));
        }
        return out;
    }
    std::vector<double> Xs(int32_t penNo) {
        std::vector<double> out;
        for (const auto& point : graph()->GetPen(penNo)->data) out.push_back(point.x);
        return out;
    }

    logintest::LoginPeer peer;  // first: the graph's client goes before the server
    graphs_test::Graph<CNPHistoricalDataGraph> g;
};

TEST_F(HistoryGraph, TablesAndOwnProperties) {
    ASSERT_EQ(graph()->GetPropertyTableSize(), 98);
    std::vector<std::u16string> serverRows;
    for (int32_t i = 0; i < 98; ++i) {
        const auto& row = graph()->GetPropertyTable()[i];
        EXPECT_NE(std::u16string_view(row.name), u"AutoDeleteMode");
        if (std::u16string_view(row.category) == u"HistricalDataServer") serverRows.push_back(row.name);
    }
    EXPECT_EQ(serverRows, (std::vector<std::u16string>{u"HDSDataMax", u"HDSRequestType", u"RealtimeUpdateMode",
                                                       u"HistoricalUpdateMode", u"UpdateCounterMax"}));
    ASSERT_EQ(graph()->GetEventCount(), 28);
    std::vector<std::u16string> own;
    for (int32_t i = 20; i < 28; ++i) own.push_back(graph()->GetEventTable()[i].name);
    EXPECT_EQ(own,
              (std::vector<std::u16string>{u"OnTimeRangeChanged", u"OnProbeChanged", u"OnProbeChanging",
                                           u"OnRangeControlerChanging", u"OnSelectedPenChanged",
                                           u"OnSelectedGroupChanged", u"OnPlotValueChanged", u"OnChangeMouseZoom"}));
    EXPECT_EQ(std::u16string(graph()->GetEventTable()[20].parameters), u"startTime,endTime");

    struct Case {
        const char16_t* name;
        CNValue set;
        const char* current;
        const char* fallback;
    };
    const Case cases[] = {
        {u"HDSDataMax", CNValue(50.0), "50", "400"},
        {u"RealtimeUpdateMode", CNValue(u"all"), "ALL", "NEW"},
        {u"HistoricalUpdateMode", CNValue(u"ALL"), "ALL", "OLD"},
        {u"UpdateCounterMax", CNValue(5.0), "5", "20"},
        {u"HDSRequestType", CNValue(u"MULTIRAWDATA"), "MULTIRAWDATA", "RAWDATA"},
        // Without its row the choice reads as NONE and writes as nothing.
        {u"AutoDeleteMode", CNValue(u"OUTOFSCREEN"), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::String(c.name).ToUtf8());
        EXPECT_TRUE(graph()->SetPropertyByName(c.name, c.set));
        EXPECT_EQ(g.Get(c.name), c.current);
        if (*c.fallback) {
            EXPECT_EQ(g.Get(c.name, CNPObject::kPropertyDefault), c.fallback);
        }
    }
    EXPECT_EQ(graph()->GetHistoricalData().GetRequestType(), CNHistoricalDataClient::kMultiRawData);
}

TEST_F(HistoryGraph, PensAndTheirDataSourcesStayInStep) {
    EXPECT_EQ(g.Call(u"AddPen", {CNValue(u"P"), CNValue(u""), CNValue(u"#FF0000"), CNValue(u"analog"),
                                 CNValue(u"periodic"), CNValue(0.0), CNValue(1.0), CNValue(0.0), CNValue(1.0)}),
              "<unhandled>");
    AddPen(u"#FF0000", u"tank.level");
    AddPen(u"#00FF00", u"tank.temp");
    ASSERT_EQ(g.Call(u"InsertPen", {CNValue(1.0), CNValue(u"P"), CNValue(u""), CNValue(u"#0000FF"), CNValue(u"analog"),
                                    CNValue(u"periodic"), CNValue(0.0), CNValue(1.0), CNValue(0.0), CNValue(1.0),
                                    CNValue(u"first"), CNValue(u"avg"), CNValue(u"x")}),
              "");
    CNValue a, b, c;
    CNValue pen(1.0);
    ASSERT_EQ(g.Call(u"GetPenDataSource", {&pen, &a, &b, &c}), "");
    EXPECT_EQ(a.GetText(0).ToUtf8() + b.GetText(0).ToUtf8() + c.GetText(0).ToUtf8(), "firstavgx");
    ASSERT_EQ(g.Call(u"SetPenDataSource", {CNValue(3.0), CNValue(u"tank.flow")}), "");
    platform::String name, text2;
    ASSERT_TRUE(graph()->GetHistoricalData().GetField(2, &name, &text2, nullptr));
    EXPECT_EQ(name.str() + u"|" + text2.str(), u"tank.flow|");
    EXPECT_EQ(g.Call(u"SetPenDataSource", {CNValue(9.0), CNValue(u"x")}), "F");

    ASSERT_EQ(g.Call(u"DelPen", {CNValue(0.0)}), "");  // below 1 counts as 1
    EXPECT_EQ(graph()->GetSelectedGroup()->pens.size(), 2u);
    ASSERT_TRUE(graph()->GetHistoricalData().GetField(0, &name, nullptr, nullptr));
    EXPECT_EQ(name.str(), u"tank.level");

    // No field group selected: the new pen goes again.
    graph()->GetHistoricalData().AddGroup();
    ASSERT_TRUE(graph()->GetHistoricalData().DeleteGroup(0));
    EXPECT_EQ(
        g.Call(u"AddPen", {CNValue(u"P"), CNValue(u""), CNValue(u"#FF0000"), CNValue(u"analog"), CNValue(u"periodic"),
                           CNValue(0.0), CNValue(1.0), CNValue(0.0), CNValue(1.0), CNValue(u"f")}),
        "F");
    EXPECT_EQ(graph()->GetSelectedGroup()->pens.size(), 2u);

    // No plot group selected: no pen and no field.
    graph()->SelectGroup(0, 0);
    EXPECT_EQ(
        g.Call(u"AddPen", {CNValue(u"P"), CNValue(u""), CNValue(u"#FF0000"), CNValue(u"analog"), CNValue(u"periodic"),
                           CNValue(0.0), CNValue(1.0), CNValue(0.0), CNValue(1.0), CNValue(u"f")}),
        "F");

    // Clearing everything empties every field group as well.
    graph()->GetHistoricalData().SelectGroup(0);
    ASSERT_TRUE(graph()->GetHistoricalData().AddField(platform::String(u"x"), {}, {}));
    graph()->ClearAll();
    EXPECT_FALSE(graph()->GetHistoricalData().GetField(0, &name, nullptr, nullptr));
}

TEST_F(HistoryGraph, ScrollAndSpansMoveTheRangeAndScrollReadsIt) {
    AddPen(u"#FF0000", u"tank.level");
    peer.On(u"ReadHistoricalData", [](const Request& r) { return Data(r, Numbers({0}), CNValue(), CNValue(), 0); });
    struct Case {
        const char16_t* method;
        std::vector<CNValue> arguments;
        const char16_t* start;
        const char16_t* end;
        const char* result;
        const char* range;
        bool reads;
    };
    const Case cases[] = {
        {u"Scroll",
         {CNValue(u"forward")},
         u"2026/01/10 10:00",
         u"2026/01/10 11:00",
         "",
         "2026/01/10 11:00:00 - 2026/01/10 12:00:00",
         true},
        {u"Scroll",
         {CNValue(u"backward_half")},
         u"2026/01/10 10:00",
         u"2026/01/10 11:00",
         "",
         "2026/01/10 09:30:00 - 2026/01/10 10:30:00",
         true},
        {u"Scroll",
         {CNValue(u"zoom"), CNValue(2.0)},
         u"2026/01/10 10:00",
         u"2026/01/10 11:00",
         "",
         "2026/01/10 09:30:00 - 2026/01/10 11:30:00",
         true},
        {u"Scroll",
         {CNValue(u"ZOOM"), CNValue(0.5)},
         u"2026/01/10 10:00",
         u"2026/01/10 11:00",
         "",
         "2026/01/10 10:15:00 - 2026/01/10 10:45:00",
         true},
        {u"Scroll",
         {CNValue(u"zoom"), CNValue(0.0)},
         u"2026/01/10 10:00",
         u"2026/01/10 11:00",
         "F",
         "2026/01/10 10:00:00 - 2026/01/10 11:00:00",
         false},
        {u"Scroll",
         {CNValue(u"sideways")},
         u"2026/01/10 10:00",
         u"2026/01/10 11:00",
         "",
         "2026/01/10 10:00:00 - 2026/01/10 11:00:00",
         false},
        {u"Scroll",
         {CNValue(u"backward")},
         u"1970/01/01 10:00",
         u"1970/01/02 10:00",
         "F",
         "1970/01/01 10:00:00 - 1970/01/02 10:00:00",
         false},
        {u"SetTimeSpan",
         {CNValue(0.0), CNValue(1.0), CNValue(0.0), CNValue(0.0), CNValue(u"right")},
         u"2026/01/10 10:00",
         u"2026/01/10 12:00",
         "",
         "2026/01/10 11:00:00 - 2026/01/10 12:00:00",
         false},
        {u"SetTimeSpan",
         {CNValue(0.0), CNValue(1.0), CNValue(0.0), CNValue(0.0), CNValue(u"center")},
         u"2026/01/10 10:00",
         u"2026/01/10 12:00",
         "",
         "2026/01/10 10:30:00 - 2026/01/10 11:30:00",
         false},
        {u"SetTimeRange",
         {CNValue(u"2026/01/10 10:00"), CNValue(0.0), CNValue(0.0), CNValue(30.0), CNValue(0.0), CNValue(u"Center")},
         u"2026/01/10 10:00",
         u"2026/01/10 12:00",
         "",
         "2026/01/10 09:45:00 - 2026/01/10 10:15:00",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::String(c.method).ToUtf8() + " " + c.range);
        SetRange(c.start, c.end);
        const size_t reads = peer.Count(u"ReadHistoricalData");
        g.engine.TakeCalls();
        std::vector<CNValue> held = c.arguments;
        std::vector<CNValue*> arguments;
        for (CNValue& v : held) arguments.push_back(&v);
        EXPECT_EQ(g.Call(c.method, arguments), c.result);
        EXPECT_EQ(Range(), c.range);
        EXPECT_EQ(peer.Count(u"ReadHistoricalData"), reads + (c.reads ? 1 : 0));
        EXPECT_EQ(g.Events("OnTimeRangeChanged").size(), c.reads ? 1u : 0u);
    }
}

TEST_F(HistoryGraph, ARangeAcrossTheChangeToSummerTimeIsReadInLocalTextsAndDrawnInLocalSeconds) {
    historypeer::ScopedBerlinZone zone;
    platform::FixedClock berlin{platform::FileTime{Utc(2026, 3, 29, 3)}, 0, platform::TimeZone::System()};
    platform::ScopedClockOverride clock(berlin);
    AddPen(u"#FF0000", u"tank.level");
    AddPen(u"#0000FF", u"tank.temp");
    // One time row for both pens: 01:30 winter time, then 03:30 summer time an hour later.
    peer.On(u"ReadHistoricalData", [](const Request& r) {
        return Data(r, Numbers({2}), Times({Utc(2026, 3, 29, 0, 30), Utc(2026, 3, 29, 1, 30)}),
                    Table(2, 2, {20, 80, 70, 30}), 0);
    });
    SetRange(u"2026/03/29 01:00:00", u"2026/03/29 04:00:00");
    EXPECT_EQ(peer.Count(u"ReadHistoricalData"), 0u);  // two times set the range without reading
    EXPECT_TRUE(g.Events("OnTimeRangeChanged").empty());
    ASSERT_EQ(g.Call(u"Refresh"), "");
    const auto items = dbpeer::Items(peer.Requests(u"ReadHistoricalData").at(0));
    ASSERT_EQ(items.size(), 1u + 6u + 7u);
    EXPECT_EQ(dbpeer::Text(items[7]), u"2026/03/29 01:00:00");
    EXPECT_EQ(dbpeer::Text(items[9]), u"2026/03/29 04:00:00");
    EXPECT_EQ(dbpeer::U32(items[11]), CNPHistoricalDataGraph::kDefaultDataMax);

    // The event gives the range as times: 00:00 and 02:00 UTC.
    const auto events = g.Events("OnTimeRangeChanged");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("2026/03/29 01:00:00"), std::string::npos) << events[0];
    EXPECT_EQ(graph()->GetXMax() - graph()->GetXMin(), 3 * 3600.0);
    for (int32_t pen : {1, 2}) {
        const std::vector<double> xs = Xs(pen);
        ASSERT_EQ(xs.size(), 2u);
        EXPECT_EQ(xs[1] - xs[0], 2 * 3600.0);  // local 01:30 to 03:30
        EXPECT_EQ(xs[0] - graph()->GetXMin(), 1800.0);
    }
    EXPECT_EQ(graph()->GetPen(2)->data[1].y, 30.0);

    const platform::Image image = g.Render();
    EXPECT_GT(graphs_test::CountColor(image, graphs_test::kRed), 20);
    EXPECT_GT(graphs_test::CountColor(image, graphs_test::kBlue), 20);
    // The points lie in the first and the last sixth of the width... 0.5 h and 2.5 h of 3 h.
    EXPECT_EQ(graphs_test::CountInColumn(image, 10, graphs_test::kRed) +
                  graphs_test::CountInColumn(image, 190, graphs_test::kRed),
              0);
}

TEST_F(HistoryGraph, MultiRawDataGivesEveryPenItsOwnCountAndTimeRow) {
    AddPen(u"#FF0000", u"a");
    AddPen(u"#0000FF", u"b");
    ASSERT_TRUE(g.Set(u"HDSRequestType", u"MULTIRAWDATA"));
    const uint64_t t0 = Utc(2026, 1, 10, 9, 10), t1 = Utc(2026, 1, 10, 9, 20), t2 = Utc(2026, 1, 10, 9, 40);
    peer.On(u"ReadHistoricalData", [&](const Request& r) {
        return Data(r, Numbers({2, 1}), Times({t0, t1, t2, 0}, 2), Table(2, 2, {1, 2, 3, 0}), 0);
    });
    SetRange(u"2026/01/10 10:00", u"2026/01/10 11:00");
    ASSERT_EQ(g.Call(u"Refresh"), "");
    ASSERT_EQ(Xs(1).size(), 2u);
    ASSERT_EQ(Xs(2).size(), 1u);
    EXPECT_EQ(Xs(2)[0] - Xs(1)[0], 1800.0);
    EXPECT_EQ(graph()->GetPen(2)->data[0].y, 3.0);
    EXPECT_EQ(dbpeer::U32(dbpeer::Items(peer.Requests(u"ReadHistoricalData")[0])[1 + 6 + 5]), 1u);
}

TEST_F(HistoryGraph, TheProgressiveLoadReadsOnFromTheLastTimeWhileTheServerHasMore) {
    AddPen(u"#FF0000", u"tank.level");
    const uint64_t times[] = {Utc(2026, 1, 10, 9, 10), Utc(2026, 1, 10, 9, 20), Utc(2026, 1, 10, 9, 30)};
    size_t answered = 0;
    peer.On(u"ReadHistoricalData", [&](const Request& r) {
        const size_t i = std::min<size_t>(answered++, 2);
        return Data(r, Numbers({1}), Times({times[i]}), Numbers({double(i)}), i < 2 ? 1 : 0);
    });
    SetRange(u"2026/01/10 10:00", u"2026/01/10 11:00");
    ASSERT_EQ(g.Call(u"SetHistoricalUpdateMode", {CNValue(u"ALL")}), "");
    ASSERT_EQ(g.Call(u"Refresh"), "");  // restarts the load at the next heartbeat
    for (int i = 0; i < 5; ++i) graph()->OnHeartBeat();
    EXPECT_EQ(ReadStarts(),
              (std::vector<std::u16string>{u"2026/01/10 10:00:00", u"2026/01/10 10:10:00", u"2026/01/10 10:20:00"}));
    EXPECT_TRUE(graph()->IsHistoricalDone());
    EXPECT_EQ(Xs(1).size(), 3u);

    // UpdateCounterMax ends a load that the server would go on with.
    answered = 0;
    ASSERT_TRUE(g.Set(u"UpdateCounterMax", 1.0));
    ASSERT_EQ(g.Call(u"Refresh"), "");
    for (int i = 0; i < 5; ++i) graph()->OnHeartBeat();
    EXPECT_EQ(peer.Count(u"ReadHistoricalData"), 4u);
    EXPECT_EQ(Xs(1).size(), 1u);
}

TEST_F(HistoryGraph, SelectingAGroupAppliesItsStartupSpanAndLoadsItsFieldsAtTheNextHeartbeat) {
    peer.On(u"ReadHistoricalData", [](const Request& r) { return Data(r, Numbers({0}), CNValue(), CNValue(), 0); });
    AddPen(u"#FF0000", u"group1.field");
    graph()->AddGroup();
    graph()->GetGroups().GetAt(1)->startupXSpan = 3600.5;
    SetRange(u"2026/01/10 10:00", u"2026/01/10 12:00");
    graph()->SelectGroup(2, 1);
    EXPECT_EQ(Range(), "2026/01/10 10:00:00 - 2026/01/10 11:00:00");
    AddPen(u"#0000FF", u"group2.field");
    graph()->OnHeartBeat();
    const auto requests = peer.Requests(u"ReadHistoricalData");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(dbpeer::Text(dbpeer::Items(requests[0])[1]), u"group2.field");
    graph()->OnHeartBeat();
    EXPECT_EQ(peer.Count(u"ReadHistoricalData"), 1u);
}

class RealtimeGraph : public HistoryGraph {
protected:
    // The server's clock is the test clock; every read brings one point at the server's time.
    void SetUp() override {
        HistoryGraph::SetUp();
        AddPen(u"#FF0000", u"tank.level");
        peer.On(u"GetServerTime",
                [this](const Request& r) { return logintest::Answer(r, {historypeer::FileTimeBytes(Now())}); });
        peer.On(u"ReadRealtimeData", [this](const Request& r) {
            const CNValue now = Times({Now()});
            return Accept(r, {logintest::ValueBytes(Numbers({1})), logintest::ValueBytes(now),
                              logintest::ValueBytes(Numbers({5})), logintest::ValueBytes(now), logintest::U32(0)});
        });
        SetRange(u"2024/03/01 09:00", u"2024/03/01 09:30");
    }
    uint64_t Now() { return g.clock.NowUtc().ticks; }
    size_t Reads() { return peer.Count(u"ReadRealtimeData"); }
};

TEST_F(RealtimeGraph, ScrollingByMillisecondsReadsOncePerPeriodAndEndsTheRangeAtTheServersTime) {
    ASSERT_EQ(g.Call(u"StartRealTime", {CNValue(u"Scroll"), CNValue(u"500ms")}), "");
    graph()->OnHeartBeat();
    EXPECT_EQ(Reads(), 1u);
    EXPECT_EQ(peer.Count(u"GetServerTime"), 1u);
    // The first read starts one span before the server's time; the range ends at that time.
    EXPECT_EQ(ReadStarts(u"ReadRealtimeData"), (std::vector<std::u16string>{u"2024/03/01 09:30:00"}));
    EXPECT_EQ(Range(), "2024/03/01 09:30:00 - 2024/03/01 10:00:00");
    graph()->OnHeartBeat();
    g.clock.Advance(499);
    graph()->OnHeartBeat();
    EXPECT_EQ(Reads(), 1u);
    EXPECT_EQ(g.Call(u"Refresh"), "");  // counted in milliseconds: nothing to bring forward
    graph()->OnHeartBeat();
    EXPECT_EQ(Reads(), 1u);
    g.clock.Advance(1);
    graph()->OnHeartBeat();
    g.clock.Advance(60 * 1000);
    graph()->OnHeartBeat();
    EXPECT_EQ(Reads(), 3u);
    EXPECT_EQ(peer.Count(u"GetServerTime"), 1u);
    EXPECT_EQ(Range(), "2024/03/01 09:31:00 - 2024/03/01 10:01:00");
    EXPECT_EQ(Xs(1).size(), 3u);

    ASSERT_EQ(g.Call(u"StartRealTime", {CNValue(u"sideways")}), "");
    EXPECT_EQ(graph()->GetRealtimeMode(), CNPHistoricalDataGraph::Realtime::Off);
}

TEST_F(RealtimeGraph, ScrollingByHeartbeatsReadsAtOnceAndThenEveryEleventh) {
    ASSERT_EQ(g.Call(u"StartRealTime"), "");
    std::vector<int> readAt;
    for (int beat = 1; beat <= 23; ++beat) {
        const size_t before = Reads();
        graph()->OnHeartBeat();
        if (Reads() > before) readAt.push_back(beat);
    }
    EXPECT_EQ(readAt, (std::vector<int>{1, 12, 23}));
}

TEST_F(RealtimeGraph, PagesStartNowAndTurnWhenTheServersTimePassesTheirEnd) {
    ASSERT_EQ(g.Call(u"StartRealTime", {CNValue(u"page"), CNValue(1.0), CNValue(u"0")}), "");
    EXPECT_EQ(Range(), "2024/03/01 10:00:00 - 2024/03/01 10:30:00");
    graph()->OnHeartBeat();
    EXPECT_EQ(Range(), "2024/03/01 10:00:00 - 2024/03/01 10:30:00");
    g.clock.Advance(31 * 60 * 1000);
    graph()->OnHeartBeat();
    EXPECT_EQ(Range(), "2024/03/01 10:30:00 - 2024/03/01 11:00:00");
    EXPECT_EQ(Reads(), 2u);
}

}  // namespace

namespace {

TEST_F(HistoryGraph, PushedDataReachesNeitherTheGraphNorTheEmbeddedObjectsEvents) {
    AddPen(u"#FF0000", u"tank.level");
    peer.On(u"ReadHistoricalData", [](const Request& r) { return Data(r, Numbers({0}), CNValue(), CNValue(), 0); });
    SetRange(u"2026/01/10 10:00", u"2026/01/10 11:00");
    ASSERT_EQ(g.Call(u"Refresh"), "");
    ASSERT_TRUE(peer.Peer().WaitEventConnections(1));
    ASSERT_TRUE(peer.Peer().Push(historypeer::Pushed(1, 0, 1, {Numbers({1}), Numbers({2}), Numbers({3})})));
    CNHistoricalDataClient* client = graph()->GetHistoricalData().GetClient();
    ASSERT_TRUE(logintest::Eventually([&] { return client->GetPacketsReceived() == 1; }));
    g.engine.TakeCalls();
    graph()->OnHeartBeat();
    graph()->GetHistoricalData().OnHeartBeat();
    for (const std::string& call : g.engine.TakeCalls()) EXPECT_EQ(call.find("OnRecv"), std::string::npos) << call;
    EXPECT_EQ(Xs(1).size(), 0u);
}

}  // namespace
