// The check box, radio button and toggle button drawn on an off-screen image and checked by
// pixel: where the mark box sits at each side and zoom, tick, cross and dot, the pressed and
// disabled looks, the caption's side, and the toggle's face by value and press.
#include <gtest/gtest.h>

#include "controls/control_drawing.h"
#include "toggle_test_support.h"

namespace {

using platform::Rect;
using toggle_test::ColorBounds;
using toggle_test::CountColor;
using toggle_test::Scene;

constexpr uint32_t kFill = 0x0000FF00;   // "#00FF00"
constexpr uint32_t kFrame = 0x00FF0000;  // "#0000FF"
constexpr uint32_t kMark = 0x000000FF;   // "#FF0000"

template <typename T>
T* AddBox(Scene& s, platform::Rect rect = {0, 0, 120, 60}) {
    T* box = s.Add<T>(u"X", rect);
    Scene::Set(box, u"FillColor", u"#00FF00");
    Scene::Set(box, u"BorderColor", u"#0000FF");
    Scene::Set(box, u"BorderStyle", u"FLAT");
    Scene::Set(box, u"MarkColor", u"#FF0000");
    Scene::Set(box, u"Text", u"");
    return box;
}

platform::Image Draw(CNPObject* o, const Rect& rect, double zoom) {
    platform::Image image(130, 70, toggle_test::kWhite);
    platform::DeviceContext dc(image);
    o->Draw(&dc, rect, zoom, zoom);
    return image;
}

struct BoxCase {
    const char* title;
    const char16_t* align;
    double markSize;
    double zoom;
    Rect rect;
    Rect box;
};

TEST(CheckBoxDrawing, MarkBoxSitsBySideSizeAndZoom) {
    const BoxCase cases[] = {
        {"left", u"LEFT", 15, 1.0, {0, 0, 60, 30}, {2, 7, 17, 22}},
        {"right: 2 pixels from the right edge", u"RIGHT", 15, 1.0, {0, 0, 60, 30}, {43, 7, 58, 22}},
        {"size 15 at zoom 2: 30 x 30, centred, inset not zoomed", u"LEFT", 15, 2.0, {0, 0, 120, 60}, {2, 15, 32, 45}},
        {"odd height centres by the truncated half", u"LEFT", 10, 1.0, {10, 10, 70, 41}, {12, 20, 22, 30}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.title);
        Scene s;
        auto* box = AddBox<CNPCheckBox>(s);
        Scene::Set(box, u"TextAlign", c.align);
        Scene::Set(box, u"MarkSize", c.markSize);
        Scene::Set(box, u"SwitchValue2", 0.0);
        EXPECT_EQ(box->GetMarkBoxRect(c.rect, c.zoom, c.zoom), c.box);
        const platform::Image image = Draw(box, c.rect, c.zoom);
        EXPECT_EQ(ColorBounds(image, kFrame), c.box);
        EXPECT_GT(CountColor(image, kFill), 0);
    }
}

struct MarkCase {
    const char* title;
    bool radio;
    const char16_t* markStyle;  // null: the class's own
    bool on;
    bool topLeftInk;  // the cross reaches the box's upper left quarter, the tick does not
};

// The zoom-2 box is (2, 15, 32, 45).
TEST(CheckBoxDrawing, TickCrossAndDot) {
    const Rect rect{0, 0, 120, 60};
    const Rect topLeft{4, 17, 14, 27};
    const MarkCase cases[] = {
        {"check box: tick", false, nullptr, true, false},
        {"check box: cross", false, u"CROSS", true, true},
        {"check box off: no mark", false, nullptr, false, false},
        {"radio with TICK: a tick in the round box", true, u"TICK", true, false},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.title);
        Scene s;
        CNPCheckBox* box = c.radio ? AddBox<CNPRadioButton>(s) : AddBox<CNPCheckBox>(s);
        if (c.markStyle) Scene::Set(box, u"MarkStyle", c.markStyle);
        Scene::Set(box, u"SwitchValue2", c.on ? 1.0 : 0.0);
        const platform::Image image = Draw(box, rect, 2.0);
        const int ink = CountColor(image, kMark);
        if (!c.on) {
            EXPECT_EQ(ink, 0);
            continue;
        }
        EXPECT_GT(ink, 30);
        const Rect bounds = ColorBounds(image, kMark);
        EXPECT_GE(bounds.left, 2);
        EXPECT_LE(bounds.right, 33);
        EXPECT_EQ(CountColor(image, kMark, topLeft) > 0, c.topLeftInk);
    }

    // The radio's dot: a filled disc of 40 per cent of the box in its middle, in a round box.
    Scene s;
    auto* radio = AddBox<CNPRadioButton>(s);
    const platform::Image image = Draw(radio, rect, 2.0);
    const Rect dot = ColorBounds(image, kMark);
    EXPECT_NEAR(dot.left, 11, 1);
    EXPECT_NEAR(dot.top, 24, 1);
    EXPECT_NEAR(dot.right, 23, 1);
    EXPECT_NEAR(dot.bottom, 36, 1);
    EXPECT_EQ(image.GetPixel(17, 30), kMark);
    EXPECT_NE(image.GetPixel(2, 15), kFrame) << "a round box leaves the corner";
    // The anti-aliased outline: mostly the frame colour where it crosses the top row.
    EXPECT_GT((image.GetPixel(17, 15) >> 16) & 0xFF, 0xC0u);
    EXPECT_EQ(image.GetPixel(17, 20), kFill);
}

