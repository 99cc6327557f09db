// How the chart measures and draws its texts at an angle and a zoom, and the anchor marks of its
// series. Text angles are degrees counter-clockwise on the screen (90 reads upwards); fonts are
// measured at their own size and the zoom applied after. Not here: where each text stands.
#pragma once

#include <cstdint>
#include <string_view>

#include "chart2/chart2_text.h"

namespace shapes {
class ShapePath;
}

namespace chart2 {

// The text's width and height in the font, times the zoom; for an angle other than 0 the box
// around the turned whole-pixel box, times the zoom. (0, 0) for an empty text or without a
// GuiSession; line feeds start new lines.
Size2F MeasureText(platform::DeviceContext& dc, const CNFont& font, std::u16string_view text, double zoomX,
                   double zoomY, double angle);

// The one bridge to the shapes' caption drawing, whose angles turn the other way: the text laid
// out in the box (zoomed pixels; a side of 0 or less sets no limit; cut at it when the format says so) by the format,
// in the font at the zoom, in the ARGB colour, then turned clockwise on the screen by the angle
// about the centre, as the chart's angles grow. Nothing for an empty text or a zero alpha.
void DrawTurnedText(platform::DeviceContext& dc, std::u16string_view text, const CNFont& font, const RectF& box,
                    double zoomX, double zoomY, StringFormat format, uint32_t argb, double clockwiseDegrees,
                    PointF centre);

// The font the context has selected, as a font record of the chart.
CNFont CurrentFont(platform::DeviceContext& dc);

// Anchor kinds of the series, in the order of their choice list.
enum AnchorType : int32_t { kAnchorNone = 0, kAnchorCircle = 1, kAnchorTriangle = 2, kAnchorRectangle = 3 };

// Adds the mark of the type centred on (x, y) as a figure of its own: a circle, an upward
// triangle or a square of the size (below 3 taken as 2). Nothing for another type.
void AddAnchorToPath(shapes::ShapePath& path, float x, float y, int32_t type, int32_t size);

}  // namespace chart2
