// The UTF-16 string: searching, editing, trimming, ASCII case and UTF-8 conversion.
#include "platform/string.h"

#include <algorithm>

#include "platform/utf8_assign.h"

namespace platform {

namespace {

constexpr std::u16string_view kWhiteSpace = u" \t\r\n\v\f";

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    AssignUtf8ToUtf16(utf8, out);
    return out;
}

void AssignUtf8ToUtf16(std::string_view utf8, std::u16string& out) {
    const size_t n = utf8.size();
    // Most texts are ASCII throughout: their leading ASCII run is widened without the checks.
    size_t i = 0;
    while (i < n && static_cast<unsigned char>(utf8[i]) < 0x80) ++i;
    out.resize(i);
    char16_t* ascii = out.data();
    for (size_t k = 0; k < i; ++k) ascii[k] = static_cast<char16_t>(static_cast<unsigned char>(utf8[k]));
    if (i == n) return;
    out.reserve(n);
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        if (b0 < 0x80) {
            out += static_cast<char16_t>(b0);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if ((b0 & 0xE0) == 0xC0) {
            extra = 1, cp = b0 & 0x1F, minimum = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2, cp = b0 & 0x0F, minimum = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3, cp = b0 & 0x07, minimum = 0x10000;
        } else {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= n || (static_cast<unsigned char>(utf8[j]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[j]) & 0x3F);
        }
        if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            // One replacement character per malformed sequence; resume after its lead byte's run.
            out += u'\uFFFD';
            i = ok ? j : std::max(j, i + 1);
            continue;
        }
        AppendUtf16(out, cp);
        i = j;
    }
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t c = utf16[i];
        if (IsHighSurrogate(c) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            const char32_t cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00);
            AppendUtf8(out, cp);
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

int CompareNoCase(std::u16string_view a, std::u16string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char16_t x = AsciiToLower(a[i]);
        const char16_t y = AsciiToLower(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

String String::FromUtf8(std::string_view utf8) { return String(Utf8ToUtf16(utf8)); }

std::string String::ToUtf8() const { return Utf16ToUtf8(m_text); }

char16_t String::GetAt(int index) const {
    if (index < 0 || index >= GetLength()) return 0;
    return m_text[static_cast<size_t>(index)];
}

void String::SetAt(int index, char16_t ch) {
    if (index < 0 || index >= GetLength()) return;
    m_text[static_cast<size_t>(index)] = ch;
}

int String::Find(char16_t ch, int start) const {
    if (start < 0) start = 0;
    if (start >= GetLength()) return -1;
    const size_t pos = m_text.find(ch, static_cast<size_t>(start));
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int String::Find(std::u16string_view sub, int start) const {
    if (start < 0) start = 0;
    if (start > GetLength()) return -1;
    const size_t pos = m_text.find(sub, static_cast<size_t>(start));
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int String::ReverseFind(char16_t ch) const {
    const size_t pos = m_text.rfind(ch);
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int String::FindOneOf(std::u16string_view set) const {
    const size_t pos = m_text.find_first_of(set);
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int String::FindNoCase(std::u16string_view sub, int start) const {
    if (start < 0) start = 0;
    const int n = GetLength();
    const int m = static_cast<int>(sub.size());
    for (int i = start; i + m <= n; ++i) {
        if (platform::CompareNoCase(std::u16string_view(m_text).substr(static_cast<size_t>(i), static_cast<size_t>(m)),
                                    sub) == 0)
            return i;
    }
    return -1;
}

String String::Mid(int first) const { return Mid(first, GetLength()); }

String String::Mid(int first, int count) const {
    first = Clamp(first, 0, GetLength());
    count = Clamp(count, 0, GetLength() - first);
    return String(m_text.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

String String::Left(int count) const { return Mid(0, count); }

String String::Right(int count) const {
    count = Clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

int String::Replace(char16_t oldCh, char16_t newCh) {
    int changes = 0;
    for (auto& c : m_text) {
        if (c == oldCh) {
            c = newCh;
            ++changes;
        }
    }
    return changes;
}

int String::Replace(std::u16string_view oldText, std::u16string_view newText) {
    if (oldText.empty()) return 0;
    int changes = 0;
    std::u16string out;
    size_t pos = 0;
    while (true) {
        const size_t hit = m_text.find(oldText, pos);
        if (hit == std::u16string::npos) break;
        out.append(m_text, pos, hit - pos);
        out.append(newText);
        pos = hit + oldText.size();
        ++changes;
    }
    if (changes == 0) return 0;
    out.append(m_text, pos, std::u16string::npos);
    m_text = std::move(out);
    return changes;
}

int String::Remove(char16_t ch) {
    const auto before = m_text.size();
    std::erase(m_text, ch);
    return static_cast<int>(before - m_text.size());
}

int String::Insert(int index, char16_t ch) { return Insert(index, std::u16string_view(&ch, 1)); }

int String::Insert(int index, std::u16string_view text) {
    index = Clamp(index, 0, GetLength());
    m_text.insert(static_cast<size_t>(index), text);
    return GetLength();
}

int String::Delete(int index, int count) {
    if (index < 0 || index >= GetLength() || count <= 0) return GetLength();
    count = std::min(count, GetLength() - index);
    m_text.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

String& String::Trim() { return Trim(kWhiteSpace); }
String& String::TrimLeft() { return TrimLeft(kWhiteSpace); }
String& String::TrimRight() { return TrimRight(kWhiteSpace); }
String& String::Trim(std::u16string_view set) { return TrimRight(set).TrimLeft(set); }

String& String::TrimLeft(std::u16string_view set) {
    const size_t pos = m_text.find_first_not_of(set);
    m_text.erase(0, pos == std::u16string::npos ? m_text.size() : pos);
    return *this;
}

String& String::TrimRight(std::u16string_view set) {
    const size_t pos = m_text.find_last_not_of(set);
    m_text.erase(pos == std::u16string::npos ? 0 : pos + 1);
    return *this;
}

std::vector<String> String::Split(char16_t separator) const { return Split(std::u16string_view(&separator, 1)); }

std::vector<String> String::Split(std::u16string_view separator) const {
    std::vector<String> parts;
    if (separator.empty()) {
        parts.emplace_back(*this);
        return parts;
    }
    size_t pos = 0;
    while (true) {
        const size_t hit = m_text.find(separator, pos);
        if (hit == std::u16string::npos) {
            parts.emplace_back(m_text.substr(pos));
            return parts;
        }
        parts.emplace_back(m_text.substr(pos, hit - pos));
        pos = hit + separator.size();
    }
}

String& String::MakeUpper() {
    for (auto& c : m_text) c = AsciiToUpper(c);
    return *this;
}

String& String::MakeLower() {
    for (auto& c : m_text) c = AsciiToLower(c);
    return *this;
}

String String::ToUpper() const { return String(*this).MakeUpper(); }
String String::ToLower() const { return String(*this).MakeLower(); }

int String::Compare(std::u16string_view other) const {
    const int r = std::u16string_view(m_text).compare(other);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int String::CompareNoCase(std::u16string_view other) const { return platform::CompareNoCase(m_text, other); }

bool String::StartsWith(std::u16string_view prefix) const { return std::u16string_view(m_text).starts_with(prefix); }
bool String::EndsWith(std::u16string_view suffix) const { return std::u16string_view(m_text).ends_with(suffix); }

bool String::StartsWithNoCase(std::u16string_view prefix) const {
    return prefix.size() <= m_text.size() &&
           platform::CompareNoCase(std::u16string_view(m_text).substr(0, prefix.size()), prefix) == 0;
}

bool String::EndsWithNoCase(std::u16string_view suffix) const {
    return suffix.size() <= m_text.size() &&
           platform::CompareNoCase(std::u16string_view(m_text).substr(m_text.size() - suffix.size()), suffix) == 0;
}

}  // namespace platform
