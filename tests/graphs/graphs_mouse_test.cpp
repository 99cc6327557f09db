// Probes, mouse zoom and the range controller driven through the graph's mouse operations after a
// paint: the probe readout per pen, dragging a probe, the rubber band and its reset, and the
// range controller's edges, each with the events it fires.
#include <gtest/gtest.h>

#include "graphs_test_support.h"

namespace {

using graphs_test::Graph;

constexpr uint32_t kLeft = 1;

// A plot graph over X 0..10 on 200 x 100 pixels with one red pen, painted once.
struct ProbeScene : Graph<CNPPlotGraph> {
    ProbeScene() {
        graph->SetXRange(10, 0);
        AddPen(u"#FF0000");
    }
    void Paint() { Render(); }
    void Drag(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        graph->OnLButtonDown(kLeft, x0, y0);
        graph->OnMouseMove(kLeft, (x0 + x1) / 2, (y0 + y1) / 2);
        graph->OnMouseMove(kLeft, x1, y1);
        graph->OnLButtonUp(0, x1, y1);
    }
};

TEST(GraphProbes, TheReadoutOfTwoProbesCountsValidAndMissingPoints) {
    ProbeScene s;
    s.Set(u"Probe", u"DUAL");
    CNValue no(1.0), xs = graphs_test::Numbers({1, 2, 3, 9}), ys;
    ys.SetArraySize(4);
    ys.SetNumberAt(5, 0);
    ys.SetNumberAt(7, 2);
    ys.SetNumberAt(1, 3);
    ASSERT_EQ(s.Call(u"AddPenData", {&no, &xs, &ys}), "");
    s.Paint();
    s.Events("");
    s.graph->SetProbePos(2, 0.3);
    s.graph->SetProbePos(1, 0.1);
    const std::vector<std::string> events = s.Events("OnProbeChanged");
    ASSERT_EQ(events.size(), 2u);  // once per move, one pen
    // penno, expect1, expect2, nearest1, nearest2, min, max, ave, validcnt, lackcnt
    EXPECT_EQ(events[1], "G.OnProbeChanged(1,5,7,5,7,5,7,6,2,1)");
    s.graph->SetProbePos(2, 0.8);
    s.graph->SetProbePos(1, 0.4);
    const std::vector<std::string> apart = s.Events("OnProbeChanged");
    ASSERT_EQ(apart.size(), 2u);
    EXPECT_TRUE(apart[1].ends_with(",,,,0,0)")) << apart[1];  // no min, max or ave between
}

TEST(GraphProbes, ASingleProbeReportsOnlyItsOwnValues) {
    ProbeScene s;
    s.Set(u"Probe", u"SINGLE");
    s.Feed(1, {0, 10}, {10, 20});
    s.Paint();
    struct Case {
        double ratio;
        const char* event;
    } cases[] = {
        {0.25, "G.OnProbeChanged(1,12.5,,10,,,,,,)"},
        {0.5, "G.OnProbeChanged(1,15,,10,,,,,,)"},  // the left point wins the tie
    };
    for (const Case& c : cases) {
        s.Events("");
        s.graph->SetProbePos(1, c.ratio);
        EXPECT_EQ(s.Events("OnProbeChanged"), (std::vector<std::string>{c.event})) << c.ratio;
    }
    // Beyond the last point only the nearest value is known.
    s.graph->SetXRange(40, 0);
    s.Events("");
    s.Call(u"FireProbeChanged", {});
    EXPECT_EQ(s.Events("OnProbeChanged"), (std::vector<std::string>{"G.OnProbeChanged(1,,,20,,,,,,)"}));
}

TEST(GraphProbes, DraggingAProbeWithTheMouseStopsBeforeTheOther) {
    ProbeScene s;
    s.Set(u"Probe", u"DUAL");
    s.Feed(1, {0, 10}, {0, 100});
    s.Paint();
    const int32_t second = s.graph->GetProbe().probe2Point.x;  // 190
    s.Events("");
    s.Drag(s.graph->GetProbe().probe1Point.x, 50, 199, 50);
    EXPECT_EQ(s.graph->GetProbe().probe1Point.x, second - 1);
    int32_t changing = 0, changed = 0;
    for (const std::string& call : s.engine.TakeCalls()) {
        changing += call.rfind("G.OnProbeChanging(1,", 0) == 0 ? 1 : 0;
        changed += call.rfind("G.OnProbeChanged(", 0) == 0 ? 1 : 0;
    }
    EXPECT_GE(changing, 1);
    // Not while dragging: the release recomputes the readout, once per pen.
    EXPECT_EQ(changed, 1);
}

TEST(GraphZoom, ARubberBandZoomsAndResetRestoresExactly) {
    ProbeScene s;
    s.Set(u"MouseZoom", u"ZOOM_XY");
    s.Paint();
    s.Events("");
    s.Drag(50, 20, 150, 24);  // 4 pixels high: ignored
    EXPECT_FALSE(s.graph->IsMouseZoomActive());
    EXPECT_TRUE(s.Events("OnChangeMouseZoom").empty());
    s.Drag(50, 20, 150, 80);
    ASSERT_TRUE(s.graph->IsMouseZoomActive());
    EXPECT_EQ(s.Events("OnChangeMouseZoom"), (std::vector<std::string>{"G.OnChangeMouseZoom(T)"}));
    EXPECT_DOUBLE_EQ(s.graph->GetXMin(), 2.5);
    EXPECT_DOUBLE_EQ(s.graph->GetXMax(), 7.5);
    const CNPPlotter::CPlotPen& pen = *s.graph->GetPen(1);
    // The band's top (20) reaches 100 % and its bottom (80) 0 %.
    EXPECT_NEAR(pen.displayLow + (pen.displayHigh - pen.displayLow) * 0.2, 0.0, 1e-9);
    EXPECT_NEAR(pen.displayLow + (pen.displayHigh - pen.displayLow) * 0.8, 100.0, 1e-9);
    // A second band while zoomed does nothing.
    s.Drag(60, 30, 120, 70);
    EXPECT_DOUBLE_EQ(s.graph->GetXMin(), 2.5);
    s.Call(u"ResetMouseZoom", {});
    EXPECT_EQ(s.graph->GetXMin(), 0.0);
    EXPECT_EQ(s.graph->GetXMax(), 10.0);
    EXPECT_EQ(pen.displayLow, 0.0);
    EXPECT_EQ(pen.displayHigh, 100.0);
    EXPECT_EQ(s.Events("OnChangeMouseZoom"), (std::vector<std::string>{"G.OnChangeMouseZoom(F)"}));
}

TEST(GraphRangeController, DraggingTheTopEdgeMovesDisplayHighWithinLimits) {
    ProbeScene s;
    s.Set(u"SpaceX", 30.0);
    s.Set(u"ShowRangeController", 1.0);
    s.graph->SelectPen(1);
    s.Paint();
    const platform::Rect r = s.graph->GetRangeControllerRect();
    ASSERT_EQ(r.left, 178);
    ASSERT_EQ(r.top, 0);
    ASSERT_EQ(r.bottom, 100);
    s.Events("");
    s.graph->OnLButtonDown(kLeft, 184, 0);
    s.graph->OnMouseMove(kLeft, 184, 50);
    EXPECT_EQ(s.Events("OnRangeControlerChanging"), (std::vector<std::string>{"G.OnRangeControlerChanging(0,50)"}));
    // It stops 5 % of the plot height above the bottom edge.
    s.graph->OnMouseMove(kLeft, 184, 99);
    EXPECT_EQ(s.graph->GetRangeControllerRect().top, 95);
    s.graph->OnLButtonUp(0, 184, 99);
    EXPECT_DOUBLE_EQ(s.graph->GetPen(1)->displayHigh, 5.0);
}

// The pointer shape follows what lies under it, and the drag under way while the button is held.
TEST(GraphCursor, ShapesOverProbesTheControllerAndWhileZooming) {
    using platform::CursorShape;
    ProbeScene s;
    s.Set(u"SpaceX", 30.0);
    s.Set(u"ShowRangeController", 1.0);
    s.Set(u"Probe", u"SINGLE");
    s.Set(u"MouseZoom", u"ZOOM_XY");
    s.graph->SelectPen(1);
    s.Paint();
    const int32_t probe = s.graph->GetProbe().probe1Point.x;
    const platform::Rect r = s.graph->GetRangeControllerRect();
    const struct Case {
        const char* what;
        int32_t x, y;
        CursorShape shape;
    } hovers[] = {
        {"probe", probe + 3, 50, CursorShape::SizeWestEast},
        {"controller top", r.left + 2, r.top + 2, CursorShape::SizeNorthSouth},
        {"controller bottom", r.left + 2, r.bottom - 3, CursorShape::SizeNorthSouth},
        {"controller body", r.left + 2, (r.top + r.bottom) / 2, CursorShape::SizeAll},
        {"plot", (probe + r.left) / 2, 50, CursorShape::Arrow},
    };
    for (const Case& c : hovers) {
        SCOPED_TRACE(c.what);
        s.graph->OnMouseMove(0, c.x, c.y);
        EXPECT_EQ(s.graph->GetMouseCursor(), c.shape);
    }
    // The rubber band shows the cross until the release.
    const int32_t x0 = (probe + r.left) / 2;
    s.graph->OnLButtonDown(kLeft, x0, 20);
    s.graph->OnMouseMove(kLeft, x0 + 30, 80);
    EXPECT_EQ(s.graph->GetMouseCursor(), CursorShape::Cross);
    s.graph->OnLButtonUp(0, x0 + 30, 80);
    s.graph->OnMouseMove(0, x0 + 30, 80);
    EXPECT_EQ(s.graph->GetMouseCursor(), CursorShape::Arrow);
}

}  // namespace
