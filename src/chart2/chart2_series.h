// The chart's series: one series of values with its drawing settings, formats and statistics,
// and the owning collection with the chart-wide series settings and the category sort order.
// Not here: the by-name access (element_properties.cpp) or the data preparation.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "chart2/chart2_axes.h"
#include "objects/style_fields.h"

class CNPChart2;

namespace chart2 {

inline constexpr const char16_t* kFillStyleChoices = objects::StyleChoices::kShapeFillStyle;

enum class RenderType : int32_t { Line = 0, Area = 1, Column = 2 };

class Data : public CopyingVector<XY> {
public:
    Data() = default;
    // Copies take the points, settings, statistics and the same axes; the regression is
    // fitted again at the next preparation.
    Data(const Data& other) : CopyingVector<XY>() { *this = other; }
    Data& operator=(const Data& other);

    // A point at X = points before it + 1; null comment for none.
    XY* AddValue(const char16_t* comment, double y);
    XY* AddXY(const char16_t* comment, double x, double y);
    XY* AddXYZ(const char16_t* comment, double x, double y, double z);

    // AnchorSize without a bubble or z; else the z scaled between the bubble sizes.
    int32_t GetBubbleSize(double z) const;
    int32_t ResolveShowValue(int32_t chartDefault) const { return showValue == 0 ? chartDefault : showValue == 1; }
    bool UsesAxis(const Axis* axis) const { return axis && (axis == axisX || axis == axisY); }
    bool IsPieCategorySeries() const { return targetOfPie && !isXY; }
    bool IsShownPieCategorySeries() const { return show && targetOfPie && !isXY; }
    int32_t GetValuePos() const { return valuePos; }

    bool IsCategorySeries() const { return !isXY; }
    bool Is(RenderType type) const { return renderType == static_cast<int32_t>(type); }
    // Extremes and sums over the first categories (category series: hidden categories and
    // missing values left out; XY series: every point, extremes only). Preparation.
    void ComputeStatistics(int32_t categoryCount, const DataLabels& labels);
    // The straight line through the points when the series shows one; none when it cannot be
    // fitted.
    void ComputeRegression();

    // True when the name is one of the series'; the chart finds axes by name.
    bool SetPropertyByName(CNPChart2& chart, std::u16string_view name, const CNValue& value);
    bool GetPropertyByName(CNPChart2& chart, std::u16string_view name, CNValue& value) const;

