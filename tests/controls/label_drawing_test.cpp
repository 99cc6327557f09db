// Label drawings rendered to off-screen images and checked by pixel: frame and fill, where the
// ink lies for each alignment on both paths, padding, stacked lines and their spacing, the grey
// of a disabled label, opacity, rotation, vertical writing, outlines and word wrapping.
#include <gtest/gtest.h>

#include "controls/control_drawing.h"
#include "controls/label.h"
#include "label_test_support.h"
#include "platform/images_test_support.h"

namespace {

using label_test::CountColor;
using label_test::InkBands;
using label_test::InkBounds;
using label_test::kBigFont;
using label_test::kWhite;
using label_test::Scene;
using label_test::Utf8;

constexpr uint32_t kRed = 0x000000FF;    // the text
constexpr uint32_t kGreen = 0x0000FF00;  // the fill
constexpr uint32_t kBlue = 0x00FF0000;   // borders and outlines
constexpr uint32_t kBlack = 0x00000000;

class LabelDrawTest : public ::testing::Test {
protected:
    // A 200 x 60 label at (20, 20) with red big text.
    struct LabelScene : Scene<CNPLabel> {
        LabelScene() : Scene<CNPLabel>(platform::Rect{20, 20, 220, 80}) {
            Set(u"TextColor", u"#FF0000");
            Set(u"TextFont", kBigFont);
            Set(u"Text", u"Hi");
        }
        platform::Image Draw() { return Render(240, 100); }
    };

    platform::GuiSession gui;
};

TEST_F(LabelDrawTest, EmptyTextDrawsOnlyFillAndBorder) {
    LabelScene s;
    s.Set(u"Text", u"");
    s.Set(u"Fill", 1);
    s.Set(u"FillColor", u"#00FF00");
    s.Set(u"Border", 1);
    s.Set(u"BorderColor", u"#0000FF");
    s.Set(u"BorderWidth", 2);
    const platform::Image image = s.Draw();
    EXPECT_EQ(image.GetPixel(20, 20), kBlue);
    EXPECT_EQ(image.GetPixel(21, 50), kBlue);
    EXPECT_EQ(image.GetPixel(219, 79), kBlue);
    EXPECT_EQ(image.GetPixel(22, 22), kGreen);
    EXPECT_EQ(image.GetPixel(19, 50), kWhite);
    EXPECT_EQ(image.GetPixel(220, 50), kWhite);
    EXPECT_EQ(CountColor(image, kBlue) + CountColor(image, kGreen), 200 * 60);
}

TEST_F(LabelDrawTest, InkFollowsTheAlignmentOnBothPaths) {
    struct Case {
        const char16_t* alignX;
        const char16_t* alignY;
    };
    const Case cases[] = {{u"LEFT", u"TOP"}, {u"CENTER", u"CENTER"}, {u"RIGHT", u"BOTTOM"}};
    for (bool styled : {false, true}) {
        for (const Case& c : cases) {
            LabelScene s;
            s.Set(u"TextAlignX", c.alignX);
            s.Set(u"TextAlignY", c.alignY);
            // One word does not wrap, but word breaking takes the styled path.
            if (styled) s.Set(u"WordBreak", 1);
            ASSERT_EQ(s.control->UsesPlainPath(), !styled);
            const platform::Image image = s.Draw();
            const platform::Rect ink = InkBounds(image);
            SCOPED_TRACE(testing::Message() << Utf8(c.alignX) << " " << Utf8(c.alignY) << " styled " << styled);
            ASSERT_FALSE(ink.IsEmpty());
            EXPECT_GT(CountColor(image, kRed), 0);
            EXPECT_GE(ink.left, 20);
            EXPECT_LE(ink.right, 220);
            EXPECT_GE(ink.top, 20);
            EXPECT_LE(ink.bottom, 80);
            const int32_t midX = (ink.left + ink.right) / 2;
            const int32_t midY = (ink.top + ink.bottom) / 2;
            if (c.alignX[0] == u'L') {
                EXPECT_LT(ink.left, 30);
            }
            if (c.alignX[0] == u'C') {
                EXPECT_NEAR(midX, 120, 4);
            }
            if (c.alignX[0] == u'R') {
                EXPECT_GT(ink.right, 210);
            }
            if (c.alignY[0] == u'T') {
                EXPECT_LT(ink.top, 32);
            }
            if (c.alignY[0] == u'C') {
                EXPECT_NEAR(midY, 50, 5);
            }
            if (c.alignY[0] == u'B') {
                EXPECT_GT(ink.bottom, 68);
            }
        }
    }
}

TEST_F(LabelDrawTest, PaddingInsetsTheTextArea) {
    LabelScene s;
    s.Set(u"TextAlignX", u"LEFT");
    s.Set(u"PaddingLeft", 30);
    const platform::Rect left = InkBounds(s.Draw());
    EXPECT_GE(left.left, 50);
    EXPECT_LT(left.left, 60);
    // At zoom 2 the padding doubles (drawn into a rectangle of view pixels).
    const platform::Rect zoomed = InkBounds(s.Render(240, 100, 2.0, 1.0));
    EXPECT_GE(zoomed.left, 80);
    s.Set(u"TextAlignX", u"RIGHT");
    s.Set(u"PaddingRight", 40);
    EXPECT_LE(InkBounds(s.Draw()).right, 180);
}

TEST_F(LabelDrawTest, LinesStackByTheLineHeightPlusTheScaledSpacing) {
    LabelScene s;
    s.Set(u"TextAlignY", u"TOP");
    s.Set(u"Text", u"Ag\nAg");
    const auto bands = InkBands(s.Render(240, 100, 1.0, 1.5));
    ASSERT_EQ(bands.size(), 2u);
    s.Set(u"TextLineSpace", 4);
    const auto spaced = InkBands(s.Render(240, 100, 1.0, 1.5));
    ASSERT_EQ(spaced.size(), 2u);
    EXPECT_EQ(spaced[0].first, bands[0].first);
    EXPECT_EQ(spaced[1].first - bands[1].first, 6);
    // The spacing has no effect on the styled path.
    s.Set(u"WordBreak", 1);
    const auto styled0 = InkBands(s.Render(240, 100, 1.0, 1.5));
    s.Set(u"TextLineSpace", 0);
    EXPECT_EQ(InkBands(s.Render(240, 100, 1.0, 1.5)), styled0);
}

TEST_F(LabelDrawTest, TallLinesAreCutAtTheAreaAndATrailingLineFeedAddsAnEmptyLine) {
    LabelScene s;
    s.Set(u"Text", u"A\nB\nC\nD\nE");
    const platform::Rect ink = InkBounds(s.Draw());
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.top, 20);
    EXPECT_LE(ink.bottom, 80);
    // "A\n" is two lines: the block of two is centred, so "A" sits above the middle.
    s.Set(u"Text", u"A\n");
    const platform::Rect two = InkBounds(s.Draw());
    EXPECT_LT(two.bottom, 52);
}

