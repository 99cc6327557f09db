// Path building, flattening, hit tests and the anti-aliased scan converter behind the shapes'
// fills, strokes and turned captions. Each operation renders into an alpha layer the size of
// what it touches and hands that to the device context, which blends it over the target.
#include "shapes/shape_raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "controls/control_drawing.h"
#include "platform/device_context.h"

namespace shapes {

namespace {

using platform::PointD;

constexpr double kPi = std::numbers::pi;
// Largest distance a flattened curve may stray from the true one, in pixels.
constexpr double kFlatness = 0.2;
// Sample rows per pixel of the scan converter; the columns are covered exactly.
constexpr int32_t kSubRows = 4;
// The layers never reach beyond this square of target pixels, whatever the path says.
constexpr int32_t kLayerMin = -2;
constexpr int32_t kLayerMax = kLayerLimit;
// The miter limit of the pens, in half widths.
constexpr double kMiterLimit = 10.0;

using Polygon = std::vector<PointD>;

double Dot(PointD a, PointD b) { return a.x * b.x + a.y * b.y; }
double Cross(PointD a, PointD b) { return a.x * b.y - a.y * b.x; }
PointD Add(PointD a, PointD b) { return {a.x + b.x, a.y + b.y}; }
PointD Sub(PointD a, PointD b) { return {a.x - b.x, a.y - b.y}; }
PointD Mul(PointD a, double f) { return {a.x * f, a.y * f}; }
double Length(PointD a) { return std::hypot(a.x, a.y); }
PointD Normalize(PointD a) {
    const double len = Length(a);
    return len > 0.0 ? Mul(a, 1.0 / len) : PointD{};
}
// The left normal in screen coordinates.
PointD Normal(PointD d) { return {-d.y, d.x}; }

bool Finite(PointD p) { return std::isfinite(p.x) && std::isfinite(p.y); }

double SignedArea(const Polygon& poly) {
    double area = 0.0;
    for (size_t i = 0, n = poly.size(); i < n; ++i) area += Cross(poly[i], poly[(i + 1) % n]);
    return area / 2.0;
}

// Turns the polygon so that its signed area is not negative: the pieces of a stroke all wind the
// same way, so their union is filled by the non-zero rule.
void Orient(Polygon& poly) {
    if (SignedArea(poly) < 0.0) std::reverse(poly.begin(), poly.end());
}

Polygon Disc(PointD center, double radius) {
    const int32_t n = std::clamp(static_cast<int32_t>(std::ceil(2.0 * kPi * radius / 1.5)), 8, 96);
    Polygon poly;
    poly.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const double a = 2.0 * kPi * i / n;
        poly.push_back({center.x + radius * std::cos(a), center.y + radius * std::sin(a)});
    }
    return poly;
}

// ---- Scan conversion.

struct Edge {
    PointD a;  // upper end
    PointD b;  // lower end
    int32_t winding;
};

platform::Rect BoxOf(const std::vector<Polygon>& polys) {
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const Polygon& poly : polys) {
        for (const PointD& p : poly) {
            left = std::min(left, p.x);
            top = std::min(top, p.y);
            right = std::max(right, p.x);
            bottom = std::max(bottom, p.y);
        }
    }
    if (!(left <= right) || !(top <= bottom)) return {};
    auto clampEdge = [](double v) { return static_cast<int32_t>(std::clamp(v, double{kLayerMin}, double{kLayerMax})); };
    return {clampEdge(std::floor(left)), clampEdge(std::floor(top)), clampEdge(std::ceil(right) + 1),
            clampEdge(std::ceil(bottom) + 1)};
}

// Adds a covered run of one sample row, [xa, xb), to the row's pixels.
void AddSpan(float* row, int32_t left, int32_t width, double xa, double xb) {
    xa = std::max(xa, static_cast<double>(left));
    xb = std::min(xb, static_cast<double>(left) + width);
    if (!(xa < xb)) return;
    constexpr float kWeight = 1.0f / kSubRows;
    const int32_t ia = static_cast<int32_t>(std::floor(xa));
    const int32_t ib = static_cast<int32_t>(std::floor(xb));
    if (ia == ib) {
        row[ia - left] += static_cast<float>(xb - xa) * kWeight;
        return;
    }
    row[ia - left] += static_cast<float>(ia + 1 - xa) * kWeight;
    for (int32_t i = ia + 1; i < ib; ++i) row[i - left] += kWeight;
    if (ib < left + width) row[ib - left] += static_cast<float>(xb - ib) * kWeight;
}

