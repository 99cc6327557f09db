// The 3D cartesian chart types: what each draws in the box at a known place, and the bounds
// each hands to its solids and surfaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "chart/cf_3d_phedra_series.h"
#include "chart/cf_3d_surface.h"
#include "chart/cf_eng_cart3d.h"
#include "chart_test_support.h"

using chart_test::EngineScene;

namespace {

// Draws {10, 40, 20} in one series (index type 1) and reads the pixels around where a data
// point lands.
template <typename Engine>
struct Drawn3D {
    Drawn3D() {
        scene.SetSeries({{10, 40, 20}});
        scene.Draw();
    }
    bf_Point ScreenOfData(double x, double y, double z) const {
        const cf_ChartEngine& e = scene.engine;
        const double d[3] = {x, y, z};
        double w[3];
        for (size_t a = 0; a < 3; ++a) w[a] = e.GetOrigin()[a] + d[a] * e.GetScale()[a] + e.GetTranslation()[a];
        return scene.Screen(w[0], w[1], w[2]);
    }
    // Whether the series' fill colour is within `reach` pixels of the point.
    bool FillNear(double x, double y, double z, int32_t reach) {
        const uint32_t fill = scene.data.GetSeries(1)->GetDrawStyle()->GetFillColor().GetValue();
        const bf_Point p = ScreenOfData(x, y, z);
        for (int32_t dy = -reach; dy <= reach; ++dy)
            for (int32_t dx = -reach; dx <= reach; ++dx)
                if (scene.canvas.Pixel(p.x + dx, p.y + dy) == fill) return true;
        return false;
    }
    EngineScene<Engine> scene{1, 300, 240};
};

template <typename Engine>
bool DrawsFillAt(double x, double y, double z, int32_t reach) {
    Drawn3D<Engine> drawn;
    return drawn.FillNear(x, y, z, reach);
}

// The data y range of each member of a solid series, lowest first (the members are in drawing
// order after the update).
std::vector<std::pair<double, double>> SolidHeights(const cf_Virt3DObj& object) {
    const auto& series = dynamic_cast<const cf_3DPhedraSeries&>(object);
    std::vector<std::pair<double, double>> heights;
    for (int32_t i = 1; i <= series.GetCount(); ++i)
        heights.emplace_back(series.GetSolid(i)->GetMinY(), series.GetSolid(i)->GetMaxY());
    std::sort(heights.begin(), heights.end());
    return heights;
}

}  // namespace

TEST(Chart3DTypes, EachTypeDrawsInItsSeriesColourWhereItsDataStand) {
    // Index type 1: the values stand at x 1, 2, 3; one series at z 0.5 with half width 0.5,
    // so the front of a column is at z 1. Reach 0 for faces, a little more for lines and
    // beside a marker's centre pixel (drawn in the line colour).
    struct Case {
        const char* name;
        std::function<bool()> draws;
    };
    const Case cases[] = {
        {"column front", [] { return DrawsFillAt<cf_eng_Col3D>(2, 20, 1, 0); }},
        {"bar front", [] { return DrawsFillAt<cf_eng_Bar3D>(20, 2, 1, 0); }},
        {"stack front", [] { return DrawsFillAt<cf_eng_Stack3D>(2, 20, 1, 0); }},
        {"columns of the combined type", [] { return DrawsFillAt<cf_eng_ColLinePoint3D>(2, 20, 1, 0); }},
        {"column marker", [] { return DrawsFillAt<cf_eng_ColPoint3D>(2, 40, 1, 3); }},
        {"column line", [] { return DrawsFillAt<cf_eng_ColLine3D>(1.5, 25, 1, 1); }},
        {"line", [] { return DrawsFillAt<cf_eng_Line3D>(1.5, 25, 0, 1); }},
        {"point marker", [] { return DrawsFillAt<cf_eng_PointSer3D>(2, 40, 0, 3); }},
        {"area front", [] { return DrawsFillAt<cf_eng_Area3D>(2, 10, 1, 0); }},
        {"ribbon band", [] { return DrawsFillAt<cf_eng_Ribbon3D>(1.5, 25, 0.5, 0); }},
        {"ribbon seen flat", [] { return DrawsFillAt<cf_eng_Ribbon2D>(1.5, 25, 0.5, 1); }},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.draws()) << c.name;
    // And not where nothing stands: above the first column.
    EXPECT_FALSE(DrawsFillAt<cf_eng_Col3D>(1, 35, 1, 1));
}

