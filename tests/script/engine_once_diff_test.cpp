// Object-level initializers run once at start: through the postfix loop (the one-shot path) and
// through the compiled form, each in a tree of its own; the variables, the properties, the
// method log and the reports with their lines must be the same.
#include <gtest/gtest.h>

#include <string>

#include "engine_test_support.h"
#include "script/script_object.h"
#include "script/script_value.h"

namespace {

using engine_test::Obj;
using platform::String;

// proj > main > kid, main's script under test.
struct World : engine_test::FamilyWorld {
    explicit World(std::u16string_view mainScript) : FamilyWorld(u"var rv = 3;", mainScript, u"var kv = 5;") {}

    std::string Run() {
        std::string out = started ? "started" : "not started";
        for (const char16_t* name : {u"va", u"vb", u"vc", u"vd"}) out += " " + Var(main, name);
        out += " kv=" + Var(kid, u"kv");
        for (Obj* o : {main, kid}) out += " " + Describe(o->Property(u"P")) + " " + Describe(o->Property(u"T"));
        return out + "\n" + LogAndReports();
    }
};

void ExpectSameWithAndWithoutOneShot(const char16_t* script) {
    struct Restore {
        ~Restore() { CExpressionExecuter::SetOneShotLoopEnabled(true); }
    } restore;
    const auto run = [script](bool oneShot) {
        CExpressionExecuter::SetOneShotLoopEnabled(oneShot);
        World world(script);
        return world.Run();
    };
    const std::string once = run(true);
    const std::string compiled = run(false);
    EXPECT_EQ(once, compiled) << String(script).ToUtf8();
}

TEST(EngineOnceDiff, InitializersGiveWhatTheCompiledFormGives) {
    const char16_t* const cases[] = {
        // Numbers, signs, comparisons, a division by zero.
        u"var va = 0;\nvar vb = 1 + 2 * 3;\nvar vc = -vb / 0;\nvar vd = (va < vb) == 1;",
        // Texts and bools joined with numbers.
        u"var va = \"x\";\nvar vb = va + 1;\nvar vc = va & \"y\";\nvar vd = (1 < 2) + 1;",
        // Arrays: declared, listed, read and copied, an element written.
        u"var va[3];\nvar vb = c(1, 2, 3);\nvar vc = vb[1] + vb[2];\nvar vd = va;",
        u"var va[2,2];\nvar vb = va[1,1] = 4;\nvar vc = va[5];\nvar vd = va[0] + va[1,1];",
        // Names of earlier variables, assignments and steps inside an initializer.
        u"var va = 2;\nvar vb = va++;\nvar vc = va = va * 5;\nvar vd = ++vb;",
        // Calls: methods of the object and of a child. No case reads another object's variable:
        // whether that object's declarations ran first follows the objects' addresses, which
        // differ between the two trees.
        u"var va = 1;\nvar vb = Tick();\nvar vc = Twice(vb + 1);\nvar vd = Twice(Tick());",
        u"var va = kid.Tick();\nvar vb = kid.Twice(4);\nvar vc = this.Tick() + Tick();\nvar vd = root.Q;",
        // Properties: own, of a child, of the root, written, kept objects.
        u"var va = this.P + 1;\nvar vb = P;",
        u"var va = this.P + 1;\nvar vb = kid.P * 2;\nvar vc = this.T = \"w\";\nvar vd = kid.P = root.Q + 1;",
        u"var va = kid;\nvar vb = va.P;\nvar vc = va.Twice(3);\nvar vd = this;",
        // Failures, each reported at its line; the later declarations do not run.
        u"var va = 1;\nvar vb = nope + 1;\nvar vc = 3;",
        u"var va = 1;\n\nvar vb = Missing(2);",
        u"var va = this.Nope;\nvar vb = 2;",
        u"var va = kid;\nvar vb = va.Nope + 1;",
        u"var va = \"t\";\nvar vb = va.Tick();",
        u"var va = 2;\nvar vb = va[1,2,3];",
    };
    for (const char16_t* script : cases) ExpectSameWithAndWithoutOneShot(script);
}

}  // namespace
