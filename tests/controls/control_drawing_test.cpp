// The shared drawing functions rendered to an image and checked at the pixels their geometry
// fixes: the edges of each border style at zoom 1 and 3, hatch pitch and round corners of fills,
// the round mark box and its rings, button faces, the arrow's rows, the font zoom rules, caption
// blocks, the polygon hit test and the anti-aliased marks.
#include "controls/control_drawing.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "platform/device_context.h"
#include "support/image_bounds.h"

namespace {

using controls::CNFill;
using platform::DeviceContext;
using platform::Image;
using platform::Point;
using platform::Rect;
using testsupport::InkBounds;

constexpr uint32_t kPaper = 0x00C0C0C0;
constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kBlue = 0x00FF0000;
constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kLight = 0x00FFFFFF;   // CNBorder's 3D light
constexpr uint32_t kShadow = 0x0099A8AC;  // CNBorder's 3D shadow

CNBorder Border(int32_t style, int32_t width = 1) {
    CNBorder border;
    border.borderColor = CNThemeColor(kRed);
    border.borderWidth = width;
    border.borderStyle.SetValue(style);
    return border;
}

// Whether some pixel of the row between x0 and x1 is neither of the two colours: an edge blended
// by anti-aliasing.
bool HasBlendedPixel(const Image& image, int32_t y, int32_t x0, int32_t x1, uint32_t a, uint32_t b) {
    for (int32_t x = x0; x < x1; ++x) {
        const uint32_t pixel = image.GetPixel(x, y);
        if (pixel != a && pixel != b) return true;
    }
    return false;
}

TEST(ControlDrawing, BorderStylesPaintTheirEdgesAtZoomOneAndThree) {
    struct Pixel {
        Point at;
        uint32_t color;
    };
    struct Case {
        const char* name;
        int32_t style;
        int32_t width;
        double zoom;
        Rect rect;
        Rect inner;
        std::vector<Pixel> pixels;
    };
    const std::vector<Case> cases = {
        {"flat 2",
         controls::kBorderFlat,
         2,
         1.0,
         {0, 0, 10, 10},
         {2, 2, 8, 8},
         {{{0, 5}, kRed}, {{1, 5}, kRed}, {{2, 5}, kPaper}, {{8, 5}, kRed}, {{9, 5}, kRed}}},
        {"flat 3",
         controls::kBorderFlat,
         3,
         1.0,
         {0, 0, 10, 10},
         {3, 3, 7, 7},
         {{{0, 5}, kRed}, {{2, 5}, kRed}, {{3, 5}, kPaper}, {{7, 5}, kRed}, {{9, 5}, kRed}}},
        // Zoomed in a border keeps its width.
        {"flat 3 at zoom 3",
         controls::kBorderFlat,
         3,
         3.0,
         {0, 0, 30, 30},
         {3, 3, 27, 27},
         {{{2, 15}, kRed}, {{3, 15}, kPaper}, {{27, 15}, kRed}}},
        {"flat 3 at zoom 0.2 is 1",
         controls::kBorderFlat,
         3,
         0.2,
         {0, 0, 10, 10},
         {1, 1, 9, 9},
         {{{0, 5}, kRed}, {{1, 5}, kPaper}, {{9, 5}, kRed}}},
        // The etched frame: shadow on the outside top-left and inside bottom-right.
        {"3d frame",
         controls::kBorder3DFrame,
         1,
         1.0,
         {0, 0, 10, 10},
         {2, 2, 8, 8},
         {{{0, 5}, kShadow}, {{1, 5}, kLight}, {{8, 5}, kShadow}, {{9, 5}, kLight}, {{5, 0}, kShadow}}},
        {"3d frame 3 at zoom 3",
         controls::kBorder3DFrame,
         3,
         3.0,
         {0, 0, 30, 30},
         {6, 6, 24, 24},
         {{{0, 15}, kShadow}, {{2, 15}, kShadow}, {{3, 15}, kLight}, {{5, 15}, kLight}, {{6, 15}, kPaper}}},
        {"3d raise1",
         controls::kBorder3DRaise1,
         3,
         3.0,
         {0, 0, 10, 10},
         {1, 1, 9, 9},
         {{{0, 5}, kLight}, {{5, 0}, kLight}, {{9, 5}, kShadow}, {{5, 9}, kShadow}, {{1, 5}, kPaper}}},
        {"3d sunk1",
         controls::kBorder3DSunk1,
         1,
         1.0,
         {0, 0, 10, 10},
         {1, 1, 9, 9},
         {{{0, 5}, kShadow}, {{9, 5}, kLight}}},
        {"3d raise2",
         controls::kBorder3DRaise2,
         1,
         1.0,
         {0, 0, 10, 10},
         {2, 2, 8, 8},
         {{{0, 5}, 0xE2EFF1}, {{9, 5}, 0x646F71}, {{1, 5}, kLight}, {{8, 5}, kShadow}, {{2, 5}, kPaper}}},
        {"3d sunk2 at zoom 3",
         controls::kBorder3DSunk2,
         1,
         3.0,
         {0, 0, 10, 10},
         {2, 2, 8, 8},
         {{{0, 5}, kShadow}, {{9, 5}, kLight}, {{1, 5}, 0x646F71}, {{8, 5}, 0xE2EFF1}}},
        {"tab top",
         controls::kBorderTabTop,
         1,
         1.0,
         {0, 0, 10, 10},
         {1, 1, 9, 9},
         {{{0, 5}, kRed}, {{5, 0}, kRed}, {{9, 5}, kRed}, {{5, 9}, kPaper}}},
        {"tab bottom",
         controls::kBorderTabBottom,
         1,
         1.0,
         {0, 0, 10, 10},
         {1, 1, 9, 9},
         {{{0, 5}, kRed}, {{5, 0}, kPaper}, {{9, 5}, kRed}, {{5, 9}, kRed}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image(c.rect.right + 2, c.rect.bottom + 2, kPaper);
        Rect inner;
        {
            DeviceContext dc(image);
            inner =
                controls::DrawBackgroundAndBorder(dc, c.rect, c.zoom, c.zoom, true, Border(c.style, c.width), CNFill{});
        }
        EXPECT_EQ(inner, c.inner);
        for (const Pixel& p : c.pixels) {
            EXPECT_EQ(image.GetPixel(p.at.x, p.at.y), p.color) << p.at.x << "," << p.at.y;
        }
    }
}

TEST(ControlDrawing, OuterRingOfRaise2FollowsAChangedLightColour) {
    CNBorder border = Border(controls::kBorder3DRaise2);
    border.border3DLight = CNThemeColor(0xFEFEFEu);
    Image image(12, 12, kPaper);
    {
        DeviceContext dc(image);
        controls::DrawControlBorder(dc, Rect{0, 0, 10, 10}, 1.0, 1.0, true, border, 0);
    }
    EXPECT_EQ(image.GetPixel(0, 5), 0xFEFEFEu);
    EXPECT_EQ(image.GetPixel(1, 5), 0xFEFEFEu);
}

TEST(ControlDrawing, DisabledFlatBorderIsGreyAndThreeDStylesKeepTheirColours) {
    Image image(24, 12, kPaper);
    {
        DeviceContext dc(image);
        controls::DrawControlBorder(dc, Rect{0, 0, 10, 10}, 1.0, 1.0, false, Border(controls::kBorderFlat), 0);
        controls::DrawControlBorder(dc, Rect{12, 0, 22, 10}, 1.0, 1.0, false, Border(controls::kBorder3DSunk1), 0);
    }
    EXPECT_EQ(image.GetPixel(0, 5), controls::GrayTextColor());
    EXPECT_EQ(image.GetPixel(12, 5), kShadow);
}

TEST(ControlDrawing, HatchedFillsRepeatEveryEightPixelsOverWhatIsThere) {
    const CNFill fill{1, CNThemeColor(kBlue), 2, 0};  // horizontal hatch
    Image image(32, 32, kPaper);
    {
        DeviceContext dc(image);
        controls::DrawControlFill(dc, Rect{0, 0, 32, 32}, 1.0, 1.0, true, fill, 0);
    }
    for (int32_t y : {0, 8, 16, 24}) EXPECT_EQ(image.GetPixel(5, y), kBlue) << y;
    for (int32_t y : {1, 4, 7, 12}) EXPECT_EQ(image.GetPixel(5, y), kPaper) << y;
    const CNFill cross{1, CNThemeColor(kBlue), 2, 4};
    Image second(32, 32, kPaper);
    {
        DeviceContext dc(second);
        controls::DrawBackgroundAndBorder(dc, Rect{0, 0, 32, 32}, 1.0, 1.0, true, Border(controls::kBorderFlat), cross);
    }
    EXPECT_EQ(second.GetPixel(8, 5), kBlue);
    EXPECT_EQ(second.GetPixel(5, 8), kBlue);
    EXPECT_EQ(second.GetPixel(5, 5), kPaper);
    EXPECT_EQ(second.GetPixel(0, 5), kRed);  // the border over it
}

TEST(ControlDrawing, RoundCornersFollowTheRadiusAndTheZoomOnlyForFlat) {
    const CNFill fill{1, CNThemeColor(kBlue), 0, 0};
    struct Case {
        const char* name;
        int32_t style;
        double zoom;
        Point cut;     // outside the rounded corner
        Point filled;  // inside
    };
    const std::array<Case, 3> cases{{
        {"radius 10 at zoom 1: corner ellipse 10 x 10", controls::kBorderFlat, 1.0, {0, 1}, {3, 3}},
        {"radius 10 at zoom 2: corner ellipse 20 x 20", controls::kBorderFlat, 2.0, {1, 2}, {7, 7}},
        {"3d styles fill a plain rectangle", controls::kBorder3DSunk1, 1.0, {-1, -1}, {1, 1}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image(60, 40, kPaper);
        {
            DeviceContext dc(image);
            controls::DrawBackgroundAndBorder(dc, Rect{0, 0, 60, 40}, c.zoom, c.zoom, true, Border(c.style), fill, 10);
        }
        if (c.cut.x >= 0) {
            EXPECT_EQ(image.GetPixel(c.cut.x, c.cut.y), kPaper);
            EXPECT_EQ(image.GetPixel(0, 0), kPaper);
            EXPECT_EQ(image.GetPixel(30, 0), kRed);  // the straight top edge
            EXPECT_EQ(image.GetPixel(0, 20), kRed);
        } else {
            EXPECT_NE(image.GetPixel(0, 0), kPaper);
        }
        EXPECT_EQ(image.GetPixel(c.filled.x, c.filled.y), kBlue);
        EXPECT_EQ(image.GetPixel(30, 20), kBlue);
    }
}

TEST(ControlDrawing, FillOfNoColourLeavesTheBackgroundAndTheBorderIsStillDrawn) {
    Image image(12, 12, kPaper);
    {
        DeviceContext dc(image);
        controls::DrawBackgroundAndBorder(dc, Rect{0, 0, 10, 10}, 1.0, 1.0, true, Border(controls::kBorderFlat),
                                          CNFill{1, CNThemeColor(), 0, 0});
    }
    EXPECT_EQ(image.GetPixel(5, 5), kPaper);
    EXPECT_EQ(image.GetPixel(0, 5), kRed);
}

TEST(ControlDrawing, RoundMarkBoxRingsAndAntiAliasedOutline) {
    const CNFill fill{1, CNThemeColor(kWhite), 0, 0};
    Image image(44, 44, kPaper);
    Rect inner;
    {
        DeviceContext dc(image);
        inner = controls::DrawRoundBackgroundAndBorder(dc, Rect{2, 2, 42, 42}, 1.0, 1.0, true,
                                                       Border(controls::kBorder3DSunk2), fill);
    }
    // 40 / 20 + 1: rings 3 pixels wide.
    EXPECT_EQ(inner, (Rect{5, 5, 39, 39}));
    EXPECT_EQ(image.GetPixel(22, 22), kWhite);
    EXPECT_EQ(image.GetPixel(22, 5), 0x808080u);  // inner upper-left half, sunk
    EXPECT_EQ(image.GetPixel(22, 38), 0xF5F5F5u);
    EXPECT_EQ(image.GetPixel(0, 0), kPaper);

    Image flat(44, 44, kPaper);
    Rect same;
    {
        DeviceContext dc(flat);
        same = controls::DrawRoundBackgroundAndBorder(dc, Rect{2, 2, 42, 42}, 1.0, 1.0, true,
                                                      Border(controls::kBorderFlat, 2), fill);
    }
    EXPECT_EQ(same, (Rect{2, 2, 42, 42}));
    EXPECT_EQ(flat.GetPixel(22, 22), kWhite);
    EXPECT_EQ(flat.GetPixel(4, 4), kPaper);
    EXPECT_TRUE(HasBlendedPixel(flat, 8, 2, 22, kPaper, kRed));
}

TEST(ControlDrawing, RaisedButtonFaceHasOnePixelEdges) {
    Image image(22, 22, kPaper);
    Rect inside;
    Rect flatInside;
    {
        DeviceContext dc(image);
        inside = controls::DrawButtonFace(dc, Rect{0, 0, 20, 20}, false, kBlue, false);
        flatInside = controls::DrawButtonFace(dc, Rect{0, 0, 4, 4}, true, kRed, true);
    }
    EXPECT_EQ(inside, (Rect{1, 1, 19, 19}));
    EXPECT_EQ(flatInside, (Rect{0, 0, 4, 4}));
    EXPECT_EQ(image.GetPixel(0, 10), kWhite);
    EXPECT_EQ(image.GetPixel(10, 0), kWhite);
    EXPECT_NE(image.GetPixel(19, 10), kBlue);
    EXPECT_EQ(image.GetPixel(19, 10), image.GetPixel(10, 19));
    EXPECT_EQ(image.GetPixel(1, 1), kBlue);
    EXPECT_EQ(image.GetPixel(18, 18), kBlue);
    EXPECT_EQ(image.GetPixel(20, 20), kPaper);
}

TEST(ControlDrawing, ArrowOfASixteenPixelButtonFillsItsRows) {
    struct Row {
        int32_t y;
        int32_t left;   // first arrow column; -1 for none
        int32_t right;  // last arrow column
    };
    struct Case {
        const char* name;
        int32_t direction;
        bool pressed;
        std::vector<Row> rows;
    };
    // The square of 16 / 3 = 5: x0 = y0 = 5, x1 = y1 = 10, the middle 7.
    const std::vector<Case> cases = {
        {"down", controls::kArrowDown, false, {{4, -1, 0}, {5, 5, 10}, {10, 7, 7}, {11, -1, 0}}},
        {"down pressed", controls::kArrowDown, true, {{5, -1, 0}, {6, 6, 11}, {11, 8, 8}}},
        {"up", controls::kArrowUp, false, {{5, 7, 7}, {10, 5, 10}, {11, -1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image(16, 16, kPaper);
        {
            DeviceContext dc(image);
            controls::DrawArrowButton(dc, Rect{0, 0, 16, 16}, c.direction, c.pressed, true, kWhite, kRed, true);
        }
        for (const Row& row : c.rows) {
            for (int32_t x = 0; x < 16; ++x) {
                const bool arrow = row.left >= 0 && x >= row.left && x <= row.right;
                EXPECT_EQ(image.GetPixel(x, row.y), arrow ? kRed : kWhite) << x << "," << row.y;
            }
        }
    }
}

TEST(ControlDrawing, PolygonHitTestUsesTheWindingRuleAndOpenLinesTheTolerance) {
    // A pentagram drawn in one outline: its middle is wound twice and still hits.
    const std::array<Point, 5> star{{{30, 2}, {46, 52}, {3, 21}, {57, 21}, {14, 52}}};
    EXPECT_TRUE(controls::HitTestPolygon({30, 30}, star, true, 0));
    EXPECT_TRUE(controls::HitTestPolygon({30, 8}, star, true, 0));
    EXPECT_FALSE(controls::HitTestPolygon({2, 2}, star, true, 0));
    const std::array<Point, 1> one{{{5, 5}}};
    EXPECT_FALSE(controls::HitTestPolygon({5, 5}, one, false, 10));
    const std::array<Point, 2> line{{{0, 0}, {20, 0}}};
    EXPECT_TRUE(controls::HitTestPolygon({10, 2}, line, false, 3));
    EXPECT_FALSE(controls::HitTestPolygon({10, 5}, line, false, 3));
}

TEST(ControlDrawing, MarksAreAntiAliasedAndMarkTextsNeedTheExactPrefix) {
    Image image(60, 20, kWhite);
    {
        DeviceContext dc(image);
        controls::DrawTickMark(dc, Rect{0, 0, 20, 20}, 0);
        controls::DrawDotMark(dc, Rect{20, 0, 40, 20}, 0);
        controls::DrawHeaderMark(dc, Rect{40, 0, 60, 20}, controls::MARK_CIRCLE, 0, 1);
    }
    EXPECT_TRUE(HasBlendedPixel(image, 10, 0, 20, kWhite, 0));
    EXPECT_EQ(image.GetPixel(30, 10), 0u);
    EXPECT_TRUE(HasBlendedPixel(image, 8, 20, 40, kWhite, 0));
    EXPECT_EQ(image.GetPixel(50, 10), 0u);

    Image marks(20, 20, kWhite);
    DeviceContext dc(marks);
    EXPECT_TRUE(controls::DrawMarkText(u"mark:Up", dc, Rect{0, 0, 20, 20}, 0, 2));
    EXPECT_FALSE(controls::DrawMarkText(u"markup", dc, Rect{0, 0, 20, 20}, 0, 2));
    EXPECT_EQ(InkBounds(marks, kWhite), std::nullopt);
    EXPECT_TRUE(controls::DrawMarkText(u"mark:up", dc, Rect{0, 0, 20, 20}, 0, 2));
    EXPECT_NE(InkBounds(marks, kWhite), std::nullopt);
}

// Fonts are measured and text drawn with the GUI application object.
class ControlDrawingText : public testsupport::GuiSessionSuite {};

TEST_F(ControlDrawingText, ScaledFontFollowsTheRatioRule) {
    CNFont font;  // height -12, width 0
    struct Case {
        const char* name;
        int32_t height;
        double x;
        double y;
        int32_t wantHeight;
        bool widthSet;
    };
    const std::array<Case, 5> cases{{
        {"1 x 1 unchanged", -12, 1.0, 1.0, -12, false},
        {"2 x 2.1 only the height", -12, 2.0, 2.1, -25, false},
        {"2 x 1 both", -12, 2.0, 1.0, -12, true},
        {"-1 at 0.4 comes out 0 and becomes 1", -1, 0.4, 0.4, 1, false},
        {"a factor of 0 sets both", -12, 0.0, 1.0, -12, true},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        font.logFont.height = c.height;
        font.averageWidth = CNFont::kWidthNotMeasured;
        const platform::FontRecord scaled = controls::GetScaledLogFont(font, c.x, c.y);
        EXPECT_EQ(scaled.height, c.wantHeight);
        if (c.widthSet) {
            EXPECT_GE(scaled.width, 1);
        } else {
            EXPECT_EQ(scaled.width, 0);
        }
    }
    // Both from the average width: twice the width at 2 x 1.
    font.logFont.height = -12;
    platform::Image scratch(1, 1);
    DeviceContext dc(scratch);
    dc.SelectFont(font.logFont);
    const int32_t average = dc.GetAverageCharWidth();
    ASSERT_GT(average, 0);
    EXPECT_EQ(controls::GetScaledLogFont(font, 2.0, 1.0).width, 2 * average);
}

TEST_F(ControlDrawingText, CaptionBlocksArePlacedByTheFlagsAndCutToTheRectangle) {
    CNFont font;
    font.logFont.faceName = u"DejaVu Sans";
    font.logFont.quality = 3;
    using platform::TextFormat;
    struct Case {
        const char* name;
        uint32_t flags;
        bool nearTop;
    };
    for (const Case c :
         {Case{"top", TextFormat::kCenter, true}, Case{"bottom", TextFormat::kCenter | TextFormat::kBottom, false}}) {
        SCOPED_TRACE(c.name);
        Image image(100, 100, kWhite);
        {
            DeviceContext dc(image);
            controls::DrawCaptionText(dc, Rect{0, 0, 100, 100}, 1.0, 1.0, true, u"H\nH", font, 0, 0, c.flags);
        }
        const std::optional<Rect> ink = InkBounds(image, kWhite);
        ASSERT_TRUE(ink.has_value());
        if (c.nearTop) {
            EXPECT_LT(ink->top, 20);
        } else {
            EXPECT_GT(ink->bottom, 80);
        }
    }
    // Three lines of 30 pixels centred in 20: only the middle one is drawn, within the rectangle.
    Image image(100, 100, kWhite);
    int32_t lineSpace = 0;
    {
        DeviceContext dc(image);
        lineSpace = 30 - controls::GetLineHeight(dc, font, Rect{0, 0, 100, 100}, 1.0, 1.0);
        controls::DrawCaptionText(dc, Rect{0, 40, 100, 60}, 1.0, 1.0, true, u"H\nH\nH", font, 0, lineSpace,
                                  TextFormat::kCenter | TextFormat::kVCenter);
    }
    const std::optional<Rect> ink = InkBounds(image, kWhite);
    ASSERT_TRUE(ink.has_value());
    EXPECT_GE(ink->top, 40);
    EXPECT_LE(ink->bottom, 60);
    // Disabled text is grey.
    Image grey(100, 40, kWhite);
    {
        DeviceContext dc(grey);
        controls::DrawTextScaled(dc, Rect{0, 0, 100, 40}, 1.0, 1.0, u"HH", false, font, 0, TextFormat::kSingleLine);
    }
    bool sawGrey = false;
    for (int32_t y = 0; y < 40 && !sawGrey; ++y) {
        for (int32_t x = 0; x < 100 && !sawGrey; ++x) sawGrey = grey.GetPixel(x, y) == controls::GrayTextColor();
    }
    EXPECT_TRUE(sawGrey);
}

}  // namespace
