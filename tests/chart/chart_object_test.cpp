// The "Chart" object: its table and defaults, properties by name before and after attaching,
// what a drawing pushes into the engine, the script methods and the design-mode sample data.
#include <gtest/gtest.h>

#include <string>

#include "chart/cf_3d_grid_tick_series.h"
#include "chart/cf_chart_data.h"
#include "chart/cf_chart_view.h"
#include "chart/cf_draw_style.h"
#include "chart/cf_eng_flat.h"
#include "chart/chart_object.h"
#include "chart_test_support.h"
#include "objects/objects_test_support.h"
#include "objects/property_types.h"
#include "util/global.h"

namespace {

CNValue Text(const char16_t* t) {
    CNValue v;
    v.SetString(t);
    return v;
}

CNValue Number(double x) {
    CNValue v;
    v.SetNumber(x);
    return v;
}

CNValue List(std::initializer_list<double> xs) {
    CNValue v;
    const uint32_t n = static_cast<uint32_t>(xs.size());
    v.SetDimensions(1, &n);
    uint32_t i = 0;
    for (double x : xs) v.SetNumberAt(x, i++);
    return v;
}

CNValue Texts(std::initializer_list<const char16_t*> ts) {
    CNValue v;
    const uint32_t n = static_cast<uint32_t>(ts.size());
    v.SetDimensions(1, &n);
    uint32_t i = 0;
    for (const char16_t* t : ts) v.SetStringAt(t, i++);
    return v;
}

CNValue Table(uint32_t rows, uint32_t columns, std::initializer_list<double> xs) {
    CNValue v;
    const uint32_t sizes[] = {rows, columns};
    v.SetDimensions(2, sizes);
    uint32_t i = 0;
    for (double x : xs) v.SetNumberAt(x, i++);
    return v;
}

struct Fixture {
    explicit Fixture(bool design = false, std::initializer_list<std::pair<const char16_t*, CNValue>> before = {})
        : chart(new CNPChart) {
        view.designMode = design;
        for (const auto& [name, value] : before) chart->SetPropertyByName(name, value);
        chart->AttachToView(nullptr, &view, false);
    }
    ~Fixture() { chart->Release(); }
    std::u16string Get(const char16_t* name, int32_t mode = 0) {
        CNValue v;
        EXPECT_TRUE(chart->GetPropertyByName(mode, name, v)) << platform::String(name).ToUtf8();
        return std::u16string(v.GetText(0).view());
    }
    bool Set(const char16_t* name, const CNValue& value) { return chart->SetPropertyByName(name, value); }
    // Calls with the arguments in call order; answers whether the call was handled.
    bool Call(const char16_t* method, std::vector<CNValue*> args, CNValue& result) {
        CNValue::ArgumentList list;
        for (auto it = args.rbegin(); it != args.rend(); ++it) list.push_back(*it);
        return chart->CallMethod(method, list, result);
    }
    cf_ChartData* Data() { return chart->GetChart().GetChartData(); }
    int32_t Points(int32_t series) { return Data()->GetSeries(series)->GetPointCount(); }
    double Y(int32_t series, int32_t point) { return Data()->GetSeries(series)->GetPoint(point)->GetY(); }
    void DrawOn(chart_test::Canvas& canvas, double zoom = 1.0) {
        chart->Draw(&canvas.dc, {0, 0, canvas.image.GetWidth(), canvas.image.GetHeight()}, zoom, zoom);
    }

    objects_test::FakeView view;
    CNPChart* chart;
};

}  // namespace

