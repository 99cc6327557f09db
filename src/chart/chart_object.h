// CNPChart, class id "Chart": the first chart object of a form. It keeps and saves the chart's
// properties, pushes them into the chart window's view, engine, camera and axis grids at every
// drawing, fills the data model through its script methods and shows sample data in design mode.
// Not here: the engine (cf_ChartEngine and the cf_eng_... types) or the data model.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "chart/chart_ctrl.h"
#include "controls/panel_style.h"
#include "objects/control.h"
#include "objects/style_font.h"
#include "objects/theme_color.h"
#include "platform/string.h"

namespace chart {

// Binds "Chart" to its class; false when the binding is refused.
bool BindChartClass();

}  // namespace chart

class CNPChart : public CNPControl {
public:
    // The six axes the object sets, in the order of its property groups, and their engine axes.
    enum AxisSlot : int32_t { kX1, kX2, kY1, kY2, kZ1, kZ2, kAxisSlots };
    static constexpr std::array<int32_t, kAxisSlots> kEngineAxis{2, 1, 4, 3, 5, 6};
    // ShowChartBar, ShowChartLine, ShowChartPoint.
    enum ShowChoice : int32_t { kShowDefault, kShowTrue, kShowFalse };

    struct PROPERTY {
        PROPERTY();

        controls::PanelStyle style;
        platform::String chartType{u"BAR_COL"};
        platform::String chartIndexType{u"TYPE1"};
        CNThemeColor textColor;
        CNFont textFont;
        int32_t fillChart = 1;
        CNThemeColor fillChartColorBack;
        CNThemeColor fillChartColorBottom;
        CNThemeColor fillChartColorLeft;
        int32_t stretch = 1;
        int32_t show3D = 1;
        int32_t showOrigin = 0;
        std::array<int32_t, kAxisSlots> showScale{1, 0, 1, 0, 0, 0};
        std::array<int32_t, kAxisSlots> showGrid{};
        std::array<CNThemeColor, kAxisSlots> gridColor;
        std::array<uint16_t, kAxisSlots> tickCount{10, 10, 10, 10, 10, 10};
        // No properties: nothing but the constructor writes them.
        std::array<uint16_t, kAxisSlots> labelInterval{1, 1, 1, 1, 1, 1};
        int32_t showChartBar = kShowDefault;
        int32_t showChartLine = kShowDefault;
        int32_t showChartPoint = kShowDefault;
        double tickSize = 5.0;
        int32_t chartFillStyle = 0;
        double chartFillAlpha = 1.0;
        int32_t chartPointSize = 5;
        std::array<platform::String, kAxisSlots> labelFormat;
    };

    static constexpr size_t kPropertyCount = 88;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;
    static const PROPERTY& DefaultProperty();

    CNPChart();

    void Destroy() override { delete this; }
    // "Chart".
    platform::String GetClassName() override;
    // The border style's number for "BorderStyle"; 0 for any other name.
    int32_t GetStyleValue(std::u16string_view name) override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The base's names first, then the chart's; before the object is attached only stored.
    // One repaint for a name taken; false for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The base's names first, then the chart's from the record (current mode) or the default
    // record; false (value untouched) for any other name.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common setter by the id, after the mark the setter above sets for every name; one
    // repaint when it takes the id.
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override;
    const std::type_info& CommonChainClass() const override;
    // The chart keeps the base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override;
    // The chart's script methods; other names go to the base. False for a wrong argument count.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The chart's method names; none of the control's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    // A common method by its key, after the mark CallMethod sets for every name.
    bool CallMethodWithKey(const MethodKey& key, std::u16string_view method, CNValue::ArgumentList& arguments,
                           CNValue& result) override;
    // The same with the arguments by position.
    bool CallMethodByIndex(const MethodKey& key, std::u16string_view method, CNArgumentStack& arguments,
                           CNValue& result) override;
    // None: every call goes through the mark above.
    DirectMethod DirectMethodOf(const MethodKey&, size_t) override { return {}; }
    void ListScriptMethods(core::ScriptMethodList& methods) override;
    // Makes the chart view (sample data in design mode) and applies the stored properties.
    void OnAttach(platform::Window* window) override;
    // Frame, then the chart in the inner rectangle with the properties pushed into the engine.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    const PROPERTY& GetRecord() const { return m_prop; }
    CChartCtrl& GetChart() { return m_chart; }
    // The engine code of the stored chart type.
    int32_t GetEngineType() const { return m_engineType; }
    // The marker radius for the zoom (the smaller of the two).
    static int32_t MarkerSizeFor(int32_t pointSize, double zoomX, double zoomY);

    // 1 when the text names a chart type, else 0 and nothing changes.
    int32_t ApplyChartType(const platform::String& text);
    int32_t ApplyChartIndexType(const platform::String& text);
    void ApplyShow3D(int32_t on);
    void ApplyStretch(int32_t on);
    void ApplyShowOrigin(int32_t on);
    void ApplyTextColor();
    bool IsBarRow() const { return m_prop.chartType.EqualsNoCase(u"bar_row"); }
    void LoadSampleData();

protected:
    ~CNPChart() override = default;

private:
    // What the pushed settings read besides the record: the zoomed marker size and the theme
    // colours as they resolve now (a theme rewrites them in place).
    struct PushedKey {
        int32_t markerSize = -1;
        std::array<uint32_t, 3> wallColors{};
        std::array<uint32_t, kAxisSlots> gridColors{};
        bool operator==(const PushedKey&) const = default;
    };

    bool Attached() const { return m_chart.HasView(); }
    PushedKey KeyOfPush(double zoomX, double zoomY) const;
    // The value kept: the base's names, the style's, then the chart's; false for any other name.
    bool StoreProperty(std::u16string_view name, const CNValue& value);
    void PushEngineSettings(double zoomX, double zoomY);
    bool AddOrSetData(CNValue::ArgumentList& arguments, CNValue& result, bool replace);
    bool SetLabel(CNValue::ArgumentList& arguments);
    bool PenProperty(CNValue::ArgumentList& arguments, CNValue& result, bool set);

    PROPERTY m_prop;
    platform::Window* m_parent = nullptr;
    int32_t m_engineType = 13;
    CChartCtrl m_chart;
    PushedKey m_pushed;
};
