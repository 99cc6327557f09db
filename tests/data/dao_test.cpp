// The DAO layer over real SQLite files: the template database, tables from field lists,
// recordsets on tables and SQL, moves, finds, field texts, edits, additions, deletions, the
// numbered error texts, and an Access file read-only where the mdbtools driver is installed.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/value.h"
#include "data/dao.h"
#include "data/dao_field_types.h"
#include "support/temp_dir.h"

namespace {

class Dao : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CQDao::CreateDatabaseFromTemplate(Path()));
        ASSERT_TRUE(dao.Open(Path16(), u"")) << dao.GetStoreError().ToUtf8();
        CNValue fields;
        const char16_t* list[] = {
            u"Id", u"Long", u"0",  u"AutoIncrField", u"Name", u"Text", u"50", u"", u"Level", u"Double",
            u"0",  u"",     u"On", u"Boolean",       u"0",    u""};
        fields.SetArraySize(16);
        for (uint32_t i = 0; i < 16; ++i) fields.SetStringAt(list[i], i);
        ASSERT_TRUE(CreateDaoTable(dao, u"Plant", fields)) << dao.GetStoreError().ToUtf8();
    }
    std::string Path() const { return dir.path() + "/plant.db"; }
    std::u16string Path16() const { return platform::String::FromUtf8(Path()).str(); }
    void AddRecord(std::u16string_view name, std::u16string_view level, std::u16string_view on) {
        ASSERT_TRUE(dao.Add());
        ASSERT_TRUE(dao.SetField(1, name));
        ASSERT_TRUE(dao.SetField(2, level));
        ASSERT_TRUE(dao.SetField(3, on));
        ASSERT_TRUE(dao.Update()) << dao.GetStoreError().ToUtf8();
    }
    void Fill() {
        ASSERT_TRUE(dao.OpenTable(Path16(), u"Plant"));
        AddRecord(u"Pump", u"3.5", u"1");
        AddRecord(u"O'Brien", u"2", u"0");
        AddRecord(u"Fan", u"7", u"True");
        ASSERT_TRUE(dao.OpenTable(Path16(), u"Plant"));
    }
    std::u16string Field(int32_t i) {
        platform::String text;
        EXPECT_TRUE(dao.GetField(i, text)) << dao.GetLastErrorText().ToUtf8();
        return text.str();
    }

    testsupport::TempDir dir{"data_dao"};
    CQDao dao;
};

TEST(DaoNames, TypeAndAttributeNames) {
    EXPECT_EQ(GetDaoFieldTypeByName(u"memo"), 12);
    EXPECT_EQ(GetDaoFieldTypeByName(u"LONGBINARY"), 11);
    EXPECT_EQ(GetDaoFieldTypeByName(u"Varchar"), 0);
    EXPECT_EQ(GetDaoFieldAttributesByName(u"fixedField AUTOINCRFIELD"), 17);
    EXPECT_EQ(GetDaoFieldAttributesByName(u"VariableField"), 2);
    EXPECT_EQ(GetDaoFieldAttributesByName(u"FixedField,VariableField"), 3);
    EXPECT_EQ(GetDaoFieldAttributesByName(u"nothing"), 0);
    // Our own column types read back as the type they were made from.
    for (int16_t type : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12}) {
        EXPECT_EQ(data::dao::TypeOfDeclared(data::dao::DeclaredTypeOf(type, 20).view()), type) << type;
    }
}

