// The stretch texts, the image holder (formats, reloading rules, stretched and silhouette
// drawing), the writer table, and the window capture writing BMP and JPEG files that an
// independent reader (ImageMagick's identify) accepts.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "platform/device_context.h"
#include "platform/image_grab.h"
#include "platform/images_test_support.h"
#include "platform/path_mapper.h"
#include "project/image_encoder.h"
#include "project/image_holder.h"
#include "project/stretch_mode.h"
#include "project/window_capture.h"
#include "support/image_files.h"

namespace {

using testsupport::Identify;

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

bool Exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

struct Holder {
    CNImageHolder* holder = new CNImageHolder();
    ~Holder() { holder->Release(); }
    CNImageHolder* operator->() const { return holder; }
};

// ---- Stretch texts.

TEST(ImagesStretchMode, TextsReadAsTheirCodesWithoutRegardToCase) {
    const struct {
        const char16_t* text;
        int32_t code;
    } cases[] = {
        {u"NONE", 0},
        {u"f", 0},
        {u"False", 0},
        {u"0", 0},
        {u"yes", 0},
        {u"", 0},
        {u"STRETCH", 0},
        {u"7", 0},
        {u"STRETCH_FULL", 1},
        {u"t", 1},
        {u"TRUE", 1},
        {u"1", 1},
        {u"stretch_keeprate", 2},
        {u"Resize_Full", 3},
        {u"RESIZE_KEEPRATE", 4},
        {u"DEFAULT", 5},
        {u"root", 5},
        {u"FORM", 6},
        {u"current", 8},
        {u" NONE", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseStretchMode(c.text), c.code) << platform::String(c.text).ToUtf8();
    }
}

TEST(ImagesStretchMode, CodesWriteTheirTextAndUnknownCodesWriteNone) {
    const struct {
        int32_t code;
        const char16_t* text;
    } cases[] = {
        {0, u"NONE"},
        {1, u"STRETCH_FULL"},
        {2, u"STRETCH_KEEPRATE"},
        {3, u"RESIZE_FULL"},
        {4, u"RESIZE_KEEPRATE"},
        {5, u"DEFAULT"},
        {6, u"FORM"},
        {7, u"NONE"},
        {8, u"CURRENT"},
        {9, u"NONE"},
        {-1, u"NONE"},
    };
    for (const auto& c : cases) EXPECT_EQ(StretchModeToText(c.code), c.text) << c.code;
    // "ROOT" reads as DEFAULT and is written back as "DEFAULT".
    EXPECT_EQ(StretchModeToText(ParseStretchMode(u"ROOT")), u"DEFAULT");
}

// ---- Image holder.

class ImagesHolder : public ::testing::Test {
protected:
    images_test::TempFolder m_folder;
};

TEST_F(ImagesHolder, LoadsEachPictureFormat) {
    const std::string png = m_folder.File("a.png");
    const std::string gif = m_folder.File("a.gif");
    const std::string bmp = m_folder.File("a.bmp");
    const std::string jpg = m_folder.File("a.jpg");
    ASSERT_TRUE(images_test::WriteFile(png, images_test::kPng));
    ASSERT_TRUE(images_test::WriteFile(gif, images_test::kGif));
    ASSERT_TRUE(project::SaveImageFile(TwoHalves(6, 4), Native(bmp), project::ImageEncoder::Bmp));
    ASSERT_TRUE(project::SaveImageFile(TwoHalves(16, 8), Native(jpg), project::ImageEncoder::Jpeg));

    const struct {
        std::string path;
        int32_t width;
        int32_t height;
        uint32_t topLeft;
        int tolerance;
    } cases[] = {
        {png, 4, 2, kGreen, 0},
        {gif, 4, 2, kRed, 0},
        {bmp, 6, 4, kRed, 0},
        {jpg, 16, 8, kRed, 24},
    };
    for (const auto& c : cases) {
        Holder h;
        h->SetFileName(Native(c.path));
        EXPECT_EQ(h->GetBitmap(), nullptr) << "read on first use only";
        ASSERT_TRUE(h->EnsureLoaded()) << c.path;
        const Image* bitmap = h->GetBitmap();
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->GetWidth(), c.width) << c.path;
        EXPECT_EQ(bitmap->GetHeight(), c.height) << c.path;
        EXPECT_TRUE(bitmap->HasAlpha()) << c.path;
        EXPECT_TRUE(Near(bitmap->GetPixel(0, 0), c.topLeft, c.tolerance)) << c.path;
        EXPECT_FALSE(images_test::IsOpenInThisProcess(c.path)) << c.path;
    }
}

