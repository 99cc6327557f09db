// CNValue and the automation variant: a value written out as a scalar or a one-dimensional array,
// and read back from scalars, arrays and by-reference variants through CQGlobal's conversions.
// Not here: the conversions between variant types themselves (util/variant_ops.cpp).
#include "core/value.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/ole_date.h"
#include "util/global.h"
#include "util/variant_ops.h"

using platform::String;
using util::SafeArray;
using util::Variant;
using Kind = CNValue::Kind;

namespace {

// The variant type an element kind is written as; VT_EMPTY for kinds that have none.
uint16_t WrittenTypeOf(Kind kind) {
    switch (kind) {
        case Kind::Bool:
            return util::VT_BOOL;
        case Kind::Number:
            return util::VT_R8;
        case Kind::String:
        case Kind::Time:
            return util::VT_BSTR;
        default:
            return util::VT_EMPTY;
    }
}

// The variant type element 0 of a value is filled from; VT_EMPTY when it is not filled.
uint16_t FilledTypeOf(Kind kind) {
    switch (kind) {
        case Kind::Bool:
            return util::VT_BOOL;
        case Kind::Number:
            return util::VT_R8;
        case Kind::String:
            return util::VT_BSTR;
        default:
            return util::VT_EMPTY;
    }
}

// Array elements of scalar types are packed, so they are copied rather than dereferenced.
template <typename T>
T LoadPacked(const void* p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

template <typename T>
void StorePacked(void* p, T value) {
    std::memcpy(p, &value, sizeof value);
}

// The variant a by-reference VT_VARIANT points at; the variant itself otherwise.
const Variant* Dereferenced(const Variant& in) {
    if (in.GetType() == (util::VT_BYREF | util::VT_VARIANT)) return static_cast<const Variant*>(in.Scalar().pointer);
    return &in;
}

bool HoldsArray(const Variant& in) {
    const Variant* source = Dereferenced(in);
    return source != nullptr && (source->GetType() & util::VT_ARRAY) != 0;
}

// The element kind a variant's base type is read as; None for a base type without one.
Kind KindOfBaseType(uint16_t baseType) {
    switch (baseType) {
        case util::VT_BOOL:
            return Kind::Bool;
        case util::VT_I1:
        case util::VT_UI1:
        case util::VT_I2:
        case util::VT_UI2:
        case util::VT_I4:
        case util::VT_UI4:
        case util::VT_INT:
        case util::VT_UINT:
        case util::VT_R4:
        case util::VT_R8:
        case util::VT_CY:
            return Kind::Number;
        case util::VT_EMPTY:
        case util::VT_NULL:
        case util::VT_BSTR:
        case util::VT_VARIANT:
            return Kind::String;
        default:
            return Kind::None;
    }
}

}  // namespace

bool CNValue::ToVariant(Variant& out) const {
    out.Clear();
    if (m_count == 0) return true;
    const uint16_t type = WrittenTypeOf(m_elements[0].m_kind);
    if (type == util::VT_EMPTY) return true;
    if (m_count == 1) {
        if (type == util::VT_BOOL) {
            out = Variant::Bool(GetBool(0) != 0);
        } else if (type == util::VT_R8) {
            out = Variant::R8(GetNumber(0));
        } else {
            out = Variant::Bstr(GetText(0));
        }
        return true;
    }
    std::unique_ptr<SafeArray> array = SafeArray::Create(type, m_count);
    if (!array) return false;
    for (uint32_t i = 0; i < m_count; ++i) {
        void* slot = array->GetElement(i);
        if (type == util::VT_BOOL) {
            StorePacked<int16_t>(slot, GetBool(i) != 0 ? util::VARIANT_TRUE : util::VARIANT_FALSE);
        } else if (type == util::VT_R8) {
            StorePacked<double>(slot, GetNumber(i));
        } else {
            *static_cast<String*>(slot) = GetText(i);
        }
    }
    out = Variant::Array(std::move(array));
    return true;
}

bool CNValue::SetFromVariant(const Variant& in) {
    const util::VariantScalar& s = in.Scalar();
    switch (in.GetType()) {
        case util::VT_EMPTY:
        case util::VT_NULL:
            Clear();
            return true;
        case util::VT_I1:
            SetNumber(s.i1);
            return true;
        case util::VT_UI1:
            SetNumber(s.ui1);
            return true;
        case util::VT_I2:
            SetNumber(s.i2);
            return true;
        case util::VT_UI2:
            SetNumber(s.ui2);
            return true;
        case util::VT_I4:
        case util::VT_INT:
            SetNumber(s.i4);
            return true;
        case util::VT_UI4:
        case util::VT_UINT:
            SetNumber(s.ui4);
            return true;
        case util::VT_R4:
            SetNumber(s.r4);
            return true;
        case util::VT_R8:
            SetNumber(s.r8);
            return true;
        case util::VT_CY: {
            Variant number;
            SetNumber(CQGlobal::ChangeVariantType(util::VT_R8, in, number) ? number.Scalar().r8 : 0.0);
            return true;
        }
        case util::VT_DATE:
            // Whole seconds, as the local date gives them; a date without a calendar day gives 0.
            SetTime(CQGlobal::OleDateTimeToUtcFileTime(platform::OleDate(s.date), 0));
            return true;
        case util::VT_BSTR:
            SetString(in.GetText().view());
            return true;
        case util::VT_BOOL:
            SetBool(s.boolVal != 0 ? 1 : 0);
            return true;
        default:
            break;
    }
    // Arrays, by-reference values and VT_VARIANT: one dimension of the base type's kind.
    const Variant* source = Dereferenced(in);
    if (source == nullptr) {
        Clear();
        return true;
    }
    const Kind kind = KindOfBaseType(static_cast<uint16_t>(source->GetType() & util::VT_TYPEMASK));
    if (kind == Kind::None) {
        Clear();
        return true;
    }
    SetArrayOfKind(kind, CQGlobal::GetVariantArraySize(*source));
    return FillFromVariant(*source);
}

bool CNValue::FillFromVariant(const Variant& in) {
    if (m_count == 0) return true;
    const uint16_t type = FilledTypeOf(m_elements[0].m_kind);
    if (type == util::VT_EMPTY) return true;
    // A one-element value takes a one-element array as an array too: a scalar conversion of an
    // array fails, and would turn every such array into a failure.
    const bool asArray = m_count > 1 || HoldsArray(in);
    Variant converted;
    if (!CQGlobal::ChangeVariantType(static_cast<uint16_t>(asArray ? (type | util::VT_ARRAY) : type), in,
                                     converted)) {
        return false;
    }
    const auto store = [&](const void* from, uint32_t i) {
        if (type == util::VT_BOOL) {
            m_elements[i].SetBool(LoadPacked<int16_t>(from) != 0 ? 1 : 0);
        } else if (type == util::VT_R8) {
            m_elements[i].SetNumber(LoadPacked<double>(from));
        } else {
            m_elements[i].SetString(static_cast<const String*>(from)->view());
        }
    };
    if (!asArray) {
        store(converted.ValueStorage(type), 0);
        return true;
    }
    const SafeArray* array = converted.GetArray();
    if (array == nullptr) return false;
    const size_t stored = std::min<size_t>(array->GetElementCount(), m_count);
    for (size_t i = 0; i < stored; ++i) store(array->GetElement(i), static_cast<uint32_t>(i));
    return true;
}
