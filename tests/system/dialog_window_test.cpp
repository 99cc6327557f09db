// A project's dialog forms as windows: one opened while the project opens is centred on the window
// the start-up layout made, its title follows the form's "Title", and a button disabled under the
// pointer loses its hover colour at once and stays without it after the pointer leaves.
#include <gtest/gtest.h>

#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kGreen = 0x00C000;
constexpr uint32_t kBlue = 0x0000C0;

// The window's rectangle now; empty when it is gone.
Rect Now(Session& session, const WindowInfo& window) {
    const std::optional<WindowInfo> now = session.Find(window.id);
    return now ? now->rect : Rect{};
}

// The blue dialog form "Dlg" (200 by 100) with a button that renames it.
const char* kDialogForm = R"(<OBJ clid="Form" Name="Dlg" Title="Pump 1" Width="200" Height="100" FillColor="#0000C0">)"
                          R"(<OBJ clid="Button" Name="Rename" Left="20" Top="30" Width="160" Height="40" Text="Rename")"
                          R"( Event='event OnMouseUp(button) { parent.Title = "Pump 2"; }'/></OBJ>)";

TEST(DialogWindow, ADialogOpenedWhileTheProjectOpensIsCentredOnTheFinalWindow) {
    Session session;
    // The login at start fails (nothing listens on port 1) and says so in a message while the
    // project opens; the start-up layout then shrinks the window from its first size.
    const auto project = session.WriteFile(
        "opening.xml",
        ProjectXml(R"(DefaultForm="Main" Stretch="NONE" StartupSize="CUSTOMSIZE" StartupSizeWidth="500")"
                   R"( StartupSizeHeight="300" PSCommunicationType="TCP" PSNode="127.0.0.1" PSPanelPort="1")"
                   R"( PSTimeOutConnect="3" PSLoginStartup="AUTO" PSLoginStartupError="T" PSLoginUser="operator")"
                   R"( PSLoginPwd="operator")",
                   R"(<OBJ clid="Form" Name="Main" Width="500" Height="300" FillColor="#00C000"/>)"));
    Program& program = session.Start({project.string()});
    // The message may show before the main window does, and as a plain top-level window: it has
    // no owner yet. So the main window is the other one.
    const auto dialog = session.WaitForWindow("Message");
    ASSERT_TRUE(dialog) << program.Output();
    std::optional<WindowInfo> window;
    ASSERT_TRUE(Session::WaitUntil([&] {
        for (const WindowInfo& w : session.Windows()) {
            if (w.id != dialog->id && !w.popup && w.rect.width > 50 && w.rect.height > 50) window = w;
        }
        return window.has_value();
    })) << program.Output();
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    ASSERT_TRUE(Session::WaitUntil([&] { return Now(session, *window).width < 600; }));
    const Rect main = Now(session, *window);
    const FormArea form = FindColorArea(session.Capture(*window), kGreen);
    ASSERT_TRUE(form.found);
    // Centred on the form's area of the window (the frameset), within a title bar's allowance.
    Rect box;
    const bool centred = Session::WaitUntil(
        [&] {
            box = Now(session, *dialog);
            return std::abs(box.CenterX() - (main.x + form.rect.CenterX())) <= 24 &&
                   std::abs(box.CenterY() - (main.y + form.rect.CenterY())) <= 24;
        },
        std::chrono::seconds(10));
    EXPECT_TRUE(centred) << box.x << "," << box.y << " " << box.width << "x" << box.height << " over " << main.x << ","
                         << main.y << " " << main.width << "x" << main.height;
    EXPECT_LE(box.Bottom(), main.Bottom());
}

TEST(DialogWindow, TheDialogsTitleFollowsTheFormsTitle) {
    Session session;
    const auto project = session.WriteFile(
        "title.xml", ProjectXml(R"(DefaultForm="Main" Stretch="NONE")",
                                R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#00C000")"
                                R"( Event='event OnInitialize() { root.OpenDialog("Dlg"); }'/>)" +
                                    std::string(kDialogForm)));
    Program& program = session.Start({project.string()});
    const auto dialog = session.WaitForWindow("Pump 1");
    ASSERT_TRUE(dialog) << program.Output();
    ASSERT_TRUE(WaitForColor(session, *dialog, kBlue)) << program.Output();
    const FormArea form = FindColorArea(session.Capture(*dialog), kBlue);
    ASSERT_TRUE(form.found);
    session.Click(*dialog, form.rect.x + 100, form.rect.y + 50);
    EXPECT_TRUE(WaitForTitle(session, *dialog, "Pump 2")) << TitleOf(session, *dialog);
}

TEST(DialogWindow, AButtonDisabledUnderThePointerLosesItsHoverColourAtOnceAndAfterThePointerLeaves) {
    // Two buttons of the theme's colours, both disabled by a click on the first; the second was
    // never under the pointer, so the first must end up looking the same.
    const char* disable = "event OnMouseUp(button) { parent.Once.Enabled = F; parent.Other.Enabled = F; }";
    for (const char* colours : {"", R"( FillColor="#0000C0" FillColorHover="#FF0000")"}) {
        SCOPED_TRACE(colours);
        Session session;
        const std::string button = R"( Top="20" Width="160" Height="60" Text="")" + std::string(colours);
        const auto project = session.WriteFile(
            "hover.xml", ProjectXml(R"(DefaultForm="Main" Stretch="NONE")",
                                    R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#00C000">)"
                                    R"(<OBJ clid="Button" Name="Once" Left="20")" +
                                        button + R"( Event=")" + XmlAttribute(disable) +
                                        R"("/><OBJ clid="Button" Name="Other" Left="200")" + button + "/></OBJ>"));
        Program& program = session.Start({project.string()});
        const auto window = WaitForMainWindow(session, program);
        ASSERT_TRUE(window) << program.Output();
        ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
        const FormArea form = FindColorArea(session.Capture(*window), kGreen);
        ASSERT_TRUE(form.found);
        const int x = form.rect.x + 100, y = form.rect.y + 50;
        // The pixels of a button's middle, the second button's taken 180 pixels to the right.
        const auto differing = [&] {
            const Image shot = session.Capture(*window);
            int count = 0;
            for (int dy = -20; dy < 20; ++dy)
                for (int dx = -60; dx < 60; ++dx)
                    count += shot.Pixel(x + dx, y + dy) != shot.Pixel(x + 180 + dx, y + dy) ? 1 : 0;
            return count;
        };
        session.MoveTo(*window, x, y);
        ASSERT_TRUE(Session::WaitUntil([&] { return differing() > 1000; })) << "no hover colour";
        session.Click(*window, x, y);
        EXPECT_TRUE(Session::WaitUntil([&] { return differing() == 0; }, std::chrono::seconds(10)))
            << differing() << " pixels differ while the pointer rests on the disabled button";
        session.MoveTo(*window, form.rect.x + 300, form.rect.y + 250);
        EXPECT_TRUE(Session::WaitUntil([&] { return differing() == 0; }, std::chrono::seconds(10)))
            << differing() << " pixels differ from the button never hovered";
    }
}

}  // namespace
}  // namespace systemtest