TEST(CheckBoxDrawing, MarkPenWidth) {
    struct Case {
        int64_t w, h;
        int32_t pen;
    };
    const Case cases[] = {{20, 20, 3}, {5, 5, 1}, {30, 10, 4}, {6, 6, 1}, {7, 7, 1}, {0, 0, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(controls::MarkPenWidth(c.w, c.h), c.pen) << c.w << " x " << c.h;
    }
}

TEST(CheckBoxDrawing, PressedDisabledAndUnfilledLooks) {
    const Rect rect{0, 0, 120, 60};
    const uint32_t grey = controls::GrayTextColor();
    Scene s;
    auto* box = AddBox<CNPCheckBox>(s);
    s.Start();
    // An armed press draws box and mark as if disabled, until the leave.
    box->OnLButtonDown(0, 5, 5);
    platform::Image image = Draw(box, rect, 2.0);
    EXPECT_EQ(CountColor(image, kMark), 0);
    EXPECT_EQ(CountColor(image, kFill), 0);
    EXPECT_EQ(CountColor(image, kFrame), 0);
    EXPECT_GT(CountColor(image, grey), 30);
    box->OnMouseOut(0, 500, 500);
    image = Draw(box, rect, 2.0);
    EXPECT_GT(CountColor(image, kMark), 30);
    EXPECT_GT(CountColor(image, kFill), 0);

    Scene::Set(box, u"Fill", 0.0);
    image = Draw(box, rect, 2.0);
    EXPECT_EQ(CountColor(image, kFill), 0);
    EXPECT_EQ(image.GetPixel(8, 20), toggle_test::kWhite) << "no fill inside the frame";
    EXPECT_GT(CountColor(image, kMark), 30);

    Scene::Set(box, u"Enabled", 0.0);
    image = Draw(box, rect, 2.0);
    EXPECT_EQ(CountColor(image, kMark), 0);
    EXPECT_EQ(CountColor(image, kFrame), 0);
    EXPECT_GT(CountColor(image, grey), 30);
}

TEST(CheckBoxDrawing, CaptionBesideTheBox) {
    platform::GuiSession gui;
    constexpr uint32_t kText = 0x00FF00FF;  // "#FF00FF"
    struct Case {
        const char16_t* align;
        int32_t minLeft;   // the caption's ink starts at or after
        int32_t maxRight;  // and ends at or before
    };
    // At zoom 1 the box is (2, 7, 17, 22) on the left, (103, 7, 118, 22) on the right.
    const Case cases[] = {{u"LEFT", 25, 120}, {u"RIGHT", 0, 95}};
    for (const Case& c : cases) {
        SCOPED_TRACE(objects_test::Utf8(c.align));
        Scene s;
        auto* box = AddBox<CNPCheckBox>(s, {0, 0, 120, 30});
        Scene::Set(box, u"TextAlign", c.align);
        Scene::Set(box, u"TextFont", u"DejaVu Sans,-16,0,700,0,0,0,0,0");
        Scene::Set(box, u"TextColor", u"#FF00FF");
        Scene::Set(box, u"Text", u"Wm");
        const platform::Image image = Scene::Render(box, 130, 40);
        const Rect ink = ColorBounds(image, kText);
        ASSERT_FALSE(ink.IsEmpty());
        EXPECT_GE(ink.left, c.minLeft);
        EXPECT_LE(ink.right, c.maxRight);
        if (std::u16string_view(c.align) == u"RIGHT") {
            EXPECT_GE(ink.right, 85) << "right-aligned";
        } else {
            EXPECT_LE(ink.left, 35) << "left-aligned";
        }
        EXPECT_LT(ink.top, 15);
        EXPECT_GT(ink.bottom, 15);
        // Disabled: the caption in the system grey.
        Scene::Set(box, u"Enabled", 0.0);
        EXPECT_EQ(CountColor(Scene::Render(box, 130, 40), kText), 0);
    }
}

TEST(ToggleDrawing, FaceFollowsValueAndPress) {
    Scene s;
    auto* toggle = s.Add<CNPToggleButton>(u"T", {0, 0, 80, 40});
    Scene::Set(toggle, u"FillColor", u"#C0C0C0");
    Scene::Set(toggle, u"FillColorPush", u"#00FF00");
    Scene::Set(toggle, u"FillColorOn", u"#0000FF");
    Scene::Set(toggle, u"FillColorHover", u"");
    Scene::Set(toggle, u"BorderStyle", u"FLAT");
    Scene::Set(toggle, u"BorderColor", u"#000080");
    s.Start();
    const auto face = [&] { return Scene::Render(toggle, 100, 60).GetPixel(20, 20); };
    EXPECT_EQ(face(), 0x00C0C0C0u) << "off";
    toggle->OnLButtonDown(0, 5, 5);
    EXPECT_EQ(face(), kFill) << "an armed press looks pressed";
    toggle->OnMouseOut(0, 500, 500);
    EXPECT_EQ(face(), 0x00C0C0C0u) << "the leave cancels";
    Scene::Set(toggle, u"SwitchValue2", 1.0);
    const platform::Image on = Scene::Render(toggle, 100, 60);
    EXPECT_EQ(on.GetPixel(20, 20), kFill) << "on: drawn pushed";
    EXPECT_EQ(on.GetPixel(0, 20), 0x00800000u) << "the border stays";
    // TABTOP shows its open frame (no bottom edge) only while on; off it is a closed frame.
    Scene::Set(toggle, u"BorderStyle", u"TABTOP");
    EXPECT_EQ(Scene::Render(toggle, 100, 60).GetPixel(40, 39), kFill);
    Scene::Set(toggle, u"SwitchValue2", 0.0);
    EXPECT_EQ(Scene::Render(toggle, 100, 60).GetPixel(40, 39), 0x00800000u);
}

}  // namespace
