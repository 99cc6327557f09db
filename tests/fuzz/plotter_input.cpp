// Fuzz driver: plot and trend graph data and property texts as scripts hand them over (lines of
// "Property=literal" and "Method(literal|...)", the first byte choosing the class), then the
// graph drawn onto an image.
#include <cstddef>
#include <cstdint>

#include "graphs/graphs_test_support.h"
#include "object_input.h"

namespace {

template <typename T>
void Run(const uint8_t* data, size_t size) {
    graphs_test::Graph<T> scene;
    fuzz::FeedLines(*scene.graph, data, size);
    (void)scene.Render();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    if (data[0] & 1)
        Run<CNPTrendGraph>(data + 1, size - 1);
    else
        Run<CNPPlotGraph>(data + 1, size - 1);
    return 0;
}
