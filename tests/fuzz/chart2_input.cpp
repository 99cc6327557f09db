// Fuzz driver: "Chart2" data and property texts as scripts hand them over (lines of
// "Property=literal" and "Method(literal|...)"), then the chart drawn onto an image.
#include <cstddef>
#include <cstdint>

#include "chart2/chart2_test_support.h"
#include "object_input.h"
#include "objects/objects_test_support.h"
#include "platform/device_context.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::GuiSession gui;
    objects_test::FakeView view;
    chart2_test::OwnedChart chart;
    chart->AttachToView(nullptr, &view, false);
    chart->SetRect(platform::Rect{0, 0, 240, 160});
    fuzz::FeedLines(*chart.chart, data, size);
    platform::Image image(240, 160, 0x00FFFFFF);
    platform::DeviceContext dc(image);
    chart->Draw(&dc, chart->GetViewRect(), 1.0, 1.0);
    return 0;
}
