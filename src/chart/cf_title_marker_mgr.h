// The title manager: the chart's title and sub-title as markers of its own, and the seven axis
// titles, which it only refers to (each axis grid owns its title marker). Every text stands
// where the data model's position says; there is no layout here.
#pragma once

#include <array>
#include <cstdint>

#include "chart/cf_3d_text_marker.h"
#include "chart/cf_chart_engine.h"

class cf_TitleMarkerMgr : public cf_3DTextMarkerSeries {
public:
    explicit cf_TitleMarkerMgr(cf_ChartEngine* engine) : cf_3DTextMarkerSeries(engine), m_engine(engine) {}

    void Draw(bf_Display* display) override { DrawAlt(display); }
    // The nine markers that are present, whatever the visible flag says.
    void DrawAlt(bf_Display* display) override;
    // New title and sub-title markers from the data; the axis titles borrow their sets' look
    // and move to their positions.
    void Build(cf_ChartData* data) override;
    // Deletes the own markers and forgets the axis titles without deleting them.
    void Clear() override;

    // Made on first use with the default text and position; each becomes current.
    cf_3DTextMarker* GetTitleMarker();
    cf_3DTextMarker* GetSubTitleMarker();
    cf_3DTextMarker* GetAxisTitleMarker(cf_ChartEngine::Axis face);

private:
    cf_3DTextMarker* MakeDefault(const char16_t* text, double y, double z);

    cf_ChartEngine* m_engine;
    cf_3DTextMarker* m_title = nullptr;
    cf_3DTextMarker* m_subTitle = nullptr;
    std::array<cf_3DTextMarker*, cf_ChartEngine::kAxisCount> m_axisTitles{};
};