TEST(ChartObject, TableAndDefaults) {
    Fixture f;
    ASSERT_EQ(f.chart->GetPropertyTableSize(), 88);
    const CNObject::PROPERTYINFO* rows = f.chart->GetPropertyTable();
    const struct {
        int row;
        const char16_t* name;
    } cases[] = {{0, u"Name"},       {11, u"Border"},      {18, u"Fill"},     {21, u"TextFont"},
                 {23, u"ChartType"}, {34, u"ShowScaleX1"}, {54, u"TickSize"}, {58, u"FillChartColorLeft"},
                 {59, u"Top"},       {87, u"Customize"}};
    for (const auto& c : cases) EXPECT_EQ(std::u16string_view(rows[c.row].name), c.name) << c.row;
    for (int i = 11; i < 59; ++i) EXPECT_EQ(rows[i].saved, 1) << i;  // every chart row is saved

    const std::pair<const char16_t*, const char16_t*> defaults[] = {
        {u"ChartType", u"BAR_COL"},
        {u"ChartIndexType", u"TYPE1"},
        {u"Show3D", u"T"},
        {u"Stretch", u"T"},
        {u"TickCountX1", u"10"},
        {u"TickCountZ2", u"10"},
        {u"TickSize", u"5"},
        {u"ChartPointSize", u"5"},
        {u"ChartFillAlpha", u"1"},
        {u"ScaleX1LabelFormatNumber", u"%g"},
        {u"ScaleZ2LabelFormatNumber", u"%g"},
        {u"ShowChartBar", u"DEFAULT"},
        {u"ChartFillStyle", u"SOLID"},
        {u"FillChartColorBack", u"@FillColor"},
        {u"GridY2Color", u"@BorderColor"},
        {u"ShowScaleX1", u"T"},
        {u"ShowScaleX2", u"F"},
    };
    for (const auto& [name, text] : defaults) {
        EXPECT_EQ(f.Get(name), text) << platform::String(name).ToUtf8();
        EXPECT_EQ(f.Get(name, 1), text) << platform::String(name).ToUtf8();
    }
    EXPECT_EQ(f.chart->GetEngineType(), chart_type::kColumnLinePoint);
}

TEST(ChartObject, PropertiesRoundTripAndChartTypeIsCaseSensitive) {
    Fixture f;
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"FillStyle", u"CROSS"},      {u"ChartFillStyle", u"GRADIENT2"},   {u"ShowChartLine", u"TRUE"},
        {u"GridX1Color", u"#102030"},  {u"TextColor", u"#00FF00"},          {u"ScaleX2LabelFormatNumber", u"%.1f"},
        {u"ChartIndexType", u"type2"}, {u"FillChartColorLeft", u"#ABCDEF"}, {u"ChartPointSize", u"7"},
    };
    for (const auto& [name, text] : cases) {
        EXPECT_TRUE(f.Set(name, Text(text)));
        EXPECT_EQ(f.Get(name), text) << platform::String(name).ToUtf8();
    }
    EXPECT_EQ(f.Get(u"ScaleX1LabelFormatNumber"), u"%g");
    EXPECT_TRUE(f.Set(u"TickCountX1", Number(70000)));
    EXPECT_EQ(f.Get(u"TickCountX1"), u"0");
    // Read only and write only names as they always were.
    EXPECT_FALSE(f.Set(u"ScaleZ1LabelFormatNumber", Text(u"%.2f")));
    EXPECT_TRUE(f.Set(u"ShowGridZ2", Number(1)));
    CNValue v;
    EXPECT_FALSE(f.chart->GetPropertyByName(0, u"ShowGridZ2", v));

    EXPECT_TRUE(f.Set(u"ChartType", Text(u"Line")));
    EXPECT_EQ(f.Get(u"ChartType"), u"Line");
    EXPECT_EQ(f.chart->GetEngineType(), chart_type::kLine);
    EXPECT_EQ(f.chart->GetChart().GetView()->GetChartType(), chart_type::kLine);
    EXPECT_TRUE(f.Set(u"ChartType", Text(u"Dots")));  // unknown: handled, nothing changes
    EXPECT_EQ(f.Get(u"ChartType"), u"Line");
    EXPECT_TRUE(f.Set(u"Show3D", Text(u"F")));
    EXPECT_TRUE(f.Set(u"ChartType", Text(u"STACK")));
    EXPECT_EQ(f.chart->GetChart().GetView()->GetDimension(), 1);  // the type change keeps 2D
    EXPECT_EQ(f.chart->GetChart().GetView()->GetChartType(), chart_type::kStack);
}

TEST(ChartObject, PropertiesSetBeforeAttachingAreApplied) {
    Fixture f(false, {{u"ChartType", Text(u"bar_row")}, {u"Show3D", Text(u"F")}, {u"ChartIndexType", Text(u"TYPE2")}});
    cf_ChartView* view = f.chart->GetChart().GetView();
    EXPECT_EQ(view->GetChartType(), chart_type::kBar);
    EXPECT_EQ(view->GetDimension(), 1);
    EXPECT_EQ(view->GetIndexType(), 2);
    EXPECT_TRUE(f.chart->IsBarRow());
}

TEST(ChartObject, MarkerSizeFollowsTheSmallerZoom) {
    const struct {
        int32_t size;
        double zoom;
        int32_t expected;
    } cases[] = {{5, 0.1, 1}, {5, 0.5, 2}, {5, 2.0, 5}, {0, 0.5, 0}, {0, 2.0, 0}};
    for (const auto& c : cases) EXPECT_EQ(CNPChart::MarkerSizeFor(c.size, c.zoom, 3.0), c.expected) << c.zoom;
}

