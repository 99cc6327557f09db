// Repainting a trend graph of 8 pens into an off-screen picture of 800 x 400 pixels, with the
// point count per pen as the argument (100,000 is the figure that matters); the points rise and
// fall so every pen crosses the plot. Out-of-screen deletion is off, so the points outside the
// shown X range stay in the pens. One-pixel pens go through the thin-line walk; the "Wide" rows
// stroke 2-pixel pens; the "Zoomed" rows show the middle tenth of the points.
#include <benchmark/benchmark.h>

#include <cmath>

#include "graphs/plot_graphs.h"
#include "objects/style_defaults.h"
#include "platform/device_context.h"

namespace {

constexpr int32_t kPens = 8;
constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 400;

void PaintTrend(benchmark::State& state, int32_t lineSize, double shownFraction) {
    platform::GuiSession gui;
    objects::StyleDefaults::Build();
    auto* graph = new CNPTrendGraph();
    graph->SetRect(platform::Rect{0, 0, kWidth, kHeight});
    graph->SetPropertyByName(u"AutoDeleteMode", CNValue(u"NONE"));
    graph->SetPropertyByName(u"PlotLineSize", CNValue(static_cast<double>(lineSize)));
    const auto points = static_cast<int32_t>(state.range(0));
    const double middle = points / 2.0, half = points * shownFraction / 2.0;
    graph->SetXRange(middle + half, middle - half);
    for (int32_t p = 0; p < kPens; ++p) {
        graph->AddPen(0, u"Pen", u"", u"default", u"analog", u"periodic", -1.5, 1.5, 0, 100);
        CNPPlotter::CPlotPen& pen = *graph->GetPen(p + 1);
        for (int32_t i = 0; i < points; ++i) pen.data.push_back({double(i), std::sin(i * 0.001 + p)});
    }
    platform::Image image(kWidth, kHeight);
    for (auto _ : state) {
        platform::DeviceContext dc(image);
        graph->Draw(&dc, graph->GetRect(), 1.0, 1.0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * points * kPens);
    graph->Release();
}

void BM_TrendRepaint(benchmark::State& state) { PaintTrend(state, 1, 1.0); }
void BM_TrendRepaintWide(benchmark::State& state) { PaintTrend(state, 2, 1.0); }
void BM_TrendRepaintZoomed(benchmark::State& state) { PaintTrend(state, 1, 0.1); }

}  // namespace

BENCHMARK(BM_TrendRepaint)->Arg(12500)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrendRepaintWide)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrendRepaintZoomed)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
