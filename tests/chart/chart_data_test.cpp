// The chart data model: data sets and their statistics, series and legend entries made on
// demand, the palette, titles, the stacked range and the update of the engine.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "chart/cf_chart_data.h"
#include "chart/cf_chart_engine.h"

namespace {

constexpr double kMissing = std::numeric_limits<double>::infinity();

std::u16string LabelOf(const cf_DataPoint* p) { return p->GetLabel() ? std::u16string(p->GetLabel()->View()) : u"-"; }

// An engine that writes down what it was asked.
class RecordingEngine : public cf_ChartEngine {
public:
    RecordingEngine() : cf_ChartEngine(chart_type::kColumn, 1) {}
    void Build(cf_ChartData*) override { log += "B"; }
    void Relayout() override { log += "R"; }
    void TransformAll() override { log += "T"; }
    void ProjectAll() override { log += "J"; }
    void PrepareAll() override { log += "P"; }
    std::string log;
};

}  // namespace

TEST(ChartData, DataSetStatisticsSkipMissingValues) {
    cf_DataSet s;
    s.AddPoint(1, kMissing, 0);
    s.AddPoint(2, 5, 0);
    s.AddPoint(3, -2, 4);
    EXPECT_EQ(s.GetMaxY(), 5);
    EXPECT_EQ(s.GetMinY(), -2);
    EXPECT_EQ(s.GetSumY(), 3);
    EXPECT_EQ(s.GetValidYCount(), 2);
    EXPECT_EQ(s.GetMinX(), 1);
    EXPECT_EQ(s.GetMaxX(), 3);
    EXPECT_EQ(s.GetMaxZ(), 4);
    EXPECT_EQ(s.GetSmallestStepX(), 1);
}

TEST(ChartData, GetPointIsOneBasedAndMakesTheFirst) {
    cf_DataSet s;
    EXPECT_EQ(s.GetPoint(1)->GetX(), 0);
    EXPECT_EQ(s.GetPointCount(), 1);
    s.Clear();
    s.AddPoint(1, 1, 1);
    s.AddPoint(2, 2, 2);
    EXPECT_EQ(s.GetPoint(4)->GetX(), 2);
    EXPECT_EQ(s.GetPoint(0)->GetX(), 1);
    EXPECT_EQ(s.GetStyled(), 1);  // cleared sets keep their look
}

TEST(ChartData, LabelsOwnedAndBorrowed) {
    cf_DataPoint a;
    a.SetLabel(u"owned");
    cf_DataPoint copy(a);
    copy.GetLabel()->Clear();
    EXPECT_EQ(LabelOf(&a), u"owned");

    auto shared = std::make_shared<cf_String>(u"shared");
    cf_DataPoint b;
    b.SetLabelRef(shared);
    cf_DataPoint borrowed(b);
    EXPECT_EQ(borrowed.GetLabel(), shared);
    b.SetLabelRef(nullptr);
    EXPECT_EQ(b.GetLabel(), shared);

    cf_DataPoint n;
    n.SetLabel(std::numeric_limits<double>::max(), u"%f");
    EXPECT_EQ(n.GetLabel()->GetLength(), 49);  // cut to its 50-character buffer
    cf_DataPoint none;
    none.SetLabel(static_cast<const char16_t*>(nullptr));
    EXPECT_TRUE(none.HasLabel());
}

TEST(ChartData, PaletteAndPenStylesWrap) {
    cf_ChartData d(nullptr, 1);
    EXPECT_EQ(d.GetPaletteColor(17), bf_Color(255, 0, 0));
    EXPECT_EQ(d.GetPaletteColor(16), bf_Color(192, 220, 192));
    EXPECT_EQ(d.GetPaletteColor(0), kChartBlack);
    d.SetPaletteColor(18, bf_Color(1, 2, 3));
    EXPECT_EQ(d.GetPaletteColor(2), bf_Color(1, 2, 3));
    EXPECT_EQ(d.GetPenStyle(4), 0);
    EXPECT_EQ(d.GetPenStyle(3), 2);
    EXPECT_EQ(d.GetPenStyle(-1), 0);
}

