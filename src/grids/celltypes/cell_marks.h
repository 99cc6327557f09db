// The small glyphs the button-like cells draw (chevrons, circle, cross, search and filter marks,
// and "mark:" texts naming them) and a cell's picture: a mark text or an image file.
// Not here: where a kind places its picture (the kinds decide the rectangle and colour).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/draw_types.h"
#include "platform/string.h"

class CNPGridObject;

namespace platform {
class DeviceContext;
}

namespace grids {

// Mark numbers of DrawHeaderMark, as the glyph names read.
enum HeaderMark : int32_t {
    MARK_NONE = 0,
    MARK_UP = 1,
    MARK_DOWN = 2,
    MARK_LEFT = 3,
    MARK_RIGHT = 4,
    MARK_CIRCLE = 5,
    MARK_CROSS = 6,
    MARK_SEARCH = 7,
    MARK_FILTER = 8,
};

// The mark in the square of the smaller side of rect, centred, with pens of penWidth in color;
// nothing for MARK_NONE, an unknown number, an empty rectangle or a colour of none.
void DrawHeaderMark(platform::DeviceContext& dc, const platform::Rect& rect, int32_t mark, uint32_t color,
                    int32_t penWidth);

// Whether text begins with "mark:" (exactly); then the named mark is drawn (an unknown name
// draws nothing but still answers true). False, nothing drawn, for any other text.
bool DrawMarkText(std::u16string_view text, platform::DeviceContext& dc, const platform::Rect& rect, uint32_t color,
                  int32_t penWidth);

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
