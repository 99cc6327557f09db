// Service objects in the running program take their panel server from the project: one left
// at its inherit values talks to the server named only on the project root, one whose element
// in the project file names its own server talks to that one (and says so: "Connect2" for the
// schedule service, the inherited flag 0 in the remote DAO's open request). Each project holds
// both kinds of object and two loopback servers, the root's and the own one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/remote_db_peer.h"
#include "schedule/schedule_server_peer.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

// The root's attributes naming the server on port; short time-outs.
std::string RootServer(uint16_t port) {
    return "DefaultForm=\"Main\" Stretch=\"NONE\" PSNode=\"127.0.0.1\" PSPanelPort=\"" + std::to_string(port) +
           "\" PSTimeOut=\"4\" PSTimeOutConnect=\"4\"";
}

// An object element's own server settings as project file attributes.
std::string OwnServer(uint16_t port) {
    return "PSCommunicationType=\"TCP\" PSNode=\"127.0.0.1\" PSPanelPort=\"" + std::to_string(port) +
           "\" PSTimeOut=\"7\" PSTimeOutConnect=\"4\"";
}

// A form running the script at initialize, holding an inheriting and an own-server object of
// the class.
std::filesystem::path TwoObjectProject(Session& session, const std::string& classId, uint16_t rootPort,
                                       uint16_t ownPort, const std::string& script) {
    return session.WriteFile(
        "service.xml",
        ProjectXml(RootServer(rootPort),
                   R"(<OBJ clid="Form" Name="Main" Width="400" Height="200" FillColor="#00C000" Event=")" +
                       XmlAttribute(script) + R"("><OBJ clid=")" + classId +
                       R"(" Name="Inherit" Left="10" Top="10" Width="150" Height="40"/><OBJ clid=")" + classId +
                       R"(" Name="Own" Left="10" Top="60" Width="150" Height="40" )" + OwnServer(ownPort) +
                       "/></OBJ>"));
}

TEST(ServiceSettings, AScheduleMasterConnectsToTheRootsServerOrToTheOneItsElementNames) {
    Session session;
    schedulepeer::ScheduleServerPeer rootServer;
    schedulepeer::ScheduleServerPeer ownServer;
    const std::string script = R"(event OnInitialize() {
 var a = "no"; if (Inherit.Connect("Schedules")) { if (Inherit.SaveMaster()) a = "yes"; }
 var b = "no"; if (Own.Connect("Other")) { if (Own.SaveMaster()) b = "yes"; }
 ::MsgBox("masters " + a + "," + b + "," + Inherit.GetLastError() + Own.GetLastError() + "," + ::CStr(Own.PSTimeOut) + "," + Own.PSNode + "," + ::CStr(Inherit.PSTimeOut));
})";
    Program& program = session.Start(
        {TwoObjectProject(session, "ScheduleMaster", rootServer.Port(), ownServer.Port(), script).string()});
    ASSERT_TRUE(WaitForMainWindow(session, program)) << program.Output();
    ASSERT_TRUE(WaitForMessageBox(session, program, "masters yes,yes,,7,127.0.0.1,-1"))
        << program.Output() << rootServer.RequestNames() << " / " << ownServer.RequestNames();

    const auto inherited = rootServer.Requests(u"Connect");
    ASSERT_EQ(inherited.size(), 1u) << rootServer.RequestNames();
    EXPECT_EQ(inherited[0].FirstText(), u"Schedules");
    EXPECT_EQ(rootServer.Count(u"Connect2"), 0u);
    EXPECT_EQ(rootServer.Count(u"SaveMaster"), 1u);

    const auto own = ownServer.Requests(u"Connect2");
    ASSERT_EQ(own.size(), 1u) << ownServer.RequestNames();
    EXPECT_EQ(own[0].FirstText(), u"Other");
    EXPECT_EQ(ownServer.Count(u"Connect"), 0u);
    EXPECT_EQ(ownServer.Count(u"SaveMaster"), 1u);
}

TEST(ServiceSettings, ARemoteQueryDbOpensItsDatabaseOnTheRootsServerOrOnTheOneItsElementNames) {
    Session session;
    logintest::LoginPeer rootServer;
    logintest::LoginPeer ownServer;
    const std::string script = R"(event OnInitialize() {
 var a = "no"; if (Inherit.Connect("plantdb")) { if (Inherit.ExecuteSQL("UPDATE t SET a = 1", 0)) a = "yes"; }
 var b = "no"; if (Own.Connect("otherdb")) { if (Own.ExecuteSQL("UPDATE t SET a = 2", 0)) b = "yes"; }
 ::MsgBox("queries " + a + "," + b + "," + Inherit.GetLastError() + Own.GetLastError());
})";
    Program& program = session.Start(
        {TwoObjectProject(session, "RemoteQueryDB", rootServer.Port(), ownServer.Port(), script).string()});
    ASSERT_TRUE(WaitForMainWindow(session, program)) << program.Output();
    ASSERT_TRUE(WaitForMessageBox(session, program, "queries yes,yes,")) << program.Output();

    // Each server saw one object's open and statement, and only that one.
    const struct {
        logintest::LoginPeer& server;
        std::u16string database;
        std::u16string statement;
    } expected[] = {{rootServer, u"plantdb", u"UPDATE t SET a = 1"}, {ownServer, u"otherdb", u"UPDATE t SET a = 2"}};
    for (const auto& e : expected) {
        const auto open = e.server.Requests(u"OpenServer");
        ASSERT_EQ(open.size(), 1u);
        EXPECT_EQ(dbpeer::Text(dbpeer::Items(open[0])[0]), e.database);
        const auto statements = e.server.Requests(u"ExecuteSQL");
        ASSERT_EQ(statements.size(), 1u);
        EXPECT_EQ(dbpeer::Text(dbpeer::Items(statements[0])[0]), e.statement);
    }
}

