// A form's window methods from its scripts in the running program: the position, size and
// rectangle it reads of the window that shows it and the moves it makes, checked against where
// the X server puts the window and how large the view's form is drawn; a dialog form places its
// dialog from the main window; a form no window shows answers false and says why in the trace log.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "system/script_button.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kYellow = 0xFFFF00;
constexpr uint32_t kBlue = 0x0000C0;

// The window's rectangle now; empty when it is gone.
Rect Now(Session& session, const WindowInfo& window) {
    const std::optional<WindowInfo> now = session.Find(window.id);
    return now ? now->rect : Rect{};
}

// The four numbers after the word in a title "word x y width height"; false when it is not one.
bool ReadRect(const std::string& title, const std::string& word, Rect& rect) {
    return std::sscanf(title.c_str(), (word + " %d %d %d %d").c_str(), &rect.x, &rect.y, &rect.width, &rect.height) ==
           4;
}

// The script line that puts "word x y width height" into the root's title.
std::string TitleOfRect(const std::string& word) {
    return "root.Title = \"" + word + " \" + ::CStr(x) + \" \" + ::CStr(y) + \" \" + ::CStr(w) + \" \" + ::CStr(h);";
}

const char* kVariables = "var x = 0; var y = 0; var w = 0; var h = 0; ";

// A yellow form stretched over the whole view, with the green "Run" button (whose script is
// `script`) and a blue button whose script is `blueScript`.
std::string StretchedProject(const std::string& script, const std::string& blueScript) {
    return ProjectXml(R"(DefaultForm="Main" Stretch="STRETCH_FULL")",
                      R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#FFFF00">)"
                      R"(<OBJ clid="Button" Name="Go" Left="20" Top="20" Width="160" Height="60" Text="Where" )"
                      R"(FillColor="#00C000" Event=")" +
                          XmlAttribute("event OnMouseUp(button) { " + script + " root.UpdateTitle(); }") +
                          R"("/><OBJ clid="Button" Name="Move" Left="220" Top="20" Width="160" Height="60" )"
                          R"(Text="Move" FillColor="#0000C0" Event=")" +
                          XmlAttribute("event OnMouseUp(button) { " + blueScript + " root.UpdateTitle(); }") +
                          R"("/></OBJ>)");
}

TEST(ViewWindowMethods, TheMainViewReadsAndMovesTheWindowWhereTheXServerHasIt) {
    Session session;
    const std::string where =
        std::string(kVariables) + "parent.GetViewPos(x, y); parent.GetViewSize(w, h); " + TitleOfRect("at");
    const std::string move = std::string(kVariables) + "parent.MoveView(50, 60.7, 500, 400); " +
                             "parent.GetViewRect(x, y, w, h); " + TitleOfRect("moved");
    const auto project = session.WriteFile("main.xml", StretchedProject(where, move));
    Program& program = session.Start({project.string()});
    const std::optional<RunButton> run = WaitForRunButton(session, program);
    ASSERT_TRUE(run) << program.Output();
    const WindowInfo& window = run->window;
    ASSERT_TRUE(WaitForColor(session, window, kYellow));
    const Rect before = Now(session, window);
    const FormArea view = FindColorArea(session.Capture(window), kYellow);
    ASSERT_TRUE(view.found);
    const FormArea blue = FindColorArea(session.Capture(window), kBlue);
    ASSERT_TRUE(blue.found);

    // Where the window is on the screen, and the view's size as its form is drawn.
    ClickRun(session, *run);
    Rect read;
    ASSERT_TRUE(Session::WaitUntil([&] { return ReadRect(TitleOf(session, window), "at", read); }))
        << TitleOf(session, window) << program.Output();
    EXPECT_EQ(read.x, before.x);
    EXPECT_EQ(read.y, before.y);
    EXPECT_EQ(read.width, view.rect.width);
    EXPECT_EQ(read.height, view.rect.height);

    // The window goes to (50, 60) (the number truncated) and grows so that the view measures
    // 500 x 400.
    session.Click(window, blue.rect.CenterX(), blue.rect.CenterY());
    EXPECT_TRUE(WaitForTitle(session, window, "moved 50 60 500 400")) << TitleOf(session, window) << program.Output();
    Rect after;
    ASSERT_TRUE(Session::WaitUntil([&] {
        after = Now(session, window);
        return after.x == 50 && after.y == 60;
    })) << after.x
        << "," << after.y;
    EXPECT_EQ(after.width, before.width + 500 - view.rect.width);
    EXPECT_EQ(after.height, before.height + 400 - view.rect.height);
    ASSERT_TRUE(Session::WaitUntil([&] {
        const FormArea now = FindColorArea(session.Capture(*session.Find(window.id)), kYellow);
        return now.found && now.rect.width == 500 && now.rect.height == 400;
    })) << "the view is not drawn at 500 x 400";
}

