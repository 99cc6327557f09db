// The script debugger in the running program: opened from the Debug menu, a breakpoint put on the
// caret's line stops the script of a clicked button, the gutter marks the stop, the steps and
// run go on as chosen, a property edited in the grid reaches the object, closing while stopped
// lets the script finish, closing the project while stopped ends the script where it stands,
// "Online Debug" off never stops, and the bars keep their places.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "system/dialog_caller.h"

namespace systemtest {
namespace {

constexpr uint32_t kGutterGrey = 0xC0C0C0;
constexpr uint32_t kMarkRed = 0xFF0000;
constexpr uint32_t kStopMagenta = 0xFF00FF;
constexpr uint32_t kTreeGrey = 0xE1E1E1;

// The button's mouse-up, one statement a line (line 0 is the event's head): a log line, a call
// into the form's function, and its own text.
const char* const kGoScript =
    "\n"
    "parent.Log(\"a\");\n"
    "parent.Twice();\n"
    "parent.Log(this.Text);\n";

// The calling project; line feeds inside scripts written as character references, which
// attribute values keep. The main window stands at the screen's bottom left, clear of the
// debugger's toolbar and gutter (the debugger opens in the middle of the screen).
std::string DebugProject(const std::vector<Caller>& callers = {{"Go", kGoScript}},
                         const std::string& rootAttributes = "") {
    std::string xml = CallerProject(callers, "", "function Twice() { Log(\"in\"); }");
    const std::string title = "Title=\"log:\"";
    xml.replace(xml.find(title), title.size(),
                title +
                    " StartupSize=\"CUSTOMSIZE\" StartupSizeWidth=\"440\" StartupSizeHeight=\"330\" "
                    "StartupPosLeft=\"0\" StartupPosTop=\"690\" " +
                    rootAttributes);
    std::string out;
    for (char c : xml) out += c == '\n' ? std::string("&#10;") : std::string(1, c);
    return out;
}

class Debugging {
public:
    explicit Debugging(Session& session, const std::string& project = DebugProject())
        : m_session(session), m_running(session, project) {}

    bool Ready() { return m_running.Ready() && (m_main = WaitForMainWindow(m_session, m_running.GetProgram())); }
    Running& GetRunning() { return m_running; }
    const WindowInfo& Main() const { return *m_main; }

