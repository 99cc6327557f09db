// The command button drawn on an off-screen image and checked by pixel: face and border at rest,
// pressed, on and disabled; the pushed look of the lamp; tab styles; fill strips; the image from
// the project's image store with its size rule and silhouette; and the rectangle rules.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "button_test_support.h"
#include "platform/images_test_support.h"
#include "project/image_holder.h"

namespace {

using button_test::ButtonScene;
using button_test::kCaption;
using button_test::kFace;
using button_test::kFrame;
using button_test::kOn;
using button_test::kPush;
using button_test::kWhite;
using platform::Rect;

constexpr uint32_t kLight3D = 0xFFFFFF;
constexpr uint32_t kShadow3D = 0x99A8AC;
constexpr uint32_t kBlack = 0;

bool IsReddish(uint32_t c) { return (c & 0xFF) > 150 && ((c >> 8) & 0xFF) < 100 && ((c >> 16) & 0xFF) < 100; }
bool IsGreyish(uint32_t c) {
    const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    return r < 170 && std::abs(r - g) < 16 && std::abs(g - b) < 16;
}
// Counts the pixels of the area that pass the test.
template <typename F>
int Count(const platform::Image& image, const Rect& area, F test) {
    int n = 0;
    for (int32_t y = area.top; y < area.bottom; ++y)
        for (int32_t x = area.left; x < area.right; ++x) n += test(image.GetPixel(x, y)) ? 1 : 0;
    return n;
}

struct PixelCheck {
    int32_t x;
    int32_t y;
    uint32_t color;
};

struct FaceCase {
    const char* title;
    const char16_t* borderStyle;
    bool press;
    bool value;
    bool hover;
    std::vector<PixelCheck> pixels;
};

// An 80 x 40 button at the origin; the caption sits in the middle, away from the probes.
TEST(ButtonDrawingTest, FaceAndBorderFollowPressValueAndPointer) {
    const FaceCase cases[] = {
        {"at rest",
         u"FLAT",
         false,
         false,
         false,
         {{5, 5, kFace}, {0, 20, kFrame}, {79, 20, kFrame}, {40, 39, kFrame}, {85, 20, kWhite}}},
        {"pressed", u"FLAT", true, false, false, {{5, 5, kPush}, {0, 20, kFrame}}},
        {"on", u"FLAT", false, true, false, {{5, 5, kOn}}},
        {"hovered beats on", u"FLAT", false, true, true, {{5, 5, 0x00808080}}},
        {"raised at rest", u"3D_RAISE1", false, false, false, {{0, 20, kLight3D}, {79, 20, kShadow3D}, {5, 5, kFace}}},
        {"raised drawn sunk while pressed", u"3D_RAISE1", true, false, false, {{0, 20, kShadow3D}, {79, 20, kLight3D}}},
        {"tab off is drawn flat", u"TABTOP", false, false, false, {{40, 0, kFrame}, {40, 39, kFrame}}},
        {"tab on has no bottom edge", u"TABTOP", false, true, false, {{40, 0, kFrame}, {0, 20, kFrame}, {40, 39, kOn}}},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.title);
        ButtonScene s;
        s.Set(u"BorderStyle", c.borderStyle);
        s.Set(u"SwitchValue2", c.value ? 1.0 : 0.0);
        if (c.hover) {
            s.Set(u"FillColorHover", u"#808080");
            s.button->OnMouseIn(0, 5, 5);
        }
        if (c.press) s.button->OnLButtonDown(0, 5, 5);
        const platform::Image image = s.Render();
        for (const PixelCheck& p : c.pixels) {
            EXPECT_EQ(image.GetPixel(p.x, p.y), p.color) << p.x << "," << p.y;
        }
    }
}

TEST(ButtonDrawingTest, DisabledKeepsFaceAndGreysOnlyTheCaption) {
    platform::GuiSession gui;
    ButtonScene s;
    s.Set(u"Text", u"XXXX");
    s.Set(u"TextFont", u"Arial,-20,0,700,0,0,0,0,0");
    s.Set(u"Light", 1.0);
    s.Set(u"LightColorOff", u"#00FF00");
    const Rect caption{20, 14, 60, 32};
    const platform::Image enabled = s.Render();
    EXPECT_GT(Count(enabled, caption, IsReddish), 10);

    s.Set(u"Enabled", 0.0);
    const platform::Image disabled = s.Render();
    EXPECT_EQ(Count(disabled, caption, IsReddish), 0);
    EXPECT_GT(Count(disabled, caption, IsGreyish), 10);
    EXPECT_EQ(disabled.GetPixel(3, 20), kFace);
    EXPECT_EQ(disabled.GetPixel(0, 20), kFrame);
    // The lamp keeps its colour: 0.1 .. 0.9 of the inner width, 0.1 .. 0.3 of its height.
    EXPECT_EQ(disabled.GetPixel(40, 7), 0x0000FF00u);
}

