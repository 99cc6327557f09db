// Day reports beyond the first page an operator sees: pages a script defines decide which of the
// server's fields are columns and how they are shown; month and year reports have their own rows
// and summary rows, a month report with a day total cannot be edited, and a report the server
// does not have brings back the black panel; an edited hour that is saved comes back from the
// server on the next load. The server is our loopback day-report-peer (tests/reports), which
// keeps the values a save sends.
#include <gtest/gtest.h>

#include "support/build_paths.h"
#include "system/report_server.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kGreen = 0x00C000;
constexpr uint32_t kBlack = 0x000000;

// The grid named "Report" (600 x 440 at 20, 60) below a row of buttons 100 wide, 40 high, at
// x = 20 + 110 * i; each button runs its script in an OnMouseUp handler.
struct ReportForm {
    Session session;
    std::unique_ptr<ReportServer> server;
    Program* program = nullptr;
    std::optional<WindowInfo> window;
    Rect form{};
    Rect grid{};

    // The script text that connects the grid to the server.
    std::string Connect() const {
        return "var g = parent.Report; g.PSNode = \"127.0.0.1\"; g.PSPanelPort = " + std::to_string(server->Port()) +
               "; g.Connect(\"Daily1\"); ";
    }

    bool Start(const std::vector<std::string>& buttonScripts, const std::string& gridScript = "") {
        server = std::make_unique<ReportServer>(testsupport::kDayReportPeerPath, session.Temp("peer.port"));
        if (server->Port() <= 0) return false;
        std::string objects = R"(<OBJ clid="Form" Name="Main" Width="660" Height="520" FillColor="#00C000">)"
                              R"(<OBJ clid="DayReportGrid" Name="Report" Left="20" Top="60" Width="600" Height="440" )"
                              R"(DefaultWidth="80" DefaultHeight="20" ReportWritable="T" PSTimeOut="5" Event=")" +
                              XmlAttribute(gridScript) + R"("/>)";
        for (size_t i = 0; i < buttonScripts.size(); ++i) {
            objects +=
                R"(<OBJ clid="Button" Name="B)" + std::to_string(i) + R"(" Left=")" + std::to_string(20 + 110 * i) +
                R"(" Top="10" Width="100" Height="40" Text="Go" Event=")" +
                XmlAttribute("event OnMouseUp(button) { " + Connect() + buttonScripts[i] + " root.UpdateTitle(); }") +
                R"("/>)";
        }
        objects += "</OBJ>";
        const auto project =
            session.WriteFile("report.xml", ProjectXml(R"(DefaultForm="Main" Stretch="NONE" Title="Start")", objects));
        program = &session.Start({project.string()});
        window = WaitForMainWindow(session, *program);
        if (!window || !WaitForColor(session, *window, kGreen)) return false;
        form = FindColorArea(session.Capture(*window), kGreen).rect;
        grid = {form.x + 20, form.y + 60, 600, 440};
        return true;
    }

    void Press(int button) { session.Click(*window, form.x + 20 + 110 * button + 50, form.y + 30); }
    bool Title(const std::string& title) { return WaitForTitle(session, *window, title); }
    std::string Why() { return TitleOf(session, *window) + "\n" + program->Output(); }
    int BlackPixels() { return session.Capture(*window).Count(grid, kBlack, 8); }

    // Opens the editor on a data cell with two clicks and F2, types the text and ends with Return.
    bool EditCell(int x, int y, const std::string& text) {
        const Image before = session.Capture(*window);
        session.Click(*window, x, y);
        session.Click(*window, x, y);
        session.Key("F2");
        if (!WaitForChange(session, *window, {x - 36, y - 8, 72, 16}, before)) return false;
        session.Key("ctrl+a");
        session.Type(text);
        session.Key("Return");
        return true;
    }
};

