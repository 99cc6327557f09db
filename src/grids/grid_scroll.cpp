// The grid's scroll positions: the scroll-bar notifications, the top row and left column, the
// last visible lines and paging, and the drag auto-scroll with its process-wide timer table.
// Not here: the drag that starts the auto-scroll (grid_mouse.cpp) or the bars' layout (drawing).
#include "grids/grid_object.h"

#include <algorithm>
#include <cmath>

#include "controls/scroll_control.h"
#include "grids/cell_store.h"
#include "grids/grid_scroll_timer.h"
#include "platform/scroll_codes.h"

namespace {

// The drag auto-scroll steps this often.
constexpr uint32_t kAutoScrollIntervalMs = 200;

}  // namespace

// ---- The timer table

CNPTimer& CNPTimer::Instance() {
    static CNPTimer table;
    return table;
}

CNPTimer::~CNPTimer() = default;

int32_t CNPTimer::StartTimer(CNPGridObject* grid, uint32_t intervalMs) {
    if (!grid) return 0;
    const int32_t id = m_nextId++;
    if (m_nextId <= 0) m_nextId = 1;
    auto timer = std::make_unique<platform::IntervalTimer>();
    if (!timer->Start(intervalMs, [this, id] { OnTimer(id); })) return 0;
    m_timers[id] = Entry{grid, std::move(timer)};
    return id;
}

void CNPTimer::StopTimer(int32_t id) {
    auto found = m_timers.find(id);
    if (found == m_timers.end()) return;
    // Out of the table first: a step that is running finds no grid any more.
    std::unique_ptr<platform::IntervalTimer> timer = std::move(found->second.timer);
    m_timers.erase(found);
    if (timer) timer->Stop();
}

void CNPTimer::StopTimersOf(const CNPGridObject* grid) {
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        if (it->second.grid == grid) {
            std::unique_ptr<platform::IntervalTimer> timer = std::move(it->second.timer);
            it = m_timers.erase(it);
            if (timer) timer->Stop();
        } else {
            ++it;
        }
    }
}

CNPGridObject* CNPTimer::FindGrid(int32_t id) const {
    auto found = m_timers.find(id);
    return found == m_timers.end() ? nullptr : found->second.grid;
}

void CNPTimer::OnTimer(int32_t id) {
    if (CNPGridObject* grid = FindGrid(id)) grid->OnDragAutoScroll(id);
}

CNPGridObject::AutoScrollGuard::~AutoScrollGuard() { CNPTimer::Instance().StopTimersOf(grid); }

// ---- Drag auto-scroll

bool CNPGridObject::StartAutoScroll() {
    if (m_drag.autoScrollRunning) return true;
    const int32_t id = CNPTimer::Instance().StartTimer(this, kAutoScrollIntervalMs);
    if (id == 0) return false;
    m_drag.autoScrollTimer = id;
    m_drag.autoScrollRunning = 1;
    return true;
}

void CNPGridObject::StopAutoScroll() {
    if (!m_drag.autoScrollRunning) return;
    CNPTimer::Instance().StopTimer(m_drag.autoScrollTimer);
    m_drag.autoScrollTimer = 0;
    m_drag.autoScrollRunning = 0;
}

void CNPGridObject::OnDragAutoScroll(int32_t /*argument*/) {
    const int32_t direction = m_drag.autoScrollDirection;
    const int32_t lastCol = GetDisplayColCount() - 1;
    const int32_t lastRow = GetDisplayRowCount() - 1;
    bool moved = false;
    if ((direction & 2) && m_paint.leftCol < lastCol) {
        SetLeftCol(m_paint.leftCol + 1);
        moved = true;
    }
    if ((direction & 8) && m_paint.topRow < lastRow) {
        SetTopRow(m_paint.topRow + 1);
        moved = true;
    }
    if ((direction & 16) && m_paint.topRow > 0) {
        SetTopRow(m_paint.topRow - 1);
        moved = true;
    }
    if ((direction & 4) && m_paint.leftCol > 0) {
        SetLeftCol(m_paint.leftCol - 1);
        moved = true;
    }
    if (!moved) {
        StopAutoScroll();
        m_drag.autoScrollDirection = 0;
    }
    Invalidate(0);
}

// ---- Scroll positions

void CNPGridObject::SetTopRow(int32_t row) {
    const int32_t rows = GetDisplayRowCount();
    if ((row >= 0 && row < rows) || (row == 0 && rows <= 0)) {
        m_paint.topRow = row;
        if (m_vScrollBar) m_vScrollBar->SetValue(row);
    }
}

void CNPGridObject::SetLeftCol(int32_t col) {
    const int32_t cols = GetDisplayColCount();
    if ((col >= 0 && col < cols) || (col == 0 && cols <= 0)) {
        m_paint.leftCol = col;
        if (m_hScrollBar) m_hScrollBar->SetValue(col);
    }
}

