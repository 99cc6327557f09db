// The "DayReportGrid" object's pages and their script methods, its properties and tables. The
// server field list and report loading are in grid_layout_test.cpp.
#include <gtest/gtest.h>

#include "day_report_peer.h"
#include "report_test_support.h"
#include "reports/day_report_pages.h"

namespace {

using reporttest::Call;
using reporttest::Invoke;
using reporttest::Owned;
using reporttest::Utf8;

double Number(CNPDayReportGrid& grid, const char16_t* method, std::vector<CNValue> args = {}) {
    Call call(std::move(args));
    EXPECT_TRUE(Invoke(grid, method, call));
    return call.result.GetNumber(0);
}

// Runs a method that answers true or false.
bool Ok(CNPDayReportGrid& grid, const char16_t* method, std::vector<CNValue> args) {
    Call call(std::move(args));
    EXPECT_TRUE(Invoke(grid, method, call)) << Utf8(platform::String(method));
    return call.result.GetBool(0) != 0;
}

std::string FieldNames(CNPDayReportGrid& grid, int32_t page) {
    std::string out;
    const CNPDayReportGrid::CPage* p = grid.GetPages().GetAt(page);
    for (int32_t i = 0; p && i < p->GetCount(); ++i) out += (i ? "," : "") + Utf8(p->GetAt(i)->fieldName);
    return out;
}

TEST(DayReportGridPages, AddAndInsertPagesAndFields) {
    Owned<CNPDayReportGrid> grid;
    EXPECT_EQ(Number(*grid, u"GetPageCount"), 0);
    Number(*grid, u"AddPage", {CNValue(0.0)});
    EXPECT_EQ(Number(*grid, u"GetPageCount"), 1);  // 0 adds one
    Number(*grid, u"AddPage", {CNValue(-3.0)});
    EXPECT_EQ(Number(*grid, u"GetPageCount"), 1);  // negative adds none
    Number(*grid, u"AddPage", {CNValue(2.0)});
    EXPECT_EQ(Number(*grid, u"GetPageCount"), 3);
    EXPECT_TRUE(Ok(*grid, u"InsertPage", {CNValue(3.0)}));
    EXPECT_FALSE(Ok(*grid, u"InsertPage", {CNValue(9.0)}));
    EXPECT_EQ(Number(*grid, u"GetPageCount"), 4);

    EXPECT_TRUE(Ok(*grid, u"InsertPageField", {CNValue(0.0), CNValue(0.0), reporttest::List({u"A", u"B", u"C"})}));
    EXPECT_EQ(FieldNames(*grid, 0), "C,B,A");
    EXPECT_TRUE(Ok(*grid, u"AddPageField", {CNValue(0.0), reporttest::List({u"D"})}));
    EXPECT_EQ(FieldNames(*grid, 0), "C,B,A,D");
    EXPECT_FALSE(Ok(*grid, u"InsertPageField", {CNValue(0.0), CNValue(9.0), CNValue(u"E")}));
    EXPECT_FALSE(Ok(*grid, u"AddPageField", {CNValue(7.0), CNValue(u"E")}));
    EXPECT_EQ(Number(*grid, u"GetPageFieldCount", {CNValue(0.0)}), 4);
    EXPECT_TRUE(Ok(*grid, u"DelPageField", {CNValue(0.0), CNValue(1.0)}));
    EXPECT_FALSE(Ok(*grid, u"DelPageField", {CNValue(0.0), CNValue(3.0)}));
    EXPECT_EQ(FieldNames(*grid, 0), "C,A,D");

    // Copies are deep: a copied page keeps its fields while the original changes.
    CNPDayReportGrid::CPages copy;
    copy.CopyFrom(grid->GetPages());
    grid->GetPages().GetAt(0)->GetAt(0)->fieldName = u"changed";
    ASSERT_EQ(copy.GetCount(), 4);
    EXPECT_EQ(Utf8(copy.GetAt(0)->GetAt(0)->fieldName), "C");
}

TEST(DayReportGridPages, PageAndFieldPropertiesByName) {
    Owned<CNPDayReportGrid> grid;
    Number(*grid, u"AddPage");
    Ok(*grid, u"AddPageField", {CNValue(0.0), CNValue(u"Energy")});
    EXPECT_TRUE(Ok(*grid, u"SetPageProperty", {CNValue(0.0), CNValue(u"Name"), CNValue(u"Main")}));
    EXPECT_FALSE(Ok(*grid, u"SetPageProperty", {CNValue(0.0), CNValue(u"Color"), CNValue(u"x")}));
    EXPECT_FALSE(Ok(*grid, u"SetPageProperty", {CNValue(1.0), CNValue(u"Name"), CNValue(u"x")}));
    Call name({CNValue(0.0), CNValue(u"Name"), CNValue()});
    ASSERT_TRUE(Invoke(*grid, u"GetPageProperty", name));
    EXPECT_EQ(Utf8(name.values[2].GetText(0)), "Main");

    const struct {
        const char16_t* property;
        CNValue set;
        std::string got;
    } cases[] = {
        {u"FieldName", CNValue(u"Flow"), "Flow"}, {u"Filter", CNValue(u"f=1"), "f=1"}, {u"Width", CNValue(55.7), "55"},
        {u"DecimalNum", CNValue(3.0), "3"},       {u"Writable", CNValue(false), "F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(platform::String(c.property)));
        EXPECT_TRUE(Ok(*grid, u"SetPageFieldProperty", {CNValue(0.0), CNValue(0.0), CNValue(c.property), c.set}));
        Call get({CNValue(0.0), CNValue(0.0), CNValue(c.property), CNValue()});
        ASSERT_TRUE(Invoke(*grid, u"GetPageFieldProperty", get));
        EXPECT_EQ(Utf8(get.values[3].GetText(0)), c.got);
    }
    EXPECT_FALSE(Ok(*grid, u"SetPageFieldProperty", {CNValue(0.0), CNValue(0.0), CNValue(u"Other"), CNValue(1.0)}));
    EXPECT_FALSE(Ok(*grid, u"SetPageFieldProperty", {CNValue(0.0), CNValue(4.0), CNValue(u"Width"), CNValue(1.0)}));
}

TEST(DayReportGridPages, SelectingAndDeletingPagesMovesTheSelection) {
    Owned<CNPDayReportGrid> grid;
    Number(*grid, u"AddPage", {CNValue(3.0)});
    EXPECT_EQ(Number(*grid, u"GetSelectedPage"), -1);
    // Deleting page 0 with none selected leaves the last remaining page selected.
    EXPECT_TRUE(Ok(*grid, u"DelPage", {CNValue(0.0)}));
    EXPECT_EQ(Number(*grid, u"GetSelectedPage"), 1);
    EXPECT_FALSE(Ok(*grid, u"SelectPage", {CNValue(2.0)}));
    EXPECT_EQ(Number(*grid, u"GetSelectedPage"), 1);
    EXPECT_TRUE(Ok(*grid, u"SelectPage", {CNValue(-1.0)}));
    EXPECT_FALSE(Ok(*grid, u"SelectPage", {CNValue(-2.0)}));
    Number(*grid, u"AddPage");
    ASSERT_TRUE(Ok(*grid, u"SelectPage", {CNValue(2.0)}));
    EXPECT_TRUE(Ok(*grid, u"IncPage", {CNValue(-5.0)}));
    EXPECT_EQ(Number(*grid, u"GetSelectedPage"), 0);
    EXPECT_TRUE(Ok(*grid, u"IncPage", {CNValue(2.0)}));
    EXPECT_FALSE(Ok(*grid, u"IncPage", {CNValue(1.0)}));
    EXPECT_EQ(Number(*grid, u"GetSelectedPage"), 2);
    EXPECT_FALSE(Ok(*grid, u"DelPage", {CNValue(5.0)}));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Ok(*grid, u"DelPage", {CNValue(0.0)}));
    EXPECT_EQ(Number(*grid, u"GetSelectedPage"), -1);
    Number(*grid, u"AddPage", {CNValue(2.0)});
    Ok(*grid, u"SelectPage", {CNValue(1.0)});
    Call clear({});
    ASSERT_TRUE(Invoke(*grid, u"ClearAllPages", clear));
    EXPECT_EQ(Number(*grid, u"GetPageCount"), 0);
    EXPECT_EQ(Number(*grid, u"GetSelectedPage"), -1);
}

TEST(DayReportGridPages, PropertiesAndTables) {
    Owned<CNPDayReportGrid> grid;
    EXPECT_EQ(Utf8(grid->GetClassName()), "DayReportGrid");
    ASSERT_EQ(grid->GetPropertyTableSize(), 90);
    ASSERT_EQ(grid->GetEventCount(), 29);
    const CNObject::PROPERTYINFO* table = grid->GetPropertyTable();
    EXPECT_EQ(Utf8(platform::String(table[11].name)), "PSTimeOut");
    EXPECT_EQ(Utf8(platform::String(table[12].name)), "ReportWritable");
    EXPECT_EQ(table[13].saved, 0u);  // ReportTitle describes the loaded report
    EXPECT_EQ(Utf8(platform::String(table[89].name)), "Customize");
    EXPECT_EQ(Utf8(platform::String(grid->GetEventTable()[27].name)), "OnSetDataToCell");
    EXPECT_EQ(Utf8(platform::String(grid->GetEventTable()[28].parameters)), "&data,filter,fieldname");

    CNValue value;
    const struct {
        const char16_t* name;
        std::string defaultText;
    } defaults[] = {
        {u"TitleTotal", "Total"},
        {u"TitleTotalDay", "Day Total"},
        {u"TitleTotalNight", "Night Total"},
        {u"TitleAverage", "Average"},
        {u"TitleMax", "Max"},
        {u"TitleMin", "Min"},
        {u"FillColorRow1", "@GridLineColor"},
        {u"FillColorRow2", "@FormColor"},
        {u"FillColorAggregate", "@ReportColorAggregate"},
        {u"ReportWritable", "F"},
        {u"Text", "DayReportClient"},
    };
    for (const auto& d : defaults) {
        SCOPED_TRACE(Utf8(platform::String(d.name)));
        ASSERT_TRUE(grid->GetPropertyByName(0, d.name, value));
        EXPECT_EQ(Utf8(value.GetText(0)), d.defaultText);
    }
    ASSERT_TRUE(grid->SetPropertyByName(u"TitleMax", CNValue(u"Peak")));
    ASSERT_TRUE(grid->SetPropertyByName(u"FillColorRow2", CNValue(u"#102030")));
    ASSERT_TRUE(grid->SetPropertyByName(u"PSNode", CNValue(u"server1")));
    ASSERT_TRUE(grid->GetPropertyByName(0, u"TitleMax", value));
    EXPECT_EQ(Utf8(value.GetText(0)), "Peak");
    ASSERT_TRUE(grid->GetPropertyByName(1, u"TitleMax", value));
    EXPECT_EQ(Utf8(value.GetText(0)), "Max");
    ASSERT_TRUE(grid->GetPropertyByName(0, u"FillColorRow2", value));
    EXPECT_EQ(Utf8(value.GetText(0)), "#102030");
    ASSERT_TRUE(grid->GetPropertyByName(0, u"PSNode", value));
    EXPECT_EQ(Utf8(value.GetText(0)), "server1");
    EXPECT_FALSE(grid->SetPropertyByName(u"ReportTitle", CNValue(u"x")));
    ASSERT_TRUE(grid->GetDefaultProperty(u"ResizeRow", value));
    EXPECT_FALSE(value.GetBool(0));
}

}  // namespace
