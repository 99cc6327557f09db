// The chart drawing layer on an off-screen image: tool stacks, colours, pixels, units, shapes
// and the shaded smooth line.
#include <gtest/gtest.h>

#include <vector>

#include "chart/bf_tools.h"
#include "chart_test_support.h"
#include "util/color_ops.h"

using chart_test::Canvas;

namespace {

constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kWhite = 0xFFFFFF;

// The pen in force, seen as the colour a line leaves on the image.
uint32_t PenColourOf(Canvas& c) {
    c.image.Fill(0x808080);
    const bf_Point line[] = {{10, 40}, {90, 40}};
    c.display.Polyline(line);
    return c.Pixel(50, 40);
}

// The brush in force, seen inside a rectangle drawn without a pen.
uint32_t BrushColourOf(Canvas& c) {
    c.image.Fill(0x808080);
    c.display.Rectangle({20, 20, 60, 60});
    return c.Pixel(40, 40);
}

}  // namespace

TEST(ChartDisplay, ColourPutsRedInTheLowByte) {
    EXPECT_EQ(bf_Color(1, 2, 3).GetValue(), 197121u);
    EXPECT_EQ(bf_Color(1, 2, 3).GetBlue(), 3);
    EXPECT_EQ(bf_Color().GetValue(), 0u);
}

TEST(ChartDisplay, PenStackReselectsThePenBelowThenTheStockBlackPen) {
    Canvas c;
    bf_Pen red(bf_Color(255, 0, 0));
    bf_Pen blue(bf_Color(0, 0, 255));
    c.display.PushPen(&red);
    c.display.PushPen(&blue);
    EXPECT_EQ(PenColourOf(c), kBlue);
    EXPECT_EQ(c.display.PopPen(), &blue);
    EXPECT_EQ(PenColourOf(c), kRed);
    EXPECT_EQ(c.display.PopPen(), &red);
    EXPECT_EQ(PenColourOf(c), 0x000000u);
    EXPECT_EQ(c.display.PopPen(), nullptr);
    EXPECT_EQ(PenColourOf(c), 0x000000u);
}

TEST(ChartDisplay, BrushStackEndsOnTheStockWhiteBrush) {
    Canvas c;
    c.dc.SelectPen({platform::PenStyle::Null});
    c.display.PushNewBrush(bf_Color(255, 0, 0));
    bf_Brush blue(bf_Color(0, 0, 255));
    c.display.PushBrush(&blue);
    EXPECT_EQ(BrushColourOf(c), kBlue);
    EXPECT_EQ(c.display.PopBrush(), &blue);
    EXPECT_EQ(BrushColourOf(c), kRed);
    delete c.display.PopBrush();
    EXPECT_EQ(BrushColourOf(c), kWhite);
    EXPECT_EQ(c.display.PopBrush(), nullptr);
}

TEST(ChartDisplay, HatchTenIsSolidAndHatchZeroHorizontal) {
    Canvas c;
    c.dc.SelectPen({platform::PenStyle::Null});
    bf_Brush solid(bf_Color(0, 0, 255), 10);
    c.display.PushBrush(&solid);
    c.image.Fill(kWhite);
    c.display.Rectangle({0, 0, 40, 40});
    EXPECT_EQ(c.Pixel(5, 5), kBlue);
    EXPECT_EQ(c.Pixel(5, 8), kBlue);
    c.display.PopBrush();

    bf_Brush hatched(bf_Color(0, 0, 255), 0);
    c.dc.SetBkMode(platform::BackgroundMode::Transparent);
    c.display.PushBrush(&hatched);
    c.image.Fill(kWhite);
    c.display.Rectangle({0, 0, 40, 40});
    EXPECT_EQ(c.Pixel(5, 8), kBlue);   // a hatch row
    EXPECT_EQ(c.Pixel(5, 5), kWhite);  // between the rows
    c.display.PopBrush();
}

