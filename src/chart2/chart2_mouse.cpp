// The chart answering the mouse: legend items and values found again by the rectangles the
// last paint stored, a left click on a legend item showing or hiding its series, click and
// double-click events on items and values, and the hover value behind the tooltip.
// Not here: painting (the tooltip box is painted by the layout pass).
#include <cmath>

#include "chart2/chart2.h"
#include "chart2/value_texts.h"

using chart2::RectF;

namespace {

bool Contains(const RectF& r, float x, float y) {
    return r.x <= x && x < r.x + r.width && r.y <= y && y < r.y + r.height;
}

void SetEventNumber(double number, CNValue& value) {
    if (chart2::IsNoValue(number))
        value.SetArraySize(1);
    else
        value.SetNumber(number);
}

bool IsSet(const CNThemeColor& color) { return color.GetColor() != CNThemeColor::kNoColor; }

}  // namespace

bool CNPChart2::HitTestLegend(int32_t x, int32_t y, int32_t& index) const {
    const float px = static_cast<float>(x), py = static_cast<float>(y);
    if (!Contains(m_props.legend.rect, px, py)) return false;
    if (m_renderer->kind == Chart::kPie && !m_props.datas.stackedPie) {
        const AxisX* axis = m_props.datas.firstAxisX;
        if (!axis) return false;
        for (int32_t i = 0; i < axis->labels.Size(); ++i)
            if (const DataLabel* label = axis->labels.GetAt(i); label && Contains(label->rect, px, py)) {
                index = i;
                return true;
            }
        return false;
    }
    for (int32_t i = 0; i < m_props.datas.Size(); ++i)
        if (const Data* series = m_props.datas.GetAt(i); series && Contains(series->legendRect, px, py)) {
            index = i;
            return true;
        }
    return false;
}

bool CNPChart2::HitTestValue(int32_t x, int32_t y, chart2::ChartHit& hit) const {
    const float px = static_cast<float>(x), py = static_cast<float>(y);
    if (!m_props.datas.prepared || !Contains(m_renderer->plotRect, px, py)) return false;
    if (m_renderer->kind == Chart::kPie) {
        const auto& pie = static_cast<const chart2::ChartPie&>(*m_renderer);
        const chart2::PieItem* slice = pie.HitTest(px, py, m_props.datas.doughnutRatio);
        if (!slice) return false;
        hit = {slice->owner, slice->series, slice->value, slice->category, slice->name};
        return true;
    }
    const auto& order = static_cast<const chart2::ChartStandard&>(*m_renderer).paintOrder;
    const double zoom = std::min(lastZoomX, lastZoomY);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Data* series = *it;
        if (!series->show) continue;
        const bool bubble = series->Is(chart2::RenderType::Line) && series->showBubble;
        for (int32_t i = 0; i < series->Size(); ++i) {
            XY* point = series->GetAt(i);
            if (!point) continue;
            const RectF r = point->rect;
            bool on = false;
            if (bubble) {
                const double d = std::trunc(series->GetBubbleSize(point->z) * zoom);
                on = std::hypot(px - r.x, py - r.y) <= d / 2;
            } else {
                on = Contains(r.width == 0.0f ? RectF{r.x - 3, r.y - 3, 6, 6} : r, px, py);
            }
            if (!on) continue;
            hit = {series->drawIndex, series, point, i, {}};
            if (series->axisX)
                if (const DataLabel* label = series->axisX->labels.GetAt(i)) hit.label = label->text;
            return true;
        }
    }
    return false;
}

platform::String CNPChart2::LegendItemName(int32_t index) const {
    if (m_renderer->kind == Chart::kPie && !m_props.datas.stackedPie) {
        const DataLabel* label = m_props.datas.firstAxisX ? m_props.datas.firstAxisX->labels.GetAt(index) : nullptr;
        return label ? label->text : platform::String();
    }
    const Data* series = m_props.datas.GetAt(index);
    return series ? series->name.text : platform::String();
}

