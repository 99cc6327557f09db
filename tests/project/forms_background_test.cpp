// The form's background on off-screen images: the solid and the blended fill, the design-mode
// outline, and the background image taken from the view's real image store by the resolved
// ImageFile (shared, taken again after a change, dropped when empty, given back at the end).
#include <gtest/gtest.h>

#include <string>

#include "forms_test_support.h"
#include "platform/device_context.h"
#include "platform/images_test_support.h"

using namespace forms_test;

namespace {

constexpr uint32_t kBlack = 0x00000000;
constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kGreen = 0x0000FF00;
constexpr uint32_t kBlue = 0x00FF0000;

// Forms of 100 x 60 shown at (0, 0) in a view whose images come from a temporary folder.
class FormsBackground : public ::testing::Test {
public:
    FormsBackground() {
        m_view.designMode = false;
        m_view.imageFolder = images_test::Native(m_folder.File("img"));
        std::filesystem::create_directory(m_folder.File("img"));
    }

    // Without a fill colour, so that only what a test sets is painted.
    CNPForm* NewShownForm() {
        CNPForm* form = NewForm(&m_view, 100, 60);
        form->SetViewRect({0, 0, 100, 60});
        EXPECT_TRUE(form->SetProperty(u"FillColor", CNValue(u"")));
        return form;
    }

    // Paints the form's background on an image of 120 x 80 in the colour.
    platform::Image Paint(CNPForm* form, uint32_t background = kWhite) {
        platform::Image image(120, 80, background);
        {
            platform::DeviceContext dc(image);
            form->PaintBackground(&dc, {0, 0, 100, 60});
        }
        return image;
    }

    // A BMP of the colour (yellow top-left pixel) in the image folder, by its file text.
    void WriteBmp(const std::string& name, uint32_t color) {
        ASSERT_TRUE(images_test::WriteFile(m_folder.File("img/" + name), images_test::MakeBmp(16, 16, color)));
    }

    platform::String PathOf(const std::string& name) { return images_test::Native(m_folder.File("img/" + name)); }

