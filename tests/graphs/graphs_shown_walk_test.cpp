// Painting only what can show gives the pixels of walking every point and segment: ordered pens
// over their whole range and zoomed to a tenth, one-pixel lines thinned per pixel column, lack
// values, values out of the pen's range, wide, dashed, marked, barred and change-based pens, the
// points OUTOFSCREEN deletes, and pens whose X values are not in order; and a repaint that draws
// the strokes kept from the paint before gives the pixels of a fresh paint, until a change of
// the points, the ranges, the rectangle or the pen paints anew.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "graphs_test_support.h"

namespace {

using graphs_test::Graph;
using graphs_test::kWhite;

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 160;

// One data shape: the points of the pen, X from 0 to about 8,000 (some 40 points per pixel column).
struct Shape {
    const char* name;
    std::function<std::vector<SXYPair>()> points;
};

// One way of drawing: the settings that decide the paint's path.
struct Way {
    const char* name;
    bool zoomed = true;  // the middle tenth of the points
    const char16_t* drawOutOfRange = u"LIMITE_Y";
    const char16_t* autoDelete = u"NONE";
    double lineSize = 1, pointSize = 0, barSize = 0, lackPointSize = 0;
    int32_t lineStyle = 0;
    bool changeBased = false;
};

double Lack() { return graphs::LackValue(); }

std::vector<SXYPair> Generate(int32_t count, const std::function<SXYPair(int32_t)>& at) {
    std::vector<SXYPair> out;
    for (int32_t i = 0; i < count; ++i) out.push_back(at(i));
    return out;
}

// A small fixed generator, so that every run draws the same noise.
uint32_t Noise(uint32_t i) {
    uint32_t v = i * 2654435761u;
    v ^= v >> 15;
    return v * 2246822519u;
}

const Shape kShapes[] = {
    {"dense wave",
     [] { return Generate(8000, [](int32_t i) {
              return SXYPair{double(i), 50 + 45 * std::sin(i * 0.01)};
          }); }},
    {"noise beyond the range with far spikes",
     [] {
         return Generate(8000, [](int32_t i) {
             const double v = -60.0 + Noise(i) % 221;
             return SXYPair{double(i), i % 503 == 0 ? (i % 2 ? 1e9 : -1e9) : v};
         });
     }},
    {"lack values and a long lack stretch over the zoom's edge",
     [] {
         return Generate(8000, [](int32_t i) {
             const bool lack = i % 97 == 0 || (i > 3450 && i < 3750) || i > 7990;
             return SXYPair{double(i), lack ? Lack() : 50 + 40 * std::sin(i * 0.025) + Noise(i) % 9};
         });
     }},
    {"columns ending on an extreme that also came before",
     [] {
         // Per group of 40 points: 5, 10, 7, 10 repeated, then held; runs end at lack points.
         static const double kPattern[] = {5, 10, 7, 10};
         return Generate(8000, [](int32_t i) {
             const int32_t inGroup = i % 40;
             if (i % 173 == 0) return SXYPair{double(i), Lack()};
             return SXYPair{double(i), 40 + (inGroup < 30 ? kPattern[inGroup % 4] : 10.0) + (i / 40) % 3};
         });
     }},
    {"fewer points than columns",
     [] {
         return Generate(60, [](int32_t i) {
             return SXYPair{i * 136.0, i % 7 == 3 ? Lack() : double(Noise(i) % 120)};
         });
     }},
    {"uneven time steps: bursts, long pauses and steps of the value",
     [] {
         double x = 0;
         return Generate(8000, [&x](int32_t i) {
             x += i % 600 < 500 ? 0.05 * (1 + Noise(i) % 3) : 3.0 + Noise(i) % 40;
             return SXYPair{x, (i / 250) % 2 ? 80.0 : 20.0 + Noise(i) % 5};
         });
     }},
    {"X values out of order",
     [] {
         return Generate(8000, [](int32_t i) {
             const double x = i % 400 == 399 ? i - 2000.0 : double(i);
             return SXYPair{x, 50 + 45 * std::sin(i * 0.008)};
         });
     }},
};

const Way kWays[] = {
    {.name = "whole range", .zoomed = false},
    {.name = "zoomed"},
    {.name = "zoomed, drawn out of range with lack crosses", .drawOutOfRange = u"ALL", .lackPointSize = 3},
    {.name = "zoomed, dashed", .drawOutOfRange = u"ALL", .lineStyle = 1},
    {.name = "zoomed, wide with marks", .drawOutOfRange = u"ALL", .lineSize = 2, .pointSize = 3},
    {.name = "zoomed, wide dashed", .lineSize = 3, .lineStyle = 2},
    {.name = "zoomed, bars", .drawOutOfRange = u"ALL", .barSize = 3},
    {.name = "zoomed, change-based", .drawOutOfRange = u"ALL", .changeBased = true},
    {.name = "zoomed, out-of-screen points deleted", .autoDelete = u"OUTOFSCREEN"},
};

// The shape's points, made once for each shape: every paint of a shape draws the same points.
const std::vector<SXYPair>& PointsOf(const Shape& shape) {
    static std::map<const Shape*, std::vector<SXYPair>> made;
    const auto [at, fresh] = made.try_emplace(&shape);
    if (fresh) at->second = shape.points();
    return at->second;
}

struct Painted {
    platform::Image image{1, 1};
    std::vector<double> keptXs;
};

void Prepare(Graph<CNPTrendGraph>& g, const Shape& shape, const Way& way) {
    g.graph->SetRect(platform::Rect{0, 0, kWidth, kHeight});
    g.Set(u"SpaceX", 0.1);
    g.Set(u"SpaceY", 0.1);
    g.Set(u"DrawOutOfRange", way.drawOutOfRange);
    g.Set(u"AutoDeleteMode", way.autoDelete);
    g.Set(u"PlotLineSize", way.lineSize);
    g.Set(u"PlotPointSize", way.pointSize);
    g.Set(u"PlotBarSize", way.barSize);
    g.Set(u"PlotLackPointSize", way.lackPointSize);
    g.AddPen(u"#FF0000");
    CNPPlotter::CPlotPen& pen = *g.graph->GetPen(1);
    pen.lineStyle = way.lineStyle;
    if (way.changeBased) pen.plotType = static_cast<int32_t>(graphs::PenPlotType::ChangeBased);
    const std::vector<SXYPair>& points = PointsOf(shape);
    double xMax = 0;
    for (const SXYPair& p : points) {
        pen.data.push_back(p);
        xMax = std::max(xMax, p.x);
    }
    if (way.zoomed) {
        g.graph->SetXRange(xMax * 0.55, xMax * 0.45);
    } else {
        g.graph->SetXRange(xMax, 0);
    }
}

Painted Paint(const Shape& shape, const Way& way, graphs::PaintWalk walk) {
    Graph<CNPTrendGraph> g;
    Prepare(g, shape, way);
    CNPPlotter::CPlotPen& pen = *g.graph->GetPen(1);
    const graphs::PaintWalk previous = CNPPlotter::SetPaintWalk(walk);
    Painted out;
    out.image = g.Render(kWidth, kHeight);
    CNPPlotter::SetPaintWalk(previous);
    for (const SXYPair& p : pen.data) out.keptXs.push_back(p.x);
    return out;
}

// Pixels whose colours differ between two pictures of kWidth x kHeight.
int32_t DifferingPixels(const platform::Image& a, const platform::Image& b) {
    int32_t differing = 0;
    for (const platform::Image* image : {&a, &b}) {
        if (image->GetWidth() != kWidth || image->GetHeight() != kHeight) {
            ADD_FAILURE() << "a picture of " << image->GetWidth() << "x" << image->GetHeight();
            return -1;
        }
    }
    for (int32_t y = 0; y < kHeight; ++y) {
        const uint8_t* rowA = a.GetBits() + static_cast<size_t>(y) * a.GetStride();
        const uint8_t* rowB = b.GetBits() + static_cast<size_t>(y) * b.GetStride();
        for (int32_t x = 0; x < kWidth; ++x)
            differing += graphs_test::RowPixel(rowA, x) != graphs_test::RowPixel(rowB, x);
    }
    return differing;
}

// Where the first differing pixel lies, for the message of a failed comparison.
std::string FirstDifference(const platform::Image& a, const platform::Image& b) {
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y)) return std::to_string(x) + "," + std::to_string(y);
    return "none";
}

