// The demand stub against our server on loopback: the connect as kind 12, the master up and down
// through temporary files that are gone afterwards, the demand commands, the keep-alive at its
// interval, refusals, and the pushed notifications handed to the listener with short or foreign
// packets dropped. Not here: what the objects make of them (objects_test.cpp).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "demand/demand_master.h"
#include "demand/demand_stub.h"
#include "demand_peer.h"
#include "demand_test_support.h"
#include "net/login_test_support.h"
#include "net/value_wire.h"
#include "platform/file_system.h"
#include "support/temp_dir.h"
#include "util/global.h"

namespace {

using namespace demand;
using demandpeer::Bytes;
using schedulepeer::ScheduleServerPeer;

Bytes ValueBytes(const CNValue& value) {
    CNPacketHolder holder;
    net::WriteWireValue(holder, value, false);
    const uint8_t* data = holder.GetBuffer(0);
    return data ? Bytes(data, data + holder.GetSize()) : Bytes();
}

size_t CountTemporaryFiles() {
    const std::string prefix = "qmtmp" + std::to_string(getpid()) + "_";
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(platform::GetUserTempFolder()))
        count += entry.path().filename().string().rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

class Recorder : public CNDemandStub::ConnectionPoint {
public:
    void OnDemandStart(uint32_t start) override { Add("start " + std::to_string(start)); }
    void OnDemandStartAlarm(uint32_t start) override { Add("startalarm " + std::to_string(start)); }
    void OnDemandInitialize(uint32_t start, uint64_t startTime, const platform::String& path, CNValue* dataCount,
                            CNValue* dateTime, CNValue* data, uint32_t hasEstimate, double estimate,
                            double max) override {
        CDemandMaster master;
        const bool read = master.LoadFromFile(path);
        CQGlobal::DeleteFileForce(path);
        Add("init " + std::to_string(start) + " " + std::to_string(startTime) + " " + std::to_string(read) + " " +
            master.name.ToUtf8() + " " + std::to_string(dataCount->GetElementCount()) + " " +
            dateTime->GetText(0).ToUtf8() + " " + data->GetText(0).ToUtf8() + " " + std::to_string(hasEstimate) + " " +
            std::to_string(estimate) + " " + std::to_string(max));
    }
    void OnDemandValueChanged(CNValue* dataCount, CNValue* dateTime, CNValue* data, uint32_t hasEstimate,
                              double estimate) override {
        Add("value " + dataCount->GetText(0).ToUtf8() + " " + dateTime->GetText(0).ToUtf8() + " " +
            data->GetText(0).ToUtf8() + " " + std::to_string(hasEstimate) + " " + std::to_string(estimate));
    }
    void OnDemandAlarmStateChanged(uint32_t count, CNValue* id, CNValue* name, CNValue* state) override {
        Add("alarm " + std::to_string(count) + " " + id->GetText(0).ToUtf8() + " " + name->GetText(0).ToUtf8() + " " +
            state->GetText(0).ToUtf8());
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
    CNDemandStub stub;
};

TEST(DemandStub, ConnectsAsKindTwelveWithItsServiceName) {
    Link link;
    ASSERT_TRUE(link.stub.Start(3, u"Demand1", &link.settings.settings)) << link.stub.GetLastError().ToUtf8();
    EXPECT_EQ(link.peer.ClientKinds(), std::vector<uint8_t>{12});
    const auto connects = link.peer.Requests(u"Connect2");
    ASSERT_EQ(connects.size(), 1u);
    EXPECT_EQ(connects[0].FirstText(), u"Demand1");
    EXPECT_TRUE(connects[0].AfterFirstText().empty());
}

TEST(DemandStub, RequestsBeforeStartFailNotConnectedAndSendNothing) {
    Link link;
    CDemandMaster master;
    EXPECT_FALSE(link.stub.LoadMaster(&master));
    EXPECT_EQ(link.stub.GetLastErrorText().ToUtf8(), "Not connected.");
    link.stub.SetLastError(u"");
    EXPECT_FALSE(link.stub.ManualControl(true, u"reset", nullptr, nullptr));
    EXPECT_EQ(link.stub.GetLastErrorText().ToUtf8(), "Not connected.");
    EXPECT_TRUE(link.peer.ClientKinds().empty());
}

TEST(DemandStub, TheMasterTravelsAsItsFileAndNoTemporaryFileStays) {
    testsupport::TempDir dir("demand_stub");
    Link link;
    ASSERT_TRUE(link.stub.Start(1, u"D", &link.settings.settings));
    const size_t before = CountTemporaryFiles();
    CDemandMaster master;
    master.name = u"Main";
    master.targetValue = 480;
    master.alarms.Add(new CAlarm);
    ASSERT_TRUE(link.stub.SaveMaster(&master)) << link.stub.GetLastErrorText().ToUtf8();
    const std::filesystem::path expectedFile = std::filesystem::path(dir.path()) / "expected.xml";
    ASSERT_TRUE(master.SaveToFile(demandtest::PathText(expectedFile)));
    const std::string expected = demandtest::ReadBytes(expectedFile);
    EXPECT_EQ(link.peer.Master(), Bytes(expected.begin(), expected.end()));

    CDemandMaster loaded;
    ASSERT_TRUE(link.stub.LoadMaster(&loaded)) << link.stub.GetLastErrorText().ToUtf8();
    EXPECT_EQ(loaded.name, platform::String(u"Main"));
    EXPECT_EQ(loaded.targetValue, 480);
    EXPECT_EQ(loaded.alarms.size(), 1u);

    link.peer.Refuse(u"SaveMaster", u"master locked");
    EXPECT_FALSE(link.stub.SaveMaster(&master));
    EXPECT_EQ(link.stub.GetLastErrorText().ToUtf8(), "Error from server. : master locked");
    link.peer.Refuse(u"LoadMaster", u"no master");
    loaded.name = u"untouched";
    EXPECT_FALSE(link.stub.LoadMaster(&loaded));
    EXPECT_EQ(link.stub.GetLastErrorText().ToUtf8(), "Error from server. : no master");
    EXPECT_EQ(loaded.name, platform::String(u"untouched"));
    EXPECT_EQ(CountTemporaryFiles(), before);
}

TEST(DemandStub, CommandsGoWithTheirTwoValuesUnderEitherName) {
    Link link;
    ASSERT_TRUE(link.stub.Start(1, u"D", &link.settings.settings));
    const CNValue empty{std::u16string_view()};
    const CNValue reload(7.0);
    ASSERT_TRUE(link.stub.ManualControl(true, u"RESET", &empty, &empty));
    ASSERT_TRUE(link.stub.ManualControl(false, u"reload", &empty, &reload));
    const auto manual = link.peer.Requests(u"ManualControl");
    ASSERT_EQ(manual.size(), 1u);
    EXPECT_EQ(manual[0].FirstText(), u"RESET");
    Bytes twoEmpty = ValueBytes(empty);
    demandpeer::PutBytes(twoEmpty, ValueBytes(empty));
    EXPECT_EQ(manual[0].AfterFirstText(), twoEmpty);
    const auto requested = link.peer.Requests(u"RequestManualControl");
    ASSERT_EQ(requested.size(), 1u);
    Bytes withValue = ValueBytes(empty);
    demandpeer::PutBytes(withValue, ValueBytes(reload));
    EXPECT_EQ(requested[0].AfterFirstText(), withValue);
    link.peer.Refuse(u"ManualControl", u"busy");
    EXPECT_FALSE(link.stub.ManualControl(true, u"stop", &empty, &empty));
    EXPECT_EQ(link.stub.GetLastErrorText().ToUtf8(), "Error from server. : busy");
}

TEST(DemandStub, KeepAlivesGoOutAtTheIntervalAndARefusalReconnects) {
    CNMasterServiceStub::SetKeepAliveIntervalForTests(40);
    {
        Link link;
        CNMasterServiceStub::SetKeepAliveIntervalForTests(0);
        ASSERT_TRUE(link.stub.Start(1, u"D", &link.settings.settings));
        link.stub.SetLastError(u"kept");
        EXPECT_TRUE(link.peer.WaitRequests(u"KeepAlive", 3));
        EXPECT_EQ(link.stub.GetLastErrorText().ToUtf8(), "kept");
        // A refused keep-alive drops the link; the next request connects again.
        link.peer.Refuse(u"KeepAlive", u"no");
        const size_t connects = link.peer.Count(u"Connect2");
        EXPECT_TRUE(logintest::Eventually([&] { return link.peer.ClientKinds().size() > 1; }));
        const CNValue empty{std::u16string_view()};
        EXPECT_TRUE(link.stub.ManualControl(true, u"start", &empty, &empty));
        EXPECT_GT(link.peer.Count(u"Connect2"), connects);
        EXPECT_EQ(link.stub.GetLastErrorText().ToUtf8(), "kept");
        link.stub.Stop();
    }
    CNMasterServiceStub::SetKeepAliveIntervalForTests(0);
}

// The worker once started in the base constructor and called the stub's virtual functions while
// the derived constructors still ran.
TEST(DemandStub, TheKeepAliveWorkerRunsOnlyFromStartToStop) {
    CNMasterServiceStub::SetKeepAliveIntervalForTests(20);
    Link link;
    CNMasterServiceStub::SetKeepAliveIntervalForTests(0);
    EXPECT_FALSE(link.stub.IsRunning());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // several intervals
    EXPECT_TRUE(link.peer.ClientKinds().empty());

    ASSERT_TRUE(link.stub.Start(1, u"D", &link.settings.settings)) << link.stub.GetLastError().ToUtf8();
    EXPECT_TRUE(link.stub.IsRunning());
    EXPECT_TRUE(link.peer.WaitRequests(u"KeepAlive", 2));
    EXPECT_TRUE(link.stub.Stop());
    EXPECT_FALSE(link.stub.IsRunning());
    const size_t keepAlives = link.peer.Count(u"KeepAlive");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(link.peer.Count(u"KeepAlive"), keepAlives);

    // A stub started again runs its worker again.
    ASSERT_TRUE(link.stub.Start(1, u"D", &link.settings.settings)) << link.stub.GetLastError().ToUtf8();
    EXPECT_TRUE(link.stub.IsRunning());
    EXPECT_TRUE(link.peer.WaitRequests(u"KeepAlive", keepAlives + 1));
}

// The keep-alive once waited for the server under the lock that requests and stops take: with a
// server hanging on it, a request waited for the whole time-out (for ever with time-out 0).
TEST(DemandStub, AKeepAliveTheServerHangsOnHoldsUpNeitherARequestNorTheStop) {
    // Far below either receive time-out, with a wide margin for a loaded machine.
    constexpr auto kPromptly = std::chrono::seconds(8);
    for (const int32_t timeOut : {20, 0}) {
        CNMasterServiceStub::SetKeepAliveIntervalForTests(40);
        Link link;
        CNMasterServiceStub::SetKeepAliveIntervalForTests(0);
        link.settings.settings.timeOut = timeOut;
        link.peer.Hang(u"KeepAlive");
        ASSERT_TRUE(link.stub.Start(1, u"D", &link.settings.settings)) << link.stub.GetLastError().ToUtf8();
        ASSERT_TRUE(link.peer.WaitRequests(u"KeepAlive", 1));

        const CNValue empty{std::u16string_view()};
        auto started = std::chrono::steady_clock::now();
        EXPECT_TRUE(link.stub.ManualControl(true, u"start", &empty, &empty)) << link.stub.GetLastErrorText().ToUtf8();
        EXPECT_LT(std::chrono::steady_clock::now() - started, kPromptly) << timeOut;
        EXPECT_EQ(link.peer.Count(u"ManualControl"), 1u);

        // The next keep-alive hangs on the link the request opened; the stop cuts it short too.
        const size_t keepAlives = link.peer.Count(u"KeepAlive");
        ASSERT_TRUE(link.peer.WaitRequests(u"KeepAlive", keepAlives + 1));
        started = std::chrono::steady_clock::now();
        EXPECT_TRUE(link.stub.Stop());
        EXPECT_LT(std::chrono::steady_clock::now() - started, kPromptly) << timeOut;
        EXPECT_EQ(link.stub.GetState(), 0u);
    }
}

TEST(DemandStub, PushedNotificationsReachTheListener) {
    Link link;
    Recorder recorder;
    link.stub.SetCallback(&recorder);
    link.stub.SetEventConnection(true);
    ASSERT_TRUE(link.stub.Start(1, u"D", &link.settings.settings));
    ASSERT_TRUE(link.peer.WaitEventConnection());
    const size_t before = CountTemporaryFiles();

    testsupport::TempDir dir("demand_push");
    CDemandMaster master;
    master.name = u"Pushed";
    const std::filesystem::path file = std::filesystem::path(dir.path()) / "m.xml";
    ASSERT_TRUE(master.SaveToFile(demandtest::PathText(file)));
    const std::string masterBytes = demandtest::ReadBytes(file);

    CNValue counts;
    const uint32_t twelve[1] = {12};
    counts.SetDimensions(1, twelve);
    const Bytes dataCount = ValueBytes(counts), one = ValueBytes(CNValue(1.0)), two = ValueBytes(CNValue(2.0));
    Bytes cut = demandpeer::ValueChanged(one, one, one, 1, 5.0);
    cut.resize(cut.size() - 10);  // a frame whose estimate is cut short
    Bytes wire;
    for (const Bytes& frame : {
             demandpeer::Flag(u"OnDemandStart", 1),
             demandpeer::Flag(u"onDemandStart", 1),     // the case differs
             demandpeer::Flag(u"OnDemandStart", 0, 3),  // an error code
             demandpeer::Flag(u"OnDemandStartAlarm", 0),
             demandpeer::Initialize(1, 116444736000000000ull, masterBytes, dataCount, one, two, 1, 250.5, 300),
             demandpeer::ValueChanged(one, two, one, 0, 12.25),
             demandpeer::AlarmStateChanged(2, one, two, one),
         })
        demandpeer::PutBytes(wire, frame);
    ASSERT_TRUE(link.peer.Push(wire));
    ASSERT_TRUE(logintest::Eventually([&] { return recorder.Events().size() >= 5; }));
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"start 1", "startalarm 0",
                                                           "init 1 116444736000000000 1 Pushed 12 1 2 1 "
                                                           "250.500000 300.000000",
                                                           "value 1 2 1 0 12.250000", "alarm 2 1 2 1"}));
    EXPECT_EQ(CountTemporaryFiles(), before) << "the listener removed the master file";
    link.stub.Stop();
    link.stub.SetCallback(nullptr);
}

