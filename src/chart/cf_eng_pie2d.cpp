// The flat pie: rim points from the series' sizes, and the slices drawn as sectors of the rim
// ellipse in the device's counter-clockwise direction.
#include "chart/cf_eng_pie2d.h"

#include <cmath>

#include "chart/bf_display.h"
#include "chart/bf_tools.h"
#include "chart/cf_camera.h"
#include "chart/cf_chart_data.h"
#include "chart/cf_draw_style.h"

namespace {

// The engine's own pi, as the slice angles have always been taken.
constexpr double kPiePi = 3.141592653;
constexpr double kSmallTotal = 0.001;

}  // namespace

cf_eng_Pie2D::cf_eng_Pie2D() : cf_eng_Pie2D(chart_type::kPie) {}

cf_eng_Pie2D::cf_eng_Pie2D(int32_t chartType) : cf_eng_Polar(chartType, 1) {
    ShowBackWall(0);
    ShowFloor(0);
    ShowLeftWall(0);
    SetDimension(1);
}

cf_eng_Pie2D::SliceAngles cf_eng_Pie2D::ComputeSliceAngles(cf_ChartData* data, bool totalMustExceed) const {
    SliceAngles angles;
    angles.radius = m_camera->GetMaxX() - 0.1;
    const int32_t lowest = data->GetLowestSeries(), highest = data->GetHighestSeries();
    // Series numbers start at 1: a lowest of 0 means none is used.
    if (lowest < 1) return angles;
    double total = 0.0;
    for (int32_t s = lowest; s <= highest; ++s) total += data->GetSeries(s)->GetAbsSumY();
    const bool opens = totalMustExceed ? std::fabs(total) > kSmallTotal : std::fabs(total) >= kSmallTotal;
    double cumulative = 0.0;
    for (int32_t s = lowest; s <= highest; ++s) {
        const double v = data->GetSeries(s)->GetAbsSumY();
        int32_t large = 0;
        if (opens) {
            cumulative += 100.0 * v / total;
            large = v / total > 0.5 ? 1 : 0;
        } else {
            cumulative = 0.0;
        }
        angles.ends.push_back(cumulative * 2.0 * kPiePi / 100.0);
        angles.large.push_back(large);
    }
    return angles;
}

void cf_eng_Pie2D::Build(cf_ChartData* data) {
    cf_ChartEngine::Build(data);
    const SliceAngles angles = ComputeSliceAngles(data);
    for (size_t k = 0; k < angles.ends.size(); ++k) {
        const double a = angles.ends[k], r = angles.radius;
        auto* end = new cf_3DPoint(r * std::cos(a), 0.0, -r * std::sin(a));
        end->SetLargeSlice(angles.large[k]);
        end->SetDrawStyle(data->GetSeries(data->GetLowestSeries() + static_cast<int32_t>(k))->GetDrawStyle());
        AddAuxiliaryObject(end);
    }
}

cf_3DPoint& cf_eng_Pie2D::GetSliceEnd(int32_t index) const {
    return static_cast<cf_3DPoint&>(*m_auxiliaryList[static_cast<size_t>(index < 1 ? 0 : index - 1)]);
}

void cf_eng_Pie2D::SyncBoxSize() {
    cf_eng_Polar::SyncBoxSize();
    if (GetRimCount() <= 1) return;
    const double dy = m_camera->GetMinY() - GetSliceEnd(1).GetMinWorldY();
    for (auto& point : m_auxiliaryList) point->Translate(0.0, dy, 0.0);
}

void cf_eng_Pie2D::Draw3D(bf_Display* display) {
    const bf_Rect e = RimEllipseRect();
    const int32_t n = GetRimCount();
    if (n == 0) {
        display->PushNewPen(kChartBlack);
        display->PushNewBrush(kChartWhite);
        display->Ellipse({e.left, e.top}, {e.right, e.bottom});
        delete display->PopBrush();
        delete display->PopPen();
    } else if (n == 1) {
        const cf_DrawStyle* style = GetSliceEnd(1).GetDrawStyle();
        style->PushPen(display);
        style->PushBrush(display);
        display->Ellipse({e.left, e.top}, {e.right, e.bottom});
        DropBrush(display);
        DropPen(display);
    } else {
        // The flat slices themselves, also under a spatial pie's own.
        ForEachSlice([&](int32_t from, int32_t to) { cf_eng_Pie2D::DrawSlice(e, from, to, display); });
    }
    for (auto& label : m_labelList) label->DrawAlt(display);
}

void cf_eng_Pie2D::SetSliceOutlines(int32_t radialLines, int32_t arcs) {
    m_radialLines = radialLines;
    m_arcs = arcs;
}

void cf_eng_Pie2D::DrawSlice(const bf_Rect& ellipse, int32_t from, int32_t to, bf_Display* display) {
    const bf_Point c = m_rim[kCentre].GetScreen();
    const bf_Point a = GetSliceEnd(from).GetScreen(), b = GetSliceEnd(to).GetScreen();
    cf_3DPoint& end = GetSliceEnd(to);
    // Too small to show; a slice of more than half is whole even when its ends meet.
    if (end.GetLargeSlice() == 0 && a == b) return;
    const cf_DrawStyle* style = end.GetDrawStyle();
    style->PushPen(display);
    style->PushBrush(display);
    display->Pie(ellipse, a, b);
    DropBrush(display);
    DropPen(display);
    display->PushNewPen(kChartBlack);
    if (m_arcs == 1) display->Arc(ellipse, a, b);
    if (m_radialLines == 1) {
        const bf_Point toA[] = {c, a}, toB[] = {c, b};
        display->Polyline(toA);
        display->Polyline(toB);
    }
    delete display->PopPen();
}
