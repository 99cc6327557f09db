// Painting a graph: the paint's order (layout, furniture, clip, pens, reference lines, scales,
// probes, range controller, titles, rubber band), and each pen's points walked into runs of valid
// points with lack stretches between them, drawn as lines, marks, bars or colour bars. Ordered
// points are walked only where they can show, and one-pixel solid lines are thinned per pixel
// column. One-pixel pens go through the device context's own lines; wider pens, colour bars and
// bars of wide pens through the shapes' anti-aliased renderer. Not here: the furniture itself
// (plotter_layout.cpp).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "controls/control_drawing.h"
#include "graphs/column_thinning.h"
#include "graphs/plotter.h"
#include "graphs/plotter_paint.h"
#include "graphs/shown_span.h"
#include "objects/draw_helpers.h"
#include "platform/device_context.h"
#include "shapes/shape_raster.h"
#include "util/global.h"

namespace {

using graphs::IsLack;
using platform::DeviceContext;
using platform::Point;
using platform::PointD;
using platform::Rect;

graphs::PaintWalk g_paintWalk = graphs::PaintWalk::Shown;

// One produced point of the walk: its pixel, the data value it came from, and whether it is lack.
struct Produced {
    PointD pixel;
    double value = 0.0;
    bool lack = false;
    size_t index = 0;  // of the point it came from
};

// The drawing tools of one pen, worked out once per pen.
struct PenTools {
    uint32_t color = 0;
    int32_t lineWidth = 1;
    int32_t lineStyle = 0;
    int32_t lackWidth = 1;
    int32_t lackStyle = 2;
    int32_t lackMark = 0;
    int32_t barWidth = 0;
    double barOffset = 0.0;
    int32_t pointSize = 0;
    bool smooth = false;
    // One-pixel solid lines keep a few points per pixel column (column_thinning.h).
    bool thinColumns = false;
    bool colorBar = false;
    // Colour bars: one ARGB colour per entry of the list.
    std::vector<uint32_t> barColors;
    double bandTop = 0.0;
    double bandBottom = 0.0;
};

int32_t Trunc(double v) { return graphs::ClampPixel(v); }

shapes::StrokePen StrokeOf(uint32_t color, int32_t width, int32_t style) {
    shapes::StrokePen pen;
    pen.argb = shapes::ColorRefToArgb(255, color);
    pen.width = width;
    pen.dash = static_cast<shapes::DashStyle>(std::clamp(style, 0, 4));
    return pen;
}

platform::Pen GdiPen(uint32_t color, int32_t width, int32_t style) {
    platform::Pen pen;
    pen.color = color;
    pen.width = width;
    pen.style = static_cast<platform::PenStyle>(std::clamp(style, 0, 4));
    return pen;
}

void FillBox(DeviceContext& dc, double left, double top, double right, double bottom, uint32_t argb) {
    if (right <= left || bottom <= top) return;
    shapes::ShapePath path;
    path.AddRectangle(left, top, right - left, bottom - top);
    shapes::FillBrush brush;
    brush.argb1 = argb;
    shapes::FillPath(dc, path, brush);
}

// Draws the runs and lack stretches that the walk hands it.
class RunPainter {
public:
    // With a recording, the thinned lines and lack lines drawn are also kept there.
    RunPainter(DeviceContext& dc, const PenTools& tools, const Rect& grid, const Rect& plot,
               graphs::PenStrokes* recording = nullptr)
        : m_dc(dc), m_tools(tools), m_grid(grid), m_plot(plot), m_recording(recording) {}

    void Add(const Produced& p) {
        switch (m_state) {
            case State::BeforeData:
                if (p.lack) return;
                m_run.push_back(p);
                m_state = State::InRun;
                return;
            case State::InRun:
                if (!p.lack) {
                    m_run.push_back(p);
                    return;
                }
                Flush();
                m_lacks.clear();
                m_lacks.push_back(p);
                m_state = State::InLack;
                return;
            case State::InLack:
                if (p.lack) {
                    m_lacks.push_back(p);
                    return;
                }
                DrawLackStretch(p);
                m_run.push_back(p);
                m_state = State::InRun;
                return;
        }
    }

