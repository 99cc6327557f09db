// Small helpers of the chart tests: values from texts and numbers, and a chart the test owns.
#pragma once

#include "chart2/chart2.h"
#include "core/value.h"

namespace chart2_test {

inline CNValue Text(const char16_t* text) {
    CNValue v;
    v.SetString(text);
    return v;
}

inline CNValue Number(double n) {
    CNValue v;
    v.SetNumber(n);
    return v;
}

// A new chart, released with the holder.
struct OwnedChart {
    OwnedChart() : chart(new CNPChart2) {}
    ~OwnedChart() { chart->Release(); }
    OwnedChart(const OwnedChart&) = delete;
    OwnedChart& operator=(const OwnedChart&) = delete;
    CNPChart2* operator->() const { return chart; }
    CNPChart2* chart;
};

}  // namespace chart2_test
