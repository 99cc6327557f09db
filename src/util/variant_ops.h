// VARIANT helpers of CQGlobal: a small tagged value of our own in the shape of the automation
// VARIANT (type code, value, text, array), its array type, and the conversions with explicit range
// checks, the equality tests and the array length that CQGlobal offers on it.
// Not here: CNValue, or any COM; interface pointers are opaque addresses that nobody calls.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/string.h"

namespace util {

// Type codes, and the two flags that combine with them.
inline constexpr uint16_t VT_EMPTY = 0;
inline constexpr uint16_t VT_NULL = 1;
inline constexpr uint16_t VT_I2 = 2;
inline constexpr uint16_t VT_I4 = 3;
inline constexpr uint16_t VT_R4 = 4;
inline constexpr uint16_t VT_R8 = 5;
inline constexpr uint16_t VT_CY = 6;     // currency: 64-bit integer scaled by 10000
inline constexpr uint16_t VT_DATE = 7;   // OLE date
inline constexpr uint16_t VT_BSTR = 8;   // text
inline constexpr uint16_t VT_DISPATCH = 9;
inline constexpr uint16_t VT_ERROR = 10;
inline constexpr uint16_t VT_BOOL = 11;  // -1 true, 0 false
inline constexpr uint16_t VT_VARIANT = 12;  // only by reference, or as an array's element type
inline constexpr uint16_t VT_UNKNOWN = 13;
inline constexpr uint16_t VT_I1 = 16;
inline constexpr uint16_t VT_UI1 = 17;
inline constexpr uint16_t VT_UI2 = 18;
inline constexpr uint16_t VT_UI4 = 19;
inline constexpr uint16_t VT_INT = 22;   // kept as VT_I4
inline constexpr uint16_t VT_UINT = 23;  // kept as VT_UI4
inline constexpr uint16_t VT_ARRAY = 0x2000;
inline constexpr uint16_t VT_BYREF = 0x4000;
inline constexpr uint16_t VT_TYPEMASK = 0x0FFF;

inline constexpr int16_t VARIANT_TRUE = -1;
inline constexpr int16_t VARIANT_FALSE = 0;

class SafeArray;

// The value part of a Variant other than its text. A value pointer of a type points at a value
// of that type: the member here or an array element (packed, so not aligned as this union); for
// VT_BSTR it points at a platform::String instead.
union VariantScalar {
    int8_t i1;
    uint8_t ui1;
    int16_t i2;
    uint16_t ui2;
    int32_t i4;
    uint32_t ui4;
    float r4;
    double r8;
    int64_t cy;
    double date;
    int32_t scode;
    int16_t boolVal;
    void* pointer;  // VT_DISPATCH, VT_UNKNOWN, and the target of any VT_BYREF type
    SafeArray* array;  // VT_ARRAY: owned by the Variant
};

// A tagged value. It owns its text and its array (copies copy them); a VT_BYREF value points at
// storage that somebody else owns: a VariantScalar member or platform::String of the type less
// VT_BYREF, a Variant for VT_BYREF | VT_VARIANT, a SafeArray for VT_BYREF | VT_ARRAY | ...
class Variant {
public:
    Variant() { m_value.r8 = 0; }
    ~Variant();
    Variant(const Variant& other);
    Variant& operator=(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(Variant&& other) noexcept;

    static Variant Null();
    static Variant I1(int8_t value);
    static Variant UI1(uint8_t value);
    static Variant I2(int16_t value);
    static Variant UI2(uint16_t value);
    static Variant I4(int32_t value);
    static Variant UI4(uint32_t value);
    static Variant Int(int32_t value);
    static Variant UInt(uint32_t value);
    static Variant R4(float value);
    static Variant R8(double value);
    static Variant Cy(int64_t scaled);  // the currency value times 10000
    static Variant Date(double oleDate);
    static Variant Error(int32_t code);
    static Variant Bool(bool value);    // VARIANT_TRUE or VARIANT_FALSE
    static Variant Bstr(platform::String text);
    static Variant Dispatch(void* object);
    static Variant Unknown(void* object);
    // VT_ARRAY with the array's element type; an empty Variant for a null array.
    static Variant Array(std::unique_ptr<SafeArray> array);
    // VT_BYREF | type pointing at target (not owned); an empty Variant for a null target.
    static Variant ByRef(uint16_t type, void* target);

    // Back to VT_EMPTY, freeing an owned text or array.
    void Clear();

    uint16_t GetType() const { return m_type; }
    const VariantScalar& Scalar() const { return m_value; }
    // The text of a VT_BSTR value; empty for any other type.
    const platform::String& GetText() const { return m_text; }
    // The owned array of a VT_ARRAY value, the pointed array of VT_BYREF | VT_ARRAY; null otherwise.
    const SafeArray* GetArray() const;

    // The storage of a value of that type in this Variant (the text for VT_BSTR, else the
    // scalar), for the conversions. The type is not changed.
    void* ValueStorage(uint16_t type);
    const void* ValueStorage(uint16_t type) const;
    // Sets the type code after the value was written through ValueStorage.
    void SetTypeAfterWrite(uint16_t type) { m_type = type; }

private:
    void CopyFrom(const Variant& other);
    bool OwnsArray() const { return (m_type & VT_ARRAY) != 0 && (m_type & VT_BYREF) == 0; }

    uint16_t m_type = VT_EMPTY;
    VariantScalar m_value;
    platform::String m_text;
};

// An array of one element type with any number of dimensions, each with its own element count
// and lower bound. Elements are kept in storage order, the first dimension varying fastest.
class SafeArray {
public:
    struct Bound {
        uint32_t elements = 0;
        int32_t lowerBound = 0;
    };

