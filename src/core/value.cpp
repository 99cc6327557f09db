// CNValue's model: construction, copying, shaping with its overflow and size checks, the
// whole-value and element setters, the getters and the whole-value kind conversions.
// Not here: element conversions (value_element.cpp), literals, operators, indexing.
#include "core/value.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

#include "core/value_budget.h"
#include "core/value_detail.h"

using platform::String;
using Element = CNValue::ELEMENT;
using Kind = CNValue::Kind;

namespace {

std::atomic<uint32_t> g_maxElementCount{CNValue::kDefaultMaxElementCount};

// Kept just before every separate element array: the budget it was charged to (null when none
// was in force) and the bytes charged, given back when the array is freed.
struct ArrayHeader {
    core::ValueBudget* budget;
    uint64_t bytes;
};
static_assert(sizeof(ArrayHeader) % alignof(Element) == 0 && alignof(ArrayHeader) <= alignof(Element));

// count none elements after their header, charged to the thread's budget; null when the budget
// or the memory runs out.
Element* NewElements(uint64_t count) {
    const uint64_t bytes = count * sizeof(Element);
    core::ValueBudget* budget = core::ValueBudget::Current();
    if (budget && !budget->TryCharge(bytes)) return nullptr;
    void* block = ::operator new(sizeof(ArrayHeader) + bytes, std::nothrow);
    if (!block) {
        if (budget) budget->Refund(bytes);
        return nullptr;
    }
    auto* header = new (block) ArrayHeader{budget, bytes};
    auto* elements = reinterpret_cast<Element*>(header + 1);
    std::uninitialized_default_construct_n(elements, count);
    return elements;
}

void DeleteElements(Element* elements, uint32_t count) {
    std::destroy_n(elements, count);
    ArrayHeader* header = reinterpret_cast<ArrayHeader*>(elements) - 1;
    if (header->budget) header->budget->Refund(header->bytes);
    ::operator delete(header);
}

}  // namespace

// ---- Construction and copying.

CNValue::CNValue(std::u16string_view text) { SetString(text); }

CNValue::CNValue(const ELEMENT& element) { SetElement(element); }

void CNValue::Destroy() { delete this; }

// The header word of the fast paths: count, dimension count, quality and flags side by side,
// the count lowest. offsetof on a class with virtual functions is conditionally supported;
// GCC gives the plain member offsets.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void CNValue::CheckHeaderLayout() {
    static_assert(std::endian::native == std::endian::little);
    static_assert(offsetof(CNValue, m_dimCount) == offsetof(CNValue, m_count) + 4);
    static_assert(offsetof(CNValue, m_quality) == offsetof(CNValue, m_count) + 6);
    static_assert(offsetof(CNValue, m_flags) == offsetof(CNValue, m_count) + 7);
}
#pragma GCC diagnostic pop

void CNValue::CopySlow(const CNValue& other) {
    if (other.m_count == 1 && other.m_dimCount == 1) {
        // One text: the single element's shape without the general set-up.
        MakeScalar().CopyFrom(other.m_single);
        m_quality = other.m_quality;
        m_timestamp = other.m_timestamp;
        return;
    }
    if (!SetDimensions(other.m_dimCount, other.m_sizes)) return;
    m_quality = other.m_quality;
    m_timestamp = other.m_timestamp;
    for (uint32_t i = 0; i < m_count; ++i) m_elements[i].CopyFrom(other.m_elements[i]);
}

CNValue& CNValue::AssignSlow(const CNValue& other) {
    if (this == &other) return *this;
    if (other.m_count == 1 && other.m_dimCount == 1) {
        if (m_count == 1 && m_dimCount == 1) {
            // One element onto one element, the usual script assignment: the shape stays.
            m_single = other.m_single;
        } else if (m_dimCount == 0) {
            // One text onto an empty value: nothing to free, the single element set up in place.
            MakeScalar().CopyFrom(other.m_single);
        } else {
            return AssignShaped(other);
        }
        m_quality = other.m_quality;
        m_timestamp = other.m_timestamp;
        m_flags = CopiedFlags(other);
        return *this;
    }
    return AssignShaped(other);
}

