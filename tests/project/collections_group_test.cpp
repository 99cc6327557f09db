// The group itself: scaling its children when resized, fitting itself to them, hit testing, its
// property and event tables and properties, and the clock and lifecycle passes to its children.
#include <gtest/gtest.h>

#include "collections_test_support.h"
#include "core/argument_stack.h"
#include "platform/device_context.h"
#include "support/scoped_theme_values.h"
#include "util/global.h"

namespace {

using namespace collections_test;
using RectD = CNPObject::RectD;

struct GroupFixture {
    GroupFixture() {
        view.currentForm = form.get();
        view.engine = &engine;
        group = AddGroup(form.get(), u"G");
        group->SetRectD({0, 0, 100, 50});
        a = AddNew(group, u"A", &log);
        a->SetRectD({10, 10, 20, 10});
        b = AddNew(group, u"B", &log);
        b->SetRectD({50, 20, 30, 30});
        form->AttachToView(nullptr, &view, true);
        log.clear();
    }

    std::vector<std::string> log;
    FakeEngine engine;
    CollectionView view;
    Owned<TestForm> form{new TestForm(u"F")};
    CNPCollection* group = nullptr;
    TestObject* a = nullptr;
    TestObject* b = nullptr;
};

TEST(CollectionsGroup, ResizingScalesTheChildren) {
    struct Case {
        const char* what;
        RectD to;
        RectD stored;
        RectD childA;
    };
    const Case cases[] = {
        {"wider", {0, 0, 200, 50}, {0, 0, 200, 50}, {20, 10, 40, 10}},
        {"taller and moved", {5, 5, 100, 100}, {5, 5, 100, 100}, {10, 20, 20, 20}},
        {"moved only", {30, 40, 100, 50}, {30, 40, 100, 50}, {10, 10, 20, 10}},
        {"to width 0", {0, 0, 0, 50}, {0, 0, 1.0, 50}, {0.1, 10, 0.2, 10}},
    };
    for (const Case& c : cases) {
        GroupFixture f;
        f.group->SetRectD(c.to);
        EXPECT_EQ(f.group->GetRectD(), c.stored) << c.what;
        EXPECT_EQ(f.group->GetLastRect(), c.stored) << c.what;
        EXPECT_EQ(f.a->GetRectD(), c.childA) << c.what;
    }
}

// A child whose rectangle's change raises an event.
class ResizeAnnouncer final : public TestObject {
public:
    using TestObject::TestObject;
    void OnRectChanging(RectD&) override { CallEvent(u"OnResize", {}); }
};

// SetProperty with a number as a script site runs it by position, the name the site's constant
// with the key it kept for it; the result the method left.
std::string SetByPosition(CNPObject* object, std::u16string_view name, double number) {
    CNObject::KeptMethodKey kept;
    const CNObject::MethodKey key = object->KeyAt(kept, u"SetProperty");
    CNValue nameValue(name);
    CNValue value(number);
    kept.propertyName.name = platform::String(name);
    kept.propertyName.key = object->ResolvePropertyKey(name);
    kept.propertyName.resolved = true;
    kept.propertyName.constant = &nameValue;
    CNValue* items[] = {&value, &nameValue};  // the first argument at the back
    CNArgumentStack stack(items, 2);
    CNValue result;
    result.SetBool(1);
    const CNObject::DirectMethod direct = object->DirectMethodOf(key, stack.size());
    if (!direct.onObject || !direct.onObject(*object, key, u"SetProperty", stack, result)) return "declined";
    return result.GetText(0).ToUtf8();
}

// A set of the group's place by position whose scaling raises a child's event, whose handler
// takes the group out of the form with its last reference: the set goes on to its end on the
// group, held once the event was about to run, and the group ends behind it. A move raises no
// event and leaves the group where it is.
TEST(CollectionsGroup, APlaceSetByPositionWhoseEventEndsTheGroupFinishesOnIt) {
    struct Case {
        const char* name;
        double value;
        int childrenLeft;
    };
    for (const Case& c : {Case{"Left", 7, 1}, Case{"Width", 200, 0}}) {
        GroupFixture f;
        auto* announcer = AddNew<ResizeAnnouncer>(f.group, u"R", &f.log);
        announcer->SetRectD({0, 0, 10, 10});
        announcer->AttachToView(nullptr, &f.view, false);
        CNPCollection* group = f.group;
        f.engine.OnEvent("R.OnResize", [&](CNObject*, CNValue::ArgumentList&) {
            f.log.push_back("removing");
            f.form->RemoveChild(group);
        });
        f.log.clear();
        const platform::String name = platform::String::FromUtf8(c.name);
        EXPECT_EQ(SetByPosition(group, name.view(), c.value), "T") << c.name;
        EXPECT_EQ(f.form->GetChildCount(), c.childrenLeft) << c.name;
        if (c.childrenLeft != 0) {
            EXPECT_EQ(group->GetRect().left, 7);
            EXPECT_EQ(f.log, std::vector<std::string>{});
        } else {
            // The group's children went with it (from the last), the announcer once its own event had run.
            EXPECT_EQ(f.log, (std::vector<std::string>{"removing", "B:destroyed", "A:destroyed", "R:destroyed"}));
        }
    }
}

TEST(CollectionsGroup, NoScalingWhileTheLastRectangleHasNoArea) {
    // A fresh group's last rectangle is all 0: its first size scales nothing.
    Owned<CNPCollection> group(new CNPCollection());
    TestObject* child = AddNew(group.get(), u"C");
    child->SetRectD({1, 2, 3, 0});
    group->SetRectD({0, 0, 10, 10});
    EXPECT_EQ(child->GetRectD(), (RectD{1, 2, 3, 0}));
    // Fitted to a child without height, the last rectangle has none either.
    group->FitToChildren(false);
    EXPECT_EQ(group->GetLastRect(), (RectD{1, 2, 3, 0}));
    group->SetRectD({1, 2, 30, 30});
    EXPECT_EQ(child->GetRectD(), (RectD{0, 0, 3, 0}));
    EXPECT_EQ(group->GetLastRect(), (RectD{1, 2, 30, 30}));
    // From now on it scales.
    group->SetRectD({1, 2, 60, 30});
    EXPECT_EQ(child->GetRectD(), (RectD{0, 0, 6, 0}));
}

// A group without children still keeps a size of at least 1 and remembers it, as one with
// children does when it scales them.
TEST(CollectionsGroup, AnEmptyGroupResizedToNoSizeKeepsOne) {
    Owned<CNPCollection> group(new CNPCollection());
    group->SetRectD({0, 0, 10, 10});
    group->SetRectD({2, 3, 0, 0});
    EXPECT_EQ(group->GetRectD(), (RectD{2, 3, 1, 1}));
    EXPECT_EQ(group->GetLastRect(), (RectD{2, 3, 1, 1}));
    EXPECT_EQ(group->GetRect(), (platform::Rect{2, 3, 3, 4}));
    group->SetRectD({2, 3, 5, 0});
    EXPECT_EQ(group->GetRectD(), (RectD{2, 3, 5, 1}));
}

// A group of a subclass with a rectangle hook of its own: it meets the hook at every store, a
// move as well as a new size, whether its keys were resolved or not and whichever way the store
// goes (a set by a key, by name, SetRect, SetRectD).
class HookedGroup final : public CNPCollection {
public:
    void Destroy() override { delete this; }
    void OnRectChanging(RectD& rect) override {
        ++hooked;
        CNPCollection::OnRectChanging(rect);
    }
    int hooked = 0;

private:
    ~HookedGroup() override = default;
};

TEST(CollectionsGroup, ASubclassWithAHookOfItsOwnMeetsItAtEveryStore) {
    for (const bool resolved : {false, true}) {
        Owned<HookedGroup> group(new HookedGroup());
        TestObject* child = AddNew(group.get(), u"C");
        child->SetRectD({2, 2, 4, 4});
        group->SetRectD({0, 0, 10, 10});
        CNObject::PropertyKey left;
        CNObject::PropertyKey width;
        if (resolved) {
            left = group->ResolvePropertyKey(u"Left");
            width = group->ResolvePropertyKey(u"Width");
        }
        const auto setByKey = [&](const CNObject::PropertyKey& key, std::u16string_view name, double number) {
            EXPECT_TRUE(resolved ? group->SetPropertyWithKey(key, name, CNValue(number))
                                 : group->SetProperty(name, CNValue(number)));
        };
        const int before = group->hooked;
        setByKey(left, u"Left", 5);
        group->SetRect({6, 0, 16, 10});
        group->SetRectD({7, 0, 10, 10});
        group->SetProperty(u"CenterY", CNValue(20.0));
        EXPECT_EQ(group->hooked - before, 4) << resolved;
        EXPECT_EQ(child->GetRectD(), (RectD{2, 2, 4, 4})) << resolved;
        setByKey(width, u"Width", 20);
        EXPECT_EQ(group->hooked - before, 5) << resolved;
        EXPECT_EQ(child->GetRectD(), (RectD{4, 2, 8, 4})) << resolved;
        EXPECT_EQ(group->GetRectD(), (RectD{7, 15, 20, 10})) << resolved;
    }
}

TEST(CollectionsGroup, FitToChildrenShrinksToTheirUnion) {
    GroupFixture f;
    f.group->SetRectD({10, 10, 100, 50});
    f.a->SetRectD({20, 30, 10, 10});
    f.b->SetRectD({50, 40, 20, 5});
    f.group->FitToChildren(false);
    EXPECT_EQ(f.group->GetRectD(), (RectD{30, 40, 50, 15}));
    EXPECT_EQ(f.group->GetLastRect(), (RectD{30, 40, 50, 15}));
    EXPECT_EQ(f.a->GetRectD(), (RectD{0, 0, 10, 10}));
    EXPECT_EQ(f.b->GetRectD(), (RectD{30, 10, 20, 5}));
    // Later resizing scales from the fitted size.
    f.group->SetRectD({30, 40, 100, 15});
    EXPECT_EQ(f.b->GetRectD(), (RectD{60, 10, 40, 5}));
}

TEST(CollectionsGroup, FitToChildrenUpwardFitsTheParentGroupToo) {
    GroupFixture f;
    CNPCollection* inner = AddGroup(f.group, u"Inner");
    inner->SetRectD({0, 0, 40, 40});
    TestObject* c = AddNew(inner, u"C");
    c->SetRectD({10, 10, 5, 5});
    // The outer group's children: A (10, 10, 20, 10), B (50, 20, 30, 30), Inner.
    inner->FitToChildren(true);
    EXPECT_EQ(c->GetRectD(), (RectD{0, 0, 5, 5}));
    EXPECT_EQ(f.group->GetRectD(), (RectD{10, 10, 70, 40}));
    EXPECT_EQ(inner->GetRectD(), (RectD{0, 0, 5, 5}));
    // No children: nothing changes.
    Owned<CNPCollection> empty(new CNPCollection());
    empty->SetRectD({1, 2, 3, 4});
    empty->FitToChildren(false);
    EXPECT_EQ(empty->GetRectD(), (RectD{1, 2, 3, 4}));
}

TEST(CollectionsGroup, UnionRectD) {
    struct Case {
        RectD rect;
        RectD other;
        RectD expected;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {5, 6, 7, 8}, {5, 6, 7, 8}},
        {{5, 6, 7, 8}, {0, 0, 0, 0}, {5, 6, 7, 8}},
        {{0, 0, 10, 10}, {20, 5, 5, 20}, {0, 0, 25, 25}},
        {{-5, -5, 1, 1}, {0, 0, 0, 3}, {-5, -5, 5, 8}},
    };
    for (const Case& c : cases) {
        RectD r = c.rect;
        UnionRectD(r, c.other);
        EXPECT_EQ(r, c.expected);
    }
}

