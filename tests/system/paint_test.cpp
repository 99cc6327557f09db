// What the view paints and prints: "Show comment" puts the objects' comments over the form, a
// form in "ACCELERATE" mode still shows a label that changed, a label and a chart a script moves
// are drawn where they went, "Print Preview" opens the preview
// window, and PrintApplicationFile hands the file to the print spooler (a stand-in "lp" first on
// the program's PATH that records its arguments and the file).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kGreen = 0x00C000;
constexpr uint32_t kBlue = 0x0000C0;
constexpr uint32_t kRed = 0xFF0000;

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Paint, ShowCommentFromTheViewMenuPutsTheCommentsOverTheObjects) {
    Session session;
    const auto project = session.WriteFile(
        "comments.xml",
        ProjectXml(R"(DefaultForm="Main" Stretch="NONE")",
                   R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#00C000">)"
                   R"(<OBJ clid="Label" Name="Pump" Left="40" Top="40" Width="200" Height="80" Text="" Fill="T" )"
                   R"(FillColor="#0000C0" Comment="Pump 3 feeds tank 2"/></OBJ>)"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kBlue, 60s, 10000)) << program.Output();
    const FormArea label = FindColorArea(session.Capture(*window), kBlue);
    ASSERT_TRUE(label.found);
    // The box at the label's top-left corner: a line of text high, wider than a few letters.
    const Rect corner{label.rect.x, label.rect.y, 100, 14};
    ASSERT_EQ(session.Capture(*window).Count(corner, kBlue), corner.width * corner.height);

    // "&View", then "Show &comment".
    session.Click(*window, 58, 9);
    ASSERT_TRUE(WaitForPopup(session));
    session.Key("c");
    EXPECT_TRUE(Session::WaitUntil([&] { return session.Capture(*window).Count(corner, kBlue) < 400; }))
        << program.Output();
    // The rest of the label is as before.
    EXPECT_EQ(session.Capture(*window).Count({label.rect.x + 20, label.rect.y + 40, 150, 30}, kBlue), 150 * 30);
}

TEST(Paint, AnAcceleratedFormShowsALabelThatChanged) {
    Session session;
    const std::string script = "event OnMouseUp(button) { parent.Lamp.FillColor = \"#FF0000\"; }";
    const auto project = session.WriteFile(
        "accelerate.xml",
        ProjectXml(
            R"(DefaultForm="Main" Stretch="NONE")",
            R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#00C000" DrawMode="ACCELERATE">)"
            R"(<OBJ clid="Label" Name="Lamp" Left="20" Top="20" Width="100" Height="60" Text="" Fill="T" FillColor="#0000C0"/>)"
            R"(<OBJ clid="Label" Name="Other" Left="20" Top="150" Width="100" Height="60" Text="" Fill="T" FillColor="#0000C0"/>)"
            R"(<OBJ clid="Button" Name="Go" Left="200" Top="20" Width="120" Height="60" Text="Go" Event=")" +
                XmlAttribute(script) + R"("/></OBJ>)"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    ASSERT_TRUE(WaitForColor(session, *window, kBlue, 60s, 2 * 100 * 60)) << program.Output();
    const FormArea form = FindColorArea(session.Capture(*window), kGreen);
    ASSERT_TRUE(form.found);
    const Rect lamp{form.rect.x + 20, form.rect.y + 20, 100, 60};
    const Rect other{form.rect.x + 20, form.rect.y + 150, 100, 60};
    const Rect free{form.rect.x + 150, form.rect.y + 120, 200, 150};
    session.Click(*window, form.rect.x + 260, form.rect.y + 50);
    ASSERT_TRUE(Session::WaitUntil([&] { return session.Capture(*window).Count(lamp, kRed) == 100 * 60; }))
        << program.Output();
    const Image shot = session.Capture(*window);
    EXPECT_EQ(shot.Count(other, kBlue), 100 * 60);
    EXPECT_EQ(shot.Count(free, kGreen), 200 * 150);
}

// A label a button's script moves and widens (through its properties and through SetProperty)
// is drawn where it went and not where it was, on a form that paints everything again and on
// one that paints only the places of what changed.
TEST(Paint, AScriptMovesALabelAndTheViewDrawsItWhereItWent) {
    for (const char* drawMode : {"", R"( DrawMode="ACCELERATE")"}) {
        SCOPED_TRACE(drawMode);
        Session session;
        const std::string script =
            "event OnMouseUp(button) { parent.Lamp.Left = 150; parent.Lamp.Top = 180; "
            "parent.Lamp.SetProperty(\"Width\", 80); }";
        const auto project = session.WriteFile(
            "moved.xml",
            ProjectXml(R"(DefaultForm="Main" Stretch="NONE")",
                       R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#00C000")" +
                           std::string(drawMode) + ">" +
                           R"(<OBJ clid="Label" Name="Lamp" Left="20" Top="20" Width="100" Height="60" Text="" )"
                           R"(Fill="T" FillColor="#0000C0"/>)"
                           R"(<OBJ clid="Button" Name="Go" Left="250" Top="20" Width="120" Height="60" Text="Go" )"
                           R"(Event=")" +
                           XmlAttribute(script) + R"("/></OBJ>)"));
        Program& program = session.Start({project.string()});
        const auto window = WaitForMainWindow(session, program);
        ASSERT_TRUE(window);
        ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
        ASSERT_TRUE(WaitForColor(session, *window, kBlue, 60s, 100 * 60)) << program.Output();
        const FormArea form = FindColorArea(session.Capture(*window), kGreen);
        ASSERT_TRUE(form.found);
        const Rect before{form.rect.x + 20, form.rect.y + 20, 100, 60};
        const Rect after{form.rect.x + 150, form.rect.y + 180, 80, 60};
        session.Click(*window, form.rect.x + 310, form.rect.y + 50);
        ASSERT_TRUE(Session::WaitUntil([&] { return session.Capture(*window).Count(after, kBlue) == 80 * 60; }))
            << program.Output();
        const Image shot = session.Capture(*window);
        EXPECT_EQ(shot.Count(before, kGreen), 100 * 60);
        EXPECT_EQ(shot.Count({after.x + 80, after.y, 20, 60}, kGreen), 20 * 60);
    }
}

// A chart a button's script moves at each click (through its property and through SetProperty)
// is drawn where it went each time and no longer where it was. The first click gives the button
// the focus, which paints the whole form; on an accelerated form the second paints only the
// places of what asked for a repaint.
TEST(Paint, AScriptMovesAChartAndTheViewDrawsItWhereItWentAtEachClick) {
    const std::string data =
        "event OnInitialize() { var ys[1, 3]; ys[0, 0] = 30; ys[0, 1] = 60; ys[0, 2] = 90; SetData(ys); "
        "SetPenProperty(1, \"FillColor\", \"#FF0000\"); SetPenProperty(1, \"BorderColor\", \"#FF0000\"); }";
    const std::string script =
        "event OnMouseUp(button) { parent.Plot.Left = parent.Plot.Left + 100; "
        "parent.Plot.SetProperty(\"Top\", parent.Plot.Top + 20); }";
    for (const char* drawMode : {"", R"( DrawMode="ACCELERATE")"}) {
        SCOPED_TRACE(drawMode);
        Session session;
        const auto project = session.WriteFile(
            "chart.xml",
            ProjectXml(R"(DefaultForm="Main" Stretch="NONE")",
                       R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#00C000")" +
                           std::string(drawMode) + ">" +
                           R"(<OBJ clid="Chart" Name="Plot" Left="20" Top="120" Width="100" Height="100" )"
                           R"(ChartType="BAR_COL" Show3D="F" Stretch="F" Fill="T" FillColor="#0000C0" Event=")" +
                           XmlAttribute(data) + R"("/>)" +
                           R"(<OBJ clid="Button" Name="Go" Left="250" Top="20" Width="120" Height="60" Text="Go" )"
                           R"(Event=")" +
                           XmlAttribute(script) + R"("/></OBJ>)"));
        Program& program = session.Start({project.string()});
        const auto window = WaitForMainWindow(session, program);
        ASSERT_TRUE(window);
        ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
        ASSERT_TRUE(WaitForColor(session, *window, kRed, 60s, 200)) << program.Output();
        const FormArea form = FindColorArea(session.Capture(*window), kGreen);
        ASSERT_TRUE(form.found);
        // The frame in blue round the bars in red.
        const auto drawnAt = [&](const Image& shot, const Rect& place) {
            return shot.Count(place, kBlue) > 2000 && shot.Count(place, kRed, 60) > 200;
        };
        Rect was{form.rect.x + 20, form.rect.y + 120, 100, 100};
        for (int click = 1; click <= 2; ++click) {
            SCOPED_TRACE(click);
            const Rect place{was.x + 100, was.y + 20, 100, 100};
            session.Click(*window, form.rect.x + 310, form.rect.y + 50);
            EXPECT_TRUE(Session::WaitUntil([&] { return drawnAt(session.Capture(*window), place); }, 20s))
                << program.Output();
            EXPECT_EQ(session.Capture(*window).Count(was, kGreen), 100 * 100);
            was = place;
            // Apart from a double click.
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }
}

TEST(Paint, PrintPreviewFromTheFileMenuOpensThePreviewWindow) {
    Session session;
    const auto project = session.WriteFile(
        "preview.xml", ProjectXml(R"(DefaultForm="Main" Stretch="NONE")",
                                  R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#00C000"/>)"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    // "&File", then "Print Pre&view".
    session.Click(*window, 18, 9);
    ASSERT_TRUE(WaitForPopup(session));
    session.Key("v");
    const auto preview = session.WaitForWindow("Print Preview");
    ASSERT_TRUE(preview) << program.Output();
    session.Close(*preview);
    EXPECT_TRUE(WaitGone(session, *preview));
    EXPECT_TRUE(program.Running());
}

TEST(Paint, PrintApplicationFileHandsTheFileToThePrintSpooler) {
    Session session;
    // The stand-in spooler: its arguments one a line, then a copy of the last one's file.
    const std::filesystem::path bin = session.Temp("bin");
    std::filesystem::create_directories(bin);
    const std::filesystem::path args = session.Temp("lp-args.txt");
    const std::filesystem::path copy = session.Temp("lp-file.txt");
    const std::filesystem::path lp = bin / "lp";
    std::ofstream(lp) << "#!/bin/sh\n"
                         "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" +
                             args.string() +
                             ".part'; last=\"$a\"; done\n"
                             "cat \"$last\" > '" +
                             copy.string() +
                             "'\n"
                             "mv '" +
                             args.string() + ".part' '" + args.string() + "'\n";
    chmod(lp.c_str(), 0700);
    const auto report = session.WriteFile("report.txt", "Tank 2: 81 %\n");
    const std::string script = "event OnInitialize() { root.PrintApplicationFile(\"report.txt\"); }";
    const auto project = session.WriteFile(
        "print.xml", ProjectXml(R"(DefaultForm="Main" Stretch="NONE")",
                                R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#00C000" Event=")" +
                                    XmlAttribute(script) + R"("/>)"));
    const char* path = std::getenv("PATH");
    Program& program =
        session.Start({project.string()}, {"PATH=" + bin.string() + ":" + (path ? path : "/usr/bin:/bin")});
    ASSERT_TRUE(Session::WaitUntil([&] { return std::filesystem::exists(args); })) << program.Output();
    EXPECT_EQ(ReadText(args), "--\n" + report.string() + "\n");
    EXPECT_EQ(ReadText(copy), "Tank 2: 81 %\n");
}

}  // namespace
}  // namespace systemtest
