// The graphs' properties: the class and event tables of "PlotGraph" and "TrendGraph", the own
// object properties by name (one look-up, then a switch), the by-name functions of pens, groups
// and reference lines, and the pen type texts. Not here: what the settings do when drawn.
#include <array>

#include "graphs/plot_graphs.h"
#include "graphs/plotter.h"
#include "objects/property_name_index.h"
#include "objects/property_types.h"
#include "util/global.h"

namespace {

using namespace objects::PropType;
using Info = CNObject::PROPERTYINFO;
using objects::PropAttr::kAllowEmpty;

// The graph rows of a class table; only the last Format pair differs between the classes.
constexpr std::array<Info, 54> GraphRows(const Info& format1, const Info& format2) {
    return {{
        {u"Graph", u"ShowScaleX", kBool, nullptr, 1, 1, 0},
        {u"Graph", u"ShowScaleY", kBool, nullptr, 1, 1, 0},
        {u"Graph", u"OffsetScaleX", kInteger, nullptr, 1, 1, 0},
        {u"Graph", u"OffsetScaleY", kInteger, nullptr, 1, 1, 0},
        {u"Graph", u"ShowRangeController", kBool, nullptr, 1, 1, 0},
        {u"Graph", u"PowerfactorMaxMinType", kEnum, u"TYPE1,TYPE2", 1, 1, 0},
        {u"Zoom", u"MouseZoom", kEnum, u"NONE,ZOOM_X,ZOOM_Y,ZOOM_XY", 1, 1, 0},
        {u"Probe", u"Probe", kEnum, u"NONE,SINGLE,DUAL", 1, 1, 0},
        {u"Probe", u"ProbeColor", kColor, nullptr, 1, 1, kAllowEmpty},
        {u"Probe", u"ProbeData", kBool, nullptr, 1, 1, 0},
        {u"Probe", u"OffsetProbeData", kInteger, nullptr, 1, 1, 0},
        {u"Plot", u"DrawOutOfRange", kEnum, u"ALL,LIMITE_X,LIMITE_Y,LIMITE_XY", 1, 1, 0},
        {u"Plot", u"DrawPlotLineFront", kBool, nullptr, 1, 1, 0},
        {u"Plot", u"PlotOutOfRange", kEnum, u"ALL,DELETEDATA,FLATMAXMINDATA,FLATMAXMINPLOT", 1, 1, 0},
        {u"Plot", u"PlotLineSize", kInteger, nullptr, 1, 1, 0},
        {u"Plot", u"PlotBarSize", kInteger, nullptr, 1, 1, 0},
        {u"Plot", u"PlotBarAdjustment", kBool, nullptr, 1, 1, 0},
        {u"Plot", u"PlotPointSize", kInteger, nullptr, 1, 1, 0},
        {u"Plot", u"PlotLackLineSize", kInteger, nullptr, 1, 1, 0},
        {u"Plot", u"PlotLackPointSize", kInteger, nullptr, 1, 1, 0},
        {u"Plot", u"PlotLackLineStyle", kEnum, graphs::kLineStyleChoices, 1, 1, 0},
        {u"Plot", u"PlotColorBarAlpha", kNumber, nullptr, 1, 1, 0},
        {u"Plot", u"PlotColorBarColor", kMultiLineString, nullptr, 1, 1, 0},
        {u"Lack", u"DiffForLack", kNumber, nullptr, 1, 1, 0},
        {u"Lack", u"ValueForLack", kString, nullptr, 1, 1, 0},
        {u"Lack", u"ValueForLackType", kEnum, u"NONE,NULL,STR,NUM", 1, 1, 0},
        {u"Space", u"SpaceX", kNumber, nullptr, 1, 1, 0},
        {u"Space", u"SpaceY", kNumber, nullptr, 1, 1, 0},
        {u"Grid", u"GridSpaceX", kNumber, nullptr, 1, 1, 0},
        {u"Grid", u"GridLineX", kBool, nullptr, 1, 1, 0},
        {u"Grid", u"GridLineY", kBool, nullptr, 1, 1, 0},
        {u"Grid", u"GridLineBound", kBool, nullptr, 1, 1, 0},
        {u"Grid", u"GridLineColor", kColor, nullptr, 1, 1, 0},
        {u"Grid", u"GridLineStyle", kEnum, graphs::kLineStyleChoices, 1, 1, 0},
        {u"Grid", u"GridCountX", kInteger, nullptr, 1, 1, 0},
        {u"Grid", u"GridCountY", kInteger, nullptr, 1, 1, 0},
        {u"Format", u"FormatNumber", kNumberFormat, nullptr, 1, 1, 0},
        {u"Title", u"TitleLeft", kString, nullptr, 1, 1, 0},
        {u"Title", u"TitleRight", kString, nullptr, 1, 1, 0},
        {u"Title", u"TitleTop", kString, nullptr, 1, 1, 0},
        {u"Title", u"TitleBottom", kString, nullptr, 1, 1, 0},
        {u"Text", u"TextFont", kFont, nullptr, 1, 1, 0},
        {u"Text", u"TextColor", kColor, nullptr, 1, 1, 0},
        {u"Text", u"AutoChangeTextColor", kBool, nullptr, 1, 1, 0},
        {u"Border", u"Border", kBool, nullptr, 1, 1, 0},
        {u"Border", u"BorderColor", kColor, nullptr, 1, 1, 0},
        {u"Border", u"BorderWidth", kInteger, u",1", 1, 1, 0},
        {u"Fill", u"Fill", kBool, nullptr, 1, 1, 0},
        {u"Fill", u"FillColor", kColor, nullptr, 1, 1, kAllowEmpty},
        {u"Fill", u"FillGrid", kBool, nullptr, 1, 1, 0},
        {u"Fill", u"FillGridColor", kColor, nullptr, 1, 1, kAllowEmpty},
        format1,
        format2,
        {u"Graph", u"AutoDeleteMode", kEnum, u"NONE,OUTOFSCREEN", 1, 1, 0},
    }};
}

constexpr Info kPlotFormatX{u"Format", u"FormatNumberX", kNumberFormat, nullptr, 1, 1, 0};
constexpr Info kPlotFormatY{u"Format", u"FormatNumberY", kNumberFormat, nullptr, 1, 1, 0};
constexpr Info kTrendFormatDate{u"Format", u"FormatDate", kDateTimeFormat, nullptr, 1, 1, 0};
constexpr Info kTrendFormatTime{u"Format", u"FormatTime", kDateTimeFormat, nullptr, 1, 1, 0};

// The own object properties, in the order the Part compares them.
enum class Prop {
    TextFont,
    TextColor,
    ShowScaleX,
    ShowScaleY,
    OffsetScaleX,
    OffsetScaleY,
    ShowRangeController,
    Border,
    BorderColor,
    BorderWidth,
    GridSpaceX,
    SpaceX,
    SpaceY,
    Fill,
    FillColor,
    GridLineX,
    GridLineY,
    GridLineBound,
    GridLineColor,
    GridLineStyle,
    GridCountX,
    GridCountY,
    FillGrid,
    FillGridColor,
    Probe,
    ProbeColor,
    ProbeData,
    OffsetProbeData,
    FormatDate,
    FormatTime,
    FormatNumber,
    FormatNumberX,
    FormatNumberY,
    TitleLeft,
    TitleRight,
    TitleTop,
    TitleBottom,
    AutoDeleteMode,
    AutoChangeTextColor,
    DrawOutOfRange,
    PlotOutOfRange,
    PlotLineSize,
    PlotBarSize,
    PlotBarAdjustment,
    PlotPointSize,
    PlotLackLineSize,
    PlotLackPointSize,
    PlotLackLineStyle,
    DiffForLack,
    ValueForLack,
    ValueForLackType,
    PlotColorBarAlpha,
    PlotColorBarColor,
    MouseZoom,
    PowerfactorMaxMinType,
    PlotOffsetColor,
    DrawPlotLineFront,
    kCount
};

constexpr auto kPropNames = objects::MakeNameIndex<Prop>({
    {Prop::TextFont, u"TextFont"},
    {Prop::TextColor, u"TextColor"},
    {Prop::ShowScaleX, u"ShowScaleX"},
    {Prop::ShowScaleY, u"ShowScaleY"},
    {Prop::OffsetScaleX, u"OffsetScaleX"},
    {Prop::OffsetScaleY, u"OffsetScaleY"},
    {Prop::ShowRangeController, u"ShowRangeController"},
    {Prop::Border, u"Border"},
    {Prop::BorderColor, u"BorderColor"},
    {Prop::BorderWidth, u"BorderWidth"},
    {Prop::GridSpaceX, u"GridSpaceX"},
    {Prop::SpaceX, u"SpaceX"},
    {Prop::SpaceY, u"SpaceY"},
    {Prop::Fill, u"Fill"},
    {Prop::FillColor, u"FillColor"},
    {Prop::GridLineX, u"GridLineX"},
    {Prop::GridLineY, u"GridLineY"},
    {Prop::GridLineBound, u"GridLineBound"},
    {Prop::GridLineColor, u"GridLineColor"},
    {Prop::GridLineStyle, u"GridLineStyle"},
    {Prop::GridCountX, u"GridCountX"},
    {Prop::GridCountY, u"GridCountY"},
    {Prop::FillGrid, u"FillGrid"},
    {Prop::FillGridColor, u"FillGridColor"},
    {Prop::Probe, u"Probe"},
    {Prop::ProbeColor, u"ProbeColor"},
    {Prop::ProbeData, u"ProbeData"},
    {Prop::OffsetProbeData, u"OffsetProbeData"},
    {Prop::FormatDate, u"FormatDate"},
    {Prop::FormatTime, u"FormatTime"},
    {Prop::FormatNumber, u"FormatNumber"},
    {Prop::FormatNumberX, u"FormatNumberX"},
    {Prop::FormatNumberY, u"FormatNumberY"},
    {Prop::TitleLeft, u"TitleLeft"},
    {Prop::TitleRight, u"TitleRight"},
    {Prop::TitleTop, u"TitleTop"},
    {Prop::TitleBottom, u"TitleBottom"},
    {Prop::AutoDeleteMode, u"AutoDeleteMode"},
    {Prop::AutoChangeTextColor, u"AutoChangeTextColor"},
    {Prop::DrawOutOfRange, u"DrawOutOfRange"},
    {Prop::PlotOutOfRange, u"PlotOutOfRange"},
    {Prop::PlotLineSize, u"PlotLineSize"},
    {Prop::PlotBarSize, u"PlotBarSize"},
    {Prop::PlotBarAdjustment, u"PlotBarAdjustment"},
    {Prop::PlotPointSize, u"PlotPointSize"},
    {Prop::PlotLackLineSize, u"PlotLackLineSize"},
    {Prop::PlotLackPointSize, u"PlotLackPointSize"},
    {Prop::PlotLackLineStyle, u"PlotLackLineStyle"},
    {Prop::DiffForLack, u"DiffForLack"},
    {Prop::ValueForLack, u"ValueForLack"},
    {Prop::ValueForLackType, u"ValueForLackType"},
    {Prop::PlotColorBarAlpha, u"PlotColorBarAlpha"},
    {Prop::PlotColorBarColor, u"PlotColorBarColor"},
    {Prop::MouseZoom, u"MouseZoom"},
    {Prop::PowerfactorMaxMinType, u"PowerfactorMaxMinType"},
    {Prop::PlotOffsetColor, u"PlotOffsetColor"},
    {Prop::DrawPlotLineFront, u"DrawPlotLineFront"},
});

enum class Kind { Bool, Integer, Number, Spacing, Text, Color, Font, Choice };

// Where one property lives in the three records and how its value converts.
struct FieldRef {
    Kind kind;
    void* field;  // const when read from const records: only the getter reads those
};

template <typename P, typename G, typename Q>
FieldRef Field(P& p, G& g, Q& q, Prop id) {
    auto ref = [](Kind kind, auto& field) {
        return FieldRef{kind, const_cast<void*>(static_cast<const void*>(&field))};
    };
    switch (id) {
        case Prop::TextFont:
            return ref(Kind::Font, p.textFont);
        case Prop::TextColor:
            return ref(Kind::Color, p.textColor);
        case Prop::ShowScaleX:
            return ref(Kind::Bool, p.showScaleX);
        case Prop::ShowScaleY:
            return ref(Kind::Bool, p.showScaleY);
        case Prop::OffsetScaleX:
            return ref(Kind::Integer, p.offsetScaleX);
        case Prop::OffsetScaleY:
            return ref(Kind::Integer, p.offsetScaleY);
        case Prop::ShowRangeController:
            return ref(Kind::Bool, p.showRangeController);
        case Prop::Border:
            return ref(Kind::Bool, p.border);
        case Prop::BorderColor:
            return ref(Kind::Color, p.borderColor);
        case Prop::BorderWidth:
            return ref(Kind::Integer, p.borderWidth);
        case Prop::GridSpaceX:
            return ref(Kind::Spacing, p.gridSpaceX);
        case Prop::SpaceX:
            return ref(Kind::Spacing, p.spaceX);
        case Prop::SpaceY:
            return ref(Kind::Spacing, p.spaceY);
        case Prop::Fill:
            return ref(Kind::Bool, p.fill);
        case Prop::FillColor:
            return ref(Kind::Color, p.fillColor);
        case Prop::GridLineX:
            return ref(Kind::Bool, g.gridLineX);
        case Prop::GridLineY:
            return ref(Kind::Bool, g.gridLineY);
        case Prop::GridLineBound:
            return ref(Kind::Bool, g.gridLineBound);
        case Prop::GridLineColor:
            return ref(Kind::Color, g.gridLineColor);
        case Prop::GridLineStyle:
            return ref(Kind::Choice, g.gridLineStyle);
        case Prop::GridCountX:
            return ref(Kind::Integer, g.gridCountX);
        case Prop::GridCountY:
            return ref(Kind::Integer, g.gridCountY);
        case Prop::FillGrid:
            return ref(Kind::Bool, g.fillGrid);
        case Prop::FillGridColor:
            return ref(Kind::Color, g.fillGridColor);
        case Prop::Probe:
            return ref(Kind::Choice, q.probe);
        case Prop::ProbeColor:
            return ref(Kind::Color, q.probeColor);
        case Prop::ProbeData:
            return ref(Kind::Bool, p.probeData);
        case Prop::OffsetProbeData:
            return ref(Kind::Integer, p.offsetProbeData);
        case Prop::FormatDate:
            return ref(Kind::Text, p.formatDate);
        case Prop::FormatTime:
            return ref(Kind::Text, p.formatTime);
        case Prop::FormatNumber:
            return ref(Kind::Text, p.formatNumber);
        case Prop::FormatNumberX:
            return ref(Kind::Text, p.formatNumberX);
        case Prop::FormatNumberY:
            return ref(Kind::Text, p.formatNumberY);
        case Prop::TitleLeft:
            return ref(Kind::Text, p.titleLeft);
        case Prop::TitleRight:
            return ref(Kind::Text, p.titleRight);
        case Prop::TitleTop:
            return ref(Kind::Text, p.titleTop);
        case Prop::TitleBottom:
            return ref(Kind::Text, p.titleBottom);
        case Prop::AutoDeleteMode:
            return ref(Kind::Choice, p.autoDeleteMode);
        case Prop::AutoChangeTextColor:
            return ref(Kind::Bool, p.autoChangeTextColor);
        case Prop::DrawOutOfRange:
            return ref(Kind::Choice, p.drawOutOfRange);
        case Prop::PlotOutOfRange:
            return ref(Kind::Choice, p.plotOutOfRange);
        case Prop::PlotLineSize:
            return ref(Kind::Integer, p.plotLineSize);
        case Prop::PlotBarSize:
            return ref(Kind::Integer, p.plotBarSize);
        case Prop::PlotBarAdjustment:
            return ref(Kind::Bool, p.plotBarAdjustment);
        case Prop::PlotPointSize:
            return ref(Kind::Integer, p.plotPointSize);
        case Prop::PlotLackLineSize:
            return ref(Kind::Integer, p.plotLackLineSize);
        case Prop::PlotLackPointSize:
            return ref(Kind::Integer, p.plotLackPointSize);
        case Prop::PlotLackLineStyle:
            return ref(Kind::Choice, p.plotLackLineStyle);
        case Prop::DiffForLack:
            return ref(Kind::Number, p.diffForLack);
        case Prop::ValueForLack:
            return ref(Kind::Text, p.valueForLack);
        case Prop::ValueForLackType:
            return ref(Kind::Choice, p.valueForLackType);
        case Prop::PlotColorBarAlpha:
            return ref(Kind::Number, p.plotColorBarAlpha);
        case Prop::PlotColorBarColor:
            return ref(Kind::Text, p.plotColorBarColor);
        case Prop::MouseZoom:
            return ref(Kind::Choice, p.mouseZoom);
        case Prop::PowerfactorMaxMinType:
            return ref(Kind::Choice, p.powerfactorMaxMinType);
        case Prop::PlotOffsetColor:
            return ref(Kind::Number, p.plotOffsetColor);
        case Prop::DrawPlotLineFront:
            return ref(Kind::Bool, p.drawPlotLineFront);
        case Prop::kCount:
            break;
    }
    return {Kind::Bool, nullptr};
}

// A spacing is taken only as a fraction up to 0.4 or as pixels from 1 on.
bool IsSpacingStored(double v) { return (v >= 0.0 && v <= 0.4) || v >= 1.0; }

int32_t ChoiceIn(const char16_t* list, std::u16string_view text) { return CQGlobal::FindInCommaList(list, text, 0); }

// ---- Pens, groups and lines.

enum class PenProp {
    Title,
    Unit,
    Color,
    DataType,
    PlotType,
    Low,
    High,
    DisplayLow,
    DisplayHigh,
    DisplayLow2,
    DisplayHigh2,
    Visible,
    MaxPoints,
    LineSize,
    LineStyle,
    PointSize,
    LackLineSize,
    LackPointSize,
    BarSize,
    ColorBarAlpha,
    ColorBarColor,
    Temp,
    Enabled,
    kCount
};
constexpr auto kPenNames = objects::MakeNameIndex<PenProp>({
    {PenProp::Title, u"Title"},
    {PenProp::Unit, u"Unit"},
    {PenProp::Color, u"Color"},
    {PenProp::DataType, u"DataType"},
    {PenProp::PlotType, u"PlotType"},
    {PenProp::Low, u"Low"},
    {PenProp::High, u"High"},
    {PenProp::DisplayLow, u"DisplayLow"},
    {PenProp::DisplayHigh, u"DisplayHigh"},
    {PenProp::DisplayLow2, u"DisplayLow2"},
    {PenProp::DisplayHigh2, u"DisplayHigh2"},
    {PenProp::Visible, u"Visible"},
    {PenProp::MaxPoints, u"MaxPoints"},
    {PenProp::LineSize, u"LineSize"},
    {PenProp::LineStyle, u"LineStyle"},
    {PenProp::PointSize, u"PointSize"},
    {PenProp::LackLineSize, u"LackLineSize"},
    {PenProp::LackPointSize, u"LackPointSize"},
    {PenProp::BarSize, u"BarSize"},
    {PenProp::ColorBarAlpha, u"ColorBarAlpha"},
    {PenProp::ColorBarColor, u"ColorBarColor"},
    {PenProp::Temp, u"Temp"},
    {PenProp::Enabled, u"Enabled"},
});

enum class GroupProp { GroupTitle, StartupXSpan, Low, High, Temp, kCount };
constexpr auto kGroupNames = objects::MakeNameIndex<GroupProp>({
    {GroupProp::GroupTitle, u"GroupTitle"},
    {GroupProp::StartupXSpan, u"StartupXSpan"},
    {GroupProp::Low, u"Low"},
    {GroupProp::High, u"High"},
    {GroupProp::Temp, u"Temp"},
});

enum class LineProp { Value, Visible, LineColor, LineStyle, LineSize, Text1, Text2, TextColor, TextPosition, kCount };
constexpr auto kLineNames = objects::MakeNameIndex<LineProp>({
    {LineProp::Value, u"Value"},
    {LineProp::Visible, u"Visible"},
    {LineProp::LineColor, u"LineColor"},
    {LineProp::LineStyle, u"LineStyle"},
    {LineProp::LineSize, u"LineSize"},
    {LineProp::Text1, u"Text1"},
    {LineProp::Text2, u"Text2"},
    {LineProp::TextColor, u"TextColor"},
    {LineProp::TextPosition, u"TextPosition"},
});

constexpr std::array<std::u16string_view, graphs::kPenDataTypeCount> kDataTypeTexts{
    u"analog",         u"boolean",        u"enumeration",    u"powerfactor00",   u"powerfactor05",   u"powerfactor00p",
    u"powerfactor05p", u"powerfactor00r", u"powerfactor05r", u"powerfactor00rp", u"powerfactor05rp",
};
constexpr std::array<std::u16string_view, 3> kPlotTypeTexts{u"periodic", u"changebased", u"colorbar"};

template <size_t N>
int32_t FindNoCase(const std::array<std::u16string_view, N>& texts, std::u16string_view text) {
    for (size_t i = 0; i < N; ++i)
        if (platform::CompareNoCase(texts[i], text) == 0) return static_cast<int32_t>(i);
    return -1;
}

int32_t Integer(const CNValue& value) { return CQGlobal::DoubleToLong(value.GetNumber(0)); }

}  // namespace

