// The spatial pie: the top rim points, the upper face and the visible side walls drawn as
// quadrilaterals between the floor and the top, cut at the silhouettes.
#include "chart/cf_eng_pie3d.h"

#include <cmath>

#include "chart/bf_display.h"
#include "chart/bf_tools.h"
#include "chart/cf_camera.h"
#include "chart/cf_chart_data.h"
#include "chart/cf_draw_style.h"

namespace {

// Gives the style's line colour the fill colour while alive, so outlines vanish into the fill.
class LineAsFill {
public:
    explicit LineAsFill(cf_DrawStyle* style) : m_style(style), m_line(style->GetLineColor()) {
        style->SetLineColor(style->GetFillColor());
    }
    ~LineAsFill() { m_style->SetLineColor(m_line); }
    LineAsFill(const LineAsFill&) = delete;
    LineAsFill& operator=(const LineAsFill&) = delete;

private:
    cf_DrawStyle* m_style;
    bf_Color m_line;
};

void FillPolygon(const cf_DrawStyle& style, std::span<const bf_Point> corners, bf_Display* display) {
    style.PushPen(display);
    style.PushBrush(display);
    display->Polygon(corners);
    DropBrush(display);
    DropPen(display);
}

void Line(bf_Point a, bf_Point b, bf_Display* display) {
    const bf_Point line[] = {a, b};
    display->Polyline(line);
}

}  // namespace

cf_eng_Pie3D::cf_eng_Pie3D() : cf_eng_Pie3D(chart_type::kPie) {}

cf_eng_Pie3D::cf_eng_Pie3D(int32_t chartType) : cf_eng_Pie2D(chartType) {
    m_top.thickness = 1.0;
    m_top.height = m_camera->GetBoxHeight();
    // Placed at once, so that an engine drawn before its first build has its upper face.
    m_top.Place(*m_camera, m_origin);
    SetDimension(2);
    ShowBackWall(0);
    ShowFloor(0);
    ShowLeftWall(0);
}

void cf_eng_Pie3D::Build(cf_ChartData* data) {
    cf_eng_Pie2D::Build(data);
    const SliceAngles angles = ComputeSliceAngles(data);
    for (size_t k = 0; k < angles.ends.size(); ++k) {
        const double a = angles.ends[k], r = angles.radius;
        auto* top = new cf_3DPoint(r * std::cos(a), m_top.height, -r * std::sin(a));
        top->SetDrawStyle(data->GetSeries(data->GetLowestSeries() + static_cast<int32_t>(k))->GetDrawStyle());
        AddSeriesObject(top);
    }
}

cf_3DPoint& cf_eng_Pie3D::GetTopRimPoint(int32_t index) const {
    return static_cast<cf_3DPoint&>(*m_seriesList[static_cast<size_t>(index < 1 ? 0 : index - 1)]);
}

void cf_eng_Pie3D::SyncBoxSize() {
    cf_eng_Pie2D::SyncBoxSize();
    m_top.Place(*m_camera, m_origin);
    if (m_seriesList.size() <= 1) return;
    const double dy = m_camera->GetMinY() + m_top.height - GetTopRimPoint(1).GetMinWorldY();
    for (auto& point : m_seriesList) point->Translate(0.0, dy, 0.0);
}

void cf_eng_Pie3D::SetThickness(double percent) {
    m_top.thickness = percent / 100.0;
    SyncBoxSize();
    m_cameraChanged = 1;
}

void cf_eng_Pie3D::TransformAll() {
    cf_eng_Pie2D::TransformAll();
    m_top.Transform(m_camera);
}

void cf_eng_Pie3D::ProjectAll() {
    cf_eng_Pie2D::ProjectAll();
    if (m_camera->IsFitted()) m_top.Project(m_camera);
}

