// CNPTimeGrid: the schedule grid whose data rows carry bars over time columns. Here: the
// model records (rows, bars, bar layouts, bar texts, edit state), the property block, the
// time axis, and every operation of the class. Not here: the two registered classes built on
// it (time_grid_series.h, time_grid_rotary.h).
// Bodies: model and lookups time_grid_model.cpp, axis and overlay time_grid_axis.cpp,
// properties and header layout time_grid_properties.cpp, lifecycle time_grid.cpp; the
// section "Drawing, input, methods" in the drawing, input and methods files.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "base/vector.h"
#include "core/value.h"
#include "grids/grid_control.h"
#include "grids/timegrid/time_grid_axis.h"
#include "objects/border.h"
#include "objects/style_font.h"
#include "objects/theme_color.h"
#include "platform/draw_types.h"
#include "platform/ole_date.h"
#include "platform/string.h"

class CNPTimeGrid : public CNPGridControl {
public:
    using OleDate = platform::OleDate;

    // Units of the time axis ("Unit").
    static constexpr int32_t kUnitMonth = 0;
    static constexpr int32_t kUnitDay = 1;
    static constexpr int32_t kUnitHour = 2;
    static constexpr int32_t kUnitMinute = 3;
    // Time modes: how scripts see bar times.
    static constexpr int32_t kTimeModeSeries = 0;  // UTC file times
    static constexpr int32_t kTimeModeRotary = 1;  // seconds from the range start
    // Bar text places.
    static constexpr int32_t kPosOuterLeft = 0, kPosInnerLeft = 1, kPosCenter = 2, kPosInnerRight = 3,
                             kPosOuterRight = 4;
    static constexpr int32_t kPosOuterTop = 0, kPosInnerTop = 1, kPosInnerBottom = 3, kPosOuterBottom = 4;

    static constexpr int32_t kTimeGridEventCount = 31;
    static constexpr int32_t kTimeGridPropertyCount = 103;

    // Choice lists of the enumerated properties.
    static constexpr const char16_t* kUnitChoices = u"MONTH,DAY,HOUR,MINUTE";
    static constexpr const char16_t* kDrawModeChoices = u"NORMAL,EVENT";
    static constexpr const char16_t* kLineChoices = u"SOLID,DASH,DOT,DASHDOT,DASHDOTDOT";
    static constexpr const char16_t* kFillStyleChoices =
        u"SOLID,HORIZONTAL,VERTICAL,FORWARD DIAGONAL,BACKWARD DIAGONAL,CROSS,DIAGONAL CROSS";
    static constexpr const char16_t* kTimeTypeChoices = u"NONE,START,END,BOTH";
    static constexpr const char16_t* kTimePosChoices = u"UPPER,INNER,LOWER,UPPER_LOWER";
    static constexpr const char16_t* kAddBarTypeChoices = u"BAR,POINT";

    // ---- Model records.

    // One text of a bar. Only Text changes after the text was added.
    class CText {
    public:
        platform::String Text;
        CNThemeColor TextColor{CNThemeColor::kNoColor};
        int32_t PosX = kPosCenter;
        int32_t PosY = kPosCenter;
    };

    // The texts of a bar, owned; they have no name and no id.
    class CTexts : public CVector<CText> {};

    // The drawing style of bars.
    class BarLayout {
    public:
        // The defaults: red fill and 3D-raised red frame, green "%#H:%M" times above and
        // below, height 0.3 of the row, selectable, at least 8 pixels wide.
        BarLayout();

        platform::String Name;
        int32_t Layer = 0;
        int32_t TimeType = 3;  // BOTH
        int32_t TimePos = 3;   // UPPER_LOWER
        platform::String TimeFormat;
        CNThemeColor TimeColor;
        double Height = 0.3;
        double OffsetY = 0.0;
        int32_t Selectable = 1;
        CNFont TimeFont;
        double MinSize = 8.0;
        int32_t Fill = 1;
        CNThemeColor FillColor;
        int32_t FillKind = 0;  // 0 solid, 2 hatched
        int32_t HatchStyle = 0;
        CNBorder Border;
    };

    // One bar of a row.
    class Bar {
    public:
        Bar() = default;
        // Every field, the resolved layout included; the texts one by one.
        Bar(const Bar& other);
        Bar& operator=(const Bar& other);

        platform::String Name;
        OleDate Start;
        OleDate End;
        platform::Rect BodyRect;
        platform::Rect WrapRect;
        CTexts Texts;
        platform::String BarLayout;
        platform::String UserParam1;
        platform::String UserParam2;
        // Cache of FindBarLayout(BarLayout); layouts live as long as the grid.
        CNPTimeGrid::BarLayout* ResolvedLayout = nullptr;
    };