// ---- Tables.

const std::array<CNObject::PROPERTYINFO, CNPPlotGraph::kPropertyCount> CNPPlotGraph::kPropertyTable =
    objects::MakeClassPropertyTable(GraphRows(kPlotFormatX, kPlotFormatY));
const std::array<CNObject::PROPERTYINFO, CNPTrendGraph::kPropertyCount> CNPTrendGraph::kPropertyTable =
    objects::MakeClassPropertyTable(GraphRows(kTrendFormatDate, kTrendFormatTime));

int32_t CNPPlotGraph::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }
const CNObject::PROPERTYINFO* CNPPlotGraph::GetPropertyTable() { return kPropertyTable.data(); }
int32_t CNPTrendGraph::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }
const CNObject::PROPERTYINFO* CNPTrendGraph::GetPropertyTable() { return kPropertyTable.data(); }

int32_t CNPPlotter::GetEventCount() {
    return m_property.isTimeAxis ? CNPTrendGraph::kEventCount : CNPPlotGraph::kEventCount;
}

const CNObject::EVENTINFO* CNPPlotter::GetEventTable() {
    static const auto table = [this] {
        std::array<EVENTINFO, CNPTrendGraph::kEventCount> events{};
        const EVENTINFO* common = CNPControl::GetEventTable();
        constexpr size_t kCommon = CNPTrendGraph::kEventCount - 7;
        for (size_t i = 0; i < kCommon; ++i) events[i] = common[i];
        size_t at = kCommon;
        events[at++] = {u"Control", u"OnProbeChanged",
                        u"penno,expect1,expect2,nearest1,nearest2,min,max,ave,validcnt,lackcnt"};
        events[at++] = {u"Control", u"OnProbeChanging", u"probeno,pos"};
        events[at++] = {u"Control", u"OnRangeControlerChanging", u"displayLow,displayHigh"};
        events[at++] = {u"Control", u"OnSelectedGroupChanged", u"groupno"};
        events[at++] = {u"Control", u"OnSelectedPenChanged", u"penno"};
        events[at++] = {u"Control", u"OnPlotValueChanged", u"penno,state,date,value"};
        events[at++] = {u"Control", u"OnChangeMouseZoom", u"state"};
        return events;
    }();
    static const auto plotTable = [] {
        // The plot graph has no "OnPlotValueChanged": the same rows without it.
        std::array<EVENTINFO, CNPPlotGraph::kEventCount> events{};
        size_t at = 0;
        for (const EVENTINFO& row : table)
            if (std::u16string_view(row.name) != u"OnPlotValueChanged") events[at++] = row;
        return events;
    }();
    return m_property.isTimeAxis ? table.data() : plotTable.data();
}

