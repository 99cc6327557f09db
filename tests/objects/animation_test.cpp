// Animations on the test clock: duration 0, the order of events when one animation replaces
// another, interpolated and exact final steps, colour components and target texts, skipped
// property list items, balanced animation counts however an animation ends, and handlers that
// stop or replace an animation while it steps.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "objects/panel_object.h"
#include "objtimers_test_support.h"
#include "util/global.h"

namespace {

using objtimers_test::ClockFixture;
using objtimers_test::PropObject;
using platform::Rect;
using platform::String;

constexpr int32_t kLinear = 0;
constexpr int32_t kEaseOutExpo = 17;

CNValue List(std::initializer_list<const char16_t*> items) {
    CNValue list;
    list.SetArraySize(static_cast<uint32_t>(items.size()));
    uint32_t i = 0;
    for (const char16_t* item : items) list.SetStringAt(item, i++);
    return list;
}

using AnimationTest = ClockFixture;

TEST_F(AnimationTest, DurationZeroAppliesEverythingAtOnceWithoutAStep) {
    PropObject* object = MakeObject(u"T");
    object->SetRect({0, 0, 10, 10});
    const CNValue list = List({u"Level:5", u"Fill:#FF0000"});
    object->Animate(0, 1, kLinear, object->GetRect(), {5, 6, 15, 16}, u"m", &list);

    EXPECT_EQ(engine.TakeCalls(), (std::vector<std::string>{"T.OnAnimateStart(m)", "T.OnAnimateDone(COMPLETE,m)"}));
    EXPECT_EQ(object->GetRect(), (Rect{5, 6, 15, 16}));
    EXPECT_EQ(object->lists, (std::vector<std::string>{"Level:5|Fill:#FF0000"}));
    EXPECT_EQ(view.animationBegins[1], 0);
    EXPECT_GE(view.dirtyMarks.size(), 1u);

    Advance(10);
    object->AnimateStep();
    EXPECT_TRUE(object->sets.empty());
    EXPECT_TRUE(engine.TakeCalls().empty());
}

TEST_F(AnimationTest, ANewAnimationStopsTheRunningOneBeforeItStarts) {
    PropObject* object = MakeObject(u"T");
    object->Animate(1000, 0, kLinear, {}, {10, 10, 20, 20}, u"a", nullptr);
    object->Animate(1000, 0, kLinear, {}, {30, 30, 40, 40}, u"b", nullptr);
    EXPECT_EQ(engine.TakeCalls(),
              (std::vector<std::string>{"T.OnAnimateStart(a)", "T.OnAnimateDone(STOP,a)", "T.OnAnimateStart(b)"}));
    EXPECT_EQ(view.animationBegins[0], 2);
    EXPECT_EQ(view.animationEnds[0], 1);

    // The script's stop; a second stop finds nothing.
    object->StopAnimate(CNPObject::kAnimateStopped);
    object->StopAnimate(CNPObject::kAnimateStopped);
    EXPECT_EQ(engine.TakeCalls(), (std::vector<std::string>{"T.OnAnimateDone(STOP,b)"}));
    EXPECT_EQ(view.animationEnds[0], 2);
}

// easeOutExpo never reaches its end: the step at elapsed = duration still interpolates, the
// next one sets the exact targets and completes. The clock's counter wraps during the run.
TEST_F(AnimationTest, StepsInterpolateAndTheLastStepSetsTheExactTargets) {
    Clock().SetTickCount(0xFFFFFF00u);
    PropObject* object = MakeObject(u"T");
    object->SetRect({0, 0, 10, 10});
    const CNValue list = List({u"Level:1000"});
    object->Animate(1000, 2, kEaseOutExpo, object->GetRect(), {1000, 100, 1010, 110}, u"m", &list);
    engine.TakeCalls();

    struct Step {
        uint32_t elapsed;
        Rect rect;
        double level;
    };
    const Step steps[] = {
        {500, {968, 96, 978, 106}, 968.75},         // 1 - 2^-5 of the way
        {1000, {999, 99, 1009, 109}, 999.0234375},  // 1 - 2^-10 of the way
        {1001, {1000, 100, 1010, 110}, 1000.0},     // past the duration: the targets
    };
    uint32_t elapsed = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.elapsed);
        Advance(step.elapsed - elapsed);
        elapsed = step.elapsed;
        object->AnimateStep();
        EXPECT_EQ(object->GetRect(), step.rect);
        EXPECT_EQ(object->level, step.level);  // not rounded
    }
    EXPECT_EQ(engine.TakeCalls(), (std::vector<std::string>{"T.OnAnimateDone(COMPLETE,m)"}));
    EXPECT_EQ(view.animationBegins[2], 1);
    EXPECT_EQ(view.animationEnds[2], 1);

    Advance(100);
    object->AnimateStep();
    EXPECT_EQ(object->sets.size(), 3u);
    EXPECT_TRUE(engine.TakeCalls().empty());
}

