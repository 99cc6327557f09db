// Images with alpha, drawing images stretched and as silhouettes, reading picture files of each
// format, writing JPEG, and the screen grab's refusal where the display system does not allow it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/device_context.h"
#include "platform/image_file.h"
#include "platform/image_grab.h"
#include "platform/images_test_support.h"
#include "platform/string.h"

namespace {

using images_test::kBlue;
using images_test::kGreen;
using images_test::kRed;
using images_test::kWhite;
using images_test::Native;
using images_test::Near;
using images_test::TwoHalves;
using platform::DeviceContext;
using platform::Image;
using platform::Rect;

TEST(ImagesAlpha, NewAlphaImageIsTransparentAndRowsAreBlueGreenRedAlpha) {
    Image image = Image::WithAlpha(3, 2);
    ASSERT_FALSE(image.IsNull());
    EXPECT_TRUE(image.HasAlpha());
    EXPECT_EQ(image.GetAlpha(2, 1), 0u);
    {
        DeviceContext dc(image);
        dc.FillRect(Rect{1, 0, 2, 1}, 0x00332211);
    }
    EXPECT_EQ(image.GetAlpha(1, 0), 255u);
    EXPECT_EQ(image.GetPixel(1, 0), 0x00332211u);
    const uint8_t* pixel = image.GetBits() + 4;
    EXPECT_EQ(pixel[0], 0x33);  // blue
    EXPECT_EQ(pixel[1], 0x22);
    EXPECT_EQ(pixel[2], 0x11);  // red
    EXPECT_EQ(pixel[3], 255);
    EXPECT_GE(image.GetStride(), 12);

    Image opaque(2, 2, kRed);
    EXPECT_FALSE(opaque.HasAlpha());
    EXPECT_EQ(opaque.GetAlpha(1, 1), 255u);
    EXPECT_EQ(opaque.GetBits()[3], 255);
    EXPECT_EQ(opaque.GetAlpha(2, 0), 0u);  // outside

    EXPECT_TRUE(Image::WithAlpha(0, 5).IsNull());
    Image none(0, 0);
    EXPECT_EQ(none.GetBits(), nullptr);
    EXPECT_EQ(none.GetStride(), 0);
    EXPECT_FALSE(none.HasAlpha());
}

// Pictures kept from paint to paint are held apart from other pictures when they reach a window's
// size (a few MB); kept ones either side of the 2 MB mark keep every pixel through fills, drawing,
// copies, scaling and moves, as ordinary ones do.
TEST(ImagesLarge, KeptPicturesOfEverySizeKeepTheirPixels) {
    struct Size {
        int32_t width, height;
    };
    for (const Size size : {Size{8, 8}, Size{724, 724}, Size{725, 724}, Size{1260, 900}, Size{3841, 2161}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const int32_t right = size.width - 1, bottom = size.height - 1;
        Image opaque = Image::Kept(size.width, size.height, kRed);
        ASSERT_FALSE(opaque.IsNull());
        EXPECT_FALSE(opaque.HasAlpha());
        EXPECT_EQ(opaque.GetWidth(), size.width);
        EXPECT_EQ(opaque.GetHeight(), size.height);
        EXPECT_GE(opaque.GetStride(), size.width * 4);
        EXPECT_EQ(opaque.GetPixel(0, 0), kRed);
        EXPECT_EQ(opaque.GetPixel(right, bottom), kRed);
        {
            DeviceContext dc(opaque);
            dc.FillRect(Rect{right, bottom, size.width, size.height}, kBlue);
        }
        EXPECT_EQ(opaque.GetPixel(right, bottom), kBlue);
        // The last row's bytes are where the stride says.
        const uint8_t* last = opaque.GetBits() + static_cast<size_t>(bottom) * static_cast<size_t>(opaque.GetStride());
        EXPECT_EQ(last[static_cast<size_t>(right) * 4], 0xFF);  // blue
        EXPECT_EQ(last[static_cast<size_t>(right) * 4 + 2], 0x00);

        Image alpha = Image::WithAlpha(size.width, size.height);
        ASSERT_FALSE(alpha.IsNull());
        EXPECT_TRUE(alpha.HasAlpha());
        EXPECT_EQ(alpha.GetAlpha(right, bottom), 0u);
        Image copy(size.width, size.height, kWhite);
        {
            DeviceContext dc(copy);
            dc.BitBlt(Rect{0, 0, size.width, size.height}, opaque, {0, 0});
        }
        EXPECT_EQ(copy.GetPixel(0, 0), kRed);
        EXPECT_EQ(copy.GetPixel(right, bottom), kBlue);

        const Image half = opaque.Scaled(std::max(1, size.width / 2), std::max(1, size.height / 2));
        EXPECT_EQ(half.GetPixel(0, 0), kRed);

        Image moved = std::move(opaque);  // the old picture goes with the next assignment
        moved = Image::Kept(size.width, size.height, kGreen);
        EXPECT_EQ(moved.GetPixel(right, bottom), kGreen);
        {
            DeviceContext dc(copy);
            dc.BitBlt(Rect{0, 0, size.width, size.height}, moved, {0, 0});
        }
        EXPECT_EQ(copy.GetPixel(right, bottom), kGreen);
    }
    EXPECT_TRUE(Image::Kept(0, 10, kRed).IsNull());
    EXPECT_TRUE(Image::Kept(10, -1, kRed).IsNull());
}

TEST(ImagesAlpha, ScaledCopyKeepsTheKindAndStretchesBothWays) {
    const Image source = TwoHalves(4, 2);
    const Image scaled = source.Scaled(40, 10);
    ASSERT_EQ(scaled.GetWidth(), 40);
    ASSERT_EQ(scaled.GetHeight(), 10);
    EXPECT_FALSE(scaled.HasAlpha());
    EXPECT_TRUE(Near(scaled.GetPixel(5, 5), kRed, 8));
    EXPECT_TRUE(Near(scaled.GetPixel(35, 5), kBlue, 8));
    EXPECT_TRUE(Image::WithAlpha(2, 2).Scaled(3, 3).HasAlpha());
    EXPECT_TRUE(source.Scaled(0, 3).IsNull());
    EXPECT_TRUE(Image(0, 0).Scaled(3, 3).IsNull());
}

TEST(ImagesDraw, StretchedIntoAnotherAspectRatioFillsTheWholeRectangle) {
    const Image source = TwoHalves(20, 20);
    Image target(100, 40, kWhite);
    {
        DeviceContext dc(target);
        dc.DrawImage(source, Rect{10, 5, 90, 25});
    }
    // Distorted to 80 x 20, not letter-boxed: the corners of the rectangle are painted and
    // nothing outside it.
    EXPECT_TRUE(Near(target.GetPixel(11, 6), kRed, 8));
    EXPECT_TRUE(Near(target.GetPixel(11, 23), kRed, 8));
    EXPECT_TRUE(Near(target.GetPixel(88, 6), kBlue, 8));
    EXPECT_TRUE(Near(target.GetPixel(88, 23), kBlue, 8));
    EXPECT_TRUE(Near(target.GetPixel(45, 15), kRed, 8));
    EXPECT_TRUE(Near(target.GetPixel(55, 15), kBlue, 8));
    for (const auto& [x, y] : {std::pair{9, 15}, {90, 15}, {50, 4}, {50, 25}}) {
        EXPECT_EQ(target.GetPixel(x, y), kWhite) << x << "," << y;
    }
}

TEST(ImagesDraw, NullImagesAndEmptyOrInvertedRectanglesDrawNothing) {
    const Image source = TwoHalves(4, 4);
    Image target(10, 10, kWhite);
    {
        DeviceContext dc(target);
        dc.DrawImage(Image(0, 0), Rect{0, 0, 10, 10});
        dc.DrawImage(source, Rect{5, 5, 5, 9});
        dc.DrawImage(source, Rect{9, 9, 1, 1});
        dc.DrawImage(source, Rect{9, 9, 1, 1}, kGreen);
    }
    for (int32_t y = 0; y < 10; ++y) {
        for (int32_t x = 0; x < 10; ++x) ASSERT_EQ(target.GetPixel(x, y), kWhite) << x << "," << y;
    }
}

TEST(ImagesDraw, AlphaBlendsAndSilhouetteKeepsEachPixelsAlpha) {
    // Opaque, half transparent and transparent columns.
    Image source = Image::WithAlpha(3, 1);
    uint8_t* bits = source.GetBits();
    const uint8_t pixels[] = {0x00, 0xFF, 0x00, 255, 0xFF, 0x00, 0x00, 128, 0x00, 0x00, 0xFF, 0};
    std::copy(std::begin(pixels), std::end(pixels), bits);

    struct Case {
        const char* name;
        uint32_t color;
        uint32_t expected[3];  // on white paper
    };
    const Case cases[] = {
        {"plain", platform::kNoColor, {kGreen, 0x00FF7F7F, kWhite}},
        {"red silhouette", kRed, {kRed, 0x007F7FFF, kWhite}},
        // Only the colour bytes count; a set high byte is still a colour, not "none".
        {"blue silhouette", 0x01FF0000, {kBlue, 0x00FF7F7F, kWhite}},
    };
    for (const Case& c : cases) {
        Image paper(3, 1, kWhite);
        {
            DeviceContext dc(paper);
            dc.DrawImage(source, Rect{0, 0, 3, 1}, c.color);
        }
        for (int32_t x = 0; x < 3; ++x) {
            EXPECT_TRUE(Near(paper.GetPixel(x, 0), c.expected[x], 2))
                << c.name << " x " << x << " " << std::hex << paper.GetPixel(x, 0);
        }
    }

    // On a transparent target the silhouette's alpha is the source's.
    Image layer = Image::WithAlpha(3, 1);
    {
        DeviceContext dc(layer);
        dc.DrawImage(source, Rect{0, 0, 3, 1}, kRed);
    }
    EXPECT_EQ(layer.GetAlpha(0, 0), 255u);
    EXPECT_NEAR(static_cast<int>(layer.GetAlpha(1, 0)), 128, 1);
    EXPECT_EQ(layer.GetAlpha(2, 0), 0u);
    EXPECT_EQ(layer.GetPixel(0, 0), kRed);
    EXPECT_TRUE(Near(layer.GetPixel(1, 0), kRed, 2));
}

class ImagesFile : public ::testing::Test {
protected:
    images_test::TempFolder m_folder;
};

TEST_F(ImagesFile, ReadsPngGifAndBmpWithTheirPixels) {
    const std::string png = m_folder.File("a.png");
    const std::string gif = m_folder.File("a.gif");
    const std::string bmp = m_folder.File("a.bmp");
    ASSERT_TRUE(images_test::WriteFile(png, images_test::kPng));
    ASSERT_TRUE(images_test::WriteFile(gif, images_test::kGif));
    ASSERT_TRUE(images_test::WriteFile(bmp, images_test::MakeBmp(3, 2, kBlue)));

    const Image fromPng = platform::LoadImageFile(Native(png));
    ASSERT_EQ(fromPng.GetWidth(), 4);
    ASSERT_EQ(fromPng.GetHeight(), 2);
    EXPECT_TRUE(fromPng.HasAlpha());
    EXPECT_EQ(fromPng.GetPixel(0, 1), kGreen);
    EXPECT_EQ(fromPng.GetAlpha(1, 0), 255u);
    EXPECT_EQ(fromPng.GetPixel(2, 0), kBlue);
    EXPECT_EQ(fromPng.GetAlpha(2, 0), 128u);
    EXPECT_EQ(fromPng.GetAlpha(3, 1), 0u);

    const Image fromGif = platform::LoadImageFile(Native(gif));
    ASSERT_EQ(fromGif.GetWidth(), 4);
    EXPECT_EQ(fromGif.GetPixel(1, 1), kRed);
    EXPECT_EQ(fromGif.GetPixel(2, 0), kBlue);
    EXPECT_EQ(fromGif.GetAlpha(2, 0), 255u);

    const Image fromBmp = platform::LoadImageFile(Native(bmp));
    ASSERT_EQ(fromBmp.GetWidth(), 3);
    ASSERT_EQ(fromBmp.GetHeight(), 2);
    EXPECT_TRUE(fromBmp.HasAlpha());  // every loaded picture is a copy with alpha
    EXPECT_EQ(fromBmp.GetPixel(0, 0), 0x0000FFFFu);
    EXPECT_EQ(fromBmp.GetPixel(2, 1), kBlue);
    EXPECT_EQ(fromBmp.GetAlpha(2, 1), 255u);

    // The format comes from the content, not the name.
    const std::string misnamed = m_folder.File("really-a-gif.png");
    ASSERT_TRUE(images_test::WriteFile(misnamed, images_test::kGif));
    EXPECT_EQ(platform::LoadImageFile(Native(misnamed)).GetPixel(0, 0), kRed);
}

TEST_F(ImagesFile, JpegWrittenHereReadsBackAndTheFileIsNotHeldOpen) {
    const std::string path = m_folder.File("shot.jpg");
    ASSERT_TRUE(platform::SaveJpegFile(Native(path), TwoHalves(32, 16)));
    const Image loaded = platform::LoadImageFile(Native(path));
    ASSERT_EQ(loaded.GetWidth(), 32);
    ASSERT_EQ(loaded.GetHeight(), 16);
    EXPECT_TRUE(Near(loaded.GetPixel(4, 8), kRed, 24));
    EXPECT_TRUE(Near(loaded.GetPixel(28, 8), kBlue, 24));
    EXPECT_FALSE(images_test::IsOpenInThisProcess(path));

    // An image with alpha is written by its colours.
    Image layer = Image::WithAlpha(8, 8);
    layer.Fill(kGreen);
    ASSERT_TRUE(platform::SaveJpegFile(Native(path), layer, 100));
    EXPECT_TRUE(Near(platform::LoadImageFile(Native(path)).GetPixel(4, 4), kGreen, 8));
}

TEST_F(ImagesFile, FailuresGiveNullImagesAndFalse) {
    const std::string garbage = m_folder.File("garbage.png");
    const uint8_t bytes[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
    ASSERT_TRUE(images_test::WriteFile(garbage, bytes));
    const std::string truncated = m_folder.File("truncated.png");
    ASSERT_TRUE(images_test::WriteFile(truncated, std::span(images_test::kPng).first(30)));

    for (const std::string& path : {garbage, truncated, m_folder.File("missing.png"), m_folder.File("")}) {
        EXPECT_TRUE(platform::LoadImageFile(Native(path)).IsNull()) << path;
        EXPECT_FALSE(images_test::IsOpenInThisProcess(path)) << path;
    }
    EXPECT_TRUE(platform::LoadImageFile(platform::String()).IsNull());

    EXPECT_FALSE(platform::SaveJpegFile(Native(m_folder.File("x.jpg")), Image(0, 0)));
    EXPECT_FALSE(platform::SaveJpegFile(Native(m_folder.File("no-such-folder/x.jpg")), TwoHalves(4, 4)));
    EXPECT_FALSE(platform::SaveJpegFile(platform::String(), TwoHalves(4, 4)));
    // Wider than JPEG allows: the library's error comes back as false.
    EXPECT_FALSE(platform::SaveJpegFile(Native(m_folder.File("wide.jpg")), Image(70000, 1)));
}

TEST(ImagesGrab, OtherWindowsAndTheDesktopAreRefusedOffTheDisplaySystem) {
    // The tests run on the off-screen platform, where no other window can be read.
    platform::GuiSession session;
    EXPECT_FALSE(platform::CanGrabScreen());
    EXPECT_TRUE(platform::GrabNativeWindow(0).IsNull());
    EXPECT_TRUE(platform::GrabForegroundWindow().IsNull());
    platform::ScreenWindow desktop;
    EXPECT_FALSE(desktop.IsVisible());
    EXPECT_TRUE(desktop.Grab(true).IsNull());
}

}  // namespace