    // One row of the schedule: data row i of the grid is rows[i].
    class Row {
    public:
        Row() = default;
        // Name, Title and a copy of every bar.
        Row& operator=(const Row& other) {
            if (this != &other) {
                Name = other.Name;
                Title = other.Title;
                Bars.CopyFrom(other.Bars);
            }
            return *this;
        }

        platform::String Name;
        platform::String Title;
        CVector<Bar> Bars;
    };

    // The mouse edit in progress.
    struct EditState {
        int32_t Mode = 0;  // 0 idle, 1 move, 2 start handle, 3 end handle or stretch, 4 point added
        CNPTimeGrid::Bar* Bar = nullptr;
        int32_t Adding = 0;
        int32_t RowIndex = -1;
        int32_t BarIndex = -1;
        OleDate Start;
        OleDate End;
        int32_t PressX = 0;
        int32_t PressY = 0;
        int32_t LastDx = 0;
    };

    // One row-header column described by a line of HeaderYLayout.
    struct HEADERCOLUMN {
        platform::String cellType;
        platform::String title;
        int32_t width = 0;
        std::vector<std::pair<platform::String, platform::String>> properties;
    };

    // The time grid's property block.
    struct TIMEGRIDPROPERTY {
        TIMEGRIDPROPERTY();

        int32_t DrawMode = 0;  // NORMAL
        int32_t TimeMode = kTimeModeSeries;
        int32_t Unit = kUnitHour;
        int32_t Interval = 1;
        CNThemeColor HeaderXColor;
        CNThemeColor HeaderXTextColor;
        CNFont HeaderXTextFont;
        platform::String HeaderYLayout;
        platform::String DefaultAddBarLayout;
        int32_t ShowUpperTime = 1;
        platform::String ScaleFormatUpper;
        platform::String ScaleFormatLower;
        int32_t ScaleDivisions = 6;
        CNThemeColor ScaleColor;
        int32_t ShowCursor = 1;
        CNThemeColor CursorLineColor;
        int32_t CursorLineStyle = 0;
        int32_t ShowTracker = 1;
        int32_t AllowAdd = 1;
        int32_t AllowMove = 1;
        int32_t AllowResize = 1;
        int32_t AllowDel = 1;
        int32_t AllowAddBarType = 0;  // BAR
    };

    // ---- Construction.
    // The grid with its time grid settings, an empty model and the default property block;
    // range start, end and cursor at 0.0 (valid) until a subclass sets the range.
    CNPTimeGrid();

    void Destroy() override { delete this; }

    // Fills the block with its defaults.
    static void InitDefaultProperties(TIMEGRIDPROPERTY& prop);
    // The process-wide default block and standard layout that answer default reads.
    static const TIMEGRIDPROPERTY& DefaultTimeGridProperty();
    static const BarLayout& DefaultStandardLayout();

    // ---- Object tables and properties.
    int32_t GetEventCount() override;
    const EVENTINFO* GetEventTable() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // False (nothing changed) for a name neither the grid nor the time grid knows.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // Mode 0 current, 1 default; false (value untouched) for an unknown name.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The time grid's own defaults, else GetPropertyByName(1); false for an unknown name.
    bool GetDefaultProperty(std::u16string_view name, CNValue& value) override;
    // Start-up: header lines, cell sizes, the range, design-mode samples, the layout. The grid
    // object's own start-up is not run.
    void OnAttach(platform::Window* window) override;

    // ---- Row-header layout and colours.
    // Lays the header columns out from the records, reparsing HeaderYLayout first when asked.
    void ApplyHeaderYLayout(bool reparse);
    // Reads HeaderYLayout text into records (reverse line order); empty for an empty text.
    static std::vector<HEADERCOLUMN> ParseHeaderYLayout(std::u16string_view text);
    // Stores HeaderXColor and sets it as "FillColor" on the header row -1 over the data columns.
    void SetHeaderXColor(const CNThemeColor& color);
    // The fill colour of the grid-wide default cell style; kNoColor without a store.
    void SetBackColor(const CNThemeColor& color);
    CNThemeColor GetBackColor() const;

