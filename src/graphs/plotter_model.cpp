// CNPPlotter's model: the records' defaults, construction, groups and pens, the selection and its
// events, trimming and out-of-screen deletion of points, and copying between graphs.
// Not here: properties, drawing, probes or script methods (their own sources).
#include "graphs/plotter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "objects/style_fields.h"
#include "platform/clock.h"
#include "util/global.h"

namespace graphs {

bool IsLack(double y) { return y == HUGE_VAL; }
double LackValue() { return HUGE_VAL; }

}  // namespace graphs

namespace {

// The eight built-in pen colours, red-green-blue as written.
constexpr uint32_t kDefaultPenRgb[] = {0x00FF00, 0xFFFFFF, 0xFFFF00, 0x00FFFF, 0xFF8000, 0xFF0000, 0xFF00FF, 0x8080FF};

constexpr uint32_t RgbToColorRef(uint32_t rgb) { return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF); }

uint32_t g_pointCapacity = CNPPlotter::kDefaultPointCapacity;

}  // namespace

PlotterProperty::PlotterProperty()
    : textColor(objects::ThemeLink(u"@ChartTextColor")),
      fillColor(objects::ThemeLink(u"@FormColor")),
      borderColor(objects::ThemeLink(u"@BorderColor")) {}

PlotterGridProperty::PlotterGridProperty()
    : fillGridColor(objects::ThemeLink(u"@FormColor")), gridLineColor(objects::ThemeLink(u"@ChartLineColor")) {}

const PlotterProperty& CNPPlotter::DefaultProperty() {
    // Built on first use, once the theme holders it links to exist.
    static const PROPERTY record;
    return record;
}

const PlotterGridProperty& CNPPlotter::DefaultGrid() {
    static const GRIDPROPERTY record;
    return record;
}

const PlotterProbe& CNPPlotter::DefaultProbe() {
    static const PROBE record;
    return record;
}

uint32_t CNPPlotter::EffectivePointCapacity(const CPlotPen& pen) {
    return pen.maxPoints != 0 ? pen.maxPoints : g_pointCapacity;
}

uint32_t CNPPlotter::SetDefaultPointCapacity(uint32_t capacity) {
    const uint32_t previous = g_pointCapacity;
    g_pointCapacity = capacity != 0 ? capacity : kDefaultPointCapacity;
    return previous;
}

CNPPlotter::CNPPlotter() {
    for (uint32_t rgb : kDefaultPenRgb) m_defaultPenColors.emplace_back(RgbToColorRef(rgb));
    platform::Clock& clock = platform::GetClock();
    if (const auto local = clock.UtcToLocal(clock.NowUtc())) {
        if (auto st = platform::SystemTimeFromFileTime(*local)) {
            st->milliseconds = 0;
            m_creationTime = *st;
            m_hasCreationTime = true;
        }
    }
    AddGroup()->groupTitle = platform::String(u"Group01");
    SelectGroup(1, 1);
}

CNPPlotter::~CNPPlotter() = default;

platform::String CNPPlotter::GetClassName() { return platform::String(u"Plotter"); }

CNPPlotter::CPlotPen* CNPPlotter::GetPen(int32_t penNo) const {
    if (!m_selectedGroup || penNo < 1) return nullptr;
    return m_selectedGroup->pens.GetAt(penNo - 1);
}

// ---- Groups.

void CNPPlotter::ClearAll() {
    m_groups.DeleteAll();
    m_selectedGroupNo = 0;
    m_selectedGroup = nullptr;
    m_selectedPenNo = 0;
    m_selectedPen = nullptr;
    FireSelectedPenChanged();
    FireSelectedGroupChanged();
}

void CNPPlotter::SelectGroup(int32_t groupNo, int32_t applyStartupSpan) {
    if (static_cast<uint32_t>(groupNo) > m_groups.size()) return;
    ResetMouseZoom();
    SwitchGroup(groupNo);
    bool rangeChanged = false;
    if (applyStartupSpan && m_selectedGroup && m_selectedGroup->startupXSpan != 0.0) {
        const double right = m_xMin + m_selectedGroup->startupXSpan;
        if (right != m_xMax) {
            SetXRange(right, m_xMin);
            rangeChanged = true;
        }
    }
    FireSelectedGroupChanged();
    FireSelectedPenChanged();
    if (rangeChanged) UpdateProbe();
}

void CNPPlotter::SwitchGroup(int32_t groupNo) {
    if (m_selectedGroup) ClearPenData(*m_selectedGroup);
    m_selectedGroupNo = groupNo;
    m_selectedGroup = groupNo == 0 ? nullptr : m_groups.GetAt(groupNo - 1);
    m_selectedPenNo = 0;
    m_selectedPen = nullptr;
}

