// The time grid's time arithmetic and time axis: spans, ordering, pixel offsets of times,
// column counts, and the overlay painted over the cells (grid lines, scale, cursor line).
// Not here: the bars themselves (the drawing files) or the model records.
#include "grids/timegrid/time_grid_axis.h"

#include <cmath>
#include <limits>

#include "controls/in_place_edit.h"
#include "grids/timegrid/time_grid.h"
#include "platform/clock.h"
#include "platform/device_context.h"
#include "util/datetime_literal_ops.h"

namespace grids {

namespace {

// OLE days count the time of day away from zero below day 0: make them a straight line.
double Linear(double days) {
    if (days >= 0.0) return days;
    const double whole = std::trunc(days);
    return whole + (whole - days);
}

double FromLinear(double line) {
    if (line >= 0.0) return line;
    const double whole = std::floor(line);
    return whole - (line - whole);
}

}  // namespace

bool TimesEqual(const platform::OleDate& a, const platform::OleDate& b) {
    if (a.GetStatus() != b.GetStatus()) return false;
    if (!a.IsValid()) return true;
    return std::fabs(Linear(a.GetDays()) - Linear(b.GetDays())) < kHalfSecondDays;
}

bool TimeBefore(const platform::OleDate& a, const platform::OleDate& b) {
    return a.IsValid() && b.IsValid() && Linear(a.GetDays()) < Linear(b.GetDays());
}

platform::OleDate AddDays(const platform::OleDate& t, double days) {
    if (!t.IsValid() || !(std::fabs(days) <= kMaxSpanDays)) return platform::OleDate::Invalid();
    return platform::OleDate(FromLinear(Linear(t.GetDays()) + days));
}

double DiffDays(const platform::OleDate& a, const platform::OleDate& b) {
    if (!a.IsValid() || !b.IsValid()) return std::numeric_limits<double>::quiet_NaN();
    return Linear(b.GetDays()) - Linear(a.GetDays());
}

int64_t DaysToWholeSeconds(double days) {
    const double seconds = days * 86400.0;
    if (!std::isfinite(seconds)) return 0;
    return static_cast<int64_t>(std::round(seconds));
}

platform::OleDate CurrentLocalTime() {
    platform::Clock& clock = platform::GetClock();
    const std::optional<platform::FileTime> local = clock.UtcToLocal(clock.NowUtc());
    if (!local) return platform::OleDate::Invalid();
    constexpr uint64_t kTicksPerSecond = 10'000'000;
    return platform::OleDate::FromFileTime(platform::FileTime{local->ticks / kTicksPerSecond * kTicksPerSecond});
}

platform::OleDate UtcFileTimeToLocal(uint64_t utc) {
    const std::optional<platform::FileTime> local = platform::GetClock().UtcToLocal(platform::FileTime{utc});
    if (!local) return platform::OleDate::Invalid();
    return platform::OleDate::FromFileTime(*local);
}

uint64_t LocalToUtcFileTime(const platform::OleDate& local) {
    return util::DateTimeLiteralOps::OleDateTimeToUtcFileTime(local, 0);
}

}  // namespace grids

