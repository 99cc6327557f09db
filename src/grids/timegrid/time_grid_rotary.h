// CNPTimeGridRotary, class id "TimeGridRotary": the time grid over one repeating span (by
// default the day from 2000-01-01 00:00), whose scripts give times as offsets from the span's
// start. Not here: the time grid itself (time_grid.h) or the class binding (time_grid_series.h).
#pragma once

#include "controls/rect_hook_need.h"
#include "grids/timegrid/time_grid.h"

class CNPTimeGridRotary : public CNPTimeGrid {
public:
    // Time mode 1, the range 2000-01-01 00:00 to one day later.
    CNPTimeGridRotary();

    void Destroy() override { delete this; }
    // "TimeGridRotary".
    platform::String GetClassName() override;
    // SetCursorTime, SetTimeSpan, AddBar by offsets, then the time grid's methods; false when
    // no level handles the name or too few arguments are given.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // Those method names, then the time grid's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;
    // The time grid's chain: its setter and getter take no common name of their own.
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }

protected:
    ~CNPTimeGridRotary() override = default;
};
