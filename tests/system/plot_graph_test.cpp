// A plot graph fed points by its script under real mouse input: the pen rises across the plot
// in its colour, a rubber band drawn with the mouse zooms into its part of the X range, and a
// drag on the range controller's top edge moves the selected pen's display high.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kGreen = 0x00C000;
constexpr uint32_t kRed = 0xFF0000;

// X 0 to 100, the pen's points on the diagonal from (0, 0) to (100, 100).
const char* const kPlotScript = R"(event OnInitialize() {
 SetXRange(0, 100);
 AddPen("Level", "", "#FF0000", "analog", "periodic", 0, 100, 0, 100);
 SelectPen(1);
 var xs[11]; var ys[11];
 for (var i = 0; i <= 10; i++) { xs[i] = 10 * i; ys[i] = 10 * i; }
 AddPenData(1, xs, ys);
}
event OnChangeMouseZoom(state) {
 var l = 0; var r = 0;
 GetPlotRangeX(l, r);
 root.Title = "zoom " + ::CStr(state) + " " + ::CStr(l) + " " + ::CStr(r);
 root.UpdateTitle();
}
event OnRangeControlerChanging(low, high) {
 root.Title = "range " + ::CStr(low) + " " + ::CStr(high);
 root.UpdateTitle();
})";

struct PlotWindow {
    Session session;
    Program* program = nullptr;
    std::optional<WindowInfo> window;
    Rect graph;

    bool Open(const std::string& attributes) {
        const auto project = session.WriteFile(
            "plot.xml",
            ProjectXml(R"(DefaultForm="Main" Stretch="NONE" Title="Plot")",
                       R"(<OBJ clid="Form" Name="Main" Width="500" Height="300" FillColor="#00C000">)"
                       R"(<OBJ clid="PlotGraph" Name="Plot" Left="20" Top="20" Width="400" Height="200" SpaceY="0" )"
                       R"(Fill="T" FillColor="#FFFFFF" GridLineX="F" GridLineY="F" GridLineBound="F" ShowScaleX="F" )"
                       R"(ShowScaleY="F" Probe="NONE" ProbeData="F" )" +
                           attributes + R"( Event=")" + XmlAttribute(kPlotScript) + R"("/></OBJ>)"));
        program = &session.Start({project.string()});
        window = WaitForMainWindow(session, *program);
        if (!window || !WaitForColor(session, *window, kGreen)) return false;
        const Rect form = FindColorArea(session.Capture(*window), kGreen).rect;
        graph = {form.x + 20, form.y + 20, 400, 200};
        return Session::WaitUntil([&] { return session.Capture(*window).Count(graph, kRed, 60) > 150; });
    }
};

TEST(PlotGraph, ThePenRisesAndARubberBandZoomsIntoItsRange) {
    PlotWindow w;
    ASSERT_TRUE(w.Open(R"(SpaceX="0" ShowRangeController="F" MouseZoom="ZOOM_XY")")) << w.program->Output();
    const Image shown = w.session.Capture(*w.window);
    const Rect& g = w.graph;
    // Lower left to upper right.
    EXPECT_GT(shown.Count({g.x, g.y + 100, 200, 100}, kRed, 60), 50);
    EXPECT_GT(shown.Count({g.x + 200, g.y, 200, 100}, kRed, 60), 50);
    EXPECT_EQ(shown.Count({g.x, g.y, 150, 70}, kRed, 60), 0);

    // A band from a quarter to three quarters of the width.
    w.session.Drag(*w.window, g.x + 100, g.y + 40, g.x + 300, g.y + 160);
    ASSERT_TRUE(Session::WaitUntil([&] { return TitleOf(w.session, *w.window).rfind("zoom T ", 0) == 0; }))
        << TitleOf(w.session, *w.window) << w.program->Output();
    double left = 0, right = 0;
    ASSERT_EQ(std::sscanf(TitleOf(w.session, *w.window).c_str(), "zoom T %lf %lf", &left, &right), 2);
    EXPECT_NEAR(left, 25, 1.5);
    EXPECT_NEAR(right, 75, 1.5);
    // The zoomed pen crosses the plot from corner to corner again.
    EXPECT_TRUE(Session::WaitUntil([&] {
        const Image zoomed = w.session.Capture(*w.window);
        return zoomed.Count({g.x, g.y + 140, 60, 60}, kRed, 60) > 5 &&
               zoomed.Count({g.x + 340, g.y, 60, 60}, kRed, 60) > 5;
    })) << w.program->Output();
}

TEST(PlotGraph, DraggingTheRangeControllersTopEdgeMovesTheDisplayHigh) {
    PlotWindow w;
    ASSERT_TRUE(w.Open(R"(SpaceX="30" ShowRangeController="T" MouseZoom="NONE")")) << w.program->Output();
    const Image shown = w.session.Capture(*w.window);
    const Rect& g = w.graph;
    // The controller stands right of the plot in the pen's colour, from top to bottom.
    const Rect strip{g.x + 371, g.y, 29, 200};
    int x = -1;
    for (int cx = strip.x; cx < strip.Right() && x < 0; ++cx)
        if (shown.Near(cx, g.y + 100, kRed, 60)) x = cx;
    ASSERT_GE(x, 0) << w.program->Output();
    w.session.Drag(*w.window, x + 3, g.y + 1, x + 3, g.y + 100);
    ASSERT_TRUE(Session::WaitUntil([&] { return TitleOf(w.session, *w.window).rfind("range 0 ", 0) == 0; }))
        << TitleOf(w.session, *w.window) << w.program->Output();
    double low = -1, high = -1;
    ASSERT_EQ(std::sscanf(TitleOf(w.session, *w.window).c_str(), "range %lf %lf", &low, &high), 2);
    EXPECT_NEAR(high, 50, 2);
}

}  // namespace
}  // namespace systemtest
