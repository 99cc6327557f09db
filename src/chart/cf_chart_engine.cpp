// The engine base: construction, the scene lists, layout into the chart box, the camera
// settings and the drawing pipeline that every chart type shares.
#include "chart/cf_chart_engine.h"

#include <algorithm>
#include <cmath>

#include "chart/bf_display.h"
#include "chart/bf_tools.h"
#include "chart/cf_3d_bitmap.h"
#include "chart/cf_3d_grid_tick_series.h"
#include "chart/cf_camera.h"
#include "chart/cf_chart_data.h"
#include "chart/cf_draw_style.h"
#include "chart/cf_title_marker_mgr.h"

namespace {

constexpr double kBoxSide = 100.0;
// Below this a span or an old box size does not divide.
constexpr double kSmallSpan = 0.001;
constexpr bf_Color kWallGrey{192, 192, 192};
constexpr bf_Color kFloorGrey{128, 128, 128};

std::unique_ptr<cf_DrawStyle> MakeWallStyle(bf_Color fill) {
    auto style = std::make_unique<cf_DrawStyle>();
    style->SetLineWidth(1);
    style->SetFillColor(fill);
    return style;
}

// Clamps into [low, high]; answers whether it was inside.
bool ClampInto(double& value, double low, double high) {
    const bool inside = value >= low && value <= high;
    value = std::clamp(value, low, high);
    return inside;
}

}  // namespace

namespace chart_type {

bool IsBarLike(int32_t type) {
    return type == kBar || type == kColumn || type == kStack || type == kColumnPoint || type == kColumnLine ||
           type == kColumnLinePoint;
}

bool HasCartesianAxes(int32_t type) {
    return (type >= kArea && type <= kStack && type != kPie) || type == kColumnPoint || type == kColumnLine ||
           type == kColumnLinePoint;
}

bool IsPie(int32_t type) { return type == kPie || type == kExplodedPie; }

}  // namespace chart_type

cf_ChartEngine::cf_ChartEngine(int32_t chartType, int32_t dimension)
    : m_camera(new cf_Camera(kBoxSide, kBoxSide, kBoxSide)), m_chartType(chartType), m_dimension(dimension) {
    m_origin = {m_camera->GetMinX(), m_camera->GetMinY(), m_camera->GetMinZ()};
    // The base's own steps, whatever class is being built.
    cf_ChartEngine::SyncOrigin();
    cf_ChartEngine::InitObjectLists();
    cf_ChartEngine::BuildWalls();
    cf_ChartEngine::ResetAppearance();
    cf_ChartEngine::SetupAxes();
    cf_ChartEngine::ResetLegendObjects();
}

cf_ChartEngine::~cf_ChartEngine() {
    // The lists go first: their objects may share the wall styles or the camera.
    m_labelList.clear();
    m_seriesList.clear();
    m_auxiliaryList.clear();
    m_axisList.clear();
    m_wallPicture.reset();
    if (m_ownsCamera) delete m_camera;
}

void cf_ChartEngine::AddTo(ObjectList& list, cf_Virt3DObj* object) {
    if (!object) return;
    object->Translate(m_origin[0], m_origin[1], m_origin[2]);
    list.emplace_back(object);
    MarkAllOwed();
}

void cf_ChartEngine::Build(cf_ChartData* data) {
    ClearSeries();
    m_drawingInitialised = 0;
    ComputeDataRange(data);
    ComputeExtents();
    if (!m_titleManager) {
        m_titleManager = new cf_TitleMarkerMgr(this);
        AddLabelObject(m_titleManager);
    }
    m_titleManager->Build(data);
    if (!m_legend) {
        m_legend = new cf_3DTextMarkerSeries(this);
        AddLabelObject(m_legend);
    }
    m_legend->Build(data);
    MarkAllOwed();
}

void cf_ChartEngine::PrepareAll() {
    m_leftWall.Prepare(m_camera);
    m_backWall.Prepare(m_camera);
    m_floor.Prepare(m_camera);
    ForEachListed([&](cf_Virt3DObj& o) { o.Prepare(m_camera); });
    m_prepareNeeded = 0;
}

void cf_ChartEngine::TransformAll() {
    m_camera->EnsureMatrix();
    m_leftWall.Transform(m_camera);
    m_backWall.Transform(m_camera);
    m_floor.Transform(m_camera);
    ForEachListed([&](cf_Virt3DObj& o) { o.Transform(m_camera); });
    for (cf_3DPoint& p : m_markerPoints) p.Transform(m_camera);
    m_cameraChanged = 0;
}

