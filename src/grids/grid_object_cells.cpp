// The grid's reading and writing through its coordinates: counts, cells and records, sizes,
// cell creation and text, the cell type in force, cell properties by name, the display mapping
// through the filters and the view-line hit tests.
// Not here: shape changes and merges (grid_object_rows.cpp), styles (grid_styles.cpp).
#include <cmath>

#include "grids/cell_store.h"
#include "grids/celltypes/cell_type.h"
#include "grids/celltypes/cell_type_text.h"
#include "grids/filters/filter.h"
#include "grids/grid_cell_names.h"
#include "grids/grid_object.h"

namespace {

// The kind names of GetCellTypeName, by kind number.
constexpr const char16_t* kKindNames[] = {
    u"label", u"edit",  u"multilineedit", u"meter",      u"lamp",         u"switch",
    u"image", u"combo", u"button",        u"sidebutton", u"headerbutton",
};
static_assert(std::size(kKindNames) == 11, "kinds 0 to 10 have names");

// A truncated size that fits 32 bits; 0 otherwise.
int32_t SizeToInt(double size) {
    if (!(size > -2147483649.0 && size < 2147483648.0)) return 0;
    return static_cast<int32_t>(std::trunc(size));
}

}  // namespace

// ---- Counts and lookups

int32_t CNPGridObject::GetRowCount(bool withHeaders) const {
    const int32_t rows = m_sheet->GetRowCount() - 1 - (withHeaders ? 0 : m_headerRows);
    return rows < 0 ? 0 : rows;
}

int32_t CNPGridObject::GetColCount(bool withHeaders) const {
    const int32_t cols = m_sheet->GetColCount() - 1 - (withHeaders ? 0 : m_headerCols);
    return cols < 0 ? 0 : cols;
}

CNPGridObject::CCell* CNPGridObject::GetCell(int32_t col, int32_t row) const {
    // Below the first header line lie the records, which are no cells of the grid.
    if (col < -m_headerCols || row < -m_headerRows) return nullptr;
    return m_sheet->GetCell(m_headerCols + col + 1, m_headerRows + row + 1);
}

CNPGridObject::CCellRowInfo* CNPGridObject::GetRowInfo(int32_t row) const {
    if (row < -m_headerRows) return nullptr;
    CCell* cell = m_sheet->GetCell(0, m_headerRows + row + 1);
    return (cell && cell->GetKind() == CCell::Kind::RowInfo) ? static_cast<CCellRowInfo*>(cell) : nullptr;
}

CNPGridObject::CCellColInfo* CNPGridObject::GetColInfo(int32_t col) const {
    if (col < -m_headerCols) return nullptr;
    CCell* cell = m_sheet->GetCell(m_headerCols + col + 1, 0);
    return (cell && cell->GetKind() == CCell::Kind::ColInfo) ? static_cast<CCellColInfo*>(cell) : nullptr;
}

CNPGridObject::CCellTotalInfo* CNPGridObject::GetTotalInfo() const {
    CCell* cell = m_sheet->GetCell(0, 0);
    return (cell && cell->GetKind() == CCell::Kind::TotalInfo) ? static_cast<CCellTotalInfo*>(cell) : nullptr;
}

void CNPGridObject::GetCellData(int32_t col, int32_t row, platform::String& text) const {
    const CCell* cell = GetCell(col, row);
    text = cell ? cell->GetText() : platform::String();
}

platform::String CNPGridObject::GetCellData(int32_t col, int32_t row) const {
    platform::String text;
    GetCellData(col, row, text);
    return text;
}

bool CNPGridObject::IsValidCell(int32_t col, int32_t row) const {
    return m_sheet->IsValidCell(m_headerCols + col + 1, m_headerRows + row + 1);
}

bool CNPGridObject::IsValidCol(int32_t col) const { return m_sheet->IsValidCol(m_headerCols + col + 1); }

bool CNPGridObject::IsValidRow(int32_t row) const { return m_sheet->IsValidRow(m_headerRows + row + 1); }

