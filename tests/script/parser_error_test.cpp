// Every compile error of the declaration, statement and control-flow parsers: one case per
// situation with its code, its message (the fixed text and the token) and its line, and the
// loop, switch and with state back at 0 afterwards.
#include <gtest/gtest.h>

#include <string>

#include "parser_test_support.h"

namespace {

using parser_test::ParserFixture;

struct ErrorCase {
    const char16_t* source;
    int code;
    const char* message;
    int line;
};

// Wraps a body into a function so the statement cases read short.
std::u16string InFunction(const char16_t* body) { return std::u16string(u"function Go() {\n") + body + u"\n}"; }

class ParserErrorTest : public ParserFixture {
protected:
    void Check(const std::u16string& source, const ErrorCase& c) {
        script = std::make_unique<parser_test::FakeTreeObject>(&engine, &tokenizer, form, nullptr);
        EXPECT_FALSE(Compile(source)) << parser_test::Utf8(source);
        EXPECT_EQ(tokenizer.GetError().code, c.code) << parser_test::Utf8(source);
        EXPECT_EQ(Message(), c.message) << parser_test::Utf8(source);
        EXPECT_EQ(tokenizer.GetError().line, c.line) << parser_test::Utf8(source);
    }
};

TEST_F(ParserErrorTest, DeclarationErrors) {
    const ErrorCase cases[] = {
        // 2: what may stand at object level, what a parameter or declarator is, how they end.
        {u"x = 1;", 2, "Invalid token x", 1},
        {u"var x;\n if (a) {}", 2, "Invalid token if", 2},
        {u"function Go(5) {}", 2, "Invalid token 5", 1},
        {u"function Go(&) {}", 2, "Invalid token )", 1},
        {u"var 5;", 2, "Invalid token 5", 1},
        {u"var x = ;", 2, "Invalid token ;", 1},
        {u"var x = 1);", 2, "Invalid token )", 1},
        {u"var x = a[1]];", 2, "Invalid token ]", 1},
        {u"var a[2]];", 2, "Invalid token ]", 1},
        {u"var a[2] = 1);", 2, "Invalid token )", 1},
        {u"var x y;", 2, "Invalid token y", 1},
        {u"var x", 2, "Invalid token ", 1},
        {u"function Go()\n x = 1;", 2, "Invalid token x", 2},
        {u"var s = \"abc;", 2, "Invalid token End Quotes missing", 1},
        {u"function Go() { /* never closed }", 2, "Invalid token ", 1},
        {u"var /* never closed", 2, "Invalid token ", 1},
        // 3: array dimensions not closed.
        {u"var a[2;", 3, "Missing token ] ;", 1},
        {u"var a[2, 3);", 3, "Missing token ] )", 1},
        // 9: no "(" after the function name.
        {u"function Go {}", 9, "Missing token ( {", 1},
        // 13: dotted names.
        {u"function Go.G() {}", 13, "Identifier contains dot character Go.G", 1},
        {u"function Go(a.b) {}", 13, "Identifier contains dot character a.b", 1},
        {u"var a.b;", 13, "Identifier contains dot character a.b", 1},
        {u"function Go() { var a.b; }", 13, "Identifier contains dot character a.b", 1},
        // 14: declared twice.
        {u"function Go() {}\nevent Go() {}", 14, "Duplicate declaration of Identifier Go", 2},
        {u"function Go(a, &a) {}", 14, "Duplicate declaration of Identifier a", 1},
        {u"var x;\nvar y, x;", 14, "Duplicate declaration of Identifier x", 2},
        {u"function Go(a) { var a; }", 14, "Duplicate declaration of Identifier a", 1},
        {u"function Go() { var b; var b; }", 14, "Duplicate declaration of Identifier b", 1},
        {u"function Go() { for (var i = 0, i = 1; ; ) ; }", 14, "Duplicate declaration of Identifier i", 1},
        // 15: no name after function or event.
        {u"function 5() {}", 15, "Invalid Identifier 5", 1},
        {u"event (a) {}", 15, "Invalid Identifier (", 1},
        {u"function T() {}", 15, "Invalid Identifier T", 1},  // T and F are booleans
    };
    for (const ErrorCase& c : cases) Check(c.source, c);
}

TEST_F(ParserErrorTest, StatementErrors) {
    const ErrorCase cases[] = {
        {u"return 1);", 2, "Invalid token )", 2},
        {u"return a];", 2, "Invalid token ]", 2},
        {u"return 1, 2;", 2, "Invalid token ,", 2},
        {u"x = 1, 2;", 2, "Invalid token ,", 2},
        {u"x = f(1));", 2, "Invalid token )", 2},
        {u"var x = 1 var", 2, "Invalid token var", 2},
        {u"else x = 1;", 2, "Invalid token else", 2},
        // 12: break or continue without ";".
        {u"while (1) { break }", 12, "Missing ; }", 2},
        {u"while (1) continue x;", 12, "Missing ; x", 2},
        // 23 and 24: outside every loop (and switch).
        {u"break;", 23, "Illegal 'break' statement", 2},
        {u"{ if (a) break; }", 23, "Illegal 'break' statement", 2},
        {u"continue;", 24, "Illegal 'continue' statement", 2},
        {u"switch (x) { case 1: continue; }", 24, "Illegal 'continue' statement", 2},
    };
    for (const ErrorCase& c : cases) Check(InFunction(c.source), c);

    // 22: the text ends inside a block, reported on the line of the last token read.
    Check(u"function Go() {\n x = 1;", {nullptr, 22, "Unexpected End of script", 2});
    Check(u"function Go() {\n while (a) {\n", {nullptr, 22, "Unexpected End of script", 2});
    Check(u"function Go() {\n x;\n // trailing", {nullptr, 22, "Unexpected End of script", 2});
}

TEST_F(ParserErrorTest, ControlFlowErrors) {
    const ErrorCase cases[] = {
        // 2: a missing "(" after the keyword.
        {u"if x;", 2, "Invalid token x", 2},
        {u"while x;", 2, "Invalid token x", 2},
        {u"for x;", 2, "Invalid token x", 2},
        {u"with x {}", 2, "Invalid token x", 2},
        {u"switch x {}", 2, "Invalid token x", 2},
        // 2: conditions, values and steps that do not end as they must.
        {u"if (a;", 2, "Invalid token ;", 2},
        {u"if (a) ; else if (b] ;", 2, "Invalid token ]", 2},
        {u"while (a, b) ;", 2, "Invalid token ,", 2},
        {u"switch (a;", 2, "Invalid token ;", 2},
        {u"for (i = 0) ;", 2, "Invalid token )", 2},
        {u"for (var i = 0) ;", 2, "Invalid token )", 2},
        {u"for (; i) ;", 2, "Invalid token )", 2},
        {u"for (; ; i;", 2, "Invalid token ;", 2},
        // 2: the with name and what follows it.
        {u"with (5) { }", 2, "Invalid token 5", 2},
        {u"with (.a) { }", 2, "Invalid token .a", 2},
        {u"with (a b) { }", 2, "Invalid token b", 2},
        {u"with (a) x;", 2, "Invalid token x", 2},
        // 2: the switch's "{", its labels and their ":".
        {u"switch (x) case 1: ;", 2, "Invalid token case", 2},
        {u"switch (x) { case -1: }", 2, "Invalid token -", 2},
        {u"switch (x) { case y: }", 2, "Invalid token y", 2},
        {u"switch (x) { case 1 y; }", 2, "Invalid token y", 2},
        {u"switch (x) { default; }", 2, "Invalid token ;", 2},
        {u"switch (x) { y = 1; case 1: }", 2, "Invalid token y", 2},
        // 10: a body that begins with "}".
        {u"while (x) }", 10, "Missing token { }", 2},
        {u"if (x) }", 10, "Missing token { }", 2},
        {u"if (x) ; else }", 10, "Missing token { }", 2},
        {u"for (;;) }", 10, "Missing token { }", 2},
        // 25, 26, 27: the labels of one switch.
        {u"switch (x) { case 1: a; case 1: }", 25, "case value already used - 1", 2},
        {u"switch (x) { case \"a\": case 2: case \"a\": }", 25, "case value already used - \"a\"", 2},
        {u"switch (x) { default: case 1: default: }", 26, "more than one default", 2},
        {u"switch (x) { }", 27, "Empty 'switch' statement", 2},
        // Errors inside bodies pass through.
        {u"while (1) { switch (y) { case 1: for (;;) { with (a) { x = ; } } } }", 1, "Unexpected Semicolon ;", 2},
    };
    for (const ErrorCase& c : cases) Check(InFunction(c.source), c);
}

TEST_F(ParserErrorTest, ALabelOutsideASwitchFailsWithoutRecording) {
    for (const char16_t* body : {u"case 1: x;", u"while (a) { default: }"}) {
        script = std::make_unique<parser_test::FakeTreeObject>(&engine, &tokenizer, form, nullptr);
        EXPECT_FALSE(Compile(InFunction(body))) << parser_test::Utf8(body);
        EXPECT_EQ(tokenizer.GetError().code, 0);
        EXPECT_EQ(Message(), "No Compilation Error ");
    }
}

TEST_F(ParserErrorTest, TooDeepNestingIsAnErrorNotACrash) {
    std::u16string deep;
    for (int i = 0; i < 2000; ++i) deep += u"while (a) { ";
    EXPECT_FALSE(Compile(InFunction(deep.c_str())));
    EXPECT_EQ(tokenizer.GetError().code, 2);

    // A depth real scripts use stays fine.
    std::u16string nested;
    for (int i = 0; i < 40; ++i) nested += u"if (a) { while (b) { ";
    for (int i = 0; i < 40; ++i) nested += u"} }";
    script = std::make_unique<parser_test::FakeTreeObject>(&engine, &tokenizer, form, nullptr);
    EXPECT_TRUE(Compile(InFunction(nested.c_str()))) << Message();
}

TEST_F(ParserErrorTest, AFailedFunctionIsDroppedAndTheOnesBeforeItStay) {
    EXPECT_FALSE(Compile(u"function A() { return 1; }\nvar v = 2;\nfunction B() { x = ; }\nfunction C() { }"));
    EXPECT_TRUE(script->HasFunction(u"form.A"));
    EXPECT_FALSE(script->HasFunction(u"form.B"));
    EXPECT_FALSE(script->HasFunction(u"form.C"));
    EXPECT_TRUE(script->HasVariable(u"form.v"));
    EXPECT_EQ(Call(u"A"), "1");
}

}  // namespace
