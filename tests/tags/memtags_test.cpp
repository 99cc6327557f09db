// The memory tag server through a started suite: its names, storage, computed areas on a fixed
// clock, the change detector of the dispatch, and what Stop discards.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "net/connect_settings.h"
#include "platform/clock.h"
#include "platform/ole_date.h"
#include "project/server_settings.h"
#include "tags/tag.h"
#include "tags/tag_server_suite.h"
#include "tags/tags_test_support.h"

namespace {

using tags_test::Recorder;

constexpr uint32_t kStartTick = 1000;

class LoginOwner : public CNPTagServer::ConnectionPoint {
public:
    int32_t GetLoginState() override { return state; }
    int32_t state = 0;
};

class MemoryTags : public ::testing::Test {
protected:
    MemoryTags()
        : m_clock(platform::FileTimeFromSystemTime({2024, 3, 0, 5, 10, 0, 0, 0}).value(), kStartTick,
                  platform::TimeZone::FixedOffset(0)),
          m_override(m_clock) {
        const platform::OleDate opened = platform::OleDate::FromParts(2024, 3, 5, 10, 0, 0);
        m_suite.SetOptions(&opened, kStartTick);
        m_suite.Start(0, true, u"", 0, 50, nullptr);
    }
    ~MemoryTags() override {
        for (auto& [tag, subscriber] : m_subscriptions) m_suite.Unsubscribe(tag, subscriber);
    }

    // Subscribes the recorder; null when refused. Unsubscribed at the end of the test.
    CNPTag* Get(std::u16string_view name, Recorder* subscriber = nullptr) {
        Recorder* who = subscriber ? subscriber : &m_quiet;
        CNPTag* tag = m_suite.GetTag(name, 1, who);
        if (tag) m_subscriptions.emplace_back(tag, who);
        return tag;
    }
    // Element 0 of the tag's value as a number, at the given milliseconds since the opening.
    double NumberAt(CNPTag* tag, uint32_t t) {
        m_clock.SetTickCount(kStartTick + t);
        CNValue* value = m_suite.ReadValue(tag, 0, nullptr);
        const double number = value->GetNumber(0);
        EXPECT_EQ(value->GetQuality(), CNValue::kQualityGood);
        value->Release();
        return number;
    }
    CNPTagServerMemory& Memory() { return m_suite.GetMemoryServer(); }

