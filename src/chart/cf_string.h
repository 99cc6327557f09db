// The chart engine's wide string, with numbers formatted into a buffer of a given capacity
// (terminator included): text that does not fit is cut.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class cf_String {
public:
    cf_String() = default;
    cf_String(const char16_t* text) : m_text(text ? text : u"") {}
    cf_String(std::u16string_view text) : m_text(text) {}
    // The value formatted with the format (one conversion) into capacity characters.
    cf_String(double value, std::u16string_view format, int32_t capacity) { Format(value, format, capacity); }
    cf_String(int32_t value, std::u16string_view format, int32_t capacity) { Format(value, format, capacity); }

    void Format(double value, std::u16string_view format, int32_t capacity);
    void Format(int32_t value, std::u16string_view format, int32_t capacity);
    cf_String& operator+=(std::u16string_view text) {
        m_text += text;
        return *this;
    }
    void Clear() { m_text.clear(); }

    int32_t GetLength() const { return static_cast<int32_t>(m_text.size()); }
    const char16_t* GetBuffer() const { return m_text.c_str(); }
    std::u16string_view View() const { return m_text; }
    operator std::u16string_view() const { return m_text; }
    friend bool operator==(const cf_String&, const cf_String&) = default;

private:
    void Cut(int32_t capacity);

    std::u16string m_text;
};
