// The two filter kinds: the row filter (items = data rows, fields = columns) and the column
// filter (items = data columns, fields = rows), over the grid's cells and records.
// Not here: the runs they share (filter.cpp).
#include "grids/filters/filter.h"

#include "core/value.h"
#include "grids/cell_store.h"
#include "grids/celltypes/cell_type.h"

using platform::String;

namespace {

// The header filter cell at a position gets the text and its mark; other cells stay.
void SetHeaderFilterCell(CNPGridObject* grid, int32_t col, int32_t row, std::u16string_view text) {
    CNPGridObject::CCell* cell = grid->GetCell(col, row);
    CNPGridObject::CCellType* type = cell ? cell->GetCellType() : nullptr;
    if (!type || type->GetKind() != CNPGridObject::CCellType::KIND_HEADERFILTER) return;
    cell->SetText(text);
    const CNValue mark(text.empty() ? u"mark:search" : u"mark:cross");
    type->SetProperty(grid, cell, u"File", mark);
}

bool IsStoreIndex(int64_t index, int32_t count) { return index >= 0 && index < count; }

}  // namespace

// ---- Row filter.

bool CNPGridObject::CFilterRow::CanFilter() { return m_grid->GetVerticalMerges() <= 0; }

void CNPGridObject::CFilterRow::GetItemText(int32_t field, int32_t item, String& text) {
    m_grid->GetCellData(field, item, text);
}

int32_t CNPGridObject::CFilterRow::GetItemCount() { return m_grid->GetRowCount(false); }

int32_t CNPGridObject::CFilterRow::GetFieldCount() { return m_grid->GetColCount(false); }

CNPGridObject::CCellInfoBase* CNPGridObject::CFilterRow::GetFieldInfo(int32_t field) {
    return m_grid->GetColInfo(field);
}

void CNPGridObject::CFilterRow::ResetUnmarkedSortStates() { ResetSortStates(); }

void CNPGridObject::CFilterRow::ResetFieldConditions() { ClearEveryFieldCondition(); }

bool CNPGridObject::CFilterRow::IsValidItem(int32_t n) {
    return IsStoreIndex(static_cast<int64_t>(m_grid->GetHeaderRowCount()) + n + 1, m_grid->GetSheet().GetRowCount());
}

void CNPGridObject::CFilterRow::SetHeaderFilterText(int32_t field, std::u16string_view text) {
    for (int32_t row = -m_grid->GetHeaderRowCount(); row < 0; ++row) SetHeaderFilterCell(m_grid, field, row, text);
}

void CNPGridObject::CFilterRow::ScrollToStart() { m_grid->GetPaintState().topRow = 0; }

int32_t CNPGridObject::CFilterRow::GetHeaderCount() { return m_grid->GetHeaderRowCount(); }

int32_t CNPGridObject::CFilterRow::GetGridItemCount(bool withHeaders) { return m_grid->GetRowCount(withHeaders); }

// ---- Column filter.

bool CNPGridObject::CFilterCol::CanFilter() { return m_grid->GetHorizontalMerges() <= 0; }

void CNPGridObject::CFilterCol::GetItemText(int32_t field, int32_t item, String& text) {
    m_grid->GetCellData(item, field, text);
}

int32_t CNPGridObject::CFilterCol::GetItemCount() { return m_grid->GetColCount(false); }

int32_t CNPGridObject::CFilterCol::GetFieldCount() { return m_grid->GetRowCount(false); }

CNPGridObject::CCellInfoBase* CNPGridObject::CFilterCol::GetFieldInfo(int32_t field) {
    return m_grid->GetRowInfo(field);
}

void CNPGridObject::CFilterCol::ResetUnmarkedSortStates() { ResetSortStates(); }

void CNPGridObject::CFilterCol::ResetFieldConditions() { ClearEveryFieldCondition(); }

bool CNPGridObject::CFilterCol::IsValidItem(int32_t n) {
    return IsStoreIndex(static_cast<int64_t>(m_grid->GetHeaderColCount()) + n + 1, m_grid->GetSheet().GetColCount());
}

void CNPGridObject::CFilterCol::SetHeaderFilterText(int32_t field, std::u16string_view text) {
    for (int32_t col = -m_grid->GetHeaderColCount(); col < 0; ++col) SetHeaderFilterCell(m_grid, col, field, text);
}

void CNPGridObject::CFilterCol::ScrollToStart() { m_grid->GetPaintState().leftCol = 0; }

int32_t CNPGridObject::CFilterCol::GetHeaderCount() { return m_grid->GetHeaderColCount(); }

int32_t CNPGridObject::CFilterCol::GetGridItemCount(bool withHeaders) { return m_grid->GetColCount(withHeaders); }
