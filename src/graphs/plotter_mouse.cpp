// The left-button work of a graph: dragging the probes, the rubber-band zoom and its reset, and
// dragging the range controller's edges and body, each reported through the graph's events.
// Hit tests use the geometry of the last paint. Not here: the probe readout (plotter_probes.cpp).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphs/plotter.h"
#include "objects/view_connection_point.h"
#include "util/global.h"

namespace {

constexpr uint32_t kLeftButton = 0x0001;  // MK_LBUTTON in the flags of a move

// The view window shows the pointer's shape; none while the graph is not on a view.
void ShowOnView(CNPObject& object, platform::CursorShape shape) {
    CNPViewConnectionPoint* view = object.GetView();
    platform::Window* window = view ? view->GetFrameWnd() : nullptr;
    if (window && window->IsWindow()) window->SetCursor(shape);
}

double Percent(const platform::Rect& plot, int32_t y) {
    const double h = static_cast<double>(plot.Height());
    return (plot.bottom - y) / h * 100.0;
}

}  // namespace

int32_t CNPPlotter::HitTestProbe(const platform::Point& point) const {
    if (m_probe.probe == PROBE::kNone) return -1;
    const platform::Rect& p = m_plotRect;
    const bool inY = p.top <= point.y && point.y <= p.bottom;
    const bool first = inY && std::abs(int64_t{point.x} - m_probe.probe1Point.x) <= 5;
    const bool second = inY && m_probe.probe == PROBE::kDual && std::abs(int64_t{point.x} - m_probe.probe2Point.x) <= 5;
    if (first && second) return point.x <= p.left + (p.right - p.left) / 2 ? 1 : 0;
    if (first) return 0;
    if (second) return 1;
    return -1;
}

bool CNPPlotter::HitTestRangeTop(int32_t x, int32_t y) const {
    const platform::Rect& r = m_rangeControllerRect;
    return m_property.showRangeController && r.left <= x && x <= r.right && std::abs(int64_t{y} - r.top) <= 5;
}

bool CNPPlotter::HitTestRangeBottom(int32_t x, int32_t y) const {
    const platform::Rect& r = m_rangeControllerRect;
    return m_property.showRangeController && r.left <= x && x <= r.right && std::abs(int64_t{y} - r.bottom) <= 5;
}

bool CNPPlotter::HitTestRangeBody(int32_t x, int32_t y) const {
    const platform::Rect& r = m_rangeControllerRect;
    return m_property.showRangeController && r.left <= x && x <= r.right && r.top + 5 < y && y < r.bottom + 5;
}

void CNPPlotter::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    const platform::Rect& p = m_plotRect;
    const bool inside = p.left <= x && x <= p.right && p.top <= y && y <= p.bottom;
    m_probe.draggedProbe = HitTestProbe({x, y});
    if (m_probe.draggedProbe != -1) {
        m_dragMode = DragMode::Probe;
    } else if (inside) {
        if (m_property.mouseZoom != 0 && !m_mouseZoomActive) {
            m_zoomRect = platform::Rect{x, y, x, y};
            m_dragMode = DragMode::Zoom;
            Invalidate(0);
        }
    } else if (!m_mouseZoomActive) {
        if (HitTestRangeTop(x, y)) {
            m_dragMode = DragMode::RangeTop;
        } else if (HitTestRangeBottom(x, y)) {
            m_dragMode = DragMode::RangeBottom;
        } else if (HitTestRangeBody(x, y)) {
            m_rangeDragPoint = {x, y};
            m_dragMode = DragMode::RangeBody;
        }
    }
    SetMouseCapture();
    CNPControl::OnLButtonDown(flags, x, y);
}