    // ---- Bar layout, bar, row and text properties (names exact; 1 known, 0 unknown and
    // nothing changed).
    int32_t GetBarLayoutProperty(const BarLayout& layout, std::u16string_view name, CNValue& value) const;
    int32_t SetBarLayoutProperty(BarLayout& layout, std::u16string_view name, const CNValue& value);
    // Start and End by the time mode: a UTC file time (mode 0) or seconds from the range start.
    int32_t GetBarProperty(const Bar& bar, std::u16string_view name, CNValue& value) const;
    int32_t SetBarProperty(Bar& bar, std::u16string_view name, const CNValue& value);
    static int32_t GetRowValue(const Row& row, std::u16string_view name, CNValue& value);
    static int32_t SetRowValue(Row& row, std::u16string_view name, const CNValue& value);
    static int32_t GetBarTextValue(const CText& text, std::u16string_view name, CNValue& value);
    static int32_t SetBarTextValue(CText& text, std::u16string_view name, const CNValue& value);

    // ---- Addressed forms: an index of -1 or outside its list answers 0 without effect.
    int32_t GetRowPropertyAt(int32_t row, std::u16string_view name, CNValue& value) const;
    int32_t SetRowPropertyAt(int32_t row, std::u16string_view name, const CNValue& value);
    int32_t GetBarPropertyAt(int32_t row, int32_t bar, std::u16string_view name, CNValue& value) const;
    int32_t SetBarPropertyAt(int32_t row, int32_t bar, std::u16string_view name, const CNValue& value);
    int32_t GetBarTextPropertyAt(int32_t row, int32_t bar, int32_t text, std::u16string_view name,
                                 CNValue& value) const;
    int32_t SetBarTextPropertyAt(int32_t row, int32_t bar, int32_t text, std::u16string_view name,
                                 const CNValue& value);
    // 0 for a row outside the rows.
    int32_t GetBarCount(int32_t row) const;
    // 0 for a bar outside its row.
    int32_t GetBarTextCount(int32_t row, int32_t bar) const;
    // 1 once the bar exists (also for a text index past its texts); 0 for a missing bar.
    int32_t DelBarText(int32_t row, int32_t bar, int32_t text);
    int32_t ClearBarText(int32_t row, int32_t bar);
    // Appends a text; colour text "@name" links a theme colour, empty gives no colour.
    int32_t AddBarText(int32_t row, int32_t bar, std::u16string_view text, std::u16string_view color, int32_t posX,
                       int32_t posY);
    // Pairs of names and values; row -1 every row, bar -1 every bar; 0 at the first unknown name.
    int32_t SetBarProperties(int32_t row, int32_t bar, const CNValue& names, const CNValue& values);

    // ---- Lookups.
    // The layout of that name; the standard layout when none has it.
    BarLayout& FindBarLayout(std::u16string_view name);
    // Null when no layout has that name.
    BarLayout* FindBarLayoutOrNull(std::u16string_view name) const;
    // -1 when absent.
    int32_t FindLayoutIndex(std::u16string_view name) const;
    // The bar's resolved layout, resolving and caching it first; never null.
    BarLayout& GetBarLayoutOf(Bar& bar);
    // -1 when absent or when there are no rows.
    int32_t SearchRowId(std::u16string_view name) const;
    // -1 when absent; 0 for row -1; -1 for any other row outside the rows.
    int32_t SearchBarId(int32_t row, std::u16string_view name) const;
    // The row index (barIndex set), or -1 when the bar is in no row up to the data row count.
    int32_t FindBarRowAndIndex(const Bar* bar, int32_t& barIndex) const;
    // The keyword's number ignoring case; 2 (CENTER) for any other text.
    static int32_t ParseTextPosX(std::u16string_view keyword);
    static int32_t ParseTextPosY(std::u16string_view keyword);
    // Every field; the copy's font measurement is reset.
    static void CopyBarLayout(BarLayout& to, const BarLayout& from);
    // A row or bar by index; null outside its list.
    Row* GetRowAt(int32_t row) const;
    Bar* GetBarAt(int32_t row, int32_t bar) const;

    // ---- Time conversions by the time mode.
    // A script value into a model time: mode 0 its 64-bit integer as a UTC file time made
    // local; mode 1 range start + seconds. Invalid when a step fails.
    OleDate TimeFromValue(const CNValue& value, uint32_t element = 0) const;
    // A model time as a script value: mode 0 a time (0 when it cannot be converted), mode 1 the
    // whole seconds from the range start.
    void TimeToValue(const OleDate& time, CNValue& value) const;

