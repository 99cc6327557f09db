// The rounds of "for (...; i < n; i++) obj.X = obj.X op c", which keep the update's run and its
// owner's hold from one update to the next, against the rounds that begin and end both at each
// update: sets that open the debugger in the middle of the loop, that run the loop's own update
// again, that nest evaluations down to the limit, and a get that fails part way. The results,
// logs, reports and the debugger's stops must be the same both ways.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine_test_support.h"
#include "script/evaluation_frame.h"
#include "script/expression_executer.h"
#include "script/loop_part_in_place.h"
#include "script/script_object.h"
#include "scriptobj_test_support.h"

namespace {

using engine_test::Obj;
using platform::String;
using scriptobj_test::FakeDialog;
using scriptobj_test::FakeOpener;

// "V" is a number; each set logs it with the nesting of evaluations it runs in and runs onSet.
// Each get of a number at or past missFrom answers that there is no such property; the get of
// textAt's round answers a text once, and the set of a text puts V back to 20.
class Hooked : public Obj {
public:
    Hooked(CNScript* const* engine, std::vector<std::string>* log) : Obj(engine, u"Hooked", u"a", log), m_log(log) {
        AddProperty(u"V", CNValue(0.0));
        AddProperty(u"W", CNValue(0.0));
    }
    bool GetProperty(std::u16string_view name, CNValue& value) override {
        if (name == u"V" && Property(u"V").GetNumber(0) >= missFrom) {
            m_log->push_back("miss");
            return false;
        }
        // The second get of the round: the update's source.
        if (name == u"V" && Property(u"V").GetNumber(0) == textAt && ++m_textGets == 2) {
            textAt = -1;
            value = CNValue(u"7");
            return true;
        }
        return Obj::GetProperty(name, value);
    }
    bool SetProperty(std::u16string_view name, const CNValue& value) override {
        const bool taken = Obj::SetProperty(name, value);
        if (name == u"V" && value.IsStringAt(0)) {
            m_log->push_back("set V " + value.GetText(0).ToUtf8());
            AddProperty(u"V", CNValue(20.0));
            return taken;
        }
        const int number = static_cast<int>(value.GetNumber(0));
        // W counts the nesting of Deep: only its last value is logged (by World::Run).
        if (name != u"W")
            m_log->push_back("set " + platform::Utf16ToUtf8(name) + " " + std::to_string(number) + " at depth " +
                             std::to_string(script::detail::t_depth));
        if (onSet) onSet(number);
        return taken;
    }

    std::function<void(int)> onSet;
    double missFrom = 1e9;
    double textAt = -1;

private:
    std::vector<std::string>* m_log;
    int m_textGets = 0;
};

// main > a; main's script under test, with a debugger dialog to open.
struct World : engine_test::EngineWorld {
    explicit World(std::u16string_view script) {
        main = new Obj(&engine, u"Form", u"main", &log);
        main->SetEventScript(script);
        a = new Hooked(&engine, &log);
        main->AddChild(a);
        Start(main);
        impl->GetDebugger()->SetOpener(&opener);
    }
    ~World() { impl->GetDebugger()->SetDebugger(nullptr); }
    std::string Run() {
        std::string out = started ? "started\n" : "not started\n";
        CNValue::ArgumentList none;
        CNValue result;
        out += impl->CallEventWithResult(main, u"Run", none, result)
                   ? result.ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8()
                   : std::string("failed");
        out += "\nW " + std::to_string(a->Property(u"W").GetNumber(0)) + "\n" + LogAndReports();
        // Every evaluation begun has ended.
        EXPECT_EQ(script::detail::t_depth, 0);
        return out;
    }
    // Calls a script function of main from a set.
    void Call(std::u16string_view function) {
        CNValue::ArgumentList none;
        CNValue result;
        impl->CallEventWithResult(main, function, none, result);
    }

