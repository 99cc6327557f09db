// The bind expression compiler: postfix order of accepted texts, assignment targets and read
// counts, and the error code, message, line and column of refused texts.
#include <gtest/gtest.h>

#include <string>

#include "bind_test_support.h"

namespace {

using bind_test::ParserHolder;
using bind_test::Render;

TEST(BindCompilerTest, PostfixOrder) {
    struct Case {
        const char16_t* text;
        const char* pairs;
    };
    const Case cases[] = {
        {u"a + b * 2", "default : a b 2 * +"},
        {u"-a * 2", "default : a unary- 2 *"},
        {u"a - b - c", "default : a b - c -"},
        {u"a || b && c", "default : a b c && ||"},
        {u"a & b | c", "default : a b & c |"},
        {u"a == b < c", "default : a b c < =="},
        {u"a <> b", "default : a b <>"},
        {u"a != b", "default : a b !="},
        {u"(a + b) * c", "default : a b + c *"},
        {u"f(a, b, c)", "default : a b c , , f()"},
        {u"f()", "default : 0 f()"},
        {u"f(,a)", "default : _ a , f()"},
        {u"f(a,,b)", "default : a _ b , , f()"},
        {u"B.Blink2(B.ToBool(a), \"x\")", "default : a B.ToBool() \"x\" , B.Blink2()"},
        {u"-(-a)", "default : a unary- unary-"},
        {u"a - -b", "default : a b unary- -"},
        {u"!a && b", "default : a unary! b &&"},
        {u"-f(a) + 1", "default : a f() unary- 1 +"},
        {u"x = a + 1", "default : &x a 1 + ="},
        {u"x = (y = 1)", "default : &x &y 1 = ="},
        {u"f(x = 1, y = 2)", "default : &x 1 = &y 2 = , f()"},
        {u"x += 1", "default : &x 1 +="},
        {u"[Tag A] + 'b c'", "default : [Tag A] b c +"},
        {u"\"a\"\"b\"", "default : \"a\"\"b\""},
        {u"0x1F + 1.", "default : 0x1F 1. +"},
        {u"a\n+\tb", "default : a b +"},
        {u"$PROP$ + 1", "default : $PROP$ 1 +"},
        {u"{a > 10}{\"hi\"},{default}{\"lo\"}", "a 10 > : \"hi\" ; default : \"lo\""},
        {u"{default}{1};ignored", "default : 1"},
    };
    for (const Case& c : cases) {
        ParserHolder parser;
        const std::string text = platform::String(c.text).ToUtf8();
        ASSERT_TRUE(parser->Parse(c.text)) << text << ": " << parser->GetTokenizer().GetErrorText().ToUtf8();
        EXPECT_TRUE(parser->IsParsed());
        EXPECT_EQ(Render(*parser.parser), c.pairs) << text;
        EXPECT_EQ(parser->GetTokenizer().GetError().GetCode(), 0) << text;
    }
}

TEST(BindCompilerTest, ReadCountsLeaveAssignedNamesUnread) {
    ParserHolder parser;
    ASSERT_TRUE(parser->Parse(u"{a > 0}{x = a + b},{default}{y = (x = 2)}"));
    std::map<std::string, int32_t> counts;
    for (const auto& [name, entry] : parser->GetReferenceMap()) counts[name.Get().ToUtf8()] = entry.readCount;
    const std::map<std::string, int32_t> expected = {{"a", 2}, {"b", 1}, {"x", 0}, {"y", 0}};
    EXPECT_EQ(counts, expected);
}

TEST(BindCompilerTest, RefusedTexts) {
    struct Case {
        const char16_t* text;
        int32_t code;
        const char* message;
        int32_t line;
        int32_t column;  // in the text as compiled: a text without "{" is wrapped in "{default}{...};"
    };
    const Case cases[] = {
        {u"a\r+ b", 2, "Invalid token \r Invalid character found", 1, 11},
        {u"null", 2, "Invalid token null", 1, 10},
        {u"default + 1", 2, "Invalid token +", 1, 18},
        {u"{default x}{1}", 2, "Invalid token x", 1, 9},
        {u"1 = a", 6, "Assigment operation on a constant =", 1, 12},
        {u"{default}{a +", 1, "Unexpected Semicolon ;", 1, 13},
        {u"{default}{(", 1, "Unexpected Semicolon ;", 1, 11},
        {u"a +", 2, "Invalid token }", 1, 13},
        {u"--a", 2, "Invalid token -", 1, 11},
        {u"!!a", 2, "Invalid token !", 1, 11},
        {u"-\"s\"", 2, "Invalid token \"s\"", 1, 11},
        {u"-T", 2, "Invalid token T", 1, 11},
        {u"*a", 2, "Invalid token *", 1, 10},
        {u"x = y = 1", 2, "Invalid token =", 1, 16},
        {u"f(a,)", 2, "Invalid token )", 1, 14},
        {u"(a", 2, "Invalid token }", 1, 12},
        {u"a b", 2, "Invalid token b", 1, 12},
        {u"{a}{b", 2, "Invalid token ;", 1, 5},
        {u"{a}{b} {c}{d}", 2, "Invalid token {", 1, 7},
        {u"a, b", 2, "Invalid token ,", 1, 11},
        {u"'abc", 2, "Invalid token End Quotes missing", 1, 10},
        {u"{default}{a +\n\t* b}", 2, "Invalid token *", 2, 6},
    };
    for (const Case& c : cases) {
        ParserHolder parser;
        const std::string text = platform::String(c.text).ToUtf8();
        EXPECT_FALSE(parser->Parse(c.text)) << text;
        EXPECT_FALSE(parser->IsParsed()) << text;
        const CTagParserCompilerError& error = parser->GetTokenizer().GetError();
        EXPECT_EQ(error.GetCode(), c.code) << text;
        EXPECT_EQ(error.GetMessage().ToUtf8(), c.message) << text;
        EXPECT_EQ(error.GetLine(), c.line) << text;
        EXPECT_EQ(error.GetColumn(), c.column) << text;
    }
}

TEST(BindCompilerTest, FailedParseKeepsEarlierPairsAndReplacesOnNextParse) {
    ParserHolder parser;
    EXPECT_FALSE(parser->Parse(u"{a}{1},{b}{2},{c}{+}"));
    EXPECT_EQ(Render(*parser.parser), "a : 1 ; b : 2");
    ASSERT_TRUE(parser->Parse(u"d"));
    EXPECT_EQ(Render(*parser.parser), "default : d");
    // The next parse starts a fresh record: no trace of the earlier error is left.
    EXPECT_EQ(parser->GetTokenizer().GetError().GetCode(), 0);
    EXPECT_EQ(parser->GetTokenizer().GetErrorText().ToUtf8(), "ERROR: No Compilation Error  Line -1, Col -1");
    // The name map keeps growing until Stop.
    EXPECT_EQ(parser->GetReferenceMap().size(), 4u);
}

TEST(BindCompilerTest, NestingIsCappedWithACompileError) {
    auto nested = [](int depth, const char16_t* open, const char16_t* close) {
        std::u16string text;
        for (int i = 0; i < depth; ++i) text += open;
        text += u"a";
        for (int i = 0; i < depth; ++i) text += close;
        return text;
    };
    // A unary level takes two steps of the cap, the others one.
    const int allowed = CNBindScriptParserImpl::kMaxNesting / 2 - 2;
    const struct {
        const char16_t* open;
        const char16_t* close;
    } shapes[] = {{u"(", u")"}, {u"f(", u")"}, {u"-(", u")"}};
    for (const auto& shape : shapes) {
        ParserHolder fits;
        EXPECT_TRUE(fits->Parse(nested(allowed, shape.open, shape.close))) << platform::String(shape.open).ToUtf8();
        ParserHolder deep;
        EXPECT_FALSE(deep->Parse(nested(100000, shape.open, shape.close))) << platform::String(shape.open).ToUtf8();
        EXPECT_EQ(deep->GetTokenizer().GetError().GetCode(), 2);
    }
}

}  // namespace
