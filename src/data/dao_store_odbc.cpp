// The read-only DAO store over an ODBC driver, for Access files through the mdbtools driver
// where it is installed: tables and queries read whole, every write refused.
#include <filesystem>

#include "data/dao_field_types.h"
#include "data/dao_store.h"
#include "platform/odbc_connection.h"

namespace data {

bool IsAccessFile(std::u16string_view path) {
    auto endsWith = [path](std::u16string_view suffix) {
        if (path.size() < suffix.size()) return false;
        const std::u16string_view tail = path.substr(path.size() - suffix.size());
        for (size_t i = 0; i < tail.size(); ++i) {
            char16_t c = tail[i];
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
            if (c != suffix[i]) return false;
        }
        return true;
    };
    return endsWith(u".mdb") || endsWith(u".accdb");
}

std::string FindAccessOdbcDriver() {
    for (const char* path :
         {"/usr/lib/x86_64-linux-gnu/odbc/libmdbodbcW.so", "/usr/lib/x86_64-linux-gnu/odbc/libmdbodbc.so",
          "/usr/lib/odbc/libmdbodbcW.so", "/usr/lib/odbc/libmdbodbc.so"}) {
        std::error_code ignored;
        if (std::filesystem::exists(path, ignored)) return path;
    }
    return std::string();
}

namespace {

int16_t TypeOfSql(int16_t sqlType) {
    switch (sqlType) {
        case -7:
            return dao::kBoolean;  // SQL_BIT
        case -6:
            return dao::kByte;  // SQL_TINYINT
        case 5:
            return dao::kInteger;  // SQL_SMALLINT
        case 4:
            return dao::kLong;  // SQL_INTEGER
        case 2:
        case 3:
            return dao::kCurrency;  // SQL_NUMERIC, SQL_DECIMAL
        case 7:
            return dao::kSingle;  // SQL_REAL
        case 6:
        case 8:
            return dao::kDouble;  // SQL_FLOAT, SQL_DOUBLE
        case 9:
        case 10:
        case 11:
        case 91:
        case 92:
        case 93:
            return dao::kDate;
        case -1:
        case -10:
            return dao::kMemo;  // long texts
        case -2:
        case -3:
        case -4:
            return dao::kLongBinary;
        default:
            return dao::kText;
    }
}

DaoCell CellOf(const platform::OdbcField& field) {
    using Kind = platform::OdbcField::Kind;
    DaoCell cell;
    switch (field.kind) {
        case Kind::Null:
            break;
        case Kind::Bool:
        case Kind::UnsignedChar:
        case Kind::Short:
        case Kind::Long:
            cell.kind = DaoCell::Kind::Integer;
            cell.integer = field.integer;
            break;
        case Kind::Single:
        case Kind::Double:
            cell.kind = DaoCell::Kind::Double;
            cell.number = field.number;
            break;
        case Kind::Timestamp: {
            const auto& t = field.timestamp;
            char text[64];  // room for any field values the driver hands over
            snprintf(text, sizeof text, "%04d-%02u-%02u %02u:%02u:%02u", t.year, t.month, t.day, t.hour, t.minute,
                     t.second);
            cell.kind = DaoCell::Kind::Text;
            cell.text = platform::String::FromUtf8(text);
            break;
        }
        case Kind::Binary:
            cell.kind = DaoCell::Kind::Blob;
            cell.bytes = field.bytes;
            break;
        default:
            cell.kind = DaoCell::Kind::Text;
            cell.text = field.text;
            break;
    }
    return cell;
}

class OdbcStore final : public DaoStore {
public:
    bool Open(const std::string& driver, const std::string& path, std::u16string_view password,
              platform::String& error) {
        std::u16string text = u"DRIVER=" + platform::String::FromUtf8(driver).str() + u";DBQ=" +
                              platform::String::FromUtf8(path).str() + u";";
        if (!password.empty()) text.append(u"PWD=").append(password).append(u";");
        return m_connection.Open(text, true, error);
    }

    bool IsReadOnly() const override { return true; }

    bool LoadTable(std::u16string_view table, DaoRows& rows, platform::String& error) override {
        // Access names are bracketed; a bracket inside the name cannot be written at all.
        if (table.find(u']') != std::u16string_view::npos) {
            error = platform::String(u"Invalid table name.");
            return false;
        }
        if (!LoadQuery(u"SELECT * FROM [" + std::u16string(table) + u"]", rows, error)) return false;
        rows.table = platform::String(table);
        return true;
    }

    bool LoadQuery(std::u16string_view sql, DaoRows& rows, platform::String& error) override {
        rows = DaoRows();
        platform::OdbcStatement statement(m_connection);
        if (!statement.Open(sql, platform::OdbcStatement::Cursor::ForwardOnly, error)) return false;
        const int32_t columns = statement.GetColumnCount();
        for (int32_t c = 0; c < columns; ++c) {
            DaoFieldInfo field;
            int16_t sqlType = 0;
            if (!statement.Describe(c, field.name, sqlType, error)) return false;
            field.type = TypeOfSql(sqlType);
            field.attributes = dao::IsTextType(field.type) ? dao::kVariableField : dao::kFixedField;
            rows.fields.push_back(std::move(field));
        }
        platform::OdbcField value;
        for (;;) {
            bool atEnd = false;
            if (!statement.MoveNext(atEnd, error)) return false;
            if (atEnd) return true;
            std::vector<DaoCell> row;
            for (int32_t c = 0; c < columns; ++c) {
                if (!statement.GetField(c, value, error)) return false;
                row.push_back(CellOf(value));
            }
            rows.rows.push_back(std::move(row));
        }
    }

    bool UpdateRow(DaoRows&, size_t, const std::vector<DaoCell>&, platform::String& error) override {
        return ReadOnly(error);
    }
    bool InsertRow(DaoRows&, const std::vector<DaoCell>&, platform::String& error) override { return ReadOnly(error); }
    bool DeleteRow(DaoRows&, size_t, platform::String& error) override { return ReadOnly(error); }
    bool Execute(std::u16string_view, platform::String& error) override { return ReadOnly(error); }
    bool CreateTable(std::u16string_view, const std::vector<DaoNewField>&, platform::String& error) override {
        return ReadOnly(error);
    }
    bool DropTable(std::u16string_view, platform::String& error) override { return ReadOnly(error); }
    bool GetTableNames(std::vector<platform::String>& names, platform::String& error) override {
        names.clear();
        error = platform::String(u"The driver does not list tables.");
        return false;
    }
    platform::String GetVersion() const override { return platform::String(u"4.0"); }

private:
    static bool ReadOnly(platform::String& error) {
        error = platform::String(u"The database is read-only.");
        return false;
    }

    platform::OdbcConnection m_connection;
};

}  // namespace

std::unique_ptr<DaoStore> OpenOdbcStore(const std::string& path, std::u16string_view password,
                                        platform::String& error) {
    const std::string driver = FindAccessOdbcDriver();
    if (driver.empty()) {
        error = platform::String(u"No ODBC driver for this database format is installed.");
        return nullptr;
    }
    auto store = std::make_unique<OdbcStore>();
    if (!store->Open(driver, path, password, error)) return nullptr;
    return store;
}

}  // namespace data
