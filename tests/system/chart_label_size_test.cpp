// The old-style "Chart" sizes its axis labels from its own rectangle: the label font's cell is
// the chart height in twips x 1.33333333 x 5 / 400 tenths of a point (for a chart wider than
// high), turned into pixels. Two charts of the same width and different heights draw their
// value labels, in TextColor, as high as that cell allows: digits fill most of it, never more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kGreen = 0x00C000;
constexpr int kWidth = 600;
constexpr int kTicks = 4;  // few labels, so neighbours never touch

// The cell height in pixels of a label font for a chart this high (wider than high), at 96
// pixels an inch: 15 twips a pixel; tenths of a point to pixels as the engine rounds them.
int LabelCellPixels(int height) {
    const int tenths = static_cast<int>(std::trunc(height * 15 * 1.33333333 * 5 / 400));
    return ((tenths * 96) / 72 + 5) / 10;
}

// A label pixel: red, or red blended into the white fill by the text's smoothing.
bool IsLabelPixel(uint32_t rgb) {
    const int r = static_cast<int>((rgb >> 16) & 0xFF), g = static_cast<int>((rgb >> 8) & 0xFF),
              b = static_cast<int>(rgb & 0xFF);
    return r - std::max(g, b) > 50;
}

// The height of the tallest run of rows holding label pixels in the strip.
int TallestLabel(const Image& image, const Rect& strip) {
    int tallest = 0, run = 0;
    for (int y = strip.y; y < strip.Bottom(); ++y) {
        bool any = false;
        for (int x = strip.x; x < strip.Right() && !any; ++x) any = IsLabelPixel(image.Pixel(x, y));
        run = any ? run + 1 : 0;
        tallest = std::max(tallest, run);
    }
    return tallest;
}

// The left edge of the plot's frame: the first column of the chart that is black for a third of
// its height; the chart's left edge when there is none yet.
int PlotLeft(const Image& image, const Rect& chart) {
    for (int x = chart.x; x < chart.Right(); ++x)
        if (image.Count({x, chart.y, 1, chart.height}, 0x000000, 60) > chart.height / 3) return x;
    return chart.x;
}

std::string ChartXml(const std::string& name, int top, int height) {
    const std::string script = R"(event OnInitialize() {
 var ys[1, 3]; ys[0, 0] = 30; ys[0, 1] = 60; ys[0, 2] = 90;
 SetData(ys);
 SetPenProperty(1, "FillColor", "#2060E0");
})";
    return R"(<OBJ clid="Chart" Name=")" + name + R"(" Left="10" Top=")" + std::to_string(top) + R"(" Width=")" +
           std::to_string(kWidth) + R"(" Height=")" + std::to_string(height) +
           R"(" ChartType="BAR_COL" Show3D="F" Stretch="F" Border="F" Fill="T" FillColor="#FFFFFF" )"
           R"(FillChartColorBack="#FFFFFF" TextColor="#FF0000" TickCountY1=")" +
           std::to_string(kTicks) + R"(" Event=")" + XmlAttribute(script) + R"("/>)";
}

TEST(ChartLabelSize, AxisLabelsAreAsHighAsTheFontTheChartsHeightGives) {
    const struct { int top, height; } charts[] = {{10, 180}, {200, 360}};
    Session session;
    const auto project = session.WriteFile(
        "labels.xml", ProjectXml(R"(DefaultForm="Main" Stretch="NONE" Title="Labels")",
                                 R"(<OBJ clid="Form" Name="Main" Width="620" Height="570" FillColor="#00C000">)" +
                                     ChartXml("Low", charts[0].top, charts[0].height) +
                                     ChartXml("High", charts[1].top, charts[1].height) + "</OBJ>"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    const Rect form = FindColorArea(session.Capture(*window), kGreen).rect;
    // The value labels stand left of the plot's frame.
    Image page;
    auto strip = [&](int i) {
        const Rect chart{form.x + 10, form.y + charts[i].top, kWidth, charts[i].height};
        return Rect{chart.x, chart.y, PlotLeft(page, chart) - chart.x, chart.height};
    };
    ASSERT_TRUE(Session::WaitUntil([&] {
        page = session.Capture(*window);
        return TallestLabel(page, strip(0)) > 0 && TallestLabel(page, strip(1)) > 0;
    })) << program.Output();
    int heights[2] = {};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(charts[i].height);
        const int cell = LabelCellPixels(charts[i].height);
        heights[i] = TallestLabel(page, strip(i));
        EXPECT_LE(heights[i], cell);
        EXPECT_GE(heights[i] * 2, cell);
    }
    EXPECT_GT(heights[1], heights[0]);
    if (::testing::Test::HasFailure()) (void)page.SavePpm(session.Temp("labels.ppm"));
}

}  // namespace
}  // namespace systemtest
