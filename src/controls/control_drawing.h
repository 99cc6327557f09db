// Drawing helpers the controls share: the grey of disabled text, the fill record painted with
// the border around it, one text line or a block of caption lines in a scaled font.
// Not here: the classes' own drawing (label_draw.cpp and the like) or their properties.
#pragma once

#include <cstdint>
#include <string_view>

#include "objects/border.h"
#include "objects/style_fields.h"
#include "objects/style_font.h"
#include "objects/theme_color.h"
#include "platform/draw_types.h"

namespace platform {
class DeviceContext;
}

namespace controls {

// The system colour of disabled text ("#Sys.GrayText"); never none.
uint32_t GrayTextColor();

// The background when fill is on and its colour is not none (in "@FormColor" when not enabled),
// then the border when on (COLOR_GRAYTEXT when not enabled) by its style, a flat border with a
// pen of trunc(max(width x min(scaleX, scaleY), 1)). Hatched fills are painted plain. Answers
// the rectangle inside the border; an empty rectangle is answered unchanged, nothing drawn.
platform::Rect DrawBackgroundAndBorder(platform::DeviceContext& dc, const platform::Rect& rect, double scaleX,
                                       double scaleY, bool enabled, const CNBorder& border, int32_t fill,
                                       const CNThemeColor& fillColor);

// The text with the flags in the colour (grey when not enabled) and the font scaled for the
// zoom, on a transparent background; the context's state is put back. Nothing for an empty text.
void DrawTextLine(platform::DeviceContext& dc, const platform::Rect& rect, double scaleX, double scaleY, bool enabled,
                  std::u16string_view text, uint32_t color, const CNFont& font, uint32_t flags);

// The lines of the text (LF separated, a CR before it dropped) as a block centred vertically
// in the rectangle, each line drawn by the flags, lineSpace x scaleY pixels between lines; in
// the colour, or grey when not enabled. Nothing for an empty text.
void DrawCaptionLines(platform::DeviceContext& dc, const platform::Rect& rect, double scaleX, double scaleY,
                      bool enabled, std::u16string_view text, const CNFont& font, uint32_t color, int32_t lineSpace,
                      uint32_t flags);

// A coordinate truncated toward zero and held in 32 bits; NaN gives 0.
int32_t Edge(double value);

// The DrawText flags of the alignments: 0 left / top, 1 centre, 2 right / bottom; other values
// count as left / top.
uint32_t AlignXFlag(int32_t alignX);
uint32_t AlignYFlag(int32_t alignY);

}  // namespace controls
