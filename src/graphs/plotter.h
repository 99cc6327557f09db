// CNPPlotter: the common base of the plot graph and the trend graph: groups of pens of points with
// reference lines, the selection, the displayed X range, layout and drawing, probes, mouse zoom,
// the range controller and the script methods. Only the selected group is shown and holds data.
// Not here: what an X value means (plot_graphs.h) or the class tables (plotter_properties.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "graphs/plotter_records.h"
#include "objects/control.h"
#include "platform/draw_types.h"
#include "platform/file_time.h"
#include "platform/string.h"
#include "platform/window.h"

namespace platform {
class DeviceContext;
}

namespace graphs {
enum class PlotterMethod : int32_t;
// How a paint walks a pen's points: Shown walks ordered points only where they can show and thins
// one-pixel solid lines per pixel column; Every walks every point and draws every segment.
enum class PaintWalk : int32_t { Shown = 0, Every };
// Binds "PlotGraph", "TrendGraph" and "HistoricalDataGraph" to their classes; false when a binding
// is refused.
bool BindGraphClasses();
}  // namespace graphs

class CNPPlotter : public CNPControl {
public:
    using SXYPair = ::SXYPair;
    using CPlotLine = ::CPlotLine;
    using CPlotLines = ::CPlotLines;
    using CPlotPen = ::CPlotPen;
    using CPlotGroup = ::CPlotGroup;
    using PROPERTY = PlotterProperty;
    using GRIDPROPERTY = PlotterGridProperty;
    using PROBE = PlotterProbe;

    // What a left-button drag is doing.
    enum class DragMode : int32_t { None = 0, Zoom, Probe, RangeTop, RangeBottom, RangeBody };

    // Points a pen keeps when its MaxPoints is 0, so that a feed that never stops cannot grow
    // without bound; the oldest points go first.
    static constexpr uint32_t kDefaultPointCapacity = 1u << 20;
    // MaxPoints when set, else the capacity above (or the one a test put in place).
    static uint32_t EffectivePointCapacity(const CPlotPen& pen);
    // Replaces the capacity of pens without MaxPoints; returns the previous one (0 restores the default).
    static uint32_t SetDefaultPointCapacity(uint32_t capacity);
    // Replaces the way every paint walks the points (Shown unless a test compares); returns the
    // previous one.
    static graphs::PaintWalk SetPaintWalk(graphs::PaintWalk walk);

    // The static default records of the getter's default mode; built on first use.
    static const PROPERTY& DefaultProperty();
    static const GRIDPROPERTY& DefaultGrid();
    static const PROBE& DefaultProbe();

    // One group "Group01", selected, without pens; CreationTime is the local time now.
    CNPPlotter();

    void Destroy() override { delete this; }
    // "Plotter".
    platform::String GetClassName() override;

    // ---- Groups and pens (plotter_model.cpp). Numbers are 1-based; 0 means none.

    // Every group goes; the selection becomes none; then the pen and group events.
    virtual void ClearAll();
    // Nothing for a number above the group count (compared unsigned). Otherwise ends a mouse
    // zoom, empties the shown group's data, selects, applies StartupXSpan (when asked and set),
    // fires the group and pen events and, when the range moved, updates the probes.
    virtual void SelectGroup(int32_t groupNo, int32_t applyStartupSpan);
    // Appends a group with the defaults; neither selected nor announced.
    virtual CPlotGroup* AddGroup();
    // Inserts at 1..group count (it cannot append); null otherwise.
    virtual CPlotGroup* InsertGroup(int32_t groupNo);
    // 0 for a number outside 1..group count; the selected group is deselected first.
    virtual int32_t DeleteGroup(int32_t groupNo);
    // Every pen of the selected group; nothing without one.
    virtual void ClearPens();
    // Nothing without a selected group or for a number above its pen count (unsigned compare).
    virtual void SelectPen(int32_t penNo);
    virtual void OnProbeMoved();
    // Recomputes the probe readout and fires "OnProbeChanged" once per pen (plotter_probes.cpp).
    virtual void UpdateProbe();
    // Empty here; the trend graph fires "OnPlotValueChanged".
    virtual void FirePlotValueChanged(int32_t penIndex);
    virtual void FirePlotValueChangedAll();
    virtual void FireSelectedPenChanged();
    virtual void FireSelectedGroupChanged();
    virtual bool IsMouseZoomEnabled() const { return m_property.mouseZoom != 0; }