void CNPPlotter::OnMouseMove(uint32_t flags, int32_t x, int32_t y) {
    using platform::CursorShape;
    // The view puts the arrow back before every move, so the shape is asked for on each one.
    CursorShape cursor = CursorShape::Arrow;
    if (flags & kLeftButton) {
        switch (m_dragMode) {
            case DragMode::Probe:
                cursor = CursorShape::SizeWestEast;
                break;
            case DragMode::Zoom:
                cursor = CursorShape::Cross;
                break;
            case DragMode::RangeTop:
            case DragMode::RangeBottom:
                cursor = CursorShape::SizeNorthSouth;
                break;
            case DragMode::RangeBody:
                cursor = CursorShape::SizeAll;
                break;
            case DragMode::None:
                break;
        }
    } else if (HitTestProbe({x, y}) != -1) {
        cursor = CursorShape::SizeWestEast;
    } else if (HitTestRangeTop(x, y) || HitTestRangeBottom(x, y)) {
        cursor = CursorShape::SizeNorthSouth;
    } else if (HitTestRangeBody(x, y)) {
        cursor = CursorShape::SizeAll;
    }
    m_mouseCursor = cursor;
    ShowOnView(*this, cursor);
    if (flags & kLeftButton) {
        const platform::Rect& p = m_plotRect;
        const double h = static_cast<double>(p.Height());
        platform::Rect& r = m_rangeControllerRect;
        auto rangeChanging = [&] {
            if (!m_selectedPen) return;
            CNValue low(m_selectedPen->displayLow), high(m_selectedPen->displayHigh);
            CallEvent(u"OnRangeControlerChanging", {&low, &high});
        };
        switch (m_dragMode) {
            case DragMode::Probe: {
                const bool first = m_probe.draggedProbe == 0;
                int32_t px = x;
                if (first && m_probe.probe == PROBE::kDual) px = std::min(px, m_probe.probe2Point.x - 1);
                if (!first) px = std::max(px, m_probe.probe1Point.x + 1);
                const double width = static_cast<double>(p.Width());
                const double ratio = width > 0 ? std::clamp((px - p.left) / width, 0.0, 1.0) : 0.0;
                double& stored = first ? m_probe.probe1Ratio : m_probe.probe2Ratio;
                if (ratio != stored) {
                    stored = ratio;
                    // The mark follows at once, so a second drag step clamps against where it is.
                    (first ? m_probe.probe1Point : m_probe.probe2Point).x =
                        CQGlobal::DoubleToLong(width * ratio + p.left);
                    Invalidate(0);
                    CNValue no(first ? 1.0 : 2.0), pos(ratio);
                    CallEvent(u"OnProbeChanging", {&no, &pos});
                }
                break;
            }
            case DragMode::Zoom: {
                const int32_t cx = std::clamp(x, p.left, p.right), cy = std::clamp(y, p.top, p.bottom);
                if (cx != m_zoomRect.right || cy != m_zoomRect.bottom) {
                    m_zoomRect.right = cx;
                    m_zoomRect.bottom = cy;
                    Invalidate(0);
                }
                break;
            }
            case DragMode::RangeTop: {
                int32_t ny = y;
                const double limit = r.bottom - 0.05 * h;
                if (ny > limit) ny = static_cast<int32_t>(std::trunc(limit));
                if (ny < p.top) ny = p.top;
                if (ny != r.top) {
                    r.top = ny;
                    if (m_selectedPen) {
                        m_selectedPen->displayHigh = Percent(p, ny);
                        rangeChanging();
                    }
                    Invalidate(0);
                }
                break;
            }
            case DragMode::RangeBottom: {
                int32_t ny = y;
                const double limit = r.top + 0.05 * h;
                if (ny < limit) ny = static_cast<int32_t>(std::trunc(limit));
                if (ny > p.bottom) ny = p.bottom;
                if (ny != r.bottom) {
                    r.bottom = ny;
                    if (m_selectedPen) {
                        m_selectedPen->displayLow = Percent(p, ny);
                        rangeChanging();
                    }
                    Invalidate(0);
                }
                break;
            }
            case DragMode::RangeBody: {
                const int32_t dy = y - m_rangeDragPoint.y;
                const double span = m_selectedPen ? m_selectedPen->displayHigh - m_selectedPen->displayLow : 0.0;
                const int32_t oldTop = r.top;
                const int32_t height = r.bottom - r.top;
                if (int64_t{r.top} + dy < p.top) {
                    r.top = p.top;
                    r.bottom = p.top + height;
                    if (m_selectedPen) {
                        m_selectedPen->displayHigh = 100.0;
                        m_selectedPen->displayLow = 100.0 - span;
                    }
                } else if (int64_t{r.bottom} + dy > p.bottom) {
                    r.bottom = p.bottom;
                    r.top = p.bottom - height;
                    if (m_selectedPen) {
                        m_selectedPen->displayLow = 0.0;
                        m_selectedPen->displayHigh = span;
                    }
                } else {
                    r.top += dy;
                    r.bottom += dy;
                    if (m_selectedPen) {
                        m_selectedPen->displayHigh = Percent(p, r.top);
                        m_selectedPen->displayLow = m_selectedPen->displayHigh - span;
                    }
                }
                if (r.top != oldTop) {
                    rangeChanging();
                    m_rangeDragPoint = {x, y};
                    Invalidate(0);
                }
                break;
            }
            case DragMode::None:
                break;
        }
    }
    CNPControl::OnMouseMove(flags, x, y);
}

