// CNPGridObject's text searches along a row, down a column and over the store, scrolling by a
// mode word, and setting the border lines of a cell range.
// Not here: reading and writing texts (grid_table_data.cpp) or the drawing of the lines.
#include <algorithm>
#include <array>
#include <vector>

#include "controls/scroll_control.h"
#include "grids/cell_store.h"
#include "grids/grid_object.h"

namespace {

using Side = CNPGridObject::CCell::Side;

// The match kind of a mode, and whether it searches backwards.
struct SearchMode {
    int32_t kind;
    bool backwards;
};

SearchMode SplitMode(int32_t mode) {
    return {mode & ~CNPGridObject::kFindBackwards, (mode & CNPGridObject::kFindBackwards) != 0};
}

// Walks one line: forward from start to last, or backwards from start down through the header
// positions to the record position (-(headers + 1)). cellAt gives the cell or record there.
template <typename CellAt>
bool SearchLine(const SearchMode& mode, int32_t start, int32_t last, int32_t headers, std::u16string_view text,
                CellAt cellAt, int32_t& found) {
    const int32_t recordPos = -(headers + 1);
    if (!mode.backwards) {
        // A start before the record position is not a position of the line.
        if (start < recordPos) return false;
        for (int32_t pos = start; pos <= last; ++pos) {
            if (CNPGridObject::MatchCellText(mode.kind, cellAt(pos), text)) {
                found = pos;
                return true;
            }
        }
        return false;
    }
    // A backwards start past the last data position finds nothing.
    if (start > last) return false;
    for (int32_t pos = start; pos >= recordPos; --pos) {
        if (CNPGridObject::MatchCellText(mode.kind, cellAt(pos), text)) {
            found = pos;
            return true;
        }
    }
    return false;
}

}  // namespace

bool CNPGridObject::FindRowData(int32_t mode, int32_t row, int32_t startCol, std::u16string_view text,
                                int32_t& found) const {
    // The row may be a data row, a header row or the column records' row.
    if (row < -(m_headerRows + 1) || row >= GetRowCount()) return false;
    const int32_t headers = m_headerCols;
    auto cellAt = [&](int32_t col) -> const CCell* {
        if (col == -(headers + 1)) return GetRowInfo(row);
        return row == -(m_headerRows + 1) ? GetColInfo(col) : GetCell(col, row);
    };
    return SearchLine(SplitMode(mode), startCol, GetColCount() - 1, headers, text, cellAt, found);
}

bool CNPGridObject::FindColData(int32_t mode, int32_t col, int32_t startRow, std::u16string_view text,
                                int32_t& found) const {
    if (col < -(m_headerCols + 1) || col >= GetColCount()) return false;
    const int32_t headers = m_headerRows;
    auto cellAt = [&](int32_t row) -> const CCell* {
        if (row == -(headers + 1)) return GetColInfo(col);
        return col == -(m_headerCols + 1) ? GetRowInfo(row) : GetCell(col, row);
    };
    return SearchLine(SplitMode(mode), startRow, GetRowCount() - 1, headers, text, cellAt, found);
}

bool CNPGridObject::FindAllRowData(int32_t kind, int32_t row, std::u16string_view text, CNValue& result) const {
    if (row < -m_headerRows || row >= GetRowCount()) return false;
    std::vector<int32_t> hits;
    for (int32_t col = 0; col < GetColCount(); ++col) {
        if (MatchCellText(kind, GetCell(col, row), text)) hits.push_back(col);
    }
    if (hits.empty()) return false;
    result.SetArraySize(static_cast<uint32_t>(hits.size()));
    for (size_t i = 0; i < hits.size(); ++i) result.SetNumberAt(hits[i], static_cast<uint32_t>(i));
    return true;
}

bool CNPGridObject::FindAllColData(int32_t kind, int32_t col, std::u16string_view text, CNValue& result) const {
    if (col < -m_headerCols || col >= GetColCount()) return false;
    std::vector<int32_t> hits;
    for (int32_t row = 0; row < GetRowCount(); ++row) {
        if (MatchCellText(kind, GetCell(col, row), text)) hits.push_back(row);
    }
    if (hits.empty()) return false;
    result.SetArraySize(static_cast<uint32_t>(hits.size()));
    for (size_t i = 0; i < hits.size(); ++i) result.SetNumberAt(hits[i], static_cast<uint32_t>(i));
    return true;
}

