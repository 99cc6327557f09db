// Power-factor scales of CQGlobal: the cell number types by name, and the conversions between a
// power factor on a 0.5 - 1 - 0.5 or 0 - 1 - 0 scale and a linear position.
// Left-half power factors are negative numbers; unity is -1 from the left and 1 from the right.
// Not here: drawing a scale, or the objects that choose one.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/string.h"

namespace util {

class PowerFactorOps {
public:
    // The cell number types.
    static constexpr int32_t kCellNumber = 0;
    static constexpr int32_t kCellPowerFactor00 = 1;         // 0 - 1 - 0
    static constexpr int32_t kCellPowerFactor05 = 2;         // 0.5 - 1 - 0.5
    static constexpr int32_t kCellPowerFactor00Percent = 3;  // 0 - 1 - 0, in percent
    static constexpr int32_t kCellPowerFactor05Percent = 4;  // 0.5 - 1 - 0.5, in percent

    // The code of a type name (ASCII case ignored); 0 for "number", an empty or any other name.
    static int32_t GetCellNumberType(std::u16string_view name);
    // The name of a code 0 to 4; empty for any other code.
    static platform::String GetCellNumberTypeName(int32_t code);

    // A linear value of the range upper..lower as a power factor on the 0.5 - 1 - 0.5 scale;
    // with clamp, a value outside the range is taken at its nearer bound first.
    static double LinearToPowerFactor05(double value, double upper, double lower, bool clamp);
    // The same on the 0 - 1 - 0 scale.
    static double LinearToPowerFactor00(double value, double upper, double lower, bool clamp);
    // A power factor of the 0.5 - 1 - 0.5 scale as a linear value; upper for a value off the scale.
    static double PowerFactor05ToLinear(double powerFactor, double upper, double lower);
    // A power factor of the 0 - 1 - 0 scale as a linear value; upper for 0 and values off the scale.
    static double PowerFactor00ToLinear(double powerFactor, double upper, double lower);
    // PowerFactor00ToLinear of a power factor in percent (-100 to 100).
    static double PowerFactor00PercentToLinear(double percent, double upper, double lower);

    // A value of the cell number type as a position from 0 to 1; the value itself for type 0 and
    // unknown types.
    static double PowerFactorToLinear(int32_t type, double value);
    // A position from 0 to 1 (clamped) as a value of the cell number type; the position itself for
    // type 0 and unknown types.
    static double LinearToPowerFactor(int32_t type, double position);

protected:
    PowerFactorOps() = default;
    ~PowerFactorOps() = default;
};

}  // namespace util