    platform::FixedClock m_clock;
    platform::ScopedClockOverride m_override;
    CNPTagServerSuite m_suite;
    Recorder m_quiet{false};
    std::vector<std::pair<CNPTag*, Recorder*>> m_subscriptions;
};

TEST_F(MemoryTags, NamesNeedAKnownAreaAndANumberInRange) {
    struct Case {
        const char16_t* name;
        bool accepted;
    };
    const Case cases[] = {
        {u"$D9999", true},
        {u"$D10000", false},
        {u"$SOUND9", true},
        {u"$SOUND10", false},
        {u"$BLINK864000000", true},
        {u"$BLINK864000001", false},
        {u"$NOW", true},
        {u"$NOW0", true},
        {u"$NOW1", false},
        {u"$SYS100", true},
        {u"$SYS101", false},
        {u"$d1", false},
        {u"$5", false},
        {u"$X", false},
        {u"$", false},
        {u"$#Mode", true},
        {u"$D12abc", true},
        {u"$BLINK99999999999", false},
    };
    for (const Case& c : cases) {
        const size_t before = Memory().GetTagCount();
        CNPTag* tag = Get(c.name);
        EXPECT_EQ(tag != nullptr, c.accepted) << tags_test::Utf8(c.name);
        // A refused name makes nothing.
        EXPECT_EQ(Memory().GetTagCount(), before + (c.accepted ? 1 : 0)) << tags_test::Utf8(c.name);
    }
    auto* slot = static_cast<CNPMemoryTag*>(Get(u"$D12abc"));
    EXPECT_EQ(slot->GetNumber(), 12u);
    EXPECT_EQ(Get(u"$D12abc"), slot);  // the same name is the same tag
}

TEST_F(MemoryTags, SimulationFunctionsFollowTheMillisecondsSinceTheOpening) {
    struct Case {
        const char16_t* name;
        uint32_t t;
        double expected;
    };
    const Case cases[] = {
        {u"$BLINK1000", 0, 1},    {u"$BLINK1000", 999, 1}, {u"$BLINK1000", 1000, 0}, {u"$BLINK1000", 1999, 0},
        {u"$BLINK1000", 2000, 1}, {u"$INC250", 1000, 4},   {u"$INC250", 1249, 4},    {u"$SIN4000", 1000, -1},
        {u"$SIN4000", 3000, 1},   {u"$COS4000", 0, -1},    {u"$COS4000", 2000, 1},   {u"$HSIN4000", 3000, 100},
        {u"$HCOS4000", 0, 0},     {u"$BLINK0", 5, 0},      {u"$INC0", 5000, 0},      {u"$SIN0", 700, 0},
        {u"$COS0", 700, 1},       {u"$HSIN0", 700, 50},    {u"$HCOS0", 700, 100},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(NumberAt(Get(c.name), c.t), c.expected, 1e-12) << tags_test::Utf8(c.name) << " at " << c.t;
    }
    // sin(-pi) with pi to 14 decimals: a few 1e-15 off zero, not an exact zero.
    const double atStart = NumberAt(Get(u"$SIN4000"), 0);
    EXPECT_NE(atStart, 0.0);
    EXPECT_NEAR(atStart, 0.0, 1e-14);
}

TEST_F(MemoryTags, AWaveReadAgainGivesExactlyWhatItsMillisecondGivesAFreshReadOf) {
    // The waves keep the number of their last millisecond: every read in a row of clock moves,
    // repeats, steps back and start-tick changes must give the number computed afresh.
    constexpr double kPi = 3.14159265358979;
    const auto fresh = [&](char16_t kind, uint32_t period, uint32_t t) {
        const double x = (2.0 * static_cast<double>(t % period) / period - 1.0) * kPi;
        switch (kind) {
            case u'S':
                return std::sin(x);
            case u'C':
                return std::cos(x);
            case u'H':
                return (std::sin(x) + 1.0) * 50.0;
            default:
                return (std::cos(x) + 1.0) * 50.0;
        }
    };
    struct Wave {
        const char16_t* name;
        char16_t kind;
        uint32_t period;
    };
    const Wave waves[] = {
        {u"$SIN4000", u'S', 4000}, {u"$COS4000", u'C', 4000}, {u"$HSIN4000", u'H', 4000}, {u"$HCOS3000", u'K', 3000}};
    struct Step {
        uint32_t start;
        uint32_t tick;
    };
    const Step steps[] = {{kStartTick, kStartTick + 1000},       {kStartTick, kStartTick + 1000},
                          {kStartTick, kStartTick + 1001},       {kStartTick, kStartTick + 1000},
                          {kStartTick + 500, kStartTick + 1000}, {kStartTick + 500, kStartTick + 1000},
                          {kStartTick, kStartTick + 1500}};
    for (const Step& step : steps) {
        m_suite.SetOptions(nullptr, step.start);
        for (const Wave& wave : waves) {
            CNPTag* tag = Get(wave.name);
            m_clock.SetTickCount(step.tick);
            CNValue* value = m_suite.ReadValue(tag, 0, nullptr);
            EXPECT_EQ(value->GetNumber(0), fresh(wave.kind, wave.period, step.tick - step.start))
                << tags_test::Utf8(wave.name) << " at " << step.tick - step.start;
            value->Release();
        }
    }
}

TEST_F(MemoryTags, TheMillisecondCountWrapsAsTheCounterDoes) {
    m_suite.SetOptions(nullptr, 0xFFFFFF00u);
    CNPTag* inc = Get(u"$INC1");
    m_clock.SetTickCount(0x100);
    CNValue* value = m_suite.ReadValue(inc, 0, nullptr);
    EXPECT_EQ(value->GetNumber(0), 512.0);
    value->Release();
}

TEST_F(MemoryTags, WritesStoreByAreaKindAndNotifyOnlyTheWrittenTag) {
    Recorder d3, d, d0;
    CNPTag* tagD3 = Get(u"$D3", &d3);
    CNPTag* tagD = Get(u"$D", &d);
    CNPTag* tagD0 = Get(u"$D0", &d0);
    m_suite.DispatchChanges();  // every new tag delivers once
    EXPECT_EQ(d3.Take(), std::vector<std::string>{"$D3=0*"});
    d.Take(), d0.Take();

    EXPECT_TRUE(m_suite.WriteValue(tagD3, CNValue(5.0)));
    m_suite.DispatchChanges();
    EXPECT_TRUE(m_suite.WriteValue(tagD3, CNValue(5.0)));
    m_suite.DispatchChanges();
    EXPECT_EQ(d3.Take(), std::vector<std::string>{"$D3=5*"});

    // $D and $D0 share slot 0 but only the written name is told.
    m_suite.WriteValue(tagD0, CNValue(8.0));
    m_suite.DispatchChanges();
    EXPECT_EQ(d0.Take(), std::vector<std::string>{"$D0=8*"});
    EXPECT_TRUE(d.deliveries.empty());
    EXPECT_EQ(NumberAt(tagD, 0), 8.0);

    struct Case {
        const char16_t* name;
        CNValue written;
        std::string text;  // empty: compare the number
        double number;
    };
    const Case cases[] = {
        {u"$M7", CNValue(3.0), "", 1.0},
        {u"$S2", CNValue(u"text"), "text", 0},
        {u"$SOUND1", CNValue(2.5), "", 2.5},
        {u"$#Mode", CNValue(u"auto"), "auto", 0},
    };
    for (const Case& c : cases) {
        Recorder r;
        CNPTag* tag = Get(c.name, &r);
        EXPECT_TRUE(m_suite.WriteValue(tag, c.written));
        m_suite.DispatchChanges();
        ASSERT_EQ(r.deliveries.size(), 1u) << tags_test::Utf8(c.name);
        if (c.text.empty()) {
            EXPECT_EQ(r.deliveries[0].number, c.number) << tags_test::Utf8(c.name);
        } else {
            EXPECT_EQ(r.deliveries[0].text, c.text) << tags_test::Utf8(c.name);
        }
        EXPECT_EQ(r.deliveries[0].quality, CNValue::kQualityGood);
        m_suite.Unsubscribe(tag, &r);
        m_subscriptions.pop_back();
    }
}

TEST_F(MemoryTags, ComputedAreasIgnoreWritesAndOwnValuesStartEmpty) {
    CNPTag* now = Get(u"$NOW");
    CNPTag* blink = Get(u"$BLINK500");
    EXPECT_TRUE(m_suite.WriteValue(now, CNValue(1.0)));
    EXPECT_TRUE(m_suite.WriteValue(blink, CNValue(false)));
    CNValue* time = m_suite.ReadValue(now, 0, nullptr);
    EXPECT_EQ(time->GetTime(0), m_clock.NowUtc().ticks);
    time->Release();
    EXPECT_EQ(NumberAt(blink, 0), 1.0);

    int32_t status = 0;
    CNValue* own = m_suite.ReadValue(Get(u"$#Fresh"), 0, &status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(own->IsEmpty());
    EXPECT_EQ(own->GetQuality(), CNValue::kQualityUncertain);
    own->Release();
}

TEST_F(MemoryTags, DispatchDeliversWavesEveryTimeTheClockEverySecondAndNewcomersOnce) {
    Recorder wave, clock, slot, late;
    Get(u"$SIN1000", &wave);
    Get(u"$NOW", &clock);
    Get(u"$D1", &slot);
    m_suite.DispatchChanges();
    EXPECT_EQ(wave.deliveries.size(), 1u);
    EXPECT_EQ(clock.deliveries.size(), 1u);
    EXPECT_EQ(slot.deliveries.size(), 1u);

    // The clock counts whole seconds from the opening, rounded: the next one begins at 0.5 s.
    m_clock.Advance(200);
    m_suite.DispatchChanges();
    m_clock.Advance(200);
    m_suite.DispatchChanges();
    EXPECT_EQ(wave.deliveries.size(), 3u);
    EXPECT_EQ(clock.deliveries.size(), 1u);  // still the same second
    EXPECT_EQ(slot.deliveries.size(), 1u);
    m_clock.Advance(200);
    m_suite.DispatchChanges();
    EXPECT_EQ(clock.deliveries.size(), 2u);
    EXPECT_TRUE(clock.deliveries.back().changed);

    // A second subscriber of an unchanged slot gets the current value once, unchanged.
    Get(u"$D1", &late);
    m_suite.DispatchChanges();
    EXPECT_EQ(late.Take(), std::vector<std::string>{"$D1=0"});
    EXPECT_EQ(slot.deliveries.size(), 1u);
    m_suite.DispatchChanges();
    EXPECT_TRUE(late.deliveries.empty());
}

TEST_F(MemoryTags, DispatchGoesInKeyOrderAndTakesTagsQueuedBehindTheOneItDelivers) {
    Recorder log;
    CNPTag* d1 = Get(u"$D1", &log);
    CNPTag* d2 = Get(u"$D2", &log);
    CNPTag* d3 = Get(u"$D3", &log);
    Get(u"$BLINK1000", &log);
    m_suite.DispatchChanges();
    log.Take();

    // Written in reverse: delivered in key order.
    m_suite.WriteValue(d3, CNValue(3.0));
    m_suite.WriteValue(d1, CNValue(1.0));
    m_suite.DispatchChanges();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"$D1=1*", "$D3=3*"}));

    // From inside $D2's delivery: $D3 (behind it) comes in this dispatch, $D1 (passed) in the
    // next, as does a new tag whose key comes first.
    m_suite.WriteValue(d2, CNValue(2.0));
    Recorder late;
    bool once = true;
    log.onDelivery = [&] {
        if (!std::exchange(once, false)) return;
        m_suite.WriteValue(d3, CNValue(30.0));
        m_suite.WriteValue(d1, CNValue(10.0));
        Get(u"$D0", &late);
    };
    m_suite.DispatchChanges();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"$D2=2*", "$D3=30*"}));
    EXPECT_TRUE(late.deliveries.empty());
    m_clock.Advance(1000);  // the blink toggles: a computed tag is checked at every dispatch
    m_suite.DispatchChanges();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"$BLINK1000=F*", "$D1=10*"}));
    EXPECT_EQ(late.Take(), std::vector<std::string>{"$D0=0*"});
    m_suite.DispatchChanges();
    EXPECT_TRUE(log.deliveries.empty());

    // A computed tag given up and asked for again before the dispatch is still checked.
    Recorder again;
    CNPTag* inc = m_suite.GetTag(u"$INC100", 1, &again);
    m_suite.Unsubscribe(inc, &again);
    inc = Get(u"$INC100", &again);
    m_suite.DispatchChanges();
    EXPECT_EQ(again.Take().size(), 1u);
    m_clock.Advance(100);
    m_suite.DispatchChanges();
    EXPECT_EQ(again.Take(), std::vector<std::string>{"$INC100=11*"});
}

