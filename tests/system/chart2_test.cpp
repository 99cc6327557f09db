// The demo's Chart2 page under real mouse input: the columns its script built show in their
// colours, hovering and clicking a column name it in the page title, and a click on a legend
// item names the series and hides its columns.
#include <gtest/gtest.h>

#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kHeaderBlue = 0x4285F4;
constexpr uint32_t kFlowRed = 0xE03030, kReturnBlue = 0x3050E0;
constexpr int kTolerance = 40;

struct Point {
    int x = 0, y = 0;
};

// The lowest pixel of the colour in the leftmost pixel column of the area that has one, a few
// pixels up; nullopt when the area has none.
std::optional<Point> LeftmostBottom(const Image& image, const Rect& area, uint32_t rgb) {
    for (int x = area.x; x < area.Right(); ++x)
        for (int y = area.Bottom() - 1; y >= area.y; --y)
            if (image.Near(x, y, rgb, kTolerance)) return Point{x + 3, y - 3};
    return std::nullopt;
}

// A pixel of the colour in the rightmost pixel column of the area that has one, a few pixels in.
std::optional<Point> RightmostOf(const Image& image, const Rect& area, uint32_t rgb) {
    for (int x = area.Right() - 1; x >= area.x; --x)
        for (int y = area.y; y < area.Bottom(); ++y)
            if (image.Near(x, y, rgb, kTolerance)) return Point{x - 3, y + 3};
    return std::nullopt;
}

TEST(Chart2Page, HoverAndClickNameAColumnAndALegendClickHidesTheSeries) {
    Session session;
    Program& program = session.Start({(Session::SourceDir() / "examples/demo/demo.xml").string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForTitle(session, *window, "Trellane demo - Start")) << program.Output();
    ASSERT_TRUE(WaitForColor(session, *window, kHeaderBlue, 60s, 5000));
    const Rect header = FindColorArea(session.Capture(*window), kHeaderBlue).rect;
    // The navigation form starts below the header; the pages right of it (see examples/README.md).
    session.Click(*window, header.x + 147, header.y + 54 + 827);  // "Chart2"
    ASSERT_TRUE(WaitForTitle(session, *window, "Trellane demo - Chart2")) << TitleOf(session, *window);
    const Rect chart{header.x + 204 + 40, header.y + 54 + 60, 620, 400};

    ASSERT_TRUE(Session::WaitUntil([&] {
        const Image page = session.Capture(*window);
        return page.Count(chart, kFlowRed, kTolerance) > 500 && page.Count(chart, kReturnBlue, kTolerance) > 500;
    })) << program.Output();
    const Image shown = session.Capture(*window);
    const auto flowEarly = LeftmostBottom(shown, chart, kFlowRed);
    const auto returnEarly = LeftmostBottom(shown, chart, kReturnBlue);
    const auto returnLegend = RightmostOf(shown, chart, kReturnBlue);
    ASSERT_TRUE(flowEarly && returnEarly && returnLegend);
    ASSERT_LT(flowEarly->x, returnEarly->x);  // the Flow column stands left of the Return one

    session.MoveTo(*window, returnEarly->x, returnEarly->y);
    EXPECT_TRUE(WaitForTitle(session, *window, "Trellane demo - Chart2 - over Return Early"))
        << TitleOf(session, *window);
    session.Click(*window, flowEarly->x, flowEarly->y);
    EXPECT_TRUE(WaitForTitle(session, *window, "Trellane demo - Chart2 - clicked Flow Early 40"))
        << TitleOf(session, *window);

    session.Click(*window, returnLegend->x, returnLegend->y);
    EXPECT_TRUE(WaitForTitle(session, *window, "Trellane demo - Chart2 - legend Return")) << TitleOf(session, *window);
    // The Return columns are gone from the plot (left of the legend); Flow's stay.
    session.MoveTo(*window, header.x + 10, header.y + 10);
    const Rect plot{chart.x, chart.y, returnLegend->x - chart.x - 40, chart.height};
    EXPECT_TRUE(Session::WaitUntil([&] { return session.Capture(*window).Count(plot, kReturnBlue, kTolerance) == 0; }))
        << session.Capture(*window).Count(plot, kReturnBlue, kTolerance);
    EXPECT_GT(session.Capture(*window).Count(plot, kFlowRed, kTolerance), 500);
}

}  // namespace
}  // namespace systemtest
