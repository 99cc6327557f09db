// The grid's mouse handling: the hit test, selection by click and by dragging, edge resizing,
// held button cells and header-button actions, mouse in/out events and the other buttons.
// Not here: the cursor shapes and guides (grid_mouse_cursor.cpp), the auto-scroll steps
// (grid_scroll.cpp) or what a cell type does with an event (celltypes/).
#include <algorithm>
#include <cmath>

#include "controls/in_place_edit.h"
#include "grids/cell_store.h"
#include "grids/celltypes/cell_combo_list.h"
#include "grids/filters/filter.h"
#include "grids/grid_mouse_detail.h"
#include "grids/grid_object.h"
#include "grids/grid_ranges.h"
#include "platform/window.h"

using grids::detail::InputCellRect;
using grids::detail::MakeEventArgs;
using grids::detail::MeasureContext;

namespace {

bool InRect(const platform::Rect& r, int32_t x, int32_t y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool IsResizeKind(int32_t kind) { return kind == CNPGridObject::kZoneColEdge || kind == CNPGridObject::kZoneRowEdge; }

// One axis of the hit test: walks the view lines from the area's leading edge. sizeOf gives
// the record size of view line i (already known to exist), count the number of view lines.
template <typename SizeOf>
bool HitLine(int32_t pos, int32_t areaStart, int32_t areaEnd, int32_t count, double scale, bool edges, SizeOf sizeOf,
             int32_t& viewLine, bool& onEdge, int32_t& start, int32_t& end) {
    const double extent = static_cast<double>(areaEnd - areaStart);
    double sum = 0.0;
    for (int32_t i = 0; i < count && sum < extent; ++i) {
        const double size = sizeOf(i) * scale;
        const int32_t lineStart = areaStart + static_cast<int32_t>(sum);
        const int32_t lineEnd = std::min(lineStart + static_cast<int32_t>(size), areaEnd);
        if (edges && extent >= sum + size && lineEnd - 4 < pos && pos < lineEnd + 4) {
            viewLine = i;
            onEdge = true;
            start = lineStart;
            end = lineEnd;
            return true;
        }
        if (pos >= lineStart && pos < lineEnd) {
            viewLine = i;
            onEdge = false;
            start = lineStart;
            end = lineEnd;
            return true;
        }
        sum += size;
    }
    return false;
}

}  // namespace

// ---- Hit test

bool CNPGridObject::HitTestRow(int32_t x, int32_t y, int32_t& row, int32_t& zone, platform::Rect& rect,
                               const platform::Rect& area, bool edges) {
    const int32_t count = m_headerRows + std::max(0, GetDisplayRowCount() - m_paint.topRow);
    auto sizeOf = [this](int32_t i) {
        const CCellRowInfo* info = GetRowInfoAtView(i);
        return info ? info->m_size : 0.0;
    };
    int32_t line = 0, top = 0, bottom = 0;
    bool onEdge = false;
    if (!HitLine(y, area.top, area.bottom, count, m_paint.zoomY, edges && m_prop.ResizeRow, sizeOf, line, onEdge, top,
                 bottom)) {
        return false;
    }
    // A row spans the whole width; the point must still lie in the area unless on an edge.
    if (!onEdge && (x < area.left || x >= area.right)) return false;
    row = ViewRowToDisplayRow(line);
    zone = onEdge ? kZoneRowEdge : kZoneCell;
    rect = platform::Rect{area.left, top, area.right, bottom};
    return true;
}

bool CNPGridObject::HitTestCol(int32_t x, int32_t y, int32_t& col, int32_t& zone, platform::Rect& rect,
                               const platform::Rect& area, bool edges) {
    const int32_t count = m_headerCols + std::max(0, GetDisplayColCount() - m_paint.leftCol);
    auto sizeOf = [this](int32_t i) {
        const CCellColInfo* info = GetColInfoAtView(i);
        return info ? info->m_size : 0.0;
    };
    int32_t line = 0, left = 0, right = 0;
    bool onEdge = false;
    if (!HitLine(x, area.left, area.right, count, m_paint.zoomX, edges && m_prop.ResizeCol, sizeOf, line, onEdge, left,
                 right)) {
        return false;
    }
    if (!onEdge && (y < area.top || y >= area.bottom)) return false;
    col = ViewColToDisplayCol(line);
    zone = onEdge ? kZoneColEdge : kZoneCell;
    rect = platform::Rect{left, area.top, right, area.bottom};
    return true;
}

bool CNPGridObject::HitTestCell(int32_t x, int32_t y, int32_t& col, int32_t& row, int32_t& zone, platform::Rect& rect,
                                const platform::Rect& area, bool edges) {
    int32_t r = 0, c = 0, rowZone = 0, colZone = 0;
    platform::Rect rowRect, colRect;
    if (!HitTestRow(x, y, r, rowZone, rowRect, area, edges)) return false;
    if (!HitTestCol(x, y, c, colZone, colRect, area, edges)) return false;
    // A merged block counts as its first cell.
    const int32_t dataCol = DisplayColToCol(c);
    const int32_t dataRow = DisplayRowToRow(r);
    int32_t originCol = dataCol, originRow = dataRow;
    GetMergeOrigin(dataCol, dataRow, originCol, originRow);
    c += originCol - dataCol;
    r += originRow - dataRow;
    col = c;
    row = r;
    const bool onEdge = rowZone == kZoneRowEdge || colZone == kZoneColEdge;
    const bool edgesCount = m_prop.ResizeArea == 0 || IsHeaderPosition(originCol, originRow);
    if (onEdge && edgesCount) {
        zone = rowZone == kZoneRowEdge ? kZoneRowEdge : kZoneColEdge;
        rect = platform::Rect{std::max(rowRect.left, colRect.left), std::max(rowRect.top, colRect.top),
                              std::min(rowRect.right, colRect.right), std::min(rowRect.bottom, colRect.bottom)};
        return true;
    }
    // An edge that does not count: the point belongs to the cell it lies in, which past the
    // line is the next one, not the one whose edge it is.
    if (onEdge) return HitTestCell(x, y, col, row, zone, rect, area, false);
    zone = kZoneCell;
    rect = InputCellRect(*this, c, r, area);
    return true;
}

// ---- Mouse actions

void CNPGridObject::BeginMouseAction(int32_t col, int32_t row, const platform::Point& point, int32_t zone,
                                     const platform::Rect& /*rect*/, uint32_t flags) {
    if (zone == kZoneCell) {
        SelectByClick(col, row, flags);
    } else if (IsResizeKind(zone)) {
        BeginResize(col, row, point);
    }
    m_drag.kind = zone;
}

void CNPGridObject::SelectByClick(int32_t col, int32_t row, uint32_t flags) {
    const int32_t mode = m_selection.mode;
    if (mode == kSelectNone) return;
    const int32_t rows = GetDisplayRowCount();
    const int32_t cols = GetDisplayColCount();
    const int32_t cursorCol = m_selection.cursorCol;
    const int32_t cursorRow = m_selection.cursorRow;
    const bool cellModes = mode == kSelectCell || mode == kSelectCells;
    const bool colModes = mode == kSelectCol || mode == kSelectCols;
    const bool rowModes = mode == kSelectRow || mode == kSelectRows;

    if (flags & platform::mk::kShift) {
        if (!HasSelection()) return;
        if (cellModes) {
            if (cursorCol == -1) return;
            SelectCell(std::min(cursorCol, col), std::min(cursorRow, row), std::max(cursorCol, col),
                       std::max(cursorRow, row), cursorCol, cursorRow);
        } else if (colModes) {
            if (cursorCol == -1) return;
            SelectCell(std::min(cursorCol, col), 0, std::max(cursorCol, col), rows - 1, cursorCol, cursorRow);
        } else if (rowModes) {
            // Without a cursor row there is nothing to extend from (and -1 would move the cursor).
            if (cursorRow == -1) return;
            SelectCell(0, std::min(cursorRow, row), cols - 1, std::max(cursorRow, row), cursorCol, cursorRow);
        }
        Invalidate(0);
        return;
    }

    m_drag.beforeCol1 = GetSelectedFirstCol();
    m_drag.beforeCol2 = GetSelectedLastCol();
    m_drag.beforeRow1 = GetSelectedFirstRow();
    m_drag.beforeRow2 = GetSelectedLastRow();
    m_drag.beforeCursorCol = cursorCol;
    m_drag.beforeCursorRow = cursorRow;
    m_drag.dragging = 0;
    m_drag.dragX = 0;
    m_drag.dragY = 0;
    if (rows <= 0 || cols <= 0) return;

    const bool adding =
        (flags & platform::mk::kControl) && m_prop.SelectMultiple && (mode == kSelectCols || mode == kSelectRows);
    int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    bool drag = true;
    if (col >= 0 && row >= 0) {
        if (cellModes) {
            c1 = c2 = col;
            r1 = r2 = row;
        } else if (colModes) {
            c1 = c2 = col;
            r2 = rows - 1;
        } else {
            c2 = cols - 1;
            r1 = r2 = row;
        }
    } else {
        // Header cells select the lines of their merged block.
        int32_t bc1 = col, br1 = row, bc2 = col, br2 = row;
        GetMergeRange(DisplayColToCol(col), DisplayRowToRow(row), bc1, br1, bc2, br2);
        if (col < 0 && row >= 0) {
            if (!(mode == kSelectCells || rowModes)) return;
            c2 = cols - 1;
            r1 = row + (br1 - DisplayRowToRow(row));
            r2 = row + (br2 - DisplayRowToRow(row));
        } else if (col >= 0 && row < 0) {
            if (!(mode == kSelectCells || colModes)) return;
            c1 = col + (bc1 - DisplayColToCol(col));
            c2 = col + (bc2 - DisplayColToCol(col));
            r2 = rows - 1;
        } else {
            if (!(mode == kSelectCells || mode == kSelectCols || mode == kSelectRows)) return;
            c2 = cols - 1;
            r2 = rows - 1;
            drag = false;
        }
    }
    if (!adding) m_selection.ranges->DeleteAll();
    m_selection.ranges->InsertAt(0, new CRange(r1, r2, c1, c2));
    if (col >= 0 && row >= 0) {
        m_selection.cursorCol = col;
        m_selection.cursorRow = row;
    } else {
        m_selection.cursorCol = c1;
        m_selection.cursorRow = r1;
    }
    if (drag) {
        m_drag.dragging = 1;
        m_drag.dragX = (mode == kSelectCells || mode == kSelectCols) ? 1 : 0;
        m_drag.dragY = (mode == kSelectCells || mode == kSelectRows) ? 1 : 0;
        m_drag.startRow = row;
        m_drag.startCol = col;
    }
    Invalidate(0);
}

void CNPGridObject::BeginResize(int32_t col, int32_t row, const platform::Point& point) {
    m_drag.dragging = 1;
    m_drag.startPoint = point;
    m_drag.startCol = col;
    m_drag.startRow = row;
    m_drag.startWidth = GetColWidth(DisplayColToCol(col));
    m_drag.startHeight = GetRowHeight(DisplayRowToRow(row));
}

namespace {

// The new size in whole units of a dragged edge: never below 4 pixels at the scale.
int32_t DraggedSize(int32_t startSize, double scale, int32_t movement) {
    if (scale <= 0.0) scale = 1.0;
    const double pixels = startSize * scale + movement;
    if (pixels < 4.0) return static_cast<int32_t>(4.0 / scale + 0.5);
    return static_cast<int32_t>(pixels / scale + 0.5);
}

}  // namespace

void CNPGridObject::EndResize(const platform::Point& point) {
    const CRange* range = m_selection.ranges->First();
    if (m_drag.kind == kZoneColEdge) {
        const int32_t width = DraggedSize(m_drag.startWidth, m_paint.zoomX, point.x - m_drag.startPoint.x);
        const int32_t col = m_drag.startCol;
        const int32_t mode = m_selection.mode;
        const bool spansRows = range && range->MinRow() == 0 && range->MaxRow() == GetDisplayRowCount() - 1;
        if (mode != kSelectRow && mode != kSelectRows && spansRows && col >= 0 && range->ContainsCol(col)) {
            for (int32_t c = range->MinCol(); c <= range->MaxCol(); ++c) SetColWidth(DisplayColToCol(c), width);
        } else {
            SetColWidth(DisplayColToCol(col), width);
        }
        OnColWidthChanged(DisplayColToCol(col), width);
    } else if (m_drag.kind == kZoneRowEdge) {
        const int32_t height = DraggedSize(m_drag.startHeight, m_paint.zoomY, point.y - m_drag.startPoint.y);
        const int32_t row = m_drag.startRow;
        const int32_t mode = m_selection.mode;
        const bool spansCols = range && range->MinCol() == 0 && range->MaxCol() == GetDisplayColCount() - 1;
        if (mode != kSelectCol && mode != kSelectCols && spansCols && row >= 0 && range->ContainsRow(row)) {
            for (int32_t r = range->MinRow(); r <= range->MaxRow(); ++r) SetRowHeight(DisplayRowToRow(r), height);
        } else {
            SetRowHeight(DisplayRowToRow(row), height);
        }
        OnRowHeightChanged(DisplayRowToRow(row), height);
    }
    m_drag.dragging = 0;
    m_drag.startRow = -1;
    m_drag.startCol = -1;
    m_drag.guideX = -1;
    m_drag.guideY = -1;
    m_drag.startPoint = platform::Point{0, 0};
    m_drag.kind = 0;
    m_drag.startWidth = 0;
    m_drag.startHeight = 0;
    Invalidate(0);
}

int32_t CNPGridObject::TrackDrag(int32_t col, int32_t row, const platform::Point& point, int32_t zone) {
    if (m_drag.kind == kZoneColEdge || m_drag.kind == kZoneRowEdge) {
        MoveResizeGuide(point.x, point.y);
        return m_drag.kind == kZoneColEdge ? 2 : 3;
    }
    if (zone == kZoneCell) {
        DragAutoScrollZone(point.x, point.y);
        ExtendDragSelection(col, row);
    }
    return 1;
}

void CNPGridObject::ExtendDragSelection(int32_t col, int32_t row) {
    if (m_selection.mode == kSelectNone || !m_drag.dragging) return;
    CRange* range = m_selection.ranges->First();
    if (!range) return;
    if (m_drag.dragY && row >= 0 && row != m_drag.startRow) {
        range->m_row2 = row;
        Invalidate(0);
    }
    if (m_drag.dragX && col >= 0 && col != m_drag.startCol) {
        range->m_col2 = col;
        Invalidate(0);
    }
    m_drag.startRow = row;
    m_drag.startCol = col;
}

void CNPGridObject::EndDrag(const platform::Point& point) {
    if (IsResizeKind(m_drag.kind)) {
        EndResize(point);
        return;
    }
    EndSelectionDrag();
    StopAutoScroll();
    m_drag.autoScrollDirection = 0;
    m_drag.kind = 0;
}

void CNPGridObject::EndSelectionDrag() {
    if (m_selection.mode == kSelectNone || !m_drag.dragging) return;
    if (CRange* range = m_selection.ranges->First()) {
        *range = range->Ordered();
        if (range->MinCol() != m_drag.beforeCol1 || range->MaxCol() != m_drag.beforeCol2 ||
            range->MinRow() != m_drag.beforeRow1 || range->MaxRow() != m_drag.beforeRow2) {
            FireSelectChanged();
        }
    }
    if (m_selection.cursorCol != m_drag.beforeCursorCol || m_selection.cursorRow != m_drag.beforeCursorRow) {
        FireCursorChanged();
    }
    m_drag.dragging = 0;
    m_drag.dragX = 0;
    m_drag.dragY = 0;
    m_drag.startRow = -1;
    m_drag.startCol = -1;
}

// ---- Header buttons

namespace {

void ClearByAction(CNPGridObject::CFilter& filter, int32_t action, bool& cleared) {
    if (action == 2 && filter.IsSearchActive()) cleared = filter.ClearSearchFilter(true) != 0 || cleared;
    if (action == 3 && filter.IsFieldActive()) cleared = filter.ClearFieldFilter(true) != 0 || cleared;
    if (action == 4 && filter.IsSortActive()) cleared = filter.ClearSortFilter(true) != 0 || cleared;
}

// 0 two-state sort, 1 three-state sort, 2 clear search, 3 clear field, 4 clear sort; -1 none.
int32_t ActionIndex(const platform::String& text) {
    static constexpr const char16_t* kActions[] = {u"SORT2STATE", u"SORT3STATE", u"CLEARSEARCHFILTER",
                                                   u"CLEARFIELDFILTER", u"CLEARSORTFILTER"};
    for (int32_t i = 0; i < 5; ++i) {
        if (platform::EqualsNoCase(text.view(), kActions[i])) return i;
    }
    return -1;
}

constexpr const char16_t* kActionEventTypes[] = {u"sort", u"sort", u"search", u"field", u"sort"};

}  // namespace

namespace grids::detail {

// Runs a header button's ActionType on the filter behind the header cell (data position).
void RunHeaderButtonAction(CNPGridObject& grid, CNPGridObject::CCellType& type, int32_t col, int32_t row, bool ctrl) {
    CNValue value;
    if (!type.GetProperty(&grid, grid.GetCell(col, row), u"ActionType", value)) return;
    const int32_t action = ActionIndex(value.GetText());
    if (action < 0) return;
    int32_t field = 0;
    CNPGridObject::CFilter* filter = grid.GetHeaderFilter(col, row, field);
    if (!filter) {
        // The corner clears both filters; it has no field to sort.
        if (action < 2) return;
        bool cleared = false;
        ClearByAction(grid.GetRowFilter(), action, cleared);
        ClearByAction(grid.GetColFilter(), action, cleared);
        grid.Invalidate(0);
        grid.FireAfterFilter(kActionEventTypes[action]);
        return;
    }
    const CNPGridObject::CCellInfoBase* info = filter->GetFieldInfo(field);
    if (!info || !info->m_enabledSortFilter) return;
    bool fire = false;
    if (action < 2) {
        const int32_t step =
            action == 0 ? CNPGridObject::CCellInfoBase::kStepTwoState : CNPGridObject::CCellInfoBase::kStepThreeState;
        filter->SetSortFromHeader(field, step, 0, ctrl);
        fire = true;
    } else {
        ClearByAction(*filter, action, fire);
    }
    grid.Invalidate(0);
    if (fire) grid.FireAfterFilter(kActionEventTypes[action]);
}

}  // namespace grids::detail

// ---- Left button

namespace {

// Closes the grid's open in-place editor as a click elsewhere does (the text is committed).
void CloseEditorByClick(CNPGridObject& grid) {
    if (!grid.IsEditing()) return;
    grid.SetEditing(false);
    CNPInPlaceEdit* edit = grid.GetInPlaceEdit();
    if (edit && edit->GetContainer() == static_cast<CEditContainer*>(&grid)) edit->EndEdit();
}

}  // namespace

namespace {

// Whether the point lies on the open drop-down list and inside its rows' rectangle.
bool OnComboList(CNPGridObject::CNPListBoxForCombo& list, int32_t x, int32_t y, bool both) {
    const bool onList = list.HitTest(platform::Point{x, y});
    const bool inRows = InRect(list.GetInnerRect(), x, y);
    return both ? onList && inRows : onList || inRows;
}

}  // namespace

void CNPGridObject::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    if (IsComboListOpen() && !OnComboList(*m_comboList, x, y, false)) {
        ShowComboList(-1, -1, nullptr, platform::Rect{}, false, false);
        return;
    }
    if (IsSheetEmpty() || !InRect(m_innerRect, x, y)) {
        CloseEditorByClick(*this);
        CNPScrollableObject::OnLButtonDown(flags, x, y);
        return;
    }
    int32_t col = 0, row = 0, zone = 0;
    platform::Rect rect;
    if (!HitTestCell(x, y, col, row, zone, rect, m_innerRect, true)) {
        SetGridCursor(1);
        CNPScrollableObject::OnLButtonDown(flags, x, y);
        return;
    }
    m_drag.mouseDownCol = col;
    m_drag.mouseDownRow = row;
    const bool cursorMoves = col != m_selection.cursorCol || row != m_selection.cursorRow;
    BeginMouseAction(col, row, platform::Point{x, y}, zone, rect, flags);
    if (zone == kZoneCell) {
        const int32_t dataCol = DisplayColToCol(col);
        const int32_t dataRow = DisplayRowToRow(row);
        if (CCellType* type = GetEffectiveCellType(dataCol, dataRow)) {
            MeasureContext measure;
            CCellType::EventArgs args = MakeEventArgs(*this, flags, x, y, dataCol, dataRow, rect, measure.Get());
            type->OnLButtonDown(args);
            if (args.handled) Invalidate(0);
        }
        if (cursorMoves) CloseEditorByClick(*this);
        FireGridMouseDown(kButtonLeft, GetCellData(dataCol, dataRow).view(), dataCol, dataRow);
    }
    SetGridCursor(zone == kZoneColEdge ? 2 : zone == kZoneRowEdge ? 3 : 1);
    CNPScrollableObject::OnLButtonDown(flags, x, y);
}

