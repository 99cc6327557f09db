// The remote alarm stub against a scripted panel-server peer on loopback: requests and their
// arguments on the wire, refusals, the stored subscription across reconnects and the pushed
// notifications, and a keep-alive the server hangs on cut short by a request or a stop. Not here: the client's queue
// (client_queue_test.cpp).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "alarms/client/alarm_client.h"
#include "alarms/client/external_alarm_server_stub.h"
#include "net/login_test_support.h"

namespace {

using logintest::ArgText;
using logintest::ArgU32;
using logintest::Bytes;
using logintest::Concat;
using logintest::Eventually;
using logintest::Item;
using logintest::LoginPeer;
using logintest::Request;
using logintest::TestSettings;
using logintest::U32;
using logintest::Utf16;

// What the stub hands its sink, as text, in arrival order.
class RecordingSink : public CNAlarmClient {
public:
    void OnAlarmNotificationStart() override { Add("start"); }
    void OnAlarmNotification(CNValue* type, CNValue* date, CNValue* alarmId, CNValue* bRecovered, CNValue* bAcked,
                             CNValue* comments, CNValue* bBrandNew) override {
        std::string text = "record type=" + type->GetText(0).ToUtf8() + " date=" + std::to_string(date->GetTime(0)) +
                           " id=" + alarmId->GetText(0).ToUtf8() + " rec=" + std::to_string(bRecovered->GetBool(0)) +
                           " ack=" + std::to_string(bAcked->GetBool(0)) + " comments=[";
        for (uint32_t i = 0; i < comments->GetElementCount(); ++i)
            text += (i ? "," : "") + comments->GetText(i).ToUtf8();
        text += "] new=" + std::to_string(bBrandNew->GetBool(0));
        Add(text);
    }
    void OnAlarmNotificationDone(CNValue* bComplete, CNValue* show, CNValue* search, CNValue* actualShow,
                                 CNValue* actualSearch, CNValue* lastDate) override {
        char text[200];
        snprintf(text, sizeof text, "done %d %.0f %.0f %.0f %.0f %llu", bComplete->GetBool(0), show->GetNumber(0),
                 search->GetNumber(0), actualShow->GetNumber(0), actualSearch->GetNumber(0),
                 static_cast<unsigned long long>(lastDate->GetTime(0)));
        Add(text);
    }
    void OnAlarmServerShutdown() override { Add("shutdown"); }

    std::vector<std::string> Events() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }
    size_t Count() { return Events().size(); }

private:
    void Add(std::string text) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(std::move(text));
    }
    std::mutex m_mutex;
    std::vector<std::string> m_events;
};

struct StubDeleter {
    void operator()(INAlarmServer* stub) const {
        if (stub) stub->Delete();
    }
};
using StubPtr = std::unique_ptr<INAlarmServer, StubDeleter>;

class ScopedKeepAlive {
public:
    explicit ScopedKeepAlive(uint32_t ms) { CNExternalAlarmServerStub::SetKeepAliveIntervalForTests(ms); }
    ~ScopedKeepAlive() { CNExternalAlarmServerStub::SetKeepAliveIntervalForTests(0); }
};

Bytes U64(uint64_t v) { return Concat({U32(static_cast<uint32_t>(v)), U32(static_cast<uint32_t>(v >> 32))}); }

// A pushed packet: header (id 0, the error code, the name) and the results as items.
Bytes Pushed(const std::u16string& name, const std::vector<Bytes>& results, uint16_t error = 0) {
    Request r;
    r.name = name;
    return tcptest::Frame('C', logintest::ReplyPayload(r, results, error));
}

std::string Utf8(const platform::String& s) { return s.ToUtf8(); }

// The peer, its settings and a started stub with a recording sink.
struct Link {
    explicit Link(uint32_t inherited = 0) : settings({peer.Port()}) {
        settings.settings.inherited = inherited;
        stub->SetConnectionPoint(&sink);
    }
    LoginPeer peer;
    TestSettings settings;
    RecordingSink sink;
    StubPtr stub{CreateExternalAlarmServerStub()};
};

TEST(AlarmStub, ConnectNamesTheServiceWithTheRequestOfTheServerList) {
    for (uint32_t inherited : {0u, 1u}) {
        SCOPED_TRACE(inherited);
        Link link(inherited);
        ASSERT_TRUE(link.stub->Start(7, u"Alarms1", &link.settings.settings));
        const std::u16string expected = inherited ? u"Connect" : u"Connect2";
        ASSERT_EQ(link.peer.Count(expected), 1u);
        EXPECT_EQ(link.peer.Requests(expected)[0].arguments, ArgText(u"Alarms1"));
        EXPECT_EQ(link.stub->GetState(), INAlarmServer::kStateConnected);
        // A second Start changes nothing and sends nothing.
        TestSettings other({tcptest::ClosedPort()});
        EXPECT_TRUE(link.stub->Start(8, u"Other", &other.settings));
        EXPECT_EQ(link.peer.Requests().size(), 1u);
        EXPECT_EQ(link.stub->GetState(), INAlarmServer::kStateConnected);
    }
}

