// Repainting a trend graph into an off-screen picture of 800 x 400 pixels beside its anchor, the
// same points drawn as QPainter polylines. The rows' arguments are the pen count and the point
// count per pen (1 pen of 100,000 and of 1,000,000, 8 pens of 100,000 are the figures that
// matter); the points rise and fall so every pen crosses the plot. Out-of-screen deletion is
// off, so the points outside the shown X range stay in the pens. One-pixel pens go through the
// thin-line walk; the "Wide" rows stroke 2-pixel pens; the "Zoomed" rows show the middle tenth of
// the points; the "Appending" rows add one point to every pen before each paint, as a live trend
// does, past the right end of the shown range, and the "Filling" rows inside it (the range leaves
// a fifth of room on the right). Every row paints once before it measures: a repaint. Not measured: putting the picture
// on a screen.
#include <QtCore/QPoint>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <cmath>
#include <vector>

#include "graphs/plot_graphs.h"
#include "objects/style_defaults.h"
#include "platform/device_context.h"
#include "side_by_side.h"

namespace {

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 400;

double PenValue(int32_t pen, int32_t i) { return std::sin(i * 0.001 + pen); }

void PaintTrend(benchmark::State& state, int32_t lineSize, double shownFraction, bool appending = false,
                double room = 0.0) {
    platform::GuiSession gui;
    objects::StyleDefaults::Build();
    auto* graph = new CNPTrendGraph();
    graph->SetRect(platform::Rect{0, 0, kWidth, kHeight});
    graph->SetPropertyByName(u"AutoDeleteMode", CNValue(u"NONE"));
    graph->SetPropertyByName(u"PlotLineSize", CNValue(static_cast<double>(lineSize)));
    const auto pens = static_cast<int32_t>(state.range(0));
    const auto points = static_cast<int32_t>(state.range(1));
    const double middle = points / 2.0, half = points * shownFraction / 2.0;
    graph->SetXRange(middle + half + points * room, middle - half);
    for (int32_t p = 0; p < pens; ++p) {
        graph->AddPen(0, u"Pen", u"", u"default", u"analog", u"periodic", -1.5, 1.5, 0, 100);
        CNPPlotter::CPlotPen& pen = *graph->GetPen(p + 1);
        for (int32_t i = 0; i < points; ++i) pen.data.push_back({double(i), PenValue(p, i)});
    }
    platform::Image image(kWidth, kHeight);
    {
        // Shown once before: the rows measure repaints.
        platform::DeviceContext dc(image);
        graph->Draw(&dc, graph->GetRect(), 1.0, 1.0);
    }
    int32_t added = 0;
    for (auto _ : state) {
        if (appending) {
            ++added;
            for (int32_t p = 0; p < pens; ++p)
                graph->GetPen(p + 1)->data.push_back({double(points + added), PenValue(p, points + added)});
        }
        platform::DeviceContext dc(image);
        graph->Draw(&dc, graph->GetRect(), 1.0, 1.0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * points * pens);
    graph->Release();
}

void BM_TrendRepaint(benchmark::State& state) { PaintTrend(state, 1, 1.0); }
void BM_TrendRepaintWide(benchmark::State& state) { PaintTrend(state, 2, 1.0); }
void BM_TrendRepaintZoomed(benchmark::State& state) { PaintTrend(state, 1, 0.1); }
void BM_TrendRepaintAppending(benchmark::State& state) { PaintTrend(state, 1, 1.0, true); }
void BM_TrendRepaintFilling(benchmark::State& state) { PaintTrend(state, 1, 1.0, true, 0.25); }

// The anchor: every pen's points as pixels across the picture, worked out once, and drawn as one
// one-pixel polyline per pen after the picture is cleared.
void BM_TrendPolylineAnchor(benchmark::State& state) {
    platform::GuiSession gui;
    const auto pens = static_cast<int32_t>(state.range(0));
    const auto points = static_cast<int32_t>(state.range(1));
    std::vector<std::vector<QPoint>> lines(static_cast<size_t>(pens));
    for (int32_t p = 0; p < pens; ++p) {
        for (int32_t i = 0; i < points; ++i) {
            const int x = static_cast<int>(static_cast<int64_t>(i) * (kWidth - 1) / points);
            const int y = static_cast<int>((1.5 - PenValue(p, i)) / 3.0 * (kHeight - 1));
            lines[static_cast<size_t>(p)].push_back(QPoint(x, y));
        }
    }
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&picture);
        painter.fillRect(picture.rect(), Qt::white);
        painter.setPen(QPen(Qt::black, 0));
        for (const std::vector<QPoint>& line : lines) painter.drawPolyline(line.data(), static_cast<int>(line.size()));
        painter.end();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * points * pens);
}

}  // namespace

BENCHMARK(BM_TrendRepaint)
    ->Apply(bench::SideBySide)
    ->Args({8, 12500})
    ->Args({8, 50000})
    ->Args({1, 100000})
    ->Args({8, 100000})
    ->Args({1, 1000000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrendPolylineAnchor)
    ->Apply(bench::SideBySide)
    ->Args({1, 100000})
    ->Args({8, 100000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrendRepaintAppending)
    ->Apply(bench::SideBySide)
    ->Args({1, 100000})
    ->Args({8, 100000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrendRepaintFilling)
    ->Apply(bench::SideBySide)
    ->Args({1, 100000})
    ->Args({8, 100000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrendRepaintWide)
    ->Apply(bench::SideBySide)
    ->Args({8, 25000})
    ->Args({8, 100000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrendRepaintZoomed)
    ->Apply(bench::SideBySide)
    ->Args({8, 25000})
    ->Args({8, 100000})
    ->Unit(benchmark::kMillisecond);

SIDE_BY_SIDE_MAIN()
