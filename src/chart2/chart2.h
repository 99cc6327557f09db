// CNPChart2: the second chart object ("Chart2"): its property block of axes, series, labels,
// summaries and guide lines, its renderer, and the axis look-ups by name. Not here: the element
// records (chart2_axes.h, chart2_series.h) or the by-name access of the elements.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "chart2/chart2_property.h"
#include "chart2/chart2_renderer.h"
#include "chart2/value_texts.h"
#include "controls/rect_hook_need.h"
#include "objects/control.h"
#include "platform/device_context.h"
#include "platform/draw_types.h"

namespace chart2 {
// Binds "Chart2" to its class; false when the binding is refused.
bool BindChart2Class();

// Where the last drawing pass put things, in view pixels.
struct LayoutResult {
    RectF inner;    // the object rectangle less the paddings
    RectF plot;     // what the series are painted in
    RectF legend;   // Width x Height at its place; zero size without a legend
    RectF titles;   // what the titles were drawn in
    RectF tooltip;  // the tooltip box; zero size when none was painted
};

// The value under a point: its series (DrawIndex as dataIndex), the value and its index, and the
// series' X-axis label at that index.
// 1 "T", 2 "B", 3 "L", 4 "R" by the first character; 0 for another or an empty text.
int32_t ParseAxisPosition(std::u16string_view name);
// The decimal number after the side letter, as the C library's wtol reads it.
long ReadAxisNumber(std::u16string_view digits);

struct ChartHit {
    int32_t dataIndex = -1;
    Data* data = nullptr;
    XY* value = nullptr;
    int32_t valueIndex = -1;
    platform::String label;
};
}  // namespace chart2

class CNPChart2 : public CNPSwitchControl {
public:
    using Axis = chart2::Axis;
    using AxisX = chart2::AxisX;
    using AxisY = chart2::AxisY;
    using Data = chart2::Data;
    using Datas = chart2::Datas;
    using XY = chart2::XY;
    using DataLabel = chart2::DataLabel;
    using DataSummary = chart2::DataSummary;
    using GuideLine = chart2::GuideLine;
    using ValueFormat = chart2::ValueFormat;
    using PROPERTY = chart2::PROPERTY;
    using Chart = chart2::Chart;

    // One bottom X axis "AxisX" and one left Y axis "AxisY" (range 0..100, no axis line), no
    // series, the standard renderer.
    CNPChart2();

    static constexpr size_t kPropertyCount = 177;
    static constexpr int32_t kEventCount = 26;

    void Destroy() override { delete this; }
    platform::String GetClassName() override;

    // ---- Object properties (chart2_properties.cpp).

    // The base's names first, then the chart's own, then "AxisX..." / "AxisY..." on the first
    // axis of that direction. Every accepted name repaints; false for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // Mode 1 answers from the class default block and the default axes.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The switch's part by the id, with its repaint, as the setter above.
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override;
    // For a chart itself: the chain above is the common setter and the switch control's repaint.
    bool SetsCommonThenRepaints(int32_t id) const override;
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The 20 common events, then the chart's six.
    const EVENTINFO* GetEventTable() override;
    int32_t GetEventCount() override;
    // The block that answers default-value queries; built once, never changed.
    static const PROPERTY& DefaultProperty();
    void SetPaletteText(const platform::String& text) { chart2::SetPaletteText(m_props.palette, text); }
    const platform::String& GetPaletteText() const { return m_props.palette.text; }
    int32_t GetRendererKind() const { return m_renderer->kind; }
    // In design mode, the sample labels and two column series; otherwise nothing.
    void OnAttach(platform::Window* window) override;

    // ---- Mouse (chart2_mouse.cpp). A left click on a legend item shows or hides its series;
    // clicks and double-clicks on items and values raise their events; hovering a value keeps
    // the tooltip's value.

