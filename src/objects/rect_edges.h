// The integer edges of a rectangle of doubles (x, y, width, height): each of x, y, x + width and
// y + height truncated toward zero, clamped to 32 bits, NaN giving 0.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/draw_types.h"

namespace objects {

// One edge.
inline int32_t EdgeOfCoordinate(double value) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

// The four edges into out, two at a time: every coordinate of a real rectangle passes the one
// test of the magnitude, so that the common case converts without a branch per edge and writes
// each pair by one store; the rest (both far ends, NaN) goes edge by edge.
[[gnu::always_inline]] inline void PutEdgesOfRect(platform::Rect& out, double x, double y, double width,
                                                  double height) {
    using DoublePair = double __attribute__((vector_size(16)));
    using MaskPair = int64_t __attribute__((vector_size(16)));
    using EdgePair = int32_t __attribute__((vector_size(8)));
    static_assert(offsetof(platform::Rect, top) == offsetof(platform::Rect, left) + sizeof(int32_t) &&
                  offsetof(platform::Rect, bottom) == offsetof(platform::Rect, right) + sizeof(int32_t));
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    constexpr MaskPair kMagnitude{std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()};
    const DoublePair low{x, y};
    const DoublePair high = low + DoublePair{width, height};
    MaskPair lowBits;
    MaskPair highBits;
    std::memcpy(&lowBits, &low, sizeof lowBits);
    std::memcpy(&highBits, &high, sizeof highBits);
    DoublePair lowSize;
    DoublePair highSize;
    lowBits &= kMagnitude;
    highBits &= kMagnitude;
    std::memcpy(&lowSize, &lowBits, sizeof lowSize);
    std::memcpy(&highSize, &highBits, sizeof highSize);
    const MaskPair inside = (lowSize < kHigh) & (highSize < kHigh);
    if (inside[0] & inside[1]) [[likely]] {
        const EdgePair l = __builtin_convertvector(low, EdgePair);
        const EdgePair h = __builtin_convertvector(high, EdgePair);
        std::memcpy(&out.left, &l, sizeof l);
        std::memcpy(&out.right, &h, sizeof h);
        return;
    }
    out = {EdgeOfCoordinate(x), EdgeOfCoordinate(y), EdgeOfCoordinate(high[0]), EdgeOfCoordinate(high[1])};
}

}  // namespace objects
