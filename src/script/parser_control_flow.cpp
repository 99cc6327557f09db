// The control-flow parsers: while, for, if chains, with and switch. Each builds its statement,
// compiles its conditions and steps and parses its bodies with the statement parser.
// Not here: the loop and switch depths, which the statement parser raises around these.
#include "script/parser_control_flow.h"

#include "script/expression_parser.h"
#include "script/parser_declarations.h"
#include "script/parser_statements.h"
#include "script/statement.h"
#include "script/tokenizer.h"

using platform::String;
using script::ErrorCode;
using script::TokenKind;

namespace {

bool IsLiteral(const CToken& t) {
    return t.kind == TokenKind::Literal || t.kind == TokenKind::Bool || t.kind == TokenKind::Integer ||
           t.kind == TokenKind::Real;
}

}  // namespace

bool CControlParser::ParseBody(CToken& t, CSCStatement* statement, bool readFirst) {
    if (readFirst && !Read(t)) return false;
    if (t.kind == TokenKind::CloseBrace) return Fail(ErrorCode::MissingOpenBrace, t);
    CMetaParser body(m_tokenizer);
    body.InheritFrom(*this, statement);
    if (t.kind == TokenKind::OpenBrace) return body.ParseBlock(t);
    return body.ParseStatement(t);
}

// while "(" expression ")" body
bool CWhileParser::Parse(CToken& t) {
    if (t.kind != TokenKind::OpenParen) return Fail(ErrorCode::InvalidToken, t);
    if (!Read(t)) return false;
    CExpressionParser expression(m_tokenizer, m_scriptObject);
    expression.Append(t);
    if (!ParseTerminated(expression, t, TokenKind::CloseParen)) return false;

    CSCStatement* parent = m_scope ? m_scope : m_function;
    m_while = NewStatement<CSCWhileStatement>(parent);
    m_while->SetText1(u"while");
    parent->AddChild(m_while);
    auto* condition = NewStatement<CSCExpressionStatement>(m_while);
    condition->SetText1(u"while-condition");
    m_while->SetCondition(condition);
    Attach(*condition, expression);

    return ParseBody(t, m_while, true);
}

// for "(" [ var declarators | expression ] ";" [ expression ] ";" [ expression ] ")" body
bool CForParser::Parse(CToken& t) {
    if (t.kind != TokenKind::OpenParen) return Fail(ErrorCode::InvalidToken, t);
    CSCStatement* parent = m_scope ? m_scope : m_function;
    m_for = NewStatement<CSCForStatement>(parent);
    m_for->SetText1(u"for");
    parent->AddChild(m_for);
    if (!Read(t)) return false;

    // Initialisation: declarations or one expression, kept in the initialisation list.
    if (t.text == u"var") {
        if (!Read(t)) return false;
        CVariableParser declarations(m_tokenizer);
        declarations.InheritFrom(*this, m_for);
        declarations.SetForInitialisation(m_for);
        if (!declarations.Parse(t)) return false;
    } else if (t.kind != TokenKind::Semicolon) {
        CExpressionParser expression(m_tokenizer, m_scriptObject);
        expression.Append(t);
        if (!ParseTerminated(expression, t, TokenKind::Semicolon)) return false;
        auto* init = NewStatement<CSCExpressionStatement>(m_for);
        init->SetText1(u"for-condition");
        m_for->AddInit(init);
        Attach(*init, expression);
    }

    // Condition; none: the loop runs until break, return or a failure.
    if (!Read(t)) return false;
    if (t.kind != TokenKind::Semicolon) {
        CExpressionParser expression(m_tokenizer, m_scriptObject);
        expression.Append(t);
        if (!ParseTerminated(expression, t, TokenKind::Semicolon)) return false;
        auto* condition = NewStatement<CSCExpressionStatement>(m_for);
        condition->SetText1(t.text);
        m_for->SetCondition(condition);
        Attach(*condition, expression);
    }

    // Step.
    if (!Read(t)) return false;
    if (t.kind != TokenKind::CloseParen) {
        CExpressionParser expression(m_tokenizer, m_scriptObject);
        expression.Append(t);
        if (!ParseTerminated(expression, t, TokenKind::CloseParen)) return false;
        auto* step = NewStatement<CSCExpressionStatement>(m_for);
        // Like a statement of its own, nobody reads a step's value.
        step->LeaveResultUnset();
        step->SetText1(u"for-condition");
        m_for->AddStep(step);
        Attach(*step, expression);
    }

    return ParseBody(t, m_for, true);
}

