// The DAO store over a SQLite file: tables read with their row ids, edits written back by row
// id with every value bound as a parameter and every name quoted, statements run inside a
// savepoint so that a failure leaves nothing half done.
#include "data/dao_store.h"

#include <algorithm>
#include <optional>

#include "data/dao_field_types.h"
#include "data/dao_keyed_query.h"
#include "platform/sqlite_database.h"

namespace data {

platform::String QuoteIdentifier(std::u16string_view name) {
    std::u16string out = u"\"";
    for (char16_t c : name) {
        out += c;
        if (c == u'"') out += u'"';
    }
    out += u'"';
    return platform::String(std::move(out));
}

namespace {

using platform::SqliteStatement;

DaoCell ReadCell(const SqliteStatement& statement, int column) {
    DaoCell cell;
    switch (statement.GetColumnType(column)) {
        case SqliteStatement::ColumnType::Integer:
            cell.kind = DaoCell::Kind::Integer;
            cell.integer = statement.GetInteger(column);
            break;
        case SqliteStatement::ColumnType::Float:
            cell.kind = DaoCell::Kind::Double;
            cell.number = statement.GetDouble(column);
            break;
        case SqliteStatement::ColumnType::Text:
            cell.kind = DaoCell::Kind::Text;
            cell.text = statement.GetText(column);
            break;
        case SqliteStatement::ColumnType::Blob:
            cell.kind = DaoCell::Kind::Blob;
            cell.bytes = statement.GetBlob(column);
            break;
        case SqliteStatement::ColumnType::Null:
            break;
    }
    return cell;
}

void Bind(SqliteStatement& statement, int index, const DaoCell& cell) {
    switch (cell.kind) {
        case DaoCell::Kind::Null:
            statement.BindNull(index);
            return;
        case DaoCell::Kind::Integer:
            statement.BindInteger(index, cell.integer);
            return;
        case DaoCell::Kind::Double:
            statement.BindDouble(index, cell.number);
            return;
        case DaoCell::Kind::Text:
            statement.BindText(index, cell.text.view());
            return;
        case DaoCell::Kind::Blob:
            statement.BindBlob(index, cell.bytes);
            return;
    }
}

int16_t TypeOfCell(const DaoCell& cell) {
    switch (cell.kind) {
        case DaoCell::Kind::Integer:
            return dao::kLong;
        case DaoCell::Kind::Double:
            return dao::kDouble;
        case DaoCell::Kind::Text:
            return dao::kText;
        default:
            return dao::kLongBinary;
    }
}

// Runs a prepared statement to its end; false (error set) on a failure.
bool RunToEnd(SqliteStatement& statement, platform::String& error) {
    for (;;) {
        switch (statement.Next(error)) {
            case SqliteStatement::Step::Row:
                continue;
            case SqliteStatement::Step::Done:
                return true;
            case SqliteStatement::Step::Error:
                return false;
        }
    }
}

class SqliteStore final : public DaoStore {
public:
    bool Open(const std::string& path, platform::String& error) {
        return m_db.Open(path, platform::SqliteDatabase::OpenMode::ReadWrite, error);
    }

    bool IsReadOnly() const override { return false; }

    bool LoadTable(std::u16string_view table, DaoRows& rows, platform::String& error) override {
        rows = DaoRows();
        SqliteStatement info;
        if (!info.Prepare(m_db, u"SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid", error)) return false;
        info.BindText(1, table);
        std::vector<platform::String> names;
        for (;;) {
            const SqliteStatement::Step step = info.Next(error);
            if (step == SqliteStatement::Step::Error) return false;
            if (step == SqliteStatement::Step::Done) break;
            DaoFieldInfo field;
            field.name = info.GetText(0);
            const platform::String declared = info.GetText(1);
            field.type = dao::TypeOfDeclared(declared.view());
            field.size = SizeOf(declared.view(), field.type);
            const bool rowIdAlias = info.GetInteger(2) == 1 && declared.view() == u"INTEGER" && IsRowIdAlias(table);
            field.attributes = (dao::IsTextType(field.type) || field.type == dao::kLongBinary) ? dao::kVariableField
                                                                                               : dao::kFixedField;
            field.attributes |= rowIdAlias ? dao::kAutoIncrField : dao::kUpdatableField;
            rows.fields.push_back(std::move(field));
        }
        if (rows.fields.empty()) {
            error = platform::String(u"no such table: ") + platform::String(table);
            return false;
        }
        std::u16string sql = u"SELECT rowid";
        for (const DaoFieldInfo& field : rows.fields) sql += u", " + QuoteIdentifier(field.name.view()).str();
        sql += u" FROM " + QuoteIdentifier(table).str() + u" ORDER BY rowid";
        SqliteStatement select;
        if (!select.Prepare(m_db, sql, error)) return false;
        for (;;) {
            const SqliteStatement::Step step = select.Next(error);
            if (step == SqliteStatement::Step::Error) return false;
            if (step == SqliteStatement::Step::Done) break;
            rows.keys.push_back(select.GetInteger(0));
            rows.rows.push_back(ReadRow(select, 1, rows.fields.size()));
        }
        rows.table = platform::String(table);
        return true;
    }

