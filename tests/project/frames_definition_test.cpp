// Framesets built from definition texts under the off-screen windowing system: panes, frames
// and their settings, nested framesets, the default frame, refused definitions, rebuilding,
// and the separators' "Size"; the attribute value readers without windows.
#include <gtest/gtest.h>

#include <string>

#include "core/value.h"
#include "frames_test_support.h"
#include "platform/string.h"
#include "project/frame_wnd.h"
#include "project/frameset_definition.h"
#include "project/frameset_wnd.h"

using frames_test::Log;
using frames_test::RecordingOwner;
using frames_test::RecordingView;

namespace {

class FramesDefinition : public frames_test::WidgetSuite {
protected:
    void SetUp() override {
        WidgetSuite::SetUp();
        ASSERT_TRUE(owner.Create(nullptr, platform::Rect{0, 0, 1000, 600}, platform::ws::kVisible));
        ASSERT_TRUE(
            frameset.Create(&owner, platform::Rect{0, 0, 1000, 600}, platform::ws::kChild | platform::ws::kVisible));
        frameset.SetOwner(&owner, &views);
    }
    void TearDown() override { frameset.DestroyFrames(); }

    bool Build(const char16_t* text) { return frameset.CreateFromDefinition(u"MainView", 1, platform::String(text)); }
    platform::Rect WindowOf(size_t i) { return frameset.GetFrames().at(i)->GetWindow()->GetWindowRect(); }
    const CNPFramesetWnd::FRAME& Frame(size_t i) { return *frameset.GetFrames().at(i); }
    RecordingView* ViewOf(size_t i) { return static_cast<RecordingView*>(Frame(i).view.get()); }
    double Size(bool column, int32_t index) {
        CNValue size;
        EXPECT_TRUE(frameset.GetSeparatorProperty(column, index, u"Size", size));
        return size.GetNumber();
    }

    Log log;
    RecordingOwner views{&log};
    platform::Window owner;
    CNPFramesetWnd frameset;
};

}  // namespace

