// The plain scalars that the compiled form passes as doubles: what counts as one and how one is
// written into a value. Internal to the executer.
#pragma once

#include "core/value.h"

namespace script::detail {

// Whether the value is one plain number or bool, the same as the result of an operator: one
// element, no quality, no time, no flags.
inline bool IsPlainScalar(const CNValue& v) {
    return v.GetElementCount() == 1 && v.GetDimensionCount() == 1 && (v.IsNumberAt(0) || v.IsBoolAt(0)) &&
           v.GetQuality() == CNValue::kQualityUncertain && v.GetTimestamp() == 0 && !v.HasKeywordFlag() &&
           !v.IsMapValue();
}

// Writes a number or bool as a new operator result would arrive by a move: one element, no
// quality, no time, no flags.
[[gnu::always_inline]] inline void StoreScalar(CNValue& target, CNValue::Kind kind, double number) {
    if (kind == CNValue::Kind::Number) {
        target.SetNumber(number);
    } else {
        target.SetBool(static_cast<int32_t>(number));
    }
    target.SetKeywordFlag(false);
}

}  // namespace script::detail
