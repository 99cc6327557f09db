// The grid's selection: queries over its ranges, selecting and clearing with their events,
// fitting after the grid shrinks, and extracting ranges, rows and columns.
// Ranges hold display positions. Not here: mouse and key handling that drive it.
#include "grids/grid_ranges.h"

#include <algorithm>

#include "core/value.h"
#include "grids/grid_object.h"

namespace {

using Range = CNPGridObject::CRange;
using Ranges = CNPGridObject::CRanges;

// The range's ordered bounds along one direction.
struct Span {
    int32_t lo;
    int32_t hi;
};
Span ColSpan(const Range& r) { return {r.MinCol(), r.MaxCol()}; }
Span RowSpan(const Range& r) { return {r.MinRow(), r.MaxRow()}; }

// Adds the range to a list kept sorted and free of touching spans along one direction.
void AddJoined(Ranges& out, const Range& range, bool byCols) {
    const Span add = byCols ? ColSpan(range) : RowSpan(range);
    int32_t lo = add.lo, hi = add.hi;
    int32_t insertAt = 0;
    int32_t lastMarked = -1;
    std::vector<int32_t> marked;
    for (int32_t i = 0; i < static_cast<int32_t>(out.size()); ++i) {
        const Range* entry = out.GetAt(i);
        if (!entry || entry->HasUnset()) {
            insertAt = i + 1;
            continue;
        }
        const Span e = byCols ? ColSpan(*entry) : RowSpan(*entry);
        const int32_t from = e.lo == 0 ? 0 : e.lo - 1;
        const int32_t to = e.hi + 1;
        const bool touches =
            (add.lo >= from && add.lo <= to) || (add.hi >= from && add.hi <= to) || (e.lo >= add.lo && e.hi <= add.hi);
        if (touches) {
            marked.push_back(i);
            lastMarked = i;
            lo = std::min(lo, e.lo);
            hi = std::max(hi, e.hi);
        } else if (e.hi < add.lo) {
            insertAt = i + 1;
        }
    }
    const Range ordered = range.Ordered();
    if (marked.empty()) {
        out.InsertAt(insertAt, new Range(ordered));
        return;
    }
    Range* joined =
        byCols ? new Range(ordered.m_row1, ordered.m_row2, lo, hi) : new Range(lo, hi, ordered.m_col1, ordered.m_col2);
    out.InsertAt(lastMarked + 1, joined);
    for (auto it = marked.rbegin(); it != marked.rend(); ++it) out.DeleteAt(*it);
}

}  // namespace

// ---- Queries

bool CNPGridObject::HasSelection() const {
    for (const CRange* range : *m_selection.ranges) {
        if (range && range->IsSet()) return true;
    }
    return false;
}

bool CNPGridObject::HasSingleRange() const {
    const CRanges& ranges = *m_selection.ranges;
    return ranges.size() == 1 && ranges.First() && ranges.First()->IsSet();
}

bool CNPGridObject::IsSelectedCell(int32_t col, int32_t row) const {
    if (col < 0 || row < 0) return false;
    for (const CRange* range : *m_selection.ranges) {
        if (range && range->Contains(col, row)) return true;
    }
    return false;
}

bool CNPGridObject::IsSelectedRect(int32_t col1, int32_t row1, int32_t col2, int32_t row2) const {
    if (col1 < 0 || row1 < 0 || col2 < 0 || row2 < 0) return false;
    for (const CRange* range : *m_selection.ranges) {
        if (range && range->Overlaps(col1, row1, col2, row2)) return true;
    }
    return false;
}

bool CNPGridObject::IsSelectedRow(int32_t row) const {
    for (const CRange* range : *m_selection.ranges) {
        if (range && range->ContainsRow(row)) return true;
    }
    return false;
}

bool CNPGridObject::IsSelectedCol(int32_t col) const {
    for (const CRange* range : *m_selection.ranges) {
        if (range && range->ContainsCol(col)) return true;
    }
    return false;
}

int32_t CNPGridObject::GetSelectedFirstRow() const {
    const CRange* first = m_selection.ranges->First();
    return first ? first->MinRow() : -1;
}

int32_t CNPGridObject::GetSelectedLastRow() const {
    const CRange* first = m_selection.ranges->First();
    return first ? first->MaxRow() : -1;
}

int32_t CNPGridObject::GetSelectedFirstCol() const {
    const CRange* first = m_selection.ranges->First();
    return first ? first->MinCol() : -1;
}

