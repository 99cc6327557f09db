// One ODBC connection through the unixODBC driver manager, and its statements: open by a
// connection string without any prompt (optionally read-only), login and query time-outs,
// statements, transactions, result columns and typed field values. Failures give the driver's
// diagnostic text. Not here: what the program makes of the values (src/data).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/string.h"

namespace platform {

// One fetched field, in the kinds of the default conversion for its column's SQL type.
struct OdbcField {
    enum class Kind : uint8_t {
        Null = 0,
        Bool = 1,
        UnsignedChar = 2,
        Short = 3,
        Long = 4,
        Single = 5,
        Double = 6,
        Timestamp = 7,
        String = 8,
        Binary = 9,
        AnsiString = 10,
        WideString = 11,
    };
    struct TIMESTAMP {
        int16_t year = 0;
        uint16_t month = 0, day = 0, hour = 0, minute = 0, second = 0;
        uint32_t fraction = 0;  // nanoseconds
    };

    Kind kind = Kind::Null;
    int32_t integer = 0;  // Bool, UnsignedChar, Short, Long
    double number = 0;    // Single (widened), Double
    TIMESTAMP timestamp;
    String text;                 // String, WideString (fetched wide, so never AnsiString)
    std::vector<uint8_t> bytes;  // Binary
};

class OdbcConnection {
public:
    // Closed; no time-outs set.
    OdbcConnection();
    ~OdbcConnection();
    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;

    bool IsOpen() const;
    // Given to the driver before the next open.
    void SetLoginTimeout(uint32_t seconds);
    // Opens without letting the driver manager or the driver prompt. False (error = the
    // diagnostics) when the driver refuses; the connection then stays closed.
    bool Open(std::u16string_view connectionString, bool readOnly, String& error);
    // Used by every statement made afterwards (0: none). The SQLite driver ignores a
    // statement's time-out: there it is the time a statement or the open waits for another
    // process's lock (15 seconds when never set), given to the driver as its "Timeout" unless
    // the string or the data source names one; a change on an open connection outside a
    // transaction connects again with it. Waiting longer fails with the driver's text.
    void SetQueryTimeout(uint32_t seconds);
    // False (error set) when the driver refuses; the connection is closed either way.
    bool Close(String& error);
    // Runs one statement directly; a statement that touches no row succeeds.
    bool Execute(std::u16string_view sql, String& error);
    // Manual commit on / commit / roll back (each ends with automatic commit on again).
    // False when closed or refused.
    bool BeginTrans();
    bool CommitTrans();
    bool Rollback();

    struct Handles;
    Handles& GetHandles() const { return *m_handles; }
    // The time-outs given to the driver (0xFFFFFFFF: none).
    uint32_t GetLoginTimeout() const { return m_loginTimeout; }
    uint32_t GetQueryTimeout() const { return m_queryTimeout; }

private:
    std::unique_ptr<Handles> m_handles;
    uint32_t m_loginTimeout = 0xFFFFFFFF;
    uint32_t m_queryTimeout = 0xFFFFFFFF;
};

// One result set of a statement on an open connection; freed with the object.
class OdbcStatement {
public:
    enum class Cursor { ForwardOnly, Snapshot };

    explicit OdbcStatement(OdbcConnection& connection);
    ~OdbcStatement();
    OdbcStatement(const OdbcStatement&) = delete;
    OdbcStatement& operator=(const OdbcStatement&) = delete;

    // Runs the query. False (error set) when the connection is closed or the driver refuses.
    bool Open(std::u16string_view sql, Cursor cursor, String& error);
    // Result columns; 0 before a successful Open.
    int32_t GetColumnCount() const { return m_columnCount; }
    // The column's name and SQL type code; false (error set) when refused.
    bool Describe(int32_t column, String& name, int16_t& sqlType, String& error);
    // Moves to the next record (the first after Open); a snapshot may also go back to the
    // first. False (error set) on a failure; atEnd tells the end of the records.
    bool MoveNext(bool& atEnd, String& error);
    bool MoveFirst(bool& atEnd, String& error);
    // The current record's field by the default conversion of its column's SQL type.
    bool GetField(int32_t column, OdbcField& field, String& error);

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    OdbcConnection& m_connection;
    std::vector<int16_t> m_types;
    int32_t m_columnCount = 0;
    Cursor m_cursor = Cursor::ForwardOnly;
};

}  // namespace platform
