// The meters' shared rules: ratio, fill rectangle, pen width, brushes, the compass sector and the
// caption; and the binding of the meter class ids to their classes.
#include "shapes/meter_common.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "controls/control_drawing.h"
#include "core/object_class_registrations.h"
#include "platform/device_context.h"
#include "shapes/ellipse_meter.h"
#include "shapes/polygon_meter.h"
#include "shapes/rect_meter.h"
#include "util/global.h"

namespace shapes {

bool BindMeterClasses() {
    bool ok = core::BindObjectClass(u"RectangleMeter", core::MakeStandardFactory<CNPRectMeter>);
    ok = core::BindObjectClass(u"EllipseMeter", core::MakeStandardFactory<CNPEllipseMeter>) && ok;
    ok = core::BindObjectClass(u"PieMeter", core::MakeStandardFactory<CNPPieMeter>) && ok;
    ok = core::BindObjectClass(u"PolygonMeter", core::MakeStandardFactory<CNPPolygonMeter>) && ok;
    return ok;
}

int32_t MeterPenWidth(int32_t borderWidth, double scaleX, double scaleY) {
    return CQGlobal::ScaleAtLeastOne(borderWidth, std::min(scaleX, scaleY));
}

double MeterFillRatio(double value, double minimum, double maximum) {
    if (maximum == minimum) return 1.0;
    return (value - minimum) / (maximum - minimum);
}

int32_t MeterPixel(double value) { return controls::Edge(value); }

namespace {

// The moving edge, truncated, held between the two edges (NaN holds at lo).
int32_t HeldEdge(double value, int32_t lo, int32_t hi) {
    if (!(value >= lo)) return lo;
    if (value > hi) return hi;
    return static_cast<int32_t>(std::trunc(value));
}

}  // namespace

platform::Rect MeterFillRect(const platform::Rect& rect, double ratio, int32_t direction) {
    const double w = static_cast<double>(rect.Width()), h = static_cast<double>(rect.Height());
    platform::Rect fill = rect;
    switch (direction) {
        case 1:
            fill.bottom = HeldEdge(std::trunc(rect.top + ratio * h), rect.top, rect.bottom);
            break;
        case 2:
            fill.right = HeldEdge(std::trunc(rect.left + ratio * w), rect.left, rect.right);
            break;
        case 3:
            fill.left = HeldEdge(std::trunc(rect.right - ratio * w), rect.left, rect.right);
            break;
        default:
            fill.top = HeldEdge(std::trunc(rect.bottom - ratio * h), rect.top, rect.bottom);
            break;
    }
    return fill;
}

namespace {

FillBrush ToRasterBrush(const MeterBrush& brush) {
    FillBrush out;
    out.argb1 = ColorRefToArgb(255, brush.color);
    if (brush.style.patterned == 2) {
        out.kind = FillBrush::Kind::Hatch;
        out.code = brush.style.pattern;
        out.argb2 = 0;  // transparent background mode: the gaps show what lies below
    }
    return out;
}

}  // namespace

void FillRectWithMeterBrush(platform::DeviceContext& dc, const platform::Rect& rect, const MeterBrush& brush) {
    if (rect.IsEmpty()) return;
    ShapePath path;
    path.AddRectangle(rect.left, rect.top, static_cast<double>(rect.Width()), static_cast<double>(rect.Height()));
    FillPath(dc, path, ToRasterBrush(brush));
}

void FillPathWithMeterBrush(platform::DeviceContext& dc, const ShapePath& path, const MeterBrush& brush,
                            const platform::Rect* clip) {
    if (path.IsEmpty()) return;
    if (!clip) {
        FillPath(dc, path, ToRasterBrush(brush));
        return;
    }
    if (clip->IsEmpty()) return;
    dc.Save();
    dc.IntersectClipRect(*clip);
    FillPath(dc, path, ToRasterBrush(brush));
    dc.Restore();
}

namespace {

// The radial point of a compass angle on the ellipse, as the sector's ends are placed.
platform::PointD CompassPoint(double angle, double cx, double cy, double rx, double ry) {
    const double t = (450.0 - angle) * 22.0 / 1260.0;  // 90 degrees less the angle, pi as 22/7
    return {std::trunc(std::cos(t) * rx + cx + 0.5), std::trunc(-std::sin(t) * ry + cy + 0.5)};
}

// The screen angle in degrees (clockwise from the x axis) of the ray from the centre to the point.
double ScreenAngle(const platform::PointD& p, double cx, double cy) {
    return std::atan2(p.y - cy, p.x - cx) * 180.0 / std::numbers::pi;
}

}  // namespace

ShapePath MakeCompassPie(const platform::Rect& rect, int32_t fromAngle, int32_t toAngle) {
    const double w = static_cast<double>(rect.Width()), h = static_cast<double>(rect.Height());
    const double rx = w * 0.5, ry = h * 0.5;
    const double cx = rect.left + rx, cy = rect.top + ry;
    const bool whole = (std::abs(int64_t{fromAngle} - toAngle) % 360) == 0;
    const platform::PointD from = CompassPoint(fromAngle, cx, cy, rx, ry);
    const platform::PointD to = whole ? from : CompassPoint(toAngle, cx, cy, rx, ry);
    const double start = ScreenAngle(from, cx, cy);
    double sweep = 360.0;
    if (!whole && !(from == to)) {
        sweep = std::fmod(ScreenAngle(to, cx, cy) - start, 360.0);
        if (sweep <= 0.0) sweep += 360.0;
    }
    ShapePath path;
    path.AddPie(rect.left, rect.top, w, h, start, sweep);
    return path;
}

uint32_t MeterPenColor(uint32_t color) { return color & 0x00FFFFFF; }

platform::Pen MakeMeterPen(int32_t lineStyle, int32_t width, uint32_t color) {
    const auto style =
        lineStyle >= 0 && lineStyle <= 4 ? static_cast<platform::PenStyle>(lineStyle) : platform::PenStyle::Solid;
    return platform::Pen{style, width, MeterPenColor(color)};
}

StrokePen MakeMeterStrokePen(int32_t lineStyle, int32_t width, uint32_t color) {
    StrokePen pen;
    pen.argb = ColorRefToArgb(255, color);
    pen.width = width;
    pen.dash = width <= 1 ? DashFromIndex(lineStyle) : DashStyle::Solid;
    pen.join = LineJoin::Miter;
    return pen;
}

void DrawMeterCaption(platform::DeviceContext& dc, const ShapeTextProperties& caption, const platform::Rect& rect,
                      double scaleX, double scaleY, bool enabled) {
    using platform::TextFormat;
    constexpr uint32_t kFlags =
        TextFormat::kCenter | TextFormat::kVCenter | TextFormat::kSingleLine | TextFormat::kNoPrefix;
    controls::DrawCaptionText(dc, rect, scaleX, scaleY, enabled, std::u16string_view(caption.text), caption.font,
                              caption.textColor.GetColor(), caption.lineSpace, kFlags);
}

}  // namespace shapes