CNValue& CNValue::AssignShaped(const CNValue& other) {
    if (!SetDimensions(other.m_dimCount, other.m_sizes)) return *this;
    m_quality = other.m_quality;
    m_timestamp = other.m_timestamp;
    m_flags = CopiedFlags(other);
    for (uint32_t i = 0; i < m_count; ++i) m_elements[i].CopyFrom(other.m_elements[i]);
    return *this;
}

void CNValue::TakeValueSlow(CNValue& other) {
    if (this == &other) return;
    const uint8_t quality = other.m_quality;
    const uint64_t timestamp = other.m_timestamp;
    const uint8_t flags = CopiedFlags(other);
    AdoptStorage(other);
    m_quality = quality;
    m_timestamp = timestamp;
    m_flags = flags;
}

CNValue& CNValue::AssignNumber(double value) {
    SetNumber(value);
    return *this;
}

CNValue& CNValue::AssignBool(int32_t value) {
    SetBool(value);
    return *this;
}

CNValue& CNValue::AssignString(std::u16string_view text) {
    SetString(text);
    return *this;
}

CNValue& CNValue::AssignTime(uint64_t fileTime) {
    SetTime(fileTime);
    return *this;
}

CNValue& CNValue::AssignObject(const CQRefCnt* object) {
    SetObject(object);
    return *this;
}

// ---- Shape.

void CNValue::FreeStorage() {
    if (m_elements == &m_single) {
        m_single.Clear();
    } else if (m_elements) {
        DeleteElements(m_elements, m_count);
    }
    m_elements = nullptr;
    if (m_sizes != m_inlineSizes) delete[] m_sizes;
    m_sizes = nullptr;
    m_count = 0;
    m_dimCount = 0;
}

void CNValue::AdoptStorage(CNValue& other) {
    Clear();
    if (&other == this) return;
    m_count = other.m_count;
    m_dimCount = other.m_dimCount;
    if (other.m_elements == &other.m_single) {
        m_single.StealFrom(other.m_single);
        m_elements = &m_single;
    } else {
        m_elements = other.m_elements;
    }
    if (other.m_sizes == other.m_inlineSizes) {
        std::copy(other.m_inlineSizes, other.m_inlineSizes + 2, m_inlineSizes);
        m_sizes = m_inlineSizes;
    } else {
        m_sizes = other.m_sizes;
    }
    other.m_elements = nullptr;
    other.m_sizes = nullptr;
    other.m_count = 0;
    other.m_dimCount = 0;
}

void CNValue::ClearSlow() {
    const uint64_t mine = LoadHeader();
    if (IsEmptyOrOneElement(mine)) {
        // One text, the usual holder that Clear leaves here (an empty value's element is none):
        // its block let go and the element left as every unused one is, without the general
        // free of the storage.
        if (m_single.m_length > ELEMENT::kInlineText) ELEMENT::ReleaseBlock(m_single.m_block);
        m_single.m_kind = Kind::None;
        m_single.m_length = 0;
        m_single.m_bits = 0;
        m_elements = nullptr;
        m_timestamp = 0;
        StoreHeader((mine & kFlagsKeptByClear) | kUncertainField);
        return;
    }
    FreeStorage();
    m_timestamp = 0;
    m_quality = kQualityUncertain;
    m_flags = static_cast<uint8_t>(m_flags & ~kFlagMap);
}

void CNValue::SetMaxElementCount(uint32_t count) {
    g_maxElementCount.store(count == 0 ? kDefaultMaxElementCount : count, std::memory_order_relaxed);
}

uint32_t CNValue::GetMaxElementCount() { return g_maxElementCount.load(std::memory_order_relaxed); }

bool CNValue::SetDimensions(uint16_t count, const uint32_t* sizes) {
    if (count == 1 && (!sizes || sizes[0] == 1) && m_dimCount == 1 && m_count == 1) {
        // Already one element (whose sizes are never stored): Clear and reuse it.
        m_single.Clear();
        m_timestamp = 0;
        m_quality = kQualityUncertain;
        m_flags = static_cast<uint8_t>(m_flags & ~kFlagMap);
        return true;
    }
    Clear();
    if (count == 0) return true;
    if (count == 1 && (!sizes || sizes[0] == 1)) {
        m_dimCount = 1;
        m_count = 1;
        m_elements = &m_single;
        return true;
    }
    if (count == 1 && sizes[0] == 0) return true;
    if (!sizes) return false;
    // Checked after every factor: the product stays below the cap (< 2^32), so the next
    // multiplication by a 32-bit size cannot wrap 64 bits.
    const uint64_t cap = GetMaxElementCount();
    uint64_t product = 1;
    for (uint16_t d = 0; d < count; ++d) {
        product *= sizes[d];
        if (product > cap) return false;
    }
    uint32_t* stored = count <= 2 ? m_inlineSizes : new (std::nothrow) uint32_t[count];
    if (!stored) return false;
    std::copy(sizes, sizes + count, stored);
    ELEMENT* elements = nullptr;
    if (product == 1) {
        elements = &m_single;
    } else if (product > 1) {
        elements = NewElements(product);
        if (!elements) {
            if (stored != m_inlineSizes) delete[] stored;
            return false;
        }
    }
    m_sizes = stored;
    m_dimCount = count;
    m_count = static_cast<uint32_t>(product);
    m_elements = elements;
    return true;
}

