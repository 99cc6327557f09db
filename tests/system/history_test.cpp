// Historical data in the running program against our server on loopback: a HistoricalData
// object's script reads a range synchronously and asks for another one, whose data the server
// pushes on the event connection and the object raises as "OnRecvData".
#include <gtest/gtest.h>

#include <string>

#include "data/history_peer.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

using logintest::Accept;
using logintest::Request;

TEST(History, AScriptReadsARangeAndReceivesTheDataTheServerPushesLater) {
    Session session;
    logintest::LoginPeer server;
    server.On(u"ReadHistoricalData", [](const Request& r) {
        return Accept(r, {logintest::ValueBytes(CNValue(2.0)), logintest::ValueBytes(CNValue(0.0)),
                          logintest::ValueBytes(CNValue(42.5))});
    });
    const std::string form =
        "event OnInitialize() {\n History.PSCommunicationType = \"TCP\"; History.PSNode = \"127.0.0.1\";\n"
        " History.PSPanelPort = " +
        std::to_string(server.Port()) +
        ";\n History.Connect(); History.AddField(\"tank.level\");\n"
        " var count = 0; var times = 0; var data = 0;\n"
        " History.ReadHistoricalData(\"2026/01/10 10:00\", 1, \"2026/01/10 11:00\", 1, 100, count, times, "
        "data);\n"
        " Status.Text = \"read \" + ::CStr(count) + \",\" + ::CStr(data);\n"
        " History.RequestHistoricalData(\"2026/01/10 11:00\", 1, \"2026/01/10 12:00\", 1, 100, 7);\n}";
    const std::string events =
        "event OnRecvData(requestId, count, dateTime, data, bResult, errorString) {\n"
        " ::MsgBox(root.Main.Status.Text + \" pushed \" + ::CStr(requestId) + \",\" + ::CStr(data));\n}";
    const auto project = session.WriteFile(
        "history.xml",
        ProjectXml(R"(DefaultForm="Main" Stretch="NONE")",
                   R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" Event=")" + XmlAttribute(form) +
                       R"("><OBJ clid="Label" Name="Status" Left="20" Top="20" Width="300" Height="40"/>)"
                       R"(<OBJ clid="HistoricalData" Name="History" Left="20" Top="100" Width="150" Height="40" )"
                       R"(Event=")" +
                       XmlAttribute(events) + R"("/></OBJ>)"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window) << program.Output();
    ASSERT_TRUE(server.WaitRequests(u"RequestHistoricalData", 1)) << program.Output();
    const auto infos = server.Peer().ClientInfos();
    ASSERT_FALSE(infos.empty());
    EXPECT_EQ(infos[0][11], 2);  // the historical data service
    ASSERT_TRUE(server.Peer().WaitEventConnections(1)) << program.Output();
    EXPECT_EQ(dbpeer::Text(dbpeer::Items(server.Requests(u"ReadHistoricalData")[0])[1]), u"tank.level");

    ASSERT_TRUE(server.Peer().Push(historypeer::Pushed(7, 0, 1, {CNValue(1.0), CNValue(0.0), CNValue(99.0)})));
    const std::optional<WindowInfo> box = WaitForMessageBox(session, program, "read 2,42.5 pushed 7,99");
    ASSERT_TRUE(box) << program.Output();
    session.Key("Return");
    ASSERT_TRUE(WaitGone(session, *box));
}

}  // namespace
}  // namespace systemtest