// ---- Object properties.

bool CNPPlotter::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPControl::SetPropertyByName(name, value)) {
        Invalidate(0);
        return true;
    }
    const std::optional<Prop> id = kPropNames.Lookup(name);
    if (!id) return false;
    const FieldRef ref = Field(m_property, m_grid, m_probe, *id);
    switch (ref.kind) {
        case Kind::Bool:
            *static_cast<int32_t*>(ref.field) = value.GetBool(0) != 0 ? 1 : 0;
            break;
        case Kind::Integer:
            *static_cast<int32_t*>(ref.field) = Integer(value);
            break;
        case Kind::Number:
            *static_cast<double*>(ref.field) = value.GetNumber(0);
            break;
        case Kind::Spacing: {
            const double v = value.GetNumber(0);
            if (IsSpacingStored(v)) *static_cast<double*>(ref.field) = v;
            break;
        }
        case Kind::Text:
            *static_cast<platform::String*>(ref.field) = value.GetText(0);
            break;
        case Kind::Color:
            *static_cast<CNThemeColor*>(ref.field) = CNThemeColor(value.GetText(0));
            break;
        case Kind::Font: {
            platform::FontRecord font;
            CQGlobal::ParseFontSpec(font, value.GetText(0));
            static_cast<CNFont*>(ref.field)->SetLogFont(font);
            break;
        }
        case Kind::Choice:
            *static_cast<int32_t*>(ref.field) = GetPropertyChoiceIndex(name, value.GetText(0).view());
            break;
    }
    Invalidate(0);
    return true;
}

