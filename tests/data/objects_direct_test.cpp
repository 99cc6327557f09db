// The "DirectQueryDB" and "DirectDAO" objects through their script methods: argument counts,
// the count results of the readers, the last-error methods, the Text property, and a whole
// DAO session from creating the database to reading the table into a value.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/dao_direct.h"
#include "data/query_db_direct.h"
#include "data_test_support.h"

namespace {

using datatest::Call;

class DirectQuery : public ::testing::Test {
protected:
    void SetUp() override {
        if (datatest::SqliteOdbcDriver().empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
    }
    bool Connect() {
        Call call;
        call.Text(u"TestDb").Text(odbc.Database()).Text(u"").Text(u"");
        return call.On(*object, u"Connect") && call.result.GetBool(0);
    }
    bool Run(std::u16string_view sql) {
        Call call;
        call.Text(sql);
        return call.On(*object, u"ExecuteSQL") && call.result.GetBool(0);
    }

    datatest::OdbcFixture odbc;
    datatest::ObjectPtr<CNPDirectSQL> object = datatest::Make<CNPDirectSQL>();
};

TEST_F(DirectQuery, ConnectNeedsFourArgumentsAndQuerySqlSix) {
    Call three;
    three.Text(u"TestDb").Text(u"").Text(u"");
    EXPECT_FALSE(three.On(*object, u"Connect"));
    EXPECT_FALSE(object->GetInterface().IsOpen());
    ASSERT_TRUE(Connect()) << object->GetInterface().LastError().ToUtf8();
    Call five;
    CNValue *a, *b, *c, *d;
    five.Text(u"SELECT 1").Out(a).Out(b).Out(c).Out(d);
    EXPECT_FALSE(five.On(*object, u"QuerySQL"));
}

TEST_F(DirectQuery, QuerySqlSetsTheFieldAndRecordCounts) {
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(Run(u"CREATE TABLE t (a INTEGER, b TEXT, c DOUBLE, d INTEGER)"));
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(Run(u"INSERT INTO t VALUES (1, 'x', 2.5, 3)"));
    for (const char16_t* method : {u"QuerySQL", u"QuerySQLOld"}) {
        Call call;
        CNValue *fields, *records, *names, *types, *data;
        call.Text(u"SELECT * FROM t").Out(fields).Out(records).Out(names).Out(types).Out(data);
        ASSERT_TRUE(call.On(*object, method));
        EXPECT_EQ(call.result.GetBool(0), 1);
        EXPECT_EQ(fields->GetNumber(0), 4);
        EXPECT_EQ(records->GetNumber(0), 10);
        EXPECT_EQ(names->GetText(3).str(), u"d");
    }
    Call none;
    CNValue *fields, *records, *names, *types, *data;
    none.Text(u"SELECT * FROM t WHERE a = 0").Out(fields).Out(records).Out(names).Out(types).Out(data);
    ASSERT_TRUE(none.On(*object, u"QuerySQL"));
    EXPECT_EQ(fields->GetNumber(0), 0);
    EXPECT_EQ(records->GetNumber(0), 0);
    EXPECT_EQ(names->GetElementCount(), 4u);
}

TEST_F(DirectQuery, TheLastErrorMethodsAndText) {
    Call run;
    run.Text(u"SELECT 1");
    ASSERT_TRUE(run.On(*object, u"ExecuteSQL"));
    EXPECT_EQ(run.result.GetBool(0), 0);
    Call get;
    ASSERT_TRUE(get.On(*object, u"GetLastError"));
    EXPECT_EQ(get.result.GetText(0).str(), u"Database not opened.");
    Call set;
    set.Text(u"mine");
    ASSERT_TRUE(set.On(*object, u"SetLastError"));
    Call again;
    ASSERT_TRUE(again.On(*object, u"GetLastError"));
    EXPECT_EQ(again.result.GetText(0).str(), u"mine");

    CNValue text;
    ASSERT_TRUE(object->GetPropertyByName(CNPObject::kPropertyCurrent, u"Text", text));
    EXPECT_EQ(text.GetText(0).str(), u"DirectQueryDB");
    ASSERT_TRUE(object->SetPropertyByName(u"Text", CNValue(u"Plant db")));
    ASSERT_TRUE(object->GetPropertyByName(1, u"Text", text));
    EXPECT_EQ(text.GetText(0).str(), u"DirectQueryDB");
    EXPECT_EQ(object->GetText().str(), u"Plant db");
    EXPECT_EQ(object->GetPropertyTableSize(), 41);
    EXPECT_FALSE(object->IsVisual());
}

class DirectDao : public ::testing::Test {
protected:
    bool Method(std::u16string_view name, Call& call) { return call.On(*object, name); }
    bool Ok(std::u16string_view name, Call call = Call()) {
        return call.On(*object, name) && call.result.GetBool(0) != 0;
    }
    std::u16string DbPath() const { return platform::String::FromUtf8(dir.path() + "/a/b/plant.db").str(); }

