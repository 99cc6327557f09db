// Whole scripts through the engine in both forms: generated functions over locals, by-value and
// by-reference parameters, object-level variables, own, child, root and variable-held properties,
// array elements, text building, calls and recursion, loops and branches run with the compiled
// form (slots and property sites) and with the postfix loop, each in a tree of its own; the
// results, the variables and properties afterwards, the method log and the reports must be the
// same.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "engine_test_support.h"
#include "generated_choices.h"
#include "script/expression_executer.h"
#include "script/script_object.h"
#include "script/script_value.h"

namespace {

using engine_test::Obj;
using engine_test::RecordingSink;
using platform::String;
using script_test::Choices;

// proj > main > kid, main's script under test; proj and kid answer a few names of their own.
struct World {
    explicit World(std::u16string_view mainScript) {
        engine = impl = CreateScriptEngine();
        impl->SetErrorSink(&sink);
        proj = new Obj(&engine, u"Root", u"proj", &log);
        proj->SetEventScript(u"var rv = 1;\nfunction Twice(v) { return v * 2; }");
        proj->AddProperty(u"Q", CNValue(10.0));
        main = new Obj(&engine, u"Form", u"main", &log);
        main->SetEventScript(mainScript);
        main->AddProperty(u"P", CNValue(1.0));
        main->AddProperty(u"T", CNValue(u"t"));
        proj->AddChild(main);
        kid = new Obj(&engine, u"Label", u"kid", &log);
        kid->SetEventScript(u"var kv = 5;\nfunction Get() { return this.P + kv; }");
        kid->AddProperty(u"P", CNValue(7.0));
        main->AddChild(kid);
        started = impl->Initialize(proj, 0);
    }
    ~World() {
        engine = nullptr;
        impl->Terminate();
        proj->Release();
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // An object by its name: its literal is an address that differs between the worlds.
    static std::string Describe(const CNValue& value) {
        if (CNObject* object = script::GetObjectAt(value, 0)) return "object " + object->GetName().ToUtf8();
        return value.ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8();
    }
    std::string Var(CNObject* object, std::u16string_view name) {
        CSCObject* script = impl->FindScript(object);
        CNValue* value = script ? script->FindVariable(String(name)) : nullptr;
        return value ? Describe(*value) : std::string("(none)");
    }

    // Three calls of Run (the later ones meet the kept slots and sites), each followed by what
    // the scripts can change.
    std::string Run() {
        std::string out = started ? "started\n" : "not started\n";
        for (int round = 0; started && round < 3; ++round) {
            CNValue p(2.0 + round);
            CNValue r(3.0);
            CNValue::ArgumentList list{&r, &p};
            CNValue result;
            out += impl->CallEventWithResult(main, u"Run", list, result) ? Describe(result) : std::string("failed");
            out += " r=" + Describe(r);
            for (const char16_t* name : {u"ov", u"ot", u"oa", u"oo", u"n"}) out += " " + Var(main, name);
            out += " rv=" + Var(proj, u"rv") + " kv=" + Var(kid, u"kv");
            for (Obj* o : {main, kid, proj}) {
                for (const char16_t* name : {u"P", u"T", u"Q"}) {
                    out += " " + Describe(o->Property(name));
                }
            }
            out += "\n";
        }
        for (const std::string& line : log) out += line + "\n";
        for (const std::string& report : sink.m_reports) out += report + "\n";
        return out;
    }

    CNScriptImpl* impl = nullptr;
    CNScript* engine = nullptr;
    RecordingSink sink;
    std::vector<std::string> log;
    Obj* proj = nullptr;
    Obj* main = nullptr;
    Obj* kid = nullptr;
    bool started = false;
};

// The generated body of Run(p, &r), with the object-level variables and the helper functions of
// main around it.
class Generator {
public:
    explicit Generator(uint32_t seed) : m_c(seed) {}

    String Script() {
        String body;
        const uint32_t count = 2 + m_c.Next(5);
        for (uint32_t i = 0; i < count; ++i) body += Statement(0);
        return u"var ov = 4;\nvar ot = \"o\";\nvar oa[4];\nvar oo = kid;\nvar n = 0;\n"
               u"function G(q) { ov = ov + 1; return q * 2 + ov; }\n"
               u"function Down(d) { n = n + 1; if (d > 0) Down(d - 1); return d + n; }\n"
               u"function H(&w) { w = w + 1; return w; }\n"
               u"function Run(p, &r) { var x = 1; var s = \"\";\n" +
               body + u"return x + p;\n}\n";
    }

private:
    String Expression(int depth) {
        static const char16_t* const kLeaves[] = {
            u"x",      u"s",         u"p",        u"r",     u"ov",      u"ot",      u"n",        u"this.P",
            u"this.T", u"kid.P",     u"oo.P",     u"oo.kv", u"root.Q",  u"root.rv", u"parent.Q", u"kid.kv",
            u"oa[0]",  u"oa[2]",     u"oa[x]",    u"1",     u"2.5",     u"\"u\"",   u"T",        u"main.P",
            u"this.Z", u"kid.Get()", u"Twice(x)", u"G(x)",  u"Down(2)", u"H(x)",    u"H(ov)",    u"oo.Nope"};
        static const char16_t* const kOperators[] = {u" + ", u" - ", u" * ", u" == ", u" < ", u" > ", u" && "};
        if (depth >= 2 || m_c.Next(3) == 0) {
            // The rare failures (a missing property, a text call) less often than the rest.
            const uint32_t pick = m_c.Next(std::size(kLeaves));
            if ((pick == 24 || pick == 31) && m_c.Next(4) != 0) return u"x";
            return kLeaves[pick];
        }
        if (m_c.Next(4) == 0) return u"(" + Expression(depth + 1) + u")";
        return Expression(depth + 1) + kOperators[m_c.Next(std::size(kOperators))] + Expression(depth + 1);
    }

