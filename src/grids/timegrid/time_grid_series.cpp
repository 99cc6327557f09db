// CNPTimeGridSeries: its construction, its script methods over absolute date-times (tried
// before the time grid's own), and the binding of both registered time grid class ids.
// Not here: the time grid's model, drawing or input.
#include "grids/timegrid/time_grid_series.h"

#include <array>

#include "core/object_class_registrations.h"
#include "grids/grid_methods_args.h"
#include "grids/timegrid/time_grid_rotary.h"
#include "util/datetime_literal_ops.h"

using grids::detail::MethodArgs;
using platform::OleDate;

namespace grids {

bool BindTimeGridClasses() {
    bool ok = core::BindObjectClass(u"TimeGridSeries", core::MakeStandardFactory<CNPTimeGridSeries>);
    ok = core::BindObjectClass(u"TimeGridRotary", core::MakeStandardFactory<CNPTimeGridRotary>) && ok;
    return ok;
}

int32_t ParseRangeAnchor(std::u16string_view text) {
    if (platform::EqualsNoCase(text, u"center")) return 1;
    if (platform::EqualsNoCase(text, u"right")) return 2;
    return 0;
}

}  // namespace grids

namespace {

// A time element's file time, a text read as a date-time literal, anything else 0; made a
// local model time.
OleDate TimeOrLiteral(const CNValue* value) {
    uint64_t fileTime = 0;
    if (value && value->IsTimeAt(0)) {
        fileTime = value->GetTime(0);
    } else if (value && value->IsStringAt(0)) {
        fileTime = util::DateTimeLiteralOps::ParseDateTimeLiteral(value->GetText(0).view());
    }
    return grids::UtcFileTimeToLocal(fileTime);
}

// The range's ends written as times into element 0 of a by-reference argument that has one.
void WriteTime(CNValue* target, const OleDate& time) {
    if (target && target->GetElementCount() > 0) target->SetTimeAt(grids::LocalToUtcFileTime(time), 0);
}

using MethodFn = int (*)(CNPTimeGridSeries& grid, MethodArgs& args, size_t count, CNValue& result);

struct MethodEntry {
    std::u16string_view name;
    size_t min;
    MethodFn run;
};

const std::array kSeriesMethods = {
    MethodEntry{u"SetCursorTime", 0,
                [](CNPTimeGridSeries& g, MethodArgs& a, size_t, CNValue&) {
                    const CNValue* value = a.Next();
                    const OleDate t = grids::UtcFileTimeToLocal(value ? value->GetTime(0) : 0);
                    if (t.IsValid()) {
                        g.SetCursorTime(t);
                        g.Invalidate(0);
                    }
                    return 1;
                }},
    MethodEntry{u"GetTimeRange", 1,
                [](CNPTimeGridSeries& g, MethodArgs& a, size_t count, CNValue&) {
                    WriteTime(a.Next(), g.GetRangeStart());
                    if (count >= 2) WriteTime(a.Next(), g.GetRangeEnd());
                    return 1;
                }},
    MethodEntry{u"SetTimeRange", 0,
                [](CNPTimeGridSeries& g, MethodArgs& a, size_t count, CNValue& r) {
                    if (count == 2) {
                        const OleDate start = TimeOrLiteral(a.Next());
                        const OleDate end = TimeOrLiteral(a.Next());
                        g.SetRangeStart(start);
                        g.SetRangeEnd(end);
                    } else if (count >= 5) {
                        const OleDate t = TimeOrLiteral(a.Next());
                        const int32_t d = a.Int(), h = a.Int(), m = a.Int(), s = a.Int();
                        g.SetRangeAnchored(t, d, h, m, s, grids::ParseRangeAnchor(a.TextOrEmpty().view()));
                    } else {
                        r.AssignBool(0);
                    }
                    return 1;
                }},
    MethodEntry{u"SetTimeSpan", 4,
                [](CNPTimeGridSeries& g, MethodArgs& a, size_t, CNValue&) {
                    const int32_t d = a.Int(), h = a.Int(), m = a.Int(), s = a.Int();
                    const int32_t anchor = grids::ParseRangeAnchor(a.TextOrEmpty().view());
                    OleDate t = g.GetRangeStart();
                    if (anchor == 1) {
                        t = grids::AddDays(t, grids::DiffDays(g.GetRangeStart(), g.GetRangeEnd()) * 0.5);
                    } else if (anchor == 2) {
                        t = g.GetRangeEnd();
                    }
                    g.SetRangeAnchored(t, d, h, m, s, anchor);
                    return 1;
                }},
    MethodEntry{u"ScrollTime", 0,
                [](CNPTimeGridSeries& g, MethodArgs& a, size_t, CNValue& r) {
                    const platform::String mode = a.TextOrEmpty();
                    double n[4] = {};
                    for (double& x : n) {
                        const CNValue* value = a.Next();
                        x = value ? value->GetNumber(0) : 0.0;
                    }
                    if (g.ScrollTime(mode.view(), n[0], n[1], n[2], n[3]) == 0) r.AssignBool(0);
                    return 1;
                }},
};

}  // namespace

CNPTimeGridSeries::CNPTimeGridSeries() {
    m_tprop.TimeMode = kTimeModeSeries;
    m_rangeStart = grids::CurrentLocalTime();
    m_rangeEnd = grids::CurrentLocalTime();
}

platform::String CNPTimeGridSeries::GetClassName() { return platform::String(u"TimeGridSeries"); }

void CNPTimeGridSeries::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPTimeGrid::ListScriptMethods(methods);
    for (const MethodEntry& entry : kSeriesMethods)
        core::AddScriptMethods(methods, {{entry.name, static_cast<uint8_t>(entry.min), core::kAnyArgumentCount}});
}

const std::type_info& CNPTimeGridSeries::CommonChainClass() const { return typeid(CNPTimeGridSeries); }

bool CNPTimeGridSeries::TakesMethodFirst(std::u16string_view method) const {
    for (const MethodEntry& entry : kSeriesMethods)
        if (entry.name == method) return true;
    return CNPTimeGrid::TakesMethodFirst(method);
}

bool CNPTimeGridSeries::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    for (const MethodEntry& entry : kSeriesMethods) {
        if (entry.name != method) continue;
        if (arguments.size() < entry.min) return false;
        MethodArgs args(arguments);
        return entry.run(*this, args, arguments.size(), result) != 0;
    }
    return CNPTimeGrid::CallMethod(method, arguments, result);
}
