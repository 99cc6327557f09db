// Fuzz driver: "Chart" data and property texts as scripts hand them over (lines of
// "Property=literal" and "Method(literal|...)"), then the chart drawn onto an image.
#include <cstddef>
#include <cstdint>

#include "chart/chart_object.h"
#include "chart/chart_test_support.h"
#include "object_input.h"
#include "objects/objects_test_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    chart_test::Canvas canvas;  // its GUI session lives through the whole input
    objects_test::FakeView view;
    CNPChart* chart = new CNPChart;
    chart->AttachToView(nullptr, &view, false);
    fuzz::FeedLines(*chart, data, size);
    chart->Draw(&canvas.dc, {0, 0, canvas.image.GetWidth(), canvas.image.GetHeight()}, 1.0, 1.0);
    chart->Release();
    return 0;
}
