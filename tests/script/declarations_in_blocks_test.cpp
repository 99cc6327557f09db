// Declarations inside loop bodies and branches, which the walk of a block runs inline once their
// initializer's executer is made: every round after the first must give the values, the debugger
// stops and the reports of the first, with and without an initializer, into numbers, texts and
// the results of calls, and when an initializer fails in a later round.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine_test_support.h"
#include "script/script_object.h"
#include "scriptobj_test_support.h"

namespace {

using platform::String;
using scriptobj_test::FakeDialog;
using scriptobj_test::FakeOpener;

using World = engine_test::OneFormWorld;

// Lines count from 0. Line 1 holds the loop, line 2 the declarations of its body.
constexpr const char16_t* kLoop =
    u"function Tw(k) { if (k > 5) return \"big\"; return \"small\"; }\n"
    u"function Run() { var s = 0; var w = \"\"; for (var i = 0; i < 4; i++) {\n"
    u"var t = s + i; var u; var v = Tw(t);\n"
    u"s = t + 1 + u; w = w + v; }\n"
    u"return w; }";

// The same declarations in the branches of an if chain and in a switch's cases.
constexpr const char16_t* kBranches =
    u"function Run() { var s = 0; for (var i = 0; i < 5; i++) {\n"
    u"if (i < 2) { var a = i * 10; s = s + a; } else if (i == 3) { var b = 1000; s = s + b; }\n"
    u"else { switch (i) { case 2: { var near = i + 100; s = s + near; } break; default: { var none; s = s + none + 7; "
    u"} } }\n"
    u"}\nreturn s; }";

// An initializer that fails in the third round: the loop stops there, with the report of the
// first failure.
constexpr const char16_t* kFailing =
    u"function Pick(k) { if (k == 2) return Missing(k); return k; }\n"
    u"function Run() { var s = 0; for (var i = 0; i < 4; i++) {\n"
    u"var t = Pick(i);\n"
    u"s = s + t; }\n"
    u"return s; }";

// A function's declarations run again in its own recursive calls: the language has no call
// frames, so each call overwrites the values the calls below it read after their return.
constexpr const char16_t* kRecursive =
    u"function Down(n) { var m = n - 1; if (n <= 0) return 0; var r = Down(m); return r + n * 10 + m; }\n"
    u"function Run() { var s = 0; for (var i = 0; i < 3; i++) {\n"
    u"var t = Down(i + 2); s = s * 100 + t; }\n"
    u"return s; }";

TEST(DeclarationsInBlocks, LaterRoundsGiveTheValuesStopsAndReportsOfTheFirst) {
    struct Case {
        const char16_t* script;
        int32_t breakpoint;  // -1: none
        std::deque<int32_t> answers;
        std::string expected;
    };
    const Case cases[] = {
        {kLoop, -1, {}, "\"smallsmallsmallbig\"\n\"smallsmallsmallbig\"\n"},
        {kBranches, -1, {}, "1119\n1119\n"},
        // A breakpoint on the body's declarations stops every round; run goes on to the next.
        {kLoop,
         2,
         {0, 0, 0, 0, 0, 0, 0, 0},
         "\"smallsmallsmallbig\"\n\"smallsmallsmallbig\"\nroot:2 root:2 root:2 root:2 root:2 root:2 root:2 root:2 "},
        // Single steps from there: each line of the body in turn.
        {kLoop,
         2,
         {1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
         "\"smallsmallsmallbig\"\n\"smallsmallsmallbig\"\nroot:2 root:-1 root:2 root:3 root:1 root:2 root:-1 root:2 "
         "root:2 root:2 root:2 root:2 root:2 "},
        {kBranches,
         1,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "1119\n1119\nroot:1 root:1 root:1 root:1 root:1 root:1 root:1 root:1 root:1 root:1 "},
        {kRecursive, -1, {}, "-20304\n-20304\n"},
        {kRecursive, 2, {0, 0, 0, 0, 0, 0}, "-20304\n-20304\nroot:2 root:2 root:2 root:2 root:2 root:2 "},
        {kFailing,
         -1,
         {},
         "failed\nfailed\nRuntime Error|ClassId : Form\nName : root\nLine : 1\n\nUnable to Resolve Identifier "
         "main.Missing\nRuntime Error|ClassId : Form\nName : root\nLine : 1\n\nFunction execution stops for "
         "Missing\nRuntime Error|ClassId : Form\nName : root\nLine : 3\n\nFunction execution stops for Pick\nRuntime "
         "Error|ClassId : Form\nName : root\nLine : 1\n\nUnable to Resolve Identifier main.Missing\nRuntime "
         "Error|ClassId : Form\nName : root\nLine : 1\n\nFunction execution stops for Missing\nRuntime Error|ClassId : "
         "Form\nName : root\nLine : 3\n\nFunction execution stops for Pick\n"},
        {kFailing,
         2,
         {0, 0, 0, 0, 0, 0},
         "failed\nfailed\nRuntime Error|ClassId : Form\nName : root\nLine : 1\n\nUnable to Resolve Identifier "
         "main.Missing\nRuntime Error|ClassId : Form\nName : root\nLine : 1\n\nFunction execution stops for "
         "Missing\nRuntime Error|ClassId : Form\nName : root\nLine : 3\n\nFunction execution stops for Pick\nRuntime "
         "Error|ClassId : Form\nName : root\nLine : 1\n\nUnable to Resolve Identifier main.Missing\nRuntime "
         "Error|ClassId : Form\nName : root\nLine : 1\n\nFunction execution stops for Missing\nRuntime Error|ClassId : "
         "Form\nName : root\nLine : 3\n\nFunction execution stops for Pick\nroot:2 root:2 root:2 root:2 root:2 "
         "root:2 "},
    };
    for (const Case& c : cases) {
        World world(c.script);
        FakeDialog dialog;
        FakeOpener opener(&dialog);
        world.impl->GetDebugger()->SetOpener(&opener);
        if (c.breakpoint >= 0)
            world.impl->FindScript(world.main)->GetDebuggerCallback()->SetBreakpoint(world.main, c.breakpoint);
        dialog.m_answers = c.answers;
        std::string out = world.Run();
        for (const std::string& stop : dialog.m_stops) out += stop + " ";
        world.impl->GetDebugger()->SetDebugger(nullptr);
        EXPECT_EQ(out, c.expected) << c.breakpoint << String(c.script).ToUtf8();
    }
}

}  // namespace