// The coverage of the polygons (each closed implicitly) by the even-odd or the non-zero rule.
Coverage Rasterize(const std::vector<Polygon>& polys, bool nonZero) {
    Coverage mask;
    mask.box = BoxOf(polys);
    if (mask.box.IsEmpty()) return mask;
    const int32_t width = static_cast<int32_t>(mask.box.Width());
    const int32_t height = static_cast<int32_t>(mask.box.Height());
    mask.values.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0.0f);

    std::vector<Edge> edges;
    for (const Polygon& poly : polys) {
        for (size_t i = 0, n = poly.size(); i < n; ++i) {
            PointD a = poly[i];
            PointD b = poly[(i + 1) % n];
            if (a.y == b.y || !Finite(a) || !Finite(b)) continue;
            int32_t winding = 1;
            if (a.y > b.y) {
                std::swap(a, b);
                winding = -1;
            }
            edges.push_back({a, b, winding});
        }
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.a.y < r.a.y; });

    std::vector<const Edge*> active;
    std::vector<std::pair<double, int32_t>> crossings;
    size_t next = 0;
    for (int32_t y = 0; y < height; ++y) {
        float* row = &mask.values[static_cast<size_t>(y) * static_cast<size_t>(width)];
        for (int32_t s = 0; s < kSubRows; ++s) {
            const double sy = mask.box.top + y + (s + 0.5) / kSubRows;
            while (next < edges.size() && edges[next].a.y <= sy) active.push_back(&edges[next++]);
            std::erase_if(active, [sy](const Edge* e) { return e->b.y <= sy; });
            crossings.clear();
            for (const Edge* e : active) {
                if (e->a.y > sy) continue;
                const double t = (sy - e->a.y) / (e->b.y - e->a.y);
                crossings.push_back({e->a.x + t * (e->b.x - e->a.x), e->winding});
            }
            std::sort(crossings.begin(), crossings.end());
            int32_t winding = 0;
            for (size_t i = 0; i < crossings.size(); ++i) {
                const int32_t before = winding;
                winding += nonZero ? crossings[i].second : 1;
                const bool insideBefore = nonZero ? before != 0 : (before & 1) != 0;
                if (insideBefore && i > 0)
                    AddSpan(row, mask.box.left, width, crossings[i - 1].first, crossings[i].first);
            }
        }
    }
    return mask;
}

uint32_t Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

uint32_t LerpArgb(uint32_t from, uint32_t to, double t) {
    t = std::clamp(t, 0.0, 1.0);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double c = Channel(from, shift) + (double(Channel(to, shift)) - Channel(from, shift)) * t;
        out |= static_cast<uint32_t>(std::lround(c)) << shift;
    }
    return out;
}

// The bell blend: the end colour in the middle, the start colour at both edges.
double Bell(double t) {
    const double u = t < 0.5 ? 2.0 * t : 2.0 * (1.0 - t);
    return u * u * (3.0 - 2.0 * u);
}

uint32_t BrushColor(const FillBrush& brush, int32_t x, int32_t y) {
    switch (brush.kind) {
        case FillBrush::Kind::Solid:
            return brush.argb1;
        case FillBrush::Kind::Hatch:
            return platform::HatchCovers(static_cast<platform::HatchStyle>(brush.code), x, y) ? brush.argb1
                                                                                              : brush.argb2;
        case FillBrush::Kind::Gradient:
            break;
    }
    const ShapePath::Bounds& g = brush.gradientBox;
    const double w = std::max(g.right - g.left, 1e-9);
    const double h = std::max(g.bottom - g.top, 1e-9);
    const double px = x + 0.5, py = y + 0.5;
    const double fx = (px - g.left) / w;
    const double fy = (py - g.top) / h;
    const int32_t code = brush.code;
    if (code >= 22) {
        const double dx = (px - (g.left + g.right) / 2.0) / (w / 2.0);
        const double dy = (py - (g.top + g.bottom) / 2.0) / (h / 2.0);
        const double t = std::min(1.0, std::hypot(dx, dy));
        return code == 22 ? LerpArgb(brush.argb1, brush.argb2, t) : LerpArgb(brush.argb2, brush.argb1, t);
    }
    const int32_t group = (code - 6) / 4;  // 0 horizontal, 1 vertical, 2 forward, 3 backward diagonal
    const int32_t variant = (code - 6) % 4;
    double t = 0.0;
    switch (group) {
        case 0:
            t = fx;
            break;
        case 1:
            t = fy;
            break;
        case 2:
            t = (fx + fy) / 2.0;
            break;
        default:
            t = ((1.0 - fx) + fy) / 2.0;
            break;
    }
    t = std::clamp(t, 0.0, 1.0);
    if (variant >= 2) t = Bell(t);
    const bool reversed = variant == 1 || variant == 3;
    return reversed ? LerpArgb(brush.argb2, brush.argb1, t) : LerpArgb(brush.argb1, brush.argb2, t);
}

}  // namespace

