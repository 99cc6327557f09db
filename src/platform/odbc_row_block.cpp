// The row array of a forward-only ODBC result.
#include "platform/odbc_row_block.h"

#include <algorithm>
#include <cstring>

namespace platform::odbc {

namespace {

// Per row: a text holds 255 UTF-16 units and its terminator, a binary 512 bytes; a block is
// about 256 KB and at most 1,024 records.
constexpr SQLLEN kTextBytes = 256 * sizeof(SQLWCHAR);
constexpr SQLLEN kBinaryBytes = 512;
constexpr size_t kBlockBytes = 256 * 1024;
constexpr size_t kMaxBlockRows = 1024;

size_t RoundUp8(size_t n) { return (n + 7) & ~size_t{7}; }

SQLPOINTER AsPointer(SQLULEN value) { return reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(value)); }

// What the driver can do for a value longer than its buffer: read it again through SQLGetData
// from a bound column, and from a row of a block it can position on.
struct ReadAgain {
    bool fromBound = false;
    bool fromBlock = false;
};

ReadAgain CanReadAgain(SQLHDBC dbc) {
    SQLUINTEGER extensions = 0, positions = 0;
    if (!SQL_SUCCEEDED(SQLGetInfoW(dbc, SQL_GETDATA_EXTENSIONS, &extensions, sizeof extensions, nullptr))) return {};
    if (!SQL_SUCCEEDED(SQLGetInfoW(dbc, SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES1, &positions, sizeof positions, nullptr)))
        positions = 0;
    ReadAgain can;
    can.fromBound = (extensions & SQL_GD_BOUND) != 0;
    can.fromBlock = can.fromBound && (extensions & SQL_GD_BLOCK) && (positions & SQL_CA1_POS_POSITION);
    return can;
}

}  // namespace

bool RowBlock::Bind(SQLHSTMT stmt, SQLHDBC dbc, const std::vector<int16_t>& types) {
    Unbind();
    if (types.empty()) return false;
    std::vector<Column> columns;
    size_t rowBytes = 0;
    bool variable = false;
    for (int16_t type : types) {
        Column column;
        column.read = ReadOf(type);
        variable = variable || column.read.size == 0;
        column.bytes = column.read.size != 0               ? column.read.size
                       : column.read.cType == SQL_C_BINARY ? kBinaryBytes
                                                           : kTextBytes;
        column.offset = rowBytes;
        rowBytes += sizeof(SQLLEN) + RoundUp8(static_cast<size_t>(column.bytes));
        columns.push_back(column);
    }
    // Long values need a second read: a driver that can only make it from a lone record fetches
    // one record at a time (still one call for all its bound fields), and one that cannot make
    // it at all reads field by field.
    size_t rows = std::clamp<size_t>(kBlockBytes / rowBytes, 1, kMaxBlockRows);
    if (variable) {
        const ReadAgain can = CanReadAgain(dbc);
        if (!can.fromBound) return false;
        if (!can.fromBlock) rows = 1;
    }
    m_buffer = std::make_unique<uint64_t[]>(rows * rowBytes / sizeof(uint64_t));
    m_status.assign(rows, SQL_ROW_NOROW);
    m_stmt = stmt;
    m_columns = std::move(columns);
    m_rowBytes = rowBytes;
    m_fetched = m_row = 0;
    bool ok = SQL_SUCCEEDED(SQLSetStmtAttrW(stmt, SQL_ATTR_ROW_BIND_TYPE, AsPointer(rowBytes), 0)) &&
              SQL_SUCCEEDED(SQLSetStmtAttrW(stmt, SQL_ATTR_ROW_ARRAY_SIZE, AsPointer(rows), 0)) &&
              SQL_SUCCEEDED(SQLSetStmtAttrW(stmt, SQL_ATTR_ROWS_FETCHED_PTR, &m_fetched, 0)) &&
              SQL_SUCCEEDED(SQLSetStmtAttrW(stmt, SQL_ATTR_ROW_STATUS_PTR, m_status.data(), 0));
    auto* base = reinterpret_cast<unsigned char*>(m_buffer.get());
    for (size_t c = 0; ok && c < m_columns.size(); ++c) {
        const Column& column = m_columns[c];
        ok = SQL_SUCCEEDED(SQLBindCol(stmt, static_cast<SQLUSMALLINT>(c + 1), column.read.cType,
                                      base + column.offset + sizeof(SQLLEN), column.bytes,
                                      reinterpret_cast<SQLLEN*>(base + column.offset)));
    }
    // The driver may give fewer records a block than asked (it says so); never more.
    SQLULEN granted = 0;
    if (ok && SQL_SUCCEEDED(SQLGetStmtAttrW(stmt, SQL_ATTR_ROW_ARRAY_SIZE, &granted, 0, nullptr)))
        ok = granted >= 1 && granted <= rows;
    if (!ok) Unbind();
    return ok;
}

