// The chart view and the chart-type factory.
#include "chart/cf_chart_view.h"

#include "chart/cf_3d_grid_tick_series.h"
#include "chart/cf_camera.h"
#include "chart/cf_chart_data.h"
#include "chart/cf_eng_cart3d.h"
#include "chart/cf_eng_xpie.h"

namespace {

// The flat engine of a code; the point-series chart for code 10 and unknown codes.
cf_ChartEngine* MakeFlatEngine(int32_t chartType) {
    switch (chartType) {
        case chart_type::kArea:
            return new cf_eng_Area2D;
        case chart_type::kBar:
            return new cf_eng_Bar2D;
        case chart_type::kColumn:
            return new cf_eng_Col2D;
        case chart_type::kLine:
            return new cf_eng_Line2D;
        case chart_type::kRibbon:
            return new cf_eng_Ribbon2D;
        case chart_type::kStack:
            return new cf_eng_Stack2D;
        case chart_type::kColumnPoint:
            return new cf_eng_ColPoint2D;
        case chart_type::kColumnLine:
            return new cf_eng_ColLine2D;
        case chart_type::kColumnLinePoint:
            return new cf_eng_ColLinePoint2D;
        default:
            return new cf_eng_PointSer2D;
    }
}

// The engine of a code in dimension 1 or 2: the pies' own, the spatial cartesian ones, or the
// flat ones (also for the codes without a spatial engine).
cf_ChartEngine* MakeEngine(int32_t chartType, int32_t dimension) {
    if (chartType == chart_type::kPie) return dimension == 2 ? new cf_eng_Pie3D : new cf_eng_Pie2D;
    if (chartType == chart_type::kExplodedPie) return new cf_eng_XPie2D3D;
    cf_ChartEngine* spatial = dimension == 2 ? MakeCartesian3DEngine(chartType) : nullptr;
    return spatial ? spatial : MakeFlatEngine(chartType);
}

}  // namespace

cf_ChartView::cf_ChartView(int32_t chartType, int32_t dimension, int32_t indexType)
    : m_data(std::make_unique<cf_ChartData>(this, indexType)) {
    SetChartType(chartType, dimension);
}

cf_ChartView::~cf_ChartView() {
    // The engine's markers borrow the data model's styles: it goes first.
    m_engine.reset();
    m_data.reset();
}

int32_t cf_ChartView::SetChartType(int32_t chartType, int32_t dimension) {
    m_engine.reset();
    const bool known = dimension == 1 || dimension == 2;
    m_engine.reset(known ? MakeEngine(chartType, dimension) : MakeFlatEngine(chart_type::kPointSeries));
    m_data->SetEngine(m_engine.get());
    m_prepared = 0;
    return 1;
}

int32_t cf_ChartView::SetChartTypeKeepDimension(int32_t chartType) { return SetChartType(chartType, GetDimension()); }

int32_t cf_ChartView::SetDimension(int32_t dimension) { return SetChartType(GetChartType(), dimension); }

int32_t cf_ChartView::GetChartType() const { return m_engine->GetChartType(); }

int32_t cf_ChartView::GetDimension() const { return m_engine->GetDimension(); }

int32_t cf_ChartView::SetEngine(cf_ChartEngine* engine) {
    if (!engine) return 0;
    m_engine.reset(engine);
    m_data->SetEngine(engine);
    m_prepared = 0;
    engine->Build(m_data.get());
    return 1;
}

cf_3DGridTickSeries* cf_ChartView::GetAxis(int32_t index) const {
    using A = cf_ChartEngine::Axis;
    static constexpr A kByIndex[] = {A::kBackFaceX,   A::kBottomFaceX, A::kBackFaceY, A::kLeftFaceY,
                                     A::kBottomFaceZ, A::kLeftFaceZ,   A::kPolarFloor};
    const A axis = index >= 1 && index <= 7 ? kByIndex[index - 1] : A::kBottomFaceX;
    return m_engine->GetAxisGrid(axis);
}

void cf_ChartView::FitCamera(bf_Display* display) { m_engine->GetCamera()->Update(display); }

void cf_ChartView::Draw(bf_Display* display) {
    FitCamera(display);
    m_engine->ProjectAll();
    m_engine->PrepareAll();
}

void cf_ChartView::Prepare(bf_Display* display) {
    Draw(display);
    m_data->Update(1, 1, 1, 1, 1);
    m_prepared = 1;
}

int32_t cf_ChartView::Render(bf_Display* display) {
    if (m_data->IsChanged() == 1) m_data->Update(0, 0, 0, 0, 0);
    m_engine->Draw(display);
    return 1;
}

void cf_ChartView::SetBackColor(bf_Color color) { m_engine->SetBackColor(color); }

void cf_ChartView::SetIndexType(int32_t type) { m_data->SetIndexType(type, 1); }

int32_t cf_ChartView::GetIndexType() const { return m_data->GetIndexType(); }

bool cf_ChartView::SetValueRange(double minimum, double maximum) {
    SetOrigin(0.0);
    m_data->SetFixedMin(minimum);
    m_data->SetFixedMax(maximum);
    return m_data->GetMaxValue() <= maximum || m_data->GetMinValue() >= minimum;
}

bool cf_ChartView::OriginOutsideValues() const {
    const double lo = m_data->GetMinValue(), hi = m_data->GetMaxValue();
    return !(lo <= 0.0 && hi >= 0.0);
}

bool cf_ChartView::SetShowOrigin(int32_t on) {
    m_data->SetShowOrigin(on);
    return OriginOutsideValues();
}

bool cf_ChartView::SetOrigin(double value) {
    m_data->SetOrigin(value);
    return OriginOutsideValues();
}

void cf_ChartView::SetObjectSize(double percent) {
    m_engine->SetBarWidth(percent);
    m_engine->Build(m_data.get());
}

double cf_ChartView::GetElevation() const { return m_engine->GetCamera()->GetElevation(); }

double cf_ChartView::GetAzimuth() const { return m_engine->GetCamera()->GetAzimuth(); }

double cf_ChartView::GetLeftMargin() const { return m_engine->GetCamera()->GetLeftMargin(); }

double cf_ChartView::GetTopMargin() const { return m_engine->GetCamera()->GetTopMargin(); }

double cf_ChartView::GetRightMargin() const { return m_engine->GetCamera()->GetRightMargin(); }

double cf_ChartView::GetBottomMargin() const { return m_engine->GetCamera()->GetBottomMargin(); }

int32_t cf_ChartView::GetStretch() const { return m_engine->GetCamera()->GetStretch(); }

void cf_ChartView::SetBoxProportions(double heightPercent, double depthPercent) {
    m_engine->SetBoxProportions(heightPercent, depthPercent);
}

double cf_ChartView::GetBoxHeight() const { return m_engine->GetBoxHeight(); }

double cf_ChartView::GetBoxDepth() const { return m_engine->GetBoxDepth(); }

void cf_ChartView::SetFramePlotArea(int32_t on) { m_engine->SetPlotFrame(on); }

int32_t cf_ChartView::GetFramePlotArea() const { return m_engine->GetPlotFrame(); }

void cf_ChartView::SetWallBitmapIn3D(int32_t on) { m_engine->SetDrawWallPicture(on); }

int32_t cf_ChartView::GetWallBitmapIn3D() const { return m_engine->GetDrawWallPicture(); }
