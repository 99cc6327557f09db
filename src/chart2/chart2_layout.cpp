// The chart's drawing pass: data prepared and axes ranged, the legend measured and its room
// taken, the titles and axes measured, the plot rectangle carved out, then the background,
// legend, grid, titles, axes, renderer and the tooltip box painted. Not here: how background, grid,
// axes, legend and series paint, which the renderer and their own painters do.
#include <algorithm>
#include <cmath>

#include "chart2/chart2.h"
#include "chart2/chart2_paint_support.h"
#include "chart2/chart2_text_drawing.h"
#include "controls/alpha_byte.h"
#include "controls/control_drawing.h"
#include "objects/view_connection_point.h"
#include "platform/device_context.h"
#include "shapes/shape_raster.h"
#include "util/datetime_table_ops.h"
#include "util/number_format_ops.h"

using chart2::RectF;

namespace chart2 {

namespace {

// A length truncated to whole pixels, as the layout counts them.
int32_t Whole(double v) { return static_cast<int32_t>(v); }

bool IsBottomPosition(int32_t pos) {
    return pos == Titles::kLeftBottom || pos == Titles::kCenterBottom || pos == Titles::kRightBottom;
}

StringFormat TitleFormat(int32_t pos) {
    switch (pos) {
        case Titles::kLeftTop:
            return {TextAlign::Near, TextAlign::Near};
        case Titles::kRightTop:
            return {TextAlign::Far, TextAlign::Near};
        case Titles::kLeftBottom:
            return {TextAlign::Near, TextAlign::Far};
        case Titles::kCenterBottom:
            return {TextAlign::Center, TextAlign::Far};
        case Titles::kRightBottom:
            return {TextAlign::Far, TextAlign::Far};
        default:  // CNTERTOP and CENTER
            return {TextAlign::Center, TextAlign::Near};
    }
}

// Items per column (or row) for the room; at least one, at most every item in one line.
int32_t LinesFor(int32_t n, double needed, double room) {
    const double lines = std::ceil(needed / room);
    if (!(room > 0.0) || !std::isfinite(lines) || lines > n) return n;
    return std::max(1, static_cast<int32_t>(lines));
}

}  // namespace

void Titles::Layout(platform::DeviceContext& dc, RectF& t, double zoomX, double zoomY) {
    if (titlePos == kNone) return;
    const bool hasTitle = !title.text.IsEmpty(), hasSub = !subTitle.text.IsEmpty();
    if (hasTitle) title.Measure(dc, zoomX, zoomY, 0.0);
    if (hasSub) subTitle.Measure(dc, zoomX, zoomY, 0.0);
    if (titlePos == kCenter || titleOverlapChart || (!hasTitle && !hasSub)) return;
    const float taken = (hasTitle ? title.GetHeight() : 0.0f) + (hasSub ? subTitle.GetHeight() : 0.0f) +
                        static_cast<float>(titleOffset * zoomY);
    if (!IsBottomPosition(titlePos)) t.y += taken;
    t.height -= taken;
}

void Titles::Paint(platform::DeviceContext& dc, RectF q, double zoomX, double zoomY, uint8_t alpha) const {
    if (titlePos == kNone) return;
    const StringFormat format = TitleFormat(titlePos);
    const bool hasTitle = !title.text.IsEmpty(), hasSub = !subTitle.text.IsEmpty();
    const float titleHeight = hasTitle ? title.GetHeight() : 0.0f, subHeight = hasSub ? subTitle.GetHeight() : 0.0f;
    if (IsBottomPosition(titlePos)) {
        subTitle.DrawInRect(dc, q, zoomX, zoomY, 0.0, format, alpha, CNThemeColor::kNoColor);
        q.height -= subHeight;
        title.DrawInRect(dc, q, zoomX, zoomY, 0.0, format, alpha, CNThemeColor::kNoColor);
        return;
    }
    if (titlePos == kCenter) q.y += q.height / 2 - (titleHeight + subHeight) / 2;
    title.DrawInRect(dc, q, zoomX, zoomY, 0.0, format, alpha, CNThemeColor::kNoColor);
    q.y += titleHeight;
    subTitle.DrawInRect(dc, q, zoomX, zoomY, 0.0, format, alpha, CNThemeColor::kNoColor);
}

void Legend::SizeFor(const std::vector<float>& textWidths, platform::DeviceContext& dc, const RectF& available,
                     double zoomX, double zoomY) {
    width = height = itemHeight = itemTextWidth = 0.0f;
    rows = columns = 0;
    columnWidths.clear();
    const int32_t n = static_cast<int32_t>(textWidths.size());
    if (n == 0 || legendPos == kNone) return;
    const platform::Rect area{Whole(available.x), Whole(available.y), Whole(available.x + available.width),
                              Whole(available.y + available.height)};
    const double h = controls::GetLineHeight(dc, legendItem.font, area, zoomX, zoomY);
    const double gap = rowGap * zoomY, padX = padding * zoomX, padY = padding * zoomY;
    const double iconAndGap = columnGap * zoomX + h;
    legendTitle.ForgetSize();
    legendTitle.Measure(dc, zoomX, zoomY, 0.0);
    const bool hasTitle = !legendTitle.text.IsEmpty();
    double titleBlock = hasTitle ? legendTitle.GetHeight() : 0.0;
    if (legendPos == kRight) {
        if (hasTitle) titleBlock += gap;
        columns = LinesFor(n, n * (gap + h), 0.9 * available.height - titleBlock - 2 * padY);
        rows = (n + columns - 1) / columns;
        double total = 0.0;
        for (int32_t first = 0; first < n; first += rows) {
            const auto begin = textWidths.begin() + first;
            const float widest = *std::max_element(begin, begin + std::min(rows, n - first));
            columnWidths.push_back(iconAndGap + widest);
            total += columnWidths.back();
        }
        width = static_cast<float>(2 * padX + std::max(total, hasTitle ? double{legendTitle.GetWidth()} : 0.0));
    } else {
        const double widest = *std::max_element(textWidths.begin(), textWidths.end());
        const double w = iconAndGap + widest;
        columnWidths.push_back(w);
        rows = LinesFor(n, n * w, 0.9 * available.width - 2 * padX);
        columns = (n + rows - 1) / rows;
        width = static_cast<float>(columns * w + 2 * padX);
        itemTextWidth = static_cast<float>(widest);
    }
    height = static_cast<float>(rows * (gap + h) - gap + titleBlock + 2 * padY);
    itemHeight = static_cast<float>(h);
}

void Legend::MeasureDatas(Datas& datas, bool pieOnly, platform::DeviceContext& dc, const RectF& available, double zoomX,
                          double zoomY) {
    std::vector<float> widths;
    for (Data* series : datas) {
        if (!series || (pieOnly && !series->IsPieCategorySeries())) continue;
        // Every name in the item font, whatever font it has of its own.
        series->name.ForgetSize();
        series->name.Measure(dc, zoomX, zoomY, 0.0, &legendItem.font);
        widths.push_back(series->name.GetWidth());
    }
    SizeFor(widths, dc, available, zoomX, zoomY);
}

void Legend::MeasurePieItems(const DataLabels& categories, platform::DeviceContext& dc, const RectF& available,
                             double zoomX, double zoomY) {
    std::vector<float> widths;
    for (const DataLabel* label : categories)
        if (label) widths.push_back(MeasureText(dc, legendItem.font, label->text.view(), zoomX, zoomY, 0.0).width);
    SizeFor(widths, dc, available, zoomX, zoomY);
}

}  // namespace chart2

