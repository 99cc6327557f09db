// Moving the focus with the keyboard in the running program: Tab and Shift+Tab between edit
// boxes, Enter moving on from a box with TabAfterEnter, and a side-menu item whose Event names a
// built-in command, which the main frame carries out.
#include <gtest/gtest.h>

#include <functional>

#include "system/dialog_caller.h"

namespace systemtest {
namespace {

// An empty edit box in a column that logs its committed text, so the title shows which box took
// each typed character, in the order the inputs ended. Its place-holder goes and its text is
// selected while the input is open: the screen shows when typing may start.
std::string EditBox(const std::string& name, int top, const std::string& extra = "") {
    return "<OBJ clid=\"EditBox\" Name=\"" + name + "\" Left=\"20\" Top=\"" + std::to_string(top) +
           "\" Width=\"160\" Height=\"30\" Text=\"\" PlaceHolder=\"" + name +
           "\" PlaceHolderColor=\"#0000FF\" StartCursor=\"SELECTALL\" TabStop=\"T\" " + extra + " Event=\"" +
           XmlAttribute("event OnTextChanged(text) { parent.Log(\"" + name + "=\" + text); }") + "\"/>";
}

TEST(FocusKeys, TabAndShiftTabMoveBetweenEditBoxesAndEnterMovesOnWithTabAfterEnter) {
    Session session;
    const std::string boxes = EditBox("A", 20, "TabAfterEnter=\"T\"") + EditBox("B", 70) + EditBox("C", 120);
    Program& program = session.Start({session.WriteFile("tabs.xml", CallerProject({}, boxes)).string()});
    const std::optional<WindowInfo> window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window) << program.Output();
    ASSERT_TRUE(WaitForColor(session, *window, kCallerGreen)) << program.Output();
    const Rect form = FindColorArea(session.Capture(*window), kCallerGreen).rect;
    const auto box = [&](int top) { return Rect{form.x + 20, form.y + top, 160, 30}; };
    const Rect a = box(20), b = box(70), c = box(120);

    // A click or key that moves the focus, then the typing once the box it reaches shows its
    // input (the first paint after the focus came opens it; its caret keeps the area changing).
    const auto moveAndType = [&](const std::function<void()>& move, const Rect& reached, const std::string& text) {
        const Image before = session.Capture(*window);
        move();
        ASSERT_TRUE(WaitForChange(session, *window, reached, before)) << "the input did not open";
        session.Type(text);
    };
    const auto key = [&](const char* combo) { return [&session, combo] { session.Key(combo); }; };

    moveAndType([&] { session.Click(*window, a.CenterX(), a.CenterY()); }, a, "1");
    moveAndType(key("Return"), b, "2");  // TabAfterEnter: on to B
    moveAndType(key("Tab"), c, "3");
    moveAndType(key("shift+Tab"), b, "4");  // back to B, its "2" selected and typed over
    moveAndType(key("shift+Tab"), a, "5");
    session.Key("Return");
    EXPECT_TRUE(WaitForTitle(session, *window, "log:A=1;B=2;C=3;B=4;A=5;")) << TitleOf(session, *window);
}

TEST(FocusKeys, EnterWithoutTabAfterEnterEndsTheInputAndKeepsTheFocus) {
    Session session;
    const std::string boxes = EditBox("A", 20) + EditBox("B", 70);
    Program& program = session.Start({session.WriteFile("enter.xml", CallerProject({}, boxes)).string()});
    const std::optional<WindowInfo> window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window) << program.Output();
    ASSERT_TRUE(WaitForColor(session, *window, kCallerGreen)) << program.Output();
    const Rect form = FindColorArea(session.Capture(*window), kCallerGreen).rect;
    const Rect a{form.x + 20, form.y + 20, 160, 30};

    const Image atRest = session.Capture(*window);
    session.Click(*window, a.CenterX(), a.CenterY());
    ASSERT_TRUE(WaitForChange(session, *window, a, atRest));
    session.Type("1");
    session.Key("Return");
    ASSERT_TRUE(WaitForTitle(session, *window, "log:A=1;")) << TitleOf(session, *window);
    // Enter on the focused box opens its input again; B never had the focus.
    const Image before = session.Capture(*window);
    session.Key("Return");
    ASSERT_TRUE(WaitForChange(session, *window, a, before));
    session.Type("2");
    session.Key("Tab");
    EXPECT_TRUE(WaitForTitle(session, *window, "log:A=1;A=2;")) << TitleOf(session, *window);
}

TEST(FocusKeys, ASideMenuItemNamingTheCloseCommandEndsTheProgram) {
    Session session;
    const std::string menu =
        "<OBJ clid=\"SideMenu\" Name=\"Side\" Left=\"20\" Top=\"120\" Width=\"200\" Height=\"160\" "
        "MinHeightItem=\"40\" Event=\"" +
        XmlAttribute(
            "event OnInitialize() { AddMenu(\"root\", \"string\", \"Quit\", \"[close]\"); "
            "AddMenu(\"root\", \"string\", \"Stay\", \"stay\"); } "
            "event OnMenu(msg, id) { parent.Log(msg); }") +
        "\"/>";
    Program& program = session.Start({session.WriteFile("side.xml", CallerProject({}, menu)).string()});
    const std::optional<WindowInfo> window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window) << program.Output();
    ASSERT_TRUE(WaitForColor(session, *window, kCallerGreen)) << program.Output();
    const Rect form = FindColorArea(session.Capture(*window), kCallerGreen).rect;
    const auto item = [&](int row) { return Rect{form.x + 20, form.y + 120 + 5 + row * 40, 200, 40}; };

    // An item with a script event fires "OnMenu"; the one naming "close" posts the exit command.
    session.Click(*window, item(1).CenterX(), item(1).CenterY());
    ASSERT_TRUE(WaitForTitle(session, *window, "log:stay;")) << TitleOf(session, *window);
    session.Click(*window, item(0).CenterX(), item(0).CenterY());
    int exitCode = -1;
    ASSERT_TRUE(program.WaitForExit(exitCode)) << "still running; title " << TitleOf(session, *window);
    EXPECT_EQ(exitCode, 0) << program.Output();
}

}  // namespace
}  // namespace systemtest
