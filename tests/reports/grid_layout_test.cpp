// The "DayReportGrid" with reports loaded from our loopback daily report server: rows and
// columns of day, month and year reports (month lengths and leap years), header texts, the cell
// events and formatting, edits and the recomputed summaries with the day and night split, which
// reports may be edited, pages choosing columns, failed loads, saving, and what it draws.
#include <gtest/gtest.h>

#include <numeric>

#include "day_report_peer.h"
#include "platform/device_context.h"
#include "report_test_support.h"
#include "reports/day_report_pages.h"

namespace {

using reporttest::Call;
using reporttest::Invoke;
using reporttest::Noon;
using reporttest::Owned;
using reporttest::Utf8;

struct Fixture {
    Fixture() {
        grid->AttachToView(nullptr, &view, false);
        reporttest::PointAt(*grid, peer.Port());
    }
    bool Connect() {
        Call call({CNValue(u"Daily1")});
        return Invoke(*grid, u"Connect", call) && call.result.GetBool(0);
    }
    bool Load(const char16_t* type, const CNValue& date) {
        Call call({CNValue(type), date});
        EXPECT_TRUE(Invoke(*grid, u"GridLoadReport", call));
        return call.result.GetBool(0) != 0;
    }
    void Writable(bool on) { grid->SetPropertyByName(u"ReportWritable", CNValue(on)); }
    std::string Cell(int32_t col, int32_t row) { return Utf8(grid->GetCellData(col, row)); }
    void Edit(std::vector<double> cols, std::vector<double> rows, const char16_t* text) {
        Call call({reporttest::Numbers(cols), reporttest::Numbers(rows), CNValue(text)});
        ASSERT_TRUE(Invoke(*grid, u"SetReportData", call));
    }
    // The summary cells of a column from the first summary row down.
    std::vector<std::string> Summaries(int32_t col) {
        const int32_t first = static_cast<int32_t>(reports::RowsPerField(grid->GetReport().Values)) + 1;
        std::vector<std::string> out;
        for (int32_t row = first; row < grid->GetRowCount(); ++row) out.push_back(Cell(col, row));
        return out;
    }

    reporttest::DayReportPeer peer;
    reporttest::TestView view;
    Owned<CNPDayReportGrid> grid;
};

TEST(DayReportGridLayout, ReportsBecomeHeaderDataSeparatorAndSummaryRows) {
    const struct {
        const char16_t* type;
        int year, month;
        int32_t dataRows, summaryRows;
        const char* lastTitle;
    } cases[] = {
        {u"day", 2024, 2, 24, 6, "23:00"}, {u"month", 2023, 2, 28, 5, "28"}, {u"month", 2024, 2, 29, 5, "29"},
        {u"month", 2100, 2, 28, 5, "28"},  {u"month", 2000, 2, 29, 5, "29"}, {u"month", 2024, 4, 30, 5, "30"},
        {u"month", 2024, 12, 31, 5, "31"}, {u"year", 2024, 6, 12, 2, "12"},
    };
    Fixture f;
    ASSERT_TRUE(f.Connect()) << Utf8(f.grid->GetClient().GetLastError());
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(platform::String(c.type)) + " " + std::to_string(c.year) + "/" + std::to_string(c.month));
        ASSERT_TRUE(f.Load(c.type, Noon(c.year, c.month, 10))) << Utf8(f.grid->GetClient().GetLastError());
        EXPECT_EQ(f.grid->GetColCount(), 3);
        EXPECT_EQ(f.grid->GetHeaderColCount(), 1);
        EXPECT_EQ(f.grid->GetHeaderRowCount(), 2);
        EXPECT_EQ(f.grid->GetRowCount(), c.dataRows + 1 + c.summaryRows);
        EXPECT_EQ(f.grid->GetRowHeight(c.dataRows), 2);
        EXPECT_EQ(f.Cell(-1, c.dataRows - 1), c.lastTitle);
        EXPECT_EQ(f.Cell(-1, c.dataRows + 1), "Total");
        // "*" repeats the header of the field to its left.
        EXPECT_EQ(f.Cell(0, -2), "Energy");
        EXPECT_EQ(f.Cell(1, -2), "Energy");
        EXPECT_EQ(f.Cell(2, -2), "Quality");
        EXPECT_EQ(f.Cell(1, -1), "m3");
        // Decimals 2, 1 and -1 (as received).
        EXPECT_EQ(f.Cell(0, 0), "1.25");
        EXPECT_EQ(f.Cell(1, 2), "6.3");
        EXPECT_EQ(f.Cell(2, 0), "0.500000");
        EXPECT_EQ(f.grid->GetColWidth(0), 90);
    }
    CNValue title;
    ASSERT_TRUE(f.grid->GetPropertyByName(0, u"ReportTitle", title));
    EXPECT_EQ(Utf8(title.GetText(0)), "Plant year report");
    ASSERT_TRUE(f.grid->GetPropertyByName(1, u"ReportDate", title));
    EXPECT_EQ(Utf8(title.GetText(0)), "2024/06/10");
    EXPECT_EQ(f.peer.Count(u"GetReportInfo"), 1u);  // once per connection
}

