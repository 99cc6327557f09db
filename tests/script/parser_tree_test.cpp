// The trees that the declaration, statement and control-flow parsers build: functions with
// qualified names and parameters, var declarators, blocks, loops, if chains, with and switch
// statements, positions and lines. Errors are in parser_error_test.cpp, running compiled
// scripts in parser_run_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>

#include "parser_test_support.h"
#include "script/parser_control_flow.h"
#include "script/parser_statements.h"

namespace {

using parser_test::Dump;
using parser_test::FakeObject;
using parser_test::ParserFixture;
using parser_test::PostfixOf;
using platform::String;

class ParserTreeTest : public ParserFixture {};

TEST_F(ParserTreeTest, TextsWithoutDeclarationsCompileToAnEmptyObject) {
    for (const char16_t* text : {u"", u"  \n\t ", u"// only a comment", u"/* a */ // b\n", u";;;", u" ; /* x */ ;"}) {
        EXPECT_TRUE(Compile(text)) << parser_test::Utf8(text);
        EXPECT_EQ(tokenizer.GetError().code, 0);
    }
    EXPECT_TRUE(script->Variables().empty());
    EXPECT_FALSE(script->HasFunction(u"form.Go"));
}

TEST_F(ParserTreeTest, FunctionsGetQualifiedNamesParametersAndAClosingNop) {
    struct Case {
        const char16_t* source;
        std::vector<std::string> parameters;  // "&" marks by reference
    };
    const Case cases[] = {
        {u"function Go() {}", {}},
        {u"function Go(a b) {}", {"a", "b"}},
        {u"function Go(&a, b) {}", {"&a", "b"}},
        {u"function Go(a,) {}", {"a"}},
        {u"event Go(a, &b d) { }", {"a", "&b", "d"}},
    };
    for (const Case& c : cases) {
        script = std::make_unique<parser_test::FakeTreeObject>(&engine, &tokenizer, form, nullptr);
        ASSERT_TRUE(Compile(c.source)) << parser_test::Utf8(c.source) << ": " << Message();
        CSCFunctionStatement* f = script->Function(u"Go");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GetText1(), u"Go");
        EXPECT_EQ(f->GetText2(), u"form.Go");
        EXPECT_EQ(f->GetParent(), nullptr);
        EXPECT_EQ(f->GetFunction(), nullptr);
        EXPECT_EQ(f->GetScriptObject(), script.get());
        std::vector<std::string> seen;
        for (const auto& p : f->GetParameters()) {
            seen.push_back((p.byReference ? "&" : "") + p.name.ToUtf8());
            EXPECT_EQ(p.declaration->GetText1(), p.name);
            EXPECT_EQ(p.declaration->GetText2(), u"form.Go." + p.name);
            EXPECT_EQ(p.declaration->GetFunction(), f);
            EXPECT_TRUE(f->Lookup(u"form.Go." + p.name));
        }
        EXPECT_EQ(seen, c.parameters) << parser_test::Utf8(c.source);
        ASSERT_EQ(f->GetChildCount(), 1u);
        EXPECT_EQ(f->GetChild(0)->GetKind(), script::StatementKind::NOP);
        EXPECT_EQ(f->GetChild(0)->GetText1(), u"nop");
    }
}

TEST_F(ParserTreeTest, TheClosingNopSitsOnTheLineAndPositionOfTheBrace) {
    const std::u16string source = u"var a;\nfunction Go()\n{\n  x = 1;\n\n}\n";
    ASSERT_TRUE(Compile(source)) << Message();
    CSCFunctionStatement* f = script->Function(u"Go");
    ASSERT_EQ(f->GetChildCount(), 2u);
    const CSCStatement* nop = f->GetChild(1);
    const int32_t brace = static_cast<int32_t>(source.rfind(u'}'));
    EXPECT_EQ(nop->GetFirstPosition(), brace);
    EXPECT_EQ(nop->GetLastPosition(), brace);
    EXPECT_EQ(nop->GetLine(), 5);
    EXPECT_EQ(nop->GetParent(), f);
    EXPECT_EQ(nop->GetFunction(), f);
    const CSCStatement* x = f->GetChild(0);
    EXPECT_EQ(x->GetLine(), 3);
    EXPECT_EQ(x->GetFirstPosition(), static_cast<int32_t>(source.find(u"x =")));
    EXPECT_EQ(x->GetLastPosition(), static_cast<int32_t>(source.find(u"1;")));
}

