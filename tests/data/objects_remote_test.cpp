// "RemoteQueryDB" and "RemoteDAO" against a loopback peer of ours: the open requests and their
// arguments, one named request per method with its serialized values, the replies read into
// the script's variables, refusals, "Not connected." and the reconnect after a dropped link.
#include <gtest/gtest.h>

#include "data/dao_remote.h"
#include "data/query_db_remote.h"
#include "data_test_support.h"
#include "remote_db_peer.h"

namespace {

using datatest::Call;
using dbpeer::Items;
using dbpeer::Text;
using logintest::Accept;
using logintest::Refuse;
using logintest::Request;

class RemoteQuery : public ::testing::Test {
protected:
    void SetUp() override { dbpeer::AimAt(object->GetServerSettings(), peer.Port()); }
    bool Ok(std::u16string_view name, Call call = Call()) {
        return call.On(*object, name) && call.result.GetBool(0) != 0;
    }

    logintest::LoginPeer peer;
    datatest::ObjectPtr<CNPRemoteSQL> object = datatest::Make<CNPRemoteSQL>();
};

TEST_F(RemoteQuery, FourTextsOpenTheDatabaseAndQuerySqlFillsTheVariables) {
    CNValue names, types, data;
    names.SetArraySize(2);
    names.SetStringAt(u"a", 0);
    names.SetStringAt(u"b", 1);
    types.SetArraySize(2);
    const uint32_t sizes[2] = {2, 3};
    data.SetDimensions(2, sizes);
    data.SetStringAt(u"z", 5);
    peer.On(u"QuerySQL", [&](const Request& r) { return dbpeer::AcceptValues(r, {names, types, data}); });

    ASSERT_TRUE(Ok(u"Connect", std::move(Call().Text(u"dsn").Text(u"db").Text(u"user").Text(u"pw"))))
        << object->GetLastError().ToUtf8();
    const auto infos = peer.Peer().ClientInfos();
    ASSERT_FALSE(infos.empty());
    EXPECT_EQ(infos[0][11], 4);  // the client kind of the query service
    const auto open = peer.Requests(u"OpenDatabase");
    ASSERT_EQ(open.size(), 1u);
    const auto texts = Items(open[0]);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(Text(texts[0]), u"dsn");
    EXPECT_EQ(Text(texts[3]), u"pw");

    Call query;
    CNValue *fields, *records, *n, *t, *d;
    query.Text(u"SELECT a, b FROM t").Out(fields).Out(records).Out(n).Out(t).Out(d);
    ASSERT_TRUE(query.On(*object, u"QuerySQL"));
    EXPECT_EQ(query.result.GetBool(0), 1) << object->GetLastError().ToUtf8();
    EXPECT_EQ(Text(Items(peer.Requests(u"QuerySQL")[0])[0]), u"SELECT a, b FROM t");
    EXPECT_EQ(n->GetText(1).str(), u"b");
    EXPECT_EQ(d->GetText(5).str(), u"z");
    EXPECT_EQ(fields->GetNumber(0), 2);
    EXPECT_EQ(records->GetNumber(0), 3);
    // A second connect changes nothing and sends nothing.
    EXPECT_TRUE(Ok(u"Connect", std::move(Call().Text(u"other"))));
    EXPECT_EQ(peer.Count(u"OpenServer"), 0u);
}

TEST_F(RemoteQuery, OneOrTwoArgumentsOpenTheServerAndEachRequestCarriesItsArguments) {
    ASSERT_TRUE(Ok(u"Connect", std::move(Call().Text(u"plantdb").Bool(false))));
    const auto open = Items(peer.Requests(u"OpenServer")[0]);
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(Text(open[0]), u"plantdb");
    EXPECT_EQ(dbpeer::U32(open[1]), 0u);

    EXPECT_TRUE(Ok(u"ExecuteSQL", std::move(Call().Text(u"DELETE FROM t").Bool(true))));
    const auto execute = Items(peer.Requests(u"ExecuteSQL")[0]);
    EXPECT_EQ(Text(execute[0]), u"DELETE FROM t");
    EXPECT_EQ(dbpeer::U32(execute[1]), 1u);
    EXPECT_TRUE(Ok(u"SetQueryTimeout", std::move(Call().Number(12))));
    EXPECT_EQ(dbpeer::U32(Items(peer.Requests(u"SetQueryTimeout")[0])[0]), 12u);
    for (const char16_t* name : {u"BeginTrans", u"CommitTrans", u"Rollback"}) {
        EXPECT_TRUE(Ok(name));
        EXPECT_EQ(peer.Count(name), 1u);
    }
    // Refused: the server's text, and the connection stays for the next request.
    peer.On(u"ExecuteSQL", [](const Request& r) { return Refuse(r, u"syntax error"); });
    EXPECT_FALSE(Ok(u"ExecuteSQL", std::move(Call().Text(u"bad"))));
    EXPECT_EQ(object->GetLastError().str(), u"Error from server. : syntax error");
    EXPECT_TRUE(Ok(u"Rollback"));
    EXPECT_EQ(peer.Count(u"OpenServer"), 1u);

    // Not handled: QuerySQLOld, DisConnect without its argument.
    Call old;
    CNValue *a, *b, *c, *d, *e;
    old.Text(u"x").Out(a).Out(b).Out(c).Out(d).Out(e);
    EXPECT_FALSE(old.On(*object, u"QuerySQLOld"));
    Call bare;
    EXPECT_FALSE(bare.On(*object, u"DisConnect"));
    EXPECT_TRUE(Ok(u"DisConnect", std::move(Call().Number(0))));
    EXPECT_FALSE(Ok(u"ExecuteSQL", std::move(Call().Text(u"x"))));
    EXPECT_EQ(object->GetLastError().str(), u"Not connected.");
}

// A reply with its CRC broken: the server did the work, only the answer was damaged.
logintest::Reply BadCrc(logintest::Reply reply) {
    reply.bytes.back() ^= 0xFF;
    return reply;
}

TEST(RemoteQueryRepeat, ARequestGoesAgainOnlyWhenItNeverReachedTheServer) {
    enum class Fault { ClosedBeforeTheRequest, ClosedWithoutAnswer, DamagedReply };
    const struct {
        const char* name;
        Fault fault;
        bool ok;
        size_t opens;     // OpenServer requests once the call returned
        size_t executes;  // ExecuteSQL requests the server saw for it
    } cases[] = {
        {"closed by the server before the request", Fault::ClosedBeforeTheRequest, true, 2, 1},
        {"closed after the request without an answer", Fault::ClosedWithoutAnswer, false, 1, 1},
        {"answered with a bad CRC", Fault::DamagedReply, false, 1, 1},
    };
    for (const auto& c : cases) {
        logintest::LoginPeer peer;
        const datatest::ObjectPtr<CNPRemoteSQL> object = datatest::Make<CNPRemoteSQL>();
        dbpeer::AimAt(object->GetServerSettings(), peer.Port());
        const auto ok = [&](std::u16string_view name, Call call) {
            return call.On(*object, name) && call.result.GetBool(0) != 0;
        };
        ASSERT_TRUE(ok(u"Connect", std::move(Call().Text(u"plantdb")))) << c.name;
        if (c.fault == Fault::ClosedBeforeTheRequest) {
            peer.Peer().CloseAllConnections();
            ASSERT_TRUE(peer.Peer().WaitClosedConnections(1)) << c.name;
        } else {
            const bool damaged = c.fault == Fault::DamagedReply;
            peer.On(u"ExecuteSQL", [damaged](const Request& r) {
                return damaged ? BadCrc(Accept(r)) : logintest::Reply{{}, true};
            });
        }
        EXPECT_EQ(ok(u"ExecuteSQL", std::move(Call().Text(u"INSERT INTO t VALUES (1)"))), c.ok)
            << c.name << ": " << object->GetLastError().ToUtf8();
        EXPECT_EQ(peer.Count(u"OpenServer"), c.opens) << c.name;
        EXPECT_EQ(peer.Count(u"ExecuteSQL"), c.executes) << c.name;
        if (!c.ok) {
            EXPECT_FALSE(object->GetLastError().IsEmpty()) << c.name;
            // The link was dropped; the next request opens it again and goes once.
            peer.On(u"ExecuteSQL", [](const Request& r) { return Accept(r); });
            EXPECT_TRUE(ok(u"ExecuteSQL", std::move(Call().Text(u"SELECT 1")))) << c.name;
            EXPECT_EQ(peer.Count(u"OpenServer"), 2u) << c.name;
            EXPECT_EQ(peer.Count(u"ExecuteSQL"), 2u) << c.name;
        }
    }
}

// The server rolled the transaction back with the old connection: statements of it that went
// over a new one would be committed one by one.
TEST_F(RemoteQuery, ATransactionLostWithItsConnectionFailsItsStatementsUntilItEnds) {
    for (const char16_t* end : {u"CommitTrans", u"Rollback"}) {
        logintest::LoginPeer server;
        const datatest::ObjectPtr<CNPRemoteSQL> db = datatest::Make<CNPRemoteSQL>();
        dbpeer::AimAt(db->GetServerSettings(), server.Port());
        const auto ok = [&](std::u16string_view name, Call call) {
            return call.On(*db, name) && call.result.GetBool(0) != 0;
        };
        const std::string label = platform::String(end).ToUtf8();
        ASSERT_TRUE(ok(u"Connect", std::move(Call().Text(u"plantdb")))) << label;
        ASSERT_TRUE(ok(u"BeginTrans", Call())) << label;
        ASSERT_TRUE(ok(u"ExecuteSQL", std::move(Call().Text(u"INSERT INTO t VALUES (1)")))) << label;
        server.Peer().CloseAllConnections();
        ASSERT_TRUE(server.Peer().WaitClosedConnections(1)) << label;

        EXPECT_FALSE(ok(u"ExecuteSQL", std::move(Call().Text(u"INSERT INTO t VALUES (2)")))) << label;
        EXPECT_EQ(db->GetLastError().ToUtf8().rfind("Connection lost. The server rolled back the open transaction", 0),
                  0u)
            << db->GetLastError().ToUtf8();
        EXPECT_EQ(server.Count(u"OpenServer"), 2u) << label;  // connected again, nothing sent over it
        EXPECT_FALSE(ok(u"ExecuteSQL", std::move(Call().Text(u"INSERT INTO t VALUES (3)")))) << label;
        EXPECT_FALSE(ok(end, Call())) << label;  // ends it, failing: there was nothing to commit
        EXPECT_EQ(server.Count(u"ExecuteSQL"), 1u) << label;
        EXPECT_EQ(server.Count(end), 0u) << label;

        EXPECT_TRUE(ok(u"ExecuteSQL", std::move(Call().Text(u"INSERT INTO t VALUES (4)")))) << label;
        EXPECT_EQ(server.Count(u"ExecuteSQL"), 2u) << label;
    }
}

TEST_F(RemoteQuery, AFailedOpenIsTriedAgainByTheNextRequest) {
    peer.On(u"OpenServer", [](const Request& r) { return Refuse(r, u"no such server"); });
    EXPECT_FALSE(Ok(u"Connect", std::move(Call().Text(u"plantdb"))));
    EXPECT_EQ(object->GetLastError().str(), u"Error from server. : no such server");
    EXPECT_TRUE(Ok(u"Connect", std::move(Call().Text(u"plantdb"))));  // started: true, nothing sent
    EXPECT_EQ(peer.Count(u"OpenServer"), 1u);
    peer.On(u"OpenServer", [](const Request& r) { return Accept(r); });
    EXPECT_TRUE(Ok(u"BeginTrans"));
    EXPECT_EQ(peer.Count(u"OpenServer"), 2u);
}

class RemoteDao : public ::testing::Test {
protected:
    void SetUp() override { dbpeer::AimAt(object->GetServerSettings(), peer.Port()); }
    bool Ok(std::u16string_view name, Call call = Call()) {
        return call.On(*object, name) && call.result.GetBool(0) != 0;
    }

