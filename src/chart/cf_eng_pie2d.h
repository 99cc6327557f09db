// The flat pie chart: one slice per used series, sized by the series' sum of absolute values,
// starting at three o'clock and running counter-clockwise. Each slice is one rim point in the
// auxiliary list, where the slice ends, with its series' style and the more-than-half flag.
#pragma once

#include <vector>

#include "chart/cf_eng_polar.h"

class cf_eng_Pie2D : public cf_eng_Polar {
public:
    cf_eng_Pie2D();

    // The base's build, then the rim points; no axis labels and no range corners.
    void Build(cf_ChartData* data) override;
    void Draw2D(bf_Display* display) override { Draw3D(display); }
    // The slices on the rim ellipse (an empty white disc without any), then the label list.
    void Draw3D(bf_Display* display) override;
    // The polar engine's, then the rim points put back on the floor.
    void SyncBoxSize() override;

    virtual void SetSliceOutlines(int32_t radialLines, int32_t arcs);
    // The slice from rim point `from` to rim point `to` (1-based), in the style of `to`.
    virtual void DrawSlice(const bf_Rect& ellipse, int32_t from, int32_t to, bf_Display* display);

    int32_t GetRimCount() const { return static_cast<int32_t>(m_auxiliaryList.size()); }
    // 1-based, as the lists are.
    cf_3DPoint& GetSliceEnd(int32_t index) const;
    int32_t GetRadialLines() const { return m_radialLines; }
    int32_t GetArcs() const { return m_arcs; }

protected:
    // For the spatial pies: the chart type is theirs.
    explicit cf_eng_Pie2D(int32_t chartType);

    // The radius of the rim and the angle (radians) at which each used series' slice ends.
    struct SliceAngles {
        double radius = 0.0;
        std::vector<double> ends;
        std::vector<int32_t> large;
    };
    // Below a total of 0.001 (or at it, when the total must exceed it) every slice ends at 0.
    SliceAngles ComputeSliceAngles(cf_ChartData* data, bool totalMustExceed = false) const;
    // The slice borders on the ellipse in the order the slices are drawn: the last rim point to
    // the first, then each to the next.
    template <typename Fn>
    void ForEachSlice(Fn fn) const {
        const int32_t n = GetRimCount();
        if (n < 2) return;
        fn(n, 1);
        for (int32_t i = 1; i < n; ++i) fn(i, i + 1);
    }

    int32_t m_radialLines = 0;
    int32_t m_arcs = 0;
};