void RowBlock::Unbind() {
    if (m_stmt == SQL_NULL_HSTMT) return;
    SQLFreeStmt(m_stmt, SQL_UNBIND);
    SQLSetStmtAttrW(m_stmt, SQL_ATTR_ROW_ARRAY_SIZE, AsPointer(1), 0);
    SQLSetStmtAttrW(m_stmt, SQL_ATTR_ROW_BIND_TYPE, AsPointer(SQL_BIND_BY_COLUMN), 0);
    SQLSetStmtAttrW(m_stmt, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    SQLSetStmtAttrW(m_stmt, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
    m_stmt = SQL_NULL_HSTMT;
    m_columns.clear();
    m_buffer.reset();
    m_status.clear();
    m_fetched = m_row = 0;
}

bool RowBlock::Fetch(SQLSMALLINT direction, bool& atEnd, String& error) {
    if (direction == SQL_FETCH_NEXT && m_row + 1 < m_fetched) {
        ++m_row;
        atEnd = false;
        return true;
    }
    m_row = 0;
    m_fetched = 0;
    const SQLRETURN rc = SQLFetchScroll(m_stmt, direction, 0);
    atEnd = rc == SQL_NO_DATA;
    if (atEnd) return true;
    if (!SQL_SUCCEEDED(rc)) {
        error = Diagnostics(SQL_HANDLE_STMT, m_stmt);
        return false;
    }
    for (SQLULEN r = 0; r < m_fetched; ++r) {
        if (m_status[r] == SQL_ROW_ERROR) {
            error = Diagnostics(SQL_HANDLE_STMT, m_stmt);
            return false;
        }
    }
    atEnd = m_fetched == 0;
    return true;
}

bool RowBlock::GetField(int32_t column, OdbcField& field, String& error) {
    // Emptied in place, so that a reused field keeps its text's room.
    field.kind = OdbcField::Kind::Null;
    field.integer = 0;
    field.number = 0;
    field.timestamp = {};
    field.text.Empty();
    field.bytes.clear();
    if (column < 0 || static_cast<size_t>(column) >= m_columns.size()) {
        error = String(u"Column index out of range.");
        return false;
    }
    if (m_row >= m_fetched) {
        error = String(u"No current record.");
        return false;
    }
    const Column& c = m_columns[static_cast<size_t>(column)];
    const unsigned char* at = reinterpret_cast<const unsigned char*>(m_buffer.get()) + m_row * m_rowBytes + c.offset;
    SQLLEN indicator = 0;
    std::memcpy(&indicator, at, sizeof indicator);
    const unsigned char* value = at + sizeof(SQLLEN);
    if (indicator == SQL_NULL_DATA) return true;
    if (c.read.size != 0) {
        StoreFixed(c.read, value, field);
        return true;
    }
    const bool binary = c.read.cType == SQL_C_BINARY;
    const SQLLEN room = binary ? c.bytes : c.bytes - static_cast<SQLLEN>(sizeof(SQLWCHAR));
    if (indicator == SQL_NO_TOTAL || indicator > room) {
        // Longer than its buffer: read whole from its row (a lone record needs no positioning).
        if (m_status.size() > 1 && !SQL_SUCCEEDED(SQLSetPos(m_stmt, static_cast<SQLSETPOSIROW>(m_row + 1), SQL_POSITION,
                                                            SQL_LOCK_NO_CHANGE))) {
            error = Diagnostics(SQL_HANDLE_STMT, m_stmt);
            return false;
        }
        return ReadVariable(m_stmt, static_cast<SQLUSMALLINT>(column + 1), c.read, field, error);
    }
    field.kind = c.read.kind;
    if (binary) {
        field.bytes.assign(value, value + indicator);
    } else {
        field.text.str().assign(reinterpret_cast<const char16_t*>(value),
                                static_cast<size_t>(indicator) / sizeof(SQLWCHAR));
    }
    return true;
}

}  // namespace platform::odbc
