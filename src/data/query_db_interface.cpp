// CNDBInterface: connection strings, the open with its time-outs, statements, transactions and
// the two readers. The readers hold the lock for their whole length; so do the open calls,
// which take it again inside OpenDatabase. The driver calls that may wait on another process's
// lock (the open, statements, the transaction calls) run while the window paints.
#include "data/query_db_interface.h"

#include "core/value.h"
#include "data/held_fields.h"
#include "data/statement_wait.h"
#include "platform/clock.h"
#include "platform/file_time.h"
#include "platform/string_format.h"

namespace data {

platform::String HidePassword(std::u16string_view connection) {
    std::u16string out;
    size_t at = 0;
    while (at < connection.size()) {
        size_t end = connection.find(u';', at);
        if (end == std::u16string_view::npos) end = connection.size();
        std::u16string_view item = connection.substr(at, end - at);
        std::u16string_view key = item.substr(0, 4);
        const bool isPassword = key.size() == 4 && (key[0] == u'P' || key[0] == u'p') &&
                                (key[1] == u'W' || key[1] == u'w') && (key[2] == u'D' || key[2] == u'd') &&
                                key[3] == u'=';
        out += isPassword ? key : item;
        if (end < connection.size()) out += u';';
        at = end + 1;
    }
    return platform::String(std::move(out));
}

void StoreField(CNValue& value, uint32_t i, const platform::OdbcField& field) {
    using Kind = platform::OdbcField::Kind;
    switch (field.kind) {
        case Kind::Bool:
            value.SetBoolAt(field.integer != 0 ? 1 : 0, i);
            return;
        case Kind::UnsignedChar:
        case Kind::Short:
        case Kind::Long:
            value.SetNumberAt(field.integer, i);
            return;
        case Kind::Single:
        case Kind::Double:
            value.SetNumberAt(field.number, i);
            return;
        case Kind::Timestamp:
            value.SetTimeAt(FieldTimeTicks(field.timestamp), i);
            return;
        case Kind::String:
        case Kind::WideString:
        case Kind::AnsiString:
            value.SetStringAt(field.text.view(), i);
            return;
        case Kind::Null:
        case Kind::Binary:
            return;
    }
}

uint64_t FieldTimeTicks(const platform::OdbcField::TIMESTAMP& time) {
    platform::SystemTime st;
    st.year = static_cast<uint16_t>(time.year);
    st.month = time.month;
    st.day = time.day;
    st.hour = time.hour;
    st.minute = time.minute;
    st.second = time.second;
    st.milliseconds = static_cast<uint16_t>(time.fraction / 1000000);
    // The database holds wall-clock times: taken as local, stored as UTC.
    const std::optional<platform::FileTime> local = platform::FileTimeFromSystemTime(st);
    const std::optional<platform::FileTime> utc =
        local ? platform::GetClock().LocalToUtc(*local) : std::optional<platform::FileTime>();
    return utc ? utc->ticks : 0;
}

}  // namespace data

namespace {

// The exception text of the driver with its line feeds as blanks.
platform::String ExceptionText(const platform::String& error) {
    std::u16string text = error.str();
    for (char16_t& c : text) {
        if (c == u'\n') c = u' ';
    }
    return platform::String(std::move(text));
}

void ShapeList(CNValue* value, uint32_t count) {
    if (!value) return;
    if (count == 0) {
        value->Clear();
    } else {
        value->SetArraySize(count);
    }
}

void ShapeTable(CNValue* value, uint32_t columns, uint32_t records) {
    if (!value) return;
    if (columns == 0 || records == 0) {
        value->Clear();
        return;
    }
    const uint32_t sizes[2] = {columns, records};
    value->SetDimensions(2, sizes);
}

void StoreInfo(CNValue* names, CNValue* types, uint32_t f, const platform::String& name, int16_t type) {
    if (names) names->SetStringAt(name.view(), f);
    if (types) types->SetNumberAt(type, f);
}

}  // namespace

void CNDBInterface::RESULTRECORD::DeleteElement(platform::OdbcField* field) {
    if (!field) return;
    *field = platform::OdbcField();
    delete field;
}

CNDBInterface::CNDBInterface() : m_connection(std::make_unique<platform::OdbcConnection>()) {}

CNDBInterface::~CNDBInterface() { Close(); }

bool CNDBInterface::Open(std::u16string_view dataSource, std::u16string_view database, std::u16string_view user,
                         std::u16string_view password, bool readOnly) {
    CQCriticalLock lock(*this);
    if (m_connection->IsOpen()) return true;
    m_readOnly = readOnly;
    std::u16string text = u"DSN=";
    text.append(dataSource).append(u";UID=").append(user).append(u";PWD=").append(password);
    text.append(u";Database=").append(database);
    m_connectionString = platform::String(std::move(text));
    return OpenDatabase();
}

