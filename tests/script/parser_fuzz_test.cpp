// A bounded random-input loop over the whole compiler: scripts stitched from fragments of the
// language must never crash or hang, and every compile leaves the loop, switch and with state at
// 0, whatever the result.
#include <gtest/gtest.h>

#include <random>

#include "parser_test_support.h"

namespace {

const char16_t* const kFragments[] = {
    u"function G(", u"event H(", u"&",     u"a",        u"b.c",    u",",    u")",      u"(",      u"{",
    u"}",           u";",        u"var ",  u"x",        u"=",      u"+=",   u"[",      u"]",      u"1",
    u"\"s\"",       u"#N/A#",    u"if",    u"else",     u"while",  u"for",  u"with",   u"switch", u"case",
    u"default",     u":",        u"break", u"continue", u"return", u"this", u"parent", u".d",     u" ",
    u"\n",          u"/*",       u"*/",    u"//",       u"-",      u"++",   u"new",    u"c(",     u"T",
};

TEST(ParserFuzz, RandomScriptsFailCleanly) {
    std::mt19937 rng(20240517);
    CQMTokenizer tokenizer;
    exec_test::FakeEngine engine;
    script::StepState state;
    auto* form = new exec_test::FakeObject(u"form");
    for (int i = 0; i < 3000; ++i) {
        std::u16string text = (i % 2 == 0) ? u"function Go() {" : u"";
        const int pieces = static_cast<int>(rng() % 40);
        for (int p = 0; p < pieces; ++p) {
            text += kFragments[rng() % std::size(kFragments)];
            text += u' ';
        }
        tree_test::FakeTreeObject script(&engine, &tokenizer, form, nullptr);
        tokenizer.SetSource(platform::String(text));
        CObjectParser::Compile(tokenizer, &script, &state);
        ASSERT_EQ(tokenizer.GetLoopDepth(), 0) << parser_test::Utf8(text);
        ASSERT_EQ(tokenizer.GetSwitchDepth(), 0) << parser_test::Utf8(text);
        ASSERT_EQ(tokenizer.GetWithCount(), 0) << parser_test::Utf8(text);
    }
    form->Release();
}

}  // namespace
