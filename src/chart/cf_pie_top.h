// The upper face of a spatial pie: its height above the floor, the ends of the upper ellipse's
// axes as the camera sees them and as seen with azimuth 0, and the centre of the upper face.
#pragma once

#include <array>

#include "chart/bf_geometry.h"
#include "chart/cf_3d_point.h"

class cf_Camera;

struct cf_PieTop {
    enum Axis : int { kPlusX, kMinusX, kPlusZ, kMinusZ };

    // Height = thickness x box height; the axis ends and the centre about the origin's axis.
    void Place(const cf_Camera& camera, const std::array<double, 3>& origin);
    void Transform(cf_Camera* camera);
    void Project(cf_Camera* camera);
    // Bounds the upper ellipse: the level ends, and the +x and +z ends as seen.
    bf_Rect EllipseRect() const;

    // Fraction of the box height.
    double thickness = 1.0;
    double height = 0.0;
    std::array<cf_3DPoint, 4> ends;
    std::array<cf_3DPoint, 4> level;
    cf_3DPoint centre;
};
