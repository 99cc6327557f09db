// A new user's first minutes: where the window opens and how large it is, a window fitted to its
// default form, menus that mark only checked commands, message boxes and the open dialog over the
// main window, a failed open that leaves the window as without a project, and a tool tip that
// keeps off the edit box the user clicks into.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kGreen = 0x00C000;
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

std::optional<WindowInfo> WaitForDialog(Session& session, const std::string& title) {
    std::optional<WindowInfo> found;
    Session::WaitUntil([&] {
        for (const WindowInfo& w : session.Windows()) {
            if (w.dialog && w.title.find(title) != std::string::npos && w.rect.width > 20) {
                found = w;
                return true;
            }
        }
        return false;
    });
    return found;
}

// The window's rectangle now; empty when it is gone.
Rect Now(Session& session, const WindowInfo& window) {
    const std::optional<WindowInfo> now = session.Find(window.id);
    return now ? now->rect : Rect{};
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}

// A dialog counts as over the main window when it lies within it, its centre near the window's
// (the toolkit allows for a title bar it cannot see without a window manager).
void ExpectCentredOver(const Rect& dialog, const Rect& main) {
    EXPECT_TRUE(Inside(dialog, main)) << dialog.x << "," << dialog.y << " " << dialog.width << "x" << dialog.height
                                      << " in " << main.x << "," << main.y << " " << main.width << "x" << main.height;
    EXPECT_NEAR(dialog.CenterX(), main.CenterX(), 24);
    EXPECT_NEAR(dialog.CenterY(), main.CenterY(), 48);
}

