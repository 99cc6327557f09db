// The script tokenizer: the lexical rules of the language, the word tables and the error line.
// Every read writes into the caller's token, reusing its text buffer, so a compile allocates
// nothing per token beyond texts that outgrow it. Not here: grammar and postfix conversion.
#include "script/tokenizer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "core/value.h"
#include "script/char_class.h"
#include "script/token_text.h"

using platform::String;
using script::ErrorCode;
using script::TokenKind;

namespace {

constexpr int32_t kPlainNameLimit = 64;
constexpr int32_t kDottedNameLimit = 128;

constexpr std::array<std::u16string_view, 20> kKeywords{
    u"var", u"function", u"null", u"event", u"if",     u"else", u"for",   u"continue", u"break", u"return",
    u"new", u"delete",   u"c",    u"this",  u"parent", u"with", u"while", u"switch",   u"case",  u"default",
};

// The ASCII classes that every read asks for, one table look-up each; beyond ASCII, names follow
// the character database.
enum AsciiClass : uint8_t { kBlank = 1, kNameChar = 2 };

constexpr std::array<uint8_t, 128> kAsciiClasses = [] {
    std::array<uint8_t, 128> table{};
    for (const char16_t c : std::u16string_view(u" \n\t\r")) table[c] = kBlank;
    for (char16_t c = 0; c < 128; ++c) {
        const bool letter = (c | 0x20) >= u'a' && (c | 0x20) <= u'z';
        if (c == u'_' || letter || (c >= u'0' && c <= u'9')) table[c] |= kNameChar;
    }
    return table;
}();

constexpr bool IsBlank(char16_t c) { return c < 128 && (kAsciiClasses[c] & kBlank) != 0; }

bool IsNameChar(char16_t c) {
    if (c < 128) return (kAsciiClasses[c] & kNameChar) != 0;
    return script::IsLetterOrDigit(c);
}

// The keywords that begin with each ASCII unit, as bits of their places in kKeywords: a name is
// compared only with the few words of its first unit.
static_assert(kKeywords.size() <= 32);
constexpr std::array<uint32_t, 128> kKeywordsByFirstUnit = [] {
    std::array<uint32_t, 128> table{};
    for (size_t i = 0; i < kKeywords.size(); ++i) table[kKeywords[i][0]] |= uint32_t{1} << i;
    return table;
}();

// The kind of a name that stands alone: boolean literal, one of the keyword kinds, or a name.
// The words as views of known length: every name read is compared with them.
TokenKind ClassifyWord(std::u16string_view text) {
    using namespace std::string_view_literals;
    if (text.empty()) return TokenKind::Name;
    if (text[0] == u'T' || text[0] == u'F') {
        if (text == u"T"sv || text == u"F"sv || text == u"TRUE"sv || text == u"FALSE"sv) return TokenKind::Bool;
    }
    if (!CQMTokenizer::IsKeyword(text)) return TokenKind::Name;
    if (text == u"c"sv) return TokenKind::ArrayList;
    if (text == u"new"sv) return TokenKind::New;
    if (text == u"delete"sv) return TokenKind::Delete;
    return TokenKind::Keyword;
}

// The text of an operator or punctuation token: one or two units into the token's own buffer,
// which the tokens before it have given room enough.
void SetUnits(CToken& token, char16_t first, char16_t second = 0) {
    std::u16string& text = token.text.str();
    text.clear();
    text.push_back(first);
    if (second) text.push_back(second);
}

TokenKind SingleCharKind(char16_t c) {
    switch (c) {
        case u',':
            return TokenKind::Comma;
        case u':':
            return TokenKind::Colon;
        case u'{':
            return TokenKind::OpenBrace;
        case u'}':
            return TokenKind::CloseBrace;
        case u'[':
            return TokenKind::OpenBracket;
        case u']':
            return TokenKind::CloseBracket;
        case u'(':
            return TokenKind::OpenParen;
        case u')':
            return TokenKind::CloseParen;
        case u';':
            return TokenKind::Semicolon;
        case u'!':
            return TokenKind::Not;
        case u'.':
            return TokenKind::Dot;
        default:
            return TokenKind::Error;
    }
}

}  // namespace

