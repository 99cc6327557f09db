// A condition whose value is not one number or bool is tested as a whole value; a call inside it
// may run the same condition again (recursion), whose own verdict must not take the outer one's
// place, in an if chain, a while loop's head and a switch's selector alike.
#include <gtest/gtest.h>

#include <string>

#include "engine_test_support.h"

namespace {

using platform::String;

using World = engine_test::OneFormWorld;

TEST(ConditionResults, ANestedRunOfTheSameConditionLeavesTheOuterVerdict) {
    // Pick(n) gives two ones for n > 0, after a nested Test(n - 1), and 0 for n = 0: the outer
    // condition compares an array (every element true), the nested one a number (false).
    const std::u16string_view pick =
        u"function Pick(n) { var a[2]; a[0] = 1; a[1] = 1; if (n <= 0) return 0; var t = Test(n - 1);"
        u" a[0] = 1 + t * 0; a[1] = 1; return a; }\n";
    struct Case {
        const char16_t* test;
        const char* expected;
    };
    // Parameters and variables are shared by all runs of a function (there are no call frames):
    // the nested call leaves n at 0, so the outer loop's second test is Pick(0)'s and fails; the
    // loop counts in an object-level variable.
    const Case cases[] = {
        {u"function Test(n) { if (Pick(n) == 1) return 1; else if (n == 0) return 0; return 2; }", "10\n10\n"},
        {u"function Test(n) { while (Pick(n) == 1) { calls++; if (calls > 2) break; } return calls; }", "11\n11\n"},
        {u"function Test(n) { switch (Pick(n) + 0) { case 0: return 5; default: return 7; } }", "75\n75\n"},
    };
    for (const Case& c : cases) {
        const String script = String(u"var calls = 0;\n") + String(pick) + String(c.test) +
                              u"\nfunction Run() { calls = 0; return Test(1) * 10 + Test(0); }";
        EXPECT_EQ(World(script.view()).Run(), c.expected) << String(c.test).ToUtf8();
    }
}

}  // namespace
