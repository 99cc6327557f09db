// The cell records, their properties by name and the rectangular store of cell pointers.
// Not here: grid coordinates or the shape changes with merges (grid_object*.cpp).
#include "grids/cell_store.h"

#include <cmath>
#include <limits>
#include <optional>

#include "controls/choice_text.h"
#include "core/value.h"
#include "grids/celltypes/cell_type.h"
#include "objects/property_name_index.h"

namespace {

using Cell = CNPGridObject::CCell;

// Which two bits carry a side.
void SideBits(Cell::Side side, uint8_t& low, uint8_t& high) {
    switch (side) {
        case Cell::Side::Left:
            low = Cell::kLeft1;
            high = Cell::kLeft2;
            break;
        case Cell::Side::Right:
            low = Cell::kRight1;
            high = Cell::kRight2;
            break;
        case Cell::Side::Top:
            low = Cell::kTop1;
            high = Cell::kTop2;
            break;
        case Cell::Side::Bottom:
            low = Cell::kBottom1;
            high = Cell::kBottom2;
            break;
    }
}

// A number truncated toward zero into 32 bits; 0 outside that range or for NaN.
int32_t TruncToInt32(double number) {
    if (!(number >= static_cast<double>(std::numeric_limits<int32_t>::min()) &&
          number < static_cast<double>(std::numeric_limits<int32_t>::max()) + 1.0)) {
        return 0;
    }
    return static_cast<int32_t>(std::trunc(number));
}

// The lines a cell draws on its own sides.
enum class LineName { kBottomLine, kRightLine, kCount };
constexpr auto kLineNames = objects::MakeNameIndex<LineName>({
    {LineName::kBottomLine, u"BottomLine"},
    {LineName::kRightLine, u"RightLine"},
});

// An info record's own names, after the cell's.
enum class InfoName {
    kDefaultStyle,
    kDataType,
    kDateTimeFormat,
    kEnabledSearchFilter,
    kEnabledFieldFilter,
    kEnabledSortFilter,
    kSortState,
    kCount
};
constexpr auto kInfoNames = objects::MakeNameIndex<InfoName>({
    {InfoName::kDefaultStyle, u"DefaultStyle"},
    {InfoName::kDataType, u"DataType"},
    {InfoName::kDateTimeFormat, u"DateTimeFormat"},
    {InfoName::kEnabledSearchFilter, u"EnabledSearchFilter"},
    {InfoName::kEnabledFieldFilter, u"EnabledFieldFilter"},
    {InfoName::kEnabledSortFilter, u"EnabledSortFilter"},
    {InfoName::kSortState, u"SortState"},
});

}  // namespace

// ---- CCell

CNPGridObject::CCell::~CCell() = default;

void CNPGridObject::CCell::SetCellType(std::unique_ptr<CCellType> type) { m_type = std::move(type); }

void CNPGridObject::CCell::CopyBaseInto(CCell& target, CNPGridObject* grid) const {
    target.m_text = m_text;
    target.m_lines = m_lines;
    target.m_type = m_type ? m_type->Clone(grid) : nullptr;
}

void CNPGridObject::CCell::Assign(const CCell& source, CNPGridObject* grid) {
    if (&source == this) return;
    source.CopyBaseInto(*this, grid);
}

int32_t CNPGridObject::CCell::GetLine(Side side) const {
    uint8_t low = 0, high = 0;
    SideBits(side, low, high);
    if (m_lines & high) return 2;
    if (m_lines & low) return 1;
    return 0;
}

void CNPGridObject::CCell::SetLine(Side side, int32_t value) {
    uint8_t low = 0, high = 0;
    SideBits(side, low, high);
    switch (value) {
        case 0:
            m_lines = static_cast<uint8_t>(m_lines & ~(low | high));
            break;
        case 1:
            m_lines = static_cast<uint8_t>((m_lines | low) & ~high);
            break;
        case 2:
            m_lines = static_cast<uint8_t>((m_lines | high) & ~low);
            break;
        default:
            break;
    }
}

