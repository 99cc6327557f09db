// Form drawing on off-screen images: the design grid (points and lines, mark sizes by zoom,
// offsets, the cases that draw nothing), the form's painting of background and children at its
// zoom, and the background image holder given back through the view.
#include <gtest/gtest.h>

#include <memory>

#include "forms_test_support.h"
#include "platform/device_context.h"

using namespace forms_test;

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kRed = 0x000000FF;

int CountPixels(const platform::Image& image, uint32_t color) {
    int count = 0;
    for (int32_t y = 0; y < image.GetHeight(); ++y) {
        for (int32_t x = 0; x < image.GetWidth(); ++x) count += image.GetPixel(x, y) == color ? 1 : 0;
    }
    return count;
}

// Fills its view rectangle, so that painting can be seen.
class FilledObject : public TestObject {
public:
    using TestObject::TestObject;
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double, double) override {
        dc->FillRect(viewRect, 0x00FF0000);
    }
};

// A form shown for design in a view with grid settings of its own.
class FormsGrid : public ::testing::Test {
public:
    FormsGrid() { Reset(); }

    // A 10 x 10 point grid of single red pixels, shown for design.
    void Reset() {
        m_grid->showGrid = true;
        m_grid->gridType = 0;
        m_grid->gridWidth = 10;
        m_grid->gridHeight = 10;
        m_grid->gridSize = 1;
        m_grid->gridOffsetX = 0;
        m_grid->gridOffsetY = 0;
        m_grid->gridColor = CNThemeColor(kRed);
        m_view.designMode = true;
        m_view.grid = m_grid.get();
    }

    // Paints a form of the size into a view rectangle from (0, 0) on a white image. The form
    // fills white and stands out from its view, so that only the grid shows.
    platform::Image Render(int32_t width, int32_t height, const platform::Rect& viewRect) {
        Owned<CNPForm> form(NewForm(&m_view, width, height));
        EXPECT_TRUE(form->SetProperty(u"FillColor", CNValue(u"#FFFFFF")));
        EXPECT_TRUE(form->SetProperty(u"ViewFillColor", CNValue(u"#000000")));
        platform::Image image(viewRect.right + 10, viewRect.bottom + 10, kWhite);
        {
            platform::DeviceContext dc(image);
            form->SetViewRectAndRescale(&dc, viewRect);
        }
        return image;
    }

    std::unique_ptr<objects::DesignGrid> m_grid = std::make_unique<objects::DesignGrid>();
    FormView m_view;
};

TEST_F(FormsGrid, PointsAtEveryStepInsideTheForm) {
    const platform::Image image = Render(100, 100, {0, 0, 100, 100});
    EXPECT_EQ(CountPixels(image, kRed), 81);  // 10 ... 90 on both axes
    EXPECT_EQ(image.GetPixel(10, 10), kRed);
    EXPECT_EQ(image.GetPixel(90, 90), kRed);
    EXPECT_EQ(image.GetPixel(11, 10), kWhite);
    EXPECT_EQ(image.GetPixel(0, 0), kWhite);
    EXPECT_EQ(image.GetPixel(100, 100), kWhite);
}

TEST_F(FormsGrid, MarksGrowWithTheZoom) {
    // GridSize 2 at zoom 3: marks of 6 pixels, 3 before the point and 3 from it.
    m_grid->gridSize = 2;
    const platform::Image image = Render(20, 20, {0, 0, 60, 60});
    EXPECT_EQ(CountPixels(image, kRed), 36);  // one mark, at form (10, 10) = view (30, 30)
    EXPECT_EQ(image.GetPixel(27, 27), kRed);
    EXPECT_EQ(image.GetPixel(32, 32), kRed);
    EXPECT_EQ(image.GetPixel(26, 27), kWhite);
    EXPECT_EQ(image.GetPixel(33, 32), kWhite);

    // GridSize 1 at zoom 0.5 still draws single pixels.
    m_grid->gridSize = 1;
    const platform::Image small = Render(40, 40, {0, 0, 20, 20});
    EXPECT_EQ(CountPixels(small, kRed), 9);
    EXPECT_EQ(small.GetPixel(5, 5), kRed);
}