TEST(DayReportGridLayout, EveryValuePassesOnSetDataToCellOnItsWayIn) {
    Fixture f;
    ASSERT_TRUE(f.Connect());
    f.view.engine.rewrite = [](std::u16string_view event, CNValue& data) {
        if (event == u"OnSetDataToCell" && data.GetText(0) == u"1.250000") data.SetString(u"99");
        if (event == u"OnSetDataToCell" && data.GetText(0) == u"2.250000") data.SetString(u"not a number");
    };
    ASSERT_TRUE(f.Load(u"day", Noon(2024, 2, 10)));
    EXPECT_EQ(f.view.engine.CountOf("OnSetDataToCell"), 3u * (24 + 6));
    EXPECT_EQ(f.view.engine.log.front(), "OnSetDataToCell(1.250000,,Energy)");
    EXPECT_EQ(f.Cell(0, 0), "99.00");
    EXPECT_EQ(f.Cell(0, 1), "0.00");  // not a number: 0 with the column's decimals
    EXPECT_EQ(f.Cell(1, 0), "0.0");
    EXPECT_EQ(f.Cell(0, 2), "3.25");
}

TEST(DayReportGridLayout, AnEditRecomputesTheColumnsSummariesWithTheDayAndNightSplit) {
    Fixture f;
    f.Writable(true);
    ASSERT_TRUE(f.Connect());
    ASSERT_TRUE(f.Load(u"day", Noon(2024, 2, 10)));
    EXPECT_EQ(Utf8(CNPGridObject::GetCellTypeName(f.grid->GetCell(0, 0))), "edit");

    // Row 8 (08:00, in the day period 07 .. 18) from 9.25 to 100.
    f.Edit({0}, {8}, u"100");
    EXPECT_EQ(f.view.engine.CountOf("OnSetCellToData"), 1u);
    EXPECT_EQ(f.view.engine.log.back(), "OnSetCellToData(100,,Energy)");
    EXPECT_EQ(Utf8(reports::FieldRowText(f.grid->GetReport().Values, 0, 8)), "100");
    EXPECT_EQ(f.grid->GetReport().Modified, 1u);
    // Total, day, night, average, max, min.
    EXPECT_EQ(f.Summaries(0), (std::vector<std::string>{"396.75", "255.75", "141.00", "16.53", "100.00", "1.25"}));
    EXPECT_EQ(f.Summaries(1)[0], "606.0");  // untouched columns keep the server's texts

    // A summary the server does not let the client recompute becomes empty.
    uint32_t average = 0;
    ASSERT_TRUE(reports::FieldRowIndex(f.grid->GetReport().SummaryRecalc, 0, 3, average));
    f.grid->GetReport().SummaryRecalc.SetStringAt(u"F", average);
    f.Edit({0}, {0}, u"1.25");
    EXPECT_EQ(f.Summaries(0)[3], "");
    EXPECT_EQ(f.Summaries(0)[0], "396.75");

    // Emptied cells leave count, sum and extremes; with the last one every summary is empty.
    std::vector<double> all(24);
    std::iota(all.begin(), all.end(), 0.0);
    all.pop_back();
    f.Edit({0}, all, u"");
    EXPECT_EQ(f.Summaries(0), (std::vector<std::string>{"24.25", "0.00", "24.25", "", "24.25", "24.25"}));
    f.Edit({0}, {23}, u"");
    EXPECT_EQ(f.Summaries(0), (std::vector<std::string>(6, "")));

    // Columns 0 and 1 over three rows: six cells, each column recomputed three times.
    f.view.engine.log.clear();
    f.Edit({0, 1}, {2, 3, 4}, u"5");
    EXPECT_EQ(f.view.engine.CountOf("OnSetCellToData"), 6u);
    EXPECT_EQ(f.Summaries(0)[0], "15.00");
    // From the cells as shown: 24 x .3 above the integers, three cells replaced by 5.
    EXPECT_EQ(f.Summaries(1)[0], "597.3");
}

