// Object-level initializers that are a plain literal are stored straight at start; with that
// store off the postfix loop runs them. Values (with their kind, quality and timestamp), the
// properties, the reports with their lines, the debugger's stops and the execution counts must
// not tell the two apart, for literals and for the initializers that must take the loop.
#include <gtest/gtest.h>

#include <string>

#include "engine_test_support.h"
#include "script/script_object.h"
#include "script/statement.h"
#include "scriptobj_test_support.h"

namespace {

using platform::String;

struct Restore {
    ~Restore() { CSCDeclareStatement::SetLiteralStoreEnabled(true); }
};

std::string Describe(const CNValue* value) {
    if (!value) return "(none)";
    std::string out = engine_test::FamilyWorld::Describe(*value);
    out += value->IsStringAt(0) ? "/text" : value->IsBoolAt(0) ? "/bool" : "";
    out += "/d" + std::to_string(value->GetDimensionCount()) + "n" + std::to_string(value->GetElementCount());
    out += "/q" + std::to_string(value->GetQuality()) + "t" + std::to_string(value->GetTimestamp());
    return out;
}

// proj > main > kid, main's script under test.
std::string RunInFamily(const char16_t* script, bool literalStore) {
    CSCDeclareStatement::SetLiteralStoreEnabled(literalStore);
    engine_test::FamilyWorld world(u"var rv = 3;", script, u"var kv = 5;");
    std::string out = world.started ? "started" : "not started";
    CSCObject* main = world.impl->FindScript(world.main);
    for (const char16_t* name : {u"va", u"vb", u"vc", u"vd", u"P", u"this", u"root"})
        out += " " + Describe(main ? main->FindVariable(String(name)) : nullptr);
    out += " " + Describe(world.main->Property(u"P").GetElementCount() ? &world.main->Property(u"P") : nullptr);
    return out + "\n" + world.LogAndReports();
}

TEST(DeclarationLiteralDiff, InitializersGiveWhatTheLoopGives) {
    Restore restore;
    const char16_t* const cases[] = {
        // Each kind of literal.
        u"var va = 0;\nvar vb = 1.5;\nvar vc = \"x\";\nvar vd = T;",
        u"var va = \"\";\nvar vb = F;\nvar vc = 0x1F;\nvar vd = 12345678901234567890;",
        u"var va = \"\\n\";\nvar vb = \"a'b\";\nvar vc = 007;\nvar vd = 1.0;",
        // A name the object has as a property, a name declared twice, a name read afterwards.
        u"var P = 5;\nvar va = P;\nvar vb = this.P;",
        u"var va = 1;\nvar va = 2;\nvar vb = va;",
        // Shapes that take the loop: signs, brackets, names, sums, arrays, calls.
        u"var va = -1;\nvar vb = +2;\nvar vc = (3);\nvar vd = !0;",
        u"var va = 1 + 2;\nvar vb = va;\nvar vc = Tick();\nvar vd = c(1, 2);",
        u"var va[2];\nvar vb;\nvar vc = va;\nvar vd = 7;",
        u"var va = vb = 4;\nvar vb = 5;",
        // Names the look-up answers otherwise.
        u"var this = 1;\nvar va = 2;",
        u"var root = 1;\nvar va = 2;",
        // A failure stops the later declarations, reported at its line.
        u"var va = 1;\nvar vb = nope;\nvar vc = 3;",
        u"var va = 1;\n\nvar vb = \"open;",
    };
    for (const char16_t* script : cases) {
        const std::string stored = RunInFamily(script, true);
        const std::string looped = RunInFamily(script, false);
        EXPECT_EQ(looped, stored) << String(script).ToUtf8();
    }
}

// Stops, values and counts of a run of the declarations with the debugger attached.
std::string RunStepping(const char16_t* source, const std::vector<int32_t>& breakpoints, std::deque<int32_t> answers,
                        bool literalStore) {
    using namespace scriptobj_test;
    CSCDeclareStatement::SetLiteralStoreEnabled(literalStore);
    auto engine = std::make_unique<TestEngine>();
    FakeDialog dialog;
    FakeOpener opener(&dialog);
    FakeObject* form = MakeObject(u"form", source);
    CSCObject* root = engine->MakeRoot(form);
    std::string out = script::CompileTree(*engine, *root) ? "compiled" : "failed";
    engine->m_debugger.SetOpener(&opener);
    IQMDebuggerCallback* const callback = root->GetDebuggerCallback();
    for (int32_t line : breakpoints) {
        bool on = false;
        out += " toggle" + std::to_string(callback ? callback->GetBreakpoint(nullptr, line, &on) : -2);
    }
    dialog.m_answers = std::move(answers);
    out += " run" + std::to_string(root->RunDeclarations());
    for (const std::string& stop : dialog.m_stops) out += " " + stop;
    for (const char16_t* name : {u"x", u"y", u"z", u"w"}) out += " " + Describe(root->FindVariable(String(name)));
    out += " count" + std::to_string(engine->m_state.executionCounter);
    for (const auto& [line, statement] : root->GetLineMap())
        out += " " + std::to_string(line) + "@" + std::to_string(static_cast<int64_t>(statement->GetLastExecution()));
    out += " answers left " + std::to_string(dialog.m_answers.size());
    for (const std::string& report : engine->m_reports) out += "\n" + report;
    engine.reset();
    form->Release();
    return out;
}

TEST(DeclarationLiteralDiff, DebuggerStopsAndCountsAreTheSame) {
    Restore restore;
    constexpr char16_t kSource[] =
        u"var x = 1;\nvar y = \"two\";\nvar z = x + 1;\nfunction Get() {\n  return x;\n}\nvar w = 4;";
    struct Case {
        std::vector<int32_t> breakpoints;
        std::deque<int32_t> answers;
    };
    const Case cases[] = {
        {{}, {}}, {{0}, {0}}, {{1}, {1, 1, 1, 0}}, {{0, 6}, {0, 0}}, {{2}, {3, 0}},
    };
    for (const Case& c : cases) {
        const std::string stored = RunStepping(kSource, c.breakpoints, c.answers, true);
        const std::string looped = RunStepping(kSource, c.breakpoints, c.answers, false);
        EXPECT_EQ(looped, stored);
        if (!c.breakpoints.empty()) {
            EXPECT_NE(std::string::npos, stored.find("form:")) << stored;
        }
    }
}

}  // namespace
