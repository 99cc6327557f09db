// The chart's axes and what hangs on them: category labels, per-category summaries and guide
// lines, and the four side collections that own the axes. Not here: the by-name access
// (element_properties.cpp) or the layout that measures them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/copying_vector.h"
#include "chart2/chart2_text.h"
#include "core/value.h"

class CNPChart2;

namespace platform {
class DeviceContext;
}

namespace chart2 {

struct SORTXY;

// One value: X, Y and optional Z, its comment and own colour.
struct XY {
    double x = 0.0;
    double y = 0.0;
    double z = kNoValue;
    platform::String comment;  // empty: none
    bool hasComment = false;
    uint32_t color = CNThemeColor::kNoColor;
    double percent = kNoValue;
    RectF rect;

    // Null clears the comment.
    void SetComment(const char16_t* text) {
        hasComment = text != nullptr;
        comment = text ? platform::String(text) : platform::String();
    }
    const char16_t* GetComment() const { return hasComment ? comment.c_str() : nullptr; }
};

struct DataLabel {
    platform::String text;
    double value = kNoValue;  // none: the label stands at its index
    RectF rect;
    int32_t show = 1;
    XY total;
};

class DataLabels : public CopyingVector<DataLabel> {
public:
    DataLabels() { labelColor = CNThemeColor(platform::String(u"@ChartTextColor")); }
    DataLabels(const DataLabels& other);
    DataLabels& operator=(const DataLabels& other);

    void DeleteAll() override {
        longestLabel = platform::String();
        CVector<DataLabel>::DeleteAll();
    }
    // Appends a label; the longest text so far is kept for measuring. Null when it cannot grow.
    DataLabel* AddLabel(const platform::String& text, double value);

    int32_t useLabels = 0;
    CNThemeColor labelColor;
    CNFont labelFont;
    ValueFormat valueFormat;
    platform::String longestLabel;
    int32_t labelsHaveValues = 0;
};

struct DataSummary {
    int32_t index = 0;
    double total = 0.0;
    double piePositive = 0.0;
    double pieNegative = 0.0;
    double columnPositive = 0.0;
    double columnNegative = 0.0;
    double areaPositive = 0.0;
    double areaNegative = 0.0;
};

class DataSummarys : public CopyingVector<DataSummary> {
public:
    DataSummarys() = default;
    DataSummarys(const DataSummarys& other) : CopyingVector<DataSummary>(other) { CopyTotals(other); }
    DataSummarys& operator=(const DataSummarys& other) {
        CopyingVector<DataSummary>::operator=(other);
        CopyTotals(other);
        return *this;
    }
    // A value that is none leaves its end alone; otherwise it widens the range.
    void UpdateStackRange(double max, double min);

    double pieTotalPositive = 0.0;
    double pieTotalNegative = 0.0;
    double stackMax = kNoValue;
    double stackMin = kNoValue;

private:
    void CopyTotals(const DataSummarys& other) {
        pieTotalPositive = other.pieTotalPositive;
        pieTotalNegative = other.pieTotalNegative;
        stackMax = other.stackMax;
        stackMin = other.stackMin;
    }
};

struct GuideLine {
    // The values that stand for the upper and lower end of the axis range.
    static constexpr double kAxisMax = 999999999999.123;
    static constexpr double kAxisMin = -999999999999.123;

    GuideLine() = default;
    // Copies take the settings and label texts; sizes are measured again.
    GuideLine(const GuideLine& other) { *this = other; }
    GuideLine& operator=(const GuideLine& other);

    // "NULL", "MAX" and "MIN" (exact): true and the value they stand for.
    static bool ParseSpecialValue(std::u16string_view text, double& value);
    // The reverse; false for any other value.
    static bool FormatSpecialValue(double value, platform::String& text);
    // True when the name is one of the guide line's.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value);
    bool GetPropertyByName(std::u16string_view name, CNValue& value) const;

    double startValue = kNoValue;
    double endValue = kNoValue;
    int32_t lineStyle = 0;
    int32_t lineWidth = 1;
    CNThemeColor lineColor{platform::String(u"@ChartLineColor")};
    double alpha = 0.5;
    int32_t labelPos = 2;  // OUTSIDE2
    Text label;
    CNFont labelFont;
    int32_t labelHeight = 0;
    int32_t labelWidth = 0;
    int32_t labelOffsetX = 0;
    int32_t labelOffsetY = 0;
    Text startLabel;
    Text endLabel;
};

class GuideLines : public CopyingVector<GuideLine> {
public:
    int32_t outside1Height = 0;
    int32_t outside1Width = 0;
    int32_t outside2Height = 0;
    int32_t outside2Width = 0;
};

// Sides of the plot, as the collections give them to their axes.
enum AxisPosition : int32_t { kTop = 1, kBottom = 2, kLeft = 3, kRight = 4 };

class Axis {
public:
    virtual ~Axis() = default;
    // True when the name is one of the axis's; "Max" and "Min" are read only.
    virtual bool SetPropertyByName(std::u16string_view name, const CNValue& value);
    virtual bool GetPropertyByName(std::u16string_view name, CNValue& value) const;
    virtual bool IsAxisX() const = 0;
    virtual bool IsAxisY() const = 0;