TEST_F(ParserTreeTest, AChildObjectsFunctionsAndVariablesCarryItsPrefix) {
    FakeObject* label = new FakeObject(u"Label1");
    {
        parser_test::FakeTreeObject child(&engine, &tokenizer, label, script.get());
        tokenizer.SetSource(u"var v; function Click(a) { var w; }");
        ASSERT_TRUE(CObjectParser::Compile(tokenizer, &child, &state)) << Message();
        EXPECT_TRUE(child.HasFunction(u"form.Label1.Click"));
        EXPECT_TRUE(child.HasVariable(u"form.Label1.v"));
        CSCFunctionStatement* f = child.Function(u"Click");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GetParameters()[0].declaration->GetText2(), u"form.Label1.Click.a");
        EXPECT_EQ(f->GetChild(0)->GetText2(), u"form.Label1.Click.w");
    }
    label->Release();
}

TEST_F(ParserTreeTest, ObjectLevelDeclaratorsAreFiledAndOnlyThoseWithAnInitializerRun) {
    ASSERT_TRUE(Compile(u"var x, y = 2, z;\nvar s += 5, a[2,3], b[2] = 7;")) << Message();
    std::vector<std::string> names;
    for (const auto& v : script->Variables()) {
        names.push_back(v->GetText2().ToUtf8());
        EXPECT_EQ(v->GetParent(), nullptr);
        EXPECT_EQ(v->GetFunction(), nullptr);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"form.x", "form.y", "form.z", "form.s", "form.a", "form.b"}));
    // Without an initializer a declaration has no place in the source.
    EXPECT_EQ(script->Variables()[0]->GetLine(), -1);
    EXPECT_EQ(script->Variables()[1]->GetLine(), 0);
    EXPECT_EQ(script->Variables()[3]->GetLine(), 1);

    ASSERT_TRUE(RunDeclarations());
    EXPECT_EQ(Variable(u"x"), "0");
    EXPECT_EQ(Variable(u"y"), "2");
    EXPECT_EQ(Variable(u"z"), "0");
    EXPECT_EQ(Variable(u"s"), "5");  // var s += 5 assigns, it does not add
    EXPECT_EQ(script->FindVariable(u"a")->GetDimensionCount(), 2u);
    EXPECT_EQ(script->FindVariable(u"a")->GetElementCount(), 6u);
    // a = new Variable[2] = 7: assignments group from the left, so a gets the array and then 7.
    EXPECT_EQ(Variable(u"b"), "7");
}

TEST_F(ParserTreeTest, DeclarationsInAFunctionAreChildrenAndDeclaredInTheirScope) {
    ASSERT_TRUE(Compile(u"function Go(p) { var x = 1, y; { var x = 2; } }")) << Message();
    CSCFunctionStatement* f = script->Function(u"Go");
    ASSERT_EQ(f->GetChildCount(), 4u);  // x, y, the brace, nop
    const CSCStatement* x = f->GetChild(0);
    EXPECT_EQ(x->GetKind(), script::StatementKind::Declare);
    EXPECT_EQ(x->GetText1(), u"x");
    EXPECT_EQ(x->GetText2(), u"form.Go.x");
    EXPECT_EQ(x->GetParent(), f);
    EXPECT_TRUE(f->Lookup(u"form.Go.x"));
    EXPECT_TRUE(f->Lookup(u"form.Go.y"));
    const CSCStatement* brace = f->GetChild(2);
    EXPECT_EQ(brace->GetKind(), script::StatementKind::Brace);
    EXPECT_EQ(brace->GetText1(), u"{");
    EXPECT_EQ(brace->GetLine(), -1);
    EXPECT_EQ(brace->GetFirstPosition(), -1);
    EXPECT_EQ(brace->GetDeclaredNames().count(u"form.Go.x"), 1u);
    EXPECT_FALSE(script->HasVariable(u"form.Go.x"));
}