// "c|r" cells of the grid joined with "|" into the title after the prefix.
std::string TitleOfCells(const std::string& prefix, const std::vector<std::pair<int, int>>& cells) {
    std::string script = "var t = \"" + prefix + "\"; var d; ";
    for (size_t i = 0; i < cells.size(); ++i) {
        script += "g.GetData(" + std::to_string(cells[i].first) + ", " + std::to_string(cells[i].second) + ", d); ";
        script += std::string("t = t + ") + (i ? "\"|\" + " : "") + "d; ";
    }
    return script + "root.Title = t;";
}

TEST(DayReportPages, APageChoosesTheColumnsTheirWidthAndDecimalsAndPagesAreStepped) {
    ReportForm f;
    // Page 0 shows Quality 200 wide with one decimal, page 1 Flow and Energy as the server gives
    // them. Header rows are -2 (names, "*" repeating the field on the left) and -1 (units).
    const std::string define =
        "g.ClearAllPages(); g.AddPage(2); g.SetPageProperty(0, \"Name\", \"Quality\"); "
        "g.AddPageField(0, \"Quality\"); g.SetPageFieldProperty(0, 0, \"Width\", 200); "
        "g.SetPageFieldProperty(0, 0, \"DecimalNum\", 1); g.AddPageField(1, \"Flow\"); g.AddPageField(1, \"Energy\"); "
        "g.SelectPage(0); ";
    const std::string load =
        "if (!g.GridLoadReport(\"day\", \"2024/02/10 12:00:00\")) { root.Title = \"Failed \" + "
        "g.GetLastError(); } else { ";
    ASSERT_TRUE(
        f.Start({define + load + TitleOfCells("Page 0 ", {{0, -2}, {0, -1}, {0, 0}, {1, -2}}) +
                     " root.Title = root.Title + \"|\" + ::CStr(g.GetColWidth(0)) + \"|\" + "
                     "::CStr(g.GetPageCount()); }",
                 "g.IncPage(1); " + TitleOfCells("Page 1 ", {{0, -2}, {0, -1}, {1, -1}, {1, 0}}),
                 "g.SelectPage(-1); " + TitleOfCells("All ", {{0, -1}, {1, -1}, {2, -2}, {2, 0}, {-1, 0}, {-1, 25}})}))
        << f.Why();
    ASSERT_TRUE(Session::WaitUntil([&] { return f.BlackPixels() > 200000; })) << f.Why();

    f.Press(0);
    ASSERT_TRUE(f.Title("Page 0 Quality|PF|0.5||200|2")) << f.Why();
    ASSERT_TRUE(Session::WaitUntil([&] { return f.BlackPixels() < 50000; })) << f.Why();

    // The second page: Flow's name row repeats Energy's, the Energy column keeps two decimals.
    const Image pageZero = f.session.Capture(*f.window);
    f.Press(1);
    EXPECT_TRUE(f.Title("Page 1 Energy|m3|kWh|1.25")) << f.Why();
    EXPECT_TRUE(WaitForChange(f.session, *f.window, f.grid, pageZero)) << "the columns are drawn anew";

    // No page: every server field, the hours as row titles and the day's total below them.
    f.Press(2);
    EXPECT_TRUE(f.Title("All kWh|m3|Quality|0.500000|00:00|Total")) << f.Why();
}