TEST_F(MemoryTags, SystemAreaReportsLoginStateAndServerIndexes) {
    const auto sys = [this](int i) {
        return Get(platform::String(u"$SYS") + platform::String(std::u16string(1, u'0' + i)));
    };
    // Started without settings: no lists, and no owner yet: not logged in.
    const double withoutLists[] = {0, 1, 0, 1, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(NumberAt(sys(i), 0), withoutLists[i]) << "SYS" << i;
    EXPECT_EQ(NumberAt(Get(u"$SYS99"), 0), 0.0);

    SERVERLIST nodes, relays;
    nodes.entries.resize(2);
    relays.entries.resize(2);
    CONNECTSETTINGS settings;
    settings.nodes = &nodes;
    settings.httpServers = &relays;
    m_suite.Stop();
    m_suite.Start(0, true, u"", 0, 50, &settings);
    LoginOwner owner;
    m_suite.SetConnectionPoint(&owner);
    struct Case {
        int32_t state;
        uint32_t nodeIndex;
        uint32_t relayIndex;
        double sys[5];  // $SYS0 .. $SYS4
    };
    const Case cases[] = {
        {0, 1, 0, {0, 2, 0, 1, 0}},
        {2, 1, 0, {2, 2, 4, 1, 2}},
        {1, 0, 1, {1, 1, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        owner.state = c.state;
        nodes.currentIndex = c.nodeIndex;
        relays.currentIndex = c.relayIndex;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(NumberAt(sys(i), 0), c.sys[i]) << "state " << c.state << " SYS" << i;
    }
}

TEST_F(MemoryTags, UnusedTagsGoAtTheDispatchAndStopDiscardsTheStore) {
    Recorder r;
    CNPTag* tag = m_suite.GetTag(u"$D5", 1, &r);
    m_suite.WriteValue(tag, CNValue(9.0));
    m_suite.Unsubscribe(tag, &r);
    EXPECT_EQ(Memory().GetTagCount(), 1u);
    m_suite.DispatchChanges();
    EXPECT_EQ(Memory().GetTagCount(), 0u);
    EXPECT_TRUE(r.deliveries.empty());  // unused tags are not delivered

    // A tag its subscriber keeps past Stop reads empty and takes no writes.
    CNPTag* kept = Get(u"$D5");
    EXPECT_EQ(NumberAt(kept, 0), 9.0);
    m_suite.Stop();
    EXPECT_EQ(Memory().GetAreaCount(), 0u);
    CNValue* orphan = m_suite.ReadValue(kept, 0, nullptr);
    EXPECT_TRUE(orphan->IsEmpty());
    orphan->Release();
    EXPECT_TRUE(m_suite.WriteValue(kept, CNValue(1.0)));

    m_suite.Start(0, true, u"", 0, 50, nullptr);
    EXPECT_EQ(NumberAt(Get(u"$D5"), 0), 0.0);
}

}  // namespace
