// CNDBInterface against the real SQLite ODBC driver: connection strings, the two readers and
// their shapes, the conversion of each fetched kind, the error texts, transactions and the
// time-outs. Data sources come from the test's own ODBC registration.
#include <gtest/gtest.h>

#include <chrono>

#include "data/query_db_interface.h"
#include "data_test_support.h"
#include "platform/file_time.h"
#include "platform/sqlite_database.h"

namespace {

using datatest::OdbcFixture;

class DbInterface : public ::testing::Test {
protected:
    void SetUp() override {
        if (datatest::SqliteOdbcDriver().empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
        ASSERT_TRUE(db.OpenWithConnectString(odbc.DsnLess(), false, false, u"", u"", false)) << db.LastError().ToUtf8();
    }
    void Exec(std::u16string_view sql) { ASSERT_TRUE(db.Execute(sql, false)) << db.LastError().ToUtf8(); }
    double Count(std::u16string_view table) {
        CNValue data;
        EXPECT_TRUE(db.SelectWithFieldInfo(nullptr, nullptr, &data, u"SELECT count(*) FROM " + std::u16string(table)));
        return data.GetNumber(0);
    }

    OdbcFixture odbc;
    CNDBInterface db;
};

TEST(DbInterfaceOpen, BuildsTheConnectionStringInOrderAndKeepsTheFirstWhileOpen) {
    if (datatest::SqliteOdbcDriver().empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
    OdbcFixture odbc;
    CNDBInterface db;
    ASSERT_TRUE(db.Open(u"TestDb", odbc.Database(), u"", u"", false)) << db.LastError().ToUtf8();
    EXPECT_EQ(db.GetConnectionString().str(), u"DSN=TestDb;UID=;PWD=;Database=" + odbc.Database());
    EXPECT_TRUE(db.Open(u"Other", u"x", u"u", u"p", false));
    EXPECT_EQ(db.GetConnectionString().str(), u"DSN=TestDb;UID=;PWD=;Database=" + odbc.Database());
    EXPECT_TRUE(db.Close());
    EXPECT_TRUE(db.Close());  // not open: nothing to do
}

TEST(DbInterfaceOpen, ARefusedOpenReportsTheDriverAndTheStringWithoutThePassword) {
    OdbcFixture odbc;
    CNDBInterface db;
    EXPECT_FALSE(db.Open(u"NoSuchSource", u"db", u"operator", u"s3cret", false));
    const std::string error = db.LastError().ToUtf8();
    EXPECT_EQ(error.rfind("Msg:", 0), 0u) << error;
    EXPECT_NE(error.find("[DSN=NoSuchSource;UID=operator;PWD=;Database=db]"), std::string::npos) << error;
    EXPECT_EQ(error.find("s3cret"), std::string::npos);
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_FALSE(db.IsOpen());
}

TEST(DbInterfaceOpen, ConnectionTextFormsAndEmptyText) {
    CNDBInterface db;
    EXPECT_FALSE(db.OpenWithConnectString(u"", false, false, u"", u"", false));
    EXPECT_EQ(db.LastError().str(), u"No connection string.");
    EXPECT_FALSE(db.OpenWithConnectString(u"X=1;DSN=Nope;Y=2", true, true, u"me", u"pw", false));
    EXPECT_EQ(db.GetConnectionString().str(), u"DSN=Nope;UID=me;PWD=pw;");
    EXPECT_EQ(data::HidePassword(u"DSN=a;pwd=x;PWD=y").str(), u"DSN=a;pwd=;PWD=");
}

TEST_F(DbInterface, QuerySqlGivesNamesTypesAndColumnsByRecords) {
    Exec(u"CREATE TABLE t (a INTEGER, b VARCHAR(10))");
    Exec(u"INSERT INTO t VALUES (1, 'x'), (2, 'y'), (3, 'z')");
    CNValue names, types, data;
    ASSERT_TRUE(db.SelectWithFieldInfo(&names, &types, &data, u"SELECT a, b FROM t ORDER BY a"))
        << db.LastError().ToUtf8();
    EXPECT_EQ(names.GetText(0).str(), u"a");
    EXPECT_EQ(names.GetText(1).str(), u"b");
    EXPECT_EQ(types.GetNumber(0), 4);  // SQL_INTEGER
    ASSERT_EQ(data.GetDimensionCount(), 2);
    EXPECT_EQ(data.GetDimensionSize(0), 2u);
    EXPECT_EQ(data.GetDimensionSize(1), 3u);
    EXPECT_EQ(data.GetText(1 * 3 + 2).str(), u"z");  // column b of the third record
    EXPECT_EQ(data.GetNumber(0 * 3 + 1), 2);

    CNValue oldNames, oldTypes, oldData;
    ASSERT_TRUE(db.Select(&oldNames, &oldTypes, &oldData, u"SELECT a, b FROM t ORDER BY a")) << db.LastError().ToUtf8();
    EXPECT_EQ(oldNames.GetText(1).str(), u"b");
    EXPECT_EQ(oldData.GetText(5).str(), u"z");
    EXPECT_EQ(oldData.GetDimensionSize(1), 3u);
}

TEST_F(DbInterface, AQueryWithoutRecordsNamesItsColumnsOnlyInTheForwardReader) {
    Exec(u"CREATE TABLE t (a INTEGER, b TEXT, c DOUBLE)");
    CNValue names, types, data(1.0);
    ASSERT_TRUE(db.SelectWithFieldInfo(&names, &types, &data, u"SELECT * FROM t"));
    EXPECT_EQ(names.GetElementCount(), 3u);
    EXPECT_EQ(names.GetText(2).str(), u"c");
    EXPECT_TRUE(types.IsNumberAt(2));
    EXPECT_TRUE(data.IsEmpty());

    CNValue oldNames, oldTypes, oldData(1.0);
    ASSERT_TRUE(db.Select(&oldNames, &oldTypes, &oldData, u"SELECT * FROM t"));
    EXPECT_EQ(oldNames.GetElementCount(), 3u);
    EXPECT_TRUE(oldNames.IsNoneAt(0));
    EXPECT_TRUE(oldTypes.IsNoneAt(2));
    EXPECT_TRUE(oldData.IsEmpty());

    // Without a data value nothing is fetched, names and types still come.
    CNValue onlyNames;
    EXPECT_TRUE(db.SelectWithFieldInfo(&onlyNames, nullptr, nullptr, u"SELECT a FROM t"));
    EXPECT_EQ(onlyNames.GetText(0).str(), u"a");
}

TEST_F(DbInterface, EachFetchedKindConverts) {
    testsupport::ScopedEnv zone("TZ", "JST-9");
    Exec(
        u"CREATE TABLE k (i INTEGER, s SMALLINT, ti TINYINT, bi BIT, r REAL, d DOUBLE, v VARCHAR(20), "
        u"w TEXT, ts TIMESTAMP, bl BLOB, n INTEGER, big BIGINT)");
    Exec(
        u"INSERT INTO k VALUES (-7, 12, 200, 1, 1.5, 2.25, 'ab', 'cd', '2010-01-02 03:04:05.500', x'0102', NULL, "
        u"9007199254740993)");
    CNValue names, types, data;
    ASSERT_TRUE(db.SelectWithFieldInfo(&names, &types, &data, u"SELECT * FROM k")) << db.LastError().ToUtf8();
    ASSERT_EQ(data.GetElementCount(), 12u);
    struct Case {
        const char* column;
        uint32_t index;
        CNValue::Kind kind;
        double number;
        std::u16string text;
    };
    const Case cases[] = {
        {"integer", 0, CNValue::Kind::Number, -7, u""},
        {"smallint", 1, CNValue::Kind::Number, 12, u""},
        {"tinyint", 2, CNValue::Kind::Number, 200, u""},
        {"bit", 3, CNValue::Kind::Bool, 1, u""},
        {"real", 4, CNValue::Kind::Number, 1.5, u""},
        {"double", 5, CNValue::Kind::Number, 2.25, u""},
        {"varchar", 6, CNValue::Kind::String, 0, u"ab"},
        {"text", 7, CNValue::Kind::String, 0, u"cd"},
        {"blob", 9, CNValue::Kind::None, 0, u""},
        {"null", 10, CNValue::Kind::None, 0, u""},
        {"bigint as text", 11, CNValue::Kind::String, 0, u"9007199254740993"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(data.GetKindAt(c.index), c.kind)
            << names.GetText(c.index).ToUtf8() << " type " << types.GetNumber(c.index);
        if (c.kind == CNValue::Kind::Number) {
            EXPECT_EQ(data.GetNumber(c.index), c.number);
        } else if (c.kind == CNValue::Kind::Bool) {
            EXPECT_EQ(data.GetBool(c.index), 1);
        } else if (c.kind == CNValue::Kind::String) {
            EXPECT_EQ(data.GetText(c.index).ToUtf8(), platform::String(c.text).ToUtf8());
        }
    }
    // The wall-clock time of the database, 500 ms included, as UTC: 9 hours earlier here.
    ASSERT_EQ(data.GetKindAt(8), CNValue::Kind::Time) << types.GetNumber(8);
    platform::SystemTime utc;
    utc.year = 2010, utc.month = 1, utc.day = 1, utc.hour = 18, utc.minute = 4, utc.second = 5, utc.milliseconds = 500;
    EXPECT_EQ(data.GetTime(8), platform::FileTimeFromSystemTime(utc)->ticks);
}

// The forward reader takes records a block at a time; the snapshot reader field by field. Both
// give the same values over several blocks, with texts and bytes far longer than a record's room
// (several in one block, next to short ones and NULLs) and times.
TEST_F(DbInterface, ManyRecordsReadTheSameInBothReadersWithLongTextsWholeAndNullsInPlace) {
    testsupport::ScopedEnv zone("TZ", "JST-9");
    Exec(u"CREATE TABLE m (id INTEGER, name TEXT, level DOUBLE, at TIMESTAMP, flag BIT, raw BLOB)");
    Exec(
        u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        u"INSERT INTO m SELECT i, CASE WHEN i % 7 = 0 THEN NULL WHEN i % 5 = 0 THEN replace(hex(zeroblob(300 + i)), "
        u"'00', 'x') "
        u"ELSE 'pump ' || i END, CASE WHEN i % 11 = 0 THEN NULL ELSE i * 0.5 END, "
        u"'2010-01-02 03:04:05', i % 2, CASE WHEN i % 13 = 0 THEN randomblob(600 + i) ELSE x'0102' END FROM n");
    // Numbers and times alone come many records a block; with texts, as the driver can.
    for (const char16_t* query : {u"SELECT id, level, at, flag FROM m ORDER BY id", u"SELECT * FROM m ORDER BY id"}) {
        SCOPED_TRACE(platform::String(query).ToUtf8());
        CNValue forward, snapshot;
        ASSERT_TRUE(db.SelectWithFieldInfo(nullptr, nullptr, &forward, query)) << db.LastError().ToUtf8();
        ASSERT_TRUE(db.Select(nullptr, nullptr, &snapshot, query)) << db.LastError().ToUtf8();
        ASSERT_EQ(forward.GetDimensionSize(1), 3000u);
        ASSERT_EQ(snapshot.GetElementCount(), forward.GetElementCount());
        for (uint32_t i = 0; i < forward.GetElementCount(); ++i) {
            ASSERT_EQ(forward.GetKindAt(i), snapshot.GetKindAt(i)) << "element " << i;
            if (forward.IsStringAt(i)) {
                ASSERT_EQ(forward.GetText(i).str(), snapshot.GetText(i).str()) << "element " << i;
            } else if (forward.IsNumberAt(i)) {
                ASSERT_EQ(forward.GetNumber(i), snapshot.GetNumber(i)) << "element " << i;
            } else if (forward.GetKindAt(i) == CNValue::Kind::Time) {
                ASSERT_EQ(forward.GetTime(i), snapshot.GetTime(i)) << "element " << i;
            }
        }
    }
    CNValue forward;
    ASSERT_TRUE(db.SelectWithFieldInfo(nullptr, nullptr, &forward, u"SELECT * FROM m ORDER BY id"));
    ASSERT_EQ(forward.GetDimensionSize(0), 6u);
    struct Case {
        uint32_t column, record;
        CNValue::Kind kind;
        std::u16string text;
    };
    const Case cases[] = {
        {1, 0, CNValue::Kind::String, u"pump 1"},
        {1, 4, CNValue::Kind::String, std::u16string(305, u'x')},
        {1, 2999, CNValue::Kind::String, std::u16string(3300, u'x')},
        {1, 6, CNValue::Kind::None, u""},
        {2, 10, CNValue::Kind::None, u""},
        {2, 11, CNValue::Kind::Number, u""},
        {3, 1500, CNValue::Kind::Time, u""},
        {4, 0, CNValue::Kind::Bool, u""},
        {5, 12, CNValue::Kind::None, u""},  // bytes are never stored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " record " << c.record);
        const uint32_t at = c.column * 3000 + c.record;
        EXPECT_EQ(forward.GetKindAt(at), c.kind);
        if (c.kind == CNValue::Kind::String) {
            EXPECT_EQ(forward.GetText(at).str(), c.text);
        }
    }
    EXPECT_EQ(forward.GetNumber(2 * 3000 + 11), 6);
    EXPECT_EQ(forward.GetNumber(0 * 3000 + 2999), 3000);
}

TEST_F(DbInterface, FailuresGiveTheirTextsAndABadStatementTheDriversText) {
    CNValue data;
    EXPECT_FALSE(db.SelectWithFieldInfo(nullptr, nullptr, &data, u""));
    EXPECT_EQ(db.LastError().str(), u"Query string is null.");
    EXPECT_FALSE(db.Execute(u"DELETE FROM missing", false));
    const std::string error = db.LastError().ToUtf8();
    EXPECT_EQ(error.rfind("Error Occured While Executing SQL. Msg:", 0), 0u) << error;
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_FALSE(db.Select(nullptr, nullptr, &data, u"SELECT * FROM missing"));
    EXPECT_EQ(db.LastError().ToUtf8().rfind("Error occured while selecting records. ODBC:", 0), 0u);
    // A success leaves the last error as it was.
    Exec(u"CREATE TABLE t (a INTEGER)");
    EXPECT_EQ(db.LastError().ToUtf8().rfind("Error occured while selecting records.", 0), 0u);

    EXPECT_TRUE(db.Close());
    EXPECT_FALSE(db.SelectWithFieldInfo(nullptr, nullptr, &data, u""));
    EXPECT_EQ(db.LastError().str(), u"Query string is null.");  // looked at before the connection
    EXPECT_FALSE(db.Execute(u"SELECT 1", false));
    EXPECT_EQ(db.LastError().str(), u"Database not opened.");
}

TEST_F(DbInterface, TransactionsCommitAndRollBack) {
    Exec(u"CREATE TABLE t (a INTEGER)");
    ASSERT_TRUE(db.BeginTrans());
    Exec(u"INSERT INTO t VALUES (1)");
    EXPECT_TRUE(db.Rollback());
    EXPECT_EQ(Count(u"t"), 0);
    EXPECT_TRUE(db.Execute(u"INSERT INTO t VALUES (2)", true));
    EXPECT_EQ(Count(u"t"), 1);
    // A failed statement in its own transaction leaves that transaction open for the script.
    EXPECT_FALSE(db.Execute(u"INSERT INTO missing VALUES (3)", true));
    Exec(u"INSERT INTO t VALUES (4)");
    EXPECT_TRUE(db.Rollback());
    EXPECT_EQ(Count(u"t"), 1);
}

TEST(DbInterfaceOpen, TimeOutsSetWhileClosedApplyAtTheNextOpen) {
    if (datatest::SqliteOdbcDriver().empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
    OdbcFixture odbc;
    CNDBInterface db;
    EXPECT_TRUE(db.SetLoginTimeout(7));
    EXPECT_TRUE(db.SetQueryTimeout(3));
    EXPECT_EQ(db.GetConnection().GetQueryTimeout(), CNDBInterface::kNotSet);
    ASSERT_TRUE(db.OpenWithConnectString(odbc.DsnLess(), false, false, u"", u"", false));
    EXPECT_EQ(db.GetConnection().GetLoginTimeout(), 7u);
    EXPECT_EQ(db.GetConnection().GetQueryTimeout(), 3u);
    // While open a new one applies at once; a close keeps both for the next open.
    EXPECT_TRUE(db.SetQueryTimeout(1));
    EXPECT_EQ(db.GetConnection().GetQueryTimeout(), 1u);
    ASSERT_TRUE(db.Close());
    db.ResetConnection();
    ASSERT_TRUE(db.OpenWithConnectString(odbc.DsnLess(), false, false, u"", u"", false));
    EXPECT_EQ(db.GetConnection().GetLoginTimeout(), 7u);
    EXPECT_EQ(db.GetConnection().GetQueryTimeout(), 1u);
}

TEST(DbInterfaceLocked, AStatementOnALockedDatabaseFailsWithTheDriversTextOnceItsTimeOutPasses) {
    if (datatest::SqliteOdbcDriver().empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
    OdbcFixture odbc;
    platform::SqliteDatabase holder;
    platform::String error;
    ASSERT_TRUE(holder.Open(odbc.DatabasePath(), platform::SqliteDatabase::OpenMode::Create, error));
    ASSERT_TRUE(holder.Execute(u"CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1)", error));
    const struct {
        std::u16string connection;  // neither names a "Timeout" of its own
        bool timeOutAfterOpen;
    } cases[] = {
        {platform::String::FromUtf8("DRIVER=" + datatest::SqliteOdbcDriver() + ";Database=").str() + odbc.Database(),
         false},
        {u"DSN=PlainDb;Database=" + odbc.Database(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::String(c.connection).ToUtf8());
        CNDBInterface db;
        if (!c.timeOutAfterOpen) db.SetQueryTimeout(1);
        ASSERT_TRUE(db.OpenWithConnectString(c.connection, false, false, u"", u"", false)) << db.LastError().ToUtf8();
        if (c.timeOutAfterOpen) db.SetQueryTimeout(1);
        // Another connection holds the database locked for the whole call: it can only fail.
        ASSERT_TRUE(holder.Execute(u"BEGIN EXCLUSIVE", error)) << error.ToUtf8();
        const auto start = std::chrono::steady_clock::now();
        CNValue data;
        EXPECT_FALSE(db.SelectWithFieldInfo(nullptr, nullptr, &data, u"SELECT a FROM t"));
        // Far below the 15 seconds of an unset time-out and the driver's own 100 seconds.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        EXPECT_NE(db.LastError().ToUtf8().find("database is locked"), std::string::npos) << db.LastError().ToUtf8();
        ASSERT_TRUE(holder.Execute(u"COMMIT", error)) << error.ToUtf8();
        EXPECT_TRUE(db.SelectWithFieldInfo(nullptr, nullptr, &data, u"SELECT a FROM t")) << db.LastError().ToUtf8();
        EXPECT_EQ(data.GetNumber(0), 1);
    }
}

TEST(DbInterfaceRecords, ACopiedRecordOwnsItsTexts) {
    CNDBInterface::RESULTRECORD source;
    auto* field = new platform::OdbcField;
    field->kind = platform::OdbcField::Kind::String;
    field->text = platform::String(u"kept");
    source.Add(field);
    CNDBInterface::RESULTRECORD copy;
    copy.CopyFrom(source);
    source.DeleteAll();
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy[0]->text.str(), u"kept");
}

}  // namespace
