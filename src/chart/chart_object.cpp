// CNPChart: the property table and record, properties by name, attaching the chart view and
// drawing the chart with the properties pushed into it. Not here: the script methods and the
// sample data (chart_object_methods.cpp).
#include "chart/chart_object.h"

#include <algorithm>

#include "chart/cf_3d_grid_tick_series.h"
#include "chart/cf_chart_engine.h"
#include "chart/cf_draw_style.h"
#include "chart/cf_text_style.h"
#include "controls/control_drawing.h"
#include "core/object_class_registrations.h"
#include "core/value.h"
#include "objects/property_name_index.h"
#include "objects/property_types.h"
#include "objects/style_fields.h"
#include "platform/device_context.h"
#include "util/global.h"

namespace {

using namespace objects::PropType;

constexpr const char16_t* kChartTypeChoices = u"LINE,POINT,AREA,RIBBON,BAR_COL,BAR_ROW,STACK,PIE,PIE_EXPLODED";
constexpr const char16_t* kFillStyleChoices = u"SOLID,GRADIENT1,GRADIENT2";
constexpr const char16_t* kIndexTypeChoices = u"TYPE1,TYPE2,TYPE3";
constexpr const char16_t* kShowChoices = u"DEFAULT,TRUE,FALSE";

constexpr std::array<CNObject::PROPERTYINFO, 38> kChartOwnRows{{
    {u"Text", u"TextFont", kFont, nullptr, 1, 1, 0},
    {u"Text", u"TextColor", kColor, nullptr, 1, 1, 0},
    {u"Graph", u"ChartType", kEnum, kChartTypeChoices, 1, 1, 0},
    {u"Graph", u"ChartFillStyle", kEnum, kFillStyleChoices, 1, 1, 0},
    {u"Graph", u"ChartFillAlpha", kNumber, nullptr, 1, 1, 0},
    {u"Graph", u"ChartPointSize", kInteger, nullptr, 1, 1, 0},
    {u"Graph", u"ChartIndexType", kEnum, kIndexTypeChoices, 1, 1, 0},
    {u"Graph", u"Stretch", kBool, nullptr, 1, 1, 0},
    {u"Graph", u"Show3D", kBool, nullptr, 1, 1, 0},
    {u"Graph", u"ShowOrigin", kBool, nullptr, 1, 1, 0},
    {u"Graph", u"ShowChartBar", kEnum, kShowChoices, 1, 1, 0},
    {u"Graph", u"ShowChartLine", kEnum, kShowChoices, 1, 1, 0},
    {u"Graph", u"ShowChartPoint", kEnum, kShowChoices, 1, 1, 0},
    {u"Scale", u"ShowScaleX1", kBool, nullptr, 1, 1, 0},
    {u"Scale", u"ShowScaleY1", kBool, nullptr, 1, 1, 0},
    {u"Scale", u"ShowScaleX2", kBool, nullptr, 1, 1, 0},
    {u"Scale", u"ShowScaleY2", kBool, nullptr, 1, 1, 0},
    {u"Scale", u"ShowGridX1", kBool, nullptr, 1, 1, 0},
    {u"Scale", u"ShowGridY1", kBool, nullptr, 1, 1, 0},
    {u"Scale", u"ShowGridX2", kBool, nullptr, 1, 1, 0},
    {u"Scale", u"ShowGridY2", kBool, nullptr, 1, 1, 0},
    {u"Scale", u"TickCountX1", kInteger, nullptr, 1, 1, 0},
    {u"Scale", u"TickCountY1", kInteger, nullptr, 1, 1, 0},
    {u"Scale", u"TickCountX2", kInteger, nullptr, 1, 1, 0},
    {u"Scale", u"TickCountY2", kInteger, nullptr, 1, 1, 0},
    {u"Scale", u"GridX1Color", kColor, nullptr, 1, 1, 0},
    {u"Scale", u"GridX2Color", kColor, nullptr, 1, 1, 0},
    {u"Scale", u"GridY1Color", kColor, nullptr, 1, 1, 0},
    {u"Scale", u"GridY2Color", kColor, nullptr, 1, 1, 0},
    {u"Scale", u"ScaleY1LabelFormatNumber", kString, u"%g", 1, 1, 0},
    {u"Scale", u"ScaleY2LabelFormatNumber", kString, u"%g", 1, 1, 0},
    {u"Scale", u"ScaleX1LabelFormatNumber", kString, u"%g", 1, 1, 0},
    {u"Scale", u"ScaleX2LabelFormatNumber", kString, u"%g", 1, 1, 0},
    {u"Scale", u"TickSize", kNumber, nullptr, 1, 1, 0},
    {u"Fill", u"FillChart", kBool, nullptr, 1, 1, 0},
    {u"Fill", u"FillChartColorBack", kColor, nullptr, 1, 1, 0},
    {u"Fill", u"FillChartColorBottom", kColor, nullptr, 1, 1, 0},
    {u"Fill", u"FillChartColorLeft", kColor, nullptr, 1, 1, 0},
}};

constexpr auto kChartRows = [] {
    std::array<CNObject::PROPERTYINFO, controls::kPanelStyleRows.size() + kChartOwnRows.size()> rows{};
    size_t at = 0;
    for (const auto& row : controls::kPanelStyleRows) rows[at++] = row;
    for (const auto& row : kChartOwnRows) rows[at++] = row;
    return rows;
}();

// The chart's names; the axis groups run X1, X2, Y1, Y2, Z1, Z2 like CNPChart::AxisSlot.
enum ChartName {
    kTextFontName,
    kTextColorName,
    kChartTypeName,
    kChartFillStyleName,
    kChartFillAlphaName,
    kChartPointSizeName,
    kChartIndexTypeName,
    kShowOriginName,
    kStretchName,
    kShow3DName,
    kShowChartBarName,
    kShowChartLineName,
    kShowChartPointName,
    kTickSizeName,
    kFillChartName,
    kFillChartColorBackName,
    kFillChartColorBottomName,
    kFillChartColorLeftName,
    kShowScaleFirst,
    kShowGridFirst = kShowScaleFirst + 6,
    kTickCountFirst = kShowGridFirst + 6,
    kGridColorFirst = kTickCountFirst + 6,
    kLabelFormatFirst = kGridColorFirst + 6,
    kChartNameCount = kLabelFormatFirst + 6
};

constexpr auto kChartNames = objects::MakeNameIndex<ChartName>({
    {kTextFontName, u"TextFont"},
    {kTextColorName, u"TextColor"},
    {kChartTypeName, u"ChartType"},
    {kChartFillStyleName, u"ChartFillStyle"},
    {kChartFillAlphaName, u"ChartFillAlpha"},
    {kChartPointSizeName, u"ChartPointSize"},
    {kChartIndexTypeName, u"ChartIndexType"},
    {kShowOriginName, u"ShowOrigin"},
    {kStretchName, u"Stretch"},
    {kShow3DName, u"Show3D"},
    {kShowChartBarName, u"ShowChartBar"},
    {kShowChartLineName, u"ShowChartLine"},
    {kShowChartPointName, u"ShowChartPoint"},
    {kTickSizeName, u"TickSize"},
    {kFillChartName, u"FillChart"},
    {kFillChartColorBackName, u"FillChartColorBack"},
    {kFillChartColorBottomName, u"FillChartColorBottom"},
    {kFillChartColorLeftName, u"FillChartColorLeft"},
    {ChartName(kShowScaleFirst + 0), u"ShowScaleX1"},
    {ChartName(kShowScaleFirst + 1), u"ShowScaleX2"},
    {ChartName(kShowScaleFirst + 2), u"ShowScaleY1"},
    {ChartName(kShowScaleFirst + 3), u"ShowScaleY2"},
    {ChartName(kShowScaleFirst + 4), u"ShowScaleZ1"},
    {ChartName(kShowScaleFirst + 5), u"ShowScaleZ2"},
    {ChartName(kShowGridFirst + 0), u"ShowGridX1"},
    {ChartName(kShowGridFirst + 1), u"ShowGridX2"},
    {ChartName(kShowGridFirst + 2), u"ShowGridY1"},
    {ChartName(kShowGridFirst + 3), u"ShowGridY2"},
    {ChartName(kShowGridFirst + 4), u"ShowGridZ1"},
    {ChartName(kShowGridFirst + 5), u"ShowGridZ2"},
    {ChartName(kTickCountFirst + 0), u"TickCountX1"},
    {ChartName(kTickCountFirst + 1), u"TickCountX2"},
    {ChartName(kTickCountFirst + 2), u"TickCountY1"},
    {ChartName(kTickCountFirst + 3), u"TickCountY2"},
    {ChartName(kTickCountFirst + 4), u"TickCountZ1"},
    {ChartName(kTickCountFirst + 5), u"TickCountZ2"},
    {ChartName(kGridColorFirst + 0), u"GridX1Color"},
    {ChartName(kGridColorFirst + 1), u"GridX2Color"},
    {ChartName(kGridColorFirst + 2), u"GridY1Color"},
    {ChartName(kGridColorFirst + 3), u"GridY2Color"},
    {ChartName(kGridColorFirst + 4), u"GridZ1Color"},
    {ChartName(kGridColorFirst + 5), u"GridZ2Color"},
    {ChartName(kLabelFormatFirst + 0), u"ScaleX1LabelFormatNumber"},
    {ChartName(kLabelFormatFirst + 1), u"ScaleX2LabelFormatNumber"},
    {ChartName(kLabelFormatFirst + 2), u"ScaleY1LabelFormatNumber"},
    {ChartName(kLabelFormatFirst + 3), u"ScaleY2LabelFormatNumber"},
    {ChartName(kLabelFormatFirst + 4), u"ScaleZ1LabelFormatNumber"},
    {ChartName(kLabelFormatFirst + 5), u"ScaleZ2LabelFormatNumber"},
});
static_assert(kChartNames.size() == kChartNameCount);

// The group a name belongs to and its axis slot; -1 outside the group.
int32_t SlotIn(int id, int first) { return id >= first && id < first + 6 ? id - first : -1; }

struct ChartTypeCode {
    std::u16string_view text;
    int32_t code;
};
constexpr ChartTypeCode kChartTypeCodes[] = {
    {u"line", chart_type::kLine},
    {u"point", chart_type::kPointSeries},
    {u"area", chart_type::kArea},
    {u"ribbon", chart_type::kRibbon},
    {u"bar_row", chart_type::kBar},
    {u"bar_col", chart_type::kColumnLinePoint},
    {u"bar_col_line", chart_type::kColumnLine},
    {u"stack", chart_type::kStack},
    {u"pie", chart_type::kPie},
    {u"pie_exploded", chart_type::kExplodedPie},
};

bf_Color ToChartColor(const CNThemeColor& color) { return bf_Color::FromValue(color.GetColor()); }

}  // namespace

