// Whole scripts through the engine in both forms: generated functions over locals, by-value and
// by-reference parameters, object-level variables, own, child, root and variable-held properties,
// array elements, text building, calls and recursion, loops and branches run with the compiled
// form (slots and property sites) and with the postfix loop, each in a tree of its own; the
// results, the variables and properties afterwards, the method log and the reports must be the
// same.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "engine_test_support.h"
#include "generated_choices.h"
#include "script/script_object.h"
#include "script/script_value.h"

namespace {

using engine_test::Obj;
using platform::String;
using script_test::Choices;

// proj > main > kid, main's script under test; proj and kid answer a few names of their own.
struct World : engine_test::FamilyWorld {
    explicit World(std::u16string_view mainScript)
        : FamilyWorld(u"var rv = 1;\nfunction Twice(v) { return v * 2; }", mainScript,
                      u"var kv = 5;\nfunction Get() { return this.P + kv; }") {}

    // Three calls of Run (the later ones meet the kept slots and sites), each followed by what
    // the scripts can change.
    std::string Run() {
        std::string out = started ? "started\n" : "not started\n";
        for (int round = 0; started && round < 3; ++round) {
            CNValue p(2.0 + round);
            CNValue r(3.0);
            CNValue::ArgumentList list{&r, &p};
            CNValue result;
            out += impl->CallEventWithResult(main, u"Run", list, result) ? Describe(result) : std::string("failed");
            out += " r=" + Describe(r);
            for (const char16_t* name : {u"ov", u"ot", u"oa", u"oo", u"n"}) out += " " + Var(main, name);
            out += " rv=" + Var(proj, u"rv") + " kv=" + Var(kid, u"kv");
            for (Obj* o : {main, kid, proj}) {
                for (const char16_t* name : {u"P", u"T", u"Q"}) {
                    out += " " + Describe(o->Property(name));
                }
            }
            out += "\n";
        }
        return out + LogAndReports();
    }
};

// The generated body of Run(p, &r), with the object-level variables and the helper functions of
// main around it.
class Generator {
public:
    // withLoops adds while loops with break and continue and statements of numbers and elements.
    explicit Generator(uint32_t seed, bool withLoops = false) : m_c(seed), m_withLoops(withLoops) {}

    String Script() {
        String body;
        const uint32_t count = 2 + m_c.Next(5);
        for (uint32_t i = 0; i < count; ++i) body += Statement(0);
        return u"var ov = 4;\nvar ot = \"o\";\nvar oa[4];\nvar oo = kid;\nvar n = 0;\n"
               u"function G(q) { ov = ov + 1; return q * 2 + ov; }\n"
               u"function Down(d) { n = n + 1; if (d > 0) Down(d - 1); return d + n; }\n"
               u"function H(&w) { w = w + 1; return w; }\n"
               u"function Run(p, &r) { var x = 1; var s = \"\";\n" +
               body + u"return x + p;\n}\n";
    }

private:
    String Expression(int depth) {
        static const char16_t* const kLeaves[] = {
            u"x",      u"s",         u"p",        u"r",     u"ov",      u"ot",      u"n",        u"this.P",
            u"this.T", u"kid.P",     u"oo.P",     u"oo.kv", u"root.Q",  u"root.rv", u"parent.Q", u"kid.kv",
            u"oa[0]",  u"oa[2]",     u"oa[x]",    u"1",     u"2.5",     u"\"u\"",   u"T",        u"main.P",
            u"this.Z", u"kid.Get()", u"Twice(x)", u"G(x)",  u"Down(2)", u"H(x)",    u"H(ov)",    u"oo.Nope"};
        static const char16_t* const kOperators[] = {u" + ", u" - ", u" * ", u" == ", u" < ", u" > ", u" && "};
        if (depth >= 2 || m_c.Next(3) == 0) {
            // The rare failures (a missing property, a text call) less often than the rest.
            const uint32_t pick = m_c.Next(std::size(kLeaves));
            if ((pick == 24 || pick == 31) && m_c.Next(4) != 0) return u"x";
            return kLeaves[pick];
        }
        if (m_c.Next(4) == 0) return u"(" + Expression(depth + 1) + u")";
        return Expression(depth + 1) + kOperators[m_c.Next(std::size(kOperators))] + Expression(depth + 1);
    }

    String Statement(int depth) {
        static const char16_t* const kTargets[] = {u"x",     u"s",      u"p",      u"r",     u"ov",
                                                   u"ot",    u"this.P", u"this.T", u"kid.P", u"oo.P",
                                                   u"oa[1]", u"oa[x]",  u"root.Q", u"rv",    u"root.rv"};
        static const char16_t* const kAssignments[] = {u" = ", u" += ", u" -= ", u" = "};
        const uint32_t kind = m_c.Next(depth >= 2 ? 5 : m_withLoops ? 11 : 9);
        switch (kind) {
            case 0:
            case 1:
            case 2:
                return String(kTargets[m_c.Next(std::size(kTargets))]) + kAssignments[m_c.Next(4)] + Expression(0) +
                       u";\n";
            case 3:
                return u"s = s + " + Expression(1) + u";\n";
            case 4: {
                // The object that oo holds changes, so oo's sites meet another owner or none.
                static const char16_t* const kHolders[] = {u"oo = this;\n", u"oo = kid;\n", u"oo = root;\n",
                                                           u"oo = 5;\n",    u"x++;\n",      u"ov--;\n"};
                return kHolders[m_c.Next(std::size(kHolders))];
            }
            case 5:
                return u"if (" + Expression(1) + u") {\n" + Statement(depth + 1) + u"} else {\n" +
                       Statement(depth + 1) + u"}\n";
            case 6: {
                const String k = u"k" + String::FromUtf8(std::to_string(m_loops++));
                return u"for (var " + k + u" = 0; " + k + u" < 3; " + k + u"++) {\n" + Statement(depth + 1) +
                       Statement(depth + 1) + u"}\n";
            }
            case 7:
                return u"if (x > 20) return s + x;\n";
            case 9: {
                const String w = u"w" + String::FromUtf8(std::to_string(m_loops++));
                return u"var " + w + u" = 0;\nwhile (" + w + u" < 3) {\n" + w + u"++;\nif (" + w +
                       u" == 2) continue;\nif (x > 30) break;\n" + Statement(depth + 1) + u"}\n";
            }
            case 10: {
                // Numbers only, where the operands may hold texts, bools or arrays by now.
                static const char16_t* const kNumbers[] = {u"x = x * 2 - p / 2;\n", u"x += r;\n",
                                                           u"oa[x] = ov;\n",        u"oa[2] = x - 1;\n",
                                                           u"n = -x + n;\n",        u"x = oa[x / 4] + 1;\n",
                                                           u"ov = x < ov;\n",       u"r = r + p * x;\n",
                                                           u"p = x / (n - n);\n",   u"ot = ov;\n"};
                return kNumbers[m_c.Next(std::size(kNumbers))];
            }
            default:
                return u"x = x + " + Expression(1) + u";\n";
        }
    }

