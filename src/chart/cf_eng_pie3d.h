// The pie seen in perspective as a flat cylinder: the flat pie as its floor, an upper ellipse of
// sectors at the pie's thickness above it, and the side wall between them where it faces the
// viewer, each slice's wall cut at the silhouette where it turns away.
#pragma once

#include "chart/cf_eng_pie2d.h"
#include "chart/cf_pie_top.h"

class cf_eng_Pie3D : public cf_eng_Pie2D {
public:
    cf_eng_Pie3D();

    // The flat pie's build, then one top rim point per used series in the series list.
    void Build(cf_ChartData* data) override;
    void TransformAll() override;
    void ProjectAll() override;
    // The flat pie's, then the upper face placed and the top rim points lifted to it.
    void SyncBoxSize() override;
    void Draw2D(bf_Display* display) override { Draw3D(display); }
    // The floor disc, the front band, the slices' walls and upper sectors, then the labels.
    void Draw3D(bf_Display* display) override;
    // The visible wall of the slice from rim point i to rim point j, then its upper sector.
    void DrawSlice(const bf_Rect& ellipse, int32_t from, int32_t to, bf_Display* display) override;

    // The pie's height in percent of the box height.
    void SetThickness(double percent);
    const cf_PieTop& GetTop() const { return m_top; }
    // 1-based.
    cf_3DPoint& GetTopRimPoint(int32_t index) const;

protected:
    explicit cf_eng_Pie3D(int32_t chartType);

    cf_PieTop m_top;

private:
    // Fills the wall quadrilateral in the style's fill colour and outlines its sides and arc.
    void DrawWall(const bf_Rect& ellipse, const std::array<bf_Point, 4>& wall, cf_DrawStyle* style,
                  bf_Display* display) const;
};
