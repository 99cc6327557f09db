// The historical data client against our server on loopback: the connect as kind 2 with the
// event connection, each request's arguments and the results read from its reply, the server's
// time from UTC into local time across a change to summer time, refusals, a dropped link and a
// server that stops answering, suspension, and the pushed data handed to the receiver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/historical_data_client.h"
#include "history_peer.h"

namespace {

using dbpeer::Items;
using dbpeer::Text;
using dbpeer::U32;
using historypeer::Numbers;
using logintest::Accept;
using logintest::Bytes;
using logintest::Request;

CNHistoricalDataClient::FieldInfos TwoFields() {
    CNHistoricalDataClient::FieldInfos fields;
    fields.Append({platform::String(u"tank.level"), platform::String(u"avg"), platform::String()});
    fields.Append({platform::String(u"tank.temp"), platform::String(), platform::String(u"x")});
    return fields;
}

class HistoryClient : public ::testing::Test {
protected:
    bool Connect() { return client.Connect(7, &settings.settings); }
    std::string Error() const { return client.GetLastError().ToUtf8(); }

    logintest::LoginPeer peer;
    logintest::TestSettings settings{peer.Port()};
    historypeer::Gate gate;  // after the peer: opened before the peer's threads are joined
    CNHistoricalDataClient client;
};

TEST_F(HistoryClient, ConnectsAsKindTwoWithTheEventConnectionAndOpensOnce) {
    CNValue count, dateTime, data;
    EXPECT_FALSE(client.ReadHistoricalData(TwoFields(), u"", 1, u"", 1, 10, 0, 60, &count, &dateTime, &data, nullptr));
    EXPECT_EQ(Error(), "Not connected.");

    ASSERT_TRUE(Connect()) << Error();
    ASSERT_TRUE(peer.Peer().WaitEventConnections(1));
    const auto infos = peer.Peer().ClientInfos();
    ASSERT_GE(infos.size(), 2u);
    EXPECT_EQ(infos[0][11], CNHistoricalDataClient::kClientKind);
    EXPECT_EQ(tcptest::ReadU32(infos[0].data() + 16), 7u);  // the client number behind the process id
    // The object's own servers open with "Connect2".
    EXPECT_EQ(peer.Count(u"Connect2"), 1u);
    EXPECT_EQ(peer.Count(u"Connect"), 0u);

    // Connected: true at once, even with another communication type now.
    settings.settings.communicationType = CONNECTSETTINGS::kTypeHttp;
    EXPECT_TRUE(client.Connect(9, &settings.settings));
    EXPECT_EQ(client.GetClientNumber(), 7u);
    settings.settings.communicationType = CONNECTSETTINGS::kTypeTcp;

    client.Stop();
    EXPECT_FALSE(client.ChangeDataSource(u"a", 1, u"b", nullptr));
    EXPECT_EQ(Error(), "Not connected.");
}

TEST_F(HistoryClient, ServersInheritedFromTheRootOpenWithConnect) {
    settings.settings.inherited = 1;
    ASSERT_TRUE(Connect()) << Error();
    EXPECT_EQ(peer.Count(u"Connect"), 1u);
    EXPECT_EQ(peer.Count(u"Connect2"), 0u);
}

TEST_F(HistoryClient, ReadHistoricalDataSendsTheRangeAndReadsThreeValuesAndTheMoreFlag) {
    const CNValue counts = Numbers({2}), times = Numbers({10, 20}), values = Numbers({1.5, 2.5});
    struct Case {
        bool withNumber;
        uint32_t expected;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.withNumber);
        peer.On(u"ReadHistoricalData", [&](const Request& r) {
            std::vector<Bytes> items = {logintest::ValueBytes(counts), logintest::ValueBytes(times),
                                        logintest::ValueBytes(values)};
            if (c.withNumber) items.push_back(logintest::U32(1));
            return Accept(r, items);
        });
        ASSERT_TRUE(Connect()) << Error();
        CNValue count, dateTime, data;
        uint32_t number = 99;
        ASSERT_TRUE(client.ReadHistoricalData(TwoFields(), u"2026/03/29 01:00:00", 1, u"2026/03/29 04:00:00.5", 0, 400,
                                              CNHistoricalDataClient::kMultiRawData, 3600, &count, &dateTime, &data,
                                              &number))
            << Error();
        EXPECT_EQ(number, c.expected);
        EXPECT_EQ(count.GetNumber(0), 2);
        EXPECT_EQ(dateTime.GetNumber(1), 20);
        EXPECT_EQ(data.GetNumber(1), 2.5);
    }
    const auto requests = peer.Requests(u"ReadHistoricalData");
    ASSERT_EQ(requests.size(), 2u);
    const auto items = Items(requests[0]);
    // Field count (u16), three texts per field, then start, flag, end, flag, max, type, interval.
    ASSERT_EQ(items.size(), 1u + 6u + 7u);
    EXPECT_EQ(items[0], (Bytes{2, 0}));
    EXPECT_EQ(Text(items[1]), u"tank.level");
    EXPECT_EQ(Text(items[2]), u"avg");
    EXPECT_EQ(Text(items[4]), u"tank.temp");
    EXPECT_EQ(Text(items[6]), u"x");
    EXPECT_EQ(Text(items[7]), u"2026/03/29 01:00:00");
    EXPECT_EQ(U32(items[8]), 1u);
    EXPECT_EQ(Text(items[9]), u"2026/03/29 04:00:00.5");
    EXPECT_EQ(U32(items[10]), 0u);
    EXPECT_EQ(U32(items[11]), 400u);
    EXPECT_EQ(U32(items[12]), 1u);
    EXPECT_EQ(U32(items[13]), 3600u);
}