    // Lack points after the last valid point are never drawn.
    void Finish() {
        if (m_state == State::InRun) Flush();
        m_state = State::BeforeData;
    }

    // Goes on inside a run from its point p, drawn and recorded before.
    void ResumeRun(const Produced& p) {
        m_run.assign(1, p);
        m_lacks.clear();
        m_state = State::InRun;
    }

    // As Finish, and when the walk ends inside a run that it records, where a walk over more
    // points appended later can go on: the last point of the run's next-to-last pixel column (or
    // the run's first point), with the strokes before it. False where it cannot.
    bool FinishKeepingResume(graphs::PenStrokesResume& resume) {
        if (m_state != State::InRun || !m_recording || m_run.empty()) {
            Finish();
            return false;
        }
        const int32_t lastColumn = Trunc(m_run.back().pixel.x);
        size_t k = 0;
        for (size_t j = m_run.size(); j-- > 0;) {
            if (Trunc(m_run[j].pixel.x) < lastColumn) {
                k = j;
                break;
            }
        }
        const Produced at = m_run[k];
        const size_t strokesBefore = m_recording->Strokes().size();
        Finish();
        resume.index = at.index;
        resume.pixelX = at.pixel.x;
        resume.pixelY = at.pixel.y;
        resume.y = at.value;
        resume.strokes = strokesBefore;
        resume.points = 0;
        // The run's thinned line up to that point's column: the columns before the last are
        // whole in it, and thinning keeps each column's last point.
        if (k > 0 && m_recording->Strokes().size() > strokesBefore) {
            const graphs::PenStrokes::Stroke& line = m_recording->Strokes().back();
            const Point* points = m_recording->PointsOf(line);
            const int32_t column = Trunc(at.pixel.x);
            while (resume.points < line.count && points[resume.points].x <= column) ++resume.points;
        }
        return true;
    }

private:
    enum class State { BeforeData, InRun, InLack };

    void Flush() {
        if (m_run.empty()) return;
        m_last = m_run.back();
        if (m_tools.colorBar) {
            FlushColorBar();
        } else {
            if (m_tools.barWidth != 0) DrawBars();
            if (m_tools.lineWidth != 0 && m_run.size() >= 2) DrawLine();
            if (m_tools.pointSize != 0) DrawMarks();
        }
        m_run.clear();
    }

    void DrawBars() {
        const int32_t b = m_tools.barWidth;
        const double gl = m_grid.left, gr = m_grid.right;
        for (const Produced& p : m_run) {
            if (!m_tools.smooth) {
                const int32_t left = Trunc(std::clamp(p.pixel.x - b / 2 + m_tools.barOffset, gl, gr));
                const int32_t right = Trunc(std::clamp(p.pixel.x + (b + 1) / 2 + m_tools.barOffset, gl, gr));
                m_dc.FillRect(Rect{left, Trunc(p.pixel.y), right, m_plot.bottom}, m_tools.color);
            } else {
                const double left = std::clamp(p.pixel.x - b * 0.5 + m_tools.barOffset, gl, gr);
                const double right = std::clamp(left + b, gl, gr);
                FillBox(m_dc, left, p.pixel.y, right, m_plot.bottom, shapes::ColorRefToArgb(255, m_tools.color));
            }
        }
    }

    void DrawLine() {
        if (!m_tools.smooth) {
            m_points.clear();
            for (const Produced& p : m_run) m_points.push_back(Point{Trunc(p.pixel.x), Trunc(p.pixel.y)});
            if (m_tools.thinColumns) graphs::ThinByColumn(m_points);
            if (m_recording) m_recording->Add(false, m_points);
            m_dc.SelectPen(GdiPen(m_tools.color, 1, m_tools.lineStyle));
            m_dc.Polyline(m_points);
            return;
        }
        std::vector<PointD> points;
        points.reserve(m_run.size());
        for (const Produced& p : m_run) points.push_back(p.pixel);
        shapes::ShapePath path;
        path.AddPolygon(points, false);
        shapes::StrokePath(m_dc, path, StrokeOf(m_tools.color, m_tools.lineWidth, m_tools.lineStyle));
    }

