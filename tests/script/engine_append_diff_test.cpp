// Statements that append to a text ("t = t + x") run through the engine with the compiled form,
// which appends in place, and with the postfix loop, which joins into a new text: the results,
// the variables and properties afterwards and the reports must be the same, also where the
// variable is shared, bound by reference, or holds something other than one text by then.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>

#include "engine_test_support.h"
#include "generated_choices.h"
#include "script/script_object.h"

namespace {

using engine_test::Obj;
using platform::String;
using script_test::Choices;

// main > kid, main's script under test; both have a text property T, and main, the root, answers
// the built-ins.
struct World : engine_test::EngineWorld {
    explicit World(std::u16string_view script) {
        main = new engine_test::BuiltinsRoot(&engine, u"Form", u"main", &log);
        main->SetEventScript(script);
        main->AddProperty(u"T", CNValue(u"t"));
        kid = new Obj(&engine, u"Label", u"kid", &log);
        kid->AddProperty(u"T", CNValue(u"k"));
        main->AddChild(kid);
        Start(main);
    }
    std::string Var(std::u16string_view name) {
        CSCObject* script = impl->FindScript(main);
        CNValue* value = script ? script->FindVariable(String(name)) : nullptr;
        return value ? value->ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8() : std::string("(none)");
    }
    // Two calls of Run (the second meets the bound slots), each followed by what it can change.
    std::string Run() {
        std::string out = started ? "started\n" : "not started\n";
        for (int round = 0; started && round < 2; ++round) {
            CNValue p(2.0 + round);
            CNValue r(u"r");
            CNValue::ArgumentList list{&r, &p};
            CNValue result;
            out += impl->CallEventWithResult(main, u"Run", list, result)
                       ? result.ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8()
                       : std::string("failed");
            out += " r=" + r.ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8();
            for (const char16_t* name : {u"ot", u"oa", u"n"}) out += " " + Var(name);
            for (Obj* o : {main, kid}) out += " " + o->Property(u"T").ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8();
            out += "\n";
        }
        return out + LogAndReports();
    }

