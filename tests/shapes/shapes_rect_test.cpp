// The rectangle and the shape rules it shows first: properties by name and their defaults, the
// rotation centre following the rectangle, corner arcs, rotation, hit tests, bounds, captions,
// alpha, zoomed pen widths and the state colours under the mouse.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "platform/device_context.h"
#include "shapes/rect_shape.h"
#include "shapes/shape_raster.h"
#include "shapes/shapes_test_support.h"

namespace {

using shapes_test::InkBounds;
using shapes_test::kBlue;
using shapes_test::kGreen;
using shapes_test::kRed;
using shapes_test::kWhite;
using shapes_test::RunRight;
using Scene = shapes_test::Scene<CNPRect>;

TEST(ShapeRect, PropertiesReadBackAsTheirKinds) {
    Scene s;
    struct Case {
        const char16_t* name;
        const char16_t* set;
        const char* expected;
    };
    const Case cases[] = {
        {u"Text", u"Pump 1", "Pump 1"},
        {u"TextColor", u"#102030", "#102030"},
        {u"BorderLine", u"dashdot", "DASHDOT"},
        {u"BorderLine", u"WAVY", "SOLID"},  // a word outside the list stores index 0
        {u"FillStyle", u"HORIZONTAL", "HORIZONTAL"},
        {u"FillStyle", u"GD_CENTER2", "GD_CENTER2"},
        {u"FillStyle", u"nonsense", "SOLID"},
        {u"FillColor", u"@FormColor", "@FormColor"},
        {u"BorderWidth", u"3.9", "3"},
        {u"RotateX", u"12.7", "12"},
        {u"Angle", u"12.5", "12.5"},
        {u"TextClip", u"F", "F"},
        {u"SwitchType", u"ON_SWITCH", "ON_SWITCH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::String(c.name).ToUtf8());
        EXPECT_TRUE(s.Set(c.name, c.set));
        EXPECT_EQ(s.Get(c.name), c.expected);
    }
    EXPECT_FALSE(s.Set(u"StartAngle", 10.0));
    EXPECT_EQ(s.Get(u"StartAngle"), "<none>");
    EXPECT_EQ(s.Get(u"textclip"), "<none>");  // names are exact
}

TEST(ShapeRect, FillStyleStoresTheHatchOrGradientPair) {
    Scene s;
    s.Set(u"FillStyle", u"HORIZONTAL");
    EXPECT_EQ(s.shape->GetStyle().fillStyle, (objects::FillStyleValue{2, 0}));
    s.Set(u"FillStyle", u"GD_CENTER2");
    EXPECT_EQ(s.shape->GetStyle().fillStyle, (objects::FillStyleValue{2, 23}));
    s.Set(u"FillStyle", u"SOLID");
    EXPECT_EQ(s.shape->GetStyle().fillStyle, (objects::FillStyleValue{0, 0}));
}

TEST(ShapeRect, DefaultModeReadsTheDefaultRecord) {
    Scene s;
    s.Set(u"BorderRound", 7.0);
    s.Set(u"FillColor", u"#00FF00");
    EXPECT_EQ(s.Get(u"BorderRound", CNPObject::kPropertyDefault), "0");
    EXPECT_EQ(s.Get(u"FillColor", CNPObject::kPropertyDefault), "@FormColor");
    EXPECT_EQ(s.Get(u"TextCenterX", CNPObject::kPropertyDefault), "0.5");
    EXPECT_EQ(s.Get(u"Alpha", CNPObject::kPropertyDefault), "1");
}

TEST(ShapeRect, TableHoldsTheCommonAndOwnRows) {
    Scene s;
    EXPECT_EQ(s.shape->GetPropertyTableSize(), 64);
    EXPECT_EQ(s.shape->GetClassName(), platform::String(u"Rectangle"));
    EXPECT_EQ(s.shape->GetEventCount(), 21);
    const CNObject::PROPERTYINFO* row = s.shape->GetPropertyTableEntry(24);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(std::u16string_view(row->name), u"BorderRound");
}

TEST(ShapeRect, EveryAcceptedNameRepaintsAndUnknownOnesDoNot) {
    Scene s;
    EXPECT_TRUE(s.Set(u"Alpha", 0.5));
    EXPECT_FALSE(s.view.dirtyMarks.empty());
    s.view.dirtyMarks.clear();
    EXPECT_FALSE(s.Set(u"NoSuchName", 1.0));
    EXPECT_TRUE(s.view.dirtyMarks.empty());
}

TEST(ShapeRect, RotationCenterFollowsTheRectangle) {
    Scene s;
    s.shape->SetRectD({10, 20, 40, 30});  // first placement: the centre
    EXPECT_EQ(s.Get(u"RotateX"), "30");
    EXPECT_EQ(s.Get(u"RotateY"), "35");

    Scene t;
    t.shape->SetRectD({10, 10, 100, 50});
    t.Set(u"RotateX", 60.0);
    t.Set(u"RotateY", 35.0);
    t.shape->SetRectD({0, 0, 200, 100});  // keeps its relative place
    EXPECT_EQ(t.Get(u"RotateX"), "100");
    EXPECT_EQ(t.Get(u"RotateY"), "50");
    t.shape->SetRectD({0, 0, 200, 100});  // unchanged rectangle: nothing moves
    EXPECT_EQ(t.Get(u"RotateX"), "100");
}

TEST(ShapeRect, CornerArcsHaveTheCornerSizeAsDiameter) {
    Scene s;
    s.shape->SetRect({10, 10, 210, 110});
    s.PlainColors(u"#FF0000", u"#FF0000");
    s.Set(u"Border", 0.0);
    s.Set(u"BorderRound", 1000.0);  // held to the short side: the short sides are half circles
    platform::Image image = s.Render();
    EXPECT_EQ(image.GetPixel(60, 60), kRed);
    EXPECT_EQ(image.GetPixel(12, 60), kRed);    // middle of the left half circle
    EXPECT_EQ(image.GetPixel(14, 20), kWhite);  // outside the half circle, inside the box
    EXPECT_EQ(image.GetPixel(110, 11), kRed);   // the straight top edge

    Scene r;
    r.shape->SetRect({10, 10, 110, 110});
    r.PlainColors(u"#FF0000", u"#FF0000");
    r.Set(u"Border", 0.0);
    r.Set(u"BorderRound", 10.0);  // radius 5
    platform::Image small = r.Render();
    EXPECT_EQ(small.GetPixel(10, 10), kWhite);
    EXPECT_EQ(small.GetPixel(15, 15), kRed);
    EXPECT_EQ(small.GetPixel(10, 16), kRed);
}

TEST(ShapeRect, UprightRectangleIsHitByItsViewRectangle) {
    Scene s;
    s.shape->SetRect({10, 10, 110, 60});
    EXPECT_TRUE(s.shape->HitTest({10, 10}));
    EXPECT_TRUE(s.shape->HitTest({109, 59}));
    EXPECT_FALSE(s.shape->HitTest({110, 30}));  // right edge excluded
    EXPECT_FALSE(s.shape->HitTest({50, 60}));
    s.Set(u"Fill", 0.0);
    EXPECT_TRUE(s.shape->HitTest({50, 30}));  // an unfilled shape is hit inside too
}

TEST(ShapeRect, TurnedRectangleDrawsHitsAndFramesTheTurnedPath) {
    Scene s;
    s.shape->SetRect({50, 100, 250, 140});  // 200 x 40 about its centre (150, 120)
    s.PlainColors(u"#FF0000", u"#0000FF");
    s.Set(u"Angle", 90.0);
    platform::Image image = s.Render();
    EXPECT_EQ(image.GetPixel(150, 40), kRed);    // now upright: 40 wide, 200 high
    EXPECT_EQ(image.GetPixel(60, 120), kWhite);  // inside the unturned one only
    EXPECT_TRUE(s.shape->HitTest({150, 40}));
    EXPECT_FALSE(s.shape->HitTest({60, 120}));
    EXPECT_EQ(s.shape->GetBoundsRect(), (platform::Rect{130, 20, 170, 220}));

    s.view.designMode = true;  // design mode draws and hits unturned
    s.Set(u"Alpha", 1.0);      // marks the path for building
    EXPECT_TRUE(s.shape->HitTest({60, 120}));
    EXPECT_TRUE(s.shape->HitTest({151, 121}));  // the rotation-centre square
}

TEST(ShapeRect, FillWithoutColourLeavesBorderAndText) {
    Scene s;
    s.shape->SetRect({10, 10, 110, 60});
    s.PlainColors(u"", u"#0000FF");
    platform::Image image = s.Render();
    EXPECT_EQ(image.GetPixel(50, 30), kWhite);
    EXPECT_EQ(image.GetPixel(10, 30), kBlue);   // a 1-pixel border on whole pixels
    EXPECT_EQ(image.GetPixel(110, 30), kBlue);  // a pen centred on the right edge
}

TEST(ShapeRect, PenWidthFollowsTheSmallerZoom) {
    struct Case {
        int32_t width;
        double zoomX, zoomY;
        int32_t pixels;
    };
    const Case cases[] = {{1, 0.5, 2.0, 1}, {3, 2.0, 3.0, 6}, {2, 1.0, 1.0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Scene s;
        s.shape->SetRect({50, 50, 150, 150});
        s.PlainColors(u"", u"#0000FF");
        s.Set(u"BorderWidth", c.width);
        platform::Image image = s.Render(300, 300, c.zoomX, c.zoomY);
        int32_t x = 0;
        while (x < 100 && image.GetPixel(x, 100) != kBlue) ++x;
        EXPECT_EQ(RunRight(image, x, 100, kBlue), c.pixels);
    }
}

TEST(ShapeRect, AlphaBlendsEverythingTheShapeDraws) {
    Scene s;
    s.shape->SetRect({10, 10, 60, 60});
    s.PlainColors(u"#000000", u"#000000");
    s.Set(u"Alpha", 0.5);  // alpha 127 over white
    const uint32_t pixel = s.Render().GetPixel(30, 30);
    EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 128, 2);
    s.Set(u"Alpha", 0.0);
    EXPECT_EQ(s.Render().GetPixel(30, 30), kWhite);
}

TEST(ShapeRect, CaptionMovesWithTextCenterAndClips) {
    Scene s;
    s.shape->SetRect({50, 50, 150, 100});
    s.PlainColors(u"", u"");
    s.Set(u"Border", 0.0);
    s.Set(u"TextColor", u"#000000");
    s.Set(u"TextFont", u"DejaVu Sans,-20,0,700,0,0,0,0,0");
    s.Set(u"Text", u"WWWW");
    s.Set(u"TextCenterX", 1.0);  // centred on the right edge
    platform::Rect ink = InkBounds(s.Render());
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.left, 100);  // clipped to the shifted rectangle 100..200
    EXPECT_LT(ink.left, 150);
    EXPECT_GT(ink.right, 150);
    s.Set(u"TextClip", 0.0);
    s.Set(u"Text", u"WWWWWWWWWWWW");
    platform::Rect whole = InkBounds(s.Render());
    EXPECT_LT(whole.left, 100);  // drawn whole beyond the rectangle
    EXPECT_GT(whole.right, 200);
}

TEST(ShapeRect, TurnedCaptionTurnsWithTheShape) {
    Scene s;
    s.shape->SetRect({50, 130, 250, 170});
    s.PlainColors(u"", u"");
    s.Set(u"Border", 0.0);
    s.Set(u"TextColor", u"#000000");
    s.Set(u"TextFont", u"DejaVu Sans,-20,0,700,0,0,0,0,0");
    s.Set(u"Text", u"WWWWWW");
    const platform::Rect flat = InkBounds(s.Render());
    s.Set(u"Angle", 90.0);
    const platform::Rect turned = InkBounds(s.Render());
    ASSERT_FALSE(flat.IsEmpty());
    ASSERT_FALSE(turned.IsEmpty());
    EXPECT_GT(flat.Width(), flat.Height());
    EXPECT_GT(turned.Height(), turned.Width());
    EXPECT_NEAR(turned.Height(), flat.Width(), 3);
}

TEST(ShapeRect, PressRepaintsOnlyWithAPushColour) {
    // The same press on two shapes; only the one with a push colour adds a repaint of its own.
    size_t marks[2] = {};
    for (int withPush = 0; withPush < 2; ++withPush) {
        Scene s;
        s.shape->SetRect({10, 10, 60, 60});
        if (withPush) s.Set(u"FillColorPush", u"#00FF00");
        s.view.dirtyMarks.clear();
        s.shape->OnLButtonDown(1, 20, 20);
        marks[withPush] = s.view.dirtyMarks.size();
    }
    EXPECT_EQ(marks[1], marks[0] + 1);
}

TEST(ShapeRect, PushAndHoverColoursShowUnderTheMouse) {
    Scene s;
    s.shape->SetRect({10, 10, 60, 60});
    s.PlainColors(u"#FF0000", u"#FF0000");
    s.shape->OnLButtonDown(1, 20, 20);  // no push colour: the own colour
    EXPECT_EQ(s.Render().GetPixel(30, 30), kRed);
    s.shape->OnLButtonUp(0, 20, 20);

    s.Set(u"FillColorPush", u"#00FF00");
    s.Set(u"FillColorHover", u"#0000FF");
    s.shape->OnMouseIn(0, 20, 20);
    EXPECT_EQ(s.Render().GetPixel(30, 30), kBlue);
    s.shape->OnLButtonDown(1, 20, 20);
    EXPECT_EQ(s.Render().GetPixel(30, 30), kGreen);
    s.shape->OnLButtonUp(0, 20, 20);
    EXPECT_EQ(s.Render().GetPixel(30, 30), kBlue);
    s.shape->OnMouseOut(0, 200, 200);
    EXPECT_EQ(s.Render().GetPixel(30, 30), kRed);
}

TEST(ShapeRect, RotationCenterIsTheOneHandle) {
    Scene s;
    s.shape->SetRect({10, 10, 110, 60});
    EXPECT_EQ(s.shape->GetHandleCount(), 1);
    EXPECT_EQ(s.shape->GetHandlePoint(1), (platform::Point{60, 35}));
    EXPECT_TRUE(s.shape->MoveHandle(1, 20, 25, 1));
    EXPECT_EQ(s.Get(u"RotateX"), "20");
    EXPECT_EQ(s.Get(u"RotateY"), "25");
    EXPECT_EQ(s.shape->GetHandleCursor(1), shapes::kCrossCursor);
    s.shape->SetRectD({0, 0, 10, 10});
    s.shape->ResetCenterPoint();
    EXPECT_EQ(s.Get(u"RotateX"), "5");
}

}  // namespace

