// CNValue's whole-array and table operations: sorting (answered as index lists), unique values,
// merging lists and maps, appending, inserting and deleting table rows, transposing, splitting.
// Not here: the script wrappers that pick the kinds and arguments, or element-wise operators.
#include "core/value.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "core/value_detail.h"
#include "util/global.h"

using platform::String;
using Element = CNValue::ELEMENT;
using Kind = CNValue::Kind;

namespace {

// A stable merge sort of indexes. The right run is taken first only when less(right, left), so a
// comparator that is no strict weak order (a NaN key) still gives some order, never a fault.
template <typename Less>
void MergeSortIndexes(std::vector<uint32_t>& order, Less less) {
    const size_t n = order.size();
    std::vector<uint32_t> buffer(n);
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t low = 0; low < n; low += 2 * width) {
            const size_t mid = std::min(low + width, n);
            const size_t high = std::min(low + 2 * width, n);
            size_t i = low;
            size_t j = mid;
            size_t k = low;
            while (i < mid && j < high) buffer[k++] = less(order[j], order[i]) ? order[j++] : order[i++];
            while (i < mid) buffer[k++] = order[i++];
            while (j < high) buffer[k++] = order[j++];
        }
        order.swap(buffer);
    }
}

bool IsSortKind(Kind kind) { return kind >= Kind::Bool && kind <= Kind::Time; }

// The sort key of every element of a value by kind: numbers, display texts or time counts.
struct SortKeys {
    Kind kind = Kind::None;
    std::vector<double> numbers;
    std::vector<String> texts;
    std::vector<uint64_t> times;

    SortKeys(const CNValue& value, Kind k) : kind(k) {
        const uint32_t n = value.GetElementCount();
        for (uint32_t i = 0; i < n; ++i) {
            switch (kind) {
                case Kind::Bool:
                case Kind::Number:
                    numbers.push_back(value.GetNumber(i));
                    break;
                case Kind::String:
                    texts.push_back(value.GetText(i));
                    break;
                default:
                    times.push_back(value.GetTime(i));
                    break;
            }
        }
    }
    // Texts: without regard to case, or by code unit.
    bool Less(uint32_t a, uint32_t b, bool ordinal) const {
        switch (kind) {
            case Kind::Bool:
            case Kind::Number:
                return numbers[a] < numbers[b];
            case Kind::String:
                return ordinal ? texts[a].view() < texts[b].view() : texts[a].CompareNoCase(texts[b].view()) < 0;
            default:
                return times[a] < times[b];
        }
    }
};

// The indexes 0 .. count-1 as numbers.
void SetIndexList(CNValue& result, const std::vector<uint32_t>& order) {
    CNValue list;
    if (!list.SetArraySize(static_cast<uint32_t>(order.size()))) return;
    for (uint32_t i = 0; i < order.size(); ++i) list.SetNumberAt(order[i], i);
    result = list;
}

// Columns (first dimension size) and rows of a table of one or two dimensions.
struct TableShape {
    uint32_t columns = 0;
    uint32_t rows = 0;
};

TableShape ShapeOf(const CNValue& table) {
    TableShape shape;
    shape.columns = table.GetFirstDimensionSize();
    if (table.IsEmpty()) return shape;
    shape.rows = table.GetDimensionCount() == 1 ? 1 : table.GetDimensionSize(1);
    return shape;
}

// An m x n table with every element none; false (result empty) when it cannot be made.
bool MakeTable(CNValue& result, uint32_t columns, uint32_t rows) {
    const uint32_t sizes[2] = {columns, rows};
    return result.SetDimensions(2, sizes);
}

// Shared by appending and inserting: a's rows before position, b's rows, a's other rows.
uint32_t JoinTableRows(uint32_t position, const CNValue& a, const CNValue& b, CNValue& result) {
    CNValue joined;
    if (a.GetDimensionCount() > 2 || b.GetDimensionCount() > 2) {
        result.Clear();
        return 0;
    }
    const uint32_t columns = !a.IsEmpty() ? a.GetFirstDimensionSize() : b.GetFirstDimensionSize();
    if (a.IsEmpty() && b.IsEmpty()) {
        result.Clear();
        return 0;
    }
    const uint32_t aRows = ShapeOf(a).rows;
    const uint32_t bOwnRows = ShapeOf(b).rows;
    const uint32_t bCount = b.GetElementCount();
    const uint32_t bRows = columns == 0 ? 0 : bCount / columns;
    const uint64_t total = uint64_t{aRows} + bRows;
    if (total == 0 || total > UINT32_MAX || !MakeTable(joined, columns, static_cast<uint32_t>(total))) {
        result.Clear();
        return 0;
    }
    const uint32_t rows = static_cast<uint32_t>(total);
    const uint32_t before = std::min(position, aRows);
    for (uint32_t c = 0; c < columns; ++c) {
        Element* column = joined.GetElement(c * rows);
        uint32_t r = 0;
        for (uint32_t k = 0; k < before; ++k) column[r++] = *a.GetElement(c * aRows + k);
        for (uint32_t k = 0; k < bRows; ++k) {
            column[r++] = *b.GetElement(static_cast<uint32_t>((uint64_t{c} * bOwnRows + k) % bCount));
        }
        for (uint32_t k = before; k < aRows; ++k) column[r++] = *a.GetElement(c * aRows + k);
    }
    result = joined;
    return rows;
}

}  // namespace

