// The shapes' vector drawing: paths, their bounds and hit tests, and fills, strokes and turned
// captions rendered onto off-screen images.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/device_context.h"
#include "shapes/shape_raster.h"

namespace {

using platform::DeviceContext;
using platform::Image;
using shapes::ShapePath;

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kRed = 0x000000FF;  // 0x00BBGGRR

TEST(ShapesRaster, SolidFillCoversTheInsideExactly) {
    Image image(60, 60, kWhite);
    {
        DeviceContext dc(image);
        ShapePath path;
        path.AddRectangle(10, 10, 30, 20);
        shapes::FillPath(dc, path, shapes::MakeStyledBrush({10, 10, 40, 30}, 255, kRed, 0, 0, 0));
    }
    EXPECT_EQ(image.GetPixel(10, 10), kRed);
    EXPECT_EQ(image.GetPixel(39, 29), kRed);
    EXPECT_EQ(image.GetPixel(40, 29), kWhite);
    EXPECT_EQ(image.GetPixel(39, 30), kWhite);
    EXPECT_EQ(image.GetPixel(9, 10), kWhite);
}
}  // namespace

namespace {

constexpr uint32_t kBlue = 0x00FF0000;

// A 40 x 40 square at (10, 10) filled by the styled fill.
Image StyledSquare(uint32_t color1, uint32_t color2, int32_t hatched, int32_t code) {
    Image image(60, 60, kWhite);
    DeviceContext dc(image);
    ShapePath path;
    path.AddRectangle(10, 10, 40, 40);
    shapes::FillPathStyled(dc, path, {10, 10, 50, 50}, 255, color1, color2, hatched, code);
    return image;
}

int32_t Red(uint32_t color) { return static_cast<int32_t>(color & 0xFF); }

TEST(ShapesRaster, StyledFillsHatchAndGrade) {
    // Code 2 hatched: the forward diagonal hatch over a transparent back.
    Image hatch = StyledSquare(kRed, platform::kNoColor, 2, 2);
    int32_t red = 0, white = 0;
    for (int32_t x = 10; x < 50; ++x) (hatch.GetPixel(x, 20) == kRed ? red : white) += 1;
    EXPECT_GT(red, 2);
    EXPECT_GT(white, 20);
    // Code 2 not hatched: solid.
    EXPECT_EQ(StyledSquare(kRed, kBlue, 0, 2).GetPixel(17, 20), kRed);
    // Code 8 (bell): colour2 in the middle, colour1 toward the edges.
    Image bell = StyledSquare(kRed, kBlue, 2, 8);
    EXPECT_GT(Red(bell.GetPixel(10, 30)), 200);
    EXPECT_LT(Red(bell.GetPixel(30, 30)), 30);
    EXPECT_GT(Red(bell.GetPixel(49, 30)), 200);
    // Code 6: left to right from colour1 to colour2; 7 the other way.
    EXPECT_GT(Red(StyledSquare(kRed, kBlue, 2, 6).GetPixel(11, 30)), 200);
    EXPECT_LT(Red(StyledSquare(kRed, kBlue, 2, 7).GetPixel(11, 30)), 50);
    // No colour1: nothing at all.
    EXPECT_EQ(StyledSquare(platform::kNoColor, kBlue, 0, 0).GetPixel(30, 30), kWhite);
}

TEST(ShapesRaster, PathBoundsAndHitTests) {
    ShapePath path;
    EXPECT_FALSE(path.IsVisible(0, 0));
    path.AddEllipse(0, 0, 100, 50);
    const ShapePath::Bounds b = path.GetBounds();
    EXPECT_NEAR(b.left, 0, 0.01);
    EXPECT_NEAR(b.right, 100, 0.01);
    EXPECT_NEAR(b.bottom, 50, 0.01);
    EXPECT_TRUE(path.IsVisible(50, 25));
    EXPECT_FALSE(path.IsVisible(3, 3));
    EXPECT_TRUE(path.IsOutlineVisible(100, 25, 2));
    EXPECT_FALSE(path.IsOutlineVisible(50, 25, 2));
    path.Rotate(90, 50, 25);  // counter-clockwise on the screen: now 50 wide, 100 high
    const ShapePath::Bounds turned = path.GetBounds();
    EXPECT_NEAR(turned.top, -25, 0.01);
    EXPECT_NEAR(turned.right - turned.left, 50, 0.01);
}

TEST(ShapesRaster, StrokeIsCentredOnTheOutline) {
    Image image(60, 60, kWhite);
    {
        DeviceContext dc(image);
        ShapePath path;
        path.AddRectangle(10.5, 10.5, 30, 30);
        shapes::StrokePen pen;
        pen.argb = shapes::ColorRefToArgb(255, kBlue);
        pen.width = 1;
        shapes::StrokePath(dc, path, pen);
    }
    EXPECT_EQ(image.GetPixel(10, 20), kBlue);
    EXPECT_EQ(image.GetPixel(40, 20), kBlue);
    EXPECT_EQ(image.GetPixel(11, 20), kWhite);
    EXPECT_EQ(image.GetPixel(25, 25), kWhite);
}

TEST(ShapesRaster, ColorRefToArgbSwapsRedAndBlue) {
    EXPECT_EQ(shapes::ColorRefToArgb(0x80, 0x00332211), 0x80112233u);
    EXPECT_EQ(shapes::ColorRefToArgb(0x1FF, 0xFF332211), 0xFF112233u);  // top bytes ignored
}

}  // namespace

namespace {

TEST(ShapesRaster, DashesKeepTheirPhaseAndFarLinesStayCheap) {
    Image image(100, 20, kWhite);
    {
        DeviceContext dc(image);
        ShapePath path;
        // Starts far left of the target: the pattern 3 on, 1 off (of width 2) continues into it.
        const platform::PointD points[] = {{-2000000000.0, 10}, {2000000000.0, 10}};
        path.AddPolygon(points, false);
        shapes::StrokePen pen;
        pen.argb = shapes::ColorRefToArgb(255, kRed);
        pen.width = 2;
        pen.dash = shapes::DashStyle::Dash;
        shapes::StrokePath(dc, path, pen);
    }
    // The period is 8 pixels and 2e9 is a multiple of it: on at 0..6, off at 6..8.
    EXPECT_EQ(image.GetPixel(3, 10), kRed);
    EXPECT_EQ(image.GetPixel(7, 10), kWhite);
    EXPECT_EQ(image.GetPixel(11, 10), kRed);
    EXPECT_EQ(image.GetPixel(15, 10), kWhite);
}

}  // namespace
