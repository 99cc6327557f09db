// The demo project in examples/ as a user meets it: it opens on its start page, the navigation
// frame opens pages and walks the history, the counter counts and the theme switch repaints.
// Places are those examples/README.md fixes for the tests.
#include <gtest/gtest.h>

#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kHeaderBlue = 0x4285F4;  // the header's fill in the start theme
constexpr uint32_t kGrayForm = 0xF0F0F0, kBlackForm = 0x252526;

class Demo : public ::testing::Test {
protected:
    void SetUp() override {
        program = &session.Start({(Session::SourceDir() / "examples/demo/demo.xml").string()});
        window = WaitForMainWindow(session, *program);
        ASSERT_TRUE(window);
        ASSERT_TRUE(WaitForTitle("Trellane demo - Start")) << Title() << program->Output();
        // The frameset begins where the header does: right below the menu bar.
        ASSERT_TRUE(WaitForColor(session, *window, kHeaderBlue, 60s, 5000));
        const FormArea header = FindColorArea(session.Capture(*window), kHeaderBlue);
        ASSERT_TRUE(header.found);
        frameset = {header.rect.x, header.rect.y};
    }

    std::string Title() { return TitleOf(session, *window); }
    bool WaitForTitle(const std::string& title) { return systemtest::WaitForTitle(session, *window, title); }
    // Window coordinates of a point of the navigation frame's form and of the main frame's form.
    void ClickNav(int x, int y) { session.Click(*window, frameset.x + x, frameset.y + 54 + y); }
    Rect Main(int x, int y, int width, int height) const {
        return {frameset.x + 204 + x, frameset.y + 54 + y, width, height};
    }

    struct Point {
        int x = 0, y = 0;
    };
    Session session;
    Program* program = nullptr;
    std::optional<WindowInfo> window;
    Point frameset;
};

TEST_F(Demo, TheWindowLiesOnTheScreenAndTheNavigationOpensPagesAndWalksTheHistory) {
    // The project's start-up size is larger than the place the window opened at.
    const Rect r = session.Find(window->id)->rect;
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.Right(), 1280);
    EXPECT_LE(r.Bottom(), 1024);

    // Pages without a view control: a view control opens its own form a tick after the page,
    // and until then every view ignores the mouse, as while any form is opening.
    ClickNav(100, 170);  // "Buttons"
    EXPECT_TRUE(WaitForTitle("Trellane demo - Buttons")) << Title();
    ClickNav(100, 246);  // "Shapes and meters"
    EXPECT_TRUE(WaitForTitle("Trellane demo - Shapes and meters")) << Title();
    ClickNav(53, 552);  // "< Back"
    EXPECT_TRUE(WaitForTitle("Trellane demo - Buttons")) << Title();
    ClickNav(147, 552);  // "Forward >"
    EXPECT_TRUE(WaitForTitle("Trellane demo - Shapes and meters")) << Title();
    ClickNav(100, 614);  // "Home"
    EXPECT_TRUE(WaitForTitle("Trellane demo - Start")) << Title();
}

TEST_F(Demo, TheCounterCountsAndTheThemeSwitchRepaintsThePage) {
    const Rect counter = Main(40, 130, 160, 50);
    const Image before = session.Capture(*window);
    const Rect countButton = Main(220, 130, 160, 50);
    session.Click(*window, countButton.CenterX(), countButton.CenterY());
    EXPECT_TRUE(WaitForChange(session, *window, counter, before)) << "the counter still shows 0";

    const Rect page = Main(560, 620, 200, 100);  // an empty stretch of the start form
    EXPECT_GT(session.Capture(*window).Count(page, kGrayForm, 4), page.width * page.height * 9 / 10);
    const Rect themeButton = Main(560, 130, 200, 40);
    session.Click(*window, themeButton.CenterX(), themeButton.CenterY());
    EXPECT_TRUE(Session::WaitUntil([&] {
        return session.Capture(*window).Count(page, kBlackForm, 4) > page.width * page.height * 9 / 10;
    })) << program->Output();
}

}  // namespace
}  // namespace systemtest