bool CNPGridObject::IsHeldButtonAlive() {
    if (!m_buttonPressed) return false;
    if (GetCell(DisplayColToCol(m_buttonCol), DisplayRowToRow(m_buttonRow)) &&
        IsValidCell(DisplayColToCol(m_buttonCol), DisplayRowToRow(m_buttonRow))) {
        return true;
    }
    ClearHeldButton();
    return false;
}

void CNPGridObject::OnLButtonUp(uint32_t flags, int32_t x, int32_t y) {
    if (IsComboListOpen() && OnComboList(*m_comboList, x, y, true)) {
        ShowComboList(-1, -1, nullptr, platform::Rect{}, false, true);
        return;
    }
    if (IsHeldButtonAlive()) {
        const int32_t dataCol = DisplayColToCol(m_buttonCol);
        const int32_t dataRow = DisplayRowToRow(m_buttonRow);
        if (CCellType* type = GetEffectiveCellType(dataCol, dataRow)) {
            if (IsHeaderPosition(dataCol, dataRow) && type->GetKind() == CCellType::KIND_HEADERBUTTON) {
                grids::detail::RunHeaderButtonAction(*this, *type, dataCol, dataRow,
                                                     (flags & platform::mk::kControl) != 0);
            }
            // The action may have re-sorted the cells: take the type at the position anew.
            type = GetEffectiveCellType(dataCol, dataRow);
            if (type) {
                MeasureContext measure;
                CCellType::EventArgs args =
                    MakeEventArgs(*this, flags, x, y, dataCol, dataRow,
                                  InputCellRect(*this, m_buttonCol, m_buttonRow, m_innerRect), measure.Get());
                type->OnLButtonUp(args);
                if (args.handled) Invalidate(0);
            }
        }
        // The release always ends the hold, also when the type did not, and the drag the
        // press armed.
        ClearHeldButton();
        EndDrag(platform::Point{x, y});
        FireGridMouseUp(kButtonLeft, GetCellData(dataCol, dataRow).view(), dataCol, dataRow);
        return;
    }
    if (!IsSheetEmpty() && !IsHScrollBarPressed() && !IsVScrollBarPressed()) {
        EndDrag(platform::Point{x, y});
        if (InRect(m_innerRect, x, y)) {
            SetGridCursor(m_drag.cursorKind);
            int32_t col = 0, row = 0, zone = 0;
            platform::Rect rect;
            if (HitTestCell(x, y, col, row, zone, rect, m_innerRect, true) && zone == kZoneCell) {
                const int32_t dataCol = DisplayColToCol(col);
                const int32_t dataRow = DisplayRowToRow(row);
                if (CCellType* type = GetEffectiveCellType(dataCol, dataRow)) {
                    MeasureContext measure;
                    CCellType::EventArgs args =
                        MakeEventArgs(*this, flags, x, y, dataCol, dataRow, rect, measure.Get());
                    type->OnLButtonUp(args);
                    if (args.handled) Invalidate(0);
                }
                FireGridMouseUp(kButtonLeft, GetCellData(dataCol, dataRow).view(), dataCol, dataRow);
            }
        } else {
            DestroyCustomCursor();
        }
    }
    CNPScrollableObject::OnLButtonUp(flags, x, y);
}

