// A cell's picture: a mark text (the shared mark glyphs) or an image file, and the pen width
// of marks at a zoom.
// Not here: where a kind places its picture (the kinds decide the rectangle and colour).
#pragma once

#include <cstdint>
#include <string_view>

#include "controls/control_drawing.h"
#include "platform/draw_types.h"
#include "platform/string.h"

class CNPGridObject;

namespace platform {
class DeviceContext;
}

namespace grids {

// The marks are the shared drawing functions' (controls/control_drawing.h).
using controls::DrawHeaderMark;
using controls::DrawMarkText;
using controls::HeaderMark;
using controls::MARK_CIRCLE;
using controls::MARK_CROSS;
using controls::MARK_DOWN;
using controls::MARK_FILTER;
using controls::MARK_LEFT;
using controls::MARK_NONE;
using controls::MARK_RIGHT;
using controls::MARK_SEARCH;
using controls::MARK_UP;

// The picture in the file stretched over rect, as a silhouette in color unless it is none; the
// file is read for each drawing. 0 when the file cannot be read (nothing drawn), else 1.
int32_t DrawImageFile(platform::DeviceContext& dc, const platform::String& path, const platform::Rect& rect,
                      uint32_t color);

// A cell's picture: a mark text as its mark (never a file), else the file, its path resolved
// through the grid's view first while pathDirty is set (the flag is then cleared; without a view
// the name itself is the path). 1 when drawn, 0 for an empty name or an unreadable file.
int32_t DrawCellImage(platform::DeviceContext& dc, const CNPGridObject* grid, bool& pathDirty,
                      platform::String& resolvedPath, const platform::String& name, const platform::Rect& rect,
                      uint32_t color, int32_t markPenWidth);

// The pen width of marks at a zoom: max(1, 2 x the smaller scale), truncated.
int32_t MarkPenWidth(double scaleX, double scaleY);

}  // namespace grids
