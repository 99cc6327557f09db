// The built-ins that inspect and build values: shape, kind and quality questions, "IsLike", the
// element tests, character, number and label series, reshaping, the power-factor scales, sorting,
// distinct values, membership and the table row operations (ids 73 to 110).
// Not here: the sorting and table algorithms themselves (CNValue, src/core/value_table.cpp).
#pragma once

#include <cstdint>
#include <span>

#include "builtins/builtin_dispatch.h"

namespace builtins {

// The family's entries for the dispatcher; never empty.
std::span<const CommonFunctionEntry> GetValueFunctions();

// How a power factor is scaled: 0 the 0-1-0 scale, any other mode the 0.5-1-0.5 scale.
struct PowerFactorScale {
    double min = 0;
    double max = 0;
    int32_t mode = 5;
    bool percent = true;
};

// Takes min and max, then mode and percent when present (default 5 and true).
PowerFactorScale PopPowerFactorScale(ArgumentList& args);

// out = source's shape, each element (none as 0) clamped into min..max and turned into a power
// factor, times 100 with percent, then cut to digits decimals unless digits is -1. A source
// without elements gives out without elements.
void LinearToPowerFactorValues(const CNValue& source, CNValue& out, const PowerFactorScale& scale, int32_t digits);
// out = source's shape, each element (none as 0, divided by 100 with percent) as its position on
// the scale; a power factor the scale does not hold gives max.
void PowerFactorToLinearValues(const CNValue& source, CNValue& out, const PowerFactorScale& scale);

}  // namespace builtins