TEST(ChartDisplay, FontStackOnlyPushesAndPops) {
    Canvas c;
    const platform::FontRecord before = c.display.GetSelectedFont();
    platform::FontRecord big;
    big.height = -30;
    bf_Font font(big);
    c.display.PushFont(&font);
    EXPECT_EQ(c.display.GetSelectedFont(), before);
    EXPECT_EQ(c.display.PopFont(), &font);
    EXPECT_EQ(c.display.PopFont(), nullptr);
    // An empty font changes nothing when selected.
    c.display.SelectFont(bf_Font());
    EXPECT_EQ(c.display.GetSelectedFont(), before);
}

TEST(ChartDisplay, ColoursAndPixelsReadBackAsChartColours) {
    Canvas c;
    EXPECT_EQ(c.display.GetTextColor(), kChartBlack);
    EXPECT_EQ(c.display.GetBkColor(), kChartWhite);
    EXPECT_EQ(c.display.SetTextColor(bf_Color(1, 2, 3)), kChartBlack);
    EXPECT_EQ(c.display.GetTextColor(), bf_Color(1, 2, 3));
    EXPECT_EQ(c.display.SetPixel(3, 4, bf_Color(10, 20, 30)), bf_Color(10, 20, 30));
    EXPECT_EQ(c.display.GetPixel(bf_Point(3, 4)), bf_Color(10, 20, 30));
    EXPECT_EQ(c.Pixel(3, 4), 0x1E140Au);
    EXPECT_EQ(c.display.SetPixel(500, 4, kChartBlack).GetValue(), 0xFFFFFFFFu);
    EXPECT_EQ(c.display.GetPixel(-1, 0).GetValue(), 0xFFFFFFFFu);
}

TEST(ChartDisplay, DisplayRectFallsBackToTheSurface) {
    Canvas c(120, 70);
    bf_Rect r;
    c.display.GetDisplayRect(r);
    EXPECT_EQ(r, bf_Rect(0, 0, 120, 70));
    c.display.m_drawRect.right = 33;
    c.display.GetDisplayRect(r);
    EXPECT_EQ(r, bf_Rect(0, 0, 33, 0));
}

TEST(ChartDisplay, UnitConversions) {
    EXPECT_EQ(bf_Point::FromTenthsOfPoints(100, 100, nullptr), bf_Point(10, 10));
    Canvas c;
    util::ColorOps::SetPixelsPerInch(96);
    EXPECT_EQ(bf_Point::FromTenthsOfPoints(100, 100, &c.display), bf_Point(13, 13));
    bf_Rect r(0, 10, 96, 48);
    EXPECT_TRUE(c.display.DeviceToTwips(r));
    EXPECT_EQ(r, bf_Rect(0, 150, 1440, 720));
    EXPECT_TRUE(c.display.TwipsToDevice(r));
    EXPECT_EQ(r, bf_Rect(0, 10, 96, 48));
    EXPECT_EQ(bf_Point::FromPacked(0xFFFE0003u), bf_Point(3, -2));
}

TEST(ChartDisplay, ShapesDrawWithThePushedTools) {
    Canvas c;
    c.display.PushNewPen(bf_Color(255, 0, 0));
    c.display.PushNewBrush(bf_Color(0, 0, 255));
    c.display.Circle({50, 40}, 20);
    EXPECT_EQ(c.Pixel(50, 40), kBlue);
    EXPECT_EQ(c.Pixel(50, 20), kRed);
    EXPECT_EQ(c.Pixel(50, 15), kWhite);

    c.image.Fill(kWhite);
    c.display.DrawFrame({10, 10, 30, 30});
    EXPECT_EQ(c.Pixel(20, 10), kRed);
    EXPECT_EQ(c.Pixel(30, 20), kRed);
    EXPECT_EQ(c.Pixel(20, 20), kWhite);  // outline only

    c.image.Fill(kWhite);
    const bf_Point triangle[] = {{10, 70}, {50, 10}, {90, 70}};
    EXPECT_TRUE(c.display.Polygon(triangle));
    EXPECT_EQ(c.Pixel(50, 50), kBlue);
    delete c.display.PopBrush();
    delete c.display.PopPen();

    bf_Rect clip;
    c.display.GetClipRect(clip);
    EXPECT_EQ(clip, bf_Rect(0, 0, 100, 80));
}

