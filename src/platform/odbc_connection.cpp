// The ODBC connection and statements over unixODBC's wide-character calls. One environment
// for the process, made on first use. Diagnostics become "message\nState:xxxxx,Native:n" per
// record, the way the callers report them.
#include "platform/odbc_connection.h"

#include <odbcinst.h>

#include <climits>
#include <mutex>
#include <optional>
#include <string>

#include "platform/odbc_fields.h"
#include "platform/odbc_row_block.h"

namespace platform {

namespace {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC built with 2-byte SQLWCHAR");

SQLWCHAR* Wide(std::u16string_view text) { return reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(text.data())); }

SQLHENV Environment() {
    static SQLHENV env = [] {
        SQLHENV handle = SQL_NULL_HENV;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handle))) return SQLHENV(SQL_NULL_HENV);
        SQLSetEnvAttr(handle, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return handle;
    }();
    return env;
}

using odbc::Diagnostics;

// How long a statement on a SQLite database waits for another process's lock when no query
// time-out was given: the time-out an unset one stands for.
constexpr uint32_t kDefaultQueryTimeoutSeconds = 15;

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The value of a "key=value;" item of a connection string (key case ignored); nothing when absent.
std::optional<std::string> ConnectionValue(const std::string& connection, const std::string& key) {
    size_t at = 0;
    while (at <= connection.size()) {
        size_t end = connection.find(';', at);
        if (end == std::string::npos) end = connection.size();
        const std::string item = connection.substr(at, end - at);
        const size_t equals = item.find('=');
        if (equals != std::string::npos) {
            std::string name = Lower(item.substr(0, equals));
            while (!name.empty() && name.front() == ' ') name.erase(0, 1);
            while (!name.empty() && name.back() == ' ') name.pop_back();
            if (name == key) return item.substr(equals + 1);
        }
        at = end + 1;
    }
    return std::nullopt;
}

std::string ProfileValue(const std::string& section, const char* key, const char* file) {
    char value[1024] = {};
    if (SQLGetPrivateProfileString(section.c_str(), key, "", value, sizeof value, file) <= 0) return std::string();
    return value;
}

// Whether the string reaches the SQLite ODBC driver, named directly or through its data source.
// That driver waits for a lock as long as its own "Timeout" (milliseconds) says, whatever the
// statement's query time-out, so the time-out has to reach it that way.
bool ReachesSqliteDriver(const std::string& connection) {
    std::string driver = ConnectionValue(connection, "driver").value_or(std::string());
    if (driver.empty()) {
        const std::optional<std::string> dsn = ConnectionValue(connection, "dsn");
        if (dsn && !dsn->empty()) driver = ProfileValue(*dsn, "Driver", "odbc.ini");
    }
    if (!driver.empty() && driver.front() == '{' && driver.back() == '}') driver = driver.substr(1, driver.size() - 2);
    if (!driver.empty() && driver.find('/') == std::string::npos) {
        const std::string path = ProfileValue(driver, "Driver", "odbcinst.ini");
        if (!path.empty()) driver = path;
    }
    return Lower(driver).find("sqlite") != std::string::npos;
}

uint32_t BusyMilliseconds(uint32_t queryTimeout) {
    const uint32_t seconds = queryTimeout == 0xFFFFFFFF ? kDefaultQueryTimeoutSeconds : queryTimeout;
    // 0 is no time-out, as it is for a query.
    if (seconds == 0 || seconds > INT_MAX / 1000) return INT_MAX;
    return seconds * 1000;
}

}  // namespace

struct OdbcConnection::Handles {
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool open = false;
    bool sqlite = false;      // the SQLite driver: the query time-out is its lock wait
    bool ownTimeout = false;  // the string or its data source gave the driver's "Timeout"
    bool inTransaction = false;
    bool readOnly = false;
    std::u16string connection;  // as the caller gave it
};

struct OdbcStatement::Handle {
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    // Forward-only results are read a block of records at a time where the driver can.
    odbc::RowBlock block;
};

OdbcConnection::OdbcConnection() : m_handles(std::make_unique<Handles>()) {}

OdbcConnection::~OdbcConnection() {
    String ignored;
    Close(ignored);
    if (m_handles->dbc != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, m_handles->dbc);
}

bool OdbcConnection::IsOpen() const { return m_handles->open; }

void OdbcConnection::SetLoginTimeout(uint32_t seconds) { m_loginTimeout = seconds; }

void OdbcConnection::SetQueryTimeout(uint32_t seconds) {
    const bool changed = seconds != m_queryTimeout;
    m_queryTimeout = seconds;
    // The SQLite driver takes its lock wait only when it connects: outside a transaction the
    // connection is made again, which loses nothing of a file database.
    Handles& h = *m_handles;
    if (!changed || !h.open || !h.sqlite || h.ownTimeout || h.inTransaction) return;
    const std::u16string connection = h.connection;
    String error;
    Close(error);
    Open(connection, h.readOnly, error);
}

