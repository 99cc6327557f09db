// Hover tracking over a collection's children with mouse-in and mouse-out and tool tips, and the
// marks drawn on an off-screen image: the focus rectangle, the hover frames of every type and the
// group's inner frame.
#include <gtest/gtest.h>

#include "collections_test_support.h"
#include "platform/device_context.h"
#include "project/root_client.h"

namespace {

using namespace collections_test;

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kBlack = 0x00000000;
constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kBlue = 0x00FF0000;

// A form with A at (20, 20) 20 x 20 and B at (60, 20) 20 x 20.
struct HoverTree {
    HoverTree() {
        view.engine = &engine;
        view.currentForm = form.get();
        a = AddChildAt(form.get(), u"A", &log, 20, 20, 20, 20);
        b = AddChildAt(form.get(), u"B", &log, 60, 20, 20, 20);
        SetText(a, u"ToolTipText", u"Hello");
        form->AttachToView(nullptr, &view, true);
        log.clear();
    }

    std::vector<std::string> log;
    FakeEngine engine;
    CollectionView view;
    Owned<TestForm> form{new TestForm(u"F")};
    RecordingChild* a = nullptr;
    RecordingChild* b = nullptr;
};

TEST(CollectionsHover, EnteringAndLeavingAChild) {
    HoverTree t;
    EXPECT_EQ(t.form->TrackMouseMove(0, 25, 25), t.a);
    EXPECT_EQ(t.form->GetHoverChild(), t.a);
    EXPECT_EQ(t.view.toolTips, std::vector<std::string>{"show:Hello@A"});
    // Moving within the child shows nothing new with the tool tip at MOUSE.
    t.form->TrackMouseMove(0, 26, 26);
    EXPECT_EQ(t.view.toolTips.size(), 1u);

    // To B: the tool tip hides, A gets its mouse-out before B its mouse-in. B's text is empty.
    EXPECT_EQ(t.form->TrackMouseMove(0, 65, 25), t.b);
    EXPECT_EQ(t.log, (std::vector<std::string>{"A:MouseIn", "A:MouseOut", "B:MouseIn"}));
    EXPECT_EQ(t.view.toolTips, (std::vector<std::string>{"show:Hello@A", "hide:0"}));

    // Off every child: B is let go; a child without a tool tip hides none.
    SetText(t.b, u"ToolTipType", u"NONE");
    EXPECT_EQ(t.form->TrackMouseMove(0, 5, 5), nullptr);
    EXPECT_EQ(t.form->GetHoverChild(), nullptr);
    EXPECT_EQ(t.log.back(), "B:MouseOut");
    EXPECT_EQ(t.view.toolTips.size(), 2u);
}

TEST(CollectionsHover, ChaseShowsTheToolTipOnEveryMove) {
    struct Case {
        const char16_t* property;
        const char16_t* position;
        size_t shownAfterThreeMoves;
    };
    const Case cases[] = {
        {u"ToolTipX", u"CHASE", 3},
        {u"ToolTipY", u"CHASE", 3},
        {u"ToolTipX", u"MOUSE", 1},
    };
    for (const Case& c : cases) {
        HoverTree t;
        t.a->SetProperty(c.property, [&] {
            CNValue v;
            v.SetString(c.position);
            return v;
        }());
        for (int32_t x = 21; x <= 23; ++x) t.form->TrackMouseMove(0, x, 25);
        EXPECT_EQ(t.view.toolTips.size(), c.shownAfterThreeMoves) << Utf8(c.property) << " " << Utf8(c.position);
    }
}

TEST(CollectionsHover, EventToolTipTakesTheTextTheHandlerWrites) {
    HoverTree t;
    SetText(t.a, u"ToolTipType", u"EVENT");
    std::string seen;
    t.engine.OnEvent("A.OnShowToolTip", [&](CNObject*, CNValue::ArgumentList& arguments) {
        ASSERT_EQ(arguments.size(), 1u);
        seen = arguments.back()->GetText().ToUtf8();
        arguments.back()->SetString(u"Written");
    });
    t.form->TrackMouseMove(0, 25, 25);
    EXPECT_EQ(seen, "Hello");
    EXPECT_EQ(t.view.toolTips, std::vector<std::string>{"show:Written@A"});

    // A handler that empties the text shows nothing.
    t.engine.OnEvent("A.OnShowToolTip",
                     [](CNObject*, CNValue::ArgumentList& arguments) { arguments.back()->SetString(u""); });
    t.form->TrackMouseMove(0, 5, 5);
    t.form->TrackMouseMove(0, 25, 25);
    EXPECT_EQ(t.view.toolTips, (std::vector<std::string>{"show:Written@A", "hide:0"}));
}

TEST(CollectionsHover, AChildThatIsNotInputEnabledShowsItsToolTipButIsNotHovered) {
    HoverTree t;
    t.a->SetEnabledInput(false);
    EXPECT_EQ(t.form->TrackMouseMove(0, 25, 25), t.a);
    EXPECT_EQ(t.form->GetHoverChild(), nullptr);
    EXPECT_TRUE(t.log.empty());
    EXPECT_EQ(t.view.toolTips, std::vector<std::string>{"show:Hello@A"});
}

// ---- Marks on an image.

struct MarkTree : HoverTree {
    MarkTree() {
        view.root = root.get();
        SetText(root.get(), u"FocusHoverColor1", u"#FF0000");
        SetText(root.get(), u"FocusHoverColor2", u"#0000FF");
    }
    Owned<CNPRootClient> root{new CNPRootClient()};
};

TEST(CollectionsHover, HoverFrameOfEveryType) {
    struct Case {
        const char16_t* type;
        // Columns left of A's left edge 20, each colour 1 (red), 2 (blue) or 0 (untouched); a wide
        // pen is centred on the frame's edge.
        std::vector<int> left;   // x = 19, 18, 17, 16
        std::vector<int> right;  // x = 40, 41, 42, 43, 44 (A's right edge is 40, exclusive)
    };
    const Case cases[] = {
        {u"DOUBLE1", {1, 2, 1, 0}, {0, 1, 2, 1, 0}},
        {u"SINGLE1", {1, 0, 0, 0}, {0, 1, 0, 0, 0}},
        {u"SINGLE2", {0, 1, 1, 0}, {0, 1, 1, 0, 0}},
        {u"SINGLE3", {0, 1, 1, 1}, {0, 0, 1, 1, 1}},
    };
    const uint32_t colours[] = {kWhite, kRed, kBlue};
    for (const Case& c : cases) {
        MarkTree t;
        SetText(t.root.get(), u"FocusHoverType", c.type);
        t.form->TrackMouseMove(0, 25, 25);
        platform::Image image(100, 60);
        {
            platform::DeviceContext dc(image);
            t.form->DrawFocusAndHover(&dc);
        }
        for (size_t i = 0; i < c.left.size(); ++i) {
            EXPECT_EQ(image.GetPixel(19 - static_cast<int32_t>(i), 30), colours[c.left[i]])
                << Utf8(c.type) << " left " << i;
        }
        for (size_t i = 0; i < c.right.size(); ++i) {
            EXPECT_EQ(image.GetPixel(40 + static_cast<int32_t>(i), 30), colours[c.right[i]])
                << Utf8(c.type) << " right " << i;
        }
        EXPECT_EQ(image.GetPixel(30, 30), kWhite) << Utf8(c.type);
    }
}

TEST(CollectionsHover, MarksNeedTheFormsSettingsAndRunMode) {
    struct Case {
        const char* what;
        bool focusRect;
        bool focusHover;
        bool design;
        bool focusDrawn;
        bool hoverDrawn;
    };
    const Case cases[] = {
        {"both on", true, true, false, true, true},
        {"form without FocusRect", false, true, false, false, true},
        {"form without FocusHover", true, false, false, true, false},
        {"design mode", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        MarkTree t;
        t.form->focusRect = c.focusRect;
        t.form->focusHover = c.focusHover;
        t.form->SetFocusTo(t.b);
        t.form->TrackMouseMove(0, 25, 25);
        t.view.designMode = c.design;
        platform::Image image(100, 60);
        {
            platform::DeviceContext dc(image);
            t.form->DrawFocusAndHover(&dc);
        }
        // The dotted focus frame lies 2 pixels outside B (58 .. 81), on pixels whose x + y is even.
        EXPECT_EQ(image.GetPixel(58, 30) == kBlack, c.focusDrawn) << c.what;
        EXPECT_EQ(image.GetPixel(19, 30) == kRed, c.hoverDrawn) << c.what;
    }
}

TEST(CollectionsHover, AGroupThatDoesNotAgreeGetsNoMarks) {
    MarkTree t;
    CNPCollection* group = AddGroup(t.form.get(), u"G");
    Place(group, 0, 45, 50, 10);
    AddChildAt(group, u"C", &t.log, 0, 0, 50, 10);
    group->AttachToView(nullptr, &t.view, true);
    t.form->SetFocusTo(group);
    t.form->TrackMouseMove(0, 10, 50);
    ASSERT_EQ(t.form->GetHoverChild(), group);
    EXPECT_FALSE(t.form->CanFocusNext(group));
    EXPECT_FALSE(t.form->CanFocusPrev(group));
    Set(group, u"FocusRect", 1);
    Set(group, u"FocusHover", 1);
    EXPECT_TRUE(t.form->CanFocusNext(group));
    EXPECT_TRUE(t.form->CanFocusPrev(group));
    group->SetFocusable(false);
    EXPECT_FALSE(t.form->CanFocusNext(group));
    EXPECT_FALSE(t.form->CanFocusPrev(nullptr));
}

TEST(CollectionsHover, InnerFrameLiesInsideTheGroup) {
    struct Case {
        int32_t width;
        std::vector<int32_t> redColumns;
        int32_t firstWhiteColumn;
    };
    // The group covers columns 10 .. 69.
    const Case cases[] = {
        {1, {10}, 11},
        {5, {10, 11, 12, 13, 14}, 15},
    };
    for (const Case& c : cases) {
        HoverTree t;
        CNPCollection* group = AddGroup(t.form.get(), u"G");
        Place(group, 10, 10, 60, 40);
        Set(group, u"InnerFrame", 1);
        SetText(group, u"InnerFrameColor", u"#FF0000");
        Set(group, u"InnerFrameWidth", c.width);
        platform::Image image(100, 60);
        {
            platform::DeviceContext dc(image);
            group->Draw(&dc, group->GetViewRect(), 1.0, 1.0);
        }
        for (int32_t x : c.redColumns) EXPECT_EQ(image.GetPixel(x, 30), kRed) << c.width << " x " << x;
        EXPECT_EQ(image.GetPixel(c.firstWhiteColumn, 30), kWhite) << c.width;
        EXPECT_EQ(image.GetPixel(9, 30), kWhite) << c.width;
        // An empty group is hit nowhere.
        EXPECT_FALSE(group->HitTest({30, 30}));
    }
}

TEST(CollectionsHover, GroupDrawsItsVisibleChildren) {
    // A child that fills its view rectangle, to see which children were drawn.
    class Filler : public TestObject {
    public:
        using TestObject::TestObject;
        void Draw(platform::DeviceContext* dc, const platform::Rect& rect, double, double) override {
            dc->FillRect(rect, kBlue);
        }
    };
    HoverTree t;
    CNPCollection* group = AddGroup(t.form.get(), u"G");
    Place(group, 10, 10, 60, 40);
    auto* shown = AddNew<Filler>(group, u"Shown");
    Place(shown, 0, 0, 10, 10);
    auto* hidden = AddNew<Filler>(group, u"Hidden");
    Place(hidden, 20, 0, 10, 10);
    hidden->SetVisible(false);
    group->AttachToView(nullptr, &t.view, true);
    hidden->SetVisible(false);
    platform::Image image(100, 60);
    {
        platform::DeviceContext dc(image);
        group->Draw(&dc, group->GetViewRect(), 1.0, 1.0);
    }
    EXPECT_EQ(image.GetPixel(15, 15), kBlue);
    EXPECT_EQ(image.GetPixel(35, 15), kWhite);
}

}  // namespace
