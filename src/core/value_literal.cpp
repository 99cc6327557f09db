// The literal text of a value ("#NOTHING#", element literals, nested "c(...)" lists), its
// reader, the literal test of the script tokenizer and integer ranges. The reader walks the text
// with a level counter, never recursing, and never reads past the end of the text.
// Not here: display texts (the element conversions) and the CSV and text files.
#include "core/value.h"

#include <cmath>
#include <vector>

#include "core/value_detail.h"
#include "util/global.h"

using core::detail::IsAsciiLetter;
using core::detail::IsBlank;
using core::detail::IsDigit;
using core::detail::IsHexDigit;
using platform::String;
using Element = CNValue::ELEMENT;
using Kind = CNValue::Kind;

namespace {

using platform::EqualsNoCase;

void AppendInt64(std::u16string& out, int64_t value) {
    char16_t digits[24];
    int n = 0;
    // Through the unsigned magnitude, so INT64_MIN needs no special case.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        digits[n++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) out += u'-';
    while (n > 0) out += digits[--n];
}

// Integral numbers as whole numbers; everything else (fractions, magnitudes from 2^63 on, which
// no 64-bit integer holds, and non-finite numbers) through the short decimal form.
void AppendNumberLiteral(std::u16string& out, double value) {
    if (std::isfinite(value) && value == std::floor(value) && value >= -0x1p63 && value < 0x1p63) {
        AppendInt64(out, static_cast<int64_t>(value));
    } else {
        out += CQGlobal::DoubleToString(value).view();
    }
}

enum class WalkResult { Valid, Invalid };

// Walks a list literal of depth D (the leading run of "c(") as the reader's shape and element
// passes both do: counters[L] counts the entries of the innermost open list at level L, and
// emit(start, end) receives every element token. Invalid for an unclosed list, a ")" too many,
// a list deeper than D, an element outside every list, or a string or "#...#" text that the end
// of the text cuts off.
template <typename Emit>
WalkResult WalkList(std::u16string_view t, uint32_t depth, bool unescape, std::vector<uint64_t>& counters,
                    Emit&& emit) {
    const size_t n = t.size();
    uint32_t level = 0;
    size_t i = 0;
    while (i < n) {
        const char16_t c = t[i];
        if (c == u'c' && i + 1 < n && t[i + 1] == u'(') {
            if (level == depth) return WalkResult::Invalid;
            ++level;
            counters[level] = 0;
            if (level >= 2) ++counters[level - 1];
            i += 2;
            continue;
        }
        if (c == u')') {
            if (level == 0) return WalkResult::Invalid;
            --level;
            ++i;
            while (i < n && (t[i] == u',' || IsBlank(t[i]))) ++i;
            continue;
        }
        if (IsBlank(c)) {
            ++i;
            continue;
        }
        if (level == 0) return WalkResult::Invalid;
        // Element scanning, up to the ")" that ends the list; a "c(" here is an element token.
        for (;;) {
            if (i >= n) return WalkResult::Invalid;
            const char16_t e = t[i];
            if (e == u')') break;
            const size_t start = i;
            if (e == u'"') {
                ++i;
                while (i < n && t[i] != u'"') {
                    if (unescape && t[i] == u'\\') ++i;  // the next character belongs to the string
                    ++i;
                }
                if (i >= n) return WalkResult::Invalid;
                ++i;
            } else if (e == u'#') {
                ++i;
                while (i < n && t[i] != u'#') ++i;
                if (i >= n) return WalkResult::Invalid;
                ++i;
            } else if (IsAsciiLetter(e) || IsDigit(e) || e == u'-') {
                while (i < n && !IsBlank(t[i]) && t[i] != u',' && t[i] != u')') ++i;
            } else {
                ++i;  // any other character, "," among them
                continue;
            }
            ++counters[level];
            emit(start, i);
        }
    }
    return level == 0 ? WalkResult::Valid : WalkResult::Invalid;
}

}  // namespace

// ---- Element literals.

namespace {

void AppendElementLiteral(std::u16string& out, const Element& e, CNValue::LiteralEscape escape) {
    switch (e.GetKind()) {
        case Kind::None:
            out += u"#N/A#";
            break;
        case Kind::Bool:
            out += e.ToBool() != 0 ? u'T' : u'F';
            break;
        case Kind::Number:
            AppendNumberLiteral(out, e.ToNumber());
            break;
        case Kind::String: {
            out += u'"';
            if (escape == CNValue::LiteralEscape::Escaped) {
                String escaped;
                CQGlobal::EscapeCString(e.ToText().view(), escaped);
                out += escaped.view();
            } else {
                out += e.ToText().view();
            }
            out += u'"';
            break;
        }
        case Kind::Time:
        case Kind::Object:
            out += e.ToText().view();  // "#local time#" and "#&XXXXXXXX#" are their own literals
            break;
        default:
            break;
    }
}

}  // namespace

String Element::ToLiteral(CNValue::LiteralEscape escape) const {
    std::u16string out;
    AppendElementLiteral(out, *this, escape);
    return String(std::move(out));
}

