// The grid lines object: table and defaults, properties by name and the lists they mark stale,
// the percentage lists, and drawings read back by pixels: row fills, line positions, border
// sides, zoom, missing colours, and counts, widths and sizes that must stay bounded.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "controls/grid_lines.h"
#include "frame_test_support.h"

namespace {

using frame_test::CountColor;
using frame_test::ExpectPixels;
using frame_test::kBlack;
using frame_test::kBlue;
using frame_test::kGreen;
using frame_test::kRed;
using frame_test::kWhite;
using platform::Rect;

constexpr uint32_t kMagenta = 0x00FF00FF;  // "#FF00FF"

// Grid lines in plain colours: rows green and blue (the first blue), row lines red, column
// lines magenta, border black.
struct GridScene : frame_test::Scene<CNPGridLines> {
    explicit GridScene(Rect rect = Rect{0, 0, 103, 55}) : Scene(rect) {
        Set(u"FillColor1", u"#00FF00");
        Set(u"FillColor2", u"#0000FF");
        Set(u"GridXColor", u"#FF0000");
        Set(u"GridYColor", u"#FF00FF");
        Set(u"BorderColor", u"#000000");
    }
};

TEST(GridLinesProperties, TableAndDefaults) {
    using namespace objects::PropType;
    frame_test::Scene<CNPGridLines> s(Rect{0, 0, 10, 10});
    EXPECT_EQ(s.object->GetClassName(), platform::String(u"GridLines"));
    ASSERT_EQ(s.object->GetPropertyTableSize(), 57);
    const CNObject::PROPERTYINFO* table = s.object->GetPropertyTable();
    EXPECT_EQ(std::u16string_view(table[11].name), u"Rows");
    EXPECT_EQ(std::u16string_view(table[19].name), u"BorderLeft");
    EXPECT_EQ(table[19].type, kBool);
    EXPECT_EQ(std::u16string_view(table[27].name), u"FillColor2");
    EXPECT_EQ(table[26].attributes, 64u);
    EXPECT_EQ(table[27].attributes, 64u);
    EXPECT_EQ(std::u16string_view(table[28].name), u"Top");

    struct Case {
        const char16_t* name;
        std::string text;
    };
    for (int32_t mode : {CNPObject::kPropertyCurrent, CNPObject::kPropertyDefault}) {
        for (const Case& c :
             {Case{u"FillColor1", "@GridLineColor"}, Case{u"FillColor2", "@FormColor"},
              Case{u"GridXColor", "@BorderColor"}, Case{u"GridYColor", "@BorderColor"},
              Case{u"BorderColor", "@BorderColor"}, Case{u"ColsWidth", "20,20"}, Case{u"RowsHeight", ""}}) {
            EXPECT_EQ(s.Get(c.name, mode), c.text) << frame_test::Utf8(c.name);
        }
        EXPECT_EQ(s.Number(u"Rows", mode), 5);
        EXPECT_EQ(s.Number(u"Cols", mode), 3);
        for (const char16_t* name : {u"GridXWidth", u"GridYWidth", u"BorderWidth"}) {
            EXPECT_EQ(s.Number(name, mode), 1) << frame_test::Utf8(name);
        }
        for (const char16_t* name : {u"Fill", u"BorderLeft", u"BorderBottom", u"BorderRight", u"BorderTop"}) {
            EXPECT_TRUE(s.Bool(name, mode)) << frame_test::Utf8(name);
        }
    }
    EXPECT_EQ(s.object->GetRecord().borderSides, 30);
    EXPECT_TRUE(s.object->AreRowsStale());
    EXPECT_TRUE(s.object->AreColumnsStale());
    EXPECT_TRUE(s.object->GetRowEdges().empty());
}

TEST(GridLinesProperties, SetGetAndStaleLists) {
    frame_test::Scene<CNPGridLines> s(Rect{0, 0, 10, 10});
    s.Render(20, 20);
    ASSERT_FALSE(s.object->AreRowsStale());
    ASSERT_FALSE(s.object->AreColumnsStale());
    struct Case {
        const char16_t* name;
        CNValue value;
        std::string expected;
        bool rowsStale;
        bool colsStale;
    };
    for (const Case& c : {
             Case{u"Rows", CNValue(7.9), "7", true, false},
             Case{u"Cols", CNValue(-2.5), "-2", false, true},
             Case{u"RowsHeight", CNValue(u"30,30"), "30,30", true, false},
             Case{u"ColsWidth", CNValue(u""), "", false, true},
             Case{u"GridXWidth", CNValue(0.0), "0", false, false},
             Case{u"BorderWidth", CNValue(2.2), "2", false, false},
             Case{u"GridYColor", CNValue(u"#ABCDEF"), "#ABCDEF", false, false},
             Case{u"FillColor1", CNValue(u""), "", false, false},
             Case{u"Fill", CNValue(false), "F", false, false},
         }) {
        SCOPED_TRACE(frame_test::Utf8(c.name));
        ASSERT_TRUE(s.Set(c.name, c.value));
        EXPECT_TRUE(s.Repainted());
        EXPECT_EQ(s.Get(c.name), c.expected);
        EXPECT_EQ(s.object->AreRowsStale(), c.rowsStale);
        EXPECT_EQ(s.object->AreColumnsStale(), c.colsStale);
        s.Render(20, 20);
    }
    // Each side switch is its own bit.
    s.Set(u"BorderBottom", 0.0);
    s.Set(u"BorderTop", 0.0);
    EXPECT_EQ(s.object->GetRecord().borderSides, CNPGridLines::kSideLeft | CNPGridLines::kSideRight);
    EXPECT_FALSE(s.Bool(u"BorderTop"));
    EXPECT_TRUE(s.Bool(u"BorderLeft"));
    s.Set(u"BorderTop", 1.0);
    EXPECT_TRUE(s.Bool(u"BorderTop"));
    EXPECT_TRUE(s.Bool(u"BorderTop", CNPObject::kPropertyDefault));

    s.view.dirtyMarks.clear();
    EXPECT_FALSE(s.Set(u"Text", u"x"));
    EXPECT_FALSE(s.Repainted()) << "an unknown name is refused without a repaint";
    EXPECT_EQ(s.Get(u"FillColor"), "<none>");
}

TEST(GridLinesLayout, PercentageLists) {
    EXPECT_EQ(CNPGridLines::SplitList(u"a,,b,"), (std::vector<platform::String>{u"a", u"", u"b", u""}));
    EXPECT_EQ(CNPGridLines::SplitList(u""), (std::vector<platform::String>{u""}));
    struct Case {
        const char16_t* text;
        int32_t count;
        std::vector<double> edges;
    };
    for (const Case& c : {
             Case{u"10", 4, {10, 40, 70, 100}},   // three missing share 90 %
             Case{u"60,60", 3, {60, 100}},        // capped; one missing takes the rest
             Case{u"25,25,25", 4, {25, 50, 75}},  // the last row ends at the bottom anyway
             Case{u"", 3, {0, 50, 100}},
             Case{u" 15, x, 5", 2, {15, 15, 20}},  // extra items are kept but never read
             Case{u"-10,50", 2, {-10, 40}},
             Case{u"10", 0, {10}},
             Case{u"10", -7, {10}},
             Case{u"1e400", 3, {100, 100, 100}},
         }) {
        EXPECT_EQ(CNPGridLines::ParseEdgeList(c.text, c.count), c.edges) << frame_test::Utf8(c.text);
    }
}

TEST(GridLinesLayout, EdgePositions) {
    // Inner rectangle {1, 1, 104, 55}: 103 wide, 54 high, lines 1 wide.
    GridScene s(Rect{0, 0, 104, 55});
    s.Set(u"Cols", 4.0);
    s.Set(u"ColsWidth", u"10");
    s.Set(u"Rows", 4.0);
    s.Set(u"RowsHeight", u"25,25,25");
    const platform::Image image = s.Render(110, 60);
    EXPECT_EQ(s.object->InnerRect(s.object->GetViewRect(), 1.0, 1.0), (Rect{1, 1, 104, 55}));
    EXPECT_DOUBLE_EQ(s.object->ColumnEdge(0, 1, 103), 10.5);
    EXPECT_DOUBLE_EQ(s.object->ColumnEdge(2, 1, 103), 72.5);
    EXPECT_DOUBLE_EQ(s.object->RowEdge(0, 1, 54), 51 * 0.25 + 0.5);
    EXPECT_DOUBLE_EQ(s.object->RowEdge(3, 1, 54), 54.0) << "the last row ends exactly at the inner bottom";
    for (int32_t x = 2; x < 103; ++x) {
        const bool line = x == 11 || x == 42 || x == 73;
        EXPECT_EQ(image.GetPixel(x, 5) == kMagenta, line) << x;
    }
}

TEST(GridLinesDraw, DefaultsRowsColumnsAndBorder) {
    // Inner {1, 1, 103, 55}: rows split 54 - 4 lines evenly, columns 102 - 2 lines 20/20/60.
    GridScene s;
    const platform::Image image = s.Render(110, 60);
    ExpectPixels(image,
                 {
                     {50, 5, kBlue},    {50, 11, kRed},    {50, 15, kGreen},   {50, 22, kRed},     {50, 27, kBlue},
                     {50, 33, kRed},    {50, 38, kGreen},  {50, 44, kRed},     {50, 50, kBlue},    {50, 54, kBlue},
                     {21, 5, kMagenta}, {42, 5, kMagenta}, {21, 11, kMagenta}, {21, 54, kMagenta}, {20, 5, kBlue},
                     {22, 5, kBlue},    {43, 5, kBlue},    {80, 5, kBlue},     {102, 5, kBlue},    {0, 30, kBlack},
                     {103, 30, kBlack}, {50, 0, kBlack},   {50, 55, kBlack},   {103, 55, kBlack},  {21, 55, kBlack},
                     {104, 30, kWhite}, {50, 56, kWhite},
                 });
    EXPECT_EQ(CountColor(image, Rect{0, 0, 110, 60}, kMagenta), 2 * 54);
}

TEST(GridLinesDraw, WithoutLinesSidesOrColours) {
    {
        GridScene s;
        s.Set(u"GridXWidth", 0.0);
        s.Set(u"GridYWidth", -3.0);
        const platform::Image image = s.Render(110, 60);
        EXPECT_EQ(CountColor(image, Rect{0, 0, 110, 60}, kRed), 0);
        EXPECT_EQ(CountColor(image, Rect{0, 0, 110, 60}, kMagenta), 0);
        // Still filled and spaced: rows of 54 / 5 pixels.
        ExpectPixels(image, {{50, 10, kBlue}, {50, 11, kGreen}, {50, 21, kGreen}, {50, 22, kBlue}});
    }
    {
        GridScene s;
        s.Set(u"BorderLeft", 0.0);
        const platform::Image image = s.Render(110, 60);
        ExpectPixels(image, {{0, 30, kBlue}, {0, 0, kBlack}, {0, 55, kBlack}, {103, 30, kBlack}});
    }
    {
        GridScene s;
        s.Set(u"FillColor1", u"");
        ExpectPixels(s.Render(110, 60), {{50, 5, kBlue}, {50, 15, kWhite}, {50, 27, kBlue}, {50, 38, kWhite}});
        s.Set(u"Fill", 0.0);
        EXPECT_EQ(CountColor(s.Render(110, 60), Rect{1, 1, 103, 55}, kBlue), 0);
    }
    {
        GridScene s;
        s.Set(u"BorderWidth", 0.0);
        const platform::Image image = s.Render(110, 60);
        EXPECT_EQ(CountColor(image, Rect{0, 0, 110, 60}, kBlack), 0);
        ExpectPixels(image, {{0, 5, kBlue}, {102, 5, kBlue}, {103, 5, kWhite}});
    }
}

TEST(GridLinesDraw, ZoomWidensBorderAndLines) {
    GridScene s;
    const platform::Image image = s.Render(110, 60, 2.0, 2.0);
    EXPECT_EQ(s.object->InnerRect(s.object->GetViewRect(), 2.0, 2.0), (Rect{2, 2, 102, 54}));
    ExpectPixels(image, {{0, 30, kBlack},
                         {1, 30, kBlack},
                         {101, 30, kBlack},
                         {102, 30, kBlack},
                         {103, 30, kWhite},
                         {50, 0, kBlack},
                         {50, 1, kBlack},
                         {50, 53, kBlack},
                         {50, 54, kBlack},
                         {50, 55, kWhite},
                         {50, 10, kRed},
                         {50, 11, kRed}});
    EXPECT_NE(image.GetPixel(2, 30), kBlack);
    EXPECT_NE(image.GetPixel(50, 9), kRed);
    EXPECT_NE(image.GetPixel(50, 12), kRed);
}

TEST(GridLinesDraw, DisabledDrawsTheSame) {
    GridScene s;
    const platform::Image enabled = s.Render(110, 60);
    s.form->SetProperty(u"Enabled", CNValue(false));
    s.Set(u"Enabled", 0.0);
    const platform::Image disabled = s.Render(110, 60);
    for (int32_t y = 0; y < 60; ++y) {
        for (int32_t x = 0; x < 110; ++x) ASSERT_EQ(enabled.GetPixel(x, y), disabled.GetPixel(x, y)) << x << "," << y;
    }
}

TEST(GridLinesDraw, DegenerateCountsWidthsAndSizesStayBounded) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char16_t* name;
        CNValue value;
        Rect rect;
        double zoom;
    };
    const Rect normal{0, 0, 103, 55};
    for (const Case& c : {
             Case{u"Rows", CNValue(0.0), normal, 1.0},
             Case{u"Cols", CNValue(-5.0), normal, 1.0},
             Case{u"Rows", CNValue(2e9), normal, 1.0},
             Case{u"Cols", CNValue(2e9), normal, 1.0},
             Case{u"RowsHeight", CNValue(u"-1e308,-1e308,nan"), normal, 1.0},
             Case{u"ColsWidth", CNValue(u"inf,-inf"), normal, 1.0},
             Case{u"GridXWidth", CNValue(2e9), normal, 1.0},
             Case{u"GridYWidth", CNValue(2e9), normal, 1e300},
             Case{u"BorderWidth", CNValue(2e9), normal, 1.0},
             Case{u"BorderWidth", CNValue(5.0), Rect{10, 10, 12, 12}, 1.0},
             Case{u"Rows", CNValue(1.0), Rect{10, 10, 10, 10}, 1.0},
             Case{u"Rows", CNValue(3.0), Rect{50, 50, 10, 10}, 1.0},
             Case{u"Rows", CNValue(3.0), normal, 0.0},
             Case{u"Rows", CNValue(3.0), normal, nan},
         }) {
        SCOPED_TRACE(frame_test::Utf8(c.name) + " " + c.value.GetText(0).ToUtf8());
        GridScene s(c.rect);
        s.Set(u"RowsHeight", u"");
        ASSERT_TRUE(s.Set(c.name, c.value));
        s.Render(110, 60, c.zoom, c.zoom);
        s.Set(u"ColsWidth", u"50");
        s.Set(u"RowsHeight", u"10");
        s.Render(110, 60, c.zoom, c.zoom);
        EXPECT_LE(s.object->GetRowEdges().size(), size_t{CNPGridLines::kMaxCount});
        EXPECT_LE(s.object->GetColumnEdges().size(), size_t{CNPGridLines::kMaxCount});
    }
    // A huge count reads back as set and is laid out as the largest count drawn.
    GridScene s;
    s.Set(u"Rows", 2e9);
    EXPECT_EQ(s.Number(u"Rows"), 2e9);
    EXPECT_EQ(s.object->RowCount(), CNPGridLines::kMaxCount);
}

}  // namespace