TEST_F(Dao, ATableReadsBackWhatWasAddedWithItsTexts) {
    Fill();
    EXPECT_EQ(dao.GetFieldCount(), 4);
    EXPECT_EQ(dao.GetFieldNumber(u"Level"), 2);
    EXPECT_EQ(dao.GetFieldNumber(u"level"), -1);
    EXPECT_EQ(Field(0), u"1");  // the automatic number
    EXPECT_EQ(Field(1), u"Pump");
    EXPECT_EQ(Field(2), u"3.500000");
    EXPECT_EQ(Field(3), u"1");
    // Counting follows the records visited until the last one is reached.
    EXPECT_EQ(dao.GetRecordCount(), 1);
    ASSERT_TRUE(dao.MoveLast());
    EXPECT_EQ(dao.GetRecordCount(), 3);
    EXPECT_EQ(Field(3), u"1");
    ASSERT_TRUE(dao.MoveFirst());
    ASSERT_TRUE(dao.MoveNext());
    EXPECT_EQ(Field(3), u"0");
    ASSERT_TRUE(dao.MoveNext());
    ASSERT_TRUE(dao.MoveNext());
    EXPECT_TRUE(dao.IsEOF());
    platform::String text;
    EXPECT_FALSE(dao.GetField(1, text));
    EXPECT_EQ(dao.GetLastErrorText().str(), u"CQDao::GetField, recordset is not on a valid record");
    EXPECT_FALSE(dao.MoveNext());
    EXPECT_EQ(dao.GetLastErrorText().str(), u"CQDao::MoveNext, Exception thrown during CDaoRecordset::MoveNext");
    // The text stays through later successes.
    EXPECT_TRUE(dao.MoveFirst());
    EXPECT_EQ(dao.GetLastErrorText().str(), u"CQDao::MoveNext, Exception thrown during CDaoRecordset::MoveNext");
}

TEST_F(Dao, FindsQuoteNothingIntoSqlAndFindTheRecord) {
    Fill();
    EXPECT_TRUE(dao.FindFirst(1, u"O'Brien"));
    EXPECT_EQ(Field(2), u"2.000000");
    EXPECT_TRUE(dao.FindFirst(2, u"7"));
    EXPECT_EQ(Field(1), u"Fan");
    EXPECT_FALSE(dao.FindFirst(1, u"Nobody"));
    EXPECT_TRUE(dao.FindFirst(1, u"pump"));  // texts compare without case
    // FindNext reads a literal: the text carries its own quotes.
    EXPECT_TRUE(dao.FindNext(1, u"'O''Brien'"));
    EXPECT_EQ(Field(1), u"O'Brien");
    EXPECT_FALSE(dao.FindNext(1, u"O'Brien"));
    EXPECT_EQ(dao.GetLastErrorText().str(), u"CQDao::FindNext, Exception thrown during CDAORecordset::FindNext");
    // A value crafted as SQL is only a value.
    EXPECT_FALSE(dao.FindFirst(1, u"x' OR '1'='1"));
    EXPECT_FALSE(dao.FindFirst(9, u"x"));
}

TEST_F(Dao, EditsAndDeletionsReachTheFile) {
    Fill();
    ASSERT_TRUE(dao.FindFirst(1, u"Fan"));
    ASSERT_TRUE(dao.Edit());
    ASSERT_TRUE(dao.SetField(2, u"8.25"));
    EXPECT_FALSE(dao.SetField(2, u"high"));
    EXPECT_EQ(dao.GetLastErrorText().str(), u"CQDao::SetField, Exception thrown during CDAORecordset::SetFieldValue");
    EXPECT_FALSE(dao.SetField(0, u"99"));
    EXPECT_EQ(dao.GetLastErrorText().str(), u"CQDao::SetField, specified field cannot be updated");
    EXPECT_FALSE(dao.SetField(4, u"x"));
    EXPECT_EQ(dao.GetLastErrorText().str(), u"CQDao::SetField, specified field number is out of range");
    ASSERT_TRUE(dao.Update());
    ASSERT_TRUE(dao.FindFirst(1, u"Pump"));
    ASSERT_TRUE(dao.Delete());
    EXPECT_EQ(Field(1), u"O'Brien");  // the next record took its place

    ASSERT_TRUE(dao.OpenSQL(Path16(), u"SELECT Name, Level FROM Plant ORDER BY Name"));
    EXPECT_EQ(Field(0), u"Fan");
    EXPECT_EQ(Field(1), u"8.250000");
    ASSERT_TRUE(dao.MoveLast());
    EXPECT_EQ(dao.GetRecordCount(), 2);
    // The records of a query that computes a column are read-only.
    ASSERT_TRUE(dao.OpenSQL(Path16(), u"SELECT Name, Level + 0 FROM Plant ORDER BY Name"));
    EXPECT_FALSE(dao.Edit());
    EXPECT_EQ(dao.GetLastErrorText().str(), u"CQDao::Edit, Exception thrown during CDaoRecordset::Edit");
    EXPECT_FALSE(dao.Add());
}