void CNPGridObject::OnLButtonDblClk(uint32_t flags, int32_t x, int32_t y) {
    if (!IsSheetEmpty()) {
        if (InRect(m_innerRect, x, y)) {
            int32_t col = 0, row = 0, zone = 0;
            platform::Rect rect;
            if (HitTestCell(x, y, col, row, zone, rect, m_innerRect, true)) {
                if (zone == kZoneCell) {
                    const int32_t dataCol = DisplayColToCol(col);
                    const int32_t dataRow = DisplayRowToRow(row);
                    if (CCellType* type = GetEffectiveCellType(dataCol, dataRow)) {
                        MeasureContext measure;
                        CCellType::EventArgs args =
                            MakeEventArgs(*this, flags, x, y, dataCol, dataRow, rect, measure.Get());
                        type->OnLButtonDblClk(args);
                        if (args.handled) Invalidate(0);
                    }
                    FireGridMouseDblClick(kButtonLeft, GetCellData(dataCol, dataRow).view(), dataCol, dataRow);
                }
            } else {
                SetGridCursor(1);
            }
        } else {
            DestroyCustomCursor();
        }
    }
    CNPScrollableObject::OnLButtonDblClk(flags, x, y);
}

// ---- Mouse moves

void CNPGridObject::OnMouseMove(uint32_t flags, int32_t x, int32_t y) {
    if (IsHeldButtonAlive()) {
        const int32_t dataCol = DisplayColToCol(m_buttonCol);
        const int32_t dataRow = DisplayRowToRow(m_buttonRow);
        if (CCellType* type = GetEffectiveCellType(dataCol, dataRow)) {
            const platform::Rect rect = InputCellRect(*this, m_buttonCol, m_buttonRow, m_innerRect);
            bool redraw = false;
            if (auto* button = dynamic_cast<CCellTypeButtonBase*>(type)) {
                // Button kinds let go of a press the mouse has left.
                MeasureContext measure;
                CCellType::EventArgs args = MakeEventArgs(*this, flags, x, y, dataCol, dataRow, rect, measure.Get());
                button->OnPressedMouseMove(args);
                redraw = args.handled;
            } else {
                type->OnMouseMove(rect, flags, x, y, 0, redraw);
            }
            if (redraw) Invalidate(0);
        }
        return;
    }
    if (IsSheetEmpty() || IsHScrollBarPressed() || IsVScrollBarPressed()) {
        CNPScrollableObject::OnMouseMove(flags, x, y);
        return;
    }
    const bool inside = InRect(m_innerRect, x, y);
    int32_t col = 0, row = 0, zone = 0;
    platform::Rect rect;
    const bool hit = inside && HitTestCell(x, y, col, row, zone, rect, m_innerRect, true);
    int32_t kind = 0;
    if (inside) {
        if ((flags & platform::mk::kLButton) && m_drag.dragging) {
            kind = TrackDrag(col, row, platform::Point{x, y}, hit ? zone : 0);
        } else if (flags & platform::mk::kLButton) {
            kind = 1;
        } else {
            kind = !hit ? 1 : zone == kZoneColEdge ? 2 : zone == kZoneRowEdge ? 3 : 1;
        }
    }
    SetGridCursor(kind);
    if (hit && zone == kZoneCell) {
        if (CCellType* type = GetEffectiveCellType(DisplayColToCol(col), DisplayRowToRow(row))) {
            bool redraw = false;
            type->OnMouseMove(rect, flags, x, y, 0, redraw);
            if (redraw) Invalidate(0);
        }
    }
    if (m_trackMouseInOut) {
        int32_t hoverCol = 0, hoverRow = 0, hoverZone = 0;
        platform::Rect hoverRect;
        if (inside && HitTestCell(x, y, hoverCol, hoverRow, hoverZone, hoverRect, m_innerRect, false)) {
            const int32_t dataCol = DisplayColToCol(hoverCol);
            const int32_t dataRow = DisplayRowToRow(hoverRow);
            if (dataCol != m_hoverCol || dataRow != m_hoverRow) {
                if (m_hoverCol != kNoHover && m_hoverRow != kNoHover) FireGridMouseOut(m_hoverCol, m_hoverRow);
                m_hoverCol = dataCol;
                m_hoverRow = dataRow;
                FireGridMouseIn(dataCol, dataRow);
            }
        } else if (m_hoverCol != kNoHover && m_hoverRow != kNoHover) {
            const int32_t oldCol = m_hoverCol;
            const int32_t oldRow = m_hoverRow;
            m_hoverCol = kNoHover;
            m_hoverRow = kNoHover;
            FireGridMouseOut(oldCol, oldRow);
        }
    }
    CNPScrollableObject::OnMouseMove(flags, x, y);
}

