// The chart engine's pictures: a bitmap loaded for a display and the working copy it is drawn
// into. Neither holds an image (no picture file reaches the engine), so a picture is 0 by 0
// and the working copy answers black everywhere; callers cope with that size.
#pragma once

#include <cstdint>

#include "chart/bf_color.h"
#include "chart/bf_geometry.h"

class bf_Display;

class bf_2DBitmap {
public:
    bf_2DBitmap(bf_Display* /*display*/, const char16_t* /*fileName*/) {}
    virtual ~bf_2DBitmap() = default;
    int32_t GetWidth() const { return 0; }
    int32_t GetHeight() const { return 0; }
};

class bf_ImageBuffer {
public:
    bf_ImageBuffer(bf_Display* /*display*/, int32_t /*width*/, int32_t /*height*/) {}
    // Draws nothing.
    int32_t DrawBitmap(bf_2DBitmap* /*bitmap*/, bf_Point /*origin*/, bf_Rect /*source*/) { return 0; }
    // Any position, inside the picture or not.
    bf_Color GetPixel(int32_t /*x*/, int32_t /*y*/) const { return kChartBlack; }
    // No bitmap to give up.
    bf_2DBitmap* Detach(int32_t /*unused*/) { return nullptr; }
};
