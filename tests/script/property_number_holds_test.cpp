// Reads of numbers through keys that read them straight, beside a later get that runs a script
// which lets go of the object such a read was made from and takes it out of the tree, and a run
// that then goes on in the tree from the reads made. The references the object has while that
// script runs, when it ends among the gets, the results and the reports must be what the tree
// alone gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pending_holds.h"
#include "engine_test_support.h"
#include "script/expression_executer.h"

namespace {

using engine_test::Obj;
using platform::String;

// "X" resolves to a key that reads its number straight, as a place of a panel object does; its
// set logs the value it is handed (with quality and time) and the object's references. The
// method Count logs how many references the object has; Rekey moves its keys' stamp on, as new
// custom properties would.
class Placed : public Obj {
public:
    Placed(CNScript* const* engine, std::u16string_view name, std::vector<std::string>* log)
        : Obj(engine, u"Placed", name, log), m_log(log) {}

    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override {
        if (method == u"Rekey") {
            NotePropertyKeysChanged();
            return true;
        }
        if (method != u"Count") return Obj::CallMethod(method, arguments, result);
        m_log->push_back("count " + GetName().ToUtf8() + " " + std::to_string(GetRefCount()));
        return true;
    }

    PropertyKey ResolvePropertyKey(std::u16string_view name) override {
        if (name == u"X") return {&kX, 0, true, routed};
        return {};
    }
    bool GetProperty(std::u16string_view name, CNValue& value) override {
        if (name != u"X") return Obj::GetProperty(name, value);
        value.SetNumber(m_x);
        return true;
    }
    bool SetProperty(std::u16string_view name, const CNValue& value) override {
        if (name != u"X") return Obj::SetProperty(name, value);
        m_log->push_back("set " + GetName().ToUtf8() + ".X " + value.ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8() +
                         " q" + std::to_string(value.GetQuality()) + " t" + std::to_string(value.GetTimestamp()) +
                         " refs " + std::to_string(GetRefCount()));
        m_x = value.GetElementCount() == 1 ? value.GetElement(0)->ToNumber() : -1;
        if (killer && GetScript()) {
            // Handed over as the objects hand an event over: the pending holds first.
            if (routed) core::PendingHolds::TakeAll();
            CNValue::ArgumentList none;
            CNValue result;
            GetScript()->CallEventWithResult(killer, u"Kill", none, result);
        }
        return true;
    }

    // Set: the set of X runs killer's Kill once it has taken the value.
    CNObject* killer = nullptr;
    // X's key says its set runs script only through an event, which the set hands over as the
    // objects do (set before X is first resolved).
    bool routed = false;

protected:
    static double ReadX(const CNObject& object) { return static_cast<const Placed&>(object).m_x; }

private:
    static constexpr PropertyKey::NumberReader kX{&ReadX};

    std::vector<std::string>* m_log;
    double m_x = 5;
};

// "K" is 1; its get runs the script function Kill of `killer` between two log lines.
class Killer : public Obj {
public:
    Killer(CNScript* const* engine, std::u16string_view name, std::vector<std::string>* log)
        : Obj(engine, u"Killer", name, log), m_log(log) {}

    bool GetProperty(std::u16string_view name, CNValue& value) override {
        if (name != u"K") return Obj::GetProperty(name, value);
        m_log->push_back("get K");
        if (killer && GetScript()) {
            CNValue::ArgumentList none;
            CNValue result;
            GetScript()->CallEventWithResult(killer, u"Kill", none, result);
        }
        m_log->push_back("got K");
        value.SetNumber(1);
        return true;
    }

    CNObject* killer = nullptr;

private:
    std::vector<std::string>* m_log;
};

// A head of three-part names: an object whose class has no property but X, so that a name
// "box.pa.X" reads the X of its child pa.
class Box : public Placed {
public:
    using Placed::Placed;
    PropertyKey ResolvePropertyKey(std::u16string_view name) override {
        return name == u"X" ? Placed::ResolvePropertyKey(name) : PropertyKey::None();
    }
};

// A place whose X is kept as a tenth of it, read by a reader of its own; a set by a key that
// another class resolved is logged, as it would reach the wrong property.
class Scaled : public Placed {
public:
    using Placed::Placed;
    PropertyKey ResolvePropertyKey(std::u16string_view name) override {
        if (name == u"X") return {&kScaledX, 1, true};
        return Placed::ResolvePropertyKey(name);
    }
    bool GetProperty(std::u16string_view name, CNValue& value) override {
        if (name != u"X") return Placed::GetProperty(name, value);
        value.SetNumber(ScaledX(*this));
        return true;
    }
    bool SetProperty(std::u16string_view name, const CNValue& value) override {
        if (name != u"X" || value.GetElementCount() != 1) return Placed::SetProperty(name, value);
        return Placed::SetProperty(name, CNValue(value.GetElement(0)->ToNumber() / 10));
    }
    bool SetPropertyWithKey(const PropertyKey& key, std::u16string_view name, const CNValue& value) override {
        if (key.IsResolved() && key.table != &kScaledX) log.push_back("foreign key");
        return Placed::SetPropertyWithKey(key, name, value);
    }

