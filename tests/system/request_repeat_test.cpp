// Requests of service objects in the running program against our loopback servers: a reply that
// arrives damaged fails the script's call and the request reached the server once; after the
// server closed its connections, as a restarting server does, the next "FileTransfer.SendFile"
// connects again once and the file arrives; a keep-alive the server hangs on holds up neither a
// request nor "DisConnect" of a "ScheduleMaster", nor of a "RemoteAlarmClient".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/file_server_peer.h"
#include "net/login_test_support.h"
#include "schedule/schedule_server_peer.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kFirst = 0x00C000;   // the first button
constexpr uint32_t kSecond = 0x0000C0;  // the second
constexpr uint32_t kThird = 0xC00000;   // the third

struct ButtonSpec {
    uint32_t colour;
    std::string script;  // the body of its OnMouseUp
};

// The names of the requests the server has had, for a failure's message.
std::string RequestNames(logintest::LoginPeer& server) {
    std::string names;
    for (const logintest::Request& r : server.Requests()) names += platform::String(r.name).ToUtf8() + " ";
    return names;
}

std::string HexColour(uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", rgb);
    return text;
}

// A white form with the object and a row of coloured buttons, each running its script and then
// showing the title the script set; rootAttributes are added to the root's.
std::string Project(const std::string& objectXml, const std::vector<ButtonSpec>& buttons,
                    const std::string& rootAttributes = "") {
    std::string body = R"(<OBJ clid="Form" Name="Main" Width="520" Height="200" FillColor="#FFFFFF">)" + objectXml;
    int left = 20;
    for (const ButtonSpec& b : buttons) {
        body += R"(<OBJ clid="Button" Name="B)" + std::to_string(left) + R"(" Left=")" + std::to_string(left) +
                R"(" Top="100" Width="140" Height="60" Text="Run" FillColor=")" + HexColour(b.colour) + R"(" Event=")" +
                XmlAttribute("event OnMouseUp(button) { " + b.script + " root.UpdateTitle(); }") + R"("/>)";
        left += 160;
    }
    return ProjectXml(R"(DefaultForm="Main" Stretch="NONE" Title="Start" )" + rootAttributes, body + "</OBJ>");
}

// Script lines aiming the object at a loopback server with the receive time-out given.
std::string AimAt(const std::string& object, uint16_t port, int timeOut = 5) {
    return object + ".PSCommunicationType = \"TCP\"; " + object + ".PSNode = \"127.0.0.1\"; " + object +
           ".PSPanelPort = " + std::to_string(port) + "; " + object + ".PSTimeOut = " + std::to_string(timeOut) + "; ";
}

void Click(Session& session, const WindowInfo& window, uint32_t colour) {
    const FormArea button = FindColorArea(session.Capture(window), colour);
    ASSERT_TRUE(button.found) << HexColour(colour);
    session.Click(window, button.rect.CenterX(), button.rect.CenterY());
}

// The number after the prefix in the title; -1 when the title does not start with it.
double NumberAfter(const std::string& title, const std::string& prefix) {
    if (title.rfind(prefix, 0) != 0) return -1;
    return std::atof(title.c_str() + prefix.size());
}

TEST(RequestRepeat, AnInsertWhoseReplyArrivesWithABadCrcReachesTheServerOnceAndTheCallFails) {
    Session session;
    logintest::LoginPeer server;
    server.On(u"ExecuteSQL", [](const logintest::Request& r) {
        logintest::Reply reply = logintest::Accept(r);
        reply.bytes.back() ^= 0xFF;  // the CRC no longer matches: the row is in, the answer damaged
        return reply;
    });
    const std::string script = "var db = parent.Db; " + AimAt("db", server.Port()) +
                               "var linked = db.Connect(\"plantdb\"); "
                               "var ok = db.ExecuteSQL(\"INSERT INTO Tank VALUES ('North', 12.5)\"); "
                               "root.Title = \"connect \" + ::CStr(linked) + \" insert \" + ::CStr(ok) + \" \" + "
                               "db.GetLastError();";
    const auto project = session.WriteFile(
        "crc.xml", Project(R"(<OBJ clid="RemoteQueryDB" Name="Db" Left="20" Top="20" Width="120" Height="40"/>)",
                           {{kFirst, script}}));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kFirst)) << program.Output();
    Click(session, *window, kFirst);
    ASSERT_TRUE(Session::WaitUntil([&] { return TitleOf(session, *window).rfind("connect T insert F ", 0) == 0; }))
        << TitleOf(session, *window) << program.Output();
    EXPECT_GT(TitleOf(session, *window).size(), std::string("connect T insert F ").size()) << "the failure has a text";
    EXPECT_EQ(server.Count(u"ExecuteSQL"), 1u);
    EXPECT_EQ(server.Count(u"OpenServer"), 1u);
    EXPECT_EQ(server.Count(u"Login"), 0u);
}