TEST(ViewWindowMethods, ADialogFormPlacesItsDialogFromTheMainWindow) {
    Session session;
    const std::string dialogScript = std::string(kVariables) + "parent.MoveDialog(30, 40); " +
                                     "parent.GetDialogRect(x, y, w, h); parent.Title = \"dlg \" + ::CStr(x) + \" \" + "
                                     "::CStr(y) + \" \" + ::CStr(w) + \" \" + ::CStr(h);";
    const auto project = session.WriteFile(
        "dialog.xml",
        ProjectXml(
            R"(DefaultForm="Main" Stretch="NONE")",
            R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#00C000")"
            R"( Event='event OnInitialize() { root.OpenDialog("Dlg"); }'/>)"
            R"(<OBJ clid="Form" Name="Dlg" Title="Pump" Width="200" Height="100" FillColor="#0000C0">)"
            R"(<OBJ clid="Button" Name="Place" Left="20" Top="30" Width="160" Height="40" Text="Place" Event=")" +
                XmlAttribute("event OnMouseUp(button) { " + dialogScript + " }") + R"("/></OBJ>)"));
    Program& program = session.Start({project.string()});
    const auto main = WaitForMainWindow(session, program);
    ASSERT_TRUE(main) << program.Output();
    const auto dialog = session.WaitForWindow("Pump");
    ASSERT_TRUE(dialog) << program.Output();
    ASSERT_TRUE(WaitForColor(session, *dialog, kBlue)) << program.Output();
    const FormArea form = FindColorArea(session.Capture(*dialog), kBlue);
    ASSERT_TRUE(form.found);
    session.Click(*dialog, form.rect.x + 100, form.rect.y + 50);

    // The dialog's position is counted from the main window that owns it.
    const Rect owner = Now(session, *main);
    EXPECT_TRUE(WaitForTitle(session, *dialog, "dlg 30 40 200 100")) << TitleOf(session, *dialog) << program.Output();
    Rect placed;
    EXPECT_TRUE(Session::WaitUntil([&] {
        placed = Now(session, *dialog);
        return placed.x == owner.x + 30 && placed.y == owner.y + 40;
    })) << placed.x
        << "," << placed.y << " from " << owner.x << "," << owner.y;
    EXPECT_EQ(placed.width, 200);
    EXPECT_EQ(placed.height, 100);
}

TEST(ViewWindowMethods, AHiddenFormHasNoWindowToReadOrMoveAndTheTraceLogSaysSo) {
    Session session;
    // The hidden form tries each method as it opens: each answers false and leaves the numbers.
    const std::string tries =
        "var x = 5; var y = 5; var w = 5; var h = 5; "
        "root.Title = \"hidden \" + ::CStr(this.GetViewPos(x, y)) + ::CStr(this.GetViewSize(w, h)) + "
        "::CStr(this.GetViewRect(x, y, w, h)) + ::CStr(this.MoveView(1, 2)) + \" \" + ::CStr(x + y + w + h);";
    const auto project = session.WriteFile(
        "hidden.xml",
        ProjectXml(R"(DefaultForm="Main" Stretch="NONE")",
                   R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#FFFFFF">)"
                   R"(<OBJ clid="Button" Name="Go" Left="20" Top="20" Width="200" Height="60" Text="Run" )"
                   R"(FillColor="#00C000" Event=")" +
                       XmlAttribute("event OnMouseUp(button) { root.OpenHiddenForm(\"Back\"); }") +
                       R"("/></OBJ><OBJ clid="Form" Name="Back" Width="100" Height="100" Event=")" +
                       XmlAttribute("event OnInitialize() { " + tries + " root.UpdateTitle(); }") + R"("/>)"));
    Program& program = session.Start({project.string()});
    const std::optional<RunButton> run = WaitForRunButton(session, program);
    ASSERT_TRUE(run) << program.Output();
    ClickRun(session, *run);
    EXPECT_TRUE(WaitForTitle(session, run->window, "hidden FFFF 20"))
        << TitleOf(session, run->window) << program.Output();
    const std::filesystem::path trace = session.Home() / ".local/share/trellane-browser/drives/c/work/dumpPanel.txt";
    std::string log;
    EXPECT_TRUE(Session::WaitUntil(
        [&] {
            log = ReadFileText(trace);
            return log.find("[MoveView] form \"Back\"") != std::string::npos;
        },
        std::chrono::seconds(10)))
        << log;
    // Each method's line names the form and why (the hidden view's name is not set yet).
    const struct {
        const char* method;
        const char* reason;
    } lines[] = {{"[GetViewPos]", "the view has no window"},
                 {"[GetViewSize]", "the view has no frame window"},
                 {"[GetViewRect]", "the view has no window"},
                 {"[MoveView]", "the view has no window"}};
    for (const auto& line : lines) {
        const size_t at = log.find(std::string(line.method) + " form \"Back\", view \"");
        ASSERT_NE(at, std::string::npos) << line.method << "\n" << log;
        EXPECT_NE(log.substr(at, log.find('\n', at) - at).find(line.reason), std::string::npos) << line.method << "\n"
                                                                                                << log;
    }
}

}  // namespace
}  // namespace systemtest
