// Named styles and configuring cells by name: the cell-type factory, one property or a
// property list on one cell or record, and the same over a target (record, cell, row, column,
// range, every cell). Not here: the properties themselves (cells, records and cell types).
#include <vector>

#include "grids/cell_store.h"
#include "grids/celltypes/cell_type.h"
#include "grids/celltypes/cell_type_gauge.h"
#include "grids/celltypes/cell_type_text.h"
#include "grids/grid_cell_names.h"
#include "grids/grid_object.h"

namespace {

// Styles naming styles: deeper than this is taken as a loop and stops with a failure.
constexpr int32_t kMaxStyleDepth = 16;

// The walk shared by the three target operations; op(col, row, cell) answers one cell.
template <typename Op>
bool WalkTarget(CNPGridObject& grid, int32_t target, int32_t col1, int32_t row1, int32_t col2, int32_t row2, Op&& op) {
    switch (target) {
        case CNPGridObject::kTargetCommon:
            return op(-1, -1, grid.GetTotalInfo());
        case CNPGridObject::kTargetCommonCol:
            return op(-1, -1, grid.GetColInfo(col1));
        case CNPGridObject::kTargetCommonRow:
            return op(-1, -1, grid.GetRowInfo(row1));
        case CNPGridObject::kTargetCell: {
            CNPGridObject::CCell* cell = grid.GetOrCreateCell(col1, row1);
            return cell ? op(col1, row1, cell) : false;
        }
        default:
            break;
    }
    int32_t firstCol = col1, lastCol = col2, firstRow = row1, lastRow = row2;
    switch (target) {
        case CNPGridObject::kTargetAll:
            firstCol = 0, lastCol = grid.GetColCount() - 1, firstRow = 0, lastRow = grid.GetRowCount() - 1;
            break;
        case CNPGridObject::kTargetRow:
            firstCol = 0, lastCol = grid.GetColCount() - 1, lastRow = row1;
            break;
        case CNPGridObject::kTargetCol:
            lastCol = col1, firstRow = 0, lastRow = grid.GetRowCount() - 1;
            break;
        default:
            break;
    }
    bool all = true;
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        for (int32_t col = firstCol; col <= lastCol; ++col) {
            CNPGridObject::CCell* cell = grid.GetOrCreateCell(col, row);
            if (!cell || !op(col, row, cell)) all = false;
        }
    }
    return all;
}

}  // namespace

// ---- Named styles

void CNPGridObject::AddStyle(const CNValue& value) {
    if (value.GetElementCount() < 2 || !value.IsStringAt(0)) return;
    m_styles[value.GetText(0)] = std::make_unique<CNValue>(value);
}

void CNPGridObject::ClearStyles() { m_styles.clear(); }

const CNValue* CNPGridObject::FindStyle(std::u16string_view name) const {
    auto it = m_styles.find(platform::String(name));
    return it == m_styles.end() ? nullptr : it->second.get();
}

// ---- One cell

std::unique_ptr<CNPGridObject::CCellType> CNPGridObject::CreateCellType(std::u16string_view kindName) const {
    using platform::EqualsNoCase;
    if (EqualsNoCase(kindName, u"label")) return std::make_unique<CCellTypeLabel>();
    if (EqualsNoCase(kindName, u"edit")) return std::make_unique<CCellTypeEdit>();
    if (EqualsNoCase(kindName, u"multilineedit")) return std::make_unique<CCellTypeMultilineEdit>();
    if (EqualsNoCase(kindName, u"meter")) return std::make_unique<CCellTypeMeter>();
    if (EqualsNoCase(kindName, u"lamp")) return std::make_unique<CCellTypeLamp>();
    if (EqualsNoCase(kindName, u"switch")) return std::make_unique<CCellTypeSwitch>();
    if (EqualsNoCase(kindName, u"combo")) return std::make_unique<CCellTypeCombo>();
    return CreateButtonCellType(kindName);
}

bool CNPGridObject::SetCellTypeOfCell(int32_t col, int32_t row, CCell* cell, std::u16string_view kindName,
                                      const CNValue* properties) {
    if (!cell) return false;
    std::unique_ptr<CCellType> type = CreateCellType(kindName);
    if (!type) return false;
    cell->SetCellType(std::move(type));
    SetCellPropertiesOfCell(col, row, cell, properties);
    return true;
}

