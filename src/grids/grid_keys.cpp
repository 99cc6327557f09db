// The grid's keyboard handling: the cursor keys with and without Shift, Delete and the Ctrl
// clipboard keys, the keys and characters passed to the cursor cell's type, and bringing the
// cursor into view. Not here: what a cell type does with a key (celltypes/) or the clipboard
// format (the table data sources).
#include <algorithm>

#include "grids/cell_store.h"
#include "grids/celltypes/cell_combo_list.h"
#include "grids/grid_mouse_detail.h"
#include "grids/grid_object.h"
#include "grids/grid_ranges.h"
#include "platform/key_codes.h"

using grids::detail::InputCellRect;
using grids::detail::MakeEventArgs;
using grids::detail::MeasureContext;

namespace {

bool IsCursorKey(uint32_t key) {
    return key == platform::vk::kUp || key == platform::vk::kDown || key == platform::vk::kLeft ||
           key == platform::vk::kRight;
}

}  // namespace

bool CNPGridObject::PassKeyToCursorCell(int32_t which, uint32_t code, uint32_t repeatCount, uint32_t /*flags*/) {
    const int32_t col = m_selection.cursorCol;
    const int32_t row = m_selection.cursorRow;
    if (col == -1 || row == -1 || !IsCellFullyVisible(col, row)) return false;
    const int32_t dataCol = DisplayColToCol(col);
    const int32_t dataRow = DisplayRowToRow(row);
    CCellType* type = GetEffectiveCellType(dataCol, dataRow);
    if (!type) return false;
    MeasureContext measure;
    CCellType::EventArgs args =
        MakeEventArgs(*this, code, 0, 0, dataCol, dataRow, InputCellRect(*this, col, row, m_innerRect), measure.Get());
    (void)repeatCount;
    switch (which) {
        case 0:
            type->OnKeyDown(args);
            break;
        case 1:
            type->OnKeyUp(args);
            break;
        default:
            type->OnChar(args);
            break;
    }
    if (args.handled) Invalidate(0);
    return true;
}

void CNPGridObject::BringCursorIntoView() {
    const int32_t col = m_selection.cursorCol;
    const int32_t row = m_selection.cursorRow;
    // Before the first paint no line counts as fully visible; one line keeps the target valid.
    const int32_t fullRows = std::max(m_paint.fullRows, 1);
    const int32_t fullCols = std::max(m_paint.fullCols, 1);
    if (row >= 0) {
        if (m_paint.topRow > row) {
            SetTopRow(row);
        } else if (m_paint.topRow + fullRows <= row) {
            SetTopRow(row - fullRows + 1);
        }
    }
    if (col >= 0) {
        if (m_paint.leftCol > col) {
            SetLeftCol(col);
        } else if (m_paint.leftCol + fullCols <= col) {
            SetLeftCol(col - fullCols + 1);
        }
    }
}

namespace {

// One step of a cursor key from a display line inside a merged block (first..last) within
// 0..lastLine; -1 when the key cannot move.
int32_t StepLine(bool backwards, int32_t line, int32_t first, int32_t last, int32_t lastLine) {
    if (backwards) return line > 0 ? std::max(first - 1, 0) : -1;
    return line < lastLine ? std::min(last + 1, lastLine) : -1;
}

}  // namespace

void CNPGridObject::OnKeyDown(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) {
    const int32_t keyFlag = GetKeyFlag();
    const bool ctrl = (keyFlag & kKeyFlagCtrl) != 0;
    const bool shift = (keyFlag & kKeyFlagShift) != 0;
    const int32_t mode = m_selection.mode;
    const int32_t rows = GetDisplayRowCount();
    const int32_t cols = GetDisplayColCount();
    const int32_t key = static_cast<int32_t>(keyCode);

    // The open drop-down list takes the keys; nothing else sees them, not even the script.
    if (IsComboListOpen()) {
        if (key == platform::vk::kReturn || key == platform::vk::kEscape) {
            ShowComboList(-1, -1, nullptr, platform::Rect{}, false, key == platform::vk::kReturn);
        } else if (key == platform::vk::kUp || key == platform::vk::kDown) {
            m_comboList->OnKeyDown(keyCode, repeatCount, flags);
        }
        return;
    }
    if (m_selection.cursorCol == -1 || m_selection.cursorRow == -1) {
        if ((key == platform::vk::kRight || key == platform::vk::kDown) && !ctrl && mode != kSelectNone && rows > 0 &&
            cols > 0) {
            SelectCell(0, 0, 0, 0);
            Invalidate(0);
            BringCursorIntoView();
        }
    } else if (ctrl) {
        if (key == 'C') {
            if (HasSelection()) {
                CRanges ranges;
                GetSelectedRanges(ranges);
                CopySelection(ranges);
            }
        } else if (key == 'X') {
            if (m_prop.EnableCutKey && HasSelection()) {
                CRanges ranges;
                GetSelectedRanges(ranges);
                CutSelection(ranges);
                Invalidate(0);
            }
        } else if (key == 'V') {
            if (m_prop.EnablePasteKey) {
                Paste(m_selection.cursorCol, m_selection.cursorRow);
                Invalidate(0);
            }
        } else if (key == platform::vk::kReturn) {
            PassKeyToCursorCell(0, keyCode, repeatCount, flags);
        }
    } else if (IsCursorKey(keyCode)) {
        if (mode != kSelectNone && rows > 0 && cols > 0) MoveByCursorKey(keyCode, shift);
    } else if (key == platform::vk::kDelete) {
        if (m_prop.EnableDelKey && HasSelection()) {
            CRanges ranges;
            GetSelectedRanges(ranges);
            ClearDataInRanges(ranges, true);
            Invalidate(0);
        }
    } else {
        PassKeyToCursorCell(0, keyCode, repeatCount, flags);
    }
    CNPScrollableObject::OnKeyDown(keyCode, repeatCount, flags);
}

