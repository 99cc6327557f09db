// Ending the program while a form's "OnInitialize" still runs and has a message box open. A
// termination signal delivered meanwhile does not wait for the user: the box is cancelled, the
// script stops at its next statement and the project closes in order. The script's own
// "CloseBrowser" called before the box waits until the box is answered. Either way "OnShutdown"
// runs, the dumped lines reach their file and the program ends with 0.
#include <gtest/gtest.h>
#include <signal.h>

#include "system/script_button.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

// The form's "OnInitialize" dumps one line, loops, (asks to close the program,) shows a box, and
// would dump one more line after a second loop; the root's "OnShutdown" dumps a line to a
// second file.
std::string LongInitializeProject(bool closeBrowser) {
    const std::string initialize =
        "event OnInitialize() {\n"
        " var h = root.Main.Dump.Open(\"client\", \"dumps\\\\lines.csv\", 1, 1, \";\", 100);\n"
        " root.Main.Dump.Write(h, \"North\", 12);\n"
        " var n = 0;\n"
        " for (var i = 0; i < 200000; i++) { n = n + 1; }\n" +
        std::string(closeBrowser ? " root.CloseBrowser();\n" : "") +
        " ::MsgBox(\"Counted \" + ::CStr(n));\n"
        " for (var j = 0; j < 200000; j++) { n = n + 1; }\n"
        " root.Main.Dump.Write(h, \"After\", n);\n"
        "}";
    const std::string shutdown =
        "event OnShutdown() { var h = root.Main.Dump.Open(\"client\", \"dumps\\\\bye.csv\", 1, 1, \";\", 100); "
        "root.Main.Dump.Write(h, \"bye\"); }";
    return ProjectXml(R"(DefaultForm="Main" Event=")" + XmlAttribute(shutdown) + R"(")",
                      R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#FFFFFF" Event=")" +
                          XmlAttribute(initialize) +
                          R"("><OBJ clid="TextDump" Name="Dump" Left="240" Top="20" Width="120" Height="40"/></OBJ>)");
}

enum class CloseWay { kSigterm, kScriptCloseBrowser };

TEST(CloseDuringScript, WaitsForTheScriptThenClosesInOrder) {
    for (const CloseWay way : {CloseWay::kSigterm, CloseWay::kScriptCloseBrowser}) {
        SCOPED_TRACE(way == CloseWay::kSigterm ? "SIGTERM" : "CloseBrowser");
        Session session;
        const auto project = session.WriteFile("long.xml", LongInitializeProject(way == CloseWay::kScriptCloseBrowser));
        Program& program = session.Start({project.string()});
        const auto box = WaitForMessageBox(session, program, "Counted 200000");
        ASSERT_TRUE(box) << program.Output();

        if (way == CloseWay::kSigterm) {
            // Nobody answers the box.
            ASSERT_EQ(kill(program.Pid(), SIGTERM), 0);
        } else {
            // The box is the script's: it stays until it is answered.
            ASSERT_TRUE(session.Find(box->id)) << program.Output();
            session.Key("Return");
        }

        int exitCode = -1;
        ASSERT_TRUE(program.WaitForExit(exitCode)) << "still running " << program.Output();
        EXPECT_EQ(exitCode, 0) << program.Output();
        // The statement after the box never ran; what was dumped before it is kept.
        EXPECT_EQ(ReadFileText(session.Temp("dumps/lines.csv")), "\xEF\xBB\xBF\"North\";\"12\"\r\n");
        EXPECT_EQ(ReadFileText(session.Temp("dumps/bye.csv")), "\xEF\xBB\xBF\"bye\"\r\n");
    }
}

}  // namespace
}  // namespace systemtest