bool CNPGridObject::CCell::SetProperty(std::u16string_view name, const CNValue& value) {
    const std::optional<LineName> id = kLineNames.Lookup(name);
    if (!id) return false;
    const Side side = *id == LineName::kBottomLine ? Side::Bottom : Side::Right;
    const double number = value.GetNumber();
    const int32_t byte = (number >= 0.0 && number < 256.0) ? static_cast<int32_t>(number) : 0;
    SetLine(side, byte);
    return true;
}

bool CNPGridObject::CCell::GetProperty(std::u16string_view name, CNValue& value) const {
    switch (kLineNames.Lookup(name).value_or(LineName::kCount)) {
        case LineName::kBottomLine:
            value.AssignNumber(GetLine(Side::Bottom));
            break;
        case LineName::kRightLine:
            value.AssignNumber(GetLine(Side::Right));
            break;
        case LineName::kCount:
            return false;
    }
    return true;
}

int32_t CNPGridObject::CCell::GetMergeLastCol(int32_t col) const {
    if (!m_merge) return col;
    return col + m_merge->colDelta + m_merge->cols - 1;
}

int32_t CNPGridObject::CCell::GetMergeLastRow(int32_t row) const {
    if (!m_merge) return row;
    return row + m_merge->rowDelta + m_merge->rows - 1;
}

std::unique_ptr<CNPGridObject::CCell> CNPGridObject::CCellNormal::Clone(CNPGridObject* grid) const {
    auto copy = std::make_unique<CCellNormal>();
    CopyBaseInto(*copy, grid);
    return copy;
}

std::unique_ptr<CNPGridObject::CCell> CNPGridObject::CCellHeader::Clone(CNPGridObject* grid) const {
    auto copy = std::make_unique<CCellHeader>();
    CopyBaseInto(*copy, grid);
    return copy;
}

// ---- Info records

platform::String CNPGridObject::CCellInfoBase::DataTypeText(int32_t dataType) {
    switch (dataType) {
        case 0:
            return u"none";
        case 1:
            return u"number";
        case 2:
            return u"string";
        case 3:
            return u"datetime";
        default:
            return {};
    }
}

void CNPGridObject::CCellInfoBase::StepSortState(int32_t action) {
    if (action == kStepTwoState) {
        m_sortState = (m_sortState == kSortAscending) ? kSortDescending : kSortAscending;
    } else if (action == kStepThreeState) {
        if (m_sortState == kSortNone) {
            m_sortState = kSortAscending;
        } else if (m_sortState == kSortAscending) {
            m_sortState = kSortDescending;
        } else {
            m_sortState = kSortNone;
        }
    } else {
        m_sortState = action;
    }
}

void CNPGridObject::CCellInfoBase::ResetSortState() {
    if (m_sortKeep) {
        m_sortKeep = 0;
    } else {
        m_sortState = kSortNone;
    }
}

bool CNPGridObject::CCellInfoBase::SetProperty(std::u16string_view name, const CNValue& value) {
    if (CCell::SetProperty(name, value)) return true;
    switch (kInfoNames.Lookup(name).value_or(InfoName::kCount)) {
        case InfoName::kDefaultStyle:
            m_defaultStyle = value.GetText();
            break;
        case InfoName::kDataType:
            m_dataType = CNPGridObject::ParseDataType(value.GetText());
            break;
        case InfoName::kDateTimeFormat:
            m_dateTimeFormat = value.GetText();
            break;
        case InfoName::kEnabledSearchFilter:
            m_enabledSearchFilter = value.GetBool() ? 1 : 0;
            break;
        case InfoName::kEnabledFieldFilter:
            m_enabledFieldFilter = value.GetBool() ? 1 : 0;
            break;
        case InfoName::kEnabledSortFilter:
            m_enabledSortFilter = value.GetBool() ? 1 : 0;
            break;
        case InfoName::kSortState: {
            const platform::String text = value.GetText();
            if (text == u"SORT2STATE") {
                StepSortState(kStepTwoState);
            } else if (text == u"SORT3STATE") {
                StepSortState(kStepThreeState);
            } else {
                m_sortState = controls::ChoiceIndex(kSortStateChoices, text);
            }
            break;
        }
        case InfoName::kCount:
            return false;
    }
    return true;
}

