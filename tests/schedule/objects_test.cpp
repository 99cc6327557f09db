// The two form objects through their script methods: the ScheduleMaster editing its master by
// index, finding a group's pattern, writing a day's execute file and exchanging the master with
// our schedule server; the Scheduler turning pushed notifications into events on its heartbeat
// (once per pending flag, in order) and sending manual controls. Argument counts a method does
// not take are not handled.
#include <gtest/gtest.h>

#include <filesystem>

#include "net/login_test_support.h"
#include "schedule/schedule_master_object.h"
#include "schedule/scheduler_object.h"
#include "schedule_server_peer.h"
#include "schedule_test_support.h"

namespace {

using namespace schedule;
using scheduletest::Day;
using scheduletest::TimeValue;

// Calls a script method with the arguments in script order; variables are the values given.
struct Call {
    bool handled = false;
    CNValue result;
};

Call Invoke(CNPObject& object, std::u16string_view method, std::vector<CNValue*> args) {
    CNValue::ArgumentList list;
    for (CNValue* arg : args) list.push_front(arg);  // the engine keeps the first at the back
    Call call;
    call.result.SetBool(1);
    call.handled = object.CallMethod(method, list, call.result);
    return call;
}

CNValue Num(double n) { return CNValue(n); }
CNValue Str(std::u16string_view s) { return CNValue(s); }

struct MasterObject {
    CNPMasterSchedule* object = new CNPMasterSchedule;
    ~MasterObject() { object->Release(); }
    Call operator()(std::u16string_view method, std::vector<CNValue*> args = {}) {
        return Invoke(*object, method, std::move(args));
    }
    bool Ok(std::u16string_view method, std::vector<CNValue*> args = {}) {
        const Call call = (*this)(method, std::move(args));
        return call.handled && call.result.GetBool(0);
    }
};

TEST(ScheduleMasterObject, EditsTheMasterByIndex) {
    MasterObject m;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(m.Ok(u"AddDevice"));
    CNValue five = Num(5), zero = Num(0), id = Str(u"DeviceId"), out;
    EXPECT_FALSE(m.Ok(u"InsertDevice", {&five}));
    EXPECT_TRUE(m.Ok(u"AddDevice"));
    CNValue three = Num(3);
    ASSERT_TRUE(m.Ok(u"GetDeviceProperty", {&three, &id, &out}));
    EXPECT_EQ(out.GetNumber(0), 5.0) << "the refused insert used up id 4";

    EXPECT_TRUE(m.Ok(u"AddGroup"));
    CNValue name = Str(u"Name");
    ASSERT_TRUE(m.Ok(u"GetGroupProperty", {&zero, &name, &out}));
    EXPECT_EQ(out.GetText(0).ToUtf8(), "");
    CNValue groupId = Str(u"GroupId");
    ASSERT_TRUE(m.Ok(u"GetGroupProperty", {&zero, &groupId, &out}));
    EXPECT_EQ(out.GetNumber(0), 1.0);

    CNValue device2 = Num(2);
    EXPECT_TRUE(m.Ok(u"AddGroupDevice", {&zero, &device2}));
    EXPECT_FALSE(m.Ok(u"AddGroupDevice", {&zero, &device2}));
    EXPECT_TRUE(m.Ok(u"IsGroupDevice", {&zero, &device2}));
    CNValue one = Num(1);
    EXPECT_TRUE(m.Ok(u"DelDevice", {&one}));  // the device with id 2
    EXPECT_TRUE(m.Ok(u"GetGroupDeviceProperty", {&zero, &zero, &id, &out}));
    EXPECT_EQ(out.GetNumber(0), 2.0);
    EXPECT_FALSE(m.Ok(u"GetGroupDeviceProperty", {&zero, &zero, &name, &out}));

    std::vector<std::string> colours;
    CNValue color = Str(u"Color");
    for (int i = 0; i < 9; ++i) {
        ASSERT_TRUE(m.Ok(u"AddPattern", {&zero}));
        CNValue index = Num(i);
        ASSERT_TRUE(m.Ok(u"GetPatternProperty", {&zero, &index, &color, &out}));
        colours.push_back(out.GetText(0).ToUtf8());
    }
    EXPECT_EQ(colours.front(), "#FFFFFF");
    EXPECT_EQ(colours[1], "#00FF00");
    EXPECT_EQ(colours.back(), "#FFFFFF");

    EXPECT_TRUE(m.Ok(u"AddTask", {&zero, &zero}));
    CNValue far = Num(9);
    EXPECT_TRUE(m.Ok(u"DelTask", {&zero, &zero, &far})) << "an index past the tasks deletes nothing";
    const Call count = m(u"GetTaskCount", {&zero, &zero});
    EXPECT_EQ(count.result.GetNumber(0), 1.0);
    EXPECT_FALSE(m.Ok(u"DelGroup", {&far}));
    CNValue minusOne = Num(-1);
    EXPECT_FALSE(m.Ok(u"GetGroupProperty", {&minusOne, &name, &out}));

    // Argument counts a method does not take are not handled at all.
    EXPECT_FALSE(m(u"Connect").handled);
    EXPECT_FALSE(m(u"DelGroup").handled);
    EXPECT_FALSE(m(u"GetTaskProperty", {&zero}).handled);
    EXPECT_TRUE(m.Ok(u"LockMaster", {&zero, &zero}));
    EXPECT_TRUE(m.Ok(u"UnLockMaster"));
}

TEST(ScheduleMasterObject, SpecialDaysByDayAndTheTargetPattern) {
    MasterObject m;
    CNValue cal = Str(u"Plant"), zero = Num(0), one = Num(1), out;
    ASSERT_TRUE(m.Ok(u"AddCalendar", {&cal}));
    CNValue morning = TimeValue(Day(2024, 3, 20, 9)), evening = TimeValue(Day(2024, 3, 20, 17));
    CNValue afternoon = TimeValue(Day(2024, 3, 20, 15)), midnight = TimeValue(Day(2024, 3, 20));
    CNValue four = Num(4), note = Str(u"maintenance");
    EXPECT_TRUE(m.Ok(u"SetSpecialDay", {&zero, &morning, &one}));
    EXPECT_TRUE(m.Ok(u"SetSpecialDay", {&zero, &evening, &four, &note}));
    EXPECT_EQ(m(u"GetSpecialDayCount", {&zero}).result.GetNumber(0), 1.0);
    ASSERT_TRUE(m.Ok(u"GetSpecialDayNo", {&zero, &afternoon, &out}));
    EXPECT_EQ(out.GetNumber(0), 4.0);
    CNValue comment = Str(u"Comment");
    ASSERT_TRUE(m.Ok(u"GetSpecialDayProperty", {&zero, &zero, &comment, &out}));
    EXPECT_EQ(out.GetText(0).ToUtf8(), "maintenance");

    // A group on that calendar: a disabled pattern, then one for special day 4.
    CNValue calendar = Str(u"Calendar"), name = Str(u"Name"), type = Str(u"CdType"), special = Str(u"CdSpecial");
    CNValue enable = Str(u"Enable"), no = CNValue(false), two = Num(2), weekday = Str(u"Special");
    ASSERT_TRUE(m.Ok(u"AddGroup", {&cal}));
    ASSERT_TRUE(m.Ok(u"SetGroupProperty", {&zero, &calendar, &cal}));
    ASSERT_TRUE(m.Ok(u"AddPattern", {&zero}));
    ASSERT_TRUE(m.Ok(u"AddPattern", {&zero, &weekday}));
    ASSERT_TRUE(m.Ok(u"SetPatternProperty", {&zero, &zero, &enable, &no}));
    ASSERT_TRUE(m.Ok(u"SetPatternProperty", {&zero, &one, &type, &two}));
    ASSERT_TRUE(m.Ok(u"SetPatternProperty", {&zero, &one, &special, &four}));
    CNValue index, patternName, colour;
    ASSERT_TRUE(m.Ok(u"GetTargetPattern", {&zero, &midnight, &index, &patternName, &colour}));
    EXPECT_EQ(index.GetNumber(0), 1.0);
    EXPECT_EQ(patternName.GetText(0).ToUtf8(), "Special");
    EXPECT_EQ(colour.GetText(0).ToUtf8(), "#00FF00");
    EXPECT_FALSE(m.Ok(u"GetTargetPattern", {&zero, &afternoon})) << "the date is not cut to its day";
    EXPECT_TRUE(m.Ok(u"GetTargetPattern", {&zero, &midnight}));

    EXPECT_FALSE(m.Ok(u"DelSpecialDay", {&zero, &afternoon}));
    EXPECT_TRUE(m.Ok(u"DelSpecialDay", {&zero, &midnight}));
    EXPECT_FALSE(m.Ok(u"DelSpecialDay", {&zero, &zero}));
}

TEST(ScheduleMasterObject, MakeExecuteWritesTheDaysFileOnDriveC) {
    scheduletest::ScopedDriveC drive;
    MasterObject m;
    CNValue zero = Num(0), lights = Str(u"Lights"), day = TimeValue(Day(2024, 3, 15, 12));
    ASSERT_TRUE(m.Ok(u"AddGroup", {&lights}));
    ASSERT_TRUE(m.Ok(u"AddPattern", {&zero}));
    ASSERT_TRUE(m.Ok(u"AddTask", {&zero, &zero}));
    CNValue start = Str(u"Start"), seconds = Num(6 * 3600 + 59);
    ASSERT_TRUE(m.Ok(u"SetTaskProperty", {&zero, &zero, &zero, &start, &seconds}));
    EXPECT_TRUE(m.Ok(u"MakeExecute", {&day})) << "true also when the folder is missing";
    EXPECT_FALSE(std::filesystem::exists(drive.Native("Schedule/SC20240315.xml")));
    std::filesystem::create_directories(drive.Native("Schedule"));
    EXPECT_TRUE(m.Ok(u"MakeExecute", {&day}));
    const std::string file = scheduletest::ReadBytes(drive.Native("Schedule/SC20240315.xml"));
    EXPECT_NE(file.find("Name=\"Lights\""), std::string::npos) << file;
    EXPECT_NE(file.find("Start=\"2024/03/15 06:00:00\""), std::string::npos) << file;

    // A copy onto another ScheduleMaster continues its numbering.
    MasterObject copy;
    ASSERT_TRUE(copy.object->CopyFrom(m.object));
    ASSERT_TRUE(copy.Ok(u"AddGroup"));
    CNValue one = Num(1), groupId = Str(u"GroupId"), out;
    ASSERT_TRUE(copy.Ok(u"GetGroupProperty", {&one, &groupId, &out}));
    EXPECT_EQ(out.GetNumber(0), 2.0);
}

TEST(ScheduleMasterObject, ExchangesTheMasterWithTheServer) {
    MasterObject m;
    EXPECT_FALSE(m.Ok(u"LoadMaster"));
    EXPECT_EQ(m(u"GetLastError").result.GetText(0).ToUtf8(), "Not connected.");

    schedulepeer::ScheduleServerPeer peer;
    CNValue node = Str(u"127.0.0.1"), port = Num(peer.Port()), tcp = Str(u"TCP");
    ASSERT_TRUE(m.object->SetPropertyByName(u"PSNode", node));
    ASSERT_TRUE(m.object->SetPropertyByName(u"PSPanelPort", port));
    ASSERT_TRUE(m.object->SetPropertyByName(u"PSCommunicationType", tcp));
    CNValue service = Str(u"Schedules");
    ASSERT_TRUE(m.Ok(u"Connect", {&service})) << m(u"GetLastError").result.GetText(0).ToUtf8();
    ASSERT_TRUE(m.Ok(u"AddDevice"));
    ASSERT_TRUE(m.Ok(u"SaveMaster"));
    const schedulepeer::Bytes saved = peer.Master();
    EXPECT_NE(std::string(saved.begin(), saved.end()).find("<DEVICE DeviceId=\"1\""), std::string::npos);
    ASSERT_TRUE(m.Ok(u"AddDevice"));
    ASSERT_TRUE(m.Ok(u"LoadMaster"));
    EXPECT_EQ(m(u"GetDeviceCount").result.GetNumber(0), 1.0);
    EXPECT_EQ(peer.Count(u"Connect"), 1u);
    EXPECT_EQ(peer.ClientKinds().size(), 1u) << "no event connection";
    EXPECT_TRUE(m.Ok(u"DisConnect"));
}

// A scheduler that keeps the events it raises.
class RecordingScheduler : public CNPScheduler {
public:
    // The stub's threads call into this object: they end before its part goes.
    ~RecordingScheduler() override { CNScheduleStub::Stop(); }
    bool CallEvent(std::u16string_view name, std::initializer_list<CNValue*> arguments) override {
        if (name.rfind(u"OnScheduler", 0) != 0) return true;
        std::string text = platform::String(name).ToUtf8();
        for (CNValue* a : arguments) text += " " + a->GetText(0).ToUtf8();
        events.push_back(text);
        return true;
    }
    std::vector<std::string> events;
};

TEST(SchedulerObject, NotificationsBecomeEventsOncePerFlagInTheirOrder) {
    scheduletest::ScopedDriveC drive;
    CMasterSchedule master;
    for (const char16_t* name : {u"A", u"B"}) {
        auto* group = new CMasterGroup;
        group->name = name;
        master.groups.Add(group);
    }
    master.groups[0]->patterns.Add(new CPattern);
    master.groups[0]->patterns[0]->tasks.Add(new CTask);
    CExecuteGroups day;
    day.MakeExecuteGroups(Day(2024, 3, 15), master);
    std::filesystem::create_directories(drive.Native("d"));
    ASSERT_TRUE(day.SaveToFile(u"c:\\d\\day.xml"));

    auto* scheduler = new RecordingScheduler;
    EXPECT_EQ(Invoke(*scheduler, u"GetGroupCount", {}).result.GetNumber(0), 0.0);
    CNValue zero = Num(0);
    EXPECT_FALSE(Invoke(*scheduler, u"GetTaskCount", {&zero}).result.GetBool(0));

    scheduler->OnSchedulerStateChanged(1);
    scheduler->OnSchedulerStateChanged(0);
    scheduler->OnSchedulerStart(3);
    scheduler->OnSchedulerChanged(u"c:\\d\\day.xml");
    const uint32_t ids[] = {7, 2, 1}, states[] = {1, 1, 0};
    scheduler->OnSchedulerGroupStateChanged(3, ids, states);  // only group 2 changes
    scheduler->OnSchedulerManualControlDone(u"start", 1, u"");
    scheduler->OnSchedulerManualControlDone(u"stop", 0, u"busy");
    scheduler->OnHeartBeat();
    EXPECT_EQ(scheduler->events,
              (std::vector<std::string>{"OnSchedulerStart T", "OnSchedulerStateChanged F", "OnSchedulerChanged",
                                        "OnSchedulerGroupStateChanged 1 B T", "OnSchedulerManualControlDone start T ",
                                        "OnSchedulerManualControlDone stop F busy"}));
    scheduler->events.clear();
    scheduler->OnSchedulerGroupStateChanged(3, ids, states);  // nothing changes now
    scheduler->OnHeartBeat();
    EXPECT_TRUE(scheduler->events.empty());

    CNValue state = Str(u"State"), out;
    ASSERT_TRUE(Invoke(*scheduler, u"GetTaskProperty", {&zero, &zero, &state, &out}).result.GetBool(0));
    EXPECT_EQ(out.GetText(0).ToUtf8(), "reserved");
    CNValue active = Str(u"Active"), one = Num(1);
    ASSERT_TRUE(Invoke(*scheduler, u"GetGroupProperty", {&one, &active, &out}).result.GetBool(0));
    EXPECT_TRUE(out.GetBool(0));
    scheduler->Release();
}

TEST(SchedulerObject, ManualControlsSendTheValuesTheirCommandNeeds) {
    schedulepeer::ScheduleServerPeer peer;
    auto* scheduler = new RecordingScheduler;
    CNValue start = Str(u"START");
    EXPECT_FALSE(Invoke(*scheduler, u"RequestManualControl", {&start}).result.GetBool(0));
    EXPECT_EQ(Invoke(*scheduler, u"GetLastError", {}).result.GetText(0).ToUtf8(), "Not connected.");

    CNValue node = Str(u"127.0.0.1"), port = Num(peer.Port()), tcp = Str(u"TCP"), service = Str(u"S");
    scheduler->SetPropertyByName(u"PSNode", node);
    scheduler->SetPropertyByName(u"PSPanelPort", port);
    scheduler->SetPropertyByName(u"PSCommunicationType", tcp);
    EXPECT_FALSE(Invoke(*scheduler, u"Connect", {}).handled);
    ASSERT_TRUE(Invoke(*scheduler, u"Connect", {&service}).result.GetBool(0));
    ASSERT_TRUE(peer.WaitEventConnection());
    const auto connect = peer.Requests(u"Connect");
    ASSERT_EQ(connect.size(), 1u) << "without a root the object's own settings count as the project's";
    EXPECT_EQ(connect[0].AfterFirstText(), (schedulepeer::Bytes{15, 0, 0, 0}));

    CNValue reschedule = Str(u"reschedule"), device = Str(u"device"), other = Str(u"dance"), v1 = Num(4), v2 = Num(1);
    EXPECT_TRUE(Invoke(*scheduler, u"ManualControl", {&start, &v1}).result.GetBool(0));
    EXPECT_FALSE(Invoke(*scheduler, u"ManualControl", {&reschedule}).handled);
    EXPECT_TRUE(Invoke(*scheduler, u"ManualControl", {&reschedule, &v1}).result.GetBool(0));
    EXPECT_TRUE(Invoke(*scheduler, u"RequestManualControl", {&device, &v1, &v2}).result.GetBool(0));
    EXPECT_TRUE(Invoke(*scheduler, u"ManualControl", {&other}).result.GetBool(0));
    const auto manual = peer.Requests(u"ManualControl");
    ASSERT_EQ(manual.size(), 2u);
    EXPECT_EQ(manual[0].FirstText(), u"START");
    EXPECT_EQ(manual[1].FirstText(), u"reschedule");
    EXPECT_EQ(peer.Requests(u"RequestManualControl").size(), 1u);

    // A pushed manual-control result reaches the script on the next heartbeat.
    schedulepeer::Bytes fields;
    schedulepeer::PutText(fields, u"device");
    schedulepeer::PutU32(fields, 1);
    schedulepeer::PutText(fields, u"ok");
    ASSERT_TRUE(peer.Push(schedulepeer::Notification(u"OnSchedulerManualControlDone", fields)));
    ASSERT_TRUE(logintest::Eventually([&] {
        scheduler->OnHeartBeat();
        return !scheduler->events.empty();
    }));
    EXPECT_EQ(scheduler->events[0], "OnSchedulerManualControlDone device T ok");
    scheduler->Release();
}

}  // namespace