bool CNPPlotter::SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) {
    if (!CNPControl::SetCommonChain(id, name, value)) return false;
    Invalidate(0);
    return true;
}

bool CNPPlotter::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    const std::optional<Prop> id = kPropNames.Lookup(name);
    if (!id) return false;
    const bool current = mode == kPropertyCurrent;
    const FieldRef ref = Field(current ? m_property : DefaultProperty(), current ? m_grid : DefaultGrid(),
                               current ? m_probe : DefaultProbe(), *id);
    switch (ref.kind) {
        case Kind::Bool:
            value.SetBool(*static_cast<const int32_t*>(ref.field));
            break;
        case Kind::Integer:
            value.SetNumber(*static_cast<const int32_t*>(ref.field));
            break;
        case Kind::Number:
        case Kind::Spacing:
            value.SetNumber(*static_cast<const double*>(ref.field));
            break;
        case Kind::Text:
            value.SetString(static_cast<const platform::String*>(ref.field)->view());
            break;
        case Kind::Color:
            value.SetString(static_cast<const CNThemeColor*>(ref.field)->GetText().view());
            break;
        case Kind::Font:
            value.SetString(static_cast<const CNFont*>(ref.field)->GetText().view());
            break;
        case Kind::Choice:
            value.SetString(GetPropertyChoiceText(name, *static_cast<const int32_t*>(ref.field)).view());
            break;
    }
    return true;
}