TEST_F(FramesDefinition, ColumnsOfPixelsRestAndPercentShareTheWidthWithTheSpacing) {
    struct Case {
        const char16_t* text;
        platform::Rect first, second;
    };
    const Case cases[] = {
        {uR"(<FRAMESET Cols="200,*"><FRAME Name="a"/><FRAME Name="b"/></FRAMESET>)",
         {0, 0, 200, 600},
         {204, 0, 1000, 600}},
        // 0.3 of (1000 - 4) is 298.8.
        {uR"(<FRAMESET Cols="30%,*"><FRAME Name="a"/><FRAME Name="b"/></FRAMESET>)",
         {0, 0, 298, 600},
         {302, 0, 1000, 600}},
        {uR"(<FRAMESET Rows="100,*" FrameSpacing="10"><FRAME Name="a"/><FRAME Name="b"/></FRAMESET>)",
         {0, 0, 1000, 100},
         {0, 110, 1000, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::String(c.text).ToUtf8());
        ASSERT_TRUE(Build(c.text));
        frameset.Resize(1000, 600);
        ASSERT_EQ(frameset.GetFrames().size(), 2u);
        EXPECT_EQ(WindowOf(0), c.first);
        EXPECT_EQ(WindowOf(1), c.second);
    }
    EXPECT_EQ(frameset.GetColumnCount(), 1);
    EXPECT_EQ(frameset.GetRowCount(), 2);
}

TEST_F(FramesDefinition, FramesTakeTheirSettingsAndViewsFromTheOwner) {
    ASSERT_TRUE(
        Build(uR"(<FRAMESET Name="Top" Cols="*,*,*" Rows="*" BorderStyle="flat">
        <FRAME BaseFormName="skipped"/>
        <FRAME Name="left" BaseFormName="Base" ScrollBarX="t" ScrollBarY="no" AlignmentX="right"
               AlignmentY="top" Stretch="T" BorderStyle="3d_sunk2"/>
        <OTHER Name="ignored"/>
        <FRAME Name="&#x753B;&#x9762;" FormName="Only" ScrollBarX="N" ScrollBarY="f" AlignmentX="middle"/>
        <FRAME Name="extra"/>
      </FRAMESET>)"));
    EXPECT_EQ(frameset.m_name, u"Top");
    ASSERT_EQ(frameset.GetFrames().size(), 3u);
    ASSERT_EQ(views.views.size(), 3u);

    // A FRAME without a Name takes no pane; the form names fill each other in.
    const CNPFramesetWnd::FRAME& left = Frame(0);
    EXPECT_EQ(left.name, u"left");
    EXPECT_EQ(left.baseFormName, u"Base");
    EXPECT_EQ(left.formName, u"Base");
    EXPECT_EQ(left.stretch, 1);
    EXPECT_EQ(left.type, 0);
    RecordingView* leftView = ViewOf(0);
    EXPECT_EQ(leftView->viewName, u"left");
    EXPECT_EQ(leftView->scrollBarX, 1);
    EXPECT_EQ(leftView->scrollBarY, 0);
    EXPECT_EQ(leftView->alignmentX, 2);
    EXPECT_EQ(leftView->alignmentY, 0);
    EXPECT_EQ(leftView->attachedOwner, &owner);
    EXPECT_EQ(leftView->attachedFrameset, &frameset);
    EXPECT_EQ(leftView->attachedFrame, left.frame.get());
    EXPECT_NE(left.frame->GetExStyle() & platform::wsex::kClientEdge, 0u);
    EXPECT_NE(frameset.GetStyle() & platform::ws::kBorder, 0u);

    // The name is the wide text itself, whatever the declaration says.
    const CNPFramesetWnd::FRAME& second = Frame(1);
    EXPECT_EQ(second.name, u"\u753B\u9762");
    EXPECT_EQ(second.baseFormName, u"Only");
    EXPECT_EQ(second.stretch, 5);
    EXPECT_EQ(ViewOf(1)->scrollBarX, 2);
    EXPECT_EQ(ViewOf(1)->scrollBarY, 2);
    EXPECT_EQ(ViewOf(1)->alignmentX, 1);
    EXPECT_EQ(ViewOf(1)->alignmentY, 1);
    EXPECT_EQ(second.frame->GetExStyle() & platform::wsex::kClientEdge, 0u);

    // "extra" filled the last pane; nothing after it is read.
    EXPECT_EQ(Frame(2).name, u"extra");
    EXPECT_EQ(frameset.FindFrame(u"\u753B\u9762"), ViewOf(1));
}

TEST_F(FramesDefinition, PanesNoChildFilledGetUnnamedFrames) {
    ASSERT_TRUE(Build(uR"(<FRAMESET Cols="*,*" Rows="*,*"><FRAME Name="only"/></FRAMESET>)"));
    ASSERT_EQ(frameset.GetFrames().size(), 4u);
    EXPECT_EQ(Frame(0).name, u"only");
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_TRUE(Frame(i).name.IsEmpty());
        EXPECT_NE(Frame(i).view, nullptr);
        EXPECT_EQ(Frame(i).stretch, 5);
    }
    frameset.Resize(1000, 600);
    EXPECT_EQ(WindowOf(3), (platform::Rect{502, 302, 1000, 600}));
}

TEST_F(FramesDefinition, TheDefaultFrameIsNamedOrMainOrTheFirst) {
    struct Case {
        const char16_t* attributes;
        size_t chosen;
    };
    const Case cases[] = {
        {u"DefaultFrame=\"b\"", 1},
        {u"Main=\"c\"", 2},
        {u"DefaultFrame=\"missing\" Main=\"c\"", 0},  // DefaultFrame present: Main is not read
        {u"DefaultFrame=\"\" Main=\"c\"", 0},
        {u"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::String(c.attributes).ToUtf8());
        const platform::String text = platform::String(u"<FRAMESET Cols=\"*,*,*\" ") + c.attributes +
                                      u"><FRAME Name=\"a\"/><FRAME Name=\"b\"/><FRAME Name=\"c\"/></FRAMESET>";
        ASSERT_TRUE(frameset.CreateFromDefinition(u"MainView", 1, text));
        RecordingView* chosen = ViewOf(c.chosen);
        EXPECT_EQ(frameset.GetDefaultFrameView(), chosen);
        EXPECT_EQ(frameset.GetLastActiveFrame(), Frame(c.chosen).frame.get());
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(ViewOf(i)->defaultView, chosen) << i;
    }
}

TEST_F(FramesDefinition, NestedFramesetsInheritSpacingColourOwnerAndTheOutermostFrameset) {
    ASSERT_TRUE(
        Build(uR"(<FRAMESET Cols="200,*" FrameSpacing="6" FrameSpacingColor="#FF8000" DefaultFrame="deep">
        <FRAME Name="menu"/>
        <FRAMESET Name="Right" Rows="50,*" RowMovableSeparators="n" RowMins="20">
          <FRAME Name="head"/><FRAME Name="deep"/>
        </FRAMESET>
      </FRAMESET>)"));
    ASSERT_EQ(frameset.GetFrames().size(), 2u);
    EXPECT_EQ(frameset.m_separatorColor, 0x000080FFu);
    const CNPFramesetWnd::FRAME& pane = Frame(1);
    ASSERT_EQ(pane.type, 1);
    EXPECT_EQ(pane.view, nullptr);
    CNPFramesetWnd* right = frameset.FindFrameset(u"Right");
    ASSERT_EQ(right, pane.frameset.get());
    EXPECT_EQ(right->m_frameSpacing, 6);
    EXPECT_EQ(right->m_separatorColor, 0x000080FFu);
    EXPECT_EQ(right->GetOwner(), &owner);
    ASSERT_EQ(right->GetFrames().size(), 2u);
    EXPECT_EQ(right->m_rows[0].movable, 0);
    EXPECT_EQ(right->m_rows[0].minimum, 20);
    EXPECT_EQ(right->m_rows[1].minimum, -1);

    // The default frame may sit in a nested frameset; every view leads with it.
    RecordingView* deep = static_cast<RecordingView*>(frameset.FindFrame(u"deep"));
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(frameset.GetDefaultFrameView(), deep);
    EXPECT_EQ(deep->attachedFrameset, &frameset);
    EXPECT_EQ(ViewOf(0)->defaultView, deep);
    EXPECT_EQ(views.askedBy.at(1), right);

    frameset.Resize(1000, 600);
    EXPECT_EQ(WindowOf(1), (platform::Rect{206, 0, 1000, 600}));
    EXPECT_EQ(right->GetFrames()[1]->GetWindow()->GetWindowRect(), (platform::Rect{0, 56, 794, 600}));

    // Rebuilding closes every view, nested ones too, before deleting it.
    log.clear();
    ASSERT_TRUE(frameset.CreateFromDefinition(u"MainView", 0, platform::String()));
    EXPECT_EQ(log, (Log{"v2 close", "v3 close", "v1 close"}));
}

TEST_F(FramesDefinition, ARefusedDefinitionKeepsTheFramesPanesAndDefaultFrame) {
    ASSERT_TRUE(Build(uR"(<FRAMESET Cols="300,*" DefaultFrame="b"><FRAME Name="a"/><FRAME Name="b"/></FRAMESET>)"));
    frameset.Resize(1000, 600);
    RecordingView* b = ViewOf(1);
    const char16_t* refused[] = {
        uR"(<FRAMESET Cols="*" Rows="*"><FRAME Name="x"/></FRAMESET>)",  // a single pane
        uR"(<FRAMESET><FRAME Name="x"/></FRAMESET>)",
        uR"(<FRAMESET Cols=""><FRAME Name="x"/></FRAMESET>)",
        uR"(<FRAMESET Cols="*,*"><FRAME Name="x"></FRAMESET>)",  // not well-formed
        uR"(<frameset Cols="*,*"/>)",                            // names are case-sensitive
        u"",
    };
    // Nested 2000 deep, a definition once exhausted the stack: more than 16 levels are refused.
    const auto nested = [](int depth) {
        std::u16string text;
        for (int i = 0; i < depth; ++i) text += u"<FRAMESET Cols=\"*,*\"><FRAME/>";
        for (int i = 0; i < depth; ++i) text += u"</FRAMESET>";
        return text;
    };
    const std::u16string tooDeep[] = {nested(17), nested(2000)};
    for (const std::u16string& text : tooDeep) {
        EXPECT_FALSE(Build(text.c_str()));
        ASSERT_EQ(frameset.GetFrames().size(), 2u);
        EXPECT_EQ(frameset.GetDefaultFrameView(), b);
    }
    for (const char16_t* text : refused) {
        SCOPED_TRACE(platform::String(text).ToUtf8());
        log.clear();
        EXPECT_FALSE(Build(text));
        EXPECT_TRUE(log.empty());  // no view was closed
        ASSERT_EQ(frameset.GetFrames().size(), 2u);
        EXPECT_EQ(frameset.GetDefaultFrameView(), b);
        EXPECT_EQ(frameset.GetPaneCount(true), 2);
        frameset.Resize(1000, 600);
        EXPECT_EQ(WindowOf(1), (platform::Rect{304, 0, 1000, 600}));
    }
    // Any other mode changes nothing and answers true.
    EXPECT_TRUE(frameset.CreateFromDefinition(u"MainView", 2, platform::String()));
    EXPECT_EQ(frameset.GetDefaultFrameView(), b);
}

TEST_F(FramesDefinition, WithoutADefinitionOneFrameFillsTheWindow) {
    ASSERT_TRUE(Build(uR"(<FRAMESET Cols="*,*"><FRAME Name="a"/><FRAME Name="b"/></FRAMESET>)"));
    ASSERT_TRUE(frameset.CreateFromDefinition(u"MainView", 0, platform::String()));
    ASSERT_EQ(frameset.GetFrames().size(), 1u);
    EXPECT_EQ(frameset.m_frameSpacing, 0);
    EXPECT_EQ(frameset.GetPaneCount(true), 0);
    EXPECT_EQ(frameset.GetDefaultFrameView(), Frame(0).view.get());
    EXPECT_EQ(frameset.GetLastActiveFrame(), Frame(0).frame.get());
    frameset.Resize(640, 480);
    EXPECT_EQ(WindowOf(0), (platform::Rect{0, 0, 640, 480}));
    CNValue size;
    EXPECT_FALSE(frameset.GetSeparatorProperty(true, 0, u"Size", size));

    // Before its window exists a frameset cannot make the frame.
    CNPFramesetWnd unmade;
    EXPECT_FALSE(unmade.CreateFromDefinition(u"MainView", 0, platform::String()));
    EXPECT_EQ(unmade.GetDefaultFrameView(), nullptr);
}

TEST_F(FramesDefinition, SeparatorSizesAreReadAndSetByPane) {
    ASSERT_TRUE(
        Build(uR"(<FRAMESET Cols="200,*" Rows="40%,*"><FRAME Name="a"/><FRAME Name="b"/>
        <FRAME Name="c"/><FRAME Name="d"/></FRAMESET>)"));
    frameset.Resize(504, 600);
    EXPECT_EQ(Size(true, 0), 200);
    EXPECT_EQ(Size(true, 1), 300);  // the last pane answers its size

    ASSERT_TRUE(frameset.SetSeparatorProperty(true, 0, u"Size", CNValue(150.0)));
    EXPECT_EQ(Size(true, 0), 150);
    EXPECT_EQ(Size(true, 1), 350);
    EXPECT_EQ(WindowOf(1), (platform::Rect{154, 0, 504, 238}));
    // The row of 40 % of (600 - 4) is 238.4; set to 100 it moves by the whole pixels, 138, and
    // keeps its new share of the client height at the next resize.
    ASSERT_TRUE(frameset.SetSeparatorProperty(false, 0, u"Size", CNValue(u"100")));
    EXPECT_DOUBLE_EQ(Size(false, 0), 100.4);
    EXPECT_DOUBLE_EQ(frameset.m_rows[0].value, 100.4 / 600);
    EXPECT_EQ(WindowOf(2), (platform::Rect{0, 104, 150, 600}));
    frameset.Resize(504, 604);
    EXPECT_DOUBLE_EQ(Size(false, 0), 600 * (100.4 / 600));
    EXPECT_EQ(Size(true, 0), 150);  // a pixel pane keeps its set size

    CNValue untouched(7.0);
    struct Case {
        bool column;
        int32_t index;
        const char16_t* name;
    };
    const Case refusedGets[] = {{true, 2, u"Size"}, {true, -1, u"Size"}, {true, 0, u"size"}, {false, 0, u"Width"}};
    for (const Case& c : refusedGets) {
        EXPECT_FALSE(frameset.GetSeparatorProperty(c.column, c.index, c.name, untouched));
        EXPECT_EQ(untouched.GetNumber(), 7);
    }
    const Case refusedSets[] = {{true, 1, u"Size"}, {true, -1, u"Size"}, {true, 0, u"SIZE"}, {false, 1, u"Size"}};
    for (const Case& c : refusedSets)
        EXPECT_FALSE(frameset.SetSeparatorProperty(c.column, c.index, c.name, CNValue(1.0)));
    EXPECT_FALSE(frameset.SetSeparatorProperty(true, 0, u"Size", CNValue(1e300)));
    EXPECT_EQ(Size(true, 0), 150);
}

TEST(FramesDefinitionValues, AttributeTextsReadWithoutRegardToCase) {
    struct Case {
        const char16_t* text;
        int32_t scrollBar, alignX, alignY, border;
    };
    const Case cases[] = {
        {u"Y", 1, 1, 1, 0},        {u"t", 1, 1, 1, 0},      {u"n", 2, 1, 1, 0},    {u"F", 2, 1, 1, 0},
        {u"no", 0, 1, 1, 0},       {u"", 0, 1, 1, 0},       {u"left", 0, 0, 1, 0}, {u"RIGHT", 0, 2, 1, 0},
        {u"Top", 0, 1, 0, 0},      {u"bottom", 0, 1, 2, 0}, {u"flat", 0, 1, 1, 1}, {u"3D_SUNK1", 0, 1, 1, 2},
        {u"3d_sunk2", 0, 1, 1, 3}, {u"NONE", 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::String(c.text).ToUtf8());
        EXPECT_EQ(project::ParseFrameScrollBar(c.text), c.scrollBar);
        EXPECT_EQ(project::ParseFrameAlignmentX(c.text), c.alignX);
        EXPECT_EQ(project::ParseFrameAlignmentY(c.text), c.alignY);
        EXPECT_EQ(project::ParseFrameBorderStyle(c.text), c.border);
    }

    struct Names {
        const char16_t *base, *form, *baseAfter, *formAfter;
    };
    const Names names[] = {
        {u"B", u"", u"B", u"B"}, {u"", u"F", u"F", u"F"}, {u"B", u"F", u"B", u"F"}, {u"", u"", u"", u""}};
    for (const Names& n : names) {
        platform::String base(n.base), form(n.form);
        project::ResolveFrameFormNames(base, form);
        EXPECT_EQ(base, n.baseAfter);
        EXPECT_EQ(form, n.formAfter);
    }
    EXPECT_EQ(project::WrapFramesetDefinition(u"<FRAMESET/>"),
              u"<?xml version=\"1.0\" encoding=\"shift_jis\"?><ROOT><FRAMESET/></ROOT>");
}