TEST_F(ImagesHolder, NoNameOrAFailedLoadDrawsNothingAndIsTriedAgain) {
    Holder h;
    EXPECT_EQ(h->GetRefCount(), 1);
    EXPECT_TRUE(h->GetFileName().IsEmpty());
    EXPECT_FALSE(h->EnsureLoaded());

    const std::string path = m_folder.File("later.png");
    h->SetFileName(Native(path));
    EXPECT_FALSE(h->EnsureLoaded());
    Image paper(8, 8, kWhite);
    {
        DeviceContext dc(paper);
        h->DrawImage(dc, 0, 0, 8, 8, platform::kNoColor);
    }
    EXPECT_EQ(paper.GetPixel(4, 4), kWhite);
    EXPECT_EQ(h->GetBitmap(), nullptr);

    // The file turns up: the next use loads it.
    ASSERT_TRUE(images_test::WriteFile(path, images_test::kPng));
    EXPECT_TRUE(h->EnsureLoaded());
    EXPECT_EQ(CNImageHolder::LoadFile(Native(m_folder.File("missing.gif"))), nullptr);
}

TEST_F(ImagesHolder, AFileReplacedOnDiskKeepsTheOldPictureUntilTheNameIsSetAgain) {
    const std::string path = m_folder.File("background.png");
    ASSERT_TRUE(images_test::WriteFile(path, images_test::kPng));
    Holder h;
    h->SetFileName(Native(path));
    const auto drawTopLeft = [&h] {
        Image paper(8, 4, kWhite);
        DeviceContext dc(paper);
        h->DrawImage(dc, 0, 0, 8, 4, platform::kNoColor);
        return paper.GetPixel(0, 0);
    };
    EXPECT_EQ(drawTopLeft(), kGreen);

    // Overwritten in place with another picture: still the old one.
    ASSERT_TRUE(images_test::WriteFile(path, images_test::kGif));
    EXPECT_EQ(drawTopLeft(), kGreen);
    // Even when the file is gone.
    ASSERT_EQ(std::remove(path.c_str()), 0);
    EXPECT_EQ(drawTopLeft(), kGreen);

    ASSERT_TRUE(images_test::WriteFile(path, images_test::kGif));
    h->SetFileName(Native(path));
    EXPECT_EQ(h->GetBitmap(), nullptr);
    EXPECT_EQ(drawTopLeft(), kRed);
}

TEST_F(ImagesHolder, DrawsStretchedOrAsASilhouetteKeepingAlpha) {
    const std::string path = m_folder.File("icon.png");
    ASSERT_TRUE(images_test::WriteFile(path, images_test::kPng));
    Holder h;
    h->SetFileName(Native(path));

    // Stretched 4 x 2 -> 40 x 10 with an offset: distorted, not letter-boxed.
    Image paper(50, 20, kWhite);
    {
        DeviceContext dc(paper);
        h->DrawImage(dc, 5, 5, 45, 15, platform::kNoColor);
    }
    EXPECT_TRUE(Near(paper.GetPixel(6, 6), kGreen, 8));
    EXPECT_TRUE(Near(paper.GetPixel(6, 14), kGreen, 8));
    EXPECT_EQ(paper.GetPixel(4, 10), kWhite);
    EXPECT_EQ(paper.GetPixel(25, 4), kWhite);
    EXPECT_EQ(paper.GetPixel(44, 10), kWhite);  // the transparent column leaves the paper

    // Pure red (red 255 in the low byte) at 1:1 on a transparent layer: the opaque parts are
    // red, the half transparent column red at its own alpha, the transparent part untouched.
    Image layer = Image::WithAlpha(4, 2);
    {
        DeviceContext dc(layer);
        h->DrawImage(dc, 0, 0, 4, 2, 0x000000FF);
    }
    for (int32_t y = 0; y < 2; ++y) {
        EXPECT_EQ(layer.GetPixel(0, y), kRed);
        EXPECT_EQ(layer.GetAlpha(1, y), 255u);
        EXPECT_TRUE(Near(layer.GetPixel(2, y), kRed, 2));
        EXPECT_NEAR(static_cast<int>(layer.GetAlpha(2, y)), 128, 1);
        EXPECT_EQ(layer.GetAlpha(3, y), 0u);
    }
}

