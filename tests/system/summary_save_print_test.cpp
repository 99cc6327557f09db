// A summary report's edits saved and its prints asked for, in the running program: an edited slot
// reaches the server with the save and an unchanged report sends nothing; a print of no group and
// no page names neither, one of the shown page names both. Our loopback summary-report-peer
// (tests/reports) appends the arguments of each request to a file beside its port file.
#include <gtest/gtest.h>

#include "support/build_paths.h"
#include "system/report_server.h"
#include "system/script_button.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kGreen = 0x00C000;
constexpr uint32_t kBlack = 0x000000;

// A text as UTF-16 bytes, the way the requests carry it.
std::string Utf16Bytes(const std::string& ascii) {
    std::string out;
    for (char c : ascii) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

size_t Occurrences(const std::string& haystack, const std::string& needle) {
    size_t count = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++count;
    return count;
}

TEST(SummarySavePrint, AnEditedSlotIsSavedAndPrintsNameTheirGroupAndPageOrNone) {
    Session session;
    const std::filesystem::path portFile = session.Temp("peer.port");
    ReportServer server(testsupport::kSummaryReportPeerPath, portFile);
    ASSERT_GT(server.Port(), 0);
    const std::string connect =
        "var g = parent.Summary; g.PSNode = \"127.0.0.1\"; g.PSPanelPort = " + std::to_string(server.Port()) +
        "; g.Connect(\"Summary1\"); ";
    const std::string times = "\"2024/03/15 12:00:00\", \"2024/03/15 16:00:00\"";
    const std::vector<std::string> scripts = {
        "g.LoadReportMaster(\"Plant\"); if (g.GridLoadReport(\"Plant\", " + times +
            ")) { root.Title = \"Loaded\"; } else { root.Title = \"Failed \" + g.GetLastError(); }",
        "if (g.GridSaveReport()) { root.Title = \"Saved\"; } else { root.Title = \"Not saved \" + g.GetLastError(); }",
        "var a = g.PrintReport(\"Shift\", " + times + ", -1, -1); var b = g.PrintReport(\"Shift\", " + times +
            ", 0, 0); root.Title = \"Printed \" + ::CStr(a) + ::CStr(b);",
    };
    std::string objects =
        R"(<OBJ clid="Form" Name="Main" Width="660" Height="400" FillColor="#00C000">)"
        R"(<OBJ clid="SummaryReportGrid" Name="Summary" Left="20" Top="60" Width="600" Height="300" )"
        R"(DefaultWidth="80" DefaultHeight="20" ReportWritable="T" PSTimeOut="5" Event=")" +
        XmlAttribute("event OnEditChanged(col, row, data) { root.Title = \"edited\"; root.UpdateTitle(); }") + R"("/>)";
    for (size_t i = 0; i < scripts.size(); ++i)
        objects += R"(<OBJ clid="Button" Name="B)" + std::to_string(i) + R"(" Left=")" + std::to_string(20 + 110 * i) +
                   R"(" Top="10" Width="100" Height="40" Text="Go" Event=")" +
                   XmlAttribute("event OnMouseUp(button) { " + connect + scripts[i] + " root.UpdateTitle(); }") +
                   R"("/>)";
    const auto project = session.WriteFile(
        "summary.xml", ProjectXml(R"(DefaultForm="Main" Stretch="NONE" Title="Start")", objects + "</OBJ>"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    const Rect form = FindColorArea(session.Capture(*window), kGreen).rect;
    const Rect grid{form.x + 20, form.y + 60, 600, 300};
    const auto press = [&](int button) { session.Click(*window, form.x + 20 + 110 * button + 50, form.y + 30); };
    const std::filesystem::path saves = portFile.string() + ".SaveReport";
    const std::filesystem::path prints = portFile.string() + ".PrintReport";

    press(0);
    ASSERT_TRUE(WaitForTitle(session, *window, "Loaded")) << TitleOf(session, *window) << program.Output();
    ASSERT_TRUE(Session::WaitUntil([&] { return session.Capture(*window).Count(grid, kBlack, 8) < 50000; }))
        << program.Output();

    // Nothing edited yet: the save succeeds without a request.
    press(1);
    ASSERT_TRUE(WaitForTitle(session, *window, "Saved")) << TitleOf(session, *window) << program.Output();
    EXPECT_FALSE(std::filesystem::exists(saves));

    // Slot 0 of field A (one header row of 20, the time column 80 wide) from 1 to 100.
    const int cellX = grid.x + 80 + 40, cellY = grid.y + 20 + 10;
    const Image before = session.Capture(*window);
    session.Click(*window, cellX, cellY);
    session.Click(*window, cellX, cellY);
    session.Key("F2");
    ASSERT_TRUE(WaitForChange(session, *window, {cellX - 36, cellY - 8, 72, 16}, before));
    session.Key("ctrl+a");
    session.Type("100");
    session.Key("Return");
    ASSERT_TRUE(WaitForTitle(session, *window, "edited")) << TitleOf(session, *window) << program.Output();
    press(1);
    ASSERT_TRUE(WaitForTitle(session, *window, "Saved")) << TitleOf(session, *window) << program.Output();
    ASSERT_TRUE(Session::WaitUntil([&] { return std::filesystem::exists(saves); }));
    const std::string saved = ReadFileText(saves);
    EXPECT_EQ(Occurrences(saved, Utf16Bytes("Plant")), 1u) << "the summary name, once";
    EXPECT_EQ(Occurrences(saved, Utf16Bytes("100")), 1u) << "the edited slot";

    // Saved once: a second save has nothing to send.
    press(1);
    ASSERT_TRUE(WaitForTitle(session, *window, "Saved")) << TitleOf(session, *window) << program.Output();
    EXPECT_EQ(ReadFileText(saves), saved);

    // Both prints are taken; only the second names the group "Plant" and the page "Daily".
    press(2);
    ASSERT_TRUE(WaitForTitle(session, *window, "Printed TT")) << TitleOf(session, *window) << program.Output();
    const std::string asked = ReadFileText(prints);
    ASSERT_EQ(Occurrences(asked, Utf16Bytes("Shift")), 2u);
    const size_t second = asked.rfind(Utf16Bytes("Shift"));
    const std::string first = asked.substr(0, second);
    EXPECT_EQ(Occurrences(first, Utf16Bytes("Daily")), 0u) << "no page in the first print";
    EXPECT_EQ(Occurrences(first, Utf16Bytes("Plant")), 1u) << "only the master's name in the first print";
    EXPECT_EQ(Occurrences(asked.substr(second), Utf16Bytes("Daily")), 1u);
    EXPECT_EQ(Occurrences(asked.substr(second), Utf16Bytes("Plant")), 2u) << "the group and the master";
}

}  // namespace
}  // namespace systemtest
