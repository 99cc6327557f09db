// A SQLite database file and its prepared statements, over the SQLite library: open (read-only,
// read-write or created), statements with bound parameters, rows and typed columns, and the
// library's error texts. Not here: what a table or a recordset means to the program (src/data).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/string.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteDatabase {
public:
    enum class OpenMode { ReadOnly, ReadWrite, Create };

    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens the file at the POSIX path (closing any open one first). ReadWrite needs an
    // existing database file. False (error set, closed) when it cannot be opened or is no
    // SQLite database.
    bool Open(const std::string& path, OpenMode mode, String& error);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    bool IsReadOnly() const { return m_readOnly; }
    // Runs one or more statements without parameters; false (error set) at the first failure.
    bool Execute(std::u16string_view sql, String& error);
    int64_t GetLastInsertRowId() const;
    // The library's version text ("3.40.1").
    static String GetLibraryVersion();
    // Whether the file at the POSIX path begins with the SQLite database header, whatever its
    // name: what a file holds decides how it is opened.
    static bool HasDatabaseHeader(const std::string& path);

    sqlite3* GetHandle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
    bool m_readOnly = false;
};

class SqliteStatement {
public:
    enum class Step { Row, Done, Error };
    enum class ColumnType { Integer, Float, Text, Blob, Null };

    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Compiles the first statement of the text. False (error set) when it does not compile.
    bool Prepare(SqliteDatabase& database, std::u16string_view sql, String& error);
    // As Prepare for a text that holds exactly one statement: anything but blanks, comments
    // and semicolons after it is refused (error set), so that nothing in it is left unrun.
    bool PrepareSingle(SqliteDatabase& database, std::u16string_view sql, String& error);
    // Parameters count from 1.
    void BindNull(int index);
    void BindInteger(int index, int64_t value);
    void BindDouble(int index, double value);
    void BindText(int index, std::u16string_view text);
    void BindBlob(int index, const std::vector<uint8_t>& bytes);
    // Error sets error.
    Step Next(String& error);
    // Back to before the first row, bindings kept.
    void Reset();

    int GetColumnCount() const;
    String GetColumnName(int column) const;
    // The declared type of a table column; empty for an expression.
    String GetColumnDeclaredType(int column) const;
    ColumnType GetColumnType(int column) const;
    // The table and the table column a result column is read from; empty for an expression.
    String GetColumnTableName(int column) const;
    String GetColumnOriginName(int column) const;
    int64_t GetInteger(int column) const;
    double GetDouble(int column) const;
    String GetText(int column) const;
    std::vector<uint8_t> GetBlob(int column) const;

private:
    sqlite3_stmt* m_stmt = nullptr;
    sqlite3* m_db = nullptr;
};

}  // namespace platform
