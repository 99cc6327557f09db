// The shared steps of the script parsers: reading, recording errors, linking new statements and
// attaching compiled expressions. The grammar rules are in parser_declarations.cpp,
// parser_statements.cpp and parser_control_flow.cpp.
#include "script/parser.h"

#include "script/expression_parser.h"
#include "script/statement.h"
#include "script/tokenizer.h"

CQMParser::CQMParser(CQMTokenizer& tokenizer) : m_tokenizer(tokenizer) {}

void CQMParser::InheritFrom(const CQMParser& creator, CSCStatement* scope) {
    m_scriptObject = creator.m_scriptObject;
    m_function = creator.m_function;
    m_engine = creator.m_engine;
    m_depth = creator.m_depth + 1;
    m_scope = scope;
}

int32_t CQMParser::ReportRuntimeError() {
    ISCEngine* engine = m_scriptObject ? m_scriptObject->GetEngine() : nullptr;
    if (!engine) return 1;
    const CCompilerError& error = m_tokenizer.GetError();
    engine->ReportError(u"Runtime Error",
                        engine->FormatErrorText(error.message.view(), error.line, m_scriptObject->GetObject()).view());
    return 1;
}

bool CQMParser::Read(CToken& t) {
    if (m_tokenizer.GetNextToken(t)) return true;
    // The tokenizer records most lexical errors itself, but not an unclosed block comment.
    m_tokenizer.RaiseError(script::ErrorCode::InvalidToken, t);
    return false;
}

bool CQMParser::Fail(script::ErrorCode code, const CToken& t) {
    m_tokenizer.RaiseError(code, t);
    return false;
}

void CQMParser::Link(CSCStatement& s, CSCStatement* parent) const {
    s.SetParent(parent);
    s.SetFunction(m_function);
    s.SetScriptObject(m_scriptObject);
}

bool CQMParser::ParseTerminated(CExpressionParser& expression, CToken& t, script::TokenKind terminator) {
    if (!expression.ParseExpression(t)) return false;
    if (t.kind != terminator) return Fail(script::ErrorCode::InvalidToken, t);
    return true;
}

int32_t CQMParser::LineOf(int32_t position) const { return m_tokenizer.CountChar(0, position, u'\n'); }

void CQMParser::Attach(CSCExpressionStatement& statement, CExpressionParser& expression) {
    const script::PostfixOrder postfix = expression.ToPostfixOrder();
    statement.SetPositions(expression.GetFirstPosition(), expression.GetLastPosition());
    statement.SetLine(LineOf(expression.GetFirstPosition()));
    statement.SetExpressionOrder(postfix, &m_tokenizer);
}

void CQMParser::Attach(CSCDeclareStatement& statement, CExpressionParser& expression) {
    const script::PostfixOrder postfix = expression.ToPostfixOrder();
    statement.SetPositions(expression.GetFirstPosition(), expression.GetLastPosition());
    statement.SetLine(LineOf(expression.GetFirstPosition()));
    statement.SetInitializerOrder(postfix, &m_tokenizer);
}
