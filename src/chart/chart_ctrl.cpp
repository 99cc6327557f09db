// The chart window's painting and its forwarding operations.
#include "chart/chart_ctrl.h"

#include <algorithm>

#include "chart/bf_display.h"
#include "chart/cf_3d_grid_tick_series.h"
#include "chart/cf_camera.h"
#include "chart/cf_chart_data.h"
#include "chart/cf_chart_engine.h"
#include "chart/cf_chart_view.h"

namespace {

struct TitlePlace {
    double x, y, z;
};

// Preset places of the axis titles 1 to 7, in percent of the box.
constexpr TitlePlace kAxisTitlePlaces[] = {{100, 120, -120}, {-100, -125, 125}, {125, 100, -125}, {-125, -100, 125},
                                           {110, -110, 0},   {-110, 110, 0},    {0, -120, 120}};

}  // namespace

CChartCtrl::CChartCtrl() = default;

CChartCtrl::~CChartCtrl() = default;

int32_t CChartCtrl::CreateView(int32_t chartType, int32_t dimension, int32_t indexType) {
    m_sceneChanged = true;
    m_view = std::make_unique<cf_ChartView>(chartType, dimension, indexType);
    return 1;
}

cf_ChartView* CChartCtrl::ChangedView() const {
    m_sceneChanged = true;
    return m_view.get();
}

cf_ChartView* CChartCtrl::GetView() const { return ChangedView(); }

cf_ChartData* CChartCtrl::GetChartData() const { return ChangedView()->GetChartData(); }

cf_ChartEngine* CChartCtrl::GetEngine() const { return ChangedView()->GetEngine(); }

int32_t CChartCtrl::SetChartType(int32_t chartType) {
    ChangedView()->SetChartTypeKeepDimension(chartType);
    DrawNow();
    Recompute();
    return 1;
}

int32_t CChartCtrl::SetDimension(int32_t dimension) {
    ChangedView()->SetDimension(dimension);
    Recompute();
    return 1;
}

int32_t CChartCtrl::SetIndexType(int32_t indexType) {
    ChangedView()->SetIndexType(indexType);
    Recompute();
    return 1;
}

void CChartCtrl::SwitchDimension(int32_t dimension) {
    GetEngine()->SwitchDimension(dimension);
    ChangedView()->SetUnprepared();
}

void CChartCtrl::SetStretch(int32_t on) { GetEngine()->GetCamera()->SetStretch(on); }

void CChartCtrl::DrawNow() {
    bf_Display display(nullptr);
    display.m_drawRect = m_controlRect;
    ChangedView()->Draw(&display);
}

void CChartCtrl::Recompute() {
    DrawNow();
    GetChartData()->Update(1, 1, 1, 1, 1);
    m_recomputed = 1;
}

void CChartCtrl::PaintTo(platform::DeviceContext* dc) {
    // The scene is built again only when something reached the model, the engine or the view
    // since the last paint, or the rectangle moved; a repaint draws the scene it has. The full
    // rebuild projects and prepares the whole scene itself: the layout pass before it needs only
    // its camera fitted.
    cf_ChartView* view = m_view.get();
    if (m_sceneChanged || !(m_controlRect == m_sceneRect) || !view->IsPrepared()) {
        bf_Display layout(nullptr);
        layout.m_drawRect = m_controlRect;
        view->FitCamera(&layout);
        view->GetChartData()->Update(1, 1, 1, 1, 1);
        m_recomputed = 1;
    }
    bf_Display display(dc);
    display.m_drawRect = m_controlRect;
    if (!view->IsPrepared()) view->Prepare(&display);
    view->SetBackColor(m_backColor);
    view->Render(&display);
    m_sceneChanged = false;
    m_sceneRect = m_controlRect;
    OnAfterPaint(dc);
}

void CChartCtrl::SelectSeries(int32_t series) const {
    cf_ChartData* data = GetChartData();
    if (data->GetCurrentSeriesIndex() != series) data->GetSeries(series);
}

void CChartCtrl::AddValue(int32_t series, double value) {
    SelectSeries(series);
    GetChartData()->AddValue(value, nullptr, nullptr);
}

void CChartCtrl::AddPoint(int32_t series, double x, double y) {
    SelectSeries(series);
    GetChartData()->AddPointXY(x, y, nullptr, nullptr);
}

cf_3DGridTickSeries* CChartCtrl::GetAxis(int32_t axis) const { return ChangedView()->GetAxis(axis); }

void CChartCtrl::ShowAxis(int32_t axis, int32_t show) {
    if (show == 1)
        GetAxis(axis)->Show();
    else
        GetAxis(axis)->Hide();
}

void CChartCtrl::SetAxisKind(int32_t axis, int32_t kind) {
    GetAxis(axis)->Show();
    GetAxis(axis)->SetKind(kind);
}

