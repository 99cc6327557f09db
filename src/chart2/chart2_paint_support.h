// Small drawing pieces the chart's painters share: pens by width and dash at a zoom, straight
// segments, lines on whole pixels, filled rectangles, rectangle arithmetic and the position of an axis's label.
#pragma once

#include <cstdint>

#include "chart2/chart2_axes.h"
#include "shapes/shape_raster.h"

namespace chart2 {

// Width scaled by the zoom (at least 1), the dash by its index in the line-style list.
shapes::StrokePen MakePen(uint32_t argb, int32_t width, int32_t lineStyle, double zoom);
void AddSegment(shapes::ShapePath& path, platform::PointD from, platform::PointD to);
// Strokes the path as the chart draws every line: the rasterizer takes whole coordinates as
// pixel corners, so figures made only of horizontal and vertical runs are moved onto pixel
// centres when the pen's width is odd, and a 1-pixel line covers exactly one row or column.
void StrokeOnPixels(platform::DeviceContext& dc, const shapes::ShapePath& path, const shapes::StrokePen& pen);
void FillRect(platform::DeviceContext& dc, const RectF& rect, uint32_t argb);
// The overlap; zero size when there is none.
RectF Intersect(const RectF& a, const RectF& b);
// The whole pixels that cover the rectangle.
platform::Rect Enclosing(const RectF& rect);
// Where label k of the axis stands along the plot: by its value when it has one, else evenly
// over the span inset at both ends (a lone label in the middle); x for X axes, y for Y axes.
float CategoryPosition(const Axis& axis, const RectF& plot, int32_t inset, int32_t k);

}  // namespace chart2
