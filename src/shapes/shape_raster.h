// The anti-aliased vector drawing the shapes need and the device context lacks: a path of
// straight, elliptic and Bezier figures in view pixels with its bounds and hit tests, filled
// (even-odd, solid, hatched or graded) and stroked (width, dashes, caps, joins) with an ARGB
// colour, and a caption turned about a point; each drawn as one alpha layer onto the context.
// Not here: the shapes' geometry rules or properties (the shape classes).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "objects/style_font.h"
#include "platform/device_context.h"
#include "platform/draw_types.h"

namespace shapes {

// The line caps of the cap table, in its order.
enum class LineCap : int32_t {
    Flat = 0,
    Round,
    Square,
    Triangle,
    SquareAnchor,
    RoundAnchor,
    DiamondAnchor,
    ArrowAnchor,
};

enum class LineJoin : int32_t { Round = 0, Miter, Bevel };

// Dash styles in the order of the "SOLID,DASH,DOT,DASHDOT,DASHDOTDOT" list.
enum class DashStyle : int32_t { Solid = 0, Dash, Dot, DashDot, DashDotDot };

// A stroking pen; width in pixels (below 1 counts as 1), colour ARGB (alpha in the top byte).
struct StrokePen {
    uint32_t argb = 0xFF000000;
    double width = 1.0;
    DashStyle dash = DashStyle::Solid;
    LineCap startCap = LineCap::Flat;
    LineCap endCap = LineCap::Flat;
    LineJoin join = LineJoin::Miter;

    friend bool operator==(const StrokePen&, const StrokePen&) = default;
};

// A path of figures, each a run of points in view pixels, open or closed. Curves are kept as
// the points that follow them closely (under a quarter pixel off).
class ShapePath {
public:
    struct Figure {
        std::vector<platform::PointD> points;
        bool closed = false;

        friend bool operator==(const Figure&, const Figure&) = default;
    };

    // Empties the path.
    void Reset();
    bool IsEmpty() const;
    const std::vector<Figure>& Figures() const { return m_figures; }

    // Each adds a figure of its own. Angles in degrees, 0 along the positive x axis, clockwise on
    // the screen; a sweep beyond +-360 is held at +-360. A box without width or height adds the
    // degenerate figure (a line or a point).
    void AddRectangle(double x, double y, double width, double height);
    void AddEllipse(double x, double y, double width, double height);
    // The open curve of the ellipse in the box from the start angle over the sweep.
    void AddArc(double x, double y, double width, double height, double startAngle, double sweepAngle);
    // The closed sector: the centre, the arc, back to the centre.
    void AddPie(double x, double y, double width, double height, double startAngle, double sweepAngle);
    // The rounded rectangle of four corner arcs of diameter d (closed); d is not checked.
    void AddRoundRect(double x, double y, double width, double height, double d);
    // Cubic Bezier segments through the points: the first point, then three per segment
    // (control, control, end); leftover points are ignored; fewer than four add nothing.
    void AddBeziers(std::span<const platform::PointD> points, bool closed);
    // The points joined by straight lines; nothing for an empty list.
    void AddPolygon(std::span<const platform::PointD> points, bool closed);

    // Every point turned about the centre by the angle in degrees, counter-clockwise on the
    // screen for a positive angle.
    void Rotate(double angleDegrees, double centerX, double centerY);

    // The box around every point (x, y, width, height as edges); all 0 for an empty path.
    struct Bounds {
        double left = 0.0;
        double top = 0.0;
        double right = 0.0;
        double bottom = 0.0;

        friend bool operator==(const Bounds&, const Bounds&) = default;
    };
    Bounds GetBounds() const;
    // Whether the point lies inside by the even-odd rule (open figures counted as closed);
    // false for an empty path.
    bool IsVisible(double x, double y) const;
    // Whether the point lies within half the width of a segment of the outline (open figures
    // are not closed); false for an empty path.
    bool IsOutlineVisible(double x, double y, double width) const;

private:
    Figure& NewFigure(bool closed);
    void AppendArcPoints(std::vector<platform::PointD>& out, double x, double y, double width, double height,
                         double startAngle, double sweepAngle) const;

