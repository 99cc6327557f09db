// The built-in dialogs and the keyboard: a click on a dialog's text or display keeps the keys
// working, and Tab reaches every button of each system form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "system/dialog_caller.h"

namespace systemtest {
namespace {

TEST(DialogKeyboard, AfterAClickOnTheTextOrDisplayTheKeysStillAnswer) {
    Session session;
    Running running(session, {{"Msg", "parent.Log(\"msg=\" + ::CStr(root.OpenMsg(\"Pump stopped\")));"},
                              {"YesNo", "root.OpenYesNoMsg(\"Stop the pump?\", parent);"},
                              {"YesNoCancel", "root.OpenYesNoCancelMsg(\"Save the recipe?\", parent);"},
                              {"Num", "root.OpenNumKey(5, 0, 100, parent);"},
                              {"Pwd", "root.OpenPassword(\"Operator\", \"1234\", parent);"},
                              {"Text", "root.OpenTextKey(\"Name\", \"ab\", 10, parent);"}});
    ASSERT_TRUE(running.Ready()) << running.GetProgram().Output();
    // The dialog, the point of its text (or the pad's display), the keys and the answer logged.
    struct Case {
        size_t caller;
        const char* title;
        int x, y;
        std::vector<std::string> keys;
        const char* typed;
        const char* answer;
    };
    const Case cases[] = {
        {0, "Message", 100, 40, {"Return"}, "", "msg=T;"},
        {0, "Message", 100, 40, {"Escape"}, "", "msg=T;"},
        {1, "Question", 100, 40, {"Return"}, "", "RCYesNoMsg=yes;"},
        {1, "Question", 100, 40, {"Escape"}, "", "RCYesNoMsg=no;"},
        {2, "Question", 100, 40, {"Return"}, "", "RCYesNoCancelMsg=yes;"},
        {2, "Question", 100, 40, {"Escape"}, "", "RCYesNoCancelMsg=cancel;"},
        {3, "Number", 150, 52, {"Return"}, "7", "RCNumKey=57;"},
        {4, "Password", 100, 52, {"Return"}, "1234", "RCPassword=T;"},
        {4, "Password", 100, 52, {"Escape"}, "", "RCPassword=F;"},
        {5, "Text", 300, 52, {"Return"}, "", "RCTextKey=ab;"},
        {5, "Text", 300, 52, {"Escape"}, "", ""},  // closes without an answer
    };
    std::string log = "log:";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + c.answer);
        running.Press(c.caller);
        const auto box = running.Dialog(c.title);
        ASSERT_TRUE(box) << running.GetProgram().Output();
        session.Click(*box, c.x, c.y);
        session.Type(c.typed);
        for (const std::string& key : c.keys) session.Key(key);
        log += c.answer;
        EXPECT_TRUE(running.WaitForTitle(log)) << running.Title();
        ASSERT_TRUE(running.WaitGone(*box));
        log = running.Title();
    }
}

TEST(DialogKeyboard, AFreshlyOpenedDialogTakesTheKeysBeforeAnyClick) {
    Session session;
    Running running(session, {{"Msg", "parent.Log(\"msg=\" + ::CStr(root.OpenMsg(\"Pump stopped\")));"},
                              {"YesNo", "root.OpenYesNoMsg(\"Stop the pump?\", parent);"},
                              {"Num", "root.OpenNumKey(5, 0, 100, parent);"}});
    ASSERT_TRUE(running.Ready()) << running.GetProgram().Output();
    struct Case {
        size_t caller;
        const char* title;
        const char* typed;
        const char* key;
        const char* answer;
    };
    const Case cases[] = {
        {0, "Message", "", "Return", "msg=T;"},
        {1, "Question", "", "Return", "RCYesNoMsg=yes;"},
        {1, "Question", "", "Escape", "RCYesNoMsg=no;"},
        {2, "Number", "7", "Return", "RCNumKey=57;"},
    };
    std::string log = "log:";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + c.answer);
        running.Press(c.caller);
        const auto box = running.Dialog(c.title);
        ASSERT_TRUE(box) << running.GetProgram().Output();
        session.Type(c.typed);
        session.Key(c.key);
        log += c.answer;
        EXPECT_TRUE(running.WaitForTitle(log)) << running.Title();
        ASSERT_TRUE(running.WaitGone(*box));
        log = running.Title();
    }
}

TEST(DialogKeyboard, EscapeClosesTheNumberPadAfterAClickOnItsDisplay) {
    Session session;
    Running running(session, {{"Num", "root.OpenNumKey(5, 0, 100, parent);"}, {"Count", "parent.Log(\"c\");"}});
    ASSERT_TRUE(running.Ready()) << running.GetProgram().Output();
    running.Press(0);
    const auto pad = running.Dialog("Number");
    ASSERT_TRUE(pad) << running.GetProgram().Output();
    session.Click(*pad, 150, 52);
    session.Key("Escape");
    ASSERT_TRUE(running.WaitGone(*pad));
    running.Press(1);
    // Nothing was handed back: the pad closed without an answer.
    EXPECT_TRUE(running.WaitForTitle("log:c;")) << running.Title();
}

TEST(DialogKeyboard, TabReachesEveryButtonOfTheQuestions) {
    Session session;
    Running running(session, {{"YesNo", "root.OpenYesNoMsg(\"Stop the pump?\", parent);"},
                              {"YesNoCancel", "root.OpenYesNoCancelMsg(\"Save the recipe?\", parent);"}});
    ASSERT_TRUE(running.Ready()) << running.GetProgram().Output();
    // Tab from the first button, the number of steps, then Return on the button reached.
    struct Case {
        size_t caller;
        std::vector<std::string> keys;
        const char* answer;
    };
    const Case cases[] = {
        {0, {"Tab"}, "RCYesNoMsg=no;"},
        {0, {"Tab", "Tab"}, "RCYesNoMsg=yes;"},  // round again to the first
        {1, {"Tab"}, "RCYesNoCancelMsg=no;"},
        {1, {"Tab", "Tab"}, "RCYesNoCancelMsg=cancel;"},
        {1, {"shift+Tab"}, "RCYesNoCancelMsg=cancel;"},
    };
    std::string log = "log:";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        running.Press(c.caller);
        const auto box = running.Dialog("Question");
        ASSERT_TRUE(box) << running.GetProgram().Output();
        session.Click(*box, 100, 40);
        for (const std::string& key : c.keys) session.Key(key);
        session.Key("Return");
        log += c.answer;
        EXPECT_TRUE(running.WaitForTitle(log)) << running.Title();
        ASSERT_TRUE(running.WaitGone(*box));
        log = running.Title();
    }
}

}  // namespace
}  // namespace systemtest
