// The passes of an object's life: attach, initialise once over a partly initialised tree,
// initialise-done, terminate only live objects, the clock passes, the broadcasts, and handlers
// that remove objects while a pass runs.
#include <gtest/gtest.h>

#include "objects_test_support.h"

using namespace objects_test;

namespace {

// A form with two children, the first with a child of its own, all attached to one view.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.engine = &engine;
        form = new TestObject(u"form", &log);
        a = AddNew(form, u"a", &log);
        a1 = AddNew(a, u"a1", &log);
        b = AddNew(form, u"b", &log);
        form->AttachToView(nullptr, &view, true);
        log.clear();
    }
    void TearDown() override {
        if (form) form->Release();
    }

    FakeEngine engine;
    FakeView view;
    std::vector<std::string> log;
    TestObject* form = nullptr;
    TestObject* a = nullptr;
    TestObject* a1 = nullptr;
    TestObject* b = nullptr;
};

}  // namespace

TEST_F(LifecycleTest, AttachStoresTheViewSetsVisibleAndWalksTheTree) {
    Owned<TestObject> service(new TestObject(u"service", &log));
    service->visual = false;
    auto* drawn = AddNew(service.get(), u"drawn", &log);
    drawn->SetVisible(false);
    FakeView other;
    service->AttachToView(nullptr, &other, false);
    EXPECT_EQ(service->GetFlags() & CNPObject::kFlagVisible, 0u);
    EXPECT_EQ(drawn->GetView(), nullptr);
    service->AttachToView(nullptr, &other, true);
    EXPECT_EQ(drawn->GetView(), &other);
    EXPECT_TRUE(drawn->GetFlags() & CNPObject::kFlagVisible);
    EXPECT_EQ(log, (std::vector<std::string>{"service:OnAttach", "service:OnAttach", "drawn:OnAttach"}));
}

TEST_F(LifecycleTest, InitializeRaisesOnceForEachObjectOfAPartlyInitialisedTree) {
    a->Initialize(false);
    EXPECT_EQ(engine.TakeCalls(), (std::vector<std::string>{"a.OnInitialize()"}));
    log.clear();

    form->Initialize(true);
    EXPECT_EQ(engine.TakeCalls(),
              (std::vector<std::string>{"form.OnInitialize()", "a1.OnInitialize()", "b.OnInitialize()"}));
    EXPECT_EQ(log,
              (std::vector<std::string>{"form:OnBeforeInitialize", "a1:OnBeforeInitialize", "b:OnBeforeInitialize"}));
    for (TestObject* o : {form, a, a1, b}) EXPECT_TRUE(o->IsAlive());

    form->Initialize(true);
    EXPECT_TRUE(engine.TakeCalls().empty());
}

TEST_F(LifecycleTest, InitializeDoneRaisesAtEveryCall) {
    form->InitializeDone(false);
    form->InitializeDone(true);
    EXPECT_EQ(engine.TakeCalls(),
              (std::vector<std::string>{"form.OnInitializeDone()", "form.OnInitializeDone()", "a.OnInitializeDone()",
                                        "a1.OnInitializeDone()", "b.OnInitializeDone()"}));
}

TEST_F(LifecycleTest, TerminateReachesOnlyLiveObjects) {
    // The form itself was never initialised; its children were.
    a->Initialize(true);
    b->Initialize(true);
    engine.TakeCalls();
    log.clear();

    form->BeforeTerminate(true);
    form->Terminate(true);
    EXPECT_EQ(engine.TakeCalls(), (std::vector<std::string>{"a.OnTerminate()", "a1.OnTerminate()", "b.OnTerminate()"}));
    EXPECT_EQ(log, (std::vector<std::string>{"a:OnBeforeTerminate", "a1:OnBeforeTerminate", "b:OnBeforeTerminate",
                                             "a:OnTerminateHook", "a1:OnTerminateHook", "b:OnTerminateHook"}));
    EXPECT_FALSE(form->GetState() & CNPObject::kStateTerminated);
    EXPECT_TRUE(a->GetState() & CNPObject::kStateTerminated);
    EXPECT_FALSE(a->IsAlive());

    // Terminated is final: neither pass runs again, and initialising cannot revive it.
    form->Terminate(true);
    a->Initialize(true);
    EXPECT_TRUE(engine.TakeCalls().empty());
    EXPECT_FALSE(a->IsAlive());
}

