// The chart's object properties: the class and event tables, and the own properties by name
// (one look-up, then a switch), with the first axes' properties forwarded under "AxisX" and
// "AxisY". Not here: the element properties (element_properties.cpp) or drawing.
#include <array>
#include <optional>

#include "chart2/chart2.h"
#include "chart2/element_value_kinds.h"
#include "controls/image_control.h"
#include "objects/property_name_index.h"
#include "objects/property_types.h"

namespace {

using namespace objects::PropType;
using Info = CNObject::PROPERTYINFO;
using chart2::PROPERTY;
using objects::PropAttr::kAllowEmpty;

constexpr const char16_t* kDisplayTemplates =
    u"[SEP:|]AUTO|$Y|$DY|$FY|$LX,$Y|$LX,$DY|$LX,$FY|$X,$Y|$X,$Y,$Z|$DY:$X,$Y,$Z|$NAME:$LX,$Y|$NAME:$X,$Y|"
    u"$NAME:$X,$Y,$Z|$NAME:$LX,$FY|$NAME:$FX,$FY|$NAME:$FX,$FY,$FZ|$NAME:$LX,$DY|$NAME:$DX,$DY|$NAME:$DX,$DY,$DZ";
constexpr const char16_t* kStackChoices = u"NONE,STACK,STACK100PERCENT";
constexpr const char16_t* kScaleUnits =
    u"Sec=1;Min=60;Hr=60;Day=24;Wk=7,K=1000;M=1000;B=1000,K=1000;M=1000;G=1000,K=1;M=1000;G=1000";
constexpr const char16_t* kLines = chart2::kLineStyleChoices;

// The rows of one direction's first axis; X has three label rows that Y lacks.
template <size_t N>
constexpr std::array<Info, N> AxisRows(const char16_t* category, const std::array<const char16_t*, 29>& names,
                                       bool isX) {
    const char16_t* c = category;
    const std::array<Info, 29> all{{
        {c, names[0], kBool, nullptr, 1, 1, 0},
        {c, names[1], kInteger, nullptr, 1, 1, 0},
        {c, names[2], kNumber, nullptr, 1, 1, 0},
        {c, names[3], kNumber, nullptr, 1, 1, 0},
        {c, names[4], kEnum, u"NONE,AUTO,OVERLIMIT", 1, 1, 0},
        {c, names[5], kEnum, u"NONE,AUTO,OVERLIMIT", 1, 1, 0},
        {c, names[6], kString, nullptr, 1, 1, 0},
        {c, names[7], kEnum, u"NONE,CENTER,END", 1, 1, 0},
        {c, names[8], kColor, nullptr, 1, 1, kAllowEmpty},
        {c, names[9], kFont, nullptr, 1, 1, 0},
        {c, names[10], kEnum, u"NONE,ALL,TICK,LINE", 1, 1, 0},
        {c, names[11], kColor, nullptr, 1, 1, kAllowEmpty},
        {c, names[12], kInteger, u",0", 1, 1, 0},
        {c, names[13], kInteger, u",0", 1, 1, 0},
        {c, names[14], kInteger, nullptr, 1, 1, 0},
        {c, names[15], kBool, nullptr, 1, 1, 0},
        {c, names[16], kColor, nullptr, 1, 1, 0},
        {c, names[17], kFont, nullptr, 1, 1, 0},
        {c, names[18], kEnum, u"AUTO,NORMAL,ROTATE,STAGGER", 1, 1, 0},
        {c, names[19], kNumber, nullptr, 1, 1, 0},
        {c, names[20], kInteger, u",0", 1, 1, 0},
        {c, names[21], kEnum, chart2::kValueTypeChoices, 1, 1, 0},
        {c, names[22], kBool, nullptr, 1, 1, 0},
        {c, names[23], kEnum, kScaleUnits, 1, 1, 0},
        {c, names[24], kInteger, nullptr, 1, 1, 0},
        {c, names[25], kInteger, nullptr, 1, 1, 0},
        {c, names[26], kBool, nullptr, 1, 1, 0},
        {c, names[27], kString, nullptr, 1, 1, 0},
        {c, names[28], kString, nullptr, 1, 1, 0},
    }};
    std::array<Info, N> rows{};
    size_t at = 0;
    for (size_t i = 0; i < all.size(); ++i)
        if (isX || i < 18 || i > 20) rows[at++] = all[i];
    // Unit closes the block.
    rows[at++] = Info{c, isX ? u"AxisXUnit" : u"AxisYUnit", kString, nullptr, 1, 1, 0};
    return rows;
}

#define CHART2_AXIS_NAMES(P)                                                                                           \
    {                                                                                                                  \
        P u"Show", P u"Divs", P u"DefaultMax", P u"DefaultMin", P u"AdjustMax", P u"AdjustMin", P u"Title",            \
            P u"TitlePos", P u"TitleColor", P u"TitleFont", P u"Line", P u"LineColor", P u"LineWidth", P u"TickSize",  \
            P u"Offset", P u"ShowLabel", P u"LabelColor", P u"LabelFont", P u"LabelPos", P u"LabelAngle",              \
            P u"LabelStaggerLines", P u"ValueType", P u"ValueScale", P u"ValueScaleUnit", P u"ValueScaleMaxRecursion", \
            P u"ValueDecimals", P u"ValueZeroSuppress", P u"ValueHeader", P u"ValueFooter"                             \
    }

constexpr auto kAxisXRows = AxisRows<30>(u"AxisX", CHART2_AXIS_NAMES(u"AxisX"), true);
constexpr auto kAxisYRows = AxisRows<27>(u"AxisY", CHART2_AXIS_NAMES(u"AxisY"), false);
#undef CHART2_AXIS_NAMES

constexpr std::array<Info, 30> kGraphRows{{
    {u"Graph", u"ChartType", kEnum, u"STANDARD,PIE", 1, 1, 0},
    {u"Graph", u"Palette", kColorPalette, nullptr, 1, 1, 0},
    {u"Graph", u"Title", kString, nullptr, 1, 1, 0},
    {u"Graph", u"TitleColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Graph", u"TitleFont", kFont, nullptr, 1, 1, 0},
    {u"Graph", u"TitlePos", kEnum, u"NONE,LEFTTOP,CNTERTOP,RIGHTTOP,LEFTBOTTOM,CENTERBOTTOM,RIGHTBOTTOM,CENTER", 1, 1,
     0},
    {u"Graph", u"TitleOffset", kInteger, nullptr, 1, 1, 0},
    {u"Graph", u"TitleOverlapChart", kBool, nullptr, 1, 1, 0},
    {u"Graph", u"SubTitle", kString, nullptr, 1, 1, 0},
    {u"Graph", u"SubTitleColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Graph", u"SubTitleFont", kFont, nullptr, 1, 1, 0},
    {u"Graph", u"DateTimeFormat", kDateTimeFormat, nullptr, 1, 1, 0},
    {u"Graph", u"NumberFormat", kNumberFormat, nullptr, 1, 1, 0},
    {u"Graph", u"ShowValue", kBool, nullptr, 1, 1, 0},
    {u"Graph", u"ValueFont", kFont, nullptr, 1, 1, 0},
    {u"Graph", u"ValueDisplayFormat", kEnum, kDisplayTemplates, 1, 1, 0},
    {u"Graph", u"ValueDisplayFormatPie", kEnum, kDisplayTemplates, 1, 1, 0},
    {u"Graph", u"StackedColumn", kEnum, kStackChoices, 1, 1, 0},
    {u"Graph", u"StackedArea", kEnum, kStackChoices, 1, 1, 0},
    {u"Graph", u"StackedPie", kBool, nullptr, 1, 1, 0},
    {u"Graph", u"TotaledPie", kBool, nullptr, 1, 1, 0},
    {u"Graph", u"ClockwizePie", kBool, nullptr, 1, 1, 0},
    {u"Graph", u"PieStartAngle", kInteger, nullptr, 1, 1, 0},
    {u"Graph", u"DoughnutRatio", kNumber, nullptr, 1, 1, 0},
    {u"Graph", u"SortType", kEnum, u"NONE,ASCENDING,DESCENDING", 1, 1, 0},
    {u"Graph", u"ClipChart", kBool, nullptr, 1, 1, 0},
    {u"Graph", u"PaddingLeft", kInteger, nullptr, 1, 1, 0},
    {u"Graph", u"PaddingTop", kInteger, nullptr, 1, 1, 0},
    {u"Graph", u"PaddingRight", kInteger, nullptr, 1, 1, 0},
    {u"Graph", u"PaddingBottom", kInteger, nullptr, 1, 1, 0},
}};

constexpr std::array<Info, 22> kGridRows{{
    {u"Grid", u"GridBorder", kEnum, u"NONE,ALL,BOTTOM,TOPBOTTOM", 1, 1, 0},
    {u"Grid", u"GridBorderColor", kColor, nullptr, 1, 1, 0},
    {u"Grid", u"GridBorderWidth", kInteger, u",1", 1, 1, 0},
    {u"Grid", u"GridBorderStyle", kEnum, kLines, 1, 1, 0},
    {u"Grid", u"GridXLine", kEnum, u"NONE,ALL,INNER", 1, 1, 0},
    {u"Grid", u"GridXLineColor", kColor, nullptr, 1, 1, 0},
    {u"Grid", u"GridXLineWidth", kInteger, u",0", 1, 1, 0},
    {u"Grid", u"GridXLineStyle", kEnum, kLines, 1, 1, 0},
    {u"Grid", u"GridXFill", kBool, nullptr, 1, 1, 0},
    {u"Grid", u"GridXFillColor1", kColor, nullptr, 1, 1, 0},
    {u"Grid", u"GridXFillColor2", kColor, nullptr, 1, 1, 0},
    {u"Grid", u"GridXFillAlpha", kNumber, nullptr, 1, 1, 0},
    {u"Grid", u"GridXDivType", kEnum, u"TYPE1,TYPE2", 1, 1, 0},
    {u"Grid", u"GridYLine", kEnum, u"NONE,ALL,INNER", 1, 1, 0},
    {u"Grid", u"GridYLineColor", kColor, nullptr, 1, 1, 0},
    {u"Grid", u"GridYLineWidth", kInteger, u",0", 1, 1, 0},
    {u"Grid", u"GridYLineStyle", kEnum, kLines, 1, 1, 0},
    {u"Grid", u"GridYFill", kBool, nullptr, 1, 1, 0},
    {u"Grid", u"GridYFillColor1", kColor, nullptr, 1, 1, 0},
    {u"Grid", u"GridYFillColor2", kColor, nullptr, 1, 1, 0},
    {u"Grid", u"GridYFillAlpha", kNumber, nullptr, 1, 1, 0},
    {u"Grid", u"GridYDivType", kEnum, u"TYPE1,TYPE2", 1, 1, 0},
}};

constexpr std::array<Info, 32> kLegendToFillRows{{
    {u"Legend", u"LegendPos", kEnum, u"NONE,RIGHT,BOTTOM", 1, 1, 0},
    {u"Legend", u"LegendTitle", kString, nullptr, 1, 1, 0},
    {u"Legend", u"LegendTitleColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Legend", u"LegendTitleFont", kFont, nullptr, 1, 1, 0},
    {u"Legend", u"LegendItemColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Legend", u"LegendItemFont", kFont, nullptr, 1, 1, 0},
    {u"Legend", u"LegendIcon", kEnum, u"AUTO,RECT,LINE,AREA,COLUMN,PIE", 1, 1, 0},
    {u"Legend", u"LegendFill", kBool, nullptr, 1, 1, 0},
    {u"Legend", u"LegendFillColor", kColor, nullptr, 1, 1, 0},
    {u"Legend", u"LegendBorder", kBool, nullptr, 1, 1, 0},
    {u"Legend", u"LegendBorderColor", kColor, nullptr, 1, 1, 0},
    {u"Legend", u"LegendBorderWidth", kInteger, u",1", 1, 1, 0},
    {u"Legend", u"LegendBorderStyle", kEnum, kLines, 1, 1, 0},
    {u"Tooltip", u"ShowTooltip", kBool, nullptr, 1, 1, 0},
    {u"Tooltip", u"TooltipTextFont", kFont, nullptr, 1, 1, 0},
    {u"Tooltip", u"TooltipTextColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Tooltip", u"TooltipFillColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Tooltip", u"TooltipBorderColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Tooltip", u"TooltipAlpha", kNumber, nullptr, 1, 1, 0},
    {u"Tooltip", u"TooltipDisplayFormat", kEnum, kDisplayTemplates, 1, 1, 0},
    {u"Tooltip", u"TooltipDisplayFormatPie", kEnum, kDisplayTemplates, 1, 1, 0},
    {u"Border", u"Border", kBool, nullptr, 1, 1, 0},
    {u"Border", u"BorderColor", kColor, nullptr, 1, 1, 0},
    {u"Border", u"BorderWidth", kInteger, u",1", 1, 1, 0},
    {u"Border", u"BorderLine", kEnum, kLines, 1, 1, 0},
    {u"Fill", u"Fill", kBool, nullptr, 1, 1, 0},
    {u"Fill", u"FillColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Fill", u"FillStyle", kEnum, chart2::kFillStyleChoices, 1, 1, 0},
    {u"Alpha", u"Alpha", kNumber, nullptr, 1, 1, 0},
    {u"Fill", u"FillColorBack", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Fill", u"FillImage", kFilePath, controls::kImageFileFilter, 1, 1, 0},
    {u"Fill", u"FillAlpha", kNumber, nullptr, 1, 1, 0},
}};

constexpr auto kOwnRows = [] {
    std::array<Info,
               kGraphRows.size() + kGridRows.size() + kAxisXRows.size() + kAxisYRows.size() + kLegendToFillRows.size()>
        rows{};
    size_t at = 0;
    for (const Info& r : kGraphRows) rows[at++] = r;
    for (const Info& r : kGridRows) rows[at++] = r;
    for (const Info& r : kAxisXRows) rows[at++] = r;
    for (const Info& r : kAxisYRows) rows[at++] = r;
    for (const Info& r : kLegendToFillRows) rows[at++] = r;
    return rows;
}();
static_assert(kOwnRows.size() == 141, "rows 11 to 151");

// The chart has tooltips of its own, not the common ones.
constexpr auto kTable = objects::MakeClassPropertyTableWithoutToolTip(kOwnRows);
static_assert(kTable.size() == CNPChart2::kPropertyCount);

// The chart's own names: rows 11 to 151 less the axis rows, and the two colours without a row.
enum class Prop {
    ChartType,
    Palette,
    Title,
    TitleColor,
    TitleFont,
    TitlePos,
    TitleOffset,
    TitleOverlapChart,
    SubTitle,
    SubTitleColor,
    SubTitleFont,
    DateTimeFormat,
    NumberFormat,
    ShowValue,
    ValueFont,
    ValueDisplayFormat,
    ValueDisplayFormatPie,
    StackedColumn,
    StackedArea,
    StackedPie,
    TotaledPie,
    ClockwizePie,
    PieStartAngle,
    DoughnutRatio,
    SortType,
    ClipChart,
    PaddingLeft,
    PaddingTop,
    PaddingRight,
    PaddingBottom,
    GridBorder,
    GridBorderColor,
    GridBorderWidth,
    GridBorderStyle,
    GridXLine,
    GridXLineColor,
    GridXLineWidth,
    GridXLineStyle,
    GridXFill,
    GridXFillColor1,
    GridXFillColor2,
    GridXFillAlpha,
    GridXDivType,
    GridYLine,
    GridYLineColor,
    GridYLineWidth,
    GridYLineStyle,
    GridYFill,
    GridYFillColor1,
    GridYFillColor2,
    GridYFillAlpha,
    GridYDivType,
    LegendPos,
    LegendTitle,
    LegendTitleColor,
    LegendTitleFont,
    LegendItemColor,
    LegendItemFont,
    LegendIcon,
    LegendFill,
    LegendFillColor,
    LegendBorder,
    LegendBorderColor,
    LegendBorderWidth,
    LegendBorderStyle,
    ShowTooltip,
    TooltipTextFont,
    TooltipTextColor,
    TooltipFillColor,
    TooltipBorderColor,
    TooltipAlpha,
    TooltipDisplayFormat,
    TooltipDisplayFormatPie,
    Border,
    BorderColor,
    BorderWidth,
    BorderLine,
    Fill,
    FillColor,
    FillStyle,
    Alpha,
    FillColorBack,
    FillImage,
    FillAlpha,
    FillColorPush,
    FillColorHover,
    kCount
};

// The names in enum order are the table's rows, less the axis rows, plus the two without a row.
constexpr auto kPropNameList = [] {
    std::array<std::u16string_view, static_cast<size_t>(Prop::kCount)> names{};
    size_t at = 0;
    for (const Info& r : kGraphRows) names[at++] = r.name;
    for (const Info& r : kGridRows) names[at++] = r.name;
    for (const Info& r : kLegendToFillRows) names[at++] = r.name;
    names[at++] = u"FillColorPush";
    names[at++] = u"FillColorHover";
    return names;
}();
constexpr objects::PropertyNameIndex<static_cast<size_t>(Prop::kCount), Prop> kPropNames(kPropNameList);
static_assert(kPropNames.Name(Prop::PaddingBottom) == u"PaddingBottom" &&
                  kPropNames.Name(Prop::GridBorder) == u"GridBorder" &&
                  kPropNames.Name(Prop::LegendPos) == u"LegendPos" && kPropNames.Name(Prop::FillAlpha) == u"FillAlpha",
              "the enum follows the table rows");

enum class Kind { Bool, Integer, Number, Text, Color, Font, Choice, Special };
struct FieldRef {
    Kind kind;
    void* field;
};

// Where a name's value lives in a block; Special names are handled by the callers.
FieldRef Field(PROPERTY& p, Prop id) {
    auto& h = p.head;
    auto& t = p.titles;
    auto& g = p.grid;
    auto& l = p.legend;
    auto& tt = p.tooltip;
    auto& d = p.datas;
    switch (id) {
        case Prop::Title:
            return {Kind::Text, &t.title.text};
        case Prop::TitleColor:
            return {Kind::Color, &t.title.color};
        case Prop::TitleFont:
            return {Kind::Font, &t.title.font};
        case Prop::TitlePos:
            return {Kind::Choice, &t.titlePos};
        case Prop::TitleOffset:
            return {Kind::Integer, &t.titleOffset};
        case Prop::TitleOverlapChart:
            return {Kind::Bool, &t.titleOverlapChart};
        case Prop::SubTitle:
            return {Kind::Text, &t.subTitle.text};
        case Prop::SubTitleColor:
            return {Kind::Color, &t.subTitle.color};
        case Prop::SubTitleFont:
            return {Kind::Font, &t.subTitle.font};
        case Prop::DateTimeFormat:
            return {Kind::Text, &h.dateTimeFormat};
        case Prop::NumberFormat:
            return {Kind::Text, &h.numberFormat};
        case Prop::ShowValue:
            return {Kind::Bool, &d.showValue};
        case Prop::ValueFont:
            return {Kind::Font, &d.valueFont};
        case Prop::ValueDisplayFormat:
            return {Kind::Text, &d.valueDisplayFormat};
        case Prop::ValueDisplayFormatPie:
            return {Kind::Text, &d.valueDisplayFormatPie};
        case Prop::StackedColumn:
            return {Kind::Choice, &d.stackedColumn};
        case Prop::StackedArea:
            return {Kind::Choice, &d.stackedArea};
        case Prop::StackedPie:
            return {Kind::Bool, &d.stackedPie};
        case Prop::TotaledPie:
            return {Kind::Bool, &d.totaledPie};
        case Prop::DoughnutRatio:
            return {Kind::Number, &d.doughnutRatio};
        case Prop::SortType:
            return {Kind::Choice, &d.sortType};
        case Prop::ClipChart:
            return {Kind::Bool, &h.clipChart};
        case Prop::PaddingLeft:
            return {Kind::Integer, &h.paddingLeft};
        case Prop::PaddingTop:
            return {Kind::Integer, &h.paddingTop};
        case Prop::PaddingRight:
            return {Kind::Integer, &h.paddingRight};
        case Prop::PaddingBottom:
            return {Kind::Integer, &h.paddingBottom};
        case Prop::GridBorder:
            return {Kind::Choice, &g.gridBorder};
        case Prop::GridBorderColor:
            return {Kind::Color, &g.gridBorderColor};
        case Prop::GridBorderWidth:
            return {Kind::Integer, &g.gridBorderWidth};
        case Prop::GridBorderStyle:
            return {Kind::Choice, &g.gridBorderStyle};
        case Prop::GridXLine:
            return {Kind::Choice, &g.gridX.line};
        case Prop::GridXLineColor:
            return {Kind::Color, &g.gridX.lineColor};
        case Prop::GridXLineWidth:
            return {Kind::Integer, &g.gridX.lineWidth};
        case Prop::GridXLineStyle:
            return {Kind::Choice, &g.gridX.lineStyle};
        case Prop::GridXFill:
            return {Kind::Bool, &g.gridX.fill};
        case Prop::GridXFillColor1:
            return {Kind::Color, &g.gridX.fillColor1};
        case Prop::GridXFillColor2:
            return {Kind::Color, &g.gridX.fillColor2};
        case Prop::GridXFillAlpha:
            return {Kind::Number, &g.gridX.fillAlpha};
        case Prop::GridXDivType:
            return {Kind::Choice, &g.gridX.divType};
        case Prop::GridYLine:
            return {Kind::Choice, &g.gridY.line};
        case Prop::GridYLineColor:
            return {Kind::Color, &g.gridY.lineColor};
        case Prop::GridYLineWidth:
            return {Kind::Integer, &g.gridY.lineWidth};
        case Prop::GridYLineStyle:
            return {Kind::Choice, &g.gridY.lineStyle};
        case Prop::GridYFill:
            return {Kind::Bool, &g.gridY.fill};
        case Prop::GridYFillColor1:
            return {Kind::Color, &g.gridY.fillColor1};
        case Prop::GridYFillColor2:
            return {Kind::Color, &g.gridY.fillColor2};
        case Prop::GridYFillAlpha:
            return {Kind::Number, &g.gridY.fillAlpha};
        case Prop::GridYDivType:
            return {Kind::Choice, &g.gridY.divType};
        case Prop::LegendPos:
            return {Kind::Choice, &l.legendPos};
        case Prop::LegendTitle:
            return {Kind::Text, &l.legendTitle.text};
        case Prop::LegendTitleColor:
            return {Kind::Color, &l.legendTitle.color};
        case Prop::LegendTitleFont:
            return {Kind::Font, &l.legendTitle.font};
        case Prop::LegendItemColor:
            return {Kind::Color, &l.legendItem.color};
        case Prop::LegendItemFont:
            return {Kind::Font, &l.legendItem.font};
        case Prop::LegendIcon:
            return {Kind::Choice, &l.legendIcon};
        case Prop::LegendFill:
            return {Kind::Bool, &l.fill};
        case Prop::LegendFillColor:
            return {Kind::Color, &l.fillColor};
        case Prop::LegendBorder:
            return {Kind::Bool, &l.border};
        case Prop::LegendBorderColor:
            return {Kind::Color, &l.borderColor};
        case Prop::LegendBorderWidth:
            return {Kind::Integer, &l.borderWidth};
        case Prop::LegendBorderStyle:
            return {Kind::Choice, &l.borderLine};
        case Prop::ShowTooltip:
            return {Kind::Bool, &tt.showTooltip};
        case Prop::TooltipTextFont:
            return {Kind::Font, &tt.tooltipTextFont};
        case Prop::TooltipTextColor:
            return {Kind::Color, &tt.tooltipTextColor};
        case Prop::TooltipFillColor:
            return {Kind::Color, &tt.fillColor};
        case Prop::TooltipBorderColor:
            return {Kind::Color, &tt.borderColor};
        case Prop::TooltipAlpha:
            return {Kind::Number, &tt.tooltipAlpha};
        case Prop::TooltipDisplayFormat:
            return {Kind::Text, &tt.tooltipDisplayFormat};
        case Prop::TooltipDisplayFormatPie:
            return {Kind::Text, &tt.tooltipDisplayFormatPie};
        case Prop::Border:
            return {Kind::Bool, &h.border};
        case Prop::BorderColor:
            return {Kind::Color, &h.borderColor};
        case Prop::BorderWidth:
            return {Kind::Integer, &h.borderWidth};
        case Prop::BorderLine:
            return {Kind::Choice, &h.borderLine};
        case Prop::Fill:
            return {Kind::Bool, &h.fill};
        case Prop::FillColor:
            return {Kind::Color, &h.fillColor};
        case Prop::Alpha:
            return {Kind::Number, &h.alpha};
        case Prop::FillColorBack:
            return {Kind::Color, &h.fillColorBack};
        case Prop::FillImage:
            return {Kind::Text, &h.fillImage};
        case Prop::FillAlpha:
            return {Kind::Number, &h.fillAlpha};
        case Prop::FillColorPush:
            return {Kind::Color, &h.fillColorPush};
        case Prop::FillColorHover:
            return {Kind::Color, &h.fillColorHover};
        case Prop::ChartType:
        case Prop::Palette:
        case Prop::ClockwizePie:
        case Prop::PieStartAngle:
        case Prop::FillStyle:
        case Prop::kCount:
            break;
    }
    return {Kind::Special, nullptr};
}

bool StartsWith(std::u16string_view name, std::u16string_view prefix) {
    return name.size() >= prefix.size() && name.substr(0, prefix.size()) == prefix;
}

}  // namespace

const PROPERTY& CNPChart2::DefaultProperty() {
    static const PROPERTY defaults;
    return defaults;
}

int32_t CNPChart2::GetPropertyTableSize() { return static_cast<int32_t>(kTable.size()); }
const CNObject::PROPERTYINFO* CNPChart2::GetPropertyTable() { return kTable.data(); }

int32_t CNPChart2::GetEventCount() { return kEventCount; }

const CNObject::EVENTINFO* CNPChart2::GetEventTable() {
    static const auto table = [this] {
        std::array<EVENTINFO, kEventCount> events{};
        const EVENTINFO* common = CNPSwitchControl::GetEventTable();
        constexpr size_t kCommon = kEventCount - 6;
        for (size_t i = 0; i < kCommon; ++i) events[i] = common[i];
        size_t at = kCommon;
        constexpr const char16_t* kValueArgs = u"button,dataIndex,dataName,label,valueIndex,x,y,z,py";
        events[at++] = {u"Control", u"OnLegendShowDataChanged", u"index,name,bShow"};
        events[at++] = {u"Control", u"OnMouseClickLegendItem", u"button,index,name"};
        events[at++] = {u"Control", u"OnMouseDblClickLegendItem", u"button,index,name"};
        events[at++] = {u"Control", u"OnMouseClickChartValue", kValueArgs};
        events[at++] = {u"Control", u"OnMouseDblClickChartValue", kValueArgs};
        events[at++] = {u"Control", u"OnMouseHoverChartValue",
                        u"tooltipText,dataIndex,dataName,label,valueIndex,x,y,z,py"};
        return events;
    }();
    return table.data();
}

bool CNPChart2::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    using namespace chart2::detail;
    // The switch control repaints for every name it takes: a second repaint would add nothing.
    if (CNPSwitchControl::SetPropertyByName(name, value)) return true;
    const std::optional<Prop> id = kPropNames.Lookup(name);
    if (!id) {
        Axis* axis = nullptr;
        if (StartsWith(name, u"AxisX")) axis = GetFirstAxisX();
        if (StartsWith(name, u"AxisY")) axis = GetFirstAxisY();
        if (!axis || !axis->SetPropertyByName(name.substr(5), value)) return false;
        Invalidate(0);
        return true;
    }
    PROPERTY& p = m_props;
    const FieldRef ref = Field(p, *id);
    // Formats and the fill image change only for a new text: the resolved format and the
    // loaded image stay valid otherwise.
    if ((*id == Prop::DateTimeFormat || *id == Prop::NumberFormat || *id == Prop::FillImage) &&
        *static_cast<platform::String*>(ref.field) == value.GetText(0)) {
        Invalidate(0);
        return true;
    }
    switch (ref.kind) {
        case Kind::Bool:
            *static_cast<int32_t*>(ref.field) = ReadBool(value);
            break;
        case Kind::Integer:
            *static_cast<int32_t*>(ref.field) = ReadInt(value);
            break;
        case Kind::Number:
            *static_cast<double*>(ref.field) = value.GetNumber(0);
            break;
        case Kind::Text:
            *static_cast<platform::String*>(ref.field) = value.GetText(0);
            break;
        case Kind::Color:
            ReadColor(*static_cast<CNThemeColor*>(ref.field), value);
            break;
        case Kind::Font:
            ReadFont(*static_cast<CNFont*>(ref.field), value);
            break;
        case Kind::Choice:
            *static_cast<int32_t*>(ref.field) = GetPropertyChoiceIndex(name, value.GetText(0).view());
            break;
        case Kind::Special:
            break;
    }
    const bool pie = m_renderer->kind == Chart::kPie;
    switch (*id) {
        case Prop::ChartType:
            SetChartType(GetPropertyChoiceIndex(name, value.GetText(0).view()));
            break;
        case Prop::Palette:
            SetPaletteText(value.GetText(0));
            m_renderer->Reset();
            break;
        case Prop::FillImage:
            m_fillImage.reset();
            break;
        case Prop::FillStyle: {
            const int32_t index = GetPropertyChoiceIndex(name, value.GetText(0).view());
            p.head.fillStyle = index == 0 ? chart2::FillStyle{0, 0} : chart2::FillStyle{2, index - 1};
            break;
        }
        case Prop::ClockwizePie:
            p.datas.clockwizePie = ReadInt(value);
            m_renderer->Reset();
            break;
        case Prop::PieStartAngle:
            p.datas.pieStartAngle = value.GetNumber(0) - 90.0;
            m_renderer->Reset();
            break;
        case Prop::DateTimeFormat:
            dateTimeFormatDirty = 1;
            break;
        case Prop::NumberFormat:
            numberFormatDirty = 1;
            break;
        case Prop::Title:
        case Prop::TitleFont:
            p.titles.title.ForgetSize();
            break;
        case Prop::SubTitle:
        case Prop::SubTitleFont:
            p.titles.subTitle.ForgetSize();
            break;
        case Prop::LegendTitle:
        case Prop::LegendTitleFont:
            p.legend.legendTitle.ForgetSize();
            break;
        case Prop::LegendItemFont:
            for (Data* series : p.datas)
                if (series) series->name.ForgetSize();
            break;
        case Prop::ShowValue:
        case Prop::TotaledPie:
            if (pie) m_renderer->Reset();
            break;
        case Prop::StackedPie:
            p.datas.ClearPrepared();
            if (pie) m_renderer->Reset();
            break;
        case Prop::StackedColumn:
        case Prop::StackedArea:
            p.datas.ClearPrepared();
            if (!pie) m_renderer->Reset();
            break;
        case Prop::SortType:
            p.datas.ClearPrepared();
            m_renderer->Reset();
            break;
        case Prop::DoughnutRatio:
        case Prop::ValueFont:
        case Prop::ValueDisplayFormat:
        case Prop::ValueDisplayFormatPie:
            m_renderer->Reset();
            break;
        default:
            break;
    }
    Invalidate(0);
    return true;
}

