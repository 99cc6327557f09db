// The number texts of a graph's labels: printf patterns for one value in the sequential and the
// positional placeholder forms, patterns refused, and the power-factor scale's "-0" label.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "graphs/number_pattern.h"
#include "graphs_test_support.h"
#include "util/global.h"

namespace {

using graphs_test::Graph;

TEST(GraphLabelTexts, PatternsForOneValue) {
    const struct Case {
        const char* pattern;
        std::optional<std::string> text;
    } cases[] = {
        {"%.2f", "1.50"},
        {"%g", "1.5"},
        {"%1%", "1.5"},
        {"%1$.1f kW", "1.5 kW"},
        {"[%1%] [%1%]", "[1.5] [1.5]"},
        {"100%% at %8.3f", "100% at    1.500"},
        {"%d", "1.5"},
        {"%2%", std::nullopt},
        {"%1% %g", std::nullopt},
        {"%g %1%", std::nullopt},
        {"%.2f %.2f", std::nullopt},
        {"%", std::nullopt},
        {"%%", std::nullopt},
        {"plain", std::nullopt},
        {"", std::nullopt},
        {"%n", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(graphs::FormatOneNumber(c.pattern, 1.5), c.text);
    }
    Graph<CNPPlotGraph> g;
    EXPECT_EQ(g.graph->FormatNumberText(u"%1%", 2.25).ToUtf8(), "2.25");
    EXPECT_EQ(g.graph->FormatNumberText(u"%2%", 2.25).ToUtf8(), "");
}

// On a linearized 0 - 1 - 0 scale only a Low of 0 reads "-0"; another Low reads its own number.
TEST(GraphLabelTexts, TheLeadingZeroLabelOnlyForALowOfZero) {
    for (const auto& [low, expected] : {std::pair{0.0, "-0.00"}, {-0.5, "-0.50"}}) {
        SCOPED_TRACE(low);
        Graph<CNPPlotGraph> g;
        g.AddPen(u"#FF0000", low, 0.5, u"powerfactor00r");
        const CNPPlotter::CPlotPen& pen = *g.graph->GetPen(1);
        const double lo = low == 0.0 ? 0.0 : CQGlobal::PowerFactor00ToLinear(low, 10000, 0);
        const double hi = CQGlobal::PowerFactor00ToLinear(0.5, 10000, 0);
        EXPECT_EQ(g.graph->ScaleYLabelText(pen, lo, lo, hi, u"%.2f").ToUtf8(), expected);
    }
}

}  // namespace
