// CNPGridObject: the spreadsheet-like panel control that every grid derives (grid control,
// time grids, alarm and report grids): cell store, records, cell types, ranges, filters.
// The nested record, cell-type and filter classes are declared here and defined in their own
// headers (cell_store.h, grid_ranges.h, celltypes/, filters/). Not here: any registered grid class.
// Coordinates: data rows and columns count from 0, header ones are negative (-H .. -1).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "controls/edit_container.h"
#include "controls/scroll_scrollable_object.h"
#include "core/value.h"
#include "objects/border.h"
#include "objects/style_font.h"
#include "objects/theme_color.h"
#include "platform/draw_types.h"
#include "platform/file_time.h"
#include "platform/string.h"
#include "util/datetime_table_ops.h"

namespace platform {
struct Pen;
}

class CNPGridObject : public CNPScrollableObject, public CEditContainer {
public:
    // Cell store and records (cell_store.h).
    class CCell;
    class CCellNormal;
    class CCellHeader;
    class CCellInfoBase;
    class CCellRowInfo;
    class CCellColInfo;
    class CCellTotalInfo;
    class CSheet;
    class CSheetVector;
    // Ranges and selection (grid_ranges.h).
    class CRange;
    class CRanges;
    // Cell types (celltypes/).
    class CCellType;
    class CCellTypeLabel;
    class CCellTypeHeader;
    class CCellTypeEdit;
    class CCellTypeMultilineEdit;
    class CCellTypeCombo;
    class CCellTypeMeter;
    class CCellTypeLamp;
    class CCellTypeSwitch;
    class CCellTypeButtonBase;
    class CCellTypeButton;
    class CCellTypeSideButton;
    class CCellTypeImage;
    class CCellTypeHeaderButton;
    class CCellTypeHeaderFilter;
    class CNPListBoxForCombo;
    // Row and column filters (filters/).
    class CFilter;
    class CFilterRow;
    class CFilterCol;

    // The merge record every cell of a merged block owns: deltas to the block's top-left cell,
    // its size and the paint pass that last drew it.
    struct MERGE {
        int32_t colDelta = 0;
        int32_t rowDelta = 0;
        int32_t cols = 1;
        int32_t rows = 1;
        uint16_t paintStamp = 0;
    };

    // Selection modes ("SelectArea").
    static constexpr int32_t kSelectNone = 0;
    static constexpr int32_t kSelectCell = 1;
    static constexpr int32_t kSelectCells = 2;
    static constexpr int32_t kSelectCol = 3;
    static constexpr int32_t kSelectCols = 4;
    static constexpr int32_t kSelectRow = 5;
    static constexpr int32_t kSelectRows = 6;

    // Targets of the by-target operations.
    static constexpr int32_t kTargetCommon = 0;
    static constexpr int32_t kTargetCommonCol = 1;
    static constexpr int32_t kTargetCommonRow = 2;
    static constexpr int32_t kTargetCell = 3;
    static constexpr int32_t kTargetAll = 4;
    static constexpr int32_t kTargetRow = 5;
    static constexpr int32_t kTargetCol = 6;
    static constexpr int32_t kTargetRange = 7;

    // The hovered cell when none is.
    static constexpr int32_t kNoHover = INT32_MIN;

    static constexpr int32_t kEventCount = 30;
    static constexpr int32_t kPropertyCount = 97;

    // The grid's own property record; defaults by InitDefaultProperties.
    struct PROPERTY {
        PROPERTY();

        CNBorder Border;
        int32_t Fill = 1;
        CNThemeColor FillColor;
        int32_t FillKind = 0;  // 0 solid, 2 hatched
        int32_t HatchStyle = 0;
        int32_t SelectMultiple = 0;
        int32_t SelectType = 1;  // FILL
        CNThemeColor SelectFillColor;
        CNThemeColor CursorFillColor;
        CNThemeColor SelectBorderColor;
        int32_t SelectHold = 1;
        int32_t SelectHeaderType = 0;
        CNThemeColor SelectHeaderFillColor;
        int32_t SelectBorderWidth = 3;
        int32_t DragAutoScroll = 1;
        int32_t HorizontalScroll = 1;
        int32_t VerticalScroll = 1;
        int32_t ScrollToLast = 0;
        int32_t Grid = 1;
        int32_t GridBorderX = 1;
        int32_t GridBorderY = 1;
        int32_t GridCellX = 1;
        int32_t GridCellY = 1;
        int32_t GridHeaderX = 1;
        int32_t GridHeaderY = 1;
        int32_t ResizeCol = 1;
        int32_t ResizeRow = 1;
        int32_t ResizeArea = 1;  // HEADER
        CNFont TextFont;
        int32_t EnableDelKey = 1;
        int32_t EnablePasteKey = 1;
        int32_t EnableCutKey = 1;
        int32_t EditCursorPosOnEnter = 3;  // choice index + 1
        int32_t EditCursorPosOnDblClk = 1;
        int32_t MarginCol = 0;
        int32_t MarginRow = 0;
        int32_t TextPaddingLeft = 2;
        int32_t TextPaddingRight = 2;
        CNThemeColor HeaderFillColor;
        CNThemeColor HeaderColFillColor;
        CNThemeColor HeaderRowFillColor;
        CNThemeColor HeaderTextColor;
        CNThemeColor HeaderColTextColor;
        CNThemeColor HeaderRowTextColor;
    };

    // The selection: mode, cursor and ranges (the first range is the current one).
    struct CSelection {
        CSelection();
        ~CSelection();
        int32_t mode = kSelectCells;
        int32_t cursorCol = -1;
        int32_t cursorRow = -1;
        std::unique_ptr<CRanges> ranges;
    };