    Obj* main = nullptr;
    Obj* kid = nullptr;
};

// The object variables and helpers around each Run under test.
constexpr std::u16string_view kFrame =
    u"var ot = \"o\";\nvar oa[3];\nvar n = 0;\n"
    u"function Add(&w) { w = w + \"-\"; return w; }\n"
    u"function Grow(d) {\not = ot + \"d\";\nn = n + 1;\nif (d > 0) Grow(d - 1);\n}\n";

void ExpectSameInBothForms(const String& run) { engine_test::ExpectSameInBothForms<World>(String(kFrame) + run); }

TEST(EngineAppendDiff, ChosenShapes) {
    const char16_t* const cases[] = {
        // Copies taken before, during and after the appends keep theirs.
        u"function Run(p, &r) { var t = \"ab\"; var u = t; var w = \"\"; for (var i = 0; i < 20; i++) {"
        u" t = t + \"xy\"; if (i == 5) w = t; } u = u + \"!\"; return u + \"|\" + w + \"|\" + t; }",
        // Through the inline size and past a block's growth, with each joining operator.
        u"function Run(p, &r) { var t = \"a\"; for (var i = 0; i < 40; i++) { t = t + \"b\"; t = t & \"cd\";"
        u" t = t | \"\"; } return t; }",
        // A text that turns into a number, a bool, nothing, an array, then a text again.
        u"function Run(p, &r) { var t = \"a\"; var a[2]; var trail = \"\"; for (var i = 0; i < 12; i++) {"
        u" t = t + \"b\"; if (i < 9) trail = trail + \"|\" + t; if (i == 2) t = 5; if (i == 4) t = i > 1;"
        u" if (i == 6) t = \"c\"; if (i == 8) t = a; if (i == 10) t = oa; } oa[0] = t; return trail; }",
        // Sources that are names: a text, the target itself, an array of texts.
        u"function Run(p, &r) { var t = \"a\"; var s = \"cd\"; var a[2]; a[0] = \"p\"; a[1] = \"q\"; var e = a;"
        u" for (var i = 0; i < 6; i++) { t = t + s; if (i < 3) t = t + t; t = t + a; if (i == 2) s = \"ef\";"
        u" t = t + s; } e = t + e; oa[0] = e; return t; }",
        // By-reference parameters: a local, an object variable, an element, a property; the
        // parameter r, itself bound to the caller's value.
        u"function Run(p, &r) { var t = \"x\"; for (var i = 0; i < 3; i++) { Add(t); Add(ot); oa[1] = \"e\";"
        u" Add(oa[1]); Add(this.T); Add(kid.T); r = r + \"q\"; } return t; }",
        // Object variables and properties named plainly or through their objects.
        u"function Run(p, &r) { for (var i = 0; i < 5; i++) { ot = ot + \"z\"; this.T = this.T + \"v\";"
        u" kid.T = kid.T + \"w\"; oa = oa + \"u\"; } return ot; }",
        // The value of the statement read: returned, and as a declaration's initializer.
        u"function Last() { return ot = ot + \"r\"; }\n"
        u"function Run(p, &r) { var t = \"a\"; var w = t = t + \"b\"; return Last() + w + t; }",
        // Nesting beyond the limit, with an append in every level.
        u"function Run(p, &r) { n = 0; Grow(400); return n; }",
        // Joins onto the temporaries of a longer expression: element copies sharing a long text,
        // call results, property reads, joins on both sides, a number inside the chain; the
        // elements read keep their texts.
        u"function Run(p, &r) { oa[0] = \"a text longer than inline\"; oa[1] = \"q\"; var w = \"\";"
        u" for (var i = 0; i < 4; i++) { w = oa[0] + \"=\" + ::CStr(i) + \";\" + oa[1];"
        u" oa[2] = oa[i - i] + oa[0] + w; ot = ::LeftStr(oa[0], 6) + \"-\" + this.T + kid.T + (oa[1] + \"y\")"
        u" + (w + \"z\"); } var m = oa[1] + \"k\" + 5 + \"j\"; return w + \"|\" + m + \"|\" + ot; }",
        // A name that is no variable.
        u"function Run(p, &r) { var t = \"a\"; t = t + nowhere; return t; }",
        // Sums onto a number: a call's number, a bool, a subtree of numbers, a text, a division by
        // zero, a call that changes the target itself, the target turned into a text and a bool
        // between them.
        u"function Twice(k) { return k * 2; }\nfunction Half(k) { if (k > 3) return \"h\"; return k / 2; }\n"
        u"function Inc() { n = n + 10; return 1; }\n"
        u"function Run(p, &r) { var s = 0; var trail = \"\"; for (var i = 0; i < 8; i++) { s = s + Twice(i);"
        u" s = s + (i > 2); s = s + i * 0.5; s = s + Half(i); s = s + 1 / (i - 4); n = n + Inc();"
        u" trail = trail + \"|\" + s + \"/\" + n; if (i == 5) s = \"t\"; if (i == 6) s = i == 6; } return trail; }",
    };
    for (const char16_t* run : cases) ExpectSameInBothForms(String(run));
}

// Loops of statements over a few texts, where each may be copied, reset, bound by reference,
// stored into an array or turned into a number between the appends.
TEST(EngineAppendDiff, GeneratedAppendLoops) {
    static const char16_t* const kStatements[] = {
        u"t = t + \"xy\";", u"t = t + s;",     u"t = t & t;",     u"u = t;",     u"s = 3;",
        u"t = 5;",          u"t = \"\";",      u"oa[1] = t;",     u"t = oa[1];", u"Add(t);",
        u"Add(ot);",        u"Add(oa[2]);",    u"ot = ot | t;",   u"t = t + u;", u"u = u + \"q\";",
        u"s = s + \"k\";",  u"t = t + oa[2];", u"s = t + \"m\";", u"t = ot;",    u"oa[2] = oa[2] + \"n\";",
    };
    Choices c(29u);
    for (int i = 0; i < 150; ++i) {
        String body;
        const uint32_t count = 2 + c.Next(6);
        for (uint32_t k = 0; k < count; ++k) body += String(kStatements[c.Next(std::size(kStatements))]) + u" ";
        ExpectSameInBothForms(
            u"function Run(p, &r) { var t = \"a\"; var u = \"b\"; var s = \"c\";"
            u" for (var i = 0; i < 5; i++) { " +
            body + u"} return t + \"|\" + u + \"|\" + s; }");
    }
}

// Chains of joins onto texts that other names, elements and calls share: onto the target itself
// (`t = t + x + y`), onto a text another name goes on holding, and ahead of a call's text. The
// compiled form appends and prepends onto its temporaries, the postfix loop joins pair by pair.
TEST(EngineAppendDiff, GeneratedJoinChains) {
    static const char16_t* const kStatements[] = {
        u"t = t + ::CStr(i) + \",\";",
        u"t = t + s + \"-\" + u;",
        u"u = t + \"v\";",
        u"s = t + \"w\" + s;",
        u"t = \"<\" + ::TrimLeftStr(t);",
        u"u = \"[\" + ::LeftStr(t, 9) + \"]\";",
        u"oa[0] = t;",
        u"t = oa[0] + oa[0] + \"e\";",
        u"u = t;",
        u"Add(t);",
        u"t = t + t + \".\";",
        u"s = \"item\" + ::CStr(i * 1001) + \";\";",
        u"t = ot + \"o\" + t;",
        u"ot = ot + t + \"!\";",
        u"t = \"x\" + i + \"y\";",
        u"s = s + (t + \"p\") + i;",
    };
    Choices c(41u);
    for (int i = 0; i < 150; ++i) {
        String body;
        const uint32_t count = 2 + c.Next(6);
        for (uint32_t k = 0; k < count; ++k) body += String(kStatements[c.Next(std::size(kStatements))]) + u" ";
        ExpectSameInBothForms(
            u"function Run(p, &r) { var t = \"a text\"; var u = \"b\"; var s = \"c long enough\";"
            u" for (var i = 0; i < 6; i++) { " +
            body +
            u"if (::StrLen(t) > 200) t = ::LeftStr(t, 20); if (::StrLen(s) > 200) s = ::LeftStr(s, 30);"
            u" if (::StrLen(ot) > 200) ot = ::LeftStr(ot, 40); } return t + \"|\" + u + \"|\" + s; }");
    }
}

}  // namespace