namespace chart {

bool BindChartClass() { return core::BindObjectClass(u"Chart", core::MakeStandardFactory<CNPChart>); }

}  // namespace chart

const std::array<CNObject::PROPERTYINFO, CNPChart::kPropertyCount> CNPChart::kPropertyTable =
    objects::MakeClassPropertyTable(kChartRows);

CNPChart::PROPERTY::PROPERTY()
    : textColor(objects::ThemeLink(u"@TextColor")),
      fillChartColorBack(objects::ThemeLink(u"@FillColor")),
      fillChartColorBottom(objects::ThemeLink(u"@FillColor")),
      fillChartColorLeft(objects::ThemeLink(u"@FillColor")) {
    style.border.borderColor = objects::ThemeLink(u"@BorderColor");
    style.border.borderStyle.SetText(u"FLAT");
    // The fixed colour stays under the link.
    style.fill.fillColor = CNThemeColor(0xFF8080u);
    style.fill.fillColor.ParseText(u"@FillColor");
    for (CNThemeColor& c : gridColor) c = objects::ThemeLink(u"@BorderColor");
    for (platform::String& f : labelFormat) f = platform::String(u"%g");
}

const CNPChart::PROPERTY& CNPChart::DefaultProperty() {
    static const PROPERTY defaults;
    return defaults;
}