TEST_F(Dao, DateFieldsTakeCalendarDatesAndTimesOnly) {
    CNValue fields;
    const char16_t* list[] = {u"Id", u"Long", u"0", u"AutoIncrField", u"When", u"Date", u"0", u""};
    fields.SetArraySize(8);
    for (uint32_t i = 0; i < 8; ++i) fields.SetStringAt(list[i], i);
    ASSERT_TRUE(CreateDaoTable(dao, u"Log", fields)) << dao.GetStoreError().ToUtf8();
    ASSERT_TRUE(dao.OpenTable(Path16(), u"Log"));
    struct Case {
        const char16_t* text;
        const char16_t* shown;  // null: refused
    };
    const Case cases[] = {
        {u"2024-03-05", u"2024/03/05"},
        {u"2024/03/05 07:08", u"2024/03/05 07:08:00"},
        {u"2024-03-05 23:59:59", u"2024/03/05 23:59:59"},
        {u"2024-13-05", nullptr},
        {u"2024-03-05 24:00", nullptr},
        {u"2024-03-05 -1:30", nullptr},
        {u"2024-03-05 10:-5", nullptr},
        {u"2024-03-05 10:05:-1", nullptr},
        {u"2024-03/05", nullptr},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(dao.Add());
        EXPECT_EQ(dao.SetField(1, c.text), c.shown != nullptr) << platform::String(c.text).ToUtf8();
        if (c.shown) {
            EXPECT_EQ(Field(1), c.shown) << platform::String(c.text).ToUtf8();
        }
        dao.CancelUpdate();
    }
}

TEST_F(Dao, OpenFailuresAndTheEmptyRecordset) {
    EXPECT_EQ(CQDao().GetLastErrorText().str(), u"No Error");
    EXPECT_FALSE(dao.OpenTable(Path16(), u"Missing"));
    EXPECT_EQ(dao.GetLastErrorText().str(), u"CQDao::Open, Exception thrown during CDAOTableDef::Open");
    EXPECT_FALSE(dao.Open(Path16(), nullptr, CQDao::kOpenDynaset, nullptr, 0, u""));
    EXPECT_EQ(dao.GetLastErrorText().str(), u"CQDao::Open, table and sql parameters both NULL");
    EXPECT_FALSE(dao.Open(platform::String::FromUtf8(dir.path() + "/none.db").view(), u""));
    EXPECT_EQ(dao.GetLastErrorText().str(), u"CQDao::Open, Exception Thrown during CDAODatabase::Open");
    // Both given: the SQL counts.
    const platform::String table(u"Missing"), sql(u"SELECT * FROM Plant");
    ASSERT_TRUE(dao.Open(Path16(), &table, CQDao::kOpenDynaset, &sql, 0, u""));
    EXPECT_EQ(dao.GetRecordCount(), 0);
    EXPECT_TRUE(dao.IsEOF());
    EXPECT_TRUE(dao.IsBOF());
    EXPECT_FALSE(dao.MoveFirst());
    EXPECT_FALSE(dao.OpenSQL(Path16(), u"SELEKT nonsense"));
}

