// The demand master's settings, alarms and past caches by property name, its reset and copy,
// and the estimate of the end-of-cycle value as a table of cases.
#include <gtest/gtest.h>

#include <cmath>

#include "demand/demand_master.h"
#include "demand_test_support.h"

namespace {

using namespace demand;
using demandtest::Got;
using demandtest::Number;
using demandtest::Text;

std::string Get(const CDemandMaster& m, const char16_t* name) {
    return Got([&](CNValue& v) { return m.GetPropertyByName(name, v); });
}

std::string GetAlarm(const CDemandMaster& m, int index, const char16_t* name) {
    return Got([&](CNValue& v) { return m.alarms.GetPropertyAt(index, name, v); });
}

TEST(DemandMaster, DefaultsAsScriptsReadThem) {
    const CDemandMaster m;
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"CounterHigh", "9999"},
        {u"CycleTime", "30"},
        {u"CycleType", "AUTO"},
        {u"EstimateType", "TWOPOINTS"},
        {u"ContractValueLineColor", "#0000FF"},
        {u"ContractValueLineDrawType", "HORIZONTAL"},
        {u"TargetValueLineColor", "#FFFF00"},
        {u"TargetValueLineDrawType", "BOTH"},
        {u"CurrentValueLineColor", "#FFFFFF"},
        {u"CurrentValueLineDrawType", "SLANTED"},
        {u"EstimateValueLineStyle", "DOT"},
        {u"EstimateValueLineSize", "1"},
        {u"EstimateValueLineBlink", "F"},
        {u"AlarmResetType", "CYCLERESET"},
        {u"HoldData", "1"},
        {u"HoldDays", "30"},
        {u"Converter", "1"},
        {u"Name", ""},
        {u"name", "<refused>"},
        {u"Alarms", "<refused>"},
        {u"ContractValueLine", "<refused>"},
        {u"ContractValueLineWidth", "<refused>"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(Get(m, name), expected) << platform::String(name).ToUtf8();
}

TEST(DemandMaster, SettingsByNameConvertByKind) {
    struct Case {
        const char16_t* name;
        CNValue value;
        const char* expected;
    };
    const Case cases[] = {
        {u"CycleType", Text(u"manual"), "MANUAL"},
        {u"CycleType", Text(u"weekly"), "AUTO"},
        {u"EstimateType", Text(u"LEAST_SQUARES_METHOD"), "LEAST_SQUARES_METHOD"},
        {u"CycleTime", Number(15.9), "15"},
        {u"CycleTime", Number(-15.9), "-15"},
        {u"CycleTime", Number(1e12), "0"},
        {u"TargetValue", Number(512.25), "512.25"},
        {u"CounterHighIsBorder", Number(1), "T"},
        {u"Unit", Text(u"kW"), "kW"},
        {u"ResetTag", Text(u"Plant.Reset"), "Plant.Reset"},
        {u"ContractValueLineColor", Text(u"#00FF00"), "#00FF00"},
        {u"ContractValueLineColor", Text(u"@ValueColor"), "@ValueColor"},
        {u"TargetValueLineStyle", Text(u"dashdot"), "DASHDOT"},
        {u"CurrentValueLineVisible", Number(0), "F"},
        {u"EstimateValueLineSize", Number(3), "3"},
    };
    for (const Case& c : cases) {
        CDemandMaster m;
        EXPECT_TRUE(m.SetPropertyByName(c.name, c.value));
        EXPECT_EQ(Get(m, c.name), c.expected) << platform::String(c.name).ToUtf8();
    }
    CDemandMaster m;
    EXPECT_FALSE(m.SetPropertyByName(u"cycletime", Number(5)));
    EXPECT_FALSE(m.SetPropertyByName(u"AlarmValue", Number(5)));
    EXPECT_EQ(Get(m, u"CycleTime"), "30");
}

TEST(DemandMaster, AlarmsAndPastCachesByIndexAndName) {
    CDemandMaster m;
    m.targetValue = 500;
    m.alarms.Add(new CAlarm);
    m.alarms.Add(new CAlarm);
    EXPECT_TRUE(m.alarms.SetPropertyAt(1, u"AlarmType", Text(u"value")));
    EXPECT_TRUE(m.alarms.SetPropertyAt(1, u"AlarmValue", Number(350)));
    EXPECT_EQ(GetAlarm(m, 0, u"AlarmValue2"), "400");
    EXPECT_EQ(GetAlarm(m, 1, u"AlarmValue2"), "350");
    EXPECT_EQ(GetAlarm(m, 0, u"LineColor"), "#FFFFFF");
    EXPECT_FALSE(m.alarms.SetPropertyAt(0, u"AlarmValue2", Number(1)));
    EXPECT_FALSE(m.alarms.SetPropertyAt(0, u"ContractValueLineColor", Text(u"#000000")));
    EXPECT_EQ(GetAlarm(m, 2, u"Name"), "<refused>");
    EXPECT_EQ(GetAlarm(m, -1, u"Name"), "<refused>");

    m.pastCaches.Add(new CPastCache);
    EXPECT_TRUE(m.pastCaches.SetPropertyAt(0, u"PastCacheTag", Text(u"Yesterday")));
    EXPECT_TRUE(m.pastCaches.SetPropertyAt(0, u"LineStyle", Text(u"DASH")));
    EXPECT_FALSE(m.pastCaches.SetPropertyAt(0, u"AlarmTag", Text(u"x")));
    EXPECT_FALSE(m.pastCaches.SetPropertyAt(1, u"Name", Text(u"x")));
    EXPECT_EQ(Got([&](CNValue& v) { return m.pastCaches.GetPropertyAt(0, u"LineStyle", v); }), "DASH");
    EXPECT_EQ(Got([&](CNValue& v) { return m.pastCaches.GetPropertyAt(0, u"PastCacheTag", v); }), "Yesterday");
}

TEST(DemandMaster, ResetKeepsTextsAndEmptiesTheLists) {
    CDemandMaster m;
    m.name = u"Main";
    m.comment = u"c";
    m.unit = u"kW";
    m.demandTag = u"D";
    m.resetTag = u"R";
    m.cycleTime = 15;
    m.counterHigh = 1;
    m.contractValueLine.color = CNThemeColor(0x123456u);
    m.currentValueLine.size = 4;
    m.alarms.Add(new CAlarm);
    m.pastCaches.Add(new CPastCache);
    m.Reset();
    EXPECT_EQ(Get(m, u"Name"), "Main");
    EXPECT_EQ(Get(m, u"Comment"), "c");
    EXPECT_EQ(Get(m, u"Unit"), "kW");
    EXPECT_EQ(Get(m, u"DemandTag"), "D");
    EXPECT_EQ(Get(m, u"ResetTag"), "R");
    EXPECT_EQ(Get(m, u"CycleTime"), "30");
    EXPECT_EQ(Get(m, u"CounterHigh"), "9999");
    EXPECT_EQ(Get(m, u"ContractValueLineColor"), "#0000FF");
    EXPECT_EQ(Get(m, u"CurrentValueLineSize"), "4");
    EXPECT_EQ(m.alarms.size(), 0u);
    EXPECT_EQ(m.pastCaches.size(), 0u);
}

TEST(DemandMaster, CopyTakesSettingsAndListsButNotRunValuesCyclesOrOwner) {
    CDemandMaster source;
    source.name = u"Main";
    source.targetValue = 1000;
    source.estimateType = CDemandMaster::kMovingAverage;
    source.estimateValueLine.style = LINESTYLE::kDashDot;
    auto* alarm = new CAlarm;
    alarm->name = u"High";
    alarm->alarmTag = u"A1";
    alarm->line.size = 2;
    alarm->lastValue = 7;
    alarm->lastState = 1;
    alarm->lastChanged = 3;
    source.alarms.Add(alarm);
    auto* cache = new CPastCache;
    cache->name = u"Yesterday";
    cache->line.color = CNThemeColor(0x0000FFu);
    cache->lastValue = 9;
    source.pastCaches.Add(cache);
    source.cycles.Add(new CCycle);

    CDemandMaster copy;
    copy.Copy(source);
    copy.targetValue = 200;
    EXPECT_EQ(Get(copy, u"Name"), "Main");
    EXPECT_EQ(Get(copy, u"EstimateType"), "MOVING_AVERAGE");
    EXPECT_EQ(Get(copy, u"EstimateValueLineStyle"), "DASHDOT");
    ASSERT_EQ(copy.alarms.size(), 1u);
    EXPECT_NE(copy.alarms[0], source.alarms[0]);
    EXPECT_EQ(GetAlarm(copy, 0, u"Name"), "High");
    EXPECT_EQ(GetAlarm(copy, 0, u"AlarmTag"), "A1");
    EXPECT_EQ(GetAlarm(copy, 0, u"LineSize"), "2");
    // The copy's alarms follow the copy's own target value.
    EXPECT_EQ(GetAlarm(copy, 0, u"AlarmValue2"), "160");
    EXPECT_EQ(GetAlarm(source, 0, u"AlarmValue2"), "800");
    EXPECT_EQ(copy.alarms[0]->lastValue, 0);
    EXPECT_EQ(copy.alarms[0]->lastState, 0);
    EXPECT_EQ(copy.alarms[0]->lastChanged, 0);
    ASSERT_EQ(copy.pastCaches.size(), 1u);
    EXPECT_EQ(copy.pastCaches[0]->name, platform::String(u"Yesterday"));
    EXPECT_EQ(copy.pastCaches[0]->line.color, CNThemeColor(0x0000FFu));
    EXPECT_EQ(copy.pastCaches[0]->lastValue, 0);
    EXPECT_EQ(copy.cycles.size(), 0u);
}

TEST(DemandCycles, CopyingACycleCopiesItsPlotsAndNumbers) {
    CCycles cycles;
    auto* cycle = new CCycle;
    cycle->Add(new CPlot{5.0, 60, 7.0});
    cycle->numbers[2] = 1.5;
    cycle->integers[1] = 4;
    cycles.Add(cycle);
    CCycles copy;
    copy.CopyFrom(cycles);
    ASSERT_EQ(copy.size(), 1u);
    ASSERT_EQ(copy[0]->size(), 1u);
    EXPECT_NE((*copy[0])[0], (*cycle)[0]);
    EXPECT_EQ((*copy[0])[0]->second, 60);
    EXPECT_EQ((*copy[0])[0]->estimate, 7.0);
    EXPECT_EQ(copy[0]->numbers[2], 1.5);
    EXPECT_EQ(copy[0]->integers[1], 4);
}

struct Plot {
    int32_t second;
    double value;
};

struct EstimateCase {
    const char* what;
    int32_t estimateType;
    int32_t samples;
    std::vector<Plot> plots;
    bool ok;
    double expected;
};

// Settings at the defaults: CycleTime 30 (L = 1800 s), EstimateStartTime 5 (S = 300 s),
// EstimatePeriod 1 (W = 60 s).
TEST(DemandEstimate, TableOfCases) {
    constexpr int32_t kTwo = CDemandMaster::kTwoPoints;
    constexpr int32_t kAverage = CDemandMaster::kMovingAverage;
    constexpr int32_t kSquares = CDemandMaster::kLeastSquares;
    const EstimateCase cases[] = {
        {"two points over the window", kTwo, 3, {{0, 0}, {600, 100}}, true, 300},
        {"one plot", kTwo, 3, {{600, 100}}, false, 0},
        {"newest before the start time", kTwo, 3, {{0, 0}, {299, 100}}, false, 0},
        {"newest exactly at the start time", kTwo, 3, {{0, 0}, {300, 100}}, true, 600},
        {"newest at the end of the cycle", kTwo, 3, {{0, 0}, {1800, 100}}, false, 0},
        {"newest just before the end", kTwo, 3, {{0, 0}, {1799, 1799}}, true, 1800},
        // Q is the newest plot at least W older: 540, not 580.
        {"two points skip plots inside the window",
         kTwo,
         3,
         {{0, 0}, {540, 90}, {580, 95}, {600, 100}},
         true,
         100 + 1200 * 10 / 60.0},
        {"two points without any plot old enough take the oldest",
         kTwo,
         3,
         {{570, 90}, {600, 100}},
         true,
         100 + 1200 * 10 / 30.0},
        {"two points at the same second", kTwo, 3, {{600, 90}, {600, 100}}, false, 0},
        // Plots 600 and 590 are walked (580 is not: N = 2), each against the plot 60 s or more older.
        {"moving average of two",
         kAverage,
         2,
         {{500, 0}, {530, 30}, {580, 80}, {590, 90}, {600, 100}},
         true,
         ((100 + 1200 * (100 - 30) / 70.0) + (90 + 1210 * (90 - 30) / 60.0)) / 2},
        {"moving average stops at the window",
         kAverage,
         5,
         {{0, 0}, {530, 30}, {600, 100}},
         true,
         100 + 1200 * 70 / 70.0},
        {"moving average with no samples", kAverage, 0, {{0, 0}, {600, 100}}, false, 0},
        {"least squares over the window", kSquares, 3, {{0, 0}, {540, 54}, {570, 57}, {600, 60}}, true, 180},
        {"least squares with one plot in the window", kSquares, 3, {{0, 0}, {600, 60}}, false, 0},
        {"least squares at one second only", kSquares, 3, {{600, 50}, {600, 60}}, false, 0},
    };
    for (const EstimateCase& c : cases) {
        CDemandMaster m;
        m.estimateType = c.estimateType;
        m.estimateMVNumOfSamples = c.samples;
        auto* cycle = new CCycle;
        for (const Plot& p : c.plots) cycle->Add(new CPlot{p.value, p.second});
        m.cycles.Add(cycle);
        double result = -1;
        EXPECT_EQ(m.CalcEstimate(result), c.ok) << c.what;
        EXPECT_NEAR(result, c.ok ? c.expected : -1, 1e-9) << c.what;
    }
    CDemandMaster empty;
    double result = -1;
    EXPECT_FALSE(empty.CalcEstimate(result));
}

TEST(DemandEstimate, MovingAverageKeepsEachPlotsEstimate) {
    CDemandMaster m;
    m.estimateType = CDemandMaster::kMovingAverage;
    m.estimateMVNumOfSamples = 1;
    auto* cycle = new CCycle;
    cycle->Add(new CPlot{0, 0});
    cycle->Add(new CPlot{100, 600});
    m.cycles.Add(cycle);
    double result = 0;
    ASSERT_TRUE(m.CalcEstimate(result));
    EXPECT_DOUBLE_EQ((*cycle)[1]->estimate, 300);
    // A stored estimate is reused unchanged.
    (*cycle)[1]->estimate = 250;
    ASSERT_TRUE(m.CalcEstimate(result));
    EXPECT_DOUBLE_EQ(result, 250);
}

}  // namespace
