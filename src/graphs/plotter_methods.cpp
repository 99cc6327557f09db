// The graphs' script methods: groups, pens and their properties, reference lines of groups and
// pens, X range and probes. One name look-up, then a switch; a known method called with an
// argument count it does not take is not handled. Not here: the data methods (plotter_data.cpp).
#include <array>

#include "builtins/builtin_args.h"
#include "graphs/plotter.h"
#include "graphs/plotter_methods.h"
#include "objects/script_method_table.h"
#include "util/global.h"

namespace {

using namespace objects::method_shape;

using builtins::PopArg;
using builtins::PopArgAsInt;
using builtins::PopArgBool;
using builtins::PopArgNumber;
using builtins::PopArgText;
using graphs::PlotterMethod;
using M = graphs::PlotterMethod;

constexpr auto kMethods = objects::MakeMethodTable<M>({
    {M::GetGroupCount, u"GetGroupCount", 0, 0},
    {M::AddGroup, u"AddGroup", 0, kAny},
    {M::InsertGroup, u"InsertGroup", 1, kAny},
    {M::DelGroup, u"DelGroup", 1, 1},
    {M::ClearAll, u"ClearAll", 0, 0},
    {M::SelectGroup, u"SelectGroup", 1, kAny},
    {M::GetSelectedGroup, u"GetSelectedGroup", 0, 0},
    {M::SetGroupProperty, u"SetGroupProperty", 3, 3},
    {M::GetGroupProperty, u"GetGroupProperty", 3, 3},
    {M::SetGroupInfo, u"SetGroupInfo", 2, kAny},
    {M::GetGroupInfo, u"GetGroupInfo", 1, kAny},
    {M::GetPenCount, u"GetPenCount", 0, 0},
    {M::GetPenTotalCount, u"GetPenTotalCount", 0, 0},
    {M::AddPen, u"AddPen", 9, kAny},
    {M::InsertPen, u"InsertPen", 10, kAny},
    {M::DelPen, u"DelPen", 1, 1},
    {M::ClearPen, u"ClearPen", 0, 0},
    {M::Clear, u"Clear", 0, 0},
    {M::SelectPen, u"SelectPen", 1, 1},
    {M::GetSelectedPen, u"GetSelectedPen", 0, 0},
    {M::SetPenProperty, u"SetPenProperty", 3, 3},
    {M::GetPenProperty, u"GetPenProperty", 3, 3},
    {M::SetPenDefaultColor, u"SetPenDefaultColor", 1, 1},
    {M::GetPenPlotSize, u"GetPenPlotSize", 2, kAny},
    {M::SetPenPlotSize, u"SetPenPlotSize", 1, kAny},
    {M::SetPenInfo, u"SetPenInfo", 10, 10},
    {M::GetPenInfo, u"GetPenInfo", 1, kAny},
    {M::GetPenVisible, u"GetPenVisible", 1, 1},
    {M::SetPenVisible, u"SetPenVisible", 2, 2},
    {M::SetPenColor, u"SetPenColor", 2, 2},
    {M::GetPenMaxPoints, u"GetPenMaxPoints", 2, 2},
    {M::SetPenMaxPoints, u"SetPenMaxPoints", 2, 2},
    {M::GetGroupLineCount, u"GetGroupLineCount", 0, 0},
    {M::ClearGroupLine, u"ClearGroupLine", 0, 0},
    {M::AddGroupLine, u"AddGroupLine", 0, kAny},
    {M::InsertGroupLine, u"InsertGroupLine", 1, kAny},
    {M::DelGroupLine, u"DelGroupLine", 1, 1},
    {M::SetGroupLineProperty, u"SetGroupLineProperty", 3, 3},
    {M::GetGroupLineProperty, u"GetGroupLineProperty", 3, 3},
    {M::GetPenLineCount, u"GetPenLineCount", 1, 1},
    {M::ClearPenLine, u"ClearPenLine", 1, kAny},
    {M::AddPenLine, u"AddPenLine", 1, kAny},
    {M::InsertPenLine, u"InsertPenLine", 2, kAny},
    {M::DelPenLine, u"DelPenLine", 2, kAny},
    {M::SetPenLineProperty, u"SetPenLineProperty", 4, 4},
    {M::GetPenLineProperty, u"GetPenLineProperty", 4, 4},
    {M::AddData, u"AddData", 1, kAny},
    {M::AddPenData, u"AddPenData", 1, kAny},
    {M::SetPenData, u"SetPenData", 1, kAny},
    {M::ClearData, u"ClearData", 1, kAny},
    {M::GetDataCount, u"GetDataCount", 1, kAny},
    {M::SetTimeRangeX, u"SetTimeRangeX", 2, 2},
    {M::SetPlotRangeX, u"SetPlotRangeX", 2, 2},
    {M::GetPlotRangeX, u"GetPlotRangeX", 2, 2},
    {M::SetProbePos, u"SetProbePos", 2, 2},
    {M::GetProbePos, u"GetProbePos", 1, 1},
    {M::FireProbeChanged, u"FireProbeChanged", 0, 0},
    {M::FirePlotValueChanged, u"FirePlotValueChanged", 0, 0},
    {M::GetProbeValueX, u"GetProbeValueX", 1, 1},
    {M::ResetMouseZoom, u"ResetMouseZoom", 0, 0},
});

void SetFalse(CNValue& result) { result.SetBool(0); }

void SetNumber(CNValue* variable, double value) {
    if (variable) variable->SetNumber(value);
}

void SetText(CNValue* variable, const platform::String& text) {
    if (variable) variable->SetString(text.view());
}

// The optional line arguments in their order; each one given sets its field.
void ApplyLineArguments(CNPPlotter::CPlotLine& line, CNValue::ArgumentList& args) {
    if (!args.empty()) line.value = PopArgNumber(args);
    if (!args.empty()) line.lineColor = CNThemeColor(PopArgText(args));
    if (!args.empty())
        line.lineStyle = CQGlobal::FindInCommaList(graphs::kLineStyleChoices, PopArgText(args).view(), 0);
    if (!args.empty()) line.lineSize = PopArgAsInt(args);
    if (!args.empty()) line.text1 = PopArgText(args);
    if (!args.empty()) line.text2 = PopArgText(args);
    if (!args.empty()) line.textColor = CNThemeColor(PopArgText(args));
    if (!args.empty()) {
        line.textPosition = CQGlobal::FindInCommaList(graphs::kTextPositionChoices, PopArgText(args).view(), 0);
    }
}

// The nine pen settings of "AddPen" and its kin, taken in order.
struct PenArgs {
    platform::String title, unit, color, dataType, plotType;
    double low = 0, high = 0, displayLow = 0, displayHigh = 0;