TEST(ButtonDrawingTest, LampMovesWithThePushedLookOnly) {
    struct Case {
        const char* title;
        const char16_t* pushType;
        bool press;
        int32_t outlineX;
    };
    for (const Case& c :
         {Case{"at rest", u"MOUSE", false, 11}, Case{"pushed by the mouse", u"MOUSE", true, 12},
          Case{"no pushed look", u"NONE", true, 11}, Case{"pushed by the value", u"VALUE", false, 12}}) {
        SCOPED_TRACE(c.title);
        ButtonScene s;
        s.Set(u"Text", u"");
        s.Set(u"PushType", c.pushType);
        s.Set(u"BorderStyle", u"3D_RAISE1");
        s.Set(u"Light", 1.0);
        s.Set(u"LightValue", 1.0);
        s.Set(u"LightColorOn", u"#FFFF00");
        // Values above 1 are pixels from the inner rectangle's left and top edges.
        s.Set(u"LightLeft", 10.0);
        s.Set(u"LightTop", 10.0);
        s.Set(u"LightRight", 20.0);
        s.Set(u"LightBottom", 20.0);
        if (std::string(c.title) == "pushed by the value") s.Set(u"SwitchValue2", 1.0);
        if (c.press) s.button->OnLButtonDown(0, 5, 5);
        const platform::Image image = s.Render();
        EXPECT_EQ(image.GetPixel(c.outlineX, 15), kBlack);
        EXPECT_EQ(image.GetPixel(c.outlineX + 3, 15), 0x0000FFFFu);
        EXPECT_NE(image.GetPixel(c.outlineX - 1, 15), kBlack);
        // The border is sunk while pressed, whatever the pushed look.
        EXPECT_EQ(image.GetPixel(0, 20), c.press ? kShadow3D : kLight3D);
    }
}

