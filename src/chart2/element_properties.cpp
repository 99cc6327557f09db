// The by-name access of the chart's elements: axes, series, guide lines and value formats. Each
// name is looked up once in a checked table, then a switch reaches the field.
// Not here: the chart's own object properties, which forward "AxisX..." and "AxisY..." here.
#include <optional>

#include "chart2/chart2.h"
#include "chart2/element_value_kinds.h"
#include "objects/property_name_index.h"

namespace chart2 {

using namespace detail;

namespace {

constexpr const char16_t* kAxisTitlePosChoices = u"NONE,CENTER,END";
constexpr const char16_t* kAxisLineChoices = u"NONE,ALL,TICK,LINE";
constexpr const char16_t* kAdjustChoices = u"NONE,AUTO,OVERLIMIT";
constexpr const char16_t* kLabelPosChoices = u"AUTO,NORMAL,ROTATE,STAGGER";
constexpr const char16_t* kRenderTypeChoices = u"LINE,AREA,COLUMN";
constexpr const char16_t* kLineTypeChoices = u"NONE,STRAIGHT,CURVE";
constexpr const char16_t* kAnchorTypeChoices = u"NONE,CIRCLE,TRIANGLE,RECTANGLE";
constexpr const char16_t* kValuePosChoices = u"AUTO,INSIDETOP,INSIDECENTER,INSIDEBOTTOM,OUTSIDE";
constexpr const char16_t* kDrawAreaChoices = u"DATA,CHART";
constexpr const char16_t* kGuideLabelPosChoices = u"NONE,OUTSIDE1,OUTSIDE2,INSIDE1,INSIDE2";

bool StartsWith(std::u16string_view name, std::u16string_view prefix) {
    return name.size() >= prefix.size() && name.substr(0, prefix.size()) == prefix;
}

// ---- Value formats.

enum class FormatProp {
    Header,
    Footer,
    Decimals,
    ZeroSuppress,
    Scale,
    ScaleUnit,
    ScaleMaxRecursion,
    Type,
    DefaultFormat,
    kCount
};
constexpr auto kFormatNames = objects::MakeNameIndex<FormatProp>({
    {FormatProp::Header, u"Header"},
    {FormatProp::Footer, u"Footer"},
    {FormatProp::Decimals, u"Decimals"},
    {FormatProp::ZeroSuppress, u"ZeroSuppress"},
    {FormatProp::Scale, u"Scale"},
    {FormatProp::ScaleUnit, u"ScaleUnit"},
    {FormatProp::ScaleMaxRecursion, u"ScaleMaxRecursion"},
    {FormatProp::Type, u"Type"},
    {FormatProp::DefaultFormat, u"DefaultFormat"},
});

// ---- Axes.

enum class AxisProp {
    Show,
    ShowLabel,
    Title,
    TitleColor,
    TitleFont,
    TitlePos,
    Unit,
    Line,
    LineColor,
    LineWidth,
    TickSize,
    Divs,
    AdjustMax,
    AdjustMin,
    DefaultMax,
    DefaultMin,
    Max,
    Min,
    Offset,
    LabelPos,
    LabelAngle,
    LabelStaggerLines,
    LabelColor,
    LabelFont,
    kCount
};
constexpr auto kAxisNames = objects::MakeNameIndex<AxisProp>({
    {AxisProp::Show, u"Show"},
    {AxisProp::ShowLabel, u"ShowLabel"},
    {AxisProp::Title, u"Title"},
    {AxisProp::TitleColor, u"TitleColor"},
    {AxisProp::TitleFont, u"TitleFont"},
    {AxisProp::TitlePos, u"TitlePos"},
    {AxisProp::Unit, u"Unit"},
    {AxisProp::Line, u"Line"},
    {AxisProp::LineColor, u"LineColor"},
    {AxisProp::LineWidth, u"LineWidth"},
    {AxisProp::TickSize, u"TickSize"},
    {AxisProp::Divs, u"Divs"},
    {AxisProp::AdjustMax, u"AdjustMax"},
    {AxisProp::AdjustMin, u"AdjustMin"},
    {AxisProp::DefaultMax, u"DefaultMax"},
    {AxisProp::DefaultMin, u"DefaultMin"},
    {AxisProp::Max, u"Max"},
    {AxisProp::Min, u"Min"},
    {AxisProp::Offset, u"Offset"},
    {AxisProp::LabelPos, u"LabelPos"},
    {AxisProp::LabelAngle, u"LabelAngle"},
    {AxisProp::LabelStaggerLines, u"LabelStaggerLines"},
    {AxisProp::LabelColor, u"LabelColor"},
    {AxisProp::LabelFont, u"LabelFont"},
});

// ---- Series.

enum class DataProp {
    AxisY,
    AxisX,
    Show,
    Name,
    RenderType,
    DataColor,
    FillStyle,
    LineType,
    LineWidth,
    LineStyle,
    AnchorType,
    AnchorSize,
    AnchorFill,
    ShowBubble,
    BubbleMaxSize,
    BubbleMinSize,
    BubbleMaxValue,
    BubbleMinValue,
    ShowValue,
    InsideValueColor,
    OutsideValueColor,
    RotateValue,
    ValuePos,
    UnitX,
    UnitY,
    UnitZ,
    TooltipDisplayFormat,
    TooltipDisplayFormatPie,
    ShowRegressionLine,
    RegressionLineDrawArea,
    RegressionLineColor,
    RegressionLineWidth,
    RegressionLineStyle,
    TargetOfPie,
    kCount
};
constexpr auto kDataNames = objects::MakeNameIndex<DataProp>({
    {DataProp::AxisY, u"AxisY"},
    {DataProp::AxisX, u"AxisX"},
    {DataProp::Show, u"Show"},
    {DataProp::Name, u"Name"},
    {DataProp::RenderType, u"RenderType"},
    {DataProp::DataColor, u"DataColor"},
    {DataProp::FillStyle, u"FillStyle"},
    {DataProp::LineType, u"LineType"},
    {DataProp::LineWidth, u"LineWidth"},
    {DataProp::LineStyle, u"LineStyle"},
    {DataProp::AnchorType, u"AnchorType"},
    {DataProp::AnchorSize, u"AnchorSize"},
    {DataProp::AnchorFill, u"AnchorFill"},
    {DataProp::ShowBubble, u"ShowBubble"},
    {DataProp::BubbleMaxSize, u"BubbleMaxSize"},
    {DataProp::BubbleMinSize, u"BubbleMinSize"},
    {DataProp::BubbleMaxValue, u"BubbleMaxValue"},
    {DataProp::BubbleMinValue, u"BubbleMinValue"},
    {DataProp::ShowValue, u"ShowValue"},
    {DataProp::InsideValueColor, u"InsideValueColor"},
    {DataProp::OutsideValueColor, u"OutsideValueColor"},
    {DataProp::RotateValue, u"RotateValue"},
    {DataProp::ValuePos, u"ValuePos"},
    {DataProp::UnitX, u"UnitX"},
    {DataProp::UnitY, u"UnitY"},
    {DataProp::UnitZ, u"UnitZ"},
    {DataProp::TooltipDisplayFormat, u"TooltipDisplayFormat"},
    {DataProp::TooltipDisplayFormatPie, u"TooltipDisplayFormatPie"},
    {DataProp::ShowRegressionLine, u"ShowRegressionLine"},
    {DataProp::RegressionLineDrawArea, u"RegressionLineDrawArea"},
    {DataProp::RegressionLineColor, u"RegressionLineColor"},
    {DataProp::RegressionLineWidth, u"RegressionLineWidth"},
    {DataProp::RegressionLineStyle, u"RegressionLineStyle"},
    {DataProp::TargetOfPie, u"TargetOfPie"},
});

// ---- Guide lines.

enum class GuideProp {
    StartValue,
    EndValue,
    LineColor,
    LineWidth,
    LineStyle,
    Alpha,
    Label,
    StartLabel,
    EndLabel,
    LabelPos,
    LabelOffsetX,
    LabelOffsetY,
    kCount
};
constexpr auto kGuideNames = objects::MakeNameIndex<GuideProp>({
    {GuideProp::StartValue, u"StartValue"},
    {GuideProp::EndValue, u"EndValue"},
    {GuideProp::LineColor, u"LineColor"},
    {GuideProp::LineWidth, u"LineWidth"},
    {GuideProp::LineStyle, u"LineStyle"},
    {GuideProp::Alpha, u"Alpha"},
    {GuideProp::Label, u"Label"},
    {GuideProp::StartLabel, u"StartLabel"},
    {GuideProp::EndLabel, u"EndLabel"},
    {GuideProp::LabelPos, u"LabelPos"},
    {GuideProp::LabelOffsetX, u"LabelOffsetX"},
    {GuideProp::LabelOffsetY, u"LabelOffsetY"},
});

void SetGuideValue(double& field, const CNValue& v) {
    if (!GuideLine::ParseSpecialValue(v.GetText(0).view(), field)) field = v.GetNumber(0);
}
void GetGuideValue(double field, CNValue& v) {
    platform::String special;
    if (GuideLine::FormatSpecialValue(field, special))
        v.SetString(special.view());
    else
        v.SetNumber(field);
}

// The format a series name with a format prefix reaches, and the rest of the name.
ValueFormat* SeriesFormat(Data& series, std::u16string_view name, std::u16string_view& rest) {
    if (StartsWith(name, u"XValue")) {
        rest = name.substr(6);
        return &series.xFormat;
    }
    if (StartsWith(name, u"YValue")) {
        rest = name.substr(6);
        return &series.yFormat;
    }
    if (StartsWith(name, u"ZValue")) {
        rest = name.substr(6);
        return &series.zFormat;
    }
    if (StartsWith(name, u"Value")) {
        rest = name.substr(5);
        return &series.yFormat;
    }
    return nullptr;
}

}  // namespace

bool SetValueFormatProperty(ValueFormat& f, std::u16string_view name, const CNValue& v) {
    const std::optional<FormatProp> id = kFormatNames.Lookup(name);
    if (!id) return false;
    switch (*id) {
        case FormatProp::Header:
            f.header = v.GetText(0);
            break;
        case FormatProp::Footer:
            f.footer = v.GetText(0);
            break;
        case FormatProp::Decimals:
            f.decimals = ReadInt(v);
            break;
        case FormatProp::ZeroSuppress:
            f.zeroSuppress = ReadBool(v);
            break;
        case FormatProp::Scale:
            f.scale = ReadBool(v);
            break;
        case FormatProp::ScaleUnit:
            f.scaleUnit = v.GetText(0);
            f.unitsDirty = 1;
            break;
        case FormatProp::ScaleMaxRecursion:
            f.scaleMaxRecursion = ReadInt(v);
            break;
        case FormatProp::Type:
            f.type = ReadChoice(kValueTypeChoices, v);
            break;
        case FormatProp::DefaultFormat:
            f.defaultFormat = ReadBool(v);
            break;
        case FormatProp::kCount:
            return false;
    }
    return true;
}

bool GetValueFormatProperty(const ValueFormat& f, std::u16string_view name, CNValue& v) {
    const std::optional<FormatProp> id = kFormatNames.Lookup(name);
    if (!id) return false;
    switch (*id) {
        case FormatProp::Header:
            v.SetString(f.header.view());
            break;
        case FormatProp::Footer:
            v.SetString(f.footer.view());
            break;
        case FormatProp::Decimals:
            WriteInt(v, f.decimals);
            break;
        case FormatProp::ZeroSuppress:
            v.SetBool(f.zeroSuppress);
            break;
        case FormatProp::Scale:
            v.SetBool(f.scale);
            break;
        case FormatProp::ScaleUnit:
            v.SetString(f.scaleUnit.view());
            break;
        case FormatProp::ScaleMaxRecursion:
            WriteInt(v, f.scaleMaxRecursion);
            break;
        case FormatProp::Type:
            WriteChoice(v, kValueTypeChoices, f.type);
            break;
        case FormatProp::DefaultFormat:
            v.SetBool(f.defaultFormat);
            break;
        case FormatProp::kCount:
            return false;
    }
    return true;
}

bool Axis::SetPropertyByName(std::u16string_view name, const CNValue& v) {
    const std::optional<AxisProp> id = kAxisNames.Lookup(name);
    if (!id) return StartsWith(name, u"Value") && SetValueFormatProperty(labels.valueFormat, name.substr(5), v);
    switch (*id) {
        case AxisProp::Show:
            show = ReadBool(v);
            break;
        case AxisProp::ShowLabel:
            showLabel = ReadBool(v);
            break;
        case AxisProp::Title:
            title.text = v.GetText(0);
            title.ForgetSize();
            break;
        case AxisProp::TitleColor:
            ReadColor(title.color, v);
            break;
        case AxisProp::TitleFont:
            ReadFont(title.font, v);
            title.ForgetSize();
            break;
        case AxisProp::TitlePos:
            titlePos = ReadChoice(kAxisTitlePosChoices, v);
            title.ForgetSize();
            break;
        case AxisProp::Unit:
            unit = v.GetText(0);
            break;
        case AxisProp::Line:
            line = ReadChoice(kAxisLineChoices, v);
            break;
        case AxisProp::LineColor:
            ReadColor(lineColor, v);
            break;
        case AxisProp::LineWidth:
            lineWidth = ReadInt(v);
            break;
        case AxisProp::TickSize:
            tickSize = ReadInt(v);
            break;
        case AxisProp::Divs:
            divs = ReadInt(v);
            break;
        case AxisProp::AdjustMax:
            adjustMax = ReadChoice(kAdjustChoices, v);
            break;
        case AxisProp::AdjustMin:
            adjustMin = ReadChoice(kAdjustChoices, v);
            break;
        case AxisProp::DefaultMax:
            defaultMax = v.GetNumber(0);
            break;
        case AxisProp::DefaultMin:
            defaultMin = v.GetNumber(0);
            break;
        case AxisProp::Max:
        case AxisProp::Min:
            return false;  // the range in use is computed, not set
        case AxisProp::Offset:
            offset = ReadInt(v);
            break;
        case AxisProp::LabelPos:
            labelPos = ReadChoice(kLabelPosChoices, v);
            break;
        case AxisProp::LabelAngle:
            labelAngle = v.GetNumber(0);
            break;
        case AxisProp::LabelStaggerLines:
            labelStaggerLines = ReadInt(v);
            break;
        case AxisProp::LabelColor:
            ReadColor(labels.labelColor, v);
            break;
        case AxisProp::LabelFont:
            ReadFont(labels.labelFont, v);
            break;
        case AxisProp::kCount:
            return false;
    }
    return true;
}

bool Axis::GetPropertyByName(std::u16string_view name, CNValue& v) const {
    const std::optional<AxisProp> id = kAxisNames.Lookup(name);
    if (!id) return StartsWith(name, u"Value") && GetValueFormatProperty(labels.valueFormat, name.substr(5), v);
    switch (*id) {
        case AxisProp::Show:
            v.SetBool(show);
            break;
        case AxisProp::ShowLabel:
            v.SetBool(showLabel);
            break;
        case AxisProp::Title:
            v.SetString(title.text.view());
            break;
        case AxisProp::TitleColor:
            WriteColor(v, title.color);
            break;
        case AxisProp::TitleFont:
            WriteFont(v, title.font);
            break;
        case AxisProp::TitlePos:
            WriteChoice(v, kAxisTitlePosChoices, titlePos);
            break;
        case AxisProp::Unit:
            v.SetString(unit.view());
            break;
        case AxisProp::Line:
            WriteChoice(v, kAxisLineChoices, line);
            break;
        case AxisProp::LineColor:
            WriteColor(v, lineColor);
            break;
        case AxisProp::LineWidth:
            WriteInt(v, lineWidth);
            break;
        case AxisProp::TickSize:
            WriteInt(v, tickSize);
            break;
        case AxisProp::Divs:
            WriteInt(v, divs);
            break;
        case AxisProp::AdjustMax:
            WriteChoice(v, kAdjustChoices, adjustMax);
            break;
        case AxisProp::AdjustMin:
            WriteChoice(v, kAdjustChoices, adjustMin);
            break;
        case AxisProp::DefaultMax:
            v.SetNumber(defaultMax);
            break;
        case AxisProp::DefaultMin:
            v.SetNumber(defaultMin);
            break;
        case AxisProp::Max:
            v.SetNumber(max);
            break;
        case AxisProp::Min:
            v.SetNumber(min);
            break;
        case AxisProp::Offset:
            WriteInt(v, offset);
            break;
        case AxisProp::LabelPos:
            WriteChoice(v, kLabelPosChoices, labelPos);
            break;
        case AxisProp::LabelAngle:
            v.SetNumber(labelAngle);
            break;
        case AxisProp::LabelStaggerLines:
            WriteInt(v, labelStaggerLines);
            break;
        case AxisProp::LabelColor:
            WriteColor(v, labels.labelColor);
            break;
        case AxisProp::LabelFont:
            WriteFont(v, labels.labelFont);
            break;
        case AxisProp::kCount:
            return false;
    }
    return true;
}

bool Data::SetPropertyByName(CNPChart2& chart, std::u16string_view name, const CNValue& v) {
    const std::optional<DataProp> id = kDataNames.Lookup(name);
    if (!id) {
        std::u16string_view rest;
        ValueFormat* format = SeriesFormat(*this, name, rest);
        return format && SetValueFormatProperty(*format, rest, v);
    }
    switch (*id) {
        case DataProp::AxisY:
        case DataProp::AxisX: {
            // A name of no axis, or of an axis of the other direction, keeps the old one.
            Axis* axis = chart.FindAxis(v.GetTextOrEmpty(0).view());
            if (!axis) break;
            if (*id == DataProp::AxisY && axis->IsAxisY()) axisY = static_cast<AxisY*>(axis);
            if (*id == DataProp::AxisX && axis->IsAxisX()) axisX = static_cast<AxisX*>(axis);
            break;
        }
        case DataProp::Show:
            show = ReadBool(v);
            break;
        case DataProp::Name:
            this->name.text = v.GetText(0);
            this->name.ForgetSize();
            break;
        case DataProp::RenderType:
            renderType = ReadChoice(kRenderTypeChoices, v);
            break;
        case DataProp::DataColor:
            ReadColor(dataColor, v);
            break;
        case DataProp::FillStyle: {
            const int32_t index = ReadChoice(kFillStyleChoices, v);
            fillStyle = index == 0 ? FillStyle{0, 0} : FillStyle{2, index - 1};
            break;
        }
        case DataProp::LineType:
            lineType = ReadChoice(kLineTypeChoices, v);
            break;
        case DataProp::LineWidth:
            lineWidth = ReadInt(v);
            break;
        case DataProp::LineStyle:
            lineStyle = ReadChoice(kLineStyleChoices, v);
            break;
        case DataProp::AnchorType:
            anchorType = ReadChoice(kAnchorTypeChoices, v);
            break;
        case DataProp::AnchorSize:
            anchorSize = ReadInt(v);
            break;
        case DataProp::AnchorFill:
            anchorFill = ReadBool(v);
            break;
        case DataProp::ShowBubble:
            showBubble = ReadBool(v);
            break;
        case DataProp::BubbleMaxSize:
            bubbleMaxSize = ReadInt(v);
            break;
        case DataProp::BubbleMinSize:
            bubbleMinSize = ReadInt(v);
            break;
        case DataProp::BubbleMaxValue:
            bubbleMaxValue = v.GetNumber(0);
            break;
        case DataProp::BubbleMinValue:
            bubbleMinValue = v.GetNumber(0);
            break;
        case DataProp::ShowValue:
            showValue = ReadTriState(u"DEFAULT", v);
            break;
        case DataProp::InsideValueColor:
            ReadColor(insideValueColor, v);
            break;
        case DataProp::OutsideValueColor:
            ReadColor(outsideValueColor, v);
            break;
        case DataProp::RotateValue:
            rotateValue = ReadTriState(u"AUTO", v);
            break;
        case DataProp::ValuePos:
            valuePos = ReadChoice(kValuePosChoices, v);
            break;
        case DataProp::UnitX:
            unitX = v.GetText(0);
            break;
        case DataProp::UnitY:
            unitY = v.GetText(0);
            break;
        case DataProp::UnitZ:
            unitZ = v.GetText(0);
            break;
        case DataProp::TooltipDisplayFormat:
            tooltipDisplayFormat = v.GetText(0);
            break;
        case DataProp::TooltipDisplayFormatPie:
            tooltipDisplayFormatPie = v.GetText(0);
            break;
        case DataProp::ShowRegressionLine:
            showRegressionLine = ReadBool(v);
            break;
        case DataProp::RegressionLineDrawArea:
            regressionLineDrawArea = ReadChoice(kDrawAreaChoices, v);
            break;
        case DataProp::RegressionLineColor:
            ReadColor(regressionLineColor, v);
            break;
        case DataProp::RegressionLineWidth:
            regressionLineWidth = ReadInt(v);
            break;
        case DataProp::RegressionLineStyle:
            regressionLineStyle = ReadChoice(kLineStyleChoices, v);
            break;
        case DataProp::TargetOfPie:
            targetOfPie = ReadBool(v);
            break;
        case DataProp::kCount:
            return false;
    }
    return true;
}

bool Data::GetPropertyByName(CNPChart2& chart, std::u16string_view name, CNValue& v) const {
    const std::optional<DataProp> id = kDataNames.Lookup(name);
    if (!id) {
        std::u16string_view rest;
        ValueFormat* format = SeriesFormat(const_cast<Data&>(*this), name, rest);
        return format && GetValueFormatProperty(*format, rest, v);
    }
    switch (*id) {
        case DataProp::AxisY:
            v.SetString(chart.GetAxisName(axisY).view());
            break;
        case DataProp::AxisX:
            v.SetString(chart.GetAxisName(axisX).view());
            break;
        case DataProp::Show:
            v.SetBool(show);
            break;
        case DataProp::Name:
            v.SetString(this->name.text.view());
            break;
        case DataProp::RenderType:
            WriteChoice(v, kRenderTypeChoices, renderType);
            break;
        case DataProp::DataColor:
            WriteColor(v, dataColor);
            break;
        case DataProp::FillStyle:
            if (fillStyle.kind == 0)
                v.SetString(u"SOLID");
            else
                WriteChoice(v, kFillStyleChoices, fillStyle.pattern + 1);
            break;
        case DataProp::LineType:
            WriteChoice(v, kLineTypeChoices, lineType);
            break;
        case DataProp::LineWidth:
            WriteInt(v, lineWidth);
            break;
        case DataProp::LineStyle:
            WriteChoice(v, kLineStyleChoices, lineStyle);
            break;
        case DataProp::AnchorType:
            WriteChoice(v, kAnchorTypeChoices, anchorType);
            break;
        case DataProp::AnchorSize:
            WriteInt(v, anchorSize);
            break;
        case DataProp::AnchorFill:
            v.SetBool(anchorFill);
            break;
        case DataProp::ShowBubble:
            v.SetBool(showBubble);
            break;
        case DataProp::BubbleMaxSize:
            WriteInt(v, bubbleMaxSize);
            break;
        case DataProp::BubbleMinSize:
            WriteInt(v, bubbleMinSize);
            break;
        case DataProp::BubbleMaxValue:
            v.SetNumber(bubbleMaxValue);
            break;
        case DataProp::BubbleMinValue:
            v.SetNumber(bubbleMinValue);
            break;
        case DataProp::ShowValue:
            WriteTriState(v, u"DEFAULT", showValue);
            break;
        case DataProp::InsideValueColor:
            WriteColor(v, insideValueColor);
            break;
        case DataProp::OutsideValueColor:
            WriteColor(v, outsideValueColor);
            break;
        case DataProp::RotateValue:
            WriteTriState(v, u"AUTO", rotateValue);
            break;
        case DataProp::ValuePos:
            WriteChoice(v, kValuePosChoices, valuePos);
            break;
        case DataProp::UnitX:
            v.SetString(unitX.view());
            break;
        case DataProp::UnitY:
            v.SetString(unitY.view());
            break;
        case DataProp::UnitZ:
            v.SetString(unitZ.view());
            break;
        case DataProp::TooltipDisplayFormat:
            v.SetString(tooltipDisplayFormat.view());
            break;
        case DataProp::TooltipDisplayFormatPie:
            v.SetString(tooltipDisplayFormatPie.view());
            break;
        case DataProp::ShowRegressionLine:
            v.SetBool(showRegressionLine);
            break;
        case DataProp::RegressionLineDrawArea:
            WriteChoice(v, kDrawAreaChoices, regressionLineDrawArea);
            break;
        case DataProp::RegressionLineColor:
            WriteColor(v, regressionLineColor);
            break;
        case DataProp::RegressionLineWidth:
            WriteInt(v, regressionLineWidth);
            break;
        case DataProp::RegressionLineStyle:
            WriteChoice(v, kLineStyleChoices, regressionLineStyle);
            break;
        case DataProp::TargetOfPie:
            v.SetBool(targetOfPie);
            break;
        case DataProp::kCount:
            return false;
    }
    return true;
}

bool GuideLine::SetPropertyByName(std::u16string_view name, const CNValue& v) {
    const std::optional<GuideProp> id = kGuideNames.Lookup(name);
    if (!id) return false;
    switch (*id) {
        case GuideProp::StartValue:
            SetGuideValue(startValue, v);
            break;
        case GuideProp::EndValue:
            SetGuideValue(endValue, v);
            break;
        case GuideProp::LineColor:
            ReadColor(lineColor, v);
            break;
        case GuideProp::LineWidth:
            lineWidth = ReadInt(v);
            break;
        case GuideProp::LineStyle:
            lineStyle = ReadChoice(kLineStyleChoices, v);
            break;
        case GuideProp::Alpha:
            alpha = v.GetNumber(0);
            break;
        case GuideProp::Label:
            label.text = v.GetText(0);
            break;
        case GuideProp::StartLabel:
            startLabel.text = v.GetText(0);
            break;
        case GuideProp::EndLabel:
            endLabel.text = v.GetText(0);
            break;
        case GuideProp::LabelPos:
            labelPos = ReadChoice(kGuideLabelPosChoices, v);
            break;
        case GuideProp::LabelOffsetX:
            labelOffsetX = ReadInt(v);
            break;
        case GuideProp::LabelOffsetY:
            labelOffsetY = ReadInt(v);
            break;
        case GuideProp::kCount:
            return false;
    }
    return true;
}

bool GuideLine::GetPropertyByName(std::u16string_view name, CNValue& v) const {
    const std::optional<GuideProp> id = kGuideNames.Lookup(name);
    if (!id) return false;
    switch (*id) {
        case GuideProp::StartValue:
            GetGuideValue(startValue, v);
            break;
        case GuideProp::EndValue:
            GetGuideValue(endValue, v);
            break;
        case GuideProp::LineColor:
            WriteColor(v, lineColor);
            break;
        case GuideProp::LineWidth:
            WriteInt(v, lineWidth);
            break;
        case GuideProp::LineStyle:
            WriteChoice(v, kLineStyleChoices, lineStyle);
            break;
        case GuideProp::Alpha:
            v.SetNumber(alpha);
            break;
        case GuideProp::Label:
            v.SetString(label.text.view());
            break;
        case GuideProp::StartLabel:
            v.SetString(startLabel.text.view());
            break;
        case GuideProp::EndLabel:
            v.SetString(endLabel.text.view());
            break;
        case GuideProp::LabelPos:
            WriteChoice(v, kGuideLabelPosChoices, labelPos);
            break;
        case GuideProp::LabelOffsetX:
            WriteInt(v, labelOffsetX);
            break;
        case GuideProp::LabelOffsetY:
            WriteInt(v, labelOffsetY);
            break;
        case GuideProp::kCount:
            return false;
    }
    return true;
}

}  // namespace chart2
