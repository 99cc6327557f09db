// Internals of one paint that the layout and the pen drawing share: the two rectangles of the
// layout and small pixel helpers. Only this folder's sources include it.
#pragma once

#include <cstdint>

#include "graphs/plotter_records.h"
#include "platform/draw_types.h"

namespace graphs {

struct PlotLayout {
    platform::Rect grid{};  // the object less SpaceX and SpaceY
    platform::Rect plot{};  // the grid area less GridSpaceX on both sides
};

// A spacing setting in pixels: below 1 a fraction of the length, else pixels at 100 % zoom; NaN 0.
int32_t SpaceToPixels(double setting, int64_t length, double zoom);
// A double held in 32 bits and truncated toward zero; NaN gives 0.
int32_t ClampPixel(double value);
// The pixel column of an X value in the rectangle, as ValueToPixel gives it.
int32_t PixelXOf(double x, double xMax, double xMin, const platform::Rect& rect);
PlotLayout ComputeLayout(const PlotterProperty& p, const platform::Rect& rect, double zoomX, double zoomY);
platform::Rect Widened(const platform::Rect& r, int32_t by);

}  // namespace graphs
