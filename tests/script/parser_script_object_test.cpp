// The parsers filling a real script object: a compiled script's functions and object-level
// variables work through the script object's own calls, and a compile that fails keeps the
// functions that were complete before the failure.
#include <gtest/gtest.h>

#include "parser_test_support.h"
#include "script/parser_declarations.h"
#include "scriptobj_test_support.h"

namespace {

using exec_test::FakeObject;
using platform::String;

class ParserScriptObjectTest : public ::testing::Test {
protected:
    ParserScriptObjectTest() : form(new FakeObject(u"form")), script(engine.MakeRoot(form)) {}
    ~ParserScriptObjectTest() override {
        engine.RemoveObject(form);
        form->Release();
    }

    bool Compile(std::u16string_view text) {
        CQMTokenizer& tokenizer = script->GetTokenizer();
        tokenizer.SetSource(String(text));
        return CObjectParser::Compile(tokenizer, script, script->GetStepState());
    }
    std::string Call(std::u16string_view name, std::vector<double> arguments = {}) {
        return parser_test::CallLiteral(*script, String(name), std::move(arguments));
    }

    scriptobj_test::TestEngine engine;
    FakeObject* form;
    CSCObject* script;
};

TEST_F(ParserScriptObjectTest, ACompiledScriptRunsThroughTheScriptObject) {
    ASSERT_TRUE(
        Compile(u"var base = 100;\n"
                u"function Grade(x) {\n"
                u"  switch (x) { case 1: return \"one\"; case 2: case 3: return \"few\"; default: break; }\n"
                u"  return \"many\";\n"
                u"}\n"
                u"function Sum(n) { var s = 0; for (var i = 1; i <= n; i++) s += i; return s + base; }\n"))
        << script->GetTokenizer().GetError().message.ToUtf8();
    ASSERT_EQ(script->RunDeclarations(), 0);
    EXPECT_EQ(Call(u"Grade", {1}), "\"one\"");
    EXPECT_EQ(Call(u"Grade", {3}), "\"few\"");
    EXPECT_EQ(Call(u"Grade", {9}), "\"many\"");
    EXPECT_EQ(Call(u"Sum", {4}), "110");
    EXPECT_TRUE(engine.m_reports.empty());
}

TEST_F(ParserScriptObjectTest, DeclarationsRunAgainStartFromTheirInitializersAsWritten) {
    ASSERT_TRUE(
        Compile(u"var base = 100;\nvar next = base + 1;\nvar label = \"a\" + \"b\";\n"
                u"function Change() { base = 7; next = 8; label = \"c\"; return base + next; }\n"
                u"function Read() { return base * 1000 + next; }\nfunction Label() { return label; }\n"))
        << script->GetTokenizer().GetError().message.ToUtf8();
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(script->RunDeclarations(), 0) << round;
        EXPECT_EQ(Call(u"Read"), "100101") << round;
        EXPECT_EQ(Call(u"Label"), "\"ab\"") << round;
        EXPECT_EQ(Call(u"Change"), "15") << round;
        EXPECT_EQ(Call(u"Read"), "7008") << round;
        EXPECT_EQ(Call(u"Label"), "\"c\"") << round;
    }
    EXPECT_TRUE(engine.m_reports.empty());
}

TEST_F(ParserScriptObjectTest, AFailedCompileKeepsTheFunctionsCompletedBeforeIt) {
    EXPECT_FALSE(Compile(u"function Ok() { return 5; }\nfunction Broken() { while (1) { x = ; } }"));
    EXPECT_EQ(script->GetTokenizer().GetError().code, 1);
    EXPECT_EQ(script->GetTokenizer().GetError().line, 2);
    EXPECT_TRUE(script->HasFunction(u"form.Ok"));
    EXPECT_FALSE(script->HasFunction(u"form.Broken"));
    EXPECT_EQ(Call(u"Ok"), "5");
}

}  // namespace
