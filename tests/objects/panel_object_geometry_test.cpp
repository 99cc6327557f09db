// Geometry of panel objects: truncation of the double rectangle, conversions through the parent
// chain, painting entry, hit tests, resize handles, quarter turns and flips, following a
// resized parent, and the stacking order with layers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "objects_test_support.h"
#include "platform/device_context.h"

using namespace objects_test;
using RectD = CNPObject::RectD;

namespace {

// An object whose layer, handle count and zoom the test sets; it records what it draws and
// what OnRectChanging saw, and can hold its width at a minimum there.
class GeomObject : public TestObject {
public:
    using TestObject::TestObject;

    int32_t GetZOrderLayer() override { return layer; }
    int32_t GetHandleCount() override { return handles; }
    double GetZoomX() override { return zoom > 0 ? zoom : CNPObject::GetZoomX(); }
    double GetZoomY() override { return zoom > 0 ? zoom * 2 : CNPObject::GetZoomY(); }
    void Draw(platform::DeviceContext*, const platform::Rect& r, double zoomX, double zoomY) override {
        draws.push_back(std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
                        std::to_string(r.bottom) + "@" + std::to_string(zoomX) + "," + std::to_string(zoomY));
    }
    void OnRectChanging(RectD& rect) override {
        ++changing;
        if (rect.width < minWidth) rect.width = minWidth;
    }

    int32_t layer = 1;
    int32_t handles = 0;
    double zoom = 0;
    double minWidth = -std::numeric_limits<double>::infinity();
    int changing = 0;
    std::vector<std::string> draws;
};

// The same, vouching for its chain of the common names: its keys of the places read them straight.
class CheckedGeomObject : public GeomObject {
public:
    using GeomObject::GeomObject;
    const std::type_info& CommonChainClass() const override { return typeid(CheckedGeomObject); }
};

GeomObject* AddGeom(CNPObject* parent, std::u16string_view name, RectD rect) {
    auto* child = AddNew<GeomObject>(parent, name);
    child->SetRectD(rect);
    return child;
}

std::string Names(CNObject* parent) {
    std::string names;
    for (int32_t i = 0; i < parent->GetChildCount(); ++i) names += parent->GetChild(i)->GetName().ToUtf8();
    return names;
}

}  // namespace

