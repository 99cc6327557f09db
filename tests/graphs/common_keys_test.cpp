// The common names by id and the common methods by key against by name for every graph class
// (common_keys_check.h).
#include <gtest/gtest.h>

#include <vector>

#include "../objects/common_keys_check.h"
#include "graphs/historical_data_graph.h"
#include "graphs/plot_graphs.h"

namespace {

using common_keys_check::Class;
using common_keys_check::HookedOf;
using common_keys_check::Of;

const std::vector<Class>& Classes() {
    static const std::vector<Class> classes = {
        Of<CNPPlotGraph>("PlotGraph"),
        Of<CNPTrendGraph>("TrendGraph"),
        Of<CNPHistoricalDataGraph>("HistoricalDataGraph"),
        HookedOf<CNPTrendGraph>("hooked trend graph"),
        HookedOf<CNPHistoricalDataGraph>("hooked historical data graph"),
    };
    return classes;
}

COMMON_KEYS_TESTS(GraphCommonKeys, Classes)

}  // namespace
