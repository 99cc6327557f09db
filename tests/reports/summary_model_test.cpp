// The summary report model: numbered property names, deep copies, indexed names, the busy list,
// and the value kinds as one table of display, parse-back and linear-scale cases.
#include <gtest/gtest.h>

#include "reports/summary_report_model.h"
#include "reports/summary_value_kinds.h"

namespace {

using namespace summaryreport;

std::string Get(const auto& record, std::u16string_view name) {
    CNValue value;
    if (!record.GetPropertyByName(name, value)) return "<unknown>";
    return value.GetText(0).ToUtf8();
}

TEST(SummaryModel, FieldPropertiesByExactNameAndNumberedHeaders) {
    CField field;
    EXPECT_TRUE(field.SetPropertyByName(u"ReportHeader3", CNValue(u"third")));
    ASSERT_EQ(field.ReportHeaders.size(), 3u);
    EXPECT_EQ(field.ReportHeaders[0], u"");
    EXPECT_TRUE(field.SetPropertyByName(u"reportheader2", CNValue(u"second")));  // prefix ignores case
    EXPECT_TRUE(field.SetPropertyByName(u"ReportHeader0", CNValue(u"first")));   // 0 counts as 1
    EXPECT_TRUE(field.SetPropertyByName(u"ReportHeaderCount", CNValue(u"count text")));
    EXPECT_EQ(Get(field, u"ReportHeader1"), "count text");
    EXPECT_EQ(Get(field, u"ReportHeader2"), "second");
    EXPECT_EQ(Get(field, u"ReportHeader0"), "");
    EXPECT_EQ(Get(field, u"ReportHeaderCount"), "3");
    EXPECT_FALSE(field.SetPropertyByName(u"width", CNValue(5.0)));
    EXPECT_TRUE(field.SetPropertyByName(u"Width", CNValue(1e12)));  // out of 32 bits: 0
    EXPECT_EQ(field.Width, 0);
    EXPECT_TRUE(field.SetPropertyByName(u"Width", CNValue(-7.9)));
    EXPECT_EQ(field.Width, -7);
    EXPECT_TRUE(field.SetPropertyByName(u"LoadFactor", CNValue(u"T")));
    EXPECT_EQ(Get(field, u"LoadFactor"), "T");
}

TEST(SummaryModel, PageTargetsGrowTrueAndGroupKnowsOnlyName) {
    CPage page;
    EXPECT_TRUE(page.SetPropertyByName(u"PageTarget5", CNValue(false)));
    EXPECT_EQ(page.PageTargets, (std::vector<uint32_t>{1, 1, 1, 1, 0}));
    EXPECT_EQ(Get(page, u"PageTarget9"), "T");
    EXPECT_EQ(Get(page, u"pagetarget5"), "F");
    page.PageMax = 0;
    page.PageLoadFactor = 0;
    page.PageAverage = 0;
    EXPECT_EQ(page.GetAggregateRowCount(), 2);  // Total and Min
    CGroup group;
    EXPECT_TRUE(group.SetPropertyByName(u"Name", CNValue(u"G")));
    EXPECT_FALSE(group.SetPropertyByName(u"PageTitle", CNValue(u"x")));
}

TEST(SummaryModel, DeepCopyAndLookups) {
    CGroups master;
    auto* group = new CGroup;
    group->Name = u"Plant";
    auto* page = new CPage;
    page->Name = u"Daily";
    page->PageTargets = {0, 1};
    auto* field = new CField;
    field->Name = u"Temp";
    field->ReportHeaders = {u"h1"};
    page->Add(field);
    group->Add(page);
    master.Add(group);

    CGroups copy;
    copy.CopyFrom(master);
    ASSERT_EQ(copy.size(), 1u);
    CPage* copied = copy.GetAt(0)->GetAt(0);
    ASSERT_NE(copied, page);
    ASSERT_NE(copied->GetAt(0), field);
    EXPECT_EQ(copied->PageTargets, page->PageTargets);
    EXPECT_EQ(copied->GetAt(0)->ReportHeaders[0], u"h1");
    EXPECT_EQ(copy.FindByName(u"Plant"), copy.GetAt(0));
    EXPECT_EQ(copy.FindByName(u"plant"), nullptr);
    EXPECT_EQ(copy.FindByNameNoCase(u"plant"), copy.GetAt(0));
    EXPECT_EQ(copied->FindByName(u"Temp"), copied->GetAt(0));
}

TEST(SummaryModel, IndexedNames) {
    const std::vector<platform::String> names = {u"G01", u"G7", u"Gx", u"G"};
    EXPECT_EQ(MakeIndexedName(u"G#2", names), u"G08");
    EXPECT_EQ(MakeIndexedName(u"Group#3", std::vector<platform::String>{}), u"Group001");
    EXPECT_EQ(MakeIndexedName(u"Day#2", std::vector<platform::String>{u"Day01", u"Day03"}), u"Day04");
    EXPECT_EQ(MakeIndexedName(u"Plain", names), u"Plain");
}

TEST(SummaryModel, BusyModificationsHalfOpenAndExactRemove) {
    CBusyModifys busy;
    busy.Add(new CBusyModify{u"S", 100, 200});
    EXPECT_TRUE(busy.IsBusy(u"S", 100));
    EXPECT_FALSE(busy.IsBusy(u"S", 200));
    EXPECT_FALSE(busy.IsBusy(u"s", 150));
    EXPECT_FALSE(busy.Remove(u"S", 100, 201));
    EXPECT_TRUE(busy.Remove(u"S", 100, 200));
    EXPECT_TRUE(busy.empty());
}

TEST(SummaryModel, ReportResetKeepsRequestAndCalculatedNames) {
    CReportData report;
    report.SummaryName = u"S";
    report.Loaded = report.Dirty = 1;
    report.FieldNames = {u"a"};
    report.Values = CNValue(1.0);
    report.PowerFactorMode = 1;
    report.Reset();
    EXPECT_EQ(report.Loaded + report.Dirty + report.PowerFactorMode, 0u);
    EXPECT_TRUE(report.Values.IsEmpty() && report.FieldNames.empty());
    EXPECT_EQ(report.SummaryName, u"S");
    for (auto [name, calculated] :
         {std::pair{u"[CAL:Sum]", true}, {u"[cal]", true}, {u"[calc]", false}, {u"[ca", false}, {u"x[cal]", false}})
        EXPECT_EQ(IsCalculatedFieldName(name), calculated) << platform::String(name).ToUtf8();
}

TEST(SummaryValueKinds, DisplayTable) {
    struct Case {
        int32_t kind;
        double number;
        int32_t decimals;
        const char* shown;
    };
    const Case cases[] = {
        {kKindTimeSec, 3725, 2, "1:02:05"},  {kKindTimeSec, 360000, 0, "100:00:00"}, {kKindTimeSec, -5, 0, "0:00:00"},
        {kKindTimeMin, 61, 0, "1:01"},       {kKindPercent100, 0.125, 1, "12.5%"},   {kKindPercent, 12.5, 1, "12.5%"},
        {kKindTimeSecHour, 5400, 2, "1.50"}, {kKindTimeSecMin, 90, 1, "1.5"},        {kKindTimeMinHour, 90, 1, "1.5"},
        {kKindNone, 2.345, 2, "2.35"},       {kKindPowerFactor05, 0.95, 3, "0.950"}, {99, 1.5, -1, "1.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatValue(c.kind, c.number, c.decimals).ToUtf8(), c.shown) << "kind " << c.kind;
}

TEST(SummaryValueKinds, InputTable) {
    struct Case {
        int32_t kind;
        const char16_t* typed;
        const char* stored;
    };
    const Case cases[] = {
        {kKindTimeSec, u"1:02:05", "3725"},    {kKindTimeSec, u"2:30", "150"},
        {kKindTimeSec, u"45", "45"},           {kKindTimeSec, u":30", "30"},
        {kKindTimeMin, u"1:30", "90"},         {kKindPercent100, u"12.5", "0.125000"},
        {kKindPercent, u"7", "7.000000"},      {kKindTimeSecHour, u"1.5", "5400.000000"},
        {kKindTimeSecMin, u"2", "120.000000"}, {kKindPowerFactor00Percent, u"95", "95"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeInput(c.kind, c.typed).ToUtf8(), c.stored) << platform::String(c.typed).ToUtf8();
}

TEST(SummaryValueKinds, LinearScaleNamesAndDecimals) {
    struct Case {
        int32_t kind;
        double value;
        double linear;
    };
    // Both ends and unity of each scale; percent kinds take percent.
    const Case cases[] = {{kKindPowerFactor05, 1.0, 0.5},        {kKindPowerFactor05, -0.5, 0.0},
                          {kKindPowerFactor05, 0.5, 1.0},        {kKindPowerFactor05Percent, 100, 0.5},
                          {kKindPowerFactor00, 1.0, 0.5},        {kKindPowerFactor00, 0.0, 1.0},
                          {kKindPowerFactor00Percent, 50, 0.75}, {kKindNone, 42, 42}};
    for (const Case& c : cases) {
        EXPECT_NEAR(ValueToLinear(c.kind, c.value), c.linear, 1e-9) << c.kind << " " << c.value;
        EXPECT_NEAR(LinearToValue(c.kind, c.linear), c.value, 1e-9) << c.kind << " " << c.linear;
    }
    EXPECT_NEAR(LinearToValue(kKindPowerFactor05, 2.0), 0.5, 1e-9);  // clamped to the scale
    EXPECT_TRUE(IsPowerFactorKind(4) && !IsPowerFactorKind(5) && !IsPowerFactorKind(0));
    EXPECT_EQ(GetValueKindByName(u"TimeSec"), 5);
    EXPECT_EQ(GetValueKindByName(u""), 0);
    EXPECT_EQ(GetValueKindByName(u"percent_100"), 8);
    EXPECT_EQ(GetValueKindName(12), u"");
    EXPECT_EQ(GetValueKindName(11), u"timemin_hour");
    EXPECT_EQ(AdjustDecimals(8, 1), 3);
    EXPECT_EQ(AdjustDecimals(8, -1), -1);
    EXPECT_EQ(AdjustDecimals(7, 1), 1);
}

}  // namespace