// ---- Pens.

bool CNPPlotter::SetPenProperty(CPlotPen& pen, int32_t penNo, std::u16string_view name, const CNValue& value) {
    const std::optional<PenProp> id = kPenNames.Lookup(name);
    if (!id) return false;
    switch (*id) {
        case PenProp::Title:
            pen.title = value.GetText(0);
            break;
        case PenProp::Unit:
            pen.unit = value.GetText(0);
            break;
        case PenProp::Color:
            SetPenColor(pen, penNo, value.GetText(0).view());
            break;
        case PenProp::DataType:
            SetPenDataType(pen, value.GetText(0).view());
            break;
        case PenProp::PlotType:
            SetPenPlotType(pen, value.GetText(0).view());
            break;
        case PenProp::Low:
            pen.low = value.GetNumber(0);
            break;
        case PenProp::High:
            pen.high = value.GetNumber(0);
            break;
        case PenProp::DisplayLow:
            pen.displayLow = std::max(0.0, value.GetNumber(0));
            break;
        case PenProp::DisplayHigh:
            pen.displayHigh = std::min(100.0, value.GetNumber(0));
            break;
        case PenProp::DisplayLow2:
            pen.displayLow = value.GetNumber(0);
            break;
        case PenProp::DisplayHigh2:
            pen.displayHigh = value.GetNumber(0);
            break;
        case PenProp::Visible:
            pen.visible = value.GetBool(0) != 0 ? 1 : 0;
            break;
        case PenProp::MaxPoints:
            pen.maxPoints = CQGlobal::DoubleToULong(value.GetNumber(0));
            break;
        case PenProp::LineSize:
            pen.lineSize = Integer(value);
            break;
        case PenProp::LineStyle:
            pen.lineStyle = ChoiceIn(graphs::kLineStyleChoices, value.GetText(0).view());
            break;
        case PenProp::PointSize:
            pen.pointSize = Integer(value);
            break;
        case PenProp::LackLineSize:
            pen.lackLineSize = Integer(value);
            break;
        case PenProp::LackPointSize:
            pen.lackPointSize = Integer(value);
            break;
        case PenProp::BarSize:
            pen.barSize = Integer(value);
            break;
        case PenProp::ColorBarAlpha:
            pen.colorBarAlpha = value.GetNumber(0);
            break;
        case PenProp::ColorBarColor:
            pen.colorBarColor = value.GetText(0);
            break;
        case PenProp::Temp:
            pen.temp = value.GetText(0);
            break;
        case PenProp::Enabled:
            pen.enabled = value.GetBool(0) != 0 ? 1 : 0;
            break;
        case PenProp::kCount:
            return false;
    }
    return true;
}

