// The plotter's model: a new graph's state, selecting, inserting and deleting groups and pens with
// their events, pen colours from the default list, trimming and out-of-screen deletion, copies
// between graphs, the bounded point buffer, and the point list's knowledge of its X order.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "graphs_test_support.h"

namespace {

using graphs_test::Graph;

TEST(GraphModel, ANewGraphHasOneSelectedGroupWithoutPens) {
    Graph<CNPTrendGraph> g;
    ASSERT_EQ(graphs::CountOf(g.graph->GetGroups()), 1);
    EXPECT_EQ(g.graph->GetGroups().GetAt(0)->groupTitle.ToUtf8(), "Group01");
    EXPECT_EQ(g.graph->GetSelectedGroupNo(), 1);
    EXPECT_EQ(g.graph->GetSelectedPenNo(), 0);
    EXPECT_EQ(g.graph->GetXMin(), 0.0);
    EXPECT_EQ(g.graph->GetXMax(), 0.0);
    // CreationTime is the fixed clock's local time.
    EXPECT_EQ(g.graph->GetCreationTime().hour, 10);
    EXPECT_EQ(g.graph->GetCreationTime().day, 1);
}

TEST(GraphModel, SelectingAGroupEmptiesTheShownDataAndAnnouncesIt) {
    Graph<CNPPlotGraph> g;
    g.AddPen(u"#FF0000");
    g.Feed(1, {1, 2, 3}, {4, 5, 6});
    EXPECT_EQ(g.Call(u"GetDataCount", {CNValue(1.0)}), "3");
    g.Events("");
    // The same group again still empties its pens.
    g.graph->SelectGroup(1, 1);
    EXPECT_EQ(g.graph->GetPen(1)->data.size(), 0u);
    EXPECT_EQ(g.Events("OnSelected"),
              (std::vector<std::string>{"G.OnSelectedGroupChanged(1)", "G.OnSelectedPenChanged(0)"}));
    g.graph->SelectGroup(0, 1);
    EXPECT_EQ(g.graph->GetSelectedGroup(), nullptr);
    EXPECT_EQ(g.Events("OnSelected").size(), 2u);
    // Numbers past the end, and negative ones, change nothing and fire nothing.
    g.graph->SelectGroup(5, 1);
    g.graph->SelectGroup(-1, 1);
    EXPECT_EQ(g.graph->GetSelectedGroupNo(), 0);
    EXPECT_TRUE(g.Events("OnSelected").empty());
}

TEST(GraphModel, StartupSpanMovesTheRightEndOnlyWhenAsked) {
    Graph<CNPPlotGraph> g;
    g.graph->AddGroup()->startupXSpan = 60;
    g.graph->SetXRange(10, 0);
    g.graph->SelectGroup(2, 0);
    EXPECT_EQ(g.graph->GetXMax(), 10.0);
    g.graph->SelectGroup(2, 1);
    EXPECT_EQ(g.graph->GetXMax(), 60.0);
    EXPECT_EQ(g.graph->GetXMin(), 0.0);
}

TEST(GraphModel, GroupInsertAndDeleteKeepTheSelectionOnItsGroup) {
    Graph<CNPPlotGraph> g;
    CNPPlotter::CPlotGroup* second = g.graph->AddGroup();
    g.graph->SelectGroup(2, 1);
    EXPECT_EQ(g.graph->InsertGroup(3), nullptr);  // it cannot append
    ASSERT_NE(g.graph->InsertGroup(1), nullptr);
    EXPECT_EQ(g.graph->GetSelectedGroup(), second);
    EXPECT_EQ(g.graph->GetSelectedGroupNo(), 2);  // the number stays as it was selected
    EXPECT_EQ(g.graph->DeleteGroup(1), 1);
    EXPECT_EQ(g.graph->GetSelectedGroup(), second);
    EXPECT_EQ(g.graph->GetSelectedGroupNo(), 2);
    g.Events("");
    EXPECT_EQ(g.graph->DeleteGroup(2), 1);
    EXPECT_EQ(g.graph->GetSelectedGroup(), nullptr);
    EXPECT_EQ(g.Events("OnSelectedGroup"), (std::vector<std::string>{"G.OnSelectedGroupChanged(0)"}));
    EXPECT_EQ(g.graph->DeleteGroup(7), 0);
}

// Inserting or deleting another pen keeps the selected pen object and its number as they are.
TEST(GraphModel, PenInsertAndDeleteKeepTheSelectedPenAndItsNumber) {
    Graph<CNPPlotGraph> g;
    for (auto colour : {u"#FF0000", u"#00FF00", u"#0000FF"}) g.AddPen(colour);
    g.graph->SelectPen(2);
    CNPPlotter::CPlotPen* selected = g.graph->GetPen(2);
    ASSERT_EQ(g.graph->InsertPen(1, u"New", u"", u"", u"", u"", 0, 0, 0, 0), 1);
    EXPECT_EQ(g.Call(u"GetSelectedPen", {}), "2");
    EXPECT_EQ(g.graph->GetSelectedPen(), selected);
    ASSERT_EQ(g.graph->DeletePen(4), 1);
    EXPECT_EQ(g.Call(u"GetSelectedPen", {}), "2");
    EXPECT_EQ(g.graph->GetSelectedPen(), selected);
}

TEST(GraphModel, PensArePaddedInsertedAndDeleted) {
    Graph<CNPPlotGraph> g;
    g.AddPen(u"#FF0000");
    g.AddPen(u"#00FF00");
    EXPECT_EQ(g.graph->AddPen(5, u"Five", u"", u"#0000FF", u"", u"", 0, 1, 0, 100), 1);
    ASSERT_EQ(graphs::CountOf(g.graph->GetSelectedGroup()->pens), 5);
    EXPECT_EQ(g.graph->GetPen(3)->title.ToUtf8(), "");
    EXPECT_EQ(g.graph->GetPen(5)->title.ToUtf8(), "Five");
    EXPECT_EQ(g.graph->InsertPen(0, u"", u"", u"", u"", u"", 0, 0, 0, 0), 0);
    EXPECT_EQ(g.graph->InsertPen(99, u"Last", u"", u"", u"", u"", 0, 0, 0, 0), 1);
    EXPECT_EQ(g.graph->GetPen(6)->title.ToUtf8(), "Last");
    g.graph->SelectPen(2);
    g.Events("");
    EXPECT_EQ(g.graph->DeletePen(2), 1);
    EXPECT_EQ(g.Events("OnSelectedPen"), (std::vector<std::string>{"G.OnSelectedPenChanged(0)"}));
    EXPECT_EQ(g.graph->DeletePen(0), 0);
    g.graph->SelectPen(-1);  // refused: compared unsigned
    EXPECT_TRUE(g.Events("OnSelectedPen").empty());
}

TEST(GraphModel, PenColourTexts) {
    Graph<CNPPlotGraph> g;
    g.graph->AddPen(9, u"", u"", u"#102030", u"", u"", 0, 0, 0, 0);
    CNPPlotter::CPlotPen& pen = *g.graph->GetPen(9);
    struct Case {
        std::u16string_view text;
        const char* expected;
    } cases[] = {
        {u"default", "#00FF00"},  // pen 9 of eight defaults takes the first
        {u"", "#00FF00"},         // empty changes nothing
        {u"#ABCDEF", "#ABCDEF"},  // fixed, no link
        {u"@ValueColor", "@ValueColor"},
    };
    for (const Case& c : cases) {
        g.graph->SetPenColor(pen, 9, c.text);
        EXPECT_EQ(pen.color.GetText().ToUtf8(), c.expected) << platform::String(c.text).ToUtf8();
    }
    // Linking keeps the fixed colour underneath.
    EXPECT_EQ(pen.color.GetFixedColor(), 0x00EFCDABu);
    // An emptied default list leaves the colour as it is.
    CNValue empty;
    empty.SetArraySize(0);
    g.Call(u"SetPenDefaultColor", {empty});
    g.graph->SetPenColor(pen, 9, u"default");
    EXPECT_EQ(pen.color.GetText().ToUtf8(), "@ValueColor");
}

TEST(GraphModel, TrimmingKeepsTheNamedEnd) {
    struct Case {
        double count;
        std::vector<double> kept;
    } cases[] = {{3, {7, 8, 9}}, {-3, {0, 1, 2}}, {0, {}}, {20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}, {2.9, {8, 9}}};
    for (const Case& c : cases) {
        CNPPlotter::CPlotPen pen;
        for (int i = 0; i < 10; ++i) pen.data.push_back({double(i), 0});
        CNPPlotter::TrimPointList(pen, c.count);
        std::vector<double> xs;
        for (const auto& p : pen.data) xs.push_back(p.x);
        EXPECT_EQ(xs, c.kept) << c.count;
    }
}

TEST(GraphModel, OutOfScreenDeletionKeepsTheEnds) {
    Graph<CNPPlotGraph> g;
    g.AddPen(u"#FF0000");
    g.Feed(1, {9.5, 10, 15, 20, 20.5}, {1, 1, 1, 1, 1});
    g.graph->SetXRange(20, 10);
    g.graph->AutoDeleteOutOfScreen();
    std::vector<double> xs;
    for (const auto& p : g.graph->GetPen(1)->data) xs.push_back(p.x);
    EXPECT_EQ(xs, (std::vector<double>{10, 15, 20}));
    // A reversed range holds no point; NONE keeps them all.
    g.graph->SetXRange(10, 20);
    g.graph->AutoDeletePenOutOfScreen(0);
    EXPECT_TRUE(g.graph->GetPen(1)->data.empty());
    g.Set(u"AutoDeleteMode", u"NONE");
    g.Feed(1, {1, 2}, {1, 1});
    g.graph->AutoDeleteOutOfScreen();
    EXPECT_EQ(g.graph->GetPen(1)->data.size(), 2u);
}

TEST(GraphModel, CopiesBringGroupsOnlyBetweenGraphsOfOneClass) {
    Graph<CNPPlotGraph> a;
    a.AddPen(u"#FF0000");
    a.Call(u"AddPenLine", {CNValue(1.0), CNValue(42.0)});
    a.Feed(1, {1}, {2});
    a.Set(u"SpaceX", 5.0);
    Graph<CNPPlotGraph> b;
    ASSERT_TRUE(b.graph->CopyFrom(a.graph));
    ASSERT_EQ(graphs::CountOf(b.graph->GetGroups()), 1);
    const CNPPlotter::CPlotPen* pen = b.graph->GetGroups().GetAt(0)->pens.GetAt(0);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->color.GetText().ToUtf8(), "#FF0000");
    EXPECT_EQ(graphs::CountOf(pen->plotLines), 1);
    EXPECT_TRUE(pen->data.empty());
    EXPECT_EQ(b.graph->GetSelectedGroup(), nullptr);
    EXPECT_EQ(b.Get(u"SpaceX"), "5");
    Graph<CNPTrendGraph> t;
    t.graph->CopyFrom(a.graph);
    EXPECT_EQ(graphs::CountOf(t.graph->GetSelectedGroup()->pens), 0);
    EXPECT_EQ(t.Get(u"SpaceX"), "5");
}