int32_t CNPGridObject::GetSelectedLastCol() const {
    const CRange* first = m_selection.ranges->First();
    return first ? first->MaxCol() : -1;
}

int32_t CNPGridObject::GetRangeRow1() const {
    const CRange* first = m_selection.ranges->First();
    return first ? first->m_row1 : -1;
}

int32_t CNPGridObject::GetRangeRow2() const {
    const CRange* first = m_selection.ranges->First();
    return first ? first->m_row2 : -1;
}

int32_t CNPGridObject::GetRangeCol1() const {
    const CRange* first = m_selection.ranges->First();
    return first ? first->m_col1 : -1;
}

int32_t CNPGridObject::GetRangeCol2() const {
    const CRange* first = m_selection.ranges->First();
    return first ? first->m_col2 : -1;
}

CNPGridObject::CRange& CNPGridObject::GetCurrentRange() {
    CRanges& ranges = *m_selection.ranges;
    if (!ranges.First()) {
        ranges.DeleteAll();
        ranges.Add(new CRange());
    }
    return *ranges.First();
}

void CNPGridObject::SetRangeRow1(int32_t value) { GetCurrentRange().m_row1 = value; }
void CNPGridObject::SetRangeRow2(int32_t value) { GetCurrentRange().m_row2 = value; }
void CNPGridObject::SetRangeCol1(int32_t value) { GetCurrentRange().m_col1 = value; }
void CNPGridObject::SetRangeCol2(int32_t value) { GetCurrentRange().m_col2 = value; }

bool CNPGridObject::IsAllRowsSelected() const {
    const CRange* first = m_selection.ranges->First();
    return first && first->MinRow() == 0 && first->MaxRow() == GetRowCount() - 1;
}

bool CNPGridObject::IsAllColsSelected() const {
    const CRange* first = m_selection.ranges->First();
    return first && first->MinCol() == 0 && first->MaxCol() == GetColCount() - 1;
}

int32_t CNPGridObject::CountSelectedRows(const CRanges& ranges) {
    if (ranges.empty()) return 0;
    if (ranges.m_kind != CRanges::kKindRows) return ranges.First() ? ranges.First()->RowCount() : 0;
    int32_t count = 0;
    for (const CRange* range : ranges) count += range ? range->RowCount() : 0;
    return count;
}

int32_t CNPGridObject::CountSelectedCols(const CRanges& ranges) {
    if (ranges.empty()) return 0;
    if (ranges.m_kind != CRanges::kKindCols) return ranges.First() ? ranges.First()->ColCount() : 0;
    int32_t count = 0;
    for (const CRange* range : ranges) count += range ? range->ColCount() : 0;
    return count;
}

// ---- Changes

bool CNPGridObject::SelectCell(int32_t col1, int32_t row1, int32_t col2, int32_t row2, int32_t cursorCol,
                               int32_t cursorRow) {
    const int32_t cols = GetDisplayColCount();
    const int32_t rows = GetDisplayRowCount();
    if (cols <= 0 || rows <= 0) return false;

    const int32_t newCursorCol = cursorCol == -1 ? col1 : cursorCol;
    const int32_t newCursorRow = cursorRow == -1 ? row1 : cursorRow;
    const bool cursorChanged = newCursorCol != m_selection.cursorCol || newCursorRow != m_selection.cursorRow;
    m_selection.cursorCol = newCursorCol;
    m_selection.cursorRow = newCursorRow;

    const int32_t mode = m_selection.mode;
    if (mode == kSelectRow || mode == kSelectRows) {
        col1 = 0;
        col2 = cols - 1;
    } else if (mode == kSelectCol || mode == kSelectCols) {
        row1 = 0;
        row2 = rows - 1;
    }
    if (mode == kSelectRow) row2 = row1;
    if (mode == kSelectCol) col2 = col1;
    if (mode == kSelectCell) {
        row2 = row1;
        col2 = col1;
    }

    CRange& range = GetCurrentRange();
    bool changed = false;
    auto update = [&changed](int32_t& field, int32_t value, int32_t count) {
        if (value != -1 && value != field && value >= 0 && value < count) {
            field = value;
            changed = true;
        }
    };
    update(range.m_col1, col1, cols);
    update(range.m_col2, col2, cols);
    update(range.m_row1, row1, rows);
    update(range.m_row2, row2, rows);

    if (changed) FireSelectChanged();
    if (cursorChanged) FireCursorChanged();
    return changed || cursorChanged;
}