void cf_ChartEngine::ProjectAll() {
    if (!m_camera->IsFitted()) return;
    m_leftWall.Project(m_camera);
    m_backWall.Project(m_camera);
    m_floor.Project(m_camera);
    ForEachListed([&](cf_Virt3DObj& o) { o.Project(m_camera); });
    for (cf_3DPoint& p : m_markerPoints) p.Project(m_camera);
    m_projectNeeded = 0;
}

void cf_ChartEngine::Relayout() {
    SyncOrigin();
    SyncBoxSize();
    ComputeExtents();
    ComputeScale();
    ComputeTranslate();
    ApplyScale();
    ApplyTranslate();
}

void cf_ChartEngine::CatchUp(bf_Display* display) {
    if (!m_drawingInitialised) {
        m_camera->EnsureMatrix();
        TransformAll();
        m_camera->Update(display);
        ProjectAll();
        PrepareAll();
        m_drawingInitialised = 1;
    }
    if (m_cameraChanged || m_camera->IsDirty()) {
        m_camera->EnsureMatrix();
        TransformAll();
        m_projectNeeded = 1;
    }
    if (m_projectNeeded || !m_camera->IsFitted()) {
        m_camera->Update(display);
        ProjectAll();
        PrepareAll();
    }
}

void cf_ChartEngine::Draw(bf_Display* display) {
    CatchUp(display);
    if (!m_wallOutlineMode) {
        bf_Rect rect;
        display->GetDisplayRect(rect);
        // No picture file reaches the engine, so the background picture draws nothing.
        if (m_drawBackgroundPicture && m_backgroundPictureFile.GetLength() > 0)
            display->DrawBitmap(nullptr, {0, 0}, {0, 0, rect.Width(), rect.Height()});
        if (m_plotFrame) {
            auto* pen = new bf_Pen(kChartBlack, 2, 1);
            display->PushPen(pen);
            display->DrawFrame(m_camera->GetPlotRect());
            delete display->PopPen();
        }
    }
    if (m_dimension == 2)
        Draw3D(display);
    else
        Draw2D(display);
    for (int i : {2, 0, 1})
        if (m_markerPoints[static_cast<size_t>(i)].GetVisible())
            m_markerPoints[static_cast<size_t>(i)].DrawAlt(display);
}

void cf_ChartEngine::Draw2D(bf_Display* display) {
    const std::pair<cf_3DPolygon*, int32_t> walls[] = {
        {&m_backWall, m_showBackWall}, {&m_leftWall, m_showLeftWall}, {&m_floor, m_showFloor}};
    for (const auto& [wall, shown] : walls) {
        if (shown != 1) continue;
        if (m_wallOutlineMode)
            wall->DrawOutline(display);
        else
            wall->DrawAlt(display);
    }
}

void cf_ChartEngine::Draw3D(bf_Display* display) {
    cf_ChartEngine::Draw2D(display);
    if (m_drawWallPicture && m_wallPicture->HasFileName()) {
        m_wallPicture->DrawAlt(display);
        m_leftWall.DrawOutline(display);
    }
}

int32_t cf_ChartEngine::SwitchDimension(int32_t dimension) {
    if (dimension == 1) {
        m_savedElevation = m_camera->GetElevation();
        m_savedAzimuth = m_camera->GetAzimuth();
        m_savedRoll = m_camera->GetRoll();
        m_savedPerspective = m_camera->GetPerspective();
        m_camera->SetViewAngles(0.0, 0.0);
        m_camera->SetPerspective(0.0);
    } else if (dimension == 2) {
        m_camera->SetViewAngles(m_savedElevation, m_savedAzimuth);
        m_camera->SetPerspective(m_savedPerspective);
    } else {
        return 0;
    }
    m_cameraChanged = 1;
    return 1;
}

void cf_ChartEngine::ClearSeries() {
    m_auxiliaryList.clear();
    m_seriesList.clear();
}

void cf_ChartEngine::ApplyScale() {
    for (ObjectList* list : {&m_auxiliaryList, &m_seriesList})
        for (auto& o : *list) o->Scale(m_scale[0], m_scale[1], m_scale[2]);
}

void cf_ChartEngine::ApplyTranslate() {
    for (ObjectList* list : {&m_auxiliaryList, &m_seriesList})
        for (auto& o : *list) o->Translate(m_translation[0], m_translation[1], m_translation[2]);
}

void cf_ChartEngine::ComputeScale() {
    for (size_t a = 0; a < 3; ++a) {
        const double span = m_extents[a + 3] - m_extents[a];
        m_scale[a] = std::fabs(span) > kSmallSpan ? m_boxSize[a] / span : 1.0;
    }
}