void CQMTokenizer::SetSource(String text) {
    m_source = std::move(text);
    m_length = static_cast<int32_t>(
        std::min<size_t>(m_source.str().size(), static_cast<size_t>(std::numeric_limits<int32_t>::max())));
    // Gathered in a buffer of the thread and copied, so the index is one allocation of its exact
    // size, not a doubling per line.
    thread_local std::vector<int32_t> t_newlines;
    std::vector<int32_t>& found = t_newlines;
    found.clear();
    const char16_t* s = m_source.str().data();
    // Four units at a time past those without a newline (a unit of four is 0 after the xor).
    constexpr uint64_t kLow = 0x0001000100010001;
    constexpr uint64_t kHigh = 0x8000800080008000;
    int32_t i = 0;
    while (i < m_length) {
        if (i + 4 <= m_length) {
            uint64_t units;
            std::memcpy(&units, s + i, sizeof units);
            units ^= kLow * u'\n';
            if (((units - kLow) & ~units & kHigh) == 0) {
                i += 4;
                continue;
            }
        }
        if (s[i] == u'\n') found.push_back(i);
        ++i;
    }
    m_newlines.assign(found.begin(), found.end());
    // A huge text does not leave its buffer behind for the thread's life.
    constexpr size_t kKeptLines = 4096;
    if (found.capacity() > kKeptLines) std::vector<int32_t>().swap(found);
    m_lineLength = m_length;
    m_position = 0;
    m_loopDepth = 0;
    m_switchDepth = 0;
    RaiseError(ErrorCode::None, CToken());
}

void CQMTokenizer::ReleaseSource() {
    // Swapped out: an empty text assigned would keep the buffer.
    std::u16string().swap(m_source.str());
    m_length = 0;
    m_position = 0;
}

void CQMTokenizer::SetPosition(int32_t position) { m_position = std::clamp(position, 0, m_length); }

const String& CQMTokenizer::GetInnermostWith() const {
    static const String kNone;
    return m_withStack.empty() ? kNone : m_withStack.back();
}

void CQMTokenizer::RaiseError(ErrorCode code, const CToken& token) {
    // The newlines up to and including the token's first character; a position from another
    // source (a run-time token after a later compile) is clipped to this one.
    const int32_t line = token.position < 0 ? 1 : 1 + CountChar(0, token.position + 1, u'\n');
    // Filled in place: every compile starts by clearing the record, and a new one would allocate
    // its message each time.
    m_error.code = static_cast<int32_t>(code);
    m_error.line = line;
    m_error.SetMessage(token.text.view());
}

bool CQMTokenizer::AtEnd() const {
    const char16_t* s = m_source.str().data();
    for (int32_t i = std::max(m_position, 0); i < m_length; ++i) {
        if (!IsBlank(s[i])) return false;
    }
    return true;
}

int32_t CQMTokenizer::CountChar(int32_t from, int32_t count, char16_t ch) const {
    if (ch == u'\n') {
        // Every compiled statement asks for its line: counting from the start each time made a
        // compile quadratic in the script's length. Clipped to the text the index was made of,
        // which a released source still answers for.
        const int64_t first = std::clamp<int64_t>(from, 0, m_lineLength);
        const int64_t last = std::clamp<int64_t>(static_cast<int64_t>(from) + count, first, m_lineLength);
        const auto begin = std::lower_bound(m_newlines.begin(), m_newlines.end(), first);
        const auto end = std::lower_bound(begin, m_newlines.end(), last);
        return static_cast<int32_t>(end - begin);
    }
    const int64_t first = std::clamp<int64_t>(from, 0, m_length);
    const int64_t last = std::clamp<int64_t>(static_cast<int64_t>(from) + count, first, m_length);
    const char16_t* s = m_source.str().data();
    return static_cast<int32_t>(std::count(s + first, s + last, ch));
}

bool CQMTokenizer::IsKeyword(std::u16string_view text) {
    if (text.empty() || text[0] >= kKeywordsByFirstUnit.size()) return false;
    for (uint32_t words = kKeywordsByFirstUnit[text[0]]; words != 0; words &= words - 1) {
        if (kKeywords[static_cast<size_t>(std::countr_zero(words))] == text) return true;
    }
    return false;
}

bool CQMTokenizer::IsOperatorChar(char16_t c) {
    switch (c) {
        case u'&':
        case u'*':
        case u'+':
        case u'-':
        case u'/':
        case u'<':
        case u'=':
        case u'>':
        case u'|':
            return true;
        default:
            return false;
    }
}

