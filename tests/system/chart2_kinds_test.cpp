// Chart2 objects of small projects built by their scripts: line, area and stacked column series
// where their values put them, bubbles growing with Z, a doughnut whose slice shows the tooltip box under the pointer
// around its empty hole, and "TakeImageFile" writing the chart as a picture file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kFormGreen = 0x00C000;
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kWhite = 0xFFFFFF;
constexpr int kTolerance = 40;

std::string ChartProject(const std::string& attributes, const std::string& script) {
    return ProjectXml(R"(DefaultForm="Main" Stretch="NONE" Title="Chart")",
                      R"(<OBJ clid="Form" Name="Main" Width="500" Height="360" FillColor="#00C000">)"
                      R"(<OBJ clid="Chart2" Name="Chart" Left="20" Top="20" Width="400" Height="300" Fill="T" )"
                      R"(FillColor="#FFFFFF" Border="F" LegendPos="NONE" TitlePos="NONE" ShowValue="F" )"
                      R"(GridXLine="NONE" GridYLine="NONE" )" +
                          attributes + R"( Event=")" + XmlAttribute(script) + R"("/></OBJ>)");
}

// The script's series, each its properties ("Name:x;DataColor:#FF0000") and values, over the
// labels a to e on a value axis fixed from 0 to 100.
std::string SeriesScript(const std::vector<std::pair<std::string, std::vector<int>>>& series,
                         const std::string& extra = "") {
    std::string s =
        "event OnInitialize() {\n var labels[5]; labels[0] = \"a\"; labels[1] = \"b\"; labels[2] = \"c\";"
        " labels[3] = \"d\"; labels[4] = \"e\";\n SetLabel(labels);\n"
        " SetAxisProperty(\"L1\", \"AdjustMin\", \"F\"); SetAxisProperty(\"L1\", \"AdjustMax\", \"F\");\n"
        " SetAxisProperty(\"L1\", \"DefaultMin\", 0); SetAxisProperty(\"L1\", \"DefaultMax\", 100);\n";
    int n = 0;
    for (const auto& [props, values] : series) {
        // Each series its own variables: "p<n>" the property texts, "ys<n>" the values.
        std::vector<std::string> items;
        for (size_t at = 0; at <= props.size();) {
            const size_t end = std::min(props.find(';', at), props.size());
            items.push_back(props.substr(at, end - at));
            at = end + 1;
        }
        const std::string p = "p" + std::to_string(n), ys = "ys" + std::to_string(n++);
        s += " var " + p + "[" + std::to_string(items.size()) + "];";
        for (size_t i = 0; i < items.size(); ++i) s += " " + p + "[" + std::to_string(i) + "] = \"" + items[i] + "\";";
        s += "\n var " + ys + "[" + std::to_string(values.size()) + "];";
        for (size_t i = 0; i < values.size(); ++i)
            s += " " + ys + "[" + std::to_string(i) + "] = " + std::to_string(values[i]) + ";";
        s += "\n AddData(" + p + ", " + ys + ");\n";
    }
    return s + extra + "}";
}

struct ChartWindow {
    Session session;
    Program* program = nullptr;
    std::optional<WindowInfo> window;
    Rect chart;

    bool Open(const std::string& project) {
        program = &session.Start({session.WriteFile("chart.xml", project).string()});
        window = WaitForMainWindow(session, *program);
        if (!window || !WaitForColor(session, *window, kFormGreen)) return false;
        const Rect form = FindColorArea(session.Capture(*window), kFormGreen).rect;
        chart = {form.x + 20, form.y + 20, 400, 300};
        return true;
    }
    Image WaitFor(uint32_t rgb, int pixels) {
        Image page;
        Session::WaitUntil([&] {
            page = session.Capture(*window);
            return page.Count(chart, rgb, kTolerance) > pixels;
        });
        return page;
    }
};

// The rows of the pixel column x within the area that are near the colour: first and last.
std::pair<int, int> RunIn(const Image& page, const Rect& area, int x, uint32_t rgb) {
    int top = -1, bottom = -1;
    for (int y = area.y; y < area.Bottom(); ++y)
        if (page.Near(x, y, rgb, kTolerance)) {
            if (top < 0) top = y;
            bottom = y;
        }
    return {top, bottom};
}

