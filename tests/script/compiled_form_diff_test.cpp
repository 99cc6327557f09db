// The executer's compiled form against its postfix loop: a corpus of generated expressions
// (names of every kind of value, a missing name, properties, literals, every binary operator,
// unary signs, assignments, compound assignments and steps) runs through both, each in a world
// of its own, and the values left, the variables and properties afterwards, the setter calls,
// the recorded errors and the reports must be the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "executer_test_support.h"
#include "generated_choices.h"
#include "script/expression_executer.h"

namespace {

using exec_test::FakeEngine;
using exec_test::FakeObject;
using exec_test::FakeScriptObject;
using exec_test::FakeStatement;
using platform::String;
using script_test::Choices;

const char16_t* const kVariables[] = {u"x", u"y", u"z", u"s", u"a", u"b", u"n", u"m"};

// Everything an evaluation can change, with the parts a literal does not show.
std::string Describe(const CNValue& v) {
    return v.ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8() + " q" + std::to_string(v.GetQuality()) + " t" +
           std::to_string(v.GetTimestamp()) + " d" + std::to_string(v.GetDimensionCount()) +
           (v.HasKeywordFlag() ? " k" : "") + (v.IsMapValue() ? " map" : "");
}

// One statement with its variables, an object with properties, and the engine that records.
struct World {
    explicit World(bool stable) : holder(new FakeObject(u"holder")), script(&engine, &tokenizer, holder, u"root.f") {
        statement.SetStable(stable);
        statement.Var(u"x").SetNumber(3);
        statement.Var(u"y").SetNumber(-2.5);
        statement.Var(u"z").SetNumber(0);
        statement.Var(u"s").SetString(u"ab");
        statement.Var(u"a").ParseLiteral(u"c(1,2,3)", CNValue::LiteralEscape::Plain);
        statement.Var(u"b").SetBool(1);
        statement.Var(u"n").ParseLiteral(u"#N/A#", CNValue::LiteralEscape::Plain);
        CNValue& m = statement.Var(u"m");
        m.SetNumber(7);
        m.SetQuality(CNValue::kQualityGood);
        m.SetTimestamp(1234);
        holder->AddProperty(u"P", CNValue(4.0));
        holder->AddProperty(u"T", CNValue(u"tx"));
        statement.Var(u"o").SetObject(holder);
        // Changes its first argument in place, as a by-reference parameter may (numbers step,
        // anything else becomes 1), and answers what it made; no argument answers 0.
        script.AddFunction(u"Bump", [](CNValue::ArgumentList& arguments, CNValue& result) {
            result.SetNumber(0);
            if (arguments.empty()) return 0;
            CNValue* first = arguments.back();
            if (first->IsNumberAt(0)) {
                CNValue::StepNumbers(CNValue::Operator::Increment, *first);
            } else {
                first->SetNumber(1);
            }
            first->WriteBack();
            result = *first;
            return 0;
        });
    }
    ~World() { holder->Release(); }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Runs the expression twice (the second run meets the kept names and constants) and
    // describes what each run left.
    std::string Run(std::u16string_view source) {
        postfix = exec_test::Compile(tokenizer, source);
        CExpressionExecuter executer(&tokenizer, &script, &postfix);
        std::string out;
        for (int round = 0; round < 2; ++round) {
            CNValue result(u"before");
            const bool ok = executer.Evaluate(&statement, &result);
            out += ok ? "ok " : "failed ";
            out += Describe(result) + "\n";
            for (const char16_t* name : kVariables) out += Describe(statement.Var(name)) + ";";
            out += " P=" + Describe(holder->Property(u"P")) + " T=" + Describe(holder->Property(u"T"));
            out += " sets=" + std::to_string(holder->SetCalls("P")) + "," + std::to_string(holder->SetCalls("T"));
            out += "\nerror: " + tokenizer.GetError().message.ToUtf8() + "\n";
        }
        for (const std::string& report : engine.m_reports) out += report + "\n";
        return out;
    }