    logintest::LoginPeer peer;
    datatest::ObjectPtr<CNPRemoteDAO> object = datatest::Make<CNPRemoteDAO>();
};

TEST_F(RemoteDao, ConnectSendsTheSpecificationAndEveryMethodItsNamedRequest) {
    EXPECT_FALSE(Ok(u"MoveNext"));
    EXPECT_EQ(object->GetLastError().str(), u"Not connected.");
    ASSERT_TRUE(Ok(u"ConnectTable", std::move(Call().Text(u"c:\\data\\plant.mdb;extra").Text(u"Log"))))
        << object->GetLastError().ToUtf8();
    EXPECT_EQ(peer.Peer().ClientInfos()[0][11], 16);
    const auto open = Items(peer.Requests(u"Connect")[0]);
    ASSERT_EQ(open.size(), 6u);
    EXPECT_EQ(dbpeer::U32(open[0]), 1u);  // no project root: the object's block counts as the root's
    EXPECT_EQ(dbpeer::U32(open[1]), 2u);
    EXPECT_EQ(Text(open[2]), u"c:\\data\\plant.mdb");
    EXPECT_EQ(Text(open[3]), u"extra");
    EXPECT_EQ(Text(open[4]), u"Log");
    EXPECT_EQ(Text(open[5]), u"");

    CNValue record;
    record.SetArraySize(2);
    record.SetStringAt(u"7", 0);
    record.SetStringAt(u"Pump", 1);
    peer.On(u"GetField1", [&](const Request& r) { return dbpeer::AcceptValues(r, {record}); });
    peer.On(u"IsEOF", [](const Request& r) { return dbpeer::AcceptValues(r, {CNValue(false)}); });
    Call get;
    CNValue* out = nullptr;
    get.Out(out);
    ASSERT_TRUE(get.On(*object, u"GetField"));
    EXPECT_EQ(get.result.GetBool(0), 1);
    EXPECT_EQ(out->GetText(1).str(), u"Pump");
    Call eof;
    ASSERT_TRUE(eof.On(*object, u"IsEOF"));
    EXPECT_EQ(eof.result.GetBool(0), 0);

    EXPECT_TRUE(Ok(u"FindFirst", std::move(Call().Number(1.9).Text(u"O'Brien"))));
    const auto find = Items(peer.Requests(u"FindFirst")[0]);
    ASSERT_EQ(find.size(), 2u);
    EXPECT_EQ(dbpeer::Value(find[0]).GetNumber(0), 1);
    EXPECT_EQ(dbpeer::Value(find[1]).GetText(0).str(), u"O'Brien");
    EXPECT_TRUE(Ok(u"UnLockRedundancyCheck"));
    const auto lock = Items(peer.Requests(u"LockRedundancyCheck")[0]);
    EXPECT_EQ(dbpeer::Value(lock[0]).GetBool(0), 0);
    for (const char16_t* name : {u"MoveFirst", u"Edit", u"Update", u"Delete"})
        EXPECT_TRUE(Ok(name)) << platform::String(name).ToUtf8();
    EXPECT_EQ(peer.Count(u"Delete"), 1u);

    peer.On(u"GetField1", [](const Request& r) { return Refuse(r, u"no current record"); });
    Call refused;
    CNValue* none = nullptr;
    refused.Out(none);
    ASSERT_TRUE(refused.On(*object, u"GetField"));
    EXPECT_EQ(refused.result.GetBool(0), 0);
    EXPECT_EQ(object->GetLastError().str(), u"Error from server. : no current record");
    EXPECT_TRUE(Ok(u"MoveLast"));
    EXPECT_EQ(peer.Count(u"Connect"), 1u);

    // Not this object's: CreateDatabase goes to the base; GetRowCount needs its argument.
    Call create;
    EXPECT_FALSE(create.Text(u"x.db").On(*object, u"CreateDatabase"));
    Call rows;
    EXPECT_FALSE(rows.On(*object, u"GetRowCount"));
}

// A new connection opens the recordset again at its first record: answering from it would give
// another record as if it were the current one.
TEST_F(RemoteDao, ARecordsetLostWithItsConnectionFailsTheCallInsteadOfAnsweringAnotherRecord) {
    const struct {
        const char* name;
        bool table;
        bool damagedFirst;  // the link is lost through a damaged reply, not closed by the server
    } cases[] = {
        {"table, server closed the link", true, false},
        {"table, damaged reply", true, true},
        {"database only: nothing to lose", false, false},
    };
    for (const auto& c : cases) {
        logintest::LoginPeer server;
        const datatest::ObjectPtr<CNPRemoteDAO> dao = datatest::Make<CNPRemoteDAO>();
        dbpeer::AimAt(dao->GetServerSettings(), server.Port());
        const auto ok = [&](std::u16string_view name, Call call) {
            return call.On(*dao, name) && call.result.GetBool(0) != 0;
        };
        Call connect;
        connect.Text(u"plant.db");
        if (c.table) connect.Text(u"Log");
        ASSERT_TRUE(ok(c.table ? u"ConnectTable" : u"Connect", std::move(connect))) << c.name;
        ASSERT_TRUE(ok(u"MoveNext", Call())) << c.name;
        if (c.damagedFirst) {
            server.On(u"MoveNext", [](const Request& r) { return BadCrc(Accept(r)); });
            EXPECT_FALSE(ok(u"MoveNext", Call())) << c.name;
            EXPECT_EQ(server.Count(u"MoveNext"), 2u) << c.name;  // sent once, never again
        } else {
            server.Peer().CloseAllConnections();
            ASSERT_TRUE(server.Peer().WaitClosedConnections(1)) << c.name;
        }
        const bool lost = c.table;
        EXPECT_EQ(ok(u"ExecuteSQL", std::move(Call().Text(u"UPDATE t SET a = 1"))), !lost) << c.name;
        EXPECT_EQ(server.Count(u"Connect"), 2u) << c.name;  // connected again either way
        EXPECT_EQ(server.Count(u"ExecuteSQL"), lost ? 0u : 1u) << c.name;
        if (lost) {
            EXPECT_EQ(dao->GetLastError().ToUtf8().rfind("Connection lost. The recordset was opened again", 0), 0u)
                << c.name << ": " << dao->GetLastError().ToUtf8();
            // The script knows; the next call works on the recordset opened again.
            EXPECT_TRUE(ok(u"ExecuteSQL", std::move(Call().Text(u"UPDATE t SET a = 1")))) << c.name;
            EXPECT_EQ(server.Count(u"Connect"), 2u) << c.name;
        }
    }
}

TEST_F(RemoteDao, ASecondConnectKeepsTheFirstUntilDisConnect) {
    ASSERT_TRUE(Ok(u"ConnectSQL", std::move(Call().Text(u"plant.db").Text(u"SELECT 1"))));
    ASSERT_TRUE(Ok(u"ConnectSQL", std::move(Call().Text(u"plant.db").Text(u"SELECT 2"))));
    EXPECT_EQ(peer.Count(u"Connect"), 1u);
    EXPECT_TRUE(Ok(u"DisConnect"));
    ASSERT_TRUE(Ok(u"ConnectSQL", std::move(Call().Text(u"plant.db").Text(u"SELECT 2").Text(u"pw"))));
    const auto open = Items(peer.Requests(u"Connect")[1]);
    EXPECT_EQ(Text(open[4]), u"SELECT 2");
    EXPECT_EQ(Text(open[5]), u"pw");
}

}  // namespace