bool CNValue::SetArraySize(uint32_t n) {
    if (n == 0) {
        Clear();
        return true;
    }
    return SetDimensions(1, &n);
}

uint32_t CNValue::GetDimensionSize(uint16_t d) const {
    if (d >= m_dimCount) return 0;
    return m_sizes ? m_sizes[d] : 1;
}

uint32_t CNValue::GetFirstDimensionSize() const {
    if (m_dimCount == 0) return 0;
    if (m_dimCount == 1) return m_count;
    return m_sizes[0];
}

bool CNValue::IsSameShape(const CNValue& other) const {
    if (this == &other) return true;
    if (m_count != other.m_count || m_dimCount != other.m_dimCount) return false;
    if (!m_sizes || !other.m_sizes) return m_sizes == other.m_sizes;
    return std::equal(m_sizes, m_sizes + m_dimCount, other.m_sizes);
}

bool CNValue::CheckIndexes(uint16_t count, const uint32_t* indexes) const {
    for (uint16_t d = 0; d < m_dimCount; ++d) {
        const uint32_t index = (indexes && d < count) ? indexes[d] : 0;
        if (index >= GetDimensionSize(d)) return false;
    }
    return true;
}

std::u16string_view CNValue::GetQualityName() const {
    switch (m_quality) {
        case kQualityGood:
            return u"GOOD";
        case kQualityBad:
            return u"BAD";
        default:
            return u"UNCERTAIN";
    }
}

// ---- Whole-value setters.

void CNValue::SetBoolSlow(int32_t value) {
    SetDimensions(1, nullptr);
    m_single.PutBool(value);
}

void CNValue::SetNumberSlow(double value) {
    SetDimensions(1, nullptr);
    m_single.PutNumber(value);
}

void CNValue::SetStringSlow(std::u16string_view text) {
    // One element or none, the usual holder of text results, with the element set as
    // SetDimensions(1, nullptr) leaves it.
    const uint64_t mine = LoadHeader();
    if (!IsEmptyOrOneElement(mine)) [[unlikely]]
        return SetStringShaped(text);
    const size_t length = text.size();
    if (length <= ELEMENT::kInlineText) {
        // A short text (it may live in the block that goes); the old block let go last, as the
        // step that ends the setter.
        char16_t* const old =
            m_single.m_kind == Kind::String && m_single.m_length > ELEMENT::kInlineText ? m_single.m_block : nullptr;
        PutShortText(mine, text);
        if (old) ELEMENT::ReleaseBlock(old);
        return;
    }
    // No text here that the new one could live in: stored straight into the element.
    if (m_single.m_kind != Kind::String) return MakeScalar().PutText(text);
    // One text already: the element setter writes into its own block where that holds the new
    // text, and copies aside where the text may live in it.
    StoreHeader((mine & kFlagsKeptByClear) | kUncertainField | kOneElementShape);
    m_timestamp = 0;
    m_single.SetString(text);
}

void CNValue::SetStringShaped(std::u16string_view text) {
    // The text is copied before the old elements go, in case it lives in one of them.
    ELEMENT copy;
    copy.SetString(text);
    SetDimensions(1, nullptr);
    m_single.StealFrom(copy);
}

void CNValue::SetTime(uint64_t fileTime) {
    if (HoldsNoText()) {
        MakeScalar().PutTime(fileTime);
        return;
    }
    SetDimensions(1, nullptr);
    m_single.PutTime(fileTime);
}

