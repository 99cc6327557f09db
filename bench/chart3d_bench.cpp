// Repainting a 3D column chart of 20 series x 50 categories through the chart window into an
// off-screen picture of 800 x 600 pixels. As in the program, each paint rebuilds the scene from
// the data (1,000 box solids), lays it out, transforms and orders the solids and fills the faces
// that face the viewer.
#include <benchmark/benchmark.h>

#include <cmath>

#include "chart/chart_ctrl.h"
#include "platform/device_context.h"

namespace {

constexpr int32_t kSeries = 20;
constexpr int32_t kCategories = 50;
constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

void BM_Chart3DColumnsRepaint(benchmark::State& state) {
    platform::GuiSession gui;
    CChartCtrl chart;
    chart.CreateView(3, 2, 1);
    for (int32_t s = 1; s <= kSeries; ++s)
        for (int32_t c = 0; c < kCategories; ++c) chart.AddValue(s, 50 + 40 * std::sin(c * 0.2 + s));
    chart.SetControlRect({0, 0, kWidth, kHeight});
    platform::Image image(kWidth, kHeight);
    for (auto _ : state) {
        platform::DeviceContext dc(image);
        chart.PaintTo(&dc);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSeries * kCategories);
}

}  // namespace

BENCHMARK(BM_Chart3DColumnsRepaint)->Unit(benchmark::kMillisecond);
