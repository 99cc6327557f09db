// The Tab order: index order and the sorted orders by position and TabIndex with the quicksort's
// order of equal keys, Shift+Tab, wrapping in a form and giving up at a group's ends, entering a
// group, skipped controls, the script methods, and the list dropped when a child goes.
#include <gtest/gtest.h>

#include "collections_test_support.h"
#include "project/tab_order.h"

namespace {

using namespace collections_test;

constexpr uint32_t kTab = 9;

struct TabTree {
    TabTree() { view.currentForm = form.get(); }
    // A tab stop at (left, top) with the TabIndex, 10 x 10.
    TestObject* Stop(CNPObject* parent, std::u16string_view name, int32_t left, int32_t top, int32_t tabIndex = 0) {
        TestObject* child = AddNew(parent, name);
        Place(child, left, top, 10, 10);
        Set(child, u"TabStop", 1);
        Set(child, u"TabIndex", tabIndex);
        return child;
    }
    void Attach() { form->AttachToView(nullptr, &view, true); }
    // The names the focus visits over n Tab presses (the innermost focus child each time).
    std::string Visit(int n) {
        std::string visited;
        for (int i = 0; i < n; ++i) {
            form->OnKeyTab(kTab);
            visited += (visited.empty() ? "" : ",") + FocusPath();
        }
        return visited;
    }
    std::string FocusPath() {
        std::string path;
        for (CNPObject* at = form->GetFocusChild(); at;) {
            path += (path.empty() ? "" : "/") + at->GetName().ToUtf8();
            auto* collection = dynamic_cast<CNPCollectionBase*>(at);
            at = collection ? collection->GetFocusChild() : nullptr;
        }
        return path.empty() ? "-" : path;
    }
    static std::string Names(std::span<CNPObject* const> list) {
        std::string names;
        for (CNPObject* o : list) names += (names.empty() ? "" : ",") + o->GetName().ToUtf8();
        return names;
    }

