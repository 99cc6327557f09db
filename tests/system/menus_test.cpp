// Script menus and the side menu in the running program: a menu bar entry that a script greys
// out shows grey and does nothing when clicked, and a side menu's image division shows its title
// and description at the corners they name.
#include <gtest/gtest.h>

#include <filesystem>

#include "system/dialog_caller.h"

namespace systemtest {
namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kMagenta = 0xFF00FF;

// Pixels of the pop-up's entry texts: black while enabled, none once the entry is grey.
int BlackTextPixels(Session& session, const WindowInfo& popup) {
    const Image shot = session.Capture(popup);
    return shot.Count({24, 0, shot.Width() - 24, shot.Height()}, kBlack, 40);
}

// Opens the bar's first pop-up ("Tools", at the window's top left) and waits until it is painted:
// its background and, when `painted` says so, its texts.
std::optional<WindowInfo> OpenTools(Session& session, const WindowInfo& window,
                                    const std::function<bool(const WindowInfo&)>& painted) {
    session.Click(window, 20, 9);
    std::optional<WindowInfo> popup = WaitForPopup(session);
    if (!popup || !Session::WaitUntil([&] { return painted(*popup); }, 30s)) return std::nullopt;
    return popup;
}

TEST(ScriptMenus, AMenuBarEntryTheScriptGreysOutCannotBeChosen) {
    Session session;
    const std::string menu =
        "<OBJ clid=\"Menu\" Name=\"Cmd\" Left=\"20\" Top=\"200\" Width=\"80\" Height=\"30\" Event=\"" +
        XmlAttribute(
            "event OnInitialize() { AddMenu(\"root\", \"popup\", \"Tools\", \"tools\"); "
            "AddMenu(\"tools\", \"string\", \"Probe the pump\", \"probe\"); } "
            "event OnMenu(msg) { parent.Log(\"menu=\" + msg); }") +
        "\"/>";
    Running running(session,
                    {{"Bar", "parent.Cmd.ShowMainMenu(); parent.Log(\"bar\");"},
                     {"Gray",
                      "parent.Cmd.SetMenuProperty(\"tools\", 0, \"EnableState\", \"gray\"); "
                      "parent.Log(\"gray\");"},
                     {"Done", "parent.Log(\"done\");"}},
                    menu);
    ASSERT_TRUE(running.Ready()) << running.GetProgram().Output();
    const std::optional<WindowInfo> window = WaitForMainWindow(session, running.GetProgram());
    ASSERT_TRUE(window);

    running.Press(0);
    ASSERT_TRUE(running.WaitForTitle("log:bar;")) << running.Title();
    // Enabled: the entry's text is black, and choosing it reaches the script.
    std::optional<WindowInfo> popup =
        OpenTools(session, *window, [&](const WindowInfo& p) { return BlackTextPixels(session, p) > 40; });
    ASSERT_TRUE(popup) << running.GetProgram().Output();
    session.Click(*popup, popup->rect.width / 2, 12);
    ASSERT_TRUE(running.WaitForTitle("log:bar;menu=probe;")) << running.Title();
    ASSERT_TRUE(WaitGone(session, *popup));

    running.Press(1);
    ASSERT_TRUE(running.WaitForTitle("log:bar;menu=probe;gray;")) << running.Title();
    // The bar was not built again: the opening pop-up asks the menu object, which says grey.
    popup = OpenTools(session, *window, [&](const WindowInfo& p) {
        const Image shot = session.Capture(p);
        return shot.Count({24, 0, shot.Width() - 24, shot.Height()}, 0xA0A0A0, 60) > 40;
    });
    ASSERT_TRUE(popup);
    const Image grey = session.Capture(*popup);
    if (BlackTextPixels(session, *popup) > 0) grey.SavePpm(session.Temp("grey-menu.ppm"));
    EXPECT_EQ(BlackTextPixels(session, *popup), 0);
    session.Click(*popup, popup->rect.width / 2, 12);
    session.Key("Escape");
    ASSERT_TRUE(WaitGone(session, *popup));
    running.Press(2);
    ASSERT_TRUE(running.WaitForTitle("log:bar;menu=probe;gray;done;")) << running.Title();
}

TEST(SideMenuImages, AnImageDivisionShowsItsTitleAndDescriptionAtTheirCorners) {
    Session session;
    std::filesystem::create_directories(session.Temp("images"));
    std::filesystem::copy_file(Session::SourceDir() / "examples/demo/images/lighting.png",
                               session.Temp("images/lighting.png"));
    // The menu at (20, 80) of the form, 300 x 120, one row 100 high with the picture in the middle.
    const std::string sideMenu =
        "<OBJ clid=\"SideMenu\" Name=\"Side\" Left=\"20\" Top=\"80\" Width=\"300\" Height=\"120\" Fill=\"T\" "
        "FillColor=\"#FFFFFF\" Border=\"F\" Event=\"" +
        XmlAttribute(
            "event OnInitialize() { AddMenu(\"root\", \"string\", \"Lights\", \"lights\", F, \"enable\", "
            "c(\"MDivType:IMAGE\", \"MDivSizeY:100\", \"MImageSizeX:64\", \"MImageSizeY:64\", "
            "\"MImage:images\\lighting.png\", \"MDivAlignX:CENTER\", \"MDivAlignY:CENTER\", "
            "\"MTextColor:#FF00FF\", \"MTitleTextPos:LEFTTOP\", \"MDesc:Hall\", "
            "\"MTitleDescPos:RIGHTBOTTOM\")); }") +
        "\"/>";
    Running running(session, {}, sideMenu);
    ASSERT_TRUE(running.Ready()) << running.GetProgram().Output();
    const std::optional<WindowInfo> window = WaitForMainWindow(session, running.GetProgram());
    ASSERT_TRUE(window);
    const Rect form = FindColorArea(session.Capture(*window), kCallerGreen).rect;
    const Rect titleArea{form.x + 20, form.y + 80, 100, 50};
    const Rect descArea{form.x + 220, form.y + 130, 100, 70};
    const Rect otherCorner{form.x + 220, form.y + 80, 100, 50};
    ASSERT_TRUE(Session::WaitUntil([&] { return session.Capture(*window).Count(titleArea, kMagenta) > 20; }, 30s))
        << "no title text at the division's top left";
    const Image shot = session.Capture(*window);
    EXPECT_GT(shot.Count(descArea, kMagenta, 60), 5) << "the description at the bottom right";
    EXPECT_EQ(shot.Count(otherCorner, kMagenta, 60), 0);
    if (shot.Count(otherCorner, kMagenta, 60) != 0) shot.SavePpm(session.Temp("side-menu.ppm"));
}

}  // namespace
}  // namespace systemtest