TEST(AlarmStub, SubscriptionsAndRequestsCarryTheirArguments) {
    Link link;
    ASSERT_TRUE(link.stub->Start(1, u"Alarms", &link.settings.settings));
    ASSERT_TRUE(link.stub->SubscribeHistorical(u"F1", 0x0102030405060708ull, 1, 0x1112131415161718ull, 0, 50,
                                               INAlarmServer::kNoLimit, 9, 1));
    EXPECT_EQ(link.stub->GetState(), INAlarmServer::kStateSubscribed);
    ASSERT_EQ(link.peer.Count(u"SubscribeHistorical"), 1u);
    EXPECT_EQ(link.peer.Requests(u"SubscribeHistorical")[0].arguments,
              Concat({ArgText(u"F1"), Item(U64(0x0102030405060708ull)), ArgU32(1), Item(U64(0x1112131415161718ull)),
                      ArgU32(0), ArgU32(50), ArgU32(0xFFFFFFFFu), ArgU32(9), ArgU32(1)}));

    CNValue page(u"A1");
    CNValue one(1.0);
    ASSERT_TRUE(link.stub->Ack(u"A7"));
    ASSERT_TRUE(link.stub->AckPage(&page));
    ASSERT_TRUE(link.stub->AckAll());
    ASSERT_TRUE(link.stub->FireAlarm(u"A9", 3, &one, nullptr));
    ASSERT_TRUE(link.stub->RefreshServer());
    struct Case {
        std::u16string name;
        Bytes arguments;
    };
    const Case cases[] = {
        {u"Ack", ArgText(u"A7")},
        {u"AckPage", logintest::ArgValue(page)},
        {u"AckAll", {}},
        {u"FireAlarm", Concat({ArgText(u"A9"), ArgU32(3), logintest::ArgValue(one), logintest::ArgValue(CNValue())})},
        {u"RefreshServer", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(platform::String(c.name)));
        ASSERT_EQ(link.peer.Count(c.name), 1u);
        EXPECT_EQ(link.peer.Requests(c.name)[0].arguments, c.arguments);
        EXPECT_EQ(link.peer.Requests(c.name)[0].code, 0);
    }
    // The live subscription is never sent twice.
    EXPECT_EQ(link.peer.Count(u"SubscribeHistorical"), 1u);
}

TEST(AlarmStub, MasterInfoFillsTheCallersValuesOnlyFromACompleteReply) {
    Link link;
    ASSERT_TRUE(link.stub->Start(1, u"Alarms", &link.settings.settings));
    CNValue names(u"Name");
    link.peer.On(u"GetAlarmMasterInfo", [](const Request& r) {
        return logintest::Accept(r, {logintest::ValueBytes(CNValue(u"row")), U32(4)});
    });
    CNValue data;
    uint32_t count = 0;
    ASSERT_TRUE(link.stub->GetAlarmMasterInfo(u"Field", u"Filter", &names, &data, 10, 2, &count));
    EXPECT_EQ(Utf8(data.GetText(0)), "row");
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(link.peer.Requests(u"GetAlarmMasterInfo")[0].arguments,
              Concat({ArgText(u"Field"), ArgText(u"Filter"), logintest::ArgValue(names), ArgU32(10), ArgU32(2)}));

    // A reply that stops after its flag leaves both untouched.
    link.peer.On(u"GetAlarmMasterInfo", [](const Request& r) { return logintest::Accept(r); });
    count = 99;
    EXPECT_FALSE(link.stub->GetAlarmMasterInfo(u"Field", u"Filter", &names, &data, 10, 2, &count));
    EXPECT_EQ(count, 99u);
    EXPECT_EQ(Utf8(data.GetText(0)), "row");
    EXPECT_EQ(Utf8(link.stub->GetLastError()), "Receive invalid packet.");
}