TEST_F(LabelDrawTest, DisabledTextIsGreyAndTheFillStays) {
    LabelScene s;
    s.Set(u"Fill", 1);
    s.Set(u"FillColor", u"#00FF00");
    s.Set(u"Enabled", 0);
    for (bool styled : {false, true}) {
        if (styled) s.Set(u"WordBreak", 1);
        const platform::Image image = s.Draw();
        EXPECT_EQ(CountColor(image, kRed), 0);
        EXPECT_GT(CountColor(image, controls::GrayTextColor()), 0) << "styled " << styled;
        EXPECT_EQ(image.GetPixel(21, 21), kGreen);
    }
}

TEST_F(LabelDrawTest, HalfOpacityBlendsTheTextButNotTheFrame) {
    LabelScene s;
    s.Set(u"Border", 1);
    s.Set(u"BorderColor", u"#0000FF");
    s.Set(u"Alpha", 0.5);
    const platform::Image image = s.Draw();
    EXPECT_EQ(image.GetPixel(20, 20), kBlue);
    EXPECT_EQ(CountColor(image, kRed), 0);
    // Red at alpha 127 over white: green and blue never fall below half.
    int32_t darkest = 255;
    for (int32_t y = 22; y < 78; ++y) {
        for (int32_t x = 22; x < 218; ++x) darkest = std::min<int32_t>(darkest, (image.GetPixel(x, y) >> 8) & 0xFF);
    }
    EXPECT_GE(darkest, 126);
    EXPECT_LE(darkest, 130);
}

TEST_F(LabelDrawTest, AngleAndVerticalWritingTurnTheText) {
    struct Case {
        const char16_t* name;
        double value;
    };
    const Case cases[] = {{u"Angle", 90.0}, {u"Angle", -90.0}, {u"VerticallWriting", 1.0}};
    for (const Case& c : cases) {
        // A square label, so that the turned text fits.
        Scene<CNPLabel> s(platform::Rect{20, 20, 220, 220});
        s.Set(u"TextColor", u"#FF0000");
        s.Set(u"TextFont", kBigFont);
        s.Set(u"Text", u"HHHHHH");
        const platform::Rect flat = InkBounds(s.Render(240, 240));
        s.Set(c.name, c.value);
        const platform::Rect turned = InkBounds(s.Render(240, 240));
        SCOPED_TRACE(Utf8(c.name));
        EXPECT_GT(flat.Width(), 2 * flat.Height());
        EXPECT_GT(turned.Height(), 2 * turned.Width());
        // About the centre of the area.
        EXPECT_NEAR((turned.left + turned.right) / 2, 120, 4);
        EXPECT_NEAR((turned.top + turned.bottom) / 2, 120, 4);
        EXPECT_NEAR(turned.Height(), flat.Width(), 3);
    }
}

