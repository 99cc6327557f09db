// CNPGridObject::CRange, a rectangle of display rows and columns whose two ends may come in
// either order (-1 = not set), and CRanges, the owning list the selection and the extracted
// selections use. Not here: the selection logic itself (grid_selection.cpp).
#pragma once

#include <algorithm>
#include <cstdint>

#include "base/vector.h"
#include "grids/grid_object.h"

class CNPGridObject::CRange {
public:
    CRange() = default;
    CRange(int32_t row1, int32_t row2, int32_t col1, int32_t col2)
        : m_row1(row1), m_row2(row2), m_col1(col1), m_col2(col2) {}

    int32_t MinRow() const { return std::min(m_row1, m_row2); }
    int32_t MaxRow() const { return std::max(m_row1, m_row2); }
    int32_t MinCol() const { return std::min(m_col1, m_col2); }
    int32_t MaxCol() const { return std::max(m_col1, m_col2); }
    int32_t RowCount() const { return MaxRow() - MinRow() + 1; }
    int32_t ColCount() const { return MaxCol() - MinCol() + 1; }
    // Inclusive, order-free.
    bool ContainsRow(int32_t row) const { return row >= MinRow() && row <= MaxRow(); }
    bool ContainsCol(int32_t col) const { return col >= MinCol() && col <= MaxCol(); }
    bool Contains(int32_t col, int32_t row) const { return ContainsCol(col) && ContainsRow(row); }
    // Overlap with the rectangle col1..col2, row1..row2 (col1 <= col2, row1 <= row2).
    bool Overlaps(int32_t col1, int32_t row1, int32_t col2, int32_t row2) const {
        return MinCol() <= col2 && MaxCol() >= col1 && MinRow() <= row2 && MaxRow() >= row1;
    }
    // Whether any bound is set.
    bool IsSet() const { return m_row1 != -1 || m_row2 != -1 || m_col1 != -1 || m_col2 != -1; }
    // Whether any bound is -1.
    bool HasUnset() const { return m_row1 == -1 || m_row2 == -1 || m_col1 == -1 || m_col2 == -1; }
    // Touch or overlap along rows (columns); false when either range has a bound -1.
    bool TouchesRows(const CRange& other) const {
        if (HasUnset() || other.HasUnset()) return false;
        return MinRow() <= other.MaxRow() + 1 && other.MinRow() <= MaxRow() + 1;
    }
    bool TouchesCols(const CRange& other) const {
        if (HasUnset() || other.HasUnset()) return false;
        return MinCol() <= other.MaxCol() + 1 && other.MinCol() <= MaxCol() + 1;
    }
    // A copy with both pairs ordered.
    CRange Ordered() const { return CRange(MinRow(), MaxRow(), MinCol(), MaxCol()); }

    int32_t m_row1 = -1;
    int32_t m_row2 = -1;
    int32_t m_col1 = -1;
    int32_t m_col2 = -1;
};

class CNPGridObject::CRanges : public CVector<CNPGridObject::CRange> {
public:
    static constexpr int32_t kKindCells = 0;
    static constexpr int32_t kKindRows = 1;
    static constexpr int32_t kKindCols = 2;

    // Empties the list and resets the kind.
    void DeleteAll() override {
        CVector<CRange>::DeleteAll();
        m_kind = kKindCells;
    }
    // The first range; null when empty.
    CRange* First() const { return GetAt(0); }

    int32_t m_kind = kKindCells;
};
