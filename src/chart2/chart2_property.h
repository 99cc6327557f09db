// The chart's property block: the head settings, titles, the four axis sides, the default axes,
// grid, legend, palette, series and tooltip, each with its defaults. Not here: the by-name
// access of the object properties or what the settings do when drawn.
#pragma once

#include <cstdint>

#include "chart2/chart2_series.h"

namespace chart2 {

struct Head : BoxStyle {
    CNThemeColor fillColorPush;
    CNThemeColor fillColorHover;
    double alpha = 1.0;
    CNThemeColor fillColorBack{platform::String(u"@ValueColor")};
    int32_t clipChart = 1;
    int32_t paddingLeft = 0;
    int32_t paddingTop = 0;
    int32_t paddingRight = 0;
    int32_t paddingBottom = 0;
    platform::String numberFormat{u"@NUMBER"};
    platform::String dateTimeFormat{u"@DATETIME"};
    platform::String fillImage;
    double fillAlpha = 1.0;
};

struct Titles {
    enum Position : int32_t {
        kNone = 0,
        kLeftTop,
        kCenterTop,
        kRightTop,
        kLeftBottom,
        kCenterBottom,
        kRightBottom,
        kCenter,
    };
    // Measures the texts and takes their room (and the offset) off the top or the bottom of the
    // rectangle, unless they overlap the chart; nothing for NONE.
    void Layout(platform::DeviceContext& dc, RectF& rect, double zoomX, double zoomY);
    // Draws the texts in the rectangle, aligned by the position.
    void Paint(platform::DeviceContext& dc, RectF rect, double zoomX, double zoomY, uint8_t alpha) const;
    void ForgetSizes() {
        title.ForgetSize();
        subTitle.ForgetSize();
    }

    int32_t titlePos = 2;  // "CNTERTOP"
    int32_t titleOverlapChart = 0;
    TextEx title{platform::String(u"Title"), CNThemeColor(platform::String(u"@ChartTextColor")), -15};
    TextEx subTitle{platform::String(u"Sub title"), CNThemeColor(platform::String(u"@ChartTextColor")), -12};
    int32_t titleOffset = 10;
};

struct GridSide {
    int32_t divType = 0;
    int32_t line = 0;
    int32_t lineStyle = 2;  // DOT
    int32_t lineWidth = 1;
    CNThemeColor lineColor{platform::String(u"@ChartLineColor")};
    int32_t fill = 0;
    CNThemeColor fillColor1{platform::String(u"@GridLineColor")};
    CNThemeColor fillColor2{platform::String(u"@FormColor")};
    double fillAlpha = 0.5;
};

struct Grid {
    Grid() {
        gridX.divType = 0;
        gridX.line = 1;
        gridY.divType = 1;
        gridY.line = 0;
    }
    // Fill bands, grid lines at the label positions of the grid's axes, then the border.
    void Paint(platform::DeviceContext& dc, const RectF& plot, double zoomX, double zoomY, uint8_t alpha,
               double chartAlpha, int32_t xMargin, int32_t yMargin) const;

    CNThemeColor gridBorderColor{platform::String(u"@ChartLineColor")};
    int32_t gridBorderStyle = 0;
    int32_t gridBorderWidth = 1;
    int32_t gridBorder = 2;  // BOTTOM
    GridSide gridX;
    GridSide gridY;
    AxisX* gridAxisX = nullptr;  // borrowed; kept current by the layout pass
    AxisY* gridAxisY = nullptr;
};

struct Legend : BoxStyle {
    Legend() { fillColor = CNThemeColor(platform::String(u"@GridLineColor")); }

    enum Position : int32_t { kNone = 0, kRight = 1, kBottom = 2 };
    // The legend's size for the series (only those of pies with pieOnly) or the categories,
    // within the available rectangle; all 0 for no items or LegendPos NONE.
    void MeasureDatas(Datas& datas, bool pieOnly, platform::DeviceContext& dc, const RectF& available, double zoomX,
                      double zoomY);
    void MeasurePieItems(const DataLabels& categories, platform::DeviceContext& dc, const RectF& available,
                         double zoomX, double zoomY);
    // The box, title and one item per series (only pie series with pieOnly) in the rectangle;
    // each series' LegendRect stored (width 0 for those left out). Icon override 0 is by kind.
    void PaintDatas(int32_t iconOverride, Datas& datas, bool pieOnly, platform::DeviceContext& dc, const RectF& rect,
                    double zoomX, double zoomY, uint8_t alpha);
    // The same with one item per category, each label's Rect stored.
    void PaintPieItems(DataLabels& categories, platform::DeviceContext& dc, const RectF& rect, double zoomX,
                       double zoomY, uint8_t alpha);

    TextEx legendTitle{platform::String(), CNThemeColor(platform::String(u"@ChartTextColor"))};
    TextEx legendItem{platform::String(), CNThemeColor(platform::String(u"@ChartTextColor")), -11};
    // Where an item's name stands in its cell: ItemTextWidth wide, or (RIGHT, where that is 0)
    // the rest of the cell, which is as wide as the column's widest name; a zero-width box
    // would leave the caption drawing no room.
    RectF TextBox(const RectF& cell, double zoomX) const;
    const Palette* palette = nullptr;
    int32_t legendPos = 1;  // RIGHT
    int32_t marginY = 3;
    int32_t marginX = 10;
    int32_t rowGap = 3;
    int32_t columnGap = 3;
    int32_t padding = 5;
    int32_t legendIcon = 0;
    // Measured by the layout pass.
    float width = 0.0f;
    float height = 0.0f;
    float itemHeight = 0.0f;
    float itemTextWidth = 0.0f;
    int32_t rows = 0;
    int32_t columns = 0;
    std::vector<double> columnWidths;
    RectF rect;

private:
    // Width and height from the item text widths, for the RIGHT or BOTTOM layout.
    void SizeFor(const std::vector<float>& textWidths, platform::DeviceContext& dc, const RectF& available,
                 double zoomX, double zoomY);
};

struct Tooltip : BoxStyle {
    Tooltip() {
        border = 1;
        fill = 1;
    }

    int32_t showTooltip = 1;
    CNThemeColor tooltipTextColor{platform::String(u"@TextColor")};
    CNFont tooltipTextFont;
    double tooltipAlpha = 1.0;
    platform::String tooltipDisplayFormat{u"AUTO"};
    platform::String tooltipDisplayFormatPie{u"AUTO"};
};

inline constexpr const char16_t* kDefaultPaletteText =
    u"#7199DF,#97D26E,#FFC000,#8FB7FD,#79B450,#E1A200,#355DA3,#D3FFAA,#C38400,#CBF3FF,#3D7814,#A56600";

struct PROPERTY {
    PROPERTY();
    PROPERTY(const PROPERTY&) = delete;
    PROPERTY& operator=(const PROPERTY&) = delete;

    Head head;
    Titles titles;
    AxisXs axisXs;
    AxisYs axisYs;
    AxisX defaultAxisX;
    AxisY defaultAxisY;
    Grid grid;
    Legend legend;
    Palette palette;
    Datas datas;
    Tooltip tooltip;
};

// Empties the list and parses the text (line feeds read as commas) into it; the text is kept.
void SetPaletteText(Palette& palette, const platform::String& text);

}  // namespace chart2