    std::vector<std::string> log;

private:
    static double ScaledX(const CNObject& object) { return 10 * Placed::ReadX(object); }
    static constexpr PropertyKey::NumberReader kScaledX{&ScaledX};
};

// proj > main > a, b, cc, tt, box > pa (and sc when asked); main's script under test.
struct World : engine_test::EngineWorld {
    explicit World(std::u16string_view script, Scaled** scaled = nullptr) {
        // The built-ins answer at the root, as a project's root answers them.
        proj = new engine_test::BuiltinsRoot(&engine, u"Root", u"proj", &log);
        main = new Obj(&engine, u"Form", u"main", &log);
        main->SetEventScript(script);
        a = new Placed(&engine, u"a", &log);
        auto* c = new Placed(&engine, u"cc", &log);
        cc = c;
        auto* b = new Killer(&engine, u"b", &log);
        b->killer = main;
        auto* t = new Placed(&engine, u"tt", &log);
        t->killer = main;
        tt = t;
        auto* box = new Box(&engine, u"box", &log);
        auto* pa = new Placed(&engine, u"pa", &log);
        proj->AddChild(main);
        main->AddChild(a);
        main->AddChild(b);
        main->AddChild(c);
        main->AddChild(t);
        main->AddChild(box);
        box->AddChild(pa);
        if (scaled) {
            *scaled = new Scaled(&engine, u"sc", &log);
            main->AddChild(*scaled);
        }
        Start(proj);
    }
    std::string Run() {
        std::string out = started ? "started\n" : "not started\n";
        CNValue::ArgumentList none;
        CNValue result;
        out += impl->CallEventWithResult(main, u"Run", none, result)
                   ? result.ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8()
                   : std::string("failed");
        return out + "\n" + LogAndReports();
    }

