// Binds of panel objects: building the parsers, the output and input sweeps, the change notices,
// watching, release; the tags an object's script adds and its batch read and write queues.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <stdexcept>

#include "objbinds_test_support.h"
#include "platform/clock.h"

namespace {

using objbinds_test::BindObject;
using objbinds_test::BindView;
using objbinds_test::FakeParser;
using objbinds_test::FakeSuite;
using objects_test::Owned;

bool Logged(const std::vector<std::string>& log, const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) != log.end();
}

class BindsTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.suite = &suite;
        view.root = root.get();
        root->values["BindWatchTime"] = CNValue(7.0);
        child = objects_test::AddNew<BindObject>(form.get(), u"Child", &hooks);
        form->AttachToView(nullptr, &view, true);
        hooks.clear();
    }

    static FakeParser* At(std::span<CNBindScriptParser* const> parsers, size_t i) {
        if (i >= parsers.size()) throw std::out_of_range("no bind at that place");
        return static_cast<FakeParser*>(parsers[i]);
    }
    static FakeParser* In(CNPObject* object, size_t i) { return At(object->GetInputBinds(), i); }
    static FakeParser* Out(CNPObject* object, size_t i) { return At(object->GetOutputBinds(), i); }
    // Output sweep, then input sweep, as the project clock runs them.
    void Tick(uint32_t tick = 100) {
        form->RefreshBindsRecursive(0, tick);
        form->RefreshBindsRecursive(1, tick);
    }

    std::vector<std::string> hooks;
    BindView view;
    FakeSuite suite;
    Owned<BindObject> root{new BindObject(u"Root")};
    Owned<BindObject> form{new BindObject(u"Form", &hooks)};
    BindObject* child = nullptr;
};

// ---- Building.

TEST_F(BindsTest, ParseBindBuildsPartnersAndPropertyDependencies) {
    view.setups["TagA + $Text$ + $Value$"].references = {u"TagA", u"$Text$", u"$$", u"$Value$"};
    CNBindScriptParser* input = nullptr;
    CNBindScriptParser* output = nullptr;
    ASSERT_TRUE(form->ParseBind(u"Value", u"IN:TagA + $Text$ + $Value$;WATCH:3;OUT:TagB", &input, &output));
    ASSERT_NE(input, nullptr);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(static_cast<FakeParser*>(input)->Text(), "TagA + $Text$ + $Value$");
    EXPECT_EQ(static_cast<FakeParser*>(output)->Text(), "TagB");
    EXPECT_EQ(input->GetPartner(), output);
    EXPECT_EQ(output->GetPartner(), input);
    EXPECT_EQ(output->GetWatchSeconds(), 3);
    EXPECT_EQ(input->GetOwner(), form.get());
    EXPECT_EQ(platform::String(output->GetPropertyName()).ToUtf8(), "Value");
    EXPECT_EQ(form->GetPendingFirstInputCount(), 1);
    // A "$name$" reference marks the new parser, and the property's changes mark it again.
    EXPECT_TRUE(input->IsDirty());
    input->SetDirty(false);
    form->MarkPropertyDependents(u"Text");
    EXPECT_TRUE(input->IsDirty());
    input->SetDirty(false);
    form->MarkPropertyDependents(u"text");  // names compare case-sensitively
    form->MarkPropertyDependents(u"");      // "$$" is too short to name a property
    EXPECT_FALSE(input->IsDirty());
    // A change of the input's own property through SetProperty marks it as well.
    form->SetProperty(u"Value", CNValue(4.0));
    EXPECT_TRUE(input->IsDirty());
    EXPECT_TRUE(output->IsDirty());
}

TEST_F(BindsTest, WatchWithoutNumberTakesTheRootsBindWatchTime) {
    CNBindScriptParser* output = nullptr;
    ASSERT_TRUE(form->ParseBind(u"Value", u"INOUT:TagA;WATCH", nullptr, &output));
    EXPECT_EQ(output->GetWatchSeconds(), 7);
    // Only a pair watches.
    ASSERT_TRUE(form->ParseBind(u"Text", u"OUT:TagB;WATCH:5", nullptr, &output));
    EXPECT_EQ(output->GetWatchSeconds(), 0);
}

