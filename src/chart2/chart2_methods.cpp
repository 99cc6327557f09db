// The chart's script methods: one name look-up, then a switch. A known method called with an
// argument count it does not take is not handled; a missing axis, series or point answers false.
// Not here: the model changes behind the methods (chart2_script_*.cpp).
#include <type_traits>

#include "builtins/builtin_args.h"
#include "chart2/chart2.h"
#include "chart2/chart2_script_support.h"
#include "chart2/chart2_standard_paint.h"
#include "objects/property_name_index.h"
#include "util/color_ops.h"

namespace {

using builtins::PopArg;
using builtins::PopArgAsInt;
using builtins::PopArgText;
using builtins::PopArgTextOrEmpty;
using builtins::ValueOrEmpty;

enum class M {
    AddAxis,
    GetAxisCount,
    SetAxisProperty,
    GetAxisProperty,
    DelAxis,
    ClearAxis,
    SetAxisLabel,
    SetLabel,
    GetAxisLabel,
    GetLabel,
    AddAxisGuideLine,
    DelAxisGuideLine,
    ClearAxisGuideLine,
    AddData,
    AddXYData,
    AddXYZData,
    GetDataCount,
    DelData,
    ClearData,
    SetDataProperty,
    GetDataProperty,
    SetValue,
    SetXYValue,
    SetXYZValue,
    GetValue,
    GetXYValue,
    GetXYZValue,
    SetValueProperty,
    GetValueProperty,
    TakeImageFile,
    GetPaletteColor,
};

constexpr auto kMethods = objects::MakeNameIndex<M>({
    {M::AddAxis, u"AddAxis"},
    {M::GetAxisCount, u"GetAxisCount"},
    {M::SetAxisProperty, u"SetAxisProperty"},
    {M::GetAxisProperty, u"GetAxisProperty"},
    {M::DelAxis, u"DelAxis"},
    {M::ClearAxis, u"ClearAxis"},
    {M::SetAxisLabel, u"SetAxisLabel"},
    {M::SetLabel, u"SetLabel"},
    {M::GetAxisLabel, u"GetAxisLabel"},
    {M::GetLabel, u"GetLabel"},
    {M::AddAxisGuideLine, u"AddAxisGuideLine"},
    {M::DelAxisGuideLine, u"DelAxisGuideLine"},
    {M::ClearAxisGuideLine, u"ClearAxisGuideLine"},
    {M::AddData, u"AddData"},
    {M::AddXYData, u"AddXYData"},
    {M::AddXYZData, u"AddXYZData"},
    {M::GetDataCount, u"GetDataCount"},
    {M::DelData, u"DelData"},
    {M::ClearData, u"ClearData"},
    {M::SetDataProperty, u"SetDataProperty"},
    {M::GetDataProperty, u"GetDataProperty"},
    {M::SetValue, u"SetValue"},
    {M::SetXYValue, u"SetXYValue"},
    {M::SetXYZValue, u"SetXYZValue"},
    {M::GetValue, u"GetValue"},
    {M::GetXYValue, u"GetXYValue"},
    {M::GetXYZValue, u"GetXYZValue"},
    {M::SetValueProperty, u"SetValueProperty"},
    {M::GetValueProperty, u"GetValueProperty"},
    {M::TakeImageFile, u"TakeImageFile"},
    {M::GetPaletteColor, u"GetPaletteColor"},
});

// Argument counts: at least count, or exactly count.
struct CountRule {
    M method;
    size_t count;
    bool exact;
};
constexpr CountRule kCountRules[] = {
    {M::AddAxis, 2, false},          {M::SetAxisProperty, 3, true},  {M::GetAxisProperty, 3, true},
    {M::DelAxis, 1, false},          {M::SetAxisLabel, 2, false},    {M::SetLabel, 1, false},
    {M::GetAxisLabel, 2, false},     {M::GetLabel, 1, false},        {M::AddAxisGuideLine, 2, false},
    {M::DelAxisGuideLine, 2, false}, {M::AddData, 2, false},         {M::AddXYData, 3, false},
    {M::AddXYZData, 4, false},       {M::DelData, 1, true},          {M::SetDataProperty, 3, true},
    {M::GetDataProperty, 3, true},   {M::SetValue, 3, false},        {M::SetXYValue, 4, false},
    {M::SetXYZValue, 5, false},      {M::GetValue, 3, false},        {M::GetXYValue, 4, false},
    {M::GetXYZValue, 5, false},      {M::SetValueProperty, 4, true}, {M::GetValueProperty, 4, true},
    {M::TakeImageFile, 1, false},
};

bool CountAccepted(M method, size_t n) {
    for (const CountRule& rule : kCountRules)
        if (rule.method == method) return rule.exact ? n == rule.count : n >= rule.count;
    return true;
}

void SetFalse(CNValue& result) { result.SetBool(0); }

// A value's element count; 0 for none given.
uint32_t CountOf(const CNValue* value) { return value ? value->GetElementCount() : 0; }

}  // namespace

