// "QuerySQL" of 100,000 records of 5 fields from a SQLite file through the SQLite ODBC driver
// into a value, beside its anchor, the same query fetched whole by Python's sqlite3 module (timed
// inside Python, without the interpreter's start, until the rows are held), and the query written
// as CSV by the sqlite3 command-line program.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/value.h"
#include "data/query_db_interface.h"
#include "platform/sqlite_database.h"
#include "side_by_side.h"

namespace {

constexpr int kRecords = 100000;
constexpr const char* kQuery = "SELECT id, name, level, state, note FROM t";

const std::string& DatabasePath() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "trellane_query_bench.db").string();
        std::filesystem::remove(p);
        platform::SqliteDatabase db;
        platform::String error;
        db.Open(p, platform::SqliteDatabase::OpenMode::Create, error);
        db.Execute(
            u"CREATE TABLE t (id INTEGER, name TEXT, level DOUBLE, state INTEGER, note TEXT);"
            u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
            u"INSERT INTO t SELECT i, 'pump ' || i, i * 0.5, i % 2, 'note for record ' || i FROM n;",
            error);
        return p;
    }();
    return path;
}

std::string Driver() {
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", "/usr/lib/odbc/libsqlite3odbc.so"}) {
        if (std::filesystem::exists(path)) return path;
    }
    return std::string();
}

void QuerySqlIntoValue(benchmark::State& state) {
    const std::string driver = Driver();
    if (driver.empty()) {
        state.SkipWithError("the SQLite ODBC driver is not installed");
        return;
    }
    CNDBInterface db;
    const platform::String connection = platform::String::FromUtf8("DRIVER=" + driver + ";Database=" + DatabasePath());
    if (!db.OpenWithConnectString(connection.view(), false, false, u"", u"", true)) {
        state.SkipWithError(db.LastError().ToUtf8().c_str());
        return;
    }
    const platform::String query = platform::String::FromUtf8(kQuery);
    for (auto _ : state) {
        // As the anchor's timing, which ends with its rows still held: the values go untimed.
        auto names = std::make_unique<CNValue>(), types = std::make_unique<CNValue>(),
             data = std::make_unique<CNValue>();
        if (!db.SelectWithFieldInfo(names.get(), types.get(), data.get(), query.view()))
            state.SkipWithError("query failed");
        if (data->GetElementCount() != 5u * kRecords) state.SkipWithError("wrong shape");
        benchmark::DoNotOptimize(*data);
        state.PauseTiming();
        names.reset();
        types.reset();
        data.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(QuerySqlIntoValue)->Apply(bench::SideBySide)->Unit(benchmark::kMillisecond)->Iterations(5);

// Each iteration starts Python, which times one execute and fetchall and prints the seconds.
void PythonSqlite3Fetchall(benchmark::State& state) {
    const std::string command =
        "python3 -c 'import sqlite3, sys, time\n"
        "con = sqlite3.connect(sys.argv[1])\n"
        "t = time.perf_counter()\n"
        "rows = con.execute(sys.argv[2]).fetchall()\n"
        "e = time.perf_counter() - t\n"
        "assert len(rows) == " +
        std::to_string(kRecords) +
        "\n"
        "print(e)' '" +
        DatabasePath() + "' '" + kQuery + "'";
    for (auto _ : state) {
        FILE* python = popen(command.c_str(), "r");
        double seconds = -1.0;
        if (!python || std::fscanf(python, "%lf", &seconds) != 1) seconds = -1.0;
        if (python) pclose(python);
        if (seconds < 0.0) {
            state.SkipWithError("python3 with its sqlite3 module failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(PythonSqlite3Fetchall)
    ->Apply(bench::SideBySide)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void Sqlite3CommandLineCsv(benchmark::State& state) {
    const std::string command = "sqlite3 -csv '" + DatabasePath() + "' '" + kQuery + "' > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("sqlite3 failed");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(Sqlite3CommandLineCsv)->Apply(bench::SideBySide)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

SIDE_BY_SIDE_MAIN()
