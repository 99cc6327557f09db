// Historical data in the running program against our server on loopback: a HistoricalData
// object's script reads a range synchronously and asks for another one, whose data the server
// pushes on the event connection and the object raises as "OnRecvData"; a historical data graph
// reads its pen's data for its range and draws it.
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

TEST(History, AHistoricalDataGraphDrawsThePointsItReadsForItsRange) {
    constexpr uint32_t kGreen = 0x00C000;
    constexpr uint32_t kRed = 0xFF0000;
    Session session;
    logintest::LoginPeer server;
    // 10:10 at 20 % and 10:50 at 80 % of a range from 10:00 to 11:00 (UTC is the program's zone).
    server.On(u"ReadHistoricalData", [](const Request& r) {
        CNValue counts(2.0), times, values;
        times.SetArraySize(2);
        times.SetTimeAt(historypeer::Utc(2026, 1, 10, 10, 10), 0);
        times.SetTimeAt(historypeer::Utc(2026, 1, 10, 10, 50), 1);
        values.SetArraySize(2);
        values.SetNumberAt(20, 0);
        values.SetNumberAt(80, 1);
        return Accept(r, {logintest::ValueBytes(counts), logintest::ValueBytes(times), logintest::ValueBytes(values),
                          logintest::U32(0)});
    });
    const std::string form =
        "event OnInitialize() {\n History.PSCommunicationType = \"TCP\"; History.PSNode = \"127.0.0.1\";\n"
        " History.PSPanelPort = " +
        std::to_string(server.Port()) +
        ";\n History.AddPen(\"Level\", \"\", \"#FF0000\", \"analog\", \"periodic\", 0, 100, 0, 100, "
        "\"tank.level\");\n"
        " History.SetTimeRange(\"2026/01/10 10:00\", \"2026/01/10 11:00\");\n History.Refresh();\n}";
    const auto project = session.WriteFile(
        "history-graph.xml",
        ProjectXml(R"(DefaultForm="Main" Stretch="NONE")",
                   R"(<OBJ clid="Form" Name="Main" Width="500" Height="300" FillColor="#00C000" Event=")" +
                       XmlAttribute(form) +
                       R"("><OBJ clid="HistoricalDataGraph" Name="History" Left="20" Top="20" Width="400" )"
                       R"(Height="200" SpaceX="0" SpaceY="0" Fill="T" FillColor="#FFFFFF" GridLineX="F" GridLineY="F" )"
                       R"(GridLineBound="F" ShowScaleX="F" ShowScaleY="F" ShowRangeController="F" ProbeData="F" )"
                       R"(Probe="NONE"/></OBJ>)"));
    Program& program = session.Start({project.string()}, {"TZ=UTC"});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window) << program.Output();
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    const Rect area = FindColorArea(session.Capture(*window), kGreen).rect;
    const Rect graph{area.x + 20, area.y + 20, 400, 200};
    ASSERT_TRUE(Session::WaitUntil([&] { return session.Capture(*window).Count(graph, kRed, 60) > 150; }))
        << program.Output() << server.Count(u"ReadHistoricalData");
    const Image shown = session.Capture(*window);
    EXPECT_GT(shown.Count({graph.x + 70, graph.y + 100, 130, 100}, kRed, 60), 40);  // lower left
    EXPECT_GT(shown.Count({graph.x + 200, graph.y, 130, 100}, kRed, 60), 40);       // upper right
    EXPECT_EQ(shown.Count({graph.x, graph.y, 60, 200}, kRed, 60), 0);               // nothing before 10:10
    const auto items = dbpeer::Items(server.Requests(u"ReadHistoricalData").at(0));
    EXPECT_EQ(dbpeer::Text(items[4]), u"2026/01/10 10:00:00");
}

}  // namespace
}  // namespace systemtest