    Obj* proj = nullptr;
    Obj* main = nullptr;
    Placed* a = nullptr;
    Placed* cc = nullptr;
    Placed* tt = nullptr;
};

// Turns the property programs back on when a test ends.
struct ProgramsOnAfter {
    ~ProgramsOnAfter() { CExpressionExecuter::SetPropertyProgramEnabled(true); }
};

// Kill, at its third call, lets go of the script's reference to a and takes a out of the tree.
const std::u16string kKill =
    u"var oo = a;\nvar ov = cc;\nvar n = 0;\n"
    u"function Kill() { n = n + 1; if (n == 3) { a.Count(); oo = 0; a.RemoveMe(); } }\n";

std::string RunWith(bool program, const char16_t* script) {
    CExpressionExecuter::SetPropertyProgramEnabled(program);
    World world(script);
    return world.Run();
}

// The log without the references each set finds, where the program's one hold for the reads of
// an object (or of a head) a statement reads twice differs from the tree's values, which hold it
// once for each read; when the objects end is still in the log.
std::string WithoutReferences(std::string log) {
    for (size_t at = log.find(" refs "); at != std::string::npos; at = log.find(" refs ", at)) {
        const size_t end = log.find('\n', at);
        log.erase(at, end - at);
    }
    return log;
}

TEST(PropertyNumberHolds, AnObjectReadAsANumberIsHeldAsTheTreeHoldsIt) {
    const ProgramsOnAfter restore;
    // The count of a's references before Kill lets go of it shows the holds on it.
    const std::u16string runs[] = {
        // The run stops at the next read of a (its head no longer holds it) and the tree goes on
        // from the reads made, then fails on that read.
        u"function Run() { var s = 0; for (var k = 0; k < 5; k++) { s = s + oo.X + b.K + oo.X; } return s; }",
        // The run ends with a held only by the reads: it goes when the expression ends.
        u"function Run() { var s = 0; for (var k = 0; k < 5; k++) { s = s + oo.X + ov.X * 2 + b.K; } return s; }",
        // The same object read twice before the get, which its one hold covers.
        u"function Run() { var s = 0; for (var k = 0; k < 5; k++) { s = s + oo.X + ov.X + oo.X * b.K; } return s; }",
        // Reads of numbers only, then the get in the next statement.
        (u"function Run() { var s = 0; for (var k = 0; k < 5; k++) { s = s + oo.X + ov.X; s = s + b.K; } "
         u"return s; }"),
    };
    for (const std::u16string& run : runs) {
        const std::u16string script = kKill + run;
        const std::string tree = RunWith(false, script.c_str());
        EXPECT_NE(tree.find("get K\ncount a "), std::string::npos) << tree;
        EXPECT_NE(tree.find("got K\ndestroyed:a\n"), std::string::npos) << tree;
        EXPECT_EQ(RunWith(true, script.c_str()), tree) << String(run).ToUtf8();
    }
}

// A target of "=" or "op=" whose key reads its number straight is read as a number; its set
// reaches the object it was read from, with the value the store makes, even when a later get's
// script took that object out of the tree.
TEST(PropertyNumberHolds, ATargetReadAsANumberIsSetAsTheTreeSetsIt) {
    const ProgramsOnAfter restore;
    struct Case {
        const char16_t* run;
        const char* set;  // what the tree's run logs
    };
    const Case cases[] = {
        // The target, then a get whose script drops it: the set still reaches it, once more.
        {u"function Run() { var s = 0; for (var k = 0; k < 5; k++) { oo.X = oo.X * 2 + b.K; s = s + k; } "
         u"return s; }",
         "count a 2\ngot K\nset a.X 47 q2 t0 refs 2\ndestroyed:a\n"},
        {u"function Run() { var s = 0; for (var k = 0; k < 5; k++) { oo.X += b.K + ov.X; s = s + k; } return s; }",
         "count a 2\ngot K\nset a.X 23 q2 t0 refs 2\ndestroyed:a\n"},
        // Numbers only, a bool, a target that is also an operand and the read before it.
        {(u"function Run() { var s = 0; for (var k = 0; k < 5; k++) { ov.X = oo.X + ov.X * 2; ov.X -= oo.X; "
          u"oo.X = ov.X >= 10; s = s + ov.X + b.K; } return s; }"),
         "set cc.X 15 q2 t0 refs 2\nset cc.X 10 q2 t0 refs 2\nset a.X T q2 t0 refs 2\n"},
    };
    for (const Case& c : cases) {
        const std::u16string script = kKill + c.run;
        const std::string tree = RunWith(false, script.c_str());
        EXPECT_NE(tree.find("destroyed:a\n"), std::string::npos) << tree;
        EXPECT_NE(tree.find(c.set), std::string::npos) << tree;
        EXPECT_EQ(RunWith(true, script.c_str()), tree) << String(c.run).ToUtf8();
    }
}

// A set whose script takes two objects read as numbers before it out of the tree and lets go of
// them: both live through the set's script and end after it, as in the tree, whichever is read first.
TEST(PropertyNumberHolds, ObjectsReadAsNumbersOutliveTheScriptOfTheSetAfterThem) {
    const ProgramsOnAfter restore;
    const std::u16string kill =
        u"var oo = a;\nvar ov = cc;\nvar n = 0;\n"
        u"function Kill() { n = n + 1; if (n == 4) { oo.RemoveMe(); ov.RemoveMe(); oo = 0; ov = 0; tt.Count(); } }\n";
    struct Case {
        const char16_t* run;
        const char* ends;  // what the tree's run logs
    };
    const Case cases[] = {
        {u"function Run() { var s = 0; for (var k = 0; k < 6; k++) { tt.X = oo.X + ov.X * 2; s = s + k; } "
         u"return s; }",
         "count tt 2\ndestroyed:a\ndestroyed:cc\n"},
        {u"function Run() { var s = 0; for (var k = 0; k < 6; k++) { tt.X = ov.X - oo.X; s = s + k; } return s; }",
         "count tt 2\ndestroyed:a\ndestroyed:cc\n"},
    };
    for (const Case& c : cases) {
        const std::u16string script = kill + c.run;
        const std::string tree = RunWith(false, script.c_str());
        EXPECT_NE(tree.find(c.ends), std::string::npos) << tree;
        EXPECT_EQ(RunWith(true, script.c_str()), tree) << String(c.run).ToUtf8();
    }
}

// Sets of a place whose key runs script only through an event, whose script takes objects read
// as numbers before the set (the target among them) out of the tree and lets go of them: the
// holds the run or the update leaves pending are taken at the event's hand-over, so each object
// lives through that script and ends after the set, as in the tree (the references a set finds
// aside, WithoutReferences).
TEST(PropertyNumberHolds, ObjectsReadBeforeASetThatRunsScriptOnlyByAnEventEndAfterIt) {
    const ProgramsOnAfter restore;
    struct Case {
        const char16_t* kill;  // the body of Kill at its fourth call
        const char16_t* run;   // the loop's body
        const char* ends;      // what the tree's run logs
    };
    const Case cases[] = {
        // The general end's set, of "=" and of "op=", and one whose value a call gives.
        {u"oo.RemoveMe(); ov.RemoveMe(); oo = 0; ov = 0; tt.Count();", u"tt.X = oo.X + ov.X * 2;",
         "count tt 2\ndestroyed:a\ndestroyed:cc\n"},
        {u"oo.RemoveMe(); ov.RemoveMe(); oo = 0; ov = 0; tt.Count();", u"tt.X += ov.X - oo.X;",
         "count tt 2\ndestroyed:a\ndestroyed:cc\n"},
        {u"ov.RemoveMe(); ov = 0;", u"tt.X = ::GetRemainder(ov.X + k, 7) + tt.X;", "destroyed:cc\n"},
        // The target itself taken out and let go of: the set goes on to its end on it.
        {u"oo = 0; a.RemoveMe(); tt.Count();", u"oo.X = ov.X * 2 + k;", "count tt 1\ndestroyed:a\n"},
        // The update "t = s op constant" of another object's place and of the target's own, the
        // same update as the only statement of the rounds, and one whose source's get runs the
        // script, before which the target is held.
        {u"ov.RemoveMe(); ov = 0; tt.Count();", u"tt.X = ov.X + 1; s = s + k;", "count tt 2\ndestroyed:cc\n"},
        {u"oo = 0; a.RemoveMe(); tt.Count();", u"oo.X = oo.X * 2; s = s + k;", "count tt 1\ndestroyed:a\n"},
        {u"oo = 0; a.RemoveMe(); tt.Count();", u"oo.X = oo.X + 1;", "count tt 1\ndestroyed:a\n"},
        {u"oo = 0; a.RemoveMe(); tt.Count();", u"oo.X = b.K - 3; s = s + k;", "count tt 1\ndestroyed:a\n"},
        // Two objects each read twice, and the target read back after the set.
        {u"ov.RemoveMe(); oo.RemoveMe(); ov = 0; oo = 0; tt.Count();",
         u"tt.X = ov.X + oo.X * ov.X - oo.X; s = s + tt.X;", "count tt 2\ndestroyed:cc\ndestroyed:a\n"},
    };
    for (const Case& c : cases) {
        const std::u16string script =
            u"var oo = a;\nvar ov = cc;\nvar n = 0;\nfunction Kill() { n = n + 1; if (n == 4) { " +
            std::u16string(c.kill) + u" } }\nfunction Run() { var s = 0; for (var k = 0; k < 6; k++) { " +
            std::u16string(c.run) + u" } return s; }";
        std::string logs[2];
        for (const bool program : {false, true}) {
            CExpressionExecuter::SetPropertyProgramEnabled(program);
            World world(script);
            for (Placed* placed : {world.a, world.cc, world.tt}) placed->routed = true;
            world.a->killer = world.main;  // a set of a runs Kill too, as one of tt
            logs[program] = WithoutReferences(world.Run());
        }
        EXPECT_NE(logs[0].find(c.ends), std::string::npos) << logs[0];
        EXPECT_EQ(logs[1], logs[0]) << String(c.run).ToUtf8();
    }
}

// The update "t = s op constant" of places read by their numbers, against the tree: a source of
// another object outlives the script of the target's set that lets go of it, a division by zero
// goes on in the tree from the numbers read, and a target or a source read by value (a get that
// runs a script) takes the values. (A division by zero of a place by itself is left out: its
// hand-over holds the object once more during the tree's set than the tree does, as it did
// before the updates read numbers.)
TEST(PropertyNumberHolds, UpdatesOfPlacesGiveWhatTheTreeGives) {
    const ProgramsOnAfter restore;
    const std::u16string kill =
        u"var oo = a;\nvar n = 0;\n"
        u"function Kill() { n = n + 1; if (n == 4) { oo.RemoveMe(); oo = 0; tt.Count(); } }\n";
    struct Case {
        const char16_t* run;
        const char* tree;  // what the tree's run logs
    };
    const Case cases[] = {
        {u"function Run() { var s = 0; for (var k = 0; k < 6; k++) { tt.X = oo.X + 1; s = s + k; } return tt.X; }",
         "set tt.X 6 q2 t0 refs 2\ncount tt 2\ndestroyed:a\n"},
        {u"function Run() { var s = 0; for (var k = 0; k < 3; k++) { tt.X = oo.X / 0; s = s + k; } return tt.X; }",
         "started\n"},
        {u"function Run() { var s = 0; for (var k = 0; k < 6; k++) { tt.X = b.K - 3; cc.X = cc.X - 2; } return cc.X; }",
         "get K\n"},
        {u"function Run() { var s = 0; for (var k = 0; k < 6; k++) { b.K = oo.X + 1; s = s + b.K; } return s; }",
         "get K\n"},
    };
    for (const Case& c : cases) {
        const std::u16string script = kill + c.run;
        const std::string tree = RunWith(false, script.c_str());
        EXPECT_NE(tree.find(c.tree), std::string::npos) << tree;
        EXPECT_EQ(RunWith(true, script.c_str()), tree) << String(c.run).ToUtf8();
    }
}

// Calls with a number form over places read by their numbers, against the tree: the numbers
// read, the operations' results and the constants are the arguments where the form takes them,
// beside slots, a get by value (which runs a script) and a call of a call; a form that declines
// (a remainder by zero) hands the numbers read so far to the tree, and so does an argument that is
// no number. The log, the results and the reports must be the tree's, but for the references a
// set finds (WithoutReferences).
TEST(PropertyNumberHolds, CallsOverNumbersReadGiveWhatTheTreeGives) {
    const ProgramsOnAfter restore;
    const std::u16string kill = u"var ov = cc;\nvar n = 0;\nfunction Kill() { n = n + 1; }\n";
    const char16_t* const runs[] = {
        // Reads and operations as arguments, a decline once ov.X - 2 is 0, a call of a call.
        (u"function Run() { var s = 0; for (var k = 0; k < 6; k++) { ov.X = ::GetRemainder(ov.X + k, 7) +"
         u" ::GetRemainder(k + 3, ov.X - 2) * 2; s = s + ::GetRemainder(::GetRemainder(tt.X, 5) + ov.X, 4) + ov.X; }"
         u" return s; }"),
        // A get by value and a slot among the arguments, a negated read, a comparison, a
        // compound target.
        (u"function Run() { var s = 0; var d = 3; for (var k = 0; k < 6; k++) { tt.X = -ov.X + ::GetRemainder(b.K + k, "
         u"d)"
         u" * (ov.X > 3); ov.X += ::GetRemainder(d + tt.X, ov.X + 1) - ::GetRemainder(k, 2); s = s + tt.X * ov.X; }"
         u" return s; }"),
        // An argument that turns into a text, then back: the tree takes the numbers read.
        (u"function Run() { var s = 0; var t = 1; for (var k = 0; k < 6; k++) { if (k == 2) t = \"x\"; if (k == 4) t = "
         u"2;"
         u" s = s + ::GetRemainder(ov.X + tt.X, t + 5) + ::GetRemainder(tt.X, 4); tt.X = s - ov.X; } return s; }"),
        // A variable as an argument itself turning into a text that is no number, an empty value,
        // a text of a number and back.
        (u"function Run() { var s = 0; var t = 2; var e; for (var k = 0; k < 9; k++) { if (k == 2) t = \"x\";"
         u" if (k == 3) t = e; if (k == 5) t = \"7\"; if (k == 7) t = 3; s = s + ::GetRemainder(tt.X + k, t) +"
         u" ::GetRemainder(t, 5); tt.X = ::GetRemainder(t, 4) + ov.X; } return s; }"),
    };
    for (const char16_t* run : runs) {
        const std::u16string script = kill + run;
        const std::string tree = WithoutReferences(RunWith(false, script.c_str()));
        EXPECT_NE(tree.find("set "), std::string::npos) << tree;
        EXPECT_EQ(WithoutReferences(RunWith(true, script.c_str())), tree) << String(run).ToUtf8();
    }
}

// Three-part names read by their numbers ("box.pa.X"), beside a later get whose script takes
// the head's object out of the tree, a call that declines after them, and a set: the head's
// object is held as the tree's read holds it, and the tree takes the reads made with their holds:
// it ends where it ends in the tree (the references a set finds aside, WithoutReferences).
TEST(PropertyNumberHolds, ThreePartNamesReadAsNumbersAreHeldAsTheTreeHoldsThem) {
    const ProgramsOnAfter restore;
    const std::u16string kill = u"var n = 0;\nfunction Kill() { n = n + 1; if (n == 6) box.RemoveMe(); }\n";
    const char16_t* const runs[] = {
        u"function Run() { var s = 0; for (var k = 0; k < 8; k++) { s = s + box.pa.X + b.K + box.pa.X; } return s; }",
        (u"function Run() { var s = 0; for (var k = 0; k < 8; k++) { tt.X = box.pa.X * 2 + cc.X;"
         u" s = s + box.pa.X + ::GetRemainder(k, k - 5) + b.K; } return s; }"),
        (u"function Run() { var s = 0; for (var k = 0; k < 8; k++) { box.pa.X = box.pa.X + cc.X + b.K;"
         u" s = s + box.pa.X; } return s; }"),
    };
    for (const char16_t* run : runs) {
        const std::u16string script = kill + run;
        const std::string tree = WithoutReferences(RunWith(false, script.c_str()));
        EXPECT_NE(tree.find("destroyed:box"), std::string::npos) << tree;
        EXPECT_EQ(WithoutReferences(RunWith(true, script.c_str())), tree) << String(run).ToUtf8();
    }
}

// One site over objects of two classes whose keys read the number each its own way: a key is
// kept only for the object it was resolved for, in the loops' updates, the general reads and the
// sets, with the program and in the tree alike.
TEST(PropertyNumberHolds, ASiteOverObjectsOfTwoClassesReadsEachByItsOwnKey) {
    const ProgramsOnAfter restore;
    struct Case {
        const char16_t* run;
        const char* result;
    };
    const Case cases[] = {
        // The loop's update of one owner, the owner changed between the loop's runs.
        {(u"function Run() { var s = 0; for (var r = 0; r < 4; r++) { if (r == 1) oo = sc; if (r == 3) oo = a;"
          u" for (var k = 0; k < 3; k++) { oo.X = oo.X + 1; } s = s * 100 + oo.X; } return s; }"),
         "8535611"},
        // The owner changed inside the loop, between the updates.
        {(u"function Run() { var s = 0; for (var k = 0; k < 6; k++) { oo.X = oo.X + 1;"
          u" if (k == 1) oo = sc; if (k == 3) oo = a; s = s + oo.X; } return s; }"),
         "131"},
        // General reads and updates of other shapes through the same sites.
        {(u"function Run() { var s = 0; for (var k = 0; k < 4; k++) { oo.X = oo.X * 2 - k; s = s + oo.X + k;"
          u" if (k == 1) oo = sc; } return s; }"),
         "326"},
    };
    for (const Case& c : cases) {
        const std::u16string script = u"var oo = a;\n" + std::u16string(c.run);
        for (const bool program : {false, true}) {
            CExpressionExecuter::SetPropertyProgramEnabled(program);
            Scaled* scaled = nullptr;
            World world(script, &scaled);
            const std::string out = world.Run();
            EXPECT_EQ(out.substr(0, out.find('\n', out.find('\n') + 1)), std::string("started\n") + c.result)
                << String(c.run).ToUtf8() << (program ? " (program)" : " (tree)") << "\n"
                << out;
            EXPECT_TRUE(scaled->log.empty()) << String(c.run).ToUtf8();
        }
    }
}

// A constant update whose source, another object read by its number, is taken out of the tree
// and let go of by the script of the target's set in a later round of a loop, when the update
// runs as the rounds' own: the source lives through that script and ends after the set, as in
// the tree, for a body of the update alone and for one among others.
TEST(PropertyNumberHolds, ASourceReadAsANumberOutlivesTheSetInTheLaterRounds) {
    const ProgramsOnAfter restore;
    const std::u16string kill =
        u"var oo = a;\nvar n = 0;\n"
        u"function Kill() { n = n + 1; if (n == 10) { oo.RemoveMe(); oo = 0; tt.Count(); } }\n";
    const char16_t* const runs[] = {
        u"function Run() { for (var k = 0; k < 14; k++) { tt.X = oo.X + 1; } return tt.X; }",
        u"function Run() { var s = 0; for (var k = 0; k < 14; k++) { tt.X = oo.X * 2; s = s + k; } return s; }",
    };
    for (const char16_t* run : runs) {
        const std::u16string script = kill + run;
        const std::string tree = RunWith(false, script.c_str());
        const size_t counted = tree.find("count tt ");
        ASSERT_NE(counted, std::string::npos) << tree;
        EXPECT_NE(tree.find("destroyed:a\n", counted), std::string::npos) << tree;
        EXPECT_EQ(RunWith(true, script.c_str()), tree) << String(run).ToUtf8();
    }
}

// Objects read as numbers after the first object a run holds, before a get (its script lets go
// of a) and a set: each is held as the tree's value holds it, and ends where it ends in the tree.
TEST(PropertyNumberHolds, ObjectsReadAfterTheFirstAreHeldAsTheTreeHoldsThem) {
    const ProgramsOnAfter restore;
    struct Case {
        const char16_t* run;
        const char* ends;  // what the tree's run logs
    };
    const Case cases[] = {
        {u"function Run() { var s = 0; for (var k = 0; k < 5; k++) { s = s + ov.X + oo.X * 2 + b.K; } return s; }",
         "count a 2\ngot K\ndestroyed:a\n"},
        {u"function Run() { var s = 0; for (var k = 0; k < 5; k++) { s = s + ov.X + ov.X - oo.X + b.K; } return s; }",
         "count a 2\ngot K\ndestroyed:a\n"},
        {u"function Run() { var s = 0; for (var k = 0; k < 5; k++) { tt.X = ov.X + oo.X * 2 + b.K; } return s; }",
         "count a 2\ngot K\nset tt.X 16 q2 t0 refs 2\ndestroyed:a\n"},
    };
    for (const Case& c : cases) {
        const std::u16string script = kKill + c.run;
        const std::string tree = RunWith(false, script.c_str());
        EXPECT_NE(tree.find(c.ends), std::string::npos) << tree;
        EXPECT_EQ(RunWith(true, script.c_str()), tree) << String(c.run).ToUtf8();
    }
}

// Reads of numbers that kept what their sites found, in the rounds after a head took another
// object, a child went out of the tree or a three-part name's child went: each reads the object
// the tree reads, or fails where the tree fails.
TEST(PropertyNumberHolds, ReadsKeptAcrossRunsFollowTheirSites) {
    const ProgramsOnAfter restore;
    struct Case {
        const char16_t* run;
        const char* tree;  // what the tree's run logs
    };
    const Case cases[] = {
        // A bound head that takes another object, an operand's and a target's.
        {u"s = s + o.X * 10 + ov.X; if (k == 2) o = ov; if (k == 4) o = tt;", "started\n112\n"},
        // The same, the first read after it the tree's, behind an operation on a text that stops
        // the program before it.
        {u"s = s - t + o.X * 10; if (k == 2) { o = ov; t = \"1\"; } if (k == 3) t = 1;", "started\n84\n"},
        {u"o.X = o.X + k + ov.X; s = s + a.X + cc.X + tt.X; if (k == 1) o = tt; if (k == 3) o = oo;", "started\n113\n"},
        // A looked-up head whose object goes out of the tree (a variable still holds it), and a
        // three-part name whose child goes: the names still answer them, as in the tree.
        {u"s = s + a.X + cc.X * 2; tt.X = cc.X + k; if (k == 2) cc.RemoveMe();", "started\n30\n"},
        {u"s = s + box.pa.X + a.X; box.pa.X = k + a.X; if (k == 3) box.pa.RemoveMe();", "started\n26\n"},
        // Looked-up heads, a bound head and a three-part name in one statement, the bound head
        // taking other objects between its runs: the reads after it find theirs.
        {u"s = s + a.X + o.X * 10 + box.pa.X * 100 + cc.X; if (k == 2) o = tt; if (k == 4) o = ov;", "started\n3128\n"},
    };
    for (const Case& c : cases) {
        const std::u16string script =
            u"var oo = a;\nvar ov = cc;\nfunction Kill() {}\n"
            u"function Run() { a.X = 1; cc.X = 2; tt.X = 3; var s = 0; var t = 1; var o = oo; for (var k = 0; k < 6; "
            u"k++) { " +
            std::u16string(c.run) + u" } return s; }";
        const std::string tree = WithoutReferences(RunWith(false, script.c_str()));
        EXPECT_NE(tree.find(c.tree), std::string::npos) << tree;
        EXPECT_EQ(WithoutReferences(RunWith(true, script.c_str())), tree) << String(c.run).ToUtf8();
    }
}

// Variables beside reads of numbers in the operations and ends of a run, on either side, as they
// turn from a number into a text, a bool, arrays of one element in one and two dimensions, an
// empty value and back: each gives what the tree gives, or the tree goes on from the reads made.
TEST(PropertyNumberHolds, VariablesBesideReadsMeetOtherValues) {
    const ProgramsOnAfter restore;
    const char16_t* const bodies[] = {
        u"s = s + v * a.X + a.X - v;",
        u"tt.X = v + a.X; s = s + tt.X;",
        u"tt.X = a.X - v * 2; s = s + tt.X;",
        u"s = -v + a.X; tt.X = v;",
        u"tt.X += v + a.X; s = s + ::GetRemainder(v + a.X, 7);",
        // The variable as a call's argument to read, first and last.
        u"tt.X = ::GetRemainder(v, 4) + a.X; s = s + tt.X + ::GetRemainder(a.X * 7, v);",
    };
    for (const char16_t* body : bodies) {
        const std::u16string script =
            u"var om[1,1];\nvar oa[1];\nvar oe;\nfunction Kill() {}\n"
            u"function Run() { a.X = 3; tt.X = 1; om[0] = 4; oa[0] = 6; var s = 0; var v = 2;"
            u" for (var k = 0; k < 8; k++) { if (k == 1) v = \"3\"; if (k == 2) v = k > 1; if (k == 3) v = om;"
            u" if (k == 4) v = oa; if (k == 5) v = oe; if (k == 6) v = 5; " +
            std::u16string(body) + u" } return s; }";
        const std::string tree = RunWith(false, script.c_str());
        EXPECT_NE(tree.find("started\n"), std::string::npos) << tree;
        EXPECT_EQ(RunWith(true, script.c_str()), tree) << String(body).ToUtf8();
    }
}

// A child that reads by number kept is taken out of the tree and ends between two runs of the
// script, and another of its name takes its place: the next run reads the new one, as the tree.
TEST(PropertyNumberHolds, ReadsKeptFindTheChildThatTookTheNameOfOneThatEnded) {
    const ProgramsOnAfter restore;
    const char16_t* const script =
        u"function Run() { var s = 0; for (var k = 0; k < 3; k++) { s = s * 10 + a.X; cc.X = a.X + k; } "
        u"return s + cc.X * 1000; }";
    const auto logOf = [script](bool program) {
        CExpressionExecuter::SetPropertyProgramEnabled(program);
        World world(script);
        std::string out = world.Run();
        world.main->RemoveChild(world.a);
        auto* next = new Placed(&world.engine, u"a", &world.log);
        next->SetProperty(u"X", CNValue(2.0));
        world.main->AddChild(next);
        return out + world.Run();
    };
    const std::string tree = logOf(false);
    EXPECT_NE(tree.find("started\n7555\n"), std::string::npos) << tree;
    EXPECT_NE(tree.find("started\n4222\n"), std::string::npos) << tree;
    EXPECT_EQ(logOf(true), tree);
}

// Constant updates ("t = s op constant") whose runs keep what their two sites found, in the later
// rounds of loops: a bound head that takes another object (of the same class or of one whose key
// reads the number its own way) between the updates or in the script of the update's own set, a
// source on another head than the target's, a looked-up head whose object goes out of the tree,
// and keys that move as custom properties come. Each update reads and sets the object the tree
// does, by that object's own key.
TEST(PropertyNumberHolds, ConstantUpdatesFollowTheirSitesAcrossRuns) {
    const ProgramsOnAfter restore;
    struct Case {
        const char16_t* kill;  // the body of Kill, which the sets of tt, cc and sc call
        const char16_t* run;   // the loop's body
    };
    const Case cases[] = {
        // The one head of target and source takes another object, then one of the other class.
        {u"", u"o.X = o.X + 1; s = s * 3 + o.X; if (k == 2) o = ov; if (k == 4) o = sc;"},
        // The source's head alone moves, to the target's object among others.
        {u"", u"tt.X = o.X * 2; s = s * 3 + tt.X; if (k == 1) o = sc; if (k == 3) o = tt; if (k == 5) o = ov;"},
        {u"", u"o.X = ov.X - 1; s = s * 3 + o.X + ov.X; if (k == 2) ov = o; if (k == 4) ov = sc; if (k == 6) o = tt;"},
        // An operation that gives no number (a division by zero), then one that does.
        {u"", u"tt.X = o.X / 0; s = s * 3 + k; if (k == 4) o = tt; tt.X = o.X / 2;"},
        // Looked-up heads, one of whose objects goes out of the tree while a variable holds it.
        {u"", u"cc.X = a.X + 2; a.X = a.X + 1; s = s * 3 + cc.X + o.X; if (k == 3) cc.RemoveMe();"},
        // The target's object's keys moved, as by new custom properties.
        {u"", u"o.X = o.X + 3; s = s * 3 + o.X; if (k == 2) o.Rekey(); if (k == 4) { o = ov; ov.Rekey(); }"},
        // The rounds of the update alone, whose set's script moves the head to another object,
        // to one of the other class and back.
        {u"if (n == 3) oo = cc; if (n == 5) oo = sc; if (n == 7) oo = tt;", u"oo.X = oo.X + 1;"},
        {u"if (n == 4) ov = sc; if (n == 6) ov = a; if (n == 7) ov = tt;", u"tt.X = ov.X + 2;"},
    };
    for (const Case& c : cases) {
        const std::u16string script = u"var oo = tt;\nvar ov = cc;\nvar n = 0;\nfunction Kill() { n = n + 1; " +
                                      std::u16string(c.kill) +
                                      u" }\nfunction Run() { a.X = 1; cc.X = 2; tt.X = 3; var s = 0; var o = a;"
                                      u" for (var k = 0; k < 9; k++) { " +
                                      std::u16string(c.run) + u" } return s * 1000 + tt.X * 100 + o.X * 10 + n; }";
        std::string outs[2];
        for (const bool program : {false, true}) {
            CExpressionExecuter::SetPropertyProgramEnabled(program);
            Scaled* scaled = nullptr;
            World world(script, &scaled);
            world.cc->killer = world.main;
            scaled->killer = world.main;
            outs[program ? 1 : 0] = WithoutReferences(world.Run());
            EXPECT_TRUE(scaled->log.empty()) << String(c.run).ToUtf8();
        }
        EXPECT_NE(outs[0].find("set "), std::string::npos) << outs[0];
        EXPECT_EQ(outs[1], outs[0]) << String(c.run).ToUtf8();
    }
}

// A constant update of a looked-up head's place, in a loop's rounds of it alone and among
// other statements, run again after the child it read went and another of its name took its
// place: the update reads and sets the new one, as the tree.
TEST(PropertyNumberHolds, ConstantUpdatesFindTheChildThatTookTheNameOfOneThatEnded) {
    const ProgramsOnAfter restore;
    const char16_t* const script =
        u"function Run() { var s = 0; for (var k = 0; k < 4; k++) { a.X = a.X + 2; }"
        u" for (var k = 0; k < 4; k++) { cc.X = a.X * 3; s = s * 10 + k; } return a.X * 1000 + cc.X; }";
    const auto logOf = [script](bool program) {
        CExpressionExecuter::SetPropertyProgramEnabled(program);
        World world(script);
        std::string out = world.Run();
        for (Placed* gone : {world.a, world.cc}) {
            const String name = gone->GetName();
            world.main->RemoveChild(gone);
            auto* next = new Placed(&world.engine, name.view(), &world.log);
            next->SetProperty(u"X", CNValue(7.0));
            world.main->AddChild(next);
        }
        return out + world.Run();
    };
    const std::string tree = logOf(false);
    EXPECT_NE(tree.find("started\n13039\n"), std::string::npos) << tree;
    EXPECT_NE(tree.find("started\n15045\n"), std::string::npos) << tree;
    EXPECT_EQ(logOf(true), tree);
}

}  // namespace