using chart2::Whole;

void CNPChart2::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (!dc) return;
    if (viewRect != lastRect || zoomX != lastZoomX || zoomY != lastZoomY) {
        lastRect = viewRect;
        lastZoomX = zoomX;
        lastZoomY = zoomY;
        InvalidateLayout();
    }
    const chart2::Head& h = m_props.head;
    const RectF inner{static_cast<float>(viewRect.left + h.paddingLeft * zoomX),
                      static_cast<float>(viewRect.top + h.paddingTop * zoomY),
                      static_cast<float>(viewRect.Width() - (h.paddingLeft + h.paddingRight) * zoomX),
                      static_cast<float>(viewRect.Height() - (h.paddingTop + h.paddingBottom) * zoomY)};
    dc->Save();
    PaintBackground(*dc,
                    RectF{static_cast<float>(viewRect.left), static_cast<float>(viewRect.top),
                          static_cast<float>(viewRect.Width()), static_cast<float>(viewRect.Height())},
                    zoomX, zoomY);
    DrawContents(*dc, inner, zoomX, zoomY);
    dc->Restore();
}

void CNPChart2::InvalidateLayout() {
    m_props.titles.ForgetSizes();
    // Axis titles were measured at the old zoom too.
    m_props.axisXs.ForgetSizes();
    m_props.axisYs.ForgetSizes();
    if (m_renderer) m_renderer->Reset();
}