TEST(PanelObjectGeometry, IntegerRectangleTruncatesEachEdgeTowardZero) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        RectD doubles;
        platform::Rect expected;
    };
    const Case cases[] = {
        {{-0.5, -0.5, 1, 1}, {0, 0, 0, 0}},
        {{1.9, 2.1, 3.5, 4.5}, {1, 2, 5, 6}},
        {{-1.5, -2.9, 1, 1}, {-1, -2, 0, -1}},
        {{10, 10, -3.5, 0}, {10, 10, 6, 10}},
        {{1e12, -1e12, 1, 1}, {kMax, kMin, kMax, kMin}},
        {{kNaN, 5, 1, kNaN}, {0, 5, 0, 0}},
    };
    for (const Case& c : cases) {
        for (const bool checked : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.doubles.x << "," << c.doubles.y << (checked ? " checked" : ""));
            Owned<GeomObject> object(checked ? new CheckedGeomObject(u"o") : new GeomObject(u"o"));
            object->SetRectD(c.doubles);
            EXPECT_EQ(object->GetRect(), c.expected);
            EXPECT_EQ(c.doubles.ToRect(), c.expected);
            // The common names of the places read each edge as the integer rectangle has it.
            const platform::Rect& e = c.expected;
            const int64_t width = int64_t{e.right} - e.left;
            const int64_t height = int64_t{e.bottom} - e.top;
            const std::pair<const char16_t*, double> places[] = {
                {u"Left", e.left},
                {u"Top", e.top},
                {u"Width", static_cast<double>(width)},
                {u"Height", static_cast<double>(height)},
                {u"CenterX", static_cast<double>(e.left + width / 2)},
                {u"CenterY", static_cast<double>(e.top + height / 2)},
            };
            for (const auto& [name, number] : places) {
                CNValue value;
                EXPECT_TRUE(object->GetProperty(name, value));
                EXPECT_EQ(value.GetNumber(0), number) << platform::Utf16ToUtf8(name);
                // By the key as by the name; only a class that vouches for its chain reads straight.
                const CNObject::PropertyKey key = object->ResolvePropertyKey(name);
                EXPECT_EQ(key.readsNumber, checked) << platform::Utf16ToUtf8(name);
                if (key.readsNumber) EXPECT_EQ(key.ReadNumber(*object.get()), number) << platform::Utf16ToUtf8(name);
                CNValue keyed(u"untouched");
                EXPECT_TRUE(object->GetPropertyWithKey(key, name, keyed));
                EXPECT_EQ(keyed.GetText(0).ToUtf8(), value.GetText(0).ToUtf8()) << platform::Utf16ToUtf8(name);
            }
        }
    }
    // Names whose get is more than one number from the fields keep the getter.
    Owned<GeomObject> checked(new CheckedGeomObject(u"c"));
    for (const char16_t* name : {u"TabIndex", u"MouseX", u"Visible", u"Name"}) {
        EXPECT_TRUE(checked->ResolvePropertyKey(name).IsResolved()) << platform::Utf16ToUtf8(name);
        EXPECT_FALSE(checked->ResolvePropertyKey(name).readsNumber) << platform::Utf16ToUtf8(name);
    }
    const RectD r = RectD::FromEdges(1.5, 2, 11.5, 7);
    EXPECT_EQ(r, (RectD{1.5, 2, 10, 5}));
    EXPECT_EQ(r.Center(), (platform::Point{6, 4}));
    EXPECT_EQ(r.TopLeft(), (platform::PointD{1.5, 2}));
    EXPECT_EQ(r.BottomRight(), (platform::PointD{11.5, 7}));
    EXPECT_TRUE(CNPObject::RectDDiffers(r, RectD{1.5, 2, 10, 5.0000001}));
    EXPECT_FALSE(CNPObject::RectDDiffers(r, RectD{1.5, 2, 10, 5}));
}

TEST(PanelObjectGeometry, BothSettersPassTheHookWhichMayChangeTheRectangle) {
    Owned<GeomObject> object(new GeomObject(u"o"));
    object->minWidth = 10;
    object->SetRect({1, 2, 4, 8});
    EXPECT_EQ(object->GetRectD(), (RectD{1, 2, 10, 6}));
    object->SetRectD({0.5, 0.5, 20.25, 3});
    EXPECT_EQ(object->GetRectD(), (RectD{0.5, 0.5, 20.25, 3}));
    object->SetRectD({0.5, 0.5, 2, 3});
    EXPECT_EQ(object->GetRectD(), (RectD{0.5, 0.5, 10, 3}));
    EXPECT_EQ(object->changing, 3);
}

