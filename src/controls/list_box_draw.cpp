// CNPListBox drawing and input: the row layout, the vertical bar's setting, rows with their
// highlight and grid lines, the row under a point, scrolling by command, mouse and keys.
// Not here: properties and rows (list_box.cpp), script methods (list_box_methods.cpp).
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/ref_count.h"
#include "controls/control_drawing.h"
#include "controls/in_place_edit.h"
#include "controls/list_box.h"
#include "platform/device_context.h"
#include "platform/key_codes.h"
#include "util/global.h"

namespace {

using platform::Rect;

// The edge of row slot k of v in the content height: trunc(top + k * height / v).
int32_t SlotEdge(const Rect& content, int64_t k, int32_t v) {
    const double edge = content.top + static_cast<double>(k) * static_cast<double>(content.Height()) / v;
    return static_cast<int32_t>(std::clamp(std::trunc(edge), -2147483648.0, 2147483647.0));
}

int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void CNPListBox::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (!dc) return;
    base::ScopedRef hold(this);
    const bool enabled = IsImageEnabledInTree();
    const Rect inner = controls::DrawBackgroundAndBorder(
        *dc, viewRect, zoomX, zoomY, enabled, m_prop.Border,
        controls::MakeFill(m_prop.Fill.fill, m_prop.Fill.fillColor, m_prop.Fill.fillStyle));
    if (inner.IsEmpty()) return;
    ShowHScrollBar(false);
    ShowVScrollBar(m_prop.VerticalScroll != 0);

    if (m_prop.AdjustVisibleRows) {
        const int32_t lineHeight = controls::GetLineHeight(*dc, m_prop.TextFont, inner, zoomX, zoomY);
        const int64_t spacing = static_cast<int64_t>(CQGlobal::RoundHalfAway(m_prop.RowSpacing * zoomY));
        const int64_t rowHeight = int64_t{lineHeight} + spacing;
        const int64_t rows = rowHeight > 0 ? inner.Height() / rowHeight : 0;
        m_visibleRowCount = rows > 0 ? Clamp32(rows) : 1;
    } else {
        m_visibleRowCount = m_prop.VisibleRows;
    }

    if (CNPVScrollControl* bar = GetVScrollBar()) {
        const int32_t n = GetRowCount();
        const int32_t v = m_visibleRowCount;
        const int32_t t = m_topRow;
        CNPScrollControl::RANGE range;
        range.Min = 0;
        range.LargeChange = v;
        range.SmallChange = 1;
        if (n > v) {
            range.Max = static_cast<float>(int64_t{n} - v);
            range.PageSize = static_cast<double>(v) / n;
            bar->SetRangeAndPage(range);
            bar->SetValue(t);
            bar->SetEnabled(true);
        } else if (t > 0) {
            range.Max = static_cast<float>(t);
            range.PageSize = n > 0 ? static_cast<double>(int64_t{n} - t) / n : 0.0;
            bar->SetRangeAndPage(range);
            bar->SetValue(t);
            bar->SetEnabled(true);
        } else {
            bar->SetEnabled(false);
        }
    }
    CNPScrollableObject::Draw(dc, inner, zoomX, zoomY);

    const Rect content = GetInnerRect();
    const int32_t v = m_visibleRowCount;
    const uint32_t flags = platform::TextFormat::kSingleLine | platform::TextFormat::kVCenter |
                           platform::TextFormat::kNoPrefix | controls::AlignXFlag(m_prop.TextAlign);
    const bool highlight = m_prop.SelectArea == kSelectRow && (m_prop.SelectHold || (GetState() & kStateFocusIn));
    for (int32_t i = 0; i < v && int64_t{m_topRow} + i < GetRowCount(); ++i) {
        const int32_t index = m_topRow + i;
        if (index < 0) continue;
        const Rect row{content.left, SlotEdge(content, i, v), content.right, SlotEdge(content, int64_t{i} + 1, v)};
        if (highlight && index == m_selectedIndex) dc->FillRect(row, m_prop.SelectColor.GetColor());
        Rect textRect = row;
        textRect.left = Clamp32(static_cast<int64_t>(std::trunc(row.left + m_prop.Padding.left * zoomX)));
        textRect.right = Clamp32(static_cast<int64_t>(std::trunc(row.right - m_prop.Padding.right * zoomX)));
        controls::DrawTextLine(*dc, textRect, zoomX, zoomY, enabled, m_rows[static_cast<size_t>(index)].Text.view(),
                               m_prop.TextColor.GetColor(), m_prop.TextFont, flags);
    }