CNPChart::CNPChart() = default;

platform::String CNPChart::GetClassName() { return platform::String(u"Chart"); }

int32_t CNPChart::GetStyleValue(std::u16string_view name) { return controls::GetPanelStyleValue(m_prop.style, name); }

int32_t CNPChart::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPChart::GetPropertyTable() { return kPropertyTable.data(); }

bool CNPChart::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    // The settings pushed at a paint come from the record.
    m_chart.MarkSceneChanged();
    if (!StoreProperty(name, value)) return false;
    // The scene mark alone reaches the screen only with a paint someone else asks for.
    Invalidate(0);
    return true;
}

bool CNPChart::StoreProperty(std::u16string_view name, const CNValue& value) {
    if (CNPControl::SetPropertyByName(name, value)) return true;
    if (controls::SetPanelStyleProperty(*this, m_prop.style, name, value)) return true;
    PROPERTY& p = m_prop;
    const int id = kChartNames.Find(name);
    if (id < 0) return false;
    const platform::String text = value.GetText(0);
    const int32_t flag = value.GetBool(0) != 0 ? 1 : 0;
    if (int32_t s = SlotIn(id, kShowScaleFirst); s >= 0) {
        p.showScale[static_cast<size_t>(s)] = flag;
        return true;
    }
    if (int32_t s = SlotIn(id, kShowGridFirst); s >= 0) {
        p.showGrid[static_cast<size_t>(s)] = flag;
        return true;
    }
    if (int32_t s = SlotIn(id, kTickCountFirst); s >= 0) {
        p.tickCount[static_cast<size_t>(s)] = CQGlobal::DoubleToUShort(value.GetNumber(0));
        return true;
    }
    if (int32_t s = SlotIn(id, kGridColorFirst); s >= 0) {
        p.gridColor[static_cast<size_t>(s)].ParseText(text);
        return true;
    }
    if (int32_t s = SlotIn(id, kLabelFormatFirst); s >= 0) {
        // The Z formats are read only.
        if (s >= kZ1) return false;
        p.labelFormat[static_cast<size_t>(s)] = text;
        return true;
    }
    switch (id) {
        case kTextFontName: {
            platform::FontRecord font;
            CQGlobal::ParseFontSpec(font, text);
            p.textFont.SetLogFont(font);
            break;
        }
        case kTextColorName:
            p.textColor.ParseText(text);
            if (Attached()) ApplyTextColor();
            break;
        case kChartTypeName:
            if (text != p.chartType) ApplyChartType(text);
            break;
        case kChartIndexTypeName:
            if (text != p.chartIndexType) ApplyChartIndexType(text);
            break;
        case kChartFillStyleName:
            p.chartFillStyle = GetPropertyChoiceIndex(name, text.view());
            break;
        case kShowChartBarName:
            p.showChartBar = GetPropertyChoiceIndex(name, text.view());
            break;
        case kShowChartLineName:
            p.showChartLine = GetPropertyChoiceIndex(name, text.view());
            break;
        case kShowChartPointName:
            p.showChartPoint = GetPropertyChoiceIndex(name, text.view());
            break;
        case kChartFillAlphaName:
            p.chartFillAlpha = value.GetNumber(0);
            break;
        case kTickSizeName:
            p.tickSize = value.GetNumber(0);
            break;
        case kChartPointSizeName:
            p.chartPointSize = CQGlobal::DoubleToLong(value.GetNumber(0));
            break;
        case kShowOriginName:
            if (flag != p.showOrigin) ApplyShowOrigin(flag);
            break;
        case kStretchName:
            if (flag != p.stretch) ApplyStretch(flag);
            break;
        case kShow3DName:
            if (flag != p.show3D) ApplyShow3D(flag);
            break;
        case kFillChartName:
            p.fillChart = flag;
            break;
        case kFillChartColorBackName:
            p.fillChartColorBack.ParseText(text);
            break;
        case kFillChartColorBottomName:
            p.fillChartColorBottom.ParseText(text);
            break;
        case kFillChartColorLeftName:
            p.fillChartColorLeft.ParseText(text);
            break;
        default:
            return false;
    }
    return true;
}

