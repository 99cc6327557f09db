// CNPTimeGridSeries, class id "TimeGridSeries": the time grid over the calendar, whose scripts
// give and read absolute date-times and can set, resize, scroll and zoom the shown range; and
// the binding of both registered time grid class ids. Not here: the time grid itself
// (time_grid.h) or the rotary form (time_grid_rotary.h).
#pragma once

#include "controls/rect_hook_need.h"
#include "grids/timegrid/time_grid.h"

namespace grids {

// Binds "TimeGridSeries" and "TimeGridRotary" to their classes; false when a binding is
// refused (core::BindObjectClass's answer).
bool BindTimeGridClasses();

// "center" 1, "right" 2 (any case); 0 for any other text.
int32_t ParseRangeAnchor(std::u16string_view text);

}  // namespace grids

class CNPTimeGridSeries : public CNPTimeGrid {
public:
    // Time mode 0, the range from now to now.
    CNPTimeGridSeries();

    void Destroy() override { delete this; }
    // "TimeGridSeries".
    platform::String GetClassName() override;
    // SetCursorTime, GetTimeRange, SetTimeRange, SetTimeSpan, ScrollTime, then the time grid's
    // methods; false when no level handles the name or too few arguments are given.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // Those method names, then the time grid's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;
    // The time grid's chain: its setter and getter take no common name of their own.
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }

protected:
    ~CNPTimeGridSeries() override = default;
};
