// CNPGridObject's bulk text operations: range words, reading ranges into a table value,
// clearing ranges, and writing tables, rows and columns of texts into the grid.
// Not here: CSV files (grid_csv.cpp), the clipboard (grid_clipboard.cpp), searching, scrolling
// and grid lines (grid_table_data_search.cpp).
#include <algorithm>
#include <array>

#include "core/message_box_sink.h"
#include "grids/cell_store.h"
#include "grids/celltypes/cell_type.h"
#include "grids/filters/filter.h"
#include "grids/grid_methods_args.h"
#include "grids/grid_object.h"
#include "grids/grid_ranges.h"

using platform::String;

namespace grids::detail {

void ClearRowAndColFilters(CNPGridObject& grid) {
    grid.GetColFilter().ClearAll();
    grid.GetRowFilter().ClearAll();
}

}  // namespace grids::detail

namespace {

enum class RangeWord : int32_t {
    Cell,
    Cursor,
    All,
    Row,
    Col,
    Range,
    Select,
    AllAndHeader,
    AllAndHeaderX,
    AllAndHeaderY,
    HeaderX,
    HeaderY,
};

struct RangeWordEntry {
    std::u16string_view word;
    RangeWord id;
};

constexpr std::array<RangeWordEntry, 12> kRangeWords{{
    {u"cell", RangeWord::Cell},
    {u"cursor", RangeWord::Cursor},
    {u"all", RangeWord::All},
    {u"row", RangeWord::Row},
    {u"col", RangeWord::Col},
    {u"range", RangeWord::Range},
    {u"select", RangeWord::Select},
    {u"allandheader", RangeWord::AllAndHeader},
    {u"allandheaderx", RangeWord::AllAndHeaderX},
    {u"allandheadery", RangeWord::AllAndHeaderY},
    {u"headerx", RangeWord::HeaderX},
    {u"headery", RangeWord::HeaderY},
}};

// Steps over a range's bounds, never negative (a reversed range holds nothing).
int32_t Span(int32_t first, int32_t last) { return last >= first ? last - first + 1 : 0; }

}  // namespace

bool CNPGridObject::GetRangesFromWords(std::u16string_view word, CNValue::ArgumentList& arguments, CRanges& out) {
    const RangeWordEntry* entry = nullptr;
    for (const RangeWordEntry& candidate : kRangeWords) {
        if (platform::EqualsNoCase(candidate.word, word)) entry = &candidate;
    }
    if (!entry) return false;
    grids::detail::MethodArgs args(arguments);
    const int32_t rows = GetDisplayRowCount(false);
    const int32_t cols = GetDisplayColCount(false);
    const int32_t h = m_headerRows;
    const int32_t w = m_headerCols;
    out.DeleteAll();
    auto add = [&](int32_t row1, int32_t row2, int32_t col1, int32_t col2) {
        out.Add(new CRange(row1, row2, col1, col2));
    };
    switch (entry->id) {
        case RangeWord::Cell: {
            const int32_t col = args.Int(-1);
            const int32_t row = args.Int(-1);
            add(row, row, col, col);
            break;
        }
        case RangeWord::Cursor:
            add(GetCursorRow(), GetCursorRow(), GetCursorCol(), GetCursorCol());
            break;
        case RangeWord::All:
            add(0, rows - 1, 0, cols - 1);
            break;
        case RangeWord::Row: {
            const int32_t row = args.Int(-1);
            add(row, row, 0, cols - 1);
            break;
        }
        case RangeWord::Col: {
            const int32_t col = args.Int(-1);
            add(0, rows - 1, col, col);
            break;
        }
        case RangeWord::Range: {
            const int32_t col1 = args.Int(-1);
            const int32_t row1 = args.Int(-1);
            const int32_t col2 = args.Int(-1);
            const int32_t row2 = args.Int(-1);
            add(row1, row2, col1, col2);
            break;
        }
        case RangeWord::Select:
            GetSelectedRanges(out);
            break;
        case RangeWord::AllAndHeader:
            add(-h, rows - 1, -w, cols - 1);
            break;
        case RangeWord::AllAndHeaderX:
            add(-h, rows - 1, 0, cols - 1);
            break;
        case RangeWord::AllAndHeaderY:
            add(0, rows - 1, -w, cols - 1);
            break;
        case RangeWord::HeaderX:
            add(-h, -1, 0, cols - 1);
            break;
        case RangeWord::HeaderY:
            add(0, rows - 1, -w, -1);
            break;
    }
    // The numbers the word took are gone from the caller's list; the rest stays for it.
    arguments = args.Rest();
    return true;
}

