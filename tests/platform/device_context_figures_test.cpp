// The device context's figures for the charts, each rendered to an image: polygons by fill mode,
// pies, chords and arcs from radial points, pixels, turned text, hatch brushes, clip regions,
// geometric pens with dashes and ends, parts of images with a constant alpha, round rectangles
// and the anti-aliased figures.
#include "platform/device_context.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "support/image_bounds.h"

namespace {

using platform::BackgroundMode;
using platform::Brush;
using platform::BrushStyle;
using platform::ClipRegion;
using platform::DeviceContext;
using platform::HatchStyle;
using platform::Image;
using platform::kNoColor;
using platform::LineCap;
using platform::Pen;
using platform::PenStyle;
using platform::PenType;
using platform::Point;
using platform::PointD;
using platform::PolyFillMode;
using platform::Rect;
using platform::RegionOp;
using testsupport::BoundsOf;

constexpr uint32_t kPaper = 0x00C0C0C0;
constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kBlue = 0x00FF0000;
constexpr uint32_t kWhite = 0x00FFFFFF;

const Pen kNoPen{PenStyle::Null, 1, kNoColor};

// A five-pointed star drawn in one outline: its middle is wound twice.
std::vector<Point> Pentagram() {
    std::vector<Point> points;
    for (int k = 0; k < 5; ++k) {
        const double a = (-90.0 + 144.0 * k) * 3.14159265358979 / 180.0;
        points.push_back({static_cast<int32_t>(std::lround(30 + 28 * std::cos(a))),
                          static_cast<int32_t>(std::lround(30 + 28 * std::sin(a)))});
    }
    return points;
}

TEST(DeviceContextFiguresTest, PolygonFillsTheTwiceWoundMiddleOnlyByTheWindingRule) {
    for (const PolyFillMode mode : {PolyFillMode::Alternate, PolyFillMode::Winding}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Image image(60, 60, kPaper);
        {
            DeviceContext dc(image);
            dc.SelectPen(kNoPen);
            dc.SelectBrush(Brush{kBlue});
            dc.SetPolyFillMode(mode);
            const std::vector<Point> star = Pentagram();
            dc.Polygon(star);
        }
        EXPECT_EQ(image.GetPixel(30, 30), mode == PolyFillMode::Winding ? kBlue : kPaper);
        EXPECT_EQ(image.GetPixel(30, 8), kBlue);  // the top point, wound once
        EXPECT_EQ(image.GetPixel(2, 2), kPaper);
    }
}

TEST(DeviceContextFiguresTest, PolygonOutlineWithAOnePixelPenClosesBackToTheFirstPoint) {
    Image image(20, 20, kPaper);
    {
        DeviceContext dc(image);
        dc.SelectPen(Pen{PenStyle::Solid, 1, kRed});
        dc.SelectBrush(Brush{kBlue});
        const std::array<Point, 3> triangle{{{2, 2}, {17, 2}, {2, 17}}};
        dc.Polygon(triangle);
    }
    EXPECT_EQ(image.GetPixel(2, 2), kRed);
    EXPECT_EQ(image.GetPixel(10, 2), kRed);
    EXPECT_EQ(image.GetPixel(2, 10), kRed);  // the closing edge
    EXPECT_EQ(image.GetPixel(5, 5), kBlue);
    EXPECT_EQ(image.GetPixel(15, 15), kPaper);
}

TEST(DeviceContextFiguresTest, PieChordAndArcRunCounterClockwiseFromTheFirstRayToTheSecond) {
    struct Case {
        const char* name;
        void (DeviceContext::*draw)(const Rect&, Point, Point);
        Point first;
        Point second;
        std::array<Point, 2> inked;
        std::array<Point, 2> blank;
    };
    const Rect box{0, 0, 40, 40};
    const std::array<Case, 4> cases{{
        // Three o'clock to twelve: the upper right quarter.
        {"pie quarter", &DeviceContext::Pie, {40, 20}, {20, 0}, {{{28, 12}, {22, 18}}}, {{{12, 12}, {28, 28}}}},
        // Twelve o'clock to three: the other three quarters.
        {"pie three quarters", &DeviceContext::Pie, {20, 0}, {40, 20}, {{{12, 12}, {28, 28}}}, {{{28, 12}, {33, 6}}}},
        {"pie whole", &DeviceContext::Pie, {40, 20}, {40, 20}, {{{28, 12}, {12, 28}}}, {{{0, 0}, {39, 39}}}},
        // The chord leaves out the triangle towards the centre.
        {"chord", &DeviceContext::Chord, {40, 20}, {20, 0}, {{{33, 8}, {36, 12}}}, {{{22, 12}, {12, 12}}}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image(40, 40, kPaper);
        {
            DeviceContext dc(image);
            dc.SelectPen(Pen{PenStyle::Solid, 1, kBlue});
            dc.SelectBrush(Brush{kBlue});
            (dc.*c.draw)(box, c.first, c.second);
        }
        for (const Point& p : c.inked) EXPECT_EQ(image.GetPixel(p.x, p.y), kBlue) << p.x << "," << p.y;
        for (const Point& p : c.blank) EXPECT_EQ(image.GetPixel(p.x, p.y), kPaper) << p.x << "," << p.y;
    }
    // The arc alone: the upper right quarter of the outline, nothing inside it.
    Image image(40, 40, kPaper);
    {
        DeviceContext dc(image);
        dc.SelectPen(Pen{PenStyle::Solid, 1, kBlue});
        dc.SelectBrush(Brush{kBlue});
        dc.Arc(box, Point{40, 20}, Point{20, 0});
    }
    const std::optional<Rect> ink = BoundsOf(image, kBlue);
    ASSERT_TRUE(ink.has_value());
    EXPECT_GE(ink->left, 18);
    EXPECT_LE(ink->bottom, 22);
    EXPECT_GE(ink->right, 39);
    EXPECT_LE(ink->top, 1);
    EXPECT_EQ(image.GetPixel(30, 10), kPaper);
}

TEST(DeviceContextFiguresTest, SetPixelPaintsOnePixelWithinTheClipAndGetPixelReadsTheTarget) {
    Image image(10, 10, kPaper);
    DeviceContext dc(image);
    EXPECT_EQ(dc.SetPixel(3, 4, kRed), kRed);
    EXPECT_EQ(dc.GetPixel(3, 4), kRed);
    EXPECT_EQ(dc.GetPixel(4, 4), kPaper);
    EXPECT_EQ(dc.SetPixel(10, 0, kRed), kNoColor);
    EXPECT_EQ(dc.GetPixel(-1, 0), kNoColor);
    dc.SetClipRect(Rect{0, 0, 5, 5});
    EXPECT_EQ(dc.SetPixel(7, 7, kBlue), kNoColor);
    EXPECT_EQ(dc.GetPixel(7, 7), kPaper);
    EXPECT_EQ(BoundsOf(image, kRed), (Rect{3, 4, 4, 5}));
}

TEST(DeviceContextFiguresTest, HatchBrushesRepeatEveryEightPixelsFromTheOrigin) {
    struct Case {
        HatchStyle hatch;
        std::array<Point, 3> inked;
        std::array<Point, 3> gaps;
    };
    const std::array<Case, 6> cases{{
        {HatchStyle::Horizontal, {{{3, 8}, {20, 16}, {0, 24}}}, {{{3, 9}, {3, 15}, {5, 12}}}},
        {HatchStyle::Vertical, {{{8, 3}, {16, 20}, {24, 0}}}, {{{9, 3}, {15, 3}, {12, 5}}}},
        {HatchStyle::FDiagonal, {{{9, 9}, {10, 10}, {16, 8}}}, {{{10, 9}, {9, 10}, {12, 8}}}},
        {HatchStyle::BDiagonal, {{{15, 8}, {8, 15}, {14, 9}}}, {{{8, 8}, {15, 9}, {12, 12}}}},
        {HatchStyle::Cross, {{{8, 11}, {11, 16}, {24, 24}}}, {{{9, 9}, {12, 13}, {20, 21}}}},
        {HatchStyle::DiagCross, {{{9, 9}, {15, 8}, {12, 11}}}, {{{9, 8}, {10, 12}, {20, 21}}}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.hatch));
        for (const BackgroundMode mode : {BackgroundMode::Opaque, BackgroundMode::Transparent}) {
            Image image(32, 32, kPaper);
            {
                DeviceContext dc(image);
                dc.SetBkColor(kWhite);
                dc.SetBkMode(mode);
                dc.FillRect(Rect{0, 0, 32, 32}, Brush{kRed, BrushStyle::Hatched, c.hatch});
            }
            const uint32_t gap = mode == BackgroundMode::Opaque ? kWhite : kPaper;
            for (const Point& p : c.inked) EXPECT_EQ(image.GetPixel(p.x, p.y), kRed) << p.x << "," << p.y;
            for (const Point& p : c.gaps) EXPECT_EQ(image.GetPixel(p.x, p.y), gap) << p.x << "," << p.y;
        }
    }
}

TEST(DeviceContextFiguresTest, HatchedBrushFillsRectanglesAndEllipsesToo) {
    Image image(40, 20, kPaper);
    {
        DeviceContext dc(image);
        dc.SetBkMode(BackgroundMode::Transparent);
        dc.SelectPen(kNoPen);
        dc.SelectBrush(Brush{kBlue, BrushStyle::Hatched, HatchStyle::Vertical});
        dc.Rectangle(Rect{0, 0, 20, 20});
        dc.Ellipse(Rect{20, 0, 40, 20});
    }
    EXPECT_EQ(image.GetPixel(8, 5), kBlue);
    EXPECT_EQ(image.GetPixel(9, 5), kPaper);
    EXPECT_EQ(image.GetPixel(32, 10), kBlue);
    EXPECT_EQ(image.GetPixel(33, 10), kPaper);
    EXPECT_EQ(image.GetPixel(24, 0), kPaper);  // outside the ellipse
}

TEST(DeviceContextFiguresTest, ClipRegionsLimitDrawingAndCombine) {
    Image image(40, 40, kPaper);
    {
        DeviceContext dc(image);
        ClipRegion region = ClipRegion::FromEllipse(Rect{0, 0, 40, 40});
        region.Combine(ClipRegion::FromRect(Rect{15, 15, 25, 25}), RegionOp::Diff);
        dc.SelectClipRegion(region);
        dc.FillRect(Rect{0, 0, 40, 40}, kRed);
        dc.Save();
        dc.IntersectClipRegion(ClipRegion::FromRect(Rect{0, 0, 40, 10}));
        dc.FillRect(Rect{0, 0, 40, 40}, kBlue);
        dc.Restore();
        EXPECT_FALSE(dc.GetClipRegion().Contains(20, 20));
        EXPECT_TRUE(dc.GetClipRegion().Contains(5, 20));
    }
    EXPECT_EQ(image.GetPixel(20, 20), kPaper);  // the hole
    EXPECT_EQ(image.GetPixel(1, 1), kPaper);    // outside the ellipse
    EXPECT_EQ(image.GetPixel(5, 20), kRed);
    EXPECT_EQ(image.GetPixel(20, 5), kBlue);
    EXPECT_EQ(image.GetPixel(20, 12), kRed);  // below the intersected band
}

TEST(DeviceContextFiguresTest, PolygonRegionsTestPointsByTheirFillMode) {
    const std::vector<Point> star = Pentagram();
    EXPECT_TRUE(ClipRegion::FromPolygon(star, PolyFillMode::Winding).Contains(30, 30));
    EXPECT_FALSE(ClipRegion::FromPolygon(star, PolyFillMode::Alternate).Contains(30, 30));
    EXPECT_TRUE(ClipRegion::FromPolygon(star, PolyFillMode::Alternate).Contains(30, 8));
    const std::array<Point, 2> line{{{0, 0}, {10, 10}}};
    EXPECT_TRUE(ClipRegion::FromPolygon(line, PolyFillMode::Winding).IsEmpty());
    EXPECT_EQ(ClipRegion::FromRect(Rect{2, 3, 8, 9}).GetBox(), (Rect{2, 3, 8, 9}));
}

TEST(DeviceContextFiguresTest, GeometricPensDrawDashesAtAnyWidthWithTheirEnds) {
    struct Case {
        const char* name;
        Pen pen;
        std::array<int32_t, 3> inkedColumns;
        std::array<int32_t, 3> blankColumns;
    };
    Pen user{PenStyle::User, 1, kRed, PenType::Geometric, LineCap::Flat};
    user.dashes = {4, 2};
    user.dashCount = 2;
    const std::array<Case, 4> cases{{
        // Dashes of 3 widths on, 1 off: 9 on, 3 off from x = 10.
        {"flat dash", {PenStyle::Dash, 3, kRed, PenType::Geometric, LineCap::Flat}, {{10, 18, 22}}, {{9, 19, 21}}},
        // Square ends reach half a width beyond the line's ends.
        {"square ends", {PenStyle::Solid, 4, kRed, PenType::Geometric, LineCap::Square}, {{8, 9, 51}}, {{5, 6, 54}}},
        {"solid flat", {PenStyle::Solid, 3, kRed, PenType::Geometric, LineCap::Flat}, {{10, 25, 49}}, {{9, 50, 52}}},
        {"user runs", user, {{10, 13, 16}}, {{14, 15, 20}}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image(60, 20, kPaper);
        {
            DeviceContext dc(image);
            dc.SelectPen(c.pen);
            dc.MoveTo(10, 10);
            dc.LineTo(50, 10);
        }
        for (int32_t x : c.inkedColumns) EXPECT_EQ(image.GetPixel(x, 10), kRed) << x;
        for (int32_t x : c.blankColumns) EXPECT_EQ(image.GetPixel(x, 10), kPaper) << x;
    }
}

TEST(DeviceContextFiguresTest, ImagePartsAreDrawnScaledWithAConstantAlpha) {
    Image source(10, 10, kRed);
    {
        DeviceContext dc(source);
        dc.FillRect(Rect{5, 0, 10, 10}, kBlue);
    }
    Image image(40, 40, kWhite);
    {
        DeviceContext dc(image);
        // The red left half, twice as large, at half strength.
        dc.DrawImagePart(source, Rect{0, 0, 20, 40}, Rect{0, 0, 5, 10}, 128);
        // The whole image opaque.
        dc.DrawImagePart(source, Rect{20, 0, 40, 20}, Rect{-5, -5, 50, 50});
        dc.DrawImagePart(source, Rect{20, 20, 40, 40}, Rect{0, 0, 10, 10}, 0);
    }
    const uint32_t pink = image.GetPixel(10, 20);
    EXPECT_EQ(pink & 0xFF, 0xFFu);
    EXPECT_NEAR(static_cast<int>((pink >> 8) & 0xFF), 127, 2);
    EXPECT_NEAR(static_cast<int>((pink >> 16) & 0xFF), 127, 2);
    EXPECT_EQ(image.GetPixel(19, 39) & 0xFF, 0xFFu);  // still red: no blue from the right half
    EXPECT_EQ(image.GetPixel(22, 10), kRed);
    EXPECT_EQ(image.GetPixel(37, 10), kBlue);
    EXPECT_EQ(image.GetPixel(30, 30), kWhite);
}

TEST(DeviceContextFiguresTest, RoundRectLeavesTheCornersOut) {
    Image image(40, 30, kPaper);
    {
        DeviceContext dc(image);
        dc.SelectPen(Pen{PenStyle::Solid, 1, kRed});
        dc.SelectBrush(Brush{kBlue});
        dc.RoundRect(Rect{0, 0, 40, 30}, 20, 20);
    }
    EXPECT_EQ(image.GetPixel(0, 0), kPaper);
    EXPECT_EQ(image.GetPixel(2, 2), kPaper);
    EXPECT_EQ(image.GetPixel(20, 0), kRed);  // the straight top edge
    EXPECT_EQ(image.GetPixel(0, 15), kRed);  // the straight left edge
    EXPECT_EQ(image.GetPixel(20, 15), kBlue);
    EXPECT_EQ(image.GetPixel(39, 29), kPaper);
}

TEST(DeviceContextFiguresTest, SmoothFiguresBlendTheirEdges) {
    Image image(40, 40, kWhite);
    {
        DeviceContext dc(image);
        dc.SelectPen(kNoPen);
        dc.SelectBrush(Brush{0x00000000});
        dc.SmoothEllipse(0, 0, 39, 39);
        dc.SelectPen(Pen{PenStyle::Solid, 2, kRed});
        const std::array<PointD, 2> line{{{0.0, 39.0}, {39.0, 0.0}}};
        dc.SmoothPolyline(line);
    }
    EXPECT_EQ(image.GetPixel(10, 20), 0x00000000u);
    EXPECT_EQ(image.GetPixel(0, 0), kWhite);
    // Somewhere on the rim a pixel is neither black nor white.
    bool blended = false;
    for (int32_t x = 0; x < 20 && !blended; ++x) {
        const uint32_t pixel = image.GetPixel(x, 8);
        blended = pixel != kWhite && pixel != 0u && (pixel & 0xFF) == ((pixel >> 16) & 0xFF);
    }
    EXPECT_TRUE(blended);
}

TEST(DeviceContextFiguresTest, SmoothArcDrawsTheSweepClockwiseOnTheScreen) {
    Image image(40, 40, kWhite);
    {
        DeviceContext dc(image);
        dc.SelectPen(Pen{PenStyle::Solid, 3, kRed});
        // From nine o'clock clockwise over the top to three o'clock.
        dc.SmoothArc(2, 2, 36, 36, 180.0, 180.0);
    }
    EXPECT_EQ(image.GetPixel(20, 2), kRed);
    EXPECT_EQ(image.GetPixel(20, 38), kWhite);
    EXPECT_EQ(image.GetPixel(20, 20), kWhite);
}

// Turned text needs fonts, which need the GUI application object.
class DeviceContextTurnedTextTest : public testsupport::GuiSessionSuite {};

TEST_F(DeviceContextTurnedTextTest, EscapementTurnsTheTextAboutItsPoint) {
    struct Case {
        int32_t escapement;
        bool tall;
    };
    for (const Case c : {Case{0, false}, Case{900, true}}) {
        SCOPED_TRACE(c.escapement);
        Image image(120, 120, kWhite);
        {
            DeviceContext dc(image);
            platform::FontRecord font;
            font.faceName = u"DejaVu Sans";
            font.height = -16;
            font.quality = 3;
            font.escapement = c.escapement;
            dc.SelectFont(font);
            dc.SetTextColor(0);
            dc.SetBkMode(BackgroundMode::Transparent);
            dc.TextOut(40, 100, u"HHHHHH");
        }
        const std::optional<Rect> ink = BoundsOf(image, 0);
        ASSERT_TRUE(ink.has_value());
        EXPECT_EQ(ink->Height() > ink->Width(), c.tall);
        // A quarter turn counter-clockwise runs upwards from the point, on its right side up.
        if (c.tall) {
            EXPECT_LE(ink->bottom, 101);
            EXPECT_GE(ink->left, 40);
        } else {
            EXPECT_GE(ink->top, 100);
        }
    }
}

}  // namespace