    Choices m_c;
    bool m_withLoops;
    int m_loops = 0;
};

void ExpectSameInBothForms(const String& script) { engine_test::ExpectSameInBothForms<World>(script); }

// A script whose Run(2, &r) gives the result: the same in both forms, and the one expected in each.
struct ResultCase {
    const char16_t* script;
    const char* result;
};
void ExpectResultsInBothForms(std::span<const ResultCase> cases) {
    struct Restore {
        ~Restore() { CExpressionExecuter::SetCompiledFormEnabled(true); }
    } restore;
    for (const ResultCase& c : cases) {
        ExpectSameInBothForms(String(c.script));
        for (const bool compiled : {false, true}) {
            CExpressionExecuter::SetCompiledFormEnabled(compiled);
            World world(c.script);
            CNValue p(2.0);
            CNValue r(3.0);
            CNValue::ArgumentList list{&r, &p};
            CNValue result;
            EXPECT_TRUE(world.impl->CallEventWithResult(world.main, u"Run", list, result)) << world.LogAndReports();
            EXPECT_EQ(World::Describe(result), c.result) << String(c.script).ToUtf8() << (compiled ? " compiled" : "");
        }
    }
}

TEST(EngineFormDiff, GeneratedScriptsGiveWhatThePostfixLoopGives) {
    Generator generator(63u);
    for (int i = 0; i < 400; ++i) ExpectSameInBothForms(generator.Script());
}

TEST(EngineFormDiff, GeneratedLoopsOfNumbersGiveWhatThePostfixLoopGives) {
    Generator generator(71u, true);
    for (int i = 0; i < 200; ++i) ExpectSameInBothForms(generator.Script());
}

TEST(EngineFormDiff, ChosenScripts) {
    const char16_t* const cases[] = {
        // A by-value parameter, an object variable and a local of the same name as a property (a
        // local T would not compile: T is the literal true).
        u"var P = 9;\nfunction Run(p, &r) { var Q = 3; return P + Q + this.P + this.T + p + r; }",
        // Recursion shares the parameter's one slot.
        u"var n = 0;\nfunction Down(d) { n = n + 1; if (d > 0) Down(d - 1); return d; }\n"
        u"function Run(p, &r) { return Down(p) + n; }",
        // A by-reference parameter bound to an object variable, then to a local, then unbound.
        u"var ov = 1;\nfunction H(&w) { w = w * 10; return w; }\n"
        u"function Run(p, &r) { var x = 2; H(ov); H(x); r = ov + x; return r; }",
        // The holder of a site changes owner, then holds no object: the missing owner is reported.
        u"var oo = kid;\nfunction Run(p, &r) { var s = oo.P; oo = this; s = s + oo.P; oo.P = oo.P + p; oo = 5;"
        u" return s + oo.P; }",
        // A property of the site's owner that is missing, then a child of that name.
        u"function Run(p, &r) { return this.kid.P + this.Nope; }",
        // Properties read inside the calls that change them.
        u"function Set(v) { this.P = v; return v; }\nfunction Run(p, &r) { this.P = this.P + Set(p) + this.P; "
        u"return this.P; }",
        // Text built in a loop, an element assigned in place.
        u"var oa[3];\nfunction Run(p, &r) { var t = \"\"; for (var i = 0; i < 3; i++) { oa[i] = i * p; t = t + oa[i]; }"
        u" return t; }",
        // Texts appended to in place: copies taken before keep theirs, a by-reference parameter
        // and an object variable are appended to where they live, a text appended to itself.
        u"var ot = \"o\";\nfunction Add(&w) { w = w + \"-\"; return w; }\n"
        u"function Run(p, &r) { var t = \"ab\"; var u = t; for (var i = 0; i < 20; i++) { t = t + \"xy\"; }"
        u" var cc = t; for (var k = 0; k < 4; k++) { t = t & t; ot = ot + \"z\"; Add(ot); } t += \"!\";"
        u" r = r + \"q\"; return u + \"|\" + cc + \"|\" + t + \"|\" + ot; }",
        // An inner loop run again over a name that became a text and a number again, and a
        // by-reference parameter's loop over an object variable, a local, a parameter and a text.
        u"var ov = 1;\nvar ot = \"t\";\nfunction Add(&w) { for (var j = 0; j < 3; j++) { w = w + j; } }\n"
        u"function Run(p, &r) { var x = p; for (var i = 0; i < 4; i++) { for (var k = 0; k < 3; k++) {"
        u" x = x + k * ov; } if (i == 1) ov = ot; if (i == 2) ov = 2; } Add(ov); Add(x); Add(r); Add(ot);"
        u" return x + ov + ot; }",
    };
    for (const char16_t* script : cases) ExpectSameInBothForms(String(script));
}

// Returns after other statements of the body, whose expression runs as a tree (calls, texts,
// methods) or as a number program (a name, numbers): recursion through them, values of every
// kind, nested returns of the same statement, a by-reference parameter, the result read through
// the list, and failures at the return's own line.
TEST(EngineFormDiff, ReturnsAfterOtherStatements) {
    const char16_t* const cases[] = {
        // A name of each kind (a bool from its keyword, a text, an array, a time, one number in
        // two dimensions), numbers, a by-reference parameter.
        u"var ov = 0;\nvar ot = 0;\nvar oa[2];\nvar oo = 0;\nvar n = 0;\n"
        u"function Name(k) { var b = TRUE; var t = \"t\"; var d = #2001-02-03#; if (k == 1) return b;"
        u" if (k == 2) return t; if (k == 3) return oa; if (k == 4) return d; if (k == 5) return k > 2;"
        u" if (k == 6) return k * 2; var g[1, 1]; g[0] = k; if (k == 7) return g; var m = k; return m; }\n"
        u"function Ref(&w) { if (w > 100) return 0; return w; }\n"
        u"function Run(p, &r) { ov = Name(1); ot = Name(2); oa[1] = Name(4); oo = Name(7); n = Name(5) + Name(6) + "
        u"Name(p);"
        u" r = Ref(r) + Ref(ov); n = n + this.Name(6) + this.Name(p); var s = \"\";"
        u" for (var i = 0; i < 8; i++) s = s + \"|\" + Name(i); return s + this.Name(1); }",
        // Recursion behind a guard, with numbers and with a text that grows on the way down.
        u"function SumTo(k, acc) { if (k <= 0) return acc; return SumTo(k - 1, acc + k * k); }\n"
        u"function Rep(k, t) { if (k <= 0) return t; return Rep(k - 1, t + \"k\"); }\n"
        u"function Run(p, &r) { var s = 0; for (var i = 0; i < 3; i++) s = s + SumTo(p + i, i);"
        u" r = Rep(p, \"x\"); return s + SumTo(1, 0.5); }",
        // Each kind of value from the same return: number, bool, text, array, time, object.
        u"var ov = 0;\nvar ot = 0;\nvar oa[2];\nvar oo = 0;\nvar n = 0;\nfunction Pass(v) { return v; }\n"
        u"function Kind(k) { var q = k; if (q == 1) return Twice(q) > 1; if (q == 2) return Pass(\"t\") + \"u\";"
        u" if (q == 3) return Pass(oa); if (q == 4) return Pass(#2001-02-03#) + q; if (q == 5) return Pass(kid);"
        u" return Twice(q) + 0.25; }\n"
        u"function Run(p, &r) { ot = Kind(2); ov = Kind(p); r = Kind(1); n = Kind(4); oo = Kind(5); oa[1] = Kind(p);"
        u" oa = Kind(3); return Kind(0); }",
        // Nested runs of the same return: through the list (this.F) and directly, one inside the
        // other's expression, so each run's value belongs to its own call.
        u"function Via(k) { if (k > 0) return this.Via(k - 1) + Via(k - 1) * 2 + Twice(k); return Twice(k) + 1; }\n"
        u"function Txt(k) { if (k > 0) return Txt(k - 1) + k + this.Txt(k - 1); return Twice(1) > 1; }\n"
        u"function Run(p, &r) { r = Txt(p); Via(2); return Via(p) + this.Via(1); }",
        // A by-reference parameter, returns from inside a loop and after it.
        u"var ov = 1;\nfunction Find(&w, k) { for (var i = 0; i < 5; i++) { if (i == k) return Twice(i) + w; }"
        u" w = w + 9; return Twice(w); }\n"
        u"function Run(p, &r) { var x = 2; var s = Find(x, p) + Find(ov, 7) + x; r = Find(r, 1); return s + ov; }",
        // A failure in the returned tree at its own line after calls that went well; too deep.
        u"function Bad(a) {\n  if (a > 100) return 0;\n  return Twice(a) + nope;\n}\n"
        u"function Deep(d) {\n  if (d < 0) return 0;\n  return Deep(d + 1) + 1;\n}\n"
        u"function Run(p, &r) {\n  r = Twice(p);\n  if (p == 3) r = Bad(p);\n  if (p == 4) r = Deep(0);\n"
        u"  return r + Bad(200);\n}",
    };
    for (const char16_t* script : cases) ExpectSameInBothForms(String(script));
}

// If statements of function bodies, outside any loop, whose conditions are a name and a
// constant, two names or a longer expression of numbers, met by numbers, NaN, bools, texts, an
// array and an undeclared name; the branches' results and a failure at the condition's line.
TEST(EngineFormDiff, ConditionsOutsideLoopsMeetEveryKind) {
    const char16_t* const cases[] = {
        // Each comparison with a constant, and arithmetic as the truth itself.
        u"function C(v) { var s = 0; if (v < 1) s = s + 1; if (v <= 1) s = s + 2; if (v > 1) s = s + 4;"
        u" if (v >= 1) s = s + 8; if (v == 1) s = s + 16; if (v != 1) s = s + 32; if (v + 1) s = s + 64;"
        u" if (v - 1) s = s + 128; else if (v * 2) s = s + 256; else s = s + 512; if (v / 2 < 1) s = s + 1024;"
        u" return s; }\n"
        u"function Run(p, &r) { var a[2]; var n = 0 / 0; var t = \"\"; r = C(0) + \",\" + C(1) + \",\" + C(2.5)"
        u" + \",\" + C(n) + \",\" + C(p > 1) + \",\" + C(\"1\") + \",\" + C(\"\") + \",\" + C(a) + \",\" + C(-p);"
        u" return r; }",
        // Two names and longer expressions, the operands of several kinds; a division by zero.
        u"function D(v, w) { var s = 0; if (v < w) s = s + 1; if (v >= w) s = s + 2; if (v * w - v > w + 1) s = s + 4;"
        u" if (v + w * 2 == w + v + w) s = s + 8; else s = s + 16; if (v / w > 0) s = s + 32;"
        u" if (v - w) return s + 0.5; return s; }\n"
        u"function Run(p, &r) { var n = 0 / 0; r = D(1, 2) + \",\" + D(3, p) + \",\" + D(n, 1) + \",\" + D(1, n)"
        u" + \",\" + D(2, 0) + \",\" + D(p < 5, 1) + \",\" + D(\"4\", 2) + \",\" + D(p, p);"
        u" return D(0, 0) + D(-1, -1); }",
        // A failure at the condition's own line, after branches that went well.
        u"function E(v) {\n  if (v > 2) return 1;\n  if (v + nope < 3) return 2;\n  return 3;\n}\n"
        u"function Run(p, &r) {\n  r = E(5);\n"
        u"  if (p == 2) r = E(p);\n  return r;\n}",
    };
    for (const char16_t* script : cases) ExpectSameInBothForms(String(script));
}

// The expressions of numbers only, where every operand or target may turn out to be something
// else than a plain number at run time.
TEST(EngineFormDiff, NumberShapesMeetOtherValues) {
    // Each case keeps its values in the elements of oa, which the comparison shows.
    const char16_t* const cases[] = {
        // A division by zero, then bools and texts where numbers were.
        u"var oa[9];\nfunction Run(p, &r) { var x = 1; var y = 0; var z = x / y; oa[0] = z; x = z + 1; oa[1] = x;"
        u" y = x < 2; oa[2] = y; x = y + 1; oa[3] = x; y = \"4\"; x = y * 2; oa[4] = x; x = -y; oa[5] = x;"
        u" x = y < 5; oa[6] = x; x = 3; y = x - 1 < x * 2; oa[7] = y; x = y == T; oa[8] = x;"
        u" return p < 3; }",
        // Compound assignments and steps onto numbers, texts, bools and arrays.
        u"var oa[9];\nvar ob[2];\nfunction Run(p, &r) { var x = 2; var t = \"a\"; var b = x > 1; x += 3; x -= p;"
        u" x *= 2; oa[0] = x; x /= 0; oa[1] = x; t += 1; b += 1; ob += 1; oa[2] = t; oa[3] = b; oa[4] = ob;"
        u" t++; b--; ob++; x--; oa[5] = t; oa[6] = b; x = 7; x++; ++x; --x; x += p; oa[7] = x; return ob; }",
        // Elements: in range, past the end, negative, fractional, of a two-dimensional array, of a
        // scalar, written with numbers, bools, texts and names.
        u"var oa[4];\nvar om[2,2];\nfunction Run(p, &r) { var k = 1; var t = \"w\"; var b = k == 1; oa[k] = 5;"
        u" oa[9] = 1; oa[-1] = 2; oa[1.7] = 3; om[1] = 4; om[1,1] = 8; p[0] = 6; r = p; oa[2] = b; oa[3] = t;"
        u" oa[0] = T; var s = oa[k] + oa[9] + oa[-1]; oa[0] = s; s = om[1] + p[0]; oa[1] = s; s = oa[2] + k;"
        u" oa[2] = s; oa[t] = 1; s = oa[k + 1] * 2; oa[3] = s; oa[k] = om; return om; }",
        // Copies of whole values, the sign of arrays and texts, comparisons of comparisons.
        u"var oa[9];\nvar ob[2];\nfunction Run(p, &r) { var x = ob; var t = \"txt\"; var y = t; x = -ob; oa[0] = x;"
        u" y = -t; oa[1] = y; var w = p < 3; w = (p < 3) == (p < 4); oa[2] = w; w = w < 1; oa[3] = w; x = y;"
        u" oa[4] = x; x = 2.5; y = x; y = -x + -2; oa[5] = y; y = +x; oa[6] = y; return w; }",
        // A loop of numbers whose variable becomes a text half-way, with break and continue.
        u"var oa[12];\nfunction Run(p, &r) { var i = 0; var s = 0; while (i < 10) { i = i + 1; if (i == 3) continue;"
        u" if (i == 5) i = \"5\"; s = s + i * 2 - 1; oa[i] = s; if (s > 40) break; } return s; }",
        // A one-element array of two dimensions as an operand, a target and an element source.
        u"var oa[9];\nvar om[1,1];\nfunction Run(p, &r) { om[0] = 2; var x = om + 1; oa[0] = x; x = 1 + om; oa[1] = x;"
        u" x = -om; oa[2] = x; om += 1; oa[3] = om; oa[4] = om; x = om * om; oa[5] = x; om++; return om; }",
        // One name on both sides of an operator, its two tokens' slots holding one value: a number,
        // a bool, a text, an array, in a function's return, an argument and a statement; one
        // variable given to two parameters, each a value of its own.
        u"var oa[9];\nvar ov = 3;\nfunction Sq(a) { return a * a; }\nfunction Same(a) { return a == a; }\n"
        u"function Ov() { return ov * ov; }\nfunction Mul(a, b) { return a * b; }\n"
        u"function Run(p, &r) { var s = 0; for (var i = 0; i < 4; i++) { s = s + Sq(i + p) + Ov(); oa[i] = Same(i); }"
        u" var x = p > 2; oa[4] = Sq(x); x = \"t\"; oa[5] = Same(x) + Sq(x); x = x + x; oa[6] = Mul(s, s);"
        u" var m[2]; m[1] = p; oa[7] = Sq(m); ov = \"w\"; oa[8] = Ov(); ov = 3; return s + Sq(Sq(p)); }",
        // By-reference and by-value parameters in numbers, the parameter bound to an element.
        u"var oa[3];\nfunction H(&w, v) { w = w + v; v = v * 2; w++; return w - v; }\n"
        u"function Run(p, &r) { var x = 1; x = H(x, 2); oa[0] = x; H(oa[1], x); H(r, p); return x + oa[1] + r; }",
    };
    for (const char16_t* script : cases) ExpectSameInBothForms(String(script));
}

// Operators of the tree and of the number programs of its subtrees: arithmetic below a call
// whose names hold texts, bools, arrays or a zero divisor, comparisons of texts with text
// constants of every length, && and || of numbers, bools and texts, in values and conditions.
TEST(EngineFormDiff, TreeOperatorsMeetOtherValues) {
    const char16_t* const cases[] = {
        u"var oa[14];\nfunction Id(v) { return v; }\n"
        u"function Run(p, &r) { var x = 2; var y = 3; var t = \"4\"; var b = x > 1; var z = 0; var arr[2];"
        u" oa[0] = x * 2 + y - Id(1); oa[1] = x / z + Id(1); oa[2] = (x - 2) / (y - 3) * 2 + Id(0);"
        u" oa[3] = t * 2 + x + Id(1); oa[4] = x + y * t + Id(1); oa[5] = b + x * 2 + Id(1);"
        u" oa[6] = arr + x + Id(1); oa[7] = (x < y) + Id(1); oa[8] = x < y && y > Id(2);"
        u" oa[9] = p * r - r / p + Id(p); oa[10] = -x * 2 + Id(1); oa[11] = x * (y - 3) / z + Id(2);"
        u" x = \"9\"; oa[12] = x * 2 + y + Id(0); y = arr; oa[13] = 1 + x * y + Id(0);"
        u" return oa[0] + Id(oa[1]); }",
        u"var oa[18];\nfunction Id(v) { return v; }\n"
        u"function Run(p, &r) { var t = \"auto\"; var u = \"manual-mode-long\"; var e = \"\"; var n = Id(5);"
        u" oa[0] = t == \"auto\"; oa[1] = t != \"auto\"; oa[2] = t < \"autp\"; oa[3] = t >= \"aut\";"
        u" oa[4] = u == \"manual-mode-long\"; oa[5] = u > \"manual-mode-lonf\"; oa[6] = \"auto\" == t;"
        u" oa[7] = e == \"\"; oa[8] = n == \"5\"; oa[9] = t == 5; oa[10] = t == \"auto\" && n > 4;"
        u" oa[11] = t == \"x\" || n < 4; oa[12] = n && 0; oa[13] = n || t; oa[14] = (t == \"auto\") + 1;"
        u" oa[15] = t == \"auto\" && \"T\"; oa[16] = u <= \"manual\"; oa[17] = e < t && t != u;"
        u" t = oa; return t == \"auto\"; }",
        // Conditions of texts compared with text constants and && and || of truths, whose name
        // turns into a longer text, a number and an array.
        u"var oa[2];\nfunction Run(p, &r) { var m = \"auto\"; var n = 0; var k = 0;"
        u" for (var i = 0; i < 12; i++) { if (m == \"auto\" && i > 3) n = n + 1;"
        u" else if (m != \"manual-mode\" || i < 2) n = n + 10; else n = n + 100;"
        u" while (m < \"b\" && k < 3) k = k + 1; var b = m >= \"manual-mode\" || i == 11; if (b) n = n + 1000;"
        u" if (i == 5) m = \"manual-mode\"; if (i == 8) m = 7; if (i == 10) m = oa; }"
        u" oa[0] = n; oa[1] = k; return m == \"auto\" || n > 5; }",
        // Elements in the subtrees: numbers, a text, past the end, of two dimensions, of a scalar.
        u"var oa[8];\nvar om[2,2];\nfunction Id(v) { return v; }\n"
        u"function Run(p, &r) { var ab[3]; ab[0] = 2; ab[1] = \"t\"; ab[2] = T; var k = 0; om[1,1] = 4;"
        u" oa[0] = ab[k] * 2 + Id(1); oa[1] = ab[k] * 2 + ab[k + 1] + Id(0); oa[2] = ab[5] + 1 + Id(0);"
        u" oa[3] = om[1,1] * ab[0] - Id(1); oa[4] = p[0] * 3 + Id(0); oa[5] = ab[k + 2] + 1 + Id(0);"
        u" oa[6] = (ab[0] < 3) + Id(0); oa[7] = ab[-1] * 2 < om[1,1] + Id(0); return oa[0]; }",
    };
    for (const char16_t* script : cases) ExpectSameInBothForms(String(script));
}

// Elements read and written where they live: one and two positions, texts, bools and numbers,
// positions outside, too few or too many, a source that reshapes or replaces the array before
// its write, an array assigned into its own element, copies of elements that must not see a
// later write, comparisons and switches on texts, none among them.
TEST(EngineFormDiff, ElementsAndTextsInPlace) {
    const char16_t* const cases[] = {
        // Two positions: numbers, texts and bools written and read, in and out of range.
        u"var om[3,2];\nvar oa[9];\nfunction Run(p, &r) { om[0, 0] = 1; om[2, 1] = \"far\"; om[1, 1] = p > 1;"
        u" om[3, 0] = 5; om[-1, 1] = 6; om[1.5, 1.9] = 7; om[1] = 8; var t = om[2, 1]; var b = om[1, 1];"
        u" var s = om[0, 0] + om[1, 1] + om[2, 1]; oa[0] = s; oa[1] = om[3, 0]; oa[2] = om[0, 0, 0];"
        u" oa[3] = om[1]; oa[4] = t + b; oa[5] = Twice(om[0, 0]); oa[6] = om[p - 2, 1]; return om; }",
        // Two positions in loops of number statements: computed numbers and bools written, read
        // back, positions past the sizes, negative, fractional and too large ones, two positions
        // on one dimension and on three, elements of other kinds.
        u"var om[3,2];\nvar oa[6];\nvar o3[2,2,2];\nfunction Run(p, &r) { var s = 0; var q = p - 2;"
        u" for (var z = 0; z < 6; z++) oa[z] = z + q; for (var i = 0; i < 4; i++) { for (var j = 0; j < 3; j++) {"
        u" om[i, j] = i * 10 + j + q; } } for (var m = 0; m < 3; m++) { for (var n = 0; n < 2; n++)"
        u" s = s + om[m, n] * 2 + om[2 - m, n - 1]; } oa[0] = s; om[1, 1] = q > 0;"
        u" om[2, 0] = \"7\"; for (var k = 0; k < 3; k++) { s = s + om[k, 0] + oa[k, 1] + om[k, 1];"
        u" oa[k + 3, 5] = k > q; o3[k, 1] = k; } oa[1] = s; oa[2] = om[-1, 0.5] + om[5000000000, 1] + om[2.9, 1.2];"
        u" om[0.5, -3] = s; r = o3; return om; }",
        // A text read from an element keeps its own after the element and the array change.
        u"var oa[4];\nfunction Run(p, &r) { oa[0] = \"a long text\"; var t = oa[0]; var u = oa[0]; oa[0] = \"x\";"
        u" u = u + \"!\"; oa[1] = t; oa[2] = oa[1]; oa[1] = \"changed too\"; oa = 3; return t + \"|\" + u + \"|\" +"
        u" oa; }",
        // A source that replaces or reshapes the array before the write, and the array into its
        // own element.
        u"var oa[4];\nvar om[2,2];\nfunction Grow() { oa = 7; return 2; }\n"
        u"function Flat() { var cc[5]; om = cc; return 3; }\n"
        u"function Run(p, &r) { oa[3] = Grow(); om[1, 1] = Flat(); var x = om; var a2[3]; a2[1] = \"q\";"
        u" a2[1] = a2; var y = a2[1]; a2[0] = a2[1] = 4; return oa + \"|\" + x + \"|\" + a2 + \"|\" + y; }",
        // Comparisons of texts, numbers, bools and none from elements, all six operators.
        u"var oa[6];\nvar ob[8];\nfunction Run(p, &r) { oa[0] = \"abc\"; oa[1] = \"abd\"; oa[2] = 2; oa[3] = T;"
        u" oa[4] = \"2\"; ob[0] = oa[0] < oa[1]; ob[1] = oa[0] == \"abc\"; ob[2] = oa[2] == oa[4];"
        u" ob[3] = oa[5] == oa[5]; ob[4] = oa[5] < \"a\"; ob[5] = oa[3] != oa[0]; ob[6] = oa[1] >= oa[4];"
        u" ob[7] = oa[0] <= oa; var w = oa == oa; return ob + w; }",
        // Comparisons on elements where they live: beside a call that replaces the array (the
        // left element must be read first), across kinds, with none and past the end.
        u"var oa[3];\nfunction Swap() { oa = \"zzz long text\"; return \"m\"; }\n"
        u"function Run(p, &r) { oa[0] = \"abc long text\"; var s = 0; if (oa[0] < Swap()) s = s + 1;"
        u" if (Swap() > oa[0]) s = s + 2; var ob[4]; ob[0] = \"abc\"; ob[1] = 2; ob[2] = \"2\"; var c1 = ob[0] > ob[1];"
        u" var c2 = ob[1] == ob[2]; var c3 = ob[2] <= ob[1]; var c4 = ob[0] != oa; var c5 = ob[3] < ob[0];"
        u" var c6 = ob[9] == ob[0]; var c7 = ob[0] >= \"abc\"; var c8 = oa[0] == \"zzz long text\";"
        u" return s + \"|\" + c1 + c2 + c3 + c4 + c5 + c6 + c7 + c8; }",
        // Two elements compared in loops: a bubble sort of texts (code-unit order) and of numbers
        // with the swap, texts against numbers, bools, none, positions past the end, and an array
        // replaced by a longer one between runs and by a shorter one inside the loop.
        u"var og[3];\nfunction Sort(&a, n) { for (var i = 0; i < n - 1; i++) { for (var q = 0; q < n - 1 - i; q++)"
        u" { if (a[q] > a[q + 1]) { var t = a[q]; a[q] = a[q + 1]; a[q + 1] = t; } } } return a; }\n"
        u"function Run(p, &r) { var t[6]; t[0] = \"pear\"; t[1] = \"apple\"; t[2] = \"Zed\"; t[3] = \"apple pie\";"
        u" t[4] = \"b\"; t[5] = \"\"; var n[5]; n[0] = 3; n[1] = -1; n[2] = 2.5; n[3] = 3; n[4] = 0;"
        u" if (p > 2) { var cc[7]; og = cc; } og[0] = \"10\"; og[1] = 9; og[2] = p > 2; og[4] = \"9\"; og[5] = p;"
        u" var s = 0; var w = 0; for (var k = 0; k < p + 5; k++) { if (og[k] < og[k + 1]) s = s + 1;"
        u" if (t[k] >= n[k]) w = w + 1; if (n[k] != n[k + 1]) w = w + 10; if (t[k] == t[k]) w = w + 100;"
        u" if (k == 5) { var d[2]; og = d; } } var st = Sort(t, 6); var sn = Sort(n, 5); r = og;"
        u" return st + \"|\" + sn + \"|\" + s + \"|\" + w; }",
        // A switch on texts and on elements, with a case that never matches and one of none.
        u"var oa[4];\nfunction Run(p, &r) { oa[0] = \"idle\"; oa[1] = \"fault\"; oa[2] = 3; var s = 0;"
        u" for (var i = 0; i < 5; i++) { var st = oa[i]; switch (st) { case \"idle\": s = s + 1; break;"
        u" case \"fault\": s = s + 10; case 3: s = s + 100; break; case \"x\": s = -1; break;"
        u" default: s = s + 1000; } } return s; }",
        // Statements whose number programs meet texts more often than they are tried for, and
        // numbers again afterwards: an element copied, a declaration, a condition, a return.
        u"var oa[4];\nfunction Dbl(a) { return a * 2 + 1; }\n"
        u"function Run(p, &r) { var s = 0; var hits = 0; var last = \"\"; var k = 0; oa[0] = \"t\"; oa[1] = p;"
        u" for (var i = 0; i < 150; i++) { if (i == 100) oa[0] = i; oa[2] = oa[0]; var v = oa[0] + 1;"
        u" if (v > 50) hits = hits + 1; k = 0; if (i > 120) k = 1; var w = Dbl(oa[k]); s = s + i; last = w; }"
        u" r = hits; oa[3] = last; return s + k; }",
        // Elements passed where the callee may write them (by-reference parameters, an object's
        // method): one and two positions, computed, past the sizes, fractional, fewer than the
        // dimensions, and a callee that replaces the array before it writes.
        u"var oa[4];\nvar om[3,2];\nfunction Put(&x, v) { x = v; return 1; }\n"
        u"function Reshape(&x) { oa = 9; x = \"after\"; return 1; }\n"
        u"function Run(p, &r) { Put(oa[1], p); Put(om[2, 1], \"t\"); Put(oa[7], 3); Put(om[1.5, 0.5], 4);"
        u" Put(om[1], 5); Put(oa[-1], 6); Put(om[p - 2, 1], p * 10);"
        u" var s = kid.Twice(oa[1]) + kid.Twice(om[p - 2, 1]); var t = oa; Reshape(oa[2]); r = om; oa[0] = s;"
        u" oa[3] = t; return oa; }",
        // Elements of every kind copied into names as they are, in loops and outside: a short and
        // a long text, a bool, a number, one never set, past the end, two positions and fewer
        // than the dimensions, into a by-reference parameter, a name holding the array itself,
        // a copy that must not see the element's later write, a target with a quality of its own.
        u"var oa[5];\nvar om[2,2];\nvar kept = 3;\nfunction Run(p, &r) { oa[0] = \"auto\"; oa[1] = p > 2;"
        u" oa[2] = \"a longer text here\"; oa[4] = 1.5; om[1, 0] = \"m\"; om[0, 1] = 7; var s = \"\";"
        u" for (var i = 0; i < 14; i++) { var e = oa[::GetRemainder(i, 6)];"
        u" kept = om[::GetRemainder(i, 2), ::GetRemainder(i, 3)]; var f = om[1]; var n = oa[4];"
        u" s = s + e + \"/\" + kept + \"/\" + f + \"/\" + n + \";\"; if (e == \"auto\" && n > 1) s = s + \"!\"; }"
        u" var g = oa; g = g[2]; var cc = oa[2]; oa[2] = \"changed\"; r = oa[1]; var h = oa[p - 2];"
        u" this.P = oa[0]; return s + g + cc + h + r + this.P; }",
        // Elements of every kind copied into elements and names' values of every kind into
        // elements, in loops and outside: into the same array, onto themselves, at constant and
        // computed positions, one and two of them, past the sizes, fewer than the dimensions, a
        // name holding the array itself, an empty value, an array's first element, as a
        // condition's value, and copies that must not see a later write of the other side.
        u"var oa[6];\nvar ob[6];\nvar om[2,3];\nvar ov = 4;\nfunction Run(p, &r) { oa[0] = \"a\"; oa[1] = \"a long "
        u"text here\";"
        u" oa[2] = p > 2; oa[3] = 2.5; om[1, 2] = \"m\"; om[0, 1] = 7; var t = \"kept text\"; var e;"
        u" var arr[3]; arr[0] = \"first\"; for (var i = 0; i < 8; i++) { ob[i] = oa[i + 1]; oa[i] = oa[i];"
        u" om[1, ::GetRemainder(i, 3)] = oa[i]; ob[0] = om[1, 2]; } ob[1] = oa[1]; oa[1] = oa[1] + \"!\";"
        u" ob[2] = om[1]; ob[3] = oa[p]; ob[4] = oa[0, 1]; oa[0] = t; t = t + \"?\"; oa[4] = e; ob[5] = arr;"
        u" arr[0] = \"later\"; oa[3] = oa; om[0, 0] = om[1, 2]; om[0, 2] = oa[5]; var hits = 0;"
        u" var tt[2]; tt[0] = 1; tt[1] = 1; var ff[2]; var z[2]; z[0] = 1; if (z[1] = z) hits = hits + 1000;"
        u" for (var k = 0; k < 6; k++) { if (ob[k] = oa[k]) hits = hits + 1; if (oa[k] = t) hits = hits + 10;"
        u" var w = ff; if (::GetRemainder(k, 2) == 0) w = tt; if (ob[k] = w) hits = hits + 100; }"
        u" r = om; return oa + \"|\" + ob + \"|\" + hits + \"|\" + t + z; }",
    };
    for (const char16_t* script : cases) ExpectSameInBothForms(String(script));
}

// Elements passed to built-ins and to functions of the script, in loops so that the calls' sites
// are kept: texts short and long, numbers, bools and none, at one and two positions given by
// constants, names and nested calls, past the sizes and fewer than the dimensions, nested text
// calls on them, and a callee that writes the element it is passed between reads of it.
TEST(EngineFormDiff, ElementsAsCallArguments) {
    const char16_t* const cases[] = {
        u"var oa[4];\nfunction Run(p, &r) { oa[0] = \"  pump\"; oa[1] = \" a longer valve\"; oa[2] = \"fan\";"
        u" oa[3] = p > 2; var s = 0; var last = \"\"; for (var i = 0; i < 9; i++) {"
        u" var t = ::UpperStr(::TrimLeftStr(oa[::GetRemainder(i, 5)])); last = ::LeftStr(t, 3) + ::RightStr(t, 2);"
        u" s = s + ::StrLen(last) + ::StrLen(oa[i]); } r = oa; return last + \"|\" + s; }",
        u"var om[3,2];\nfunction Run(p, &r) { om[0, 0] = \"north wing\"; om[1, 1] = \"ab\"; om[2, 0] = 7;"
        u" om[2, 1] = p > 2; var s = \"\"; for (var i = 0; i < 4; i++) { for (var j = 0; j < 3; j++) {"
        u" s = s + ::MidStr(om[i, j], 1, 3) + ::StrLen(om[::GetRemainder(i + j, 3), j]) + \";\"; } }"
        u" var f = ::UpperStr(om[1]); var g = ::LowerStr(om[1.5, 0.5]); r = om; return s + f + g; }",
        u"var oa[3];\nvar om[2,3];\nfunction Put(&x, v) { x = v; return ::StrLen(x); }\n"
        u"function Run(p, &r) { oa[0] = \"first text\"; var s = 0; var t = \"\"; for (var i = 0; i < 6; i++) {"
        u" var k = ::GetRemainder(i, 3); t = t + ::LeftStr(oa[k], 2); s = s + Put(oa[k], ::UpperStr(oa[k]) + i);"
        u" s = s + Put(om[::GetRemainder(i, 2), k], ::LeftStr(oa[k], 3) + i); t = t + ::RightStr(oa[k], 1)"
        u" + ::RightStr(om[1, k], 2); } r = om; return t + \"|\" + s + \"|\" + oa; }",
    };
    for (const char16_t* script : cases) ExpectSameInBothForms(String(script));
}

// Texts read from elements and variables share their storage until written: each holder keeps
// its own value through writes of the other, appends in place, an array replaced, a local
// array's end, a text in two arrays, swaps and by-reference parameters, in both forms. Texts
// long enough for storage of their own and short ones.
TEST(EngineFormDiff, SharedTextsKeepTheirOwnValues) {
    const ResultCase cases[] = {
        // Written after a shared read: the element, then the copy, each appended in place.
        {u"var oa[3];\nfunction Run(p, &r) { oa[0] = \"a long text\"; var t = oa[0]; var u = t;"
         u" oa[0] = oa[0] + \"!\"; t = t + \"?\"; oa[1] = \"abc\"; var s = oa[1]; oa[1] = oa[1] + \"d\";"
         u" return t + \"|\" + u + \"|\" + oa[0] + \"|\" + s + \"|\" + oa[1]; }",
         "\"a long text?|a long text|a long text!|abc|abcd\""},
        // Read, then the array replaced, and a local array's element returned past its end.
        {u"var oa[2];\nfunction Make() { var loc[2]; loc[1] = \"from a local\"; return loc[1]; }\n"
         u"function Run(p, &r) { oa[1] = \"element text\"; var t = oa[1]; oa = 0; var m = Make();"
         u" var n = Make(); n = n + \"+\"; return t + \"|\" + m + \"|\" + n; }",
         "\"element text|from a local|from a local+\""},
        // One text in two arrays, each written apart afterwards.
        {u"var ox[2];\nvar oy[2];\nfunction Run(p, &r) { ox[0] = \"shared text\"; oy[1] = ox[0]; ox[0] = \"other\";"
         u" oy[0] = oy[1]; oy[1] = oy[1] + \"+\"; ox[1] = oy[0]; oy[0] = \"x\";"
         u" return ox[0] + \"|\" + ox[1] + \"|\" + oy[0] + \"|\" + oy[1]; }",
         "\"other|shared text|x|shared text+\""},
        // Swaps through a variable, of long and short texts.
        {u"var oa[4];\nfunction Run(p, &r) { oa[0] = \"second text\"; oa[1] = \"first text\"; oa[2] = \"b\";"
         u" oa[3] = \"a\"; for (var j = 0; j < 4; j = j + 2) { if (oa[j] > oa[j + 1]) { var t = oa[j];"
         u" oa[j] = oa[j + 1]; oa[j + 1] = t; t = t + \"~\"; } } return oa[0] + \",\" + oa[1] + \",\" + oa[2] + \",\" +"
         u" oa[3]; }",
         "\"first text,second text,a,b\""},
        // Numbers written in a loop over elements that hold a long text another name shares and
        // a short one, and past the end.
        {u"var oa[3];\nfunction Run(p, &r) { oa[0] = \"a long shared text\"; oa[1] = \"ab\"; var t = oa[0];"
         u" for (var i = 0; i < 4; i++) oa[i] = i * 2; return t + \"|\" + ::CStr(oa[0] + oa[1] * 10 + oa[2] * 100); }",
         "\"a long shared text|420\""},
        // By reference: a variable sharing an element's text, and the element itself.
        {u"var oa[2];\nfunction Add(&w) { w = w + \"-more\"; return w; }\n"
         u"function Run(p, &r) { oa[0] = \"by reference\"; var t = oa[0]; var k = Add(t); r = oa[0]; Add(r);"
         u" return t + \"|\" + k + \"|\" + oa[0] + \"|\" + r; }",
         "\"by reference-more|by reference-more|by reference|by reference-more\""},
        // Joins onto one text that other names go on sharing: each join after the first that
        // went on past it has a text of its own, and so has the name appended to again.
        {u"function Run(p, &r) { var t = \"a long base\"; var u = t + \"x\"; var w = t + \"y\"; t = t + \"z\";"
         u" var v = u + \"q\"; u = u + \"!\"; var s = w; w = w + \"-\" + \"w\"; return t + \"|\" + u + \"|\" + v +"
         u" \"|\" + w + \"|\" + s; }",
         "\"a long basez|a long basex!|a long basexq|a long basey-w|a long basey\""},
        // A text built in a chain onto itself while an element, a copy and a by-reference
        // parameter share it at points on the way.
        {u"var oa[3];\nfunction Add(&w) { w = w + \"&\"; return w; }\n"
         u"function Run(p, &r) { var t = \"start:\"; var u = \"\"; for (var i = 0; i < 12; i++) {"
         u" t = t + ::CStr(::GetRemainder(i, 10)) + \",\"; if (i == 3) oa[0] = t; if (i == 6) u = t;"
         u" if (i == 8) Add(t); } oa[1] = oa[0] + \"#\"; u = u + \"U\"; t = t + t + \".\";"
         u" return oa[0] + \"|\" + oa[1] + \"|\" + u + \"|\" + t; }",
         "\"start:0,1,2,3,|start:0,1,2,3,#|start:0,1,2,3,4,5,6,U|"
         "start:0,1,2,3,4,5,6,7,8,&9,0,1,start:0,1,2,3,4,5,6,7,8,&9,0,1,.\""},
        // Texts put ahead of a call's text: one the call gives afresh, one it shares with its
        // argument or an object-level variable, which keep theirs.
        {u"var og = \"object level text\";\nfunction Get() { return og; }\n"
         u"function Run(p, &r) { var t = \"no blanks here\"; var v = \"<\" + ::TrimLeftStr(t);"
         u" var w = \"[\" + ::LeftStr(t, 40) + \"]\"; var g = \"pre:\" + Get(); g = g + \"!\";"
         u" var k = \"item\" + ::CStr(123456) + \";\"; var m = \"ab\" + ::CStr(7) + (\"c\" + ::CStr(8));"
         u" return v + \"|\" + w + \"|\" + t + \"|\" + g + \"|\" + og + \"|\" + k + \"|\" + m; }",
         "\"<no blanks here|[no blanks here]|no blanks here|pre:object level text!|object level text|"
         "item123456;|ab7c8\""},
        // Numbers, bools and nothing in a chain keep the operator's own rules: a number and a
        // text add, and so do two numbers before a text; nothing joined gives nothing.
        {u"function Run(p, &r) { var a = \"12\"; var e; var x = a + 3 + \"x\"; var y = \"x\" + a + 3;"
         u" var z = 1 + 2 + a; var b = \"long enough text\" + (p > 1) + \"!\"; var n = \"q\" + e + \"q\";"
         u" return ::CStr(x) + \"|\" + ::CStr(y) + \"|\" + ::CStr(z) + \"|\" + ::CStr(b) + \"|\" + ::CStr(n); }",
         "\"15|3|15|1|0\""},
    };
    ExpectResultsInBothForms(cases);
}

// Chains of joins, `a + b + c`, give what each operator gives in turn: texts of every length
// from constants, names, elements and calls, a text built onto itself while copies share it,
// parts that a later part's call changes (read where their operator would have read them),
// recursion through the same call sites, numbers, nothing, bools and arrays on the way, & and |,
// chains longer than one laid out at once, a failing part, and chains as arguments and tests.
TEST(EngineFormDiff, ChainsOfJoins) {
    const ResultCase cases[] = {
        // Constants, a name, an element and calls; short texts and long ones.
        {u"var oa[3];\nfunction Run(p, &r) { oa[0] = \"flow\"; oa[1] = \"level of the tank\"; oa[2] = \"t\";"
         u" var s = \"\"; for (var i = 0; i < 5; i++) { var line = oa[::GetRemainder(i, 3)] + \"=\" +"
         u" ::CStr(i * 7) + \";\"; s = s + line + \"|\"; } return \"<\" + s + \">\" + ::CStr(p) + \"!\"; }",
         "\"<flow=0;|level of the tank=7;|t=14;|flow=21;|level of the tank=28;|>2!\""},
        // A text built onto itself, copies taken on the way keeping theirs, and a text between a
        // constant and a call that gives a long one.
        {u"function Run(p, &r) { var t = \"start\"; var u = \"\"; var v = \"\";"
         u" for (var i = 0; i < 30; i++) { t = t + ::CStr(::GetRemainder(i, 10)) + \",\"; if (i == 4) u = t;"
         u" if (i == 5) v = t + \"v\" + \"w\"; } var w = \"item\" + ::LeftStr(t, 12) + \";\";"
         u" return ::CStr(::StrLen(t)) + \"|\" + u + \"|\" + v + \"|\" + w + \"|\" + ::RightStr(t, 6); }",
         "\"65|start0,1,2,3,4,|start0,1,2,3,4,5,vw|itemstart0,1,2,3;|7,8,9,\""},
        // Parts that a later call changes: a name read before the call when its operator comes
        // first, the first part after the second; a by-reference parameter; a kept element.
        {u"var og = \"original\";\nvar oa[2];\n"
         u"function Chg() { og = \"changed\"; oa[0] = \"new element\"; return \"!\"; }\n"
         u"function Add(&w) { w = w + \"+\"; return \"h\"; }\n"
         u"function Run(p, &r) { var a = og + \"-\" + Chg() + og; og = \"original\"; var b = og + Chg() + \".\";"
         u" og = \"back\"; var t = \"tt\"; var j = t + \",\" + Add(t) + t; oa[0] = \"old element\";"
         u" var d = oa[0] + \"/\" + Chg() + oa[0]; return a + \"|\" + b + \"|\" + j + \"|\" + d; }",
         "\"original-!changed|changed!.|tt,htt+|old element/!new element\""},
        // Recursion through the chain's own call sites (which share the parameter's one slot).
        {u"function R(n) { if (n <= 0) return \"x\"; return \"(\" + R(n - 1) + \",\" + R(n - 2) + \")\"; }\n"
         u"function Run(p, &r) { return R(3) + \"|\" + R(p); }",
         "\"(((x,x),x),x)|((x,x),x)\""},
        // Numbers, nothing, bools and arrays on the way keep the operators' own rules.
        {u"function Run(p, &r) { var e; var arr[2]; arr[0] = \"first\"; arr[1] = \"second\"; var n[2];"
         u" var x = \"a\" + 1 + \"b\"; var y = 1 + 2 + \"c\" + \"d\"; var z = \"q\" + e + \"q\" + \"q\";"
         u" var b = \"long enough text\" + \"?\" + (p > 1) + \"!\"; var w = \"<\" + arr + \">\" + arr;"
         u" var m = arr + \"+\" + \"-\"; var k = n + \"x\" + \"y\";"
         u" return ::CStr(x) + \"|\" + ::CStr(y) + \"|\" + ::CStr(z) + \"|\" + ::CStr(b) + \"|\" + w + \"|\" + m[0] +"
         u" \"|\" + m[1] + \"|\" + ::CStr(k[0]) + \"|\" + ::CStr(k[1]); }",
         "\"1|3|0|1|<first>first|first+-|second+-|N/A|N/A\""},
        // & and | join texts too and take numbers bit by bit; a chain longer than one laid out
        // at once.
        {u"function Run(p, &r) { var t = \"a\" & \"b\" | \"c\" & ::CStr(p); var n = 6 & 3 | 8 & 15;"
         u" var g = \"z\" & 1 & \"y\"; var l = \"1\" + \"2\" + \"3\" + \"4\" + \"5\" + \"6\" + \"7\" + \"8\" + \"9\" +"
         u" \"10\" + \"11\" + \"12\" + ::CStr(p) + \"14\" + \"15\" + \"16\" + \"17\" + \"18\";"
         u" return t + \"|\" + ::CStr(n) + \"|\" + ::CStr(g) + \"|\" + l; }",
         "\"abc2|10|0|12345678910111221415161718\""},
        // Chains as a call's argument, a test, an element's value and a return; a long text
        // joined past the kept blocks' sizes; a call's text put between constants.
        {u"var oa[2];\nfunction Run(p, &r) { var t = \"x\"; var s = ::StrLen(\"ab\" + t + \"cd\");"
         u" if (\"a\" + t + \"b\" == \"axb\") s = s + 10; oa[1] = \"<\" + t + \">\" + t;"
         u" var long = \"\"; for (var i = 0; i < 9; i++) long = \"[\" + long + \"0123456789\" + \"]\";"
         u" var k = \"item\" + ::CStr(p * 123456) + \";\"; return ::CStr(s) + \"|\" + oa[1] + \"|\" +"
         u" ::CStr(::StrLen(long)) + \"|\" + ::LeftStr(long, 13) + \"|\" + k; }",
         "\"15|<x>x|108|[[[[[[[[[0123|item246912;\""},
    };
    ExpectResultsInBothForms(cases);
}

// Joins of two texts, `a + b`, give what the operator gives: calls' results short and long,
// names, elements and constants on either side, a text joined with itself, copies that share a
// text keeping theirs while it is joined onto, a part that the other part's call changes, & and
// |, and the operators' own rules where a side is no single text.
TEST(EngineFormDiff, JoinsOfTwoTexts) {
    const ResultCase cases[] = {
        // Two calls' short results into one longer text, in a loop that keeps the last.
        {u"function Run(p, &r) { var names[3]; names[0] = \"  pump\"; names[1] = \"valve\"; names[2] = \"heater\";"
         u" var last = \"\"; var s = 0; for (var i = 0; i < 6; i++) { var t = ::UpperStr(::TrimLeftStr("
         u"names[::GetRemainder(i, 3)])); last = ::LeftStr(t, 3) + ::RightStr(t, 2); s = s + ::StrLen(last); }"
         u" var x = ::LeftStr(\"ab\", 1) + ::LeftStr(\"cd\", 1); return last + \"|\" + x + \"|\" + ::CStr(s); }",
         "\"HEAER|ac|30\""},
        // Names, elements and constants with calls, short and long, either side first.
        {u"var oa[2];\nfunction Run(p, &r) { oa[0] = \"element\"; oa[1] = \"x\"; var n = \"name of some length\";"
         u" var a = n + ::CStr(p); var b = ::CStr(p) + n; var el = oa[0] + oa[1]; var d = \"k\" + n;"
         u" var e = n + \"k\"; var g = ::LeftStr(n, 9) + ::MidStr(n, 8, 11); var h = ::CStr(p * 1000) + \"z\";"
         u" return a + \"|\" + b + \"|\" + el + \"|\" + d + \"|\" + e + \"|\" + g + \"|\" + h; }",
         "\"name of some length2|2name of some length|elementx|kname of some length|name of some lengthk|"
         "name of ssome length|2000z\""},
        // A text joined with itself; copies sharing a text while it and they are joined onto.
        {u"function Run(p, &r) { var t = \"abcdefgh\"; var u = t; var v = t + \"1\"; var w = t + \"2\";"
         u" t = t + t; var x = u + u; var y = ::LeftStr(u, 6) + u; u = v + w;"
         u" return t + \"|\" + u + \"|\" + v + \"|\" + w + \"|\" + x + \"|\" + y; }",
         "\"abcdefghabcdefgh|abcdefgh1abcdefgh2|abcdefgh1|abcdefgh2|abcdefghabcdefgh|abcdefabcdefgh\""},
        // A part that the other's call changes: read once the call ran, as the operator reads it.
        {u"var og = \"original\";\nfunction Chg() { og = \"changed\"; return \"!\"; }\n"
         u"function Run(p, &r) { var a = og + Chg(); og = \"back\"; var b = Chg() + og; return a + \"|\" + b; }",
         "\"changed!|!changed\""},
        // & and | join texts; numbers, nothing, bools and arrays keep the operators' own rules.
        {u"function Run(p, &r) { var e; var arr[2]; arr[0] = \"first\"; arr[1] = \"second\";"
         u" var a = ::CStr(p) & \"and\"; var o = \"or\" | ::CStr(p); var x = \"12\" + 3; var y = 3 + \"12\";"
         u" var z = \"q\" + e; var b = ::CStr(p) + (p > 1); var w = \"<\" + arr; var m = arr + \"+\";"
         u" var n = \"7\" + \"8\"; return a + \"|\" + o + \"|\" + ::CStr(x) + \"|\" + ::CStr(y) + \"|\" + ::CStr(z) +"
         u" \"|\" + ::CStr(b) + \"|\" + w + \"|\" + m[0] + \"|\" + m[1] + \"|\" + n; }",
         "\"2and|or2|15|15|0|3|<first|first+|second+|78\""},
    };
    ExpectResultsInBothForms(cases);
}

// A part of a chain that fails stops the statement at its line, as its operator's own node does.
TEST(EngineFormDiff, AFailingPartOfAChain) {
    ExpectSameInBothForms(
        u"function Run(p, &r) { var t = \"a\"; var s = \"\";\n for (var i = 0; i < 2; i++) {\n"
        u" s = t + \",\" + ::CStr(i) + this.Nope + \";\";\n } return s; }");
}

// A statement that fails after a post-increment was met leaves no step behind: the next
// evaluation at the same depth does not apply it (nor does one a level down, inside a call).
TEST(EngineFormDiff, AFailedStatementLeavesNoDeferredStep) {
    const char16_t* const script =
        u"var m = 0;\nvar d = 0;\nvar oo = kid;\nfunction Fail() { d = m++ + oo.Nope; return 1; }\n"
        u"function Inner(q) { d = \"i\" + q; return d; }\n"
        u"function Run(p, &r) { d = \"x\" + p; r = Inner(p); return m; }";
    struct Restore {
        ~Restore() { CExpressionExecuter::SetCompiledFormEnabled(true); }
    } restore;
    for (const bool compiled : {false, true}) {
        CExpressionExecuter::SetCompiledFormEnabled(compiled);
        World world(script);
        CNValue::ArgumentList none;
        CNValue failed;
        world.impl->CallEventWithResult(world.main, u"Fail", none, failed);
        CNValue p(2.0);
        CNValue r(3.0);
        CNValue::ArgumentList list{&r, &p};
        CNValue result;
        EXPECT_TRUE(world.impl->CallEventWithResult(world.main, u"Run", list, result)) << world.LogAndReports();
        const std::string where = compiled ? " compiled" : " postfix";
        EXPECT_EQ(World::Describe(result), "0") << where;
        EXPECT_EQ(world.Var(world.main, u"m"), "0") << where;
        EXPECT_EQ(world.Var(world.main, u"d"), "2") << where;
        EXPECT_EQ(World::Describe(r), "2") << where;
    }
}

// Conditions and switch selectors whose values are numbers, bools, texts, arrays and none, given
// by number expressions, calls, elements, properties, assignments and comparisons of texts; the
// labels of a switch numbers, texts and bools, met by selectors of every kind.
TEST(EngineFormDiff, ConditionsAndSelectorsOfEveryKind) {
    const char16_t* const cases[] = {
        // If chains and loops over conditions of every kind of value.
        u"var oa[6];\nvar ob[2];\nfunction Run(p, &r) { var s = 0; var t = \"\"; ob[0] = 1; ob[1] = 0; oa[1] = \"x\";"
        u" oa[3] = 0 / 0; for (var i = 0; i < 7; i++) { var v = i; if (i == 1) v = \"\"; if (i == 2) v = \"0\";"
        u" if (i == 3) v = ob; if (i == 4) v = i > 2; if (i == 5) v = oa; if (i == 6) v = oa[3];"
        u" if (v) s = s + 1; else if (Twice(i) > 4 && v) s = s + 10; else if (oa[i] || i - 2) s = s + 100;"
        u" else s = s + 1000; if (v == \"0\" || t < \"1\") s = s + 3; if (i * 2 > p + 1) s = s * 2;"
        u" if (r = i - 3) s = s + 5; if (this.P + i > 4) s = s - 7; t = t + s + \",\"; }"
        u" var k = 0; while (Twice(k) - 6) k++; var n = 0; while (oa[n] == 0 || n < 2) n++;"
        u" for (var j = 3; j; j--) s = s + j; return t + s + \"|\" + k + \"|\" + n + \"|\" + r; }",
        // Switches on numbers, texts, bools and elements against labels of each kind, with fall
        // through and the default.
        u"var oa[8];\nfunction Run(p, &r) { var s = 0; oa[0] = 2; oa[1] = \"2\"; oa[2] = p > 1; oa[3] = 0 / 0;"
        u" oa[4] = \"idle\"; for (var i = 0; i < 8; i++) { var v = i; if (i == 4) v = \"3\"; if (i == 5) v = i > 1;"
        u" if (i == 6) v = oa[1]; if (i == 7) v = oa[3]; switch (v) { case 0: s = s + 1; case 1: s = s + 2; break;"
        u" case \"3\": s = s + 4; break; case 2.5: s = s + 8; break; case 2: s = s + 16; break; default: s = s + 32; }"
        u" switch (Twice(i) - 4) { case 0: s = s * 2; break; case \"2\": s = s + 64; break; default: s = s - 1; }"
        u" switch (oa[i]) { case 2: s = s + 128; break; case \"idle\": s = s + 256; break; default: s = s + 512; }"
        u" switch (i * 2 - p) { case 4: s = s + 1024; break; default: s = s + 1; } } return s; }",
    };
    for (const char16_t* script : cases) {
        EXPECT_EQ(World(script).Run().find("Error"), std::string::npos) << String(script).ToUtf8();
        ExpectSameInBothForms(String(script));
    }
}

}  // namespace