void CChartCtrl::SetAxisTickStep(int32_t axis, double step, int32_t majorInterval, double tickLengthPercent,
                                 int32_t flags) {
    cf_3DGridTickSeries* grid = GetAxis(axis);
    grid->Show();
    grid->SetStep(step);
    grid->SetMajorInterval(majorInterval);
    grid->SetTickLength(tickLengthPercent);
    grid->SetHideTickMarks(flags & kHideTickMarks ? 1 : 0);
    grid->SetInward(flags & kInward ? 1 : 0);
}

void CChartCtrl::SetAxisDivisions(int32_t axis, int32_t divisions, int32_t majorInterval, double tickLengthPercent,
                                  int32_t flags) {
    cf_3DGridTickSeries* grid = GetAxis(axis);
    grid->Show();
    grid->SetDivisions(divisions);
    grid->SetMajorInterval(majorInterval);
    grid->SetTickLength(tickLengthPercent);
    grid->SetHideTickMarks(flags & kHideTickMarks ? 1 : 0);
    grid->SetInward(flags & kInward ? 1 : 0);
}

void CChartCtrl::SetAxisLabelInterval(int32_t axis, int32_t n, int32_t flags) {
    cf_3DGridTickSeries* grid = GetAxis(axis);
    grid->Show();
    grid->SetLabelInterval(n);
    if (flags & kHideTickMarks) grid->SetHideTickMarks(1);
    if (flags & kStagger) GetAxisTextStyle(axis)->SetStagger2(1);
}

void CChartCtrl::SetAxisGrid(int32_t axis, int32_t interval, int32_t flags) {
    cf_3DGridTickSeries* grid = GetAxis(axis);
    grid->Show();
    grid->SetGridInterval(interval);
    if (flags & kHideTickMarks) grid->SetHideTickMarks(1);
}

void CChartCtrl::AddAxisLabel(const char16_t* text, int32_t kind, double position) {
    cf_ChartData* data = GetChartData();
    if (kind == 1 || kind == 5)
        data->AddDomainLabel(position, text);
    else if (kind == 2 || kind == 6)
        data->AddRangeLabel(position, text);
    else if (kind == 4 || kind == 8)
        data->AddGroupsLabel(position, text);
    ChangedView()->SetUnprepared();
}

bool CChartCtrl::SetValueRange(double minimum, double maximum) {
    return ChangedView()->SetValueRange(minimum, maximum);
}

bool CChartCtrl::SetShowOrigin(int32_t on) { return ChangedView()->SetShowOrigin(on); }

void CChartCtrl::ClearData(int32_t update) {
    cf_ChartData* data = GetChartData();
    data->ClearSeries();
    data->ClearAxisTitles();
    data->ClearLegend();
    data->ClearTitles();
    UpdateIf(update);
}

void CChartCtrl::UpdateIf(int32_t update) const {
    if (update == 1) GetChartData()->Update(0, 0, 0, 0, 0);
}

void CChartCtrl::ClearSeries(int32_t update) {
    GetChartData()->ClearSeries();
    UpdateIf(update);
}

void CChartCtrl::ClearAxisTitles(int32_t update) {
    GetChartData()->ClearAxisTitles();
    UpdateIf(update);
}

void CChartCtrl::ClearLegend(int32_t update) {
    GetChartData()->ClearLegend();
    UpdateIf(update);
}

void CChartCtrl::ClearTitles(int32_t update) {
    GetChartData()->ClearTitles();
    UpdateIf(update);
}

cf_DrawStyle* CChartCtrl::GetAxisDrawStyle(int32_t axis) const {
    return GetChartData()->GetAxisStyle(axis)->GetDrawStyle();
}

cf_TextStyle* CChartCtrl::GetAxisTextStyle(int32_t axis) const {
    return GetChartData()->GetAxisStyle(axis)->GetTextStyle();
}

cf_DrawStyle* CChartCtrl::GetSeriesDrawStyle(int32_t series) const {
    return GetChartData()->GetSeries(series)->GetDrawStyle();
}

void CChartCtrl::SetTitleText(const char16_t* text, int32_t which) {
    if (which == 2)
        GetChartData()->SetTitle(text, 2, 0, 115, -115);
    else
        GetChartData()->SetTitle(text, 1, 0, 125, -125);
    ChangedView()->SetUnprepared();
}

void CChartCtrl::SetAxisTitleText(const char16_t* text, int32_t axis) {
    const int32_t index = axis >= 1 && axis <= 7 ? axis : 2;
    const TitlePlace& at = kAxisTitlePlaces[index - 1];
    GetChartData()->SetAxisTitle(text, index, at.x, at.y, at.z);
    ChangedView()->SetUnprepared();
}

void CChartCtrl::AddPoint3D(int32_t series, double x, double y, double z) {
    SelectSeries(series);
    GetChartData()->AddPoint3D(x, y, z, nullptr, nullptr);
}

void CChartCtrl::AddPointAt(int32_t series, double x, double y, double z) {
    AddPoint3D(series, x, y, z);
    ChangedView()->SetUnprepared();
}

void CChartCtrl::SetTitle(const char16_t* text, int32_t which, double x, double y, double z) {
    GetChartData()->SetTitle(text, which, x, y, z);
    ChangedView()->SetUnprepared();
}

