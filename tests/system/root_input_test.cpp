// The root's input methods in the running program: the wait cursor and the hidden pointer over
// its windows (read back through XFixes), keys typed with SendKey into an edit box of the form,
// and system-wide hot keys that reach the root while no window of the program has the focus.
#include <gtest/gtest.h>

#include "system/dialog_caller.h"

namespace systemtest {
namespace {

bool SameImage(const Image& a, const Image& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
}

// A pointer image with no pixel that shows.
bool Invisible(const Image& cursor) {
    for (int y = 0; y < cursor.Height(); ++y)
        for (int x = 0; x < cursor.Width(); ++x)
            if ((cursor.Pixel(x, y) >> 24) != 0) return false;
    return cursor.Width() > 0;
}

TEST(RootInput, TheWaitCursorAndTheHiddenPointerShowOverTheWindowAndGoAgain) {
    Session session;
    Running running(session, {{"Wait", "root.ShowWaitCursor(1); parent.Log(\"wait\");"},
                              {"Done", "root.ShowWaitCursor(0); parent.Log(\"done\");"},
                              {"Hide", "parent.Log(::CStr(root.ShowMouseCursor(0)));"},
                              {"Show", "parent.Log(::CStr(root.ShowMouseCursor(1, 1)));"}});
    ASSERT_TRUE(running.Ready()) << running.GetProgram().Output();
    ASSERT_FALSE(session.CursorImage().Width() == 0) << "no XFixes";

    running.Press(0);
    ASSERT_TRUE(running.WaitForTitle("log:wait;")) << running.Title();
    // The server takes the new pointer up a moment after the script has run; under load the
    // first read can come before it.
    Image waiting;
    ASSERT_TRUE(Session::WaitUntil(
        [&] {
            waiting = session.CursorImage();
            return !Invisible(waiting);
        },
        30s));
    running.Press(1);
    ASSERT_TRUE(running.WaitForTitle("log:wait;done;")) << running.Title();
    // The window's own pointer is back, and it is not the wait cursor.
    ASSERT_TRUE(Session::WaitUntil([&] { return !SameImage(session.CursorImage(), waiting); }, 30s));
    const Image normal = session.CursorImage();
    EXPECT_FALSE(Invisible(normal));

    // Hidden: the display counter goes to -1 and no pixel of the pointer shows.
    running.Press(2);
    ASSERT_TRUE(running.WaitForTitle("log:wait;done;-1;")) << running.Title();
    EXPECT_TRUE(Session::WaitUntil([&] { return Invisible(session.CursorImage()); }, 30s));
    running.Press(3);
    ASSERT_TRUE(running.WaitForTitle("log:wait;done;-1;0;")) << running.Title();
    EXPECT_TRUE(Session::WaitUntil([&] { return SameImage(session.CursorImage(), normal); }, 30s));
}

TEST(RootInput, SendKeyTypesIntoTheFocusedEditBox) {
    Session session;
    // The first character the user types into the box has the script type the rest: a lower-case
    // h, a shifted I, a 7, a "!" (Shift+1) and Enter, which ends the input and reports the text.
    const std::string boxScript =
        "var typed = 0; "
        "event OnTextChanging(text) { if (typed == 0) { typed = 1; parent.Log(::CStr(root.SendKey(\"h\")) + "
        "::CStr(root.SendKey(\"{SHIFT}+i\")) + ::CStr(root.SendKey(\"7\")) + ::CStr(root.SendKey(\"!\")) + "
        "::CStr(root.SendKey(\"{ENTER}\"))); } } "
        "event OnTextChanged(text) { parent.Log(\"text=\" + ::CStr(text)); }";
    const std::string box =
        "<OBJ clid=\"EditBox\" Name=\"Setpoint\" Left=\"20\" Top=\"20\" Width=\"160\" "
        "Height=\"30\" Text=\"\" Event=\"" +
        XmlAttribute(boxScript) + "\"/>";
    Program& program = session.Start({session.WriteFile("sendkey.xml", CallerProject({}, box)).string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kCallerGreen)) << program.Output();
    const Rect form = FindColorArea(session.Capture(*window), kCallerGreen).rect;
    const Rect area{form.x + 20, form.y + 20, 160, 30};
    const Image before = session.Capture(*window);
    session.Click(*window, area.CenterX(), area.CenterY());
    ASSERT_TRUE(WaitForChange(session, *window, area, before));  // the editor opened
    session.Type("x");
    EXPECT_TRUE(WaitForTitle(session, *window, "log:TTTTT;text=xhI7!;")) << TitleOf(session, *window);
}

TEST(RootInput, HotKeysFireWhileNoWindowOfTheProgramHasTheFocusUntilUnregistered) {
    Session session;
    const std::string rootScript =
        "event OnKeyDown(keycode, flag) { root.Title = root.Title + \"key\" + ::CStr(keycode) + \";\"; "
        "root.UpdateTitle(); }";
    Running running(session, CallerProject({{"Register",
                                             "parent.Log(::CStr(root.RegisterHotKey(\"{F7}\")) + "
                                             "::CStr(root.RegisterHotKey(\"{CTRL}+q\")));"},
                                            {"Unregister", "root.UnregisterHotKey(); parent.Log(\"off\");"},
                                            {"Mark", "parent.Log(\"mark\");"}},
                                           "", "", "", rootScript));
    ASSERT_TRUE(running.Ready()) << running.GetProgram().Output();
    running.Press(0);
    ASSERT_TRUE(running.WaitForTitle("log:TT;")) << running.Title();

    // The root window has the focus and the pointer is off the program's window: only a grab
    // brings a key to the program.
    session.FocusDesktop(1, 1);
    session.Key("F7");
    ASSERT_TRUE(running.WaitForTitle("log:TT;key118;")) << running.Title();
    session.Key("q");  // Q without Ctrl is not the hot key
    session.Key("ctrl+q");
    ASSERT_TRUE(running.WaitForTitle("log:TT;key118;key81;")) << running.Title();

    running.Press(1);
    ASSERT_TRUE(running.WaitForTitle("log:TT;key118;key81;off;")) << running.Title();
    session.FocusDesktop(1, 1);
    session.Key("F7");
    // The mark comes after the F7 press: had F7 still been a hot key, its key would be logged first.
    running.Press(2);
    EXPECT_TRUE(running.WaitForTitle("log:TT;key118;key81;off;mark;")) << running.Title();
}

}  // namespace
}  // namespace systemtest
