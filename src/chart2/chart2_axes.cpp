// The axes and their labels, summaries and guide lines: copies, ranges and the y of a value.
// Not here: the by-name access (element_properties.cpp).
#include "chart2/chart2_axes.h"

#include <cmath>

namespace chart2 {

namespace {
void CopyFontDescription(CNFont& to, const CNFont& from) { to.SetLogFont(from.logFont); }

// A value that is none leaves its end alone; otherwise it widens the range.
void WidenRange(double& haveMax, double& haveMin, double max, double min) {
    if (!IsNoValue(max) && (IsNoValue(haveMax) || haveMax < max)) haveMax = max;
    if (!IsNoValue(min) && (IsNoValue(haveMin) || haveMin > min)) haveMin = min;
}
}  // namespace

DataLabels::DataLabels(const DataLabels& other) : CopyingVector<DataLabel>() {
    labelColor = CNThemeColor(platform::String(u"@ChartTextColor"));
    *this = other;
}

DataLabels& DataLabels::operator=(const DataLabels& other) {
    if (&other == this) return *this;
    CopyFrom(other);
    useLabels = other.useLabels;
    labelColor = other.labelColor;
    CopyFontDescription(labelFont, other.labelFont);
    valueFormat = other.valueFormat;
    longestLabel = other.longestLabel;
    labelsHaveValues = other.labelsHaveValues;
    return *this;
}

DataLabel* DataLabels::AddLabel(const platform::String& text, double value) {
    auto* label = new DataLabel;
    label->text = text;
    label->value = value;
    const size_t before = size();
    Add(label);
    if (size() == before) {
        delete label;
        return nullptr;
    }
    // Characters, not pixels: the layout measures only this one.
    if (text.view().size() > longestLabel.view().size()) longestLabel = text;
    if (!IsNoValue(value)) labelsHaveValues = 1;
    return label;
}

void DataSummarys::UpdateStackRange(double max, double min) { WidenRange(stackMax, stackMin, max, min); }

GuideLine& GuideLine::operator=(const GuideLine& other) {
    if (&other == this) return *this;
    startValue = other.startValue;
    endValue = other.endValue;
    lineStyle = other.lineStyle;
    lineWidth = other.lineWidth;
    lineColor = other.lineColor;
    alpha = other.alpha;
    labelPos = other.labelPos;
    label = Text(other.label.text);
    CopyFontDescription(labelFont, other.labelFont);
    labelHeight = 0;
    labelWidth = 0;
    labelOffsetX = other.labelOffsetX;
    labelOffsetY = other.labelOffsetY;
    startLabel = Text(other.startLabel.text);
    endLabel = Text(other.endLabel.text);
    return *this;
}

bool GuideLine::ParseSpecialValue(std::u16string_view text, double& value) {
    if (text == u"NULL") {
        value = kNoValue;
    } else if (text == u"MAX") {
        value = kAxisMax;
    } else if (text == u"MIN") {
        value = kAxisMin;
    } else {
        return false;
    }
    return true;
}

bool GuideLine::FormatSpecialValue(double value, platform::String& text) {
    if (IsNoValue(value)) {
        text = u"NULL";
    } else if (value == kAxisMax) {
        text = u"MAX";
    } else if (value == kAxisMin) {
        text = u"MIN";
    } else {
        return false;
    }
    return true;
}

void Axis::ResetComputed() {
    dataMax = kNoValue;
    dataMin = kNoValue;
    stackedColumnCount = 0;
    stackedAreaCount = 0;
    categorySeriesCount = 0;
    xySeriesCount = 0;
    maxCategoryPoints = 0;
    percentAxis = 0;
    stackGroup = -1;
}

void Axis::UpdateDataRange(double max, double min) { WidenRange(dataMax, dataMin, max, min); }

void Axis::CopyAxis(const Axis& other) {
    if (&other == this) return;
    show = other.show;
    position = other.position;
    titlePos = other.titlePos;
    title.text = other.title.text;
    title.size = other.title.size;
    title.color = other.title.color;
    CopyFontDescription(title.font, other.title.font);
    unit = other.unit;
    showLabel = other.showLabel;
    labels = other.labels;
    summaries = other.summaries;
    guideLines = other.guideLines;
    guideLines.outside1Height = other.guideLines.outside1Height;
    guideLines.outside1Width = other.guideLines.outside1Width;
    guideLines.outside2Height = other.guideLines.outside2Height;
    guideLines.outside2Width = other.guideLines.outside2Width;
    adjustMax = other.adjustMax;
    adjustMin = other.adjustMin;
    divs = other.divs;
    defaultMax = other.defaultMax;
    defaultMin = other.defaultMin;
    dataMax = other.dataMax;
    dataMin = other.dataMin;
    max = other.max;
    min = other.min;
    stackedColumnCount = other.stackedColumnCount;
    stackedAreaCount = other.stackedAreaCount;
    stackGroup = other.stackGroup;
    categorySeriesCount = other.categorySeriesCount;
    xySeriesCount = other.xySeriesCount;
    maxCategoryPoints = other.maxCategoryPoints;
    percentAxis = other.percentAxis;
    line = other.line;
    lineColor = other.lineColor;
    lineWidth = other.lineWidth;
    tickSize = other.tickSize;
    offset = other.offset;
    labelPos = other.labelPos;
    labelAngle = other.labelAngle;
    labelStaggerLines = other.labelStaggerLines;
    startGap = other.startGap;
    thickness = other.thickness;
    endOverhang = other.endOverhang;
    labelBand = other.labelBand;
}

AxisX& AxisX::operator=(const AxisX& other) {
    if (&other == this) return *this;
    CopyAxis(other);
    labelMode = other.labelMode;
    labelLines = other.labelLines;
    labelAngleUsed = other.labelAngleUsed;
    labelStep = other.labelStep;
    FreeStackBuffers();  // a copy never shares or inherits paint buffers
    return *this;
}

void AxisX::FreeStackBuffers() {
    for (auto& buffer : columnBuffers) std::vector<double>().swap(buffer);
    for (auto& buffer : areaBuffers) std::vector<double>().swap(buffer);
}

float AxisY::ValueToPixel(const RectF& rect, double value, int32_t inset) const {
    const float bottom = rect.y + rect.height - static_cast<float>(inset);
    const float span = rect.height - 2.0f * static_cast<float>(inset);
    if (max == min) return bottom;
    if (labels.valueFormat.IsLog10()) {
        const double v = value > 0.0 ? value : 1.0;
        const double low = std::log10(min);
        return static_cast<float>(bottom - (std::log10(v) - low) / (std::log10(max) - low) * span);
    }
    return static_cast<float>(bottom - (value - min) / (max - min) * span);
}

bool RectContainsX(const RectF& rect, float x) { return x >= rect.x - 1.0f && x <= rect.x + rect.width + 1.0f; }
bool RectContainsY(const RectF& rect, float y) { return y >= rect.y - 1.0f && y <= rect.y + rect.height + 1.0f; }

double NormalizeAngle(double angle) {
    const double r = std::fmod(angle, 360.0);
    return angle < 0.0 ? r + 360.0 : r;
}

}  // namespace chart2
