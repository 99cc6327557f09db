// The grid's shape: data and header line counts, insertion and deletion anywhere, and merged
// blocks, kept consistent with default styles, the filters' sort keys and the selection.
// Rows and columns share one walk through Axis, which swaps the coordinates.
// Not here: the store's own row and column vectors (cell_store.cpp).
#include <algorithm>
#include <vector>

#include "grids/cell_store.h"
#include "grids/filters/filter.h"
#include "grids/grid_object.h"
#include "grids/grid_ranges.h"

namespace {

using Cell = CNPGridObject::CCell;

// One direction of the grid: "along" indexes the lines being changed (rows or columns),
// "cross" the other direction.
struct Axis {
    CNPGridObject& grid;
    bool rows;

    int32_t Count() const { return rows ? grid.GetRowCount() : grid.GetColCount(); }
    int32_t CrossFirst() const { return rows ? -grid.GetHeaderColCount() : -grid.GetHeaderRowCount(); }
    int32_t CrossEnd() const { return rows ? grid.GetColCount() : grid.GetRowCount(); }
    Cell* At(int32_t along, int32_t cross) const {
        return rows ? grid.GetCell(cross, along) : grid.GetCell(along, cross);
    }
    // The block bounds of a merged cell, split by direction.
    void Block(int32_t along, int32_t cross, int32_t& a1, int32_t& a2, int32_t& x1, int32_t& x2) const {
        int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
        if (rows) {
            grid.GetMergeRange(cross, along, c1, r1, c2, r2);
            a1 = r1, a2 = r2, x1 = c1, x2 = c2;
        } else {
            grid.GetMergeRange(along, cross, c1, r1, c2, r2);
            a1 = c1, a2 = c2, x1 = r1, x2 = r2;
        }
    }
    void Release(int32_t along, int32_t cross, Cell* cell) const {
        if (rows) {
            grid.ReleaseMerge(cell, cross, along);
        } else {
            grid.ReleaseMerge(cell, along, cross);
        }
    }
    // As (col1, row1, col2, row2) in left, top, right, bottom.
    platform::Rect MakeRect(int32_t a1, int32_t a2, int32_t x1, int32_t x2) const {
        return rows ? platform::Rect{x1, a1, x2, a2} : platform::Rect{a1, x1, a2, x2};
    }
};

// Every merged cell in the along lines first..last, over the whole cross direction, is offered
// to decide (a1, a2, x1, x2 of its block); a true answer dissolves the block.
template <typename Decide>
void VisitMergedLines(const Axis& axis, int32_t first, int32_t last, Decide&& decide) {
    for (int32_t along = first; along <= last; ++along) {
        const int32_t end = axis.CrossEnd();
        for (int32_t cross = axis.CrossFirst(); cross < end; ++cross) {
            Cell* cell = axis.At(along, cross);
            if (!CNPGridObject::IsMergedCell(cell)) continue;
            int32_t a1 = 0, a2 = 0, x1 = 0, x2 = 0;
            axis.Block(along, cross, a1, a2, x1, x2);
            if (decide(a1, a2, x1, x2)) axis.Release(along, cross, cell);
        }
    }
}

// The area of a position for merging: corner, header rows, header columns, data.
int32_t MergeArea(int32_t col, int32_t row) {
    if (col < 0 && row < 0) return 0;
    if (row < 0) return 1;
    if (col < 0) return 2;
    return 3;
}

}  // namespace

// ---- Counts

void CNPGridObject::SetRowCount(int32_t count) {
    if (count < 0) count = 0;
    const int32_t old = GetRowCount();
    Axis axis{*this, true};
    if (count < old) VisitMergedLines(axis, count, old - 1, [](int32_t, int32_t, int32_t, int32_t) { return true; });
    m_sheet->SetRowCount(m_headerRows + count + 1);
    if (count > old) {
        const int32_t cols = GetColCount();
        for (int32_t col = 0; col < cols; ++col) {
            const platform::String style = DefaultStyleOf(GetColInfo(col));
            if (style.IsEmpty()) continue;
            SetCellPropertiesByTarget(kTargetRange, CNValue(u"style:" + style), col, old, col, count - 1);
        }
    }
    ClampSelection(-1, GetDisplayRowCount());
    MarkRowFilterDirty();
}