void CNPGridObject::OnMouseOut(uint32_t flags, int32_t x, int32_t y) {
    SetGridCursor(0);
    if (m_trackMouseInOut && m_hoverCol != kNoHover && m_hoverRow != kNoHover) {
        const int32_t col = m_hoverCol;
        const int32_t row = m_hoverRow;
        m_hoverCol = kNoHover;
        m_hoverRow = kNoHover;
        FireGridMouseOut(col, row);
    }
    CNPObject::OnMouseOut(flags, x, y);
}

// ---- Right and middle buttons

void CNPGridObject::OtherButtonEvent(int32_t button, int32_t phase, uint32_t flags, int32_t x, int32_t y) {
    if (IsSheetEmpty() || !InRect(m_innerRect, x, y)) return;
    int32_t col = 0, row = 0, zone = 0;
    platform::Rect rect;
    if (!HitTestCell(x, y, col, row, zone, rect, m_innerRect, true)) return;
    const int32_t dataCol = DisplayColToCol(col);
    const int32_t dataRow = DisplayRowToRow(row);
    // Only the right press reaches the cell type, and not on an edge.
    if (button == kButtonRight && phase == 0 && zone == kZoneCell) {
        if (CCellType* type = GetEffectiveCellType(dataCol, dataRow)) {
            MeasureContext measure;
            CCellType::EventArgs args = MakeEventArgs(*this, flags, x, y, dataCol, dataRow, rect, measure.Get());
            type->OnRButtonDown(args);
            if (args.handled) Invalidate(0);
        }
    }
    const platform::String text = GetCellData(dataCol, dataRow);
    if (phase == 0) FireGridMouseDown(button, text.view(), dataCol, dataRow);
    if (phase == 1) FireGridMouseUp(button, text.view(), dataCol, dataRow);
    if (phase == 2) FireGridMouseDblClick(button, text.view(), dataCol, dataRow);
}