TEST_F(BindsTest, AFailedDirectionIsDeletedAndTheOtherStays) {
    struct Case {
        const char* bindText;
        const char* failing;
        bool parseFails;  // else Start fails
        size_t inputs;
        size_t outputs;
    };
    const Case cases[] = {
        {"IN:BadA;OUT:TagB", "BadA", true, 0, 1},
        {"IN:TagA;OUT:BadB", "BadB", false, 1, 0},
        {"INOUT:BadC", "BadC", false, 0, 0},
    };
    for (const Case& c : cases) {
        Owned<BindObject> object(new BindObject(u"Object"));
        object->AttachToView(nullptr, &view, false);
        BindView::Setup& setup = view.setups[c.failing];
        setup.parseOk = !c.parseFails;
        setup.startOk = c.parseFails;
        CNBindScriptParser* input = reinterpret_cast<CNBindScriptParser*>(1);
        CNBindScriptParser* output = reinterpret_cast<CNBindScriptParser*>(1);
        EXPECT_FALSE(object->ParseBind(u"Value", platform::String(c.bindText).view(), &input, &output)) << c.bindText;
        EXPECT_EQ(object->GetInputBinds().size(), c.inputs) << c.bindText;
        EXPECT_EQ(object->GetOutputBinds().size(), c.outputs) << c.bindText;
        EXPECT_EQ(input != nullptr, c.inputs == 1) << c.bindText;
        EXPECT_EQ(output != nullptr, c.outputs == 1) << c.bindText;
        if (input) {
            EXPECT_EQ(input->GetPartner(), nullptr);
        }
        if (output) {
            EXPECT_EQ(output->GetPartner(), nullptr);
        }
        EXPECT_EQ(object->GetPendingFirstInputCount(), static_cast<int32_t>(c.inputs)) << c.bindText;
        EXPECT_TRUE(Logged(view.log, std::string(c.failing) + ":Delete")) << c.bindText;
    }
}

TEST_F(BindsTest, BuildBindsRecursiveBindsBindableSectionsOfTheTreeOnce) {
    form->SetBindScript(u"[Value]IN:TagA[Secret]IN:TagS[Text]OUT:TagT");
    child->SetBindScript(u"[FillColor]B.AC(TagC)");
    form->BuildBindsRecursive();
    EXPECT_TRUE(form->GetState() & CNPObject::kStateBindsBuilt);
    EXPECT_TRUE(child->GetState() & CNPObject::kStateBindsBuilt);
    ASSERT_EQ(form->GetInputBinds().size(), 1u);  // Secret is not bindable
    EXPECT_EQ(In(form.get(), 0)->Text(), "TagA");
    ASSERT_EQ(form->GetOutputBinds().size(), 1u);
    EXPECT_EQ(Out(form.get(), 0)->Text(), "TagT");
    ASSERT_EQ(child->GetInputBinds().size(), 1u);
    EXPECT_EQ(In(child, 0)->GetState(), CNBindScriptParser::kStatePending);
    EXPECT_EQ(In(form.get(), 0)->GetState(), CNBindScriptParser::kStateActive);
    // Children are built before their parent reports.
    EXPECT_EQ(hooks, (std::vector<std::string>{"Child:OnBindsBuilt", "Form:OnBindsBuilt"}));

    const size_t made = view.made.size();
    form->BuildBindsRecursive();
    EXPECT_EQ(view.made.size(), made);
    EXPECT_EQ(hooks.size(), 2u);
}