bool CNPPlotter::GetPenProperty(const CPlotPen& pen, std::u16string_view name, CNValue& value) {
    const std::optional<PenProp> id = kPenNames.Lookup(name);
    if (!id) return false;
    switch (*id) {
        case PenProp::Title:
            value.SetString(pen.title.view());
            break;
        case PenProp::Unit:
            value.SetString(pen.unit.view());
            break;
        case PenProp::Color:
            value.SetString(pen.color.GetText().view());
            break;
        case PenProp::DataType:
            value.SetString(GetPenDataTypeText(pen).view());
            break;
        case PenProp::PlotType:
            value.SetString(GetPenPlotTypeText(pen).view());
            break;
        case PenProp::Low:
            value.SetNumber(pen.low);
            break;
        case PenProp::High:
            value.SetNumber(pen.high);
            break;
        case PenProp::DisplayLow:
            value.SetNumber(pen.displayLow);
            break;
        case PenProp::DisplayHigh:
            value.SetNumber(pen.displayHigh);
            break;
        case PenProp::DisplayLow2:
        case PenProp::DisplayHigh2:
            return false;  // write-only
        case PenProp::Visible:
            value.SetBool(pen.visible);
            break;
        case PenProp::MaxPoints:
            value.SetNumber(pen.maxPoints);
            break;
        case PenProp::LineSize:
            value.SetNumber(pen.lineSize);
            break;
        case PenProp::LineStyle:
            value.SetString(CQGlobal::GetCommaListItem(graphs::kLineStyleChoices, pen.lineStyle).view());
            break;
        case PenProp::PointSize:
            value.SetNumber(pen.pointSize);
            break;
        case PenProp::LackLineSize:
            value.SetNumber(pen.lackLineSize);
            break;
        case PenProp::LackPointSize:
            value.SetNumber(pen.lackPointSize);
            break;
        case PenProp::BarSize:
            value.SetNumber(pen.barSize);
            break;
        case PenProp::ColorBarAlpha:
            value.SetNumber(pen.colorBarAlpha);
            break;
        case PenProp::ColorBarColor:
            value.SetString(pen.colorBarColor.view());
            break;
        case PenProp::Temp:
            value.SetString(pen.temp.view());
            break;
        case PenProp::Enabled:
            value.SetBool(pen.enabled);
            break;
        case PenProp::kCount:
            return false;
    }
    return true;
}

