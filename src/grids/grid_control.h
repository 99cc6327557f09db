// CNPGridControl, class id "GridControl": the plain registered grid, the grid object with
// nothing further; and the binding of its class id.
// Not here: the grid itself (grid_object.h) or the other registered grids.
#pragma once

#include "controls/rect_hook_need.h"
#include "grids/grid_object.h"
#include "platform/string.h"

namespace grids {

// Binds "GridControl" to CNPGridControl; false when the binding is refused
// (core::BindObjectClass's answer).
bool BindGridClasses();

}  // namespace grids

class CNPGridControl : public CNPGridObject {
public:
    CNPGridControl() = default;

    void Destroy() override { delete this; }
    // "GridControl".
    platform::String GetClassName() override;
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }
    // For a grid control itself: its chain is the common setter and the scrollable base's repaint.
    bool SetsCommonThenRepaints(int32_t id) const override;

protected:
    ~CNPGridControl() override = default;
};
