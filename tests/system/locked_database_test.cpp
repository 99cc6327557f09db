// A "DirectQueryDB" query on a SQLite database that another process (this test) holds locked,
// in the running program: the query fails with the driver's text once its time-out passes,
// instead of holding the window until the lock goes; while it waits, the window repaints what
// another window uncovers, a click waits and runs its script after the query, and a close of
// the window waits until the query has returned; after the lock goes the same query reads the
// record.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/sqlite_database.h"
#include "support/scoped_env.h"
#include "system/script_button.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kRed = 0xFF0000;  // as the screen shows it
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kMagenta = 0xFF00FF;  // the covering window: nothing of the form has it

// The database with one record, held by this test; the user's own data source for it, without
// a "Timeout" of its own; a project whose button runs the script after the query's time-out is
// set and the connection made.
class LockedDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        if (SqliteOdbcDriverPath().empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
        platform::String error;
        ASSERT_TRUE(holder.Open(db, platform::SqliteDatabase::OpenMode::Create, error));
        ASSERT_TRUE(holder.Execute(u"CREATE TABLE Tank (Name TEXT); INSERT INTO Tank VALUES ('North')", error));
        std::ofstream(ini) << "[PlantDb]\nDriver=" << SqliteOdbcDriverPath() << "\nDatabase=\n";
    }
    std::filesystem::path Project(int timeoutSeconds, const std::string& afterQuery) {
        const std::string script =
            "root.Main.Db.SetQueryTimeout(" + std::to_string(timeoutSeconds) +
            "); root.Main.Db.Connect(\"PlantDb\", \"" + db + "\", \"\", \"\"); var f; var r; var n; var t; var d; " +
            "var ok = root.Main.Db.QuerySQL(\"SELECT Name FROM Tank\", f, r, n, t, d); " + afterQuery;
        const std::string objects =
            R"(<OBJ clid="DirectQueryDB" Name="Db" Left="240" Top="20" Width="120" Height="40"/>)"
            R"(<OBJ clid="TextDump" Name="Dump" Left="240" Top="80" Width="120" Height="40"/>)"
            R"(<OBJ clid="Label" Name="Lamp" Left="20" Top="200" Width="100" Height="60" Fill="T" FillColor="#FFFFFF"/>)";
        return session.WriteFile("locked.xml", ScriptButtonProject(objects, script));
    }
    void Lock() {
        platform::String error;
        ASSERT_TRUE(holder.Execute(u"BEGIN EXCLUSIVE", error)) << error.ToUtf8();
    }
    void Unlock() {
        platform::String error;
        ASSERT_TRUE(holder.Execute(u"COMMIT", error)) << error.ToUtf8();
    }

    Session session;
    const std::string db = session.Temp("plant.db").string();
    const std::filesystem::path ini = session.Home() / ".odbc.ini";
    const testsupport::ScopedEnv userIni{"ODBCINI", ini.c_str()};
    platform::SqliteDatabase holder;
};