CNPPlotter::CPlotGroup* CNPPlotter::AddGroup() {
    auto* group = new CPlotGroup;
    m_groups.Add(group);
    return group;
}

CNPPlotter::CPlotGroup* CNPPlotter::InsertGroup(int32_t groupNo) {
    if (groupNo < 1 || groupNo > graphs::CountOf(m_groups)) return nullptr;
    auto* group = new CPlotGroup;
    m_groups.InsertAt(groupNo - 1, group);
    // The selection keeps its group object and its number as they are.
    return group;
}

int32_t CNPPlotter::DeleteGroup(int32_t groupNo) {
    if (groupNo < 1 || groupNo > graphs::CountOf(m_groups)) return 0;
    CPlotGroup* group = m_groups.GetAt(groupNo - 1);
    if (group == m_selectedGroup) SelectGroup(0, 1);
    m_groups.DeleteAt(m_groups.IndexOf(group));
    return 1;
}

void CNPPlotter::ClearPens() {
    if (!m_selectedGroup) return;
    m_selectedGroup->pens.DeleteAll();
    m_selectedPenNo = 0;
    m_selectedPen = nullptr;
    FireSelectedPenChanged();
}

void CNPPlotter::SelectPen(int32_t penNo) {
    if (!m_selectedGroup || static_cast<uint32_t>(penNo) > m_selectedGroup->pens.size()) return;
    m_selectedPenNo = penNo;
    m_selectedPen = penNo == 0 ? nullptr : m_selectedGroup->pens.GetAt(penNo - 1);
    FireSelectedPenChanged();
}

void CNPPlotter::OnProbeMoved() { UpdateProbe(); }

void CNPPlotter::FirePlotValueChanged(int32_t) {}

void CNPPlotter::FirePlotValueChangedAll() {}

void CNPPlotter::FireSelectedPenChanged() {
    CNValue no(static_cast<double>(m_selectedPenNo));
    CallEvent(u"OnSelectedPenChanged", {&no});
}

void CNPPlotter::FireSelectedGroupChanged() {
    CNValue no(static_cast<double>(m_selectedGroupNo));
    CallEvent(u"OnSelectedGroupChanged", {&no});
}

// ---- Pens.

CNPPlotter::CPlotPen* CNPPlotter::NewPenAt(size_t index) {
    auto* pen = new CPlotPen;
    if (index >= m_selectedGroup->pens.size()) {
        m_selectedGroup->pens.Add(pen);
    } else {
        m_selectedGroup->pens.InsertAt(static_cast<int>(index), pen);
    }
    return pen;
}

int32_t CNPPlotter::AddPen(int32_t penNo, std::u16string_view title, std::u16string_view unit,
                           std::u16string_view color, std::u16string_view dataType, std::u16string_view plotType,
                           double low, double high, double displayLow, double displayHigh) {
    if (!m_selectedGroup) return 0;
    auto& pens = m_selectedGroup->pens;
    if (penNo >= 1) {
        while (graphs::CountOf(pens) < penNo) NewPenAt(pens.size());
    } else {
        NewPenAt(pens.size());
        penNo = graphs::CountOf(pens);
    }
    SetPenSettings(penNo, title, unit, color, dataType, plotType, low, high, displayLow, displayHigh);
    return 1;
}

int32_t CNPPlotter::InsertPen(int32_t penNo, std::u16string_view title, std::u16string_view unit,
                              std::u16string_view color, std::u16string_view dataType, std::u16string_view plotType,
                              double low, double high, double displayLow, double displayHigh) {
    if (!m_selectedGroup || penNo < 1) return 0;
    if (penNo > graphs::CountOf(m_selectedGroup->pens)) {
        return AddPen(0, title, unit, color, dataType, plotType, low, high, displayLow, displayHigh);
    }
    NewPenAt(static_cast<size_t>(penNo - 1));
    SetPenSettings(penNo, title, unit, color, dataType, plotType, low, high, displayLow, displayHigh);
    return 1;
}

int32_t CNPPlotter::DeletePen(int32_t penNo) {
    CPlotPen* pen = GetPen(penNo);
    if (!pen) return 0;
    if (pen == m_selectedPen) SelectPen(0);
    m_selectedGroup->pens.DeleteAt(m_selectedGroup->pens.IndexOf(pen));
    return 1;
}

