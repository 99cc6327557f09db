// The drawing functions every control, grid cell, time grid, menu and shape shares: fonts
// scaled for the zoom and text in them, the polygon hit test, fills (solid or hatched, square or
// round-cornered), the eight border styles and the round mark box, button faces, arrow buttons
// and mark glyphs. Each leaves the device context as it found it.
// Not here: the shapes' anti-aliased paths and styled fills (shapes/shape_raster.h).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "objects/border.h"
#include "objects/style_fields.h"
#include "objects/style_font.h"
#include "objects/theme_color.h"
#include "platform/draw_types.h"
#include "platform/font_record.h"

namespace platform {
class DeviceContext;
class TextLayout;
}  // namespace platform

namespace controls {

// ---- Colours and coordinates.

// The system colour of disabled text ("#Sys.GrayText"); never none.
uint32_t GrayTextColor();

// A coordinate truncated toward zero and held in 32 bits; NaN gives 0.
int32_t Edge(double value);

// The DrawText flags of the alignments: 0 left / top, 1 centre, 2 right / bottom; other values
// count as left / top.
uint32_t AlignXFlag(int32_t alignX);
uint32_t AlignYFlag(int32_t alignY);

// ---- Fonts and text.

// The font description for the zoom: unchanged at 1 x 1; when the smaller factor over the larger
// is above 0.9 only the height is scaled; otherwise height and width (from the face's average
// character width at 100 percent, measured once per description) are both set. Each truncated
// toward zero; a scaled value of 0 becomes 1, a negative height stays negative. A height of 0 to
// begin with (the face's own) is kept. Without a GuiSession the average width counts as 0.
platform::FontRecord GetScaledLogFont(const CNFont& font, double scaleX, double scaleY);

// The height in pixels of one text line ("Ag") of the font at the zoom, measured in the
// rectangle; 0 without a GuiSession.
int32_t GetLineHeight(platform::DeviceContext& dc, const CNFont& font, const platform::Rect& rect, double scaleX,
                      double scaleY);

// The text with the flags in the colour (grey when not enabled) and the font scaled for the
// zoom, on a transparent background. Nothing for an empty text. With a kept layout, the text's
// layout is kept there between draws.
void DrawTextScaled(platform::DeviceContext& dc, const platform::Rect& rect, double scaleX, double scaleY,
                    std::u16string_view text, bool enabled, const CNFont& font, uint32_t color, uint32_t flags,
                    platform::TextLayout* kept = nullptr);

// The lines of a caption, split at every line feed (the last one what follows the last line
// feed, possibly empty), a carriage return before a line feed dropped; one empty line for "".
std::vector<std::u16string_view> SplitCaptionLines(std::u16string_view text);

// One line of a caption: DrawTextScaled of the caption's text. Nothing for an empty text.
void DrawTextLine(platform::DeviceContext& dc, const platform::Rect& rect, double scaleX, double scaleY, bool enabled,
                  std::u16string_view text, uint32_t color, const CNFont& font, uint32_t flags,
                  platform::TextLayout* kept = nullptr);

// A caption that may hold several lines (split at line feeds; a carriage return before one is
// not drawn), each a single line laid out by the flags: without a line feed the one line in the
// whole rectangle; otherwise lines of the "Ag" height plus lineSpace x scaleY, the block placed
// at the top, centred (kVCenter) or at the bottom (kBottom), each line cut to the rectangle and
// left out when nothing of it remains. In the colour, grey when not enabled.
// A kept layout serves a caption without a line feed.
void DrawCaptionText(platform::DeviceContext& dc, const platform::Rect& rect, double scaleX, double scaleY,
                     bool enabled, std::u16string_view text, const CNFont& font, uint32_t color, int32_t lineSpace,
                     uint32_t flags, platform::TextLayout* kept = nullptr);

// ---- Hit tests.

// Closed: whether the pixel's centre lies inside the outline by the winding rule (false for
// fewer than three points). Open: whether the point lies within the tolerance of a segment from
// one point to the next (HitTestLine); fewer than two points never hit.
bool HitTestPolygon(const platform::Point& point, std::span<const platform::Point> points, bool closed,
                    int32_t tolerance);

// ---- Fills and borders.

// The fill record as drawing reads it: on or off, the colour, brush style 0 solid or 2 hatched,
// hatch style 0-5.
struct CNFill {
    int32_t fill = 0;
    CNThemeColor fillColor;
    int32_t brushStyle = 0;
    int32_t hatchStyle = 0;
};

// The record of a control's "Fill", "FillColor" and "FillStyle" (patterned: hatched, the
// pattern its hatch style).
CNFill MakeFill(int32_t fill, const CNThemeColor& fillColor, const objects::FillStyleValue& fillStyle);

// The border values of CNBorder's style table.
enum BorderStyleValue : int32_t {
    kBorderFlat = 0,
    kBorder3DFrame = 1,
    kBorder3DRaise1 = 2,
    kBorder3DSunk1 = 3,
    kBorder3DRaise2 = 4,
    kBorder3DSunk2 = 5,
    kBorderTabTop = 6,
    kBorderTabBottom = 7,
};

// A border's pen width at the zoom: thinner when zoomed out (never below 1), never thicker when
// zoomed in; truncated toward zero.
int32_t ScaledPenWidth(int32_t width, double scaleX, double scaleY);

// The background: nothing when the fill is off or the rectangle empty; else on a transparent
// background the brush (solid or hatched) in the fill colour ("@FormColor" when not enabled),
// as a rectangle with corners rounded by (radius x scaleX, radius x scaleY) when the radius is
// not 0.
void DrawControlFill(platform::DeviceContext& dc, const platform::Rect& rect, double scaleX, double scaleY,
                     bool enabled, const CNFill& fill, int32_t radius);

// The border by its style (the style value given, or the record's own with the first form);
// answers the rectangle inside it, the rectangle itself when the border is off or it is empty.
platform::Rect DrawControlBorder(platform::DeviceContext& dc, const platform::Rect& rect, double scaleX, double scaleY,
                                 bool enabled, const CNBorder& border, int32_t radius);
platform::Rect DrawControlBorder(platform::DeviceContext& dc, const platform::Rect& rect, double scaleX, double scaleY,
                                 bool enabled, const CNBorder& border, int32_t radius, int32_t style);

// The standard frame of a control: the fill when on and its colour is not none (rounded only for
// "FLAT"), then the border when on. Answers the rectangle inside the border; an empty rectangle
// is answered unchanged, nothing drawn.
platform::Rect DrawBackgroundAndBorder(platform::DeviceContext& dc, const platform::Rect& rect, double scaleX,
                                       double scaleY, bool enabled, const CNBorder& border, const CNFill& fill,
                                       int32_t radius = 0);
platform::Rect DrawBackgroundAndBorder(platform::DeviceContext& dc, const platform::Rect& rect, double scaleX,
                                       double scaleY, bool enabled, const CNBorder& border, const CNFill& fill,
                                       int32_t radius, int32_t style);

// The elliptic mark box of check and radio buttons, anti-aliased: "FLAT" fills and outlines the
// ellipse, "3D_FRAME" adds a grey inner outline, the four 3D styles draw two rings of
// width / 20 (+1 for the "2" styles) in the button colours around the filled inner ellipse.
// Answers the rectangle inside the ring; the rectangle itself for an empty one, for border and
// fill both off, and for the tab styles.
platform::Rect DrawRoundBackgroundAndBorder(platform::DeviceContext& dc, const platform::Rect& rect, double scaleX,
                                            double scaleY, bool enabled, const CNBorder& border, const CNFill& fill);

// ---- Button faces, arrows and marks.

// A face: unless flat a one-pixel edge, highlight on the left and top, shadow on the right and
// bottom; unless noFill the inside filled in the colour. Answers the inside (the rectangle
// itself when flat).
platform::Rect DrawButtonFace(platform::DeviceContext& dc, const platform::Rect& rect, bool flat, uint32_t color,
                              bool noFill);

// Arrow directions of DrawArrowButton.
enum ArrowDirection : int32_t { kArrowUp = 0, kArrowDown = 1, kArrowLeft = 2, kArrowRight = 3 };

// The arrow button of scroll bars, combo boxes and combo cells: the face, then a filled
// triangle in the centred square of a third of the smaller side, one pixel right and down when
// pressed, in the arrow colour (half way to "@FormColor" when the owner is not enabled).
void DrawArrowButton(platform::DeviceContext& dc, const platform::Rect& rect, int32_t direction, bool pressed,
                     bool flat, uint32_t faceColor, uint32_t arrowColor, bool enabled);

// The pen width of the check marks in a box w x h: 0.15 of the larger side, at least 1.
int32_t MarkPenWidth(int64_t w, int64_t h);
// The marks of check boxes, radio buttons and lamp cells in their box, anti-aliased with round
// ends: a tick, a cross of the box's inner half, a filled dot of its middle 40 percent.
void DrawTickMark(platform::DeviceContext& dc, const platform::Rect& box, uint32_t color);
void DrawCrossMark(platform::DeviceContext& dc, const platform::Rect& box, uint32_t color);
void DrawDotMark(platform::DeviceContext& dc, const platform::Rect& box, uint32_t color);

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

// The mark in the square of the smaller side of rect, centred, anti-aliased with pens of
// penWidth in color; nothing for MARK_NONE, an unknown number, an empty rectangle or no colour.
void DrawHeaderMark(platform::DeviceContext& dc, const platform::Rect& rect, int32_t mark, uint32_t color,
                    int32_t penWidth);

// Whether text begins with "mark:" (exactly); then the named mark is drawn (an unknown name
// draws nothing but still answers true). False, nothing drawn, for any other text.
bool DrawMarkText(std::u16string_view text, platform::DeviceContext& dc, const platform::Rect& rect, uint32_t color,
                  int32_t penWidth);

}  // namespace controls
