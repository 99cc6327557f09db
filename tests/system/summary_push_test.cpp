// Files a summary report server pushes with its notifications, in the running program: the
// grid's script asks for a sub-report into a folder with an event wait mode, and our loopback
// server (summary-report-peer) answers with four pushed files: to an absolute path elsewhere,
// to a ".." path out of the folder, under the name of a link planted in the folder, and one
// plain. Only the folder the script named takes files; everything outside it stays untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/build_paths.h"
#include "system/report_server.h"
#include "system/script_button.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kGreen = 0x00C000;

TEST(SummaryPush, PushedFilesLandOnlyInTheFolderThePrintNamed) {
    Session session;
    const std::filesystem::path prints = session.Temp("prints");
    const std::filesystem::path outside = session.Temp("outside");
    std::filesystem::create_directories(prints);
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "victim.txt") << "kept";
    std::filesystem::create_symlink(outside / "victim.txt", prints / "link.pdf");
    ReportServer server(testsupport::kSummaryReportPeerPath, session.Temp("peer.port"));
    ASSERT_GT(server.Port(), 0);

    // Each notification adds its first element (T: written, F: refused) to the title.
    const std::string gridScript =
        "event OnSummaryNotification(name, value) { root.Title = root.Title + ::CStr(value[0]); "
        "root.UpdateTitle(); }";
    const std::string printScript =
        "event OnMouseUp(button) { var g = parent.Summary; g.PSNode = \"127.0.0.1\"; g.PSPanelPort = " +
        std::to_string(server.Port()) +
        "; g.Connect(\"Summary1\"); g.LoadReportMaster(\"Plant\"); "
        "var asked = g.CreateSubReport(\"t4\", \"t5\", \"" +
        prints.string() +
        "\\\\*\", \"Plant\", \"2024/03/15 12:00:00\", \"2024/03/15 16:00:00\", -1, -1, 0, \"wait_false_event\"); "
        "root.Title = \"asked \" + ::CStr(asked) + \" \"; root.UpdateTitle(); }";
    const auto project = session.WriteFile(
        "push.xml",
        ProjectXml(R"(DefaultForm="Main" Stretch="NONE" Title="Start")",
                   R"(<OBJ clid="Form" Name="Main" Width="660" Height="400" FillColor="#00C000">)"
                   R"(<OBJ clid="SummaryReportGrid" Name="Summary" Left="20" Top="60" Width="600" Height="300" )"
                   R"(PSTimeOut="5" Event=")" +
                       XmlAttribute(gridScript) +
                       R"("/>)"
                       R"(<OBJ clid="Button" Name="Print" Left="20" Top="10" Width="140" Height="40" Text="Print" )"
                       R"(Event=")" +
                       XmlAttribute(printScript) + R"("/></OBJ>)"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    const Rect form = FindColorArea(session.Capture(*window), kGreen).rect;
    session.Click(*window, form.x + 90, form.y + 30);
    // In the order pushed: elsewhere, out through "..", the link's name, the plain one.
    EXPECT_TRUE(WaitForTitle(session, *window, "asked T FFTT")) << TitleOf(session, *window) << program.Output();

    EXPECT_EQ(ReadFileText(outside / "victim.txt"), "kept");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside), {}), 1) << "nothing made outside";
    EXPECT_FALSE(std::filesystem::is_symlink(prints / "link.pdf")) << "the link is replaced, not written through";
    EXPECT_EQ(ReadFileText(prints / "link.pdf"), "pdf");
    EXPECT_EQ(ReadFileText(prints / "report.pdf"), "pdf");
}

}  // namespace
}  // namespace systemtest
