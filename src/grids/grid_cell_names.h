// The names a grid answers for one cell before the cell and its type do: its style list, its
// type and, for a cell that is not an info record, its column width and row height.
// Not here: what the names do (grid_styles.cpp sets them, grid_object_cells.cpp reads them).
#pragma once

#include "objects/property_name_index.h"

namespace grids {

enum class GridCellName { kStyle, kCellType, kWidth, kHeight, kCount };
inline constexpr auto kGridCellNames = objects::MakeNameIndex<GridCellName>({
    {GridCellName::kStyle, u"style"},
    {GridCellName::kCellType, u"CellType"},
    {GridCellName::kWidth, u"Width"},
    {GridCellName::kHeight, u"Height"},
});

}  // namespace grids