    if (m_prop.GridLine && v > 1) {
        dc->Save();
        dc->SelectPen(platform::Pen{platform::PenStyle::Solid, 1, m_prop.GridLineColor.GetColor()});
        for (int32_t k = 1; k < v; ++k) {
            const int32_t y = SlotEdge(content, k, v);
            dc->MoveTo(content.left, y);
            dc->LineTo(content.right, y);
        }
        dc->Restore();
    }
}

int32_t CNPListBox::RowFromPoint(int32_t x, int32_t y) const {
    const Rect& c = m_innerRect;
    // A count below one has no row slots (the division would give negative rows).
    if (x < c.left || x >= c.right || y < c.top || y >= c.bottom || m_visibleRowCount <= 0) return -1;
    const double slot = static_cast<double>(c.Height()) / m_visibleRowCount;
    const double r = std::trunc((y - c.top) / slot + m_topRow);
    return r >= 0 && r < GetRowCount() ? static_cast<int32_t>(r) : -1;
}

bool CNPListBox::ScrollTo(std::u16string_view command, int32_t n) {
    if (m_rows.empty()) return false;
    const platform::String c(command);
    const int64_t t = m_topRow;
    const int64_t v = m_visibleRowCount;
    int64_t next = 0;
    if (c.EqualsNoCase(u"index")) {
        next = n;
    } else if (c.EqualsNoCase(u"inc")) {
        next = t + n;
    } else if (c.EqualsNoCase(u"pageup")) {
        next = t - v;
    } else if (c.EqualsNoCase(u"pageup_half")) {
        next = t - v / 2;
    } else if (c.EqualsNoCase(u"pagedown")) {
        next = t + v;
    } else if (c.EqualsNoCase(u"pagedown_half")) {
        next = t + v / 2;
    } else if (c.EqualsNoCase(u"top")) {
        next = 0;
    } else if (c.EqualsNoCase(u"end")) {
        next = GetRowCount() - 1;
    } else if (c.EqualsNoCase(u"select")) {
        next = m_selectedIndex >= 0 ? m_selectedIndex : t;
    } else {
        return false;
    }
    next = std::clamp<int64_t>(next, 0, GetRowCount() - 1);
    if (next == t) return false;
    m_topRow = static_cast<int32_t>(next);
    return true;
}

void CNPListBox::OnVScroll(int32_t, float value) { m_topRow = CNPScrollControl::SaturatingTrunc(value); }

void CNPListBox::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef hold(this);
    if (m_prop.SelectArea == kSelectRow) {
        const int32_t row = RowFromPoint(x, y);
        if (row >= 0 && SetSelectedIndex(row)) Invalidate(0);
    }
    CNPScrollableObject::OnLButtonDown(flags, x, y);
}

void CNPListBox::OnMouseMove(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef hold(this);
    if (m_prop.SelectArea == kSelectRow && m_prop.HoverSelect) {
        const int32_t row = RowFromPoint(x, y);
        if (row >= 0 && SetSelectedIndex(row)) Invalidate(0);
    }
    CNPScrollableObject::OnMouseMove(flags, x, y);
}

void CNPListBox::OnKeyDown(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) {
    base::ScopedRef hold(this);
    if (m_prop.SelectArea == kSelectRow) {
        if (keyCode == static_cast<uint32_t>(platform::vk::kUp) && m_selectedIndex >= 1) {
            SetSelectedIndex(m_selectedIndex - 1);
            Invalidate(0);
        } else if (keyCode == static_cast<uint32_t>(platform::vk::kDown) &&
                   int64_t{m_selectedIndex} + 1 < GetRowCount()) {
            SetSelectedIndex(m_selectedIndex + 1);
            Invalidate(0);
        }
    }
    CNPScrollableObject::OnKeyDown(keyCode, repeatCount, flags);
}

void CNPListBox::OnFocusOut() {
    if (!m_prop.SelectHold) Invalidate(0);
    CNPScrollableObject::OnFocusOut();
}
