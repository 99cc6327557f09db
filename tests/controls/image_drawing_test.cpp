// Drawing of the image controls, checked by pixel on an off-screen image: the picture each class
// chooses, the wanted image sizes, border and rotation, opacity, mask and tint colours, and what
// a missing file or a missing name draws.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "controls/image_controls.h"
#include "image_test_support.h"
#include "platform/device_context.h"

namespace {

using image_test::ImageScene;
using image_test::kBlack;
using image_test::kBlue;
using image_test::kGreen;
using image_test::kRed;
using image_test::kWhite;

uint32_t Channel(uint32_t color, int shift) { return (color >> shift) & 0xFF; }

TEST(ImageDrawing, EachClassShowsThePictureOfItsState) {
    ImageScene<CNPImageLight> light;
    ASSERT_TRUE(light.WriteSolid("on.bmp", kRed));
    ASSERT_TRUE(light.WriteSolid("off.bmp", kBlue));
    light.Set(u"FileOn", u"on.bmp");
    light.Set(u"FileOff", u"off.bmp");
    EXPECT_EQ(light.Render().GetPixel(50, 30), kBlue);
    light.Set(u"LightValue", 1.0);
    EXPECT_EQ(light.Render().GetPixel(50, 30), kRed);

    ImageScene<CNPImageSwitch> sw;
    ASSERT_TRUE(sw.WriteSolid("on.bmp", kRed));
    ASSERT_TRUE(sw.WriteSolid("off.bmp", kBlue));
    sw.Set(u"FileOn", u"on.bmp");
    sw.Set(u"DefaultFile", u"off.bmp");
    EXPECT_EQ(sw.Render().GetPixel(50, 30), kBlue);
    sw.Set(u"SwitchValue2", 1.0);
    EXPECT_EQ(sw.Render().GetPixel(50, 30), kRed);

    ImageScene<CNPImageSelect> select;
    ASSERT_TRUE(select.WriteSolid("1.bmp", kRed));
    ASSERT_TRUE(select.WriteSolid("2.bmp", kGreen));
    ASSERT_TRUE(select.WriteSolid("3.bmp", kBlue));
    select.Set(u"File01", u"1.bmp");
    select.Set(u"File02", u"2.bmp");
    select.Set(u"File03", u"3.bmp");
    const struct {
        double value;
        uint32_t color;
    } cases[] = {{3, kBlue}, {2, kGreen}, {1, kRed}, {11, kRed}, {-1, kRed}, {0, kWhite}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        select.Set(u"SelectValue", c.value);
        const platform::Image drawn = select.Render();
        EXPECT_EQ(drawn.GetPixel(50, 30), c.color);
        EXPECT_EQ(drawn.GetPixel(2, 2), c.color);  // SelectValue 0: not even a name box
    }
}

TEST(ImageDrawing, WantedSizesPlaceThePictureInTheRectangle) {
    struct Case {
        const char* what;
        int32_t pictureWidth, pictureHeight;
        double sizeX, sizeY;
        platform::Point inside[2];
        platform::Point outside[2];
    };
    // The rectangle is 100 x 60 at the origin; points keep 2 pixels from the drawn edges.
    const Case cases[] = {
        {"fills the rectangle", 10, 10, 0, 0, {{2, 2}, {97, 57}}, {{150, 30}, {50, 62}}},
        {"small picture keeps its size, centred", 40, 40, -1, -1, {{32, 12}, {67, 47}}, {{27, 30}, {50, 7}}},
        {"large picture shrinks to fit, centred vertically", 200, 100, -1, -1, {{2, 7}, {97, 52}}, {{50, 3}, {50, 57}}},
        {"fit also enlarges", 40, 40, -2, -2, {{22, 2}, {77, 57}}, {{17, 30}, {83, 30}}},
        {"a size above the extent stretches", 10, 10, 300, 0, {{2, 30}, {97, 30}}, {{101, 30}, {50, 61}}},
        {"sizes in pixels, centred", 10, 10, 50, 20, {{27, 22}, {72, 37}}, {{22, 30}, {50, 17}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageScene<CNPImageSimple> scene;
        ASSERT_TRUE(scene.WriteSolid("p.bmp", kRed, c.pictureWidth, c.pictureHeight));
        scene.Set(u"FileNormal", u"p.bmp");
        scene.Set(u"ImageSizeX", c.sizeX);
        scene.Set(u"ImageSizeY", c.sizeY);
        const platform::Image drawn = scene.Render();
        for (const platform::Point& p : c.inside) EXPECT_EQ(drawn.GetPixel(p.x, p.y), kRed) << p.x << "," << p.y;
        for (const platform::Point& p : c.outside) EXPECT_EQ(drawn.GetPixel(p.x, p.y), kWhite) << p.x << "," << p.y;
    }
}

TEST(ImageDrawing, TheBorderIsDrawnOnlyForAnUprightImage) {
    const struct {
        double angle;
        uint32_t corner;
    } cases[] = {{0, kBlack}, {360, kBlack}, {-720, kBlack}, {45, kWhite}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        ImageScene<CNPImageSimple> scene;
        ASSERT_TRUE(scene.WriteSolid("p.bmp", kRed));
        scene.Set(u"FileNormal", u"p.bmp");
        scene.Set(u"Border", 1.0);
        scene.Set(u"BorderColor", u"#000000");
        scene.Set(u"Angle", c.angle);
        const platform::Image drawn = scene.Render();
        EXPECT_EQ(drawn.GetPixel(0, 0), c.corner);
        EXPECT_EQ(drawn.GetPixel(50, 30), kRed);
    }
}

TEST(ImageDrawing, ATurnedImageTurnsClockwiseAboutItsPointAndAnswersOnlyThere) {
    ImageScene<CNPImageSimple> scene;
    // Left half red, right half blue.
    ASSERT_TRUE(scene.Write("p.bmp", image_test::TwoColors(20, 10, kRed, kBlue, 10)));
    scene.Set(u"FileNormal", u"p.bmp");
    scene.image->SetRect(platform::Rect{100, 100, 200, 140});
    ASSERT_EQ(scene.image->GetImageProperty().rotateX, 150.0);
    ASSERT_EQ(scene.image->GetImageProperty().rotateY, 120.0);
    scene.Set(u"Angle", 90.0);
    platform::Image drawn = scene.Render(250, 250);
    // A quarter turn clockwise: the left half goes up, the picture spans 130..170 x 70..170.
    EXPECT_EQ(drawn.GetPixel(150, 80), kRed);
    EXPECT_EQ(drawn.GetPixel(150, 160), kBlue);
    EXPECT_EQ(drawn.GetPixel(110, 120), kWhite);
    EXPECT_EQ(drawn.GetPixel(150, 175), kWhite);
    EXPECT_TRUE(scene.image->HitTest({150, 75}));
    EXPECT_TRUE(scene.image->HitTest({150, 165}));
    EXPECT_FALSE(scene.image->HitTest({110, 120}));

    // Designing shows it upright, and the rotation point's square answers too.
    scene.view.designMode = true;
    drawn = scene.Render(250, 250);
    EXPECT_EQ(drawn.GetPixel(110, 120), kRed);
    EXPECT_EQ(drawn.GetPixel(190, 120), kBlue);
    EXPECT_TRUE(scene.image->HitTest({110, 120}));
    EXPECT_FALSE(scene.image->HitTest({150, 80}));
}

TEST(ImageDrawing, OpacityMaskAndTintChangeThePixels) {
    ImageScene<CNPImageSimple> scene;
    // A blue square on green.
    platform::Image picture(20, 20, kGreen);
    {
        platform::DeviceContext dc(picture);
        dc.FillRect(platform::Rect{5, 5, 15, 15}, kBlue);
    }
    ASSERT_TRUE(scene.Write("p.bmp", picture));
    scene.Set(u"FileNormal", u"p.bmp");

    scene.Set(u"Alpha", 0.5);
    uint32_t half = scene.Render().GetPixel(50, 30);
    EXPECT_NEAR(Channel(half, 16), 255, 1);  // blue over white
    EXPECT_NEAR(Channel(half, 0), 128, 3);
    EXPECT_NEAR(Channel(half, 8), 128, 3);

    scene.Set(u"Alpha", 0.0);
    EXPECT_EQ(scene.Render().GetPixel(50, 30), kWhite);
    EXPECT_TRUE(scene.image->HitTest({50, 30}));  // hidden, still answering the mouse

    scene.Set(u"Alpha", 1.0);
    scene.Set(u"MaskColorNormal", u"#00FF00");
    scene.Set(u"ImageColorNormal", u"#FF0000");
    platform::Image drawn = scene.Render();
    EXPECT_EQ(drawn.GetPixel(10, 10), kWhite);       // the green background is masked out
    EXPECT_EQ(drawn.GetPixel(50, 30), 0x00FF00FFu);  // blue with full red added
}

TEST(ImageDrawing, MissingPicturesAndNames) {
    platform::GuiSession session;
    const struct {
        const char* what;
        const char16_t* file;
        bool resolver;
        bool nameBox;
    } cases[] = {
        {"no file: the name box", u"", true, true},
        {"a name that resolves to nothing: the name box", u"p.bmp", false, true},
        {"a missing file: nothing", u"missing.bmp", true, false},
        {"a file that is no picture: nothing", u"text.bmp", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ImageScene<CNPImageLight> scene;
        std::ofstream(scene.dir.path() + "/text.bmp") << "not a picture";
        if (!c.resolver) scene.view.folder = platform::String();
        scene.Set(u"FileOff", c.file);
        const uint32_t corner = scene.Render().GetPixel(2, 2);
        if (c.nameBox) {
            EXPECT_NEAR(Channel(corner, 0), 128, 3);  // white darkened by half
            EXPECT_NEAR(Channel(corner, 16), 128, 3);
        } else {
            EXPECT_EQ(corner, kWhite);
        }
    }
}

TEST(ImageDrawing, HoldersAreSharedFetchedWhenDrawnAndGivenBackAtTheEnd) {
    ImageScene<CNPImageLight> scene;
    ASSERT_TRUE(scene.WriteSolid("a.bmp", kRed));
    scene.Set(u"FileOn", u"a.bmp");
    scene.Set(u"FileOff", u"a.bmp");
    EXPECT_EQ(scene.view.images.GetCount(), 0u);
    scene.Render();
    scene.Set(u"LightValue", 1.0);
    scene.Render();
    EXPECT_EQ(scene.view.images.GetCount(), 1u);
    EXPECT_EQ(scene.image->GetEntry(CNPImageLight::kOn).holder, scene.image->GetEntry(CNPImageLight::kOff).holder);
    scene.image->Terminate(false);
    EXPECT_EQ(scene.view.images.GetCount(), 0u);
    EXPECT_EQ(scene.image->GetEntry(CNPImageLight::kOn).holder, nullptr);
}

}  // namespace