TEST(GraphShownWalk, PaintsThePixelsOfTheFullWalk) {
    for (const Shape& shape : kShapes) {
        for (const Way& way : kWays) {
            SCOPED_TRACE(std::string(shape.name) + " / " + way.name);
            const Painted every = Paint(shape, way, graphs::PaintWalk::Every);
            const Painted shown = Paint(shape, way, graphs::PaintWalk::Shown);
            // The furniture is off, so whatever is not white is the pen.
            EXPECT_LT(graphs_test::CountColor(every.image, kWhite), kWidth * kHeight) << "nothing to compare";
            EXPECT_EQ(DifferingPixels(every.image, shown.image), 0)
                << "first at " << FirstDifference(every.image, shown.image);
            // OUTOFSCREEN deletes the same points either way.
            EXPECT_EQ(shown.keptXs, every.keptXs);
        }
    }
}

// Each change is made to a graph that was painted before, and to a fresh one that paints every
// point; both then show the same pixels.
TEST(GraphKeptStrokes, ARepaintShowsWhatAFreshPaintShowsAfterEveryKindOfChange) {
    struct Change {
        const char* name;
        std::function<void(Graph<CNPTrendGraph>&)> make;
    };
    const Change changes[] = {
        {"nothing", [](Graph<CNPTrendGraph>&) {}},
        {"a point added",
         [](Graph<CNPTrendGraph>& g) {
             g.graph->GetPen(1)->data.push_back({4200, 99});
         }},
        {"the last point gone", [](Graph<CNPTrendGraph>& g) { g.graph->GetPen(1)->data.pop_back(); }},
        {"the first points gone", [](Graph<CNPTrendGraph>& g) { g.graph->GetPen(1)->data.DropFront(3700); }},
        {"all points gone and new ones",
         [](Graph<CNPTrendGraph>& g) {
             auto& data = g.graph->GetPen(1)->data;
             data.clear();
             for (int32_t i = 0; i < 8000; ++i) data.push_back({double(i), 50 - 45 * std::sin(i * 0.01)});
         }},
        {"the X range", [](Graph<CNPTrendGraph>& g) { g.graph->SetXRange(4300, 3500); }},
        {"the pen's value range", [](Graph<CNPTrendGraph>& g) { g.graph->GetPen(1)->high = 60; }},
        {"the pen's band", [](Graph<CNPTrendGraph>& g) { g.graph->GetPen(1)->displayLow = 30; }},
        {"the pen's colour", [](Graph<CNPTrendGraph>& g) { g.graph->GetPen(1)->color = CNThemeColor(0x00FF0000u); }},
        {"a dashed line", [](Graph<CNPTrendGraph>& g) { g.graph->GetPen(1)->lineStyle = 1; }},
        {"marks", [](Graph<CNPTrendGraph>& g) { g.Set(u"PlotPointSize", 3); }},
        {"the lack line's style", [](Graph<CNPTrendGraph>& g) { g.Set(u"PlotLackLineStyle", 0); }},
        {"out-of-range values drawn", [](Graph<CNPTrendGraph>& g) { g.Set(u"DrawOutOfRange", u"ALL"); }},
        {"the rectangle",
         [](Graph<CNPTrendGraph>& g) {
             g.graph->SetRect(platform::Rect{10, 5, kWidth - 20, kHeight});
         }},
        {"the pen hidden", [](Graph<CNPTrendGraph>& g) { g.graph->GetPen(1)->visible = 0; }},
    };
    const Way way{.name = "zoomed"};
    for (const Shape& shape : kShapes) {
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(shape.name) + " / " + change.name);
            Graph<CNPTrendGraph> shown;
            Prepare(shown, shape, way);
            const platform::Image first = shown.Render(kWidth, kHeight);
            EXPECT_EQ(DifferingPixels(first, shown.Render(kWidth, kHeight)), 0) << "the repaint before the change";
            change.make(shown);
            const platform::Image repainted = shown.Render(kWidth, kHeight);

            Graph<CNPTrendGraph> fresh;
            Prepare(fresh, shape, way);
            change.make(fresh);
            const graphs::PaintWalk previous = CNPPlotter::SetPaintWalk(graphs::PaintWalk::Every);
            const platform::Image every = fresh.Render(kWidth, kHeight);
            CNPPlotter::SetPaintWalk(previous);
            EXPECT_EQ(DifferingPixels(repainted, every), 0);
        }
    }
}

