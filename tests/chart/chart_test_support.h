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

// The number of pixels in which two canvases of one size differ.
inline int32_t DifferingPixels(const Canvas& a, const Canvas& b) {
    int32_t n = 0;
    for (int32_t y = 0; y < a.image.GetHeight(); ++y)
        for (int32_t x = 0; x < a.image.GetWidth(); ++x) n += a.Pixel(x, y) != b.Pixel(x, y);
    return n;
}

}  // namespace chart_test

#include <memory>
#include <vector>

#include "chart/cf_camera.h"
#include "chart/cf_chart_data.h"
#include "chart/cf_chart_engine.h"

namespace chart_test {

// A chart-type engine over a data model of its own, drawn on an off-screen image.
template <typename Engine>
struct EngineScene {
    explicit EngineScene(int32_t indexType = 1, int32_t width = 200, int32_t height = 160)
        : canvas(width, height), data(nullptr, indexType) {
        data.SetEngine(&engine);
    }
    // One series per row.
    void SetSeries(const std::vector<std::vector<double>>& rows) {
        for (size_t s = 0; s < rows.size(); ++s) {
            data.GetSeries(static_cast<int32_t>(s + 1));
            for (double v : rows[s]) data.AddValue(v, nullptr, nullptr);
        }
    }
    // Rebuild, then draw into the image.
    void Draw() {
        data.Update(1, 1, 1, 1, 1);
        engine.Draw(&canvas.display);
    }
    // Where a world point lands on the image.
    bf_Point Screen(double x, double y, double z) const {
        const cf_ViewPoint v = engine.GetCamera()->TransformPoint(x, y, z);
        return engine.GetCamera()->ToScreen(v.x, v.y);
    }

    Canvas canvas;
    cf_ChartData data;
    Engine engine;
};

}  // namespace chart_test
