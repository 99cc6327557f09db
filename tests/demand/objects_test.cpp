// The two demand form objects through their script methods: the DemandMaster editing its master
// by index and exchanging it with our server, copying between objects; the Demand object turning
// pushed notifications into events on its heartbeat (start events first, then the queue in
// arrival order), loading the master that came with an initialize, and sending its commands.
// Argument counts a method does not take are not handled.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "demand/demand_object.h"
#include "demand_peer.h"
#include "demand_test_support.h"
#include "net/login_test_support.h"
#include "net/value_wire.h"
#include "platform/file_system.h"
#include "support/temp_dir.h"
#include "util/global.h"

namespace {

using namespace demand;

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

// A script's view of an object: methods by name, a true result counted as success.
template <typename Object>
struct Scripted {
    Object* object = new Object;
    ~Scripted() { object->Release(); }
    Call operator()(std::u16string_view method, std::vector<CNValue*> args = {}) {
        return Invoke(*object, method, std::move(args));
    }
    bool Ok(std::u16string_view method, std::vector<CNValue*> args = {}) {
        const Call call = (*this)(method, std::move(args));
        return call.handled && call.result.GetBool(0);
    }
    void ConnectTo(uint16_t port) {
        CNValue node = Str(u"127.0.0.1"), portValue = Num(port), tcp = Str(u"TCP");
        object->SetPropertyByName(u"PSNode", node);
        object->SetPropertyByName(u"PSPanelPort", portValue);
        object->SetPropertyByName(u"PSCommunicationType", tcp);
    }
};

TEST(DemandMasterObject, EditsTheMasterByIndexAndName) {
    Scripted<CNPDemandMaster> m;
    CNValue out, text = Str(u"Text");
    ASSERT_TRUE(m.object->GetPropertyByName(CNPObject::kPropertyCurrent, u"Text", out));
    EXPECT_EQ(out.GetText(0).ToUtf8(), "Demand Master");
    EXPECT_EQ(m.object->GetClassName().ToUtf8(), "DemandMaster");

    CNValue target = Str(u"TargetValue"), five00 = Num(500), bogus = Str(u"Targetvalue");
    EXPECT_TRUE(m.Ok(u"SetDemandProperty", {&target, &five00}));
    EXPECT_FALSE(m.Ok(u"SetDemandProperty", {&bogus, &five00}));
    EXPECT_FALSE(m(u"SetDemandProperty", {&target}).handled);
    ASSERT_TRUE(m.Ok(u"GetDemandProperty", {&target, &out}));
    EXPECT_EQ(out.GetNumber(0), 500);

    EXPECT_TRUE(m.Ok(u"AddAlarm"));
    CNValue high = Str(u"High"), zero = Num(0), one = Num(1), two = Num(2), three = Num(3), four = Num(4),
            minusOne = Num(-1);
    EXPECT_TRUE(m.Ok(u"InsertAlarm", {&zero, &high}));
    EXPECT_TRUE(m.Ok(u"InsertAlarm", {&two}));  // at the count: appended
    EXPECT_FALSE(m.Ok(u"InsertAlarm", {&four}));
    EXPECT_FALSE(m(u"InsertAlarm").handled);
    EXPECT_EQ(m(u"GetAlarmCount").result.GetNumber(0), 3.0);
    CNValue name = Str(u"Name"), value2 = Str(u"AlarmValue2");
    ASSERT_TRUE(m.Ok(u"GetAlarmProperty", {&zero, &name, &out}));
    EXPECT_EQ(out.GetText(0).ToUtf8(), "High");
    ASSERT_TRUE(m.Ok(u"GetAlarmProperty", {&one, &name, &out}));
    EXPECT_EQ(out.GetText(0).ToUtf8(), "");
    ASSERT_TRUE(m.Ok(u"GetAlarmProperty", {&zero, &value2, &out}));
    EXPECT_EQ(out.GetNumber(0), 400);
    EXPECT_FALSE(m.Ok(u"SetAlarmProperty", {&zero, &value2, &one}));
    EXPECT_FALSE(m.Ok(u"GetAlarmProperty", {&three, &name, &out}));
    EXPECT_FALSE(m.Ok(u"DelAlarm", {&minusOne}));
    EXPECT_TRUE(m.Ok(u"DelAlarm", {&zero}));
    EXPECT_EQ(m(u"GetAlarmCount").result.GetNumber(0), 2.0);

    CNValue yesterday = Str(u"Yesterday"), tag = Str(u"PastCacheTag"), t1 = Str(u"T1");
    EXPECT_TRUE(m.Ok(u"AddPastCache", {&yesterday}));
    EXPECT_TRUE(m.Ok(u"SetPastCacheProperty", {&zero, &tag, &t1}));
    ASSERT_TRUE(m.Ok(u"GetPastCacheProperty", {&zero, &tag, &out}));
    EXPECT_EQ(out.GetText(0).ToUtf8(), "T1");
    EXPECT_FALSE(m.Ok(u"InsertPastCache", {&two}));
    EXPECT_FALSE(m.Ok(u"DelPastCache", {&one}));
    EXPECT_EQ(m(u"GetPastCacheCount").result.GetNumber(0), 1.0);

    EXPECT_FALSE(m(u"LoadMaster", {&one}).handled);
    EXPECT_FALSE(m(u"GetAlarmCount", {&one}).handled);
    EXPECT_TRUE(m.Ok(u"LockMaster"));
    EXPECT_TRUE(m.Ok(u"UnLockMaster"));
    EXPECT_FALSE(m(u"Connect").handled);
    EXPECT_FALSE(m(u"Connect", {&one, &two}).handled);
    EXPECT_FALSE(m.Ok(u"LoadMaster"));
    EXPECT_EQ(m(u"GetLastError").result.GetText(0).ToUtf8(), "Not connected.");
    EXPECT_TRUE(m.Ok(u"SetLastError", {&high}));
    EXPECT_EQ(m(u"GetLastError").result.GetText(0).ToUtf8(), "High");
}

TEST(DemandMasterObject, CopiesTheMasterOnlyBetweenObjectsOfOneClass) {
    Scripted<CNPDemandMaster> source, other;
    Scripted<CNPDemand> demand;
    CNValue name = Str(u"Name"), main = Str(u"Main");
    ASSERT_TRUE(source.Ok(u"SetDemandProperty", {&name, &main}));
    ASSERT_TRUE(source.Ok(u"AddAlarm"));
    ASSERT_TRUE(source.Ok(u"AddPastCache"));
    ASSERT_TRUE(other.object->CopyFrom(source.object));
    EXPECT_EQ(other.object->name, platform::String(u"Main"));
    EXPECT_EQ(other.object->alarms.size(), 1u);
    EXPECT_EQ(other.object->pastCaches.size(), 1u);
    demand.object->CopyFrom(source.object);
    EXPECT_EQ(demand.object->name, platform::String());
    EXPECT_EQ(demand.object->alarms.size(), 0u);
}

TEST(DemandMasterObject, ExchangesTheMasterWithTheServer) {
    schedulepeer::ScheduleServerPeer peer;
    Scripted<CNPDemandMaster> m;
    m.ConnectTo(peer.Port());
    CNValue service = Str(u"Demand1"), name = Str(u"Name"), main = Str(u"Main");
    ASSERT_TRUE(m.Ok(u"Connect", {&service})) << m(u"GetLastError").result.GetText(0).ToUtf8();
    ASSERT_TRUE(m.Ok(u"SetDemandProperty", {&name, &main}));
    ASSERT_TRUE(m.Ok(u"AddAlarm"));
    ASSERT_TRUE(m.Ok(u"SaveMaster"));
    const schedulepeer::Bytes saved = peer.Master();
    EXPECT_NE(std::string(saved.begin(), saved.end()).find("<ROOT Name=\"Main\""), std::string::npos);
    ASSERT_TRUE(m.Ok(u"AddAlarm"));
    ASSERT_TRUE(m.Ok(u"LoadMaster"));
    EXPECT_EQ(m(u"GetAlarmCount").result.GetNumber(0), 1.0);
    EXPECT_EQ(peer.ClientKinds(), std::vector<uint8_t>{12}) << "no event connection";
    EXPECT_TRUE(m.Ok(u"DisConnect"));
    EXPECT_FALSE(m.Ok(u"SaveMaster"));
}

// A Demand object that keeps the demand events it raises.
class RecordingDemand : public CNPDemand {
public:
    // The stub's threads call into this object: they end before its part goes.
    ~RecordingDemand() override { CNDemandStub::Stop(); }
    bool CallEvent(std::u16string_view name, std::initializer_list<CNValue*> arguments) override {
        if (name.rfind(u"OnDemand", 0) != 0) return true;
        std::string text = platform::String(name).ToUtf8();
        for (CNValue* a : arguments) text += " " + a->GetText(0).ToUtf8();
        // What a handler of the initialize reads of the master.
        if (name == u"OnDemandInitialize") text += " [" + this->name.ToUtf8() + "]";
        events.push_back(text);
        return true;
    }
    std::vector<std::string> events;
};

size_t CountTemporaryFiles() {
    const std::string prefix = "qmtmp" + std::to_string(getpid()) + "_";
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(platform::GetUserTempFolder()))
        count += entry.path().filename().string().rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

// A value made as the stub makes one, released at the end of the scope.
class Shared {
public:
    template <typename... Args>
    explicit Shared(Args... args) : m_value(new CNValue(args...)) {}
    ~Shared() { m_value->Release(); }
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;
    operator CNValue*() const { return m_value; }
    CNValue& operator*() const { return *m_value; }

private:
    CNValue* m_value;
};

// A master file with that name in a new temporary file, as the stub hands one over.
platform::String PushedMaster(const char16_t* name) {
    CDemandMaster master;
    master.name = name;
    const platform::String path = CQGlobal::GetTempFileName(platform::String(u"qmtmp"));
    EXPECT_TRUE(master.SaveToFile(path));
    return path;
}

TEST(DemandObject, NotificationsBecomeEventsOnTheHeartbeatInTheirOrder) {
    auto* demand = new RecordingDemand;
    EXPECT_EQ(demand->GetEventCount(), 25);
    EXPECT_EQ(platform::String(demand->GetEventTable()[22].name).ToUtf8(), "OnDemandInitialize");
    const size_t before = CountTemporaryFiles();
    // The stub's values live on the heap; the object keeps references of its own.
    Shared countsValue, one(1.0), two(2.0), text(u"x");
    CNValue& counts = *countsValue;
    const uint32_t twelve[1] = {12};
    counts.SetDimensions(1, twelve);

    demand->OnHeartBeat();
    EXPECT_TRUE(demand->events.empty()) << "nothing without notifications";
    for (double v : {1.0, 2.0, 3.0}) {
        Shared data(v);
        demand->OnDemandValueChanged(one, two, data, 1, v * 10);
    }
    demand->OnDemandStart(1);
    demand->OnDemandStart(0);
    demand->OnDemandStartAlarm(1);
    demand->OnDemandInitialize(1, 116444736000000000ull, PushedMaster(u"FromServer"), countsValue, one, text, 0, 5.5,
                               9);
    demand->OnDemandAlarmStateChanged(0xFFFFFFFFu, one, text, two);
    demand->OnHeartBeat();
    CNValue startTime;
    startTime.SetTime(116444736000000000ull);
    const std::string startText = startTime.GetText(0).ToUtf8();
    EXPECT_EQ(demand->events,
              (std::vector<std::string>{"OnDemandStart F", "OnDemandStartAlarm T", "OnDemandValueChanged 1 2 1 T 10",
                                        "OnDemandValueChanged 1 2 2 T 20", "OnDemandValueChanged 1 2 3 T 30",
                                        "OnDemandInitialize T " + startText + " 12 " + counts.GetText(0).ToUtf8() +
                                            " 1 x F 5.5 9 [FromServer]",
                                        "OnDemandAlarmStateChanged -1 1 x 2"}));
    EXPECT_EQ(CountTemporaryFiles(), before) << "the master file went with its event";
    demand->events.clear();
    demand->OnHeartBeat();
    EXPECT_TRUE(demand->events.empty());

    // Records still queued go with the object, their master files too.
    demand->OnDemandInitialize(1, 0, PushedMaster(u"Late"), countsValue, one, text, 0, 0, 0);
    demand->Release();
    EXPECT_EQ(CountTemporaryFiles(), before);
}

TEST(DemandObject, CommandsAndRefusedMasterMethods) {
    schedulepeer::ScheduleServerPeer peer;
    Scripted<RecordingDemand> d;
    CNValue reset = Str(u"RESET"), reload = Str(u"reload"), other = Str(u"xyz"), v = Num(4);
    EXPECT_FALSE(d.Ok(u"ManualControl", {&reset}));
    EXPECT_EQ(d(u"GetLastError").result.GetText(0).ToUtf8(), "Not connected.");
    for (const char16_t* refused : {u"LoadMaster", u"SaveMaster", u"LockMaster", u"UnLockMaster"})
        EXPECT_FALSE(d(refused).handled) << platform::String(refused).ToUtf8();
    CNValue name = Str(u"CycleTime"), out;
    EXPECT_TRUE(d.Ok(u"GetDemandProperty", {&name, &out}));
    EXPECT_EQ(out.GetNumber(0), 30);

    d.ConnectTo(peer.Port());
    CNValue service = Str(u"Demand1");
    ASSERT_TRUE(d.Ok(u"Connect", {&service})) << d(u"GetLastError").result.GetText(0).ToUtf8();
    ASSERT_TRUE(peer.WaitEventConnection());
    EXPECT_EQ(peer.ClientKinds(), (std::vector<uint8_t>{12, 12}));
    EXPECT_TRUE(d.Ok(u"ManualControl", {&reset}));
    EXPECT_FALSE(d(u"ManualControl", {&reload}).handled);
    EXPECT_FALSE(d(u"ManualControl").handled);
    EXPECT_TRUE(d.Ok(u"RequestManualControl", {&reload, &v}));
    EXPECT_TRUE(d.Ok(u"ManualControl", {&other}));
    const auto manual = peer.Requests(u"ManualControl");
    ASSERT_EQ(manual.size(), 1u);
    EXPECT_EQ(manual[0].FirstText(), u"RESET");
    ASSERT_EQ(peer.Count(u"RequestManualControl"), 1u);

    // A pushed value reaches the script on a later heartbeat.
    CNPacketHolder holder;
    net::WriteWireValue(holder, CNValue(42.0), false);
    const schedulepeer::Bytes value(holder.GetBuffer(0), holder.GetBuffer(0) + holder.GetSize());
    ASSERT_TRUE(peer.Push(demandpeer::ValueChanged(value, value, value, 1, 43)));
    ASSERT_TRUE(logintest::Eventually([&] {
        d.object->OnHeartBeat();
        return !d.object->events.empty();
    }));
    EXPECT_EQ(d.object->events[0], "OnDemandValueChanged 42 42 42 T 43");
    EXPECT_TRUE(d.Ok(u"DisConnect"));
}

}  // namespace
