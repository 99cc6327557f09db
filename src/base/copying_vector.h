// CopyingVector<T>: a CVector whose copies are deep, element by element through the element's
// assignment, for records that own nested lists and are themselves copied as values.
#pragma once

#include <cstdint>

#include "base/vector.h"

template <typename T>
class CopyingVector : public CVector<T> {
public:
    CopyingVector() = default;
    CopyingVector(const CopyingVector& other) : CVector<T>() { this->CopyFrom(other); }
    CopyingVector& operator=(const CopyingVector& other) {
        this->CopyFrom(other);
        return *this;
    }
    int32_t Size() const { return static_cast<int32_t>(this->size()); }
};
