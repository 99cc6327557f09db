// Script colouring from the tokenizer's tokens and the gaps between them.
#include "script/debugger/script_colouring.h"

#include <algorithm>

#include "script/tokenizer.h"

namespace script {

namespace {

using platform::ScriptStyle;
using platform::ScriptStyleSpan;

ScriptStyle TokenStyle(const CToken& token) {
    switch (token.kind) {
        case TokenKind::Keyword:
            return token.text == u"null" ? ScriptStyle::LiteralWord : ScriptStyle::Keyword;
        case TokenKind::New:
        case TokenKind::Delete:
        case TokenKind::ArrayList:
            return ScriptStyle::Keyword;
        case TokenKind::Bool:
            return ScriptStyle::LiteralWord;
        case TokenKind::Literal:
            return ScriptStyle::String;
        case TokenKind::Integer:
        case TokenKind::Real:
            return ScriptStyle::Number;
        case TokenKind::Arithmetic:
        case TokenKind::Comparison:
        case TokenKind::Assignment:
        case TokenKind::Not:
        case TokenKind::Ampersand:
        case TokenKind::Bar:
            return ScriptStyle::Operator;
        default:
            return ScriptStyle::Plain;
    }
}

void Add(std::vector<ScriptStyleSpan>& spans, int32_t start, int32_t end, ScriptStyle style) {
    if (end <= start || style == ScriptStyle::Plain) return;
    if (!spans.empty() && spans.back().style == style && spans.back().start + spans.back().length == start) {
        spans.back().length += end - start;
        return;
    }
    spans.push_back({start, end - start, style});
}

// Between two tokens the tokenizer skips only blanks and comments: each comment runs from its
// first non-blank character to the last non-blank one before the next token.
void AddGap(std::vector<ScriptStyleSpan>& spans, const CQMTokenizer& tokens, int32_t start, int32_t end) {
    auto blank = [&](int32_t i) {
        const char16_t c = tokens.CharAt(i);
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
    };
    while (start < end && blank(start)) ++start;
    while (end > start && blank(end - 1)) --end;
    Add(spans, start, end, ScriptStyle::Comment);
}

}  // namespace

std::vector<ScriptStyleSpan> ColourScript(const platform::String& text) {
    std::vector<ScriptStyleSpan> spans;
    CQMTokenizer tokens;
    tokens.SetSource(text);
    const int32_t length = tokens.GetSourceLength();
    int32_t done = 0;  // everything before this is coloured
    CToken token;
    for (;;) {
        const bool ok = tokens.GetNextToken(token);
        if (token.kind == TokenKind::End) {
            AddGap(spans, tokens, done, length);
            break;
        }
        if (!ok) {
            AddGap(spans, tokens, done, token.position);
            // An open block comment runs to the end; any other unreadable character stays plain.
            if (tokens.CharAt(token.position) == u'/' && tokens.CharAt(token.position + 1) == u'*') {
                Add(spans, token.position, length, ScriptStyle::Comment);
                break;
            }
            done = token.position + 1;
            tokens.SetPosition(done);
            continue;
        }
        const int32_t end = std::max(tokens.GetPosition(), token.position + 1);
        AddGap(spans, tokens, done, token.position);
        Add(spans, token.position, end, TokenStyle(token));
        done = end;
        if (done >= length) break;
    }
    return spans;
}

}  // namespace script