TEST_F(BindsTest, TagTypedCustomPropertiesGetTheirDirectionPrefix) {
    using Tag = CNPObject::TagPropertyBind;
    form->tagProperties.resize(3);
    Tag& alarm = form->tagProperties[0];
    alarm.name = u"Alarm";
    alarm.type = objects::PropType::kTagIn;
    alarm.text = u"IN:TagA";
    Tag& level = form->tagProperties[1];  // the text still sits in the value
    level.name = u"Level";
    level.type = objects::PropType::kTagOut;
    level.value = CNValue(u"TagL");
    Tag& untyped = form->tagProperties[2];
    untyped.name = u"Loose";
    untyped.value = CNValue(1.0);
    untyped.defaultValue = CNValue(u"none");

    form->BuildBindsRecursive();
    ASSERT_EQ(form->GetInputBinds().size(), 1u);
    EXPECT_EQ(In(form.get(), 0)->Text(), "TagA");
    EXPECT_EQ(alarm.outputParser, nullptr);
    EXPECT_EQ(level.text.ToUtf8(), "TagL");
    EXPECT_TRUE(level.value.IsEmpty());
    ASSERT_NE(level.outputParser, nullptr);
    EXPECT_EQ(static_cast<FakeParser*>(level.outputParser)->Text(), "TagL");
    EXPECT_EQ(untyped.value.GetText(0).ToUtf8(), "none");

    form->ReleaseBindsRecursive();
    EXPECT_EQ(level.outputParser, nullptr);
}

TEST_F(BindsTest, SetBindStoresTheTextAndRebuildsOnlyWhileBuilt) {
    EXPECT_TRUE(form->SetBind(u"Value", u"INOUT:TagA", nullptr, nullptr));
    EXPECT_EQ(form->GetScriptSection(u"Value").ToUtf8(), "INOUT:TagA");
    EXPECT_TRUE(view.made.empty());

    form->BuildBindsRecursive();
    ASSERT_EQ(form->GetInputBinds().size(), 1u);
    CNBindScriptParser* input = nullptr;
    EXPECT_TRUE(form->SetBind(u"Value", u"IN:TagB", &input, nullptr));
    EXPECT_TRUE(Logged(view.log, "TagA:Stop"));
    EXPECT_TRUE(Logged(view.log, "TagA:Delete"));
    ASSERT_EQ(form->GetInputBinds().size(), 1u);
    EXPECT_EQ(form->GetInputBinds()[0], input);
    EXPECT_TRUE(form->GetOutputBinds().empty());
    EXPECT_EQ(form->GetPendingFirstInputCount(), 1);  // the removed one had delivered nothing
    EXPECT_EQ(form->GetScriptSection(u"Value").ToUtf8(), "IN:TagB");
}

TEST_F(BindsTest, RemovingAnInputForgetsItsDependenciesAndCount) {
    view.setups["$Text$"].references = {u"$Text$"};
    form->BuildBindsRecursive();
    CNBindScriptParser* first = nullptr;
    ASSERT_TRUE(form->ParseBind(u"Value", u"$Text$", &first, nullptr));
    ASSERT_TRUE(form->ParseBind(u"FillColor", u"$Text$", nullptr, nullptr));
    EXPECT_EQ(form->GetPendingFirstInputCount(), 2);
    form->RemoveBindByName(u"Value");
    EXPECT_EQ(form->GetPendingFirstInputCount(), 1);
    ASSERT_EQ(form->GetInputBinds().size(), 1u);
    CNBindScriptParser* left = form->GetInputBinds()[0];
    left->SetDirty(false);
    form->MarkPropertyDependents(u"Text");
    EXPECT_TRUE(left->IsDirty());
    form->RemoveBindByName(u"Nothing");  // no such bind: nothing happens
    EXPECT_EQ(form->GetInputBinds().size(), 1u);
}

// ---- The sweep.

TEST_F(BindsTest, SweepWritesInModeZeroAppliesInModeOneAndSkipsAnUnbuiltSubtree) {
    child->SetBindScript(u"[Value]INOUT:TagA");
    child->BuildBindsRecursive();  // the child alone
    In(child, 0)->Arrive(CNValue(5.0));
    form->RefreshBindsRecursive(1, 10);
    EXPECT_TRUE(child->sets.empty());
    EXPECT_FALSE(Logged(hooks, "Child:OnRefreshBinds(1)"));

    form->BuildBindsRecursive();
    hooks.clear();
    form->RefreshBindsRecursive(0, 10);
    EXPECT_TRUE(child->sets.empty());
    form->RefreshBindsRecursive(1, 20);
    EXPECT_EQ(child->sets, (std::vector<std::string>{"Value=5 (input)"}));
    EXPECT_FALSE(child->IsInputBinding());
    EXPECT_EQ(In(child, 0)->GetTick(), 20u);
    EXPECT_EQ(hooks, (std::vector<std::string>{"Form:OnRefreshBinds(0)", "Child:OnRefreshBinds(0)",
                                               "Form:OnRefreshBinds(1)", "Child:OnRefreshBinds(1)"}));
    EXPECT_EQ(child->GetPendingFirstInputCount(), 0);

    // The value set by the input is not written back through the same property's output.
    Tick();
    EXPECT_TRUE(Out(child, 0)->writes.empty());
    // A change from elsewhere is.
    child->SetProperty(u"Value", CNValue(8.0));
    Tick();
    EXPECT_EQ(Out(child, 0)->writes, (std::vector<std::string>{"8"}));
}

