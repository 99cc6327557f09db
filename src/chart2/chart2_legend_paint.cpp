// The legend painted where the layout placed it: its box, title and one item per series (or
// per pie category) in rows or columns, each an icon in the item's colour and its name; every
// item's rectangle stored for clicks. Not here: measuring the legend (chart2_layout.cpp).
#include <algorithm>
#include <cmath>

#include "chart2/chart2.h"
#include "chart2/chart2_paint_support.h"
#include "chart2/chart2_standard_paint.h"
#include "chart2/chart2_text_drawing.h"
#include "objects/draw_helpers.h"

namespace chart2 {

namespace {

constexpr uint32_t kHiddenGrey = 0xCBCBCBu;
constexpr uint32_t kWhite = 0xFFFFFFu;
enum Icon : int32_t { kIconAuto = 0, kIconRect, kIconLine, kIconArea, kIconColumn, kIconPie };

struct IconStyle {
    int32_t anchorType = kAnchorNone;
    bool anchorFill = false;
    bool line = true;
    int32_t lineStyle = 0;
};

void FillPolygon(platform::DeviceContext& dc, std::initializer_list<platform::PointD> points, uint32_t argb) {
    shapes::ShapePath path;
    path.AddPolygon(std::vector<platform::PointD>(points), true);
    shapes::FillBrush brush;
    brush.argb1 = argb;
    shapes::FillPath(dc, path, brush);
}

void PaintIcon(platform::DeviceContext& dc, int32_t icon, const IconStyle& style, RectF q, double zoom, uint32_t color,
               uint8_t alpha) {
    const uint32_t argb = shapes::ColorRefToArgb(alpha, color);
    switch (icon) {
        case kIconLine: {
            const float mid = q.y + q.height / 2;
            if (style.line) {
                shapes::ShapePath path;
                AddSegment(path, {q.x, mid}, {q.x + q.width, mid});
                chart2::StrokeOnPixels(dc, path, MakePen(argb, 2, style.lineStyle, zoom));
            }
            if (style.anchorType == kAnchorNone) return;
            shapes::ShapePath mark;
            const int32_t side = static_cast<int32_t>(q.width) - 2 * static_cast<int32_t>(q.width / 3);
            AddAnchorToPath(mark, q.x + q.width / 2, mid, style.anchorType, side);
            shapes::FillBrush brush;
            brush.argb1 = style.anchorFill ? argb : shapes::ColorRefToArgb(alpha, kWhite);
            shapes::FillPath(dc, mark, brush);
            chart2::StrokeOnPixels(dc, mark, MakePen(argb, 2, 0, zoom));
            return;
        }
        case kIconArea: {
            q = {q.x + 1, q.y, q.width - 2, q.height};
            const double d = std::trunc(q.width / 3), r = std::trunc(q.x + q.width), b = std::trunc(q.y + q.height);
            const double x = std::trunc(q.x), h = q.height;
            FillPolygon(dc,
                        {{r, b},
                         {x, b},
                         {x, std::trunc(b - 0.6 * h)},
                         {std::trunc(x + d), std::trunc(b - 0.8 * h)},
                         {std::trunc(x + 2 * d), std::trunc(b - 0.5 * h)},
                         {r, std::trunc(b - 0.7 * h)}},
                        shapes::ColorRefToArgb(std::min<uint8_t>(alpha, 128), color));
            return;
        }
        case kIconColumn: {
            const float d = std::trunc((q.width - 2) / 3), b = q.y + q.height, h = q.height;
            FillRect(dc, {q.x, b - 0.7f * h, d, 0.7f * h}, argb);
            FillRect(dc, {q.x + d + 1, b - h, d, h}, argb);
            FillRect(dc, {q.x + 2 * d + 2, b - 0.5f * h, d, 0.5f * h}, argb);
            return;
        }
        case kIconPie: {
            q = {q.x + 1, q.y + 1, q.width - 2, q.height - 2};
            // Two sectors filled one after the other: the pulled-out quarter overlaps the rest,
            // and one path of both would leave the overlap unfilled.
            shapes::FillBrush brush;
            brush.argb1 = argb;
            shapes::ShapePath rest;
            rest.AddPie(q.x, q.y + 2, q.width - 2, q.height - 2, 0, 270);
            shapes::FillPath(dc, rest, brush);
            shapes::ShapePath quarter;
            quarter.AddPie(q.x + 2, q.y, q.width - 2, q.height - 2, 270, 90);
            shapes::FillPath(dc, quarter, brush);
            return;
        }
        default: {
            q = {q.x + 2, q.y + 2, q.width - 4, q.height - 4};
            FillRect(dc, q, argb);
            shapes::ShapePath path;
            path.AddRectangle(q.x, q.y, q.width, q.height);
            chart2::StrokeOnPixels(dc, path, MakePen(shapes::ColorRefToArgb(alpha, ScaleColor(color, 0.8)), 1, 0, 1.0));
        }
    }
}

int32_t IconFor(int32_t legendIcon, int32_t iconOverride, const Data& series) {
    if (legendIcon != kIconAuto) return legendIcon;
    if (iconOverride != 0) return iconOverride;
    if (series.Is(RenderType::Line)) return kIconLine;
    if (series.Is(RenderType::Area)) return kIconArea;
    if (series.Is(RenderType::Column)) return kIconColumn;
    return kIconRect;
}

// Walks the cells of the legend's rows (BOTTOM) or columns (RIGHT) and paints each item.
class LegendCells {
public:
    LegendCells(const Legend& legend, platform::DeviceContext& dc, RectF l, double zoomX, double zoomY, uint8_t alpha)
        : m_legend(legend) {
        const shapes::StrokePen pen = MakePen(shapes::ColorRefToArgb(alpha, legend.borderColor.GetColor()),
                                              legend.borderWidth, legend.borderLine, std::min(zoomX, zoomY));
        shapes::ShapePath frame;
        frame.AddRectangle(l.x, l.y, l.width, l.height);
        if (legend.fill)
            shapes::FillPathStyled(dc, frame, Enclosing(l), alpha, legend.fillColor.GetColor(), kWhite, 0, 0);
        if (legend.border) chart2::StrokeOnPixels(dc, frame, pen);
        const float padX = static_cast<float>(legend.padding * zoomX),
                    padY = static_cast<float>(legend.padding * zoomY);
        l = {l.x + padX, l.y + padY, l.width - 2 * padX, l.height - 2 * padY};
        if (!legend.legendTitle.text.IsEmpty()) {
            legend.legendTitle.DrawInRect(dc, l, zoomX, zoomY, 0.0, {TextAlign::Center, TextAlign::Near, false}, alpha,
                                          CNThemeColor::kNoColor);
            float down = legend.legendTitle.GetHeight();
            if (legend.legendPos == Legend::kRight) down += static_cast<float>(legend.rowGap * zoomY);
            l.y += down;
            l.height -= down;
        }
        m_area = l;
        m_rowHeight = static_cast<float>(legend.rowGap * zoomY + legend.itemHeight);
        m_cell = {l.x, l.y, 0.0f, m_rowHeight};
    }

