// Chart2 objects of small projects under real input: hovering a totaled pie's slices with the
// tooltip on, a title standing over the grid's fill bands, and a 1-pixel grid line drawn in one
// row of its own colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kFormGreen = 0x00C000;
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

// A form of 500 x 360 in the form colour holding one chart of 400 x 300 at (20, 20).
std::string ChartProject(const std::string& chartAttributes, const std::string& script) {
    return ProjectXml(R"(DefaultForm="Main" Stretch="NONE" Title="Chart")",
                      R"(<OBJ clid="Form" Name="Main" Width="500" Height="360" FillColor="#00C000">)"
                      R"(<OBJ clid="Chart2" Name="Chart" Left="20" Top="20" Width="400" Height="300" Fill="T" )"
                      R"(FillColor="#FFFFFF" Border="F" )" +
                          chartAttributes + R"( Event=")" + XmlAttribute(script) + R"("/></OBJ>)");
}

// The bounds of the area's pixels near the colour; an empty rectangle when there is none.
Rect BoundsIn(const Image& image, const Rect& area, uint32_t rgb, int tolerance) {
    int left = area.Right(), top = area.Bottom(), right = area.x - 1, bottom = area.y - 1;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            if (image.Near(x, y, rgb, tolerance)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < left) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

struct ChartWindow {
    Session session;
    Program* program = nullptr;
    std::optional<WindowInfo> window;
    Rect chart;

    // Starts the program on the project and waits until the form shows.
    bool Open(const std::string& project) {
        program = &session.Start({session.WriteFile("chart.xml", project).string()});
        window = WaitForMainWindow(session, *program);
        if (!window || !WaitForColor(session, *window, kFormGreen)) return false;
        const Rect form = FindColorArea(session.Capture(*window), kFormGreen).rect;
        chart = {form.x + 20, form.y + 20, 400, 300};
        return true;
    }
};

// Two series, category totals 40 + 10 (a, red) and 10 + 40 (b, blue): two half discs, a on the
// right (clockwise from twelve o'clock), b on the left.
const char* const kTotaledPieScript = R"(event OnInitialize() {
 var labels[2]; labels[0] = "a"; labels[1] = "b";
 SetLabel(labels);
 var props[1]; props[0] = "Name:First";
 var ys[2]; ys[0] = 40; ys[1] = 10;
 AddData(props, ys);
 props[0] = "Name:Second"; ys[0] = 10; ys[1] = 40;
 AddData(props, ys);
}
event OnMouseHoverChartValue(tooltipText, dataIndex, dataName, label, valueIndex, x, y, z, py) {
 root.Title = "over [" + label + "] " + ::CStr(dataIndex) + " [" + dataName + "] " + ::CStr(y);
 root.UpdateTitle();
})";

TEST(Chart2Rules, HoveringATotaledPieSliceShowsItsTooltipAndNamesTheCategory) {
    ChartWindow w;
    ASSERT_TRUE(w.Open(ChartProject(R"(ChartType="PIE" TotaledPie="T" StackedPie="F" ShowValue="F" LegendPos="NONE" )"
                                    R"(TitlePos="NONE" Palette="#FF0000,#0000FF" ShowTooltip="T")",
                                    kTotaledPieScript)))
        << w.program->Output();
    Session& session = w.session;
    ASSERT_TRUE(Session::WaitUntil([&] { return session.Capture(*w.window).Count(w.chart, kRed, 30) > 2000; }))
        << w.program->Output();
    const Rect red = BoundsIn(session.Capture(*w.window), w.chart, kRed, 30);
    const Rect blue = BoundsIn(session.Capture(*w.window), w.chart, kBlue, 30);
    EXPECT_GT(red.x, blue.x);

    const Image before = session.Capture(*w.window);
    session.MoveTo(*w.window, red.CenterX(), red.CenterY());
    EXPECT_TRUE(WaitForTitle(session, *w.window, "over [a] -1 [] 50")) << w.program->Output();
    // The tooltip box is painted beside the pointer, over the slice.
    EXPECT_TRUE(WaitForChange(session, *w.window, {red.CenterX() + 10, red.CenterY() + 10, 60, 30}, before))
        << w.program->Output();
    session.MoveTo(*w.window, blue.CenterX(), blue.CenterY());
    EXPECT_TRUE(WaitForTitle(session, *w.window, "over [b] -1 [] 50")) << w.program->Output();
    EXPECT_TRUE(w.program->Running()) << w.program->Output();
}

