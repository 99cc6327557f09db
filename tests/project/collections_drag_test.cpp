// Script-driven dragging of a child by its collection: moving within limits, resizing between a
// minimum and a maximum, one-axis drags, anchors, the capture it takes and its end on release.
#include <gtest/gtest.h>

#include "collections_test_support.h"

namespace {

using namespace collections_test;

struct DragTree {
    DragTree() {
        view.currentForm = form.get();
        child = AddChildAt(form.get(), u"C", &log, 10, 10, 20, 20);
        form->AttachToView(nullptr, &view, true);
    }

    std::vector<std::string> log;
    CollectionView view;
    Owned<TestForm> form{new TestForm(u"F")};
    RecordingChild* child = nullptr;
};

platform::Rect Rect(int32_t left, int32_t top, int32_t width, int32_t height) {
    return {left, top, left + width, top + height};
}

TEST(CollectionsDrag, MoveStaysInsideTheLimits) {
    struct Case {
        const char* what;
        int32_t x, y;  // pointer, with the anchor at the child's left-top (10, 10)
        platform::Rect expected;
    };
    const Case cases[] = {
        {"inside", 40, 30, Rect(40, 30, 20, 20)},
        {"pushed right", 95, 10, Rect(80, 10, 20, 20)},
        {"pushed left and up", -30, -5, Rect(0, 0, 20, 20)},
        {"pushed down", 10, 200, Rect(10, 80, 20, 20)},
    };
    for (const Case& c : cases) {
        DragTree t;
        t.form->StartDrag(t.child, CNPCollectionBase::kDragMove, 2, 0, 0, 0, 100, 100);
        EXPECT_EQ(t.form->GetDragAnchor(), (platform::Point{10, 10})) << c.what;
        t.form->TrackMouseMove(0, c.x, c.y);
        EXPECT_EQ(t.child->GetRect(), c.expected) << c.what;
        // The anchor follows the object, so the next step starts from where it stopped.
        EXPECT_EQ(t.form->GetDragAnchor(), (platform::Point{c.expected.left, c.expected.top})) << c.what;
    }
}

TEST(CollectionsDrag, AnObjectLargerThanTheLimitsIsCheckedOnceAlongEachAxis) {
    // Pushed up and left, the top and left limits win.
    DragTree t;
    t.form->StartDrag(t.child, CNPCollectionBase::kDragMove, 2, 0, 0, 0, 10, 10);
    t.form->TrackMouseMove(0, -50, -50);
    EXPECT_EQ(t.child->GetRect(), Rect(0, 0, 20, 20));
    // Pushed down and right, only the bottom and right limits are applied.
    DragTree u;
    u.form->StartDrag(u.child, CNPCollectionBase::kDragMove, 2, 0, 0, 0, 10, 10);
    u.form->TrackMouseMove(0, 50, 50);
    EXPECT_EQ(u.child->GetRect(), Rect(-10, -10, 20, 20));
}

TEST(CollectionsDrag, EmptyLimitsDoNotConfine) {
    DragTree t;
    t.form->StartDrag(t.child, CNPCollectionBase::kDragMove, 2, 0, 0, 0, 0, 0);
    t.form->TrackMouseMove(0, 500, -40);
    EXPECT_EQ(t.child->GetRect(), Rect(500, -40, 20, 20));
}

TEST(CollectionsDrag, ResizeKeepsMinimumAndOptionalMaximum) {
    struct Case {
        const char* what;
        platform::Rect limits;  // min width, min height, max width, max height
        int32_t x, y;           // pointer, anchor at the right-bottom corner (30, 30)
        platform::Rect expected;
    };
    const Case cases[] = {
        {"shrunk to the minimum", {10, 10, 0, 0}, -100, -100, Rect(10, 10, 10, 10)},
        {"no maximum", {10, 10, 0, 0}, 500, 400, Rect(10, 10, 490, 390)},
        {"maximum", {10, 10, 50, 40}, 500, 400, Rect(10, 10, 50, 40)},
        {"between", {10, 10, 50, 40}, 35, 32, Rect(10, 10, 25, 22)},
    };
    for (const Case& c : cases) {
        DragTree t;
        t.form->StartDrag(t.child, CNPCollectionBase::kDragResize, 5, 0, c.limits.left, c.limits.top, c.limits.right,
                          c.limits.bottom);
        EXPECT_EQ(t.form->GetDragAnchor(), (platform::Point{30, 30})) << c.what;
        t.form->TrackMouseMove(0, c.x, c.y);
        EXPECT_EQ(t.child->GetRect(), c.expected) << c.what;
        // A resize step takes the pointer as the next anchor.
        EXPECT_EQ(t.form->GetDragAnchor(), (platform::Point{c.x, c.y})) << c.what;
    }
}

TEST(CollectionsDrag, OneAxisDragsMoveAlongTheirAxisOnly) {
    struct Case {
        int32_t axis;
        platform::Rect storedLimits;
        platform::Rect expected;
    };
    // Limits given as (0, 0, 100, 100); the child at (10, 10) 20 x 20.
    const Case cases[] = {
        {CNPCollectionBase::kAxisHorizontal, {0, 9, 100, 31}, Rect(40, 10, 20, 20)},
        {CNPCollectionBase::kAxisVertical, {9, 0, 31, 100}, Rect(10, 35, 20, 20)},
    };
    for (const Case& c : cases) {
        DragTree t;
        t.form->StartDrag(t.child, CNPCollectionBase::kDragMove, 2, c.axis, 0, 0, 100, 100);
        EXPECT_EQ(t.form->GetDragLimits(), c.storedLimits) << c.axis;
        t.form->TrackMouseMove(0, 40, 35);
        EXPECT_EQ(t.child->GetRect(), c.expected) << c.axis;
    }
}

TEST(CollectionsDrag, AnchorsTakeTheViewRectanglesPoints) {
    struct Case {
        int32_t anchor;
        platform::Point expected;
    };
    // The child's view rectangle is (10, 10, 30, 30); the view's last pointer position (3, 4).
    const Case cases[] = {
        {0, {3, 4}}, {1, {20, 20}}, {2, {10, 10}}, {3, {10, 30}}, {4, {30, 10}}, {5, {30, 30}},
    };
    for (const Case& c : cases) {
        DragTree t;
        t.view.lastMouse = {3, 4};
        t.form->StartDrag(t.child, CNPCollectionBase::kDragMove, c.anchor, 0, 0, 0, 0, 0);
        EXPECT_EQ(t.form->GetDragAnchor(), c.expected) << c.anchor;
    }
}

TEST(CollectionsDrag, DragInAGroupWorksInTheGroupsCoordinates) {
    DragTree t;
    CNPCollection* group = AddGroup(t.form.get(), u"G");
    Place(group, 100, 100, 200, 200);
    RecordingChild* inner = AddChildAt(group, u"I", &t.log, 0, 0, 20, 20);
    group->AttachToView(nullptr, &t.view, true);
    group->StartDrag(inner, CNPCollectionBase::kDragMove, 1, 0, 0, 0, 50, 50);
    EXPECT_EQ(group->GetDragAnchor(), (platform::Point{110, 110}));
    // The capture climbs: the form holds the group.
    EXPECT_EQ(group->GetCaptureHolder(), inner);
    EXPECT_EQ(t.form->GetCaptureHolder(), group);
    group->OnMouseMove(0, 130, 115);
    EXPECT_EQ(inner->GetRect(), Rect(20, 5, 20, 20));
    group->OnMouseMove(0, 200, 200);
    EXPECT_EQ(inner->GetRect(), Rect(30, 30, 20, 20));

    // The release goes to the dragged object wherever the pointer is, and ends the drag.
    t.log.clear();
    group->OnLButtonUp(0, 290, 290);
    EXPECT_EQ(t.log, std::vector<std::string>{"I:LUp"});
    EXPECT_FALSE(group->IsDrag(inner));
    EXPECT_EQ(group->GetDraggedObject(), nullptr);
    EXPECT_EQ(group->GetCaptureHolder(), nullptr);
    EXPECT_EQ(t.form->GetCaptureHolder(), nullptr);
}

TEST(CollectionsDrag, StartAndStopConcernOnlyTheStoredObject) {
    DragTree t;
    RecordingChild* other = AddChildAt(t.form.get(), u"O", &t.log, 50, 50, 5, 5);
    t.form->StartDrag(t.child, CNPCollectionBase::kDragMove, 2, 0, 0, 0, 100, 100);
    EXPECT_TRUE(t.form->IsDrag(t.child));
    EXPECT_FALSE(t.form->IsDrag(other));
    EXPECT_FALSE(t.form->IsDrag(nullptr));
    // Starting again for the same object keeps the first drag's state.
    t.form->StartDrag(t.child, CNPCollectionBase::kDragResize, 5, 0, 1, 1, 2, 2);
    EXPECT_EQ(t.form->GetDragMode(), CNPCollectionBase::kDragMove);
    t.form->StopDrag(other);
    EXPECT_TRUE(t.form->IsDrag(t.child));
    t.form->StopDrag(t.child);
    EXPECT_FALSE(t.form->IsDrag(t.child));
    EXPECT_EQ(t.form->GetCaptureHolder(), nullptr);
}

TEST(CollectionsDrag, ScriptMethodReachesTheParentCollection) {
    FakeEngine engine;
    DragTree t;
    t.view.engine = &engine;
    // "StartDragX" (mode, start, extent): a horizontal drag between 0 and 60.
    CNValue mode, start, extent, result;
    mode.SetString(u"lefttop");
    start = CNValue(0.0);
    extent = CNValue(60.0);
    CNValue::ArgumentList arguments{&extent, &start, &mode};
    ASSERT_TRUE(t.child->CallMethod(u"StartDragX", arguments, result));
    ASSERT_TRUE(t.form->IsDrag(t.child));
    t.form->TrackMouseMove(0, 70, 70);
    EXPECT_EQ(t.child->GetRect(), Rect(40, 10, 20, 20));
}

}  // namespace
