// The chart data's lists: palette and pens, series and legend entries made on demand, titles,
// the stacked range and the update that drives the engine.
#include "chart/cf_chart_data.h"

#include <algorithm>
#include <cmath>

#include "chart/cf_chart_engine.h"

namespace {

constexpr std::array<bf_Color, cf_ChartData::kPaletteSize> kDefaultPalette{{
    {255, 0, 0},
    {0, 255, 0},
    {0, 0, 255},
    {255, 255, 0},
    {255, 0, 255},
    {0, 255, 255},
    {128, 0, 0},
    {0, 0, 128},
    {0, 128, 0},
    {255, 128, 0},
    {0, 128, 255},
    {128, 0, 255},
    {164, 200, 240},
    {128, 128, 128},
    {255, 255, 100},
    {192, 220, 192},
}};

constexpr const char16_t* kUnassignedLegend = u"Un-assigned Legend!";

}  // namespace

cf_ChartData::cf_ChartData(cf_ChartView* view, int32_t indexType)
    : m_view(view), m_indexType(indexType), m_palette(kDefaultPalette) {
    MakeLabelSets();
    GetSeries(1);
}

cf_ChartData::~cf_ChartData() = default;

void cf_ChartData::MakeLabelSets() {
    m_groups = std::make_unique<cf_DataSet>(u"Groups");
    m_domain = std::make_unique<cf_DataSet>(u"Domain");
    m_range = std::make_unique<cf_DataSet>(u"Range");
}

int32_t cf_ChartData::ClampIndex(int32_t index) { return std::clamp(index, 1, kMaxListIndex); }

bf_Color cf_ChartData::GetPaletteColor(int32_t index) const {
    return index >= 1 ? m_palette[static_cast<size_t>((index - 1) % kPaletteSize)] : kChartBlack;
}

void cf_ChartData::SetPaletteColor(int32_t index, bf_Color color) {
    if (index >= 1) m_palette[static_cast<size_t>((index - 1) % kPaletteSize)] = color;
}

int32_t cf_ChartData::GetPenStyle(int32_t index) const {
    return index >= 1 ? m_penStyles[static_cast<size_t>((index - 1) % 3)] : 0;
}

void cf_ChartData::SetPenStyle(int32_t index, int32_t style) {
    if (index >= 1) m_penStyles[static_cast<size_t>((index - 1) % 3)] = style;
}

void cf_ChartData::SetSeriesMarkers(int32_t inDraw, int32_t inDrawAlt, int32_t applyNow) {
    m_markersInDraw = inDraw;
    m_markersInDrawAlt = inDrawAlt;
    if (applyNow != 1) return;
    for (auto& s : m_series) {
        s->GetDrawStyle()->SetMarkersInDraw(inDraw);
        s->GetDrawStyle()->SetMarkersInDrawAlt(inDrawAlt);
    }
}

int32_t cf_ChartData::GetSeriesMarkerDefault(int32_t which) const {
    return which == 2 ? m_markersInDraw : which == 3 ? m_markersInDrawAlt : 0;
}

cf_DataSet* cf_ChartData::GetSeries(int32_t index) {
    const int32_t i = ClampIndex(index);
    while (static_cast<int32_t>(m_series.size()) < i) {
        m_series.push_back(std::make_unique<cf_DataSet>());
        ++m_seriesMade;
    }
    m_currentSeries = i;
    cf_DataSet* s = m_series[static_cast<size_t>(i - 1)].get();
    if (!s->GetStyled()) {
        s->SetStyled(1);
        cf_DrawStyle* style = s->GetDrawStyle();
        style->SetLineColor(kChartBlack);
        style->SetFillColor(GetPaletteColor(i));
        style->SetMarkersInDraw(GetSeriesMarkerDefault(2));
        style->SetMarkersInDrawAlt(GetSeriesMarkerDefault(3));
    }
    m_highestSeries = std::max(m_highestSeries, i);
    if (m_lowestSeries == 0 || i < m_lowestSeries) m_lowestSeries = i;
    return s;
}

cf_DataPoint* cf_ChartData::AddValue(double value, const char16_t* xLabel, const char16_t* yLabel) {
    return m_indexType == 2 ? AddIndexedValue(value, xLabel, yLabel) : AddSequentialValue(value, xLabel, yLabel);
}

cf_DataPoint* cf_ChartData::AddPointXY(double x, double y, const char16_t* xLabel, const char16_t* yLabel) {
    return AddPoint3D(x, y, m_currentSeries, xLabel, yLabel);
}

void cf_ChartData::ClearSeries() {
    // The engine's series objects share the series' styles.
    if (m_engine) m_engine->ClearSeries();
    m_groups->Clear();
    m_groups->SetText(u"Groups");
    m_domain->Clear();
    m_domain->SetText(u"Domain");
    m_range->Clear();
    m_range->SetText(u"Range");
    m_series.clear();
    m_seriesMade = m_highestSeries = m_lowestSeries = m_currentSeries = 0;
    GetSeries(1);
    m_changed = 1;
}