void cf_ChartEngine::ComputeTranslate() {
    for (size_t a = 0; a < 3; ++a) m_translation[a] = (m_origin[a] - m_extents[a]) * m_scale[a];
}

void cf_ChartEngine::SyncBoxSize() {
    const std::array<double, 3> size{m_camera->GetBoxWidth(), m_camera->GetBoxHeight(), m_camera->GetBoxDepth()};
    std::array<double, 3> ratio{1.0, 1.0, 1.0};
    bool changed = false;
    for (size_t a = 0; a < 3; ++a) {
        if (size[a] == m_boxSize[a]) continue;
        changed = true;
        ratio[a] = std::fabs(m_boxSize[a]) <= kSmallSpan ? 1.0 : size[a] / m_boxSize[a];
    }
    m_boxSize = size;
    if (!changed) return;
    for (cf_3DPolygon* wall : {&m_backWall, &m_leftWall, &m_floor}) wall->Scale(ratio[0], ratio[1], ratio[2]);
}

void cf_ChartEngine::BuildWalls() {
    const std::pair<cf_3DPolygon*, const std::array<int, 4>*> walls[] = {{&m_leftWall, &cf_Camera::kLeftWallCorners},
                                                                         {&m_backWall, &cf_Camera::kBackWallCorners},
                                                                         {&m_floor, &cf_Camera::kFloorCorners}};
    m_camera->EnsureMatrix();
    for (const auto& [wall, corners] : walls) {
        for (int corner : *corners) {
            const cf_ViewPoint& c = m_camera->GetWorldCorner(corner);
            wall->AddPoint(new cf_3DPoint(c.x, c.y, c.z));
        }
        wall->Transform(m_camera);
    }
    m_boxSize = {m_camera->GetBoxWidth(), m_camera->GetBoxHeight(), m_camera->GetBoxDepth()};
    m_savedElevation = m_camera->GetElevation();
    m_savedAzimuth = m_camera->GetAzimuth();
    m_savedRoll = m_camera->GetRoll();
    m_savedPerspective = m_camera->GetPerspective();
}

void cf_ChartEngine::ResetAppearance() {
    for (cf_3DPoint& p : m_markerPoints) p.SetVisible(0);
    m_plotFrame = 0;
    m_wallOutlineMode = 0;
    m_showBackWall = m_showLeftWall = m_showFloor = 1;
    m_backWallStyle = MakeWallStyle(kWallGrey);
    m_floorStyle = MakeWallStyle(kFloorGrey);
    m_leftWallStyle = MakeWallStyle(kWallGrey);
    m_backWall.SetDrawStyle(m_backWallStyle.get());
    m_floor.SetDrawStyle(m_floorStyle.get());
    m_leftWall.SetDrawStyle(m_leftWallStyle.get());
    m_backgroundPictureFile.Clear();
    m_drawBackgroundPicture = 0;
    m_drawWallPicture = 0;
    m_wallPicture = std::make_unique<cf_3DBitmap>(m_camera);
}

void cf_ChartEngine::SetupAxes() {
    m_axes = {new cf_3DGTS_AutoMarkBackFaceX(this), new cf_3DGTS_AutoMarkBottomFaceX(this),
              new cf_3DGTS_AutoMarkLeftFaceY(this), new cf_3DGTS_AutoMarkBackFaceY(this),
              new cf_3DGTS_AutoMarkLeftFaceZ(this), new cf_3DGTS_AutoMarkBottomFaceZ(this),
              new cf_3DGTS_AutoMarkPolarFloor(this)};
    for (cf_3DGridTickSeries* grid : m_axes) {
        AddAxisObject(grid);
        grid->Hide();
    }
    // Kinds per grid in creation order.
    std::array<int32_t, kAxisCount> kinds{5, 5, 6, 6, 4, 4, 0};
    if (m_chartType == chart_type::kBar)
        kinds = {6, 6, 5, 5, 4, 4, 0};
    else if (chart_type::IsPie(m_chartType))
        kinds = {0, 0, 0, 0, 0, 0, 4};
    else if (m_chartType == chart_type::kStack)
        kinds = {5, 5, 7, 7, 4, 4, 0};
    for (size_t i = 0; i < kAxisCount; ++i) m_axes[i]->SetKind(kinds[i]);
}

void cf_ChartEngine::InitObjectLists() {
    m_axisList.reserve(26);
    m_auxiliaryList.reserve(116);
    m_seriesList.reserve(116);
    m_labelList.reserve(116);
}

