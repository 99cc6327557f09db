// The database and file objects in the running program: a button's script queries a SQLite
// database through the real SQLite ODBC driver with "DirectQueryDB" (a data source of the test's
// own user, in its HOME; thousands of records with long texts too), builds and reads a database file with "DirectDAO",
// dumps lines with "TextDump" and copies a file under a named mutex with "CopyFileWithMutex"; the results come back as
// the window title and as files on disk.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "support/scoped_env.h"
#include "system/script_button.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kGreen = kRunGreen;

// A script error shows a message box: none may be open.
bool NoMessageBox(Session& session) {
    for (const WindowInfo& w : session.Windows()) {
        if (w.dialog) return false;
    }
    return true;
}

TEST(Database, AScriptQueriesSqliteThroughTheOdbcDriver) {
    const std::string driver = SqliteOdbcDriverPath();
    if (driver.empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
    Session session;
    const std::string db = session.Temp("plant.db").string();
    // The user's own data source, as a user registers one; the script names the database file.
    const std::filesystem::path ini = session.Home() / ".odbc.ini";
    std::ofstream(ini) << "[PlantDb]\nDriver=" << driver << "\nDatabase=\n";
    const testsupport::ScopedEnv userIni("ODBCINI", ini.c_str());
    const std::string script =
        "root.Main.Db.Connect(\"PlantDb\", \"" + db +
        "\", \"\", \"\"); "
        "root.Main.Db.ExecuteSQL(\"CREATE TABLE Tank (Name TEXT, Level DOUBLE)\"); "
        "root.Main.Db.BeginTrans(); root.Main.Db.ExecuteSQL(\"INSERT INTO Tank VALUES ('Lost', 1)\"); "
        "root.Main.Db.Rollback(); "
        "root.Main.Db.ExecuteSQL(\"INSERT INTO Tank VALUES ('North', 12.5)\", 1); "
        "root.Main.Db.ExecuteSQL(\"INSERT INTO Tank VALUES ('South', 30)\"); "
        "var f; var r; var n; var t; var d; "
        "root.Main.Db.QuerySQL(\"SELECT Name, Level FROM Tank ORDER BY Name\", f, r, n, t, d); "
        "var bad = root.Main.Db.ExecuteSQL(\"DELETE FROM Nowhere\"); "
        "root.Title = ::CStr(f) + \"x\" + ::CStr(r) + \" \" + n[1] + \" \" + d[0, 1] + \" \" + ::CStr(d[1, 0]) + "
        "\" \" + ::CStr(bad) + \" \" + root.Main.Db.GetLastError();";
    const auto project = session.WriteFile(
        "sql.xml", ScriptButtonProject(
                       R"(<OBJ clid="DirectQueryDB" Name="Db" Left="240" Top="20" Width="120" Height="40"/>)", script));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    ClickRunButton(session, *window);
    // The failed statement's text is the driver's, after our own words.
    const std::string expected = "2x2 Level South 12.5 F Error Occured While Executing SQL. Msg:";
    EXPECT_TRUE(Session::WaitUntil([&] { return TitleOf(session, *window).rfind(expected, 0) == 0; }))
        << TitleOf(session, *window) << program.Output();
    EXPECT_NE(TitleOf(session, *window).find("Nowhere"), std::string::npos) << TitleOf(session, *window);
    EXPECT_TRUE(std::filesystem::exists(db));
}

// A result of thousands of records, read in blocks, with texts far longer than a record's room.
TEST(Database, AScriptQueriesThousandsOfRecordsWithLongTextsWhole) {
    const std::string driver = SqliteOdbcDriverPath();
    if (driver.empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
    Session session;
    const std::string db = session.Temp("log.db").string();
    const std::filesystem::path ini = session.Home() / ".odbc.ini";
    std::ofstream(ini) << "[PlantDb]\nDriver=" << driver << "\nDatabase=\n";
    const testsupport::ScopedEnv userIni("ODBCINI", ini.c_str());
    const std::string script =
        "root.Main.Db.Connect(\"PlantDb\", \"" + db +
        "\", \"\", \"\"); "
        "root.Main.Db.ExecuteSQL(\"CREATE TABLE Log (Id INTEGER, Note TEXT, Level DOUBLE)\"); "
        "root.Main.Db.ExecuteSQL(\"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO Log SELECT i, CASE WHEN i % 500 = 0 THEN replace(hex(zeroblob(2000 + i)), '00', 'x') "
        "WHEN i % 7 = 0 THEN NULL ELSE 'note ' || i END, i * 0.25 FROM n\"); "
        "var f; var r; var n; var t; var d; "
        "root.Main.Db.QuerySQL(\"SELECT Id, Note, Level FROM Log ORDER BY Id\", f, r, n, t, d); "
        "root.Title = ::CStr(f) + \"x\" + ::CStr(r) + \" \" + ::CStr(::StrLen(d[1, 2999])) + \" \" + "
        "::CStr(::StrLen(d[1, 499])) + \" \" + d[1, 1] + \" \" + ::CStr(d[2, 2999]) + \" \" + ::CStr(d[0, 2999]);";
    const auto project = session.WriteFile(
        "sql.xml", ScriptButtonProject(
                       R"(<OBJ clid="DirectQueryDB" Name="Db" Left="240" Top="20" Width="120" Height="40"/>)", script));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    ClickRunButton(session, *window);
    const std::string expected = "3x3000 5000 2500 note 2 750 3000";
    EXPECT_TRUE(Session::WaitUntil([&] { return TitleOf(session, *window) == expected; }))
        << TitleOf(session, *window) << program.Output();
    EXPECT_TRUE(NoMessageBox(session));
}

TEST(Database, AScriptBuildsAndReadsADatabaseFileWithDao) {
    Session session;
    const std::string db = session.Temp("new/folder/tanks.db").string();
    const std::string script =
        "root.Main.Dao.CreateDatabase(\"" + db + "\"); root.Main.Dao.Connect(\"" + db +
        "\"); "
        "root.Main.Dao.AddTable(\"Tank\", ::CStrToArray(\"Name,Text,20,x,Level,Long,0,x\", \",\")); "
        "root.Main.Dao.ConnectTable(\"" +
        db +
        "\", \"Tank\"); "
        "root.Main.Dao.AddNew(); root.Main.Dao.SetField(::CStrToArray(\"North,10\", \",\")); root.Main.Dao.Update(); "
        "root.Main.Dao.AddNew(); root.Main.Dao.SetField(::CStrToArray(\"South,30\", \",\")); root.Main.Dao.Update(); "
        "var found = root.Main.Dao.FindFirst(0, \"South\"); root.Main.Dao.Edit(); "
        "root.Main.Dao.SetField(::CStrToArray(\"1\", \",\"), ::CStrToArray(\"35\", \",\")); root.Main.Dao.Update(); "
        "var all; root.Main.Dao.GetTableData(all); "
        "var missing = root.Main.Dao.ConnectTable(\"" +
        db +
        "\", \"Nothing\"); "
        "root.Title = ::CStr(found) + \" \" + all[0, 1] + \"=\" + all[1, 1] + \" \" + ::CStr(missing) + \" \" + "
        "root.Main.Dao.GetLastError();";
    const auto project = session.WriteFile(
        "dao.xml", ScriptButtonProject(
                       R"(<OBJ clid="DirectDAO" Name="Dao" Left="240" Top="20" Width="120" Height="40"/>)", script));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    ClickRunButton(session, *window);
    EXPECT_TRUE(WaitForTitle(session, *window, "T South=35 F CQDao::Open, Exception thrown during CDAOTableDef::Open"))
        << TitleOf(session, *window) << program.Output();
    ASSERT_TRUE(std::filesystem::exists(db));
    EXPECT_GT(std::filesystem::file_size(db), 4096u);
}

TEST(Database, AScriptDumpsLinesAndCopiesAFileUnderAMutex) {
    Session session;
    const std::string source = session.WriteFile("recipe.txt", "flow=12").string();
    const std::string target = session.Temp("copies/recipe.txt").string();
    std::filesystem::create_directories(session.Temp("copies"));
    // A relative dump name is resolved against the project's folder.
    const std::string script =
        "var h = root.Main.Dump.Open(\"client\", \"dumps\\plant%Y.csv\", 1, 1, \";\"); "
        "var levels = ::CStrToArray(\"12.5,30\", \",\"); "
        "root.Main.Dump.Write(h, \"North\", levels); root.Main.Dump.Write(h, \"South\"); "
        "root.Main.Dump.Close(h); "
        "root.Main.Copy.CopyFile(\"" +
        source + "\", \"" + target + "\");";
    const std::string copyObject =
        R"(<OBJ clid="TextDump" Name="Dump" Left="240" Top="20" Width="120" Height="40"/>)"
        R"(<OBJ clid="CopyFileWithMutex" Name="Copy" Left="240" Top="80" Width="120" Height="40" )"
        R"(MutexName="plant recipes" TimeOut="2000" Event=")" +
        XmlAttribute(
            "event OnCopyResult(result, code) { root.Title = \"copied \" + ::CStr(result) + \" \" + "
            "::CStr(code); root.UpdateTitle(); }") +
        R"("/>)";
    const auto project = session.WriteFile("files.xml", ScriptButtonProject(copyObject, script));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    ClickRunButton(session, *window);
    EXPECT_TRUE(WaitForTitle(session, *window, "copied T 0")) << TitleOf(session, *window) << program.Output();
    EXPECT_TRUE(NoMessageBox(session));
    std::ifstream copied(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), std::istreambuf_iterator<char>()), "flow=12");

    const std::time_t now = std::time(nullptr);
    char year[8];
    std::strftime(year, sizeof year, "%Y", std::localtime(&now));
    std::ifstream dumped(session.Temp("dumps") / ("plant" + std::string(year) + ".csv"), std::ios::binary);
    const std::string lines((std::istreambuf_iterator<char>(dumped)), std::istreambuf_iterator<char>());
    EXPECT_EQ(lines, "\xEF\xBB\xBF\"North\";\"12.5\";\"30\"\r\n\"South\"\r\n");
}