TEST(CollectionsGroup, HitOnlyWhereAChildIsHit) {
    GroupFixture f;
    EXPECT_TRUE(f.group->HitTest({15, 15}));   // A
    EXPECT_FALSE(f.group->HitTest({45, 15}));  // inside the group, on no child
    EXPECT_EQ(f.group->ObjectAt(15, 15), f.a);
    f.a->SetEnabledInput(false);
    EXPECT_EQ(f.group->ObjectAt(15, 15), nullptr);
}

TEST(CollectionsGroup, TablesAndClassId) {
    Owned<CNPCollection> group(new CNPCollection());
    EXPECT_EQ(group->GetClassName(), u"Group");
    ASSERT_EQ(group->GetPropertyTableSize(), 47);
    const char16_t* expected[] = {u"TranslationProp", u"FocusRect",       u"FocusHover",
                                  u"SwitchType",      u"SwitchValue",     u"InnerFrame",
                                  u"InnerFrameColor", u"InnerFrameWidth", u"Top"};
    for (int32_t i = 0; i < 9; ++i) {
        EXPECT_EQ(std::u16string_view(group->GetPropertyTable()[10 + i].name), expected[i]) << i;
    }
    EXPECT_EQ(std::u16string_view(group->GetPropertyTable()[46].name), u"Customize");
    const CNObject::PROPERTYINFO* width = group->FindPropertyInfo(u"InnerFrameWidth");
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(std::u16string_view(width->choices), u",1");
    EXPECT_EQ(group->FindPropertyInfo(u"SwitchValue")->attributes, 128u);

    ASSERT_EQ(group->GetEventCount(), 22);
    EXPECT_EQ(std::u16string_view(group->GetEventName(20)), u"OnInitializeDone");
    const char16_t* parameters = nullptr;
    ASSERT_NE(group->FindEventInfo(u"OnSwitchChanged", &parameters), nullptr);
    EXPECT_EQ(std::u16string_view(parameters), u"value");
    EXPECT_EQ(std::u16string_view(group->GetEventName(0)), u"OnInitialize");
}