void CNPChart2::ResolveFormats() {
    resolvedFormats = {};
    if (CNPViewConnectionPoint* view = GetView()) {
        const std::u16string_view given = m_props.head.dateTimeFormat.view();
        // Date and time on two lines.
        const std::u16string reference = std::u16string(given.empty() ? u"@DATETIME" : given) + u"<DTSep=$RET$>";
        if (auto* table = view->GetDateTimeFormats()) resolvedFormats.dateTime = table->GetDateTimeFormat(reference);
        if (auto* table = view->GetNumberFormats())
            resolvedFormats.number = table->GetNumberFormat(m_props.head.numberFormat.view());
    }
    numberFormatDirty = dateTimeFormatDirty = 0;
}

void CNPChart2::DrawContents(platform::DeviceContext& dc, const RectF& inner, double zoomX, double zoomY) {
    m_layout = {};
    m_layout.inner = inner;
    AxisX* x = GetFirstAxisX();
    AxisY* y = GetFirstAxisY();
    m_props.grid.gridAxisX = x;
    m_props.grid.gridAxisY = y;
    m_props.datas.firstAxisX = x;
    if (!x || !y) return;
    ResolveFormats();
    const uint8_t alpha = AlphaToByte(m_props.head.alpha);
    if (m_renderer && m_renderer->kind == Chart::kStandard)
        LayOutStandard(dc, inner, zoomX, zoomY, alpha);
    else if (m_renderer && m_renderer->kind == Chart::kPie)
        LayOutPie(dc, inner, zoomX, zoomY, alpha);
    PaintTooltipBox(dc, inner, alpha);
}

RectF CNPChart2::LegendSpace(const RectF& b, double zoomX, double zoomY) const {
    const chart2::Legend& l = m_props.legend;
    const float mx = static_cast<float>(l.marginX * zoomX), my = static_cast<float>(l.marginY * zoomY);
    RectF r = b;
    if (l.legendPos == chart2::Legend::kRight) {
        r.y += 2 * my;
        r.height -= 4 * my;
        r.x += mx;
        r.width -= 3 * mx + l.width;
    } else if (l.legendPos == chart2::Legend::kBottom) {
        r.x += 2 * mx;
        r.width -= 4 * mx;
        r.y += my;
        r.height -= 3 * my + l.height;
    }
    return r;
}

RectF CNPChart2::PlaceLegend(const RectF& b, const RectF& p, double zoomX, double zoomY) const {
    const chart2::Legend& l = m_props.legend;
    if (l.legendPos == chart2::Legend::kRight)
        return {static_cast<float>(b.x + b.width - l.width - l.marginX * zoomX), p.y + (p.height - l.height) * 0.5f,
                l.width, l.height};
    if (l.legendPos == chart2::Legend::kBottom)
        return {p.x + (p.width - l.width) * 0.5f, static_cast<float>(b.y + b.height - l.height - l.marginY * zoomY),
                l.width, l.height};
    return {p.x, p.y, l.width, l.height};
}

