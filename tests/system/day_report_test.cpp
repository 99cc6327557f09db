// Reports as an operator meets them: the day report grid shows "Not connected." until the form
// connects, then the report from our loopback daily report server; a number typed into an hour's
// cell changes the column's total. The summary report grid shows a page of the master it loads
// with its aggregate rows, and an edited slot changes the Total. The servers are the
// day-report-peer and summary-report-peer programs of tests/reports. The demo's Reports page
// without a server.
#include <gtest/gtest.h>

#include <fstream>

#include "support/build_paths.h"
#include "system/report_server.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kGreen = 0x00C000;
constexpr uint32_t kBlack = 0x000000;

TEST(DayReport, AReportFromTheServerIsShownAndAnEditedHourChangesItsTotal) {
    Session session;
    ReportServer server(testsupport::kDayReportPeerPath, session.Temp("peer.port"));
    ASSERT_GT(server.Port(), 0);
    // Rows of 20 pixels below two header rows, the header column 80 wide, column 0 90 wide.
    const std::string gridScript =
        "event OnEditChanged(col, row, data) { var total; GetData(col, 25, total); "
        "root.Title = \"Total \" + total; root.UpdateTitle(); }";
    // Only PSTimeOut of the connection properties is read from the project file; a script sets
    // the others.
    const std::string loadScript =
        "event OnMouseUp(button) { parent.Report.PSNode = \"127.0.0.1\"; parent.Report.PSPanelPort = " +
        std::to_string(server.Port()) +
        "; parent.Report.Connect(\"Daily1\"); "
        "if (parent.Report.GridLoadReport(\"day\", \"2024/02/10 12:00:00\")) { root.Title = \"Loaded\"; } "
        "else { root.Title = \"Failed \" + parent.Report.GetLastError(); } root.UpdateTitle(); }";
    const auto project = session.WriteFile(
        "report.xml",
        ProjectXml(
            R"(DefaultForm="Main" Stretch="NONE" Title="Start")",
            R"(<OBJ clid="Form" Name="Main" Width="660" Height="520" FillColor="#00C000">)"
            R"(<OBJ clid="DayReportGrid" Name="Report" Left="20" Top="60" Width="600" Height="440" )"
            R"(DefaultWidth="80" DefaultHeight="20" ReportWritable="T" PSTimeOut="5" Event=")" +
                XmlAttribute(gridScript) +
                R"("/>)"
                R"(<OBJ clid="Button" Name="Load" Left="20" Top="10" Width="140" Height="40" Text="Load" Event=")" +
                XmlAttribute(loadScript) + R"("/></OBJ>)"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    const Rect form = FindColorArea(session.Capture(*window), kGreen).rect;
    const Rect grid{form.x + 20, form.y + 60, 600, 440};

    // Before the form connects: the black panel with its green message.
    ASSERT_TRUE(Session::WaitUntil([&] { return session.Capture(*window).Count(grid, kBlack, 8) > 200000; }))
        << program.Output();
    EXPECT_GT(session.Capture(*window).Count(grid, 0x00FF00, 40), 30);

    session.Click(*window, form.x + 90, form.y + 30);
    ASSERT_TRUE(WaitForTitle(session, *window, "Loaded")) << TitleOf(session, *window) << program.Output();
    ASSERT_TRUE(Session::WaitUntil([&] { return session.Capture(*window).Count(grid, kBlack, 8) < 50000; }))
        << program.Output();

    // Hour 08:00 (row 8) of the first column, from 9.25 to 100.
    const int cellX = grid.x + 80 + 45, cellY = grid.y + 40 + 8 * 20 + 10;
    const Image before = session.Capture(*window);
    session.Click(*window, cellX, cellY);
    session.Click(*window, cellX, cellY);
    session.Key("F2");
    ASSERT_TRUE(WaitForChange(session, *window, {cellX - 40, cellY - 8, 80, 16}, before));
    session.Key("ctrl+a");
    session.Type("100");
    session.Key("Return");
    EXPECT_TRUE(WaitForTitle(session, *window, "Total 396.75")) << TitleOf(session, *window) << program.Output();
}