TEST_F(ParserTreeTest, StatementsBuildTheExpectedTrees) {
    struct Case {
        const char16_t* body;
        const char* tree;
    };
    const Case cases[] = {
        {u"x = 1;", ";<x 1 =>"},
        {u"return 5;", ";<5>"},
        {u"return;", ";<>"},
        {u";;", ""},
        {u"{ a(); { } }", "{ { ;<#N/A# a> { }"},
        {u"while (x) ;", "while(while-condition<x>)"},
        {u"while (i < 3) { i++; break; }", "while(while-condition<i 3 <>) { ;<i ++> ; }"},
        {u"while (1) continue;", "while(while-condition<1>) { ; }"},
        {u"if (a) x = 1; else if (b) x = 2; else x = 3;",
         "IfElseIf { ifOrelseif(if-condition<a>) { ;<x 1 => } ifOrelseif(if-condition<b>) { ;<x 2 => } else { ;<x 3 "
         "=> } }"},
        {u"if (a) { } y = 1;", "IfElseIf { ifOrelseif(if-condition<a>) } ;<y 1 =>"},
        {u"if (a) if (b) x; else y;",
         "IfElseIf { ifOrelseif(if-condition<a>) { IfElseIf { ifOrelseif(if-condition<b>) { ;<x> } else { ;<y> } } } "
         "}"},
        {u"if (a) x;", "IfElseIf { ifOrelseif(if-condition<a>) { ;<x> } }"},
        {u"for (;;) { }", "for"},
        {u"for (i = 0; i < 3; i++) s += i;", "for(;<i 3 <>) { ;<s i +=> }"},
        {u"with (this) { .x = 1; }", ";<this.x 1 =>"},
        {u"with (a.b) { .c(); with (d) { .e = .f; } }", ";<#N/A# a.b.c> ;<d.e d.f =>"},
        {u"with (parent) { }", ""},
        {u"switch (x) { default: }", "switch(switch-condition<x>) { case-default }"},
        {u"switch (x) { case 1: case \"a\": y = 1; break; default: z; case 2.5: }",
         "switch(switch-condition<x>) { case=1 case=\"a\" { ;<y 1 => ; } case-default { ;<z> } case=2.5 }"},
        {u"switch (x) { case T: case #N/A#: }", "switch(switch-condition<x>) { case=T case=#N/A# }"},
        {u"while (x) switch (y) { case 1: continue; }",
         "while(while-condition<x>) { switch(switch-condition<y>) { case=1 { ; } } }"},
    };
    for (const Case& c : cases) {
        script = std::make_unique<parser_test::FakeTreeObject>(&engine, &tokenizer, form, nullptr);
        EXPECT_EQ(Body(c.body), c.tree) << parser_test::Utf8(c.body);
    }
}

TEST_F(ParserTreeTest, StatementsAreLinkedToTheirParentFunctionAndObject) {
    ASSERT_TRUE(Compile(u"function Go() { while (a) { if (b) { x; } } switch (s) { case 1: y; } }")) << Message();
    CSCFunctionStatement* f = script->Function(u"Go");
    // Every statement below the function: parent is the statement holding it, function is F.
    std::vector<const CSCStatement*> pending{f};
    int count = 0;
    while (!pending.empty()) {
        const CSCStatement* s = pending.back();
        pending.pop_back();
        for (size_t i = 0; i < s->GetChildCount(); ++i) {
            const CSCStatement* child = s->GetChild(i);
            EXPECT_EQ(child->GetParent(), s) << child->GetText1().ToUtf8();
            EXPECT_EQ(child->GetFunction(), f);
            EXPECT_EQ(child->GetScriptObject(), script.get());
            EXPECT_EQ(child->GetEngine(), &state);
            pending.push_back(child);
            ++count;
        }
    }
    EXPECT_EQ(count, 8);
    const auto* w = static_cast<const CSCWhileStatement*>(f->GetChild(0));
    EXPECT_EQ(w->GetCondition()->GetParent(), w);
    EXPECT_EQ(w->GetCondition()->GetFunction(), f);
    const auto* sw = static_cast<const CSCSwitchCaseStatement*>(f->GetChild(1));
    EXPECT_EQ(sw->GetSelector()->GetParent(), sw);
    EXPECT_EQ(sw->GetDefaultCase(), nullptr);
}

TEST_F(ParserTreeTest, BreakAndContinueSitOnTheirKeyword) {
    const std::u16string source = u"function Go() {\n while (1) {\n  break ;\n  continue;\n }\n}";
    ASSERT_TRUE(Compile(source)) << Message();
    const CSCStatement* w = script->Function(u"Go")->GetChild(0);
    const CSCStatement* b = w->GetChild(0);
    const CSCStatement* c = w->GetChild(1);
    EXPECT_EQ(b->GetKind(), script::StatementKind::Break);
    EXPECT_EQ(b->GetFirstPosition(), static_cast<int32_t>(source.find(u"break")));
    EXPECT_EQ(b->GetLastPosition(), b->GetFirstPosition());
    EXPECT_EQ(b->GetLine(), 2);
    EXPECT_EQ(b->GetText2(), u"");
    EXPECT_EQ(c->GetKind(), script::StatementKind::Continue);
    EXPECT_EQ(c->GetLine(), 3);
    EXPECT_EQ(c->GetText1(), u";");
    EXPECT_EQ(c->GetText2(), u".Brace");  // the while has no qualified name
}

