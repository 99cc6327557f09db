// An off-screen image with a device context and a chart display over it, for the chart tests.
#pragma once

#include "chart/bf_display.h"
#include "platform/device_context.h"

namespace chart_test {

struct Canvas {
    explicit Canvas(int32_t width = 100, int32_t height = 80, uint32_t fill = 0x00FFFFFF)
        : image(width, height, fill), dc(image), display(&dc, {width, height}) {}

    uint32_t Pixel(int32_t x, int32_t y) const { return image.GetPixel(x, y); }

    platform::GuiSession gui;
    platform::Image image;
    platform::DeviceContext dc;
    bf_Display display;
};

}  // namespace chart_test
