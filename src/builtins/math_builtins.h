// The math built-ins run by ExecuteMathMethod: element-wise arithmetic and trigonometry,
// reductions over arrays and table columns, correlation and the least-squares line, the counter
// totaliser, summaries, linear and power-factor scaling, rounding by decimal text, infinity.
// Not here: the math name table and its dispatch (builtin_dispatch.h), or the Math object.
#pragma once

#include <span>

#include "builtins/builtin_dispatch.h"

namespace builtins {

// The family's entries for the dispatcher; never empty.
std::span<const MathFunctionEntry> GetMathFunctions();

}  // namespace builtins
