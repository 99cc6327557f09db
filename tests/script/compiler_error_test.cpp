// The script error record: every code's message byte for byte, with and without token text.
#include "script/compiler_error.h"

#include <gtest/gtest.h>

namespace {

TEST(CompilerError, EveryCodeBuildsItsExactMessage) {
    // Trailing blanks and spellings are the system's own.
    const char16_t* expected[] = {
        u"No Compilation Error X",
        u"Unexpected Semicolon X",
        u"Invalid token X",
        u"Missing token ] X",
        u"Missing token ) X",
        u"Missing token } X",
        u"Assigment operation on a constant X",
        u"Unmatching token ] X",
        u"Missing token [ X",
        u"Missing token ( X",
        u"Missing token { X",
        u"Missing Identifier X",
        u"Missing ; X",
        u"Identifier contains dot character X",
        u"Duplicate declaration of Identifier X",
        u"Invalid Identifier X",
        u"Unable to Resolve Identifier X",
        u"Unable to create array X",
        u"Invalid Index value for colon operator X",
        u"Invalid number of arguments X",
        u"Cannot Create CNObject X",
        u"Function execution stops for X",
        u"Unexpected End of script",
        u"Illegal 'break' statement",
        u"Illegal 'continue' statement",
        u"case value already used - X",
        u"more than one X",
        u"Empty 'switch' statement",
    };
    static_assert(std::size(expected) == script::kErrorCodeCount);
    for (int32_t code = 0; code < script::kErrorCodeCount; ++code) {
        const CCompilerError e(code, u"X", 7);
        EXPECT_EQ(e.message, expected[code]) << "code " << code;
        EXPECT_EQ(e.code, code);
        EXPECT_EQ(e.line, 7);
    }
}

TEST(CompilerError, DefaultAndRebuiltMessages) {
    const CCompilerError none;
    EXPECT_EQ(none.code, 0);
    EXPECT_EQ(none.message, u"No Compilation Error ");

    CCompilerError e(script::ErrorCode::DuplicateCaseValue, u"3", 2);
    EXPECT_EQ(e.message, u"case value already used - 3");
    e.SetMessage(u"4");
    EXPECT_EQ(e.message, u"case value already used - 4");

    EXPECT_EQ(CCompilerError(script::ErrorCode::DuplicateDefault, u"default", 1).message, u"more than one default");
    EXPECT_EQ(CCompilerError(script::ErrorCode::InvalidToken, u"", 1).message, u"Invalid token ");
    // A code outside the table keeps at least the token text.
    EXPECT_EQ(CCompilerError(99, u"tok", 1).message, u"tok");
    EXPECT_EQ(CCompilerError(-1, u"tok", 1).message, u"tok");
}

}  // namespace
