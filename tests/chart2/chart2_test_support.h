// Small helpers of the chart tests: values from texts and numbers, a chart the test owns, where
// a drawn colour shows on an image, and a plain four-category chart rendered at 400 x 300.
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

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kGreen = 0x0000FF00;
constexpr uint32_t kBlue = 0x00FF0000;

// The box of d pixels around the rectangle's corner point.
inline platform::Rect Around(const chart2::RectF& r, int32_t d) {
    return {static_cast<int32_t>(r.x) - d, static_cast<int32_t>(r.y) - d, static_cast<int32_t>(r.x) + d + 1,
            static_cast<int32_t>(r.y) + d + 1};
}

// Four categories, a 0..100 value axis, no titles or legend; series added by the test.
struct PlotScene {
    platform::GuiSession gui;
    OwnedChart chart;
    CNPChart2::PROPERTY& p = chart->Props();
    chart2::AxisX& x = *chart->GetFirstAxisX();
    chart2::AxisY& y = *chart->GetFirstAxisY();
    platform::Image image{400, 300, kWhite};

    PlotScene() {
        p.legend.legendPos = chart2::Legend::kNone;
        p.titles.titlePos = chart2::Titles::kNone;
        p.datas.showValue = 0;
        x.labels.useLabels = 1;
        for (const char16_t* text : {u"a", u"b", u"c", u"d"})
            x.labels.AddLabel(platform::String(text), chart2::kNoValue);
        y.adjustMax = y.adjustMin = 0;
        y.defaultMax = 100;
        y.defaultMin = 0;
    }
    chart2::Data& Add(chart2::RenderType type, uint32_t color, std::initializer_list<double> values) {
        auto* series = new chart2::Data;
        series->renderType = static_cast<int32_t>(type);
        series->dataColor = CNThemeColor(color);
        series->axisX = &x;
        series->axisY = &y;
        for (double v : values) series->AddValue(nullptr, v);
        p.datas.Add(series);
        return *series;
    }
    void Render() {
        image = platform::Image(400, 300, kWhite);
        p.datas.ClearPrepared();
        platform::DeviceContext dc(image);
        chart->Draw(&dc, platform::Rect{0, 0, 400, 300}, 1.0, 1.0);
    }
    chart2::RectF Plot() const { return chart->GetLastLayout().plot; }
    float YOf(double v) const { return y.ValueToPixel(Plot(), v, 0); }
    uint32_t At(float px, float py) const { return image.GetPixel(static_cast<int32_t>(px), static_cast<int32_t>(py)); }
    uint32_t AtCentreOf(const chart2::RectF& r) const { return At(r.x + r.width / 2, r.y + r.height / 2); }
};

}  // namespace chart2_test
