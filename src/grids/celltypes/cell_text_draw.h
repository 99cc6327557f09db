// Drawing and measuring a cell's text in the grid's zoomed font, as the text kinds, the button
// kinds and the grid's own text drawing use it.
// Not here: choosing the colour or the rectangle (the kinds decide them).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/draw_types.h"

class CNFont;

namespace platform {
class DeviceContext;
}

namespace grids {

// How a cell text is laid out. alignX 0 left, 1 centre, 2 right; alignY 0 top, 1 centre,
// 2 bottom; the left (right) aligned text keeps paddingLeft (paddingRight) x scaleX from both
// sides. Line breaks start new lines; the text never wraps at the edge.
struct CellTextLayout {
    int32_t alignX = 1;
    int32_t alignY = 1;
    double paddingLeft = 0.0;
    double paddingRight = 0.0;
    bool ellipsis = false;
};

// Draws text in color inside rect in font scaled by the zoom (the context's font without one);
// nothing for an empty text, a colour of none or an empty rectangle.
void DrawCellText(platform::DeviceContext& dc, const platform::Rect& rect, double scaleX, double scaleY,
                  std::u16string_view text, uint32_t color, const CellTextLayout& layout, const CNFont* font);

// Width and height in pixels of text in the zoomed font; (0, 0) for an empty text.
platform::PointD MeasureCellText(platform::DeviceContext& dc, std::u16string_view text, double scaleX, double scaleY,
                                 const CNFont* font);

}  // namespace grids