bool CNDBInterface::OpenWithConnectString(std::u16string_view connection, bool keepOnlyDsn, bool addCredentials,
                                          std::u16string_view user, std::u16string_view password, bool readOnly) {
    CQCriticalLock lock(*this);
    if (m_connection->IsOpen()) return true;
    if (connection.empty()) {
        m_lastError = platform::String(u"No connection string.");
        return false;
    }
    m_readOnly = readOnly;
    std::u16string text;
    if (keepOnlyDsn) {
        std::u16string_view dsn;
        for (size_t at = 0; at <= connection.size();) {
            size_t end = connection.find(u';', at);
            if (end == std::u16string_view::npos) end = connection.size();
            const std::u16string_view item = connection.substr(at, end - at);
            if (item.starts_with(u"DSN=")) {
                dsn = item.substr(4);
                break;
            }
            at = end + 1;
        }
        text.append(u"DSN=").append(dsn).append(u";");
    } else {
        text = std::u16string(connection);
    }
    if (addCredentials) {
        if (!text.ends_with(u';')) text += u';';
        text.append(u"UID=").append(user).append(u";PWD=").append(password).append(u";");
    }
    m_connectionString = platform::String(std::move(text));
    return OpenDatabase();
}

bool CNDBInterface::OpenDatabase() {
    CQCriticalLock lock(*this);
    if (m_connection->IsOpen()) return true;
    if (m_loginTimeout != kNotSet) m_connection->SetLoginTimeout(m_loginTimeout);
    // Known before the open, so that a database another process holds locked cannot keep the
    // open itself waiting longer than a statement would.
    if (m_queryTimeout != kNotSet) m_connection->SetQueryTimeout(m_queryTimeout);
    platform::String error;
    if (!data::RunStatement([&] { return m_connection->Open(m_connectionString.view(), m_readOnly, error); }, error)) {
        m_lastError =
            platform::Format(u"Msg:%s [%s]", ExceptionText(error), data::HidePassword(m_connectionString.view()));
        return false;
    }
    if (m_queryTimeout != kNotSet) SetQueryTimeout(m_queryTimeout);
    return true;
}

bool CNDBInterface::Close() {
    CQCriticalLock lock(*this);
    if (!m_connection->IsOpen()) return true;
    platform::String error;
    if (!m_connection->Close(error)) {
        m_lastError = platform::Format(u"An Error Occured While Closing Database. Msg:%s", ExceptionText(error));
        return false;
    }
    return true;
}

bool CNDBInterface::SetLoginTimeout(uint32_t seconds) {
    CQCriticalLock lock(*this);
    m_loginTimeout = seconds;
    return true;
}

bool CNDBInterface::SetQueryTimeout(uint32_t seconds) {
    CQCriticalLock lock(*this);
    m_queryTimeout = seconds;
    // Applying it may connect again, which waits on a lock as a statement does.
    platform::String refused;
    if (m_connection->IsOpen())
        data::RunStatement(
            [&] {
                m_connection->SetQueryTimeout(seconds);
                return true;
            },
            refused);
    return true;
}

bool CNDBInterface::IsOpen() {
    CQCriticalLock lock(*this);
    return m_connection->IsOpen();
}

void CNDBInterface::ResetConnection() {
    CQCriticalLock lock(*this);
    m_connection = std::make_unique<platform::OdbcConnection>();
}

bool CNDBInterface::Execute(std::u16string_view sql, bool useTransaction) {
    CQCriticalLock lock(*this);
    if (!m_connection->IsOpen()) {
        m_lastError = platform::String(u"Database not opened.");
        return false;
    }
    platform::String error;
    const bool ran = data::RunStatement(
        [&] {
            if (useTransaction) m_connection->BeginTrans();
            if (!m_connection->Execute(sql, error)) return false;
            if (useTransaction) m_connection->CommitTrans();
            return true;
        },
        error);
    if (!ran) {
        m_lastError = platform::Format(u"Error Occured While Executing SQL. Msg:%s", ExceptionText(error));
        return false;
    }
    return true;
}

bool CNDBInterface::CanSelect(std::u16string_view query) {
    if (query.empty()) {
        m_lastError = platform::String(u"Query string is null.");
        return false;
    }
    if (!m_connection->IsOpen()) {
        m_lastError = platform::String(u"Database not opened.");
        return false;
    }
    return true;
}

