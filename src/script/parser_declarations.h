// The parsers of a script's declarations: the whole text (object level), a function or event
// with its parameters and body, and a `var` list. Not here: the statements inside bodies
// (parser_statements.h) and the expressions (expression_parser.h).
#pragma once

#include "script/parser.h"

class CSCForStatement;

// script: { ";" | var declarators ";" | function ... | event ... } end of text
class CObjectParser : public CQMParser {
public:
    using CQMParser::CQMParser;

    // Compiles the tokenizer's whole source into the script object; true when the end of the
    // text is reached without failure.
    bool Parse(CToken& token) override;

    // The compile entry of the engine: the tokenizer's current source (set with SetSource)
    // parsed into `object`, every statement made with `engine` (may be null). False after the
    // first failure, whose error is in the tokenizer's record; functions compiled completely
    // before it stay filed in the object. False without recording for a null object.
    static bool Compile(CQMTokenizer& tokenizer, ISCTreeObject* object, script::StepState* engine);
};

// function NAME "(" [ ["&"] NAME { [","] ["&"] NAME } ] ")" "{" { statement } "}"
class CFunctionParser : public CQMParser {
public:
    using CQMParser::CQMParser;

    // Called with the token after `function` or `event`. The function is filed in the script
    // object only once its body has compiled; after a failure it is dropped.
    bool Parse(CToken& token) override;
    // Called with the token after ")"; error 2 when it is not "{".
    bool ParseBody(CToken& token);
};

// declarator { "," declarator } ";"
class CVariableParser : public CQMParser {
public:
    using CQMParser::CQMParser;

    // Called with the token after `var`; ends at the ";" (error 2 for anything else).
    bool Parse(CToken& token) override { return ParseDeclarations(token); }
    virtual bool ParseDeclarations(CToken& token);
    // One declarator: NAME [ "=" expression ] or NAME "[" dims "]" [ "=" expression ].
    bool ParseDeclarator(CToken& token);

    // The declarations go into the for statement's initialisation list instead of the scope's
    // children (they are still declared in the scope, which is the for statement).
    void SetForInitialisation(CSCForStatement* forStatement) { m_forInit = forStatement; }

private:
    CSCForStatement* m_forInit = nullptr;
};
