// CNPGridObject's painting: the frame and bars, the geometry of the paint that input reads
// back, the cells with their fill overrides and grid lines, merged blocks, border, selection
// frame and resize guide, and the cell and range rectangles from that geometry.
// Not here: the cells' own drawing (celltypes/) or input.
#include "grids/grid_object.h"

#include <algorithm>
#include <array>

#include "controls/control_drawing.h"
#include "controls/in_place_edit.h"
#include "grids/cell_store.h"
#include "grids/celltypes/cell_type.h"
#include "grids/filters/filter.h"
#include "grids/grid_ranges.h"
#include "platform/device_context.h"

namespace {

using controls::Edge;

constexpr int32_t kBorderFlat = 0;
constexpr int32_t kSelectFill = 1;
constexpr int32_t kSelectBorder = 2;
constexpr int32_t kSelectBoth = 3;

// A last line sticking out by more than this is not fully visible.
constexpr double kFullyVisibleSlack = 3.0;

// What a "SelectHeaderType" highlights: row-header cells, column-header cells, by the
// selection (else by the cursor), and only the outermost header line.
struct HeaderHighlight {
    bool rowHeaders;
    bool colHeaders;
    bool bySelection;
    bool outermost;
};
constexpr std::array<HeaderHighlight, 13> kHeaderHighlights{{
    {false, false, false, false},  // NONE
    {true, true, false, false},    // FILLCELL
    {true, false, false, false},   // FILLROW
    {false, true, false, false},   // FILLCOL
    {true, true, true, false},     // FILLCELLS
    {true, false, true, false},    // FILLROWS
    {false, true, true, false},    // FILLCOLS
    {true, true, false, true},     // FILLOUTERCELL
    {true, false, false, true},    // FILLOUTERROW
    {false, true, false, true},    // FILLOUTERCOL
    {true, true, true, true},      // FILLOUTERCELLS
    {true, false, true, true},     // FILLOUTERROWS
    {false, true, true, true},     // FILLOUTERCOLS
}};

void Line(platform::DeviceContext& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

platform::Rect Offset(const platform::Rect& r, int32_t dx, int32_t dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace

// ---- Geometry helpers

int32_t CNPGridObject::ViewColToDataCol(int32_t viewCol) const { return DisplayColToCol(ViewColToDisplayCol(viewCol)); }

int32_t CNPGridObject::ViewRowToDataRow(int32_t viewRow) const { return DisplayRowToRow(ViewRowToDisplayRow(viewRow)); }

void CNPGridObject::GetCellRect(int32_t displayCol, int32_t displayRow, platform::Rect& rect, int32_t originX,
                                int32_t originY) const {
    GetRangeRect(displayCol, displayRow, displayCol, displayRow, rect, originX, originY);
}

void CNPGridObject::GetRangeRect(int32_t col1, int32_t row1, int32_t col2, int32_t row2, platform::Rect& rect,
                                 int32_t originX, int32_t originY) const {
    const double zx = m_paint.zoomX;
    const double zy = m_paint.zoomY;
    const auto height = [&](int32_t displayRow) { return GetRowHeight(DisplayRowToRow(displayRow)) * zy; };
    const auto width = [&](int32_t displayCol) { return GetColWidth(DisplayColToCol(displayCol)) * zx; };
    double y = originY + m_paint.headerHeight;
    for (int32_t r = m_paint.topRow; r < row1; ++r) y += height(r);
    for (int32_t r = row1; r < m_paint.topRow; ++r) y -= height(r);
    double x = originX + m_paint.headerWidth;
    for (int32_t c = m_paint.leftCol; c < col1; ++c) x += width(c);
    for (int32_t c = col1; c < m_paint.leftCol; ++c) x -= width(c);
    double bottom = y;
    for (int32_t r = row1; r <= row2; ++r) bottom += height(r);
    double right = x;
    for (int32_t c = col1; c <= col2; ++c) right += width(c);
    rect = {Edge(x), Edge(y), Edge(right), Edge(bottom)};
}

int32_t CNPGridObject::GetMergedDrawRange(int32_t col, int32_t row, int32_t& col1, int32_t& row1, int32_t& col2,
                                          int32_t& row2) {
    col1 = col2 = col;
    row1 = row2 = row;
    const CCell* cell = GetCell(col, row);
    if (!cell || !cell->GetMerge()) return 2;
    GetMergeRange(col, row, col1, row1, col2, row2);
    const CCell* first = GetCell(col1, row1);
    MERGE* stamp = first ? first->GetMerge() : nullptr;
    // A block without its first cell has nobody to carry the stamp: paint it as a plain cell.
    if (!stamp) {
        col1 = col2 = col;
        row1 = row2 = row;
        return 2;
    }
    if (stamp->paintStamp == m_paint.paintPass) return 1;
    const bool atFirst = col == col1 && row == row1;
    const bool atLeftCol = col != col1 && col == DisplayColToCol(m_paint.leftCol);
    const bool atTopRow = col == col1 && row != row1 && row == DisplayRowToRow(m_paint.topRow);
    if (!atFirst && !atLeftCol && !atTopRow) return 1;
    stamp->paintStamp = m_paint.paintPass;
    return 3;
}

// ---- Draw

void CNPGridObject::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (!dc) return;
    const PROPERTY& p = m_prop;
    const bool print = m_paint.printMode != 0;
    m_paint.origin = {viewRect.left, viewRect.top};

    const platform::Rect rect = controls::DrawBackgroundAndBorder(
        *dc, viewRect, zoomX, zoomY, true, p.Border, controls::CNFill{p.Fill, p.FillColor, p.FillKind, p.HatchStyle});
    if (m_rowFilter->IsDirty()) m_rowFilter->Refresh();
    if (m_colFilter->IsDirty()) m_colFilter->Refresh();

    // Sizes over every line, unfiltered.
    m_paint.zoomX = zoomX;
    m_paint.zoomY = zoomY;
    m_paint.headerHeight = m_paint.dataHeight = 0.0;
    for (int32_t r = -m_headerRows, rows = GetRowCount(); r < rows; ++r) {
        const CCellRowInfo* info = GetRowInfo(r);
        (r < 0 ? m_paint.headerHeight : m_paint.dataHeight) += info ? info->m_size * zoomY : 0.0;
    }
    m_paint.headerWidth = m_paint.dataWidth = 0.0;
    for (int32_t c = -m_headerCols, cols = GetColCount(); c < cols; ++c) {
        const CCellColInfo* info = GetColInfo(c);
        (c < 0 ? m_paint.headerWidth : m_paint.dataWidth) += info ? info->m_size * zoomX : 0.0;
    }

    UpdateScrollBars(rect, zoomX, zoomY, p.HorizontalScroll && !print, p.VerticalScroll && !print);
    CNPScrollableObject::Draw(dc, rect, zoomX, zoomY);

    platform::Rect area = m_innerRect;
    if (p.Border.border && p.Border.borderStyle.GetValue() == kBorderFlat) {
        // The cells reach onto the flat border's line.
        area.left -= 1;
        area.top -= 1;
    }

    // The painted lines and how many of them are whole.
    ColAtX(area.right - area.left, zoomX, m_paint.shownCols, m_paint.paintedWidth);
    RowAtY(area.bottom - area.top, zoomY, m_paint.shownRows, m_paint.paintedHeight);
    const auto full = [](int32_t count, int32_t headers, double painted, int32_t extent) {
        int32_t n = count - headers;
        if (painted - extent > kFullyVisibleSlack && count > 1) --n;
        return std::max(n, 0);
    };
    m_paint.fullCols = full(m_paint.shownCols, m_headerCols, m_paint.paintedWidth, area.right - area.left);
    m_paint.fullRows = full(m_paint.shownRows, m_headerRows, m_paint.paintedHeight, area.bottom - area.top);
    m_paint.colWidths.assign(static_cast<size_t>(m_paint.shownCols), 0.0);
    for (int32_t c = 0; c < m_paint.shownCols; ++c) {
        const CCellColInfo* info = GetColInfoAtView(c);
        m_paint.colWidths[static_cast<size_t>(c)] = info ? info->m_size * zoomX : 0.0;
    }
    m_paint.rowHeights.assign(static_cast<size_t>(m_paint.shownRows), 0.0);
    for (int32_t r = 0; r < m_paint.shownRows; ++r) {
        const CCellRowInfo* info = GetRowInfoAtView(r);
        m_paint.rowHeights[static_cast<size_t>(r)] = info ? info->m_size * zoomY : 0.0;
    }

    const platform::Pen gridPen{platform::PenStyle::Solid, 1, p.Border.borderColor.GetColor()};
    // Never 0, so a block stamped 0 (never painted) is always painted.
    if (++m_paint.paintPass == 0) m_paint.paintPass = 1;

    if (print) {
        DrawCells(dc, platform::Rect{}, zoomX, zoomY, false, gridPen);
        return;
    }
    const bool showSelection = p.SelectHold || (GetState() & kStateFocusIn) != 0;
    dc->Save();
    dc->IntersectClipRect(area);
    DrawCells(dc, area, zoomX, zoomY, showSelection, gridPen);
    DrawOverlay(dc, area, zoomX, zoomY, gridPen);
    dc->Restore();
    DrawBorder(dc, area, gridPen);
    if (showSelection) DrawSelection(dc, area, zoomX, zoomY);
    DrawResizeGuide(dc, area);
}

// ---- Cells

void CNPGridObject::DrawCells(platform::DeviceContext* dc, const platform::Rect& area, double zoomX, double zoomY,
                              bool showSelection, const platform::Pen& gridPen) {
    if (!dc) return;
    const PROPERTY& p = m_prop;
    const platform::Pen previousPen = dc->SelectPen(gridPen);
    const int32_t shownCols = m_paint.shownCols;
    const int32_t shownRows = m_paint.shownRows;
    const int32_t marginCol = p.MarginCol;
    const int32_t marginRow = p.MarginRow;
    const bool withMargin = marginCol != 0 || marginRow != 0;
    const int32_t frozenLeft = area.left + Edge(m_paint.headerWidth);
    const int32_t frozenTop = area.top + Edge(m_paint.headerHeight);
    bool blinkPresent = false;

    const auto colWidth = [&](int32_t col) {
        const CCellColInfo* info = GetColInfo(col);
        return info ? info->m_size * zoomX : 0.0;
    };
    const auto rowHeight = [&](int32_t row) {
        const CCellRowInfo* info = GetRowInfo(row);
        return info ? info->m_size * zoomY : 0.0;
    };
    const auto inSelection = [&](int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
        for (const CRange* range : *m_selection.ranges) {
            if (range && range->MinCol() >= 0 && range->MinRow() >= 0 && range->Overlaps(c1, r1, c2, r2)) return true;
        }
        return false;
    };

    double x = 0.0;
    for (int32_t c = 0; c < shownCols; ++c) {
        const int32_t displayCol = ViewColToDisplayCol(c);
        const int32_t dataCol = DisplayColToCol(displayCol);
        const double w = colWidth(dataCol);
        double y = 0.0;
        for (int32_t r = 0; r < shownRows; ++r) {
            const int32_t displayRow = ViewRowToDisplayRow(r);
            const int32_t dataRow = DisplayRowToRow(displayRow);
            const double h = rowHeight(dataRow);
            int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
            const int32_t kind = GetMergedDrawRange(dataCol, dataRow, c1, r1, c2, r2);
            if (kind == 1) {
                y += h;
                continue;
            }

            platform::Rect outer;
            platform::Rect clip;
            bool clipped = false;
            int32_t lastViewCol = c;
            int32_t lastViewRow = r;
            if (kind == 2) {
                outer = Offset({Edge(x), Edge(y), Edge(x + w), Edge(y + h)}, area.left, area.top);
            } else {
                double hiddenW = 0.0, hiddenH = 0.0, blockW = 0.0, blockH = 0.0;
                const int32_t leftData = DisplayColToCol(m_paint.leftCol);
                const int32_t topData = DisplayRowToRow(m_paint.topRow);
                for (int32_t k = c1; k <= c2; ++k) {
                    blockW += colWidth(k);
                    if (k >= 0 && k < leftData) hiddenW += colWidth(k);
                }
                for (int32_t k = r1; k <= r2; ++k) {
                    blockH += rowHeight(k);
                    if (k >= 0 && k < topData) hiddenH += rowHeight(k);
                }
                const double left = x - hiddenW;
                const double top = y - hiddenH;
                outer = Offset({Edge(left), Edge(top), Edge(left + blockW), Edge(top + blockH)}, area.left, area.top);
                lastViewCol = c + (c2 - dataCol);
                lastViewRow = r + (r2 - dataRow);
                if (c1 > 0 && r1 > 0) {
                    const bool inside = outer.left >= frozenLeft && outer.top >= frozenTop &&
                                        outer.right <= area.right && outer.bottom <= area.bottom;
                    if (!inside) {
                        clip = {std::max(outer.left, frozenLeft) + marginCol,
                                std::max(outer.top, frozenTop) + marginRow,
                                outer.right > area.right ? area.right : outer.right - marginCol,
                                outer.bottom > area.bottom ? area.bottom : outer.bottom - marginRow};
                        clipped = true;
                    }
                } else if (hiddenW > 0.0 || hiddenH > 0.0) {
                    clip = outer;
                    if (hiddenW > 0.0) clip.left = frozenLeft + marginCol;
                    if (hiddenH > 0.0) clip.top = frozenTop + marginRow;
                    clipped = true;
                }
            }

            CCellType* type = GetEffectiveCellType(c1, r1);
            CCell* cell = GetCell(c1, r1);
            const bool edited = m_editing && c1 == m_editCol && r1 == m_editRow;
            const int32_t posCol = kind == 3 ? c1 : displayCol;
            const int32_t posRow = kind == 3 ? r1 : displayRow;

            // The fill override: the first rule that applies.
            bool overrideFill = false;
            uint32_t overrideColor = CNThemeColor::kNoColor;
            const auto use = [&](const CNThemeColor& color) {
                overrideFill = true;
                overrideColor = color.GetColor();
            };
            if (m_blinking && m_blinkPhase && type && type->m_blinkFill) {
                use(type->m_blinkFillColor);
            } else if (edited || !showSelection) {
            } else if (displayCol >= 0 && displayRow >= 0) {
                if (p.SelectType == kSelectFill || p.SelectType == kSelectBoth) {
                    const bool selected =
                        kind == 3 ? inSelection(c1, r1, c2, r2) : IsSelectedCell(displayCol, displayRow);
                    if (selected) {
                        const bool atCursor = posCol == m_selection.cursorCol && posRow == m_selection.cursorRow;
                        use(atCursor ? p.CursorFillColor : p.SelectFillColor);
                    }
                }
            } else if (displayCol < 0 && displayRow < 0) {
            } else if (type && type->AllowsHeaderHighlight() && p.SelectHeaderType > 0 &&
                       p.SelectHeaderType < static_cast<int32_t>(kHeaderHighlights.size())) {
                const HeaderHighlight& rule = kHeaderHighlights[static_cast<size_t>(p.SelectHeaderType)];
                bool lit = false;
                if (displayCol < 0) {  // a row header beside a data row
                    lit = rule.rowHeaders && (!rule.outermost || displayCol == -m_headerCols) &&
                          (rule.bySelection ? IsSelectedRow(displayRow) : displayRow == m_selection.cursorRow);
                } else {  // a column header over a data column
                    lit = rule.colHeaders && (!rule.outermost || displayRow == -m_headerRows) &&
                          (rule.bySelection ? IsSelectedCol(displayCol) : displayCol == m_selection.cursorCol);
                }
                if (lit) use(p.SelectHeaderFillColor);
            }
            if (type && type->m_blinkFill) blinkPresent = true;

            platform::Rect inner = outer;
            if (marginCol > 0) {
                inner.left += marginCol;
                inner.right -= marginCol;
            }
            if (marginRow > 0) {
                inner.top += marginRow;
                inner.bottom -= marginRow;
            }

            if (clipped) {
                dc->Save();
                dc->IntersectClipRect(clip);
            }
            if (type) {
                CCellType::DrawArgs args;
                args.grid = this;
                args.dc = dc;
                args.rect = inner;
                args.scaleX = zoomX;
                args.scaleY = zoomY;
                args.col = c1;
                args.row = r1;
                args.cell = cell;
                args.font = &p.TextFont;
                args.overrideFill = overrideFill;
                args.overrideColor = overrideColor;
                args.editing = edited;
                type->Draw(args);
                // A cell type may have chosen its own pen.
                dc->SelectPen(gridPen);
            }

            if (p.Grid) {
                const bool headerCol = displayCol < 0;
                const bool headerRow = displayRow < 0;
                const bool horizontalLines = headerCol ? p.GridHeaderX : p.GridCellX;
                const bool verticalLines = headerRow ? p.GridHeaderY : p.GridCellY;
                const bool firstRow = r == 0;
                const bool lastRow = lastViewRow >= shownRows - 1;
                const bool firstCol = c == 0;
                const bool lastCol = lastViewCol >= shownCols - 1;
                const uint8_t lines = cell ? cell->GetLines() : CCell::kDefaultLines;
                if (!withMargin) {
                    if (firstRow && p.GridBorderX) Line(*dc, outer.left, outer.top, outer.right, outer.top);
                    if (lastRow ? p.GridBorderX
                                : horizontalLines && (!cell || (lines & (CCell::kBottom1 | CCell::kBottom2)))) {
                        Line(*dc, outer.left, outer.bottom - 1, outer.right, outer.bottom - 1);
                    }
                    if (firstCol && p.GridBorderY) Line(*dc, outer.left, outer.top, outer.left, outer.bottom);
                    if (lastCol ? p.GridBorderY
                                : verticalLines && (!cell || (lines & (CCell::kRight1 | CCell::kRight2)))) {
                        Line(*dc, outer.right - 1, outer.top, outer.right - 1, outer.bottom);
                    }
                } else {
                    // Per edge: the outer code on the first or last line with the border lines
                    // on, else the inset code (replaced by the cell's own bits of that edge).
                    const auto code = [&](bool edgeLine, bool border, uint8_t outerCode, bool inset,
                                          uint8_t insetCode) -> int32_t {
                        if (edgeLine && border) return outerCode;
                        if (!inset) return 0;
                        return cell ? (lines & (insetCode | outerCode)) : insetCode;
                    };
                    const auto pick = [&](int32_t value, uint8_t insetCode,
                                          uint8_t outerCode) -> const platform::Rect* {
                        if (value == insetCode) return &inner;
                        if (value == outerCode) return &outer;
                        return nullptr;
                    };
                    if (const platform::Rect* e =
                            pick(code(firstRow, p.GridBorderX, CCell::kTop2, horizontalLines, CCell::kTop1),
                                 CCell::kTop1, CCell::kTop2)) {
                        Line(*dc, e->left, e->top, e->right, e->top);
                    }
                    if (const platform::Rect* e =
                            pick(code(lastRow, p.GridBorderX, CCell::kBottom2, horizontalLines, CCell::kBottom1),
                                 CCell::kBottom1, CCell::kBottom2)) {
                        Line(*dc, e->left, e->bottom - 1, e->right, e->bottom - 1);
                    }
                    if (const platform::Rect* e =
                            pick(code(firstCol, p.GridBorderY, CCell::kLeft2, verticalLines, CCell::kLeft1),
                                 CCell::kLeft1, CCell::kLeft2)) {
                        Line(*dc, e->left, e->top, e->left, e->bottom);
                    }
                    if (const platform::Rect* e =
                            pick(code(lastCol, p.GridBorderY, CCell::kRight2, verticalLines, CCell::kRight1),
                                 CCell::kRight1, CCell::kRight2)) {
                        Line(*dc, e->right - 1, e->top, e->right - 1, e->bottom);
                    }
                }
            }
            if (clipped) dc->Restore();

            if (edited && type) {
                // The open editor follows its cell through scrolling and zooming.
                if (CNPInPlaceEdit* edit = GetInPlaceEdit()) {
                    platform::Rect er = type->GetEditRect(inner);
                    er = {er.left + 2, er.top + 2, er.right - 2, er.bottom - 2};
                    const platform::Rect& now = edit->GetRect();
                    if (er.left != now.left || er.top != now.top || er.right != now.right || er.bottom != now.bottom) {
                        const int32_t lineHeight = controls::GetLineHeight(*dc, p.TextFont, er, zoomX, zoomY);
                        edit->MoveOver(er.left, er.top, er.right, er.bottom, lineHeight,
                                       controls::GetScaledLogFont(p.TextFont, zoomX, zoomY));
                    }
                }
            }
            y += h;
        }
        x += w;
    }
    dc->SelectPen(previousPen);
    m_blinking = blinkPresent ? 1 : 0;
}

void CNPGridObject::DrawOverlay(platform::DeviceContext* /*dc*/, const platform::Rect& /*area*/, double /*zoomX*/,
                                double /*zoomY*/, const platform::Pen& /*gridPen*/) {}

// ---- Border, selection, guide

void CNPGridObject::DrawBorder(platform::DeviceContext* dc, const platform::Rect& area, const platform::Pen& pen) {
    const PROPERTY& p = m_prop;
    if (!dc || !p.Border.border || p.Border.borderStyle.GetValue() != kBorderFlat) return;
    const platform::Pen previous = dc->SelectPen(pen);
    dc->MoveTo(area.left, area.bottom);
    dc->LineTo(area.left, area.top);
    dc->LineTo(area.right, area.top);
    // The edges beside a scroll bar are the bar's.
    if (!p.VerticalScroll) dc->LineTo(area.right, area.bottom);
    if (!p.HorizontalScroll) Line(*dc, area.left, area.bottom, area.right, area.bottom);
    dc->SelectPen(previous);
}

void CNPGridObject::DrawSelection(platform::DeviceContext* dc, const platform::Rect& area, double zoomX, double zoomY) {
    const PROPERTY& p = m_prop;
    if (!dc || (p.SelectType != kSelectBorder && p.SelectType != kSelectBoth)) return;
    if (GetRowCount() <= 0 || GetColCount() <= 0) return;
    const int32_t c1 = GetSelectedFirstCol(), c2 = GetSelectedLastCol();
    const int32_t r1 = GetSelectedFirstRow(), r2 = GetSelectedLastRow();
    const int32_t leftCol = m_paint.leftCol, topRow = m_paint.topRow;
    if ((c1 < leftCol && c2 < leftCol) || (r1 < topRow && r2 < topRow)) return;

    platform::Rect a, b;
    GetCellRect(c1, r1, a, area.left, area.top);
    GetCellRect(c2, r2, b, area.left, area.top);
    platform::Rect frame{a.left, a.top, b.right, b.bottom};
    if (frame.right <= frame.left || frame.bottom <= frame.top) return;
    if (p.MarginCol > 0) {
        frame.left += p.MarginCol;
        frame.right -= p.MarginCol;
    }
    if (p.MarginRow > 0) {
        frame.top += p.MarginRow;
        frame.bottom -= p.MarginRow;
    }

    const int32_t width = std::max(1, Edge(std::min(zoomX, zoomY) * p.SelectBorderWidth));
    int32_t left = c1 < leftCol ? area.left + Edge(m_paint.headerWidth) : frame.left;
    const int32_t top = r1 < topRow ? area.top + Edge(m_paint.headerHeight) : frame.top;
    int32_t right = std::min(frame.right, area.right);
    const int32_t bottom = std::min(frame.bottom, area.bottom);
    if (width > 1) {
        left += 1 - width / 2;
        right += width / 2 - 1;
    }
    const platform::Pen previous = dc->SelectPen({platform::PenStyle::Solid, width, p.SelectBorderColor.GetColor()});
    const bool topInside = top < area.bottom;
    const bool leftInside = left < area.right;
    if (r1 >= topRow && topInside && leftInside) Line(*dc, left, top, right, top);
    if (frame.right <= area.right && topInside) Line(*dc, right, top, right, bottom);
    if (frame.bottom <= area.bottom && leftInside) Line(*dc, right, bottom, left, bottom);
    if (c1 >= leftCol && topInside && leftInside) Line(*dc, left, bottom, left, top);
    dc->SelectPen(previous);
}

void CNPGridObject::DrawResizeGuide(platform::DeviceContext* dc, const platform::Rect& area) {
    if (!dc || (m_drag.guideX <= 0 && m_drag.guideY <= 0)) return;
    const platform::Pen previousPen = dc->SelectPen({platform::PenStyle::Dot, 1, 0x000000});
    const platform::BackgroundMode previousMode = dc->SetBkMode(platform::BackgroundMode::Transparent);
    if (m_drag.guideX > 0) Line(*dc, m_drag.guideX, area.top, m_drag.guideX, area.bottom);
    if (m_drag.guideY > 0) Line(*dc, area.left, m_drag.guideY, area.right, m_drag.guideY);
    dc->SetBkMode(previousMode);
    dc->SelectPen(previousPen);
}

// ---- Scroll bars

void CNPGridObject::UpdateScrollBars(const platform::Rect& rect, double zoomX, double zoomY, bool showHorizontal,
                                     bool showVertical) {
    ShowHScrollBar(showHorizontal);
    ShowVScrollBar(showVertical);
    const int32_t thickness = GetScrollBarWidth(rect, zoomX, zoomY);
    const int32_t availWidth = Edge(rect.right - rect.left - m_paint.headerWidth - (showVertical ? thickness : 0));
    const int32_t availHeight = Edge(rect.bottom - rect.top - m_paint.headerHeight - (showHorizontal ? thickness : 0));

    // One bar: n shown data lines, the room for them, the size of all data lines, the scroll
    // position, whether it may scroll to the last line alone, and the lines' drawn sizes.
    const auto update = [](CNPScrollControl* bar, int32_t n, int32_t avail, int32_t otherAvail, double dataSize,
                           int32_t position, bool toLast, double zoom, auto&& sizeOf) {
        if (!bar) return;
        const bool enable = (n > 0 && avail > 0 && avail < dataSize && otherAvail > 0) || position > 0;
        if (!enable) {
            bar->SetEnabled(false);
            return;
        }
        int32_t trailing = 1;
        if (!toLast) {
            trailing = 0;
            int32_t room = avail;
            for (int32_t i = n - 1; i >= 0; --i) {
                room -= Edge(sizeOf(i) * zoom);
                if (room <= 5.0 * zoom) break;
                ++trailing;
            }
            trailing = std::max(trailing, 1);
        }
        CNPScrollControl::RANGE range;
        range.Min = 0;
        range.Max = static_cast<float>(n - trailing);
        range.PageSize = dataSize > 0.0 ? avail / dataSize : 0.0;
        range.LargeChange = 10;
        range.SmallChange = 1;
        bar->SetRangeAndPage(range);
        bar->SetEnabled(true);
        bar->SetValue(position);
    };
    const int32_t last = m_prop.ScrollToLast;
    update(m_hScrollBar, GetDisplayColCount(), availWidth, availHeight, m_paint.dataWidth, m_paint.leftCol,
           last == 1 || last == 2, zoomX, [this](int32_t i) {
               const CCellColInfo* info = GetColInfo(DisplayColToCol(i));
               return info ? info->m_size : 0.0;
           });
    update(m_vScrollBar, GetDisplayRowCount(), availHeight, availWidth, m_paint.dataHeight, m_paint.topRow,
           last == 1 || last == 3, zoomY, [this](int32_t i) {
               const CCellRowInfo* info = GetRowInfo(DisplayRowToRow(i));
               return info ? info->m_size : 0.0;
           });
}
