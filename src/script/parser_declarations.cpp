// The object-level parser, functions with their parameters, and `var` declarations, inside
// functions or at object level. Not here: statements (parser_statements.cpp).
#include "script/parser_declarations.h"

#include <memory>

#include "script/expression_parser.h"
#include "script/parser_statements.h"
#include "script/qualified_name.h"
#include "script/statement.h"
#include "script/tokenizer.h"

using platform::String;
using script::ErrorCode;
using script::TokenKind;

bool CObjectParser::Compile(CQMTokenizer& tokenizer, ISCTreeObject* object, script::StepState* engine) {
    if (!object) return false;
    CObjectParser parser(tokenizer);
    parser.SetScriptObject(object);
    parser.SetEngine(engine);
    CToken t;
    return parser.Parse(t);
}

// script: { top-item } end of text
bool CObjectParser::Parse(CToken& t) {
    for (;;) {
        if (m_tokenizer.AtEnd()) return true;
        if (!Read(t)) return false;
        if (t.text == u"var") {
            if (!Read(t)) return false;
            CVariableParser declarations(m_tokenizer);
            declarations.InheritFrom(*this, nullptr);
            if (!declarations.Parse(t)) return false;
            continue;
        }
        if (t.kind == TokenKind::Semicolon) continue;
        if (t.text == u"function" || t.text == u"event") {
            if (!Read(t)) return false;
            CFunctionParser function(m_tokenizer);
            function.InheritFrom(*this, nullptr);
            if (!function.Parse(t)) return false;
            continue;
        }
        if (t.kind == TokenKind::End) return true;  // only comments were left
        return Fail(ErrorCode::InvalidToken, t);
    }
}

// function NAME "(" params ")" block
bool CFunctionParser::Parse(CToken& t) {
    if (t.kind != TokenKind::Name) return Fail(ErrorCode::InvalidIdentifier, t);
    if (t.text.Find(u'.') >= 0) return Fail(ErrorCode::IdentifierHasDot, t);
    const String& qualified = script::JoinQualifiedForLookup(m_scriptObject->GetPrefix().view(), t.text.view());
    if (m_scriptObject->HasFunction(qualified)) return Fail(ErrorCode::DuplicateIdentifier, t);

    // Held here until the body has compiled: a function that failed is never filed, so it can
    // not be called half built.
    std::unique_ptr<CSCFunctionStatement> function(NewStatement<CSCFunctionStatement>(m_scope));
    function->SetFunction(nullptr);
    function->SetTexts(t.text.view(), qualified.view());
    m_function = function.get();

    if (!Read(t)) return false;
    if (t.kind != TokenKind::OpenParen) return Fail(ErrorCode::MissingOpenParen, t);
    if (!Read(t)) return false;
    // param: [ "&" ] NAME, the "," between parameters optional
    while (t.kind != TokenKind::CloseParen) {
        bool byReference = false;
        if (t.kind == TokenKind::Ampersand) {
            byReference = true;
            if (!Read(t)) return false;
        }
        if (t.kind != TokenKind::Name) return Fail(ErrorCode::InvalidToken, t);
        const CToken name = t;
        if (!Read(t)) return false;
        if (t.kind == TokenKind::Comma && !Read(t)) return false;
        if (name.text.Find(u'.') >= 0) return Fail(ErrorCode::IdentifierHasDot, name);
        if (function->Lookup(function->QualifiedNameForLookup(name.text.view())))
            return Fail(ErrorCode::DuplicateIdentifier, name);

        auto* parameter = NewStatement<CSCDeclareStatement>(m_scope);
        parameter->SetQualifiedName(*function, name.text);
        if (!function->Declare(parameter)) {
            delete parameter;
            return false;
        }
        function->AddParameter(parameter, name.text, byReference);
    }

    if (!Read(t)) return false;
    if (!ParseBody(t)) return false;

    // Every body ends with a statement on its closing brace's line, where a step can stop.
    auto* nop = NewStatement<CSCNOPStatement>(function.get());
    nop->SetText1(u"nop");
    nop->SetPositions(t.position, t.position);
    nop->SetLine(LineOf(t.position));
    function->AddChild(nop);

    m_scriptObject->AddFunction(function.release());
    return true;
}

