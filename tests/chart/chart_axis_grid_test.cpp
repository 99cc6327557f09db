// Axis grids: which ticks a range or a label set makes, their grid lines, labels and mark
// lengths, and the lines and labels they draw on a flat and a spatial chart box.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chart/cf_3d_grid_tick_series.h"
#include "chart/cf_draw_style.h"
#include "chart/cf_eng_flat.h"
#include "chart_test_support.h"

using chart_test::EngineScene;

namespace {

constexpr uint32_t kGreen = 0x00A000;

struct Tick {
    std::u16string text;  // "" when not labelled
    int32_t grid;
    int32_t mark;
    double markLength;  // from point 2 to point 3
};

std::vector<Tick> TicksOf(const cf_3DGridTickSeries& grid) {
    std::vector<Tick> ticks;
    for (int32_t i = 1; i <= grid.GetTickCount(); ++i) {
        const cf_3DTextMarker* t = grid.GetTick(i);
        const double dx = t->GetPoint3()->GetMinWorldX() - t->GetPoint2()->GetMinWorldX();
        const double dy = t->GetPoint3()->GetMinWorldY() - t->GetPoint2()->GetMinWorldY();
        ticks.push_back({t->IsTextShown() ? std::u16string(t->GetText()->View()) : u"", t->m_line12, t->m_line23,
                         std::hypot(dx, dy)});
    }
    return ticks;
}

std::vector<std::u16string> Texts(const std::vector<Tick>& ticks) {
    std::vector<std::u16string> texts;
    for (const Tick& t : ticks) texts.push_back(t.text);
    return texts;
}

// The left y axis of a column chart of one series with the values, ticked every step.
struct ValueAxis {
    ValueAxis(int32_t indexType, std::vector<double> values, double step, double origin = 1.0) : scene(indexType) {
        scene.data.SetOrigin(origin);
        scene.SetSeries({values});
        // The grid's own defaults, not those the cartesian engine gives the y axis.
        grid()->SetLabelInterval(1);
        grid()->SetGridInterval(0);
        grid()->SetStep(step);
    }
    cf_3DGridTickSeries* grid() { return scene.engine.GetAxisGrid(cf_ChartEngine::kLeftFaceY); }
    std::vector<Tick> Build() {
        scene.data.Update(1, 0, 0, 0, 0);
        return TicksOf(*grid());
    }
    EngineScene<cf_eng_Col2D> scene;
};

}  // namespace

TEST(ChartAxisGrid, RangeTicksWithTheZeroTickAndBothEnds) {
    struct Case {
        const char* name;
        int32_t indexType;
        std::vector<double> values;
        double step;
        double origin;
        std::vector<std::u16string> texts;
    };
    const Case cases[] = {
        {"spanning zero", 2, {-2.5, 7.5}, 2.5, 1.0, {u"0", u"2.5", u"5", u"7.5", u"-2.5"}},
        {"above zero", 2, {1, 4}, 1.0, 0.0, {u"1", u"2", u"3", u"4"}},
        // Index type 1 makes no zero tick of its own: both runs start at 0.
        {"index type 1", 1, {-1, 1}, 0.5, 1.0, {u"0", u"0.5", u"1", u"0", u"-0.5", u"-1"}},
    };
    for (const Case& c : cases) {
        ValueAxis axis(c.indexType, c.values, c.step, c.origin);
        const std::vector<Tick> ticks = axis.Build();
        EXPECT_EQ(Texts(ticks), c.texts) << c.name;
        for (const Tick& t : ticks) EXPECT_EQ(t.grid, 0) << c.name;  // grid interval 0 by default
    }
}

