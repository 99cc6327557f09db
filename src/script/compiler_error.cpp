// The message table of the script error record. The texts are shown to users and compared by
// tests byte for byte, so their trailing blanks and spellings stay exactly as they are.
// Not here: where each code is raised (the tokenizer, the parsers, the runtime).
#include "script/compiler_error.h"

#include <array>

namespace script {

namespace {

struct ErrorText {
    std::u16string_view text;
    bool appendsToken;
};

constexpr std::array<ErrorText, kErrorCodeCount> kErrorTexts{{
    {u"No Compilation Error ", true},
    {u"Unexpected Semicolon ", true},
    {u"Invalid token ", true},
    {u"Missing token ] ", true},
    {u"Missing token ) ", true},
    {u"Missing token } ", true},
    {u"Assigment operation on a constant ", true},
    {u"Unmatching token ] ", true},
    {u"Missing token [ ", true},
    {u"Missing token ( ", true},
    {u"Missing token { ", true},
    {u"Missing Identifier ", true},
    {u"Missing ; ", true},
    {u"Identifier contains dot character ", true},
    {u"Duplicate declaration of Identifier ", true},
    {u"Invalid Identifier ", true},
    {u"Unable to Resolve Identifier ", true},
    {u"Unable to create array ", true},
    {u"Invalid Index value for colon operator ", true},
    {u"Invalid number of arguments ", true},
    {u"Cannot Create CNObject ", true},
    {u"Function execution stops for ", true},
    {u"Unexpected End of script", false},
    {u"Illegal 'break' statement", false},
    {u"Illegal 'continue' statement", false},
    {u"case value already used - ", true},
    {u"more than one ", true},
    {u"Empty 'switch' statement", false},
}};
static_assert(kErrorTexts.size() == static_cast<size_t>(ErrorCode::EmptySwitch) + 1);

bool Known(int32_t code) { return code >= 0 && code < kErrorCodeCount; }

}  // namespace

std::u16string_view ErrorFixedText(int32_t code) {
    return Known(code) ? kErrorTexts[code].text : std::u16string_view();
}

bool ErrorAppendsToken(int32_t code) { return Known(code) && kErrorTexts[code].appendsToken; }

}  // namespace script

CCompilerError::CCompilerError() : message(script::ErrorFixedText(0)) {}

CCompilerError::CCompilerError(int32_t errorCode, std::u16string_view tokenText, int32_t errorLine)
    : code(errorCode), line(errorLine) {
    SetMessage(tokenText);
}

void CCompilerError::SetMessage(std::u16string_view tokenText) {
    std::u16string& text = message.str();
    text.assign(script::ErrorFixedText(code));
    // An unknown code has no text of its own; the token text alone still says what went wrong.
    if (script::ErrorAppendsToken(code) || (code < 0 || code >= script::kErrorCodeCount)) text.append(tokenText);
}
