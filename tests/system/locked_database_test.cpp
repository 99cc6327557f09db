// A "DirectQueryDB" query on a SQLite database that another process (this test) holds locked,
// in the running program: with "SetQueryTimeout(1)" the query fails with the driver's text once
// its time-out passes, instead of holding the window until the lock goes, and the window then
// paints the script's next change; after the lock goes the same query reads the record.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/sqlite_database.h"
#include "support/scoped_env.h"
#include "system/script_button.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kRed = 0xFF0000;  // as the screen shows it

TEST(LockedDatabase, AQueryReturnsWithinItsTimeOutAndTheWindowPaintsOn) {
    const std::string driver = SqliteOdbcDriverPath();
    if (driver.empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
    Session session;
    const std::string db = session.Temp("plant.db").string();
    platform::SqliteDatabase holder;
    platform::String error;
    ASSERT_TRUE(holder.Open(db, platform::SqliteDatabase::OpenMode::Create, error));
    ASSERT_TRUE(holder.Execute(u"CREATE TABLE Tank (Name TEXT); INSERT INTO Tank VALUES ('North')", error));
    // The user's own data source, without a "Timeout" of its own.
    const std::filesystem::path ini = session.Home() / ".odbc.ini";
    std::ofstream(ini) << "[PlantDb]\nDriver=" << driver << "\nDatabase=\n";
    const testsupport::ScopedEnv userIni("ODBCINI", ini.c_str());
    const std::string script =
        "root.Main.Db.SetQueryTimeout(1); root.Main.Db.Connect(\"PlantDb\", \"" + db +
        "\", \"\", \"\"); "
        "var f; var r; var n; var t; var d; "
        "var ok = root.Main.Db.QuerySQL(\"SELECT Name FROM Tank\", f, r, n, t, d); "
        "if (ok) { root.Title = \"T \" + d[0, 0]; parent.Lamp.FillColor = \"#00C000\"; } "
        "else { root.Title = \"F \" + root.Main.Db.GetLastError(); parent.Lamp.FillColor = \"#FF0000\"; } "
        "root.UpdateTitle();";
    const std::string objects =
        R"(<OBJ clid="DirectQueryDB" Name="Db" Left="240" Top="20" Width="120" Height="40"/>)"
        R"(<OBJ clid="Label" Name="Lamp" Left="20" Top="200" Width="100" Height="60" Fill="T" FillColor="#FFFFFF"/>)";
    const auto project = session.WriteFile("locked.xml", ScriptButtonProject(objects, script));
    Program& program = session.Start({project.string()});
    const auto run = WaitForRunButton(session, program);
    ASSERT_TRUE(run) << program.Output();
    const WindowInfo* window = &run->window;

    // Held locked for the whole query: it can only fail, and must do so when its second passes.
    ASSERT_TRUE(holder.Execute(u"BEGIN EXCLUSIVE", error)) << error.ToUtf8();
    const auto start = std::chrono::steady_clock::now();
    ClickRun(session, *run);
    EXPECT_TRUE(Session::WaitUntil([&] { return TitleOf(session, *window).rfind("F ", 0) == 0; }))
        << TitleOf(session, *window) << program.Output();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_NE(TitleOf(session, *window).find("database is locked"), std::string::npos) << TitleOf(session, *window);
    EXPECT_TRUE(WaitForColor(session, *window, kRed)) << "the window paints again";

    ASSERT_TRUE(holder.Execute(u"COMMIT", error)) << error.ToUtf8();
    ClickRun(session, *run);
    EXPECT_TRUE(WaitForTitle(session, *window, "T North")) << TitleOf(session, *window) << program.Output();
}

}  // namespace
}  // namespace systemtest