    std::vector<Figure> m_figures;
};

// The brush of a fill: solid, one of six hatches, or one of the eighteen gradients.
struct FillBrush {
    enum class Kind { Solid, Hatch, Gradient };
    Kind kind = Kind::Solid;
    uint32_t argb1 = 0xFF000000;    // solid colour, hatch front, gradient colour1
    uint32_t argb2 = 0;             // hatch back (0: transparent), gradient colour2
    int32_t code = 0;               // hatch style 0-5 or gradient code 6-23
    ShapePath::Bounds gradientBox;  // the gradient's box; unused for solid and hatch

    friend bool operator==(const FillBrush&, const FillBrush&) = default;
};

// The anti-aliased coverage of a fill or a stroke: the covered share of each pixel of the box,
// row by row (above 1 where pieces of a stroke overlap; counted as 1).
struct Coverage {
    platform::Rect box;
    std::vector<float> values;
};

// The path functions draw nothing right of or below this edge (nor left of or above -2).
inline constexpr int32_t kLayerLimit = 4096;

// Alpha byte and a 0x00BBGGRR colour to an ARGB word (the colour's top byte ignored).
uint32_t ColorRefToArgb(uint32_t alpha, uint32_t color);

// The brush of the shapes' styled fill for a path bounded by the rectangle: codes 6 to 23 a
// gradient from colour1 to colour2 over the rectangle widened by 1; otherwise with hatched set
// the hatch of that code (back transparent when colour2 is none), else solid colour1.
FillBrush MakeStyledBrush(const platform::Rect& bounds, uint32_t alpha, uint32_t color1, uint32_t color2,
                          int32_t hatched, int32_t code);

// The coverage of the path filled by the even-odd rule.
Coverage FillCoverage(const ShapePath& path);
// The coverage of every figure stroked with the pen (its colour unused), as StrokePath draws it.
Coverage StrokeCoverage(const ShapePath& path, const StrokePen& pen);
// The covered pixels in the brush's colours as an alpha layer over the coverage's box; a null
// image when no pixel shows.
platform::Image ColorCoverage(const Coverage& coverage, const FillBrush& brush);
// Whether FillPath and StrokePath draw anything: not for an empty path, a fully transparent
// solid colour or a fully transparent pen.
bool FillShows(const ShapePath& path, const FillBrush& brush);
bool StrokeShows(const ShapePath& path, const StrokePen& pen);

// Fills the path (even-odd) with the brush, anti-aliased; nothing for an empty path or a fully
// transparent solid colour.
void FillPath(platform::DeviceContext& dc, const ShapePath& path, const FillBrush& brush);
// The styled fill of the shapes; nothing when colour1 is none.
void FillPathStyled(platform::DeviceContext& dc, const ShapePath& path, const platform::Rect& bounds, uint32_t alpha,
                    uint32_t color1, uint32_t color2, int32_t hatched, int32_t code);
// Strokes every figure with the pen, centred on the outline, anti-aliased; caps at the ends of
// open figures only. Nothing for an empty path.
void StrokePath(platform::DeviceContext& dc, const ShapePath& path, const StrokePen& pen);

// The caption lines (split at line feeds, a carriage return before one dropped) as a block
// placed in the rectangle by the flags (centred, bottom or top; each line aligned by them), in
// the font scaled for the zoom, in the ARGB colour, then turned about (centreX, centreY) by the
// angle in degrees (counter-clockwise). Clipped to the rectangle unless the flags hold kNoClip.
// Nothing for an empty text or a zero alpha.
void DrawCaptionTextGdiPlus(platform::DeviceContext& dc, uint32_t argb, const platform::Rect& rect, double scaleX,
                            double scaleY, std::u16string_view text, const CNFont& font, int32_t lineSpace,
                            double angleDegrees, double centerX, double centerY, uint32_t flags);

}  // namespace shapes