    void DrawMarks() {
        const int32_t s = m_tools.pointSize;
        for (const Produced& p : m_run) {
            if (!m_tools.smooth) {
                const int32_t x = Trunc(p.pixel.x), y = Trunc(p.pixel.y);
                if (s == 1) {
                    m_dc.SetPixel(x, y, m_tools.color);
                    continue;
                }
                m_dc.SelectPen(GdiPen(m_tools.color, 1, 0));
                m_dc.SelectBrush(platform::Brush{0x00FFFFFF});
                m_dc.Ellipse(Rect{x - (s + 1) / 2, y - (s + 1) / 2, x + 1 + s / 2, y + 1 + s / 2});
                continue;
            }
            shapes::ShapePath path;
            path.AddEllipse(p.pixel.x - s / 2.0, p.pixel.y - s / 2.0, s, s);
            if (s > 1) {
                shapes::FillBrush white;
                white.argb1 = 0xFFFFFFFF;
                shapes::FillPath(m_dc, path, white);
            }
            shapes::StrokePath(m_dc, path, StrokeOf(m_tools.color, 1, 0));
        }
    }

    // A lack stretch closed by a valid point: the lack line from the previous run's end and the
    // crosses of the lack points on it.
    void DrawLackStretch(const Produced& to) {
        const PointD from = m_last.pixel;
        if (m_tools.colorBar) return;
        if (m_tools.lackWidth != 0) {
            if (!m_tools.smooth && m_tools.lackWidth == 1) {
                m_dc.SelectPen(GdiPen(m_tools.color, 1, m_tools.lackStyle));
                m_dc.MoveTo(Trunc(from.x), Trunc(from.y));
                m_dc.LineTo(Trunc(to.pixel.x), Trunc(to.pixel.y));
                if (m_recording)
                    m_recording->Add(
                        true, {Point{Trunc(from.x), Trunc(from.y)}, Point{Trunc(to.pixel.x), Trunc(to.pixel.y)}});
            } else {
                shapes::ShapePath path;
                const PointD line[] = {from, to.pixel};
                path.AddPolygon(line, false);
                shapes::StrokePath(m_dc, path, StrokeOf(m_tools.color, m_tools.lackWidth, m_tools.lackStyle));
            }
        }
        const int32_t ls = m_tools.lackMark;
        if (ls == 0) return;
        const double dx = to.pixel.x - from.x;
        const double slope = dx != 0.0 ? (to.pixel.y - from.y) / dx : 0.0;
        m_dc.SelectPen(GdiPen(m_tools.color, 1, 0));
        const int32_t up = (ls + 1) / 2, down = ls / 2;
        for (const Produced& lack : m_lacks) {
            const int32_t x = Trunc(lack.pixel.x);
            const int32_t y = Trunc(from.y + slope * (lack.pixel.x - from.x));
            m_dc.MoveTo(x - up, y - up);
            m_dc.LineTo(x + 1 + down, y + 1 + down);
            m_dc.MoveTo(x + 1 + down, y - up);
            m_dc.LineTo(x - up, y + 1 + down);
        }
    }

    void FlushColorBar() {
        const auto count = static_cast<int64_t>(m_tools.barColors.size());
        for (size_t j = 1; j < m_run.size(); ++j) {
            const double index = std::trunc(m_run[j - 1].value);
            if (!(index >= 0.0 && index < static_cast<double>(count))) continue;
            FillBox(m_dc, m_run[j - 1].pixel.x, m_tools.bandTop, m_run[j].pixel.x, m_tools.bandBottom,
                    m_tools.barColors[static_cast<size_t>(index)]);
        }
    }

