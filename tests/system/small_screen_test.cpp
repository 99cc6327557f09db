// Laptop screens lower than a project's start-up size: the window is cut to the screen and placed
// on it, and the form scrolls inside it instead of hanging off the screen's bottom.
#include <gtest/gtest.h>

#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kGreen = 0x00C000;

struct Screen {
    int width, height;
};
constexpr Screen kScreens[] = {{1366, 768}, {1280, 800}};

bool OnScreen(const Rect& r, const Screen& screen) {
    return r.x >= 0 && r.y >= 0 && r.Right() <= screen.width && r.Bottom() <= screen.height;
}

std::string Describe(const Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// Waits until the window lies on the screen and is as high as it, with its rectangle in r.
bool WaitFittedToScreen(Session& session, const WindowInfo& window, const Screen& screen, Rect& r) {
    return Session::WaitUntil([&] {
        const auto now = session.Find(window.id);
        if (now) r = now->rect;
        return now && OnScreen(r, screen) && r.height == screen.height;
    });
}

TEST(SmallScreen, AStartupSizeTallerThanTheScreenIsCutToItCentredWithTheFormScrolling) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        Session session(screen.width, screen.height);
        const auto project = session.WriteFile(
            "tall.xml",
            ProjectXml(R"(DefaultForm="Main" Stretch="NONE" StartupSize="CUSTOMSIZE" StartupSizeWidth="1000")"
                       R"( StartupSizeHeight="900" StartupCenter="T")",
                       R"(<OBJ clid="Form" Name="Main" Width="1000" Height="900" FillColor="#00C000"/>)"));
        Program& program = session.Start({project.string()});
        const auto window = WaitForMainWindow(session, program);
        ASSERT_TRUE(window) << program.Output();
        ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
        Rect r;
        ASSERT_TRUE(WaitFittedToScreen(session, *window, screen, r)) << Describe(r);
        EXPECT_EQ(r.x, (screen.width - r.width) / 2);
        EXPECT_EQ(r.y, 0);
        // The form is higher than the view: the view shows its top part with a vertical scroll bar
        // beside it, so the form is narrower on the screen than its 1000 pixels.
        const FormArea form = FindColorArea(session.Capture(*session.Find(window->id)), kGreen);
        ASSERT_TRUE(form.found);
        EXPECT_LT(form.rect.height, 900);
        EXPECT_LT(form.rect.width, 1000);
        EXPECT_GT(form.rect.width, 960);
    }
}

TEST(SmallScreen, TheDemoOpensWholeOnALaptopScreen) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        Session session(screen.width, screen.height);
        Program& program = session.Start({(Session::SourceDir() / "examples/demo/demo.xml").string()});
        const auto window = session.WaitForWindow("Trellane demo - Start");
        ASSERT_TRUE(window) << program.Output();
        Rect r;
        ASSERT_TRUE(WaitFittedToScreen(session, *window, screen, r)) << Describe(r);
        EXPECT_NEAR(r.CenterX(), screen.width / 2, 1);
        // The lowest navigation buttons ("Trends", "Chart2") lie within the window: a click on
        // the first, near the window's lower left corner, opens its page.
        int bottom = 0;
        ASSERT_TRUE(Session::WaitUntil([&] {
            const Image shot = session.Capture(*session.Find(window->id));
            // Until the frame is painted its lowest rows are the window's black background.
            if (shot.Count({20, shot.Height() - 3, 70, 3}, 0x000000, 60) != 0) return false;
            bottom = shot.Height() - 1;
            while (bottom > shot.Height() - 80 && shot.Count({20, bottom, 70, 1}, 0x000000, 60) == 0) --bottom;
            return bottom > shot.Height() - 80;
        })) << "no button text near the window's bottom";
        session.Click(*window, 50, bottom - 2);
        EXPECT_TRUE(session.WaitForWindow("Trellane demo - Trends", std::chrono::seconds(20))) << program.Output();
    }
}

}  // namespace
}  // namespace systemtest
