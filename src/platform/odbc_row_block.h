// Records fetched a block at a time into buffers bound row by row (an ODBC row array), so that
// the driver is called once per block rather than once per field. Texts and binaries get a
// buffer of a set size in every row; a longer value is read whole from its row when it is asked
// for. That second read needs a driver that reads a bound column again; where it can do so only
// on a lone record, a block holds one record (one call still fills all its fields), and where it
// cannot at all, Bind says no and leaves the statement as it was. Inside the platform layer only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/odbc_fields.h"

namespace platform::odbc {

class RowBlock {
public:
    // Binds the executed statement's result columns (their SQL types given); false, with
    // nothing bound, where the driver cannot.
    bool Bind(SQLHSTMT stmt, SQLHDBC dbc, const std::vector<int16_t>& types);
    // Nothing bound any more, and one record per fetch again.
    void Unbind();
    bool IsBound() const { return m_stmt != SQL_NULL_HSTMT; }
    // SQL_FETCH_NEXT moves within the block while it has records; any other direction fetches
    // a new block. False (error set) on a failure or a record the driver could not read.
    bool Fetch(SQLSMALLINT direction, bool& atEnd, String& error);
    // The current record's field; its kinds as a field-by-field read gives them.
    bool GetField(int32_t column, OdbcField& field, String& error);

private:
    struct Column {
        ColumnRead read;
        size_t offset = 0;  // of the length or null indicator in a row; the value follows it
        SQLLEN bytes = 0;   // of the value's buffer
    };

    SQLHSTMT m_stmt = SQL_NULL_HSTMT;
    std::vector<Column> m_columns;
    size_t m_rowBytes = 0;
    std::unique_ptr<uint64_t[]> m_buffer;  // 8-byte aligned rows
    std::vector<SQLUSMALLINT> m_status;
    SQLULEN m_fetched = 0;
    SQLULEN m_row = 0;
};

}  // namespace platform::odbc