bool CNPGridObject::CCellInfoBase::GetProperty(std::u16string_view name, CNValue& value) const {
    if (CCell::GetProperty(name, value)) return true;
    switch (kInfoNames.Lookup(name).value_or(InfoName::kCount)) {
        case InfoName::kDefaultStyle:
            value.AssignString(m_defaultStyle);
            break;
        case InfoName::kDataType:
            value.AssignString(DataTypeText(m_dataType));
            break;
        case InfoName::kDateTimeFormat:
            value.AssignString(m_dateTimeFormat);
            break;
        case InfoName::kEnabledSearchFilter:
            value.AssignBool(m_enabledSearchFilter);
            break;
        case InfoName::kEnabledFieldFilter:
            value.AssignBool(m_enabledFieldFilter);
            break;
        case InfoName::kEnabledSortFilter:
            value.AssignBool(m_enabledSortFilter);
            break;
        case InfoName::kSortState:
            value.AssignString(controls::ChoiceText(kSortStateChoices, m_sortState));
            break;
        case InfoName::kCount:
            return false;
    }
    return true;
}

std::unique_ptr<CNPGridObject::CCell> CNPGridObject::CCellRowInfo::Clone(CNPGridObject* grid) const {
    auto copy = std::make_unique<CCellRowInfo>(m_size);
    copy->m_flags = m_flags;
    CopyRecordInto(*copy, grid);
    return copy;
}

bool CNPGridObject::CCellRowInfo::SetProperty(std::u16string_view name, const CNValue& value) {
    if (CCellInfoBase::SetProperty(name, value)) return true;
    if (name != u"Height") return false;
    m_size = TruncToInt32(value.GetNumber());
    return true;
}

bool CNPGridObject::CCellRowInfo::GetProperty(std::u16string_view name, CNValue& value) const {
    if (CCellInfoBase::GetProperty(name, value)) return true;
    if (name != u"Height") return false;
    value.AssignNumber(m_size);
    return true;
}

std::unique_ptr<CNPGridObject::CCell> CNPGridObject::CCellColInfo::Clone(CNPGridObject* grid) const {
    auto copy = std::make_unique<CCellColInfo>(m_size);
    copy->m_flags = m_flags;
    CopyRecordInto(*copy, grid);
    return copy;
}

bool CNPGridObject::CCellColInfo::SetProperty(std::u16string_view name, const CNValue& value) {
    if (CCellInfoBase::SetProperty(name, value)) return true;
    if (name != u"Width") return false;
    m_size = TruncToInt32(value.GetNumber());
    return true;
}

bool CNPGridObject::CCellColInfo::GetProperty(std::u16string_view name, CNValue& value) const {
    if (CCellInfoBase::GetProperty(name, value)) return true;
    if (name != u"Width") return false;
    value.AssignNumber(m_size);
    return true;
}

std::unique_ptr<CNPGridObject::CCell> CNPGridObject::CCellTotalInfo::Clone(CNPGridObject* grid) const {
    auto copy = std::make_unique<CCellTotalInfo>();
    CopyRecordInto(*copy, grid);
    return copy;
}

// ---- CSheetVector

CNPGridObject::CSheetVector::~CSheetVector() { Clear(); }

int32_t CNPGridObject::CSheetVector::GetColCount() const {
    return m_rows.empty() ? 0 : static_cast<int32_t>(m_rows.front()->size());
}

int32_t CNPGridObject::CSheetVector::SetRowCount(int32_t count) {
    if (count < 0) count = 0;
    const int32_t current = GetRowCount();
    if (count > current) return AppendRows(count - current);
    if (count < current) return DeleteRows(count, current - count);
    return current;
}