TEST(GraphModel, APenWithoutALimitStillDropsItsOldestPointsAtTheCapacity) {
    Graph<CNPPlotGraph> g;
    const uint32_t previous = CNPPlotter::SetDefaultPointCapacity(4);
    g.AddPen(u"#FF0000");
    g.Feed(1, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6});
    std::vector<double> xs;
    for (const auto& p : g.graph->GetPen(1)->data) xs.push_back(p.x);
    EXPECT_EQ(xs, (std::vector<double>{3, 4, 5, 6}));
    CNPPlotter::SetDefaultPointCapacity(previous);
}

TEST(GraphModel, ThePointListKnowsWhetherItsXValuesAreInOrder) {
    const double nan = std::nan("");
    using graphs::PenPoints;
    struct Case {
        const char* name;
        std::vector<double> xs;
        std::function<void(PenPoints&)> change;
        bool ordered;
    } cases[] = {
        {"rising with repeats", {1, 2, 2, 3}, [](PenPoints&) {}, true},
        {"one fall", {1, 3, 2}, [](PenPoints&) {}, false},
        {"the fall popped off", {1, 3, 2}, [](PenPoints& p) { p.pop_back(); }, true},
        {"the fall dropped from the front", {3, 1, 2}, [](PenPoints& p) { p.DropFront(1); }, true},
        {"the fall dropped from the back", {1, 2, 0}, [](PenPoints& p) { p.DropBack(1); }, true},
        {"a fall left behind the front drop", {1, 2, 5, 4}, [](PenPoints& p) { p.DropFront(2); }, false},
        {"a fall left before the back drop", {5, 4, 6, 7}, [](PenPoints& p) { p.DropBack(2); }, false},
        {"more dropped than held", {3, 1}, [](PenPoints& p) { p.DropFront(9); }, true},
        {"NaN first", {nan, 1}, [](PenPoints&) {}, false},
        {"NaN last", {1, nan}, [](PenPoints&) {}, false},
        {"NaN dropped", {nan, 1, 2}, [](PenPoints& p) { p.DropFront(1); }, true},
        {"the fall erased",
         {1, 9, 2, 3},
         [](PenPoints& p) { p.EraseIf([](const SXYPair& q) { return q.x == 9; }); },
         true},
        {"a fall that erasing keeps",
         {1, 2, 0.5},
         [](PenPoints& p) { p.EraseIf([](const SXYPair& q) { return q.x == 2; }); },
         false},
        {"cleared", {3, 2, 1}, [](PenPoints& p) { p.clear(); }, true},
        {"a fall pushed after clearing",
         {3, 2},
         [](PenPoints& p) {
             p.clear();
             p.push_back({2, 0});
             p.push_back({1, 0});
         },
         false},
    };
    for (const Case& c : cases) {
        PenPoints points;
        for (double x : c.xs) points.push_back({x, 0});
        c.change(points);
        EXPECT_EQ(points.IsOrdered(), c.ordered) << c.name;
    }
    // A copy keeps the knowledge, and trimming a pen goes through the same drops.
    CPlotPen pen;
    for (double x : {1.0, 5.0, 2.0, 3.0}) pen.data.push_back({x, 0});
    const CPlotPen copy = pen;
    EXPECT_FALSE(copy.data.IsOrdered());
    CNPPlotter::TrimPointList(pen, 2);
    EXPECT_TRUE(pen.data.IsOrdered());
    EXPECT_EQ(pen.data.size(), 2u);
}

}  // namespace