void CNPGridObject::MoveByCursorKey(uint32_t keyCode, bool shift) {
    const int32_t lastRow = GetDisplayRowCount() - 1;
    const int32_t lastCol = GetDisplayColCount() - 1;
    const bool vertical = keyCode == platform::vk::kUp || keyCode == platform::vk::kDown;
    const bool backwards = keyCode == platform::vk::kUp || keyCode == platform::vk::kLeft;
    // The merged block of a display cell, in display lines.
    auto block = [this](int32_t col, int32_t row, int32_t& c1, int32_t& r1, int32_t& c2, int32_t& r2) {
        const int32_t dataCol = DisplayColToCol(col);
        const int32_t dataRow = DisplayRowToRow(row);
        int32_t bc1 = dataCol, br1 = dataRow, bc2 = dataCol, br2 = dataRow;
        GetMergeRange(dataCol, dataRow, bc1, br1, bc2, br2);
        c1 = col + (bc1 - dataCol);
        c2 = col + (bc2 - dataCol);
        r1 = row + (br1 - dataRow);
        r2 = row + (br2 - dataRow);
    };
    if (!shift) {
        int32_t col = m_selection.cursorCol;
        int32_t row = m_selection.cursorRow;
        int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
        block(col, row, c1, r1, c2, r2);
        const int32_t next =
            vertical ? StepLine(backwards, row, r1, r2, lastRow) : StepLine(backwards, col, c1, c2, lastCol);
        if (next < 0) return;
        (vertical ? row : col) = next;
        SelectCell(col, row, col, row);
        Invalidate(0);
        BringCursorIntoView();
        return;
    }
    CRange* range = m_selection.ranges->First();
    if (!range) return;
    int32_t endCol = range->m_col2;
    int32_t endRow = range->m_row2;
    if (endCol < 0 || endRow < 0) return;
    int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    block(endCol, endRow, c1, r1, c2, r2);
    const int32_t next =
        vertical ? StepLine(backwards, endRow, r1, r2, lastRow) : StepLine(backwards, endCol, c1, c2, lastCol);
    if (next < 0) return;
    if (vertical) {
        endRow = next;
        const int32_t fullRows = std::max(m_paint.fullRows, 1);
        if (backwards && endRow < m_paint.topRow) SetTopRow(endRow);
        if (!backwards && endRow >= m_paint.topRow + fullRows) SetTopRow(endRow + 1 - fullRows);
    } else {
        endCol = next;
        const int32_t fullCols = std::max(m_paint.fullCols, 1);
        if (backwards && endCol < m_paint.leftCol) SetLeftCol(endCol);
        if (!backwards && endCol >= m_paint.leftCol + fullCols) SetLeftCol(endCol + 1 - fullCols);
    }
    SelectCell(range->m_col1, range->m_row1, endCol, endRow, m_selection.cursorCol, m_selection.cursorRow);
    Invalidate(0);
}

void CNPGridObject::OnKeyUp(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) {
    if (!IsCursorKey(keyCode) && static_cast<int32_t>(keyCode) != platform::vk::kDelete) {
        PassKeyToCursorCell(1, keyCode, repeatCount, flags);
    }
    CNPScrollableObject::OnKeyUp(keyCode, repeatCount, flags);
}

void CNPGridObject::OnChar(uint32_t character, uint32_t repeatCount, uint32_t flags) {
    PassKeyToCursorCell(2, character, repeatCount, flags);
    CNPScrollableObject::OnChar(character, repeatCount, flags);
}