TEST(DayReportGridLayout, OnlyDayReportsWithDayAndNightRowsMayBeEdited) {
    const struct {
        const char16_t* type;
        bool gridWritable;
        const char* cellType;
    } cases[] = {
        {u"day", true, "edit"},     {u"day", false, "label"}, {u"month", true, "label"},
        {u"month", false, "label"}, {u"year", true, "edit"},
    };
    Fixture f;
    ASSERT_TRUE(f.Connect());
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(platform::String(c.type)) + (c.gridWritable ? " writable" : ""));
        f.Writable(c.gridWritable);
        ASSERT_TRUE(f.Load(c.type, Noon(2024, 2, 10)));
        EXPECT_EQ(Utf8(CNPGridObject::GetCellTypeName(f.grid->GetCell(1, 3))), c.cellType);
        // The summary rows are labels in the aggregate colour.
        const int32_t firstSummary = static_cast<int32_t>(reports::RowsPerField(f.grid->GetReport().Values)) + 1;
        EXPECT_EQ(Utf8(CNPGridObject::GetCellTypeName(f.grid->GetCell(1, firstSummary))), "label");
    }
}

TEST(DayReportGridLayout, APageChoosesTheColumnsByServerFieldName) {
    Fixture f;
    f.Writable(true);
    ASSERT_TRUE(f.Connect());
    ASSERT_TRUE(f.Load(u"day", Noon(2024, 2, 10)));
    Call add({});
    ASSERT_TRUE(Invoke(*f.grid, u"AddPage", add));
    Call fields({CNValue(0.0), reporttest::List({u"Quality", u"Missing", u"Energy"})});
    ASSERT_TRUE(Invoke(*f.grid, u"AddPageField", fields));
    CNPDayReportGrid::CPage& page = *f.grid->GetPages().GetAt(0);
    page.GetAt(1)->width = 33;
    page.GetAt(2)->decimals = 0;
    page.GetAt(2)->filter = u"sum";
    page.GetAt(0)->writable = 0;
    // Page changes take effect at the next selection.
    EXPECT_EQ(f.Cell(0, 0), "1.25");
    f.view.engine.log.clear();
    Call select({CNValue(0.0)});
    ASSERT_TRUE(Invoke(*f.grid, u"SelectPage", select));
    EXPECT_EQ(f.grid->GetColCount(), 3);
    EXPECT_EQ(f.Cell(0, 0), "0.500000");
    EXPECT_EQ(f.Cell(1, 0), "");
    EXPECT_EQ(f.Cell(1, -1), "");
    EXPECT_EQ(f.grid->GetColWidth(1), 33);
    EXPECT_EQ(f.Cell(2, 0), "1");
    EXPECT_EQ(f.Cell(2, -2), "Energy");
    EXPECT_EQ(f.view.engine.CountOf("OnSetDataToCell"), 2u * 30);
    EXPECT_EQ(
        f.view.engine.log.back(),
        "OnSetDataToCell(" + Utf8(reports::FieldRowText(f.grid->GetReport().SummaryValues, 0, 5)) + ",sum,Energy)");

    // No server field, or a field the page keeps read-only: the cell is emptied, nothing stored.
    f.grid->GetReport().Modified = 0;
    f.Edit({1}, {0}, u"7");
    f.Edit({0}, {0}, u"7");
    EXPECT_EQ(f.Cell(1, 0), "");
    EXPECT_EQ(f.Cell(0, 0), "");
    EXPECT_EQ(f.grid->GetReport().Modified, 0u);
    EXPECT_EQ(Utf8(reports::FieldRowText(f.grid->GetReport().Values, 2, 0)), "0.500000");

    Call none({CNValue(-1.0)});
    ASSERT_TRUE(Invoke(*f.grid, u"SelectPage", none));
    EXPECT_EQ(f.Cell(0, 0), "1.25");
}

TEST(DayReportGridLayout, AFailedLoadEmptiesTheGridAndNamesTheMissingReport) {
    const struct {
        const char16_t* type;
        const char* status;
    } cases[] = {
        {u"day", "Day report(1999/05/01) is not created."},
        {u"month", "Month report(1999/05) is not created."},
        {u"year", "Year report(1999) is not created."},
        {u"week", "Year report(1999) is not created."},  // another type keeps the text
    };
    Fixture f;
    ASSERT_TRUE(f.Connect());
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(platform::String(c.type)));
        ASSERT_TRUE(f.Load(u"day", Noon(2024, 2, 10)));
        EXPECT_FALSE(f.Load(c.type, Noon(1999, 5, 1)));
        EXPECT_EQ(Utf8(f.grid->GetStatusText()), c.status);
        EXPECT_EQ(f.grid->GetColCount(), 0);
        EXPECT_EQ(f.grid->GetReport().Loaded, 0u);
        EXPECT_TRUE(f.grid->GetReport().Title.IsEmpty());
        EXPECT_EQ(Utf8(f.grid->GetClient().GetLastError()), "Error from server. : No report for that date.");
    }
    // A date of 0 is refused before anything is asked.
    const size_t loads = f.peer.Count(u"LoadReport");
    EXPECT_FALSE(f.Load(u"day", CNValue(0.0)));
    EXPECT_EQ(f.peer.Count(u"LoadReport"), loads);
}