TEST_F(HistoryClient, ReadRealtimeDataReadsFourValuesAndTheNumber) {
    peer.On(u"ReadRealtimeData", [](const Request& r) {
        return Accept(r, {logintest::ValueBytes(Numbers({1})), logintest::ValueBytes(Numbers({2})),
                          logintest::ValueBytes(Numbers({3})), logintest::ValueBytes(Numbers({4})), logintest::U32(1)});
    });
    ASSERT_TRUE(Connect()) << Error();
    CNValue r1, r2, r3, r4;
    uint32_t number = 0;
    ASSERT_TRUE(client.ReadRealtimeData(TwoFields(), u"2026/01/01 00:00:00", 1, 50, 0, 10, &r1, &r2, &r3, &r4, &number))
        << Error();
    EXPECT_EQ(r1.GetNumber(0) + r2.GetNumber(0) + r3.GetNumber(0) + r4.GetNumber(0), 10);
    EXPECT_EQ(number, 1u);
    const auto items = Items(peer.Requests(u"ReadRealtimeData")[0]);
    ASSERT_EQ(items.size(), 1u + 6u + 5u);
    EXPECT_EQ(Text(items[7]), u"2026/01/01 00:00:00");
    EXPECT_EQ(U32(items[8]), 1u);
    EXPECT_EQ(U32(items[9]), 50u);
    EXPECT_EQ(U32(items[11]), 10u);
}

TEST_F(HistoryClient, ServerTimeIsUtcOnTheWireAndLocalAfterTheChangeToSummerTime) {
    historypeer::ScopedBerlinZone zone;
    uint64_t serverTime = 0;
    peer.On(u"GetServerTime", [&](const Request& r) {
        return logintest::Answer(r, {historypeer::FileTimeBytes(serverTime)});  // no success flag
    });
    ASSERT_TRUE(Connect()) << Error();
    struct Case {
        uint64_t utc;
        const char16_t* local;
    };
    // 00:30 UTC is 01:30 winter time; an hour later clocks have gone forward to 03:30.
    for (const Case c : {Case{historypeer::Utc(2026, 3, 29, 0, 30), u"2026/03/29 01:30:00"},
                         Case{historypeer::Utc(2026, 3, 29, 1, 30), u"2026/03/29 03:30:00"},
                         Case{historypeer::Utc(2026, 10, 25, 1, 30), u"2026/10/25 02:30:00"}}) {
        serverTime = c.utc;
        platform::OleDate local;
        ASSERT_TRUE(client.GetServerTime(local)) << Error();
        EXPECT_EQ(CNHistoricalDataClient::FormatLocalTime(local).str(), c.local);
    }
}

