// The schedule stub against our schedule server on loopback: the connect request with its kind
// and connect value, the master up and down through temporary files that are gone afterwards,
// manual controls, the keep-alive at its interval, refusals, and the pushed notifications
// handed to the listener. Not here: what the objects make of them (objects_test.cpp).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>

#include "net/login_test_support.h"
#include "net/value_wire.h"
#include "platform/file_system.h"
#include "schedule/master_schedule.h"
#include "schedule/schedule_stub.h"
#include "schedule_server_peer.h"
#include "schedule_test_support.h"

namespace {

using namespace schedule;
using schedulepeer::Bytes;
using schedulepeer::Notification;
using schedulepeer::PutText;
using schedulepeer::PutU32;
using schedulepeer::ScheduleServerPeer;

Bytes ValueBytes(const CNValue& value) {
    CNPacketHolder holder;
    net::WriteWireValue(holder, value, false);
    const uint8_t* data = holder.GetBuffer(0);
    return data ? Bytes(data, data + holder.GetSize()) : Bytes();
}

// This process's temporary files of the stubs in the per-user temporary folder.
size_t CountTemporaryFiles() {
    const std::string prefix = "qmtmp" + std::to_string(getpid()) + "_";
    const std::filesystem::path folder = platform::GetUserTempFolder();
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.path().filename().string().rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

class Recorder : public CNScheduleStub::ConnectionPoint {
public:
    void OnSchedulerStart(uint32_t value) override { Add("start " + std::to_string(value)); }
    void OnSchedulerStateChanged(uint32_t state) override { Add("state " + std::to_string(state)); }
    void OnSchedulerChanged(const platform::String& path) override {
        CExecuteGroups day;
        const bool read = day.LoadFromFile(path);
        Add("changed " + std::to_string(read) + " " + std::to_string(day.size()));
    }
    void OnSchedulerGroupStateChanged(uint32_t count, const uint32_t* ids, const uint32_t* states) override {
        std::string text = "groupstate";
        for (uint32_t i = 0; i < count; ++i) text += " " + std::to_string(ids[i]) + "=" + std::to_string(states[i]);
        Add(text);
    }
    void OnSchedulerGroupEnableChanged(uint32_t count, const uint32_t* ids, const uint32_t* values) override {
        Add("groupenable " + std::to_string(count) +
            (count ? " " + std::to_string(ids[0]) + "=" + std::to_string(values[0]) : ""));
    }
    void OnSchedulerManualControlDone(const platform::String& type, uint32_t result,
                                      const platform::String& message) override {
        Add("done " + type.ToUtf8() + " " + std::to_string(result) + " [" + message.ToUtf8() + "]");
    }
    std::vector<std::string> Events() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }

private:
    void Add(std::string text) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(std::move(text));
    }
    std::mutex m_mutex;
    std::vector<std::string> m_events;
};

struct Link {
    ScheduleServerPeer peer;
    logintest::TestSettings settings{peer.Port()};
    CNScheduleStub stub;
};

TEST(ScheduleStub, ConnectsAsKindTenWithItsConnectValue) {
    for (const uint32_t value : {15u, 0u}) {
        Link link;
        link.stub.SetConnectValue(value);
        ASSERT_TRUE(link.stub.Start(3, u"Schedule1", &link.settings.settings)) << link.stub.GetLastError().ToUtf8();
        EXPECT_EQ(link.peer.ClientKinds(), std::vector<uint8_t>{10});
        const auto connects = link.peer.Requests(u"Connect2");
        ASSERT_EQ(connects.size(), 1u);
        EXPECT_EQ(connects[0].FirstText(), u"Schedule1");
        Bytes expected;
        PutU32(expected, value);
        EXPECT_EQ(connects[0].AfterFirstText(), expected);
    }
}

TEST(ScheduleStub, RequestsBeforeStartFailNotConnected) {
    CNScheduleStub stub;
    CMasterSchedule master;
    EXPECT_FALSE(stub.LoadMaster(&master));
    EXPECT_EQ(stub.GetLastErrorText().ToUtf8(), "Not connected.");
    EXPECT_FALSE(stub.ManualControl(true, u"start", nullptr, nullptr));
}

TEST(ScheduleStub, TheMasterTravelsAsItsFileAndNoTemporaryFileStays) {
    scheduletest::ScopedDriveC drive;
    Link link;
    ASSERT_TRUE(link.stub.Start(1, u"S", &link.settings.settings));
    const size_t before = CountTemporaryFiles();
    CMasterSchedule master;
    auto* device = new CDevice;
    device->name = u"Fan";
    master.devices.Add(device);
    ASSERT_TRUE(link.stub.SaveMaster(&master)) << link.stub.GetLastErrorText().ToUtf8();
    ASSERT_TRUE(master.SaveToFile(u"c:\\expected.xml"));
    const std::string expected = scheduletest::ReadBytes(drive.Native("expected.xml"));
    EXPECT_EQ(link.peer.Master(), Bytes(expected.begin(), expected.end()));

    CMasterSchedule loaded;
    ASSERT_TRUE(link.stub.LoadMaster(&loaded)) << link.stub.GetLastErrorText().ToUtf8();
    ASSERT_EQ(loaded.devices.size(), 1u);
    EXPECT_EQ(loaded.devices[0]->name, u"Fan");

    link.peer.Refuse(u"SaveMaster", u"master locked");
    EXPECT_FALSE(link.stub.SaveMaster(&master));
    EXPECT_EQ(link.stub.GetLastErrorText().ToUtf8(), "Error from server. : master locked");
    link.peer.Refuse(u"LoadMaster", u"no master");
    EXPECT_FALSE(link.stub.LoadMaster(&loaded));
    EXPECT_EQ(loaded.devices.size(), 1u) << "a refused download leaves the master";
    EXPECT_EQ(CountTemporaryFiles(), before);
}