    DeviceContext& m_dc;
    const PenTools& m_tools;
    Rect m_grid;
    Rect m_plot;
    State m_state = State::BeforeData;
    std::vector<Produced> m_run;
    std::vector<Produced> m_lacks;
    std::vector<Point> m_points;
    Produced m_last;
    graphs::PenStrokes* m_recording;
};

// Whether the pen draws nothing but one-pixel lines and lack lines, so that its strokes can be
// kept for the next paint.
bool KeepsStrokes(const PenTools& t) {
    return t.thinColumns && !t.smooth && !t.colorBar && t.barWidth == 0 && t.pointSize == 0 && t.lackMark == 0 &&
           t.lackWidth >= 0 && t.lackWidth <= 1;
}

void DrawKeptStrokes(DeviceContext& dc, const PenTools& tools, const graphs::PenStrokes& kept) {
    for (const graphs::PenStrokes::Stroke& stroke : kept.Strokes()) {
        const Point* points = kept.PointsOf(stroke);
        if (stroke.lack) {
            dc.SelectPen(GdiPen(tools.color, 1, tools.lackStyle));
            dc.MoveTo(points[0].x, points[0].y);
            dc.LineTo(points[1].x, points[1].y);
        } else {
            dc.SelectPen(GdiPen(tools.color, 1, tools.lineStyle));
            dc.Polyline(std::span<const Point>(points, stroke.count));
        }
    }
}

// How far from its point's pixel column a pen's drawing can reach: miter joins of wide lines
// (at most five widths), bars with their offset, marks, lack crosses, and anti-aliasing.
int64_t PenReach(const PenTools& t) {
    const auto abs = [](int32_t v) { return std::abs(int64_t{v}); };
    const double offset = std::min(std::ceil(std::abs(t.barOffset)), 1e12);
    return 5 * (abs(t.lineWidth) + abs(t.lackWidth)) + abs(t.barWidth) + static_cast<int64_t>(offset) +
           abs(t.pointSize) + abs(t.lackMark) + 4;
}

// The ARGB colours of a colour-bar list ("@" entries are theme colours).
std::vector<uint32_t> ColorBarColors(const platform::String& list, double alpha) {
    std::vector<uint32_t> out;
    if (list.IsEmpty()) return out;
    const uint32_t a = alpha == 1.0 ? 255u : static_cast<uint32_t>(std::lround(alpha * 255.0)) & 0xFFu;
    std::vector<platform::String> items;
    CQGlobal::SplitString(list.view(), u",", items);
    for (const platform::String& item : items) {
        const CNThemeColor color(item);
        out.push_back(shapes::ColorRefToArgb(a, color.GetColor()));
    }
    return out;
}

}  // namespace

graphs::PaintWalk CNPPlotter::SetPaintWalk(graphs::PaintWalk walk) { return std::exchange(g_paintWalk, walk); }

void CNPPlotter::Draw(DeviceContext* dc, const Rect& viewRect, double zoomX, double zoomY) {
    if (!dc || (viewRect.Width() == 0 && viewRect.Height() == 0)) return;
    dc->Save();
    dc->SelectFont(controls::GetScaledLogFont(m_property.textFont, zoomX, zoomY));
    dc->SetBkMode(platform::BackgroundMode::Transparent);
    const graphs::PlotLayout layout = graphs::ComputeLayout(m_property, viewRect, zoomX, zoomY);
    // Set before the empty check: the mouse hit tests must not use an earlier paint's rectangle.
    m_plotRect = layout.plot;
    DrawBackground(*dc, viewRect, zoomX, zoomY);
    if (layout.grid.IsEmpty() || layout.plot.IsEmpty()) {
        dc->Restore();
        return;
    }
    DrawGrid(*dc, graphs::Widened(layout.grid, 1), graphs::Widened(layout.plot, 1));

    const Rect& p = m_plotRect;
    Rect clip = viewRect;
    switch (m_property.drawOutOfRange) {
        case 1:
            clip = Rect{p.left - 1, viewRect.top, p.right + 1, viewRect.bottom};
            break;
        case 2:
            clip = Rect{viewRect.left, p.top - 1, viewRect.right, p.bottom + 1};
            break;
        case 3:
            clip = graphs::Widened(p, 1);
            break;
        default:
            break;
    }
    if (m_property.drawPlotLineFront) {
        DrawPlotLines(*dc, clip, p);
        DrawPens(*dc, clip, layout.grid, p, zoomX, zoomY);
    } else {
        DrawPens(*dc, clip, layout.grid, p, zoomX, zoomY);
        DrawPlotLines(*dc, clip, p);
    }
    DrawScaleX(*dc, p, zoomX, zoomY);
    DrawScaleY(*dc, layout.grid, zoomX);
    DrawProbes(*dc, p, zoomX, zoomY);
    DrawRangeController(*dc, layout.grid, zoomX);
    DrawTitles(*dc, viewRect, zoomX, zoomY);

    const Rect band{std::min(m_zoomRect.left, m_zoomRect.right), std::min(m_zoomRect.top, m_zoomRect.bottom),
                    std::max(m_zoomRect.left, m_zoomRect.right), std::max(m_zoomRect.top, m_zoomRect.bottom)};
    if (!band.IsEmpty() && band.left < viewRect.right && band.right > viewRect.left && band.top < viewRect.bottom &&
        band.bottom > viewRect.top) {
        dc->DrawFocusRect(band);
    }
    dc->Restore();
    if (m_probeUpdatePending && !m_plotRect.IsEmpty()) {
        m_probeUpdatePending = 0;
        UpdateProbe();
    }
}