platform::Image ColorCoverage(const Coverage& mask, const FillBrush& brush) {
    if (mask.box.IsEmpty()) return platform::Image(0, 0);
    const int32_t width = static_cast<int32_t>(mask.box.Width());
    const int32_t height = static_cast<int32_t>(mask.box.Height());
    platform::Image layer = platform::Image::WithAlpha(width, height);
    uint8_t* bits = layer.GetBits();
    if (!bits) return layer;
    bool any = false;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* px = bits + static_cast<size_t>(y) * static_cast<size_t>(layer.GetStride());
        for (int32_t x = 0; x < width; ++x, px += 4) {
            const float c = std::min(1.0f, mask.values[static_cast<size_t>(y) * width + x]);
            if (c <= 0.0f) continue;
            const uint32_t argb = BrushColor(brush, mask.box.left + x, mask.box.top + y);
            const uint32_t alpha = static_cast<uint32_t>(std::lround(Channel(argb, 24) * c));
            if (alpha == 0) continue;
            px[0] = static_cast<uint8_t>(Channel(argb, 0));   // blue
            px[1] = static_cast<uint8_t>(Channel(argb, 8));   // green
            px[2] = static_cast<uint8_t>(Channel(argb, 16));  // red
            px[3] = static_cast<uint8_t>(alpha);
            any = true;
        }
    }
    return any ? std::move(layer) : platform::Image(0, 0);
}