bool CNPPlotter::SetGroupProperty(CPlotGroup& group, std::u16string_view name, const CNValue& value) {
    const std::optional<GroupProp> id = kGroupNames.Lookup(name);
    if (!id) return false;
    switch (*id) {
        case GroupProp::GroupTitle:
            group.groupTitle = value.GetText(0);
            break;
        case GroupProp::StartupXSpan:
            group.startupXSpan = value.GetNumber(0);
            break;
        case GroupProp::Low:
            group.low = value.GetNumber(0);
            break;
        case GroupProp::High:
            group.high = value.GetNumber(0);
            break;
        case GroupProp::Temp:
            group.temp = value.GetText(0);
            break;
        case GroupProp::kCount:
            return false;
    }
    return true;
}

bool CNPPlotter::GetGroupProperty(const CPlotGroup& group, std::u16string_view name, CNValue& value) {
    const std::optional<GroupProp> id = kGroupNames.Lookup(name);
    if (!id) return false;
    switch (*id) {
        case GroupProp::GroupTitle:
            value.SetString(group.groupTitle.view());
            break;
        case GroupProp::StartupXSpan:
            value.SetNumber(group.startupXSpan);
            break;
        case GroupProp::Low:
            value.SetNumber(group.low);
            break;
        case GroupProp::High:
            value.SetNumber(group.high);
            break;
        case GroupProp::Temp:
            value.SetString(group.temp.view());
            break;
        case GroupProp::kCount:
            return false;
    }
    return true;
}

