// CNDAResult: the outcome of every transport and protocol call, a code and a text.
// Code 0 is success with an empty text; codes of 1000 and above are failures.
// It carries no exception and no logging; callers decide what to do with it.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/string.h"
#include "platform/string_format.h"

class CNDAResult {
public:
    // The code of every failure this client produces.
    static constexpr uint32_t kFailureCode = 1000;

    // Success: code 0, empty text.
    CNDAResult() = default;
    // Code and a printf-style text (platform::Format rules); an empty format gives an empty text.
    template <typename... Args>
    CNDAResult(uint32_t code, std::u16string_view format, const Args&... args)
        : m_code(code), m_text(platform::Format(format, args...)) {}

    CNDAResult(const CNDAResult&) = default;
    CNDAResult& operator=(const CNDAResult&) = default;
    CNDAResult(CNDAResult&&) noexcept = default;
    CNDAResult& operator=(CNDAResult&&) noexcept = default;

    // Re-sets code and text in place; returns this record.
    template <typename... Args>
    CNDAResult& Set(uint32_t code, std::u16string_view format, const Args&... args) {
        m_code = code;
        m_text = platform::Format(format, args...);
        return *this;
    }

    // Back to success: code 0, empty text.
    void Clear() {
        m_code = 0;
        m_text.Empty();
    }

    uint32_t GetCode() const { return m_code; }
    const platform::String& GetText() const { return m_text; }
    // True for every code below 1000.
    bool IsSuccess() const { return m_code < kFailureCode; }
    // True for codes of 1000 and above.
    bool IsFailure() const { return m_code >= kFailureCode; }

    uint32_t m_code = 0;
    platform::String m_text;
};
