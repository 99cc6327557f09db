// The engine of charts drawn on a circular floor: a box square in plan with the origin at the
// centre of its floor, no scale or shift to fit extents, and nine reference points on the floor
// from which the rim ellipse is drawn. The flat pie derives it.
#pragma once

#include <array>
#include <span>

#include "chart/bf_geometry.h"
#include "chart/cf_chart_engine.h"

class cf_Camera;

// Transforms the points as the camera would see them with its azimuth at 0 (the rim's
// silhouette at any azimuth), and leaves the camera as it was.
void TransformAtAzimuthZero(cf_Camera* camera, std::span<cf_3DPoint> points);

// The box about an ellipse at any azimuth: top-left from the rim seen with azimuth 0, bottom-right
// from those and the two further points as seen now.
bf_Rect RimBounds(std::span<const cf_3DPoint> level, const cf_3DPoint& plusX, const cf_3DPoint& plusZ);

class cf_eng_Polar : public cf_ChartEngine {
public:
    // P0 +x, P1 -x, P2 +z, P3 -z on the rim; P4 ... P7 the same seen with azimuth 0; P8 the
    // centre of the floor.
    enum RimPoint : int {
        kPlusX,
        kMinusX,
        kPlusZ,
        kMinusZ,
        kLevelPlusX,
        kLevelMinusX,
        kLevelPlusZ,
        kLevelMinusZ,
        kCentre
    };

    cf_eng_Polar(int32_t chartType, int32_t dimension);

    // The base's, then the reference points (P4 ... P7 with the azimuth set to 0).
    void TransformAll() override;
    void ProjectAll() override;
    void Draw2D(bf_Display* display) override { Draw3D(display); }
    // The walls, the rim ellipse in the current pen and brush, then the axis list.
    void Draw3D(bf_Display* display) override;
    // The flat view looks at the floor from straight above.
    int32_t SwitchDimension(int32_t dimension) override;
    // Positions are box coordinates from the start: nothing is scaled or shifted.
    void ApplyScale() override {}
    void ApplyTranslate() override {}
    void ComputeScale() override {}
    void ComputeTranslate() override {}
    // Keeps the depth equal to the width and places the reference points.
    void SyncBoxSize() override;
    // The origin at the centre of the floor; no object is moved.
    void SyncOrigin() override;
    std::array<double, 3> GetPolarCentre() const override;

    const cf_3DPoint& GetRimPoint(int index) const { return m_rim[static_cast<size_t>(index)]; }

protected:
    // Bounds the rim ellipse at any azimuth: from the rim seen with azimuth 0, and P0 and P2.
    bf_Rect RimEllipseRect() const;

    std::array<cf_3DPoint, 9> m_rim;
};
