// CNDBInterface: the local SQL layer behind the "DirectQueryDB" object. One ODBC connection
// opened from a data source name or a connection text, statements, transactions and the two
// query readers that fill field names, SQL types and data values. Every failure is a false
// result and a last-error text. Not here: the script vocabulary (query_db_direct.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "base/critical.h"
#include "base/vector.h"
#include "platform/odbc_connection.h"
#include "platform/string.h"

class CNValue;

class CNDBInterface : public CQCriticalHandle {
public:
    // A time-out that was never set.
    static constexpr uint32_t kNotSet = 0xFFFFFFFF;

    // One record of a result: one field per column, in column order. A copy duplicates every
    // field (texts and bytes included), never sharing one with its source.
    class RESULTRECORD : public CVector<platform::OdbcField> {
    public:
        RESULTRECORD() = default;
        RESULTRECORD(const RESULTRECORD&) = delete;
        // The records' own copy: every field duplicated.
        RESULTRECORD& operator=(const RESULTRECORD& other) {
            CopyFrom(other);
            return *this;
        }
        void DeleteElement(platform::OdbcField* field) override;
    };
    // The buffered records of one query, in fetch order.
    using RESULTRECORDS = CVector<RESULTRECORD>;

    CNDBInterface();
    virtual ~CNDBInterface();

    // "DSN=" dsn ";UID=" user ";PWD=" password ";Database=" database, nothing escaped. True at
    // once (arguments ignored) when already open; else OpenDatabase's answer.
    bool Open(std::u16string_view dataSource, std::u16string_view database, std::u16string_view user,
              std::u16string_view password, bool readOnly);
    // A whole connection text: with keepOnlyDsn only its "DSN=" item is kept, with
    // addCredentials "UID=%s;PWD=%s;" are appended. False "No connection string." for an
    // empty text; true at once when already open.
    bool OpenWithConnectString(std::u16string_view connection, bool keepOnlyDsn, bool addCredentials,
                               std::u16string_view user, std::u16string_view password, bool readOnly);
    // Opens with the stored connection string and time-outs; false "Msg:%s [%s]" (the
    // password's value left out of the string) when the driver refuses.
    bool OpenDatabase();
    // True when not open; false "An Error Occured While Closing Database. Msg:%s" on a failure.
    bool Close();
    // Stored for the next open. Always true.
    bool SetLoginTimeout(uint32_t seconds);
    // Stored, and applied at once when open. Always true.
    bool SetQueryTimeout(uint32_t seconds);
    bool IsOpen();
    // A fresh connection object in place of the old one.
    void ResetConnection();
    // Runs the statement, inside BeginTrans/CommitTrans with useTransaction. False "Database
    // not opened." or "Error Occured While Executing SQL. Msg:%s"; a transaction begun here
    // stays open after a failure.
    bool Execute(std::u16string_view sql, bool useTransaction);
    // The snapshot reader: names and types filled while the first record is read.
    bool Select(CNValue* names, CNValue* types, CNValue* data, std::u16string_view query);
    // The forward-only reader: names and types first, every record buffered, then data.
    bool SelectWithFieldInfo(CNValue* names, CNValue* types, CNValue* data, std::u16string_view query);
    // The driver's answers; false when closed.
    bool BeginTrans();
    bool CommitTrans();
    bool Rollback();

    // Read and written by the owning object directly.
    platform::String& LastError() { return m_lastError; }
    const platform::String& GetConnectionString() const { return m_connectionString; }
    uint32_t GetQueryTimeout() const { return m_queryTimeout; }
    uint32_t GetLoginTimeout() const { return m_loginTimeout; }
    // The connection, for tests that ask the driver what it was given.
    platform::OdbcConnection& GetConnection() { return *m_connection; }

private:
    // False with "Query string is null." or "Database not opened.".
    bool CanSelect(std::u16string_view query);
    // False with "Error occured while selecting records. ODBC:%s".
    bool SelectFailed(const platform::String& error);

    platform::String m_lastError;
    platform::String m_connectionString;
    bool m_readOnly = false;
    uint32_t m_queryTimeout = kNotSet;
    uint32_t m_loginTimeout = kNotSet;
    std::unique_ptr<platform::OdbcConnection> m_connection;
};

namespace data {

// The connection string with the value of every "PWD=" item left out (the key stays).
platform::String HidePassword(std::u16string_view connection);
// One fetched field into element i of the value by the conversion table; null and binary
// fields (and kinds without a row) leave the element untouched.
void StoreField(CNValue& value, uint32_t i, const platform::OdbcField& field);
// A database time (wall-clock, so taken as local) as the UTC file time a value stores; 0 for a
// time that is not one.
uint64_t FieldTimeTicks(const platform::OdbcField::TIMESTAMP& time);

}  // namespace data
