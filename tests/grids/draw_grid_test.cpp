// The grid painted into a real image: grid lines and the geometry of the paint, selection fill
// and frame, merged blocks scrolled under the frozen headers, the flat border beside the bars,
// the resize guide, print mode, and the scroll bar ranges. Not here: the cells' own drawing.
#include <gtest/gtest.h>

#include <string>

#include "controls/scroll_control.h"
#include "core_test_grid.h"
#include "platform/device_context.h"

namespace {

using gridtest::GridPtr;
using gridtest::MakeGrid;

constexpr uint32_t kRed = 0x0000FF;      // "#FF0000"
constexpr uint32_t kGreen = 0x00FF00;    // "#00FF00"
constexpr uint32_t kBlue = 0xFF0000;     // "#0000FF"
constexpr uint32_t kMagenta = 0xFF00FF;  // "#FF00FF"
constexpr uint32_t kWhite = 0xFFFFFF;

void Set(CNPGridObject& grid, std::u16string_view name, const char16_t* text) {
    ASSERT_TRUE(grid.SetPropertyByName(name, CNValue(text))) << platform::String(name).ToUtf8();
}
void Set(CNPGridObject& grid, std::u16string_view name, bool on) {
    ASSERT_TRUE(grid.SetPropertyByName(name, CNValue(on))) << platform::String(name).ToUtf8();
}

// A grid of 20 x 10 cells without frame, fill or bars, grid lines red, header fill none.
GridPtr PlainGrid(int32_t headerRows, int32_t headerCols, int32_t rows, int32_t cols) {
    GridPtr grid = MakeGrid(headerRows, headerCols, rows, cols);
    grid->SetDefaultColWidth(20);
    grid->SetDefaultRowHeight(10);
    Set(*grid, u"Border", false);
    Set(*grid, u"Fill", false);
    Set(*grid, u"HorizontalScroll", false);
    Set(*grid, u"VerticalScroll", false);
    Set(*grid, u"BorderColor", u"#FF0000");
    Set(*grid, u"HeaderFillColor", u"");
    return grid;
}

struct Canvas {
    explicit Canvas(int32_t width = 100, int32_t height = 60) : image(width, height), dc(image) {}
    void Paint(CNPGridObject& grid) {
        image.Fill(kWhite);
        grid.Draw(&dc, {0, 0, image.GetWidth(), image.GetHeight()}, 1.0, 1.0);
    }
    uint32_t At(int32_t x, int32_t y) const { return image.GetPixel(x, y) & 0xFFFFFF; }
    platform::Image image;
    platform::DeviceContext dc;
};

TEST(DrawGrid, LinesAndPaintedGeometry) {
    GridPtr grid = PlainGrid(1, 1, 2, 2);
    Canvas canvas;
    canvas.Paint(*grid);
    const CNPGridObject::PAINTSTATE& s = grid->GetPaintState();
    EXPECT_EQ(s.shownCols, 3);
    EXPECT_EQ(s.shownRows, 3);
    EXPECT_EQ(s.fullCols, 2);
    EXPECT_EQ(s.fullRows, 2);
    EXPECT_DOUBLE_EQ(s.headerWidth, 20.0);
    EXPECT_DOUBLE_EQ(s.dataHeight, 20.0);

    const struct {
        int32_t x, y;
        bool line;
    } pixels[] = {
        {10, 0, true},  {10, 9, true},   {10, 19, true}, {50, 29, true},   // top and bottom lines
        {0, 25, true},  {19, 5, true},   {39, 25, true}, {59, 15, true},   // left and right lines
        {10, 5, false}, {30, 15, false}, {70, 5, false}, {30, 35, false},  // inside and past the cells
    };
    for (const auto& p : pixels) EXPECT_EQ(canvas.At(p.x, p.y) == kRed, p.line) << p.x << "," << p.y;

    // A cell without its bottom line, and no lines at all with Grid off.
    grid->GetOrCreateCell(0, 0)->SetLine(CNPGridObject::CCell::Side::Bottom, 0);
    canvas.Paint(*grid);
    EXPECT_NE(canvas.At(30, 19), kRed);
    EXPECT_EQ(canvas.At(50, 19), kRed);
    Set(*grid, u"Grid", false);
    canvas.Paint(*grid);
    EXPECT_NE(canvas.At(10, 9), kRed);
}

TEST(DrawGrid, SelectTypeDecidesBetweenFillAndFrame) {
    struct Case {
        const char16_t* type;
        bool fill;
        bool frame;
    };
    for (const Case c : {Case{u"FILL", true, false}, Case{u"BORDER", false, true}, Case{u"BOTH", true, true},
                         Case{u"NONE", false, false}}) {
        GridPtr grid = PlainGrid(1, 1, 2, 3);
        Set(*grid, u"SelectType", c.type);
        Set(*grid, u"SelectFillColor", u"#00FF00");
        Set(*grid, u"CursorFillColor", u"#0000FF");
        Set(*grid, u"SelectBorderColor", u"#FF00FF");
        ASSERT_TRUE(grid->SetPropertyByName(u"SelectBorderWidth", CNValue(1.0)));
        ASSERT_TRUE(grid->SelectCell(0, 0, 1, 0, 1, 0));
        Canvas canvas;
        canvas.Paint(*grid);
        const std::string what = platform::String(c.type).ToUtf8();
        EXPECT_EQ(canvas.At(25, 14) == kGreen, c.fill) << what;  // selected cell (0, 0)
        EXPECT_EQ(canvas.At(45, 14) == kBlue, c.fill) << what;   // the cursor cell (1, 0)
        EXPECT_NE(canvas.At(25, 24), kGreen) << what;            // (0, 1) is not selected
        // The frame around cells (0, 0)-(1, 0): x 20..60, y 10..20.
        for (const auto& [x, y] : {std::pair{30, 10}, {60, 15}, {30, 20}, {20, 15}}) {
            EXPECT_EQ(canvas.At(x, y) == kMagenta, c.frame) << what << " " << x << "," << y;
        }
    }
}

TEST(DrawGrid, SelectionHiddenWithoutHoldAndFocus) {
    GridPtr grid = PlainGrid(1, 1, 2, 2);
    Set(*grid, u"SelectType", u"BOTH");
    Set(*grid, u"SelectFillColor", u"#00FF00");
    Set(*grid, u"CursorFillColor", u"#00FF00");
    Set(*grid, u"SelectHold", false);
    ASSERT_TRUE(grid->SelectCell(0, 0, 0, 0));
    Canvas canvas;
    canvas.Paint(*grid);
    EXPECT_NE(canvas.At(25, 14), kGreen);
}

TEST(DrawGrid, HeaderCellsLightUpBySelectHeaderType) {
    struct Case {
        const char16_t* type;
        bool rowHeader;  // header column beside the cursor row
        bool colHeader;  // header row over the cursor column
    };
    for (const Case c : {Case{u"FILLCELL", true, true}, Case{u"FILLROW", true, false}, Case{u"FILLCOLS", false, true},
                         Case{u"NONE", false, false}}) {
        GridPtr grid = PlainGrid(1, 1, 2, 2);
        Set(*grid, u"SelectHeaderType", c.type);
        Set(*grid, u"SelectHeaderFillColor", u"#00FF00");
        ASSERT_TRUE(grid->SelectCell(1, 1, 1, 1));
        Canvas canvas;
        canvas.Paint(*grid);
        const std::string what = platform::String(c.type).ToUtf8();
        EXPECT_EQ(canvas.At(10, 24) == kGreen, c.rowHeader) << what;
        EXPECT_EQ(canvas.At(50, 4) == kGreen, c.colHeader) << what;
        EXPECT_NE(canvas.At(10, 4), kGreen) << what;   // the corner never
        EXPECT_NE(canvas.At(10, 14), kGreen) << what;  // another row's header
    }
}

TEST(DrawGrid, MergedBlockScrolledLeftIsClippedAtTheFrozenHeader) {
    GridPtr grid = PlainGrid(1, 1, 2, 4);
    ASSERT_TRUE(grid->MergeCells(0, 0, 1, 0));
    Set(*grid, u"SelectFillColor", u"#00FF00");
    Set(*grid, u"CursorFillColor", u"#00FF00");
    ASSERT_TRUE(grid->SelectCell(0, 0, 0, 0));
    grid->GetPaintState().leftCol = 1;
    Canvas canvas;
    canvas.Paint(*grid);
    // The block spans x 0..40 shifted by the hidden column; only 20..40 shows.
    EXPECT_NE(canvas.At(10, 14), kGreen);
    EXPECT_EQ(canvas.At(25, 14), kGreen);
    EXPECT_EQ(canvas.At(35, 14), kGreen);
    EXPECT_NE(canvas.At(45, 14), kGreen);  // column 2
    // Painted once: its first cell carries this paint's stamp.
    EXPECT_EQ(grid->GetCell(0, 0)->GetMerge()->paintStamp, grid->GetPaintState().paintPass);
}

TEST(DrawGrid, FlatBorderLeavesTheEdgesBesideScrollBars) {
    struct Case {
        bool vertical;
        bool horizontal;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        GridPtr grid = PlainGrid(1, 1, 1, 1);
        Set(*grid, u"Border", true);
        Set(*grid, u"VerticalScroll", c.vertical);
        Set(*grid, u"HorizontalScroll", c.horizontal);
        Canvas canvas(50, 50);
        grid->DrawBorder(&canvas.dc, {10, 10, 40, 40}, platform::Pen{platform::PenStyle::Solid, 1, kRed});
        EXPECT_EQ(canvas.At(10, 25), kRed);
        EXPECT_EQ(canvas.At(25, 10), kRed);
        EXPECT_EQ(canvas.At(40, 25) == kRed, !c.vertical) << c.vertical;
        EXPECT_EQ(canvas.At(25, 40) == kRed, !c.horizontal) << c.horizontal;
    }
}

TEST(DrawGrid, ResizeGuideIsADottedBlackLine) {
    GridPtr grid = PlainGrid(1, 1, 2, 2);
    Set(*grid, u"Grid", false);
    Canvas canvas;
    canvas.Paint(*grid);
    const auto blackInColumn = [&](int32_t x) {
        int32_t n = 0;
        for (int32_t y = 0; y < 60; ++y) n += canvas.At(x, y) == 0;
        return n;
    };
    EXPECT_EQ(blackInColumn(70), 0);
    grid->GetDragState().guideX = 70;
    canvas.Paint(*grid);
    const int32_t black = blackInColumn(70);
    EXPECT_GT(black, 10);
    EXPECT_LT(black, 60);  // dotted, not solid
}

TEST(DrawGrid, PrintModeDrawsWholeLinesWithoutSelectionOrBorder) {
    GridPtr grid = PlainGrid(1, 1, 3, 3);
    Set(*grid, u"Border", true);
    Set(*grid, u"SelectType", u"BOTH");
    Set(*grid, u"SelectBorderColor", u"#FF00FF");
    Set(*grid, u"SelectFillColor", u"#00FF00");
    Set(*grid, u"CursorFillColor", u"#00FF00");
    ASSERT_TRUE(grid->SelectCell(0, 0, 0, 0));
    grid->GetPaintState().printMode = 1;
    Canvas canvas(70, 35);
    canvas.Paint(*grid);
    // 70 wide fits three whole 20-pixel columns, 35 high three whole rows; the rest is dropped.
    EXPECT_EQ(grid->GetPaintState().shownCols, 3);
    EXPECT_EQ(grid->GetPaintState().shownRows, 3);
    for (int32_t y = 0; y < 35; ++y) {
        for (int32_t x = 0; x < 70; ++x) {
            const uint32_t pixel = canvas.At(x, y);
            ASSERT_TRUE(pixel != kGreen && pixel != kMagenta) << x << "," << y;
        }
    }
    EXPECT_EQ(canvas.At(65, 5), kWhite);
}

TEST(DrawGrid, NoDataRowsPaintsTheHeaderRowsOnly) {
    GridPtr grid = PlainGrid(1, 1, 0, 2);
    Set(*grid, u"SelectType", u"BORDER");
    Set(*grid, u"SelectBorderColor", u"#FF00FF");
    Canvas canvas;
    canvas.Paint(*grid);
    EXPECT_EQ(grid->GetPaintState().shownRows, 1);
    EXPECT_EQ(canvas.At(10, 9), kRed);
    EXPECT_EQ(canvas.At(10, 19), kWhite);
}

TEST(DrawGrid, CellRectFollowsTheScrollPosition) {
    GridPtr grid = PlainGrid(1, 1, 6, 6);
    Canvas canvas;
    canvas.Paint(*grid);  // the rectangles use the header sizes of the last paint
    grid->GetPaintState().topRow = 2;
    grid->GetPaintState().leftCol = 1;
    const struct {
        int32_t col, row;
        platform::Rect expected;
    } cases[] = {
        {1, 2, {25, 15, 45, 25}},  // the first shown cell sits at the frozen edge
        {3, 4, {65, 35, 85, 45}},
        {0, 0, {5, -5, 25, 5}},  // scrolled out: before the edge
    };
    for (const auto& c : cases) {
        platform::Rect r;
        grid->GetCellRect(c.col, c.row, r, 5, 5);
        EXPECT_EQ(r, c.expected) << c.col << "," << c.row;
    }
    platform::Rect range;
    grid->GetRangeRect(1, 2, 2, 4, range, 0, 0);
    EXPECT_EQ(range, (platform::Rect{20, 10, 60, 40}));
}

TEST(DrawGrid, HorizontalBarStopsWhenTheLastColumnsFit) {
    struct Case {
        const char16_t* scrollToLast;
        double max;
    };
    for (const Case c : {Case{u"NONE", 7.0}, Case{u"HORIZONTAL", 9.0}}) {
        GridPtr grid = PlainGrid(1, 1, 2, 10);
        Set(*grid, u"HorizontalScroll", true);
        Set(*grid, u"ScrollToLast", c.scrollToLast);
        Canvas canvas;
        canvas.Paint(*grid);
        CNPScrollControl* bar = grid->GetHScrollBar();
        ASSERT_NE(bar, nullptr);
        CNValue max;
        ASSERT_TRUE(bar->GetProperty(u"Max", max));
        // 80 pixels beside the header take three of the trailing 20-pixel columns.
        EXPECT_DOUBLE_EQ(max.GetNumber(0), c.max) << platform::String(c.scrollToLast).ToUtf8();
    }
}

}  // namespace
