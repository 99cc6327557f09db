// The binary searches over ordered pen points and the widening to their valid neighbours.
#include "graphs/shown_span.h"

#include <algorithm>
#include <cmath>

#include "graphs/plotter_paint.h"
#include "graphs/plotter_records.h"

namespace graphs {

bool CanSearchColumns(const PenPoints& points, double xMax, double xMin) {
    // PixelXOf rises with X only while the span is finite and positive.
    return points.IsOrdered() && std::isfinite(xMax) && std::isfinite(xMin) && std::isfinite(xMax - xMin) &&
           xMax > xMin;
}

PointSpan ColumnSpan(const PenPoints& points, double xMax, double xMin, const platform::Rect& rect, int64_t left,
                     int64_t right) {
    auto column = [&](const SXYPair& p) { return int64_t{PixelXOf(p.x, xMax, xMin, rect)}; };
    const auto first =
        std::partition_point(points.begin(), points.end(), [&](const SXYPair& p) { return column(p) < left; });
    const auto last = std::partition_point(first, points.end(), [&](const SXYPair& p) { return column(p) <= right; });
    return PointSpan{static_cast<size_t>(first - points.begin()), static_cast<size_t>(last - points.begin())};
}

PointSpan WithValidNeighbours(const PenPoints& points, PointSpan span, size_t lastValid) {
    PointSpan out = span;
    for (size_t i = span.first; i-- > 0;) {
        if (!IsLack(points[i].y)) {
            out.first = i;
            break;
        }
    }
    if (lastValid < span.last) {
        out.last = lastValid + 1;
    } else {
        size_t i = span.last;
        while (i < lastValid && IsLack(points[i].y)) ++i;
        out.last = i + 1;
    }
    out.last = std::max(out.last, out.first);
    return out;
}

}  // namespace graphs
