// The camera of a chart-type engine: the chart box centred on the origin, the viewing angles
// and perspective as one world-to-view matrix, the fit of the projected box into the plot
// rectangle of the display, and the on-screen sizes of the box's three walls.
#pragma once

#include <array>
#include <cstdint>

#include "chart/bf_geometry.h"

class bf_Display;

struct cf_ViewPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

class cf_Camera {
public:
    static constexpr int kCorners = 8;
    // Corner numbers of the walls, in the order their rectangles are measured.
    static constexpr std::array<int, 4> kFloorCorners{0, 1, 2, 3};
    static constexpr std::array<int, 4> kBackWallCorners{3, 2, 6, 7};
    static constexpr std::array<int, 4> kLeftWallCorners{0, 3, 7, 4};

    // x scale, y scale (negative: screen y grows downward) and the offsets of view to screen.
    struct ScreenMapping {
        double xScale = 0.0;
        double yScale = 0.0;
        double xOffset = 0.0;
        double yOffset = 0.0;
    };

    cf_Camera(double width, double height, double depth);

    // Each stores (elevation 0 to 90, azimuth -90 to 0, roll back to 0, perspective at most
    // 100) and recomputes the matrix at once.
    void SetBoxSize(double width, double height, double depth);
    void SetViewAngles(double elevation, double azimuth);
    void SetPerspective(double perspective);

    // Margins in percent of the display; they and stretch call for a new fit.
    void SetLeftMargin(double v) { SetFitField(m_leftMargin, v); }
    void SetRightMargin(double v) { SetFitField(m_rightMargin, v); }
    void SetTopMargin(double v) { SetFitField(m_topMargin, v); }
    void SetBottomMargin(double v) { SetFitField(m_bottomMargin, v); }
    void SetStretch(int32_t on) {
        m_stretch = on;
        m_fitted = 0;
    }
    double GetLeftMargin() const { return m_leftMargin; }
    double GetRightMargin() const { return m_rightMargin; }
    double GetTopMargin() const { return m_topMargin; }
    double GetBottomMargin() const { return m_bottomMargin; }
    int32_t GetStretch() const { return m_stretch; }

    // Fits the box into the display's plot rectangle and measures the walls.
    void Update(const bf_Display* display);
    void EnsureMatrix();

    // World to view: x and y divided by w when |w| > 0.001, z never.
    cf_ViewPoint TransformPoint(double x, double y, double z) const;
    // View to whole screen pixels, truncated toward zero.
    bf_Point ToScreen(double viewX, double viewY) const;

    const std::array<double, 16>& GetViewMatrix() const { return m_matrix; }
    const ScreenMapping& GetScreenMapping() const { return m_mapping; }
    const bf_Rect& GetDisplayRect() const { return m_displayRect; }
    const bf_Rect& GetPlotRect() const { return m_plotRect; }
    const bf_Rect& GetBackWallRect() const { return m_backWall; }
    const bf_Rect& GetLeftWallRect() const { return m_leftWall; }
    const bf_Rect& GetFloorRect() const { return m_floor; }
    const cf_ViewPoint& GetWorldCorner(int i) const { return m_worldCorners[i]; }
    const cf_ViewPoint& GetViewCorner(int i) const { return m_viewCorners[i]; }
    const bf_Point& GetScreenCorner(int i) const { return m_screenCorners[i]; }
    double GetMinX() const { return -m_width / 2; }
    double GetMaxX() const { return m_width / 2; }
    double GetMinY() const { return -m_height / 2; }
    double GetMaxY() const { return m_height / 2; }
    double GetMinZ() const { return -m_depth / 2; }
    double GetMaxZ() const { return m_depth / 2; }
    double GetBoxWidth() const { return m_width; }
    double GetBoxHeight() const { return m_height; }
    double GetBoxDepth() const { return m_depth; }
    double GetElevation() const { return m_elevation; }
    double GetAzimuth() const { return m_azimuth; }
    double GetRoll() const { return m_roll; }
    double GetPerspective() const { return m_perspective; }
    int32_t IsDirty() const { return m_dirty; }
    int32_t IsFitted() const { return m_fitted; }

private:
    void SetFitField(double& field, double value) {
        field = value;
        m_fitted = 0;
    }
    void Changed();
    void ComputeMatrix();
    bf_Rect MeasureWall(const std::array<int, 4>& corners) const;

    int32_t m_dirty = 1;
    int32_t m_matrixValid = 0;
    int32_t m_fitted = 0;
    double m_elevation = 20.0;
    double m_azimuth = -45.0;
    double m_roll = 0.0;
    double m_perspective = 0.0;
    double m_leftMargin = 10.0;
    double m_rightMargin = 10.0;
    double m_topMargin = 15.0;
    double m_bottomMargin = 10.0;
    int32_t m_stretch = 0;
    bf_Rect m_displayRect;
    bf_Rect m_plotRect;
    bf_Rect m_leftWall;
    bf_Rect m_backWall;
    bf_Rect m_floor;
    std::array<double, 16> m_matrix{};
    ScreenMapping m_mapping;
    double m_width = 0.0;
    double m_height = 0.0;
    double m_depth = 0.0;
    std::array<cf_ViewPoint, kCorners> m_worldCorners{};
    std::array<cf_ViewPoint, kCorners> m_viewCorners{};
    std::array<bf_Point, kCorners> m_screenCorners{};
};