TEST(ScheduleStub, ManualControlsAndDeviceQueriesCarryTheirValues) {
    Link link;
    ASSERT_TRUE(link.stub.Start(1, u"S", &link.settings.settings));
    const CNValue empty{std::u16string_view()};
    const CNValue id(4.0), on(true);
    ASSERT_TRUE(link.stub.ManualControl(true, u"device", &id, &on));
    ASSERT_TRUE(link.stub.ManualControl(false, u"start", &empty, &empty));
    const auto manual = link.peer.Requests(u"ManualControl");
    ASSERT_EQ(manual.size(), 1u);
    EXPECT_EQ(manual[0].FirstText(), u"device");
    Bytes values = ValueBytes(id);
    schedulepeer::PutBytes(values, ValueBytes(on));
    EXPECT_EQ(manual[0].AfterFirstText(), values);
    ASSERT_EQ(link.peer.Count(u"RequestManualControl"), 1u);

    CNValue table;
    const uint32_t sizes[2] = {2, 3};
    table.SetDimensions(2, sizes);
    table.SetStringAt(u"x", 5);
    link.peer.SetDeviceInformation(ValueBytes(table));
    CNValue answer;
    ASSERT_TRUE(link.stub.GetDeviceInfomation(u"list", &id, answer));
    EXPECT_EQ(answer.GetElementCount(), 6u);
    EXPECT_EQ(answer.GetText(5).ToUtf8(), "x");
    link.peer.SetDeviceInformation(Bytes{1, 2});  // a value cut short
    EXPECT_FALSE(link.stub.GetDeviceInfomation(u"list", &id, answer));
    EXPECT_EQ(link.stub.GetLastErrorText().ToUtf8(), "Receive invalid packet.");
}

TEST(ScheduleStub, KeepAlivesGoOutAtTheIntervalAndTheWorkerEndsWithTheStub) {
    CNMasterServiceStub::SetKeepAliveIntervalForTests(40);
    {
        Link link;
        CNMasterServiceStub::SetKeepAliveIntervalForTests(0);
        EXPECT_EQ(link.peer.Count(u"KeepAlive"), 0u) << "nothing while not started";
        ASSERT_TRUE(link.stub.Start(1, u"S", &link.settings.settings));
        link.stub.SetLastError(u"kept");
        EXPECT_TRUE(link.peer.WaitRequests(u"KeepAlive", 3));
        EXPECT_EQ(link.stub.GetLastErrorText().ToUtf8(), "kept");
        link.stub.Stop();
    }
    CNMasterServiceStub::SetKeepAliveIntervalForTests(0);
}

TEST(ScheduleStub, PushedNotificationsReachTheListener) {
    scheduletest::ScopedDriveC drive;
    Link link;
    Recorder recorder;
    link.stub.SetCallback(&recorder);
    link.stub.SetEventConnection(true);
    ASSERT_TRUE(link.stub.Start(1, u"S", &link.settings.settings));
    ASSERT_TRUE(link.peer.WaitEventConnection());

    CMasterSchedule master;
    master.groups.Add(new CMasterGroup);
    master.groups.Add(new CMasterGroup);
    CExecuteGroups day;
    day.MakeExecuteGroups(scheduletest::Day(2024, 3, 15), master);
    std::filesystem::create_directories(drive.Native("d"));
    ASSERT_TRUE(day.SaveToFile(u"c:\\d\\day.xml"));
    const std::string dayFile = scheduletest::ReadBytes(drive.Native("d/day.xml"));

    const size_t before = CountTemporaryFiles();
    auto fields = [](std::initializer_list<uint32_t> values) {
        Bytes out;
        for (uint32_t v : values) PutU32(out, v);
        return out;
    };
    Bytes manual;
    PutText(manual, u"device");
    PutU32(manual, 1);
    PutText(manual, u"");
    Bytes changed = fields({static_cast<uint32_t>(dayFile.size())});
    changed.insert(changed.end(), dayFile.begin(), dayFile.end());
    Bytes wire;
    for (const Bytes& frame : {
             Notification(u"OnSchedulerStart", fields({1})),
             Notification(u"OnSchedulerStateChanged", fields({0})),
             Notification(u"onSchedulerStart", fields({1})),     // the case differs
             Notification(u"OnSchedulerStart", fields({1}), 3),  // an error code
             Notification(u"OnSchedulerGroupStateChanged", fields({3, 7, 1, 8, 0, 9, 2})),
             Notification(u"OnSchedulerGroupEnableChanged", fields({0})),
             Notification(u"OnSchedulerGroupEnableChanged", fields({5, 1, 1})),  // fewer pairs than it says
             Notification(u"OnSchedulerManualControlDone", manual),
             Notification(u"OnSchedulerChanged", changed),
         })
        schedulepeer::PutBytes(wire, frame);
    ASSERT_TRUE(link.peer.Push(wire));
    ASSERT_TRUE(logintest::Eventually([&] { return recorder.Events().size() >= 6; }));
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"start 1", "state 0", "groupstate 7=1 8=0 9=2",
                                                           "groupenable 0", "done device 1 []", "changed 1 2"}));
    // The day file goes once the listener has returned, on the stub's own thread.
    EXPECT_TRUE(logintest::Eventually([&] { return CountTemporaryFiles() == before; }))
        << "the pushed day file is removed after the call";
    link.stub.Stop();
    link.stub.SetCallback(nullptr);
}

}  // namespace