void CNPPlotter::DrawPens(DeviceContext& dc, const Rect& clip, const Rect& grid, const Rect& plot, double zoomX,
                          double zoomY) {
    if (!m_selectedGroup) return;
    const PROPERTY& p = m_property;
    const double z = std::min(zoomX, zoomY);
    auto barWidth = [&](const CPlotPen& pen) {
        const int32_t b = p.plotBarSize != -1 ? p.plotBarSize : pen.barSize;
        return b == 0 ? 0 : std::max(1, CQGlobal::DoubleToLong(b * z));
    };
    double total = 0.0;
    if (p.plotBarAdjustment) {
        for (const CPlotPen* pen : m_selectedGroup->pens)
            if (pen->visible) total += barWidth(*pen);
    }
    double sum = 0.0;
    for (int32_t i = 0; i < graphs::CountOf(m_selectedGroup->pens); ++i) {
        CPlotPen& pen = *m_selectedGroup->pens.GetAt(i);
        if (!pen.visible) {
            AutoDeletePenOutOfScreen(i);
            continue;
        }
        const int32_t bar = barWidth(pen);
        double offset = 0.0;
        if (p.plotBarAdjustment) {
            sum += bar;
            offset = sum - total / 2.0;
        }
        if (pen.data.empty()) continue;
        const int32_t width = p.plotLineSize != -1 ? p.plotLineSize : pen.lineSize;
        const int32_t points = p.plotPointSize != -1 ? p.plotPointSize : pen.pointSize;
        if (width == 0 && points == 0 && bar == 0) {
            AutoDeletePenOutOfScreen(i);
            continue;
        }
        // Zoomed widths never fall below 1; a zoomed one-pixel line keeps the thin line's walk.
        const int32_t zoomed = width == 0 ? 0 : CQGlobal::ScaleAtLeastOne(width, z);
        const bool smooth = !(zoomed == 1 && pen.plotType != static_cast<int32_t>(graphs::PenPlotType::ColorBar));
        dc.Save();
        dc.IntersectClipRect(clip);
        DrawPenPoints(dc, pen, i, zoomed, bar, offset, points, grid, plot, clip, smooth);
        dc.Restore();
    }
}

