// Dotted names whose head is a child or the parent ("kid.P", "parent.P"), read and written from a
// loop while the tree changes under them: the compiled form with the heads kept at their sites
// must give what the compiled form without them and the postfix loop give (both look every
// name up in full) after each kind of change: a child removed, replaced by an object of another
// class, a second child of the name added and the first removed, a custom property added, an
// object renamed, a variable of the name declared in an inner scope, a by-reference parameter of
// the name, a variable of the child that is no property; methods called through such a head,
// answered by the object until a script function of the name comes with a new child; names of
// three parts through such a head ("kid.g.P", "parent.box.P").
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine_test_support.h"
#include "script/expression_executer.h"

namespace {

using engine_test::Obj;
using platform::String;

// form > kid, box; the form's script is the one under test and its "Hook" runs the scenario's
// step for the hook's count.
struct HeadsWorld : engine_test::EngineWorld {
    using Step = std::function<void(HeadsWorld&, int)>;

    HeadsWorld(std::u16string_view script, Step step) : m_step(std::move(step)) {
        form = new Obj(&engine, u"Form", u"form", &log);
        form->SetEventScript(script);
        form->AddProperty(u"P", CNValue(1.0));
        kid = Add(u"Label", u"kid", 7.0);
        box = Add(u"Label", u"box", 3.0);
        grandchild = AddUnder(kid, u"g", 5.0);
        Start(form);
        form->m_onHook = [this] { m_step(*this, ++m_hooks); };
    }

    Obj* Add(std::u16string_view classId, std::u16string_view name, double p) {
        auto* object = new Obj(&engine, classId, name, &log);
        object->AddProperty(u"P", CNValue(p));
        object->SetEventScript(
            u"var kv = 4;\nfunction Get() { return parent.P * 100 + this.P; }\n"
            u"function Sibling() { parent.box.P = parent.box.P + 1; return parent.box.P; }");
        form->AddChild(object);
        return object;
    }

    Obj* AddUnder(Obj* owner, std::u16string_view name, double p) {
        auto* object = new Obj(&engine, u"Label", name, &log);
        object->AddProperty(u"P", CNValue(p));
        object->SetEventScript(u"var gv = 6;");
        owner->AddChild(object);
        return object;
    }

    std::string Run() {
        std::string out = started ? "" : "not started\n";
        CNValue::ArgumentList none;
        CNValue result;
        out += impl->CallEventWithResult(form, u"Run", none, result) ? engine_test::FamilyWorld::Describe(result)
                                                                     : std::string("failed");
        out += " form.P=" + engine_test::FamilyWorld::Describe(form->Property(u"P")) + "\n";
        return out + LogAndReports();
    }