namespace {

// Blends the mask's covered pixels in the brush's colours over the target.
void BlitMask(platform::DeviceContext& dc, const Coverage& mask, const FillBrush& brush) {
    const platform::Image layer = ColorCoverage(mask, brush);
    if (!layer.IsNull()) dc.DrawImage(layer, mask.box);
}

std::vector<Polygon> FigurePolygons(const ShapePath& path) {
    std::vector<Polygon> polys;
    for (const ShapePath::Figure& f : path.Figures())
        if (f.points.size() >= 3) polys.push_back(f.points);
    return polys;
}

// ---- Strokes.

// The part [t0, t1] of the segment inside the box (Liang-Barsky); false when none is.
bool ClipSegment(PointD a, PointD b, double lo, double hi, double& t0, double& t1) {
    t0 = 0.0;
    t1 = 1.0;
    const double d[2] = {b.x - a.x, b.y - a.y};
    const double p[2] = {a.x, a.y};
    for (int axis = 0; axis < 2; ++axis) {
        for (int side = 0; side < 2; ++side) {
            const double q = side == 0 ? p[axis] - lo : hi - p[axis];
            const double r = side == 0 ? -d[axis] : d[axis];
            if (r == 0.0) {
                if (q < 0.0) return false;
                continue;
            }
            const double t = q / r;
            if (r < 0.0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
    }
    return t0 < t1;
}

// The pieces of a polyline that a dash pattern leaves on (the whole line for solid), only
// where they can reach the layer: a dashed line far longer than the target costs no more.
std::vector<Polygon> DashRuns(const Polygon& line, DashStyle dash, double width) {
    static const std::vector<double> kPatterns[] = {{}, {3, 1}, {1, 1}, {3, 1, 1, 1}, {3, 1, 1, 1, 1, 1}};
    const std::vector<double>& pattern = kPatterns[std::clamp(static_cast<int32_t>(dash), 0, 4)];
    if (pattern.empty()) return {line};
    double period = 0.0;
    for (double unit : pattern) period += unit * width;
    const double lo = kLayerMin - 2.0 * width - 8.0, hi = kLayerMax + 2.0 * width + 8.0;
    std::vector<Polygon> runs;
    Polygon current;
    double currentEnd = -1.0;  // distance along the line where the current run stops
    double distance = 0.0;     // distance along the line at the segment's start
    for (size_t i = 1; i < line.size(); ++i) {
        const PointD a = line[i - 1], b = line[i];
        const double length = Length(Sub(b, a));
        double t0 = 0.0, t1 = 0.0;
        if (length > 0.0 && ClipSegment(a, b, lo, hi, t0, t1)) {
            const PointD dir = Mul(Sub(b, a), 1.0 / length);
            double at = distance + t0 * length;
            const double stop = distance + t1 * length;
            // Where in the pattern the clipped start falls.
            double phase = std::fmod(at, period);
            size_t part = 0;
            while (phase >= pattern[part] * width) {
                phase -= pattern[part] * width;
                part = (part + 1) % pattern.size();
            }
            while (at < stop) {
                const double partEnd = std::min(stop, at + pattern[part] * width - phase);
                if (part % 2 == 0) {  // an "on" part
                    const PointD from = Add(a, Mul(dir, at - distance));
                    const PointD to = Add(a, Mul(dir, partEnd - distance));
                    if (current.empty() || std::abs(at - currentEnd) > 1e-9) {
                        if (current.size() >= 2) runs.push_back(current);
                        current = {from};
                    }
                    current.push_back(to);
                    currentEnd = partEnd;
                }
                if (partEnd >= at + pattern[part] * width - phase) {
                    part = (part + 1) % pattern.size();
                    phase = 0.0;
                } else {
                    phase += partEnd - at;
                }
                at = partEnd;
            }
        }
        distance += length;
    }
    if (current.size() >= 2) runs.push_back(current);
    return runs;
}

void AddCap(std::vector<Polygon>& out, PointD end, PointD outward, double width, LineCap cap) {
    const double hw = width / 2.0;
    const PointD n = Normal(outward);
    switch (cap) {
        case LineCap::Flat:
            return;
        case LineCap::Round:
            out.push_back(Disc(end, hw));
            return;
        case LineCap::Square:
            out.push_back({Add(end, Mul(n, hw)), Add(Add(end, Mul(n, hw)), Mul(outward, hw)),
                           Add(Sub(end, Mul(n, hw)), Mul(outward, hw)), Sub(end, Mul(n, hw))});
            break;
        case LineCap::Triangle:
            out.push_back({Add(end, Mul(n, hw)), Add(end, Mul(outward, hw)), Sub(end, Mul(n, hw))});
            break;
        case LineCap::SquareAnchor: {
            const double s = width;
            out.push_back({Add(Add(end, Mul(n, s)), Mul(outward, s)), Add(Sub(end, Mul(n, s)), Mul(outward, s)),
                           Sub(Sub(end, Mul(n, s)), Mul(outward, s)), Sub(Add(end, Mul(n, s)), Mul(outward, s))});
            break;
        }
        case LineCap::RoundAnchor:
            out.push_back(Disc(end, width));
            return;
        case LineCap::DiamondAnchor: {
            const double s = width * 1.5;
            out.push_back(
                {Add(end, Mul(outward, s)), Add(end, Mul(n, s)), Sub(end, Mul(outward, s)), Sub(end, Mul(n, s))});
            break;
        }
        case LineCap::ArrowAnchor: {
            const double s = width * 2.0;
            const PointD base = Sub(end, Mul(outward, s));
            out.push_back({end, Add(base, Mul(n, s / 1.5)), Sub(base, Mul(n, s / 1.5))});
            break;
        }
    }
    Orient(out.back());
}

void AddJoin(std::vector<Polygon>& out, PointD v, PointD dIn, PointD dOut, double width, LineJoin join) {
    const double hw = width / 2.0;
    if (join == LineJoin::Round) {
        out.push_back(Disc(v, hw));
        return;
    }
    const double turn = Cross(dIn, dOut);
    if (std::abs(turn) < 1e-12 && Dot(dIn, dOut) > 0.0) return;  // straight on
    const double side = turn > 0.0 ? -1.0 : 1.0;                 // the outer side
    const PointD nIn = Mul(Normal(dIn), side);
    const PointD nOut = Mul(Normal(dOut), side);
    const PointD a = Add(v, Mul(nIn, hw));
    const PointD b = Add(v, Mul(nOut, hw));
    const double denominator = 1.0 + Dot(nIn, nOut);
    Polygon poly;
    if (join == LineJoin::Miter && denominator > 1e-9) {
        const PointD miter = Mul(Add(nIn, nOut), hw / denominator);
        if (Length(miter) <= kMiterLimit * hw) poly = {v, a, Add(v, miter), b};
    }
    if (poly.empty()) poly = {v, a, b};
    Orient(poly);
    out.push_back(std::move(poly));
}

// The polygons whose union is the stroke of one run.
void StrokeRun(std::vector<Polygon>& out, const Polygon& run, bool closed, double width, LineJoin join, bool caps,
               LineCap startCap, LineCap endCap) {
    const double hw = width / 2.0;
    const size_t n = run.size();
    if (n < 2) return;
    const size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const PointD a = run[i];
        const PointD b = run[(i + 1) % n];
        const PointD d = Normalize(Sub(b, a));
        const PointD offset = Mul(Normal(d), hw);
        Polygon quad{Add(a, offset), Add(b, offset), Sub(b, offset), Sub(a, offset)};
        Orient(quad);
        out.push_back(std::move(quad));
    }
    for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
        const PointD v = run[i];
        const PointD dIn = Normalize(Sub(v, run[(i + n - 1) % n]));
        const PointD dOut = Normalize(Sub(run[(i + 1) % n], v));
        AddJoin(out, v, dIn, dOut, width, join);
    }
    if (!closed && caps) {
        AddCap(out, run.front(), Normalize(Sub(run[0], run[1])), width, startCap);
        AddCap(out, run.back(), Normalize(Sub(run[n - 1], run[n - 2])), width, endCap);
    }
}

// The run without repeated points; a closed figure loses a last point equal to its first.
Polygon Cleaned(const std::vector<PointD>& points, bool closed) {
    Polygon out;
    for (const PointD& p : points) {
        if (!Finite(p)) continue;
        if (out.empty() || Length(Sub(p, out.back())) > 1e-9) out.push_back(p);
    }
    if (closed && out.size() > 1 && Length(Sub(out.front(), out.back())) <= 1e-9) out.pop_back();
    return out;
}

double DistanceToSegment(PointD p, PointD a, PointD b) {
    const PointD ab = Sub(b, a);
    const double len2 = Dot(ab, ab);
    double t = len2 > 0.0 ? Dot(Sub(p, a), ab) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return Length(Sub(p, Add(a, Mul(ab, t))));
}

}  // namespace

