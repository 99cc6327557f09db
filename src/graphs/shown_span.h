// Which of a pen's points a paint must walk when their X values are in order: binary searches
// for the points whose pixel columns can show, widened to the valid points that draw the lines
// crossing the edges. Only this folder's sources include it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphs/pen_points.h"
#include "platform/draw_types.h"

namespace graphs {

// The points [first, last) of a list.
struct PointSpan {
    size_t first = 0;
    size_t last = 0;
};

// True when the pixel columns of the points never fall along the list: ordered points under a
// finite X range that rises from XMin to XMax. False for a reversed or empty range.
bool CanSearchColumns(const PenPoints& points, double xMax, double xMin);
// The points whose columns (PixelXOf in rect) lie in [left, right], of a list CanSearchColumns
// accepts; an empty span where there is none.
PointSpan ColumnSpan(const PenPoints& points, double xMax, double xMin, const platform::Rect& rect, int64_t left,
                     int64_t right);
// The span from the last valid point before it to the first valid point after it (never past
// lastValid), so that lines and lack stretches crossing its edges are walked; lack points
// outside stay out, as they draw only between valid points.
PointSpan WithValidNeighbours(const PenPoints& points, PointSpan span, size_t lastValid);

}  // namespace graphs
