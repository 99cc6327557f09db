// The camera: angle and perspective bounds, box corners on the screen for several settings,
// the plot rectangle, stretch and the wall sizes.
#include <gtest/gtest.h>

#include "chart/cf_camera.h"
#include "chart_test_support.h"

namespace {

// A 200 x 100 display: the plot rectangle is (20, 15, 180, 90), 160 x 75, centred on (100, 52.5).
struct Fitted {
    explicit Fitted(double elevation, double azimuth, double perspective = 0.0, int32_t stretch = 0)
        : display(nullptr, {200, 100}), camera(80, 30, 40) {
        camera.SetViewAngles(elevation, azimuth);
        camera.SetPerspective(perspective);
        camera.SetStretch(stretch);
        camera.Update(&display);
    }
    bf_Display display;
    cf_Camera camera;
};

}  // namespace

TEST(ChartCamera, AnglesAndPerspectiveAreHeldInBounds) {
    struct Case {
        double elevation, azimuth, elevationKept, azimuthKept;
    };
    const Case cases[] = {{120, 30, 90, 0}, {-10, -100, 0, -90}, {35, -60, 35, -60}};
    cf_Camera camera(10, 10, 10);
    EXPECT_EQ(camera.IsDirty(), 1);
    EXPECT_EQ(camera.IsFitted(), 0);
    for (const Case& c : cases) {
        camera.SetViewAngles(c.elevation, c.azimuth);
        EXPECT_EQ(camera.GetElevation(), c.elevationKept);
        EXPECT_EQ(camera.GetAzimuth(), c.azimuthKept);
        EXPECT_EQ(camera.GetRoll(), 0.0);
    }
    camera.SetPerspective(250);
    EXPECT_EQ(camera.GetPerspective(), 100.0);
    camera.EnsureMatrix();
    EXPECT_EQ(camera.IsDirty(), 0);
}

TEST(ChartCamera, BoxCornersProjectToThePixels) {
    struct Case {
        const char* name;
        double elevation, azimuth, perspective;
        int corner;
        bf_Point screen;
    };
    const Case cases[] = {
        // Face on: scale min(160 / 80, 75 / 30) = 2.
        {"front", 0, 0, 0, 0, {20, 82}},
        {"front", 0, 0, 0, 6, {180, 22}},
        // Perspective 5 over a nearest depth of 20: w = 0.5 in front, 1.5 at the back; the
        // front face spans 160 x 60 view units, scale 1.
        {"perspective", 0, 0, 5, 0, {20, 82}},
        {"perspective", 0, 0, 5, 4, {20, 22}},
        {"perspective", 0, 0, 5, 3, {73, 62}},
        {"perspective", 0, 0, 5, 2, {126, 62}},
        // Seen from the side (azimuth -90) the depth runs across: scale min(160 / 40, 75 / 30).
        {"side", 0, -90, 0, 1, {50, 90}},
        {"side", 0, -90, 0, 2, {150, 90}},
    };
    for (const Case& c : cases) {
        Fitted f(c.elevation, c.azimuth, c.perspective);
        EXPECT_EQ(f.camera.GetScreenCorner(c.corner), c.screen) << c.name << " corner " << c.corner;
    }
}

TEST(ChartCamera, DefaultAnglesTurnTheBoxToTheLeft) {
    cf_Camera camera(40, 30, 40);
    bf_Display display(nullptr, {200, 100});
    camera.Update(&display);
    // At azimuth -45 a square floor stands on a corner: 1 and 3 on the centre line, 0 the
    // leftmost and 2 the rightmost, and the higher corners of the box above the lower ones.
    // (truncation of a rounding error can leave either one pixel short)
    EXPECT_NEAR(camera.GetScreenCorner(1).x, 100, 1);
    EXPECT_NEAR(camera.GetScreenCorner(3).x, 100, 1);
    EXPECT_LT(camera.GetScreenCorner(0).x, 100);
    EXPECT_GT(camera.GetScreenCorner(2).x, 100);
    EXPECT_LT(camera.GetScreenCorner(7).y, camera.GetScreenCorner(3).y);
    // Perspective 0 keeps w at 1: transform is the matrix alone.
    const cf_ViewPoint v = camera.TransformPoint(3, 4, 5);
    const auto& m = camera.GetViewMatrix();
    EXPECT_DOUBLE_EQ(v.x, 3 * m[0] + 4 * m[4] + 5 * m[8]);
    EXPECT_EQ(m[3], 0.0);
}

TEST(ChartCamera, PlotRectangleStretchAndWalls) {
    Fitted kept(0, 0, 0, 0);
    EXPECT_EQ(kept.camera.GetPlotRect(), bf_Rect(20, 15, 180, 90));
    EXPECT_EQ(kept.camera.GetBackWallRect(), bf_Rect(0, 0, 160, 60));
    EXPECT_EQ(kept.camera.GetFloorRect(), bf_Rect(0, 0, 160, 0));
    EXPECT_EQ(kept.camera.GetLeftWallRect(), bf_Rect(0, 0, 0, 60));
    EXPECT_EQ(kept.camera.IsFitted(), 1);

    // Stretched, the box fills the plot rectangle both ways.
    Fitted stretched(0, 0, 0, 1);
    EXPECT_EQ(stretched.camera.GetBackWallRect(), bf_Rect(0, 0, 160, 75));
    EXPECT_EQ(stretched.camera.GetScreenCorner(6), bf_Point(180, 15));
    stretched.camera.SetTopMargin(20);
    EXPECT_EQ(stretched.camera.IsFitted(), 0);
}

TEST(ChartCamera, DisplayNarrowerThanItsMarginsPutsEverythingOnTheCentre) {
    bf_Display display(nullptr, {200, 100});
    display.m_drawRect = {0, 0, 4, 100};
    cf_Camera camera(80, 30, 40);
    camera.SetLeftMargin(60);
    camera.SetRightMargin(60);
    camera.Update(&display);
    EXPECT_EQ(camera.GetScreenMapping().xScale, 0.0);
    for (int i = 0; i < cf_Camera::kCorners; ++i) EXPECT_EQ(camera.GetScreenCorner(i).x, 2) << i;
}