    // The next item's cell.
    RectF Next() {
        const Legend& g = m_legend;
        if (g.legendPos == Legend::kBottom) {
            const float w = g.columnWidths.empty() ? 0.0f : static_cast<float>(g.columnWidths[0]);
            if (m_inLine == g.columns && m_inLine > 0) {
                m_cell = {m_area.x, m_cell.y + m_rowHeight, w, m_rowHeight};
                m_inLine = 0;
            } else if (m_placed > 0) {
                m_cell.x += w;
            }
            m_cell.width = w;
        } else {
            if (m_inLine == g.rows && m_inLine > 0) {
                m_cell = {m_cell.x + m_cell.width, m_area.y, 0.0f, m_rowHeight};
                ++m_column;
                m_inLine = 0;
            } else if (m_placed > 0) {
                m_cell.y += m_rowHeight;
            }
            m_cell.width = m_column < static_cast<int32_t>(g.columnWidths.size())
                               ? static_cast<float>(g.columnWidths[static_cast<size_t>(m_column)])
                               : 0.0f;
        }
        ++m_inLine;
        ++m_placed;
        return m_cell;
    }

private:
    const Legend& m_legend;
    RectF m_area;
    RectF m_cell;
    float m_rowHeight = 0.0f;
    int32_t m_inLine = 0;
    int32_t m_placed = 0;
    int32_t m_column = 0;
};

bool Paints(const Legend& legend) {
    return legend.width > 0.0f && (legend.legendPos == Legend::kRight || legend.legendPos == Legend::kBottom);
}
}  // namespace

RectF Legend::TextBox(const RectF& cell, double zoomX) const {
    const float x = static_cast<float>(cell.x + itemHeight + columnGap * zoomX);
    return {x, cell.y, itemTextWidth > 0.0f ? itemTextWidth : cell.x + cell.width - x, cell.height};
}

void Legend::PaintDatas(int32_t iconOverride, Datas& datas, bool pieOnly, platform::DeviceContext& dc, const RectF& l,
                        double zoomX, double zoomY, uint8_t alpha) {
    if (!Paints(*this)) return;
    rect = l;
    LegendCells cells(*this, dc, l, zoomX, zoomY, alpha);
    const double zoom = std::min(zoomX, zoomY);
    int32_t index = -1;
    for (Data* series : datas) {
        ++index;
        if (!series) continue;
        if (pieOnly && !series->IsPieCategorySeries()) {
            series->legendRect.width = 0.0f;
            continue;
        }
        const RectF cell = cells.Next();
        series->legendRect = cell;
        uint32_t color = series->dataColor.GetColor();
        if (color == CNThemeColor::kNoColor) color = PaletteColorAt(palette, index);
        if (!series->show) color = kHiddenGrey;
        const int32_t icon = IconFor(legendIcon, iconOverride, *series);
        const uint8_t iconAlpha = icon == kIconLine && series->showBubble ? 128 : alpha;
        const IconStyle style{series->anchorType, series->anchorFill != 0, series->lineType != 0, series->lineStyle};
        PaintIcon(dc, icon, style, {cell.x, cell.y + (cell.height - itemHeight) / 2, itemHeight, itemHeight}, zoom,
                  color, iconAlpha);
        const RectF text = TextBox(cell, zoomX);
        series->name.DrawInRect(dc, text, zoomX, zoomY, 0.0, {TextAlign::Near, TextAlign::Center, false}, alpha,
                                series->show ? legendItem.color.GetColor() : kHiddenGrey, &legendItem.font);
    }
}

void Legend::PaintPieItems(DataLabels& categories, platform::DeviceContext& dc, const RectF& l, double zoomX,
                           double zoomY, uint8_t alpha) {
    if (!Paints(*this)) return;
    rect = l;
    LegendCells cells(*this, dc, l, zoomX, zoomY, alpha);
    const double zoom = std::min(zoomX, zoomY);
    int32_t index = -1;
    for (DataLabel* label : categories) {
        ++index;
        if (!label) continue;
        const RectF cell = cells.Next();
        label->rect = cell;
        const uint32_t color = label->show ? PaletteColorAt(palette, index) : kHiddenGrey;
        PaintIcon(dc, legendIcon != kIconAuto ? legendIcon : kIconPie, {kAnchorCircle, false, true, 0},
                  {cell.x, cell.y + (cell.height - itemHeight) / 2, itemHeight, itemHeight}, zoom, color, alpha);
        const RectF text = TextBox(cell, zoomX);
        Text(label->text)
            .DrawInRect(dc, text, zoomX, zoomY, 0.0, {TextAlign::Near, TextAlign::Center, false}, alpha,
                        label->show ? legendItem.color.GetColor() : kHiddenGrey, &legendItem.font);
    }
}

}  // namespace chart2