    // What the last drawing found; drawing, input and keyboard paging read it.
    struct PAINTSTATE {
        double zoomX = 1.0;
        double zoomY = 1.0;
        int32_t topRow = 0;    // first data row shown
        int32_t leftCol = 0;   // first data column shown
        int32_t fullRows = 0;  // fully visible data rows
        int32_t fullCols = 0;
        int32_t shownRows = 0;  // painted rows, header ones included, a partly shown last one counted
        int32_t shownCols = 0;
        double headerHeight = 0.0;
        double headerWidth = 0.0;
        double dataHeight = 0.0;
        double dataWidth = 0.0;
        double paintedWidth = 0.0;
        double paintedHeight = 0.0;
        std::vector<double> colWidths;   // drawn width of each shown column, display order
        std::vector<double> rowHeights;  // drawn height of each shown row, display order
        platform::Point origin;          // the grid rectangle's origin in view pixels
        uint16_t paintPass = 1;
        int32_t printMode = 0;
    };

    // Mouse dragging, resizing, cursor and auto-scroll state.
    struct DRAGSTATE {
        int32_t dragging = 0;
        int32_t dragX = 0;
        int32_t dragY = 0;
        int32_t startRow = -1;
        int32_t startCol = -1;
        int32_t kind = 0;  // 1 cell, 32 column edge, 64 row edge
        platform::Point startPoint;
        int32_t startWidth = 0;
        int32_t startHeight = 0;
        int32_t beforeRow1 = -1, beforeRow2 = -1, beforeCol1 = -1, beforeCol2 = -1;
        int32_t beforeCursorCol = -1, beforeCursorRow = -1;
        int32_t autoScrollDirection = 0;
        int32_t autoScrollTimer = 0;
        int32_t autoScrollRunning = 0;
        int32_t cursorKind = 0;
        int32_t guideX = -1;
        int32_t guideY = -1;
        int32_t mouseDownCol = -1;
        int32_t mouseDownRow = -1;
    };

    // ---- Construction.
    // A 1 x 1 store holding the total record with a label type, no header lines, the filters,
    // the combo list, default properties, selection CELLS, cursor (-1, -1), nothing hovered.
    CNPGridObject();

    void Destroy() override { delete this; }

    // Builds the record with its defaults (the static default record too).
    static void InitDefaultProperties(PROPERTY& prop);
    // The process-wide default record that answers default-mode queries.
    static const PROPERTY& DefaultGridProperty();

    // ---- Object tables and overrides.
    int32_t GetEventCount() override;
    const EVENTINFO* GetEventTable() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // "BorderStyle" (exact): the border style's value; 0 for any other name.
    int32_t GetStyleValue(std::u16string_view name) override;
    // The grid's property setter; false for a name nobody knows.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The grid's properties (mode 1: their defaults); false (value untouched) for unknown names.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common setter by the id as the setter above reaches it (the scrollable base repaints).
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override;
    // The grid's script methods; false when no level handles the name.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The grid's and the filter group's method names, then the scrollable base's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;
    // Object properties, then for the same class the cells, sizes and filters; false only when
    // the property copy fails.
    bool CopyFrom(CNObject* source) override;
    // Design mode: one header row and column and one data row and column; run time: one header
    // row and column, the combo list joins the view, the date-time formats are taken.
    void OnAttach(platform::Window* window) override;
    // Mouse in/out tracking on when the script handles "OnGridMouseIn" or "OnGridMouseOut".
    void OnBeforeInitialize() override;
    // Ends an open in-place edit and closes the combo list.
    void OnBeforeTerminate() override;
    // Every sixth heartbeat while a cell blinks flips the blink phase and repaints; then the base.
    void OnHeartBeat() override;

    // ---- Painting.
    // The frame, the bars, the geometry of this paint (PAINTSTATE), then cells, overlay,
    // border, selection and resize guide; in print mode the cells alone from the context's
    // top-left. Nothing for a null context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;
    // Header and data cells of the painted view lines with their grid lines; nothing when no
    // line is painted.
    virtual void DrawCells(platform::DeviceContext* dc, const platform::Rect& area, double zoomX, double zoomY,
                           bool showSelection, const platform::Pen& gridPen);
    // Overlay hook over the cells, inside the cell clip; empty here.
    virtual void DrawOverlay(platform::DeviceContext* dc, const platform::Rect& area, double zoomX, double zoomY,
                             const platform::Pen& gridPen);
    // The lines of a flat border with the pen, leaving out the edges beside a scroll bar;
    // nothing with the border off or another style.
    virtual void DrawBorder(platform::DeviceContext* dc, const platform::Rect& area, const platform::Pen& pen);
    // The frame of the first selection range (SelectType BORDER or BOTH); nothing without a
    // data row and column, a range, or a visible frame.
    virtual void DrawSelection(platform::DeviceContext* dc, const platform::Rect& area, double zoomX, double zoomY);
    // The dotted resize guide at guide x or guide y (when above 0); nothing without one.
    virtual void DrawResizeGuide(platform::DeviceContext* dc, const platform::Rect& area);
    // Shows or removes each bar and sets its range, page and position for the rectangle.
    void UpdateScrollBars(const platform::Rect& rect, double zoomX, double zoomY, bool showHorizontal,
                          bool showVertical);
    // Pixel rectangle of a display cell (data positions) from the origin, by the last paint's
    // scales and scroll positions; sizes of lines outside the store count 0.
    void GetCellRect(int32_t displayCol, int32_t displayRow, platform::Rect& rect, int32_t originX,
                     int32_t originY) const;
    // The same from the first cell's top-left over every line of the range.
    void GetRangeRect(int32_t col1, int32_t row1, int32_t col2, int32_t row2, platform::Rect& rect, int32_t originX,
                      int32_t originY) const;
    // 2 a plain (or missing) cell, range = the cell; 3 a merged block to paint here (stamped
    // with this paint pass), range = the block; 1 nothing to paint here.
    int32_t GetMergedDrawRange(int32_t col, int32_t row, int32_t& col1, int32_t& row1, int32_t& col2, int32_t& row2);
    // The data column (row) shown at view line i; header lines give their negative index.
    int32_t ViewColToDataCol(int32_t viewCol) const;
    int32_t ViewRowToDataRow(int32_t viewRow) const;