    void SetXRange(double xMax, double xMin) {
        m_xMax = xMax;
        m_xMin = xMin;
    }
    // 0 without a selected group. penNo >= 1 pads the group with default pens up to it and sets
    // that pen; penNo <= 0 appends one.
    int32_t AddPen(int32_t penNo, std::u16string_view title, std::u16string_view unit, std::u16string_view color,
                   std::u16string_view dataType, std::u16string_view plotType, double low, double high,
                   double displayLow, double displayHigh);
    // 0 without a selected group or for penNo < 1; a number past the last pen appends.
    int32_t InsertPen(int32_t penNo, std::u16string_view title, std::u16string_view unit, std::u16string_view color,
                      std::u16string_view dataType, std::u16string_view plotType, double low, double high,
                      double displayLow, double displayHigh);
    // 0 without a selected group or for a number outside 1..pen count.
    int32_t DeletePen(int32_t penNo);
    // The settings of the "AddPen" arguments on pen penNo of the selected group; false when it
    // does not exist.
    bool SetPenSettings(int32_t penNo, std::u16string_view title, std::u16string_view unit, std::u16string_view color,
                        std::u16string_view dataType, std::u16string_view plotType, double low, double high,
                        double displayLow, double displayHigh);
    // Empty changes nothing; "default" takes the default colour of the pen number; "@name" links
    // a theme colour keeping the fixed one; anything else is a fixed colour without link.
    void SetPenColor(CPlotPen& pen, int32_t penNo, std::u16string_view text);
    // penNo >= 1 trims that pen of the selected group, penNo <= 0 all of them.
    void TrimPenData(int32_t penNo, double count);
    // 0 empties; c > 0 keeps the last c points; c < 0 keeps the first |c|.
    static void TrimPointList(CPlotPen& pen, double count);
    // With AutoDeleteMode OUTOFSCREEN: points with x outside XMin..XMax go.
    void AutoDeleteOutOfScreen();
    void AutoDeletePenOutOfScreen(int32_t penIndex);
    static void ClearPenData(CPlotGroup& group);
    // False when Probe is NONE, probe 2 while SINGLE, or a number other than 1 and 2.
    bool GetProbeValueX(int32_t probeNo, double* x);
    void CopyGroupsFrom(CNPPlotter& source);
    // The groups when the source is of the same class, then the table properties.
    bool CopyFrom(CNObject* source) override;

    // ---- Properties (plotter_properties.cpp).

    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common setter by the id as the setter above reaches it, then its repaint.
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override;
    // The by-name functions of the model's parts; true when the name was handled. They neither
    // repaint nor fire anything.
    bool SetPenProperty(CPlotPen& pen, int32_t penNo, std::u16string_view name, const CNValue& value);
    static bool GetPenProperty(const CPlotPen& pen, std::u16string_view name, CNValue& value);
    static bool SetGroupProperty(CPlotGroup& group, std::u16string_view name, const CNValue& value);
    static bool GetGroupProperty(const CPlotGroup& group, std::u16string_view name, CNValue& value);
    static bool SetPlotLineProperty(CPlotLine& line, std::u16string_view name, const CNValue& value);
    static bool GetPlotLineProperty(const CPlotLine& line, std::u16string_view name, CNValue& value);
    // Unknown or empty texts leave the type as it was; the getters give "" outside the lists.
    static void SetPenDataType(CPlotPen& pen, std::u16string_view text);
    static platform::String GetPenDataTypeText(const CPlotPen& pen);
    static void SetPenPlotType(CPlotPen& pen, std::u16string_view text);
    static platform::String GetPenPlotTypeText(const CPlotPen& pen);
    // analog, enumeration and the four power-factor types that store raw values.
    static bool IsPenScaleShown(const CPlotPen& pen);
    // The 20 common events, then the graph's own (the trend graph adds "OnPlotValueChanged").
    const EVENTINFO* GetEventTable() override;
    int32_t GetEventCount() override;

    // ---- Layout and drawing (plotter_layout.cpp, plotter_draw.cpp).