// if "(" expression ")" body { else if "(" expression ")" body } [ else body ]
bool CIfParser::Parse(CToken& t) {
    CSCStatement* parent = m_scope ? m_scope : m_function;
    m_chain = NewStatement<CSCIfElseIfStatement>(parent);
    m_chain->SetText1(u"IfElseIf");
    parent->AddChild(m_chain);

    for (;;) {
        if (!ParseBranch(t)) return false;
        // One token of look-ahead for "else", given back when it is something else.
        const int32_t position = m_tokenizer.GetPosition();
        m_tokenizer.GetNextToken(t);
        if (t.text != u"else") {
            m_tokenizer.SetPosition(position);
            return true;
        }
        if (!Read(t)) return false;
        if (t.text != u"if") break;
        if (!Read(t)) return false;
    }

    m_branch = NewStatement<CSCIfStatement>(m_chain);
    m_branch->SetText1(u"else");
    m_chain->AddChild(m_branch);
    return ParseBody(t, m_branch, false);
}

// "(" expression ")" body, for `if` and `else if`
bool CIfParser::ParseBranch(CToken& t) {
    if (t.kind != TokenKind::OpenParen) return Fail(ErrorCode::InvalidToken, t);
    if (!Read(t)) return false;
    CExpressionParser expression(m_tokenizer, m_scriptObject);
    expression.Append(t);
    if (!ParseTerminated(expression, t, TokenKind::CloseParen)) return false;

    m_branch = NewStatement<CSCIfStatement>(m_chain);
    m_branch->SetText1(u"ifOrelseif");
    m_chain->AddChild(m_branch);
    auto* condition = NewStatement<CSCExpressionStatement>(m_branch);
    condition->SetText1(u"if-condition");
    m_branch->SetCondition(condition);
    Attach(*condition, expression);

    return ParseBody(t, m_branch, true);
}

// with "(" NAME | this | parent ")" "{" { statement } "}"
bool CWithParser::Parse(CToken& t) {
    if (t.kind != TokenKind::OpenParen) return Fail(ErrorCode::InvalidToken, t);
    if (!Read(t)) return false;
    if (t.kind != TokenKind::Name && t.text != u"this" && t.text != u"parent") return Fail(ErrorCode::InvalidToken, t);
    const String name = t.text;
    if (!Read(t)) return false;
    if (t.kind != TokenKind::CloseParen) return Fail(ErrorCode::InvalidToken, t);
    if (!Read(t)) return false;
    if (t.kind != TokenKind::OpenBrace) return Fail(ErrorCode::InvalidToken, t);

    // While the name is open, ".x" inside the block means name.x.
    m_tokenizer.PushWith(name);
    CMetaParser block(m_tokenizer);
    block.InheritFrom(*this, m_scope);
    const bool ok = block.ParseBlock(t);
    m_tokenizer.PopWith();
    return ok;
}