void CNPChart2::RaiseValueEvent(std::u16string_view event, CNValue& first, const chart2::ChartHit* hit) {
    CNValue dataIndex, dataName, label, valueIndex, x, y, z, percent;
    dataIndex.SetNumber(hit ? hit->dataIndex : -1);
    dataName.SetString(hit && hit->data ? hit->data->name.text.view() : u"");
    label.SetString(hit ? hit->label.view() : u"");
    valueIndex.SetNumber(hit ? hit->valueIndex : -1);
    SetEventNumber(hit ? hit->value->x : chart2::kNoValue, x);
    SetEventNumber(hit ? hit->value->y : chart2::kNoValue, y);
    SetEventNumber(hit ? hit->value->z : chart2::kNoValue, z);
    SetEventNumber(hit ? hit->value->percent : chart2::kNoValue, percent);
    CallEvent(event, {&first, &dataIndex, &dataName, &label, &valueIndex, &x, &y, &z, &percent});
}

void CNPChart2::FireMouseButtonEvents(int32_t x, int32_t y, int32_t button, std::u16string_view legendEvent,
                                      std::u16string_view valueEvent) {
    CNValue b;
    b.SetNumber(button);
    int32_t index = 0;
    chart2::ChartHit hit;
    if (HitTestLegend(x, y, index)) {
        CNValue i, name;
        i.SetNumber(index);
        name.SetString(LegendItemName(index).view());
        CallEvent(legendEvent, {&b, &i, &name});
    } else if (HitTestValue(x, y, hit)) {
        RaiseValueEvent(valueEvent, b, &hit);
    }
}

void CNPChart2::OnBeforeInitialize() {
    hasHoverHandler = HasEventHandler(u"OnMouseHoverChartValue") ? 1 : 0;
    CNPSwitchControl::OnBeforeInitialize();
}

void CNPChart2::OnLButtonDblClk(uint32_t flags, int32_t x, int32_t y) {
    if (IsSet(m_props.head.fillColorPush)) Invalidate(0);
    FireMouseButtonEvents(x, y, 1, u"OnMouseDblClickLegendItem", u"OnMouseDblClickChartValue");
    CNPSwitchControl::OnLButtonDblClk(flags, x, y);
}

void CNPChart2::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    if (IsSet(m_props.head.fillColorPush)) Invalidate(0);
    CNPSwitchControl::OnLButtonDown(flags, x, y);
}

void CNPChart2::OnLButtonUp(uint32_t flags, int32_t x, int32_t y) {
    if (IsSet(m_props.head.fillColorPush)) Invalidate(0);
    int32_t index = 0;
    chart2::ChartHit hit;
    if (HitTestLegend(x, y, index)) {
        int32_t shown = 0;
        if (m_renderer->kind == Chart::kPie && !m_props.datas.stackedPie) {
            DataLabel* label = m_props.datas.firstAxisX ? m_props.datas.firstAxisX->labels.GetAt(index) : nullptr;
            if (label) shown = label->show = !label->show;
        } else if (Data* series = m_props.datas.GetAt(index)) {
            shown = series->show = !series->show;
        }
        m_props.datas.ClearPrepared();
        m_renderer->Reset();
        Invalidate(0);
        CNValue i, name, show, button;
        i.SetNumber(index);
        name.SetString(LegendItemName(index).view());
        show.SetBool(shown);
        CallEvent(u"OnLegendShowDataChanged", {&i, &name, &show});
        button.SetNumber(1);
        CallEvent(u"OnMouseClickLegendItem", {&button, &i, &name});
    } else if (HitTestValue(x, y, hit)) {
        CNValue button;
        button.SetNumber(1);
        RaiseValueEvent(u"OnMouseClickChartValue", button, &hit);
    }
    CNPSwitchControl::OnLButtonUp(flags, x, y);
}