namespace {

using platform::OleDate;

// Truncated toward zero and held in 32 bits: NaN gives 0, the infinities the limits.
int32_t Trunc32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int64_t Trunc64(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (value <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

}  // namespace

// ---- Time axis

int32_t CNPTimeGrid::TimeToOffset(const OleDate& t0, const OleDate& t, double width, int32_t unit, int32_t interval) {
    const double perUnit = width / interval;
    switch (unit) {
        case kUnitMonth: {
            const double months = 12.0 * (t.GetYear() - t0.GetYear()) + (t.GetMonth() - t0.GetMonth()) +
                                  (t.GetDay() - t0.GetDay()) / 31.0;
            return Trunc32(months * perUnit);
        }
        case kUnitDay:
        case kUnitHour:
        case kUnitMinute: {
            const double seconds = static_cast<double>(grids::DaysToWholeSeconds(grids::DiffDays(t0, t)));
            const double unitSeconds = unit == kUnitDay ? 86400.0 : unit == kUnitHour ? 3600.0 : 60.0;
            return Trunc32(seconds / unitSeconds * perUnit);
        }
        default:
            return 0;
    }
}

OleDate CNPTimeGrid::OffsetToTime(const OleDate& t0, int32_t offset, double width, int32_t unit, int32_t interval) {
    const double perUnit = width / interval;
    switch (unit) {
        case kUnitMonth:
        case kUnitDay:
        case kUnitHour: {
            const double minutesPerUnit = unit == kUnitMonth ? 31.0 * 24 * 60 : unit == kUnitDay ? 24.0 * 60 : 60.0;
            const int64_t minutes = Trunc64(offset / perUnit * minutesPerUnit);
            return grids::AddDays(t0, static_cast<double>(minutes) / 1440.0);
        }
        case kUnitMinute: {
            const int64_t seconds = Trunc64(offset / perUnit * 60.0);
            return grids::AddDays(t0, static_cast<double>(seconds) / 86400.0);
        }
        default:
            return t0;
    }
}

OleDate CNPTimeGrid::TimeAtColumnOffset(const OleDate& t, int32_t unit, int32_t n) {
    switch (unit) {
        case kUnitDay:
            return grids::AddDays(t, n);
        case kUnitHour:
            return grids::AddDays(t, n / 24.0);
        case kUnitMinute:
            return grids::AddDays(t, n / 1440.0);
        case kUnitMonth: {
            if (!t.IsValid()) return OleDate::Invalid();
            const int32_t years = n / 12;
            const int32_t rest = n - 12 * years;
            int64_t month = t.GetMonth() + rest;
            int64_t year = int64_t{t.GetYear()} + years;
            if (month > 12) {
                ++year;
                month -= 12;
            } else if (month < 1) {
                --year;
                month += 12;
            }
            if (year < 100 || year > 9999) return OleDate::Invalid();
            return OleDate::FromParts(static_cast<int>(year), static_cast<int>(month), t.GetDay(), t.GetHour(),
                                      t.GetMinute(), t.GetSecond());
        }
        default:
            return t;
    }
}

int32_t CNPTimeGrid::ColumnsInRange(const OleDate& t1, const OleDate& t2, int32_t unit, int32_t interval) {
    if (interval < 1) return 0;
    int64_t k = 0;
    switch (unit) {
        case kUnitMonth:
            k = 12LL * (t2.GetYear() - t1.GetYear()) - t1.GetMonth() + t2.GetMonth();
            break;
        case kUnitDay:
        case kUnitHour:
        case kUnitMinute: {
            double span = grids::DiffDays(t1, t2);
            if (std::isnan(span)) return 0;
            span += span < 0 ? -grids::kHalfSecondDays : grids::kHalfSecondDays;
            const double perDay = unit == kUnitDay ? 1.0 : unit == kUnitHour ? 24.0 : 1440.0;
            k = Trunc64(span * perDay);
            break;
        }
        default:
            return 0;
    }
    int64_t columns = k / interval;
    if (k > 0 && k % interval != 0) ++columns;
    if (columns > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (columns < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(columns);
}

OleDate CNPTimeGrid::TruncateToUnit(const OleDate& t, int32_t unit) {
    switch (unit) {
        case kUnitMonth:
            return OleDate::FromParts(t.GetYear(), t.GetMonth(), 1);
        case kUnitDay:
            return OleDate::FromParts(t.GetYear(), t.GetMonth(), t.GetDay());
        case kUnitHour:
            return OleDate::FromParts(t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour());
        case kUnitMinute:
            return OleDate::FromParts(t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute());
        default:
            return t;
    }
}

// ---- Overlay

namespace {

platform::String FormatLocal(const OleDate& t, std::u16string_view format) {
    if (!t.IsValid()) return platform::String(u"Invalid DateTime");
    return util::DateTimeLiteralOps::FormatFileTime(grids::LocalToUtcFileTime(t), format);
}

void Line(platform::DeviceContext& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

}  // namespace

void CNPTimeGrid::DrawOverlay(platform::DeviceContext* dc, const platform::Rect& area, double zoomX, double zoomY,
                              const platform::Pen& gridPen) {
    if (!dc || !dc->IsValid()) return;
    const PAINTSTATE& paint = GetPaintState();
    const int32_t left = area.left;
    const int32_t top = area.top;
    const int32_t width = Trunc32(paint.paintedWidth);
    const int32_t height = Trunc32(paint.paintedHeight);
    const platform::BackgroundMode oldMode = dc->SetBkMode(platform::BackgroundMode::Transparent);
    const platform::Pen dotted{platform::PenStyle::Dot, 1, GetGridProperty().Border.borderColor.GetColor()};
    const platform::Pen oldPen = dc->SelectPen(gridPen);

    double x = 0.0;
    const int32_t shownCols = static_cast<int32_t>(paint.colWidths.size());
    for (int32_t c = 0; c + 1 < shownCols; ++c) {
        x += paint.colWidths[static_cast<size_t>(c)] * zoomX;
        const int32_t xl = Trunc32(x - 1 + left);
        if (c < GetHeaderColCount()) {
            Line(*dc, xl, top, xl, top + height);
        } else {
            dc->SelectPen(dotted);
            Line(*dc, xl, Trunc32(top + paint.headerHeight), xl, top + height);
            dc->SelectPen(gridPen);
        }
    }
    double y = 0.0;
    const int32_t shownRows = static_cast<int32_t>(paint.rowHeights.size());
    for (int32_t r = 0; r + 1 < shownRows; ++r) {
        y += paint.rowHeights[static_cast<size_t>(r)] * zoomY;
        const int32_t yl = Trunc32(y - 1 + top);
        Line(*dc, left, yl, left + width, yl);
    }
    Line(*dc, left, top, left + width - 1, top);
    Line(*dc, left, top + height - 1, left + width - 1, top + height - 1);
    Line(*dc, left, top, left, top + height - 1);
    Line(*dc, left + width - 1, top, left + width - 1, top + height - 1);

    DrawScale(dc, area, zoomX, zoomY);
    DrawBars(dc, area, zoomX, zoomY);
    const platform::Rect dataArea{Trunc32(left + paint.headerWidth), Trunc32(top + paint.headerHeight),
                                  Trunc32(left + width - m_cellWidth * zoomX), top + height};
    DrawCursorLine(dc, dataArea, zoomX, zoomY);
    dc->SelectPen(oldPen);
    dc->SetBkMode(oldMode);
}

void CNPTimeGrid::DrawScale(platform::DeviceContext* dc, const platform::Rect& area, double zoomX, double zoomY) {
    if (!dc) return;
    const PAINTSTATE& paint = GetPaintState();
    const int32_t left = area.left;
    const int32_t top = area.top;
    dc->Save();
    dc->SetBkMode(platform::BackgroundMode::Transparent);
    dc->SelectFont(controls::GetScaledLogFont(m_tprop.HeaderXTextFont, zoomX, zoomY));
    dc->SetTextColor(m_tprop.HeaderXTextColor.GetColor());
    dc->SelectPen(platform::Pen{platform::PenStyle::Solid, 1, m_tprop.ScaleColor.GetColor()});

    const int32_t hh = Trunc32(paint.headerHeight);
    int32_t yA = 0, yB = 0, yC = 0;
    if (m_tprop.ShowUpperTime) {
        yA = hh / 10;
        yB = hh / 3;
        yC = 2 * hh / 3;
    } else {
        yB = hh / 10;
        yC = 6 * hh / 10;
    }
    const int32_t yD = 9 * hh / 10;
    const int32_t yM = (yC + yD) / 2;
    const OleDate s = TruncateToUnit(m_rangeStart, m_tprop.Unit);
    platform::String lastUpper;
    const int32_t headerCols = GetHeaderColCount();
    const int32_t shown = static_cast<int32_t>(paint.colWidths.size());
    constexpr uint32_t kLabel = platform::TextFormat::kSingleLine | platform::TextFormat::kVCenter |
                                platform::TextFormat::kLeft | platform::TextFormat::kNoClip;
    double x = 0.0;
    for (int32_t c = 0; c < shown; ++c) {
        const int32_t x0 = Trunc32(x);
        const double w = paint.colWidths[static_cast<size_t>(c)] * zoomX;
        const double x1 = x + w;
        const bool last = c == shown - 1;
        if (c >= headerCols - 1 && !last) {
            const int32_t xr = Trunc32(x1 - 1 + left);
            Line(*dc, xr, top + yC, xr, top + yD);
            if (c != headerCols - 1) Line(*dc, xr, top + yD, x0 + left - 2, top + yD);
        }
        if (c >= headerCols) {
            if (!last && m_tprop.ScaleDivisions > 1) {
                for (int32_t k = 1; k < m_tprop.ScaleDivisions; ++k) {
                    const int32_t xt = Trunc32(k * w / m_tprop.ScaleDivisions + x0 - 1 + left);
                    Line(*dc, xt, top + yD, xt, top + yM);
                }
            }
            const int32_t dataCol = ViewColToDataCol(c);
            const OleDate t = TimeAtColumnOffset(s, m_tprop.Unit, dataCol * m_tprop.Interval);
            if (m_tprop.ShowUpperTime && !last) {
                platform::String upper = FormatLocal(t, m_tprop.ScaleFormatUpper);
                if (upper != lastUpper) {
                    platform::Rect r{x0 + left, top + yA, Trunc32(x1 + left), top + yB};
                    dc->DrawText(upper, r, kLabel);
                    lastUpper = upper;
                }
            }
            platform::Rect r{x0 + left, top + yB, Trunc32(x1 + left), top + yC};
            dc->DrawText(FormatLocal(t, m_tprop.ScaleFormatLower), r, kLabel);
        }
        x = x1;
    }
    dc->Restore();
}

void CNPTimeGrid::DrawCursorLine(platform::DeviceContext* dc, const platform::Rect& dataArea, double zoomX,
                                 double zoomY) {
    (void)zoomX;
    (void)zoomY;
    if (!dc || !m_tprop.ShowCursor) return;
    const int32_t style = m_tprop.CursorLineStyle >= 0 && m_tprop.CursorLineStyle <= 4 ? m_tprop.CursorLineStyle : 0;
    const platform::Pen pen{static_cast<platform::PenStyle>(style), 1, m_tprop.CursorLineColor.GetColor()};
    const platform::Pen oldPen = dc->SelectPen(pen);
    if (IsDesignMode()) {
        const int32_t x = Trunc32((dataArea.left + dataArea.right) * 0.47);
        Line(*dc, x, dataArea.top, x, dataArea.bottom);
    } else if (m_cursorTime.GetStatus() != OleDate::Status::Null) {
        const PAINTSTATE& paint = GetPaintState();
        const int32_t shown = static_cast<int32_t>(paint.colWidths.size());
        const OleDate tL = TimeAtColumnOffset(m_rangeStart, m_tprop.Unit, paint.leftCol * m_tprop.Interval);
        const OleDate tR = TimeAtColumnOffset(m_rangeStart, m_tprop.Unit,
                                              (shown - GetHeaderColCount() + paint.leftCol - 1) * m_tprop.Interval);
        // Whole seconds from a common origin, so the three are compared on one scale.
        const OleDate origin;
        const double l = static_cast<double>(grids::DaysToWholeSeconds(grids::DiffDays(origin, tL)));
        const double r = static_cast<double>(grids::DaysToWholeSeconds(grids::DiffDays(origin, tR)));
        const double cur = static_cast<double>(grids::DaysToWholeSeconds(grids::DiffDays(origin, m_cursorTime)));
        if (tL.IsValid() && tR.IsValid() && m_cursorTime.IsValid() && r != l) {
            const double ratio = (cur - l) / (r - l);
            if (ratio > 0.0 && ratio < 1.0) {
                const int32_t x = Trunc32(dataArea.left + ratio * (dataArea.right - dataArea.left) - 1);
                Line(*dc, x, dataArea.top, x, dataArea.bottom);
            }
        }
    }
    dc->SelectPen(oldPen);
}