TEST(AlarmStub, RefusalsNameTheirReason) {
    Link link;
    // Not started: every request is refused at once.
    CNValue page;
    const std::vector<std::pair<const char*, std::function<bool()>>> requests = {
        {"SubscribeSummary", [&] { return link.stub->SubscribeSummary(u""); }},
        {"SubscribeRealtime", [&] { return link.stub->SubscribeRealtime(u"", 1, 1, 0); }},
        {"CancelSubscribe", [&] { return link.stub->CancelSubscribe(); }},
        {"Ack", [&] { return link.stub->Ack(u"A"); }},
        {"AckPage", [&] { return link.stub->AckPage(&page); }},
        {"AckAll", [&] { return link.stub->AckAll(); }},
        {"FireAlarm", [&] { return link.stub->FireAlarm(u"A", 0, nullptr, nullptr); }},
        {"RefreshServer", [&] { return link.stub->RefreshServer(); }},
    };
    for (const auto& [name, request] : requests) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(request());
        EXPECT_EQ(Utf8(link.stub->GetLastError()), "Not connected.");
    }
    EXPECT_TRUE(link.peer.Requests().empty());

    ASSERT_TRUE(link.stub->Start(1, u"Alarms", &link.settings.settings));
    EXPECT_FALSE(link.stub->Ack(u"A"));  // connected, but nothing subscribed
    EXPECT_EQ(Utf8(link.stub->GetLastError()), "Not subscribe.");
    EXPECT_FALSE(link.stub->AckAll());
    EXPECT_EQ(Utf8(link.stub->GetLastError()), "Not subscribe.");

    ASSERT_TRUE(link.stub->SubscribeSummary(u"F"));
    EXPECT_FALSE(link.stub->SubscribeRealtime(u"F", 1, 1, 0));
    EXPECT_EQ(Utf8(link.stub->GetLastError()), "Already subscribed.");
    ASSERT_TRUE(link.stub->CancelSubscribe());
    EXPECT_EQ(link.peer.Count(u"CancelSubscribe"), 1u);
    EXPECT_EQ(link.stub->GetState(), INAlarmServer::kStateConnected);
    ASSERT_TRUE(link.stub->SubscribeRealtime(u"F", 1, 2, 3));
    EXPECT_EQ(link.peer.Requests(u"SubscribeRealtime")[0].arguments,
              Concat({ArgText(u"F"), ArgU32(1), ArgU32(2), ArgU32(3)}));

    // A server's refusal keeps the link.
    link.peer.On(u"Ack", [](const Request& r) { return logintest::Answer(r, {U32(0)}); });
    EXPECT_FALSE(link.stub->Ack(u"A"));
    EXPECT_EQ(Utf8(link.stub->GetLastError()), "Error from server.");
    EXPECT_EQ(link.stub->GetState(), INAlarmServer::kStateSubscribed);
}

TEST(AlarmStub, AnUnreachableServerKeepsTheSubscriptionUntilItAnswers) {
    ScopedKeepAlive fast(50);
    LoginPeer peer(/*acceptNow=*/false);  // its port refuses connections until it starts
    TestSettings settings({peer.Port()});
    RecordingSink sink;
    StubPtr stub(CreateExternalAlarmServerStub());
    stub->SetConnectionPoint(&sink);

    EXPECT_FALSE(stub->Start(1, u"Alarms", &settings.settings));
    const platform::String transportText = stub->GetLastError();
    EXPECT_FALSE(transportText.IsEmpty());
    ASSERT_TRUE(stub->SubscribeSummary(u"F"));
    EXPECT_EQ(stub->GetState(), INAlarmServer::kStateSubscribing);
    EXPECT_TRUE(stub->RefreshServer());  // no failure, but the reason stays readable
    EXPECT_FALSE(stub->GetLastError().IsEmpty());
    // Cancelled while down: nothing is sent, now or after the server is back.
    EXPECT_TRUE(stub->CancelSubscribe());

    peer.Peer().StartAccepting();
    ASSERT_TRUE(Eventually([&] { return stub->GetState() == INAlarmServer::kStateConnected; }));
    ASSERT_TRUE(peer.WaitRequests(u"KeepAlive", 1));
    EXPECT_EQ(peer.Count(u"SubscribeSummary"), 0u);

    // Subscribed again while reachable, then stopped and started: the old subscription resumes.
    ASSERT_TRUE(stub->SubscribeSummary(u"G"));
    EXPECT_EQ(stub->GetState(), INAlarmServer::kStateSubscribed);
    EXPECT_TRUE(stub->Stop());
    EXPECT_EQ(stub->GetState(), INAlarmServer::kStateStopped);
    EXPECT_TRUE(stub->Start(1, u"Alarms", &settings.settings));
    ASSERT_TRUE(Eventually([&] { return stub->GetState() == INAlarmServer::kStateSubscribed; }));
    ASSERT_EQ(peer.Count(u"SubscribeSummary"), 2u);
    EXPECT_EQ(peer.Requests(u"SubscribeSummary")[1].arguments, ArgText(u"G"));
}