    struct XRange {
        double max;
        double min;
    };
    // A pen point in pixels of the rectangle (see the band rules of DisplayLow/DisplayHigh).
    static platform::Point ValueToPixel(int32_t dataType, XRange x, XRange value, XRange band,
                                        const platform::Rect& rect, const SXYPair& point);
    static SXYPair PixelToValue(XRange x, XRange y, const platform::Rect& rect, const platform::Point& point);
    // The number text of a label: "@" names a number format of the view, else a printf pattern
    // for one double (positional placeholders too); a pattern refused gives the empty text.
    platform::String FormatNumberText(std::u16string_view format, double value);
    // The Y scale's label for the linear value v of the pen, whose scale runs from low to high
    // (the linear ends for linearized power factors); empty outside a power factor's range.
    platform::String ScaleYLabelText(const CPlotPen& pen, double v, double low, double high,
                                     std::u16string_view format);
    // The date and time texts of an X value (trend graph); the plot graph answers none.
    virtual void FormatProbeTime(double x, platform::String& dateText, platform::String& timeText);
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    // ---- Mouse (plotter_mouse.cpp) and probes (plotter_probes.cpp).

    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(uint32_t flags, int32_t x, int32_t y) override;
    void ResetMouseZoom();
    // 0 first probe, 1 second, -1 none.
    int32_t HitTestProbe(const platform::Point& point) const;
    bool HitTestRangeTop(int32_t x, int32_t y) const;
    bool HitTestRangeBottom(int32_t x, int32_t y) const;
    bool HitTestRangeBody(int32_t x, int32_t y) const;
    // The pointer shape the last mouse move asked for (a probe, the controller, the zoom).
    platform::CursorShape GetMouseCursor() const { return m_mouseCursor; }
    // Flags: 0x01 expect1, 0x02 expect2, 0x04 min/max/ave, 0x08 counts, 0x10 nearest1, 0x20 nearest2.
    int32_t ComputeProbeStatistics(int32_t penIndex, double& expect1, double& expect2, double& nearest1,
                                   double& nearest2, double& min, double& max, double& ave, double& validCount,
                                   double& lackCount);
    static bool IsPowerFactorType(int32_t dataType) { return dataType >= 3 && dataType <= 10; }
    static double PowerFactorRToLinear(int32_t dataType, double value);
    static double LinearToPowerFactorR(int32_t dataType, double value);
    // Types 3 to 6 shown as power factors of the pen's range; others unchanged.
    double PenValueToDisplay(int32_t penIndex, double value);
    // The script's "SetProbePos": pos held to 0..1 and to the other probe.
    void SetProbePos(int32_t probeNo, double pos);

    // ---- Script methods (plotter_methods.cpp, plotter_data.cpp).

    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The plotter's method names; none of the control's.
    bool TakesMethodFirst(std::u16string_view method) const override;

    void ListScriptMethods(core::ScriptMethodList& methods) override;
    // Points from script values into a pen of the selected group; false when it does not exist.
    bool InputPenData(int32_t penNo, uint32_t count, const CNValue& xValue, uint32_t xRow, const CNValue& yValue,
                      uint32_t yRow, bool replace, bool merge);
    // The element at (row, column) of a table value as a UTC file time: a time as it is, a number
    // as its integer; 0 past the elements.
    static uint64_t TimeAt2D(const CNValue& value, uint32_t row, uint32_t column);
    // -1 without a selected group or for a number past the last pen; below 1 the sum of all.
    int32_t GetDataCount(int32_t penNo) const;
    // Seconds from CreationTime to the local time of a UTC file time, the milliseconds as the
    // fraction or dropped (a time range is whole seconds); 0 when the time cannot be converted.
    double SecondsFromCreation(uint64_t utcFileTime, bool withMilliseconds = true) const;
    // "GetProbeValueX": the X value at the probe as a number (the trend graph: a time); false
    // when that probe is not shown.
    virtual bool GetProbeResult(int32_t probeNo, CNValue& result);

    // ---- State for the subclasses, the view and tests.