    String Statement(int depth) {
        static const char16_t* const kTargets[] = {u"x",     u"s",      u"p",      u"r",     u"ov",
                                                   u"ot",    u"this.P", u"this.T", u"kid.P", u"oo.P",
                                                   u"oa[1]", u"oa[x]",  u"root.Q", u"rv",    u"root.rv"};
        static const char16_t* const kAssignments[] = {u" = ", u" += ", u" -= ", u" = "};
        const uint32_t kind = m_c.Next(depth >= 2 ? 5 : 9);
        switch (kind) {
            case 0:
            case 1:
            case 2:
                return String(kTargets[m_c.Next(std::size(kTargets))]) + kAssignments[m_c.Next(4)] + Expression(0) +
                       u";\n";
            case 3:
                return u"s = s + " + Expression(1) + u";\n";
            case 4: {
                // The object that oo holds changes, so oo's sites meet another owner or none.
                static const char16_t* const kHolders[] = {u"oo = this;\n", u"oo = kid;\n", u"oo = root;\n",
                                                           u"oo = 5;\n",    u"x++;\n",      u"ov--;\n"};
                return kHolders[m_c.Next(std::size(kHolders))];
            }
            case 5:
                return u"if (" + Expression(1) + u") {\n" + Statement(depth + 1) + u"} else {\n" +
                       Statement(depth + 1) + u"}\n";
            case 6: {
                const String k = u"k" + String::FromUtf8(std::to_string(m_loops++));
                return u"for (var " + k + u" = 0; " + k + u" < 3; " + k + u"++) {\n" + Statement(depth + 1) +
                       Statement(depth + 1) + u"}\n";
            }
            case 7:
                return u"if (x > 20) return s + x;\n";
            default:
                return u"x = x + " + Expression(1) + u";\n";
        }
    }

    Choices m_c;
    int m_loops = 0;
};

std::string RunWith(bool compiled, const String& script) {
    CExpressionExecuter::SetCompiledFormEnabled(compiled);
    World world(script.view());
    return world.Run();
}

void ExpectSameInBothForms(const String& script) {
    struct Restore {
        ~Restore() { CExpressionExecuter::SetCompiledFormEnabled(true); }
    } restore;
    const std::string loop = RunWith(false, script);
    const std::string compiled = RunWith(true, script);
    EXPECT_EQ(loop, compiled) << script.ToUtf8();
}

TEST(EngineFormDiff, GeneratedScriptsGiveWhatThePostfixLoopGives) {
    Generator generator(63u);
    for (int i = 0; i < 400; ++i) ExpectSameInBothForms(generator.Script());
}

TEST(EngineFormDiff, ChosenScripts) {
    const char16_t* const cases[] = {
        // A by-value parameter, an object variable and a local of the same name as a property.
        u"var P = 9;\nfunction Run(p, &r) { var T = 3; return P + T + this.P + this.T + p + r; }",
        // Recursion shares the parameter's one slot.
        u"var n = 0;\nfunction Down(d) { n = n + 1; if (d > 0) Down(d - 1); return d; }\n"
        u"function Run(p, &r) { return Down(p) + n; }",
        // A by-reference parameter bound to an object variable, then to a local, then unbound.
        u"var ov = 1;\nfunction H(&w) { w = w * 10; return w; }\n"
        u"function Run(p, &r) { var x = 2; H(ov); H(x); r = ov + x; return r; }",
        // The holder of a site changes owner, then holds no object: the missing owner is reported.
        u"var oo = kid;\nfunction Run(p, &r) { var s = oo.P; oo = this; s = s + oo.P; oo.P = oo.P + p; oo = 5;"
        u" return s + oo.P; }",
        // A property of the site's owner that is missing, then a child of that name.
        u"function Run(p, &r) { return this.kid.P + this.Nope; }",
        // Properties read inside the calls that change them.
        u"function Set(v) { this.P = v; return v; }\nfunction Run(p, &r) { this.P = this.P + Set(p) + this.P; "
        u"return this.P; }",
        // Text built in a loop, an element assigned in place.
        u"var oa[3];\nfunction Run(p, &r) { var t = \"\"; for (var i = 0; i < 3; i++) { oa[i] = i * p; t = t + oa[i]; }"
        u" return t; }",
        // Texts appended to in place: copies taken before keep theirs, a by-reference parameter
        // and an object variable are appended to where they live, a text appended to itself.
        u"var ot = \"o\";\nfunction Add(&w) { w = w + \"-\"; return w; }\n"
        u"function Run(p, &r) { var t = \"ab\"; var u = t; for (var i = 0; i < 20; i++) { t = t + \"xy\"; }"
        u" var c = t; for (var k = 0; k < 4; k++) { t = t & t; ot = ot + \"z\"; Add(ot); } t += \"!\";"
        u" r = r + \"q\"; return u + \"|\" + c + \"|\" + t + \"|\" + ot; }",
    };
    for (const char16_t* script : cases) ExpectSameInBothForms(String(script));
}

}  // namespace
