// The grid's script-method table entries, shared by the two method sources (the general
// methods and the filter, paging and display group). Internal to src/grids; the dispatcher
// itself is CNPGridObject::CallMethod.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/script_method_info.h"
#include "core/value.h"
#include "grids/grid_object.h"

namespace grids::detail {

class MethodArgs;

// How many arguments a method takes: any number, at least n, exactly n.
enum class CountRule : uint8_t { Any, AtLeast, Exactly };

// One method: its exact name, its count rule and the handler that reads its arguments, does
// the work and sets the result (the engine has set it true before the call).
struct GridMethodEntry {
    std::u16string_view name;
    CountRule rule;
    size_t count;
    void (*handler)(CNPGridObject& grid, MethodArgs& args, CNValue& result);
};

// The entry as a row of the grid's script method list.
core::ScriptMethodInfo ScriptMethodOf(const GridMethodEntry& entry);
// Whether that many arguments meet the entry's rule.
bool MeetsCountRule(const GridMethodEntry& entry, size_t count);
// The filter, paging and display group, answered only while header cell types are allowed.
std::span<const GridMethodEntry> FilterMethodEntries();
// Names in both groups together.
int32_t GridMethodCount();

}  // namespace grids::detail