// switch "(" expression ")" "{" labels "}"
bool CSwitchCaseParser::Parse(CToken& t) {
    CSCStatement* parent = m_scope ? m_scope : m_function;
    m_switch = NewStatement<CSCSwitchCaseStatement>(parent);
    m_switch->SetText1(u"switch");
    parent->AddChild(m_switch);

    if (!Read(t)) return false;
    if (t.kind != TokenKind::OpenParen) return Fail(ErrorCode::InvalidToken, t);
    if (!Read(t)) return false;
    CExpressionParser expression(m_tokenizer, m_scriptObject);
    expression.Append(t);
    if (!ParseTerminated(expression, t, TokenKind::CloseParen)) return false;
    auto* selector = NewStatement<CSCExpressionStatement>(m_switch);
    selector->SetText1(u"switch-condition");
    m_switch->SetSelector(selector);
    Attach(*selector, expression);

    if (!Read(t)) return false;
    if (t.kind != TokenKind::OpenBrace) return Fail(ErrorCode::InvalidToken, t);

    // Labels. A case or default body ends at the switch's "}" or at the next label, which the
    // block parser hands back marked "case#" or "default#".
    if (!Read(t)) return false;
    bool defaultSeen = false;
    for (;;) {
        bool ok = false;
        if (t.text == u"case") {
            ok = ParseCase(t);
        } else if (t.text == u"default") {
            if (defaultSeen) return Fail(ErrorCode::DuplicateDefault, t);
            defaultSeen = true;
            ok = ParseDefault(t);
        } else if (t.kind == TokenKind::CloseBrace) {
            if (m_switch->GetChildCount() == 0) return Fail(ErrorCode::EmptySwitch, t);
            return true;
        } else {
            return Fail(ErrorCode::InvalidToken, t);
        }
        if (ok) return true;  // the body ended at the switch's "}"
        if (t.text == u"case#") {
            t.text = String(u"case");
        } else if (t.text == u"default#") {
            t.text = String(u"default");
        } else {
            return false;
        }
    }
}

// case LITERAL ":" { statement }
bool CSwitchCaseParser::ParseCase(CToken& t) {
    if (!Read(t)) return false;
    if (!IsLiteral(t)) return Fail(ErrorCode::InvalidToken, t);
    if (!AddCaseValue(t)) return false;
    auto* label = NewStatement<CSCCaseStatement>(m_switch);
    label->SetText1(u"case");
    CNValue value;
    value.ParseLiteral(t.text.view(), CNValue::LiteralEscape::Plain);
    label->SetCaseValue(value);
    m_switch->AddChild(label);
    if (!Read(t)) return false;
    if (t.kind != TokenKind::Colon) return Fail(ErrorCode::InvalidToken, t);
    CMetaParser body(m_tokenizer);
    body.InheritFrom(*this, label);
    return body.ParseBlock(t);
}

// default ":" { statement }
bool CSwitchCaseParser::ParseDefault(CToken& t) {
    auto* label = NewStatement<CSCCaseStatement>(m_switch);
    label->SetText1(u"case-default");
    CNValue value;
    value.ParseLiteral(u"#N/A#", CNValue::LiteralEscape::Plain);
    label->SetCaseValue(value);
    m_switch->AddChild(label);
    m_switch->SetDefaultCase(label);
    if (!Read(t)) return false;
    if (t.kind != TokenKind::Colon) return Fail(ErrorCode::InvalidToken, t);
    CMetaParser body(m_tokenizer);
    body.InheritFrom(*this, label);
    return body.ParseBlock(t);
}

bool CSwitchCaseParser::AddCaseValue(const CToken& literal) {
    CNValue value;
    value.ParseLiteral(literal.text.view(), CNValue::LiteralEscape::Plain);
    for (size_t i = 0; i < m_switch->GetChildCount(); ++i) {
        CSCStatement* child = m_switch->GetChild(i);
        // The default label's value is not a case value of its own.
        if (child->GetKind() != script::StatementKind::Case || child == m_switch->GetDefaultCase()) continue;
        CNValue equal;
        CNValue::BinaryOperation(CNValue::Operator::Equal, equal, static_cast<CSCCaseStatement*>(child)->GetCaseValue(),
                                 value);
        if (equal.IsTrue(CNValue::TruthMode::All)) return Fail(ErrorCode::DuplicateCaseValue, literal);
    }
    return true;
}
