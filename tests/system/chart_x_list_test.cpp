// An old-style "Chart" on the plain index (TYPE1) fed an x list by its script: the points stand
// at their x values along the axis, not one step apart.
#include <gtest/gtest.h>

#include <algorithm>

#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kGreen = 0x00C000;
constexpr uint32_t kRed = 0xFF0000;

// Points at x 1, 10 and 100 with the values 10, 90 and 50.
const char* const kScript = R"(event OnInitialize() {
 var xs[3]; xs[0] = 1; xs[1] = 10; xs[2] = 100;
 var ys[1, 3]; ys[0, 0] = 10; ys[0, 1] = 90; ys[0, 2] = 50;
 SetData(xs, ys);
 SetPenProperty(1, "FillColor", "#FF0000");
})";

TEST(ChartXList, PointsOfAnXListStandAtTheirXValues) {
    Session session;
    const auto project = session.WriteFile(
        "chart.xml",
        ProjectXml(R"(DefaultForm="Main" Stretch="NONE" Title="Chart")",
                   R"(<OBJ clid="Form" Name="Main" Width="500" Height="360" FillColor="#00C000">)"
                   R"(<OBJ clid="Chart" Name="C" Left="20" Top="20" Width="400" Height="300" ChartType="POINT" )"
                   R"(ChartIndexType="TYPE1" Show3D="F" Stretch="F" Border="T" BorderColor="#808080" Fill="T" )"
                   R"(FillColor="#FFFFFF" Event=")" +
                       XmlAttribute(kScript) + R"("/></OBJ>)"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    const Rect form = FindColorArea(session.Capture(*window), kGreen).rect;
    const Rect chart{form.x + 20, form.y + 20, 400, 300};
    ASSERT_TRUE(Session::WaitUntil([&] { return session.Capture(*window).Count(chart, kRed, 60) > 60; }))
        << program.Output();
    const Image page = session.Capture(*window);
    // The marker columns: the leftmost and rightmost red, and the column of the highest red.
    int left = chart.Right(), right = chart.x, top = chart.Bottom(), topX = 0;
    for (int y = chart.y; y < chart.Bottom(); ++y)
        for (int x = chart.x; x < chart.Right(); ++x) {
            if (!page.Near(x, y, kRed, 60)) continue;
            left = std::min(left, x), right = std::max(right, x);
            if (y < top) top = y, topX = x;
        }
    ASSERT_GT(right - left, 100) << program.Output();
    // x 10 lies a tenth of the way from 1 to 100; one step apart it would stand in the middle.
    const double share = static_cast<double>(topX - left) / (right - left);
    EXPECT_LT(share, 0.25) << topX << " between " << left << " and " << right;
    if (::testing::Test::HasFailure()) (void)page.SavePpm(session.Temp("chart.ppm"));
}

}  // namespace
}  // namespace systemtest
