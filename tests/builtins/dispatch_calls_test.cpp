// Calls by name: aliases reach one function, "Format" and unknown names are declined, a declined
// call changes neither result nor arguments, counts and contexts are checked first, and the
// "Math." prefix of alarm conditions routes to the math functions.
#include <gtest/gtest.h>

#include <vector>

#include "builtins/builtin_dispatch.h"
#include "builtins_test_support.h"

namespace builtins {
namespace {

using test::Args;
using test::CallCommon;

// Puts a stand-in function in place for the test and the previous entry back afterwards.
class ScopedCommon {
public:
    explicit ScopedCommon(const CommonFunctionEntry& entry) : m_previous(SetCommonFunction(entry)), m_id(entry.id) {}
    ~ScopedCommon() {
        if (m_previous.function)
            SetCommonFunction(m_previous);
        else
            SetCommonFunction({m_id, {}, nullptr});
    }

private:
    CommonFunctionEntry m_previous;
    CommonMethod m_id;
};

class ScopedMath {
public:
    explicit ScopedMath(const MathFunctionEntry& entry) : m_previous(SetMathFunction(entry)), m_id(entry.id) {}
    ~ScopedMath() {
        if (m_previous.function)
            SetMathFunction(m_previous);
        else
            SetMathFunction({m_id, {}, nullptr});
    }

private:
    MathFunctionEntry m_previous;
    MathMethod m_id;
};

// Answers the number of arguments it saw and takes them all.
int32_t CountArguments(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    result.SetNumber(static_cast<double>(args.size()));
    args.clear();
    return 1;
}

// A sum of every element of every argument, standing in for the math family's "Sum".
int32_t StandInSum(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    double sum = 0;
    while (!args.empty()) {
        const CNValue& v = ValueOrEmpty(PopArgValue(args));
        for (uint32_t i = 0; i < v.GetElementCount(); ++i) sum += v.GetNumber(i);
    }
    result.SetNumber(sum);
    return 1;
}

int32_t AlwaysDecline(ArgumentList&, CNValue&, const BUILTINCONTEXT*) { return 0; }

// A result with a recognisable number, quality and timestamp, to see that nothing touched it.
CNValue MarkedResult() {
    CNValue v(42.0);
    v.SetQuality(CNValue::kQualityGood);
    v.SetTimestamp(123456789);
    return v;
}

void ExpectUntouched(const CNValue& result, const CNValue::ArgumentList& before, const CNValue::ArgumentList& after) {
    EXPECT_EQ(result.GetNumber(), 42.0);
    EXPECT_EQ(result.GetQuality(), CNValue::kQualityGood);
    EXPECT_EQ(result.GetTimestamp(), 123456789u);
    EXPECT_EQ(before, after);
}

TEST(DispatchCalls, EveryNameOfAnAliasGroupReachesTheSameFunction) {
    const std::vector<std::vector<CommonMethod>> groups = {
        {CommonMethod::NL, CommonMethod::CNumToLocale},
        {CommonMethod::NS, CommonMethod::CNumStr},
        {CommonMethod::SV, CommonMethod::SelectVal},
        {CommonMethod::AddTableRow, CommonMethod::VarAddRows, CommonMethod::CombineRows},
        {CommonMethod::MsgBox, CommonMethod::MessageBox},
    };
    for (const auto& group : groups) {
        // Installed under the last name of the group, answered by every name of it.
        ScopedCommon standIn({group.back(), AtLeast(0), CountArguments});
        for (CommonMethod id : group) {
            Args args{CNValue(1.0), CNValue(2.0)};
            const auto outcome = CallCommon(GetCommonMethodName(static_cast<int32_t>(id)), args);
            EXPECT_EQ(outcome.handled, 1) << static_cast<int>(id);
            EXPECT_EQ(outcome.result.GetNumber(), 2.0);
        }
    }
}

TEST(DispatchCalls, BuiltAliasesGiveIdenticalResults) {
    struct Case {
        std::u16string_view shortName;
        std::u16string_view longName;
        std::vector<CNValue> args;
    };
    CNValue chosen(u"kept");
    chosen.SetQuality(CNValue::kQualityGood);
    const Case cases[] = {
        {u"SV", u"SelectVal", {CNValue(true), chosen, CNValue(2.0)}},
        {u"GC",
         u"GradientColor",
         {CNValue(25.0), CNValue(0.0), CNValue(100.0), CNValue(u"#000000"), CNValue(u"#FF80FF")}},
        {u"TS", u"CTimeStr", {CNValue(platform::FileTime{133500000000000000ULL}), CNValue(u"%Y %H")}},
    };
    for (const Case& c : cases) {
        Args a, b;
        for (const CNValue& v : c.args) {
            a.Add(v);
            b.Add(v);
        }
        const auto first = CallCommon(c.shortName, a);
        const auto second = CallCommon(c.longName, b);
        ASSERT_EQ(first.handled, 1);
        ASSERT_EQ(second.handled, 1);
        EXPECT_TRUE(CNValue::Compare(CNValue::kCompareElements | CNValue::kCompareQuality | CNValue::kCompareTimestamp,
                                     first.result, second.result));
        EXPECT_FALSE(first.result.GetText().IsEmpty());
    }
}

TEST(DispatchCalls, UnknownNamesFormatAndUnbuiltFunctionsAreDeclinedWithNothingTouched) {
    // Even a function installed under "Format" is never run.
    ScopedCommon format({CommonMethod::Format, AtLeast(0), CountArguments});
    for (std::u16string_view name : {u"cnumstr", u"rgb", u"Format", u"NoSuchFunction", u"", u"Math.Sum"}) {
        Args args{CNValue(255.0), CNValue(128.0), CNValue(0.0)};
        const CNValue::ArgumentList before = args.List();
        CNValue result = MarkedResult();
        EXPECT_EQ(ExecuteCommonMethod(name, args.List(), result, nullptr), 0) << std::string(name.begin(), name.end());
        ExpectUntouched(result, before, args.List());
    }
    // A name of the table whose function is not installed.
    if (!GetCommonFunction(CommonMethod::Beep).function) {
        Args args{CNValue(1.0)};
        CNValue result = MarkedResult();
        const CNValue::ArgumentList before = args.List();
        EXPECT_EQ(ExecuteCommonMethod(u"Beep", args.List(), result, nullptr), 0);
        ExpectUntouched(result, before, args.List());
    }
}

TEST(DispatchCalls, WrongArgumentCountsAreDeclinedBeforeAnyArgumentIsTaken) {
    struct Case {
        std::u16string_view name;
        size_t count;
    };
    // RGB takes exactly three, GradientColor exactly five, CTimeStr at least one.
    const Case cases[] = {{u"RGB", 2},           {u"RGB", 4},       {u"GetRColor", 0},
                          {u"GetRColor", 2},     {u"SelectVal", 2}, {u"GradientColor", 4},
                          {u"GradientColor", 6}, {u"CTimeStr", 0},  {u"CTimeSpanStr", 0}};
    for (const Case& c : cases) {
        Args args;
        for (size_t i = 0; i < c.count; ++i) args.Add(CNValue(1.0));
        const CNValue::ArgumentList before = args.List();
        CNValue result = MarkedResult();
        EXPECT_EQ(ExecuteCommonMethod(c.name, args.List(), result, nullptr), 0)
            << std::string(c.name.begin(), c.name.end()) << " " << c.count;
        ExpectUntouched(result, before, args.List());
    }
}

TEST(DispatchCalls, ArgumentsBeyondThoseReadStayInTheList) {
    Args args{CNValue(platform::FileTime{0}), CNValue(u"%Y"), CNValue(u"extra"), CNValue(u"more")};
    const auto outcome = CallCommon(u"CTimeStr", args);
    EXPECT_EQ(outcome.handled, 1);
    ASSERT_EQ(args.Size(), 2u);
    EXPECT_EQ(args.List().back(), &args.At(2));
}

TEST(DispatchCalls, AFunctionThatDeclinesLeavesTheCallDeclined) {
    ScopedCommon standIn({CommonMethod::Beep, AtLeast(0), AlwaysDecline});
    Args args{CNValue(1.0)};
    CNValue result = MarkedResult();
    const CNValue::ArgumentList before = args.List();
    EXPECT_EQ(ExecuteCommonMethod(u"Beep", args.List(), result, nullptr), 0);
    ExpectUntouched(result, before, args.List());
}

TEST(DispatchCalls, AFunctionThatNeedsAContextDeclinesWithoutOne) {
    ScopedCommon standIn({CommonMethod::DST, Exactly(1), CountArguments, ContextUse::Required});
    Args args{CNValue(1.0)};
    CNValue result = MarkedResult();
    const CNValue::ArgumentList before = args.List();
    EXPECT_EQ(ExecuteCommonMethod(u"DST", args.List(), result, nullptr), 0);
    ExpectUntouched(result, before, args.List());

    const BUILTINCONTEXT context;
    EXPECT_EQ(ExecuteCommonMethod(u"DST", args.List(), result, &context), 1);
    EXPECT_EQ(result.GetNumber(), 1.0);
}

TEST(DispatchCalls, BuiltResultsCarryQualityUncertainAndTimestampZero) {
    Args args{CNValue(255.0), CNValue(128.0), CNValue(0.0)};
    args.At(0).SetQuality(CNValue::kQualityGood);
    CNValue result = MarkedResult();
    ASSERT_EQ(ExecuteCommonMethod(u"RGB", args.List(), result, nullptr), 1);
    EXPECT_EQ(result.GetQuality(), CNValue::kQualityUncertain);
    EXPECT_EQ(result.GetTimestamp(), 0u);
}

TEST(DispatchCalls, MathPrefixRoutesToTheMathFunctionsInAnyCaseOfThePrefixOnly) {
    // The math family may not be built yet: the routing is tested with a stand-in sum.
    ScopedMath sum({MathMethod::Sum, AtLeast(1), StandInSum});
    struct Case {
        std::u16string_view name;
        int32_t handled;
    };
    const Case cases[] = {{u"Math.Sum", 1}, {u"math.Sum", 1}, {u"MATH.Sum", 1}, {u"Math.sum", 0}, {u"Math.NoSuch", 0},
                          {u"Math.", 0},    {u"Math", 0},     {u"Sum", 0},      {u"Math.RGB", 0}};
    for (const Case& c : cases) {
        Args args{test::Numbers({1, 2, 3}), CNValue(4.0)};
        const CNValue::ArgumentList before = args.List();
        CNValue result = MarkedResult();
        EXPECT_EQ(CallBuiltinFunction(c.name, args.List(), result, nullptr), c.handled)
            << std::string(c.name.begin(), c.name.end());
        if (c.handled) {
            EXPECT_EQ(result.GetNumber(), 10.0);
        } else {
            ExpectUntouched(result, before, args.List());
        }
    }
    // The math entry itself has no prefix.
    Args args{CNValue(5.0)};
    CNValue result;
    EXPECT_EQ(ExecuteMathMethod(u"Sum", args.List(), result), 1);
    EXPECT_EQ(result.GetNumber(), 5.0);
}

TEST(DispatchCalls, CommonNamesWorkThroughTheAlarmEntryToo) {
    Args args{CNValue(255.0), CNValue(128.0), CNValue(0.0)};
    CNValue result(true);
    EXPECT_EQ(CallBuiltinFunction(u"RGB", args.List(), result, nullptr), 1);
    EXPECT_EQ(test::TextAt(result), u"#FF8000");
}

}  // namespace
}  // namespace builtins
