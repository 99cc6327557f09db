// The renderer base and the choice of renderer by kind. Not here: painting.
#include "chart2/chart2_renderer.h"

#include <new>

namespace chart2 {

void Chart::Prepare(CNPChart2&, Datas&, platform::DeviceContext&, RectF& rect, double, double) { plotRect = rect; }
void Chart::SortData(Datas&) {}
void Chart::Paint(CNPChart2&, Datas&, platform::DeviceContext&, const RectF&, double, double, uint8_t) {}

namespace {
void NumberSeries(Datas& datas) {
    int32_t index = 0;
    for (Data* series : datas)
        if (series) series->drawIndex = index++;
}
}  // namespace

void ChartPie::SortData(Datas& datas) { NumberSeries(datas); }

ChartPtr CreateRenderer(int32_t kind) {
    switch (kind) {
        case Chart::kStandard:
            return ChartPtr(new (std::nothrow) ChartStandard);
        case Chart::kPie:
            return ChartPtr(new (std::nothrow) ChartPie);
        default:
            return ChartPtr();
    }
}

}  // namespace chart2
