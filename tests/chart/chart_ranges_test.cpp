// Value ranges, x and z ranges by index type, the value adders with their axis labels and the
// switch of the index type.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "chart/cf_chart_data.h"

namespace {

std::vector<std::u16string> Labels(cf_DataSet* set) {
    std::vector<std::u16string> out;
    for (int32_t i = 1; i <= set->GetPointCount(); ++i) {
        const auto& label = set->GetPoint(i)->GetLabel();
        out.emplace_back(label ? label->View() : u"-");
    }
    return out;
}

void Fill(cf_ChartData& d, std::initializer_list<double> values) {
    for (double v : values) d.AddValue(v, nullptr, nullptr);
}

}  // namespace

TEST(ChartRanges, ValueRangeStartsAtZeroUnlessTheDataLieFarFromIt) {
    struct Case {
        const char* name;
        std::initializer_list<double> values;
        int32_t showOrigin;
        double min, max;
    };
    const Case cases[] = {
        {"far above zero", {5, 7, 9}, 0, 5, 9},      {"near zero", {2, 3, 9}, 0, 0, 9},
        {"far below zero", {-9, -7, -5}, 0, -9, -5}, {"just below zero", {-3, -1.5, -1}, 0, -3, 0},
        {"origin shown", {5, 7, 9}, 1, 0, 9},
    };
    for (const Case& c : cases) {
        cf_ChartData d(nullptr, 1);
        d.SetShowOrigin(c.showOrigin);
        Fill(d, c.values);
        EXPECT_EQ(d.GetMinValue(), c.min) << c.name;
        EXPECT_EQ(d.GetMaxValue(), c.max) << c.name;
    }
}

TEST(ChartRanges, FixedEndsOnlyWidenAndMarginsRound) {
    struct Case {
        const char* name;
        double top;
        double fixedMax, upperMargin;
        int32_t roundUp;
        double max;
    };
    const Case cases[] = {
        {"data beyond fixed", 250, 100, 0, 0, 250},
        {"data below fixed", 40, 100, 0, 0, 100},
        {"margin rounded up", 7.2, -1000, 0.5, 1, 8},
    };
    for (const Case& c : cases) {
        cf_ChartData d(nullptr, 1);
        Fill(d, {1, c.top});
        d.SetFixedMax(c.fixedMax);
        d.SetUpperMargin(c.upperMargin);
        d.SetRoundMaxUp(c.roundUp);
        EXPECT_EQ(d.GetMaxValue(), c.max) << c.name;
        EXPECT_EQ(d.IsChanged(), 1) << c.name;  // from the values; the settings leave it
    }
    cf_ChartData d(nullptr, 1);
    Fill(d, {5.5, 7, 9});
    d.SetFixedMin(6);
    d.SetLowerMargin(0.25);
    d.SetRoundMinDown(1);
    EXPECT_EQ(d.GetMinValue(), 5);
}