// ---- ShapePath.

void ShapePath::Reset() { m_figures.clear(); }

bool ShapePath::IsEmpty() const { return m_figures.empty(); }

ShapePath::Figure& ShapePath::NewFigure(bool closed) {
    m_figures.push_back(Figure{{}, closed});
    return m_figures.back();
}

void ShapePath::AddRectangle(double x, double y, double width, double height) {
    NewFigure(true).points = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
}

void ShapePath::AppendArcPoints(std::vector<PointD>& out, double x, double y, double width, double height,
                                double startAngle, double sweepAngle) const {
    sweepAngle = std::clamp(sweepAngle, -360.0, 360.0);
    const double rx = width / 2.0, ry = height / 2.0;
    const double cx = x + rx, cy = y + ry;
    const double r = std::max(std::abs(rx), std::abs(ry));
    const double step = r > kFlatness ? 2.0 * std::acos(1.0 - kFlatness / r) : kPi / 2.0;
    const double sweep = sweepAngle * kPi / 180.0;
    const double steps = std::ceil(std::abs(sweep) / step);
    const int32_t n = std::isfinite(steps) ? std::clamp(static_cast<int32_t>(std::min(steps, 4096.0)), 1, 4096) : 1;
    for (int32_t i = 0; i <= n; ++i) {
        const double a = startAngle * kPi / 180.0 + sweep * i / n;
        const double c = std::cos(a), s = std::sin(a);
        // The point of the ellipse on the ray at that angle, as the angles are measured on screen.
        const double q = std::hypot(ry * c, rx * s);
        const double radius = q > 0.0 ? std::abs(rx * ry) / q : 0.0;
        out.push_back({cx + radius * c, cy + radius * s});
    }
}

void ShapePath::AddEllipse(double x, double y, double width, double height) {
    Figure& f = NewFigure(true);
    AppendArcPoints(f.points, x, y, width, height, 0.0, 360.0);
    f.points.pop_back();
}

void ShapePath::AddArc(double x, double y, double width, double height, double startAngle, double sweepAngle) {
    AppendArcPoints(NewFigure(false).points, x, y, width, height, startAngle, sweepAngle);
}

void ShapePath::AddPie(double x, double y, double width, double height, double startAngle, double sweepAngle) {
    Figure& f = NewFigure(true);
    f.points.push_back({x + width / 2.0, y + height / 2.0});
    AppendArcPoints(f.points, x, y, width, height, startAngle, sweepAngle);
}

