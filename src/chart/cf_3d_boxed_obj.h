// cf_3DBoxedObj: a scene object whose extents in data, world and view space are boxes it keeps
// itself, answering the extent queries from them. The point series and the scene containers
// derive it. Not here: how a class computes its boxes.
#pragma once

#include <array>

#include "chart/cf_virt3d_obj.h"

class cf_3DBoxedObj : public cf_Virt3DObj {
public:
    using cf_Virt3DObj::cf_Virt3DObj;

    double GetMinX() const override { return m_data.min[0]; }
    double GetMaxX() const override { return m_data.max[0]; }
    double GetMinY() const override { return m_data.min[1]; }
    double GetMaxY() const override { return m_data.max[1]; }
    double GetMinZ() const override { return m_data.min[2]; }
    double GetMaxZ() const override { return m_data.max[2]; }
    double GetMinWorldX() const override { return m_world.min[0]; }
    double GetMaxWorldX() const override { return m_world.max[0]; }
    double GetMinWorldY() const override { return m_world.min[1]; }
    double GetMaxWorldY() const override { return m_world.max[1]; }
    double GetMinWorldZ() const override { return m_world.min[2]; }
    double GetMaxWorldZ() const override { return m_world.max[2]; }
    double GetMinViewX() const override { return m_view.min[0]; }
    double GetMaxViewX() const override { return m_view.max[0]; }
    double GetMinViewY() const override { return m_view.min[1]; }
    double GetMaxViewY() const override { return m_view.max[1]; }
    double GetMinViewZ() const override { return m_view.min[2]; }
    double GetMaxViewZ() const override { return m_view.max[2]; }

protected:
    struct Extents {
        std::array<double, 3> max{};
        std::array<double, 3> min{};
    };

    Extents m_data;
    Extents m_world;
    Extents m_view;
};
