// The time grid's bars drawn over its cells: the rows layer by layer, the script's per-bar
// restyling, each piece placed on the time axis with its body, handles, texts and time labels,
// and the rectangles the mouse hit test uses afterwards.
// Not here: the time scale, the cursor line or the grid lines (time_grid_axis.cpp).
#include <algorithm>
#include <cmath>
#include <vector>

#include "controls/control_drawing.h"
#include "controls/in_place_edit.h"
#include "grids/timegrid/time_grid.h"
#include "platform/device_context.h"
#include "util/datetime_literal_ops.h"

using platform::OleDate;
using platform::Rect;
using platform::TextFormat;

namespace {

using controls::Edge;

// a <= b as points in time; false when either is not valid.
bool AtOrBefore(const OleDate& a, const OleDate& b) { return a.IsValid() && b.IsValid() && !grids::TimeBefore(b, a); }

// The local time in the strftime-style format.
platform::String FormatTime(const OleDate& t, std::u16string_view format) {
    if (!t.IsValid()) return platform::String(u"Invalid DateTime");
    return util::DateTimeLiteralOps::FormatFileTime(grids::LocalToUtcFileTime(t), format);
}

Rect Offset(Rect r, int32_t dx, int32_t dy) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
    return r;
}

// Horizontal placement of one bar text: the rectangle moved and the alignment flag.
uint32_t PlaceTextX(int32_t pos, int32_t w, Rect& r) {
    switch (pos) {
        case CNPTimeGrid::kPosOuterLeft:
            r = Offset(r, -w, 0);
            return TextFormat::kRight;
        case CNPTimeGrid::kPosInnerLeft:
            return TextFormat::kLeft;
        case CNPTimeGrid::kPosInnerRight:
            return TextFormat::kRight;
        case CNPTimeGrid::kPosOuterRight:
            r = Offset(r, w, 0);
            return TextFormat::kLeft;
        default:
            return TextFormat::kCenter;
    }
}

uint32_t PlaceTextY(int32_t pos, int32_t h, Rect& r) {
    switch (pos) {
        case CNPTimeGrid::kPosOuterTop:
            r = Offset(r, 0, -h);
            return TextFormat::kBottom;
        case CNPTimeGrid::kPosInnerTop:
            return TextFormat::kTop;
        case CNPTimeGrid::kPosInnerBottom:
            return TextFormat::kBottom;
        case CNPTimeGrid::kPosOuterBottom:
            r = Offset(r, 0, h);
            return TextFormat::kTop;
        default:
            return TextFormat::kVCenter;
    }
}

}  // namespace

void CNPTimeGrid::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    CNPGridControl::Draw(dc, viewRect, zoomX, zoomY);
}