    int32_t GetCategoryCount() const { return labels.useLabels ? labels.Size() : divs + 1; }
    int32_t GetLastLabelIndex() const { return labels.Size() - 1; }
    bool HasCategorySeries() const { return categorySeriesCount > 0; }
    bool IsCategoryAxis() const { return categorySeriesCount >= 1 && xySeriesCount == 0; }
    void ResetComputed();
    // A value that is none leaves its end alone; otherwise it widens the data range.
    void UpdateDataRange(double max, double min);
    double GetThickness() const { return thickness; }
    void ForgetSizes() { title.ForgetSize(); }
    // Max and Min for drawing from the data range, its guide lines and the Adjust settings
    // (rounded to a nice step shared by both sides of zero), then the value tick labels.
    void ComputeRange(CNPChart2& chart);
    // Each guide line's label extents (0 for LabelPos NONE) and the collection's largest
    // OUTSIDE1 / OUTSIDE2 extents, measured at the zoom.
    void MeasureGuideLines(platform::DeviceContext& dc, double zoomX, double zoomY);
    // The label shown at position i: through the sort order for plain category labels, else
    // label i; null outside the labels.
    const DataLabel* LabelAt(int32_t i, const CopyingVector<SORTXY>* order) const;

    int32_t show = 1;
    int32_t position = 0;
    int32_t titlePos = 1;  // CENTER
    TextEx title{platform::String(), CNThemeColor(platform::String(u"@ChartTextColor"))};
    platform::String unit;
    int32_t showLabel = 1;
    DataLabels labels;
    DataSummarys summaries;
    GuideLines guideLines;
    int32_t adjustMax = 1;  // AUTO
    int32_t adjustMin = 1;
    int32_t divs = 5;
    double defaultMax = kNoValue;
    double defaultMin = kNoValue;
    double dataMax = kNoValue;
    double dataMin = kNoValue;
    double max = kNoValue;
    double min = kNoValue;
    int32_t stackedColumnCount = 0;
    int32_t stackedAreaCount = 0;
    int32_t stackGroup = -1;
    int32_t categorySeriesCount = 0;
    int32_t xySeriesCount = 0;
    int32_t maxCategoryPoints = 0;
    int32_t percentAxis = 0;
    int32_t line = 1;  // ALL
    CNThemeColor lineColor{platform::String(u"@ChartLineColor")};
    int32_t lineWidth = 1;
    int32_t tickSize = 3;
    int32_t offset = 0;
    int32_t labelPos = 0;
    double labelAngle = 90.0;
    int32_t labelStaggerLines = 2;
    int32_t startGap = 0;
    int32_t thickness = 0;
    int32_t endOverhang = 0;
    int32_t labelBand = 0;

protected:
    Axis() = default;
    // Every setting and result; the title font is measured again.
    void CopyAxis(const Axis& other);

private:
    // Rounds the automatic range so that k of the d divisions below zero and the rest above
    // share one step.
    void RoundToSteps(int32_t d, int32_t k);
};

class AxisX : public Axis {
public:
    AxisX() { divs = -1; }
    AxisX(const AxisX& other) : Axis() { *this = other; }
    AxisX& operator=(const AxisX& other);
    bool IsAxisX() const override { return true; }
    bool IsAxisY() const override { return false; }
    void FreeStackBuffers();
    // Thickness, EndOverhang and the label layout for the plot rectangle, with the half
    // category width kept free at each end; a hidden axis takes no room.
    void Measure(platform::DeviceContext& dc, const RectF& plot, double zoomX, double zoomY, int32_t halfCategory);
    // The x of a value in the rectangle shrunk by inset at left and right; the left end when
    // Max equals Min.
    float ValueToPixel(const RectF& rect, double value, int32_t inset) const;
    // Line, ticks, the labels its layout chose, title and guide lines, offsetC pixels outward
    // of the plot.
    void Paint(platform::DeviceContext& dc, const RectF& plot, double zoomX, double zoomY, uint8_t alpha, int32_t inset,
               int32_t offsetC, const CopyingVector<SORTXY>* order) const;