TEST(AlarmStub, PushedNotificationsReachTheSinkAsValues) {
    Link link;
    ASSERT_TRUE(link.stub->Start(1, u"Alarms", &link.settings.settings));
    ASSERT_TRUE(link.peer.Peer().WaitEventConnections(1));
    const Bytes wire = Concat({
        Pushed(u"AlarmNotificationStart", {}),
        Pushed(u"AlarmNotification",
               {U32(2), U64(1234), Utf16(u"A1"), U32(0), U32(1), U32(2), Utf16(u"c0"), Utf16(u"c1"), U32(1)}),
        Pushed(u"AlarmNotification", {U32(7), U64(5), Utf16(u"A2"), U32(1), U32(0), U32(0), U32(1)}),
        Pushed(u"alarmNotification", {U32(0), U64(5), Utf16(u"X"), U32(1), U32(0), U32(0), U32(1)}),     // case
        Pushed(u"AlarmNotification", {U32(0), U64(5), Utf16(u"X"), U32(1), U32(0), U32(0), U32(1)}, 3),  // error
        Pushed(u"AlarmNotification", {U32(0), U64(5), Utf16(u"X"), U32(1), U32(0), U32(5), U32(1)}),     // short
        Pushed(u"AlarmNotificationDone", {U32(1), U32(0xFFFFFFFFu), U32(20), U32(3), U32(4), U64(99)}),
    });
    ASSERT_TRUE(link.peer.Peer().Push(wire));
    ASSERT_TRUE(Eventually([&] { return link.sink.Count() >= 4; }));
    EXPECT_EQ(link.sink.Events(),
              (std::vector<std::string>{"start", "record type=ack date=1234 id=A1 rec=0 ack=1 comments=[c0,c1] new=1",
                                        "record type= date=5 id=A2 rec=1 ack=0 comments=[] new=1",
                                        "done 1 4294967295 20 3 4 99"}));
}

TEST(AlarmStub, AServerShutdownDropsTheLinkAndTheWorkerResubscribes) {
    ScopedKeepAlive fast(50);
    Link link;
    ASSERT_TRUE(link.stub->Start(1, u"Alarms", &link.settings.settings));
    ASSERT_TRUE(link.stub->SubscribeRealtime(u"F", 1, 2, 0));
    ASSERT_TRUE(link.peer.Peer().WaitEventConnections(1));
    ASSERT_TRUE(link.peer.Peer().Push(Pushed(u"AlarmServerShutdown", {})));
    ASSERT_TRUE(Eventually([&] { return link.sink.Count() >= 1; }));
    EXPECT_EQ(link.sink.Events()[0], "shutdown");
    ASSERT_TRUE(link.peer.WaitRequests(u"SubscribeRealtime", 2));
    ASSERT_TRUE(Eventually([&] { return link.stub->GetState() == INAlarmServer::kStateSubscribed; }));
}

TEST(AlarmStub, AfterTheServerRestartsTheNextRequestReconnectsOnceWithItsSubscription) {
    Link link;
    ASSERT_TRUE(link.stub->Start(1, u"Alarms", &link.settings.settings));
    ASSERT_TRUE(link.stub->SubscribeSummary(u"F"));
    ASSERT_TRUE(link.peer.Peer().WaitEventConnections(1));
    // The server restarts: it drops both connections but listens on.
    link.peer.Peer().CloseAllConnections();
    ASSERT_TRUE(link.peer.Peer().WaitClosedConnections(2));

    ASSERT_TRUE(link.stub->Ack(u"A7")) << Utf8(link.stub->GetLastError());
    std::vector<std::u16string> names;
    for (const Request& r : link.peer.Requests()) names.push_back(r.name);
    // Once for the first link, once for the new one; the request itself goes once.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Connect2", u"SubscribeSummary", u"Connect2", u"SubscribeSummary",
                                                  u"Ack"}));
    EXPECT_EQ(link.peer.Requests(u"Ack")[0].arguments, ArgText(u"A7"));
    EXPECT_EQ(link.stub->GetState(), INAlarmServer::kStateSubscribed);
    EXPECT_EQ(link.settings.settings.nodes->currentIndex, 0u);
}

