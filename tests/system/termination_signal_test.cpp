// Ending the running program with SIGTERM or SIGINT: it closes as its window's close box does,
// the project's "OnShutdown" runs, and the lines a "TextDump" has not flushed yet reach its
// files; the exit code is 0.
#include <gtest/gtest.h>
#include <signal.h>

#include "system/script_button.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

// A dump opened with a flush interval of 100 lines: two written lines stay in its buffer.
// Shutting down writes one more line to a second dump, opened then.
std::string DumpProject() {
    const std::string script =
        "var h = root.Main.Dump.Open(\"client\", \"dumps\\\\lines.csv\", 1, 1, \";\", 100); "
        "root.Main.Dump.Write(h, \"North\", 12); root.Main.Dump.Write(h, \"South\", 30); "
        "root.Title = \"written \" + ::CStr(h); root.UpdateTitle();";
    const std::string shutdown =
        "event OnShutdown() { var h = root.Main.Dump.Open(\"client\", \"dumps\\\\bye.csv\", 1, 1, \";\", 100); "
        "root.Main.Dump.Write(h, \"bye\"); }";
    return ScriptButtonProject(R"(<OBJ clid="TextDump" Name="Dump" Left="240" Top="20" Width="120" Height="40"/>)",
                               script, R"(Event=")" + XmlAttribute(shutdown) + R"(")");
}

TEST(TerminationSignal, EndsTheProgramInOrderAndKeepsTheDumpedLines) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        Session session;
        const auto project = session.WriteFile("dump.xml", DumpProject());
        Program& program = session.Start({project.string()});
        const auto run = WaitForRunButton(session, program);
        ASSERT_TRUE(run) << program.Output();
        const WindowInfo* window = &run->window;
        ClickRun(session, *run);
        ASSERT_TRUE(Session::WaitUntil([&] { return TitleOf(session, *window).rfind("written ", 0) == 0; }))
            << TitleOf(session, *window) << program.Output();
        // Nothing is flushed yet: the lines are in the dump's buffer only.
        EXPECT_EQ(ReadFileText(session.Temp("dumps/lines.csv")), "");

        ASSERT_EQ(kill(program.Pid(), signal), 0);
        int exitCode = -1;
        ASSERT_TRUE(program.WaitForExit(exitCode)) << "still running; title " << TitleOf(session, *window);
        EXPECT_EQ(exitCode, 0) << program.Output();
        EXPECT_EQ(ReadFileText(session.Temp("dumps/lines.csv")),
                  "\xEF\xBB\xBF\"North\";\"12\"\r\n\"South\";\"30\"\r\n");
        EXPECT_EQ(ReadFileText(session.Temp("dumps/bye.csv")), "\xEF\xBB\xBF\"bye\"\r\n");
    }
}

}  // namespace
}  // namespace systemtest
