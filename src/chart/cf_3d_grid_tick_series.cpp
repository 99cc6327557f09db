// Axis grids: ticks from value ranges and label sets, their intervals, the seven faces'
// geometry and the drawing of ticks and title in the grid's font.
#include "chart/cf_3d_grid_tick_series.h"

#include <cmath>
#include <limits>

#include "chart/bf_display.h"
#include "chart/bf_tools.h"
#include "chart/cf_camera.h"
#include "chart/cf_chart_data.h"
#include "chart/cf_chart_engine.h"
#include "chart/cf_draw_style.h"
#include "chart/cf_text_style.h"

namespace {

constexpr double kSmallSpan = 0.001;
constexpr double kTitleTextSize = 5.0;
constexpr double kTickTextSize = 4.0;

// Counter + 1; on (and back to 0) when it reaches a positive interval.
bool CountUp(int32_t& counter, int32_t interval) {
    ++counter;
    if (interval <= 0 || counter < interval) return false;
    counter = 0;
    return true;
}

bool UsableStep(double step) { return step > 0.0 && std::isfinite(step); }

}  // namespace

cf_3DGridTickSeries::cf_3DGridTickSeries(cf_ChartEngine* engine, int32_t faceId, int32_t kind)
    : m_engine(engine), m_faceId(faceId), m_kind(kind), m_titleMarker(std::make_unique<cf_3DTextMarker>()) {
    const bf_Color back = engine ? engine->GetBackColor() : kChartBlack;
    m_titleMarker->CreateTextStyle();
    m_titleMarker->GetTextStyle()->SetSize(kTitleTextSize);
    m_titleMarker->GetTextStyle()->m_backColor = back;
    CreateDrawStyle();
    CreateTextStyle();
    m_textStyle->SetSize(kTickTextSize);
    m_textStyle->m_textColor = kChartBlack;
    m_textStyle->m_backColor = back;
    m_ticks.reserve(41);
}

cf_3DGridTickSeries::~cf_3DGridTickSeries() = default;

void cf_3DGridTickSeries::Transform(cf_Camera* camera) {
    for (auto& t : m_ticks) t->Transform(camera);
    m_titleMarker->Transform(camera);
}

void cf_3DGridTickSeries::Project(cf_Camera* camera) {
    for (auto& t : m_ticks) t->Project(camera);
    m_titleMarker->Project(camera);
}

void cf_3DGridTickSeries::Scale(double sx, double sy, double sz) {
    const std::array<double, 3> offset = m_box.offset;
    Translate(-offset[0], -offset[1], -offset[2]);
    for (auto& t : m_ticks) t->Scale(sx, sy, sz);
    m_titleMarker->Scale(sx, sy, sz);
    m_box.Multiply(sx, sy, sz);
    Translate(offset[0], offset[1], offset[2]);
}

void cf_3DGridTickSeries::Translate(double dx, double dy, double dz) {
    for (auto& t : m_ticks) t->Translate(dx, dy, dz);
    m_titleMarker->Translate(dx, dy, dz);
    m_box.Move(dx, dy, dz);
}

cf_3DTextMarker* cf_3DGridTickSeries::AddTick(double, int32_t) { return nullptr; }

int32_t cf_3DGridTickSeries::BuildCustom(cf_ChartData*) { return 0; }

cf_3DTextMarker* cf_3DGridTickSeries::GetTick(int32_t index) const {
    if (index < 1 || index > GetTickCount()) return nullptr;
    return m_ticks[static_cast<size_t>(index - 1)].get();
}

void cf_3DGridTickSeries::ClearTicks() {
    m_ticks.clear();
    m_upperEndTick = m_lowerEndTick = nullptr;
}

void cf_3DGridTickSeries::UpdateFromEngine() {
    const std::array<double, 6>& range = m_engine->GetDataRange();
    const cf_Camera* camera = m_engine->GetCamera();
    m_dataRange = {range[3], range[4], range[5], range[0], range[1], range[2]};
    m_boxRange = {camera->GetMaxX(), camera->GetMaxY(), camera->GetMaxZ(),
                  camera->GetMinX(), camera->GetMinY(), camera->GetMinZ()};
    for (size_t a = 0; a < 3; ++a) {
        m_dataSpan[a] = m_dataRange[a] - m_dataRange[a + 3];
        m_boxLength[a] = m_boxRange[a] - m_boxRange[a + 3];
    }
}

