// A trend graph on a running form: its script builds a pen and feeds it timed points with one
// missing value, the pen shows in its colour, the operator drags the first probe with the mouse,
// and "OnProbeChanged" writes the statistics between the probes into the window title.
#include <gtest/gtest.h>

#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kGreen = 0x00C000;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;

// Points 2, 12, ... 92 seconds after now with the values 2 ... 92, and a missing value (-1) at
// 47 s; the plot shows 100 seconds.
const char* const kTrendScript = R"(event OnInitialize() {
 var xs[11]; var ys[11]; var k = 0;
 for (var i = 0; i < 10; i++) {
  if (i == 5) { xs[k] = "#NOW+47S#"; ys[k] = -1; k++; }
  xs[k] = "#NOW+" + ::CStr(2 + 10 * i) + "S#"; ys[k] = 2 + 10 * i; k++;
 }
 SetTimeRangeX("#NOW#", "#NOW+100S#");
 AddPen("Level", "", "#FF0000", "analog", "periodic", 0, 100, 0, 100);
 AddPenData(1, xs, ys);
}
event OnProbeChanged(penno, expect1, expect2, nearest1, nearest2, min, max, ave, validcnt, lackcnt) {
 root.Title = "valid=" + ::CStr(validcnt) + " lack=" + ::CStr(lackcnt) + " min=" + ::CStr(min) + " max=" + ::CStr(max) + " ave=" + ::CStr(ave);
 root.UpdateTitle();
})";

TEST(Graphs, DraggingAProbeOfATrendGraphReportsTheStatisticsBetweenTheProbes) {
    Session session;
    const auto project = session.WriteFile(
        "trend.xml",
        ProjectXml(R"(DefaultForm="Main" Stretch="NONE" Title="Trend")",
                   R"(<OBJ clid="Form" Name="Main" Width="500" Height="300" FillColor="#00C000">)"
                   R"(<OBJ clid="TrendGraph" Name="Trend" Left="20" Top="20" Width="400" Height="200" SpaceX="0" )"
                   R"(SpaceY="0" Fill="T" FillColor="#FFFFFF" GridLineX="F" GridLineY="F" GridLineBound="F" )"
                   R"(ShowScaleX="F" ShowScaleY="F" ShowRangeController="F" ProbeData="F" Probe="DUAL" )"
                   R"(ProbeColor="#0000FF" AutoDeleteMode="NONE" ValueForLackType="NUM" ValueForLack="-1" Event=")" +
                       XmlAttribute(kTrendScript) + R"("/></OBJ>)"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    const Rect form = FindColorArea(session.Capture(*window), kGreen).rect;
    const Rect graph{form.x + 20, form.y + 20, 400, 200};

    // The pen runs from the lower left to the upper right in red; the probes stand in blue at 5 %
    // and 95 % of the width.
    ASSERT_TRUE(Session::WaitUntil([&] { return session.Capture(*window).Count(graph, kRed, 60) > 200; }))
        << program.Output();
    const Image shown = session.Capture(*window);
    EXPECT_GT(shown.Count({graph.x, graph.y + 100, 200, 100}, kRed, 60), 50);  // lower left half
    EXPECT_GT(shown.Count({graph.x + 200, graph.y, 200, 100}, kRed, 60), 50);  // upper right half
    const int probe1 = graph.x + 20;
    EXPECT_GT(shown.Count({probe1 - 1, graph.y + 20, 3, 160}, kBlue, 60), 100);
    EXPECT_GT(shown.Count({graph.x + 380 - 1, graph.y + 20, 3, 160}, kBlue, 60), 100);

    // From 5 % to 30 % of the width: between about 30 s and 96 s lie 32 ... 92 and the gap.
    session.Drag(*window, probe1, graph.CenterY(), graph.x + 120, graph.CenterY());
    EXPECT_TRUE(WaitForTitle(session, *window, "valid=7 lack=1 min=32 max=92 ave=62")) << program.Output();
    const Image moved = session.Capture(*window);
    EXPECT_GT(moved.Count({graph.x + 120 - 1, graph.y + 20, 3, 160}, kBlue, 60), 100);
    EXPECT_EQ(moved.Count({probe1 - 1, graph.y + 20, 3, 160}, kBlue, 10), 0);
}

}  // namespace
}  // namespace systemtest
