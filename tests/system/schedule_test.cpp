// Schedules in the running program against our schedule server on loopback: a form's script
// builds a master, saves it to the server and loads it back, finds a group's pattern on a date
// and writes the day's execute file, which the test reads; a Scheduler follows the server's
// pushed notifications as script events and sends manual controls.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "schedule/schedule_server_peer.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

using schedulepeer::Bytes;
using schedulepeer::Notification;
using schedulepeer::PutText;
using schedulepeer::PutU32;

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program's drive C with its folder Schedule, and a file below it once it holds the text.
struct DriveC {
    explicit DriveC(const Session& session) : root(session.Home() / ".local/share/trellane-browser/drives/c") {
        std::filesystem::create_directories(root / "Schedule");
    }
    bool WaitFor(const std::string& file, const std::string& text) const {
        return Session::WaitUntil([&] { return ReadText(root / file).find(text) != std::string::npos; });
    }
    std::filesystem::path root;
};

// Waits for the message box that shows the text and answers it.
void Answer(Session& session, Program& program, const std::string& text) {
    const std::optional<WindowInfo> box = WaitForMessageBox(session, program, text);
    ASSERT_TRUE(box) << text << "\n" << program.Output();
    session.Key("Return");
    ASSERT_TRUE(WaitGone(session, *box));
}

// Script lines pointing an object at the server: its own node, so it connects with "Connect2".
std::string PointAtServer(const std::string& object, uint16_t port) {
    return object + ".PSCommunicationType = \"TCP\"; " + object + ".PSNode = \"127.0.0.1\"; " + object +
           ".PSPanelPort = " + std::to_string(port) + ";\n";
}

TEST(Schedules, AScriptBuildsAMasterExchangesItAndWritesTheExecuteFileOfADay) {
    Session session;
    const DriveC drive(session);
    schedulepeer::ScheduleServerPeer server;
    const std::string script = "event OnInitialize() {\n var m = Master;\n" + PointAtServer("m", server.Port()) + R"(
 m.AddDevice(); m.SetDeviceProperty(0, "Name", "Pump");
 m.AddCalendar("Plant"); m.SetSpecialDay(0, #2024/03/20#, 1, "service");
 m.AddGroup("Lights"); m.SetGroupProperty(0, "Calendar", "Plant"); m.AddGroupDevice(0, 1);
 m.AddPattern(0, "Weekdays"); m.SetPatternProperty(0, 0, "CdType", 1); m.SetPatternProperty(0, 0, "CdWeek", 62);
 m.AddTask(0, 0); m.SetTaskProperty(0, 0, 0, "Start", 28800); m.SetTaskProperty(0, 0, 0, "End", 61230);
 m.AddPattern(0, "Service day"); m.SetPatternProperty(0, 1, "CdType", 2); m.SetPatternProperty(0, 1, "CdSpecial", 1);
 var saved = "no"; var loaded = "no";
 if (m.Connect("Schedules")) { if (m.SaveMaster()) saved = "yes"; }
 m.DelGroup(0);
 if (m.LoadMaster()) loaded = "yes";
 var index = -1; var name = ""; var colour = "";
 m.GetTargetPattern(0, #2024/03/16#, index, name, colour);
 var weekday = ""; m.GetTargetPattern(0, #2024/03/15#, index, weekday, colour);
 m.MakeExecute(#2024/03/15 12:00:00#);
 ::MsgBox("master " + saved + "," + loaded + "," + ::CStr(m.GetGroupCount()) + "," + name + "," + weekday + "," + colour + "," + m.GetLastError());
})";
    const auto project = session.WriteFile(
        "schedules.xml",
        ProjectXml("DefaultForm=\"Main\"",
                   "<OBJ clid=\"Form\" Name=\"Main\" Width=\"400\" Height=\"200\" FillColor=\"#00C000\" Event=\"" +
                       XmlAttribute(script) +
                       "\"><OBJ clid=\"ScheduleMaster\" Name=\"Master\" Left=\"10\" Top=\"10\" "
                       "Width=\"150\" Height=\"40\"/></OBJ>"));
    Program& program = session.Start({project.string()});
    ASSERT_TRUE(WaitForMainWindow(session, program)) << program.Output();
    ASSERT_TRUE(WaitForMessageBox(session, program, "master yes,yes,1,,Weekdays,#FFFFFF,")) << program.Output();

    const Bytes saved = server.Master();
    const std::string master(saved.begin(), saved.end());
    EXPECT_NE(master.find("<DEVICE DeviceId=\"1\" Name=\"Pump\""), std::string::npos) << master;
    EXPECT_NE(master.find("<DAY Date=\"2024/03/20\" DayNo=\"1\" Comment=\"service\"></DAY>"), std::string::npos);
    EXPECT_EQ(server.ClientKinds(), std::vector<uint8_t>{10});

    const std::string day = ReadText(drive.root / "Schedule/SC20240315.xml");
    EXPECT_NE(day.find("<GROUP GroupId=\"1\" Name=\"Lights\""), std::string::npos) << day;
    EXPECT_NE(day.find("<DEVICE DeviceId=\"1\"></DEVICE>"), std::string::npos);
    EXPECT_NE(day.find("<TASK Type=\"BAR\" Start=\"2024/03/15 08:00:00\" End=\"2024/03/15 17:00:00\" Done1=\"F\" "
                       "Done2=\"F\"></TASK>"),
              std::string::npos)
        << day;
}

TEST(Schedules, ASchedulerFollowsPushedNotificationsAndSendsManualControls) {
    Session session;
    const DriveC drive(session);
    schedulepeer::ScheduleServerPeer server;
    const std::string events = R"(event OnSchedulerStart(running) {
 var r = "stopped"; if (running) r = "running";
 ::MsgBox("start " + r);
 this.ManualControl("start");
 this.RequestManualControl("device", 1, 0);
}
event OnSchedulerChanged() {
 var name = ""; var state = "";
 this.GetGroupProperty(0, "Name", name); this.GetTaskProperty(0, 0, "State", state);
 ::MsgBox("day " + ::CStr(this.GetGroupCount()) + "," + name + "," + state);
}
event OnSchedulerGroupStateChanged(index, name, state) {
 var s = "off"; if (state) s = "on";
 ::MsgBox("group " + ::CStr(index) + "," + name + "," + s);
}
event OnSchedulerManualControlDone(type, result, message) {
 ::MsgBox("done " + type + "," + message);
})";
    const std::string form =
        "event OnInitialize() {\n" + PointAtServer("Sched", server.Port()) + " Sched.Connect(\"Schedules\");\n}";
    const auto project = session.WriteFile(
        "scheduler.xml",
        ProjectXml("DefaultForm=\"Main\"",
                   "<OBJ clid=\"Form\" Name=\"Main\" Width=\"400\" Height=\"200\" FillColor=\"#00C000\" Event=\"" +
                       XmlAttribute(form) +
                       "\"><OBJ clid=\"Scheduler\" Name=\"Sched\" Left=\"10\" Top=\"10\" "
                       "Width=\"150\" Height=\"40\" Event=\"" +
                       XmlAttribute(events) + "\"/></OBJ>"));
    Program& program = session.Start({project.string()});
    ASSERT_TRUE(WaitForMainWindow(session, program)) << program.Output();
    ASSERT_TRUE(server.WaitEventConnection()) << program.Output();
    ASSERT_TRUE(server.WaitRequests(u"Connect2", 1)) << server.RequestNames();
    const auto connects = server.Requests(u"Connect2");
    ASSERT_EQ(connects.size(), 1u);
    EXPECT_EQ(connects[0].AfterFirstText(), (Bytes{15, 0, 0, 0}));

    const std::string dayFile =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT>\n<GROUPS>\n"
        "<GROUP GroupId=\"4\" Name=\"Lights\" Enable=\"T\" Visible=\"T\" Active=\"F\" Interlock=\"\" Calendar=\"\">\n"
        "<DEVICES>\n</DEVICES>\n<TASKS>\n"
        "<TASK Type=\"BAR\" Start=\"2024/03/15 08:00:00\" End=\"2024/03/15 17:00:00\" Done1=\"T\" Done2=\"F\"></TASK>\n"
        "</TASKS>\n</GROUP>\n</GROUPS>\n</ROOT>\n";
    Bytes changed;
    PutU32(changed, static_cast<uint32_t>(dayFile.size()));
    changed.insert(changed.end(), dayFile.begin(), dayFile.end());
    Bytes start, group, done;
    PutU32(start, 1);
    PutU32(group, 1), PutU32(group, 4), PutU32(group, 1);
    PutText(done, u"start"), PutU32(done, 1), PutText(done, u"started");
    ASSERT_TRUE(server.Push(Notification(u"OnSchedulerChanged", changed)));
    Answer(session, program, "day 1,Lights,running");

    ASSERT_TRUE(server.Push(Notification(u"OnSchedulerGroupStateChanged", group)));
    Answer(session, program, "group 0,Lights,on");

    ASSERT_TRUE(server.Push(Notification(u"OnSchedulerStart", start)));
    Answer(session, program, "start running");
    ASSERT_TRUE(server.WaitRequests(u"RequestManualControl", 1));
    const auto manual = server.Requests(u"ManualControl");
    ASSERT_EQ(manual.size(), 1u);
    EXPECT_EQ(manual[0].FirstText(), u"start");
    EXPECT_EQ(server.Requests(u"RequestManualControl")[0].FirstText(), u"device");

    ASSERT_TRUE(server.Push(Notification(u"OnSchedulerManualControlDone", done)));
    Answer(session, program, "done start,started");
    // The connection is kept alive from the stub's own thread.
    EXPECT_TRUE(server.WaitRequests(u"KeepAlive", 1));
}