void CNPGridObject::SetColCount(int32_t count) {
    if (count < 0) count = 0;
    const int32_t old = GetColCount();
    Axis axis{*this, false};
    if (count < old) VisitMergedLines(axis, count, old - 1, [](int32_t, int32_t, int32_t, int32_t) { return true; });
    m_sheet->SetColCount(m_headerCols + count + 1);
    if (count > old) {
        const int32_t rows = GetRowCount();
        for (int32_t row = 0; row < rows; ++row) {
            const platform::String style = DefaultStyleOf(GetRowInfo(row));
            if (style.IsEmpty()) continue;
            SetCellPropertiesByTarget(kTargetRange, CNValue(u"style:" + style), old, row, count - 1, row);
        }
    }
    ClampSelection(GetDisplayColCount(), -1);
    MarkColFilterDirty();
}

void CNPGridObject::SetHeaderRowCount(int32_t count) {
    if (count < 0 || count == m_headerRows) return;
    if (count > m_headerRows) {
        InsertHeaderRows(0, count - m_headerRows);
    } else {
        DeleteHeaderRows(count - m_headerRows, m_headerRows - count);
    }
}

void CNPGridObject::SetHeaderColCount(int32_t count) {
    if (count < 0 || count == m_headerCols) return;
    if (count > m_headerCols) {
        InsertHeaderCols(0, count - m_headerCols);
    } else {
        DeleteHeaderCols(count - m_headerCols, m_headerCols - count);
    }
}

platform::String CNPGridObject::DefaultStyleOf(const CCellInfoBase* record) const {
    if (record && !record->m_defaultStyle.IsEmpty()) return record->m_defaultStyle;
    const CCellTotalInfo* total = GetTotalInfo();
    return total ? total->m_defaultStyle : platform::String();
}

// ---- Data lines

bool CNPGridObject::InsertRows(int32_t row, int32_t count) {
    if (count < 1) return true;
    if (row < 0) return InsertHeaderRows(row + 1, count);
    const int32_t rows = GetRowCount();
    if (row > rows) return false;
    std::vector<platform::Rect> remembered;
    Axis axis{*this, true};
    if (row < rows) {
        VisitMergedLines(axis, row, row, [&](int32_t a1, int32_t a2, int32_t x1, int32_t x2) {
            if (a1 >= row) return false;  // the block moves down whole
            remembered.push_back(axis.MakeRect(a1, a2 + count, x1, x2));
            return true;
        });
    }
    m_sheet->InsertRows(m_headerRows + row + 1, count);
    const int32_t cols = GetColCount();
    for (int32_t col = 0; col < cols; ++col) {
        const platform::String style = DefaultStyleOf(GetColInfo(col));
        if (style.IsEmpty()) continue;
        SetCellPropertiesByTarget(kTargetRange, CNValue(u"style:" + style), col, row, col, row + count - 1);
    }
    MergeRanges(remembered);
    m_colFilter->FixSortFieldsOnInsert(row, count);
    MarkRowFilterDirty();
    return true;
}

bool CNPGridObject::InsertCols(int32_t col, int32_t count) {
    if (count < 1) return true;
    if (col < 0) return InsertHeaderCols(col + 1, count);
    const int32_t cols = GetColCount();
    if (col > cols) return false;
    std::vector<platform::Rect> remembered;
    Axis axis{*this, false};
    if (col < cols) {
        VisitMergedLines(axis, col, col, [&](int32_t a1, int32_t a2, int32_t x1, int32_t x2) {
            if (a1 >= col) return false;
            remembered.push_back(axis.MakeRect(a1, a2 + count, x1, x2));
            return true;
        });
    }
    m_sheet->InsertCols(m_headerCols + col + 1, count);
    const int32_t rows = GetRowCount();
    for (int32_t row = 0; row < rows; ++row) {
        const platform::String style = DefaultStyleOf(GetRowInfo(row));
        if (style.IsEmpty()) continue;
        SetCellPropertiesByTarget(kTargetRange, CNValue(u"style:" + style), col, row, col + count - 1, row);
    }
    MergeRanges(remembered);
    m_rowFilter->FixSortFieldsOnInsert(col, count);
    MarkColFilterDirty();
    return true;
}

namespace {

// The block as it will be after deleting the lines first..last: the part outside them.
bool RememberAfterDelete(const Axis& axis, int32_t first, int32_t last, int32_t count, int32_t a1, int32_t a2,
                         int32_t x1, int32_t x2, std::vector<platform::Rect>& remembered) {
    if (a1 < first || a2 > last) {
        const int32_t top = std::min(a1, first);
        const int32_t bottom = a2 + (last > a2 ? last - a2 : 0) - count;
        remembered.push_back(axis.MakeRect(top, bottom, x1, x2));
    }
    return true;
}

}  // namespace

