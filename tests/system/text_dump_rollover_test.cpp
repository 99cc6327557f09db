// "TextDump" rolling over by itself in the running program: the dump's file name holds the
// second of the clock, expanded before every write, so two clicks more than a second apart
// write one line each into two files.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "system/script_button.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

TEST(TextDumpRollover, AFileNameWithTheTimeStartsANewFileWhenTheTimeMovesOn) {
    Session session;
    const std::string script =
        "var h = root.Main.Dump.Open(\"client\", \"dumps\\\\s%H%M%S.csv\", 0, 0); "
        "root.Main.Dump.Write(h, \"line\"); root.Title = root.Title + \"w\"; root.UpdateTitle();";
    const auto project = session.WriteFile(
        "rollover.xml",
        ScriptButtonProject(R"(<OBJ clid="TextDump" Name="Dump" Left="240" Top="20" Width="120" Height="40"/>)", script,
                            R"(Title="")"));
    Program& program = session.Start({project.string()});
    const auto run = WaitForRunButton(session, program);
    ASSERT_TRUE(run) << program.Output();
    const WindowInfo* window = &run->window;
    ClickRun(session, *run);
    ASSERT_TRUE(WaitForTitle(session, *window, "w")) << TitleOf(session, *window) << program.Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // into another second
    ClickRun(session, *run);
    ASSERT_TRUE(WaitForTitle(session, *window, "ww")) << TitleOf(session, *window) << program.Output();

    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(session.Temp("dumps"))) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 2u);
    for (const auto& file : files) {
        EXPECT_EQ(file.filename().string().rfind("s", 0), 0u) << file;
        EXPECT_EQ(ReadFileText(file), "\xEF\xBB\xBFline\r\n") << file;
    }
}

}  // namespace
}  // namespace systemtest
