// Property reads and writes through the compiled form's property program against the tree without
// it and against the postfix loop: scripts over objects whose gets and sets are logged (with what
// they were given), run three times in a world of their own in each form. The log of gets, sets and
// destructions, the results, the properties afterwards and the reports must be the same: a get
// or set more, fewer or in another order shows. The shapes: numbers, texts, arrays, a property
// whose value turns from a number into a text, a missing property, gets with side effects, a
// setter that refuses, a get that evaluates the same statement again, and holders whose object
// is replaced or removed between reads and during one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_test_support.h"
#include "script/expression_executer.h"
#include "script/script_value.h"

namespace {

using engine_test::Obj;
using platform::String;

std::string Literal(const CNValue& value) {
    if (CNObject* object = script::GetObjectAt(value, 0)) return "object " + object->GetName().ToUtf8();
    return value.ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8() + (value.HasKeywordFlag() ? " k" : "");
}

// An object whose gets and sets are logged. Besides its plain properties: "N" counts its reads,
// "R" refuses every value, "Gone" takes the object out of its parent when read ("Late" at its
// second read only), "Re" runs the script function Deep of the object while it is read, up to
// two deep.
class Probe : public Obj {
public:
    Probe(CNScript* const* engine, std::u16string_view name, std::vector<std::string>* log)
        : Obj(engine, u"Probe", name, log), m_log(log) {}

    bool GetProperty(std::u16string_view name, CNValue& value) override {
        const std::string what = platform::Utf16ToUtf8(name);
        bool found = true;
        if (name == u"N") {
            value.SetNumber(++m_reads);
        } else if (name == u"Gone") {
            CNObject* parent = GetParent();
            value.SetBool(parent && parent->RemoveChild(this));
        } else if (name == u"Late") {
            // As Gone, at the second read only.
            CNObject* parent = GetParent();
            value.SetBool(++m_lateReads == 2 && parent && parent->RemoveChild(this));
        } else if (name == u"Re") {
            if (m_depth < 2 && GetScript()) {
                ++m_depth;
                CNValue::ArgumentList none;
                CNValue result;
                GetScript()->CallEventWithResult(this, u"Deep", none, result);
                --m_depth;
            }
            value.SetNumber(m_depth);
        } else {
            found = Obj::GetProperty(name, value);
        }
        // What the get was given shows in the value it leaves.
        m_log->push_back("get " + GetName().ToUtf8() + "." + what + (found ? " " + Literal(value) : " missing"));
        return found;
    }
    bool SetProperty(std::u16string_view name, const CNValue& value) override {
        const bool taken = name != u"R" && Obj::SetProperty(name, value);
        m_log->push_back("set " + GetName().ToUtf8() + "." + platform::Utf16ToUtf8(name) + " " + Literal(value) +
                         (taken ? "" : " refused"));
        return taken;
    }

private:
    std::vector<std::string>* m_log;
    int m_reads = 0;
    int m_lateReads = 0;
    int m_depth = 0;
};

// proj > main > kid, with main's script under test.
struct World : engine_test::EngineWorld {
    explicit World(std::u16string_view mainScript) {
        proj = new Probe(&engine, u"proj", &log);
        proj->SetEventScript(u"var rv = 1;");
        proj->AddProperty(u"Q", CNValue(10.0));
        main = new Probe(&engine, u"main", &log);
        main->SetEventScript(mainScript);
        main->AddProperty(u"V", CNValue(1.0));
        main->AddProperty(u"T", CNValue(u"t"));
        CNValue array;
        array.ParseLiteral(u"c(1,2,3)", CNValue::LiteralEscape::Plain);
        main->AddProperty(u"A", array);
        main->AddProperty(u"R", CNValue(4.0));
        proj->AddChild(main);
        kid = new Probe(&engine, u"kid", &log);
        kid->SetEventScript(u"var kv = 5;");
        kid->AddProperty(u"V", CNValue(7.0));
        main->AddChild(kid);
        // A child without a script, which only the tree holds: main's property B holds it.
        bare = new Probe(&engine, u"bare", &log);
        bare->AddProperty(u"V", CNValue(2.0));
        main->AddChild(bare);
        CNValue holder;
        holder.SetObject(bare);
        main->AddProperty(u"B", holder);
        Start(proj);
    }
    std::string Run() {
        std::string out = started ? "started\n" : "not started\n";
        for (int round = 0; started && round < 3; ++round) {
            CNValue::ArgumentList none;
            CNValue result;
            out += impl->CallEventWithResult(main, u"Run", none, result) ? Literal(result) : std::string("failed");
            for (const char16_t* name : {u"V", u"T", u"A", u"R"}) out += " " + Literal(main->Property(name));
            out += " " + Literal(proj->Property(u"Q")) + "\n";
        }
        return out + LogAndReports();
    }