int32_t cf_3DGridTickSeries::Rebuild(cf_ChartData* data) {
    ClearTicks();
    if (m_visible == 0) return 0;
    cf_DataSet* axisStyle = data->GetAxisStyle(m_faceId);
    SetDrawStyle(axisStyle->GetDrawStyle());
    SetTextStyle(axisStyle->GetTextStyle());
    UpdateFromEngine();
    switch (m_kind) {
        case kDomainLabels:
        case kRangeLabels:
        case kRangeRunningSum:
        case kGroupsLabels:
            return BuildFromLabels(data);
        case kXRange:
            return BuildFromXRange(data);
        case kValueRange:
            return BuildFromValueRange(data);
        case kStackedRange:
            return BuildFromStackedRange(data);
        case kCustom:
            return BuildCustom(data);
        default:
            return 0;
    }
}

double cf_3DGridTickSeries::BoxCoordinate(int axis, double value) const {
    const auto a = static_cast<size_t>(axis);
    double f = std::fabs(m_dataSpan[a]) > kSmallSpan ? m_boxLength[a] / m_dataSpan[a] : 1.0;
    if (std::fabs(m_box.scale[a]) > kSmallSpan) f /= m_box.scale[a];
    return (value - m_dataRange[a + 3]) * f;
}

double cf_3DGridTickSeries::MarkFactor() const {
    double m = m_inward == 1 ? -m_tickLength : m_tickLength;
    if (m_minorNow) m *= 0.5;
    return m;
}

cf_3DTextMarker* cf_3DGridTickSeries::MakeTick(cf_3DPoint* p1, cf_3DPoint* p2, cf_3DPoint* p3) {
    m_ticks.push_back(std::make_unique<cf_3DTextMarker>(p1, p2, p3));
    cf_3DTextMarker* tick = m_ticks.back().get();
    tick->m_line23 = m_hideTickMarks ? 0 : 1;
    tick->SetDrawStyle(GetDrawStyle());
    tick->SetTextStyle(GetTextStyle());
    tick->SetKeepFont(1);
    tick->Scale(m_box.scale[0], m_box.scale[1], m_box.scale[2]);
    tick->Translate(m_box.offset[0], m_box.offset[1], m_box.offset[2]);
    return tick;
}

cf_3DTextMarker* cf_3DGridTickSeries::AddBoxTick(double value, int32_t minor, const BoxFace& face) {
    m_minorNow = minor;
    std::array<double, 3> p1{}, p2{}, p3{};
    const auto v = static_cast<size_t>(face.valueAxis);
    p1[v] = BoxCoordinate(face.valueAxis, value);
    for (size_t a = 0; a < 3; ++a) p2[a] = a == v ? p1[a] : face.edge[a] * m_boxLength[a];
    p3 = p2;
    const auto m = static_cast<size_t>(face.markAxis);
    p3[m] += face.markSign * MarkFactor() * m_boxLength[m];
    cf_3DTextMarker* tick = MakeTick(new cf_3DPoint(p1[0], p1[1], p1[2]), new cf_3DPoint(p2[0], p2[1], p2[2]),
                                     new cf_3DPoint(p3[0], p3[1], p3[2]));
    tick->m_textAtPoint2 = m_inward;
    return tick;
}

cf_3DTextMarker* cf_3DGridTickSeries::AddValueTick(double value, double labelValue, int32_t minor) {
    cf_3DTextMarker* tick = AddTick(value, minor);
    if (!tick) return nullptr;
    tick->SetText(GetTextStyle()->FormatNumber(labelValue).GetBuffer());
    return tick;
}

cf_3DTextMarker* cf_3DGridTickSeries::AddTextTick(double value, const char16_t* text, int32_t minor) {
    cf_3DTextMarker* tick = AddTick(value, minor);
    if (tick) tick->SetText(text);
    return tick;
}

void cf_3DGridTickSeries::SetDivisions(int32_t n) {
    m_divisions = n < 0 ? 0 : n;
    m_automaticStep = 1;
}

int32_t cf_3DGridTickSeries::SetStep(double step) {
    m_automaticStep = 0;
    if (!(step >= 0.0)) {
        m_step = 0.0;
        return 0;
    }
    m_step = step;
    return 1;
}

int32_t cf_3DGridTickSeries::SetTickLength(double percent) {
    if (!(percent >= 0.0)) {
        m_tickLength = 0.0;
        return 0;
    }
    m_tickLength = percent / 100.0;
    return 1;
}

int32_t cf_3DGridTickSeries::SetMajorInterval(int32_t n) {
    m_minorNow = 0;
    if (n < 0) {
        m_majorInterval = 0;
        return 0;
    }
    m_majorInterval = n;
    return 1;
}