bool CNPPlotter::SetPlotLineProperty(CPlotLine& line, std::u16string_view name, const CNValue& value) {
    const std::optional<LineProp> id = kLineNames.Lookup(name);
    if (!id) return false;
    switch (*id) {
        case LineProp::Value:
            line.value = value.GetNumber(0);
            break;
        case LineProp::Visible:
            line.visible = value.GetBool(0) != 0 ? 1 : 0;
            break;
        case LineProp::LineColor:
            line.lineColor = CNThemeColor(value.GetText(0));
            break;
        case LineProp::LineStyle:
            line.lineStyle = ChoiceIn(graphs::kLineStyleChoices, value.GetText(0).view());
            break;
        case LineProp::LineSize:
            line.lineSize = Integer(value);
            break;
        case LineProp::Text1:
            line.text1 = value.GetText(0);
            break;
        case LineProp::Text2:
            line.text2 = value.GetText(0);
            break;
        case LineProp::TextColor:
            line.textColor = CNThemeColor(value.GetText(0));
            break;
        case LineProp::TextPosition:
            line.textPosition = ChoiceIn(graphs::kTextPositionChoices, value.GetText(0).view());
            break;
        case LineProp::kCount:
            return false;
    }
    return true;
}

bool CNPPlotter::GetPlotLineProperty(const CPlotLine& line, std::u16string_view name, CNValue& value) {
    const std::optional<LineProp> id = kLineNames.Lookup(name);
    if (!id) return false;
    switch (*id) {
        case LineProp::Value:
            value.SetNumber(line.value);
            break;
        case LineProp::Visible:
            value.SetBool(line.visible);
            break;
        case LineProp::LineColor:
            value.SetString(line.lineColor.GetText().view());
            break;
        case LineProp::LineStyle:
            value.SetString(CQGlobal::GetCommaListItem(graphs::kLineStyleChoices, line.lineStyle).view());
            break;
        case LineProp::LineSize:
            value.SetNumber(line.lineSize);
            break;
        case LineProp::Text1:
            value.SetString(line.text1.view());
            break;
        case LineProp::Text2:
            value.SetString(line.text2.view());
            break;
        case LineProp::TextColor:
            value.SetString(line.textColor.GetText().view());
            break;
        case LineProp::TextPosition:
            value.SetString(CQGlobal::GetCommaListItem(graphs::kTextPositionChoices, line.textPosition).view());
            break;
        case LineProp::kCount:
            return false;
    }
    return true;
}

// ---- Pen type texts.

void CNPPlotter::SetPenDataType(CPlotPen& pen, std::u16string_view text) {
    const int32_t at = FindNoCase(kDataTypeTexts, text);
    if (at >= 0) pen.dataType = at;
}

platform::String CNPPlotter::GetPenDataTypeText(const CPlotPen& pen) {
    if (pen.dataType < 0 || pen.dataType >= graphs::kPenDataTypeCount) return {};
    return platform::String(kDataTypeTexts[static_cast<size_t>(pen.dataType)]);
}

void CNPPlotter::SetPenPlotType(CPlotPen& pen, std::u16string_view text) {
    const int32_t at = FindNoCase(kPlotTypeTexts, text);
    if (at >= 0) pen.plotType = at;
}

platform::String CNPPlotter::GetPenPlotTypeText(const CPlotPen& pen) {
    if (pen.plotType < 0 || pen.plotType >= static_cast<int32_t>(kPlotTypeTexts.size())) return {};
    return platform::String(kPlotTypeTexts[static_cast<size_t>(pen.plotType)]);
}

bool CNPPlotter::IsPenScaleShown(const CPlotPen& pen) {
    switch (static_cast<graphs::PenDataType>(pen.dataType)) {
        case graphs::PenDataType::Analog:
        case graphs::PenDataType::Enumeration:
        case graphs::PenDataType::PowerFactor00:
        case graphs::PenDataType::PowerFactor05:
        case graphs::PenDataType::PowerFactor00P:
        case graphs::PenDataType::PowerFactor05P:
            return true;
        default:
            return false;
    }
}
