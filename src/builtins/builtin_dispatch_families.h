// The list of function families the dispatcher installs on first use.
// Not here: the families' functions (their own files) or the dispatch itself.
#pragma once

#include <span>
#include <vector>

#include "builtins/builtin_dispatch.h"

namespace builtins::detail {

// Every family's common entries, in installing order (a later entry for an id replaces an
// earlier one); empty spans are allowed.
std::vector<std::span<const CommonFunctionEntry>> GetCommonFamilies();
// Every family's math entries.
std::vector<std::span<const MathFunctionEntry>> GetMathFamilies();

}  // namespace builtins::detail
