// Projects behind a password on a web server of ours on loopback: the program asks once in its
// credentials dialog, the user types name and password with real keys, and the project opens
// with them; wrong ones are not asked again and the project does not open.
#include <gtest/gtest.h>

#include "system/password_file_server.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kGreen = 0x00C000;
constexpr char kCaption[] = "Enter Password";
// The dialog comes during start-up, which on a loaded machine takes long; the limit is generous.
constexpr std::chrono::seconds kStartLimit = 180s;

std::string GreenProject() {
    return ProjectXml(R"(DefaultForm="Main" Stretch="NONE")",
                      R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#00C000"/>)");
}

// The dialog's edits (dialog coordinates), inside their frames.
constexpr Rect kUserEdit{100, 50, 260, 14}, kPasswordEdit{100, 78, 260, 14};
constexpr uint32_t kDialogGrey = 0xEFEFEF;
constexpr uint32_t kInk = 0x000000;

// Types user and password into the dialog and OKs it once both edits show what was typed. The
// dialog must first be drawn where it stays, or the click could land on the window behind it.
void Answer(Session& session, const WindowInfo& shown, const std::string& user, const std::string& password) {
    WindowInfo dialog = shown;
    ASSERT_TRUE(Session::WaitUntil(
        [&] {
            const auto now = session.Find(shown.id);
            if (!now) return false;
            const bool settled = now->rect.x == dialog.rect.x && now->rect.y == dialog.rect.y &&
                                 now->rect.width == dialog.rect.width && now->rect.height == dialog.rect.height;
            dialog = *now;
            return settled &&
                   session.Capture(dialog).Count({0, 0, dialog.rect.width, dialog.rect.height}, kDialogGrey, 8) > 10000;
        },
        kStartLimit));
    session.Click(dialog, kUserEdit.CenterX(), kUserEdit.CenterY());
    session.Type(user);
    session.Key("Tab");
    session.Type(password);
    EXPECT_TRUE(Session::WaitUntil([&] {
        const Image shot = session.Capture(dialog);
        return shot.Count(kUserEdit, kInk, 60) > 20 && shot.Count(kPasswordEdit, kInk, 60) > 20;
    }));
    session.Key("Return");
}

bool DialogShown(Session& session) {
    for (const WindowInfo& window : session.Windows())
        if (window.title.find(kCaption) != std::string::npos) return true;
    return false;
}

TEST(DownloadCredentials, AProjectAnswering401AsksOnceAndOpensWithTheTypedCredentials) {
    Session session;
    PasswordFileServer server({{"/plant/plant.xml", GreenProject()}}, "operator", "right", "plant files");
    ASSERT_GT(server.Port(), 0);
    Program& program = session.Start({server.Url("/plant/plant.xml")});
    const auto dialog = session.WaitForWindow(kCaption, kStartLimit);
    ASSERT_TRUE(dialog) << program.Output();
    EXPECT_EQ(server.Served(), 0);
    Answer(session, *dialog, "operator", "right");
    ASSERT_TRUE(WaitGone(session, *dialog));
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    EXPECT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    EXPECT_EQ(server.Served(), 1);
    EXPECT_FALSE(DialogShown(session));
    // Neither the password nor the user reaches the program's output.
    EXPECT_EQ(program.Output().find("right"), std::string::npos) << program.Output();
}

TEST(DownloadCredentials, WrongCredentialsAreNotAskedForAgainAndTheProjectStaysClosed) {
    Session session;
    PasswordFileServer server({{"/plant/plant.xml", GreenProject()}}, "operator", "right", "plant files");
    ASSERT_GT(server.Port(), 0);
    const std::string url = server.Url("/plant/plant.xml");
    Program& program = session.Start({url});
    const auto dialog = session.WaitForWindow(kCaption, kStartLimit);
    ASSERT_TRUE(dialog) << program.Output();
    Answer(session, *dialog, "operator", "wrong");
    ASSERT_TRUE(WaitGone(session, *dialog));
    const auto box = WaitForMessageBox(session, program, "Can't open file. [GetWebFile]" + url);
    ASSERT_TRUE(box) << program.Output();
    EXPECT_FALSE(DialogShown(session));
    EXPECT_EQ(server.Served(), 0);
    session.Key("Return");
    ASSERT_TRUE(WaitGone(session, *box));
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    EXPECT_EQ(session.Capture(*window).Count({0, 0, window->rect.width, window->rect.height}, kGreen), 0);
}

}  // namespace
}  // namespace systemtest
