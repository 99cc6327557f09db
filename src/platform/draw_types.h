// The small value types of drawing and geometry: integer and double points, sizes and
// rectangles (left, top, right, bottom) as the objects and the device context pass them, and
// the hatch pattern every hatched fill shares. Plain data; what a rectangle's edges mean when
// drawn is the device context's business.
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

// How a polygon's inside is decided where its outline crosses itself, with the Windows values.
enum class PolyFillMode : int32_t { Alternate = 1, Winding = 2 };

// The six hatch styles in the numbering of the Windows hatch styles.
enum class HatchStyle : int32_t {
    Horizontal = 0,
    Vertical = 1,
    FDiagonal = 2,
    BDiagonal = 3,
    Cross = 4,
    DiagCross = 5
};

// Whether a hatch of the style covers the target pixel (x, y): one line every 8 pixels, lines
// on column 0, row 0 and the diagonals through (0, 0) of every 8 x 8 tile; false for a style
// outside 0-5.
constexpr bool HatchCovers(HatchStyle style, int32_t x, int32_t y) {
    const int32_t mx = x & 7;
    const int32_t my = y & 7;
    const bool horizontal = my == 0;
    const bool vertical = mx == 0;
    const bool forward = mx == my;
    const bool backward = mx + my == 7;
    switch (style) {
        case HatchStyle::Horizontal:
            return horizontal;
        case HatchStyle::Vertical:
            return vertical;
        case HatchStyle::FDiagonal:
            return forward;
        case HatchStyle::BDiagonal:
            return backward;
        case HatchStyle::Cross:
            return horizontal || vertical;
        case HatchStyle::DiagCross:
            return forward || backward;
    }
    return false;
}

}  // namespace platform