void ShapePath::AddRoundRect(double x, double y, double width, double height, double d) {
    Figure& f = NewFigure(true);
    AppendArcPoints(f.points, x, y, d, d, 180.0, 90.0);
    AppendArcPoints(f.points, x + width - d, y, d, d, 270.0, 90.0);
    AppendArcPoints(f.points, x + width - d, y + height - d, d, d, 360.0, 90.0);
    AppendArcPoints(f.points, x, y + height - d, d, d, 450.0, 90.0);
}

void ShapePath::AddBeziers(std::span<const PointD> points, bool closed) {
    if (points.size() < 4) return;
    Figure& f = NewFigure(closed);
    f.points.push_back(points[0]);
    for (size_t i = 1; i + 2 < points.size(); i += 3) {
        const PointD p0 = points[i - 1], p1 = points[i], p2 = points[i + 1], p3 = points[i + 2];
        const double hull = Length(Sub(p1, p0)) + Length(Sub(p2, p1)) + Length(Sub(p3, p2));
        const bool straight = (p0 == p1 && p2 == p3) || !std::isfinite(hull);
        const int32_t n = straight ? 1 : std::clamp(static_cast<int32_t>(std::ceil(std::sqrt(hull) * 2.0)), 2, 512);
        for (int32_t k = 1; k <= n; ++k) {
            const double t = double(k) / n, u = 1.0 - t;
            const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
            f.points.push_back(
                {b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x, b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y});
        }
    }
}

void ShapePath::AddPolygon(std::span<const PointD> points, bool closed) {
    if (points.empty()) return;
    NewFigure(closed).points.assign(points.begin(), points.end());
}

void ShapePath::Rotate(double angleDegrees, double centerX, double centerY) {
    const double a = angleDegrees * kPi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    for (Figure& f : m_figures) {
        for (PointD& p : f.points) {
            const double dx = p.x - centerX, dy = p.y - centerY;
            p = {centerX + c * dx + s * dy, centerY + c * dy - s * dx};
        }
    }
}

ShapePath::Bounds ShapePath::GetBounds() const {
    Bounds b{INFINITY, INFINITY, -INFINITY, -INFINITY};
    bool any = false;
    for (const Figure& f : m_figures) {
        for (const PointD& p : f.points) {
            b.left = std::min(b.left, p.x);
            b.top = std::min(b.top, p.y);
            b.right = std::max(b.right, p.x);
            b.bottom = std::max(b.bottom, p.y);
            any = true;
        }
    }
    return any ? b : Bounds{};
}

bool ShapePath::IsVisible(double x, double y) const {
    bool inside = false;
    for (const Figure& f : m_figures) {
        const size_t n = f.points.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const PointD& a = f.points[i];
            const PointD& b = f.points[j];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
    }
    return inside;
}

bool ShapePath::IsOutlineVisible(double x, double y, double width) const {
    const double reach = width / 2.0;
    for (const Figure& f : m_figures) {
        const size_t n = f.points.size();
        if (n == 1 && DistanceToSegment({x, y}, f.points[0], f.points[0]) <= reach) return true;
        const size_t segments = f.closed ? n : (n > 0 ? n - 1 : 0);
        for (size_t i = 0; i < segments && n > 1; ++i) {
            if (DistanceToSegment({x, y}, f.points[i], f.points[(i + 1) % n]) <= reach) return true;
        }
    }
    return false;
}

// ---- Drawing.

uint32_t ColorRefToArgb(uint32_t alpha, uint32_t color) {
    const uint32_t red = color & 0xFF, green = (color >> 8) & 0xFF, blue = (color >> 16) & 0xFF;
    return ((alpha & 0xFF) << 24) | (red << 16) | (green << 8) | blue;
}

FillBrush MakeStyledBrush(const platform::Rect& bounds, uint32_t alpha, uint32_t color1, uint32_t color2,
                          int32_t hatched, int32_t code) {
    FillBrush brush;
    brush.argb1 = ColorRefToArgb(alpha, color1);
    if (code >= 6 && code <= 23) {
        brush.kind = FillBrush::Kind::Gradient;
        brush.code = code;
        brush.argb2 = ColorRefToArgb(alpha, color2);
        brush.gradientBox = {bounds.left - 1.0, bounds.top - 1.0, bounds.right + 1.0, bounds.bottom + 1.0};
    } else if (hatched) {
        brush.kind = FillBrush::Kind::Hatch;
        brush.code = code;
        brush.argb2 = color2 == platform::kNoColor ? 0 : ColorRefToArgb(alpha, color2);
    }
    return brush;
}

Coverage FillCoverage(const ShapePath& path) { return Rasterize(FigurePolygons(path), false); }

