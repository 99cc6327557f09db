// The column thinning of one-pixel solid lines.
#include "graphs/column_thinning.h"

#include <algorithm>
#include <array>

namespace graphs {

void ThinByColumn(std::vector<platform::Point>& points) {
    const size_t n = points.size();
    size_t out = 0;
    size_t start = 0;
    while (start < n) {
        const int32_t column = points[start].x;
        size_t end = start + 1;
        size_t lowest = start, highest = start;
        while (end < n && points[end].x == column) {
            if (points[end].y < points[lowest].y) lowest = end;
            if (points[end].y > points[highest].y) highest = end;
            ++end;
        }
        const size_t last = end - 1;
        size_t tail = last;
        while (tail > start && points[tail - 1].y == points[last].y) --tail;
        std::array<size_t, 5> keep{start, lowest, highest, tail > start ? tail - 1 : start, last};
        std::sort(keep.begin(), keep.end());
        // Written in place: the column's points are read before any of them is overwritten.
        std::array<platform::Point, 5> kept{};
        size_t count = 0;
        for (size_t i = 0; i < keep.size(); ++i) {
            if (i > 0 && keep[i] == keep[i - 1]) continue;
            kept[count++] = points[keep[i]];
        }
        for (size_t i = 0; i < count; ++i) points[out++] = kept[i];
        start = end;
    }
    points.resize(out);
}

}  // namespace graphs