namespace {

// The rectangle's fill and odd-width border drawn the slow way: the path through the
// anti-aliased rasteriser, the pen on the outline moved by half a pixel.
platform::Image RasterisedRect(const platform::Rect& r, uint32_t fill, uint32_t border, int32_t width) {
    platform::Image image(300, 300, kWhite);
    platform::DeviceContext dc(image);
    shapes::ShapePath path;
    path.AddRectangle(r.left, r.top, static_cast<double>(r.Width()), static_cast<double>(r.Height()));
    shapes::FillPathStyled(dc, path, r, 255, fill, platform::kNoColor, 0, 0);
    if (border != platform::kNoColor) {
        shapes::ShapePath moved;
        for (const shapes::ShapePath::Figure& f : path.Figures()) {
            std::vector<platform::PointD> points = f.points;
            for (platform::PointD& p : points) p = {p.x + 0.5, p.y + 0.5};
            moved.AddPolygon(points, f.closed);
        }
        shapes::StrokePen pen;
        pen.argb = shapes::ColorRefToArgb(255, border);
        pen.width = width;
        shapes::StrokePath(dc, moved, pen);
    }
    return image;
}

}  // namespace

TEST(ShapeRect, PlainRectanglePaintsThePixelsOfItsPath) {
    constexpr uint32_t kNone = platform::kNoColor;
    struct Case {
        platform::Rect rect;
        uint32_t fill;
        uint32_t border;
        int32_t width;
    };
    // Fill and border, fill only, border only, wide pens, a pen as wide as the rectangle and
    // rectangles at the picture's edge (the last three take the rasteriser).
    const Case cases[] = {
        {{10, 10, 110, 60}, kRed, kBlue, 1},  {{10, 10, 110, 60}, kRed, kNone, 1},
        {{10, 10, 110, 60}, kNone, kBlue, 1}, {{20, 30, 57, 41}, kGreen, shapes_test::kBlack, 3},
        {{40, 40, 46, 90}, kRed, kBlue, 5},   {{40, 40, 43, 90}, kRed, kBlue, 3},
        {{0, 0, 50, 50}, kRed, kBlue, 3},     {{250, 250, 300, 300}, kRed, kBlue, 1},
    };
    // "#RRGGBB" of a 0x00BBGGRR colour; empty for none.
    auto text = [](uint32_t color) {
        if (color == platform::kNoColor) return platform::String();
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
        return platform::String(buffer);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect.left * 1000 + c.width);
        Scene s;
        s.shape->SetRect(c.rect);
        s.PlainColors(text(c.fill).view(), text(c.border).view());
        s.Set(u"BorderWidth", c.width);
        const platform::Image drawn = s.Render();
        const platform::Image expected = RasterisedRect(c.rect, c.fill, c.border, c.width);
        int differing = 0;
        for (int32_t y = 0; y < 300; ++y)
            for (int32_t x = 0; x < 300; ++x) differing += drawn.GetPixel(x, y) != expected.GetPixel(x, y);
        EXPECT_EQ(differing, 0);
        EXPECT_FALSE(InkBounds(drawn).IsEmpty());
    }
}