bool CNPGridObject::DeleteRows(int32_t row, int32_t count) {
    if (count < 1) return true;
    if (row < 0) {
        const int32_t headerPart = (row + count - 1 < 0) ? count : -row;
        if (!DeleteHeaderRows(row, headerPart)) return false;
        count -= headerPart;
        row = 0;
        if (count < 1) return true;
    }
    const int32_t last = row + count - 1;
    if (last >= GetRowCount()) return false;
    std::vector<platform::Rect> remembered;
    Axis axis{*this, true};
    VisitMergedLines(axis, row, last, [&](int32_t a1, int32_t a2, int32_t x1, int32_t x2) {
        return RememberAfterDelete(axis, row, last, count, a1, a2, x1, x2, remembered);
    });
    m_sheet->DeleteRows(m_headerRows + row + 1, count);
    MergeRanges(remembered);
    m_colFilter->FixSortFieldsOnDelete(row, count);
    MarkRowFilterDirty();
    ClampSelection(-1, GetDisplayRowCount());
    return true;
}

bool CNPGridObject::DeleteCols(int32_t col, int32_t count) {
    if (count < 1) return true;
    if (col < 0) {
        const int32_t headerPart = (col + count - 1 < 0) ? count : -col;
        if (!DeleteHeaderCols(col, headerPart)) return false;
        count -= headerPart;
        col = 0;
        if (count < 1) return true;
    }
    const int32_t last = col + count - 1;
    if (last >= GetColCount()) return false;
    std::vector<platform::Rect> remembered;
    Axis axis{*this, false};
    VisitMergedLines(axis, col, last, [&](int32_t a1, int32_t a2, int32_t x1, int32_t x2) {
        return RememberAfterDelete(axis, col, last, count, a1, a2, x1, x2, remembered);
    });
    m_sheet->DeleteCols(m_headerCols + col + 1, count);
    MergeRanges(remembered);
    m_rowFilter->FixSortFieldsOnDelete(col, count);
    MarkColFilterDirty();
    ClampSelection(GetDisplayColCount(), -1);
    return true;
}

// ---- Header lines

bool CNPGridObject::InsertHeaderRows(int32_t position, int32_t count) {
    if (count < 1) return true;
    if (position > 0 || -position > m_headerRows) return false;
    std::vector<platform::Rect> remembered;
    Axis axis{*this, true};
    if (-position < m_headerRows) {
        VisitMergedLines(axis, position, position, [&](int32_t a1, int32_t a2, int32_t x1, int32_t x2) {
            if (a1 >= position) return false;
            remembered.push_back(axis.MakeRect(a1 - count, a2, x1, x2));
            return true;
        });
    }
    m_sheet->InsertRows(m_headerRows + position + 1, count);
    m_headerRows += count;
    MergeRanges(remembered);
    return true;
}

bool CNPGridObject::InsertHeaderCols(int32_t position, int32_t count) {
    if (count < 1) return true;
    if (position > 0 || -position > m_headerCols) return false;
    std::vector<platform::Rect> remembered;
    Axis axis{*this, false};
    if (-position < m_headerCols) {
        VisitMergedLines(axis, position, position, [&](int32_t a1, int32_t a2, int32_t x1, int32_t x2) {
            if (a1 >= position) return false;
            remembered.push_back(axis.MakeRect(a1 - count, a2, x1, x2));
            return true;
        });
    }
    m_sheet->InsertCols(m_headerCols + position + 1, count);
    m_headerCols += count;
    MergeRanges(remembered);
    return true;
}

namespace {

// The block as it will be after deleting the header lines first..first+count-1.
bool RememberAfterHeaderDelete(const Axis& axis, int32_t first, int32_t count, int32_t a1, int32_t a2, int32_t x1,
                               int32_t x2, std::vector<platform::Rect>& remembered) {
    const int32_t last = first + count - 1;
    if (a1 < first || a2 > last) {
        const int32_t top = a1 + count - (first < a1 ? a1 - first : 0);
        const int32_t bottom = a2 > last ? a2 : last;
        remembered.push_back(axis.MakeRect(top, bottom, x1, x2));
    }
    return true;
}

}  // namespace

bool CNPGridObject::DeleteHeaderRows(int32_t first, int32_t count) {
    if (count < 1) return true;
    if (first >= 0 || -first > m_headerRows || first + count - 1 >= 0) return false;
    std::vector<platform::Rect> remembered;
    Axis axis{*this, true};
    VisitMergedLines(axis, first, first + count - 1, [&](int32_t a1, int32_t a2, int32_t x1, int32_t x2) {
        return RememberAfterHeaderDelete(axis, first, count, a1, a2, x1, x2, remembered);
    });
    m_sheet->DeleteRows(m_headerRows + first + 1, count);
    m_headerRows -= count;
    MergeRanges(remembered);
    return true;
}