// An object that runs a step of the test in its refresh hook.
class StepObject : public BindObject {
public:
    using BindObject::BindObject;
    void OnRefreshBinds(int32_t mode) override {
        BindObject::OnRefreshBinds(mode);
        if (step) step(mode);
    }
    std::function<void(int32_t)> step;
};

TEST_F(BindsTest, SweepFollowsTheTreeWhenItChangesBetweenAndDuringSweeps) {
    auto* second = objects_test::AddNew<StepObject>(form.get(), u"Second", &hooks);
    objects_test::AddNew<BindObject>(second, u"Inner", &hooks);
    objects_test::AddNew<BindObject>(form.get(), u"Third", &hooks);
    form->BuildBindsRecursive();
    auto sweep = [&](int32_t mode) {
        hooks.clear();
        form->RefreshBindsRecursive(mode, 10);
        return hooks;
    };
    using Log = std::vector<std::string>;
    EXPECT_EQ(sweep(0), (Log{"Form:OnRefreshBinds(0)", "Child:OnRefreshBinds(0)", "Second:OnRefreshBinds(0)",
                             "Inner:OnRefreshBinds(0)", "Third:OnRefreshBinds(0)"}));

    // Moved between sweeps: the next sweep takes the new order.
    ASSERT_TRUE(form->MoveChild(2, 0));
    EXPECT_EQ(sweep(1), (Log{"Form:OnRefreshBinds(1)", "Third:OnRefreshBinds(1)", "Child:OnRefreshBinds(1)",
                             "Second:OnRefreshBinds(1)", "Inner:OnRefreshBinds(1)"}));

    // During a sweep: the child that goes is not visited, one added later is, and the objects
    // already visited are not visited again.
    BindObject* late = new BindObject(u"Late", &hooks);
    late->BuildBindsRecursive();
    bool fired = false;
    second->step = [&](int32_t) {
        if (fired) return;
        fired = true;
        form->RemoveChild(child);
        form->AddChild(late);
    };
    ASSERT_TRUE(form->MoveChild(1, 3));  // Third, Second, Child
    EXPECT_EQ(sweep(1), (Log{"Form:OnRefreshBinds(1)", "Third:OnRefreshBinds(1)", "Second:OnRefreshBinds(1)",
                             "Child:destroyed", "Inner:OnRefreshBinds(1)", "Late:OnRefreshBinds(1)"}));
    child = nullptr;
    // An object whose binds are released drops out with its subtree.
    second->ReleaseBindsRecursive();
    EXPECT_EQ(sweep(0), (Log{"Form:OnRefreshBinds(0)", "Third:OnRefreshBinds(0)", "Late:OnRefreshBinds(0)"}));
}

TEST_F(BindsTest, MaskedOutputWaitsForEveryFirstInput) {
    form->SetBindScript(u"[Value]IN:TagA[Text]IN:TagB[FillColor]OUT:TagC");
    form->BuildBindsRecursive();
    form->SetProperty(u"MaskOutputBindTillInput", CNValue(true));
    ASSERT_TRUE(form->GetFlags() & CNPObject::kFlagMaskOutputBindTillInput);
    form->SetProperty(u"FillColor", CNValue(u"#FF0000"));
    FakeParser* output = Out(form.get(), 0);

    Tick();
    EXPECT_TRUE(output->writes.empty());
    In(form.get(), 0)->Arrive(CNValue(1.0));
    Tick();
    Tick();
    EXPECT_TRUE(output->writes.empty());
    EXPECT_TRUE(output->IsDirty());  // still marked
    In(form.get(), 1)->Arrive(CNValue(u"x"));
    Tick();  // the last first input arrives in this input sweep
    EXPECT_TRUE(output->writes.empty());
    Tick();
    EXPECT_EQ(output->writes, (std::vector<std::string>{"#FF0000"}));
}

