// CQDao: opening, the in-memory recordset with its position, the field texts, edits written
// back through the store, finds and the numbered error texts.
#include "data/dao.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "core/value.h"
#include "data/dao_field_types.h"
#include "data/dao_store_waiting.h"
#include "data/statement_wait.h"
#include "platform/path_mapper.h"
#include "platform/sqlite_database.h"
#include "platform/string_format.h"
#include "resources/embedded_resources.h"

namespace {

using data::DaoCell;
using data::DaoFieldInfo;
namespace dao = data::dao;

struct ErrorText {
    int32_t code;
    const char16_t* text;
};

constexpr std::array<ErrorText, 30> kErrorTexts{{
    {0, u"CQDao::Open, Exception Thrown during CDAODatabase::Open"},
    {1, u"CQDao::Open, table and sql parameters both NULL"},
    {2, u"CQDao::Open, Exception thrown during CDAOTableDef::Open"},
    {3, u"CQDao::Open, Exception thrown during CDAORecordset::Open"},
    {4, u"CQDao::Open, Exception thrown during CDAOQueryDef::Open"},
    {5, u"CQDao::Open, Exception thrown during CDAORecordset::Open"},
    {7, u"CQDao::GetField, returned data not compatible with type short"},
    {8, u"CQDao::GetField, returned data not compatible with type long"},
    {9, u"CQDao::GetField, returned data not compatible with type double"},
    {10, u"CQDao::GetField, specified field number is out of range"},
    {11, u"CQDao::GetField, recordset is not on a valid record"},
    {12, u"CQDao::GetField, Exception thrown during CDAORecordset::GetFieldValue"},
    {13, u"CQDao::SetField, specified field cannot be updated"},
    {14, u"CQDao::SetField, specified field number is out of range"},
    {15, u"CQDao::SetField, Exception thrown during CDAORecordset::SetFieldValue"},
    {16, u"CQDao::GetField, returned data not compatible with type CString"},
    {19, u"CQDao::GetFieldNumber, field name not found in table"},
    {20, u"CQDao::GetFieldName, specified field number is out of range"},
    {21, u"CQDao::GetFieldInfo, specified field number is out of range"},
    {22, u"CQDao::FindFirst, Exception thrown during CDAORecordset::FindFirst"},
    {23, u"CQDao::FindNext, Exception thrown during CDAORecordset::FindNext"},
    {24, u"CQDao::MoveFirst, Exception thrown during CDaoRecordset::MoveFirst"},
    {25, u"CQDao::MoveNext, Exception thrown during CDaoRecordset::MoveNext"},
    {26, u"CQDao::MovePrev, Exception thrown during CDaoRecordset::MovePrev"},
    {27, u"CQDao::MoveLast, Exception thrown during CDaoRecordset::MoveLast"},
    {28, u"CQDao::Update, Exception thrown during CDaoRecordset::Update"},
    {29, u"CQDao::CancelUpdate, Exception thrown during CDaoRecordset::CancelUpdate"},
    {30, u"CQDao::Edit, Exception thrown during CDaoRecordset::Edit"},
    {31, u"CQDao::Add, Exception thrown during CDaoRecordset::AddNew"},
    {32, u"CQDao::Delete, Exception thrown during CDaoRecordset::Delete"},
}};

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
    return text;
}

