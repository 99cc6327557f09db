// CNPTimeGridRotary: its construction over the day from 2000-01-01 and its script methods
// whose times are offsets from the range start (tried before the time grid's own).
// Not here: the class binding (time_grid_series.cpp) or the time grid's model and drawing.
#include "grids/timegrid/time_grid_rotary.h"

#include <array>

#include "grids/grid_methods_args.h"

using grids::detail::MethodArgs;
using platform::OleDate;

namespace {

// Days, hours, minutes and seconds from the range start; invalid past the span limit.
OleDate OffsetArg(const CNPTimeGridRotary& grid, MethodArgs& args) {
    const int32_t d = args.Int(), h = args.Int(), m = args.Int(), s = args.Int();
    return grids::AddDays(grid.GetRangeStart(), CNPTimeGrid::SpanDays(d, h, m, s));
}

using MethodFn = int (*)(CNPTimeGridRotary& grid, MethodArgs& args, CNValue& result);

struct MethodEntry {
    std::u16string_view name;
    size_t min;
    MethodFn run;
};

const std::array kRotaryMethods = {
    MethodEntry{u"SetCursorTime", 4,
                [](CNPTimeGridRotary& g, MethodArgs& a, CNValue&) {
                    g.SetCursorTime(OffsetArg(g, a));
                    g.Invalidate(0);
                    return 1;
                }},
    MethodEntry{u"SetTimeSpan", 4,
                [](CNPTimeGridRotary& g, MethodArgs& a, CNValue&) {
                    const int32_t d = a.Int(), h = a.Int(), m = a.Int(), s = a.Int();
                    g.SetRangeLength(d, h, m, s);
                    return 1;
                }},
    MethodEntry{u"AddBar", 10,
                [](CNPTimeGridRotary& g, MethodArgs& a, CNValue& r) {
                    const int32_t row = a.Int();
                    const platform::String name = a.Text();
                    const OleDate start = OffsetArg(g, a);
                    const OleDate end = OffsetArg(g, a);
                    const platform::String layout = a.Text();
                    if (g.AddBar(row, name.view(), start, end, layout.view())) {
                        g.Invalidate(0);
                    } else {
                        r.AssignBool(0);
                    }
                    return 1;
                }},
};

}  // namespace

CNPTimeGridRotary::CNPTimeGridRotary() {
    m_tprop.TimeMode = kTimeModeRotary;
    m_rangeStart = OleDate::FromParts(2000, 1, 1);
    m_rangeEnd = grids::AddDays(m_rangeStart, 1.0);
}

platform::String CNPTimeGridRotary::GetClassName() { return platform::String(u"TimeGridRotary"); }

void CNPTimeGridRotary::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPTimeGrid::ListScriptMethods(methods);
    for (const MethodEntry& entry : kRotaryMethods)
        core::AddScriptMethods(methods, {{entry.name, static_cast<uint8_t>(entry.min), core::kAnyArgumentCount}});
}

const std::type_info& CNPTimeGridRotary::CommonChainClass() const { return typeid(CNPTimeGridRotary); }

bool CNPTimeGridRotary::TakesMethodFirst(std::u16string_view method) const {
    for (const MethodEntry& entry : kRotaryMethods)
        if (entry.name == method) return true;
    return CNPTimeGrid::TakesMethodFirst(method);
}

bool CNPTimeGridRotary::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    for (const MethodEntry& entry : kRotaryMethods) {
        if (entry.name != method) continue;
        if (arguments.size() < entry.min) return false;
        MethodArgs args(arguments);
        return entry.run(*this, args, result) != 0;
    }
    return CNPTimeGrid::CallMethod(method, arguments, result);
}