    bool LoadQuery(std::u16string_view sql, DaoRows& rows, platform::String& error) override {
        rows = DaoRows();
        SqliteStatement select;
        if (!select.Prepare(m_db, sql, error)) return false;
        const int columns = select.GetColumnCount();
        if (columns == 0) {
            error = platform::String(u"The statement returns no records.");
            return false;
        }
        std::vector<bool> typed(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            DaoFieldInfo field;
            field.name = select.GetColumnName(c);
            const platform::String declared = select.GetColumnDeclaredType(c);
            typed[static_cast<size_t>(c)] = !declared.IsEmpty();
            field.type = declared.IsEmpty() ? dao::kNoType : dao::TypeOfDeclared(declared.view());
            field.size = SizeOf(declared.view(), field.type);
            // Updatable only once the rows are known to be one table's records (KeyRowsOfOneTable).
            field.attributes = dao::IsTextType(field.type) ? dao::kVariableField : dao::kFixedField;
            rows.fields.push_back(std::move(field));
        }
        for (;;) {
            const SqliteStatement::Step step = select.Next(error);
            if (step == SqliteStatement::Step::Error) return false;
            if (step == SqliteStatement::Step::Done) break;
            rows.rows.push_back(ReadRow(select, 0, rows.fields.size()));
        }
        KeyRowsOfOneTable(sql, select, rows);
        // An expression's column takes the type of its first value.
        for (size_t c = 0; c < rows.fields.size(); ++c) {
            if (typed[c]) continue;
            int16_t type = dao::kText;
            for (const auto& row : rows.rows) {
                if (row[c].kind != DaoCell::Kind::Null) {
                    type = TypeOfCell(row[c]);
                    break;
                }
            }
            rows.fields[c].type = type;
        }
        return true;
    }

    bool UpdateRow(DaoRows& rows, size_t i, const std::vector<DaoCell>& values, platform::String& error) override {
        std::u16string sql = u"UPDATE " + QuoteIdentifier(rows.table.view()).str() + u" SET ";
        std::vector<size_t> written;
        for (size_t f = 0; f < rows.fields.size(); ++f) {
            if ((rows.fields[f].attributes & dao::kUpdatableField) == 0) continue;
            if (!written.empty()) sql += u", ";
            sql += QuoteIdentifier(rows.fields[f].name.view()).str() + u" = ?";
            written.push_back(f);
        }
        if (written.empty()) return true;
        sql += u" WHERE rowid = ?";
        SqliteStatement update;
        if (!update.Prepare(m_db, sql, error)) return false;
        int index = 1;
        for (size_t f : written) Bind(update, index++, values[f]);
        update.BindInteger(index, rows.keys[i]);
        if (!RunToEnd(update, error)) return false;
        return ReloadRow(rows, i, error);
    }

