// The graphs' script methods and the trend graph's time axis: groups and pens built by script,
// the three data forms and the data input rules (lack values, types, limits, gap points), argument
// counts that are not handled, the X range, and times as X values and label texts.
#include <gtest/gtest.h>

#include <cmath>

#include "graphs_test_support.h"
#include "util/global.h"

namespace {

using graphs_test::Graph;
using graphs_test::Numbers;

std::vector<double> Ys(const CNPPlotter::CPlotPen& pen) {
    std::vector<double> out;
    for (const auto& p : pen.data) out.push_back(p.y);
    return out;
}

TEST(GraphMethods, GroupsAndPensBuiltByScript) {
    Graph<CNPPlotGraph> g;
    EXPECT_EQ(g.Call(u"AddGroup", {}), "");
    EXPECT_EQ(g.Call(u"GetGroupCount", {}), "2");
    EXPECT_EQ(g.Call(u"InsertGroup", {CNValue(3.0)}), "F");  // it cannot append
    EXPECT_EQ(g.Call(u"InsertGroup", {}), "<unhandled>");
    EXPECT_EQ(g.Call(u"SelectGroup", {CNValue(2.0)}), "");
    EXPECT_EQ(g.Call(u"GetSelectedGroup", {}), "2");
    g.AddPen(u"#FF0000");
    EXPECT_EQ(g.Call(u"InsertPen", {CNValue(0.0), CNValue(u"First"), CNValue(u""), CNValue(u"default"), CNValue(u""),
                                    CNValue(u""), CNValue(0.0), CNValue(1.0), CNValue(0.0), CNValue(100.0)}),
              "");
    EXPECT_EQ(g.graph->GetPen(1)->title.ToUtf8(), "First");
    EXPECT_EQ(g.Call(u"GetPenCount", {}), "2");
    EXPECT_EQ(g.Call(u"GetPenTotalCount", {}), "2");
    EXPECT_EQ(g.Call(u"SetPenPlotSize", {CNValue(1.0)}), "");
    CNValue no(1.0), line, point, lackLine, lackPoint, bar;
    EXPECT_EQ(g.Call(u"GetPenPlotSize", {&no, &line, &point, &lackLine, &lackPoint, &bar}), "");
    EXPECT_EQ(line.GetText(0).ToUtf8() + point.GetText(0).ToUtf8() + lackLine.GetText(0).ToUtf8() +
                  lackPoint.GetText(0).ToUtf8() + bar.GetText(0).ToUtf8(),
              "10100");
    EXPECT_EQ(g.Call(u"SetPenVisible", {CNValue(7.0), CNValue(true)}), "F");
    EXPECT_EQ(g.Call(u"SelectPen", {CNValue(1.0), CNValue(2.0)}), "<unhandled>");
    EXPECT_EQ(g.Call(u"NoSuchMethod", {}), "<unhandled>");
}

TEST(GraphMethods, TheThreeDataFormsAndTheirShapeTests) {
    Graph<CNPPlotGraph> g;
    g.AddPen(u"#FF0000");
    CNValue no(1.0);
    // Two arguments: a 2 x n table, X values in row 0.
    CNValue table;
    const uint32_t sizes[] = {2, 3};
    table.SetDimensions(2, sizes);
    for (uint32_t i = 0; i < 3; ++i) {
        table.SetNumberAt(i, i);
        table.SetNumberAt(10.0 * i, 3 + i);
    }
    EXPECT_EQ(g.Call(u"AddPenData", {&no, &table}), "");
    EXPECT_EQ(Ys(*g.graph->GetPen(1)), (std::vector<double>{0, 10, 20}));
    // Three arguments of unequal length add nothing.
    CNValue xs = Numbers({1, 2, 3}), ys = Numbers({1, 2, 3, 4});
    EXPECT_EQ(g.Call(u"AddData", {&no, &xs, &ys}), "F");
    EXPECT_EQ(g.Call(u"GetDataCount", {CNValue(1.0)}), "3");
    // Five arguments: rows of two tables; SetPenData replaces.
    CNValue xRow(0.0), yRow(1.0);
    EXPECT_EQ(g.Call(u"SetPenData", {&no, &table, &xRow, &table, &yRow}), "");
    EXPECT_EQ(g.Call(u"GetDataCount", {CNValue(1.0)}), "3");
    // A pen that does not exist.
    CNValue nine(9.0);
    EXPECT_EQ(g.Call(u"AddPenData", {&nine, &table}), "F");
    EXPECT_EQ(g.Call(u"GetDataCount", {CNValue(9.0)}), "-1");
}

TEST(GraphMethods, DataInputRules) {
    struct Case {
        const char* label;
        std::u16string_view dataType;
        std::u16string_view lackType;
        std::u16string_view lackValue;
        std::u16string_view outOfRange;
        std::vector<double> in;
        std::vector<double> stored;  // HUGE_VAL for lack
    } cases[] = {
        {"boolean", u"boolean", u"NULL", u"", u"ALL", {0, 0.2, -3}, {0, 1, 1}},
        {"enumeration rounds halves up", u"enumeration", u"NULL", u"", u"ALL", {2.4, 2.5}, {2, 3}},
        {"NUM lack", u"analog", u"NUM", u"-9999", u"ALL", {1, -9999, 2}, {1, HUGE_VAL, 2}},
        {"NONE keeps -9999", u"analog", u"NONE", u"-9999", u"ALL", {-9999}, {-9999}},
        {"DELETEDATA drops", u"analog", u"NULL", u"", u"DELETEDATA", {-1, 50, 101}, {50}},
        {"FLATMAXMINDATA clamps", u"analog", u"NULL", u"", u"FLATMAXMINDATA", {-1, 101}, {0, 100}},
        {"booleans are never range-checked", u"boolean", u"NULL", u"", u"DELETEDATA", {5}, {1}},
    };
    for (const Case& c : cases) {
        Graph<CNPPlotGraph> g;
        g.AddPen(u"#FF0000", 0, 100, c.dataType);
        g.Set(u"ValueForLackType", c.lackType);
        g.Set(u"ValueForLack", c.lackValue);
        g.Set(u"PlotOutOfRange", c.outOfRange);
        CNValue no(1.0), xs, ys;
        xs.SetArraySize(static_cast<uint32_t>(c.in.size()));
        ys.SetArraySize(static_cast<uint32_t>(c.in.size()));
        for (uint32_t i = 0; i < c.in.size(); ++i) {
            xs.SetNumberAt(i, i);
            ys.SetNumberAt(c.in[i], i);
        }
        ASSERT_EQ(g.Call(u"AddPenData", {&no, &xs, &ys}), "") << c.label;
        EXPECT_EQ(Ys(*g.graph->GetPen(1)), c.stored) << c.label;
    }
}

TEST(GraphMethods, MaxPointsKeepsTheNewestAndCountsSumThePens) {
    Graph<CNPPlotGraph> g;
    g.AddPen(u"#FF0000");
    g.AddPen(u"#00FF00");
    EXPECT_EQ(g.Call(u"SetPenMaxPoints", {CNValue(1.0), CNValue(100.0)}), "");
    CNValue no(1.0), xs, ys;
    xs.SetArraySize(150);
    ys.SetArraySize(150);
    for (uint32_t i = 0; i < 150; ++i) {
        xs.SetNumberAt(i, i);
        ys.SetNumberAt(i, i);
    }
    g.Call(u"SetPenData", {&no, &xs, &ys});
    ASSERT_EQ(g.graph->GetPen(1)->data.size(), 100u);
    EXPECT_EQ(g.graph->GetPen(1)->data.front().x, 50.0);
    g.Feed(2, {1, 2, 3}, {1, 2, 3});
    EXPECT_EQ(g.Call(u"GetDataCount", {CNValue(0.0)}), "103");
    EXPECT_EQ(g.Call(u"ClearData", {CNValue(0.0), CNValue(2.0)}), "");
    EXPECT_EQ(g.Call(u"GetDataCount", {CNValue(0.0)}), "4");
}

TEST(GraphMethods, PlotRangeVariablesAreWrittenOnlyWhenTheyHoldAValue) {
    Graph<CNPPlotGraph> g;
    EXPECT_EQ(g.Call(u"SetXRange", {CNValue(5.0), CNValue(15.0)}), "");
    CNValue left, right;
    g.Call(u"GetXRange", {&left, &right});
    EXPECT_TRUE(left.IsEmpty());
    CNValue l(0.0), r(0.0);
    g.Call(u"GetPlotRangeX", {&l, &r});
    EXPECT_EQ(l.GetNumber(0), 5.0);
    EXPECT_EQ(r.GetNumber(0), 15.0);
}

TEST(GraphTime, XValuesAreSecondsAfterCreation) {
    Graph<CNPTrendGraph> g;
    struct Case {
        double x;
        int hour, minute, second, ms;
    } cases[] = {{90.25, 10, 1, 30, 250}, {-1.5, 9, 59, 58, 500}, {3600, 11, 0, 0, 0}};
    for (const Case& c : cases) {
        platform::OleDate t;
        int32_t ms = -1;
        ASSERT_TRUE(g.graph->XToTime(c.x, t, ms)) << c.x;
        EXPECT_EQ(t.GetHour(), c.hour) << c.x;
        EXPECT_EQ(t.GetMinute(), c.minute) << c.x;
        EXPECT_EQ(t.GetSecond(), c.second) << c.x;
        EXPECT_EQ(ms, c.ms) << c.x;
    }
    platform::OleDate t;
    int32_t ms = 0;
    EXPECT_FALSE(g.graph->XToTime(1e12 * 86400, t, ms));  // beyond what a date holds
    platform::SystemTime later = g.graph->GetCreationTime();
    later.hour = 11;
    g.graph->SetTimeRange(later, g.graph->GetCreationTime());
    EXPECT_EQ(g.graph->GetXMax(), 3600.0);
    EXPECT_EQ(g.graph->GetXMin(), 0.0);
}

// A time range is whole seconds: the milliseconds of both times are dropped, not rounded.
TEST(GraphTime, TimeRangeDropsTheMilliseconds) {
    Graph<CNPTrendGraph> g;
    const uint64_t now = graphs_test::FixedNowUtc().ticks, tick = platform::kFileTimeTicksPerSecond;
    CNValue start, end;
    start.SetTime(now + tick * 6 / 10);
    end.SetTime(now + 20 * tick + tick * 6 / 10);
    EXPECT_EQ(g.Call(u"SetTimeRangeX", {&start, &end}), "");
    EXPECT_EQ(g.graph->GetXMin(), 0.0);
    EXPECT_EQ(g.graph->GetXMax(), 20.0);
    // Data times keep theirs.
    g.AddPen(u"#FF0000");
    CNValue no(1.0), xs, ys = Numbers({5});
    xs.SetArraySize(1);
    xs.SetTimeAt(now + tick * 25 / 10, 0);
    EXPECT_EQ(g.Call(u"AddPenData", {&no, &xs, &ys}), "");
    ASSERT_FALSE(g.graph->GetPen(1)->data.empty());
    EXPECT_DOUBLE_EQ(g.graph->GetPen(1)->data.back().x, 2.5);
}

TEST(GraphTime, LabelTexts) {
    Graph<CNPTrendGraph> g;
    struct Case {
        std::u16string_view format;
        const char* text;
    } cases[] = {{u"%H:%M:%S.000", "10:01:30.250"}, {u"%H:%M:%S", "10:01:30"}, {u"%Q", ""}};
    for (const Case& c : cases) {
        g.Set(u"FormatTime", c.format);
        g.Set(u"FormatDate", u"%Y/%m/%d");
        platform::String date, time;
        g.graph->FormatProbeTime(90.25, date, time);
        EXPECT_EQ(date.ToUtf8(), "2024/03/01");
        EXPECT_EQ(time.ToUtf8(), c.text);
    }
    // An invalid time shows the format texts themselves.
    platform::String date, time;
    g.graph->FormatProbeTime(1e12 * 86400, date, time);
    EXPECT_EQ(date.ToUtf8(), "%Y/%m/%d");
}

TEST(GraphTime, TimedDataGetsGapPointsAndAnnouncesTheLastValue) {
    Graph<CNPTrendGraph> g;
    g.AddPen(u"#FF0000");
    g.Set(u"DiffForLack", 60.0);
    const uint64_t created =
        CQGlobal::OleDateTimeToUtcFileTime(platform::OleDate::FromSystemTime(g.graph->GetCreationTime()), 0);
    CNValue no(1.0), xs, ys = Numbers({1, 2});
    xs.SetArraySize(2);
    xs.SetTimeAt(created + 10 * platform::kFileTimeTicksPerSecond, 0);
    xs.SetTimeAt(created + 130 * platform::kFileTimeTicksPerSecond, 1);
    g.Events("");
    ASSERT_EQ(g.Call(u"AddPenData", {&no, &xs, &ys}), "");
    const auto& data = g.graph->GetPen(1)->data;
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(data[0].x, 10.0);
    EXPECT_EQ(data[1].x, 70.0);
    EXPECT_TRUE(graphs::IsLack(data[1].y));
    EXPECT_EQ(data[2].x, 130.0);
    const std::vector<std::string> events = g.Events("OnPlotValueChanged");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].rfind("G.OnPlotValueChanged(1,T,", 0), 0u);
    // A plot graph has no such event.
    Graph<CNPPlotGraph> p;
    p.AddPen(u"#FF0000");
    p.Feed(1, {1}, {1});
    EXPECT_TRUE(p.Events("OnPlotValueChanged").empty());
}

}  // namespace
