// The chart object: construction with its first two axes, the design-time sample, the axis
// look-ups by name, the renderer switch and the class binding.
// Not here: the object properties by name or drawing.
#include "chart2/chart2.h"

#include <string>

#include "core/object_class_registrations.h"
#include "platform/string_format.h"
#include "util/global.h"

namespace chart2 {

bool BindChart2Class() { return core::BindObjectClass(u"Chart2", core::MakeStandardFactory<CNPChart2>); }

int32_t ParseAxisPosition(std::u16string_view name) {
    if (name.empty()) return 0;
    switch (name[0]) {
        case u'T':
            return kTop;
        case u'B':
            return kBottom;
        case u'L':
            return kLeft;
        case u'R':
            return kRight;
        default:
            return 0;
    }
}

// Leading blanks, a sign, digits.
long ReadAxisNumber(std::u16string_view digits) {
    size_t at = 0;
    while (at < digits.size() && (digits[at] == u' ' || (digits[at] >= u'\t' && digits[at] <= u'\r'))) ++at;
    bool negative = false;
    if (at < digits.size() && (digits[at] == u'+' || digits[at] == u'-')) negative = digits[at++] == u'-';
    long n = 0;
    for (; at < digits.size() && digits[at] >= u'0' && digits[at] <= u'9'; ++at) {
        n = n * 10 + (digits[at] - u'0');
        if (n > 1000000000L) break;  // far past any axis count
    }
    return negative ? -n : n;
}

}  // namespace chart2

namespace {

// The first axis takes the title, line and default range of its default axis.
template <typename AxisT>
AxisT* NewFirstAxis(const AxisT& defaults) {
    auto* axis = new AxisT;
    axis->title.text = defaults.title.text;
    axis->line = defaults.line;
    axis->defaultMax = defaults.defaultMax;
    axis->defaultMin = defaults.defaultMin;
    return axis;
}

template <typename AxisT>
AxisT* NthAxis(const chart2::AxisSide<AxisT>& side, long n) {
    if (n < 1 || n > static_cast<long>(side.size())) return nullptr;
    return side.GetAt(static_cast<int>(n - 1));
}

template <typename AxisT>
platform::String NameIn(const chart2::AxisSide<AxisT>& side, const chart2::Axis* axis, char16_t letter) {
    const int index = side.IndexOf(const_cast<AxisT*>(static_cast<const AxisT*>(axis)));
    if (index < 0) return platform::String();
    return platform::String(std::u16string(1, letter)) + platform::Format(u"%d", index + 1);
}

}  // namespace

CNPChart2::CNPChart2() : m_renderer(chart2::CreateRenderer(Chart::kStandard)) {
    AxisX* x = NewFirstAxis(m_props.defaultAxisX);
    m_props.axisXs.bottom.Add(x);
    AxisY* y = NewFirstAxis(m_props.defaultAxisY);
    m_props.axisYs.left.Add(y);
    m_props.grid.gridAxisX = x;
    m_props.grid.gridAxisY = y;
    m_props.datas.firstAxisX = x;
}

platform::String CNPChart2::GetClassName() { return platform::String(u"Chart2"); }

void CNPChart2::OnAttach(platform::Window* window) {
    CNPSwitchControl::OnAttach(window);
    if (IsDesignMode()) FillSampleData();
}

void CNPChart2::FillSampleData() {
    AxisX* x = GetFirstAxisX();
    AxisY* y = GetFirstAxisY();
    if (!x || !y) return;
    x->labels.useLabels = 1;
    for (const char16_t* text : {u"label1", u"label2", u"label3", u"label4", u"label5"})
        x->labels.AddLabel(platform::String(text), chart2::kNoValue);
    const struct {
        const char16_t* name;
        double values[5];
    } samples[] = {{u"Column1", {25, 30, 45, 44, 71}}, {u"Column2", {75, 40, 91, 34, 52}}};
    for (const auto& sample : samples) {
        auto* series = new Data;
        series->name.text = sample.name;
        series->renderType = static_cast<int32_t>(chart2::RenderType::Column);
        series->axisX = x;
        series->axisY = y;
        for (double v : sample.values) series->AddValue(nullptr, v);
        m_props.datas.Add(series);
    }
}

chart2::Axis* CNPChart2::FindAxis(std::u16string_view name) {
    if (name.empty()) return GetFirstAxisX() ? static_cast<Axis*>(GetFirstAxisX()) : nullptr;
    const long n = chart2::ReadAxisNumber(name.substr(1));
    switch (name[0]) {
        case u'T':
            return NthAxis(m_props.axisXs.top, n);
        case u'B':
            return NthAxis(m_props.axisXs.bottom, n);
        case u'L':
            return NthAxis(m_props.axisYs.left, n);
        case u'R':
            return NthAxis(m_props.axisYs.right, n);
        default:
            return nullptr;
    }
}

platform::String CNPChart2::GetAxisName(const Axis* axis) const {
    if (!axis) return platform::String();
    if (axis->IsAxisX()) {
        platform::String name = NameIn(m_props.axisXs.bottom, axis, u'B');
        return name.IsEmpty() ? NameIn(m_props.axisXs.top, axis, u'T') : name;
    }
    platform::String name = NameIn(m_props.axisYs.left, axis, u'L');
    return name.IsEmpty() ? NameIn(m_props.axisYs.right, axis, u'R') : name;
}

chart2::AxisX* CNPChart2::GetFirstAxisX() const {
    if (!m_props.axisXs.bottom.empty()) return m_props.axisXs.bottom.GetAt(0);
    return m_props.axisXs.top.GetAt(0);
}

chart2::AxisY* CNPChart2::GetFirstAxisY() const {
    if (!m_props.axisYs.left.empty()) return m_props.axisYs.left.GetAt(0);
    return m_props.axisYs.right.GetAt(0);
}

void CNPChart2::SetChartType(int32_t kind) {
    if (m_renderer && m_renderer->kind == kind) return;
    chart2::ChartPtr renderer = chart2::CreateRenderer(kind);
    if (!renderer) return;
    m_renderer = std::move(renderer);
    m_props.datas.ClearPrepared();
}
