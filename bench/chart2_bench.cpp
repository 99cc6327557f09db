// Repainting a Chart2 of 10 line series with the point count per series as the argument
// (10,000 is the figure that matters) into an off-screen picture of 800 x 400 pixels. The
// series are XY series on one value range, so the paint is the series' own and not that of
// thousands of category labels; the "Columns" rows paint category columns over 100 labels.
// Every point carries its value label unless a row says otherwise. The anchor draws the same
// points as 10 anti-aliased one-pixel QPainter polylines across a picture of the same size.
#include <QtCore/QPointF>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <cmath>
#include <vector>

#include "chart2/chart2.h"
#include "platform/device_context.h"
#include "side_by_side.h"

namespace {

constexpr int32_t kSeries = 10;
constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 400;

double ValueOf(int32_t series, int32_t i) { return 50 + 40 * std::sin(i * 0.001 + series); }

void PaintChart(benchmark::State& state, chart2::RenderType type, bool xy, bool labels = true) {
    platform::GuiSession gui;
    auto* chart = new CNPChart2;
    chart2::AxisX& x = *chart->GetFirstAxisX();
    chart2::AxisY& y = *chart->GetFirstAxisY();
    const auto points = static_cast<int32_t>(state.range(0));
    chart->Props().datas.showValue = labels ? 1 : 0;
    if (!xy) {
        x.labels.useLabels = 1;
        for (int32_t i = 0; i < points; ++i) x.labels.AddLabel(platform::String(u"c"), chart2::kNoValue);
    }
    for (int32_t s = 0; s < kSeries; ++s) {
        auto* series = new chart2::Data;
        series->renderType = static_cast<int32_t>(type);
        series->isXY = xy ? 1 : 0;
        series->axisX = &x;
        series->axisY = &y;
        for (int32_t i = 0; i < points; ++i) series->AddXY(nullptr, i, ValueOf(s, i));
        chart->Props().datas.Add(series);
    }
    platform::Image image(kWidth, kHeight);
    for (auto _ : state) {
        platform::DeviceContext dc(image);
        chart->Draw(&dc, platform::Rect{0, 0, kWidth, kHeight}, 1.0, 1.0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * points * kSeries);
    chart->Release();
}

void BM_Chart2LineRepaint(benchmark::State& state) { PaintChart(state, chart2::RenderType::Line, true); }
// The strokes alone: without value labels, whose text layout is most of a labelled paint.
void BM_Chart2LineRepaintNoLabels(benchmark::State& state) { PaintChart(state, chart2::RenderType::Line, true, false); }
void BM_Chart2ColumnsRepaint(benchmark::State& state) { PaintChart(state, chart2::RenderType::Column, false); }

void BM_Chart2PolylinesAnchor(benchmark::State& state) {
    platform::GuiSession gui;
    const auto points = static_cast<int32_t>(state.range(0));
    std::vector<std::vector<QPointF>> lines(kSeries);
    for (int32_t s = 0; s < kSeries; ++s) {
        for (int32_t i = 0; i < points; ++i) {
            const double x = 0.5 + i * (kWidth - 1.0) / points;
            const double y = 0.5 + (100.0 - ValueOf(s, i)) / 100.0 * (kHeight - 1.0);
            lines[static_cast<size_t>(s)].push_back(QPointF(x, y));
        }
    }
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&picture);
        painter.fillRect(picture.rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(Qt::blue, 1.0));
        for (const std::vector<QPointF>& line : lines) painter.drawPolyline(line.data(), static_cast<int>(line.size()));
        painter.end();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * points * kSeries);
}

}  // namespace

BENCHMARK(BM_Chart2LineRepaint)->Apply(bench::SideBySide)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Chart2LineRepaintNoLabels)->Apply(bench::SideBySide)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Chart2PolylinesAnchor)->Apply(bench::SideBySide)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Chart2ColumnsRepaint)->Apply(bench::SideBySide)->Arg(100)->Unit(benchmark::kMillisecond);

SIDE_BY_SIDE_MAIN()