TEST(ChartObject, DrawingPushesTheShowFlagsAndAxisSettings) {
    const struct {
        const char16_t* type;
        int32_t linesBefore;
        int32_t linesAfter;
    } cases[] = {{u"bar_col", 1, 0}, {u"line", 0, 1}, {u"area", 0, 0}, {u"area", 1, 1}};
    for (const auto& c : cases) {
        Fixture f(false, {{u"Show3D", Text(u"F")}, {u"ChartType", Text(c.type)}});
        f.chart->GetChart().GetEngine()->m_showLines = c.linesBefore;
        chart_test::Canvas canvas(160, 120);
        f.DrawOn(canvas);
        EXPECT_EQ(f.chart->GetChart().GetEngine()->m_showLines, c.linesAfter) << platform::String(c.type).ToUtf8();
    }
    Fixture f(false, {{u"ShowScaleY1", Text(u"F")}, {u"ShowGridX1", Text(u"T")}, {u"TickCountY1", Number(4)}});
    chart_test::Canvas canvas(160, 120);
    f.DrawOn(canvas);
    CChartCtrl& c = f.chart->GetChart();
    EXPECT_EQ(c.GetAxis(4)->GetLabelInterval(), 0);
    EXPECT_EQ(c.GetAxis(4)->GetHideTickMarks(), 1);
    EXPECT_EQ(c.GetAxis(4)->GetDivisions(), 4);
    EXPECT_EQ(c.GetAxis(2)->GetGridInterval(), 1);
    EXPECT_EQ(c.GetAxis(2)->GetLabelInterval(), 1);
    EXPECT_TRUE(c.GetAxis(6)->IsShown());  // every axis line is drawn after a drawing
}

