// A trend graph's probe under the real pointer: over the probe the pointer becomes the
// west-east sizing arrow (read back through XFixes), and beside it the plain arrow again.
#include <gtest/gtest.h>

#include <algorithm>

#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kGreen = 0x00C000;
constexpr uint32_t kBlue = 0x0000FF;

// The box around the pointer image's pixels that show.
Rect VisibleBox(const Image& cursor) {
    int left = cursor.Width(), top = cursor.Height(), right = -1, bottom = -1;
    for (int y = 0; y < cursor.Height(); ++y)
        for (int x = 0; x < cursor.Width(); ++x)
            if ((cursor.Pixel(x, y) >> 24) != 0) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

bool SameImage(const Image& a, const Image& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
}

TEST(PlotGraphCursor, OverAProbeThePointerBecomesTheSizingArrow) {
    Session session;
    const auto project = session.WriteFile(
        "trend.xml",
        ProjectXml(R"(DefaultForm="Main" Stretch="NONE" Title="Trend")",
                   R"(<OBJ clid="Form" Name="Main" Width="500" Height="300" FillColor="#00C000">)"
                   R"(<OBJ clid="TrendGraph" Name="Trend" Left="20" Top="20" Width="400" Height="200" SpaceX="0" )"
                   R"(SpaceY="0" Fill="T" FillColor="#FFFFFF" GridLineX="F" GridLineY="F" GridLineBound="F" )"
                   R"(ShowScaleX="F" ShowScaleY="F" ShowRangeController="F" ProbeData="F" Probe="SINGLE" )"
                   R"(ProbeColor="#0000FF"/></OBJ>)"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    ASSERT_FALSE(session.CursorImage().Width() == 0) << "no XFixes";
    const Rect form = FindColorArea(session.Capture(*window), kGreen).rect;
    const Rect graph{form.x + 20, form.y + 20, 400, 200};
    ASSERT_TRUE(Session::WaitUntil([&] { return session.Capture(*window).Count(graph, kBlue, 60) > 100; }))
        << program.Output();
    // The probe stands at 5 % of the plot's width.
    const int probe = graph.x + 20;

    session.MoveTo(*window, graph.CenterX(), graph.CenterY());
    Image arrow;
    ASSERT_TRUE(Session::WaitUntil([&] {
        arrow = session.CursorImage();
        return VisibleBox(arrow).width > 0;
    }));
    session.MoveTo(*window, probe + 2, graph.CenterY());
    session.MoveTo(*window, probe + 1, graph.CenterY());
    Image sizing;
    ASSERT_TRUE(Session::WaitUntil([&] {
        sizing = session.CursorImage();
        return !SameImage(sizing, arrow);
    })) << program.Output();
    const Rect box = VisibleBox(sizing);
    EXPECT_GT(box.width, box.height);  // a horizontal double arrow

    session.MoveTo(*window, graph.CenterX(), graph.CenterY() + 10);
    EXPECT_TRUE(Session::WaitUntil([&] { return SameImage(session.CursorImage(), arrow); })) << program.Output();
}

}  // namespace
}  // namespace systemtest