int32_t CNPGridObject::GetLastVisibleCol(bool& cutOff) const {
    const int32_t width = m_innerRect.Width();
    int32_t count = 0;
    double edge = 0.0;
    ColAtX(width, m_paint.zoomX, count, edge);
    cutOff = edge > width;
    return m_paint.leftCol - m_headerCols + count - 1;
}

int32_t CNPGridObject::GetLastVisibleRow(bool& cutOff) const {
    const int32_t height = m_innerRect.Height();
    int32_t count = 0;
    double edge = 0.0;
    RowAtY(height, m_paint.zoomY, count, edge);
    cutOff = edge > height;
    return m_paint.topRow - m_headerRows + count - 1;
}

int32_t CNPGridObject::GetLeftColToShowCol(int32_t col) const {
    const int32_t available = std::max(0, static_cast<int32_t>(m_innerRect.Width() - m_paint.headerWidth));
    int32_t sum = 0;
    for (int32_t c = std::min(col, GetDisplayColCount() - 1); c >= 0; --c) {
        const CCellColInfo* info = GetColInfo(DisplayColToCol(c));
        sum = static_cast<int32_t>(sum + (info ? info->m_size : 0.0) * m_paint.zoomX);
        if (sum == available) return c;
        if (sum > available) return c + 1;
    }
    return 0;
}

int32_t CNPGridObject::GetTopRowToShowRow(int32_t row) const {
    const int32_t available = std::max(0, static_cast<int32_t>(m_innerRect.Height() - m_paint.headerHeight));
    int32_t sum = 0;
    for (int32_t r = std::min(row, GetDisplayRowCount() - 1); r >= 0; --r) {
        const CCellRowInfo* info = GetRowInfo(DisplayRowToRow(r));
        sum = static_cast<int32_t>(sum + (info ? info->m_size : 0.0) * m_paint.zoomY);
        if (sum == available) return r;
        if (sum > available) return r + 1;
    }
    return 0;
}

void CNPGridObject::OnHScroll(int32_t code, float value) {
    if (!m_hScrollBar) return;
    const int32_t last = GetDisplayColCount() - 1;
    const int32_t left = m_paint.leftCol;
    switch (code) {
        case platform::sb::kLineUp:
            if (left > 0) SetLeftCol(left - 1);
            break;
        case platform::sb::kLineDown:
            if (left < last) SetLeftCol(left + 1);
            break;
        case platform::sb::kPageUp:
            SetLeftCol(GetLeftColToShowCol(left - 1));
            break;
        case platform::sb::kPageDown: {
            bool cutOff = false;
            int32_t shown = GetLastVisibleCol(cutOff);
            if (!cutOff) ++shown;
            SetLeftCol(std::clamp(shown, 0, std::max(last, 0)));
            break;
        }
        case platform::sb::kThumbPosition:
            break;
        case platform::sb::kThumbTrack:
            SetLeftCol(CNPScrollControl::SaturatingTrunc(value));
            break;
        case platform::sb::kTop:
            SetLeftCol(0);
            m_hScrollBar->SetValue(m_hScrollBar->GetScrollProperty().Min);
            break;
        case platform::sb::kBottom:
            SetLeftCol(last);
            m_hScrollBar->SetValue(CNPScrollControl::SaturatingTrunc(m_hScrollBar->GetScrollProperty().Max));
            break;
        default:
            break;
    }
}

void CNPGridObject::OnVScroll(int32_t code, float value) {
    if (!m_vScrollBar) return;
    const int32_t last = GetDisplayRowCount() - 1;
    const int32_t top = m_paint.topRow;
    switch (code) {
        case platform::sb::kLineUp:
            if (top > 0) SetTopRow(top - 1);
            break;
        case platform::sb::kLineDown:
            if (top < last) SetTopRow(top + 1);
            break;
        case platform::sb::kPageUp:
            SetTopRow(GetTopRowToShowRow(top - 1));
            break;
        case platform::sb::kPageDown: {
            bool cutOff = false;
            int32_t shown = GetLastVisibleRow(cutOff);
            if (!cutOff) ++shown;
            SetTopRow(std::clamp(shown, 0, std::max(last, 0)));
            break;
        }
        case platform::sb::kThumbPosition:
            break;
        case platform::sb::kThumbTrack:
            SetTopRow(CNPScrollControl::SaturatingTrunc(value));
            break;
        case platform::sb::kTop:
            SetTopRow(0);
            m_vScrollBar->SetValue(m_vScrollBar->GetScrollProperty().Min);
            break;
        case platform::sb::kBottom:
            SetTopRow(last);
            m_vScrollBar->SetValue(CNPScrollControl::SaturatingTrunc(m_vScrollBar->GetScrollProperty().Max));
            break;
        default:
            break;
    }
}
