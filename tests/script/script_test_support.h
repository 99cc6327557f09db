// Shared pieces of the script compiler tests: tokens as comparable records, a lexer loop over a
// whole text, and one expression compiled the way the statement parsers do it.
// Not a test framework: just what several test files of this folder need.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/string.h"
#include "script/expression_parser.h"
#include "script/tokenizer.h"

namespace script_test {

struct Tok {
    int kind;
    std::u16string text;
    int position;
    friend bool operator==(const Tok&, const Tok&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Tok& t) {
        return os << "{" << t.kind << ", \"" << platform::Utf16ToUtf8(t.text) << "\", " << t.position << "}";
    }
};

inline Tok ToTok(const CToken& t) { return Tok{static_cast<int>(t.kind), t.text.str(), t.position}; }

// Every token up to the end token (not included) or the first failed read (included).
inline std::vector<Tok> Lex(CQMTokenizer& tokenizer, const std::u16string& source) {
    tokenizer.SetSource(platform::String(source));
    std::vector<Tok> out;
    CToken t;
    for (int guard = 0; guard < 10000; ++guard) {
        const bool ok = tokenizer.GetNextToken(t);
        if (ok && t.kind == script::TokenKind::End) break;
        out.push_back(ToTok(t));
        if (!ok) break;
    }
    return out;
}

// A postfix token by text and kind, without its position.
struct Post {
    std::u16string text;
    int kind;
    friend bool operator==(const Post&, const Post&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Post& p) {
        return os << "\"" << platform::Utf16ToUtf8(p.text) << "\"[" << p.kind << "]";
    }
};

struct Compiled {
    bool ok = false;
    Tok terminator{};
    std::vector<Post> postfix;  // in evaluation order, the closing ";" last
    CCompilerError error;
    int32_t first = 0;
    int32_t last = 0;
};

// Reads the first token, appends it, parses and converts, as a statement parser would; the
// `with` names are open around the expression, outermost first.
inline Compiled CompileExpression(CQMTokenizer& tokenizer, const std::u16string& source,
                                  const std::vector<std::u16string>& withNames = {}) {
    tokenizer.SetSource(platform::String(source));
    for (const auto& name : withNames) tokenizer.PushWith(platform::String(name));
    Compiled result;
    CExpressionParser parser(tokenizer);
    CToken t;
    tokenizer.GetNextToken(t);
    parser.Append(t);
    result.ok = parser.ParseExpression(t);
    result.terminator = ToTok(t);
    result.error = tokenizer.GetError();
    if (result.ok) {
        parser.ToPostfix();
        const script::Postfix& p = parser.GetPostfix();
        for (auto it = p.rbegin(); it != p.rend(); ++it)
            result.postfix.push_back(Post{it->text.str(), static_cast<int>(it->kind)});
        result.first = parser.GetFirstPosition();
        result.last = parser.GetLastPosition();
    }
    for (size_t i = 0; i < withNames.size(); ++i) tokenizer.PopWith();
    return result;
}

}  // namespace script_test