    const PROPERTY& GetRecord() const { return m_property; }
    const GRIDPROPERTY& GetGrid() const { return m_grid; }
    const PROBE& GetProbe() const { return m_probe; }
    const CVector<CPlotGroup>& GetGroups() const { return m_groups; }
    CPlotGroup* GetSelectedGroup() const { return m_selectedGroup; }
    CPlotPen* GetSelectedPen() const { return m_selectedPen; }
    int32_t GetSelectedGroupNo() const { return m_selectedGroupNo; }
    int32_t GetSelectedPenNo() const { return m_selectedPenNo; }
    // Pen penNo (1-based) of the selected group; null when there is none.
    CPlotPen* GetPen(int32_t penNo) const;
    double GetXMax() const { return m_xMax; }
    double GetXMin() const { return m_xMin; }
    const platform::Rect& GetPlotRect() const { return m_plotRect; }
    const platform::Rect& GetRangeControllerRect() const { return m_rangeControllerRect; }
    bool IsMouseZoomActive() const { return m_mouseZoomActive != 0; }
    const platform::SystemTime& GetCreationTime() const { return m_creationTime; }
    bool HasCreationTime() const { return m_hasCreationTime; }
    const std::vector<CNThemeColor>& GetDefaultPenColors() const { return m_defaultPenColors; }

protected:
    ~CNPPlotter() override;

    // Empties the shown group's data and selects group groupNo (0: none) without a pen.
    void SwitchGroup(int32_t groupNo);

    // Draw's furniture (plotter_layout.cpp), in the order Draw calls them.
    void DrawBackground(platform::DeviceContext& dc, const platform::Rect& rect, double zoomX, double zoomY);
    void DrawGrid(platform::DeviceContext& dc, const platform::Rect& grid, const platform::Rect& plot);
    void DrawScaleX(platform::DeviceContext& dc, const platform::Rect& plot, double zoomX, double zoomY);
    void DrawScaleY(platform::DeviceContext& dc, const platform::Rect& area, double zoomX);
    void DrawProbes(platform::DeviceContext& dc, const platform::Rect& plot, double zoomX, double zoomY);
    void DrawRangeController(platform::DeviceContext& dc, const platform::Rect& area, double zoomX);
    void DrawTitles(platform::DeviceContext& dc, const platform::Rect& rect, double zoomX, double zoomY);
    // The selected pen's colour with AutoChangeTextColor, else TextColor.
    uint32_t LabelTextColor() const;
    // The longer of the two texts of an X value, or its number text on the plot graph.
    platform::String SampleXText(double x, platform::String* dateText, platform::String* timeText);

    // Pens and reference lines (plotter_draw.cpp).
    void DrawPens(platform::DeviceContext& dc, const platform::Rect& clip, const platform::Rect& grid,
                  const platform::Rect& plot, double zoomX, double zoomY);
    void DrawPlotLines(platform::DeviceContext& dc, const platform::Rect& clip, const platform::Rect& plot);

    PROPERTY m_property;
    std::vector<CNThemeColor> m_defaultPenColors;
    CVector<CPlotGroup> m_groups;
    double m_zoomSavedXMax = 0.0;
    double m_zoomSavedXMin = 0.0;
    int32_t m_mouseZoomActive = 0;
    PROBE m_probe;
    int32_t m_probeUpdatePending = 0;
    GRIDPROPERTY m_grid;
    platform::Rect m_zoomRect{};  // start x, start y, current x, current y
    int32_t m_selectedPenNo = 0;
    int32_t m_selectedGroupNo = 0;
    CPlotPen* m_selectedPen = nullptr;
    CPlotGroup* m_selectedGroup = nullptr;
    platform::Rect m_rangeControllerRect{};
    platform::Point m_rangeDragPoint{};
    double m_xMax = 0.0;
    double m_xMin = 0.0;
    double m_yMax = 0.0;
    double m_yMin = 0.0;
    platform::Rect m_plotRect{};
    DragMode m_dragMode = DragMode::None;
    platform::CursorShape m_mouseCursor = platform::CursorShape::Arrow;
    platform::SystemTime m_creationTime{};
    bool m_hasCreationTime = false;

private:
    // The common part of AddPen and InsertPen: a default pen at the 0-based place.
    CPlotPen* NewPenAt(size_t index);
    // The reference-line methods and the data, range and probe methods of CallMethod.
    bool CallLineMethod(graphs::PlotterMethod id, CNValue::ArgumentList& args, CNValue& result);
    bool CallDataMethod(graphs::PlotterMethod id, CNValue::ArgumentList& args, CNValue& result);
    // One data method's argument form, fed to InputPenData.
    bool CallInputPenData(CNValue::ArgumentList& args, CNValue& result, bool replace);
    void DrawPenPoints(platform::DeviceContext& dc, CPlotPen& pen, int32_t penIndex, int32_t lineWidth,
                       int32_t barWidth, double barOffset, int32_t pointSize, const platform::Rect& grid,
                       const platform::Rect& plot, const platform::Rect& clip, bool smooth);
};
