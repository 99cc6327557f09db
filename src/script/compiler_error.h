// The error record of the script compiler and of the script runtime: a code, the script line
// and a message built from the code's fixed text and, for most codes, the faulty token's text.
// Not here: the line computation (the tokenizer's RaiseError) and the report shown to the user.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/string.h"

namespace script {

// The codes of the record; the numbers are part of the language's error reports.
enum class ErrorCode : int32_t {
    None = 0,
    UnexpectedSemicolon = 1,
    InvalidToken = 2,
    MissingCloseBracket = 3,
    MissingCloseParen = 4,
    MissingCloseBrace = 5,
    AssignToConstant = 6,
    UnmatchedCloseBracket = 7,
    MissingOpenBracket = 8,
    MissingOpenParen = 9,
    MissingOpenBrace = 10,
    MissingIdentifier = 11,
    MissingSemicolon = 12,
    IdentifierHasDot = 13,
    DuplicateIdentifier = 14,
    InvalidIdentifier = 15,
    UnresolvedIdentifier = 16,
    ArrayCreationFailed = 17,
    InvalidRangeIndex = 18,
    WrongArgumentCount = 19,
    ObjectCreationFailed = 20,
    FunctionFailed = 21,
    UnexpectedEnd = 22,
    IllegalBreak = 23,
    IllegalContinue = 24,
    DuplicateCaseValue = 25,
    DuplicateDefault = 26,
    EmptySwitch = 27,
};

inline constexpr int32_t kErrorCodeCount = 28;

// The fixed text of a code, trailing blank included; empty for a code outside 0 to 27.
std::u16string_view ErrorFixedText(int32_t code);
// Whether the token text follows the fixed text (false for 22, 23, 24, 27 and unknown codes).
bool ErrorAppendsToken(int32_t code);

}  // namespace script

class CCompilerError {
public:
    // Code 0, line 1, "No Compilation Error ".
    CCompilerError();
    // The message from the code's text and the token text; an unknown code gives the token text alone.
    CCompilerError(int32_t code, std::u16string_view tokenText, int32_t line);
    CCompilerError(script::ErrorCode code, std::u16string_view tokenText, int32_t line)
        : CCompilerError(static_cast<int32_t>(code), tokenText, line) {}

    // Rebuilds the message for the stored code with another token text.
    void SetMessage(std::u16string_view tokenText);

    int32_t code = 0;
    int32_t line = 1;
    platform::String message;
};
