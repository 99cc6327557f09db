// What the two report grids share in building their tables: a property table whose rows are
// either the report's own or the grid control's row of that name, an event table of the common
// events followed by the grid's own, and theme colours with a fixed fallback.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/object.h"
#include "objects/property_types.h"
#include "objects/theme_color.h"

namespace reports {

// One row of a report grid's table: the report's own with its type, saved flag and choices, or
// (type kGridRow) the grid control's row of that name.
struct REPORTROW {
    const char16_t* category;
    const char16_t* name;
    uint32_t type;
    uint32_t saved;
    const char16_t* choices = nullptr;
};
inline constexpr uint32_t kGridRow = 0;

template <size_t N>
std::array<CNObject::PROPERTYINFO, N> MakeReportPropertyTable(const std::array<REPORTROW, N>& rows,
                                                              const CNObject::PROPERTYINFO* grid, int32_t gridSize) {
    std::array<CNObject::PROPERTYINFO, N> table{};
    for (size_t i = 0; i < N; ++i) {
        const REPORTROW& row = rows[i];
        table[i] = CNObject::PROPERTYINFO{row.category, row.name, row.type, row.choices, row.saved, 1, 0};
        if (row.type != kGridRow) continue;
        table[i].type = objects::PropType::kString;  // until the grid's own row is found
        for (int32_t g = 0; g < gridSize; ++g) {
            if (grid[g].name && std::u16string_view(grid[g].name) == row.name) {
                table[i] = grid[g];
                break;
            }
        }
    }
    return table;
}

inline constexpr size_t kCommonEventCount = 20;

template <size_t N, size_t M>
std::array<CNObject::EVENTINFO, N> MakeReportEventTable(const CNObject::EVENTINFO* common,
                                                        const std::array<CNObject::EVENTINFO, M>& own) {
    static_assert(kCommonEventCount + M == N, "the common events and the grid's own");
    std::array<CNObject::EVENTINFO, N> events{};
    for (size_t i = 0; i < kCommonEventCount; ++i) events[i] = common[i];
    for (size_t i = 0; i < M; ++i) events[kCommonEventCount + i] = own[i];
    return events;
}

// A theme link with a fixed colour behind it for a theme without that entry.
inline CNThemeColor ThemeColorWithFallback(const char16_t* name, uint32_t fallback) {
    CNThemeColor color(fallback);
    color.ParseText(platform::String(name));
    return color;
}

}  // namespace reports