// Assignments in walked statements (a call in each keeps the loop from the number form): plain
// and compound, onto a local, a parameter, a by-reference parameter, an object variable and an
// element, from a call, a text, an array, an element and a constant, with the name changing kind
// between rounds, and failures inside the source at the statement's line.
TEST(EngineFormDiff, AssignmentsInWalkedStatements) {
    const char16_t* const cases[] = {
        // Plain: the source a call, the call beside a name, a text joined, an array, an element.
        u"var ov = 0;\nvar oa[3];\nfunction Id(v) { return v; }\n"
        u"function Run(p, &r) { var s = 0; var t = \"\"; var a = 0; var e = 0;"
        u" for (var i = 0; i < 6; i++) { s = Id(i) + s; ov = s - Id(1); t = Id(\"k\") + t; r = Id(r) * 2;"
        u" oa[Id(1)] = i; e = oa[1]; a = Id(oa); p = Twice(p) - s; }"
        u" return s + \"|\" + ov + \"|\" + t + \"|\" + r + \"|\" + e + \"|\" + a[1] + \"|\" + p; }",
        // Compound: numbers, texts, an array, a bool, onto names of every kind, and one whose
        // name turns from a number into a text and into an array mid-loop.
        u"var ov = 1;\nvar ot = \"o\";\nvar oa[2];\nfunction Id(v) { return v; }\n"
        u"function Run(p, &r) { var x = 1; var b = T; var m = 0; var arr[2]; arr[0] = 1;"
        u" for (var i = 0; i < 9; i++) { x += Id(i); x -= Id(1); x *= Id(2); x /= Id(2); ov += Id(x);"
        u" ot += Id(\"z\"); ot &= Id(1); r += Id(p); b += Id(1); oa[Id(0)] += Id(i); arr += Id(1);"
        u" m += Id(i); if (i == 3) m = \"t\"; if (i == 6) m = arr; }"
        u" return x + \"|\" + ov + \"|\" + ot + \"|\" + r + \"|\" + b + \"|\" + oa[0] + \"|\" + arr[0] + \"|\" + m; }",
        // A plain and a compound assignment whose source fails: a missing property and a call
        // of a function that does not exist, in a loop and in a function's body.
        u"function Id(v) { return v; }\nfunction Bad(v) { v += this.Nope + Id(v); return v; }\n"
        u"function Run(p, &r) { var s = 0; for (var i = 0; i < 3; i++) { s = Id(i) + s; }"
        u" s = Bad(s) + s; s += Missing(s); return s; }",
        // Onto members from calls, each way of an assignment in one walked loop: the form's own
        // property, a child's and one through a variable holding the child and then the form,
        // beside a compound one, an element and a name.
        u"var oo = kid;\nvar oa[2];\nfunction Id(v) { return v; }\n"
        u"function Run(p, &r) { var s = 0; for (var i = 0; i < 4; i++) { this.P = Id(i) + this.P;"
        u" kid.P = Id(this.P) * 2; oo.P = kid.P - Id(1); if (i == 1) oo = this; s += Id(oo.P); oa[Id(1)] = s;"
        u" r = oa[1] + Id(r); } return s + \"|\" + this.P + \"|\" + kid.P; }",
        // The assignment's value read by the rest of the statement and a chain of them.
        u"function Id(v) { return v; }\n"
        u"function Run(p, &r) { var x = 0; var y = 0; var t = \"a\";"
        u" for (var i = 0; i < 4; i++) { y = (x = Id(i) + x) * 2; r = (t += Id(\"b\")) + y; x = y = Id(x) + 1; }"
        u" return x + \"|\" + y + \"|\" + t + \"|\" + r; }",
    };
    for (const char16_t* script : cases) ExpectSameInBothForms(String(script));
}