    // A zero-filled array; null for an element type that an array cannot hold (or VT_EMPTY,
    // VT_NULL, a flagged type).
    static std::unique_ptr<SafeArray> Create(uint16_t elementType, std::vector<Bound> bounds);
    // A one-dimensional array with lower bound 0; null as Create.
    static std::unique_ptr<SafeArray> Create(uint16_t elementType, uint32_t elements);

    SafeArray(const SafeArray& other);  // the data, not the locks
    SafeArray& operator=(const SafeArray&) = delete;

    uint16_t GetElementType() const { return m_elementType; }
    // The bytes of one element as the platform's arrays store it (a text or interface: 8).
    uint32_t GetElementSize() const { return m_elementSize; }
    uint32_t GetDimensions() const { return static_cast<uint32_t>(m_bounds.size()); }
    // Dimension 0 is the first; a default Bound for a dimension beyond the last.
    Bound GetBound(uint32_t dimension) const;
    // All elements; 0 for an array without dimensions.
    size_t GetElementCount() const { return m_count; }
    // The storage of an element in storage order (a platform::String for VT_BSTR, a Variant for
    // VT_VARIANT, else the scalar); null beyond the last element.
    void* GetElement(size_t index);
    const void* GetElement(size_t index) const;

    void Lock() { ++m_locks; }
    // False when the array is not locked.
    bool Unlock();
    uint32_t GetLockCount() const { return m_locks; }

private:
    SafeArray() = default;

    uint16_t m_elementType = VT_EMPTY;
    uint32_t m_elementSize = 0;
    std::vector<Bound> m_bounds;
    size_t m_count = 0;
    std::vector<uint64_t> m_scalars;  // count * size bytes, 8-byte aligned
    std::vector<platform::String> m_texts;
    std::vector<Variant> m_variants;
    uint32_t m_locks = 0;
};

// Holds an array's lock for a scope: locks the array it is given (none for null) and unlocks it
// on Release or at the end of the scope.
class SafeArrayScope {
public:
    explicit SafeArrayScope(SafeArray* array);
    ~SafeArrayScope() { Release(); }
    SafeArrayScope(const SafeArrayScope&) = delete;
    SafeArrayScope& operator=(const SafeArrayScope&) = delete;
    // Unlocks and forgets the array; nothing when none is held.
    void Release();

private:
    SafeArray* m_array = nullptr;
};

class VariantOps {
public:
    // Converts the value of the source type at source into the target type at target (a
    // VariantScalar member, or a platform::String for VT_BSTR), with range checks; false, target
    // untouched, for a value out of range or a pair of types that is not converted.
    static bool ConvertVariantValue(uint16_t targetType, uint16_t sourceType, const void* source, void* target);
    // out becomes the source converted to the target type (a scalar, VT_ARRAY of a scalar, or
    // any other type the general conversion knows); false with an empty out otherwise.
    static bool ChangeVariantType(uint16_t targetType, const Variant& source, Variant& out);
    // The element count of an array's first dimension (0 without an array); 1 for other values.
    static uint32_t GetVariantArraySize(const Variant& value);
    // Same type and same value; false for different types and for by-reference values.
    static bool VariantEquals(const Variant& a, const Variant& b);
    // Same dimensions, element size, extents and data (lower bounds may differ); two missing
    // arrays are equal, one missing array is not.
    static bool CompareSafeArrays(const SafeArray* a, const SafeArray* b);

protected:
    VariantOps() = default;
    ~VariantOps() = default;
};

}  // namespace util