void CNPPlotter::DrawPenPoints(DeviceContext& dc, CPlotPen& pen, int32_t penIndex, int32_t lineWidth, int32_t barWidth,
                               double barOffset, int32_t pointSize, const Rect& grid, const Rect& plot,
                               const Rect& clip, bool smooth) {
    const PROPERTY& p = m_property;
    PenTools tools;
    tools.color = pen.color.GetColor();
    if (p.plotOffsetColor != 1.0) tools.color = ScaleColor(tools.color, p.plotOffsetColor);
    tools.lineWidth = lineWidth;
    tools.lineStyle = pen.lineStyle;
    tools.lackWidth = p.plotLackLineSize != -1 ? p.plotLackLineSize : pen.lackLineSize;
    tools.lackStyle = p.plotLackLineStyle;
    tools.lackMark = p.plotLackPointSize != -1 ? p.plotLackPointSize : pen.lackPointSize;
    tools.barWidth = barWidth;
    tools.barOffset = barOffset;
    tools.pointSize = pointSize;
    tools.smooth = smooth;
    // Dashed lines restart their pattern at every point, so thinning would move the dashes.
    tools.thinColumns = g_paintWalk == graphs::PaintWalk::Shown && !smooth && std::clamp(pen.lineStyle, 0, 4) == 0;
    if (pen.plotType == static_cast<int32_t>(graphs::PenPlotType::ColorBar)) {
        const double alpha = p.plotColorBarAlpha != -1 ? p.plotColorBarAlpha : pen.colorBarAlpha;
        tools.barColors =
            ColorBarColors(p.plotColorBarColor.IsEmpty() ? pen.colorBarColor : p.plotColorBarColor, alpha);
        // With no colours the pen draws as an ordinary wide pen.
        tools.colorBar = !tools.barColors.empty();
        const double h = static_cast<double>(plot.Height());
        tools.bandTop = plot.top + (1.0 - pen.displayHigh / 100.0) * h;
        tools.bandBottom = plot.top + (1.0 - pen.displayLow / 100.0) * h;
    }

    auto& data = pen.data;
    const size_t n = data.size();
    size_t lastValid = 0;
    for (size_t i = n; i-- > 0;) {
        if (!IsLack(data[i].y)) {
            lastValid = i;
            break;
        }
    }
    const bool flatten = p.plotOutOfRange == 3 && IsPenScaleShown(pen);
    const bool autoDelete = p.autoDeleteMode == 1;
    const bool erase = autoDelete && !m_mouseZoomActive;
    const bool changeBased = pen.plotType == static_cast<int32_t>(graphs::PenPlotType::ChangeBased);
    const XRange xr{m_xMax, m_xMin}, vr{pen.high, pen.low}, band{pen.displayHigh, pen.displayLow};
    // Ordered points are walked only over the span that can show. Under OUTOFSCREEN that is the
    // span the walk below would keep, the rest going as it would; otherwise the span whose
    // drawing can reach into the clip, from the valid point before it to the valid point after.
    graphs::PointSpan span{0, n};
    const bool searched = g_paintWalk == graphs::PaintWalk::Shown && graphs::CanSearchColumns(data, m_xMax, m_xMin);
    if (searched && autoDelete) {
        span = graphs::ColumnSpan(data, m_xMax, m_xMin, plot, int64_t{plot.left} - 1, int64_t{plot.right} + 1);
    } else if (searched) {
        const int64_t reach = PenReach(tools);
        span = graphs::ColumnSpan(data, m_xMax, m_xMin, plot, clip.left - reach, clip.right + reach);
        span = graphs::WithValidNeighbours(data, span, lastValid);
        // A wide dashed line carries its dash pattern along its run from the run's first point.
        if (smooth && !tools.colorBar && tools.lineWidth != 0 && std::clamp(pen.lineStyle, 0, 4) != 0) span.first = 0;
    }
    // A repaint that changes nothing the strokes depend on draws the kept ones.
    // Ordered points that were only appended to since the last paint are walked from the last
    // pixel column of that paint's last run on; the strokes before it are drawn as kept.
    graphs::PenStrokes* recording = nullptr;
    const bool resumable = searched && !changeBased;
    std::optional<graphs::PenStrokesResume> goOn;
    if (KeepsStrokes(tools) && !autoDelete) {
        const graphs::PenStrokesKey key{
            data.Revision(), m_xMax,          m_xMin,       pen.high,     pen.low,       pen.displayHigh,
            pen.displayLow,  tools.barOffset, pen.dataType, pen.plotType, pen.lineStyle, tools.lackWidth,
            tools.lackStyle, tools.color,     flatten,      plot,         clip};
        if (pen.strokes.Holds(key)) {
            DrawKeptStrokes(dc, tools, pen.strokes);
            return;
        }
        const graphs::PenStrokesResume* kept =
            resumable ? pen.strokes.ResumeFor(key, data.Lineage(), n, span.first) : nullptr;
        if (kept && kept->index < span.last) goOn = *kept;
        if (goOn) {
            pen.strokes.GoOnFrom(key, *goOn);
            DrawKeptStrokes(dc, tools, pen.strokes);
        } else {
            pen.strokes.Start(key);
        }
        recording = &pen.strokes;
    } else {
        pen.strokes.Forget();
    }
    std::vector<bool> gone;
    RunPainter painter(dc, tools, grid, plot, recording);
    SXYPair previous{HUGE_VAL, HUGE_VAL};
    double previousPixelY = 0.0;
    size_t from = span.first;
    if (goOn) {
        painter.ResumeRun(Produced{PointD{goOn->pixelX, goOn->pixelY}, goOn->y, false, goOn->index});
        previous = SXYPair{goOn->x, goOn->y};
        previousPixelY = goOn->pixelY;
        from = goOn->index + 1;
    }
    for (size_t i = from; i < span.last; ++i) {
        SXYPair current = data[i];
        if (flatten && !IsLack(current.y))
            current.y = std::clamp(current.y, std::min(pen.low, pen.high), std::max(pen.low, pen.high));
        if (current.x == previous.x && current.y == previous.y && i != lastValid) continue;
        const Point px = ValueToPixel(pen.dataType, xr, vr, band, plot, current);
        if (autoDelete && (px.x < int64_t{plot.left} - 1 || px.x > int64_t{plot.right} + 1)) {
            if (erase) {
                if (gone.empty()) gone.assign(n, false);
                gone[i] = true;
            }
            if (i == lastValid) painter.Finish();
            continue;
        }
        const bool lack = IsLack(current.y);
        if (changeBased && !lack && !IsLack(previous.y) && previous.y != current.y) {
            painter.Add(Produced{PointD{double(px.x), previousPixelY}, previous.y, false, i});
        }
        painter.Add(Produced{PointD{double(px.x), double(px.y)}, current.y, lack, i});
        previous = current;
        previousPixelY = px.y;
    }
    graphs::PenStrokesResume resume;
    if (recording && resumable && painter.FinishKeepingResume(resume)) {
        resume.x = data[resume.index].x;
        resume.lineage = data.Lineage();
        resume.walked = n;
        resume.spanFirst = span.first;
        pen.strokes.SetResume(resume);
    } else {
        painter.Finish();
    }
    if (searched && erase) {
        data.DropBack(n - span.last);
        data.DropFront(span.first);
    } else if (!gone.empty()) {
        size_t at = 0;
        data.EraseIf([&](const SXYPair&) { return gone[at++]; });
    }
    (void)penIndex;
}