    static PenArgs Take(CNValue::ArgumentList& args) {
        PenArgs a;
        a.title = PopArgText(args);
        a.unit = PopArgText(args);
        a.color = PopArgText(args);
        a.dataType = PopArgText(args);
        a.plotType = PopArgText(args);
        a.low = PopArgNumber(args);
        a.high = PopArgNumber(args);
        a.displayLow = PopArgNumber(args);
        a.displayHigh = PopArgNumber(args);
        return a;
    }
};

}  // namespace

namespace graphs {

std::optional<PlotterMethod> FindPlotterMethod(std::u16string_view name) { return kMethods.Lookup(name); }

}  // namespace graphs

void CNPPlotter::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPControl::ListScriptMethods(methods);
    kMethods.AddTo(methods);
}

bool CNPPlotter::TakesMethodFirst(std::u16string_view method) const {
    return kMethods.Contains(method) || CNPControl::TakesMethodFirst(method);
}

bool CNPPlotter::CallMethod(std::u16string_view method, CNValue::ArgumentList& args, CNValue& result) {
    const std::optional<M> id = kMethods.Lookup(method);
    if (!id) return CNPControl::CallMethod(method, args, result);
    const size_t n = args.size();
    CPlotGroup* group = m_selectedGroup;
    switch (*id) {
        // ---- Groups.
        case M::GetGroupCount:
            result.SetNumber(graphs::CountOf(m_groups));
            return true;
        case M::AddGroup: {
            CPlotGroup* added = AddGroup();
            if (!args.empty()) added->groupTitle = PopArgText(args);
            if (!args.empty()) added->startupXSpan = PopArgNumber(args);
            if (!args.empty()) added->low = PopArgNumber(args);
            if (!args.empty()) added->high = PopArgNumber(args);
            Invalidate(0);
            return true;
        }
        case M::InsertGroup: {
            if (n < 1) return false;
            CPlotGroup* inserted = InsertGroup(PopArgAsInt(args));
            if (!inserted) {
                SetFalse(result);
                return true;
            }
            if (!args.empty()) inserted->groupTitle = PopArgText(args);
            if (!args.empty()) inserted->startupXSpan = PopArgNumber(args);
            if (!args.empty()) inserted->low = PopArgNumber(args);
            if (!args.empty()) inserted->high = PopArgNumber(args);
            Invalidate(0);
            return true;
        }
        case M::DelGroup:
            if (n != 1) return false;
            DeleteGroup(PopArgAsInt(args));
            Invalidate(0);
            return true;
        case M::ClearAll:
            ClearAll();
            Invalidate(0);
            return true;
        case M::SelectGroup: {
            if (n < 1) return false;
            const int32_t no = PopArgAsInt(args);
            const bool apply = args.empty() ? true : PopArgBool(args);
            SelectGroup(no, apply ? 1 : 0);
            Invalidate(0);
            return true;
        }
        case M::GetSelectedGroup:
            result.SetNumber(m_selectedGroupNo);
            return true;
        case M::SetGroupProperty:
        case M::GetGroupProperty: {
            if (n != 3) return false;
            CPlotGroup* target = m_groups.GetAt(PopArgAsInt(args) - 1);
            const platform::String name = PopArgText(args);
            CNValue* value = PopArg(args);
            if (!target || !value) {
                SetFalse(result);
                return true;
            }
            if (*id == M::SetGroupProperty) {
                if (!SetGroupProperty(*target, name.view(), *value)) SetFalse(result);
                Invalidate(0);
            } else if (!GetGroupProperty(*target, name.view(), *value)) {
                SetFalse(result);
            }
            return true;
        }
        case M::SetGroupInfo: {
            if (n < 2) return false;
            CPlotGroup* target = m_groups.GetAt(PopArgAsInt(args) - 1);
            if (!target) {
                SetFalse(result);
                return true;
            }
            target->groupTitle = PopArgText(args);
            target->startupXSpan = args.empty() ? 0.0 : PopArgNumber(args);
            Invalidate(0);
            return true;
        }
        case M::GetGroupInfo: {
            if (n < 1) return false;
            CPlotGroup* target = m_groups.GetAt(PopArgAsInt(args) - 1);
            if (!target) {
                SetFalse(result);
                return true;
            }
            SetText(PopArg(args), target->groupTitle);
            SetNumber(PopArg(args), target->startupXSpan);
            return true;
        }

        // ---- Pens.
        case M::GetPenCount:
            result.SetNumber(group ? graphs::CountOf(group->pens) : 0);
            return true;
        case M::GetPenTotalCount: {
            int64_t total = 0;
            for (const CPlotGroup* g : m_groups) total += graphs::CountOf(g->pens);
            result.SetNumber(static_cast<double>(total));
            return true;
        }
        case M::AddPen: {
            if (n < 9) return false;
            const PenArgs a = PenArgs::Take(args);
            if (!AddPen(0, a.title.view(), a.unit.view(), a.color.view(), a.dataType.view(), a.plotType.view(), a.low,
                        a.high, a.displayLow, a.displayHigh)) {
                SetFalse(result);
                return true;
            }
            Invalidate(0);
            return true;
        }
        case M::InsertPen: {
            if (n < 10) return false;
            const int32_t at = std::max(1, PopArgAsInt(args));
            const PenArgs a = PenArgs::Take(args);
            if (!InsertPen(at, a.title.view(), a.unit.view(), a.color.view(), a.dataType.view(), a.plotType.view(),
                           a.low, a.high, a.displayLow, a.displayHigh)) {
                SetFalse(result);
                return true;
            }
            Invalidate(0);
            return true;
        }
        case M::DelPen:
            // Without an argument there is no pen to delete.
            if (n >= 1) DeletePen(PopArgAsInt(args));
            Invalidate(0);
            return true;
        case M::ClearPen:
        case M::Clear:
            ClearPens();
            Invalidate(0);
            return true;
        case M::SelectPen:
            if (n != 1) return false;
            SelectPen(PopArgAsInt(args));
            Invalidate(0);
            return true;
        case M::GetSelectedPen:
            result.SetNumber(m_selectedPenNo);
            return true;
        case M::SetPenProperty:
        case M::GetPenProperty: {
            if (n != 3) return false;
            const int32_t no = PopArgAsInt(args);
            CPlotPen* pen = GetPen(no);
            const platform::String name = PopArgText(args);
            CNValue* value = PopArg(args);
            if (!pen || !value) {
                SetFalse(result);
                return true;
            }
            if (*id == M::SetPenProperty) {
                if (!SetPenProperty(*pen, no, name.view(), *value)) SetFalse(result);
                Invalidate(0);
            } else if (!GetPenProperty(*pen, name.view(), *value)) {
                SetFalse(result);
            }
            return true;
        }
        case M::SetPenDefaultColor: {
            if (n != 1) return false;
            m_defaultPenColors.clear();
            if (const CNValue* colors = PopArg(args)) {
                for (uint32_t i = 0; i < colors->GetElementCount(); ++i)
                    m_defaultPenColors.emplace_back(colors->GetText(i));
            }
            return true;
        }
        case M::GetPenPlotSize: {
            if (n < 2) return false;
            const CPlotPen* pen = GetPen(PopArgAsInt(args));
            if (!pen) {
                SetFalse(result);
                return true;
            }
            for (int32_t v : {pen->lineSize, pen->pointSize, pen->lackLineSize, pen->lackPointSize, pen->barSize}) {
                SetNumber(PopArg(args), v);
            }
            return true;
        }
        case M::SetPenPlotSize: {
            if (n < 1) return false;
            CPlotPen* pen = GetPen(PopArgAsInt(args));
            if (!pen) {
                SetFalse(result);
                return true;
            }
            pen->lineSize = args.empty() ? 1 : PopArgAsInt(args);
            pen->pointSize = args.empty() ? 0 : PopArgAsInt(args);
            pen->lackLineSize = args.empty() ? 1 : PopArgAsInt(args);
            pen->lackPointSize = args.empty() ? 0 : PopArgAsInt(args);
            pen->barSize = args.empty() ? 0 : PopArgAsInt(args);
            Invalidate(0);
            return true;
        }
        case M::SetPenInfo: {
            if (n != 10) return false;
            const int32_t no = PopArgAsInt(args);
            const PenArgs a = PenArgs::Take(args);
            if (!SetPenSettings(no, a.title.view(), a.unit.view(), a.color.view(), a.dataType.view(), a.plotType.view(),
                                a.low, a.high, a.displayLow, a.displayHigh)) {
                SetFalse(result);
                return true;
            }
            Invalidate(0);
            return true;
        }
        case M::GetPenInfo: {
            if (n < 1) return false;
            const CPlotPen* pen = GetPen(PopArgAsInt(args));
            if (!pen) {
                SetFalse(result);
                return true;
            }
            SetText(PopArg(args), pen->title);
            SetText(PopArg(args), pen->unit);
            SetText(PopArg(args), pen->color.GetText());
            SetText(PopArg(args), GetPenDataTypeText(*pen));
            SetText(PopArg(args), GetPenPlotTypeText(*pen));
            for (double v : {pen->low, pen->high, pen->displayLow, pen->displayHigh}) SetNumber(PopArg(args), v);
            return true;
        }
        case M::GetPenVisible: {
            if (n != 1) return false;
            const CPlotPen* pen = GetPen(PopArgAsInt(args));
            result.SetBool(pen ? pen->visible : 0);
            return true;
        }
        case M::SetPenVisible:
        case M::SetPenColor:
        case M::SetPenMaxPoints: {
            if (n != 2) return false;
            CPlotPen* pen = GetPen(PopArgAsInt(args));
            if (!pen) {
                SetFalse(result);
                return true;
            }
            if (*id == M::SetPenVisible) pen->visible = PopArgBool(args) ? 1 : 0;
            if (*id == M::SetPenColor) pen->color = CNThemeColor(PopArgText(args));
            if (*id == M::SetPenMaxPoints) pen->maxPoints = static_cast<uint32_t>(std::max(0, PopArgAsInt(args)));
            Invalidate(0);
            return true;
        }
        case M::GetPenMaxPoints: {
            if (n != 2) return false;
            const CPlotPen* pen = GetPen(PopArgAsInt(args));
            if (!pen) {
                SetFalse(result);
                return true;
            }
            SetNumber(PopArg(args), pen->maxPoints);
            return true;
        }

        // ---- Reference lines.
        case M::GetGroupLineCount:
        case M::ClearGroupLine:
        case M::AddGroupLine:
        case M::InsertGroupLine:
        case M::DelGroupLine:
        case M::SetGroupLineProperty:
        case M::GetGroupLineProperty:
        case M::GetPenLineCount:
        case M::ClearPenLine:
        case M::AddPenLine:
        case M::InsertPenLine:
        case M::DelPenLine:
        case M::SetPenLineProperty:
        case M::GetPenLineProperty:
            return CallLineMethod(*id, args, result);

        // ---- Data, range and probes.
        default:
            return CallDataMethod(*id, args, result);
    }
}