void CNPChart2::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPSwitchControl::ListScriptMethods(methods);
    for (size_t i = 0; i < kMethods.size(); ++i) {
        core::ScriptMethodInfo info{kMethods.Name(i), 0, core::kAnyArgumentCount};
        for (const CountRule& rule : kCountRules) {
            if (static_cast<size_t>(rule.method) != i) continue;
            info.minArguments = static_cast<uint8_t>(rule.count);
            if (rule.exact) info.maxArguments = static_cast<uint8_t>(rule.count);
        }
        // It writes the chart's picture to the file the argument names.
        if (info.name == u"TakeImageFile") info.run = core::ScriptMethodRun::Blocking;
        core::AddScriptMethods(methods, {info});
    }
}

bool CNPChart2::TakesMethodFirst(std::u16string_view method) const {
    return kMethods.Contains(method) || CNPSwitchControl::TakesMethodFirst(method);
}

bool CNPChart2::CallMethod(std::u16string_view method, CNValue::ArgumentList& args, CNValue& result) {
    const std::optional<M> id = kMethods.Lookup(method);
    if (!id) return CNPSwitchControl::CallMethod(method, args, result);
    if (!CountAccepted(*id, args.size())) return false;
    Datas& datas = m_props.datas;
    switch (*id) {
        // ---- Axes.
        case M::AddAxis: {
            const platform::String position = PopArgTextOrEmpty(args);
            const CNValue& properties = ValueOrEmpty(PopArg(args));
            // The list first: adding then sets the side and, on an empty side, the start gap.
            const auto apply = [&properties](Axis& axis) {
                chart2::ForEachProperty(properties, [&axis](std::u16string_view name, const CNValue& value) {
                    axis.SetPropertyByName(name, value);
                });
            };
            const bool added = VisitSide(chart2::ParseAxisPosition(position.view()), [&apply](auto& side) {
                auto* axis = new std::remove_pointer_t<decltype(side.GetAt(0))>;
                apply(*axis);
                side.Add(axis);
            });
            if (!added) {
                SetFalse(result);
                return true;
            }
            Invalidate(0);
            return true;
        }
        case M::GetAxisCount: {
            const platform::String position = PopArgTextOrEmpty(args);
            size_t count = 0;
            if (!VisitSide(chart2::ParseAxisPosition(position.view()), [&count](auto& side) { count = side.size(); })) {
                SetFalse(result);
                return true;
            }
            result.SetNumber(static_cast<double>(count));
            return true;
        }
        case M::SetAxisProperty:
        case M::GetAxisProperty: {
            Axis* axis = FindAxis(PopArgTextOrEmpty(args).view());
            const platform::String name = PopArgText(args);
            CNValue* value = PopArg(args);
            if (!axis || !value) {
                SetFalse(result);
                return true;
            }
            if (*id == M::GetAxisProperty) {
                axis->GetPropertyByName(name.view(), *value);
            } else if (axis->SetPropertyByName(name.view(), *value)) {
                InvalidateLayout();
                Invalidate(0);
            }
            return true;
        }
        case M::DelAxis: {
            const platform::String name = PopArgTextOrEmpty(args);
            const std::u16string_view text = name.view();
            if (!text.empty() && chart2::ParseAxisPosition(text) == 0) {
                SetFalse(result);
                return true;
            }
            long n = -1;
            if (text.size() > 1) {
                n = chart2::ReadAxisNumber(text.substr(1));
                if (n <= 0) {
                    SetFalse(result);
                    return true;
                }
            }
            DeleteAxes(text.empty() ? u'\0' : text[0], n);
            Reprepare();
            return true;
        }
        case M::ClearAxis:
            DeleteAxes(u'\0', -1);
            Reprepare();
            return true;

        // ---- Category labels.
        case M::SetAxisLabel:
        case M::SetLabel: {
            const platform::String name = *id == M::SetAxisLabel ? PopArgTextOrEmpty(args) : platform::String();
            const CNValue& texts = ValueOrEmpty(PopArg(args));
            const CNValue* values = PopArg(args);
            if (!SetAxisLabels(name.view(), texts, values)) {
                SetFalse(result);
                return true;
            }
            Invalidate(0);
            return true;
        }
        case M::GetAxisLabel:
        case M::GetLabel: {
            const platform::String name = *id == M::GetAxisLabel ? PopArgTextOrEmpty(args) : platform::String();
            CNValue* texts = PopArg(args);
            CNValue* values = PopArg(args);
            if (!texts || !GetAxisLabels(name.view(), *texts, values)) SetFalse(result);
            return true;
        }

        // ---- Guide lines.
        case M::AddAxisGuideLine: {
            Axis* axis = FindAxis(PopArgTextOrEmpty(args).view());
            const CNValue& properties = ValueOrEmpty(PopArg(args));
            if (!axis) {
                SetFalse(result);
                return true;
            }
            auto* line = new GuideLine;
            chart2::ForEachProperty(properties, [line](std::u16string_view name, const CNValue& value) {
                line->SetPropertyByName(name, value);
            });
            axis->guideLines.Add(line);
            Reprepare();
            return true;
        }
        case M::DelAxisGuideLine: {
            const platform::String name = PopArgTextOrEmpty(args);
            const int32_t number = PopArgAsInt(args);
            if (name.IsEmpty()) {
                ClearGuideLines();
            } else {
                Axis* axis = FindAxis(name.view());
                if (!axis || number < -1 || number >= axis->guideLines.Size()) {
                    SetFalse(result);
                    return true;
                }
                if (number == -1)
                    axis->guideLines.DeleteAll();
                else
                    axis->guideLines.DeleteAt(number);
            }
            Reprepare();
            return true;
        }
        case M::ClearAxisGuideLine:
            ClearGuideLines();
            Reprepare();
            return true;

        // ---- Series.
        case M::AddData:
        case M::AddXYData:
        case M::AddXYZData: {
            const CNValue& properties = ValueOrEmpty(PopArg(args));
            const CNValue* xs = *id == M::AddData ? nullptr : &ValueOrEmpty(PopArg(args));
            const CNValue& ys = ValueOrEmpty(PopArg(args));
            const CNValue* zs = *id == M::AddXYZData ? &ValueOrEmpty(PopArg(args)) : nullptr;
            const CNValue* comments = PopArg(args);
            const uint32_t n = ys.GetElementCount();
            if ((xs && CountOf(xs) != n) || (zs && CountOf(zs) != n)) {
                SetFalse(result);
                return true;
            }
            AddSeries(properties, xs, ys, zs, comments);
            Reprepare();
            return true;
        }
        case M::GetDataCount:
            result.SetNumber(datas.Size());
            return true;
        case M::DelData: {
            const int32_t number = PopArgAsInt(args);
            if (number < 0 || number >= datas.Size()) {
                SetFalse(result);
                return true;
            }
            datas.DeleteAt(number);
            Reprepare();
            return true;
        }
        case M::ClearData:
            datas.DeleteAll();
            Reprepare();
            return true;
        case M::SetDataProperty:
        case M::GetDataProperty: {
            Data* series = datas.GetAt(PopArgAsInt(args));
            const platform::String name = PopArgText(args);
            CNValue* value = PopArg(args);
            if (!series || !value) {
                SetFalse(result);
                return true;
            }
            if (*id == M::GetDataProperty)
                series->GetPropertyByName(*this, name.view(), *value);
            else if (series->SetPropertyByName(*this, name.view(), *value))
                Reprepare();
            return true;
        }

        // ---- Values.
        case M::SetValue:
        case M::SetXYValue:
        case M::SetXYZValue: {
            const int32_t series = PopArgAsInt(args);
            const int32_t first = PopArgAsInt(args);
            const CNValue* xs = *id == M::SetValue ? nullptr : &ValueOrEmpty(PopArg(args));
            const CNValue& ys = ValueOrEmpty(PopArg(args));
            const CNValue* zs = *id == M::SetXYZValue ? &ValueOrEmpty(PopArg(args)) : nullptr;
            const CNValue* comments = PopArg(args);
            const uint32_t n = ys.GetElementCount();
            if ((xs && CountOf(xs) != n) || (zs && CountOf(zs) != n) ||
                !SetValues(series, first, xs, ys, zs, comments)) {
                SetFalse(result);
                return true;
            }
            Reprepare();
            return true;
        }
        case M::GetValue:
        case M::GetXYValue:
        case M::GetXYZValue: {
            const int32_t series = PopArgAsInt(args);
            const int32_t point = PopArgAsInt(args);
            CNValue* xs = *id == M::GetValue ? nullptr : PopArg(args);
            CNValue* ys = PopArg(args);
            CNValue* zs = *id == M::GetXYZValue ? PopArg(args) : nullptr;
            CNValue* comments = PopArg(args);
            if (!GetValues(series, point, xs, ys, zs, comments)) SetFalse(result);
            return true;
        }
        case M::SetValueProperty:
        case M::GetValueProperty: {
            Data* series = datas.GetAt(PopArgAsInt(args));
            const int32_t point = PopArgAsInt(args);
            const platform::String name = PopArgText(args);
            CNValue* value = PopArg(args);
            const bool set = *id == M::SetValueProperty;
            const bool pointOk = series && (point >= 0 || (!set && point == -1)) && point < series->Size();
            if (!pointOk || !value) {
                SetFalse(result);
                return true;
            }
            if (set ? !chart2::SetPointProperty(*series, point, name.view(), *value)
                    : !chart2::GetPointProperty(*series, point, name.view(), *value)) {
                SetFalse(result);
                return true;
            }
            if (set) Reprepare();
            return true;
        }

        // ---- Other.
        case M::TakeImageFile: {
            const platform::String path = PopArgText(args);
            const platform::String type = args.empty() ? platform::String(u"bmp") : PopArgText(args);
            const int32_t width = args.empty() ? -1 : PopArgAsInt(args);
            const int32_t height = args.empty() ? -1 : PopArgAsInt(args);
            (void)TakeImageFile(path, type.view(), width, height);
            return true;
        }
        case M::GetPaletteColor: {
            const chart2::Palette& palette = m_props.palette;
            const int32_t index = args.empty() ? -1 : PopArgAsInt(args);
            if (index != -1) {
                result.SetString(util::ColorOps::FormatColor(chart2::PaletteColorAt(&palette, index)).view());
                return true;
            }
            const uint32_t n = static_cast<uint32_t>(palette.colors.size());
            result.SetArraySize(n);
            for (uint32_t i = 0; i < n; ++i)
                result.SetStringAt(util::ColorOps::FormatColor(palette.colors[i].GetColor()).view(), i);
            return true;
        }
    }
    return false;
}