    // ---- Events. Each fires the grid's script event.
    // "OnSelectChanged" with the first range ordered; -1 each without a range.
    virtual void FireSelectChanged();
    // "OnCursorChanged" with the cursor column and row.
    virtual void FireCursorChanged();
    // OnCellDataEdited, then "OnEditChanged"(col, row, text).
    virtual void FireEditChanged(std::u16string_view text, int32_t col, int32_t row);
    // "OnSwitchChanged"(col, row, text).
    virtual void FireSwitchChanged(std::u16string_view text, int32_t col, int32_t row);
    // "OnGridMouseDown" / "Up" / "DblClick"(button, col, row, data).
    virtual void FireGridMouseDown(int32_t button, std::u16string_view text, int32_t col, int32_t row);
    virtual void FireGridMouseUp(int32_t button, std::u16string_view text, int32_t col, int32_t row);
    virtual void FireGridMouseDblClick(int32_t button, std::u16string_view text, int32_t col, int32_t row);
    // "OnAfterFilter"(type): "all", "base", "field", "search" or "sort".
    virtual void FireAfterFilter(std::u16string_view type);
    // "OnGridMouseIn" / "OnGridMouseOut"(col, row).
    virtual void FireGridMouseIn(int32_t col, int32_t row);
    virtual void FireGridMouseOut(int32_t col, int32_t row);
    // Hooks for subclasses; empty here.
    virtual void OnColWidthChanged(int32_t col, int32_t width);
    virtual void OnRowHeightChanged(int32_t row, int32_t height);
    virtual void OnCellDataEdited(int32_t col, int32_t row, std::u16string_view text);

    // ---- Input (view pixels).
    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonDblClk(uint32_t flags, int32_t x, int32_t y) override;
    void OnRButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnRButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    void OnMButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnMButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(uint32_t flags, int32_t x, int32_t y) override;
    // Removes the grid cursor; fires "OnGridMouseOut" for a tracked hover cell; then the base.
    void OnMouseOut(uint32_t flags, int32_t x, int32_t y) override;
    void OnKeyDown(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) override;
    void OnKeyUp(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) override;
    void OnChar(uint32_t character, uint32_t repeatCount, uint32_t flags) override;
    void OnFocusOut() override;
    using CNPScrollableObject::OnHScroll;
    using CNPScrollableObject::OnVScroll;
    void OnHScroll(int32_t code, float value) override;
    void OnVScroll(int32_t code, float value) override;
    // One drag auto-scroll step; stops the timer when no requested direction could move.
    void OnDragAutoScroll(int32_t argument) override;
    void OnRButtonDblClk(uint32_t flags, int32_t x, int32_t y) override;
    void OnMButtonDblClk(uint32_t flags, int32_t x, int32_t y) override;
    // Hit zones.
    static constexpr int32_t kZoneCell = 1;
    static constexpr int32_t kZoneColEdge = 32;
    static constexpr int32_t kZoneRowEdge = 64;
    // The display cell (a merged block's first cell) and zone under the view point inside the
    // cell area; false (outputs unspecified) when no row and column lie there.
    bool HitTestCell(int32_t x, int32_t y, int32_t& col, int32_t& row, int32_t& zone, platform::Rect& rect,
                     const platform::Rect& area, bool edges);
    // The display row (column) at y (x) with zone 1 or the edge zone; false when none.
    bool HitTestRow(int32_t x, int32_t y, int32_t& row, int32_t& zone, platform::Rect& rect, const platform::Rect& area,
                    bool edges);
    bool HitTestCol(int32_t x, int32_t y, int32_t& col, int32_t& zone, platform::Rect& rect, const platform::Rect& area,
                    bool edges);
    // Zone 1 selects by click, 32 and 64 begin an edge drag; the zone becomes the drag kind.
    void BeginMouseAction(int32_t col, int32_t row, const platform::Point& point, int32_t zone,
                          const platform::Rect& rect, uint32_t flags);
    // Selection by a click with the mouse flags' Shift and Ctrl; nothing with SelectArea NONE.
    void SelectByClick(int32_t col, int32_t row, uint32_t flags);
    void BeginResize(int32_t col, int32_t row, const platform::Point& point);
    // Applies the dragged size (at least 4 pixels) and ends the edge drag.
    void EndResize(const platform::Point& point);
    // The cursor kind for a move with the left button down during a drag.
    int32_t TrackDrag(int32_t col, int32_t row, const platform::Point& point, int32_t zone);
    void ExtendDragSelection(int32_t col, int32_t row);
    // Ends whatever drag is under way; nothing when none is.
    void EndDrag(const platform::Point& point);
    void EndSelectionDrag();
    // Scroll positions (display lines); values outside the displayed data are ignored.
    void SetTopRow(int32_t row);
    void SetLeftCol(int32_t col);
    int32_t GetTopRow() const { return m_paint.topRow; }
    int32_t GetLeftCol() const { return m_paint.leftCol; }
    // The last data column (row) shown from the left column (top row); cutOff when it is shown
    // only in part. -1 (from the scroll position) when nothing fits.
    int32_t GetLastVisibleCol(bool& cutOff) const;
    int32_t GetLastVisibleRow(bool& cutOff) const;
    // The left column (top row) that shows the given one last; 0 when all before it fit.
    int32_t GetLeftColToShowCol(int32_t col) const;
    int32_t GetTopRowToShowRow(int32_t row) const;