bool CNPGridObject::IsSheetEmpty() const { return m_sheet->GetRowCount() <= 1 || m_sheet->GetColCount() <= 1; }

std::vector<CNPGridObject::CCell*>* CNPGridObject::GetStoreRow(int32_t row) const {
    return m_sheet->GetRow(m_headerRows + row + 1);
}

bool CNPGridObject::FindRowIndex(const std::vector<CCell*>* storeRow, int32_t& index) const {
    return m_sheet->FindRow(storeRow, index, m_headerRows + 1);
}

// ---- Sizes

int32_t CNPGridObject::GetColWidth(int32_t col) const {
    const CCellColInfo* info = GetColInfo(col);
    return info ? SizeToInt(info->m_size) : 0;
}

int32_t CNPGridObject::GetRowHeight(int32_t row) const {
    const CCellRowInfo* info = GetRowInfo(row);
    return info ? SizeToInt(info->m_size) : 0;
}

void CNPGridObject::SetColWidth(int32_t col, double width, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        if (CCellColInfo* info = GetColInfo(col + i)) info->m_size = width;
    }
}

void CNPGridObject::SetRowHeight(int32_t row, double height, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        if (CCellRowInfo* info = GetRowInfo(row + i)) info->m_size = height;
    }
}

void CNPGridObject::SetDefaultRowHeight(double height) {
    m_sheet->m_defaultRowHeight = height;
    const int32_t last = GetRowCount();
    for (int32_t row = -m_headerRows; row < last; ++row) SetRowHeight(row, height, 1);
}

void CNPGridObject::SetDefaultColWidth(double width) {
    m_sheet->m_defaultColWidth = width;
    const int32_t last = GetColCount();
    for (int32_t col = -m_headerCols; col < last; ++col) SetColWidth(col, width, 1);
}

double CNPGridObject::GetDefaultRowHeight() const { return m_sheet->m_defaultRowHeight; }

double CNPGridObject::GetDefaultColWidth() const { return m_sheet->m_defaultColWidth; }

// ---- Cells

CNPGridObject::CCell* CNPGridObject::CreateCell(int32_t col, int32_t row, CCell* cell) {
    // Store row 0 and column 0 hold the records: a cell there would destroy one.
    if (!IsValidCell(col, row) || col < -m_headerCols || row < -m_headerRows) {
        delete cell;  // the caller handed it over; nothing else would free it
        return nullptr;
    }
    if (!cell) {
        if (IsHeaderPosition(col, row)) {
            cell = new CCellHeader();
        } else {
            cell = new CCellNormal();
        }
    }
    return m_sheet->SetCell(m_headerCols + col + 1, m_headerRows + row + 1, cell);
}

CNPGridObject::CCell* CNPGridObject::GetOrCreateCell(int32_t col, int32_t row) {
    if (CCell* cell = GetCell(col, row)) return cell;
    return CreateCell(col, row, nullptr);
}

CNPGridObject::CCell* CNPGridObject::SetCellData(int32_t col, int32_t row, std::u16string_view text) {
    CCell* cell = GetOrCreateCell(col, row);
    if (!cell) return nullptr;
    cell->SetText(text);
    Invalidate(0);
    return cell;
}

void CNPGridObject::ChangeCellData(int32_t col, int32_t row, std::u16string_view text) {
    if (GetCellData(col, row).view() == text) return;
    SetCellData(col, row, text);
    FireEditChanged(text, col, row);
}

void CNPGridObject::SetRangeData(int32_t col1, int32_t row1, int32_t col2, int32_t row2, std::u16string_view text) {
    for (int32_t col = col1; col <= col2; ++col) {
        for (int32_t row = row1; row <= row2; ++row) SetCellData(col, row, text);
    }
}