bool CNDBInterface::SelectFailed(const platform::String& error) {
    m_lastError = platform::Format(u"Error occured while selecting records. ODBC:%s", ExceptionText(error));
    return false;
}

bool CNDBInterface::Select(CNValue* names, CNValue* types, CNValue* data, std::u16string_view query) {
    CQCriticalLock lock(*this);
    if (!CanSelect(query)) return false;
    platform::String error;
    auto fail = [&] { return SelectFailed(error); };
    platform::OdbcStatement statement(*m_connection);
    if (!data::RunStatement([&] { return statement.Open(query, platform::OdbcStatement::Cursor::Snapshot, error); },
                            error))
        return fail();
    const auto columns = static_cast<uint32_t>(statement.GetColumnCount());
    // The snapshot is walked once to count and once to read.
    uint32_t records = 0;
    bool atEnd = false;
    if (!statement.MoveNext(atEnd, error)) return fail();
    while (!atEnd) {
        ++records;
        if (!statement.MoveNext(atEnd, error)) return fail();
    }
    if (records > 0 && !statement.MoveFirst(atEnd, error)) return fail();
    ShapeTable(data, columns, records);
    ShapeList(names, columns);
    ShapeList(types, columns);
    platform::OdbcField field;
    for (uint32_t r = 0; r < records && !atEnd; ++r) {
        for (uint32_t f = 0; f < columns; ++f) {
            if (r == 0) {
                platform::String name;
                int16_t type = 0;
                if (!statement.Describe(static_cast<int32_t>(f), name, type, error)) return fail();
                StoreInfo(names, types, f, name, type);
            }
            if (data) {
                if (!statement.GetField(static_cast<int32_t>(f), field, error)) return fail();
                data::StoreField(*data, f * records + r, field);
            }
        }
        if (!statement.MoveNext(atEnd, error)) return fail();
    }
    return true;
}

bool CNDBInterface::SelectWithFieldInfo(CNValue* names, CNValue* types, CNValue* data, std::u16string_view query) {
    CQCriticalLock lock(*this);
    if (!CanSelect(query)) return false;
    platform::String error;
    auto fail = [&] { return SelectFailed(error); };
    platform::OdbcStatement statement(*m_connection);
    if (!data::RunStatement([&] { return statement.Open(query, platform::OdbcStatement::Cursor::ForwardOnly, error); },
                            error))
        return fail();
    const auto columns = static_cast<uint32_t>(statement.GetColumnCount());
    ShapeList(names, columns);
    ShapeList(types, columns);
    if (names || types) {
        for (uint32_t f = 0; f < columns; ++f) {
            platform::String name;
            int16_t type = 0;
            if (!statement.Describe(static_cast<int32_t>(f), name, type, error)) return fail();
            StoreInfo(names, types, f, name, type);
        }
    }
    if (!data) return true;
    // A forward-only result cannot tell its length: every record is held until the end.
    data::HeldFields held;
    platform::OdbcField field;
    bool atEnd = false;
    if (!statement.MoveNext(atEnd, error)) return fail();
    while (!atEnd) {
        for (uint32_t f = 0; f < columns; ++f) {
            if (!statement.GetField(static_cast<int32_t>(f), field, error)) {
                m_lastError = names ? platform::Format(u"Fail to CRecordset::GetFieldValue. FieldIndex:%d FieldName:%s",
                                                       static_cast<int32_t>(f), names->GetTextOrEmpty(f))
                                    : platform::Format(u"Fail to CRecordset::GetFieldValue. FieldIndex:%d)",
                                                       static_cast<int32_t>(f));
                return false;
            }
            held.Add(field);
        }
        if (!statement.MoveNext(atEnd, error)) return fail();
    }
    const auto count = columns == 0 ? 0u : static_cast<uint32_t>(held.size() / columns);
    ShapeTable(data, columns, count);
    for (uint32_t r = 0; r < count; ++r) {
        for (uint32_t f = 0; f < columns; ++f) held.StoreInto(*data, size_t{r} * columns + f, f * count + r);
    }
    return true;
}

bool CNDBInterface::BeginTrans() {
    CQCriticalLock lock(*this);
    platform::String refused;
    return data::RunStatement([&] { return m_connection->BeginTrans(); }, refused);
}

bool CNDBInterface::CommitTrans() {
    CQCriticalLock lock(*this);
    platform::String refused;
    return data::RunStatement([&] { return m_connection->CommitTrans(); }, refused);
}

bool CNDBInterface::Rollback() {
    CQCriticalLock lock(*this);
    platform::String refused;
    return data::RunStatement([&] { return m_connection->Rollback(); }, refused);
}
