// The summary report client object: its connection methods by argument count, the times of
// "CreateReport", the time-out stored as PSTimeOut, and its errors through the script methods.
#include <gtest/gtest.h>

#include "report_test_support.h"
#include "reports/summary_report_client.h"
#include "summary_report_peer.h"

namespace {

using reporttest::Call;
using reporttest::Invoke;
using reporttest::Owned;
using summaryreport::CNPSummaryReportClient;

TEST(SummaryReportClient, ConnectionMethods) {
    reporttest::SummaryReportPeer peer;
    Owned<CNPSummaryReportClient> client;
    reporttest::PointAt(*client, peer.Port());
    Call none({});
    EXPECT_FALSE(Invoke(*client, u"Connect", none));
    Call two({CNValue(u"a"), CNValue(u"b")});
    EXPECT_FALSE(Invoke(*client, u"Connect", two));
    Call one({CNValue(u"Summary1")});
    ASSERT_TRUE(Invoke(*client, u"Connect", one));
    EXPECT_TRUE(one.result.GetBool(0));

    const CNValue noon = reporttest::Noon(2024, 3, 15);
    Call create({CNValue(u"Plant"), noon});
    ASSERT_TRUE(Invoke(*client, u"CreateReport", create));
    EXPECT_TRUE(create.result.GetBool(0));
    const auto requests = peer.Requests(u"CreateReport");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].arguments, logintest::Concat({logintest::Utf16(u"Plant"), reporttest::U64(noon.GetTime(0)),
                                                        reporttest::U64(noon.GetTime(0))}));

    Call timeout({CNValue(7.0)});
    ASSERT_TRUE(Invoke(*client, u"SetTimeout", timeout));
    CNValue stored;
    ASSERT_TRUE(client->GetPropertyByName(CNPObject::kPropertyCurrent, u"PSTimeOut", stored));
    EXPECT_EQ(stored.GetNumber(0), 7.0);

    Call disconnect({});
    ASSERT_TRUE(Invoke(*client, u"DisConnect", disconnect));
    Call again({CNValue(u"Plant"), noon});
    ASSERT_TRUE(Invoke(*client, u"CreateReport", again));
    EXPECT_FALSE(again.result.GetBool(0));
    Call error({});
    ASSERT_TRUE(Invoke(*client, u"GetLastError", error));
    EXPECT_EQ(error.result.GetText(0).ToUtf8(), "Not connected.");
    EXPECT_EQ(client->GetClassName().ToUtf8(), "SummaryReportClient");
}

}  // namespace