TEST(DemandStub, ShortOrUnlistenedPacketsAreDropped) {
    CNDemandStub stub;
    Recorder recorder;
    auto deliver = [&](const Bytes& frame) {
        // The frame's payload: behind the 9-byte header, before the 6-byte trailer.
        CNPacketHolder holder;
        holder.Write(frame.data() + 9, static_cast<uint32_t>(frame.size() - 15));
        holder.SetPosition(0);
        stub.OnReceivePacket(holder);
    };
    const Bytes one = ValueBytes(CNValue(1.0));
    deliver(demandpeer::Flag(u"OnDemandStart", 1));  // no listener yet
    stub.SetCallback(&recorder);
    Bytes init = demandpeer::Initialize(1, 0, "<ROOT/>", one, one, one, 0, 0, 0);
    Bytes shortInit(init.begin(), init.end() - 6 - 4);  // the maximum cut short
    shortInit.insert(shortInit.end(), init.end() - 6, init.end());
    deliver(shortInit);
    Bytes shortFlag = demandpeer::Flag(u"OnDemandStartAlarm", 1);
    shortFlag.erase(shortFlag.end() - 8, shortFlag.end() - 6);
    deliver(shortFlag);
    deliver(demandpeer::AlarmStateChanged(1, one, one, one));
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"alarm 1 1 1 1"}));
    stub.SetCallback(nullptr);
}

}  // namespace