TEST(ButtonDrawingTest, FillTypesDrawWholeFaceStripsOrNothing) {
    struct Case {
        const char* title;
        const char16_t* fillType;
        double size;
        std::vector<PixelCheck> pixels;
    };
    const Case cases[] = {
        {"none", u"NONE", 2.0, {{5, 5, kWhite}, {0, 20, kWhite}, {40, 0, kWhite}}},
        {"top quarter", u"TOP", 0.25, {{5, 5, kFace}, {40, 9, kFrame}, {5, 12, kWhite}, {0, 5, kFrame}}},
        {"one-pixel top line", u"TOP", 1.0, {{40, 0, kFrame}, {40, 1, kWhite}}},
        {"size 0 draws nothing", u"TOP", 0.0, {{40, 0, kWhite}}},
        {"right strip of 2", u"RIGHT", 2.0, {{79, 20, kFrame}, {78, 20, kFrame}, {77, 20, kWhite}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ButtonScene s;
        s.Set(u"Text", u"");
        s.Set(u"FillType", c.fillType);
        s.Set(u"FillSize", c.size);
        const platform::Image image = s.Render();
        for (const PixelCheck& p : c.pixels) {
            EXPECT_EQ(image.GetPixel(p.x, p.y), p.color) << p.x << "," << p.y;
        }
    }
}

TEST(ButtonDrawingTest, ImageFromTheStoreSizedFetchedOnceAndGivenBack) {
    images_test::TempFolder folder;
    const std::string wide = folder.File("wide.bmp");
    const std::string other = folder.File("other.bmp");
    ASSERT_TRUE(images_test::WriteFile(wide, images_test::MakeBmp(200, 100, images_test::kBlue)));
    ASSERT_TRUE(images_test::WriteFile(other, images_test::MakeBmp(10, 10, images_test::kRed)));

    ButtonScene s(Rect{0, 0, 100, 100});
    s.Set(u"Text", u"");
    s.Set(u"FillType", u"NONE");
    s.Set(u"ImageLeft", 0.0);
    s.Set(u"ImageTop", 0.0);
    s.Set(u"ImageRight", 1.0);
    s.Set(u"ImageBottom", 1.0);
    s.Set(u"ImageSizeX", -1.0);
    s.Set(u"ImageSizeY", -1.0);
    s.button->SetProperty(u"ImageFile", CNValue(images_test::Native(wide).view()));
    platform::Image image = s.Render(100, 100);
    // 200 x 100 into 100 x 100: drawn 100 x 50, centred vertically.
    EXPECT_EQ(image.GetPixel(50, 20), kWhite);
    EXPECT_TRUE(images_test::Near(image.GetPixel(50, 30), images_test::kBlue, 8));
    EXPECT_TRUE(images_test::Near(image.GetPixel(50, 70), images_test::kBlue, 8));
    EXPECT_EQ(image.GetPixel(50, 80), kWhite);
    EXPECT_EQ(s.view.resolved, 1);
    EXPECT_EQ(s.view.store.GetCount(), 1u);

    // The same text again fetches nothing; a silhouette colour turns grey when disabled.
    s.button->SetProperty(u"ImageFile", CNValue(images_test::Native(wide).view()));
    s.Set(u"ImageColor", u"#00FF00");
    image = s.Render(100, 100);
    EXPECT_EQ(s.view.resolved, 1);
    EXPECT_TRUE(images_test::Near(image.GetPixel(50, 50), images_test::kGreen, 8));
    s.Set(u"Enabled", 0.0);
    image = s.Render(100, 100);
    EXPECT_TRUE(IsGreyish(image.GetPixel(50, 50)));

    // A new file gives the old holder back; termination gives the last one back.
    s.button->SetProperty(u"ImageFile", CNValue(images_test::Native(other).view()));
    s.Render(100, 100);
    EXPECT_EQ(s.view.resolved, 2);
    EXPECT_EQ(s.view.store.GetCount(), 1u);
    s.button->Initialize(false);
    s.button->Terminate(false);
    EXPECT_EQ(s.button->GetImageHolder(), nullptr);
    EXPECT_EQ(s.view.store.GetCount(), 0u);

    // A missing file leaves a holder that draws nothing.
    ButtonScene missing(Rect{0, 0, 100, 100});
    missing.Set(u"Text", u"");
    missing.Set(u"FillType", u"NONE");
    missing.button->SetProperty(u"ImageFile", CNValue(images_test::Native(folder.File("none.png")).view()));
    image = missing.Render(100, 100);
    EXPECT_EQ(image.GetPixel(50, 50), kWhite);
}

TEST(ButtonDrawingTest, RectangleRules) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Extent {
        double size;
        int64_t extent;
        double zoom;
        int32_t expected;
    };
    for (const Extent& e : {Extent{0, 40, 1, 0}, Extent{-1, 40, 1, 0}, Extent{nan, 40, 1, 0}, Extent{0.25, 40, 1, 10},
                            Extent{1, 40, 1, 1}, Extent{2, 40, 1, 2}, Extent{2.7, 40, 1.5, 3}, Extent{1, 40, 0.3, 1}}) {
        EXPECT_EQ(CNPCommandButton::GetFillExtent(e.size, e.extent, e.zoom), e.expected) << e.size << " " << e.zoom;
    }

    struct Inset {
        double l, t, r, b;
        Rect expected;
    };
    const Rect box{10, 10, 110, 60};
    for (const Inset& i : {Inset{0.5, 0, 1, 1, {60, 10, 110, 60}}, Inset{0, 0, 40, 1, {10, 10, 50, 60}},
                           Inset{0.1, 0.1, 0.9, 0.3, {20, 15, 100, 25}}}) {
        EXPECT_EQ(CNPCommandButton::InsetRect(box, i.l, i.t, i.r, i.b), i.expected) << i.l << " " << i.r;
    }

    struct Fit {
        int32_t sizeX, sizeY, imageW, imageH;
        Rect expected;
    };
    const Rect square{0, 0, 100, 100};
    for (const Fit& f : {Fit{-1, -1, 200, 100, {0, 25, 100, 75}}, Fit{-1, -1, 50, 20, {25, 40, 75, 60}},
                         Fit{-2, -2, 50, 20, {0, 30, 100, 70}}, Fit{30, 0, 1, 1, {35, 0, 65, 100}},
                         Fit{150, 0, 1, 1, square}, Fit{0, 0, 7, 7, square}, Fit{-1, 0, 40, 500, {30, 0, 70, 100}}}) {
        EXPECT_EQ(CNPCommandButton::FitImageRect(square, f.sizeX, f.sizeY, f.imageW, f.imageH), f.expected)
            << f.sizeX << "," << f.sizeY << " " << f.imageW << "x" << f.imageH;
    }
}

// A button painted, changed and painted again looks as a new button given the change: the
// caption's kept layout follows text, font, alignment, pressing and size.
TEST(ButtonDrawingTest, RepaintAfterAChangeShowsTheChangedCaption) {
    platform::GuiSession gui;
    struct Change {
        const char* what;
        void (*apply)(ButtonScene&);
    };
    const Change changes[] = {
        {"text", [](ButtonScene& s) { s.Set(u"Text", u"Stop"); }},
        {"font", [](ButtonScene& s) { s.Set(u"TextFont", u"DejaVu Serif,-16,0,700,0,0,0,0,0"); }},
        {"alignment", [](ButtonScene& s) { s.Set(u"TextAlignX", u"RIGHT"); }},
        {"pressed", [](ButtonScene& s) { s.button->OnLButtonDown(0, 10, 10); }},
        {"resized",
         [](ButtonScene& s) {
             s.button->SetRect({0, 0, 90, 50});
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        ButtonScene painted;
        painted.Set(u"Text", u"Start");
        const platform::Image before = painted.Render();
        c.apply(painted);
        const platform::Image after = painted.Render();
        ButtonScene fresh;
        fresh.Set(u"Text", u"Start");
        c.apply(fresh);
        const platform::Image expected = fresh.Render();
        EXPECT_EQ(images_test::DifferingPixels(after, expected), 0);
        EXPECT_GT(images_test::DifferingPixels(after, before), 0);
    }
}

}  // namespace