    CQMTokenizer tokenizer;
    FakeEngine engine;
    FakeObject* holder;
    FakeScriptObject script;
    FakeStatement statement;
    script::Postfix postfix;
};

String Operand(Choices& c, int depth) {
    static const char16_t* const kLeaves[] = {
        u"x",      u"y",    u"z",    u"s",    u"a",    u"b",        u"n",    u"m",     u"o.P",  u"o.T",
        u"q",      u"0",    u"1",    u"2.5",  u"-3",   u"T",        u"F",    u"\"t\"", u"\"\"", u"#N/A#",
        u"c(1,2)", u"a[1]", u"a[z]", u"a[7]", u"a[b]", u"a[x - 2]", u"s[0]", u"q[0]",  u"m[0]"};
    static const char16_t* const kOperators[] = {u" + ", u" - ",  u" * ",  u" / ", u" == ", u" != ", u" < ",
                                                 u" > ", u" <= ", u" >= ", u" & ", u" | ",  u" && ", u" || "};
    const uint32_t pick = c.Next(depth >= 3 ? 1 : 5);
    if (pick == 0) return String(kLeaves[c.Next(std::size(kLeaves))]);
    // A sign stands before a name or a parenthesis, never before a literal or another sign.
    if (pick == 1) return String(c.Next(2) ? u"-(" : u"+(") + Operand(c, depth + 1) + u")";
    if (pick == 2) return u"(" + Operand(c, depth + 1) + u")";
    if (pick == 3) {
        // Sum is the object's method, Bump a script function, Nope neither.
        static const char16_t* const kCalls[] = {u"Sum(", u"Bump(", u"o.Sum(", u"Nope("};
        String call = kCalls[c.Next(std::size(kCalls))];
        const uint32_t count = c.Next(4);
        for (uint32_t i = 0; i < count; ++i) {
            if (i > 0) call += u", ";
            call += Operand(c, depth + 1);
        }
        return call + u")";
    }
    return Operand(c, depth + 1) + kOperators[c.Next(std::size(kOperators))] + Operand(c, depth + 1);
}

String Expression(Choices& c) {
    static const char16_t* const kTargets[] = {u"x", u"y",   u"z",   u"s",    u"a",    u"b",    u"n",
                                               u"m", u"o.P", u"o.T", u"a[1]", u"a[z]", u"a[9]", u"m[0]"};
    static const char16_t* const kAssignments[] = {u" = ", u" += ", u" -= ", u" *= ", u" /= ", u" &= ", u" |= "};
    const String target = kTargets[c.Next(std::size(kTargets))];
    // Steps take names and properties only.
    const String stepped = kTargets[c.Next(10)];
    switch (c.Next(5)) {
        case 0:
            return Operand(c, 0);
        case 1:
        case 2:
            return target + kAssignments[c.Next(std::size(kAssignments))] + Operand(c, 0);
        case 3:
            return stepped + (c.Next(2) ? u"++" : u"--");
        default:
            return (c.Next(2) ? u"++" : u"--") + stepped;
    }
}

// Evaluates in both forms, each in a fresh world; the compiled form is switched back on whatever
// happens.
void ExpectSameInBothForms(std::u16string_view source, bool stable) {
    struct Restore {
        ~Restore() { CExpressionExecuter::SetCompiledFormEnabled(true); }
    } restore;
    CExpressionExecuter::SetCompiledFormEnabled(false);
    const std::string loop = World(stable).Run(source);
    CExpressionExecuter::SetCompiledFormEnabled(true);
    const std::string compiled = World(stable).Run(source);
    EXPECT_EQ(loop, compiled) << exec_test::Utf8(source);
}

TEST(CompiledFormDiff, GeneratedExpressionsGiveWhatThePostfixLoopGives) {
    for (const bool stable : {true, false}) {
        Choices choices(stable ? 40u : 41u);
        for (int i = 0; i < 1500; ++i) ExpectSameInBothForms(Expression(choices).view(), stable);
    }
}

TEST(CompiledFormDiff, ChosenShapes) {
    const char16_t* const cases[] = {
        u"x = x",                           // onto itself
        u"m = m + 0",                       // quality and time do not pass through an operator
        u"z = m",                           // but do through a plain assignment
        u"x = 1 / 0",                       // none from a division by zero
        u"x /= 0",                          //
        u"a = a * 2 + 1",                   // arrays take the values' own operators
        u"x = -a",                          //
        u"o.P = o.P + 1",                   // the property written back once
        u"o.P++",                           //
        u"q = 1",                           // a missing name: the error and its report
        u"x = y + q",                       //
        u"s = s + \"c\" + x",               // text joined with a number
        u"s = s + \"cdefg\"",               // text appended to in place, past the inline size
        u"s = s | s",                       // onto itself
        u"s = s + Bump(s)",                 // the callee changes s before the join
        u"o.T = o.T + \"x\"",               // a property: no append in place, written back once
        u"s += \"c\"",                      //
        u"x = 0 - 0",                       // -0 and 0
        u"x = -0",                          //
        u"b = x > 2 && y < 0",              // bools from comparisons
        u"x == #N/A#",                      //
        u"1 + 2 * 3 - 4 / 5",               // constants only
        u"a[1] = a[0] + a[2]",              // elements read in place, written back
        u"a[1] += 5",                       //
        u"x = a[9]",                        // past the end
        u"x = a[c(0,2)]",                   // several elements
        u"x = Bump(a[1])",                  // an element passed on is written back by the callee
        u"x = Bump(\"k\") + Bump(\"k\")",   // a constant passed on is a copy each time
        u"x = Sum(1, a[0], Sum(2, a[1]))",  //
        (u"x = 1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1"
         u"+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1"),  // deeper than the tree runs
    };
    for (const bool stable : {true, false}) {
        for (const char16_t* source : cases) ExpectSameInBothForms(source, stable);
    }
}

// "name op constant" as the value or assigned to a name, the shape with a run of its own: every
// operator, onto the name read and onto another, and the operands it must leave to the tree.
TEST(CompiledFormDiff, OneNameAndAConstant) {
    const char16_t* const operators[] = {u" + ",  u" - ", u" * ",  u" / ", u" == ",
                                         u" != ", u" > ", u" >= ", u" < ", u" <= "};
    const char16_t* const constants[] = {u"3", u"0", u"-2.5"};
    // x and y numbers, m one with quality and time, the rest of other kinds or missing.
    const char16_t* const operands[] = {u"x", u"y", u"m", u"s", u"a", u"b", u"n", u"q"};
    for (const bool stable : {true, false}) {
        for (const char16_t* op : operators) {
            for (const char16_t* constant : constants) {
                for (const char16_t* operand : operands) {
                    const String value = String(operand) + op + constant;
                    ExpectSameInBothForms(value.view(), stable);
                    ExpectSameInBothForms((String(operand) + u" = " + value).view(), stable);
                    ExpectSameInBothForms((u"z = " + value).view(), stable);
                    ExpectSameInBothForms((u"s = " + value).view(), stable);
                }
            }
        }
    }
}

}  // namespace