TEST(SummaryReport, APageOfTheMasterIsShownAndAnEditedSlotChangesItsTotal) {
    Session session;
    ReportServer server(testsupport::kSummaryReportPeerPath, session.Temp("peer.port"));
    ASSERT_GT(server.Port(), 0);
    // One header row of 20 pixels, the time column 80 wide, rows of 20: slot 0 of field A is at
    // (80..160, 20..40); the Total row is row 5 (four slots, then the separator).
    const std::string gridScript =
        "event OnEditChanged(col, row, data) { var total; GetData(col, 5, total); "
        "root.Title = \"Total \" + total; root.UpdateTitle(); }";
    const std::string loadScript =
        "event OnMouseUp(button) { var g = parent.Summary; g.PSNode = \"127.0.0.1\"; g.PSPanelPort = " +
        std::to_string(server.Port()) +
        "; g.Connect(\"Summary1\"); g.LoadReportMaster(\"Plant\"); "
        "if (g.GridLoadReport(\"Plant\", \"2024/03/15 12:00:00\", \"2024/03/15 16:00:00\")) "
        "{ root.Title = \"Loaded \" + g.GetReportTitle(); } "
        "else { root.Title = \"Failed \" + g.GetLastError(); } root.UpdateTitle(); }";
    const auto project = session.WriteFile(
        "summary.xml",
        ProjectXml(
            R"(DefaultForm="Main" Stretch="NONE" Title="Start")",
            R"(<OBJ clid="Form" Name="Main" Width="660" Height="400" FillColor="#00C000">)"
            R"(<OBJ clid="SummaryReportGrid" Name="Summary" Left="20" Top="60" Width="600" Height="300" )"
            R"(DefaultWidth="80" DefaultHeight="20" ReportWritable="T" PSTimeOut="5" Event=")" +
                XmlAttribute(gridScript) +
                R"("/>)"
                R"(<OBJ clid="Button" Name="Load" Left="20" Top="10" Width="140" Height="40" Text="Load" Event=")" +
                XmlAttribute(loadScript) + R"("/></OBJ>)"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    const Rect form = FindColorArea(session.Capture(*window), kGreen).rect;
    const Rect grid{form.x + 20, form.y + 60, 600, 300};
    ASSERT_TRUE(Session::WaitUntil([&] { return session.Capture(*window).Count(grid, kBlack, 8) > 150000; }))
        << program.Output();

    session.Click(*window, form.x + 90, form.y + 30);
    ASSERT_TRUE(WaitForTitle(session, *window, "Loaded Plant Daily summary report"))
        << TitleOf(session, *window) << program.Output();
    ASSERT_TRUE(Session::WaitUntil([&] { return session.Capture(*window).Count(grid, kBlack, 8) < 50000; }))
        << program.Output();

    const int cellX = grid.x + 80 + 40, cellY = grid.y + 20 + 10;
    const Image before = session.Capture(*window);
    session.Click(*window, cellX, cellY);
    session.Click(*window, cellX, cellY);
    session.Key("F2");
    ASSERT_TRUE(WaitForChange(session, *window, {cellX - 36, cellY - 8, 72, 16}, before));
    session.Key("ctrl+a");
    session.Type("100");
    session.Key("Return");
    // 1, 2, 3 and 4 before; the slot of 1 now holds 100.
    EXPECT_TRUE(WaitForTitle(session, *window, "Total 109.0")) << TitleOf(session, *window) << program.Output();
}

TEST(DayReport, TheDemosReportsPageShowsTheGridNotConnectedAndWhyLoadingFails) {
    Session session;
    Program& program = session.Start({(Session::SourceDir() / "examples/demo/demo.xml").string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForTitle(session, *window, "Trellane demo - Start")) << program.Output();
    constexpr uint32_t kHeaderBlue = 0x4285F4;
    ASSERT_TRUE(WaitForColor(session, *window, kHeaderBlue, 60s, 5000));
    const FormArea header = FindColorArea(session.Capture(*window), kHeaderBlue);
    ASSERT_TRUE(header.found);
    const int navX = header.rect.x, navY = header.rect.y + 54;  // the Nav frame's form
    const int mainX = header.rect.x + 204, mainY = header.rect.y + 54;

    session.Click(*window, navX + 146, navY + 752);  // "Reports"
    ASSERT_TRUE(WaitForTitle(session, *window, "Trellane demo - Reports")) << TitleOf(session, *window);
    const Rect grid{mainX + 40, mainY + 120, 400, 200};
    ASSERT_TRUE(Session::WaitUntil([&] { return session.Capture(*window).Count(grid, kBlack, 8) > 70000; }));

    // Nothing listens on the demo's port: the label below the buttons shows the reason.
    const Rect label{mainX + 24, mainY + 638, 600, 20};
    const Image before = session.Capture(*window);
    session.Click(*window, mainX + 100, mainY + 607);  // "Load today"
    EXPECT_TRUE(WaitForChange(session, *window, label, before, 60s)) << program.Output();
    EXPECT_GT(session.Capture(*window).Count(grid, kBlack, 8), 70000);
}

}  // namespace
}  // namespace systemtest
