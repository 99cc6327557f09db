// Indexing of values by position lists and boolean masks (the script's a[i, j] for reading and
// writing) and the script's list constructor. Positions out of range read as none and are
// skipped on writing; nothing here fails loudly.
// Not here: the operators (value_operators.cpp).
#include "core/value.h"

#include <algorithm>
#include <vector>

#include "util/global.h"

using Element = CNValue::ELEMENT;
using Kind = CNValue::Kind;

namespace {

// The positions one dimension is indexed with: every position below a size, or a list.
struct IndexList {
    bool all = false;
    uint32_t allCount = 0;
    std::vector<uint32_t> positions;

    uint64_t Length() const { return all ? allCount : positions.size(); }
    uint32_t At(uint64_t k) const { return all ? static_cast<uint32_t>(k) : positions[k]; }
};

enum class MaskRange { Whole, WithinDimension };

IndexList MakeIndexList(const CNValue* index, uint32_t dimensionSize, MaskRange range) {
    IndexList list;
    if (!index) {
        list.all = true;
        list.allCount = dimensionSize;
        return list;
    }
    const uint32_t count = index->GetElementCount();
    if (index->IsBoolAt(0)) {
        const uint32_t read = range == MaskRange::WithinDimension ? std::min(count, dimensionSize) : count;
        for (uint32_t k = 0; k < read; ++k) {
            if (index->GetBool(k) != 0) list.positions.push_back(k);
        }
        return list;
    }
    list.positions.reserve(count);
    for (uint32_t k = 0; k < count; ++k) list.positions.push_back(CQGlobal::DoubleToULong(index->GetNumber(k)));
    return list;
}

// The index lists of every dimension of a value, walked through every combination of one entry
// per list (the last list fastest) with the flat element index of each.
class Selection {
public:
    Selection(const CNValue& value, uint16_t count, const CNValue* const* indexes, MaskRange range) : m_value(value) {
        const uint16_t dims = value.GetDimensionCount();
        m_lists.reserve(dims);
        for (uint16_t d = 0; d < dims; ++d) {
            const CNValue* index = (indexes && d < count) ? indexes[d] : nullptr;
            m_lists.push_back(MakeIndexList(index, value.GetDimensionSize(d), range));
        }
        m_at.assign(dims, 0);
        // m_stride[d]: the product of the sizes after d.
        m_stride.assign(dims, 1);
        for (uint16_t d = dims; d-- > 1;) m_stride[d - 1] = m_stride[d] * value.GetDimensionSize(d);
    }

    const std::vector<IndexList>& Lists() const { return m_lists; }

    // The product of the list lengths, or UINT64_MAX once it passes the element cap.
    uint64_t Size() const {
        const uint64_t cap = CNValue::GetMaxElementCount();
        uint64_t total = 1;
        for (const IndexList& list : m_lists) {
            const uint64_t length = list.Length();
            if (length == 0) return 0;
            if (total > cap / length) return UINT64_MAX;
            total *= length;
        }
        return total;
    }

    // The flat index of the current combination; false when a position is past its dimension.
    bool FlatIndex(uint64_t& flat) const {
        flat = 0;
        for (size_t d = 0; d < m_lists.size(); ++d) {
            const uint32_t position = m_lists[d].At(m_at[d]);
            if (position >= m_value.GetDimensionSize(static_cast<uint16_t>(d))) return false;
            flat += position * m_stride[d];
        }
        return flat < m_value.GetElementCount();
    }

    void Advance() {
        for (size_t d = m_at.size(); d-- > 0;) {
            if (++m_at[d] < m_lists[d].Length()) return;
            m_at[d] = 0;
        }
    }

private:
    const CNValue& m_value;
    std::vector<IndexList> m_lists;
    std::vector<uint64_t> m_at;
    std::vector<uint64_t> m_stride;
};

// The kept index values as GetByIndexes takes them: an empty value stands for every position.
std::vector<const CNValue*> IndexPointers(const CNValue::IndexArray& indexes) {
    std::vector<const CNValue*> pointers;
    pointers.reserve(indexes.size());
    for (const CNValue& index : indexes) pointers.push_back(index.IsEmpty() ? nullptr : &index);
    return pointers;
}

}  // namespace

