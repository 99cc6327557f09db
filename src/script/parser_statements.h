// The statement parser: blocks and the simple statements (var, return, break, continue, blocks,
// expression statements), handing if, while, for, with and switch to their own parsers.
// Not here: the control-flow parsers themselves (parser_control_flow.h).
#pragma once

#include "script/parser.h"

// block: "{" { statement } "}"  (entered after the "{")
class CMetaParser : public CQMParser {
public:
    using CQMParser::CQMParser;

    bool Parse(CToken& token) override { return ParseBlock(token); }
    // Statements until the "}" that closes the block (true, token "}"). A `case` or `default`
    // label ends it with false and the token text "case#" or "default#", recording nothing;
    // the end of the text inside the block is error 22.
    bool ParseBlock(CToken& token);
    // One statement, starting at its first token; false after a recorded failure.
    bool ParseStatement(CToken& token);

private:
    bool ParseReturn(CToken& t);
    bool ParseJump(CToken& t, bool isBreak);
    bool ParseBrace(CToken& t);
    bool ParseControl(CToken& t);
    bool ParseExpressionStatement(CToken& t);
};