TEST_F(Dao, TableCreationNeedsGroupsOfFourAndSkipsUnknownTypes) {
    CNValue five;
    five.SetArraySize(5);
    EXPECT_FALSE(CreateDaoTable(dao, u"Five", five));
    CNValue two;
    const char16_t* list[] = {u"A", u"Memo", u"0", u"", u"B", u"Varchar", u"10", u""};
    two.SetArraySize(8);
    for (uint32_t i = 0; i < 8; ++i) two.SetStringAt(list[i], i);
    ASSERT_TRUE(CreateDaoTable(dao, u"Two", two));
    ASSERT_TRUE(dao.OpenTable(Path16(), u"Two"));
    ASSERT_EQ(dao.GetFieldCount(), 1);
    EXPECT_EQ(dao.GetFieldInfo(0)->type, 12);
    // A name with a quote is a name, not SQL.
    CNValue odd;
    const char16_t* oddList[] = {u"x\" TEXT); DROP TABLE Plant; --", u"Text", u"10", u""};
    odd.SetArraySize(4);
    for (uint32_t i = 0; i < 4; ++i) odd.SetStringAt(oddList[i], i);
    ASSERT_TRUE(dao.Open(Path16(), u""));
    EXPECT_TRUE(CreateDaoTable(dao, u"Odd\"Name", odd));
    EXPECT_TRUE(dao.OpenTable(Path16(), u"Plant"));
    EXPECT_TRUE(dao.OpenTable(Path16(), u"Odd\"Name"));
}

TEST_F(Dao, StatementsRollBackOnFailure) {
    Fill();
    platform::String error;
    EXPECT_FALSE(dao.GetStore()->Execute(u"UPDATE Plant SET Id = 1", error));  // a second record with id 1
    ASSERT_TRUE(dao.OpenSQL(Path16(), u"SELECT Id FROM Plant ORDER BY Id"));
    EXPECT_EQ(Field(0), u"1");
    ASSERT_TRUE(dao.MoveNext());
    EXPECT_EQ(Field(0), u"2");
    std::vector<platform::String> names;
    ASSERT_TRUE(dao.GetStore()->GetTableNames(names, error));
    ASSERT_GE(names.size(), 2u);  // the table and the automatic numbers' system table
    EXPECT_EQ(names[0].str(), u"Plant");
}

