// Statements on a SQLite file that another connection holds locked, from the GUI thread: the
// "DirectQueryDB" query and statement and the "DirectDAO" statement each fail with the driver's
// text once their time-out passes, the window keeps painting deep into the wait, and a call
// queued for the GUI thread before the statement runs only after it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "data/dao_direct.h"
#include "data/query_db_direct.h"
#include "data_test_support.h"
#include "platform/device_context.h"
#include "platform/painting_wait.h"
#include "platform/sqlite_database.h"
#include "platform/ui_call_target.h"
#include "platform/window.h"

namespace {

using datatest::Call;
using Clock = std::chrono::steady_clock;

// Paints again and again while a statement waits, noting when it last did.
class WaitPaintProbe : public platform::Window {
public:
    ~WaitPaintProbe() override { Destroy(); }
    Clock::time_point lastPaintInWait{};

protected:
    void OnPaint(platform::DeviceContext& dc) override {
        dc.FillRect(GetClientRect(), 0x00445566);
        if (!platform::IsPaintingWaitActive()) return;
        lastPaintInWait = Clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Invalidate();
    }
};

class LockedStatement : public ::testing::Test {
protected:
    void SetUp() override {
        if (datatest::SqliteOdbcDriver().empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
        platform::String error;
        ASSERT_TRUE(holder.Open(odbc.DatabasePath(), platform::SqliteDatabase::OpenMode::Create, error));
        ASSERT_TRUE(holder.Execute(u"CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1)", error));
        ASSERT_TRUE(probe.Create(nullptr, platform::Rect{0, 0, 80, 60}, platform::ws::kVisible));
        ASSERT_TRUE(target.Open());
    }
    void TearDown() override { target.Close(); }

    datatest::OdbcFixture odbc;
    platform::SqliteDatabase holder;
    platform::WidgetSession session;
    WaitPaintProbe probe;
    platform::UiCallTarget target;
};

TEST_F(LockedStatement, EachStatementFailsInItsTimeOutWhileTheWindowPaintsAndQueuedCallsWait) {
    auto query = datatest::Make<CNPDirectSQL>();
    Call timeout;
    ASSERT_TRUE(timeout.Number(1).On(*query, u"SetQueryTimeout"));
    Call connect;
    connect.Text(u"PlainDb").Text(odbc.Database()).Text(u"").Text(u"");
    ASSERT_TRUE(connect.On(*query, u"Connect") && connect.result.GetBool(0))
        << query->GetInterface().LastError().ToUtf8();
    auto dao = datatest::Make<CNPDirectDAO>();
    Call open;
    ASSERT_TRUE(open.Text(odbc.Database()).On(*dao, u"Connect") && open.result.GetBool(0));

    const struct {
        const char* name;
        std::function<bool()> run;           // false when the statement failed
        std::function<std::string()> error;  // the failure's text, where the object keeps one
    } cases[] = {
        {"QuerySQL",
         [&] {
             Call call;
             CNValue *fields, *records, *names, *types, *data;
             call.Text(u"SELECT a FROM t").Out(fields).Out(records).Out(names).Out(types).Out(data);
             return call.On(*query, u"QuerySQL") && call.result.GetBool(0);
         },
         [&] { return query->GetInterface().LastError().ToUtf8(); }},
        {"ExecuteSQL",
         [&] {
             Call call;
             return call.Text(u"UPDATE t SET a = 2").On(*query, u"ExecuteSQL") && call.result.GetBool(0);
         },
         [&] { return query->GetInterface().LastError().ToUtf8(); }},
        {"DAO ExecuteSQL",
         [&] {
             Call call;
             return call.Text(u"UPDATE t SET a = 3").On(*dao, u"ExecuteSQL") && call.result.GetBool(0);
         },
         nullptr},  // the method leaves no text: its reason goes to the trace log
    };
    platform::String error;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(holder.Execute(u"BEGIN EXCLUSIVE", error)) << error.ToUtf8();
        bool queuedRan = false;
        ASSERT_TRUE(target.Post([&queuedRan] { queuedRan = true; }));
        probe.Invalidate();
        const Clock::time_point start = Clock::now();
        EXPECT_FALSE(c.run());
        const Clock::time_point end = Clock::now();
        EXPECT_FALSE(queuedRan) << "a queued call ran inside the statement";
        EXPECT_LT(end - start, std::chrono::seconds(10));
        if (c.error) {
            EXPECT_NE(c.error().find("database is locked"), std::string::npos) << c.error();
        }
        // Painted well into the wait, not only at its start or end.
        EXPECT_GE(probe.lastPaintInWait - start, std::chrono::milliseconds(500));
        EXPECT_LE(probe.lastPaintInWait, end);
        ASSERT_TRUE(holder.Execute(u"COMMIT", error)) << error.ToUtf8();
        EXPECT_TRUE(platform::ProcessUiCalls([&queuedRan] { return queuedRan; }, 5000));
        EXPECT_TRUE(c.run()) << (c.error ? c.error() : std::string());
    }
}

}  // namespace
