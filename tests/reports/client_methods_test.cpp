// The "DayReportClient" object's script methods against our loopback daily report server:
// argument counts and defaults as they reach the wire, text results, the last-error text, and
// its properties and tables.
#include <gtest/gtest.h>

#include "day_report_peer.h"
#include "report_test_support.h"
#include "support/temp_dir.h"

namespace {

using logintest::Bytes;
using logintest::Concat;
using logintest::U32;
using logintest::Utf16;
using reporttest::Call;
using reporttest::Invoke;
using reporttest::Noon;
using reporttest::Owned;
using reporttest::U64;
using reporttest::Utf8;

struct Connected {
    Connected() {
        reporttest::PointAt(*client, peer.Port());
        Call connect({CNValue(u"Daily1")});
        ok = Invoke(*client, u"Connect", connect) && connect.result.GetBool(0);
    }
    reporttest::DayReportPeer peer;
    Owned<CNPDayReportClient> client;
    bool ok = false;
};

TEST(DayReportClient, ConnectTakesExactlyOneServiceName) {
    Owned<CNPDayReportClient> client;
    Call none({});
    Call two({CNValue(u"a"), CNValue(u"b")});
    EXPECT_FALSE(Invoke(*client, u"Connect", none));
    EXPECT_FALSE(Invoke(*client, u"Connect", two));
    EXPECT_EQ(client->CNStandardStub::GetState(), 0u);

    reporttest::DayReportPeer peer;
    reporttest::PointAt(*client, peer.Port());
    Call empty({CNValue(u"")});
    ASSERT_TRUE(Invoke(*client, u"Connect", empty));
    EXPECT_TRUE(empty.result.GetBool(0)) << Utf8(client->GetLastError());
    EXPECT_EQ(client->CNStandardStub::GetState(), CNStandardStub::kStateStarted);
    EXPECT_EQ(peer.Requests(u"Connect")[0].arguments, Utf16(u""));
    Call disconnect({});
    ASSERT_TRUE(Invoke(*client, u"DisConnect", disconnect));
    EXPECT_EQ(client->CNStandardStub::GetState(), 0u);
}

TEST(DayReportClient, OptionalArgumentsTakeTheirDefaultsOnTheWire) {
    Connected c;
    ASSERT_TRUE(c.ok) << Utf8(c.client->GetLastError());
    const CNValue first = Noon(2024, 3, 1);
    const CNValue last = Noon(2024, 3, 2);
    const uint64_t t1 = first.GetTime(0), t2 = last.GetTime(0);
    const struct {
        const char16_t* method;
        std::vector<CNValue> args;
        Bytes wire;
    } cases[] = {
        {u"CreateReport", {CNValue(u"R"), first}, Concat({Utf16(u"R"), U64(t1), U64(t1), U32(1), U32(0)})},
        {u"CreateReport",
         {CNValue(u"R"), first, last, CNValue(false), CNValue(true)},
         Concat({Utf16(u"R"), U64(t1), U64(t2), U32(0), U32(1)})},
        {u"CreateSubReport", {CNValue(u"R"), first}, Concat({Utf16(u"R"), U64(t1), U64(t1), Utf16(u"")})},
        {u"PrintReport", {CNValue(u"R"), first}, Concat({Utf16(u"R"), U64(t1), U64(t1), U32(0), U32(0), U32(1)})},
        {u"PrintReport",
         {CNValue(u"R"), first, last, CNValue(2.9)},
         Concat({Utf16(u"R"), U64(t1), U64(t2), U32(2), U32(0), U32(1)})},
        {u"PrintReport",
         {CNValue(u"R"), first, last, CNValue(5e10)},
         Concat({Utf16(u"R"), U64(t1), U64(t2), U32(0), U32(0), U32(1)})},
        {u"MaintenanceReport", {CNValue(u"R"), CNValue(7.0)}, Concat({Utf16(u"R"), U32(7)})},
        // A negative option travels as its 32-bit pattern.
        {u"MaintenanceReport", {CNValue(u"R"), CNValue(-1.0)}, Concat({Utf16(u"R"), U32(0xFFFFFFFFu)})},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(Utf8(platform::String(test.method)));
        const size_t before = c.peer.Count(test.method);
        Call call(test.args);
        ASSERT_TRUE(Invoke(*c.client, test.method, call));
        EXPECT_TRUE(call.result.GetBool(0));
        ASSERT_EQ(c.peer.Count(test.method), before + 1);
        EXPECT_EQ(c.peer.Requests(test.method).back().arguments, test.wire);
    }
}

TEST(DayReportClient, ArgumentCountsOutsideAMethodsRangeAreNotHandled) {
    Owned<CNPDayReportClient> client;
    const struct {
        const char16_t* method;
        size_t count;
    } refused[] = {
        {u"SendReport", 3},        {u"SendReport", 5},        {u"ReceiveReport", 3},   {u"ReceiveReport", 7},
        {u"OpenReport", 2},        {u"CreateReport", 1},      {u"CreateSubReport", 5}, {u"PrintReport", 7},
        {u"MaintenanceReport", 1}, {u"MaintenanceReport", 3}, {u"DisConnect", 1},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(Utf8(platform::String(r.method)) + " " + std::to_string(r.count));
        Call call(std::vector<CNValue>(r.count, CNValue(u"x")));
        EXPECT_FALSE(Invoke(*client, r.method, call));
    }
}

TEST(DayReportClient, FailuresShowInTheResultAndTheLastErrorStaysAfterASuccess) {
    Owned<CNPDayReportClient> client;
    // Stopped: OpenReport opens nothing.
    Call open({CNValue(u"a"), CNValue(u"b"), Noon(2024, 1, 1)});
    ASSERT_TRUE(Invoke(*client, u"OpenReport", open));
    EXPECT_FALSE(open.result.GetBool(0));
    Call get({});
    ASSERT_TRUE(Invoke(*client, u"GetLastError", get));
    EXPECT_EQ(Utf8(get.result.GetText(0)), "Not connected.");

    reporttest::DayReportPeer peer;
    reporttest::PointAt(*client, peer.Port());
    Call connect({CNValue(u"Daily1")});
    ASSERT_TRUE(Invoke(*client, u"Connect", connect));
    Call bad({CNValue(u"bad"), Noon(2024, 1, 1)});
    ASSERT_TRUE(Invoke(*client, u"CreateReport", bad));
    EXPECT_FALSE(bad.result.GetBool(0));
    Call good({CNValue(u"good"), Noon(2024, 1, 1)});
    ASSERT_TRUE(Invoke(*client, u"CreateReport", good));
    EXPECT_TRUE(good.result.GetBool(0));
    Call again({});
    ASSERT_TRUE(Invoke(*client, u"GetLastError", again));
    EXPECT_EQ(Utf8(again.result.GetText(0)), "Error from server. : Unknown report: bad");

    Call set({CNValue(u"mine")});
    ASSERT_TRUE(Invoke(*client, u"SetLastError", set));
    EXPECT_EQ(Utf8(client->GetLastError()), "mine");
    Call cleared({});
    ASSERT_TRUE(Invoke(*client, u"SetLastError", cleared));
    EXPECT_TRUE(client->GetLastError().IsEmpty());

    // A send of a missing file gives the empty text; a download gives the path it wrote.
    Call send({CNValue(u"/nonexistent/file.csv"), CNValue(u"k"), CNValue(u""), Noon(2024, 1, 1)});
    ASSERT_TRUE(Invoke(*client, u"SendReport", send));
    EXPECT_EQ(Utf8(send.result.GetText(0)), "");
    testsupport::TempDir dir("dayreportclient");
    peer.PutFile(u"k", u"k.csv", {'a'});
    Call receive({CNValue(platform::String::FromUtf8(dir.path() + "\\*").view()), CNValue(u"k"), CNValue(u""),
                  Noon(2024, 1, 1)});
    ASSERT_TRUE(Invoke(*client, u"ReceiveReport", receive));
    EXPECT_EQ(Utf8(receive.result.GetText(0)), dir.path() + "\\k.csv");
    EXPECT_EQ(peer.Requests(u"ReceiveFile")[0].arguments,
              Concat({Utf16(u"k"), Utf16(u""), U64(Noon(2024, 1, 1).GetTime(0)), U32(0), U32(1)}));
}

TEST(DayReportClient, TextAndConnectionPropertiesAndTheTables) {
    Owned<CNPDayReportClient> client;
    EXPECT_EQ(Utf8(client->GetClassName()), "DayReportClient");
    EXPECT_FALSE(client->IsVisual());
    ASSERT_EQ(client->GetPropertyTableSize(), 42);
    const CNObject::PROPERTYINFO* table = client->GetPropertyTable();
    EXPECT_EQ(Utf8(platform::String(table[10].name)), "TranslationProp");
    EXPECT_EQ(Utf8(platform::String(table[11].name)), "Text");
    EXPECT_EQ(Utf8(platform::String(table[12].name)), "PSTimeOut");
    EXPECT_EQ(Utf8(platform::String(table[13].name)), "Top");
    EXPECT_EQ(Utf8(platform::String(table[41].name)), "Customize");

    CNValue value;
    ASSERT_TRUE(client->GetPropertyByName(0, u"Text", value));
    EXPECT_EQ(Utf8(value.GetText(0)), "DayReportClient");
    ASSERT_TRUE(client->SetPropertyByName(u"Text", CNValue(u"Reports")));
    ASSERT_TRUE(client->GetPropertyByName(0, u"Text", value));
    EXPECT_EQ(Utf8(value.GetText(0)), "Reports");
    ASSERT_TRUE(client->GetPropertyByName(1, u"Text", value));
    EXPECT_EQ(Utf8(value.GetText(0)), "DayReportClient");
    ASSERT_TRUE(client->SetPropertyByName(u"PSNode2", CNValue(u"backup")));
    ASSERT_TRUE(client->GetPropertyByName(0, u"PSNode2", value));
    EXPECT_EQ(Utf8(value.GetText(0)), "backup");
    ASSERT_TRUE(client->GetPropertyByName(1, u"PSNode2", value));
    EXPECT_EQ(Utf8(value.GetText(0)), "");
    EXPECT_FALSE(client->SetPropertyByName(u"ReportTitle", CNValue(u"x")));
    EXPECT_FALSE(client->GetPropertyByName(0, u"Nothing", value));
}

}  // namespace