TEST(ChartRanges, IndexTypesPlaceTheValues) {
    struct Case {
        int32_t indexType;
        double firstX, minX, maxX;
        std::vector<std::u16string> domain;
    };
    const Case cases[] = {
        {1, 1, 1, 3, {u"1", u"2", u"3"}},
        {2, 0, 0, 2, {u"0", u"1", u"2"}},
    };
    for (const Case& c : cases) {
        cf_ChartData d(nullptr, c.indexType);
        Fill(d, {4.5, 6, 7});
        cf_DataPoint* first = d.GetSeries(1)->GetPoint(1);
        EXPECT_EQ(first->GetX(), c.firstX) << c.indexType;
        EXPECT_EQ(first->GetY(), 4.5) << c.indexType;
        EXPECT_EQ(first->GetZ(), 1) << c.indexType;
        EXPECT_EQ(d.GetMinX(), c.minX) << c.indexType;
        EXPECT_EQ(d.GetMaxX(), c.maxX) << c.indexType;
        EXPECT_EQ(Labels(d.GetDomainSet()), c.domain) << c.indexType;
        EXPECT_EQ(d.GetMinXStep(), 1.0);
        EXPECT_EQ(d.GetMaxZ(), 1);
        EXPECT_EQ(d.GetMinZ(), 0);
    }

    // Type 3: every point its own x; an explicit point switches the model to it.
    cf_ChartData d(nullptr, 1);
    d.AddPoint3D(2.0, 1, 4, u"two", nullptr);
    d.AddPoint3D(2.25, 3, 6, nullptr, u"high");
    d.AddPoint3D(5.0, 2, 5, nullptr, nullptr);
    EXPECT_EQ(d.GetIndexType(), 3);
    EXPECT_EQ(d.GetMinX(), 2.0);
    EXPECT_EQ(d.GetMaxX(), 5.0);
    EXPECT_EQ(d.GetMinXStep(), 0.25);
    EXPECT_EQ(d.GetMinZ(), 4);
    EXPECT_EQ(d.GetMaxZ(), 6);
    EXPECT_EQ(Labels(d.GetDomainSet()), (std::vector<std::u16string>{u"two"}));
    EXPECT_EQ(Labels(d.GetRangeSet()), (std::vector<std::u16string>{u"high"}));
    EXPECT_FALSE(d.GetSeries(1)->GetPoint(1)->HasLabel());  // borrows neither
}

TEST(ChartRanges, GivenLabelsAreSharedWithThePoint) {
    cf_ChartData d(nullptr, 1);
    cf_DataPoint* p = d.AddSequentialValue(3, u"Mon", nullptr);
    EXPECT_EQ(p->GetLabel(), d.GetDomainSet()->GetPoint(1)->GetLabel());
    cf_DataPoint* q = d.AddSequentialValue(4, u"Tue", u"peak");
    EXPECT_EQ(q->GetLabel(), d.GetRangeSet()->GetPoint(1)->GetLabel());
    EXPECT_EQ(d.GetRangeSet()->GetPoint(1)->GetY(), 4);
    // Renumbering the labels leaves the points' labels alive.
    d.SetIndexType(2, 0);
    EXPECT_TRUE(p->GetLabel()->View() == u"Mon");
}

TEST(ChartRanges, SwitchingTheIndexTypeRenumbersTheDomain) {
    cf_ChartData d(nullptr, 1);
    Fill(d, {1, 2, 3, 4, 5});
    EXPECT_EQ(d.SetIndexType(2, 1), 0);  // no engine
    EXPECT_EQ(Labels(d.GetDomainSet()), (std::vector<std::u16string>{u"0", u"1", u"2", u"3", u"4"}));
    d.SetIndexType(1, 0);
    EXPECT_EQ(Labels(d.GetDomainSet()), (std::vector<std::u16string>{u"1", u"2", u"3", u"4", u"5"}));
    d.SetIndexType(3, 0);
    EXPECT_EQ(d.GetDomainSet()->GetPointCount(), 5);
    EXPECT_EQ(d.GetDomainSet()->GetText().GetLength(), 0);
}

TEST(ChartRanges, AxisLabelAdders) {
    cf_ChartData d(nullptr, 1);
    d.GetSeries(2);
    cf_DataPoint* domain = d.AddDomainValueLabel(3, 0.5);
    EXPECT_EQ(domain->GetZ(), 2);
    EXPECT_TRUE(domain->GetLabel()->View() == u"0.5");
    cf_DataPoint* range = d.AddRangeLabel(40, u"high");
    EXPECT_EQ(range->GetY(), 40);
    d.AddGroupsLabel(7, u"a");
    cf_DataPoint* group = d.AddGroupsValueLabel(9, 9);
    EXPECT_EQ(group->GetX(), 2);
    EXPECT_EQ(group->GetZ(), 9);
    EXPECT_EQ(d.IsChanged(), 0);
}
