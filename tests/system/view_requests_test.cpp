// What a form asks of the view that shows it, from a script in the running program: the form id
// the view recorded when it opened the form, and a screenshot of the view's window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kGreen = 0x00C000;

TEST(ViewRequests, AFormReadsItsFormIdAndTakesAScreenshotOfItsView) {
    Session session;
    const std::filesystem::path picture = session.Temp("shots/view.bmp");
    std::filesystem::create_directories(picture.parent_path());
    const std::string script = "event OnMouseUp(button) { var ok = parent.TakeScreenshot(\"" + picture.string() +
                               "\"); root.Title = parent.GetFormId() + \" \" + parent.GetBasedForm() + \" \" + "
                               "::CStr(ok); root.UpdateTitle(); }";
    const auto project = session.WriteFile(
        "view.xml", ProjectXml(R"(DefaultForm="Plant" Stretch="NONE")",
                               R"(<OBJ clid="Form" Name="Plant" Width="400" Height="300" FillColor="#FFFFFF">)"
                               R"(<OBJ clid="Button" Name="Go" Left="20" Top="20" Width="200" Height="60" Text="Shot" )"
                               R"(FillColor="#00C000" Event=")" +
                                   XmlAttribute(script) + R"("/></OBJ>)"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window) << program.Output();
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    const FormArea button = FindColorArea(session.Capture(*window), kGreen);
    ASSERT_TRUE(button.found);
    session.Click(*window, button.rect.CenterX(), button.rect.CenterY());

    EXPECT_TRUE(WaitForTitle(session, *window, "Plant Plant T")) << TitleOf(session, *window) << program.Output();
    ASSERT_TRUE(std::filesystem::exists(picture));
    std::ifstream in(picture, std::ios::binary);
    char magic[2] = {};
    in.read(magic, 2);
    EXPECT_EQ(std::string(magic, 2), "BM");
    EXPECT_GT(std::filesystem::file_size(picture), 400u * 300u);  // the whole view, not an empty picture
}

}  // namespace
}  // namespace systemtest
