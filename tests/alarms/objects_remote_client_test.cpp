// The remote alarm client object against the real stub and a scripted panel-server peer on
// loopback: its tables and properties, the script methods and their argument rules, the
// heartbeat's events, the state monitors' output tags (real memory tags) and the login switch.
// Not here: the stub's wire details (client_stub_test.cpp) or the queue (client_queue_test.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../objects/objects_test_support.h"
#include "alarms/client/alarm_server_interface.h"
#include "alarms/objects/external_alarm_client_object.h"
#include "core/class_registry.h"
#include "core/object_class_registrations.h"
#include "net/login_test_support.h"
#include "objects/bind_tag_server.h"
#include "tags/tag_server_suite.h"

namespace {

using logintest::ArgText;
using logintest::ArgU32;
using logintest::Bytes;
using logintest::Concat;
using logintest::Eventually;
using logintest::LoginPeer;
using logintest::Request;
using logintest::U32;
using logintest::Utf16;

Bytes U64(uint64_t v) { return Concat({U32(static_cast<uint32_t>(v)), U32(static_cast<uint32_t>(v >> 32))}); }

Bytes Pushed(const std::u16string& name, const std::vector<Bytes>& results) {
    Request r;
    r.name = name;
    return tcptest::Frame('C', logintest::ReplyPayload(r, results));
}

// A view with a script engine, a login state and a started memory tag suite.
class AlarmView final : public objects_test::FakeView {
public:
    AlarmView() { suite.Start(0, true, u"", 0, 50, nullptr); }
    objects::TagServerInterface* GetTagServer() override { return withTags ? &suite : nullptr; }
    CNPTagServerSuite suite;
    bool withTags = true;
};

class RemoteClientTest : public ::testing::Test {
protected:
    RemoteClientTest() {
        view.engine = &engine;
        view.loginState = 2;
        client = new CNPExternalAlarmClient;
        client->SetName(u"Alarm");
        client->AttachToView(nullptr, &view, false);
        client->Initialize(false);
        SetText(u"PSCommunicationType", u"TCP");
        SetText(u"PSNode", u"127.0.0.1");
        SetNumber(u"PSPanelPort", peer.Port());
        SetNumber(u"PSTimeOut", 4);
        SetNumber(u"PSTimeOutConnect", 4);
        SetText(u"AlarmServer", u"Alarms1");
        engine.TakeCalls();
    }
    ~RemoteClientTest() override {
        client->Release();
        for (CNPTag* tag : tags) view.suite.Unsubscribe(tag, &reader);
    }

    void SetText(std::u16string_view name, std::u16string_view text) {
        ASSERT_TRUE(client->SetProperty(name, CNValue(text)));
    }
    void SetNumber(std::u16string_view name, double number) { ASSERT_TRUE(client->SetProperty(name, CNValue(number))); }

    // The script call with arguments in script order; answer gets the result's truth.
    bool Call(std::u16string_view method, std::vector<CNValue*> args = {}, bool* answer = nullptr,
              CNValue* result = nullptr) {
        CNValue::ArgumentList list;
        for (CNValue* arg : args) list.push_front(arg);  // the first argument at the back
        CNValue own;
        CNValue& out = result ? *result : own;
        out.SetBool(1);
        const bool handled = client->CallMethod(method, list, out);
        if (answer) *answer = out.GetBool(0) != 0;
        return handled;
    }
    bool CallOk(std::u16string_view method, std::vector<CNValue*> args = {}) {
        bool answer = false;
        EXPECT_TRUE(Call(method, std::move(args), &answer));
        return answer;
    }
    std::string TagText(const char16_t* name) {
        CNPTag* tag = view.suite.GetTag(name, 1, &reader);
        tags.push_back(tag);
        CNValue* value = tag ? view.suite.ReadValue(tag, 0, nullptr) : nullptr;
        const std::string text = value ? value->GetText(0).ToUtf8() : "none";
        if (value) value->Release();
        return text;
    }