TEST(DayReportGridLayout, SavingSendsTheValuesOnlyAfterAnEdit) {
    Fixture f;
    f.Writable(true);
    Call count({});
    ASSERT_TRUE(Invoke(*f.grid, u"GetServerFieldCount", count));
    EXPECT_FALSE(count.result.GetBool(0));
    EXPECT_EQ(Utf8(f.grid->GetClient().GetLastError()), "Not connected.");

    ASSERT_TRUE(f.Connect());
    ASSERT_TRUE(f.Load(u"day", Noon(2024, 2, 10)));
    Call save({});
    ASSERT_TRUE(Invoke(*f.grid, u"GridSaveReport", save));
    EXPECT_TRUE(save.result.GetBool(0));
    EXPECT_EQ(f.peer.Saves(), 0u);
    f.Edit({0}, {0}, u"3");
    Call again({});
    ASSERT_TRUE(Invoke(*f.grid, u"GridSaveReport", again));
    EXPECT_TRUE(again.result.GetBool(0));
    ASSERT_EQ(f.peer.Saves(), 1u);
    EXPECT_EQ(f.peer.Requests(u"SaveReport")[0].arguments, logintest::ValueBytes(f.grid->GetReport().Values));
    EXPECT_EQ(f.grid->GetReport().Modified, 0u);

    Call fields({CNValue()});
    ASSERT_TRUE(Invoke(*f.grid, u"GetServerField", fields));
    EXPECT_EQ(Utf8(fields.values[0].GetText(2)), "Quality");
    // DisConnect forgets the field list: the next connection reads it again.
    Call disconnect({});
    ASSERT_TRUE(Invoke(*f.grid, u"DisConnect", disconnect));
    ASSERT_TRUE(f.Connect());
    Call recount({});
    ASSERT_TRUE(Invoke(*f.grid, u"GetServerFieldCount", recount));
    EXPECT_EQ(recount.result.GetNumber(0), 3);
    EXPECT_EQ(f.peer.Count(u"GetReportInfo"), 2u);
}

TEST(DayReportGridLayout, WithoutAReportItDrawsItsStateInGreenOnBlack) {
    platform::GuiSession gui;  // text needs it
    Fixture f;
    platform::Image image(240, 80);
    platform::DeviceContext dc(image);
    const auto paint = [&] {
        image.Fill(0xFFFFFF);
        f.grid->Draw(&dc, {0, 0, 240, 80}, 1.0, 1.0);
    };
    // Exact black; for green any pixel where green clearly leads (the text is anti-aliased).
    const auto count = [&](uint32_t colour) {
        int n = 0;
        for (int32_t y = 0; y < 80; ++y) {
            for (int32_t x = 0; x < 240; ++x) {
                const uint32_t p = image.GetPixel(x, y) & 0xFFFFFF;
                const int r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
                n += colour == 0x00FF00 ? (g > 100 && r < 60 && b < 60) : p == colour;
            }
        }
        return n;
    };
    paint();  // stopped: "Not connected."
    EXPECT_EQ(image.GetPixel(1, 1) & 0xFFFFFF, 0x000000u);
    const int notConnected = count(0x00FF00);
    EXPECT_GT(notConnected, 20);
    EXPECT_GT(count(0x000000), 240 * 80 / 2);

    ASSERT_TRUE(f.Connect());
    paint();  // connected, nothing loaded: the longer status text
    EXPECT_EQ(image.GetPixel(1, 1) & 0xFFFFFF, 0x000000u);
    EXPECT_GT(count(0x00FF00), notConnected);

    ASSERT_TRUE(f.Load(u"day", Noon(2024, 2, 10)));
    paint();  // the report itself
    EXPECT_EQ(count(0x00FF00), 0);
    EXPECT_LT(count(0x000000), 240 * 80 / 2);

    f.view.designMode = true;
    Call disconnect({});
    ASSERT_TRUE(Invoke(*f.grid, u"DisConnect", disconnect));
    paint();  // design mode shows the grid whatever the connection
    EXPECT_EQ(count(0x00FF00), 0);
}

}  // namespace