bool CNPChart::SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) {
    m_chart.MarkSceneChanged();
    if (!CNPControl::SetCommonChain(id, name, value)) return false;
    Invalidate(0);
    return true;
}

const std::type_info& CNPChart::CommonChainClass() const { return typeid(CNPChart); }

objects::RectHookNeed CNPChart::RectHookNeedOfClass() const {
    return typeid(*this) == typeid(CNPChart) ? RectHookNeed::Never : RectHookNeed::EveryStore;
}

bool CNPChart::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    const PROPERTY& p = mode == kPropertyCurrent ? m_prop : DefaultProperty();
    if (controls::GetPanelStyleProperty(*this, p.style, name, value)) return true;
    const int id = kChartNames.Find(name);
    if (id < 0) return false;
    if (int32_t s = SlotIn(id, kShowScaleFirst); s >= 0) {
        value.SetBool(p.showScale[static_cast<size_t>(s)]);
        return true;
    }
    if (int32_t s = SlotIn(id, kShowGridFirst); s >= 0) {
        if (s == kZ2) return false;  // not answered
        value.SetBool(p.showGrid[static_cast<size_t>(s)]);
        return true;
    }
    if (int32_t s = SlotIn(id, kTickCountFirst); s >= 0) {
        value.SetNumber(p.tickCount[static_cast<size_t>(s)]);
        return true;
    }
    if (int32_t s = SlotIn(id, kGridColorFirst); s >= 0) {
        value.SetString(p.gridColor[static_cast<size_t>(s)].GetText().view());
        return true;
    }
    if (int32_t s = SlotIn(id, kLabelFormatFirst); s >= 0) {
        value.SetString(p.labelFormat[static_cast<size_t>(s)].view());
        return true;
    }
    switch (id) {
        case kTextFontName:
            value.SetString(p.textFont.GetText().view());
            return true;
        case kTextColorName:
            value.SetString(p.textColor.GetText().view());
            return true;
        case kChartTypeName:
            value.SetString(p.chartType.view());
            return true;
        case kChartIndexTypeName:
            value.SetString(p.chartIndexType.view());
            return true;
        case kChartFillStyleName:
            value.SetString(GetPropertyChoiceText(name, p.chartFillStyle).view());
            return true;
        case kShowChartBarName:
            value.SetString(GetPropertyChoiceText(name, p.showChartBar).view());
            return true;
        case kShowChartLineName:
            value.SetString(GetPropertyChoiceText(name, p.showChartLine).view());
            return true;
        case kShowChartPointName:
            value.SetString(GetPropertyChoiceText(name, p.showChartPoint).view());
            return true;
        case kChartFillAlphaName:
            value.SetNumber(p.chartFillAlpha);
            return true;
        case kTickSizeName:
            value.SetNumber(p.tickSize);
            return true;
        case kChartPointSizeName:
            value.SetNumber(p.chartPointSize);
            return true;
        case kShowOriginName:
            value.SetBool(p.showOrigin);
            return true;
        case kStretchName:
            value.SetBool(p.stretch);
            return true;
        case kShow3DName:
            value.SetBool(p.show3D);
            return true;
        case kFillChartName:
            value.SetBool(p.fillChart);
            return true;
        case kFillChartColorBackName:
            value.SetString(p.fillChartColorBack.GetText().view());
            return true;
        case kFillChartColorBottomName:
            value.SetString(p.fillChartColorBottom.GetText().view());
            return true;
        case kFillChartColorLeftName:
            value.SetString(p.fillChartColorLeft.GetText().view());
            return true;
        default:
            return false;
    }
}

