// A bounded random-input loop over the tokenizer and the expression compiler: texts built from
// fragments of the language and raw code units must never crash, hang or break the invariants
// (positions inside the source, a recorded error on every failure, a closed postfix sequence).
// SCRIPT_FUZZ_ITERATIONS and SCRIPT_FUZZ_SEED lengthen or vary a run by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "script/expression_parser.h"
#include "script/tokenizer.h"

namespace {

const char16_t* const kFragments[] = {
    u"(",           u")",
    u"[",           u"]",
    u",",           u":",
    u";",           u".",
    u"::",          u"a",
    u"b.c",         u"x1",
    u"1",           u"0x1F",
    u"0x",          u"2.5",
    u"12.",         u"'A'",
    u"'",           u"\"s\"",
    u"\"",          u"\"\"",
    u"#N/A#",       u"#",
    u"#&0000001F#", u"#2024/05/17#",
    u"+",           u"-",
    u"*",           u"/",
    u"!",           u"=",
    u"==",          u"!=",
    u"<>",          u"<",
    u">=",          u"&",
    u"&&",          u"|",
    u"||",          u"+=",
    u"&=",          u"new",
    u"delete",      u"c",
    u"this",        u"parent",
    u"null",        u"var",
    u"T",           u"FALSE",
    u".x",          u"$$$$$.",
    u" ",           u"\n",
    u"\r\n",        u"\t",
    u"/*",          u"*/",
    u"//",          u"{",
    u"}",           u"^",
    u"温度",        u"１",
    u"\xD800",      u"_",
};

std::u16string RandomText(std::mt19937& rng) {
    std::u16string text;
    const int pieces = static_cast<int>(rng() % 24);
    for (int i = 0; i < pieces; ++i) {
        if (rng() % 8 == 0) {
            text += static_cast<char16_t>(rng() % 0x10000);
        } else {
            text += kFragments[rng() % std::size(kFragments)];
        }
    }
    return text;
}

int EnvInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

TEST(ScriptFuzz, RandomTextsKeepTheInvariants) {
    const int iterations = EnvInt("SCRIPT_FUZZ_ITERATIONS", 60000);
    std::mt19937 rng(static_cast<uint32_t>(EnvInt("SCRIPT_FUZZ_SEED", 20240517)));
    CQMTokenizer tokenizer;
    for (int i = 0; i < iterations; ++i) {
        const std::u16string text = RandomText(rng);
        const int32_t length = static_cast<int32_t>(text.size());

        // The token stream: positions inside the text and rising; the end token repeats.
        tokenizer.SetSource(platform::String(text));
        CToken t;
        int32_t previous = -1;
        for (int n = 0; n <= length + 1; ++n) {
            const bool ok = tokenizer.GetNextToken(t);
            ASSERT_GE(tokenizer.GetPosition(), 0);
            ASSERT_LE(tokenizer.GetPosition(), length);
            if (ok && t.kind == script::TokenKind::End) break;
            ASSERT_GE(t.position, 0);
            ASSERT_LT(t.position, length);
            ASSERT_GT(t.position, previous);
            previous = t.position;
            if (!ok) break;
        }

        // One expression, now and then inside a with statement.
        tokenizer.SetSource(platform::String(text));
        const bool inWith = rng() % 4 == 0;
        if (inWith) tokenizer.PushWith(u"obj");
        CExpressionParser parser(tokenizer);
        tokenizer.GetNextToken(t);
        parser.Append(t);
        const bool ok = parser.ParseExpression(t);
        const CCompilerError& error = tokenizer.GetError();
        ASSERT_GE(error.code, 0);
        ASSERT_LT(error.code, script::kErrorCodeCount);
        ASSERT_GE(error.line, 1);
        if (!ok) {
            ASSERT_NE(error.code, 0) << "a failure without an error";
        }
        // The conversion must cope with whatever the first phase left, even after a failure.
        ASSERT_TRUE(parser.ToPostfix());
        const script::Postfix& postfix = parser.GetPostfix();
        ASSERT_FALSE(postfix.empty());
        ASSERT_EQ(postfix.front().kind, script::TokenKind::Semicolon);
        // After a successful parse no bracket is left in the sequence.
        for (size_t k = 1; ok && k < postfix.size(); ++k) {
            ASSERT_NE(postfix[k].kind, script::TokenKind::OpenBrace) << platform::Utf16ToUtf8(text);
            ASSERT_NE(postfix[k].kind, script::TokenKind::CloseBrace) << platform::Utf16ToUtf8(text);
        }
        if (inWith) tokenizer.PopWith();
    }
}

}  // namespace