TEST_F(Dao, AStatementRunsOnlyAlone) {
    Fill();
    const struct {
        std::u16string_view sql;
        bool runs;
    } cases[] = {
        {u"UPDATE Plant SET Level = 1 WHERE Id = 1; DROP TABLE Plant", false},
        {u"UPDATE Plant SET Level = 1 WHERE Id = 1;UPDATE Plant SET Level = 9", false},
        {u"UPDATE Plant SET Level = 1 WHERE Id = 1; garbage", false},
        {u"UPDATE Plant SET Level = 4 WHERE Id = 1;", true},
        {u"UPDATE Plant SET Level = 5 WHERE Id = 1 ; ;\n -- done\n /* really */ ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::String(c.sql).ToUtf8());
        platform::String error;
        EXPECT_EQ(dao.GetStore()->Execute(c.sql, error), c.runs) << error.ToUtf8();
        if (!c.runs) {
            EXPECT_EQ(error.str(), u"Only one SQL statement can be run at a time.");
        }
    }
    // Nothing of a refused text ran: the table is there and only the accepted updates show.
    ASSERT_TRUE(dao.OpenSQL(Path16(), u"SELECT Level FROM Plant ORDER BY Id"));
    EXPECT_EQ(Field(0), u"5.000000");
    ASSERT_TRUE(dao.MoveNext());
    EXPECT_EQ(Field(0), u"2.000000");
}

TEST_F(Dao, AQueryOfOneTableIsUpdatable) {
    Fill();
    // Edits through the query reach the table's record: the query's rows are that table's.
    ASSERT_TRUE(dao.OpenSQL(Path16(), u"select Level, Name from Plant where Level > 2 order by Level desc"));
    EXPECT_EQ(Field(1), u"Fan");
    ASSERT_TRUE(dao.Edit()) << dao.GetLastErrorText().ToUtf8();
    ASSERT_TRUE(dao.SetField(0, u"9.5"));
    ASSERT_TRUE(dao.Update()) << dao.GetStoreError().ToUtf8();
    EXPECT_EQ(Field(0), u"9.500000");
    ASSERT_TRUE(dao.OpenSQL(Path16(), u"SELECT Id, Name FROM Plant WHERE Name = 'Pump'"));
    EXPECT_FALSE(dao.SetField(0, u"77")) << "the automatic number stays the database's";
    ASSERT_TRUE(dao.Delete());
    ASSERT_TRUE(dao.OpenTable(Path16(), u"Plant"));
    ASSERT_TRUE(dao.MoveLast());
    EXPECT_EQ(dao.GetRecordCount(), 2);
    ASSERT_TRUE(dao.FindFirst(1, u"Fan"));
    EXPECT_EQ(Field(2), u"9.500000");

    // Anything that is not plainly one table's records stays read-only.
    for (const char16_t* sql : {
             u"SELECT Name AS Who FROM Plant",
             u"SELECT Name, Name FROM Plant",
             u"SELECT count(*) FROM Plant",
             u"SELECT Name FROM Plant GROUP BY Name",
             u"SELECT DISTINCT Name FROM Plant",
             u"SELECT a.Name FROM Plant a JOIN Plant b ON a.Id = b.Id",
             u"SELECT Name FROM Plant UNION SELECT Name FROM Plant",
             u"WITH p AS (SELECT * FROM Plant) SELECT Name FROM p",
         }) {
        SCOPED_TRACE(platform::String(sql).ToUtf8());
        ASSERT_TRUE(dao.OpenSQL(Path16(), sql)) << dao.GetStoreError().ToUtf8();
        EXPECT_FALSE(dao.Edit());
        EXPECT_FALSE(dao.Add());
    }
}

TEST(DaoFile, ADatabaseCreatedUnderAnAccessNameOpensForWriting) {
    testsupport::TempDir dir("data_dao_mdb");
    for (const char* name : {"plant.mdb", "PLANT.ACCDB"}) {
        SCOPED_TRACE(name);
        const platform::String path = platform::String::FromUtf8(dir.path() + "/" + name);
        ASSERT_TRUE(CQDao::CreateDatabaseFromTemplate(dir.path() + "/" + name));
        CQDao dao;
        ASSERT_TRUE(dao.Open(path.view(), u"")) << dao.GetStoreError().ToUtf8();
        EXPECT_FALSE(dao.GetStore()->IsReadOnly());
        platform::String error;
        EXPECT_TRUE(dao.GetStore()->Execute(u"CREATE TABLE t (a TEXT)", error)) << error.ToUtf8();
    }
}

TEST(DaoAccess, AnAccessFileOpensReadOnlyThroughTheMdbtoolsDriver) {
    if (data::FindAccessOdbcDriver().empty()) GTEST_SKIP() << "the mdbtools ODBC driver is not installed";
    const char* sample = std::getenv("TRELLANE_SAMPLE_MDB");
    if (!sample || !std::filesystem::exists(sample)) GTEST_SKIP() << "no Access file given in TRELLANE_SAMPLE_MDB";
    CQDao dao;
    ASSERT_TRUE(dao.Open(platform::String::FromUtf8(sample).view(), u"")) << dao.GetStoreError().ToUtf8();
    EXPECT_TRUE(dao.GetStore()->IsReadOnly());
    platform::String error;
    EXPECT_FALSE(dao.GetStore()->Execute(u"DELETE FROM x", error));
}

TEST(DaoAccess, WithoutTheDriverAnAccessFileDoesNotOpen) {
    if (!data::FindAccessOdbcDriver().empty()) GTEST_SKIP() << "the mdbtools ODBC driver is installed";
    testsupport::TempDir dir("data_mdb");
    const std::string path = dir.path() + "/old.mdb";
    std::ofstream(path) << "not a database";
    CQDao dao;
    EXPECT_FALSE(dao.Open(platform::String::FromUtf8(path).view(), u""));
    EXPECT_EQ(dao.GetLastErrorText().str(), u"CQDao::Open, Exception Thrown during CDAODatabase::Open");
}

}  // namespace
