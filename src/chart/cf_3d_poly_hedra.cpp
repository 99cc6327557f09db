// The solid through the stages and the three box solids.
#include "chart/cf_3d_poly_hedra.h"

#include <cmath>

cf_3DPolyHedra::cf_3DPolyHedra() {
    m_occlusionSort = 0;
    m_depthSort = 1;
    m_backFaceTest = 1;
}

cf_3DPolyHedra::cf_3DPolyHedra(cf_DrawStyle* style) : cf_3DFacetList(style) {
    m_occlusionSort = 0;
    m_depthSort = 1;
    m_backFaceTest = 1;
}

cf_3DPolyHedra::cf_3DPolyHedra(const cf_3DPolyHedra& other) : cf_3DFacetList(static_cast<cf_DrawStyle*>(nullptr)) {
    *this = other;
}

cf_3DPolyHedra& cf_3DPolyHedra::operator=(const cf_3DPolyHedra& other) {
    if (this == &other) return *this;
    cf_Virt3DObj::operator=(other);
    m_data = other.m_data;
    m_world = other.m_world;
    m_origin = other.m_origin;
    m_scale = other.m_scale;
    m_view = other.m_view;
    m_middle = other.m_middle;
    m_reference = other.m_reference;
    m_sortDistance = other.m_sortDistance;
    m_members.clear();
    for (const auto& f : other.m_members) m_members.push_back(std::make_unique<cf_3DFacet>(*f));
    return *this;
}

void cf_3DPolyHedra::Transform(cf_Camera* camera) {
    for (auto& f : m_members) f->Transform(camera);
    ComputeSortDistance(camera);
    ComputeViewExtents();
    if (m_depthSort == 1) OrderFacetsByDepth();
    if (m_occlusionSort == 1) OrderFacetsByOcclusion();
}

void cf_3DPolyHedra::Project(cf_Camera* camera) {
    cf_3DFacetList::Project(camera);
    ProjectReference(camera);
}

void cf_3DPolyHedra::ComputeSortDistance(cf_Camera* camera) {
    m_reference.Transform(camera);
    m_sortDistance = PlanarDistance();
}

double cf_3DPolyHedra::PlanarDistance() const {
    const double x = m_reference.GetViewX(), y = m_reference.GetViewY();
    if (m_reference.GetY() == 0.0) return std::fabs(x);
    if (m_reference.GetX() == 0.0) return std::fabs(y);
    return std::sqrt(x * x + y * y);
}

void cf_3DPolyHedra::ProjectReference(cf_Camera* camera) { m_reference.Project(camera); }

void cf_3DPolyHedra::ScaleContents(double sx, double sy, double sz) {
    cf_3DFacetList::ScaleContents(sx, sy, sz);
    m_reference.Scale(sx, sy, sz);
}

void cf_3DPolyHedra::TranslateContents(double dx, double dy, double dz) {
    cf_3DFacetList::TranslateContents(dx, dy, dz);
    m_reference.Translate(dx, dy, dz);
}

namespace {

// The reference coordinate of an axis running from lo to hi.
double Reference(double lo, double hi) { return lo + (lo + hi) * 0.5; }

}  // namespace

#define CF_BOX_CONSTRUCTOR(Name, rx, ry, rz)                                                          \
    Name::Name(double x0, double x1, double y0, double y1, double z0, double z1, cf_DrawStyle* style) \
        : cf_3DPolyHedra(style) {                                                                     \
        AddBoxFaces(x0, x1, y0, y1, z0, z1);                                                          \
        m_reference.SetPosition(rx, ry, rz);                                                          \
    }
CF_BOX_CONSTRUCTOR(cf_3DBarHedra, 0.0, Reference(y0, y1), Reference(z0, z1))
CF_BOX_CONSTRUCTOR(cf_3DColumnHedra, Reference(x0, x1), 0.0, Reference(z0, z1))
CF_BOX_CONSTRUCTOR(cf_3DStackHedra, Reference(x0, x1), Reference(y0, y1), Reference(z0, z1))
#undef CF_BOX_CONSTRUCTOR

void cf_3DBarHedra::ComputeSortDistance(cf_Camera* camera) {
    m_reference.Transform(camera);
    m_sortDistance = std::fabs(m_reference.GetViewY());
}

void cf_3DColumnHedra::ComputeSortDistance(cf_Camera* camera) {
    m_reference.Transform(camera);
    m_sortDistance = std::fabs(m_reference.GetViewX());
}

void cf_3DStackHedra::ComputeSortDistance(cf_Camera* camera) {
    m_reference.Transform(camera);
    m_sortDistance = std::fabs(m_reference.GetViewY());
}
