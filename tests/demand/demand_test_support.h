// Test support for the demand folder: a property read as text or number, and file bytes in and
// out. For tests only.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/value.h"
#include "platform/string.h"

namespace demandtest {

inline CNValue Text(const char16_t* text) {
    CNValue value;
    value.SetString(text);
    return value;
}

inline CNValue Number(double number) {
    CNValue value;
    value.SetNumber(number);
    return value;
}

// What a getter put into a value, as UTF-8 text ("<refused>" when it refused the name).
template <typename Get>
std::string Got(Get get) {
    CNValue value;
    if (!get(value)) return "<refused>";
    return value.GetText(0).ToUtf8();
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline platform::String PathText(const std::filesystem::path& path) { return platform::String(path.string().c_str()); }

}  // namespace demandtest