    int32_t show = 1;
    TextEx name;
    int32_t renderType = static_cast<int32_t>(RenderType::Column);
    CNThemeColor dataColor;  // none: the palette colour of DrawIndex
    FillStyle fillStyle;
    int32_t lineType = 1;  // STRAIGHT
    int32_t lineWidth = 1;
    int32_t lineStyle = 0;
    int32_t anchorType = 0;
    int32_t anchorSize = 6;
    int32_t anchorFill = 0;
    int32_t showBubble = 0;
    int32_t bubbleMaxSize = 50;
    int32_t bubbleMinSize = 6;
    double bubbleMaxValue = 1.0;
    double bubbleMinValue = 0.0;
    int32_t showValue = 0;    // 0 DEFAULT, 1 true, 2 false
    int32_t rotateValue = 0;  // 0 AUTO, 1 true, 2 false
    int32_t valuePos = 0;
    CNThemeColor insideValueColor{0xFFFFFFu};
    CNThemeColor outsideValueColor{platform::String(u"@ChartTextColor")};
    ValueFormat xFormat;
    ValueFormat yFormat;
    ValueFormat zFormat;
    platform::String unitX;
    platform::String unitY;
    platform::String unitZ;
    platform::String tooltipDisplayFormat;
    platform::String tooltipDisplayFormatPie;
    int32_t targetOfPie = 1;
    int32_t showRegressionLine = 0;
    int32_t regressionLineDrawArea = 0;
    int32_t regressionDegree = 1;
    std::vector<double> regressionCoefficients;
    CNThemeColor regressionLineColor;
    int32_t regressionLineWidth = 1;
    int32_t regressionLineStyle = 0;
    int32_t isXY = 0;
    // How script values of X, Y and Z are read; the first one read decides.
    enum ValueKind : int8_t { kUndecided = 0, kNumberValues = 1, kDateTimeValues = 2 };
    std::array<int8_t, 3> valueKinds{};
    double xMax = kNoValue;
    double yMax = kNoValue;
    double xMin = kNoValue;
    double yMin = kNoValue;
    double sumX = 0.0;
    double sumY = 0.0;
    double positiveSumX = 0.0;
    double positiveSumY = 0.0;
    double negativeSumX = 0.0;
    double negativeSumY = 0.0;
    RectF legendRect;
    XY total;
    AxisY* axisY = nullptr;  // borrowed from the axis collections
    AxisX* axisX = nullptr;
    int32_t drawIndex = 0;

private:
    XY* Append(const char16_t* comment, double x, double y, double z);
};

struct SORTXY {
    int32_t index = 0;
    double value = 0.0;
};
bool SortAscending(const SORTXY& a, const SORTXY& b);
bool SortDescending(const SORTXY& a, const SORTXY& b);

// The least-squares polynomial of the degree through the points whose X and Y both have a value,
// highest power first; empty for fewer than 2 such points or a system that cannot be solved.
std::vector<double> FitPolynomial(const CVector<XY>& points, int32_t degree);
// Gauss-Jordan elimination with partial pivoting of the size x (size + extraColumns) matrix,
// rows in place; the solutions end up in the extra columns. False when a pivot's absolute value
// is below the tolerance.
bool SolveLinearSystem(std::vector<std::vector<double>>& matrix, int32_t size, int32_t extraColumns, double tolerance);

// The series colour list and the text it was parsed from.
struct Palette {
    std::vector<CNThemeColor> colors;
    platform::String text;
};

class Datas : public CopyingVector<Data> {
public:
    void Add(Data* series) override {
        prepared = 0;
        CVector<Data>::Add(series);
    }
    int DeleteAt(int index) override {
        prepared = 0;
        return CVector<Data>::DeleteAt(index);
    }
    void DeleteAll() override {
        prepared = 0;
        CVector<Data>::DeleteAll();
    }
    // The series only; the collection's own settings stay.
    Datas& operator=(const Datas& other) {
        CVector<Data>::CopyFrom(other);
        prepared = 0;
        return *this;
    }
    int32_t GetCategoryLabelCount() const { return firstAxisX ? firstAxisX->labels.Size() : 0; }
    void ClearPrepared() { prepared = 0; }
    // Counters, series statistics, category totals, stack extremes and axis data ranges, the
    // sort order (standard charts) and the renderer's order; nothing while still prepared.
    void Prepare(CNPChart2& chart, bool standard);
    // The categories of the first X axis ordered by their totals for SortType; empty for NONE.
    void BuildSortOrder();

    int32_t shownCount = 0;
    int32_t firstShown = -1;
    int32_t lastShown = -1;
    int32_t columnSeriesCount = 0;
    int32_t stackedColumnAxisCount = 0;
    int32_t stackedAreaAxisCount = 0;
    int32_t pieSeriesShown = 0;
    int32_t pieSeriesCount = 0;
    int32_t maxPointCount = 0;
    CopyingVector<SORTXY> sortOrder;
    AxisX* firstAxisX = nullptr;
    const Palette* palette = nullptr;
    enum Stacking : int32_t { kNotStacked = 0, kStack = 1, kStack100Percent = 2 };
    enum SortKind : int32_t { kSortNone = 0, kSortAscending = 1, kSortDescending = 2 };
    int32_t stackedColumn = 0;  // Stacking
    int32_t stackedArea = 0;
    int32_t stackedPie = 0;
    int32_t totaledPie = 0;
    double doughnutRatio = 0.0;
    int32_t clockwizePie = 1;
    double pieStartAngle = -90.0;  // the property value minus 90
    int32_t showValue = 1;
    CNFont valueFont;
    platform::String valueDisplayFormat{u"AUTO"};
    platform::String valueDisplayFormatPie{u"AUTO"};
    int32_t sortType = 0;
    int32_t prepared = 0;

    Datas() { valueFont.logFont.height = -9; }
};

}  // namespace chart2
