// Text markers: the font a style builds, placement and turning by the style, leader lines and
// symbols, texts owned and borrowed, and the marker series.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "chart/bf_tools.h"
#include "chart/cf_3d_text_marker.h"
#include "chart/cf_draw_style.h"
#include "chart/cf_text_style.h"
#include "chart_test_support.h"
#include "util/color_ops.h"

using chart_test::Canvas;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// The box around every pixel that is not white; left > right when there is none.
bf_Rect InkBox(const Canvas& c) {
    bf_Rect box(1 << 20, 1 << 20, -1, -1);
    for (int y = 0; y < c.image.GetHeight(); ++y)
        for (int x = 0; x < c.image.GetWidth(); ++x)
            if (c.Pixel(x, y) != kWhite) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

// A marker whose text point is at (100, 60) on the screen, writing in the display's font.
struct Placed {
    explicit Placed(int32_t angle) : canvas(200, 120) {
        marker.GetPoint3()->SetScreen({100, 60});
        marker.SetKeepFont(1);
        marker.SetText(u"Level");
        marker.GetTextStyle()->SetAngle(angle);
    }
    // Where the ink lands with the placement the setters give.
    template <typename Place>
    bf_Rect Draw(Place place) {
        canvas.image.Fill(kWhite);
        place(*marker.GetTextStyle());
        marker.Draw(&canvas.display);
        return InkBox(canvas);
    }
    bf_Rect Extent() { return canvas.display.GetTextExtent(u"Level"); }
    Canvas canvas;
    cf_3DTextMarker marker;
};

bf_Point Shift(const bf_Rect& from, const bf_Rect& to) { return {to.left - from.left, to.top - from.top}; }

}  // namespace

TEST(ChartTextMarker, PercentSizeFontFromTheDrawingRectangle) {
    util::ColorOps::SetPixelsPerInch(96);
    Canvas c(960, 480);  // 14400 x 7200 twips: ch 119, cw 53 tenths of a point
    cf_TextStyle style;
    style.SetAngle(45);
    style.m_escapement = 455;
    const platform::FontRecord font = style.MakeFont(&c.display);
    EXPECT_EQ(font.height, 16);  // (119 * 96 / 72 + 5) / 10
    EXPECT_EQ(font.width, 7);
    EXPECT_EQ(font.escapement, 455);
    EXPECT_EQ(font.orientation, 450);
    EXPECT_EQ(font.weight, 500);
    EXPECT_EQ(font.faceName, platform::String(u"SystemVariable"));
    EXPECT_EQ(style.m_referenceRect, bf_Rect(0, 0, 14400, 7200));  // kept in automatic mode
    EXPECT_EQ(c.display.PopFont(), nullptr);                       // nothing left pushed

    // A tall rectangle sizes from the width.
    cf_TextStyle tall;
    tall.SetReferenceRect({0, 0, 320, 960});  // 4800 x 14400 twips
    const platform::FontRecord narrow = tall.MakeFont(&c.display);
    EXPECT_EQ(narrow.width, 6);    // cw = 4800 * 5 / 533.33 = 45
    EXPECT_EQ(narrow.height, 13);  // ch = 45 * 100 / 45 = 100
    EXPECT_EQ(tall.m_referenceRect, bf_Rect(0, 0, 320, 960));
}

TEST(ChartTextMarker, PlacementByTheStyle) {
    Placed level(0);
    const bf_Rect e = level.Extent();
    const int32_t w = e.Width(), h = e.Height();
    const bf_Rect rightBelow = level.Draw([](cf_TextStyle& s) {
        s.PlaceRight();
        s.PlaceBelow();
    });
    ASSERT_GE(rightBelow.left, 100);  // written from the point on
    ASSERT_GE(rightBelow.top, 60);
    const bf_Rect centred = level.Draw([](cf_TextStyle& s) {
        s.PlaceCentre();
        s.PlaceMiddle();
    });
    EXPECT_EQ(Shift(rightBelow, centred), bf_Point(-(w / 2), -(h / 2)));
    const bf_Rect leftAbove = level.Draw([](cf_TextStyle& s) {
        s.PlaceLeft();
        s.PlaceAbove();
    });
    EXPECT_EQ(Shift(rightBelow, leftAbove), bf_Point(-w, -h));

    // Turned by 90 degrees the box is h wide and w high, and below the point counts downward.
    Placed turned(90);
    const bf_Rect base = turned.Draw([](cf_TextStyle& s) {
        s.PlaceRight();
        s.PlaceAbove();
    });
    const bf_Rect middle = turned.Draw([](cf_TextStyle& s) {
        s.PlaceCentre();
        s.PlaceMiddle();
    });
    EXPECT_EQ(Shift(base, middle), bf_Point(-(h / 2), w / 2));

    // Below 0 degrees left and right change sides.
    Placed down(-30);
    const bf_Rect left = down.Draw([](cf_TextStyle& s) { s.PlaceLeft(); });
    const bf_Rect right = down.Draw([](cf_TextStyle& s) { s.PlaceRight(); });
    const double t = -30 * 0.017453292;
    EXPECT_EQ(left.left - right.left, static_cast<int32_t>(w * std::cos(t) + h * std::sin(t)));
}

