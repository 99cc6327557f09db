// The name cache of the statements against the cases where a kept value could go stale:
// by-reference parameters rebound by each call (also as the head of a dotted name), a
// by-reference parameter that hides an object-level variable only while it is bound, variables
// declared after their first use, and shared variables across recursion. Not here: the look-up
// order itself (engine_run_test.cpp).
#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace {

using namespace engine_test;

TEST_F(EngineFixture, CachedNamesAnswerWhatTheLookUpAnswersAtEveryCall) {
    Obj* proj = Make(u"Root", u"proj",
                     u"var x = 100;\n"
                     // Rebinding: the same statement reaches a, then b, then a again.
                     u"function Bump(&r) { r = r + 1; }\n"
                     u"function Alternate() { var a = 1, b = 10, i = 0; while (i < 3) { Bump(a); Bump(b); "
                     u"Bump(a); i++; } return a * 100 + b; }\n"
                     // Bound first, then unbound by the inner call's return: x is the object's.
                     u"function R(&x, n) { if (n > 0) R(x, n - 1); x = x + 1; }\n"
                     u"function BoundFirst() { var a = 0; R(a, 1); R(a, 0); return a * 1000 + x; }\n"
                     // Unbound at the first run of the statement, bound at the next.
                     u"function B(&x, n) { if (n == 1) { B(x, 2); } else if (n == 2) { return 0; } x = x + 1; }\n"
                     u"function UnboundFirst() { var a = 0; B(a, 1); B(a, 3); return a * 1000 + x; }\n"
                     // A by-reference head of a dotted name.
                     u"function Size(&o) { return o.Size; }\n"
                     u"function Sizes() { return Size(first) * 100 + Size(second); }\n"
                     // Used before its declaration runs: the variable of the block, keeping its value.
                     u"function Later() { var r = 0; { r = w; var w = 7; } return r; }\n"
                     // By-value parameters in a loop of calls, and a var shared by recursion.
                     u"function Add(p, q) { return p + q; }\n"
                     u"function Sum() { var s = 0; for (var i = 1; i <= 4; i++) s = Add(s, i); return s; }\n"
                     u"function Deep(n) { var t; if (n == 0) { t = 5; return t; } Deep(n - 1); t = t * 2; "
                     u"return t; }\n");
    Obj* first = Make(u"Label", u"first", u"", proj);
    Obj* second = Make(u"Label", u"second", u"", proj);
    first->AddProperty(u"Size", CNValue(3.0));
    second->AddProperty(u"Size", CNValue(4.0));
    ASSERT_TRUE(impl->Initialize(proj, 0)) << (sink.m_reports.empty() ? "" : sink.m_reports[0]);

    struct Case {
        const char16_t* function;
        std::vector<double> arguments;
        const char* result;
        const char* x;  // the object-level x afterwards
    };
    const Case cases[] = {
        {u"Alternate", {}, "713", "100"},
        {u"BoundFirst", {}, "2101", "101"},
        {u"BoundFirst", {}, "2102", "102"},
        {u"UnboundFirst", {}, "1103", "103"},
        {u"UnboundFirst", {}, "1104", "104"},
        {u"Sizes", {}, "304", "104"},
        {u"Later", {}, "0", "104"},
        {u"Later", {}, "7", "104"},
        {u"Sum", {}, "10", "104"},
        {u"Sum", {}, "10", "104"},
        {u"Deep", {0}, "5", "104"},
        {u"Deep", {2}, "20", "104"},  // one t for all levels: 5, then doubled twice
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, Result(proj, c.function, c.arguments)) << platform::Utf16ToUtf8(c.function);
        EXPECT_EQ(c.x, Var(proj, u"x")) << platform::Utf16ToUtf8(c.function);
    }
    EXPECT_TRUE(sink.m_reports.empty()) << sink.m_reports[0];
}

}  // namespace
