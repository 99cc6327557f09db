// The time grid's mouse and keyboard editing: hit testing bars and handles, selecting, moving,
// stretching and adding bars with the mouse, the Delete and Ctrl clipboard keys, the bar events
// with their arguments, and the grid events the time grid replaces or silences.
// Not here: where bars are drawn (time_grid_draw.cpp) or the script methods (time_grid_methods.cpp).
#include <algorithm>
#include <cmath>

#include "controls/control_drawing.h"
#include "grids/timegrid/time_grid.h"
#include "platform/key_codes.h"

using platform::OleDate;
using platform::Rect;

namespace {

bool Inside(const Rect& r, int32_t x, int32_t y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace

// ---- Hit testing

int32_t CNPTimeGrid::HitTestHandles(const Bar& bar, const platform::Point& point, double scale) const {
    for (int32_t which = 1; which <= 2; ++which) {
        Rect handle;
        GetBarHandleRect(bar, handle, which, scale);
        if (Inside(handle, point.x, point.y)) return which;
    }
    return 0;
}

bool CNPTimeGrid::HitTestBar(int32_t x, int32_t y, int32_t& kind, Bar*& bar, int32_t& rowIndex, int32_t& barIndex) {
    const PAINTSTATE& paint = GetPaintState();
    const int32_t first = paint.topRow;
    const int32_t count = paint.shownRows - GetHeaderRowCount();
    if (first < 0 || count <= 0 || static_cast<int64_t>(m_rows.size()) < int64_t{first} + count) return false;
    const double scale = std::min(paint.zoomX, paint.zoomY);
    for (int32_t r = first; r < first + count; ++r) {
        Row* row = m_rows[static_cast<size_t>(r)];
        if (!row) continue;
        for (int32_t i = static_cast<int32_t>(row->Bars.size()) - 1; i >= 0; --i) {
            Bar* candidate = row->Bars[static_cast<size_t>(i)];
            if (!candidate || !GetBarLayoutOf(*candidate).Selectable || candidate->BodyRect == Rect{}) continue;
            // The first bar whose height misses the point ends the search of its row.
            if (y < candidate->BodyRect.top || y > candidate->BodyRect.bottom) break;
            int32_t found = 0;
            if (candidate == m_selectedBar) {
                const int32_t handle = HitTestHandles(*candidate, platform::Point{x, y}, scale);
                if (handle != 0) found = handle + 1;
            }
            if (found == 0 && (Inside(candidate->BodyRect, x, y) || Inside(candidate->WrapRect, x, y))) found = 1;
            if (found != 0) {
                kind = found;
                bar = candidate;
                rowIndex = r;
                barIndex = i;
                return true;
            }
        }
    }
    return false;
}

// ---- Edit state

namespace {

void ResetEdit(CNPTimeGrid::EditState& edit) {
    edit.Mode = 0;
    edit.Bar = nullptr;
    edit.LastDx = 0;
    edit.Adding = 0;
    edit.RowIndex = -1;
    edit.BarIndex = -1;
}

}  // namespace

void CNPTimeGrid::NormaliseBar(Bar& bar) {
    for (Rect* r : {&bar.BodyRect, &bar.WrapRect}) {
        if (r->left > r->right) std::swap(r->left, r->right);
        if (r->top > r->bottom) std::swap(r->top, r->bottom);
    }
    if (grids::TimeAfter(bar.Start, bar.End)) std::swap(bar.Start, bar.End);
}

void CNPTimeGrid::KeepBarInRange(Bar& bar) {
    if (m_tprop.TimeMode != kTimeModeRotary) return;
    const double range = grids::DiffDays(m_rangeStart, m_rangeEnd);
    if (std::isnan(range)) return;
    const double length = grids::DiffDays(bar.Start, bar.End);
    if (!std::isnan(length) && range < length) bar.End = grids::AddDays(bar.Start, range);
    if (grids::TimeBefore(bar.Start, m_rangeStart)) {
        bar.Start = grids::AddDays(bar.Start, range);
        bar.End = grids::AddDays(bar.End, range);
    } else if (grids::TimeAfter(bar.Start, m_rangeEnd)) {
        bar.Start = grids::AddDays(bar.Start, -range);
        bar.End = grids::AddDays(bar.End, -range);
    }
}

void CNPTimeGrid::EndBarEdit() {
    if (m_edit.Mode == 0) return;
    Bar* bar = m_edit.Bar;
    int32_t barIndex = -1;
    const int32_t rowIndex = bar ? FindBarRowAndIndex(bar, barIndex) : -1;
    const EditState edit = m_edit;
    if (rowIndex >= 0) {
        NormaliseBar(*bar);
        if (edit.Adding) {
            FireBarEvent(u"OnEditorBarAdd", bar, rowIndex, barIndex, u"mouse");
            // The handler may have removed the bar: select it only while it is still there.
            int32_t index = -1;
            const int32_t row = FindBarRowAndIndex(bar, index);
            if ((m_tprop.AllowMove || m_tprop.AllowResize) && row >= 0) SelectBar(bar, row, index);
            Invalidate(0);
        } else {
            if (!grids::TimesEqual(bar->Start, edit.Start) || !grids::TimesEqual(bar->End, edit.End))
                MoveBar(bar, rowIndex, barIndex, edit.Start, edit.End);
            int32_t index = -1;
            const int32_t row = FindBarRowAndIndex(bar, index);
            if (row >= 0) FireBarEvent(u"OnEditorBarMouseUp", bar, row, index);
        }
    }
    ResetEdit(m_edit);
    ReleaseMouseCapture();
}

// ---- Mouse

void CNPTimeGrid::OnMouseMove(uint32_t flags, int32_t x, int32_t y) {
    const int32_t mode = m_edit.Mode;
    if (mode == 0) {
        int32_t kind = 0, rowIndex = -1, barIndex = -1;
        Bar* bar = nullptr;
        if (!HitTestBar(x, y, kind, bar, rowIndex, barIndex)) {
            CNPGridControl::OnMouseMove(flags, x, y);
            return;
        }
        if (kind == 1 && m_tprop.AllowMove) SetGridCursor(4);
        if ((kind == 2 || kind == 3) && m_tprop.AllowResize) SetGridCursor(2);
        return;
    }
    if (mode == 4) {
        CNPGridControl::OnMouseMove(flags, x, y);
        return;
    }
    // A handler may have removed the bar being dragged: end the drag instead of following it.
    int32_t barIndex = -1;
    if (!m_edit.Bar || FindBarRowAndIndex(m_edit.Bar, barIndex) < 0) {
        ResetEdit(m_edit);
        ReleaseMouseCapture();
        CNPGridControl::OnMouseMove(flags, x, y);
        return;
    }
    const int32_t cursor = mode == 1 ? 4 : 2;
    const int32_t dx = x - m_edit.PressX;
    if (dx != m_edit.LastDx) {
        Bar& bar = *m_edit.Bar;
        const double w = m_cellWidth * GetPaintState().zoomX;
        if (mode == 1 || mode == 2) bar.Start = OffsetToTime(m_edit.Start, dx, w, m_tprop.Unit, m_tprop.Interval);
        if (mode == 1 || mode == 3) bar.End = OffsetToTime(m_edit.End, dx, w, m_tprop.Unit, m_tprop.Interval);
        m_edit.LastDx = dx;
        KeepBarInRange(bar);
        Invalidate(0);
    }
    SetGridCursor(cursor);
}

void CNPTimeGrid::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    int32_t kind = 0, rowIndex = -1, barIndex = -1;
    Bar* bar = nullptr;
    const bool hit = HitTestBar(x, y, kind, bar, rowIndex, barIndex);
    if (hit) {
        if (kind == 1) {
            SelectBar(bar, rowIndex, barIndex);
            FireBarEvent(u"OnEditorBarMouseDown", bar, rowIndex, barIndex);
        }
        // The handlers may have removed the bar: no edit starts on a bar that is gone.
        const bool alive = GetBarAt(rowIndex, barIndex) == bar;
        if (alive && ((kind == 1 && m_tprop.AllowMove) || ((kind == 2 || kind == 3) && m_tprop.AllowResize))) {
            m_edit.Mode = kind;
            m_edit.Bar = bar;
            m_edit.Adding = 0;
            m_edit.RowIndex = rowIndex;
            m_edit.BarIndex = barIndex;
            m_edit.Start = bar->Start;
            m_edit.End = bar->End;
            m_edit.PressX = x;
            m_edit.PressY = y;
            m_edit.LastDx = 0;
        }
    } else {
        SelectBar(nullptr, -1, -1);
    }

    CNPGridControl::OnLButtonDown(flags, x, y);

    const int32_t cursorRow = GetCursorRow() < 0 ? -1 : DisplayRowToRow(GetCursorRow());
    if (m_tprop.AllowAdd && !hit && m_edit.Mode == 0 && cursorRow >= 0) {
        const PAINTSTATE& paint = GetPaintState();
        const Rect area = GetBarArea();
        const double rx = x - area.left;
        const double ry = y - area.top;
        if (rx > paint.headerWidth && rx - paint.headerWidth < paint.dataWidth && ry > paint.headerHeight &&
            ry - paint.headerHeight < paint.dataHeight) {
            const OleDate t0 = TimeAtColumnOffset(m_rangeStart, m_tprop.Unit, m_tprop.Interval * paint.leftCol);
            const OleDate t = OffsetToTime(t0, controls::Edge(rx - paint.headerWidth), m_cellWidth * paint.zoomX,
                                           m_tprop.Unit, m_tprop.Interval);
            if (AddBar(cursorRow, u"", t, t, m_tprop.DefaultAddBarLayout.view())) {
                Row* row = GetRowAt(cursorRow);
                m_edit.Mode = m_tprop.AllowAddBarType == 1 ? 4 : 3;
                m_edit.PressX = x;
                m_edit.PressY = y;
                m_edit.Adding = 1;
                m_edit.Bar = row->Bars.back();
                m_edit.RowIndex = cursorRow;
                m_edit.BarIndex = static_cast<int32_t>(row->Bars.size()) - 1;
                m_edit.Start = t;
                m_edit.End = t;
                m_edit.LastDx = 0;
            }
        }
    }
    if (m_edit.Mode != 0) SetMouseCapture();
}

void CNPTimeGrid::OnLButtonUp(uint32_t flags, int32_t x, int32_t y) {
    EndBarEdit();
    CNPGridControl::OnLButtonUp(flags, x, y);
}

void CNPTimeGrid::OnLButtonDblClk(uint32_t flags, int32_t x, int32_t y) {
    EndBarEdit();
    int32_t kind = 0, rowIndex = -1, barIndex = -1;
    Bar* bar = nullptr;
    if (HitTestBar(x, y, kind, bar, rowIndex, barIndex) && kind == 1)
        FireBarEvent(u"OnEditorBarMouseDblClick", bar, rowIndex, barIndex);
    CNPGridControl::OnLButtonDblClk(flags, x, y);
}

platform::Rect CNPTimeGrid::GetBarArea() const {
    // The rectangle the cells (and so the bars) are drawn from; the flat border's line belongs
    // to the cells, as the grid's drawing has it.
    Rect area = m_innerRect;
    const PROPERTY& p = GetGridProperty();
    if (p.Border.border && p.Border.borderStyle.GetValue() == 0) {
        area.left -= 1;
        area.top -= 1;
    }
    return area;
}

// ---- Keys

void CNPTimeGrid::OnKeyDown(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) {
    (void)repeatCount;
    (void)flags;
    const int32_t key = static_cast<int32_t>(keyCode);
    if ((GetKeyFlag() & kKeyFlagCtrl) != 0) {
        if (key == 'C' || key == 'c') {
            CopyBars();
        } else if (key == 'V' || key == 'v') {
            PasteBars();
            Invalidate(0);
        } else if (key == 'X' || key == 'x') {
            CutBars();
            Invalidate(0);
        }
        return;
    }
    if (key == platform::vk::kDelete && m_tprop.AllowDel && DelSelectedBar()) Invalidate(0);
}

// ---- Grid events replaced or silenced

void CNPTimeGrid::FireCursorChanged() {
    FireSelectRowChanged(GetCursorRow() < 0 ? -1 : DisplayRowToRow(GetCursorRow()));
}
void CNPTimeGrid::FireSelectChanged() {}
void CNPTimeGrid::FireGridMouseDown(int32_t, std::u16string_view, int32_t, int32_t) {}
void CNPTimeGrid::FireGridMouseUp(int32_t, std::u16string_view, int32_t, int32_t) {}
void CNPTimeGrid::FireGridMouseDblClick(int32_t, std::u16string_view, int32_t, int32_t) {}

void CNPTimeGrid::OnColWidthChanged(int32_t col, int32_t width) {
    if (col >= 0) SetCellWidth(width);
}

void CNPTimeGrid::OnRowHeightChanged(int32_t row, int32_t height) {
    if (row >= 0) SetCellHeight(height);
}

// ---- Selection, events, deletion

void CNPTimeGrid::SelectBar(Bar* bar, int32_t rowIndex, int32_t barIndex) {
    if (bar && !GetBarLayoutOf(*bar).Selectable) return;
    if (bar == m_selectedBar) return;
    m_selectedBar = bar;
    m_selectedRowIndex = rowIndex;
    m_selectedBarIndex = barIndex;
    FireBarEvent(u"OnSelectBarChanged", bar, rowIndex, barIndex);
    Invalidate(0);
}

void CNPTimeGrid::FireBarEvent(std::u16string_view eventName, Bar* bar, int32_t rowIndex, int32_t barIndex,
                               const char16_t* way) {
    const bool none = !bar || rowIndex == -1 || barIndex == -1;
    const Row* row = none ? nullptr : GetRowAt(rowIndex);
    CNValue wayValue(none || !way ? u"" : way);
    CNValue rowIndexValue(static_cast<double>(none ? -1 : rowIndex));
    CNValue rowName(row ? row->Name.view() : std::u16string_view());
    CNValue barIndexValue(static_cast<double>(none ? -1 : barIndex));
    CNValue barName(none ? std::u16string_view() : bar->Name.view());
    CNValue start;
    CNValue end;
    if (none) {
        if (m_tprop.TimeMode == kTimeModeRotary) {
            start.AssignBool(0);
            end.AssignBool(0);
        } else {
            start.AssignTime(0);
            end.AssignTime(0);
        }
    } else {
        TimeToValue(bar->Start, start);
        TimeToValue(bar->End, end);
    }
    if (eventName == u"OnEditorBarAdd") {
        CallEvent(eventName, {&wayValue, &rowIndexValue, &rowName, &barIndexValue, &barName, &start, &end});
    } else {
        CallEvent(eventName, {&rowIndexValue, &rowName, &barIndexValue, &barName, &start, &end});
    }
}

void CNPTimeGrid::FireSelectRowChanged(int32_t rowIndex) {
    if (rowIndex == -1) return;
    const Row* row = GetRowAt(rowIndex);
    CNValue index(static_cast<double>(rowIndex));
    CNValue name(row ? row->Name.view() : std::u16string_view());
    CallEvent(u"OnSelectRowChanged", {&index, &name});
}

void CNPTimeGrid::MoveBar(Bar* bar, int32_t rowIndex, int32_t barIndex, const OleDate& oldStart,
                          const OleDate& oldEnd) {
    if (!bar) return;
    const Row* row = GetRowAt(rowIndex);
    CNValue rowIndexValue(static_cast<double>(rowIndex));
    CNValue rowName(row ? row->Name.view() : std::u16string_view());
    CNValue barIndexValue(static_cast<double>(barIndex));
    CNValue barName(bar->Name.view());
    CNValue oldStartValue, oldEndValue, newStartValue, newEndValue;
    TimeToValue(oldStart, oldStartValue);
    TimeToValue(oldEnd, oldEndValue);
    TimeToValue(bar->Start, newStartValue);
    TimeToValue(bar->End, newEndValue);
    CallEvent(u"OnEditorBarMove", {&rowIndexValue, &rowName, &barIndexValue, &barName, &oldStartValue, &oldEndValue,
                                   &newStartValue, &newEndValue});
}

bool CNPTimeGrid::DeleteBar(Bar* bar, int32_t rowIndex, int32_t barIndex) {
    if (!bar) return false;
    const Row* row = GetRowAt(rowIndex);
    CNValue cancel;
    CNValue rowIndexValue(static_cast<double>(rowIndex));
    CNValue rowName(row ? row->Name.view() : std::u16string_view());
    CNValue barIndexValue(static_cast<double>(barIndex));
    CNValue barName(bar->Name.view());
    CNValue start, end;
    TimeToValue(bar->Start, start);
    TimeToValue(bar->End, end);
    CallEvent(u"OnEditorBarDel", {&cancel, &rowIndexValue, &rowName, &barIndexValue, &barName, &start, &end});
    return !(cancel.GetElementCount() >= 1 && cancel.GetBool(0));
}

bool CNPTimeGrid::DelSelectedBar() {
    Bar* bar = m_selectedBar;
    if (!bar) return false;
    int32_t barIndex = -1;
    const int32_t rowIndex = FindBarRowAndIndex(bar, barIndex);
    if (rowIndex < 0) return false;
    Row* row = GetRowAt(rowIndex);
    const size_t before = row->Bars.size();
    if (!DeleteBar(bar, rowIndex, barIndex)) return false;
    // The handler may have changed the row: delete only what it still holds where it was.
    if (GetRowAt(rowIndex) != row || row->Bars.size() != before || GetBarAt(rowIndex, barIndex) != bar) return false;
    ForgetEditedBar(bar);
    row->Bars.DeleteAt(barIndex);
    SelectBar(nullptr, -1, -1);
    return true;
}

void CNPTimeGrid::ForgetEditedBar(const Bar* bar) {
    if (!bar || m_edit.Bar != bar) return;
    ResetEdit(m_edit);
    ReleaseMouseCapture();
}