    Probe* proj = nullptr;
    Probe* main = nullptr;
    Probe* kid = nullptr;
    Probe* bare = nullptr;
};

enum class Form { Loop, Tree, Program };

std::string RunWith(Form form, const char16_t* script) {
    CExpressionExecuter::SetCompiledFormEnabled(form != Form::Loop);
    CExpressionExecuter::SetPropertyProgramEnabled(form == Form::Program);
    World world(script);
    return world.Run();
}

struct Case {
    // The postfix loop asks an object for a property it lacks once, the tree twice (its site,
    // then the full look-up): such cases are compared with the tree only.
    bool asLoop;
    const char16_t* script;
};

// Each case with the property program against the tree alone and (asLoop) the postfix loop; the
// forms are all on again afterwards.
template <size_t N>
void CompareForms(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        const std::string program = RunWith(Form::Program, c.script);
        EXPECT_EQ(RunWith(Form::Tree, c.script), program) << String(c.script).ToUtf8();
        if (c.asLoop) {
            EXPECT_EQ(RunWith(Form::Loop, c.script), program) << String(c.script).ToUtf8();
        }
    }
    CExpressionExecuter::SetCompiledFormEnabled(true);
    CExpressionExecuter::SetPropertyProgramEnabled(true);
}

TEST(PropertySitesDiff, EveryShapeGivesWhatTheTreeAndTheLoopGive) {
    const Case cases[] = {
        // Numbers: plain, compound and stepped writes, reads into locals, signs and comparisons.
        {true,
         u"function Run() { var x = 0; for (var k = 0; k < 4; k++) { this.V = this.V + 1; this.V += 2; this.V++;"
         u" x = this.V * 2 - kid.V; kid.V = -x; x = this.V < kid.V; this.V -= x; } return this.V + kid.V; }"},
        // Gets with a side effect, read once each.
        {true,
         u"function Run() { var s = 0; for (var k = 0; k < 3; k++) { this.V = this.N + this.N; s = -this.N + s;"
         u" s = s + (this.N > 4); } if (this.N > 2) s = s + 100; return s; }"},
        // A setter that refuses: the value it was given is still the assignment's.
        {true, u"function Run() { var x = 0; this.R = this.R + 1; this.R = 5; x = this.R += 2; this.R++; return x; }"},
        // Texts and arrays through the same sites.
        {true,
         u"function Run() { var x = 0; this.T = this.T + \"x\"; this.V = this.T; x = this.T + 1; this.A = this.A + 1;"
         u" x = this.A * 2; this.T = \"lit\"; this.V = this.A; this.T += 1; this.T++; return x; }"},
        // A property that turns from a number into a text half-way, and back.
        {true,
         u"function Run() { var s = 0; for (var k = 0; k < 6; k++) { this.V = this.V + 1; s = s + this.V;"
         u" if (k == 2) this.V = \"t\"; if (k == 4) this.V = 1; this.V += 1; } return s; }"},
        // A missing property read, written, stepped, and read after another read.
        {false, u"function Run() { var x = this.V + 1; x = this.Nope + 1; return x; }"},
        {false, u"function Run() { this.Nope = 3; return 1; }"},
        {false, u"function Run() { this.Nope++; return 1; }"},
        {false, u"function Run() { var x = 0; for (var k = 0; k < 2; k++) { x = 1 + this.V + this.Nope; } return x; }"},
        // Two holders in one statement, then both holding the same object.
        {true,
         u"var oa = kid;\nfunction Run() { var x = 0; for (var k = 0; k < 3; k++) { x = this.V * 2 - oa.V;"
         u" oa.V = this.V + oa.V; this.V = oa.V - this.V; if (k == 1) oa = this; } return x; }"},
        // The holder's object replaced between reads, then no object at all.
        {true,
         u"var oo = kid;\nfunction Run() { var s = 0; for (var k = 0; k < 4; k++) { s = s + oo.V; oo.V = oo.V + k;"
         u" if (k == 1) oo = this; if (k == 2) oo = 5; } return s; }"},
        // The object removed from the tree (and gone) between statements, and while it is read.
        {true,
         u"var oo = kid;\nfunction Run() { var x = 0; for (var k = 0; k < 3; k++) { x = x + oo.V;"
         u" if (k == 1) x = oo.Gone + oo.V + x; } oo = 0; return x; }"},
        // Removed at a later run of the same statement, with a read and a set to come after.
        {true,
         u"var oo = kid;\nfunction Run() { var x = 0; for (var k = 0; k < 3; k++) { oo.V = oo.V + oo.Late + oo.V;"
         u" x = x + this.V; } oo = 0; return x; }"},
        // The root's properties, another object's variable kept for good, conditions and results.
        {true,
         u"function Run() { var x = 0; for (var k = 0; k < 3; k++) { root.Q = root.Q + 1; kid.kv = kid.kv + this.V;"
         u" x = kid.kv - root.Q; if (this.V > 1) x = x + 1; while (this.N < 8) x = x * 2; } return this.V; }"},
        // A later read whose head no variable, child or parent answers, after reads made: the
        // tree takes those and goes on; the same with the reads' gets logged, and as the target.
        {true, u"function Run() { var x = 0; for (var k = 0; k < 2; k++) { x = this.V * 2 + nosuch.V; } return x; }"},
        {true, u"function Run() { var x = 0; x = this.N + kid.V - nosuch.V + this.N; return x; }"},
        {true, u"function Run() { var x = 0; nosuch.V = this.N + kid.V; x = kid.V + this.N; return x; }"},
        // A get that evaluates the same statement again while it runs.
        {true,
         u"function Deep() { var y = this.V + this.Re * 2; return y; }\n"
         u"function Run() { var s = 0; for (var k = 0; k < 3; k++) { s = s + Deep(); } return s; }"},
    };
    CompareForms(cases);
}

