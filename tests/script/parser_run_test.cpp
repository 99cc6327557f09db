// Small scripts compiled by the parsers and run through the statement tree: loops, if chains,
// switch with fall-through, default and break, continue in a switch, return values, variables
// that keep their values, by-reference parameters, with blocks and object-level declarations.
#include <gtest/gtest.h>

#include <string>

#include "parser_test_support.h"

namespace {

using parser_test::ParserFixture;
using platform::String;

class ParserRunTest : public ParserFixture {
protected:
    // Compiles the script (the test fails when it does not compile) and calls Go with arguments.
    std::string Run(std::u16string_view source, std::vector<double> arguments = {}) {
        script = std::make_unique<parser_test::FakeTreeObject>(&engine, &tokenizer, form, nullptr);
        if (!Compile(source)) {
            ADD_FAILURE() << "does not compile: " << parser_test::Utf8(source) << ": " << Message();
            return "error";
        }
        if (!RunDeclarations()) return "declarations failed";
        return Call(u"Go", std::move(arguments));
    }
};

TEST_F(ParserRunTest, LoopsRunAsWritten) {
    struct Case {
        const char16_t* source;
        const char* result;
    };
    const Case cases[] = {
        {u"function Go() { var i = 0, s = 0; while (i < 5) { i++; s += i; } return s; }", "15"},
        {u"function Go() { var s = 0; for (var i = 0, j = 10; i < 3; i++) s = s + i * j; return s; }", "30"},
        {u"function Go() { var i = 0; for (;;) { if (i == 4) break; i += 1; } return i; }", "4"},
        {u"function Go() { var s = 0; for (var i = 0; i < 6; i++) { if (i == 2) continue; if (i == 4) break; s += i; }"
         u" return s; }",
         "4"},
        {u"function Go() { var n = 0; while (n < 3) { switch (n) { case 1: n = 10; break; default: n++; } } return n; "
         u"}",
         "10"},
        {u"function Go() { var i = 0; while (i < 3) i++; ; return i; }", "3"},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.source), c.result) << parser_test::Utf8(c.source);
}

TEST_F(ParserRunTest, IfChainsTakeTheFirstBranchThatHolds) {
    const char16_t* source =
        u"function Go(x) {\n"
        u"  if (x < 0) return \"neg\";\n"
        u"  else if (x == 0) return \"zero\";\n"
        u"  else if (x < 10) { return \"small\"; }\n"
        u"  else return \"big\";\n"
        u"}";
    const std::pair<double, const char*> cases[] = {
        {-3, "\"neg\""}, {0, "\"zero\""}, {4, "\"small\""}, {42, "\"big\""}};
    for (const auto& [x, expected] : cases) EXPECT_EQ(Run(source, {x}), expected) << x;
}

TEST_F(ParserRunTest, SwitchFallsThroughUntilBreakAndRunsTheDefault) {
    const char16_t* source =
        u"function Go(x) {\n"
        u"  var s = \"-\";\n"
        u"  switch (x) {\n"
        u"    case 1: s += \"a\";\n"
        u"    case 2: s += \"b\"; break;\n"
        u"    default: s += \"d\";\n"
        u"    case 3: s += \"c\";\n"
        u"  }\n"
        u"  return s;\n"
        u"}";
    const std::pair<double, const char*> cases[] = {
        {1, "\"-ab\""},  // falls into case 2, whose break ends the switch
        {2, "\"-b\""},
        {3, "\"-c\""},  // the default before it does not run
        {7, "\"-d\""},  // nothing matches: only the default, not the case after it
    };
    for (const auto& [x, expected] : cases) EXPECT_EQ(Run(source, {x}), expected) << x;
}

// A switch takes the case whose value == finds equal to the selected one, for selectors of every
// kind: numbers, a text of digits, bools, arrays of one and of more elements, a text, nothing.
TEST_F(ParserRunTest, SwitchChoosesTheCaseThatEqualsChooses) {
    const char16_t* source =
        u"function Pick(x) { switch (x) { case 1: return \"one\"; case 2.5: return \"half\";"
        u" case \"x\": return \"text\"; case 0: return \"zero\"; default: return \"none\"; } }\n"
        u"function ByEquals(x) { if (1 == x) return \"one\"; else if (2.5 == x) return \"half\";"
        u" else if (\"x\" == x) return \"text\"; else if (0 == x) return \"zero\"; return \"none\"; }\n"
        u"function Selected(k) { var v[2]; v[0] = 1; v[1] = 2; var w[1]; w[0] = 2.5; var e[3];\n"
        u"  if (k == 0) return 1; if (k == 1) return 2.5; if (k == 2) return \"1\"; if (k == 3) return 1 == 1;\n"
        u"  if (k == 4) return 1 == 2; if (k == 5) return v; if (k == 6) return w; if (k == 7) return \"x\";\n"
        u"  if (k == 8) return 0; if (k == 9) return -0; return e; }\n"
        u"function Go() { var out = \"\"; for (var k = 0; k < 11; k++) { var x = Selected(k);"
        u" out = out + Pick(x) + \"/\" + ByEquals(x) + \";\"; } return out; }";
    const std::string out = Run(source);
    ASSERT_GE(out.size(), 2u);
    std::string rest = out.substr(1, out.size() - 2);
    int rounds = 0;
    for (size_t end = rest.find(';'); end != std::string::npos; end = rest.find(';'), ++rounds) {
        const std::string pair = rest.substr(0, end);
        const size_t slash = pair.find('/');
        ASSERT_NE(slash, std::string::npos) << out;
        EXPECT_EQ(pair.substr(0, slash), pair.substr(slash + 1)) << "selector " << rounds << " in " << out;
        rest.erase(0, end + 1);
    }
    EXPECT_EQ(rounds, 11) << out;
    EXPECT_EQ(out.rfind("\"one/one;half/half;", 0), 0u) << out;
}