bool CNPChart2::SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) {
    // As by the name: the switch control's part has repainted.
    return CNPSwitchControl::SetCommonChain(id, name, value);
}

bool CNPChart2::SetsCommonThenRepaints(int32_t) const { return typeid(*this) == typeid(CNPChart2); }

const std::type_info& CNPChart2::CommonChainClass() const { return typeid(CNPChart2); }

bool CNPChart2::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    using namespace chart2::detail;
    if (CNPSwitchControl::GetPropertyByName(mode, name, value)) return true;
    const bool current = mode == kPropertyCurrent;
    const std::optional<Prop> id = kPropNames.Lookup(name);
    if (!id) {
        const Axis* axis = nullptr;
        if (StartsWith(name, u"AxisX")) axis = current ? GetFirstAxisX() : &m_props.defaultAxisX;
        if (StartsWith(name, u"AxisY")) axis = current ? GetFirstAxisY() : &m_props.defaultAxisY;
        return axis && axis->GetPropertyByName(name.substr(5), value);
    }
    // The default block is never written; the cast only shares the field map.
    PROPERTY& p = current ? m_props : const_cast<PROPERTY&>(DefaultProperty());
    const FieldRef ref = Field(p, *id);
    switch (ref.kind) {
        case Kind::Bool:
            value.SetBool(*static_cast<int32_t*>(ref.field));
            return true;
        case Kind::Integer:
            WriteInt(value, *static_cast<int32_t*>(ref.field));
            return true;
        case Kind::Number:
            value.SetNumber(*static_cast<double*>(ref.field));
            return true;
        case Kind::Text:
            value.SetString(static_cast<platform::String*>(ref.field)->view());
            return true;
        case Kind::Color:
            WriteColor(value, *static_cast<CNThemeColor*>(ref.field));
            return true;
        case Kind::Font:
            WriteFont(value, *static_cast<CNFont*>(ref.field));
            return true;
        case Kind::Choice:
            value.SetString(GetPropertyChoiceText(name, *static_cast<int32_t*>(ref.field)).view());
            return true;
        case Kind::Special:
            break;
    }
    switch (*id) {
        case Prop::ChartType:
            value.SetString(current && m_renderer->kind == Chart::kPie ? u"PIE" : u"STANDARD");
            break;
        case Prop::Palette:
            value.SetString(p.palette.text.view());
            break;
        case Prop::FillStyle:
            if (p.head.fillStyle.kind == 0)
                value.SetString(u"SOLID");
            else
                value.SetString(GetPropertyChoiceText(name, p.head.fillStyle.pattern + 1).view());
            break;
        case Prop::ClockwizePie:
            value.SetBool(p.datas.clockwizePie != 0);
            break;
        case Prop::PieStartAngle:
            value.SetNumber(p.datas.pieStartAngle + 90.0);
            break;
        default:
            return false;
    }
    return true;
}