TEST(AlarmStub, AKeepAliveTheServerHangsOnHoldsUpNeitherARequestNorAStop) {
    ScopedKeepAlive fast(50);
    LoginPeer peer;
    // Twice the same server: a fail-over would show in the list's index.
    TestSettings settings({peer.Port(), peer.Port()});
    // A request that waited for the hung keep-alive would take the whole 30 s.
    settings.settings.timeOut = 30;
    peer.On(u"KeepAlive", [](const Request&) { return logintest::Reply{}; });
    RecordingSink sink;
    StubPtr stub{CreateExternalAlarmServerStub()};
    stub->SetConnectionPoint(&sink);
    ASSERT_TRUE(stub->Start(1, u"Alarms", &settings.settings));
    ASSERT_TRUE(stub->SubscribeSummary(u"F"));
    ASSERT_TRUE(peer.WaitRequests(u"KeepAlive", 1));

    const auto ackStart = std::chrono::steady_clock::now();
    ASSERT_TRUE(stub->Ack(u"A7")) << Utf8(stub->GetLastError());
    // Well within the request's own time-out; the margin is for a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - ackStart, std::chrono::seconds(10));
    EXPECT_EQ(peer.Count(u"Ack"), 1u);
    EXPECT_EQ(stub->GetState(), INAlarmServer::kStateSubscribed);
    // The keep-alive cut short was no failure of the server's: no fail-over, no error shown.
    EXPECT_EQ(settings.nodes.currentIndex, 0u);
    EXPECT_EQ(Utf8(stub->GetLastError()), "");

    // The next keep-alive hangs on the link the request made; the stop does not wait for it.
    ASSERT_TRUE(peer.WaitRequests(u"KeepAlive", peer.Count(u"KeepAlive") + 1));
    const auto stopStart = std::chrono::steady_clock::now();
    EXPECT_TRUE(stub->Stop());
    // Within 100 ms on an idle machine; ten times that allows for a loaded one.
    EXPECT_LT(std::chrono::steady_clock::now() - stopStart, std::chrono::seconds(1));
    EXPECT_EQ(stub->GetState(), INAlarmServer::kStateStopped);
    EXPECT_EQ(settings.nodes.currentIndex, 0u);
}

TEST(AlarmStub, OffLineCutsTheLinkUntilOnLineAgain) {
    ScopedKeepAlive fast(50);
    Link link;
    ASSERT_TRUE(link.stub->Start(1, u"Alarms", &link.settings.settings));
    ASSERT_TRUE(link.stub->SubscribeSummary(u"F"));
    link.stub->SetOffline(true);
    EXPECT_EQ(link.sink.Events(), std::vector<std::string>{"shutdown"});
    EXPECT_EQ(link.stub->GetState(), INAlarmServer::kStateSubscribing);
    const size_t connects = link.peer.Count(u"Connect2");
    link.stub->SetOffline(false);
    ASSERT_TRUE(Eventually([&] { return link.stub->GetState() == INAlarmServer::kStateSubscribed; }));
    EXPECT_EQ(link.peer.Count(u"Connect2"), connects + 1);
}

TEST(AlarmStub, TheRemoteClientQueuesWhatItsStubReceives) {
    class Client : public CNExternalAlarmClient {};
    LoginPeer peer;
    TestSettings settings({peer.Port()});
    Client client;
    ASSERT_NE(client.GetStub(), nullptr);
    ASSERT_TRUE(client.GetStub()->Start(1, u"Alarms", &settings.settings));
    client.GetSettings().alarmStateMonitor = u"Out, Unacked, notack";
    ASSERT_TRUE(client.SubscribeSummary(u"F"));
    ASSERT_EQ(client.GetStateMonitors().size(), 1u);
    EXPECT_EQ(client.GetState(), INAlarmServer::kStateSubscribed);
    ASSERT_TRUE(peer.Peer().WaitEventConnections(1));
    ASSERT_TRUE(
        peer.Peer().Push(Pushed(u"AlarmNotification", {U32(0), U64(5), Utf16(u"A1"), U32(0), U32(0), U32(0), U32(1)})));
    ASSERT_TRUE(Eventually([&] { return client.GetQueuedCount() == 1; }));
    CNExternalAlarmClient::DrainHandler handler;
    EXPECT_EQ(client.DrainNotifications(handler), 1u);
    EXPECT_EQ(client.GetStateMonitors()[0]->count, 1u);
    EXPECT_TRUE(client.Ack(u"A1"));
    EXPECT_EQ(peer.Requests(u"Ack")[0].arguments, ArgText(u"A1"));
    EXPECT_TRUE(client.CancelSubscribe());
    EXPECT_TRUE(client.GetStateMonitors().empty());
    EXPECT_TRUE(client.Disconnect());
    EXPECT_EQ(client.GetState(), INAlarmServer::kStateStopped);
}

}  // namespace