const char* const kColumnsScript = R"(event OnInitialize() {
 var labels[3]; labels[0] = "a"; labels[1] = "b"; labels[2] = "c";
 SetLabel(labels);
 var props[2]; props[0] = "Name:Level"; props[1] = "DataColor:#0000FF";
 var ys[3]; ys[0] = 20; ys[1] = 30; ys[2] = 10;
 AddData(props, ys);
})";

TEST(Chart2Rules, ATitleOverThePlotStaysVisibleOverTheGridBands) {
    constexpr uint32_t kBand = 0xC0C0C0;
    ChartWindow w;
    ASSERT_TRUE(
        w.Open(ChartProject(R"(LegendPos="NONE" ShowValue="F" TitlePos="CNTERTOP" TitleOverlapChart="T" )"
                            R"(Title="OVERLAPPING TITLE" TitleColor="#FF0000" SubTitle="" GridXFill="T" )"
                            R"(GridXFillColor1="#C0C0C0" GridXFillColor2="#C0C0C0" GridXFillAlpha="1" )"
                            R"(GridYFill="T" GridYFillColor1="#C0C0C0" GridYFillColor2="#C0C0C0" GridYFillAlpha="1")",
                            kColumnsScript)))
        << w.program->Output();
    Session& session = w.session;
    ASSERT_TRUE(Session::WaitUntil([&] { return session.Capture(*w.window).Count(w.chart, kBand, 8) > 5000; }))
        << w.program->Output();
    const Image page = session.Capture(*w.window);
    const Rect bands = BoundsIn(page, w.chart, kBand, 8);
    // The title's letters stand in red on the bands' top rows.
    const Rect top{bands.x, bands.y, bands.width, 30};
    EXPECT_GT(page.Count(top, kRed, 60), 30) << w.program->Output();
    if (::testing::Test::HasFailure()) (void)page.SavePpm(session.Temp("title.ppm"));
}

TEST(Chart2Rules, AOnePixelGridLineCoversOneRowInItsOwnColour) {
    constexpr uint32_t kLine = 0xD0D0D0, kWhite = 0xFFFFFF;
    ChartWindow w;
    ASSERT_TRUE(
        w.Open(ChartProject(R"(LegendPos="NONE" ShowValue="F" TitlePos="NONE" GridXLine="ALL" )"
                            R"(GridXLineColor="#D0D0D0" GridXLineWidth="1" GridXLineStyle="SOLID" GridYLine="NONE")",
                            kColumnsScript)))
        << w.program->Output();
    Session& session = w.session;
    ASSERT_TRUE(Session::WaitUntil([&] { return session.Capture(*w.window).Count(w.chart, kLine, 0) > 300; }))
        << w.program->Output();
    const Image page = session.Capture(*w.window);
    const Rect lines = BoundsIn(page, w.chart, kLine, 0);
    // Right of the last column every row of the plot is white or one grid line's single row.
    const int x = lines.Right() - 3;
    int rows = 0;
    for (int y = lines.y; y < lines.Bottom(); ++y) {
        const uint32_t c = page.Pixel(x, y) & 0xFFFFFF;
        if (c == kWhite) continue;
        EXPECT_EQ(c, kLine) << "row " << y;
        if (c != kLine) continue;
        ++rows;
        // The plot's top line may stand on the chart's first row.
        if (y > w.chart.y) {
            EXPECT_EQ(page.Pixel(x, y - 1) & 0xFFFFFF, kWhite) << "row " << y - 1;
        }
        EXPECT_EQ(page.Pixel(x, y + 1) & 0xFFFFFF, kWhite) << "row " << y + 1;
    }
    EXPECT_GE(rows, 3);
    if (::testing::Test::HasFailure()) (void)page.SavePpm(session.Temp("grid.ppm"));
}

}  // namespace
}  // namespace systemtest
