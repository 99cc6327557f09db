// Small helpers of the chart tests: values from texts and numbers, a chart the test owns, and
// where a drawn colour shows on an image.
#pragma once

#include "chart2/chart2.h"
#include "core/value.h"
#include "platform/device_context.h"

namespace chart2_test {

inline CNValue Text(const char16_t* text) {
    CNValue v;
    v.SetString(text);
    return v;
}

inline CNValue Number(double n) {
    CNValue v;
    v.SetNumber(n);
    return v;
}

// A new chart, released with the holder.
struct OwnedChart {
    OwnedChart() : chart(new CNPChart2) {}
    ~OwnedChart() { chart->Release(); }
    OwnedChart(const OwnedChart&) = delete;
    OwnedChart& operator=(const OwnedChart&) = delete;
    CNPChart2* operator->() const { return chart; }
    CNPChart2* chart;
};

// Whether a pixel in the box is mostly of one channel (0 red, 1 green, 2 blue): that one above
// 180 and the others below 100, as anti-aliased text in a pure colour shows somewhere.
inline bool HasPixelOf(const platform::Image& image, const platform::Rect& within, int channel) {
    for (int32_t y = within.top; y < within.bottom; ++y)
        for (int32_t x = within.left; x < within.right; ++x) {
            const uint32_t c = image.GetPixel(x, y);
            const uint32_t v[3] = {c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF};
            if (v[channel] > 180 && v[(channel + 1) % 3] < 100 && v[(channel + 2) % 3] < 100) return true;
        }
    return false;
}

}  // namespace chart2_test