bool CNPGridObject::ClearSelection() {
    const bool hadRange = HasSelection();
    const bool hadCursor = m_selection.cursorCol != -1 || m_selection.cursorRow != -1;
    m_selection.ranges->DeleteAll();
    m_selection.cursorCol = -1;
    m_selection.cursorRow = -1;
    if (hadRange) FireSelectChanged();
    if (hadCursor) FireCursorChanged();
    return hadRange || hadCursor;
}

void CNPGridObject::ClampSelection(int32_t colCount, int32_t rowCount) {
    if (colCount != -1 && m_paint.leftCol > colCount - 1) m_paint.leftCol = std::max(colCount - 1, 0);
    if (rowCount != -1 && m_paint.topRow > rowCount - 1) m_paint.topRow = std::max(rowCount - 1, 0);

    if (colCount == 0 || rowCount == 0 || m_selection.ranges->size() >= 2) {
        ClearSelection();
        return;
    }
    int32_t col1 = GetRangeCol1(), col2 = GetRangeCol2();
    int32_t row1 = GetRangeRow1(), row2 = GetRangeRow2();
    int32_t cursorCol = m_selection.cursorCol, cursorRow = m_selection.cursorRow;
    bool lowered = false;
    auto lower = [&lowered](int32_t& field, int32_t limit) {
        if (field > limit) {
            field = limit;
            lowered = true;
        }
    };
    if (rowCount != -1) {
        lower(row1, rowCount - 1);
        lower(row2, rowCount - 1);
        lower(cursorRow, rowCount - 1);
    }
    if (colCount != -1) {
        lower(col1, colCount - 1);
        lower(col2, colCount - 1);
        if (cursorCol > colCount - 1) {
            SelectCell(col1, row1, col2, row2, colCount - 1, cursorRow);
            return;
        }
    }
    if (lowered) SelectCell(col1, row1, col2, row2, cursorCol, cursorRow);
}

// ---- Extraction

bool CNPGridObject::GetSelectedRanges(CRanges& out) const {
    out.DeleteAll();
    if (!HasSelection()) return true;
    const CRanges& ranges = *m_selection.ranges;
    if (ranges.size() == 1) {
        out.Add(new CRange(ranges.First()->Ordered()));
        return true;
    }
    switch (m_selection.mode) {
        case kSelectCell:
        case kSelectCells:
            if (ranges.First()) out.Add(new CRange(ranges.First()->Ordered()));
            break;
        case kSelectCol:
        case kSelectCols:
            for (const CRange* range : ranges) {
                if (range) AddColRange(out, *range);
            }
            out.m_kind = CRanges::kKindCols;
            break;
        case kSelectRow:
        case kSelectRows:
            for (const CRange* range : ranges) {
                if (range) AddRowRange(out, *range);
            }
            out.m_kind = CRanges::kKindRows;
            break;
        default:
            break;
    }
    return true;
}

void CNPGridObject::AddColRange(CRanges& out, const CRange& range) { AddJoined(out, range, true); }

void CNPGridObject::AddRowRange(CRanges& out, const CRange& range) { AddJoined(out, range, false); }

namespace {

// The numbers of every selected row (column) into a one-dimensional array.
void FillLines(CNValue& out, const CNPGridObject::CRanges& ranges, int32_t count, bool allRanges, bool rows) {
    if (count <= 0 || !out.SetArraySize(static_cast<uint32_t>(count))) return;
    uint32_t at = 0;
    for (const CNPGridObject::CRange* range : ranges) {
        if (!range) continue;
        const int32_t lo = rows ? range->MinRow() : range->MinCol();
        const int32_t hi = rows ? range->MaxRow() : range->MaxCol();
        for (int32_t line = lo; line <= hi && at < static_cast<uint32_t>(count); ++line) {
            out.SetNumberAt(line, at++);
        }
        if (!allRanges) break;
    }
}

}  // namespace

bool CNPGridObject::GetSelectedRows(CNValue& out) const {
    out.Clear();
    CRanges ranges;
    GetSelectedRanges(ranges);
    FillLines(out, ranges, CountSelectedRows(ranges), ranges.m_kind == CRanges::kKindRows, true);
    return true;
}

bool CNPGridObject::GetSelectedCols(CNValue& out) const {
    out.Clear();
    CRanges ranges;
    GetSelectedRanges(ranges);
    FillLines(out, ranges, CountSelectedCols(ranges), ranges.m_kind == CRanges::kKindCols, false);
    return true;
}