TEST(RequestRepeat, AfterTheServerRestartedTheNextSendFileConnectsOnceAndTheFileArrives) {
    Session session;
    filepeer::FileServerPeer server;
    const std::string local = session.WriteFile("recipe.txt", "flow=12").string();
    const std::string send = "var ft = parent.Files; " + AimAt("ft", server.Port()) +
                             "var linked = ft.Connect(\"Files1\"); var ok = ft.SendFile(\"" + local +
                             "\", \"first.txt\"); root.Title = \"first \" + ::CStr(linked) + ::CStr(ok) + \" \" + "
                             "ft.GetLastError();";
    const std::string again = "var ft = parent.Files; var ok = ft.SendFile(\"" + local +
                              "\", \"second.txt\"); root.Title = \"second \" + ::CStr(ok) + \" \" + "
                              "ft.GetLastError();";
    const auto project = session.WriteFile(
        "files.xml", Project(R"(<OBJ clid="FileTransfer" Name="Files" Left="20" Top="20" Width="120" Height="40"/>)",
                             {{kFirst, send}, {kSecond, again}}));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kFirst)) << program.Output();
    Click(session, *window, kFirst);
    ASSERT_TRUE(WaitForTitle(session, *window, "first TT ")) << TitleOf(session, *window) << program.Output();
    EXPECT_EQ(server.File(u"first.txt"), "flow=12");

    // The server goes down and comes back: every connection it had is gone, the port answers.
    tcptest::PanelServerPeer& peer = server.Peer().Peer();
    const size_t connections = peer.ClientInfos().size();
    peer.CloseAllConnections();
    ASSERT_TRUE(peer.WaitClosedConnections(connections));

    Click(session, *window, kSecond);
    ASSERT_TRUE(WaitForTitle(session, *window, "second T ")) << TitleOf(session, *window) << program.Output();
    EXPECT_EQ(server.File(u"second.txt"), "flow=12");
    EXPECT_EQ(server.Count(u"SendFile"), 2u);
    EXPECT_EQ(server.Count(u"Connect") + server.Count(u"Connect2"), 2u);  // one new connect, no more
}

TEST(RequestRepeat, AKeepAliveTheServerHangsOnHoldsUpNeitherARequestNorDisConnect) {
    Session session;
    schedulepeer::ScheduleServerPeer server;
    server.Hang(u"KeepAlive");
    // A time-out of 30 s: a request that waited for the hung keep-alive would take that long.
    const std::string connect = "var m = parent.Master; " + AimAt("m", server.Port(), 30) +
                                "root.Title = \"connected \" + ::CStr(m.Connect(\"Schedules\"));";
    const std::string save =
        "var m = parent.Master; var t0 = ::GetTickTime(); var ok = m.SaveMaster(); "
        "root.Title = \"saved \" + ::CStr(ok) + \" \" + ::CStr(::GetTickTime() - t0);";
    const std::string disconnect =
        "var m = parent.Master; var t0 = ::GetTickTime(); m.DisConnect(); "
        "root.Title = \"disconnected \" + ::CStr(::GetTickTime() - t0);";
    const auto project = session.WriteFile(
        "hung.xml", Project(R"(<OBJ clid="ScheduleMaster" Name="Master" Left="20" Top="20" Width="120" Height="40"/>)",
                            {{kFirst, connect}, {kSecond, save}, {kThird, disconnect}}));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kFirst)) << program.Output();
    Click(session, *window, kFirst);
    ASSERT_TRUE(WaitForTitle(session, *window, "connected T")) << TitleOf(session, *window) << program.Output();

    // The keep-alive goes out after its interval and the server never answers it.
    ASSERT_TRUE(server.WaitRequests(u"KeepAlive", 1)) << server.RequestNames();
    Click(session, *window, kSecond);
    ASSERT_TRUE(Session::WaitUntil([&] { return NumberAfter(TitleOf(session, *window), "saved T ") >= 0; }))
        << TitleOf(session, *window) << program.Output();
    const double saveMs = NumberAfter(TitleOf(session, *window), "saved T ");
    // Well within the request's own 30 s; the margin is for a loaded machine.
    EXPECT_LT(saveMs, 10000) << TitleOf(session, *window);
    EXPECT_EQ(server.Count(u"SaveMaster"), 1u);

    // The next keep-alive hangs on the link the request opened; "DisConnect" does not wait for it.
    ASSERT_TRUE(server.WaitRequests(u"KeepAlive", server.Count(u"KeepAlive") + 1)) << server.RequestNames();
    Click(session, *window, kThird);
    ASSERT_TRUE(Session::WaitUntil([&] { return NumberAfter(TitleOf(session, *window), "disconnected ") >= 0; }))
        << TitleOf(session, *window) << program.Output();
    // Within 100 ms on an idle machine; ten times that allows for a loaded one.
    EXPECT_LT(NumberAfter(TitleOf(session, *window), "disconnected "), 1000) << TitleOf(session, *window);
}

