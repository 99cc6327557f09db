// Loops of number statements run as one loop of number programs against the same loops run by the
// statement walk: generated while and for loops whose variables turn into texts, bools and arrays
// part-way, with breaks, continues and nested loops, and loops under the debugger. The results,
// the variables, the reports, the stops and what the walk leaves in the step state (the execution
// counter, the current statement, each statement's last execution) must be the same. Likewise
// loops of calls whose condition and step run in place around the body, against their statements.
#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine_test_support.h"
#include "generated_choices.h"
#include "script/loop_part_in_place.h"
#include "script/number_loop.h"
#include "script/script_object.h"
#include "script/statement.h"
#include "scriptobj_test_support.h"

namespace {

using engine_test::Obj;
using platform::String;
using script_test::Choices;
using scriptobj_test::FakeDialog;
using scriptobj_test::FakeOpener;

// proj > main, main's script under test; proj answers the built-ins.
struct World : engine_test::EngineWorld {
    explicit World(std::u16string_view mainScript) {
        proj = new engine_test::BuiltinsRoot(&engine, u"Root", u"proj", &log);
        main = new Obj(&engine, u"Form", u"main", &log);
        main->SetEventScript(mainScript);
        proj->AddChild(main);
        Start(proj);
    }
    std::string Var(std::u16string_view name) {
        CNValue* value = impl->FindScript(main)->FindVariable(String(name));
        return value ? value->ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8() : std::string("(none)");
    }
    // The counter, the current statement and the last execution of every statement of the tree
    // (the loops and blocks too, which have no line of their own).
    std::string Counts() {
        const script::StepState* state = impl->GetStepState();
        std::string out = "counter " + std::to_string(state->executionCounter);
        const CSCStatement* current = state->currentStatement;
        out += " current " + (current ? current->GetText1().ToUtf8() + "@" + std::to_string(current->GetLine())
                                      : std::string("none"));
        const script::LineMap& lines = impl->FindScript(main)->GetLineMap();
        // Run is the last function of the script.
        const CSCStatement* root = nullptr;
        for (const auto& entry : lines) {
            if (entry.second->GetFunction()) root = entry.second->GetFunction();
        }
        // Which of Run's statements is current, by its place: chains and blocks have no line.
        size_t place = 0;
        Describe(root, current, place, out);
        return out;
    }
    static void Describe(const CSCStatement* statement, const CSCStatement* current, size_t& place, std::string& out) {
        if (!statement) return;
        const uint64_t last = statement->GetLastExecution();
        out += " " + statement->GetText1().ToUtf8() + ":" + (last == UINT64_MAX ? "-" : std::to_string(last));
        if (statement == current) out += "(current #" + std::to_string(place) + ")";
        // A switch on texts keeps a copy of what it selected.
        if (statement->GetKind() == script::StatementKind::SwitchCase) {
            const auto* select = static_cast<const CSCSwitchCaseStatement*>(statement);
            if (!select->HasOnlyNumberLabels() && select->GetSelector())
                out += "=" + select->GetSelector()->GetResult()->ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8();
        }
        ++place;
        for (size_t i = 0; i < statement->GetChildCount(); ++i) Describe(statement->GetChild(i), current, place, out);
    }
    // Two calls of Run (the second meets the programs made ready), each followed by what the
    // script can change.
    std::string Run() {
        std::string out = started ? "started\n" : "not started\n";
        for (int round = 0; started && round < 2; ++round) {
            CNValue p(2.0 + round);
            CNValue::ArgumentList list{&p};
            CNValue result;
            out += impl->CallEventWithResult(main, u"Run", list, result)
                       ? result.ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8()
                       : std::string("failed");
            for (const char16_t* name : {u"x", u"y", u"s", u"k", u"a"}) out += " " + Var(name);
            out += "\n" + Counts() + "\n";
        }
        for (const std::string& report : sink.m_reports) out += report + "\n";
        return out;
    }

    Obj* proj = nullptr;
    Obj* main = nullptr;
};

// Each name the walk reports unresolved must be one the script means to leave so ("missing",
// "nothing"): a case that fails at any other on both sides compares nothing (a built-in no one
// answers; Run itself, when the script does not compile).
void ExpectOnlyMeantUnresolvedNames(const std::string& walked, const String& script) {
    static const std::string kUnresolved = "Unable to Resolve Identifier ";
    for (size_t at = walked.find(kUnresolved); at != std::string::npos; at = walked.find(kUnresolved, at + 1)) {
        const size_t from = at + kUnresolved.size();
        const std::string name = walked.substr(from, walked.find_first_of(" \n", from) - from);
        EXPECT_TRUE(name == "missing" || name == "nothing") << name << " unresolved in\n"
                                                            << script.ToUtf8() << "\n"
                                                            << walked;
    }
}

// Runs the world's way of driving the script with the loops of number programs off, then on.
template <typename Drive>
void ExpectSameAsTheWalk(const String& script, Drive drive) {
    struct Restore {
        ~Restore() { script::NumberLoop::SetEnabled(true); }
    } restore;
    script::NumberLoop::SetEnabled(false);
    std::string walked;
    {
        World world(script.view());
        walked = drive(world);
    }
    ExpectOnlyMeantUnresolvedNames(walked, script);
    script::NumberLoop::SetEnabled(true);
    World world(script.view());
    EXPECT_EQ(walked, drive(world)) << script.ToUtf8();
}

void ExpectSameAsTheWalk(const String& script) {
    ExpectSameAsTheWalk(script, [](World& world) { return world.Run(); });
}

// Object-level x, y, s, k and a[6] and a function Run(p) of generated loops over them; with
// chains, bodies hold if chains and blocks of those statements too; with switches, switches of
// them.
class Generator {
public:
    explicit Generator(uint32_t seed, bool chains = false, bool switches = false)
        : m_c(seed), m_chains(chains), m_switches(switches) {}

    String Script() {
        String body;
        const uint32_t count = 1 + m_c.Next(3);
        for (uint32_t i = 0; i < count; ++i) body += Loop(0);
        return u"var x = 1;\nvar y = 2;\nvar s = 0;\nvar k = 0;\nvar a[6];\nvar t = \"t\";\nvar b[2];\n"
               u"function Run(p) { var i = 0; x = 1; y = p; s = 0;\n" +
               body + u"return x + y + s;\n}\n";
    }

private:
    // A statement of numbers, where the operands may hold something else by now (elements
    // copied between arrays among them, which copy texts as they are).
    String Number() {
        static const char16_t* const kNumbers[] = {
            u"x = x * 2 - y;",   u"y = y + 1;",     u"s = s + a[i];", u"a[i] = x;",        u"a[i + 1] = 2;",
            u"x = t;",           u"x = b;",         u"y = x < 3;",    u"x = y / (i - i);", u"x += y;",
            u"x = -y + a[0];",   u"s = s + i * p;", u"a[i] = t;",     u"x = 1;",           u"y--;",
            u"s = a[i] - a[9];", u"a[x] = s;",      u"y = x;",        u"s = s + x;",       u"a = 5;",
            u"a[i] = a[i + 1];", u"b[1] = a[i];",
        };
        // The statements that turn a variable into another kind, less often than the rest.
        const uint32_t pick = m_c.Next(std::size(kNumbers));
        if ((pick == 5 || pick == 6 || pick == 12 || pick == 19) && m_c.Next(3) != 0) return u"y = y + 1;\n";
        return String(kNumbers[pick]) + u"\n";
    }

    // An if chain of one to three branches, with or without else, whose conditions may meet
    // what their programs cannot take (a text, a division by zero, an element past the end).
    String Chain(int depth, bool continues) {
        static const char16_t* const kConditions[] = {
            u"x < 3", u"y > s",        u"i == 2",    u"a[i] > 1", u"x / (i - 2) > 0",
            u"s - x", u"a[i + 1] < y", u"!(x == y)", u"y <= k",   u"x > 40",
        };
        String chain;
        const uint32_t branches = 1 + m_c.Next(3);
        for (uint32_t b = 0; b < branches; ++b) {
            chain += String(b == 0 ? u"if (" : u"else if (") + kConditions[m_c.Next(std::size(kConditions))] + u") " +
                     Branch(depth, continues);
        }
        if (m_c.Next(2) == 0) chain += u"else " + Branch(depth, continues);
        return chain;
    }

    // One statement, or a block of up to three with now and then a chain inside or a break or
    // continue at its end.
    String Branch(int depth, bool continues) {
        const uint32_t count = m_c.Next(4);
        if (count == 0) return Number();
        String block = u"{\n";
        for (uint32_t n = 0; n < count; ++n)
            block += depth < 2 && m_c.Next(4) == 0 ? Chain(depth + 1, continues) : Number();
        const uint32_t end = m_c.Next(8);
        if (end == 0) block += u"break;\n";
        if (end == 1 && continues) block += u"continue;\n";
        return block + u"}\n";
    }

    // A switch of one to four cases and now and then a default anywhere, over a selector that
    // may meet what its program cannot take (a text, a bool, a division by zero, an element past
    // the end), with labels that are mostly numbers; cases without a break fall through, and
    // hold chains and switches of their own.
    // A third of them select a name that holds a text now and then (t changes from round to round,
    // x and a become texts, b is an array of none or a text first), with labels of texts only.
    // Labels are literals (no sign) and differ in value within a switch ("t" equals 1): else the
    // script does not compile.
    String Switch(int depth, bool continues) {
        static const char16_t* const kSelectors[] = {
            u"x", u"i", u"::GetRemainder(i, 3)", u"y - s", u"a[i]", u"k", u"x / (i - 2)", u"t", u"y", u"i * 0.5",
        };
        static const char16_t* const kLabels[] = {u"0", u"1", u"2", u"3", u"4", u"1.5", u"\"t\""};
        static const char16_t* const kTextSelectors[] = {u"t", u"t", u"x", u"b", u"a", u"y"};
        static const char16_t* const kTextLabels[] = {u"\"t\"", u"\"u\"", u"\"\"", u"\"T\"", u"\"t \""};
        const bool texts = m_c.Next(3) == 0;
        if (texts) {
            String select = String(u"t = ") + (m_c.Next(2) == 0 ? u"\"t\"" : u"\"u\"") + u";\nswitch (" +
                            kTextSelectors[m_c.Next(std::size(kTextSelectors))] + u") {\n";
            const uint32_t cases = 1 + m_c.Next(4);
            const uint32_t defaultAt = m_c.Next(cases + 2);
            uint32_t used = 0;
            for (uint32_t c = 0; c <= cases; ++c) {
                if (c == defaultAt) select += u"default:\n" + Case(depth, continues);
                if (c == cases) break;
                String body = Case(depth, continues);
                if (m_c.Next(3) == 0) body = u"t = \"\";\n" + body;
                const uint32_t label = Unused(m_c.Next(std::size(kTextLabels)), std::size(kTextLabels), used);
                select += String(u"case ") + kTextLabels[label] + u":\n" + body;
            }
            return select + u"}\n";
        }
        String select = String(u"switch (") + kSelectors[m_c.Next(std::size(kSelectors))] + u") {\n";
        const uint32_t cases = 1 + m_c.Next(4);
        // Past the cases: no default.
        const uint32_t defaultAt = m_c.Next(cases + 2);
        uint32_t used = 0;
        for (uint32_t c = 0; c <= cases; ++c) {
            if (c == defaultAt) select += u"default:\n" + Case(depth, continues);
            if (c == cases) break;
            uint32_t label = m_c.Next(std::size(kLabels));
            // The text label less often than the rest.
            if (label == 6 && m_c.Next(3) != 0) label = 1;
            select += String(u"case ") + kLabels[Unused(label, std::size(kLabels), used, 6)] + u":\n" +
                      Case(depth, continues);
        }
        return select + u"}\n";
    }

    // The label index at or after pick (round the table of count) whose value is not yet in used,
    // which it joins; the label at trueAt has the value of the label at 1.
    static uint32_t Unused(uint32_t pick, uint32_t count, uint32_t& used, uint32_t trueAt = UINT32_MAX) {
        const auto bit = [trueAt](uint32_t label) { return 1u << (label == trueAt ? 1 : label); };
        while (used & bit(pick)) pick = (pick + 1) % count;
        used |= bit(pick);
        return pick;
    }

    String Case(int depth, bool continues) {
        String body;
        const uint32_t count = m_c.Next(3);
        for (uint32_t n = 0; n < count; ++n) {
            const uint32_t kind = depth < 2 ? m_c.Next(6) : 2;
            body += kind == 0 ? Chain(depth + 1, continues) : kind == 1 ? Switch(depth + 1, continues) : Number();
        }
        const uint32_t end = m_c.Next(12);
        if (end < 6) body += u"break;\n";
        // A continue fails the run in a switch.
        if (end == 6 && continues) body += u"continue;\n";
        return body;
    }

    // continues: a continue may come (the counter has been stepped before it).
    String Body(int depth, bool continues) {
        String body;
        const uint32_t count = 1 + m_c.Next(4);
        for (uint32_t n = 0; n < count; ++n) {
            const uint32_t kind = m_c.Next(depth >= 1 ? 8 : 10);
            if (m_switches && m_c.Next(3) == 0) {
                body += Switch(depth, continues);
            } else if (m_chains && m_c.Next(3) == 0) {
                body +=
                    m_c.Next(4) == 0 ? u"{\n" + Number() + Chain(depth, continues) + u"}\n" : Chain(depth, continues);
            } else if (kind == 6) {
                body += u"if (x > 40) break;\n";
            } else if (kind == 7 && continues) {
                body += u"if (x > 3) continue;\n";
            } else if (kind >= 8) {
                body += Loop(depth + 1);
            } else {
                body += Number();
            }
        }
        return body;
    }

    String Loop(int depth) {
        // The counter of the loop is its own: only its step changes it.
        const String c = depth == 0 ? String(u"i") : u"j" + String::FromUtf8(std::to_string(m_loops++));
        const String limit = String::FromUtf8(std::to_string(2 + m_c.Next(6)));
        const String declare = depth == 0 ? String() : u"var " + c + u" = 0;\n";
        switch (m_c.Next(3)) {
            case 0:
                return declare + c + u" = 0;\nwhile (" + c + u" < " + limit + u") {\n" + c + u"++;\n" +
                       Body(depth, true) + u"}\n";
            case 1:
                return declare + c + u" = 0;\nwhile (" + c + u" < " + limit + u") {\n" + Body(depth, false) + c +
                       u" = " + c + u" + 1;\n}\n";
            default:
                return declare + u"for (" + c + u" = 0; " + c + u" < " + limit + u"; " + c + u"++) {\n" +
                       Body(depth, true) + u"}\n";
        }
    }