void CNPChart2::LayOutStandard(platform::DeviceContext& dc, const RectF& b, double zoomX, double zoomY, uint8_t alpha) {
    PROPERTY& props = m_props;
    chart2::Datas& datas = props.datas;
    datas.Prepare(*this, true);
    for (chart2::Xs* side : {&props.axisXs.top, &props.axisXs.bottom})
        for (AxisX* axis : *side)
            if (axis) axis->ComputeRange(*this);
    for (chart2::Ys* side : {&props.axisYs.right, &props.axisYs.left})
        for (AxisY* axis : *side)
            if (axis) axis->ComputeRange(*this);

    props.legend.MeasureDatas(datas, false, dc, b, zoomX, zoomY);
    const RectF r = LegendSpace(b, zoomX, zoomY);
    RectF t = r;
    props.titles.Layout(dc, t, zoomX, zoomY);

    // Y axes take their room at the sides, X axes above and below; far guide labels stand on
    // the opposite side, and titles at the axis ends must stay inside the object.
    RectF p = t;
    chart2::AxisYs& ys = props.axisYs;
    ys.Measure(dc, p, zoomX, zoomY);
    const int32_t left = Whole(std::max(ys.left.totalThickness, ys.right.maxFarLabel));
    const int32_t right = Whole(std::max(ys.right.totalThickness, ys.left.maxFarLabel));
    p.x += left;
    p.width -= left + right;
    chart2::AxisXs& xs = props.axisXs;
    int32_t d = Whole((b.x + b.width) - (p.x + p.width + std::max(xs.top.maxEndOverhang, xs.bottom.maxEndOverhang)));
    if (d < 0) p.width += d;

    const int32_t categories = datas.GetCategoryLabelCount();
    // Without labels to share the width, columns get the inset of a chart without them.
    const int32_t half = datas.columnSeriesCount > 0 && categories > 0 ? Whole(p.width / categories * 0.5) : 10;
    xs.Measure(dc, p, zoomX, zoomY, half);
    const int32_t top = std::max(xs.top.totalThickness, xs.bottom.maxFarLabel);
    const int32_t bottom = std::max(xs.bottom.totalThickness, xs.top.maxFarLabel);
    p.y += top;
    p.height -= top + bottom;
    d = Whole(p.y - std::max(ys.right.maxEndOverhang, ys.left.maxEndOverhang) - b.y);
    if (d < 0) {
        p.y -= d;
        p.height += d;
    }

    m_renderer->Prepare(*this, datas, dc, p, zoomX, zoomY);
    m_layout.plot = p;
    m_layout.legend = PlaceLegend(b, p, zoomX, zoomY);
    m_layout.titles = props.titles.titleOverlapChart ? p : RectF{p.x, r.y, p.width, r.height};

    // Titles come after the grid so that fill bands never hide a title overlapping the plot.
    const Chart& renderer = *m_renderer;
    props.legend.PaintDatas(0, datas, false, dc, m_layout.legend, zoomX, zoomY, alpha);
    props.grid.Paint(dc, p, zoomX, zoomY, alpha, props.head.alpha, renderer.xMargin, renderer.yMargin);
    props.titles.Paint(dc, m_layout.titles, zoomX, zoomY, alpha);
    xs.Paint(dc, p, zoomX, zoomY, alpha, renderer.xMargin, datas.sortOrder.empty() ? nullptr : &datas.sortOrder);
    ys.Paint(dc, p, zoomX, zoomY, alpha, renderer.yMargin);
    xs.AllocStackBuffers(datas.stackedColumn != chart2::Datas::kNotStacked,
                         datas.stackedArea != chart2::Datas::kNotStacked, categories);
    m_renderer->Paint(*this, datas, dc, p, zoomX, zoomY, alpha);
    xs.FreeStackBuffers();
}