void CNValue::SetObject(const CQRefCnt* object) {
    ELEMENT e;
    e.SetObject(object);
    SetDimensions(1, nullptr);
    m_single.StealFrom(e);
}

void CNValue::SetElement(const ELEMENT& element) {
    ELEMENT copy(element);
    SetDimensions(1, nullptr);
    m_single.StealFrom(copy);
}

// ---- Element setters.

void CNValue::SetBoolAt(int32_t value, uint32_t i) {
    if (i < m_count) m_elements[i].SetBool(value);
}

void CNValue::SetStringAt(std::u16string_view text, uint32_t i) {
    if (i < m_count) m_elements[i].SetString(text);
}

void CNValue::SetTimeAt(uint64_t fileTime, uint32_t i) {
    if (i < m_count) m_elements[i].SetTime(fileTime);
}

void CNValue::SetObjectAt(const CQRefCnt* object, uint32_t i) {
    if (i < m_count) m_elements[i].SetObject(object);
}

void CNValue::SetElementAt(const ELEMENT* element, uint32_t i) {
    if (i < m_count) m_elements[i].Assign(element);
}

void CNValue::ClearAt(uint32_t i) {
    if (i < m_count) m_elements[i].Clear();
}

// ---- Getters and queries.

String CNValue::GetText(uint32_t i) const { return i < m_count ? m_elements[i].ToText() : String(); }

String CNValue::GetTextOrEmpty(uint32_t i) const { return i < m_count ? m_elements[i].ToTextOrEmpty() : String(); }

std::u16string_view CNValue::GetTypeName(uint32_t i) const {
    switch (GetKindAt(i)) {
        case Kind::Bool:
            return u"bool";
        case Kind::Number:
            return u"number";
        case Kind::String:
            return u"string";
        case Kind::Time:
            return u"time";
        case Kind::Object:
            return u"object";
        default:
            return u"uncertain";
    }
}

bool CNValue::IsTrueSlow(TruthMode mode) const {
    for (uint32_t i = 0; i < m_count; ++i) {
        const bool isTrue = m_elements[i].ToBool() != 0;
        if (mode == TruthMode::Any && isTrue) return true;
        if (mode == TruthMode::All && !isTrue) return false;
    }
    return mode == TruthMode::All;
}

bool CNValue::Contains(const ELEMENT& element) const {
    for (uint32_t i = 0; i < m_count; ++i) {
        if (m_elements[i] == element) return true;
    }
    return false;
}

int32_t CNValue::GetIntegerOrMinusOne() const {
    if (m_count == 0 || m_elements[0].m_kind != Kind::Number) return -1;
    return core::detail::TruncateToInt32(m_elements[0].m_number);
}

// ---- Whole-value kind conversions.

void CNValue::ConvertTo(Kind kind, uint32_t count) {
    const uint32_t n = count != 0 ? count : m_count;
    if (m_dimCount == 1 && m_count == n && n > 0 && m_elements[0].m_kind == kind) return;
    CNValue old;
    old.AdoptStorage(*this);
    if (!SetDimensions(1, &n)) return;
    const uint32_t kept = std::min(n, old.m_count);
    for (uint32_t i = 0; i < kept; ++i) {
        ELEMENT& from = old.m_elements[i];
        ELEMENT& to = m_elements[i];
        switch (kind) {
            case Kind::None:
                break;
            case Kind::Bool:
                to.PutBool(from.ToBool());
                break;
            case Kind::Number:
                to.PutNumber(from.ToNumber());
                break;
            case Kind::String:
                if (from.m_kind == Kind::String) {
                    to.StealFrom(from);
                } else {
                    to.SetString(from.ToText().view());
                }
                break;
            case Kind::Time:
                to.PutTime(from.ToTime());
                break;
            case Kind::Object:
                to.StealFrom(from);  // objects keep every element as it was
                break;
            default:
                to.SetKind(kind);
                break;
        }
    }
    for (uint32_t i = kept; i < n; ++i) m_elements[i].SetKind(kind);
}

void CNValue::SetArrayOfKind(Kind kind, uint32_t n) {
    if (m_dimCount == 1 && m_count == n && n > 0 && m_elements[0].m_kind == kind) return;
    if (!SetArraySize(n)) return;
    if (kind == Kind::None) return;
    for (uint32_t i = 0; i < m_count; ++i) m_elements[i].m_kind = kind;
}
