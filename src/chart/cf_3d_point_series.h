// An ordered, owned list of scene points (1-based) with common marker settings in a template
// point and the list's extents in every space; the base of polylines, polygons and facets.
// cf_3DPointSeries2 draws every marker with one fixed radius.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "chart/cf_3d_boxed_obj.h"
#include "chart/cf_3d_point.h"

class cf_3DPointSeries : public cf_3DBoxedObj {
public:
    cf_3DPointSeries();
    explicit cf_3DPointSeries(cf_DrawStyle* style);
    cf_3DPointSeries(const cf_3DPointSeries& other);
    cf_3DPointSeries& operator=(const cf_3DPointSeries& other);
    ~cf_3DPointSeries() override;

    void Prepare(cf_Camera* camera) override;
    void Transform(cf_Camera* camera) override;
    void Project(cf_Camera* camera) override;
    // About the series' origin.
    void Scale(double sx, double sy, double sz) override;
    void Translate(double dx, double dy, double dz) override;
    void Draw(bf_Display* display) override { DrawAlt(display); }
    void DrawAlt(bf_Display* display) override;
    // Appends a copy / the point itself (owned from now on); it takes the template's marker,
    // draws with the series' tools and is not auto-sized.
    virtual cf_3DPoint* AddPointCopy(const cf_3DPoint& point);
    virtual cf_3DPoint* AddPoint(cf_3DPoint* point);
    // No members, every extent 0.
    virtual void Clear();

    int32_t GetCount() const { return static_cast<int32_t>(m_members.size()); }
    // 1 to count; none otherwise.
    cf_3DPoint* GetPoint(int32_t index) const;
    bool CopyPoint(int32_t index, cf_3DPoint& out) const;
    cf_3DPoint& GetTemplatePoint() { return m_template; }
    const std::array<double, 3>& GetOrigin() const { return m_origin; }
    const std::array<double, 3>& GetScale() const { return m_scale; }
    const std::array<double, 3>& GetMiddle() const { return m_middle; }
    double GetMinScreenX() const { return m_screenMin[0]; }
    double GetMaxScreenX() const { return m_screenMax[0]; }
    double GetMinScreenY() const { return m_screenMin[1]; }
    double GetMaxScreenY() const { return m_screenMax[1]; }

protected:
    // The members' screen points in list order.
    std::vector<bf_Point> ScreenPoints() const;
    void ProjectMembers(cf_Camera* camera);
    void DrawMarkers(bf_Display* display, int32_t radius);

    cf_3DPoint m_template;
    std::array<double, 3> m_origin{};
    std::array<double, 3> m_scale{1.0, 1.0, 1.0};
    std::array<double, 3> m_middle{};
    std::array<double, 2> m_screenMax{};
    std::array<double, 2> m_screenMin{};
    std::vector<std::unique_ptr<cf_3DPoint>> m_members;
};

class cf_3DPointSeries2 : public cf_3DPointSeries {
public:
    cf_3DPointSeries2(cf_DrawStyle* style, int32_t radius) : cf_3DPointSeries(style), m_fixedRadius(radius) {}
    void DrawAlt(bf_Display* display) override { DrawMarkers(display, m_fixedRadius); }

private:
    int32_t m_fixedRadius;
};