TEST(RequestRepeat, AnAlarmKeepAliveTheServerHangsOnHoldsUpNeitherARequestNorDisConnect) {
    Session session;
    // The alarm link keeps itself alive only while the project is logged in, at a server of its own.
    logintest::LoginPeer login;
    logintest::LoginPeer server;
    server.On(u"KeepAlive", [](const logintest::Request&) { return logintest::Reply{}; });
    const std::string rootAttributes = "PSCommunicationType=\"TCP\" PSNode=\"127.0.0.1\" PSPanelPort=\"" +
                                       std::to_string(login.Port()) +
                                       "\" PSTimeOut=\"5\" PSTimeOutConnect=\"3\" PSLoginUser=\"operator\"";
    // A time-out of 30 s: a request that waited for the hung keep-alive would take that long.
    const std::string alarms =
        R"(<OBJ clid="RemoteAlarmClient" Name="A" Left="20" Top="20" Width="120" Height="40" AlarmServer="Alarms" )"
        R"(PSCommunicationType="TCP" PSNode="127.0.0.1" PSPanelPort=")" +
        std::to_string(server.Port()) + R"(" PSTimeOut="30" PSTimeOutConnect="3"/>)";
    const std::string connect =
        "var in = root.Login(0, 0); var a = parent.A; var conn = a.Connect(); var sub = a.SubscribeSummary(\"F\"); "
        "root.Title = \"subscribed \" + ::CStr(in) + ::CStr(conn) + ::CStr(sub);";
    const std::string ack =
        "var a = parent.A; var t0 = ::GetTickTime(); var ok = a.Ack(\"A7\"); "
        "root.Title = \"acked \" + ::CStr(ok) + \" \" + ::CStr(::GetTickTime() - t0);";
    const std::string disconnect =
        "var a = parent.A; var t0 = ::GetTickTime(); a.DisConnect(); "
        "root.Title = \"disconnected \" + ::CStr(::GetTickTime() - t0);";
    const auto project = session.WriteFile(
        "hung_alarms.xml", Project(alarms, {{kFirst, connect}, {kSecond, ack}, {kThird, disconnect}}, rootAttributes));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kFirst)) << program.Output();
    Click(session, *window, kFirst);
    ASSERT_TRUE(WaitForTitle(session, *window, "subscribed TTT")) << TitleOf(session, *window) << program.Output();

    // The keep-alive goes out after its interval and the server never answers it.
    ASSERT_TRUE(server.WaitRequests(u"KeepAlive", 1)) << RequestNames(server);
    Click(session, *window, kSecond);
    ASSERT_TRUE(Session::WaitUntil([&] { return NumberAfter(TitleOf(session, *window), "acked T ") >= 0; }))
        << TitleOf(session, *window) << program.Output();
    // Well within the request's own 30 s; the margin is for a loaded machine.
    EXPECT_LT(NumberAfter(TitleOf(session, *window), "acked T "), 10000) << TitleOf(session, *window);
    EXPECT_EQ(server.Count(u"Ack"), 1u);

    // The next keep-alive hangs on the link the request made; "DisConnect" does not wait for it.
    ASSERT_TRUE(server.WaitRequests(u"KeepAlive", server.Count(u"KeepAlive") + 1)) << RequestNames(server);
    Click(session, *window, kThird);
    ASSERT_TRUE(Session::WaitUntil([&] { return NumberAfter(TitleOf(session, *window), "disconnected ") >= 0; }))
        << TitleOf(session, *window) << program.Output();
    // Within 100 ms on an idle machine; ten times that allows for a loaded one.
    EXPECT_LT(NumberAfter(TitleOf(session, *window), "disconnected "), 1000) << TitleOf(session, *window);
}

}  // namespace
}  // namespace systemtest