TEST_F(FormsGrid, OffsetsShiftTheMarks) {
    m_grid->gridOffsetX = 3;
    m_grid->gridOffsetY = -4;
    const platform::Image image = Render(30, 30, {0, 0, 30, 30});
    // x: 13, 23; y: 6, 16, 26.
    EXPECT_EQ(CountPixels(image, kRed), 6);
    EXPECT_EQ(image.GetPixel(13, 6), kRed);
    EXPECT_EQ(image.GetPixel(23, 26), kRed);
}

TEST_F(FormsGrid, LinesRunAcrossTheArea) {
    m_grid->gridType = 1;
    const platform::Image image = Render(30, 30, {0, 0, 30, 30});
    EXPECT_EQ(image.GetPixel(10, 0), kRed);
    EXPECT_EQ(image.GetPixel(10, 29), kRed);
    EXPECT_EQ(image.GetPixel(0, 20), kRed);
    EXPECT_EQ(image.GetPixel(29, 20), kRed);
    EXPECT_EQ(image.GetPixel(15, 15), kWhite);
    EXPECT_EQ(CountPixels(image, kRed), 2 * 30 + 2 * 30 - 4);
}

TEST_F(FormsGrid, NothingIsDrawnWithoutAGridToDraw) {
    struct Case {
        const char* what;
        void (*set)(FormsGrid&);
    };
    const Case cases[] = {
        {"ShowGrid off", [](FormsGrid& t) { t.m_grid->showGrid = false; }},
        {"no grid settings", [](FormsGrid& t) { t.m_view.grid = nullptr; }},
        {"run mode", [](FormsGrid& t) { t.m_view.designMode = false; }},
        {"width step 0", [](FormsGrid& t) { t.m_grid->gridWidth = 0; }},
        {"height step below 0", [](FormsGrid& t) { t.m_grid->gridHeight = -5; }},
        {"unknown type", [](FormsGrid& t) { t.m_grid->gridType = 7; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        c.set(*this);
        EXPECT_EQ(CountPixels(Render(100, 100, {0, 0, 100, 100}), kRed), 0);
    }
}

TEST(FormsPaint, BackgroundThenChildrenAtTheZoom) {
    constexpr uint32_t kGreen = 0x0000FF00;
    FormView view;
    Owned<CNPForm> form(NewForm(&view, 400, 200));
    ASSERT_TRUE(form->SetProperty(u"FillColor", CNValue(u"#00FF00")));
    AddChildAt<FilledObject>(form.get(), u"A", {20, 20, 60, 60});
    platform::Image image(220, 120, kWhite);
    {
        platform::DeviceContext dc(image);
        form->SetViewRectAndRescale(&dc, {10, 10, 210, 110});
    }
    // The background fills the view rectangle; the child paints over it.
    EXPECT_EQ(CountPixels(image, kGreen), 200 * 100 - 20 * 20);
    EXPECT_EQ(image.GetPixel(10, 10), kGreen);
    EXPECT_EQ(image.GetPixel(209, 109), kGreen);
    EXPECT_EQ(image.GetPixel(210, 110), kWhite);
    // Form (20, 20)-(60, 60) at half size from (10, 10).
    EXPECT_EQ(CountPixels(image, 0x00FF0000), 20 * 20);
    EXPECT_EQ(image.GetPixel(20, 20), 0x00FF0000u);
    EXPECT_EQ(image.GetPixel(39, 39), 0x00FF0000u);
    EXPECT_EQ(image.GetPixel(40, 40), kGreen);
    EXPECT_FALSE(form->IsLayoutPending());
}

TEST(FormsImage, HolderGoesBackThroughTheView) {
    FormView view;
    Owned<CNPForm> form(NewForm(&view, 100, 100));
    form->SetBackgroundImage(new CNImageHolder());
    CNImageHolder* second = new CNImageHolder();
    form->SetBackgroundImage(second);
    EXPECT_EQ(view.imagesGivenBack, 1);
    EXPECT_EQ(form->GetBackgroundImage(), second);

    form->Initialize(true);
    form->Terminate(true);
    EXPECT_EQ(view.imagesGivenBack, 2);
    EXPECT_EQ(form->GetBackgroundImage(), nullptr);

    // Without a view the form drops its own reference (the sanitizer sees a leak otherwise).
    Owned<CNPForm> alone(new CNPForm());
    alone->SetBackgroundImage(new CNImageHolder());
    alone->SetBackgroundImage(new CNImageHolder());
}

}  // namespace