TEST(ChartDisplay, NoDrawModeLeavesThePixels) {
    Canvas c;
    c.display.SetNoDrawMode();
    c.display.PushNewBrush(bf_Color(0, 0, 255));
    c.display.Rectangle({0, 0, 50, 50});
    c.display.SetPixel(60, 60, kChartBlack);
    EXPECT_EQ(c.Pixel(20, 20), kWhite);
    EXPECT_EQ(c.Pixel(60, 60), kWhite);
    delete c.display.PopBrush();
}

TEST(ChartDisplay, DisplayWithoutContextDrawsNothing) {
    bf_Display display(nullptr);
    EXPECT_FALSE(display.Rectangle({0, 0, 10, 10}));
    EXPECT_TRUE(display.Polygon({}));
    EXPECT_EQ(display.GetPixel(0, 0).GetValue(), 0xFFFFFFFFu);
    EXPECT_EQ(display.PopPen(), nullptr);
    bf_Rect r(1, 2, 3, 4);
    display.GetClipRect(r);
    EXPECT_EQ(r, bf_Rect());
}

namespace {

// The pixels a smooth line changed on a white image.
std::vector<std::pair<int, int>> ShadedPixels(int x0, int y0, int x1, int y1) {
    Canvas c(40, 40);
    c.display.DrawSmoothLine(x0, y0, x1, y1);
    std::vector<std::pair<int, int>> shaded;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (c.Pixel(x, y) != kWhite) shaded.emplace_back(x, y);
    return shaded;
}

}  // namespace

TEST(ChartDisplay, SmoothLineDarkensByDistance) {
    // Along a horizontal line the decision value keeps every step half a unit off the ideal
    // line (0.5 + 0.1 of the colour), as is the neighbour against the step; only the first
    // pixel lies on it.
    Canvas c(40, 40);
    c.display.DrawSmoothLine(5, 20, 25, 20);
    EXPECT_EQ(c.Pixel(5, 20), 0u);
    for (int x = 6; x <= 25; ++x) {
        EXPECT_EQ(c.Pixel(x, 20), 0x999999u) << x;
        EXPECT_EQ(c.Pixel(x, 19), 0x999999u) << x;
        EXPECT_EQ(c.Pixel(x, 21), kWhite) << x;  // a unit and a half away
    }
    EXPECT_EQ(c.Pixel(26, 20), kWhite);

    // A diagonal: the neighbour on the step side is a whole unit away, the other one shares
    // the centre's distance (0.354 + 0.1 of the colour).
    c.image.Fill(kWhite);
    c.display.DrawSmoothLine(5, 5, 15, 15);
    EXPECT_EQ(c.Pixel(5, 5), 0u);
    EXPECT_EQ(c.Pixel(10, 10), 0x737373u);
    EXPECT_EQ(c.Pixel(10, 9), 0x737373u);
    EXPECT_EQ(c.Pixel(10, 11), kWhite);
}

TEST(ChartDisplay, SmoothLineShadesTheSameEitherWay) {
    EXPECT_EQ(ShadedPixels(10, 0, 0, 10), ShadedPixels(0, 10, 10, 0));
    EXPECT_EQ(ShadedPixels(3, 30, 12, 2), ShadedPixels(12, 2, 3, 30));
    const auto point = ShadedPixels(20, 20, 20, 20);
    EXPECT_EQ(point, (std::vector<std::pair<int, int>>{{20, 19}, {20, 20}, {20, 21}}));
}
