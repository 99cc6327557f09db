// The UTF-16 string: searching, editing, trimming, ASCII case and UTF-8 conversion.
#include "platform/string.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    AssignUtf8ToUtf16(utf8, out);
    return out;
}

namespace {

// Decodes the sequence at utf8[i] (its lead byte beyond ASCII) into `out`: one or two units, or
// one replacement unit for a malformed sequence. Returns the index after what it consumed.
size_t DecodeSequence(const unsigned char* utf8, size_t n, size_t i, char16_t* out, size_t& written) {
    const unsigned char b0 = utf8[i];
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
        out[written++] = u'\uFFFD';
        return i + 1;
    }
    size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k, ++j) {
        if (j >= n || (utf8[j] & 0xC0) != 0x80) {
            ok = false;
            break;
        }
        cp = (cp << 6) | (utf8[j] & 0x3F);
    }
    if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        // One replacement character per malformed sequence; resume after its lead byte's run.
        out[written++] = u'\uFFFD';
        return ok ? j : std::max(j, i + 1);
    }
    if (cp < 0x10000) {
        out[written++] = static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        out[written++] = static_cast<char16_t>(0xD800 + (cp >> 10));
        out[written++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
    return j;
}

// Widens the ASCII bytes from utf8[i] on, a block at a time, and stops before the block that
// holds a byte beyond ASCII, or before a tail too short for a block.
void WidenAsciiBlocks(const unsigned char* utf8, size_t n, size_t& i, char16_t* out, size_t& written) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    while (n - i >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(utf8 + i));
        if (_mm_movemask_epi8(bytes) != 0) return;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + written), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + written + 8), _mm_unpackhi_epi8(bytes, zero));
        i += 16;
        written += 16;
    }
    // The tail: blocks that end at the end of the text, overlapping what went before. Taken only
    // when every byte they cover is ASCII, so that the units they rewrite are the same.
    const size_t rest = n - i;
    if (rest == 0) return;
    if (n >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(utf8 + n - 16));
        if (_mm_movemask_epi8(bytes) == 0) {
            char16_t* to = out + written + rest - 16;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi8(bytes, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8), _mm_unpackhi_epi8(bytes, zero));
            i = n;
            written += rest;
            return;
        }
    }
    // Otherwise within the tail itself: two blocks of 8 or of 4 bytes that may overlap, or the
    // last few bytes one by one.
    if (rest >= 8) {
        const __m128i head = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(utf8 + i));
        const __m128i tail = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(utf8 + n - 8));
        if (_mm_movemask_epi8(_mm_or_si128(head, tail)) != 0) return;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + written), _mm_unpacklo_epi8(head, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + written + rest - 8), _mm_unpacklo_epi8(tail, zero));
    } else if (rest >= 4) {
        uint32_t first;
        uint32_t last;
        std::memcpy(&first, utf8 + i, sizeof first);
        std::memcpy(&last, utf8 + n - 4, sizeof last);
        if ((first | last) & 0x80808080u) return;
        const __m128i head = _mm_cvtsi32_si128(static_cast<int>(first));
        const __m128i tail = _mm_cvtsi32_si128(static_cast<int>(last));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + written), _mm_unpacklo_epi8(head, zero));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + written + rest - 4), _mm_unpacklo_epi8(tail, zero));
    } else {
        for (size_t k = 0; k < rest; ++k) {
            if (utf8[i + k] >= 0x80) return;
        }
        for (size_t k = 0; k < rest; ++k) out[written + k] = static_cast<char16_t>(utf8[i + k]);
    }
    i = n;
    written += rest;
#else
    while (n - i >= 8) {
        uint64_t word;
        std::memcpy(&word, utf8 + i, sizeof word);
        if (word & 0x8080808080808080u) return;
        for (size_t k = 0; k < 8; ++k) out[written + k] = static_cast<char16_t>(utf8[i + k]);
        i += 8;
        written += 8;
    }
#endif
}

// Sizes `out` for the longest result, `n` units (no sequence gives more units than bytes),
// filling only what it grows by.
char16_t* SizeFor(std::u16string& out, size_t n) {
    if (out.size() < n) out.resize(n);
    return out.data();
}

// Decodes one byte or sequence after another from utf8[i] until `stop` is reached or passed.
void DecodeBytes(const unsigned char* utf8, size_t n, size_t stop, size_t& i, char16_t* out, size_t& written) {
    while (i < stop) {
        if (utf8[i] < 0x80) {
            out[written++] = static_cast<char16_t>(utf8[i++]);
        } else {
            i = DecodeSequence(utf8, n, i, out, written);
        }
    }
}

}  // namespace

void AssignUtf8ToUtf16(std::string_view text, std::u16string& out) {
    const size_t n = text.size();
    const auto* utf8 = reinterpret_cast<const unsigned char*>(text.data());
    char16_t* units = SizeFor(out, n);
    size_t i = 0;
    size_t written = 0;
    while (i < n) {
        WidenAsciiBlocks(utf8, n, i, units, written);
        // The bytes up to the next block boundary, or the tail.
        DecodeBytes(utf8, n, std::min(n, i + 16), i, units, written);
    }
    out.resize(written);
}

void AssignUtf8ToUtf16Bytewise(std::string_view text, std::u16string& out) {
    size_t i = 0;
    size_t written = 0;
    DecodeBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size(), text.size(), i,
                SizeFor(out, text.size()), written);
    out.resize(written);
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