TEST(Chart3DTypes, ColumnsSpanFromZeroAndSeriesStandOneBehindTheOther) {
    EngineScene<cf_eng_Col3D> scene(1);
    scene.SetSeries({{-3, 0}, {5}, {1}});
    scene.data.Update(1, 0, 0, 0, 0);
    const auto& list = scene.engine.GetSeriesList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(SolidHeights(*list[0]), (std::vector<std::pair<double, double>>{{-3, 0}, {0, 0}}));
    for (size_t s : {0u, 1u}) {
        const cf_Virt3DObj& solids = *list[s];
        EXPECT_EQ((solids.GetMinZ() + solids.GetMaxZ()) / 2, 0.5 + 2.0 * s) << s;
    }
    EXPECT_EQ(scene.engine.GetDataRange()[2], 0.0);
    EXPECT_EQ(scene.engine.GetDataRange()[5], 5.0);

    // Half the bar width, half the column.
    scene.engine.SetBarWidth(50);
    scene.data.Update(1, 0, 0, 0, 0);
    const cf_Virt3DObj& first = *dynamic_cast<const cf_3DPhedraSeries&>(*scene.engine.GetSeriesList()[0]).GetSolid(1);
    EXPECT_EQ(first.GetMaxX() - first.GetMinX(), 0.5);
}

TEST(Chart3DTypes, StacksRunUpAndDownAndRepeatAShortSeriesLastValue) {
    EngineScene<cf_eng_Stack3D> scene(1);
    scene.SetSeries({{2, 1}, {-1}, {3, 4}});
    scene.data.Update(1, 0, 0, 0, 0);
    const auto& list = scene.engine.GetSeriesList();
    ASSERT_EQ(list.size(), 2u);  // one per category
    EXPECT_EQ(SolidHeights(*list[0]), (std::vector<std::pair<double, double>>{{-1, 0}, {0, 2}, {2, 5}}));
    EXPECT_EQ(SolidHeights(*list[1]), (std::vector<std::pair<double, double>>{{-1, 0}, {0, 1}, {1, 5}}));
    // The hidden end point of index type 1 and the two range corners.
    EXPECT_EQ(scene.engine.GetAuxiliaryList().size(), 3u);
}

TEST(Chart3DTypes, AnAreaClosesItsPartBelowZeroWithAZeroBand) {
    EngineScene<cf_eng_Area3D> scene(1);
    scene.SetSeries({{2, -2}});
    scene.data.Update(1, 0, 0, 0, 0);
    ASSERT_EQ(scene.engine.GetSeriesList().size(), 1u);
    const auto& area = dynamic_cast<const cf_3DSurface&>(*scene.engine.GetSeriesList()[0]);
    // Left cap, top band, zero band, right cap, front face; the one flat band at 0 is the zero
    // band under the part below 0.
    ASSERT_EQ(area.GetCount(), 5);
    std::vector<std::pair<double, double>> flat;
    int32_t front = 0;
    for (int32_t i = 1; i <= area.GetCount(); ++i) {
        const cf_3DFacet& f = *area.GetFacet(i);
        if (f.GetMinY() == 0.0 && f.GetMaxY() == 0.0) flat.emplace_back(f.GetMinX(), f.GetMaxX());
        if (f.GetCount() == 4 && f.GetMinZ() == f.GetMaxZ()) front = i;
    }
    EXPECT_EQ(flat, (std::vector<std::pair<double, double>>{{1.5, 2.0}}));
    ASSERT_NE(front, 0);
    EXPECT_EQ(area.GetFacet(front)->GetMinY(), -2.0);  // (2, 0), the two points, (1, 0)
}

TEST(Chart3DTypes, RibbonsAndAreasOfOnePointDrawNothing) {
    EngineScene<cf_eng_Ribbon3D> ribbon(1);
    EngineScene<cf_eng_Area3D> area(1);
    for (cf_ChartData* data : {&ribbon.data, &area.data}) {
        data->GetSeries(1);
        data->AddValue(4, nullptr, nullptr);
        data->Update(1, 0, 0, 0, 0);
    }
    EXPECT_TRUE(ribbon.engine.GetSeriesList().empty());
    EXPECT_TRUE(area.engine.GetSeriesList().empty());
}