// ---- Writers by MIME type.

TEST(ImagesEncoder, WritersAreFoundByTheirExactMimeType) {
    const struct {
        const char16_t* mime;
        int32_t index;
        project::ImageEncoder encoder;
    } cases[] = {
        {u"image/bmp", 0, project::ImageEncoder::Bmp},   {u"image/jpeg", 1, project::ImageEncoder::Jpeg},
        {u"IMAGE/JPEG", -1, project::ImageEncoder::Bmp}, {u"image/png", -1, project::ImageEncoder::Bmp},
        {u"", -1, project::ImageEncoder::Bmp},
    };
    for (const auto& c : cases) {
        project::ImageEncoder encoder = project::ImageEncoder::Bmp;
        EXPECT_EQ(GetEncoderClsid(c.mime, encoder), c.index) << platform::String(c.mime).ToUtf8();
        EXPECT_EQ(encoder, c.encoder) << platform::String(c.mime).ToUtf8();
    }
}

// ---- Window capture.

// A window of ours: a grey frame 3 pixels wide round a client area that is half red, half blue.
class DrawnWindow : public platform::CaptureSource {
public:
    static constexpr int32_t kClientWidth = 52;
    static constexpr int32_t kClientHeight = 30;
    static constexpr int32_t kFrame = 3;

    bool IsVisible() const override { return m_visible; }
    Image Grab(bool wholeWindow) override {
        ++m_grabs;
        Image client = TwoHalves(kClientWidth, kClientHeight);
        if (!wholeWindow) return client;
        Image whole(kClientWidth + 2 * kFrame, kClientHeight + 2 * kFrame, 0x00808080);
        DeviceContext dc(whole);
        dc.DrawImage(client, Rect{kFrame, kFrame, kFrame + kClientWidth, kFrame + kClientHeight});
        return whole;
    }

    bool m_visible = true;
    int m_grabs = 0;
};

class ImagesCapture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Exists("/usr/bin/identify")) GTEST_SKIP() << "ImageMagick's identify is not installed";
    }
    images_test::TempFolder m_folder;
    DrawnWindow m_window;
};