void CNPChart2::OnMButtonDblClk(uint32_t flags, int32_t x, int32_t y) {
    FireMouseButtonEvents(x, y, 2, u"OnMouseDblClickLegendItem", u"OnMouseDblClickChartValue");
    CNPSwitchControl::OnMButtonDblClk(flags, x, y);
}

void CNPChart2::OnMButtonUp(uint32_t flags, int32_t x, int32_t y) {
    FireMouseButtonEvents(x, y, 2, u"OnMouseClickLegendItem", u"OnMouseClickChartValue");
    CNPSwitchControl::OnMButtonUp(flags, x, y);
}

void CNPChart2::OnMouseIn(uint32_t flags, int32_t x, int32_t y) {
    if (IsSet(m_props.head.fillColorHover)) Invalidate(0);
    CNPSwitchControl::OnMouseIn(flags, x, y);
}

void CNPChart2::EndHover() {
    if (!m_renderer->hoverValue) return;
    m_renderer->hoverValue = nullptr;
    if (m_props.tooltip.showTooltip) Invalidate(0);
    if (!hasHoverHandler) return;
    CNValue text;
    text.SetString(u"");
    RaiseValueEvent(u"OnMouseHoverChartValue", text, nullptr);
}

void CNPChart2::OnMouseMove(uint32_t flags, int32_t x, int32_t y) {
    const bool tooltip = m_props.tooltip.showTooltip != 0;
    chart2::ChartHit hit;
    if ((tooltip || hasHoverHandler) && HitTestValue(x, y, hit)) {
        Chart& r = *m_renderer;
        const bool fresh = hit.value != r.hoverValue;
        if (fresh) {
            r.hoverValue = hit.value;
            const bool pie = r.kind == Chart::kPie;
            // A totaled pie's slices belong to no series: only the chart-wide template applies.
            const platform::String& chartWide =
                pie ? m_props.tooltip.tooltipDisplayFormatPie : m_props.tooltip.tooltipDisplayFormat;
            const platform::String* own = nullptr;
            if (hit.data) own = pie ? &hit.data->tooltipDisplayFormatPie : &hit.data->tooltipDisplayFormat;
            const platform::String& format = own && !own->IsEmpty() ? *own : chartWide;
            r.tooltipText = chart2::MakeTooltipText(*this, format.view(), *hit.value, hit.data, hit.label.view());
            if (hasHoverHandler) {
                CNValue text;
                text.SetString(r.tooltipText.view());
                RaiseValueEvent(u"OnMouseHoverChartValue", text, &hit);
            }
        }
        const float px = static_cast<float>(x), py = static_cast<float>(y);
        const chart2::PointF t = r.tooltipPoint;
        const bool near = px >= t.x - 3 && px < t.x + 3 && py >= t.y - 3 && py < t.y + 3;
        if (tooltip && (fresh || !near)) {
            r.tooltipPoint = {px, py};
            Invalidate(0);
        }
    } else {
        EndHover();
    }
    CNPSwitchControl::OnMouseMove(flags, x, y);
}

void CNPChart2::OnMouseOut(uint32_t flags, int32_t x, int32_t y) {
    if (IsSet(m_props.head.fillColorHover)) Invalidate(0);
    EndHover();
    CNPSwitchControl::OnMouseOut(flags, x, y);
}

void CNPChart2::OnRButtonDblClk(uint32_t flags, int32_t x, int32_t y) {
    FireMouseButtonEvents(x, y, 3, u"OnMouseDblClickLegendItem", u"OnMouseDblClickChartValue");
    CNPSwitchControl::OnRButtonDblClk(flags, x, y);
}

void CNPChart2::OnRButtonUp(uint32_t flags, int32_t x, int32_t y) {
    FireMouseButtonEvents(x, y, 3, u"OnMouseClickLegendItem", u"OnMouseClickChartValue");
    CNPSwitchControl::OnRButtonUp(flags, x, y);
}
