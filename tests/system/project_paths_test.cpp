// Paths that scripts hand to the running program: an absolute path is used as it stands, a
// relative one below the project's folder. The project lives in a folder of its own, so a path
// wrongly joined to it lands in the wrong place and the check finds nothing. A file a script
// saves need not exist before.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "system/script_button.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::filesystem::path WriteProject(Session& session, const std::string& script, const std::string& objects = "") {
    return session.WriteFile("project/paths.xml",
                             ProjectXml(R"(DefaultForm="Main" Stretch="NONE")",
                                        R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#00C000" )"
                                        R"(Event=")" +
                                            XmlAttribute(script) + R"(">)" + objects + "</OBJ>"));
}

TEST(ProjectPaths, TextDumpWritesAnAbsolutePathWhereItPointsAndARelativeOneBelowTheProject) {
    Session session;
    const std::filesystem::path absolute = session.Temp("plant/abs.csv");
    std::filesystem::create_directories(absolute.parent_path());
    const std::string script =
        "event OnInitialize() { "
        "var a = Dump.Open(\"client\", \"" +
        absolute.string() +
        "\", 1, 1, \";\"); Dump.Write(a, \"North\"); Dump.Close(a); "
        "var r = Dump.Open(\"client\", \"dumps/rel.csv\", 1, 1, \";\"); Dump.Write(r, \"South\"); Dump.Close(r); "
        "root.Title = \"dumped\"; root.UpdateTitle(); }";
    const auto project = WriteProject(
        session, script, R"(<OBJ clid="TextDump" Name="Dump" Left="20" Top="20" Width="80" Height="30"/>)");
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window) << program.Output();
    ASSERT_TRUE(WaitForTitle(session, *window, "dumped")) << TitleOf(session, *window) << program.Output();

    EXPECT_EQ(ReadText(absolute), "\xEF\xBB\xBF\"North\"\r\n");
    EXPECT_EQ(ReadText(session.Temp("project/dumps/rel.csv")), "\xEF\xBB\xBF\"South\"\r\n");
    EXPECT_FALSE(std::filesystem::exists(session.Temp("project") / absolute.relative_path()));
}

TEST(ProjectPaths, PrintApplicationFileHandsAnAbsolutePathToTheSpoolerAsItStands) {
    Session session;
    // The stand-in spooler writes the file it was given into a copy.
    const std::filesystem::path bin = session.Temp("bin");
    std::filesystem::create_directories(bin);
    const std::filesystem::path copy = session.Temp("lp-file.txt");
    const std::filesystem::path lp = bin / "lp";
    std::ofstream(lp) << "#!/bin/sh\nfor a in \"$@\"; do last=\"$a\"; done\ncat \"$last\" > '" + copy.string() +
                             ".part' && mv '" + copy.string() + ".part' '" + copy.string() + "'\n";
    chmod(lp.c_str(), 0700);
    const auto report = session.WriteFile("reports/day.txt", "Tank 2: 81 %\n");
    const auto project =
        WriteProject(session, "event OnInitialize() { root.PrintApplicationFile(\"" + report.string() + "\"); }");
    const char* path = std::getenv("PATH");
    Program& program =
        session.Start({project.string()}, {"PATH=" + bin.string() + ":" + (path ? path : "/usr/bin:/bin")});
    ASSERT_TRUE(Session::WaitUntil([&] { return std::filesystem::exists(copy); })) << program.Output();
    EXPECT_EQ(ReadText(copy), "Tank 2: 81 %\n");
}

TEST(ProjectPaths, AGridSavesItsCsvToFilesThatDoNotExistYet) {
    Session session;
    // Neither file is there before the save: the relative one lands below the project's folder,
    // the absolute one where it points; both load back into the second grid.
    const std::filesystem::path absolute = session.Temp("plant/new-abs.csv");
    std::filesystem::create_directories(absolute.parent_path());
    const std::string grids =
        R"(<OBJ clid="GridControl" Name="Src" Left="20" Top="100" Width="360" Height="80" Rows="2" Cols="2"/>)"
        R"(<OBJ clid="GridControl" Name="Dst" Left="20" Top="190" Width="360" Height="80" Rows="1" Cols="1"/>)";
    const std::string script =
        "parent.Src.SetData(c(0), c(0), \"North\"); parent.Src.SetData(c(1), c(1), \"12.5\"); "
        "var rel = parent.Src.SaveCsvFile(\"fresh.csv\"); "
        "var abs = parent.Src.SaveCsvFile(\"" +
        absolute.string() + "\"); var loaded = parent.Dst.LoadCsvFile(\"" + absolute.string() +
        "\"); var got; parent.Dst.GetData(1, 1, got); "
        "root.Title = ::CStr(rel) + ::CStr(abs) + ::CStr(loaded) + \" \" + got;";
    const auto project = session.WriteFile("project/csv.xml", ScriptButtonProject(grids, script));
    Program& program = session.Start({project.string()});
    const auto button = WaitForRunButton(session, program);
    ASSERT_TRUE(button) << program.Output();
    ClickRun(session, *button);
    EXPECT_TRUE(WaitForTitle(session, button->window, "TTT 12.5"))
        << TitleOf(session, button->window) << program.Output();
    EXPECT_EQ(ReadText(session.Temp("project/fresh.csv")), "\xEF\xBB\xBFNorth,\r\n,12.5");
    EXPECT_EQ(ReadText(absolute), "\xEF\xBB\xBFNorth,\r\n,12.5");
}

}  // namespace
}  // namespace systemtest
