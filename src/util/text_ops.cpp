// Text helpers of CQGlobal: the escape families, comma lists, name tables,
// searching, percent patterns, tokens and splitting.
// Number texts are in text_numbers.cpp; dumps, checksums, Base64 and object tags
// in text_codes.cpp.
#include "util/text_ops.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "util/xml_unescape.h"

namespace util {

using platform::String;

namespace {

using Replacement = std::pair<std::u16string_view, std::u16string_view>;

// Each replacement runs over the whole text before the next one, in order.
String ReplaceInOrder(std::u16string_view text, std::initializer_list<Replacement> replacements) {
    String out(text);
    for (const auto& [from, to] : replacements) out.Replace(from, to);
    return out;
}

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsAsciiHexDigit(char16_t c) { return IsAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

template <typename Pred>
bool AllOf(std::u16string_view text, Pred pred) {
    for (char16_t c : text) {
        if (!pred(c)) return false;
    }
    return true;
}

using platform::EqualsNoCase;

// The characters written as a backslash and a letter; the quote and the backslash stand for
// themselves after their backslash.
constexpr std::pair<char16_t, char16_t> kCEscapes[] = {
    {u'\b', u'b'}, {u'\t', u't'}, {u'\n', u'n'}, {u'\f', u'f'}, {u'\r', u'r'}, {u'"', u'"'}, {u'\\', u'\\'},
};

// The letter that follows the backslash for c, or 0 when c is written as it is.
char16_t CEscapeLetter(char16_t c) {
    for (const auto& [ch, letter] : kCEscapes) {
        if (ch == c) return letter;
    }
    return 0;
}

// The character a backslash and this letter stand for: any letter without a meaning stands
// for itself.
char16_t CEscapedChar(char16_t letter) {
    for (const auto& [ch, l] : kCEscapes) {
        if (l == letter) return ch;
    }
    return letter;
}

}  // namespace

// ---- Escapes.

String TextOps::EscapeXml(std::u16string_view text) {
    return ReplaceInOrder(text,
                          {{u"&", u"&amp;"}, {u"\"", u"&quot;"}, {u"<", u"&lt;"}, {u">", u"&gt;"}, {u"'", u"&#39;"}});
}

String TextOps::EscapeXmlAttribute(std::u16string_view text) {
    String out = EscapeXml(text);
    out.Replace(u"\n", u"&#10;");
    out.Replace(u"\r", u"&#13;");
    out.Replace(u"\t", u"&#9;");
    return out;
}

// One pass: each reference starts with the only '&' it holds and their second units differ, so
// every '&' starts at most one, and no replacement makes a new one. This gives what replacing
// &quot;, &lt;, &gt;, &#39; and last &amp; in turn through the text gives.
String TextOps::UnescapeXml(std::u16string_view text) {
    String result(text);
    UnescapeXmlInPlace(result.str());
    return result;
}

namespace {

// The reference at the start of `rest` (a '&' there): its unit and length; '&' and 1 for none.
template <typename Char>
std::pair<Char, size_t> ReferenceAt(std::basic_string_view<Char> rest) {
    static constexpr std::pair<std::string_view, char> kReferences[] = {
        {"&quot;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&#39;", '\''}, {"&amp;", '&'},
    };
    for (const auto& [reference, replacement] : kReferences) {
        if (rest.size() >= reference.size() && std::equal(reference.begin(), reference.end(), rest.begin(),
                                                          [](char a, Char b) { return static_cast<Char>(a) == b; }))
            return {static_cast<Char>(replacement), reference.size()};
    }
    return {static_cast<Char>('&'), 1};
}

template <typename Char>
void UnescapeXmlUnits(std::basic_string<Char>& text) {
    const size_t first = text.find(static_cast<Char>('&'));
    if (first == std::basic_string<Char>::npos) return;
    // Every reference is longer than its unit, so the write never overtakes the read; the runs
    // between references move as a whole.
    Char* data = text.data();
    const std::basic_string_view<Char> all(data, text.size());
    size_t write = first;
    for (size_t read = first; read < all.size();) {
        const auto [unit, length] = ReferenceAt(all.substr(read));
        data[write++] = unit;
        read += length;
        const size_t next = std::min(all.find(static_cast<Char>('&'), read), all.size());
        std::char_traits<Char>::move(data + write, data + read, next - read);
        write += next - read;
        read = next;
    }
    text.resize(write);
}

}  // namespace

void UnescapeXmlInPlace(std::u16string& text) { UnescapeXmlUnits(text); }

void UnescapeXmlInPlace(std::string& utf8) { UnescapeXmlUnits(utf8); }

String TextOps::EscapeQuoteComma(std::u16string_view text) {
    return ReplaceInOrder(text, {{u"\"", u"&quot;"}, {u",", u"&#44;"}});
}

String TextOps::UnescapeQuoteComma(std::u16string_view text) {
    return ReplaceInOrder(text, {{u"&quot;", u"\""}, {u"&#44;", u","}});
}

String TextOps::EscapeLineFeed(std::u16string_view text) { return ReplaceInOrder(text, {{u"\n", u"&ret;"}}); }
String TextOps::UnescapeLineFeed(std::u16string_view text) { return ReplaceInOrder(text, {{u"&ret;", u"\n"}}); }
String TextOps::EscapeQuote(std::u16string_view text) { return ReplaceInOrder(text, {{u"\"", u"&quot;"}}); }
String TextOps::UnescapeQuote(std::u16string_view text) { return ReplaceInOrder(text, {{u"&quot;", u"\""}}); }

String TextOps::EscapeBackslashes(std::u16string_view text) {
    return ReplaceInOrder(text, {{u"\\", u"\\\\"}, {u"\r\n", u"\\n"}, {u"\n", u"\\n"}});
}

// One pass, so that an escaped backslash followed by 'n' stays a backslash and an 'n'.
String TextOps::UnescapeBackslashes(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c != u'\\' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const char16_t next = text[++i];
        if (next == u'\\') {
            out += u'\\';
        } else if (next == u'n') {
            out += u'\n';
        } else {
            out += c;
            out += next;
        }
    }
    return String(std::move(out));
}

void TextOps::EscapeCString(std::u16string_view text, String& out) {
    std::u16string& s = out.str();
    s.reserve(s.size() + text.size());
    for (char16_t c : text) {
        if (const char16_t letter = CEscapeLetter(c)) {
            s += u'\\';
            s += letter;
        } else {
            s += c;
        }
    }
}

void TextOps::UnescapeCString(std::u16string_view text, std::u16string& out) {
    out.reserve(out.size() + text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (++i >= text.size()) return;
        out += CEscapedChar(text[i]);
    }
}

// ---- Truth values that need no number reading.

String TextOps::FormatTriState(int32_t value, std::u16string_view mixedText, int32_t mixedValue, int32_t trueValue) {
    if (value == mixedValue) return String(mixedText);
    return String(value == trueValue ? u"T" : u"F");
}

int32_t TextOps::ChooseByText(std::u16string_view text, std::u16string_view match, int32_t first, int32_t second,
                              int32_t third) {
    if (text == match) return first;
    return StringToBool(text) ? second : third;
}

// ---- Lists and searching.

int TextOps::CountChar(std::u16string_view text, char16_t ch) {
    int count = 0;
    for (char16_t c : text) count += c == ch ? 1 : 0;
    return count;
}

int TextOps::FindInCommaList(std::u16string_view list, std::u16string_view word, int defaultIndex) {
    if (word.empty() || word.size() > list.size()) return defaultIndex;
    // A hit counts only as a whole item: at the start or after ',', and before ',' or the end.
    // Its position is the number of commas in front of it.
    int commas = 0;
    size_t counted = 0;
    for (size_t pos = 0; pos + word.size() <= list.size(); ++pos) {
        if (pos != 0 && list[pos - 1] != u',') continue;
        const size_t end = pos + word.size();
        if (end != list.size() && list[end] != u',') continue;
        if (!EqualsNoCase(list.substr(pos, word.size()), word)) continue;
        for (; counted < pos; ++counted) commas += list[counted] == u',' ? 1 : 0;
        return commas;
    }
    return defaultIndex;
}

int TextOps::FindInCommaList(const char16_t* list, const char16_t* word, int defaultIndex) {
    if (!list || !word) return defaultIndex;
    return FindInCommaList(std::u16string_view(list), std::u16string_view(word), defaultIndex);
}

String TextOps::GetCommaListItem(std::u16string_view list, int index) {
    if (list.empty() || index < 0) return String();
    size_t start = 0;
    for (int i = 0; i < index; ++i) {
        const size_t comma = list.find(u',', start);
        if (comma == std::u16string_view::npos) return String();
        start = comma + 1;
    }
    const size_t comma = list.find(u',', start);
    return String(list.substr(start, comma == std::u16string_view::npos ? std::u16string_view::npos : comma - start));
}

bool TextOps::ContainsString(const std::vector<String>& list, std::u16string_view text, CaseMode mode) {
    for (const String& item : list) {
        if (mode == CaseMode::IgnoreCase ? EqualsNoCase(item, text) : item.view() == text) return true;
    }
    return false;
}

int TextOps::ReverseFindSubstring(std::u16string_view text, std::u16string_view part, int length) {
    if (text.empty()) return -1;
    const int size = static_cast<int>(text.size());
    const int last = (length < 0 || length > size) ? size - 1 : length - 1;
    if (last < 0) return -1;
    const size_t hit = text.rfind(part, static_cast<size_t>(last));
    return hit == std::u16string_view::npos ? -1 : static_cast<int>(hit);
}

bool TextOps::IsIdentifierText(std::u16string_view text) {
    return AllOf(text, [](char16_t c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == u'_'; });
}

bool TextOps::IsHexText(std::u16string_view text) { return AllOf(text, IsAsciiHexDigit); }
bool TextOps::IsDigitText(std::u16string_view text) { return AllOf(text, IsAsciiDigit); }

bool TextOps::IsNumberText(std::u16string_view text) {
    return AllOf(text, [](char16_t c) { return IsAsciiDigit(c) || c == u'.' || c == u'-'; });
}

int32_t TextOps::LookupNameTable(const NameTableEntry* table, std::u16string_view name) {
    for (const NameTableEntry* entry = table; entry->name; ++entry) {
        if (name == entry->name) return entry->value;
    }
    return table->value;
}

const char16_t* TextOps::LookupValueName(const NameTableEntry* table, int32_t value) {
    for (const NameTableEntry* entry = table; entry->name; ++entry) {
        if (entry->value == value) return entry->name;
    }
    return table->name;
}

bool TextOps::MatchPercentPattern(std::u16string_view text, std::u16string_view pattern) {
    if (pattern.empty()) return true;
    const bool leading = pattern.front() == u'%';
    const bool trailing = pattern.back() == u'%';
    if (leading && trailing) {
        // A lone "%" is both ends at once and matches everything.
        if (pattern.size() == 1) return true;
        return text.find(pattern.substr(1, pattern.size() - 2)) != std::u16string_view::npos;
    }
    if (leading) return text.ends_with(pattern.substr(1));
    if (trailing) return text.starts_with(pattern.substr(0, pattern.size() - 1));
    return text == pattern;
}

const char16_t* TextOps::GetNextToken(const char16_t* text, char16_t* buffer, int bufferSize, char16_t separator) {
    if (!text || !*text) return nullptr;
    const char16_t* p = text;
    int copied = 0;
    for (; *p && *p != separator; ++p) {
        if (copied < bufferSize - 1) buffer[copied++] = *p;
    }
    if (bufferSize >= 1) buffer[copied] = 0;
    return *p ? p + 1 : p;
}

// ---- Splitting.

namespace {

// Cuts at every occurrence of a non-empty separator; hands each piece to add.
template <typename Add>
void CutAt(std::u16string_view text, std::u16string_view separator, Add add) {
    if (separator.empty()) {
        add(text);
        return;
    }
    size_t pos = 0;
    while (true) {
        const size_t hit = text.find(separator, pos);
        if (hit == std::u16string_view::npos) {
            add(text.substr(pos));
            return;
        }
        add(text.substr(pos, hit - pos));
        pos = hit + separator.size();
    }
}

}  // namespace

void TextOps::SplitString(std::u16string_view text, std::u16string_view separator, std::vector<String>& out,
                          SplitOptions options) {
    out.clear();
    if (text.empty() && options.skipEmpty) return;
    CutAt(text, separator, [&](std::u16string_view piece) {
        String s(piece);
        if (options.trim) s.Trim();
        out.push_back(std::move(s));
    });
}

void TextOps::SplitString(const char16_t* text, std::u16string_view separator, std::vector<String>& out,
                          SplitOptions options) {
    if (!text) {
        out.clear();
        return;
    }
    SplitString(std::u16string_view(text), separator, out, options);
}

void TextOps::SplitStringEx(std::u16string_view text, std::u16string_view separator, std::vector<String>& out,
                            SplitOptions options) {
    out.clear();
    CutAt(text, separator, [&](std::u16string_view piece) {
        String s(piece);
        if (options.trim) s.Trim();
        if (options.skipEmpty && s.IsEmpty()) return;
        out.push_back(std::move(s));
    });
}

void TextOps::SplitToStringArray(std::u16string_view text, std::u16string_view separator, std::vector<String>& out,
                                 LastPiece last) {
    if (text.empty()) return;
    if (separator.empty()) {
        out.emplace_back(text);
        return;
    }
    size_t pos = 0;
    while (true) {
        const size_t hit = text.find(separator, pos);
        if (hit == std::u16string_view::npos) break;
        out.emplace_back(text.substr(pos, hit - pos));
        pos = hit + separator.size();
    }
    if (pos < text.size() || last == LastPiece::Keep) out.emplace_back(text.substr(pos));
}

}  // namespace util