void CNPTimeGrid::DrawBars(platform::DeviceContext* dc, const platform::Rect& area, double zoomX, double zoomY) {
    if (!dc) return;
    const PAINTSTATE& paint = GetPaintState();
    if (Edge(paint.paintedWidth) <= paint.headerWidth) return;  // no time column shown

    const int32_t headerCols = GetHeaderColCount();
    const OleDate windowStart = TimeAtColumnOffset(m_rangeStart, m_tprop.Unit, paint.leftCol * m_tprop.Interval);
    const OleDate windowEnd = TimeAtColumnOffset(m_rangeStart, m_tprop.Unit,
                                                 (paint.leftCol + paint.shownCols - headerCols - 1) * m_tprop.Interval);
    const double rangeLength = grids::DiffDays(m_rangeStart, m_rangeEnd);
    const double rowHeight = m_cellHeight * zoomY;

    dc->Save();
    dc->SetBkMode(platform::BackgroundMode::Opaque);
    dc->SelectFont(controls::GetScaledLogFont(m_tprop.HeaderXTextFont, zoomX, zoomY));
    dc->SetTextColor(m_tprop.HeaderXTextColor.GetColor());

    BarLayout working;
    double rowOffset = 0.0;
    for (int32_t r = 0; r < paint.shownRows; ++r) {
        const int32_t dataRow = ViewRowToDataRow(r);
        if (dataRow < 0) continue;
        const double rowTop = paint.headerHeight + rowOffset;
        rowOffset += rowHeight;
        Row* row = GetRowAt(dataRow);
        if (!row || row->Bars.empty()) continue;

        // The layers present, lowest first, so that any Layer value (negative ones too) is drawn.
        std::vector<int32_t> layers;
        for (Bar* bar : row->Bars)
            if (bar) layers.push_back(GetBarLayoutOf(*bar).Layer);
        std::sort(layers.begin(), layers.end());
        layers.erase(std::unique(layers.begin(), layers.end()), layers.end());

        bool rowChanged = false;
        for (int32_t layer : layers) {
            for (size_t i = 0; !rowChanged && i < row->Bars.size(); ++i) {
                Bar* bar = row->Bars[i];
                if (!bar) continue;
                BarLayout& resolved = GetBarLayoutOf(*bar);
                if (resolved.Layer != layer) continue;
                bar->BodyRect = Rect{};
                bar->WrapRect = Rect{};

                const bool ordered = grids::TimeBefore(bar->Start, bar->End);
                const OleDate lo = ordered ? bar->Start : bar->End;
                const OleDate hi = ordered ? bar->End : bar->Start;
                if (grids::TimeAfter(windowStart, hi) || grids::TimeBefore(windowEnd, lo) ||
                    grids::TimesEqual(lo, windowEnd))
                    continue;

                const BarLayout* layout = &resolved;
                if (m_tprop.DrawMode == 1) {
                    CopyBarLayout(working, resolved);
                    CNValue rowIndex(static_cast<double>(dataRow));
                    CNValue rowName(row->Name.view());
                    CNValue barIndex(static_cast<double>(i));
                    CNValue barName(bar->Name.view());
                    CNValue names;
                    CNValue values;
                    CallEvent(u"OnTimeGridDrawBar", {&rowIndex, &rowName, &barIndex, &barName, &names, &values});
                    // A handler may have removed rows or bars: never draw through a stale pointer.
                    if (GetRowAt(dataRow) != row || GetBarAt(dataRow, static_cast<int32_t>(i)) != bar) {
                        rowChanged = true;
                        break;
                    }
                    const uint32_t pairs = std::min(names.GetElementCount(), values.GetElementCount());
                    for (uint32_t k = 0; k < pairs; ++k) {
                        const CNValue one(*values.GetElement(k));
                        SetBarLayoutProperty(working, names.GetText(k).view(), one);
                    }
                    layout = &working;
                }

                // Height and OffsetY always come from the bar's own layout.
                const double a = (1.0 - resolved.Height) * 0.5;
                const int32_t top = Edge(rowTop + (resolved.OffsetY + a) * rowHeight);
                const int32_t bottom = Edge(rowTop + (resolved.OffsetY + 1.0 - a) * rowHeight);
                DrawBarPiece(dc, area, zoomX, zoomY, top, bottom, windowStart, windowEnd, lo, hi, *bar, *layout,
                             bar->BodyRect);
                if (m_tprop.TimeMode == kTimeModeRotary) {
                    // The part past the range end shows again at the range start.
                    DrawBarPiece(dc, area, zoomX, zoomY, top, bottom, windowStart, windowEnd,
                                 grids::AddDays(lo, -rangeLength), grids::AddDays(hi, -rangeLength), *bar, *layout,
                                 bar->WrapRect);
                }
            }
            if (rowChanged) break;
        }
    }
    dc->Restore();
}