bool CNPGridObject::GetRangeData(CNValue& value, const CRanges& ranges) {
    const CRange* first = ranges.First();
    if (!first) {
        value.Clear();
        return true;
    }
    int32_t rows = Span(first->m_row1, first->m_row2);
    int32_t cols = Span(first->m_col1, first->m_col2);
    if (ranges.m_kind == CRanges::kKindRows || ranges.m_kind == CRanges::kKindCols) {
        int32_t sum = 0;
        for (const CRange* range : ranges) {
            if (!range) continue;
            sum += ranges.m_kind == CRanges::kKindRows ? Span(range->m_row1, range->m_row2)
                                                       : Span(range->m_col1, range->m_col2);
        }
        (ranges.m_kind == CRanges::kKindRows ? rows : cols) = sum;
    }
    if (rows <= 0 || cols <= 0) {
        value.Clear();
        return true;
    }
    const uint32_t sizes[2] = {static_cast<uint32_t>(cols), static_cast<uint32_t>(rows)};
    if (!value.SetDimensions(2, sizes)) return false;

    int32_t colShift = 0;
    int32_t rowShift = 0;
    bool found = false;
    for (const CRange* range : ranges) {
        if (!range) continue;
        if (!IsColInRange(range->m_col1) || !IsRowInRange(range->m_row1) || !IsColInRange(range->m_col2) ||
            !IsRowInRange(range->m_row2)) {
            continue;
        }
        found = true;
        const int32_t rangeCols = Span(range->m_col1, range->m_col2);
        const int32_t rangeRows = Span(range->m_row1, range->m_row2);
        for (int32_t c = 0; c < rangeCols; ++c) {
            const int32_t tableCol = colShift + c;
            if (tableCol >= cols) break;  // a larger later range keeps inside the table
            const int32_t col = DisplayColToCol(range->m_col1 + c);
            for (int32_t r = 0; r < rangeRows; ++r) {
                const int32_t tableRow = rowShift + r;
                if (tableRow >= rows) break;
                const String text = GetCellData(col, DisplayRowToRow(range->m_row1 + r));
                value.SetStringAt(text.view(), static_cast<uint32_t>(tableCol) * static_cast<uint32_t>(rows) +
                                                   static_cast<uint32_t>(tableRow));
            }
        }
        if (ranges.m_kind == CRanges::kKindRows) rowShift += rangeRows;
        if (ranges.m_kind == CRanges::kKindCols) colShift += rangeCols;
    }
    if (!found) {
        value.Clear();
        return false;
    }
    return true;
}

void CNPGridObject::ClearDataInRanges(const CRanges& ranges, bool typedTextOnly) {
    for (const CRange* range : ranges) {
        if (range) ClearDataInRange(range->m_col1, range->m_col2, range->m_row1, range->m_row2, typedTextOnly);
    }
}

void CNPGridObject::ClearDataInRange(int32_t col1, int32_t col2, int32_t row1, int32_t row2, bool typedTextOnly) {
    for (int32_t displayCol = col1; displayCol <= col2; ++displayCol) {
        for (int32_t displayRow = row1; displayRow <= row2; ++displayRow) {
            int32_t col = 0;
            int32_t row = 0;
            GetMergeAnchor(DisplayColToCol(displayCol), DisplayRowToRow(displayRow), col, row);
            if (typedTextOnly) {
                const CCellType* type = GetEffectiveCellType(col, row);
                if (!type || !type->CanTypeInto()) continue;
            }
            ChangeCellData(col, row, u"");
        }
    }
}

bool CNPGridObject::SetTableData(const CNValue& value, int32_t col, int32_t row, bool resize) {
    if (resize) grids::detail::ClearRowAndColFilters(*this);
    if (resize && value.IsEmpty()) {
        SetColCount(0);
        SetRowCount(0);
        return true;
    }
    if (value.GetDimensionCount() != 2) {
        core::ShowMessageBox(value.ToLiteral(CNValue::LiteralEscape::Plain), String(), core::MessageIcon::None);
        return false;
    }
    const auto cols = static_cast<int32_t>(value.GetDimensionSize(0));
    const auto rows = static_cast<int32_t>(value.GetDimensionSize(1));
    if (resize) {
        SetColCount(std::max(cols + col, 0));
        SetRowCount(std::max(rows + row, 0));
    }
    for (int32_t c = 0; c < cols; ++c) {
        for (int32_t r = 0; r < rows; ++r) {
            const uint32_t index = static_cast<uint32_t>(c) * static_cast<uint32_t>(rows) + static_cast<uint32_t>(r);
            SetCellData(col + c, row + r, value.GetText(index).view());
        }
    }
    return true;
}

bool CNPGridObject::SetRowData(const CNValue& value, int32_t row, bool resize) {
    if (value.GetDimensionCount() != 1) return false;
    int32_t count = 0;
    if (resize) {
        grids::detail::ClearRowAndColFilters(*this);
        count = static_cast<int32_t>(value.GetElementCount());
        SetColCount(count);
        if (row < 0 && -row > m_headerRows) SetHeaderRowCount(-row);
        if (row >= 0 && row >= GetRowCount()) SetRowCount(row + 1);
    } else {
        count = std::min(static_cast<int32_t>(value.GetElementCount()), GetColCount());
        if (row >= GetRowCount() || -row > m_headerRows) return false;
    }
    for (int32_t i = 0; i < count; ++i) SetCellData(i, row, value.GetText(static_cast<uint32_t>(i)).view());
    return true;
}

bool CNPGridObject::SetColData(const CNValue& value, int32_t col, bool resize) {
    if (value.GetDimensionCount() != 1) return false;
    int32_t count = 0;
    if (resize) {
        grids::detail::ClearRowAndColFilters(*this);
        count = static_cast<int32_t>(value.GetElementCount());
        SetRowCount(count);
        if (col < 0 && -col > m_headerCols) SetHeaderColCount(-col);
        if (col >= 0 && col >= GetColCount()) SetColCount(col + 1);
    } else {
        count = std::min(static_cast<int32_t>(value.GetElementCount()), GetRowCount());
        if (col >= GetColCount() || -col > m_headerCols) return false;
    }
    for (int32_t i = 0; i < count; ++i) SetCellData(col, i, value.GetText(static_cast<uint32_t>(i)).view());
    return true;
}
