// Internal helpers of the grid's input sources (mouse, keys): cell rectangles from the last
// paint's scroll positions and scales, the measuring context the cell-type calls get, and the
// event record a cell type is called with. Not for any other folder; not the drawing geometry.
#pragma once

#include <cstdint>

#include "grids/celltypes/cell_type.h"
#include "grids/grid_object.h"
#include "platform/device_context.h"
#include "platform/draw_types.h"

namespace grids::detail {

// The view-pixel rectangle of the display lines col1..col2 and row1..row2 in the cell area
// (header lines first, then the data from the left column and top row); lines scrolled away
// lie before the area. Line sizes are the records' times the last paint's scales.
platform::Rect InputRangeRect(const CNPGridObject& grid, int32_t col1, int32_t row1, int32_t col2, int32_t row2,
                              const platform::Rect& area);
// The same for one display cell, widened to its merged block.
platform::Rect InputCellRect(const CNPGridObject& grid, int32_t col, int32_t row, const platform::Rect& area);

// A small off-screen context for the cell-type calls that measure text; the view window has
// no context of its own to lend.
class MeasureContext {
public:
    MeasureContext() : m_image(1, 1, 0x00FFFFFF), m_dc(m_image) {}
    platform::DeviceContext* Get() { return &m_dc; }

private:
    platform::Image m_image;
    platform::DeviceContext m_dc;
};

// The event record for the data cell (col, row) with the rectangle.
CNPGridObject::CCellType::EventArgs MakeEventArgs(CNPGridObject& grid, uint32_t code, int32_t x, int32_t y,
                                                  int32_t dataCol, int32_t dataRow, const platform::Rect& rect,
                                                  platform::DeviceContext* dc);

}  // namespace grids::detail
