// CQDao: one local database with at most one open recordset for the "DirectDAO" object. The
// database is a SQLite file (read-write) or an Access file read through an ODBC driver
// (read-only); the recordset is read whole, walked and edited in memory and its edits written
// back at once. Every failure is a false result and a numbered last error with a fixed text.
// Not here: the script vocabulary (dao_direct.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "data/dao_store.h"
#include "platform/string.h"
#include "util/dao_error.h"

class CNValue;

class CQDao : public util::DaoErrorState {
public:
    // Open types: the only one the objects use is the dynaset.
    static constexpr int32_t kOpenTable = 1;
    static constexpr int32_t kOpenDynaset = 2;

    CQDao();
    virtual ~CQDao();
    CQDao(const CQDao&) = delete;
    CQDao& operator=(const CQDao&) = delete;

    // Used by every later open. Always 1.
    int32_t SetPassword(std::u16string_view password);
    // Closes, then opens the database file only (code 0 when it cannot be opened).
    bool Open(std::u16string_view path, std::u16string_view connect);
    // The database and one recordset: on the table (null sql), or on the SQL text (a table given
    // as well is ignored); neither gives code 1.
    bool Open(std::u16string_view path, const platform::String* table, int32_t openType, const platform::String* sql,
              int32_t options, std::u16string_view connect);
    bool OpenTable(std::u16string_view path, std::u16string_view table);
    bool OpenSQL(std::u16string_view path, std::u16string_view sql);
    // Frees recordset and database; password and last error stay. Always 1.
    int32_t Close();

    bool IsDatabaseOpen() const { return m_store != nullptr; }
    bool IsRecordsetOpen() const { return m_recordset != nullptr; }

    // 0 for an empty recordset; else the records visited so far (all of them once the last was
    // reached), at least 1.
    int32_t GetRecordCount() const;
    int32_t GetFieldCount() const;
    // Exact match; -1 and code 19 when no field has the name.
    int32_t GetFieldNumber(std::u16string_view name);
    // Null and code 20 outside the fields.
    const platform::String* GetFieldName(int32_t index);
    // Null and code 21 outside the fields.
    const data::DaoFieldInfo* GetFieldInfo(int32_t index);
    // The current record's field as text; code 10 outside the fields, 11 at the end, 12 without
    // a current record, 16 for a type without a text.
    bool GetField(int32_t index, platform::String& text);
    // Into the record being edited: code 14 outside the fields, 13 for a field that cannot be
    // updated, 15 when nothing is being edited or the value does not fit the field. A null
    // cell stores an empty value.
    bool SetField(int32_t index, const data::DaoCell& value);
    // The text converted to the field's type.
    bool SetField(int32_t index, std::u16string_view text);

    bool MoveFirst();
    bool MoveNext();
    bool MovePrev();
    bool MoveLast();
    // True without a recordset.
    bool IsEOF() const;
    bool IsBOF() const;
    // Whether a record whose field equals the value was found (it becomes the current record).
    // FindFirst takes a text field's value as it is and any other as a literal; FindNext reads
    // the value as a literal whatever the type ('text', #date#, a number). Code 22 / 23 for a
    // value that is no literal of the field's type; 10 outside the fields.
    bool FindFirst(int32_t index, std::u16string_view value);
    bool FindNext(int32_t index, std::u16string_view value);
    bool Edit();
    bool Update();
    bool CancelUpdate();
    // False without a code when the recordset cannot take new records.
    bool Add();
    bool Delete();

    // "No Error" before the first failure, else the text of the last one.
    platform::String GetLastErrorText() const;
    int32_t GetLastError() const { return GetDaoErrorCode(*this); }
    // The text of the store's last refusal (not shown to scripts; for tests and traces).
    const platform::String& GetStoreError() const { return m_storeError; }
    data::DaoStore* GetStore() const { return m_store.get(); }

    // Writes the empty database of our template at the POSIX path (truncating a file there).
    static bool CreateDatabaseFromTemplate(const std::string& path);

private:
    enum class EditMode { None, Edit, Add };
    struct RECORDSET;

    bool Fail(int32_t code);
    bool HasCurrentRecord() const;
    bool Find(int32_t index, std::u16string_view value, bool next);

    std::unique_ptr<data::DaoStore> m_store;
    std::unique_ptr<RECORDSET> m_recordset;
    platform::String m_password;
    platform::String m_storeError;
};

// Creates the table from groups of four elements (name, type name, size, attribute words); a
// group of an unknown type is skipped. False for a list that is not a non-empty multiple of 4,
// a closed database or a refusal of the database.
bool CreateDaoTable(CQDao& dao, std::u16string_view table, const CNValue& fields);