TEST(CollectionsGroup, OwnPropertiesAndTheirDefaults) {
    struct Case {
        const char16_t* name;
        const char* setText;  // null: set the number
        double setNumber;
        const char* current;
        const char* defaultText;
    };
    const Case cases[] = {
        {u"FocusRect", nullptr, 1, "T", "F"},
        {u"FocusHover", nullptr, 1, "T", "F"},
        {u"InnerFrame", nullptr, 1, "T", "F"},
        {u"InnerFrameWidth", nullptr, 3.7, "3", "5"},
        {u"InnerFrameWidth", nullptr, -2.5, "-2", "5"},
        {u"InnerFrameColor", "#00FF80", 0, "#00FF80", "#FFFF00"},
        {u"InnerFrameColor", "@BorderColor", 0, "@BorderColor", "#FFFF00"},
    };
    for (const Case& c : cases) {
        Owned<CNPCollection> group(new CNPCollection());
        CNValue value;
        if (c.setText) {
            value.SetString(platform::String::FromUtf8(c.setText).view());
        } else {
            value = CNValue(c.setNumber);
        }
        EXPECT_TRUE(group->SetPropertyByName(c.name, value)) << Utf8(c.name);
        CNValue current, byDefault;
        ASSERT_TRUE(group->GetPropertyByName(CNPObject::kPropertyCurrent, c.name, current)) << Utf8(c.name);
        ASSERT_TRUE(group->GetPropertyByName(CNPObject::kPropertyDefault, c.name, byDefault)) << Utf8(c.name);
        EXPECT_EQ(current.GetText().ToUtf8(), c.current) << Utf8(c.name);
        EXPECT_EQ(byDefault.GetText().ToUtf8(), c.defaultText) << Utf8(c.name);
    }
    Owned<CNPCollection> group(new CNPCollection());
    CNValue value;
    EXPECT_FALSE(group->SetPropertyByName(u"NoSuchProperty", CNValue(1.0)));
    EXPECT_FALSE(group->GetPropertyByName(CNPObject::kPropertyCurrent, u"innerframe", value));
    // The switch and common names go first.
    EXPECT_TRUE(group->SetPropertyByName(u"SwitchType", [] {
        CNValue v;
        v.SetString(u"ON_SWITCH");
        return v;
    }()));
    ASSERT_TRUE(group->GetPropertyByName(CNPObject::kPropertyCurrent, u"SwitchType", value));
    EXPECT_EQ(value.GetText(), u"ON_SWITCH");
}