int32_t CNPGridObject::CSheetVector::SetColCount(int32_t count) {
    if (count < 0) count = 0;
    const int32_t current = GetColCount();
    if (count > current) return AppendCols(count - current);
    if (count < current) return DeleteCols(count, current - count);
    return current;
}

CNPGridObject::CCell* CNPGridObject::CSheetVector::GetCell(int32_t col, int32_t row) const {
    if (!IsValidCell(col, row)) return nullptr;
    return (*m_rows[static_cast<size_t>(row)])[static_cast<size_t>(col)];
}

CNPGridObject::CCell* CNPGridObject::CSheetVector::SetCell(int32_t col, int32_t row, CCell* cell) {
    if (!IsValidCell(col, row)) {
        // The store takes ownership of what it is given; a cell it cannot place would leak.
        delete cell;
        return nullptr;
    }
    CCell*& slot = (*m_rows[static_cast<size_t>(row)])[static_cast<size_t>(col)];
    if (slot != cell) {
        delete slot;
        slot = cell;
    }
    return cell;
}

int32_t CNPGridObject::CSheetVector::InsertRows(int32_t at, int32_t count) {
    if (at < 0 || at > GetRowCount() || count < 1) return GetRowCount();
    // The column count before the insertion equals row 0's after it, unless the store was empty.
    const int32_t cols = GetColCount();
    for (int32_t i = 0; i < count; ++i) {
        m_rows.insert(m_rows.begin() + at + i, std::make_unique<Row>(static_cast<size_t>(cols), nullptr));
    }
    if (cols > 0) {
        for (int32_t i = at; i < at + count; ++i) {
            if (i != 0) (*m_rows[static_cast<size_t>(i)])[0] = new CCellRowInfo(m_defaultRowHeight);
        }
    }
    return GetRowCount();
}

int32_t CNPGridObject::CSheetVector::InsertCols(int32_t at, int32_t count) {
    if (at < 0 || at > GetColCount() || count < 1) return GetColCount();
    for (auto& row : m_rows) row->insert(row->begin() + at, static_cast<size_t>(count), nullptr);
    if (!m_rows.empty()) {
        Row& infoRow = *m_rows.front();
        for (int32_t j = at; j < at + count; ++j) {
            if (j != 0) infoRow[static_cast<size_t>(j)] = new CCellColInfo(m_defaultColWidth);
        }
    }
    return GetColCount();
}

int32_t CNPGridObject::CSheetVector::DeleteRows(int32_t from, int32_t count) {
    const int32_t rows = GetRowCount();
    if (from < 0 || from >= rows || count < 1) return rows;
    if (count > rows - from) count = rows - from;
    for (int32_t i = from; i < from + count; ++i) {
        for (CCell* cell : *m_rows[static_cast<size_t>(i)]) delete cell;
    }
    m_rows.erase(m_rows.begin() + from, m_rows.begin() + from + count);
    return GetRowCount();
}

int32_t CNPGridObject::CSheetVector::DeleteCols(int32_t from, int32_t count) {
    const int32_t cols = GetColCount();
    if (from < 0 || from >= cols || count < 1) return cols;
    if (count > cols - from) count = cols - from;
    for (auto& row : m_rows) {
        for (int32_t j = from; j < from + count; ++j) delete (*row)[static_cast<size_t>(j)];
        row->erase(row->begin() + from, row->begin() + from + count);
    }
    return GetColCount();
}

void CNPGridObject::CSheetVector::Clear() {
    for (auto& row : m_rows) {
        for (CCell* cell : *row) delete cell;
    }
    m_rows.clear();
}

CNPGridObject::CSheetVector::Row* CNPGridObject::CSheetVector::GetRow(int32_t row) const {
    return IsValidRow(row) ? m_rows[static_cast<size_t>(row)].get() : nullptr;
}

bool CNPGridObject::CSheetVector::FindRow(const Row* row, int32_t& index, int32_t offset) const {
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].get() == row) {
            index = static_cast<int32_t>(i) - offset;
            return true;
        }
    }
    return false;
}
