// A printed report as an operator meets it: a button's script collects values in a page and
// prints; the report printer named in the user's program settings (a recording stand-in here)
// starts with the data file, the template, an empty sheet, the default printer and the delete
// switch, and the data file holds the page's values in name order. The demo's Reports page
// prints through the same object.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kGreen = 0x00C000;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The user's program settings map "printreport.exe" to a stand-in that records its arguments,
// one a line, and a copy of the data file, then marks itself done.
std::filesystem::path InstallRecordingPrinter(const Session& session) {
    const std::filesystem::path log = session.Temp("printed");
    const std::filesystem::path script = session.WriteFile(
        "recording-printer", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '" + log.string() +
                                 "'; case \"$a\" in /data:*) cp \"${a#/data:}\" '" + log.string() +
                                 ".data'; rm -f \"${a#/data:}\";; esac; done; touch '" + log.string() + ".done'\n");
    chmod(script.c_str(), 0755);
    const std::filesystem::path folder = session.Home() / ".config/trellane-browser";
    std::filesystem::create_directories(folder);
    chmod(folder.c_str(), 0700);
    std::ofstream(folder / "registry.dat")
        << "trellane-registry 1\n"
        << "key HKEY_CURRENT_USER \"SOFTWARE\\\\Quillmore\\\\Trellane6 Browser Vav6\\\\Programs\"\n"
        << "value \"printreport.exe\" sz \"" << script.string() << "\"\n";
    return log;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(PrintedReport, AButtonPrintsAPageOfValuesThroughTheReportPrinter) {
    Session session;
    const std::filesystem::path log = InstallRecordingPrinter(session);
    const std::string printScript =
        "event OnMouseUp(button) { parent.Printer.AddPage(\"Morning\"); parent.Printer.AddData(\"Total\", 12.5); "
        "parent.Printer.AddData(\"Name\", \"Line 1\"); parent.Printer.Print(\"template.xlsx\"); "
        "root.Title = \"Printed\"; root.UpdateTitle(); }";
    const auto project = session.WriteFile(
        "print.xml", ProjectXml(R"(DefaultForm="Main" Stretch="NONE" Title="Start")",
                                R"(<OBJ clid="Form" Name="Main" Width="400" Height="200" FillColor="#00C000">)"
                                R"(<OBJ clid="Report" Name="Printer" Left="200" Top="20" Width="160" Height="40"/>)"
                                R"(<OBJ clid="Button" Name="Print" Left="20" Top="20" Width="140" Height="40" )"
                                R"(Text="Print" Event=")" +
                                    XmlAttribute(printScript) + R"("/></OBJ>)"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    const Rect form = FindColorArea(session.Capture(*window), kGreen).rect;

    session.Click(*window, form.x + 90, form.y + 40);
    ASSERT_TRUE(WaitForTitle(session, *window, "Printed")) << TitleOf(session, *window) << program.Output();
    ASSERT_TRUE(Session::WaitUntil([&] { return std::filesystem::exists(log.string() + ".done"); }))
        << program.Output();
    const std::vector<std::string> args = Lines(ReadAll(log));
    ASSERT_EQ(args.size(), 6u) << ReadAll(log);
    EXPECT_EQ(args[0].rfind("/data:/", 0), 0u) << args[0];
    EXPECT_EQ(
        std::vector<std::string>(args.begin() + 1, args.end()),
        (std::vector<std::string>{"/file:template.xlsx", "/sheet:", "/printer:(default)", "/del", "/progressbar"}));
    EXPECT_EQ(ReadAll(log.string() + ".data"),
              "\xEF\xBB\xBF[Morning]\r\nName\r\n\"Line 1\"\r\n\r\nTotal\r\n12.5\r\n\r\n");
}

TEST(PrintedReport, TheDemosReportsPagePrintsTodaysPage) {
    Session session;
    const std::filesystem::path log = InstallRecordingPrinter(session);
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

    session.Click(*window, mainX + 330, mainY + 750);  // "Print a report"
    ASSERT_TRUE(Session::WaitUntil([&] { return std::filesystem::exists(log.string() + ".done"); }))
        << program.Output();
    const std::vector<std::string> args = Lines(ReadAll(log));
    ASSERT_GE(args.size(), 2u);
    EXPECT_EQ(args[1], "/file:report-template.xlsx");
    const std::vector<std::string> data = Lines(ReadAll(log.string() + ".data"));
    ASSERT_EQ(data.size(), 7u) << ReadAll(log.string() + ".data");
    EXPECT_EQ(data[0], "\xEF\xBB\xBF[Today]\r");
    EXPECT_EQ(data[1], "Date\r");
    EXPECT_EQ(data[4], "Edited\r");
    EXPECT_EQ(data[5], "\"No report loaded yet\"\r");
}

}  // namespace
}  // namespace systemtest