    // Chooses an entry of the menu bar's "&Debug" by its mnemonic: the first title, then right
    // to the fourth.
    void DebugMenu(const std::string& mnemonic) {
        m_session.Click(*m_main, 20, 9);
        ASSERT_TRUE(WaitForPopup(m_session));
        for (int i = 0; i < 3; ++i) m_session.Key("Right");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        m_session.Type(mnemonic);
    }
    // The debugger window once it is shown, its gutter painted.
    std::optional<WindowInfo> Debugger() {
        std::optional<WindowInfo> found;
        Session::WaitUntil([&] {
            for (const WindowInfo& w : m_session.Windows()) {
                if (w.title.rfind("Script Debugger", 0) == 0 && w.rect.width > 200) {
                    if (GutterIn(m_session.Capture(w)).width > 0) found = w;
                }
            }
            return found.has_value() || !m_running.GetProgram().Running();
        });
        return found;
    }
    std::optional<WindowInfo> Open() {
        DebugMenu("d");
        return Debugger();
    }
    // Opens the debugger, selects the button's item and puts a breakpoint on that line of its
    // script; empty when the window or the mark does not show.
    std::optional<WindowInfo> OpenWithBreakpoint(int line, const std::string& item = "[ 0] Go") {
        std::optional<WindowInfo> debugger = Open();
        if (!debugger) return debugger;
        SelectItem(*debugger, item);
        ToggleBreakpoint(*debugger, line);
        if (!WaitForMark(*debugger, kMarkRed, [](int row) { return row >= 0; })) return std::nullopt;
        return debugger;
    }
    Rect Gutter(const WindowInfo& debugger) { return GutterIn(m_session.Capture(debugger)); }
    // The gutter: the widest run of its grey across the window's middle row, and the grey run
    // up and down through that run's middle.
    static Rect GutterIn(const Image& shot) {
        const int middle = shot.Height() / 2;
        Rect best;
        for (int x = 0; x < shot.Width();) {
            int end = x;
            while (end < shot.Width() && shot.Near(end, middle, kGutterGrey, 2)) ++end;
            if (end - x > best.width) best = {x, middle, end - x, 1};
            x = end + 1;
        }
        if (best.width < 40) return {};
        const int cx = best.CenterX();
        int top = middle, bottom = middle;
        while (top > 0 && shot.Near(cx, top - 1, kGutterGrey, 2)) --top;
        while (bottom + 1 < shot.Height() && shot.Near(cx, bottom + 1, kGutterGrey, 2)) ++bottom;
        return {best.x, top, best.width, bottom - top + 1};
    }
    // The middle row of the gutter's pixels of that colour; -1 when there are none.
    int MarkRow(const WindowInfo& debugger, uint32_t rgb) {
        const Image shot = m_session.Capture(debugger);
        const Rect g = Gutter(debugger);
        int first = -1, last = -1;
        for (int y = g.y; y < g.Bottom(); ++y) {
            if (shot.Count({g.x, y, g.width, 1}, rgb, 40) > 0) {
                if (first < 0) first = y;
                last = y;
            }
        }
        return first < 0 ? -1 : (first + last) / 2;
    }
    bool WaitForMark(const WindowInfo& debugger, uint32_t rgb, const std::function<bool(int)>& where) {
        return Session::WaitUntil([&] { return where(MarkRow(debugger, rgb)); }, 30s);
    }
    // The tree's lower edge: the end of the last run of its grey (a few pixels at least, so not a
    // shade of a heading) going down the column right of its texts.
    int TreeBottom(const WindowInfo& debugger) {
        const Image shot = m_session.Capture(debugger);
        const Rect g = GutterIn(shot);
        const int x = g.x - 30;
        int bottom = -1, run = 0;
        for (int y = g.y; y < shot.Height(); ++y) {
            run = shot.Near(x, y, kTreeGrey, 2) ? run + 1 : 0;
            if (run >= 5) bottom = y;
        }
        return bottom;
    }
    // Selects the tree item that begins with the text: a click on the tree's first row, then the
    // text typed as the tree's type-ahead search.
    void SelectItem(const WindowInfo& debugger, const std::string& text) {
        const Rect g = Gutter(debugger);
        m_session.Click(debugger, 60, g.y + 8);
        m_session.Type(text);
    }
    // The caret to that line of the source view, then the breakpoint button.
    void ToggleBreakpoint(const WindowInfo& debugger, int line) {
        const Rect g = Gutter(debugger);
        m_session.Click(debugger, g.Right() + 60, g.y + 6);
        m_session.Key("ctrl+Home");
        for (int i = 0; i < line; ++i) m_session.Key("Down");
        m_session.Click(debugger, kBreakpointX, kToolY);
    }
    void Tool(const WindowInfo& debugger, int x) { m_session.Click(debugger, x, kToolY); }
    bool MainTitle(const std::string& title) { return m_running.WaitForTitle(title); }
    bool DebuggerTitle(const WindowInfo& debugger, const std::string& title) {
        return WaitForTitle(m_session, debugger, title);
    }