    LoginPeer peer;
    objects_test::FakeEngine engine;
    AlarmView view;
    CNPTagServer::ServerConnectionPoint reader;
    std::vector<CNPTag*> tags;
    CNPExternalAlarmClient* client = nullptr;
};

TEST(RemoteClientClass, TablesAndTheClassId) {
    auto* client = new CNPExternalAlarmClient;
    ASSERT_EQ(client->GetPropertyTableSize(), 43);
    const CNObject::PROPERTYINFO* rows = client->GetPropertyTable();
    const char* own[] = {"Text", "AlarmStateMonitor", "AlarmServer"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(platform::String(rows[11 + i].name).ToUtf8(), own[i]);
    EXPECT_EQ(platform::String(rows[10].name).ToUtf8(), "TranslationProp");
    EXPECT_EQ(platform::String(rows[42].name).ToUtf8(), "Customize");
    ASSERT_EQ(client->GetEventCount(), 25);
    const CNObject::EVENTINFO* events = client->GetEventTable();
    EXPECT_EQ(platform::String(events[19].name).ToUtf8(), "OnCommonEvent");
    EXPECT_EQ(platform::String(events[24].name).ToUtf8(), "OnAlarmStateChanged");
    EXPECT_EQ(platform::String(events[24].parameters).ToUtf8(), "stateName, bState");
    EXPECT_FALSE(client->IsVisual());
    client->Release();

    ASSERT_TRUE(alarms::BindAlarmObjectClasses());
    ASSERT_TRUE(core::RegisterObjectClasses());
    CNObject* made = CPanelControls::CreateObjectByClassId(platform::String(u"RemoteAlarmClient"));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<CNPExternalAlarmClient*>(made), nullptr);
    EXPECT_EQ(made->GetClassName(), platform::String(u"RemoteAlarmClient"));
    made->Release();
    core::UnregisterObjectClasses();
    core::BindObjectClass(u"RemoteAlarmClient", nullptr);
}

TEST_F(RemoteClientTest, PropertiesAnswerCurrentValuesOrDefaults) {
    SetText(u"AlarmStateMonitor", u"Out,Unacked,notack");
    SetText(u"Text", u"Box");
    struct Case {
        const char16_t* name;
        const char* current;
        const char* defaults;
    };
    const Case cases[] = {
        {u"AlarmServer", "Alarms1", ""},
        {u"AlarmStateMonitor", "Out,Unacked,notack", ""},
        {u"Text", "Box", "RemoteAlarmClient"},
        {u"PSNode", "127.0.0.1", ""},
        {u"PSCommunicationType", "TCP", "DEFAULT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::String(c.name).ToUtf8());
        CNValue value;
        ASSERT_TRUE(client->GetPropertyByName(0, c.name, value));
        EXPECT_EQ(value.GetText(0).ToUtf8(), c.current);
        ASSERT_TRUE(client->GetPropertyByName(1, c.name, value));
        EXPECT_EQ(value.GetText(0).ToUtf8(), c.defaults);
    }
    CNValue value(u"x");
    EXPECT_FALSE(client->GetPropertyByName(0, u"PSNoSuchThing", value));
    EXPECT_FALSE(client->SetPropertyByName(u"alarmserver", value));
}

TEST_F(RemoteClientTest, ArgumentCountsOutsideTheRangeAreNotHandled) {
    CNValue a(u"x"), b(1.0), c(2.0), d(3.0);
    struct Case {
        const char16_t* method;
        std::vector<CNValue*> args;
    };
    const Case cases[] = {
        {u"SubscribeHistorical", {&a, &b, &c}},
        {u"Ack", {}},
        {u"Ack", {&a, &b}},
        {u"SubscribeSummary", {}},
        {u"SubscribeRealtime", {&a}},
        {u"FireAlarm", {&a}},
        {u"GetAlarmScriptResult", {&a}},
        {u"Disconnect", {}},  // the method is DisConnect
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::String(c.method).ToUtf8());
        bool answer = false;
        EXPECT_FALSE(Call(c.method, c.args, &answer));
        EXPECT_TRUE(answer);  // the result untouched
    }
    EXPECT_TRUE(peer.Requests().empty());
}

TEST_F(RemoteClientTest, RefusedRequestsAnswerFalseWithTheStubsReason) {
    CNValue filter(u"F");
    bool answer = true;
    ASSERT_TRUE(Call(u"SubscribeSummary", {&filter}, &answer));
    EXPECT_FALSE(answer);
    CNValue error;
    ASSERT_TRUE(Call(u"GetLastError", {}, nullptr, &error));
    EXPECT_EQ(error.GetText(0).ToUtf8(), "Not connected.");
    EXPECT_FALSE(CallOk(u"AckAll"));
    EXPECT_TRUE(CallOk(u"DisConnect"));  // stopping a stopped stub succeeds
}

TEST_F(RemoteClientTest, ConnectSubscribeAndRequestsReachTheServer) {
    ASSERT_TRUE(CallOk(u"Connect"));
    ASSERT_EQ(peer.Count(u"Connect"), 1u);  // the block is its own root: inherited
    EXPECT_EQ(peer.Requests(u"Connect")[0].arguments, ArgText(u"Alarms1"));
    EXPECT_EQ(client->CNExternalAlarmClient::GetState(), INAlarmServer::kStateConnected);

    CNValue filter(u"F"), zero(0.0);
    ASSERT_TRUE(CallOk(u"SubscribeRealtime", {&filter, &zero}));
    ASSERT_EQ(peer.Count(u"SubscribeRealtime"), 1u);
    EXPECT_EQ(peer.Requests(u"SubscribeRealtime")[0].arguments,
              Concat({ArgText(u"F"), ArgU32(0xFFFFFFFFu), ArgU32(0xFFFFFFFFu), ArgU32(0)}));
    EXPECT_FALSE(CallOk(u"SubscribeSummary", {&filter}));  // one subscription at a time

    CNValue one(u"A1");
    CNValue page;
    page.SetArraySize(2);
    page.SetStringAt(u"A1", 0);
    page.SetStringAt(u"A2", 1);
    ASSERT_TRUE(CallOk(u"Ack", {&one}));
    ASSERT_TRUE(CallOk(u"Ack", {&page}));
    EXPECT_EQ(peer.Requests(u"Ack")[0].arguments, ArgText(u"A1"));
    ASSERT_EQ(peer.Count(u"AckPage"), 1u);
    EXPECT_EQ(peer.Requests(u"AckPage")[0].arguments, logintest::ArgValue(page));

    ASSERT_TRUE(CallOk(u"ReloadAlarmMaster"));
    ASSERT_TRUE(CallOk(u"RefreshServer"));
    EXPECT_EQ(peer.Count(u"RefreshServer"), 2u);

    CNValue number(-5.0);
    ASSERT_TRUE(CallOk(u"FireAlarm", {&one, &number}));
    EXPECT_EQ(peer.Requests(u"FireAlarm")[0].arguments,
              Concat({ArgText(u"A1"), ArgU32(0), logintest::ArgValue(CNValue()), logintest::ArgValue(CNValue())}));

    ASSERT_TRUE(CallOk(u"DisConnect"));
    EXPECT_EQ(client->CNExternalAlarmClient::GetState(), INAlarmServer::kStateStopped);
}

TEST_F(RemoteClientTest, HistoricalArgumentsTakeTheirDefaults) {
    ASSERT_TRUE(CallOk(u"Connect"));
    CNValue filter(u"F"), search(20.0), from(platform::FileTime{0x0102030405060708ull}), to(u"#2000/01/01#");
    ASSERT_TRUE(CallOk(u"SubscribeHistorical", {&filter, &search, &from, &to}));
    ASSERT_EQ(peer.Count(u"SubscribeHistorical"), 1u);
    const uint64_t toTime = CQGlobal::ParseDateTimeLiteral(u"#2000/01/01#");
    ASSERT_NE(toTime, 0u);
    EXPECT_EQ(peer.Requests(u"SubscribeHistorical")[0].arguments,
              Concat({ArgText(u"F"), logintest::Item(U64(0x0102030405060708ull)), ArgU32(1),
                      logintest::Item(U64(toTime)), ArgU32(1), ArgU32(20), ArgU32(20), ArgU32(0), ArgU32(0)}));
}

TEST_F(RemoteClientTest, MasterInfoFillsTheVariablesOnlyOnSuccess) {
    ASSERT_TRUE(CallOk(u"Connect"));
    peer.On(u"GetAlarmMasterInfo", [](const Request& r) {
        return logintest::Accept(r, {logintest::ValueBytes(CNValue(u"row")), U32(1)});
    });
    CNValue field(u"Id"), filter(u"*"), names(u"Name"), data, max(10000.0), start(3.0), over(false);
    ASSERT_TRUE(CallOk(u"GetAlarmMasterInfo", {&field, &filter, &names, &data, &max, &start, &over}));
    EXPECT_EQ(data.GetText(0).ToUtf8(), "row");
    EXPECT_TRUE(over.IsBoolAt(0));
    EXPECT_EQ(over.GetBool(0), 1);
    EXPECT_EQ(peer.Requests(u"GetAlarmMasterInfo")[0].arguments,
              Concat({ArgText(u"Id"), ArgText(u"*"), logintest::ArgValue(names), ArgU32(10000), ArgU32(3)}));

    peer.On(u"GetAlarmMasterInfo", [](const Request& r) { return logintest::Answer(r, {U32(0)}); });
    CNValue untouched(u"keep"), flag(u"keep");
    EXPECT_FALSE(CallOk(u"GetAlarmMasterInfo", {&field, &filter, &names, &untouched, &max, &start, &flag}));
    EXPECT_EQ(untouched.GetText(0).ToUtf8(), "keep");
    EXPECT_EQ(flag.GetText(0).ToUtf8(), "keep");
}

TEST_F(RemoteClientTest, NotificationsBecomeEventsAndMonitorsWriteTheirTags) {
    SetText(u"AlarmStateMonitor", u"$D5,Unacked,notack\n$D6,,notrecover");
    ASSERT_TRUE(CallOk(u"Connect"));
    CNValue filter(u"F");
    ASSERT_TRUE(CallOk(u"SubscribeSummary", {&filter}));
    // Each named state reports false once and each output tag is written false, before any record.
    EXPECT_EQ(engine.TakeCalls(), std::vector<std::string>{"Alarm.OnAlarmStateChanged(Unacked,F)"});
    EXPECT_EQ(TagText(u"$D5"), "0");
    EXPECT_EQ(TagText(u"$D6"), "0");

    ASSERT_TRUE(peer.Peer().WaitEventConnections(1));
    ASSERT_TRUE(peer.Peer().Push(Concat({
        Pushed(u"AlarmNotificationStart", {}),
        Pushed(u"AlarmNotification", {U32(0), U64(5), Utf16(u"A1"), U32(0), U32(0), U32(0), U32(1)}),
        Pushed(u"AlarmNotificationDone", {U32(1), U32(10), U32(20), U32(1), U32(1), U64(5)}),
    })));
    ASSERT_TRUE(Eventually([&] { return client->GetQueuedCount() == 3; }));
    client->OnHeartBeat();
    const std::vector<std::string> calls = engine.TakeCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "Alarm.OnAlarmNotificationStart()");
    EXPECT_EQ(calls[1].rfind("Alarm.OnAlarmNotification(new,", 0), 0u) << calls[1];
    EXPECT_EQ(calls[2], "Alarm.OnAlarmStateChanged(Unacked,T)");
    EXPECT_EQ(calls[3].rfind("Alarm.OnAlarmNotificationDone(T,10,20,1,1,", 0), 0u) << calls[3];
    EXPECT_EQ(TagText(u"$D5"), "1");
    EXPECT_EQ(client->GetQueuedCount(), 0u);