CNPGridObject::CCellType* CNPGridObject::GetEffectiveCellType(int32_t col, int32_t row) {
    if (const CCell* cell = GetCell(col, row)) {
        if (CCellType* own = cell->GetCellType()) return own;
    }
    const PROPERTY& prop = m_prop;
    auto header = [&](const CNThemeColor& fill, const CNThemeColor& text) -> CCellType* {
        // A "none" row or column colour falls back to the common header colour.
        m_headerCellType->m_fillColor = fill.GetColor() == CNThemeColor::kNoColor ? prop.HeaderFillColor : fill;
        m_headerCellType->m_textColor = text.GetColor() == CNThemeColor::kNoColor ? prop.HeaderTextColor : text;
        return m_headerCellType.get();
    };
    if (col >= 0 && row >= 0) {
        if (const CCellColInfo* info = GetColInfo(col); info && info->GetCellType()) return info->GetCellType();
        if (const CCellRowInfo* info = GetRowInfo(row); info && info->GetCellType()) return info->GetCellType();
        const CCellTotalInfo* total = GetTotalInfo();
        return total ? total->GetCellType() : nullptr;
    }
    if (col < 0 && row >= 0) {
        if (const CCellColInfo* info = GetColInfo(col); info && info->GetCellType()) return info->GetCellType();
        return header(prop.HeaderColFillColor, prop.HeaderColTextColor);
    }
    if (row < 0 && col >= 0) {
        if (const CCellRowInfo* info = GetRowInfo(row); info && info->GetCellType()) return info->GetCellType();
        return header(prop.HeaderRowFillColor, prop.HeaderRowTextColor);
    }
    return header(prop.HeaderFillColor, prop.HeaderTextColor);
}

platform::String CNPGridObject::GetCellTypeName(const CCell* cell) {
    const CCellType* type = cell ? cell->GetCellType() : nullptr;
    if (!type) return {};
    const int32_t kind = type->GetKind();
    if (kind < 0 || kind >= static_cast<int32_t>(std::size(kKindNames))) return {};
    return platform::String(kKindNames[kind]);
}

bool CNPGridObject::GetCellPropertyOfCell(int32_t col, int32_t row, CCell* cell, std::u16string_view name,
                                          CNValue& value) {
    if (!cell) return false;
    switch (grids::kGridCellNames.Lookup(name).value_or(grids::GridCellName::kCount)) {
        case grids::GridCellName::kCellType:
            value.AssignString(GetCellTypeName(cell));
            return true;
        // A record answers its own size, not that of header column -1 or header row -1.
        case grids::GridCellName::kWidth:
            if (cell->IsInfoRecord()) break;
            value.AssignNumber(GetColWidth(col));
            return true;
        case grids::GridCellName::kHeight:
            if (cell->IsInfoRecord()) break;
            value.AssignNumber(GetRowHeight(row));
            return true;
        case grids::GridCellName::kStyle:
        case grids::GridCellName::kCount:
            break;
    }
    if (cell->GetProperty(name, value)) return true;
    CCellType* type = cell->GetCellType();
    return type && type->GetProperty(this, cell, name, value) != 0;
}

bool CNPGridObject::MatchCellText(int32_t kind, const CCell* cell, std::u16string_view text) {
    if (!cell) return false;
    const platform::String& own = cell->GetText();
    switch (kind) {
        case 0:
            return own.view() == text;
        case 1:
            return platform::EqualsNoCase(own.view(), text);
        case 2:
            return own.Find(text) >= 0;
        default:
            return false;
    }
}

bool CNPGridObject::IsPropertyList(const CNValue& value) {
    return value.GetElementCount() > 1 || value.GetText(0).Find(u':') >= 0;
}

int32_t CNPGridObject::ParseDataType(std::u16string_view text) {
    if (platform::EqualsNoCase(text, u"number")) return 1;
    if (platform::EqualsNoCase(text, u"string")) return 2;
    if (platform::EqualsNoCase(text, u"datetime")) return 3;
    return 0;
}

// ---- Filters and display mapping

CNPGridObject::CFilter* CNPGridObject::GetFilterByName(std::u16string_view name) {
    if (platform::EqualsNoCase(name, u"col")) return m_colFilter.get();
    return m_rowFilter.get();
}

CNPGridObject::CFilter* CNPGridObject::GetHeaderFilter(int32_t col, int32_t row, int32_t& field) {
    if (IsHeaderRowCell(col, row)) {
        field = col;
        return m_rowFilter.get();
    }
    if (IsHeaderColCell(col, row)) {
        field = row;
        return m_colFilter.get();
    }
    return nullptr;
}

