// Thinning the points of a one-pixel solid line before it is drawn: where neighbouring points
// share a pixel column, only the few that decide the column's pixels stay. Not for dashed lines,
// whose dash pattern restarts at every point, nor for wider pens.
#pragma once

#include <vector>

#include "platform/draw_types.h"

namespace graphs {

// Each run of neighbours in one column keeps, in their order, its first point, the first of its
// lowest and of its highest, the point before its closing stretch of equal points, and its last.
// The one-pixel walk then sets the same pixels: the segments inside a column cover every pixel
// from the lowest to the highest, and the leftover points only decide whether the line's own
// last pixel (which no segment of its own sets) is covered.
void ThinByColumn(std::vector<platform::Point>& points);

}  // namespace graphs
