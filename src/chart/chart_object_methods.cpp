// CNPChart's script methods, which fill the data model with series and axis labels, and the
// sample data a chart shows in design mode.
#include "chart/chart_object.h"

#include "builtins/builtin_args.h"
#include "chart/cf_3d_grid_tick_series.h"
#include "chart/cf_chart_data.h"
#include "chart/cf_chart_view.h"
#include "chart/cf_draw_style.h"
#include "core/script_method_info.h"
#include "core/value.h"
#include "objects/property_name_index.h"
#include "objects/script_method_table.h"
#include "objects/style_fields.h"
#include "util/global.h"

namespace {

using builtins::PopArg;

// A value seen as a table: rows and columns; a single value is one row of one column... of one
// element, like a one-dimensional list.
struct TableShape {
    explicit TableShape(const CNValue& v) {
        const uint16_t dims = v.GetDimensionCount();
        if (dims <= 1) {
            rows = v.GetElementCount();
            columns = 1;
        } else if (dims == 2) {
            rows = v.GetDimensionSize(0);
            columns = v.GetDimensionSize(1);
        } else {
            rows = columns = 0;
        }
        tooDeep = dims >= 3;
    }
    uint32_t rows;
    uint32_t columns;
    bool tooDeep;
};

const CNValue& OrEmpty(const CNValue* v) { return builtins::ValueOrEmpty(v); }

// The pen properties a series' style answers to by name.
enum PenName { kBorderColor, kBorderWidth, kFillColor, kLineStyle, kUnknown };
constexpr auto kPenNames = objects::MakeNameIndex<PenName>({
    {kBorderColor, u"BorderColor"},
    {kBorderWidth, u"BorderWidth"},
    {kFillColor, u"FillColor"},
    {kLineStyle, u"LineStyle"},
});

// The chart's own methods with the argument counts they take.
enum class ChartMethod {
    AddData,
    SetData,
    SetLabel,
    ClearData,
    ClearLabel,
    SetRange,
    SetPenProperty,
    GetPenProperty,
    SetObjectSize,
    kCount
};
constexpr auto kChartMethods = objects::MakeMethodTable<ChartMethod>({
    {ChartMethod::AddData, u"AddData", 1, 2},
    {ChartMethod::SetData, u"SetData", 1, 2},
    {ChartMethod::SetLabel, u"SetLabel", 1, core::kAnyArgumentCount},
    {ChartMethod::ClearData, u"ClearData", 0, 0},
    {ChartMethod::ClearLabel, u"ClearLabel", 0, 0},
    {ChartMethod::SetRange, u"SetRange", 2, 2},
    {ChartMethod::SetPenProperty, u"SetPenProperty", 3, 3},
    {ChartMethod::GetPenProperty, u"GetPenProperty", 3, 3},
    {ChartMethod::SetObjectSize, u"SetObjectSize", 1, 1},
});

}  // namespace

void CNPChart::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPControl::ListScriptMethods(methods);
    kChartMethods.AddTo(methods);
}

bool CNPChart::TakesMethodFirst(std::u16string_view method) const {
    return kChartMethods.Contains(method) || CNPControl::TakesMethodFirst(method);
}

bool CNPChart::CallMethodWithKey(const MethodKey& key, std::u16string_view method, CNValue::ArgumentList& arguments,
                                 CNValue& result) {
    m_chart.MarkSceneChanged();
    return CNPControl::CallMethodWithKey(key, method, arguments, result);
}

bool CNPChart::CallMethodByIndex(const MethodKey& key, std::u16string_view method, CNArgumentStack& arguments,
                                 CNValue& result) {
    m_chart.MarkSceneChanged();
    return CNPControl::CallMethodByIndex(key, method, arguments, result);
}