TEST_F(LockedDatabase, AQueryReturnsWithinItsTimeOutAndTheWindowRepaintsWhileItWaits) {
    const auto project = Project(4,
                                 "if (ok) { root.Title = \"T \" + d[0, 0]; parent.Lamp.FillColor = \"#00C000\"; } "
                                 "else { root.Title = root.Title + \" F \" + root.Main.Db.GetLastError(); "
                                 "parent.Lamp.FillColor = \"#FF0000\"; } "
                                 "root.UpdateTitle();");
    Program& program = session.Start({project.string()});
    const auto run = WaitForRunButton(session, program);
    ASSERT_TRUE(run) << program.Output();
    const WindowInfo* window = &run->window;
    const std::string titleBefore = TitleOf(session, *window);
    const Image before = session.Capture(*window);
    const Rect all{0, 0, before.Width(), before.Height()};
    const int whiteBefore = before.Count(all, kWhite, 8);
    ASSERT_GT(whiteBefore, 10000);

    // Held locked for the whole query: it can only fail, and must do so when its time passes.
    Lock();
    const auto start = std::chrono::steady_clock::now();
    ClickRun(session, *run);
    // Well inside the wait, another window covers the form and goes again.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const unsigned long cover = session.Cover(*window, kMagenta);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const Image covered = session.Capture(*window);
    EXPECT_GT(covered.Count(all, kMagenta, 8), 0) << "the cover is shown";
    session.Uncover(cover);
    bool repaintedWhileWaiting = false;
    Image shot;
    EXPECT_TRUE(Session::WaitUntil(
        [&] {
            shot = session.Capture(*window);
            if (shot.Count(all, kMagenta, 8) > 0) return false;
            // The white form (and the lamp, still white) painted again.
            if (shot.Count(all, kWhite, 8) < whiteBefore * 9 / 10) return false;
            // Captured before the query returned: its title is still the one before.
            repaintedWhileWaiting = TitleOf(session, *window) == titleBefore;
            return true;
        },
        std::chrono::seconds(10)))
        << program.Output();
    EXPECT_TRUE(repaintedWhileWaiting) << "the uncovered form was painted only after the query returned";
    if (!repaintedWhileWaiting) shot.SavePpm(session.Temp("uncovered.ppm"));

    // A click while the query waits is kept and runs the script again once the query returned.
    ClickRun(session, *run);
    EXPECT_EQ(TitleOf(session, *window), titleBefore) << "the click came after the query";
    const auto failures = [&] {
        const std::string title = TitleOf(session, *window);
        int count = 0;
        for (size_t at = title.find(" F "); at != std::string::npos; at = title.find(" F ", at + 1)) ++count;
        return count;
    };
    EXPECT_TRUE(Session::WaitUntil([&] { return failures() >= 1; })) << TitleOf(session, *window) << program.Output();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    EXPECT_NE(TitleOf(session, *window).find(" F Error occured while selecting records. ODBC:"), std::string::npos)
        << TitleOf(session, *window);
    EXPECT_NE(TitleOf(session, *window).find("database is locked"), std::string::npos) << TitleOf(session, *window);
    EXPECT_TRUE(WaitForColor(session, *window, kRed)) << "the window paints the script's change";
    EXPECT_TRUE(Session::WaitUntil([&] { return failures() == 2; })) << TitleOf(session, *window) << program.Output();
    // Its query waited on the lock in its turn, not refused as a second statement in the first.
    EXPECT_EQ(TitleOf(session, *window).find("still waiting"), std::string::npos) << TitleOf(session, *window);

    Unlock();
    ClickRun(session, *run);
    EXPECT_TRUE(WaitForTitle(session, *window, "T North")) << TitleOf(session, *window) << program.Output();
}

TEST_F(LockedDatabase, ACloseAskedForWhileAQueryWaitsEndsTheProgramAfterTheQuery) {
    const auto project = Project(3,
                                 "var h = root.Main.Dump.Open(\"client\", \"dumps\\\\after.csv\", 1, 1, \";\", 100); "
                                 "root.Main.Dump.Write(h, root.Main.Db.GetLastError());");
    Program& program = session.Start({project.string()});
    const auto run = WaitForRunButton(session, program);
    ASSERT_TRUE(run) << program.Output();

    Lock();
    const auto start = std::chrono::steady_clock::now();
    ClickRun(session, *run);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    session.Close(run->window);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(program.Running()) << "closed in the middle of the query";

    int exitCode = -1;
    ASSERT_TRUE(program.WaitForExit(exitCode)) << "still running " << program.Output();
    EXPECT_EQ(exitCode, 0) << program.Output();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
    // The script went on past the query with its answer before the program closed.
    EXPECT_NE(ReadFileText(session.Temp("dumps/after.csv")).find("database is locked"), std::string::npos)
        << ReadFileText(session.Temp("dumps/after.csv")) << program.Output();
    Unlock();
}

}  // namespace
}  // namespace systemtest