TEST(CollectionsGroup, ThemeLinkedFrameColourFollowsTheTheme) {
    const testsupport::ScopedThemeValues keep{u"@BorderColor"};
    CQGlobal& global = CQGlobal::Instance();
    global.LoadThemes(u"[CollLight]\n@BorderColor=#FF0000\n[CollDark]\n@BorderColor=#0000FF", u"CollLight");
    Owned<CNPCollection> group(new CNPCollection());
    group->SetRect({0, 0, 10, 10});
    SetText(group.get(), u"InnerFrameColor", u"#102030");
    SetText(group.get(), u"InnerFrameColor", u"@BorderColor");
    Set(group.get(), u"InnerFrame", 1);
    Set(group.get(), u"InnerFrameWidth", 1);
    CNValue text;
    ASSERT_TRUE(group->GetProperty(u"InnerFrameColor", text));
    EXPECT_EQ(text.GetText(), u"@BorderColor");
    // Linking keeps the fixed colour; the drawn colour is the theme's.
    EXPECT_EQ(group->GetInnerFrameColor().GetFixedColor(), 0x00302010u);
    const auto pixelAfterDrawing = [&] {
        platform::Image image(20, 20);
        {
            platform::DeviceContext dc(image);
            group->Draw(&dc, group->GetViewRect(), 1.0, 1.0);
        }
        return image.GetPixel(0, 5);
    };
    EXPECT_EQ(pixelAfterDrawing(), 0x000000FFu);
    global.SelectTheme(u"CollDark");
    EXPECT_EQ(pixelAfterDrawing(), 0x00FF0000u);
    // A fixed colour drops the link.
    SetText(group.get(), u"InnerFrameColor", u"#00FF00");
    EXPECT_FALSE(group->GetInnerFrameColor().IsLinked());
    EXPECT_EQ(pixelAfterDrawing(), 0x0000FF00u);
}