cf_DataSet* cf_ChartData::GetLegendText(int32_t index) {
    const int32_t i = ClampIndex(index);
    while (GetLegendCount() < i) m_legend.push_back(std::make_unique<cf_DataSet>(kUnassignedLegend));
    cf_DataSet* entry = m_legend[static_cast<size_t>(i - 1)].get();
    if (!entry->GetStyled()) {
        entry->SetStyled(1);
        cf_DrawStyle* style = entry->GetDrawStyle();
        style->SetLineColor(kChartBlack);
        style->SetFillColor(GetPaletteColor(i));
        style->SetLineStyle(GetPenStyle(1));
        style->SetMarkersInDraw(1);
        style->SetMarkersInDrawAlt(1);
        style->SetLineWidth(m_penWidth);
    }
    return entry;
}

cf_DataSet* cf_ChartData::AddLegendText(const char16_t* text, double x, double y, double z) {
    m_legend.push_back(std::make_unique<cf_DataSet>(text ? text : u""));
    cf_DataSet* entry = m_legend.back().get();
    const bf_Color fill = GetPaletteColor(GetLegendCount());
    entry->GetDrawStyle()->SetLineColor(kChartBlack);
    entry->GetDrawStyle()->SetFillColor(fill);
    entry->GetTextStyle()->PlaceRight();
    entry->GetTextStyle()->m_textColor = fill;
    // A text marker has three points.
    for (int i = 0; i < 3; ++i) entry->AddPoint(x, y, z);
    m_changed = 1;
    return entry;
}

cf_DataSet* cf_ChartData::SetTextSet(cf_DataSet* set, const char16_t* text, double x, double y, double z) {
    set->Clear();
    for (int i = 0; i < 3; ++i) set->AddPoint(x, y, z);
    set->SetText(text);
    m_changed = 1;
    return set;
}

cf_DataSet* cf_ChartData::SetTitle(const char16_t* text, int32_t which, double x, double y, double z) {
    return SetTextSet(GetTitle(which), text, x, y, z);
}

cf_DataSet* cf_ChartData::TitleSlot(std::unique_ptr<cf_DataSet>& slot) {
    if (!slot) {
        slot = std::make_unique<cf_DataSet>();
        slot->SetStyled(1);
        slot->GetDrawStyle()->SetLineColor(kChartBlack);
        slot->GetDrawStyle()->SetFillColor(kChartBlack);
    }
    return slot.get();
}

cf_DataSet* cf_ChartData::GetTitle(int32_t which) { return TitleSlot(m_titles[which == 2 ? 1 : 0]); }

void cf_ChartData::ClearTitles() {
    if (m_engine) m_engine->ReleaseDataTexts();
    for (auto& t : m_titles) t.reset();
}

void cf_ChartData::ClearAxisTitles() {
    if (m_engine) m_engine->ReleaseDataTexts();
    for (auto& t : m_axisTitles) t.reset();
}

void cf_ChartData::ClearLegend() {
    if (m_engine) m_engine->ReleaseDataTexts();
    m_legend.clear();
}

double cf_ChartData::StackedSum(bool positive) {
    double m = m_domain->HasPoints() ? m_domain->GetMaxY() : 0.0;
    int32_t longest = 0;
    for (int32_t i = m_lowestSeries; i <= m_highestSeries; ++i)
        longest = std::max(longest, GetSeries(i)->GetPointCount());
    for (int32_t k = 1; k <= longest; ++k) {
        double sum = 0.0;
        for (int32_t i = m_lowestSeries; i <= m_highestSeries; ++i) {
            cf_DataSet* s = GetSeries(i);
            if (s->GetPointCount() < k) continue;
            const double y = s->GetPoint(k)->GetY();
            if (positive ? y > 0.0 : y < 0.0) sum += y;
        }
        m = positive ? std::max(m, sum) : std::min(m, sum);
    }
    return m;
}

double cf_ChartData::GetStackedMax() {
    double m = StackedSum(true);
    if (m_useFixedMax == 1 && m < m_fixedMax) m = m_fixedMax;
    m += m_upperMargin;
    return m_roundMaxUp == 1 ? std::ceil(m) : m;
}

double cf_ChartData::GetStackedMin() {
    double m = StackedSum(false);
    if (m_useFixedMin == 1 && m > m_fixedMin) m = m_fixedMin;
    m -= m_lowerMargin;
    return m_roundMinDown == 1 ? std::floor(m) : m;
}

int32_t cf_ChartData::SetEngine(cf_ChartEngine* engine) {
    if (!engine) return 0;
    m_engine = engine;
    return 1;
}

void cf_ChartData::Update(int32_t full, int32_t relayout, int32_t transform, int32_t project, int32_t prepare) {
    if (!m_engine) return;
    const bool all = full == 1 || m_changed == 1;
    if (all || relayout == 1) {
        if (all) {
            m_engine->Build(this);
            m_changed = 0;
        }
        m_engine->Relayout();
    }
    if (all || transform == 1) m_engine->TransformAll();
    if (all || project == 1) m_engine->ProjectAll();
    if (all || prepare == 1) m_engine->PrepareAll();
}