bool CNPGridObject::DeleteHeaderCols(int32_t first, int32_t count) {
    if (count < 1) return true;
    if (first >= 0 || -first > m_headerCols || first + count - 1 >= 0) return false;
    std::vector<platform::Rect> remembered;
    Axis axis{*this, false};
    VisitMergedLines(axis, first, first + count - 1, [&](int32_t a1, int32_t a2, int32_t x1, int32_t x2) {
        return RememberAfterHeaderDelete(axis, first, count, a1, a2, x1, x2, remembered);
    });
    m_sheet->DeleteCols(m_headerCols + first + 1, count);
    m_headerCols -= count;
    MergeRanges(remembered);
    return true;
}

// ---- Merged cells

bool CNPGridObject::IsMergedCell(const CCell* cell) { return cell && cell->GetMerge(); }

void CNPGridObject::GetMergeRange(int32_t col, int32_t row, int32_t& col1, int32_t& row1, int32_t& col2,
                                  int32_t& row2) const {
    const CCell* cell = GetCell(col, row);
    const MERGE* merge = cell ? cell->GetMerge() : nullptr;
    if (!merge) {
        col1 = col2 = col;
        row1 = row2 = row;
        return;
    }
    col1 = col + merge->colDelta;
    row1 = row + merge->rowDelta;
    col2 = col1 + merge->cols - 1;
    row2 = row1 + merge->rows - 1;
}

void CNPGridObject::GetMergeOrigin(int32_t col, int32_t row, int32_t& originCol, int32_t& originRow) const {
    int32_t col2 = 0, row2 = 0;
    GetMergeRange(col, row, originCol, originRow, col2, row2);
}

void CNPGridObject::ReleaseMerge(CCell* cell, int32_t col, int32_t row) {
    const MERGE* merge = cell ? cell->GetMerge() : nullptr;
    if (!merge) return;
    const MERGE block = *merge;
    const int32_t col1 = col + block.colDelta;
    const int32_t row1 = row + block.rowDelta;
    for (int32_t c = col1; c < col1 + block.cols; ++c) {
        for (int32_t r = row1; r < row1 + block.rows; ++r) {
            if (CCell* member = GetCell(c, r)) member->ClearMerge();
        }
    }
    // Only the cell's own record when the block's other cells were lost: never leave it merged.
    cell->ClearMerge();
    if (col1 < 0 && row1 < 0) return;
    if (block.cols > 1) --m_horizontalMerges;
    if (block.rows > 1) --m_verticalMerges;
}

bool CNPGridObject::MergeCells(int32_t col1, int32_t row1, int32_t col2, int32_t row2) {
    if (IsFilteredOrSorted()) return false;
    if (!IsValidCell(col1, row1) || !IsValidCell(col2, row2)) return false;
    if (col2 < col1 || row2 < row1) return false;
    if (col1 == col2 && row1 == row2) return true;
    if (MergeArea(col1, row1) != MergeArea(col2, row2)) return false;
    const int32_t cols = col2 - col1 + 1;
    const int32_t rows = row2 - row1 + 1;
    for (int32_t c = col1; c <= col2; ++c) {
        for (int32_t r = row1; r <= row2; ++r) {
            CCell* cell = GetOrCreateCell(c, r);
            if (!cell) continue;
            if (cell->GetMerge()) ReleaseMerge(cell, c, r);
            auto merge = std::make_unique<MERGE>();
            merge->colDelta = col1 - c;
            merge->rowDelta = row1 - r;
            merge->cols = cols;
            merge->rows = rows;
            cell->SetMerge(std::move(merge));
        }
    }
    if (!IsHeaderCorner(col1, row1)) {
        if (cols > 1) ++m_horizontalMerges;
        if (rows > 1) ++m_verticalMerges;
    }
    return true;
}

bool CNPGridObject::MergeCells(const CRange& range) {
    return MergeCells(range.MinCol(), range.MinRow(), range.MaxCol(), range.MaxRow());
}

bool CNPGridObject::MergeRanges(const std::vector<platform::Rect>& rects) {
    bool all = true;
    for (const platform::Rect& rect : rects) {
        if (!MergeCells(rect.left, rect.top, rect.right, rect.bottom)) all = false;
    }
    return all;
}
