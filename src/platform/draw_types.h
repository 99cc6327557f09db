// The small value types of drawing and geometry: integer and double points, sizes and
// rectangles (left, top, right, bottom) as the objects and the device context pass them.
// Plain data; what a rectangle's edges mean when drawn is the device context's business.
#pragma once

#include <cstdint>

namespace platform {

struct Point {
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

struct PointD {
    double x = 0.0;
    double y = 0.0;

    friend bool operator==(const PointD&, const PointD&) = default;
};

struct Size {
    int32_t cx = 0;
    int32_t cy = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    // right - left and bottom - top; negative for a rectangle that is not normalised.
    int64_t Width() const { return int64_t{right} - left; }
    int64_t Height() const { return int64_t{bottom} - top; }
    // True when the rectangle covers no pixel (no width or no height).
    bool IsEmpty() const { return right <= left || bottom <= top; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
