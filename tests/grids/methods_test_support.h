// Helpers for the grid method tests: a script-style call with its arguments in the engine's
// order (first argument at the back), number lists, and a temporary folder per test.
// Not a test of its own.
#pragma once

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "core/value.h"
#include "core_test_grid.h"

namespace methodtest {

// The result and answer of one call; the arguments stay readable after it (variables).
struct Call {
    std::deque<CNValue> args;
    CNValue result;
    bool answered = false;

    Call(CNPGridObject& grid, std::u16string_view method, std::initializer_list<CNValue> values) : args(values) {
        CNValue::ArgumentList list;
        for (CNValue& value : args) list.push_front(&value);
        result.SetBool(1);
        answered = grid.CallMethod(method, list, result);
    }
    bool Ok() const { return answered && result.GetBool(0) != 0; }
    CNValue& Arg(size_t i) { return args[i]; }
};

inline CNValue Num(double n) { return CNValue(n); }
inline CNValue Text(const char16_t* text) { return CNValue(text); }
inline CNValue Bool(bool b) { return CNValue(b); }

inline CNValue Numbers(std::initializer_list<double> items) {
    CNValue value;
    value.SetArraySize(static_cast<uint32_t>(items.size()));
    uint32_t i = 0;
    for (double item : items) value.SetNumberAt(item, i++);
    return value;
}

// A fresh folder under the system temporary folder, removed with the object.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "grid_methods_XXXXXX").string();
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

}  // namespace methodtest