Rect BoundsIn(const Image& image, const Rect& area, uint32_t rgb) {
    int left = area.Right(), top = area.Bottom(), right = area.x - 1, bottom = area.y - 1;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            if (image.Near(x, y, rgb, kTolerance)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < left) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

TEST(Chart2Kinds, ALineRisesAndFallsThroughItsValues) {
    ChartWindow w;
    ASSERT_TRUE(w.Open(ChartProject(
        "", SeriesScript({{"Name:Level;DataColor:#FF0000;RenderType:LINE;LineWidth:3", {10, 50, 90, 50, 10}}}))))
        << w.program->Output();
    const Image page = w.WaitFor(kRed, 300);
    const Rect line = BoundsIn(page, w.chart, kRed);
    ASSERT_GT(line.width, 200) << w.program->Output();
    // Highest in the middle, low at both ends; a line, not a filled area.
    const auto middle = RunIn(page, w.chart, line.CenterX(), kRed);
    const auto left = RunIn(page, w.chart, line.x + 2, kRed);
    EXPECT_LT(middle.first, line.y + 8);
    EXPECT_GT(left.first, line.Bottom() - 12);
    EXPECT_LT(page.Count(w.chart, kRed, kTolerance), line.width * 12);
}

TEST(Chart2Kinds, AnAreaIsFilledDownToTheAxisAndStackedColumnsStandOnEachOther) {
    {
        ChartWindow w;
        ASSERT_TRUE(w.Open(
            ChartProject("", SeriesScript({{"Name:Level;DataColor:#FF0000;RenderType:AREA", {50, 50, 50, 50, 50}}}))))
            << w.program->Output();
        // Areas are filled half transparent by default: red over white.
        constexpr uint32_t kLightRed = 0xFF8080;
        const Image page = w.WaitFor(kLightRed, 5000);
        const Rect area = BoundsIn(page, w.chart, kLightRed);
        // Filled solid from the value 50 down to 0: the plot's lower half.
        const auto run = RunIn(page, w.chart, area.CenterX(), kLightRed);
        EXPECT_EQ(run.second - run.first + 1, area.height);
        EXPECT_GT(area.height, 80);
        EXPECT_GT(area.width, 250);
        EXPECT_EQ(page.Count({area.x, w.chart.y, area.width, area.y - w.chart.y - 2}, kLightRed, kTolerance), 0);
    }
    {
        ChartWindow w;
        ASSERT_TRUE(w.Open(
            ChartProject(R"(StackedColumn="STACK")",
                         SeriesScript({{"Name:First;DataColor:#FF0000;RenderType:COLUMN", {40, 40, 40, 40, 40}},
                                       {"Name:Second;DataColor:#0000FF;RenderType:COLUMN", {30, 30, 30, 30, 30}}}))))
            << w.program->Output();
        const Image page = w.WaitFor(kBlue, 2000);
        const Rect red = BoundsIn(page, w.chart, kRed);
        ASSERT_GT(red.width, 0) << w.program->Output();
        // In the first column the blue block stands right on top of the red one, 3 : 4 high.
        const int x = red.x + 4;
        const auto first = RunIn(page, w.chart, x, kRed), second = RunIn(page, w.chart, x, kBlue);
        ASSERT_GE(second.first, 0);
        EXPECT_LE(std::abs(second.second + 1 - first.first), 2);
        const double ratio = static_cast<double>(second.second - second.first + 1) / (first.second - first.first + 1);
        EXPECT_NEAR(ratio, 0.75, 0.08);
    }
}

// Bubbles of an XYZ series grow with Z: filled half transparent, each wider than the one before.
TEST(Chart2Kinds, BubblesGrowWithTheirZ) {
    ChartWindow w;
    const std::string script = R"(event OnInitialize() {
 SetAxisProperty("B1", "AdjustMin", "F"); SetAxisProperty("B1", "AdjustMax", "F");
 SetAxisProperty("B1", "DefaultMin", 0); SetAxisProperty("B1", "DefaultMax", 100);
 SetAxisProperty("L1", "AdjustMin", "F"); SetAxisProperty("L1", "AdjustMax", "F");
 SetAxisProperty("L1", "DefaultMin", 0); SetAxisProperty("L1", "DefaultMax", 100);
 var p[11]; p[0] = "Name:Bubbles"; p[1] = "DataColor:#FF0000"; p[2] = "RenderType:LINE"; p[3] = "ShowBubble:T";
 p[4] = "AnchorType:CIRCLE"; p[5] = "LineType:NONE"; p[6] = "AnchorFill:T"; p[7] = "BubbleMinSize:16";
 p[8] = "BubbleMaxSize:64"; p[9] = "BubbleMinValue:0"; p[10] = "BubbleMaxValue:10";
 var xs[3]; xs[0] = 20; xs[1] = 50; xs[2] = 80;
 var ys[3]; ys[0] = 50; ys[1] = 50; ys[2] = 50;
 var zs[3]; zs[0] = 1; zs[1] = 5; zs[2] = 9;
 AddXYZData(p, xs, ys, zs);
})";
    ASSERT_TRUE(w.Open(ChartProject("", script))) << w.program->Output();
    constexpr uint32_t kLightRed = 0xFF8080;
    const Image page = w.WaitFor(kLightRed, 500);
    const Rect all = BoundsIn(page, w.chart, kLightRed);
    ASSERT_GT(all.width, 100) << w.program->Output();
    // The bubbles' widths along the row through their centres, left to right: fill and outline,
    // any pixel leaning to red.
    auto reddish = [&](int x, int y) {
        const uint32_t c = page.Pixel(x, y) & 0xFFFFFF;
        return (c >> 16) > 200 && ((c >> 8) & 0xFF) < 200 && (c & 0xFF) < 200;
    };
    std::vector<int> widths;
    int run = 0;
    for (int x = all.x - 2; x <= all.Right() + 2; ++x) {
        if (x < all.Right() + 2 && reddish(x, all.CenterY())) {
            ++run;
        } else if (run > 0) {
            widths.push_back(run);
            run = 0;
        }
    }
    ASSERT_EQ(widths.size(), 3u) << w.program->Output();
    EXPECT_LT(widths[0], widths[1]);
    EXPECT_LT(widths[1], widths[2]);
    EXPECT_GT(widths[2], 2 * widths[0]);
}

