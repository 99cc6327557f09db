// The debugger's stops in loops whose rounds run the head in place ("i < n" and "i++" planned
// once for all the rounds), against the same loops with their condition and step run as
// statements: breakpoints at the head and in the body, single steps, steps over and out, and an
// attached dialog. The stops, the results and the reports must be the same.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine_test_support.h"
#include "script/loop_part_in_place.h"
#include "script/script_object.h"
#include "scriptobj_test_support.h"

namespace {

using platform::String;
using scriptobj_test::FakeDialog;
using scriptobj_test::FakeOpener;

using World = engine_test::OneFormWorld;

TEST(LoopHeadsDebugDiff, StopsAreThoseOfTheHeadsRunAsStatements) {
    struct Restore {
        ~Restore() { script::LoopPartInPlace::SetEnabled(true); }
    } restore;
    // Lines count from 0: line 2 holds the loop's head, line 3 the for loops' step or the while
    // loop's body; the calls keep the rounds off the number loops.
    const char16_t* const scripts[] = {
        u"function Add(u, v) { return u + v; }\nfunction Run() { var s = 0;\nfor (var i = 0; i < 7;\ni++) {\n"
        u"s = Add(s, i);\n}\nreturn s; }",
        u"function Add(u, v) { return u + v; }\nfunction Run() { var s = 0; var i = 0;\nwhile (i <= 6) {\n"
        u"s = Add(s, i); i++;\n}\nreturn s; }",
        u"function Add(u, v) { return u + v; }\nfunction Run() { var s = 0;\nfor (var i = 9; i < 20;\ni--) {\n"
        u"s = Add(s, i); if (s > 40) break;\n}\nreturn s; }",
        u"function Add(u, v) { return u + v; }\nfunction Run() { var s = 0; var i = 0;\nwhile (i <= 6) {\n"
        u"if (i < 2) s = s + 1; else if (i == 4) s = Add(s, 2); else s = Add(s, i); i++;\n}\nreturn s; }",
    };
    struct Case {
        int32_t line;
        std::deque<int32_t> answers;
    };
    const Case cases[] = {
        {2, {0, 0, 0, 0, 0, 0, 0, 0}},
        {3, {0, 0, 0, 0, 0, 0, 0, 0}},
        {3, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {2, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {3, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {3, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
        {3, {0, 0, 0, 0, 1, 1, 1, 1, 3, 0}},
        {-1, {}},
    };
    for (const char16_t* script : scripts) {
        for (const Case& c : cases) {
            std::string outs[2];
            for (const bool inPlace : {false, true}) {
                script::LoopPartInPlace::SetEnabled(inPlace);
                World world(script);
                FakeDialog dialog;
                FakeOpener opener(&dialog);
                world.impl->GetDebugger()->SetOpener(&opener);
                if (c.line >= 0) {
                    world.impl->FindScript(world.main)->GetDebuggerCallback()->SetBreakpoint(world.main, c.line);
                } else {
                    world.impl->OpenDebugger();
                }
                dialog.m_answers = c.answers;
                std::string& out = outs[inPlace ? 1 : 0];
                out = world.Run();
                for (const std::string& stop : dialog.m_stops) out += stop + " ";
                world.impl->GetDebugger()->SetDebugger(nullptr);
            }
            EXPECT_EQ(outs[0], outs[1]) << c.line << String(script).ToUtf8();
            if (c.line >= 0) {
                EXPECT_NE(outs[1].find("root:"), std::string::npos) << c.line << String(script).ToUtf8();
            }
        }
    }
}

// A breakpoint on a walked statement of a loop's body (a call keeps the rounds off the number
// loops) stops at it once a round, whether it is the body's one statement or one of several, and
// each of the two runs gives what it gives without the debugger; eight rounds, so that the later
// ones run in the loop's own rounds.
TEST(LoopHeadsDebugDiff, WalkedBodiesStopOnceARound) {
    struct Case {
        const char16_t* script;
        int32_t line;
        const char* expected;
    };
    const Case cases[] = {
        {u"function Add(u, v) { return u + v; }\nfunction Run() { var s = 0;\nfor (var i = 0; i < 8; i++)\n"
         u"s = Add(s, i);\nreturn s; }",
         3,
         "28\n28\nroot:3 root:3 root:3 root:3 root:3 root:3 root:3 root:3 root:3 root:3 root:3 root:3 root:3 root:3 "
         "root:3 root:3 "},
        {u"function Add(u, v) { return u + v; }\nfunction Run() { var s = 0; var i = 0;\nwhile (i < 8) {\n"
         u"s = Add(s, i) * 2;\ni = i + 1; }\nreturn s; }",
         3,
         "494\n494\nroot:3 root:3 root:3 root:3 root:3 root:3 root:3 root:3 root:3 root:3 root:3 root:3 root:3 root:3 "
         "root:3 root:3 "},
        {u"function Add(u, v) { return u + v; }\nfunction Run() { var s = 0; var t = \"\";\nfor (var i = 0; i < 8; "
         u"i++) {\n"
         u"s = Add(s, i); t = t + s;\ns += Add(1, 0);\n}\nreturn t + s; }",
         4,
         "148\n148\nroot:4 root:4 root:4 root:4 root:4 root:4 root:4 root:4 root:4 root:4 root:4 root:4 root:4 root:4 "
         "root:4 root:4 "},
    };
    for (const Case& c : cases) {
        World world(c.script);
        FakeDialog dialog;
        FakeOpener opener(&dialog);
        world.impl->GetDebugger()->SetOpener(&opener);
        world.impl->FindScript(world.main)->GetDebuggerCallback()->SetBreakpoint(world.main, c.line);
        std::string out = world.Run();
        for (const std::string& stop : dialog.m_stops) out += stop + " ";
        world.impl->GetDebugger()->SetDebugger(nullptr);
        EXPECT_EQ(out, c.expected) << String(c.script).ToUtf8();
    }
}

// A stop made possible while a loop's walked rounds run (the body's call sets a breakpoint or
// opens the dialog at its sixth call, when the loop runs its own rounds): the later rounds meet it at their head, step
// or body as the loops with their condition and step run as statements do.
TEST(LoopHeadsDebugDiff, AStopMadePossibleByTheBodyActsOnTheLaterRounds) {
    struct Restore {
        ~Restore() { script::LoopPartInPlace::SetEnabled(true); }
    } restore;
    // Lines count from 0: line 2 holds the loop's head, line 3 the for loops' step or the while
    // loop's body, line 4 the for loops' body.
    const char16_t* const scripts[] = {
        u"function Add(u, v) { this.Hook(); return u + v; }\nfunction Run() { var s = 0;\nfor (var i = 0; i < 8;\n"
        u"i++)\ns = Add(s, i);\nreturn s; }",
        u"function Add(u, v) { this.Hook(); return u + v; }\nfunction Run() { var i = 0;\nwhile (i < 8)\n"
        u"i = Add(i, 1);\nreturn i; }",
        u"function Add(u, v) { this.Hook(); return u + v; }\nfunction Run() { var s = 0;\nfor (var i = 0; i <= 7;\n"
        u"i++) {\ns = Add(s, i); s = s + 1;\n}\nreturn s; }",
        u"function Add(u, v) { this.Hook(); return u + v; }\nfunction Run() { var s = 0; var i = 0;\nwhile (i < 8) {\n"
        u"s = Add(s, i);\ni++; }\nreturn s; }",
    };
    const int32_t actions[] = {2, 3, 4, -1};  // a breakpoint's line; -1 opens the dialog
    for (const char16_t* script : scripts) {
        for (const int32_t line : actions) {
            std::string outs[2];
            for (const bool inPlace : {false, true}) {
                script::LoopPartInPlace::SetEnabled(inPlace);
                World world(script);
                FakeDialog dialog;
                FakeOpener opener(&dialog);
                world.impl->GetDebugger()->SetOpener(&opener);
                int hooks = 0;
                world.main->m_onHook = [&] {
                    if (++hooks != 6) return;
                    if (line >= 0) {
                        world.impl->FindScript(world.main)->GetDebuggerCallback()->SetBreakpoint(world.main, line);
                    } else {
                        world.impl->OpenDebugger();
                    }
                };
                dialog.m_answers = {1, 1, 1, 1, 1, 2, 0};
                std::string& out = outs[inPlace ? 1 : 0];
                out = world.Run();
                for (const std::string& stop : dialog.m_stops) out += stop + " ";
                const CSCStatement* last = world.impl->GetStepState()->currentStatement;
                out += "last:" + std::to_string(last ? last->GetLine() : -2);
                world.impl->GetDebugger()->SetDebugger(nullptr);
            }
            EXPECT_EQ(outs[0], outs[1]) << line << String(script).ToUtf8();
            // An open dialog alone stops nowhere.
            if (line >= 0) EXPECT_NE(outs[1].find("root:"), std::string::npos) << line << String(script).ToUtf8();
        }
    }
}

}  // namespace
