// The table helpers of the method results: the column count and the row-and-column setters.
// Not here: the shape rules of a value (core/value.h).
#include "browser/methods/method_results.h"

#include <limits>

namespace browser {

namespace {

// The flat index of (first, second), or UINT32_MAX (always past the end) when it overflows.
uint32_t FlatIndex(const CNValue& value, uint32_t first, uint32_t second) {
    const uint64_t flat = uint64_t{first} * value.GetDimensionSize(1) + second;
    return flat < value.GetElementCount() ? static_cast<uint32_t>(flat) : std::numeric_limits<uint32_t>::max();
}

}  // namespace

uint32_t GetColumnCount(const CNValue& value) {
    switch (value.GetDimensionCount()) {
        case 0:
            return 0;
        case 1:
            return 1;
        case 2:
            return value.GetDimensionSize(1);
        default: {
            const uint32_t first = value.GetDimensionSize(0);
            return first == 0 ? 0 : value.GetElementCount() / first;
        }
    }
}

bool SetArraySize2D(CNValue& value, uint32_t firstSize, uint32_t secondSize) {
    if (firstSize == 0 || secondSize == 0) {
        value.Clear();
        return true;
    }
    const uint32_t sizes[2] = {firstSize, secondSize};
    return value.SetDimensions(2, sizes);
}

// SetXxxAt ignores an index past the end, so the overflow marker needs no test of its own.
void SetStringAt2D(CNValue& value, std::u16string_view text, uint32_t first, uint32_t second) {
    value.SetStringAt(text, FlatIndex(value, first, second));
}

void SetNumberAt2D(CNValue& value, double number, uint32_t first, uint32_t second) {
    value.SetNumberAt(number, FlatIndex(value, first, second));
}

void SetBoolAt2D(CNValue& value, int32_t flag, uint32_t first, uint32_t second) {
    value.SetBoolAt(flag, FlatIndex(value, first, second));
}

}  // namespace browser
