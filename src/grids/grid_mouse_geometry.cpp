// Cell rectangles for the grid's input handling, from the records' sizes and the last paint's
// scales and scroll positions, and the event record of the cell-type calls.
// Not here: the hit test (grid_mouse.cpp) or the drawing's own geometry.
#include "grids/grid_mouse_detail.h"

#include <algorithm>

#include "grids/cell_store.h"

namespace grids::detail {

namespace {

// Offset of a display line's leading edge from the cell area's edge, and its size, in pixels
// (not truncated). Header lines come first; data lines count from the first shown one.
template <typename SizeOf>
void LineExtent(int32_t line, int32_t headerCount, int32_t first, double scale, SizeOf sizeOf, double& offset,
                double& size) {
    offset = 0.0;
    if (line < 0) {
        for (int32_t h = -headerCount; h < line; ++h) offset += sizeOf(h) * scale;
    } else {
        for (int32_t h = -headerCount; h < 0; ++h) offset += sizeOf(h) * scale;
        if (line >= first) {
            for (int32_t d = first; d < line; ++d) offset += sizeOf(d) * scale;
        } else {
            for (int32_t d = line; d < first; ++d) offset -= sizeOf(d) * scale;
        }
    }
    size = sizeOf(line) * scale;
}

}  // namespace

platform::Rect InputRangeRect(const CNPGridObject& grid, int32_t col1, int32_t row1, int32_t col2, int32_t row2,
                              const platform::Rect& area) {
    const CNPGridObject::PAINTSTATE& paint = grid.GetPaintState();
    auto colSize = [&grid](int32_t c) {
        const CNPGridObject::CCellColInfo* info = grid.GetColInfo(grid.DisplayColToCol(c));
        return info ? info->m_size : 0.0;
    };
    auto rowSize = [&grid](int32_t r) {
        const CNPGridObject::CCellRowInfo* info = grid.GetRowInfo(grid.DisplayRowToRow(r));
        return info ? info->m_size : 0.0;
    };
    double left = 0.0, width = 0.0, right = 0.0, top = 0.0, height = 0.0, bottom = 0.0;
    LineExtent(std::min(col1, col2), grid.GetHeaderColCount(), paint.leftCol, paint.zoomX, colSize, left, width);
    LineExtent(std::max(col1, col2), grid.GetHeaderColCount(), paint.leftCol, paint.zoomX, colSize, right, width);
    right += width;
    LineExtent(std::min(row1, row2), grid.GetHeaderRowCount(), paint.topRow, paint.zoomY, rowSize, top, height);
    LineExtent(std::max(row1, row2), grid.GetHeaderRowCount(), paint.topRow, paint.zoomY, rowSize, bottom, height);
    bottom += height;
    return platform::Rect{area.left + static_cast<int32_t>(left), area.top + static_cast<int32_t>(top),
                          area.left + static_cast<int32_t>(right), area.top + static_cast<int32_t>(bottom)};
}

platform::Rect InputCellRect(const CNPGridObject& grid, int32_t col, int32_t row, const platform::Rect& area) {
    const int32_t dataCol = grid.DisplayColToCol(col);
    const int32_t dataRow = grid.DisplayRowToRow(row);
    int32_t c1 = dataCol, r1 = dataRow, c2 = dataCol, r2 = dataRow;
    grid.GetMergeRange(dataCol, dataRow, c1, r1, c2, r2);
    // Blocks are made only over unfiltered lines, so the block's extent carries over as is.
    return InputRangeRect(grid, col + (c1 - dataCol), row + (r1 - dataRow), col + (c2 - dataCol), row + (r2 - dataRow),
                          area);
}

CNPGridObject::CCellType::EventArgs MakeEventArgs(CNPGridObject& grid, uint32_t code, int32_t x, int32_t y,
                                                  int32_t dataCol, int32_t dataRow, const platform::Rect& rect,
                                                  platform::DeviceContext* dc) {
    CNPGridObject::CCellType::EventArgs args;
    args.code = code;
    args.x = x;
    args.y = y;
    args.grid = &grid;
    args.col = dataCol;
    args.row = dataRow;
    args.cell = grid.GetCell(dataCol, dataRow);
    args.dc = dc;
    args.rect = rect;
    args.scaleX = grid.GetPaintState().zoomX;
    args.scaleY = grid.GetPaintState().zoomY;
    args.font = &grid.GetGridProperty().TextFont;
    return args;
}

}  // namespace grids::detail