TEST_F(LabelDrawTest, OutlinesNeedTheFirstColourAndAWidth) {
    struct Case {
        const char16_t* first;
        double width;
        const char16_t* second;
        bool blue;
        bool black;
    };
    const Case cases[] = {
        {u"#0000FF", 3, u"", true, false},
        {u"#0000FF", 0, u"", false, false},
        {u"", 3, u"#000000", false, false},
        {u"#0000FF", 3, u"#000000", true, true},
    };
    for (const Case& c : cases) {
        LabelScene s;
        s.Set(u"TextBorderColor", c.first);
        s.Set(u"TextBorderWidth", c.width);
        s.Set(u"TextBorderColor2", c.second);
        s.Set(u"TextBorderWidth2", 4);
        const platform::Image image = s.Draw();
        SCOPED_TRACE(testing::Message() << Utf8(c.first) << " " << c.width << " " << Utf8(c.second));
        EXPECT_GT(CountColor(image, kRed), 0);
        EXPECT_EQ(CountColor(image, kBlue) > 0, c.blue);
        EXPECT_EQ(CountColor(image, kBlack) > 0, c.black);
    }
    // The outline lies around the glyphs: the outlined ink is wider than the plain one.
    LabelScene plain;
    LabelScene outlined;
    outlined.Set(u"TextBorderColor", u"#0000FF");
    outlined.Set(u"TextBorderWidth", 6);
    EXPECT_GE(InkBounds(outlined.Draw()).Width(), InkBounds(plain.Draw()).Width() + 5);
}

TEST_F(LabelDrawTest, WordBreakWrapsButNotTheOutlinedText) {
    LabelScene s;
    s.Set(u"TextAlignX", u"LEFT");
    s.Set(u"Text", u"Hi Hi Hi Hi Hi Hi Hi Hi");
    const platform::Rect one = InkBounds(s.Draw());
    s.Set(u"WordBreak", 1);
    const platform::Rect wrapped = InkBounds(s.Draw());
    EXPECT_GE(InkBands(s.Draw()).size(), 2u);
    EXPECT_GT(wrapped.Height(), one.Height() + 10);
    // An outline lays the text out on one line about its anchor, whatever WordBreak says.
    s.Set(u"TextBorderColor", u"#0000FF");
    s.Set(u"TextBorderWidth", 1);
    EXPECT_EQ(InkBands(s.Draw()).size(), 1u);
}

// A label painted, changed and painted again looks as a new label given the change before its one
// paint: the kept text layout follows every property that moves or reshapes the text.
TEST_F(LabelDrawTest, RepaintAfterAChangeShowsTheChangedText) {
    struct Change {
        const char16_t* name;
        const char16_t* text;
        double number;
    };
    const Change changes[] = {
        {u"Text", u"Hello", 0},         {u"TextFont", u"DejaVu Serif,-18,0,400,0,0,0,0,0", 0},
        {u"TextAlignX", u"RIGHT", 0},   {u"TextAlignY", u"BOTTOM", 0},
        {u"PaddingLeft", nullptr, 30},  {u"TextColor", u"#0000FF", 0},
        {u"Text", u"one\ntwo", 0},      {u"WordBreak", nullptr, 1},
        {u"TextLineSpace", nullptr, 6},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(Utf8(c.name));
        auto apply = [&c](LabelScene& s) {
            c.text ? s.Set(c.name, c.text) : s.Set(c.name, c.number);
            // Shown only on several lines.
            if (std::u16string_view(c.name) == u"TextLineSpace") s.Set(u"Text", u"one\ntwo");
            if (std::u16string_view(c.name) == u"WordBreak") s.Set(u"Text", u"one two three four five six seven");
        };
        LabelScene painted;
        const platform::Image before = painted.Draw();
        apply(painted);
        const platform::Image after = painted.Draw();
        LabelScene fresh;
        apply(fresh);
        const platform::Image expected = fresh.Draw();
        EXPECT_EQ(images_test::DifferingPixels(after, expected), 0);
        EXPECT_GT(images_test::DifferingPixels(after, before), 0);
    }
    // Moved, then resized: the same text drawn from its kept layout at the new place.
    for (const platform::Rect rect : {platform::Rect{30, 25, 230, 85}, platform::Rect{40, 30, 200, 70}}) {
        LabelScene painted;
        painted.Draw();
        painted.control->SetRect(rect);
        const platform::Image after = painted.Draw();
        LabelScene fresh;
        fresh.control->SetRect(rect);
        const platform::Image expected = fresh.Draw();
        EXPECT_EQ(images_test::DifferingPixels(after, expected), 0);
    }
}

}  // namespace
