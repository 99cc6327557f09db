// What the program does with input that once lost data or ate memory: a project whose document
// type hides in UTF-7 is refused with the loader's reason, a grid saved as CSV and loaded back
// keeps texts with quotes, commas and line breaks, and a script that declares more arrays than
// the engine may hold stops with the run-time error of a failed creation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "system/script_button.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kGreen = 0x00C000;

TEST(OutsideInput, AProjectWithADocumentTypeInUtf7IsRefused) {
    Session session;
    // The same project reads when it has no document type; with one, hidden from a byte check
    // by the encoding, it is refused once decoded.
    const std::string forms = R"(<OBJ clid="Form" Name="Main" Width="300" Height="200" FillColor="#00C000"/>)";
    std::string text = ProjectXml(R"(DefaultForm="Main" Stretch="NONE")", forms);
    const size_t root = text.find("<ROOT");
    ASSERT_NE(root, std::string::npos);
    text = "<?xml version=\"1.0\" encoding=\"UTF-7\"?>+ADw-!DOCTYPE ROOT+AD4-" + text.substr(root);
    const auto project = session.WriteFile("hidden.xml", text);
    Program& program = session.Start({project.string()});
    const auto box = WaitForMessageBox(session, program, "Document type declarations are not allowed");
    ASSERT_TRUE(box) << program.Output();
    session.Key("Return");
    ASSERT_TRUE(WaitGone(session, *box));
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    EXPECT_EQ(session.Capture(*window).Count({0, 0, window->rect.width, window->rect.height}, kGreen), 0);
}

TEST(OutsideInput, AGridSavedAsCsvLoadsBackEveryText) {
    Session session;
    // A relative name is resolved against the project's folder, to a file that is there.
    const std::string csv = session.WriteFile("cells.csv", "old").string();
    const std::string grids =
        R"(<OBJ clid="GridControl" Name="Src" Left="20" Top="100" Width="360" Height="80" Rows="2" Cols="6"/>)"
        R"(<OBJ clid="GridControl" Name="Dst" Left="20" Top="190" Width="360" Height="80" Rows="1" Cols="1"/>)";
    const std::string script =
        "var q = ::Chr(34); var lf = ::Chr(10); var cr = ::Chr(13); var t[6]; "
        "t[0] = q + \"abc\"; t[1] = \"a\" + lf + \"b\"; t[2] = \"a\" + cr + \"b\"; "
        "t[3] = \"say \" + q + \"hi\" + q + \", ok\"; t[4] = \"x\" + q + q + \"y\"; t[5] = \"plain\"; "
        "var i = 0; while (i < 6) { parent.Src.SetData(c(i), c(0), t[i]); i++; } parent.Src.SetData(c(0), c(1), "
        "\"next\"); "
        "var saved = parent.Src.SaveCsvFile(\"cells.csv\"); var loaded = parent.Dst.LoadCsvFile(\"cells.csv\"); "
        "var same = 0; var got; i = 0; while (i < 6) { parent.Dst.GetData(i, 0, got); if (got == t[i]) same++; i++; } "
        "parent.Dst.GetData(0, 1, got); root.Title = ::CStr(saved) + ::CStr(loaded) + \" same \" + ::CStr(same) + \" "
        "\" + got;";
    const auto project = session.WriteFile("csv.xml", ScriptButtonProject(grids, script));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    ClickRunButton(session, *window);
    EXPECT_TRUE(WaitForTitle(session, *window, "TT same 6 next")) << TitleOf(session, *window) << program.Output();
    std::ifstream in(csv, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_NE(bytes.str().find("\"\"\"abc\",\"a\r\nb\",\"a\rb\",\"say \"\"hi\"\", ok\",\"x\"\"\"\"y\",plain"),
              std::string::npos)
        << bytes.str();
}

TEST(OutsideInput, ArraysPastTheEnginesBudgetStopTheScriptWithItsError) {
    Session session;
    std::string script = "root.Title = \"started\"; ";
    for (int i = 1; i <= 8; ++i) script += "var a" + std::to_string(i) + "[4096, 4096]; ";
    script += "root.Title = \"all made\";";
    const auto project = session.WriteFile("arrays.xml", ScriptButtonProject("", script));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    ClickRunButton(session, *window);
    const auto box = WaitForMessageBox(session, program, "Cannot Create CNObject");
    ASSERT_TRUE(box) << program.Output();
    session.Key("Return");
    ASSERT_TRUE(WaitGone(session, *box));
    EXPECT_NE(TitleOf(session, *window), "all made");
    EXPECT_TRUE(program.Running());
}

}  // namespace
}  // namespace systemtest