    CollectionView view;
    Owned<TestForm> form{new TestForm(u"F")};
};

TEST(CollectionsTabOrder, PositionOrdersOfThreeControls) {
    struct Case {
        int32_t mode;
        const char* order;
    };
    // P1 (10, 50), P2 (10, 10), P3 (60, 10).
    const Case cases[] = {
        {CNPCollectionBase::kTabIndex, "P1,P2,P3"},
        {CNPCollectionBase::kTabDown, "P2,P1,P3"},
        {CNPCollectionBase::kTabRight, "P2,P3,P1"},
    };
    for (const Case& c : cases) {
        TabTree t;
        t.form->tabMode = c.mode;
        t.Stop(t.form.get(), u"P1", 10, 50);
        t.Stop(t.form.get(), u"P2", 10, 10);
        t.Stop(t.form.get(), u"P3", 60, 10);
        t.Attach();
        // The first Tab enters the first stop; the fourth wraps around.
        const std::string order = c.order;
        EXPECT_EQ(t.Visit(4), order + "," + order.substr(0, 2)) << c.mode;
        // Shift+Tab walks backward.
        t.view.shiftDown = true;
        EXPECT_EQ(t.Visit(1), order.substr(order.size() - 2)) << c.mode;
    }
}

TEST(CollectionsTabOrder, TabIndexOrderFallsBackToLeftThenTop) {
    TabTree t;
    t.form->tabMode = CNPCollectionBase::kTabTabIndex;
    t.Stop(t.form.get(), u"A", 50, 50, 2);
    t.Stop(t.form.get(), u"B", 30, 90, 1);
    t.Stop(t.form.get(), u"C", 30, 10, 1);
    t.Stop(t.form.get(), u"D", 10, 70, 1);
    t.Attach();
    EXPECT_EQ(t.Visit(4), "D,C,B,A");
    EXPECT_EQ(TabTree::Names(t.form->GetTabOrder()), "D,C,B,A");
}

TEST(CollectionsTabOrder, EqualKeysEndInTheQuicksortsOrder) {
    // Three children with the same TabIndex, Left and Top: the sort with the middle pivot and a
    // moving hole leaves them as A, C, B.
    TabTree t;
    t.form->tabMode = CNPCollectionBase::kTabTabIndex;
    for (const char16_t* name : {u"A", u"B", u"C"}) t.Stop(t.form.get(), name, 5, 5, 3);
    t.Attach();
    EXPECT_EQ(t.Visit(3), "A,C,B");

    // The base sorter (every item after every other) and an unknown comparator mode leave a
    // two-element array as it was, as the procedure gives.
    TabTree u;
    TestObject* x = u.Stop(u.form.get(), u"X", 0, 0);
    TestObject* y = u.Stop(u.form.get(), u"Y", 9, 9);
    CNPObject* items[] = {x, y};
    CQQuickSort().Sort(items, 0, 1);
    EXPECT_EQ(items[0], x);
    ControlSort(7).Sort(items, 0, 1);
    EXPECT_EQ(items[0], x);
}

TEST(CollectionsTabOrder, SkipsControlsThatAreNoTabStops) {
    struct Case {
        const char* what;
        std::function<void(CNPObject*)> spoil;
    };
    const Case cases[] = {
        {"invisible", [](CNPObject* o) { o->SetVisible(false); }},
        {"disabled", [](CNPObject* o) { o->SetEnabled(false); }},
        {"input disabled", [](CNPObject* o) { o->SetEnabledInput(false); }},
        {"not focusable", [](CNPObject* o) { o->SetFocusable(false); }},
        {"no TabStop", [](CNPObject* o) { Set(o, u"TabStop", 0); }},
    };
    for (int32_t mode : {CNPCollectionBase::kTabIndex, CNPCollectionBase::kTabDown}) {
        for (const Case& c : cases) {
            TabTree t;
            t.form->tabMode = mode;
            t.Stop(t.form.get(), u"A", 10, 10);
            TestObject* b = t.Stop(t.form.get(), u"B", 20, 10);
            t.Stop(t.form.get(), u"C", 30, 10);
            t.Attach();
            c.spoil(b);
            EXPECT_EQ(t.Visit(3), "A,C,A") << c.what << " mode " << mode;
        }
    }
    // With no tab stop at all the focus stays and the key is not taken.
    TabTree t;
    TestObject* only = t.Stop(t.form.get(), u"Only", 0, 0);
    t.Attach();
    t.form->SetFocusTo(only);
    only->SetVisible(false);
    EXPECT_FALSE(t.form->OnKeyTab(kTab));
    EXPECT_EQ(t.form->GetFocusChild(), only);
}

TEST(CollectionsTabOrder, ModeNoneAndOtherKeysMoveNothing) {
    TabTree t;
    t.form->tabMode = CNPCollectionBase::kTabNone;
    t.Stop(t.form.get(), u"A", 0, 0);
    t.Attach();
    EXPECT_FALSE(t.form->OnKeyTab(kTab));
    CNValue next, result;
    next.SetString(u"next");
    CNValue::ArgumentList arguments{&next};
    EXPECT_TRUE(t.form->CallMethod(u"MoveTabStop", arguments, result));
    EXPECT_EQ(t.form->GetFocusChild(), nullptr);
    t.form->tabMode = CNPCollectionBase::kTabIndex;
    EXPECT_FALSE(t.form->OnKeyTab('A'));
    EXPECT_EQ(t.form->GetFocusChild(), nullptr);
}

// Form children: G (a group tab stop holding A that is no tab stop, B and C) and D.
struct GroupTabTree : TabTree {
    GroupTabTree() {
        group = AddGroup(form.get(), u"G");
        Place(group, 0, 0, 100, 100);
        Set(group, u"TabStop", 1);
        TestObject* a = Stop(group, u"A", 0, 0);
        Set(a, u"TabStop", 0);
        Stop(group, u"B", 10, 0);
        Stop(group, u"C", 20, 0);
        Stop(form.get(), u"D", 200, 0);
        Attach();
    }
    CNPCollection* group = nullptr;
};

TEST(CollectionsTabOrder, GroupsAreEnteredAndLeftAtTheirEnds) {
    for (int32_t mode : {CNPCollectionBase::kTabIndex, CNPCollectionBase::kTabRight}) {
        GroupTabTree t;
        t.form->tabMode = mode;
        // Entering the group gives the focus to its first tab stop; at its last the form moves on.
        EXPECT_EQ(t.Visit(5), "G/B,G/C,D,G/B,G/C") << mode;
        // Shift+Tab enters the group at its last tab stop.
        t.view.shiftDown = true;
        EXPECT_EQ(t.Visit(4), "G/B,D,G/C,G/B") << mode;
        EXPECT_FALSE(t.group->GetWrap());
        EXPECT_TRUE(t.form->GetWrap());
    }
}

TEST(CollectionsTabOrder, TabInsideAGroupGivesUpAtItsEnd) {
    GroupTabTree t;
    t.form->SetFocusTo(t.group);
    t.group->SetFocusTo(dynamic_cast<CNPObject*>(t.group->FindChild(u"C")));
    // The group alone does not wrap; the key goes on to the form.
    EXPECT_FALSE(t.group->MoveToNextTabStop());
    EXPECT_TRUE(t.group->OnKeyTab(kTab) == false);
    // The group's key handler passes Tab to its Tab handling first.
    t.group->OnKeyDown(kTab, 1, 0);
    EXPECT_EQ(t.FocusPath(), "G/C");
    EXPECT_TRUE(t.form->OnKeyTab(kTab));
    EXPECT_EQ(t.FocusPath(), "D");
}

TEST(CollectionsTabOrder, MoveTabStopScriptMethod) {
    struct Case {
        const char16_t* mode;
        const char* focus;
    };
    const Case cases[] = {
        {u"first", "G/B"}, {u"FIRST", "G/B"}, {u"end", "D"}, {u"next", "G/B"}, {u"previous", "G/B"},
    };
    for (const Case& c : cases) {
        GroupTabTree t;
        CNValue mode, result;
        mode.SetString(c.mode);
        CNValue::ArgumentList arguments{&mode};
        EXPECT_TRUE(t.form->CallMethod(u"MoveTabStop", arguments, result)) << Utf8(c.mode);
        EXPECT_EQ(t.FocusPath(), c.focus) << Utf8(c.mode);
    }
    GroupTabTree t;
    CNValue result;
    CNValue::ArgumentList none;
    EXPECT_FALSE(t.form->CallMethod(u"MoveTabStop", none, result));
    EXPECT_EQ(t.FocusPath(), "-");
    // Other names go on to the object methods.
    EXPECT_TRUE(t.form->CallMethod(u"TestEnd", none, result));
    EXPECT_FALSE(t.form->CallMethod(u"NoSuchMethod", none, result));
}

TEST(CollectionsTabOrder, TheSortedListLivesUntilRefreshedOrAChildGoes) {
    TabTree t;
    t.form->tabMode = CNPCollectionBase::kTabDown;
    t.Stop(t.form.get(), u"A", 10, 10);
    TestObject* b = t.Stop(t.form.get(), u"B", 20, 10);
    t.Attach();
    EXPECT_EQ(t.Visit(1), "A");
    ASSERT_TRUE(t.form->HasTabOrder());

    // A child added later is skipped until the list is refreshed; positions stay as built.
    TestObject* e = t.Stop(t.form.get(), u"E", 15, 10);
    b->SetRect({0, 0, 10, 10});
    EXPECT_EQ(t.Visit(3), "B,A,B");
    // A focus child missing from the list stops Tab.
    t.form->SetFocusTo(e);
    EXPECT_FALSE(t.form->OnKeyTab(kTab));
    CNValue result;
    CNValue::ArgumentList none;
    ASSERT_TRUE(t.form->CallMethod(u"RefreshTabOrder", none, result));
    EXPECT_FALSE(t.form->HasTabOrder());
    EXPECT_EQ(t.Visit(3), "B,A,E");
    EXPECT_EQ(TabTree::Names(t.form->GetTabOrder()), "B,A,E");

    // Removing a child drops the list: Tab never reaches the freed object.
    ASSERT_TRUE(t.form->RemoveChild(b));
    EXPECT_FALSE(t.form->HasTabOrder());
    EXPECT_EQ(t.Visit(2), "A,E");
    EXPECT_EQ(TabTree::Names(t.form->GetTabOrder()), "A,E");
    // Detaching does as well.
    e->AddRef();
    ASSERT_TRUE(t.form->DetachChild(e));
    EXPECT_FALSE(t.form->HasTabOrder());
    e->Release();
}

TEST(CollectionsTabOrder, NextTabStopSearches) {
    TabTree t;
    TestObject* a = t.Stop(t.form.get(), u"A", 0, 0);
    TestObject* b = t.Stop(t.form.get(), u"B", 0, 0);
    TestObject* c = t.Stop(t.form.get(), u"C", 0, 0);
    Set(a, u"TabStop", 0);
    EXPECT_EQ(NextTabStopByIndex(c, true, true), b);
    EXPECT_EQ(NextTabStopByIndex(c, true, false), nullptr);
    EXPECT_EQ(NextTabStopByIndex(b, false, false), nullptr);
    EXPECT_EQ(NextTabStopByIndex(b, false, true), c);
    EXPECT_EQ(NextTabStopByIndex(t.form.get(), true, true), nullptr);  // no parent

    CNPObject* list[] = {c, a, b};
    EXPECT_EQ(NextTabStopInList(c, true, list, false), b);
    EXPECT_EQ(NextTabStopInList(b, true, list, false), nullptr);
    EXPECT_EQ(NextTabStopInList(b, true, list, true), c);
    EXPECT_EQ(NextTabStopInList(t.form.get(), true, list, true), nullptr);  // not in the list
    EXPECT_EQ(NextTabStopInList(c, true, {}, true), nullptr);
}

}  // namespace