// ---- Sorting.

void CNValue::Sort(CNValue& result, Kind kind, bool descending) const {
    if (m_count == 0) {
        result.Clear();
        return;
    }
    if (!IsSortKind(kind)) {
        result.SetArraySize(m_count);
        return;
    }
    const SortKeys keys(*this, kind);
    std::vector<uint32_t> order(m_count);
    for (uint32_t i = 0; i < m_count; ++i) order[i] = i;
    MergeSortIndexes(order, [&](uint32_t a, uint32_t b) { return keys.Less(a, b, false); });
    if (descending) std::reverse(order.begin(), order.end());
    SetIndexList(result, order);
}

bool CNValue::CompareRows(const ROWSORTITEM& a, const ROWSORTITEM& b) {
    const CNValue& table = *a.table;
    const uint32_t rows = table.GetDimensionSize(1);
    const uint32_t keyCount = a.keys->GetElementCount();
    const uint32_t orderCount = a.orders->GetElementCount();
    const uint32_t kindCount = a.kinds->GetElementCount();
    for (uint32_t k = 0; k < keyCount; ++k) {
        const int64_t column = core::detail::TruncateToInt64(a.keys->GetNumber(k));
        const bool descending = orderCount != 0 && a.orders->GetBool(k % orderCount) != 0;
        const int32_t kind = kindCount == 0 ? 2 : core::detail::TruncateToInt32(a.kinds->GetNumber(k % kindCount));
        // A column outside the table reads as past-the-end elements, which compare equal.
        const bool inside = column >= 0 && column < table.GetFirstDimensionSize();
        const uint32_t ia = inside ? static_cast<uint32_t>(column) * rows + a.row : UINT32_MAX;
        const uint32_t ib = inside ? static_cast<uint32_t>(column) * rows + b.row : UINT32_MAX;
        int order = 0;
        if (kind == 2) {
            const double x = table.GetNumber(ia);
            const double y = table.GetNumber(ib);
            order = x < y ? -1 : (y < x ? 1 : 0);
        } else if (kind == 3) {
            order = table.GetText(ia).CompareNoCase(table.GetText(ib).view());
        } else if (kind == 4) {
            const uint64_t x = table.GetTime(ia);
            const uint64_t y = table.GetTime(ib);
            order = x < y ? -1 : (y < x ? 1 : 0);
        }
        if (order != 0) return descending ? order > 0 : order < 0;
    }
    return false;
}

void CNValue::SortTable(CNValue& result, const CNValue& keys, const CNValue& kinds, const CNValue& orders) const {
    if (m_dimCount == 0 || m_dimCount > 2) return;
    if (m_dimCount == 1) {
        if (keys.IsEmpty()) {
            std::vector<uint32_t> order(m_count);
            for (uint32_t i = 0; i < m_count; ++i) order[i] = i;
            SetIndexList(result, order);
            return;
        }
        if (keys.GetNumber(0) != 0) return;
        const int32_t kind = kinds.IsEmpty() ? 0 : core::detail::TruncateToInt32(kinds.GetNumber(0));
        const Kind sortKind = (kind >= 1 && kind <= 4) ? static_cast<Kind>(kind) : Kind::None;
        Sort(result, sortKind, !orders.IsEmpty() && orders.GetBool(0) != 0);
        return;
    }
    const uint32_t rows = GetDimensionSize(1);
    std::vector<uint32_t> order(rows);
    for (uint32_t i = 0; i < rows; ++i) order[i] = i;
    if (!keys.IsEmpty() && rows > 1) {
        const auto item = [&](uint32_t row) { return ROWSORTITEM{row, this, &keys, &kinds, &orders}; };
        MergeSortIndexes(order, [&](uint32_t a, uint32_t b) { return CompareRows(item(a), item(b)); });
    }
    if (rows == 0) {
        result.Clear();
        return;
    }
    SetIndexList(result, order);
}