TEST_F(BindsTest, UserOperationLeavesOnlyTheObjectsOwnInputsAlone) {
    form->SetBindScript(u"[Value]IN:TagA");
    child->SetBindScript(u"[Value]IN:TagB");
    form->BuildBindsRecursive();
    In(form.get(), 0)->Arrive(CNValue(1.0));
    In(child, 0)->Arrive(CNValue(2.0));
    form->SetState(true, CNPObject::kStateUserOperation);
    Tick();
    EXPECT_TRUE(form->sets.empty());
    EXPECT_EQ(child->sets.size(), 1u);
    form->SetState(false, CNPObject::kStateUserOperation);
    Tick();
    EXPECT_EQ(form->sets, (std::vector<std::string>{"Value=1 (input)"}));
}

TEST_F(BindsTest, AutoColorInputAppliesOnlyToAnUnsetDesignValue) {
    struct Case {
        const char* name;
        std::optional<CNValue> design;  // none: the property has no value at all
        bool applies;
    };
    CNValue noneElement;
    noneElement.SetArraySize(1);
    const Case cases[] = {
        {"AutoColor text", CNValue(u"@AutoColor"), true},
        {"empty text", CNValue(u""), true},
        {"none element", noneElement, true},
        {"empty value", CNValue(), true},
        {"number", CNValue(5.0), false},
        {"colour text", CNValue(u"#00FF00"), false},
        {"unreadable", std::nullopt, false},
    };
    for (const Case& c : cases) {
        Owned<BindObject> object(new BindObject(u"Object"));
        object->AttachToView(nullptr, &view, false);
        if (c.design) object->values["FillColor"] = *c.design;
        object->SetBindScript(u"[FillColor]B.AC(TagA)");
        object->BuildBindsRecursive();
        FakeParser* input = In(object.get(), 0);
        input->Arrive(CNValue(u"#123456"));
        object->RefreshBindsRecursive(1, 0);
        input->Arrive(CNValue(u"#654321"));
        object->RefreshBindsRecursive(1, 0);
        if (c.applies) {
            EXPECT_EQ(input->GetState(), CNBindScriptParser::kStateActive) << c.name;
            EXPECT_EQ(object->sets.size(), 2u) << c.name;
        } else {
            EXPECT_EQ(input->GetState(), CNBindScriptParser::kStateSetAside) << c.name;
            EXPECT_TRUE(object->sets.empty()) << c.name;
        }
    }
}

TEST_F(BindsTest, OnlyFirstInDeliversOneValue) {
    form->SetBindScript(u"[Value]TagA;ONLYFIRSTIN");
    form->BuildBindsRecursive();
    FakeParser* input = In(form.get(), 0);
    EXPECT_TRUE(input->IsOnlyFirst());
    for (double v : {1.0, 2.0, 3.0}) {
        input->Arrive(CNValue(v));
        Tick();
    }
    EXPECT_EQ(form->sets, (std::vector<std::string>{"Value=1 (input)"}));
}

