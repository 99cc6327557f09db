// The program opens real project files: the default form, a form in a folder, hidden forms and
// framesets, a project that cannot open and a script that does not compile. Each test starts trellane-browser on a
// project it writes and looks at the window it shows.
#include <gtest/gtest.h>

#include "system/script_button.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kGreen = 0x00C000;
constexpr uint32_t kBlue = 0x0000C0;
constexpr uint32_t kRed = 0xC00000;

TEST(Opening, AMinimalProjectShowsItsDefaultForm) {
    Session session;
    const auto project = session.WriteFile(
        "minimal.xml", ProjectXml(R"(DefaultForm="Main" Stretch="NONE")",
                                  R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#00C000">)"
                                  R"(<OBJ clid="Label" Name="Hello" Left="20" Top="20" Width="200" Height="40" )"
                                  R"(Fill="T" FillColor="#0000C0" Text="Hello"/></OBJ>)"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    EXPECT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    // The label sits on the form, at its own place inside the form.
    const FormArea form = FindColorArea(session.Capture(*window), kGreen);
    ASSERT_TRUE(form.found);
    const Image shot = session.Capture(*window);
    EXPECT_TRUE(shot.Near(form.rect.x + 30, form.rect.y + 30, kBlue));
    EXPECT_EQ(form.rect.width, 400);
    EXPECT_EQ(form.rect.height, 300);
}

TEST(Opening, AFormInsideAFolderOpensByFolderDotForm) {
    Session session;
    // A form of the same name outside the folder must not be taken.
    const auto project = session.WriteFile(
        "folders.xml", ProjectXml(R"(DefaultForm="Pages.Second")",
                                  R"(<OBJ clid="Form" Name="Second" Width="300" Height="200" FillColor="#C00000"/>)"
                                  R"(<OBJ clid="Folder" Name="Other"><OBJ clid="Folder" Name="Pages">)"
                                  R"(<OBJ clid="Form" Name="Second" Width="300" Height="200" FillColor="#0000C0"/>)"
                                  R"(</OBJ></OBJ>)"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    EXPECT_TRUE(WaitForColor(session, *window, kBlue)) << program.Output();
    EXPECT_EQ(session.Capture(*window).Count({0, 0, window->rect.width, window->rect.height}, kRed), 0);
}

TEST(Opening, AHiddenFormRunsAndAFramesetShowsTwoFrames) {
    Session session;
    const std::string frameset =
        XmlAttribute(R"(<FRAMESET Cols="50%,*" FrameSpacing="0"><FRAME Name="Left" BaseFormName="LeftForm"/>)"
                     R"(<FRAME Name="Right" BaseFormName="RightForm"/></FRAMESET>)");
    const auto project = session.WriteFile(
        "frames.xml",
        ProjectXml(R"(DefaultForm="LeftForm" HiddenForm="Background" StartupSize="CUSTOMSIZE" )"
                   R"(StartupSizeWidth="600" StartupSizeHeight="300" DefaultFrame=")" +
                       frameset + "\"",
                   R"(<OBJ clid="Folder" Name="Forms">)"
                   R"(<OBJ clid="Form" Name="LeftForm" Width="300" Height="300" FillColor="#C00000"/>)"
                   R"(<OBJ clid="Form" Name="RightForm" Width="300" Height="300" FillColor="#0000C0"/>)"
                   R"(<OBJ clid="Form" Name="Background" Width="10" Height="10" Event=")" +
                       XmlAttribute("event OnInitialize() { root.Title = \"background ready\"; }") + R"("/></OBJ>)"));
    Program& program = session.Start({project.string()});
    EXPECT_TRUE(session.WaitForWindow("background ready")) << program.Output();
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kRed)) << program.Output();
    ASSERT_TRUE(WaitForColor(session, *window, kBlue)) << program.Output();
    const Image shot = session.Capture(*window);
    const FormArea left = FindColorArea(shot, kRed), right = FindColorArea(shot, kBlue);
    ASSERT_TRUE(left.found && right.found);
    EXPECT_LT(left.rect.Right(), right.rect.x + 2);  // side by side, left then right
    EXPECT_NEAR(left.rect.y, right.rect.y, 2);
}

TEST(Opening, AProjectThatCannotOpenSaysWhyOnceAndLeavesAnEmptyWindow) {
    Session session;
    // The default form names a form the project does not have.
    const auto project = session.WriteFile(
        "broken.xml", ProjectXml(R"(DefaultForm="Missing")",
                                 R"(<OBJ clid="Form" Name="Main" Width="300" Height="200" FillColor="#00C000"/>)"));
    Program& program = session.Start({project.string()});
    const auto box = WaitForMessageBox(session, program, "Can't find default form.");
    ASSERT_TRUE(box) << program.Output();
    session.Key("Return");
    ASSERT_TRUE(WaitGone(session, *box));
    // No second box follows, and nothing of the project is drawn.
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    EXPECT_FALSE(WaitForMessageBox(session, program, "", 3s));
    EXPECT_EQ(session.Capture(*window).Count({0, 0, window->rect.width, window->rect.height}, kGreen), 0);
    EXPECT_TRUE(program.Running());
}

TEST(Opening, AScriptThatDoesNotCompileIsShownAtTheOpenAndTheOtherScriptsRunWhenUsed) {
    Session session;
    const auto label = [](const std::string& name, const std::string& script) {
        return R"(<OBJ clid="Label" Name=")" + name + R"(" Left="20" Top="100" Width="100" Height="30" Event=")" +
               XmlAttribute(script) + R"("/>)";
    };
    const std::string objects =
        label("Broken", "function Bad() {\n  n = ;\n}") + label("Good", "function Fine() { return \"fine\"; }");
    const auto project =
        session.WriteFile("errors.xml", ScriptButtonProject(objects, "root.Title = parent.Good.Fine();"));
    Program& program = session.Start({project.string()});
    // Shown while the project opens, before anything is clicked.
    const auto box = WaitForMessageBox(session, program, "Line : 2");
    ASSERT_TRUE(box) << program.Output();
    session.Key("Return");
    ASSERT_TRUE(WaitGone(session, *box));
    const auto run = WaitForRunButton(session, program);
    ASSERT_TRUE(run) << program.Output();
    ClickRun(session, *run);
    EXPECT_TRUE(WaitForTitle(session, run->window, "fine")) << TitleOf(session, run->window) << program.Output();
    EXPECT_FALSE(WaitForMessageBox(session, program, "", 2s));
}

TEST(Opening, ClosingTheMainWindowEndsTheProgramWithCodeZero) {
    Session session;
    const auto project = session.WriteFile(
        "close.xml", ProjectXml(R"(DefaultForm="Main")",
                                R"(<OBJ clid="Form" Name="Main" Width="300" Height="200" FillColor="#00C000"/>)"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kGreen));
    session.Close(*window);
    int code = -1;
    ASSERT_TRUE(program.WaitForExit(code, 60s)) << program.Output();
    EXPECT_EQ(code, 0) << program.Output();
}

}  // namespace
}  // namespace systemtest