bool CNPPlotter::SetPenSettings(int32_t penNo, std::u16string_view title, std::u16string_view unit,
                                std::u16string_view color, std::u16string_view dataType, std::u16string_view plotType,
                                double low, double high, double displayLow, double displayHigh) {
    CPlotPen* pen = GetPen(penNo);
    if (!pen) return false;
    pen->title = platform::String(title);
    pen->unit = platform::String(unit);
    SetPenColor(*pen, penNo, color);
    SetPenDataType(*pen, dataType);
    SetPenPlotType(*pen, plotType);
    pen->low = low;
    pen->high = high;
    pen->displayLow = displayLow < 0.0 ? 0.0 : displayLow;
    pen->displayHigh = displayHigh > 100.0 ? 100.0 : displayHigh;
    return true;
}

void CNPPlotter::SetPenColor(CPlotPen& pen, int32_t penNo, std::u16string_view text) {
    if (text.empty()) return;
    const platform::String colorText(text);
    if (colorText.EqualsNoCase(u"default")) {
        // An emptied default list leaves the pen's colour as it was.
        if (m_defaultPenColors.empty()) return;
        const int64_t n = static_cast<int64_t>(m_defaultPenColors.size());
        const int64_t at = ((int64_t{penNo} - 1) % n + n) % n;
        pen.color = m_defaultPenColors[static_cast<size_t>(at)];
        return;
    }
    if (text.front() == u'@') {
        pen.color.ParseText(colorText);
        return;
    }
    pen.color = CNThemeColor(CQGlobal::ColorFromText(text));
}

// ---- Points.

void CNPPlotter::TrimPenData(int32_t penNo, double count) {
    if (!m_selectedGroup) return;
    if (penNo >= 1) {
        if (CPlotPen* pen = GetPen(penNo)) TrimPointList(*pen, count);
        return;
    }
    for (CPlotPen* pen : m_selectedGroup->pens) TrimPointList(*pen, count);
}

void CNPPlotter::TrimPointList(CPlotPen& pen, double count) {
    const double c = std::trunc(count);
    auto& data = pen.data;
    const double n = static_cast<double>(data.size());
    if (c == 0.0 || std::isnan(c)) {
        data.clear();
    } else if (c > 0.0 && n > c) {
        data.DropFront(static_cast<size_t>(n - c));
    } else if (c < 0.0 && n > -c) {
        data.DropBack(static_cast<size_t>(n + c));
    }
}

void CNPPlotter::AutoDeleteOutOfScreen() {
    if (!m_selectedGroup) return;
    for (int32_t i = 0; i < graphs::CountOf(m_selectedGroup->pens); ++i) AutoDeletePenOutOfScreen(i);
}

void CNPPlotter::AutoDeletePenOutOfScreen(int32_t penIndex) {
    if (m_property.autoDeleteMode != 1 || !m_selectedGroup) return;
    CPlotPen* pen = m_selectedGroup->pens.GetAt(penIndex);
    if (!pen) return;
    const double lo = m_xMin, hi = m_xMax;
    pen->data.EraseIf([lo, hi](const SXYPair& p) { return p.x < lo || p.x > hi; });
}

void CNPPlotter::ClearPenData(CPlotGroup& group) {
    for (CPlotPen* pen : group.pens) pen->data.clear();
}

// ---- Copies.

void CNPPlotter::CopyGroupsFrom(CNPPlotter& source) {
    ClearAll();
    for (const CPlotGroup* from : source.m_groups) {
        CPlotGroup* group = AddGroup();
        group->groupTitle = from->groupTitle;
        group->startupXSpan = from->startupXSpan;
        group->low = from->low;
        group->high = from->high;
        group->plotLines.CopyFrom(from->plotLines);
        group->temp = from->temp;
        for (const CPlotPen* p : from->pens) {
            auto* pen = new CPlotPen;
            group->pens.Add(pen);
            pen->title = p->title;
            pen->unit = p->unit;
            pen->color = p->color;
            pen->dataType = p->dataType;
            pen->plotType = p->plotType;
            pen->low = p->low;
            pen->high = p->high;
            pen->displayLow = p->displayLow;
            pen->displayHigh = p->displayHigh;
            pen->visible = p->visible;
            pen->maxPoints = p->maxPoints;
            pen->lineSize = p->lineSize;
            pen->pointSize = p->pointSize;
            pen->lackLineSize = p->lackLineSize;
            pen->lackPointSize = p->lackPointSize;
            pen->barSize = p->barSize;
            pen->lineStyle = p->lineStyle;
            pen->plotLines.CopyFrom(p->plotLines);
            pen->temp = p->temp;
        }
    }
}

bool CNPPlotter::CopyFrom(CNObject* source) {
    CNPObject* object = CNPObject::FromObject(source);
    if (object && object != this && object->GetClassName() == GetClassName()) {
        CopyGroupsFrom(*static_cast<CNPPlotter*>(object));
    }
    return CNPControl::CopyFrom(source);
}
