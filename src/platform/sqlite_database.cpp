// The SQLite file and statement wrappers: UTF-16 texts in and out, errors as the library's
// message. Opened files wait up to a few seconds for another writer instead of failing at once.
#include "platform/sqlite_database.h"

#include <sqlite3.h>

#include <cstring>
#include <fstream>

namespace platform {

namespace {
constexpr int kBusyTimeoutMs = 5000;

String ErrorText(sqlite3* db) {
    return db ? String(std::u16string_view(static_cast<const char16_t*>(sqlite3_errmsg16(db))))
              : String(u"out of memory");
}
}  // namespace

SqliteDatabase::~SqliteDatabase() { Close(); }

bool SqliteDatabase::Open(const std::string& path, OpenMode mode, String& error) {
    Close();
    int flags = SQLITE_OPEN_READWRITE;
    if (mode == OpenMode::ReadOnly) flags = SQLITE_OPEN_READONLY;
    if (mode == OpenMode::Create) flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // The open is lazy: reading the schema tells a database from any other file.
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        error = ErrorText(db);
        sqlite3_close(db);
        return false;
    }
    m_db = db;
    m_readOnly = mode == OpenMode::ReadOnly;
    return true;
}

void SqliteDatabase::Close() {
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_readOnly = false;
}

bool SqliteDatabase::Execute(std::u16string_view sql, String& error) {
    if (!m_db) {
        error = String(u"Database not opened.");
        return false;
    }
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, String(sql).ToUtf8().c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        error = String::FromUtf8(message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        return false;
    }
    return true;
}

int64_t SqliteDatabase::GetLastInsertRowId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }

String SqliteDatabase::GetLibraryVersion() { return String::FromUtf8(sqlite3_libversion()); }

bool SqliteDatabase::HasDatabaseHeader(const std::string& path) {
    static constexpr char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', 0};
    std::ifstream file(path, std::ios::binary);
    char head[sizeof kHeader] = {};
    return file.read(head, sizeof head) && std::memcmp(head, kHeader, sizeof head) == 0;
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(m_stmt); }

bool SqliteStatement::Prepare(SqliteDatabase& database, std::u16string_view sql, String& error) {
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_db = database.GetHandle();
    if (!m_db) {
        error = String(u"Database not opened.");
        return false;
    }
    const int rc = sqlite3_prepare16_v2(m_db, sql.data(), static_cast<int>(sql.size() * 2), &m_stmt, nullptr);
    if (rc != SQLITE_OK || !m_stmt) {
        error = rc != SQLITE_OK ? ErrorText(m_db) : String(u"Empty statement.");
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        return false;
    }
    return true;
}

bool SqliteStatement::PrepareSingle(SqliteDatabase& database, std::u16string_view sql, String& error) {
    if (!Prepare(database, sql, error)) return false;
    // What follows the first statement must compile to nothing: blanks, comments, semicolons.
    const char16_t* const end = sql.data() + sql.size();
    const void* tail = nullptr;
    sqlite3_stmt* probe = nullptr;
    sqlite3_prepare16_v2(m_db, sql.data(), static_cast<int>(sql.size() * 2), &probe, &tail);
    sqlite3_finalize(probe);
    bool more = false;
    for (auto* rest = static_cast<const char16_t*>(tail); rest && rest < end && !more;) {
        const void* after = nullptr;
        probe = nullptr;
        const int rc = sqlite3_prepare16_v2(m_db, rest, static_cast<int>((end - rest) * 2), &probe, &after);
        more = rc != SQLITE_OK || probe != nullptr;
        sqlite3_finalize(probe);
        const auto* next = static_cast<const char16_t*>(after);
        if (next == nullptr || next <= rest) break;
        rest = next;
    }
    if (!more) return true;
    error = String(u"Only one SQL statement can be run at a time.");
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    return false;
}

void SqliteStatement::BindNull(int index) { sqlite3_bind_null(m_stmt, index); }
void SqliteStatement::BindInteger(int index, int64_t value) { sqlite3_bind_int64(m_stmt, index, value); }
void SqliteStatement::BindDouble(int index, double value) { sqlite3_bind_double(m_stmt, index, value); }
void SqliteStatement::BindText(int index, std::u16string_view text) {
    sqlite3_bind_text16(m_stmt, index, text.data(), static_cast<int>(text.size() * 2), SQLITE_TRANSIENT);
}
void SqliteStatement::BindBlob(int index, const std::vector<uint8_t>& bytes) {
    sqlite3_bind_blob(m_stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

SqliteStatement::Step SqliteStatement::Next(String& error) {
    if (!m_stmt) {
        error = String(u"No statement.");
        return Step::Error;
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return Step::Row;
    if (rc == SQLITE_DONE) return Step::Done;
    error = ErrorText(m_db);
    return Step::Error;
}

void SqliteStatement::Reset() { sqlite3_reset(m_stmt); }

int SqliteStatement::GetColumnCount() const { return m_stmt ? sqlite3_column_count(m_stmt) : 0; }

namespace {
String TextOf(const void* text) {
    return text ? String(std::u16string_view(static_cast<const char16_t*>(text))) : String();
}
}  // namespace

String SqliteStatement::GetColumnName(int column) const { return TextOf(sqlite3_column_name16(m_stmt, column)); }

String SqliteStatement::GetColumnDeclaredType(int column) const {
    return TextOf(sqlite3_column_decltype16(m_stmt, column));
}

String SqliteStatement::GetColumnTableName(int column) const {
    return TextOf(sqlite3_column_table_name16(m_stmt, column));
}

String SqliteStatement::GetColumnOriginName(int column) const {
    return TextOf(sqlite3_column_origin_name16(m_stmt, column));
}

SqliteStatement::ColumnType SqliteStatement::GetColumnType(int column) const {
    switch (sqlite3_column_type(m_stmt, column)) {
        case SQLITE_INTEGER:
            return ColumnType::Integer;
        case SQLITE_FLOAT:
            return ColumnType::Float;
        case SQLITE_TEXT:
            return ColumnType::Text;
        case SQLITE_BLOB:
            return ColumnType::Blob;
        default:
            return ColumnType::Null;
    }
}

int64_t SqliteStatement::GetInteger(int column) const { return sqlite3_column_int64(m_stmt, column); }
double SqliteStatement::GetDouble(int column) const { return sqlite3_column_double(m_stmt, column); }

String SqliteStatement::GetText(int column) const {
    const void* text = sqlite3_column_text16(m_stmt, column);
    const int bytes = sqlite3_column_bytes16(m_stmt, column);
    return text ? String(std::u16string_view(static_cast<const char16_t*>(text), static_cast<size_t>(bytes / 2)))
                : String();
}

std::vector<uint8_t> SqliteStatement::GetBlob(int column) const {
    const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(m_stmt, column));
    const int bytes = sqlite3_column_bytes(m_stmt, column);
    return data ? std::vector<uint8_t>(data, data + bytes) : std::vector<uint8_t>();
}

}  // namespace platform
