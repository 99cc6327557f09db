// The tokenizer of the bind expression language: names, bracketed and quoted names, literals,
// one- and two-character operators and punctuation. It never reads past the end of the text.
// Not here: which token may follow which (the compiler).
#include "tags/tag_parser_tokenizer.h"

#include "platform/string_format.h"

using platform::String;

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool IsHexDigit(char16_t c) { return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// Letters start names; characters past ASCII count as letters, as a Unicode iswalpha would take
// most of them, without depending on the process locale.
bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c >= 0x80; }

bool IsDelimiter(char16_t c) {
    switch (c) {
        case u'\t':
        case u'\n':
        case u'\r':
        case u' ':
        case u'!':
        case u'"':
        case u'&':
        case u'\'':
        case u'(':
        case u')':
        case u'*':
        case u'+':
        case u',':
        case u'-':
        case u'/':
        case u';':
        case u'<':
        case u'=':
        case u'>':
        case u'{':
        case u'}':
        case u'|':
            return true;
        default:
            return false;
    }
}

bool IsOperatorChar(char16_t c) {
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

// The kind of the two-character operator a then b, or End when they make none.
TAGTOKENKIND TwoCharKind(char16_t a, char16_t b) {
    static constexpr struct {
        char16_t a, b;
        TAGTOKENKIND kind;
    } kPairs[] = {
        {u'+', u'=', TAGTOKENKIND::Assignment}, {u'-', u'=', TAGTOKENKIND::Assignment},
        {u'/', u'=', TAGTOKENKIND::Assignment}, {u'*', u'=', TAGTOKENKIND::Assignment},
        {u'|', u'=', TAGTOKENKIND::Assignment}, {u'&', u'=', TAGTOKENKIND::Assignment},
        {u'=', u'=', TAGTOKENKIND::Operator2},  {u'>', u'=', TAGTOKENKIND::Operator2},
        {u'<', u'=', TAGTOKENKIND::Operator2},  {u'!', u'=', TAGTOKENKIND::Operator2},
        {u'<', u'>', TAGTOKENKIND::Operator2},  {u'&', u'&', TAGTOKENKIND::Operator2},
        {u'|', u'|', TAGTOKENKIND::Operator2},
    };
    for (const auto& pair : kPairs) {
        if (pair.a == a && pair.b == b) return pair.kind;
    }
    return TAGTOKENKIND::End;
}

}  // namespace

void CTagParserTokenizer::Reset(std::u16string_view text) {
    Kept& kept = MakeKept();
    kept.text = String(text);
    m_position = 0;
    m_endedLength = -1;
    kept.error.reset();
}

CTagParserToken& CTagParserTokenizer::GetCurrentToken() { return MakeKept().current; }

void CTagParserTokenizer::EndReading() {
    if (!m_kept || m_endedLength >= 0) return;
    const std::u16string_view t = m_kept->text.view();
    m_kept->current = CTagParserToken();
    if (t.find_first_of(u"\n\t") != std::u16string_view::npos) return;
    m_endedLength = static_cast<int32_t>(t.size());
    // The error record stays; the text goes.
    if (m_kept->error)
        m_kept->text = String();
    else
        m_kept.reset();
}

const CTagParserCompilerError& CTagParserTokenizer::NoError() {
    static const CTagParserCompilerError none;
    return none;
}