TEST(Database, TheDemosDatabasePageAddsRecordsToItsFile) {
    Session session;
    Program& program = session.Start({(Session::SourceDir() / "examples/demo/demo.xml").string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForTitle(session, *window, "Trellane demo - Start")) << program.Output();
    constexpr uint32_t kHeaderBlue = 0x4285F4;
    ASSERT_TRUE(WaitForColor(session, *window, kHeaderBlue, 60s, 5000));
    const FormArea header = FindColorArea(session.Capture(*window), kHeaderBlue);
    ASSERT_TRUE(header.found);
    const int x0 = header.rect.x, y0 = header.rect.y + 54;
    session.Click(*window, x0 + 54, y0 + 790);  // the navigation's "Database"
    ASSERT_TRUE(WaitForTitle(session, *window, "Trellane demo - Database")) << TitleOf(session, *window);
    const Rect result{x0 + 204 + 260, y0 + 90, 560, 36};
    const Image before = session.Capture(*window);
    session.Click(*window, x0 + 204 + 140, y0 + 108);  // "Add a record"
    EXPECT_TRUE(WaitForChange(session, *window, result, before)) << program.Output();
    EXPECT_TRUE(NoMessageBox(session));
    const auto file = session.Home() / ".local/share/trellane-browser/drives/c/trellane-demo/demo.db";
    EXPECT_TRUE(Session::WaitUntil([&] {
        return std::filesystem::exists(file) && std::filesystem::file_size(file) > 4096;
    })) << file;

    // The file objects below: a dumped line, and the database copied under the mutex.
    session.Click(*window, x0 + 204 + 140, y0 + 462);  // "Dump a line"
    session.Click(*window, x0 + 204 + 140, y0 + 514);  // "Copy the database"
    const auto copy = file.parent_path() / "demo-copy.db";
    EXPECT_TRUE(Session::WaitUntil([&] {
        return std::filesystem::exists(copy) && std::filesystem::file_size(copy) == std::filesystem::file_size(file);
    })) << copy;
    // No data source TrellaneDemo in this HOME: the result is the driver manager's reason, two
    // lines long, not the short "Database not opened." of a query on the closed connection.
    const Rect queryResult{x0 + 204 + 260, y0 + 254, 560, 60};
    const Image beforeQuery = session.Capture(*window);
    session.Click(*window, x0 + 204 + 140, y0 + 272);  // "Query"
    EXPECT_TRUE(WaitForChange(session, *window, queryResult, beforeQuery)) << program.Output();
    const Image queried = session.Capture(*window);
    const Rect firstLineEnd{x0 + 204 + 260 + 250, y0 + 254, 300, 20};
    const Rect secondLine{x0 + 204 + 260, y0 + 254 + 20, 300, 20};
    EXPECT_GT(queried.Count(firstLineEnd, 0x000000, 80), 40) << "the reason is as short as \"not opened\"";
    EXPECT_GT(queried.Count(secondLine, 0x000000, 80), 40) << "the reason has no second line";
    bool dumped = false;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        dumped = dumped || entry.path().filename().string().rfind("dump", 0) == 0;
    EXPECT_TRUE(dumped);
    EXPECT_TRUE(NoMessageBox(session));
}

}  // namespace
}  // namespace systemtest
