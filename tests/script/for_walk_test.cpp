// For loops that run past the rounds in which they try their number programs, so that the rest
// of their rounds are the plain walk: bodies with calls and texts (never number programs), and
// bodies of numbers, each ended every way a loop can end. The result, the reports with their
// lines and the execution counter must stay what they are, with the number loops on and off.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine_test_support.h"
#include "script/loop_part_in_place.h"
#include "script/number_loop.h"
#include "script/script_object.h"

namespace {

using engine_test::Obj;
using platform::String;

// proj > main; Run(p) of main's script is called once with p = 3.
std::string RunOnce(std::u16string_view mainScript) {
    engine_test::EngineWorld world;
    auto* proj = new Obj(&world.engine, u"Root", u"proj", &world.log);
    auto* main = new Obj(&world.engine, u"Form", u"main", &world.log);
    main->SetEventScript(mainScript);
    proj->AddChild(main);
    world.Start(proj);
    std::string out;
    if (world.started) {
        CNValue p(3.0);
        CNValue::ArgumentList list{&p};
        CNValue result;
        out = world.impl->CallEventWithResult(main, u"Run", list, result)
                  ? result.ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8()
                  : "failed";
        out += " counter " + std::to_string(world.impl->GetStepState()->executionCounter);
    } else {
        out = "not started";
    }
    for (const std::string& report : world.sink.m_reports) out += "\n" + report;
    return out;
}

struct Case {
    const char16_t* script;
    const char* expected;  // the result, the counter and the reports, with the number loops off
};

// Add(a, b) and a text t at object level; every loop runs well past its number attempts.
#define PRELUDE u"var t = \"\";\nfunction Add(a, b) { return a + b; }\n"

const Case kCases[] = {
    // Calls in the body: to the end of the condition, then the step counts on.
    {PRELUDE u"function Run(p) { var s = 0; var i;\nfor (i = 1; i <= 20; i++) {\ns = Add(s, i);\n}\n"
             u"return s * 100 + i; }",
     "21021 counter 41"},
    // Continue and break in later rounds; the step still runs after a continue.
    {PRELUDE u"function Run(p) { var s = 0; var i;\nfor (i = 0; i < 50; i = i + 1) {\n"
             u"if (i == 3 || i == 6 || i == 11) continue;\ns = Add(s, i);\nif (i > 17) break;\n}\nreturn s * 100 + i; "
             u"}",
     "15118 counter 40"},
    // Return from the tenth round of a loop without condition.
    {PRELUDE u"function Run(p) { var i;\nfor (i = 0;; i++) {\nt = t + \"x\";\nif (i == 9) return t + i;\n}\n"
             u"return -1; }",
     "9 counter 12"},
    // A body statement that fails in round 8: the report's line.
    {PRELUDE u"function Run(p) { var i;\nfor (i = 0; i < 30; i++) {\nt = Add(t, \"y\");\n"
             u"if (i == 7) t = missing;\n}\nreturn t; }",
     "failed counter 18\n"
     "Runtime Error|ClassId : Form\n"
     "Name : main\n"
     "Line : 6\n"
     "\n"
     "Unable to Resolve Identifier missing"},
    // A body of one call that fails in round 9, each round's result unread: the loop ends there.
    {PRELUDE u"function Pick(v) { if (v == 8) return lost; return v; }\n"
             u"function Run(p) { var i;\nfor (i = 0; i < 30; i++)\nAdd(Pick(i), p);\nreturn i; }",
     "failed counter 28\n"
     "Runtime Error|ClassId : Form\n"
     "Name : main\n"
     "Line : 3\n"
     "\n"
     "Unable to Resolve Identifier lost\n"
     "Runtime Error|ClassId : Form\n"
     "Name : main\n"
     "Line : 6\n"
     "\n"
     "Function execution stops for Pick"},
    // The same call among other statements of a while loop's body.
    {PRELUDE u"function Pick(v) { if (v == 8) return lost; return v; }\n"
             u"function Run(p) { var i = 0;\nwhile (i < 30) {\nAdd(Pick(i), p);\ni++;\n}\nreturn i; }",
     "failed counter 28\n"
     "Runtime Error|ClassId : Form\n"
     "Name : main\n"
     "Line : 3\n"
     "\n"
     "Unable to Resolve Identifier lost\n"
     "Runtime Error|ClassId : Form\n"
     "Name : main\n"
     "Line : 6\n"
     "\n"
     "Function execution stops for Pick"},
    // A step that fails after round 7, and a condition that fails in round 9.
    {PRELUDE u"var k = 0;\nfunction Step(v) { if (v == 6) return gone; return v + 1; }\n"
             u"function Run(p) { var i;\nfor (i = 0; i < 30; i = Step(i)) {\nk = k + 1;\n}\nreturn i; }",
     "failed counter 16\n"
     "Runtime Error|ClassId : Form\n"
     "Name : main\n"
     "Line : 4\n"
     "\n"
     "Unable to Resolve Identifier gone\n"
     "Runtime Error|ClassId : Form\n"
     "Name : main\n"
     "Line : 6\n"
     "\n"
     "Function execution stops for Step"},
    {PRELUDE u"function Limit(v) { if (v == 8) return nothing; return 30; }\n"
             u"function Run(p) { var i;\nfor (i = 0; i < Limit(i); i++) {\nt = t + i;\n}\nreturn t; }",
     "failed counter 19\n"
     "Runtime Error|ClassId : Form\n"
     "Name : main\n"
     "Line : 3\n"
     "\n"
     "Unable to Resolve Identifier nothing\n"
     "Runtime Error|ClassId : Form\n"
     "Name : main\n"
     "Line : 5\n"
     "\n"
     "Function execution stops for Limit"},
    // Nested loops: the inner one starts its attempts again at each run.
    {PRELUDE u"function Run(p) { var s = 0; var i; var j;\nfor (i = 0; i < 7; i++) {\n"
             u"for (j = 0; j < 6; j++) {\ns = Add(s, j * p);\n}\n}\nreturn s; }",
     "315 counter 92"},
    // Nested while loops whose inner body holds a branch and a call: from its second run on, the
    // inner loop walks its rounds from the first; a break ends some runs.
    {PRELUDE u"function Run(p) { var s = 0; var i = 0; var j;\nwhile (i < 5) {\nj = 0;\n"
             u"while (j < i + 3) {\nif (j == 4) break;\ns = Add(s, j);\nj++;\n}\ni++;\n}\nreturn s; }",
     "27 counter 50"},
    // An inner loop whose first runs have no round, so its parts have not run yet.
    {PRELUDE u"function Run(p) { var n = 0; var i; var j;\nfor (i = 0; i < 6; i++) {\n"
             u"for (j = 0; j < i - 1; j++) {\nn = Add(n, j);\n}\n}\nreturn n; }",
     "10 counter 27"},
    // A body of a declaration and number statements around a call, whose slot turns into a
    // text after the attempts: the in-place runs hand the statement its own run.
    {PRELUDE u"function Run(p) { var s = 0; var y = 0; var i;\nfor (i = 0; i < 12; i++) {\nvar d = i + 1;\n"
             u"s = Add(s, d);\ny = y + d * p;\nif (i == 8) y = \"a\";\nif (i == 10) s = s + y;\n}\n"
             u"return s + y; }",
     "240 counter 27"},
    // A body of numbers that turns into a text after the attempts, and back.
    {PRELUDE u"function Run(p) { var x = 0; var i;\nfor (i = 0; i < 12; i++) {\nx = x + i;\n"
             u"if (i == 6) x = \"a\";\nif (i == 8) x = 1;\n}\nreturn x; }",
     "31 counter 15"},
    // If chains in the body whose branch turns a number into a text, which a later round meets
    // in a condition, and whose other branch divides by zero part-way.
    {PRELUDE u"function Run(p) { var s = 0; var x = 0; var i;\nfor (i = 0; i < 12; i++) {\n"
             u"if (i > 2) { x = x + i; if (i == 9) x = \"a\"; }\nelse { s = s + 1; x = 6 / (i - 1); }\n"
             u"if (i == 10) x = 5;\nelse if (x > 20) s = s + 2;\n}\nreturn s * 100 + x; }",
     "1116 counter 31"},
    // A while loop of chains nested in a block, with a break in a branch.
    {PRELUDE u"function Run(p) { var s = 0; var i = 0;\nwhile (i < 30) {\ni = i + 1;\n"
             u"{ if (i < 10) { if (i == 4) s = s * p; else s = s + 1; } else if (i > 25) break; }\n}\n"
             u"return s * 100 + i; }",
     "1426 counter 72"},
};

#undef PRELUDE

TEST(ForWalk, LoopsPastTheirNumberAttemptsLeaveWhatTheyLeft) {
    struct Restore {
        ~Restore() {
            script::NumberLoop::SetEnabled(true);
            script::LoopPartInPlace::SetEnabled(true);
        }
    } restore;
    for (const Case& c : kCases) {
        // The statements' own runs, then the number loops and the parts run in place, each alone.
        for (const auto& [numbers, inPlace] : {std::pair{false, false}, {true, true}, {true, false}, {false, true}}) {
            script::NumberLoop::SetEnabled(numbers);
            script::LoopPartInPlace::SetEnabled(inPlace);
            EXPECT_EQ(c.expected, RunOnce(c.script))
                << String(c.script).ToUtf8() << "\nnumber loops " << numbers << ", in place " << inPlace;
        }
    }
}

}  // namespace