void CNPTimeGrid::DrawBarPiece(platform::DeviceContext* dc, const platform::Rect& area, double zoomX, double zoomY,
                               int32_t top, int32_t bottom, const OleDate& windowStart, const OleDate& windowEnd,
                               const OleDate& pieceStart, const OleDate& pieceEnd, Bar& bar, const BarLayout& layout,
                               platform::Rect& pieceRect) {
    if (!dc || grids::TimeAfter(windowStart, pieceEnd) || AtOrBefore(windowEnd, pieceStart)) {
        pieceRect = Rect{};
        return;
    }
    const PAINTSTATE& paint = GetPaintState();
    const double cellWidth = m_cellWidth * zoomX;
    const double rightLimit = paint.paintedWidth - cellWidth;
    const double headerWidth = paint.headerWidth;

    int32_t left = Edge(TimeToOffset(windowStart, pieceStart, cellWidth, m_tprop.Unit, m_tprop.Interval) + headerWidth);
    int32_t right = Edge(TimeToOffset(windowStart, pieceEnd, cellWidth, m_tprop.Unit, m_tprop.Interval) + headerWidth);
    if (left < headerWidth) left = Edge(headerWidth);
    if (right > rightLimit) right = Edge(rightLimit);

    // A bar being added by the mouse shows its true width until the button is released.
    const bool adding = m_edit.Adding && m_edit.Bar == &bar;
    if (!adding && right - left < layout.MinSize * zoomX) {
        const double m = (left + right) * 0.5;
        const double h = layout.MinSize * zoomX * 0.5;
        left = Edge(m - h);
        right = Edge(m + h);
    }
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const Rect rect{left + area.left, top + area.top, right + area.left, bottom + area.top};
    pieceRect = rect;

    controls::DrawBackgroundAndBorder(
        *dc, rect, zoomX, zoomY, true, layout.Border,
        controls::CNFill{layout.Fill, layout.FillColor, layout.FillKind, layout.HatchStyle});

    const bool startShown = AtOrBefore(windowStart, pieceStart);
    const bool endShown = AtOrBefore(pieceEnd, windowEnd);

    if (m_tprop.ShowTracker && &bar == m_selectedBar) {
        const platform::Pen oldPen = dc->SelectPen(platform::Pen{platform::PenStyle::Solid, 1, 0xFFFFFFu});
        const platform::Brush oldBrush = dc->SelectBrush(platform::Brush{0x000000u});
        const double scale = std::min(zoomX, zoomY);
        Rect handle;
        if (startShown) {
            GetBarHandleRect(bar, handle, 1, scale);
            dc->Rectangle(handle);
        }
        if (endShown) {
            GetBarHandleRect(bar, handle, 2, scale);
            dc->Rectangle(handle);
        }
        dc->SelectBrush(oldBrush);
        dc->SelectPen(oldPen);
    }

    if (!bar.Texts.empty()) {
        const platform::BackgroundMode oldMode = dc->SetBkMode(platform::BackgroundMode::Transparent);
        const platform::FontRecord oldFont = dc->SelectFont(controls::GetScaledLogFont(layout.TimeFont, zoomX, zoomY));
        for (const CText* text : bar.Texts) {
            if (!text) continue;
            const uint32_t oldColor = dc->SetTextColor(text->TextColor.GetColor());
            Rect r = rect;
            const int32_t w = static_cast<int32_t>(rect.Width()) + 1;
            const int32_t h = static_cast<int32_t>(rect.Height()) + 1;
            uint32_t flags = TextFormat::kSingleLine | TextFormat::kNoClip;
            flags |= PlaceTextX(text->PosX, w, r);
            flags |= PlaceTextY(text->PosY, h, r);
            dc->DrawText(text->Text.view(), r, flags);
            dc->SetTextColor(oldColor);
        }
        dc->SelectFont(oldFont);
        dc->SetBkMode(oldMode);
    }

    if (layout.TimeType == 0) return;
    const bool exactSame = pieceStart.GetStatus() == pieceEnd.GetStatus() && pieceStart.GetDays() == pieceEnd.GetDays();
    const bool showStart = startShown && (layout.TimeType == 1 || layout.TimeType == 3);
    const bool showEnd = endShown && (layout.TimeType == 2 || layout.TimeType == 3) && !exactSame;
    if (!showStart && !showEnd) return;

    const int32_t h = static_cast<int32_t>(rect.Height()) + 1;
    Rect startRect;
    Rect endRect;
    uint32_t startV = 0;
    uint32_t endV = 0;
    switch (layout.TimePos) {
        case 0:
            startRect = endRect = Offset(rect, 0, -h);
            startV = endV = TextFormat::kBottom;
            break;
        case 1:
            startRect = Offset(rect, 1, 0);
            endRect = Offset(rect, -1, 0);
            startV = endV = TextFormat::kVCenter;
            break;
        case 2:
            startRect = endRect = Offset(rect, 0, h);
            startV = endV = TextFormat::kTop;
            break;
        case 3:
            startRect = Offset(rect, 0, -h);
            endRect = Offset(rect, 0, h);
            startV = TextFormat::kBottom;
            endV = TextFormat::kTop;
            break;
        default:
            return;
    }
    const platform::BackgroundMode oldMode = dc->SetBkMode(platform::BackgroundMode::Transparent);
    const uint32_t oldColor = dc->SetTextColor(layout.TimeColor.GetColor());
    const platform::FontRecord oldFont = dc->SelectFont(controls::GetScaledLogFont(layout.TimeFont, zoomX, zoomY));
    constexpr uint32_t kLine = TextFormat::kSingleLine | TextFormat::kNoClip;
    const auto label = [&](const OleDate& t, Rect r, uint32_t vertical, uint32_t narrowAlign) {
        const platform::String text = FormatTime(t, layout.TimeFormat.view());
        Rect measured = r;
        dc->DrawText(text.view(), measured, kLine | TextFormat::kCalcRect);
        const uint32_t align = measured.Width() < r.Width() ? narrowAlign : TextFormat::kCenter;
        dc->DrawText(text.view(), r, kLine | vertical | align);
    };
    if (showStart) label(pieceStart, startRect, startV, TextFormat::kLeft);
    if (showEnd) label(pieceEnd, endRect, endV, TextFormat::kRight);
    dc->SelectFont(oldFont);
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
}

void CNPTimeGrid::GetBarHandleRect(const Bar& bar, platform::Rect& rect, int32_t which, double scale) const {
    if (which != 1 && which != 2) {
        rect = Rect{};
        return;
    }
    const int32_t r = Edge(std::max(1.0, scale * 4.0));
    const int32_t cy = static_cast<int32_t>((int64_t{bar.BodyRect.top} + bar.BodyRect.bottom) / 2);
    int32_t x = bar.BodyRect.left;
    if (which == 2) x = bar.WrapRect == Rect{} ? bar.BodyRect.right : bar.WrapRect.right;
    rect = Rect{x - r, cy - r, x + r, cy + r};
}
