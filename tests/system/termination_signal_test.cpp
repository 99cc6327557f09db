// Ending the running program with SIGTERM or SIGINT: it closes as its window's close box does,
// the project's "OnShutdown" runs, and the lines a "TextDump" has not flushed yet reach its
// files; the exit code is 0.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kGreen = 0x00C000;

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A dump opened with a flush interval of 100 lines: two written lines stay in its buffer.
// Shutting down writes one more line to a second dump, opened then.
std::string DumpProject() {
    const std::string button = R"(<OBJ clid="TextDump" Name="Dump" Left="240" Top="20" Width="120" Height="40"/>)"
                               R"(<OBJ clid="Button" Name="Go" Left="20" Top="20" Width="200" Height="60" Text="Run" )"
                               R"(FillColor="#00C000" Event=")" +
                               XmlAttribute(
                                   "event OnMouseUp(button) { var h = root.Main.Dump.Open(\"client\", "
                                   "\"dumps\\\\lines.csv\", 1, 1, \";\", 100); "
                                   "root.Main.Dump.Write(h, \"North\", 12); root.Main.Dump.Write(h, \"South\", 30); "
                                   "root.Title = \"written \" + ::CStr(h); root.UpdateTitle(); }") +
                               R"("/>)";
    const std::string shutdown =
        "event OnShutdown() { var h = root.Main.Dump.Open(\"client\", \"dumps\\\\bye.csv\", 1, 1, \";\", 100); "
        "root.Main.Dump.Write(h, \"bye\"); }";
    return ProjectXml(
        R"(DefaultForm="Main" Stretch="NONE" Event=")" + XmlAttribute(shutdown) + R"(")",
        R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#FFFFFF">)" + button + "</OBJ>");
}

TEST(TerminationSignal, EndsTheProgramInOrderAndKeepsTheDumpedLines) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        Session session;
        const auto project = session.WriteFile("dump.xml", DumpProject());
        Program& program = session.Start({project.string()});
        const auto window = WaitForMainWindow(session, program);
        ASSERT_TRUE(window);
        ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
        const FormArea button = FindColorArea(session.Capture(*window), kGreen);
        ASSERT_TRUE(button.found);
        session.Click(*window, button.rect.CenterX(), button.rect.CenterY());
        ASSERT_TRUE(Session::WaitUntil([&] { return TitleOf(session, *window).rfind("written ", 0) == 0; }))
            << TitleOf(session, *window) << program.Output();
        // Nothing is flushed yet: the lines are in the dump's buffer only.
        EXPECT_EQ(ReadText(session.Temp("dumps/lines.csv")), "");

        ASSERT_EQ(kill(program.Pid(), signal), 0);
        int exitCode = -1;
        ASSERT_TRUE(program.WaitForExit(exitCode)) << "still running; title " << TitleOf(session, *window);
        EXPECT_EQ(exitCode, 0) << program.Output();
        EXPECT_EQ(ReadText(session.Temp("dumps/lines.csv")), "\xEF\xBB\xBF\"North\";\"12\"\r\n\"South\";\"30\"\r\n");
        EXPECT_EQ(ReadText(session.Temp("dumps/bye.csv")), "\xEF\xBB\xBF\"bye\"\r\n");
    }
}

}  // namespace
}  // namespace systemtest