TEST(ChartData, SeriesBeyondTheEndAreMade) {
    cf_ChartData d(nullptr, 1);
    EXPECT_EQ(d.GetSeriesCount(), 1);
    EXPECT_EQ(d.GetCurrentSeriesIndex(), 1);
    cf_DataSet* s5 = d.GetSeries(5);
    EXPECT_EQ(d.GetSeriesCount(), 5);
    EXPECT_EQ(d.GetHighestSeries(), 5);
    EXPECT_EQ(d.GetLowestSeries(), 1);
    EXPECT_EQ(d.GetCurrentSeriesIndex(), 5);
    EXPECT_EQ(s5->GetDrawStyle()->GetFillColor(), bf_Color(255, 0, 255));
    d.GetSeries(3);
    EXPECT_EQ(d.GetSeriesCount(), 5);
    EXPECT_EQ(d.GetSeries(0), d.GetSeries(1));

    d.ClearSeries();
    EXPECT_EQ(d.GetSeriesCount(), 1);
    EXPECT_EQ(d.GetHighestSeries(), 1);
    EXPECT_EQ(d.GetLowestSeries(), 1);
    EXPECT_EQ(d.GetCurrentSeriesIndex(), 1);
    EXPECT_EQ(d.GetDomainSet()->GetText().View(), u"Domain");
    EXPECT_EQ(d.IsChanged(), 1);

    // A huge index is held to the list's limit instead of asking for more than memory holds.
    d.GetSeries(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(d.GetSeriesCount(), cf_ChartData::kMaxListIndex);
}

TEST(ChartData, SeriesMarkerDefaults) {
    cf_ChartData d(nullptr, 1);
    d.SetSeriesMarkers(1, 0, 0);
    EXPECT_EQ(d.GetSeries(1)->GetDrawStyle()->GetMarkersInDraw(), 0);  // styled before
    EXPECT_EQ(d.GetSeries(2)->GetDrawStyle()->GetMarkersInDraw(), 1);
    d.SetSeriesMarkers(0, 1, 1);
    EXPECT_EQ(d.GetSeries(1)->GetDrawStyle()->GetMarkersInDrawAlt(), 1);
    EXPECT_EQ(d.GetSeriesMarkerDefault(3), 1);
    EXPECT_EQ(d.GetSeriesMarkerDefault(1), 0);
}

TEST(ChartData, LegendEntriesAreMadeAndStyledWhenAskedFor) {
    cf_ChartData d(nullptr, 1);
    d.SetPenWidth(3);
    cf_DataSet* third = d.GetLegendText(3);
    EXPECT_EQ(d.GetLegendCount(), 3);
    EXPECT_EQ(third->GetDrawStyle()->GetFillColor(), bf_Color(0, 0, 255));
    EXPECT_EQ(third->GetDrawStyle()->GetLineWidth(), 3);
    EXPECT_EQ(third->GetText().View(), u"Un-assigned Legend!");
    EXPECT_EQ(d.GetLegendText(2)->GetDrawStyle()->GetFillColor(), bf_Color(0, 255, 0));

    cf_DataSet* added = d.AddLegendText(u"Flow", 80, 10, 0);
    EXPECT_EQ(d.GetLegendCount(), 4);
    EXPECT_EQ(added->GetDrawStyle()->GetFillColor(), bf_Color(255, 255, 0));
    EXPECT_EQ(added->GetTextStyle()->m_textColor, bf_Color(255, 255, 0));
    EXPECT_EQ(added->GetTextStyle()->m_placeRight, 1);
    EXPECT_EQ(added->GetPointCount(), 3);
    d.ClearLegend();
    EXPECT_EQ(d.GetLegendCount(), 0);
}

TEST(ChartData, TitlesAndAxisSetsOnFirstUse) {
    cf_ChartData d(nullptr, 1);
    cf_DataSet* title = d.SetTitle(u"Plant", 1, 50, 95, 0);
    EXPECT_EQ(title->GetText().View(), u"Plant");
    EXPECT_EQ(title->GetPointCount(), 3);
    EXPECT_EQ(title->GetDrawStyle()->GetFillColor(), kChartBlack);
    EXPECT_EQ(d.GetTitle(7), title);
    EXPECT_NE(d.GetTitle(2), title);

    struct Case {
        int32_t axis;
        int32_t left, right, above, below, angle;
    };
    const Case titles[] = {{1, 1, 0, 1, 0, 0}, {2, 0, 1, 0, 1, 0}, {3, 0, 1, 0, 1, -90}, {4, 1, 0, 1, 0, 90}};
    for (const Case& c : titles) {
        const cf_TextStyle* t = d.GetAxisTitle(c.axis)->GetTextStyle();
        EXPECT_EQ(t->m_placeLeft, c.left) << c.axis;
        EXPECT_EQ(t->m_placeRight, c.right) << c.axis;
        EXPECT_EQ(t->m_placeAbove, c.above) << c.axis;
        EXPECT_EQ(t->m_placeBelow, c.below) << c.axis;
        EXPECT_EQ(t->m_escapement, c.angle * 10) << c.axis;
    }
    EXPECT_EQ(d.GetAxisStyle(3)->GetTextStyle()->m_placeRight, 1);
    EXPECT_EQ(d.GetAxisStyle(9), d.GetAxisStyle(2));  // other indexes are X1
    d.ClearTitles();
    EXPECT_EQ(d.GetTitle(1)->GetPointCount(), 0);
}

TEST(ChartData, StackedRangeSumsEachPosition) {
    cf_ChartData d(nullptr, 1);
    for (double v : {1.0, 2.0, -3.0}) d.AddValue(v, nullptr, nullptr);
    d.GetSeries(2);
    for (double v : {4.0, -1.0, 5.0}) d.AddValue(v, nullptr, nullptr);
    EXPECT_EQ(d.GetStackedMax(), 5);
    EXPECT_EQ(d.GetStackedMin(), -3);
    EXPECT_EQ(d.GetStackedSpan(), 8);
    EXPECT_EQ(d.GetCurrentSeriesIndex(), 2);
    d.SetUpperMargin(0.5);
    d.SetRoundMaxUp(1);
    EXPECT_EQ(d.GetStackedMax(), 6);
}

TEST(ChartData, UpdateDrivesTheEngineInOrder) {
    cf_ChartData d(nullptr, 1);
    RecordingEngine engine;
    EXPECT_EQ(d.SetEngine(nullptr), 0);
    EXPECT_EQ(d.SetEngine(&engine), 1);
    d.Update(0, 0, 0, 0, 0);
    EXPECT_EQ(engine.log, "");
    d.Update(0, 0, 1, 0, 1);
    EXPECT_EQ(engine.log, "TP");
    engine.log.clear();
    d.AddValue(3, nullptr, nullptr);
    d.Update(0, 0, 0, 0, 0);
    EXPECT_EQ(engine.log, "BRTJP");
    EXPECT_EQ(d.IsChanged(), 0);
}