    images_test::TempFolder m_folder;
    FormView m_view;
};

TEST_F(FormsBackground, FillIsSolidAtFullOpacityAndBlendedBelow) {
    struct Case {
        double opacity;
        uint32_t inside;  // white over black
    };
    const Case cases[] = {
        {1.0, kWhite},
        {0.5, 0x00808080},   // alpha 127.5 rounded to 128
        {0.25, 0x00404040},  // 63.75 rounded to 64
        {0.0, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opacity);
        Owned<CNPForm> form(NewShownForm());
        ASSERT_TRUE(form->SetProperty(u"FillColor", CNValue(u"#FFFFFF")));
        form->GetSettings().fillOpacity = c.opacity;
        const platform::Image image = Paint(form.get(), kBlack);
        for (const platform::Point p : {platform::Point{0, 0}, {50, 30}, {99, 59}}) {
            EXPECT_EQ(image.GetPixel(p.x, p.y), c.inside) << "at " << p.x << "," << p.y;
        }
        EXPECT_EQ(image.GetPixel(100, 30), kBlack);
        EXPECT_EQ(image.GetPixel(50, 60), kBlack);
    }
}

TEST_F(FormsBackground, OutlineOnlyInDesignModeWhereTheFormWouldNotStandOut) {
    struct Case {
        const char* what;
        bool design;
        const char16_t* fill;
        const char16_t* viewFill;
        uint32_t edge;  // the pixel at (0, 0)
    };
    // The shade of no colour and of white is white darkened by a fifth; of dark blue, 80 % toward white.
    const Case cases[] = {
        {"run mode, no fill", false, u"", u"", kWhite},
        {"run mode, fill as view", false, u"#0000FF", u"#0000FF", 0x00FF0000},
        {"design, no fill, no view fill", true, u"", u"", 0x00CCCCCC},
        {"design, no fill, white view", true, u"", u"#FFFFFF", 0x00CCCCCC},
        {"design, fill as view", true, u"#000080", u"#000080", 0x00E5CCCC},
        {"design, fill of its own", true, u"#00FF00", u"#0000FF", kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_view.designMode = c.design;
        Owned<CNPForm> form(NewShownForm());
        ASSERT_TRUE(form->SetProperty(u"FillColor", CNValue(c.fill)));
        ASSERT_TRUE(form->SetProperty(u"ViewFillColor", CNValue(c.viewFill)));
        const platform::Image image = Paint(form.get());
        EXPECT_EQ(image.GetPixel(0, 0), c.edge) << std::hex << image.GetPixel(0, 0);
        EXPECT_EQ(image.GetPixel(99, 59), c.edge);
        EXPECT_EQ(image.GetPixel(100, 60), kWhite);
        // The outline has no fill: the inside keeps the form's fill (or the image's white).
        const uint32_t fill = CNThemeColor(platform::String(c.fill)).GetColor();
        EXPECT_EQ(image.GetPixel(50, 30), fill == platform::kNoColor ? kWhite : fill);
    }
}

TEST_F(FormsBackground, ImageIsDrawnInsideTheSpacesFromTheSharedStore) {
    WriteBmp("back.bmp", kBlue);
    Owned<CNPForm> form(NewShownForm());
    ASSERT_TRUE(form->SetProperty(u"FillColor", CNValue(u"#00FF00")));
    for (const char16_t* side : {u"ImageSpaceLeft", u"ImageSpaceTop", u"ImageSpaceRight", u"ImageSpaceBottom"})
        ASSERT_TRUE(form->SetProperty(side, CNValue(10.0)));
    ASSERT_TRUE(form->SetProperty(u"ImageFile", CNValue(u"back.bmp")));
    EXPECT_EQ(form->GetBackgroundImage(), nullptr);  // taken at the next paint

    const platform::Image image = Paint(form.get());
    CNImageHolder* holder = form->GetBackgroundImage();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder, m_view.images.Find(PathOf("back.bmp").view()));
    EXPECT_EQ(holder->GetRefCount(), 1);
    EXPECT_FALSE(form->IsImageChanged());
    // 80 x 40 from (10, 10): 20 pixels narrower and lower than the form.
    EXPECT_EQ(image.GetPixel(9, 30), kGreen);
    EXPECT_EQ(image.GetPixel(90, 30), kGreen);
    EXPECT_EQ(image.GetPixel(50, 9), kGreen);
    EXPECT_EQ(image.GetPixel(50, 50), kGreen);
    EXPECT_EQ(image.GetPixel(50, 30), kBlue);
    EXPECT_EQ(image.GetPixel(88, 48), kBlue);

    // A second paint neither loads nor gives anything back.
    Paint(form.get());
    EXPECT_EQ(m_view.imagesLoaded, 1);
    EXPECT_EQ(m_view.imagesGivenBack, 0);
}

TEST_F(FormsBackground, FormsShowingOneFileShareItsHolderUntilTheLastGivesItBack) {
    WriteBmp("a.bmp", kBlue);
    WriteBmp("b.bmp", kGreen);
    Owned<CNPForm> first(NewShownForm());
    Owned<CNPForm> second(NewShownForm());
    for (CNPForm* form : {first.get(), second.get()}) {
        ASSERT_TRUE(form->SetProperty(u"ImageFile", CNValue(u"a.bmp")));
        Paint(form);
    }
    ASSERT_NE(first->GetBackgroundImage(), nullptr);
    EXPECT_EQ(first->GetBackgroundImage(), second->GetBackgroundImage());
    EXPECT_EQ(first->GetBackgroundImage()->GetRefCount(), 2);

    // A new ImageFile: the old holder goes back at the next paint and the new file is drawn.
    ASSERT_TRUE(first->SetProperty(u"ImageFile", CNValue(u"b.bmp")));
    EXPECT_EQ(Paint(first.get()).GetPixel(50, 30), kGreen);
    EXPECT_EQ(second->GetBackgroundImage()->GetRefCount(), 1);
    EXPECT_EQ(m_view.images.GetCount(), 2u);

    // An empty ImageFile drops the image: the store forgets a.bmp, nothing is drawn.
    ASSERT_TRUE(second->SetProperty(u"ImageFile", CNValue(u"")));
    EXPECT_EQ(Paint(second.get()).GetPixel(50, 30), kWhite);
    EXPECT_EQ(second->GetBackgroundImage(), nullptr);
    EXPECT_EQ(m_view.images.Find(PathOf("a.bmp").view()), nullptr);

    // Terminating gives the last holder back.
    first->Initialize(true);
    first->Terminate(true);
    EXPECT_EQ(first->GetBackgroundImage(), nullptr);
    EXPECT_EQ(m_view.images.GetCount(), 0u);
}

TEST_F(FormsBackground, NoImageWithoutAResolverOrAFileThatLoads) {
    // A view without a resolver answers the empty path, for which the store has no holder.
    m_view.imageFolder.Empty();
    Owned<CNPForm> form(NewShownForm());
    ASSERT_TRUE(form->SetProperty(u"ImageFile", CNValue(u"back.bmp")));
    EXPECT_EQ(Paint(form.get()).GetPixel(50, 30), kWhite);
    EXPECT_EQ(form->GetBackgroundImage(), nullptr);
    EXPECT_EQ(m_view.images.GetCount(), 0u);

    // A missing file gets a holder that draws nothing until the file appears.
    m_view.imageFolder = images_test::Native(m_folder.File("img"));
    ASSERT_TRUE(form->SetProperty(u"ImageFile", CNValue(u"later.bmp")));
    EXPECT_EQ(Paint(form.get()).GetPixel(50, 30), kWhite);
    ASSERT_NE(form->GetBackgroundImage(), nullptr);
    WriteBmp("later.bmp", kBlue);
    EXPECT_EQ(Paint(form.get()).GetPixel(50, 30), kBlue);
}

}  // namespace
