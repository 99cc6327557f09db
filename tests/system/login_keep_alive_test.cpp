// The login's keep-alive in the running program, against a login server of ours on loopback that
// sits on a keep-alive: a script's server call made meanwhile is answered over a new login,
// while the server still holds the keep-alive back.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "net/login_test_support.h"
#include "system/script_button.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

TEST(LoginKeepAlive, AServerCallIsAnsweredWhileTheServerSitsOnAKeepAlive) {
    Session session;
    tcptest::Gate gate;
    gate.Close();
    std::atomic<int> keepAlives{0};
    std::atomic<bool> hungOneAnswered{false};
    logintest::LoginPeer server;
    tcptest::GateOpener opener(gate);
    // The first keep-alive is held until the test ends; the later ones are answered at once.
    server.On(u"KeepAlive", [&](const logintest::Request& r) {
        if (++keepAlives == 1) {
            gate.Pass();
            hungOneAnswered = true;
        }
        return logintest::Accept(r);
    });
    // The first click logs in, the second asks the server to reload. A call that waited for the
    // hung keep-alive would wait for the whole 30 s receive time-out.
    const std::string script =
        "if (root.Title == \"login T\") { root.Title = \"reload \" + ::CStr(root.ReloadServer()); } "
        "else { root.Title = \"login \" + ::CStr(root.Login(0, 0)); }";
    const std::string rootAttributes =
        "Title=\"start\" PSCommunicationType=\"TCP\" PSNode=\"127.0.0.1\" PSPanelPort=\"" +
        std::to_string(server.Port()) + "\" PSTimeOut=\"30\" PSTimeOutConnect=\"3\" PSLoginUser=\"operator\"";
    const auto project = session.WriteFile("keepalive.xml", ScriptButtonProject("", script, rootAttributes));
    Program& program = session.Start({project.string()});
    const auto button = WaitForRunButton(session, program);
    ASSERT_TRUE(button) << program.Output();
    ClickRun(session, *button);
    ASSERT_TRUE(WaitForTitle(session, button->window, "login T"))
        << TitleOf(session, button->window) << program.Output();

    ASSERT_TRUE(server.WaitRequests(u"KeepAlive", 1)) << program.Output();
    ClickRun(session, *button);
    EXPECT_TRUE(WaitForTitle(session, button->window, "reload T"))
        << TitleOf(session, button->window) << program.Output();
    EXPECT_FALSE(hungOneAnswered.load()) << "the call waited for the keep-alive";
    EXPECT_EQ(server.Count(u"ReloadServer"), 1u);
    EXPECT_EQ(server.Count(u"Login"), 2u);
}

}  // namespace
}  // namespace systemtest