TEST_F(BindsTest, WatchRereadsAfterWholeSecondsAndAtOnceAfterAFailedWrite) {
    platform::FixedClock clock(platform::FileTime{133'000'000'000'000'000ull});
    platform::ScopedClockOverride useClock(clock);
    form->SetBindScript(u"[Value]INOUT:TagA;WATCH:2");
    form->BuildBindsRecursive();
    FakeParser* input = In(form.get(), 0);
    FakeParser* output = Out(form.get(), 0);
    ASSERT_EQ(output->GetWatchSeconds(), 2);

    form->SetProperty(u"Value", CNValue(1.0));
    form->RefreshBindsRecursive(0, 0);
    ASSERT_EQ(output->writes.size(), 1u);
    EXPECT_EQ(output->GetLastWriteTime(), clock.NowUtc().ticks);
    clock.Advance(1999);
    form->RefreshBindsRecursive(0, 0);
    EXPECT_FALSE(input->IsDirty());
    clock.Advance(1);
    form->RefreshBindsRecursive(0, 0);
    EXPECT_TRUE(input->IsDirty());
    EXPECT_EQ(output->GetLastWriteTime(), 0u);

    // A failed write: the input re-reads at the next sweep.
    input->SetDirty(false);
    output->writeOk = false;
    form->SetProperty(u"Value", CNValue(2.0));
    EXPECT_FALSE(form->SendOutputBind(output));
    EXPECT_TRUE(input->IsDirty());
    EXPECT_EQ(output->GetLastWriteTime(), 0u);
    // An applied input value clears a pending watch.
    output->writeOk = true;
    form->SetProperty(u"Value", CNValue(3.0));
    EXPECT_TRUE(form->SendOutputBind(output));
    EXPECT_NE(output->GetLastWriteTime(), 0u);
    input->Arrive(CNValue(9.0));
    EXPECT_TRUE(form->ApplyInputBind(input, 0));
    EXPECT_EQ(output->GetLastWriteTime(), 0u);
}

TEST_F(BindsTest, ChangeNoticesFollowEnabledBindOutput) {
    view.setups["$Text$"].references = {u"$Text$"};
    form->SetBindScript(u"[Value]$Text$[FillColor]OUT:TagF[Text]IN:TagT");
    form->BuildBindsRecursive();
    FakeParser* reader = In(form.get(), 0);
    FakeParser* output = Out(form.get(), 0);
    FakeParser* textInput = In(form.get(), 1);
    reader->SetDirty(false);
    form->SetProperty(u"FillColor", CNValue(u"#010101"));
    EXPECT_TRUE(output->IsDirty());

    form->SetEnabledBindOutput(false);
    EXPECT_FALSE(form->OnPropertyChanged(u"FillColor"));
    form->SetProperty(u"Text", CNValue(u"t"));
    EXPECT_FALSE(reader->IsDirty());
    EXPECT_TRUE(output->IsDirty());  // an earlier mark stays

    form->SetEnabledBindOutput(true);
    output->SetDirty(false);
    form->UpdateOutputBindOf(u"Text");
    EXPECT_TRUE(textInput->IsDirty());
    form->FindOutputBind(u"FillColor");  // no input of that name
    form->UpdateOutputBindOf(u"FillColor");
    EXPECT_TRUE(output->IsDirty());
}

TEST_F(BindsTest, ReleaseStopsAndDeletesEveryParserOfTheSubtree) {
    form->SetBindScript(u"[Value]INOUT:TagA");
    child->SetBindScript(u"[Text]IN:TagB");
    form->BuildBindsRecursive();
    hooks.clear();
    form->ReleaseBindsRecursive();
    for (const char* entry : {"TagA:Stop", "TagA:Delete", "TagB:Stop", "TagB:Delete"}) {
        EXPECT_EQ(std::count(view.log.begin(), view.log.end(), std::string(entry)), entry[3] == 'A' ? 2 : 1) << entry;
    }
    EXPECT_EQ(hooks, (std::vector<std::string>{"Child:OnReleaseBinds", "Form:OnReleaseBinds"}));
    EXPECT_FALSE(form->GetState() & CNPObject::kStateBindsBuilt);
    EXPECT_TRUE(form->GetInputBinds().empty());
    EXPECT_TRUE(form->GetOutputBinds().empty());
    EXPECT_EQ(form->GetPendingFirstInputCount(), 0);
    form->ReleaseBindsRecursive();  // not built: nothing
    EXPECT_EQ(hooks.size(), 2u);
    // Built anew from the stored texts.
    form->BuildBindsRecursive();
    EXPECT_EQ(form->GetInputBinds().size(), 1u);
}

TEST_F(BindsTest, AnObjectThatGoesReleasesItsParsersAndTags) {
    child->SetBindScript(u"[Value]IN:TagA");
    form->BuildBindsRecursive();
    suite.Known("T1");
    ASSERT_TRUE(child->AddTag(u"T1", 1));
    ASSERT_TRUE(form->RemoveChild(child));
    EXPECT_TRUE(Logged(view.log, "TagA:Stop"));
    EXPECT_TRUE(Logged(view.log, "TagA:Delete"));
    EXPECT_EQ(suite.At("T1").subscriptions, 0);
}

// ---- Script tags and requests.

TEST_F(BindsTest, ScriptTagsAnswerOnlyForAddedNames) {
    suite.Known("T1", 11);
    suite.Known("T2", 22);
    EXPECT_TRUE(form->AddTag(u"T1", 3));
    EXPECT_TRUE(form->AddTag(u"T1", 1));  // already there: no second subscription
    EXPECT_EQ(suite.At("T1").subscriptions, 1);
    EXPECT_EQ(suite.At("T1").linkMode, 3u);
    EXPECT_EQ(suite.lastSubscriber, form->GetScriptSubscriber());
    EXPECT_FALSE(form->AddTag(u"Unknown", 1));

    int32_t status = 0;
    CNValue* value = form->GetTagValue(u"T1", 2, &status);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetNumber(0), 11);
    EXPECT_EQ(status, 1);
    value->Release();
    EXPECT_EQ(suite.calls.back(), "ReadValue:T1:2");
    // T2 exists in the suite but the script did not add it.
    EXPECT_EQ(form->GetTagValue(u"T2", 0, nullptr), nullptr);
    EXPECT_EQ(form->GetTagValue(u"t1", 0, nullptr), nullptr);
    EXPECT_FALSE(form->WriteTagValue(u"T2", CNValue(5.0)));
    EXPECT_TRUE(form->WriteTagValue(u"T1", CNValue(5.0)));
    EXPECT_EQ(suite.At("T1").value.GetNumber(0), 5);
    suite.writeOk = false;
    EXPECT_FALSE(form->WriteTagValue(u"T1", CNValue(6.0)));

    EXPECT_TRUE(form->DelTag(u"T1"));
    EXPECT_EQ(suite.At("T1").subscriptions, 0);
    EXPECT_TRUE(form->DelTag(u"T1"));  // absent: still true
    EXPECT_EQ(form->GetTagValue(u"T1", 0, nullptr), nullptr);
}

TEST_F(BindsTest, AddTagWithoutASuiteFails) {
    view.suite = nullptr;
    suite.Known("T1");
    EXPECT_FALSE(form->AddTag(u"T1", 1));
}

TEST_F(BindsTest, ReadRequestsKeepTheirListUntilABatchSucceeds) {
    suite.Known("T1");
    suite.Known("T2");
    suite.Known("T3");
    for (const char16_t* name : {u"T1", u"T2", u"T3"}) form->AddTag(name, 1);
    EXPECT_TRUE(form->ReadRequestRefresh(1));  // never made: nothing sent
    EXPECT_FALSE(form->ReadRequest(u"T9"));
    EXPECT_TRUE(form->ReadRequest(u"T1"));
    EXPECT_TRUE(form->ReadRequest(u"T2"));
    EXPECT_TRUE(form->ReadRequest(u"T3"));
    form->CancelReadRequests(1);
    suite.readOk = false;
    EXPECT_FALSE(form->ReadRequestRefresh(2));
    suite.readOk = true;
    EXPECT_TRUE(form->ReadRequestRefresh(2));
    EXPECT_TRUE(form->ReadRequestRefresh(2));  // emptied: nothing sent
    EXPECT_EQ(std::count_if(suite.calls.begin(), suite.calls.end(),
                            [](const std::string& c) { return c.rfind("ReadTags", 0) == 0; }),
              2);
    EXPECT_EQ(suite.calls.back(), "ReadTags:2:T1:T2");

    struct Cancel {
        int32_t count;
        size_t left;
    };
    for (const Cancel& c : {Cancel{5, 0}, Cancel{0, 0}, Cancel{1, 1}, Cancel{-1, 2}}) {
        form->CancelReadRequests(0);
        form->ReadRequest(u"T1");
        form->ReadRequest(u"T2");
        form->CancelReadRequests(c.count);
        suite.calls.clear();
        EXPECT_TRUE(form->ReadRequestRefresh(0));
        EXPECT_EQ(suite.calls.size(), c.left == 0 ? 0u : 1u) << c.count;
        if (c.left == 1) {
            EXPECT_EQ(suite.calls.back(), "ReadTags:0:T1");
        }
        if (c.left == 2) {
            EXPECT_EQ(suite.calls.back(), "ReadTags:0:T1:T2");
        }
    }
}

TEST_F(BindsTest, WriteRequestsQueueCopiesAndCancelFromTheEnd) {
    suite.Known("T1");
    suite.Known("T2");
    form->AddTag(u"T1", 1);
    form->AddTag(u"T2", 1);
    EXPECT_TRUE(form->WriteRequestRefresh());
    CNValue source(1.0);
    EXPECT_TRUE(form->WriteRequest(u"T1", source));
    source.SetNumber(2.0);  // the queue holds its own copy
    EXPECT_TRUE(form->WriteRequest(u"T2", source));
    EXPECT_TRUE(form->WriteRequest(u"T1", CNValue(3.0)));
    EXPECT_FALSE(form->WriteRequest(u"T9", source));
    form->CancelWriteRequests(1);
    suite.writeOk = false;
    EXPECT_FALSE(form->WriteRequestRefresh());
    suite.writeOk = true;
    EXPECT_TRUE(form->WriteRequestRefresh());
    EXPECT_EQ(suite.calls.back(), "WriteTags:T1=1:T2=2");
    suite.calls.clear();
    EXPECT_TRUE(form->WriteRequestRefresh());
    EXPECT_TRUE(suite.calls.empty());

    form->WriteRequest(u"T1", source);
    form->CancelWriteRequests(7);
    EXPECT_TRUE(form->WriteRequestRefresh());
    EXPECT_TRUE(suite.calls.empty());
}

TEST_F(BindsTest, DroppedTagsTakeTheirQueuedRequestsWithThem) {
    suite.Known("T1");
    suite.Known("T2");
    form->AddTag(u"T1", 1);
    form->AddTag(u"T2", 1);
    form->ReadRequest(u"T1");
    form->ReadRequest(u"T2");
    form->WriteRequest(u"T1", CNValue(1.0));
    form->WriteRequest(u"T2", CNValue(2.0));
    form->DelTag(u"T1");
    EXPECT_TRUE(form->ReadRequestRefresh(0));
    EXPECT_TRUE(form->WriteRequestRefresh());
    EXPECT_EQ(suite.calls[suite.calls.size() - 2], "ReadTags:0:T2");
    EXPECT_EQ(suite.calls.back(), "WriteTags:T2=2");
}

TEST_F(BindsTest, ClearingTagsGoesThroughTheSubtreeChildrenFirst) {
    suite.Known("T1");
    suite.Known("T2");
    form->AddTag(u"T1", 1);
    child->AddTag(u"T2", 1);
    form->ReadRequest(u"T1");
    form->WriteRequest(u"T1", CNValue(1.0));
    suite.calls.clear();
    form->ClearAllTagsRecursive();
    EXPECT_EQ(suite.calls, (std::vector<std::string>{"Unsubscribe:T2", "Unsubscribe:T1"}));
    EXPECT_EQ(form->GetTagValue(u"T1", 0, nullptr), nullptr);
    suite.calls.clear();
    EXPECT_TRUE(form->ReadRequestRefresh(0));
    EXPECT_TRUE(form->WriteRequestRefresh());
    EXPECT_TRUE(suite.calls.empty());

    form->AddTag(u"T1", 1);
    form->WriteRequest(u"T1", CNValue(1.0));
    form->ClearAllTag();
    EXPECT_EQ(suite.At("T1").subscriptions, 0);
    EXPECT_TRUE(form->WriteRequestRefresh());
}

TEST(BindReadModeTest, ReadModeFromText) {
    struct Case {
        const char16_t* text;
        int32_t mode;
    };
    for (const Case& c : {Case{u"servercache", 1}, Case{u"ServerCache", 1}, Case{u"DEVICE", 2}, Case{u"device", 2},
                          Case{u"", 0}, Case{u"cache", 0}, Case{u"devices", 0}}) {
        EXPECT_EQ(CNPObject::ReadModeFromText(c.text), c.mode) << objects_test::Utf8(c.text);
    }
}

}  // namespace