TEST_F(ParserTreeTest, ForKeepsItsInitialisationConditionAndStepApart) {
    ASSERT_TRUE(Compile(u"function Go() {\nfor (var i = 0,\n j = 1;\n i < 3;\n i++) { }\n for (k = 0; ; ) ; }"))
        << Message();
    CSCFunctionStatement* f = script->Function(u"Go");
    auto* loop = static_cast<CSCForStatement*>(f->GetChild(0));
    EXPECT_EQ(loop->GetChildCount(), 0u);
    EXPECT_EQ(loop->GetDeclaredNames().count(u"form.Go.i"), 1u);
    EXPECT_EQ(loop->GetDeclaredNames().count(u"form.Go.j"), 1u);
    EXPECT_FALSE(f->Lookup(u"form.Go.i"));  // declared in the for statement's own scope
    ASSERT_NE(loop->GetCondition(), nullptr);
    EXPECT_EQ(loop->GetCondition()->GetText1(), u";");
    EXPECT_EQ(loop->GetCondition()->GetParent(), loop);

    // The line map lists the initialisation, the condition and the step in that order.
    script::LineMap lines;
    loop->CollectLines(lines);
    // (The declarations come twice: once from the list, once from the scope's names.)
    std::vector<std::string> parts;
    std::vector<const CSCStatement*> seen;
    for (const auto& entry : lines) {
        const CSCStatement* s = entry.second;
        if (std::find(seen.begin(), seen.end(), s) != seen.end()) continue;
        seen.push_back(s);
        parts.push_back(std::to_string(entry.first) + ":" + s->GetText1().ToUtf8() +
                        (s->GetKind() == script::StatementKind::Expression ? "<" + PostfixOf(s) + ">" : ""));
    }
    EXPECT_EQ(parts, (std::vector<std::string>{"1:i", "2:j", "3:;<i 3 <>", "4:for-condition<i ++>"}));

    auto* second = static_cast<CSCForStatement*>(f->GetChild(1));
    EXPECT_EQ(second->GetCondition(), nullptr);
    script::LineMap secondLines;
    second->CollectLines(secondLines);
    ASSERT_EQ(secondLines.size(), 1u);
    EXPECT_EQ(secondLines.begin()->second->GetText1(), u"for-condition");
    EXPECT_EQ(PostfixOf(secondLines.begin()->second), "k 0 =");
}

TEST_F(ParserTreeTest, SwitchLabelsGetTheirOwnStatementsAndTheDefaultIsKept) {
    ASSERT_TRUE(Compile(u"function Go() { switch (x) { case 1: case 2: a; default: b; case 3: } }")) << Message();
    auto* sw = static_cast<CSCSwitchCaseStatement*>(script->Function(u"Go")->GetChild(0));
    ASSERT_EQ(sw->GetChildCount(), 4u);
    ASSERT_NE(sw->GetDefaultCase(), nullptr);
    EXPECT_EQ(sw->GetDefaultCase(), sw->GetChild(2));
    EXPECT_EQ(sw->GetDefaultCase()->GetText1(), u"case-default");
    CNValue notAvailable;
    notAvailable.ParseLiteral(u"#N/A#", CNValue::LiteralEscape::Plain);
    EXPECT_EQ(sw->GetDefaultCase()->GetCaseValue().ToLiteral(CNValue::LiteralEscape::Plain),
              notAvailable.ToLiteral(CNValue::LiteralEscape::Plain));
    EXPECT_EQ(sw->GetChild(0)->GetChildCount(), 0u);  // an empty case body
    EXPECT_EQ(sw->GetChild(1)->GetChildCount(), 1u);
}

TEST_F(ParserTreeTest, AnIfAtTheEndOfABodyGivesTheClosingBraceBack) {
    ASSERT_TRUE(Compile(u"function Go() { if (a) x; }\nfunction G() { if (a) { } else { } }")) << Message();
    EXPECT_TRUE(script->HasFunction(u"form.Go"));
    EXPECT_TRUE(script->HasFunction(u"form.G"));
    EXPECT_EQ(script->Function(u"G")->GetChild(1)->GetLine(), 1);  // G's nop
}

TEST_F(ParserTreeTest, AParserAsksNothingOfTheEngineWithoutOne) {
    tokenizer.SetSource(u"function Go() { while (a) { b; } }");
    ASSERT_TRUE(CObjectParser::Compile(tokenizer, script.get(), nullptr)) << Message();
    EXPECT_EQ(script->Function(u"Go")->GetChild(0)->GetEngine(), nullptr);
}

TEST_F(ParserTreeTest, TheRuntimeReportHandsTheRecordToTheEngine) {
    EXPECT_FALSE(Compile(u"var a;\nvar a;"));
    CObjectParser parser(tokenizer);
    EXPECT_EQ(parser.ReportRuntimeError(), 1);  // no script object: nothing to report to
    EXPECT_TRUE(engine.m_reports.empty());
    parser.SetScriptObject(script.get());
    EXPECT_EQ(parser.ReportRuntimeError(), 1);
    EXPECT_EQ(
        engine.m_reports,
        (std::vector<std::string>{"Runtime Error|Name : form\nLine : 2\n\nDuplicate declaration of Identifier a"}));
}

TEST_F(ParserTreeTest, CompilingIntoNoObjectFails) {
    tokenizer.SetSource(u"var a;");
    EXPECT_FALSE(CObjectParser::Compile(tokenizer, nullptr, &state));
}

}  // namespace