int32_t cf_3DGridTickSeries::SetGridInterval(int32_t n) {
    m_gridInterval = n < 0 ? 0 : n;
    int32_t counter = m_gridInterval;
    for (auto& t : m_ticks) t->m_line12 = CountUp(counter, m_gridInterval) ? 1 : 0;
    return n < 0 ? 0 : 1;
}

int32_t cf_3DGridTickSeries::SetLabelInterval(int32_t n) {
    m_labelInterval = n < 0 ? 0 : n;
    int32_t counter = m_labelInterval;
    for (auto& t : m_ticks) t->ShowText(CountUp(counter, m_labelInterval) ? 1 : 0);
    if (m_labelInterval == 0) m_labelUpperEnd = m_labelLowerEnd = 0;
    return n < 0 ? 0 : 1;
}

void cf_3DGridTickSeries::SetHideTickMarks(int32_t on) {
    m_hideTickMarks = on;
    for (auto& t : m_ticks) t->m_line23 = on ? 0 : 1;
}

void cf_3DGridTickSeries::SetBackColor(bf_Color color) {
    GetTextStyle()->m_backColor = color;
    m_titleMarker->GetTextStyle()->m_backColor = color;
}

void cf_3DGridTickSeries::PlaceTitlePoint(int which, double x, double y, double z) {
    cf_3DPoint* p = which == 1   ? m_titleMarker->GetPoint1()
                    : which == 2 ? m_titleMarker->GetPoint2()
                                 : m_titleMarker->GetPoint3();
    m_engine->PlaceAtPercent(p, x, y, z, 0);
}

void cf_3DGridTickSeries::ComputeStep(cf_ChartData* data) {
    const int32_t n = m_divisions;
    if (n < 0) {
        m_divisions = 0;
        m_step = 0.0;
        m_automaticStep = 1;
        return;
    }
    const int32_t t = data->GetIndexType();
    double span = 0.0;
    switch (m_kind) {
        case kDomainLabels:
            span = data->GetDomainSet()->GetPointCount();
            break;
        case kRangeLabels:
        case kRangeRunningSum:
            span = data->GetRangeSet()->GetPointCount();
            break;
        case kGroupsLabels:
            span = data->GetGroupsSet()->GetPointCount();
            break;
        case kXRange:
            span = data->GetXSpan();
            if (t == 3) span += std::min(data->GetMinXStep(), 1.0);
            if (t == 1 || t == 2) span += 1.0;
            break;
        case kValueRange:
            span = data->GetValueSpan();
            break;
        case kStackedRange:
            span = data->GetStackedSpan();
            break;
        default:
            break;
    }
    // No divisions give a step that is not finite; the range builds end at once then.
    m_step = span / n;
    if (m_kind == kXRange && (t == 1 || t == 2) && m_step < 1.0) m_step = 1.0;
}

int32_t cf_3DGridTickSeries::BuildFromXRange(cf_ChartData* data) {
    if (m_automaticStep) ComputeStep(data);
    const double lo = data->GetMinX();
    double hi = data->GetMaxX();
    if (chart_type::IsBarLike(m_engine->GetChartType()) && data->GetIndexType() == 2) hi += 1.0;
    return BuildRange(data, lo, hi);
}

int32_t cf_3DGridTickSeries::BuildFromValueRange(cf_ChartData* data) {
    if (m_automaticStep) ComputeStep(data);
    return BuildRange(data, data->GetMinValue(), data->GetMaxValue());
}

int32_t cf_3DGridTickSeries::BuildFromStackedRange(cf_ChartData* data) {
    if (m_automaticStep) ComputeStep(data);
    return BuildRange(data, data->GetStackedMin(), data->GetStackedMax());
}

int32_t cf_3DGridTickSeries::BuildRange(cf_ChartData* data, double lo, double hi) {
    if (!(hi - lo > 0.0) || !(m_step > 0.0)) return 0;
    bool zeroMade = false;
    if (data->GetIndexType() != 1 && lo <= 0.0 && 0.0 <= hi) {
        m_minorNow = 0;
        cf_3DTextMarker* zero = AddValueTick(0.0, 0.0, 0);
        if (zero) {
            zero->m_line23 = m_hideTickMarks ? 0 : 1;
            zero->ShowText(m_labelInterval > 0 ? 1 : 0);
            zero->m_line12 = m_gridInterval > 0 ? 1 : 0;
        }
        zeroMade = true;
    }
    if (hi > 0.0) BuildRun(std::max(lo, 0.0), hi, zeroMade, false);
    if (lo < 0.0) BuildRun(std::min(hi, 0.0), lo, zeroMade, true);
    return 1;
}

