// The parsers of the control-flow statements: if chains, while and for loops, with blocks and
// switch statements with their case and default labels. The statement parser starts them and
// keeps the loop and switch depths around them. Not here: blocks and simple statements.
#pragma once

#include "script/parser.h"

class CSCWhileStatement;
class CSCForStatement;
class CSCIfElseIfStatement;
class CSCIfStatement;
class CSCSwitchCaseStatement;

// Shared by the control-flow parsers: the body of a loop or branch.
class CControlParser : public CQMParser {
public:
    using CQMParser::CQMParser;

protected:
    // body: "{" { statement } "}" | any single statement not beginning with "}" (error 10).
    // Reads the first token first when `readFirst`; the statements go into `statement`.
    bool ParseBody(CToken& t, CSCStatement* statement, bool readFirst);
};

// while "(" expression ")" body; called with the token after `while`.
class CWhileParser : public CControlParser {
public:
    using CControlParser::CControlParser;
    bool Parse(CToken& token) override;

private:
    CSCWhileStatement* m_while = nullptr;
};

// for "(" [ var declarators | expression ] ";" [ expression ] ";" [ expression ] ")" body;
// called with the token after `for`.
class CForParser : public CControlParser {
public:
    using CControlParser::CControlParser;
    bool Parse(CToken& token) override;

private:
    CSCForStatement* m_for = nullptr;
};

// if "(" expression ")" body { else if "(" expression ")" body } [ else body ]; called with the
// token after `if`. On success the token is the look-ahead token that was given back.
class CIfParser : public CControlParser {
public:
    using CControlParser::CControlParser;
    bool Parse(CToken& token) override;

private:
    bool ParseBranch(CToken& t);

    CSCIfElseIfStatement* m_chain = nullptr;
    CSCIfStatement* m_branch = nullptr;
};

// with "(" NAME | this | parent ")" "{" { statement } "}"; called with the token after `with`.
// Its statements go into the enclosing scope.
class CWithParser : public CControlParser {
public:
    using CControlParser::CControlParser;
    bool Parse(CToken& token) override;
};

// switch "(" expression ")" "{" { case LITERAL ":" { statement } | default ":" { statement } } "}";
// called with the token "switch" itself.
class CSwitchCaseParser : public CControlParser {
public:
    using CControlParser::CControlParser;
    bool Parse(CToken& token) override;

private:
    bool ParseCase(CToken& t);
    bool ParseDefault(CToken& t);
    // Error 25 when a case of an equal value exists already; true otherwise.
    bool AddCaseValue(const CToken& literal);

    CSCSwitchCaseStatement* m_switch = nullptr;
};