bool CTagParserTokenizer::NextToken(CTagParserToken& token) {
    const std::u16string_view t = Text();
    const int32_t n = static_cast<int32_t>(t.size());
    int32_t p = m_position;
    while (p < n && (t[p] == u' ' || t[p] == u'\n' || t[p] == u'\t')) ++p;
    if (p >= n) {
        m_position = n;
        token.Assign(TAGTOKENKIND::End, String(u";"), -1);
        return true;
    }
    const int32_t start = p;
    const char16_t c = t[p];
    auto take = [&](TAGTOKENKIND kind, int32_t end) {
        token.Assign(kind, String(t.substr(static_cast<size_t>(start), static_cast<size_t>(end - start))), start);
        m_position = end;
        return kind != TAGTOKENKIND::Error;
    };

    if (c == u'[') {
        int32_t end = p + 1;
        while (end < n && t[end] != u']') ++end;
        return take(TAGTOKENKIND::Name, end < n ? end + 1 : n);
    }
    if (IsLetter(c) || (!IsDigit(c) && !IsDelimiter(c) && p + 1 < n)) {
        int32_t end = p + 1;
        while (end < n && !IsDelimiter(t[end])) ++end;
        const std::u16string_view name = t.substr(static_cast<size_t>(p), static_cast<size_t>(end - p));
        TAGTOKENKIND kind = TAGTOKENKIND::Name;
        if (name == u"T" || name == u"F" || name == u"TRUE" || name == u"FALSE") {
            kind = TAGTOKENKIND::Bool;
        } else if (tags::IsTagParserKeyword(name)) {
            kind = TAGTOKENKIND::Keyword;
        }
        return take(kind, end);
    }
    if (c == u'0' && p + 2 < n && (t[p + 1] == u'x' || t[p + 1] == u'X') && IsHexDigit(t[p + 2])) {
        int32_t end = p + 2;
        while (end < n && IsHexDigit(t[end])) ++end;
        return take(TAGTOKENKIND::Integer, end);
    }
    if (IsDigit(c)) {
        int32_t end = p;
        while (end < n && IsDigit(t[end])) ++end;
        if (end < n && t[end] == u'.') {
            ++end;
            while (end < n && IsDigit(t[end])) ++end;
            return take(TAGTOKENKIND::Real, end);
        }
        return take(TAGTOKENKIND::Integer, end);
    }
    const char16_t next = p + 1 < n ? t[p + 1] : u'\0';
    if (IsOperatorChar(c)) {
        const TAGTOKENKIND two = TwoCharKind(c, next);
        if (two != TAGTOKENKIND::End) return take(two, p + 2);
        switch (c) {
            case u'=':
                return take(TAGTOKENKIND::Assignment, p + 1);
            case u'|':
                return take(TAGTOKENKIND::BitOr, p + 1);
            case u'&':
                return take(TAGTOKENKIND::BitAnd, p + 1);
            default:
                return take(TAGTOKENKIND::Operator, p + 1);
        }
    }
    if (const TAGTOKENKIND two = TwoCharKind(c, next); two != TAGTOKENKIND::End) return take(two, p + 2);
    if (c == u'\'') {
        const size_t found = t.find(u'\'', static_cast<size_t>(p) + 1);
        if (found == std::u16string_view::npos) {
            token.Assign(TAGTOKENKIND::Error, String(u"End Quotes missing"), start);
            m_position = n;
            return false;
        }
        const int32_t close = static_cast<int32_t>(found);
        token.Assign(TAGTOKENKIND::Name,
                     String(t.substr(static_cast<size_t>(p) + 1, found - static_cast<size_t>(p) - 1)), start);
        m_position = close + 1;
        return true;
    }
    if (c == u'"') {
        int32_t end = p + 1;
        for (;;) {
            if (end >= n) {
                token.Assign(TAGTOKENKIND::Error, String(u"End Quotes missing"), start);
                m_position = n;
                return false;
            }
            if (t[end] == u'"') {
                if (end + 1 < n && t[end + 1] == u'"') {
                    end += 2;  // a doubled quote stands for one and does not end the literal
                    continue;
                }
                return take(TAGTOKENKIND::String, end + 1);
            }
            ++end;
        }
    }
    switch (c) {
        case u'!':
            return take(TAGTOKENKIND::Not, p + 1);
        case u'(':
            return take(TAGTOKENKIND::OpenParen, p + 1);
        case u')':
            return take(TAGTOKENKIND::CloseParen, p + 1);
        case u',':
            return take(TAGTOKENKIND::Comma, p + 1);
        case u'.':
            return take(TAGTOKENKIND::Dot, p + 1);
        case u';':
            return take(TAGTOKENKIND::End, p + 1);
        case u'{':
            return take(TAGTOKENKIND::OpenBrace, p + 1);
        case u'}':
            return take(TAGTOKENKIND::CloseBrace, p + 1);
        default:
            break;
    }
    String message(1, c);
    message += u" Invalid character found";
    token.Assign(TAGTOKENKIND::Error, std::move(message), start);
    m_position = p + 1;
    return false;
}

void CTagParserTokenizer::SetError(int32_t code, const CTagParserToken& token) {
    SetError(code, token, token.GetText().view());
}

void CTagParserTokenizer::SetError(int32_t code, const CTagParserToken& token, std::u16string_view text) {
    int32_t line = 0;
    int32_t column = 0;
    if (code < 0 || code > CTagParserCompilerError::kMaxCode) return;
    GetLineAndColumn(token.GetPosition(), line, column);
    std::unique_ptr<CTagParserCompilerError>& error = MakeKept().error;
    if (!error) error = std::make_unique<CTagParserCompilerError>();
    error->Set(code, line, column, text);
}

void CTagParserTokenizer::GetLineAndColumn(int32_t position, int32_t& line, int32_t& column) const {
    if (m_endedLength >= 0) {
        // One line without tabs: the column is the position.
        line = 1;
        column = (position < 0 || position > m_endedLength) ? m_endedLength : position;
        return;
    }
    const std::u16string_view t = Text();
    const int32_t n = static_cast<int32_t>(t.size());
    const int32_t p = (position < 0 || position > n) ? n : position;
    line = 1;
    int32_t lastFeed = -1;
    for (int32_t i = 0; i <= p && i < n; ++i) {
        if (t[i] == u'\n') {
            ++line;
            lastFeed = i;
        }
    }
    column = lastFeed >= 0 ? p - lastFeed : p;
    for (int32_t i = lastFeed + 1; i < p; ++i) {
        if (t[i] == u'\t') column += 4;
    }
}

String CTagParserTokenizer::GetErrorText() const {
    return platform::Format(u"ERROR: %s Line %d, Col %d", GetError().GetMessage(), GetError().GetLine(),
                            GetError().GetColumn());
}