void CNPGridObject::OnRButtonDown(uint32_t flags, int32_t x, int32_t y) {
    OtherButtonEvent(kButtonRight, 0, flags, x, y);
    CNPScrollableObject::OnRButtonDown(flags, x, y);
}

void CNPGridObject::OnRButtonUp(uint32_t flags, int32_t x, int32_t y) {
    OtherButtonEvent(kButtonRight, 1, flags, x, y);
    CNPScrollableObject::OnRButtonUp(flags, x, y);
}

void CNPGridObject::OnRButtonDblClk(uint32_t flags, int32_t x, int32_t y) {
    OtherButtonEvent(kButtonRight, 2, flags, x, y);
    CNPScrollableObject::OnRButtonDblClk(flags, x, y);
}

void CNPGridObject::OnMButtonDown(uint32_t flags, int32_t x, int32_t y) {
    OtherButtonEvent(kButtonMiddle, 0, flags, x, y);
    CNPScrollableObject::OnMButtonDown(flags, x, y);
}

void CNPGridObject::OnMButtonUp(uint32_t flags, int32_t x, int32_t y) {
    OtherButtonEvent(kButtonMiddle, 1, flags, x, y);
    CNPScrollableObject::OnMButtonUp(flags, x, y);
}

void CNPGridObject::OnMButtonDblClk(uint32_t flags, int32_t x, int32_t y) {
    OtherButtonEvent(kButtonMiddle, 2, flags, x, y);
    CNPScrollableObject::OnMButtonDblClk(flags, x, y);
}