void CNPPlotter::OnLButtonUp(uint32_t flags, int32_t x, int32_t y) {
    auto tenths = [](double v) { return CQGlobal::DoubleToULong(v * 10.0) / 10.0; };
    switch (m_dragMode) {
        case DragMode::Probe:
            m_probe.draggedProbe = -1;
            OnProbeMoved();
            break;
        case DragMode::RangeTop:
        case DragMode::RangeBottom:
        case DragMode::RangeBody:
            if (CPlotPen* pen = m_selectedPen) {
                if (m_dragMode == DragMode::RangeTop) {
                    pen->displayHigh = tenths(pen->displayHigh);
                } else if (m_dragMode == DragMode::RangeBottom) {
                    pen->displayLow = tenths(pen->displayLow);
                } else {
                    const double span = pen->displayHigh - pen->displayLow;
                    pen->displayHigh = tenths(pen->displayHigh);
                    pen->displayLow = pen->displayHigh - span;
                }
                Invalidate(0);
            }
            break;
        case DragMode::Zoom:
            if (m_selectedGroup) {
                const int32_t x0 = std::min(m_zoomRect.left, m_zoomRect.right),
                              x1 = std::max(m_zoomRect.left, m_zoomRect.right);
                const int32_t y0 = std::min(m_zoomRect.top, m_zoomRect.bottom),
                              y1 = std::max(m_zoomRect.top, m_zoomRect.bottom);
                if (x1 - x0 >= 5 && y1 - y0 >= 5) {
                    const int32_t zoom = m_property.mouseZoom;
                    const platform::Rect& p = m_plotRect;
                    if (zoom == 2 || zoom == 3) {
                        const double h = static_cast<double>(p.Height());
                        const double k = h / (y1 - y0);
                        const double offset = 100.0 - ((p.bottom - y0) / h * 100.0) * k;
                        for (CPlotPen* pen : m_selectedGroup->pens) {
                            pen->savedDisplayHigh = pen->displayHigh;
                            pen->savedDisplayLow = pen->displayLow;
                            pen->displayLow = pen->displayLow * k + offset;
                            pen->displayHigh = pen->displayHigh * k + offset;
                        }
                    }
                    if (zoom == 1 || zoom == 3) {
                        m_zoomSavedXMax = m_xMax;
                        m_zoomSavedXMin = m_xMin;
                        const XRange xr{m_xMax, m_xMin}, yr{m_yMax, m_yMin};
                        const double left = PixelToValue(xr, yr, p, {x0, y0}).x;
                        const double right = PixelToValue(xr, yr, p, {x1, y1}).x;
                        m_xMin = left;
                        m_xMax = right;
                    }
                    m_mouseZoomActive = 1;
                    CNValue state;
                    state.SetBool(1);
                    CallEvent(u"OnChangeMouseZoom", {&state});
                    Invalidate(0);
                }
            }
            m_zoomRect = platform::Rect{};
            Invalidate(0);
            break;
        case DragMode::None:
            break;
    }
    m_dragMode = DragMode::None;
    ReleaseMouseCapture();
    CNPControl::OnLButtonUp(flags, x, y);
}

void CNPPlotter::ResetMouseZoom() {
    if (!m_mouseZoomActive) return;
    m_mouseZoomActive = 0;
    const int32_t zoom = m_property.mouseZoom;
    if ((zoom == 2 || zoom == 3) && m_selectedGroup) {
        for (CPlotPen* pen : m_selectedGroup->pens) {
            pen->displayHigh = pen->savedDisplayHigh;
            pen->displayLow = pen->savedDisplayLow;
        }
    }
    if (zoom == 1 || zoom == 3) {
        m_xMax = m_zoomSavedXMax;
        m_xMin = m_zoomSavedXMin;
    }
    CNValue state;
    state.SetBool(0);
    CallEvent(u"OnChangeMouseZoom", {&state});
    Invalidate(0);
}
