// The integer screen types of the chart engine: a point (also a size: x width, y height) and a
// rectangle that nothing normalises.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/draw_types.h"

class bf_Display;

struct bf_Point {
    int32_t x = 0;
    int32_t y = 0;

    constexpr bf_Point() = default;
    constexpr bf_Point(int32_t px, int32_t py) : x(px), y(py) {}
    // x from the low 16 bits, y from the high 16 bits, both sign-extended.
    static constexpr bf_Point FromPacked(uint32_t packed) {
        return {static_cast<int16_t>(packed & 0xFFFF), static_cast<int16_t>(packed >> 16)};
    }

    bf_Point& operator+=(const bf_Point& other) {
        x += other.x;
        y += other.y;
        return *this;
    }
    bf_Point Min(int32_t px, int32_t py) const { return {std::min(x, px), std::min(y, py)}; }
    bf_Point Max(int32_t px, int32_t py) const { return {std::max(x, px), std::max(y, py)}; }
    // A size given in tenths of a point in device pixels; 72 dots per inch without a display.
    static bf_Point FromTenthsOfPoints(int32_t tx, int32_t ty, const bf_Display* display);

    platform::Point ToPlatform() const { return {x, y}; }
    friend constexpr bool operator==(const bf_Point&, const bf_Point&) = default;
};

struct bf_Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr bf_Rect() = default;
    constexpr bf_Rect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
    constexpr bf_Rect(bf_Point topLeft, bf_Point bottomRight)
        : left(topLeft.x), top(topLeft.y), right(bottomRight.x), bottom(bottomRight.y) {}

    constexpr int32_t Width() const { return right - left; }
    constexpr int32_t Height() const { return bottom - top; }
    constexpr bool IsZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }

    platform::Rect ToPlatform() const { return {left, top, right, bottom}; }
    friend constexpr bool operator==(const bf_Rect&, const bf_Rect&) = default;
};