void CChartCtrl::SetAxisTitle(const char16_t* text, int32_t axis, double x, double y, double z) {
    GetChartData()->SetAxisTitle(text, axis, x, y, z);
    ChangedView()->SetUnprepared();
}

void CChartCtrl::SetViewAngles(double elevation, double azimuth) {
    GetEngine()->SetViewAngles(elevation, azimuth);
    ChangedView()->SetUnprepared();
}

void CChartCtrl::SetEngineSize(double heightPercent, double depthPercent) {
    GetEngine()->SetBoxProportions(heightPercent, depthPercent);
    ChangedView()->SetUnprepared();
}

void CChartCtrl::SetAxis(int32_t axis, int32_t kind, double step, int32_t labelInterval, int32_t gridInterval,
                         int32_t majorInterval, double tickLengthPercent, int32_t flags) {
    SetAxisKind(axis, kind);
    SetAxisTickStep(axis, step, majorInterval, tickLengthPercent, flags);
    SetAxisLabelInterval(axis, labelInterval, flags & kStagger);
    SetAxisGrid(axis, gridInterval, 0);
}

double CChartCtrl::GetValueMin() const { return m_view->GetChartData()->GetMinValue(); }

double CChartCtrl::GetValueMax() const { return m_view->GetChartData()->GetMaxValue(); }

int32_t CChartCtrl::GetShowOrigin() const { return m_view->GetChartData()->GetShowOrigin(); }

double CChartCtrl::GetOrigin() const { return m_view->GetChartData()->GetOrigin(); }

bool CChartCtrl::SetOrigin(double value) { return ChangedView()->SetOrigin(value); }

void CChartCtrl::SetMargins(double left, double top, double right, double bottom) {
    cf_Camera* camera = GetEngine()->GetCamera();
    camera->SetLeftMargin(left);
    camera->SetTopMargin(top);
    camera->SetRightMargin(right);
    camera->SetBottomMargin(bottom);
}

void CChartCtrl::SetMarginLeft(double percent) { GetEngine()->GetCamera()->SetLeftMargin(percent); }

void CChartCtrl::SetMarginTop(double percent) { GetEngine()->GetCamera()->SetTopMargin(percent); }

void CChartCtrl::SetMarginRight(double percent) { GetEngine()->GetCamera()->SetRightMargin(percent); }

void CChartCtrl::SetMarginBottom(double percent) { GetEngine()->GetCamera()->SetBottomMargin(percent); }

void CChartCtrl::SetPlotSize(double widthPercent, double heightPercent) {
    const double side = (100.0 - widthPercent) * 0.5, edge = (100.0 - heightPercent) * 0.5;
    SetMargins(side, edge, side, edge);
}

void CChartCtrl::SetPerspective(double value) { GetEngine()->SetPerspective(std::min(value, 100.0)); }

void CChartCtrl::SetPerspectiveOne() { GetEngine()->SetPerspectiveOne(); }

void CChartCtrl::SetPerspectiveHalf() { GetEngine()->SetPerspectiveHalf(); }

void CChartCtrl::SetPerspectiveNone() { GetEngine()->SetPerspectiveNone(); }

void CChartCtrl::AddAxisLabelAt(double position, int32_t kind, double value) {
    cf_ChartData* data = GetChartData();
    if (kind == 1)
        data->AddDomainValueLabel(position, value);
    else if (kind == 6)
        data->AddRangeValueLabel(position, value);
    else
        data->AddGroupsValueLabel(position, value);
    ChangedView()->SetUnprepared();
}

cf_DrawStyle* CChartCtrl::GetAxisTitleDrawStyle(int32_t axis) const {
    return GetChartData()->GetAxisTitle(axis)->GetDrawStyle();
}

cf_TextStyle* CChartCtrl::GetAxisTitleTextStyle(int32_t axis) const {
    return GetChartData()->GetAxisTitle(axis)->GetTextStyle();
}

cf_TextStyle* CChartCtrl::GetSeriesTextStyle(int32_t series) const {
    return GetChartData()->GetSeries(series)->GetTextStyle();
}

cf_DrawStyle* CChartCtrl::GetWallDrawStyle(int32_t index) const {
    return GetEngine()->GetWallStyle(index == 2 ? 2 : index == 1 ? 1 : 0);
}

cf_DrawStyle* CChartCtrl::GetTitleDrawStyle(int32_t which) const {
    return GetChartData()->GetTitle(which)->GetDrawStyle();
}

cf_TextStyle* CChartCtrl::GetTitleTextStyle(int32_t which) const {
    return GetChartData()->GetTitle(which)->GetTextStyle();
}

cf_DrawStyle* CChartCtrl::GetLegendDrawStyle(int32_t entry) const {
    return GetChartData()->GetLegendText(entry)->GetDrawStyle();
}

cf_TextStyle* CChartCtrl::GetLegendTextStyle(int32_t entry) const {
    return GetChartData()->GetLegendText(entry)->GetTextStyle();
}
