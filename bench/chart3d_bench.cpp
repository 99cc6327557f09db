// Repainting a 3D column chart of 20 series x 50 categories through the chart window into an
// off-screen picture of 800 x 600 pixels, beside its anchor: 1,000 boxes drawn with QPainter as
// three outlined filled polygons each (front, top and side), back rows first. As in the
// program, a repaint with unchanged data and rectangle draws the scene built at the first paint
// (1,000 box solids laid out, transformed and ordered): it fills the faces that face the viewer.
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPolygon>
#include <cmath>
#include <vector>

#include "chart/chart_ctrl.h"
#include "platform/device_context.h"
#include "side_by_side.h"

namespace {

constexpr int32_t kSeries = 20;
constexpr int32_t kCategories = 50;
constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

double ValueOf(int32_t series, int32_t category) { return 50 + 40 * std::sin(category * 0.2 + series); }

void BM_Chart3DColumnsRepaint(benchmark::State& state) {
    platform::GuiSession gui;
    CChartCtrl chart;
    chart.CreateView(3, 2, 1);
    for (int32_t s = 1; s <= kSeries; ++s)
        for (int32_t c = 0; c < kCategories; ++c) chart.AddValue(s, ValueOf(s, c));
    chart.SetControlRect({0, 0, kWidth, kHeight});
    platform::Image image(kWidth, kHeight);
    for (auto _ : state) {
        platform::DeviceContext dc(image);
        chart.PaintTo(&dc);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSeries * kCategories);
}

// The anchor's faces, worked out once: each series a row going back and to the right.
std::vector<QPolygon> BoxFaces() {
    std::vector<QPolygon> faces;
    const int w = 10, depth = 6, shift = 4;
    for (int32_t s = kSeries; s >= 1; --s) {
        for (int32_t c = 0; c < kCategories; ++c) {
            const int left = 40 + c * 14 + s * shift, bottom = 560 - s * depth;
            const int top = bottom - static_cast<int>(ValueOf(s, c) * 4);
            faces.push_back(
                QPolygon({QPoint(left, top), QPoint(left + w, top), QPoint(left + w, bottom), QPoint(left, bottom)}));
            faces.push_back(QPolygon({QPoint(left, top), QPoint(left + shift, top - depth),
                                      QPoint(left + w + shift, top - depth), QPoint(left + w, top)}));
            faces.push_back(QPolygon({QPoint(left + w, top), QPoint(left + w + shift, top - depth),
                                      QPoint(left + w + shift, bottom - depth), QPoint(left + w, bottom)}));
        }
    }
    return faces;
}

void BM_Chart3DBoxesAnchor(benchmark::State& state) {
    platform::GuiSession gui;
    const std::vector<QPolygon> faces = BoxFaces();
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    const QColor shades[3] = {QColor(0x40, 0x80, 0xC0), QColor(0x60, 0xA0, 0xE0), QColor(0x30, 0x60, 0x90)};
    for (auto _ : state) {
        QPainter painter(&picture);
        painter.fillRect(picture.rect(), Qt::white);
        painter.setPen(QPen(Qt::black, 0));
        for (size_t i = 0; i < faces.size(); ++i) {
            painter.setBrush(shades[i % 3]);
            painter.drawPolygon(faces[i]);
        }
        painter.end();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSeries * kCategories);
}

}  // namespace

BENCHMARK(BM_Chart3DColumnsRepaint)->Apply(bench::SideBySide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Chart3DBoxesAnchor)->Apply(bench::SideBySide)->Unit(benchmark::kMillisecond);

SIDE_BY_SIDE_MAIN()