    bool InsertRow(DaoRows& rows, const std::vector<DaoCell>& values, platform::String& error) override {
        std::u16string sql = u"INSERT INTO " + QuoteIdentifier(rows.table.view()).str();
        std::u16string names, marks;
        std::vector<size_t> written;
        for (size_t f = 0; f < rows.fields.size(); ++f) {
            // An automatic number is the database's to give unless the record brings one.
            if ((rows.fields[f].attributes & dao::kUpdatableField) == 0 && values[f].kind == DaoCell::Kind::Null)
                continue;
            if (!written.empty()) {
                names += u", ";
                marks += u", ";
            }
            names += QuoteIdentifier(rows.fields[f].name.view()).str();
            marks += u"?";
            written.push_back(f);
        }
        sql += written.empty() ? u" DEFAULT VALUES" : u" (" + names + u") VALUES (" + marks + u")";
        SqliteStatement insert;
        if (!insert.Prepare(m_db, sql, error)) return false;
        int index = 1;
        for (size_t f : written) Bind(insert, index++, values[f]);
        if (!RunToEnd(insert, error)) return false;
        rows.keys.push_back(m_db.GetLastInsertRowId());
        rows.rows.emplace_back(rows.fields.size());
        return ReloadRow(rows, rows.rows.size() - 1, error);
    }