bool CQMTokenizer::IsTwoCharOperator(std::u16string_view text) {
    if (text.size() != 2) return false;
    const char16_t a = text[0], b = text[1];
    if (b == u'=')
        return a == u'+' || a == u'-' || a == u'/' || a == u'*' || a == u'=' || a == u'>' || a == u'<' || a == u'!' ||
               a == u'|' || a == u'&';
    return (a == u'<' && b == u'>') || (a == u'&' && b == u'&') || (a == u'|' && b == u'|');
}

bool CQMTokenizer::IsAssignOperator(std::u16string_view text) {
    if (text == u"=") return true;
    if (text.size() != 2 || text[1] != u'=') return false;
    const char16_t a = text[0];
    return a == u'+' || a == u'-' || a == u'/' || a == u'*' || a == u'|' || a == u'&';
}

void CQMTokenizer::SetText(CToken& token, int32_t from, int32_t to) const {
    script::AssignTokenText(token.text.str(), {m_source.str().data() + from, static_cast<size_t>(to - from)});
}

bool CQMTokenizer::LexicalError(CToken& token, std::u16string_view description) {
    token.kind = TokenKind::Error;
    token.text.str().assign(description);
    RaiseError(ErrorCode::InvalidToken, token);
    return false;
}

bool CQMTokenizer::GetNextToken(CToken& token) {
    const char16_t* s = m_source.str().data();
    int32_t p = std::max(m_position, 0);
    for (;;) {
        while (p < m_length && IsBlank(s[p])) ++p;
        if (p >= m_length) {
            token.kind = TokenKind::End;
            token.text.Empty();
            token.position = -1;
            return true;
        }
        // Comments are skipped here and the search for the next token starts again after them.
        if (s[p] == u'/' && p + 1 < m_length && s[p + 1] == u'/') {
            while (p < m_length && s[p] != u'\n') ++p;
            if (p < m_length) ++p;
            continue;
        }
        if (s[p] == u'/' && p + 1 < m_length && s[p + 1] == u'*') {
            // From the star of the opening pair, so that slash, star, slash is a whole comment.
            int32_t q = p + 1;
            while (q + 1 < m_length && !(s[q] == u'*' && s[q + 1] == u'/')) ++q;
            if (q + 1 < m_length) {
                p = q + 2;
                continue;
            }
            m_position = m_length - 1;
            token.kind = TokenKind::Error;
            token.text.Empty();
            token.position = p;
            return false;
        }
        break;
    }

    m_position = p;
    token.position = p;
    const char16_t c = s[p];
    const char16_t next = CharAt(p + 1);

    if (c == u'_' || script::IsLetter(c)) return ReadName(token, p + 1, TokenKind::Name, true);
    if (c == u':' && next == u':' && script::IsLetter(CharAt(p + 2))) {
        return ReadName(token, p + 2, TokenKind::Name, false);
    }
    if (c == u'.' && script::IsLetter(next)) return ReadName(token, p + 1, TokenKind::Member, false);

    if (c == u'0' && (next == u'x' || next == u'X') && script::IsHexDigit(CharAt(p + 2))) {
        int32_t q = p + 2;
        while (q < m_length && script::IsHexDigit(s[q])) ++q;
        token.kind = TokenKind::Integer;
        SetText(token, p, q);
        m_position = q;
        return true;
    }
    if (script::IsDecimalDigit(c)) {
        int32_t q = p;
        while (q < m_length && script::IsDecimalDigit(s[q])) ++q;
        token.kind = TokenKind::Integer;
        if (q < m_length && s[q] == u'.') {
            ++q;
            while (q < m_length && script::IsDecimalDigit(s[q])) ++q;
            token.kind = TokenKind::Real;
        }
        SetText(token, p, q);
        m_position = q;
        return true;
    }

    if (IsOperatorChar(c)) {
        const char16_t pair[2] = {c, next};
        const std::u16string_view two(pair, 2);
        if (IsTwoCharOperator(two)) {
            token.kind = IsAssignOperator(two) ? TokenKind::Assignment : TokenKind::Comparison;
            SetUnits(token, c, next);
            m_position = p + 2;
            return true;
        }
        switch (c) {
            case u'<':
            case u'>':
                token.kind = TokenKind::Comparison;
                break;
            case u'=':
                token.kind = TokenKind::Assignment;
                break;
            case u'|':
                token.kind = TokenKind::Bar;
                break;
            case u'&':
                token.kind = TokenKind::Ampersand;
                break;
            default:
                token.kind = TokenKind::Arithmetic;
                break;
        }
        SetUnits(token, c);
        m_position = p + 1;
        return true;
    }
    if (c == u'!' && next == u'=') {
        token.kind = TokenKind::Comparison;
        SetUnits(token, u'!', u'=');
        m_position = p + 2;
        return true;
    }

    if (c == u'\'') {
        // No escapes: the unit after the quote is the constant, whatever it is.
        char16_t digits[8];
        int n = 0;
        unsigned code = next;
        do {
            digits[n++] = static_cast<char16_t>(u'0' + code % 10);
            code /= 10;
        } while (code != 0);
        std::reverse(digits, digits + n);
        token.kind = TokenKind::Integer;
        token.text.str().assign(digits, static_cast<size_t>(n));
        // The constant always takes three units; at the end of the text, only what is left.
        m_position = std::min(p + 3, m_length);
        if (CharAt(p + 2) != u'\'') return LexicalError(token, u"Invalid Character constant");
        return true;
    }
    if (c == u'"') return ReadString(token);
    if (c == u'#') return ReadHashLiteral(token);

    const TokenKind single = SingleCharKind(c);
    m_position = p + 1;
    if (single != TokenKind::Error) {
        token.kind = single;
        SetUnits(token, c);
        return true;
    }
    std::u16string description(1, c);
    description += u" Invalid character found";
    return LexicalError(token, description);
}

