// The input sweep and the property marks after an object's input list changed: binds added,
// removed, released and built again, before and after the object's first sweep.
#include <gtest/gtest.h>

#include <functional>
#include <span>

#include "objbinds_test_support.h"

namespace {

using objbinds_test::BindObject;
using objbinds_test::BindView;
using objbinds_test::FakeParser;
using objbinds_test::FakeSuite;
using objects_test::Owned;

using Change = std::function<void(BindObject&)>;

void Rebuild(BindObject& object, const char16_t* script) {
    object.ReleaseBindsRecursive();
    object.SetBindScript(script);
    object.BuildBindsRecursive();
}

struct Case {
    const char* what;
    const char16_t* script;
    Change change;
    // Each input parser of the list after the change delivers its place in the list, from 1. A
    // build lists the inputs in the order of the property table, SetBind at the end.
    std::vector<std::string> sets;
};

const Case kCases[] = {
    {"one input", u"[Value]IN:TagA", [](BindObject&) {}, {"Value=1 (input)"}},
    {"a second input built later",
     u"[Value]IN:TagA",
     [](BindObject& o) { o.SetBind(u"Text", u"IN:TagB", nullptr, nullptr); },
     {"Value=1 (input)", "Text=2 (input)"}},
    {"the first of two removed",
     u"[Value]IN:TagA[Text]IN:TagB",
     [](BindObject& o) { o.RemoveBindByName(u"Value"); },
     {"Text=1 (input)"}},
    {"the second of two removed",
     u"[Value]IN:TagA[Text]IN:TagB",
     [](BindObject& o) { o.RemoveBindByName(u"Text"); },
     {"Value=1 (input)"}},
    {"the middle of three removed",
     u"[Value]IN:TagA[Text]IN:TagB[FillColor]IN:TagC",
     [](BindObject& o) { o.RemoveBindByName(u"Text"); },
     {"Value=1 (input)", "FillColor=2 (input)"}},
    {"the only one removed", u"[Value]IN:TagA", [](BindObject& o) { o.RemoveBindByName(u"Value"); }, {}},
    {"the first rebuilt in place",
     u"[Value]IN:TagA[Text]IN:TagB",
     [](BindObject& o) { o.SetBind(u"Value", u"IN:TagC", nullptr, nullptr); },
     {"Text=1 (input)", "Value=2 (input)"}},
    {"released and built again",
     u"[Value]IN:TagA[Text]IN:TagB",
     [](BindObject& o) { Rebuild(o, u"[Value]IN:TagA[Text]IN:TagB"); },
     {"Value=1 (input)", "Text=2 (input)"}},
    {"two released, one built",
     u"[Value]IN:TagA[Text]IN:TagB",
     [](BindObject& o) { Rebuild(o, u"[Text]IN:TagC"); },
     {"Text=1 (input)"}},
    {"one released, two built",
     u"[Value]IN:TagA",
     [](BindObject& o) { Rebuild(o, u"[Text]IN:TagC[Value]IN:TagD"); },
     {"Value=1 (input)", "Text=2 (input)"}},
};

class BindsInputs : public ::testing::Test {
protected:
    void SetUp() override {
        view.suite = &suite;
        view.setups["$Text$"].references = {u"$Text$"};
    }
    // A new object attached to the view, its binds built from the script.
    BindObject* Built(Owned<BindObject>& owned, const char16_t* script) {
        BindObject* object = owned.get();
        view.root = object;
        object->AttachToView(nullptr, &view, true);
        object->SetBindScript(script);
        object->BuildBindsRecursive();
        return object;
    }
    // Every input of the list delivers its place in it, then one input sweep runs.
    static void DeliverAndSweep(BindObject& object, uint32_t tick) {
        const std::span<CNBindScriptParser* const> inputs = object.GetInputBinds();
        for (size_t i = 0; i < inputs.size(); ++i)
            static_cast<FakeParser*>(inputs[i])->Arrive(CNValue(static_cast<double>(i + 1)));
        object.sets.clear();
        object.RefreshBindsRecursive(1, tick);
    }

    BindView view;
    FakeSuite suite;
};

TEST_F(BindsInputs, TheSweepAppliesTheListAsItStandsAfterAChange) {
    for (const bool sweptBefore : {false, true}) {
        for (const Case& c : kCases) {
            Owned<BindObject> owned(new BindObject(u"Object"));
            BindObject* object = Built(owned, c.script);
            if (sweptBefore) DeliverAndSweep(*object, 100);
            c.change(*object);
            DeliverAndSweep(*object, 200);
            EXPECT_EQ(object->sets, c.sets) << c.what << (sweptBefore ? ", swept before" : "");
            // Nothing new arrived: the next sweep sets nothing.
            object->sets.clear();
            object->RefreshBindsRecursive(1, 300);
            EXPECT_TRUE(object->sets.empty()) << c.what << (sweptBefore ? ", swept before" : "");
        }
    }
}

TEST_F(BindsInputs, AnInputThatReadsAPropertyIsMarkedByItsSetAfterAChange) {
    struct MarkCase {
        const char* what;
        const char16_t* script;
        Change change;
        // Per input parser after the change: marked by a change of Text.
        std::vector<bool> marked;
    };
    const MarkCase cases[] = {
        {"built with the reader", u"[Value]$Text$[Text]IN:TagT", [](BindObject&) {}, {true, false}},
        {"the reader built later",
         u"[Text]IN:TagT",
         [](BindObject& o) { o.SetBind(u"Value", u"$Text$", nullptr, nullptr); },
         {false, true}},
        {"the reader released and built again",
         u"[Value]$Text$",
         [](BindObject& o) { Rebuild(o, u"[Text]IN:TagT[Value]$Text$"); },
         {true, false}},
        {"another input removed",
         u"[Text]IN:TagT[Value]$Text$",
         [](BindObject& o) { o.RemoveBindByName(u"Text"); },
         {true}},
    };
    for (const MarkCase& c : cases) {
        Owned<BindObject> owned(new BindObject(u"Object"));
        BindObject* object = Built(owned, c.script);
        DeliverAndSweep(*object, 100);
        c.change(*object);
        const std::span<CNBindScriptParser* const> inputs = object->GetInputBinds();
        ASSERT_EQ(inputs.size(), c.marked.size()) << c.what;
        for (CNBindScriptParser* parser : inputs) parser->SetDirty(false);
        object->MarkPropertyDependents(u"Text");
        for (size_t i = 0; i < inputs.size(); ++i) EXPECT_EQ(inputs[i]->IsDirty(), c.marked[i]) << c.what << " " << i;
    }
}

}  // namespace
