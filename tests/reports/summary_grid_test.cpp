// The "SummaryReportGrid" against our loopback summary report server: a loaded page's time
// column, header rows, field columns and aggregate rows by value kind, edits going back and
// saved, the master and page methods, the print requests, and pushed notifications handled on
// the heartbeat.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/clock.h"
#include "platform/device_context.h"
#include "platform/ole_date.h"
#include "report_test_support.h"
#include "reports/summary_report_client.h"
#include "reports/summary_report_grid.h"
#include "summary_report_peer.h"
#include "support/temp_dir.h"
#include "util/global.h"

namespace {

using reporttest::Call;
using reporttest::Invoke;
using reporttest::Owned;
using reporttest::Utf8;
using summaryreport::CNPSummaryReportGrid;

// Group G: page "All" with every aggregate row, "Two" with Total and Max only (its last field
// has a slot without data), "None" without aggregate rows; group H with one page.
constexpr char16_t kMaster[] =
    u"[Group],[Page],[PageTitle],[PageTotal],[PageAverage],[PageMax],[PageMin],[PageLoadFactor],[Name],"
    u"[LoadFactor],[ReportHeader1]\n"
    u"G,All,Whole plant,T,T,T,T,T,A,T,a1\n"
    u"G,All,Whole plant,T,T,T,T,T,Gap,T,*\n"
    u"G,All,Whole plant,T,T,T,T,T,PF,T,*\n"
    u"G,All,Whole plant,T,T,T,T,T,Hours,T,*\n"
    u"G,Two,,T,F,T,F,F,A,F,\n"
    u"G,Two,,T,F,T,F,F,Gap,F,\n"
    u"G,None,,F,F,F,F,F,Temp1,F,\n"
    u"H,Only,,T,T,T,T,F,Temperature,F,\n";

const CNValue kStart = reporttest::Noon(2024, 3, 15);

struct Fixture {
    Fixture() {
        grid->AttachToView(nullptr, &view, false);
        reporttest::PointAt(*grid, peer.Port());
        peer.SetMaster(kMaster, 3);
    }
    bool Run(const char16_t* method, std::vector<CNValue> args, CNValue* out = nullptr) {
        Call call(std::move(args));
        EXPECT_TRUE(Invoke(*grid, method, call)) << Utf8(platform::String(method));
        if (out) *out = call.result;
        return call.result.GetBool(0) != 0;
    }
    // Connected, master loaded, page (g, p) selected and its report loaded for four hours.
    void Show(int32_t g, int32_t p) {
        ASSERT_TRUE(Run(u"Connect", {CNValue(u"Summary1")}));
        ASSERT_TRUE(Run(u"LoadReportMaster", {CNValue(u"M1")})) << Utf8(grid->GetClient().GetLastErrorText());
        ASSERT_TRUE(Run(u"SelectPage", {CNValue(double(g)), CNValue(double(p))}));
        const CNValue end(platform::FileTime{kStart.GetTime(0) + 4 * reporttest::kHour});
        ASSERT_TRUE(Run(u"GridLoadReport", {CNValue(u"Plant"), kStart, end}))
            << Utf8(grid->GetClient().GetLastErrorText());
    }
    std::string Cell(int32_t col, int32_t row) { return Utf8(grid->GetCellData(col, row)); }
    std::string Type(int32_t col, int32_t row) { return Utf8(CNPGridObject::GetCellTypeName(grid->GetCell(col, row))); }
    // Heartbeats until the engine has seen count notification events (generous limit).
    bool BeatUntil(size_t count) {
        for (int i = 0; i < 2000 && view.engine.CountOf("OnSummaryNotification") < count; ++i) {
            grid->OnHeartBeat();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return view.engine.CountOf("OnSummaryNotification") >= count;
    }

    reporttest::SummaryReportPeer peer;
    reporttest::TestView view;
    Owned<CNPSummaryReportGrid> grid;
};

TEST(SummaryReportGrid, LoadedPageShowsTimeColumnFieldsAndAggregates) {
    Fixture f;
    f.grid->SetPropertyByName(u"TitleDateFormat", CNValue(u"%H:%M"));
    f.Show(0, 0);
    const auto request = f.peer.Requests(u"LoadReport").at(0).arguments;
    EXPECT_EQ(request, logintest::Concat({logintest::Utf16(u"Plant"), logintest::Bytes{4, 0}, logintest::Utf16(u"A"),
                                          logintest::Utf16(u"Gap"), logintest::Utf16(u"PF"), logintest::Utf16(u"Hours"),
                                          reporttest::U64(kStart.GetTime(0)),
                                          reporttest::U64(kStart.GetTime(0) + 4 * reporttest::kHour)}));
    EXPECT_EQ(f.grid->GetColCount(), 4);
    EXPECT_EQ(f.grid->GetHeaderColCount(), 1);
    EXPECT_EQ(f.grid->GetHeaderRowCount(), 3);
    EXPECT_EQ(f.grid->GetRowCount(), 4 + 1 + 5);
    EXPECT_EQ(f.grid->GetRowHeight(4), 2);
    // The field's own header, then the server's for the rows it has none for.
    EXPECT_EQ(f.Cell(0, -3), "a1");
    EXPECT_EQ(f.Cell(0, -2), "A/2");
    EXPECT_EQ(f.Cell(1, -3), "Gap/1");
    const auto local = platform::GetClock().UtcToLocal(platform::FileTime{kStart.GetTime(0) + reporttest::kHour});
    ASSERT_TRUE(local);
    EXPECT_EQ(f.Cell(-1, 1), Utf8(CQGlobal::FormatOleDateTimeEx(platform::OleDate::FromFileTime(*local), u"%H:%M")));
    const std::vector<std::string> titles = {"Total", "Average", "Max", "Min", "Load Factor"};
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(f.Cell(-1, 5 + i), titles[i]);

    struct Column {
        int32_t col;
        std::vector<std::string> data, aggregates;
    };
    const Column columns[] = {
        {0, {"1.0", "2.0", "3.0", "4.0"}, {"10.0", "2.5", "4.0", "1.0", "63"}},
        // A slot without data counts nowhere: average 8 / 3, load factor (8 / 3) / 4.
        {1, {"1.0", "", "3.0", "4.0"}, {"8.0", "2.7", "4.0", "1.0", "67"}},
        // Power factors aggregate on the linear scale (0.8 lies further from unity than 0.9); the
        // total and the load factor go back through the scale, clamped at its end.
        {2, {"0.80", "0.90", "0.80", "0.90"}, {"0.50", "0.85", "0.80", "0.90", "1"}},
        // The load factor of 62.5 is shown in the field's kind, as every aggregate is.
        {3, {"1:00:00", "2:00:00", "3:00:00", "4:00:00"}, {"10:00:00", "2:30:00", "4:00:00", "1:00:00", "0:01:03"}},
    };
    for (const Column& c : columns) {
        for (int32_t s = 0; s < 4; ++s) EXPECT_EQ(f.Cell(c.col, s), c.data[s]) << c.col << " " << s;
        for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(f.Cell(c.col, 5 + i), c.aggregates[i]) << c.col << " " << i;
    }
    EXPECT_EQ(f.Type(0, 0), "label");  // ReportWritable off
    f.grid->SetPropertyByName(u"ReportWritable", CNValue(true));
    EXPECT_TRUE(f.Run(u"RedrawReport", {}));
    EXPECT_EQ(f.Type(0, 0), "edit");
    EXPECT_EQ(f.Type(0, 5), "label");
    CNValue title;
    f.Run(u"GetReportTitle", {}, &title);
    EXPECT_EQ(Utf8(title.GetText(0)), "Plant Whole plant report");

    // Page "Two": Total and Max only; the slot without data in the last column is not fixed.
    EXPECT_TRUE(f.Run(u"SelectPage", {CNValue(0.0), CNValue(1.0)}));
    EXPECT_EQ(f.peer.Count(u"LoadReport"), 1u);  // rebuilt from the loaded report
    EXPECT_EQ(f.grid->GetRowCount(), 4 + 1 + 2);
    EXPECT_EQ(f.Cell(-1, 5), "Total");
    EXPECT_EQ(f.Cell(-1, 6), "Max");
    EXPECT_EQ(f.Type(0, 1), "label");
    EXPECT_EQ(f.Type(0, 0), "edit");
    // Page "None": the data rows and the separator.
    EXPECT_TRUE(f.Run(u"SelectPage", {CNValue(0.0), CNValue(2.0)}));
    EXPECT_EQ(f.grid->GetRowCount(), 4 + 1);
}

TEST(SummaryReportGrid, PowerFactorAggregatesAreCutToTheirDecimals) {
    Fixture f;
    f.peer.SetMaster(
        u"[Group],[Page],[PageTotal],[PageAverage],[PageMax],[PageMin],[Name]\n"
        u"G,Pf,F,T,T,T,PFFine\nG,Pf,F,T,T,T,A\n",
        1);
    f.Show(0, 0);
    // An average of about 0.9875 shows 0.98 where half up would show 0.99; the exact values of
    // max (furthest from unity) and min keep their digits. A plain number still rounds half up.
    EXPECT_EQ(f.Cell(0, 5), "0.98");
    EXPECT_EQ(f.Cell(0, 6), "0.98");
    EXPECT_EQ(f.Cell(0, 7), "0.99");
    EXPECT_EQ(f.Cell(1, 5), "2.5");
}

TEST(SummaryReportGrid, EditsGoIntoTheReportAndAreSaved) {
    Fixture f;
    f.grid->SetPropertyByName(u"ReportWritable", CNValue(true));
    f.Show(0, 0);
    EXPECT_TRUE(f.Run(u"GridSaveReport", {}));
    EXPECT_EQ(f.peer.Count(u"SaveReport"), 0u) << "an unchanged report is not sent";

    ASSERT_TRUE(f.Run(u"SetReportData", {reporttest::Numbers({0}), reporttest::Numbers({0, 1}), CNValue(u"5")}));
    auto& report = f.grid->GetReport();
    EXPECT_EQ(report.Dirty, 1u);
    EXPECT_EQ(Utf8(report.Values.GetText(1)), "5");
    EXPECT_TRUE(report.ModifiedFlags.GetBool(1));
    EXPECT_EQ(f.Cell(0, 5), "17.0");  // the column's Total recomputed
    // A duration typed as shown is stored in seconds; an aggregate row changes no value.
    ASSERT_TRUE(f.Run(u"SetReportData", {reporttest::Numbers({3}), reporttest::Numbers({0, 6}), CNValue(u"2:30:00")}));
    EXPECT_EQ(Utf8(report.Values.GetText(3 * 4)), "9000");
    EXPECT_EQ(f.Cell(3, 0), "2:30:00");

    EXPECT_TRUE(f.Run(u"GridSaveReport", {}));
    ASSERT_EQ(f.peer.Count(u"SaveReport"), 1u);
    EXPECT_EQ(report.Dirty, 0u);
    EXPECT_FALSE(report.ModifiedFlags.GetBool(1));
    // The same normalised text again changes nothing.
    ASSERT_TRUE(f.Run(u"SetReportData", {reporttest::Numbers({0}), reporttest::Numbers({0}), CNValue(u"5")}));
    EXPECT_EQ(report.Dirty, 0u);
}

TEST(SummaryReportGrid, MasterAndPageMethods) {
    Fixture f;
    EXPECT_TRUE(f.Run(u"AddGroup", {CNValue(u"Day01")}));
    EXPECT_TRUE(f.Run(u"AddGroup", {CNValue(u"Day03")}));
    EXPECT_TRUE(f.Run(u"AddGroup", {CNValue(u"Day#2")}));
    CNValue name;
    EXPECT_TRUE(f.Run(u"GetGroupProperty", {CNValue(2.0), CNValue(u"Name"), CNValue()}));
    EXPECT_EQ(Utf8(f.grid->GetMaster().GetAt(2)->Name), "Day04");
    EXPECT_FALSE(f.Run(u"InsertGroup", {CNValue(9.0), CNValue(u"x")}));
    // Deleting while nothing is selected selects the last group left.
    EXPECT_TRUE(f.Run(u"DelGroup", {CNValue(0.0)}));
    EXPECT_EQ(f.grid->GetSelectedGroup(), 1);
    EXPECT_TRUE(f.Run(u"DelGroup", {CNValue(1.0)}));
    EXPECT_EQ(f.grid->GetSelectedGroup(), 0);
    EXPECT_TRUE(f.Run(u"ClearAllGroups", {}));
    EXPECT_EQ(f.grid->GetSelectedGroup(), -1);

    ASSERT_TRUE(f.Run(u"Connect", {CNValue(u"Summary1")}));
    ASSERT_TRUE(f.Run(u"LoadReportMaster", {CNValue(u"M1")}));
    EXPECT_EQ(f.grid->GetSelectedGroup(), 0);
    EXPECT_EQ(f.grid->GetSelectedPage(), 0);
    CNValue headers;
    f.Run(u"GetReportHeaderCount", {}, &headers);
    EXPECT_EQ(headers.GetNumber(0), 3);
    EXPECT_TRUE(f.Run(u"SelectPage", {CNValue(0.0), CNValue(2.0)}));
    EXPECT_TRUE(f.Run(u"IncPage", {CNValue(-5.0)}));
    EXPECT_EQ(f.grid->GetSelectedPage(), 0);
    EXPECT_FALSE(f.Run(u"SelectPage", {CNValue(0.0), CNValue(3.0)}));
    EXPECT_FALSE(f.Run(u"SelectPage", {CNValue(-2.0), CNValue(0.0)}));
    EXPECT_TRUE(f.Run(u"AddField", {CNValue(1.0), CNValue(0.0), CNValue(u"Temp2")}));
    EXPECT_TRUE(
        f.Run(u"SetFieldProperty", {CNValue(1.0), CNValue(0.0), CNValue(1.0), CNValue(u"Width"), CNValue(50.0)}));
    EXPECT_FALSE(
        f.Run(u"SetFieldProperty", {CNValue(1.0), CNValue(0.0), CNValue(1.0), CNValue(u"width"), CNValue(5.0)}));

    CNValue found;
    f.Run(u"SearchField", {CNValue(u"Name"), CNValue(u"%Temp%"), CNValue(true)}, &found);
    ASSERT_EQ(found.GetDimensionCount(), 2);
    ASSERT_EQ(found.GetDimensionSize(1), 3u);  // Temp1, Temperature, Temp2
    const double expected[3][3] = {{0, 1, 1}, {2, 0, 0}, {0, 0, 1}};
    for (uint32_t r = 0; r < 3; ++r)
        for (uint32_t m = 0; m < 3; ++m) EXPECT_EQ(found.GetNumber(r * 3 + m), expected[r][m]) << r << " " << m;
    f.Run(u"SearchField", {CNValue(u"Name"), CNValue(u"Temp%")}, &found);
    EXPECT_EQ(found.GetElementCount(), 3u);
    EXPECT_EQ(found.GetNumber(1), 2);
    f.Run(u"SearchField", {CNValue(u"NoSuch"), CNValue(u"")}, &found);
    EXPECT_TRUE(found.IsEmpty());

    // Saving uploads this grid's master as its file.
    EXPECT_TRUE(f.Run(u"SaveReportMaster", {CNValue(u"")}));
    const auto saved = f.peer.SavedMaster();
    EXPECT_NE(std::string(saved.begin(), saved.end()).find("H,Only,,,T,T,T,T,F,Temp2,T,T,T,T,F,50"), std::string::npos);

    // A load with an end time of 0 fails without a request; times from the data need slots.
    EXPECT_FALSE(f.Run(u"GridLoadReport", {CNValue(u"Plant"), kStart, CNValue(0.0)}));
    EXPECT_EQ(f.peer.Count(u"LoadReport"), 0u);
    CNValue start;
    f.Run(u"GetCurrentStartTime", {CNValue(true)}, &start);
    EXPECT_TRUE(start.IsEmpty());
    Call four({CNValue(u"S"), kStart, kStart, CNValue(0.0)});
    EXPECT_FALSE(Invoke(*f.grid, u"PrintReport", four));
}

TEST(SummaryReportGrid, ReportPropertiesEventsAndOlderMethodNames) {
    Fixture f;
    CNPSummaryReportGrid& grid = *f.grid;
    const struct {
        const char16_t* name;
        std::string defaultText;
        const char16_t* set;
        std::string read;
    } rows[] = {
        {u"ReportWritable", "F", u"T", "T"},
        {u"FillColorRow1", "@GridLineColor", u"#102030", "#102030"},
        {u"FillColorNotFixed", "@ReportColorNotFixed", u"#405060", "#405060"},
        {u"TitleTotal", "Total", u"Sum", "Sum"},
        {u"TitleLoadFactor", "Load Factor", u"LF", "LF"},
        {u"TitleDateFormat", "", u"%H", "%H"},
        {u"AutoCellHeight", "NONE", u"CELL", "CELL"},
        {u"AutoCellCols", "10", u"4", "4"},
    };
    CNValue value;
    for (const auto& row : rows) {
        SCOPED_TRACE(Utf8(platform::String(row.name)));
        ASSERT_TRUE(grid.SetPropertyByName(row.name, CNValue(row.set)));
        ASSERT_TRUE(grid.GetPropertyByName(CNPObject::kPropertyCurrent, row.name, value));
        EXPECT_EQ(Utf8(value.GetText(0)), row.read);
        ASSERT_TRUE(grid.GetPropertyByName(CNPObject::kPropertyDefault, row.name, value));
        EXPECT_EQ(Utf8(value.GetText(0)), row.defaultText);
    }
    EXPECT_FALSE(grid.SetPropertyByName(u"titleTotal", CNValue(u"x")));  // names are exact

    // The common events, the grid control's seven, then the grid's own.
    ASSERT_EQ(grid.GetEventCount(), 28);
    EXPECT_EQ(Utf8(platform::String(grid.GetEventTable()[20].name)), "OnSelectChanged");
    EXPECT_EQ(Utf8(platform::String(grid.GetEventTable()[26].name)), "OnGridMouseDblClick");
    EXPECT_EQ(Utf8(platform::String(grid.GetEventTable()[27].parameters)), "type,message");

    // The misspelt names of three methods answer as the methods they stand for.
    f.Show(0, 0);
    const struct {
        const char16_t* older;
        const char16_t* current;
    } names[] = {{u"GetCurretSummaryName", u"GetCurrentSummaryName"},
                 {u"GetCurretStartTime", u"GetCurrentStartTime"},
                 {u"GetCurretEndTime", u"GetCurrentEndTime"}};
    for (const auto& name : names) {
        SCOPED_TRACE(Utf8(platform::String(name.older)));
        CNValue older, current;
        f.Run(name.older, {}, &older);
        f.Run(name.current, {}, &current);
        EXPECT_FALSE(current.IsEmpty());
        EXPECT_EQ(Utf8(older.GetText(0)), Utf8(current.GetText(0)));
    }
}

TEST(SummaryReportGrid, PrintAndSubReportRequests) {
    Fixture f;
    ASSERT_TRUE(f.Run(u"Connect", {CNValue(u"Summary1")}));
    const CNValue end(platform::FileTime{kStart.GetTime(0) + reporttest::kHour});
    EXPECT_FALSE(f.Run(u"PrintReport", {CNValue(u"S"), kStart, end, CNValue(-1.0), CNValue(-1.0)}))
        << "no master loaded";
    ASSERT_TRUE(f.Run(u"LoadReportMaster", {CNValue(u"M1")}));
    EXPECT_TRUE(f.Run(u"PrintReport", {CNValue(u"S"), kStart, end, CNValue(0.0), CNValue(1.0), CNValue(u"o3"),
                                       CNValue(true), CNValue(7.0), CNValue(u"wait_false_event")}));
    const auto print = f.peer.Requests(u"PrintReport").at(0).arguments;
    using logintest::Utf16;
    const logintest::Bytes head = logintest::Concat(
        {Utf16(u"S"), Utf16(u""), Utf16(u""), Utf16(u"M1"), Utf16(u"G"), Utf16(u"Two"), logintest::U32(1), Utf16(u"o3"),
         logintest::U32(0), Utf16(u""), Utf16(u""), logintest::U32(1), logintest::U32(7), logintest::U32(2)});
    EXPECT_TRUE(std::equal(head.begin(), head.end(), print.begin()));
    const logintest::Bytes tail =
        logintest::Concat({logintest::U32(0), logintest::U32(1), Utf16(u"printreport_done"), Utf16(u"")});
    EXPECT_TRUE(std::equal(tail.rbegin(), tail.rend(), print.rbegin()));

    EXPECT_TRUE(f.Run(u"CreateSubReport", {CNValue(u"t4"), CNValue(u"t5"), CNValue(u""), CNValue(u"S"), kStart, end,
                                           CNValue(-1.0), CNValue(-1.0)}));
    const auto sub = f.peer.Requests(u"PrintReport").at(1).arguments;
    const logintest::Bytes subHead = logintest::Concat(
        {Utf16(u"S"), Utf16(u""), Utf16(u""), Utf16(u"M1"), Utf16(u""), Utf16(u""), logintest::U32(0)});
    EXPECT_TRUE(std::equal(subHead.begin(), subHead.end(), sub.begin()));
    // A page without its group, a group that does not exist and an empty summary send nothing.
    EXPECT_FALSE(f.Run(u"PrintReport", {CNValue(u"S"), kStart, end, CNValue(-1.0), CNValue(0.0)}));
    EXPECT_FALSE(f.Run(u"PrintReport", {CNValue(u"S"), kStart, end, CNValue(5.0), CNValue(-1.0)}));
    EXPECT_FALSE(f.Run(u"PrintReport", {CNValue(u""), kStart, end, CNValue(-1.0), CNValue(-1.0)}));
    EXPECT_EQ(f.peer.Count(u"PrintReport"), 2u);
}

TEST(SummaryReportGrid, NotificationsFireOnTheHeartbeat) {
    Fixture f;
    f.Show(0, 0);
    ASSERT_TRUE(f.peer.Peer().Peer().WaitEventConnections(1));
    const uint64_t start = kStart.GetTime(0);
    auto modify = [&](const char16_t* summary, uint64_t from, uint64_t to) {
        CNValue value;
        value.SetArraySize(3);
        value.SetStringAt(summary, 0);
        value.SetTimeAt(from, 1);
        value.SetTimeAt(to, 2);
        return value;
    };
    ASSERT_TRUE(f.peer.PushSummary(u"modify_start", modify(u"Other", start, start + 1)));
    ASSERT_TRUE(f.BeatUntil(1));
    EXPECT_EQ(f.grid->GetBusyCount(), 1u);
    EXPECT_FALSE(f.grid->IsBusyModify()) << "another summary";
    ASSERT_TRUE(f.peer.PushSummary(u"modify_start", modify(u"Plant", start, start + 1)));
    ASSERT_TRUE(f.BeatUntil(2));
    EXPECT_TRUE(f.grid->IsBusyModify());
    // An unknown modification only fires the event; the matching one reloads the report.
    ASSERT_TRUE(f.peer.PushSummary(u"modify_done", modify(u"Plant", start, start + 2)));
    ASSERT_TRUE(f.BeatUntil(3));
    EXPECT_TRUE(f.grid->IsBusyModify());
    EXPECT_EQ(f.peer.Count(u"LoadReport"), 1u);
    ASSERT_TRUE(f.peer.PushSummary(u"modify_done", modify(u"Plant", start, start + 1)));
    ASSERT_TRUE(f.BeatUntil(4));
    EXPECT_FALSE(f.grid->IsBusyModify());
    EXPECT_EQ(f.peer.Count(u"LoadReport"), 2u);
    EXPECT_EQ(f.grid->GetReport().Loaded, 1u);
    ASSERT_TRUE(f.peer.PushSummary(u"printreport_done", CNValue(u"ok")));
    ASSERT_TRUE(f.BeatUntil(5));
    EXPECT_EQ(f.view.engine.log.back(), "OnSummaryNotification(printreport_done,ok)");
    // A file pushed for a sub-report asked for with an event wait mode lands first; the event
    // carries where it went.
    testsupport::TempDir dir("summary_grid_push");
    const CNValue local(platform::String((dir.path() + "\\*").c_str()).view());
    ASSERT_TRUE(f.Run(u"CreateSubReport", {CNValue(u"t4"), CNValue(u"t5"), local, CNValue(u"S"), kStart, kStart,
                                           CNValue(-1.0), CNValue(-1.0), CNValue(0.0), CNValue(u"wait_false_event")}));
    ASSERT_TRUE(f.peer.Push(reporttest::SummaryReportPeer::Notification(
        u"OnSummaryNotificationWithFile",
        logintest::Concat({logintest::Utf16(u"createsubreport_done"), logintest::Utf16(u"made"),
                           logintest::Utf16(platform::String((dir.path() + "\\*").c_str()).view()),
                           logintest::Utf16(u"sub.csv"), logintest::U32(2), logintest::Bytes{'o', 'k'}}))));
    ASSERT_TRUE(f.BeatUntil(6));
    EXPECT_EQ(f.view.engine.log.back(), "OnSummaryNotification(createsubreport_done,T)");
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/sub.csv"));
    f.grid->OnLoginChanged(1, 5);
    EXPECT_EQ(f.grid->GetBusyCount(), 0u);
}

}  // namespace

namespace {

// Black with green text (anti-aliased: green clearly leading) in an image.
int CountGreen(const platform::Image& image) {
    int n = 0;
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            const uint32_t p = image.GetPixel(x, y) & 0xFFFFFF;
            const int r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
            n += g > 100 && r < 60 && b < 60;
        }
    return n;
}

TEST(SummaryReportGrid, DrawsItsStateAndSizesItselfAutomatically) {
    platform::GuiSession gui;  // text needs it
    Fixture f;
    platform::Image image(300, 240);
    platform::DeviceContext dc(image);
    const auto paint = [&](double zoom) {
        image.Fill(0xFFFFFF);
        f.grid->Draw(&dc, {0, 0, 300, 240}, zoom, zoom);
    };
    paint(1.0);  // stopped: "Not connected."
    EXPECT_EQ(image.GetPixel(1, 1) & 0xFFFFFF, 0x000000u);
    EXPECT_GT(CountGreen(image), 20);

    f.grid->SetRect({0, 0, 300, 240});
    f.grid->SetPropertyByName(u"AutoCellHeight", CNValue(u"CELL"));
    f.grid->SetPropertyByName(u"AutoCellWidth", CNValue(u"HEADER_CELL"));
    f.grid->SetPropertyByName(u"AutoCellCols", CNValue(4.0));
    f.grid->SetPropertyByName(u"HorizontalScroll", CNValue(false));
    f.grid->SetPropertyByName(u"VerticalScroll", CNValue(false));
    CNValue choice;
    ASSERT_TRUE(f.grid->GetPropertyByName(CNPObject::kPropertyCurrent, u"AutoCellHeight", choice));
    EXPECT_EQ(Utf8(choice.GetText(0)), "CELL");
    f.Show(0, 0);
    EXPECT_TRUE(f.grid->IsLayoutPending());
    paint(1.0);  // the report; the pending layout is applied after the drawing
    EXPECT_EQ(CountGreen(image), 0);
    EXPECT_FALSE(f.grid->IsLayoutPending());
    const int32_t rows = f.grid->GetRowCount();  // 4 slots, the separator, 5 aggregates
    const int32_t first = f.grid->GetRowHeight(0);
    EXPECT_GT(first, 2);
    EXPECT_EQ(f.grid->GetRowHeight(4), 2);  // the separator
    // The data rows fill what the header rows leave (within rounding of each row).
    const int32_t headers = f.grid->GetRowHeight(-1) + f.grid->GetRowHeight(-2) + f.grid->GetRowHeight(-3);
    EXPECT_NEAR(first * (rows - 1) + headers, 240 - 2, rows + 4);
    EXPECT_NEAR(f.grid->GetColWidth(0) * 5, 300, 6);  // one header column and four shared

    // A drawing at another zoom sizes the rows again for it.
    paint(2.0);
    EXPECT_FALSE(f.grid->IsLayoutPending());
    EXPECT_NE(f.grid->GetRowHeight(0), first);

    // While the server modifies the shown period, input is off and a box covers the grid.
    f.grid->OnSummaryNotification(u"modify_start", [] {
        CNValue value;
        value.SetArraySize(3);
        value.SetStringAt(u"Plant", 0);
        value.SetTimeAt(kStart.GetTime(0), 1);
        value.SetTimeAt(kStart.GetTime(0) + 1, 2);
        return value;
    }());
    f.grid->OnHeartBeat();
    paint(1.0);
    EXPECT_GT(CountGreen(image), 20);
    EXPECT_FALSE(f.grid->IsInputEnabledInTree());
}

}  // namespace
