// The conversions shared by the ODBC statement's field reads and its row blocks.
#include "platform/odbc_fields.h"

#include <cstring>
#include <utility>

namespace platform::odbc {

String Diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
    String text;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR message[1024] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRecW(type, handle, record, state, &native, message, 1024, &length);
        if (!SQL_SUCCEEDED(rc)) break;
        if (!text.IsEmpty()) text.str() += u"\n";
        text.str() += reinterpret_cast<const char16_t*>(message);
        text.str() += u"\nState:";
        text.str() += std::u16string(reinterpret_cast<const char16_t*>(state), 5);
        text.str() += u",Native:" + String::FromUtf8(std::to_string(native)).str();
    }
    if (text.IsEmpty()) text = String(u"Unknown ODBC error.");
    return text;
}

ColumnRead ReadOf(int16_t sqlType) {
    using Kind = OdbcField::Kind;
    switch (sqlType) {
        case SQL_BIT:
            return {SQL_C_BIT, 1, Kind::Bool};
        case SQL_TINYINT:
            return {SQL_C_UTINYINT, 1, Kind::UnsignedChar};
        case SQL_SMALLINT:
            return {SQL_C_SSHORT, sizeof(SQLSMALLINT), Kind::Short};
        case SQL_INTEGER:
            return {SQL_C_SLONG, sizeof(SQLINTEGER), Kind::Long};
        case SQL_REAL:
            return {SQL_C_FLOAT, sizeof(float), Kind::Single};
        case SQL_FLOAT:
        case SQL_DOUBLE:
            return {SQL_C_DOUBLE, sizeof(double), Kind::Double};
        case SQL_DATE:
        case SQL_TIME:
        case SQL_TIMESTAMP:
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
        case SQL_TYPE_TIMESTAMP:
            return {SQL_C_TYPE_TIMESTAMP, sizeof(SQL_TIMESTAMP_STRUCT), Kind::Timestamp};
        case SQL_BINARY:
        case SQL_VARBINARY:
        case SQL_LONGVARBINARY:
            return {SQL_C_BINARY, 0, Kind::Binary};
        case SQL_WCHAR:
        case SQL_WVARCHAR:
        case SQL_WLONGVARCHAR:
            return {SQL_C_WCHAR, 0, Kind::WideString};
        default:
            return {SQL_C_WCHAR, 0, Kind::String};
    }
}

namespace {
template <typename T>
T Read(const void* data) {
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}
}  // namespace

void StoreFixed(const ColumnRead& read, const void* data, OdbcField& field) {
    using Kind = OdbcField::Kind;
    field.kind = read.kind;
    switch (read.kind) {
        case Kind::Bool:
            field.integer = Read<unsigned char>(data) != 0 ? 1 : 0;
            return;
        case Kind::UnsignedChar:
            field.integer = Read<unsigned char>(data);
            return;
        case Kind::Short:
            field.integer = Read<SQLSMALLINT>(data);
            return;
        case Kind::Long:
            field.integer = Read<SQLINTEGER>(data);
            return;
        case Kind::Single:
            field.number = Read<float>(data);
            return;
        case Kind::Double:
            field.number = Read<double>(data);
            return;
        case Kind::Timestamp: {
            const auto v = Read<SQL_TIMESTAMP_STRUCT>(data);
            field.timestamp = {v.year, v.month, v.day, v.hour, v.minute, v.second, v.fraction};
            return;
        }
        default:
            return;
    }
}

bool ReadVariable(SQLHSTMT stmt, SQLUSMALLINT column, const ColumnRead& read, OdbcField& field, String& error) {
    bool isNull = false;
    if (read.cType == SQL_C_BINARY) {
        std::basic_string<uint8_t> bytes;
        if (!ReadPieces(stmt, column, SQL_C_BINARY, bytes, isNull, error)) return false;
        field.kind = isNull ? OdbcField::Kind::Null : OdbcField::Kind::Binary;
        field.bytes.assign(bytes.begin(), bytes.end());
        return true;
    }
    std::u16string text;
    if (!ReadPieces(stmt, column, SQL_C_WCHAR, text, isNull, error)) return false;
    field.kind = isNull ? OdbcField::Kind::Null : read.kind;
    field.text = String(std::move(text));
    return true;
}

}  // namespace platform::odbc