void CNValue::GetByIndexes(CNValue& result, uint16_t count, const CNValue* const* indexes) const {
    if (&result == this) {
        CNValue temp;
        GetByIndexes(temp, count, indexes);
        if (!temp.IsEmpty()) result.AdoptStorage(temp);
        return;
    }
    Selection selection(*this, count, indexes, MaskRange::Whole);
    const uint64_t total = selection.Size();
    if (total == 0 || total == UINT64_MAX) return;

    // Several dimensions that keep several positions keep their shape; the rest drop out.
    bool shaped = false;
    if (total > 1 && m_dimCount > 1) {
        std::vector<uint32_t> sizes;
        for (const IndexList& list : selection.Lists()) {
            if (list.Length() > 1) sizes.push_back(static_cast<uint32_t>(list.Length()));
        }
        shaped = result.SetDimensions(static_cast<uint16_t>(sizes.size()), sizes.data());
    } else {
        shaped = result.SetArraySize(static_cast<uint32_t>(total));
    }
    if (!shaped) return;
    for (uint32_t k = 0; k < result.m_count; ++k, selection.Advance()) {
        uint64_t flat = 0;
        if (selection.FlatIndex(flat)) result.m_elements[k].CopyFrom(m_elements[flat]);
    }
}

void CNValue::SetAtIndexes(const CNValue& source, uint16_t count, const CNValue* const* indexes) {
    if (&source == this) {
        const CNValue copy(source);
        SetAtIndexes(copy, count, indexes);
        return;
    }
    Selection selection(*this, count, indexes, MaskRange::WithinDimension);
    // The same cap as for reading: a selection past it would walk for ever and writes nothing.
    const uint64_t total = selection.Size();
    if (total == 0 || total == UINT64_MAX) return;
    uint32_t from = 0;
    for (uint64_t k = 0; k < total; ++k, selection.Advance()) {
        uint64_t flat = 0;
        if (selection.FlatIndex(flat)) {
            if (source.m_count == 0) {
                m_elements[flat].Clear();
            } else {
                m_elements[flat] = source.m_elements[from];
            }
        }
        if (source.m_count != 0 && ++from == source.m_count) from = 0;
    }
}

void CNValue::SetAtIndexes(const CNValue& source, const IndexArray& indexes) {
    const std::vector<const CNValue*> pointers = IndexPointers(indexes);
    SetAtIndexes(source, static_cast<uint16_t>(std::min<size_t>(pointers.size(), UINT16_MAX)), pointers.data());
}

bool CNValue::GetByIndexList(CNValue& result, const ArgumentList& arguments, IndexArray& indexes) const {
    indexes.clear();
    // The first argument sits at the back of the list.
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) {
        const CNValue* index = *it;
        if (!index || index->IsEmpty()) {
            indexes.clear();
            if (&result != this) result.Clear();
            return false;
        }
        // An index whose element 0 is none stands for every position: kept as an empty value.
        indexes.push_back(index->IsNoneAt(0) ? CNValue() : CNValue(*index));
    }
    const std::vector<const CNValue*> pointers = IndexPointers(indexes);
    GetByIndexes(result, static_cast<uint16_t>(std::min<size_t>(pointers.size(), UINT16_MAX)), pointers.data());
    return true;
}

bool CNValue::SetFromList(const ArgumentList& arguments) {
    for (const CNValue* argument : arguments) {
        if (argument == this) {
            // Built aside: reshaping this value first would destroy an argument.
            CNValue temp;
            const bool ok = temp.SetFromList(arguments);
            AdoptStorage(temp);
            return ok;
        }
    }
    const size_t n = arguments.size();
    if (n == 0 || n > UINT32_MAX) {
        Clear();
        return false;
    }
    for (const CNValue* argument : arguments) {
        if (!argument) {
            Clear();
            return false;
        }
    }
    const CNValue& model = *arguments.back();
    std::vector<uint32_t> sizes{static_cast<uint32_t>(n)};
    if (model.m_count != 1) {
        if (model.m_dimCount == UINT16_MAX) {
            Clear();
            return false;
        }
        for (uint16_t d = 0; d < model.m_dimCount; ++d) sizes.push_back(model.GetDimensionSize(d));
    }
    if (!SetDimensions(static_cast<uint16_t>(sizes.size()), sizes.data())) return false;
    uint32_t k = 0;
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) {
        const CNValue& argument = **it;
        if (!argument.IsSameShape(model)) return false;
        for (uint32_t i = 0; i < argument.m_count && k < m_count; ++i) m_elements[k++].CopyFrom(argument.m_elements[i]);
    }
    return true;
}
