// What the ODBC statement's two ways of reading share (field by field, and a block of records
// at a time): the driver's diagnostics as one text, how a column's SQL type is read (the C type,
// its size and the field kind), a fixed-size value put into a field, and a long text or binary
// value read whole in pieces. Inside the platform layer only: it carries the ODBC headers.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <string>

#include "platform/odbc_connection.h"
#include "platform/string.h"

namespace platform::odbc {

String Diagnostics(SQLSMALLINT type, SQLHANDLE handle);

struct ColumnRead {
    SQLSMALLINT cType = SQL_C_WCHAR;
    // The bytes of a fixed-size value; 0 for texts and binaries, whose length varies.
    SQLLEN size = 0;
    // The kind of a value that is present (a text column picks wide or not by its SQL type).
    OdbcField::Kind kind = OdbcField::Kind::String;
};

// The default conversion of an SQL type. Texts, and the numbers that only a text holds exactly
// (decimals, 64-bit integers), are read as wide texts.
ColumnRead ReadOf(int16_t sqlType);

// The fixed-size value at data, of the read's C type, into the field (kind set too).
void StoreFixed(const ColumnRead& read, const void* data, OdbcField& field);

// Reads a long text or binary field in pieces through SQLGetData.
template <typename Unit>
bool ReadPieces(SQLHSTMT stmt, SQLUSMALLINT column, SQLSMALLINT cType, std::basic_string<Unit>& out, bool& isNull,
                String& error) {
    out.clear();
    isNull = false;
    Unit buffer[4096];
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(stmt, column, cType, buffer, sizeof buffer, &indicator);
        if (rc == SQL_NO_DATA) return true;
        if (!SQL_SUCCEEDED(rc)) {
            error = Diagnostics(SQL_HANDLE_STMT, stmt);
            return false;
        }
        if (indicator == SQL_NULL_DATA) {
            isNull = true;
            return true;
        }
        // Text pieces end in a terminator that the length does not count.
        const size_t room = cType == SQL_C_BINARY ? sizeof buffer : sizeof buffer - sizeof(Unit);
        const size_t bytes =
            indicator == SQL_NO_TOTAL || static_cast<size_t>(indicator) > room ? room : static_cast<size_t>(indicator);
        out.append(buffer, bytes / sizeof(Unit));
        if (rc == SQL_SUCCESS) return true;
    }
}

// The whole text or binary value of the statement's current row into the field.
bool ReadVariable(SQLHSTMT stmt, SQLUSMALLINT column, const ColumnRead& read, OdbcField& field, String& error);

}  // namespace platform::odbc
