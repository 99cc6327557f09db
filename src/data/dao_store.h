// The storage under the DAO objects: a database file opened as a store, each recordset read
// into rows that remember the key of their record, and the writes of edited, added and deleted
// records back to it. Two stores: SQLite files (read-write) and, through an ODBC driver, other
// database files read-only. Not here: the recordset's moves and the error codes (dao.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/string.h"

namespace data {

// One field value of a record.
struct DaoCell {
    enum class Kind : uint8_t { Null, Integer, Double, Text, Blob };
    Kind kind = Kind::Null;
    int64_t integer = 0;
    double number = 0;
    platform::String text;
    std::vector<uint8_t> bytes;
};

// A field's description (the primary information): name, DAO type, size, attributes.
struct DaoFieldInfo {
    platform::String name;
    int16_t type = 0;
    int32_t size = 0;
    int32_t attributes = 0;
};

// One field of a table to create.
struct DaoNewField {
    platform::String name;
    int16_t type = 0;
    int32_t size = 0;
    int32_t attributes = 0;
};

// The records of one recordset. A table's rows carry their record keys, and so do a query's
// when the store finds them to be one table's records; other queries' rows are read-only.
struct DaoRows {
    platform::String table;  // empty for a query of no single table
    std::vector<DaoFieldInfo> fields;
    std::vector<std::vector<DaoCell>> rows;
    std::vector<int64_t> keys;  // one per row when table is set
};

class DaoStore {
public:
    virtual ~DaoStore() = default;

    virtual bool IsReadOnly() const = 0;
    // False (error set) when the table is missing or cannot be read.
    virtual bool LoadTable(std::u16string_view table, DaoRows& rows, platform::String& error) = 0;
    // False (error set) when the text is no query the database runs.
    virtual bool LoadQuery(std::u16string_view sql, DaoRows& rows, platform::String& error) = 0;
    // Writes the record of row i with its new values; afterwards the row holds what was stored.
    virtual bool UpdateRow(DaoRows& rows, size_t i, const std::vector<DaoCell>& values, platform::String& error) = 0;
    // Adds a record and appends it to the rows, as stored.
    virtual bool InsertRow(DaoRows& rows, const std::vector<DaoCell>& values, platform::String& error) = 0;
    // Deletes the record of row i and the row.
    virtual bool DeleteRow(DaoRows& rows, size_t i, platform::String& error) = 0;
    // Runs a statement; a failed one leaves the database as it was.
    virtual bool Execute(std::u16string_view sql, platform::String& error) = 0;
    virtual bool CreateTable(std::u16string_view name, const std::vector<DaoNewField>& fields,
                             platform::String& error) = 0;
    virtual bool DropTable(std::u16string_view name, platform::String& error) = 0;
    // Every table, system tables included, in the order the database keeps them.
    virtual bool GetTableNames(std::vector<platform::String>& names, platform::String& error) = 0;
    virtual platform::String GetVersion() const = 0;
};

// The SQLite database file at the POSIX path (opened for writing unless read-only). Null
// (error set) when it cannot be opened or is no SQLite database.
std::unique_ptr<DaoStore> OpenSqliteStore(const std::string& path, platform::String& error);
// A database file opened read-only through the ODBC driver for its format (the mdbtools
// driver for ".mdb" and ".accdb"). Null (error set) when no such driver is installed or it
// refuses the file.
std::unique_ptr<DaoStore> OpenOdbcStore(const std::string& path, std::u16string_view password, platform::String& error);
// Whether the path names an Access file (".mdb", ".accdb", case ignored).
bool IsAccessFile(std::u16string_view path);
// The ODBC driver for Access files; empty when it is not installed.
std::string FindAccessOdbcDriver();

// Quotes a name as an SQL identifier ("a""b").
platform::String QuoteIdentifier(std::u16string_view name);

}  // namespace data
