// The events the grid controls built on CNPGridControl (the report and alarm grids) raise after
// the common ones, and their event table made of the common events, these, and the class's own.
#pragma once

#include <array>
#include <cstddef>

#include "core/object.h"

namespace grids {

inline constexpr size_t kCommonEventCount = 20;

inline constexpr std::array<CNObject::EVENTINFO, 7> kGridControlEvents{{
    {u"Control", u"OnSelectChanged", u"col1,row1,col2,row2"},
    {u"Control", u"OnCursorChanged", u"col,row"},
    {u"Control", u"OnEditChanged", u"col,row,data"},
    {u"Control", u"OnSwitchChanged", u"col,row,data"},
    {u"Control", u"OnGridMouseDown", u"button,col,row,data"},
    {u"Control", u"OnGridMouseUp", u"button,col,row,data"},
    {u"Control", u"OnGridMouseDblClick", u"button,col,row,data"},
}};

// N events: the first kCommonEventCount of common, the grid control's, then own.
template <size_t N, size_t M>
std::array<CNObject::EVENTINFO, N> MakeGridControlEventTable(const CNObject::EVENTINFO* common,
                                                             const std::array<CNObject::EVENTINFO, M>& own) {
    static_assert(kCommonEventCount + kGridControlEvents.size() + M == N, "the common events, the grid's and its own");
    std::array<CNObject::EVENTINFO, N> events{};
    size_t at = 0;
    for (size_t i = 0; i < kCommonEventCount; ++i) events[at++] = common[i];
    for (const CNObject::EVENTINFO& event : kGridControlEvents) events[at++] = event;
    for (const CNObject::EVENTINFO& event : own) events[at++] = event;
    return events;
}

}  // namespace grids