TEST_F(HistoryClient, ListingsAppendTextsAndAnUnpairedLastTextIsNotRead) {
    peer.On(u"GetHistoricalDataFieldName", [](const Request& r) {
        return Accept(r, {logintest::Utf16(u"f1"), logintest::Utf16(u"c1"), logintest::Utf16(u"f2"),
                          logintest::Utf16(u"c2"), logintest::Utf16(u"odd")});
    });
    peer.On(u"GetHistoricalDataServerName", [](const Request& r) {
        return Accept(r, {logintest::Utf16(u"act1"), logintest::Utf16(u"act2")});
    });
    peer.On(u"ChangeDataSource", [](const Request& r) { return Accept(r, {logintest::U32(3)}); });
    ASSERT_TRUE(Connect()) << Error();

    std::vector<platform::String> names{platform::String(u"kept")}, comments;
    ASSERT_TRUE(client.GetHistoricalDataFieldName(u"field_data", u"act1,log,", names, comments)) << Error();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[2].str(), u"f2");
    ASSERT_EQ(comments.size(), 2u);
    EXPECT_EQ(comments[1].str(), u"c2");
    const auto fieldItems = Items(peer.Requests(u"GetHistoricalDataFieldName")[0]);
    ASSERT_EQ(fieldItems.size(), 2u);
    EXPECT_EQ(Text(fieldItems[1]), u"act1,log,");

    std::vector<platform::String> actions;
    ASSERT_TRUE(client.GetHistoricalDataServerName(u"", u"", actions));
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[1].str(), u"act2");

    uint32_t number = 0;
    ASSERT_TRUE(client.ChangeDataSource(u"one", 1, u"two", &number));
    EXPECT_EQ(number, 3u);
    const auto changeItems = Items(peer.Requests(u"ChangeDataSource")[0]);
    ASSERT_EQ(changeItems.size(), 3u);
    EXPECT_EQ(U32(changeItems[1]), 1u);
}

TEST_F(HistoryClient, ARefusalKeepsTheLinkAndADroppedLinkIsReopenedForTheRequest) {
    bool refuse = true;
    peer.On(u"ChangeDataSource", [&](const Request& r) {
        return refuse ? logintest::Answer(r, {logintest::U32(0)}) : Accept(r, {logintest::U32(1)});
    });
    ASSERT_TRUE(Connect()) << Error();
    EXPECT_FALSE(client.ChangeDataSource(u"a", 0, u"b", nullptr));
    EXPECT_EQ(Error(), "Error from server.");
    refuse = false;
    EXPECT_TRUE(client.ChangeDataSource(u"a", 0, u"b", nullptr)) << Error();
    EXPECT_EQ(peer.Count(u"Connect2"), 1u);

    peer.Peer().CloseAllConnections();
    ASSERT_TRUE(peer.Peer().WaitClosedConnections(2));
    EXPECT_TRUE(client.ChangeDataSource(u"a", 0, u"b", nullptr)) << Error();
    EXPECT_EQ(peer.Count(u"Connect2"), 2u);
}

TEST_F(HistoryClient, AServerThatStopsAnsweringTimesOutAndTheClientRecoversWhenItReturns) {
    settings.settings.timeOut = 1;
    peer.On(u"GetServerTime", [&](const Request& r) {
        gate.Pass();
        return logintest::Answer(r, {historypeer::FileTimeBytes(historypeer::Utc(2026, 1, 1, 0))});
    });
    ASSERT_TRUE(Connect()) << Error();
    gate.Close();
    platform::OleDate local;
    EXPECT_FALSE(client.GetServerTime(local));
    const std::string timedOut = Error();
    EXPECT_FALSE(timedOut.empty());
    // The request reached the server: it is not repeated, and the link is dropped.
    EXPECT_EQ(peer.Count(u"GetServerTime"), 1u);
    EXPECT_EQ(peer.Count(u"Connect2"), 1u);

    gate.Open();
    ASSERT_TRUE(client.GetServerTime(local)) << Error();
    EXPECT_TRUE(local.IsValid());
    EXPECT_EQ(peer.Count(u"Connect2"), 2u);
}

