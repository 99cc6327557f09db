// The easing curves: every name and its number, exact names only, the sample
// values, both ends of every curve, the Back dip and overshoot, the whole-number
// bounce steps and the numbers that have no curve.
#include "util/easing_ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "util/global.h"

namespace {

struct NamedCurve {
    const char16_t* name;
    int number;
};

constexpr NamedCurve kCurves[] = {
    {u"linear", 0},          {u"easeInSine", 1},     {u"easeOutSine", 2},    {u"easeInOutSine", 3},
    {u"easeInQuad", 4},      {u"easeOutQuad", 5},    {u"easeInOutQuad", 6},  {u"easeInCubic", 7},
    {u"easeOutCubic", 8},    {u"easeInOutCubic", 9}, {u"easeInQuart", 10},   {u"easeOutQuart", 11},
    {u"easeInOutQuart", 12}, {u"easeInQuint", 13},   {u"easeOutQuint", 14},  {u"easeInOutQuint", 15},
    {u"easeInExpo", 16},     {u"easeOutExpo", 17},   {u"easeInOutExpo", 18}, {u"easeInCirc", 19},
    {u"easeOutCirc", 20},    {u"easeInOutCirc", 21}, {u"easeInBack", 22},    {u"easeInOutBack", 23},
    {u"easeOutBack", 24},    {u"easeInBounce", 28},  {u"easeOutBounce", 29}, {u"easeInOutBounce", 30},
};

TEST(Easing, NamesGiveTheirNumbersExactly) {
    const CQGlobal global;
    for (const NamedCurve& curve : kCurves) {
        EXPECT_EQ(global.GetEasingNumber(curve.name), curve.number) << platform::String(curve.name).ToUtf8();
    }
    EXPECT_EQ(global.GetEasingNumber(u"easeOutBack"), 24);
    EXPECT_EQ(global.GetEasingNumber(u"easeoutback"), 0);
    EXPECT_EQ(global.GetEasingNumber(u"EaseInQuad"), 0);
    EXPECT_EQ(global.GetEasingNumber(u"easeInElastic"), 0);
    EXPECT_EQ(global.GetEasingNumber(u""), 0);
    EXPECT_EQ(global.GetEasingNumber(u"easeInQuad "), 0);
}

TEST(Easing, SampleValues) {
    EXPECT_DOUBLE_EQ(CQGlobal::Ease(0, 5, 10, 100, 10), 60);
    EXPECT_DOUBLE_EQ(CQGlobal::Ease(4, 5, 10, 100, 10), 35);
    EXPECT_DOUBLE_EQ(CQGlobal::Ease(5, 5, 10, 100, 10), 85);
    EXPECT_EQ(CQGlobal::Ease(29, 8, 0, 100, 8), 100);
    EXPECT_EQ(CQGlobal::Ease(29, 4, 0, 100, 8), 76);  // 76.5625 in whole steps
    EXPECT_EQ(CQGlobal::Ease(28, 4, 0, 100, 8), 24);  // 100 - OutBounce(4)
    // The middle of the symmetric InOut curves is halfway.
    for (int number : {3, 6, 9, 12, 15, 18, 21, 23}) EXPECT_NEAR(CQGlobal::Ease(number, 5, 10, 100, 10), 60, 1e-9);
}

TEST(Easing, EveryCurveStartsAtBAndEndsAtBPlusC) {
    const double b = 10;
    const double c = 250;
    const double d = 3;
    for (const NamedCurve& curve : kCurves) {
        SCOPED_TRACE(platform::String(curve.name).ToUtf8());
        const bool expo = curve.number >= 16 && curve.number <= 18;
        const double tolerance = expo ? c / 1024 : 1e-9;
        EXPECT_NEAR(CQGlobal::Ease(curve.number, 0, b, c, d), b, tolerance);
        EXPECT_NEAR(CQGlobal::Ease(curve.number, d, b, c, d), b + c, tolerance);
        if (curve.number >= 28) {
            // The bounce curves land on whole numbers exactly.
            EXPECT_EQ(CQGlobal::Ease(curve.number, 0, b, c, d), b);
            EXPECT_EQ(CQGlobal::Ease(curve.number, d, b, c, d), b + c);
        }
    }
    // The Expo curves have no special case at their ends.
    EXPECT_DOUBLE_EQ(CQGlobal::Ease(16, 0, b, c, d), b + c * std::pow(2.0, -10));
    EXPECT_DOUBLE_EQ(CQGlobal::Ease(17, d, b, c, d), b + c * (1 - std::pow(2.0, -10)));
}

TEST(Easing, BackCurvesLeaveTheRangeAndBounceCurvesStepInWholeNumbers) {
    EXPECT_NEAR(CQGlobal::Ease(22, 5, 10, 100, 10), 10 - 0.0876975 * 100, 1e-9);
    EXPECT_NEAR(CQGlobal::Ease(24, 5, 10, 100, 10), 10 + 100 + 0.0876975 * 100, 1e-9);
    double lowest = 10;
    for (int t = 0; t <= 100; ++t) lowest = std::min(lowest, CQGlobal::Ease(23, t, 10, 100, 100));
    EXPECT_LT(lowest, 10);

    for (int number : {28, 29, 30}) {
        for (int t = 0; t <= 40; ++t) {
            const double value = CQGlobal::Ease(number, t * 0.25, 0.5, 100, 10);
            // In and Out truncate with b included; InOut adds b to half a whole step.
            const double steps = number == 30 ? (value - 0.5) * 2 : value;
            EXPECT_EQ(steps, std::trunc(steps)) << number << " at " << t * 0.25;
        }
    }
}

TEST(Easing, NumbersWithoutACurveGiveZero) {
    for (int number : {-1, 25, 26, 27, 31, 1000}) EXPECT_EQ(CQGlobal::Ease(number, 5, 10, 100, 10), 0) << number;
    // A zero duration must not trap in the whole-number conversion of the bounce curves.
    EXPECT_EQ(CQGlobal::Ease(29, 0, 0, 100, 0), 0);
}

}  // namespace