TEST_F(ImagesCapture, WritesBmpOrJpegByTypeAtTheGrabbedOrRequestedSize) {
    constexpr int32_t kW = DrawnWindow::kClientWidth;
    constexpr int32_t kH = DrawnWindow::kClientHeight;
    constexpr int32_t kWholeW = kW + 2 * DrawnWindow::kFrame;
    constexpr int32_t kWholeH = kH + 2 * DrawnWindow::kFrame;
    const struct {
        const char* name;
        const char16_t* type;
        bool whole;
        int32_t width;
        int32_t height;
        std::string expected;
    } cases[] = {
        {"client.bmp", u"bmp", false, -1, -1, "BMP3 " + std::to_string(kW) + " " + std::to_string(kH)},
        {"whole.bmp", u"bmp", true, 0, 0, "BMP3 " + std::to_string(kWholeW) + " " + std::to_string(kWholeH)},
        {"client.jpg", u"jpg", false, -1, -1, "JPEG " + std::to_string(kW) + " " + std::to_string(kH)},
        {"capitals.jpg", u"JPG", false, 0, 0, "JPEG " + std::to_string(kW) + " " + std::to_string(kH)},
        {"long.jpeg", u"Jpeg", true, -1, -1, "JPEG " + std::to_string(kWholeW) + " " + std::to_string(kWholeH)},
        {"resized.jpg", u"jpeg", false, 20, 10, "JPEG 20 10"},
        {"resized.bmp", u"bmp", true, 100, 70, "BMP3 100 70"},
        {"width-only.bmp", u"bmp", false, 20, 0, "BMP3 " + std::to_string(kW) + " " + std::to_string(kH)},
        {"named.png", u"png", false, -1, -1, "BMP3 " + std::to_string(kW) + " " + std::to_string(kH)},
        {"no-type", u"", false, -1, -1, "BMP3 " + std::to_string(kW) + " " + std::to_string(kH)},
    };
    for (const auto& c : cases) {
        const std::string path = m_folder.File(c.name);
        EXPECT_TRUE(CaptureWindowImage(&m_window, Native(path), c.type, c.whole, c.width, c.height)) << c.name;
        EXPECT_EQ(Identify(path), c.expected) << c.name;
    }
    EXPECT_EQ(m_window.m_grabs, static_cast<int>(std::size(cases)));

    // The pixels survive the BMP writer: read back through the holder.
    Holder h;
    h->SetFileName(Native(m_folder.File("whole.bmp")));
    ASSERT_TRUE(h->EnsureLoaded());
    EXPECT_EQ(h->GetBitmap()->GetPixel(0, 0), 0x00808080u);
    EXPECT_EQ(h->GetBitmap()->GetPixel(DrawnWindow::kFrame, DrawnWindow::kFrame), kRed);
    EXPECT_EQ(h->GetBitmap()->GetPixel(kWholeW - DrawnWindow::kFrame - 1, kWholeH - DrawnWindow::kFrame - 1), kBlue);
}

TEST_F(ImagesCapture, WindowsFormPathsGoThroughThePathMapper) {
    const std::string root = m_folder.File("drive");
    ASSERT_EQ(mkdir(root.c_str(), 0700), 0);
    ASSERT_TRUE(platform::GetPathMapper().SetDriveRoot(u'Q', root));
    const bool captured = CaptureWindowImage(&m_window, u"q:\\Shot.JPG", u"jpg", false, -1, -1);
    platform::GetPathMapper().ClearDriveRoot(u'Q');
    EXPECT_TRUE(captured);
    EXPECT_EQ(Identify(root + "/Shot.JPG"), "JPEG 52 30");
}

TEST_F(ImagesCapture, FailuresWriteNoFileAndReportFalse) {
    platform::GuiSession session;
    m_window.m_visible = false;
    const std::string hidden = m_folder.File("hidden.bmp");
    EXPECT_FALSE(CaptureWindowImage(&m_window, Native(hidden), u"bmp", true, -1, -1));
    EXPECT_EQ(m_window.m_grabs, 0) << "an invisible window is not grabbed";
    EXPECT_FALSE(Exists(hidden));
    m_window.m_visible = true;

    // Another program's window, the desktop and the foreground window cannot be read on the
    // off-screen platform the tests run on.
    platform::ScreenWindow desktop;
    const std::string screen = m_folder.File("desktop.bmp");
    EXPECT_FALSE(CaptureWindowImage(&desktop, Native(screen), u"bmp", false, -1, -1));
    EXPECT_FALSE(CaptureWindowImage(nullptr, Native(screen), u"jpg", false, 10, 10));
    EXPECT_FALSE(Exists(screen));

    // Write failures come back as false, for both writers.
    for (const char16_t* type : {u"bmp", u"jpg"}) {
        EXPECT_FALSE(CaptureWindowImage(&m_window, Native(m_folder.File("no/such/folder/x")), type, false, -1, -1));
        EXPECT_FALSE(CaptureWindowImage(&m_window, u"", type, false, -1, -1));
    }
}

}  // namespace
