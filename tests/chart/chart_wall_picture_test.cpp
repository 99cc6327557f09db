// The picture on the left wall: outlined and filled between the wall's side edges from what
// the bitmap layer reports (no picture: 0 by 0, black everywhere).
#include <gtest/gtest.h>

#include "chart/bf_bitmap.h"
#include "chart/cf_3d_bitmap.h"
#include "chart/cf_camera.h"
#include "chart_test_support.h"

using chart_test::Canvas;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

int CountBlack(const Canvas& c) {
    int n = 0;
    for (int y = 0; y < c.image.GetHeight(); ++y)
        for (int x = 0; x < c.image.GetWidth(); ++x) n += c.Pixel(x, y) == 0 ? 1 : 0;
    return n;
}

}  // namespace

TEST(ChartWallPicture, PicturesHoldNothing) {
    Canvas c;
    bf_2DBitmap bitmap(&c.display, u"plant.bmp");
    EXPECT_EQ(bitmap.GetWidth(), 0);
    EXPECT_EQ(bitmap.GetHeight(), 0);
    bf_ImageBuffer buffer(&c.display, 0, 0);
    EXPECT_EQ(buffer.DrawBitmap(&bitmap, {0, 0}, {0, 0, 10, 10}), 0);
    EXPECT_EQ(buffer.GetPixel(500, -3), kChartBlack);
    EXPECT_EQ(buffer.Detach(0), nullptr);
    EXPECT_EQ(c.display.DrawBitmap(&bitmap, {0, 0}, {0, 0, 10, 10}), 0);
    EXPECT_EQ(CountBlack(c), 0);
}

TEST(ChartWallPicture, FillsTheLeftWallOnly) {
    Canvas c(200, 100);
    cf_Camera camera(80, 30, 40);
    camera.Update(&c.display);
    cf_3DBitmap wall(&camera);
    wall.DrawAlt(&c.display);
    EXPECT_EQ(CountBlack(c), 0);  // no file name, nothing drawn

    wall.SetFileName(u"c:\\pictures\\plant.bmp");
    wall.DrawAlt(&c.display);
    // The wall's corners on the screen: box corners 0, 3, 7, 4.
    const bf_Point p0 = camera.GetScreenCorner(0), p1 = camera.GetScreenCorner(3);
    const bf_Point p2 = camera.GetScreenCorner(7), p3 = camera.GetScreenCorner(4);
    const int cx = (p0.x + p1.x + p2.x + p3.x) / 4, cy = (p0.y + p1.y + p2.y + p3.y) / 4;
    EXPECT_EQ(c.Pixel(cx, cy), 0u);
    EXPECT_EQ(c.Pixel(p0.x, (p0.y + p3.y) / 2), 0u);  // the outline along edge A
    // Beyond the wall: right of corner 3's edge and outside the box.
    EXPECT_EQ(c.Pixel(p1.x + 5, cy), kWhite);
    EXPECT_EQ(c.Pixel(p0.x - 3, cy), kWhite);
}