void CNValue::GetUniqueValues(CNValue& result, Kind kind, bool descending) const {
    if (!IsSortKind(kind)) return;
    const SortKeys keys(*this, kind);
    const auto less = [&](uint32_t a, uint32_t b) { return keys.Less(a, b, true); };
    std::vector<uint32_t> order(m_count);
    for (uint32_t i = 0; i < m_count; ++i) order[i] = i;
    // Stable, so the first element of each run of equal keys is the first one in the value.
    MergeSortIndexes(order, less);
    std::vector<uint32_t> kept;
    for (const uint32_t i : order) {
        if (kept.empty() || less(kept.back(), i)) kept.push_back(i);
    }
    if (descending) std::reverse(kept.begin(), kept.end());
    CNValue unique;
    if (!unique.SetArraySize(static_cast<uint32_t>(kept.size()))) {
        result.Clear();
        return;
    }
    for (uint32_t i = 0; i < kept.size(); ++i) unique.m_elements[i] = m_elements[kept[i]];
    result = unique;
}

// ---- Merging.

bool CNValue::Merge(const ArgumentList& arguments) {
    uint64_t total = 0;
    for (const CNValue* argument : arguments) {
        if (argument == nullptr) continue;
        if (argument->IsMapValue()) {
            Clear();
            return false;
        }
        total += argument->m_count;
    }
    CNValue merged;
    if (total > UINT32_MAX || !merged.SetArraySize(static_cast<uint32_t>(total))) {
        Clear();
        return false;
    }
    uint32_t next = 0;
    // The first argument sits at the back of the list.
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) {
        if (*it == nullptr) continue;
        for (uint32_t i = 0; i < (*it)->m_count; ++i) merged.m_elements[next++] = (*it)->m_elements[i];
    }
    AdoptStorage(merged);
    return true;
}

bool CNValue::MapMerge(const ArgumentList& arguments) {
    std::map<std::u16string, Element> map;
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) {
        if (*it == nullptr) continue;
        for (uint32_t i = 0; i < (*it)->m_count; ++i) {
            const Element& element = (*it)->m_elements[i];
            const String text = element.ToTextOrEmpty();
            const int colon = text.Find(u':');
            if (colon < 0) continue;
            map[text.Left(colon).str()] = element;
        }
    }
    CNValue merged;
    const bool made = merged.SetArraySize(static_cast<uint32_t>(map.size()));
    if (made) {
        uint32_t i = 0;
        for (auto& entry : map) merged.m_elements[i++] = std::move(entry.second);
    }
    AdoptStorage(merged);
    SetMapValue(true);
    return made;
}

// ---- Table rows.

uint32_t CNValue::AppendTableRows(const CNValue& a, const CNValue& b, CNValue& result) {
    return JoinTableRows(UINT32_MAX, a, b, result);
}

uint32_t CNValue::InsertTableRows(uint32_t position, const CNValue& a, const CNValue& b, CNValue& result) {
    return JoinTableRows(position, a, b, result);
}

void CNValue::DeleteTableRows(uint32_t first, uint32_t count, const CNValue& a, CNValue& result) {
    const TableShape shape = ShapeOf(a);
    if (a.m_dimCount == 0 || a.m_dimCount > 2 || shape.columns == 0) {
        result.Clear();
        return;
    }
    const uint32_t rows = a.m_dimCount == 1 ? 1 : a.GetDimensionSize(1);
    const uint32_t deleted = first >= rows ? 0 : std::min(count, rows - first);
    const uint32_t left = rows - deleted;
    CNValue kept;
    if (left == 0 || !MakeTable(kept, shape.columns, left)) {
        result.Clear();
        return;
    }
    for (uint32_t c = 0; c < shape.columns; ++c) {
        uint32_t r = 0;
        for (uint32_t k = 0; k < rows; ++k) {
            if (k >= first && k - first < deleted) continue;
            kept.m_elements[c * left + r++] = a.m_elements[c * rows + k];
        }
    }
    result.AdoptStorage(kept);
}

uint32_t CNValue::TransposeTable(const CNValue& a, CNValue& result) {
    const TableShape shape = ShapeOf(a);
    CNValue transposed;
    if (a.m_dimCount == 0 || a.m_dimCount > 2 || shape.columns == 0 || shape.rows == 0 ||
        !MakeTable(transposed, shape.rows, shape.columns)) {
        result.Clear();
        return 0;
    }
    // Result cell (i, j) is a's cell (j, i): i runs over a's rows, j over a's columns.
    for (uint32_t i = 0; i < shape.rows; ++i) {
        for (uint32_t j = 0; j < shape.columns; ++j) {
            transposed.m_elements[i * shape.columns + j] = a.m_elements[j * shape.rows + i];
        }
    }
    result.AdoptStorage(transposed);
    return shape.columns;
}

// ---- Splitting.

void CNValue::SplitByChar(std::u16string_view text, char16_t separator) {
    // The text may live in this value, so the pieces are taken first.
    std::vector<String> pieces;
    CQGlobal::SplitString(text, std::u16string_view(&separator, 1), pieces);
    CNValue split;
    if (!split.SetArraySize(static_cast<uint32_t>(pieces.size()))) {
        Clear();
        return;
    }
    for (uint32_t i = 0; i < pieces.size(); ++i) split.m_elements[i].SetString(pieces[i].view());
    AdoptStorage(split);
}
