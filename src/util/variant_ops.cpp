// The Variant and SafeArray types and the conversions, comparisons and array length of
// CQGlobal. "General" conversions below stand in for the platform's own change of type: numbers
// from currency or text rounded half to even, texts of numbers in the "C" locale.
#include "util/variant_ops.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/number_text.h"
#include "platform/string_format.h"
#include "util/text_ops.h"

namespace util {

// ---- Variant

Variant::~Variant() { Clear(); }

Variant::Variant(const Variant& other) {
    m_value.r8 = 0;
    CopyFrom(other);
}

Variant& Variant::operator=(const Variant& other) {
    if (this != &other) {
        Clear();
        CopyFrom(other);
    }
    return *this;
}

Variant::Variant(Variant&& other) noexcept : m_type(other.m_type), m_value(other.m_value), m_text(std::move(other.m_text)) {
    other.m_type = VT_EMPTY;
    other.m_value.r8 = 0;
}

Variant& Variant::operator=(Variant&& other) noexcept {
    if (this != &other) {
        Clear();
        m_type = other.m_type;
        m_value = other.m_value;
        m_text = std::move(other.m_text);
        other.m_type = VT_EMPTY;
        other.m_value.r8 = 0;
    }
    return *this;
}

void Variant::CopyFrom(const Variant& other) {
    m_type = other.m_type;
    m_value = other.m_value;
    m_text = other.m_text;
    if (other.OwnsArray() && other.m_value.array != nullptr) m_value.array = new SafeArray(*other.m_value.array);
}

void Variant::Clear() {
    if (OwnsArray()) delete m_value.array;
    m_type = VT_EMPTY;
    m_value.r8 = 0;
    m_text.Empty();
}

const SafeArray* Variant::GetArray() const {
    if ((m_type & VT_ARRAY) == 0) return nullptr;
    return (m_type & VT_BYREF) ? static_cast<const SafeArray*>(m_value.pointer) : m_value.array;
}

void* Variant::ValueStorage(uint16_t type) {
    if (type == VT_BSTR) return &m_text;
    return &m_value;
}

const void* Variant::ValueStorage(uint16_t type) const {
    if (type == VT_BSTR) return &m_text;
    return &m_value;
}

namespace {

template <typename Set>
Variant Make(uint16_t type, Set set) {
    Variant v;
    set(*static_cast<VariantScalar*>(v.ValueStorage(type)));
    v.SetTypeAfterWrite(type);
    return v;
}

}  // namespace

Variant Variant::Null() {
    Variant v;
    v.m_type = VT_NULL;
    return v;
}
Variant Variant::I1(int8_t value) { return Make(VT_I1, [&](VariantScalar& s) { s.i1 = value; }); }
Variant Variant::UI1(uint8_t value) { return Make(VT_UI1, [&](VariantScalar& s) { s.ui1 = value; }); }
Variant Variant::I2(int16_t value) { return Make(VT_I2, [&](VariantScalar& s) { s.i2 = value; }); }
Variant Variant::UI2(uint16_t value) { return Make(VT_UI2, [&](VariantScalar& s) { s.ui2 = value; }); }
Variant Variant::I4(int32_t value) { return Make(VT_I4, [&](VariantScalar& s) { s.i4 = value; }); }
Variant Variant::UI4(uint32_t value) { return Make(VT_UI4, [&](VariantScalar& s) { s.ui4 = value; }); }
Variant Variant::Int(int32_t value) { return Make(VT_INT, [&](VariantScalar& s) { s.i4 = value; }); }
Variant Variant::UInt(uint32_t value) { return Make(VT_UINT, [&](VariantScalar& s) { s.ui4 = value; }); }
Variant Variant::R4(float value) { return Make(VT_R4, [&](VariantScalar& s) { s.r4 = value; }); }
Variant Variant::R8(double value) { return Make(VT_R8, [&](VariantScalar& s) { s.r8 = value; }); }
Variant Variant::Cy(int64_t scaled) { return Make(VT_CY, [&](VariantScalar& s) { s.cy = scaled; }); }
Variant Variant::Date(double oleDate) { return Make(VT_DATE, [&](VariantScalar& s) { s.date = oleDate; }); }
Variant Variant::Error(int32_t code) { return Make(VT_ERROR, [&](VariantScalar& s) { s.scode = code; }); }
Variant Variant::Bool(bool value) {
    return Make(VT_BOOL, [&](VariantScalar& s) { s.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE; });
}
Variant Variant::Dispatch(void* object) { return Make(VT_DISPATCH, [&](VariantScalar& s) { s.pointer = object; }); }
Variant Variant::Unknown(void* object) { return Make(VT_UNKNOWN, [&](VariantScalar& s) { s.pointer = object; }); }

Variant Variant::Bstr(platform::String text) {
    Variant v;
    v.m_text = std::move(text);
    v.m_type = VT_BSTR;
    return v;
}

Variant Variant::Array(std::unique_ptr<SafeArray> array) {
    Variant v;
    if (!array) return v;
    v.m_type = static_cast<uint16_t>(VT_ARRAY | array->GetElementType());
    v.m_value.array = array.release();
    return v;
}

Variant Variant::ByRef(uint16_t type, void* target) {
    Variant v;
    if (target == nullptr) return v;
    v.m_type = static_cast<uint16_t>(type | VT_BYREF);
    v.m_value.pointer = target;
    return v;
}

// ---- SafeArray

namespace {

// 0 for a type an array cannot hold.
uint32_t ElementSizeOf(uint16_t type) {
    switch (type) {
        case VT_I1: case VT_UI1: return 1;
        case VT_I2: case VT_UI2: case VT_BOOL: return 2;
        case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_R4: case VT_ERROR: return 4;
        case VT_R8: case VT_CY: case VT_DATE: return 8;
        case VT_BSTR: case VT_DISPATCH: case VT_UNKNOWN: return 8;
        case VT_VARIANT: return 16;
        default: return 0;
    }
}

}  // namespace

std::unique_ptr<SafeArray> SafeArray::Create(uint16_t elementType, std::vector<Bound> bounds) {
    const uint32_t size = ElementSizeOf(elementType);
    if (size == 0) return nullptr;
    std::unique_ptr<SafeArray> array(new SafeArray());
    array->m_elementType = elementType;
    array->m_elementSize = size;
    array->m_bounds = std::move(bounds);
    size_t count = array->m_bounds.empty() ? 0 : 1;
    for (const Bound& bound : array->m_bounds) count *= bound.elements;
    array->m_count = count;
    if (elementType == VT_BSTR) {
        array->m_texts.resize(count);
    } else if (elementType == VT_VARIANT) {
        array->m_variants.resize(count);
    } else {
        array->m_scalars.assign((count * size + 7) / 8, 0);
    }
    return array;
}

std::unique_ptr<SafeArray> SafeArray::Create(uint16_t elementType, uint32_t elements) {
    return Create(elementType, std::vector<Bound>{Bound{elements, 0}});
}

SafeArray::SafeArray(const SafeArray& other)
    : m_elementType(other.m_elementType),
      m_elementSize(other.m_elementSize),
      m_bounds(other.m_bounds),
      m_count(other.m_count),
      m_scalars(other.m_scalars),
      m_texts(other.m_texts),
      m_variants(other.m_variants) {}

SafeArray::Bound SafeArray::GetBound(uint32_t dimension) const {
    return dimension < m_bounds.size() ? m_bounds[dimension] : Bound{};
}

void* SafeArray::GetElement(size_t index) {
    return const_cast<void*>(static_cast<const SafeArray*>(this)->GetElement(index));
}

const void* SafeArray::GetElement(size_t index) const {
    if (index >= m_count) return nullptr;
    if (m_elementType == VT_BSTR) return &m_texts[index];
    if (m_elementType == VT_VARIANT) return &m_variants[index];
    return reinterpret_cast<const unsigned char*>(m_scalars.data()) + index * m_elementSize;
}

bool SafeArray::Unlock() {
    if (m_locks == 0) return false;
    --m_locks;
    return true;
}

SafeArrayScope::SafeArrayScope(SafeArray* array) : m_array(array) {
    if (m_array != nullptr) m_array->Lock();
}

void SafeArrayScope::Release() {
    if (m_array != nullptr) m_array->Unlock();
    m_array = nullptr;
}

// ---- Conversions

namespace {

uint16_t Normalise(uint16_t type) {
    if (type == VT_INT) return VT_I4;
    if (type == VT_UINT) return VT_UI4;
    return type;
}

// Array elements are packed at their own size, so values are copied rather than read through
// a VariantScalar, whose alignment an element need not have.
template <typename T>
T Load(const void* p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

template <typename T>
void Store(void* p, T value) {
    std::memcpy(p, &value, sizeof value);
}
const platform::String& TextAt(const void* p) { return *static_cast<const platform::String*>(p); }

bool IsIntegerType(uint16_t t) {
    return t == VT_I2 || t == VT_I4 || t == VT_I1 || t == VT_UI1 || t == VT_UI2 || t == VT_UI4;
}

// The value of an integer type, widened without loss.
int64_t IntegerOf(uint16_t type, const void* p) {
    switch (type) {
        case VT_I1: return Load<int8_t>(p);
        case VT_UI1: return Load<uint8_t>(p);
        case VT_I2: return Load<int16_t>(p);
        case VT_UI2: return Load<uint16_t>(p);
        case VT_I4: return Load<int32_t>(p);
        default: return Load<uint32_t>(p);
    }
}

double FloatOf(uint16_t type, const void* p) { return type == VT_R4 ? Load<float>(p) : Load<double>(p); }

// A decimal number with optional sign, fraction and exponent between blanks; the general
// conversion accepts nothing else from a text.
bool ParseDecimalText(const platform::String& text, double& value) {
    std::u16string_view v = text.view();
    while (!v.empty() && (v.front() == u' ' || v.front() == u'\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == u' ' || v.back() == u'\t')) v.remove_suffix(1);
    size_t i = 0;
    if (i < v.size() && (v[i] == u'+' || v[i] == u'-')) ++i;
    size_t digits = 0;
    while (i < v.size() && v[i] >= u'0' && v[i] <= u'9') ++i, ++digits;
    if (i < v.size() && v[i] == u'.') {
        ++i;
        while (i < v.size() && v[i] >= u'0' && v[i] <= u'9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < v.size() && (v[i] == u'e' || v[i] == u'E')) {
        ++i;
        if (i < v.size() && (v[i] == u'+' || v[i] == u'-')) ++i;
        size_t exponentDigits = 0;
        while (i < v.size() && v[i] >= u'0' && v[i] <= u'9') ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    if (i != v.size()) return false;
    const platform::ParsedNumber<double> parsed = platform::ParseDouble(v);
    if (parsed.m_outOfRange && std::isinf(parsed.m_value)) return false;
    value = parsed.m_value;
    return true;
}

// The general conversion of a currency or text to a number; false when it fails.
bool GeneralToDouble(uint16_t source, const void* p, double& value) {
    if (source == VT_CY) {
        value = static_cast<double>(Load<int64_t>(p)) / 10000.0;
        return true;
    }
    if (source == VT_BSTR) return ParseDecimalText(TextAt(p), value);
    return false;
}

// The general conversion to an integer in [low, high], rounded half to even; false when it fails.
bool GeneralToInteger(uint16_t source, const void* p, double low, double high, int64_t& value) {
    double number = 0;
    if (!GeneralToDouble(source, p, number)) return false;
    const double rounded = std::nearbyint(number);  // the default rounding mode: half to even
    if (!(rounded >= low && rounded <= high)) return false;
    value = static_cast<int64_t>(rounded);
    return true;
}

platform::String CurrencyText(int64_t scaled) {
    const bool negative = scaled < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
    platform::String text = platform::Format(u"%s%u", negative ? u"-" : u"", magnitude / 10000);
    const uint64_t fraction = magnitude % 10000;
    if (fraction != 0) {
        platform::String digits = platform::Format(u"%04u", fraction);
        digits.TrimRight(u"0");
        text += u'.';
        text += digits;
    }
    return text;
}

// The general text of a number; false for a type that has none.
bool GeneralToText(uint16_t source, const void* p, platform::String& text) {
    if (IsIntegerType(source)) {
        text = platform::Format(u"%d", IntegerOf(source, p));
        return true;
    }
    switch (source) {
        case VT_R4: text = platform::Format(u"%.7G", static_cast<double>(Load<float>(p))); return true;
        case VT_R8: text = platform::Format(u"%.15G", Load<double>(p)); return true;
        case VT_CY: text = CurrencyText(Load<int64_t>(p)); return true;
        default: return false;
    }
}

enum class Rule { Fail, Zero, Done };

// An integer target of range [low, high]. The source groups of the rules: which integer sources
// are range-checked, which are copied or widened (always in range), and how a boolean counts.
struct IntegerTarget {
    double low;
    double high;
    bool boolByLowByte;  // VT_I1 looks at the low byte of a boolean only
};

// Integer targets: returns the value or Fail.
Rule ConvertToInteger(uint16_t target, uint16_t source, const void* p, const IntegerTarget& range, int64_t& out) {
    if (source == VT_EMPTY || source == VT_NULL) {
        out = 0;
        return Rule::Done;
    }
    if (IsIntegerType(source)) {
        const int64_t v = IntegerOf(source, p);
        if (source == target) {
            out = v;
            return Rule::Done;
        }
        if (v < range.low || v > range.high) return Rule::Fail;
        out = v;
        return Rule::Done;
    }
    if (source == VT_R4 || source == VT_R8) {
        const double v = FloatOf(source, p);
        if (!(v >= range.low && v <= range.high)) return Rule::Fail;
        out = static_cast<int64_t>(std::trunc(v));
        return Rule::Done;
    }
    if (source == VT_CY || source == VT_BSTR) {
        // A failing general conversion gives 0 and counts as success.
        if (!GeneralToInteger(source, p, range.low, range.high, out)) out = 0;
        return Rule::Done;
    }
    if (source == VT_BOOL) {
        const int16_t b = Load<int16_t>(p);
        out = range.boolByLowByte ? ((b & 0xFF) != 0 ? 1 : 0) : (b != 0 ? 1 : 0);
        return Rule::Done;
    }
    return Rule::Fail;
}

bool ConvertToBool(uint16_t source, const void* p, int16_t& out) {
    if (source == VT_EMPTY || source == VT_NULL) {
        out = VARIANT_FALSE;
    } else if (IsIntegerType(source)) {
        out = IntegerOf(source, p) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (source == VT_BOOL) {
        out = Load<int16_t>(p) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (source == VT_R4 || source == VT_R8) {
        out = FloatOf(source, p) == 0 ? VARIANT_FALSE : VARIANT_TRUE;
    } else if (source == VT_CY) {
        out = Load<int64_t>(p) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (source == VT_BSTR) {
        out = TextOps::StringToBool(TextAt(p).view()) ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        return false;
    }
    return true;
}

// VT_R4 and VT_R8 targets.
bool ConvertToFloat(uint16_t target, uint16_t source, const void* p, double& out) {
    if (source == VT_EMPTY || source == VT_NULL) {
        out = 0;
    } else if (IsIntegerType(source)) {
        out = static_cast<double>(IntegerOf(source, p));
        // VT_I4 to VT_R4 goes through the general conversion, which cannot fail for it.
    } else if (source == VT_BOOL) {
        out = Load<int16_t>(p) != 0 ? 1 : 0;
    } else if (source == VT_R4) {
        out = Load<float>(p);
    } else if (source == VT_R8) {
        out = Load<double>(p);
        // Narrowing is the general conversion's: beyond the float range it fails, giving 0.
        if (target == VT_R4 && std::isfinite(out) && std::fabs(out) > FLT_MAX) out = 0;
    } else if (source == VT_CY || source == VT_BSTR) {
        if (!GeneralToDouble(source, p, out)) out = 0;
        if (target == VT_R4 && std::isfinite(out) && std::fabs(out) > FLT_MAX) out = 0;
    } else {
        return false;
    }
    return true;
}

bool ConvertToText(uint16_t source, const void* p, platform::String& out) {
    if (source == VT_EMPTY || source == VT_NULL) {
        out.Empty();
    } else if (source == VT_BSTR) {
        out = TextAt(p);
    } else if (source == VT_BOOL) {
        out = Load<int16_t>(p) != 0 ? u"1" : u"0";
    } else if (IsIntegerType(source) || source == VT_R4 || source == VT_R8 || source == VT_CY) {
        if (!GeneralToText(source, p, out)) out.Empty();
    } else {
        return false;
    }
    return true;
}

bool IsScalarTarget(uint16_t type) {
    switch (type) {
        case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_CY: case VT_BSTR: case VT_BOOL:
        case VT_I1: case VT_UI1: case VT_UI2: case VT_UI4: case VT_INT: case VT_UINT:
            return true;
        default:
            return false;
    }
}

// The general change of type for targets outside the scalar rules: a copy to the same type, and
// an emptied value; anything else fails.
bool GeneralChangeType(uint16_t target, const Variant& source, Variant& out) {
    if (target == VT_EMPTY) {
        out.Clear();
        return true;
    }
    if (target == source.GetType() && (target & VT_BYREF) == 0) {
        out = source;
        return true;
    }
    return false;
}

bool ArraysHoldEqualValues(const SafeArray& a, const SafeArray& b, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const void* x = a.GetElement(i);
        const void* y = b.GetElement(i);
        if (a.GetElementType() == VT_BSTR) {
            if (!(TextAt(x) == TextAt(y))) return false;
        } else if (!VariantOps::VariantEquals(*static_cast<const Variant*>(x), *static_cast<const Variant*>(y))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool VariantOps::ConvertVariantValue(uint16_t targetType, uint16_t sourceType, const void* source, void* target) {
    if (source == nullptr || target == nullptr) return false;
    const uint16_t to = Normalise(targetType);
    const uint16_t from = Normalise(sourceType);

    // Range and the boolean rule of each integer target.
    auto integer = [&](double low, double high, bool lowByte, auto store) {
        int64_t value = 0;
        if (ConvertToInteger(to, from, source, IntegerTarget{low, high, lowByte}, value) != Rule::Done) return false;
        store(target, value);
        return true;
    };

    switch (to) {
        case VT_BOOL: {
            int16_t value = 0;
            if (!ConvertToBool(from, source, value)) return false;
            Store<int16_t>(target, value);
            return true;
        }
        case VT_UI1:
            return integer(0, 255, false, [](void* t, int64_t v) { Store<uint8_t>(t, static_cast<uint8_t>(v)); });
        case VT_UI2:
            return integer(0, 65535, false, [](void* t, int64_t v) { Store<uint16_t>(t, static_cast<uint16_t>(v)); });
        case VT_UI4:
            return integer(0, 4294967295.0, false, [](void* t, int64_t v) { Store<uint32_t>(t, static_cast<uint32_t>(v)); });
        case VT_I1:
            return integer(-128, 127, true, [](void* t, int64_t v) { Store<int8_t>(t, static_cast<int8_t>(v)); });
        case VT_I2:
            return integer(-32768, 32767, false, [](void* t, int64_t v) { Store<int16_t>(t, static_cast<int16_t>(v)); });
        case VT_I4:
            return integer(-2147483648.0, 2147483647.0, false,
                           [](void* t, int64_t v) { Store<int32_t>(t, static_cast<int32_t>(v)); });
        case VT_R4:
        case VT_R8: {
            double value = 0;
            if (!ConvertToFloat(to, from, source, value)) return false;
            if (to == VT_R4) {
                Store<float>(target, static_cast<float>(value));
            } else {
                Store<double>(target, value);
            }
            return true;
        }
        case VT_BSTR: {
            platform::String text;
            if (!ConvertToText(from, source, text)) return false;
            *static_cast<platform::String*>(target) = std::move(text);
            return true;
        }
        default:
            return false;
    }
}

bool VariantOps::ChangeVariantType(uint16_t targetType, const Variant& source, Variant& out) {
    out.Clear();
    const uint16_t sourceType = source.GetType();

    if (IsScalarTarget(targetType)) {
        uint16_t type = sourceType;
        const void* value = source.ValueStorage(sourceType);
        if (sourceType == (VT_BYREF | VT_VARIANT)) {
            const Variant& inner = *static_cast<const Variant*>(source.Scalar().pointer);
            type = inner.GetType();
            value = inner.ValueStorage(type);
        } else if (sourceType & VT_BYREF) {
            type = static_cast<uint16_t>(sourceType & ~VT_BYREF);
            value = source.Scalar().pointer;
        }
        Variant converted;
        if (!ConvertVariantValue(targetType, type, value, converted.ValueStorage(Normalise(targetType)))) return false;
        converted.SetTypeAfterWrite(targetType);
        out = std::move(converted);
        return true;
    }

    const uint16_t targetElement = static_cast<uint16_t>(targetType & ~VT_ARRAY);
    if ((targetType & VT_ARRAY) && (targetType & VT_BYREF) == 0 && IsScalarTarget(targetElement)) {
        const SafeArray* from = nullptr;
        if ((sourceType & VT_ARRAY) && (sourceType & VT_BYREF) == 0) {
            from = source.GetArray();
        } else if (sourceType == (VT_BYREF | VT_VARIANT)) {
            const Variant& inner = *static_cast<const Variant*>(source.Scalar().pointer);
            if ((inner.GetType() & VT_ARRAY) && (inner.GetType() & VT_BYREF) == 0) from = inner.GetArray();
            if (from != nullptr && from->GetElementType() == VT_VARIANT) return false;
        }
        if (from == nullptr || from->GetDimensions() != 1 || from->GetElementCount() == 0) return false;

        const size_t count = from->GetElementCount();
        std::unique_ptr<SafeArray> array = SafeArray::Create(targetElement, static_cast<uint32_t>(count));
        if (!array) return false;
        for (size_t i = 0; i < count; ++i) {
            uint16_t type = from->GetElementType();
            const void* value = from->GetElement(i);
            if (type == VT_VARIANT) {
                const Variant& element = *static_cast<const Variant*>(value);
                type = element.GetType();
                value = element.ValueStorage(type);
            }
            if (!ConvertVariantValue(targetElement, type, value, array->GetElement(i))) return false;
        }
        out = Variant::Array(std::move(array));
        return true;
    }

    Variant converted;
    if (!GeneralChangeType(targetType, source, converted)) return false;
    out = std::move(converted);
    return true;
}

uint32_t VariantOps::GetVariantArraySize(const Variant& value) {
    if ((value.GetType() & VT_ARRAY) == 0) return 1;
    const SafeArray* array = value.GetArray();
    if (array == nullptr || array->GetDimensions() == 0) return 0;
    return array->GetBound(0).elements;
}

bool VariantOps::VariantEquals(const Variant& a, const Variant& b) {
    if (&a == &b) return true;
    if (a.GetType() != b.GetType()) return false;
    const VariantScalar& x = a.Scalar();
    const VariantScalar& y = b.Scalar();
    switch (a.GetType()) {
        case VT_EMPTY: case VT_NULL: return true;
        case VT_I2: case VT_BOOL: case VT_UI2: return x.ui2 == y.ui2;
        case VT_I4: case VT_ERROR: case VT_UI4: return x.ui4 == y.ui4;
        case VT_R4: return x.r4 == y.r4;
        case VT_R8: return x.r8 == y.r8;
        case VT_DATE: return x.date == y.date;
        case VT_CY: return x.cy == y.cy;
        case VT_BSTR: return a.GetText() == b.GetText();
        case VT_DISPATCH: case VT_UNKNOWN: return x.pointer == y.pointer;
        case VT_I1: case VT_UI1: return x.ui1 == y.ui1;
        default: break;
    }
    if ((a.GetType() & VT_ARRAY) && (a.GetType() & VT_BYREF) == 0) return CompareSafeArrays(a.GetArray(), b.GetArray());
    return false;
}

bool VariantOps::CompareSafeArrays(const SafeArray* a, const SafeArray* b) {
    if (a == nullptr || b == nullptr) return a == b;
    if (a->GetDimensions() != b->GetDimensions()) return false;
    if (a->GetDimensions() == 0) return true;
    if (a->GetElementSize() != b->GetElementSize()) return false;
    for (uint32_t d = 0; d < a->GetDimensions(); ++d) {
        if (a->GetBound(d).elements != b->GetBound(d).elements) return false;
    }
    const size_t count = a->GetElementCount();
    if (count == 0) return true;

    const bool aHeld = a->GetElementType() == VT_BSTR || a->GetElementType() == VT_VARIANT;
    const bool bHeld = b->GetElementType() == VT_BSTR || b->GetElementType() == VT_VARIANT;
    if (aHeld || bHeld) {
        // Texts and variants have no bytes of their own here: they compare by value.
        if (a->GetElementType() != b->GetElementType()) return false;
        return ArraysHoldEqualValues(*a, *b, count);
    }
    return std::memcmp(a->GetElement(0), b->GetElement(0), count * a->GetElementSize()) == 0;
}

}  // namespace util