bool OdbcConnection::Open(std::u16string_view connectionString, bool readOnly, String& error) {
    if (m_handles->open) return true;
    SQLHENV env = Environment();
    if (env == SQL_NULL_HENV) {
        error = String(u"The ODBC driver manager cannot be started.");
        return false;
    }
    if (m_handles->dbc == SQL_NULL_HDBC && !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &m_handles->dbc))) {
        m_handles->dbc = SQL_NULL_HDBC;
        error = Diagnostics(SQL_HANDLE_ENV, env);
        return false;
    }
    SQLHDBC dbc = m_handles->dbc;
    if (m_loginTimeout != 0xFFFFFFFF) {
        SQLSetConnectAttrW(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(uintptr_t{m_loginTimeout}), 0);
    }
    SQLSetConnectAttrW(dbc, SQL_ATTR_ACCESS_MODE,
                       reinterpret_cast<SQLPOINTER>(uintptr_t{readOnly ? SQL_MODE_READ_ONLY : SQL_MODE_READ_WRITE}), 0);
    std::u16string text(connectionString);
    const std::string narrow = String(connectionString).ToUtf8();
    const bool sqlite = ReachesSqliteDriver(narrow);
    // A "Timeout" of the caller's or of the data source stays as given.
    const std::string dsn = ConnectionValue(narrow, "dsn").value_or(std::string());
    const bool ownTimeout = ConnectionValue(narrow, "timeout").has_value() ||
                            (!dsn.empty() && !ProfileValue(dsn, "Timeout", "odbc.ini").empty());
    if (sqlite && !ownTimeout) {
        if (!text.empty() && text.back() != u';') text += u';';
        text += u"Timeout=" + String::FromUtf8(std::to_string(BusyMilliseconds(m_queryTimeout))).str();
    }
    SQLWCHAR out[1024] = {};
    SQLSMALLINT outLength = 0;
    const SQLRETURN rc = SQLDriverConnectW(dbc, nullptr, Wide(text), static_cast<SQLSMALLINT>(text.size()), out, 1024,
                                           &outLength, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        error = Diagnostics(SQL_HANDLE_DBC, dbc);
        return false;
    }
    Handles& h = *m_handles;
    h.open = true;
    h.sqlite = sqlite;
    h.ownTimeout = ownTimeout;
    h.inTransaction = false;
    h.readOnly = readOnly;
    h.connection = std::u16string(connectionString);
    return true;
}

bool OdbcConnection::Close(String& error) {
    if (!m_handles->open) return true;
    m_handles->open = false;
    if (!SQL_SUCCEEDED(SQLDisconnect(m_handles->dbc))) {
        error = Diagnostics(SQL_HANDLE_DBC, m_handles->dbc);
        // A transaction left open keeps the driver from letting go: roll it back and retry.
        SQLEndTran(SQL_HANDLE_DBC, m_handles->dbc, SQL_ROLLBACK);
        SQLDisconnect(m_handles->dbc);
        return false;
    }
    return true;
}

bool OdbcConnection::Execute(std::u16string_view sql, String& error) {
    if (!m_handles->open) {
        error = String(u"Database not opened.");
        return false;
    }
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_handles->dbc, &stmt))) {
        error = Diagnostics(SQL_HANDLE_DBC, m_handles->dbc);
        return false;
    }
    if (m_queryTimeout != 0xFFFFFFFF) {
        SQLSetStmtAttrW(stmt, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(uintptr_t{m_queryTimeout}), 0);
    }
    std::u16string text(sql);
    const SQLRETURN rc = SQLExecDirectW(stmt, Wide(text), static_cast<SQLINTEGER>(text.size()));
    const bool ok = SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA;
    if (!ok) error = Diagnostics(SQL_HANDLE_STMT, stmt);
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return ok;
}

bool OdbcConnection::BeginTrans() {
    if (!m_handles->open) return false;
    const bool begun = SQL_SUCCEEDED(SQLSetConnectAttrW(
        m_handles->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(uintptr_t{SQL_AUTOCOMMIT_OFF}), 0));
    if (begun) m_handles->inTransaction = true;
    return begun;
}

namespace {
bool EndTransaction(SQLHDBC dbc, SQLSMALLINT completion) {
    const bool ok = SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, dbc, completion));
    SQLSetConnectAttrW(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(uintptr_t{SQL_AUTOCOMMIT_ON}), 0);
    return ok;
}
}  // namespace

bool OdbcConnection::CommitTrans() {
    if (!m_handles->open) return false;
    m_handles->inTransaction = false;  // automatic commit is on again either way
    return EndTransaction(m_handles->dbc, SQL_COMMIT);
}

bool OdbcConnection::Rollback() {
    if (!m_handles->open) return false;
    m_handles->inTransaction = false;
    return EndTransaction(m_handles->dbc, SQL_ROLLBACK);
}

OdbcStatement::OdbcStatement(OdbcConnection& connection)
    : m_handle(std::make_unique<Handle>()), m_connection(connection) {}

OdbcStatement::~OdbcStatement() {
    if (m_handle->stmt != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, m_handle->stmt);
}