// The whole text as a number; false for anything else.
bool ParseNumber(std::u16string_view text, double& out) {
    const std::string utf8 = platform::String(Trim(text)).ToUtf8();
    if (utf8.empty()) return false;
    char* end = nullptr;
    out = std::strtod(utf8.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// "YYYY-MM-DD[ HH:MM[:SS]]" with '-' or '/' into the stored form "YYYY-MM-DD HH:MM:SS".
bool ParseDate(std::u16string_view text, platform::String& out) {
    const std::string utf8 = platform::String(Trim(text)).ToUtf8();
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep1 = 0, sep2 = 0;
    int used = 0;
    if (std::sscanf(utf8.c_str(), "%4d%c%2d%c%2d%n", &y, &sep1, &mo, &sep2, &d, &used) != 5 || sep1 != sep2 ||
        (sep1 != '-' && sep1 != '/'))
        return false;
    const char* rest = utf8.c_str() + used;
    if (*rest != '\0') {
        int more = 0;
        const int n = std::sscanf(rest, " %2d:%2d%n:%2d%n", &h, &mi, &more, &s, &more);
        if (n < 2 || rest[more] != '\0') return false;
    }
    // The fields are read as signed numbers: "-1" fits a two-digit field.
    if (y < 0 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
        s > 59)
        return false;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
    out = platform::String::FromUtf8(buffer);
    return true;
}

double NumberOf(const DaoCell& cell) {
    switch (cell.kind) {
        case DaoCell::Kind::Integer:
            return static_cast<double>(cell.integer);
        case DaoCell::Kind::Double:
            return cell.number;
        case DaoCell::Kind::Text: {
            double value = 0;
            return ParseNumber(cell.text.view(), value) ? value : 0.0;
        }
        default:
            return 0.0;
    }
}

platform::String PlainText(const DaoCell& cell) {
    switch (cell.kind) {
        case DaoCell::Kind::Integer:
            return platform::Format(u"%lld", static_cast<long long>(cell.integer));
        case DaoCell::Kind::Double:
            return platform::Format(u"%.15g", cell.number);
        case DaoCell::Kind::Text:
            return cell.text;
        default:
            return platform::String();
    }
}

// A value read by the field's type, as a cell; false when it does not fit the type.
bool CellForType(int16_t type, std::u16string_view text, DaoCell& cell) {
    cell = DaoCell();
    if (dao::IsTextType(type)) {
        cell.kind = DaoCell::Kind::Text;
        cell.text = platform::String(text);
        return true;
    }
    if (type == dao::kDate) {
        cell.kind = DaoCell::Kind::Text;
        return ParseDate(text, cell.text);
    }
    if (type == dao::kLongBinary) return false;
    double number = 0;
    if (type == dao::kBoolean) {
        const std::u16string_view t = Trim(text);
        if (EqualNoCase(t, u"true") || EqualNoCase(t, u"yes") || EqualNoCase(t, u"on")) {
            number = 1;
        } else if (EqualNoCase(t, u"false") || EqualNoCase(t, u"no") || EqualNoCase(t, u"off")) {
            number = 0;
        } else if (!ParseNumber(t, number)) {
            return false;
        }
        cell.kind = DaoCell::Kind::Integer;
        cell.integer = number != 0 ? 1 : 0;
        return true;
    }
    if (!ParseNumber(text, number)) return false;
    double low = -2147483648.0, high = 2147483647.0;
    if (type == dao::kByte) low = 0, high = 255;
    if (type == dao::kInteger) low = -32768, high = 32767;
    if (type == dao::kByte || type == dao::kInteger || type == dao::kLong) {
        const double rounded = std::nearbyint(number);
        if (rounded < low || rounded > high) return false;
        cell.kind = DaoCell::Kind::Integer;
        cell.integer = static_cast<int64_t>(rounded);
        return true;
    }
    cell.kind = DaoCell::Kind::Double;
    cell.number = number;
    return true;
}

// A criteria literal: 'text' or "text" (doubled quotes inside), #date#, or a number.
bool ParseLiteral(std::u16string_view text, int16_t type, DaoCell& cell) {
    const std::u16string_view t = Trim(text);
    if (t.size() >= 2 && (t.front() == u'\'' || t.front() == u'"') && t.back() == t.front()) {
        std::u16string inner;
        for (size_t i = 1; i + 1 < t.size(); ++i) {
            inner += t[i];
            if (t[i] == t.front() && i + 2 < t.size() && t[i + 1] == t.front()) ++i;
        }
        return CellForType(dao::IsTextType(type) ? type : type, inner, cell);
    }
    if (t.size() >= 2 && t.front() == u'#' && t.back() == u'#')
        return CellForType(type, t.substr(1, t.size() - 2), cell);
    if (dao::IsTextType(type)) return false;  // a bare word would name a field, not a text
    return CellForType(type, t, cell);
}

bool CellsMatch(const DaoCell& field, const DaoCell& wanted, int16_t type) {
    if (field.kind == DaoCell::Kind::Null) return false;
    if (dao::IsTextType(type) || type == dao::kDate) return EqualNoCase(PlainText(field).view(), wanted.text.view());
    return NumberOf(field) == NumberOf(wanted);
}

}  // namespace

struct CQDao::RECORDSET {
    data::DaoRows rows;
    bool updatable = false;  // a table, or a query of one table, of a writable store
    int64_t position = 0;    // -1 before the first record, rows.size() after the last
    int64_t visited = 0;     // records the count knows of
    EditMode mode = EditMode::None;
    std::vector<DaoCell> buffer;  // the record being edited or added

    int64_t Count() const { return static_cast<int64_t>(rows.rows.size()); }
};

CQDao::CQDao() = default;

CQDao::~CQDao() { Close(); }

bool CQDao::Fail(int32_t code) {
    SetDaoErrorCode(*this, code);
    return false;
}

int32_t CQDao::SetPassword(std::u16string_view password) {
    m_password = platform::String(password);
    return 1;
}

bool CQDao::Open(std::u16string_view path, std::u16string_view connect) {
    (void)connect;  // the connect text carries only the password, which the stores take themselves
    Close();
    const platform::MappedPath mapped = platform::GetPathMapper().ResolveForReading(platform::String(path));
    if (!mapped.IsOk()) return Fail(0);
    // "CreateDatabase" writes SQLite under whatever name the project gives, ".mdb" included.
    const bool access = data::IsAccessFile(path) && !platform::SqliteDatabase::HasDatabaseHeader(mapped.path);
    // Opening reads the database, so it may wait on another process's lock as a statement does.
    std::unique_ptr<data::DaoStore> store;
    const bool opened = data::RunStatement(
        [&] {
            store = access ? data::OpenOdbcStore(mapped.path, m_password.view(), m_storeError)
                           : data::OpenSqliteStore(mapped.path, m_storeError);
            return store != nullptr;
        },
        m_storeError);
    if (!opened) return Fail(0);
    m_store = data::RunStatementsWhilePainting(std::move(store));
    return true;
}

bool CQDao::Open(std::u16string_view path, const platform::String* table, int32_t openType, const platform::String* sql,
                 int32_t options, std::u16string_view connect) {
    (void)openType;
    (void)options;
    if (!Open(path, connect)) return false;
    auto recordset = std::make_unique<RECORDSET>();
    if (sql) {
        if (!m_store->LoadQuery(sql->view(), recordset->rows, m_storeError)) return Fail(5);
        // A query the store could key to one table's records is updatable as that table is.
        recordset->updatable = !m_store->IsReadOnly() && !recordset->rows.table.IsEmpty();
    } else if (table) {
        if (!m_store->LoadTable(table->view(), recordset->rows, m_storeError)) return Fail(2);
        recordset->updatable = !m_store->IsReadOnly();
    } else {
        return Fail(1);
    }
    recordset->position = 0;
    recordset->visited = recordset->Count() > 0 ? 1 : 0;
    m_recordset = std::move(recordset);
    return true;
}

bool CQDao::OpenTable(std::u16string_view path, std::u16string_view table) {
    const platform::String name(table);
    return Open(path, &name, kOpenDynaset, nullptr, 0, u"");
}

bool CQDao::OpenSQL(std::u16string_view path, std::u16string_view sql) {
    const platform::String text(sql);
    return Open(path, nullptr, kOpenDynaset, &text, 0, u"");
}

int32_t CQDao::Close() {
    m_recordset.reset();
    m_store.reset();
    return 1;
}

int32_t CQDao::GetRecordCount() const {
    if (!m_recordset || m_recordset->Count() == 0) return 0;
    return static_cast<int32_t>(std::max<int64_t>(m_recordset->visited, 1));
}

int32_t CQDao::GetFieldCount() const { return m_recordset ? static_cast<int32_t>(m_recordset->rows.fields.size()) : 0; }

int32_t CQDao::GetFieldNumber(std::u16string_view name) {
    for (int32_t i = 0; i < GetFieldCount(); ++i) {
        if (m_recordset->rows.fields[static_cast<size_t>(i)].name.view() == name) return i;
    }
    Fail(19);
    return -1;
}

const platform::String* CQDao::GetFieldName(int32_t index) {
    if (index < 0 || index >= GetFieldCount()) {
        Fail(20);
        return nullptr;
    }
    return &m_recordset->rows.fields[static_cast<size_t>(index)].name;
}

const DaoFieldInfo* CQDao::GetFieldInfo(int32_t index) {
    if (index < 0 || index >= GetFieldCount()) {
        Fail(21);
        return nullptr;
    }
    return &m_recordset->rows.fields[static_cast<size_t>(index)];
}

bool CQDao::HasCurrentRecord() const {
    return m_recordset && m_recordset->position >= 0 && m_recordset->position < m_recordset->Count();
}

bool CQDao::GetField(int32_t index, platform::String& text) {
    text.Empty();
    if (index < 0 || index >= GetFieldCount()) return Fail(10);
    RECORDSET& rs = *m_recordset;
    const bool editing = rs.mode != EditMode::None;
    if (!editing && rs.position >= rs.Count()) return Fail(11);
    if (!editing && !HasCurrentRecord()) return Fail(12);
    const DaoCell& cell = editing ? rs.buffer[static_cast<size_t>(index)]
                                  : rs.rows.rows[static_cast<size_t>(rs.position)][static_cast<size_t>(index)];
    const int16_t type = rs.rows.fields[static_cast<size_t>(index)].type;
    if (cell.kind == DaoCell::Kind::Null) return true;
    switch (type) {
        case dao::kBoolean:
            text = platform::String(NumberOf(cell) != 0 ? u"1" : u"0");
            return true;
        case dao::kByte:
        case dao::kInteger:
        case dao::kLong:
            text = platform::Format(u"%d", static_cast<int32_t>(NumberOf(cell)));
            return true;
        case dao::kSingle:
        case dao::kDouble:
            text = platform::Format(u"%f", NumberOf(cell));
            return true;
        case dao::kCurrency: {
            text = platform::Format(u"%.4f", NumberOf(cell));
            std::u16string& t = text.str();
            while (t.back() == u'0') t.pop_back();
            if (t.back() == u'.') t.pop_back();
            return true;
        }
        case dao::kDate: {
            platform::String stored;
            if (!ParseDate(PlainText(cell).view(), stored)) {
                text = PlainText(cell);
                return true;
            }
            std::u16string t = stored.str();
            t[4] = t[7] = u'/';
            if (t.ends_with(u" 00:00:00")) t.resize(10);
            text = platform::String(std::move(t));
            return true;
        }
        case dao::kLongBinary:
            text = platform::String(u"*unknown*");
            return Fail(16);
        default:
            text = PlainText(cell);
            return true;
    }
}

bool CQDao::SetField(int32_t index, const DaoCell& value) {
    if (index < 0 || index >= GetFieldCount()) return Fail(14);
    RECORDSET& rs = *m_recordset;
    if ((rs.rows.fields[static_cast<size_t>(index)].attributes & dao::kUpdatableField) == 0) return Fail(13);
    if (rs.mode == EditMode::None) return Fail(15);
    rs.buffer[static_cast<size_t>(index)] = value;
    return true;
}

bool CQDao::SetField(int32_t index, std::u16string_view text) {
    if (index < 0 || index >= GetFieldCount()) return Fail(14);
    DaoCell cell;
    if (!CellForType(m_recordset->rows.fields[static_cast<size_t>(index)].type, text, cell)) {
        if ((m_recordset->rows.fields[static_cast<size_t>(index)].attributes & dao::kUpdatableField) == 0)
            return Fail(13);
        return Fail(15);
    }
    return SetField(index, cell);
}

bool CQDao::MoveFirst() {
    if (!m_recordset || m_recordset->Count() == 0) return Fail(24);
    m_recordset->mode = EditMode::None;
    m_recordset->position = 0;
    return true;
}

bool CQDao::MoveNext() {
    if (!m_recordset || m_recordset->position >= m_recordset->Count()) return Fail(25);
    RECORDSET& rs = *m_recordset;
    rs.mode = EditMode::None;
    ++rs.position;
    if (rs.position < rs.Count()) rs.visited = std::max(rs.visited, rs.position + 1);
    return true;
}

bool CQDao::MovePrev() {
    if (!m_recordset || m_recordset->position < 0 || m_recordset->Count() == 0) return Fail(26);
    m_recordset->mode = EditMode::None;
    --m_recordset->position;
    return true;
}

bool CQDao::MoveLast() {
    if (!m_recordset || m_recordset->Count() == 0) return Fail(27);
    RECORDSET& rs = *m_recordset;
    rs.mode = EditMode::None;
    rs.position = rs.Count() - 1;
    rs.visited = rs.Count();
    return true;
}

bool CQDao::IsEOF() const { return !m_recordset || m_recordset->position >= m_recordset->Count(); }

bool CQDao::IsBOF() const { return !m_recordset || m_recordset->Count() == 0 || m_recordset->position < 0; }

bool CQDao::Find(int32_t index, std::u16string_view value, bool next) {
    if (index < 0 || index >= GetFieldCount()) return Fail(10);
    RECORDSET& rs = *m_recordset;
    const int16_t type = rs.rows.fields[static_cast<size_t>(index)].type;
    DaoCell wanted;
    // A text field's FindFirst takes the value itself; everything else is a literal.
    const bool parsed =
        !next && dao::IsTextType(type) ? CellForType(type, value, wanted) : ParseLiteral(value, type, wanted);
    if (!parsed) return Fail(next ? 23 : 22);
    for (int64_t r = next ? std::max<int64_t>(rs.position + 1, 0) : 0; r < rs.Count(); ++r) {
        if (CellsMatch(rs.rows.rows[static_cast<size_t>(r)][static_cast<size_t>(index)], wanted, type)) {
            rs.mode = EditMode::None;
            rs.position = r;
            rs.visited = std::max(rs.visited, r + 1);
            return true;
        }
    }
    return false;
}

bool CQDao::FindFirst(int32_t index, std::u16string_view value) { return Find(index, value, false); }

bool CQDao::FindNext(int32_t index, std::u16string_view value) { return Find(index, value, true); }

bool CQDao::Edit() {
    if (!m_recordset || !m_recordset->updatable || !HasCurrentRecord()) return Fail(30);
    RECORDSET& rs = *m_recordset;
    rs.buffer = rs.rows.rows[static_cast<size_t>(rs.position)];
    rs.mode = EditMode::Edit;
    return true;
}

bool CQDao::Add() {
    if (!m_recordset || !m_recordset->updatable) return false;
    RECORDSET& rs = *m_recordset;
    rs.buffer.assign(rs.rows.fields.size(), DaoCell());
    rs.mode = EditMode::Add;
    return true;
}

bool CQDao::Update() {
    if (!m_recordset || m_recordset->mode == EditMode::None) return Fail(28);
    RECORDSET& rs = *m_recordset;
    const bool atEnd = rs.position >= rs.Count();
    const bool ok = rs.mode == EditMode::Edit
                        ? m_store->UpdateRow(rs.rows, static_cast<size_t>(rs.position), rs.buffer, m_storeError)
                        : m_store->InsertRow(rs.rows, rs.buffer, m_storeError);
    if (!ok) return Fail(28);
    // The record that was current before the addition stays current.
    if (rs.mode == EditMode::Add && atEnd) rs.position = rs.Count();
    rs.mode = EditMode::None;
    rs.buffer.clear();
    return true;
}

bool CQDao::CancelUpdate() {
    if (!m_recordset) return Fail(29);
    m_recordset->mode = EditMode::None;
    m_recordset->buffer.clear();
    return true;
}

bool CQDao::Delete() {
    if (!m_recordset || !m_recordset->updatable || !HasCurrentRecord()) return Fail(32);
    RECORDSET& rs = *m_recordset;
    if (!m_store->DeleteRow(rs.rows, static_cast<size_t>(rs.position), m_storeError)) return Fail(32);
    // The next record has moved into the deleted one's place (or the end has).
    rs.mode = EditMode::None;
    rs.visited = std::min(rs.visited, rs.Count());
    return true;
}

platform::String CQDao::GetLastErrorText() const {
    const int32_t code = GetDaoErrorCode(*this);
    if (code < 0) return platform::String(u"No Error");
    for (const ErrorText& entry : kErrorTexts) {
        if (entry.code == code) return platform::String(entry.text);
    }
    return platform::String();
}

bool CQDao::CreateDatabaseFromTemplate(const std::string& path) {
    const resources::EmbeddedResource* resource = resources::FindResourceByName("MDB_2000");
    if (!resource || resource->type != "MDB_RESOURCE") return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(resource->data.data()),
              static_cast<std::streamsize>(resource->data.size()));
    out.flush();
    return static_cast<bool>(out);
}

bool CreateDaoTable(CQDao& dao, std::u16string_view table, const CNValue& fields) {
    const uint32_t count = fields.GetElementCount();
    if (count < 4 || count % 4 != 0 || !dao.IsDatabaseOpen()) return false;
    std::vector<data::DaoNewField> list;
    for (uint32_t i = 0; i < count; i += 4) {
        data::DaoNewField field;
        field.type = GetDaoFieldTypeByName(fields.GetText(i + 1).view());
        if (field.type == dao::kNoType) continue;
        field.name = fields.GetText(i);
        const double size = fields.GetNumber(i + 2);
        field.size = std::isfinite(size) && std::fabs(size) < 2147483647.0 ? static_cast<int32_t>(size) : 0;
        field.attributes = GetDaoFieldAttributesByName(fields.GetText(i + 3).view());
        list.push_back(std::move(field));
    }
    platform::String error;
    return dao.GetStore()->CreateTable(table, list, error);
}