void CNPPlotter::DrawPlotLines(DeviceContext& dc, const Rect& clip, const Rect& plot) {
    if (!m_selectedGroup) return;
    dc.Save();
    dc.IntersectClipRect(clip);
    auto draw = [&](int32_t dataType, const CPlotLines& lines, XRange range, XRange band, uint32_t defaultColor) {
        for (const CPlotLine* line : lines) {
            if (!line->visible) continue;
            const int32_t y = ValueToPixel(dataType, {m_xMax, m_xMin}, range, band, plot, SXYPair{0.0, line->value}).y;
            const uint32_t color =
                line->lineColor.GetColor() != platform::kNoColor ? line->lineColor.GetColor() : defaultColor;
            dc.SelectPen(GdiPen(color, std::max(1, line->lineSize), line->lineStyle));
            dc.MoveTo(plot.left, y);
            dc.LineTo(plot.right, y);
            if (line->text1.IsEmpty() && line->text2.IsEmpty()) continue;
            const uint32_t textColor =
                line->textColor.GetColor() != platform::kNoColor ? line->textColor.GetColor() : color;
            dc.SetTextColor(textColor);
            const bool lower = line->textPosition == 0;
            const int32_t at = lower ? y + 1 : y;
            const uint32_t vertical = lower ? platform::TextFormat::kTop : platform::TextFormat::kBottom;
            const uint32_t flags = vertical | platform::TextFormat::kSingleLine | platform::TextFormat::kNoClip;
            if (!line->text1.IsEmpty()) {
                Rect r{plot.left + 2, at, plot.right - 1, at};
                dc.DrawText(line->text1.view(), r, flags | platform::TextFormat::kLeft);
            }
            if (!line->text2.IsEmpty()) {
                Rect r{plot.left + 2, at, plot.right - 1, at};
                dc.DrawText(line->text2.view(), r, flags | platform::TextFormat::kRight);
            }
        }
    };
    draw(0, m_selectedGroup->plotLines, {m_selectedGroup->high, m_selectedGroup->low}, {100.0, 0.0}, 0x00FFFFFF);
    for (const CPlotPen* pen : m_selectedGroup->pens) {
        if (!pen->visible) continue;
        draw(pen->dataType, pen->plotLines, {pen->high, pen->low}, {pen->displayHigh, pen->displayLow},
             pen->color.GetColor());
    }
    dc.Restore();
}
