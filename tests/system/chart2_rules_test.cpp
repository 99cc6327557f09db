// Chart2 objects of small projects under real input: hovering a totaled pie's slices with the
// tooltip on, a title standing over the grid's fill bands, and a 1-pixel grid line drawn in one
// row of its own colour.
#include <gtest/gtest.h>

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
    const Rect red = FindColorArea(session.Capture(*w.window), kRed, 30).rect;
    const Rect blue = FindColorArea(session.Capture(*w.window), kBlue, 30).rect;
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

}  // namespace
}  // namespace systemtest
