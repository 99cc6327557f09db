// Small helpers the objects and the shell share for drawing: colour arithmetic for pressed,
// hovered and shaded states, the names of the marks drawn in cells and buttons, point rotation
// and line hit tests for shapes, a frame drawn with a pen inside its rectangle, and the name box
// of non-visual objects. None keeps
// state. Colours are 0x00BBGGRR; every colour result has a top byte of 0.
// Not here: the data folders and temporary names (object_folders.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "objects/theme_color.h"
#include "platform/draw_types.h"

namespace platform {
class DeviceContext;
}

namespace objects {

// The pressed and hover colours of a control; a colour of 0xFFFFFFFF is not set.
struct StateColors {
    CNThemeColor pressed;
    CNThemeColor hover;
};

// A frame pen: drawn only when on.
struct FramePen {
    int32_t on = 0;
    CNThemeColor color;
    int32_t width = 0;
};

}  // namespace objects

// ---- Colour arithmetic: each channel on its own.

// Each channel lowered by 64, not below 0.
uint32_t DarkenColor(uint32_t color);
// Each channel raised by 64, not above 255.
uint32_t LightenColor(uint32_t color);
// Each channel plus the offset, kept between 0 and 255.
uint32_t OffsetColor(uint32_t color, int32_t offset);
// factor >= 0: each channel times the factor; below 0: each channel moved toward 255 by -factor
// of its distance (-1 gives white); truncated and kept between 0 and 255 (0 for a NaN factor).
uint32_t ScaleColor(uint32_t color, double factor);
// Each channel trunc(ratio * channel1 + (1 - ratio) * channel2 + 0.5), kept between 0 and 255:
// ratio 1 gives color1, 0 gives color2 (0 for a NaN ratio).
uint32_t BlendColor(uint32_t color1, uint32_t color2, double ratio);
// The colour for a mouse state (1 hovered, 2 pressed, else normal): in state 2 the pressed
// colour when set; otherwise in states 1 and 2 the hover colour when set; otherwise normal.
uint32_t SelectStateColor(uint32_t normalColor, int32_t mouseState, const objects::StateColors& colors);

// ---- Marks.

// "up" 1, "down" 2, "left" 3, "right" 4, "circle" 5, "cross" 6, "search" 7, "filter" 8, compared
// exactly; 0 for any other text.
int32_t ParseGlyphName(std::u16string_view name);

// ---- Points and lines.

// (a.x - b.x, a.y - b.y).
platform::PointD SubtractPointD(const platform::PointD& a, const platform::PointD& b);
// The point turned about the centre by the angle in radians (counter-clockwise on the screen),
// each coordinate truncated toward zero; a coordinate outside the 32-bit range becomes 0.
platform::Point RotatePoint(int32_t x, int32_t y, int32_t centerX, int32_t centerY, double angle);
// The point turned about the centre by the angle in degrees; an odd multiple of 90 degrees
// has a cosine of exactly 0, so quarter turns are exact.
platform::PointD RotatePointDeg(double x, double y, double centerX, double centerY, double angleDegrees);
// True when the point lies within the tolerance of the segment: measured to the foot of the
// perpendicular, kept inside the segment's bounding box, the distance truncated.
bool HitTestLine(const platform::Point& point, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t tolerance);
// True when HitTestLine accepts the point for any of the rectangle's four edges.
bool HitTestRectFrame(const platform::Point& point, const platform::Rect& rect, int32_t tolerance);

// ---- Drawing.

// With the pen on, the rectangle framed with a solid pen of the pen's width and colour and no
// fill, inset by width / 2 so that a wide frame lies inside it; the context's pen and brush are
// put back. Nothing when the pen is off.
void DrawRectangleWithPen(platform::DeviceContext& dc, const platform::Rect& rect, const objects::FramePen& pen);

// The placeholder picture of a non-visual object: with fill, the rectangle darkened by black of
// alpha opacity x 255 (opacity clamped to 0..1), then the text in opaque green in the default
// font, centred both ways on one line and cut with an ellipsis. The zoom factors are accepted
// for the callers' sake; the default font is not scaled. Nothing for an empty rectangle.
void DrawObjectNameBox(platform::DeviceContext& dc, const platform::Rect& rect, double zoomX, double zoomY,
                       std::u16string_view text, bool fill, double opacity);