    // The toolbar: breakpoint, run, step in, single step, 28 pixels apart from x 10.
    static constexpr int kToolY = 23;
    static constexpr int kBreakpointX = 24;
    static constexpr int kRunX = 52;
    static constexpr int kStepInX = 80;
    static constexpr int kSingleStepX = 108;

private:
    Session& m_session;
    Running m_running;
    std::optional<WindowInfo> m_main;
};

TEST(Debugger, ABreakpointStopsTheClickedButtonsScriptAndTheStepsGoOnAsChosen) {
    Session session;
    Debugging d(session);
    ASSERT_TRUE(d.Ready()) << d.GetRunning().GetProgram().Output();
    const std::optional<WindowInfo> debugger = d.OpenWithBreakpoint(1);
    ASSERT_TRUE(debugger) << d.GetRunning().GetProgram().Output();
    EXPECT_EQ("Script Debugger - run", TitleOf(session, *debugger));
    const int breakpointRow = d.MarkRow(*debugger, kMarkRed);

    d.GetRunning().Press(0);
    ASSERT_TRUE(d.DebuggerTitle(*debugger, "Script Debugger - break"));
    // Stopped on the breakpoint's line, before it ran.
    ASSERT_TRUE(d.WaitForMark(*debugger, kStopMagenta, [&](int row) { return std::abs(row - breakpointRow) <= 2; }));
    EXPECT_EQ("log:", d.GetRunning().Title());

    // Single step runs the line and stops on the next one.
    d.Tool(*debugger, Debugging::kSingleStepX);
    ASSERT_TRUE(d.MainTitle("log:a;"));
    ASSERT_TRUE(d.DebuggerTitle(*debugger, "Script Debugger - break"));
    ASSERT_TRUE(d.WaitForMark(*debugger, kStopMagenta, [&](int row) { return row > breakpointRow + 5; }));
    const int callRow = d.MarkRow(*debugger, kStopMagenta);

    // Step in stops inside the form's function: the form's one-line script, its first line.
    d.Tool(*debugger, Debugging::kStepInX);
    ASSERT_TRUE(d.WaitForMark(*debugger, kStopMagenta, [&](int row) { return row >= 0 && row < breakpointRow - 5; }));
    EXPECT_EQ(-1, d.MarkRow(*debugger, kMarkRed)) << "the form's script has no breakpoint";
    EXPECT_EQ("log:a;", d.GetRunning().Title());

    // Single step there runs the function's line; the stop comes back to the button's next line.
    d.Tool(*debugger, Debugging::kSingleStepX);
    ASSERT_TRUE(d.MainTitle("log:a;in;"));
    ASSERT_TRUE(d.WaitForMark(*debugger, kStopMagenta, [&](int row) { return row > callRow + 5; }));
    EXPECT_GE(d.MarkRow(*debugger, kMarkRed), 0) << "the button's script again";

    // Run finishes the script; the debugger is running again without a stop mark.
    d.Tool(*debugger, Debugging::kRunX);
    ASSERT_TRUE(d.MainTitle("log:a;in;Go;"));
    ASSERT_TRUE(d.DebuggerTitle(*debugger, "Script Debugger - run"));
    EXPECT_TRUE(d.WaitForMark(*debugger, kStopMagenta, [](int row) { return row < 0; }));
}

TEST(Debugger, AStoppedObjectsPropertyEditedInTheGridChangesTheRunningObject) {
    Session session;
    Debugging d(session);
    ASSERT_TRUE(d.Ready()) << d.GetRunning().GetProgram().Output();
    const std::optional<WindowInfo> debugger = d.OpenWithBreakpoint(3);
    ASSERT_TRUE(debugger);
    d.GetRunning().Press(0);
    ASSERT_TRUE(d.DebuggerTitle(*debugger, "Script Debugger - break"));
    ASSERT_TRUE(d.MainTitle("log:a;in;"));
    // The property grid, below the tree: its first name cell, the type-ahead to "Text", its value.
    session.Click(*debugger, 40, d.TreeBottom(*debugger) + 38);
    session.Key("ctrl+c");
    ASSERT_TRUE(Session::WaitUntil([&] { return session.Clipboard() == "Name"; }, 20s)) << session.Clipboard();
    session.Type("Text");
    session.Key("Right");
    session.Key("ctrl+c");
    ASSERT_TRUE(Session::WaitUntil([&] { return session.Clipboard() == "Go"; }, 20s)) << session.Clipboard();
    session.Key("F2");
    session.Key("ctrl+a");
    session.Type("Stop");
    session.Key("Return");
    // The cell shows what the object took (copied again until the edit has closed); the script
    // reads the new text when it goes on.
    ASSERT_TRUE(Session::WaitUntil(
        [&] {
            session.Key("ctrl+c");
            return session.Clipboard() == "Stop";
        },
        20s))
        << session.Clipboard();
    d.Tool(*debugger, Debugging::kRunX);
    EXPECT_TRUE(d.MainTitle("log:a;in;Stop;"));
}

TEST(Debugger, ClosingTheWindowWhileStoppedLetsTheScriptGoOn) {
    Session session;
    Debugging d(session);
    ASSERT_TRUE(d.Ready()) << d.GetRunning().GetProgram().Output();
    const std::optional<WindowInfo> debugger = d.OpenWithBreakpoint(1);
    ASSERT_TRUE(debugger);
    d.GetRunning().Press(0);
    ASSERT_TRUE(d.DebuggerTitle(*debugger, "Script Debugger - break"));
    session.Close(*debugger);
    EXPECT_TRUE(WaitGone(session, *debugger));
    EXPECT_TRUE(d.MainTitle("log:a;in;Go;"));
}

// Closing the project while a script is stopped: the stop ends, the script runs no further line
// (its second line would write the configuration file), and the close goes on as without a
// debugger: the other project opens, or the program ends.
TEST(Debugger, ClosingTheProjectWhileStoppedEndsTheScriptWithoutRunningOn) {
    enum class Close { FileOpen, CloseBox, ScriptOpen };
    struct Case {
        const char* name;
        Close close;
    };
    for (const Case& c : {Case{"File > Open", Close::FileOpen}, Case{"the close box", Close::CloseBox},
                          Case{"the script's own opening", Close::ScriptOpen}}) {
        SCOPED_TRACE(c.name);
        Session session;
        const std::string blue = R"(<OBJ clid="Form" Name="Blue" Width="400" Height="300" FillColor="#0000C0"/>)";
        const std::string second =
            session.WriteFile("second.xml", ProjectXml(R"(DefaultForm="Blue" Title="second")", blue)).string();
        const std::filesystem::path written = session.Temp("after.cnf");
        const std::string save = "root.SetConfig(\"stop\", \"after\", 1); root.SaveConfig();\n";
        const std::vector<Caller> callers = {{"Go", "\nparent.Log(\"a\");\n" + save},
                                             {"Reopen", "\nroot.OpenFile(\"" + second + "\");\n" + save}};
        Debugging d(session, DebugProject(callers, "ConfigFile=\"" + XmlAttribute(written.string()) + "\""));
        ASSERT_TRUE(d.Ready()) << d.GetRunning().GetProgram().Output();
        Program& program = d.GetRunning().GetProgram();
        const bool scriptOpens = c.close == Close::ScriptOpen;
        const std::optional<WindowInfo> debugger = d.OpenWithBreakpoint(2, scriptOpens ? "[ 1] Reopen" : "[ 0] Go");
        ASSERT_TRUE(debugger) << program.Output();

        d.GetRunning().Press(scriptOpens ? 1 : 0);
        // The script's own opening ends its stop at once; had it not stopped, its second line
        // would have written the file.
        if (!scriptOpens) {
            ASSERT_TRUE(d.DebuggerTitle(*debugger, "Script Debugger - break"));
        }
        switch (c.close) {
            case Close::FileOpen: {
                ASSERT_TRUE(d.MainTitle("log:a;"));
                // "&File", then its first command "&Open File...", and the other project's path.
                session.Click(d.Main(), 18, 9);
                const std::optional<WindowInfo> file = WaitForPopup(session);
                ASSERT_TRUE(file);
                session.Click(*file, 40, 12);
                const std::optional<WindowInfo> open = session.WaitForWindow("Open");
                ASSERT_TRUE(open) << program.Output();
                // Into the file name box, near the dialog's bottom left.
                session.Click(*open, 300, open->rect.height - 50);
                session.Type(second);
                session.Key("Return");
                // A completion list may take the first Return.
                if (!WaitGone(session, *open, 10s)) session.Key("Return");
                break;
            }
            case Close::CloseBox:
                session.Close(d.Main());
                break;
            case Close::ScriptOpen:
                break;  // the opening was asked for before the stop
        }

        if (c.close == Close::CloseBox) {
            int exitCode = -1;
            ASSERT_TRUE(program.WaitForExit(exitCode)) << program.Output();
            EXPECT_EQ(0, exitCode) << program.Output();
        } else {
            EXPECT_TRUE(d.MainTitle("second")) << program.Output();
            EXPECT_TRUE(d.GetRunning().Shows(0x0000C0));
            EXPECT_TRUE(WaitGone(session, *debugger));
            EXPECT_TRUE(program.Running()) << program.Output();
        }
        EXPECT_FALSE(std::filesystem::exists(written));
        EXPECT_EQ(std::string::npos, program.Output().find("Sanitizer")) << program.Output();
    }
}

TEST(Debugger, WithOnlineDebugOffABreakpointNeverStops) {
    Session session;
    Debugging d(session);
    ASSERT_TRUE(d.Ready()) << d.GetRunning().GetProgram().Output();
    const std::optional<WindowInfo> debugger = d.OpenWithBreakpoint(1);
    ASSERT_TRUE(debugger);
    d.DebugMenu("o");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    d.GetRunning().Press(0);
    ASSERT_TRUE(d.MainTitle("log:a;in;Go;"));
    EXPECT_EQ("Script Debugger - run", TitleOf(session, *debugger));
}

TEST(Debugger, TheBarsKeepTheirPlacesWhenTheWindowOpensAgain) {
    Session session;
    Debugging d(session);
    ASSERT_TRUE(d.Ready()) << d.GetRunning().GetProgram().Output();
    std::optional<WindowInfo> debugger = d.Open();
    ASSERT_TRUE(debugger);
    const Rect gutter = d.Gutter(*debugger);
    const int treeBottom = d.TreeBottom(*debugger);
    // The bars stand where the defaults put their edges: the column bar at x 250, the bar below
    // the tree at y 161 (window coordinates).
    session.Drag(*debugger, 251, gutter.CenterY(), 351, gutter.CenterY());
    ASSERT_TRUE(Session::WaitUntil([&] { return d.Gutter(*debugger).x > gutter.x + 80; }, 20s));
    session.Drag(*debugger, 100, 162, 100, 222);
    ASSERT_TRUE(Session::WaitUntil([&] { return d.TreeBottom(*debugger) > treeBottom + 40; }, 20s));
    const Rect movedGutter = d.Gutter(*debugger);
    const int movedTreeBottom = d.TreeBottom(*debugger);

    session.Close(*debugger);
    ASSERT_TRUE(WaitGone(session, *debugger));
    debugger = d.Open();
    ASSERT_TRUE(debugger);
    EXPECT_EQ(movedGutter.x, d.Gutter(*debugger).x);
    EXPECT_EQ(movedTreeBottom, d.TreeBottom(*debugger));
}

}  // namespace
}  // namespace systemtest
