// The math functions by name through ExecuteMathMethod (and the alarm entry's "Math." prefix):
// element-wise functions, reductions per column and over all, statistics against Python's
// statistics module, the counter totaliser, summaries, scaling, rounding by decimal text.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "values_test_support.h"

namespace builtins {
namespace {

using test::Args;
using test::CallMath;
using test::ExpectNumbersNear;
using test::Lit;
using test::NumbersOf;
using test::ShapeOf;
using test::Utf8;

constexpr double kNaN = NAN;
constexpr double kInf = INFINITY;
constexpr double kPi = std::numbers::pi;

class MathBuiltins : public ::testing::Test {
protected:
    void SetUp() override { test::InstallValueAndMathFamilies(); }
};

// A call with its arguments; expected numbers, NaN for none (or not-a-number).
struct Call {
    std::u16string_view name;
    std::vector<CNValue> args;
    std::vector<double> expected;
};

void RunCalls(std::initializer_list<Call> calls, const char* what) {
    for (const Call& c : calls) {
        Args args;
        for (const CNValue& a : c.args) args.Add(a);
        std::string label = std::string(what) + " " + Utf8(c.name) + "(";
        for (const CNValue& a : c.args) label += Utf8(a.ToLiteral(CNValue::LiteralEscape::Plain).view()) + ",";
        label += ")";
        // Handed in good and stamped, so a result that kept them would show.
        CNValue result(true);
        result.SetQuality(CNValue::kQualityGood);
        result.SetTimestamp(42);
        ASSERT_EQ(ExecuteMathMethod(c.name, args.List(), result), 1) << label;
        ExpectNumbersNear(NumbersOf(result), c.expected, label);
        EXPECT_EQ(result.GetQuality(), CNValue::kQualityUncertain) << label;
        EXPECT_EQ(result.GetTimestamp(), 0u) << label;
    }
}

TEST_F(MathBuiltins, ElementWiseFunctionsKeepTheShapeAndLeaveNoneElementsNone) {
    RunCalls(
        {
            {u"Abs", {Lit(u"c(-1.5,2,#N/A#)")}, {1.5, 2, kNaN}},
            {u"Abs", {Lit(u"c(\"-3\",T)")}, {3, 1}},  // texts and bools by their numbers
            {u"Ceil", {Lit(u"c(1.2,-1.2)")}, {2, -1}},
            {u"Floor", {Lit(u"c(1.8,-1.2)")}, {1, -2}},
            {u"Log", {Lit(u"c(1,0,-1)")}, {0, -kInf, kNaN}},
            {u"Log10", {Lit(u"c(1000,0.01)")}, {3, -2}},
            {u"Sqrt", {Lit(u"c(16,-1)")}, {4, kNaN}},
            {u"Sin",
             {
                 Lit(u"c(0)"),
             },
             {0}},
            {u"Sin", {CNValue(kPi / 2)}, {1}},
            {u"Cos", {CNValue(kPi)}, {-1}},
            {u"Tan", {CNValue(kPi / 4)}, {1}},
            {u"Asin", {CNValue(1.0)}, {kPi / 2}},
            {u"Acos", {Lit(u"c(1,-1)")}, {0, kPi}},
            {u"Atan", {CNValue(1.0)}, {kPi / 4}},
            {u"Exp", {Lit(u"c(0,1)")}, {1, std::numbers::e}},
            {u"Pow", {Lit(u"c(2,3)"), CNValue(2.0)}, {4, 9}},
            {u"Pow", {Lit(u"c(2,3,4)"), Lit(u"c(1,2)")}, {2, 9, 4}},   // exponents repeat
            {u"Pow", {Lit(u"c(2,#N/A#)"), Lit(u"#N/A#")}, {1, kNaN}},  // a none exponent is 0
            {u"Pow", {Lit(u"c(2,3)"), CNValue()}, {1, 1}},
            {u"Nthroots", {Lit(u"c(8,27)"), CNValue(3.0)}, {2, 3}},
            {u"Nthroots", {Lit(u"c(16,27)"), Lit(u"c(4,3)")}, {2, 3}},
            {u"Nthroots", {CNValue(8.0), CNValue(0.0)}, {kNaN}},   // none
            {u"Nthroots", {CNValue(-8.0), CNValue(3.0)}, {kNaN}},  // not a number
        },
        "element-wise");
    // None elements stay none, computed ones are numbers even when not a number.
    Args logs{Lit(u"c(-1,#N/A#)")};
    const CNValue result = CallMath(u"Log", logs).result;
    EXPECT_EQ(result.GetKindAt(0), CNValue::Kind::Number);
    EXPECT_TRUE(result.IsNoneAt(1));
    Args roots{CNValue(8.0), CNValue(0.0)};
    EXPECT_TRUE(CallMath(u"Nthroots", roots).result.IsNoneAt(0));
    // A two-by-three table stays two by three; a value without elements stays without.
    Args table{Lit(u"c(c(1.5,2.5,3.5),c(4.5,5.5,6.5))")};
    const CNValue floors = CallMath(u"Floor", table).result;
    EXPECT_EQ(ShapeOf(floors), (std::vector<uint32_t>{2, 3}));
    EXPECT_EQ(NumbersOf(floors), (std::vector<double>{1, 2, 3, 4, 5, 6}));
    Args empty{CNValue()};
    const auto nothing = CallMath(u"Sqrt", empty);
    ASSERT_EQ(nothing.handled, 1);
    EXPECT_TRUE(nothing.result.IsEmpty());
}

TEST_F(MathBuiltins, AdjustRoundsToAMultipleOfTheStep) {
    RunCalls(
        {
            {u"Adjust", {CNValue(7.0), CNValue(5.0)}, {10}},
            {u"Adjust", {CNValue(6.0), CNValue(5.0)}, {5}},
            {u"Adjust", {CNValue(4.0), CNValue(3.0)}, {6}},  // odd step: the lower half rounds up
            {u"Adjust", {CNValue(-7.0), CNValue(5.0)}, {-10}},
            {u"Adjust", {CNValue(2.0), CNValue(4.0)}, {4}},
            {u"Adjust", {CNValue(1.0), CNValue(4.0)}, {0}},
            {u"Adjust", {CNValue(12.0), CNValue(4.0)}, {12}},
            {u"Adjust", {Lit(u"c(7.9,-7.9,#N/A#)"), CNValue(1.0)}, {7, -7, kNaN}},  // truncated
            {u"Adjust", {CNValue(7.0), CNValue(0.0)}, {7}},                         // step below 1 is 1
            {u"Adjust", {CNValue(7.0), CNValue(-5.0)}, {7}},                        // unsigned: reads 0
            {u"Adjust", {CNValue(3e10), CNValue(5.0)}, {0}},                        // outside 32 bits
            {u"Adjust", {CNValue(-2147483648.0), CNValue(3.0)}, {-2147483649.0}},
        },
        "Adjust");
}

TEST_F(MathBuiltins, ReductionsGoPerColumnOrOverAll) {
    // Three columns of four rows; the third column has one counted cell.
    const CNValue table = Lit(u"c(c(1,2,3,4),c(10,20,30,40),c(5,#N/A#,#N/A#,#N/A#))");
    const CNValue all(true);
    RunCalls(
        {
            {u"Sum", {table}, {10, 100, 5}},
            {u"Sum", {table, all}, {115}},
            {u"Ave", {table}, {2.5, 25, 5}},
            {u"Ave", {table, all}, {115.0 / 9}},
            {u"Max", {table}, {4, 40, 5}},
            {u"Max", {table, all}, {40}},
            {u"Min", {table}, {1, 10, 5}},
            {u"Min", {table, all}, {1}},
            // Python: statistics.stdev([1,2,3,4]), ([10,20,30,40]), (all nine cells).
            {u"StDev", {table}, {1.2909944487358056, 12.909944487358056, kNaN}},
            {u"StDev", {table, all}, {14.078154866474671}},
            {u"StDev", {Lit(u"c(2,4,4,4,5,5,7,9)")}, {2.138089935299395}},  // sqrt(32/7)
            {u"Sum", {Lit(u"c(#N/A#,#N/A#)")}, {0}},
            {u"Ave", {Lit(u"c(#N/A#,#N/A#)")}, {kNaN}},
            {u"Max", {Lit(u"c(#N/A#)")}, {kNaN}},
            {u"Ave", {Lit(u"c(1,2,#N/A#,3)")}, {2}},
            {u"Max", {Lit(u"c(\"5\",\"10\",\"9\")")}, {10}},  // texts by their numbers
            {u"Min", {Lit(u"c(-1,-5,3)"), CNValue(false)}, {-5}},
            {u"Sum", {CNValue(5.0)}, {5}},
            {u"StDev", {CNValue(5.0)}, {kNaN}},
            // Three dimensions: groups along the last one, the result keeps the leading two.
            {u"Sum", {test::Counting({2, 2, 3})}, {3, 12, 21, 30}},
        },
        "reduction");
    Args nested{test::Counting({2, 2, 3})};
    EXPECT_EQ(ShapeOf(CallMath(u"Sum", nested).result), (std::vector<uint32_t>{2, 2}));
    Args flat{table};
    EXPECT_EQ(ShapeOf(CallMath(u"Sum", flat).result), (std::vector<uint32_t>{3}));
    // A value without dimensions leaves the result as it was handed in.
    for (std::u16string_view name : {u"Sum", u"Ave", u"Max", u"Min", u"StDev"}) {
        Args empty{CNValue()};
        const auto outcome = CallMath(name, empty);
        ASSERT_EQ(outcome.handled, 1) << Utf8(name);
        EXPECT_EQ(test::TextAt(outcome.result), u"T") << Utf8(name);
    }
}

TEST_F(MathBuiltins, CorrelationAndTheLeastSquaresLineOfTwoColumns) {
    // Python: statistics.correlation and statistics.linear_regression of the two columns.
    RunCalls(
        {
            {u"Correl", {Lit(u"c(c(1,2,3,4,5),c(2,4,5,4,5))")}, {0.7745966692414834}},
            {u"Correl", {Lit(u"c(c(1.5,2,7,3.25),c(10,-3,8,0.5))")}, {0.29123481493667525}},
            {u"Correl", {Lit(u"c(c(1,2,3,4,5,9),c(2,4,5,4,5,#N/A#))")}, {0.7745966692414834}},  // row skipped
            {u"Correl", {Lit(u"c(c(1,2,4),c(1,2,4))")}, {1}},
            {u"LineSt", {Lit(u"c(c(1,2,3,4,5),c(2,4,5,4,5))")}, {0.6, 2.2}},
            {u"LineSt", {Lit(u"c(c(1.5,2,7,3.25),c(10,-3,8,0.5))")}, {0.7194608256107835, 1.4018534119629318}},
            {u"LineSt", {Lit(u"c(c(0,1),c(1,3))")}, {2, 1}},
        },
        "statistics");
    // Not two columns, no counted row, or a zero denominator: the result stays as handed in.
    struct Case {
        std::u16string_view name;
        CNValue table;
    };
    const Case untouched[] = {
        {u"Correl", Lit(u"c(c(1,2),c(3,4),c(5,6))")}, {u"Correl", Lit(u"c(1,2,3)")},
        {u"Correl", Lit(u"c(c(1,2,3),c(5,5,5))")},    {u"Correl", Lit(u"c(3,4)")},  // one row
        {u"Correl", Lit(u"c(c(#N/A#),c(1))")},        {u"LineSt", Lit(u"c(c(2,2,2),c(1,2,3))")},
        {u"LineSt", Lit(u"c(c(1,2),c(3,4),c(5,6))")}, {u"LineSt", CNValue()},
    };
    for (const Case& c : untouched) {
        Args args{c.table};
        const auto outcome = CallMath(c.name, args);
        ASSERT_EQ(outcome.handled, 1);
        EXPECT_EQ(test::TextAt(outcome.result), u"T")
            << Utf8(c.name) << " of " << Utf8(c.table.ToLiteral(CNValue::LiteralEscape::Plain).view());
    }
}

TEST_F(MathBuiltins, AddingUpTotalsARollingCounter) {
    RunCalls(
        {
            {u"AddingUp", {CNValue(100.0), Lit(u"c(9998,9999,0,2)"), CNValue(9999.0)}, {104}},
            {u"AddingUp", {CNValue(0.0), Lit(u"c(1,5,20000,7)"), CNValue(9999.0)}, {6}},  // above max skipped
            {u"AddingUp", {CNValue(0.0), Lit(u"c(8,9,2,3)"), CNValue(9.0), CNValue(2.0)}, {3}},
            {u"AddingUp", {CNValue(0.0), Lit(u"c(5,1,6)"), CNValue(9.0), CNValue(2.0)}, {1}},  // below min skipped
            {u"AddingUp", {CNValue(0.0), Lit(u"c(99.8,0.1)"), CNValue(99.9)}, {0.3}},          // unit 0.1
            {u"AddingUp", {CNValue(0.0), Lit(u"c(9.5,1)"), CNValue(9.75)}, {1.26}},            // unit 0.01
            {u"AddingUp", {CNValue(10.0), Lit(u"c(1,#N/A#,3)"), CNValue(9.0)}, {12}},
            {u"AddingUp", {CNValue(7.0), Lit(u"c(5)"), CNValue(9.0)}, {7}},
            {u"AddingUp", {CNValue(7.0), CNValue(), CNValue(9.0)}, {7}},
        },
        "AddingUp");
}

TEST_F(MathBuiltins, SummaryReducesEveryElementOfEveryValue) {
    const CNValue table = Lit(u"c(c(7,2),c(3,4))");
    RunCalls(
        {
            {u"Summary", {CNValue(u"sum"), Lit(u"c(1,2)"), CNValue(3.0)}, {6}},
            {u"Summary", {CNValue(u"MAX"), Lit(u"c(1,5)"), table}, {7}},
            {u"Summary", {CNValue(u"Min"), Lit(u"c(1,5)"), table}, {1}},
            {u"Summary", {CNValue(u"ave"), Lit(u"c(1,2,#N/A#)"), CNValue(6.0)}, {3}},
            {u"Summary", {CNValue(u"median"), Lit(u"c(1,2)")}, {kNaN}},
            {u"Summary", {CNValue(u"sum")}, {kNaN}},
            {u"Summary", {CNValue(u"sum"), Lit(u"#N/A#")}, {kNaN}},
        },
        "Summary");
    Args unknown{CNValue(u"median"), CNValue(1.0)};
    const CNValue none = CallMath(u"Summary", unknown).result;
    ASSERT_EQ(none.GetElementCount(), 1u);
    EXPECT_TRUE(none.IsNoneAt(0));
}

TEST_F(MathBuiltins, LinearTransMapsOneRangeOntoAnother) {
    const CNValue T(true), F(false);
    const CNValue a1(0.0), a2(100.0), b1(4.0), b2(20.0);
    RunCalls(
        {
            {u"LinearTrans", {T, Lit(u"c(0,50,100)"), a1, a2, b1, b2}, {4, 12, 20}},
            {u"LT", {T, Lit(u"c(0,50,100)"), a1, a2, b1, b2}, {4, 12, 20}},
            {u"LinearTrans", {T, CNValue(150.0), a1, a2, b1, b2}, {28}},
            {u"LinearTrans", {T, CNValue(150.0), a1, a2, b1, b2, F, T}, {20}},
            {u"LinearTrans", {T, CNValue(-50.0), a1, a2, b1, b2, T}, {4}},
            {u"LinearTrans", {T, CNValue(-50.0), a1, a2, b1, b2, F, T}, {-4}},
            // A falling target range: the bounds hold on the other side.
            {u"LinearTrans", {T, Lit(u"c(-50,150)"), a1, a2, CNValue(20.0), CNValue(4.0), T, T}, {20, 4}},
            {u"LinearTrans", {T, Lit(u"c(-50,150)"), a1, a2, CNValue(20.0), CNValue(4.0)}, {28, -4}},
            // Backward, bounded by a1 and a2.
            {u"LinearTrans", {F, Lit(u"c(4,12,20)"), a1, a2, b1, b2}, {0, 50, 100}},
            {u"LinearTrans", {F, Lit(u"c(0,24)"), a1, a2, b1, b2, T, T}, {0, 100}},
            {u"LinearTrans", {F, Lit(u"c(0,24)"), a1, a2, b1, b2}, {-25, 125}},
            // An empty range maps every number onto itself; none elements count as 0.
            {u"LinearTrans", {T, CNValue(3.0), CNValue(5.0), CNValue(5.0), a1, CNValue(10.0)}, {3}},
            {u"LinearTrans", {T, CNValue(3.0), a1, CNValue(10.0), CNValue(7.0), CNValue(7.0)}, {3}},
            {u"LinearTrans", {T, Lit(u"c(#N/A#,100)"), a1, a2, b1, b2}, {4, 20}},
        },
        "LinearTrans");
    // Always one dimension, whatever the value's shape.
    Args table{T, Lit(u"c(c(1,2),c(3,4))"), CNValue(0.0), CNValue(1.0), CNValue(0.0), CNValue(2.0)};
    const CNValue line = CallMath(u"LinearTrans", table).result;
    EXPECT_EQ(ShapeOf(line), (std::vector<uint32_t>{4}));
    EXPECT_EQ(NumbersOf(line), (std::vector<double>{2, 4, 6, 8}));
}

TEST_F(MathBuiltins, PowerFactorTransIsTheLinearAndPowerFactorConversion) {
    const CNValue T(true), F(false);
    RunCalls(
        {
            {u"PowerFactorTrans", {T, CNValue(50.0), CNValue(0.0), CNValue(100.0)}, {100}},
            {u"PT", {T, Lit(u"c(0,100)"), CNValue(0.0), CNValue(100.0)}, {-50, 50}},
            {u"PT", {F, Lit(u"c(100,-75,30)"), CNValue(0.0), CNValue(100.0)}, {50, 25, 100}},
            {u"PT", {T, Lit(u"c(25,#N/A#)"), CNValue(0.0), CNValue(100.0), CNValue(0.0), F}, {-0.5, 0}},
            {u"PT", {T, CNValue(100.0 / 3), CNValue(0.0), CNValue(100.0), CNValue(5.0), T, CNValue(2.0)}, {-83.33}},
            {u"PT", {F, CNValue(-75.0), CNValue(0.0), CNValue(100.0), CNValue(5.0), T, CNValue(0.0)}, {25}},
        },
        "PowerFactorTrans");
    // The same numbers as the common "CLinearToPf".
    Args common{CNValue(37.0), CNValue(0.0), CNValue(100.0)};
    Args math{T, CNValue(37.0), CNValue(0.0), CNValue(100.0)};
    EXPECT_EQ(test::CallCommon(u"CLinearToPf", common).result.GetNumber(), CallMath(u"PT", math).result.GetNumber());
    Args shaped{T, Lit(u"c(c(0,50),c(100,25))"), CNValue(0.0), CNValue(100.0)};
    EXPECT_EQ(ShapeOf(CallMath(u"PT", shaped).result), (std::vector<uint32_t>{2, 2}));
}

TEST_F(MathBuiltins, RoundWorksOnTheDecimalTextOfTheMagnitude) {
    const CNValue zero(0.0);
    RunCalls(
        {
            {u"Round", {CNValue(2.345), CNValue(2.0)}, {2.35}},
            {u"Round", {CNValue(-2.345), CNValue(2.0)}, {-2.35}},
            {u"Round", {CNValue(1.995), CNValue(2.0)}, {2}},  // the carry reaches the integer part
            {u"Round", {CNValue(0.125), CNValue(2.0)}, {0.13}},
            {u"Round", {CNValue(2.5)}, {3}},
            {u"Round", {CNValue(-2.5)}, {-3}},
            {u"Round", {CNValue(2.349), CNValue(2.0), CNValue(1.0)}, {2.34}},  // cut
            {u"Round", {CNValue(2.341), CNValue(2.0), CNValue(2.0)}, {2.35}},  // up
            {u"Round", {CNValue(2.349), CNValue(2.0), CNValue(5.0)}, {2.34}},  // other modes cut
            {u"Round", {CNValue(2.34), CNValue(2.0), CNValue(2.0)}, {2.34}},   // nothing dropped
            {u"Round", {CNValue(1234.5), zero, zero, CNValue(-2.0)}, {12}},
            {u"Round", {CNValue(123.456), CNValue(2.0), zero, CNValue(1.0)}, {1234.56}},
            {u"Round", {CNValue(1.55), CNValue(-1.0), zero, CNValue(1.0)}, {15.5}},  // shifted only
            {u"Round", {CNValue(2.5), CNValue(-1.0)}, {2.5}},                        // unchanged
            {u"Round", {CNValue(2.5), CNValue()}, {3}},  // an empty digits argument counts as 0
            {u"Round", {Lit(u"c(1.25,2.5,#N/A#)"), Lit(u"c(1,0,0)")}, {1.3, 3, kNaN}},
            {u"Round", {Lit(u"c(1.26,2.71)"), CNValue(1.0)}, {1.3, 2.7}},
        },
        "Round");
}

TEST_F(MathBuiltins, ValueHugeIsLargerThanAnyFiniteNumber) {
    Args none;
    const auto outcome = CallMath(u"VALUEHUGE", none);
    ASSERT_EQ(outcome.handled, 1);
    EXPECT_GT(outcome.result.GetNumber(), 1.7976931348623157e308);
    Args ignored{Lit(u"#N/A#"), CNValue(5.0)};
    EXPECT_TRUE(std::isinf(CallMath(u"VALUEHUGE", ignored).result.GetNumber()));
    EXPECT_EQ(ignored.Size(), 2u);
}

TEST_F(MathBuiltins, WrongCountsAndUnknownNamesAreDeclinedWithNothingTaken) {
    struct Case {
        std::u16string_view name;
        size_t count;
    };
    const Case cases[] = {
        {u"Abs", 0},    {u"Abs", 2},     {u"Pow", 1},    {u"Pow", 3},         {u"Nthroots", 1},
        {u"Adjust", 3}, {u"Sum", 0},     {u"StDev", 0},  {u"AddingUp", 2},    {u"Correl", 2},
        {u"LineSt", 0}, {u"Summary", 0}, {u"LT", 5},     {u"LinearTrans", 5}, {u"PT", 3},
        {u"Round", 0},  {u"sum", 1},     {u"Random", 1}, {u"Math.Sum", 1},
    };
    for (const Case& c : cases) {
        Args args;
        for (size_t i = 0; i < c.count; ++i) args.Add(CNValue(1.0));
        const CNValue::ArgumentList before = args.List();
        CNValue result(u"marked");
        EXPECT_EQ(ExecuteMathMethod(c.name, args.List(), result), 0) << Utf8(c.name) << " " << c.count;
        EXPECT_EQ(args.List(), before) << Utf8(c.name);
        EXPECT_EQ(test::TextAt(result), u"marked") << Utf8(c.name);
    }
}

TEST_F(MathBuiltins, AlarmConditionsReachTheMathFunctionsThroughThePrefix) {
    struct Case {
        std::u16string_view name;
        int32_t handled;
    };
    const Case cases[] = {{u"Math.Sum", 1}, {u"math.Sum", 1}, {u"MATH.Sum", 1}, {u"Math.sum", 0}, {u"Math.Random", 0}};
    for (const Case& c : cases) {
        Args args{Lit(u"c(1,2,3)")};
        CNValue result(u"marked");
        EXPECT_EQ(CallBuiltinFunction(c.name, args.List(), result, nullptr), c.handled) << Utf8(c.name);
        EXPECT_EQ(test::TextAt(result), c.handled ? u"6" : u"marked") << Utf8(c.name);
    }
}

}  // namespace
}  // namespace builtins