    bool DeleteRow(DaoRows& rows, size_t i, platform::String& error) override {
        SqliteStatement erase;
        if (!erase.Prepare(m_db, u"DELETE FROM " + QuoteIdentifier(rows.table.view()).str() + u" WHERE rowid = ?",
                           error))
            return false;
        erase.BindInteger(1, rows.keys[i]);
        if (!RunToEnd(erase, error)) return false;
        rows.rows.erase(rows.rows.begin() + static_cast<std::ptrdiff_t>(i));
        rows.keys.erase(rows.keys.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }

    bool Execute(std::u16string_view sql, platform::String& error) override {
        platform::String ignored;
        if (!m_db.Execute(u"SAVEPOINT dao_execute", error)) return false;
        SqliteStatement statement;
        if (statement.PrepareSingle(m_db, sql, error) && RunToEnd(statement, error)) {
            return m_db.Execute(u"RELEASE dao_execute", error);
        }
        m_db.Execute(u"ROLLBACK TO dao_execute; RELEASE dao_execute", ignored);
        return false;
    }

    bool CreateTable(std::u16string_view name, const std::vector<DaoNewField>& fields,
                     platform::String& error) override {
        std::u16string sql = u"CREATE TABLE " + QuoteIdentifier(name).str() + u" (";
        for (size_t i = 0; i < fields.size(); ++i) {
            const DaoNewField& field = fields[i];
            if (i) sql += u", ";
            sql += QuoteIdentifier(field.name.view()).str() + u" ";
            if ((field.attributes & dao::kAutoIncrField) != 0 && field.type == dao::kLong) {
                sql += u"INTEGER PRIMARY KEY AUTOINCREMENT";
            } else {
                sql += dao::DeclaredTypeOf(field.type, field.size).str();
            }
        }
        sql += u")";
        return m_db.Execute(sql, error);
    }

    bool DropTable(std::u16string_view name, platform::String& error) override {
        return m_db.Execute(u"DROP TABLE " + QuoteIdentifier(name).str(), error);
    }

    bool GetTableNames(std::vector<platform::String>& names, platform::String& error) override {
        names.clear();
        SqliteStatement select;
        if (!select.Prepare(m_db, u"SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY rowid", error))
            return false;
        for (;;) {
            const SqliteStatement::Step step = select.Next(error);
            if (step == SqliteStatement::Step::Error) return false;
            if (step == SqliteStatement::Step::Done) return true;
            names.push_back(select.GetText(0));
        }
    }

    platform::String GetVersion() const override { return platform::SqliteDatabase::GetLibraryVersion(); }

private:
    static std::vector<DaoCell> ReadRow(const SqliteStatement& statement, int first, size_t count) {
        std::vector<DaoCell> row;
        row.reserve(count);
        for (size_t c = 0; c < count; ++c) row.push_back(ReadCell(statement, first + static_cast<int>(c)));
        return row;
    }

    // The declared length of a text column ("VARCHAR(50)"); 0 for other types.
    static int32_t SizeOf(std::u16string_view declared, int16_t type) {
        if (type != dao::kText) return 0;
        const size_t open = declared.find(u'(');
        int32_t size = 0;
        for (size_t i = open == std::u16string_view::npos ? declared.size() : open + 1; i < declared.size(); ++i) {
            if (declared[i] < u'0' || declared[i] > u'9') break;
            size = size * 10 + (declared[i] - u'0');
        }
        return size;
    }

    // A query of one table's own columns, each once and under its own name, gets the row ids
    // of its records and becomes updatable as that table's recordset is. Any doubt (an
    // expression, an alias, a join, grouping, a row met twice) leaves it read-only.
    void KeyRowsOfOneTable(std::u16string_view sql, const SqliteStatement& select, DaoRows& rows) {
        const int columns = select.GetColumnCount();
        platform::String table;
        for (int c = 0; c < columns; ++c) {
            const platform::String from = select.GetColumnTableName(c);
            const platform::String origin = select.GetColumnOriginName(c);
            if (from.IsEmpty() || (c > 0 && from != table) || !origin.EqualsNoCase(rows.fields[c].name.view())) return;
            for (int d = 0; d < c; ++d)
                if (rows.fields[d].name.EqualsNoCase(origin.view())) return;
            table = from;
        }
        const std::optional<std::u16string> keyed = KeyedSelect(sql);
        platform::String ignored;
        SqliteStatement withKeys;
        if (!keyed || !withKeys.Prepare(m_db, *keyed, ignored) || withKeys.GetColumnCount() != columns + 1 ||
            withKeys.GetColumnTableName(0) != table)
            return;
        std::vector<int64_t> keys;
        for (;;) {
            const SqliteStatement::Step step = withKeys.Next(ignored);
            if (step == SqliteStatement::Step::Error) return;
            if (step == SqliteStatement::Step::Done) break;
            if (keys.size() == rows.rows.size()) return;
            keys.push_back(withKeys.GetInteger(0));
        }
        std::vector<int64_t> sorted = keys;
        std::sort(sorted.begin(), sorted.end());
        if (keys.size() != rows.rows.size() || std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return;
        for (DaoFieldInfo& field : rows.fields)
            field.attributes |=
                IsRowIdColumn(table.view(), field.name.view()) ? dao::kAutoIncrField : dao::kUpdatableField;
        rows.table = table;
        rows.keys = std::move(keys);
    }

    // Whether the column is the table's INTEGER PRIMARY KEY standing for its row id.
    bool IsRowIdColumn(std::u16string_view table, std::u16string_view column) {
        platform::String error;
        SqliteStatement info;
        if (!info.Prepare(m_db, u"SELECT pk, type FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE", error))
            return false;
        info.BindText(1, table);
        info.BindText(2, column);
        if (info.Next(error) != SqliteStatement::Step::Row) return false;
        return info.GetInteger(0) == 1 && info.GetText(1).view() == u"INTEGER" && IsRowIdAlias(table);
    }

    // Whether the table's INTEGER PRIMARY KEY is its row id (not a WITHOUT ROWID table).
    bool IsRowIdAlias(std::u16string_view table) {
        platform::String error;
        SqliteStatement check;
        if (!check.Prepare(m_db, u"SELECT 1 FROM pragma_table_list WHERE name = ? AND wr = 0", error)) return true;
        check.BindText(1, table);
        return check.Next(error) == SqliteStatement::Step::Row;
    }

    bool ReloadRow(DaoRows& rows, size_t i, platform::String& error) {
        std::u16string sql = u"SELECT ";
        for (size_t f = 0; f < rows.fields.size(); ++f) {
            if (f) sql += u", ";
            sql += QuoteIdentifier(rows.fields[f].name.view()).str();
        }
        sql += u" FROM " + QuoteIdentifier(rows.table.view()).str() + u" WHERE rowid = ?";
        SqliteStatement select;
        if (!select.Prepare(m_db, sql, error)) return false;
        select.BindInteger(1, rows.keys[i]);
        if (select.Next(error) != SqliteStatement::Step::Row) return false;
        rows.rows[i] = ReadRow(select, 0, rows.fields.size());
        return true;
    }

    platform::SqliteDatabase m_db;
};

}  // namespace

std::unique_ptr<DaoStore> OpenSqliteStore(const std::string& path, platform::String& error) {
    auto store = std::make_unique<SqliteStore>();
    if (!store->Open(path, error)) return nullptr;
    return store;
}

}  // namespace data
