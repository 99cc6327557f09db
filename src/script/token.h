// One token of the script language: its kind, its text and where it starts in the source. The
// kinds form one number space shared by the tokenizer, the expression parser's infix list and the
// postfix sequence that the executer runs. Not here: how tokens are read or converted.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/string.h"

namespace script {

enum class TokenKind : int32_t {
    // Made by the tokenizer.
    Keyword = 0,
    Literal = 1,  // a quoted string or a "#...#" literal, delimiters kept
    Bool = 2,
    Integer = 3,
    Real = 4,
    Member = 6,  // ".name"
    Name = 7,    // plain, dotted or "::"-rooted
    Arithmetic = 13,
    Comparison = 14,  // also "&&" and "||"
    Assignment = 18,
    Not = 19,  // "!"; in postfix also "unary!"
    New = 20,
    Delete = 21,
    ArrayList = 22,  // the keyword "c"
    Dot = 23,
    OpenBrace = 24,
    CloseBrace = 25,
    OpenParen = 26,
    CloseParen = 27,
    OpenBracket = 28,
    CloseBracket = 29,
    Comma = 30,
    Colon = 31,
    Semicolon = 32,
    Ampersand = 33,
    Bar = 34,
    End = 65,
    Error = 66,

    // Made by the expression parser.
    CallMarker = 8,
    IndexMarker = 9,
    NewWithArgs = 10,
    NewArray = 11,
    NewPlain = 12,
    Unary = 15,
    PostStep = 16,
    PreStep = 17,
    MemberOf = 35,  // "^"

    // Only in the postfix sequence.
    ResultMember = 36,
    ResultCall = 37,
    PostIncrement = 38,
    PostDecrement = 39,
    PreDecrement = 40,
    PreIncrement = 41,
    UnaryMinus = 42,
    UnaryPlus = 43,
    Add = 44,
    AddAssign = 45,
    Subtract = 46,
    SubtractAssign = 47,
    Multiply = 48,
    MultiplyAssign = 49,
    Divide = 50,
    DivideAssign = 51,
    Assign = 52,
    Equal = 53,
    Greater = 54,
    GreaterEqual = 55,
    Less = 56,
    LessEqual = 57,
    NotEqual = 58,  // "!=" and "<>"
    BitAnd = 59,
    LogicalAnd = 60,
    AndAssign = 61,
    BitOr = 62,
    LogicalOr = 63,
    OrAssign = 64,
};

}  // namespace script

// A plain record, copied by value. Position -1: no place in the source (the end token and the
// tokens that a parser makes up).
struct CToken {
    CToken() = default;
    CToken(script::TokenKind tokenKind, platform::String tokenText, int32_t tokenPosition = -1)
        : text(std::move(tokenText)), kind(tokenKind), position(tokenPosition) {}

    bool Is(script::TokenKind k) const { return kind == k; }

    // The text first: kind and position then share one word, and a postfix holds many tokens.
    platform::String text;
    script::TokenKind kind = script::TokenKind::End;
    int32_t position = -1;
};
