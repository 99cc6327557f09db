// A button's event script written across lines of its "Event" attribute, with a "//" comment
// ending one line: the comment ends with its line and the statements below it run when the
// button is pressed, whatever line ends the file was written with.
#include <gtest/gtest.h>

#include "system/script_button.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

TEST(ScriptCommentLines, ALineCommentEndsAtTheLineEndOfAnEventAttribute) {
    const struct {
        const char* name;
        const char* lineEnd;
    } cases[] = {{"LF", "\n"}, {"CR LF", "\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string end = c.lineEnd;
        // The second line's "//" inside a string is text, not a comment.
        const std::string script = "// the title says the press arrived" + end +
                                   "  root.Title = \"pressed // once\"; /* a block" + end + " comment */" + end +
                                   "  // and one more comment line" + end;
        Session session;
        const auto project = session.WriteFile("comments.xml", ScriptButtonProject("", script));
        Program& program = session.Start({project.string()});
        const auto run = WaitForRunButton(session, program);
        ASSERT_TRUE(run) << program.Output();
        ClickRun(session, *run);
        EXPECT_TRUE(WaitForTitle(session, run->window, "pressed // once"))
            << TitleOf(session, run->window) << program.Output();
    }
}

}  // namespace
}  // namespace systemtest