    // ---- In-place edit callbacks.
    void OnEditCommit(platform::String& text) override;
    void OnEditChanging(platform::String& text) override;
    void OnEditEnter(int32_t byEnter) override;
    // Ends an active in-place edit (its text reaches OnCellDataEdited) and closes the combo list.
    void StopEdit();

    // ---- Counts and lookups (grid coordinates).
    // Store rows - 1, less the header rows unless withHeaders.
    int32_t GetRowCount(bool withHeaders = false) const;
    int32_t GetColCount(bool withHeaders = false) const;
    int32_t GetHeaderRowCount() const { return m_headerRows; }
    int32_t GetHeaderColCount() const { return m_headerCols; }
    // The cell, or null for no cell or a position outside the store.
    CCell* GetCell(int32_t col, int32_t row) const;
    // The row's (column's) record; null below the first header line or past the last line.
    CCellRowInfo* GetRowInfo(int32_t row) const;
    CCellColInfo* GetColInfo(int32_t col) const;
    // The record at store (0, 0); null only when the store is empty.
    CCellTotalInfo* GetTotalInfo() const;
    // The cell's text; empty when there is no cell.
    void GetCellData(int32_t col, int32_t row, platform::String& text) const;
    platform::String GetCellData(int32_t col, int32_t row) const;
    // Whether the store position of the cell (column, row) lies inside the store.
    bool IsValidCell(int32_t col, int32_t row) const;
    bool IsValidCol(int32_t col) const;
    bool IsValidRow(int32_t row) const;
    // Either index negative.
    static bool IsHeaderPosition(int32_t col, int32_t row) { return col < 0 || row < 0; }
    // Both negative.
    static bool IsHeaderCorner(int32_t col, int32_t row) { return col < 0 && row < 0; }
    // In a header row over a data column.
    static bool IsHeaderRowCell(int32_t col, int32_t row) { return row < 0 && col >= 0; }
    // In a header column beside a data row.
    static bool IsHeaderColCell(int32_t col, int32_t row) { return col < 0 && row >= 0; }
    // True when the store holds only its info row or only its info column.
    bool IsSheetEmpty() const;
    bool HasNoCells() const { return IsSheetEmpty(); }
    // The cell list of the data row's store row; null when the row does not exist.
    std::vector<CCell*>* GetStoreRow(int32_t row) const;
    // True and the data row of the store row (by identity); false when it left the store.
    bool FindRowIndex(const std::vector<CCell*>* storeRow, int32_t& index) const;
    // The store itself.
    CSheetVector& GetSheet() { return *m_sheet; }
    const CSheetVector& GetSheet() const { return *m_sheet; }

    // ---- Sizes.
    // The record's size truncated toward zero; 0 without a record.
    int32_t GetColWidth(int32_t col) const;
    int32_t GetRowHeight(int32_t row) const;
    // Sets count records from the first; lines without a record are skipped; count <= 0 nothing.
    void SetColWidth(int32_t col, double width, int32_t count = 1);
    void SetRowHeight(int32_t row, double height, int32_t count = 1);
    // Stores the store default and applies it to every line from the first header one.
    void SetDefaultRowHeight(double height);
    void SetDefaultColWidth(double width);
    double GetDefaultRowHeight() const;
    double GetDefaultColWidth() const;

    // ---- Cells.
    // Stores the given cell (or a new header or normal cell) at the position, destroying what
    // was there; null (nothing stored, the given cell deleted) for a position outside the store.
    CCell* CreateCell(int32_t col, int32_t row, CCell* cell = nullptr);
    // The existing cell or a new one; null outside the store.
    CCell* GetOrCreateCell(int32_t col, int32_t row);
    // Sets the text, creating the cell; repaints. Null (nothing stored) outside the store.
    CCell* SetCellData(int32_t col, int32_t row, std::u16string_view text);
    // Sets and fires FireEditChanged when the text differs exactly; equal text does nothing.
    void ChangeCellData(int32_t col, int32_t row, std::u16string_view text);
    // SetCellData over the inclusive rectangle; nothing when col1 > col2 or row1 > row2.
    void SetRangeData(int32_t col1, int32_t row1, int32_t col2, int32_t row2, std::u16string_view text);
    // The cell type in force: own, column record, row record, total record; header positions
    // without one take the shared header type coloured for the call. Null only without a store.
    CCellType* GetEffectiveCellType(int32_t col, int32_t row);
    // The shared header type (uncoloured).
    CCellTypeHeader* GetHeaderCellType() const { return m_headerCellType.get(); }
    // The kind name of the cell's own type; empty without a cell, a type or a name.
    static platform::String GetCellTypeName(const CCell* cell);
    // Reads a cell or record property into value; false for a null cell or an unknown name.
    bool GetCellPropertyOfCell(int32_t col, int32_t row, CCell* cell, std::u16string_view name, CNValue& value);
    bool GetCellPropertyValue(int32_t col, int32_t row, CCell* cell, std::u16string_view name, CNValue& value) {
        return GetCellPropertyOfCell(col, row, cell, name, value);
    }
    // Kind 0 equal, 1 equal ignoring case, 2 contained (case-sensitive); false for other kinds
    // or a null cell.
    static bool MatchCellText(int32_t kind, const CCell* cell, std::u16string_view text);
    // More than one element, or the first element's text holds ":".
    static bool IsPropertyList(const CNValue& value);
    // "number" 1, "string" 2, "datetime" 3 ignoring case; any other text 0.
    static int32_t ParseDataType(std::u16string_view text);
    // Opens the combo list under the data cell (col, row) with combo's choices (cellRect in view
    // pixels), or closes it (the other arguments unused); accept stores the chosen row's text in
    // the cell the list was open for. Nothing when the list is in that state already, for an
    // opening without a combo, or for an accept with no row chosen.
    void ShowComboList(int32_t col, int32_t row, CCellTypeCombo* combo, const platform::Rect& cellRect, bool open,
                       bool accept);
    // Whether the combo list is open for a cell.
    bool IsComboListOpen() const;