// The labels meet the selected value's first element: texts by code unit, short and long ones,
// numbers against texts and bools as == converts them, and the default's own label, which only an
// element of nothing equals: such a selection takes the default at its place and falls through
// from it, while a value that no label equals runs the default's body alone.
TEST_F(ParserRunTest, SwitchLabelsMeetTheSelectedFirstElement) {
    const char16_t* source =
        u"function Pick(x) { var s = \"\"; switch (x) { case \"idle\": s += \"i\"; break;"
        u" case \"fault\": s += \"f\"; case \"faulT\": s += \"F\"; break; default: s += \"d\";"
        u" case 1: s += \"1\"; break; case \"one\": s += \"o\"; break; } return s; }\n"
        u"function Selected(k) { var n; var pair[2]; pair[0] = \"fault\"; pair[1] = \"idle\"; var nones[2];\n"
        u"  if (k == 0) return \"idle\"; if (k == 1) return \"fault\"; if (k == 2) return \"faulT\";\n"
        u"  if (k == 3) return \"faul\"; if (k == 4) return \"IDLE\"; if (k == 5) return 1;\n"
        u"  if (k == 6) return 1 == 1; if (k == 7) return \"1\"; if (k == 8) return n; if (k == 9) return pair;\n"
        u"  if (k == 10) return 2; if (k == 11) return \"faults\"; return nones; }\n"
        u"function Go() { var out = \"\"; for (var k = 0; k < 13; k++) out = out + Pick(Selected(k)) + \";\";"
        u" return out; }";
    EXPECT_EQ(Run(source), "\"i;fF;F;d;d;1;1;1;d;fF;d;d;d1;\"");
}

TEST_F(ParserRunTest, ContinueInASwitchEndsTheEventSilently) {
    EXPECT_EQ(Run(u"function Go() { var i = 0; while (i < 3) { i++; switch (i) { case 2: continue; } } return i; }"),
              "failed");
    EXPECT_TRUE(engine.m_reports.empty());
}

TEST_F(ParserRunTest, ReturnGivesItsValueAndNoReturnGivesTrue) {
    EXPECT_EQ(Run(u"function Go() { return 5; }"), "5");
    EXPECT_EQ(Run(u"function Go() { var x = 1; }"), "T");
    EXPECT_EQ(Run(u"function Go() { return; }"), "0");
    EXPECT_EQ(Run(u"function Go(a, b) { return a * 10 + b; }", {3, 4}), "34");
}

TEST_F(ParserRunTest, VariablesKeepTheirValuesBetweenCalls) {
    ASSERT_EQ(Run(u"var total = 100;\nfunction Go() { var n; n = n + 1; total = total + 1; return n * 1000 + total; }"),
              "1101");
    EXPECT_EQ(Call(u"Go"), "2102");
    EXPECT_EQ(Variable(u"total"), "102");
}

TEST_F(ParserRunTest, ByReferenceParametersChangeTheCallersVariable) {
    ASSERT_EQ(Run(u"function Bump(&v, w) { v = v + 1; w = w + 1; }\n"
                  u"function Go() { var a = 1, b = 1; Bump(a, b); Bump(a, b); return a * 10 + b; }"),
              "31");
}

TEST_F(ParserRunTest, RecursionSharesTheFunctionsVariables) {
    // There are no call frames: the inner calls count down the same n.
    EXPECT_EQ(Run(u"function Go(n) { if (n > 0) { Go(n - 1); } return n; }", {3}), "0");
}

TEST_F(ParserRunTest, WithBlocksNameTheirObject) {
    form->AddProperty(u"Caption", CNValue(0.0));
    EXPECT_EQ(Run(u"function Go() { with (this) { .Caption = 7; } return this.Caption; }"), "7");
    EXPECT_EQ(form->SetCalls("Caption"), 1);
}

TEST_F(ParserRunTest, ArrayDeclarationsMakeArraysOfThatShape) {
    EXPECT_EQ(Run(u"function Go() { var a[2, 3]; a[1, 2] = 5; return a[1, 2]; }"), "5");
}

// 16384 x 16384 elements once asked for one 4 GiB block when the project opened.
TEST_F(ParserRunTest, ArrayDeclarationsBeyondTheElementCapAreRunTimeErrors) {
    EXPECT_EQ(Run(u"var a[16384, 16384];\nfunction Go() { return 1; }"), "declarations failed");
    EXPECT_EQ(Run(u"function Go() { var a[16384, 16384]; return 1; }"), "failed");
    EXPECT_EQ(Run(u"function Go() { var a[4294967295, 0]; return 1; }"), "failed");
    EXPECT_EQ(Run(u"function Go() { var a[3, 0]; return 1; }"), "1");
}

}  // namespace