bool FillShows(const ShapePath& path, const FillBrush& brush) {
    return !path.IsEmpty() && !(brush.kind == FillBrush::Kind::Solid && Channel(brush.argb1, 24) == 0);
}

void FillPath(platform::DeviceContext& dc, const ShapePath& path, const FillBrush& brush) {
    if (FillShows(path, brush)) BlitMask(dc, FillCoverage(path), brush);
}

void FillPathStyled(platform::DeviceContext& dc, const ShapePath& path, const platform::Rect& bounds, uint32_t alpha,
                    uint32_t color1, uint32_t color2, int32_t hatched, int32_t code) {
    if (color1 == platform::kNoColor) return;
    FillPath(dc, path, MakeStyledBrush(bounds, alpha, color1, color2, hatched, code));
}

Coverage StrokeCoverage(const ShapePath& path, const StrokePen& pen) {
    const double width = std::max(1.0, pen.width);
    std::vector<Polygon> polys;
    for (const ShapePath::Figure& f : path.Figures()) {
        Polygon run = Cleaned(f.points, f.closed);
        if (run.size() < 2) continue;
        if (pen.dash == DashStyle::Solid) {
            StrokeRun(polys, run, f.closed, width, pen.join, true, pen.startCap, pen.endCap);
            continue;
        }
        if (f.closed) run.push_back(run.front());
        const std::vector<Polygon> dashes = DashRuns(run, pen.dash, width);
        for (size_t i = 0; i < dashes.size(); ++i) {
            const Polygon piece = Cleaned(dashes[i], false);
            if (piece.size() < 2) continue;
            // The line's own caps only where a dash holds an end of an open figure.
            const bool first = !f.closed && i == 0 && piece.front() == run.front();
            const bool last = !f.closed && i + 1 == dashes.size() && piece.back() == run.back();
            StrokeRun(polys, piece, false, width, pen.join, true, first ? pen.startCap : LineCap::Flat,
                      last ? pen.endCap : LineCap::Flat);
        }
    }
    return Rasterize(polys, true);
}

bool StrokeShows(const ShapePath& path, const StrokePen& pen) { return !path.IsEmpty() && Channel(pen.argb, 24) != 0; }

void StrokePath(platform::DeviceContext& dc, const ShapePath& path, const StrokePen& pen) {
    if (!StrokeShows(path, pen)) return;
    FillBrush brush;
    brush.argb1 = pen.argb;
    BlitMask(dc, StrokeCoverage(path, pen), brush);
}