    // ---- Rows, columns and header lines. Results: true done, false refused (grid unchanged
    // but for the partial cases of DeleteRows/DeleteCols).
    // Negative counts are taken as 0.
    void SetRowCount(int32_t count);
    void SetColCount(int32_t count);
    // Negative counts are ignored.
    void SetHeaderRowCount(int32_t count);
    void SetHeaderColCount(int32_t count);
    bool InsertRows(int32_t row, int32_t count);
    bool InsertCols(int32_t col, int32_t count);
    bool DeleteRows(int32_t row, int32_t count);
    bool DeleteCols(int32_t col, int32_t count);
    bool InsertHeaderRows(int32_t position, int32_t count);
    bool InsertHeaderCols(int32_t position, int32_t count);
    bool DeleteHeaderRows(int32_t first, int32_t count);
    bool DeleteHeaderCols(int32_t first, int32_t count);

    // ---- Merged cells.
    // Refused (false) while filtered or sorted, for invalid or reversed corners or corners in
    // different areas; a single cell is true and changes nothing.
    bool MergeCells(int32_t col1, int32_t row1, int32_t col2, int32_t row2);
    bool MergeCells(const CRange& range);
    // Each rectangle (col1, row1, col2, row2) in order; false when any was refused.
    bool MergeRanges(const std::vector<platform::Rect>& rects);
    // Dissolves the block of the cell at (col, row); nothing for an unmerged or null cell.
    void ReleaseMerge(CCell* cell, int32_t col, int32_t row);
    static bool IsMergedCell(const CCell* cell);
    // The block's top-left cell; the position itself for a missing or unmerged cell.
    void GetMergeOrigin(int32_t col, int32_t row, int32_t& originCol, int32_t& originRow) const;
    void GetMergeAnchor(int32_t col, int32_t row, int32_t& anchorCol, int32_t& anchorRow) const {
        GetMergeOrigin(col, row, anchorCol, anchorRow);
    }
    // The block's bounds; the position itself for a missing or unmerged cell.
    void GetMergeRange(int32_t col, int32_t row, int32_t& col1, int32_t& row1, int32_t& col2, int32_t& row2) const;
    // Blocks spanning more than one column (row), header corner excluded.
    int32_t GetHorizontalMerges() const { return m_horizontalMerges; }
    int32_t GetVerticalMerges() const { return m_verticalMerges; }

    // ---- Named styles and settings by target.
    // Stores a copy under element 0's text; nothing unless two or more elements and a string 0.
    void AddStyle(const CNValue& value);
    void ClearStyles();
    // The stored style; null when none has that name (exact).
    const CNValue* FindStyle(std::u16string_view name) const;
    // Whether "headerbutton" and "headerfilter" are accepted.
    bool AreHeaderCellTypesAllowed() const { return m_headerCellTypesAllowed != 0; }
    void SetHeaderCellTypesAllowed(bool on) { m_headerCellTypesAllowed = on ? 1 : 0; }
    // A new type of that kind (name ignoring case) with its defaults; null for an unknown kind
    // or a header kind while those are not allowed.
    std::unique_ptr<CCellType> CreateCellType(std::u16string_view kindName) const;
    // False for no cell or an unknown kind (the cell keeps its type).
    bool SetCellTypeOfCell(int32_t col, int32_t row, CCell* cell, std::u16string_view kindName,
                           const CNValue* properties);
    // False for no cell or a name no level takes.
    bool SetCellPropertyOfCell(int32_t col, int32_t row, CCell* cell, std::u16string_view name, const CNValue& value);
    // True for no list; false when any item or style failed.
    bool SetCellPropertiesOfCell(int32_t col, int32_t row, CCell* cell, const CNValue* properties);
    // True when every cell or record of the target took the setting (also for an empty area).
    bool SetCellTypeByTarget(int32_t target, std::u16string_view kindName, int32_t col1, int32_t row1,
                             int32_t col2 = -1, int32_t row2 = -1, const CNValue* properties = nullptr);
    bool SetCellPropertyByTarget(int32_t target, std::u16string_view name, const CNValue& value, int32_t col1,
                                 int32_t row1, int32_t col2 = -1, int32_t row2 = -1);
    bool SetCellPropertiesByTarget(int32_t target, const CNValue& properties, int32_t col1, int32_t row1,
                                   int32_t col2 = -1, int32_t row2 = -1);

