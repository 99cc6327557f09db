// Script timers on the test clock: refused duplicate ids, counters and removal, handlers that
// kill or add timers during a pass, firing on refresh ticks with and without catch-up, the
// catch-up limit after a stall, the 32-bit wrap of the counter and the heartbeat event.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "objects/panel_object.h"
#include "objtimers_test_support.h"

namespace {

using objtimers_test::ClockFixture;
using objtimers_test::PropObject;

class TimerTest : public ClockFixture {
protected:
    // One refresh tick ms after the last one.
    void Beat(CNPObject* object, uint32_t ms) {
        Advance(ms);
        object->HeartBeatIfAlive();
    }
};

TEST_F(TimerTest, ADuplicateIdIsRefusedAndTheRunningTimerKeepsItsInterval) {
    PropObject* object = MakeObject(u"T");
    EXPECT_FALSE(object->KillTimer(1));  // no timers yet
    ASSERT_TRUE(object->SetTimer(1, 500));
    Beat(object, 300);
    EXPECT_FALSE(object->SetTimer(1, 1000));
    Beat(object, 200);
    EXPECT_EQ(engine.TakeCalls(), (std::vector<std::string>{"T.OnTimer(1,-1)"}));

    EXPECT_TRUE(object->KillTimer(1));
    EXPECT_FALSE(object->KillTimer(1));
    Beat(object, 5000);
    EXPECT_TRUE(engine.TakeCalls().empty());
}

TEST_F(TimerTest, CountersCountDownAndAnExhaustedTimerIsRemoved) {
    struct Case {
        int32_t counter;
        std::vector<std::string> calls;  // over four due ticks
    };
    const Case cases[] = {
        {3, {"T.OnTimer(4,2)", "T.OnTimer(4,1)", "T.OnTimer(4,0)"}},
        {-1, {"T.OnTimer(4,-1)", "T.OnTimer(4,-1)", "T.OnTimer(4,-1)", "T.OnTimer(4,-1)"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        PropObject* object = MakeObject(u"T");
        ASSERT_TRUE(object->SetTimer(4, 100, c.counter));
        for (int i = 0; i < 4; ++i) Beat(object, 100);
        EXPECT_EQ(engine.TakeCalls(), c.calls);
        // A removed timer frees its id; a running one still holds it.
        EXPECT_EQ(object->SetTimer(4, 100), c.counter >= 0);
    }
}

TEST_F(TimerTest, ATimerWithCounterZeroIsRemovedByTheFirstPassWithoutFiring) {
    PropObject* object = MakeObject(u"T");
    ASSERT_TRUE(object->SetTimer(2, 1000, 0));
    EXPECT_FALSE(object->SetTimer(2, 1000));
    object->HeartBeatIfAlive();  // not due, removed all the same
    EXPECT_TRUE(object->SetTimer(2, 1000));
    EXPECT_TRUE(engine.TakeCalls().empty());
}

TEST_F(TimerTest, AHandlerThatKillsAnotherDueTimerStopsItInThatPass) {
    PropObject* object = MakeObject(u"T");
    bool first = true;
    engine.OnEvent("T.OnTimer", [&](CNObject*, CNValue::ArgumentList& arguments) {
        if (arguments.back()->GetNumber(0) != 1 || !std::exchange(first, false)) return;
        EXPECT_TRUE(object->KillTimer(2));
        // A timer added by a handler waits for the next pass, even when it is due at once.
        EXPECT_TRUE(object->SetTimer(3, 0));
    });
    ASSERT_TRUE(object->SetTimer(2, 100));
    ASSERT_TRUE(object->SetTimer(1, 100));
    Beat(object, 100);
    EXPECT_EQ(engine.TakeCalls(), (std::vector<std::string>{"T.OnTimer(1,-1)"}));
    Beat(object, 100);
    EXPECT_EQ(engine.TakeCalls(), (std::vector<std::string>{"T.OnTimer(1,-1)", "T.OnTimer(3,-1)"}));
}

TEST_F(TimerTest, HandlersMayKillTheirOwnTimerOrAllTimersWhileThePassRuns) {
    PropObject* object = MakeObject(u"T");
    engine.OnEvent("T.OnTimer", [&](CNObject*, CNValue::ArgumentList& arguments) {
        const double id = arguments.back()->GetNumber(0);
        // Timer 1 fires its last time and kills itself: the pass must not kill it again.
        if (id == 1) {
            EXPECT_TRUE(object->KillTimer(1));
        }
        if (id == 2) object->KillAllTimer();
    });
    ASSERT_TRUE(object->SetTimer(1, 100, 1));
    ASSERT_TRUE(object->SetTimer(2, 100));
    ASSERT_TRUE(object->SetTimer(3, 100));
    Beat(object, 100);
    EXPECT_EQ(engine.TakeCalls(), (std::vector<std::string>{"T.OnTimer(1,0)", "T.OnTimer(2,-1)"}));
    for (uint16_t id : {1, 2, 3}) EXPECT_FALSE(object->KillTimer(id));
}

// Firing times, in ms after the timer was set, of a 250 ms timer on 100 ms refresh ticks.
TEST_F(TimerTest, ATimerFiresAtTheFirstTickAfterItIsDueAndCatchUpEvensOutTheLateness) {
    struct Case {
        const char* name;
        uint32_t start;  // the clock's counter when the timer is set
        double factor;
        std::vector<uint32_t> firings;  // over the first 1500 ms
        size_t firingsIn3000;
    };
    const Case cases[] = {
        {"no catch-up: every 300 ms", 100000, 0.0, {300, 600, 900, 1200, 1500}, 10},
        {"half an interval: 250 ms on average", 100000, 0.5, {300, 500, 800, 1000, 1300, 1500}, 12},
        {"across the counter's wrap", 0xFFFFFF00u, 0.5, {300, 500, 800, 1000, 1300, 1500}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clock().SetTickCount(c.start);
        PropObject* object = MakeObject(u"T");
        std::vector<uint32_t> firings;
        engine.OnEvent("T.OnTimer", [&](CNObject*, CNValue::ArgumentList&) { firings.push_back(Now() - c.start); });
        ASSERT_TRUE(object->SetTimer(1, 250, -1, c.factor));
        for (int tick = 0; tick < 15; ++tick) Beat(object, 100);
        EXPECT_EQ(firings, c.firings);
        for (int tick = 0; tick < 15; ++tick) Beat(object, 100);
        EXPECT_EQ(firings.size(), c.firingsIn3000);
        object->KillAllTimer();
        engine.TakeCalls();
    }
}

// A 1 s timer stalls for a minute, then runs on 100 ms ticks for 30 s: without catch-up it
// fires 30 times; with factor 1 it makes up its remembered lateness, at most the limit.
TEST_F(TimerTest, AfterAStallATimerCatchesUpByAtMostItsLimit) {
    struct Case {
        uint32_t limit;
        double factor;
        size_t least;
        size_t most;
    };
    const Case cases[] = {
        {10000, 1.0, 39, 40},
        {2000, 1.0, 31, 32},
        {10000, 0.0, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.limit) + " " + std::to_string(c.factor));
        PropObject* object = MakeObject(u"T");
        size_t firings = 0;
        engine.OnEvent("T.OnTimer", [&](CNObject*, CNValue::ArgumentList&) { ++firings; });
        ASSERT_TRUE(object->SetTimer(1, 1000, -1, c.factor, c.limit));
        Beat(object, 60000);
        ASSERT_EQ(firings, 1u);  // a stalled timer fires once
        firings = 0;
        for (int tick = 0; tick < 300; ++tick) Beat(object, 100);
        EXPECT_GE(firings, c.least);
        EXPECT_LE(firings, c.most);
        object->KillAllTimer();
        engine.TakeCalls();
    }
}

TEST_F(TimerTest, TheHeartbeatRaisesItsEventOnlyWhereTheScriptHandlesItAndFiresTimersOfAliveObjects) {
    engine.Declare("A.OnHeartBeat");
    PropObject* a = MakeObject(u"A");
    PropObject* b = MakeObject(u"B");
    PropObject* ended = MakeObject(u"C");
    for (PropObject* object : {a, b, ended}) {
        object->RegisterScript();
        ASSERT_TRUE(object->SetTimer(1, 100));
    }
    ended->SetState(true, CNPObject::kStateTerminated);
    Advance(100);
    for (PropObject* object : {a, b, ended}) object->HeartBeatIfAlive();
    EXPECT_EQ(engine.TakeCalls(), (std::vector<std::string>{"A.OnHeartBeat()", "A.OnTimer(1,-1)", "B.OnTimer(1,-1)"}));
}

TEST_F(TimerTest, AHandlerMayReleaseItsOwnObjectDuringThePass) {
    PropObject* object = MakeObject(u"T");
    engine.OnEvent("T.OnTimer", [&](CNObject*, CNValue::ArgumentList&) { Destroy(object); });
    ASSERT_TRUE(object->SetTimer(1, 100, 1));
    ASSERT_TRUE(object->SetTimer(2, 100));
    Beat(object, 100);  // the object goes when the pass lets go of it; the sanitizer watches
    EXPECT_EQ(engine.TakeCalls(), (std::vector<std::string>{"T.OnTimer(1,0)", "T.OnTimer(2,-1)"}));
}

}  // namespace
