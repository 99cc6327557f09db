// Transparent and gradient bar faces on an image.
#include <gtest/gtest.h>

#include <cstdlib>

#include "chart/cf_3d_polygon2.h"
#include "chart/cf_draw_style.h"
#include "chart_test_support.h"

using chart_test::Canvas;

namespace {

// A face whose vertices span (10, 10) - (110, 60) on the screen: 1 bottom left, 2 top left,
// 3 top right, 4 bottom right.
struct Face {
    Face(int32_t fillMode, double alpha) : canvas(130, 80), face(&style, fillMode, 1, alpha) {
        style.SetFillColor(bf_Color(255, 0, 0));
        style.SetLineColor(bf_Color(0, 0, 255));
        for (bf_Point p : {bf_Point(10, 60), bf_Point(10, 10), bf_Point(110, 10), bf_Point(110, 60)}) {
            cf_3DPoint* v = face.AddPoint(new cf_3DPoint);
            v->SetScreen(p);
        }
        face.Draw(&canvas.display);
    }
    // One channel of a pixel (0 red, 8 green, 16 blue).
    int Channel(int x, int y, int shift) const { return (canvas.Pixel(x, y) >> shift) & 0xFF; }
    Canvas canvas;
    cf_DrawStyle style;
    cf_3DPolygon2 face;
};

}  // namespace

TEST(ChartFaceFill, AlphaByteKeepsTheLowByte) {
    EXPECT_EQ(cf_3DPolygon2::AlphaByte(1.0), 255u);
    EXPECT_EQ(cf_3DPolygon2::AlphaByte(0.5), 127u);
    EXPECT_EQ(cf_3DPolygon2::AlphaByte(1.5), 126u);
}

TEST(ChartFaceFill, OpaqueSolidDrawsAsThePolygon) {
    Face f(cf_3DPolygon2::kSolid, 1.0);
    EXPECT_EQ(f.canvas.Pixel(60, 35), 0x0000FFu);
    EXPECT_EQ(f.canvas.Pixel(60, 10), 0xFF0000u);  // outlined in the line colour
}

TEST(ChartFaceFill, HalfTransparentSolidOverWhite) {
    Face f(cf_3DPolygon2::kSolid, 0.5);
    EXPECT_EQ(f.Channel(60, 35, 0), 255);
    EXPECT_NEAR(f.Channel(60, 35, 8), 128, 2);  // red at alpha 127 over white
    EXPECT_NEAR(f.Channel(60, 35, 16), 128, 2);
    // The frame is black at alpha 127 on the edge pixels, over the fill.
    EXPECT_NEAR(f.Channel(60, 10, 0), 128, 3);
    EXPECT_NEAR(f.Channel(60, 10, 8), 64, 3);
    EXPECT_EQ(f.canvas.Pixel(60, 5), 0xFFFFFFu);
    EXPECT_EQ(f.canvas.Pixel(5, 35), 0xFFFFFFu);
}

TEST(ChartFaceFill, HorizontalGradientPeaksAtThirtyPercent) {
    Face f(cf_3DPolygon2::kHorizontalGradient, 1.0);
    // Green grows with the blend toward white: near 0 at both edges, 0.7 at the focus.
    EXPECT_LT(f.Channel(11, 35, 8), 20);
    EXPECT_NEAR(f.Channel(40, 35, 8), 178, 4);
    EXPECT_LT(f.Channel(108, 35, 8), 20);
    EXPECT_GT(f.Channel(40, 35, 8), f.Channel(70, 35, 8));
    EXPECT_EQ(f.Channel(40, 35, 0), 255);
}

TEST(ChartFaceFill, VerticalGradientBlendsDownTheHeight) {
    Face f(cf_3DPolygon2::kVerticalGradient, 1.0);
    EXPECT_LT(f.Channel(60, 11, 8), 20);
    EXPECT_NEAR(f.Channel(60, 58, 8), 178, 10);
    EXPECT_LT(f.Channel(60, 30, 8), f.Channel(60, 45, 8));
    EXPECT_EQ(f.Channel(30, 45, 8), f.Channel(90, 45, 8));  // the same across the width
}

TEST(ChartFaceFill, SigmaBlendCurve) {
    EXPECT_NEAR(cf_3DPolygon2::SigmaBlend(0.0, 0.3, 0.7), 0.0, 1e-9);
    EXPECT_NEAR(cf_3DPolygon2::SigmaBlend(0.3, 0.3, 0.7), 0.7, 1e-9);
    EXPECT_NEAR(cf_3DPolygon2::SigmaBlend(1.0, 0.3, 0.7), 0.0, 1e-9);
    EXPECT_NEAR(cf_3DPolygon2::SigmaBlend(0.15, 0.3, 0.7), 0.35, 1e-9);  // halfway up
    EXPECT_NEAR(cf_3DPolygon2::SigmaBlend(1.0, 1.0, 0.7), 0.7, 1e-9);
}