TEST(FirstMinutes, WithoutAStartupSizeTheWindowOpensCentredAtTwoThirdsOfTheScreen) {
    Session session;
    const auto project = session.WriteFile(
        "plain.xml", ProjectXml(R"(DefaultForm="Main")",
                                R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#00C000"/>)"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window) << program.Output();
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    const Rect r = Now(session, *window);
    EXPECT_NEAR(r.width, kScreenWidth * 2 / 3, 4);
    EXPECT_NEAR(r.height, kScreenHeight * 2 / 3, 4);
    EXPECT_NEAR(r.CenterX(), kScreenWidth / 2, 2);
    EXPECT_NEAR(r.CenterY(), kScreenHeight / 2, 2);
}

TEST(FirstMinutes, ADefaultFormStartupSizeFitsTheViewToTheFormCentredOnTheScreen) {
    struct Case {
        const char* bars;
        bool shown;
    };
    for (const Case& c : {Case{"", true}, Case{R"(ShowMenu="0" ShowStatusBar="0")", false}}) {
        SCOPED_TRACE(c.bars);
        Session session;
        const auto project = session.WriteFile(
            "fitted.xml",
            ProjectXml(
                std::string(R"(DefaultForm="Main" Stretch="NONE" StartupSize="DEFAULTFORM" StartupCenter="1" )") +
                    c.bars,
                R"(<OBJ clid="Form" Name="Main" Width="500" Height="300" FillColor="#00C000"/>)"));
        Program& program = session.Start({project.string()});
        const auto window = WaitForMainWindow(session, program);
        ASSERT_TRUE(window) << program.Output();
        ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
        ASSERT_TRUE(Session::WaitUntil([&] { return Now(session, *window).width == 500; }))
            << Now(session, *window).width;
        const Rect r = Now(session, *window);
        // The form fills the view exactly: as wide as the window, as high as the form.
        const FormArea form = FindColorArea(session.Capture(*window), kGreen);
        ASSERT_TRUE(form.found);
        EXPECT_EQ(form.rect.x, 0);
        EXPECT_EQ(form.rect.width, 500);
        EXPECT_EQ(form.rect.height, 300);
        if (c.shown) {
            EXPECT_GT(form.rect.y, 0);                // below the menu bar
            EXPECT_GT(r.height, form.rect.Bottom());  // above the status bar
        } else {
            EXPECT_EQ(form.rect.y, 0);
            EXPECT_EQ(r.height, 300);
        }
        EXPECT_EQ(r.x, (kScreenWidth - r.width) / 2);
        EXPECT_EQ(r.y, static_cast<int>(std::ceil((kScreenHeight - r.height) * 0.5)));
    }
}

TEST(FirstMinutes, AMenuMarksOnlyItsCheckedCommands) {
    Session session;
    const auto project = session.WriteFile(
        "menu.xml", ProjectXml(R"(DefaultForm="Main" Stretch="NONE")",
                               R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#00C000"/>)"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window) << program.Output();
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    // "&View", the second title of the menu bar at the window's top.
    session.Click(*window, 58, 9);
    const auto popup = WaitForPopup(session);
    ASSERT_TRUE(popup);
    // Painted once the commands' texts (black) are there.
    ASSERT_TRUE(Session::WaitUntil([&] {
        const Image shot = session.Capture(*popup);
        return shot.Count({24, 0, shot.Width() - 24, shot.Height()}, 0x000000, 40) > 100;
    }));
    const Image menu = session.Capture(*popup);
    // Marks (a check box or a check mark: anything darker than light grey, some rows high, unlike
    // a separator line) in the column before the texts: one for each of the two checked commands,
    // "Actual size" (the project's stretch) and "Status Bar", and nothing before the others.
    int marks = 0;
    int run = 0;
    for (int y = 2; y < menu.Height() - 1; ++y) {
        bool marked = false;
        for (int x = 4; x < 24 && y < menu.Height() - 2; ++x) {
            const uint32_t p = menu.Pixel(x, y);
            const int darkest = std::min(
                {static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p & 0xFF)});
            marked |= darkest < 0xC8;
        }
        if (marked) {
            ++run;
        } else {
            if (run >= 6) ++marks;
            run = 0;
        }
    }
    if (marks != 2) menu.SavePpm(session.Temp("menu.ppm"));
    EXPECT_EQ(marks, 2);
    session.Key("Escape");
}

// The window of a project named on the command line appears at the project's size and place from
// the first look at it: it is not shown at the default place first and moved and sized after.
TEST(FirstMinutes, TheWindowFirstAppearsAtTheProjectsSizeAndPlace) {
    Session session;
    const auto project = session.WriteFile(
        "sized.xml", ProjectXml(R"(DefaultForm="Main" Stretch="NONE" StartupSize="CUSTOMSIZE" StartupSizeWidth="700" )"
                                R"(StartupSizeHeight="500" StartupPosLeft="40" StartupPosTop="60")",
                                R"(<OBJ clid="Form" Name="Main" Width="700" Height="500" FillColor="#00C000"/>)"));
    Program& program = session.Start({project.string()});
    // Looked at as often as the screen answers, so that a first place held for a moment is seen.
    std::optional<WindowInfo> first;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!first && program.Running() && std::chrono::steady_clock::now() < until) {
        for (const WindowInfo& w : session.Windows())
            if (!w.popup && !w.dialog && w.rect.width > 50 && w.rect.height > 50) first = w;
        if (!first) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(first) << program.Output();
    ASSERT_TRUE(WaitForColor(session, *first, kGreen)) << program.Output();
    const Rect settled = Now(session, *first);
    EXPECT_EQ(first->rect.x, 40);
    EXPECT_EQ(first->rect.y, 60);
    EXPECT_EQ(first->rect.width, settled.width);
    EXPECT_EQ(first->rect.height, settled.height);
    EXPECT_EQ(settled.x, 40);
    EXPECT_EQ(settled.y, 60);
}

TEST(FirstMinutes, AMessageBoxAndTheOpenDialogAppearOverTheMainWindow) {
    Session session;
    // The window away from the screen's middle, so that over the window is not over the screen.
    const std::string script = R"(event OnMouseUp(button) { ::MsgBox("Pump 7 started"); })";
    const auto project = session.WriteFile(
        "box.xml",
        ProjectXml(R"(DefaultForm="Main" Stretch="NONE" StartupSize="CUSTOMSIZE" StartupSizeWidth="700" )"
                   R"(StartupSizeHeight="500" StartupPosLeft="40" StartupPosTop="60")",
                   R"(<OBJ clid="Form" Name="Main" Width="700" Height="500" FillColor="#00C000">)"
                   R"(<OBJ clid="Label" Name="Start" Left="20" Top="20" Width="200" Height="40" FillColor="#0000C0" )"
                   R"(Text="Start" Event=")" +
                       XmlAttribute(script) + R"("/></OBJ>)"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window) << program.Output();
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    ASSERT_TRUE(Session::WaitUntil([&] { return Now(session, *window).x == 40; }));
    const Rect main = Now(session, *window);
    const FormArea form = FindColorArea(session.Capture(*window), kGreen);
    ASSERT_TRUE(form.found);

    session.Click(*window, form.rect.x + 100, form.rect.y + 40);
    const auto box = WaitForMessageBox(session, program, "Pump 7 started");
    ASSERT_TRUE(box) << program.Output();
    ExpectCentredOver(box->rect, main);
    session.Key("Return");
    ASSERT_TRUE(WaitGone(session, *box));

    // "&File", then its first command "&Open File...".
    session.Click(*window, 18, 9);
    const auto file = WaitForPopup(session);
    ASSERT_TRUE(file);
    session.Click(*file, 40, 12);
    const auto open = WaitForDialog(session, "Open");
    ASSERT_TRUE(open) << program.Output();
    ExpectCentredOver(open->rect, main);
    session.Close(*open);
    EXPECT_TRUE(WaitGone(session, *open));
}

TEST(FirstMinutes, AFailedOpenLeavesTheWindowAsItIsWithoutAProject) {
    Session session;
    // The view of a window that never had a project.
    Program& empty = session.Start({});
    const auto emptyWindow = WaitForMainWindow(session, empty);
    ASSERT_TRUE(emptyWindow) << empty.Output();
    const Rect r = emptyWindow->rect;
    const Rect view{20, 40, r.width - 40, r.height - 80};
    ASSERT_TRUE(Session::WaitUntil([&] {
        const Image shot = session.Capture(*emptyWindow);
        return shot.Count(view, shot.Pixel(view.CenterX(), view.CenterY()), 0) == view.width * view.height;
    }));
    const uint32_t emptyColor = session.Capture(*emptyWindow).Pixel(view.CenterX(), view.CenterY());
    empty.Kill();
    ASSERT_TRUE(WaitGone(session, *emptyWindow));

    // A frameset of two frames is built before the missing hidden form stops the open.
    const std::string frameset = XmlAttribute(R"(<FRAMESET Cols="50%,*"><FRAME Name="Left" BaseFormName="LeftForm"/>)"
                                              R"(<FRAME Name="Right" BaseFormName="RightForm"/></FRAMESET>)");
    const auto project = session.WriteFile(
        "broken.xml",
        ProjectXml(R"(DefaultForm="LeftForm" HiddenForm="Missing" DefaultFrame=")" + frameset + "\"",
                   R"(<OBJ clid="Form" Name="LeftForm" Width="300" Height="300" FillColor="#C00000"/>)"
                   R"(<OBJ clid="Form" Name="RightForm" Width="300" Height="300" FillColor="#0000C0"/>)"));
    Program& program = session.Start({project.string()});
    const auto box = WaitForMessageBox(session, program, "Can't find hidden form.");
    ASSERT_TRUE(box) << program.Output();
    session.Key("Return");
    ASSERT_TRUE(WaitGone(session, *box));
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->rect.width, r.width);
    EXPECT_EQ(window->rect.height, r.height);
    // No frames, no separator: the view shows as the empty one did.
    EXPECT_TRUE(Session::WaitUntil(
        [&] { return session.Capture(*window).Count(view, emptyColor, 0) == view.width * view.height; }, 30s));
    EXPECT_TRUE(program.Running());
}

TEST(FirstMinutes, AToolTipShowsBelowThePointerAndGoesWhenTheUserClicksIntoTheEditBox) {
    Session session;
    const std::string formScript =
        "event OnInitialize() { AddTag(\"$D3\"); } "
        "event OnTagValueChanged(tagname, value) { root.Title = value; root.UpdateTitle(); }";
    const auto project = session.WriteFile(
        "tip.xml", ProjectXml(R"(DefaultForm="Main" Stretch="NONE")",
                              R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#00C000" Event=")" +
                                  XmlAttribute(formScript) +
                                  R"("><OBJ clid="EditBox" Name="Setpoint" Left="40" Top="40" Width="200" Height="30" )"
                                  R"(TextType="NUMBER" TextFormat="v2:1,0,100" Bind="[Value]INOUT:$D3" )"
                                  R"(ToolTipType="TEXT" ToolTipText="Setpoint in percent"/></OBJ>)"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window) << program.Output();
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    const auto title = [&] { return TitleOf(session, *window); };
    ASSERT_TRUE(WaitForTitle(session, *window, "0")) << title();
    const FormArea form = FindColorArea(session.Capture(*window), kGreen);
    ASSERT_TRUE(form.found);
    const int px = form.rect.x + 100, py = form.rect.y + 55;  // inside the edit box

    // The tip's own colour, #FEF3DE, appears where the tip is.
    constexpr uint32_t kTipColor = 0xFEF3DE;
    session.MoveTo(*window, px - 60, py - 5);
    session.MoveTo(*window, px, py);
    FormArea tip;
    ASSERT_TRUE(Session::WaitUntil([&] {
        tip = FindColorArea(session.Capture(*window), kTipColor, 3);
        return tip.found && tip.rect.width > 20;
    })) << program.Output();
    // Below the pointer, not under it.
    EXPECT_GT(tip.rect.y, py + 8) << tip.rect.x << "," << tip.rect.y;

    // The click opens the edit box (the tip neither takes it nor stays over the editor).
    session.Click(*window, px, py);
    EXPECT_TRUE(Session::WaitUntil([&] { return !FindColorArea(session.Capture(*window), kTipColor, 3).found; }, 30s));
    session.Key("ctrl+a");
    session.Type("42.5");
    session.Key("Return");
    EXPECT_TRUE(WaitForTitle(session, *window, "42.5")) << title() << program.Output();
}

}  // namespace
}  // namespace systemtest