void cf_3DGridTickSeries::NextMinor(Counters& c, bool first) {
    m_minorNow = 1;
    if (m_majorInterval < 1) return;
    if (first) {
        m_minorNow = 0;
        c.major = 0;
    } else if (CountUp(c.major, m_majorInterval)) {
        m_minorNow = 0;
    }
}

void cf_3DGridTickSeries::MarkTick(cf_3DTextMarker* tick, Counters& c) {
    tick->m_line23 = m_hideTickMarks ? 0 : 1;
    tick->ShowText(CountUp(c.label, m_labelInterval) ? 1 : 0);
    tick->m_line12 = CountUp(c.grid, m_gridInterval) ? 1 : 0;
}

void cf_3DGridTickSeries::BuildRun(double start, double end, bool zeroMade, bool down) {
    Counters c{m_gridInterval, m_labelInterval, m_majorInterval};
    double v = 0.0;
    if (zeroMade) {
        c = {0, 0, 0};
    } else {
        v = down ? (start >= 0.0 ? 0.0 : start) : (start <= 0.0 ? 0.0 : start);
        NextMinor(c, true);
        if (cf_3DTextMarker* tick = AddValueTick(v, v, m_minorNow)) MarkTick(tick, c);
    }
    if (UsableStep(m_step)) {
        for (;;) {
            v = down ? v - m_step : v + m_step;
            if (down ? v <= end : v >= end) break;
            NextMinor(c, false);
            if (cf_3DTextMarker* tick = AddValueTick(v, v, m_minorNow)) MarkTick(tick, c);
        }
    }
    if (!(down ? m_tickAtLowerEnd : m_tickAtUpperEnd)) return;
    m_minorNow = m_majorInterval >= 1 && c.major + 1 >= m_majorInterval ? 0 : 1;
    cf_3DTextMarker* tick = AddValueTick(end, end, m_minorNow);
    if (!tick) return;
    (down ? m_lowerEndTick : m_upperEndTick) = tick;
    tick->m_line23 = m_hideTickMarks ? 0 : 1;
    const bool forced = down ? m_labelLowerEnd : m_labelUpperEnd;
    tick->ShowText((m_labelInterval >= 1 && c.label + 1 >= m_labelInterval) || forced ? 1 : 0);
    tick->m_line12 = m_gridInterval > 0 && c.grid + 1 >= m_gridInterval ? 1 : 0;
}

int32_t cf_3DGridTickSeries::BuildFromLabels(cf_ChartData* data) {
    cf_DataSet* set = m_kind == kDomainLabels                                ? data->GetDomainSet()
                      : m_kind == kRangeLabels || m_kind == kRangeRunningSum ? data->GetRangeSet()
                      : m_kind == kGroupsLabels                              ? data->GetGroupsSet()
                                                                             : nullptr;
    if (!set || !(m_step >= 1.0)) return 0;
    // A step past the 32-bit range ticks the first point only.
    const int64_t stride = m_step >= 2147483648.0 ? std::numeric_limits<int32_t>::max() : static_cast<int64_t>(m_step);
    const int64_t count = set->GetPointCount();
    Counters c{m_gridInterval, m_labelInterval, m_majorInterval};
    double sum = 0.0;
    for (int64_t i = 1; i <= count; i += stride) {
        cf_DataPoint* p = set->GetPoint(static_cast<int32_t>(i));
        sum += p->GetY();
        const double value = m_kind == kDomainLabels      ? p->GetX()
                             : m_kind == kRangeLabels     ? p->GetY()
                             : m_kind == kRangeRunningSum ? sum
                                                          : p->GetZ();
        NextMinor(c, i == 1);
        cf_3DTextMarker* tick = AddTick(value, m_minorNow);
        if (!tick) continue;
        if (p->HasLabel() && p->GetLabel())
            tick->SetTextRef(p->GetLabel());
        else
            tick->SetText(value, u"%g");
        MarkTick(tick, c);
    }
    return 1;
}