    // The record read by the placeholders is the one notified last.
    CNValue expression(u"[AlarmID]"), target;
    ASSERT_TRUE(CallOk(u"GetAlarmScriptResult", {&expression, &target}));
    EXPECT_EQ(target.GetText(0).ToUtf8(), "A1");

    // A shutdown fires once, drops what is queued and resets the monitors.
    ASSERT_TRUE(
        peer.Peer().Push(Pushed(u"AlarmNotification", {U32(0), U64(6), Utf16(u"A2"), U32(0), U32(0), U32(0), U32(1)})));
    ASSERT_TRUE(Eventually([&] { return client->GetQueuedCount() == 1; }));
    client->OnAlarmServerShutdown();
    client->OnHeartBeat();
    client->OnHeartBeat();
    EXPECT_EQ(engine.TakeCalls(),
              (std::vector<std::string>{"Alarm.OnAlarmServerShutdown()", "Alarm.OnAlarmStateChanged(Unacked,F)"}));
    EXPECT_EQ(TagText(u"$D5"), "0");
}

TEST_F(RemoteClientTest, MonitorTextIsTakenOnlyAtTheNextSummarySubscription) {
    ASSERT_TRUE(CallOk(u"Connect"));
    CNValue filter(u"F");
    ASSERT_TRUE(CallOk(u"SubscribeSummary", {&filter}));
    EXPECT_TRUE(client->GetStateMonitors().empty());
    SetText(u"AlarmStateMonitor", u"$D5,Unacked,notack");
    EXPECT_TRUE(client->GetStateMonitors().empty());
    EXPECT_TRUE(engine.TakeCalls().empty());
    ASSERT_TRUE(CallOk(u"CancelSubscribe"));
    ASSERT_TRUE(CallOk(u"SubscribeSummary", {&filter}));
    EXPECT_EQ(client->GetStateMonitors().size(), 1u);
    ASSERT_NE(client->GetStateMonitors()[0]->outputTag, nullptr);
    // Cancelling gives the output tag back.
    ASSERT_TRUE(CallOk(u"CancelSubscribe"));
    EXPECT_TRUE(client->GetStateMonitors().empty());
}

