// The demo's two pie charts on the Chart2 page: the flat pie's slices stand where their shares
// say, from three o'clock counter-clockwise, and the 3D pie shows its side wall below the front.
#include <gtest/gtest.h>

#include <optional>

#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kHeaderBlue = 0x4285F4;
// Shares 50, 30 and 20: the upper half, then the lower left and the lower right.
constexpr uint32_t kFirst = 0xC02080, kSecond = 0x20A0A0, kThird = 0xE0A020;
constexpr int kTolerance = 12;

// The bounds of the pixels near any of the colours; nullopt when there is none.
std::optional<Rect> BoundsOf(const Image& image, const Rect& area, std::initializer_list<uint32_t> colours) {
    int left = area.Right(), top = area.Bottom(), right = area.x - 1, bottom = area.y - 1;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            for (uint32_t c : colours)
                if (image.Near(x, y, c, kTolerance)) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
    if (right < left) return std::nullopt;
    return Rect{left, top, right - left + 1, bottom - top + 1};
}

TEST(ChartPies, TheFlatPieAndThe3DPieDrawTheirSlicesWhereTheSharesSay) {
    Session session;
    Program& program = session.Start({(Session::SourceDir() / "examples/demo/demo.xml").string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForTitle(session, *window, "Trellane demo - Start")) << program.Output();
    ASSERT_TRUE(WaitForColor(session, *window, kHeaderBlue, 60s, 5000));
    const Rect header = FindColorArea(session.Capture(*window), kHeaderBlue).rect;
    session.Click(*window, header.x + 147, header.y + 54 + 827);  // "Chart2"
    ASSERT_TRUE(WaitForTitle(session, *window, "Trellane demo - Chart2")) << TitleOf(session, *window);
    const Rect flat{header.x + 204 + 40, header.y + 54 + 596, 300, 220};
    const Rect spatial{header.x + 204 + 360, header.y + 54 + 596, 300, 220};
    ASSERT_TRUE(Session::WaitUntil([&] {
        const Image page = session.Capture(*window);
        return page.Count(flat, kThird, kTolerance) > 200 && page.Count(spatial, kThird, kTolerance) > 200;
    })) << program.Output();
    const Image page = session.Capture(*window);

    // The flat pie, seen from above: a disc about the centre of its slices' bounds.
    const auto disc = BoundsOf(page, flat, {kFirst, kSecond, kThird});
    ASSERT_TRUE(disc);
    EXPECT_NEAR(disc->width, disc->height, 3);
    const int cx = disc->CenterX(), cy = disc->CenterY(), r = disc->width / 2;
    struct Probe {
        int dx, dy;
        uint32_t colour;
    } const probes[] = {
        {r / 2, -r / 4, kFirst},   // about 30 degrees
        {-r / 2, -r / 4, kFirst},  // about 150 degrees
        {-r / 2, r / 3, kSecond},  // about 214 degrees
        {-r / 8, r / 2, kSecond},  // about 256 degrees
        {r / 2, r / 3, kThird},    // about 326 degrees
        {r / 2, r / 16, kThird},   // just below three o'clock
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(page.Near(cx + p.dx, cy + p.dy, p.colour, kTolerance))
            << p.dx << "," << p.dy << ": " << std::hex << page.Pixel(cx + p.dx, cy + p.dy);

    // The 3D pie: the back half on top, and at six o'clock the second slice's wall below its
    // upper face, so its colour reaches lower there than the pie's middle row.
    const auto pie = BoundsOf(page, spatial, {kFirst, kSecond, kThird});
    ASSERT_TRUE(pie);
    EXPECT_GT(pie->width, pie->height * 3 / 2);
    int lowest = 0;
    for (int y = pie->y; y < pie->Bottom(); ++y)
        if (page.Near(pie->CenterX(), y, kSecond, kTolerance)) lowest = y;
    EXPECT_GE(lowest, pie->Bottom() - 3);
    EXPECT_TRUE(page.Near(pie->CenterX(), pie->y + 3, kFirst, kTolerance));
    // Above the wall, the top's outline: the wall starts below the upper ellipse's front edge.
    bool edge = false;
    for (int y = pie->Bottom() - 30; y < pie->Bottom() - 2; ++y) edge |= page.Near(pie->CenterX(), y, 0x000000, 60);
    EXPECT_TRUE(edge);
    if (::testing::Test::HasFailure()) (void)page.SavePpm(session.Temp("pies.ppm"));
}

}  // namespace
}  // namespace systemtest
