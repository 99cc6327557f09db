// A "RemoteAlarmClient" in the running program, against an alarm server of ours on loopback that
// restarts: the next request from a script makes the link again once, with the subscription,
// and is sent once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/login_test_support.h"
#include "system/script_button.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

TEST(AlarmReconnect, AfterTheServerRestartsTheNextAckMakesTheLinkAgainOnce) {
    Session session;
    logintest::LoginPeer server;
    const std::string alarms =
        R"(<OBJ clid="RemoteAlarmClient" Name="A" Left="20" Top="100" Width="120" Height="40" AlarmServer="Alarms" )"
        R"(PSCommunicationType="TCP" PSNode="127.0.0.1" PSPanelPort=")" +
        std::to_string(server.Port()) + R"(" PSTimeOut="4" PSTimeOutConnect="3"/>)";
    // The first click connects and subscribes, the second acknowledges an alarm.
    const std::string script =
        "var a = parent.A; if (root.Title == \"subscribed TT\") { root.Title = \"ack \" + ::CStr(a.Ack(\"A7\")); } "
        "else { var conn = a.Connect(); var sub = a.SubscribeSummary(\"F\"); root.Title = \"subscribed \" + "
        "::CStr(conn) + "
        "::CStr(sub); }";
    const auto project = session.WriteFile("alarms.xml", ScriptButtonProject(alarms, script, "Title=\"start\""));
    Program& program = session.Start({project.string()});
    const auto button = WaitForRunButton(session, program);
    ASSERT_TRUE(button) << program.Output();
    ClickRun(session, *button);
    ASSERT_TRUE(WaitForTitle(session, button->window, "subscribed TT"))
        << TitleOf(session, button->window) << program.Output();
    ASSERT_TRUE(server.Peer().WaitEventConnections(1));

    // The server restarts: both connections end, the port listens on.
    server.Peer().CloseAllConnections();
    ASSERT_TRUE(server.Peer().WaitClosedConnections(2));
    ClickRun(session, *button);
    EXPECT_TRUE(WaitForTitle(session, button->window, "ack T")) << TitleOf(session, button->window) << program.Output();
    std::vector<std::u16string> names;
    for (const logintest::Request& r : server.Requests())
        if (r.name != u"KeepAlive") names.push_back(r.name);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Connect2", u"SubscribeSummary", u"Connect2", u"SubscribeSummary",
                                                  u"Ack"}));
}

}  // namespace
}  // namespace systemtest