    testsupport::TempDir dir{"data_directdao"};
    datatest::ObjectPtr<CNPDirectDAO> object = datatest::Make<CNPDirectDAO>();
};

TEST_F(DirectDao, AWholeSessionFromANewDatabaseToTheTableData) {
    EXPECT_TRUE(Ok(u"IsEOF"));
    EXPECT_FALSE(Ok(u"MoveNext"));
    EXPECT_TRUE(Ok(u"CreateDatabase", std::move(Call().Text(DbPath()))));
    ASSERT_TRUE(std::filesystem::exists(dir.path() + "/a/b/plant.db"));
    const auto size = std::filesystem::file_size(dir.path() + "/a/b/plant.db");
    EXPECT_TRUE(Ok(u"CreateDatabase", std::move(Call().Text(DbPath()))));  // left as it is
    EXPECT_EQ(std::filesystem::file_size(dir.path() + "/a/b/plant.db"), size);

    ASSERT_TRUE(Ok(u"Connect", std::move(Call().Text(DbPath() + u" ; extra"))));
    CNValue fields;
    const char16_t* list[] = {u"Name", u"Text", u"20", u"", u"Level", u"Long", u"0", u""};
    fields.SetArraySize(8);
    for (uint32_t i = 0; i < 8; ++i) fields.SetStringAt(list[i], i);
    ASSERT_TRUE(Ok(u"AddTable", std::move(Call().Text(u"Tanks").Value(fields))));
    ASSERT_TRUE(Ok(u"ConnectTable", std::move(Call().Text(DbPath()).Text(u"Tanks"))));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Ok(u"AddNew"));
        CNValue values;
        values.SetArraySize(2);
        values.SetStringAt(i == 1 ? u"North" : u"South", 0);
        values.SetStringAt(i == 2 ? u"30" : u"10", 1);
        ASSERT_TRUE(Ok(u"SetField", std::move(Call().Value(values))));
        ASSERT_TRUE(Ok(u"Update")) << object->GetDao().GetStoreError().ToUtf8();
    }
    Call count;
    ASSERT_TRUE(Method(u"GetRowCount", count));
    EXPECT_EQ(count.result.GetNumber(0), 3);

    Call table;
    CNValue* out = nullptr;
    table.Out(out);
    ASSERT_TRUE(Method(u"GetTableData", table));
    ASSERT_EQ(out->GetDimensionCount(), 2);
    EXPECT_EQ(out->GetDimensionSize(0), 2u);
    EXPECT_EQ(out->GetDimensionSize(1), 3u);
    EXPECT_EQ(out->GetText(1 * 3 + 2).str(), u"30");
    EXPECT_TRUE(Ok(u"IsEOF"));

    // One field of every record.
    Call column;
    CNValue* levels = nullptr;
    column.Value(CNValue(1.0)).Out(levels);
    ASSERT_TRUE(Method(u"GetTableData", column));
    EXPECT_EQ(levels->GetDimensionSize(0), 1u);
    EXPECT_EQ(levels->GetText(2).str(), u"30");

    ASSERT_TRUE(Ok(u"FindFirst", std::move(Call().Number(0).Text(u"North"))));
    Call fieldsBack;
    CNValue* pair = nullptr;
    CNValue indexes;
    indexes.SetArraySize(2);
    indexes.SetNumberAt(1, 0);
    indexes.SetNumberAt(0, 1);
    fieldsBack.Value(indexes).Out(pair);
    ASSERT_TRUE(Method(u"GetField", fieldsBack));
    EXPECT_EQ(pair->GetText(0).str(), u"10");
    EXPECT_EQ(pair->GetText(1).str(), u"North");

    ASSERT_TRUE(Ok(u"Edit"));
    EXPECT_FALSE(Ok(u"SetField", std::move(Call().Value(CNValue(u"42")).Value(CNValue(u"x")))));
    ASSERT_TRUE(Ok(u"CancelUpdate"));
    ASSERT_TRUE(Ok(u"Delete"));
    Call names;
    ASSERT_TRUE(names.Number(-1).On(*object, u"GetFieldName"));
    EXPECT_EQ(names.result.GetText(1).str(), u"Level");
    Call index;
    ASSERT_TRUE(index.Text(u"level").On(*object, u"GetFieldIndex"));
    EXPECT_EQ(index.result.GetNumber(0), -1);
    Call tables;
    ASSERT_TRUE(tables.Number(-1).On(*object, u"GetTableName"));
    EXPECT_EQ(tables.result.GetText(0).str(), u"Tanks");
    EXPECT_TRUE(Ok(u"ExecuteSQL", std::move(Call().Text(u"DELETE FROM Tanks"))));
    EXPECT_FALSE(Ok(u"ExecuteSQL", std::move(Call().Text(u"DELETE FROM Nowhere"))));
    EXPECT_TRUE(Ok(u"DelTable", std::move(Call().Text(u"Tanks"))));
    EXPECT_TRUE(Ok(u"LockRedundancyCheck"));
}

TEST_F(DirectDao, ArgumentRulesAndFailuresWithoutARecordset) {
    Call three;
    CNValue* out = nullptr;
    three.Value(CNValue(1.0)).Value(CNValue(2.0)).Out(out);
    EXPECT_FALSE(Method(u"GetField", three));  // not handled
    Call disconnect;
    disconnect.Number(1).Number(2);
    EXPECT_TRUE(Method(u"DisConnect", disconnect));
    EXPECT_FALSE(Ok(u"Connect", std::move(Call().Text(u""))));
    EXPECT_FALSE(Ok(u"ConnectTable", std::move(Call().Text(DbPath()).Text(u""))));
    EXPECT_FALSE(Ok(u"ConnectTable", std::move(Call().Text(DbPath()).Text(u"Tanks"))));
    Call error;
    ASSERT_TRUE(Method(u"GetLastError", error));
    EXPECT_EQ(error.result.GetText(0).str(), u"CQDao::Open, Exception Thrown during CDAODatabase::Open");
}

}  // namespace