TEST(DayReportPages, MonthAndYearReportsHaveTheirRowsAndAMissingReportShowsWhy) {
    ReportForm f;
    struct Case {
        std::string load;
        std::string title;
    };
    // February of a leap year: 29 days, then the separator, Total, Average, Max, Min and Day
    // Total; a year: 12 months, Total and Average.
    const std::vector<Case> cases = {
        {"g.GridLoadReport(\"month\", \"2024/02/10 12:00:00\"); " +
             TitleOfCells("month ", {{-1, 0}, {-1, 28}, {-1, 30}, {-1, 31}, {-1, 34}, {0, 28}}) +
             " root.Title = root.Title + \"|\" + g.ReportType + \"|\" + g.ReportDate;",
         "month 01|29|Total|Average|Day Total|29.25|month|2024/02/10"},
        {"g.GridLoadReport(\"year\", \"2023/06/01 12:00:00\"); " +
             TitleOfCells("year ", {{-1, 11}, {-1, 13}, {-1, 14}, {0, 11}, {0, 13}}),
         "year 12|Total|Average|12.25|81.00"},
    };
    const std::string missing =
        "if (g.GridLoadReport(\"month\", \"1999/05/01 12:00:00\")) { root.Title = \"Loaded\"; } "
        "else { root.Title = \"Missing \" + g.GetLastError(); }";
    const std::string readCell = TitleOfCells("cell ", {{0, 7}});
    ASSERT_TRUE(f.Start({cases[0].load, cases[1].load, missing, readCell})) << f.Why();
    ASSERT_TRUE(Session::WaitUntil([&] { return f.BlackPixels() > 200000; })) << f.Why();

    for (size_t i = 0; i < cases.size(); ++i) {
        f.Press(static_cast<int>(i));
        EXPECT_TRUE(f.Title(cases[i].title)) << f.Why();
        EXPECT_TRUE(Session::WaitUntil([&] { return f.BlackPixels() < 50000; })) << cases[i].title;
    }

    // A month report with a day total is never editable: the typed text does not reach the cell.
    f.Press(0);
    ASSERT_TRUE(f.Title(cases[0].title)) << f.Why();
    const int cellX = f.grid.x + 80 + 45, cellY = f.grid.y + 40 + 7 * 20 + 10;
    f.session.Click(*f.window, cellX, cellY);
    f.session.Click(*f.window, cellX, cellY);
    f.session.Key("F2");
    f.session.Type("100");
    f.session.Key("Return");
    f.Press(3);
    EXPECT_TRUE(f.Title("cell 8.25")) << f.Why();

    // The server has no report before 2000: the report is gone and the black panel is back.
    f.Press(2);
    EXPECT_TRUE(f.Title("Missing Error from server. : No report for that date.")) << f.Why();
    EXPECT_TRUE(Session::WaitUntil([&] { return f.BlackPixels() > 200000; })) << f.Why();
    EXPECT_GT(f.session.Capture(*f.window).Count(f.grid, 0x00FF00, 40), 30) << "the green text naming the month";
}

TEST(DayReportPages, ASavedHourComesBackFromTheServerOnTheNextLoad) {
    ReportForm f;
    const std::string load =
        "if (g.GridLoadReport(\"day\", \"2024/02/10 12:00:00\")) { root.Title = \"Loaded\"; } "
        "else { root.Title = \"Failed \" + g.GetLastError(); }";
    const std::string saveAndReload =
        "if (!g.GridSaveReport()) { root.Title = \"Not saved \" + g.GetLastError(); } else { "
        "g.GridLoadReport(\"day\", \"2024/02/10 12:00:00\"); " +
        TitleOfCells("saved ", {{0, 8}, {0, 9}}) + " }";
    ASSERT_TRUE(f.Start({load, saveAndReload},
                        "event OnEditChanged(col, row, data) { root.Title = \"edited \" + data; root.UpdateTitle(); }"))
        << f.Why();

    f.Press(0);
    ASSERT_TRUE(f.Title("Loaded")) << f.Why();
    ASSERT_TRUE(Session::WaitUntil([&] { return f.BlackPixels() < 50000; })) << f.Why();
    ASSERT_TRUE(f.EditCell(f.grid.x + 80 + 45, f.grid.y + 40 + 8 * 20 + 10, "100")) << f.Why();
    ASSERT_TRUE(f.Title("edited 100.00")) << f.Why();

    // Hour 08:00 now holds what was saved; hour 09:00 is the server's own 10.25.
    f.Press(1);
    EXPECT_TRUE(f.Title("saved 100.00|10.25")) << f.Why();
}

}  // namespace
}  // namespace systemtest
