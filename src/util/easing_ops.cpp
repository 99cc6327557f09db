// The easing curves: the name table and the curve formulas with the constants
// exactly as the animations have always used them (so values match to the bit),
// and the bounce curves truncated to whole numbers.
#include "util/easing_ops.h"

#include <cmath>
#include <utility>

#include "util/text_ops.h"

namespace util {

namespace {

constexpr double kHalfPi = 1.570796326794895;
constexpr double kPi = 3.14159265358979;
constexpr double kBack = 1.70158;
constexpr double kBackPlusOne = 2.70158;
constexpr double kBackInOut = 2.5949095;  // kBack * 1.525
constexpr double kBackInOutPlusOne = 3.5949095;

// The Back curves run In, InOut, Out; 25-27 have no curve.
constexpr std::pair<const char16_t*, int> kEasingNames[] = {
    {u"linear", 0},          {u"easeInSine", 1},     {u"easeOutSine", 2},    {u"easeInOutSine", 3},
    {u"easeInQuad", 4},      {u"easeOutQuad", 5},    {u"easeInOutQuad", 6},  {u"easeInCubic", 7},
    {u"easeOutCubic", 8},    {u"easeInOutCubic", 9}, {u"easeInQuart", 10},   {u"easeOutQuart", 11},
    {u"easeInOutQuart", 12}, {u"easeInQuint", 13},   {u"easeOutQuint", 14},  {u"easeInOutQuint", 15},
    {u"easeInExpo", 16},     {u"easeOutExpo", 17},   {u"easeInOutExpo", 18}, {u"easeInCirc", 19},
    {u"easeOutCirc", 20},    {u"easeInOutCirc", 21}, {u"easeInBack", 22},    {u"easeInOutBack", 23},
    {u"easeOutBack", 24},    {u"easeInBounce", 28},  {u"easeOutBounce", 29}, {u"easeInOutBounce", 30},
};
static_assert(std::size(kEasingNames) == 28, "28 named curves");

// Out of the 32-bit range (or NaN, as with d = 0) the step is 0, as in every other
// double-to-integer conversion of the program.
int32_t Truncate(double value) { return TextOps::DoubleToLong(value); }

int32_t OutBounce(double t, double b, double c, double d) {
    const double x = t / d;
    double value;
    if (x < 0.36363636363636365) {
        value = c * 7.5625 * x * x + b;
    } else if (x < 0.7272727272727273) {
        const double u = x - 0.5454545454545454;
        value = (7.5625 * u * u + 0.75) * c + b;
    } else if (x < 0.9090909090909091) {
        const double u = x - 0.8181818181818182;
        value = (7.5625 * u * u + 0.9375) * c + b;
    } else {
        const double u = x - 0.9545454545454546;
        value = (7.5625 * u * u + 0.984375) * c + b;
    }
    return Truncate(value);
}

int32_t InBounce(double t, double b, double c, double d) { return Truncate(c - OutBounce(d - t, 0, c, d) + b); }

}  // namespace

void EasingOps::InitEasingTable() {
    m_easingNumbers.clear();
    for (const auto& [name, number] : kEasingNames) m_easingNumbers.emplace(name, number);
}

int EasingOps::GetEasingNumber(std::u16string_view name) const {
    const auto it = m_easingNumbers.find(name);
    return it == m_easingNumbers.end() ? 0 : it->second;
}

double EasingOps::Ease(int number, double t, double b, double c, double d) {
    const double x = t / d;
    const double y = t / (d * 0.5);
    const double y2 = y - 2;  // the second half of most InOut curves
    // One line per curve reads as the formula table it is.
    // clang-format off
    switch (number) {
        case 0: return t * c / d + b;
        case 1: return c - std::cos(x * kHalfPi) * c + b;
        case 2: return std::sin(x * kHalfPi) * c + b;
        case 3: return b - (std::cos(t * kPi / d) - 1) * c * 0.5;
        case 4: return c * x * x + b;
        case 5: return b - c * x * (x - 2);
        case 6: {
            if (y < 1) return c * 0.5 * y * y + b;
            const double u = y - 1;
            return b - c * 0.5 * (u * (u - 2) - 1);
        }
        case 7: return c * x * x * x + b;
        case 8: {
            const double u = x - 1;
            return (u * u * u + 1) * c + b;
        }
        case 9: return y < 1 ? c * 0.5 * y * y * y + b : c * 0.5 * (y2 * y2 * y2 + 2) + b;
        case 10: return c * x * x * x * x + b;
        case 11: {
            const double u = x - 1;
            return b - (u * u * u * u - 1) * c;
        }
        case 12: return y < 1 ? c * 0.5 * y * y * y * y + b : b - c * 0.5 * (y2 * y2 * y2 * y2 - 2);
        case 13: return c * x * x * x * x * x + b;
        case 14: {
            const double u = x - 1;
            return (u * u * u * u * u + 1) * c + b;
        }
        case 15: return y < 1 ? c * 0.5 * y * y * y * y * y + b : c * 0.5 * (y2 * y2 * y2 * y2 * y2 + 2) + b;
        case 16: return std::pow(2.0, (x - 1) * 10) * c + b;
        case 17: return (1 - std::pow(2.0, t * (-10) / d)) * c + b;
        case 18:
            return y < 1 ? c * 0.5 * std::pow(2.0, (y - 1) * 10) + b
                         : c * 0.5 * (2 - std::pow(2.0, (y - 1) * (-10))) + b;
        case 19: return b - (std::sqrt(1 - x * x) - 1) * c;
        case 20: {
            const double u = x - 1;
            return std::sqrt(1 - u * u) * c + b;
        }
        case 21:
            return y < 1 ? b - c * 0.5 * (std::sqrt(1 - y * y) - 1) : c * 0.5 * (std::sqrt(1 - y2 * y2) + 1) + b;
        case 22: return c * x * x * (kBackPlusOne * x - kBack) + b;
        case 23:
            return y < 1 ? c * 0.5 * y * y * (kBackInOutPlusOne * y - kBackInOut) + b
                         : c * 0.5 * (y2 * y2 * (kBackInOutPlusOne * y2 + kBackInOut) + 2) + b;
        case 24: {
            const double u = x - 1;
            return (u * u * (kBackPlusOne * u + kBack) + 1) * c + b;
        }
        case 28: return InBounce(t, b, c, d);
        case 29: return OutBounce(t, b, c, d);
        case 30:
            if (t < d * 0.5) return InBounce(t * 2, 0, c, d) * 0.5 + b;
            return OutBounce(t * 2 - d, 0, c, d) * 0.5 + c * 0.5 + b;
        default: return 0;
    }
    // clang-format on
}

}  // namespace util
