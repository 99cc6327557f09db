// Demand monitoring in the running program against our server on loopback: a Demand object
// connects as the demand service with its event connection, loads the master that comes with the
// server's initialize, whose settings its script reads, and turns a pushed value into a label's
// colour through a memory tag.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/value.h"
#include "net/packet_holder.h"
#include "net/value_wire.h"
#include "schedule/schedule_server_peer.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

using schedulepeer::Bytes;
using schedulepeer::Notification;
using schedulepeer::PutBytes;
using schedulepeer::PutU32;

Bytes ValueBytes(const CNValue& value) {
    CNPacketHolder holder;
    net::WriteWireValue(holder, value, false);
    const uint8_t* data = holder.GetBuffer(0);
    return data ? Bytes(data, data + holder.GetSize()) : Bytes();
}

void PutF64(Bytes& out, double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

// A form whose script points the Demand object "Meter" at the server and connects it, with a
// label "Lamp" whose fill follows the memory tag $S2 (blue at the start).
std::filesystem::path DemandProject(Session& session, uint16_t port, const std::string& meterEvents) {
    const std::string form =
        "event OnInitialize() {\n AddTag(\"$S2\"); WriteVal(\"$S2\", \"#0000C0\");\n"
        " Meter.PSCommunicationType = \"TCP\"; Meter.PSNode = \"127.0.0.1\"; Meter.PSPanelPort = " +
        std::to_string(port) + ";\n Meter.Connect(\"Demand1\");\n}";
    return session.WriteFile(
        "demand.xml",
        ProjectXml(R"(DefaultForm="Main" Stretch="NONE")",
                   R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#00C000" Event=")" +
                       XmlAttribute(form) +
                       R"("><OBJ clid="Label" Name="Lamp" Left="20" Top="20" Width="100" Height="60" Fill="T" )"
                       R"(FillColor="#0000C0" Bind="[FillColor]IN:$S2"/>)"
                       R"(<OBJ clid="Demand" Name="Meter" Left="200" Top="20" Width="150" Height="40" Event=")" +
                       XmlAttribute(meterEvents) + R"("/></OBJ>)"));
}

// The server's initialize: started, no start time, the master's text, three cycles counted.
Bytes InitializeNotification(const std::string& master) {
    CNValue counts;
    const uint32_t three[1] = {3};
    counts.SetDimensions(1, three);
    Bytes init;
    PutU32(init, 1);
    PutBytes(init, Bytes(8, 0));
    PutU32(init, static_cast<uint32_t>(master.size()));
    init.insert(init.end(), master.begin(), master.end());
    PutBytes(init, ValueBytes(counts));
    PutBytes(init, ValueBytes(CNValue(0.0)));
    PutBytes(init, ValueBytes(CNValue(450.0)));
    PutU32(init, 0);
    PutF64(init, 0);
    PutF64(init, 0);
    return Notification(u"OnDemandInitialize", init);
}

const std::string kMaster =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT Name=\"Main feed\" TargetValue=\"500\">\n"
    "<ALARMS>\n<ALARM Name=\"High\" AlarmType=\"PERCENT\" AlarmValue=\"0.8\"></ALARM>\n</ALARMS>\n"
    "<PASTCACHES>\n</PASTCACHES>\n</ROOT>\n";

// Waits for the connection as the demand service (main and event connections, kind 12).
testing::AssertionResult Connected(schedulepeer::ScheduleServerPeer& server, Program& program) {
    if (!server.WaitEventConnection()) return testing::AssertionFailure() << program.Output();
    if (server.ClientKinds() != std::vector<uint8_t>{12, 12}) return testing::AssertionFailure() << "client kinds";
    // Its own node: "Connect2".
    if (!server.WaitRequests(u"Connect2", 1)) return testing::AssertionFailure() << server.RequestNames();
    if (server.Requests(u"Connect2")[0].FirstText() != u"Demand1") return testing::AssertionFailure() << "service";
    return testing::AssertionSuccess();
}

