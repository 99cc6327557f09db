// The device context on an off-screen image: the edge rules of frames, fills, lines, ellipses
// and the focus frame checked pixel by pixel, clipping and saved state, and the text layout flags.
#include "platform/device_context.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "support/image_bounds.h"

namespace {

using platform::BackgroundMode;
using platform::Brush;
using platform::DeviceContext;
using platform::Image;
using platform::kNoColor;
using platform::Pen;
using platform::PenStyle;
using platform::Point;
using platform::Rect;
using platform::TextFormat;

constexpr uint32_t kPaper = 0x00C0C0C0;  // grey, so white and black both show
constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kBlue = 0x00FF0000;
constexpr uint32_t kBlack = 0x00000000;

using testsupport::BoundsOf;

// Every pixel that is no longer the paper.
std::optional<Rect> InkBounds(const Image& image) { return testsupport::InkBounds(image, kPaper); }

TEST(ImageTest, PixelsReadBackAsColourValuesAndOutsideIsNoColour) {
    Image image(4, 3, 0x00332211);
    EXPECT_EQ(image.GetWidth(), 4);
    EXPECT_EQ(image.GetHeight(), 3);
    EXPECT_EQ(image.GetPixel(0, 0), 0x00332211u);
    EXPECT_EQ(image.GetPixel(3, 2), 0x00332211u);
    EXPECT_EQ(image.GetPixel(4, 0), kNoColor);
    EXPECT_EQ(image.GetPixel(0, -1), kNoColor);

    Image empty(0, 5);
    EXPECT_TRUE(empty.IsNull());
    EXPECT_EQ(empty.GetPixel(0, 0), kNoColor);
    DeviceContext dc(empty);
    EXPECT_FALSE(dc.IsValid());
    dc.FillRect(Rect{0, 0, 5, 5}, kRed);  // draws nothing and does not fail
}

TEST(DeviceContextTest, OnePixelFrameLiesOnLeftTopAndOnRightMinusOneBottomMinusOne) {
    Image image(20, 20, kPaper);
    {
        DeviceContext dc(image);
        dc.SelectPen(Pen{PenStyle::Solid, 1, kRed});
        dc.SelectBrush(Brush{kNoColor});
        dc.Rectangle(Rect{2, 3, 12, 10});
    }
    EXPECT_EQ(BoundsOf(image, kRed), (Rect{2, 3, 12, 10}));
    EXPECT_EQ(image.GetPixel(2, 3), kRed);
    EXPECT_EQ(image.GetPixel(11, 9), kRed);
    EXPECT_EQ(image.GetPixel(12, 5), kPaper);  // the right edge itself is outside
    EXPECT_EQ(image.GetPixel(5, 10), kPaper);
    EXPECT_EQ(image.GetPixel(5, 5), kPaper);  // hollow inside
}

TEST(DeviceContextTest, RectangleFillsInsideThePenAndIsOnePixelSmallerWithoutAPen) {
    Image image(20, 20, kPaper);
    {
        DeviceContext dc(image);
        dc.SelectPen(Pen{PenStyle::Solid, 1, kRed});
        dc.SelectBrush(Brush{kBlue});
        dc.Rectangle(Rect{1, 1, 8, 8});
        dc.SelectPen(Pen{PenStyle::Null, 1, kRed});
        dc.Rectangle(Rect{10, 10, 16, 15});
    }
    EXPECT_EQ(image.GetPixel(1, 1), kRed);
    EXPECT_EQ(image.GetPixel(7, 7), kRed);
    EXPECT_EQ(image.GetPixel(2, 2), kBlue);
    EXPECT_EQ(image.GetPixel(6, 6), kBlue);
    // The second rectangle is the only other blue: 10..14 by 10..13.
    Image only(20, 20, kPaper);
    {
        DeviceContext dc(only);
        dc.SelectPen(Pen{PenStyle::Null, 1, kRed});
        dc.SelectBrush(Brush{kBlue});
        dc.Rectangle(Rect{16, 15, 10, 10});  // edges out of order are put in order
    }
    EXPECT_EQ(BoundsOf(only, kBlue), (Rect{10, 10, 15, 14}));
    EXPECT_EQ(image.GetPixel(14, 13), kBlue);
    EXPECT_EQ(image.GetPixel(15, 13), kPaper);
}

TEST(DeviceContextTest, WidePenIsCentredOnTheEdgePixels) {
    struct Case {
        int32_t width;
        Rect expectedOuter;  // bounds of the frame
        int32_t innerLeft;   // first column inside the left band
    };
    // Edges at columns 5 and 14, rows 5 and 14; a pen of width w covers c - w/2 .. c - w/2 + w - 1.
    const std::array<Case, 3> cases{{
        {3, Rect{4, 4, 16, 16}, 7},
        {4, Rect{3, 3, 16, 16}, 7},
        {5, Rect{3, 3, 17, 17}, 8},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Image image(24, 24, kPaper);
        {
            DeviceContext dc(image);
            dc.SelectPen(Pen{PenStyle::Solid, c.width, kRed});
            dc.SelectBrush(Brush{kNoColor});
            dc.Rectangle(Rect{5, 5, 15, 15});
        }
        EXPECT_EQ(BoundsOf(image, kRed), c.expectedOuter);
        EXPECT_EQ(image.GetPixel(c.innerLeft - 1, 10), kRed);
        EXPECT_EQ(image.GetPixel(c.innerLeft, 10), kPaper);
    }
}

TEST(DeviceContextTest, FillRectLeavesOutTheRightAndBottomEdges) {
    Image image(10, 10, kPaper);
    {
        DeviceContext dc(image);
        dc.FillRect(Rect{2, 3, 6, 7}, kBlue);
        dc.FillRect(Rect{8, 8, 8, 9}, kRed);  // no width
        dc.FillRect(Rect{6, 2, 4, 1}, kRed);  // out of order: nothing
        dc.FillRect(Rect{0, 0, 10, 10}, kNoColor);
    }
    EXPECT_EQ(BoundsOf(image, kBlue), (Rect{2, 3, 6, 7}));
    EXPECT_EQ(BoundsOf(image, kRed), std::nullopt);
}

TEST(DeviceContextTest, LinesLeaveOutTheirEndPoint) {
    struct Case {
        Point from;
        Point to;
        Rect expected;
    };
    const std::array<Case, 4> cases{{
        {{2, 5}, {10, 5}, Rect{2, 5, 10, 6}},
        {{10, 5}, {2, 5}, Rect{3, 5, 11, 6}},
        {{4, 1}, {4, 9}, Rect{4, 1, 5, 9}},
        {{1, 1}, {9, 9}, Rect{1, 1, 9, 9}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
        Image image(12, 12, kPaper);
        {
            DeviceContext dc(image);
            dc.SelectPen(Pen{PenStyle::Solid, 1, kRed});
            dc.MoveTo(c.from.x, c.from.y);
            dc.LineTo(c.to.x, c.to.y);
        }
        EXPECT_EQ(BoundsOf(image, kRed), c.expected);
        EXPECT_EQ(image.GetPixel(c.from.x, c.from.y), kRed);
        EXPECT_EQ(image.GetPixel(c.to.x, c.to.y), kPaper);
    }
}

// The pixels a one-pixel line sets, worked out here step by step: along the major axis from the
// start, the end left out, the minor coordinate rounded to the nearest (halves away from the
// start), only those inside the image.
std::vector<Point> ExpectedLinePixels(Point from, Point to, int32_t width, int32_t height) {
    const int64_t dx = int64_t{to.x} - from.x, dy = int64_t{to.y} - from.y;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int64_t major = std::abs(xMajor ? dx : dy), minor = std::abs(xMajor ? dy : dx);
    std::vector<Point> out;
    for (int64_t i = 0; i < major; ++i) {
        const int64_t along = i * ((xMajor ? dx : dy) < 0 ? -1 : 1);
        const int64_t across = (2 * i * minor + major) / (2 * major) * ((xMajor ? dy : dx) < 0 ? -1 : 1);
        const int64_t x = from.x + (xMajor ? along : across), y = from.y + (xMajor ? across : along);
        if (x >= 0 && y >= 0 && x < width && y < height)
            out.push_back(Point{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    }
    return out;
}

// Every direction round a centre (flat, steep, diagonal, each axis both ways), lines running out
// of the image on either side, and a closed outline of many edges.
TEST(DeviceContextTest, SolidLinesSetExactlyTheRoundedStepPixelsInEveryDirectionAndAcrossTheEdges) {
    constexpr int32_t kSize = 24;
    std::vector<std::vector<Point>> figures;
    for (int32_t t = -9; t <= 9; ++t) {
        for (const Point end : {Point{12 + t, 3}, Point{12 + t, 21}, Point{3, 12 + t}, Point{21, 12 + t}})
            figures.push_back({Point{12, 12}, end});
    }
    figures.push_back({Point{2, 3}, Point{-30, 40}});
    figures.push_back({Point{-7, 5}, Point{50, 19}});
    figures.push_back({Point{30, -4}, Point{5, 60}});
    figures.push_back({Point{1, 1}, Point{22, 2}, Point{20, 20}, Point{3, 15}, Point{11, 9}, Point{1, 1}});
    for (const std::vector<Point>& figure : figures) {
        SCOPED_TRACE(testing::Message() << figure.front().x << "," << figure.front().y << " -> " << figure[1].x << ","
                                        << figure[1].y << " (" << figure.size() << " points)");
        Image image(kSize, kSize, kPaper);
        {
            DeviceContext dc(image);
            dc.SelectPen(Pen{PenStyle::Solid, 1, kRed});
            dc.Polyline(figure);
        }
        std::vector<bool> expected(kSize * kSize, false);
        for (size_t i = 1; i < figure.size(); ++i) {
            for (const Point p : ExpectedLinePixels(figure[i - 1], figure[i], kSize, kSize))
                expected[static_cast<size_t>(p.y * kSize + p.x)] = true;
        }
        int32_t wrong = 0;
        for (int32_t y = 0; y < kSize; ++y) {
            for (int32_t x = 0; x < kSize; ++x) {
                const bool set = image.GetPixel(x, y) == kRed;
                if (set != expected[static_cast<size_t>(y * kSize + x)] && wrong++ == 0)
                    ADD_FAILURE() << "first wrong pixel " << x << "," << y << (set ? " set" : " not set");
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(DeviceContextTest, LineToMovesTheCurrentPositionAndPolylineLeavesOutOnlyTheLastPoint) {
    Image image(12, 12, kPaper);
    {
        DeviceContext dc(image);
        dc.SelectPen(Pen{PenStyle::Solid, 1, kRed});
        dc.MoveTo(1, 1);
        dc.LineTo(6, 1);
        dc.LineTo(6, 4);  // from (6, 1), which the first line left out
        const std::array<Point, 3> points{{{1, 8}, {6, 8}, {6, 11}}};
        dc.Polyline(points);
        const std::array<Point, 1> single{{{10, 10}}};
        dc.Polyline(single);
    }
    EXPECT_EQ(image.GetPixel(6, 1), kRed);
    EXPECT_EQ(image.GetPixel(6, 4), kPaper);
    EXPECT_EQ(image.GetPixel(6, 8), kRed);  // the corner
    EXPECT_EQ(image.GetPixel(6, 10), kRed);
    EXPECT_EQ(image.GetPixel(6, 11), kPaper);
    EXPECT_EQ(image.GetPixel(10, 10), kPaper);
}

TEST(DeviceContextTest, DottedPenRunsThreePixelsOnAndThreeOffAlongTheLineAndTheFrame) {
    Image image(20, 20, kPaper);
    {
        DeviceContext dc(image);
        dc.SelectPen(Pen{PenStyle::Dot, 1, kRed});
        dc.SelectBrush(Brush{kNoColor});
        dc.MoveTo(12, 1);
        dc.LineTo(0, 1);  // walked from its start
        dc.Rectangle(Rect{0, 5, 13, 10});
    }
    for (int32_t x = 0; x <= 12; ++x) {
        SCOPED_TRACE(x);
        const bool onLine = x >= 1 && ((12 - x) % 6) < 3;
        EXPECT_EQ(image.GetPixel(x, 1), onLine ? kRed : kPaper);
        EXPECT_EQ(image.GetPixel(x, 5), (x % 6) < 3 ? kRed : kPaper);
    }
    EXPECT_EQ(image.GetPixel(13, 5), kPaper);
}

TEST(DeviceContextTest, NoPenOrNoColourDrawsNoLine) {
    Image image(8, 8, kPaper);
    {
        DeviceContext dc(image);
        dc.SelectPen(Pen{PenStyle::Solid, 1, kNoColor});
        dc.MoveTo(0, 0);
        dc.LineTo(7, 7);
        dc.SelectPen(Pen{PenStyle::Null, 3, kRed});
        dc.LineTo(0, 7);
    }
    EXPECT_EQ(InkBounds(image), std::nullopt);
}

TEST(DeviceContextTest, EllipseTouchesItsBoxOnlyInsideTheRightAndBottomEdges) {
    Image image(30, 30, kPaper);
    {
        DeviceContext dc(image);
        dc.SelectPen(Pen{PenStyle::Solid, 1, kRed});
        dc.SelectBrush(Brush{kBlue});
        dc.Ellipse(Rect{4, 6, 24, 20});
    }
    const std::optional<Rect> ink = InkBounds(image);
    EXPECT_EQ(ink, (Rect{4, 6, 24, 20}));
    EXPECT_EQ(image.GetPixel(14, 13), kBlue);  // filled inside
    EXPECT_EQ(image.GetPixel(4, 13), kRed);    // outline at the extremes
    EXPECT_EQ(image.GetPixel(23, 13), kRed);
    EXPECT_EQ(image.GetPixel(4, 6), kPaper);  // the corners stay free

    Image noPen(30, 30, kPaper);
    {
        DeviceContext dc(noPen);
        dc.SelectPen(Pen{PenStyle::Null, 1, kRed});
        dc.SelectBrush(Brush{kBlue});
        dc.Ellipse(Rect{4, 6, 24, 20});
    }
    const std::optional<Rect> filled = BoundsOf(noPen, kBlue);
    ASSERT_TRUE(filled.has_value());
    EXPECT_GE(filled->left, 4);
    EXPECT_GE(filled->top, 6);
    EXPECT_LE(filled->right, 23);
    EXPECT_LE(filled->bottom, 19);
}

TEST(DeviceContextTest, FocusFrameInvertsEveryOtherFramePixelAndASecondDrawRemovesIt) {
    Image image(16, 16, kPaper);
    const Rect frame{2, 2, 12, 9};
    {
        DeviceContext dc(image);
        dc.DrawFocusRect(frame);
    }
    constexpr uint32_t kInverted = 0x00FFFFFF ^ kPaper;
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 16; ++x) {
            const bool onFrame = (x == 2 || x == 11) && y >= 2 && y <= 8;
            const bool onRow = (y == 2 || y == 8) && x >= 2 && x <= 11;
            const bool dotted = (onFrame || onRow) && (x + y) % 2 == 0;
            SCOPED_TRACE(testing::Message() << x << "," << y);
            EXPECT_EQ(image.GetPixel(x, y), dotted ? kInverted : kPaper);
        }
    }
    {
        DeviceContext dc(image);
        dc.DrawFocusRect(frame);
    }
    EXPECT_EQ(InkBounds(image), std::nullopt);
}

TEST(DeviceContextTest, ClipLimitsDrawingAndSaveRestoreBringsBackTheState) {
    Image image(20, 20, kPaper);
    {
        DeviceContext dc(image);
        dc.SetClipRect(Rect{5, 5, 10, 10});
        dc.Save();
        dc.IntersectClipRect(Rect{7, 0, 20, 8});
        dc.SelectPen(Pen{PenStyle::Solid, 1, kBlue});
        dc.FillRect(Rect{0, 0, 20, 20}, kRed);
        dc.Restore();
        EXPECT_EQ(dc.SelectPen(Pen{}), (Pen{PenStyle::Solid, 1, 0}));  // the pen came back too
        dc.FillRect(Rect{0, 10, 20, 20}, kBlue);                       // outside the clip: nothing
        dc.Restore();                                                  // nothing saved: no change
        dc.ClearClip();
        dc.FillRect(Rect{0, 19, 1, 20}, kBlue);
    }
    EXPECT_EQ(BoundsOf(image, kRed), (Rect{7, 5, 10, 8}));
    EXPECT_EQ(BoundsOf(image, kBlue), (Rect{0, 19, 1, 20}));

    Image empty(8, 8, kPaper);
    {
        DeviceContext dc(empty);
        dc.SetClipRect(Rect{2, 2, 6, 6});
        dc.IntersectClipRect(Rect{6, 6, 8, 8});  // no overlap: everything clipped away
        dc.FillRect(Rect{0, 0, 8, 8}, kRed);
    }
    EXPECT_EQ(InkBounds(empty), std::nullopt);
}

TEST(DeviceContextTest, NewContextHasTheDefaultPenBrushAndColours) {
    Image image(4, 4, kPaper);
    DeviceContext dc(image);
    EXPECT_EQ(dc.SelectBrush(Brush{kNoColor}), (Brush{0x00FFFFFF}));
    EXPECT_EQ(dc.SetTextColor(kRed), kBlack);
    EXPECT_EQ(dc.SetBkColor(kRed), 0x00FFFFFFu);
    EXPECT_EQ(dc.SetBkMode(BackgroundMode::Transparent), BackgroundMode::Opaque);
}

TEST(DeviceContextTest, WithoutAGuiSessionTextIsNotDrawn) {
    ASSERT_FALSE(platform::GuiSession::IsActive());
    Image image(40, 20, kPaper);
    DeviceContext dc(image);
    Rect rect{0, 0, 40, 20};
    EXPECT_EQ(dc.DrawText(u"Ag", rect, TextFormat::kSingleLine), 0);
    EXPECT_EQ(dc.GetTextExtent(u"Ag"), (platform::Size{}));
    EXPECT_EQ(InkBounds(image), std::nullopt);
}

// Text in a fixed face without anti-aliasing, so every inked pixel is the text colour.
class DeviceContextTextTest : public testsupport::GuiSessionSuite {
protected:
    static platform::FontRecord TestFont() {
        platform::FontRecord font;
        font.faceName = u"DejaVu Sans";
        font.height = -16;
        font.quality = 3;  // no anti-aliasing
        return font;
    }

    // Draws the text into a 120 x 40 image within the rectangle and returns the image.
    static Image Draw(std::u16string_view text, Rect rect, uint32_t format,
                      BackgroundMode mode = BackgroundMode::Transparent) {
        Image image(120, 40, kPaper);
        DeviceContext dc(image);
        dc.SelectFont(TestFont());
        dc.SetTextColor(kBlack);
        dc.SetBkColor(kBlue);
        dc.SetBkMode(mode);
        dc.DrawText(text, rect, format);
        return image;
    }
};

TEST_F(DeviceContextTextTest, HorizontalAndVerticalAlignmentPlaceTheLineInTheRectangle) {
    const Rect box{10, 0, 110, 40};
    const uint32_t single = TextFormat::kSingleLine | TextFormat::kNoPrefix;
    const std::optional<Rect> left = BoundsOf(Draw(u"Hi", box, single | TextFormat::kLeft), kBlack);
    const std::optional<Rect> centre = BoundsOf(Draw(u"Hi", box, single | TextFormat::kCenter), kBlack);
    const std::optional<Rect> right = BoundsOf(Draw(u"Hi", box, single | TextFormat::kRight), kBlack);
    const std::optional<Rect> bottom = BoundsOf(Draw(u"Hi", box, single | TextFormat::kBottom), kBlack);
    const std::optional<Rect> middle = BoundsOf(Draw(u"Hi", box, single | TextFormat::kVCenter), kBlack);
    ASSERT_TRUE(left && centre && right && bottom && middle);
    EXPECT_GE(left->left, 10);
    EXPECT_LT(left->left, 14);
    EXPECT_LE(right->right, 110);
    EXPECT_GT(right->right, 106);
    EXPECT_NEAR((centre->left + centre->right) / 2.0, 60.0, 3.0);
    EXPECT_LT(left->bottom, 20);  // top aligned
    EXPECT_GT(bottom->top, 20);
    EXPECT_NEAR((middle->top + middle->bottom) / 2.0, 20.0, 4.0);
    // Without a single line the vertical placement does not apply.
    const std::optional<Rect> multi = BoundsOf(Draw(u"Hi", box, TextFormat::kBottom | TextFormat::kNoPrefix), kBlack);
    ASSERT_TRUE(multi);
    EXPECT_EQ(multi->top, left->top);
}

TEST_F(DeviceContextTextTest, TextIsClippedToTheRectangleUnlessNoClip) {
    const Rect narrow{10, 5, 30, 35};
    const uint32_t single = TextFormat::kSingleLine | TextFormat::kNoPrefix;
    const std::optional<Rect> clipped = InkBounds(Draw(u"Wide wide text", narrow, single));
    const std::optional<Rect> free = InkBounds(Draw(u"Wide wide text", narrow, single | TextFormat::kNoClip));
    ASSERT_TRUE(clipped && free);
    EXPECT_LE(clipped->right, 30);
    EXPECT_GT(free->right, 40);
    // An end ellipsis keeps the line inside the width even unclipped.
    const std::optional<Rect> elided = InkBounds(
        Draw(u"Wide wide text", Rect{10, 5, 60, 35}, single | TextFormat::kNoClip | TextFormat::kEndEllipsis));
    ASSERT_TRUE(elided);
    EXPECT_LE(elided->right, 60);
}

TEST_F(DeviceContextTextTest, CalcRectMeasuresWithoutDrawingAndWordBreakAddsLines) {
    Image image(120, 40, kPaper);
    DeviceContext dc(image);
    dc.SelectFont(TestFont());
    const platform::Size extent = dc.GetTextExtent(u"Ag");
    EXPECT_GT(extent.cx, 0);
    EXPECT_GT(extent.cy, 10);

    Rect one{5, 7, 6, 8};
    const int32_t height = dc.DrawText(u"Ag", one, TextFormat::kCalcRect | TextFormat::kSingleLine);
    EXPECT_EQ(height, extent.cy);
    EXPECT_EQ(one, (Rect{5, 7, 5 + extent.cx, 7 + extent.cy}));
    EXPECT_EQ(InkBounds(image), std::nullopt);

    const int32_t wordWidth = dc.GetTextExtent(u"word word").cx;
    Rect wrapped{0, 0, wordWidth - 1, 0};
    const int32_t twoLines = dc.DrawText(u"word word", wrapped, TextFormat::kCalcRect | TextFormat::kWordBreak);
    EXPECT_GE(twoLines, 2 * extent.cy);
    EXPECT_LT(wrapped.right, wordWidth);

    // A CR LF is one line break; "&&" is one ampersand unless prefixes are off.
    Rect crlf{0, 0, 100, 0};
    Rect lf{0, 0, 100, 0};
    const int32_t crlfHeight = dc.DrawText(u"a\r\nb", crlf, TextFormat::kCalcRect);
    EXPECT_EQ(crlfHeight, dc.DrawText(u"a\nb", lf, TextFormat::kCalcRect));
    EXPECT_GE(crlfHeight, 2 * extent.cy);
    EXPECT_EQ(crlf, lf);
    Rect prefixed{0, 0, 0, 0};
    Rect plain{0, 0, 0, 0};
    dc.DrawText(u"a&&b", prefixed, TextFormat::kCalcRect | TextFormat::kSingleLine);
    dc.DrawText(u"a&b", plain, TextFormat::kCalcRect | TextFormat::kSingleLine | TextFormat::kNoPrefix);
    EXPECT_EQ(prefixed.right, plain.right);
    EXPECT_EQ(dc.GetTextExtent(u"a&b").cx, plain.right);
}

TEST_F(DeviceContextTextTest, OpaqueModeFillsBehindTheTextAndNoColourDrawsNothing) {
    const Rect box{10, 5, 110, 35};
    const uint32_t single = TextFormat::kSingleLine | TextFormat::kNoPrefix | TextFormat::kVCenter;
    const Image opaque = Draw(u"Hi", box, single, BackgroundMode::Opaque);
    const std::optional<Rect> back = BoundsOf(opaque, kBlue);
    const std::optional<Rect> ink = BoundsOf(opaque, kBlack);
    ASSERT_TRUE(back && ink);
    EXPECT_LE(back->left, ink->left);
    EXPECT_GE(back->right, ink->right);
    EXPECT_EQ(BoundsOf(Draw(u"Hi", box, single), kBlue), std::nullopt);

    Image image(40, 20, kPaper);
    DeviceContext dc(image);
    dc.SelectFont(TestFont());
    dc.SetTextColor(kNoColor);
    Rect rect{0, 0, 40, 20};
    EXPECT_GT(dc.DrawText(u"Hi", rect, TextFormat::kSingleLine), 0);
    EXPECT_EQ(InkBounds(image), std::nullopt);
}

}  // namespace
