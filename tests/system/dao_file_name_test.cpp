// A "DirectDAO" database made under the Access name projects use, in the running program: the
// button's script creates "plant.mdb", opens it, fills a table, edits a record through a query
// of that table, and has a text of two statements refused whole; the title and the file on disk
// show the results.
#include <gtest/gtest.h>

#include "system/script_button.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

TEST(DaoFileName, ADatabaseCreatedAsMdbOpensForWritingAndItsQueriesAreUpdatable) {
    Session session;
    const std::string db = session.Temp("plant.mdb").string();
    const std::string dao = "root.Main.Dao.";
    const std::string script =
        dao + "CreateDatabase(\"" + db + "\"); var opened = " + dao + "Connect(\"" + db + "\"); " + dao +
        "AddTable(\"Tank\", ::CStrToArray(\"Name,Text,20,x,Level,Long,0,x\", \",\")); " + dao + "ConnectTable(\"" + db +
        "\", \"Tank\"); " + dao + "AddNew(); " + dao + "SetField(::CStrToArray(\"North,10\", \",\")); " + dao +
        "Update(); " + dao + "AddNew(); " + dao + "SetField(::CStrToArray(\"South,30\", \",\")); " + dao +
        "Update(); "
        // A query of the one table: its record takes the edit.
        "var queried = " +
        dao + "ConnectSQL(\"" + db + "\", \"SELECT Level FROM Tank WHERE Name = 'South'\"); var edited = " + dao +
        "Edit(); " + dao + "SetField(::CStrToArray(\"35\", \",\")); var updated = " + dao +
        "Update(); "
        // Two statements in one text: neither runs.
        "var both = " +
        dao + "ExecuteSQL(\"DELETE FROM Tank; DROP TABLE Tank\"); " + dao + "ConnectTable(\"" + db +
        "\", \"Tank\"); var all; " + dao +
        "GetTableData(all); "
        "root.Title = ::CStr(opened) + ::CStr(queried) + ::CStr(edited) + ::CStr(updated) + ::CStr(both) + \" \" + "
        "all[0, 0] + \"=\" + all[1, 0] + \" \" + all[0, 1] + \"=\" + all[1, 1]; root.UpdateTitle();";
    const auto project = session.WriteFile(
        "mdb.xml", ScriptButtonProject(
                       R"(<OBJ clid="DirectDAO" Name="Dao" Left="240" Top="20" Width="120" Height="40"/>)", script));
    Program& program = session.Start({project.string()});
    const auto run = WaitForRunButton(session, program);
    ASSERT_TRUE(run) << program.Output();
    const WindowInfo* window = &run->window;
    ClickRun(session, *run);
    EXPECT_TRUE(WaitForTitle(session, *window, "TTTTF North=10 South=35"))
        << TitleOf(session, *window) << program.Output();
    EXPECT_EQ(ReadFileText(db).substr(0, 16), std::string("SQLite format 3") + '\0');
}

}  // namespace
}  // namespace systemtest