void cf_ChartEngine::ResetLegendObjects() {
    m_titleManager = nullptr;
    m_legend = nullptr;
}

void cf_ChartEngine::ComputeDataRange(cf_ChartData* data) {
    const int32_t t = data->GetIndexType();
    const double xMin = data->GetMinX(), xMax = data->GetMaxX();
    const double vMin = data->GetMinValue(), vMax = data->GetMaxValue();
    double lo = xMin, hi = xMax;
    switch (m_chartType) {
        case chart_type::kArea:
        case chart_type::kLine:
        case chart_type::kPointSeries:
            if (t == 1) lo = 0.0, hi = xMax + 1.0;
            break;
        case chart_type::kBar:
            lo = vMin, hi = vMax;
            break;
        case chart_type::kColumn:
        case chart_type::kStack:
        case chart_type::kColumnPoint:
        case chart_type::kColumnLine:
        case chart_type::kColumnLinePoint:
            if (t == 3) {
                const double step = data->GetMinXStep();
                lo -= step / 2, hi += step / 2;
            } else {
                lo = 0.0, hi = xMax + 1.0;
            }
            break;
        default:
            break;
    }
    m_dataRange[0] = lo, m_dataRange[3] = hi;
    if (m_chartType == chart_type::kBar) {
        m_dataRange[1] = t == 2 ? 0.0 : xMin;
        m_dataRange[4] = t == 2 ? xMax + 1.0 : xMax;
    } else if (m_chartType == chart_type::kStack) {
        m_dataRange[1] = data->GetStackedMin(), m_dataRange[4] = data->GetStackedMax();
    } else {
        m_dataRange[1] = vMin, m_dataRange[4] = vMax;
    }
    m_dataRange[2] = data->GetMinZ(), m_dataRange[5] = data->GetMaxZ();
    if (m_chartType == chart_type::kStack) {
        m_dataRange[2] = 0.0, m_dataRange[5] = 1.0;
    } else if (m_chartType == chart_type::kBar || m_chartType == chart_type::kColumn ||
               m_chartType == chart_type::kRibbon || m_chartType == chart_type::kColumnPoint ||
               m_chartType == chart_type::kColumnLine || m_chartType == chart_type::kColumnLinePoint) {
        m_dataRange[5] = 2.0 * data->GetMaxZ() - 1.0;
    }
}

void cf_ChartEngine::ComputeExtents() {
    m_extents = {m_camera->GetMinX(), m_camera->GetMinY(), m_camera->GetMinZ(),
                 m_camera->GetMaxX(), m_camera->GetMaxY(), m_camera->GetMaxZ()};
}

void cf_ChartEngine::SyncOrigin() {
    const std::array<double, 3> now{m_camera->GetMinX(), m_camera->GetMinY(), m_camera->GetMinZ()};
    if (now == m_origin) return;
    const double d[3] = {now[0] - m_origin[0], now[1] - m_origin[1], now[2] - m_origin[2]};
    m_origin = now;
    for (ObjectList* list : {&m_axisList, &m_auxiliaryList, &m_seriesList})
        for (auto& o : *list) o->Translate(d[0], d[1], d[2]);
}

void cf_ChartEngine::BuildAxisLabels(cf_ChartData* data) {
    if (chart_type::IsPie(m_chartType)) {
        if (m_axes[kPolarFloor]->IsShown()) m_axes[kPolarFloor]->Rebuild(data);
        return;
    }
    std::vector<Axis> axes{kBottomFaceX, kBackFaceX, kLeftFaceY, kBackFaceY};
    if (m_dimension == 2) axes.insert(axes.end(), {kLeftFaceZ, kBottomFaceZ});
    for (Axis a : axes)
        if (m_axes[a]->IsShown()) m_axes[a]->Rebuild(data);
}

void cf_ChartEngine::AddRangeCorners(cf_ChartData* /*data*/) {
    auto* low = new cf_3DPoint(m_dataRange[0], m_dataRange[1], m_dataRange[2]);
    auto* high = new cf_3DPoint(m_dataRange[3], m_dataRange[4], m_dataRange[5]);
    low->SetVisible(0);
    high->SetVisible(0);
    AddAuxiliaryObject(low);
    AddAuxiliaryObject(high);
}

void cf_ChartEngine::ReleaseDataTexts() {
    if (m_titleManager) m_titleManager->Clear();
    if (m_legend) m_legend->Clear();
    for (cf_3DGridTickSeries* grid : m_axes) {
        cf_3DTextMarker* title = grid->GetTitleMarker();
        title->SetDrawStyle(nullptr);
        title->SetTextStyle(nullptr);
    }
}

