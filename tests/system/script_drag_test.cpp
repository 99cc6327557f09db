// A script drag in the running program: an object on a form is dragged by the form and says so;
// an object whose parent drags nothing (an object placed inside a plain object, or a form under
// the root) gets false, is not dragged, and the trace log names the parent that refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "system/script_button.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

TEST(ScriptDrag, TheFormDragsItsObjectAndAParentThatDragsNothingAnswersFalseAndSaysSo) {
    Session session;
    const std::string script =
        "event OnInitialize() {\n"
        " var onForm = ::CStr(Box.StartDrag(\"lefttop\", 0, 0, 300, 200)) + ::CStr(Box.IsDrag());\n"
        " Box.StopDrag();\n"
        " onForm = onForm + ::CStr(Box.IsDrag());\n"
        " var inside = ::CStr(Holder.Inner.StartDragX(\"center\", 0, 100)) + ::CStr(Holder.Inner.IsDrag());\n"
        " var form = ::CStr(this.StartDrag());\n"
        " root.Title = \"drag \" + onForm + \" \" + inside + \" \" + form; root.UpdateTitle();\n"
        "}";
    const auto project = session.WriteFile(
        "drag.xml",
        ProjectXml(R"(DefaultForm="Main" Stretch="NONE")",
                   R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#FFFFFF" Event=")" +
                       XmlAttribute(script) +
                       R"(">)"
                       R"(<OBJ clid="Rectangle" Name="Box" Left="20" Top="20" Width="60" Height="40"/>)"
                       R"(<OBJ clid="Label" Name="Holder" Left="120" Top="20" Width="120" Height="60" Text="holder">)"
                       R"(<OBJ clid="Rectangle" Name="Inner" Left="130" Top="30" Width="20" Height="20"/></OBJ>)"
                       R"(</OBJ>)"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window) << program.Output();
    EXPECT_TRUE(WaitForTitle(session, *window, "drag TTF FF F")) << TitleOf(session, *window) << program.Output();

    const std::filesystem::path trace = session.Home() / ".local/share/trellane-browser/drives/c/work/dumpPanel.txt";
    std::string log;
    EXPECT_TRUE(Session::WaitUntil(
        [&] {
            log = ReadFileText(trace);
            return log.find("[StartDrag] \"Holder\" (Label)") != std::string::npos &&
                   log.find("\"Main\" stays where it is") != std::string::npos;
        },
        std::chrono::seconds(10)))
        << log;
    EXPECT_NE(log.find("[StartDrag] \"Holder\" (Label) does not drag the objects on it: \"Inner\" stays where it is"),
              std::string::npos)
        << log;
}

}  // namespace
}  // namespace systemtest