bool CNPGridObject::IsFilteredOrSorted() const { return m_rowFilter->IsFiltering() || m_colFilter->IsFiltering(); }

void CNPGridObject::MarkRowFilterDirty() { m_rowFilter->SetDirty(); }

void CNPGridObject::MarkColFilterDirty() { m_colFilter->SetDirty(); }

int32_t CNPGridObject::GetDisplayRowCount(bool withHeaders) const { return m_rowFilter->GetDisplayCount(withHeaders); }

int32_t CNPGridObject::GetDisplayColCount(bool withHeaders) const { return m_colFilter->GetDisplayCount(withHeaders); }

int32_t CNPGridObject::DisplayRowToRow(int32_t displayRow) const {
    return displayRow < 0 ? displayRow : m_rowFilter->DisplayToItem(displayRow);
}

int32_t CNPGridObject::DisplayColToCol(int32_t displayCol) const {
    return displayCol < 0 ? displayCol : m_colFilter->DisplayToItem(displayCol);
}

int32_t CNPGridObject::ViewColToDisplayCol(int32_t viewCol) const {
    return viewCol < m_headerCols ? viewCol - m_headerCols : m_paint.leftCol + viewCol - m_headerCols;
}

int32_t CNPGridObject::ViewRowToDisplayRow(int32_t viewRow) const {
    return viewRow < m_headerRows ? viewRow - m_headerRows : m_paint.topRow + viewRow - m_headerRows;
}

CNPGridObject::CCellColInfo* CNPGridObject::GetColInfoAtView(int32_t viewCol) const {
    return GetColInfo(DisplayColToCol(ViewColToDisplayCol(viewCol)));
}

CNPGridObject::CCellRowInfo* CNPGridObject::GetRowInfoAtView(int32_t viewRow) const {
    return GetRowInfo(DisplayRowToRow(ViewRowToDisplayRow(viewRow)));
}

void CNPGridObject::RowAtY(int32_t y, double scale, int32_t& count, double& edge) const {
    count = 0;
    edge = 0.0;
    const int32_t total = GetDisplayRowCount(true);
    if (total <= 0) return;
    const CCellRowInfo* info = GetRowInfoAtView(0);
    count = 1;
    double last = info ? info->m_size * scale : 0.0;
    edge += last;
    while (m_paint.topRow + count < total && y > edge) {
        info = GetRowInfoAtView(count);
        ++count;
        last = info ? info->m_size * scale : 0.0;
        edge += last;
    }
    if (m_paint.printMode && y < edge && count > 1) {
        --count;
        edge -= last;
    }
}

void CNPGridObject::ColAtX(int32_t x, double scale, int32_t& count, double& edge) const {
    count = 0;
    edge = 0.0;
    const int32_t total = GetDisplayColCount(true);
    if (total <= 0) return;
    const CCellColInfo* info = GetColInfoAtView(0);
    count = 1;
    double last = info ? info->m_size * scale : 0.0;
    edge += last;
    while (m_paint.leftCol + count < total && x > edge) {
        info = GetColInfoAtView(count);
        ++count;
        last = info ? info->m_size * scale : 0.0;
        edge += last;
    }
    if (m_paint.printMode && x < edge && count > 1) {
        --count;
        edge -= last;
    }
}

bool CNPGridObject::IsColInRange(int32_t col) const {
    return col >= 0 ? col < GetDisplayColCount(false) : -col <= m_headerCols;
}

bool CNPGridObject::IsRowInRange(int32_t row) const {
    return row >= 0 ? row < GetDisplayRowCount(false) : -row <= m_headerRows;
}

bool CNPGridObject::IsCellFullyVisible(int32_t displayCol, int32_t displayRow) const {
    return displayCol >= m_paint.leftCol && displayCol < m_paint.leftCol + m_paint.fullCols &&
           displayRow >= m_paint.topRow && displayRow < m_paint.topRow + m_paint.fullRows;
}
