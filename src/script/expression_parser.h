// The expression compiler: phase 1 reads one expression by recursive descent into an infix
// list (checking the grammar, marking calls, indexes, `new`, unary and step operators); phase 2
// turns the list into the postfix sequence that the executer runs. Not here: statements, name
// resolution (names stay text until run time) and evaluation.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "script/compiler_error.h"
#include "script/infix_list.h"
#include "script/parser.h"
#include "script/token.h"

namespace script {

// A compiled expression in reverse evaluation order: element 0 is the closing ";" (kind 32,
// position -1) and the last element is the first token to evaluate.
using Postfix = std::vector<CToken>;
// The same sequence as places of tokens that the expression parser holds.
using PostfixOrder = std::span<const CToken* const>;

// The priority of an operator text, or false when the text is no operator of the table.
bool OperatorPriority(std::u16string_view text, int& priority);

}  // namespace script

class CExpressionParser : public CQMParser {
public:
    // Nested operands ("(", calls, member calls, unary groups) deeper than this are an error.
    static constexpr int kMaxNesting = 256;

    explicit CExpressionParser(CQMTokenizer& tokenizer, ISCTreeObject* scriptObject = nullptr);
    ~CExpressionParser() override;

    // The parser's entry is phase 1.
    bool Parse(CToken& token) override { return ParseExpression(token); }

    // Adds a copy of a token at the end of the infix list: the expression's first token, and the
    // tokens that statement parsers make up ("=", "new", ...).
    void Append(const CToken& token) { m_infix.push_back(token); }

    // Phase 1. `token` holds the expression's first token, already appended. True: `token` is
    // the terminator (")", "]", "," or ";"), appended too. False: an error has been recorded.
    bool ParseExpression(CToken& token);

    // Phase 2; consumes the infix list and always succeeds. An expression without any positioned
    // token leaves the first position at INT32_MAX and the last at INT32_MIN.
    bool ToPostfix();
    // Phase 2 without a list of its own: the sequence as places of the parser's tokens, for a
    // store that copies them (PackedPostfix). Valid until the parser is next used or ends.
    script::PostfixOrder ToPostfixOrder();

    const script::InfixList& GetInfix() const { return m_infix; }
    const script::Postfix& GetPostfix() const { return m_postfix; }
    // Hands the postfix sequence over; the parser's own is empty afterwards.
    script::Postfix TakePostfix() {
        script::Postfix taken;
        taken.swap(m_postfix);
        return taken;
    }
    int32_t GetFirstPosition() const { return m_firstPosition; }
    int32_t GetLastPosition() const { return m_lastPosition; }

private:
    // ParseOperand counts the nesting and runs the operand rules of ParseOperandRules.
    bool ParseOperand(CToken& t);
    bool ParseOperandRules(CToken& t);
    bool ParseUnary(CToken& t);
    bool ParseArguments(CToken& t);
    bool ParseArgumentList(CToken& t, script::TokenKind closer);
    bool FinishList(CToken& t);
    bool ParseCreation(CToken& t);

    // "read" of the rules; the result is the tokenizer's (false for a lexical error, which the
    // rules then meet as a token of kind 66).
    bool Read(CToken& t);
    void ApplyWithPrefix(CToken& t) const;
    void AppendEmptyArgument();

    script::InfixList m_infix;
    script::Postfix m_postfix;
    int32_t m_lastPosition = std::numeric_limits<int32_t>::min();
    int32_t m_firstPosition = std::numeric_limits<int32_t>::max();
    int m_depth = 0;
};