    // ---- Time axis (no grid state).
    // Pixel offset of t from t0 for columns of width pixels; 0 for an unknown unit.
    static int32_t TimeToOffset(const OleDate& t0, const OleDate& t, double width, int32_t unit, int32_t interval);
    // The time offset pixels from t0; t0 for an unknown unit; invalid past the span limit.
    static OleDate OffsetToTime(const OleDate& t0, int32_t offset, double width, int32_t unit, int32_t interval);
    // t plus n units (calendar months for MONTH); invalid for a day the target month lacks.
    static OleDate TimeAtColumnOffset(const OleDate& t, int32_t unit, int32_t n);
    // Columns from t1 to t2; 0 for an unknown unit or an interval below 1.
    static int32_t ColumnsInRange(const OleDate& t1, const OleDate& t2, int32_t unit, int32_t interval);
    // t cut to the start of its unit; invalid for an invalid t.
    static OleDate TruncateToUnit(const OleDate& t, int32_t unit);

    // ---- Overlay (view pixels).
    // Grid lines, scale, bars and cursor line over the painted cells; nothing without output.
    void DrawOverlay(platform::DeviceContext* dc, const platform::Rect& area, double zoomX, double zoomY,
                     const platform::Pen& gridPen) override;
    // The time scale in the header row.
    virtual void DrawScale(platform::DeviceContext* dc, const platform::Rect& area, double zoomX, double zoomY);
    // The cursor line over the data area; nothing with ShowCursor off or a null cursor time.
    virtual void DrawCursorLine(platform::DeviceContext* dc, const platform::Rect& dataArea, double zoomX,
                                double zoomY);

    // ---- Model operations (1 done, 0 refused).
    // Appends a data row and its Row; always 1.
    int32_t AddRow(std::u16string_view name, std::u16string_view title);
    // Refused for row -1 or past the rows.
    int32_t AddBar(int32_t row, std::u16string_view name, const OleDate& start, const OleDate& end,
                   std::u16string_view layoutName);
    // A new default layout; null when a layout of that name exists.
    BarLayout* AddBarLayout(std::u16string_view name);
    // Every data column (row) gets the size; so do the grid default and the model's cell size.
    void SetCellWidth(int32_t width);
    void SetCellHeight(int32_t height);
    // Time columns for the range, their width, and the header columns again.
    void RefreshScreen();
    // Range start and end from a time and a span about an anchor (0 left, 1 centre, 2 right).
    void SetRangeAnchored(const OleDate& t, int32_t days, int32_t hours, int32_t minutes, int32_t seconds,
                          int32_t anchor);
    // Range end = range start + the span.
    void SetRangeLength(int32_t days, int32_t hours, int32_t minutes, int32_t seconds);
    // The span as days; NaN when outside the span limit.
    static double SpanDays(int32_t days, int32_t hours, int32_t minutes, int32_t seconds);

    // ---- Model state.
    TIMEGRIDPROPERTY& GetTimeGridProperty() { return m_tprop; }
    const TIMEGRIDPROPERTY& GetTimeGridProperty() const { return m_tprop; }
    int32_t GetTimeMode() const { return m_tprop.TimeMode; }
    CVector<Row>& GetRows() { return m_rows; }
    const CVector<Row>& GetRows() const { return m_rows; }
    CVector<BarLayout>& GetBarLayouts() { return m_barLayouts; }
    BarLayout& GetStandardLayout() { return m_standardLayout; }
    const std::vector<HEADERCOLUMN>& GetHeaderColumns() const { return m_headerColumns; }
    const OleDate& GetRangeStart() const { return m_rangeStart; }
    const OleDate& GetRangeEnd() const { return m_rangeEnd; }
    void SetRangeStart(const OleDate& t) { m_rangeStart = t; }
    void SetRangeEnd(const OleDate& t) { m_rangeEnd = t; }
    const OleDate& GetCursorTime() const { return m_cursorTime; }
    void SetCursorTime(const OleDate& t) { m_cursorTime = t; }
    double GetCellWidth() const { return m_cellWidth; }
    double GetCellHeight() const { return m_cellHeight; }
    Bar* GetSelectedBar() const { return m_selectedBar; }
    int32_t GetSelectedRowIndex() const { return m_selectedRowIndex; }
    int32_t GetSelectedBarIndex() const { return m_selectedBarIndex; }
    EditState& GetEditState() { return m_edit; }
    Bar& GetClipboardBar() { return m_clipboardBar; }

