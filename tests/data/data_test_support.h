// Test support for the database objects: a temporary folder with an ODBC driver registration
// and one data source of our own (through ODBCSYSINI / ODBCINI, never the machine's), the SQLite
// ODBC driver's path, and calling an object's script method with arguments in script order.
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "objects/panel_object.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace datatest {

inline std::string SqliteOdbcDriver() {
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", "/usr/lib/odbc/libsqlite3odbc.so"}) {
        if (std::filesystem::exists(path)) return path;
    }
    return std::string();
}

// The driver registration and the data sources "TestDb" (driver "SQLite3", no database of its
// own: every connection names its file) and "PlainDb" (the same without a "Timeout"). One folder for the whole run,
// because the driver manager keeps the first system folder it was given for the rest of the process.
inline const std::string& OdbcIniFolder() {
    static testsupport::TempDir folder("data_odbc_ini");
    static const bool written = [] {
        std::ofstream(folder.path() + "/odbcinst.ini")
            << "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=" << SqliteOdbcDriver() << "\n";
        std::ofstream(folder.path() + "/odbc.ini")
            << "[TestDb]\nDriver=SQLite3\nTimeout=2000\n[PlainDb]\nDriver=SQLite3\n";
        return true;
    }();
    (void)written;
    return folder.path();
}

// A folder with "test.db", and the registration above in force for the fixture's scope.
class OdbcFixture {
public:
    OdbcFixture()
        : m_dir("data_odbc"),
          m_sysIni("ODBCSYSINI", OdbcIniFolder().c_str()),
          m_userIni("ODBCINI", (OdbcIniFolder() + "/odbc.ini").c_str()) {}

    std::string Folder() const { return m_dir.path(); }
    std::string DatabasePath() const { return m_dir.path() + "/test.db"; }
    std::u16string Database() const { return platform::String::FromUtf8(DatabasePath()).str(); }
    // A connection text without any data source.
    std::u16string DsnLess() const {
        return platform::String::FromUtf8("DRIVER=" + SqliteOdbcDriver() + ";Database=" + DatabasePath() +
                                          ";Timeout=2000")
            .str();
    }

private:
    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_sysIni;
    testsupport::ScopedEnv m_userIni;
};

// The arguments of one script call, owned; the engine's list holds the first at the back.
class Call {
public:
    Call& Text(std::u16string_view text) { return Add(new CNValue(text)); }
    Call& Number(double number) { return Add(new CNValue(number)); }
    Call& Bool(bool value) { return Add(new CNValue(value)); }
    // A variable: an empty value the method may write.
    Call& Out(CNValue*& out) {
        out = new CNValue();
        return Add(out);
    }
    Call& Value(const CNValue& value) { return Add(new CNValue(value)); }

    // Handled or not; the result preset to true as the engine does.
    bool On(CNPObject& object, std::u16string_view method) {
        CNValue::ArgumentList list;
        for (auto it = m_values.rbegin(); it != m_values.rend(); ++it) list.push_back(it->get());
        result = CNValue(true);
        return object.CallMethod(method, list, result);
    }

    CNValue result;

private:
    Call& Add(CNValue* value) {
        m_values.emplace_back(value, [](CNValue* v) { v->Release(); });
        return *this;
    }
    std::vector<std::unique_ptr<CNValue, void (*)(CNValue*)>> m_values;
};

// An object that records its own events with their arguments as text instead of running them.
template <typename T>
class Recording : public T {
public:
    bool CallEvent(std::u16string_view name, std::initializer_list<CNValue*> arguments) override {
        std::string text = platform::String(name).ToUtf8();
        for (CNValue* a : arguments) text += " " + a->GetText(0).ToUtf8();
        events.push_back(text);
        return true;
    }
    std::vector<std::string> events;
};

template <typename T>
struct Released {
    void operator()(T* object) const { object->Release(); }
};
template <typename T>
using ObjectPtr = std::unique_ptr<T, Released<T>>;

template <typename T>
ObjectPtr<T> Make() {
    return ObjectPtr<T>(new T());
}

}  // namespace datatest
