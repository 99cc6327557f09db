// Solids: closed bodies of owned, flat-filled facets carried through the stages together,
// hidden faces removed by the back-face test and painter's ordering (no lighting), and a
// reference point by which their series orders them. The box kinds differ only in that point
// and their sort distance.
#pragma once

#include "chart/cf_3d_facet_list.h"
#include "chart/cf_3d_point.h"

class cf_3DPolyHedra : public cf_3DFacetList {
public:
    // Occlusion sort 0, depth sort 1, back-face test 1.
    cf_3DPolyHedra();
    explicit cf_3DPolyHedra(cf_DrawStyle* style);
    // Every field, each facet duplicated into one the copy owns.
    cf_3DPolyHedra(const cf_3DPolyHedra& other);
    cf_3DPolyHedra& operator=(const cf_3DPolyHedra& other);

    // Facets, sort distance, view extents, then the facet orderings (depth first).
    void Transform(cf_Camera* camera) override;
    void Project(cf_Camera* camera) override;

    // The reference point's transform, then the sort distance by the kind's rule.
    virtual void ComputeSortDistance(cf_Camera* camera);
    virtual void ProjectReference(cf_Camera* camera);
    // No facet, world extents 0.
    virtual void Clear() { ClearMembers(); }

    double GetSortDistance() const { return m_sortDistance; }
    double GetReferenceViewX() const { return m_reference.GetViewX(); }
    double GetReferenceViewY() const { return m_reference.GetViewY(); }
    double GetReferenceViewZ() const { return m_reference.GetViewZ(); }
    cf_3DPoint& GetReferencePoint() { return m_reference; }

protected:
    void ScaleContents(double sx, double sy, double sz) override;
    void TranslateContents(double dx, double dy, double dz) override;
    // The view distance of the reference point: |x'| when its data y is 0, else |y'| when its
    // data x is 0, else the distance in the view plane.
    double PlanarDistance() const;

    cf_3DPoint m_reference;
    double m_sortDistance = 0.0;
};

// The box solids, made of six faces from (x0, y0, z0) to (x1, y1, z1) sharing the style. The
// reference point takes lo + (lo + hi) / 2 on each axis it uses.
#define CF_BOX_HEDRA(Name)                                                                           \
    class Name : public cf_3DPolyHedra {                                                             \
    public:                                                                                          \
        Name(double x0, double x1, double y0, double y1, double z0, double z1, cf_DrawStyle* style); \
        void ComputeSortDistance(cf_Camera* camera) override;                                        \
    };
// Ordered by |y'| of (0, y, z).
CF_BOX_HEDRA(cf_3DBarHedra)
// Ordered by |x'| of (x, 0, z).
CF_BOX_HEDRA(cf_3DColumnHedra)
// Ordered by |y'| of (x, y, z).
CF_BOX_HEDRA(cf_3DStackHedra)
#undef CF_BOX_HEDRA