    Choices m_c;
    bool m_chains;
    bool m_switches;
    int m_loops = 0;
};

TEST(NumberLoop, GeneratedLoopsLeaveWhatTheWalkLeaves) {
    Generator generator(29u);
    for (int i = 0; i < 300; ++i) ExpectSameAsTheWalk(generator.Script());
}

TEST(NumberLoop, ChosenLoops) {
    const char16_t* const cases[] = {
        // A variable that becomes a text in the middle of a round, then a number again.
        u"var x = 0;\nvar t = \"t\";\nfunction Run(p) { var i = 0; var n = 0;\n"
        u"while (i < 8) {\ni = i + 1;\nx = x + i;\nx = t;\nn = n + 1;\nx = n * 2;\n}\nreturn x; }",
        // A variable that becomes a bool, which the next statement's program cannot take.
        u"var x = 0;\nfunction Run(p) { var i = 0; var y = 0;\nwhile (i < 5) {\ni = i + 1;\ny = i < 3;\n"
        u"y = y + 1;\n}\nreturn y; }",
        // A for loop without condition that ends by break, and one whose step meets a bool.
        u"var x = 0;\nfunction Run(p) { var i = 0; var k = 1;\nfor (;;) {\nx = x + 1;\nif (x > 6) break;\n}\n"
        u"for (i = 0; i < 6; i = i + k) {\nx = x + i;\nk = x > 2;\n}\nreturn x + i; }",
        // Nested loops of numbers, element reads and writes, a read past the end.
        u"var a[4];\nvar s = 0;\nfunction Run(p) {\nfor (var r = 0; r < 3; r++) {\nfor (var j = 0; j < 4; j++) {\n"
        u"a[j] = j * r;\n}\ns = 0;\nfor (var k = 0; k < 5; k++) {\ns = s + a[k];\n}\n}\nreturn s; }",
        // Declarations in the body: of numbers, of an element read past the end part-way, of a
        // text and of another variable, and one whose variable is assigned again in the round.
        u"var x = 0;\nvar s = 0;\nvar a[4];\nfunction Run(p) { var i = 0; var t = \"t\";\nwhile (i < 7) {\n"
        u"i = i + 1;\nvar d = i * 2 + p;\nvar e = a[i];\nx = x + d + e;\nvar f = t;\nf = d + 1;\na[i] = f;\n}\n"
        u"for (var j = 0; j < 5; j++) {\nvar g = j * j;\ns = s + g;\nvar h = s;\nx = x + h;\n}\nreturn x + s; }",
        // A loop that ends in a run-time error: the report and the counts where it stopped.
        u"var x = 0;\nfunction Run(p) { var i = 0;\nwhile (i < 4) {\ni = i + 1;\nx = x + i;\nx = missing;\n}\n"
        u"return x; }",
        // Texts copied between elements and from names in the rounds: a sort's swaps of short and
        // long texts beside a number, a copy into another array, a name's text and an array's
        // first element written into elements, an element that turns into a number part-way.
        u"var a[6];\nvar s = 0;\nfunction Run(p) { var b[6]; var t = \"\"; var w[2]; w[0] = \"first of w\";\n"
        u"a[0] = \"pear\"; a[1] = \"a long apple text\"; a[2] = \"Zed\"; a[3] = \"b\"; a[4] = p; a[5] = \"\";\n"
        u"for (var i = 0; i < 5; i++) {\nfor (var q = 0; q < 5 - i; q++) {\nif (a[q] > a[q + 1]) {\nt = a[q];\n"
        u"a[q] = a[q + 1];\na[q + 1] = t;\n}\n}\n}\nfor (var j = 0; j < 6; j++) {\nb[j] = a[5 - j];\nb[0] = w;\n"
        u"if (j == 3) a[2] = 7;\na[j] = t;\ns = s + 1;\n}\nreturn b + \"|\" + a; }",
        // Empty bodies and a condition that is false at once.
        u"var x = 0;\nfunction Run(p) { var i = 0;\nwhile (i < 5) i++;\nfor (x = 0; x < 3; x++) {}\n"
        u"while (i < 0) {\nx = 9;\n}\nreturn i + x; }",
    };
    for (const char16_t* script : cases) ExpectSameAsTheWalk(String(script));
}

// The stops of a debugger in loops of numbers and of if chains, and the counts they leave.
std::string Stops(World& world, int32_t breakpointLine, bool setFromInside, std::deque<int32_t> answers) {
    FakeDialog dialog;
    FakeOpener opener(&dialog);
    world.impl->GetDebugger()->SetOpener(&opener);
    IQMDebuggerCallback* callback = world.impl->FindScript(world.main)->GetDebuggerCallback();
    if (setFromInside) {
        world.main->m_onHook = [&] { callback->SetBreakpoint(world.main, breakpointLine); };
    } else if (breakpointLine >= 0) {
        callback->SetBreakpoint(world.main, breakpointLine);
    } else {
        world.impl->OpenDebugger();
    }
    dialog.m_answers = std::move(answers);
    std::string out = world.Run();
    for (const std::string& stop : dialog.m_stops) out += stop + " ";
    world.impl->GetDebugger()->SetDebugger(nullptr);
    return out;
}

TEST(NumberLoop, StopsOfTheDebuggerAreThoseOfTheWalk) {
    // Line 3 is the loop's first statement; line 1 the first of Run.
    const String loops(
        u"var x = 0;\nfunction Run(p) { var i = 0; x = 0; this.Hook();\nwhile (i < 4) {\n"
        u"i = i + 1;\nx = x + i;\n}\nfor (var k = 0; k < 3; k++) {\nx = x * 2;\n}\nreturn x; }");
    // Line 3 is the loop's if, line 4 its branch's statement, line 6 the else branch's.
    const String chain(
        u"var x = 0;\nfunction Run(p) { var i = 0; x = 0; this.Hook();\nwhile (i < 6) {\nif (i < 3)\nx = x + i;\n"
        u"else\nx = x * 2;\ni = i + 1;\n}\nreturn x; }");
    // Line 3 is the loop's switch, line 6 a case's statement, line 8 the default's.
    const String select(
        u"var x = 0;\nfunction Run(p) { var i = 0; x = 0; this.Hook();\nwhile (i < 6) {\n"
        u"switch (::GetRemainder(i, 3)) {\ncase 0: x = x + i; break;\ncase 1:\nx = x * 2;\ndefault:\nx = x - 1;\n}\n"
        u"i = i + 1;\n}\nreturn x; }");
    // Line 4 is the inner loop's statement, run again after a method between its runs.
    const String nested(
        u"var x = 0;\nfunction Run(p) { x = 0;\nfor (var r = 0; r < 3; r++) {\nfor (var j = 0; j < 3; j++) {\n"
        u"x = x + j;\n}\nthis.Hook();\n}\nreturn x; }");
    struct Case {
        const String* script;
        int32_t line;
        bool fromInside;
        std::deque<int32_t> answers;
    };
    const Case cases[] = {
        {&loops, 3, false, {0, 0, 0}},     // a breakpoint in the loop: every round stops, then runs on
        {&loops, 3, false, {1, 1, 1, 1}},  // single steps from there through the loops
        {&loops, 3, false, {3, 0}},        // step out of the function
        {&loops, 7, true, {0}},            // set by a method before the loop runs
        {&loops, -1, false, {}},           // a dialog attached, no breakpoint
        {&chain, 3, false, {0, 0}},
        {&chain, 4, false, {0, 0, 0}},
        {&chain, 6, false, {1, 1, 1, 1, 1}},
        {&chain, 4, true, {0, 0, 0}},
        {&chain, -1, false, {}},
        {&select, 3, false, {0, 0}},
        {&select, 6, false, {1, 1, 1, 1, 1}},
        {&select, 8, true, {0, 0, 0}},
        {&select, -1, false, {}},
        {&nested, 4, true, {0, 0, 0}},  // armed between the inner loop's runs
        {&nested, 4, true, {1, 1, 1, 1}},
        {&nested, 4, false, {3, 0}},
    };
    for (const Case& c : cases) {
        ExpectSameAsTheWalk(*c.script, [&c](World& world) { return Stops(world, c.line, c.fromInside, c.answers); });
    }
}

// Loops whose condition and statements are "name op constant": every comparison and step, and
// operands that become a text or a bool part-way, or a division by zero, which the walk takes.
TEST(NumberLoop, LoopsOfOneNameAndAConstant) {
    const char16_t* const conditions[] = {u"i < 9", u"i <= 9", u"i != 9", u"9 > i", u"9 >= i", u"i == 0"};
    const char16_t* const bodies[] = {
        u"i = i + 1;",
        u"i = i - -1;",
        u"x = i * 3;\ni = i + 1;",
        u"i = i + 0.5;\ni = i + 0.5;",
        u"x = i / 0;\ni = i + 1;",
        u"x = i / 2;\ni = i + 1;\nk = x == 2;",
        u"i = i + 1;\nx = i > 4;\nx = x + 1;",
        u"i = i + 1;\nx = t;\nx = x * 2;\nx = 1;",
    };
    for (const char16_t* condition : conditions) {
        for (const char16_t* body : bodies) {
            ExpectSameAsTheWalk(u"var x = 0;\nvar k = 0;\nvar t = \"t\";\nfunction Run(p) { var i = 0;\nwhile (" +
                                String(condition) + u") {\n" + body + u"\n}\nreturn i; }");
        }
    }
}

// Loops whose rounds write every number in place, against the walk: conditions of each kind of
// value, stores of every shape, and what they must leave to the programs' own checks or the walk
// (a text or bool met part-way, a division by zero, an element past the end, over a text or of
// two dimensions, a value whose write-back goes elsewhere, two names of one value).
TEST(NumberLoop, RoundsInPlaceLeaveWhatTheWalkLeaves) {
    const char16_t* const conditions[] = {u"i < 6", u"i - 6", u"6 / (i - 6) > 0", u"a[i] < 90", u"!(i >= 6)"};
    const char16_t* const bodies[] = {
        u"s = s + i * 2 - 1;",
        u"a[i] = i * 3;\ns = s + a[i];",
        u"a[i] = s;\ns += a[i] + 1;",
        u"a[i] = 7;\ns -= a[i];",
        u"s *= 2;\ns /= i - 3;",
        u"s = -s + a[i - 1];",
        u"a[i + 4] = i;",
        u"a[i] = t;\ns = s + 1;",
        u"a[i] = 1 == 1;\ns = s + a[i];",
        u"a[i] = k;\nk = i > 2;",
        u"x[0] = i;\nx = x + 1;",
        u"s = x == i;\ns = s + 1;",
        u"k--;\nk = k / 2;",
        u"s = 1;\nx = s;",
        u"s;\nx;",
        u"m[i] = i;\ns = s + m[i];",
    };
    for (const char16_t* condition : conditions) {
        for (const char16_t* body : bodies) {
            ExpectSameAsTheWalk(
                u"var x = 0;\nvar s = 1;\nvar k = 5;\nvar a[12];\nvar m[2, 3];\nvar t = \"t\";\n"
                u"function Run(p) { var i = 0;\na[3] = \"u\";\nwhile (" +
                String(condition) + u") {\n" + body + u"\ni++;\n}\nreturn s + i; }");
        }
    }
}

// Two calls of Run with a parameter that carries quality and time, each followed by the result
// with its quality and time, the variables named and the counts.
std::string RunWithMarkedParameter(World& world, std::initializer_list<const char16_t*> names) {
    std::string out;
    for (int round = 0; world.started && round < 2; ++round) {
        CNValue p(2.0 + round);
        p.SetQuality(CNValue::kQualityGood);
        p.SetTimestamp(1234);
        CNValue::ArgumentList list{&p};
        CNValue result;
        out += world.impl->CallEventWithResult(world.main, u"Run", list, result)
                   ? result.ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8() + " q" +
                         std::to_string(result.GetQuality()) + " t" + std::to_string(result.GetTimestamp())
                   : std::string("failed");
        for (const char16_t* name : names) out += " " + world.Var(name);
        out += "\n" + world.Counts() + "\n";
    }
    for (const std::string& report : world.sink.m_reports) out += report + "\n";
    return out;
}

// Values that reach the loop through parameters: one with quality and time, which a step keeps and
// an assignment drops, names bound to an element or to the same value as another; and an array of
// two dimensions, written and read with one index.
TEST(NumberLoop, RoundsInPlaceOverParametersAndTables) {
    const char16_t* const cases[] = {
        u"function Run(p) { var i = 0;\nwhile (i < 4) {\np = p + 1;\ni++;\n}\nreturn p; }",
        u"function Run(p) { var i = 0;\nwhile (p < 9) {\np++;\ni = i + p;\n}\nreturn p; }",
        u"function Run(p) { var i = 0;\nwhile (i < p) {\ni++;\n}\nreturn p; }",
        (u"function Fill(&w, &v) { var i = 0;\nwhile (i < 3) {\nw = w + i;\nv = v * 2;\ni = i + 1;\n}\n}\n"
         u"function Run(p) { Fill(a[1], s); Fill(x, x); Fill(k, a[2]); Fill(p, p);\n"
         u"return p + x + s + k + a[1] + a[2]; }"),
        u"function Run(p) { var i = 0;\nwhile (i < 6) {\nm[i] = i;\ni++;\n}\nreturn m[1, 1] + m[0, 2]; }",
        (u"function Run(p) { var i = 0; s = 1;\nfor (var r = 0; r < 3; r++) {\nfor (var q = 0; q < 3; q++) {\n"
         u"m[r, q] = r * 3 + q;\n}\n}\nwhile (i < 6) {\ns = s + m[i];\ni++;\n}\nreturn s; }"),
        // Inner loops entered again over a name given the parameter's quality and time between
        // entries, or given them back to a plain number: stored, stepped, and read only.
        (u"function Run(p) { var v = 0;\nfor (var r = 0; r < 4; r++) {\nfor (var j = 0; j < 3; j++) {\n"
         u"v = v + j;\n}\nif (r == 1) v = p;\nif (r == 2) x = v;\n}\nreturn v; }"),
        (u"function Run(p) { var v = 0;\nfor (var r = 0; r < 4; r++) {\nfor (var j = 0; j < 3; j++) {\n"
         u"v++;\n}\nif (r == 0) v = p;\nif (r == 2) v = 1;\nx = v;\n}\nreturn v; }"),
        (u"function Run(p) { var v = 1; s = 0;\nfor (var r = 0; r < 4; r++) {\nfor (var j = 0; j < 3; j++) {\n"
         u"s = s + v * j;\n}\nif (r == 1) v = p;\nif (r == 2) v = 3;\n}\nreturn s + v; }"),
    };
    for (const char16_t* body : cases) {
        const String script = u"var x = 1;\nvar s = 2;\nvar k = 3;\nvar a[4];\nvar m[2, 3];\n" + String(body);
        ExpectSameAsTheWalk(script, [](World& world) {
            return RunWithMarkedParameter(world, {u"x", u"s", u"k", u"a"});
        });
    }
}

// What every expression statement of the script keeps as its result (the conditions and steps of
// the loops among them) with its quality, time and flag, after the drive.
std::string KeptResults(World& world) {
    std::string out = "kept";
    if (!world.started) return out;
    for (const auto& [line, statement] : world.impl->FindScript(world.main)->GetLineMap()) {
        if (statement->GetKind() != script::StatementKind::Expression) continue;
        const CNValue* kept = static_cast<const CSCExpressionStatement*>(statement)->GetResult();
        out += " " + std::to_string(line) + ":" + kept->ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8() + " q" +
               std::to_string(kept->GetQuality()) + " t" + std::to_string(kept->GetTimestamp()) +
               (kept->HasKeywordFlag() ? " k" : "");
    }
    return out;
}

// Runs the drive with the loops' conditions and steps run by their statements, then in place,
// the number loops on both times.
template <typename Drive>
void ExpectSameInPlace(const String& script, Drive drive) {
    struct Restore {
        ~Restore() { script::LoopPartInPlace::SetEnabled(true); }
    } restore;
    std::string walked;
    for (const bool inPlace : {false, true}) {
        script::LoopPartInPlace::SetEnabled(inPlace);
        World world(script.view());
        std::string out = drive(world);
        out += "\n" + KeptResults(world);
        if (!inPlace) {
            walked = out;
            ExpectOnlyMeantUnresolvedNames(walked, script);
        } else {
            EXPECT_EQ(walked, out) << script.ToUtf8();
        }
    }
}

void ExpectSameInPlace(const String& script) {
    ExpectSameInPlace(script, [](World& world) { return world.Run(); });
}

// Loops of calls, whose condition and step run in place around the body, against the same loops
// with their statements run: each comparison and step form, over a local and an object variable.
TEST(LoopPartInPlace, ConditionsAndStepsAroundCalls) {
    const char16_t* const heads[] = {
        u"i = 0; i < 9; i++",
        u"i = 0; i <= 9; i = i + 1",
        u"i = 9; i > 0; i--",
        u"i = 9; i >= 0; i = i - 1",
        u"i = 0; i != 9; i = i + 2",
        u"i = 0; i == 0; i++",
        u"i = 0; i < p * 3; i++",
        u"i = 0; i < k; i += 1",
        u"i = 0; k > i; i = i * 2 + 1",
        u"i = 0; 9 >= i; ++i",
        u"i = 0;; i++",
        u"x = 0; x < 7; x++",
        u"x = 0; x < k; x = x + 0.5",
        u"i = 0; i <= k; i++",
        u"i = 9; i >= k; i--",
        u"i = 0; k != i; i++",
        u"i = 8; k == i; i++",
        u"i = 0; i - 7; i++",
        u"i = 3; i * 2 - 12; i = i + 0.5",
        u"i = 0; i / 0; i++",
        u"i = 0; i + 0.5 != 5; i++",
    };
    const char16_t* const bodies[] = {
        u"s = Add(s, i);\nif (s > 40) break;",
        u"Bump(i);\ns = Add(s, i);",
        u"x = Add(x, 1);\nif (i == 3) continue;\ns = s + 1;",
        u"if (Add(i, 0) == 4) return s;\ns = s + i;",
        u"if (i == 5) s = Add(s, missing);\ns = s + 1;",
        u"Set(i);\nif (s > 30) break;",
    };
    for (const char16_t* head : heads) {
        for (const char16_t* body : bodies) {
            ExpectSameInPlace(
                u"var x = 0;\nvar y = 0;\nvar s = 0;\nvar k = 8;\nvar a[3];\n"
                u"function Add(u, v) { return u + v; }\nfunction Bump(&w) { w = w + 1; }\n"
                u"function Set(v) { x = v * 2; s = s + x; }\n"
                u"function Run(p) { var i = 0; s = 0; y = 0;\nfor (" +
                String(head) + u") {\n" + body +
                u"\ny = y + 1;\nif (y > 60) break;\n}\n"
                u"return s * 100 + i; }");
        }
    }
}

// The body turns the variable of the condition and step into something else part-way, through a
// by-reference parameter, an object variable or a returned value; loops end every way; the while
// loop's condition over two names; a loop run again from inside its own body.
TEST(LoopPartInPlace, BodiesThatChangeWhatTheHeadReads) {
    const char16_t* const cases[] = {
        u"function Text(&w) { if (w == 4) w = \"a\"; }\n"
        u"function Run(p) { var i = 0;\nfor (i = 0; i < 9; i++) {\nText(i);\ny = y + 1;\nif (y > 20) break;\n}\n"
        u"return i; }",
        u"function Flag() { if (x == 3) x = 1 == 1; }\n"
        u"function Run(p) { for (x = 0; x < 9; x++) {\nFlag();\ny = y + 1;\nif (y > 20) break;\n}\nreturn x; }",
        u"function Many(v) { if (v == 2) return a; return v; }\n"
        u"function Run(p) { var i = 0;\nwhile (i < 6) {\ni = Many(i);\ni++;\ny = y + 1;\nif (y > 20) break;\n}\n"
        u"return i; }",
        u"function Back(v) { if (v == 5) { x = \"t\"; return 0; } return 1; }\n"
        u"function Run(p) { for (x = 0; x < 9; x++) {\ny = Back(x) + y;\nif (y > 20) break;\n}\nx = 1;\n"
        u"for (x = 0; x < 9; x++) {\ny = Back(x) + y;\n}\nreturn y; }",
        u"function Down(&w) { w = w - 2; }\nfunction Add(u, v) { return u + v; }\n"
        u"function Run(p) { var i = 0; var n = 8;\nwhile (i < n) {\nDown(n);\ni++;\n}\nwhile (n != i) {\n"
        u"n = Add(n, 1);\n}\nreturn i * 10 + n; }",
        u"function Step(v) { return v + 1; }\n"
        u"function Run(p) { var i = 0;\nwhile (i < 5) {\ni = Step(i);\nif (i == 3) return i + p;\n}\nreturn -1; }",
        u"function Fail(v) { return v + nothing; }\n"
        u"function Run(p) { var i;\nfor (i = 0; i < 9; i++) {\nif (i == 6) y = Fail(i);\ny = y + 1;\n}\n"
        u"return y; }",
        u"function Again(d) { var j;\nfor (j = 0; j < 3; j++) {\ny = y + 1;\nif (d > 0) Again(d - 1);\n}\n"
        u"return j; }\nfunction Run(p) { return Again(p); }",
        u"function Deep(d) { var j;\nfor (j = 0; j < 2; j++) {\ny = y + 1;\nDeep(d + 1);\n}\nreturn j; }\n"
        u"function Run(p) { return Deep(0); }",
        u"function Next(v, d) { if (d < 260) return Deep(d + 1); return v + 1; }\n"
        u"function Deep(d) { var j;\nfor (j = 0; j < 2; j = Next(j, d)) {\ny = y + 1;\n}\nreturn j; }\n"
        u"function Run(p) { return Deep(0); }",
        u"function Deep(d) {\nfor (; y < 900; y++) {\nDeep(d + 1);\n}\nreturn d; }\nfunction Run(p) { return Deep(0); "
        u"}",
        u"function Arr(&w) { y = y + 1; if (y == 3) w = \"x\"; if (y == 6) w = a; }\n"
        u"function Run(p) { var i = 0; var n = 5;\nwhile (i < n) {\nArr(n);\ni++;\nif (i > 9) break;\n}\nreturn n; }",
        u"function Count(&w) { for (w = 0; w < 3; w++) {\ny = Add(y, w);\n}\n}\nfunction Add(u, v) { return u + v; }\n"
        u"function Run(p) { Count(a[1]); Count(x); return a[1] + x; }",
    };
    for (const char16_t* body : cases) ExpectSameInPlace(u"var x = 0;\nvar y = 0;\nvar a[3];\n" + String(body));
}

// Loops past their number attempts whose condition and step read a parameter that carries quality
// and time (the step's result then is the value as it is, not a plain number), or whose body
// turns the counter into a bool or a text and back part-way; the results kept by the head's
// statements afterwards among what must be the same.
TEST(LoopPartInPlace, HeadsOverValuesThatAreNoPlainNumbers) {
    const char16_t* const cases[] = {
        u"function Run(p) { for (; p < 12; p++) {\ny = Add(y, p);\n}\nreturn p; }",
        u"function Run(p) { while (p < 12) {\np++;\ny = Add(y, 1);\n}\nreturn p; }",
        u"function Run(p) { var i;\nfor (i = 0; i < 9; i++) {\ny = Add(y, i);\nif (i == 6) i = i < 9;\n}\n"
        u"return i + y; }",
        u"function Run(p) { var i;\nfor (i = 0; i < 12; i++) {\ny = Add(y, 1);\nif (i == 5) i = \"t\";\n"
        u"if (y == 8) i = 7;\nif (y > 30) break;\n}\nreturn y; }",
        u"function Run(p) { var i;\nfor (i = 0; i <= 10; i--) {\ny = Add(y, 1);\nif (y == 6) i = p;\n"
        u"if (y > 20) break;\n}\nreturn i; }",
    };
    for (const char16_t* body : cases) {
        const String script = u"var x = 0;\nvar y = 0;\nfunction Add(u, v) { return u + v; }\n" + String(body);
        ExpectSameInPlace(script, [](World& world) { return RunWithMarkedParameter(world, {u"y"}); });
    }
}

// Walked loops whose head tests the counter its step has just moved, which the rounds test on the
// number the step wrote: a limit met exactly, a counter counting down, one too large for a step to
// change, one that the body moves or makes a bool, a head and step over two names of one value
// (a by-reference parameter) or of two values, nested loops over one counter.
TEST(LoopPartInPlace, HeadsThatTestTheirStepsCounter) {
    const char16_t* const cases[] = {
        u"function Run(p) { var i;\nfor (i = 0; i <= 6; i++) {\ny = Add(y, i);\n}\nreturn i * 100 + y; }",
        u"function Run(p) { var i;\nfor (i = 6; i < 9; i--) {\ny = Add(y, i);\nif (y > 15) break;\n}\n"
        u"return i * 100 + y; }",
        u"function Run(p) { var i;\nfor (i = 0; i < 7; i--) {\ni = Add(i, 2);\ny = y + 1;\n}\n"
        u"return i * 100 + y; }",
        u"function Run(p) { var i;\nfor (i = 9007199254740990; i < 9007199254740994; i++) {\ny = Add(y, 1);\n"
        u"if (y > 9) break;\n}\nreturn i - 9007199254740990 + y * 100; }",
        u"function Run(p) { var i;\nfor (i = 0; i < 12; i++) {\ni = Add(i, 1);\nif (i == 7) i = 1 == 1;\n}\n"
        u"return i * 100 + y; }",
        u"function Count(&w) { for (w = 0; x < 5; w++) {\ny = Add(y, w);\n}\n}\n"
        u"function Run(p) { Count(x); Count(a[1]); return x * 100 + y + a[1]; }",
        u"function Count(&w) { for (w = 0; x < 5; w++) {\ny = Add(y, 1);\nif (y > 20) break;\n}\n}\n"
        u"function Run(p) { var k = 0; Count(k); return k * 100 + y; }",
        u"function Run(p) { var i;\nfor (i = 0; i < 6; i++) {\nfor (i = i; i < 4; i++) {\ny = Add(y, i);\n}\n"
        u"y = Add(y, 10);\n}\nreturn i * 1000 + y; }",
        u"function Run(p) { for (; p <= 9; p++) {\ny = Add(y, p);\n}\nreturn p; }",
    };
    for (const char16_t* body : cases) {
        const String script =
            u"var x = 0;\nvar y = 0;\nvar a[3];\nfunction Add(u, v) { return u + v; }\n" + String(body);
        ExpectSameInPlace(script, [](World& world) { return RunWithMarkedParameter(world, {u"x", u"y", u"a"}); });
    }
}

// Bodies whose expression statements the rounds run by the executers they fetched once: a
// statement that first runs in the rounds, one that fails part-way (the loop's only statement or
// one of several), one whose value is dropped, in for and while loops.
TEST(LoopPartInPlace, BodyStatementsRunByTheirExecuters) {
    const char16_t* const cases[] = {
        u"function Run(p) { var i;\nfor (i = 0; i < 9; i++) {\nif (i < 6) continue;\ns = Add(s, i);\n}\n"
        u"return s; }",
        u"function Run(p) { var i = 0;\nwhile (i < 9) {\ni++;\nif (i < 6) continue;\ns = Add(s, i);\n}\n"
        u"return s; }",
        u"function Run(p) { var i;\nfor (i = 0; i < 12; i++) {\ns = Add(s, 1);\ny = y + Pick(i);\n}\n"
        u"return s; }",
        u"function Run(p) { var i;\nfor (i = 0; i < 12; i++)\ny = y + Pick(i);\nreturn y; }",
        u"function Run(p) { var i = 0;\nwhile (i < 12) {\ni = i + Pick(i);\ny = y + 1;\nif (y > 20) break;\n}\n"
        u"return i; }",
        u"function Run(p) { var i = 0;\nwhile (i < 7) {\nAdd(s, i);\ni = i + 1;\n}\nreturn i; }",
    };
    for (const char16_t* body : cases) {
        ExpectSameInPlace(
            u"var x = 0;\nvar y = 0;\nvar s = 0;\nvar a[3];\nfunction Add(u, v) { return u + v; }\n"
            u"function Pick(v) { if (v == 7) return v + missing; return 1; }\n" +
            String(body));
    }
}

// The conditions of if chains, which give their verdicts from their number programs as loop heads
// do, against the same chains with their conditions run as statements: every shape of program (a
// slot and a constant, two slots, longer ones, a division by zero, a bool), conditions over names
// that turn into texts, arrays or nothing part-way, over a parameter with quality and time, chains
// without an else, with a return or a break in a branch, inside and outside loops.
TEST(LoopPartInPlace, IfChainConditionsGiveTheVerdictsOfTheirStatements) {
    const char16_t* const chains[] = {
        u"if (i < 3) s = s + 1;\nelse if (i == 4) s = s * 2;\nelse if (3 >= i) s = s - 1;\nelse s = Add(s, i);",
        u"if (i == k) s = s + 10;\nelse if (i != x) s = s + 1;\nif (i * 2 + 1 >= k) x = x + 1;",
        u"if (i / 0) s = 99;\nelse if (i - 4) s = s + 2;\nelse s = s + 3;",
        u"if (1 == 1) s = s + i;\nif (i > 5) break;",
        (u"if (i == 4) x = \"t\";\nif (i == 6) x = a;\nif (x < 3) s = s + 1;\nelse if (x == \"t\") s = s + 5;\n"
         u"else s = s + 7;"),
        u"if (p > i) s = s + p;\nelse if (p == i) s = s * 3;\nelse if (i > 7) return s + p;",
        u"if (Add(i, 0) == 5) s = s + 100;\nelse if (i < k) { if (i < 2) s = s + 1; else s = s + 2; }",
    };
    for (const char16_t* chain : chains) {
        const String script =
            u"var x = 0;\nvar y = 0;\nvar s = 0;\nvar k = 5;\nvar a[3];\n"
            u"function Add(u, v) { return u + v; }\n"
            u"function Once(i, p) { for (var j = 0; j < 1; j++) {\n" +
            String(chain) +
            u"\n}\nreturn s; }\n"
            u"function Run(p) { var i = 0; s = 0; x = 1;\nOnce(2, p);\nfor (i = 0; i < 9; i++) {\n" +
            String(chain) + u"\ny = Add(y, 1);\n}\nreturn s * 100 + i; }";
        EXPECT_TRUE(World(script.view()).started) << script.ToUtf8();
        ExpectSameInPlace(script);
        ExpectSameInPlace(script, [](World& world) { return RunWithMarkedParameter(world, {u"x", u"s", u"y"}); });
    }
}

// Stops and steps of the debugger in loops whose condition and step run in place between stops.
TEST(LoopPartInPlace, StopsOfTheDebuggerAreThoseOfTheWalk) {
    // Line 3 is the first statement of the first loop's body, line 8 the second loop's step.
    const String script(
        u"var x = 0;\nfunction Add(u, v) { return u + v; }\nfunction Run(p) { var i = 0; x = 0; this.Hook();\n"
        u"while (i < 4) {\ni = Add(i, 1);\nx = Add(x, i);\n}\nfor (var k = 0; k < 3;\nk++) {\nx = Add(x, 2);\n}\n"
        u"return x; }");
    struct Case {
        int32_t line;
        bool fromInside;
        std::deque<int32_t> answers;
    };
    const Case cases[] = {
        {4, false, {0, 0, 0, 0}},
        {4, false, {1, 1, 1, 1, 1, 1}},
        {4, false, {2, 2, 2, 3, 0}},
        {8, false, {0, 0, 0}},
        {9, true, {1, 1, 0}},
        {-1, false, {}},
        {4, false, {script::kStepAbort}},
    };
    for (const Case& c : cases) {
        ExpectSameInPlace(script, [&c](World& world) { return Stops(world, c.line, c.fromInside, c.answers); });
    }
}

// Loops whose rounds run at the nesting limit and just below it, reached by recursion: the heads
// run by their statements where in place is not allowed, and the report of the level too deep.
TEST(LoopPartInPlace, LoopsAtTheNestingLimit) {
    for (const int depth : {150, 194, 195, 196, 197, 198, 199}) {
        ExpectSameInPlace(
            u"var x = 0;\nvar y = 0;\nvar s = 0;\nfunction Add(u, v) { return u + v; }\n"
            u"function Deep(n) { if (n > 0) return Deep(n - 1);\nvar t = 0;\n"
            u"for (var i = 0; i < 9; i++) {\nt = Add(t, i);\n}\nreturn t; }\n"
            u"function Run(p) { y = Deep(" +
            String(platform::Utf8ToUtf16(std::to_string(depth))) + u" + p * 0);\nreturn y; }");
    }
}

// Runs the drive in the four modes of number loops and in-place parts, each against the walk
// with both off; what every expression statement keeps (the if conditions among them) is part
// of what must be the same.
template <typename Drive>
void ExpectSameInEveryMode(const String& script, Drive drive) {
    struct Restore {
        ~Restore() {
            script::NumberLoop::SetEnabled(true);
            script::LoopPartInPlace::SetEnabled(true);
        }
    } restore;
    std::string walked;
    for (const auto& [numbers, inPlace] : {std::pair{false, false}, {true, true}, {true, false}, {false, true}}) {
        script::NumberLoop::SetEnabled(numbers);
        script::LoopPartInPlace::SetEnabled(inPlace);
        World world(script.view());
        const std::string out = drive(world) + "\n" + KeptResults(world);
        if (!numbers && !inPlace) {
            walked = out;
            ExpectOnlyMeantUnresolvedNames(walked, script);
        } else {
            EXPECT_EQ(walked, out) << script.ToUtf8() << "\nnumber loops " << numbers << ", in place " << inPlace;
        }
    }
}

void ExpectSameInEveryMode(const String& script) {
    ExpectSameInEveryMode(script, [](World& world) { return world.Run(); });
}

// Loops whose bodies hold if chains and blocks, generated: verdicts that flip from round to
// round, branches whose statements meet a text, a bool, an array, a division by zero or an
// element past the end in some round, nested chains, breaks and continues in branches.
TEST(NumberLoop, GeneratedIfChainsLeaveWhatTheWalkLeaves) {
    Generator generator(83u, true);
    for (int i = 0; i < 150; ++i) ExpectSameInEveryMode(generator.Script());
}

// Loops whose bodies hold switches among if chains and blocks, generated: selectors that meet a
// label in some rounds and none in others, or turn into a text, a bool or a failing program;
// defaults first, between and last; cases that fall through, breaks inside chains of a case,
// nested switches, statements of a case that meet a text part-way.
TEST(NumberLoop, GeneratedSwitchesLeaveWhatTheWalkLeaves) {
    Generator generator(131u, true, true);
    for (int i = 0; i < 150; ++i) ExpectSameInEveryMode(generator.Script());
}

// The script of x, y, s, k, a[6], b[2], t, Add and Fill with the body's Run, driven in every mode
// with a filled before each run.
void ExpectSameWithFilledArray(const char16_t* body) {
    const String script =
        u"var x = 0;\nvar y = 0;\nvar s = 0;\nvar k = 0;\nvar a[6];\nvar b[2];\nvar t = \"t\";\n"
        u"function Add(u, v) { return u + v; }\n"
        u"function Fill() { a[0] = 5; a[1] = -2; a[2] = 9; a[3] = 1; a[4] = 7; a[5] = 3; }\n" +
        String(body);
    ExpectSameInEveryMode(script, [](World& world) {
        if (world.started) {
            CNValue::ArgumentList none;
            CNValue result;
            world.impl->CallEventWithResult(world.main, u"Fill", none, result);
        }
        return world.Run();
    });
}

// Chosen if chains in loop bodies, each where the programs hand back to the walk somewhere else.
TEST(NumberLoop, IfChainsInBodies) {
    const char16_t* const cases[] = {
        // A verdict that flips half-way, an else branch, and the chains of a minimum and maximum.
        u"function Run(p) { var i = 0; s = 0;\nwhile (i < 40) {\nif (i > 20) s = s + i * p;\nelse s = s - 1;\n"
        u"i = i + 1;\n}\nreturn s; }",
        u"function Run(p) { var lo = a[0]; var hi = a[0]; k = 0;\nfor (var j = 0; j < 6; j++) {\nvar v = a[j];\n"
        u"if (v < lo) lo = v;\nif (v > hi) hi = v;\nif (v > 2 + p) k = k + 1;\n}\nreturn lo * 100 + hi * 10 + k; }",
        // A stack in an array: a branch of a block of element stores.
        u"function Run(p) { var st[40]; var sp = 1; s = 0; st[0] = 8 + p;\nwhile (sp > 0) {\nsp = sp - 1;\n"
        u"var n = st[sp];\nif (n < 2) s = s + n;\nelse { st[sp] = n - 1; st[sp + 1] = n - 2; sp = sp + 2; }\n}\n"
        u"return s; }",
        // Inside a branch, in a later round: a variable turned into a text, a division by zero, an
        // element past the end; the rest of the branch, the body and the step are walked.
        u"function Run(p) { var i; s = 0; x = 1;\nfor (i = 0; i < 9; i++) {\nif (i > 2) {\nx = x + i;\n"
        u"if (i == 5) x = t;\ns = s + 1;\n} else s = s + 10;\nif (i == 7) x = 2;\n}\nreturn s + x; }",
        u"function Run(p) { var i; s = 0; y = 0;\nfor (i = 0; i < 9; i++) {\nif (i != 3) {\ny = y + 1;\n"
        u"s = s + 12 / (i - 4);\ny = y * 2;\n}\n}\nreturn s + y; }",
        u"function Run(p) { var i = 0; s = 0;\nwhile (i < 9) {\ni++;\nif (i < 4) s = s + a[i * 2];\n"
        u"else if (i < 7) { s = s + a[i]; s = s * 2; }\nelse s = s - 1;\n}\nreturn s; }",
        // A chain that took no branch in the last round, or reads past the end after it, then a
        // failure after the loop: the run ends with what the loop left.
        u"function Run(p) { var i = 0; s = 0;\nwhile (i < 9) {\ni = i + 1;\nif (i > 20) s = 0;\ns = s + i;\n}\n"
        u"y = missing;\nreturn s; }",
        u"function Run(p) { var i = 0; s = 0;\nwhile (i < 9) {\ni = i + 1;\nif (i > 20) s = 0;\ns = s + a[i];\n}\n"
        u"y = missing;\nreturn s; }",
        // A later condition that holds the last time it is asked, and is not asked again (in the
        // second call not at all).
        u"function Run(p) { var i = 0; s = 0;\nwhile (i < 12) {\ni = i + 1;\nif (i > 9 - p * p) s = s + 1;\n"
        u"else if (i > 1) s = s + 10;\n}\nreturn s; }",
        // A later condition of a chain that meets a text: the chain goes on from that branch.
        u"function Run(p) { var i = 0; s = 0; x = 0;\nwhile (i < 8) {\ni = i + 1;\nif (i == 4) x = t;\n"
        u"if (i == 6) x = 0;\nif (i < 2) s = s + 1;\nelse if (x > 0) s = s + 100;\nelse s = s + 3;\n}\n"
        u"return s; }",
        // Nested chains, the inner one failing in a branch: then the rest of the outer branch.
        u"function Run(p) { var i; s = 0; x = 0; y = 0;\nfor (i = 0; i < 10; i = i + 1) {\nif (i > 1) {\n"
        u"if (i == 6) { x = b; y = y + 1; } else if (i > 3) x = x + 1;\ny = y + x;\n} else { y = y - 1; }\n"
        u"if (i == 7) x = 1;\n}\nreturn y; }",
        // A chain that is the body's last statement and fails inside: the steps come next; a block
        // of its own in the body.
        u"function Run(p) { var i; s = 0; x = 0;\nfor (i = 0; i < 8; i++) {\n{ s = s + 1; x = x + s; }\n"
        u"if (i == 3) x = t;\nif (s > 2) x = x + 1;\n}\nreturn s; }",
        // Breaks and continues in branches, and a branch of a call: the loops walk these.
        u"function Run(p) { var i; s = 0;\nfor (i = 0; i < 20; i++) {\nif (i == 3) continue;\n"
        u"else if (i > 12) break;\ns = s + i;\n}\nwhile (i > 0) {\nif (i < 5) s = Add(s, i);\ni--;\n}\n"
        u"return s; }",
        // A bool and an array as conditions, a condition over a parameter and an else-if chain of
        // five branches.
        u"function Run(p) { var i; s = 0;\nfor (i = 0; i < 12; i++) {\nk = i > 5;\nif (k) s = s + 1;\n"
        u"if (i == 9) k = a;\n}\nvar m = 0;\nfor (i = 0; i < 12; i++) {\nm = m + 1;\nif (m > 3) m = 0;\n"
        u"if (m < 0.5) s = s + 1;\nelse if (m < 1.5) s = s + 2;\nelse if (m < 2.5) s = s + 4;\n"
        u"else if (p > m) s = s + 8;\nelse s = s + 16;\n}\nreturn s; }",
        // A built-in's call in a declaration, whose site passes its checks only after a few runs,
        // and a chain whose later branches run first in later rounds; then a text, and the
        // divisor of the call turning 0 and back.
        u"function Run(p) { var i; s = 0; x = 0;\nfor (i = 0; i < 30; i++) {\nvar v = ::GetRemainder(i, 10);\n"
        u"if (v == 0) s = s + 1;\nelse if (v == 1) s = s + 2;\nelse if (v < 4) s = s + 3;\n"
        u"else if (v < 7) s = s + 5;\nelse s = s + 7;\nif (i == 17) x = t;\nif (i == 21) x = 0;\n"
        u"x = x + v;\n}\nreturn s * 1000 + x; }",
        u"function Run(p) { var i = 0; s = 0; k = 3;\nwhile (i < 24) {\ni = i + 1;\nif (i == 9) k = 0;\n"
        u"if (i == 10) k = 4;\nvar w = ::GetRemainder(i, k) + p;\nif (w < 1) s = s + 1;\n"
        u"else if (w < 2) s = s + 10;\nelse if (w < 3) s = s + 100;\nelse s = s + 1000;\n}\nreturn s; }",
        // Elements copied into declarations each round: numbers, one past the end, a bool that
        // comes in a later round; then texts met in conditions with && and ||, one of which
        // becomes a number.
        u"function Run(p) { var i; s = 0;\nfor (i = 0; i < 20; i++) {\nvar v = a[::GetRemainder(i, 7)];\n"
        u"if (v > 4) s = s + v;\nelse s = s - 1;\nif (i == 11) a[2] = i > p;\n}\nreturn s; }",
        u"function Run(p) { var i; s = 0; b[0] = \"on\"; b[1] = p;\nfor (i = 0; i < 16; i++) {\n"
        u"var m = b[::GetRemainder(i, 2)];\nvar w = a[::GetRemainder(i, 6)];\nif (m == \"on\" && w > 3) s = s + 1;\n"
        u"else if (m == \"on\") s = s + 2;\nelse if (m != \"on\" || w < 2) s = s + 4;\nelse s = s + 8;\n"
        u"if (i == 9) b[0] = 5;\n}\nreturn s; }",
        // A name's number as a condition, which turns into a text and a fraction part-way.
        u"function Run(p) { var i; s = 0; x = 0;\nfor (i = 0; i < 20; i++) {\nif (x) s = s + 1;\nelse s = s + 2;\n"
        u"x = ::GetRemainder(i, 3);\nif (i == 12) x = t;\nif (i == 14) x = 0.5;\n}\nwhile (x) {\nx = x - 0.25;\n"
        u"s = s + 1;\n}\nreturn s; }",
        // A name copied into from elements, tested as a text and read as a number by others.
        u"function Run(p) { var i; s = 0; x = 0; b[0] = \"on\"; b[1] = 4;\nfor (i = 0; i < 12; i++) {\n"
        u"var m = b[::GetRemainder(i, 2)];\nif (m == \"on\" || x > 3) s = s + 1;\nelse s = s + m;\n"
        u"x = x + 1;\nif (i == 6) y = m;\n}\nreturn s + y; }",
        // Each comparison as a chain's test, over numbers, -0 against 0 and NaN (infinity less
        // infinity), which only != holds for.
        u"function Run(p) { var i; var g = 1000000000000000000000; var z = -0; s = 0;\n"
        u"g = g * g * g * g * g * g * g * g * g * g * g * g * g * g * g * g;\nvar n = g - g;\n"
        u"for (i = 0; i < 14; i++) {\nvar v = a[::GetRemainder(i, 6)];\nif (i > 9) v = n;\nif (i == 7) v = z;\n"
        u"if (v == 5) s = s + 1;\nelse if (v != 9) s = s + 2;\nif (v == 0) s = s + 4;\nif (v != v) s = s + 8;\n}\n"
        u"for (i = 0; i < 14; i++) {\nvar w = a[::GetRemainder(i, 6)];\nif (i > 9) w = n;\n"
        u"if (w < 1) s = s + 16;\nelse if (w <= 1) s = s + 32;\nelse if (w > 7) s = s + 64;\n"
        u"else if (w >= 7) s = s + 128;\nelse s = s + 256;\n}\nreturn s; }",
        // Each comparison as a loop's condition whose name turns NaN part-way (the loop of != ends
        // by its break).
        u"function Run(p) { var g = 1000000000000000000000; s = 0;\n"
        u"g = g * g * g * g * g * g * g * g * g * g * g * g * g * g * g * g;\nvar n = g - g;\ny = 0; k = 0;\n"
        u"while (y < 3) {\nk = k + 1;\ny = y + 1;\nif (y == 2) y = n;\nif (k > 6) break;\n}\n"
        u"s = s + k; y = 0; k = 0;\n"
        u"while (y <= 3) {\nk = k + 1;\ny = y + 1;\nif (y == 2) y = n;\nif (k > 6) break;\n}\n"
        u"s = s + k * 10; y = 0; k = 0;\n"
        u"while (y > -3) {\nk = k + 1;\ny = y - 1;\nif (y == -2) y = n;\nif (k > 6) break;\n}\n"
        u"s = s + k * 100; y = 0; k = 0;\n"
        u"while (y >= -3) {\nk = k + 1;\ny = y - 1;\nif (y == -2) y = n;\nif (k > 6) break;\n}\n"
        u"s = s + k * 1000; y = 0; k = 0;\n"
        u"while (y == y) {\nk = k + 1;\ny = y + 1;\nif (y == 2) y = n;\nif (k > 6) break;\n}\n"
        u"s = s + k * 10000; y = 0; k = 0;\n"
        u"while (y != 5) {\nk = k + 1;\ny = y + 1;\nif (y == 2) y = n;\nif (k > 6) break;\n}\n"
        u"return s + k * 100000; }",
        // A chain nested in the first branch of another whose later test is the last piece of the
        // round, the loop the last statement of the run: it ends with the outer chain current.
        u"function Run(p) { var i = 0; s = 0;\nwhile (i < 6) {\ni = i + 1;\nif (i < 3) {\n"
        u"if (i > 9) s = s + 1;\n}\nelse if (i > 8) s = s + 2;\n}\n}",
    };
    for (const char16_t* body : cases) ExpectSameWithFilledArray(body);
}

// Chosen switches in loop bodies, each where the programs hand back to the walk somewhere else.
TEST(NumberLoop, SwitchesInBodies) {
    const char16_t* const cases[] = {
        // A call's remainder against numbers with the default last; a state kept in a variable
        // with the default first, a case falling into the next.
        u"function Run(p) { var i; s = 0;\nfor (i = 0; i < 30; i++) {\nswitch (::GetRemainder(i, 6)) {\n"
        u"case 0: s = s + 1; break;\ncase 1: s = s + 2; break;\ncase 2: s = s * 1; break;\n"
        u"case 3: s = s + 4; break;\ncase 4: s = s - 1; break;\ndefault: s = s + 6;\n}\n}\nreturn s; }",
        u"function Run(p) { var i; s = 0; k = 0;\nfor (i = 0; i < 30; i++) {\nswitch (k) {\n"
        u"default: s = s + 1; k = 0; break;\ncase 0: s = s + 2; k = 1; break;\ncase 1: s = s + 3;\n"
        u"case 2: s = s * 1; k = k + 1; break;\ncase 3: s = s - 1; k = 4; break;\ncase 4: s = s + 5; k = 9; break;\n"
        u"}\n}\nreturn s * 100 + k; }",
        // A selector that turns into a text and back, and one whose call's divisor turns 0 and back.
        u"function Run(p) { var i = 0; s = 0; x = 0;\nwhile (i < 12) {\ni = i + 1;\nif (i == 5) x = t;\n"
        u"if (i == 7) x = 1;\nswitch (x) {\ncase 0: s = s + 1; x = 1; break;\ncase 1: s = s + 10; break;\n"
        u"default: s = s + 100;\n}\n}\nreturn s; }",
        u"function Run(p) { var i = 0; s = 0; k = 3;\nwhile (i < 20) {\ni = i + 1;\nif (i == 9) k = 0;\n"
        u"if (i == 10) k = 4;\nswitch (::GetRemainder(i, k) + p) {\ncase 2: s = s + 1; break;\n"
        u"case 3: s = s + 10; break;\ncase 4: s = s + 100;\n}\n}\nreturn s; }",
        // A case that meets an element past the end and a text part-way, then falls into the next;
        // the default between the cases, reached by no label and by falling into it.
        u"function Run(p) { var i; s = 0; x = 0;\nfor (i = 0; i < 9; i++) {\nswitch (::GetRemainder(i, 3)) {\n"
        u"case 1: s = s + 1; x = x + a[i]; if (i == 7) y = t + 1;\ncase 2: s = s * 2; break;\n"
        u"default: s = s - 3; break;\ncase 5: s = s + 1000;\n}\n}\nreturn s + x; }",
        u"function Run(p) { var i; s = 0;\nfor (i = 0; i < 12; i++) {\nswitch (::GetRemainder(i, 4)) {\n"
        u"case 0: s = s + 1;\ndefault: s = s * 2; break;\ncase 2: s = s + 7;\n}\n}\nreturn s; }",
        // A break inside a chain of a case ends the switch, not the loop; a nested switch; no
        // label met and no default: nothing of it runs.
        u"function Run(p) { var i; s = 0;\nfor (i = 0; i < 16; i++) {\nswitch (::GetRemainder(i, 4)) {\n"
        u"case 0: if (i > 6) break;\ns = s + 1;\ncase 1:\nswitch (::GetRemainder(i, 3)) {\ncase 0: s = s + 10; break;\n"
        u"case 2: s = s + 20;\n}\ns = s + 100; break;\ncase 9: s = 0;\n}\n}\nreturn s * 10 + i; }",
        // An element as the selector, one of which becomes a bool, and read past the end; labels
        // of fractions; a continue in a case, which fails the run.
        u"function Run(p) { var i; s = 0; a[1] = 1.5; a[4] = 0.25;\nfor (i = 0; i < 9; i++) {\n"
        u"if (i == 5) a[3] = i > p;\nswitch (a[i]) {\ncase 1.5: s = s + 1; break;\ncase 0.25: s = s + 10; break;\n"
        u"case 9: s = s + 100; break;\ndefault: s = s + 1000;\n}\n}\nreturn s; }",
        u"function Run(p) { var i; s = 0;\nfor (i = 0; i < 9; i++) {\nswitch (i) {\ncase 3: s = s + 1; break;\n"
        u"case 6: continue;\n}\ns = s + 2;\n}\nreturn s; }",
        // Texts read from an array into a name, against text labels: the default last, a case
        // falling into the next, labels that differ only in case or a trailing blank, an empty
        // text; then the same with the default between the cases.
        u"function Run(p) { var i; var st[5]; s = 0; st[0] = \"idle\"; st[1] = \"run\"; st[2] = \"Run\";\n"
        u"st[3] = \"\"; st[4] = \"run \";\nfor (var r = 0; r < 3; r++)\nfor (i = 0; i < 20; i++) {\nvar m = "
        u"st[::GetRemainder(i, 5)];\n"
        u"switch (m) {\ncase \"idle\": s = s + 1; break;\ncase \"run\": s = s + 3;\ncase \"\": s = s * 2; break;\n"
        u"case \"Run\": s = s - 1; break;\ndefault: s = s + 11;\n}\n}\nreturn s; }",
        u"function Run(p) { var i; s = 0; b[0] = \"on\"; b[1] = \"off\";\nfor (var r = 0; r < 3; r++)\nfor (i = 0; i < "
        u"12; i++) {\n"
        u"k = 1 - k;\nx = b[k];\nswitch (x) {\ncase \"off\": s = s + 1;\ndefault: s = s * 2; break;\n"
        u"case \"on\": s = s + 7;\n}\n}\nreturn s; }",
        // A text selector that turns into a number, a bool and an array of a text first part-way
        // (the walk takes those rounds, an array meeting the labels by its first element), with
        // no default; a number switch nested in a case; a break in a chain of a case.
        u"function Run(p) { var i; s = 0; x = t; b[0] = \"t\"; b[1] = 4;\nfor (var r = 0; r < 3; r++)\nfor (i = 0; i < "
        u"14; i++) {\n"
        u"if (i == 3 * r) x = 1;\nif (i == 5) x = i > p;\nif (i == 7 + r) x = b;\nif (i == 9) x = \"u\";\n"
        u"switch (x) {\ncase \"t\": s = s + 1;\nswitch (::GetRemainder(i, 3)) {\ncase 0: s = s + 10; break;\n"
        u"case 1: s = s + 20;\n}\nbreak;\ncase \"u\": if (i > 11) break;\ns = s + 100; break;\n}\n}\n"
        u"return s * 10 + i; }",
        // Text labels met by an element read as the whole selector, and labels of texts and
        // numbers mixed with a text label of a number's digits (a label 1 would equal "t"): the walk meets
        // those.
        u"function Run(p) { var i; s = 0; b[0] = \"on\"; b[1] = \"off\";\nfor (i = 0; i < 12; i++) {\n"
        u"switch (b[::GetRemainder(i, 2)]) {\ncase \"on\": s = s + 1; break;\ndefault: s = s * 2;\n}\n}\n"
        u"return s; }",
        u"function Run(p) { var i; s = 0;\nfor (i = 0; i < 8; i++) {\nx = ::GetRemainder(i, 3);\n"
        u"if (i > 4) x = t;\nswitch (x) {\ncase 0: s = s + 1; break;\ncase \"t\": s = s + 10; break;\n"
        u"case \"2\": s = s + 100; break;\n}\n}\nreturn s; }",
    };
    for (const char16_t* body : cases) ExpectSameWithFilledArray(body);
}

// A loop that switches on texts, which runs its rounds as programs each checking its own operands,
// with statements that read no number: values copied or assigned as they are (into a name, a
// declaration, from a constant) and steps up and down, whose counts each run leaves in an element;
// in the last run the stepped name turns into a text, an array and a bool part-way, and a
// selected element into a number.
TEST(NumberLoop, CopiesAndStepsBesideTextSwitches) {
    ExpectSameWithFilledArray(
        u"function Run(p) { var i; s = 0; k = 0; y = 0; b[0] = \"on\"; b[1] = \"off\";\n"
        u"for (var r = 0; r < 3; r++)\nfor (i = 0; i < 14; i++) {\nvar m = b[y];\ny = 1 - y;\nvar w = m;\n"
        u"x = \"no\";\nx = w;\nk++;\na[r] = k;\nif (i == 5 && r > 1) k = t;\n"
        u"if (i == 8 && r > 1) k = b;\nif (i == 10 && r > 1) k = i > p;\nif (i == 11 && r > 1) b[1] = 2;\n"
        u"switch (x) {\ncase \"on\": s = s + 1; k--; break;\n"
        u"default: s = s + 2;\n}\n}\nreturn s * 100 + i; }");
}

// Loops that switch on texts take their rounds as programs each checking its own operands: the
// labels of a switch on texts, met by each of the texts in turn (an empty text, one that differs
// from a label only in case, one that meets none, a number where a text was), and those of a
// switch on numbers beside one on texts, the default between the cases.
TEST(NumberLoop, LabelsOfSwitchesInTheCheckedRounds) {
    const char16_t* const cases[] = {
        u"function Run(p) { var st[6]; var j = 0; s = 0; st[0] = \"idle\"; st[1] = \"run\"; st[2] = \"stop\";\n"
        u"st[3] = \"\"; st[4] = \"Run\"; st[5] = \"wait\";\nfor (var r = 0; r < 3; r++)\n"
        u"for (var i = 0; i < 24; i++) {\nj = j + 1;\nif (j > 5) j = 0;\nif (i == 20 && r > 1) st[2] = 7;\n"
        u"var m = st[j];\nswitch (m) {\ncase \"idle\": s = s + 1; break;\ncase \"run\": s = s + 3;\n"
        u"case \"stop\": s = s * 2; break;\ncase \"\": s = s - 1; break;\ndefault: s = s + 11;\n}\n}\n"
        u"return s; }",
        u"function Run(p) { var st[6]; var j = 0; s = 0; st[0] = \"idle\"; st[3] = \"idle\";\n"
        u"for (var r = 0; r < 3; r++)\nfor (var i = 0; i < 24; i++) {\nj = j + 1;\nif (j > 5) j = 0;\n"
        u"switch (j) {\ncase 0: s = s + 100; break;\ndefault: s = s - 2; break;\ncase 2: s = s * 3;\n"
        u"case 4: s = s + 1000; break;\n}\nvar m = st[0];\nswitch (m) {\ncase \"idle\": s = s + 1;\n}\n}\n"
        u"return s; }",
    };
    for (const char16_t* body : cases) ExpectSameWithFilledArray(body);
}

// Switches on texts in rounds over the numbers in place: labels met by code unit (an empty text,
// texts that differ only in length or in one unit past the eighth), the first equal one taking its
// case, cases falling through, the default first, between the cases, last or absent; a selected
// name that turns into a number part-way (the walk takes that round), and one that holds an array
// whose first element is a text, or a number (which meets a label of its digits as the walk's
// comparison meets it).
TEST(NumberLoop, TextSwitchesInRoundsInPlace) {
    const char16_t* const cases[] = {
        u"function Run(p) { var st[6]; var j = 0; s = 0; st[0] = \"abcdefghij\"; st[1] = \"abcdefghik\";\n"
        u"st[2] = \"abcdefghi\"; st[3] = \"\"; st[4] = \"abcdefghijk\"; st[5] = \"x\";\n"
        u"for (var r = 0; r < 3; r++)\nfor (var i = 0; i < 24; i++) {\nj = j + 1;\nif (j > 5) j = 0;\n"
        u"var m = st[j];\nswitch (m) {\ndefault: s = s + 11; break;\ncase \"abcdefghij\": s = s + 1; break;\n"
        u"case \"abcdefghik\": s = s + 3;\ncase \"\": s = s + 20; break;\ncase \"abcdefghi\": s = s - 1; break;\n"
        u"case \"abcdefghijk\": s = s + 500; break;\n}\n}\nreturn s; }",
        // Labels sharing their heads with the texts, fall-through into the default, an element
        // turning into a number.
        u"function Run(p) { var st[4]; var j = 0; s = 0; st[0] = \"on\"; st[1] = \"off\"; st[3] = \"onn\";\n"
        u"for (var r = 0; r < 3; r++) {\nst[2] = \"o\";\nfor (var i = 0; i < 20; i++) {\nj = j + 1;\n"
        u"if (j > 3) j = 0;\nif (i == 9 && r > 0) st[2] = 7;\nvar m = st[j];\nswitch (m) {\n"
        u"case \"on\": s = s + 1;\ndefault: s = s + 10; break;\ncase \"o\": s = s + 100; break;\n"
        u"case \"of\": s = s + 1000; break;\ncase \"7\": s = s + 3; break;\ncase \"onn\": s = s + 7;\n}\n"
        u"k = k + 1;\n}\n}\n"
        u"return s * 1000 + k; }",
        u"function Run(p) { var st[3]; var j = 0; s = 0; st[0] = \"\"; st[1] = \"a\"; st[2] = \"aa\";\n"
        u"for (var r = 0; r < 2; r++)\nfor (var i = 0; i < 18; i++) {\nj = j + 1;\nif (j > 2) j = 0;\n"
        u"var m = st[j];\nswitch (m) {\ncase \"a\": s = s + 1;\ncase \"aa\": s = s + 10;\n"
        u"switch (j) {\ncase 1: s = s + 5; break;\ndefault: s = s + 50;\n}\nbreak;\n"
        u"case \"\": s = s + 100;\ndefault: s = s + 1000;\n}\n}\nreturn s; }",
        u"function Run(p) { s = 0; b[0] = \"on\"; b[1] = \"off\";\nfor (var r = 0; r < 4; r++) {\n"
        u"x = b;\nif (r == 1) x = \"off\";\nif (r == 2) b[0] = 4;\nif (r == 3) x = b[1];\n"
        u"for (var i = 0; i < 6; i++) {\nk = k + 1;\nswitch (x) {\ncase \"on\": s = s + 1; break;\n"
        u"case \"off\": s = s + 10; break;\ndefault: s = s + 100;\n}\n}\n}\nreturn s * 100 + k; }",
    };
    for (const char16_t* body : cases) ExpectSameWithFilledArray(body);
}

// What a switch on texts selected in its last run, as the walk leaves it, where the selected name
// is written after the switch in the same round (a text copied in, a number into its element), is
// written before it with a block's count between or not at all in the loop, and where a check of
// a statement after the switch hands the rounds back part-way, or a break between the name's copy
// and the switch ends them.
TEST(NumberLoop, SelectedTextsWhereTheRoundsEnd) {
    const char16_t* const cases[] = {
        u"function Run(p) { var st[4]; var j = 0; s = 0; st[0] = \"on\"; st[1] = \"off\"; st[2] = \"longer text\";\n"
        u"st[3] = \"other\";\nfor (var i = 0; i < 11; i++) {\nj = j + 1;\nif (j > 2) j = 0;\nx = st[j];\n"
        u"switch (x) {\ncase \"on\": s = s + 1; break;\ncase \"longer text\": s = s + 10; break;\n"
        u"default: s = s + 100;\n}\nx = st[3];\n}\nreturn s; }",
        u"function Run(p) { var st[3]; var j = 0; s = 0; st[0] = \"on\"; st[1] = \"off\"; st[2] = \"longer text\";\n"
        u"for (var i = 0; i < 11; i++) {\nj = j + 1;\nif (j > 2) j = 0;\nx = st[j];\n"
        u"switch (x) {\ncase \"on\": s = s + 1; break;\ndefault: s = s + 100;\n}\nif (i == 9) x[0] = i;\n}\n"
        u"return s; }",
        u"function Run(p) { var st[3]; var j = 0; s = 0; st[0] = \"on\"; st[1] = \"off\"; st[2] = \"longer text\";\n"
        u"for (var i = 0; i < 11; i++) {\nj = j + 1;\nif (j > 2) j = 0;\nx = st[j];\n{\n"
        u"switch (x) {\ncase \"off\": s = s + 1; break;\ncase \"longer text\": s = s + 10;\n}\n}\n}\nreturn s; }",
        u"function Run(p) { s = 0; x = \"longer text\";\nif (p > 2) x = \"on\";\nfor (var i = 0; i < 9; i++) {\n"
        u"switch (x) {\ncase \"on\": s = s + 1; break;\ncase \"longer text\": s = s + 10; break;\n}\n}\n"
        u"return s; }",
        u"function Run(p) { var st[3]; var j = 0; s = 0; st[0] = \"on\"; st[1] = \"off\"; st[2] = \"longer text\";\n"
        u"for (var i = 0; i < 11; i++) {\nj = j + 1;\nif (j > 2) j = 0;\nx = st[j];\n"
        u"switch (x) {\ncase \"off\": s = s + 1; break;\ndefault: s = s + 100;\n}\nk = 1 / (i - 7);\n"
        u"x = st[0];\n}\nreturn s; }",
        u"function Run(p) { var st[3]; var j = 0; s = 0; st[0] = \"on\"; st[1] = \"off\"; st[2] = \"longer text\";\n"
        u"for (var i = 0; i < 11; i++) {\nj = j + 1;\nif (j > 2) j = 0;\nx = st[j];\nif (i == 7) break;\n"
        u"switch (x) {\ncase \"off\": s = s + 1; break;\ndefault: s = s + 100;\n}\n}\nreturn s; }",
        // The selected name's element written after the switch by an element of an array and by a
        // name's text.
        u"function Run(p) { var st[3]; var j = 0; s = 0; st[0] = \"on\"; st[1] = \"off\"; st[2] = \"longer text\";\n"
        u"for (var i = 0; i < 11; i++) {\nj = j + 1;\nif (j > 2) j = 0;\nx = st[j];\n"
        u"switch (x) {\ncase \"on\": s = s + 1; break;\ndefault: s = s + 100;\n}\nx[0] = st[2 - j];\n}\n"
        u"return s; }",
        u"function Run(p) { var st[3]; var j = 0; s = 0; st[0] = \"on\"; st[1] = \"off\"; st[2] = \"longer text\";\n"
        u"for (var i = 0; i < 11; i++) {\nj = j + 1;\nif (j > 2) j = 0;\nx = st[j];\n"
        u"switch (x) {\ncase \"off\": s = s + 1; break;\ndefault: s = s + 100;\n}\nx[0] = t;\n}\n"
        u"return s; }",
    };
    for (const char16_t* body : cases) ExpectSameWithFilledArray(body);
}

// Elements copied into a name that holds a text and numbers stored into elements, in the rounds
// over the numbers in place: texts short and long, numbers and bools copied, a position past the
// end (its error on its line), negative and of a fraction, two positions into a table and one, a text
// element overwritten by a number, a store past the end.
TEST(NumberLoop, ElementCopiesAndStoresInRoundsInPlace) {
    const char16_t* const cases[] = {
        u"function Run(p) { var st[5]; s = 0; st[0] = \"on\"; st[1] = \"longer text\"; st[2] = 4; st[3] = p > 1;\n"
        u"st[4] = \"\";\nvar m = \"t\";\nfor (var i = 0; i < 14; i++) {\nm = st[::GetRemainder(i, 5) + (i > 11)];\n"
        u"s = s + 1;\n}\nreturn m; }",
        u"function Run(p) { var st[3]; st[0] = \"zero\"; st[1] = \"one\"; st[2] = \"two\";\nvar m = \"t\";\n"
        u"for (var i = 0; i < 6; i++) {\nm = st[0.5 * i - 1];\nk = k + 1;\n}\nreturn m; }",
        u"function Run(p) { var g[2, 3]; g[1, 2] = \"corner\"; g[0, 1] = \"side\";\nvar m = \"t\";\n"
        u"for (var i = 0; i < 8; i++) {\nm = g[::GetRemainder(i, 2), ::GetRemainder(i, 3) + (i > 6)];\n"
        u"k = k + 1;\n}\nreturn m; }",
        u"function Run(p) { var g[2, 3]; g[1, 0] = \"row\"; g[0, 0] = \"first\";\nvar m = \"t\";\n"
        u"for (var i = 0; i < 4; i++) {\nm = g[::GetRemainder(i, 2)];\nk = k + 1;\n}\nreturn m; }",
        u"function Run(p) { var st[4]; st[0] = \"longer text\"; st[1] = \"on\"; st[2] = p > 1;\n"
        u"for (var i = 0; i < 9; i++) {\nst[::GetRemainder(i, 4) + (i > 7) * 2] = i;\nk = k + 1;\n}\n"
        u"return st; }",
    };
    for (const char16_t* body : cases) ExpectSameWithFilledArray(body);
}

// Elements copied into elements and names' values stored into elements in the rounds over the
// numbers in place, as a sort of texts swaps them: texts short and long, equal ones and ones apart
// only in case or length, a number and a bool among texts (whose order the walk decides), copies
// between arrays of every kind at one and two positions and onto themselves, a position past the
// end (its error on its line), a name that holds a text, a number, a bool, an array or nothing by
// turns, and a name's value stored into its own element.
TEST(NumberLoop, ElementSwapsInRoundsInPlace) {
    const char16_t* const cases[] = {
        u"function Run(p) { var st[8]; st[0] = \"pear\"; st[1] = \"apple tree\"; st[2] = \"fig\";\n"
        u"st[3] = \"apple\"; st[4] = \"fig\"; st[5] = \"Fig\"; st[6] = \"\"; st[7] = \"apple trees\";\n"
        u"for (var i = 0; i < 7; i++) {\nfor (var q = 0; q < 7 - i; q++) {\n"
        u"if (st[q] > st[q + 1]) { var t = st[q]; st[q] = st[q + 1]; st[q + 1] = t; }\n}\n}\nreturn st; }",
        u"function Run(p) { var st[6]; st[0] = \"b\"; st[1] = 3; st[2] = \"a\"; st[3] = p > 2; st[4] = 1;\n"
        u"st[5] = \"longer text\";\nfor (var i = 0; i < 5; i++) {\nfor (var q = 0; q < 5 - i; q++) {\n"
        u"if (st[q] <= st[q + 1]) { var t = st[q]; st[q] = st[q + 1]; st[q + 1] = t; }\nk = k + 1;\n}\n}\n"
        u"return st; }",
        u"function Run(p) { var st[4]; var g[2, 3]; st[0] = \"longer text\"; st[1] = p > 2; st[2] = 4.5;\n"
        u"st[3] = \"on\";\nfor (var i = 0; i < 9; i++) {\na[::GetRemainder(i, 6)] = st[::GetRemainder(i, 4)];\n"
        u"g[::GetRemainder(i, 2), ::GetRemainder(i, 3)] = st[3 - ::GetRemainder(i, 4)];\n"
        u"st[::GetRemainder(i + 1, 4)] = g[::GetRemainder(i + 1, 2), ::GetRemainder(i, 3)];\n"
        u"st[::GetRemainder(i, 4)] = st[::GetRemainder(i, 4)];\nk = k + 1;\n}\nreturn g; }",
        u"function Run(p) { var st[5]; st[0] = \"on\"; st[1] = \"longer text\"; st[2] = 2; st[3] = 1 == 1;\n"
        u"for (var i = 0; i < 8; i++) {\na[i] = st[i];\nk = k + 1;\n}\nreturn st; }",
        u"function Run(p) { var st[3]; var u; var w[2]; w[0] = \"first\"; var v = \"longer text\";\n"
        u"for (var r = 0; r < 6; r++) {\nif (r == 1) v = p > 2;\nif (r == 2) v = w;\nif (r == 3) v = u;\n"
        u"if (r == 4) v = r;\nif (r == 5) v = \"x\";\nfor (var i = 0; i < 4; i++) {\n"
        u"a[::GetRemainder(i + r, 6)] = v;\nst[::GetRemainder(i, 3)] = v;\nk = k + 1;\n}\n}\nreturn st; }",
        u"function Run(p) { var st[4]; st[0] = \"on\"; st[1] = 7; st[2] = \"longer text\"; st[3] = p > 2;\n"
        u"var v = \"t\";\nfor (var i = 0; i < 10; i++) {\nv = st[::GetRemainder(i, 4)];\n"
        u"a[::GetRemainder(i, 6)] = v;\nv[0] = v;\nst[::GetRemainder(i + 2, 4)] = v;\nk = k + 1;\n}\n"
        u"return st; }",
    };
    for (const char16_t* body : cases) ExpectSameWithFilledArray(body);
}

// Values copied as they are between names in the rounds over the numbers in place, as a machine of
// text states makes them: text constants and names' texts short and long, a name that turns into a
// number, a bool or an array part-way, a value onto itself, a switch over the name written after it
// and before it, a copy into a name a test reads.
TEST(NumberLoop, TextAssignmentsInRoundsInPlace) {
    const char16_t* const cases[] = {
        u"function Run(p) { var st = \"idle\"; s = 0;\nfor (var i = 0; i < 20; i++) {\n"
        u"if (st == \"idle\") { st = \"running long\"; s = s + 1; }\n"
        u"else if (st == \"running long\") { st = t; s = s + 10; }\nelse { st = \"idle\"; s = s + 100; }\n"
        u"if (i == 11) t = p;\nif (i == 15) t = b;\nst = st;\n}\nreturn st; }",
        u"function Run(p) { var st[3]; var j = 0; s = 0; st[0] = \"on\"; st[1] = \"off\"; st[2] = \"longer text\";\n"
        u"for (var i = 0; i < 11; i++) {\nj = j + 1;\nif (j > 2) j = 0;\nx = st[j];\n"
        u"switch (x) {\ncase \"on\": s = s + 1; break;\ndefault: s = s + 100;\n}\nx = \"on\";\n}\n"
        u"return s; }",
        u"function Run(p) { s = 0; x = \"off\";\nfor (var i = 0; i < 12; i++) {\nx = t;\n"
        u"switch (x) {\ncase \"on\": s = s + 1; break;\ncase \"t\": s = s + 10; break;\ndefault: s = s + 100;\n}\n"
        u"if (i == 4) t = \"on\";\nif (i == 8) t = i > p;\n}\nreturn s; }",
        u"function Run(p) { var u = \"a\"; var v = \"b\"; var w = \"\"; s = 0;\nfor (var i = 0; i < 9; i++) {\n"
        u"w = u; u = v; v = w;\nif (u == \"a\") s = s + 1;\nelse s = s + 10;\nif (i == 5) v = p * 2;\n}\n"
        u"return u + v + w; }",
    };
    for (const char16_t* body : cases) ExpectSameWithFilledArray(body);
}

// Tests of a name's text against text constants in the rounds over the numbers in place: == and !=
// of texts short and long (equal ones in blocks of their own, ones that differ only in length, in
// their last unit or in case), an empty text, orders of texts short and long, a name that turns
// into a number and into a bool part-way.
TEST(NumberLoop, TextTestsInRoundsInPlace) {
    const char16_t* const cases[] = {
        u"function Run(p) { var st[6]; s = 0; st[0] = \"auto\"; st[1] = \"aut\"; st[2] = \"manual mode\";\n"
        u"st[3] = \"manual mod\"; st[4] = \"\"; st[5] = \"manual mode\" + \"\";\n"
        u"for (var i = 0; i < 18; i++) {\nvar m = st[::GetRemainder(i, 6)];\n"
        u"if (m == \"auto\" && i > 3) s = s + 1;\nelse if (m != \"manual mode\" || i < 2) s = s + 10;\n"
        u"else if (m == \"\") s = s + 100;\nelse s = s + 1000;\n}\nreturn s; }",
        u"function Run(p) { var st[3]; s = 0; st[0] = \"b\"; st[1] = \"abc\"; st[2] = \"c\";\n"
        u"for (var i = 0; i < 12; i++) {\nvar m = st[::GetRemainder(i, 3)];\nif (i == 7) m = 4;\n"
        u"if (i == 9) m = i > p;\nif (m < \"b\" || m == \"c\") s = s + 1;\nelse s = s + 10;\n}\nreturn s; }",
        u"function Run(p) { var st[5]; s = 0; st[0] = \"manual mode\"; st[1] = \"manual\"; st[2] = 5;\n"
        u"st[3] = \"manual modf\"; st[4] = \"Manual mode\";\nfor (var i = 0; i < 15; i++) {\n"
        u"var m = st[::GetRemainder(i, 5)];\nif (m >= \"manual mode\" && m != \"manual modf\") s = s + 1;\n"
        u"else if (m <= \"manual\" || m != \"Manual mode\") s = s + 10;\nelse s = s + 100;\n}\nreturn s; }",
        // Texts of five to eight units apart in their first, a middle or their last unit.
        u"function Run(p) { var st[7]; s = 0; st[0] = \"fault\"; st[1] = \"faulT\"; st[2] = \"manual\";\n"
        u"st[3] = \"manuel\"; st[4] = \"abcdefgh\"; st[5] = \"bbcdefgh\"; st[6] = \"abcdefgH\";\n"
        u"for (var i = 0; i < 21; i++) {\nvar m = st[::GetRemainder(i * 3, 7)];\n"
        u"if (m == \"fault\" || m == \"manuel\") s = s + 1;\n"
        u"else if (m != \"abcdefgh\" && m != \"bbcdefgh\") s = s + 10;\n"
        u"else if (m == \"abcdefgH\") s = s + 100;\nelse s = s + 1000;\n}\nreturn s; }",
    };
    for (const char16_t* body : cases) ExpectSameWithFilledArray(body);
}

// Branches entered where their tests hold, which count them: blocks in branches, empty
// branches, a chain nested in a branch whose end leads on to the outer chain's end, a branch
// whose first statement fails its check or breaks or continues, a last branch without test, a
// chain in a switch's case; the counts and the current statement are those of the walk.
TEST(NumberLoop, BranchesEnteredByTheirTests) {
    const char16_t* const cases[] = {
        u"function Run(p) { s = 0;\nfor (var i = 0; i < 9; i++) {\nif (i > 5) { { s = s + 1; } }\n"
        u"else if (i > 3) {}\nelse if (i > p) { s = s + 10; { k = k + 1; } }\nelse {}\n}\nreturn s; }",
        u"function Run(p) { s = 0;\nfor (var i = 0; i < 10; i++) {\nif (i < 5) {\nif (i < 2) s = s + 1;\n"
        u"else if (i < 3) { if (i == p) s = s + 2; }\nelse s = s + 4;\n}\nelse if (i < 8) s = s + 8;\n"
        u"else s = s + 16;\ns = s + 100;\n}\nreturn s; }",
        // A division by zero at the first statement of the branch entered, in a later round.
        u"function Run(p) { s = 0; k = 0;\nfor (var i = 0; i < 9; i++) {\nif (i > 3) { s = s + 12 / (i - 6);\n"
        u"k = k + 1; }\nelse s = s - 1;\n}\nreturn s + k; }",
        u"function Run(p) { s = 0; var i = 0;\nwhile (i < 20) {\ni = i + 1;\nif (i == p) continue;\n"
        u"else if (i > 7) break;\ns = s + i;\n}\nreturn s; }",
        u"function Run(p) { s = 0;\nfor (var i = 0; i < 12; i++) {\nswitch (::GetRemainder(i, 4)) {\n"
        u"case 0: if (i > p) s = s + 1; else s = s + 2; break;\ncase 1: if (i > 6) { s = s + 4; break; }\n"
        u"case 2: s = s + 8; break;\ndefault: if (i < 5) {} else s = s + 16;\n}\n}\nreturn s; }",
    };
    for (const char16_t* body : cases) ExpectSameWithFilledArray(body);
}

// Pieces of one operation or none and a finish: compound stores of a name and of an operation's
// value (a division by zero part-way), an element read by a call's position copied into a name
// that holds a text or a number, an element store at an operation's position.
TEST(NumberLoop, OneOperationAndItsFinish) {
    const char16_t* const cases[] = {
        u"function Run(p) { s = 1; y = 64; k = 2;\nfor (var i = 0; i < 9; i++) {\ns += i * p;\ns -= k;\n"
        u"y /= (i - 5);\n}\nreturn s + y; }",
        u"function Run(p) { var st[3]; s = 0; st[0] = \"up\"; st[1] = 7; st[2] = \"down\";\n"
        u"for (var i = 0; i < 9; i++) {\nvar m = st[::GetRemainder(i, 3)];\nif (m == \"up\") s = s + 1;\n"
        u"a[::GetRemainder(i, 6)] = i;\n}\nreturn s + a[3]; }",
    };
    for (const char16_t* body : cases) ExpectSameWithFilledArray(body);
}

// Calls whose number form takes its arguments from the call's own block, filled with constants and
// operations' results once and with names' numbers each round: none copied, one, two; a name an
// earlier statement of the round writes; a divisor that turns 0 part-way; calls in tests and
// branches, and a name that turns into a text part-way.
TEST(NumberLoop, CallsOverArgumentsInPlaceAndCopied) {
    const char16_t* const cases[] = {
        u"function Run(p) { s = 0; y = 2.5;\nfor (var i = 0; i < 12; i++) {\n"
        u"s = s + ::GetRemainder(i * 3 + p, 7) + ::GetRemainder(23, 5);\n"
        u"s = s + ::CInt(y) * ::GetRemainder(i, 5);\nk = ::GetRemainder(s, i + p) + ::GetRemainder(s, p);\n"
        u"y = y + ::CInt(y * 0.5) + 0.25;\n}\nreturn s + k + y; }",
        u"function Run(p) { s = 0; x = 0;\nfor (var i = 0; i < 12; i++) {\nx = i * 2 + p;\n"
        u"s = s + ::GetRemainder(x, 7);\nk = 5 - i;\ns = s + ::GetRemainder(40, k) + ::GetRemainder(x, k);\n}\n"
        u"return s + k; }",
        u"function Run(p) { s = 0; y = 0.5; x = 1;\nfor (var i = 0; i < 15; i++) {\n"
        u"if (::GetRemainder(i, 3) == 0) s = s + ::CInt(y);\nelse if (::GetRemainder(i, x + 2) == 1) s = s - x;\n"
        u"else y = y + ::GetRemainder(::CInt(y * 4), i + p);\nx = ::GetRemainder(x * 5 + i, 4);\n}\nreturn s + y; }",
        u"function Run(p) { s = 0; x = 1;\nfor (var i = 0; i < 12; i++) {\n"
        u"s = s + ::CInt(x) + ::GetRemainder(i, p);\nx = x + 0.5;\n"
        u"if (i == 7) x = t;\n}\nreturn s; }",
    };
    for (const char16_t* body : cases) ExpectSameWithFilledArray(body);
}

// Names whose number only one argument of the calls copies, which the rounds keep in that
// argument's place: read after the loop, by the loop's condition and as positions; the call's own
// target; a divisor that becomes 0 part-way, where the walk takes over with the names' last
// numbers; a name given a text between the entries of an inner loop, one fed to a script
// function, and names copied by more than one argument.
TEST(NumberLoop, NamesFedToOneArgumentOfACall) {
    const char16_t* const cases[] = {
        u"function Run(p) { s = 0;\nfor (var r = 0; r < 4; r++) {\nvar u = r;\nvar w = p;\n"
        u"for (var j = 0; j < 6; j++) {\nvar v = u + w;\nu = w;\nw = ::GetRemainder(v, 7);\n}\n"
        u"s = s + w;\n}\nreturn s; }",
        u"function Run(p) { s = 0; y = p;\nfor (var i = 0; i < 12; i++) {\ny = ::GetRemainder(y, 7) + i;\n"
        u"s = s + y;\n}\nreturn s + y; }",
        u"function Run(p) { s = 1; x = 0;\nfor (var i = 0; i < 9; i++) {\nk = 5 - i;\n"
        u"x = x + ::GetRemainder(s, 4);\ns = s + ::GetRemainder(x, k);\n}\nreturn s + x + k; }",
        u"function Run(p) { x = p;\nwhile (x < 40) {\nx = x + ::GetRemainder(x, 5) + 1;\n}\n"
        u"s = 0;\nfor (var i = 0; i < 12; i++) {\ns = s + a[::GetRemainder(i, 6)];\n}\nreturn s + x; }",
        u"function Run(p) { s = 0; y = 0;\nfor (var r = 0; r < 5; r++) {\nx = r;\n"
        u"for (var j = 0; j < 3; j++) {\nx = x * 2 + p;\ny = y + ::GetRemainder(x, 9);\n}\n"
        u"if (r == 1) x = t;\nif (r == 2) y = 1 == 1;\nif (r == 3) y = 2;\n}\nreturn x + y; }",
        u"function Run(p) { s = 0; x = p;\nfor (var i = 0; i < 8; i++) {\nx = x + 1;\ns = s + Add(x, 2);\n}\n"
        u"return s; }",
        // Names copied by more than one argument: one call twice, two calls, the call's target.
        u"function Run(p) { s = 0; x = p; y = 1;\nfor (var i = 0; i < 10; i++) {\n"
        u"s = s + ::GetRemainder(x, x - i) + ::GetRemainder(i, 4);\nx = ::GetRemainder(i, 3) + x;\n"
        u"y = ::GetRemainder(y * 7, 10) + ::GetRemainder(y, 3);\n}\nreturn s + x + y; }",
    };
    for (const char16_t* body : cases) ExpectSameWithFilledArray(body);
}

// Tests of one name's text against a text constant, each deciding its branch alone, and with &&
// and || of other truths: == and != of texts short and long and empty, orders of texts, a name
// that turns into a number and a bool part-way.
TEST(NumberLoop, TestsOfOneTextDecideTheirBranches) {
    const char16_t* const cases[] = {
        u"function Run(p) { var st[5]; s = 0; st[0] = \"auto\"; st[1] = \"manual mode\"; st[2] = \"\";\n"
        u"st[3] = \"auto \"; st[4] = \"manual modE\";\nfor (var i = 0; i < 15; i++) {\n"
        u"var m = st[::GetRemainder(i, 5)];\nif (m == \"auto\") s = s + 1;\n"
        u"else if (m != \"manual mode\") { if (m == \"\") s = s + 10; else s = s + 100; }\n"
        u"else s = s + 1000;\n}\nreturn s; }",
        u"function Run(p) { var st[4]; s = 0; st[0] = \"b\"; st[1] = \"abc\"; st[2] = \"manual\";\n"
        u"st[3] = \"c\";\nfor (var i = 0; i < 12; i++) {\nvar m = st[::GetRemainder(i, 4)];\n"
        u"if (m < \"b\") s = s + 1;\nelse if (m >= \"manual\") s = s + 10;\nelse s = s + 100;\n}\n"
        u"return s; }",
        // The name a number, then a bool, as the elements copied into it: the walk meets them.
        u"function Run(p) { var st[4]; s = 0; st[0] = \"on\"; st[1] = \"off\"; st[2] = 4; st[3] = p > 1;\n"
        u"for (var i = 0; i < 12; i++) {\nvar m = st[::GetRemainder(i, 4)];\n"
        u"if (m != \"off\" && i > p) k = k + 1;\nif (m == \"4\") s = s + 1;\nelse if (m != \"on\") s = s + 10;\n"
        u"else s = s + 100;\n}\nfor (var j = 0; j < 12; j++) {\nvar n = st[::GetRemainder(j, 4)];\n"
        u"if (n == \"4\" || n < \"on\") k = k + 10;\n}\nreturn s + k; }",
    };
    for (const char16_t* body : cases) ExpectSameWithFilledArray(body);
}

// Tests of one element against another in the rounds over the numbers in place, as sorts and scans
// of numbers make them: each comparison on equal and unequal numbers, negative ones and fractions,
// elements of two arrays, a bool, a text and nothing met among the numbers, a position past the
// end, one turned negative or of a fraction, and tests joined by && and ||.
TEST(NumberLoop, ElementComparisonsInRoundsInPlace) {
    const char16_t* const cases[] = {
        u"function Run(p) { var u[6]; u[0] = 3; u[1] = -2.5; u[2] = 3; u[3] = 0.25; u[4] = -2.5; u[5] = p;\n"
        u"for (var i = 0; i < 5; i++) {\nif (u[i] == u[i + 1]) s = s + 1;\nif (u[i] != u[5 - i]) s = s + 10;\n"
        u"if (u[i] < u[i + 1]) s = s + 100;\nif (u[i] <= u[4]) s = s + 1000;\nif (u[i] > a[i]) k = k + 1;\n"
        u"if (u[i + 1] >= a[5 - i]) k = k + 10;\n}\nreturn s + k; }",
        u"function Run(p) { var u[5]; u[0] = 4; u[1] = 1 == 1; u[2] = 2; u[3] = \"2\"; u[4] = 1;\n"
        u"for (var i = 0; i < 6; i++) {\nif (u[i] > u[::GetRemainder(i + 1, 5)]) s = s + 1;\nelse s = s + 10;\n"
        u"k = k + 1;\n}\nreturn s; }",
        u"function Run(p) { var u[4]; u[0] = 5; u[1] = 6; u[3] = 7;\nfor (var i = 0; i < 4; i++) {\n"
        u"if (u[i] < u[3] && u[i - 0.5] <= u[3 - i]) s = s + 1;\nelse if (u[i] == u[i] || a[i] > u[i]) s = s + 10;\n"
        u"k = k + 1;\n}\nreturn s; }",
        u"function Run(p) { var u[6]; u[0] = 9; u[1] = 2; u[2] = 7; u[3] = 2; u[4] = -1; u[5] = 5;\n"
        u"for (var i = 0; i < 5; i++) {\nfor (var q = 0; q < 5 - i; q++) {\n"
        u"if (u[q] >= u[q + 1]) { var w = u[q]; u[q] = u[q + 1]; u[q + 1] = w; }\n}\n}\n"
        u"for (var j = 0; j < 6; j++) {\nif (u[j] <= u[j - p]) s = s + 1;\n}\nreturn u; }",
    };
    for (const char16_t* body : cases) ExpectSameWithFilledArray(body);
}

// A name that the rounds write only by copying elements into it and read only as their tests and
// switches meet its text, whose copies the rounds may leave to their end: what the name holds
// where the rounds end (a break, a check that fails after the copy, a test that meets a number or a
// bool copied, the end of the loop), the name met before its first copy of a run (an array, a
// number), copies in two branches, an array copied from that the loop writes, an inner loop entered
// again, a name read otherwise too, a loop of copies that nothing meets.
TEST(NumberLoop, NamesOnlyMetBetweenTheirCopies) {
    const char16_t* const cases[] = {
        u"function Run(p) { var st[4]; s = 0; st[0] = \"auto\"; st[1] = \"manual mode\"; st[2] = \"off\";\n"
        u"st[3] = \"\";\nvar m = \"t\";\nfor (var i = 0; i < 14; i++) {\nm = st[::GetRemainder(i, 4)];\n"
        u"var level = ::GetRemainder(i, 7);\nif (m == \"auto\" && level > 2) s = s + 1;\n"
        u"else if (m == \"manual mode\" || level < 2) s = s + 10;\nelse s = s + 100;\n"
        u"k = 1 / (i - 9 - p);\n}\nx = m;\nreturn s; }",
        u"function Run(p) { var st[3]; s = 0; st[0] = \"on\"; st[1] = 5; st[2] = p > 2;\nvar m = b;\n"
        u"for (var i = 0; i < 9; i++) {\nif (m == \"on\") s = s + 1;\nm = st[::GetRemainder(i + p, 3)];\n"
        u"s = s + 10;\n}\nx = m;\nreturn s; }",
        u"function Run(p) { var st[3]; var g[2, 2]; s = 0; st[0] = \"left\"; st[1] = \"right side\";\n"
        u"st[2] = \"up\"; g[0, 0] = \"up\"; g[1, 1] = \"right side\";\nx = 4;\nfor (var i = 0; i < 12; i++) {\n"
        u"if (i > 5) x = g[::GetRemainder(i, 2), ::GetRemainder(i, 2)];\nelse x = st[::GetRemainder(i, 3)];\n"
        u"if (x != \"up\") s = s + 1;\nif (x < \"right\") s = s + 10;\nif (i == 10 + p) break;\n}\nreturn s; }",
        u"function Run(p) { var st[3]; s = 0; st[0] = \"on\"; st[1] = \"off\"; st[2] = \"longer text\";\n"
        u"var m = \"t\";\nfor (var i = 0; i < 3; i++) {\nm = st[::GetRemainder(i + p, 3)];\n"
        u"if (m == \"off\") s = s + 1;\nst[::GetRemainder(i + p, 3)] = i;\n}\nx = m;\nreturn s; }",
        u"function Run(p) { var st[3]; s = 0; st[0] = \"on\"; st[1] = \"off\"; st[2] = \"longer text\";\n"
        u"var m = \"t\";\nfor (var r = 0; r < 4; r++) {\nif (r == 2) st[1] = r;\nfor (var i = 0; i < 5; i++) {\n"
        u"m = st[::GetRemainder(i + r, 3)];\nswitch (m) {\ncase \"on\": s = s + 1; break;\n"
        u"case \"longer text\": s = s + 10; break;\ndefault: s = s + 100;\n}\nif (m != \"on\") k = k + 1;\n}\n"
        u"x = m;\n}\nreturn s; }",
        u"function Run(p) { var st[3]; s = 0; st[0] = \"on\"; st[1] = \"off\"; st[2] = \"longer text\";\n"
        u"var m = \"t\";\nfor (var i = 0; i < 9; i++) {\nm = st[::GetRemainder(i, 3)];\n"
        u"if (m == \"off\") s = s + 1;\nt = m;\n}\nx = m;\nreturn t + s; }",
        u"function Run(p) { var st[3]; st[0] = \"on\"; st[1] = \"off\"; st[2] = \"longer text\";\n"
        u"var m = 1;\nfor (var i = 0; i < 8 + p; i++) {\nm = st[::GetRemainder(i, 3)];\nk = k + 1;\n}\n"
        u"x = m;\nreturn k; }",
    };
    for (const char16_t* body : cases) ExpectSameWithFilledArray(body);
}

// An inner loop runs again for each round of the loop around it and for each call of its
// function: its second run may meet other values in its slots, names that hold other kinds by
// now, other calls or another depth, switches and chains, and must still leave what the walk
// leaves.
TEST(NumberLoop, InnerLoopsRunAgainOverWhatChanged) {
    const char16_t* const cases[] = {
        // A name read that becomes a text, an array, a bool and a number again between runs.
        u"var x = 1;\nvar s = 0;\nvar t = \"t\";\nvar b[2];\nfunction Run(p) { s = 0; x = p;\n"
        u"for (var r = 0; r < 6; r++) {\nfor (var j = 0; j < 3; j++) {\ns = s + x * j;\n}\n"
        u"if (r == 1) x = t;\nif (r == 2) x = b;\nif (r == 3) x = r > 2;\nif (r == 4) x = 7;\n}\nreturn s; }",
        // A name written that becomes a text or an array between runs.
        u"var x = 1;\nvar s = 0;\nvar t = \"t\";\nvar b[2];\nfunction Run(p) { s = 0;\n"
        u"for (var r = 0; r < 5; r++) {\nfor (var j = 0; j < 3; j++) {\nx = j * p;\ns = s + x;\n}\n"
        u"if (r == 1) x = t;\nif (r == 3) x = b;\n}\nreturn s + x; }",
        // A local declared in the round around: a value of its own every round.
        u"var s = 0;\nfunction Run(p) { s = 0;\nfor (var r = 0; r < 4; r++) {\nvar d = r * p;\n"
        u"for (var j = 0; j < 3; j++) {\nd = d + j;\ns = s + d;\n}\n}\nreturn s; }",
        // A function's loop over its parameter and local, called with a number, a text, a bool
        // and numbers again: the frame's values are made again, often where the last ones were.
        u"var s = 0;\nfunction Sum(n, v) { var q = v;\nfor (var j = 0; j < n; j++) {\nq = q + j;\n}\nreturn q; }\n"
        u"function Run(p) { s = Sum(3, p) + Sum(4, 2);\nvar u = Sum(2, \"t\");\nvar w = Sum(2, 1 == 1);\n"
        u"return s + Sum(3, 5) + u + w; }",
        // A by-reference parameter bound to an object variable, an element, a local, a text.
        u"var s = 1;\nvar x = \"t\";\nvar a[4];\nfunction Add(&w, n) {\nfor (var j = 0; j < n; j++) {\n"
        u"w = w + j;\n}\n}\nfunction Run(p) { var v = p;\nAdd(s, 3); Add(a[1], 2); Add(v, 4); Add(s, 2);"
        u" Add(x, 2); Add(a[2], 3);\nreturn s + v + a[1] + a[2] + x; }",
        // A local only stored into (its one slot in the loop is the store's), entered again by a
        // call made after the loop, while the caller's local lives on.
        u"function Deep(d) { var q = 0;\nfor (var j = 0; j < 3; j++) {\nq = j * 2 + d;\n}\n"
        u"var r = 0;\nif (d > 0) r = Deep(d - 1);\nreturn q * 10 + r; }\nfunction Run(p) { return Deep(3 + p); }",
        // An array read and written by element whose elements and size change between runs.
        u"var a[4];\nvar s = 0;\nvar t = \"t\";\nfunction Run(p) { s = 0;\nfor (var r = 0; r < 5; r++) {\n"
        u"for (var j = 0; j < 4; j++) {\na[j] = a[j] + j;\ns = s + a[j];\n}\nif (r == 1) a[2] = t;\n"
        u"if (r == 2) a[2] = 0;\nif (r == 3) a = 5;\n}\nreturn s; }",
        // A call whose arguments change kind and whose divisor becomes 0 between runs.
        u"var s = 0;\nvar m = 7;\nfunction Run(p) { s = 0; m = 7;\nfor (var r = 0; r < 5; r++) {\n"
        u"for (var j = 0; j < 4; j++) {\ns = s + ::GetRemainder(j * p + r, m);\n}\n"
        u"if (r == 1) m = 0;\nif (r == 2) m = \"3\";\nif (r == 3) m = 5;\n}\nreturn s; }",
        // The same loop run deeper and deeper, its call past the depth the calls run at.
        u"var s = 0;\nfunction Down(d) {\nfor (var j = 0; j < 2; j++) {\ns = s + ::GetRemainder(j + d, 3);\n}\n"
        u"if (d > 0) return Down(d - 1);\nreturn s; }\nfunction Run(p) { s = 0; return Down(195 + p); }",
        // Chains and switches in an inner loop whose names change kind between runs.
        u"var x = 1;\nvar s = 0;\nvar k = 0;\nvar t = \"t\";\nfunction Run(p) { s = 0;\n"
        u"for (var r = 0; r < 5; r++) {\nfor (var j = 0; j < 4; j++) {\nif (j < x) s = s + 1;\nelse s = s + 10;\n"
        u"switch (k) {\ncase 0: s = s + 100; break;\ncase \"t\": s = s + 1000; break;\ndefault: s = s - 1;\n}\n}\n"
        u"if (r == 1) x = t;\nif (r == 2) k = t;\nif (r == 3) { x = 2; k = 1; }\n}\nreturn s; }",
        // A branch's condition met in the first run and not in the second, which keeps the
        // result of its last run.
        u"var s = 0;\nvar k = 0;\nvar x = 5;\nfunction Run(p) { s = 0; k = 0; x = 5;\nfor (var r = 0; r < 3; r++) {\n"
        u"for (var j = 0; j < 4; j++) {\nif (j < k) s = s + 1;\nelse if (x) s = s + 2;\n}\nx = 7; k = 9;\n}\n"
        u"return s; }",
        // Names stored and read, set anew between runs (numbers, a text, a bool) while the loop
        // runs again as it was built, and names only read that change the same way.
        u"var s = 0;\nvar x = 1;\nfunction Run(p) { s = 0;\nfor (var r = 0; r < 6; r++) {\nvar u = r;\n"
        u"var w = p;\nfor (var j = 0; j < 5; j++) {\nvar v = u + w;\nu = w;\nw = ::GetRemainder(v, 7) + x;\n}\n"
        u"s = s + w;\nif (r == 2) x = 1 == 1;\nif (r == 3) x = \"2\";\nif (r == 4) x = 3;\n}\nreturn s; }",
        // A while loop run again after it ended by break and by its condition.
        u"var s = 0;\nfunction Run(p) { s = 0;\nfor (var r = 0; r < 4; r++) {\nvar j = 0;\n"
        u"while (j < 5) {\nj++;\ns = s + j;\nif (s > 20 + r * p) break;\n}\n}\nreturn s; }",
    };
    for (const char16_t* script : cases) {
        ExpectSameAsTheWalk(String(script), [](World& world) { return world.Run() + KeptResults(world); });
    }
}

// An inner loop entered again takes the parts it kept while their statements give the same
// programs and results: a branch first taken in a later run, whose statement then has a program;
// a run that hands back where a check fails, with the walk's results left for the next run; a
// condition over a name that is a bool in some runs, which only the checked rounds take; a run of
// the same loop that a hand-back's walk begins while the first is under way; a loop of a function
// whose local is a text in one call.
TEST(NumberLoop, InnerLoopsEnteredAgainTakeTheirParts) {
    const char16_t* const cases[] = {
        u"var s = 0;\nfunction Run(p) { s = 0;\nfor (var r = 0; r < 5; r++) {\nfor (var j = 0; j < 4; j++) {\n"
        u"s = s + j;\nif (r > 1) s = s + r * p;\n}\n}\nreturn s; }",
        u"var s = 0;\nvar x = 0;\nfunction Run(p) { s = 0;\nfor (var r = 0; r < 5; r++) {\n"
        u"for (var j = 0; j < 4; j++) {\nx = 12 / (j - r);\ns = s + x * p;\n}\n}\nreturn s + x; }",
        u"var s = 0;\nvar m = 3;\nfunction Run(p) { s = 0; m = 3;\nfor (var r = 0; r < 6; r++) {\nvar j = 0;\n"
        u"while (j < m) {\nj = j + 1;\ns = s + j * p;\n}\nif (r == 1) m = 1 == 1;\nif (r == 3) m = 4;\n}\nreturn s; }",
        u"var s = 0;\nfunction Deep(d) { var q = d;\nfor (var j = 0; j < 3; j++) {\nq = q + j;\n"
        u"if (j == 1) { if (d > 0) q = q + Deep(d - 1); }\n}\nreturn q; }\nfunction Run(p) { s = Deep(2 + p);\n"
        u"return s + Deep(1) + Deep(3); }",
        u"var s = 0;\nfunction Sum(n, v) { var q = v;\nfor (var j = 0; j < n; j++) {\nq = q + j;\n}\nreturn q; }\n"
        u"function Run(p) { s = 0;\nfor (var r = 0; r < 4; r++) {\ns = s + Sum(3, r * p);\n}\n"
        u"var u = Sum(2, \"t\");\nreturn s + Sum(2, 1) + u; }",
    };
    for (const char16_t* script : cases) {
        ExpectSameAsTheWalk(String(script), [](World& world) { return world.Run() + KeptResults(world); });
    }
}

// The inits of a loop entered again, run by their programs in place: a declaration or an
// assignment whose source becomes a text, an array, a bool or a failed division between entries
// (its own run then makes it), one declaring the loop's name afresh after the body made it a text,
// and a loop entered at the nesting limit.
TEST(NumberLoop, InitsOfLoopsEnteredAgain) {
    const char16_t* const cases[] = {
        u"var x = 1;\nvar s = 0;\nvar t = \"t\";\nvar b[2];\nfunction Run(p) { s = 0; x = p;\n"
        u"for (var r = 0; r < 6; r++) {\nfor (var j = x + 0; j < 3; j++) {\ns = s + j;\n}\n"
        u"if (r == 1) x = t;\nif (r == 2) x = b;\nif (r == 3) x = r > 2;\nif (r == 4) x = 1;\n}\nreturn s + x; }",
        u"var x = 1;\nvar s = 0;\nvar j = 0;\nfunction Run(p) { s = 0;\n"
        u"for (var r = 0; r < 5; r++) {\nfor (j = 4 / (r - 2); j < 3; j++) {\ns = s + j * p;\n}\n}\nreturn s + j; }",
        u"var s = 0;\nvar t = \"t\";\nfunction Run(p) { s = 0;\n"
        u"for (var r = 0; r < 4; r++) {\nfor (var j = r * p, k = 2; j < 3; j++) {\ns = s + j + k;\n"
        u"if (j == 2) j = t;\n}\n}\nreturn s; }",
        u"var s = 0;\nfunction Deep(n) { if (n > 0) return Deep(n - 1);\nvar q = 0;\n"
        u"for (var r = 0; r < 3; r++) {\nfor (var j = r; j < 3; j++) {\nq = q + j;\n}\n}\nreturn q; }\n"
        u"function Run(p) { s = Deep(195 + p) + Deep(197) + Deep(199);\nreturn s; }",
    };
    for (const char16_t* script : cases) {
        ExpectSameInEveryMode(String(script));
    }
}

// Elements read and stored by two positions, of arrays whose sizes the rounds take as each run
// begins: positions past a size, below 0, fractional and NaN part-way; arrays of one and of three
// dimensions; an array given other sizes, or a text, between runs and inside the rounds (assigned
// or copied from an element); texts and elements copied between such arrays; elements of other
// kinds where numbers are read.
TEST(NumberLoop, ElementsByTwoPositions) {
    // A read that meets none leaves none in its name, so each loop that comes to one writes a
    // name of its own.
    const char16_t* const cases[] = {
        // Positions past a size (the second past its size but inside the elements), below 0,
        // fractional and NaN, each in a later round; a store past a size.
        u"var x = 0;\nvar y = 0;\nvar s = 0;\nvar k = 0;\nvar g[3, 4];\n"
        u"function Run(p) { var z = 0; s = 0; k = 0;\nfor (var f = 0; f < 12; f++) g[f / 4, ::GetRemainder(f, 4)] = "
        u"f;\n"
        u"for (var i = 0; i < 30; i++) {\n"
        u"g[::GetRemainder(i, 3), ::GetRemainder(i, 4)] = i * p + 1;\n"
        u"s = s + g[::GetRemainder(i, 3), ::GetRemainder(i + 1, 4)];\n}\n"
        u"for (var j = 0; j < 40; j++) {\nx = g[::GetRemainder(j, 2), 0.5 + j / 8];\n}\n"
        u"for (var n = 0; n < 30; n++) {\nk = k + g[2, ::GetRemainder(n, 4)];\nif (n == 20) z = z / z;\n"
        u"k = k + g[1 + z, 1];\n}\nfor (var m = 0; m < 30; m++) {\ny = g[9 - m, 2];\n}\n"
        u"for (var q = 0; q < 40; q++) {\ng[::GetRemainder(q, 2), q / 8] = q;\n}\n"
        u"return s + g[2, 3] * 1000 + g[1, 0] * 100 + g[0, 1]; }",
        // Arrays of one and of three dimensions read and written by two positions.
        u"var y = 0;\nvar s = 0;\nvar v[5];\nvar w[2, 2, 2];\nfunction Run(p) { s = 0; v[1] = 4; w[1, 1, 1] = 5;\n"
        u"for (var i = 0; i < 30; i++) {\ns = s + v[::GetRemainder(i, 5), 9];\nv[::GetRemainder(i, 5), i] = i;\n}\n"
        u"for (var j = 0; j < 20; j++) {\ny = w[1, 1];\n}\nreturn s + v[4]; }",
        // Other sizes and a text between runs of the inner loop.
        u"var x = 0;\nvar y = 0;\nvar s = 0;\nvar g[3, 4];\nvar h[4, 3];\nvar t = \"t\";\nfunction Run(p) { s = 0;\n"
        u"for (var f = 0; f < 12; f++) g[f / 4, ::GetRemainder(f, 4)] = f;\n"
        u"for (var e = 0; e < 12; e++) h[e / 3, ::GetRemainder(e, 3)] = e * 10;\nvar q = g;\n"
        u"for (var r = 0; r < 5; r++) {\nfor (var j = 0; j < 30; j++) {\nq[::GetRemainder(j, 3), 1] = j + r;\n"
        u"x = q[::GetRemainder(j, 3), 1] + q[2, ::GetRemainder(j, 2)];\n"
        u"y = y + q[::GetRemainder(j, 3), ::GetRemainder(j, 2)] * (j + 1);\n}\nif (r != 3) s = s + x + y;\ny = 0;\n"
        u"if (r == 1) q = h;\nif (r == 2) q = t;\nif (r == 3) q = g;\n}\nreturn s; }",
        // A text, another array and an element assigned to the array inside the rounds.
        u"var x = 0;\nvar y = 0;\nvar s = 0;\nvar k = 0;\nvar g[3, 4];\nvar h[4, 2];\nvar st[2];\nvar t = \"t\";\n"
        u"function Run(p) { s = 0; st[0] = \"u\"; st[1] = 7;\nfor (var f = 0; f < 12; f++) g[f / 4, ::GetRemainder(f, "
        u"4)] = f;\n"
        u"for (var e = 0; e < 8; e++) h[e / 2, ::GetRemainder(e, 2)] = e + p;\nvar q = g;\n"
        u"for (var i = 0; i < 30; i++) {\nq[1, ::GetRemainder(i, 4)] = i;\nx = q[1, ::GetRemainder(i + 1, 4)];\n"
        u"if (i == 20) q = t;\n}\nq = g;\nfor (var n = 0; n < 30; n++) {\nq[1, ::GetRemainder(n, 4)] = n;\n"
        u"y = q[1, ::GetRemainder(n + 1, 4)];\nif (n == 20) q = h;\n}\ns = q[1, 1] + q[3, 0];\nq = g;\n"
        u"for (var j = 0; j < 30; j++) {\nq[2, ::GetRemainder(j, 4)] = j;\nk = q[2, ::GetRemainder(j + 1, 4)];\n"
        u"if (j == 20) q = st[::GetRemainder(j, 2)];\n}\nreturn s + h[3, 1] + h[1, 1]; }",
        // Elements and texts copied between arrays of two dimensions, and into a name.
        u"var x = 0;\nvar s = 0;\nvar g[3, 4];\nvar h[4, 3];\nvar m = \"\";\nfunction Run(p) { s = 0; h[1, 2] = "
        u"\"x\";\n"
        u"h[3, 0] = 1 == 1; h[0, 1] = 4;\nfor (var i = 0; i < 30; i++) {\n"
        u"g[::GetRemainder(i, 3), ::GetRemainder(i, 4)] = h[::GetRemainder(i, 4), ::GetRemainder(i, 3)];\n"
        u"m = h[::GetRemainder(i + p, 4), ::GetRemainder(i, 3)];\nif (m == \"x\") s = s + 1;\n}\n"
        u"x = m;\nreturn g[2, 1]; }",
        // Numbers read by two positions where some elements hold a text, a bool or nothing, met
        // in a later round of a loop entered again.
        u"var x = 0;\nvar s = 0;\nvar k = 0;\nvar g[3, 4];\nfunction Run(p) { s = 0; k = 0;\n"
        u"for (var f = 0; f < 12; f++) g[f / 4, ::GetRemainder(f, 4)] = f;\n"
        u"for (var r = 0; r < 4; r++) {\nfor (var i = 0; i < 12; i++) {\n"
        u"x = g[i / 4, ::GetRemainder(i, 4)] * 2;\nk = k + g[::GetRemainder(i, 3), i / 3];\n"
        u"if (g[i / 4, ::GetRemainder(i, 4)] == 0) k = k + 100;\n}\ns = s + x;\n"
        u"if (r == 0) g[2, 1] = \"x7\";\nif (r == 1) g[1, 3] = 1 == 1;\nif (r == 2) g[0, 2] = g;\n}\n"
        u"return s + k; }",
    };
    for (const char16_t* script : cases) ExpectSameInEveryMode(String(script));
}

// A statement keeps the number it wrote or read as its result, and a later statement of the round
// writes that number again: the result is the one its own last run left, in rounds with and
// without branches, at the end of the loop and where a later statement hands the rounds back.
TEST(NumberLoop, KeptResultsOfNumbersALaterStatementWrites) {
    const char16_t* const loops[] = {
        // The condition's copy of a name the body counts down.
        u"while (k) {\nk--;\nx = k * 2;\nx = x + s;\ns = s + 1;\n}",
        // A copy of the counter, doubled by the next statement; the step writes the counter.
        u"for (i = 0; i < 5; i++) {\ns = i;\ns = s * 2;\nx = i;\n}",
        // The same beside a branch that writes it too.
        u"while (i < 6) {\ni++;\nx = i;\nif (x > 2) x = x + 10;\nelse s = x;\n}",
        // A division by zero after it hands the round back at its fourth run.
        u"while (i < 6) {\ni++;\nx = i * 3;\nx = x / (i - 4);\n}",
        u"while (i < 6) {\ni++;\nx = i * 3;\nif (i > 1) x = x / (i - 4);\n}",
    };
    for (const char16_t* loop : loops) {
        const String script = u"var x = 0;\nvar s = 0;\nfunction Run(p) { var k = 4 + p; var i = 0; s = 0;\n" +
                              String(loop) + u"\nreturn x + s; }";
        ExpectSameAsTheWalk(script, [](World& world) { return world.Run() + KeptResults(world); });
    }
}

// A loop's condition of one comparison begins each round of the rounds in place, without branches
// in the body: each comparison, over a name that turns -0 or NaN part-way (infinity less infinity,
// from an element), a for loop's, one met at once, and bodies that hand back at a division by
// zero, in a later round and in the first; the results the conditions and statements keep as well.
TEST(NumberLoop, ConditionsOfOneComparisonBeginEachRound) {
    const char16_t* const loops[] = {
        // Each comparison, ended by the NaN.
        u"while (y < 9) {\ny = y + a[k];\nk = k + 1;\n}",
        u"while (y <= 5) {\ny = y + a[k];\nk = k + 1;\n}",
        u"while (y > lo) {\ny = y - a[k];\nk = k + 1;\n}",
        u"while (y >= lo) {\ny = y - a[k];\nk = k + 1;\n}",
        u"while (y == y) {\ny = y + a[k];\nk = k + 1;\n}",
        u"while (k != 6) {\ny = y + a[k];\nk = k + 1;\n}",
        // -0 against 0.
        u"y = z;\nwhile (y == 0) {\ny = y + a[k];\nk = k + 1;\n}",
        u"y = z;\nwhile (y != 0) {\nk = k + 1;\n}",
        u"for (k = 0; k <= 5; k++) {\ny = y * 2 + a[k];\n}",
        u"while (k < 6) {\nk = k + 1;\ny = 12 / (k - 3);\n}",
        u"k = 3;\nwhile (k < 6) {\ny = 12 / (k - 3);\nk = k + 1;\n}",
    };
    for (const char16_t* loop : loops) {
        const String script =
            u"var y = 0;\nvar k = 0;\nvar a[8];\nfunction Run(p) { var g = 1000000000000000000000; var z = -0; var lo "
            u"= -5;\n"
            u"g = g * g * g * g * g * g * g * g * g * g * g * g * g * g * g * g;\n"
            u"a[0] = z; a[1] = 1; a[2] = z; a[3] = p; a[4] = g - g; a[5] = 1; a[6] = 2; a[7] = 3;\ny = 0; k = 0;\n" +
            String(loop) + u"\nreturn y + k; }";
        ExpectSameAsTheWalk(script, [](World& world) { return world.Run() + KeptResults(world); });
    }
}

// Rounds in place built again for a loop (after a hand-back, for a later run) whose calls take an
// operation's result as their argument, laid out otherwise than in the build before: positions of
// element copies worked out by such calls, with names given elements of texts and none, tests of
// two parts over them, an inner loop run again after its array became one text, a while loop
// run again over an array it writes, selecting a text past the inline length.
TEST(NumberLoop, CallsOverOperationsInRoundsBuiltAgain) {
    const char16_t* const cases[] = {
        u"function Run(p) { var st[5]; st[0] = \"c\"; st[1] = 3;\nvar m = \"t\";\nvar n = \"t\";\n"
        u"for (var i = 0; i < 8; i++) {\nn = st[::GetRemainder(i + 3, 5)];\n"
        u"if (m >= \"b\" && i > 3) s = s + 1;\nm = st[::GetRemainder(i * 2, 5)];\n}\nx = m;\nreturn s; }",
        u"function Run(p) { var st[5];\nst[3] = 3;\nvar m = 1 == 0;\nvar n = \"b\";\n"
        u"for (var r = 0; r < 3; r++) {\nfor (var i = 0; i < 4; i++) {\nm = st[i - 3];\n"
        u"if (m >= \"a\") s = s + 74;\nn = st[::GetRemainder(i + p, 5)];\nn = st[::GetRemainder(i + 1, 5)];\n}\n"
        u"if (r == 1) st = \"c\";\n}\ny = n;\nreturn s; }",
        u"function Run(p) { var st[5];\nst[0] = \"a long text past the inline\";\nst[1] = \"b\";\nst[3] = \"a\";\n"
        u"var m = 1 == 0;\nfor (var r = 0; r < 3; r++) {\nvar i = 0;\nwhile (m != \"b\" || i < 3) {\ni = i + 1;\n"
        u"if (i > 9) break;\nm = st[::GetRemainder(i * p, 5)];\nswitch (m) {\n"
        u"case \"a long text past the inline\": s = s + 347; break;\n}\n"
        u"if (m != \"b\" && i > 2) s = s + 645;\nst[::GetRemainder(i * p, 5)] = 3;\n}\n"
        u"if (r == 0) st[1] = \"a\";\n}\nreturn s; }",
    };
    for (const char16_t* body : cases) ExpectSameWithFilledArray(body);
}

}  // namespace