bool CNPChart::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    m_chart.MarkSceneChanged();
    const size_t count = arguments.size();
    const ChartMethod id = kChartMethods.Lookup(method).value_or(ChartMethod::kCount);
    switch (id) {
        case ChartMethod::AddData:
        case ChartMethod::SetData:
            if (count != 1 && count != 2) return false;
            return AddOrSetData(arguments, result, id == ChartMethod::SetData);
        case ChartMethod::SetLabel:
            return SetLabel(arguments);
        case ChartMethod::ClearData:
            if (!core::IsCallWithoutArguments(arguments)) return false;
            m_chart.GetChartData()->ClearSeries();
            Invalidate(0);
            return true;
        case ChartMethod::ClearLabel: {
            if (!core::IsCallWithoutArguments(arguments)) return false;
            const bool row = IsBarRow();
            m_chart.SetAxisKind(2, row ? cf_3DGridTickSeries::kValueRange : cf_3DGridTickSeries::kXRange);
            m_chart.SetAxisKind(4, row ? cf_3DGridTickSeries::kXRange : cf_3DGridTickSeries::kValueRange);
            m_chart.GetChartData()->GetRangeSet()->Clear();
            m_chart.GetChartData()->GetDomainSet()->Clear();
            Invalidate(0);
            return true;
        }
        case ChartMethod::SetRange: {
            if (count != 2) return false;
            const double minimum = builtins::PopArgNumber(arguments);
            const double maximum = builtins::PopArgNumber(arguments);
            m_chart.SetValueRange(minimum, maximum);
            Invalidate(0);
            return true;
        }
        case ChartMethod::SetPenProperty:
        case ChartMethod::GetPenProperty:
            if (count != 3) return false;
            return PenProperty(arguments, result, id == ChartMethod::SetPenProperty);
        case ChartMethod::SetObjectSize:
            if (count != 1) return false;
            m_chart.GetView()->SetObjectSize(builtins::PopArgNumber(arguments) * 100.0);
            Invalidate(0);
            return true;
        case ChartMethod::kCount:
            break;
    }
    return CNPControl::CallMethod(method, arguments, result);
}

bool CNPChart::AddOrSetData(CNValue::ArgumentList& arguments, CNValue& result, bool replace) {
    const bool withX = arguments.size() == 2;
    const CNValue& xs = withX ? OrEmpty(PopArg(arguments)) : OrEmpty(nullptr);
    const CNValue& table = OrEmpty(PopArg(arguments));
    cf_ChartData* data = m_chart.GetChartData();
    if (table.IsEmpty()) {
        if (replace) {
            data->ClearSeries();
            Invalidate(0);
        }
        return true;
    }
    const TableShape shape(table);
    if (shape.tooDeep || (withX && xs.GetElementCount() != shape.columns)) {
        result.SetBool(0);
        return true;
    }
    if (replace) {
        data->ClearSeries();
        m_chart.ClearData(0);
    }
    // Points with x values switch the data to its x index: that type is the one kept, so it is
    // read after they are added; plain values keep the type the chart had.
    int32_t indexType = m_chart.GetView()->GetIndexType();
    for (uint32_t r = 0; r < shape.rows; ++r) {
        for (uint32_t c = 0; c < shape.columns; ++c) {
            const double y = table.GetNumber(r * shape.columns + c);
            const auto series = static_cast<int32_t>(r + 1);
            if (withX)
                m_chart.AddPoint(series, xs.GetNumber(c), y);
            else
                m_chart.AddValue(series, y);
        }
    }
    if (withX) indexType = m_chart.GetView()->GetIndexType();
    m_chart.SetIndexType(indexType);
    Invalidate(0);
    return true;
}

