// Calls of a script's own functions made directly (arguments bound straight into the parameters,
// the returned number passed on as a double) against the same calls through the argument list:
// a table of call shapes run through the engine both ways, each in a tree of its own; results
// (also what a failed call leaves in the caller's result), variables, the method log and the
// reports with their lines must be the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine_test_support.h"
#include "script/expression_executer.h"
#include "script/loop_part_in_place.h"
#include "script/script_object.h"
#include "script/statement.h"
#include "scriptobj_test_support.h"

namespace {

using engine_test::Obj;
using platform::String;

// main (the script under test) below proj, which answers the built-ins, with kid below main;
// Run(p, &r) is called three times.
class Tree : public engine_test::EngineWorld {
public:
    Tree(std::u16string_view mainScript, std::u16string_view kidScript) {
        proj = new engine_test::BuiltinsRoot(&engine, u"Root", u"proj", &log);
        proj->SetEventScript(u"function Twice(v) { return v * 2; }");
        main = new Obj(&engine, u"Form", u"main", &log);
        main->SetEventScript(mainScript);
        main->AddProperty(u"P", CNValue(1.0));
        proj->AddChild(main);
        kid = new Obj(&engine, u"Label", u"kid", &log);
        kid->SetEventScript(kidScript);
        main->AddChild(kid);
        Start(proj);
    }
    std::string Var(CNObject* object, std::u16string_view name) {
        CSCObject* script = impl->FindScript(object);
        CNValue* value = script ? script->FindVariable(String(name)) : nullptr;
        return value ? value->ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8() : std::string("(none)");
    }

    // One call of Run and what it changed; a failed call shows what it left in the result.
    std::string Round(int round) {
        CNValue p(2.0 + round);
        CNValue r(3.0);
        CNValue::ArgumentList list{&r, &p};
        CNValue result(-1.0);
        const bool ok = impl->CallEventWithResult(main, u"Run", list, result);
        std::string out = (ok ? "" : "failed:") + result.ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8();
        out += " r=" + r.ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8();
        for (const char16_t* name : {u"ov", u"ot", u"oa", u"n"}) out += " " + Var(main, name);
        out += " P=" + main->Property(u"P").ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8();
        return out + "\n";
    }