int32_t CNPChart::ApplyChartType(const platform::String& text) {
    const auto* found = std::find_if(std::begin(kChartTypeCodes), std::end(kChartTypeCodes),
                                     [&](const ChartTypeCode& c) { return text.EqualsNoCase(c.text); });
    if (found == std::end(kChartTypeCodes)) return 0;
    m_engineType = found->code;
    if (Attached()) {
        m_chart.SetChartType(found->code);
        ApplyShow3D(m_prop.show3D);
    }
    m_prop.chartType = text;
    return 1;
}

int32_t CNPChart::ApplyChartIndexType(const platform::String& text) {
    static constexpr std::u16string_view kTypes[] = {u"type1", u"type2", u"type3"};
    for (int32_t i = 0; i < 3; ++i) {
        if (!text.EqualsNoCase(kTypes[i])) continue;
        if (Attached()) m_chart.SetIndexType(i + 1);
        m_prop.chartIndexType = text;
        return 1;
    }
    return 0;
}

void CNPChart::ApplyShow3D(int32_t on) {
    if (Attached()) {
        const int32_t dimension = on ? 2 : 1;
        m_chart.SwitchDimension(dimension);
        m_chart.SetDimension(dimension);
        m_chart.SetStretch(m_prop.stretch);
    }
    m_prop.show3D = on;
}

