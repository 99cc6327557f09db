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

class ChartPie : public Chart {
public:
    ChartPie() : Chart(kPie) {}
    void Destroy() override { delete this; }
    void SortData(Datas& datas) override;

    RectF pieRect;  // the square the outer ring fills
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