bool CFunctionParser::ParseBody(CToken& t) {
    if (t.kind != TokenKind::OpenBrace) return Fail(ErrorCode::InvalidToken, t);
    CMetaParser block(m_tokenizer);
    block.InheritFrom(*this, m_function);
    return block.ParseBlock(t);
}

// declarator { "," declarator } ";"
bool CVariableParser::ParseDeclarations(CToken& t) {
    // A loop instead of the grammar's recursion, so a long list costs no stack.
    for (;;) {
        if (!ParseDeclarator(t)) return false;
        if (t.kind != TokenKind::Comma) break;
        if (!Read(t)) return false;
    }
    if (t.kind != TokenKind::Semicolon) return Fail(ErrorCode::InvalidToken, t);
    return true;
}

namespace {

bool EndsDeclarator(const CToken& t) { return t.kind == TokenKind::Comma || t.kind == TokenKind::Semicolon; }

}  // namespace

// declarator: NAME [ assignment expression ] | NAME "[" expression { "," expression } "]" [ assignment expression ]
bool CVariableParser::ParseDeclarator(CToken& t) {
    if (t.kind != TokenKind::Name) return Fail(ErrorCode::InvalidToken, t);
    if (t.text.Find(u'.') >= 0) return Fail(ErrorCode::IdentifierHasDot, t);

    const String& qualified = m_function
                                  ? m_function->QualifiedNameForLookup(t.text.view())
                                  : script::JoinQualifiedForLookup(m_scriptObject->GetPrefix().view(), t.text.view());
    const bool duplicate = m_function ? m_scope->Lookup(qualified) : m_scriptObject->HasVariable(qualified);
    if (duplicate) return Fail(ErrorCode::DuplicateIdentifier, t);

    auto* declaration = NewStatement<CSCDeclareStatement>(m_scope);
    if (m_function) {
        declaration->SetQualifiedName(*m_function, t.text);
    } else {
        declaration->SetTexts(t.text.view(), qualified.view());
    }
    if (m_function) {
        const bool added = m_forInit ? m_forInit->AddInit(declaration) : m_scope->AddChild(declaration);
        if (!added) {
            delete declaration;
            return false;
        }
        m_scope->Declare(declaration);
    } else if (!m_scriptObject->AddVariable(declaration)) {
        delete declaration;
        return false;
    }

    const CToken name = t;
    if (!Read(t)) return false;

    if (t.kind == TokenKind::Assignment) {
        // var x op= e compiles x = e: the operator written is not kept.
        if (!Read(t)) return false;
        if (t.kind == TokenKind::Semicolon) return Fail(ErrorCode::InvalidToken, t);
        CExpressionParser expression(m_tokenizer, m_scriptObject);
        expression.Append(name);
        expression.Append(CToken(TokenKind::Assignment, String(u"=")));
        expression.Append(t);
        if (!expression.ParseExpression(t)) return false;
        if (!EndsDeclarator(t)) return Fail(ErrorCode::InvalidToken, t);
        Attach(*declaration, expression);
        return true;
    }

    if (t.kind == TokenKind::OpenBracket) {
        // var a[d1, d2] compiles a = new Variable[d1, d2].
        CExpressionParser expression(m_tokenizer, m_scriptObject);
        expression.Append(name);
        expression.Append(CToken(TokenKind::Assignment, String(u"=")));
        expression.Append(CToken(TokenKind::New, String(u"new")));
        expression.Append(CToken(TokenKind::NewArray, String(u"Variable")));
        expression.Append(t);
        do {
            if (!Read(t)) return false;
            expression.Append(t);
            if (!expression.ParseExpression(t)) return false;
        } while (t.kind == TokenKind::Comma);
        if (t.kind != TokenKind::CloseBracket) return Fail(ErrorCode::MissingCloseBracket, t);
        if (!Read(t)) return false;
        if (t.kind == TokenKind::CloseParen || t.kind == TokenKind::CloseBracket)
            return Fail(ErrorCode::InvalidToken, t);
        if (t.kind == TokenKind::Assignment) {
            expression.Append(t);
            if (!Read(t)) return false;
            expression.Append(t);
            if (!expression.ParseExpression(t)) return false;
            if (!EndsDeclarator(t)) return Fail(ErrorCode::InvalidToken, t);
        }
        Attach(*declaration, expression);
        return true;
    }

    return true;  // no initializer; t is the token after the name
}