void CNPChart::ApplyStretch(int32_t on) {
    if (Attached()) m_chart.SetStretch(on);
    m_prop.stretch = on;
}

void CNPChart::ApplyShowOrigin(int32_t on) {
    if (Attached()) m_chart.SetShowOrigin(on);
    m_prop.showOrigin = on;
}

void CNPChart::ApplyTextColor() {
    // The Z axes keep their label colour.
    for (AxisSlot slot : {kX1, kX2, kY1, kY2})
        m_chart.GetAxisTextStyle(kEngineAxis[slot])->m_textColor = ToChartColor(m_prop.textColor);
}

void CNPChart::OnAttach(platform::Window* window) {
    m_parent = window;
    m_chart.SetControlRect({});
    const bool design = IsDesignMode();
    m_chart.CreateView(design ? chart_type::kRibbon : chart_type::kLine, 1, 1);
    if (design) LoadSampleData();
    ApplyTextColor();
    ApplyShow3D(m_prop.show3D);
    ApplyStretch(m_prop.stretch);
    ApplyChartType(m_prop.chartType);
    ApplyShowOrigin(m_prop.showOrigin);
    ApplyChartIndexType(m_prop.chartIndexType);
    for (AxisSlot slot : {kX1, kX2, kY1, kY2}) m_chart.ShowAxis(kEngineAxis[slot], m_prop.showScale[slot]);
}

int32_t CNPChart::MarkerSizeFor(int32_t pointSize, double zoomX, double zoomY) {
    const double zoom = std::min(zoomX, zoomY);
    if (pointSize == 0) return 0;
    if (zoom >= 1.0) return pointSize;
    return static_cast<int32_t>(std::max(1.0, pointSize * zoom));
}

CNPChart::PushedKey CNPChart::KeyOfPush(double zoomX, double zoomY) const {
    PushedKey key;
    key.markerSize = MarkerSizeFor(m_prop.chartPointSize, zoomX, zoomY);
    key.wallColors = {m_prop.fillChartColorBack.GetColor(), m_prop.fillChartColorLeft.GetColor(),
                      m_prop.fillChartColorBottom.GetColor()};
    for (size_t s = 0; s < kAxisSlots; ++s) key.gridColors[s] = m_prop.gridColor[s].GetColor();
    return key;
}