TEST(Chart2Kinds, ADoughnutSliceShowsTheTooltipBoxAroundAnEmptyHole) {
    ChartWindow w;
    const std::string script = R"(event OnInitialize() {
 var labels[2]; labels[0] = "a"; labels[1] = "b";
 SetLabel(labels);
 var props[1]; props[0] = "Name:Share";
 var ys[2]; ys[0] = 50; ys[1] = 50;
 AddData(props, ys);
})";
    ASSERT_TRUE(w.Open(ChartProject(R"(ChartType="PIE" DoughnutRatio="0.5" Palette="#FF0000,#0000FF" ShowTooltip="T" )"
                                    R"(TooltipFillColor="#FFFF00")",
                                    script)))
        << w.program->Output();
    const Image page = w.WaitFor(kRed, 2000);
    const Rect red = BoundsIn(page, w.chart, kRed), blue = BoundsIn(page, w.chart, kBlue);
    ASSERT_GT(red.width, 20) << w.program->Output();
    // Two half rings, red on the right; the middle between them is the hole.
    EXPECT_GT(red.x, blue.x);
    const int cx = (blue.x + red.Right()) / 2, cy = red.CenterY();
    EXPECT_TRUE(page.Near(cx, cy, kWhite, 8)) << std::hex << page.Pixel(cx, cy);
    // Over the red ring's outer band, the yellow tooltip box shows beside the pointer.
    const int px = red.Right() - 8, py = cy;
    ASSERT_TRUE(page.Near(px, py, kRed, kTolerance));
    w.session.MoveTo(*w.window, px, py);
    EXPECT_TRUE(Session::WaitUntil([&] {
        // Left of the pointer when the box would pass the chart's right edge.
        return w.session.Capture(*w.window).Count({px - 160, py, 320, 60}, 0xFFFF00, 20) > 50;
    })) << w.program->Output();
}

TEST(Chart2Kinds, TakeImageFileWritesTheChartAsABitmapOfTheAskedSize) {
    ChartWindow w;
    const std::string file = w.session.Temp("chart.bmp").string();
    ASSERT_TRUE(
        w.Open(ChartProject("", SeriesScript({{"Name:Level;DataColor:#FF0000;RenderType:COLUMN", {50, 60, 70, 80, 90}}},
                                             " TakeImageFile(\"" + file +
                                                 "\", \"bmp\", 200, 150);\n root.Title = \"taken\";\n"
                                                 " root.UpdateTitle();\n"))))
        << w.program->Output();
    ASSERT_TRUE(WaitForTitle(w.session, *w.window, "taken")) << w.program->Output();
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 54u) << w.program->Output();
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    auto le32 = [&](size_t at) {
        return static_cast<int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
    };
    EXPECT_EQ(le32(18), 200);
    EXPECT_EQ(std::abs(le32(22)), 150);
    // The red columns are in the picture: pixels stored blue, green, red.
    const int bits = bytes[28];
    const size_t step = bits == 32 ? 4 : 3;
    int red = 0;
    for (size_t i = static_cast<size_t>(le32(10)); i + 2 < bytes.size(); i += step)
        red += bytes[i] < 60 && bytes[i + 1] < 60 && bytes[i + 2] > 200 ? 1 : 0;
    EXPECT_GT(red, 500);
}

}  // namespace
}  // namespace systemtest