    // ---- Drawing, input, methods.
    // Bars of the shown rows layer by layer over the cells.
    virtual void DrawBars(platform::DeviceContext* dc, const platform::Rect& area, double zoomX, double zoomY);
    // One piece of a bar between two times; pieceRect gets the drawn rectangle (zero when none).
    virtual void DrawBarPiece(platform::DeviceContext* dc, const platform::Rect& area, double zoomX, double zoomY,
                              int32_t top, int32_t bottom, const OleDate& windowStart, const OleDate& windowEnd,
                              const OleDate& pieceStart, const OleDate& pieceEnd, Bar& bar, const BarLayout& layout,
                              platform::Rect& pieceRect);
    // which 1 start, 2 end; an empty rectangle for any other which.
    void GetBarHandleRect(const Bar& bar, platform::Rect& rect, int32_t which, double scale) const;

    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The time grid's method names, then the grid's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;
    void OnKeyDown(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) override;
    void OnLButtonDblClk(uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(uint32_t flags, int32_t x, int32_t y) override;
    void FireSelectChanged() override;
    void FireCursorChanged() override;
    void FireGridMouseDown(int32_t button, std::u16string_view text, int32_t col, int32_t row) override;
    void FireGridMouseUp(int32_t button, std::u16string_view text, int32_t col, int32_t row) override;
    void FireGridMouseDblClick(int32_t button, std::u16string_view text, int32_t col, int32_t row) override;
    void OnColWidthChanged(int32_t col, int32_t width) override;
    void OnRowHeightChanged(int32_t row, int32_t height) override;

    // Kind 1 body, 2 start handle, 3 end handle; false when no bar is hit.
    bool HitTestBar(int32_t x, int32_t y, int32_t& kind, Bar*& bar, int32_t& rowIndex, int32_t& barIndex);
    // 0 none, 1 start handle, 2 end handle.
    int32_t HitTestHandles(const Bar& bar, const platform::Point& point, double scale) const;
    // Nothing for a bar that is not selectable or already selected; null clears the selection.
    void SelectBar(Bar* bar, int32_t rowIndex, int32_t barIndex);
    // Without a bar (or an index -1) the event gets -1, empty names and zero times.
    void FireBarEvent(std::u16string_view eventName, Bar* bar, int32_t rowIndex, int32_t barIndex,
                      const char16_t* way = nullptr);
    // Nothing for row -1.
    void FireSelectRowChanged(int32_t rowIndex);
    // Nothing for a null bar.
    void MoveBar(Bar* bar, int32_t rowIndex, int32_t barIndex, const OleDate& oldStart, const OleDate& oldEnd);
    // Whether the script let the deletion go ahead; false for a null bar.
    bool DeleteBar(Bar* bar, int32_t rowIndex, int32_t barIndex);
    // False when nothing is selected, the script refused or changed the row.
    bool DelSelectedBar();
    // Nothing while no edit runs.
    void EndBarEdit();
    // Nothing outside the rotary time mode.
    void KeepBarInRange(Bar& bar);
    void NormaliseBar(Bar& bar);
    // The rectangle the cells and bars are drawn from (the last paint's).
    platform::Rect GetBarArea() const;
    // Ends the mouse edit when it concerns the bar (about to be deleted); nothing otherwise.
    void ForgetEditedBar(const Bar* bar);

    // Model operations: 1 done, 0 refused (nothing changed).
    // Refused for -1 and for an index outside 0 .. the number of rows.
    int32_t InsertRow(int32_t index, std::u16string_view name, std::u16string_view title);
    // Refused for -1 and for a row outside the rows.
    int32_t DelRow(int32_t index);
    // Always 1.
    int32_t ClearRow();
    // Refused for an index of -1 or a bar that does not exist.
    int32_t DelBar(int32_t row, int32_t bar);
    // Refused without a selected bar.
    int32_t CopyBars();
    int32_t CutBars();
    // Refused for an empty clipboard bar, no cursor row or a bar of the same times there.
    int32_t PasteBars();
    // 0 for a refused range (shorter than a second, outside 1970..3000) or a zoom factor <= 0;
    // 1 otherwise, also for an unknown mode.
    int32_t ScrollTime(std::u16string_view mode, double a1, double a2, double a3, double a4);
    // The time collision test: false into result when a time meets a bar's Start or End.
    void CheckOverlapBarTime(int32_t row, const CNValue& times, const CNValue* skip, CNValue& result);

protected:
    // Everything the grid owns goes with it, then the grid object.
    ~CNPTimeGrid() override;

    TIMEGRIDPROPERTY m_tprop;
    std::vector<HEADERCOLUMN> m_headerColumns;
    CVector<Row> m_rows;
    CVector<BarLayout> m_barLayouts;
    BarLayout m_standardLayout;
    OleDate m_rangeStart;
    OleDate m_rangeEnd;
    OleDate m_cursorTime;
    double m_cellWidth = 0.0;
    double m_cellHeight = 0.0;
    Bar* m_selectedBar = nullptr;
    int32_t m_selectedRowIndex = -1;
    int32_t m_selectedBarIndex = -1;
    EditState m_edit;
    Bar m_clipboardBar;
};