void CNPChart::PushEngineSettings(double zoomX, double zoomY) {
    cf_ChartEngine* engine = m_chart.GetEngine();
    const PROPERTY& p = m_prop;
    const int32_t code = m_engineType;
    if (p.showChartLine != kShowDefault)
        engine->m_showLines = p.showChartLine == kShowTrue;
    else if (code == chart_type::kLine || code == chart_type::kColumnLinePoint)
        engine->m_showLines = code == chart_type::kLine ? 1 : 0;
    if (p.showChartPoint != kShowDefault)
        engine->m_showMarkers = p.showChartPoint == kShowTrue;
    else if (code == chart_type::kLine || code == chart_type::kColumnLinePoint)
        engine->m_showMarkers = 0;
    if (p.showChartBar != kShowDefault)
        engine->m_showBars = p.showChartBar == kShowTrue;
    else if (code == chart_type::kColumnLinePoint)
        engine->m_showBars = 1;
    engine->m_polygonFillMode = p.chartFillStyle;
    engine->m_polygonAlpha = p.chartFillAlpha;
    engine->m_markerSize = MarkerSizeFor(p.chartPointSize, zoomX, zoomY);

    engine->ShowBackWall(p.fillChart);
    engine->ShowFloor(p.fillChart);
    engine->ShowLeftWall(p.fillChart);
    engine->SetBackWallColor(ToChartColor(p.fillChartColorBack));
    engine->SetLeftWallColor(ToChartColor(p.fillChartColorLeft));
    engine->SetFloorColor(ToChartColor(p.fillChartColorBottom));

    // Every axis line is drawn after this; ShowScale decides only about the labels.
    for (size_t s = 0; s < kAxisSlots; ++s) {
        m_chart.SetAxisDivisions(kEngineAxis[s], p.tickCount[s], 1, p.tickSize, 0);
    }
    for (size_t s = 0; s < kAxisSlots; ++s)
        m_chart.SetAxisLabelInterval(kEngineAxis[s], p.showScale[s] ? p.labelInterval[s] : 0, 0);
    for (size_t s = 0; s < kAxisSlots; ++s)
        m_chart.SetAxisGrid(kEngineAxis[s], p.showGrid[s] ? 1 : 0, p.showScale[s] ? 0 : CChartCtrl::kHideTickMarks);
    for (size_t s = 0; s < kAxisSlots; ++s) {
        m_chart.GetAxisDrawStyle(kEngineAxis[s])->SetLineColor(ToChartColor(p.gridColor[s]));
        // The grid writes with the data model's axis style once it has been built; both get it.
        const cf_String format(p.labelFormat[s].view());
        m_chart.GetAxis(kEngineAxis[s])->GetTextStyle()->m_numberFormat = format;
        m_chart.GetAxisTextStyle(kEngineAxis[s])->m_numberFormat = format;
    }
}

void CNPChart::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (dc == nullptr) return;
    const platform::Rect inner = controls::DrawBackgroundAndBorder(
        *dc, viewRect, zoomX, zoomY, true, m_prop.style.border,
        controls::MakeFill(m_prop.style.fill.fill, m_prop.style.fill.fillColor, m_prop.style.fill.fillStyle), 0);
    if (!Attached()) return;
    // Pushing marks the scene changed: only when the record, the zoom or a theme colour may
    // have changed it, so that a plain repaint draws the scene it has.
    const PushedKey key = KeyOfPush(zoomX, zoomY);
    if (m_chart.IsSceneChanged() || !(key == m_pushed)) {
        PushEngineSettings(zoomX, zoomY);
        m_pushed = key;
    }
    dc->Save();
    dc->SetBkMode(platform::BackgroundMode::Transparent);
    dc->SelectFont(controls::GetScaledLogFont(m_prop.textFont, zoomX, zoomY));
    m_chart.SetControlRect({inner.left, inner.top, inner.right, inner.bottom});
    m_chart.PaintTo(dc);
    dc->Restore();
}
