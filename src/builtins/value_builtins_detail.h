// The functions of the value family that live in value_builtins_tables.cpp, for the family's one
// entry table in value_builtins.cpp. Internal to the family: nothing else includes this.
// Not here: the public getter and the power-factor helpers (value_builtins.h).
#pragma once

#include <cstdint>

#include "builtins/builtin_dispatch.h"

namespace builtins::detail {

// Each reads its arguments in call order and returns 1 (see builtin_dispatch.h).
int32_t SortValue(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*);
int32_t SortTable(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*);
int32_t GetUniqueValue(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*);
int32_t IsExist(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*);
int32_t AddTableRow(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*);
int32_t InsertTableRow(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*);
int32_t DelTableRow(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*);
int32_t ExchangeTableColRow(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*);

}  // namespace builtins::detail
