// The Qt side of the device context and its images, shared by this folder's drawing sources
// (device_context.cpp: state, frames, lines, text, images; device_context_figures.cpp: polygons,
// pies, arcs, round rectangles, pixels and the anti-aliased figures). No other folder sees it.
#pragma once

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRegion>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/device_context.h"

namespace platform {

struct Image::Data {
    QImage image;
};

struct DeviceContext::Impl {
    struct State {
        Pen pen;
        Brush brush{0x00FFFFFF};
        FontRecord font;
        uint32_t textColor = 0;
        uint32_t bkColor = 0x00FFFFFF;
        BackgroundMode bkMode = BackgroundMode::Opaque;
        PolyFillMode fillMode = PolyFillMode::Alternate;
        uint32_t textAlign = 0;
        Point position;
        bool clipped = false;
        QRegion clip;  // when clipped; may be empty
    };

    QPainter painter;
    QImage* target = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    State state;
    std::vector<State> saved;
    // Made on first use: a font needs the GUI application object.
    QFont font;
    bool fontReady = false;
};

namespace detail {

QColor ToQColor(uint32_t color);
uint32_t FromQRgb(QRgb pixel);
Rect Normalised(const Rect& rect);
// A QRect from left, top and a size of right - 1 - left by bottom - 1 - top, which aliased Qt
// strokes on the pixels left to right - 1 (and fills within them).
QRect InclusiveQRect(const Rect& rect, int shrink);
int32_t PenWidth(const Pen& pen);
bool HasPen(const Pen& pen);
bool HasBrush(const Brush& brush);
// A cosmetic pen of width 1 with a dashed style: walked pixel by pixel.
bool IsDashed(const Pen& pen);
// The on and off runs of a one-pixel pen's style, in pixels; empty for solid.
std::span<const int> DashRuns(PenStyle style);
// The Qt pen for outlines of figures, dashed frames and wide lines (one-pixel cosmetic lines
// are walked pixel by pixel instead).
QPen ToQPen(const Pen& pen);
// The Qt brush of a solid or hatched brush (hatch gaps transparent); Qt::NoBrush for hollow.
QBrush ToQBrush(const Brush& brush);
const QFont& CurrentFont(DeviceContext::Impl& impl);
// A carriage return (alone or before a line feed) becomes a line feed.
QString NormaliseBreaks(QString text);
// The Qt alignment and text flags of a set of TextFormat flags (kCalcRect and kEndEllipsis not
// among them).
int ToQtFlags(uint32_t format);
// One-pixel cosmetic lines through the points (closed: back to the first), each end point left
// out, walked pixel by pixel in the pen's colour and dashes.
void ThinPolyline(DeviceContext::Impl& impl, std::span<const Point> points, bool closed);

// Fills the path with the selected brush (hatch gaps in the background colour when opaque);
// the painter's pen and brush are left changed.
void FillPath(DeviceContext::Impl& impl, const QPainterPath& path);

}  // namespace detail

}  // namespace platform