    Obj* form = nullptr;
    Obj* kid = nullptr;
    Obj* box = nullptr;
    Obj* grandchild = nullptr;  // "g" under kid

private:
    Step m_step;
    int m_hooks = 0;
};

// What the world reports with the postfix loop, the compiled form without looked-up heads and
// the compiled form with them (the default, restored afterwards).
std::vector<std::string> RunThreeWays(std::u16string_view script, const HeadsWorld::Step& step) {
    struct Restore {
        ~Restore() {
            CExpressionExecuter::SetCompiledFormEnabled(true);
            CExpressionExecuter::SetLookedUpHeadsEnabled(true);
        }
    } restore;
    std::vector<std::string> out;
    for (const auto& [compiled, heads] : {std::pair{false, false}, std::pair{true, false}, std::pair{true, true}}) {
        CExpressionExecuter::SetCompiledFormEnabled(compiled);
        CExpressionExecuter::SetLookedUpHeadsEnabled(heads);
        HeadsWorld world(script, step);
        out.push_back(world.Run());
    }
    return out;
}

// Four rounds of reading and writing kid.P, the hook between them.
constexpr std::u16string_view kKidLoop =
    u"function Run() { var s = 0;\n"
    u"  for (var i = 0; i < 4; i++) { s = s * 1000 + kid.P; kid.P = kid.P + 1; this.Hook(); }\n"
    u"  return s; }";

struct Case {
    const char* what;
    std::u16string_view script;
    HeadsWorld::Step step;
    const char* expectedStart;  // what the run must begin with, so that the case shows its change
};

TEST(LookedUpHeadsDiff, EveryKindOfChangeGivesWhatTheFullLookUpGives) {
    const Case cases[] = {
        {"nothing changes", kKidLoop, [](HeadsWorld&, int) {}, "7008009010 form.P=1"},
        {"the child removed", kKidLoop,
         [](HeadsWorld& w, int n) {
             if (n == 2) w.form->RemoveChild(w.kid);
         },
         "failed"},
        {"the child replaced by an object of another class", kKidLoop,
         [](HeadsWorld& w, int n) {
             if (n != 2) return;
             w.form->RemoveChild(w.kid);
             w.kid = w.Add(u"Button", u"kid", 100.0);
         },
         "7008100101 form.P=1"},
        {"a second child of the name, then the first removed", kKidLoop,
         [](HeadsWorld& w, int n) {
             if (n == 1) w.Add(u"Label", u"kid", 50.0);
             if (n == 3) w.form->RemoveChild(w.kid);
         },
         "7008009050 form.P=1"},
        {"the child renamed (script objects keep their names)", kKidLoop,
         [](HeadsWorld& w, int n) {
             if (n == 1) w.kid->SetName(u"kad");
         },
         "7008009010 form.P=1"},
        {"the child removed and another added under its name", kKidLoop,
         [](HeadsWorld& w, int n) {
             if (n == 1) w.form->RemoveChild(w.kid);
             if (n == 1) w.Add(u"Label", u"kad", 20.0);
             if (n == 2) w.Add(u"Label", u"kid", 30.0);
         },
         "failed"},
        {"a custom property added to the child",
         u"function Run() { var s = 0;\n"
         u"  for (var i = 0; i < 3; i++) { this.Hook(); if (i > 0) s = s * 100 + kid.Z; s = s + kid.P; }\n"
         u"  return s; }",
         [](HeadsWorld& w, int n) {
             if (n == 2) w.kid->AddProperty(u"Z", CNValue(9.0));
         },
         "71616 form.P=1"},
        {"a variable of the name declared in an inner scope",
         u"function Run() { var s = 0;\n"
         u"  for (var i = 0; i < 3; i++) { s = s * 100 + kid.P; { var kid = box; s = s * 100 + kid.P; } }\n"
         u"  return s; }",
         [](HeadsWorld&, int) {}, "70307030703 form.P=1"},
        {"a by-reference parameter of the name",
         u"function Use(&kid) { return kid.P; }\nfunction Plain() { return kid.P; }\n"
         u"function Run() { var b = box; var s = Plain(); s = s * 100 + Use(b); s = s * 100 + Plain();\n"
         u"  this.Hook(); return s * 100 + Plain(); }",
         [](HeadsWorld& w, int) { w.kid->SetProperty(u"P", CNValue(8.0)); }, "7030708 form.P=1"},
        {"a variable of the child's script, which is no property, read and written",
         u"function Run() { var s = 0;\n"
         u"  for (var i = 0; i < 3; i++) { s = s * 100 + kid.kv; kid.kv = kid.kv + 1; this.Hook(); }\n"
         u"  return s * 100 + kid.Nope; }",
         [](HeadsWorld& w, int n) {
             if (n == 2) w.kid->AddProperty(u"kv", CNValue(50.0));
         },
         "failed"},
        {"a method of the child that takes the child out of the tree, then the method again",
         u"function Run() { var s = 0;\n"
         u"  for (var i = 0; i < 3; i++) { s = s * 10 + kid.Tick(); if (i == 1) s = s + kid.RemoveMe(); }\n"
         u"  return s; }",
         [](HeadsWorld&, int) {}, "133 form.P=1"},
        {"methods of a child replaced between the calls",
         u"function Run() { var s = 0;\n"
         u"  for (var i = 0; i < 3; i++) { s = s * 10 + kid.Tick() + kid.Twice(i); this.Hook(); }\n"
         u"  return s; }",
         [](HeadsWorld& w, int n) {
             if (n != 1) return;
             w.form->RemoveChild(w.kid);
             w.kid = w.Add(u"Button", u"kid", 1.0);
         },
         "136 form.P=1"},
        {"a method the child's object answers, then a child whose script has a function of the name",
         u"function Run() { var s = 0;\n"
         u"  for (var i = 0; i < 3; i++) { s = s * 10 + kid.Twice(i); this.Hook(); }\n"
         u"  return s; }",
         [](HeadsWorld& w, int n) {
             if (n != 1) return;
             w.form->RemoveChild(w.kid);
             w.kid = new Obj(&w.engine, u"Label", u"kid", &w.log);
             w.kid->SetEventScript(u"function Twice(n) { return n + 7; }");
             w.form->AddChild(w.kid);
         },
         "89 form.P=1"},
        {"the parent's property through a child's script",
         u"function Run() { var s = 0;\n"
         u"  for (var i = 0; i < 3; i++) { this.P = this.P + 1; s = s * 1000 + kid.Get(); this.Hook(); }\n"
         u"  return s; }",
         [](HeadsWorld& w, int n) {
             if (n == 1) w.kid->SetProperty(u"P", CNValue(5.0));
         },
         "207305405 form.P=4"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> runs = RunThreeWays(c.script, c.step);
        EXPECT_EQ(runs[0], runs[1]) << c.what;
        EXPECT_EQ(runs[0], runs[2]) << c.what;
        EXPECT_EQ(runs[2].rfind(c.expectedStart, 0), 0u) << c.what << "\n" << runs[2];
    }
}

// Four rounds of reading and writing kid.g.P, the hook between them.
constexpr std::u16string_view kGrandchildLoop =
    u"function Run() { var s = 0;\n"
    u"  for (var i = 0; i < 4; i++) { s = s * 1000 + kid.g.P; kid.g.P = kid.g.P + 1; this.Hook(); }\n"
    u"  return s; }";

// Three-part names "head.middle.last" through a child or the parent: the middle's object is
// kept at the site, the head's own property of the middle's name asked on every read.
TEST(LookedUpHeadsDiff, ThreePartNamesGiveWhatTheFullLookUpGives) {
    const Case cases[] = {
        {"nothing changes", kGrandchildLoop, [](HeadsWorld&, int) {}, "5006007008 form.P=1"},
        {"the grandchild removed", kGrandchildLoop,
         [](HeadsWorld& w, int n) {
             if (n == 2) w.kid->RemoveChild(w.grandchild);
         },
         "failed"},
        {"the grandchild replaced by another of its name", kGrandchildLoop,
         [](HeadsWorld& w, int n) {
             if (n == 2) w.kid->RemoveChild(w.grandchild);
             if (n == 2) w.AddUnder(w.kid, u"g", 40.0);
         },
         "5006040041 form.P=1"},
        {"the middle child's parent replaced", kGrandchildLoop,
         [](HeadsWorld& w, int n) {
             if (n != 1) return;
             w.form->RemoveChild(w.kid);
             w.kid = w.Add(u"Button", u"kid", 1.0);
             w.AddUnder(w.kid, u"g", 70.0);
         },
         "5070071072 form.P=1"},
        {"a custom property of the middle's name on the head, which takes the look-up over", kGrandchildLoop,
         [](HeadsWorld& w, int n) {
             if (n == 2) w.kid->AddProperty(u"g", CNValue(1.0));
         },
         "failed"},
        {"a variable of the middle child's script, which is no property",
         u"function Run() { var s = 0;\n"
         u"  for (var i = 0; i < 3; i++) { s = s * 100 + kid.g.gv; kid.g.gv = kid.g.gv + 1; this.Hook(); }\n"
         u"  return s * 100 + kid.g.Nope; }",
         [](HeadsWorld& w, int n) {
             if (n == 2) w.grandchild->AddProperty(u"gv", CNValue(50.0));
         },
         "failed"},
        {"a variable of the head's name declared in an inner scope",
         u"function Run() { var s = 0;\n"
         u"  for (var i = 0; i < 3; i++) { s = s * 100 + kid.g.P; { var kid = box; s = s * 100 + kid.P; } }\n"
         u"  return s; }",
         [](HeadsWorld&, int) {}, "50305030503 form.P=1"},
        {"a sibling through the parent from a child's script",
         u"function Run() { var s = 0;\n"
         u"  for (var i = 0; i < 3; i++) { s = s * 100 + kid.Sibling(); this.Hook(); }\n"
         u"  return s; }",
         [](HeadsWorld& w, int n) {
             if (n != 1) return;
             w.form->RemoveChild(w.box);
             w.box = w.Add(u"Button", u"box", 20.0);
         },
         "42122 form.P=1"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> runs = RunThreeWays(c.script, c.step);
        EXPECT_EQ(runs[0], runs[1]) << c.what;
        EXPECT_EQ(runs[0], runs[2]) << c.what;
        EXPECT_EQ(runs[2].rfind(c.expectedStart, 0), 0u) << c.what << "\n" << runs[2];
    }
}

}  // namespace
