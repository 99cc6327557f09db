// Small helpers the cell-type sources share for reading and writing settings through values:
// word lists, colours, numbers truncated to integers. Internal to src/grids/celltypes.
// Not here: any setting's meaning.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/value.h"
#include "grids/celltypes/cell_text_draw.h"
#include "grids/grid_object.h"
#include "objects/theme_color.h"
#include "util/text_ops.h"

namespace grids::detail {

// The position of element 0's text in a comma-separated word list, letter case ignored; 0 for
// an empty or unknown word.
inline int32_t WordIndex(const CNValue& value, std::u16string_view list) {
    return util::TextOps::FindInCommaList(list, value.GetTextOrEmpty(0), 0);
}

// Word number index of the list; the empty text for an index outside it.
inline void PutWord(CNValue& value, std::u16string_view list, int32_t index) {
    value.SetString(util::TextOps::GetCommaListItem(list, index));
}

// Element 0 as a number truncated toward zero; 0 outside the 32-bit range or for NaN.
inline int32_t IntOf(const CNValue& value) { return util::TextOps::DoubleToLong(value.GetNumber(0)); }

inline void PutColor(CNValue& value, const CNThemeColor& color) { value.SetString(color.GetText()); }

// The text layout of a kind: its alignments with the grid's text paddings (none without grid).
inline CellTextLayout LayoutOf(const CNPGridObject* grid, int32_t alignX, int32_t alignY) {
    CellTextLayout layout;
    layout.alignX = alignX;
    layout.alignY = alignY;
    if (grid) {
        layout.paddingLeft = grid->GetGridProperty().TextPaddingLeft;
        layout.paddingRight = grid->GetGridProperty().TextPaddingRight;
    }
    return layout;
}

// The rectangle moved by d both ways (the pushed look of a pressed button).
inline platform::Rect Offset(platform::Rect r, int32_t d) {
    r.left += d;
    r.right += d;
    r.top += d;
    r.bottom += d;
    return r;
}

}  // namespace grids::detail