TEST(ChartObject, SetDataAndAddDataFillSeriesByRow) {
    Fixture f;
    CNValue result, table = Table(2, 3, {1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(f.Call(u"SetData", {&table}, result));
    EXPECT_EQ(f.Data()->GetHighestSeries(), 2);
    EXPECT_EQ(f.Points(1), 3);
    EXPECT_EQ(f.Y(2, 3), 6);
    CNValue list = List({7, 8});
    ASSERT_TRUE(f.Call(u"AddData", {&list}, result));
    EXPECT_EQ(f.Y(1, 4), 7);
    EXPECT_EQ(f.Y(2, 4), 8);

    CNValue empty;
    ASSERT_TRUE(f.Call(u"AddData", {&empty}, result));
    EXPECT_EQ(f.Points(1), 4);
    CNValue xs = List({1, 2}), ys = Table(1, 3, {1, 2, 3});
    result.SetBool(1);
    ASSERT_TRUE(f.Call(u"AddData", {&xs, &ys}, result));
    EXPECT_EQ(result.GetBool(0), 0);
    EXPECT_EQ(f.Points(1), 4);
    ASSERT_TRUE(f.Call(u"SetData", {&empty}, result));
    EXPECT_EQ(f.Points(1), 0);

    CNValue x3 = List({10, 20, 30});
    ASSERT_TRUE(f.Call(u"SetData", {&x3, &ys}, result));
    EXPECT_EQ(f.Data()->GetSeries(1)->GetPoint(2)->GetX(), 20);
    EXPECT_FALSE(f.Call(u"SetData", {}, result));  // wrong count: not handled
}

// An x list puts the chart on its x index whatever type it had, with one domain label per x;
// plain values keep the type.
TEST(ChartObject, AnXListKeepsTheXIndexOnEveryIndexType) {
    for (const char16_t* type : {u"TYPE1", u"TYPE2", u"TYPE3"}) {
        SCOPED_TRACE(platform::String(type).ToUtf8());
        Fixture f(false, {{u"ChartIndexType", Text(type)}});
        const int32_t before = f.Data()->GetIndexType();
        CNValue result, xs = List({10, 20, 35}), ys = Table(1, 3, {1, 2, 3});
        for (const char16_t* method : {u"SetData", u"AddData"}) {
            ASSERT_TRUE(f.Call(method, {&xs, &ys}, result));
            EXPECT_EQ(f.Data()->GetIndexType(), 3);
            cf_DataSet* domain = f.Data()->GetDomainSet();
            ASSERT_GE(domain->GetPointCount(), 3);
            EXPECT_EQ(domain->GetPoint(3)->GetX(), 35);
        }
        CNValue plain = Table(1, 2, {4, 5});
        Fixture g(false, {{u"ChartIndexType", Text(type)}});
        ASSERT_TRUE(g.Call(u"SetData", {&plain}, result));
        EXPECT_EQ(g.Data()->GetIndexType(), before);
    }
}

TEST(ChartObject, SetLabelReplacesTheLabelsOfOneAxis) {
    Fixture f;
    CNValue result, x = Text(u"x"), texts = Texts({u"a", u"b", u"c"});
    ASSERT_TRUE(f.Call(u"SetLabel", {&x, &texts}, result));
    cf_DataSet* range = f.Data()->GetRangeSet();
    ASSERT_EQ(range->GetPointCount(), 3);
    EXPECT_EQ(range->GetPoint(3)->GetY(), 3);
    EXPECT_EQ(range->GetPoint(2)->GetLabel()->View(), u"b");
    cf_3DGridTickSeries* axis2 = f.chart->GetChart().GetAxis(2);
    EXPECT_EQ(axis2->GetKind(), cf_3DGridTickSeries::kRangeLabels);
    EXPECT_EQ(axis2->GetStep(), 1.0);

    CNValue positions = List({0.5, 1.5, 2.5}), one = Texts({u"t"});
    ASSERT_TRUE(f.Call(u"SetLabel", {&x, &positions, &one}, result));
    ASSERT_EQ(range->GetPointCount(), 3);
    EXPECT_EQ(range->GetPoint(3)->GetY(), 2.5);
    EXPECT_EQ(range->GetPoint(3)->GetLabel()->View(), u"t");
    EXPECT_FALSE(f.Call(u"SetLabel", {&x}, result));
    EXPECT_EQ(range->GetPointCount(), 0);

    Fixture bars(false, {{u"ChartType", Text(u"BAR_ROW")}});
    CNValue autox = Text(u"autox");
    ASSERT_TRUE(bars.Call(u"SetLabel", {&autox, &texts}, result));
    EXPECT_EQ(bars.Data()->GetDomainSet()->GetPointCount(), 3);
    EXPECT_EQ(bars.chart->GetChart().GetAxis(4)->GetKind(), cf_3DGridTickSeries::kDomainLabels);
}

TEST(ChartObject, PenPropertiesMakeMissingSeries) {
    Fixture f;
    CNValue result, three = Number(3), name = Text(u"LineStyle"), dash = Text(u"dash");
    ASSERT_TRUE(f.Call(u"SetPenProperty", {&three, &name, &dash}, result));
    EXPECT_EQ(f.Data()->GetSeriesCount(), 3);
    EXPECT_EQ(f.Data()->GetSeries(3)->GetDrawStyle()->GetLineStyle(), 1);
    CNValue colour = Text(u"FillColor"), red = Text(u"#FF0000"), out;
    ASSERT_TRUE(f.Call(u"SetPenProperty", {&three, &colour, &red}, result));
    result.SetBool(0);
    ASSERT_TRUE(f.Call(u"GetPenProperty", {&three, &colour, &out}, result));
    EXPECT_EQ(result.GetBool(0), 1);
    EXPECT_EQ(out.GetText(0).view(), u"#FF0000");
    CNValue other = Text(u"Shadow"), untouched = Text(u"keep");
    ASSERT_TRUE(f.Call(u"GetPenProperty", {&three, &other, &untouched}, result));
    EXPECT_EQ(result.GetBool(0), 0);
    EXPECT_EQ(untouched.GetText(0).view(), u"keep");
}

TEST(ChartObject, SetRangeWidensTheValueAxis) {
    Fixture f;
    CNValue result, data = List({10, 50}), lo = Number(0), hi = Number(100);
    CNValue rows = Table(1, 2, {10, 50});
    ASSERT_TRUE(f.Call(u"SetData", {&rows}, result));
    ASSERT_TRUE(f.Call(u"SetRange", {&lo, &hi}, result));
    EXPECT_EQ(f.Data()->GetMinValue(), 0);
    EXPECT_EQ(f.Data()->GetMaxValue(), 100);
    CNValue more = Table(1, 1, {150});
    ASSERT_TRUE(f.Call(u"AddData", {&more}, result));
    EXPECT_EQ(f.Data()->GetMaxValue(), 150);
    CNValue half = Number(0.5);
    ASSERT_TRUE(f.Call(u"SetObjectSize", {&half}, result));
    EXPECT_EQ(f.chart->GetChart().GetEngine()->GetBarWidth(), 50);
}

TEST(ChartObject, DesignModeShowsTheSampleData) {
    Fixture design(true);
    EXPECT_EQ(design.Data()->GetHighestSeries(), 3);
    EXPECT_EQ(design.Points(2), 10);
    EXPECT_EQ(design.Y(2, 3), 44);
    Fixture running(false);
    EXPECT_EQ(running.Points(1), 0);
}

// A flat column chart filled by the script methods draws its columns in the series colours.
TEST(ChartObject, DrawsAColumnChartIntoTheFormImage) {
    Fixture f(false, {{u"Show3D", Text(u"F")}, {u"ChartIndexType", Text(u"TYPE2")}});
    CNValue result, rows = Table(2, 3, {10, 30, 20, 15, 25, 35});
    ASSERT_TRUE(f.Call(u"SetData", {&rows}, result));
    chart_test::Canvas canvas(300, 200);
    f.DrawOn(canvas);
    const auto& objects = f.chart->GetChart().GetEngine()->GetSeriesList();
    ASSERT_EQ(objects.size(), 6u);  // bar_col without its lines and markers: the columns
    for (size_t i = 0; i < objects.size(); ++i) {
        const auto& column = dynamic_cast<const cf_3DPointSeries&>(*objects[i]);
        const bf_Point a = column.GetPoint(1)->GetScreen(), c = column.GetPoint(3)->GetScreen();
        const int32_t series = static_cast<int32_t>(i % 2) + 1;
        EXPECT_EQ(canvas.Pixel((a.x + c.x) / 2, (a.y + c.y) / 2),
                  f.Data()->GetSeries(series)->GetDrawStyle()->GetFillColor().GetValue())
            << i;
    }
}

// A repaint with nothing changed draws the scene it has; after a property, a script method, a
// zoom or a theme colour rewritten in place it shows what a chart given the change before its
// first paint shows, and the change shows.
TEST(ChartObject, ARepaintAfterEachKindOfChangeShowsWhatAFreshChartShows) {
    const platform::String theme(u"@ChartRepaintTestBack");
    CNThemeColor::THEMECOLOR* holder = CQGlobal::Instance().GetThemeColor(theme);
    ASSERT_NE(holder, nullptr);
    holder->Update(platform::String(u"#E0E0E0"));
    using Change = void (*)(Fixture&, double& zoom);
    const struct Case {
        const char* name;
        Change change;
    } cases[] = {
        {"a colour property", [](Fixture& f, double&) { f.Set(u"FillChartColorBack", Text(u"#FF8000")); }},
        {"a show property", [](Fixture& f, double&) { f.Set(u"ShowChartPoint", Text(u"FALSE")); }},
        {"a script method",
         [](Fixture& f, double&) {
             CNValue result, rows = Table(2, 3, {5, 35, 15, 30, 10, 25});
             f.Call(u"SetData", {&rows}, result);
         }},
        {"the zoom", [](Fixture&, double& zoom) { zoom = 0.5; }},
        {"a theme colour",
         [](Fixture&, double&) {
             CQGlobal::Instance()
                 .GetThemeColor(platform::String(u"@ChartRepaintTestBack"))
                 ->Update(platform::String(u"#4080C0"));
         }},
    };
    const std::initializer_list<std::pair<const char16_t*, CNValue>> properties = {
        {u"Show3D", Text(u"F")},
        {u"ChartType", Text(u"line")},
        {u"ShowChartPoint", Text(u"TRUE")},
        {u"ChartPointSize", Number(7)},
        {u"FillChartColorBack", Text(theme.c_str())}};
    auto fill = [](Fixture& f) {
        CNValue result, rows = Table(2, 3, {10, 30, 20, 15, 25, 35});
        f.Call(u"SetData", {&rows}, result);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holder->Update(platform::String(u"#E0E0E0"));
        double zoom = 1.0;
        Fixture kept(false, properties);
        fill(kept);
        chart_test::Canvas before(300, 200), repainted(300, 200), first(300, 200);
        kept.DrawOn(before, zoom);
        kept.DrawOn(before, zoom);
        c.change(kept, zoom);
        kept.DrawOn(repainted, zoom);
        const double keptZoom = zoom;
        Fixture fresh(false, properties);
        fill(fresh);
        zoom = 1.0;
        c.change(fresh, zoom);
        ASSERT_EQ(zoom, keptZoom);
        fresh.DrawOn(first, zoom);
        EXPECT_EQ(chart_test::DifferingPixels(repainted, first), 0);
        EXPECT_GT(chart_test::DifferingPixels(before, first), 0) << "the change shows nothing";
    }
    holder->Update(platform::String(u"#E0E0E0"));
}
