// The built-in system forms in the running program: a project's buttons open the message,
// question and keypad dialogs, the user answers with the mouse or the keyboard, and the answer
// comes back to the calling form's OnCommonEvent, which appends it to the main window's title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "system/dialog_caller.h"

namespace systemtest {
namespace {

// Dark (text) pixels in a rectangle of the dialog.
int TextPixels(Session& session, const WindowInfo& dialog, const Rect& area) {
    return session.Capture(dialog).Count(area, 0x000000, 100);
}

TEST(SystemDialogs, AProjectThatUsesNoSystemFormStartsWithoutAMessageBox) {
    Session session;
    Running running(session, std::vector<Caller>{});
    ASSERT_TRUE(running.Ready()) << running.GetProgram().Output();
    for (const WindowInfo& w : session.Windows()) EXPECT_FALSE(w.dialog) << w.title;
}

TEST(SystemDialogs, OpenMsgShowsItsTextAndClosesOnOkOrReturn) {
    Session session;
    Running running(session, {{"Short", "parent.Log(::CStr(root.OpenMsg(\"Hi\")));"},
                              {"Long",
                               "parent.Log(::CStr(root.OpenMsg(\"The pump has stopped: check the "
                               "valves before you start it again.\")));"}});
    ASSERT_TRUE(running.Ready()) << running.GetProgram().Output();
    const Rect textArea{16, 14, 348, 92};

    running.Press(0);
    auto box = running.Dialog("Message");
    ASSERT_TRUE(box) << running.GetProgram().Output();
    EXPECT_TRUE(running.WaitForTitle("log:T;"));
    ASSERT_TRUE(Session::WaitUntil([&] { return TextPixels(session, *box, textArea) > 10; }));
    const int shortText = TextPixels(session, *box, textArea);
    session.Click(*box, 190, 137);  // OK
    EXPECT_TRUE(running.WaitGone(*box));

    running.Press(1);
    box = running.Dialog("Message");
    ASSERT_TRUE(box);
    EXPECT_TRUE(Session::WaitUntil([&] { return TextPixels(session, *box, textArea) > 4 * shortText; }));
    session.Click(*box, 8, 8);  // the keyboard focus to the dialog
    session.Key("Return");
    EXPECT_TRUE(running.WaitGone(*box));
}

TEST(SystemDialogs, TheQuestionsHandTheChosenAnswerToTheCallingForm) {
    Session session;
    Running running(session, {{"YesNo", "root.OpenYesNoMsg(\"Stop the pump?\", parent);"},
                              {"YesNoCancel", "root.OpenYesNoCancelMsg(\"Save the recipe?\", parent);"}});
    ASSERT_TRUE(running.Ready()) << running.GetProgram().Output();
    // How the user answers: a button at (x, y) of the dialog, a key, or the window's close.
    struct Case {
        size_t caller;
        int x, y;
        const char* key;
        bool close;
        const char* answer;
    };
    const Case cases[] = {
        {0, 125, 137, nullptr, false, "RCYesNoMsg=yes"},
        {0, 255, 137, nullptr, false, "RCYesNoMsg=no"},
        {0, 0, 0, "Escape", false, "RCYesNoMsg=no"},
        {0, 0, 0, "Return", false, "RCYesNoMsg=yes"},
        {0, 0, 0, nullptr, true, "RCYesNoMsg=no"},
        {1, 85, 137, nullptr, false, "RCYesNoCancelMsg=yes"},
        {1, 210, 137, nullptr, false, "RCYesNoCancelMsg=no"},
        {1, 335, 137, nullptr, false, "RCYesNoCancelMsg=cancel"},
        {1, 0, 0, "Escape", false, "RCYesNoCancelMsg=cancel"},
        {1, 0, 0, nullptr, true, "RCYesNoCancelMsg=cancel"},
    };
    std::string log = "log:";
    for (const Case& c : cases) {
        running.Press(c.caller);
        const auto box = running.Dialog("Question");
        ASSERT_TRUE(box) << c.answer << running.GetProgram().Output();
        if (c.key) {
            session.Click(*box, 8, 8);
            session.Key(c.key);
        } else if (c.close) {
            session.Close(*box);
        } else {
            session.Click(*box, c.x, c.y);
        }
        log += std::string(c.answer) + ";";
        EXPECT_TRUE(running.WaitForTitle(log)) << c.answer << ": " << running.Title();
        EXPECT_TRUE(running.WaitGone(*box)) << c.answer;
        log = running.Title();
    }
}

TEST(SystemDialogs, AModalQuestionBlocksTheCallingFormUntilAnswered) {
    Session session;
    Running running(session,
                    {{"Ask", "root.OpenModalYesNoMsg(\"Stop the pump?\", parent);"}, {"Count", "parent.Log(\"c\");"}});
    ASSERT_TRUE(running.Ready()) << running.GetProgram().Output();
    running.Press(1);
    ASSERT_TRUE(running.WaitForTitle("log:c;"));
    running.Press(0);
    const auto box = running.Dialog("Question");
    ASSERT_TRUE(box);
    running.Press(1);  // ignored: the question is modal
    session.Click(*box, 125, 137);
    ASSERT_TRUE(running.WaitForTitle("log:c;RCYesNoMsg=yes;")) << running.Title();
    ASSERT_TRUE(running.WaitGone(*box));
    running.Press(1);
    EXPECT_TRUE(running.WaitForTitle("log:c;RCYesNoMsg=yes;c;")) << running.Title();
}

// Clicks a row of points of a dialog, one after the other.
void ClickAll(Session& session, const WindowInfo& dialog, const std::vector<std::pair<int, int>>& points) {
    for (const auto& [x, y] : points) session.Click(dialog, x, y);
}

TEST(SystemDialogs, TheNumberPadRefusesANumberOutsideItsLimitsAndWritesIntoAnEditBox) {
    Session session;
    Running running(session,
                    {{"Num", "root.OpenNumKey(5, 0, 100, parent);"}, {"Edit", "root.OpenNumKeyEdit(parent.Setpoint);"}},
                    "<OBJ clid=\"EditBox\" Name=\"Setpoint\" Left=\"20\" Top=\"200\" Width=\"160\" Height=\"30\" "
                    "TextType=\"NUMBER\" TextFormat=\"v2:1,0,100\" Bind=\"[Value]INOUT:$D2\"/>",
                    "event OnInitialize() { AddTag(\"$D2\"); } "
                    "event OnTagValueChanged(tagname, value) { if (value == 42) Log(\"tag=42\"); }");
    ASSERT_TRUE(running.Ready()) << running.GetProgram().Output();
    // The pad's keys, in dialog coordinates.
    const std::pair<int, int> clear{254, 173}, two{114, 229}, five{114, 173}, zero{79, 285}, ok{79, 343},
        back{254, 117};

    running.Press(0);
    auto pad = running.Dialog("Number");
    ASSERT_TRUE(pad) << running.GetProgram().Output();
    // 250 is refused (the log stays empty), then 25 is taken.
    ClickAll(session, *pad, {clear, two, five, zero, ok, back, ok});
    EXPECT_TRUE(running.WaitForTitle("log:RCNumKey=25;")) << running.Title();
    EXPECT_TRUE(running.WaitGone(*pad));

    // The edit variant with the keyboard: the number reaches the edit box and through it its tag.
    running.Press(1);
    pad = running.Dialog("Number");
    ASSERT_TRUE(pad);
    session.Click(*pad, 8, 8);
    session.Key("Delete");
    session.Type("42");
    session.Key("Return");
    EXPECT_TRUE(running.WaitForTitle("log:RCNumKey=25;tag=42;")) << running.Title();
    EXPECT_TRUE(running.WaitGone(*pad));
}

TEST(SystemDialogs, TheTextKeyboardEntersLatinAndKanaText) {
    Session session;
    Running running(session, {{"Text", "root.OpenTextKey(\"Name\", \"ab\", 10, parent);"}});
    ASSERT_TRUE(running.Ready()) << running.GetProgram().Output();
    running.Press(0);
    const auto keyboard = running.Dialog("Text");
    ASSERT_TRUE(keyboard) << running.GetProgram().Output();
    const std::pair<int, int> clear{478, 368}, page{151, 368}, firstKey{45, 108}, secondKey{115, 108},
        secondRowFirst{45, 160}, ok{567, 368};
    // Cleared, two kana from the first row of the kana page, back to Latin, "q", OK.
    ClickAll(session, *keyboard, {clear, page, firstKey, secondKey, page, secondRowFirst, ok});
    EXPECT_TRUE(running.WaitForTitle("log:RCTextKey=\u3042\u304bq;")) << running.Title();
    EXPECT_TRUE(running.WaitGone(*keyboard));
}

}  // namespace
}  // namespace systemtest