void cf_3DGridTickSeries::DrawAlt(bf_Display* display) {
    if (m_visible == 0) return;
    cf_TextStyle* style = GetTextStyle();
    const bf_Color textColor = display->SetTextColor(style->m_textColor);
    const bf_Color backColor = display->SetBkColor(style->m_backColor);
    auto* font = new bf_Font(style->MakeFont(display));
    display->PushFont(font);
    const platform::FontRecord before = display->SelectFont(*font);
    SelectPen(display);
    SelectBrush(display);
    cf_TextStyle above, below;
    above.PlaceAbove();
    below.PlaceBelow();
    const bool stagger = style->m_stagger == 1 || style->m_stagger2 == 1;
    int32_t labelled = 0;
    for (auto& tick : m_ticks) {
        if (stagger && tick->IsTextShown()) tick->SetTextStyle(labelled++ % 2 == 0 ? &above : &below);
        tick->DrawAlt(display);
        tick->SetTextStyle(style);
    }
    m_titleMarker->DrawAlt(display);
    display->SetTextColor(textColor);
    display->SetBkColor(backColor);
    ReleaseBrush(display);
    ReleasePen(display);
    delete display->PopFont();
    display->SelectFont(before);
}

// ---- The faces.

cf_3DGTS_AutoMarkBackFaceX::cf_3DGTS_AutoMarkBackFaceX(cf_ChartEngine* engine)
    : cf_3DGridTickSeries(engine, 1, kXRange) {}

cf_3DTextMarker* cf_3DGTS_AutoMarkBackFaceX::AddTick(double value, int32_t minor) {
    return AddBoxTick(value, minor, {0, {0, 1, 0}, 1, 1.0});
}

cf_3DGTS_AutoMarkBottomFaceX::cf_3DGTS_AutoMarkBottomFaceX(cf_ChartEngine* engine)
    : cf_3DGridTickSeries(engine, 2, kXRange) {}

cf_3DTextMarker* cf_3DGTS_AutoMarkBottomFaceX::AddTick(double value, int32_t minor) {
    return AddBoxTick(value, minor, {0, {0, 0, 1}, 1, -1.0});
}

cf_3DGTS_AutoMarkBackFaceY::cf_3DGTS_AutoMarkBackFaceY(cf_ChartEngine* engine)
    : cf_3DGridTickSeries(engine, 3, kValueRange) {}

cf_3DTextMarker* cf_3DGTS_AutoMarkBackFaceY::AddTick(double value, int32_t minor) {
    return AddBoxTick(value, minor, {1, {1, 0, 0}, 0, 1.0});
}

cf_3DGTS_AutoMarkLeftFaceY::cf_3DGTS_AutoMarkLeftFaceY(cf_ChartEngine* engine)
    : cf_3DGridTickSeries(engine, 4, kValueRange) {}

cf_3DTextMarker* cf_3DGTS_AutoMarkLeftFaceY::AddTick(double value, int32_t minor) {
    return AddBoxTick(value, minor, {1, {0, 0, 1}, 0, -1.0});
}

cf_3DGTS_AutoMarkBottomFaceZ::cf_3DGTS_AutoMarkBottomFaceZ(cf_ChartEngine* engine)
    : cf_3DGridTickSeries(engine, 5, kGroupsLabels) {}

cf_3DTextMarker* cf_3DGTS_AutoMarkBottomFaceZ::AddTick(double value, int32_t minor) {
    return AddBoxTick(value, minor, {2, {1, 0, 0}, 0, 1.0});
}

cf_3DGTS_AutoMarkLeftFaceZ::cf_3DGTS_AutoMarkLeftFaceZ(cf_ChartEngine* engine)
    : cf_3DGridTickSeries(engine, 6, kGroupsLabels) {}

cf_3DTextMarker* cf_3DGTS_AutoMarkLeftFaceZ::AddTick(double value, int32_t minor) {
    return AddBoxTick(value, minor, {2, {0, 1, 0}, 0, -1.0});
}

cf_3DGTS_AutoMarkPolarFloor::cf_3DGTS_AutoMarkPolarFloor(cf_ChartEngine* engine)
    : cf_3DGridTickSeries(engine, 7, kGroupsLabels) {}

cf_3DTextMarker* cf_3DGTS_AutoMarkPolarFloor::AddTick(double value, int32_t /*minor*/) {
    // Polar ticks are never minor and never point inward.
    m_minorNow = 0;
    const std::array<double, 3> c = m_engine->GetPolarCentre();
    const double r = m_engine->GetCamera()->GetMaxX(), t = GetTickLength();
    const double cs = std::cos(value), sn = std::sin(value);
    return MakeTick(new cf_3DPoint(c[0], c[1], c[2]), new cf_3DPoint(r * cs, c[1], -r * sn),
                    new cf_3DPoint((r + t * r) * cs, c[1], -(r + t * r) * sn));
}