    Obj* main = nullptr;
    Hooked* a = nullptr;
    FakeDialog dialog;
    FakeOpener opener{&dialog};
};

struct Restore {
    ~Restore() { CExpressionExecuter::SetKeptOwnerEnabled(true); }
};

// Lines count from 0: the head stands on line 2, the step on line 3, the update on line 4. The
// first rounds of a loop run as the walk; what the cases make happen comes in later rounds.
constexpr const char16_t* kLoop =
    u"var oo = a;\nvar depth = 0;\nfunction Run() { var k = 0; for (k = 0; k < 12;\nk++) {\noo.V = oo.V + 1;\n}\n"
    u"return oo.V * 100 + k; }\n"
    u"function Again() { depth++; var j = 0;\n"
    u"if (depth < 3) { for (j = 0; j < 3; j++) { oo.V = oo.V + 10; } } return j; }\n"
    u"var deep = 0;\nfunction Deep() { deep++; oo.W = deep; return Deep(); }\n";

// What a set of the number at does: calls function.
std::function<void(World&, int)> CallAt(int at, const char16_t* function) {
    return [at, function](World& w, int v) {
        if (v == at) w.Call(function);
    };
}

TEST(KeptRounds, SetsThatRunScriptsGiveWhatTheRoundsWithoutKeptRunsGive) {
    Restore restore;
    struct Case {
        const char* what;
        std::function<void(World&, int)> onSet;
        double missFrom;
        double textAt = -1;
    };
    const Case cases[] = {
        {"plain", nullptr, 1e9},
        // The set calls a function whose loop runs an update of its own, twice nested.
        {"another loop", CallAt(6, u"Again"), 1e9},
        // The set runs the same loop again, inside the update's own run.
        {"the same loop", CallAt(6, u"Run"), 1e9},
        // Evaluations nested down to the limit from the set, also once the debugger is attached.
        {"nesting limit", CallAt(7, u"Deep"), 1e9},
        {"nesting limit, attached",
         [](World& w, int v) {
             if (v == 5) w.impl->OpenDebugger();
             if (v == 8) w.Call(u"Deep");
         },
         1e9},
        // The get of the eighth round misses: the tree takes the reads made and reports it.
        {"get misses", nullptr, 7},
        // A text read in the seventh round: the tree goes on with it, the rounds after it run the
        // update again, and the set of 24 runs the same loop inside the update's run.
        {"text read, then the same loop", CallAt(24, u"Run"), 1e9, 6},
    };
    for (const Case& c : cases) {
        std::string outs[2];
        for (const bool kept : {false, true}) {
            CExpressionExecuter::SetKeptOwnerEnabled(kept);
            World world(kLoop);
            world.a->missFrom = c.missFrom;
            world.a->textAt = c.textAt;
            if (c.onSet) world.a->onSet = [&world, &c](int v) { c.onSet(world, v); };
            outs[kept ? 1 : 0] = world.Run();
        }
        EXPECT_EQ(outs[1], outs[0]) << c.what;
    }
}

// The rounds' head and step, which test the number the step has just written, against the same
// loops with their condition and step run as statements: a limit met exactly and a set whose
// script moves the counter on, makes it a text or gives the head another value to read.
TEST(KeptRounds, HeadsAndStepsGiveWhatTheirStatementsGive) {
    struct Restore {
        ~Restore() { script::LoopPartInPlace::SetEnabled(true); }
    } restore;
    struct Case {
        const char16_t* loop;  // the head and the step
        int at;                // the set whose script runs Change; 0: none
        const char16_t* change;
    };
    const Case cases[] = {
        {u"g = 0; g <= 11; g++", 0, u""},           {u"g = 0; g < 12; g++", 6, u"g = 9;"},
        {u"g = 0; g <= 11; g++", 7, u"g = \"t\";"}, {u"g = 0; g < 12; g++", 8, u"g = 1 == 1;"},
        {u"g = 3; g < 9; g--", 2, u"g = 20;"},      {u"h = 0; h < 12; h++", 6, u"h = g;"},
    };
    for (const Case& c : cases) {
        const String script = u"var oo = a;\nvar g = 0;\nvar h = 0;\nfunction Run() {\nfor (" + String(c.loop) +
                              u") {\noo.V = oo.V + 1;\n}\nreturn oo.V * 1000 + g * 100 + h; }\n" +
                              u"function Change() { " + String(c.change) + u" }\n";
        std::string outs[2];
        for (const bool inPlace : {false, true}) {
            script::LoopPartInPlace::SetEnabled(inPlace);
            World world(script.view());
            if (c.at > 0) world.a->onSet = [&world, call = CallAt(c.at, u"Change")](int v) { call(world, v); };
            outs[inPlace ? 1 : 0] = world.Run();
        }
        EXPECT_EQ(outs[1], outs[0]) << String(c.loop).ToUtf8() << " " << String(c.change).ToUtf8();
    }
}

TEST(KeptRounds, TheDebuggerOpenedFromASetStopsWhereItStopsWithoutKeptRuns) {
    Restore restore;
    struct Case {
        int32_t breakpoint;  // -1: none, the dialog opens attached and nothing stops
        int openAt;          // the set that opens the debugger; 0: before the run
        std::deque<int32_t> answers;
    };
    const Case cases[] = {
        {4, 6, {0, 0, 0, 0, 0, 0, 0, 0}},
        {3, 7, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {3, 5, {2, 2, 2, 2, 2, 2, 2, 2}},
        {-1, 6, {1, 1, 2, 2, 1, 3, 0}},
        {4, 5, {0, 0, 0, 1, 1, 1, 1, 0}},
        {4, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {3, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        std::string outs[2];
        for (const bool kept : {false, true}) {
            CExpressionExecuter::SetKeptOwnerEnabled(kept);
            World world(kLoop);
            world.dialog.m_answers = c.answers;
            const auto open = [&world, &c] {
                if (c.breakpoint >= 0) {
                    world.impl->FindScript(world.main)->GetDebuggerCallback()->SetBreakpoint(world.main, c.breakpoint);
                } else {
                    world.impl->OpenDebugger();
                }
            };
            if (c.openAt == 0) open();
            world.a->onSet = [&c, open](int v) {
                if (v == c.openAt) open();
            };
            std::string& out = outs[kept ? 1 : 0];
            out = world.Run();
            for (const std::string& stop : world.dialog.m_stops) out += stop + " ";
        }
        EXPECT_EQ(outs[1], outs[0]) << c.breakpoint << " at " << c.openAt;
        if (c.breakpoint >= 0) {
            EXPECT_NE(outs[1].find("root:"), std::string::npos) << c.breakpoint << " at " << c.openAt;
        }
    }
}

// A constant update among the other statements of a loop's body, which quiet rounds run by its
// executer's update, against the same loop with its parts run as statements: sets that run the
// loop again, another loop or evaluations down to the nesting limit, and the debugger opened from
// a set or before the run, stopping at the update or stepping through the body.
TEST(KeptRounds, UpdatesAmongOtherStatementsGiveWhatTheirStatementsGive) {
    struct Restore {
        ~Restore() { script::LoopPartInPlace::SetEnabled(true); }
    } restore;
    // Lines count from 0: the update stands on line 4, beside the other statement of the body.
    constexpr const char16_t* kBody =
        u"var oo = a;\nvar depth = 0;\nfunction Run() { var k = 0; var s = 0; for (k = 0; k < 12;\nk++) {\n"
        u"oo.V = oo.V + 1; s = s + k;\n}\nreturn oo.V * 1000 + s * 10 + k; }\n"
        u"function Again() { depth++; var j = 0;\n"
        u"if (depth < 3) { for (j = 0; j < 3; j++) { oo.V = oo.V + 10; j = j + 0; } } return j; }\n"
        u"var deep = 0;\nfunction Deep() { deep++; oo.W = deep; return Deep(); }\n";
    struct Case {
        const char* what;
        std::function<void(World&, int)> onSet;
        int32_t breakpoint;  // -1: none; -2: the dialog opens attached at openAt
        int openAt;          // the set that sets the breakpoint or opens the dialog; 0: before the run
        std::deque<int32_t> answers;
    };
    const Case cases[] = {
        {"plain", nullptr, -1, 0, {}},
        {"another loop", CallAt(6, u"Again"), -1, 0, {}},
        {"the same loop", CallAt(6, u"Run"), -1, 0, {}},
        {"nesting limit", CallAt(7, u"Deep"), -1, 0, {}},
        {"stop at the update", nullptr, 4, 6, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"steps through the body", nullptr, 4, 5, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"steps over, from the start", nullptr, 4, 0, {2, 2, 2, 2, 2, 2, 2, 2}},
        {"attached", nullptr, -2, 6, {1, 1, 2, 2, 1, 3, 0}},
    };
    for (const Case& c : cases) {
        std::string outs[2];
        for (const bool inPlace : {false, true}) {
            script::LoopPartInPlace::SetEnabled(inPlace);
            World world(kBody);
            world.dialog.m_answers = c.answers;
            const auto open = [&world, &c] {
                if (c.breakpoint >= 0) {
                    world.impl->FindScript(world.main)->GetDebuggerCallback()->SetBreakpoint(world.main, c.breakpoint);
                } else if (c.breakpoint == -2) {
                    world.impl->OpenDebugger();
                }
            };
            if (c.openAt == 0) open();
            world.a->onSet = [&world, &c, open](int v) {
                if (v == c.openAt) open();
                if (c.onSet) c.onSet(world, v);
            };
            std::string& out = outs[inPlace ? 1 : 0];
            out = world.Run();
            for (const std::string& stop : world.dialog.m_stops) out += stop + " ";
        }
        EXPECT_EQ(outs[1], outs[0]) << c.what;
        if (c.breakpoint >= 0) {
            EXPECT_NE(outs[1].find("root:"), std::string::npos) << c.what;
        }
    }
}

}  // namespace