// The shapes the property program does not take (a call on the right) run through the tree's own
// member reads and writes with the program on: compared with the postfix loop, and with the tree
// alone where the loop asks a missing property less often.
TEST(PropertySitesDiff, MembersBesideCallsGiveWhatTheLoopGives) {
    const Case cases[] = {
        // Numbers read and written around calls, a member inside a call's arguments.
        {true,
         u"function Inc(a) { return a + 1; }\n"
         u"function Run() { var x = 0; for (var k = 0; k < 3; k++) { this.V = kid.V * 2 + Inc(k);"
         u" kid.V = Inc(this.V) - kid.V; x = x + this.V + Inc(kid.V + this.V); } return x; }"},
        // Texts and arrays, and a value that turns from a number into a text.
        {true,
         u"function Inc(a) { return a + 1; }\n"
         u"function Run() { var x = 0; this.T = this.T + Inc(1); x = this.A * Inc(0); this.V = this.A + Inc(1);"
         u" x = this.T + Inc(2); this.V = \"v\" + Inc(0); x = x + this.V; return x; }"},
        // Three-part names through the parent, read and written.
        {true,
         u"function Inc(a) { return a + 1; }\n"
         u"function Run() { var x = 0; for (var k = 0; k < 3; k++) { parent.main.V = parent.main.V + Inc(k);"
         u" x = parent.main.V * 2 + Inc(parent.main.V); } parent.main.T = parent.main.T + Inc(1); return x; }"},
        // The target's object deleted by the right-hand side, and taken out of the tree by a get
        // there: the set still reaches it, and it goes when the statement ends.
        {true,
         u"var oo = kid;\nfunction Del() { delete kid; return 3; }\n"
         u"function Run() { var x = 0; oo.V = oo.V + Del(); x = 1; return x; }"},
        {true,
         u"var oo = kid;\nfunction Inc(a) { return a + 1; }\n"
         u"function Run() { var x = 0; oo.V = oo.Gone + Inc(1) + oo.V; x = 2; oo = 0; return x; }"},
        // The same for an object that only the tree holds, at a later run of the statement (its
        // second read of Late), read and written.
        {true,
         u"var oo = 0;\nfunction Inc(a) { return a + 1; }\n"
         u"function Run() { oo = this.B; var x = 0; for (var k = 0; k < 3; k++) { x = x + oo.Late + Inc(k); } return "
         u"x; }"},
        {true,
         u"var oo = 0;\nfunction Inc(a) { return a + 1; }\n"
         u"function Run() { oo = this.B; for (var k = 0; k < 3; k++) { oo.V = oo.Late + Inc(k); } return 1; }"},
        // Members passed to a parameter by reference are written back through it.
        {true,
         u"function Add(&w) { w = w + 1; return w; }\n"
         u"function Run() { var x = Add(kid.V); x = x + Add(this.V) * 2; return x + kid.V + this.V; }"},
        // A variable of the child's script past its object's properties, and missing properties.
        {true,
         u"function Inc(a) { return a + 1; }\n"
         u"function Run() { var x = kid.kv * 2 + Inc(1); kid.kv = kid.kv + Inc(2); return x + kid.kv; }"},
        {false, u"function Inc(a) { return a + 1; }\nfunction Run() { var x = this.Nope + Inc(1); return x; }"},
        {false, u"function Inc(a) { return a + 1; }\nfunction Run() { this.Nope = Inc(1); return 1; }"},
        // A get that evaluates the same statement again while it runs.
        {true,
         u"function Inc(a) { return a + 1; }\n"
         u"function Deep() { var y = this.V + this.Re * 2 + Inc(1); return y; }\n"
         u"function Run() { var s = 0; for (var k = 0; k < 3; k++) { s = s + Deep(); this.V = this.Re + Inc(k); }"
         u" return s; }"},
    };
    CompareForms(cases);
}

}  // namespace