// Whatever the hook leaves is what the integer rectangle and the places' reads give, after a
// set by either setter and after a set of a place by name or by key (the common setter).
TEST(PanelObjectGeometry, TheEdgesReadAreThoseOfTheRectangleTheHookLeft) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double minWidth;
        RectD start;
        const char16_t* name;  // the place set, or null for the start alone
        double number;
        RectD stored;
    };
    const Case cases[] = {
        {"widened by the hook", 10, {0.5, 1.5, 2, 3}, nullptr, 0, {0.5, 1.5, 10, 3}},
        {"a width set below the minimum", 10, {1, 2, 30, 4}, u"Width", 3, {1, 2, 10, 4}},
        {"a move keeps the widened width", 12.5, {1, 2, 3, 4}, u"Left", 7, {7, 2, 12.5, 4}},
        {"a huge minimum", 1e12, {1, 2, 3, 4}, u"Height", 9, {1, 2, 1e12, 9}},
        {"a broken minimum", kNaN, {1, 2, 3, 4}, u"Top", -5, {1, -5, 3, 4}},
        {"a centre set", 20, {0, 0, 4, 4}, u"CenterX", 50, {40, 0, 20, 4}},
    };
    for (const Case& c : cases) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.what << (byKey ? " by key" : " by name"));
            Owned<GeomObject> object(byKey ? new CheckedGeomObject(u"o") : new GeomObject(u"o"));
            object->minWidth = c.minWidth;
            object->SetRectD(c.start);
            if (c.name) {
                const CNValue number(c.number);
                const CNObject::PropertyKey key = object->ResolvePropertyKey(c.name);
                EXPECT_TRUE(byKey ? object->SetPropertyWithKey(key, c.name, number)
                                  : object->SetProperty(c.name, number));
            }
            const RectD stored = object->GetRectD();
            EXPECT_EQ(stored, c.stored);
            const platform::Rect edges = stored.ToRect();
            EXPECT_EQ(object->GetRect(), edges);
            const int64_t width = int64_t{edges.right} - edges.left;
            const std::pair<const char16_t*, double> places[] = {
                {u"Left", edges.left},
                {u"Top", edges.top},
                {u"Width", static_cast<double>(width)},
                {u"CenterX", static_cast<double>(edges.left + width / 2)}};
            for (const auto& [name, expected] : places) {
                CNValue value;
                EXPECT_TRUE(object->GetPropertyWithKey(object->ResolvePropertyKey(name), name, value));
                EXPECT_EQ(value.GetNumber(0), expected) << platform::Utf16ToUtf8(name);
            }
            // SetRect goes through the hook as well.
            object->SetRect({3, 4, 5, 6});
            EXPECT_EQ(object->GetRect(), object->GetRectD().ToRect());
        }
    }
}

TEST(PanelObjectGeometry, CoordinatesFollowTheParentChain) {
    Owned<GeomObject> form(new GeomObject(u"form"));
    form->SetRectD({100, 200, 500, 500});
    form->zoom = 1.5;
    auto* group = AddGeom(form.get(), u"group", {10.7, 20.2, 100, 100});
    auto* child = AddGeom(group, u"child", {1, 2, 3, 4});

    EXPECT_EQ(child->GetRect(), (platform::Rect{1, 2, 4, 6}));
    EXPECT_EQ(child->GetViewRect(), (platform::Rect{111, 222, 114, 226}));
    EXPECT_EQ(child->GetBoundsRect(), child->GetViewRect());
    EXPECT_EQ(child->LocalToViewPoint(1, 2), (platform::Point{111, 222}));
    EXPECT_EQ(child->ViewToLocalPoint(111, 222), (platform::Point{1, 2}));
    EXPECT_EQ(child->ViewToLocalRect({111, 222, 114, 226}), (platform::Rect{1, 2, 4, 6}));
    EXPECT_EQ(group->ViewToLocalPoint(0, 0), (platform::Point{-100, -200}));
    // The top of the chain answers unchanged coordinates.
    EXPECT_EQ(form->GetViewRect(), (platform::Rect{100, 200, 600, 700}));
    EXPECT_EQ(form->ViewToLocalPoint(7, 8), (platform::Point{7, 8}));
    // The zoom comes from the top; without a parent it is 1.
    EXPECT_EQ(child->GetZoomX(), 1.5);
    EXPECT_EQ(child->GetZoomY(), 3.0);
    Owned<GeomObject> loose(new GeomObject(u"loose"));
    EXPECT_EQ(loose->GetZoomX(), 1.0);
    EXPECT_EQ(loose->GetZoomY(), 1.0);
}

