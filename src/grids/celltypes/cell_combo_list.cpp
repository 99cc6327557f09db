// The grid's drop-down list of combo cells: its start-up settings and the release it hands on
// to the grid. Not here: opening and closing it over a cell (grid_object_combo.cpp).
#include "grids/celltypes/cell_combo_list.h"

#include "base/ref_count.h"

using CNPListBoxForCombo = CNPGridObject::CNPListBoxForCombo;

CNPListBoxForCombo::CNPListBoxForCombo(CNPGridObject* owner) : m_owner(owner) {
    PROPERTY& list = GetListProperty();
    // Rows come from the combo cell at each opening, never from a stored list.
    list.TextList = platform::String();
    list.AdjustVisibleRows = 0;
    list.TextAlign = kAlignLeft;
    list.HoverSelect = 1;
    SetFocusable(false);
}

void CNPListBoxForCombo::OnLButtonUp(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef hold(this);
    CNPListBox::OnLButtonUp(flags, x, y);
    // The grid's release may close the list (and run scripts): keep both alive through it.
    if (CNPGridObject* owner = m_owner) {
        base::ScopedRef holdOwner(owner);
        owner->OnLButtonUp(flags, x, y);
    }
}