TEST_F(HistoryClient, SuspendingClosesTheLinkAndTheNextRequestOpensItAgain) {
    peer.On(u"ChangeDataSource", [](const Request& r) { return Accept(r, {logintest::U32(1)}); });
    ASSERT_TRUE(Connect()) << Error();
    client.SetSuspended(true);
    ASSERT_TRUE(peer.Peer().WaitClosedConnections(2));
    EXPECT_TRUE(client.IsStarted());
    EXPECT_TRUE(client.ChangeDataSource(u"a", 0, u"b", nullptr)) << Error();
    EXPECT_EQ(peer.Count(u"Connect2"), 2u);
}

class Receiver : public CNHistoricalDataClient::ConnectionPoint {
public:
    void OnReceiveData(int32_t requestId, uint32_t requestType, CNValue* count, CNValue* dateTime, CNValue* data,
                       int32_t ok, const platform::String& errorText) override {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(std::to_string(requestId) + " " + std::to_string(requestType) + " " + std::to_string(ok) +
                         " " + std::to_string(count->GetElementCount()) + " " + std::to_string(dateTime->GetNumber(0)) +
                         " " + std::to_string(data->GetNumber(0)) + " " + errorText.ToUtf8());
    }
    std::vector<std::string> Events() {
        std::lock_guard<std::mutex> lock(mutex);
        return events;
    }
    std::mutex mutex;
    std::vector<std::string> events;
};

TEST_F(HistoryClient, AcceptedRequestsAreCountedAndPushedDataReachesTheReceiver) {
    Receiver receiver;
    client.SetConnectionPoint(&receiver);
    ASSERT_TRUE(Connect()) << Error();
    ASSERT_TRUE(peer.Peer().WaitEventConnections(1));
    ASSERT_TRUE(
        client.RequestHistoricalData(TwoFields(), u"2026/01/01 00:00:00", 1, u"2026/01/02 00:00:00", 1, 100, 0, 60, 42))
        << Error();
    EXPECT_EQ(client.GetRequestsAccepted(), 1u);
    const auto items = Items(peer.Requests(u"RequestHistoricalData")[0]);
    ASSERT_EQ(items.size(), 1u + 1u + 6u + 7u);
    EXPECT_EQ(U32(items[0]), 42u);  // the id comes before the fields
    EXPECT_EQ(items[1], (Bytes{2, 0}));

    ASSERT_TRUE(peer.Peer().Push(historypeer::Pushed(42, 0, 1, {Numbers({1}), Numbers({5}), Numbers({6})})));
    ASSERT_TRUE(peer.Peer().Push(historypeer::Pushed(42, 1, 1, {Numbers({1}), Numbers({7}), Numbers({8})}, u"Other")));
    ASSERT_TRUE(peer.Peer().Push(historypeer::Pushed(43, 1, 0)));
    ASSERT_TRUE(logintest::Eventually([&] { return receiver.Events().size() >= 2; })) << receiver.Events().size();
    EXPECT_EQ(receiver.Events(), (std::vector<std::string>{"42 0 1 1 5.000000 6.000000 ",
                                                           "43 1 0 0 0.000000 0.000000 Error from server."}));
    EXPECT_EQ(client.GetPacketsReceived(), 1u);
}

TEST(HistoryFieldInfos, InsertRemoveAndFindByExactName) {
    CNHistoricalDataClient::FieldInfos fields = TwoFields();
    EXPECT_FALSE(fields.InsertAt(3, {}));
    EXPECT_TRUE(fields.InsertAt(2, {platform::String(u"last"), {}, {}}));
    EXPECT_TRUE(fields.InsertAt(0, {platform::String(u"first"), {}, {}}));
    EXPECT_EQ(fields.IndexOfName(u"tank.temp"), 2);
    EXPECT_EQ(fields.IndexOfName(u"TANK.TEMP"), -1);
    EXPECT_TRUE(fields.RemoveAt(1, 0));
    EXPECT_EQ(fields.GetCount(), 4);
    EXPECT_FALSE(fields.RemoveAt(3, 2));
    EXPECT_TRUE(fields.RemoveAt(1, -1));
    EXPECT_EQ(fields.GetCount(), 1);
    EXPECT_EQ(fields.At(0)->name.str(), u"first");
    fields.Clear();
    EXPECT_FALSE(fields.RemoveAt(0, 0));
}

}  // namespace