TEST(ServiceSettings, ARemoteDaoTellsTheServerWhetherItUsesTheRootsServerList) {
    Session session;
    logintest::LoginPeer rootServer;
    logintest::LoginPeer ownServer;
    const std::string script = R"(event OnInitialize() {
 var a = "no"; if (Inherit.Connect("/data/plant.mdb")) a = "yes";
 var b = "no"; if (Own.Connect("/data/other.mdb")) b = "yes";
 ::MsgBox("daos " + a + "," + b + "," + Inherit.GetLastError() + Own.GetLastError());
})";
    Program& program =
        session.Start({TwoObjectProject(session, "RemoteDAO", rootServer.Port(), ownServer.Port(), script).string()});
    ASSERT_TRUE(WaitForMainWindow(session, program)) << program.Output();
    ASSERT_TRUE(WaitForMessageBox(session, program, "daos yes,yes,")) << program.Output();

    // The open request: inherited flag, open mode 1 (database), the path.
    const struct {
        logintest::LoginPeer& server;
        uint32_t inherited;
        std::u16string path;
    } expected[] = {{rootServer, 1, u"/data/plant.mdb"}, {ownServer, 0, u"/data/other.mdb"}};
    for (const auto& e : expected) {
        const auto open = e.server.Requests(u"Connect");
        ASSERT_EQ(open.size(), 1u);
        const auto items = dbpeer::Items(open[0]);
        ASSERT_GE(items.size(), 3u);
        EXPECT_EQ(dbpeer::U32(items[0]), e.inherited) << platform::String(e.path).ToUtf8();
        EXPECT_EQ(dbpeer::U32(items[1]), 1u);
        EXPECT_EQ(dbpeer::Text(items[2]), e.path);
    }
}

TEST(ServiceSettings, HistoricalDataOpensWithConnectOnTheRootsServerAndWithConnect2OnItsOwn) {
    Session session;
    logintest::LoginPeer rootServer;
    logintest::LoginPeer ownServer;
    const std::string script = R"(event OnInitialize() {
 var a = "no"; if (Inherit.Connect()) a = "yes";
 var b = "no"; if (Own.Connect()) b = "yes";
 ::MsgBox("histories " + a + "," + b + "," + Inherit.GetLastError() + Own.GetLastError());
})";
    Program& program = session.Start(
        {TwoObjectProject(session, "HistoricalData", rootServer.Port(), ownServer.Port(), script).string()});
    ASSERT_TRUE(WaitForMainWindow(session, program)) << program.Output();
    ASSERT_TRUE(WaitForMessageBox(session, program, "histories yes,yes,")) << program.Output();
    EXPECT_EQ(rootServer.Count(u"Connect"), 1u);
    EXPECT_EQ(rootServer.Count(u"Connect2"), 0u);
    EXPECT_EQ(ownServer.Count(u"Connect2"), 1u);
    EXPECT_EQ(ownServer.Count(u"Connect"), 0u);
}

// Every other service object left at its inherit values connects to the root's server with
// "Connect" and its service name, as its own client kind.
TEST(ServiceSettings, EveryServiceObjectWithoutSettingsOfItsOwnConnectsToTheRootsServer) {
    Session session;
    schedulepeer::ScheduleServerPeer server;
    const struct {
        const char* classId;
        const char* name;
        uint8_t kind;
    } objects[] = {
        {"DayReportClient", "DayClient", 8}, {"DayReportGrid", "DayGrid", 8}, {"SummaryReportGrid", "SummaryGrid", 15},
        {"FileTransfer", "Files", 5},        {"DemandMaster", "Masters", 12}, {"Demand", "Meter", 12},
        {"Scheduler", "Sched", 10},          {"ScheduleMaster", "Master", 10}};
    std::string elements, script = "event OnInitialize() {\n var r = \"\";\n";
    int top = 10;
    for (const auto& o : objects) {
        elements += std::string("<OBJ clid=\"") + o.classId + "\" Name=\"" + o.name + "\" Left=\"10\" Top=\"" +
                    std::to_string(top) + "\" Width=\"150\" Height=\"30\"/>";
        top += 35;
        script += std::string(" var ") + o.name + "Ok = \"0\"; if (" + o.name + ".Connect(\"" + o.name +
                  "Service\")) " + o.name + "Ok = \"1\"; r = r + " + o.name + "Ok;\n";
    }
    script += " ::MsgBox(\"connected \" + r);\n}";
    const auto project = session.WriteFile(
        "services.xml",
        ProjectXml(RootServer(server.Port()),
                   R"(<OBJ clid="Form" Name="Main" Width="400" Height="320" FillColor="#00C000" Event=")" +
                       XmlAttribute(script) + "\">" + elements + "</OBJ>"));
    Program& program = session.Start({project.string()});
    ASSERT_TRUE(WaitForMainWindow(session, program)) << program.Output();
    ASSERT_TRUE(WaitForMessageBox(session, program, "connected 11111111")) << program.Output() << server.RequestNames();

    std::vector<std::u16string> services;
    for (const auto& r : server.Requests(u"Connect")) services.push_back(r.FirstText());
    std::vector<uint8_t> kinds = server.ClientKinds();
    for (const auto& o : objects) {
        const platform::String service = platform::String::FromUtf8(std::string(o.name) + "Service");
        EXPECT_EQ(std::count(services.begin(), services.end(), std::u16string(service.view())), 1) << o.name;
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), o.kind), kinds.end()) << o.name;
    }
    EXPECT_EQ(server.Count(u"Connect2"), 0u);
}

}  // namespace
}  // namespace systemtest