TEST_F(LifecycleTest, ClockPassesRunOnlyWhileAlive) {
    engine.Declare("a.OnHeartBeat");
    a->SetFlags(true, CNPObject::kFlagHeartBeatHandler);
    a->HeartBeatIfAlive();
    a->Tick2IfAlive();
    a->TickIfAlive();
    EXPECT_TRUE(engine.TakeCalls().empty());
    EXPECT_TRUE(log.empty());

    a->Initialize(false);
    b->Initialize(false);
    engine.TakeCalls();
    a->HeartBeatIfAlive();
    a->Tick2IfAlive();
    a->TickIfAlive();
    // The base passes do not descend, and only an object with the handler flag gets the event.
    b->HeartBeatIfAlive();
    EXPECT_EQ(engine.TakeCalls(), (std::vector<std::string>{"a.OnHeartBeat()"}));
    EXPECT_EQ(log, (std::vector<std::string>{"a:OnBeforeInitialize", "b:OnBeforeInitialize", "a:OnTick2"}));

    a->Terminate(false);
    engine.TakeCalls();
    a->HeartBeatIfAlive();
    EXPECT_TRUE(engine.TakeCalls().empty());
}

TEST_F(LifecycleTest, BroadcastsPassTheirArgumentsAndFollowTheRecurseFlag) {
    form->BroadcastLoginChanged(false, 1, 2);
    form->BroadcastFormMouseDown(true, 1, 2, 3, 4);
    EXPECT_EQ(log, (std::vector<std::string>{"form:OnLoginChanged(1,2)", "form:OnFormMouseDown(1,2,3,4)",
                                             "a:OnFormMouseDown(1,2,3,4)", "a1:OnFormMouseDown(1,2,3,4)",
                                             "b:OnFormMouseDown(1,2,3,4)"}));
    log.clear();
    form->BroadcastLogin(true, 1, 5);
    EXPECT_EQ(engine.TakeCalls(),
              (std::vector<std::string>{"form.OnLogin(1,5)", "a.OnLogin(1,5)", "a1.OnLogin(1,5)", "b.OnLogin(1,5)"}));
    // A window change always walks the whole tree.
    form->ParentWindowChanged(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"form:OnParentWindowChanged", "a:OnParentWindowChanged",
                                             "a1:OnParentWindowChanged", "b:OnParentWindowChanged"}));
}

TEST_F(LifecycleTest, HandlersMayRemoveObjectsWhileAPassRuns) {
    // a's handler removes a itself (with a1); the walk must still reach b and never a1, and a
    // goes only when the walk over the form's children has ended.
    engine.OnEvent("a.OnInitialize", [this](CNObject* object, CNValue::ArgumentList&) {
        form->RemoveChild(object);
        log.push_back("a removed");
    });
    form->Initialize(true);
    EXPECT_EQ(engine.TakeCalls(),
              (std::vector<std::string>{"form.OnInitialize()", "a.OnInitialize()", "b.OnInitialize()"}));
    EXPECT_EQ(log, (std::vector<std::string>{"form:OnBeforeInitialize", "a:OnBeforeInitialize", "a1:destroyed",
                                             "a removed", "b:OnBeforeInitialize", "a:destroyed"}));
    EXPECT_EQ(form->GetChildCount(), 1);
}

TEST_F(LifecycleTest, AHandlerThatRemovesALaterSiblingSkipsIt) {
    engine.OnEvent("a.OnTerminate", [this](CNObject*, CNValue::ArgumentList&) { form->RemoveChild(b); });
    form->Initialize(true);
    engine.TakeCalls();
    log.clear();
    form->Terminate(true);
    EXPECT_EQ(engine.TakeCalls(),
              (std::vector<std::string>{"form.OnTerminate()", "a.OnTerminate()", "a1.OnTerminate()"}));
    EXPECT_EQ(form->GetChildCount(), 1);
}

TEST_F(LifecycleTest, ATopObjectReleasedByItsOwnHandlerEndsThePassSafely) {
    // The handler drops the last outside reference: the object lives until its pass returns.
    Owned<TestObject> keeper(new TestObject(u"keeper", &log));
    auto* top = new TestObject(u"top", &log);
    top->AttachToView(nullptr, &view, false);
    engine.OnEvent("top.OnTerminate", [](CNObject* object, CNValue::ArgumentList&) { object->Release(); });
    top->Initialize(false);
    log.clear();
    top->Terminate(true);
    EXPECT_EQ(log, (std::vector<std::string>{"top:OnTerminateHook", "top:destroyed"}));
}