TEST_F(RemoteClientTest, WithoutATagServerStatesAreOnlyReported) {
    view.withTags = false;
    SetText(u"AlarmStateMonitor", u"$D5,Unacked,notack");
    ASSERT_TRUE(CallOk(u"Connect"));
    CNValue filter(u"F");
    ASSERT_TRUE(CallOk(u"SubscribeSummary", {&filter}));
    ASSERT_EQ(client->GetStateMonitors().size(), 1u);
    EXPECT_EQ(client->GetStateMonitors()[0]->outputTag, nullptr);
    EXPECT_EQ(engine.TakeCalls(), std::vector<std::string>{"Alarm.OnAlarmStateChanged(Unacked,F)"});
}

TEST_F(RemoteClientTest, ALoginChangeTakesTheStubOffLineAndBack) {
    ASSERT_TRUE(CallOk(u"Connect"));
    CNValue filter(u"F");
    ASSERT_TRUE(CallOk(u"SubscribeSummary", {&filter}));
    ASSERT_EQ(client->CNExternalAlarmClient::GetState(), INAlarmServer::kStateSubscribed);
    view.loginState = 0;
    client->OnLoginChanged(0, 0);
    // Off-line: the link is dropped, the subscription kept, the shutdown reported once.
    EXPECT_EQ(client->CNExternalAlarmClient::GetState(), INAlarmServer::kStateSubscribing);
    client->OnHeartBeat();
    EXPECT_EQ(engine.TakeCalls(), std::vector<std::string>{"Alarm.OnAlarmServerShutdown()"});
    const size_t connects = peer.Count(u"Connect");
    view.loginState = 2;
    client->OnLoginChanged(2, 0);
    // On-line again, a request opens the link.
    ASSERT_TRUE(CallOk(u"RefreshServer"));
    EXPECT_EQ(peer.Count(u"Connect"), connects + 1);
}

}  // namespace