bool CQMTokenizer::ReadName(CToken& token, int32_t scanFrom, TokenKind fixedKind, bool classify) {
    const char16_t* s = m_source.str().data();
    const int32_t p = token.position;
    int32_t q = scanFrom;
    bool dotted = false;
    for (;;) {
        while (q < m_length && IsNameChar(s[q])) ++q;
        if (q < m_length && s[q] == u'.') {
            // A dot belongs to the name only when a name character follows it.
            if (q + 1 < m_length && IsNameChar(s[q + 1])) {
                dotted = true;
                ++q;
                continue;
            }
        }
        break;
    }
    m_position = q;
    const int32_t length = q - p;
    // Member names count as dotted: they begin with their dot.
    if (dotted || fixedKind == TokenKind::Member) {
        if (length > kDottedNameLimit) return LexicalError(token, u"Variable name exceeds 128 characters");
    } else if (length > kPlainNameLimit) {
        return LexicalError(token, u"Variable name exceeds 64 characters");
    }
    SetText(token, p, q);
    token.kind = classify ? ClassifyWord(token.text.view()) : fixedKind;
    return true;
}

bool CQMTokenizer::ReadString(CToken& token) {
    const char16_t* s = m_source.str().data();
    const int32_t p = token.position;
    std::u16string& text = token.text.str();
    text.assign(1, u'"');
    int32_t q = p + 1;
    int32_t runStart = q;
    for (;;) {
        if (q >= m_length) {
            m_position = m_length - 1;
            return LexicalError(token, u"End Quotes missing");
        }
        if (s[q] != u'"') {
            ++q;
            continue;
        }
        if (q + 1 < m_length && s[q + 1] == u'"') {
            // A doubled quote stands for one quote of the text.
            text.append(s + runStart, static_cast<size_t>(q + 1 - runStart));
            q += 2;
            runStart = q;
            continue;
        }
        text.append(s + runStart, static_cast<size_t>(q + 1 - runStart));
        m_position = q + 1;
        token.kind = TokenKind::Literal;
        return true;
    }
}

bool CQMTokenizer::ReadHashLiteral(CToken& token) {
    const char16_t* s = m_source.str().data();
    const int32_t p = token.position;
    int32_t q = p + 1;
    // Of a run of "#" characters the last one closes.
    while (q < m_length && !(s[q] == u'#' && (q + 1 >= m_length || s[q + 1] != u'#'))) ++q;
    if (q >= m_length) {
        m_position = m_length - 1;
        return LexicalError(token, u"End # missing");
    }
    m_position = q + 1;
    SetText(token, p, q + 1);
    token.kind = TokenKind::Literal;
    if (!CNValue::IsValueLiteral(token.text.view())) return LexicalError(token, u"Check the # token usage");
    return true;
}