TEST(ChartTextMarker, OwnFontAndColoursAreGivenBack) {
    Canvas c(300, 150);
    cf_3DTextMarker marker;
    marker.GetPoint3()->SetScreen({150, 75});
    marker.SetText(u"Tank 1");
    marker.GetTextStyle()->m_textColor = bf_Color(0, 0, 255);
    marker.GetTextStyle()->m_backColor = bf_Color(255, 255, 0);
    marker.GetTextStyle()->SetSize(40);  // large enough for solid strokes
    const platform::FontRecord before = c.display.GetSelectedFont();
    marker.Draw(&c.display);
    bool blue = false, yellow = false;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 300; ++x) {
            blue = blue || c.Pixel(x, y) == 0xFF0000u;
            yellow = yellow || c.Pixel(x, y) == 0x00FFFFu;
        }
    EXPECT_TRUE(blue);
    EXPECT_TRUE(yellow);  // written on the style's back colour
    EXPECT_EQ(c.display.GetTextColor(), kChartBlack);
    EXPECT_EQ(c.display.GetBkColor(), kChartWhite);
    EXPECT_EQ(c.display.GetSelectedFont(), before);
    EXPECT_EQ(c.display.PopFont(), nullptr);
}

TEST(ChartTextMarker, LeaderLinesAndSymbols) {
    Canvas c(100, 80);
    cf_DrawStyle style;
    style.SetLineColor(bf_Color(255, 0, 0));
    cf_3DTextMarker marker;
    marker.SetDrawStyle(&style);
    marker.GetPoint1()->SetScreen({10, 10});
    marker.GetPoint2()->SetScreen({50, 10});
    marker.GetPoint3()->SetScreen({50, 60});
    marker.m_line12 = 1;
    marker.m_symbolAt1 = 1;
    marker.Draw(&c.display);
    EXPECT_EQ(c.Pixel(30, 10), 0x0000FFu);
    EXPECT_EQ(c.Pixel(50, 40), kWhite);    // no line 2 to 3
    EXPECT_EQ(c.Pixel(10, 5), 0x0000FFu);  // point 1's marker in the shared style
    marker.m_line23 = 1;
    marker.Draw(&c.display);
    EXPECT_EQ(c.Pixel(50, 40), 0x0000FFu);
    EXPECT_EQ(marker.GetPoint3()->GetDrawStyle(), &style);

    // An owned style given up leaves no point holding it; the symbol then draws in black.
    marker.CreateDrawStyle();
    marker.SetDrawStyle(nullptr);
    EXPECT_FALSE(marker.GetPoint1()->HasDrawStyle());
    c.image.Fill(kWhite);
    marker.Draw(&c.display);
    EXPECT_EQ(c.Pixel(10, 5), 0u);
}

TEST(ChartTextMarker, TextsOwnedBorrowedAndShown) {
    cf_3DTextMarker marker;
    marker.ShowText(1);
    EXPECT_FALSE(marker.IsTextShown());
    marker.SetText(12.5, u"%g");
    EXPECT_TRUE(marker.GetText()->View() == u"12.5");
    auto shared = std::make_shared<cf_String>(u"Title");
    marker.SetTextRef(shared);
    marker.SetTextRef(nullptr);
    EXPECT_EQ(marker.GetText(), shared);
    cf_3DTextMarker copy(marker);
    EXPECT_EQ(copy.GetText(), shared);
    marker.ShowText(0);
    EXPECT_FALSE(marker.IsTextShown());

    marker.Translate(5, 0, 0);
    marker.Scale(2, 1, 1);
    EXPECT_EQ(marker.GetPoint1()->GetMinWorldX(), 5);  // scaled about its offset
    EXPECT_EQ(marker.GetMaxWorldX(), 5);
}

TEST(ChartTextMarker, NumberFormatsOfOneDoubleConversionOnly) {
    struct Case {
        const char16_t* format;
        const char16_t* text;
    };
    const Case cases[] = {
        {u"%.2f %%", u"2.50 %"}, {u"%d", u"2.5"},  {u"%s", u"2.5"},
        {u"%f%f", u"2.5"},       {u"abc", u"2.5"}, {u"%-8.1E|", u"2.5E+00 |"},
    };
    for (const Case& c : cases) {
        cf_TextStyle style;
        style.m_numberFormat = cf_String(c.format);
        EXPECT_TRUE(style.FormatNumber(2.5).View() == c.text) << platform::String(c.format).ToUtf8();
    }
}

TEST(ChartTextMarker, SeriesOfMarkers) {
    cf_3DTextMarkerSeries series;
    cf_3DTextMarker* first = series.GetMarker(0);
    EXPECT_EQ(series.GetCount(), 1);
    EXPECT_EQ(series.GetCurrent(), first);
    cf_3DTextMarker* second = series.AddEmptyMarker();
    EXPECT_EQ(second->GetTextStyle(), series.GetTextStyle());  // shares the series' style
    EXPECT_EQ(series.GetMarker(7), first);
    EXPECT_EQ(series.GetMarker(2), second);
    series.SetBackColor(bf_Color(1, 2, 3));
    EXPECT_EQ(first->GetTextStyle()->m_backColor, bf_Color(1, 2, 3));
    series.Clear();
    EXPECT_EQ(series.GetCount(), 0);
    EXPECT_EQ(series.GetCurrent(), nullptr);
}