// A live trend: the X range leaves room on the right, and points are appended between paints in
// order, in every way a feed gives them. After each paint the picture is that of a fresh graph
// with the same points painting every one.
TEST(GraphKeptStrokes, PointsAppendedBetweenPaintsShowAsAFreshPaintOfAllOfThem) {
    struct Feed {
        const char* name;
        // The points appended before paint `round` (1 to 6), after the last point `last`.
        std::function<std::vector<SXYPair>(int32_t round, const SXYPair& last)> next;
    };
    const Feed feeds[] = {
        {"one point a paint, inside the last column",
         [](int32_t round, const SXYPair& last) {
             return std::vector<SXYPair>{{last.x + 0.5, 20.0 + round * 13}};
         }},
        {"a point a paint into a new column",
         [](int32_t round, const SXYPair& last) {
             return std::vector<SXYPair>{{last.x + 60, 10.0 + (round % 3) * 40}};
         }},
        {"a burst over many columns",
         [](int32_t round, const SXYPair& last) {
             return Generate(400, [&](int32_t i) {
                 return SXYPair{last.x + 1 + i, 50 + 30 * std::sin((i + round * 400) * 0.02)};
             });
         }},
        {"the last value again, at the same X and later",
         [](int32_t, const SXYPair& last) {
             return std::vector<SXYPair>{last, {last.x, last.y}, {last.x + 3, last.y}};
         }},
        {"lack values, then values again",
         [](int32_t round, const SXYPair& last) {
             if (round % 2) return std::vector<SXYPair>{{last.x + 5, Lack()}, {last.x + 90, Lack()}};
             return std::vector<SXYPair>{{last.x + 150, 70}, {last.x + 151, 30}};
         }},
        {"spikes beyond the pen's range",
         [](int32_t round, const SXYPair& last) {
             return std::vector<SXYPair>{{last.x + 20, round % 2 ? 1e9 : -1e9}, {last.x + 25, 50}};
         }},
        {"points past the right end of the range",
         [](int32_t round, const SXYPair& last) {
             return std::vector<SXYPair>{{last.x + 900.0 * round, 40}};
         }},
    };
    // Every shape whose X values are in order.
    const Shape* shapes[] = {&kShapes[0], &kShapes[1], &kShapes[2], &kShapes[3], &kShapes[4], &kShapes[5]};
    for (const Shape* shape : shapes) {
        for (const Feed& feed : feeds) {
            for (const char16_t* outOfRange : {u"LIMITE_Y", u"ALL"}) {
                SCOPED_TRACE(std::string(shape->name) + " / " + feed.name + " / " +
                             platform::String(outOfRange).ToUtf8());
                const Way way{.name = "whole range", .zoomed = false, .drawOutOfRange = outOfRange};
                Graph<CNPTrendGraph> live;
                Prepare(live, *shape, way);
                auto& data = live.graph->GetPen(1)->data;
                // Room on the right for what comes.
                live.graph->SetXRange(data.back().x * 1.6, 0);
                live.Render(kWidth, kHeight);
                std::vector<SXYPair> all(data.begin(), data.end());
                for (int32_t round = 1; round <= 6; ++round) {
                    SCOPED_TRACE(round);
                    for (const SXYPair& p : feed.next(round, all.back())) {
                        data.push_back(p);
                        all.push_back(p);
                    }
                    ASSERT_TRUE(data.IsOrdered());
                    const platform::Image repainted = live.Render(kWidth, kHeight);

                    Graph<CNPTrendGraph> fresh;
                    Prepare(fresh, *shape, way);
                    auto& freshData = fresh.graph->GetPen(1)->data;
                    freshData.clear();
                    for (const SXYPair& p : all) freshData.push_back(p);
                    fresh.graph->SetXRange(live.graph->GetXMax(), live.graph->GetXMin());
                    const graphs::PaintWalk previous = CNPPlotter::SetPaintWalk(graphs::PaintWalk::Every);
                    const platform::Image every = fresh.Render(kWidth, kHeight);
                    CNPPlotter::SetPaintWalk(previous);
                    EXPECT_LT(graphs_test::CountColor(every, kWhite), kWidth * kHeight) << "nothing to compare";
                    ASSERT_EQ(DifferingPixels(repainted, every), 0);
                }
            }
        }
    }
}

}  // namespace