TEST(Demand, AScriptReadsTheMasterThatComesWithTheServersInitialize) {
    Session session;
    schedulepeer::ScheduleServerPeer server;
    // The alarm threshold comes from the master the server sends.
    const std::string events =
        R"(event OnDemandInitialize(bStart, StartTime, CycleCount, DataCount, DateTime, Data, bEstimate, Estimate, Max) {
 var name = ""; this.GetDemandProperty("Name", name);
 var limit = 0; this.GetAlarmProperty(0, "AlarmValue2", limit);
 ::MsgBox("master " + name + "," + ::CStr(limit) + "," + ::CStr(CycleCount));
})";
    Program& program = session.Start({DemandProject(session, server.Port(), events).string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window) << program.Output();
    ASSERT_TRUE(Connected(server, program));

    ASSERT_TRUE(server.Push(InitializeNotification(kMaster)));
    const std::optional<WindowInfo> box = WaitForMessageBox(session, program, "master Main feed,400,3");
    ASSERT_TRUE(box) << program.Output();
    session.Key("Return");
    ASSERT_TRUE(WaitGone(session, *box));
}

TEST(Demand, APushedDemandValueTurnsTheBoundLabelRed) {
    Session session;
    schedulepeer::ScheduleServerPeer server;
    // The estimate that comes with the value decides the lamp's colour through its tag (script tags
    // belong to the object whose script added them).
    const std::string events =
        R"(event OnDemandValueChanged(DataCount, DateTime, Data, bEstimate, Estimate) {
 AddTag("$S2");
 if (bEstimate && Estimate > 400) WriteVal("$S2", "#C00000");
})";
    Program& program = session.Start({DemandProject(session, server.Port(), events).string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window) << program.Output();
    ASSERT_TRUE(WaitForColor(session, *window, 0x0000C0)) << program.Output();
    ASSERT_TRUE(Connected(server, program));
    ASSERT_TRUE(server.Push(InitializeNotification(kMaster)));

    Bytes changed;
    PutBytes(changed, ValueBytes(CNValue(2.0)));
    PutBytes(changed, ValueBytes(CNValue(0.0)));
    PutBytes(changed, ValueBytes(CNValue(420.0)));
    PutU32(changed, 1);
    PutF64(changed, 480.0);
    ASSERT_TRUE(server.Push(Notification(u"OnDemandValueChanged", changed)));
    EXPECT_TRUE(WaitForColor(session, *window, 0xC00000)) << program.Output();
}

// The master's file methods are the DemandMaster's: a script that calls one on a Demand is told
// the object has no such method, while the master's other methods work on the Demand's own master.
TEST(Demand, TheMastersFileMethodsAreNotADemandsOwn) {
    for (const char* method : {"LoadMaster", "SaveMaster", "LockMaster", "UnLockMaster"}) {
        SCOPED_TRACE(method);
        Session session;
        const std::string script =
            "event OnInitialize() {\n var cycle = 0; Meter.GetDemandProperty(\"CycleTime\", cycle);\n"
            " root.Title = \"cycle \" + ::CStr(cycle); root.UpdateTitle();\n Meter." +
            std::string(method) + "();\n root.Title = \"went on\"; root.UpdateTitle();\n}";
        const auto project = session.WriteFile(
            "refused.xml",
            ProjectXml(R"(DefaultForm="Main" Stretch="NONE")",
                       R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#00C000" Event=")" +
                           XmlAttribute(script) +
                           R"("><OBJ clid="Demand" Name="Meter" Left="200" Top="20" Width="150" Height="40"/></OBJ>)"));
        Program& program = session.Start({project.string()});
        const auto box = WaitForMessageBox(session, program, "Unable to Resolve Identifier");
        ASSERT_TRUE(box) << program.Output();
        EXPECT_NE(session.MessageBoxText(*box).find(std::string("Meter.") + method), std::string::npos)
            << session.MessageBoxText(*box);
        const auto window = WaitForMainWindow(session, program);
        ASSERT_TRUE(window);
        EXPECT_EQ(TitleOf(session, *window), "cycle 30");
    }
}

}  // namespace
}  // namespace systemtest