    Obj* proj = nullptr;
    Obj* main = nullptr;
    Obj* kid = nullptr;
};

constexpr const char16_t* kKid = u"function Inner(v) { return v + 1; }\nfunction Outer(v) { return Inner(v) * 2; }";

struct DirectCalls {
    explicit DirectCalls(bool on) { CExpressionExecuter::SetDirectCallsEnabled(on); }
    ~DirectCalls() { CExpressionExecuter::SetDirectCallsEnabled(true); }
    DirectCalls(const DirectCalls&) = delete;
    DirectCalls& operator=(const DirectCalls&) = delete;
};

// What the two runs of a comparison tell apart: the calls made directly or through the list, the
// conditions and loop heads run as their programs in place (an if's test of one comparison
// decided from the comparison) or as statements, or the numbers around a direct call run as a
// program or walked.
enum class Way { DirectCalls, InPlace, CallNumbers };

// The mode of one of the two runs; the other ways stay at their defaults.
struct RunMode {
    RunMode(Way way, bool on) : calls(way != Way::DirectCalls || on) {
        script::LoopPartInPlace::SetEnabled(way != Way::InPlace || on);
        CExpressionExecuter::SetCallNumbersEnabled(way != Way::CallNumbers || on);
    }
    ~RunMode() {
        script::LoopPartInPlace::SetEnabled(true);
        CExpressionExecuter::SetCallNumbersEnabled(true);
    }
    RunMode(const RunMode&) = delete;
    RunMode& operator=(const RunMode&) = delete;
    DirectCalls calls;
};

std::string RunScript(bool direct, std::u16string_view script, std::u16string_view kidScript = kKid) {
    DirectCalls mode(direct);
    Tree tree(script, kidScript);
    std::string out = tree.started ? "started\n" : "not started\n";
    for (int round = 0; tree.started && round < 3; ++round) out += tree.Round(round);
    return out + tree.LogAndReports();
}

// The variables the rounds show.
constexpr const char16_t* kVariables = u"var ov = 4;\nvar ot = \"o\";\nvar oa[4];\nvar n = 0;\n";

void ExpectSameBothWays(const std::u16string& body) {
    const std::u16string script = kVariables + body;
    const std::string general = RunScript(false, script);
    const std::string direct = RunScript(true, script);
    EXPECT_EQ(general, direct) << String(script).ToUtf8();
}

TEST(EngineDirectCallDiff, CallShapes) {
    const char16_t* const cases[] = {
        // Scalars: numbers, bools and the value true of a function without return, in a loop,
        // inside operators, as a condition and as a statement of its own.
        u"function Add(a, b) { return a + b; }\nfunction Less(a, b) { return a < b; }\nfunction Nothing() { }\n"
        u"function Run(p, &r) { var s = 0; for (var i = 1; i <= 5; i++) { s = Add(s, i); } ov = Add(1, 2) * 3;"
        u" n = Less(p, 3); if (Less(1, p)) ot = Nothing(); Nothing(); Add(p, p); oa = Nothing() + 1;"
        u" return s + Add(2.5, p); }",
        // Texts in and out, a text appended to a returned text, a time.
        u"function Cat(a, b) { return a + b; }\nfunction Same(v) { return v; }\n"
        u"function Run(p, &r) { var t = \"a\"; for (var i = 0; i < 3; i++) { t = Cat(t, \"x\"); } ot = Same(ot + p);"
        u" t = t + Same(\"!\"); Same(\"dropped\"); r = Same(this.P); ov = Same(#2001-02-03#); return Cat(t, 1); }",
        // Arrays in and out: a by-value parameter is a copy, the returned array a value of its own.
        u"function Fill(a, v) { a[1] = v; return a; }\nfunction Make(k) { var m[3]; m[2] = k; return m; }\n"
        u"function Run(p, &r) { oa[0] = p; var b = Fill(oa, 9); ov = b[1] + oa[1]; b = Make(p); Make(1);"
        u" oa = Fill(oa, p); return b; }",
        // By reference: a local, an object variable, an element, the caller's own by-reference
        // parameter, a constant and a sum; the same variable twice; a property.
        u"function Inc(&w) { w = w + 1; }\nfunction Both(&a, &b) { a = a * 10; b = b + 1; return a + b; }\n"
        u"function Run(p, &r) { var x = 1; Inc(x); Inc(ov); Inc(oa[1]); Inc(r); Inc(5); Inc(x + 1);"
        u" n = Both(x, x); Inc(this.P); Both(ov, r); return x + ov + Inc(p); }",
        // By value and by reference mixed; a by-value parameter assigned in the function.
        u"function H(&w, v) { w = w + v; v = v * 2; w++; return w - v; }\n"
        u"function Run(p, &r) { var x = 1; x = H(x, 2); oa[0] = x; H(oa[1], x); H(r, p); return x + oa[1] + r; }",
        // Recursion: the parameters are one slot per declaration, so inner calls change them.
        u"function Fact(k) { if (k <= 1) return 1; return k * Fact(k - 1); }\n"
        u"function Down(d) { n = n + 1; if (d > 0) Down(d - 1); return d + n; }\n"
        u"function Swap(x, y) { if (x > 0) return Swap(y, x - 1) + x * 10; return y; }\n"
        u"function Run(p, &r) { ov = Fact(p + 2); ot = Down(p); oa[0] = Swap(p, 7); return Swap(1, 2); }",
        // An argument that names a parameter of the function called binds after the earlier ones.
        u"function Rot(a, b, z) { if (a > 0) return Rot(z, a - 1, b); return a * 100 + b * 10 + z; }\n"
        u"function Run(p, &r) { return Rot(p, 1, 2) + Rot(0, 0, 0); }",
        // Errors inside the callee, at its own line; the caller's statements before it stay done,
        // and the caller's result holds what the failed call left.
        u"function Bad(a) {\n  ov = a;\n  return a + nope;\n}\nfunction Ok(a) { return a; }\n"
        u"function Run(p, &r) {\n  n = Ok(1);\n  if (p > 2) r = Bad(p);\n  n = 2;\n  return n;\n}",
        // Errors in an argument and in a nested call: nothing is bound, nothing runs.
        u"function Keep(a, b) { ov = a; return b; }\n"
        u"function Run(p, &r) {\n  n = Keep(p, 1);\n  if (p == 3) n = Keep(missing, 2);\n  if (p == 4) n = Keep(1, "
        u"Keep(2, missing));\n"
        u"  return n;\n}",
        // Too few arguments (reported each time), too many (evaluated for their effects, ignored).
        u"function Two(a, b) { return a * 10 + b; }\nfunction G(q) { ov = ov + 1; return q; }\n"
        u"function Run(p, &r) { n = Two(1, 2, G(5)); ot = Two(G(1), G(2), G(3), G(4));\n  if (p > 3) n = Two(1);"
        u"\n  return Two(p); }",
        // Own methods and functions of other objects stay calls through the list; a function of
        // the name of a method is called rather than the method.
        u"function Tick() { n = n + 100; return n; }\n"
        u"function Run(p, &r) { ov = Tick() + this.Tick() + kid.Outer(p) + root.Twice(p) + Twice(p); return Hook(); }",
        // Calls nested in arguments, in elements and in conditions.
        u"function Fn(v) { n = n + 1; return v + n; }\n"
        u"function Run(p, &r) { oa[Fn(0) - 1] = Fn(Fn(p)); while (Fn(0) < 8) { ov = Fn(ov); } r = Fn(1) + Fn(2) * "
        u"Fn(3);"
        u" return Fn(n) - Fn(-n); }",
        // Calls too deep: each level reports its failure.
        u"function Deep(d) { n = d; return Deep(d + 1) + 1; }\nfunction Run(p, &r) { if (p == 3) ov = Deep(0);"
        u" return n; }",
        // A function filed after the one that calls it; a loop that leaves the function.
        u"function Run(p, &r) { return Later(p) + Find(p); }\nfunction Later(v) { return v * 3; }\n"
        u"function Find(v) { for (var i = 0; i < 10; i++) { if (i * i >= v) return i; } return -1; }",
        // A return without a value, and a return of a by-reference parameter.
        u"function Empty() { return; }\nfunction Back(&w) { return w; }\n"
        u"function Run(p, &r) { ov = Empty(); ot = Back(r); return Back(ot) + Empty(); }",
        // Leaves of every kind as arguments, read as the call laid them out when it found the
        // function: bools, a negative number, a text and a time constant, a name whose value
        // changes kind between calls, and a local declared after the call's first run.
        u"function Four(a, b, e, d) { n = n + 1; return a + b + e + d; }\n"
        u"function Run(p, &r) { var s = 0; for (var i = 0; i < 3; i++) { if (i > 0) s = s + Four(v, TRUE, i, -2.5);"
        u" var v = i * p; } ov = Four(ov, FALSE, 1, p); ot = Four(ot, \"t\", ov, 2); ov = ot;"
        u" oa[0] = Four(ov, T, #2001-02-03#, 0); return s + Four(p, p, -p, n); }",
    };
    for (const char16_t* body : cases) ExpectSameBothWays(body);
}

// What the calls leave in the engine's step state: the counter, the current statement and the
// last execution of every statement of main's functions.
std::string Counts(Tree& tree) {
    const script::StepState* state = tree.impl->GetStepState();
    std::string out = "counter " + std::to_string(state->executionCounter);
    const CSCStatement* current = state->currentStatement;
    out += " current " +
           (current ? current->GetText1().ToUtf8() + "@" + std::to_string(current->GetLine()) : std::string("none"));
    const std::function<void(const CSCStatement*)> describe = [&](const CSCStatement* statement) {
        const uint64_t last = statement->GetLastExecution();
        out += " " + statement->GetText1().ToUtf8() + ":" + (last == UINT64_MAX ? "-" : std::to_string(last));
        for (size_t i = 0; i < statement->GetChildCount(); ++i) describe(statement->GetChild(i));
    };
    std::set<const CSCStatement*> functions;
    for (const auto& entry : tree.impl->FindScript(tree.main)->GetLineMap()) {
        if (const CSCStatement* function = entry.second->GetFunction()) functions.insert(function);
    }
    for (const auto& entry : tree.impl->FindScript(tree.main)->GetLineMap()) {
        const CSCStatement* function = entry.second->GetFunction();
        if (functions.erase(function) != 0) describe(function);
    }
    return out + "\n";
}

// The rounds both ways, with the step state after each; "Hook" runs the event OnTick of main.
void ExpectSameStepStateBothWays(const std::u16string& body, Way way = Way::DirectCalls) {
    const std::u16string script = kVariables + body;
    std::string outputs[2];
    for (const bool direct : {false, true}) {
        RunMode mode(way, direct);
        Tree tree(script, kKid);
        tree.main->m_onHook = [&tree] {
            CNValue::ArgumentList none;
            tree.impl->TryCallEvent(tree.main, u"OnTick", none);
        };
        std::string& out = outputs[direct ? 1 : 0];
        out += tree.started ? "started\n" : "not started\n";
        for (int round = 0; tree.started && round < 3; ++round) {
            out += tree.Round(round);
            out += Counts(tree);
        }
        out += tree.LogAndReports();
    }
    engine_test::ExpectAMeaningfulRun(outputs[1], String(script));
    EXPECT_EQ(outputs[0], outputs[1]) << String(script).ToUtf8();
}

// Functions whose body is one return of numbers, against the same calls through the argument
// list: besides results, variables and reports, the step state must be what the walk of the body
// leaves, and the caller's result after a failed call what the holder was left with.
TEST(EngineDirectCallDiff, BodiesOfOneReturn) {
    const char16_t* const cases[] = {
        // Numbers and bools into locals, object variables, by-reference parameters, nothing; a
        // return that assigns; calls inside expressions.
        u"function Add(a, b) { return a + b; }\nfunction Less(a, b) { return a < b; }\n"
        u"function Put(a) { return ov = a * 2; }\n"
        u"function Run(p, &r) { var s = 0; for (var i = 1; i <= 4; i++) { s = Add(s, i); n = Less(i, p); }"
        u" Put(p); ot = Put(s); Add(1, 1); r = Add(r, 1); oa[1] = Add(p, 2); return s + Add(p, Put(1)); }",
        // Operands that turn into a text, an array, a bool or nothing part-way: the body runs.
        u"function Add(a, b) { return a + b; }\nfunction Neg(a) { return -a; }\n"
        u"function Run(p, &r) { var s = 0; for (var i = 0; i < 4; i++) { if (i == 2) s = \"t\"; s = Add(s, i); }"
        u" ov = Add(oa, 1); n = Add(p > 1, 1); ot = Neg(p); ot = Neg(ot + \"x\"); return s; }",
        // Numbers inside expressions after returns that left the function's result as no plain
        // number (a text and an array moved out, a time, a bool kept), each way round and in
        // recursion: the caller gets the number the return works out.
        u"function Add(a, b) { return a + b; }\nfunction Twice(x) { return x * 2; }\n"
        u"function Sum(k) { if (k <= 0) return Twice(0.5); return Twice(k) + Sum(k - 1); }\n"
        u"function Run(p, &r) { var s = 0; for (var i = 0; i < 3; i++) { ot = Add(\"t\", i); s = s + Add(i, p);"
        u" oa[0] = Add(oa, i); s = s * 2 + Add(p, i); ov = Add(#2001-02-03#, i); s = Add(s, 1) - Add(1, s) + s;"
        u" n = Add(p > 1, p > 2); s = s + Add(i, 0.5); ot = Twice(ot); s = s + Twice(i) - Sum(i); }"
        u" return s + Add(1, 2) * Twice(p); }",
        // A call as the last thing the script does: the current statement is the one it leaves.
        u"function Add(a, b) { return a + b; }\nfunction Run(p, &r) { ov = Add(p, 1); n = Add(ov, p); }",
        // A by-reference parameter keeps the function on the walk.
        u"function R(&w, v) { return v + 1; }\nfunction Run(p, &r) { n = R(ov, p); ov = R(r, n); return R(n, 1); }",
        // Failed calls after calls that ended well, from inside and from outside: the caller's
        // result holds what the holder was left with.
        u"function Add(a, b) { return a + b; }\nfunction Bad(a) {\n  n = Add(n, a);\n  if (a == 4) return nope;\n"
        u"  return a;\n}\nfunction Worse(a) {\n  return nope;\n}\n"
        u"function Run(p, &r) {\n  ov = Add(p, 1);\n  r = Bad(p);\n  if (p == 3) Worse(p);\n  n = Add(n, 1);\n"
        u"  return n;\n}",
        // A failure right after a call that ended well, with no other call between.
        u"function Add(a, b) { return a + b; }\nfunction Run(p, &r) {\n  n = Add(p, 1);\n  if (p > 2) n = n + nope;\n"
        u"  return n;\n}",
        // Too deep: the level that cannot call reports, each level above it fails.
        u"function Inc(v) { return v + 1; }\nfunction Deep(d) { n = Inc(d); return Deep(n); }\n"
        u"function Run(p, &r) { if (p == 3) ov = Deep(0); return Inc(n); }",
        // Calls inside larger expressions, in the arguments of other calls and in conditions, of
        // returns of one, two and more operations; an operand that turns into a text part-way.
        u"function Twice(x) { return x * 2; }\nfunction Poly(a, b) { return a * a + b * 3 - 1; }\n"
        u"function Gt(a, b) { return a > b; }\nfunction Nothing() { }\n"
        u"function Run(p, &r) { var s = 0; for (var i = 0; i < 5; i++) { if (i == 3) ov = \"t\";"
        u" s = s + Twice(i) - 1; ot = ov + Twice(ov); if (Gt(Twice(i), p)) n = n + Poly(i, Twice(p)); }"
        u" oa[Twice(1)] = Poly(p, 1) + Nothing(); return s + Gt(p, 1) * Twice(Poly(1, 2)); }",
        // A method that runs an event of the same object while the holder is its result.
        u"function Add(a, b) { return a + b; }\nevent OnTick() { ov = Add(ov, 1); n = Add(n, ov); }\n"
        u"function Run(p, &r) { n = Hook(); ot = Add(ov, 1); r = Hook(); return Add(n, 1); }",
        // Returns of more than one instruction inside expressions: arithmetic ones, one with a
        // built-in's call of numbers, one that reads an element, an operand that is a text, and
        // last a quotient by zero, each declining to the walk where a check fails.
        u"function Lerp(a, b, t) { return a + (b - a) * t; }\nfunction Ratio(a, b) { return (a + 1) / b; }\n"
        u"function Mix(a, b, d) { return a * 2 + b - ::GetRemainder(d, 3); }\n"
        u"function At(m, k) { return m[k] * 2 + k; }\n"
        u"function Run(p, &r) { var s = 0; oa[1] = 3; for (var i = 0; i < 6; i++) { s = s + Lerp(2, 12, i / 10)"
        u" + Mix(i, p, i + 1) * 10 + At(oa, 1) + Ratio(i, p); } ot = Mix(p, \"x\", 1) + Lerp(p, ot, 1);"
        u" oa[1] = \"t\"; n = At(oa, 1); ov = Lerp(p, 1, 2) + Ratio(p, p - 3); return s; }",
    };
    for (const char16_t* body : cases) ExpectSameStepStateBothWays(body);
}

// Bodies of one return of two parameters and bodies of nothing but the closing brace, which run
// without their walk while nothing can stop: results, variables, reports and the step state as
// through the argument list, for every operator, operands in either order or of other kinds, and
// calls whose holder is not at rest.
TEST(EngineDirectCallDiff, BodiesOfTwoParametersAndEmptyBodies) {
    const char16_t* const cases[] = {
        // Every operator on two parameters, the right one first too, in a loop and once.
        u"function Add(a, b) { return a + b; }\nfunction Sub(a, b) { return b - a; }\n"
        u"function Mul(a, b) { return a * b; }\nfunction Div(a, b) { return a / b; }\n"
        u"function Eq(a, b) { return a == b; }\nfunction Ne(a, b) { return a != b; }\n"
        u"function Gt(a, b) { return a > b; }\nfunction Ge(a, b) { return a >= b; }\n"
        u"function Lt(a, b) { return b < a; }\nfunction Le(a, b) { return a <= b; }\n"
        u"function Run(p, &r) { var s = 0; var t = 0; for (var i = 0; i < 4; i++) { s = Add(s, i); t = Sub(i, t);"
        u" n = Mul(n, i); ov = Div(p, i); oa[0] = Eq(i, p); oa[1] = Ne(i, 2); oa[2] = Gt(p, i); oa[3] = Ge(i, p);"
        u" r = Lt(i, p); ot = Le(p, i); } return s * 100 + t; }",
        // A parameter and an object variable, a parameter twice, three parameters, a constant.
        u"function Mix(a, b) { return a + ov; }\nfunction Sq(a, b) { return a * a; }\n"
        u"function Three(a, b, z) { return a + z; }\nfunction K(a, b) { return a + 1; }\n"
        u"function Run(p, &r) { var s = 1; s = Mix(s, p); s = Sq(s, 0); n = Three(s, p, 2); ov = K(p, s);"
        u" return s + n; }",
        // Operands that are texts, bools, arrays, a quotient by zero, a by-reference target: the
        // body runs, and its value and its report are those of the walk.
        u"function Add(a, b) { return a + b; }\nfunction Div(a, b) { return a / b; }\n"
        u"function Run(p, &r) { var s = \"x\"; s = Add(s, p); var b = p > 2; n = Add(b, b); var w = 1; w = Add(oa, w);"
        u" ov = Div(p, 0); ot = Div(p, p); r = Add(r, p); return s; }",
        // Empty bodies: as a statement, assigned, in a loop, inside an expression, with parameters,
        // with a by-reference parameter, into a by-reference parameter.
        u"function Nothing() { }\nfunction Take(a, b) { }\nfunction Ref(&w) { }\n"
        u"function Run(p, &r) { Nothing(); ov = Nothing(); for (var i = 0; i < 3; i++) { Take(i, p); n = Take(n, i); }"
        u" ot = Nothing() + 1; Ref(ov); n = Ref(p); r = Nothing(); return Take(p, p); }",
        // Empty bodies after a failed call and inside a method that runs an event of the object.
        u"function Nothing() { }\nfunction Bad(a) {\n  return a + nope;\n}\n"
        u"event OnTick() { Nothing(); ov = Nothing(); }\n"
        u"function Run(p, &r) {\n  if (p == 3) n = Bad(p);\n  Nothing();\n  ot = Nothing();\n  r = Hook();\n"
        u"  return Nothing();\n}",
    };
    for (const char16_t* body : cases) ExpectSameStepStateBothWays(body);
}

// Calls inside larger expressions of bodies that run without their walk (one return of numbers,
// nothing but the closing brace): results, variables, reports and the step state as through the
// argument list in recursion, with a parameter the callee writes, by reference, after a failure
// in the callee and from an event that a method runs while the holder is its result.
TEST(EngineDirectCallDiff, QuickBodiesCalledInsideExpressions) {
    const char16_t* const cases[] = {
        // Recursion around calls of quick bodies: the callee's parameter is one slot for every
        // level, the caller's own parameters stay as the walk leaves them.
        u"function Dec(k) { return k - 1; }\nfunction Sq(x) { return x * x; }\n"
        u"function Sum(k) { if (k <= 0) return 0; return Sq(k) + Sum(Dec(k)) * 1; }\n"
        u"function Fib(k) { if (k < 2) return k; return Fib(Dec(k)) + Fib(Dec(Dec(k))); }\n"
        u"function Run(p, &r) { ov = 1 + Sum(p); n = Fib(p + 3) - Dec(0); return Sq(Dec(p)) + Sum(Dec(p)); }",
        // A callee that writes its by-value parameter: the caller's variables keep their values,
        // the parameter keeps what the last call left.
        u"function Bump(a) { return a = a + 1; }\nfunction Put(a, b) { return b = a * 2; }\n"
        u"function Run(p, &r) { var s = p; s = s + Bump(s) * 2; ov = Bump(ov) + ov; n = Put(s, n) - n;"
        u" oa[0] = Bump(oa[0]) + 1; r = Bump(r) + r; return s + Bump(p) - p; }",
        // By reference: the callee reads and writes the caller's variable, so it walks its body.
        u"function R(&w) { return w * 2; }\nfunction RW(&w) { return w = w + 1; }\n"
        u"function Run(p, &r) { var s = p; s = 1 + R(s); n = RW(s) + s; ov = RW(ov) * RW(ov); r = RW(r) - 1;"
        u" return s + R(n); }",
        // Failures in the callee: a quotient by zero, an operand that is a text, then a name that
        // does not resolve, each at its own line, after calls that ended well.
        u"function D(a, b) { return a / b; }\nfunction Add(a, b) { return a + b; }\n"
        u"function Bad(a) {\n  return a + nope;\n}\n"
        u"function Run(p, &r) {\n  n = 1 + D(p, p - 3);\n  ot = Add(ot, p) + \"!\";\n"
        u"  if (p == 4) ov = 2 * Bad(p);\n  n = n + Add(p, 1);\n  return n;\n}",
        // Calls from an event that a method runs while the holder is the method's result, and
        // empty bodies inside expressions.
        u"function Add(a, b) { return a + b; }\nfunction Nothing() { }\n"
        u"event OnTick() { ov = 1 + Add(ov, 1); n = Nothing() + Add(n, ov); }\n"
        u"function Run(p, &r) { n = 1 + Hook(); ot = Add(ov, 1) * 2 + Nothing(); r = 2 * Hook(); return Add(n, 1) - 1; "
        u"}",
        // Returns of one constant operation, of two parameters and of more operations, and of a
        // bool, after the same functions returned a text, an array and a time through their walk:
        // the numbers that follow are what the function's result would have read.
        u"function Dec(a) { return a - 1; }\nfunction Mul(a, b) { return a * b; }\n"
        u"function Lerp(a, b, z) { return a + (b - a) * z; }\nfunction Lt(a, b) { return a < b; }\n"
        u"function Run(p, &r) { ot = 1 + Dec(p); ot = Mul(\"ab\", \"cd\"); oa = Dec(oa); ov = Dec(#2001-02-03#);"
        u" n = Dec(p) + Mul(p, 3) * 2 + Lerp(1, 5, p) - Lt(p, 4); ot = Lerp(oa, 1, 2); ov = ov + Dec(0 - p) - "
        u"Mul(p, 0.5); r = Lt(Dec(p), Mul(p, 1)) + Lerp(p, p, p); return Dec(Mul(p, p)) + Lerp(2, 12, 0.5) + Lt(1, 0); "
        u"}",
    };
    for (const char16_t* body : cases) ExpectSameStepStateBothWays(body);
}

// Direct calls of bodies that are walked (locals, branches, loops, more than one return), against
// the same calls through the argument list: results, variables, reports and the step state from
// calls inside expressions and whole statements, returns from every construct, recursion directly
// and through the list, by-reference arguments the callee changes, values that are no plain
// number, and failures.
TEST(EngineDirectCallDiff, WalkedBodiesReturnFromEveryConstruct) {
    const char16_t* const cases[] = {
        // A local and an if; a bool; returns from a loop, a switch, a block, an else-if chain.
        u"function Clamp(v, lo, hi) { var w = v; if (w < lo) return lo; if (w > hi) return hi; return w; }\n"
        u"function Lt(a, b) { var t = a; return t < b; }\n"
        u"function Pick(k) { switch (k) { case 1: return 10; case 2: { return 20; } default: return k * 3; } }\n"
        u"function Loop(k) { for (var i = 0; i < 10; i++) { while (i > 2) { return i + k; } } return -1; }\n"
        u"function Chain(k) { if (k < 1) return 1; else if (k < 3) { return 2; } else return 3; }\n"
        u"function Run(p, &r) { var s = 0; for (var i = 0; i < 6; i++) { s = s + Clamp(i * p, 2, 9);"
        u" n = n + Lt(i, p) + Pick(i) + Chain(i); } ov = Loop(p) * 2; s = Clamp(s, 0, 50); r = Lt(p, 3);"
        u" Pick(p); return s + Lt(1, 2) * 100 + (Lt(p, 1) == 0); }",
        // Recursion of walked bodies, inside the return's own expression and through the list
        // (this.F): each return belongs to its own call.
        u"function Fact(k) { var m = k; if (m <= 1) return 1; return m * Fact(m - 1); }\n"
        u"function Via(k) { if (k > 0) return this.Via(k - 1) + 10 + Via(k - 1) * 0; var z = k; return z + 0.5; }\n"
        u"function Mix(k) { if (k > 0) { var x = Mix(k - 1); return x * 2 + this.Mix(k - 1); } return 1; }\n"
        u"function Run(p, &r) { ov = Fact(p + 1) + 1; n = Via(p); ot = Mix(p) - Via(1); Via(2);"
        u" return Fact(3) * Mix(2); }",
        // A callee that changes its by-reference argument and its by-value parameter before it
        // returns; the caller reads the argument in the same expression.
        u"function Bump(&w, v) { w = w + v; v = 0; if (w > 5) return w * 2; return w; }\n"
        u"function Run(p, &r) { var x = p; var y = Bump(x, 2) + x; ov = x + Bump(ov, x); n = Bump(r, 1);"
        u" Bump(oa[1], 3); return y * 10 + Bump(x, y) - x; }",
        // Values that are no plain number: texts, arrays, a time, an element with its own kind;
        // "return;" and a body that ends without return.
        u"function Txt(k) { var t = \"a\"; if (k > 2) return t; return k; }\n"
        u"function Arr(k) { var m[2]; m[1] = k; if (k > 0) return m; return 0; }\n"
        u"function When(k) { var d = #2001-02-03#; if (k > 0) return d; return 1; }\n"
        u"function None(k) { if (k > 2) return; ov = k; }\n"
        u"function Run(p, &r) { ot = Txt(p); n = Txt(1); var b = Arr(p); ov = b[1] + Arr(0); r = When(p);"
        u" n = n + None(p) + None(1); return Txt(p); }",
        // Failures inside a walked body at their own lines, after returns that went well; calls
        // too deep.
        u"function Ok(a) { var q = a; return q + 1; }\nfunction Bad(a) {\n  var q = a;\n  if (q == 4) return q + "
        u"nope;\n"
        u"  return q;\n}\nfunction Deep(d) { var e = d; return Deep(e + 1) + 1; }\n"
        u"function Run(p, &r) {\n  n = Ok(p) + Bad(p);\n  if (p == 3) ov = Deep(0);\n  r = Ok(n);\n  return n;\n}",
        // Returns and conditions that are one call: of a walked body, in recursion down to the
        // depth limit, through the list (this.F), giving a text, an array or nothing.
        u"function SumTo(k, acc) { if (k <= 0) return acc; return SumTo(k - 1, acc + k * k); }\n"
        u"function Lt(a, b) { var t = a; return t < b; }\nfunction Up(d) { var e = d; return Up(e + 1); }\n"
        u"function Txt(k) { var t = \"x\"; if (k > 2) return t + k; return k; }\n"
        u"function Arr(k) { var m[2]; m[1] = k; return m; }\nfunction Nil(k) { var q = k; }\n"
        u"function Via(k) { if (k > 0) return this.Via(k - 1); return Lt(k, 1); }\n"
        u"function Run(p, &r) {\n  var s = 0; var i = 0; while (Lt(i, p)) { s = s + SumTo(i, 1); i++; }\n"
        u"  if (Lt(p, 3)) ov = SumTo(p, 0);\n  ot = Txt(p); oa = Arr(p); n = Nil(p) + Via(p);\n"
        u"  if (p == 3) r = Up(0);\n  return SumTo(p, s);\n}",
        // The same calls failing: too few arguments, and in the callee at its own line.
        u"function Few(a, b) { var q = a; return q + b; }\nfunction Two(k) { var q = k; return Few(q); }\n"
        u"function Bad(a) {\n  var q = a;\n  if (q > 2) return q + nope;\n  return q;\n}\n"
        u"function Fwd(k) { var q = k; return Bad(q); }\n"
        u"function Run(p, &r) {\n  n = n + Fwd(p - 1);\n  if (p == 3) r = Two(p);\n  return Fwd(p);\n}",
        // A method that runs an event whose calls return while the holder is the method's result.
        u"function Add(a, b) { var s = a; return s + b; }\n"
        u"event OnTick() { ov = 1 + Add(ov, 1); n = Add(n, ov); }\n"
        u"function Run(p, &r) { n = 1 + Hook(); ot = Add(ov, 1) * 2; r = Add(2, Hook()); return Add(n, 1); }",
        // The same with a call that fails inside the event: the method's result is what the
        // failed call left in the holder.
        u"function Bad(a) {\n  var q = a;\n  if (q > 2) return q + nope;\n  return q;\n}\n"
        u"event OnTick() { n = Bad(ov); }\n"
        u"function Run(p, &r) {\n  ov = p;\n  ot = 1 + Hook();\n  r = Hook();\n  return Bad(1);\n}",
    };
    for (const char16_t* body : cases) ExpectSameStepStateBothWays(body);
}

// What the script object's result holder keeps after walked bodies called directly, against the
// same calls through the argument list: the caller's result after a failure of its own shows it.
// A method by position that runs an event writes the event's value into the holder, which the
// body's end must clear again; the first call of a round meets the holder set true by the round.
TEST(EngineDirectCallDiff, HolderAfterWalkedBodies) {
    const char16_t* const cases[] = {
        // The event's value left in the holder by a method called by position, then a failure
        // in the caller after the call ended well: first, later and nested calls, and one whose
        // body fails after the method.
        u"event OnTick() { ov = ov + 1; return ov * 10; }\n"
        u"function W(a) { var q = a; this.Hook(); return q + 1; }\n"
        u"function Outer(a) { var q = W(a); return W(q) * 2; }\n"
        u"function Bad(a) {\n  var q = a;\n  this.Hook();\n  return q + nope;\n}\n"
        u"function Run(p, &r) {\n  n = W(p);\n  r = Outer(n);\n  if (p == 3) r = Bad(p);\n  n = W(n);\n"
        u"  if (p > 2) n = n + nope;\n  return n;\n}",
        // The same with the method called by name (its holder taken by the call), and a walked
        // body with a by-reference parameter, which the script object unbinds after the body.
        u"event OnTick() { return 5; }\n"
        u"function V(a) { var q = a; Hook(); return q; }\n"
        u"function R(&w, a) { var q = a; w = w + q; this.Hook(); return w; }\n"
        u"function Run(p, &r) {\n  var x = 1;\n  n = V(p) + R(x, p) + R(ov, 1);\n  n = n + R(r, V(1));\n"
        u"  if (p > 2) n = n + nope;\n  return n + x;\n}",
    };
    for (const char16_t* body : cases) ExpectSameStepStateBothWays(body);
}

// Bodies that begin with a return of more than numbers (methods, calls of other functions, texts,
// times), which run from the call while nothing can stop, against the same calls through the
// argument list: results, variables, the methods' log, reports and the step state from calls
// inside expressions and whole statements, in recursion, with a parameter the callee writes,
// after failures and while a method's result is the holder.
TEST(EngineDirectCallDiff, BodiesBeginningWithAReturnOfMore) {
    const char16_t* const cases[] = {
        // Methods and other functions in the return; calls in a loop, inside expressions, as
        // statements of their own, into locals, object variables, elements, a by-reference
        // parameter.
        u"function Mix(a, b) { return a * 2 + Tick() - b; }\nfunction Dbl(a) { return Twice(a) + Mix(a, 1); }\n"
        u"function Run(p, &r) { var s = 0; for (var i = 0; i < 4; i++) { s = s + Mix(i, p); n = Dbl(i); }"
        u" Mix(p, p); ov = Mix(1, 2); r = Dbl(r); oa[1] = Mix(p, 0) * Dbl(1); return s + Dbl(Mix(p, 1)); }",
        // Values that are no plain number (a text, an array, a time, a bool), then numbers again
        // from the same functions.
        u"function Cat(a) { return a + \"!\" + Tick(); }\nfunction Whole(a) { return Twice(1) + oa * a; }\n"
        u"function Day(a) { return #2001-02-03# + a + Tick(); }\nfunction Same(a) { return Cat(a) == \"x!1\"; }\n"
        u"function Run(p, &r) { ot = Cat(p); ot = Cat(ot) + Cat(\"y\"); ov = Whole(p); ov = Day(p); Cat(ov);"
        u" n = Same(\"x\") + Same(p); r = Cat(1); n = n + Whole(0) + Day(0) * 0; return Cat(p + 1); }",
        // Recursion through a body that begins with its return and a walked one; a callee that
        // writes its by-value parameter.
        u"function Up(k) { return Walk(k) * 2 + Tick() * 0; }\nfunction Walk(k) { if (k <= 0) return 1; return Up(k - "
        u"1) + k; "
        u"}\n"
        u"function Bump(a) { return a = a + Twice(1); }\n"
        u"function Run(p, &r) { ov = Up(p) + 1; n = Walk(p); var s = p; s = s + Bump(s); Bump(ov); r = Bump(r) + r;"
        u" return Up(1) + s; }",
        // Failures in the return at its own line after calls that ended well; calls too deep.
        u"function Ok(a) { return a + Tick(); }\nfunction Bad(a) {\n  return Ok(a) + nope;\n}\n"
        u"function Deep(d) { return Deep(d + 1) + Tick(); }\n"
        u"function Run(p, &r) {\n  n = Ok(p);\n  if (p == 3) ov = Bad(p);\n  if (p == 4) r = Deep(0);\n"
        u"  n = n + Ok(1);\n  return n;\n}",
        // Calls from an event that a method runs while the holder is the method's result.
        u"function Mix(a, b) { return a * 2 + Twice(b); }\n"
        u"event OnTick() { ov = 1 + Mix(ov, 1); n = Mix(n, ov); Mix(1, 1); }\n"
        u"function Run(p, &r) { n = 1 + Hook(); ot = Mix(ov, 1) * 2; r = Mix(2, Hook()); return Mix(n, 1); }",
    };
    for (const char16_t* body : cases) ExpectSameStepStateBothWays(body);
}

// Returns and conditions that are one call of a script function, against the same calls through
// the argument list: arguments that the tree walks (texts, methods, elements, names that do not
// resolve), values given back that are no plain number (texts, arrays, times, the true of a body
// without return), by-reference parameters, failures in the arguments, in the callee and too deep,
// each at its own line, and recursion through both.
TEST(EngineDirectCallDiff, ReturnsAndConditionsOfOneCall) {
    const char16_t* const cases[] = {
        // Numbers and bools given back from arguments of programs, leaves and walked expressions;
        // if and while tests of one call; recursion through a return of one call.
        u"function Add(a, b) { return a + b; }\nfunction Less(a, b) { var t = a; return t < b; }\n"
        u"function Sum(k, acc) { if (k <= 0) return acc; return Sum(k - 1, acc + k * k); }\n"
        u"function Of(a, b) { return Add(a + 1, b * 2); }\nfunction Txt(a) { return Add(a + \"x\", Tick()); }\n"
        u"function Run(p, &r) { var s = 0; while (Less(s, 9)) { s = s + Of(s, p); if (Less(p, s)) n = n + 1; }"
        u" ov = Of(oa[1], this.P); ot = Txt(p); r = Sum(p, r); if (Add(p, -p)) n = -1; return Sum(p + 1, s); }",
        // Texts, arrays, times, a body without return and a return without value given back,
        // into locals, object variables, elements and the caller's result; a returned text
        // compared and appended.
        u"function Same(v) { var t = v; return t; }\nfunction Make(k) { var m[3]; m[1] = k; return m; }\n"
        u"function Nothing(a) { ov = a; }\nfunction Empty() { return; }\n"
        u"function Tx(a) { return Same(a + \"!\"); }\nfunction Arr(k) { return Make(k * 2); }\n"
        u"function Day(a) { return Same(#2001-02-03# + a); }\nfunction No(a) { return Nothing(a); }\n"
        u"function Em() { return Empty(); }\nfunction Is(a) { return Same(a == \"q\"); }\n"
        u"function Run(p, &r) { ot = Tx(p); oa = Arr(p); n = Day(p); r = No(p + 1); ov = Em(); if (Is(\"q\")) n = n + "
        u"1;"
        u" if (Same(ot)) n = n + 1; ot = Tx(ot) + Tx(1); oa[2] = Arr(1); return Tx(p); }",
        // By-reference parameters of the call: a local, an object variable, an element, the
        // caller's by-reference parameter, a constant and a sum.
        u"function Inc(&w) { w = w + 1; return w; }\nfunction Both(&a, b) { a = a * 10 + b; return a; }\n"
        u"function I(&w) { return Inc(w); }\nfunction B(x, y) { return Both(x, y); }\n"
        u"function Run(p, &r) { var x = 1; n = I(x); ov = I(ov); n = n + I(oa[1]); ot = I(r); n = n + Inc(5)"
        u" + B(x, p) + B(ov + 1, 2); if (Inc(x)) x = x + 100; return x; }",
        // Failures, one a round: a name that does not resolve in an argument, an error in the
        // callee at its line, too few arguments.
        u"function Keep(a, b) { ov = a; return b; }\nfunction Bad(a) {\n  n = a;\n  return a + nope;\n}\n"
        u"function Miss(a) {\n  return Keep(a, missing);\n}\nfunction Few(a) {\n  return Keep(a);\n}\n"
        u"function Fwd(a) {\n  return Bad(a);\n}\n"
        u"function Run(p, &r) {\n  n = Keep(p, 1);\n  if (p == 2) ov = Miss(p);\n  if (p == 3) ov = Fwd(p);\n"
        u"  if (p == 4) r = Few(p);\n  return n;\n}",
        // A callee's failure in a condition of one call, reported at the call after an argument
        // the tree walks.
        u"function Bad(a) {\n  n = a;\n  return a + nope;\n}\n"
        u"function Ask(a) {\n  if (Bad(a + \"\")) n = 9;\n  return 1;\n}\n"
        u"function Run(p, &r) {\n  n = 1;\n  if (p == 4) n = Ask(p);\n  return n;\n}",
    };
    for (const char16_t* body : cases) ExpectSameStepStateBothWays(body);
    // Calls too deep through a return and a condition of one call, each level's failure reported
    // at its call, also after an argument the tree walks.
    const char16_t* const deep[] = {
        u"function Deep(d) {\n  n = d;\n  return Deep(d + 1, \"\" + d);\n}\n"
        u"function Run(p, &r) {\n  n = 1;\n  if (p == 2) ot = Deep(0);\n  return n;\n}",
        u"function Cond(d) {\n  if (Cond(d + 1)) n = 0;\n  return d;\n}\n"
        u"function Run(p, &r) {\n  n = 1;\n  if (p == 3) ot = Cond(0);\n  return n;\n}",
    };
    for (const char16_t* body : deep) ExpectSameBothWays(body);
}

// Arguments of every kind bound into the parameters, against the same calls through the argument
// list: numbers worked out by the arguments' own programs and the same expressions where a program
// declines (a text, an empty element, a quotient by zero, a built-in that answers no number),
// names holding values of every kind copied into by-value parameters the callee then changes,
// constants, and calls of numbers as arguments, in recursion and in loops.
TEST(EngineDirectCallDiff, ArgumentsOfEveryKind) {
    const char16_t* const cases[] = {
        // Programs of one operation, of more, of two names; a text and an empty element part-way;
        // a quotient by zero.
        u"function Pair(a, b) { var s = a; return s * 10 + b; }\n"
        u"function Run(p, &r) { var t = 1; var z = 0; var s = 0; for (var i = 0; i < 4; i++) { if (i == 2) t = \"x\";"
        u" s = s + Pair(i - 1, i * p + 1); n = Pair(t + 1, i + p); ot = Pair(i / z, t * 2); }"
        u" ov = Pair(p / (p - 2), oa[1] + 1); r = Pair(-p, r + s); return s + Pair(oa[2] * 2, p - s); }",
        // Names holding a text, an array, a time, a bool and a number, and constants of those
        // kinds, into by-value parameters that the callee overwrites: the caller's names keep
        // theirs.
        u"function Keep(a, b, z) { var t = a; a = 0; b = \"w\"; return t + z; }\n"
        u"function Run(p, &r) { var t = \"ab\"; var d = #2001-02-03#; var b = p > 2; var s = \"\";"
        u" for (var i = 0; i < 3; i++) { s = Keep(t, i, \"c\"); ov = Keep(oa, p, b); ot = Keep(d, t, 1); }"
        u" n = Keep(b, d, 1 == 1) + Keep(p, oa, 2.5); r = Keep(r, r, r); return s + Keep(t, b, t) + t + d + b; }",
        // Calls of numbers as arguments, with and without operations around them; a built-in that
        // declines for a text and for a quotient by zero.
        u"function Sq(x) { return x * x; }\nfunction Lerp(a, b, z) { return a + (b - a) * z; }\n"
        u"function Run(p, &r) { var s = 0; var t = 5; for (var i = 0; i < 6; i++) { if (i == 4) t = \"q\";"
        u" s = s + Sq(::GetRemainder(i + p, 7)) + Lerp(2, 12, (::GetRemainder(i, 10)) / 10);"
        u" n = Sq(::GetRemainder(t, 3) + 1); ov = Lerp(::GetRemainder(i, 0), ::GetRemainder(p, 2) * 2, i); }"
        u" return s; }",
        // Recursion whose arguments are programs over the callee's own parameters, bound one
        // after the other; through a walked body and through one of a single return.
        u"function SumTo(k, acc) { if (k <= 0) return acc; return SumTo(k - 1, acc + k * k); }\n"
        u"function Swap(a, b, z) { if (a > 0) return Swap(z - 1, a - 1, b + a); return b * 100 + z; }\n"
        u"function Sub(a, b) { return a - b; }\n"
        u"function Run(p, &r) { ov = SumTo(p + 3, 0.5); n = Swap(p, p * 2, 1); r = SumTo(Sub(p, 1), r * 2);"
        u" ot = SumTo(p, ot + p); return Swap(Sub(p, 2), 1, p / 2) + SumTo(2, Sub(p, p)); }",
    };
    for (const char16_t* body : cases) ExpectSameStepStateBothWays(body);
}

// Statements of numbers around one direct call (assignments, "op=", returns, if and loop tests)
// run as their programs after the call, against the same statements walked: results, variables,
// reports and the step state where the callee writes the names read around the call, returns no
// plain number or fails, where a check after the call fails (a text, a quotient by zero, an
// element out of range, a name that does not resolve), and where a name before the call does
// not resolve, which the call must not outrun.
TEST(EngineDirectCallDiff, NumbersAroundOneCall) {
    const char16_t* const cases[] = {
        // Every place of the call: after names and constants, first, under signs, inside more
        // operations; "=", "op=" and an element target; a return, an if test, a loop test.
        u"function Sq(x) { return x * x; }\nfunction Gt(a, b) { var t = a; return t > b; }\n"
        u"function Run(p, &r) { var s = 0; var t = 1; for (var i = 0; i < 5; i++) { s = s + Sq(i); s = Sq(i) + s;"
        u" t = 2 * t - Sq(i) * 3 + p; s += Sq(p); t -= -Sq(i) / 2; n = Sq(i) > 4; oa[1] = s - Sq(i);"
        u" if (Sq(i) >= p + 1) ov = ov + 1; if (3 < Gt(i, 2) + 2.5) r = r + 1; }"
        u" while (Sq(n) < 50) n = n + 3; s = +Sq(p); t = -Sq(t); return 1 + Sq(p) * 2 - s; }",
        // The callee writes the variables read around the call, the target among them, and in
        // recursion the caller's own parameter: the numbers are read as the walk reads them.
        u"function W(v) { ov = ov + v; n = 10; return v; }\n"
        u"function Fact(k) { if (k <= 1) return 1; return k * Fact(k - 1); }\n"
        u"function Sum(k) { if (k <= 0) return 0; return Sum(k - 1) + k; }\n"
        u"function Run(p, &r) { ov = ov + W(2); ov = W(3) + ov; n = n * W(p); ov += W(1); n -= W(n);"
        u" r = Fact(p + 1) + 0; ot = 2 + Sum(p); return n + W(1) * ov; }",
        // Values that are no plain number: a text, a bool, an array, a time, nothing; and a text in
        // a name read after the call, a text target of "+=": the walk goes on with what the
        // call gave, which runs once.
        u"function Txt(k) { n = n + 1; if (k > 2) return \"t\"; return k; }\n"
        u"function B(k) { n = n + 1; return k > 1; }\nfunction Arr(k) { var m[2]; m[1] = k; return m; }\n"
        u"function When(k) { return #2001-02-03#; }\nfunction None(k) { n = n + 1; }\n"
        u"function Run(p, &r) { var s = 0; for (var i = 0; i < 5; i++) { s = s + Txt(i); ov = B(i) + 1; }"
        u" var b = 1 + Arr(p); ot = When(p) + 1; ov = None(p) * 3; ot += B(p); ot = ot + Txt(1); var t = \"u\";"
        u" t = Txt(1) + t; ov = ov + s + b[1] + t; t = B(p + 1); return t; }",
        // Failures: in the callee, after the call (a name that does not resolve, a quotient by
        // zero, an element out of range), and before it (the call must not run), each at its line.
        u"function Bad(a) {\n  n = n + 1;\n  return a + nope;\n}\nfunction Ok(a) { n = n + 1; return a; }\n"
        u"function Run(p, &r) {\n  ov = 1 + Ok(p);\n  if (p == 2) ov = 2 * Bad(p);\n"
        u"  if (p == 3) ov = ov + Ok(1) + nope;\n  if (p == 4) ov = Ok(1) / 0;\n  ot = Ok(2) + oa[p * 3];\n"
        u"  r = missing + Ok(1);\n  return n;\n}",
        // Too deep: each level reports, the numbers around the failed call are not worked out.
        u"function Deep(d) { n = d; return 1 + Deep(d + 1) * 2; }\n"
        u"function Run(p, &r) { if (p == 3) ov = ov + Deep(0);"
        u" return n; }",
    };
    for (const char16_t* body : cases) ExpectSameStepStateBothWays(body, Way::CallNumbers);
}

// The value of one call and one operator with a constant or a name on either side, and of more
// operations around it, in every place such a statement takes (assigned, "op=", returned, an if
// test), against the same statements walked: each operator, a quotient by zero on either side, a
// name holding a text, an array or nothing, a name the callee writes, a callee giving a text,
// arguments read in the frame or without it, and a name after the call that does not resolve.
TEST(EngineDirectCallDiff, OneOperatorAroundTheCall) {
    const char16_t* const values[] = {
        u"Sq(i) + 1",
        u"Sq(i) - 2.5",
        u"Sq(i) * 3",
        u"Sq(i) / 2",
        u"Sq(i) / 0",
        u"Sq(i) == 4",
        u"Sq(i) != 4",
        u"Sq(i) > 1",
        u"Sq(i) >= 1",
        u"Sq(i) < 4",
        u"Sq(i) <= 4",
        u"s + Sq(i)",
        u"s - Sq(i)",
        u"Sq(i) - s",
        u"s * Sq(i)",
        u"s / Sq(i)",
        u"Sq(i) / z",
        u"Sq(i) < s",
        u"s <= Sq(i)",
        u"Sq(i) == s",
        u"t + Sq(i)",
        u"Sq(i) + t",
        u"m + Sq(i)",
        u"Sq(i) - u",
        u"Txt(i) + s",
        u"Txt(i) * 2",
        u"W(i) - ov",
        u"ov + W(i)",
        u"s + Sq(i) - 1",
        u"1 - Sq(i) * s",
        u"-Sq(i) + s",
        u"s - -Sq(i)",
        u"Sq(i) * 2 + s / 4",
        u"(Sq(i) + s) * (s - 1)",
        u"Sq(i) + m[1]",
        u"Sq(i) / z - s",
        u"t + Sq(i) * 2 - 1",
        u"Sq(::GetRemainder(i, 3)) + s",
        u"s - Sq(i + ::GetRemainder(s, 2))",
        u"Txt(\"q\") + s",
    };
    // Each $ stands for the value.
    const std::u16string shape =
        u"function Sq(x) { return x * x; }\nfunction Txt(k) { n = n + 1; if (k > 1) return \"t\"; return k; }\n"
        u"function W(k) { ov = ov + k; return k * 2; }\nfunction G(i, s, t, z, m, u) { return $; }\n"
        u"function Run(p, &r) { var out = \"\"; var s = p; var t = \"x\"; var z = 0; var m[2]; m[1] = 4;"
        u" var u; var v = 0;\n"
        u"for (var i = 0; i < 4; i++) {\n"
        u"  v = $; out = out + v + \";\";\n"
        u"  v = 1; v -= $; out = out + v + \";\";\n"
        u"  if ($) out = out + \"y\";\n"
        u"  out = out + G(i, s, t, z, m, u) + \"|\";\n"
        u"  s = s + 1;\n"
        u"}\nreturn out; }";
    for (const char16_t* value : values) {
        std::u16string body;
        for (const char16_t c : shape) body += c == u'$' ? std::u16string(value) : std::u16string(1, c);
        ExpectSameStepStateBothWays(body, Way::CallNumbers);
    }
    // A name after the call that does not resolve: reported at its line once the call has run.
    ExpectSameStepStateBothWays(
        u"function Ok(a) { n = n + 1; return a; }\n"
        u"function Run(p, &r) {\n  ov = Ok(p) * 2;\n  if (p == 3) ov = Ok(2) - nope;\n  r = 1 + Ok(p);\n  return n;\n}",
        Way::CallNumbers);
}

// Built-ins called by position on names and constants as the arguments of a direct call, which a
// statement of numbers around the call, a return or a condition of one call makes before any
// frame is taken, against the same statements walked and the same calls through the argument
// list: a built-in's number form answering, declining (a name holding a text, a quotient by zero),
// and one without a number form; arguments before and after that the frame evaluates; failures in
// the callee, in a later argument and too deep, each at its line.
TEST(EngineDirectCallDiff, CallsOnLeavesAsArguments) {
    const char16_t* const cases[] = {
        // Numbers: one built-in, several among names and constants, before and after an argument
        // walked in the frame; "=", "op=", a return, an if and a loop test.
        u"function Sq(x) { return x * x; }\nfunction Mix(a, b, e, d) { return a * 2 + b - e + d; }\n"
        u"function Run(p, &r) { var s = 0; var t = \"x\"; for (var i = 0; i < 6; i++) {"
        u" s = Sq(::GetRemainder(i, 3)) + s; s = Mix(::GetRemainder(s, 1000), i, ::GetRemainder(i, 7), 2);"
        u" s += Mix(i, ::GetRemainder(i, 4), oa[1] + 1, ::GetRemainder(p, 2)) * 2;"
        u" ov = 1 + Mix(t + i, ::GetRemainder(i, 5), 1, ::GetRemainder(s, 9));"
        u" if (Sq(::GetRemainder(i, 4)) > 2) n = n + 1; r = Sq(::GetRemainder(r, 5)); }"
        u" while (Sq(::GetRemainder(n, 50)) < 30) n = n + 1; return 3 - Sq(::GetRemainder(p, 3)); }",
        // The built-in's number form declining part-way (a name turned to a text, a quotient by
        // zero), and a built-in without one, whose text the callee works on.
        u"function Sq(x) { return x * x; }\nfunction Cat(a, b) { return a + b; }\n"
        u"function Run(p, &r) { var s = 0; var t = 5; for (var i = 0; i < 5; i++) { if (i == 3) t = \"q\";"
        u" s = s + Sq(::GetRemainder(t, 4)); ot = 1 + Cat(::GetRemainder(i, 0), 2);"
        u" ot = Cat(::CStr(i), ::GetRemainder(i, 2)) + 1; n = n + Sq(::GetRemainder(i, p)); }"
        u" return s + Sq(::GetRemainder(t, 3)); }",
        // The caller's own parameters in recursion, through a walked body and a quick one.
        u"function Down(k, acc) { if (k <= 0) return acc; return Down(::GetRemainder(k - 1, 100), acc + k); }\n"
        u"function Back(k) { if (k <= 0) return 0; return 1 + Back(::GetRemainder(k, 100) - 1) * 2; }\n"
        u"function Run(p, &r) { var k = p + 2; ov = 1 + Down(::GetRemainder(k, 9), 0.5);"
        u" n = Back(::GetRemainder(k, 7)) - 1; return Down(::GetRemainder(p, 4), r); }",
        // Failures: in the callee, in an argument after the built-in, and too deep, each at its line.
        u"function Bad(a, b) {\n  n = n + 1;\n  return a + nope;\n}\nfunction Ok(a, b) { n = n + 1; return a + b; }\n"
        u"function Deep(d) {\n  n = d;\n  var e = d + 1;\n  return 1 + Deep(::GetRemainder(e, 100000)) * 2;\n}\n"
        u"function Run(p, &r) {\n  ov = 1 + Ok(::GetRemainder(p, 3), 1);\n"
        u"  if (p == 2) ov = 2 * Bad(::GetRemainder(p, 3), 1);\n"
        u"  if (p == 3) ov = ov + Ok(::GetRemainder(p, 2), missing);\n"
        u"  if (p == 4) ov = ov + Deep(::GetRemainder(p, 2));\n  return n + Ok(::GetRemainder(n, 5), 0);\n}",
    };
    for (const Way way : {Way::CallNumbers, Way::DirectCalls}) {
        for (const char16_t* body : cases) ExpectSameStepStateBothWays(body, way);
    }
}

// A breakpoint's line (or -1: the debugger opened before the first round) and the dialog's
// answers at each stop.
struct DebuggerCase {
    int32_t line;
    std::deque<int32_t> answers;
};

// Runs script's rounds under each case's debugger with direct calls and through the argument
// list: the stops, the results and the reports must agree.
template <size_t N>
void ExpectTheSameStops(const char16_t* script, const DebuggerCase (&cases)[N], Way way = Way::DirectCalls) {
    for (const DebuggerCase& c : cases) {
        std::string outs[2];
        for (const bool direct : {false, true}) {
            RunMode mode(way, direct);
            Tree tree(script, kKid);
            scriptobj_test::FakeDialog dialog;
            scriptobj_test::FakeOpener opener(&dialog);
            tree.impl->GetDebugger()->SetOpener(&opener);
            if (c.line >= 0) {
                tree.impl->FindScript(tree.main)->GetDebuggerCallback()->SetBreakpoint(tree.main, c.line);
            } else {
                tree.impl->OpenDebugger();
            }
            dialog.m_answers = c.answers;
            std::string& out = outs[direct ? 1 : 0];
            out += tree.started ? "started\n" : "not started\n";
            for (int round = 0; tree.started && round < 2; ++round) out += tree.Round(round);
            for (const std::string& stop : dialog.m_stops) out += stop + " ";
            if (c.line >= 0) EXPECT_FALSE(dialog.m_stops.empty()) << c.line;
            tree.impl->GetDebugger()->SetDebugger(nullptr);
            out += tree.LogAndReports();
        }
        EXPECT_EQ(outs[0], outs[1]) << c.line;
    }
}

// An if's test of one comparison, of a slot and a constant or of two slots, decided from the
// comparison in a walked body, against the same tests run as statements: results, variables,
// reports and the step state for every comparison either way round, over -0, infinity and NaN,
// in else-if chains, in recursion, and for values that are no plain number (a text, a bool, a
// time, an array), which the test's own run compares.
TEST(EngineDirectCallDiff, IfTestsOfOneComparison) {
    // Infinity and NaN: the products of a large number overflow.
    const std::u16string values =
        u"function Odd() { var g = 1000000000000000000000; g = g * g * g * g * g * g * g * g * g * g * g * g * g"
        u" * g * g * g; return g; }\n";
    const std::u16string cases[] = {
        // A slot and a constant, the constant on either side.
        values +
            u"function Cmp(v) { var s = 0; if (v == 5) s = s + 1; else if (v != 9) s = s + 2;\n"
            u"if (v < 1) s = s + 4; else if (v <= 1) s = s + 8; else if (v > 7) s = s + 16; else if (v >= 7) s = s + "
            u"32;"
            u" else s = s + 64;\nif (0 == v) s = s + 128; if (3 > v) s = s + 256; if (2 <= v) s = s + 512;"
            u" if (v != v) s = s + 1024;\nif (v == 1) s = s + 2048; else s = s + 4096; return s; }\n"
            u"function Run(p, &r) { var t = 0; for (var i = 0; i < 12; i++) t = t + Cmp(i - 2 + p) * (i + 1);"
            u" var g = Odd(); ov = Cmp(g - g) + Cmp(-0) * 3 + Cmp(g) * 5 + Cmp(-g) * 7;"
            u" n = Cmp(ot) + Cmp(p > 1) * 3 + Cmp(#2001-02-03#) * 5 + Cmp(\"1\") * 7; r = Cmp(\"5\"); oa[1] = Cmp(p);"
            u" return t + Cmp(oa) * 0; }",
        // Two slots, in either order, and a parameter against an object variable.
        values +
            u"function Clamp(v, lo, hi) { if (v < lo) return lo; if (v > hi) return hi; return v; }\n"
            u"function Order(a, b) { if (a == b) return 0; else if (b <= a) { if (a >= b) return 1; return 9; }"
            u" else if (a != b) return -1; return 99; }\n"
            u"function Near(v) { if (ov > v) return 1; if (v < ov) return 2; return 3; }\n"
            u"function Run(p, &r) { var s = 0; for (var i = -3; i < 12; i++) { s = s + Clamp(i * p, 0, 20) * 10"
            u" + Order(i, p) + Near(i); } var g = Odd(); n = Order(g - g, 1) + Order(1, g - g) * 10"
            u" + Order(-0, 0) * 100 + Order(g, g) * 1000 + Clamp(g - g, 0, 1); ot = Clamp(\"7\", 2, 5);"
            u" r = Order(p > 1, 1) + Order(1, p < 9) * 10 + Order(ot, \"o\") * 100; ov = Clamp(p, 3, 2);"
            u" return s + Order(oa, 1); }",
        // Recursion: the parameters are one slot for every level, each test reads them as its
        // level left them; the last call fails at the depth limit.
        values +
            u"function SumTo(k, acc) { if (k <= 0) return acc; return SumTo(k - 1, acc + k * k); }\n"
            u"function Fib(k) { if (k < 2) return k; return Fib(k - 1) + Fib(k - 2); }\n"
            u"function Run(p, &r) { ov = SumTo(p + 5, 1); n = Fib(p + 4); r = SumTo(p, Odd()) + Fib(1);"
            u" ot = SumTo(\"3\", 0); return SumTo(p * 1000, 0); }",
        // Branches of no statement, of one and of several; tests that run themselves (a call, a
        // text, a bool, an element) between planned ones; chains that end without else.
        values +
            u"function Big(v) { return v > 4; }\n"
            u"function Sort(v, w) { var s = 0; if (v < 0) { } else if (Big(v)) s = 1; else if (v == w) { s = 2;"
            u" n = n + 1; } else if (v >= 3) return 3; else if (ot == \"o\") s = s + 4; if (v != w) { }"
            u" if (oa[1] < v) s = s + 8; else if (v <= 1) { n = n + s; return s + 16; } if (v > w) s = s + 32;"
            u" else if (v == v) { } return s; }\n"
            u"function Run(p, &r) { var t = 0; for (var i = -2; i < 8; i++) t = t * 3 + Sort(i, p);"
            u" var g = Odd(); oa[1] = 2; ov = Sort(g - g, 1) + Sort(g, g) * 10 + Sort(p > 1, 1) * 100;"
            u" ot = \"p\"; r = Sort(\"2\", p) + Sort(1, ot) * 10; return t + Sort(oa, 0); }",
    };
    for (const std::u16string& body : cases) ExpectSameStepStateBothWays(body, Way::InPlace);
}

// The debugger's stops in walked bodies called inside expressions and as whole statements, against
// the same calls through the argument list: a breakpoint on a return inside an if, single steps,
// steps over and out, and an attached dialog.
TEST(EngineDirectCallDiff, DebuggerStopsInWalkedBodiesCalledDirectly) {
    // Lines count from 0: the if's return of Clamp on 2, its last return on 3, the calling
    // lines on 6 and 7.
    const char16_t* const script =
        u"function Clamp(v, hi) {\nvar w = v;\nif (w > hi) return hi;\nreturn w; }\n"
        u"function Run(p, &r) { var s = 0;\nfor (var i = 0; i < 3; i++) {\ns = s + Clamp(i, 1) * 2;\ns = Clamp(s, 4);\n"
        u"}\nreturn s; }";
    const DebuggerCase cases[] = {
        {2, {0, 0, 0, 0, 0, 0}},       {3, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}, {6, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {6, {2, 2, 2, 2, 2, 2, 2, 2}}, {7, {1, 1, 3, 1, 1, 3, 0}},          {-1, {}},
    };
    ExpectTheSameStops(script, cases);
}

// The debugger's stops at the closing brace of walked bodies that end without a return, called
// inside an expression and as a whole statement, against the same calls through the argument
// list: a breakpoint on the brace, single steps onto it from the body, an attached dialog.
TEST(EngineDirectCallDiff, DebuggerStopsAtTheEndOfWalkedBodies) {
    // Lines count from 0: the body of Note on 2 and 3, its closing brace on 4, the calling lines
    // on 7 and 8.
    const char16_t* const script =
        u"var t = 0;\nfunction Note(v) {\nvar w = v;\nt = t + w;\n}\n"
        u"function Run(p, &r) { var s = 0;\nfor (var i = 0; i < 3; i++) {\nNote(i);\ns = s + Note(i) * 2;\n"
        u"}\nreturn s + t; }";
    const DebuggerCase cases[] = {
        {4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {3, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {-1, {}},
    };
    ExpectTheSameStops(script, cases);
}

// The debugger's stops in quick bodies called inside expressions, against the same calls through
// the argument list: breakpoints on the callee's return and on an empty body's closing brace, on
// the calling line, single steps, steps over and out, and an attached dialog.
TEST(EngineDirectCallDiff, DebuggerStopsInQuickBodiesCalledInsideExpressions) {
    // Lines count from 0: the return of Twice on 1, the closing brace of Nothing on 3, the
    // calling line on 6.
    const char16_t* const script =
        u"function Twice(x) {\nreturn x * 2; }\nfunction Nothing() {\n}\nfunction Run(p, &r) { var s = 0;\n"
        u"for (var i = 0; i < 3; i++) {\ns = s + Twice(i) - 1 + Nothing();\n}\nreturn s; }";
    const DebuggerCase cases[] = {
        {1, {0, 0, 0, 0, 0, 0}},       {1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}, {3, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {6, {2, 2, 2, 2, 2, 2, 2, 2}}, {6, {1, 1, 3, 1, 1, 3, 0}},          {-1, {}},
    };
    ExpectTheSameStops(script, cases);
}

// The debugger's stops in a body that begins with a return of more than numbers, called inside an
// expression and as a whole statement, against the same calls through the argument list.
TEST(EngineDirectCallDiff, DebuggerStopsInBodiesBeginningWithAReturnOfMore) {
    // Lines count from 0: the return of Mix on 1, the calling lines on 4 and 5.
    const char16_t* const script =
        u"function Mix(x) {\nreturn x * 2 + Twice(x); }\nfunction Run(p, &r) { var s = 0;\n"
        u"for (var i = 0; i < 3; i++) {\ns = s + Mix(i) - 1;\ns = Mix(s);\n}\nreturn s; }";
    const DebuggerCase cases[] = {
        {1, {0, 0, 0, 0, 0, 0}},       {1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}, {4, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {4, {2, 2, 2, 2, 2, 2, 2, 2}}, {5, {1, 1, 3, 1, 1, 3, 0}},          {-1, {}},
    };
    ExpectTheSameStops(script, cases);
}

// The debugger's stops in functions reached through returns and conditions of one call, against
// the same calls through the argument list.
TEST(EngineDirectCallDiff, DebuggerStopsAtReturnsAndConditionsOfOneCall) {
    // Lines count from 0: the return of Twist on 1, Fwd's return of one call on 3, its test of
    // one call on 4, the calling line on 7.
    const char16_t* const script =
        u"function Twist(x, y) {\nreturn x * 2 + y; }\nfunction Fwd(x) {\nif (Twist(x, -x)) return 0;\n"
        u"return Twist(x + 1, \"1\"); }\nfunction Run(p, &r) { var s = 0;\nfor (var i = 0; i < 3; i++) {\n"
        u"s = s + Fwd(i);\n}\nreturn s; }";
    const DebuggerCase cases[] = {
        {1, {0, 0, 0, 0, 0, 0}},       {4, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}, {7, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {3, {2, 2, 2, 2, 2, 2, 2, 2}}, {7, {1, 1, 3, 1, 1, 3, 0}},          {-1, {}},
    };
    ExpectTheSameStops(script, cases);
}

// The debugger's stops at if tests of one comparison in walked bodies, against the same tests run
// as statements: breakpoints on the tests' lines, single steps, steps over and out, and an
// attached dialog.
TEST(EngineDirectCallDiff, DebuggerStopsAtIfTestsOfOneComparison) {
    // Lines count from 0: Clamp's tests on 1 and 2, the calling line on 6.
    const char16_t* const script =
        u"function Clamp(v, lo, hi) {\nif (v < lo) return lo;\nif (hi <= v) return hi;\nreturn v; }\n"
        u"function Run(p, &r) { var s = 0;\nfor (var i = 0; i < 4; i++) {\ns = s + Clamp(i * p, 1, 6);\n}\n"
        u"return s; }";
    const DebuggerCase cases[] = {
        {1, {0, 0, 0, 0, 0, 0}},       {2, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}, {6, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {6, {2, 2, 2, 2, 2, 2, 2, 2}}, {1, {1, 1, 3, 1, 1, 3, 0}},          {-1, {}},
    };
    ExpectTheSameStops(script, cases, Way::InPlace);
}

// The debugger's stops in functions called inside statements of numbers, against the same
// statements walked: a breakpoint in the callee and on the calling line, single steps, steps over
// and out, and an attached dialog.
TEST(EngineDirectCallDiff, DebuggerStopsAroundCallsAmongNumbers) {
    // Lines count from 0: the return of Less on 2, the calling lines on 5 and 6.
    const char16_t* const script =
        u"function Less(v, hi) {\nvar w = v;\nreturn w - hi; }\n"
        u"function Run(p, &r) { var s = 0;\nfor (var i = 0; i < 3; i++) {\ns = s + Less(i, 1) * 2;\ns += 1 - Less(s, "
        u"4);\n"
        u"}\nreturn s; }";
    const DebuggerCase cases[] = {
        {2, {0, 0, 0, 0, 0, 0}},       {2, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}, {5, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {5, {2, 2, 2, 2, 2, 2, 2, 2}}, {6, {1, 1, 3, 1, 1, 3, 0}},          {-1, {}},
    };
    ExpectTheSameStops(script, cases, Way::CallNumbers);
}

// The same with the callee's number and one operator with a name or a constant around the call,
// whose arguments are read without the evaluation's frame: the stops in the callee, on the
// calling lines and the steps out of the callee back into the statement.
TEST(EngineDirectCallDiff, DebuggerStopsAroundCallsOfOneOperator) {
    // Lines count from 0: Less's first statement on 1, its return on 2, the calling lines on 5 and 6.
    const char16_t* const script =
        u"function Less(v, hi) {\nvar w = v;\nreturn w - hi; }\nfunction Run(p, &r) { var s = 0;\n"
        u"for (var i = 0; i < 3; i++) {\ns = Less(i, 1) + s;\nif (Less(s, 4) > -6) s = s * 2;\n}\nreturn s; }";
    const DebuggerCase cases[] = {
        {2, {0, 0, 0, 0, 0, 0}},       {1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}, {5, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {5, {2, 2, 2, 2, 2, 2, 2, 2}}, {6, {1, 1, 3, 1, 1, 3, 0}},          {-1, {}},
    };
    ExpectTheSameStops(script, cases, Way::CallNumbers);
}

// The same where the call's arguments are built-ins on leaves, made before the frame is taken: the
// stops in the callee, on the calling lines and the steps back into the statement.
TEST(EngineDirectCallDiff, DebuggerStopsAroundCallsWithCallsOnLeaves) {
    // Lines count from 0: Less's first statement on 1, its return on 2, the calling lines on 5 and 6.
    const char16_t* const script =
        u"function Less(v, hi) {\nvar w = v;\nreturn w - hi; }\nfunction Run(p, &r) { var s = 0;\n"
        u"for (var i = 0; i < 3; i++) {\ns = Less(::GetRemainder(i, 2), 1) + s;\n"
        u"if (Less(::GetRemainder(s, 5), ::GetRemainder(i, 3)) > -6) s = s * 2;\n}\nreturn s; }";
    const DebuggerCase cases[] = {
        {2, {0, 0, 0, 0, 0, 0}},       {1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}, {5, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {5, {2, 2, 2, 2, 2, 2, 2, 2}}, {6, {1, 1, 3, 1, 1, 3, 0}},          {-1, {}},
    };
    for (const Way way : {Way::CallNumbers, Way::DirectCalls}) ExpectTheSameStops(script, cases, way);
}

// The script object replaced between calls: the calls made in the new script reach its own
// functions, whichever way they are made.
TEST(EngineDirectCallDiff, ScriptReplacedBetweenCalls) {
    std::string outputs[2];
    for (const bool direct : {false, true}) {
        DirectCalls mode(direct);
        Tree tree(u"function Run(p, &r) { return kid.Outer(p); }", kKid);
        ASSERT_TRUE(tree.started);
        std::string& out = outputs[direct ? 1 : 0];
        out += tree.Round(0);
        ASSERT_TRUE(tree.impl->TryRemoveObject(tree.kid));
        tree.kid->SetEventScript(u"function Inner(v) { return v + 100; }\nfunction Outer(v) { return Inner(v) * 2; }");
        ASSERT_TRUE(tree.impl->TryAddObject(tree.kid));
        out += tree.Round(1);
        out += tree.LogAndReports();
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    // (3 + 100) * 2: the new Inner, not the one found before.
    EXPECT_NE(outputs[1].find("206"), std::string::npos) << outputs[1];
}

// An event of the host calls the functions directly and the host reads what they changed.
TEST(EngineDirectCallDiff, EventCallsFunctions) {
    const std::u16string script = std::u16string(kVariables) +
                                  u"function Inc(&w) { w = w + 1; return w; }\nfunction Sq(v) { return v * v; }\n"
                                  u"event OnTick() { ov = Sq(ov); Inc(n); ot = Sq(\"x\"); }";
    std::string outputs[2];
    for (const bool direct : {false, true}) {
        DirectCalls mode(direct);
        Tree tree(script, kKid);
        ASSERT_TRUE(tree.started);
        std::string& out = outputs[direct ? 1 : 0];
        for (int i = 0; i < 2; ++i) {
            CNValue::ArgumentList none;
            out += tree.impl->TryCallEvent(tree.main, u"OnTick", none) ? "ok " : "failed ";
            out += tree.Var(tree.main, u"ov") + " " + tree.Var(tree.main, u"n") + " " + tree.Var(tree.main, u"ot");
            out += "\n";
        }
        out += tree.LogAndReports();
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    EXPECT_NE(outputs[1].find("ok 256 2"), std::string::npos) << outputs[1];
}

}  // namespace
