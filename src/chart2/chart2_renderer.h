// The renderer interface that draws the chart body, and its two kinds (standard and pie) as far
// as the object's model needs them. Not here: painting the series or the pies.
#pragma once

#include <cstdint>
#include <memory>

#include "chart2/chart2_series.h"

class CNPChart2;

namespace platform {
class DeviceContext;
}

namespace chart2 {

class Chart {
public:
    enum Kind : int32_t { kStandard = 0, kPie = 1 };

    virtual ~Chart() = default;
    // Forgets the prepared layout.
    virtual void Reset() { prepared = 0; }
    // Lays the chart out for the plot rectangle, which it may change; here it keeps the
    // rectangle as PlotRect.
    virtual void Prepare(CNPChart2& chart, Datas& datas, platform::DeviceContext& dc, RectF& plotRect, double zoomX,
                         double zoomY);
    // Fixes the drawing order of the series; nothing here.
    virtual void SortData(Datas& datas);
    virtual void Paint(CNPChart2& chart, Datas& datas, platform::DeviceContext& dc, const RectF& plotRect, double zoomX,
                       double zoomY, uint8_t alpha);
    virtual void Destroy() = 0;

    int32_t kind = kStandard;
    int32_t xMargin = 0;
    int32_t yMargin = 0;
    int32_t prepared = 0;
    XY* hoverValue = nullptr;  // borrowed: the value under the pointer; the tooltip shows while set
    platform::String tooltipText;
    PointF tooltipPoint;
    RectF plotRect;

protected:
    explicit Chart(int32_t rendererKind) : kind(rendererKind) {}
};

class ChartStandard : public Chart {
public:
    ChartStandard() : Chart(kStandard) {}
    void Destroy() override { delete this; }
    // The category inset: half a category with columns, else 10 pixels.
    void Prepare(CNPChart2& chart, Datas& datas, platform::DeviceContext& dc, RectF& plotRect, double zoomX,
                 double zoomY) override;
    // Shown columns, then areas, then lines, each numbered by its place in the collection.
    void SortData(Datas& datas) override;
    // Every series of the paint order, then the value labels; each point's Rect written.
    void Paint(CNPChart2& chart, Datas& datas, platform::DeviceContext& dc, const RectF& plotRect, double zoomX,
               double zoomY, uint8_t alpha) override;

    CNThemeColor lineColor{platform::String(u"@ChartLineColor")};
    std::vector<Data*> paintOrder;
};

// One slice of a pie ring. Angles in degrees, 0 to the right, growing clockwise on the screen.
struct PieItem {
    int32_t owner = 0;       // series index; -1 for a category total
    Data* series = nullptr;  // borrowed; null for a category total
    XY* value = nullptr;     // borrowed: the point (or total record) whose Percent gets the share
    int32_t category = 0;    // -1 for totals
    platform::String name;   // the category label's text
    uint32_t color = 0;
    double startAngle = 0.0;
    double sweepAngle = 0.0;
    int32_t ring = 0;
    // The value label: its text and size at the zoom, its box, the points of its leader line.
    platform::String labelText;
    Size2F labelSize;
    RectF labelBox;
    PointF edgePoint;
    PointF labelPoint;
    PointF leaderEnd;
    int32_t labelPlaced = 0;
};

class ChartPie : public Chart {
public:
    ChartPie() : Chart(kPie) {}
    void Destroy() override { delete this; }
    void SortData(Datas& datas) override;
    void Reset() override {
        rings.clear();
        prepared = 0;
    }
    // Rings of slices by StackedPie and TotaledPie, the pie square, the hole and the ring step.
    void Prepare(CNPChart2& chart, Datas& datas, platform::DeviceContext& dc, RectF& plotRect, double zoomX,
                 double zoomY) override;
    // Every ring, the outer first, each inner one covering the middle of the one around it.
    void Paint(CNPChart2& chart, Datas& datas, platform::DeviceContext& dc, const RectF& plotRect, double zoomX,
               double zoomY, uint8_t alpha) override;
    // The rectangle ring number n fills.
    RectF RingRect(int32_t n) const;
    // The slice under the point: each ring's band (the innermost down to the hole, or the
    // centre without one), its slices in order; null when none.
    const PieItem* HitTest(float x, float y, double doughnutRatio) const;

    // The label texts and sizes (chart2_pie_labels.cpp); the largest width and height.
    Size2F MeasureLabels(CNPChart2& chart, Datas& datas, platform::DeviceContext& dc, double zoomX, double zoomY);
    // The square shrunk to leave the labels their room beside and above the pie.
    void MakeLabelRoom(RectF& square, const RectF& plot, Size2F largest, double lineHeight, double minZoom) const;
    // Each label's box at the middle of its slice, slid along the slice while it overlaps one
    // placed before; unplaced when no free place is found.
    void PlaceLabels(double minZoom);
    // The label with its leader line, boxed on white for several rings.
    void PaintLabel(platform::DeviceContext& dc, const PieItem& item, const CNFont& font, uint32_t lineArgb,
                    double zoomX, double zoomY, uint8_t alpha) const;

    std::vector<std::vector<PieItem>> rings;  // ring 0 outermost
    double ringStep = 0.0;
    RectF holeRect;
    RectF pieRect;  // the square the outer ring fills
    int32_t singleRing = 0;
};

struct ChartDeleter {
    void operator()(Chart* chart) const {
        if (chart) chart->Destroy();
    }
};
using ChartPtr = std::unique_ptr<Chart, ChartDeleter>;

// Kind 0 standard, 1 pie; null for any other kind.
ChartPtr CreateRenderer(int32_t kind);

}  // namespace chart2