bool CNPGridObject::SetCellPropertyOfCell(int32_t col, int32_t row, CCell* cell, std::u16string_view name,
                                          const CNValue& value) {
    return SetCellPropertyOfCellDepth(col, row, cell, name, value, 0);
}

bool CNPGridObject::SetCellPropertiesOfCell(int32_t col, int32_t row, CCell* cell, const CNValue* properties) {
    return SetCellPropertiesOfCellDepth(col, row, cell, properties, 0);
}

bool CNPGridObject::SetCellPropertyOfCellDepth(int32_t col, int32_t row, CCell* cell, std::u16string_view name,
                                               const CNValue& value, int32_t depth) {
    if (!cell) return false;
    switch (grids::kGridCellNames.Lookup(name).value_or(grids::GridCellName::kCount)) {
        case grids::GridCellName::kStyle:
            return ApplyStyleNames(col, row, cell, value.GetText(), depth);
        case grids::GridCellName::kCellType:
            return SetCellTypeOfCell(col, row, cell, value.GetText(), nullptr);
        // A record (targets 0-2, position (-1, -1)) sizes itself through its own "Width" or
        // "Height" rather than header column -1 or header row -1.
        case grids::GridCellName::kWidth:
            if (cell->IsInfoRecord()) break;
            SetColWidth(col, value.GetNumber(), 1);
            return true;
        case grids::GridCellName::kHeight:
            if (cell->IsInfoRecord()) break;
            SetRowHeight(row, value.GetNumber(), 1);
            return true;
        case grids::GridCellName::kCount:
            break;
    }
    if (cell->SetProperty(name, value)) return true;
    CCellType* type = cell->GetCellType();
    return type && type->SetProperty(this, cell, name, value) != 0;
}

bool CNPGridObject::SetCellPropertiesOfCellDepth(int32_t col, int32_t row, CCell* cell, const CNValue* properties,
                                                 int32_t depth) {
    if (!properties) return true;
    bool all = true;
    const uint32_t count = properties->GetElementCount();
    for (uint32_t i = 0; i < count; ++i) {
        const platform::String item = properties->GetText(i);
        const int colon = item.Find(u':');
        if (colon <= 0) continue;  // no ":" or an empty name
        const platform::String name = item.Left(colon);
        const platform::String text = item.Mid(colon + 1);
        const bool ok = grids::kGridCellNames.Lookup(name) == grids::GridCellName::kStyle
                            ? ApplyStyleNames(col, row, cell, text, depth)
                            : SetCellPropertyOfCellDepth(col, row, cell, name, CNValue(text.view()), depth);
        if (!ok) all = false;
    }
    return all;
}

bool CNPGridObject::ApplyStyleNames(int32_t col, int32_t row, CCell* cell, std::u16string_view names, int32_t depth) {
    if (depth >= kMaxStyleDepth) return false;
    bool all = true;
    for (platform::String name : platform::String(names).Split(u',')) {
        name.Trim();
        if (name.IsEmpty()) continue;
        const CNValue* style = FindStyle(name);
        if (!style) continue;
        // Applying a style may replace it (a style that adds styles): work on a copy.
        const CNValue copy(*style);
        if (!SetCellPropertiesOfCellDepth(col, row, cell, &copy, depth + 1)) all = false;
    }
    return all;
}

// ---- Targets

bool CNPGridObject::SetCellTypeByTarget(int32_t target, std::u16string_view kindName, int32_t col1, int32_t row1,
                                        int32_t col2, int32_t row2, const CNValue* properties) {
    return WalkTarget(*this, target, col1, row1, col2, row2, [&](int32_t col, int32_t row, CCell* cell) {
        return SetCellTypeOfCell(col, row, cell, kindName, properties);
    });
}

bool CNPGridObject::SetCellPropertyByTarget(int32_t target, std::u16string_view name, const CNValue& value,
                                            int32_t col1, int32_t row1, int32_t col2, int32_t row2) {
    return WalkTarget(*this, target, col1, row1, col2, row2, [&](int32_t col, int32_t row, CCell* cell) {
        return SetCellPropertyOfCell(col, row, cell, name, value);
    });
}

bool CNPGridObject::SetCellPropertiesByTarget(int32_t target, const CNValue& properties, int32_t col1, int32_t row1,
                                              int32_t col2, int32_t row2) {
    return WalkTarget(*this, target, col1, row1, col2, row2, [&](int32_t col, int32_t row, CCell* cell) {
        return SetCellPropertiesOfCell(col, row, cell, &properties);
    });
}