TEST(CollectionsGroup, InitializeFiresInitializeDoneOnce) {
    GroupFixture f;
    f.engine.TakeCalls();
    f.group->Initialize(true);
    std::vector<std::string> calls = f.engine.TakeCalls();
    EXPECT_EQ(calls, (std::vector<std::string>{"G.OnInitialize()", "A.OnInitialize()", "B.OnInitialize()",
                                               "G.OnInitializeDone()"}));
    f.group->Initialize(true);
    calls = f.engine.TakeCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "G.OnInitializeDone()"), 0);
    // Without recursion the event waits.
    Owned<CNPCollection> other(new CNPCollection());
    other->SetName(u"O");
    other->AttachToView(nullptr, &f.view, true);
    other->Initialize(false);
    EXPECT_EQ(f.engine.TakeCalls(), std::vector<std::string>{"O.OnInitialize()"});
}

TEST(CollectionsGroup, ClockReachesOnlyAliveChildren) {
    GroupFixture f;
    f.group->Initialize(true);
    TestObject* late = AddNew(f.group, u"Late", &f.log);
    f.log.clear();
    f.group->OnTick2();
    EXPECT_EQ(f.log, (std::vector<std::string>{"A:OnTick2", "B:OnTick2"}));
    f.b->Terminate(false);
    f.log.clear();
    f.group->OnTick2();
    EXPECT_EQ(f.log, std::vector<std::string>{"A:OnTick2"});
    (void)late;
}

TEST(CollectionsGroup, LifecycleHooksReachTheChildren) {
    GroupFixture f;
    f.group->OnTerminateHook();
    f.group->OnBeforeInitialize();
    EXPECT_EQ(f.log, (std::vector<std::string>{"A:OnTerminateHook", "B:OnTerminateHook", "A:OnBeforeInitialize",
                                               "B:OnBeforeInitialize"}));
}

}  // namespace
