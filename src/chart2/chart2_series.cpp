// A series: copies, new points and the bubble size of a value.
// Not here: the by-name access (element_properties.cpp) or the statistics.
#include "chart2/chart2_series.h"

#include <cmath>

namespace chart2 {

Data& Data::operator=(const Data& other) {
    if (&other == this) return *this;
    CopyFrom(other);
    show = other.show;
    name.text = other.name.text;
    name.size = other.name.size;
    name.color = other.name.color;
    name.font.SetLogFont(other.name.font.logFont);
    renderType = other.renderType;
    dataColor = other.dataColor;
    fillStyle = other.fillStyle;
    lineType = other.lineType;
    lineWidth = other.lineWidth;
    lineStyle = other.lineStyle;
    anchorType = other.anchorType;
    anchorSize = other.anchorSize;
    anchorFill = other.anchorFill;
    showBubble = other.showBubble;
    bubbleMaxSize = other.bubbleMaxSize;
    bubbleMinSize = other.bubbleMinSize;
    bubbleMaxValue = other.bubbleMaxValue;
    bubbleMinValue = other.bubbleMinValue;
    showValue = other.showValue;
    valueKinds = other.valueKinds;
    rotateValue = other.rotateValue;
    valuePos = other.valuePos;
    insideValueColor = other.insideValueColor;
    outsideValueColor = other.outsideValueColor;
    xFormat = other.xFormat;
    yFormat = other.yFormat;
    zFormat = other.zFormat;
    unitX = other.unitX;
    unitY = other.unitY;
    unitZ = other.unitZ;
    tooltipDisplayFormat = other.tooltipDisplayFormat;
    tooltipDisplayFormatPie = other.tooltipDisplayFormatPie;
    targetOfPie = other.targetOfPie;
    showRegressionLine = other.showRegressionLine;
    regressionLineDrawArea = other.regressionLineDrawArea;
    regressionDegree = other.regressionDegree;
    regressionCoefficients.clear();  // fitted again at the next preparation
    regressionLineColor = other.regressionLineColor;
    regressionLineWidth = other.regressionLineWidth;
    regressionLineStyle = other.regressionLineStyle;
    isXY = other.isXY;
    xMax = other.xMax;
    yMax = other.yMax;
    xMin = other.xMin;
    yMin = other.yMin;
    sumX = other.sumX;
    sumY = other.sumY;
    positiveSumX = other.positiveSumX;
    positiveSumY = other.positiveSumY;
    negativeSumX = other.negativeSumX;
    negativeSumY = other.negativeSumY;
    legendRect = other.legendRect;
    total = other.total;
    axisY = other.axisY;
    axisX = other.axisX;
    drawIndex = other.drawIndex;
    return *this;
}

XY* Data::Append(const char16_t* comment, double x, double y, double z) {
    auto* point = new XY;
    point->x = x;
    point->y = y;
    point->z = z;
    point->SetComment(comment);
    const size_t before = size();
    Add(point);
    if (size() == before) {
        delete point;
        return nullptr;
    }
    return point;
}

XY* Data::AddValue(const char16_t* comment, double y) {
    return Append(comment, static_cast<double>(size()) + 1.0, y, kNoValue);
}

XY* Data::AddXY(const char16_t* comment, double x, double y) { return Append(comment, x, y, kNoValue); }

XY* Data::AddXYZ(const char16_t* comment, double x, double y, double z) { return Append(comment, x, y, z); }

int32_t Data::GetBubbleSize(double z) const {
    if (IsNoValue(z) || !showBubble) return anchorSize;
    const double share = (z - bubbleMinValue) / (bubbleMaxValue - bubbleMinValue);
    const double grow = std::trunc(share * static_cast<double>(bubbleMaxSize - bubbleMinSize));
    // An equal min and max value gives no finite share; the bubble keeps its least size.
    if (!std::isfinite(grow) || std::fabs(grow) > 1e9) return bubbleMinSize;
    return bubbleMinSize + static_cast<int32_t>(grow);
}

}  // namespace chart2