bool OdbcStatement::Open(std::u16string_view sql, Cursor cursor, String& error) {
    OdbcConnection::Handles& connection = m_connection.GetHandles();
    if (!connection.open) {
        error = String(u"Database not opened.");
        return false;
    }
    if (m_handle->stmt == SQL_NULL_HSTMT &&
        !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection.dbc, &m_handle->stmt))) {
        m_handle->stmt = SQL_NULL_HSTMT;
        error = Diagnostics(SQL_HANDLE_DBC, connection.dbc);
        return false;
    }
    SQLHSTMT stmt = m_handle->stmt;
    m_handle->block.Unbind();
    m_cursor = cursor;
    if (cursor == Cursor::Snapshot) {
        SQLSetStmtAttrW(stmt, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(uintptr_t{SQL_CURSOR_STATIC}), 0);
    }
    if (m_connection.GetQueryTimeout() != 0xFFFFFFFF) {
        SQLSetStmtAttrW(stmt, SQL_ATTR_QUERY_TIMEOUT,
                        reinterpret_cast<SQLPOINTER>(uintptr_t{m_connection.GetQueryTimeout()}), 0);
    }
    std::u16string text(sql);
    const SQLRETURN rc = SQLExecDirectW(stmt, Wide(text), static_cast<SQLINTEGER>(text.size()));
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
        error = Diagnostics(SQL_HANDLE_STMT, stmt);
        return false;
    }
    SQLSMALLINT columns = 0;
    SQLNumResultCols(stmt, &columns);
    m_columnCount = columns;
    m_types.assign(static_cast<size_t>(columns), SQL_UNKNOWN_TYPE);
    for (SQLSMALLINT c = 0; c < columns; ++c) {
        SQLSMALLINT type = SQL_UNKNOWN_TYPE;
        SQLDescribeColW(stmt, static_cast<SQLUSMALLINT>(c + 1), nullptr, 0, nullptr, &type, nullptr, nullptr, nullptr);
        m_types[static_cast<size_t>(c)] = type;
    }
    if (cursor == Cursor::ForwardOnly) m_handle->block.Bind(stmt, connection.dbc, m_types);
    return true;
}

bool OdbcStatement::Describe(int32_t column, String& name, int16_t& sqlType, String& error) {
    if (column < 0 || column >= m_columnCount) {
        error = String(u"Column index out of range.");
        return false;
    }
    SQLWCHAR buffer[512] = {};
    SQLSMALLINT length = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    if (!SQL_SUCCEEDED(SQLDescribeColW(m_handle->stmt, static_cast<SQLUSMALLINT>(column + 1), buffer, 512, &length,
                                       &type, &size, &digits, &nullable))) {
        error = Diagnostics(SQL_HANDLE_STMT, m_handle->stmt);
        return false;
    }
    name = String(std::u16string_view(reinterpret_cast<const char16_t*>(buffer)));
    sqlType = type;
    return true;
}

namespace {
bool FetchResult(SQLRETURN rc, SQLHSTMT stmt, bool& atEnd, String& error) {
    atEnd = rc == SQL_NO_DATA;
    if (atEnd || SQL_SUCCEEDED(rc)) return true;
    error = Diagnostics(SQL_HANDLE_STMT, stmt);
    return false;
}
}  // namespace

bool OdbcStatement::MoveNext(bool& atEnd, String& error) {
    if (m_handle->block.IsBound()) return m_handle->block.Fetch(SQL_FETCH_NEXT, atEnd, error);
    return FetchResult(SQLFetchScroll(m_handle->stmt, SQL_FETCH_NEXT, 0), m_handle->stmt, atEnd, error);
}

bool OdbcStatement::MoveFirst(bool& atEnd, String& error) {
    if (m_handle->block.IsBound()) return m_handle->block.Fetch(SQL_FETCH_FIRST, atEnd, error);
    return FetchResult(SQLFetchScroll(m_handle->stmt, SQL_FETCH_FIRST, 0), m_handle->stmt, atEnd, error);
}

bool OdbcStatement::GetField(int32_t column, OdbcField& field, String& error) {
    if (m_handle->block.IsBound()) return m_handle->block.GetField(column, field, error);
    field = OdbcField();
    if (column < 0 || column >= m_columnCount) {
        error = String(u"Column index out of range.");
        return false;
    }
    SQLHSTMT stmt = m_handle->stmt;
    const auto number = static_cast<SQLUSMALLINT>(column + 1);
    const odbc::ColumnRead read = odbc::ReadOf(m_types[static_cast<size_t>(column)]);
    if (read.size == 0) return odbc::ReadVariable(stmt, number, read, field, error);
    alignas(8) unsigned char value[sizeof(SQL_TIMESTAMP_STRUCT)] = {};
    SQLLEN indicator = 0;
    if (!SQL_SUCCEEDED(SQLGetData(stmt, number, read.cType, value, read.size, &indicator))) {
        error = Diagnostics(SQL_HANDLE_STMT, stmt);
        return false;
    }
    if (indicator != SQL_NULL_DATA) odbc::StoreFixed(read, value, field);
    return true;
}

}  // namespace platform
