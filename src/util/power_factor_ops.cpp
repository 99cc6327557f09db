// The power-factor conversions and the cell number type names. Position ranges run from the
// lower bound L to the upper bound U with the middle M = (U + L) / 2 standing for unity.
#include "util/power_factor_ops.h"

#include <iterator>

namespace util {

namespace {

// By code, 0 to 4.
constexpr const char16_t* kCellNumberTypeNames[] = {
    u"number", u"powerfactor00r", u"powerfactor05r", u"powerfactor00rp", u"powerfactor05rp",
};
static_assert(std::size(kCellNumberTypeNames) == 5);

double Clamp(double value, double upper, double lower) {
    if (value > upper) return upper;
    if (value < lower) return lower;
    return value;
}

}  // namespace

int32_t PowerFactorOps::GetCellNumberType(std::u16string_view name) {
    if (name.empty()) return kCellNumber;
    for (int32_t code = 1; code < static_cast<int32_t>(std::size(kCellNumberTypeNames)); ++code) {
        if (platform::CompareNoCase(name, kCellNumberTypeNames[code]) == 0) return code;
    }
    return kCellNumber;
}

platform::String PowerFactorOps::GetCellNumberTypeName(int32_t code) {
    if (code < 0 || code >= static_cast<int32_t>(std::size(kCellNumberTypeNames))) return {};
    return kCellNumberTypeNames[code];
}

double PowerFactorOps::LinearToPowerFactor05(double value, double upper, double lower, bool clamp) {
    if (clamp) value = Clamp(value, upper, lower);
    const double t = (value - lower) / (upper - lower) - 0.5;
    return t >= 0 ? 1 - t : -1 - t;
}

double PowerFactorOps::LinearToPowerFactor00(double value, double upper, double lower, bool clamp) {
    if (clamp) value = Clamp(value, upper, lower);
    const double half = (upper - lower) / 2;
    const double d = value - lower;
    if (d == half) return 1;
    if (d < half) return (half - d) / half - 1;
    return 1 - (d - half) / half;
}

double PowerFactorOps::PowerFactor05ToLinear(double powerFactor, double upper, double lower) {
    double x = powerFactor;
    if (x == -1) x = 1;
    double side;
    if (x >= 0.5 && x <= 1) {
        side = 1;
    } else if (x > -1 && x <= -0.5) {
        side = -1;
    } else {
        return upper;
    }
    return Clamp(lower + (upper - lower) * (0.5 + side - x), upper, lower);
}

double PowerFactorOps::PowerFactor00ToLinear(double powerFactor, double upper, double lower) {
    const double x = powerFactor;
    const double middle = (upper + lower) / 2;
    const double half = (upper - lower) / 2;
    if (x == 1 || x == -1) return middle;
    if (x == 0 || x < -1 || x > 1) return upper;
    if (x > 0) return middle + half * (1 - x);
    return middle - half * (1 + x);
}

double PowerFactorOps::PowerFactor00PercentToLinear(double percent, double upper, double lower) {
    return PowerFactor00ToLinear(percent / 100, upper, lower);
}

double PowerFactorOps::PowerFactorToLinear(int32_t type, double value) {
    switch (type) {
        case kCellPowerFactor00:
            return PowerFactor00ToLinear(value, 1, 0);
        case kCellPowerFactor05:
            return PowerFactor05ToLinear(value, 1, 0);
        case kCellPowerFactor00Percent:
            return PowerFactor00ToLinear(value / 100, 1, 0);
        case kCellPowerFactor05Percent:
            return PowerFactor05ToLinear(value / 100, 1, 0);
        default:
            return value;
    }
}

double PowerFactorOps::LinearToPowerFactor(int32_t type, double position) {
    switch (type) {
        case kCellPowerFactor00:
            return LinearToPowerFactor00(position, 1, 0, true);
        case kCellPowerFactor05:
            return LinearToPowerFactor05(position, 1, 0, true);
        case kCellPowerFactor00Percent:
            return LinearToPowerFactor00(position, 1, 0, true) * 100;
        case kCellPowerFactor05Percent:
            return LinearToPowerFactor05(position, 1, 0, true) * 100;
        default:
            return position;
    }
}

}  // namespace util