TEST(ChartAxisGrid, IntervalsPickMajorTicksGridLinesAndLabels) {
    {
        ValueAxis axis(2, {1, 4}, 1.0, 0.0);
        axis.grid()->SetMajorInterval(2);
        const std::vector<Tick> t = axis.Build();
        ASSERT_EQ(t.size(), 4u);
        EXPECT_NEAR(t[1].markLength * 2, t[0].markLength, 1e-9);  // full, half, full
        EXPECT_NEAR(t[2].markLength, t[0].markLength, 1e-9);
    }
    {
        ValueAxis axis(2, {1, 8}, 1.0, 0.0);
        axis.grid()->SetGridInterval(3);
        const std::vector<Tick> t = axis.Build();
        ASSERT_EQ(t.size(), 8u);
        std::vector<int32_t> grid;
        for (const Tick& tick : t) grid.push_back(tick.grid);
        EXPECT_EQ(grid, (std::vector<int32_t>{1, 0, 0, 1, 0, 0, 1, 0}));
        // Changing the interval applies at once to the ticks there are.
        axis.grid()->SetGridInterval(2);
        EXPECT_EQ(TicksOf(*axis.grid())[2].grid, 1);
    }
    {
        ValueAxis axis(2, {-2.5, 7.5}, 2.5);
        axis.grid()->SetLabelInterval(0);
        for (const Tick& t : axis.Build()) EXPECT_EQ(t.text, u"");  // the end ticks too
    }
    {
        ValueAxis axis(2, {1, 4}, 1.0, 0.0);
        axis.grid()->SetHideTickMarks(1);
        for (const Tick& t : axis.Build()) EXPECT_EQ(t.mark, 0);
    }
}

TEST(ChartAxisGrid, NoDivisionsEndTheRunAtOnce) {
    ValueAxis axis(2, {1, 4}, 1.0, 0.0);
    axis.grid()->SetDivisions(0);  // the step becomes 3 / 0
    const std::vector<Tick> t = axis.Build();
    EXPECT_EQ(Texts(t), (std::vector<std::u16string>{u"1", u"4"}));
    // A later build from labels with that step walks no further than point 1.
    axis.grid()->SetKind(cf_3DGridTickSeries::kDomainLabels);
    for (int i = 1; i <= 3; ++i) axis.scene.data.AddDomainLabel(i, u"d");
    EXPECT_EQ(axis.Build().size(), 1u);
}

TEST(ChartAxisGrid, LabelSetTicksByStrideAndRunningSum) {
    ValueAxis axis(2, {1, 2}, 2.7);
    cf_ChartData& data = axis.scene.data;
    const char16_t* names[] = {u"a", u"b", u"c", u"d", u"e"};
    data.GetDomainSet()->Clear();  // the values' own position labels
    for (int i = 0; i < 5; ++i) data.AddDomainLabel(i + 1, names[i]);
    axis.grid()->SetKind(cf_3DGridTickSeries::kDomainLabels);
    EXPECT_EQ(Texts(axis.Build()), (std::vector<std::u16string>{u"a", u"c", u"e"}));

    for (double y : {1.0, 2.0, 3.0}) data.AddRangeLabel(y, u"r");
    axis.grid()->SetKind(cf_3DGridTickSeries::kRangeRunningSum);
    axis.grid()->SetStep(1.0);
    axis.Build();
    ASSERT_EQ(axis.grid()->GetTickCount(), 3);
    const auto y = [&](int i) { return axis.grid()->GetTick(i)->GetPoint1()->GetMinWorldY(); };
    // Ticks at 1, 3 and 6.
    EXPECT_NEAR((y(2) - y(1)) / (y(3) - y(1)), 2.0 / 5.0, 1e-9);
}

TEST(ChartAxisGrid, InwardTicksPointIntoTheBoxWithTheLabelAtTheEdge) {
    EngineScene<cf_eng_Col2D> scene(2);
    scene.SetSeries({{1, 2}});
    cf_3DGridTickSeries* x = scene.engine.GetAxisGrid(cf_ChartEngine::kBottomFaceX);
    x->SetInward(1);
    scene.data.Update(1, 0, 0, 0, 0);
    ASSERT_GT(x->GetTickCount(), 0);
    const cf_3DTextMarker* t = x->GetTick(1);
    EXPECT_GT(t->GetPoint3()->GetMinWorldY(), t->GetPoint2()->GetMinWorldY());
    EXPECT_EQ(t->GetPoint2()->GetMinWorldZ(), scene.engine.GetCamera()->GetMaxZ());  // the front edge
    EXPECT_EQ(t->m_textAtPoint2, 1);
}

