// The title manager's build from the data model and its default markers.
#include "chart/cf_title_marker_mgr.h"

#include "chart/cf_3d_grid_tick_series.h"
#include "chart/cf_chart_data.h"

namespace {

// The axis-title index of each grid, in the engine's grid order.
constexpr std::array<int32_t, cf_ChartEngine::kAxisCount> kAxisTitleIndex{1, 2, 4, 3, 6, 5, 7};

}  // namespace

void cf_TitleMarkerMgr::DrawAlt(bf_Display* display) {
    for (cf_3DTextMarker* m : {m_title, m_subTitle})
        if (m) m->DrawAlt(display);
    for (cf_3DTextMarker* m : m_axisTitles)
        if (m) m->DrawAlt(display);
}

void cf_TitleMarkerMgr::Clear() {
    cf_3DTextMarkerSeries::Clear();
    m_title = m_subTitle = nullptr;
    m_axisTitles.fill(nullptr);
}

void cf_TitleMarkerMgr::Build(cf_ChartData* data) {
    Clear();
    cf_3DTextMarker** slots[] = {&m_title, &m_subTitle};
    for (int32_t which = 1; which <= 2; ++which) {
        cf_DataSet* set = data->GetTitle(which);
        const cf_DataPoint* p = set->GetPoint(1);
        cf_3DTextMarker* marker = AddMarkerAt(p->GetX(), p->GetY(), p->GetZ());
        BorrowLook(marker, set);
        *slots[which - 1] = marker;
    }
    for (size_t face = 0; face < m_axisTitles.size(); ++face) {
        cf_3DGridTickSeries* grid = m_engine->GetAxisGrid(static_cast<cf_ChartEngine::Axis>(face));
        if (!grid) continue;
        cf_DataSet* set = data->GetAxisTitle(kAxisTitleIndex[face]);
        cf_3DTextMarker* marker = grid->GetTitleMarker();
        BorrowLook(marker, set);
        const cf_DataPoint* p = set->GetPoint(1);
        grid->SetTitlePosition(p->GetX(), p->GetY(), p->GetZ());
        m_axisTitles[face] = marker;
    }
}

cf_3DTextMarker* cf_TitleMarkerMgr::MakeDefault(const char16_t* text, double y, double z) {
    cf_3DTextMarker* marker = AddEmptyMarker();
    marker->SetText(text);
    marker->CreateDrawStyle();
    marker->CreateTextStyle();
    SetPoint3At(0.0, y, z);
    return marker;
}

cf_3DTextMarker* cf_TitleMarkerMgr::GetTitleMarker() {
    if (!m_title) m_title = MakeDefault(u"Chart Title", 120.0, -120.0);
    SetCurrent(m_title);
    return m_title;
}

cf_3DTextMarker* cf_TitleMarkerMgr::GetSubTitleMarker() {
    if (!m_subTitle) m_subTitle = MakeDefault(u"(optional sub-title)", 118.0, 0.0);
    SetCurrent(m_subTitle);
    return m_subTitle;
}

cf_3DTextMarker* cf_TitleMarkerMgr::GetAxisTitleMarker(cf_ChartEngine::Axis face) {
    cf_3DTextMarker*& slot = m_axisTitles[static_cast<size_t>(face)];
    if (!slot) {
        if (cf_3DGridTickSeries* grid = m_engine->GetAxisGrid(face)) slot = grid->GetTitleMarker();
    }
    if (slot) SetCurrent(slot);
    return slot;
}