    enum LabelMode : int32_t { kLabelsNormal = 1, kLabelsRotated = 2, kLabelsStaggered = 3, kLabelsHidden = 4 };

    int32_t labelMode = 0;
    int32_t labelLines = 0;
    double labelAngleUsed = 0.0;
    int32_t labelStep = 0;
    // One entry per category, only during a paint.
    std::array<std::vector<double>, 4> columnBuffers;
    std::array<std::vector<double>, 2> areaBuffers;
};

class AxisY : public Axis {
public:
    AxisY() = default;
    AxisY(const AxisY& other) : Axis() { *this = other; }
    AxisY& operator=(const AxisY& other) {
        CopyAxis(other);
        return *this;
    }
    bool IsAxisX() const override { return false; }
    bool IsAxisY() const override { return true; }
    // Thickness and EndOverhang; a Y axis lays its labels out side by side with the plot.
    void Measure(platform::DeviceContext& dc, const RectF& plot, double zoomX, double zoomY);
    // The y of a value in the rectangle shrunk by inset at top and bottom; larger values higher.
    float ValueToPixel(const RectF& rect, double value, int32_t inset) const;
    void Paint(platform::DeviceContext& dc, const RectF& plot, double zoomX, double zoomY, uint8_t alpha, int32_t inset,
               int32_t offsetC) const;
};

// The axes of one side. Adding sets the side and, to the first axis, the start gap.
template <typename AxisT>
class AxisSide : public CopyingVector<AxisT> {
public:
    explicit AxisSide(int32_t sidePosition) : position(sidePosition) {}
    AxisSide(const AxisSide& other) : CopyingVector<AxisT>(other), position(other.position) {}
    AxisSide& operator=(const AxisSide& other) {
        CopyingVector<AxisT>::operator=(other);
        return *this;
    }

    void Add(AxisT* axis) override {
        axis->position = position;
        if (this->empty()) axis->startGap = firstGap;
        CVector<AxisT>::Add(axis);
    }
    int DeleteAt(int index) override {
        ForgetSizes();
        return CVector<AxisT>::DeleteAt(index);
    }
    void DeleteAll() override {
        ForgetSizes();
        CVector<AxisT>::DeleteAll();
    }
    // Every axis title is measured again at the next pass.
    void ForgetSizes() {
        for (AxisT* axis : *this)
            if (axis) axis->ForgetSizes();
    }

    int32_t position;
    int32_t firstGap = 3;
    int32_t totalThickness = 0;
    int32_t maxFarLabel = 0;
    int32_t maxEndOverhang = 0;
};

using Xs = AxisSide<AxisX>;
using Ys = AxisSide<AxisY>;

struct AxisXs {
    // Every axis, top then bottom, with each side's totals.
    void Measure(platform::DeviceContext& dc, const RectF& plot, double zoomX, double zoomY, int32_t halfCategory);
    // Zeroed per-category stack sums for the axes that stack (four for columns, two for
    // areas), n entries each; freed again after the series are painted.
    void AllocStackBuffers(bool column, bool area, int32_t n);
    // Top then bottom, each shown axis outward of the last.
    void Paint(platform::DeviceContext& dc, const RectF& plot, double zoomX, double zoomY, uint8_t alpha, int32_t inset,
               const CopyingVector<SORTXY>* order) const;
    void FreeStackBuffers();
    void ForgetSizes() {
        top.ForgetSizes();
        bottom.ForgetSizes();
    }

    Xs top{kTop};
    Xs bottom{kBottom};
};
struct AxisYs {
    // Every axis, right then left, with each side's totals.
    void Measure(platform::DeviceContext& dc, const RectF& plot, double zoomX, double zoomY);
    // Right then left, each shown axis outward of the last.
    void Paint(platform::DeviceContext& dc, const RectF& plot, double zoomX, double zoomY, uint8_t alpha,
               int32_t inset) const;
    void ForgetSizes() {
        right.ForgetSizes();
        left.ForgetSizes();
    }

    Ys right{kRight};
    Ys left{kLeft};
};

// 1 when the coordinate lies within the rectangle's extent widened by a pixel on each side.
bool RectContainsX(const RectF& rect, float x);
bool RectContainsY(const RectF& rect, float y);
// The angle in 0..360 (C fmod, plus 360 when negative).
double NormalizeAngle(double angle);
// 0.2, 0.5 or 1 times the power of ten that suits a positive number; 0 for 0.
double NiceUnit(double x);

}  // namespace chart2
