// The keyboard's state in the running program: Shift held down reaches the key flag of a key
// event and the root's GetKeyState, and Shift or Ctrl held over a click reach the script the click
// runs. The scripts log in the window's title.
#include <gtest/gtest.h>

#include "system/dialog_caller.h"

namespace systemtest {
namespace {

TEST(KeyState, ShiftReachesTheKeyFlagsAndGetKeyState) {
    Session session;
    const std::string keys =
        "<OBJ clid=\"Button\" Name=\"Keys\" Left=\"20\" Top=\"20\" Width=\"120\" Height=\"40\" Text=\"Keys\" Event=\"" +
        XmlAttribute(
            "event OnKeyDown(keycode, flag) { parent.Log(::CStr(keycode) + \"/\" + ::CStr(flag) + \"/\" + "
            "::CStr(root.GetKeyState(16))); }") +
        "\"/>";
    Running running(session, {}, keys, "event OnInitialize() { Keys.SetFocus(); }");
    ASSERT_TRUE(running.Ready()) << running.GetProgram().Output();

    running.Press(0);  // the keys go to the window
    session.Key("b");
    ASSERT_TRUE(running.WaitForTitle("log:66/0/F;")) << running.Title();
    // B typed while Shift is held: the flag has the Shift bit and GetKeyState sees Shift down.
    session.Key("shift+b");
    EXPECT_TRUE(Session::WaitUntil([&] { return running.Title().find(";66/4/T;") != std::string::npos; }, 30s))
        << running.Title();
}

TEST(KeyState, ShiftAndCtrlHeldOverAClickReachItsScript) {
    Session session;
    Running running(session,
                    {{"Click", "parent.Log(::CStr(root.GetKeyState(16)) + \"/\" + ::CStr(root.GetKeyState(17)));"}});
    ASSERT_TRUE(running.Ready()) << running.GetProgram().Output();

    running.Press(0);
    ASSERT_TRUE(running.WaitForTitle("log:F/F;")) << running.Title();
    running.Press(0, {"shift"});
    ASSERT_TRUE(running.WaitForTitle("log:F/F;T/F;")) << running.Title();
    running.Press(0, {"ctrl"});
    EXPECT_TRUE(running.WaitForTitle("log:F/F;T/F;F/T;")) << running.Title();
}

}  // namespace
}  // namespace systemtest