    void OnBeforeInitialize() override;
    void OnLButtonDblClk(uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    void OnMButtonDblClk(uint32_t flags, int32_t x, int32_t y) override;
    void OnMButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseIn(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseOut(uint32_t flags, int32_t x, int32_t y) override;
    void OnRButtonDblClk(uint32_t flags, int32_t x, int32_t y) override;
    void OnRButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    // The legend item (series or pie category index) at the point; false when none was painted there.
    bool HitTestLegend(int32_t x, int32_t y, int32_t& index) const;
    // The value at the point, the series painted last first; false before a layout of the data.
    bool HitTestValue(int32_t x, int32_t y, chart2::ChartHit& hit) const;

    // ---- Drawing (chart2_layout.cpp).

    // Lays the chart out in the rectangle at the zoom and paints what this pass paints; a
    // changed rectangle or zoom first forgets the measured layout.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;
    // Forgets the measured title and axis title sizes and resets the renderer.
    void InvalidateLayout();
    // The object's fill (in the colour of its mouse state) and frame over the rectangle.
    void PaintBackground(platform::DeviceContext& dc, const chart2::RectF& rect, double zoomX, double zoomY);
    // The layout-and-paint pass in the inner rectangle; nothing without a first X and Y axis.
    void DrawContents(platform::DeviceContext& dc, const chart2::RectF& inner, double zoomX, double zoomY);
    const chart2::LayoutResult& GetLastLayout() const { return m_layout; }

    // The sample of design mode; nothing when the chart lacks an X or a Y axis.
    void FillSampleData();
    // "B1", "T2", "L1", "R1" ...; null for another letter, 0, or past the end. An empty name
    // gives the first X axis.
    Axis* FindAxis(std::u16string_view name);
    // The name FindAxis takes back; empty for null or an axis in no collection.
    platform::String GetAxisName(const Axis* axis) const;
    // The first axis of Bottom (else Top) / of Left (else Right); null when both are empty.
    AxisX* GetFirstAxisX() const;
    AxisY* GetFirstAxisY() const;
    AxisX& GetDefaultAxisX() { return m_props.defaultAxisX; }
    AxisY& GetDefaultAxisY() { return m_props.defaultAxisY; }

    // ---- Script methods (chart2_methods.cpp) and the model changes behind them
    // (chart2_script_axes.cpp, chart2_script_values.cpp, chart2_image_export.cpp).

    // The chart's axis, label, guide line, series, value and image methods; other names go to
    // the base. False (nothing changed) for an argument count a method refuses.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& args, CNValue& result) override;
    // The chart's method names; none of the switch's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;
    // Every series of the axes is forgotten by the renderer and prepared again at the next paint.
    void Reprepare();
    // A new series on the first X and Y axes with the property list applied, then its points:
    // X read from xs (null: a category series, X its 1-based position), Y, Z (null: none) and
    // comments. Always appended, also without points.
    void AddSeries(const CNValue& properties, const CNValue* xs, const CNValue& ys, const CNValue* zs,
                   const CNValue* comments);
    // Overwrites the points from p on with the given values; false for no such series or point,
    // or X or Z values for a category series.
    bool SetValues(int32_t series, int32_t p, const CNValue* xs, const CNValue& ys, const CNValue* zs,
                   const CNValue* comments);
    // The values of point p (-1: all points) into the variables given; false for no such series
    // or point, or an X or Z variable asked of a category series.
    bool GetValues(int32_t series, int32_t p, CNValue* xs, CNValue* ys, CNValue* zs, CNValue* comments);
    // Replaces the axis's labels (backslash-n read as a line break) and makes it a category axis.
    bool SetAxisLabels(std::u16string_view axisName, const CNValue& texts, const CNValue* values);
    bool GetAxisLabels(std::u16string_view axisName, CNValue& texts, CNValue* values);
    // The axis n (from 1) of the side letter, or every axis of it for n = -1, with the series
    // drawn on them; every axis and series for letter 0.
    void DeleteAxes(char16_t letter, long n);
    // Guide lines of every X axis and of every shown Y axis.
    void ClearGuideLines();
    // Calls visit with the side of the position (chart2::kTop ... kRight); false, nothing
    // called, for another position.
    template <typename Visit>
    bool VisitSide(int32_t position, Visit&& visit) {
        switch (position) {
            case chart2::kTop:
                visit(m_props.axisXs.top);
                return true;
            case chart2::kBottom:
                visit(m_props.axisXs.bottom);
                return true;
            case chart2::kLeft:
                visit(m_props.axisYs.left);
                return true;
            case chart2::kRight:
                visit(m_props.axisYs.right);
                return true;
            default:
                return false;
        }
    }
    // Draws the chart at the size (-1: the object's) on white and writes it: BMP for the type
    // "bmp" exactly, JPEG for any other. False when no file was written.
    bool TakeImageFile(const platform::String& path, std::u16string_view type, int32_t width, int32_t height);

    // Replaces the renderer when the kind differs and one can be made; Datas is unprepared then.
    void SetChartType(int32_t kind);
    Chart& GetRenderer() { return *m_renderer; }

    PROPERTY& Props() { return m_props; }
    const PROPERTY& Props() const { return m_props; }

    int32_t numberFormatDirty = 1;
    int32_t dateTimeFormatDirty = 1;
    int32_t hasHoverHandler = 0;
    // Borrowed from the view's format tables by the layout pass; null before the first.
    chart2::ResolvedFormats resolvedFormats;
    platform::Rect lastRect{};
    double lastZoomX = 0.0;
    double lastZoomY = 0.0;

private:
    void FireMouseButtonEvents(int32_t x, int32_t y, int32_t button, std::u16string_view legendEvent,
                               std::u16string_view valueEvent);
    // The event with the first argument, then the hit's (the end-of-hover ones without a hit).
    void RaiseValueEvent(std::u16string_view event, CNValue& first, const chart2::ChartHit* hit);
    platform::String LegendItemName(int32_t index) const;
    void EndHover();
    void ResolveFormats();
    void LayOutStandard(platform::DeviceContext& dc, const chart2::RectF& inner, double zoomX, double zoomY,
                        uint8_t alpha);
    void LayOutPie(platform::DeviceContext& dc, const chart2::RectF& inner, double zoomX, double zoomY, uint8_t alpha);
    // The room left beside the legend, and where the legend stands against the plot.
    chart2::RectF LegendSpace(const chart2::RectF& inner, double zoomX, double zoomY) const;
    chart2::RectF PlaceLegend(const chart2::RectF& inner, const chart2::RectF& plot, double zoomX, double zoomY) const;
    void PaintTooltipBox(platform::DeviceContext& dc, const chart2::RectF& inner, uint8_t alpha);

    // The fill image stretched over the rectangle at the alpha; loaded on the first paint that
    // needs it, and tried again at the next while the file cannot be read.
    void PaintFillImage(platform::DeviceContext& dc, const chart2::RectF& rect, double alpha);

    chart2::ChartPtr m_renderer;
    PROPERTY m_props;
    std::unique_ptr<platform::Image> m_fillImage;  // FillImage as loaded; dropped when it changes
    chart2::LayoutResult m_layout;
};