    // ---- Selection (display positions).
    CSelection& GetSelection() { return m_selection; }
    const CSelection& GetSelection() const { return m_selection; }
    int32_t GetSelectArea() const { return m_selection.mode; }
    void SetSelectArea(int32_t mode) { m_selection.mode = mode; }
    int32_t GetCursorCol() const { return m_selection.cursorCol; }
    int32_t GetCursorRow() const { return m_selection.cursorRow; }
    bool HasSelection() const;
    bool HasSingleRange() const;
    // False when either index is negative.
    bool IsSelectedCell(int32_t col, int32_t row) const;
    bool IsSelectedRect(int32_t col1, int32_t row1, int32_t col2, int32_t row2) const;
    bool IsSelectedRow(int32_t row) const;
    bool IsSelectedCol(int32_t col) const;
    // The first range's ordered bounds; -1 without ranges.
    int32_t GetSelectedFirstRow() const;
    int32_t GetSelectedLastRow() const;
    int32_t GetSelectedFirstCol() const;
    int32_t GetSelectedLastCol() const;
    // The first range's fields as stored; -1 without ranges.
    int32_t GetRangeRow1() const;
    int32_t GetRangeRow2() const;
    int32_t GetRangeCol1() const;
    int32_t GetRangeCol2() const;
    // The first range, added (all -1) when there is none.
    CRange& GetCurrentRange();
    void SetRangeRow1(int32_t value);
    void SetRangeRow2(int32_t value);
    void SetRangeCol1(int32_t value);
    void SetRangeCol2(int32_t value);
    bool IsAllRowsSelected() const;
    bool IsAllColsSelected() const;
    // 0 for an empty list.
    static int32_t CountSelectedRows(const CRanges& ranges);
    static int32_t CountSelectedCols(const CRanges& ranges);
    // True when the selection or the cursor changed; false for a grid showing nothing.
    bool SelectCell(int32_t col1, int32_t row1, int32_t col2, int32_t row2, int32_t cursorCol = -1,
                    int32_t cursorRow = -1);
    // True when anything was cleared.
    bool ClearSelection();
    // Fits scroll position, cursor and first range into the counts (-1: no limit).
    void ClampSelection(int32_t colCount, int32_t rowCount);
    // Always true.
    bool GetSelectedRanges(CRanges& out) const;
    static void AddColRange(CRanges& out, const CRange& range);
    static void AddRowRange(CRanges& out, const CRange& range);
    // One-dimensional arrays of numbers; empty value without a selection. Always true.
    bool GetSelectedRows(CNValue& out) const;
    bool GetSelectedCols(CNValue& out) const;

    // ---- Filters and display mapping.
    CFilterRow& GetRowFilter() { return *m_rowFilter; }
    CFilterCol& GetColFilter() { return *m_colFilter; }
    // "row" the row filter, "col" the column filter (any case), any other text the row filter.
    CFilter* GetFilterByName(std::u16string_view name);
    // The filter a header cell acts on and its field; null outside the header rows and columns.
    CFilter* GetHeaderFilter(int32_t col, int32_t row, int32_t& field);
    // Whether either filter currently filters or sorts.
    bool IsFilteredOrSorted() const;
    // Shown data rows (columns), plus the header lines when asked.
    int32_t GetDisplayRowCount(bool withHeaders = false) const;
    int32_t GetDisplayColCount(bool withHeaders = false) const;
    // The data index shown at a display position; negative positions unchanged.
    int32_t DisplayRowToRow(int32_t displayRow) const;
    int32_t DisplayColToCol(int32_t displayCol) const;
    // Display position of view line i (view lines count from the first header line).
    int32_t ViewColToDisplayCol(int32_t viewCol) const;
    int32_t ViewRowToDisplayRow(int32_t viewRow) const;
    // The record of the line shown at view line i; null past the store.
    CCellColInfo* GetColInfoAtView(int32_t viewCol) const;
    CCellRowInfo* GetRowInfoAtView(int32_t viewRow) const;
    // View lines down to and including the one at y (x), and that line's far edge; 0 and 0.0
    // when nothing is shown.
    void RowAtY(int32_t y, double scale, int32_t& count, double& edge) const;
    void ColAtX(int32_t x, double scale, int32_t& count, double& edge) const;
    // Data index: below the shown count; header index: within the header count.
    bool IsColInRange(int32_t col) const;
    bool IsRowInRange(int32_t row) const;
    // Whether the display cell lies among the fully visible lines of the last paint.
    bool IsCellFullyVisible(int32_t displayCol, int32_t displayRow) const;
    // The view's date-time format table; null before a run-time attach.
    util::DateTimeTableOps::DATETIMEFORMATTABLE* GetDateTimeFormats() const { return m_dateTimeFormats; }