bool CNPPlotter::CallLineMethod(PlotterMethod id, CNValue::ArgumentList& args, CNValue& result) {
    const size_t n = args.size();
    const bool penForm = id >= M::GetPenLineCount;
    // The argument counts each form takes, before anything is read.
    switch (id) {
        case M::DelGroupLine:
            if (n != 1) return false;
            break;
        case M::InsertGroupLine:
            if (n < 1) return false;
            break;
        case M::SetGroupLineProperty:
        case M::GetGroupLineProperty:
            if (n != 3) return false;
            break;
        case M::GetPenLineCount:
            if (n != 1) return false;
            break;
        case M::ClearPenLine:
        case M::AddPenLine:
            if (n < 1) return false;
            break;
        case M::InsertPenLine:
        case M::DelPenLine:
            if (n < 2) return false;
            break;
        case M::SetPenLineProperty:
        case M::GetPenLineProperty:
            if (n != 4) return false;
            break;
        default:
            break;
    }
    CPlotLines* lines = nullptr;
    if (!penForm) {
        if (m_selectedGroup) lines = &m_selectedGroup->plotLines;
    } else {
        CPlotPen* pen = GetPen(PopArgAsInt(args));
        if (pen) lines = &pen->plotLines;
    }
    if (!lines) {
        SetFalse(result);
        return true;
    }
    switch (id) {
        case M::GetGroupLineCount:
        case M::GetPenLineCount:
            result.SetNumber(graphs::CountOf(*lines));
            return true;
        case M::ClearGroupLine:
        case M::ClearPenLine:
            lines->DeleteAll();
            break;
        case M::AddGroupLine:
        case M::AddPenLine: {
            auto* line = new CPlotLine;
            ApplyLineArguments(*line, args);
            lines->Add(line);
            break;
        }
        case M::InsertGroupLine:
        case M::InsertPenLine: {
            const int32_t at = PopArgAsInt(args);
            if (at < 1 || at > graphs::CountOf(*lines)) {
                SetFalse(result);
                return true;
            }
            auto* line = new CPlotLine;
            ApplyLineArguments(*line, args);
            if (!lines->InsertAt(at - 1, line)) {
                delete line;
                SetFalse(result);
                return true;
            }
            break;
        }
        case M::DelGroupLine:
        case M::DelPenLine:
            if (!lines->DeleteAt(PopArgAsInt(args) - 1)) {
                SetFalse(result);
                return true;
            }
            break;
        case M::SetGroupLineProperty:
        case M::GetGroupLineProperty:
        case M::SetPenLineProperty:
        case M::GetPenLineProperty: {
            CPlotLine* line = lines->GetAt(PopArgAsInt(args) - 1);
            const platform::String name = PopArgText(args);
            CNValue* value = PopArg(args);
            if (!line || !value) {
                SetFalse(result);
                return true;
            }
            const bool set = id == M::SetGroupLineProperty || id == M::SetPenLineProperty;
            const bool ok =
                set ? SetPlotLineProperty(*line, name.view(), *value) : GetPlotLineProperty(*line, name.view(), *value);
            if (!ok) SetFalse(result);
            if (!set) return true;
            break;
        }
        default:
            return false;
    }
    Invalidate(0);
    return true;
}