void CNPChart2::LayOutPie(platform::DeviceContext& dc, const RectF& b, double zoomX, double zoomY, uint8_t alpha) {
    PROPERTY& props = m_props;
    chart2::Datas& datas = props.datas;
    datas.Prepare(*this, false);
    for (chart2::Xs* side : {&props.axisXs.top, &props.axisXs.bottom})
        for (AxisX* axis : *side)
            if (axis) axis->ComputeRange(*this);

    if (!datas.stackedPie)
        props.legend.MeasurePieItems(datas.firstAxisX->labels, dc, b, zoomX, zoomY);
    else
        props.legend.MeasureDatas(datas, true, dc, b, zoomX, zoomY);
    const RectF r = LegendSpace(b, zoomX, zoomY);
    RectF t = r;
    props.titles.Layout(dc, t, zoomX, zoomY);
    props.axisXs.Measure(dc, t, zoomX, zoomY, 0);
    m_renderer->Prepare(*this, datas, dc, t, zoomX, zoomY);
    m_layout.plot = t;
    m_layout.legend = PlaceLegend(b, t, zoomX, zoomY);
    const auto& pie = static_cast<const chart2::ChartPie&>(*m_renderer);
    m_layout.titles =
        props.titles.titlePos == chart2::Titles::kCenter ? pie.pieRect : RectF{t.x, r.y, t.width, r.height};
    if (!datas.stackedPie)
        props.legend.PaintPieItems(datas.firstAxisX->labels, dc, m_layout.legend, zoomX, zoomY, alpha);
    else
        props.legend.PaintDatas(5, datas, true, dc, m_layout.legend, zoomX, zoomY, alpha);
    props.titles.Paint(dc, m_layout.titles, zoomX, zoomY, alpha);
    m_renderer->Paint(*this, datas, dc, t, zoomX, zoomY, alpha);
}

void CNPChart2::PaintTooltipBox(platform::DeviceContext& dc, const RectF& b, uint8_t alpha) {
    const chart2::Tooltip& tip = m_props.tooltip;
    if (!tip.showTooltip || !m_renderer || !m_renderer->hoverValue) return;
    const uint8_t a =
        static_cast<uint8_t>(std::clamp(std::min(tip.tooltipAlpha * 255.0, static_cast<double>(alpha)), 0.0, 255.0));
    const chart2::Text text(m_renderer->tooltipText);
    // The box does not zoom.
    const chart2::Size2F size = chart2::MeasureText(dc, tip.tooltipTextFont, text.text.view(), 1.0, 1.0, 0.0);
    const chart2::PointF mouse = m_renderer->tooltipPoint;
    RectF box{mouse.x + 15, mouse.y + 15, size.width, size.height};
    if (box.x + box.width > b.x + b.width) box.x = mouse.x - box.width;
    if (box.y + box.height > b.y + b.height) box.y = b.y + b.height - box.height;
    shapes::ShapePath path;
    path.AddRectangle(box.x, box.y, box.width, box.height);
    const uint32_t fill = tip.fillColor.GetColor(), border = tip.borderColor.GetColor();
    if (tip.fill && fill != CNThemeColor::kNoColor) {
        shapes::FillBrush brush;
        brush.argb1 = shapes::ColorRefToArgb(a, fill);
        shapes::FillPath(dc, path, brush);
    }
    if (tip.border && border != CNThemeColor::kNoColor) {
        shapes::StrokePen pen;
        pen.argb = shapes::ColorRefToArgb(a, border);
        chart2::StrokeOnPixels(dc, path, pen);
    }
    text.DrawInRect(dc, box, 1.0, 1.0, 0.0, {chart2::TextAlign::Center, chart2::TextAlign::Center}, a,
                    tip.tooltipTextColor.GetColor(), &tip.tooltipTextFont);
    m_layout.tooltip = box;
}