    // ---- Cursor, guides, held buttons.
    // 0 the replaced cursor, 1 normal, 2 west-east, 3 north-south, 4 hand.
    void SetGridCursor(int32_t kind);
    void DestroyCustomCursor();
    void MoveResizeGuide(int32_t x, int32_t y);
    void TrackResizeGuide(int32_t x, int32_t y);
    // Flags 2 right, 4 left, 8 bottom, 16 top; 0 with DragAutoScroll off.
    int32_t GetAutoScrollDirection(int32_t x, int32_t y) const;
    void DragAutoScrollZone(int32_t x, int32_t y);
    void SetHeldButton(int32_t col, int32_t row);
    void ClearHeldButton();
    bool IsButtonHeld() const { return m_buttonPressed != 0; }
    int32_t GetHeldButtonCol() const { return m_buttonCol; }
    int32_t GetHeldButtonRow() const { return m_buttonRow; }
    // Whether the drag auto-scroll timer runs.
    bool IsAutoScrollRunning() const { return m_drag.autoScrollRunning != 0; }
    // Starts the 200 ms drag auto-scroll timer when none runs; false when it cannot run.
    bool StartAutoScroll();
    // Nothing when it does not run.
    void StopAutoScroll();

private:
    // Stops a running auto-scroll timer when the grid goes, so no step reaches a dead grid.
    struct AutoScrollGuard {
        CNPGridObject* grid = nullptr;
        ~AutoScrollGuard();
    };
    AutoScrollGuard m_autoScrollGuard{this};
    // The shape the view window had before the grid first changed it; -1 while unchanged.
    int32_t m_savedCursorShape = -1;
    // Whether a held button cell is set and its cell still exists; drops a stale hold.
    bool IsHeldButtonAlive();
    // The grid event of a right or middle button (phase 0 down, 1 up, 2 double click) on the
    // cell under the point; nothing off the cells.
    void OtherButtonEvent(int32_t button, int32_t phase, uint32_t flags, int32_t x, int32_t y);
    // The cursor cell's type gets the key (which: 0 down, 1 up, 2 character); false when the
    // cursor is missing or not fully visible.
    bool PassKeyToCursorCell(int32_t which, uint32_t code, uint32_t repeatCount, uint32_t flags);
    // Scrolls so that the cursor cell is shown.
    void BringCursorIntoView();
    // A cursor key without Ctrl: moves the cursor, or with Shift the first range's end.
    void MoveByCursorKey(uint32_t keyCode, bool shift);

public:
    // ---- Table data, CSV files, clipboard, search, scrolling, grid lines. Ranges and paste
    // positions are display positions; searches and table writes take data positions.
    // Search modes: the match kind of MatchCellText, plus this flag for a backwards search.
    static constexpr int32_t kFindBackwards = 0x100;
    // Empties out and adds the word's range (ignoring case), its numbers taken from the back of
    // arguments (-1 when missing); false, out unchanged, for a word that is not a range word.
    bool GetRangesFromWords(std::u16string_view word, CNValue::ArgumentList& arguments, CRanges& out);
    // The ranges' texts as a columns x rows table; true with an empty value for nothing to read,
    // false (value empty) when no range lies inside the grid.
    bool GetRangeData(CNValue& value, const CRanges& ranges);
    // Empties the texts of the ranges' cells (merged blocks through their anchor); with
    // typedTextOnly only cells a user can type into. Nothing for reversed bounds.
    void ClearDataInRanges(const CRanges& ranges, bool typedTextOnly);
    void ClearDataInRange(int32_t col1, int32_t col2, int32_t row1, int32_t row2, bool typedTextOnly);
    // Puts the ranges' texts on the clipboard (tab between cells, line feed between rows);
    // nothing when the copy file cannot be written.
    void CopySelection(const CRanges& ranges);
    // CopySelection, then ClearDataInRanges with typedTextOnly set.
    void CutSelection(const CRanges& ranges);
    // Writes the clipboard's tab-separated text into the editable cells from the position right
    // and down, within the displayed area; nothing without clipboard text.
    void Paste(int32_t displayCol, int32_t displayRow);
    // Writes a columns x rows table from (col, row); false (after a message box showing the
    // value) when the value is no table.
    bool SetTableData(const CNValue& value, int32_t col, int32_t row, bool resize);
    // Writes a one-dimensional value along a row (down a column); false for another shape or,
    // without resize, a line that does not exist.
    bool SetRowData(const CNValue& value, int32_t row, bool resize);
    bool SetColData(const CNValue& value, int32_t col, bool resize);
    // false when the file cannot be opened.
    bool SaveCsvFile(const platform::String& path, bool headerCols, bool headerRows, bool quoteAll, char16_t separator,
                     bool displayedCells);
    // Header counts -1 keep the grid's; false when the file cannot be opened.
    bool LoadCsvFile(const platform::String& path, bool fitCols, bool fitRows, int32_t headerCols, int32_t headerRows);
    // The first matching cell along the row (down the column); false, found untouched, for no
    // match or a line or start the search cannot take.
    bool FindRowData(int32_t mode, int32_t row, int32_t startCol, std::u16string_view text, int32_t& found) const;
    bool FindColData(int32_t mode, int32_t col, int32_t startRow, std::u16string_view text, int32_t& found) const;
    // Every matching data column (row) as a list of numbers; false, result untouched, for none.
    bool FindAllRowData(int32_t kind, int32_t row, std::u16string_view text, CNValue& result) const;
    bool FindAllColData(int32_t kind, int32_t col, std::u16string_view text, CNValue& result) const;
    // The first matching cell from (startCol, startRow) on, row by row; false for none.
    bool FindCellData(int32_t kind, int32_t startCol, int32_t startRow, std::u16string_view text, int32_t& foundCol,
                      int32_t& foundRow) const;
    // Moves the top row or left column by the mode word; false when neither changed, for an
    // unknown word or a grid showing no cell.
    bool ScrollCell(std::u16string_view mode, int32_t number);
    // Line values 0 none, 1 inset, 2 outer, others unchanged; cells are made where needed.
    void SetGridLine(int32_t col1, int32_t row1, int32_t col2, int32_t row2, uint8_t left, uint8_t top, uint8_t right,
                     uint8_t bottom, uint8_t innerHorizontal, uint8_t innerVertical);