bool CNPGridObject::FindCellData(int32_t kind, int32_t startCol, int32_t startRow, std::u16string_view text,
                                 int32_t& foundCol, int32_t& foundRow) const {
    const int32_t firstRow = std::max(startRow, -m_headerRows);
    const int32_t firstCol = std::max(startCol, -m_headerCols);
    for (int32_t row = firstRow; row < GetRowCount(); ++row) {
        for (int32_t col = firstCol; col < GetColCount(); ++col) {
            if (MatchCellText(kind, GetCell(col, row), text)) {
                foundCol = col;
                foundRow = row;
                return true;
            }
        }
    }
    return false;
}

bool CNPGridObject::ScrollCell(std::u16string_view mode, int32_t number) {
    const int32_t rows = GetDisplayRowCount(false);
    const int32_t cols = GetDisplayColCount(false);
    if (rows <= 0 || cols <= 0) return false;
    int32_t top = m_paint.topRow;
    int32_t left = m_paint.leftCol;
    // 64-bit steps so a large number cannot overflow before the clamp.
    int64_t t = top;
    int64_t l = left;
    auto is = [&](std::u16string_view word) { return platform::EqualsNoCase(mode, word); };
    if (is(u"col")) {
        l = number;
    } else if (is(u"row")) {
        t = number;
    } else if (is(u"inccol")) {
        l += number;
    } else if (is(u"incrow")) {
        t += number;
    } else if (is(u"top")) {
        t = 0;
        l = 0;
    } else if (is(u"topcol")) {
        l = 0;
    } else if (is(u"toprow")) {
        t = 0;
    } else if (is(u"endcol")) {
        l = cols - 1;
    } else if (is(u"endrow")) {
        t = rows - 1;
    } else if (is(u"selectcol")) {
        if (GetSelectedFirstCol() != -1) l = GetSelectedFirstCol();
    } else if (is(u"selectrow")) {
        if (GetSelectedFirstRow() != -1) t = GetSelectedFirstRow();
    } else {
        return false;
    }
    const auto newTop = static_cast<int32_t>(std::clamp<int64_t>(t, 0, rows - 1));
    const auto newLeft = static_cast<int32_t>(std::clamp<int64_t>(l, 0, cols - 1));
    if (newTop == top && newLeft == left) return false;
    m_paint.topRow = newTop;
    m_paint.leftCol = newLeft;
    if (m_vScrollBar) m_vScrollBar->SetValue(newTop);
    if (m_hScrollBar) m_hScrollBar->SetValue(newLeft);
    return true;
}

void CNPGridObject::SetGridLine(int32_t col1, int32_t row1, int32_t col2, int32_t row2, uint8_t left, uint8_t top,
                                uint8_t right, uint8_t bottom, uint8_t innerHorizontal, uint8_t innerVertical) {
    if (m_prop.MarginCol == 0 && m_prop.MarginRow == 0) {
        // Touching cells share lines: each shows only its right and bottom ones, so the row above
        // and the column left of the range carry the range's top and left lines.
        for (int32_t row = row1 - 1; row <= row2; ++row) {
            for (int32_t col = col1 - 1; col <= col2; ++col) {
                CCell* cell = GetOrCreateCell(col, row);
                if (!cell) continue;
                if (row != row1 - 1) {
                    cell->SetLine(Side::Right, col == col1 - 1 ? left : col == col2 ? right : innerVertical);
                }
                if (col != col1 - 1) {
                    cell->SetLine(Side::Bottom, row == row1 - 1 ? top : row == row2 ? bottom : innerHorizontal);
                }
            }
        }
        return;
    }
    for (int32_t row = row1; row <= row2; ++row) {
        for (int32_t col = col1; col <= col2; ++col) {
            CCell* cell = GetOrCreateCell(col, row);
            if (!cell) continue;
            cell->SetLine(Side::Left, col == col1 ? left : innerVertical);
            cell->SetLine(Side::Right, col == col2 ? right : innerVertical);
            cell->SetLine(Side::Top, row == row1 ? top : innerHorizontal);
            cell->SetLine(Side::Bottom, row == row2 ? bottom : innerHorizontal);
        }
    }
}
