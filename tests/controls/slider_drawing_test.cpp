// Slider drawings rendered to off-screen images and checked by pixel: markers, the two-colour
// bar line with and without outline, the tracker shapes and where the tracker sits, and the
// bar and tracker rectangles each draw records.
#include <gtest/gtest.h>

#include "slider_test_support.h"

namespace {

using slider_test::kBar1;
using slider_test::kBar2;
using slider_test::kMarker;
using slider_test::kTracker;
using slider_test::kWhite;
using slider_test::SliderScene;

struct Pixel {
    int32_t x;
    int32_t y;
    uint32_t color;
};

void ExpectPixels(const platform::Image& image, std::initializer_list<Pixel> pixels) {
    for (const Pixel& p : pixels) {
        EXPECT_EQ(image.GetPixel(p.x, p.y), p.color) << "at (" << p.x << ", " << p.y << ")";
    }
}

TEST(SliderDrawingTest, HorizontalDefaults) {
    // 200 x 40 from x 20: cy 20, markers 10 long centred on it, the value 50 halfway.
    SliderScene<CNPHSliderControl> s(platform::Rect{20, 0, 220, 40});
    s.Set(u"Value", 50);
    const platform::Image image = s.Render(240, 60);
    ExpectPixels(image, {
                            // Eleven markers, the last one pulled in to x1 - 1.
                            {20, 15, kMarker},
                            {20, 24, kMarker},
                            {20, 14, kWhite},
                            {20, 25, kWhite},
                            {40, 16, kMarker},
                            {200, 23, kMarker},
                            {219, 16, kMarker},
                            {220, 16, kWhite},
                            {30, 16, kWhite},
                            // The bar line, 2 wide on rows 19 and 20, split at the tracker.
                            {70, 19, kBar1},
                            {70, 20, kBar1},
                            {70, 18, kWhite},
                            {70, 21, kWhite},
                            {119, 19, kBar1},
                            {120, 19, kBar2},
                            {170, 20, kBar2},
                            // A POINTBLOCK_UP tracker from 112 to 128, top 28, its point up.
                            {120, 28, kTracker},
                            {120, 31, kTracker},
                            {113, 29, kWhite},
                            {113, 40, kTracker},
                            {127, 43, kTracker},
                            {112, 44, kTracker},
                            {111, 40, kWhite},
                            {129, 40, kWhite},
                        });
    EXPECT_EQ(s.slider->GetBarRect(), (platform::Rect{20, 15, 220, 25}));
    EXPECT_EQ(s.slider->GetTrackerRect(), (platform::Rect{112, 28, 128, 44}));
}

TEST(SliderDrawingTest, VerticalWithMarkersOnTheLeft) {
    SliderScene<CNPVSliderControl> s(platform::Rect{0, 10, 40, 210});
    s.Set(u"MarkerPosition", u"LEFT");
    s.Set(u"Value", 25);  // halfway between divisions: drawn on the one for 30
    const platform::Image image = s.Render(60, 240);
    ExpectPixels(image, {
                            // Markers from cx - 10 to cx, at y1 - 20 i; the bar line covers cx - 1.
                            {10, 190, kMarker},
                            {18, 190, kMarker},
                            {9, 190, kWhite},
                            {21, 190, kWhite},
                            {10, 30, kMarker},
                            {10, 31, kWhite},
                            // Value colour from the bottom up to the anchor at y 150.
                            {20, 160, kBar1},
                            {19, 150, kBar1},
                            {20, 149, kBar2},
                            {20, 20, kBar2},
                            {22, 160, kWhite},
                            // POINTBLOCK_RIGHT left of the band, pointing right at (12, 150).
                            {12, 150, kTracker},
                            {10, 150, kTracker},
                            {2, 150, kTracker},
                            {11, 143, kWhite},
                        });
    EXPECT_EQ(s.slider->GetBarRect(), (platform::Rect{10, 10, 22, 210}));
    EXPECT_EQ(s.slider->GetTrackerRect(), (platform::Rect{-4, 142, 12, 158}));
}

struct ShapeCase {
    const char16_t* type;
    Pixel inside;
    Pixel outside;
};

TEST(SliderDrawingTest, TrackerShapes) {
    // A 20 x 20 tracker centred on the bar: the box is (40, 10) to (60, 30).
    const ShapeCase cases[] = {
        {u"BLOCK", {41, 11, kTracker}, {61, 20, kWhite}},
        {u"ARROW_UP", {41, 29, kTracker}, {41, 11, kWhite}},
        {u"ARROW_DOWN", {50, 28, kTracker}, {41, 29, kWhite}},
        {u"POINTBLOCK_DOWN", {59, 15, kTracker}, {41, 28, kWhite}},
        {u"ARROW_LEFT", {59, 11, kTracker}, {42, 11, kWhite}},
        {u"ARROW_RIGHT", {58, 20, kTracker}, {58, 11, kWhite}},
        {u"POINTBLOCK_LEFT", {55, 11, kTracker}, {41, 11, kWhite}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(slider_test::Utf8(c.type));
        SliderScene<CNPHSliderControl> s(platform::Rect{0, 0, 100, 40});
        s.Set(u"ShowMarker", 0.0);
        s.Set(u"ShowBarLine", 0.0);
        s.Set(u"TrackerPosition", u"CENTER");
        s.Set(u"TrackerWidth1", 20);
        s.Set(u"TrackerWidth2", 20);
        s.Set(u"TrackerType", c.type);
        s.Set(u"Value", 50);
        const platform::Image image = s.Render(100, 40);
        ExpectPixels(image, {c.inside, c.outside, {50, 20, kTracker}});
        EXPECT_EQ(s.slider->GetTrackerRect(), (platform::Rect{40, 10, 60, 30}));
        EXPECT_TRUE(s.slider->GetBarRect().IsEmpty());
    }
}

TEST(SliderDrawingTest, BarLineOutlineNeedsAColour) {
    for (const bool withColour : {true, false}) {
        SCOPED_TRACE(withColour ? "outlined" : "no outline colour");
        SliderScene<CNPHSliderControl> s(platform::Rect{0, 0, 100, 40});
        s.Set(u"ShowMarker", 0.0);
        s.Set(u"ShowTracker", 0.0);
        s.Set(u"BarLineWidth", 4);
        s.Set(u"BarLineBorderWidth", 1);
        s.Set(u"BarLineBorderColor", withColour ? u"#000000" : u"");
        s.Set(u"Value", 50);
        const platform::Image image = s.Render(110, 40);
        const uint32_t edge = withColour ? 0x00000000 : kWhite;
        const uint32_t topRow = withColour ? 0x00000000 : kBar1;
        ExpectPixels(
            image,
            {{30, 19, kBar1}, {30, 21, kBar1}, {70, 20, kBar2}, {30, 22, edge}, {30, 18, topRow}, {30, 23, kWhite}});
        EXPECT_TRUE(s.slider->GetTrackerRect().IsEmpty());
        EXPECT_EQ(s.slider->GetBarRect(), (platform::Rect{0, 16, 100, 24}));
    }
}

struct AnchorCase {
    const char* title;
    const char16_t* sliderType;
    double min;
    double max;
    double value;
    int32_t trackerWidth1;
    platform::Rect tracker;
};

TEST(SliderDrawingTest, TrackerPlacement) {
    // 200 wide from x 20; the tracker's box is centred on the anchor.
    const AnchorCase cases[] = {
        {"near: 33 sits on the division for 30", u"DISCRETE_NEAR", 0, 100, 33, 16, {72, 28, 88, 44}},
        {"continuous: 33 sits at 33", u"CONTINUOUS", 0, 100, 33, 16, {78, 28, 94, 44}},
        {"Min equal to Max sits at the left", u"CONTINUOUS", 50, 50, 50, 16, {12, 28, 28, 44}},
        {"width 0 gives 2 pixels", u"CONTINUOUS", 0, 100, 50, 0, {119, 28, 121, 44}},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.title);
        SliderScene<CNPHSliderControl> s(platform::Rect{20, 0, 220, 40});
        s.Set(u"SliderType", c.sliderType);
        s.Set(u"Max", std::max(c.min, c.max));
        s.Set(u"Min", c.min);
        s.Set(u"Max", c.max);
        s.Set(u"Value", c.value);
        s.Set(u"TrackerWidth1", c.trackerWidth1);
        s.Render(240, 60);
        EXPECT_EQ(s.slider->GetTrackerRect(), c.tracker);
    }
}

}  // namespace
