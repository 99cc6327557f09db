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

std::string GreenProject() {
    return ProjectXml(R"(DefaultForm="Main" Stretch="NONE")",
                      R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#00C000"/>)");
}

// Types user and password into the dialog (the user edit has the focus when it opens) and OKs it.
void Answer(Session& session, const WindowInfo& dialog, const std::string& user, const std::string& password) {
    // A click on the text above the edits gives the dialog the keyboard focus and moves nothing.
    session.Click(dialog, 12, 12);
    session.Type(user);
    session.Key("Tab");
    session.Type(password);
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
    const auto dialog = session.WaitForWindow(kCaption);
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
    const auto dialog = session.WaitForWindow(kCaption);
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