// Grid lines of the back wall's y axis at 10, 20 and 30 in green, and the labels of the left y
// axis at its tick ends, on a flat and on a spatial box.
TEST(ChartAxisGrid, GridLinesAndLabelsStandAtTheirValuesOnTheImage) {
    for (int32_t dimension : {1, 2}) {
        EngineScene<cf_eng_Col2D> scene(2, 240, 200);
        scene.SetSeries({{0, 40}});
        scene.engine.SetDimension(dimension);
        scene.data.GetAxisStyle(3)->GetDrawStyle()->SetLineColor(bf_Color(0, 160, 0));
        cf_3DGridTickSeries* back = scene.engine.GetAxisGrid(cf_ChartEngine::kBackFaceY);
        back->Show();
        back->SetStep(10);
        back->SetGridInterval(1);
        scene.engine.GetAxisGrid(cf_ChartEngine::kLeftFaceY)->SetStep(10);
        scene.engine.ShowBackWall(0);
        scene.engine.ShowLeftWall(0);
        scene.engine.ShowFloor(0);
        scene.Draw();
        cf_Camera* camera = scene.engine.GetCamera();
        for (double value : {10.0, 20.0, 30.0}) {
            const double y = camera->GetMinY() + value / 40 * camera->GetBoxHeight();
            // A quarter of the way along the line: right of the second column.
            const bf_Point at = scene.Screen(camera->GetMinX() + 0.25 * camera->GetBoxWidth(), y, camera->GetMinZ());
            bool green = false;
            for (int dy = -1; dy <= 1; ++dy) green |= scene.canvas.Pixel(at.x, at.y + dy) == kGreen;
            EXPECT_TRUE(green) << "dimension " << dimension << " value " << value;
        }
        // The label "20" is written just left of its tick end (the walls are off: only text there).
        const cf_3DTextMarker* tick = scene.engine.GetAxisGrid(cf_ChartEngine::kLeftFaceY)->GetTick(3);
        ASSERT_EQ(std::u16string(tick->GetText()->View()), u"20");
        const bf_Point end = tick->GetPoint3()->GetScreen();
        int written = 0;
        for (int x = end.x - 20; x < end.x - 1; ++x)
            for (int y = end.y - 8; y <= end.y + 8; ++y) written += scene.canvas.Pixel(x, y) != 0xFFFFFFu;
        EXPECT_GT(written, 5) << "dimension " << dimension;
    }
}

// Staggered labels of the floor x axis: the first, third, fifth ... stand above their tick ends,
// the others below, where without staggering every label stands.
TEST(ChartAxisGrid, StaggeredLabelsAlternateAboveAndBelow) {
    for (int32_t stagger : {0, 1}) {
        EngineScene<cf_eng_Col2D> scene(2, 240, 200);
        scene.SetSeries({{1, 1, 1, 1, 1}});
        scene.engine.ShowBackWall(0);
        scene.engine.ShowLeftWall(0);
        scene.engine.ShowFloor(0);
        scene.data.GetAxisStyle(2)->GetTextStyle()->SetStagger2(stagger);
        scene.Draw();
        const cf_3DGridTickSeries* x = scene.engine.GetAxisGrid(cf_ChartEngine::kBottomFaceX);
        ASSERT_EQ(x->GetTickCount(), 6);  // 0 to 5
        for (int32_t i = 1; i <= 6; ++i) {
            const bf_Point end = x->GetTick(i)->GetPoint3()->GetScreen();
            int below = 0;
            for (int px = end.x - 6; px <= end.x + 6; ++px)
                for (int py = end.y + 1; py <= end.y + 10; ++py) below += scene.canvas.Pixel(px, py) != 0xFFFFFFu;
            const bool expectBelow = stagger == 0 || i % 2 == 0;
            EXPECT_EQ(below > 3, expectBelow) << "stagger " << stagger << " tick " << i << ": " << below;
        }
    }
}
