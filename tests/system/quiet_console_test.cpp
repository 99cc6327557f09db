// A normal run prints nothing: the demo's every page opened from its navigation frame (the web
// page's engine among them, with its reports when run as root) leaves standard output and
// standard error empty; what the toolkit says goes to the trace log.
#include <gtest/gtest.h>

#include <thread>

#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kHeaderBlue = 0x4285F4;  // the header's fill in the start theme

TEST(QuietConsole, EveryDemoPageOpensWithoutAWordOnTheConsole) {
    Session session;
    Program& program = session.Start({(Session::SourceDir() / "examples/demo/demo.xml").string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window) << program.Output();
    ASSERT_TRUE(WaitForTitle(session, *window, "Trellane demo - Start")) << program.Output();
    ASSERT_TRUE(WaitForColor(session, *window, kHeaderBlue, 60s, 5000));
    const FormArea header = FindColorArea(session.Capture(*window), kHeaderBlue);
    ASSERT_TRUE(header.found);
    // The navigation form's buttons (their middles, in the form's own coordinates) and the titles
    // of the pages they open.
    struct Page {
        int x, y;
        const char* title;
    };
    const Page pages[] = {
        {100, 94, "Tags and binds"},
        {100, 132, "Controls"},
        {100, 170, "Buttons"},
        {100, 208, "Sliders and scales"},
        {100, 246, "Shapes and meters"},
        {100, 284, "Images"},
        {100, 322, "Grids"},
        {100, 360, "Menus"},
        {100, 398, "Alarms"},
        {100, 436, "Scripts"},
        {100, 474, "About"},
        {146, 752, "Reports"},
        {54, 790, "Database"},
        {146, 790, "Schedules"},
        {54, 827, "Trends"},
        {146, 827, "Chart2"},
        {100, 56, "Start"},
    };
    for (const Page& page : pages) {
        session.Click(*window, header.rect.x + page.x, header.rect.y + 54 + page.y);
        EXPECT_TRUE(WaitForTitle(session, *window, std::string("Trellane demo - ") + page.title))
            << TitleOf(session, *window);
    }
    // The web page's engine starts with the Controls page; give its reports time to arrive.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(program.Output(), "");
}

}  // namespace
}  // namespace systemtest
