// The text type of the whole program: a UTF-16 string with the operations the
// object model, the script language and the file formats lean on.
// Case folding and case-insensitive comparison touch only the ASCII letters
// a-z and A-Z; every other character is compared and kept as it is.
// Formatting lives in string_format.h; numbers to and from text in number_text.h.
#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class String {
public:
    using Char = char16_t;
    static constexpr int npos = -1;

    String() = default;
    String(const char16_t* text) : m_text(text ? text : u"") {}
    String(const char16_t* text, int length) : m_text(text, static_cast<size_t>(length < 0 ? 0 : length)) {}
    String(std::u16string text) : m_text(std::move(text)) {}
    String(std::u16string_view text) : m_text(text) {}
    // Narrow text is taken as UTF-8 (ASCII literals in code, file names from the system).
    String(const char* utf8) : String(FromUtf8(utf8 ? std::string_view(utf8) : std::string_view())) {}
    String(int count, char16_t ch) : m_text(static_cast<size_t>(count < 0 ? 0 : count), ch) {}

    static String FromUtf8(std::string_view utf8);
    // Invalid UTF-16 (a lone surrogate) becomes U+FFFD in the output.
    std::string ToUtf8() const;

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    const char16_t* c_str() const { return m_text.c_str(); }
    const std::u16string& str() const { return m_text; }
    std::u16string& str() { return m_text; }
    std::u16string_view view() const { return m_text; }
    operator std::u16string_view() const { return m_text; }

    // Out-of-range indexes give 0 (read) or do nothing (write).
    char16_t GetAt(int index) const;
    void SetAt(int index, char16_t ch);
    char16_t operator[](int index) const { return GetAt(index); }

    // Searches return the index of the first hit at or after start, or -1.
    int Find(char16_t ch, int start = 0) const;
    int Find(std::u16string_view sub, int start = 0) const;
    int ReverseFind(char16_t ch) const;
    int FindOneOf(std::u16string_view set) const;
    // Case-insensitive (ASCII) search.
    int FindNoCase(std::u16string_view sub, int start = 0) const;

    // Substrings clamp their arguments to the string: they never fail.
    String Mid(int first) const;
    String Mid(int first, int count) const;
    String Left(int count) const;
    String Right(int count) const;

    // Edits in place; each returns the number of changes or the new length.
    int Replace(char16_t oldCh, char16_t newCh);
    int Replace(std::u16string_view oldText, std::u16string_view newText);
    int Remove(char16_t ch);
    int Insert(int index, char16_t ch);
    int Insert(int index, std::u16string_view text);
    int Delete(int index, int count = 1);

    // Without a set, white space is blank, tab, CR, LF, VT and FF.
    String& Trim();
    String& TrimLeft();
    String& TrimRight();
    String& Trim(std::u16string_view set);
    String& TrimLeft(std::u16string_view set);
    String& TrimRight(std::u16string_view set);

    // Splits at every separator; an empty string gives one empty piece.
    std::vector<String> Split(char16_t separator) const;
    std::vector<String> Split(std::u16string_view separator) const;

    // ASCII letters only.
    String& MakeUpper();
    String& MakeLower();
    String ToUpper() const;
    String ToLower() const;

    // <0, 0 or >0 by UTF-16 code units; NoCase folds ASCII letters only.
    int Compare(std::u16string_view other) const;
    int CompareNoCase(std::u16string_view other) const;
    bool EqualsNoCase(std::u16string_view other) const { return CompareNoCase(other) == 0; }
    bool StartsWith(std::u16string_view prefix) const;
    bool StartsWithNoCase(std::u16string_view prefix) const;
    bool EndsWith(std::u16string_view suffix) const;
    bool EndsWithNoCase(std::u16string_view suffix) const;

    String& operator+=(const String& other) {
        m_text += other.m_text;
        return *this;
    }
    String& operator+=(std::u16string_view other) {
        m_text += other;
        return *this;
    }
    String& operator+=(const char16_t* other) {
        m_text += other;
        return *this;
    }
    String& operator+=(char16_t ch) {
        m_text += ch;
        return *this;
    }

    friend String operator+(String a, const String& b) {
        a += b;
        return a;
    }
    friend String operator+(String a, const char16_t* b) {
        a += b;
        return a;
    }
    friend String operator+(String a, char16_t b) {
        a += b;
        return a;
    }
    friend String operator+(const char16_t* a, const String& b) { return String(a) += b; }

    friend bool operator==(const String& a, const String& b) { return a.m_text == b.m_text; }
    friend bool operator==(const String& a, const char16_t* b) { return a.m_text == b; }
    friend std::strong_ordering operator<=>(const String& a, const String& b) { return a.m_text <=> b.m_text; }

private:
    std::u16string m_text;
};

// ASCII-only case helpers for single characters and views.
constexpr char16_t AsciiToUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }
constexpr char16_t AsciiToLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }
int CompareNoCase(std::u16string_view a, std::u16string_view b);
inline bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

// Ordering for maps keyed without regard to ASCII case.
struct NoCaseLess {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const { return CompareNoCase(a, b) < 0; }
};

// UTF-8 <-> UTF-16 on plain standard strings, for the platform edges.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace platform

template <>
struct std::hash<platform::String> {
    size_t operator()(const platform::String& s) const noexcept { return std::hash<std::u16string>()(s.str()); }
};
