// The upper face of a spatial pie.
#include "chart/cf_pie_top.h"

#include "chart/cf_camera.h"
#include "chart/cf_eng_polar.h"

void cf_PieTop::Place(const cf_Camera& camera, const std::array<double, 3>& origin) {
    height = thickness * camera.GetBoxHeight();
    const double top = origin[1] + height, hw = camera.GetBoxWidth() / 2, hd = camera.GetBoxDepth() / 2;
    ends[kPlusX].SetPosition(hw, top, origin[2]);
    ends[kMinusX].SetPosition(-hw, top, origin[2]);
    ends[kPlusZ].SetPosition(origin[0], top, hd);
    ends[kMinusZ].SetPosition(origin[0], top, -hd);
    level = ends;
    centre.SetPosition(origin[0], top, origin[2]);
}

void cf_PieTop::Transform(cf_Camera* camera) {
    for (cf_3DPoint& p : ends) p.Transform(camera);
    centre.Transform(camera);
    TransformAtAzimuthZero(camera, level);
}

void cf_PieTop::Project(cf_Camera* camera) {
    for (cf_3DPoint& p : ends) p.Project(camera);
    centre.Project(camera);
    for (cf_3DPoint& p : level) p.Project(camera);
}

bf_Rect cf_PieTop::EllipseRect() const { return RimBounds(level, ends[kPlusX], ends[kPlusZ]); }