    // ---- Printing.
    // What "Print" takes; empty texts are not passed on.
    struct PRINTJOB {
        platform::String title;
        platform::String printer;
        platform::String paper = u"A4";
        platform::String orientation = u"landscape";
        platform::String document;
        platform::String footer;
        int32_t width = -1;
        int32_t height = -1;
        bool currentViewOnly = false;
        uint32_t pauseMs = 0;
    };
    // Prints the grid page by page (row bands, then column bands) through the image printing
    // program; top row and left column are put back. False when a page cannot be drawn to its
    // file or the program cannot be started.
    bool PrintPages(const PRINTJOB& job);
    // Renders the grid into a .bmp file; false when it cannot be written.
    bool RenderToBitmapFile(std::u16string_view fileName, int32_t width, int32_t height);
    // The object drawn at scale 1.0 on white into a width x height bitmap (-1: its own size)
    // written as .bmp; false when the file cannot be written.
    static bool SaveImageFile(CNPObject* object, platform::Window* window, platform::DeviceContext* dc,
                              std::u16string_view fileName, std::u16string_view format, int32_t width, int32_t height);

    // ---- State shared with the cell types.
    PROPERTY& GetGridProperty() { return m_prop; }
    const PROPERTY& GetGridProperty() const { return m_prop; }
    PAINTSTATE& GetPaintState() { return m_paint; }
    const PAINTSTATE& GetPaintState() const { return m_paint; }
    DRAGSTATE& GetDragState() { return m_drag; }
    bool IsEditing() const { return m_editing != 0; }
    void SetEditing(bool on) { m_editing = on ? 1 : 0; }
    int32_t GetEditCol() const { return m_editCol; }
    int32_t GetEditRow() const { return m_editRow; }
    void SetEditCell(int32_t col, int32_t row) {
        m_editCol = col;
        m_editRow = row;
    }
    platform::FileTime GetEditTime() const { return m_editTime; }
    void SetEditTime(platform::FileTime time) { m_editTime = time; }
    bool IsEditJustOpened() const { return m_editJustOpened != 0; }
    void SetEditJustOpened(bool on) { m_editJustOpened = on ? 1 : 0; }
    CNPListBoxForCombo* GetComboList() const { return m_comboList; }
    bool IsBlinking() const { return m_blinking != 0; }
    void SetBlinking(bool on) { m_blinking = on ? 1 : 0; }
    bool GetBlinkPhase() const { return m_blinkPhase != 0; }
    bool IsTrackingMouseInOut() const { return m_trackMouseInOut != 0; }
    int32_t GetHoverCol() const { return m_hoverCol; }
    int32_t GetHoverRow() const { return m_hoverRow; }
    void SetHover(int32_t col, int32_t row) {
        m_hoverCol = col;
        m_hoverRow = row;
    }

protected:
    // Filters, styles, store, ranges and the combo list go with the grid.
    ~CNPGridObject() override;

    // Marks the filter for rebuilding after the store changed.
    void MarkRowFilterDirty();
    void MarkColFilterDirty();

    int32_t m_blinking = 0;
    int32_t m_blinkPhase = 0;
    int32_t m_heartBeatCount = 0;
    int32_t m_editing = 0;
    int32_t m_editCol = -1;
    int32_t m_editRow = -1;
    PROPERTY m_prop;
    platform::FileTime m_editTime{};
    int32_t m_editJustOpened = 0;
    CNPListBoxForCombo* m_comboList = nullptr;  // owned: one reference
    int32_t m_hoverCol = kNoHover;
    int32_t m_hoverRow = kNoHover;
    int32_t m_trackMouseInOut = 0;
    int32_t m_headerRows = 0;
    int32_t m_headerCols = 0;
    PAINTSTATE m_paint;
    DRAGSTATE m_drag;
    CSelection m_selection;
    std::unique_ptr<CSheetVector> m_sheet;
    std::unique_ptr<CCellTypeHeader> m_headerCellType;
    void* m_customCursor = nullptr;
    void* m_previousCursor = nullptr;
    int32_t m_buttonPressed = 0;
    int32_t m_buttonCol = 0;
    int32_t m_buttonRow = 0;
    std::map<platform::String, std::unique_ptr<CNValue>> m_styles;
    int32_t m_horizontalMerges = 0;
    int32_t m_verticalMerges = 0;
    std::unique_ptr<CFilterRow> m_rowFilter;
    std::unique_ptr<CFilterCol> m_colFilter;
    int32_t m_headerCellTypesAllowed = 1;
    util::DateTimeTableOps::DATETIMEFORMATTABLE* m_dateTimeFormats = nullptr;

private:
    // The drop-down list of combo cells: made with the grid, joined to the view at run time,
    // closed when editing ends, released with the grid. Null when it could not be made.
    CNPListBoxForCombo* CreateComboList();
    void AttachComboList(platform::Window* window, CNPViewConnectionPoint* view);
    void CloseComboList();
    void ReleaseComboList();
    // The button-like kinds of the factory; null for any other name.
    std::unique_ptr<CCellType> CreateButtonCellType(std::u16string_view kindName) const;

    // Applies a "style:" list of names to one cell; false when an applied style failed.
    bool ApplyStyleNames(int32_t col, int32_t row, CCell* cell, std::u16string_view names, int32_t depth);
    bool SetCellPropertiesOfCellDepth(int32_t col, int32_t row, CCell* cell, const CNValue* properties, int32_t depth);
    bool SetCellPropertyOfCellDepth(int32_t col, int32_t row, CCell* cell, std::u16string_view name,
                                    const CNValue& value, int32_t depth);
    // The default style of a new cell's line: the record's, else the total record's.
    platform::String DefaultStyleOf(const CCellInfoBase* record) const;
};