TEST(Schedules, TheDemosSchedulesPageWritesTodaysExecuteFile) {
    Session session;
    const DriveC drive(session);
    Program& program = session.Start({(Session::SourceDir() / "examples/demo/demo.xml").string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window) << program.Output();
    ASSERT_TRUE(WaitForTitle(session, *window, "Trellane demo - Start")) << program.Output();
    constexpr uint32_t kHeaderBlue = 0x4285F4;
    ASSERT_TRUE(WaitForColor(session, *window, kHeaderBlue, 60s, 5000));
    const FormArea header = FindColorArea(session.Capture(*window), kHeaderBlue);
    ASSERT_TRUE(header.found);
    // The navigation frame lies below the header; the pages 204 pixels right of it.
    const int x = header.rect.x, y = header.rect.y + 54;
    session.Click(*window, x + 146, y + 790);  // "Schedules"
    ASSERT_TRUE(WaitForTitle(session, *window, "Trellane demo - Schedules")) << TitleOf(session, *window);

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[32];
    std::strftime(name, sizeof name, "Schedule/SC%Y%m%d.xml", &local);
    session.Click(*window, x + 204 + 430, y + 177);  // "Write today's execute file"
    ASSERT_TRUE(drive.WaitFor(name, "</ROOT>")) << program.Output();
    const std::string day = ReadText(drive.root / name);
    EXPECT_NE(day.find("Name=\"Lighting\" Comment=\"\" Enable=\"T\" Visible=\"T\" Active=\"F\""), std::string::npos)
        << day;
    EXPECT_NE(day.find("<DEVICE DeviceId=\"1\"></DEVICE>"), std::string::npos) << day;
}

}  // namespace
}  // namespace systemtest