TEST(PanelObjectGeometry, PaintDrawsByTheVisibilityOfTheMode) {
    struct Case {
        const char* name;
        bool designMode;
        bool visible;
        bool designVisible;
        bool drawn;
    };
    const Case cases[] = {
        {"run, visible", false, true, false, true},
        {"run, hidden", false, false, true, false},
        {"design, design-visible", true, false, true, true},
        {"design, not design-visible", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeView view;
        view.designMode = c.designMode;
        Owned<GeomObject> form(new GeomObject(u"form"));
        form->SetRectD({10, 20, 100, 100});
        auto* object = AddGeom(form.get(), u"o", {1, 2, 3, 4});
        object->AttachToView(nullptr, &view, false);
        object->SetVisible(c.visible);
        object->SetDesignVisible(c.designVisible);
        object->Paint(nullptr, 2.0, 0.5);
        const std::vector<std::string> expected =
            c.drawn ? std::vector<std::string>{"11,22,14,26@2.000000,0.500000"} : std::vector<std::string>{};
        EXPECT_EQ(object->draws, expected);
    }
}

TEST(PanelObjectGeometry, HitTestExcludesTheRightAndBottomEdges) {
    Owned<GeomObject> object(new GeomObject(u"o"));
    object->SetRect({10, 20, 30, 40});
    struct Case {
        platform::Point point;
        bool hit;
    };
    const Case cases[] = {
        {{10, 20}, true}, {{29, 39}, true}, {{30, 25}, false}, {{15, 40}, false}, {{9, 25}, false}, {{15, 19}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(object->HitTest(c.point), c.hit);
    }
    // An object without extent is never hit by a point.
    object->SetRect({10, 20, 10, 20});
    EXPECT_FALSE(object->HitTest({10, 20}));
}

TEST(PanelObjectGeometry, AreaSelectionFindsLinesWithoutThickness) {
    struct Case {
        const char* name;
        platform::Rect object;
        platform::Rect selection;
        bool found;
    };
    const Case cases[] = {
        {"horizontal line, selection on its row", {10, 5, 50, 5}, {0, 5, 20, 6}, true},
        {"horizontal line, selection on the row above", {10, 5, 50, 5}, {0, 4, 20, 5}, true},
        {"horizontal line, selection two rows below", {10, 5, 50, 5}, {0, 6, 20, 7}, false},
        {"vertical line, selection on its column", {7, 0, 7, 30}, {7, 10, 8, 11}, true},
        {"vertical line, selection beside it", {7, 0, 7, 30}, {8, 10, 9, 11}, false},
        {"rectangles overlapping", {0, 0, 10, 10}, {9, 9, 20, 20}, true},
        {"rectangles touching at an edge", {0, 0, 10, 10}, {10, 0, 20, 10}, false},
        {"empty selection", {0, 0, 10, 10}, {5, 5, 5, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owned<GeomObject> object(new GeomObject(u"o"));
        object->SetRect(c.object);
        EXPECT_EQ(object->IntersectsRect(c.selection), c.found);
    }
}

TEST(PanelObjectGeometry, ChildFromPointFindsTheTopmostChildTaken) {
    Owned<GeomObject> form(new GeomObject(u"form"));
    form->SetRectD({100, 100, 200, 200});
    auto* below = AddGeom(form.get(), u"below", {0, 0, 50, 50});
    auto* above = AddGeom(form.get(), u"above", {25, 25, 50, 50});
    const platform::Point overlap{130, 130};  // view coordinates, inside both

    EXPECT_EQ(form->ChildFromPoint(overlap, false, false), above);
    EXPECT_EQ(form->ChildFromPoint({110, 110}, false, false), below);
    EXPECT_EQ(form->ChildFromPoint({30, 30}, false, false), nullptr);
    above->SetEditLock(true);
    EXPECT_EQ(form->ChildFromPoint(overlap, false, false), above);
    EXPECT_EQ(form->ChildFromPoint(overlap, true, false), below);
    above->SetEditLock(false);
    above->SetVisible(false);
    EXPECT_EQ(form->ChildFromPoint(overlap, false, false), above);
    EXPECT_EQ(form->ChildFromPoint(overlap, false, true), below);
    below->SetVisible(false);
    EXPECT_EQ(form->ChildFromPoint(overlap, false, true), nullptr);
}

TEST(PanelObjectGeometry, HandlesSitOnTheViewRectangleClockwise) {
    Owned<GeomObject> form(new GeomObject(u"form"));
    form->SetRect({100, 200, 400, 400});
    auto* object = AddGeom(form.get(), u"o", {});
    object->SetRect({10, 20, 21, 41});  // view (110, 220, 121, 241)
    const platform::Point expected[] = {
        {110, 220}, {115, 220}, {121, 220}, {121, 230}, {121, 241}, {115, 241}, {110, 241}, {110, 230},
    };
    for (int32_t n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        const platform::Point p = expected[n - 1];
        EXPECT_EQ(object->GetHandlePoint(n), p);
        EXPECT_EQ(object->GetHandleRect(n), (platform::Rect{p.x - 3, p.y - 3, p.x + 3, p.y + 3}));
    }
    EXPECT_EQ(object->GetHandlePoint(0), (platform::Point{}));

    // The base object has no handles to hit.
    EXPECT_EQ(object->HandleHitTest(110, 220), 0);
    object->handles = 8;
    struct Hit {
        int32_t x, y, handle;
    };
    const Hit hits[] = {
        {110, 220, 1}, {107, 217, 1}, {113, 220, 2}, {112, 222, 1}, {115, 218, 2},
        {123, 243, 5}, {124, 243, 0}, {108, 232, 8}, {115, 230, 0},
    };
    for (const Hit& h : hits) {
        SCOPED_TRACE(::testing::Message() << h.x << "," << h.y);
        EXPECT_EQ(object->HandleHitTest(h.x, h.y), h.handle);
    }
}

TEST(PanelObjectGeometry, DrawHandlesInvertsASevenPixelSquareAtEachHandle) {
    constexpr uint32_t kPaper = 0x00FFFFFF;
    platform::Image image(70, 70, kPaper);
    Owned<GeomObject> object(new GeomObject(u"o"));
    object->SetRect({10, 20, 50, 60});
    object->handles = 8;
    {
        platform::DeviceContext dc(image);
        object->DrawHandles(&dc);
    }
    const platform::Point centres[] = {{10, 20}, {30, 20}, {50, 20}, {50, 40}, {50, 60}, {30, 60}, {10, 60}, {10, 40}};
    for (int32_t y = 0; y < 70; ++y) {
        for (int32_t x = 0; x < 70; ++x) {
            bool inside = false;
            for (const platform::Point& c : centres)
                inside |= x >= c.x - 3 && x <= c.x + 3 && y >= c.y - 3 && y <= c.y + 3;
            SCOPED_TRACE(::testing::Message() << x << "," << y);
            ASSERT_EQ(image.GetPixel(x, y), inside ? 0u : kPaper);
        }
    }
    {
        platform::DeviceContext dc(image);
        object->DrawHandles(&dc);
    }
    EXPECT_EQ(image.GetPixel(7, 17), kPaper);
    EXPECT_EQ(image.GetPixel(30, 40), kPaper);
}

TEST(PanelObjectGeometry, HandleCursorsAndOtherNumbers) {
    Owned<GeomObject> object(new GeomObject(u"o"));
    const int32_t expected[] = {32642, 32645, 32643, 32644, 32642, 32645, 32643, 32644};
    for (int32_t n = 1; n <= 8; ++n) EXPECT_EQ(object->GetHandleCursor(n), expected[n - 1]) << n;
    EXPECT_EQ(object->GetHandleCursor(0), 0);
    EXPECT_EQ(object->GetHandleCursor(32512), 32512);
}

TEST(PanelObjectGeometry, MoveHandleMovesItsEdgesAndNormalises) {
    struct Case {
        int32_t handle;
        platform::Point to;
        platform::Rect expected;
    };
    // Starting from (10, 10, 20, 20).
    const Case cases[] = {
        {1, {5, 6}, {5, 6, 20, 20}},
        {2, {15, 2}, {10, 2, 20, 20}},
        {3, {30, 2}, {10, 2, 30, 20}},
        {4, {25, 99}, {10, 10, 25, 20}},
        {5, {25, 26}, {10, 10, 25, 26}},
        {6, {99, 30}, {10, 10, 20, 30}},
        {7, {2, 30}, {2, 10, 20, 30}},
        {8, {3, 99}, {3, 10, 20, 20}},
        // Dragged past the right and bottom edges: the dragged corner is now the bottom right.
        {1, {30, 35}, {20, 20, 30, 35}},
        {6, {0, 4}, {10, 4, 20, 10}},
        {0, {1, 1}, {10, 10, 20, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        Owned<GeomObject> object(new GeomObject(u"o"));
        object->SetRect({10, 10, 20, 20});
        EXPECT_TRUE(object->MoveHandle(c.handle, c.to.x, c.to.y, 0));
        EXPECT_EQ(object->GetRect(), c.expected);
    }
}

TEST(PanelObjectGeometry, QuarterTurnsAndFlips) {
    struct Case {
        const char* name;
        std::vector<int32_t> modes;
        platform::PointD center;
        RectD expected;
    };
    const RectD start{1, 2, 10, 20};
    const Case cases[] = {
        {"+90 about the origin", {0}, {0, 0}, {2, -11, 20, 10}},
        {"-90 about the origin", {1}, {0, 0}, {-22, 1, 20, 10}},
        {"+90 about (5, 5)", {0}, {5, 5}, {2, -1, 20, 10}},
        {"+90 then -90", {0, 1}, {3.5, -7.25}, start},
        {"four times +90", {0, 0, 0, 0}, {3, 4}, start},
        {"left to right", {2}, {20, 0}, {29, 2, 10, 20}},
        {"left to right twice", {2, 2}, {7.5, 0}, start},
        {"top to bottom", {3}, {0, 0}, {1, -22, 10, 20}},
        {"top to bottom twice", {3, 3}, {0, 13.5}, start},
        {"unknown mode", {4}, {100, 100}, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owned<GeomObject> object(new GeomObject(u"o"));
        object->SetRectD(start);
        for (int32_t mode : c.modes) object->RotateOrFlip(mode, c.center);
        EXPECT_EQ(object->GetRectD(), c.expected);
    }
    // An unknown mode does not even store the rectangle again.
    Owned<GeomObject> object(new GeomObject(u"o"));
    object->RotateOrFlip(7, {0, 0});
    EXPECT_EQ(object->changing, 0);
}

TEST(PanelObjectGeometry, FollowsAResizedParentByTheAutoResizeModes) {
    // Object (10, 20, 30, 40) in a parent resized from 100 x 200 to 150 x 100.
    struct Case {
        const char* name;
        int32_t modeX, modeY;
        RectD oldParent, newParent;
        RectD expected;
    };
    const RectD oldParent{0, 0, 100, 200}, newParent{5, 5, 150, 100};
    const Case cases[] = {
        {"LEFT, TOP", 0, 0, oldParent, newParent, {10, 20, 30, 40}},
        {"RIGHT", 1, 0, oldParent, newParent, {60, 20, 30, 40}},
        {"LEFTRIGHT", 2, 0, oldParent, newParent, {10, 20, 80, 40}},
        {"LEFTRIGHT below the left edge", 2, 0, oldParent, {0, 0, 5, 200}, {10, 20, 1, 40}},
        {"CENTER x", 3, 0, oldParent, newParent, {22.5, 20, 30, 40}},
        {"BOTTOM", 0, 1, oldParent, newParent, {10, -80, 30, 40}},
        {"TOPBOTTOM", 0, 2, oldParent, {0, 0, 100, 300}, {10, 20, 30, 140}},
        {"TOPBOTTOM shrunk away", 0, 2, oldParent, newParent, {10, 20, 30, 1}},
        {"CENTER y", 0, 3, oldParent, newParent, {10, 0, 30, 40}},
        {"both axes", 1, 2, oldParent, newParent, {60, 20, 30, 1}},
        {"old width 0 leaves x alone", 3, 1, {0, 0, 0, 200}, newParent, {10, -80, 30, 40}},
        {"old height 0 leaves y alone", 1, 3, {0, 0, 100, 0}, newParent, {60, 20, 30, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owned<GeomObject> object(new GeomObject(u"o"));
        object->SetRectD({10, 20, 30, 40});
        object->SetFlags(true, static_cast<uint16_t>(c.modeX << CNPObject::kFlagAutoResizeXShift |
                                                     c.modeY << CNPObject::kFlagAutoResizeYShift));
        EXPECT_TRUE(object->OnParentResized(c.oldParent, c.newParent, false));
        EXPECT_EQ(object->GetRectD(), c.expected);
    }
}

TEST(PanelObjectGeometry, ParentResizeRaisesOnResizeWhenAModeOrForceIsSet) {
    struct Case {
        int32_t modeX, modeY;
        bool force;
        bool raised;
    };
    const Case cases[] = {
        {0, 0, false, false},
        {0, 0, true, true},
        {1, 0, false, true},
        {0, 3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.modeX << c.modeY << c.force);
        FakeEngine engine;
        FakeView view;
        view.engine = &engine;
        Owned<GeomObject> object(new GeomObject(u"o"));
        object->AttachToView(nullptr, &view, false);
        object->SetFlags(true, static_cast<uint16_t>(c.modeX << CNPObject::kFlagAutoResizeXShift |
                                                     c.modeY << CNPObject::kFlagAutoResizeYShift));
        object->OnParentResized({0, 0, 100, 100}, {0, 0, 50, 50}, c.force);
        EXPECT_EQ(engine.TakeCalls(), c.raised ? std::vector<std::string>{"o.OnResize()"} : std::vector<std::string>{});
    }
}

TEST(PanelObjectGeometry, OnResizeHandlerMayRemoveItsOwnObject) {
    FakeEngine engine;
    FakeView view;
    view.engine = &engine;
    std::vector<std::string> log;
    Owned<GeomObject> form(new GeomObject(u"form"));
    auto* object = AddNew<GeomObject>(form.get(), u"o", &log);
    object->AttachToView(nullptr, &view, false);
    log.clear();
    engine.OnEvent("o.OnResize", [&](CNObject* o, CNValue::ArgumentList&) { form->RemoveChild(o); });
    object->OnParentResized({0, 0, 10, 10}, {0, 0, 20, 20}, true);
    EXPECT_EQ(form->GetChildCount(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"o:destroyed"}));
}

TEST(PanelObjectGeometry, BringToFrontStaysBehindHigherLayers) {
    Owned<GeomObject> form(new GeomObject(u"form"));
    auto* a = AddGeom(form.get(), u"a", {});
    auto* b = AddGeom(form.get(), u"b", {});
    auto* c = AddGeom(form.get(), u"c", {});
    auto* d = AddGeom(form.get(), u"d", {});
    c->layer = 2;
    d->layer = 2;

    EXPECT_TRUE(a->BringToFront());
    EXPECT_EQ(Names(form.get()), "bacd");
    EXPECT_FALSE(a->BringToFront());  // in front within its layer
    EXPECT_FALSE(d->BringToFront());  // the last child
    EXPECT_TRUE(c->BringToFront());
    EXPECT_EQ(Names(form.get()), "badc");
    // A higher layer jumps over lower ones.
    b->layer = 3;
    EXPECT_TRUE(b->BringToFront());
    EXPECT_EQ(Names(form.get()), "adcb");

    // To the back ignores layers.
    EXPECT_FALSE(a->BringToBack());
    EXPECT_TRUE(b->BringToBack());
    EXPECT_EQ(Names(form.get()), "badc");

    // Without a parent there is nothing to reorder.
    Owned<GeomObject> loose(new GeomObject(u"loose"));
    EXPECT_FALSE(loose->BringToFront());
    EXPECT_FALSE(loose->BringToBack());
}