int32_t cf_ChartEngine::SetCamera(cf_Camera* camera, int32_t deleteOld, int32_t owned) {
    if (!camera) return 0;
    if (deleteOld == 1 && m_ownsCamera && camera != m_camera) delete m_camera;
    m_camera = camera;
    m_ownsCamera = owned;
    m_wallPicture->SetCamera(camera);
    return 1;
}

int32_t cf_ChartEngine::SetDimension(int32_t dimension) {
    m_dimension = dimension;
    if (dimension != 1 && dimension != 2) return 0;
    SwitchDimension(dimension);
    return 1;
}

cf_DrawStyle* cf_ChartEngine::GetWallStyle(int32_t index) const {
    if (index == 1) return m_floorStyle.get();
    if (index == 2) return m_leftWallStyle.get();
    return m_backWallStyle.get();
}

void cf_ChartEngine::SetBackColor(bf_Color color) {
    m_backColor = color;
    for (cf_3DGridTickSeries* grid : m_axes)
        if (grid) grid->SetBackColor(color);
    if (m_titleManager) m_titleManager->SetBackColor(color);
    if (m_legend) m_legend->SetBackColor(color);
}

void cf_ChartEngine::SetBackWallColor(bf_Color color) { m_backWallStyle->SetFillColor(color); }
void cf_ChartEngine::SetLeftWallColor(bf_Color color) { m_leftWallStyle->SetFillColor(color); }
void cf_ChartEngine::SetFloorColor(bf_Color color) { m_floorStyle->SetFillColor(color); }
bf_Color cf_ChartEngine::GetBackWallColor() const { return m_backWallStyle->GetFillColor(); }
bf_Color cf_ChartEngine::GetLeftWallColor() const { return m_leftWallStyle->GetFillColor(); }
bf_Color cf_ChartEngine::GetFloorColor() const { return m_floorStyle->GetFillColor(); }

void cf_ChartEngine::SetWallLineColor(bf_Color color) {
    for (cf_DrawStyle* s : {m_backWallStyle.get(), m_leftWallStyle.get(), m_floorStyle.get()}) s->SetLineColor(color);
}

int32_t cf_ChartEngine::SetBarWidth(double percent) {
    const bool inside = ClampInto(percent, 0.0, 100.0);
    m_barWidth = percent / 100.0;
    m_cameraChanged = 1;
    return inside ? 1 : 0;
}

int32_t cf_ChartEngine::SetPerspective(double percent) {
    const bool inside = ClampInto(percent, 0.0, 100.0);
    SetCameraPerspective(percent);
    return inside ? 1 : 0;
}

void cf_ChartEngine::SetCameraPerspective(double perspective) {
    m_camera->SetPerspective(perspective);
    m_cameraChanged = 1;
}

int32_t cf_ChartEngine::SetViewAngles(double elevation, double azimuth) {
    // Both angles are clamped, whatever the first one gives.
    const bool elevationInside = ClampInto(elevation, 0.0, 90.0);
    const bool azimuthInside = ClampInto(azimuth, -90.0, 0.0);
    const bool inside = elevationInside && azimuthInside;
    m_camera->SetViewAngles(elevation, azimuth);
    m_savedElevation = m_camera->GetElevation();
    m_savedAzimuth = m_camera->GetAzimuth();
    m_cameraChanged = 1;
    return inside ? 1 : 0;
}

void cf_ChartEngine::SetBoxProportions(double heightPercent, double depthPercent) {
    m_boxHeightFraction = heightPercent / 100.0;
    m_boxDepthFraction = depthPercent / 100.0;
    const double w = 2.0 * m_camera->GetMaxX();
    m_camera->SetBoxSize(w, w * m_boxHeightFraction, w * m_boxDepthFraction);
    Relayout();
    m_cameraChanged = 1;
}

int32_t cf_ChartEngine::PlaceAtPercent(cf_3DPoint* point, double px, double py, double pz, int32_t shift) const {
    if (!point) return 0;
    point->SetPosition(m_camera->GetMaxX() * px / 100.0, m_camera->GetMaxY() * py / 100.0,
                       m_camera->GetMaxZ() * pz / 100.0);
    if (shift == 1) point->Translate(-m_origin[0], -m_origin[1], -m_origin[2]);
    point->Transform(m_camera);
    return 1;
}

void cf_ChartEngine::SetWallPictureFile(const char16_t* file) { m_wallPicture->SetFileName(file); }

const cf_String& cf_ChartEngine::GetWallPictureFile() const { return m_wallPicture->GetFileName(); }
