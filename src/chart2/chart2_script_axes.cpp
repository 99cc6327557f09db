// Axes as scripts change them: category labels set and read back with escaped line breaks,
// axes deleted with the series drawn on them, and guide lines cleared.
// Not here: the method dispatch (chart2_methods.cpp) or the series values.
#include <string>

#include "chart2/chart2.h"
#include "chart2/chart2_script_support.h"

namespace chart2 {

platform::String UnescapeLineBreaks(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size() && text[i + 1] == u'n') {
            out += u'\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return platform::String(out);
}

platform::String EscapeLineBreaks(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c == u'\n')
            out += u"\\n";
        else
            out += c;
    }
    return platform::String(out);
}

}  // namespace chart2

namespace {

// The series drawn on the axis, last to first, then the axis.
template <typename AxisT>
void DeleteAxisAt(chart2::AxisSide<AxisT>& side, int index, chart2::Datas& datas) {
    const AxisT* axis = side.GetAt(index);
    for (int i = datas.Size() - 1; i >= 0; --i)
        if (datas.GetAt(i)->UsesAxis(axis)) datas.DeleteAt(i);
    side.DeleteAt(index);
}

template <typename AxisT>
void DeleteSideAxes(chart2::AxisSide<AxisT>& side, long n, chart2::Datas& datas) {
    if (n == -1) {
        while (!side.empty()) DeleteAxisAt(side, side.Size() - 1, datas);
    } else if (n >= 1 && n <= side.Size()) {
        DeleteAxisAt(side, static_cast<int>(n - 1), datas);
    }
}

}  // namespace

bool CNPChart2::SetAxisLabels(std::u16string_view axisName, const CNValue& texts, const CNValue* values) {
    Axis* axis = FindAxis(axisName);
    if (!axis) return false;
    chart2::DataLabels& labels = axis->labels;
    labels.DeleteAll();
    labels.labelsHaveValues = 0;
    for (uint32_t i = 0; i < texts.GetElementCount(); ++i) {
        const double value = chart2::HasElement(values, i) ? values->GetNumber(i) : chart2::kNoValue;
        labels.AddLabel(chart2::UnescapeLineBreaks(texts.GetText(i).view()), value);
    }
    labels.useLabels = 1;
    if (m_renderer) m_renderer->Reset();
    return true;
}

bool CNPChart2::GetAxisLabels(std::u16string_view axisName, CNValue& texts, CNValue* values) {
    Axis* axis = FindAxis(axisName);
    if (!axis) return false;
    const uint32_t n = static_cast<uint32_t>(axis->labels.Size());
    if (!texts.SetArraySize(n) || !chart2::SetArray(values, n)) return false;
    for (uint32_t i = 0; i < n; ++i) {
        const DataLabel& label = *axis->labels.GetAt(static_cast<int>(i));
        texts.SetStringAt(chart2::EscapeLineBreaks(label.text.view()).view(), i);
        if (values && !chart2::IsNoValue(label.value)) values->SetNumberAt(label.value, i);
    }
    return true;
}

void CNPChart2::DeleteAxes(char16_t letter, long n) {
    chart2::Datas& datas = m_props.datas;
    const std::u16string_view side(&letter, letter ? 1 : 0);
    const bool one = VisitSide(chart2::ParseAxisPosition(side), [&](auto& axes) { DeleteSideAxes(axes, n, datas); });
    if (!one) {
        for (int32_t position : {chart2::kTop, chart2::kBottom, chart2::kLeft, chart2::kRight})
            VisitSide(position, [&](auto& axes) { DeleteSideAxes(axes, -1, datas); });
        datas.DeleteAll();
    }
    // The borrowed links must not outlive their axes until the next paint renews them.
    m_props.grid.gridAxisX = GetFirstAxisX();
    m_props.grid.gridAxisY = GetFirstAxisY();
    datas.firstAxisX = GetFirstAxisX();
    m_props.axisXs.ForgetSizes();
    m_props.axisYs.ForgetSizes();
}

void CNPChart2::ClearGuideLines() {
    for (auto* side : {&m_props.axisXs.top, &m_props.axisXs.bottom})
        for (AxisX* axis : *side) axis->guideLines.DeleteAll();
    for (auto* side : {&m_props.axisYs.left, &m_props.axisYs.right})
        for (AxisY* axis : *side)
            if (axis->show) axis->guideLines.DeleteAll();
}