void DrawCaptionTextGdiPlus(platform::DeviceContext& dc, uint32_t argb, const platform::Rect& rect, double scaleX,
                            double scaleY, std::u16string_view text, const CNFont& font, int32_t lineSpace,
                            double angleDegrees, double centerX, double centerY, uint32_t flags) {
    using platform::TextFormat;
    if (text.empty() || Channel(argb, 24) == 0 || !platform::GuiSession::IsActive()) return;
    const std::vector<std::u16string_view> lines = controls::SplitCaptionLines(text);
    const platform::FontRecord scaled = controls::GetScaledLogFont(font, scaleX, scaleY);
    const bool clip = (flags & TextFormat::kNoClip) == 0;

    // Measure in a scratch context: line height and the widest line.
    platform::Image scratch(1, 1);
    platform::DeviceContext measure(scratch);
    measure.SelectFont(scaled);
    const int32_t textHeight = std::max(1, measure.GetTextExtent(u"Ag").cy);
    int64_t widest = 0;
    for (std::u16string_view line : lines) widest = std::max<int64_t>(widest, measure.GetTextExtent(line).cx);
    const int64_t lineHeight = std::max<int64_t>(1, textHeight + static_cast<int64_t>(std::trunc(lineSpace * scaleY)));
    const int64_t count = static_cast<int64_t>(lines.size());
    int64_t blockTop = rect.top;
    if (flags & TextFormat::kVCenter)
        blockTop = rect.top + (rect.Height() - count * lineHeight) / 2;
    else if (flags & TextFormat::kBottom)
        blockTop = rect.bottom - count * lineHeight;

    // The area the unturned text may touch.
    platform::Rect area = rect;
    if (!clip) {
        const int64_t halfWidth = std::max<int64_t>(rect.Width(), widest + 4) / 2 + 2;
        const int64_t middle = rect.left + rect.Width() / 2;
        area = {static_cast<int32_t>(middle - halfWidth), static_cast<int32_t>(rect.top - textHeight),
                static_cast<int32_t>(middle + halfWidth), static_cast<int32_t>(rect.bottom + textHeight)};
    }
    // Only what can reach the target is rendered: the target itself, or for turned text the
    // square about the centre that can turn into it.
    const bool turned = angleDegrees != 0.0;
    const double half = kLayerMax / 2.0;
    const double reachLeft = turned ? centerX - half : kLayerMin, reachRight = turned ? centerX + half : kLayerMax;
    const double reachTop = turned ? centerY - half : kLayerMin, reachBottom = turned ? centerY + half : kLayerMax;
    area.left = static_cast<int32_t>(std::max<double>(area.left, reachLeft));
    area.top = static_cast<int32_t>(std::max<double>(area.top, reachTop));
    area.right = static_cast<int32_t>(std::min<double>(area.right, reachRight));
    area.bottom = static_cast<int32_t>(std::min<double>(area.bottom, reachBottom));
    if (area.IsEmpty()) return;
    const int32_t aw = static_cast<int32_t>(area.Width()), ah = static_cast<int32_t>(area.Height());

    // Black text on white: the darkness of a pixel is the text's coverage there.
    platform::Image ink(aw, ah, 0x00FFFFFF);
    {
        platform::DeviceContext inkDc(ink);
        inkDc.SelectFont(scaled);
        inkDc.SetTextColor(0);
        inkDc.SetBkMode(platform::BackgroundMode::Transparent);
        const uint32_t lineFlags = (flags | TextFormat::kSingleLine) & ~TextFormat::kCalcRect;
        for (int64_t i = 0; i < count; ++i) {
            const int64_t top = std::clamp<int64_t>(blockTop + i * lineHeight, rect.top, rect.bottom);
            const int64_t bottom = std::clamp<int64_t>(blockTop + (i + 1) * lineHeight, rect.top, rect.bottom);
            if (bottom <= top) continue;
            platform::Rect r{rect.left - area.left, static_cast<int32_t>(top - area.top), rect.right - area.left,
                             static_cast<int32_t>(bottom - area.top)};
            inkDc.DrawText(lines[static_cast<size_t>(i)], r, lineFlags);
        }
    }
    auto coverage = [&](int32_t x, int32_t y) -> float {
        if (x < 0 || y < 0 || x >= aw || y >= ah) return 0.0f;
        const uint32_t c = ink.GetPixel(x, y);
        const uint32_t darkest = std::min({c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF});
        return (255.0f - darkest) / 255.0f;
    };

    Coverage mask;
    if (angleDegrees == 0.0) {
        mask.box = area;
        mask.values.resize(static_cast<size_t>(aw) * ah);
        for (int32_t y = 0; y < ah; ++y)
            for (int32_t x = 0; x < aw; ++x) mask.values[static_cast<size_t>(y) * aw + x] = coverage(x, y);
    } else {
        ShapePath corners;
        corners.AddRectangle(area.left, area.top, aw, ah);
        corners.Rotate(angleDegrees, centerX, centerY);
        mask.box = BoxOf({corners.Figures()[0].points});
        if (mask.box.IsEmpty()) return;
        const int32_t mw = static_cast<int32_t>(mask.box.Width()), mh = static_cast<int32_t>(mask.box.Height());
        mask.values.assign(static_cast<size_t>(mw) * mh, 0.0f);
        const double a = angleDegrees * kPi / 180.0;
        const double c = std::cos(a), s = std::sin(a);
        for (int32_t y = 0; y < mh; ++y) {
            for (int32_t x = 0; x < mw; ++x) {
                // Back from the turned pixel centre to the unturned text.
                const double dx = mask.box.left + x + 0.5 - centerX, dy = mask.box.top + y + 0.5 - centerY;
                const double sx = centerX + c * dx - s * dy - area.left - 0.5;
                const double sy = centerY + s * dx + c * dy - area.top - 0.5;
                const int32_t x0 = static_cast<int32_t>(std::floor(sx)), y0 = static_cast<int32_t>(std::floor(sy));
                const float fx = static_cast<float>(sx - x0), fy = static_cast<float>(sy - y0);
                const float top = coverage(x0, y0) * (1 - fx) + coverage(x0 + 1, y0) * fx;
                const float bottom = coverage(x0, y0 + 1) * (1 - fx) + coverage(x0 + 1, y0 + 1) * fx;
                mask.values[static_cast<size_t>(y) * mw + x] = top * (1 - fy) + bottom * fy;
            }
        }
    }
    FillBrush brush;
    brush.argb1 = argb;
    BlitMask(dc, mask, brush);
}

}  // namespace shapes
