// Painting graphs onto off-screen images: pens where ValueToPixel puts them, lack values as gaps
// or lack lines, the out-of-range clip, zoomed widths, bars side by side, change-based steps,
// colour bars, reference lines, and one picture written as a BMP file and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "graphs_test_support.h"
#include "platform/image_file.h"
#include "util/bmp_writer.h"
#include "util/global.h"

namespace {

using graphs_test::CountColor;
using graphs_test::CountInColumn;
using graphs_test::Graph;
using graphs_test::kBlue;
using graphs_test::kGreen;
using graphs_test::kRed;
using graphs_test::kWhite;

// A plot graph over X 0..100 filling its 200 x 100 rectangle, with the given pen colours.
struct PlotScene : Graph<CNPPlotGraph> {
    explicit PlotScene(std::initializer_list<std::u16string_view> colors) {
        graph->SetXRange(100, 0);
        for (auto c : colors) AddPen(c);
    }
};

TEST(GraphValueToPixel, MapsTheRangeAndTheBand) {
    const platform::Rect r{0, 0, 200, 100};
    struct Case {
        double x, y, displayLow, displayHigh;
        int32_t px, py;
    } cases[] = {
        {50, 50, 0, 100, 100, 50},
        {0, 0, 0, 100, 0, 100},
        {100, 100, 0, 100, 200, 0},
        // Low on the middle line, High on the top edge.
        {0, 0, 50, 100, 0, 50},
        {0, 100, 50, 100, 0, 0},
        // Far off values stop 1000 pixels beyond the plot.
        {0, 1e9, 0, 100, 0, -1000},
        {0, -1e9, 0, 100, 0, 1100},
    };
    for (const Case& c : cases) {
        const platform::Point p =
            CNPPlotter::ValueToPixel(0, {100, 0}, {100, 0}, {c.displayHigh, c.displayLow}, r, {c.x, c.y});
        EXPECT_EQ(p.x, c.px) << c.x << "," << c.y;
        EXPECT_EQ(p.y, c.py) << c.x << "," << c.y;
    }
    // A zero value span puts every point on the band's bottom.
    EXPECT_EQ(CNPPlotter::ValueToPixel(0, {100, 0}, {5, 5}, {100, 0}, r, {0, 7}).y, 100);
}

// A paint that finds no room for the plot still replaces the plot rectangle, so the mouse no
// longer finds a probe where an earlier, larger paint put it.
TEST(GraphDrawing, APaintWithoutRoomEmptiesThePlotRectangle) {
    Graph<CNPPlotGraph> g;
    g.Set(u"SpaceX", 30.0);
    g.Set(u"SpaceY", 30.0);
    g.Set(u"Probe", u"SINGLE");
    g.Render();
    ASSERT_FALSE(g.graph->GetPlotRect().IsEmpty());
    const platform::Point probe{g.graph->GetProbe().probe1Point.x, 50};
    ASSERT_EQ(g.graph->HitTestProbe(probe), 0);
    g.graph->SetRect(platform::Rect{0, 0, 50, 50});
    g.Render(50, 50);
    EXPECT_TRUE(g.graph->GetPlotRect().IsEmpty());
    EXPECT_EQ(g.graph->HitTestProbe(probe), -1);
}

TEST(GraphDrawing, PensLandWhereValueToPixelPutsThem) {
    PlotScene s({u"#FF0000", u"#0000FF"});
    s.Feed(1, {0, 100}, {25, 25});
    s.Feed(2, {0, 100}, {75, 75});
    const platform::Image image = s.Render();
    const platform::Rect plot = s.graph->GetPlotRect();
    const int32_t redY = CNPPlotter::ValueToPixel(0, {100, 0}, {100, 0}, {100, 0}, plot, {50, 25}).y;
    const int32_t blueY = CNPPlotter::ValueToPixel(0, {100, 0}, {100, 0}, {100, 0}, plot, {50, 75}).y;
    EXPECT_EQ(image.GetPixel(100, redY), kRed);
    EXPECT_EQ(image.GetPixel(100, blueY), kBlue);
    EXPECT_EQ(CountInColumn(image, 100, kRed), 1);
    EXPECT_EQ(CountInColumn(image, 100, kBlue), 1);
}

TEST(GraphDrawing, ALackValueLeavesAGapOrALackLine) {
    PlotScene s({u"#FF0000"});
    CNValue no(1.0), xs = graphs_test::Numbers({0, 25, 50, 75, 100}), ys;
    ys.SetArraySize(5);
    for (uint32_t i : {0u, 1u, 3u, 4u}) ys.SetNumberAt(50, i);  // element 2 stays empty: lack
    ASSERT_EQ(s.Call(u"AddPenData", {&no, &xs, &ys}), "");
    ASSERT_TRUE(std::isinf(s.graph->GetPen(1)->data[2].y));
    s.Set(u"PlotLackLineSize", 0.0);
    platform::Image gap = s.Render();
    const int32_t y = 50;
    EXPECT_EQ(gap.GetPixel(20, y), kRed);
    EXPECT_EQ(gap.GetPixel(100, y), kWhite);  // the lack point's pixel
    EXPECT_EQ(gap.GetPixel(180, y), kRed);
    // With a lack line the gap is bridged in its dotted style: some pixels red, some not.
    s.Set(u"PlotLackLineSize", 1.0);
    s.Set(u"PlotLackPointSize", 5.0);
    platform::Image bridged = s.Render();
    int32_t red = 0;
    for (int32_t x = 52; x < 148; ++x) red += bridged.GetPixel(x, y) == kRed ? 1 : 0;
    EXPECT_GT(red, 10);
    EXPECT_LT(red, 90);
    // The cross on the lack point reaches above and below the line.
    EXPECT_EQ(bridged.GetPixel(100 - 2, y - 2), kRed);
    EXPECT_EQ(bridged.GetPixel(100 + 2, y + 2), kRed);
}

TEST(GraphDrawing, DrawOutOfRangeClipsAboveAndBelowThePlot) {
    Graph<CNPPlotGraph> s;
    s.graph->SetRect(platform::Rect{0, 0, 200, 140});
    s.Set(u"SpaceY", 20.0);
    s.graph->SetXRange(100, 0);
    s.AddPen(u"#FF0000");
    s.Feed(1, {0, 100}, {119.5, 119.5});  // above High: drawn above the plot's top (20)
    struct Case {
        std::u16string_view mode;
        bool drawnAbove;
    } cases[] = {{u"ALL", true}, {u"LIMITE_X", true}, {u"LIMITE_Y", false}, {u"LIMITE_XY", false}};
    for (const Case& c : cases) {
        s.Set(u"DrawOutOfRange", c.mode);
        const platform::Image image = s.Render(200, 140);
        int32_t above = 0;
        for (int32_t y = 0; y < 18; ++y) above += image.GetPixel(100, y) == kRed ? 1 : 0;
        EXPECT_EQ(above > 0, c.drawnAbove) << platform::String(c.mode).ToUtf8();
    }
}

TEST(GraphDrawing, ZoomedPenWidthsNeverFallBelowOne) {
    PlotScene s({u"#FF0000"});
    s.Feed(1, {0, 100}, {50, 50});
    s.Set(u"PlotLineSize", 3.0);
    const platform::Image small = s.Render(200, 100, 0.25, 0.25);
    EXPECT_GE(CountInColumn(small, 100, kRed), 1);
    s.Set(u"PlotLineSize", 4.0);
    const platform::Image wide = s.Render();
    int32_t reddish = 0;
    for (int32_t y = 0; y < 100; ++y) {
        const uint32_t c = wide.GetPixel(100, y);
        reddish += (c & 0xFF) > 0xC0 && ((c >> 8) & 0xFF) < 0x40 ? 1 : 0;
    }
    EXPECT_GE(reddish, 3);
    EXPECT_LE(reddish, 5);
}

TEST(GraphDrawing, AdjustedBarsStandSideBySide) {
    PlotScene s({u"#FF0000", u"#0000FF"});
    s.Set(u"PlotLineSize", 0.0);
    s.Set(u"PlotBarSize", 10.0);
    s.Set(u"PlotBarAdjustment", 1.0);
    s.Feed(1, {50}, {50});
    s.Feed(2, {50}, {80});
    const platform::Image image = s.Render();
    // The first bar spans x - 5 .. x + 5, the second x + 5 .. x + 15 (x = 100).
    EXPECT_EQ(graphs_test::CountColor(image, kRed), 10 * 50);
    EXPECT_EQ(image.GetPixel(95, 60), kRed);
    EXPECT_EQ(image.GetPixel(104, 60), kRed);
    EXPECT_EQ(image.GetPixel(105, 60), kBlue);
    EXPECT_EQ(image.GetPixel(114, 60), kBlue);
    EXPECT_EQ(image.GetPixel(115, 60), kWhite);
}

TEST(GraphDrawing, AChangeBasedPenStepsAtEachChange) {
    PlotScene s({u"#FF0000"});
    s.graph->SetXRange(20, 0);
    CNValue no(1.0), type(u"PlotType"), step(u"changebased");
    s.Call(u"SetPenProperty", {&no, &type, &step});
    s.graph->GetPen(1)->high = 10;
    s.Feed(1, {0, 10}, {1, 5});
    const platform::Image image = s.Render();
    EXPECT_EQ(image.GetPixel(50, 90), kRed);    // along the old value
    EXPECT_EQ(image.GetPixel(100, 70), kRed);   // up the step
    EXPECT_EQ(image.GetPixel(50, 70), kWhite);  // no diagonal
}

TEST(GraphDrawing, ColourBarsPaintTheSegmentAfterEachPoint) {
    PlotScene s({u"#000000"});
    CNValue no(1.0), type(u"PlotType"), bar(u"colorbar");
    s.Call(u"SetPenProperty", {&no, &type, &bar});
    s.Set(u"PlotColorBarColor", u"#FF0000,#00FF00");
    s.Set(u"PlotColorBarAlpha", 1.0);
    s.Feed(1, {0, 25, 50, 75}, {0, 1, 2, 3});
    const platform::Image image = s.Render();
    EXPECT_EQ(image.GetPixel(25, 50), kRed);
    EXPECT_EQ(image.GetPixel(75, 50), kGreen);
    EXPECT_EQ(image.GetPixel(125, 50), kWhite);  // value 2 has no colour
    EXPECT_EQ(image.GetPixel(175, 50), kWhite);  // the last point starts nothing
}

TEST(GraphDrawing, ReferenceLinesLieOnTheirValueInFrontOrBehind) {
    PlotScene s({u"#FF0000"});
    s.Feed(1, {0, 100}, {50, 50});
    // A blue group line at 50, crossing the red pen.
    s.Call(u"AddGroupLine", {CNValue(50.0), CNValue(u"#0000FF"), CNValue(u"SOLID")});
    EXPECT_EQ(s.Render().GetPixel(100, 50), kBlue);
    s.Set(u"DrawPlotLineFront", 1.0);
    EXPECT_EQ(s.Render().GetPixel(100, 50), kRed);
}

TEST(GraphDrawing, APaintWrittenAsABitmapReadsBack) {
    PlotScene s({u"#FF0000", u"#0000FF"});
    s.Feed(1, {0, 100}, {25, 75});
    s.Feed(2, {0, 100}, {75, 25});
    const platform::Image image = s.Render();
    util::BitmapDescription bitmap;
    bitmap.width = image.GetWidth();
    bitmap.height = image.GetHeight();
    bitmap.bitsPerPixel = 32;
    bitmap.stride = image.GetStride();
    bitmap.pixels =
        std::span<const uint8_t>(image.GetBits(), static_cast<size_t>(image.GetStride()) * image.GetHeight());
    util::BitmapInfo info;
    ASSERT_TRUE(CQGlobal::CreateBitmapInfo(bitmap, info));
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "graphs_paint_test.bmp";
    ASSERT_TRUE(CQGlobal::SaveBitmapFile(platform::String::FromUtf8(path.string()), info, bitmap));
    const platform::Image back = platform::LoadImageFile(platform::String::FromUtf8(path.string()));
    std::filesystem::remove(path);
    ASSERT_EQ(back.GetWidth(), 200);
    ASSERT_EQ(back.GetHeight(), 100);
    EXPECT_GT(CountColor(back, kRed), 100);
    EXPECT_GT(CountColor(back, kBlue), 100);
    for (int32_t y = 0; y < 100; y += 7)
        for (int32_t x = 0; x < 200; x += 5) ASSERT_EQ(back.GetPixel(x, y), image.GetPixel(x, y)) << x << "," << y;
}

}  // namespace