TEST_F(AnimationTest, ColoursMovePerComponentAndEndOnTheTargetText) {
    CQGlobal::Instance().LoadThemes(u"[AnimTheme]\n@AnimTarget=#204060", u"AnimTheme");
    struct Case {
        const char16_t* start;
        const char16_t* target;
        const char* halfway;
    };
    const Case cases[] = {
        // red 0x10 -> 0xFF gives 135.5, kept as 0x87; blue falls from 0x30 to 0x18.
        {u"#102030", u"#ff8000", "Fill=#875018"},
        // A theme colour's name stays the final text.
        {u"#000000", u"@AnimTarget", "Fill=#102030"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.target).ToUtf8());
        PropObject* object = MakeObject(u"T");
        object->fill = String(c.start);
        const CNValue list = List({(String(u"Fill:") + String(c.target)).c_str()});
        object->Animate(1000, 0, kLinear, {}, {}, u"", &list);
        Advance(500);
        object->AnimateStep();
        Advance(501);
        object->AnimateStep();
        EXPECT_EQ(object->sets, (std::vector<std::string>{c.halfway, "Fill=" + String(c.target).ToUtf8()}));
    }
}

TEST_F(AnimationTest, ListItemsThatNameNoReadablePropertyAreSkipped) {
    PropObject* object = MakeObject(u"T");
    object->level = 8;
    const CNValue list = List({u"NoColon", u":5", u"Unknown:3", u"Locked:4", u"Level:abc"});
    object->Animate(1000, 0, kLinear, {}, {}, u"", &list);
    Advance(500);
    object->AnimateStep();
    Advance(501);
    object->AnimateStep();
    // A target that is no number animates towards 0.
    EXPECT_EQ(object->sets, (std::vector<std::string>{"Level=4", "Level=0"}));
}

TEST_F(AnimationTest, EveryCountedAnimationIsCountedDownHoweverItEnds) {
    enum class End { Complete, Stop, Replace, Destroy };
    struct Case {
        const char* name;
        End end;
        std::vector<std::string> calls;  // after the start
    };
    const Case cases[] = {
        {"completed", End::Complete, {"T.OnAnimateDone(COMPLETE,m)"}},
        {"stopped", End::Stop, {"T.OnAnimateDone(STOP,m)"}},
        {"replaced", End::Replace, {"T.OnAnimateDone(STOP,m)", "T.OnAnimateStart(n)", "T.OnAnimateDone(COMPLETE,n)"}},
        {"destroyed, silently", End::Destroy, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.animationBegins = {};
        view.animationEnds = {};
        PropObject* object = MakeObject(u"T");
        object->Animate(100, 2, kLinear, {}, {1, 1, 2, 2}, u"m", nullptr);
        engine.TakeCalls();
        switch (c.end) {
            case End::Complete:
                Advance(101);
                object->AnimateStep();
                break;
            case End::Stop:
                object->StopAnimate(CNPObject::kAnimateStopped);
                break;
            case End::Replace:
                object->Animate(0, 2, kLinear, {}, {}, u"n", nullptr);
                break;
            case End::Destroy:
                Destroy(object);
                break;
        }
        EXPECT_EQ(engine.TakeCalls(), c.calls);
        EXPECT_EQ(view.animationBegins[2], 1);
        EXPECT_EQ(view.animationEnds[2], 1);
    }

    // Without a view nothing is counted, and the animation still runs and ends.
    const auto begins = view.animationBegins;
    const auto ends = view.animationEnds;
    auto* loose = new PropObject(u"L");
    const CNValue list = List({u"Level:10"});
    loose->Animate(100, 2, kLinear, {}, {}, u"", &list);
    Advance(101);
    loose->AnimateStep();
    EXPECT_EQ(loose->level, 10.0);
    loose->Animate(100, 1, kLinear, {}, {}, u"", nullptr);
    loose->Release();
    EXPECT_EQ(view.animationBegins, begins);
    EXPECT_EQ(view.animationEnds, ends);
}

TEST_F(AnimationTest, AHandlerThatStartsAnAnimationWhileAnotherStartsLeavesOneRunning) {
    PropObject* object = MakeObject(u"T");
    object->Animate(1000, 1, kLinear, {}, {}, u"a", nullptr);
    bool once = true;
    engine.OnEvent("T.OnAnimateDone", [&](CNObject*, CNValue::ArgumentList&) {
        if (std::exchange(once, false)) object->Animate(1000, 1, kLinear, {}, {}, u"inner", nullptr);
    });
    object->Animate(1000, 1, kLinear, {}, {}, u"b", nullptr);
    EXPECT_EQ(engine.TakeCalls(),
              (std::vector<std::string>{"T.OnAnimateStart(a)", "T.OnAnimateDone(STOP,a)", "T.OnAnimateStart(inner)",
                                        "T.OnAnimateStart(b)", "T.OnAnimateDone(STOP,inner)"}));
    EXPECT_EQ(view.animationBegins[1] - view.animationEnds[1], 1);
}

TEST_F(AnimationTest, AWatcherThatReplacesTheAnimationDuringItsLastStepKeepsTheNewOne) {
    PropObject* object = MakeObject(u"T");
    const CNValue list = List({u"Level:1000", u"Fill:#FFFFFF"});
    object->Animate(100, 0, kLinear, {}, {}, u"m", &list);
    object->onSet = [](PropObject* self) {
        if (self->level == 1000.0) {
            self->onSet = nullptr;
            self->Animate(1000, 0, kLinear, {}, {}, u"next", nullptr);
        }
    };
    Advance(101);
    object->AnimateStep();
    // The rest of the old step is dropped and the new animation is not completed in its place.
    EXPECT_EQ(object->sets, (std::vector<std::string>{"Level=1000"}));
    EXPECT_EQ(engine.TakeCalls(),
              (std::vector<std::string>{"T.OnAnimateStart(m)", "T.OnAnimateDone(STOP,m)", "T.OnAnimateStart(next)"}));
    EXPECT_EQ(view.animationBegins[0] - view.animationEnds[0], 1);
}

}  // namespace