void cf_eng_Pie3D::Draw3D(bf_Display* display) {
    cf_eng_Pie2D::Draw3D(display);
    const bf_Rect e = m_top.EllipseRect();
    const bf_Point minusX = m_rim[kMinusX].GetScreen(), plusX = m_rim[kPlusX].GetScreen();
    const bf_Point topMinusX = m_top.level[cf_PieTop::kMinusX].GetScreen();
    const bf_Point topPlusX = m_top.level[cf_PieTop::kPlusX].GetScreen();
    const bf_Point band[] = {minusX, topMinusX, topPlusX, plusX};
    const int32_t n = GetRimCount();
    if (n == 0) {
        display->PushNewPen(kChartWhite);
        display->PushNewBrush(kChartWhite);
        display->Polygon(band);
        delete display->PopBrush();
        delete display->PopPen();
        display->PushNewPen(kChartBlack);
        Line(minusX, topMinusX, display);
        Line(plusX, topPlusX, display);
        display->PushNewBrush(kChartWhite);
        display->Ellipse({e.left, e.top}, {e.right, e.bottom});
        delete display->PopBrush();
        delete display->PopPen();
    } else if (n == 1) {
        cf_DrawStyle* style = GetSliceEnd(1).GetDrawStyle();
        {
            const LineAsFill asFill(style);
            FillPolygon(*style, band, display);
        }
        style->PushPen(display);
        Line(minusX, topMinusX, display);
        Line(plusX, topPlusX, display);
        style->PushBrush(display);
        display->Ellipse({e.left, e.top}, {e.right, e.bottom});
        DropBrush(display);
        DropPen(display);
    } else {
        ForEachSlice([&](int32_t from, int32_t to) { DrawSlice(e, from, to, display); });
    }
    for (auto& label : m_labelList) label->DrawAlt(display);
}

void cf_eng_Pie3D::DrawWall(const bf_Rect& ellipse, const std::array<bf_Point, 4>& wall, cf_DrawStyle* style,
                            bf_Display* display) const {
    {
        const LineAsFill asFill(style);
        FillPolygon(*style, wall, display);
    }
    style->PushPen(display);
    Line(wall[0], wall[1], display);
    Line(wall[2], wall[3], display);
    display->Arc(ellipse, wall[0], wall[3]);
    DropPen(display);
}

void cf_eng_Pie3D::DrawSlice(const bf_Rect& ellipse, int32_t from, int32_t to, bf_Display* display) {
    const cf_3DPoint& levelPlusX = m_top.level[cf_PieTop::kPlusX];
    const cf_3DPoint& levelMinusX = m_top.level[cf_PieTop::kMinusX];
    // Nearer than the pie's axis is in front: the depth grows toward the viewer.
    const double zr = levelPlusX.GetViewZ();
    const cf_3DPoint &a = GetTopRimPoint(from), &b = GetTopRimPoint(to);
    const double zA = a.GetViewZ(), zB = b.GetViewZ();
    std::array<bf_Point, 4> wall{GetSliceEnd(from).GetScreen(), a.GetScreen(), b.GetScreen(),
                                 GetSliceEnd(to).GetScreen()};
    cf_DrawStyle* style = GetSliceEnd(to).GetDrawStyle();
    const bf_Point rightTop = levelPlusX.GetScreen(), rightFoot = m_rim[kPlusX].GetScreen();
    const bf_Point leftFoot = m_rim[kMinusX].GetScreen(), leftTop = levelMinusX.GetScreen();
    const auto toRight = [&](std::array<bf_Point, 4> w) {
        w[2] = rightTop;
        w[3] = rightFoot;
        return w;
    };
    const auto fromLeft = [&](std::array<bf_Point, 4> w) {
        w[0] = leftFoot;
        w[1] = leftTop;
        return w;
    };
    if (zA > zr && zB < zr) {
        DrawWall(ellipse, toRight(wall), style, display);
    } else if (zA < zr && zB > zr) {
        DrawWall(ellipse, fromLeft(wall), style, display);
    } else if ((zA < zr && zB <= zr) || (zA == zr && zB < zr)) {
        // Wholly behind the axis: only the upper sector shows.
    } else if (b.GetViewX() > a.GetViewX()) {
        DrawWall(ellipse, wall, style, display);
    } else {
        // Round the back: from the slice's start to the right silhouette, then on from the left.
        DrawWall(ellipse, toRight(wall), style, display);
        DrawWall(ellipse, fromLeft(wall), style, display);
    }
    style->PushPen(display);
    style->PushBrush(display);
    display->Pie(ellipse, a.GetScreen(), b.GetScreen());
    DropBrush(display);
    DropPen(display);
}
