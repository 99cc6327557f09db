// The statement parser: blocks, var, return, break, continue, braces and expression statements;
// if, while, for, with and switch go to parser_control_flow.cpp with the loop and switch depths
// raised around them. Not here: functions and object-level declarations.
#include "script/parser_statements.h"

#include "script/expression_parser.h"
#include "script/parser_control_flow.h"
#include "script/parser_declarations.h"
#include "script/statement.h"
#include "script/tokenizer.h"

using platform::String;
using script::ErrorCode;
using script::TokenKind;

namespace {

// Raises one of the tokenizer's depths for the life of a nested parser, whatever its result.
class DepthRaise {
public:
    DepthRaise(CQMTokenizer& tokenizer, bool loop) : m_tokenizer(tokenizer), m_loop(loop) {
        if (m_loop)
            m_tokenizer.IncrementLoopDepth();
        else
            m_tokenizer.IncrementSwitchDepth();
    }
    ~DepthRaise() {
        if (m_loop)
            m_tokenizer.DecrementLoopDepth();
        else
            m_tokenizer.DecrementSwitchDepth();
    }
    DepthRaise(const DepthRaise&) = delete;
    DepthRaise& operator=(const DepthRaise&) = delete;

private:
    CQMTokenizer& m_tokenizer;
    bool m_loop;
};

template <typename Parser>
bool RunNested(const CQMParser& creator, CSCStatement* scope, CToken& t) {
    Parser parser(creator.GetTokenizer());
    parser.InheritFrom(creator, scope);
    return parser.Parse(t);
}

}  // namespace

// block: { statement } "}"
bool CMetaParser::ParseBlock(CToken& t) {
    for (;;) {
        // Reported at the last token read: the error has no token text, only its line.
        if (m_tokenizer.AtEnd()) return Fail(ErrorCode::UnexpectedEnd, t);
        const int32_t previous = t.position;
        if (!Read(t)) return false;
        // The text ends in a comment: the same end inside a block, on the last real token's line.
        if (t.kind == TokenKind::End) return Fail(ErrorCode::UnexpectedEnd, CToken(TokenKind::End, String(), previous));
        if (t.kind == TokenKind::CloseBrace) return true;
        // The switch parser turns these marks back into its labels.
        if (t.text == u"case") {
            t.text = String(u"case#");
            return false;
        }
        if (t.text == u"default") {
            t.text = String(u"default#");
            return false;
        }
        if (!ParseStatement(t)) return false;
    }
}

bool CMetaParser::ParseStatement(CToken& t) {
    if (GetDepth() >= kMaxStatementNesting) return Fail(ErrorCode::InvalidToken, t);
    switch (t.kind) {
        case TokenKind::Semicolon:
        case TokenKind::CloseBrace:
            return true;
        case TokenKind::OpenBrace:
            return ParseBrace(t);
        case TokenKind::Keyword:
            if (t.text == u"var") {
                if (!Read(t)) return false;
                return RunNested<CVariableParser>(*this, m_scope, t);
            }
            if (t.text == u"return") return ParseReturn(t);
            if (t.text == u"break") return ParseJump(t, true);
            if (t.text == u"continue") return ParseJump(t, false);
            if (t.text == u"switch") {
                DepthRaise raise(m_tokenizer, false);
                return RunNested<CSwitchCaseParser>(*this, m_scope, t);
            }
            if (t.text == u"if" || t.text == u"while" || t.text == u"for" || t.text == u"with") return ParseControl(t);
            return ParseExpressionStatement(t);
        default:
            return ParseExpressionStatement(t);
    }
}

bool CMetaParser::ParseControl(CToken& t) {
    const String keyword = t.text;
    if (!Read(t)) return false;
    if (keyword == u"if") return RunNested<CIfParser>(*this, m_scope, t);
    if (keyword == u"with") return RunNested<CWithParser>(*this, m_scope, t);
    DepthRaise raise(m_tokenizer, true);
    if (keyword == u"while") return RunNested<CWhileParser>(*this, m_scope, t);
    return RunNested<CForParser>(*this, m_scope, t);
}

// return expression ";"
bool CMetaParser::ParseReturn(CToken& t) {
    if (!Read(t)) return false;
    CExpressionParser expression(m_tokenizer, m_scriptObject);
    expression.Append(t);
    if (!ParseTerminated(expression, t, TokenKind::Semicolon)) return false;
    auto* statement = NewStatement<CSCReturnStatement>(m_scope);
    statement->SetText1(t.text);
    m_scope->AddChild(statement);
    Attach(*statement, expression);
    return true;
}

// break ";" | continue ";"
bool CMetaParser::ParseJump(CToken& t, bool isBreak) {
    const int32_t position = t.position;
    if (!Read(t)) return false;
    if (t.kind != TokenKind::Semicolon) return Fail(ErrorCode::MissingSemicolon, t);
    CSCStatement* statement = nullptr;
    if (isBreak) {
        if (m_tokenizer.GetLoopDepth() <= 0 && m_tokenizer.GetSwitchDepth() <= 0)
            return Fail(ErrorCode::IllegalBreak, t);
        statement = NewStatement<CSCBreakStatement>(m_scope);
    } else {
        if (m_tokenizer.GetLoopDepth() <= 0) return Fail(ErrorCode::IllegalContinue, t);
        statement = NewStatement<CSCContinueStatement>(m_scope);
        statement->SetText2(m_scope->GetText2() + u".Brace");
    }
    statement->SetText1(u";");
    statement->SetPositions(position, position);
    statement->SetLine(LineOf(position));
    m_scope->AddChild(statement);
    return true;
}

// "{" { statement } "}" with a scope of its own
bool CMetaParser::ParseBrace(CToken& t) {
    auto* brace = NewStatement<CSCBraceStatement>(m_scope);
    brace->SetText1(u"{");
    brace->SetPositions(-1, -1);
    brace->SetLine(-1);
    m_scope->AddChild(brace);
    CMetaParser block(m_tokenizer);
    block.InheritFrom(*this, brace);
    return block.ParseBlock(t);
}

// expression ";"
bool CMetaParser::ParseExpressionStatement(CToken& t) {
    CExpressionParser expression(m_tokenizer, m_scriptObject);
    expression.Append(t);
    if (!ParseTerminated(expression, t, TokenKind::Semicolon)) return false;
    auto* statement = NewStatement<CSCExpressionStatement>(m_scope);
    statement->LeaveResultUnset();
    statement->SetText1(t.text);
    m_scope->AddChild(statement);
    Attach(*statement, expression);
    return true;
}