void Element::ParseLiteral(std::u16string_view text, CNValue::LiteralEscape escape) {
    Clear();
    if (text == u"TRUE") return PutBool(1);
    if (text == u"FALSE") return PutBool(0);
    if (text.empty()) return;
    const char16_t first = text[0];
    if (first == u'T' || first == u'F') return PutBool(first == u'T' ? 1 : 0);
    if (IsHexDigit(first) || first == u'-') return PutNumber(CQGlobal::TextToDouble(text));
    if (first == u'"') {
        // Between the first and the last character; a lone double quote is the empty string.
        const std::u16string_view inner = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::u16string_view();
        if (escape == CNValue::LiteralEscape::Escaped) {
            std::u16string plain;
            CQGlobal::UnescapeCString(inner, plain);
            SetString(plain);
        } else {
            SetString(inner);
        }
        return;
    }
    if (first == u'#') {
        if (text.back() != u'#') return;
        if (text.size() == 11 && text[1] == u'&') return SetObject(CQGlobal::TagToPointer(text));
        if (text == u"#N/A#") return;
        return PutTime(CQGlobal::ParseDateTimeLiteral(text));
    }
}

bool CNValue::IsValueLiteral(std::u16string_view text) {
    if (text.empty()) return false;
    const char16_t first = text[0];
    if (first != u'#') {
        if (EqualsNoCase(text, u"TRUE") || EqualsNoCase(text, u"FALSE")) return true;
        if (text == u"T" || text == u"F") return true;
        return IsHexDigit(first) || first == u'-' || first == u'"';
    }
    if (text.back() != u'#') return false;
    if (text.size() == 11 && text[1] == u'&') return CQGlobal::IsHexText(text.substr(2, 8));
    if (text == u"#N/A#" || text == u"#NOTHING#") return true;
    bool ok = true;
    CQGlobal::ParseDateTimeLiteral(text, &ok);
    return ok;
}

// ---- Value literals.

String CNValue::ToLiteral(LiteralEscape escape) const {
    if (m_dimCount == 0) return String(u"#NOTHING#");
    std::u16string out;
    const uint16_t last = static_cast<uint16_t>(m_dimCount - 1);
    auto size = [this](uint16_t d) { return m_sizes ? m_sizes[d] : 1u; };
    uint32_t next = 0;
    auto writeRun = [&] {
        const uint32_t s = size(last);
        if (s == 0) return;
        if (s > 1) out += u"c(";
        for (uint32_t k = 0; k < s && next < m_count; ++k) {
            if (k > 0) out += u',';
            AppendElementLiteral(out, m_elements[next++], escape);
        }
        if (s > 1) out += u')';
    };
    // Depth-first over the dimensions without recursion: written[d] counts the entries of the
    // open list at level d.
    std::vector<uint32_t> written(m_dimCount, 0);
    uint16_t d = 0;
    bool entering = true;
    for (;;) {
        if (entering) {
            if (d == last) {
                writeRun();
                entering = false;
            } else {
                out += u"c(";
                written[d] = 0;
                if (size(d) == 0) {
                    out += u')';
                    entering = false;
                } else {
                    ++d;
                }
            }
        } else {
            if (d == 0) break;
            --d;
            if (++written[d] < size(d)) {
                out += u',';
                ++d;
                entering = true;
            } else {
                out += u')';
            }
        }
    }
    return String(std::move(out));
}

void CNValue::ParseLiteral(std::u16string_view text, LiteralEscape escape) {
    Clear();
    if (text == u"#NOTHING#") return;
    // The leading run of "c(" (blanks allowed around them) fixes the dimension count.
    uint32_t depth = 0;
    size_t pos = 0;
    for (;;) {
        while (pos < text.size() && IsBlank(text[pos])) ++pos;
        if (pos + 1 < text.size() && text[pos] == u'c' && text[pos + 1] == u'(') {
            if (++depth > kMaxLiteralDepth) return;
            pos += 2;
        } else {
            break;
        }
    }
    if (depth == 0) {
        // Cleared above: the one element is set up in place.
        MakeScalar().ParseLiteral(text, escape);
        return;
    }
    const bool unescape = escape == LiteralEscape::Escaped;
    std::vector<uint64_t> counters(depth + 1, 0);
    uint64_t found = 0;
    if (WalkList(text, depth, unescape, counters, [&](size_t, size_t) { ++found; }) != WalkResult::Valid) return;
    std::vector<uint32_t> sizes(depth);
    for (uint32_t d = 0; d < depth; ++d) {
        if (counters[d + 1] > UINT32_MAX) return;
        sizes[d] = static_cast<uint32_t>(counters[d + 1]);
    }
    if (!SetDimensions(static_cast<uint16_t>(depth), sizes.data())) return;
    if (found != m_count) {
        Clear();
        return;
    }
    uint32_t k = 0;
    WalkList(text, depth, unescape, counters, [&](size_t start, size_t end) {
        if (k < m_count) m_elements[k++].ParseLiteral(text.substr(start, end - start), escape);
    });
}

bool CNValue::SetIntegerRange(int32_t from, int32_t to) {
    Clear();
    if (from > to) return true;
    // 64-bit arithmetic: a range that ends at INT32_MAX must not wrap the loop.
    const int64_t count = static_cast<int64_t>(to) - from + 1;
    if (count > UINT32_MAX || !SetArraySize(static_cast<uint32_t>(count))) return false;
    for (uint32_t k = 0; k < m_count; ++k) m_elements[k].PutNumber(static_cast<double>(from + static_cast<int64_t>(k)));
    return true;
}
