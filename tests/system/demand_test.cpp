// Demand monitoring in the running program against our server on loopback: a Demand object
// connects as the demand service with its event connection, loads the master that comes with the
// server's initialize, whose settings its script reads.
#include <gtest/gtest.h>

#include <cstring>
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

TEST(Demand, AScriptReadsTheMasterThatComesWithTheServersInitialize) {
    Session session;
    schedulepeer::ScheduleServerPeer server;
    const std::string form =
        "event OnInitialize() {\n AddTag(\"$LAMP\"); WriteVal(\"$LAMP\", \"#0000C0\");\n"
        " Meter.PSCommunicationType = \"TCP\"; Meter.PSNode = \"127.0.0.1\"; Meter.PSPanelPort = " +
        std::to_string(server.Port()) + ";\n Meter.Connect(\"Demand1\");\n}";
    // The alarm threshold comes from the master the server sends.
    const std::string events =
        R"(event OnDemandInitialize(bStart, StartTime, CycleCount, DataCount, DateTime, Data, bEstimate, Estimate, Max) {
 var name = ""; this.GetDemandProperty("Name", name);
 var limit = 0; this.GetAlarmProperty(0, "AlarmValue2", limit);
 ::MsgBox("master " + name + "," + ::CStr(limit) + "," + ::CStr(CycleCount));
})";
    const auto project = session.WriteFile(
        "demand.xml",
        ProjectXml(R"(DefaultForm="Main" Stretch="NONE")",
                   R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#00C000" Event=")" +
                       XmlAttribute(form) +
                       R"("><OBJ clid="Label" Name="Lamp" Left="20" Top="20" Width="100" Height="60" Fill="T" )"
                       R"(FillColor="#0000C0" Bind="[FillColor]IN:$LAMP"/>)"
                       R"(<OBJ clid="Demand" Name="Meter" Left="200" Top="20" Width="150" Height="40" Event=")" +
                       XmlAttribute(events) + R"("/></OBJ>)"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window) << program.Output();
    ASSERT_TRUE(server.WaitEventConnection()) << program.Output();
    EXPECT_EQ(server.ClientKinds(), (std::vector<uint8_t>{12, 12}));
    ASSERT_TRUE(server.WaitRequests(u"Connect", 1)) << server.RequestNames();
    EXPECT_EQ(server.Requests(u"Connect")[0].FirstText(), u"Demand1");

    const std::string master =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT Name=\"Main feed\" TargetValue=\"500\">\n"
        "<ALARMS>\n<ALARM Name=\"High\" AlarmType=\"PERCENT\" AlarmValue=\"0.8\"></ALARM>\n</ALARMS>\n"
        "<PASTCACHES>\n</PASTCACHES>\n</ROOT>\n";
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
    ASSERT_TRUE(server.Push(Notification(u"OnDemandInitialize", init)));
    const std::optional<WindowInfo> box = WaitForMessageBox(session, program, "master Main feed,400,3");
    ASSERT_TRUE(box) << program.Output();
    session.Key("Return");
    ASSERT_TRUE(WaitGone(session, *box));
}

}  // namespace
}  // namespace systemtest