bool CNPChart::SetLabel(CNValue::ArgumentList& arguments) {
    if (arguments.empty()) return false;
    const platform::String axisName = builtins::PopArgText(arguments);
    int32_t axis;
    if (axisName.EqualsNoCase(u"x"))
        axis = 2;
    else if (axisName.EqualsNoCase(u"y"))
        axis = 4;
    else if (axisName.EqualsNoCase(u"autox"))
        axis = IsBarRow() ? 4 : 2;
    else if (axisName.EqualsNoCase(u"autoy"))
        axis = IsBarRow() ? 2 : 4;
    else
        return true;
    const int32_t kind = axis == 2 ? cf_3DGridTickSeries::kRangeLabels : cf_3DGridTickSeries::kDomainLabels;
    cf_ChartData* data = m_chart.GetChartData();
    (axis == 2 ? data->GetRangeSet() : data->GetDomainSet())->Clear();
    if (arguments.size() == 1) {
        const CNValue& texts = OrEmpty(PopArg(arguments));
        for (uint32_t i = 0; i < texts.GetElementCount(); ++i)
            m_chart.AddAxisLabel(texts.GetText(i).c_str(), kind, i + 1.0);
    } else if (arguments.size() == 2) {
        const CNValue& positions = OrEmpty(PopArg(arguments));
        const CNValue& texts = OrEmpty(PopArg(arguments));
        // Without texts there is nothing to label the positions with.
        const uint32_t m = texts.GetElementCount();
        for (uint32_t i = 0; m > 0 && i < positions.GetElementCount(); ++i)
            m_chart.AddAxisLabel(texts.GetText(i % m).c_str(), kind, positions.GetNumber(i));
    } else {
        return false;
    }
    m_chart.SetAxisKind(axis, kind);
    m_chart.SetAxisTickStep(axis, 1.0, 1, 5.0, 0);
    Invalidate(0);
    return true;
}

bool CNPChart::PenProperty(CNValue::ArgumentList& arguments, CNValue& result, bool set) {
    const int32_t series = builtins::PopArgAsInt(arguments);
    const platform::String name = builtins::PopArgText(arguments);
    CNValue* value = PopArg(arguments);
    cf_DrawStyle* style = m_chart.GetSeriesDrawStyle(series);
    const char16_t* lineStyles = objects::StyleChoices::kLineStyle;
    const PenName which = kPenNames.Lookup(name).value_or(kUnknown);
    if (which == kUnknown) {
        result.SetBool(0);
        return true;
    }
    if (set) {
        const CNValue& v = OrEmpty(value);
        switch (which) {
            case kBorderColor:
                style->SetLineColor(bf_Color::FromValue(CQGlobal::ColorFromText(v.GetText(0).view())));
                break;
            case kBorderWidth:
                style->SetLineWidth(CQGlobal::DoubleToLong(v.GetNumber(0)));
                break;
            case kFillColor:
                style->SetFillColor(bf_Color::FromValue(CQGlobal::ColorFromText(v.GetText(0).view())));
                break;
            default:
                style->SetLineStyle(CQGlobal::FindInCommaList(lineStyles, v.GetText(0).c_str(), 0));
                break;
        }
        Invalidate(0);
        return true;
    }
    if (value) {
        switch (which) {
            case kBorderColor:
                value->SetString(CQGlobal::FormatColor(style->GetLineColor().GetValue()).view());
                break;
            case kBorderWidth:
                value->SetNumber(style->GetLineWidth());
                break;
            case kFillColor:
                value->SetString(CQGlobal::FormatColor(style->GetFillColor().GetValue()).view());
                break;
            default:
                value->SetString(CQGlobal::GetCommaListItem(lineStyles, style->GetLineStyle()).view());
                break;
        }
    }
    result.SetBool(1);
    return true;
}

void CNPChart::LoadSampleData() {
    static constexpr double kSample[3][10] = {{20, 10, 20, 30, 2, 40, 13, 22, 20, 16},
                                              {20, 18, 44, 12, 14, 14, 14, 14, 14, 14},
                                              {20, 15, 10, 12, 14, 11, 15, 11, 10, 12}};
    cf_ChartData* data = m_chart.GetChartData();
    data->ClearSeries();
    const int32_t indexType = m_chart.GetView()->GetIndexType();
    for (int32_t s = 0; s < 3; ++s)
        for (double v : kSample[s]) m_chart.AddValue(s + 1, v);
    m_chart.SetIndexType(indexType);
    Invalidate(0);
}
