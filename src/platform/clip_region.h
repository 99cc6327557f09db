// A region of target pixels for clipping and hit tests, as the Windows regions are made: from a
// rectangle, an ellipse, a rounded rectangle or a polygon by fill mode, and combined with
// another region. Plain value with its pixels behind a pointer; Qt stays in the source.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/draw_types.h"

namespace platform {

// How Combine joins two regions, with the values of the Windows region operations.
enum class RegionOp : int32_t { And = 1, Or = 2, Xor = 3, Diff = 4, Copy = 5 };

class ClipRegion {
public:
    // The empty region.
    ClipRegion();
    ~ClipRegion();
    ClipRegion(const ClipRegion&);
    ClipRegion& operator=(const ClipRegion&);
    ClipRegion(ClipRegion&&) noexcept;
    ClipRegion& operator=(ClipRegion&&) noexcept;

    // The pixels left to right - 1, top to bottom - 1; empty for an empty rectangle.
    static ClipRegion FromRect(const Rect& rect);
    // The pixels inside the ellipse inscribed in the rectangle; empty for an empty rectangle.
    static ClipRegion FromEllipse(const Rect& rect);
    // The pixels inside the rectangle with corners rounded by ellipses of the given size.
    static ClipRegion FromRoundRect(const Rect& rect, int32_t ellipseWidth, int32_t ellipseHeight);
    // The pixels inside the closed polygon by the fill mode; empty for fewer than three points.
    static ClipRegion FromPolygon(std::span<const Point> points, PolyFillMode mode);

    // This region joined with the other by the operation (Copy: the other); answers this one.
    ClipRegion& Combine(const ClipRegion& other, RegionOp op);
    bool IsEmpty() const;
    // Whether the pixel belongs to the region.
    bool Contains(int32_t x, int32_t y) const;
    // The smallest rectangle around the region; empty for an empty region.
    Rect GetBox() const;

    struct Data;
    const Data& GetData() const { return *m_data; }

private:
    std::unique_ptr<Data> m_data;
};

}  // namespace platform
