// The Math object: random numbers from 0 to 1 in steps of 1/32767, seeded once per object from
// the clock's second, the math built-ins as methods, and the indirect call with its guard.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "builtins/math_object.h"
#include "utilobj_test_support.h"

namespace {

using namespace utilobj_test;
using platform::FileTime;

std::vector<double> Draws(CNPMath& math, int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) {
        const CallOutcome outcome = Call(math, u"Random");
        EXPECT_EQ(outcome.handled, 1);
        out.push_back(outcome.result.GetNumber(0));
    }
    return out;
}

TEST(UtilObjMath, RandomIsADrawOf0To32767Over32767) {
    Held<CNPMath> math;
    EXPECT_EQ(math->GetClassName(), platform::String(u"Math"));
    EXPECT_FALSE(math->IsSeeded());
    std::set<double> seen;
    for (const double r : Draws(*math, 2000)) {
        EXPECT_GE(r, 0.0);
        EXPECT_LE(r, 1.0);
        const double steps = r * 32767.0;
        EXPECT_NEAR(steps, std::round(steps), 1e-6);
        seen.insert(r);
    }
    EXPECT_TRUE(math->IsSeeded());
    // 2000 draws from 32768 values are not all alike.
    EXPECT_GT(seen.size(), 1000u);
    // The indirect form gives the same kind of number.
    Args args{CNValue(u"Random")};
    const CallOutcome indirect = Call(*math, u"CallMethod", args);
    EXPECT_EQ(indirect.handled, 1);
    EXPECT_TRUE(indirect.result.IsNumberAt(0));
    EXPECT_GE(indirect.result.GetNumber(0), 0.0);
    EXPECT_LE(indirect.result.GetNumber(0), 1.0);
}

TEST(UtilObjMath, EveryNewObjectSeedsFromTheClockSecondOnItsFirstDraw) {
    platform::FixedClock clock(FileTime{Utc(2024, 5, 6, 12, 0, 0)});
    platform::ScopedClockOverride use(clock);
    Held<CNPMath> first;
    const std::vector<double> firstDraws = Draws(*first, 5);
    const std::vector<double> continued = Draws(*first, 5);
    // A second object in the same second starts the same sequence again...
    Held<CNPMath> second;
    EXPECT_EQ(Draws(*second, 5), firstDraws);
    // ...while the first, seeded once, does not restart.
    EXPECT_NE(Draws(*first, 5), firstDraws);
    EXPECT_NE(continued, firstDraws);
    // Another second gives another sequence.
    clock.Advance(1000);
    Held<CNPMath> third;
    EXPECT_NE(Draws(*third, 5), firstDraws);
}

TEST(UtilObjMath, MathBuiltinsAndTheIndirectCall) {
    Held<CNPMath> math;
    const struct {
        const char* label;
        std::u16string_view method;
        std::vector<CNValue> args;
        int32_t handled;
        const char* result;  // literal of the result afterwards
    } cases[] = {
        {"a math built-in", u"Abs", {CNValue(-2.5)}, 1, "2.5"},
        {"a built-in named at run time", u"CallMethod", {CNValue(u"Abs"), CNValue(-3.0)}, 1, "3"},
        {"no name", u"CallMethod", {}, 0, "T"},
        {"the guard", u"CallMethod", {CNValue(u"CallMethod")}, 1, "F"},
        {"the guard with more arguments", u"CallMethod", {CNValue(u"CallMethod"), CNValue(u"Random")}, 1, "F"},
        {"an unknown name", u"CallMethod", {CNValue(u"NoSuch")}, 0, "T"},
        {"a common object method", u"GetThisObj", {NoneArg()}, 0, "T"},
        {"a common object method named at run time", u"CallMethod", {CNValue(u"SetTimer"), CNValue(1.0)}, 0, "T"},
        {"names compare with case", u"abs", {CNValue(-2.5)}, 0, "T"},
    };
    for (const auto& c : cases) {
        Args args;
        for (const CNValue& v : c.args) args.Add(v);
        const CallOutcome outcome = Call(*math, c.method, args);
        EXPECT_EQ(outcome.handled, c.handled) << c.label;
        EXPECT_EQ(outcome.result.ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8(), c.result) << c.label;
        // A refused call hands the arguments back as they came.
        if (!c.handled) {
            EXPECT_EQ(args.List().size(), c.args.size()) << c.label;
        }
    }
}

}  // namespace
